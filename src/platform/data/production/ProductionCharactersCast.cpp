/*
 * Looks up, counts, sorts, merges and deletes a production's characters, the rows tying them to
 * scenes, strips and elements, and its actors. Retain methods fill a caller's list from a
 * condition with bound values, sort methods reorder such a list, and release methods take it back
 * afterwards. Sort keys held in another table are read into a hash before sorting, so a comparison
 * runs no query. Deleting or merging a character runs in one immediate transaction and marks what
 * it removes with a shared group UUID; the in-memory list characters_ is brought up to date after
 * the commit.
 */
#include "platform/data/production/ProductionCharacters.h"

#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/production/ProductionSupport.h"
#include "platform/data/records/Actor.h"
#include "platform/data/records/Attachment.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterElementDepartment.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/Element.h"
#include "platform/data/records/ElementLink.h"
#include "platform/data/records/MasterActor.h"
#include "platform/data/records/MasterAttachment.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneNote.h"
#include "platform/data/records/StripCharacter.h"
#include "platform/data/records/StripDepartmentElement.h"

#include <QSet>

// The cast side of the characters: groups, numbers and names, merging and deleting, the character's elements
// and links, and the production's actors.

using namespace ProductionSupport;

void ProductionCharacters::retainCharactersForCharacterTypeUUIDForEpisodeUUID(
    RecordList<Character> &list, const QString &characterTypeUUID, const QString &episodeUUID)
{
    retainRecords(db(), list, QStringLiteral("CharacterTypeUUID = ? AND EpisodeUUID = ?"),
                  {characterTypeUUID, episodeUUID}, QStringLiteral("CharacterName"));
}

void ProductionCharacters::retainCharacterForCharacterNumber(RecordList<Character> &list,
                                                             const QString &number)
{
    retainRecords(db(), list, QStringLiteral("CharacterNumber = ?"), {number});
}

void ProductionCharacters::retainCharacterForCharacterNumberForEpisodeUUID(RecordList<Character> &list,
                                                                           const QString &number,
                                                                           const QString &episodeUUID)
{
    // With no episode to narrow by, the number is looked up across the whole production, so
    // characters tied to any episode can come back.
    if (episodeUUID.isEmpty()) {
        retainCharacterForCharacterNumber(list, number);
        return;
    }
    // A character with no episode matches whichever episode is asked for; one tied to a different
    // episode doesn't. The parentheses keep the OR from escaping the number test.
    retainRecords(db(), list, QStringLiteral("CharacterNumber = ? AND (EpisodeUUID = '' OR EpisodeUUID = ?)"),
                  {number, episodeUUID});
}

// Raises the user count by one on behalf of the caller. A UUID that finds nothing gives null and
// touches no count.
std::shared_ptr<Character> ProductionCharacters::retainCharacterForUUID(const QString &uuid)
{
    auto character = getCharacterForUUID(uuid);
    if (character)
        character->setUserCount(character->userCount() + 1);
    return character;
}

// A character can have several links to one scene, one for each kind of appearance, so scenes are
// counted as DISTINCT: two links to scene A and one to scene B give 2, not 3. Deleted scenes and
// those without CurrentVersionFlag don't count, even if the link itself is still there.
qint64 ProductionCharacters::totalScenesForCharacterUUID(const QString &characterUUID)
{
    return db()
        ->scalar(QStringLiteral("SELECT count(DISTINCT c.SceneUUID) FROM tblCharacterInScene c "
                                "JOIN tblScene s ON s.SceneUUID = c.SceneUUID WHERE c.DeletedFlag = 0 "
                                "AND s.DeletedFlag = 0 AND s.CurrentVersionFlag = 1 AND "
                                "c.CharacterUUID = ?"),
                 {characterUUID})
        .toLongLong();
}

