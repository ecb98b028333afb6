#pragma once

// One action note beside the script in the shot window's script pane: the note's text, editable in place; the
// slates and takes it applies to; a background and three line segments in the note colour that tie it to the
// script; the button that adds the take being logged to the note. The pane creates one per note it shows,
// lays it out for its slates-and-takes text (layOut) and places it.

#include "lining/NoteViewController.h"

class ActionNote;

class ActionNoteViewController : public NoteViewController {
    Q_OBJECT
public:
    // The note column's 140 points and the strip of the two buttons beside the texts; it ends before the
    // first lining column.
    static constexpr int kWidth = 152;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Action Note"); }

    // initWithNibName:bundle:production:shotScriptViewDelegate:actionNote:
    ActionNoteViewController(std::shared_ptr<Production> production,
                             ShotScriptViewController *shotScriptViewDelegate,
                             std::shared_ptr<ActionNote> note, QObject *parent = nullptr);

    std::shared_ptr<ActionNote> actionNote() const { return actionNote_; }
    // The same note as read again by a rebuild (its text and colour are shown by layOut and
    // handleColorChange).
    void setActionNote(std::shared_ptr<ActionNote> note) { actionNote_ = std::move(note); }

    // Sizes the text field, the line and the slates label for the note's text and the slates-and-takes text
    // (the slates label is narrower beside the add-to-take button, except on a first-shot note); answers
    // the view's height.
    int layOut(const QString &slatesTakes);

    // editActionNote: — the note's editor, through the pane.
    void editActionNote();
    void addToTake() override;
    void controlTextDidEndEditing() override;

protected:
    QWidget *loadView() override;
    void viewResized(QSize size) override;
    // The first-shot colour for a note of the scene's first take, else the note colour.
    QColor noteColor() const override;

private:
    std::shared_ptr<ActionNote> actionNote_;
};
