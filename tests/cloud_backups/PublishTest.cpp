// The main window's Publish button against korvane-service and the storage emulator: the first click
// registers the production and publishes the whole file, a later one sends the changes made since as a batch;
// a cancelled password prompt sends nothing.

#include "app/AppController.h"
#include "app/MainWindow.h"
#include "cloud/CredentialStore.h"
#include "cloud/ScheduleSystemLoginViewController.h"
#include "cloud_backups/SignedInFixture.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/requests/ServiceEndpoint.h"
#include "scenes/SceneWindowController.h"
#include "support/CloudServices.h"
#include "support/DocumentFixture.h"
#include "support/MenuChoice.h"
#include "support/Screenshot.h"
#include "support/ServiceRelay.h"
#include "ui/ProductionDocument.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUuid>
#include <QWheelEvent>
#include <functional>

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

    // The account's password typed at its prompt, and Log In.
    static int typePassword(const ModalRequest &login)
    {
        login.widget->findChild<QLineEdit *>(QStringLiteral("tfPassword"))
            ->setText(QStringLiteral("secret1"));
        return int(ScheduleSystemLoginViewController::LoggedIn);
    }

    // Every question of a publish, in whatever order they come: YES, the password at each prompt, OK to each
    // refusal of a change meanwhile, counted in `refusals`.
    void answerEveryPublishQuestion(int &refusals)
    {
        runner().reset();
        for (int i = 0; i < 12; ++i)
            runner().answerWith([&refusals](const ModalRequest &request) {
                if (request.name == QLatin1String("scheduleSystemLoginWindowController"))
                    return typePassword(request);
                if (request.message == ProductionDocument::publishingRefusalMessage()) {
                    EXPECT_EQ(request.title, ProductionDocument::publishingRefusalTitle());
                    ++refusals;
                }
                return 1;
            });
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

    // Registered first, then published whole: the publication that starts over takes the password typed.
    answerPublish(1);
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

// While the file goes up, its progress shows as a sheet of the main window and the production takes no
// change from its other windows: a scene's edit that ends as the sheet comes up, a click and a turn of the
// wheel in the scene window are refused, and the user is told why. Once it is published the sheet goes, the
// same controller waits for the next publish, and the scene window edits again.
TEST_F(PublishTest, TheProgressSheetCoversTheMainWindowAndTheProductionTakesNoChangesMeanwhile)
{
    // The service takes its time over the two steps around the upload.
    ServiceRelay relay(quint16(QUrl(cloud.service().baseUrl()).port()), 2500);
    relay.setSlow({QStringLiteral("prepareToPublish"), QStringLiteral("parsePublishedFile")});
    UserDefaults::standard().setString(relay.url(), KORVANESchedulingServiceURL);
    Document *document = newProduction(dir.filePath(QStringLiteral("Pilot.korvaneqx")));
    ASSERT_NE(document, nullptr);
    const auto production = document->currentProduction();
    MainWindow *w = document->mainWindow();
    ASSERT_NE(w, nullptr);
    auto scene = std::make_shared<Scene>();
    scene->setEpisodeUUID(
        document->database()->scalar(QStringLiteral("SELECT EpisodeUUID FROM tblEpisode")).toString());
    scene->setSceneNumber(QStringLiteral("7"));
    scene->setCurrentVersionFlag(true);
    scene->setIncludedFlag(true);
    scene->setScriptTime(QStringLiteral("DAWN"));
    scene->setScriptDay(QStringLiteral("D1"));
    scene->insertIntoDatabase(document->database(), true);
    document->refillCurrentScenes();
    document->openSceneForRow(0);
    auto *sceneWindow = document->windowControllerOfType<SceneWindowController>();
    ASSERT_NE(sceneWindow, nullptr);
    QWidget *sceneTop = sceneWindow->window();
    QApplication::setActiveWindow(sceneTop);
    const auto storedScene = [&](const char *column) {
        return document->database()
            ->scalar(QStringLiteral("SELECT %1 FROM tblScene WHERE SceneNumber = '7'").arg(column))
            .toString();
    };

    // The scene's time is being typed when Publish is clicked.
    QTest::mouseClick(sceneWindow->tfScriptTime, Qt::LeftButton);
    ASSERT_TRUE(sceneWindow->tfScriptTime->hasFocus());
    sceneWindow->tfScriptTime->selectAll();
    QTest::keyClicks(sceneWindow->tfScriptTime, QStringLiteral("DUSK"));

    int refusals = 0;
    answerEveryPublishQuestion(refusals);
    QTest::mouseClick(w->cmdPublish, Qt::LeftButton);

    // The upload under way: the sheet is up on the main window.
    QDialog *sheet = nullptr;
    const auto findSheet = [&] {
        for (QDialog *dialog : w->findChildren<QDialog *>())
            if (dialog->isVisible() && dialog->windowTitle() == QLatin1String("Upload"))
                return dialog;
        return static_cast<QDialog *>(nullptr);
    };
    ASSERT_TRUE(waitFor(
        [&] {
            sheet = findSheet();
            return sheet && relay.held().contains(QLatin1String("prepareToPublish"));
        },
        60000))
        << qPrintable(runner().lastAsked().message);
    EXPECT_TRUE(document->isPublishing());
    EXPECT_TRUE(sheet->isWindow());
    EXPECT_EQ(sheet->parentWidget(), w->window());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(QApplication::activeModalWidget(), sheet);
    EXPECT_FALSE(sheet->findChild<QLabel *>(QStringLiteral("lblProgress"))->text().isEmpty());
    saveScreenshot(sheet, QStringLiteral("ProgressWindowController-publishSheet"));
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_TRUE(sheet->isVisible()) << "Escape leaves the sheet up while the file goes";

    // The scene's edit ended with the sheet taking the window's place: refused, the stored time shown.
    QApplication::setActiveWindow(sheet);
    ASSERT_TRUE(waitFor([&] { return refusals >= 1; }, 5000));
    EXPECT_EQ(sceneWindow->tfScriptTime->text(), QStringLiteral("DAWN"));
    EXPECT_EQ(storedScene("ScriptTime"), QStringLiteral("DAWN"));

    // A click into another field, keys and the wheel in the scene window: nothing is taken in.
    QApplication::setActiveWindow(sceneTop);
    const int before = refusals;
    QTest::mouseClick(sceneWindow->tfScriptDay, Qt::LeftButton);
    QTest::keyClicks(sceneWindow->tfScriptDay, QStringLiteral("D5"));
    QTest::keyClick(sceneWindow->tfScriptDay, Qt::Key_Return);
    const QString dayNight = sceneWindow->cmbDayNight->currentText();
    const QPointF at(sceneWindow->cmbDayNight->width() / 2.0, sceneWindow->cmbDayNight->height() / 2.0);
    QWheelEvent wheel(at, sceneWindow->cmbDayNight->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(sceneWindow->cmbDayNight, &wheel);
    ASSERT_TRUE(waitFor([&] { return refusals > before; }, 5000));
    EXPECT_EQ(sceneWindow->tfScriptDay->text(), QStringLiteral("D1"));
    EXPECT_EQ(sceneWindow->cmbDayNight->currentText(), dayNight);
    EXPECT_EQ(storedScene("ScriptDay"), QStringLiteral("D1"));
    EXPECT_TRUE(document->isPublishing()) << "still uploading";

    // Published: the sheet is gone, the controller kept for the next publish, and the scene edits again.
    ASSERT_TRUE(
        waitFor([&] { return !production->publishedDate().isEmpty() && w->cmdPublish->isEnabled(); }, 90000))
        << qPrintable(runner().lastAsked().message);
    EXPECT_FALSE(document->isPublishing());
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(w->findChildren<QDialog *>().count(sheet), 1) << "the same sheet waits for the next publish";
    QApplication::setActiveWindow(sceneTop);
    QTest::mouseClick(sceneWindow->tfScriptDay, Qt::LeftButton);
    sceneWindow->tfScriptDay->selectAll();
    QTest::keyClicks(sceneWindow->tfScriptDay, QStringLiteral("D5"));
    QTest::keyClick(sceneWindow->tfScriptDay, Qt::Key_Return);
    EXPECT_EQ(storedScene("ScriptDay"), QStringLiteral("D5"));
}

// A change that reaches the file past the windows' input while the upload runs (a menu item of another window
// run by a shortcut or a timer) is refused where it would be written, with the same message, and nothing of
// it is stored; once the publish is done the same menu item stores it.
TEST_F(PublishTest, AChangeFromAnotherWindowsMenuIsRefusedInTheStoreWhileTheUploadRuns)
{
    ServiceRelay relay(quint16(QUrl(cloud.service().baseUrl()).port()), 2500);
    relay.setSlow({QStringLiteral("prepareToPublish"), QStringLiteral("parsePublishedFile")});
    UserDefaults::standard().setString(relay.url(), KORVANESchedulingServiceURL);
    Document *document = newProduction(dir.filePath(QStringLiteral("Harbour.korvaneqx")));
    ASSERT_NE(document, nullptr);
    const auto production = document->currentProduction();
    MainWindow *w = document->mainWindow();
    ASSERT_NE(w, nullptr);
    const auto stored = [&] {
        return document->database()
            ->scalar(QStringLiteral("SELECT SettingValue FROM tblProductionSetting WHERE SettingKey = ?"),
                     {KORVANEHideClipNumbers})
            .toString();
    };
    ASSERT_TRUE(stored().isEmpty() || stored() == QLatin1String("0"));

    // The crew window, from the main window's menu bar.
    QWidget *main = w->window();
    QApplication::setActiveWindow(main);
    chooseFromMenuBar(main, {QStringLiteral("Production"), QStringLiteral("Crew...")});
    QWidget *crew = nullptr;
    ASSERT_TRUE(waitFor(
        [&] {
            crew = QApplication::activeWindow();
            return crew && crew != main;
        },
        5000));
    auto *bar = crew->findChild<QMenuBar *>(QStringLiteral("applicationMenuBar"));
    ASSERT_NE(bar, nullptr);
    const std::function<QAction *(const QList<QAction *> &)> item = [&](const QList<QAction *> &actions) {
        for (QAction *action : actions) {
            if (action->objectName() == QLatin1String("menuProductionHideClipNumbers"))
                return action;
            if (QAction *inside = action->menu() ? item(action->menu()->actions()) : nullptr)
                return inside;
        }
        return static_cast<QAction *>(nullptr);
    };
    QAction *hide = item(bar->actions());
    ASSERT_NE(hide, nullptr);
    const bool wasChecked = hide->isChecked();

    int refusals = 0;
    answerEveryPublishQuestion(refusals);
    QApplication::setActiveWindow(main);
    QTest::mouseClick(w->cmdPublish, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return relay.held().contains(QLatin1String("prepareToPublish")); }, 60000))
        << qPrintable(runner().lastAsked().message);
    ASSERT_TRUE(document->isPublishing());

    // The menu item runs with no click or key for the windows' lock to stop.
    QTimer::singleShot(0, hide, &QAction::trigger);
    ASSERT_TRUE(waitFor([&] { return refusals >= 1; }, 5000));
    EXPECT_EQ(refusals, 1);
    EXPECT_TRUE(stored().isEmpty() || stored() == QLatin1String("0"));
    EXPECT_EQ(hide->isChecked(), wasChecked) << "the item shows the stored state";
    EXPECT_TRUE(document->isPublishing()) << "still uploading";

    // Published: the same item, chosen in the crew window's menu bar, is stored.
    ASSERT_TRUE(
        waitFor([&] { return !production->publishedDate().isEmpty() && w->cmdPublish->isEnabled(); }, 90000))
        << qPrintable(runner().lastAsked().message);
    EXPECT_FALSE(document->isPublishing());
    EXPECT_EQ(refusals, 1);
    crew->raise();
    crew->activateWindow();
    QApplication::setActiveWindow(crew);
    chooseFromMenuBar(crew, {QStringLiteral("Production"), QStringLiteral("Production Options"),
                             QStringLiteral("Hide Clip Numbers")});
    EXPECT_EQ(stored(), QStringLiteral("1"));
    EXPECT_NE(hide->isChecked(), wasChecked);
}

