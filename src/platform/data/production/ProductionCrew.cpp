/*
 * Reads and changes a production's crew: participants, departments with their titles, units and
 * unit memberships, plus the order of a department's notes and elements by scene. Most methods
 * only build a condition with bound values and hand it to the shared record helpers. The checks on
 * whether something is in use or may be deleted are separate from the deletions, which don't
 * repeat them, so callers have to ask first. Changes that span several tables run in one
 * transaction. The main unit is recorded both on the units and on the production, and the two must
 * agree.
 */
#include "platform/data/production/ProductionCrew.h"
#include "platform/util/DateUtil.h"

#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/Records.h"
#include "platform/data/SchedulingDatabaseTables.h"
#include "platform/data/production/ProductionSupport.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/DepartmentParticipantTitle.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/StripDepartmentElement.h"
#include "platform/data/records/Unit.h"
#include "platform/data/records/UnitParticipant.h"

#include <QDateTime>
#include <QHash>

#include <limits>
#include <tuple>

void ProductionCrew::retainParticipantsAll(RecordList<Participant> &list)
{
    retainRecords(db(), list, {}, {}, QStringLiteral("LastName, FirstName"));
}

// Case is ignored because the same UUID may be written in upper or lower case. The second test
// keeps an empty argument from matching participants who have no such UUID.
void ProductionCrew::retainParticipantForScheduleSystemUserUUID(RecordList<Participant> &list,
                                                                const QString &scheduleSystemUserUUID)
{
    retainRecords(
        db(), list,
        QStringLiteral("ScheduleSystemUserUUID = ? COLLATE NOCASE AND ScheduleSystemUserUUID <> ''"),
        {scheduleSystemUserUUID});
}

void ProductionCrew::retainDataSharingParticipants(RecordList<Participant> &list)
{
    retainRecords(db(), list, QStringLiteral("DataSharingStatus <> 0"));
}

