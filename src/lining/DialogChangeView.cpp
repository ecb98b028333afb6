/*
 * Draws one dialogue change as a box split at a divider, with child widgets only for what can be
 * typed or clicked. Kinds 1 and 3 keep their words in the text field, while the other kinds drawn
 * here have theirs painted. setDialogChange decides which controls show, then takes the colour and
 * then the layout; painting reads the record anew on each pass. Clicks and finished typing go on
 * to the pane's note editing or the shot window, and without a change held they do nothing.
 */
#include "lining/DialogChangeView.h"

#include "lining/NoteViewParts.h"
#include "lining/ShotScriptHost.h"
#include "lining/ShotScriptNoteEditing.h"
#include "lining/ShotScriptViewController.h"
#include "platform/data/Production.h"
#include "platform/data/records/DialogChange.h"
#include "platform/data/records/ScriptPart.h"
#include "ui/Alerts.h"

#include <QPainter>
#include <QPushButton>

namespace {
// These fit together: the divider is drawn at x 250, the edit strip covers 251 to 255 and the
// slates start at 256. Moving one means moving the others.
constexpr int kDivider = 250;
constexpr int kTextWidth = 239;
constexpr int kSlatesX = 256;
constexpr int kButtonSize = 11;
} // namespace

DialogChangeView::DialogChangeView(const QRect &frame, std::shared_ptr<Production> production,
                                   ShotScriptViewController *shotScriptViewDelegate, QWidget *parent)
    : SelfDrawnNoteView(frame, std::move(production), shotScriptViewDelegate, parent)
{
    cmdEdit = new QPushButton(this);
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    cmdEdit->setFlat(true);
    cmdEdit->setGeometry(kDivider + 1, 0, 5, height());
    cmdEdit->setFocusPolicy(Qt::NoFocus);
    cmdAddToTake = makeAddToTakeButton(QRect(1, 1, kButtonSize, kButtonSize));
    // Only a starting place: layOutSubviews gives the field its real one once a change of kind 1
    // or 3 is held.
    tf_->setGeometry(1, 1, kButtonSize, kButtonSize);
    connect(cmdEdit, &QPushButton::clicked, this, [this] { editDialogChange(); });
    connect(cmdAddToTake, &QPushButton::clicked, this, [this] { addToTake(); });
}

bool DialogChangeView::ofEarlierVersion() const
{
    return dialogChange_ && dialogChange_->scriptPartVersion() > 0;
}

// The "T" button covers x 1 to 11, so text beside it starts at 13; a change of an earlier version
// has no button and its text moves out to 2.
int DialogChangeView::leftInset() const
{
    return ofEarlierVersion() ? 2 : 13;
}

int DialogChangeView::split() const
{
    return dialogChange_ ? int(dialogChange_->splitAtY()) : 0;
}

// Compares pointers, not contents: a record read again as a new object is taken up, while handing
// in the held object after editing it leaves the text field as it is.
void DialogChangeView::setDialogChange(const std::shared_ptr<DialogChange> &change)
{
    if (change == dialogChange_)
        return;
    dialogChange_ = change;
    // No change counts as kind 0 and ends in the default branch, so the controls keep their
    // visibility; paintEvent then draws nothing.
    switch (change ? change->changeType() : 0) {
    case 1:
    case 3:
        tf_->setPlainText(change->dialog());
        tf_->show();
        cmdEdit->show();
        break;
    case 2:
        tf_->hide();
        cmdEdit->show();
        break;
    case -1:
        tf_->hide();
        cmdEdit->hide();
        break;
    default:
        break; // as it was
    }
    handleColorChange();
    observeColor(QStringLiteral("DialogueNoteColorChanged"));
    layOutSubviews();
}

// The array needs one element type, hence the casts to QWidget. The text field is switched too,
// unlike in disableActionButtons.
void DialogChangeView::setEnabled(bool enabled)
{
    enabled_ = enabled;
    for (QWidget *control :
         {static_cast<QWidget *>(tf_), static_cast<QWidget *>(cmdEdit), static_cast<QWidget *>(cmdAddToTake)})
        control->setEnabled(enabled);
}

// Leaves the text field and enabled_ alone, so a later setEnabled(true) turns both buttons on
// again.
void DialogChangeView::disableActionButtons()
{
    cmdEdit->setEnabled(false);
    cmdAddToTake->setEnabled(false);
}

void DialogChangeView::handleColorChange()
{
    if (!dialogChange_ || !production_)
        return;
    // a kind without a colour of its own keeps the one it has
    const QColor color = NoteColors::dialogChangeColor(*production_, *dialogChange_);
    if (color.isValid())
        setMyColor(color);
}

