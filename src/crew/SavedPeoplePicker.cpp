/*
 * Carries people between the master list and a production, and runs the dialog that picks one of
 * the saved people. Both directions keep the person's UUID, and the picker relies on that to leave
 * out those already in the crew. The picker retains the production's participants once, then
 * rebuilds its rows from the master list on each refresh, with one cell widget per person that
 * follows change notifications for its record. It writes nobody into the production itself: it
 * closes the dialog with outcome_ set and, for a pick, the person in selected_.
 */
#include "crew/SavedPeoplePicker.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Attachment.h"
#include "platform/data/records/MasterAttachment.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Brings back a record deleted earlier under that UUID; answers whether there was one.
template <class T> bool restoreDeleted(const std::shared_ptr<Database> &db, const QString &uuid)
{
    // Table and key names can't be bound as SQL parameters, so they are put into the text from the
    // record type's schema; the UUID is bound.
    const QString table = T::staticSchema().tableName();
    const QString key = T::staticSchema().keyColumn();
    Statement st = db->prepare(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND DeletedFlag = 1").arg(table, key));
    st.bindAll({uuid});
    // A UUID that is unknown or belongs to a live record counts 0 and answers false, with nothing
    // written.
    if (!st.step() || st.integer(0) == 0)
        return false;
    db->execute(QStringLiteral("UPDATE %1 SET DeletedFlag = 0 WHERE %2 = ?").arg(table, key), {uuid});
    return true;
}

QPixmap standardUserPicture()
{
    return QApplication::style()->standardIcon(QStyle::SP_DirHomeIcon).pixmap(48, 48);
}

} // namespace

namespace SavedPeople {

// Changes the object in memory only; the caller must save or insert it. Ownership flags, sharing
// status and production UUID are not touched, so addToProduction sets them itself.
void copyFromMasterParticipant(Participant &participant, const MasterParticipant &person)
{
    participant.setUuid(person.masterParticipantUUID());
    participant.setScheduleSystemUserUUID(person.scheduleSystemUserUUID());
    participant.setFirstName(person.firstName());
    participant.setLastName(person.lastName());
    participant.setEmailAddress(person.emailAddress());
    participant.setPhone(person.phone());
    participant.setDataMethod(person.dataMethod());
    participant.setSidesSize(person.sidesSize());
    participant.setHeadShotAttachmentUUID(person.headShotAttachmentUUID());
}

// The photo is settled before the person is inserted, so the person is written once with its final
// photo reference. production may be null; a photo the master list lacks can't be fetched then.
void copyToMasterList(MasterData &master, const Participant &participant,
                      const std::shared_ptr<Production> &production)
{
    auto person = std::make_shared<MasterParticipant>();
    person->setUuid(participant.participantUUID());
    person->setScheduleSystemUserUUID(participant.scheduleSystemUserUUID());
    person->setFirstName(participant.firstName());
    person->setLastName(participant.lastName());
    person->setEmailAddress(participant.emailAddress());
    person->setPhone(participant.phone());
    person->setDataMethod(participant.dataMethod());
    person->setSidesSize(participant.sidesSize());
    QString photo = participant.headShotAttachmentUUID();
    // The saved person names only a photo the master list holds: copied across when it lacks it.
    if (!photo.isEmpty() && !master.getMasterAttachmentForUUID(photo)) {
        const auto attachment = production ? production->getAttachmentForUUID(photo) : nullptr;
        if (attachment) {
            auto copy = std::make_shared<MasterAttachment>();
            // The copy keeps the attachment's UUID, so the same head shot reference resolves in
            // the master list as in the production.
            copy->setUuid(attachment->attachmentUUID());
            copy->setEntityUUID(participant.participantUUID());
            copy->setAttachmentDescription(attachment->attachmentDescription());
            copy->setFileName(attachment->fileName());
            copy->setAttachmentData(attachment->attachmentData());
            copy->setThumbnailData(attachment->thumbnailData());
            copy->insertIntoDatabase(master.database(), false);
        } else {
            // Neither side has the photo, so the person is saved with no reference rather than one
            // that leads nowhere.
            photo.clear();
        }
    }
    person->setHeadShotAttachmentUUID(photo);
    person->insertIntoDatabase(master.database(), false);
}

// Person and photo are written within one transaction, committed only after both are done. Answers
// the UUID, which is the same in the master list and the production.
QString addToProduction(Production &production, const MasterParticipant &person)
{
    const QString uuid = person.masterParticipantUUID();
    Transaction transaction(production.database());
    std::shared_ptr<Participant> participant;
    // Someone removed from this production earlier comes back as the same record instead of being
    // inserted a second time under that UUID.
    if (restoreDeleted<Participant>(production.database(), uuid)) {
        participant = production.getParticipantForUUID(uuid);
        // The restore went straight to the table, so an object the production hands out may still
        // carry the deleted flag; it is brought into line here.
        if (participant && participant->deletedFlag())
            participant->setDeletedFlag(false);
    }
    // Must be read before the next step makes a new object: after that the pointer is never null,
    // and a new person would be saved instead of inserted.
    const bool restored = participant != nullptr;
    if (!participant)
        participant = std::make_shared<Participant>();
    copyFromMasterParticipant(*participant, person);
    // A restored record can still hold the flags and sharing status of its earlier time in the
    // crew, so they are reset for restored and new people alike.
    participant->setFileCreatorFlag(false);
    participant->setFileOwnerFlag(false);
    participant->setDataSharingStatus(0);
    participant->setProductionUUID(production.productionUUID());
    if (restored)
        participant->save();
    else
        participant->insertIntoDatabase(production.database(), false);

    const QString photo = participant->headShotAttachmentUUID();
    if (!photo.isEmpty() && !production.getAttachmentForUUID(photo)) {
        auto master = AppServices::shared() ? AppServices::shared()->masterData() : nullptr;
        const auto source = master ? master->getMasterAttachmentForUUID(photo) : nullptr;
        // The participant is already written with the photo's UUID at this point, so dropping the
        // reference takes a second save.
        if (!source) {
            participant->setHeadShotAttachmentUUID(QString());
            participant->save();
        } else {
            std::shared_ptr<Attachment> attachment;
            // Photos follow the same path as people: a deleted attachment under this UUID is
            // revived, otherwise a new one is made. Either way its contents are then overwritten
            // from the master list's copy.
            if (restoreDeleted<Attachment>(production.database(), photo)) {
                attachment = production.getAttachmentForUUID(photo);
                if (attachment && attachment->deletedFlag())
                    attachment->setDeletedFlag(false);
            }
            const bool attachmentRestored = attachment != nullptr;
            if (!attachment) {
                attachment = std::make_shared<Attachment>();
                // The participant's head shot reference already names this UUID, so the new
                // attachment must take it over.
                attachment->setUuid(photo);
            }
            attachment->setProductionUUID(production.productionUUID());
            attachment->setEntityUUID(participant->participantUUID());
            attachment->setAttachmentDescription(source->attachmentDescription());
            attachment->setFileName(source->fileName());
            attachment->setAttachmentData(source->attachmentData());
            attachment->setThumbnailData(source->thumbnailData());
            if (attachmentRestored)
                attachment->save();
            else
                attachment->insertIntoDatabase(production.database(), false);
        }
    }
    transaction.commit();
    return uuid;
}

} // namespace SavedPeople

