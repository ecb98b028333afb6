/*
 * Fills a dialog from a unit member and its person, and writes edits back as they are made if the
 * records are already stored. viewDidLoad loads the records and sets the fields; from then on each
 * widget signal runs a handler that updates the member or the person, saves it when it has a
 * database row, and posts a notification. For a new member the edits stay in the objects until
 * save inserts the person and links it to the member. Items of the department and title boxes are
 * matched to records by index, so lists and boxes must change together.
 */
#include "crew/UnitParticipantEditor.h"

#include "crew/DataSharingMembership.h"
#include "crew/SavedPeoplePicker.h"
#include "crew/TypedTitle.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/RecordQueries.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

UnitAddEditParticipantViewController::UnitAddEditParticipantViewController(QObject *parent)
    : ViewController(QStringLiteral("unitAddEditParticipantViewController"), parent)
{
}

// The titles are released here and not in cleanhouse, which also runs on save and cancel; a second
// cleanhouse finds its lists empty and does nothing.
UnitAddEditParticipantViewController::~UnitAddEditParticipantViewController()
{
    cleanhouse();
    releaseRecords(titles_, false);
}

// The cast holds because loadView creates a QDialog.
QDialog *UnitAddEditParticipantViewController::dialog()
{
    return static_cast<QDialog *>(view());
}

QWidget *UnitAddEditParticipantViewController::loadView()
{
    auto *d = new QDialog;
    d->setObjectName(nibName());
    d->setWindowTitle(localized(QStringLiteral("Crew Member")));
    tfFirstName = new QLineEdit(d);
    tfLastName = new QLineEdit(d);
    tfEmail = new QLineEdit(d);
    tfPhone = new QLineEdit(d);
    cmbDepartment = new QComboBox(d);
    cmbTitle = new QComboBox(d);
    cmbTitle->setEditable(true);
    // Typed text must not become an item by itself: it would have no record in titles_ and break
    // the index match. titleTyped adds the item once the user has agreed.
    cmbTitle->setInsertPolicy(QComboBox::NoInsert);
    chkShareProjectData = new QCheckBox(localized(QStringLiteral("Share Project Data")), d);
    chkAddToMaster = new QCheckBox(localized(QStringLiteral("Save to Master List")), d);
    cmdSave = new QPushButton(localized(QStringLiteral("Save")), d);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")), d);
    auto *form = new QFormLayout;
    form->addRow(localized(QStringLiteral("First Name")), tfFirstName);
    form->addRow(localized(QStringLiteral("Last Name")), tfLastName);
    form->addRow(localized(QStringLiteral("Email")), tfEmail);
    form->addRow(localized(QStringLiteral("Phone")), tfPhone);
    form->addRow(localized(QStringLiteral("Department")), cmbDepartment);
    form->addRow(localized(QStringLiteral("Title")), cmbTitle);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkAddToMaster);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdSave);
    auto *layout = new QVBoxLayout(d);
    layout->addLayout(form);
    layout->addWidget(chkShareProjectData);
    layout->addLayout(buttons);
    return d;
}

// Tells whether changes to the member are written at once. A member without a UUID or a database
// row is only changed in memory.
bool UnitAddEditParticipantViewController::isStored() const
{
    return unitParticipant_ && !unitParticipant_->unitParticipantUUID().isEmpty() &&
           unitParticipant_->isInDatabase();
}

// Refills the title box so that item i stands for titles_[i], in sort order. The caller must
// select a title afterwards, since none is left selected.
void UnitAddEditParticipantViewController::rebuildTitles(const QString &departmentUUID)
{
    releaseRecords(titles_, false);
    titles_.clear();
    production_->retainBelowTheLineDepartmentParticipantTitlesForDepartmentUUID(titles_, departmentUUID);
    sortRecords(titles_, sortBySortOrder<DepartmentParticipantTitle>);
    // The earlier value is put back instead of false, because viewDidLoad calls this while it is
    // still filling the fields with the flag set.
    const bool was = skipIt_;
    skipIt_ = true;
    cmbTitle->clear();
    for (const auto &t : std::as_const(titles_))
        cmbTitle->addItem(t->title());
    // Adding the first item to an empty box selects it, which would show a title the member does
    // not have.
    cmbTitle->setCurrentIndex(-1);
    skipIt_ = was;
}

