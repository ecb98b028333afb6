/*
 * Shows one action note in a box split at a height the note itself gives: slates and takes above,
 * editable text below. setActionNote brings in text, colour and layout; after that the buttons and
 * the end of typing pass the work on to the pane or the shot window. The painted band and the
 * child widgets take their measures from the same split and first-shot flag, so layOutSubviews and
 * paintEvent have to be changed together.
 */
#include "lining/ActionNoteView.h"

#include "lining/NoteViewParts.h"
#include "lining/ShotScriptHost.h"
#include "lining/ShotScriptNoteEditing.h"
#include "lining/ShotScriptViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/records/ActionNote.h"
#include "platform/data/records/ScriptPart.h"
#include "ui/Alerts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {
constexpr int kButtonSize = 11;
} // namespace

ActionNoteView::ActionNoteView(const QRect &frame, std::shared_ptr<Production> production,
                               ShotScriptViewController *shotScriptViewDelegate, QWidget *parent)
    : SelfDrawnNoteView(frame, std::move(production), shotScriptViewDelegate, parent)
{
    // A failure here must not escape, or the box would not come into being at all; it is kept as
    // text instead, and the members not yet made stay null.
    try {
        cmdEdit = new QPushButton(this);
        cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
        cmdEdit->setGeometry(0, 0, 5, height());
        cmdEdit->setFlat(true);
        cmdCopy = new QPushButton(this);
        cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
        cmdCopy->setFlat(true);
        cmdCopy->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
        cmdAddToTake = makeAddToTakeButton(QRect(width() - kButtonSize, 0, kButtonSize, kButtonSize));
        // Without a focus policy a click on these buttons leaves the keyboard focus where it was.
        for (QPushButton *button : {cmdEdit, cmdCopy})
            button->setFocusPolicy(Qt::NoFocus);
        connect(cmdEdit, &QPushButton::clicked, this, [this] { editActionNote(); });
        connect(cmdCopy, &QPushButton::clicked, this, [this] { copyNote(); });
        connect(cmdAddToTake, &QPushButton::clicked, this, [this] { addToTake(); });
        connect(tf_, &QTextEdit::textChanged, this, [this] {
            if (tf_->hasFocus()) // typed, not set
                Q_EMIT actionNoteEdited(this);
        });
        // Places everything for a box without a note: the split is 0, so the copy button has no
        // height, and the "T" button is shown.
        layOutSubviews();
    } catch (const std::exception &error) {
        errorMessage_ =
            QStringLiteral("Action Note View initWithFrame Error: %1").arg(QString::fromUtf8(error.what()));
    }
}

bool ActionNoteView::firstShot() const
{
    return actionNote_ && actionNote_->firstShotFlag() == 1;
}

int ActionNoteView::split() const
{
    return actionNote_ ? int(actionNote_->splitAtY()) : 0;
}

void ActionNoteView::setActionNote(const std::shared_ptr<ActionNote> &note)
{
    // The test compares pointers, not contents. Setting the same record again after its fields
    // have changed does not refresh the box.
    if (note == actionNote_)
        return;
    actionNote_ = note;
    try {
        // Change type 1 shows the note's own text, and type 2 shows a fixed word in its place. Any
        // other type leaves the text as it is.
        if (note && note->changeType() == 1)
            tf_->setPlainText(note->note());
        else if (note && note->changeType() == 2)
            tf_->setPlainText(localized(QStringLiteral("OMITTED")));
        // The colour is set once directly, as the observer set up next deals with later changes.
        handleColorChange();
        observeColor(QStringLiteral("ActionNoteColorChanged"));
    } catch (const std::exception &error) {
        errorMessage_ =
            QStringLiteral("Action Note View setActionNote Error: %1").arg(QString::fromUtf8(error.what()));
    }
    // Stands outside the try block so that the box is laid out for the new note's split and
    // first-shot flag even when setting its text or colour has failed.
    layOutSubviews();
}

void ActionNoteView::setEnabled(bool enabled)
{
    enabled_ = enabled;
    // The casts give the list one common type, as the text field is not a push button. The null
    // test covers buttons the constructor did not get to make.
    for (QWidget *control : {static_cast<QWidget *>(cmdEdit), static_cast<QWidget *>(cmdCopy),
                             static_cast<QWidget *>(cmdAddToTake), static_cast<QWidget *>(tf_)})
        if (control)
            control->setEnabled(enabled);
    // The word shown for an omitted note is not the note's text, so it stays unselectable even
    // when the box is enabled.
    if (actionNote_ && actionNote_->changeType() == 2)
        tf_->setSelectable(false);
}

