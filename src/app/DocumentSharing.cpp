// The file creator's side of a shared production beyond the publish itself: the invitations accepted since
// the last check, the whole copy uploaded for those who accepted, the report of who may now download it,
// and the reset that makes the next publish a first one.

#include "app/DocumentSharing.h"
#include "app/AppController.h"

#include "app/Document.h"
#include "app/MainWindow.h"
#include "cloud/DataSharingExchange.h"
#include "cloud/ScheduleSystemLoginViewController.h"
#include "cloud/ScheduleSystemLoginWindowController.h"
#include "crew/DataSharingMembership.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/records/MasterParticipant.h"
#include "platform/data/records/Participant.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "platform/data/requests/ServiceEndpoint.h"
#include "platform/util/AllAnswered.h"
#include "platform/util/StringUtil.h"
#include "ui/AlertWindowController.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"
#include "ui/ProgressWindowController.h"

#include <QApplication>
#include <QDateTime>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

// The production's setting: when the last complete contact update started (UTC).
const QString QXLastParticipantContactInfoUTCUpdate = QStringLiteral("QXLastParticipantContactInfoUTCUpdate");

// The participants who accepted an invitation and have no whole copy to download yet, joined by "|".
QString acceptedButNotSharingParticipantUUIDs(Production &production)
{
    RecordList<Participant> people;
    production.retainDataSharingParticipants(people);
    QStringList uuids;
    for (const auto &person : people)
        if (person->dataSharingStatus() == DataSharing::Accepted && !person->fileCreatorFlag())
            uuids << person->participantUUID();
    production.releaseParticipantsAlsoDeleting(people, false);
    return uuids.join(QLatin1Char('|'));
}

// What the user reads when the new whole copy did not go up: that, why when known, and that it is not lost.
QString copyNotUploadedMessage(const QString &reason)
{
    // A refusal of the service ("Failure|-60040|Invalid login or password.") reads as its words, or as its
    // code when it has none.
    QStringList fields = reason.trimmed().split(QLatin1Char('|'));
    QString code;
    if (fields.first().compare(QLatin1String("Failure"), Qt::CaseInsensitive) == 0) {
        fields.removeFirst();
        bool number = false;
        if (!fields.isEmpty() && (fields.first().toLongLong(&number), number))
            code = fields.takeFirst();
    }
    QString why = fields.join(QLatin1Char(' ')).trimmed();
    if (why.isEmpty() && !code.isEmpty())
        why = localized(QStringLiteral("Error: %@")).replace(QStringLiteral("%@"), code);
    QString message = localized(QStringLiteral(
        "The new copy of the file for the participants who accepted the invitation was not uploaded, so "
        "they cannot download it yet."));
    if (!why.isEmpty())
        message += QStringLiteral("\n\n") + why;
    return message + QStringLiteral("\n\n") + localized(QStringLiteral("The next publish will try again."));
}

} // namespace

DocumentSharing::DocumentSharing(Document &document) : document_(document) {}

DocumentSharing::~DocumentSharing() = default;

void DocumentSharing::showPublishStep(const QString &title, const QString &text)
{
    document_.showPublishStep(title, text);
}

QWidget *DocumentSharing::askingWindow() const
{
    if (askingWindow_ && askingWindow_->isVisible())
        return askingWindow_;
    return document_.mainWindow();
}

