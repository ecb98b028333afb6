/*
 * Supplies the building blocks of the note views: colours looked up from settings, text measuring,
 * saving with rollback, and the widgets themselves. A colour is read from the production's setting
 * or falls back to a default, and a living SettingsReadOnce makes colorForKey keep what it read in
 * a shared table. The functions ending in Of look for a named child first and create one if there
 * is none, which lets a used view be filled again. NoteTextField reports the end of editing
 * through its loss of focus, and NoteFrameView passes its new size to a handler.
 */
#include "lining/NoteViewParts.h"

#include "lining/ScriptTextView.h"
#include "platform/data/Production.h"
#include "platform/data/Record.h"
#include "platform/data/records/ActionNote.h"
#include "platform/data/records/DialogChange.h"
#include "platform/util/StringUtil.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>

namespace NoteColors {

QColor defaultColorForKey(const QString &key)
{
    // the shot window's note buttons show the same hues
    if (key == KORVANEActionNoteColor)
        return QColor(230, 126, 34);
    if (key == KORVANEFirstShotActionNoteColor)
        return QColor(211, 84, 0);
    if (key == KORVANEAlternateDialogueColor)
        return QColor(41, 128, 185);
    if (key == KORVANEOmittedDialogueColor)
        return QColor(142, 68, 173);
    if (key == KORVANEInsertedDialogueColor)
        return QColor(39, 174, 96);
    if (key == KORVANEScriptedDialogueColor)
        return QColor(127, 140, 141);
    // A key not listed above has no default, and the invalid colour tells the caller so.
    return QColor();
}

namespace {
// the colours read while a SettingsReadOnce lives, and its production
Production *readingOnce = nullptr;
// The table is keyed by setting alone, without the production. That holds because it is filled for
// just the one in readingOnce and emptied when that reading ends.
QHash<QString, QColor> &colorsRead()
{
    static QHash<QString, QColor> colors;
    return colors;
}
} // namespace

SettingsReadOnce::SettingsReadOnce(Production &production) : outer_(readingOnce == nullptr)
{
    if (outer_)
        readingOnce = &production;
}

SettingsReadOnce::~SettingsReadOnce()
{
    // A nested object changed nothing when it was made, so it must leave the outer one's table in
    // place.
    if (!outer_)
        return;
    readingOnce = nullptr;
    colorsRead().clear();
}

QColor colorForKey(Production &production, const QString &key)
{
    // A production other than the one being read goes to its settings each time, even while a
    // SettingsReadOnce lives.
    const bool once = readingOnce == &production;
    if (once)
        if (const auto found = colorsRead().constFind(key); found != colorsRead().constEnd())
            return *found;
    const QString text = production.settingValueForKey(key);
    // A setting of nothing but spaces counts as unset and gives the default.
    const QColor color = text.trimmed().isEmpty() ? defaultColorForKey(key) : colorFromColorString(text);
    if (once)
        colorsRead().insert(key, color);
    return color;
}

QColor actionNoteColor(Production &production, const ActionNote &note)
{
    return colorForKey(production,
                       note.firstShotFlag() == 1 ? KORVANEFirstShotActionNoteColor : KORVANEActionNoteColor);
}

QColor dialogChangeColor(Production &production, const DialogChange &change)
{
    switch (change.changeType()) {
    case -1:
        return colorForKey(production, KORVANEScriptedDialogueColor);
    case 1:
        return colorForKey(production, KORVANEAlternateDialogueColor);
    case 2:
        return colorForKey(production, KORVANEOmittedDialogueColor);
    case 3:
        return colorForKey(production, KORVANEInsertedDialogueColor);
    default:
        return QColor();
    }
}

} // namespace NoteColors