// Script parts carry the character's name, not its UUID, so this total goes by name, ignoring the
// case of ASCII letters. Two characters with the same name therefore get the same total, and a
// part written under another name isn't counted.
qint64 ProductionCharacters::totalDialogueParagraphsForCharacter(const QString &characterName)
{
    return db()
        ->scalar(QStringLiteral("SELECT count(*) FROM tblScriptPart p JOIN tblScene s ON s.SceneUUID = "
                                "p.SceneUUID WHERE p.DeletedFlag = 0 AND s.DeletedFlag = 0 AND "
                                "s.CurrentVersionFlag = 1 AND p.PartType IN (3, 5) AND p.CharacterOnly = ? "
                                "COLLATE NOCASE"),
                 {characterName})
        .toLongLong();
}

// Gives both totals for the whole cast with two grouped queries instead of two queries for each
// character. They stay separate because a single join would multiply the rows: 3 scenes and 4
// paragraphs would be counted as 12. The conditions have to match those of the two
// single-character totals above, or the figures would disagree. A character with neither scenes
// nor dialogue has no entry in the hash.
QHash<QString, QPair<qint64, qint64>> ProductionCharacters::sceneAndDialogueCountsByCharacter()
{
    QHash<QString, QPair<qint64, qint64>> counts;
    Statement scenes = db()->prepare(QStringLiteral(
        "SELECT c.CharacterUUID, count(DISTINCT c.SceneUUID) FROM tblCharacterInScene c JOIN tblScene s ON "
        "s.SceneUUID = c.SceneUUID WHERE c.DeletedFlag = 0 AND s.DeletedFlag = 0 AND s.CurrentVersionFlag = "
        "1 "
        "GROUP BY c.CharacterUUID"));
    while (scenes.step())
        counts[scenes.text(0)].first = scenes.integer(1);
    Statement dialogue = db()->prepare(QStringLiteral(
        "SELECT ch.CharacterUUID, count(*) FROM tblScriptPart p JOIN tblScene s ON s.SceneUUID = p.SceneUUID "
        "JOIN tblCharacter ch ON ch.CharacterName = p.CharacterOnly COLLATE NOCASE AND ch.DeletedFlag = 0 "
        "WHERE p.DeletedFlag = 0 AND s.DeletedFlag = 0 AND s.CurrentVersionFlag = 1 AND p.PartType IN (3, 5) "
        "GROUP BY ch.CharacterUUID"));
    // The subscript adds a zeroed pair for a character the first query didn't meet, so dialogue
    // without any scene link comes out as {0, n}, and scenes without dialogue as {n, 0}.
    while (dialogue.step())
        counts[dialogue.text(0)].second = dialogue.integer(1);
    return counts;
}

// The character's own record is passed over, so keeping its present name or changing only the case
// of its letters isn't refused on its own account. The search uses the episode the character is in
// now.
bool ProductionCharacters::okayToChangeCharacterNameTo(const Character &character, const QString &name)
{
    RecordList<Character> found;
    retainCharacterForNameForEpisodeUUID(found, name, character.episodeUUID());
    bool taken = false;
    for (const auto &other : std::as_const(found))
        if (other->characterUUID() != character.characterUUID())
            taken = true;
    // The loop sets a flag instead of returning early so that the found characters are released on
    // either outcome.
    releaseCharactersAlsoDeleting(found, false);
    return !taken;
}

// A link in any of these four tables blocks the deletion. Notes and attachments don't, because
// deleteCharacterUUID removes them along with the character.
bool ProductionCharacters::characterCanBeDeletedForCharacterUUID(const QString &characterUUID)
{
    return !anyRecords<CharacterInScene>(db(), QStringLiteral("CharacterUUID = ?"), {characterUUID}) &&
           !anyRecords<StripCharacter>(db(), QStringLiteral("CharacterUUID = ?"), {characterUUID}) &&
           !anyRecords<StripDepartmentElement>(db(), QStringLiteral("CharacterUUID = ?"), {characterUUID}) &&
           !anyRecords<CharacterElementDepartment>(db(), QStringLiteral("CharacterUUID = ?"),
                                                   {characterUUID});
}

