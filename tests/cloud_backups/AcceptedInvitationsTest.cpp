// The creator's side of bringing crew into a shared production, against korvane-service and the storage
// emulator: the acceptances are collected through the Production menu, a published production then publishes
// a new whole copy for them and reports them, after which they share data and can download that copy; and the
// reset that makes the next publish a first one.

#include "app/AppController.h"
#include "app/MainWindow.h"
#include "app/SharingStatusCheck.h"
#include "cloud/DataSharingExchange.h"
#include "cloud/ScheduleSystemLoginViewController.h"
#include "cloud_backups/SignedInFixture.h"
#include "crew/ParticipantsViewController.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/requests/BlobTransfer.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "platform/data/requests/ServiceEndpoint.h"
#include "platform/data/requests/SoapEnvelope.h"
#include "platform/util/StringCipher.h"
#include "support/LocalHttpServer.h"
#include "support/MenuItems.h"
#include "support/PostgresServer.h"
#include "support/ScheduleServiceAsk.h"
#include "support/Screenshot.h"
#include "support/ServiceRelay.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QUuid>
#include <QWindow>

namespace {

const auto ask = askScheduleService;

class AcceptedInvitationsTest : public SignedInCloudTest {
protected:
    void SetUp() override
    {
        SignedInCloudTest::SetUp();
        UserDefaults::standard().setString(QStringLiteral("script.sup"), QXScheduleSystemUserName);
        app.internet = true;
    }

    // The password at each of `prompts` prompts, after `before` answers.
    // The password at each of `prompts` prompts.
    void answerPrompts(int prompts)
    {
        for (int i = 0; i < prompts; ++i)
            runner().answerWith([](const ModalRequest &login) {
                EXPECT_EQ(login.name, QStringLiteral("scheduleSystemLoginWindowController"))
                    << qPrintable(login.title) << ": " << qPrintable(login.message);
                login.widget->findChild<QLineEdit *>(QStringLiteral("tfPassword"))
                    ->setText(QStringLiteral("secret1"));
                return int(ScheduleSystemLoginViewController::LoggedIn);
            });
    }

    Database store()
    {
        return Database(cloud.temp().filePath(QStringLiteral("service/korvane-service.sqlite")));
    }

    void trigger(const QString &text)
    {
        QAction *item = menuItem(controller.mainMenu(), text);
        ASSERT_NE(item, nullptr) << qPrintable(text);
        item->trigger();
    }

    // A production registered and published whole through the Publish button, with crew member Ben invited
    // on the service.
    Document *publishedWithInvitee()
    {
        Document *document = newProduction(dir.filePath(QStringLiteral("Pilot.korvaneqx")));
        if (!document)
            return nullptr;
        const auto production = document->currentProduction();
        ben = std::make_shared<Participant>();
        ben->setProductionUUID(production->productionUUID());
        ben->setFirstName(QStringLiteral("Ben"));
        ben->setLastName(QStringLiteral("Cam"));
        ben->setEmailAddress(QStringLiteral("ben.cam@example.com"));
        ben->setDataSharingStatus(2);
        ben->insertIntoDatabase(document->database(), true);
        runner().reset();
        runner().answer(1);
        answerPrompts(1);
        QTest::mouseClick(document->mainWindow()->cmdPublish, Qt::LeftButton);
        EXPECT_TRUE(waitFor(
            [&] {
                return !production->publishedDate().isEmpty() &&
                       document->mainWindow()->cmdPublish->isEnabled();
            },
            90000))
            << qPrintable(runner().lastAsked().message);
        EXPECT_TRUE(
            ask(QStringLiteral("inviteParticipant"),
                CloudServices::invitationValues(user, cloud.deviceOf(user), production->productionUUID(),
                                                ben->participantUUID(), QStringLiteral("Ben"),
                                                QStringLiteral("Cam"), QStringLiteral("ben.cam@example.com")))
                .isSuccess());
        return document;
    }

    // The Publish button of a published production: "YES" to its question, the password, and then until Ben
    // is reported as sharing data and the publish has ended.
    bool publishUntilBenSharesData(Document *document)
    {
        runner().reset();
        runner().answer(1); // "Are you sure you want to upload your changes and download updates?"
        answerPrompts(1);
        QTest::mouseClick(document->mainWindow()->cmdPublish, Qt::LeftButton);
        const auto production = document->currentProduction();
        return waitFor(
            [&] {
                return production->getParticipantForUUID(ben->participantUUID())->dataSharingStatus() == 3 &&
                       !document->isPublishing() && document->mainWindow()->cmdPublish->isEnabled();
            },
            90000);
    }

    // The container of the project's whole copy on the service.
    QString copyContainer()
    {
        return store().scalar(QStringLiteral("SELECT copy_container FROM productions")).toString();
    }

    // Ben's account takes the project: the service's own way of accepting.
    ServiceReply benFetchesTheProject(const QString &productionUUID)
    {
        downloadContainer = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
        return ask(QStringLiteral("requestProjectFile"), {{QXSOAPLogin, QStringLiteral("ben.cam")},
                                                          {QXSOAPPassword, QStringLiteral("secret1")},
                                                          {QXSOAPProductionUUID, productionUUID},
                                                          {QXSOAPContainerName, downloadContainer}});
    }

    // Ben's app downloads the project's whole copy to `path`.
    void benDownloadsTheCopy(const QString &productionUUID, const QString &path)
    {
        const ServiceReply project = benFetchesTheProject(productionUUID);
        ASSERT_TRUE(project.hasNoFailure()) << qPrintable(project.text());
        BlobTransferResult got;
        runOffMainThread([&] {
            got = BlobTransfer::downloadFile(BlobTransfer::dataSharingStorageEndpoint(), downloadContainer,
                                             project.field(2),
                                             BlobTransfer::accessQueryParameters(project.field(1)).value(),
                                             project.field(3).toInt(), path);
        });
        ASSERT_TRUE(got.ok) << qPrintable(got.error);
    }

