#pragma once

#include "platform/data/Record.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class Production;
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
    // The pairing of a downloaded revision's paragraphs, for each old part in order: the first new part of
    // the same text (letter case aside), of whatever kind and whether paired already; else the first new part
    // not yet paired, of the same part type, holding all its words. A part paired by its text takes no part
    // of the words pairing.
    static QList<Match> pairDownloadedParts(const RecordList<ScriptPart> &oldParts,
                                            const RecordList<ScriptPart> &newParts);

    // How a caller writes the links it repairs.
    struct LinkEdits {
        std::function<void(const std::shared_ptr<Record> &)> save;
        std::function<void(const std::shared_ptr<Record> &)> remove;
    };
    // The links of a paragraph whose text changed, fitted to `text`: a range keeps to its words, moved to
    // where they stand now and deleted when they are gone, cut at the new end when it ran past it, deleted
    // when it starts beyond it; a strip script part left without selections goes too.
    static void repairLinksOfScriptPart(Production &production, const QString &scriptPartUUID,
                                        const QString &text, const LinkEdits &edits);
    // The breakdown links brought from a replaced revision's scenes to those of the same number in a
    // downloaded one: paragraphs paired as pairDownloadedParts() does, the links of those paired by their
    // words fitted to the new text, and the strip script parts still on the old scenes' paragraphs deleted.
    static void relinkBreakdownToRevision(Production &production, const QString &oldRevisionUUID,
                                          const QString &newRevisionUUID);
};
