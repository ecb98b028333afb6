// The edits of a scene's breakdown (departments added, copied and removed, notes and elements removed) and
// the rights that decide who may make them. Part of ProductionStrips (ProductionStrips.h).

#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/production/ProductionStrips.h"
#include "platform/data/production/ProductionSupport.h"
#include "platform/data/records/CharacterElementDepartment.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Strip.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/StripDepartmentElement.h"
#include "platform/data/records/StripScene.h"
#include "platform/data/records/StripScriptPart.h"
#include "platform/data/records/StripScriptPartSelection.h"
#include "platform/data/records/Unit.h"
#include "platform/data/records/UnitParticipantRole.h"
#include "platform/util/StringUtil.h"

#include <QSet>

namespace {

// The scene a strip department belongs to (older entries name it only by their scene).
QString stripUUIDOf(const StripDepartment &department)
{
    // The queries in this file spell the same fallback as "StripUUID = ? OR (StripUUID = '' AND
    // SceneUUID = ?)". The two must stay in step, or a rights check would look at another scene
    // than the one the entry is listed under.
    return department.stripUUID().isEmpty() ? department.sceneUUID() : department.stripUUID();
}

// A strip's owner and department; a scene without a strip has neither.
struct StripRights {
    // An empty value means nobody holds that right. The checks below test the owner for being
    // non-empty before comparing it, so that a user without a participant never matches a strip
    // without an owner.
    QString owner;
    QString department;
};

} // namespace

// The scene's UUID is bound twice, once for entries that name their strip and once for older ones
// that name only the scene. A null result is what tells copyBreakdownToSceneUUIDFromSceneUUID to
// add the department to the scene.
std::shared_ptr<StripDepartment>
ProductionStrips::getStripDepartmentForStripUUIDForDepartmentUUID(const QString &stripUUID,
                                                                  const QString &departmentUUID)
{
    return getRecordWhere<StripDepartment>(
        db(), QStringLiteral("(StripUUID = ? OR (StripUUID = '' AND SceneUUID = ?)) AND DepartmentUUID = ?"),
        {stripUUID, stripUUID, departmentUUID}, QStringLiteral("SortOrder"));
}

// The copy below asks this anew for each department it adds, so that every new one lands behind
// those inserted just before it.
qint64 ProductionStrips::maxStripDepartmentSortOrderForStripUUID(const QString &stripUUID)
{
    return maxOfColumn<StripDepartment>(db(), QStringLiteral("SortOrder"),
                                        QStringLiteral("StripUUID = ? OR (StripUUID = '' AND SceneUUID = ?)"),
                                        {stripUUID, stripUUID});
}

// The subquery skips entries flagged as deleted, so a department removed from the scene is offered
// again. Both ways of naming the scene are covered, otherwise departments of older entries would
// be offered a second time.
void ProductionStrips::retainDepartmentsNotInStripUUID(RecordList<Department> &list, const QString &stripUUID)
{
    retainRecords(
        db(), list,
        QStringLiteral("DepartmentUUID NOT IN (SELECT DepartmentUUID FROM %1 WHERE DeletedFlag = 0 AND "
                       "(StripUUID = ? OR (StripUUID = '' AND SceneUUID = ?)))")
            .arg(StripDepartment::staticSchema().tableName()),
        {stripUUID, stripUUID}, QStringLiteral("SortOrder, Title"));
}

void ProductionStrips::deleteNoteWithNoteUUID(const QString &noteUUID)
{
    Transaction transaction(*db());
    // One fresh group is shared by the note, its script parts and their selections, which marks
    // them as a single deletion.
    const QString group = stringWithUUID();
    RecordList<StripScriptPart> parts;
    // A note's script parts carry the note's UUID in their StripUUID column, so that column does
    // not always name a strip.
    retainRecords(db(), parts, QStringLiteral("StripUUID = ?"), {noteUUID});
    // Selections are reachable only through their part's UUID, so the parts are read first and are
    // themselves deleted only after their selections.
    for (const auto &part : std::as_const(parts))
        deleteRecordsWhere<StripScriptPartSelection>(db(), QStringLiteral("StripScriptPartUUID = ?"),
                                                     {part->stripScriptPartUUID()}, group);
    releaseRecords(parts, false);
    deleteRecordsWhere<StripScriptPart>(db(), QStringLiteral("StripUUID = ?"), {noteUUID}, group);
    deleteRecordsWhere<Note>(db(), QStringLiteral("NoteUUID = ?"), {noteUUID}, group);
    transaction.commit();
}