    // Ben, signed in on his machine, downloads the project's whole copy and opens it; the open document, or
    // null.
    Document *benOpensTheCopy(const QString &productionUUID, const QString &benAccount)
    {
        const QString copyPath = dir.filePath(QStringLiteral("Ben.korvaneqx"));
        benDownloadsTheCopy(productionUUID, copyPath);
        if (HasFatalFailure())
            return nullptr;
        logInAs(benAccount, cloud.deviceOf(benAccount));
        runner().reset();
        return open(copyPath);
    }

    // Ben makes an account (with `details` in place of the usual ones) and accepts the invitation; the
    // account's UUID, or empty.
    QString benAccepts(const QString &productionUUID, const QVariantMap &details = {})
    {
        const QString account = cloud.createAccount(QStringLiteral("ben.cam"), QStringLiteral("secret1"),
                                                    QStringLiteral("ben.cam@example.com"), true, details);
        return !account.isEmpty() && benFetchesTheProject(productionUUID).hasNoFailure() ? account
                                                                                         : QString();
    }

    // The postal address and signature of a participant as the production file holds them: Address1,
    // Address2, City, State, PostalCode, NameForSignature, SignatureFont and SignatureFontSize.
    static QStringList storedAddressAndSignature(Document *document, const QString &participantUUID)
    {
        Database stored(document->fileURL());
        Statement row = stored.prepare(QStringLiteral(
            "SELECT Address1, Address2, City, State, PostalCode, NameForSignature, SignatureFont,"
            " SignatureFontSize FROM tblParticipant WHERE ParticipantUUID = ?"));
        row.bindAll({participantUUID});
        if (!row.step())
            return {};
        QStringList values;
        for (int column = 0; column < 8; ++column)
            values.append(row.text(column));
        return values;
    }
    inline static const QStringList BensAddressAndSignature{QStringLiteral("Flat 4, The Chandlery"),
                                                            QStringLiteral("12 Quayside Walk"),
                                                            QStringLiteral("Harbourtown"),
                                                            QStringLiteral("Cornwall"),
                                                            QStringLiteral("TR18 4AB"),
                                                            QStringLiteral("Benedict Camberwell-Hayes"),
                                                            QStringLiteral("Snell Roundhand"),
                                                            QStringLiteral("18")};

    // Ben's account holds a signature; he moves house and types his new address in the account window,
    // reached from the Account menu. The creator's Update Participant Contact Info then brings the address
    // and the signature, from the service, into the production's record of Ben.
    void theAddressAndSignatureReachTheCreator()
    {
        Document *document = publishedWithInvitee();
        ASSERT_NE(document, nullptr);
        const auto production = document->currentProduction();
        const QString benAccount =
            benAccepts(production->productionUUID(),
                       {{QXSOAPNameForSignature, QStringLiteral("Benedict Camberwell-Hayes")},
                        {QXSOAPSignatureFontName, QStringLiteral("Snell Roundhand")},
                        {QXSOAPSignatureFontSize, QStringLiteral("18")}});
        ASSERT_FALSE(benAccount.isEmpty());
        ben->setScheduleSystemUserUUID(benAccount.toLower());
        ben->setDataSharingStatus(3);
        ben->save();

        bool updated = false;
        runner().reset();
        runner().answerWith([&](const ModalRequest &request) {
            QWidget *view = request.widget;
            const auto text = [&](const char *name, const QString &value) {
                view->findChild<QLineEdit *>(QLatin1String(name))->setText(value);
            };
            auto *save = view->findChild<QPushButton *>(QStringLiteral("cmdSave"));
            text("tfUsername", QStringLiteral("ben.cam"));
            text("tfPassword", QStringLiteral("secret1"));
            QTest::mouseClick(save, Qt::LeftButton);
            text("tfAddress1", QStringLiteral("Flat 4, The Chandlery"));
            text("tfAddress2", QStringLiteral("12 Quayside Walk"));
            text("tfCity", QStringLiteral("Harbourtown"));
            text("tfState", QStringLiteral("Cornwall"));
            text("tfPostalCode", QStringLiteral("TR18 4AB"));
            runner().answer(1);
            QTest::mouseClick(save, Qt::LeftButton);
            updated =
                runner().lastAsked().message == QLatin1String("Your contact information has been updated.");
            return 0;
        });
        trigger(QStringLiteral("Update Account Information..."));
        ASSERT_TRUE(updated) << qPrintable(runner().lastAsked().message);

        runner().reset();
        answerPrompts(1);
        runner().answer(1);
        trigger(QStringLiteral("Update Participant Contact Info"));
        ASSERT_TRUE(waitFor([&] { return runner().pendingAnswers() == 0; }, 30000));
        EXPECT_EQ(runner().lastAsked().message,
                  QStringLiteral("Contact information updated for 1 participants."));
        ASSERT_TRUE(waitFor(
            [&] {
                return production->getParticipantForUUID(ben->participantUUID())->city() ==
                       QLatin1String("Harbourtown");
            },
            10000));
        EXPECT_EQ(production->getParticipantForUUID(ben->participantUUID())->firstName(),
                  QStringLiteral("Maren"));
        EXPECT_EQ(storedAddressAndSignature(document, ben->participantUUID()), BensAddressAndSignature);
        // The service's log names the operations only: no password, no address, no signature.
        const QString log = cloud.service().log();
        EXPECT_TRUE(log.contains(QLatin1String("getScheduleSystemAccountInfo"))) << qPrintable(log);
        for (const char *held : {"secret1", "Harbourtown", "Camberwell-Hayes"})
            EXPECT_FALSE(log.contains(QLatin1String(held))) << held;
    }

    QString downloadContainer;

    std::shared_ptr<Participant> ben;
};

// The same, with the service keeping its data in PostgreSQL.
class AcceptedInvitationsOnPostgresTest : public AcceptedInvitationsTest {
protected:
    void SetUp() override
    {
        PostgresServer::startForTest(postgres);
        if (IsSkipped() || HasFatalFailure())
            return;
        AcceptedInvitationsTest::SetUp();
    }
    QStringList serviceArguments() override
    {
        return {QStringLiteral("--database"), postgres->database(QStringLiteral("contacts"))};
    }

