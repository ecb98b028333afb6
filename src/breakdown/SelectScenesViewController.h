#pragma once

#include "breakdown/BreakdownPickerSheet.h"
#include "platform/data/Record.h"

#include <memory>

class Production;
class Scene;
class SelectScenesViewController;

// Told by the scene picker; the delegate ends the sheet.
class SelectScenesViewDelegate {
public:
    virtual ~SelectScenesViewDelegate() = default;
    // selectScenesView:wantsToSaveScenes: the rows selected, in row order.
    virtual void selectScenesViewWantsToSaveScenes(SelectScenesViewController *picker,
                                                   const RecordList<Scene> &scenes) = 0;
    // selectScenesViewWantsToCancel:
    virtual void selectScenesViewWantsToCancel(SelectScenesViewController *picker) = 0;
};

// The sheet that picks the scene whose breakdown is copied into the scene shown: the current, included scenes
// of the shown scene's episode in episode order, the shown scene left out. Save is enabled while a row is
// selected.
class SelectScenesViewController : public BreakdownPickerSheet {
    Q_OBJECT
public:
    // initWithNibName:bundle:
    explicit SelectScenesViewController(const QString &nibName = QStringLiteral("SelectScenesViewController"),
                                        QObject *parent = nullptr);
    ~SelectScenesViewController() override;
    QString guardName() const override { return QStringLiteral("Select Scenes"); }

    void setDelegate(SelectScenesViewDelegate *delegate) { delegate_ = delegate; }
    void setProduction(const std::shared_ptr<Production> &production) { production_ = production; }
    void setSceneUUID(const QString &sceneUUID) { sceneUUID_ = sceneUUID; }
    QString sceneUUID() const { return sceneUUID_; }
    void setCanSelectMultipleScenes(bool multiple) { canSelectMultipleScenes_ = multiple; }
    void setSelectionMode(int mode) { selectionMode_ = mode; }
    const RecordList<Scene> &items() const { return items_; }

    void save(QObject *sender = nullptr) override;
    void cancel(QObject *sender = nullptr) override;

    QListWidget *tvScenes() const { return list(); }

protected:
    void fill() override;

private:
    SelectScenesViewDelegate *delegate_ = nullptr;
    std::shared_ptr<Production> production_;
    QString sceneUUID_;
    bool canSelectMultipleScenes_ = false;
    int selectionMode_ = 1;
    RecordList<Scene> items_;
};