// Deletes one entry with its elements, its notes and the script parts and selections of those
// notes. It checks no rights itself: callers ask canDeleteStripDepartment first, as the removal
// from all scenes does. The group comes from the caller so that several entries can share it.
void ProductionStrips::deleteStripDepartmentforUUIDWithDeleteGroupUUID(const QString &stripDepartmentUUID,
                                                                       const QString &deleteGroupUUID)
{
    // When called for all scenes this opens while the caller's transaction is still open, so
    // Transaction has to allow nesting.
    Transaction transaction(*db());
    deleteRecordsWhere<StripDepartmentElement>(db(), QStringLiteral("StripDepartmentUUID = ?"),
                                               {stripDepartmentUUID}, deleteGroupUUID);
    RecordList<Note> notes;
    // Notes hang on the entry through EntityUUID, and they must be read before they are deleted
    // because their script parts are found through each note's UUID.
    retainRecords(db(), notes, QStringLiteral("EntityUUID = ?"), {stripDepartmentUUID});
    for (const auto &note : std::as_const(notes)) {
        RecordList<StripScriptPart> parts;
        retainRecords(db(), parts, QStringLiteral("StripUUID = ?"), {note->noteUUID()});
        for (const auto &part : std::as_const(parts))
            deleteRecordsWhere<StripScriptPartSelection>(db(), QStringLiteral("StripScriptPartUUID = ?"),
                                                         {part->stripScriptPartUUID()}, deleteGroupUUID);
        releaseRecords(parts, false);
        deleteRecordsWhere<StripScriptPart>(db(), QStringLiteral("StripUUID = ?"), {note->noteUUID()},
                                            deleteGroupUUID);
        note->deleteFromDatabaseWithGroupUUID(deleteGroupUUID);
    }
    releaseRecords(notes, false);
    deleteRecordsWhere<StripDepartment>(db(), QStringLiteral("StripDepartmentUUID = ?"),
                                        {stripDepartmentUUID}, deleteGroupUUID);
    transaction.commit();
}

// Takes one entry as a sample and removes its department from every scene where the user may
// delete it. The result is the number of entries removed, and 0 also stands for an unknown entry,
// no current user or a user of another department.
int ProductionStrips::deleteStripDepartmentUUIDFromAllScenesWithDepartmentOwnerUUIDWithDeleteGroupUUID(
    const QString &stripDepartmentUUID, const QString &departmentOwnerUUID, const QString &deleteGroupUUID)
{
    const auto shown = getRecordForUUID<StripDepartment>(db(), stripDepartmentUUID);
    if (!shown)
        return 0;
    const auto user = self().currentUser();
    // Only a user of that department removes it for the department's owner.
    if (!user || user->departmentUUID() != departmentOwnerUUID)
        return 0;
    RecordList<StripDepartment> everywhere;
    // Only the sample's department is used here, not its scene, so the list includes the sample
    // itself along with the entries of all other scenes.
    retainRecords(db(), everywhere, QStringLiteral("DepartmentUUID = ?"), {shown->departmentUUID()});
    int removed = 0;
    Transaction transaction(*db());
    // Rights are asked per entry because each scene's strip may have another owner or department.
    // Entries that fail are passed over without stopping the rest: of five entries with three
    // permitted, three go and the result is 3. The outer transaction makes those removals one
    // change.
    for (const auto &department : std::as_const(everywhere))
        if (canDeleteStripDepartment(*department)) {
            deleteStripDepartmentforUUIDWithDeleteGroupUUID(department->stripDepartmentUUID(),
                                                            deleteGroupUUID);
            ++removed;
        }
    transaction.commit();
    releaseRecords(everywhere, false);
    return removed;
}

void ProductionStrips::deleteStripDepartmentElementUUID(const QString &stripDepartmentElementUUID)
{
    // Each call makes its own delete group, so elements removed one after the other are separate
    // deletions.
    deleteRecordsWhere<StripDepartmentElement>(db(), QStringLiteral("StripDepartmentElementUUID = ?"),
                                               {stripDepartmentElementUUID}, stringWithUUID());
}

