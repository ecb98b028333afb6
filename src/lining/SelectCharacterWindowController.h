#pragma once

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"

#include <memory>

class CharacterInScene;
class Production;
class QDialog;
class QLabel;
class QStandardItemModel;
class QTableView;

// A modal window listing the characters of one scene; a click on one chooses it and closes the window.
// Closed without a choice, selectedCharacterUUID stays empty.
class SelectCharacterWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:production:forSceneUUID:ignoreCharacterName: (a name to leave out, or empty)
    SelectCharacterWindowController(const QString &windowNibName, std::shared_ptr<Production> production,
                                    const QString &sceneUUID, const QString &ignoreCharacterName,
                                    QObject *parent = nullptr);
    ~SelectCharacterWindowController() override;

    QString guardName() const override { return QStringLiteral("Select Character"); }
    QString selectedCharacterUUID() const { return selectedCharacterUUID_; }
    const RecordList<CharacterInScene> &charactersInScene() const { return charactersInScene_; }
    QString textOfRow(int row) const;
    // Runs the window modally until it closes; returns the run's result.
    int runModal();
    // tableViewSelectionDidChange:
    void selectRow(int row);

    QLabel *lblInstruction = nullptr;
    QTableView *lstCharacters = nullptr;

protected:
    QWidget *loadWindow() override;
    void windowWillClose() override;

private:
    std::shared_ptr<Production> production_;
    RecordList<CharacterInScene> charactersInScene_;
    QString selectedCharacterUUID_;
    QStandardItemModel *model_ = nullptr;
    bool runningModally_ = false;
};
