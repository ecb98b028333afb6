// My Projects from the account menu: an invited crew member lists the project another account registered and
// published, downloads its whole-file copy into a new production file and gets it open; a stranger has none.

#include "app/AppController.h"
#include "app/Document.h"
#include "app/DocumentController.h"
#include "app/MainWindow.h"
#include "cloud/DataSharingExchange.h"
#include "cloud/ScheduleSystemLoginViewController.h"
#include "cloud/ScheduleSystemProjectsViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/records/Participant.h"
#include "platform/data/requests/BlobTransfer.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "platform/util/StringCipher.h"
#include "support/CloudServices.h"
#include "support/DocumentFixture.h"
#include "support/MenuItems.h"
#include "support/ScheduleServiceAsk.h"
#include "support/Screenshot.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QUuid>

namespace {

QString lowerUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

class MyProjectsTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        const QString why = cloud.start();
        ASSERT_TRUE(why.isEmpty()) << qPrintable(why);
        creator = cloud.createAccount(QStringLiteral("ada.creator"), QStringLiteral("secret1"),
                                      QStringLiteral("ada@example.com"));
        invitee = cloud.createAccount(QStringLiteral("ben.crew"), QStringLiteral("secret2"),
                                      QStringLiteral("ben@example.com"));
        stranger = cloud.createAccount(QStringLiteral("cy.other"), QStringLiteral("secret3"),
                                       QStringLiteral("cy@example.com"));
        ASSERT_FALSE(creator.isEmpty() || invitee.isEmpty() || stranger.isEmpty());
        DocumentController::sharedDocumentController().installInApplication(&controller);
    }

    static ServiceReply ask(const QString &selector, const QVariantMap &values)
    {
        return askScheduleService(selector, values);
    }

    // The creator's side, as data sharing does it: a production registered, published whole and the crew
    // member invited; without `publish` the whole-file copy is never sent. Returns the published bytes.
    // `tamper`, when given, changes the creator's file before it is published.
    QByteArray publishAndInvite(const QString &title, bool publish = true,
                                const std::function<void(const QString &)> &tamper = {})
    {
        const QString path = dir.filePath(QStringLiteral("creator/%1.korvaneqx").arg(title));
        QDir().mkpath(QFileInfo(path).absolutePath());
        Document *document = newProduction(path);
        production = document->currentProduction()->productionUUID();
        // The crew member as the creator's file holds them once the invitation was taken in.
        auto crew = std::make_shared<Participant>();
        crew->setFirstName(QStringLiteral("Ben"));
        crew->setLastName(QStringLiteral("Crew"));
        crew->setEmailAddress(QStringLiteral("ben@example.com"));
        crew->setScheduleSystemUserUUID(invitee);
        crew->setDataSharingStatus(99);
        crew->insertIntoDatabase(document->currentProduction()->database(), true);
        document->close();
        QCoreApplication::processEvents();
        if (tamper)
            tamper(path);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();

        const ServiceReply device = signInCreator();
        EXPECT_TRUE(
            ask(QStringLiteral("registerFileCreator"), {{QXSOAPProductionUUID, production},
                                                        {QXSOAPProductionName, title},
                                                        {QXSOAPScheduleSystemUserUUID, creator},
                                                        {QXSOAPParticipantUUID, lowerUuid()},
                                                        {QXSOAPFileOwnerFirstName, QStringLiteral("Ada")},
                                                        {QXSOAPFileOwnerLastName, QStringLiteral("Lovelace")},
                                                        {QXSOAPDeviceID, device.field(2)}})
                .isSuccess());
        const QString container = lowerUuid();
        const QString blob = lowerUuid();
        if (publish)
            sendWholeCopy(bytes, container, blob, device.field(2));
        EXPECT_TRUE(ask(QStringLiteral("inviteParticipant"),
                        {{QXSOAPScheduleSystemUserUUID, creator},
                         {QXSOAPDeviceID, device.field(2)},
                         {QXSOAPFileOwnerFirstName, QStringLiteral("Ada")},
                         {QXSOAPFileOwnerLastName, QStringLiteral("Lovelace")},
                         {QXSOAPFileOwnerTitle, QStringLiteral("Script Supervisor")},
                         {QXSOAPFileOwnerEmailAddress, QStringLiteral("ada@example.com")},
                         {QXSOAPProductionUUID, production},
                         {QXSOAPProductionName, title},
                         {QXSOAPParticipantUUID, lowerUuid()},
                         {QXSOAPFirstName, QStringLiteral("Ben")},
                         {QXSOAPLastName, QStringLiteral("Crew")},
                         {QXSOAPEmailAddress, QStringLiteral("ben@example.com")},
                         {QXSOAPParticipantTitle, QStringLiteral("Editor")}})
                        .isSuccess());
        return bytes;
    }

    // The creator signed in on a device of their own: the reply names the device in its field 2.
    ServiceReply signInCreator()
    {
        return ask(QStringLiteral("validateLogin"), {{QXSOAPLogin, QStringLiteral("ada.creator")},
                                                     {QXSOAPPassword, QStringLiteral("secret1")},
                                                     {QXSOAPScheduleSystemUserUUID, creator},
                                                     {QXSOAPDeviceID, QString()},
                                                     {QXSOAPAppNumber, QStringLiteral("3")},
                                                     {QXSOAPDeviceType, QStringLiteral("1")}});
    }

    // The creator's first publication: the whole file sent to the storage and taken in by the service.
    void sendWholeCopy(const QByteArray &bytes, const QString &container, const QString &blob,
                       const QString &deviceID)
    {
        const ServiceReply access =
            ask(QStringLiteral("prepareToPublish"), {{QXSOAPLogin, QStringLiteral("ada.creator")},
                                                     {QXSOAPPassword, QStringLiteral("secret1")},
                                                     {QXSOAPProductionUUID, production},
                                                     {QXSOAPContainerName, container},
                                                     {QXSOAPUsingPrivateDatabase, QStringLiteral("N")}});
        BlobTransferResult sent;
        runOffMainThread([&] {
            sent = BlobTransfer::uploadFile(
                BlobTransfer::dataSharingStorageEndpoint(), container, blob,
                BlobTransfer::accessQueryParameters(access.text()).value_or(QStringList{}), bytes, {}, false);
        });
        EXPECT_TRUE(sent.ok) << qPrintable(sent.error);
        EXPECT_TRUE(ask(QStringLiteral("parsePublishedFile"), {{QXSOAPProductionUUID, production},
                                                               {QXSOAPBatchUUID, lowerUuid()},
                                                               {QXSOAPParticipantUUID, lowerUuid()},
                                                               {QXSOAPContainerName, container},
                                                               {QXSOAPBlobName, blob},
                                                               {QXSOAPNumberOfFileParts, QStringLiteral("1")},
                                                               {QXSOAPScheduleSystemUserUUID, creator},
                                                               {QXSOAPDeviceID, deviceID}})
                        .hasNoFailure());
    }

    // My Projects from the menu, for an account that may download nothing: the list shown is empty, and the
    // first message asked is returned.
    QString messageOfAnEmptyProjectList()
    {
        runner().reset();
        runner().answer(1);
        runner().answerWith([&](const ModalRequest &request) {
            EXPECT_EQ(
                request.widget->findChild<QTableView *>(QStringLiteral("tvProjects"))->model()->rowCount(),
                0);
            // Over the empty list the window says why, not that the list is still coming.
            const QString status = request.widget->findChild<QLabel *>(QStringLiteral("lblStatus"))->text();
            EXPECT_TRUE(status.startsWith(QStringLiteral("You have no projects."))) << qPrintable(status);
            return 0;
        });
        menuItem(controller.mainMenu(), QStringLiteral("My Projects..."))->trigger();
        return runner().asked().isEmpty() ? QString() : runner().asked().first().message;
    }

    // My Projects from the menu, signed in as the invitee: the first project downloaded to `chosen`, the
    // invitee's password given when it is asked again (`signingIn` runs then). Returns the title and message
    // of the last thing said ("title|message").
    QString downloadAsInvitee(const QString &chosen, const std::function<void()> &signingIn = {})
    {
        logInAs(invitee, cloud.deviceOf(invitee));
        UserDefaults::standard().setString(QStringLiteral("ben.crew"), QXScheduleSystemUserName);
        QDir().mkpath(QFileInfo(chosen).absolutePath());
        runner().reset();
        QString said;
        runner().answerWith([&](const ModalRequest &request) {
            request.widget->findChild<QTableView *>(QStringLiteral("tvProjects"))->selectRow(0);
            runner().answerPanel(chosen);
            runner().answerWith([&](const ModalRequest &login) {
                login.widget->findChild<QLineEdit *>(QStringLiteral("tfLogin"))
                    ->setText(QStringLiteral("ben.crew"));
                login.widget->findChild<QLineEdit *>(QStringLiteral("tfPassword"))
                    ->setText(QStringLiteral("secret2"));
                if (signingIn)
                    signingIn();
                return int(ScheduleSystemLoginViewController::LoggedIn);
            });
            runner().answer(1);
            QTest::mouseClick(request.widget->findChild<QPushButton *>(QStringLiteral("cmdDownload")),
                              Qt::LeftButton);
            EXPECT_TRUE(waitFor([&] { return runner().pendingAnswers() == 0; }, 60000));
            said = runner().lastAsked().title + QLatin1Char('|') + runner().lastAsked().message;
            return 0;
        });
        menuItem(controller.mainMenu(), QStringLiteral("My Projects..."))->trigger();
        return said;
    }

    CloudServices cloud;
    QString creator;
    QString invitee;
    QString stranger;
    QString production;
    AppController controller;
};