    std::unique_ptr<PostgresServer> postgres;
};

TEST_F(AcceptedInvitationsTest, AnAddressTypedInTheAccountWindowReachesTheCreatorWithTheSignature)
{
    theAddressAndSignatureReachTheCreator();
}

TEST_F(AcceptedInvitationsOnPostgresTest, AnAddressTypedInTheAccountWindowReachesTheCreatorWithTheSignature)
{
    theAddressAndSignatureReachTheCreator();
}

TEST_F(AcceptedInvitationsTest, AnAcceptanceIsTakenInAndANewCopyPublishedForIt)
{
    Document *document = publishedWithInvitee();
    ASSERT_NE(document, nullptr);
    const auto production = document->currentProduction();
    const QString benAccount = benAccepts(production->productionUUID());
    ASSERT_FALSE(benAccount.isEmpty());
    const QString firstCopy =
        store().scalar(QStringLiteral("SELECT copy_container FROM productions")).toString();
    // A change made since the first copy, which the new copy holds.
    auto scene = std::make_shared<Scene>();
    scene->setSceneNumber(QStringLiteral("12A"));
    scene->insertIntoDatabase(document->database(), true);

    runner().reset();
    // The publish that follows asks no question, only the password.
    answerPrompts(1);
    trigger(QStringLiteral("Check for Accepted Invitations"));
    ASSERT_TRUE(waitFor(
        [&] {
            return document->currentProduction()
                           ->getParticipantForUUID(ben->participantUUID())
                           ->dataSharingStatus() == 3 &&
                   document->mainWindow()->cmdPublish->isEnabled();
        },
        90000))
        << qPrintable(runner().lastAsked().title + QLatin1Char('/') + runner().lastAsked().message);
    EXPECT_EQ(runner().pendingAnswers(), 0);
    const auto marked = document->currentProduction()->getParticipantForUUID(ben->participantUUID());
    EXPECT_EQ(marked->scheduleSystemUserUUID(), benAccount.toLower());
    EXPECT_FALSE(marked->invitationAcceptedDate().isEmpty());
    EXPECT_FALSE(document->fileUploadRequiredAfterNextPost());
    // The service took a new copy and knows Ben shares data; no copy file is left beside the production.
    const QString newCopy =
        store().scalar(QStringLiteral("SELECT copy_container FROM productions")).toString();
    EXPECT_NE(newCopy, firstCopy);
    EXPECT_EQ(
        store()
            .scalar(QStringLiteral("SELECT status FROM production_participants WHERE participant_uuid = ?1"),
                    {ben->participantUUID()})
            .toInt(),
        3);
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.qxscheduler")}, QDir::Files).isEmpty());
    EXPECT_FALSE(UserDefaults::standard()
                     .stringForKey(QXLastAcceptedInvitationsUTCUpdate)
                     .startsWith(QStringLiteral("1959")));

    // Ben's download is the new copy, with the scene made since and the batch number it has seen.
    const QString copyPath = dir.filePath(QStringLiteral("Ben.korvaneqx"));
    ASSERT_NO_FATAL_FAILURE(benDownloadsTheCopy(production->productionUUID(), copyPath));
    Database copy(copyPath);
    EXPECT_EQ(copy.scalar(QStringLiteral("SELECT count(*) FROM tblScene WHERE SceneNumber = '12A'")).toInt(),
              1);
    EXPECT_EQ(copy.scalar(QStringLiteral("SELECT LastDataSharingBatchIDDownloaded FROM tblProduction"))
                  .toLongLong(),
              document->database()
                  ->scalar(QStringLiteral("SELECT LastDataSharingBatchIDDownloaded FROM tblProduction"))
                  .toLongLong());
    EXPECT_EQ(copy.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));

    // A second check finds nothing new and ends quietly.
    runner().reset();
    trigger(QStringLiteral("Check for Accepted Invitations"));
    QTest::qWait(1500);
    EXPECT_TRUE(runner().asked().isEmpty()) << qPrintable(runner().lastAsked().message);
}

// Check Accepted clicked in the crew window: its progress sheet stands on the crew window, the sign-in prompt
// of the publish that follows stands over the window in front, and once the new copy is up and both are gone
// the crew window is in front with the keys, not the main window behind it.
TEST_F(AcceptedInvitationsTest, CheckAcceptedLeavesTheCrewWindowInFront)
{
    Document *document = publishedWithInvitee();
    ASSERT_NE(document, nullptr);
    const auto production = document->currentProduction();
    ASSERT_FALSE(benAccepts(production->productionUUID()).isEmpty());
    trigger(QStringLiteral("Crew..."));
    auto *crewWindow = document->windowControllerOfType<ParticipantsWindowController>();
    ASSERT_NE(crewWindow, nullptr);
    QWidget *crew = crewWindow->window();
    crew->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(crew));
    ParticipantsViewController *view = crewWindow->contentViewController();
    ASSERT_TRUE(view->cmdCheckAccepted->isEnabled());

    runner().reset();
    QWidget *sheet = nullptr;
    QWidget *sheetOn = nullptr;
    QWindow *promptOver = nullptr;
    runner().answerWith([&](const ModalRequest &login) {
        EXPECT_EQ(login.name, QStringLiteral("scheduleSystemLoginWindowController"));
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->windowModality() == Qt::WindowModal && w->isVisible() && w->parentWidget()) {
                sheet = w;
                sheetOn = w->parentWidget()->window();
            }
        promptOver = login.widget->windowHandle() ? login.widget->windowHandle()->transientParent() : nullptr;
        login.widget->findChild<QLineEdit *>(QStringLiteral("tfPassword"))
            ->setText(QStringLiteral("secret1"));
        return int(ScheduleSystemLoginViewController::LoggedIn);
    });
    QTest::mouseClick(view->cmdCheckAccepted, Qt::LeftButton);
    ASSERT_TRUE(waitFor(
        [&] {
            return production->getParticipantForUUID(ben->participantUUID())->dataSharingStatus() == 3 &&
                   !document->isPublishing() && document->mainWindow()->cmdPublish->isEnabled();
        },
        90000))
        << qPrintable(runner().lastAsked().title + QLatin1Char('/') + runner().lastAsked().message);
    EXPECT_EQ(runner().pendingAnswers(), 0);
    EXPECT_EQ(sheetOn, crew) << "the progress sheet stands on the window that asked";
    ASSERT_NE(promptOver, nullptr) << "the sign-in prompt stands over a window of ours";
    EXPECT_TRUE(promptOver == crew->windowHandle() || (sheet && promptOver == sheet->windowHandle()))
        << "the prompt stands over " << qPrintable(promptOver->objectName());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == crew; }, 3000))
        << (QApplication::activeWindow() ? qPrintable(QApplication::activeWindow()->objectName()) : "none");
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->window(), crew) << "the keys go to the crew window";
}