// A desktop without a keychain (no session bus to reach one). The first Publish of a production registers it
// and then publishes it whole: the password is asked once, and is kept in no file.
TEST_F(PublishTest, WithNoKeychainAFirstPublishAsksForThePasswordOnce)
{
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/korvane-test-bus");
    auto previous = CredentialStore::install(std::make_unique<KeychainCredentialStore>(
        QStringLiteral("Korvane test ") + QUuid::createUuid().toString()));
    struct Restore {
        QByteArray bus;
        std::unique_ptr<CredentialStore> store;
        ~Restore()
        {
            CredentialStore::install(std::move(store));
            if (bus.isEmpty())
                qunsetenv("DBUS_SESSION_BUS_ADDRESS");
            else
                qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
        }
    } restore{bus, std::move(previous)};
    ASSERT_FALSE(CredentialStore::current().setPassword(QStringLiteral("probe"), QStringLiteral("value")))
        << "no keychain answers";

    Document *document = newProduction(dir.filePath(QStringLiteral("Pilot.korvaneqx")));
    ASSERT_NE(document, nullptr);
    const auto production = document->currentProduction();
    ASSERT_FALSE(production->fileCreatorRegisteredFlag());
    MainWindow *w = document->mainWindow();
    int prompts = 0;
    runner().reset();
    for (int i = 0; i < 6; ++i)
        runner().answerWith([&prompts](const ModalRequest &request) {
            if (request.name != QLatin1String("scheduleSystemLoginWindowController"))
                return 1;
            ++prompts;
            return typePassword(request);
        });
    QTest::mouseClick(w->cmdPublish, Qt::LeftButton);
    ASSERT_TRUE(waitFor(
        [&] {
            return !production->publishedDate().isEmpty() && w->cmdPublish->isEnabled() &&
                   !document->isPublishing();
        },
        90000))
        << qPrintable(runner().lastAsked().message);
    EXPECT_TRUE(production->fileCreatorRegisteredFlag());
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(runner().asked().size(), 2) << "the question and the password, nothing more";
    EXPECT_FALSE(w->lblPublished->isHidden());

    // Nothing of the password is left in the user defaults or the production file.
    UserDefaults::standard().synchronize();
    for (const QString &path : {UserDefaults::standard().storageFile(), document->fileURL()}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
        EXPECT_FALSE(file.readAll().contains("secret1")) << qPrintable(path);
    }
}

