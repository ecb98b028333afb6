/*
 * Settles what happens to a title typed by hand: blank text, a missing department or a title
 * already there returns at once, and otherwise the user is asked and a yes stores a new record.
 */
#include "crew/TypedTitle.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/records/DepartmentParticipantTitle.h"
#include "ui/Alerts.h"

TypedTitle TypedTitle::ask(Production &production, const QString &departmentUUID, const QString &text)
{
    TypedTitle result;
    if (text.trimmed().isEmpty() || departmentUUID.isEmpty() ||
        production.departmentParticipantTitleExistsWithTitleInDepartmentUUID(text, departmentUUID, {}))
        return result;
    if (Alerts::alert(QStringLiteral("messageOnly"), QStringLiteral("New Title"),
                      QStringLiteral("The title you entered is not in the list. Do you want to add it?"),
                      {localized(QStringLiteral("YES")), localized(QStringLiteral("NO"))}) != 1) {
        result.declined = true;
        return result;
    }
    auto title = std::make_shared<DepartmentParticipantTitle>();
    title->setProductionUUID(production.productionUUID());
    title->setDepartmentUUID(departmentUUID);
    title->setTitle(text);
    // One past the highest sort order in use: with 7 as the highest, the new title gets 8 and
    // sorts last.
    title->setSortOrder(production.maxSortOrderInDepartmentUUID(departmentUUID) + 1);
    title->insertIntoDatabase(production.database(), true);
    result.added = title;
    return result;
}