void UnitAddEditParticipantViewController::showShareBox()
{
    const auto state = DataSharing::boxState(*production_, *participant_, true);
    chkShareProjectData->setChecked(state.checked);
    chkShareProjectData->setEnabled(state.enabled);
    chkShareProjectData->setToolTip(state.toolTip);
}

void UnitAddEditParticipantViewController::viewDidLoad()
{
    for (QLineEdit *f : {tfFirstName, tfLastName, tfEmail, tfPhone})
        connect(f, &QLineEdit::editingFinished, this, [this] {
            guarded(QStringLiteral("controlTextDidEndEditing:"), [this] { controlTextDidEndEditing(); });
        });
    // Unlike currentIndexChanged, activated comes only from a choice by the user, not from
    // setCurrentIndex.
    connect(cmbDepartment, &QComboBox::activated, this, [this](int item) {
        guarded(QStringLiteral("comboBoxSelectionDidChange:"), [&] { departmentChosen(item); });
    });
    connect(cmbTitle, &QComboBox::activated, this, [this](int item) {
        guarded(QStringLiteral("comboBoxSelectionDidChange:"), [&] { titleChosen(item); });
    });
    // Text equal to a listed title is left to the activated handler; only unlisted text leads to
    // the question about a new title.
    connect(cmbTitle->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (cmbTitle->findText(cmbTitle->currentText(), Qt::MatchExactly) < 0)
            guarded(QStringLiteral("controlTextDidEndEditing:"),
                    [this] { titleTyped(cmbTitle->currentText()); });
    });
    connect(chkShareProjectData, &QCheckBox::clicked, this, [this] {
        guarded(QStringLiteral("shareProjectDataChanged:"), [this] { shareProjectDataChanged(); });
    });
    connect(cmdSave, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("save:"), [this] { save(); }); });
    connect(cmdCancel, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("cancel:"), [this] { cancel(); }); });
    guarded(QStringLiteral("viewDidLoad"), [this] {
        if (!production_ || !unitParticipant_)
            return;
        // Held until the fields are filled, so that no handler takes a half-filled form for user
        // input and writes it back.
        skipIt_ = true;
        RecordList<Department> fetched;
        production_->retainDepartmentsAll(fetched);
        sortRecords(fetched, sortBySortOrder<Department>);
        // Copied before the fetched list is released, as departmentChosen later looks up the
        // chosen item in departments_ by index.
        departments_ = fetched;
        production_->releaseDepartmentsAlsoDeleting(fetched, false);
        for (const auto &d : std::as_const(departments_))
            cmbDepartment->addItem(d->title());
        cmbDepartment->setCurrentIndex(-1);
        // Edits to a stored member are saved as they happen, so there is nothing for Cancel to
        // take back and the save button reads Done.
        if (isStored()) {
            retainRecords(production_->database(), heldParticipant_, QStringLiteral("ParticipantUUID = ?"),
                          {unitParticipant_->participantUUID()});
            participant_ = heldParticipant_.value(0);
            retainRecords(production_->database(), roles_,
                          QStringLiteral("UnitUUID = ? AND ParticipantUUID = ?"),
                          {unitParticipant_->unitUUID(), unitParticipant_->participantUUID()});
            cmdCancel->setVisible(false);
            cmdSave->setText(localized(QStringLiteral("Done")));
            chkAddToMaster->setVisible(false);
        }
        // Reached for a new member, and also for a stored one whose person is not found, since
        // value(0) of an empty list is null. The later code relies on participant_ being set.
        if (!participant_) {
            participant_ = std::make_shared<Participant>();
            participant_->setProductionUUID(production_->productionUUID());
            chkAddToMaster->setVisible(true);
        }
        tfFirstName->setText(participant_->firstName());
        tfLastName->setText(participant_->lastName());
        tfEmail->setText(participant_->emailAddress());
        tfPhone->setText(participant_->phone());
        // The department can be chosen only for a member that opens without one.
        cmbDepartment->setEnabled(unitParticipant_->departmentUUID().isEmpty());
        if (!unitParticipant_->departmentUUID().isEmpty()) {
            for (int i = 0; i < departments_.size(); ++i)
                if (departments_.at(i)->departmentUUID() == unitParticipant_->departmentUUID())
                    cmbDepartment->setCurrentIndex(i);
            rebuildTitles(unitParticipant_->departmentUUID());
        }
        // If the member's title is not among those of its department, or no department is set, the
        // box stays unselected.
        for (int i = 0; i < titles_.size(); ++i)
            if (titles_.at(i)->departmentParticipantTitleUUID() ==
                unitParticipant_->departmentParticipantTitleUUID())
                cmbTitle->setCurrentIndex(i);
        showShareBox();
        skipIt_ = false;
        const auto user = production_->currentUser();
        // Looks for a role of the current user, not of the member being edited, and only in this
        // member's unit. Without a current user the answer is false.
        auto hasRole = [&](qint64 type) {
            return user && anyRecords<UnitParticipantRole>(
                               production_->database(),
                               QStringLiteral("ParticipantUUID = ? AND UnitUUID = ? AND UnitRoleType = ?"),
                               {user->participantUUID(), unitParticipant_->unitUUID(), type});
        };
        // The file owner may edit in any unit, others only with role type 1 or 4 in this one. A
        // user whose only role here is type 2 sees the title box disabled and the name and contact
        // fields read-only.
        const bool rights = (user && user->fileOwnerFlag()) || hasRole(1) || hasRole(4);
        cmbTitle->setEnabled(rights);
        for (QLineEdit *f : {tfFirstName, tfLastName, tfEmail, tfPhone})
            f->setReadOnly(!rights);
    });
}

