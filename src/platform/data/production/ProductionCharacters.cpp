/*
 * Reads a production's characters and their scene links, finds the highest character numbers in
 * use and sorts character lists. The retain methods build a condition with bound values and leave
 * the loading to retainRecords; the lists they fill are given back through the matching release
 * methods. An empty EpisodeUUID in a row marks a series character, but an empty episode argument
 * lifts the episode limit in most of these methods, so the two meanings must be kept apart.
 */
#include "platform/data/production/ProductionCharacters.h"

#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/production/ProductionSupport.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/CharacterType.h"

#include <QHash>
#include <QPair>

using namespace ProductionSupport;

void ProductionCharacters::retainCharactersAll(RecordList<Character> &list)
{
    retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder, CharacterName"));
}

void ProductionCharacters::retainCharactersForEpisodeUUID(RecordList<Character> &list,
                                                          const QString &episodeUUID)
{
    // Without this branch an empty UUID would match just the series characters, as both halves of
    // the condition below would then test for ''.
    if (episodeUUID.isEmpty()) {
        retainCharactersAll(list);
        return;
    }
    retainRecords(db(), list, QStringLiteral("EpisodeUUID = '' OR EpisodeUUID = ?"), {episodeUUID},
                  QStringLiteral("SortOrder, CharacterName"));
}

// Characters of the type are taken from the series and all episodes alike, and are ordered by name
// without regard to SortOrder.
void ProductionCharacters::retainCharactersForCharacterTypeUUID(RecordList<Character> &list,
                                                                const QString &characterTypeUUID)
{
    retainRecords(db(), list, QStringLiteral("CharacterTypeUUID = ?"), {characterTypeUUID},
                  QStringLiteral("CharacterName"));
}

// Several characters can match, since different episodes may use the same name. NOCASE folds the
// letters A to Z alone, so "É" and "é" count as different.
void ProductionCharacters::retainCharacterForName(RecordList<Character> &list, const QString &name)
{
    retainRecords(db(), list, QStringLiteral("CharacterName = ? COLLATE NOCASE"), {name});
}

void ProductionCharacters::retainCharacterForNameForEpisodeUUID(RecordList<Character> &list,
                                                                const QString &name,
                                                                const QString &episodeUUID)
{
    if (episodeUUID.isEmpty()) {
        retainCharacterForName(list, name);
        return;
    }
    // AND binds tighter than OR, so the brackets are needed: without them every character of the
    // episode would match, whatever its name.
    retainRecords(
        db(), list,
        QStringLiteral("CharacterName = ? COLLATE NOCASE AND (EpisodeUUID = '' OR EpisodeUUID = ?)"),
        {name, episodeUUID});
}

void ProductionCharacters::retainCharacterForNameOrAliasForEpisodeUUID(RecordList<Character> &list,
                                                                       const QString &name,
                                                                       const QString &episodeUUID)
{
    // An empty AKA is ruled out so that searching for an empty name does not match all characters
    // without an alias. AKA is compared as one whole text.
    QString where =
        QStringLiteral("(CharacterName = ? COLLATE NOCASE OR (AKA <> '' AND AKA = ? COLLATE NOCASE))");
    // The name is bound twice, once for each column; the episode must come third, in the order of
    // the placeholders.
    QVariantList values{name, name};
    if (!episodeUUID.isEmpty()) {
        where += QStringLiteral(" AND (EpisodeUUID = '' OR EpisodeUUID = ?)");
        values << episodeUUID;
    }
    retainRecords(db(), list, where, values);
}

// The cached list is handed over along with the caller's, which the scene links do not need as
// they have no cache here.
void ProductionCharacters::releaseCharactersAlsoDeleting(RecordList<Character> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting, &characters_);
}

std::shared_ptr<Character> ProductionCharacters::getCharacterForUUID(const QString &uuid)
{
    return getRecordForUUID<Character>(db(), uuid);
}

// The highest number is picked in code because the column is text: as text "9" would beat "10".
qint64 ProductionCharacters::maxCharacterNumber()
{
    Statement st =
        db()->prepare(QStringLiteral("SELECT CharacterNumber FROM tblCharacter WHERE DeletedFlag = 0"));
    return highestLeadingNumber(firstColumnTexts(st));
}

qint64 ProductionCharacters::maxCharacterNumberForCharacterType(const QString &characterTypeUUID)
{
    return maxCharacterNumberForCharacterTypeForEpisodeUUID(characterTypeUUID, QString());
}

