/*
 * Takes a snapshot of the focused text widget, tests the command against it and calls the widget's
 * slot of that name. Both public functions decide through can(), so they follow the same rules.
 */
#include "ui/TextEditing.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

struct Field {
    QWidget *widget = nullptr;
    bool editable = false;
    bool hasSelection = false;
    bool hasText = false;
    bool secret = false;
};

Field focusedField()
{
    QWidget *focus = QApplication::focusWidget();
    // With no focus, or a focused widget of another kind, the casts fail and the widget stays
    // null, which can() refuses for every command.
    Field field;
    if (auto *line = qobject_cast<QLineEdit *>(focus)) {
        field = {line, !line->isReadOnly(), line->hasSelectedText(), !line->text().isEmpty(),
                 line->echoMode() != QLineEdit::Normal};
    } else if (auto *text = qobject_cast<QTextEdit *>(focus)) {
        field = {text, !text->isReadOnly(), text->textCursor().hasSelection(), !text->document()->isEmpty(),
                 false};
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(focus)) {
        field = {plain, !plain->isReadOnly(), plain->textCursor().hasSelection(),
                 !plain->document()->isEmpty(), false};
    }
    return field;
}

bool can(const Field &field, const QByteArray &command)
{
    if (!field.widget)
        return false;
    if (command == "cut")
        return field.editable && field.hasSelection && !field.secret;
    if (command == "copy")
        return field.hasSelection && !field.secret;
    // A secret field still accepts a paste; only cut and copy look at that flag.
    if (command == "paste")
        return field.editable && !QGuiApplication::clipboard()->text().isEmpty();
    if (command == "selectAll")
        return field.hasText;
    // Unknown names are refused, so perform() invokes only the four slots above.
    return false;
}

} // namespace

bool TextEditing::canPerform(const QByteArray &command)
{
    return can(focusedField(), command);
}

void TextEditing::perform(const QByteArray &command)
{
    // One snapshot serves the check and the call, so the slot runs on the widget that was tested.
    const Field field = focusedField();
    if (can(field, command))
        QMetaObject::invokeMethod(field.widget, command.constData());
}
