/*
 * Shows one participant in a modal form and writes the user's edits back to the record. The
 * controls are filled from the production and the participant, and each handler then copies its
 * control into the participant. A participant already in the database is saved on every such edit,
 * while a new one gathers its edits in memory until Save inserts it. Pictures are the exception:
 * they enter the database when dropped, so Cancel has to delete them again for a new participant.
 * Questions to the user are answered later through the alert delegate method, and skipIt_ keeps
 * most handlers quiet while the form loads or the file owner question is open.
 */
#include "crew/ParticipantEditor.h"

#include "crew/DataSharingMembership.h"
#include "crew/SavedPeoplePicker.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/records/Attachment.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

ParticipantsAddEditParticipantViewController::ParticipantsAddEditParticipantViewController(QObject *parent)
    : ViewController(QStringLiteral("participantsAddEditParticipantViewController"), parent)
{
}

ParticipantsAddEditParticipantViewController::~ParticipantsAddEditParticipantViewController()
{
    // The three lists hold records taken with the retain calls or appendHeld, and the holds are
    // given back here, whichever way the editor ended.
    releaseRecords(droppedPhotos_, false);
    releaseRecords(titles_, false);
    releaseRecords(departments_, false);
}

QDialog *ParticipantsAddEditParticipantViewController::dialog()
{
    // The cast is unchecked, so loadView must go on returning a QDialog.
    return static_cast<QDialog *>(view());
}

QWidget *ParticipantsAddEditParticipantViewController::loadView()
{
    auto *d = new QDialog;
    d->setObjectName(nibName());
    d->setWindowTitle(localized(QStringLiteral("Participant")));
    imgHeadShot = new DropImageView(d);
    imgHeadShot->setObjectName(QStringLiteral("imgHeadShot"));
    imgHeadShot->setFixedSize(96, 96);
    auto field = [d](const char *name) {
        auto *f = new QLineEdit(d);
        f->setObjectName(QLatin1String(name));
        return f;
    };
    tfFirstName = field("tfFirstName");
    tfLastName = field("tfLastName");
    tfEmail = field("tfEmail");
    tfPhone = field("tfPhone");
    cmbDepartment = new QComboBox(d);
    cmbDepartment->setObjectName(QStringLiteral("cmbDepartment"));
    cmbDepartmentParticipantTitle = new QComboBox(d);
    cmbDepartmentParticipantTitle->setObjectName(QStringLiteral("cmbDepartmentParticipantTitle"));
    chkFileOwner = new QCheckBox(localized(QStringLiteral("File Owner")), d);
    chkFileOwner->setObjectName(QStringLiteral("chkFileOwner"));
    chkShareProjectData = new QCheckBox(localized(QStringLiteral("Share Project Data")), d);
    chkShareProjectData->setObjectName(QStringLiteral("chkShareProjectData"));
    auto *method = new QGroupBox(localized(QStringLiteral("Sides Delivery")), d);
    radPaper = new QRadioButton(localized(QStringLiteral("Paper")), method);
    radEmail = new QRadioButton(localized(QStringLiteral("Email")), method);
    radSchedulingApp = new QRadioButton(localized(QStringLiteral("Scheduling App")), method);
    radSidesSizeFull = new QRadioButton(localized(QStringLiteral("Full Size")), method);
    radSidesSizeHalf = new QRadioButton(localized(QStringLiteral("Half Size")), method);
    // All five buttons share one parent, so Qt's automatic exclusivity would treat them as a
    // single group and choosing Half Size would switch off Email. With it off, showMethod and
    // sidesSizeChanged keep the method and the size exclusive by hand.
    for (QRadioButton *r : {radPaper, radEmail, radSchedulingApp, radSidesSizeFull, radSidesSizeHalf})
        r->setAutoExclusive(false);
    auto *methodLayout = new QVBoxLayout(method);
    auto *row1 = new QHBoxLayout;
    for (QRadioButton *r : {radPaper, radEmail, radSchedulingApp})
        row1->addWidget(r);
    auto *row2 = new QHBoxLayout;
    for (QRadioButton *r : {radSidesSizeFull, radSidesSizeHalf})
        row2->addWidget(r);
    methodLayout->addLayout(row1);
    methodLayout->addLayout(row2);
    chkAddToMaster = new QCheckBox(localized(QStringLiteral("Save to Master List")), d);
    chkAddToMaster->setObjectName(QStringLiteral("chkAddToMaster"));
    cmdSave = new QPushButton(localized(QStringLiteral("Save")), d);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setDefault(true);
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")), d);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *form = new QFormLayout;
    form->addRow(localized(QStringLiteral("First Name")), tfFirstName);
    form->addRow(localized(QStringLiteral("Last Name")), tfLastName);
    form->addRow(localized(QStringLiteral("Email")), tfEmail);
    form->addRow(localized(QStringLiteral("Phone")), tfPhone);
    form->addRow(localized(QStringLiteral("Department")), cmbDepartment);
    form->addRow(localized(QStringLiteral("Title")), cmbDepartmentParticipantTitle);
    auto *top = new QHBoxLayout;
    top->addWidget(imgHeadShot, 0, Qt::AlignTop);
    top->addLayout(form, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkAddToMaster);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdSave);
    auto *layout = new QVBoxLayout(d);
    layout->addLayout(top);
    layout->addWidget(chkFileOwner);
    layout->addWidget(chkShareProjectData);
    layout->addWidget(method);
    layout->addLayout(buttons);
    return d;
}

