#include "lining/ActionNoteViewController.h"

#include "lining/NoteViewParts.h"
#include "lining/ShotScriptHost.h"
#include "lining/ShotScriptNoteEditing.h"
#include "lining/ShotScriptViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/records/ActionNote.h"

#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>

#include <algorithm>

namespace {
// The designed frames, in the view's points (y growing down): the text and the slates label at the left, the
// two buttons in a strip of their own at the right, beside them and never over them.
constexpr int kTextX = 2, kTextWidth = 136;
constexpr int kButtonSize = 11;
constexpr int kButtonX = kTextX + kTextWidth + 1;
static_assert(kButtonX + kButtonSize + 2 <= ActionNoteViewController::kWidth, "the strip is inside the view");
} // namespace

// initWithNibName:bundle:production:shotScriptViewDelegate:actionNote:
ActionNoteViewController::ActionNoteViewController(std::shared_ptr<Production> production,
                                                   ShotScriptViewController *shotScriptViewDelegate,
                                                   std::shared_ptr<ActionNote> note, QObject *parent)
    : NoteViewController(QStringLiteral("ActionNoteViewController"), std::move(production),
                         shotScriptViewDelegate, parent),
      actionNote_(std::move(note))
{
    view(); // loaded at once: the pane measures and moves the controls right away
    handleColorChange();
}

QColor ActionNoteViewController::noteColor() const
{
    return actionNote_ ? NoteColors::actionNoteColor(*production_, *actionNote_) : QColor();
}

QWidget *ActionNoteViewController::loadView()
{
    NoteFrameView *v = makeNoteView("actionNoteView", QSize(kWidth, 40), tr("Add the take to the note"),
                                    tr("Edit the note"));
    tf->setGeometry(kTextX, 1, kTextWidth, 14);
    lblLine->setGeometry(kTextX, 17, kTextWidth, 1);
    lblSlatesTakes->setGeometry(kTextX, 17, 119, 14);
    colorStrips_ = {lblBackground, lblLine, lblRightLine, lblBottomLine};
    cmdEdit->show();
    connect(cmdEdit, &QPushButton::clicked, this, [this] { editActionNote(); });
    return v;
}

void ActionNoteViewController::editActionNote()
{
    const QScopedValueRollback<int> running(runningActions_, runningActions_ + 1);
    if (shotScriptViewDelegate_ && actionNote_)
        guarded(QStringLiteral("editActionNote:"),
                [this] { shotScriptViewDelegate_->noteEditing().modifyActionNote(actionNote_); });
}

void ActionNoteViewController::viewResized(QSize size)
{
    // edit level with the text's first line, add-to-take at the foot above the bottom line, both in the strip
    // right of the texts; a note of one short line has them a little smaller, one above the other
    const int side = std::clamp((size.height() - 5) / 2, 7, kButtonSize);
    cmdEdit->setGeometry(kButtonX, 1, side, side);
    cmdAddToTake->setGeometry(kButtonX, std::max(side + 2, size.height() - side - 2), side, side);
}

int ActionNoteViewController::layOut(const QString &slatesTakes)
{
    if (!actionNote_)
        return view()->height();
    // an omitted action shows "OMITTED", which cannot be selected
    const bool omitted = actionNote_->changeType() != 1;
    tf->showText(omitted ? localized(QStringLiteral("OMITTED")) : actionNote_->note());
    tf->setSelectable(!omitted);
    const int textHeight = measuredNoteTextSize(tf->toPlainText(), tf->width()).height() - 3;
    tf->setGeometry(tf->x(), 1, kTextWidth, textHeight);
    lblLine->setGeometry(lblLine->x(), tf->y() + tf->height() + 2, lblLine->width(), lblLine->height());
    lblSlatesTakes->setText(slatesTakes);
    const QSize slates = measuredNoteTextSize(slatesTakes, actionNote_->firstShotFlag() == 1 ? 134 : 119);
    lblSlatesTakes->setGeometry(lblSlatesTakes->x(), lblLine->y(), slates.width(), slates.height() - 3);
    const int height = tf->height() + lblSlatesTakes->height() + 6;
    // the buttons are placed for this height at once, shown or not yet
    viewResized(QSize(kWidth, height));
    return height;
}

void ActionNoteViewController::addToTake()
{
    const QScopedValueRollback<int> running(runningActions_, runningActions_ + 1);
    if (ShotScriptHost *shot = shotWindow()) {
        const auto note = actionNote_; // the redraw that follows lets this view go
        shot->addTakeToActionNote(note);
    }
}

void ActionNoteViewController::controlTextDidEndEditing()
{
    const QScopedValueRollback<int> running(runningActions_, runningActions_ + 1);
    if (!actionNote_)
        return;
    storeEditedText(
        QStringLiteral("controlTextDidEndEditing"), *actionNote_, actionNote_->note(),
        [this](const QString &text) { actionNote_->setNote(text); },
        [this] { shotScriptViewDelegate_->noteEditing().addActionNotes(); });
}
