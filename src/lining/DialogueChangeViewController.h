#pragma once

// One dialogue change beside the script in the shot window's script pane, right of the script and the lining
// columns: the changed text (the new or inserted line, the omitted words, or the text as it was scripted),
// the character of an inserted line, the slates and takes the change applies to, a frame and background in
// the colour of its kind, and the button that adds the take being logged to the change. The pane creates one
// per change it shows, lays it out (layOut) and places it.

#include "lining/NoteViewController.h"

class DialogChange;

class DialogueChangeViewController : public NoteViewController {
    Q_OBJECT
public:
    static constexpr int kWidth = 500;
    // The text field's designed place beside the add-to-take button.
    static constexpr int kButtonX = 2, kTextX = 16;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Dialogue Change"); }

    // initWithNibName:bundle:production:shotScriptViewDelegate:dialogueChange:
    DialogueChangeViewController(std::shared_ptr<Production> production,
                                 ShotScriptViewController *shotScriptViewDelegate,
                                 std::shared_ptr<DialogChange> change, QObject *parent = nullptr);

    std::shared_ptr<DialogChange> dialogueChange() const { return dialogueChange_; }
    // The same change as read again by a rebuild, of the kind it was made for (its controls are set up for
    // the kind); its texts and colour are shown by layOut and handleColorChange.
    void setDialogueChange(std::shared_ptr<DialogChange> change) { dialogueChange_ = std::move(change); }

    // Sizes the labels for the change's text and the slates-and-takes text (the add-to-take button hidden
    // for a change of an earlier text of its part); answers the view's height.
    int layOut(const QString &slatesTakes);

    // editDialogChange: — the change's editor, through the pane (omitted and inserted dialogue).
    void editDialogChange();
    void addToTake() override;
    // The edited line (the new or inserted one) is stored on the change.
    void controlTextDidEndEditing() override;

    QLabel *lblLeftLine = nullptr;
    QLabel *lblCharacterName = nullptr;

protected:
    QWidget *loadView() override;
    void viewResized(QSize size) override;
    // The colour of the change's kind; none for a kind without one.
    QColor noteColor() const override;

private:
    std::shared_ptr<DialogChange> dialogueChange_;
};