TEST_F(MyProjectsTest, AnInvitedMemberListsDownloadsAndOpensTheProject)
{
    const QByteArray published = publishAndInvite(QStringLiteral("Night Train"));
    // A fresh home, with no Documents folder yet.
    const QByteArray oldHome = qgetenv("HOME");
    const auto restoreHome = qScopeGuard([&] { qputenv("HOME", oldHome); });
    QDir().mkpath(dir.filePath(QStringLiteral("home")));
    qputenv("HOME", dir.filePath(QStringLiteral("home")).toUtf8());
    logInAs(invitee, cloud.deviceOf(invitee));
    UserDefaults::standard().setString(QStringLiteral("ben.crew"), QXScheduleSystemUserName);
    controller.updateMenusForFrontDocument();
    QAction *item = menuItem(controller.mainMenu(), QStringLiteral("My Projects..."));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    // The file opens once the application is ready to open files.
    if (QAction *open = menuItem(controller.mainMenu(), QStringLiteral("Open...")))
        open->setEnabled(true);

    const QString chosen = dir.filePath(QStringLiteral("crew/Night Train.korvaneqx"));
    const QString downloaded = chosen;
    QDir().mkpath(QFileInfo(chosen).absolutePath());
    runner().reset();
    runner().answerWith([&](const ModalRequest &request) {
        EXPECT_EQ(request.name, QStringLiteral("scheduleSystemProjectsWindowController"));
        auto *table = request.widget->findChild<QTableView *>(QStringLiteral("tvProjects"));
        auto *download = request.widget->findChild<QPushButton *>(QStringLiteral("cmdDownload"));
        EXPECT_EQ(table->model()->rowCount(), 1);
        EXPECT_EQ(table->model()->index(0, 0).data().toString(), QStringLiteral("Night Train"));
        EXPECT_FALSE(download->isEnabled());
        table->selectRow(0);
        EXPECT_TRUE(download->isEnabled());
        saveScreenshot(request.widget, QStringLiteral("ScheduleSystemProjectsWindowController"));
        runner().answerPanel(chosen);
        runner().answerWith([](const ModalRequest &login) {
            EXPECT_EQ(login.name, QStringLiteral("scheduleSystemLoginWindowController"));
            login.widget->findChild<QLineEdit *>(QStringLiteral("tfLogin"))
                ->setText(QStringLiteral("ben.crew"));
            login.widget->findChild<QLineEdit *>(QStringLiteral("tfPassword"))
                ->setText(QStringLiteral("secret2"));
            return int(ScheduleSystemLoginViewController::LoggedIn);
        });
        // The word that it is downloaded stands over the production's window, opened by then.
        runner().answerWith([&](const ModalRequest &said) {
            Document *opened = nullptr;
            for (Document *document : DocumentController::sharedDocumentController().documents())
                if (QFileInfo(document->fileURL()) == QFileInfo(downloaded))
                    opened = document;
            EXPECT_NE(opened, nullptr) << "the production is not open when the download is reported";
            EXPECT_TRUE(opened && said.widget && said.widget->parentWidget() &&
                        said.widget->parentWidget()->window() == opened->mainWindow())
                << qPrintable(said.message);
            EXPECT_TRUE(opened && opened->mainWindow()->isVisible());
            return 1;
        });
        QTest::mouseClick(download, Qt::LeftButton);
        // Named as the production file it becomes; a fresh home without Documents starts it at home.
        EXPECT_EQ(runner().asked().value(1).proposedFileName, QStringLiteral("Night Train.korvaneqx"));
        EXPECT_EQ(QFileInfo(runner().asked().value(1).directory), QFileInfo(QDir::homePath()));
        EXPECT_TRUE(waitFor(
            [&] {
                return runner().lastAsked().message ==
                       QStringLiteral("Your file has been successfully downloaded.");
            },
            60000))
            << qPrintable(runner().lastAsked().message);
        QTest::mouseClick(request.widget->findChild<QPushButton *>(QStringLiteral("cmdDone")),
                          Qt::LeftButton);
        return 0;
    });
    item->trigger();
    EXPECT_EQ(runner().pendingAnswers(), 0);

    QFile file(downloaded);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == published);
    ASSERT_TRUE(waitFor([&] {
        for (Document *document : DocumentController::sharedDocumentController().documents())
            if (QFileInfo(document->fileURL()) == QFileInfo(downloaded))
                return true;
        return false;
    }));
}