void DocumentSharing::checkForAcceptedInvitations(QObject *sender)
{
    if (!document_.currentProduction_)
        return;
    // A button of a window asked, or a menu item of the window in front.
    QWidget *asker = qobject_cast<QWidget *>(sender);
    if (!asker && document_.isOwnWindow(QApplication::activeWindow()))
        asker = QApplication::activeWindow();
    askingWindow_ = asker ? asker->window() : nullptr;
    const auto user = document_.currentProduction_->currentUser();
    // Only the creator invites, so only the creator takes the acceptances in.
    if (!user || !user->fileCreatorFlag()) {
        Alerts::messageOnly(QStringLiteral("Check for Accepted Invitations"),
                            QStringLiteral("Only the creator of the production can check for accepted "
                                           "invitations."));
        return;
    }
    // Not while a publish runs: the check shares its progress sheet and would end it.
    if (document_.publishInProgress_) {
        Alerts::messageOnly(ProductionDocument::publishingRefusalTitle(),
                            ProductionDocument::publishingRefusalMessage());
        return;
    }
    AppServices *app = document_.appDelegate();
    if (app && !app->hasInternetConnection()) {
        Alerts::messageOnly(QStringLiteral("Check for Accepted Invitations"),
                            QStringLiteral("NOINTERNETCONNECTION"));
        return;
    }
    qInfo("checkForAcceptedInvitations");
    showPublishStep(QStringLiteral("Checking Accepted Invitations"), QString());
    RecordList<Participant> people;
    document_.currentProduction_->retainDataSharingParticipants(people);
    QList<std::shared_ptr<Participant>> candidates;
    for (const auto &person : people)
        if (person->dataSharingStatus() == DataSharing::Invited ||
            person->dataSharingStatus() == DataSharing::PendingReInvite)
            candidates << person;
    document_.currentProduction_->releaseParticipantsAlsoDeleting(people, false);
    const QString startedAt = stringWithUTCDateTimeFromDate(QDateTime::currentDateTimeUtc());
    const QString since = UserDefaults::standard().stringForKey(QXLastAcceptedInvitationsUTCUpdate);
    const std::shared_ptr<Production> production = document_.currentProduction_;
    QXScheduleRequests::send(
        QXScheduleRequests::checkForAcceptedInvitations(withSignedInDevice(
            {{QXSOAPScheduleSystemUserUUID, UserDefaults::standard().stringForKey(QXScheduleSystemUserUUID)},
             {QXSOAPProductionUUID, production->productionUUID()},
             {QXSOAPLastAcceptedInvitationsUTCDate, since}})),
        QXScheduleRequests::checkForAcceptedInvitationsResult, 120, &document_,
        [this, production, candidates, startedAt](const URLResponse &, const ServiceReply &reply) {
            Alerts::guarded(QStringLiteral("Document, checkForAcceptedInvitations:"), [&] {
                const WritesAllowed publication; // the acceptances are the publication's to record
                if (reply.field(0).trimmed().toUpper() == QLatin1String("FAILURE")) {
                    document_.endPublishing(QStringLiteral("Check Accepted Invitations"),
                                            QStringLiteral("Error: %1").arg(reply.field(1)));
                }
                int accepted = 0;
                const QStringList fields = reply.fields();
                if (!reply.field(1).isEmpty()) {
                    for (qsizetype i = 1; i + 1 < fields.size(); i += 2) {
                        const QString participantUUID = fields.at(i).toLower();
                        for (const auto &candidate : candidates) {
                            if (candidate->participantUUID().toLower() != participantUUID ||
                                candidate->dataSharingStatus() == DataSharing::Accepted)
                                continue;
                            showPublishStep({}, QStringLiteral("%1 accepted...").arg(candidate->fullName()));
                            ++accepted;
                            candidate->setDataSharingStatus(DataSharing::Accepted);
                            candidate->setInvitationAcceptedDate(
                                stringWithUTCDateFromDate(QDateTime::currentDateTimeUtc()));
                            candidate->setScheduleSystemUserUUID(fields.at(i + 1).toLower());
                            candidate->save();
                            NotificationCenter::defaultCenter().post(QXDataSharingStatusChangedNotification,
                                                                     candidate->participantUUID());
                        }
                    }
                }
                UserDefaults::standard().setString(startedAt, QXLastAcceptedInvitationsUTCUpdate);
                if (accepted > 0 && !production->publishedDate().isEmpty()) {
                    // A whole copy goes up with the next publish, which starts now without its question.
                    document_.fileUploadRequiredAfterNextPost_ = true;
                    qInfo("checkForNewVersionThenPublish");
                    document_.checkForNewVersionThenPublish();
                    return;
                }
                askingWindow_ = nullptr; // no copy follows this check
                if (accepted > 0) {
                    document_.endPublishing(
                        QStringLiteral("Invitaions Accepted"),
                        accepted == 1
                            ? QStringLiteral(
                                  "1 participant accepted the invitation to join the project.\n\nYou "
                                  "will need to publish the project before this participant will "
                                  "be able to download the file.")
                            : QStringLiteral(
                                  "%1 participants accepted the invitation to join the project.\n\n"
                                  "You will need to publish the project before these participants "
                                  "will be able to download the file.")
                                  .arg(accepted));
                    return;
                }
                document_.endPublishing({}, {});
            });
        });
}

