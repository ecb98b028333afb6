/*
 * Fills and sizes a set of labels, a text field and two buttons for one dialogue change. The
 * constructor loads the view and wires the edit button by the change's kind, so a change swapped
 * in later has to be of that kind. layOut then fetches the texts, measures them and answers the
 * height needed, without resizing the view itself. User actions raise a shared running count for
 * as long as they last and pass the work to the pane or the shot window.
 */
#include "lining/DialogueChangeViewController.h"

#include "lining/NoteViewParts.h"
#include "lining/ShotScriptHost.h"
#include "lining/ShotScriptNoteEditing.h"
#include "lining/ShotScriptViewController.h"
#include "platform/data/Production.h"
#include "platform/data/records/DialogChange.h"

#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>

#include <algorithm>

namespace {
enum ChangeType { ScriptedDialogue = -1, AlternateDialogue = 1, OmittedDialogue = 2, InsertedDialogue = 3 };

// Both widths end at x 250: 16 + 234 beside the button and 2 + 248 without it. That leaves a gap
// of 4 before the slates at 254.
constexpr int kTextWidth = 234;     // beside the add-to-take button
constexpr int kWideTextWidth = 248; // where the button is hidden
constexpr int kSlatesX = 254, kSlatesWidth = 244;
constexpr int kButtonSize = 14;

// A measured height of one line (18 or less) is shown 14 high.
int fieldHeight(int measured)
{
    return measured <= 18 ? 14 : measured;
}
} // namespace

// initWithNibName:bundle:production:shotScriptViewDelegate:dialogueChange:
DialogueChangeViewController::DialogueChangeViewController(std::shared_ptr<Production> production,
                                                           ShotScriptViewController *shotScriptViewDelegate,
                                                           std::shared_ptr<DialogChange> change,
                                                           QObject *parent)
    : NoteViewController(QStringLiteral("DialogueChangeViewController"), std::move(production),
                         shotScriptViewDelegate, parent),
      dialogueChange_(std::move(change))
{
    // Has to happen in this constructor's body: while the base class is still being constructed, a
    // virtual call would not reach this class's loadView.
    view(); // loaded at once: every control exists before the pane sizes them
    if (dialogueChange_) {
        switch (dialogueChange_->changeType()) {
        case ScriptedDialogue:
            tf->setEditable(false);
            cmdEdit->hide();
            break;
        case AlternateDialogue:
            cmdEdit->show();
            connect(cmdEdit, &QPushButton::clicked, this, [this] { editDialogChange(); });
            break;
        case OmittedDialogue:
            tf->setEditable(false);
            // its editor opens from here
            cmdEdit->show();
            connect(cmdEdit, &QPushButton::clicked, this, [this] { editDialogChange(); });
            break;
        case InsertedDialogue:
            cmdEdit->show();
            connect(cmdEdit, &QPushButton::clicked, this, [this] { editDialogChange(); });
            break;
        default:
            break;
        }
    }
    handleColorChange();
}

void DialogueChangeViewController::editDialogChange()
{
    // Counts up rather than setting a flag, so an action started inside another goes from 1 to 2
    // and back to 1. The rollback restores the old value on every way out, exceptions included.
    const QScopedValueRollback<int> running(runningActions_, runningActions_ + 1);
    if (shotScriptViewDelegate_ && dialogueChange_)
        guarded(QStringLiteral("editDialogChange:"), [this] {
            switch (dialogueChange_->changeType()) {
            case AlternateDialogue:
                shotScriptViewDelegate_->noteEditing().modifyAlternateDialogueNote(dialogueChange_);
                break;
            case OmittedDialogue:
                shotScriptViewDelegate_->noteEditing().modifyOmittedDialogueNote(dialogueChange_);
                break;
            case InsertedDialogue:
                shotScriptViewDelegate_->noteEditing().modifyInsertedDialogueNote(dialogueChange_);
                break;
            default:
                break; // another kind has no editor
            }
        });
}

QColor DialogueChangeViewController::noteColor() const
{
    // Without a change the answer is an invalid QColor, which stands for no colour.
    return dialogueChange_ ? NoteColors::dialogChangeColor(*production_, *dialogueChange_) : QColor();
}