// ---- row cell ----

ParticipantsParticipantCellView::ParticipantsParticipantCellView(QWidget *parent) : QWidget(parent)
{
    imgHeadShot = new QLabel(this);
    imgHeadShot->setFixedSize(48, 48);
    imgHeadShot->setAlignment(Qt::AlignCenter);
    lblParticipantName = new QLabel(this);
    QFont bold = lblParticipantName->font();
    bold.setBold(true);
    lblParticipantName->setFont(bold);
    lblEmail = new QLabel(this);
    lblPhone = new QLabel(this);
    lblStatusLabel = new QLabel(localized(QStringLiteral("Status:")), this);
    lblStatus = new QLabel(this);
    cmdNotify = new QPushButton(localized(QStringLiteral("Notify")), this);
    auto *text = new QVBoxLayout;
    text->setSpacing(1);
    text->addWidget(lblParticipantName);
    text->addWidget(lblEmail);
    text->addWidget(lblPhone);
    auto *status = new QHBoxLayout;
    status->addWidget(lblStatusLabel);
    status->addWidget(lblStatus);
    status->addWidget(cmdNotify);
    text->addLayout(status);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(imgHeadShot);
    layout->addLayout(text, 1);
    // Notifications can arrive before a person is set, which is why both handlers test
    // masterParticipant_ first.
    observe();
}