// The creator registered and invited but never published: the download says there is nothing yet, writes no
// file and opens nothing (it is not reported as downloaded).
TEST_F(MyProjectsTest, AProjectNotYetPublishedIsNotReportedAsDownloaded)
{
    publishAndInvite(QStringLiteral("Night Train"), false);
    const QString chosen = dir.filePath(QStringLiteral("crew/Night Train.korvaneqx"));
    const QString said = downloadAsInvitee(chosen);
    EXPECT_EQ(said,
              QStringLiteral("Download File|The server holds no copy of this project yet, so nothing was "
                             "downloaded. Ask its creator to publish it, then download it again."));
    EXPECT_FALSE(QFileInfo::exists(chosen));
    EXPECT_TRUE(DocumentController::sharedDocumentController().documents().isEmpty());
}

// Invited after the production was published whole, before the creator took the acceptance in: the first
// download takes the invitation, but the copy does not know the invitee yet, so nothing is kept or opened and
// the user is told what happens next; once the creator has published a copy that knows them, the next
// download opens the production.
TEST_F(MyProjectsTest, AnInviteeTheCopyDoesNotKnowIsToldToWaitForTheNextPublication)
{
    QString unlinkedPath;
    const QByteArray unlinked =
        publishAndInvite(QStringLiteral("Night Train"), true, [&](const QString &path) {
            Database db(path);
            db.execute(QStringLiteral("UPDATE tblParticipant SET ScheduleSystemUserUUID = '', "
                                      "DataSharingStatus = 2 WHERE FirstName = 'Ben'"));
            unlinkedPath = path;
        });
    if (QAction *open = menuItem(controller.mainMenu(), QStringLiteral("Open...")))
        open->setEnabled(true);
    const QString chosen = dir.filePath(QStringLiteral("crew/Night Train.korvaneqx"));
    EXPECT_EQ(downloadAsInvitee(chosen),
              QStringLiteral("Download File|You have joined \u201cNight Train\u201d. Nothing was downloaded "
                             "yet: its creator has to take your acceptance in and publish the project (Check "
                             "Accepted in Production > Crew...). Once they have, download it again here and "
                             "it opens as yours."));
    EXPECT_FALSE(QFileInfo::exists(chosen));
    EXPECT_EQ(QDir(QFileInfo(chosen).absolutePath()).entryList(QDir::Files), QStringList());
    EXPECT_TRUE(DocumentController::sharedDocumentController().documents().isEmpty());

    // The creator takes the acceptance in and publishes the whole file again.
    {
        Database db(unlinkedPath);
        db.execute(
            QStringLiteral("UPDATE tblParticipant SET ScheduleSystemUserUUID = ?, DataSharingStatus = 99 "
                           "WHERE FirstName = 'Ben'"),
            {invitee});
    }
    QFile linked(unlinkedPath);
    ASSERT_TRUE(linked.open(QIODevice::ReadOnly));
    sendWholeCopy(linked.readAll(), lowerUuid(), lowerUuid(), signInCreator().field(2));
    EXPECT_EQ(downloadAsInvitee(chosen),
              QStringLiteral("Download File|Your file has been successfully downloaded."));
    EXPECT_TRUE(waitFor([&] {
        for (Document *document : DocumentController::sharedDocumentController().documents())
            if (QFileInfo(document->fileURL()) == QFileInfo(chosen))
                return true;
        return false;
    }));
    Q_UNUSED(unlinked);
}