// Ben's copy, downloaded once the creator took his acceptance in, opens as his, and its check of how he
// stands in the sharing is answered: the service refuses none of it. When the creator then removes him and
// he keeps the file, his copy says so as it next opens and goes on as an unshared production.
TEST_F(AcceptedInvitationsTest, TheInviteesCopyIsToldHowItStandsInTheSharingAsItOpens)
{
    Document *document = publishedWithInvitee();
    ASSERT_NE(document, nullptr);
    const auto production = document->currentProduction();
    const QString benAccount = benAccepts(production->productionUUID());
    ASSERT_FALSE(benAccount.isEmpty());
    runner().reset();
    answerPrompts(1);
    trigger(QStringLiteral("Check for Accepted Invitations"));
    ASSERT_TRUE(waitFor(
        [&] {
            return production->getParticipantForUUID(ben->participantUUID())->dataSharingStatus() == 3 &&
                   document->mainWindow()->cmdPublish->isEnabled() && !document->isPublishing();
        },
        90000))
        << qPrintable(runner().lastAsked().message);
    // Ben opens it on his machine.
    Document *copy = benOpensTheCopy(production->productionUUID(), benAccount);
    ASSERT_NE(copy, nullptr) << qPrintable(runner().lastAsked().message);
    const QString copyPath = copy->fileURL();
    ASSERT_NE(copy->currentProduction(), nullptr);
    ASSERT_TRUE(waitFor([] { return SharingStatusCheck::checksInFlight() == 0; }, 30000));
    // The service's log as it stands at each check.
    QString log;
    const auto checks = [&](const char *outcome) {
        log = cloud.service().log();
        return log.count(QStringLiteral("checkParticipantDataSharingStatus ") + QLatin1String(outcome));
    };
    EXPECT_EQ(checks("SUCCESS"), 1) << qPrintable(log);
    EXPECT_EQ(checks("Failure"), 0) << qPrintable(log);
    EXPECT_TRUE(runner().asked().isEmpty()) << qPrintable(runner().lastAsked().message);
    EXPECT_FALSE(copy->currentProduction()->publishedDate().isEmpty());
    copy->close();

    // The creator removes him from the sharing; he keeps the file.
    ASSERT_TRUE(ask(QStringLiteral("removeParticipantFromDataSharing"),
                    {{QXSOAPScheduleSystemUserUUID, user},
                     {QXSOAPDeviceID, cloud.deviceOf(user)},
                     {QXSOAPParticipantUUID, ben->participantUUID()},
                     {QXSOAPRemoveDataSharingOption, QStringLiteral("6")}})
                    .isSuccess());
    runner().reset();
    runner().answer(1);
    copy = open(copyPath);
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(waitFor([&] { return runner().pendingAnswers() == 0; }, 30000));
    EXPECT_EQ(runner().lastAsked().message,
              QStringLiteral("Data sharing has been cancelled for this project."));
    ASSERT_NE(copy->currentProduction(), nullptr) << "the file stays open";
    EXPECT_TRUE(copy->currentProduction()->publishedDate().isEmpty());
    EXPECT_EQ(checks("SUCCESS"), 2) << qPrintable(log);
    EXPECT_EQ(checks("Failure"), 0) << qPrintable(log);
}

// What a row of the crew window shows: the name in its Last and First Name cells, the words of its Status
// cell, and whether its Share cell shows one box, ticked. A cell whose control is open shows the control,
// which covers the cell's own drawing.
struct CrewRowShown {
    int row = -1;
    QString status;
    bool shareTicked = false;
    bool oneShareBox = false;
};
CrewRowShown crewRowShown(ParticipantsViewController *crew, const QString &first, const QString &last)
{
    QTableWidget *table = crew->tvParticipants;
    const auto shown = [table](int row, int column) {
        QWidget *control = table->cellWidget(row, column);
        if (auto *label = qobject_cast<QLabel *>(control); label && label->isVisible())
            return label->text();
        if (auto *field = qobject_cast<QLineEdit *>(control); field && field->isVisible())
            return field->text();
        return table->model()->index(row, column).data(Qt::DisplayRole).toString();
    };
    for (int row = 0; row < table->rowCount(); ++row) {
        if (shown(row, ParticipantsViewController::FirstName) != first ||
            shown(row, ParticipantsViewController::LastName) != last)
            continue;
        CrewRowShown result;
        result.row = row;
        result.status = shown(row, ParticipantsViewController::Status);
        const QModelIndex share = table->model()->index(row, ParticipantsViewController::DataSharing);
        const bool cellTicked = share.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        if (auto *box =
                qobject_cast<QCheckBox *>(table->cellWidget(row, ParticipantsViewController::DataSharing));
            box && box->isVisible()) {
            // The open box covers the one its cell draws, and says the same.
            result.shareTicked = box->isChecked();
            result.oneShareBox = box->geometry() == table->visualRect(share) && box->autoFillBackground() &&
                                 box->isChecked() == cellTicked;
        } else {
            result.shareTicked = cellTicked;
            result.oneShareBox = true;
        }
        return result;
    }
    return {};
}