bool ParticipantsAddEditParticipantViewController::isStored() const
{
    // A record that is new, or whose UUID is still empty, counts as not stored. The answer turns
    // true during save(), once the insert has run.
    return participant_ && !participant_->participantUUID().isEmpty() && participant_->isInDatabase();
}

// Handlers call this after changing the participant, so they need not know whether it is new. For
// a new one it does nothing and the change waits in memory for the insert.
void ParticipantsAddEditParticipantViewController::saveWhenStored()
{
    if (isStored())
        participant_->save();
}

bool ParticipantsAddEditParticipantViewController::hasEditRights() const
{
    // Rights come from the current user of the production, not from the participant being edited.
    // Without a production or a current user there are none.
    const auto user = production_ ? production_->currentUser() : nullptr;
    if (!user)
        return false;
    // A file owner may always edit; others need unit role type 1 or 4 in this production.
    return user->fileOwnerFlag() ||
           production_->participantUUIDHasRoleForUnitRoleType(user->participantUUID(), 1) ||
           production_->participantUUIDHasRoleForUnitRoleType(user->participantUUID(), 4);
}

void ParticipantsAddEditParticipantViewController::viewDidLoad()
{
    connect(cmdSave, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("save:"), [this] { save(); }); });
    connect(cmdCancel, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("cancel:"), [this] { cancel(); }); });
    // The four fields share one handler, which copies all of them at once, so it does not matter
    // which field lost the focus.
    for (QLineEdit *f : {tfFirstName, tfLastName, tfEmail, tfPhone})
        connect(f, &QLineEdit::editingFinished, this, [this] {
            guarded(QStringLiteral("controlTextDidEndEditing:"), [this] { controlTextDidEndEditing(); });
        });
    // Qt sends activated only for a choice made by the user, so the setCurrentIndex calls made
    // while loading do not come back as edits.
    connect(cmbDepartment, &QComboBox::activated, this, [this](int item) {
        guarded(QStringLiteral("comboBoxSelectionDidChange:"), [&] { departmentChosen(item); });
    });
    connect(cmbDepartmentParticipantTitle, &QComboBox::activated, this, [this](int item) {
        guarded(QStringLiteral("comboBoxSelectionDidChange:"), [&] { titleChosen(item); });
    });
    connect(chkFileOwner, &QCheckBox::clicked, this,
            [this] { guarded(QStringLiteral("fileOwnerChanged:"), [this] { fileOwnerChanged(); }); });
    connect(chkShareProjectData, &QCheckBox::clicked, this, [this] {
        guarded(QStringLiteral("shareProjectDataChanged:"), [this] { shareProjectDataChanged(); });
    });
    for (QRadioButton *r : {radPaper, radEmail, radSchedulingApp})
        connect(r, &QRadioButton::clicked, this,
                [this, r] { guarded(QStringLiteral("methodChanged:"), [&] { methodChanged(r); }); });
    for (QRadioButton *r : {radSidesSizeFull, radSidesSizeHalf})
        connect(r, &QRadioButton::clicked, this,
                [this, r] { guarded(QStringLiteral("sidesSizeChanged:"), [&] { sidesSizeChanged(r); }); });
    // This comes last because loading touches every control. Production and participant must be
    // set before the view loads, otherwise loadRecord returns at once and the form stays empty.
    guarded(QStringLiteral("viewDidLoad"), [this] { loadRecord(); });
}