void ProductionCrew::releaseParticipantsAlsoDeleting(RecordList<Participant> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

std::shared_ptr<Participant> ProductionCrew::getParticipantForUUID(const QString &uuid)
{
    return getRecordForUUID<Participant>(db(), uuid);
}

void ProductionCrew::retainDepartmentsAll(RecordList<Department> &list)
{
    retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
}

void ProductionCrew::releaseDepartmentsAlsoDeleting(RecordList<Department> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

std::shared_ptr<Department> ProductionCrew::getDepartmentForUUID(const QString &uuid)
{
    return getRecordForUUID<Department>(db(), uuid);
}

qint64 ProductionCrew::maxDepartmentSortOrder()
{
    return maxOfColumn<Department>(db(), QStringLiteral("SortOrder"));
}

void ProductionCrew::retainDepartmentParticipantTitlesForDepartmentUUID(
    RecordList<DepartmentParticipantTitle> &list, const QString &departmentUUID)
{
    retainRecords(db(), list, QStringLiteral("DepartmentUUID = ?"), {departmentUUID},
                  QStringLiteral("SortOrder"));
}

void ProductionCrew::releaseDepartmentParticipantTitlesAlsoDeleting(
    RecordList<DepartmentParticipantTitle> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

std::shared_ptr<DepartmentParticipantTitle>
ProductionCrew::getDepartmentParticipantTitleForUUID(const QString &uuid)
{
    return getRecordForUUID<DepartmentParticipantTitle>(db(), uuid);
}

void ProductionCrew::retainUnitsAll(RecordList<Unit> &list)
{
    retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
}

void ProductionCrew::releaseUnitsAlsoDeleting(RecordList<Unit> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

std::shared_ptr<Unit> ProductionCrew::getUnitForUUID(const QString &uuid)
{
    return getRecordForUUID<Unit>(db(), uuid);
}

// A unit that isn't found gives an empty title, so the caller needs no null check.
QString ProductionCrew::titleForUnitUUID(const QString &unitUUID)
{
    const auto unit = getUnitForUUID(unitUUID);
    return unit ? unit->title() : QString();
}

qint64 ProductionCrew::maxUnitSortOrder()
{
    return maxOfColumn<Unit>(db(), QStringLiteral("SortOrder"));
}

void ProductionCrew::retainUnitParticipantsForParticipantUUID(RecordList<UnitParticipant> &list,
                                                              const QString &participantUUID)
{
    retainRecords(db(), list, QStringLiteral("ParticipantUUID = ?"), {participantUUID});
}

void ProductionCrew::retainUnitParticipantsForUnitUUID(RecordList<UnitParticipant> &list,
                                                       const QString &unitUUID)
{
    retainRecords(db(), list, QStringLiteral("UnitUUID = ?"), {unitUUID}, QStringLiteral("SortOrder"));
}

void ProductionCrew::releaseUnitParticipantsAlsoDeleting(RecordList<UnitParticipant> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

std::shared_ptr<UnitParticipant>
ProductionCrew::getUnitParticipantForParticipantUUIDForUnitUUID(const QString &participantUUID,
                                                                const QString &unitUUID)
{
    return getRecordWhere<UnitParticipant>(db(), QStringLiteral("ParticipantUUID = ? AND UnitUUID = ?"),
                                           {participantUUID, unitUUID});
}

bool ProductionCrew::participantUUIDIsParticipantInUnitUUID(const QString &participantUUID,
                                                            const QString &unitUUID)
{
    return anyRecords<UnitParticipant>(db(), QStringLiteral("ParticipantUUID = ? AND UnitUUID = ?"),
                                       {participantUUID, unitUUID});
}

// Memberships whose unit can't be found go to the end: units with sort orders 2, unknown and 1
// come out as 1, 2, unknown.
void ProductionCrew::sortByUnit(RecordList<UnitParticipant> &list)
{
    QHash<QString, qint64> order;
    for (const auto &membership : std::as_const(list)) {
        // Many memberships can share a unit, so each unit is fetched once, before the sort. That
        // also means the comparison below finds an entry for every UUID in the list.
        if (!order.contains(membership->unitUUID())) {
            auto unit = getUnitForUUID(membership->unitUUID());
            order.insert(membership->unitUUID(),
                         unit ? unit->sortOrder() : std::numeric_limits<qint64>::max());
        }
    }
    sortRecords(list, [&order](const auto &a, const auto &b) {
        return order.value(a->unitUUID()) < order.value(b->unitUUID());
    });
}

// Asks each production table that has a DepartmentUUID column instead of a fixed list of tables,
// so a table added to the schemas with such a column is covered without a change here.
bool ProductionCrew::departmentInUseForDepartmentUUID(const QString &departmentUUID)
{
    if (departmentUUID.isEmpty())
        return false;
    const QString titles = DepartmentParticipantTitle::tableName();
    for (const RecordSchema *schema : SchedulingDatabaseTables::productionSchemas()) {
        // A department's titles are part of it and are removed by deleteDepartmentUUID, so they
        // don't count as a use. Counting them would block the deletion of a department that has
        // nothing but titles.
        if (schema->tableName() == titles)
            continue;
        const int column = schema->columnNumber(QStringLiteral("DepartmentUUID"));
        // Where DepartmentUUID is the key column, the row is the department itself and not a use
        // of it.
        if (column <= Record::KeyColumn)
            continue;
        // A table name can't be bound as a parameter, so it is put into the text from the schema,
        // while the UUID is bound. LIMIT 1 is enough, as one row settles the question.
        const QString sql =
            QStringLiteral("SELECT 1 FROM %1 WHERE DeletedFlag = 0 AND DepartmentUUID = ? LIMIT 1")
                .arg(schema->tableName());
        // A valid value means a row was found; the 1 that is selected has no meaning of its own.
        if (db()->scalar(sql, {departmentUUID}).isValid())
            return true;
    }
    return false;
}

bool ProductionCrew::departmentParticipantTitleInUseForDepartmentParticipantTitleUUID(
    const QString &titleUUID)
{
    return self().uuidInUse(QStringLiteral("DepartmentParticipantTitleUUID"), titleUUID);
}

// Removes the titles before the department they belong to, in one transaction, so no title is left
// pointing to a deleted department. Other uses aren't checked; departmentInUseForDepartmentUUID
// has to be asked beforehand.
void ProductionCrew::deleteDepartmentUUID(const QString &departmentUUID)
{
    Transaction transaction(db());
    deleteRecordsWhere<DepartmentParticipantTitle>(db(), QStringLiteral("DepartmentUUID = ?"),
                                                   {departmentUUID}, {});
    deleteRecordsWhere<Department>(db(), QStringLiteral("DepartmentUUID = ?"), {departmentUUID}, {});
    transaction.commit();
}

// When a department is renamed, its own UUID is passed so that its present title doesn't count as
// taken. Titles that differ only in the case of ASCII letters count as the same.
bool ProductionCrew::departmentExistsWithTitleExceptForDepartmentUUID(const QString &title,
                                                                      const QString &departmentUUID)
{
    return anyRecords<Department>(db(), QStringLiteral("Title = ? COLLATE NOCASE AND DepartmentUUID <> ?"),
                                  {title, departmentUUID});
}

// A title has to be unique only within its department, so two departments may both have an
// "Assistant". The last argument leaves out the title being edited.
bool ProductionCrew::departmentParticipantTitleExistsWithTitleInDepartmentUUID(const QString &title,
                                                                               const QString &departmentUUID,
                                                                               const QString &exceptTitleUUID)
{
    return anyRecords<DepartmentParticipantTitle>(
        db(),
        QStringLiteral(
            "Title = ? COLLATE NOCASE AND DepartmentUUID = ? AND DepartmentParticipantTitleUUID <> ?"),
        {title, departmentUUID, exceptTitleUUID});
}

qint64 ProductionCrew::maxSortOrderInDepartmentUUID(const QString &departmentUUID)
{
    return maxOfColumn<DepartmentParticipantTitle>(db(), QStringLiteral("SortOrder"),
                                                   QStringLiteral("DepartmentUUID = ?"), {departmentUUID});
}

// Keeps a column of the call sheet's back to one department. If department B is to have column 2
// and A holds it, A goes back to 0. B itself isn't changed here; the caller sets its column.
void ProductionCrew::clearDepartmentsWithCallSheetBackColumnExceptForDepartmentUUID(
    qint64 column, const QString &departmentUUID)
{
    changeRecordsWhere<Department>(db(), QStringLiteral("BackOfCallSheetColumn = ? AND DepartmentUUID <> ?"),
                                   {column, departmentUUID},
                                   [](Department &department) { department.setBackOfCallSheetColumn(0); });
}

void ProductionCrew::retainBelowTheLineDepartmentParticipantTitlesForDepartmentUUID(
    RecordList<DepartmentParticipantTitle> &list, const QString &departmentUUID)
{
    retainRecords(db(), list, QStringLiteral("DepartmentUUID = ? AND AboveTheLineFlag = 0"), {departmentUUID},
                  QStringLiteral("SortOrder"));
}

bool ProductionCrew::participantUUIDHasRoleForUnitRoleType(const QString &participantUUID,
                                                           qint64 unitRoleType)
{
    return anyRecords<UnitParticipantRole>(db(), QStringLiteral("ParticipantUUID = ? AND UnitRoleType = ?"),
                                           {participantUUID, unitRoleType});
}

bool ProductionCrew::anotherFileOwnerThanParticipantUUID(const QString &participantUUID)
{
    return anyRecords<Participant>(db(), QStringLiteral("FileOwnerFlag = 1 AND ParticipantUUID <> ?"),
                                   {participantUUID});
}

// Refuses a participant who isn't found, who created the file, who is the current user, who is the
// last file owner, or who is still in a unit.
bool ProductionCrew::isOKToDeleteParticipantUUID(const QString &participantUUID)
{
    const auto participant = getParticipantForUUID(participantUUID);
    if (!participant)
        return false;
    if (participant->fileCreatorFlag())
        return false;
    const auto user = self().currentUser();
    if (user && user->participantUUID() == participantUUID)
        return false;
    // An owner may go only while another participant is an owner too, so the file never loses its
    // last one through this path.
    if (participant->fileOwnerFlag() && !anotherFileOwnerThanParticipantUUID(participantUUID))
        return false;
    // Any unit membership blocks the deletion, so the participant has to be taken out of the units
    // first.
    return !anyRecords<UnitParticipant>(db(), QStringLiteral("ParticipantUUID = ?"), {participantUUID});
}

bool ProductionCrew::anyUninvitedParticipants()
{
    // Two status values, 1 and 5, count here; status 2 has its own check below.
    return anyRecords<Participant>(db(), QStringLiteral("DataSharingStatus IN (1, 5)"));
}

bool ProductionCrew::anyInvitedNotAcceptedParticipants()
{
    return anyRecords<Participant>(db(), QStringLiteral("DataSharingStatus = 2"));
}

bool ProductionCrew::participantUUIDIsParticipantInUnitUUIDInDepartmentUUIDWithTitle(
    const QString &participantUUID, const QString &unitUUID, const QString &departmentUUID,
    const QString &titleUUID)
{
    return anyRecords<UnitParticipant>(
        db(),
        QStringLiteral("ParticipantUUID = ? AND UnitUUID = ? AND DepartmentUUID = ? "
                       "AND DepartmentParticipantTitleUUID = ?"),
        {participantUUID, unitUUID, departmentUUID, titleUUID});
}

void ProductionCrew::retainUnitParticipantRolesForUnitUUID(RecordList<UnitParticipantRole> &list,
                                                           const QString &unitUUID)
{
    retainRecords(db(), list, QStringLiteral("UnitUUID = ?"), {unitUUID});
}

void ProductionCrew::releaseUnitParticipantRolesAlsoDeleting(RecordList<UnitParticipantRole> &list,
                                                             bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

// Refuses a unit that isn't found, the main unit, and a unit that still has strip board days or
// shots. deleteUnitUUID doesn't remove days or shots, so they have to be ruled out here.
bool ProductionCrew::canUnitBeDeletedForUnitUUID(const QString &unitUUID)
{
    const auto unit = getUnitForUUID(unitUUID);
    if (!unit)
        return false;
    // The main unit is recognised by its own flag or by the UUID stored on the production; either
    // one is enough to refuse.
    if (unit->mainUnitFlag() || self().mainUnitUUID().compare(unitUUID, Qt::CaseInsensitive) == 0)
        return false;
    if (anyRecords<StripBoardDay>(db(), QStringLiteral("UnitUUID = ?"), {unitUUID}))
        return false;
    // Shots are reached through their strip board day. The inner query doesn't test DeletedFlag,
    // so a shot that still points to a deleted day of this unit blocks the deletion too.
    const QString shots =
        QStringLiteral("StripBoardDayUUID IN (SELECT StripBoardDayUUID FROM %1 WHERE UnitUUID = ?)")
            .arg(StripBoardDay::tableName());
    return !anyRecords<Shot>(db(), shots, {unitUUID});
}

// Removes the rows that hang on the unit and then the unit, all under the caller's group UUID, so
// that they count as one deletion. Every table named here must have a UnitUUID column, since they
// share one condition. canUnitBeDeletedForUnitUUID has to be asked first.
void ProductionCrew::deleteUnitUUID(const QString &unitUUID, const QString &deleteGroupUUID)
{
    const QString where = QStringLiteral("UnitUUID = ?");
    Transaction transaction(db());
    deleteRecordsWhere<UnitParticipantRole>(db(), where, {unitUUID}, deleteGroupUUID);
    deleteRecordsWhere<StripBoardStripDepartmentParticipant>(db(), where, {unitUUID}, deleteGroupUUID);
    deleteRecordsWhere<StripBoardDayStrip>(db(), where, {unitUUID}, deleteGroupUUID);
    deleteRecordsWhere<UnitParticipant>(db(), where, {unitUUID}, deleteGroupUUID);
    deleteRecordsWhere<UnitCalendar>(db(), where, {unitUUID}, deleteGroupUUID);
    deleteRecordsWhere<StripBoard>(db(), where, {unitUUID}, deleteGroupUUID);
    deleteRecordsWhere<Unit>(db(), where, {unitUUID}, deleteGroupUUID);
    transaction.commit();
}

// Needs the UUID of an existing unit: the flag is rewritten on every unit, so a UUID that matches
// none would leave the production without a flagged main unit.
void ProductionCrew::setMainUnitForUnitUUID(const QString &unitUUID)
{
    RecordList<Unit> units;
    retainUnitsAll(units);
    Transaction transaction(db());
    for (const auto &unit : std::as_const(units)) {
        unit->setMainUnitFlag(unit->unitUUID() == unitUUID);
        unit->save();
    }
    // The production's own record of the main unit is saved in the same transaction as the flags,
    // so the two can't be stored in disagreement.
    self().setMainUnitUUID(unitUUID);
    self().save();
    transaction.commit();
    releaseRecords(units, false);
}

std::shared_ptr<Attachment> ProductionCrew::getAttachmentForUUID(const QString &uuid)
{
    return getRecordForUUID<Attachment>(db(), uuid);
}

// ---- A department's breakdown of the scenes ----

namespace {

// The strip departments of a department whose strip is a scene still in the file.
QString departmentSceneBreakdowns()
{
    // Holds a single placeholder, for the department, which the statement it is embedded in has to
    // bind. The strip's UUID is compared with the scene's, so a strip that isn't a scene finds no
    // partner in the join and drops out.
    return QStringLiteral(
               "SELECT sd.StripDepartmentUUID FROM %1 sd JOIN %2 sc ON sc.SceneUUID = sd.StripUUID "
               "WHERE sd.DepartmentUUID = ? AND sd.DeletedFlag = 0 AND sc.DeletedFlag = 0")
        .arg(StripDepartment::staticSchema().tableName(), Scene::staticSchema().tableName());
}

// Where a strip department's scene stands in the production: its episode's and its own sort order.
struct ScenePlace {
    // Stays false when the strip department or its scene isn't found; such a place sorts after
    // every known one.
    bool known = false;
    // Stays 0 unless the department is asked for, so that it ties and leaves the decision to the
    // episode.
    qint64 department = 0;
    // Stays 0 when the episode isn't found.
    qint64 episode = 0;
    qint64 scene = 0;
    QString sceneNumber;
};

// Compares field by field, and the first difference decides: episode 1, scene 5 comes before
// episode 2, scene 1. The scene number matters only when the sort orders are equal. Two unknown
// places have the same default values, so neither is before the other, which a sort needs for a
// consistent order.
bool before(const ScenePlace &a, const ScenePlace &b)
{
    if (a.known != b.known)
        return a.known;
    if (a.department != b.department)
        return a.department < b.department;
    if (a.episode != b.episode)
        return a.episode < b.episode;
    if (a.scene != b.scene)
        return a.scene < b.scene;
    return compareSceneNumbers(a.sceneNumber, b.sceneNumber) < 0;
}

} // namespace

// These notes belong to the strip department, not to the scene: EntityUUID holds a
// StripDepartmentUUID.
void ProductionCrew::retainNotesInScenesForDepartmentUUID(RecordList<Note> &list,
                                                          const QString &departmentUUID)
{
    retainRecords(db(), list, QStringLiteral("EntityUUID IN (%1)").arg(departmentSceneBreakdowns()),
                  {departmentUUID});
}

void ProductionCrew::retainStripDepartmentElementsForDepartmentUUID(RecordList<StripDepartmentElement> &list,
                                                                    const QString &departmentUUID)
{
    retainRecords(db(), list, QStringLiteral("StripDepartmentUUID IN (%1)").arg(departmentSceneBreakdowns()),
                  {departmentUUID});
}

std::shared_ptr<StripDepartment> ProductionCrew::getStripDepartmentForUUID(const QString &uuid)
{
    return getRecordForUUID<StripDepartment>(db(), uuid);
}

namespace {

// The place of each strip department met, looked up once.
class ScenePlaces {
public:
    // Keeps a reference to the production, so it must not outlive it. The sorts below make a new
    // one for each run, so places remembered from an earlier sort are never reused after scenes
    // have been moved.
    explicit ScenePlaces(Production &production) : production_(production) {}
    // A sort asks for the same place many times, and each first lookup takes several queries, so
    // the result is kept. The key is only the UUID: whichever value of withDepartment comes first
    // decides what is stored, so one object must be used with the same value throughout.
    const ScenePlace &of(const QString &stripDepartmentUUID, bool withDepartment)
    {
        auto found = places_.find(stripDepartmentUUID);
        if (found != places_.end())
            return *found;
        ScenePlace place;
        // When the strip department or scene is missing, the default place is stored as well, so
        // the failed lookup isn't repeated.
        if (const auto sd = production_.getStripDepartmentForUUID(stripDepartmentUUID)) {
            if (const auto scene = production_.getSceneForUUID(sd->stripUUID())) {
                place.known = true;
                place.scene = scene->sortOrder();
                place.sceneNumber = scene->sceneNumber();
                QString episodeUUID = scene->episodeUUID();
                // If the scene's script revision is found, its episode takes precedence over the
                // one written on the scene, which serves only as the fallback.
                if (const auto revision = production_.getScriptRevisionForUUID(scene->scriptRevisionUUID()))
                    episodeUUID = revision->episodeUUID();
                if (const auto episode = production_.getEpisodeForUUID(episodeUUID))
                    place.episode = episode->sortOrder();
                if (withDepartment)
                    if (const auto department = production_.getDepartmentForUUID(sd->departmentUUID()))
                        place.department = department->sortOrder();
            }
        }
        return *places_.insert(stripDepartmentUUID, place);
    }

private:
    Production &production_;
    QHash<QString, ScenePlace> places_;
};

} // namespace

// Orders notes by the place of their scene, and notes of the same scene from oldest to newest. The
// department is left out of the comparison.
void ProductionCrew::sortNotesByStripDepartmentScene(RecordList<Note> &list)
{
    ScenePlaces places(self());
    sortRecords(list, [&](const std::shared_ptr<Note> &a, const std::shared_ptr<Note> &b) {
        // The places are copied, since the second lookup may insert into the hash and move the
        // entry that the first one refers to.
        const ScenePlace pa = places.of(a->entityUUID(), false);
        const ScenePlace pb = places.of(b->entityUUID(), false);
        if (before(pa, pb))
            return true;
        // Asking in both directions separates "later" from "same place"; only notes at the same
        // place go on to the date.
        if (before(pb, pa))
            return false;
        // The stored text is parsed to a sort key first, so the dates aren't compared as plain
        // text.
        return storedDateTimeFromText(a->createdDate()).sortKey() <
               storedDateTimeFromText(b->createdDate()).sortKey();
    });
}

// Orders by department, then by episode and scene, so each department's elements follow the
// running order of the scenes.
void ProductionCrew::sortElementByDepartmentEpisodeScene(RecordList<StripDepartmentElement> &list)
{
    ScenePlaces places(self());
    sortRecords(list, [&](const std::shared_ptr<StripDepartmentElement> &a,
                          const std::shared_ptr<StripDepartmentElement> &b) {
        return before(places.of(a->stripDepartmentUUID(), true), places.of(b->stripDepartmentUUID(), true));
    });
}

// Gives the department and title UUIDs from each participant's membership in the unit that comes
// first. A participant without any membership has no entry in the result.
QHash<QString, std::pair<QString, QString>> ProductionCrew::firstUnitPlaceOfEachParticipant()
{
    // Each place is weighed as it comes (unknown unit last, then the unit's sort order, then the order
    // written), rather than sorting all the rows first.
    Statement st = db()->prepare(
        QStringLiteral(
            "SELECT m.ParticipantUUID, m.DepartmentUUID, m.DepartmentParticipantTitleUUID, u.UnitUUID IS "
            "NULL, "
            "ifnull(u.SortOrder, 0), m.rowid FROM %1 m LEFT JOIN %2 u ON u.UnitUUID = m.UnitUUID AND "
            "u.DeletedFlag = 0 WHERE m.DeletedFlag = 0")
            .arg(UnitParticipant::staticSchema().tableName(), Unit::staticSchema().tableName()));
    // The order is kept beside the place it belongs to, so later rows can be weighed against the
    // best one so far.
    struct Place {
        std::tuple<qint64, qint64, qint64> order;
        std::pair<QString, QString> place;
    };
    QHash<QString, Place> best;
    while (st.step()) {
        // Tuples compare from left to right: {0, 2, 9} beats {1, 0, 3} because its unit is known,
        // and {0, 1, 4} beats {0, 1, 7} because its row has the lower rowid. The rowid is unique
        // in the table, so no two memberships tie and the result doesn't depend on the order in
        // which rows arrive.
        const std::tuple<qint64, qint64, qint64> order{st.integer(3), st.integer(4), st.integer(5)};
        QString participantUUID = st.text(0);
        auto it = best.find(participantUUID);
        // The first row for a participant is taken as it is; a later one replaces it only if its
        // order is lower.
        if (it == best.end())
            best.emplace(std::move(participantUUID), Place{order, {st.text(1), st.text(2)}});
        else if (order < it->order)
            *it = {order, {st.text(1), st.text(2)}};
    }
    // The order has done its work, so only the department and title are passed on.
    QHash<QString, std::pair<QString, QString>> first;
    first.reserve(best.size());
    for (auto it = best.cbegin(); it != best.cend(); ++it)
        first.insert(it.key(), it->place);
    return first;
}