// The whole copy that Ben's acceptance owes him does not go up: the service refuses to open the storage for
// it. The creator, who asked with Check Accepted in the crew window, is told so over that window, and the
// crew window shows Ben accepted at once. The next publish, by the Publish button, uploads the copy and
// reports him: his row reads sharing data, and the copy he downloads opens as his.
TEST_F(AcceptedInvitationsTest, ACopyThatDidNotGoUpIsSaidAndTheNextPublishUploadsIt)
{
    ServiceRelay relay(quint16(QUrl(cloud.service().baseUrl()).port()), 0);
    UserDefaults::standard().setString(relay.url(), KORVANESchedulingServiceURL);
    Document *document = publishedWithInvitee();
    ASSERT_NE(document, nullptr);
    const auto production = document->currentProduction();
    ben->setFirstName(QStringLiteral("Benedict Alexander"));
    ben->setLastName(QStringLiteral("Camberwell-Hayes"));
    ben->save();
    const QString benAccount = benAccepts(production->productionUUID());
    ASSERT_FALSE(benAccount.isEmpty());
    const QString firstCopy = copyContainer();
    relay.setRefusal(QStringLiteral("prepareToUploadNewCopyOfFile"),
                     QStringLiteral("Failure|-60090|The storage is closed for maintenance."));

    trigger(QStringLiteral("Crew..."));
    auto *crewWindow = document->windowControllerOfType<ParticipantsWindowController>();
    ASSERT_NE(crewWindow, nullptr);
    ParticipantsViewController *crew = crewWindow->contentViewController();
    crewWindow->window()->resize(1500, 420);
    const CrewRowShown invited =
        crewRowShown(crew, QStringLiteral("Benedict Alexander"), QStringLiteral("Camberwell-Hayes"));
    ASSERT_GE(invited.row, 0);
    EXPECT_EQ(invited.status, QStringLiteral("Invited"));
    // Earlier the creator clicked Ben's Share box and kept him: "NO" to taking him out. The cell's box now
    // takes the clicks.
    runner().reset();
    runner().answer(2);
    const QRect shareCell = crew->tvParticipants->visualRect(
        crew->tvParticipants->model()->index(invited.row, ParticipantsViewController::DataSharing));
    QTest::mouseClick(crew->tvParticipants->viewport(), Qt::LeftButton, Qt::NoModifier, shareCell.center());
    EXPECT_EQ(runner().lastAsked().title, QStringLiteral("Cancel Data Sharing"));
    ASSERT_NE(crew->tvParticipants->cellWidget(invited.row, ParticipantsViewController::DataSharing),
              nullptr);
    EXPECT_TRUE(crewRowShown(crew, QStringLiteral("Benedict Alexander"), QStringLiteral("Camberwell-Hayes"))
                    .shareTicked);
    ASSERT_TRUE(crew->cmdCheckAccepted->isEnabled());

    runner().reset();
    answerPrompts(1); // the publish that follows asks the password
    QWidget *alertOver = nullptr;
    runner().answerWith([&](const ModalRequest &alert) {
        alertOver = alert.widget ? alert.widget->parentWidget() : nullptr;
        saveScreenshot(alert.widget, QStringLiteral("AlertWindowController-copyNotUploaded"));
        return 1;
    });
    QTest::mouseClick(crew->cmdCheckAccepted, Qt::LeftButton);
    ASSERT_TRUE(waitFor(
        [&] {
            return runner().pendingAnswers() == 0 && !document->isPublishing() &&
                   document->mainWindow()->cmdPublish->isEnabled();
        },
        90000))
        << qPrintable(runner().lastAsked().title + QLatin1Char('/') + runner().lastAsked().message);
    EXPECT_EQ(runner().lastAsked().name, QStringLiteral("messageOnly"));
    EXPECT_EQ(runner().lastAsked().title, QStringLiteral("Upload File"));
    EXPECT_EQ(
        runner().lastAsked().message,
        QStringLiteral("The new copy of the file for the participants who accepted the invitation was not "
                       "uploaded, so they cannot download it yet.\n\nThe storage is closed for "
                       "maintenance.\n\nThe next publish will try again."));
    EXPECT_EQ(alertOver, crewWindow->window()) << "said over the window that asked";
    EXPECT_TRUE(document->fileUploadRequiredAfterNextPost()) << "the copy is still owed";
    EXPECT_EQ(copyContainer(), firstCopy);
    EXPECT_EQ(production->getParticipantForUUID(ben->participantUUID())->dataSharingStatus(), 99);
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.qxscheduler")}, QDir::Files).isEmpty());
    // The open crew window shows the acceptance without being opened again: one box, ticked.
    CrewRowShown row =
        crewRowShown(crew, QStringLiteral("Benedict Alexander"), QStringLiteral("Camberwell-Hayes"));
    EXPECT_EQ(row.status, QStringLiteral("Accepted"));
    EXPECT_TRUE(row.shareTicked);
    EXPECT_TRUE(row.oneShareBox);
    EXPECT_FALSE(crew->cmdCheckAccepted->isEnabled()) << "nobody invited is left to hear from";

    // The service takes uploads again: the next publish sends the copy and reports Ben.
    relay.setRefusal(QStringLiteral("prepareToUploadNewCopyOfFile"), QString());
    ASSERT_TRUE(publishUntilBenSharesData(document))
        << qPrintable(runner().lastAsked().title + QLatin1Char('/') + runner().lastAsked().message);
    EXPECT_EQ(runner().pendingAnswers(), 0);
    EXPECT_EQ(relay.seen(QStringLiteral("prepareToUploadNewCopyOfFile")), 2);
    EXPECT_NE(copyContainer(), firstCopy);
    EXPECT_FALSE(document->fileUploadRequiredAfterNextPost());
    row = crewRowShown(crew, QStringLiteral("Benedict Alexander"), QStringLiteral("Camberwell-Hayes"));
    EXPECT_EQ(row.status, QStringLiteral("Sharing Data"));
    EXPECT_TRUE(row.shareTicked);
    EXPECT_TRUE(row.oneShareBox);
    saveScreenshot(crewWindow->window(), QStringLiteral("ParticipantsWindowController-accepted"));

    // Ben downloads the new copy, and it opens on his machine as his.
    Document *copy = benOpensTheCopy(production->productionUUID(), benAccount);
    ASSERT_NE(copy, nullptr) << qPrintable(runner().lastAsked().message);
    ASSERT_NE(copy->currentProduction(), nullptr);
    ASSERT_NE(copy->currentProduction()->currentUser(), nullptr);
    EXPECT_EQ(copy->currentProduction()->currentUser()->participantUUID(), ben->participantUUID());
    EXPECT_FALSE(copy->currentProduction()->publishedDate().isEmpty());
    ASSERT_TRUE(waitFor([] { return SharingStatusCheck::checksInFlight() == 0; }, 30000));
    EXPECT_TRUE(runner().asked().isEmpty()) << qPrintable(runner().lastAsked().message);
}