// Fills the whole form from the record. It can run again on an open form, as departmentChosen does
// when a department has vanished, so it releases the old list and enables the combo boxes afresh.
void ParticipantsAddEditParticipantViewController::loadRecord()
{
    if (!production_ || !participant_)
        return;
    // Handlers that test this flag return at once, so a half-filled form is not copied back over
    // the participant.
    skipIt_ = true;
    releaseRecords(departments_, false);
    departments_.clear();
    production_->retainDepartmentsAll(departments_);
    sortRecords(departments_, sortBySortOrder<Department>);
    cmbDepartment->clear();
    // Row 0 is the blank choice for no department, so each department sits one row below its place
    // in departments_: the one at index 2 is row 3. The searches below add 1 and the choice
    // handlers subtract it.
    cmbDepartment->addItem(QString());
    for (const auto &d : std::as_const(departments_))
        cmbDepartment->addItem(d->title());
    cmbDepartment->setEnabled(true);
    cmbDepartmentParticipantTitle->setEnabled(true);
    const auto user = production_->currentUser();
    if (isStored()) {
        // Edits to a stored participant are saved as they are made, which leaves nothing to
        // cancel: the button goes away and Save becomes Done.
        cmdCancel->setVisible(false);
        cmdSave->setText(localized(QStringLiteral("Done")));
        chkAddToMaster->setVisible(false);
        // A file owner who opens their own record while it has no title cannot choose a department
        // or title here.
        if (user && user->fileOwnerFlag() && user->participantUUID() == participant_->participantUUID() &&
            participant_->departmentParticipantTitleUUID().isEmpty()) {
            cmbDepartment->setEnabled(false);
            cmbDepartmentParticipantTitle->setEnabled(false);
        }
    } else {
        chkAddToMaster->setVisible(true);
    }
    imgHeadShot->setDelegate(this);
    showPhoto();
    tfFirstName->setText(participant_->firstName());
    tfLastName->setText(participant_->lastName());
    // Row 0 stays selected when the participant has no department or its department is no longer
    // in the list.
    int d = 0;
    for (int i = 0; i < departments_.size(); ++i)
        if (departments_.at(i)->departmentUUID() == participant_->departmentUUID())
            d = i + 1;
    cmbDepartment->setCurrentIndex(d);
    // The titles depend on the participant's department, so they must be listed before the
    // participant's own title can be looked up among them.
    reloadTitles();
    int t = 0;
    for (int i = 0; i < titles_.size(); ++i)
        if (titles_.at(i)->departmentParticipantTitleUUID() == participant_->departmentParticipantTitleUUID())
            t = i + 1;
    cmbDepartmentParticipantTitle->setCurrentIndex(t);
    tfEmail->setText(participant_->emailAddress());
    tfPhone->setText(participant_->phone());
    chkFileOwner->setChecked(participant_->fileOwnerFlag());
    showMethod();
    // Size 1 is full and 2 is half; with another value both buttons stay off.
    radSidesSizeFull->setChecked(participant_->sidesSize() == 1);
    radSidesSizeHalf->setChecked(participant_->sidesSize() == 2);
    const auto state = DataSharing::boxState(*production_, *participant_, true);
    chkShareProjectData->setChecked(state.checked);
    chkShareProjectData->setEnabled(state.enabled);
    chkShareProjectData->setToolTip(state.toolTip);
    skipIt_ = false;
    // Must follow the enabling of the combo boxes above, because it only takes access away and
    // would otherwise be overruled.
    configureForCurrentUser();
}