void DocumentSharing::uploadFileToCloudServer()
{
    if (!document_.currentProduction_)
        return;
    const DataSharingExchange::Account account{document_.publishLogin_, document_.publishPassword_};
    const QString userUUID = UserDefaults::standard().stringForKey(QXScheduleSystemUserUUID);
    DataSharingExchange::uploadWholeFileCopy(
        document_.currentProduction_, document_.fileURL_, account, &document_,
        [this](const QString &text) { showPublishStep(QStringLiteral("Upload File"), text); },
        [this, userUUID](const DataSharingExchange::Outcome &outcome) {
            Alerts::guarded(QStringLiteral("Document, uploadFileToCloudServer:"), [&] {
                NotificationCenter::defaultCenter().post(QXFileUploadedToCloudNotification, outcome.message);
                if (!outcome.ok) {
                    // Those who accepted still have no copy to download: the next publish uploads one.
                    document_.fileUploadRequiredAfterNextPost_ = true;
                    const bool reopen = document_.reopenFile_;
                    document_.reopenFile_ = false;
                    QWidget *over = askingWindow();
                    askingWindow_ = nullptr;
                    document_.endPublishing({}, {});
                    AlertWindowController::runAlertOver(
                        over, AlertWindowController::messageOnly, localized(QStringLiteral("Upload File")),
                        copyNotUploadedMessage(outcome.message), localized(QStringLiteral("OK")));
                    if (reopen)
                        document_.reopenAfterDownload();
                    return;
                }
                askingWindow_ = nullptr;
                updateServerWithAcceptedDataSharingParticipants(userUUID);
            });
        });
}

void DocumentSharing::updateServerWithAcceptedDataSharingParticipants(const QString &userUUID)
{
    if (!document_.currentProduction_)
        return;
    showPublishStep(QStringLiteral("Updating Data Sharing"),
                    QStringLiteral("Notifying invited participants..."));
    // Actors take no part in the data sharing of this system: only the participants are reported.
    const QString accepted = acceptedButNotSharingParticipantUUIDs(*document_.currentProduction_);
    const auto finish = [this] {
        const bool reopen = document_.reopenFile_;
        document_.reopenFile_ = false;
        document_.endPublishing({}, {});
        document_.publishFinished();
        if (reopen)
            document_.reopenAfterDownload();
    };
    if (accepted.isEmpty()) {
        finish();
        return;
    }
    const std::shared_ptr<Production> production = document_.currentProduction_;
    QXScheduleRequests::send(
        QXScheduleRequests::updateAcceptedInvitations(
            withSignedInDevice({{QXSOAPProductionUUID, production->productionUUID()},
                                {QXSOAPParticipantUUID, accepted},
                                {QXSOAPScheduleSystemUserUUID, userUUID}})),
        QXScheduleRequests::updateAcceptedInvitationsResult, 200, &document_,
        [this, production, accepted, finish](const URLResponse &, const ServiceReply &reply) {
            Alerts::guarded(
                QStringLiteral("Document, updateServerWithAcceptedDataSharingParticipants:"), [&] {
                    const WritesAllowed publication;
                    if (!reply.hasNoFailure() || reply.text().isEmpty()) {
                        document_.reopenFile_ = false;
                        document_.endPublishing(
                            QStringLiteral("Post Updated Invitation Acceptances"),
                            QStringLiteral("Server was unable to update accepted invitations. Please "
                                           "contact ") +
                                DataSharingExchange::supportAddress());
                        return;
                    }
                    for (const QString &uuid : accepted.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
                        if (const auto participant = production->getParticipantForUUID(uuid)) {
                            participant->setDataSharingStatus(DataSharing::SharingData);
                            participant->save();
                            NotificationCenter::defaultCenter().post(QXDataSharingStatusChangedNotification,
                                                                     participant->participantUUID());
                        }
                    }
                    finish();
                });
        });
}

void DocumentSharing::resetForPublication(QObject *)
{
    if (!document_.currentProduction_ || !document_.database_)
        return;
    const auto user = document_.currentProduction_->currentUser();
    // The others' files become obsolete: only the creator of the production may do this.
    if (!user || !user->fileCreatorFlag()) {
        Alerts::messageOnly(
            QStringLiteral("Reset for Publication"),
            QStringLiteral("Only the creator of the production can reset it for publication."));
        return;
    }
    if (Alerts::alert(
            QStringLiteral("resetForPublication"), QStringLiteral("Reset for Publication"),
            QStringLiteral("Are you sure you want to reset the project for publication? If you have "
                           "shared the file with anyone else, their files will become obsolete and "
                           "any changes they have made will be lost."),
            {localized(QStringLiteral("YES")), localized(QStringLiteral("NO"))}) != 1)
        return;
    {
        // The production is saved first and the log emptied after, in one transaction: the save's own log
        // row goes with the rest.
        Transaction transaction(*document_.database_, Transaction::Kind::Immediate);
        document_.currentProduction_->setPublishedDate(QString());
        document_.currentProduction_->save();
        document_.database_->execute(QStringLiteral("DELETE FROM tblDataChangeLog"));
        transaction.commit();
    }
    document_.checkForDataUpdates(nullptr);
}