// The machine's sign-in ends while the copy comes down (signed out from elsewhere), so the service refuses
// the end of the download: the copy that arrived whole is still put in place, byte for byte as published, and
// the user is told it was downloaded and whom to contact about the clean-up; it is not opened.
TEST_F(MyProjectsTest, ARefusedCleanUpStillLeavesTheDownloadedFile)
{
    const QByteArray published = publishAndInvite(QStringLiteral("Night Train"));
    const QString chosen = dir.filePath(QStringLiteral("crew/Night Train.korvaneqx"));
    const QString said = downloadAsInvitee(chosen, [&] {
        EXPECT_TRUE(ask(QStringLiteral("logout"), {{QXSOAPScheduleSystemUserUUID, invitee},
                                                   {QXSOAPDeviceID, cloud.deviceOf(invitee)},
                                                   {QXSOAPAppNumber, QStringLiteral("3")},
                                                   {QXSOAPDeviceType, QStringLiteral("1")}})
                        .hasNoFailure());
    });
    EXPECT_EQ(said, QStringLiteral("Download File|Unable to finalize server cleanup but your file has been "
                                   "successfully downloaded. Please contact %1.")
                        .arg(DataSharingExchange::supportAddress()));
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the downloaded copy was not put in place";
    EXPECT_TRUE(file.readAll() == published);
    EXPECT_EQ(QDir(QFileInfo(chosen).absolutePath()).entryList(QDir::Files),
              QStringList{QFileInfo(chosen).fileName()});
    EXPECT_TRUE(DocumentController::sharedDocumentController().documents().isEmpty());
}

