// The main window's Publish button against korvane-service and the storage emulator: the first click
// registers the production and publishes the whole file, a later one sends the changes made since as a batch;
// a cancelled password prompt sends nothing.

#include "app/AppController.h"
#include "app/MainWindow.h"
#include "cloud/ScheduleSystemLoginViewController.h"
#include "cloud_backups/SignedInFixture.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/records/Scene.h"
#include "support/CloudServices.h"
#include "support/DocumentFixture.h"
#include "support/Screenshot.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class PublishTest : public SignedInCloudTest {
protected:
    void SetUp() override
    {
        SignedInCloudTest::SetUp();
        UserDefaults::standard().setString(QStringLiteral("script.sup"), QXScheduleSystemUserName);
        app.internet = true;
    }

    // The answers of one click on Publish: "YES" to the question, then the password at each prompt.
    void answerPublish(int prompts, bool cancel = false)
    {
        runner().reset();
        runner().answer(1);
        for (int i = 0; i < prompts; ++i) {
            runner().answerWith([cancel](const ModalRequest &login) {
                EXPECT_EQ(login.name, QStringLiteral("scheduleSystemLoginWindowController"))
                    << qPrintable(login.title) << ": " << qPrintable(login.message);
                // The publish's progress sheet waits behind the prompt.
                for (QWidget *top : QApplication::topLevelWidgets())
                    if (top->isVisible() && top->windowTitle() == QLatin1String("Upload"))
                        saveScreenshot(top, QStringLiteral("ProgressWindowController-publish"));
                login.widget->findChild<QLineEdit *>(QStringLiteral("tfPassword"))
                    ->setText(QStringLiteral("secret1"));
                return int(cancel ? ScheduleSystemLoginViewController::Cancelled
                                  : ScheduleSystemLoginViewController::LoggedIn);
            });
        }
    }

    Database store()
    {
        return Database(cloud.temp().filePath(QStringLiteral("service/korvane-service.sqlite")));
    }
};

// The service has a newer released version than this application: Publish says that the update comes first,
// opens the version page and publishes nothing; the button is back.
TEST_F(DocumentTest, ANewerReleasedVersionOpensTheVersionPageInsteadOfPublishing)
{
    AppController controller; // before the services, which give the string cipher its key
    AppServices::setShared(&app);
    CloudServices cloud;
    const QString why = cloud.start({QStringLiteral("--latest-version"), QStringLiteral("99.0")});
    ASSERT_TRUE(why.isEmpty()) << qPrintable(why);
    const QString account = cloud.createAccount(QStringLiteral("script.sup"), QStringLiteral("secret1"),
                                                QStringLiteral("sup@example.com"));
    ASSERT_FALSE(account.isEmpty());
    logInAs(account, cloud.deviceOf(account));
    DocumentController::sharedDocumentController().installInApplication(&controller);
    app.internet = true;
    Document *document = newProduction(dir.filePath(QStringLiteral("Pilot.korvaneqx")));
    ASSERT_NE(document, nullptr);
    MainWindow *w = document->mainWindow();
    runner().reset();
    runner().answer(1); // "Are you sure you want to upload this project?": YES
    runner().answer(1); // the update message
    QTest::mouseClick(w->cmdPublish, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return runner().pendingAnswers() == 0 && w->cmdPublish->isEnabled(); }, 30000));
    ASSERT_GE(runner().asked().size(), 3);
    EXPECT_EQ(runner().asked().at(1).message,
              QStringLiteral("There is an update available for Korvane. You must "
                             "update before publishing your file/updates."));
    const ModalRequest page = runner().lastAsked();
    EXPECT_EQ(page.kind, ModalRequest::Kind::OpenUrl);
    EXPECT_EQ(page.url.path(), QStringLiteral("/korvaneproductversion.aspx"));
    EXPECT_EQ(page.url.query(), QStringLiteral("Product=KORVANEQX"));
    EXPECT_EQ(page.url.scheme(), QStringLiteral("http"));
    EXPECT_TRUE(document->currentProduction()->publishedDate().isEmpty());
    document->close();
    DocumentController::sharedDocumentController().installInApplication(nullptr);
}

