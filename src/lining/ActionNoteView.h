#pragma once

// An action note's box that draws itself: the slates and takes it covers in an upper band (splitAtY high),
// the note's text under the rule, a thin edit strip along the left edge, a "T" button that adds the take
// being logged and a clear copy button over the slates. A failure while it is made, set or drawn is kept in
// errorMessage and the box carries on.

#include "lining/SelfDrawnNoteView.h"

class ActionNote;
class QPushButton;

class ActionNoteView : public SelfDrawnNoteView {
    Q_OBJECT
public:
    // initWithFrame:production:shotScriptViewDelegate:
    ActionNoteView(const QRect &frame, std::shared_ptr<Production> production,
                   ShotScriptViewController *shotScriptViewDelegate, QWidget *parent = nullptr);

    std::shared_ptr<ActionNote> actionNote() const { return actionNote_; }
    // Only a note other than the one held changes anything.
    void setActionNote(const std::shared_ptr<ActionNote> &note);
    QString errorMessage() const { return errorMessage_; }
    void setErrorMessage(const QString &message) { errorMessage_ = message; }

    void setEnabled(bool enabled) override;
    void handleColorChange() override;
    void controlTextDidEndEditing() override;

    // editActionNote: — the note's editor, through the pane.
    void editActionNote();
    // copyNote: — tells whoever listens that the note is to be copied.
    void copyNote();
    // addToTake: — the shot window links the take being logged to the note.
    void addToTake();
    // The slates and takes text the box draws (empty without a part or a take).
    QString slatesTakesText() const;

    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdCopy = nullptr;
    QPushButton *cmdAddToTake = nullptr;

Q_SIGNALS:
    // selectedActionNoteToCopy: / actionNoteEdited: — sent on; nothing of the application answers them yet.
    void selectedActionNoteToCopy(ActionNoteView *sender);
    void actionNoteEdited(ActionNoteView *sender);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // A click on the box's background goes nowhere.
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool firstShot() const;
    int split() const;
    void layOutSubviews();

    std::shared_ptr<ActionNote> actionNote_;
    QString errorMessage_;
};