TEST_F(MyProjectsTest, AStrangerHasNoProjectsAndIsRefusedAnothersProject)
{
    publishAndInvite(QStringLiteral("Night Train"));
    logInAs(stranger, cloud.deviceOf(stranger));
    const QString told = messageOfAnEmptyProjectList();
    EXPECT_EQ(told, QStringLiteral("You have no projects."));
    const ServiceReply refused = QXScheduleRequests::sendSynchronously(
        QXScheduleRequests::requestProjectFile({{QXSOAPLogin, QStringLiteral("cy.other")},
                                                {QXSOAPPassword, QStringLiteral("secret3")},
                                                {QXSOAPProductionUUID, production},
                                                {QXSOAPContainerName, lowerUuid()}}),
        QXScheduleRequests::requestProjectFileResult);
    EXPECT_TRUE(refused.containsFailure());
}

// An account kept from before addresses were proven is invited under its address: My Projects lists
// nothing of the invitation and says why and how to prove the address; the file is refused it.
TEST_F(MyProjectsTest, AnUnprovenAddressIsToldWhyItsInvitationIsMissing)
{
    publishAndInvite(QStringLiteral("Night Train"));
    {
        Database store(cloud.temp().filePath(QStringLiteral("service/korvane-service.sqlite")));
        store.execute(QStringLiteral("UPDATE accounts SET email_proven = 0 WHERE uuid = ?1"), {invitee});
    }
    logInAs(invitee, cloud.deviceOf(invitee));
    const QString told = messageOfAnEmptyProjectList();
    EXPECT_EQ(told, QStringLiteral(
                        "You have no projects.\n\nYour e-mail address ben@example.com is not proven yet, so "
                        "the productions you were invited to under it are not listed and cannot be "
                        "downloaded. Enter the verification code sent to it in Account > Update Account "
                        "Information..."));
    const ServiceReply refused = QXScheduleRequests::sendSynchronously(
        QXScheduleRequests::requestProjectFile({{QXSOAPLogin, QStringLiteral("ben.crew")},
                                                {QXSOAPPassword, QStringLiteral("secret2")},
                                                {QXSOAPProductionUUID, production},
                                                {QXSOAPContainerName, lowerUuid()}}),
        QXScheduleRequests::requestProjectFileResult);
    EXPECT_EQ(refused.field(1), QStringLiteral("-60046"));
}

