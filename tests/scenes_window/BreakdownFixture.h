/*
 * Builds breakdown data record by record and reads back what the tab shows and what the database
 * holds. The builders form a chain: a department is tied to a scene by a strip department, and an
 * element is then placed in that strip department, each step copying the UUIDs of the records made
 * before it. Call them in that order, since every later step needs the record an earlier one
 * returned. The read-back helpers keep no state of their own, and script selections go straight
 * into the open window's script controller.
 */
#pragma once

#include "scenes_window/SceneWindowFixture.h"

#include "breakdown/DepartmentBreakdownViewController.h"
#include "lining/SceneScriptViewController.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/Element.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/StripDepartmentElement.h"
#include "platform/data/records/StripScriptPart.h"
#include "platform/data/records/StripScriptPartSelection.h"

#include <optional>
#include <tuple>

// A scene window's production with departments and elements in its scenes, and what the breakdown tab's
// tests read back: the rows it shows and the records stored.
class BreakdownWindowTest : public SceneWindowTest {
protected:
    std::shared_ptr<Department> addDepartment(const QString &title, std::optional<qint64> sortOrder = {})
    {
        return b().insert<Department>([&](Department &d) {
            d.setTitle(title);
            // Without a sort order the setter isn't called at all, so passing 0 and passing
            // nothing are different cases.
            if (sortOrder)
                d.setSortOrder(*sortOrder);
        });
    }
    std::shared_ptr<StripDepartment> addToScene(const std::shared_ptr<Scene> &scene,
                                                const std::shared_ptr<Department> &department, qint64 order)
    {
        return b().insert<StripDepartment>([&](StripDepartment &d) {
            d.setSceneUUID(scene->sceneUUID());
            // The strip takes the scene's own UUID, so both fields hold the same value.
            d.setStripUUID(scene->sceneUUID());
            d.setDepartmentUUID(department->departmentUUID());
            d.setSortOrder(order);
        });
    }
    // An element of the department (of none for a null one).
    std::shared_ptr<Element> addElement(const std::shared_ptr<Department> &department, const QString &title,
                                        const QString &description = {})
    {
        return b().insert<Element>([&](Element &e) {
            e.setDepartmentUUID(department ? department->departmentUUID() : QString());
            e.setTitle(title);
            e.setDescription(description);
        });
    }
    std::shared_ptr<StripDepartmentElement> place(const std::shared_ptr<StripDepartment> &department,
                                                  const std::shared_ptr<Element> &element,
                                                  const QString &notes = {},
                                                  const QString &characterUUID = {})
    {
        return b().insert<StripDepartmentElement>([&](StripDepartmentElement &e) {
            e.setStripDepartmentUUID(department->stripDepartmentUUID());
            // The scene comes from the strip department rather than from a parameter, so a placed
            // element can't name a different scene than its department does.
            e.setSceneUUID(department->sceneUUID());
            e.setElementUUID(element->elementUUID());
            e.setNotes(notes);
            e.setCharacterUUID(characterUUID);
        });
    }
    static QStringList rowTexts(DepartmentBreakdownViewController *breakdown)
    {
        QStringList texts;
        // Index i of the result is row i of the tab, so a test can compare the whole list, order
        // included.
        for (int i = 0; i < breakdown->rowCount(); ++i)
            texts << breakdown->textOfRow(i);
        return texts;
    }
    // Finds the first row whose text matches exactly. A duplicate further down is never reached,
    // and -1 means no such row, so check the result before using it as an index.
    static int rowOf(DepartmentBreakdownViewController *breakdown, const QString &text)
    {
        for (int i = 0; i < breakdown->rowCount(); ++i)
            if (breakdown->textOfRow(i) == text)
                return i;
        return -1;
    }
    // Puts the ranges of the script part into the scene script's selection, as a drag over them leaves it.
    static void selectScriptText(SceneWindowController *window, const QString &scriptPartUUID,
                                 const QList<std::tuple<qint64, qint64, QString>> &ranges)
    {
        auto part = std::make_shared<StripScriptPart>();
        part->setScriptPartUUID(scriptPartUUID);
        // Each tuple is location, length and text: (4, 3, "cat") stores location 4 and length 3.
        // The text is stored as given and isn't compared with the range.
        for (const auto &[location, length, text] : ranges) {
            auto selection = std::make_shared<StripScriptPartSelection>();
            selection->setRangeLocation(location);
            selection->setRangeLength(length);
            selection->setSelectedText(text);
            part->scriptPartSelections.push_back(selection);
        }
        // The part is added after those already selected, so a second call for the same script
        // part adds a second entry, and an empty range list still adds a part.
        window->sceneScriptViewController()->selectedScriptParts().push_back(part);
    }
    // T appears only in the return type, so callers must name it, as in stored<Element>(document).
    // With the defaults, the filter, its values and the order are all empty.
    template <class T>
    RecordList<T> stored(Document *document, const QString &where = {}, const QVariantList &values = {},
                         const QString &orderBy = {})
    {
        RecordList<T> list;
        retainRecords(document->database(), list, where, values, orderBy);
        return list;
    }
};
