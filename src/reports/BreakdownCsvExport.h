#pragma once

#include <QString>

class Production;

// The breakdown of an episode's current scenes as comma-separated text, UTF-8, lines ended by "\n": the
// production title and the latest revision's title and date, each a quoted field of its own line, an empty
// line, the header, then one row per scene in script order. Every field is written quoted with its quotes
// doubled (a date that cannot be read is a bare empty field). The long form adds one ELEMENTS field (the
// scene's breakdown, its groups - "General Notes", then each character - on lines of their own) and the
// six note fields, each row ending with a comma as the short form's rows do not. An omitted scene is a
// two-field row. Notes are those the on-screen breakdown shows the signed-in user.
namespace BreakdownCsvExport {
QString breakdownText(Production &production, const QString &episodeUUID, bool longForm);
// The suggested file name of a menu tag: 110 the long form, 210 the short form, any other "".
QString suggestedFileName(Production &production, int tag);
} // namespace BreakdownCsvExport
