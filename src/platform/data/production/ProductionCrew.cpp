#include "platform/data/production/ProductionCrew.h"

#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/production/ProductionSupport.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/DepartmentParticipantTitle.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Unit.h"
#include "platform/data/records/UnitParticipant.h"

#include <QHash>

#include <limits>

void ProductionCrew::retainParticipantsAll(RecordList<Participant> &list)
{
    retainRecords(db(), list, {}, {}, QStringLiteral("LastName, FirstName"));
}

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

void ProductionCrew::sortByUnit(RecordList<UnitParticipant> &list)
{
    QHash<QString, qint64> order;
    for (const auto &membership : std::as_const(list)) {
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
