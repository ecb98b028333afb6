/*
 * Draws one row of the departments list from a production department or a master department. Both
 * setters keep the record, put its title into the field and may be called again; only the master
 * one touches the colours, through showBackground(). editDepartment() changes nothing itself and
 * passes the request to the delegate.
 */
#include "crew/DepartmentsDepartmentCellView.h"

#include "platform/appkit/NamedColors.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/MasterDepartment.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace {

// A borderless title field that lets the row's own colours show through.
QLineEdit *cellTitleField(QWidget *cell)
{
    auto *field = new QLineEdit(cell);
    field->setObjectName(QStringLiteral("tfTitle"));
    field->setFrame(false);
    field->setAutoFillBackground(false);
    field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    return field;
}

} // namespace

DepartmentsDepartmentCellView::DepartmentsDepartmentCellView(QWidget *parent) : QWidget(parent)
{
    // The list under the cell selects, double-clicks and drags its rows.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    tfTitle = cellTitleField(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 1, 4, 1);
    layout->addWidget(tfTitle);
}

void DepartmentsDepartmentCellView::setDepartment(std::shared_ptr<Department> department)
{
    department_ = std::move(department);
    // Null drops the old record but leaves the field's text as it was.
    if (!department_)
        return;
    tfTitle->setText(department_->title());
    tfTitle->setReadOnly(department_->systemLockedFlag() == 1);
}

void DepartmentsDepartmentCellView::setMasterDepartment(std::shared_ptr<MasterDepartment> masterDepartment)
{
    masterDepartment_ = std::move(masterDepartment);
    if (!masterDepartment_)
        return;
    tfTitle->setText(masterDepartment_->title());
    // The else branch matters when a cell is set again: two invalid colours take an earlier
    // highlight off.
    if (masterDepartment_->includeInSceneBreakdownFlag() == 1)
        showBackground(namedColor(korvaneCyan), Qt::white);
    else
        showBackground({}, {});
}

void DepartmentsDepartmentCellView::showBackground(const QColor &background, const QColor &text)
{
    QPalette cellPalette = QWidget::palette();
    QPalette fieldPalette = tfTitle->palette();
    if (background.isValid()) {
        // The window colour is painted only while autoFillBackground is on, so the two are
        // switched together.
        cellPalette.setColor(QPalette::Window, background);
        fieldPalette.setColor(QPalette::Text, text);
        setAutoFillBackground(true);
    } else {
        // A default-built palette drops the colours set here, so both widgets inherit theirs
        // again.
        cellPalette = QPalette();
        fieldPalette = QPalette();
        setAutoFillBackground(false);
    }
    setPalette(cellPalette);
    tfTitle->setPalette(fieldPalette);
}

void DepartmentsDepartmentCellView::editDepartment()
{
    if (delegate_)
        delegate_->departmentsDepartmentCellWantsToEditDepartment(this);
}
