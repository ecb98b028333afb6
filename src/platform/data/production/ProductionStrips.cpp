/*
 * Reads, releases and deletes the rows that link strips to scenes, script parts, text selections,
 * departments and elements. Each read by a parent key hands one column condition, its bound value
 * and sometimes a sort column to retainRecords, which works on the caller's list. The matching
 * release call takes that list back through releaseRecords and passes on the caller's choice to
 * delete. Only the deletion of a strip script part spans two tables, so it alone opens a
 * transaction and carries a delete group.
 */
#include "platform/data/production/ProductionStrips.h"

#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/production/ProductionSupport.h"
#include "platform/data/records/Element.h"
#include "platform/data/records/ElementScriptPart.h"
#include "platform/data/records/Strip.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/StripDepartmentElement.h"
#include "platform/data/records/StripScene.h"
#include "platform/data/records/StripScriptPart.h"
#include "platform/data/records/StripScriptPartSelection.h"

// The same lookup is tested for null where a strip script part is deleted, so callers should check
// the result before using it.
std::shared_ptr<Strip> ProductionStrips::getStripForUUID(const QString &uuid)
{
    return getRecordForUUID<Strip>(db(), uuid);
}

void ProductionStrips::retainStripsForStripBoardUUID(RecordList<Strip> &list, const QString &stripBoardUUID)
{
    // The key is bound to the placeholder and not joined into the condition text. The condition
    // covers one board, so SortOrder ranks strips within that board only.
    retainRecords(db(), list, QStringLiteral("StripBoardUUID = ?"), {stripBoardUUID},
                  QStringLiteral("SortOrder"));
}

void ProductionStrips::releaseStripsAlsoDeleting(RecordList<Strip> &list, bool alsoDeleting)
{
    // No delete group is passed here and no transaction is opened, so a caller that needs several
    // releases to succeed or fail together has to arrange that itself.
    releaseRecords(list, alsoDeleting);
}

void ProductionStrips::retainStripScenesForSceneUUID(RecordList<StripScene> &list, const QString &sceneUUID)
{
    retainRecords(db(), list, QStringLiteral("SceneUUID = ?"), {sceneUUID}, QStringLiteral("SortOrder"));
}

// The other direction of the same link table: here SortOrder ranks the scenes of one strip, while
// the read by scene ranks the strips of one scene by the same column.
void ProductionStrips::retainStripScenesForStripUUID(RecordList<StripScene> &list, const QString &stripUUID)
{
    retainRecords(db(), list, QStringLiteral("StripUUID = ?"), {stripUUID}, QStringLiteral("SortOrder"));
}

