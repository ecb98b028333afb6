#pragma once

// The strips of a production's strip boards: strips with their scenes, script parts and text selections;
// elements with their script-part links and the strip departments that list them.
// One family of the operations of Production (Production.h), which derives from it.

#include "platform/data/Record.h"
#include "platform/data/production/ProductionFamily.h"

class Production;
class Department;
class Element;
class ElementScriptPart;
class Strip;
class StripDepartment;
class StripDepartmentElement;
class StripScene;
class StripScriptPart;
class StripScriptPartSelection;
class Unit;

class ProductionStrips : public ProductionFamily<ProductionStrips> {
public:
    // ---- Strip, StripScene, StripScriptPart, StripScriptPartSelection ----
    std::shared_ptr<Strip> getStripForUUID(const QString &uuid);
    void retainStripsForStripBoardUUID(RecordList<Strip> &list, const QString &stripBoardUUID);
    void releaseStripsAlsoDeleting(RecordList<Strip> &list, bool alsoDeleting);
    void retainStripScenesForSceneUUID(RecordList<StripScene> &list, const QString &sceneUUID);
    void retainStripScenesForStripUUID(RecordList<StripScene> &list, const QString &stripUUID);
    void releaseStripScenesAlsoDeleting(RecordList<StripScene> &list, bool alsoDeleting);
    void retainStripScriptPartsForScriptPartUUID(RecordList<StripScriptPart> &list,
                                                 const QString &scriptPartUUID);
    void retainStripScriptPartsForStripUUID(RecordList<StripScriptPart> &list, const QString &stripUUID);
    void releaseStripScriptPartsAlsoDeleting(RecordList<StripScriptPart> &list, bool alsoDeleting);
    // Deletes a strip script part with its text selections.
    void deleteStripScriptPartUUIDWithDeleteGroupUUID(const QString &stripScriptPartUUID,
                                                      const QString &deleteGroupUUID);
    void retainStripScriptPartSelectionsForStripScriptPartUUID(RecordList<StripScriptPartSelection> &list,
                                                               const QString &stripScriptPartUUID);
    void releaseStripScriptPartSelectionsAlsoDeleting(RecordList<StripScriptPartSelection> &list,
                                                      bool alsoDeleting);

    // ---- Element, ElementScriptPart, StripDepartment, StripDepartmentElement ----
    std::shared_ptr<Element> getElementForUUID(const QString &uuid);
    void retainElementsForDepartmentUUID(RecordList<Element> &list, const QString &departmentUUID);
    void releaseElementsAlsoDeleting(RecordList<Element> &list, bool alsoDeleting);
    void retainElementScriptPartsForScriptPartUUID(RecordList<ElementScriptPart> &list,
                                                   const QString &scriptPartUUID);
    void retainElementScriptPartsForElementUUID(RecordList<ElementScriptPart> &list,
                                                const QString &elementUUID);
    void releaseElementScriptPartsAlsoDeleting(RecordList<ElementScriptPart> &list, bool alsoDeleting);
    void retainStripDepartmentsForStripUUID(RecordList<StripDepartment> &list, const QString &stripUUID);
    void retainStripDepartmentsForSceneUUID(RecordList<StripDepartment> &list, const QString &sceneUUID);
    void releaseStripDepartmentsAlsoDeleting(RecordList<StripDepartment> &list, bool alsoDeleting);
    void retainStripDepartmentElementsForStripDepartmentUUID(RecordList<StripDepartmentElement> &list,
                                                             const QString &stripDepartmentUUID);
    void retainStripDepartmentElementsForSceneUUID(RecordList<StripDepartmentElement> &list,
                                                   const QString &sceneUUID);
    void releaseStripDepartmentElementsAlsoDeleting(RecordList<StripDepartmentElement> &list,
                                                    bool alsoDeleting);

