#pragma once

#include "platform/data/Record.h"

#include <QList>
#include <QString>

class ScriptPart;

// Matches the paragraphs of a replaced scene version to those of its new version. A new paragraph that
// matches takes over its predecessor's UUID, and with it every record that points at the paragraph.
class ScriptPartMatcher {
public:
    struct Match {
        int oldIndex = -1;
        int newIndex = -1;
        bool bySameWords = false; // matched by its words, not by its whole text: its links need repair
    };

    // Whether an old and a new paragraph are of the same kind: dialogue of the same character (types 3 and 5
    // apart), or the same part type for everything else.
    static bool kindsAgree(const ScriptPart &oldPart, const ScriptPart &newPart);
    // Whether every word of the old text (split at each single space) occurs in the new text, letter case
    // aside.
    static bool newTextHoldsWordsOf(const QString &oldText, const QString &newText);
    // For each old part in order: the first unmatched new part of the same text (letter case aside) and kind,
    // else the first unmatched one of the same kind holding all its words. Old parts without a match are
    // left out.
    static QList<Match> matchParts(const RecordList<ScriptPart> &oldParts,
                                   const RecordList<ScriptPart> &newParts);
};
