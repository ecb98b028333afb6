#pragma once

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"

#include <QStringList>
#include <memory>

class Production;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QTextEdit;
class Scene;
class ScriptPart;

// The modal editor of one script part: page number, kind (for a new part only: action, dialogue, dual
// dialogue, transition), speaker (picked from the scene's characters, by number) with a modifier such as
// "(O.S.)" kept as typed, and the text in Courier. Every change is stored at once; there is no cancel. A
// changed page number goes with the scene's later parts that had the old one. Done closes the window.
class ScriptPartWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:scriptPart:scene:production:isNew:
    ScriptPartWindowController(const QString &windowNibName, std::shared_ptr<ScriptPart> scriptPart,
                               std::shared_ptr<Scene> scene, std::shared_ptr<Production> production,
                               bool isNew);

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Script Part Window"); }

    // Runs the editor through the modal runner until Done or the window closes.
    int runModal();
    bool isNew() const { return isNew_; }

    QLineEdit *tfPageNumber = nullptr;
    QComboBox *cmbPartType = nullptr;
    QWidget *vCharacter = nullptr; // the character row: the speaker list and the modifier
    QComboBox *cmbCharacter = nullptr;
    QLineEdit *tfModifier = nullptr;
    QTextEdit *tvScriptText = nullptr;
    QPushButton *cmdDone = nullptr;

protected:
    QWidget *loadWindow() override;

private:
    void pageNumberDidEndEditing();
    void partTypeChanged();
    void characterChanged();
    void modifierChanged();
    void textDidChange();
    void showSpeaker();

    std::shared_ptr<ScriptPart> scriptPart_;
    std::shared_ptr<Scene> scene_;
    std::shared_ptr<Production> production_;
    bool isNew_;
    // the characters the speaker list offers, entry by entry
    QStringList characterUUIDs_;
    QFormLayout *form_ = nullptr;
};