bool DocumentSharing::copyOwedToAcceptedParticipants() const
{
    const auto &production = document_.currentProduction_;
    if (!production || production->publishedDate().isEmpty())
        return false;
    const auto user = production->currentUser();
    return user && user->fileCreatorFlag() && !acceptedButNotSharingParticipantUUIDs(*production).isEmpty();
}

void DocumentSharing::shouldUpdatesBeDownloaded()
{
    MainWindow *w = document_.mainWindow();
    if (!w || !document_.currentProduction_ || document_.currentProduction_->publishedDate().isEmpty())
        return;
    AppServices *app = document_.appDelegate();
    const auto master = app ? app->masterData() : nullptr;
    if (master && master->settingValueForKey(QXCheckForUpdatesOnOpeningFile) == QLatin1String("Y") &&
        !w->bxChangesToDownload->isHidden())
        document_.publish(nullptr);
}

namespace {

// The account details, as getScheduleSystemAccountInfo answers them, copied onto a crew record: the fields
// by position that the record keeps.
template <typename Person> void copyAccountDetails(const ServiceReply &reply, Person &person)
{
    person.setFirstName(reply.field(4));
    person.setLastName(reply.field(5));
    person.setPhone(reply.field(6));
    person.setEmailAddress(reply.field(7));
    person.setAddress1(reply.field(8));
    person.setAddress2(reply.field(9));
    person.setAddress3(reply.field(10));
    person.setCity(reply.field(11));
    person.setState(reply.field(12));
    person.setPostalCode(reply.field(13));
    person.setMasterCountryUUID(reply.field(14));
    person.setDataMethod(reply.field(15).toLongLong());
    person.setNameForSignature(reply.field(18));
    person.setSignatureFont(reply.field(19));
    person.setSignatureFontSize(reply.field(20).toLongLong());
}

bool isAccountReply(const ServiceReply &reply)
{
    const QString status = reply.field(0).trimmed().toUpper();
    return status != QLatin1String("FAILURE") && status == QLatin1String("SUCCESS");
}

} // namespace

