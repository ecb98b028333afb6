/*
 * Tests how the application talks to the company service, played here by a local HTTP server,
 * together with the internet probe, the picture search, the credential store and the About and
 * Help commands. A service test queues an enciphered reply, starts a request and waits for the
 * companyReplyHandled signal before it looks at messages, defaults or the request count. Reply,
 * key and online state are shared through the fixture, so a reply must be queued before its
 * request, and the key in force when it is built decides whether the application can read it.
 */
#include "app_startup/StartupFixture.h"

#include "app/AboutWindowController.h"
#include "cloud/AccountKeys.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/MediaLibrary.h"
#include "platform/data/requests/ServiceKeys.h"
#include "platform/util/StringCipher.h"
#include "platform/util/Version.h"
#include "support/Screenshot.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <functional>

namespace {
// A company-service reply whose result element holds `text`, enciphered.
HttpReply companyReply(const QString &element, const QString &text)
{
    // The element name fills four places: "U7MFCc25" gives U7MFCc25Response and U7MFCc25Result,
    // each opened and closed. The text is enciphered here, when the reply is built and not when it
    // is sent, so the key set at this moment counts.
    const QString body =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope "
                       "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
                       "<%1Response xmlns=\"http://example/CompanyService.asmx\"><%1Result>%2"
                       "</%1Result></%1Response></soap12:Body></soap12:Envelope>")
            .arg(element, stringWithEncryption(text));
    HttpReply reply = HttpReply::xml(body.toUtf8());
    // The media type of SOAP 1.2, to match the namespace of the envelope.
    reply.contentType = "application/soap+xml; charset=utf-8";
    return reply;
}
} // namespace

// Points the application at the local server. The key and the address are set before the
// controller is launched, so it does not run without them.
class CompanyServiceTest : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        setCipherKey(cipherKey);
        // A request for which no reply was queued counts as a failure, so an unexpected call to
        // the service cannot pass unnoticed.
        company.setFailOnUnscripted(true);
        defaults().setString(company.url(QStringLiteral("/CompanyService.asmx")).toString(),
                             QStringLiteral("KORVANECompanyServiceURL"));
        launchController();
    }

    // Runs `send` and waits until the application has handled the reply of `operation`.
    bool handled(const QString &operation, const std::function<void()> &send)
    {
        // The spy is in place before the request goes out, so a reply handled early is not lost.
        QSignalSpy replies(app.get(), &AppController::companyReplyHandled);
        send();
        // Compares only the newest signal, whose first argument names the operation. If no match
        // comes within ten seconds the result is false, which the callers turn into a failure.
        return QTest::qWaitFor(
            [&] { return !replies.isEmpty() && replies.last().value(0).toString() == operation; }, 10000);
    }
    // Runs the check and waits until its reply has been handled.
    void check(QObject *sender)
    {
        // Clears the log of requests but not the queued replies: callers queue a reply first and
        // then count the requests of this check alone.
        company.clearRequests();
        EXPECT_TRUE(handled(QStringLiteral("checkForUpdates"), [&] { app->checkForUpdates(sender); }));
    }
    // Leaves the request log as it is, unlike check(), so a test that counts requests clears it
    // beforehand.
    void statusCheck()
    {
        EXPECT_TRUE(handled(QStringLiteral("getKorvaneUserStatus"), [&] { app->getKorvaneUserStatus(); }));
    }

    // googletest makes a new fixture for each test, so queued replies and counts do not carry over
    // from one test to the next.
    LocalHttpServer company;
};