// The acceptances are posted after the first copy, slowly: until they are, the publish has not ended, so
// Publish stays disabled and the main window's close button (the window manager's close event) is refused
// with a word; once the publish is done, Publish is back and the publish is said to have finished.
TEST_F(PublishTest, PublishStaysDisabledAndTheWindowOpenUntilTheAcceptancesArePosted)
{
    ServiceRelay relay(quint16(QUrl(cloud.service().baseUrl()).port()), 4000);
    relay.setSlow({QStringLiteral("updateAcceptedInvitations")});
    UserDefaults::standard().setString(relay.url(), KORVANESchedulingServiceURL);
    Document *document = newProduction(dir.filePath(QStringLiteral("Harbour.korvaneqx")));
    ASSERT_NE(document, nullptr);
    const auto production = document->currentProduction();
    MainWindow *w = document->mainWindow();
    // A crew member who accepted before the first copy: the publish reports them after it.
    auto ben = std::make_shared<Participant>();
    ben->setProductionUUID(production->productionUUID());
    ben->setFirstName(QStringLiteral("Ben"));
    ben->setLastName(QStringLiteral("Cam"));
    ben->setDataSharingStatus(99);
    ben->insertIntoDatabase(document->database(), true);

    QStringList told;
    runner().reset();
    for (int i = 0; i < 8; ++i)
        runner().answerWith([&told](const ModalRequest &request) {
            if (request.name == QLatin1String("scheduleSystemLoginWindowController"))
                return typePassword(request);
            told << request.message;
            // "YES" to the publish's question and to closing the production, "OK" to the rest.
            return request.buttons.size() > 1 && request.buttons.value(1) == QLatin1String("YES") ? 2 : 1;
        });
    QTest::mouseClick(w->cmdPublish, Qt::LeftButton);
    ASSERT_TRUE(
        waitFor([&] { return relay.held().contains(QLatin1String("updateAcceptedInvitations")); }, 60000))
        << qPrintable(runner().lastAsked().message);
    ASSERT_FALSE(production->publishedDate().isEmpty()) << "the copy is up";
    EXPECT_FALSE(w->cmdPublish->isEnabled()) << "the acceptances are still being posted";

    // The title bar's close, mid-publish.
    QWidget *main = w->window();
    main->close();
    QTest::qWait(200);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(told.contains(QStringLiteral("The production is being published. It can be closed once the "
                                             "publish is done.")))
        << qPrintable(told.join(QLatin1String(" / ")));
    EXPECT_NE(document->currentProduction(), nullptr);
    EXPECT_FALSE(w->cmdPublish->isEnabled());

    ASSERT_TRUE(waitFor([&] { return w->cmdPublish->isEnabled(); }, 60000));
    EXPECT_FALSE(document->isPublishing());
    EXPECT_FALSE(w->lblPublished->isHidden()) << "the publish is said to have finished";
    EXPECT_EQ(production->getParticipantForUUID(ben->participantUUID())->dataSharingStatus(), 3);
}

} // namespace
