/*
 * Pairs the paragraphs of two versions of a scene and fits the breakdown links on them to the new
 * text. Both public pairings run through pairParts(), which looks for an equal text first and for
 * shared words second; they differ in the tests they pass to it. A pair found by its words is
 * marked bySameWords, and that mark decides in relinkBreakdownToRevision() whether
 * repairLinksOfScriptPart() has to run. How a link is written or removed is left to the LinkEdits
 * of the caller.
 */
#include "script/ScriptPartMatcher.h"

#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/ElementScriptPart.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/StripScriptPart.h"
#include "platform/data/records/StripScriptPartSelection.h"
#include "platform/util/parsers/ParsedScript.h"

namespace {
bool isDialogue(qint64 partType)
{
    return partType == ScriptPartKind::Dialogue || partType == ScriptPartKind::DualDialogue;
}
} // namespace

bool ScriptPartMatcher::kindsAgree(const ScriptPart &oldPart, const ScriptPart &newPart)
{
    const qint64 o = oldPart.partType();
    const qint64 n = newPart.partType();
    // If just one side is dialogue, o == n fails, so the character decides only between two
    // paragraphs of the same dialogue type. Dialogue and DualDialogue do not agree with each other
    // even when the character is the same.
    if (isDialogue(o) || isDialogue(n))
        return o == n && oldPart.characterOnly() == newPart.characterOnly();
    return o == n;
}