qint64
ProductionCharacters::maxCharacterNumberForCharacterTypeForEpisodeUUID(const QString &characterTypeUUID,
                                                                       const QString &episodeUUID)
{
    QString sql = QStringLiteral(
        "SELECT CharacterNumber FROM tblCharacter WHERE DeletedFlag = 0 AND CharacterTypeUUID = ?");
    // This test and the one before the second bind must stay alike, as the second placeholder
    // exists only when the episode clause was added. An empty UUID searches all episodes, whereas
    // maxCharacterNumberForEpisodeUUID binds it and so finds the series characters.
    if (!episodeUUID.isEmpty())
        sql += QStringLiteral(" AND EpisodeUUID = ?");
    Statement st = db()->prepare(sql);
    st.bind(1, characterTypeUUID);
    if (!episodeUUID.isEmpty())
        st.bind(2, episodeUUID);
    return highestLeadingNumber(firstColumnTexts(st));
}

qint64 ProductionCharacters::maxCharacterNumberForEpisodeUUID(const QString &episodeUUID)
{
    Statement st = db()->prepare(
        QStringLiteral("SELECT CharacterNumber FROM tblCharacter WHERE DeletedFlag = 0 AND EpisodeUUID = ?"));
    st.bind(1, episodeUUID);
    return highestLeadingNumber(firstColumnTexts(st));
}

void ProductionCharacters::sortByTypeCharacterNumber(RecordList<Character> &list)
{
    // The places of the types are read once, not at each comparison. A later test counts only when
    // the earlier ones tie: number 30 of the first type comes before number 4 of the second, while
    // within one type 4 comes before 30.
    const auto typeOrder = columnByKey<CharacterType>(*db(), QStringLiteral("SortOrder"));
    sortRecords(list, [&](const std::shared_ptr<Character> &a, const std::shared_ptr<Character> &b) {
        if (const int c = compareNumbers(placeIn(typeOrder, a->characterTypeUUID()),
                                         placeIn(typeOrder, b->characterTypeUUID())))
            return c < 0;
        if (const int c = compareSceneNumbers(a->characterNumber(), b->characterNumber()))
            return c < 0;
        return compareTexts(a->characterName(), b->characterName()) < 0;
    });
}

void ProductionCharacters::sortByScenesDialogue(RecordList<Character> &list)
{
    // Per character: the current scenes it is linked to, and those in which it speaks.
    QHash<QString, QPair<qint64, qint64>> counts;
    // DISTINCT counts a scene once however many links the character has to it. The CASE has no
    // ELSE, so other link types give NULL, which count() skips. Two links to scene A, one of them
    // of type 1, and one link of another type to scene B give 2 and 1.
    Statement st = db()->prepare(
        QStringLiteral("SELECT c.CharacterUUID, count(DISTINCT c.SceneUUID), "
                       "count(DISTINCT CASE WHEN c.CharacterInSceneType = 1 THEN c.SceneUUID END) "
                       "FROM tblCharacterInScene c JOIN tblScene s ON s.SceneUUID = c.SceneUUID "
                       "WHERE c.DeletedFlag = 0 AND s.DeletedFlag = 0 AND s.CurrentVersionFlag = 1 GROUP BY "
                       "c.CharacterUUID"));
    while (st.step())
        counts.insert(st.text(0), {st.integer(1), st.integer(2)});
    sortRecords(list, [&](const std::shared_ptr<Character> &a, const std::shared_ptr<Character> &b) {
        // A character without a counted scene has no row in the hash and gets (0, 0), which puts
        // it last. Counts of (5, 1) come before (4, 4), and (5, 3) before (5, 1).
        const auto ca = counts.value(a->characterUUID());
        const auto cb = counts.value(b->characterUUID());
        if (ca.first != cb.first)
            return ca.first > cb.first;
        if (ca.second != cb.second)
            return ca.second > cb.second;
        return compareTexts(a->characterName(), b->characterName()) < 0;
    });
}

void ProductionCharacters::retainCharacterInScenesForSceneUUID(RecordList<CharacterInScene> &list,
                                                               const QString &sceneUUID)
{
    retainRecords(db(), list, QStringLiteral("SceneUUID = ?"), {sceneUUID});
}

void ProductionCharacters::retainCharacterInScenesForCharacterUUID(RecordList<CharacterInScene> &list,
                                                                   const QString &characterUUID)
{
    retainRecords(db(), list, QStringLiteral("CharacterUUID = ?"), {characterUUID});
}

void ProductionCharacters::releaseCharacterInScenesAlsoDeleting(RecordList<CharacterInScene> &list,
                                                                bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

// Leaving out `uuid` lets a type keep its own title, or change just its letter case, without
// clashing with itself. With a UUID that no type has, all titles are checked.
bool ProductionCharacters::characterTypeExistsWithTitleExceptUUID(const QString &title, const QString &uuid)
{
    return anyRecords<CharacterType>(
        db(), QStringLiteral("Title = ? COLLATE NOCASE AND CharacterTypeUUID <> ?"), {title, uuid});
}