void DialogChangeView::editDialogChange()
{
    if (!shotScriptViewDelegate_ || !dialogChange_)
        return;
    // The guarded call works on its own copies of the change and the pane pointer and never
    // reaches back into this box, so it does not depend on the box still holding the change.
    const auto change = dialogChange_;
    ShotScriptViewController *pane = shotScriptViewDelegate_;
    Alerts::guarded(QStringLiteral("Dialog Change View, editDialogChange:"), [pane, change] {
        switch (change->changeType()) {
        case 1:
            pane->noteEditing().modifyAlternateDialogueNote(change);
            break;
        case 2:
            pane->noteEditing().modifyOmittedDialogueNote(change);
            break;
        case 3:
            pane->noteEditing().modifyInsertedDialogueNote(change);
            break;
        default:
            break;
        }
    });
}

void DialogChangeView::addToTake()
{
    if (ShotScriptHost *shot = shotWindow(); shot && dialogChange_) {
        const auto change = dialogChange_;
        Alerts::guarded(QStringLiteral("Dialog Change View, addToTake:"),
                        [shot, change] { shot->addTakeToDialogueChange(change); });
    }
}

// Hands storeText the record, the words it has now, a setter and a follow-up that has the pane add
// its dialogue changes. The setter holds its own reference to the change, so it writes to the
// record that was being edited.
void DialogChangeView::controlTextDidEndEditing()
{
    if (!dialogChange_)
        return;
    const auto change = dialogChange_;
    storeText(
        QStringLiteral("Dialog Change View, controlTextDidEndEditing:"), *change, change->dialog(),
        [change](const QString &text) { change->setDialog(text); },
        [this] { shotScriptViewDelegate_->noteEditing().addDialogueChanges(); });
}

// Goes from the change to its script part, because the lookup of slates and takes needs the part's
// scene; an unknown part gives an empty text.
QString DialogChangeView::slatesTakesText() const
{
    if (!dialogChange_ || !production_)
        return {};
    const auto part = production_->getScriptPartForUUID(dialogChange_->scriptPartUUID());
    return part ? production_->slatesTakesForDialogChangeSceneUUID(*dialogChange_, part->sceneUUID())
                : QString();
}

void DialogChangeView::layOutSubviews()
{
    const int h = height(), s = split();
    cmdEdit->setGeometry(kDivider + 1, 0, 5, h);
    cmdAddToTake->setVisible(!ofEarlierVersion());
    if (!dialogChange_)
        return;
    // Kind 1 fills the left side. Kind 3 leaves the top to the speaker: with a height of 60 and a
    // split of 16 the field starts at y 16 and is 44 high.
    if (dialogChange_->changeType() == 1)
        tf_->setGeometry(leftInset(), 0, kTextWidth, h - 1);
    else if (dialogChange_->changeType() == 3)
        tf_->setGeometry(ofEarlierVersion() ? 2 : 11, s, kTextWidth, h - s);
}

void DialogChangeView::resizeEvent(QResizeEvent *event)
{
    SelfDrawnNoteView::resizeEvent(event);
    layOutSubviews();
}

void DialogChangeView::paintEvent(QPaintEvent *)
{
    if (!dialogChange_)
        return;
    QPainter painter(this);
    const int w = width(), h = height(), s = split();
    const qint64 type = dialogChange_->changeType();
    // An inserted line gets a level rule at the split, between speaker and words; the other kinds
    // get the upright divider.
    drawFrame(painter, type == 3 ? QLine(0, s, kDivider, s) : QLine(kDivider, 0, kDivider, h - 1));
    const QRect slates(kSlatesX, 0, w - kSlatesX, h);
    const QRect own(leftInset(), 0, kTextWidth, h - 1);
    switch (type) {
    case 1:
        drawNoteText(painter, slates, slatesTakesText());
        break;
    case 2:
        drawNoteText(painter, own, dialogChange_->linkWord());
        drawNoteText(painter, slates, slatesTakesText());
        break;
    case 3:
        drawNoteText(painter, slates, slatesTakesText());
        // The speaker goes above the rule, 11 further right than the field below it starts. The
        // inserted words are not painted, as the text field shows them.
        drawNoteText(painter,
                     QRect(ofEarlierVersion() ? 11 : 22, 0, int(dialogChange_->characterNameWidth()), s),
                     dialogChange_->characterName());
        break;
    // The text field is hidden for kind -1, so the words are painted in its place.
    case -1:
    case 4:
        drawNoteText(painter, own, dialogChange_->dialog());
        drawNoteText(painter, slates, slatesTakesText());
        break;
    default:
        break;
    }
}
