#pragma once

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"

#include <memory>

class DepartmentBreakdownViewController;
class Production;
class Scene;
class Shot;

// The department breakdown of the scenes a shot covers, in the shot's scene order. It keeps the shot and
// scenes it was given and does not follow later changes of the shot window.
class ShotBreakdownWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:
    explicit ShotBreakdownWindowController(
        const QString &windowNibName = QStringLiteral("ShotBreakdownWindowController"),
        QObject *parent = nullptr);
    ~ShotBreakdownWindowController() override;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Shot Breakdown"); }

    void setShot(const std::shared_ptr<Shot> &shot) { shot_ = shot; }
    std::shared_ptr<Shot> shot() const { return shot_; }
    void setScenes(const RecordList<Scene> &scenes) { scenes_ = scenes; }
    const RecordList<Scene> &scenes() const { return scenes_; }
    void setProduction(const std::shared_ptr<Production> &production) { production_ = production; }
    DepartmentBreakdownViewController *departmentBreakdownViewController() const { return breakdown_; }
    // The title "Slate %@ Breakdown" with the shot's slates.
    // windowDidBecomeKey:
    void windowDidBecomeKey();

protected:
    QWidget *loadWindow() override;
    void windowDidLoad() override;
    void windowWillClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::shared_ptr<Shot> shot_;
    RecordList<Scene> scenes_;
    std::shared_ptr<Production> production_;
    DepartmentBreakdownViewController *breakdown_ = nullptr;
};