bool ScriptPartMatcher::newTextHoldsWordsOf(const QString &oldText, const QString &newText)
{
    // Position and count of the words play no part: "GO NOW" is held by "Now we go", and "NO NO"
    // by "no". Punctuation stays on its word, so "door." is not found in "the door opens". An
    // empty old text splits into one empty word, which occurs in the new text only when that is
    // empty too or has a leading, trailing or doubled space.
    const QStringList newWords = newText.split(QLatin1Char(' '));
    const QStringList oldWords = oldText.split(QLatin1Char(' '));
    for (const QString &word : oldWords) {
        if (!newWords.contains(word, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

namespace {
using KindTest = bool (*)(const ScriptPart &oldPart, const ScriptPart &newPart);

// For each old part in order: the first new part of the same text (letter case aside) that `byText` admits
// (only among those not yet paired when `textTakesFreeOnly`), else the first new part not yet paired that
// `byWords` admits and that holds all the old part's words.
QList<ScriptPartMatcher::Match> pairParts(const RecordList<ScriptPart> &oldParts,
                                          const RecordList<ScriptPart> &newParts, KindTest byText,
                                          bool textTakesFreeOnly, KindTest byWords)
{
    // The pairing is greedy in the order of the old parts and never goes back. With old parts "NO"
    // and "NO WAY" and the single new part "NO WAY", the first old part takes it by its words; the
    // second can then still pair with it by text only when textTakesFreeOnly is false.
    QList<ScriptPartMatcher::Match> matches;
    QList<bool> taken(newParts.size(), false);
    for (int o = 0; o < oldParts.size(); ++o) {
        const ScriptPart &old = *oldParts.at(o);
        const QString oldUpper = old.scriptText().toUpper();
        int found = -1;
        for (int n = 0; n < newParts.size() && found < 0; ++n) {
            if ((!textTakesFreeOnly || !taken.at(n)) && byText(old, *newParts.at(n)) &&
                newParts.at(n)->scriptText().toUpper() == oldUpper)
                found = n;
        }
        bool sameWords = false;
        // Runs only for an old part that the text pass left without a partner, because found is
        // still -1 then. An equal text therefore wins over a match by words that stands earlier in
        // the list.
        for (int n = 0; n < newParts.size() && found < 0; ++n) {
            if (!taken.at(n) && byWords(old, *newParts.at(n)) &&
                ScriptPartMatcher::newTextHoldsWordsOf(old.scriptText(), newParts.at(n)->scriptText())) {
                found = n;
                sameWords = true;
            }
        }
        if (found < 0)
            continue;
        // The words pass skips a new part marked here in either mode. When textTakesFreeOnly is
        // false the text pass ignores the mark, so two old parts "YES" both pair with the first
        // new "YES" and its index appears in two matches.
        taken[found] = true;
        matches.append(ScriptPartMatcher::Match{o, found, sameWords});
    }
    return matches;
}
} // namespace

QList<ScriptPartMatcher::Match> ScriptPartMatcher::matchParts(const RecordList<ScriptPart> &oldParts,
                                                              const RecordList<ScriptPart> &newParts)
{
    return pairParts(oldParts, newParts, &ScriptPartMatcher::kindsAgree, true,
                     &ScriptPartMatcher::kindsAgree);
}

QList<ScriptPartMatcher::Match> ScriptPartMatcher::pairDownloadedParts(const RecordList<ScriptPart> &oldParts,
                                                                       const RecordList<ScriptPart> &newParts)
{
    return pairParts(
        oldParts, newParts, [](const ScriptPart &, const ScriptPart &) { return true; }, false,
        [](const ScriptPart &o, const ScriptPart &n) { return o.partType() == n.partType(); });
}

void ScriptPartMatcher::repairLinksOfScriptPart(Production &production, const QString &scriptPartUUID,
                                                const QString &text, const LinkEdits &edits)
{
    // A range keeps to its words: moved to where they stand now, deleted when they are gone, cut at the new
    // end when it ran past it, deleted when it starts beyond it.
    const auto repair = [&](const std::shared_ptr<Record> &link, qint64 location, qint64 length,
                            const QString &selected, auto setRange) {
        // The old range still fits into the new text, so the words are searched for. With "DOOR"
        // selected at 15 (length 4) and the new text "JOHN SLOWLY OPENS THE DOOR" of 26
        // characters, 19 <= 26 holds and the range moves to 22. The search takes the first
        // occurrence.
        if (location + length <= text.size()) {
            const qsizetype at = text.indexOf(selected);
            if (at < 0) {
                edits.remove(link);
                return true;
            }
            setRange(at, selected.size());
        } else if (location > text.size()) {
            edits.remove(link);
            return true;
        } else {
            // For example a range at 10 with length 8 in a text now 14 characters long: 18 is past
            // the end but 10 is not, so the range stays at 10 and its length becomes 4.
            setRange(location, text.size() - location);
        }
        edits.save(link);
        // The result tells the caller whether the link was removed, so that it can put it among
        // the records released as deleted.
        return false;
    };

    RecordList<StripScriptPart> strips;
    production.retainStripScriptPartsForScriptPartUUID(strips, scriptPartUUID);
    for (const auto &strip : std::as_const(strips)) {
        RecordList<StripScriptPartSelection> selections;
        production.retainStripScriptPartSelectionsForStripScriptPartUUID(selections,
                                                                         strip->stripScriptPartUUID());
        RecordList<StripScriptPartSelection> deleted;
        for (const auto &selection : std::as_const(selections)) {
            if (repair(selection, selection->rangeLocation(), selection->rangeLength(),
                       selection->selectedText(), [&](qint64 at, qint64 length) {
                           selection->setRangeLocation(at);
                           selection->setRangeLength(length);
                       }))
                deleted.append(selection);
        }
        production.releaseStripScriptPartSelectionsAlsoDeleting(deleted, true);
        production.releaseStripScriptPartSelectionsAlsoDeleting(selections, false);
        // The selections are read again after the edits to see what remains. A strip part with
        // none left is removed, and so is one that had none to begin with.
        RecordList<StripScriptPartSelection> left;
        production.retainStripScriptPartSelectionsForStripScriptPartUUID(left, strip->stripScriptPartUUID());
        const bool empty = left.isEmpty();
        production.releaseStripScriptPartSelectionsAlsoDeleting(left, false);
        if (empty)
            edits.remove(strip);
    }
    production.releaseStripScriptPartsAlsoDeleting(strips, false);

    RecordList<ElementScriptPart> tags;
    production.retainElementScriptPartsForScriptPartUUID(tags, scriptPartUUID);
    RecordList<ElementScriptPart> deletedTags;
    for (const auto &tag : std::as_const(tags)) {
        if (repair(tag, tag->rangeLocation(), tag->rangeLength(), tag->selectedText(),
                   [&](qint64 at, qint64 length) {
                       tag->setRangeLocation(at);
                       tag->setRangeLength(length);
                   }))
            deletedTags.append(tag);
    }
    production.releaseElementScriptPartsAlsoDeleting(deletedTags, true);
    production.releaseElementScriptPartsAlsoDeleting(tags, false);
}

void ScriptPartMatcher::relinkBreakdownToRevision(Production &production, const QString &oldRevisionUUID,
                                                  const QString &newRevisionUUID)
{
    const LinkEdits edits{
        [](const std::shared_ptr<Record> &link) { link->save(); },
        [](const std::shared_ptr<Record> &link) { link->deleteFromDatabaseWithGroupUUID(QString()); }};
    RecordList<Scene> newScenes;
    production.retainScenesForScriptRevisionUUID(newScenes, newRevisionUUID);
    RecordList<Scene> oldScenes;
    production.retainScenesForScriptRevisionUUID(oldScenes, oldRevisionUUID);
    for (const auto &scene : std::as_const(newScenes)) {
        std::shared_ptr<Scene> previous;
        // The first old scene with the same number is taken. A new scene whose number the old
        // revision lacks is skipped, and its paragraphs get no matchFound mark.
        for (const auto &old : std::as_const(oldScenes))
            if (!previous && old->sceneNumber() == scene->sceneNumber())
                previous = old;
        if (!previous)
            continue;
        RecordList<ScriptPart> newParts;
        production.retainScriptPartsForSceneUUID(newParts, scene->sceneUUID());
        // Both lists are put in page order because the pairing takes the first candidate it meets.
        sortRecords(newParts, sortByPageOrder<ScriptPart>);
        RecordList<ScriptPart> oldParts;
        production.retainScriptPartsForSceneUUID(oldParts, previous->sceneUUID());
        sortRecords(oldParts, sortByPageOrder<ScriptPart>);
        // A paragraph paired by its words has its links fitted to its new text; one paired by its whole text
        // keeps them as they are.
        for (const Match &match : pairDownloadedParts(oldParts, newParts)) {
            const auto &fresh = newParts.at(match.newIndex);
            fresh->matchFound = true;
            // The links are looked up under the new paragraph's UUID, so they must already point
            // to it when this runs.
            if (match.bySameWords)
                repairLinksOfScriptPart(production, fresh->scriptPartUUID(), fresh->scriptText(), edits);
        }
        // What is still attached to the old scene's paragraphs belongs to a text that is gone.
        for (const auto &old : std::as_const(oldParts)) {
            if (old->scriptPartUUID().isEmpty())
                continue;
            RecordList<StripScriptPart> strips;
            production.retainStripScriptPartsForScriptPartUUID(strips, old->scriptPartUUID());
            for (const auto &strip : std::as_const(strips))
                production.deleteStripScriptPartUUIDWithDeleteGroupUUID(strip->stripScriptPartUUID(),
                                                                        QString());
            production.releaseStripScriptPartsAlsoDeleting(strips, true);
        }
        production.releaseScriptPartsAlsoDeleting(oldParts, false);
        production.releaseScriptPartsAlsoDeleting(newParts, false);
    }
}