// Numbers continue after the highest one and gaps are not filled: notes numbered 1, 2 and 5 give
// 6.
qint64 ProductionStrips::nextNoteSortOrderForEntityUUID(const QString &entityUUID)
{
    return maxOfColumn<Note>(db(), QStringLiteral("SortOrder"), QStringLiteral("EntityUUID = ?"),
                             {entityUUID}) +
           1;
}

// Merges the source scene's breakdown into the target scene. Departments already there are kept
// and only gain the elements they lack, and nothing in the target is removed or overwritten, so
// copying twice adds no second set.
void ProductionStrips::copyBreakdownToSceneUUIDFromSceneUUID(const QString &toSceneUUID,
                                                             const QString &fromSceneUUID)
{
    // Without a target there is nowhere to copy to, and a scene copied onto itself would have
    // nothing to gain.
    if (toSceneUUID.isEmpty() || toSceneUUID == fromSceneUUID)
        return;
    Production &production = self();
    // The target scene's characters are collected once, ahead of the loops, since every element
    // tied to a character is checked against them.
    QSet<QString> charactersHere;
    {
        RecordList<CharacterInScene> links;
        retainRecords(db(), links, QStringLiteral("SceneUUID = ?"), {toSceneUUID});
        for (const auto &link : std::as_const(links))
            charactersHere.insert(link->characterUUID());
        releaseRecords(links, false);
    }
    RecordList<StripDepartment> from;
    retainRecords(db(), from, QStringLiteral("StripUUID = ? OR (StripUUID = '' AND SceneUUID = ?)"),
                  {fromSceneUUID, fromSceneUUID}, QStringLiteral("SortOrder"));
    Transaction transaction(*db());
    for (const auto &source : std::as_const(from)) {
        auto target = getStripDepartmentForStripUUIDForDepartmentUUID(toSceneUUID, source->departmentUUID());
        // Only a department missing from the target is created, and notes are copied only in this
        // branch. A department that was already there keeps its own notes, which also prevents a
        // repeated copy from doubling them.
        if (!target) {
            target = std::make_shared<StripDepartment>();
            target->setProductionUUID(production.productionUUID());
            // Both columns get the target's UUID, so the new entry is found by StripUUID directly,
            // even when its source was an older entry with only a scene.
            target->setStripUUID(toSceneUUID);
            target->setSceneUUID(toSceneUUID);
            target->setDepartmentUUID(source->departmentUUID());
            // Sources come in SortOrder, so added departments keep their relative order behind the
            // existing ones: with a highest value of 4 in the target, the first added gets 5 and
            // the next 6.
            target->setSortOrder(maxStripDepartmentSortOrderForStripUUID(toSceneUUID) + 1);
            target->insertIntoDatabase(db(), true);
            // A department added brings the notes on it the user may read.
            RecordList<Note> notes;
            retainRecords(db(), notes, QStringLiteral("EntityUUID = ?"), {source->stripDepartmentUUID()},
                          QStringLiteral("SortOrder"));
            for (const auto &note : std::as_const(notes)) {
                // Without this check the copy would carry notes into another scene that the user
                // making it cannot read.
                if (!production.noteIsShownToCurrentUser(*note))
                    continue;
                auto copy = std::make_shared<Note>();
                copy->setProductionUUID(production.productionUUID());
                copy->setEntityUUID(target->stripDepartmentUUID());
                copy->setNote(note->note());
                // Owner, participant, private flag and creation date are taken from the original,
                // so the copied note remains its author's and keeps its privacy instead of
                // becoming the copying user's note.
                copy->setNoteOwnerUUID(note->noteOwnerUUID());
                copy->setParticipantUUID(note->participantUUID());
                copy->setPrivateFlag(note->privateFlag());
                copy->setTextColor(note->textColor());
                copy->setCreatedDate(note->createdDate());
                copy->setSortOrder(note->sortOrder());
                copy->insertIntoDatabase(db(), true);
            }
            releaseRecords(notes, false);
        }
        // Elements are handled for existing and new departments alike, as target is set on both
        // paths by now.
        RecordList<StripDepartmentElement> elements;
        retainRecords(db(), elements, QStringLiteral("StripDepartmentUUID = ?"),
                      {source->stripDepartmentUUID()});
        for (const auto &element : std::as_const(elements)) {
            // An element tied to a character goes along only if that character is in the target
            // scene. Elements without a character pass.
            if (!element->characterUUID().isEmpty() && !charactersHere.contains(element->characterUUID()))
                continue;
            // Element and character together decide what counts as a duplicate: the same element
            // for two characters gives two rows, while the same pair is copied once. Rows inserted
            // earlier in this loop are seen too, so a pair listed twice in the source arrives
            // once.
            if (anyRecords<StripDepartmentElement>(
                    db(), QStringLiteral("StripDepartmentUUID = ? AND ElementUUID = ? AND CharacterUUID = ?"),
                    {target->stripDepartmentUUID(), element->elementUUID(), element->characterUUID()}))
                continue;
            auto copy = std::make_shared<StripDepartmentElement>();
            copy->setProductionUUID(production.productionUUID());
            copy->setStripDepartmentUUID(target->stripDepartmentUUID());
            // The element's scene must be the target's, not the source's, to agree with the entry
            // it now hangs on.
            copy->setSceneUUID(toSceneUUID);
            copy->setElementUUID(element->elementUUID());
            copy->setCharacterUUID(element->characterUUID());
            copy->setNotes(element->notes());
            copy->setStripDepartmentElementOwnerUUID(element->stripDepartmentElementOwnerUUID());
            copy->setDepartmentUUID(element->departmentUUID());
            copy->setIncludeOnCallSheetFlag(element->includeOnCallSheetFlag());
            copy->insertIntoDatabase(db(), true);
        }
        releaseRecords(elements, false);
    }
    transaction.commit();
    releaseRecords(from, false);
}