ParticipantsParticipantCellView::~ParticipantsParticipantCellView()
{
    // The registered callbacks capture this, so they must be gone before the cell is.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void ParticipantsParticipantCellView::observe()
{
    auto &center = NotificationCenter::defaultCenter();
    // Called by the constructor and again by setMasterParticipant; removing first keeps each
    // notification registered once, not twice.
    center.removeObserver(this);
    center.addObserver(this, QXParticipantPhotoChangedNotification,
                       [this](const Notification &n) { participantPhotoChanged(n); });
    center.addObserver(this, QXContactDataChangedNotification,
                       [this](const Notification &n) { contactInfoChanged(n); });
}

void ParticipantsParticipantCellView::contactInfoChanged(const Notification &notification)
{
    // This notification carries the UUID as a string, while the photo one carries the record.
    // Setting the same person again rereads the labels and photo from the record.
    if (masterParticipant_ && notification.objectAs<QString>() == masterParticipant_->masterParticipantUUID())
        setMasterParticipant(masterParticipant_);
}

void ParticipantsParticipantCellView::participantPhotoChanged(const Notification &notification)
{
    const auto person = notification.objectAs<std::shared_ptr<MasterParticipant>>();
    // Compared by UUID, so a different object for the same person also counts.
    if (person && masterParticipant_ &&
        person->masterParticipantUUID() == masterParticipant_->masterParticipantUUID())
        Alerts::guarded(QStringLiteral("Participant Cell, participantPhotoChanged:"),
                        [this] { showPhoto(); });
}

// Needs masterParticipant_ to be set. The placeholder goes in first, so a person without a photo,
// or with one that can't be shown, keeps it.
void ParticipantsParticipantCellView::showPhoto()
{
    imgHeadShot->setPixmap(standardUserPicture());
    const QString uuid = masterParticipant_->headShotAttachmentUUID();
    if (uuid.isEmpty())
        return;
    auto master = AppServices::shared() ? AppServices::shared()->masterData() : nullptr;
    const auto attachment = master ? master->getMasterAttachmentForUUID(uuid) : nullptr;
    QPixmap photo;
    // An attachment that exists but whose thumbnail can't be decoded matches neither branch: the
    // placeholder stays and the reference is kept.
    if (attachment && photo.loadFromData(attachment->thumbnailData())) {
        // The label is fixed at 48 by 48, so a 96 by 48 thumbnail is drawn at 48 by 24.
        imgHeadShot->setPixmap(
            photo.scaled(imgHeadShot->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else if (!attachment) {
        // The photo is gone from the master list: the dangling reference is cleared.
        masterParticipant_->setHeadShotAttachmentUUID(QString());
        masterParticipant_->save();
    }
}

void ParticipantsParticipantCellView::setMasterParticipant(std::shared_ptr<MasterParticipant> person)
{
    masterParticipant_ = std::move(person);
    // Null leaves the cell unsubscribed with its labels unchanged; a real person is subscribed
    // again below.
    NotificationCenter::defaultCenter().removeObserver(this);
    if (!masterParticipant_)
        return;
    observe();
    showPhoto();
    lblParticipantName->setText(masterParticipant_->lastName() + QStringLiteral(", ") +
                                masterParticipant_->firstName());
    lblEmail->setText(masterParticipant_->emailAddress());
    lblPhone->setText(masterParticipant_->phone());
    // Hidden widgets take no room in a layout, so the size hint refreshView asks for afterwards
    // leaves this line out.
    lblStatus->setVisible(false);
    lblStatusLabel->setVisible(false);
    cmdNotify->setVisible(false);
}

// ---- picker ----

SelectMasterParticipantViewController::SelectMasterParticipantViewController(QObject *parent)
    : ViewController(QStringLiteral("selectMasterParticipantViewController"), parent)
{
}

// Gives back the crew retained in viewDidLoad; cleanHouse then does the same for the saved people.
SelectMasterParticipantViewController::~SelectMasterParticipantViewController()
{
    if (production_)
        production_->releaseParticipantsAlsoDeleting(participants_, false);
    cleanHouse();
}

QDialog *SelectMasterParticipantViewController::dialog()
{
    // The cast holds only as long as loadView builds a QDialog.
    return static_cast<QDialog *>(view());
}

QWidget *SelectMasterParticipantViewController::loadView()
{
    auto *d = new QDialog;
    d->setObjectName(nibName());
    d->setWindowTitle(localized(QStringLiteral("Saved People")));
    tfSearch = new QLineEdit(d);
    tfSearch->setObjectName(QStringLiteral("tfSearch"));
    tfSearch->setPlaceholderText(localized(QStringLiteral("Search")));
    tfSearch->setClearButtonEnabled(true);
    tvParticipants = new QListWidget(d);
    tvParticipants->setObjectName(QStringLiteral("tvParticipants"));
    cmdAdd = new QPushButton(localized(QStringLiteral("New Person")), d);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")), d);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Return in the list chooses the person there, not a button.
    cmdAdd->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdAdd);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(d);
    layout->addWidget(tfSearch);
    layout->addWidget(tvParticipants);
    layout->addLayout(buttons);
    d->resize(420, 480);
    return d;
}

void SelectMasterParticipantViewController::viewDidLoad()
{
    // editingFinished comes on Return or when the field loses focus, so typing alone does not
    // filter. Emptying the field refreshes at once through the next connection.
    connect(tfSearch, &QLineEdit::editingFinished, this,
            [this] { guarded(QStringLiteral("controlTextDidEndEditing:"), [this] { refreshView(); }); });
    connect(tfSearch, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.isEmpty())
            guarded(QStringLiteral("searchFieldDidEndSearching:"), [this] { refreshView(); });
    });
    // A person is chosen by a click on the row, a double click or Return; moving through the list with the
    // keyboard (or tabbing into it) only browses.
    connect(tvParticipants, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { select(tvParticipants->row(item)); });
    // A double click can raise both signals, so select may run twice for one choice; its outcome_
    // test drops the second call.
    connect(tvParticipants, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { select(tvParticipants->row(item)); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { addParticipant(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
    // master_ has to be set before refreshView, which shows an empty list without it.
    master_ = AppServices::shared() ? AppServices::shared()->masterData() : nullptr;
    guarded(QStringLiteral("viewDidLoad"), [this] {
        // The crew is read once, ahead of the first refresh, because refreshView uses it to leave
        // people out. production_ must therefore be set before the view loads.
        if (production_)
            production_->retainParticipantsAll(participants_);
        refreshView();
    });
}

void SelectMasterParticipantViewController::cleanHouse()
{
    // Releases just the people being listed; refreshView has already given back those it filtered
    // out.
    if (master_)
        master_->releaseMasterParticipantsAlsoDeleting(masterParticipants_, false);
    masterParticipants_.clear();
    if (isViewLoaded()) {
        const QSignalBlocker blocker(tvParticipants);
        tvParticipants->clear();
    }
}

void SelectMasterParticipantViewController::refreshView()
{
    cleanHouse();
    if (!master_)
        return;
    RecordList<MasterParticipant> all;
    master_->retainMasterParticipantsAll(all);
    // A crew member added from the master list has the saved person's UUID, so comparing UUIDs is
    // enough to find them.
    QSet<QString> crew;
    for (const auto &p : std::as_const(participants_))
        crew.insert(p->participantUUID());
    // Ordered by last name, then first name, ignoring case: "adams, Zoe" comes before "Baker,
    // Amy", and "Baker, Amy" before "baker, Tom". Equal names stay in the order they were read.
    std::stable_sort(all.begin(), all.end(), [](const auto &a, const auto &b) {
        const int last = a->lastName().compare(b->lastName(), Qt::CaseInsensitive);
        return last != 0 ? last < 0 : a->firstName().compare(b->firstName(), Qt::CaseInsensitive) < 0;
    });
    // Both sides are upper-cased and matched anywhere in the name, so "an" finds "Dan". Spaces
    // typed around the text count as part of it.
    const QString search = tfSearch->text().toUpper();
    RecordList<MasterParticipant> dropped;
    for (const auto &m : std::as_const(all)) {
        const bool keep = !crew.contains(m->masterParticipantUUID()) &&
                          (search.isEmpty() || m->fullName().toUpper().contains(search));
        (keep ? masterParticipants_ : dropped) << m;
    }
    // People left out don't enter masterParticipants_, so a later cleanHouse would not release
    // them; it has to happen here.
    master_->releaseMasterParticipantsAlsoDeleting(dropped, false);
    const QSignalBlocker blocker(tvParticipants);
    // Row n of the list must stay entry n of masterParticipants_, since select looks the person up
    // by row number.
    for (const auto &m : std::as_const(masterParticipants_)) {
        auto *item = new QListWidgetItem(tvParticipants);
        auto *cell = new ParticipantsParticipantCellView;
        cell->setMasterParticipant(m);
        // An item does not take its height from the widget placed on it. The hint is read after
        // the person is set, when the labels have their final text.
        item->setSizeHint(cell->sizeHint());
        tvParticipants->setItemWidget(item, cell);
    }
}

void SelectMasterParticipantViewController::addParticipant()
{
    // Once a person is chosen, a late click on a button must not replace that outcome.
    if (outcome_ == Outcome::Selected)
        return;
    // If the search field has the focus, this ends its editing, so the refresh it triggers runs
    // while the dialog is still open.
    dialog()->setFocus();
    // Set before done(), because that ends the dialog and signals its finish to whoever is waiting
    // for the outcome.
    outcome_ = Outcome::AddParticipant;
    dialog()->done(QDialog::Accepted);
}

void SelectMasterParticipantViewController::cancel()
{
    if (outcome_ == Outcome::Selected)
        return;
    dialog()->setFocus();
    outcome_ = Outcome::Cancelled;
    dialog()->done(QDialog::Rejected);
}

void SelectMasterParticipantViewController::select(int row)
{
    // QListWidget::row answers -1 for an item it doesn't hold. A row past the end yields a null
    // person below, and the dialog stays open.
    if (outcome_ == Outcome::Selected || row < 0)
        return;
    // The shared pointer keeps the chosen person alive after cleanHouse empties the list.
    selected_ = masterParticipants_.value(row);
    if (!selected_)
        return;
    outcome_ = Outcome::Selected;
    dialog()->done(QDialog::Accepted);
}