// The copy owed to those who accepted outlives the file's closing: a check whose publish stops at its version
// check leaves Ben accepted with no copy to download; once the file is closed and opened again, the next
// publish uploads the copy and reports him.
TEST_F(AcceptedInvitationsTest, ACopyOwedIsStillOwedOnceTheFileIsOpenedAgain)
{
    Document *document = publishedWithInvitee();
    ASSERT_NE(document, nullptr);
    const QString path = document->fileURL();
    const QString productionUUID = document->currentProduction()->productionUUID();
    ASSERT_FALSE(benAccepts(productionUUID).isEmpty());
    const QString firstCopy = copyContainer();
    const QString latest =
        store().scalar(QStringLiteral("SELECT value FROM settings WHERE key = 'latestVersion'")).toString();
    store().execute(QStringLiteral("UPDATE settings SET value = '999.0' WHERE key = 'latestVersion'"));
    runner().reset();
    runner().answer(1); // "There is an update available ..."
    trigger(QStringLiteral("Check for Accepted Invitations"));
    ASSERT_TRUE(waitFor([&] { return runner().pendingAnswers() == 0 && !document->isPublishing(); }, 30000));
    ASSERT_TRUE(document->fileUploadRequiredAfterNextPost());
    store().execute(QStringLiteral("UPDATE settings SET value = ?1 WHERE key = 'latestVersion'"), {latest});

    runner().reset();
    document->close();
    QCoreApplication::processEvents();
    document = open(path);
    ASSERT_NE(document, nullptr) << qPrintable(runner().lastAsked().message);
    EXPECT_TRUE(document->fileUploadRequiredAfterNextPost());

    ASSERT_TRUE(publishUntilBenSharesData(document))
        << qPrintable(runner().lastAsked().title + QLatin1Char('/') + runner().lastAsked().message);
    EXPECT_NE(copyContainer(), firstCopy);
    EXPECT_FALSE(document->fileUploadRequiredAfterNextPost());
}

TEST_F(AcceptedInvitationsTest, AnAcceptanceBeforeTheFirstPublishWaitsForIt)
{
    Document *document = newProduction(dir.filePath(QStringLiteral("Draft.korvaneqx")));
    ASSERT_NE(document, nullptr);
    const auto production = document->currentProduction();
    // Registered but never published.
    runner().reset();
    runner().answer(1); // the registration's confirmation
    ASSERT_TRUE(document->registerProjectForPersonalDataSharing(production, false));
    auto invitee = std::make_shared<Participant>();
    invitee->setProductionUUID(production->productionUUID());
    invitee->setFirstName(QStringLiteral("Ben"));
    invitee->setEmailAddress(QStringLiteral("ben.cam@example.com"));
    invitee->setDataSharingStatus(2);
    invitee->insertIntoDatabase(document->database(), true);
    ASSERT_TRUE(
        ask(QStringLiteral("inviteParticipant"),
            CloudServices::invitationValues(user, cloud.deviceOf(user), production->productionUUID(),
                                            invitee->participantUUID().toUpper(), QStringLiteral("Ben"),
                                            QString(), QStringLiteral("ben.cam@example.com")))
            .isSuccess());
    ASSERT_FALSE(cloud
                     .createAccount(QStringLiteral("ben.cam"), QStringLiteral("secret1"),
                                    QStringLiteral("ben.cam@example.com"))
                     .isEmpty());
    benFetchesTheProject(production->productionUUID()); // no copy yet, but the invitation is accepted

    runner().reset();
    runner().answer(1);
    trigger(QStringLiteral("Check for Accepted Invitations"));
    ASSERT_TRUE(waitFor([&] { return runner().pendingAnswers() == 0; }, 30000));
    EXPECT_EQ(runner().lastAsked().title, QStringLiteral("Invitaions Accepted"));
    EXPECT_EQ(
        runner().lastAsked().message,
        QStringLiteral("1 participant accepted the invitation to join the project.\n\nYou will need to "
                       "publish the project before this participant will be able to download the file."));
    EXPECT_EQ(production->getParticipantForUUID(invitee->participantUUID())->dataSharingStatus(), 99);
    EXPECT_FALSE(document->fileUploadRequiredAfterNextPost());
}

