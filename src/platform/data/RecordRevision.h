#pragma once

// A count raised whenever any record's values change (set, read again, reverted, deleted), on any thread:
// what was worked out from records' values while it stood still still holds.

#include <QtGlobal>

namespace RecordRevision {
quint64 current();
void raise();
} // namespace RecordRevision
