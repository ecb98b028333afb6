#pragma once

#include <QByteArray>

// The Edit menu's text commands on the text field being edited (a line field, also a combo box's, or a text
// area), whichever window holds it. The commands are the fields' own slots: "cut", "copy", "paste",
// "selectAll". A password field gives nothing away: it is never cut or copied.
namespace TextEditing {
// Whether the field with the keyboard focus can do it now (a selection to cut or copy, text to paste into an
// editable field, text to select).
bool canPerform(const QByteArray &command);
// Does it on that field; nothing when there is no such field or it cannot.
void perform(const QByteArray &command);
} // namespace TextEditing
