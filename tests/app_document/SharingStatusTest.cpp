#include "support/DocumentFixture.h"

#include "app/SharingStatusCheck.h"

#include "app/AppController.h"
#include "app/MainWindow.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/records/Participant.h"
#include "platform/data/requests/ServiceEndpoint.h"
#include "platform/data/requests/SoapEnvelope.h"
#include "platform/util/StringCipher.h"
#include "support/LocalHttpServer.h"
#include "support/MenuItems.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

namespace {
const QString crewAccount = QStringLiteral("cccccccc-0000-4000-8000-000000000003");

// A shared production: its creator, a crew member who received it and shares its data, a published date and
// changes waiting in the log. The service answers the crew member's sharing-status check with `status`.
class SharingStatusTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        setCipherKey(QByteArrayLiteral("sharing status test key"));
        UserDefaults::standard().setString(server.url(SchedulingServicePath).toString(),
                                           KORVANESchedulingServiceURL);

        path = dir.filePath(QStringLiteral("Shared.korvaneqx"));
        Document *document = newProduction(path);
        ASSERT_NE(document, nullptr);
        auto production = document->currentProduction();
        auto crew = std::make_shared<Participant>();
        crew->setProductionUUID(production->productionUUID());
        crew->setScheduleSystemUserUUID(crewAccount);
        crew->setFirstName(QStringLiteral("Grace"));
        crew->setDataSharingStatus(2);
        crew->insertIntoDatabase(production->database(), true);
        production->setPublishedDate(QStringLiteral("03/02/2026 10:00:00"));
        production->save();
        productionUUID = production->productionUUID();
        crewUUID = crew->participantUUID();
        crew.reset();
        production.reset();
        document->close();
        runner().reset();
    }
    void TearDown() override
    {
        DocumentTest::TearDown();
        setCipherKey({});
    }

    // The service: this participant still shares the data (status 3), and `waiting` batches of the others
    // wait, counted after `countDelayMs`.
    void answerSharingAndCount(int waiting, int countDelayMs = 0)
    {
        server.route(SchedulingServicePath, [waiting, countDelayMs](const HttpRequestRecord &request) {
            const auto content = readSoapRequestEnvelope(request.body);
            const bool count = content && content->element == QLatin1String("Y49m4J3P");
            HttpReply reply = HttpReply::xml(
                soapReplyEnvelope(count ? QStringLiteral("Y49m4J3P") : QStringLiteral("Dsh4Pq8e"),
                                  QStringLiteral("http://127.0.0.1/ScheduleService.asmx"),
                                  stringWithEncryption(count ? QStringLiteral("SUCCESS|%1").arg(waiting)
                                                             : QStringLiteral("SUCCESS|3")))
                    .toUtf8());
            if (count)
                reply.delayMs = countDelayMs;
            return reply;
        });
    }
    void answerStatus(const QString &text)
    {
        server.route(SchedulingServicePath, [text](const HttpRequestRecord &) {
            return HttpReply::xml(soapReplyEnvelope(QStringLiteral("Dsh4Pq8e"),
                                                    QStringLiteral("http://127.0.0.1/ScheduleService.asmx"),
                                                    stringWithEncryption(text))
                                      .toUtf8());
        });
    }
    // Opens the production as the crew member, with an internet connection, and waits for the check. The
    // reply may close the document while this waits, so it is held weakly.
    QPointer<Document> openAsCrew()
    {
        logInAs(crewAccount);
        app.internet = true;
        QPointer<Document> document = open(path);
        EXPECT_NE(document, nullptr);
        EXPECT_TRUE(server.waitForRequests(1));
        // Until the reply has been handled, whatever its effect.
        EXPECT_TRUE(waitFor([] { return SharingStatusCheck::checksInFlight() == 0; }, 10000));
        return document;
    }
    // The requests of one operation among those the service received (opening a published production also
    // asks for the count of batches waiting).
    QList<HttpRequestRecord> requestsOf(const QString &element) const
    {
        QList<HttpRequestRecord> found;
        for (const HttpRequestRecord &request : server.requests()) {
            const auto content = readSoapRequestEnvelope(request.body);
            if (content && content->element == element)
                found << request;
        }
        return found;
    }
    QList<HttpRequestRecord> statusChecks() const { return requestsOf(QStringLiteral("Dsh4Pq8e")); }
    qint64 count(Document *document, const QString &sql)
    {
        return document->database()->scalar(sql).toLongLong();
    }

    LocalHttpServer server;
    QString path;
    QString productionUUID;
    QString crewUUID;
};
} // namespace