namespace {
// Deletes every record of T whose `column` is `uuid`, under the group.
template <class T>
void deleteRecordsWhere(const std::shared_ptr<Database> &db, const QString &column, const QString &uuid,
                        const QString &group)
{
    // The column name is joined into the SQL text, so it must be a fixed name from the code; only
    // the UUID is bound. This takes a bare column, unlike the function of the same name that
    // ProductionCrew calls with a full condition.
    RecordList<T> list;
    retainRecords(db, list, column + QStringLiteral(" = ?"), {uuid});
    for (const auto &record : std::as_const(list))
        record->deleteFromDatabaseWithGroupUUID(group);
    releaseRecords(list, false);
}

// Moves every record of T whose `column` is `from` to `to`.
template <class T, class Set>
void moveRecordsWhere(const std::shared_ptr<Database> &db, const QString &column, const QString &from,
                      Set set)
{
    // The list is complete before the first change, so records that stop matching once they are
    // saved can't disturb the loop. The new value comes from the setter, which must therefore
    // write the same field that the column names.
    RecordList<T> list;
    retainRecords(db, list, column + QStringLiteral(" = ?"), {from});
    for (const auto &record : std::as_const(list)) {
        set(*record);
        record->save();
    }
    releaseRecords(list, false);
}
} // namespace

// Doesn't look at scene, strip or element links itself; characterCanBeDeletedForCharacterUUID
// answers that and has to be asked first. An unknown UUID does nothing.
void ProductionCharacters::deleteCharacterUUID(const QString &characterUUID)
{
    auto character = getCharacterForUUID(characterUUID);
    if (!character)
        return;
    // One group UUID marks the notes, the attachments and the character as a single deletion.
    const QString group = Record::newUUID();
    Transaction transaction(db(), Transaction::Kind::Immediate);
    deleteRecordsWhere<Note>(db(), QStringLiteral("EntityUUID"), characterUUID, group);
    deleteRecordsWhere<Attachment>(db(), QStringLiteral("EntityUUID"), characterUUID, group);
    character->deleteFromDatabaseWithGroupUUID(group);
    transaction.commit();
    // The list compares pointers, so this drops exactly the object that was just deleted, and does
    // nothing if the list doesn't hold it.
    characters_.removeAll(character);
}

