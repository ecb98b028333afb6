/*
 * Offers the departments a scene doesn't have yet and reports the chosen ones to a delegate. fill
 * retains the records through the production and lists their titles; save maps selected rows back
 * to those records. The records stay retained until the next fill or the destructor releases them,
 * so each retain is paired with one release.
 */
#include "breakdown/SelectDepartmentsViewController.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/Scene.h"

#include <QLabel>
#include <QListWidget>

SelectDepartmentsViewController::SelectDepartmentsViewController(QObject *parent)
    : BreakdownPickerSheet(
          QStringLiteral("selectDepartments"), QStringLiteral("SelectDepartmentsViewController"),
          localized(QStringLiteral("Add Department")), QStringLiteral("tvDepartments"), parent)
{
}

SelectDepartmentsViewController::~SelectDepartmentsViewController()
{
    if (production_)
        production_->releaseDepartmentsAlsoDeleting(departments_, false);
}

void SelectDepartmentsViewController::fill()
{
    lblTitle->setText(localized(QStringLiteral("Select the departments to add to this scene.")));
    list()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list()->clear();
    if (!production_ || !scene_)
        return;
    // The previous fill's records must be released before the list is cleared, because afterwards
    // nothing here refers to them.
    production_->releaseDepartmentsAlsoDeleting(departments_, false);
    departments_.clear();
    production_->retainDepartmentsNotInStripUUID(departments_, scene_->sceneUUID());
    for (const auto &department : std::as_const(departments_))
        list()->addItem(department->title());
}

void SelectDepartmentsViewController::save(QObject *)
{
    if (!delegate_)
        return;
    RecordList<Department> chosen;
    // Row numbers index departments_ directly, which holds only while the list keeps the order
    // fill added the titles in; sorting the widget would pick the wrong records.
    for (int row : selectedRows())
        chosen.append(departments_.at(row));
    delegate_->selectDepartmentsViewSelectedDepartments(this, chosen);
}

void SelectDepartmentsViewController::cancel(QObject *)
{
    if (delegate_)
        delegate_->selectDepartmentsViewWantsToCancel(this);
}