TEST_F(SharingStatusTest, TheCheckAsksAboutThisParticipantOfThisProduction)
{
    answerStatus(QStringLiteral("SUCCESS|3"));
    Document *document = openAsCrew();
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(statusChecks().size(), 1);
    const auto content = readSoapRequestEnvelope(statusChecks().first().body);
    ASSERT_TRUE(content.has_value());
    QStringList values;
    for (const QString &value : content->values)
        values << stringWithDecryption(value).value_or(QString());
    EXPECT_TRUE(values.contains(productionUUID));
    EXPECT_TRUE(values.contains(crewUUID));
}

TEST_F(SharingStatusTest, RepliesThatLeaveTheProductionAsItIs)
{
    for (const QString &text : {QStringLiteral("SUCCESS|3"), QStringLiteral("SUCCESS|99"),
                                QStringLiteral("Failure|6"), QStringLiteral("SUCCESS")}) {
        SCOPED_TRACE(text.toStdString());
        answerStatus(text);
        server.clearRequests();
        Document *document = openAsCrew();
        ASSERT_NE(document, nullptr);
        EXPECT_TRUE(runner().asked().isEmpty());
        EXPECT_FALSE(document->currentProduction()->publishedDate().isEmpty());
        EXPECT_EQ(count(document, "SELECT COUNT(*) FROM tblParticipant WHERE DataSharingStatus <> 0"), 1);
        EXPECT_GT(count(document, "SELECT COUNT(*) FROM tblDataChangeLog"), 0);
        document->close();
    }
}

TEST_F(SharingStatusTest, WithdrawnSharingKeepsTheFileAsAnUnsharedProduction)
{
    answerStatus(QStringLiteral("SUCCESS|6"));
    runner().answer(1);
    Document *document = openAsCrew();
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(runner().asked().size(), 1);
    EXPECT_EQ(runner().lastAsked().title, QStringLiteral("Data Sharing"));
    EXPECT_EQ(runner().lastAsked().message,
              QStringLiteral("Data sharing has been cancelled for this project."));
    EXPECT_FALSE(document->isClosed());
    EXPECT_TRUE(document->currentProduction()->publishedDate().isEmpty());
    EXPECT_EQ(count(document, "SELECT COUNT(*) FROM tblParticipant WHERE DataSharingStatus <> 0"), 0);
    EXPECT_EQ(count(document, "SELECT COUNT(*) FROM tblDataChangeLog"), 0);

    // Reopened, it is an unshared production: no check is sent.
    document->close();
    server.clearRequests();
    Document *again = open(path);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(SharingStatusCheck::checksInFlight(), 0);
    QTest::qWait(200);
    EXPECT_TRUE(statusChecks().isEmpty());
}