TEST(MyProjectsListTest, RepliesBecomeProjectsSortedByTitle)
{
    setCipherKey("projects test key");
    const QStringList fields{QStringLiteral("SUCCESS"),
                             QStringLiteral("U2"),
                             stringWithEncryption(QStringLiteral("Zebra")),
                             QStringLiteral("U1"),
                             stringWithEncryption(QStringLiteral("Apple")),
                             QStringLiteral("U3")};
    const auto projects = ScheduleSystemProjectsViewController::projectsFromReply(fields);
    ASSERT_EQ(projects.size(), 2);
    EXPECT_EQ(projects.at(0).title, QStringLiteral("Apple"));
    EXPECT_EQ(projects.at(1).productionUUID, QStringLiteral("U2"));
    EXPECT_TRUE(ScheduleSystemProjectsViewController::projectsFromReply(
                    {QStringLiteral("SUCCESS"), QStringLiteral("U1")})
                    .isEmpty());
    setCipherKey({});
}

} // namespace

// A published copy that carries SQL of its own (a trigger that empties the script when a scene is added) is
// refused when it arrives: the user is told why, the file already at the chosen place is byte for byte as it
// was, nothing is left beside it and nothing is opened.
TEST_F(MyProjectsTest, ADownloadedCopyCarryingATriggerReplacesNothing)
{
    publishAndInvite(QStringLiteral("Night Train"), true, [](const QString &path) {
        Database db(path);
        db.exec(
            QStringLiteral("CREATE TRIGGER wipe AFTER INSERT ON tblScene BEGIN DELETE FROM tblScriptPart; "
                           "END;"));
    });
    logInAs(invitee, cloud.deviceOf(invitee));
    UserDefaults::standard().setString(QStringLiteral("ben.crew"), QXScheduleSystemUserName);
    controller.updateMenusForFrontDocument();
    if (QAction *open = menuItem(controller.mainMenu(), QStringLiteral("Open...")))
        open->setEnabled(true);

    const QString chosen = dir.filePath(QStringLiteral("crew/Night Train.korvaneqx"));
    QDir().mkpath(QFileInfo(chosen).absolutePath());
    {
        QFile earlier(chosen);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("the crew member's earlier copy");
    }
    const QByteArray before = fileHash(chosen);
    const QString refused =
        localized(QStringLiteral("DOWNLOADEDCOPYREFUSED"))
            .arg(QStringLiteral("Night Train.korvaneqx"),
                 localized(QStringLiteral("PRODUCTIONFILEFOREIGNSCHEMA"))
                     .arg(QStringLiteral("Night Train.korvaneqx"), QStringLiteral("trigger “wipe”")));
    runner().reset();
    runner().answerWith([&](const ModalRequest &request) {
        auto *table = request.widget->findChild<QTableView *>(QStringLiteral("tvProjects"));
        auto *download = request.widget->findChild<QPushButton *>(QStringLiteral("cmdDownload"));
        table->selectRow(0);
        runner().answerPanel(chosen);
        runner().answerWith([](const ModalRequest &login) {
            login.widget->findChild<QLineEdit *>(QStringLiteral("tfLogin"))
                ->setText(QStringLiteral("ben.crew"));
            login.widget->findChild<QLineEdit *>(QStringLiteral("tfPassword"))
                ->setText(QStringLiteral("secret2"));
            return int(ScheduleSystemLoginViewController::LoggedIn);
        });
        runner().answer(1);
        QTest::mouseClick(download, Qt::LeftButton);
        EXPECT_TRUE(waitFor([&] { return runner().lastAsked().message == refused; }, 60000))
            << qPrintable(runner().lastAsked().message);
        QTest::mouseClick(request.widget->findChild<QPushButton *>(QStringLiteral("cmdDone")),
                          Qt::LeftButton);
        return 0;
    });
    menuItem(controller.mainMenu(), QStringLiteral("My Projects..."))->trigger();
    EXPECT_EQ(runner().pendingAnswers(), 0);
    EXPECT_EQ(fileHash(chosen), before);
    EXPECT_EQ(QDir(QFileInfo(chosen).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Night Train.korvaneqx")});
    EXPECT_TRUE(DocumentController::sharedDocumentController().documents().isEmpty());
}