TEST_F(CompanyServiceTest, UpdateCheck)
{
    const QString higher = QStringLiteral("99.0.0");
    struct Case {
        const char *what;
        QString replyText;
        bool fromMenu;
        QString expectedMessage; // empty: nothing shown
    };
    // The same version is reported when the user asks from the menu but passes silently at
    // start-up, while a newer one is offered even then. A failure shows nothing, also from the
    // menu, and "SUCCESS" without a version field counts as up to date.
    const QList<Case> cases{
        {"same version from the menu", QStringLiteral("SUCCESS|") + applicationVersion(), true,
         localized(QStringLiteral("UPDATESMESSAGE3"))},
        {"same version at start-up", QStringLiteral("SUCCESS|") + applicationVersion(), false, {}},
        {"failure from the menu", QStringLiteral("Failure|no product"), true, {}},
        {"no version field from the menu", QStringLiteral("SUCCESS"), true,
         localized(QStringLiteral("UPDATESMESSAGE3"))},
        {"higher version at start-up", QStringLiteral("SUCCESS|") + higher, false,
         QStringLiteral("An update is available. Would you like to Quit Korvane and install it?")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        modal().reset();
        company.enqueue(companyReply(QStringLiteral("U7MFCc25"), c.replyText));
        // Queues an answer only where a message is expected. For the update question 2 declines,
        // which is why no quit is counted below.
        if (!c.expectedMessage.isEmpty())
            modal().answer(2);
        // The sender tells the two kinds of check apart: the menu item, or null for the one at
        // start-up.
        check(c.fromMenu ? app->menuHUpdates : nullptr);
        ASSERT_EQ(company.requestCount(), 1);
        EXPECT_TRUE(company.lastRequest().body.contains("U7MFCc25"));
        if (c.expectedMessage.isEmpty()) {
            EXPECT_TRUE(modal().asked().isEmpty());
        } else {
            ASSERT_EQ(modal().asked().size(), 1);
            EXPECT_EQ(modal().lastAsked().message, c.expectedMessage);
        }
        EXPECT_EQ(terminations, 0);
    }

    // "Yes" to a newer version opens the version page and quits.
    modal().reset();
    company.enqueue(companyReply(QStringLiteral("U7MFCc25"), QStringLiteral("SUCCESS|") + higher));
    modal().answer(1);
    check(app->menuHUpdates);
    // Opening a web page is recorded as a request too, so the list holds the question and then the
    // page.
    ASSERT_EQ(modal().asked().size(), 2);
    EXPECT_EQ(modal().lastAsked().kind, ModalRequest::Kind::OpenUrl);
    EXPECT_EQ(modal().lastAsked().url.path(), QStringLiteral("/korvaneproductversion.aspx"));
    EXPECT_EQ(modal().lastAsked().url.query(), QStringLiteral("Product=KORVANEQX"));
    EXPECT_EQ(modal().lastAsked().url.scheme(), QStringLiteral("http"));
    EXPECT_EQ(terminations, 1);

    // Offline: nothing is asked of the service, nothing shown. A check made online afterwards, once its reply
    // is handled, is the only request the service saw.
    modal().reset();
    company.clearRequests();
    app->setHasInternetConnection(false);
    app->checkForUpdates(app->menuHUpdates);
    app->setHasInternetConnection(true);
    company.enqueue(companyReply(QStringLiteral("U7MFCc25"), QStringLiteral("Failure|no product")));
    // Calls handled() directly because check() would clear the log and hide a request sent while
    // offline.
    EXPECT_TRUE(handled(QStringLiteral("checkForUpdates"), [&] { app->checkForUpdates(nullptr); }));
    EXPECT_EQ(company.requestCount(), 1);
    EXPECT_TRUE(modal().asked().isEmpty());
}

TEST_F(CompanyServiceTest, CertificationStatus)
{
    app->setCurrentUserScheduleSystemUserUUID(QStringLiteral("abc-123"));
    struct Case {
        QString replyText;
        QString stored;
    };
    // The order matters, since the cases share one stored value. "CERTIFIED" from the first must
    // survive an empty status and a failure, and only the last case replaces it.
    const QList<Case> cases{
        {QStringLiteral("SUCCESS|CERTIFIED"), QStringLiteral("CERTIFIED")},
        {QStringLiteral("SUCCESS|"), QStringLiteral("CERTIFIED")},
        {QStringLiteral("Failure|unknown user"), QStringLiteral("CERTIFIED")},
        {QStringLiteral("SUCCESS|TRAINED"), QStringLiteral("TRAINED")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.replyText.toStdString());
        company.clearRequests();
        company.enqueue(companyReply(QStringLiteral("Fj97mp8G"), c.replyText));
        statusCheck();
        EXPECT_EQ(company.requestCount(), 1);
        EXPECT_EQ(defaults().stringForKey(QNBKorvaneUserStatus), c.stored);
    }
    // A "Failure" reply is still a reply, so it does not mark the application offline.
    EXPECT_TRUE(app->hasInternetConnection());

    // A reply that does not decipher (another key) is no success.
    company.clearRequests();
    // The other key is in force only while the reply is built. The right one is back before the
    // request, so it is the reply that does not fit.
    setCipherKey(QByteArrayLiteral("some other key"));
    company.enqueue(companyReply(QStringLiteral("Fj97mp8G"), QStringLiteral("SUCCESS|CUSTOMER")));
    setCipherKey(cipherKey);
    statusCheck();
    EXPECT_EQ(company.requestCount(), 1);
    EXPECT_EQ(defaults().stringForKey(QNBKorvaneUserStatus), QStringLiteral("TRAINED"));

    // A transport error marks the application offline; then no request is made at all.
    company.clearRequests();
    company.enqueue(HttpReply::withStatus(503));
    statusCheck();
    EXPECT_FALSE(app->hasInternetConnection());
    company.clearRequests();
    // Called without waiting, since no reply is to come. A request sent here in spite of the
    // offline mark would raise the count checked below to 2.
    app->getKorvaneUserStatus();
    // Online again, a later fetch, once handled, is the only request the service saw.
    app->setHasInternetConnection(true);
    company.enqueue(companyReply(QStringLiteral("Fj97mp8G"), QStringLiteral("Failure|unknown user")));
    statusCheck();
    EXPECT_EQ(company.requestCount(), 1);
    EXPECT_EQ(defaults().stringForKey(QNBKorvaneUserStatus), QStringLiteral("TRAINED"));
}

TEST_F(CompanyServiceTest, InternetProbeFallsBackToTheSecondSite)
{
    LocalHttpServer second;
    second.route(QStringLiteral("/"), [](const HttpRequestRecord &) { return HttpReply::text("second"); });
    // Stands for a site that does not answer, so the first probe fails and the result depends on
    // the second site.
    defaults().setString(QStringLiteral("http://127.0.0.1:9/"), QStringLiteral("KORVANEInternetProbeSite1"));
    defaults().setString(second.url().toString(), QStringLiteral("KORVANEInternetProbeSite2"));
    app->testForInternetConnection();
    EXPECT_TRUE(app->hasInternetConnection());
    // Now both sites fail, and only then is the application taken to be offline.
    defaults().setString(QStringLiteral("http://127.0.0.1:9/"), QStringLiteral("KORVANEInternetProbeSite2"));
    app->testForInternetConnection();
    EXPECT_FALSE(app->hasInternetConnection());
}

TEST(MediaLibraryTest, FindsTheImagesOfThePicturesFolder)
{
    TempDir temp;
    // QFile does not create folders, so the nested one must exist before the files are made.
    QDir(temp.path()).mkpath(QStringLiteral("Set photos/day 2"));
    for (const char *name : {"a.jpg", "B.PNG", "notes.txt", "Set photos/day 2/c.jpeg"}) {
        // The files stay empty, so an image is recognised by its name and not by its content.
        QFile f(temp.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    MediaLibrary library(temp.path());
    QStringList names;
    for (const QString &path : library.imagePaths())
        names << QDir(temp.path()).relativeFilePath(path);
    // Upper-case letters sort before lower-case ones, so "B.PNG" comes first and "a.jpg" last. The
    // extension matches in either case, subfolders are searched, and "notes.txt" is left out.
    EXPECT_EQ(names, (QStringList{QStringLiteral("B.PNG"), QStringLiteral("Set photos/day 2/c.jpeg"),
                                  QStringLiteral("a.jpg")}));
    EXPECT_TRUE(MediaLibrary(temp.filePath(QStringLiteral("missing"))).imagePaths().isEmpty());
}

TEST(CredentialStoreTest, APasswordIsTakenOnce)
{
    MemoryCredentialStore store;
    EXPECT_TRUE(store.setPassword(QStringLiteral("ada"), QStringLiteral("s3cret!")));
    // Asking for an unknown user gives nothing and leaves the other user's password in place, as
    // the next line shows.
    EXPECT_EQ(store.takePassword(QStringLiteral("grace")), std::nullopt);
    EXPECT_EQ(store.takePassword(QStringLiteral("ada")), QStringLiteral("s3cret!"));
    EXPECT_EQ(store.takePassword(QStringLiteral("ada")), std::nullopt);
}

TEST_F(CompanyServiceTest, HelpMenuCommands)
{
    defaults().setString(QStringLiteral("/data/korvane/Master Data/Master.korvanemd"),
                         AppController::masterDatabasePathDefaultKey());
    defaults().setString(QStringLiteral("CERTIFIED"), QNBKorvaneUserStatus);
    modal().answer(1);
    app->menuKorvaneDataLocation();
    EXPECT_EQ(modal().lastAsked().title, localized(QStringLiteral("LOCATIONOFPICKLISTS")));
    // The stored path names the database file, but the message gives only its folder.
    EXPECT_EQ(modal().lastAsked().message, QStringLiteral("/data/korvane/Master Data"));

    modal().answerWith([](const ModalRequest &request) {
        EXPECT_EQ(request.widget->findChild<QLabel *>(QStringLiteral("lblVersion"))->text(),
                  applicationVersion());
        EXPECT_EQ(request.widget->findChild<QLabel *>(QStringLiteral("lblStatus"))->text(),
                  QStringLiteral("Certification: Certified"));
        return 0;
    });
    app->menuAbout();

    app->menuHTutorial();
    EXPECT_EQ(modal().lastAsked().kind, ModalRequest::Kind::OpenUrl);
    // The page is on the same server as the company service address set in SetUp, with another
    // path.
    EXPECT_EQ(modal().lastAsked().url.toString(),
              company.url(QStringLiteral("/ScriptSupervisorSoftwareForiPad.aspx")).toString());

    app->menuHGettingStarted();
    ASSERT_EQ(modal().lastAsked().kind, ModalRequest::Kind::OpenUrl);
    // toLocalFile() gives an empty name for a web address, so the open below also proves that the
    // guide is a local file.
    QFile guide(modal().lastAsked().url.toLocalFile());
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
    // A PDF file starts with these five bytes.
    EXPECT_TRUE(guide.read(5) == "%PDF-");
}

TEST_F(CompanyServiceTest, AboutWindowShowsTheVersionAndTheCertificationStatus)
{
    defaults().setString(QStringLiteral("TRAINED"), QNBKorvaneUserStatus);
    // Made directly rather than through the menu, so the test owns it and deletes it below.
    auto *about = new AboutWindowController;
    QWidget *window = about->window();
    EXPECT_EQ(window->windowTitle(), localized(QStringLiteral("About Korvane")));
    EXPECT_EQ(about->lblVersion->text(), applicationVersion());
    EXPECT_EQ(about->lblStatus->text(), QStringLiteral("Certification: Trained"));
    // Sized so that its title reads whole, not a small box.
    window->adjustSize();
    EXPECT_GE(window->width(), 380);
    EXPECT_GE(window->height(), 200);
    // The title must fit with 160 pixels to spare. A title 300 wide asks for 460, while below 220
    // the fixed minimum of 380 decides.
    EXPECT_GE(window->width(), window->fontMetrics().horizontalAdvance(window->windowTitle()) + 160);
    EXPECT_EQ(AboutWindowController::statusText(QStringLiteral("CUSTOMER")),
              QStringLiteral("Certification: Customer"));
    // With no status known, the text is empty rather than a bare "Certification:".
    EXPECT_TRUE(AboutWindowController::statusText(QString()).isEmpty());
    EXPECT_FALSE(saveScreenshot(window, QStringLiteral("AboutWindowController")).isEmpty());
    delete about;

    // From the Help menu it runs modally and is gone once closed.
    ModalRequest shown;
    // Copies the request so that its name and message can be read after the window has closed. Its
    // widget pointer must not be used by then.
    modal().answerWith([&shown](const ModalRequest &request) {
        shown = request;
        return 0;
    });
    app->menuAbout();
    EXPECT_EQ(shown.name, QStringLiteral("AboutWindowController"));
    EXPECT_EQ(shown.message, applicationVersion() + QStringLiteral("\nCertification: Trained"));
    // The controller may be deleted only once the event loop runs, so the test waits for it to
    // leave the application's children.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return app->findChildren<AboutWindowController *>().isEmpty(); }, 2000));
}