    // ---- Breakdown edits and who may make them ----
    // getStripDepartmentForStripUUID:forDepartmentUUID: the scene's entry of a department, or null.
    std::shared_ptr<StripDepartment>
    getStripDepartmentForStripUUIDForDepartmentUUID(const QString &stripUUID, const QString &departmentUUID);
    // maxStripDepartmentSortOrderForStripUUID: (0 for a scene without departments)
    qint64 maxStripDepartmentSortOrderForStripUUID(const QString &stripUUID);
    // retainDepartments:notInStripUUID: the production's departments the scene does not list yet, by their
    // order.
    void retainDepartmentsNotInStripUUID(RecordList<Department> &list, const QString &stripUUID);
    // deleteStripDepartmentforUUID:withDeleteGroupUUID: takes the department out of its scene with its
    // elements and notes (and the notes' script links), in one transaction under the group.
    void deleteStripDepartmentforUUIDWithDeleteGroupUUID(const QString &stripDepartmentUUID,
                                                         const QString &deleteGroupUUID);
    // deleteStripDepartmentUUID:fromAllScenesWithDepartmentOwnerUUID:withDeleteGroupUUID: the same department
    // out of every scene whose breakdown the signed-in user may remove it from (canDeleteStripDepartment),
    // in one transaction under the group. Answers how many scenes lost it.
    int deleteStripDepartmentUUIDFromAllScenesWithDepartmentOwnerUUIDWithDeleteGroupUUID(
        const QString &stripDepartmentUUID, const QString &departmentOwnerUUID,
        const QString &deleteGroupUUID);
    // deleteStripDepartmentElementUUID: one element out of a scene department.
    void deleteStripDepartmentElementUUID(const QString &stripDepartmentElementUUID);
    // deleteNoteWithNoteUUID: the note with its script links, in one transaction.
    void deleteNoteWithNoteUUID(const QString &noteUUID);
    // nextNoteSortOrderForEntityUUID: one past the highest sort order of the record's notes (1 for the
    // first).
    qint64 nextNoteSortOrderForEntityUUID(const QString &entityUUID);
    // Scene.copyBreakdownFromScene: the departments and elements of `fromSceneUUID` that `toSceneUUID`
    // lacks are added to it, a department added with the notes the signed-in user may read; an element tied
    // to a character comes only when that character is in the scene. Nothing the scene has is removed or
    // changed. One transaction.
    void copyBreakdownToSceneUUIDFromSceneUUID(const QString &toSceneUUID, const QString &fromSceneUUID);

    // characterElementDepartmentExistsForCharacterUUID:forElementUUID:forDepartmentUUID:
    bool characterElementDepartmentExistsForCharacterUUIDForElementUUIDForDepartmentUUID(
        const QString &characterUUID, const QString &elementUUID, const QString &departmentUUID);

    // participantUUID:isDepartmentHeadForDepartmentUUID:inUnitUUID: (unit "": in any unit)
    bool participantUUIDIsDepartmentHeadForDepartmentUUIDInUnitUUID(const QString &participantUUID,
                                                                    const QString &departmentUUID,
                                                                    const QString &unitUUID);
    // participantUUID:hasRoleInUnitUUID:forUnitRoleType:
    bool participantUUIDHasRoleInUnitUUIDForUnitRoleType(const QString &participantUUID,
                                                         const QString &unitUUID, qint64 unitRoleType);
    // retainUnits:forStripboardUnitsForStripUUID: the units whose strip boards hold the strip (or a strip of
    // the scene of that UUID), each once, by unit order.
    void retainUnitsForStripboardUnitsForStripUUID(RecordList<Unit> &list, const QString &stripUUID);

    // Who may change a scene's breakdown. The strip of a scene is the Strip of the scene's UUID; a scene
    // without one counts as a strip with no owner and no department. Each answers for the signed-in user
    // (nobody signed in may do nothing).
    // canManageStrip: edit and delete elements, notes' departments, characters, copy and add departments.
    bool canManageStripUUID(const QString &stripUUID);
    // The header's delete button: remove the department from the scene.
    bool canDeleteStripDepartment(const StripDepartment &stripDepartment);
    // The header's add-element button.
    bool canAddElementToStripDepartment(const StripDepartment &stripDepartment);

protected:
    ~ProductionStrips() = default;
};