bool ProductionStrips::characterElementDepartmentExistsForCharacterUUIDForElementUUIDForDepartmentUUID(
    const QString &characterUUID, const QString &elementUUID, const QString &departmentUUID)
{
    return anyRecords<CharacterElementDepartment>(
        db(), QStringLiteral("CharacterUUID = ? AND ElementUUID = ? AND DepartmentUUID = ?"),
        {characterUUID, elementUUID, departmentUUID});
}

bool ProductionStrips::participantUUIDIsDepartmentHeadForDepartmentUUIDInUnitUUID(
    const QString &participantUUID, const QString &departmentUUID, const QString &unitUUID)
{
    // Unit role 5 is the department head.
    if (participantUUID.isEmpty() || departmentUUID.isEmpty())
        return false;
    // An empty unit means the role counts in whichever unit it is held.
    // canAddElementToStripDepartment relies on this by passing an empty QString.
    if (unitUUID.isEmpty())
        return anyRecords<UnitParticipantRole>(
            db(), QStringLiteral("ParticipantUUID = ? AND UnitRoleType = 5 AND DepartmentUUID = ?"),
            {participantUUID, departmentUUID});
    return anyRecords<UnitParticipantRole>(
        db(),
        QStringLiteral("ParticipantUUID = ? AND UnitRoleType = 5 AND DepartmentUUID = ? AND UnitUUID = ?"),
        {participantUUID, departmentUUID, unitUUID});
}

bool ProductionStrips::participantUUIDHasRoleInUnitUUIDForUnitRoleType(const QString &participantUUID,
                                                                       const QString &unitUUID,
                                                                       qint64 unitRoleType)
{
    // The test for an empty participant comes first and spares the query, so a user without a
    // participant holds no role.
    return !participantUUID.isEmpty() &&
           anyRecords<UnitParticipantRole>(
               db(), QStringLiteral("ParticipantUUID = ? AND UnitUUID = ? AND UnitRoleType = ?"),
               {participantUUID, unitUUID, unitRoleType});
}

void ProductionStrips::retainUnitsForStripboardUnitsForStripUUID(RecordList<Unit> &list,
                                                                 const QString &stripUUID)
{
    const QString strips = Strip::staticSchema().tableName();
    const QString boards = StripBoard::staticSchema().tableName();
    const QString stripScenes = StripScene::staticSchema().tableName();
    // The UUID may name a strip or a scene: it is compared with the strip itself and with the
    // scenes linked to strips, hence bound twice. Deleted boards, strips and links are left out,
    // and IN yields a unit once even if several of its boards match.
    retainRecords(
        db(), list,
        QStringLiteral("UnitUUID IN (SELECT b.UnitUUID FROM %1 b JOIN %2 s ON s.StripBoardUUID = "
                       "b.StripBoardUUID WHERE b.DeletedFlag = 0 AND s.DeletedFlag = 0 AND (s.StripUUID = "
                       "? OR s.StripUUID IN (SELECT StripUUID FROM %3 WHERE DeletedFlag = 0 AND "
                       "SceneUUID = ?)))")
            .arg(boards, strips, stripScenes),
        {stripUUID, stripUUID}, QStringLiteral("SortOrder"));
}