TEST_F(SharingStatusTest, AWithdrawalThatCannotBeStoredChangesNothing)
{
    answerStatus(QStringLiteral("SUCCESS|6"));
    runner().answer(1); // "Data Sharing"
    runner().answer(1); // "Error"
    logInAs(crewAccount);
    app.internet = true;
    QPointer<Document> document = open(path);
    ASSERT_NE(document, nullptr);
    // On the document's own connection (a production file carrying a trigger is not opened at all), before
    // the reply is handled.
    document->database()->exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE DELETE ON tblDataChangeLog "
                                              "BEGIN SELECT RAISE(ABORT, 'refused by trigger'); END;"));
    EXPECT_TRUE(server.waitForRequests(1));
    EXPECT_TRUE(waitFor([] { return SharingStatusCheck::checksInFlight() == 0; }, 10000));
    EXPECT_TRUE(waitFor([this] { return runner().asked().size() == 2; }));
    EXPECT_EQ(runner().lastAsked().title, QStringLiteral("Error"));
    EXPECT_TRUE(runner().lastAsked().message.contains(QStringLiteral("refused by trigger")));
    EXPECT_EQ(count(document, "SELECT COUNT(*) FROM tblProduction WHERE PublishedDate LIKE '03/02/2026%'"),
              1);
    EXPECT_EQ(count(document, "SELECT COUNT(*) FROM tblParticipant WHERE DataSharingStatus <> 0"), 1);
    EXPECT_GT(count(document, "SELECT COUNT(*) FROM tblDataChangeLog"), 0);
}

TEST_F(SharingStatusTest, WithdrawnAndRemovedMovesTheFileToTheTrash)
{
    answerStatus(QStringLiteral("SUCCESS|7"));
    runner().answer(1);
    QPointer<Document> document = openAsCrew();
    ASSERT_EQ(runner().asked().size(), 1);
    EXPECT_TRUE(waitFor([&] { return document.isNull() || document->isClosed(); }));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(DocumentController::sharedDocumentController().documents().isEmpty());
    // The desktop's trash (the tests' own one): the file and its note of where it came from.
    const QDir trash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                     QStringLiteral("/Trash"));
    bool inTrash = false;
    for (const QString &name :
         trash.entryList({QStringLiteral("Shared.korvaneqx*")}, QDir::Files, QDir::Name)) {
        inTrash = true;
        QFile::remove(trash.filePath(QStringLiteral("files/") + name));
    }
    for (const QString &name :
         QDir(trash.filePath(QStringLiteral("info"))).entryList({QStringLiteral("Shared.korvaneqx*")})) {
        QFile info(trash.filePath(QStringLiteral("info/") + name));
        if (info.open(QIODevice::ReadOnly) && info.readAll().contains(QFile::encodeName(path)))
            inTrash = true;
        info.close();
        info.remove();
    }
    QDir(trash.filePath(QStringLiteral("files"))).removeRecursively();
    EXPECT_TRUE(inTrash) << "the withdrawn production went to the trash, not away for good";
}

TEST_F(SharingStatusTest, NoCheckForTheCreatorOrWithoutInternet)
{
    answerStatus(QStringLiteral("SUCCESS|7"));
    app.internet = true;
    Document *document = open(path); // as the creator
    ASSERT_NE(document, nullptr);
    document->close();
    logInAs(crewAccount);
    app.internet = false;
    document = open(path);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(SharingStatusCheck::checksInFlight(), 0);
    QTest::qWait(200);
    EXPECT_TRUE(statusChecks().isEmpty());
    EXPECT_TRUE(QFile::exists(path));
}

namespace {
// HOME, XDG_DATA_HOME and the working folder pointed at new empty folders for the scope, as on a machine
// where the user has never run a desktop program.
class EmptyHomeFolder {
public:
    EmptyHomeFolder()
        : home_(qgetenv("HOME")), dataHome_(qgetenv("XDG_DATA_HOME")),
          hadDataHome_(qEnvironmentVariableIsSet("XDG_DATA_HOME")), workingFolder_(QDir::currentPath())
    {
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral(".local/share"))));
        QDir::setCurrent(working.path());
    }
    ~EmptyHomeFolder()
    {
        QDir::setCurrent(workingFolder_);
        qputenv("HOME", home_);
        if (hadDataHome_)
            qputenv("XDG_DATA_HOME", dataHome_);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    TempDir home;
    TempDir working;

private:
    QByteArray home_;
    QByteArray dataHome_;
    bool hadDataHome_;
    QString workingFolder_;
};
} // namespace