void UnitAddEditParticipantViewController::departmentChosen(int item)
{
    if (skipIt_ || item < 0 || item >= departments_.size())
        return;
    const auto department = departments_.at(item);
    // The list is rebuilt first because the member's default title is taken from the new
    // department: its first title, or an empty UUID if it has none. The old title would belong to
    // another department.
    rebuildTitles(department->departmentUUID());
    unitParticipant_->setDepartmentUUID(department->departmentUUID());
    unitParticipant_->setDepartmentParticipantTitleUUID(
        titles_.isEmpty() ? QString() : titles_.front()->departmentParticipantTitleUUID());
    if (!titles_.isEmpty()) {
        skipIt_ = true;
        cmbTitle->setCurrentIndex(0);
        skipIt_ = false;
    }
    // Member and person are separate records and either may lack a row, so each is checked by
    // itself.
    if (isStored())
        unitParticipant_->save();
    if (participant_->isInDatabase())
        participant_->save();
    NotificationCenter::defaultCenter().post(QXParticipantDepartmentChangedNotification);
}

void UnitAddEditParticipantViewController::titleChosen(int item)
{
    // An index outside titles_ has no record behind it and is ignored.
    if (skipIt_ || item < 0 || item >= titles_.size())
        return;
    unitParticipant_->setDepartmentParticipantTitleUUID(titles_.at(item)->departmentParticipantTitleUUID());
    if (isStored())
        unitParticipant_->save();
    if (participant_->isInDatabase())
        participant_->save();
    NotificationCenter::defaultCenter().post(QXParticipantNameChangedNotification,
                                             participant_->participantUUID());
}

void UnitAddEditParticipantViewController::titleTyped(const QString &text)
{
    if (skipIt_ || text.trimmed().isEmpty())
        return;
    // Noted before the question so that a refusal can restore the selection.
    const int noted = cmbTitle->currentIndex();
    const TypedTitle typed = TypedTitle::ask(*production_, unitParticipant_->departmentUUID(), text);
    if (typed.declined) {
        skipIt_ = true;
        cmbTitle->setCurrentIndex(noted);
        // With nothing selected before, there is no item text to return to, so the refused text is
        // cleared.
        if (noted < 0)
            cmbTitle->setEditText(QString());
        skipIt_ = false;
        return;
    }
    // Neither declined nor added means no question was asked, for example because no department is
    // chosen yet; the member keeps its title.
    if (!typed.added)
        return;
    const auto &title = typed.added;
    // Appended to the list and the box alike, so the indexes still agree: after five titles with
    // indexes 0 to 4, the new one is 5 in both.
    appendHeld(titles_, title);
    skipIt_ = true;
    cmbTitle->addItem(title->title());
    cmbTitle->setCurrentIndex(cmbTitle->count() - 1);
    skipIt_ = false;
    unitParticipant_->setDepartmentParticipantTitleUUID(title->departmentParticipantTitleUUID());
    if (isStored())
        unitParticipant_->save();
}