void ActionNoteView::handleColorChange()
{
    // Also called from setActionNote, where the note may be null; the box then keeps the colour it
    // has.
    if (actionNote_ && production_)
        setMyColor(NoteColors::actionNoteColor(*production_, *actionNote_));
}

void ActionNoteView::editActionNote()
{
    if (shotScriptViewDelegate_ && actionNote_)
        Alerts::guarded(QStringLiteral("Action Note View, editActionNote:"),
                        [this] { shotScriptViewDelegate_->noteEditing().modifyActionNote(actionNote_); });
}

void ActionNoteView::copyNote()
{
    Q_EMIT selectedActionNoteToCopy(this);
}

void ActionNoteView::addToTake()
{
    if (ShotScriptHost *shot = shotWindow(); shot && actionNote_) {
        const auto note = actionNote_; // the rebuild that follows may let this box go
        Alerts::guarded(QStringLiteral("Action Note View, addToTake:"),
                        [shot, note] { shot->addTakeToActionNote(note); });
    }
}

void ActionNoteView::controlTextDidEndEditing()
{
    if (!actionNote_)
        return;
    // The local copy keeps the record alive while storeText works on it, even if the box is given
    // another note or goes away meanwhile. The setter lambda holds its own share for the same
    // reason.
    const auto note = actionNote_;
    storeText(
        QStringLiteral("Action Note View, controlTextDidEndEditing:"), *note, note->note(),
        [note](const QString &text) { note->setNote(text); },
        [this] { shotScriptViewDelegate_->noteEditing().addActionNotes(); });
}

QString ActionNoteView::slatesTakesText() const
{
    if (!actionNote_ || !production_)
        return {};
    // The scene is not taken from the note directly but from the script part it belongs to, so a
    // part that cannot be found means no text. paintEvent calls this, so the lookup is made again
    // at every repaint.
    const auto part = production_->getScriptPartForUUID(actionNote_->scriptPartUUID());
    return part ? production_->slatesTakesForActionNoteSceneUUID(*actionNote_, part->sceneUUID()) : QString();
}

void ActionNoteView::layOutSubviews()
{
    // Without the edit strip, the first control made, there is nothing to place.
    if (!cmdEdit)
        return;
    const int w = width(), h = height(), s = split();
    // With a width of 200 the copy button covers x 6 to 187 and the "T" button starts at 200 - 12
    // = 188, so the two meet without overlapping. For a first shot the copy button is 194 wide and
    // runs to the right edge.
    const int slatesWidth = firstShot() ? w - 6 : w - 18; // no "T" button beside a first shot's slates
    tf_->setGeometry(6, s + 2, w - 6, h - s);
    cmdEdit->setGeometry(0, 0, 5, h);
    cmdAddToTake->setGeometry(w - 12, 1, kButtonSize, kButtonSize);
    cmdAddToTake->setVisible(!firstShot());
    cmdCopy->setGeometry(6, 0, slatesWidth, s); // a click on the slates text copies the note
}

void ActionNoteView::resizeEvent(QResizeEvent *event)
{
    // The base class handles the resize first, so the geometry set below is the one that stays.
    SelfDrawnNoteView::resizeEvent(event);
    layOutSubviews();
}

void ActionNoteView::paintEvent(QPaintEvent *)
{
    // Qt does not support exceptions that leave an event handler, so a failure while drawing is
    // caught here and kept as text.
    try {
        QPainter painter(this);
        const int w = width(), s = split();
        drawFrame(painter, QLine(0, s, w - 1, s));
        // Uses the same rectangle as cmdCopy in layOutSubviews, so the area that answers a click
        // is exactly the area of the slates text.
        drawNoteText(painter, QRect(6, 0, firstShot() ? w - 6 : w - 18, s), slatesTakesText());
    } catch (const std::exception &error) {
        errorMessage_ =
            QStringLiteral("Action Note View drawRect Error: %1").arg(QString::fromUtf8(error.what()));
    }
}

void ActionNoteView::mousePressEvent(QMouseEvent *event)
{
    // An accepted press is not passed on to the parent widget, so the pane below does not take it
    // for a click of its own.
    event->accept();
}
