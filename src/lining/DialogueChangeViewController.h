#pragma once

// One dialogue change beside the script in the shot window's script pane, right of the script and the lining
// columns: the changed text (the new or inserted line, the omitted words, or the text as it was scripted),
// the character of an inserted line, the slates and takes the change applies to, a frame and background in
// the colour of its kind, and the button that adds the take being logged to the change. The pane creates one
// per change it shows, lays it out (layOut) and places it.

#include "platform/appkit/WindowController.h"

#include <QColor>
#include <memory>

class DialogChange;
class NoteTextField;
class Production;
class QLabel;
class QPushButton;
class ShotScriptViewController;

class DialogueChangeViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr int kWidth = 500;
    // The text field's designed place beside the add-to-take button.
    static constexpr int kButtonX = 2, kTextX = 16;

    // initWithNibName:bundle:production:shotScriptViewDelegate:dialogueChange:
    DialogueChangeViewController(std::shared_ptr<Production> production,
                                 ShotScriptViewController *shotScriptViewDelegate,
                                 std::shared_ptr<DialogChange> change, QObject *parent = nullptr);
    ~DialogueChangeViewController() override;

    std::shared_ptr<DialogChange> dialogueChange() const { return dialogueChange_; }
    ShotScriptViewController *shotScriptViewDelegate() const { return shotScriptViewDelegate_; }
    // The colour of the change's kind; invalid for a kind without one.
    QColor color() const { return myColor_; }

    // Sizes the labels for the change's text and the slates-and-takes text (the add-to-take button hidden
    // for a change of an earlier text of its part); answers the view's height.
    int layOut(const QString &slatesTakes);

    // disableActionButtons: for a user who may not change notes; the buttons stay shown.
    void disableActionButtons();
    // addToTake: the shot window links the take being logged to the change (once) and redraws the changes.
    void addToTake();
    // controlTextDidEndEditing: the edited line is stored on the change; a changed line redraws the changes.
    void controlTextDidEndEditing();
    // handleColorChange: the kind's colour read again from the settings.
    void handleColorChange();

    NoteTextField *tf = nullptr;
    QLabel *lblSlatesTakes = nullptr;
    QLabel *lblLine = nullptr;
    QLabel *lblRightLine = nullptr;
    QLabel *lblBottomLine = nullptr;
    QLabel *lblLeftLine = nullptr;
    QLabel *lblCharacterName = nullptr;
    QPushButton *cmdAddToTake = nullptr;
    QPushButton *cmdEdit = nullptr;

protected:
    QWidget *loadView() override;

private:
    void applyColor();

    QLabel *lblBackground_ = nullptr;
    std::shared_ptr<Production> production_;
    ShotScriptViewController *shotScriptViewDelegate_;
    std::shared_ptr<DialogChange> dialogueChange_;
    QColor myColor_;
};