TEST_F(PublishTest, TheFirstPublishSendsTheWholeFileAndTheNextOneTheChanges)
{
    // A check for changes every minute, once a sharing timer runs.
    app.master = std::make_shared<MasterData>(app.account, dir.filePath(QStringLiteral("Master.korvanemd")));
    app.master->setSettingValueForKey(QStringLiteral("0"), QXPublishFrequency);
    Document *document = newProduction(dir.filePath(QStringLiteral("Pilot.korvaneqx")));
    ASSERT_NE(document, nullptr);
    const auto production = document->currentProduction();
    MainWindow *w = document->mainWindow();
    ASSERT_NE(w, nullptr);

    // Cancelled at the password: nothing is sent and Publish is back.
    answerPublish(1, true);
    QTest::mouseClick(w->cmdPublish, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return runner().pendingAnswers() == 0 && w->cmdPublish->isEnabled(); }, 30000));
    EXPECT_EQ(runner().asked().first().message,
              QStringLiteral("Are you sure you want to upload this project?"));
    EXPECT_TRUE(production->publishedDate().isEmpty());
    EXPECT_EQ(store().scalar(QStringLiteral("SELECT count(*) FROM productions")).toInt(), 0);

    // Registered first (the password asked again as the publication starts over), then published whole.
    answerPublish(2);
    QTest::mouseClick(w->cmdPublish, Qt::LeftButton);
    ASSERT_TRUE(
        waitFor([&] { return !production->publishedDate().isEmpty() && w->cmdPublish->isEnabled(); }, 90000))
        << qPrintable(runner().lastAsked().message);
    EXPECT_EQ(runner().pendingAnswers(), 0);
    EXPECT_TRUE(production->fileCreatorRegisteredFlag());
    EXPECT_EQ(store().scalar(QStringLiteral("SELECT creator_user_uuid FROM productions")).toString(), user);
    EXPECT_FALSE(
        store().scalar(QStringLiteral("SELECT copy_container FROM productions")).toString().isEmpty());
    const qint64 copy = production->lastDataSharingBatchIDDownloaded();
    EXPECT_GT(copy, 0);
    EXPECT_EQ(document->database()
                  ->scalar(QStringLiteral("SELECT count(*) FROM tblDataChangeLog WHERE ServerBatchID = 0"))
                  .toInt(),
              0);
    EXPECT_EQ(document->dataUpdatesTimer(), nullptr)
        << "the first publication starts no sharing timer: it starts when the window is next set up";
    EXPECT_FALSE(document->fileUploadRequiredAfterNextPost());

    // A scene added since goes as one batch.
    auto scene = std::make_shared<Scene>();
    scene->setSceneNumber(QStringLiteral("7"));
    scene->insertIntoDatabase(document->database(), true);
    answerPublish(1);
    QTest::mouseClick(w->cmdPublish, Qt::LeftButton);
    EXPECT_EQ(runner().asked().value(0).message,
              QStringLiteral("Are you sure you want to upload your changes and download updates?"));
    ASSERT_TRUE(waitFor(
        [&] {
            return document->database()
                           ->scalar(QStringLiteral(
                               "SELECT count(*) FROM tblDataChangeLog WHERE ServerBatchID = 0"))
                           .toInt() == 0 &&
                   w->cmdPublish->isEnabled();
        },
        90000))
        << qPrintable(runner().lastAsked().message);
    EXPECT_EQ(
        store().scalar(QStringLiteral("SELECT count(*) FROM change_batches WHERE whole_file = 0")).toInt(),
        1);
    EXPECT_EQ(runner().pendingAnswers(), 0);
}

} // namespace
