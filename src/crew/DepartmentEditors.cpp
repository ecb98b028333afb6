/*
 * Builds and runs the two small editors for a department and for a job title, each working on a
 * production record or a master record. The base class lays out the shared dialog and wires its
 * signals; each editor's viewDidLoad() fills it from the record set beforehand. Save goes through
 * the editor's save(): blank test, duplicate test, write to the record, saving it if it is already
 * in the database, then the delegate call. A refused title shows an alert and returns early, so
 * record and delegate stay untouched. When both kinds of record are set, the master record wins.
 */
#include "crew/DepartmentEditors.h"

#include "platform/appkit/Localized.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "ui/AppServices.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Null when there is no shared AppServices; save() then skips the duplicate test for master
// records.
std::shared_ptr<MasterData> masterData()
{
    AppServices *app = AppServices::shared();
    return app ? app->masterData() : nullptr;
}

} // namespace

DepartmentEditorBase::DepartmentEditorBase(const QString &nibName, QObject *parent)
    : ViewController(nibName, parent)
{
}

QDialog *DepartmentEditorBase::dialog()
{
    // The cast holds because loadView() creates the view as a QDialog; an override of loadView()
    // has to return one too.
    return static_cast<QDialog *>(view());
}

// The widgets are children of the dialog and are deleted with it, and the public widget pointers
// are null until this has run. The check box gets its text and object name later, in the editor's
// viewDidLoad().
QWidget *DepartmentEditorBase::loadView()
{
    auto *d = new QDialog;
    d->setObjectName(nibName());
    lblHeading = new QLabel(d);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    QFont heading = lblHeading->font();
    heading.setBold(true);
    lblHeading->setFont(heading);
    tfTitle = new QLineEdit(d);
    tfTitle->setObjectName(QStringLiteral("tfTitle"));
    chkBox = new QCheckBox(d);
    cmdSave = new QPushButton(localized(QStringLiteral("Save")), d);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setDefault(true);
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")), d);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdSave);
    auto *layout = new QVBoxLayout(d);
    layout->addWidget(lblHeading);
    layout->addWidget(tfTitle);
    layout->addWidget(chkBox);
    layout->addLayout(buttons);
    d->resize(360, d->sizeHint().height());
    QObject::connect(tfTitle, &QLineEdit::textChanged, this, [this] { controlTextDidChange(); });
    // clicked fires for the user's own clicks and not for setChecked(), so filling the box in
    // viewDidLoad() does not enable Save. It enables Save whatever the title holds; save() makes
    // the blank test itself.
    QObject::connect(chkBox, &QCheckBox::clicked, this, [this] { cmdSave->setEnabled(true); });
    QObject::connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    QObject::connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
    return d;
}

void DepartmentEditorBase::controlTextDidChange()
{
    // Tests for an empty text only: three spaces enable Save, and save() then refuses them as
    // blank.
    cmdSave->setEnabled(!tfTitle->text().isEmpty());
}

void DepartmentEditorBase::showValidation(const QString &title, const QString &message)
{
    // alertViewControllerDidClickButton() compares against the name "selectTitle" to return the
    // focus to the title field, so the two strings have to stay the same.
    popover_ =
        new AlertViewController(QStringLiteral("AlertViewController"), QStringLiteral("selectTitle"), title,
                                message, localized(QStringLiteral("Ok")), {}, {}, 1, 0, false, this);
    popover_->setDelegate(this);
    popover_->showPopover(tfTitle);
}

void DepartmentEditorBase::alertViewControllerDidClickButton(AlertViewController *alert, int)
{
    alert->closePopover();
    if (alert->alertName() == QStringLiteral("selectTitle"))
        tfTitle->setFocus();
}

// ---- department ----

AddEditDepartmentViewController::AddEditDepartmentViewController(QObject *parent)
    : DepartmentEditorBase(QStringLiteral("AddEditDepartmentViewController"), parent)
{
}

void AddEditDepartmentViewController::viewDidLoad()
{
    chkBox->setText(localized(QStringLiteral("Include in Scene Breakdown")));
    chkBox->setObjectName(QStringLiteral("chkIncludeInSceneBreakdown"));
    if (masterDepartment_) {
        tfTitle->setText(masterDepartment_->title());
        lblHeading->setText(localized(masterDepartment_->masterDepartmentUUID().isEmpty()
                                          ? QStringLiteral("Add Master Department")
                                          : QStringLiteral("Edit Master Department")));
        chkBox->setVisible(true);
        chkBox->setChecked(masterDepartment_->includeInSceneBreakdownFlag() == 1);
    } else if (department_) {
        tfTitle->setText(department_->title());
        lblHeading->setText(localized(department_->departmentUUID().isEmpty()
                                          ? QStringLiteral("Add Department")
                                          : QStringLiteral("Edit Department")));
        chkBox->setVisible(false);
    }
    // Setting an empty title on the still empty field emits no textChanged, so without this call
    // Save would stay enabled for a record with no title.
    controlTextDidChange();
}

void AddEditDepartmentViewController::cancel()
{
    if (delegate_)
        delegate_->addEditDepartmentViewWantsToCancel(this);
}