QWidget *DialogueChangeViewController::loadView()
{
    // Has to come first: the lines below place controls that exist only once the view is made.
    NoteFrameView *v = makeNoteView("dialogueChangeView", QSize(kWidth, 16), tr("Add the take to the change"),
                                    tr("Edit the change"));
    cmdAddToTake->setGeometry(kButtonX, 1, kButtonSize, kButtonSize);
    tf->setGeometry(kTextX, 1, kTextWidth, 14);
    lblSlatesTakes->setGeometry(kSlatesX, 1, kSlatesWidth, 14);
    lblLine->setGeometry(0, 15, 247, 1);
    // These two are particular to this view, so they are looked up by name in it and kept in the
    // class's own fields.
    lblCharacterName = noteLabelOf(v, "lblCharacterName");
    lblCharacterName->setGeometry(15, 17, 235, 14);
    lblLeftLine = noteColorStripOf(v, "lblLeftLine");
    // The left strip is listed with the common ones, so that code colouring the strips reaches it
    // too.
    colorStrips_ = {lblBackground, lblRightLine, lblBottomLine, lblLeftLine};
    return v;
}

void DialogueChangeViewController::viewResized(QSize size)
{
    lblLeftLine->setGeometry(0, 0, 2, size.height());
    // Keeps the button 4 points off the right edge: at a width of 500 it starts at 482 and ends at
    // 496.
    cmdEdit->setGeometry(size.width() - kButtonSize - 4, 1, kButtonSize, kButtonSize);
}

// The result is the height the view needs for these texts; without a change it is the height the
// view already has. The order matters: texts first, then measuring, then evening out the two
// columns, then placing.
int DialogueChangeViewController::layOut(const QString &slatesTakes)
{
    if (!dialogueChange_)
        return view()->height();
    const qint64 type = dialogueChange_->changeType();
    const bool buttonShown = dialogueChange_->scriptPartVersion() <= 0;
    cmdAddToTake->setVisible(buttonShown);

    lblSlatesTakes->setText(slatesTakes);
    const QSize slates = measuredNoteTextSize(slatesTakes, kSlatesWidth);
    int slatesHeight = fieldHeight(slates.height());

    // An omission shows its link word instead of its dialogue. The height is measured from what
    // the field holds afterwards, so this must come before the measuring below.
    tf->showText(type == OmittedDialogue ? dialogueChange_->linkWord() : dialogueChange_->dialog());
    const int textWidth = buttonShown ? kTextWidth : kWideTextWidth;
    const int textX = buttonShown ? kTextX : kButtonX;
    int textHeight = fieldHeight(measuredNoteTextSize(tf->toPlainText(), textWidth).height());

    int height = 0;
    if (type == InsertedDialogue) {
        // the speaker's name stands under the inserted line
        if (slatesHeight > textHeight + 16)
            textHeight = slatesHeight - 16;
        else
            slatesHeight = textHeight + 16;
        height = std::max(slatesHeight, textHeight + 16) + 2;
    } else {
        // Without a name row both columns simply take the greater height, and 2 more are added for
        // the frame.
        slatesHeight = textHeight = std::max(slatesHeight, textHeight);
        height = slatesHeight + 2;
    }
    // The label becomes as wide as its measured text, which may be less than the 244 it was
    // measured against.
    lblSlatesTakes->setGeometry(lblSlatesTakes->x(), lblSlatesTakes->y(), slates.width(), slatesHeight);
    tf->setGeometry(textX, tf->y(), textWidth, textHeight);
    if (type == InsertedDialogue) {
        // Placed from the field's new geometry, so it has to follow the setGeometry above: with
        // the field at y 1 and 30 high, the name starts at y 33.
        lblLine->setGeometry(0, tf->y() + tf->height(), 247, lblLine->height());
        lblCharacterName->setGeometry(15, tf->y() + tf->height() + 2, 235, 14);
    }
    lblCharacterName->setText(type == InsertedDialogue
                                  ? QString(11, QLatin1Char(' ')) + dialogueChange_->characterName()
                                  : QString());
    lblLine->hide();
    lblCharacterName->setVisible(type == InsertedDialogue);
    return height;
}

void DialogueChangeViewController::addToTake()
{
    const QScopedValueRollback<int> running(runningActions_, runningActions_ + 1);
    if (ShotScriptHost *shot = shotWindow()) {
        const auto change = dialogueChange_; // the redraw that follows lets this view go
        shot->addTakeToDialogueChange(change);
    }
}

void DialogueChangeViewController::controlTextDidEndEditing()
{
    // Covers the storing and the follow-up below, so the count stays raised until both are over.
    const QScopedValueRollback<int> running(runningActions_, runningActions_ + 1);
    if (!dialogueChange_)
        return;
    storeEditedText(
        QStringLiteral("controlTextDidEndEditing"), *dialogueChange_, dialogueChange_->dialog(),
        [this](const QString &text) { dialogueChange_->setDialog(text); },
        [this] { shotScriptViewDelegate_->noteEditing().addDialogueChanges(); });
}
