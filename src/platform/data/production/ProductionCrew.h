#pragma once

// The crew and units of a production: participants, departments with their titles, units and their
// members.
// One family of the operations of Production (Production.h), which derives from it.

#include "platform/data/Record.h"
#include "platform/data/production/ProductionFamily.h"

#include <QHash>

#include <utility>

class Production;
class Department;
class DepartmentParticipantTitle;
class Participant;
class Unit;
class UnitParticipant;
class UnitParticipantRole;
class Attachment;
class Note;
class StripDepartment;
class StripDepartmentElement;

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
    // Each crew member's first unit place in sortByUnit order (places of unknown units last, then in the
    // order written), read in one query: participant UUID -> (department UUID, title UUID).
    QHash<QString, std::pair<QString, QString>> firstUnitPlaceOfEachParticipant();

    // ---- Rules of departments, titles, participants and units ----
    // A department is in use when any record but its own titles names it.
    bool departmentInUseForDepartmentUUID(const QString &departmentUUID);
    bool departmentParticipantTitleInUseForDepartmentParticipantTitleUUID(const QString &titleUUID);
    // Deletes the department with its titles, in one transaction.
    void deleteDepartmentUUID(const QString &departmentUUID);
    // Titles compare without regard to letter case.
    bool departmentExistsWithTitleExceptForDepartmentUUID(const QString &title,
                                                          const QString &departmentUUID);
    // departmentParticipantTitleExistsWithTitle:inDepartmentUUID:exceptForDepartmentParticipantTitleUUID:
    bool departmentParticipantTitleExistsWithTitleInDepartmentUUID(const QString &title,
                                                                   const QString &departmentUUID,
                                                                   const QString &exceptTitleUUID);
    qint64 maxSortOrderInDepartmentUUID(const QString &departmentUUID);
    // Every other department loses that back-of-call-sheet column (it becomes 0).
    void clearDepartmentsWithCallSheetBackColumnExceptForDepartmentUUID(qint64 column,
                                                                        const QString &departmentUUID);
    // The titles of the department that are not above the line.
    void retainBelowTheLineDepartmentParticipantTitlesForDepartmentUUID(
        RecordList<DepartmentParticipantTitle> &list, const QString &departmentUUID);
    // participantUUID:hasRoleForUnitRoleType: (in any unit)
    bool participantUUIDHasRoleForUnitRoleType(const QString &participantUUID, qint64 unitRoleType);
    // Refuses the file creator, the signed-in user, the last file owner and anyone in a unit's crew.
    bool isOKToDeleteParticipantUUID(const QString &participantUUID);
    // Whether another file owner than participantUUID remains.
    bool anotherFileOwnerThanParticipantUUID(const QString &participantUUID);
    // Participants marked to be invited (pending invite or re-invite).
    bool anyUninvitedParticipants();
    // Participants invited who have not accepted yet.
    bool anyInvitedNotAcceptedParticipants();
    // participantUUID:isParticipantInUnitUUID:inDepartmentUUID:withTitle:
    bool participantUUIDIsParticipantInUnitUUIDInDepartmentUUIDWithTitle(const QString &participantUUID,
                                                                         const QString &unitUUID,
                                                                         const QString &departmentUUID,
                                                                         const QString &titleUUID);
    void retainUnitParticipantRolesForUnitUUID(RecordList<UnitParticipantRole> &list,
                                               const QString &unitUUID);
    void releaseUnitParticipantRolesAlsoDeleting(RecordList<UnitParticipantRole> &list, bool alsoDeleting);
    // Refuses the main unit and a unit with shoot days or shots.
    bool canUnitBeDeletedForUnitUUID(const QString &unitUUID);
    // Deletes the unit with its crew, roles, strip places, calendars and blocks, in one transaction.
    void deleteUnitUUID(const QString &unitUUID, const QString &deleteGroupUUID);
    // Makes the unit the production's main unit: mainUnitUUID and every unit's mainUnitFlag agree.
    void setMainUnitForUnitUUID(const QString &unitUUID);
    std::shared_ptr<Attachment> getAttachmentForUUID(const QString &uuid);

    // ---- A department's breakdown of the scenes ----
    // retainNotesInScenes:forDepartmentUUID:
    // The notes written on the department's breakdown of single scenes (its strip departments of scenes).
    void retainNotesInScenesForDepartmentUUID(RecordList<Note> &list, const QString &departmentUUID);
    // retainStripDepartmentElements:forDepartmentUUID:
    // The elements listed on the department's breakdowns of scenes, one record per entry.
    void retainStripDepartmentElementsForDepartmentUUID(RecordList<StripDepartmentElement> &list,
                                                        const QString &departmentUUID);
    std::shared_ptr<StripDepartment> getStripDepartmentForUUID(const QString &uuid);
    // sortNotesByStripDepartmentScene: notes on strip departments, by the order of their scenes (episode,
    // then scene sort order), then by when they were written; notes on anything else last.
    void sortNotesByStripDepartmentScene(RecordList<Note> &list);
    // sortElementByDepartmentEpisodeScene: entries by their department's sort order, then their scene's
    // episode and scene sort order; entries whose strip department is gone last.
    void sortElementByDepartmentEpisodeScene(RecordList<StripDepartmentElement> &list);

protected:
    ~ProductionCrew() = default;
};
