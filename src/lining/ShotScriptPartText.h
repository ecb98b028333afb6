#pragma once

// How the shot's script pane shows a speech part's cue line: the speaker, then its dialogue number.

#include "platform/data/records/ScriptPart.h"
#include "platform/util/parsers/ParsedScript.h"

#include <QString>

// The cue line of a part as the pane shows it.
inline QString cueLine(const ScriptPart &part)
{
    QString line = QString(11, QLatin1Char(' ')) + part.character();
    if (!part.dialogueNumber().isEmpty())
        line += QStringLiteral("  (%1)").arg(part.dialogueNumber());
    return line;
}

// The characters the dialogue-number decoration adds to a cue line ("  (12)").
inline qint64 decorationLength(const ScriptPart &part)
{
    return ScriptPartKind::isSpeech(part.partType()) && !part.dialogueNumber().isEmpty()
               ? part.dialogueNumber().size() + 4
               : 0;
}