TEST_F(SharingStatusTest, AWithdrawnProductionReachesTheTrashFromAnEmptyHomeFolder)
{
    EmptyHomeFolder empty;
    const QString trash =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
    ASSERT_TRUE(trash.startsWith(empty.home.path())) << trash.toStdString();
    ASSERT_FALSE(QFileInfo::exists(trash));
    answerStatus(QStringLiteral("SUCCESS|7"));
    runner().answer(1);
    QPointer<Document> document = openAsCrew();
    EXPECT_TRUE(waitFor([&] { return document.isNull() || document->isClosed(); }));
    ASSERT_EQ(runner().asked().size(), 1) << "no failure to report";
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QFile::exists(trash + QStringLiteral("/files/Shared.korvaneqx")));
    EXPECT_TRUE(QFile::exists(trash + QStringLiteral("/info/Shared.korvaneqx.trashinfo")));
    EXPECT_EQ(QDir(empty.working.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{})
        << "nothing was put in the working folder";
}

TEST_F(SharingStatusTest, AWithdrawnProductionThatCannotReachTheTrashStaysWhereItWas)
{
    EmptyHomeFolder empty;
    // The data folder cannot be made: a file stands where it would be.
    QFile blocker(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(blocker.fileName()).absolutePath()));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QByteArray bytes = fileHash(path);
    answerStatus(QStringLiteral("SUCCESS|7"));
    runner().answer(1); // "Data Sharing"
    runner().answer(1); // the file stays
    QPointer<Document> document = openAsCrew();
    EXPECT_TRUE(waitFor([&] { return runner().asked().size() == 2; }));
    ASSERT_EQ(runner().asked().size(), 2);
    EXPECT_EQ(runner().lastAsked().title, QStringLiteral("Data Sharing"));
    EXPECT_TRUE(runner().lastAsked().message.contains(path)) << runner().lastAsked().message.toStdString();
    EXPECT_EQ(fileHash(path), bytes);
    EXPECT_EQ(QDir(empty.working.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
}

// The pace of the sharing timer is the user's choice in Preferences > Data Sharing: none at first, so no
// timer; every minute makes one that asks the service for waiting changes at each tick (fired here at a short
// interval); publishing only when asked takes it away. The download at opening is an item of the same menu.
TEST_F(SharingStatusTest, ThePreferencesSetTheSharingTimerWhichAsksForWaitingChanges)
{
    UserDefaults::standard().setString(dir.filePath(QStringLiteral("Master.sqlite")),
                                       MasterData::fileLocationDefaultsKey());
    // The application's menus and master settings; the document answers to the test's delegate, which holds
    // the same master settings.
    AppController controller;
    AppServices::setShared(&app);
    setCipherKey(QByteArrayLiteral("sharing status test key")); // the application looked for its own key
    app.master = controller.masterData();
    answerSharingAndCount(0);
    QPointer<Document> document = openAsCrew();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->dataUpdatesTimer(), nullptr) << "no pace chosen";
    const auto choose = [&](const QString &text) {
        QAction *item = menuItemOnPath(controller.mainMenu(),
                                       {QStringLiteral("Preferences"), QStringLiteral("Data Sharing"), text});
        ASSERT_NE(item, nullptr) << text.toStdString();
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        EXPECT_TRUE(item->isChecked()) << text.toStdString();
    };
    choose(QStringLiteral("Check for Changes Every Minute"));
    EXPECT_EQ(app.master->settingValueForKey(QXPublishFrequency), QStringLiteral("0"));
    QTimer *timer = document->dataUpdatesTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 60000);
    const qsizetype counted = requestsOf(QStringLiteral("Y49m4J3P")).size();
    timer->setInterval(50);
    EXPECT_TRUE(waitFor([&] { return requestsOf(QStringLiteral("Y49m4J3P")).size() >= counted + 2; }, 5000))
        << "the ticks ask the service";
    EXPECT_TRUE(runner().asked().isEmpty() || runner().lastAsked().title != QStringLiteral("Publish"));

    choose(QStringLiteral("Publish Every 30 Minutes"));
    ASSERT_NE(document->dataUpdatesTimer(), nullptr);
    EXPECT_EQ(document->dataUpdatesTimer()->interval(), 1800000);
    choose(QStringLiteral("Publish Only When Asked"));
    EXPECT_EQ(document->dataUpdatesTimer(), nullptr);

    choose(QStringLiteral("Download Waiting Changes When Opening a File"));
    EXPECT_EQ(app.master->settingValueForKey(QXCheckForUpdatesOnOpeningFile), QStringLiteral("Y"));
    document->close();
    app.master.reset();
}