QFont noteFont()
{
    QFont font(QStringLiteral("Helvetica"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(10); // one unit of the layout is one point
    return font;
}

namespace {
QSize measureNoteText(const QString &text, int width)
{
    const QFontMetrics metrics(noteFont());
    // The width is at least 1 so that the box is never empty, and the great height leaves the
    // wrapping free. An empty text is measured as one space, which gives it a line. A box of 90 by
    // 36 comes back as 94 by 40.
    const QRect box = metrics.boundingRect(QRect(0, 0, std::max(1, width), 10000),
                                           Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                                           text.isEmpty() ? QStringLiteral(" ") : text);
    // a text field's cell adds two points on each side
    return QSize(box.width() + 4, std::max(box.height(), metrics.height()) + 4);
}
} // namespace

QSize measuredNoteTextSize(const QString &text, int width)
{
    // the pane measures the same texts on every rebuild: the sizes are kept (a few thousand at most)
    static QHash<QPair<QString, int>, QSize> measured;
    // The width belongs to the key because the same text wraps to another height at another width.
    const QPair<QString, int> key(text, width);
    if (const auto found = measured.constFind(key); found != measured.constEnd())
        return *found;
    // The whole table is dropped when full, which bounds it without tracking which sizes are still
    // in use.
    if (measured.size() >= 4096)
        measured.clear();
    const QSize size = measureNoteText(text, width);
    measured.insert(key, size);
    return size;
}

void saveNoteText(Record &record, const QString &before, const QString &text,
                  const std::function<void(const QString &)> &set)
{
    set(text);
    try {
        record.save();
    } catch (...) {
        set(before);
        // Rethrown as it came, so the caller's guard sees the original exception.
        throw;
    }
}

void styleNoteButton(QPushButton *button)
{
    // A click must not take the focus from the text field, as that would end the editing there.
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background-color: #555555; color: white; border: none; "
                       "font-size: 10px; } QPushButton:disabled { color: #999999; }"));
}

QLabel *noteColorStrip(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // A label paints no background of its own otherwise, and the palette colour given to the strip
    // would not show.
    label->setAutoFillBackground(true);
    return label;
}

QLabel *noteLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(noteFont());
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

namespace {
template <class T> T *childNamed(QWidget *view, const char *name)
{
    return view->findChild<T *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}
} // namespace

QLabel *noteColorStripOf(QWidget *view, const char *name)
{
    QLabel *strip = childNamed<QLabel>(view, name);
    return strip ? strip : noteColorStrip(view, name);
}

QLabel *noteLabelOf(QWidget *view, const char *name)
{
    QLabel *label = childNamed<QLabel>(view, name);
    return label ? label : noteLabel(view, name);
}

QPushButton *noteButtonOf(QWidget *view, const char *name, const QString &text)
{
    // A button found here keeps its own text; the text argument serves a new one.
    if (QPushButton *button = childNamed<QPushButton>(view, name))
        return button;
    auto *button = new QPushButton(text, view);
    button->setObjectName(QString::fromLatin1(name));
    styleNoteButton(button);
    return button;
}

NoteTextField::NoteTextField(QWidget *parent) : QTextEdit(parent)
{
    makePlainTextView(this);
    setFont(noteFont());
    setTabChangesFocus(true);
    applyInteraction();
}

void NoteTextField::showText(const QString &text)
{
    // setPlainText lays the document out anew, and also resets the cursor and the undo history.
    // For an equal text the layout is spared and the rest is done by hand below.
    if (toPlainText() != text) {
        setPlainText(text);
        return;
    }
    document()->clearUndoRedoStacks();
    if (textCursor().position() != 0 || textCursor().hasSelection())
        moveCursor(QTextCursor::Start);
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()})
        bar->setValue(bar->minimum());
}

void NoteTextField::setEditable(bool editable)
{
    // Both flags are kept apart: a field made editable while it is not selectable stays read-only
    // until it is selectable again.
    editable_ = editable;
    applyInteraction();
}

void NoteTextField::allowEditing()
{
    editable_ = selectable_ = true;
    applyInteraction();
}

void NoteTextField::setSelectable(bool selectable)
{
    selectable_ = selectable;
    applyInteraction();
}

bool NoteTextField::isEditable() const
{
    return editable_ && selectable_;
}

void NoteTextField::applyInteraction()
{
    // setReadOnly rewrites the interaction flags, so it has to come before they are set below; the
    // other way round keyboard selection would be lost.
    setReadOnly(!isEditable());
    Qt::TextInteractionFlags flags = Qt::NoTextInteraction;
    if (selectable_)
        flags |= Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
    if (isEditable())
        flags |= Qt::TextEditable;
    setTextInteractionFlags(flags);
    setFocusPolicy(selectable_ ? Qt::StrongFocus : Qt::NoFocus);
}

void NoteTextField::keyPressEvent(QKeyEvent *event)
{
    // Return ends the editing, as it does in a text field
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Losing the focus leads to focusOutEvent, which emits editingDidEnd. Emitting it here too
        // would store the text twice.
        clearFocus();
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void NoteTextField::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    // The reason for losing the focus is not looked at, so switching to another window also ends
    // the editing.
    if (isEditable())
        Q_EMIT editingDidEnd();
}

void NoteFrameView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The handler is empty after the view was given up and until a new owner sets its own.
    if (resized_)
        resized_(event->size());
}
