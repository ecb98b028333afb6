#pragma once

// One action note beside the script in the shot window's script pane: the note's text, editable in place; the
// slates and takes it applies to; a background and three line segments in the note colour that tie it to the
// script; the button that adds the take being logged to the note. The pane creates one per note it shows,
// lays it out for its slates-and-takes text (layOut) and places it.

#include "platform/appkit/WindowController.h"

#include <QColor>
#include <memory>

class ActionNote;
class NoteFrameView;
class NoteTextField;
class Production;
class QLabel;
class QPushButton;
class ShotScriptViewController;

class ActionNoteViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr int kWidth = 140;

    // initWithNibName:bundle:production:shotScriptViewDelegate:actionNote:
    ActionNoteViewController(std::shared_ptr<Production> production,
                             ShotScriptViewController *shotScriptViewDelegate,
                             std::shared_ptr<ActionNote> note, QObject *parent = nullptr);
    ~ActionNoteViewController() override;

    std::shared_ptr<ActionNote> actionNote() const { return actionNote_; }
    ShotScriptViewController *shotScriptViewDelegate() const { return shotScriptViewDelegate_; }
    // The note colour in use.
    QColor color() const { return myColor_; }

    // Sizes the text field, the line and the slates label for the note's text and the slates-and-takes text
    // (the slates label is narrower beside the add-to-take button, except on a first-shot note); answers
    // the view's height.
    int layOut(const QString &slatesTakes);

    // disableActionButtons: for a user who may not change notes.
    void disableActionButtons();
    // addToTake: the shot window links the take being logged to the note (once) and redraws the notes.
    void addToTake();
    // controlTextDidEndEditing: the edited text is stored on the note; a changed text redraws the notes, as
    // the view's height follows the text.
    void controlTextDidEndEditing();
    // handleColorChange: the note colour read again from the settings.
    void handleColorChange();

    NoteTextField *tf = nullptr;
    QLabel *lblSlatesTakes = nullptr;
    QLabel *lblLine = nullptr;
    QLabel *lblRightLine = nullptr;
    QLabel *lblBottomLine = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdAddToTake = nullptr;
    QLabel *lblBackground = nullptr;

protected:
    QWidget *loadView() override;

private:
    void applyColor();

    std::shared_ptr<Production> production_;
    ShotScriptViewController *shotScriptViewDelegate_;
    std::shared_ptr<ActionNote> actionNote_;
    QColor myColor_;
};