// An acceptance owes the participant a new whole copy with the next publish. When that publish cannot run
// (an update is available) the copy stays owed; a Reset for Publication then makes the next publish a first
// publication, whose whole copy pays it: the publish after that sends changes only, and no further copy.
TEST_F(AcceptedInvitationsTest, AFirstPublicationPaysTheCopyOwedToThoseWhoAccepted)
{
    Document *document = publishedWithInvitee();
    ASSERT_NE(document, nullptr);
    const auto production = document->currentProduction();
    ASSERT_FALSE(benAccepts(production->productionUUID()).isEmpty());
    const QString latest =
        store().scalar(QStringLiteral("SELECT value FROM settings WHERE key = 'latestVersion'")).toString();
    store().execute(QStringLiteral("UPDATE settings SET value = '999.0' WHERE key = 'latestVersion'"));
    runner().reset();
    runner().answer(1);
    trigger(QStringLiteral("Check for Accepted Invitations"));
    ASSERT_TRUE(waitFor([&] { return runner().pendingAnswers() == 0; }, 30000));
    ASSERT_FALSE(runner().asked().isEmpty());
    EXPECT_TRUE(runner().asked().first().message.startsWith(QStringLiteral("There is an update available")))
        << qPrintable(runner().asked().first().message);
    ASSERT_TRUE(document->fileUploadRequiredAfterNextPost()) << "the copy is owed";
    store().execute(QStringLiteral("UPDATE settings SET value = ?1 WHERE key = 'latestVersion'"), {latest});

    runner().reset();
    runner().answer(1);
    trigger(QStringLiteral("Reset for Publication..."));
    ASSERT_TRUE(production->publishedDate().isEmpty());
    // The first publication again: the whole file.
    const auto publish = [&](bool told) {
        runner().reset();
        runner().answer(1);
        answerPrompts(1);
        QTest::mouseClick(document->mainWindow()->cmdPublish, Qt::LeftButton);
        return waitFor(
            [&] {
                // Done once the acceptances are posted too: the file takes changes again.
                return !production->publishedDate().isEmpty() &&
                       document->mainWindow()->cmdPublish->isEnabled() && !document->isPublishing() &&
                       (!told || !document->mainWindow()->lblPublished->isHidden());
            },
            90000);
    };
    ASSERT_TRUE(publish(false)) << qPrintable(runner().lastAsked().message);
    EXPECT_FALSE(document->fileUploadRequiredAfterNextPost());
    const QString copy = store().scalar(QStringLiteral("SELECT copy_container FROM productions")).toString();
    ASSERT_FALSE(copy.isEmpty());

    // The next publish exchanges changes, says so, and sends no copy.
    auto scene = std::make_shared<Scene>();
    scene->setSceneNumber(QStringLiteral("31"));
    scene->insertIntoDatabase(document->database(), true);
    document->mainWindow()->lblPublished->hide();
    ASSERT_TRUE(publish(true)) << qPrintable(runner().lastAsked().message);
    EXPECT_TRUE(document->mainWindow()->lblPublished->text().startsWith(QStringLiteral("Published at")))
        << qPrintable(document->mainWindow()->lblPublished->text());
    EXPECT_EQ(store().scalar(QStringLiteral("SELECT copy_container FROM productions")).toString(), copy);
}

TEST_F(AcceptedInvitationsTest, OnlyTheCreatorChecksAndResets)
{
    Document *document = newProduction(dir.filePath(QStringLiteral("Other.korvaneqx")));
    ASSERT_NE(document, nullptr);
    const auto production = document->currentProduction();
    production->currentUser()->setFileCreatorFlag(false);
    production->setPublishedDate(QStringLiteral("2026-12-01 10:00:00"));
    production->save();
    const qint64 logged =
        document->database()->scalar(QStringLiteral("SELECT count(*) FROM tblDataChangeLog")).toLongLong();
    for (const QString &item :
         {QStringLiteral("Check for Accepted Invitations"), QStringLiteral("Reset for Publication...")}) {
        SCOPED_TRACE(item.toStdString());
        runner().reset();
        runner().answer(1);
        trigger(item);
        ASSERT_EQ(runner().asked().size(), 1);
        EXPECT_TRUE(runner().lastAsked().message.startsWith(QStringLiteral("Only the creator")))
            << qPrintable(runner().lastAsked().message);
    }
    EXPECT_FALSE(production->publishedDate().isEmpty());
    EXPECT_EQ(
        document->database()->scalar(QStringLiteral("SELECT count(*) FROM tblDataChangeLog")).toLongLong(),
        logged);
    EXPECT_EQ(store().scalar(QStringLiteral("SELECT count(*) FROM productions")).toInt(), 0);
}

