#pragma once

// The strips of a production's strip boards: strips with their scenes, script parts and text selections;
// elements with their script-part links and the strip departments that list them.
// One family of the operations of Production (Production.h), which derives from it.

#include "platform/data/Record.h"
#include "platform/data/production/ProductionFamily.h"

class Production;
class Element;
class ElementScriptPart;
class Strip;
class StripDepartment;
class StripDepartmentElement;
class StripScene;
class StripScriptPart;
class StripScriptPartSelection;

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

protected:
    ~ProductionStrips() = default;
};