void AddEditDepartmentViewController::save()
{
    const QString typed = tfTitle->text();
    const QString heading = localized(QStringLiteral("Save Department"));
    // Trimming serves only this test; the title is compared and stored as typed, outer spaces
    // included.
    if (typed.trimmed().isEmpty()) {
        showValidation(heading, localized(QStringLiteral("The title cannot be blank.")));
        return;
    }
    bool titleChanged = false;
    if (masterDepartment_) {
        // The record's own UUID goes along so that keeping its title does not count as a
        // duplicate.
        auto master = masterData();
        if (master && master->masterDepartmentExistsWithTitleExceptForMasterDepartmentUUID(
                          typed, masterDepartment_->masterDepartmentUUID())) {
            showValidation(
                heading,
                localized(QStringLiteral("%@ already exists.")).replace(QStringLiteral("%@"), typed));
            // The alert already holds the typed title when the field is put back: with "Camera"
            // stored and "Grip" taken, it reports "Grip" and the field returns to "Camera".
            tfTitle->setText(masterDepartment_->title());
            return;
        }
        masterDepartment_->setTitle(typed);
        masterDepartment_->setIncludeInSceneBreakdownFlag(chkBox->isChecked() ? 1 : 0);
        // A record not yet in the database is only filled in here; the delegate can reach it
        // through masterDepartment().
        if (masterDepartment_->isInDatabase())
            masterDepartment_->save();
    } else if (department_) {
        if (production_ && production_->departmentExistsWithTitleExceptForDepartmentUUID(
                               typed, department_->departmentUUID())) {
            showValidation(
                heading,
                localized(QStringLiteral("%@ already exists.")).replace(QStringLiteral("%@"), typed));
            tfTitle->setText(department_->title());
            return;
        }
        // Has to be worked out before setTitle() overwrites the old title. The comparison is
        // exact, so "camera" to "Camera" counts as a change; the master branch leaves the value
        // false.
        titleChanged = department_->title() != typed;
        department_->setTitle(typed);
        if (department_->isInDatabase())
            department_->save();
    }
    if (delegate_)
        delegate_->addEditDepartmentViewWantsToSave(this, titleChanged, false);
}

// ---- title ----

AddEditDepartmentTitleViewController::AddEditDepartmentTitleViewController(QObject *parent)
    : DepartmentEditorBase(QStringLiteral("AddEditDepartmentTitleViewController"), parent)
{
}

void AddEditDepartmentTitleViewController::viewDidLoad()
{
    chkBox->setText(localized(QStringLiteral("Include in Report Headers")));
    chkBox->setObjectName(QStringLiteral("chkIncludeInReportHeaders"));
    const bool master = bool(master_);
    const QString title = master ? master_->title() : title_ ? title_->title() : QString();
    const bool isNew = master ? master_->masterDepartmentParticipantTitleUUID().isEmpty()
                              : !title_ || title_->departmentParticipantTitleUUID().isEmpty();
    const qint64 flag = master   ? master_->korvaneIncludeInReportHeaderFlag()
                        : title_ ? title_->korvaneIncludeInReportHeaderFlag()
                                 : 0;
    tfTitle->setText(title);
    lblHeading->setText(localized(
        master ? (isNew ? QStringLiteral("Add Master Department Title")
                        : QStringLiteral("Edit Master Department Title"))
               : (isNew ? QStringLiteral("Add Department Title") : QStringLiteral("Edit Department Title"))));
    // Any other flag value leaves the box as loadView() made it, unchecked. A later save() writes
    // 1 or 0 from the box, whatever the record held before.
    if (flag == 1 || flag == 0)
        chkBox->setChecked(flag == 1);
    controlTextDidChange();
}

void AddEditDepartmentTitleViewController::cancel()
{
    if (delegate_)
        delegate_->addEditDepartmentTitleViewWantsToCancel(this);
}

void AddEditDepartmentTitleViewController::save()
{
    const QString typed = tfTitle->text();
    const bool master = bool(master_);
    if (typed.trimmed().isEmpty()) {
        showValidation(localized(QStringLiteral("Save Department Title")),
                       localized(QStringLiteral("The title cannot be blank.")));
        return;
    }
    // Taken before the record is changed, for the comparison below and for putting the field back
    // after a duplicate.
    const QString stored = master ? master_->title() : title_->title();
    const bool isNew = master ? master_->masterDepartmentParticipantTitleUUID().isEmpty()
                              : title_->departmentParticipantTitleUUID().isEmpty();
    // A new title is always checked, even while it still reads as its default text.
    if (isNew || typed.compare(stored, Qt::CaseInsensitive) != 0) {
        // An existing title gets here only if it differs in more than case: "Gaffer" to "gaffer"
        // skips the lookup and is accepted, while "Gaffer" to "Best Boy" is looked up.
        bool exists = false;
        if (master) {
            // The department's UUID is passed as well, since a title has to be unique within its
            // department rather than overall.
            auto data = masterData();
            exists = data && data->masterDepartmentParticipantTitleExistsWithTitleInMasterDepartmentUUID(
                                 typed, master_->masterDepartmentUUID(),
                                 master_->masterDepartmentParticipantTitleUUID());
        } else if (production_) {
            exists = production_->departmentParticipantTitleExistsWithTitleInDepartmentUUID(
                typed, title_->departmentUUID(), title_->departmentParticipantTitleUUID());
        }
        if (exists) {
            showValidation(
                localized(master ? QStringLiteral("Save Master Department Title")
                                 : QStringLiteral("Save Department Title")),
                localized(QStringLiteral("%@ already exists.")).replace(QStringLiteral("%@"), typed));
            tfTitle->setText(stored);
            return;
        }
    }
    const qint64 flag = chkBox->isChecked() ? 1 : 0;
    if (master) {
        master_->setTitle(typed);
        master_->setKorvaneIncludeInReportHeaderFlag(flag);
        if (master_->isInDatabase())
            master_->save();
    } else {
        title_->setTitle(typed);
        title_->setKorvaneIncludeInReportHeaderFlag(flag);
        if (title_->isInDatabase())
            title_->save();
    }
    if (delegate_)
        delegate_->addEditDepartmentTitleViewWantsToSave(this);
}