// Here M is the character that disappears and K the one that stays. What refers to M is either
// moved to K or, where K has the same thing already, deleted under the group; M itself goes last.
// It all happens in one transaction, so a half-merged cast is never committed.
void ProductionCharacters::mergeCharacterIntoCharacter(const std::shared_ptr<Character> &merged,
                                                       const std::shared_ptr<Character> &kept)
{
    // Merging a character into itself has to stop here: its links would count as duplicates of
    // themselves and be deleted, and then the character too.
    if (!merged || !kept || merged->characterUUID() == kept->characterUUID())
        return;
    const QString m = merged->characterUUID();
    const QString k = kept->characterUUID();
    const QString group = Record::newUUID();
    Transaction transaction(db(), Transaction::Kind::Immediate);

    // M's name lives on as an alias of K: an AKA of "Bob" and a merged "Robert" give "Bob,Robert",
    // while an empty AKA becomes just "Robert" with no leading comma. Both values go into one arg
    // call, so a percent sign in the first can't be taken for a placeholder.
    kept->setAKA(kept->aKA().isEmpty() ? merged->characterName()
                                       : QStringLiteral("%1,%2").arg(kept->aKA(), merged->characterName()));
    kept->save();

    // Scenes: a link K has already (same kind of appearance) is dropped, the others move to K.
    RecordList<CharacterInScene> links;
    retainCharacterInScenesForCharacterUUID(links, m);
    for (const auto &link : std::as_const(links)) {
        // The kind of appearance is part of the test, so if K is in the scene under another kind,
        // M's link still moves and K ends up with two links to that scene.
        const bool keptHasIt = anyRecords<CharacterInScene>(
            db(), QStringLiteral("SceneUUID = ? AND CharacterUUID = ? AND CharacterInSceneType = ?"),
            {link->sceneUUID(), k, link->characterInSceneType()});
        if (keptHasIt) {
            link->deleteFromDatabaseWithGroupUUID(group);
        } else {
            link->setCharacterUUID(k);
            link->save();
        }
    }
    releaseCharacterInScenesAlsoDeleting(links, false);

    // Strips: K on the strip already, whatever the kind, drops M's.
    RecordList<StripCharacter> strips;
    retainStripCharactersForCharacterUUID(strips, m);
    for (const auto &strip : std::as_const(strips)) {
        // Each moved strip is saved before the next one is checked, so if M was on the same strip
        // twice, the second row finds K there and is dropped.
        if (anyRecords<StripCharacter>(db(), QStringLiteral("StripUUID = ? AND CharacterUUID = ?"),
                                       {strip->stripUUID(), k})) {
            strip->deleteFromDatabaseWithGroupUUID(group);
        } else {
            strip->setCharacterUUID(k);
            strip->save();
        }
    }
    releaseStripCharactersAlsoDeleting(strips, false);

    // The scene elements tied to M are K's now.
    moveRecordsWhere<StripDepartmentElement>(db(), QStringLiteral("CharacterUUID"), m,
                                             [&](StripDepartmentElement &e) { e.setCharacterUUID(k); });
    // M's own elements: one K has already (same element and department) is dropped.
    RecordList<CharacterElementDepartment> elements;
    retainCharacterElementDepartmentsForCharacterUUID(elements, m);
    for (const auto &element : std::as_const(elements)) {
        // The same element under a different department isn't a duplicate and moves to K.
        if (anyRecords<CharacterElementDepartment>(
                db(), QStringLiteral("CharacterUUID = ? AND ElementUUID = ? AND DepartmentUUID = ?"),
                {k, element->elementUUID(), element->departmentUUID()})) {
            element->deleteFromDatabaseWithGroupUUID(group);
        } else {
            element->setCharacterUUID(k);
            element->save();
        }
    }
    releaseCharacterElementDepartmentsAlsoDeleting(elements, false);
    // Notes and attachments are moved without a duplicate test, since each one has content of its
    // own.
    moveRecordsWhere<Note>(db(), QStringLiteral("EntityUUID"), m, [&](Note &n) { n.setEntityUUID(k); });
    moveRecordsWhere<Attachment>(db(), QStringLiteral("EntityUUID"), m,
                                 [&](Attachment &a) { a.setEntityUUID(k); });

    // M goes only after its records have been moved or dropped, under the same group UUID as the
    // dropped links.
    merged->deleteFromDatabaseWithGroupUUID(group);
    transaction.commit();
    characters_.removeAll(merged);
}

// The link holds no episode, so it is found through its scene. Unlike the scene totals, this
// doesn't ask for CurrentVersionFlag.
void ProductionCharacters::retainCharacterInScenesForCharacterUUIDForEpisodeUUID(
    RecordList<CharacterInScene> &list, const QString &characterUUID, const QString &episodeUUID)
{
    retainRecords(db(), list,
                  QStringLiteral("CharacterUUID = ? AND SceneUUID IN (SELECT SceneUUID FROM tblScene WHERE "
                                 "DeletedFlag = 0 AND EpisodeUUID = ?)"),
                  {characterUUID, episodeUUID});
}

void ProductionCharacters::sortBySceneSortOrder(RecordList<CharacterInScene> &list)
{
    const auto order = columnByKey<Scene>(*db(), QStringLiteral("SortOrder"));
    sortRecords(list,
                [&](const std::shared_ptr<CharacterInScene> &a, const std::shared_ptr<CharacterInScene> &b) {
                    return placeIn(order, a->sceneUUID()) < placeIn(order, b->sceneUUID());
                });
}

