#pragma once

// The crew and units of a production: participants, departments with their titles, units and their
// members.
// One family of the operations of Production (Production.h), which derives from it.

#include "platform/data/Record.h"
#include "platform/data/production/ProductionFamily.h"

class Production;
class Department;
class DepartmentParticipantTitle;
class Participant;
class Unit;
class UnitParticipant;

class ProductionCrew : public ProductionFamily<ProductionCrew> {
public:
    // ---- Participant ----
    void retainParticipantsAll(RecordList<Participant> &list);
    // Account user UUIDs compare without regard to letter case.
    void retainParticipantForScheduleSystemUserUUID(RecordList<Participant> &list,
                                                    const QString &scheduleSystemUserUUID);
    // The participants that share the production's data (data-sharing status not 0).
    void retainDataSharingParticipants(RecordList<Participant> &list);
    void releaseParticipantsAlsoDeleting(RecordList<Participant> &list, bool alsoDeleting);
    std::shared_ptr<Participant> getParticipantForUUID(const QString &uuid);

    // ---- Department and DepartmentParticipantTitle ----
    void retainDepartmentsAll(RecordList<Department> &list);
    void releaseDepartmentsAlsoDeleting(RecordList<Department> &list, bool alsoDeleting);
    std::shared_ptr<Department> getDepartmentForUUID(const QString &uuid);
    qint64 maxDepartmentSortOrder();
    void retainDepartmentParticipantTitlesForDepartmentUUID(RecordList<DepartmentParticipantTitle> &list,
                                                            const QString &departmentUUID);
    void releaseDepartmentParticipantTitlesAlsoDeleting(RecordList<DepartmentParticipantTitle> &list,
                                                        bool alsoDeleting);
    std::shared_ptr<DepartmentParticipantTitle> getDepartmentParticipantTitleForUUID(const QString &uuid);

    // ---- Unit and UnitParticipant ----
    void retainUnitsAll(RecordList<Unit> &list);
    void releaseUnitsAlsoDeleting(RecordList<Unit> &list, bool alsoDeleting);
    std::shared_ptr<Unit> getUnitForUUID(const QString &uuid);
    // The unit's title, or "" when there is no such unit.
    QString titleForUnitUUID(const QString &unitUUID);
    qint64 maxUnitSortOrder();
    void retainUnitParticipantsForParticipantUUID(RecordList<UnitParticipant> &list,
                                                  const QString &participantUUID);
    void retainUnitParticipantsForUnitUUID(RecordList<UnitParticipant> &list, const QString &unitUUID);
    void releaseUnitParticipantsAlsoDeleting(RecordList<UnitParticipant> &list, bool alsoDeleting);
    std::shared_ptr<UnitParticipant>
    getUnitParticipantForParticipantUUIDForUnitUUID(const QString &participantUUID, const QString &unitUUID);
    bool participantUUIDIsParticipantInUnitUUID(const QString &participantUUID, const QString &unitUUID);
    // Orders unit memberships by their unit's sort order (memberships of unknown units last).
    void sortByUnit(RecordList<UnitParticipant> &list);

protected:
    ~ProductionCrew() = default;
};
