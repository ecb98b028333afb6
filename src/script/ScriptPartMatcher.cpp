#include "script/ScriptPartMatcher.h"

#include "platform/data/records/ScriptPart.h"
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
    if (isDialogue(o) || isDialogue(n))
        return o == n && oldPart.characterOnly() == newPart.characterOnly();
    return o == n;
}

bool ScriptPartMatcher::newTextHoldsWordsOf(const QString &oldText, const QString &newText)
{
    const QStringList newWords = newText.split(QLatin1Char(' '));
    const QStringList oldWords = oldText.split(QLatin1Char(' '));
    for (const QString &word : oldWords) {
        if (!newWords.contains(word, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

QList<ScriptPartMatcher::Match> ScriptPartMatcher::matchParts(const RecordList<ScriptPart> &oldParts,
                                                              const RecordList<ScriptPart> &newParts)
{
    QList<Match> matches;
    QList<bool> taken(newParts.size(), false);
    for (int o = 0; o < oldParts.size(); ++o) {
        const ScriptPart &old = *oldParts.at(o);
        const QString oldUpper = old.scriptText().toUpper();
        int found = -1;
        for (int n = 0; n < newParts.size() && found < 0; ++n) {
            if (!taken.at(n) && kindsAgree(old, *newParts.at(n)) &&
                newParts.at(n)->scriptText().toUpper() == oldUpper)
                found = n;
        }
        bool byWords = false;
        for (int n = 0; n < newParts.size() && found < 0; ++n) {
            if (!taken.at(n) && kindsAgree(old, *newParts.at(n)) &&
                newTextHoldsWordsOf(old.scriptText(), newParts.at(n)->scriptText())) {
                found = n;
                byWords = true;
            }
        }
        if (found < 0)
            continue;
        taken[found] = true;
        matches.append(Match{o, found, byWords});
    }
    return matches;
}