void ParticipantsAddEditParticipantViewController::showPhoto()
{
    // The placeholder goes in first, so a participant without a photo, or a thumbnail that does
    // not decode, ends up showing it. A QLabel shows either text or a pixmap, and setting one
    // replaces the other.
    imgHeadShot->setPixmap({});
    imgHeadShot->setText(localized(QStringLiteral("No Photo")));
    if (participant_->headShotAttachmentUUID().isEmpty())
        return;
    const auto attachment = production_->getAttachmentForUUID(participant_->headShotAttachmentUUID());
    QPixmap photo;
    if (attachment && photo.loadFromData(attachment->thumbnailData())) {
        // The picture is fitted into the 96 by 96 well with its proportions kept, so a thumbnail
        // of 128 by 96 is shown at 96 by 72.
        imgHeadShot->setPixmap(
            photo.scaled(imgHeadShot->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else if (!attachment) {
        // The photo is gone: the dangling reference is cleared.
        participant_->setHeadShotAttachmentUUID(QString());
        saveWhenStored();
    }
}

void ParticipantsAddEditParticipantViewController::dropImageViewDropComplete(DropImageView *view)
{
    if (view != imgHeadShot)
        return;
    // Decoding comes before any write, so a drop that is not a readable picture leaves the current
    // photo and the database as they were.
    const QImage image = QImage::fromData(view->droppedImage());
    if (image.isNull()) {
        showMessage(imgHeadShot, QStringLiteral("Participant Photo"),
                    QStringLiteral("The picture could not be read. Nothing was stored."));
        return;
    }
    bool ok = false;
    int side = production_->settingValueForKey(QStringLiteral("QXMaxDroppedPhotoDimension")).toInt(&ok);
    // A setting that is absent, not a number, zero or negative falls back to the default.
    if (!ok || side <= 0)
        side = defaultMaxDroppedPhotoDimension;
    // Only a picture too large on either side is reduced. With a limit of 1000, one of 4000 by
    // 3000 becomes 1000 by 750, and one of 800 by 600 keeps its size.
    const QImage scaled = image.width() > side || image.height() > side
                              ? image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                              : image;
    QByteArray data, thumbnail;
    {
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        scaled.save(&buffer, "JPEG", 90);
        QBuffer small(&thumbnail);
        small.open(QIODevice::WriteOnly);
        // The thumbnail is made from the reduced picture and fitted to 128 by 128, so 1000 by 750
        // gives 128 by 96. The scaling also enlarges: a 64 by 64 picture gets a 128 by 128
        // thumbnail.
        scaled.scaled(128, 128, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(&small, "JPEG", 85);
    }
    // The attachment and the participant's reference to it are written in one transaction, so that
    // they belong together in the database.
    Transaction transaction(production_->database());
    auto attachment = std::make_shared<Attachment>();
    attachment->setProductionUUID(production_->productionUUID());
    attachment->setEntityUUID(participant_->participantUUID());
    attachment->setAttachmentDescription(QStringLiteral("Participant Photo"));
    attachment->setFileName(QStringLiteral("photo.jpg"));
    attachment->setAttachmentData(data);
    attachment->setThumbnailData(thumbnail);
    attachment->insertIntoDatabase(production_->database(), true);
    // The attachment is inserted first, since its UUID is what the participant keeps.
    participant_->setHeadShotAttachmentUUID(attachment->attachmentUUID());
    saveWhenStored();
    transaction.commit();
    // For a new participant the attachment row now exists without a saved owner. Keeping it in
    // droppedPhotos_ lets save() assign the owner and cancel() delete the row.
    if (!isStored()) {
        appendHeld(droppedPhotos_, attachment);
    }
    showPhoto();
    NotificationCenter::defaultCenter().post(QXParticipantPhotoChangedNotification, participant_);
}

// Only asks. The photo reference is cleared in alertViewControllerDidClickButton, which recognises
// the question by the name clearHeadShot, so the two must match.
void ParticipantsAddEditParticipantViewController::dropImageViewWantsToClearImage(DropImageView *view)
{
    if (view != imgHeadShot)
        return;
    popover_ = new AlertViewController(
        QStringLiteral("AlertViewController"), QStringLiteral("clearHeadShot"),
        localized(QStringLiteral("Clear Participant Photo")),
        localized(QStringLiteral("Are you sure you want to remove the photo?")),
        localized(QStringLiteral("No")), localized(QStringLiteral("Yes")), {}, 1, 0, false, this);
    popover_->setDelegate(this);
    popover_->showPopover(imgHeadShot);
}

void ParticipantsAddEditParticipantViewController::configureForCurrentUser()
{
    const bool rights = hasEditRights();
    for (QLineEdit *f : {tfFirstName, tfLastName, tfEmail, tfPhone})
        f->setReadOnly(!rights);
    if (!rights) {
        cmbDepartment->setEnabled(false);
        cmbDepartmentParticipantTitle->setEnabled(false);
    }
}

void ParticipantsAddEditParticipantViewController::showMethod()
{
    // The blockers keep these changes from sending signals while the three buttons are set one
    // after another.
    const QSignalBlocker a(radPaper), b(radEmail), c(radSchedulingApp);
    radPaper->setChecked(false);
    radEmail->setChecked(false);
    radSchedulingApp->setChecked(false);
    // Method 3 is the scheduling app and 2 is email; any other value, such as 0 on a record with
    // no method set, shows as paper.
    const qint64 method = participant_->dataMethod();
    (method == 3 ? radSchedulingApp : method == 2 ? radEmail : radPaper)->setChecked(true);
}

// Lists the titles of the participant's current department below a blank row, or just the blank
// row when there is none. Callers must set the department first and select a row afterwards.
void ParticipantsAddEditParticipantViewController::reloadTitles()
{
    releaseRecords(titles_, false);
    titles_.clear();
    cmbDepartmentParticipantTitle->clear();
    cmbDepartmentParticipantTitle->addItem(QString());
    if (!participant_->departmentUUID().isEmpty()) {
        production_->retainDepartmentParticipantTitlesForDepartmentUUID(titles_,
                                                                        participant_->departmentUUID());
        sortRecords(titles_, sortBySortOrder<DepartmentParticipantTitle>);
    }
    for (const auto &t : std::as_const(titles_))
        cmbDepartmentParticipantTitle->addItem(t->title());
}

// Loads the record into the controls; run by the opener once production and participant are set.
void ParticipantsAddEditParticipantViewController::showMissingEmailMessage()
{
    // These stay disabled until loadRecord enables them again.
    cmbDepartment->setEnabled(false);
    cmbDepartmentParticipantTitle->setEnabled(false);
    showMessage(
        tfEmail, QStringLiteral("Invite Data Sharing Participants"),
        QStringLiteral("Please enter an email address. And, check all data sharing participants to be sure "
                       "they have an email address."));
}

void ParticipantsAddEditParticipantViewController::showMessage(QWidget *beside, const QString &title,
                                                               const QString &message)
{
    // The name messageOnly matches no branch in the alert's handler, so Ok just closes the
    // message.
    popover_ = new AlertViewController(QStringLiteral("AlertViewController"), QStringLiteral("messageOnly"),
                                       localized(title), localized(message), localized(QStringLiteral("Ok")),
                                       {}, {}, 1, 0, false, this);
    popover_->setDelegate(this);
    popover_->showPopover(beside);
}

void ParticipantsAddEditParticipantViewController::controlTextDidEndEditing()
{
    if (skipIt_)
        return;
    // The comparison has to come before the setters, after which nothing would differ. The flag
    // covers email and phone as well as the names, and it stays set until save() reads it to
    // announce the change.
    if (tfFirstName->text() != participant_->firstName() || tfLastName->text() != participant_->lastName() ||
        tfEmail->text() != participant_->emailAddress() || tfPhone->text() != participant_->phone())
        nameChanged_ = true;
    participant_->setFirstName(tfFirstName->text());
    participant_->setLastName(tfLastName->text());
    participant_->setEmailAddress(tfEmail->text());
    participant_->setPhone(tfPhone->text());
    saveWhenStored();
}

void ParticipantsAddEditParticipantViewController::departmentChosen(int item)
{
    if (skipIt_ || item < 0)
        return;
    if (item >= 1 && item - 1 < departments_.size()) {
        const auto department = departments_.at(item - 1);
        // A department deleted since the sheet opened: the list reloads and nothing is stored.
        if (!production_->getDepartmentForUUID(department->departmentUUID())) {
            loadRecord();
            return;
        }
        participant_->setDepartmentUUID(department->departmentUUID());
    } else {
        participant_->setDepartmentUUID(QString());
    }
    // A title belongs to one department, so it is dropped whenever a department is chosen. The
    // titles can be listed again only after the new department is set, because reloadTitles reads
    // it from the participant.
    participant_->setDepartmentParticipantTitleUUID(QString());
    saveWhenStored();
    reloadTitles();
    cmbDepartmentParticipantTitle->setCurrentIndex(0);
}

void ParticipantsAddEditParticipantViewController::titleChosen(int item)
{
    if (skipIt_ || item < 0)
        return;
    if (item >= 1 && item - 1 < titles_.size()) {
        const auto title = titles_.at(item - 1);
        // A title deleted since the list was filled is not stored; the list is read again instead.
        if (!production_->getDepartmentParticipantTitleForUUID(title->departmentParticipantTitleUUID())) {
            reloadTitles();
            cmbDepartmentParticipantTitle->setCurrentIndex(0);
            return;
        }
        participant_->setDepartmentParticipantTitleUUID(title->departmentParticipantTitleUUID());
    } else {
        participant_->setDepartmentParticipantTitleUUID(QString());
    }
    saveWhenStored();
}

void ParticipantsAddEditParticipantViewController::methodChanged(QRadioButton *sender)
{
    if (skipIt_)
        return;
    if (!hasEditRights()) {
        // Qt has already toggled the clicked button, so the group is redrawn from the unchanged
        // record.
        showMethod();
        return;
    }
    participant_->setDataMethod(sender == radSchedulingApp ? 3 : sender == radEmail ? 2 : 1);
    // With exclusivity off, a click on the button that is already on switches it off. Redrawing
    // from the record turns it on again and clears the other two.
    showMethod();
    saveWhenStored();
    NotificationCenter::defaultCenter().post(QXParticipantNameChangedNotification,
                                             participant_->participantUUID());
}

void ParticipantsAddEditParticipantViewController::sidesSizeChanged(QRadioButton *sender)
{
    participant_->setSidesSize(sender == radSidesSizeHalf ? 2 : 1);
    const QSignalBlocker a(radSidesSizeFull), b(radSidesSizeHalf);
    // Both buttons are set from the sender, so clicking the size already chosen leaves it on
    // rather than off.
    radSidesSizeFull->setChecked(sender == radSidesSizeFull);
    radSidesSizeHalf->setChecked(sender == radSidesSizeHalf);
    saveWhenStored();
}

void ParticipantsAddEditParticipantViewController::fileOwnerChanged()
{
    if (skipIt_)
        return;
    const auto user = production_->currentUser();
    // Only a file owner may change this flag; for others the box goes back to what the record
    // says.
    if (!user || !user->fileOwnerFlag()) {
        chkFileOwner->setChecked(participant_->fileOwnerFlag());
        return;
    }
    // The record tells the old state, since the box has already changed by the time the click
    // arrives. Removing ownership takes effect at once, while granting it needs a confirmation.
    if (participant_->fileOwnerFlag()) {
        // Clearing the last owner would lock everyone out of the file.
        if (isStored() &&
            !production_->anotherFileOwnerThanParticipantUUID(participant_->participantUUID())) {
            chkFileOwner->setChecked(true);
            return;
        }
        participant_->setFileOwnerFlag(false);
        saveWhenStored();
        return;
    }
    // Stays set until the question is answered, so a further click on the box does not open a
    // second one. The alert's handler clears it.
    skipIt_ = true;
    popover_ = new AlertViewController(
        QStringLiteral("AlertViewController"), QStringLiteral("changeFileOwner"),
        localized(QStringLiteral("File Owner")),
        localized(
            QStringLiteral("Making someone a File Owner gives them permission to do anything and everything "
                           "in the file.\n\nAre you sure you want to do that?")),
        localized(QStringLiteral("No")), localized(QStringLiteral("Yes")), {}, 1, 0, false, this);
    popover_->setDelegate(this);
    popover_->showPopover(chkFileOwner);
}

void ParticipantsAddEditParticipantViewController::shareProjectDataChanged()
{
    if (skipIt_)
        return;
    DataSharing::shareBoxClicked(*production_, participant_, DataSharing::Place::Editor,
                                 [this](const QString &option) { removeParticipantFromDataSharing(option); });
    // The click has toggled the box whether or not sharing changed, so its check mark, enabled
    // state and tool tip are all taken from boxState again.
    const auto state = DataSharing::boxState(*production_, *participant_, true);
    chkShareProjectData->setChecked(state.checked);
    chkShareProjectData->setEnabled(state.enabled);
    chkShareProjectData->setToolTip(state.toolTip);
}

void ParticipantsAddEditParticipantViewController::removeParticipantFromDataSharing(const QString &option)
{
    // The answer can arrive after the editor has been destroyed. The guarded pointer then reads
    // null and the message appears as a separate alert, as it does when the dialog is merely
    // hidden.
    QPointer<ParticipantsAddEditParticipantViewController> self(this);
    DataSharing::sendRemoval(*production_, participant_, option, requestContext_,
                             [self](DataSharing::Answer answer, const QString &reason) {
                                 const QString title = QStringLiteral("Cancel Data Sharing");
                                 const QString message =
                                     answer == DataSharing::Answer::Success
                                         ? QStringLiteral("Participant removed from data sharing.")
                                         : localized(
                                               QStringLiteral("Unable to cancel data sharing due to:\n\n%@"))
                                               .replace(QStringLiteral("%@"), reason);
                                 if (self && self->dialog()->isVisible())
                                     self->showMessage(self->chkShareProjectData, title, message);
                                 else
                                     Alerts::messageOnly(title, message);
                             });
}

void ParticipantsAddEditParticipantViewController::alertViewControllerDidClickButton(
    AlertViewController *alert, int button)
{
    alert->closePopover();
    const QString name = alert->alertName();
    guarded(QStringLiteral("alertViewController:didClickButton:"), [&] {
        // In both questions button 1 is No and button 2 is Yes.
        if (name == QStringLiteral("clearHeadShot") && button == 2) {
            participant_->setHeadShotAttachmentUUID(QString());
            saveWhenStored();
            NotificationCenter::defaultCenter().post(QXParticipantPhotoChangedNotification, participant_);
            showPhoto();
        }
        if (name == QStringLiteral("changeFileOwner")) {
            // Cleared for either answer, as otherwise the form's handlers would stay silent after
            // a No.
            skipIt_ = false;
            if (button == 2) {
                participant_->setFileOwnerFlag(true);
                saveWhenStored();
            } else {
                // The click had ticked the box while the record stayed unchanged, so a No takes
                // the tick away.
                chkFileOwner->setChecked(false);
            }
        }
    });
}

void ParticipantsAddEditParticipantViewController::cancel()
{
    dialog()->setFocus();
    // Each drop made its own row, so three pictures dropped in turn mean three rows to delete, not
    // just the last one shown. Photos of a stored participant are not in this list and stay.
    if (!isStored() && !droppedPhotos_.isEmpty()) {
        Transaction transaction(production_->database());
        for (const auto &photo : std::as_const(droppedPhotos_))
            photo->deleteFromDatabaseWithGroupUUID({});
        transaction.commit();
        releaseRecords(droppedPhotos_, true);
        droppedPhotos_.clear();
        // The participant object can outlive the dialog, so it must not keep the UUID of a deleted
        // photo.
        participant_->setHeadShotAttachmentUUID(QString());
    }
    if (delegate_)
        delegate_->participantsAddEditParticipantViewControllerDidCancel(this);
    else
        dialog()->done(QDialog::Rejected);
}

void ParticipantsAddEditParticipantViewController::save()
{
    dialog()->setFocus();
    // Takes over text still being typed. If moving the focus has already done so, this second pass
    // finds no difference, and nameChanged_ keeps its earlier value.
    controlTextDidEndEditing();
    if (!isStored()) {
        auto master = AppServices::shared() ? AppServices::shared()->masterData() : nullptr;
        Transaction transaction(production_->database());
        // The insert comes first because both the photos and the copy for the master list are made
        // from the inserted participant.
        participant_->insertIntoDatabase(production_->database(), true);
        // Photos dropped before the participant had its UUID get their owner now.
        for (const auto &photo : std::as_const(droppedPhotos_)) {
            photo->setEntityUUID(participant_->participantUUID());
            photo->save();
        }
        // The copy is skipped without a message when the master list already has someone with this
        // email address, or when there is no master data.
        if (chkAddToMaster->isChecked() && master &&
            !master->masterParticipantExistsWithEmailAddress(tfEmail->text())) {
            // The master list is written through its own database, so it needs a transaction apart
            // from the production's.
            Transaction masterTransaction(master->database());
            SavedPeople::copyToMasterList(*master, *participant_, production_);
            masterTransaction.commit();
        }
        transaction.commit();
    }
    // Runs after the participant is stored, so those who are told of the change can find the new
    // values in the database.
    if (nameChanged_) {
        DataSharing::sendRename(*production_, participant_, requestContext_);
        NotificationCenter::defaultCenter().post(QXParticipantNameChangedNotification,
                                                 participant_->participantUUID());
    }
    // With a delegate set, closing the dialog is left to it; without one the dialog closes itself.
    if (delegate_)
        delegate_->participantsAddEditParticipantViewControllerDidSave(this);
    else
        dialog()->done(QDialog::Accepted);
}