void UnitAddEditParticipantViewController::controlTextDidEndEditing()
{
    if (skipIt_ || !participant_)
        return;
    // Compared before the setters run; afterwards fields and record would be equal and the name
    // change would go unannounced.
    const bool changed =
        tfFirstName->text() != participant_->firstName() || tfLastName->text() != participant_->lastName() ||
        tfEmail->text() != participant_->emailAddress() || tfPhone->text() != participant_->phone();
    participant_->setFirstName(tfFirstName->text());
    participant_->setLastName(tfLastName->text());
    participant_->setEmailAddress(tfEmail->text());
    participant_->setPhone(tfPhone->text());
    if (participant_->isInDatabase())
        participant_->save();
    auto &center = NotificationCenter::defaultCenter();
    // Posted after every edit, changed or not, whereas the name notification goes out only for a
    // real difference in name, e-mail or phone.
    center.post(QXParticipantChangedNotification, unitParticipant_);
    if (changed)
        center.post(QXParticipantNameChangedNotification, participant_->participantUUID());
}

void UnitAddEditParticipantViewController::shareProjectDataChanged()
{
    QPointer<UnitAddEditParticipantViewController> self(this);
    // The callback receives the removal option and sends the removal; its answer is then shown to
    // the user, with the reason put in place of %@ on failure.
    DataSharing::shareBoxClicked(
        *production_, participant_, DataSharing::Place::Editor, [this, self](const QString &option) {
            DataSharing::sendRemoval(
                *production_, participant_, option, this,
                [](DataSharing::Answer answer, const QString &reason) {
                    Alerts::messageOnly(
                        QStringLiteral("Cancel Data Sharing"),
                        answer == DataSharing::Answer::Success
                            ? QStringLiteral("Participant removed from data sharing.")
                            : localized(QStringLiteral("Unable to cancel data sharing due to:\n\n%@"))
                                  .replace(QStringLiteral("%@"), reason));
                });
        });
    // The click has already flipped the box, so its state is read again to show what the sharing
    // data says.
    showShareBox();
}

void UnitAddEditParticipantViewController::alertViewControllerDidClickButton(AlertViewController *alert, int)
{
    alert->closePopover();
}

// Lets go of the records loaded for a stored member. participant_ stays set, so a delegate called
// afterwards can still read participant().
void UnitAddEditParticipantViewController::cleanhouse()
{
    releaseRecords(heldParticipant_, false);
    heldParticipant_.clear();
    releaseRecords(roles_, false);
    roles_.clear();
}

void UnitAddEditParticipantViewController::cancel()
{
    dialog()->setFocus();
    cleanhouse();
    // With a delegate set, closing the dialog is left to it; otherwise the dialog ends itself.
    if (delegate_)
        delegate_->unitAddEditParticipantViewControllerDidCancel(this);
    else
        dialog()->done(QDialog::Rejected);
}

void UnitAddEditParticipantViewController::save()
{
    // Taking the focus from the field being edited makes it emit editingFinished, so a title still
    // being typed is dealt with before the save goes on.
    dialog()->setFocus();
    controlTextDidEndEditing();
    // A person who already has a row was saved by the call above; only a new one is inserted.
    if (!participant_->isInDatabase()) {
        auto master = AppServices::shared() ? AppServices::shared()->masterData() : nullptr;
        Transaction transaction(production_->database());
        participant_->insertIntoDatabase(production_->database(), true);
        // Asked for, the master copy is made whether or not a saved person has the same e-mail address.
        if (chkAddToMaster->isChecked() && master) {
            // The master list has its own database and so its own transaction, nested in the
            // production's: if the copying throws, neither commit is reached.
            Transaction masterTransaction(master->database());
            SavedPeople::copyToMasterList(*master, *participant_, production_);
            masterTransaction.commit();
        }
        transaction.commit();
        // The link is set before the delegate is called, so the delegate finds the member pointing
        // at its person.
        unitParticipant_->setParticipantUUID(participant_->participantUUID());
        NotificationCenter::defaultCenter().post(QXParticipantAddedNotification);
    }
    cleanhouse();
    if (delegate_)
        delegate_->unitAddEditParticipantViewControllerDidSave(this);
    else
        dialog()->done(QDialog::Accepted);
}