TEST_F(AcceptedInvitationsTest, ResetForPublicationForgetsThePublicationOnlyOnYes)
{
    Document *document = newProduction(dir.filePath(QStringLiteral("Reset.korvaneqx")));
    ASSERT_NE(document, nullptr);
    const auto production = document->currentProduction();
    production->setPublishedDate(QStringLiteral("2026-12-01 10:00:00"));
    production->save();
    auto scene = std::make_shared<Scene>();
    scene->setSceneNumber(QStringLiteral("4"));
    scene->insertIntoDatabase(document->database(), true);
    const auto logRows = [&] {
        return document->database()
            ->scalar(QStringLiteral("SELECT count(*) FROM tblDataChangeLog"))
            .toLongLong();
    };
    const qint64 before = logRows();
    ASSERT_GT(before, 0);

    const struct {
        int answer;
        bool reset;
    } cases[] = {{2, false}, {1, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        runner().reset();
        runner().answerWith([&c](const ModalRequest &question) {
            if (c.reset)
                saveScreenshot(question.widget, QStringLiteral("AlertWindowController-resetForPublication"));
            return c.answer;
        });
        trigger(QStringLiteral("Reset for Publication..."));
        ASSERT_EQ(runner().asked().size(), 1);
        EXPECT_EQ(runner().lastAsked().name, QStringLiteral("resetForPublication"));
        EXPECT_EQ(runner().lastAsked().title, QStringLiteral("Reset for Publication"));
        EXPECT_EQ(production->publishedDate().isEmpty(), c.reset);
        EXPECT_EQ(logRows(), c.reset ? 0 : before);
        Database stored(document->fileURL());
        EXPECT_EQ(
            stored.scalar(QStringLiteral("SELECT PublishedDate FROM tblProduction")).toString().isEmpty() ||
                stored.scalar(QStringLiteral("SELECT PublishedDate FROM tblProduction"))
                    .toString()
                    .startsWith(QStringLiteral("0001")),
            c.reset);
    }
    EXPECT_TRUE(document->mainWindow()->bxChangesToUpload->isHidden());
}

TEST_F(AcceptedInvitationsTest, ContactDetailsComeFromTheAccountsOfThoseWhoChanged)
{
    Document *document = publishedWithInvitee();
    ASSERT_NE(document, nullptr);
    const auto production = document->currentProduction();
    const QString benAccount = benAccepts(production->productionUUID());
    ASSERT_FALSE(benAccount.isEmpty());
    ben->setScheduleSystemUserUUID(benAccount.toLower());
    ben->setDataSharingStatus(3);
    ben->save();
    const auto self = production->currentUser();
    self->setScheduleSystemUserUUID(user.toLower());
    self->save();

    const auto runUpdate = [&] {
        runner().reset();
        answerPrompts(1);
        runner().answer(1);
        trigger(QStringLiteral("Update Participant Contact Info"));
        EXPECT_TRUE(waitFor([&] { return runner().pendingAnswers() == 0; }, 30000));
        EXPECT_EQ(runner().lastAsked().title, QStringLiteral("Check Participant Contact Info"));
        return runner().lastAsked().message;
    };
    EXPECT_EQ(runUpdate(), QStringLiteral("Contact information updated for 1 participants."));
    // The accounts hold "Maren Holt" (the test accounts' names): Ben's row and the creator's own follow them.
    ASSERT_TRUE(waitFor([&] {
        return production->getParticipantForUUID(ben->participantUUID())->firstName() ==
               QLatin1String("Maren");
    }));
    const auto updated = production->getParticipantForUUID(ben->participantUUID());
    EXPECT_EQ(updated->lastName(), QStringLiteral("Holt"));
    EXPECT_EQ(updated->phone(), QStringLiteral("+1 555 0100"));
    EXPECT_EQ(updated->emailAddress(), QStringLiteral("ben.cam@example.com"));
    // The postal address travels too, into the production's own record of the person.
    EXPECT_EQ(updated->city(), QStringLiteral("Vancouver"));
    EXPECT_EQ(Database(document->fileURL())
                  .scalar(QStringLiteral("SELECT City FROM tblParticipant WHERE ParticipantUUID = ?"),
                          {ben->participantUUID()})
                  .toString(),
              QStringLiteral("Vancouver"));
    EXPECT_TRUE(waitFor([&] {
        return production->getParticipantForUUID(self->participantUUID())->firstName() ==
               QLatin1String("Maren");
    }));
    EXPECT_FALSE(
        production->settingValueForKey(QStringLiteral("QXLastParticipantContactInfoUTCUpdate")).isEmpty());

    // Nothing changed since: the next run says so.
    QTest::qWait(1100);
    EXPECT_EQ(runUpdate(), QStringLiteral("All participant contact info is up to date."));

    // The service gives a fellow participant's details only: never the login or the secret question, and
    // nothing of a stranger's account.
    const QString stranger = cloud.createAccount(QStringLiteral("zed.x"), QStringLiteral("secret1"),
                                                 QStringLiteral("zed@example.com"));
    const auto read = [&](const QString &account) {
        return ask(QStringLiteral("getScheduleSystemAccountInfo"),
                   {{QXSOAPLogin, QStringLiteral("script.sup")},
                    {QXSOAPPassword, QStringLiteral("secret1")},
                    {QXSOAPScheduleSystemUserUUID, account}});
    };
    const ServiceReply fellow = read(benAccount);
    ASSERT_TRUE(fellow.isSuccess()) << qPrintable(fellow.text());
    EXPECT_EQ(fellow.field(2), QString());
    EXPECT_EQ(fellow.field(16), QString());
    EXPECT_EQ(fellow.field(17), QString());
    EXPECT_EQ(fellow.field(4), QStringLiteral("Maren"));
    EXPECT_FALSE(read(stranger).isSuccess());
}

// An account that holds a postal address and a signature: both reach the production's record of the person
// with the rest of the contact details. The scheduling service here is a stand-in on 127.0.0.1 that answers
// the two requests of the command.
TEST_F(AcceptedInvitationsTest, TheAddressAndSignatureTravelWithTheContactDetails)
{
    Document *document = newProduction(dir.filePath(QStringLiteral("Pilot.korvaneqx")));
    ASSERT_NE(document, nullptr);
    const auto production = document->currentProduction();
    auto crew = std::make_shared<Participant>();
    crew->setProductionUUID(production->productionUUID());
    crew->setFirstName(QStringLiteral("Ben"));
    crew->setScheduleSystemUserUUID(QStringLiteral("aaaaaaaa-1111-4000-8000-00000000000b"));
    crew->insertIntoDatabase(document->database(), true);
    LocalHttpServer server;
    server.route(SchedulingServicePath, [](const HttpRequestRecord &request) {
        const auto content = readSoapRequestEnvelope(request.body);
        const bool list = content && content->element == QLatin1String("KRca6yq1");
        const QString text =
            list ? QStringLiteral("SUCCESS|aaaaaaaa-1111-4000-8000-00000000000b")
                 : QStringLiteral(
                       "SUCCESS|aaaaaaaa-1111-4000-8000-00000000000b|||Benedict|Camberwell-Hayes|"
                       "+44 20 7946 0018|ben.cam@example.com|Flat 4, The Chandlery|12 Quayside Walk||"
                       "Harbourtown|Cornwall|TR18 4AB||1|||Benedict Camberwell-Hayes|Snell Roundhand|18");
        return HttpReply::xml(
            soapReplyEnvelope(list ? QStringLiteral("KRca6yq1") : QStringLiteral("K98cdsmg"),
                              QStringLiteral("http://127.0.0.1/ScheduleService.asmx"),
                              stringWithEncryption(text))
                .toUtf8());
    });
    UserDefaults::standard().setString(server.url(SchedulingServicePath).toString(),
                                       KORVANESchedulingServiceURL);
    runner().reset();
    answerPrompts(1);
    runner().answer(1); // "Contact information updated for 1 participants."
    trigger(QStringLiteral("Update Participant Contact Info"));
    ASSERT_TRUE(waitFor([&] { return runner().pendingAnswers() == 0; }, 30000));
    ASSERT_TRUE(waitFor([&] { return crew->lastName() == QLatin1String("Camberwell-Hayes"); }, 5000));
    EXPECT_EQ(storedAddressAndSignature(document, crew->participantUUID()), BensAddressAndSignature);
}

TEST(WholeFileCopySize, TheSizeIsNamedInTheUnitItFits)
{
    const struct {
        qint64 bytes;
        const char *text;
    } cases[] = {{1048576, "1024.00 KB"},
                 {1048577, "1.00 MB"},
                 {1536, "1.50 KB"},
                 {1073741824, "1024.00 MB"},
                 {1073741825, "1.00 GB"}};
    for (const auto &c : cases)
        EXPECT_EQ(DataSharingExchange::fileSizeText(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
}

} // namespace