namespace {
// A UUID that finds no strip gives two empty values, which the checks read as a scene belonging to
// no department.
StripRights rightsOfStrip(ProductionStrips &strips, const QString &stripUUID)
{
    const auto strip = strips.getStripForUUID(stripUUID);
    return strip ? StripRights{strip->stripOwnerUUID(), strip->departmentUUID()} : StripRights{};
}
} // namespace

// The tests run from the cheapest to the one that needs the units, and the first that holds grants
// the right. Failing one test never refuses outright, it only leads on to the next.
bool ProductionStrips::canManageStripUUID(const QString &stripUUID)
{
    const auto user = self().currentUser();
    if (!user || stripUUID.isEmpty())
        return false;
    const StripRights strip = rightsOfStrip(*this, stripUUID);
    const QString me = user->participantUUID();
    // Being file owner is enough only while the strip belongs to no department. For a strip of a
    // department the file owner has to qualify by one of the later tests.
    if (user->fileOwnerFlag() && strip.department.isEmpty())
        return true;
    if (!strip.owner.isEmpty() && strip.owner == me)
        return true;
    // Membership and role 5 are both required here: belonging to the strip's department alone does
    // not suffice, nor does the role held by a user of another department.
    if (!strip.department.isEmpty() && strip.department == user->departmentUUID() &&
        self().participantUUIDHasRoleForUnitRoleType(me, 5))
        return true;
    RecordList<Unit> units;
    retainUnitsForStripboardUnitsForStripUUID(units, stripUUID);
    bool inUnit = false;
    // Role 4 or role 1 in a single unit that has the strip on its board is enough. The result is
    // kept in a flag so that the list is released before returning.
    for (const auto &unit : std::as_const(units))
        if (participantUUIDHasRoleInUnitUUIDForUnitRoleType(me, unit->unitUUID(), 4) ||
            participantUUIDHasRoleInUnitUUIDForUnitRoleType(me, unit->unitUUID(), 1)) {
            inUnit = true;
            break;
        }
    releaseRecords(units, false);
    return inUnit;
}

// Applies the same first three tests as canManageStripUUID but has no fallback to unit roles, so a
// user who manages the strip only through a unit may not delete its departments.
bool ProductionStrips::canDeleteStripDepartment(const StripDepartment &stripDepartment)
{
    const auto user = self().currentUser();
    if (!user)
        return false;
    // The rights come from the strip the entry belongs to. The entry's own department plays no
    // part in deletion, in contrast to adding elements.
    const StripRights strip = rightsOfStrip(*this, stripUUIDOf(stripDepartment));
    const QString me = user->participantUUID();
    if (user->fileOwnerFlag() && strip.department.isEmpty())
        return true;
    if (!strip.owner.isEmpty() && strip.owner == me)
        return true;
    return !strip.department.isEmpty() && strip.department == user->departmentUUID() &&
           self().participantUUIDHasRoleForUnitRoleType(me, 5);
}

bool ProductionStrips::canAddElementToStripDepartment(const StripDepartment &stripDepartment)
{
    const auto user = self().currentUser();
    if (!user)
        return false;
    const StripRights strip = rightsOfStrip(*this, stripUUIDOf(stripDepartment));
    const QString me = user->participantUUID();
    if (strip.department.isEmpty() && user->fileOwnerFlag())
        return true;
    // On a strip of no department, users may add elements to the entry of their own department
    // without being its head. The test for an empty department keeps a user without one from
    // matching an entry without one.
    if (strip.department.isEmpty() && !user->departmentUUID().isEmpty() &&
        stripDepartment.departmentUUID() == user->departmentUUID())
        return true;
    if (!strip.owner.isEmpty() && strip.owner == me)
        return true;
    // On a strip of a department, the head role must be recorded for that very department, in any
    // unit. The user's own departmentUUID is not compared here, unlike in
    // canDeleteStripDepartment.
    return !strip.department.isEmpty() &&
           participantUUIDIsDepartmentHeadForDepartmentUUIDInUnitUUID(me, strip.department, QString());
}