void ProductionStrips::releaseStripScenesAlsoDeleting(RecordList<StripScene> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

void ProductionStrips::retainStripScriptPartsForScriptPartUUID(RecordList<StripScriptPart> &list,
                                                               const QString &scriptPartUUID)
{
    // No sort column is given, so callers must not rely on the order of these links.
    retainRecords(db(), list, QStringLiteral("ScriptPartUUID = ?"), {scriptPartUUID});
}

void ProductionStrips::retainStripScriptPartsForStripUUID(RecordList<StripScriptPart> &list,
                                                          const QString &stripUUID)
{
    retainRecords(db(), list, QStringLiteral("StripUUID = ?"), {stripUUID});
}

void ProductionStrips::releaseStripScriptPartsAlsoDeleting(RecordList<StripScriptPart> &list,
                                                           bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

// Removes a link together with the selections that point to it. For a link with three selections,
// four rows go under the same delete group.
void ProductionStrips::deleteStripScriptPartUUIDWithDeleteGroupUUID(const QString &stripScriptPartUUID,
                                                                    const QString &deleteGroupUUID)
{
    // Both deletions belong to one transaction, so selections are not removed on their own if the
    // link's deletion breaks off.
    Transaction transaction(*db());
    // The selections are found by the link's key alone, so this step does not need the link record
    // to be loaded.
    deleteRecordsWhere<StripScriptPartSelection>(db(), QStringLiteral("StripScriptPartUUID = ?"),
                                                 {stripScriptPartUUID}, deleteGroupUUID);
    // With an unknown key there is no link to delete, but the selections deleted above are still
    // committed.
    if (auto link = getRecordForUUID<StripScriptPart>(db(), stripScriptPartUUID))
        link->deleteFromDatabaseWithGroupUUID(deleteGroupUUID);
    // Must stay the last step: a return added above it would leave without committing.
    transaction.commit();
}

void ProductionStrips::retainStripScriptPartSelectionsForStripScriptPartUUID(
    RecordList<StripScriptPartSelection> &list, const QString &stripScriptPartUUID)
{
    // Sorted by RangeLocation, so the selections come in the order of their start values: 5, 20,
    // 40 whatever order they were added in.
    retainRecords(db(), list, QStringLiteral("StripScriptPartUUID = ?"), {stripScriptPartUUID},
                  QStringLiteral("RangeLocation"));
}

void ProductionStrips::releaseStripScriptPartSelectionsAlsoDeleting(
    RecordList<StripScriptPartSelection> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

std::shared_ptr<Element> ProductionStrips::getElementForUUID(const QString &uuid)
{
    return getRecordForUUID<Element>(db(), uuid);
}

void ProductionStrips::retainElementsForDepartmentUUID(RecordList<Element> &list,
                                                       const QString &departmentUUID)
{
    // Elements are listed by Title, not by a stored sort order, so renaming one can move it in the
    // list.
    retainRecords(db(), list, QStringLiteral("DepartmentUUID = ?"), {departmentUUID},
                  QStringLiteral("Title"));
}

void ProductionStrips::releaseElementsAlsoDeleting(RecordList<Element> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

void ProductionStrips::retainElementScriptPartsForScriptPartUUID(RecordList<ElementScriptPart> &list,
                                                                 const QString &scriptPartUUID)
{
    retainRecords(db(), list, QStringLiteral("ScriptPartUUID = ?"), {scriptPartUUID},
                  QStringLiteral("RangeLocation"));
}

void ProductionStrips::retainElementScriptPartsForElementUUID(RecordList<ElementScriptPart> &list,
                                                              const QString &elementUUID)
{
    // Unlike the read by script part, this one asks for no order. The rows can belong to different
    // script parts, so sort them by part before comparing their RangeLocation values.
    retainRecords(db(), list, QStringLiteral("ElementUUID = ?"), {elementUUID});
}

void ProductionStrips::releaseElementScriptPartsAlsoDeleting(RecordList<ElementScriptPart> &list,
                                                             bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

void ProductionStrips::retainStripDepartmentsForStripUUID(RecordList<StripDepartment> &list,
                                                          const QString &stripUUID)
{
    retainRecords(db(), list, QStringLiteral("StripUUID = ?"), {stripUUID}, QStringLiteral("SortOrder"));
}

void ProductionStrips::retainStripDepartmentsForSceneUUID(RecordList<StripDepartment> &list,
                                                          const QString &sceneUUID)
{
    // Filters on the row's own SceneUUID column, not through the strip. A row must have that
    // column filled to be found here, even if the read by strip finds it.
    retainRecords(db(), list, QStringLiteral("SceneUUID = ?"), {sceneUUID}, QStringLiteral("SortOrder"));
}

void ProductionStrips::releaseStripDepartmentsAlsoDeleting(RecordList<StripDepartment> &list,
                                                           bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

void ProductionStrips::retainStripDepartmentElementsForStripDepartmentUUID(
    RecordList<StripDepartmentElement> &list, const QString &stripDepartmentUUID)
{
    retainRecords(db(), list, QStringLiteral("StripDepartmentUUID = ?"), {stripDepartmentUUID});
}

void ProductionStrips::retainStripDepartmentElementsForSceneUUID(RecordList<StripDepartmentElement> &list,
                                                                 const QString &sceneUUID)
{
    // The element rows carry a scene key of their own, so one query gets those of a whole scene
    // without first reading its departments. They come in no set order and are not grouped by
    // department.
    retainRecords(db(), list, QStringLiteral("SceneUUID = ?"), {sceneUUID});
}

void ProductionStrips::releaseStripDepartmentElementsAlsoDeleting(RecordList<StripDepartmentElement> &list,
                                                                  bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}
