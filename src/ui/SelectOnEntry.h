#pragma once

class QLineEdit;

// A field the user enters, by a click as by Tab, has its whole text selected, so that what is typed then
// replaces the value the field held (a lens carried over from the take before) instead of running on from
// it. A click into a field that already has the keyboard focus places the cursor as usual.
namespace SelectOnEntry {
void install(QLineEdit *field);
} // namespace SelectOnEntry