// The numbers are compared with the rule used for scene numbers, not as plain text. A link whose
// character isn't found compares as an empty number.
void ProductionCharacters::sortCharacterInScenesByCharacterNumber(RecordList<CharacterInScene> &list)
{
    const auto numbers = columnByKey<Character>(*db(), QStringLiteral("CharacterNumber"));
    sortRecords(list,
                [&](const std::shared_ptr<CharacterInScene> &a, const std::shared_ptr<CharacterInScene> &b) {
                    return compareSceneNumbers(numbers.value(a->characterUUID()).toString(),
                                               numbers.value(b->characterUUID()).toString()) < 0;
                });
}

void ProductionCharacters::retainStripCharactersForCharacterUUID(RecordList<StripCharacter> &list,
                                                                 const QString &characterUUID)
{
    retainRecords(db(), list, QStringLiteral("CharacterUUID = ?"), {characterUUID});
}

void ProductionCharacters::retainStripCharactersForStripUUID(RecordList<StripCharacter> &list,
                                                             const QString &stripUUID)
{
    retainRecords(db(), list, QStringLiteral("StripUUID = ?"), {stripUUID});
}

void ProductionCharacters::releaseStripCharactersAlsoDeleting(RecordList<StripCharacter> &list,
                                                              bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

void ProductionCharacters::retainCharacterElementDepartmentsForCharacterUUID(
    RecordList<CharacterElementDepartment> &list, const QString &characterUUID)
{
    retainRecords(db(), list, QStringLiteral("CharacterUUID = ?"), {characterUUID});
}

void ProductionCharacters::releaseCharacterElementDepartmentsAlsoDeleting(
    RecordList<CharacterElementDepartment> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

void ProductionCharacters::sortByDepartmentSortOrderElementTitle(RecordList<CharacterElementDepartment> &list)
{
    const auto departmentOrder = columnByKey<Department>(*db(), QStringLiteral("SortOrder"));
    const auto titles = columnByKey<Element>(*db(), QStringLiteral("Title"));
    sortRecords(list, [&](const std::shared_ptr<CharacterElementDepartment> &a,
                          const std::shared_ptr<CharacterElementDepartment> &b) {
        // A result of zero means both departments stand at the same place, and only then does the
        // element title decide.
        if (const int c = compareNumbers(placeIn(departmentOrder, a->departmentUUID()),
                                         placeIn(departmentOrder, b->departmentUUID())))
            return c < 0;
        return compareTexts(titles.value(a->elementUUID()).toString(),
                            titles.value(b->elementUUID()).toString()) < 0;
    });
}

// A UUID that finds no record is ignored.
void ProductionCharacters::deleteCharacterElementDepartmentUUID(const QString &uuid)
{
    if (auto record = getRecordForUUID<CharacterElementDepartment>(db(), uuid))
        record->deleteFromDatabaseWithGroupUUID(QString());
}

// Orders by element title, then by the scene's place in the production, so the rows of one element
// follow each other in scene order.
void ProductionCharacters::sortByElementTitleStripDepartment(RecordList<StripDepartmentElement> &list)
{
    const auto titles = columnByKey<Element>(*db(), QStringLiteral("Title"));
    const auto sceneOrder = columnByKey<Scene>(*db(), QStringLiteral("SortOrder"));
    sortRecords(list, [&](const std::shared_ptr<StripDepartmentElement> &a,
                          const std::shared_ptr<StripDepartmentElement> &b) {
        if (const int c = compareTexts(titles.value(a->elementUUID()).toString(),
                                       titles.value(b->elementUUID()).toString()))
            return c < 0;
        // Two different elements can share a title. Comparing their UUIDs next keeps each one's
        // rows together; without it, two elements both called "Knife" would be mixed scene by
        // scene.
        if (a->elementUUID() != b->elementUUID())
            return a->elementUUID() < b->elementUUID();
        return placeIn(sceneOrder, a->sceneUUID()) < placeIn(sceneOrder, b->sceneUUID());
    });
}

void ProductionCharacters::retainElementLinksForLinkedFromElementUUID(RecordList<ElementLink> &list,
                                                                      const QString &elementUUID)
{
    retainRecords(db(), list, QStringLiteral("LinkedFromElementUUID = ?"), {elementUUID});
    // The link holds only the UUID of the linked element, so its title has to come from the
    // element table and the sort is done here, not in the query.
    const auto titles = columnByKey<Element>(*db(), QStringLiteral("Title"));
    sortRecords(list, [&](const std::shared_ptr<ElementLink> &a, const std::shared_ptr<ElementLink> &b) {
        return compareTexts(titles.value(a->linkedElementUUID()).toString(),
                            titles.value(b->linkedElementUUID()).toString()) < 0;
    });
}

void ProductionCharacters::releaseElementLinksAlsoDeleting(RecordList<ElementLink> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

void ProductionCharacters::retainActorsOfType(RecordList<Actor> &list, qint64 actorType)
{
    retainRecords(db(), list, QStringLiteral("ActorType = ?"), {actorType},
                  QStringLiteral("LastName COLLATE NOCASE, FirstName COLLATE NOCASE"));
}

void ProductionCharacters::retainActorsAll(RecordList<Actor> &list)
{
    retainRecords(db(), list, {}, {}, QStringLiteral("LastName COLLATE NOCASE, FirstName COLLATE NOCASE"));
}

void ProductionCharacters::releaseActorsAlsoDeleting(RecordList<Actor> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting, &actors_);
}

std::shared_ptr<Actor> ProductionCharacters::getActorForUUID(const QString &uuid)
{
    return getRecordForUUID<Actor>(db(), uuid);
}

// An empty UUID is answered at once, because characters that have no actor would otherwise match
// it.
bool ProductionCharacters::actorInUseForActorUUID(const QString &actorUUID)
{
    return !actorUUID.isEmpty() && anyRecords<Character>(db(), QStringLiteral("ActorUUID = ?"), {actorUUID});
}

// Copies an actor from the master data together with its attachments. The copies are written in
// one transaction, so the actor and its files arrive together.
std::shared_ptr<Actor> ProductionCharacters::copyMasterActorIntoProduction(const MasterActor &master,
                                                                           MasterData *masterData)
{
    // The master's UUID is looked up as an actor UUID. An actor already there is returned as it
    // is: neither its fields nor its attachments are refreshed from the master.
    if (auto existing = getActorForUUID(master.masterActorUUID()))
        return existing;
    auto actor = std::make_shared<Actor>();
    actor->copyMasterActor(master);
    // These are set after the copy so that nothing taken from the master can replace them.
    actor->setActorType(1);
    actor->setProductionUUID(self().productionUUID());
    // With no master data the list stays empty and the actor is copied without attachments. The
    // list is fetched before the transaction begins, so the write lock isn't held during that
    // lookup.
    RecordList<MasterAttachment> saved;
    if (masterData)
        masterData->retainMasterAttachmentsForEntityUUID(saved, master.masterActorUUID());
    Transaction transaction(db(), Transaction::Kind::Immediate);
    actor->insertIntoDatabase(db(), false);
    for (const auto &file : std::as_const(saved)) {
        // Attachments keep the UUID they have in the master data, so one already in the production
        // is recognised here and not inserted twice.
        if (getRecordForUUID<Attachment>(db(), file->masterAttachmentUUID()))
            continue;
        auto attachment = std::make_shared<Attachment>();
        attachment->setAttachmentUUID(file->masterAttachmentUUID());
        attachment->setProductionUUID(self().productionUUID());
        attachment->setEntityUUID(actor->actorUUID());
        attachment->setAttachmentDescription(file->attachmentDescription());
        attachment->setFileName(file->fileName());
        attachment->setAttachmentData(file->attachmentData());
        attachment->setThumbnailData(file->thumbnailData());
        attachment->insertIntoDatabase(db(), false);
    }
    transaction.commit();
    if (masterData)
        masterData->releaseMasterAttachmentsAlsoDeleting(saved, false);
    // The actor joins the in-memory list, counted as held by the caller, only after its rows are
    // committed.
    actor->setUserCount(actor->userCount() + 1);
    actors_.append(actor);
    return actor;
}