// The service counts the waiting batches slowly: the offer at opening waits for the count and still comes.
TEST_F(SharingStatusTest, ASlowCountOfWaitingBatchesStillGetsTheOfferAtOpening)
{
    app.master = std::make_shared<MasterData>(crewAccount, dir.filePath(QStringLiteral("M.korvanemd")));
    app.master->setSettingValueForKey(QStringLiteral("Y"), QXCheckForUpdatesOnOpeningFile);
    answerSharingAndCount(2, 2500);
    runner().answer(2); // "NO" to the publish the opening offers
    QPointer<Document> document = openAsCrew();
    ASSERT_NE(document, nullptr);
    MainWindow *w = document->mainWindow();
    ASSERT_TRUE(waitFor([&] { return !w->bxChangesToDownload->isHidden(); }, 10000));
    ASSERT_TRUE(waitFor([&] { return runner().pendingAnswers() == 0; }, 5000));
    EXPECT_EQ(runner().lastAsked().title, QStringLiteral("Publish"));
    document->close();
    app.master.reset();
}

TEST_F(SharingStatusTest, WaitingBatchesShowTheDownloadBoxAndOpeningThenOffersToPublish)
{
    app.master = std::make_shared<MasterData>(crewAccount, dir.filePath(QStringLiteral("M.korvanemd")));
    app.master->setSettingValueForKey(QStringLiteral("Y"), QXCheckForUpdatesOnOpeningFile);
    // The service: this participant still shares the data, and two batches of the others wait.
    answerSharingAndCount(2);
    runner().answer(2); // "NO" to the publish the opening offers
    QPointer<Document> document = openAsCrew();
    ASSERT_NE(document, nullptr);
    MainWindow *w = document->mainWindow();
    ASSERT_TRUE(waitFor([&] { return !w->bxChangesToDownload->isHidden(); }, 10000));
    ASSERT_EQ(requestsOf(QStringLiteral("Y49m4J3P")).size(), 1);
    const auto asked = readSoapRequestEnvelope(requestsOf(QStringLiteral("Y49m4J3P")).first().body);
    ASSERT_TRUE(asked.has_value());
    QStringList values;
    for (const QString &value : asked->values)
        values << stringWithDecryption(value).value_or(QString());
    EXPECT_TRUE(values.contains(productionUUID));
    EXPECT_TRUE(values.contains(crewAccount));
    ASSERT_TRUE(waitFor([&] { return runner().pendingAnswers() == 0; }, 5000));
    EXPECT_EQ(runner().lastAsked().title, QStringLiteral("Publish"));
    EXPECT_EQ(runner().lastAsked().message,
              QStringLiteral("Are you sure you want to upload your changes and download updates?"));
    // While the box says so, no further count is asked for.
    document->checkForDataUpdates(nullptr);
    QTest::qWait(300);
    EXPECT_EQ(requestsOf(QStringLiteral("Y49m4J3P")).size(), 1);
    document->close();
    app.master.reset();
}