void DocumentSharing::updateContactInfo(QObject *)
{
    if (!document_.currentProduction_)
        return;
    QString login;
    QString password;
    {
        auto *prompt = new ScheduleSystemLoginWindowController; // deletes itself once closed
        prompt->loginView()->setVerifyOnly(true);
        const int response = prompt->runModal();
        login = prompt->loginView()->tfLogin->text();
        password = prompt->loginView()->tfPassword->text();
        prompt->close();
        if (response == ScheduleSystemLoginViewController::Cancelled)
            return;
    }
    struct Run {
        QString login;
        QString password;
        QPointer<ProgressWindowController> progress;
        int step = 0;
        void advance(const QString &name)
        {
            if (!progress)
                return;
            progress->pgiProgress->setRange(0, 100);
            progress->setStep(++step, QStringLiteral("Updating %1...").arg(name));
        }
        void close()
        {
            if (progress)
                progress->close();
        }
    };
    auto run = std::make_shared<Run>();
    run->login = login;
    run->password = password;
    run->progress = new ProgressWindowController;
    run->progress->beginSpinning(QStringLiteral("Updating Participant Contact Info"),
                                 QStringLiteral("Requesting list of updated contacts..."));
    const QString startedAt = stringWithUTCDateTimeFromDate(QDateTime::currentDateTimeUtc());
    const std::shared_ptr<Production> production = document_.currentProduction_;
    QVariantMap values{
        {QXSOAPScheduleSystemUserUUID, UserDefaults::standard().stringForKey(QXScheduleSystemUserUUID)},
        {QXSOAPProductionUUID, production->productionUUID()}};
    const QString since = production->settingValueForKey(QXLastParticipantContactInfoUTCUpdate);
    if (!since.isEmpty())
        values.insert(QXSOAPLastContactInfoUpdateUTCDate, since);
    // One account read: `done` runs once its reply is in, whatever it says.
    const auto readAccount = [this, run](const QString &accountUUID,
                                         std::function<void(const ServiceReply &)> done) {
        QXScheduleRequests::send(
            QXScheduleRequests::getScheduleSystemAccountInfo({{QXSOAPLogin, run->login},
                                                              {QXSOAPPassword, run->password},
                                                              {QXSOAPScheduleSystemUserUUID, accountUUID}}),
            QXScheduleRequests::getScheduleSystemAccountInfoResult, 120, &document_,
            [done](const URLResponse &, const ServiceReply &reply) {
                Alerts::guarded(QStringLiteral("Document, updateContactInfo: - account"),
                                [&] { done(reply); });
            });
    };
    QXScheduleRequests::send(
        QXScheduleRequests::checkForUpdatedContactInfo(withSignedInDevice(values)),
        QXScheduleRequests::checkForUpdatedContactInfoResult, 120, &document_,
        [this, run, production, startedAt, readAccount](const URLResponse &, const ServiceReply &reply) {
            Alerts::guarded(QStringLiteral("Document, updateContactInfo:"), [&] {
                const bool failed = reply.field(0).trimmed().toUpper() == QLatin1String("FAILURE");
                if (failed) {
                    Alerts::messageOnly(QStringLiteral("Check Participant Contact Info"),
                                        QStringLiteral("Error: %1").arg(reply.field(1)));
                    run->close();
                }
                const auto self = production->currentUser();
                if (self && self->fileCreatorFlag()) {
                    run->advance(self->fullName());
                    readAccount(self->scheduleSystemUserUUID(), [self](const ServiceReply &account) {
                        if (!isAccountReply(account))
                            return;
                        copyAccountDetails(account, *self);
                        self->save();
                        NotificationCenter::defaultCenter().post(QXContactDataChangedNotification,
                                                                 self->participantUUID());
                    });
                }
                if (failed)
                    return;
                const auto finish = [run, production, startedAt](qsizetype listed) {
                    production->setSettingValueForKey(startedAt, QXLastParticipantContactInfoUTCUpdate);
                    run->close();
                    Alerts::messageOnly(
                        QStringLiteral("Check Participant Contact Info"),
                        QStringLiteral("Contact information updated for %1 participants.").arg(listed));
                };
                const QStringList fields = reply.fields();
                if (reply.field(1).isEmpty()) {
                    production->setSettingValueForKey(startedAt, QXLastParticipantContactInfoUTCUpdate);
                    run->close();
                    Alerts::messageOnly(QStringLiteral("Check Participant Contact Info"),
                                        QStringLiteral("All participant contact info is up to date."));
                    return;
                }
                const qsizetype listed = fields.size() - 1;
                AppServices *app = document_.appDelegate();
                const auto master = app ? app->masterData() : nullptr;
                QList<QPair<std::shared_ptr<Participant>, std::shared_ptr<MasterParticipant>>> reads;
                for (qsizetype i = 1; i < fields.size(); ++i) {
                    const QString accountUUID = fields.at(i).toLower();
                    RecordList<Participant> found;
                    production->retainParticipantForScheduleSystemUserUUID(found, accountUUID);
                    const auto participant = found.isEmpty() ? nullptr : found.front();
                    production->releaseParticipantsAlsoDeleting(found, false);
                    if (!participant)
                        continue;
                    reads.append({participant,
                                  master ? master->getMasterParticipantForScheduleSystemUserUUID(accountUUID)
                                         : nullptr});
                }
                if (reads.isEmpty()) {
                    finish(listed);
                    return;
                }
                // The accounts' replies may come back in any order: the run ends when all are in.
                const auto answered = allAnswered(reads.size(), [finish, listed] { finish(listed); });
                for (const auto &read : std::as_const(reads)) {
                    const auto participant = read.first;
                    const auto person = read.second;
                    run->advance(participant->fullName());
                    readAccount(participant->scheduleSystemUserUUID(), [participant, person, answered](
                                                                           const ServiceReply &account) {
                        if (isAccountReply(account)) {
                            copyAccountDetails(account, *participant);
                            participant->save();
                            NotificationCenter::defaultCenter().post(QXContactDataChangedNotification,
                                                                     participant->participantUUID());
                            if (person) {
                                copyAccountDetails(account, *person);
                                person->save();
                                NotificationCenter::defaultCenter().post(QXContactDataChangedNotification,
                                                                         person->masterParticipantUUID());
                            }
                        }
                        answered();
                    });
                }
            });
        });
}
