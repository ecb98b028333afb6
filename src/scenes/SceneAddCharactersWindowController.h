#pragma once

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"

#include <QString>
#include <memory>
#include <optional>

class CharacterInScene;
class Production;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class Scene;
class SceneAddCharactersWindowController;

// The opener of the add-characters window: each callback ends the window's modal run.
class SceneAddCharactersWindowDelegate {
public:
    virtual ~SceneAddCharactersWindowDelegate() = default;
    // sceneAddCharactersWindowWantsToCancel:
    virtual void sceneAddCharactersWindowWantsToCancel(SceneAddCharactersWindowController *window) = 0;
    // sceneAddCharactersWindow:wantsToAddCharacters:forScene:
    virtual void
    sceneAddCharactersWindowWantsToAddCharactersForScene(SceneAddCharactersWindowController *window,
                                                         const RecordList<CharacterInScene> &rows,
                                                         const std::shared_ptr<Scene> &scene) = 0;
    // sceneAddCharactersWindowWantsToAddCharacter:
    virtual void sceneAddCharactersWindowWantsToAddCharacter(SceneAddCharactersWindowController *window) = 0;
};

// The modal list of the production's characters not yet in the scene (series and the scene's episode's in
// an episodic production), in type and number order, narrowed by a name prefix; the rows picked are
// handed to the delegate unsaved, each a non-speaking link.
class SceneAddCharactersWindowController : public WindowController {
    Q_OBJECT
public:
    explicit SceneAddCharactersWindowController(const QString &windowNibName);
    ~SceneAddCharactersWindowController() override;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Scene Add Characters Window"); }

    void setDelegate(SceneAddCharactersWindowDelegate *delegate) { delegate_ = delegate; }
    SceneAddCharactersWindowDelegate *delegate() const { return delegate_; }
    void setScene(const std::shared_ptr<Scene> &scene) { scene_ = scene; }
    std::shared_ptr<Scene> scene() const { return scene_; }
    void setProduction(const std::shared_ptr<Production> &production) { production_ = production; }
    std::shared_ptr<Production> production() const { return production_; }

    // Runs the window through the modal runner until a delegate callback ends it.
    int runModal();
    // Ends the modal run (the delegate's callbacks do).
    void endModal(int response);
    // Rebuilds the rows from the characters not in the scene that match the search text.
    void refreshView();
    // The unsaved rows, one per character listed; the selected ones carry "Y" in sceneUUID.
    const RecordList<CharacterInScene> &characters() const { return characters_; }
    // addCharacter:
    void addCharacter(QObject *sender);
    void cancel(QObject *sender);
    void save(QObject *sender);
    // controlTextDidEndEditing: (the search field)
    void searchDidEndEditing();

    QLabel *lblHeading = nullptr;
    QLineEdit *tfSearch = nullptr;
    QListWidget *tvCharacters = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdAddCharacter = nullptr;

protected:
    QWidget *loadWindow() override;
    void windowDidLoad() override;

private:
    void tableViewSelectionDidChange();
    void showRow(int row);

    RecordList<CharacterInScene> characters_;
    std::optional<QString> lastSearchCriteria_;
    SceneAddCharactersWindowDelegate *delegate_ = nullptr;
    std::shared_ptr<Scene> scene_;
    std::shared_ptr<Production> production_;
};
