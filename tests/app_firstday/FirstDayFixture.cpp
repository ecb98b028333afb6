/*
 * Builds the isolated world a first-day test runs in and offers the steps that drive the app's
 * windows. SetUp points the home folder, defaults and credentials away from the user's own, then
 * starts the blob emulator, the service and the probe site; TearDown undoes this in nearly the
 * reverse order. The helpers work on real widgets and wait by running the event loop, while the
 * print helpers queue answers with the scripted modal runner before opening the menu item that
 * asks for them.
 */
#include "app_firstday/FirstDayFixture.h"

#include "app/AppController.h"
#include "app/DocumentController.h"
#include "cloud/CredentialStore.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/util/StringCipher.h"
#include "support/MenuChoice.h"
#include "support/MenuItems.h"
#include "support/PrintPanelAnswer.h"
#include "support/Screenshot.h"
#include "support/SourcePaths.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QWidget>

void FirstDayTest::SetUp()
{
    // A failed ASSERT in SetUp skips the test body, but TearDown still runs, so it may meet an
    // app, service or emulator that was never made.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "the first day runs on an X display";
    ASSERT_TRUE(temp.isValid());
    // Cleared before the emulator and service start, so values from the developer's shell are gone
    // from the environment they can inherit.
    for (const char *name : {"KORVANE_SCHEDULING_SERVICE_URL", "KORVANE_COMPANY_SERVICE_URL",
                             "KORVANE_PROBE_URL", "KORVANE_CIPHER_KEY_FILE"})
        qunsetenv(name);
    oldHome = qgetenv("HOME");
    qputenv("HOME", temp.filePath(QStringLiteral("home")).toUtf8());
    QDir().mkpath(temp.filePath(QStringLiteral("home/Documents")));
    UserDefaults &defaults = UserDefaults::standard();
    // The storage file is switched before the first setString, so the settings below land in the
    // temp folder.
    defaults.setStorageFile(temp.filePath(QStringLiteral("defaults.ini")));
    defaults.resetRegistrationDomain();
    // The process starts without a key, though the defaults already hold one; the test body sets
    // it just before making the AppController.
    setCipherKey({});
    defaults.setString(QString::fromLatin1(cipherKey), QStringLiteral("KORVANECipherKey"));

    QDir().mkpath(temp.filePath(QStringLiteral("service")));
    // The blob storage the day's backup goes to, on this machine.
    blobs = std::make_unique<BlobEmulator>(temp.filePath(QStringLiteral("blobs")));
    // The emulator must be up first: its address goes into the defaults and onto the service's
    // command line.
    ASSERT_TRUE(blobs->isRunning()) << blobs->output().toStdString();
    defaults.setString(blobs->accountUrl(), QStringLiteral("KORVANEBackupStorageURL"));
    defaults.setString(blobs->accountUrl(), QStringLiteral("KORVANEDataSharingStorageURL"));
    service =
        std::make_unique<ServiceProcess>(temp.filePath(QStringLiteral("service")), cipherKey,
                                         QStringList{QStringLiteral("--blob-endpoint"), blobs->accountUrl()});
    ASSERT_TRUE(service->isRunning()) << service->log().toStdString();
    defaults.setString(service->baseUrl() + QStringLiteral("/ScheduleService.asmx"),
                       QStringLiteral("KORVANESchedulingServiceURL"));
    defaults.setString(service->baseUrl() + QStringLiteral("/CompanyService.asmx"),
                       QStringLiteral("KORVANECompanyServiceURL"));
    probeSite.setFailOnUnscripted(false);
    probeSite.route(QStringLiteral("/"),
                    [](const HttpRequestRecord &) { return HttpReply::text("home page"); });
    // Both probe settings lead to the same local server, so the two sites answer alike.
    defaults.setString(probeSite.url().toString(), QStringLiteral("KORVANEInternetProbeSite1"));
    defaults.setString(probeSite.url().toString(), QStringLiteral("KORVANEInternetProbeSite2"));
    CredentialStore::install(std::make_unique<MemoryCredentialStore>());
}

void FirstDayTest::TearDown()
{
    // Documents close while the app, service and emulator still exist; the app then goes before
    // the servers it was pointed at.
    DocumentController::sharedDocumentController().closeAllDocuments();
    app.reset();
    CredentialStore::install(nullptr);
    service.reset();
    blobs.reset();
    // These settings outlive the fixture, whereas the temp folder goes with it, so the defaults
    // must let go of their file here.
    UserDefaults::standard().setStorageFile({});
    UserDefaults::standard().resetRegistrationDomain();
    setCipherKey({});
    qputenv("HOME", oldHome);
}

QAction *FirstDayTest::menuItem(QMenuBar *bar, const QStringList &path)
{
    return menuItemAsShown(bar, path);
}

void FirstDayTest::choose(QWidget *window, const QStringList &path)
{
    chooseFromMenuBar(window, path);
}

void FirstDayTest::click(QWidget *window, const char *outlet)
{
    // An ASSERT ends only this helper; the caller carries on with the failure recorded.
    ASSERT_NE(window, nullptr) << outlet;
    auto *button = window->findChild<QAbstractButton *>(QString::fromLatin1(outlet));
    ASSERT_NE(button, nullptr) << "no button " << outlet << " in " << window->objectName().toStdString();
    clickButton(button, outlet);
}

void FirstDayTest::clickButton(QAbstractButton *button, const char *outlet)
{
    ASSERT_NE(button, nullptr) << outlet;
    // False also when a parent is hidden, just as isEnabled is when a parent is disabled. Without
    // these checks the click would go unheeded and the test would fail later, far from the cause.
    ASSERT_TRUE(button->isVisible()) << outlet << " is hidden";
    ASSERT_TRUE(button->isEnabled()) << outlet << " is disabled";
    QTest::mouseClick(button, Qt::LeftButton);
}

QWidget *FirstDayTest::waitForWindow(const QString &objectName, int timeoutMs)
{
    QWidget *found = nullptr;
    // The result of the wait is not needed, since found stays null on a timeout. Hidden windows of
    // the same name are passed over; among several visible ones the last listed wins.
    waitFor(
        [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == objectName && w->isVisible())
                    found = w;
            return found != nullptr;
        },
        timeoutMs);
    return found;
}

QImage FirstDayTest::checkDrawn(QWidget *widget, const QString &name)
{
    // The checks here are EXPECTs because ASSERT cannot be used in a function that returns a
    // value, so a null picture can reach the caller.
    const QImage picture = grabFromScreen(widget);
    EXPECT_FALSE(picture.isNull()) << name.toStdString() << " was not shown";
    // ---- every window inside the screen: the window, its title bar and borders on the available area ----
    if (QWidget *window = widget ? widget->window() : nullptr) {
        // For example, on an available area of 1280x800 at 0,0, a frame 300 wide at x 1000 ends at
        // 1299 and fails.
        const QRect area = window->screen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(area.contains(frame))
            << name.toStdString() << " stands off the screen: " << frame.x() << "," << frame.y() << " "
            << frame.width() << "x" << frame.height() << " on " << area.width() << "x" << area.height();
    }
    EXPECT_FALSE(isSingleColour(picture)) << name.toStdString() << " is a single colour";
    if (!picture.isNull()) {
        const QString folder = buildTreePath(QStringLiteral("screenshots"));
        QDir().mkpath(folder);
        picture.save(folder + QStringLiteral("/firstday-") + name + QStringLiteral(".png"));
    }
    return picture;
}

bool FirstDayTest::waitFor(const std::function<bool()> &done, int timeoutMs)
{
    // Returns at once when the condition already holds; otherwise events are processed between
    // checks, so the app's own work goes on.
    return QTest::qWaitFor(done, timeoutMs);
}

QString FirstDayTest::askedLines() const
{
    QStringList lines;
    // The three texts go in through one arg call, so a "%1" inside a title or message stays as it
    // is.
    for (const ModalRequest &r : ScriptedModalRunner::instance().asked())
        lines << QStringLiteral("%1 | %2 | %3").arg(r.name, r.title, r.message.left(120));
    return lines.join(QLatin1Char('\n'));
}

PdfText FirstDayTest::printFullLinedScript(QWidget *window, const QString &folderName)
{
    window->raise();
    window->activateWindow();
    const QString folder = temp.filePath(folderName);
    EXPECT_TRUE(QDir().mkpath(folder));
    // Answers left from an earlier step are dropped first, or they could be used up by this
    // report's questions.
    modal().reset();
    modal().answerPanel(QDir(folder).filePath(QStringLiteral("LinedScript.txt")));
    modal().answerWith([](const ModalRequest &) { return int(QDialog::Accepted); }); // the page set-up
    // A run whose facing pages leave takes out says how many once its file is handed over.
    modal().answerWith([](const ModalRequest &request) {
        EXPECT_EQ(request.title, QStringLiteral("Full Script")) << request.message.toStdString();
        return 1;
    });
    choose(window, {QStringLiteral("Reports"), QStringLiteral("Full Facing and Lined Script...")});
    QString handedFile;
    // The path is read from the URL handed over, not from the panel's answer. A URL that is not a
    // local file gives an empty path and the wait goes on.
    const bool handed = waitFor([&] {
        for (const ModalRequest &request : modal().asked())
            if (request.kind == ModalRequest::Kind::OpenUrl)
                handedFile = request.url.toLocalFile();
        return !handedFile.isEmpty();
    });
    EXPECT_TRUE(handed) << askedLines().toStdString();
    // Left queued, the unused answer would go to some later question.
    if (modal().pendingAnswers() > 0)
        modal().reset(); // no take was left out: nothing more was said
    const PdfText pdf = PdfText::load(handedFile);
    EXPECT_TRUE(pdf.isValid()) << pdf.error().toStdString() << askedLines().toStdString();
    return pdf;
}

// The two windows may differ: days is brought to the front, while the menu is opened in
// menuWindow.
PdfText FirstDayTest::printDailyProgressReport(QWidget *days, QWidget *menuWindow, const QString &fileName)
{
    days->raise();
    days->activateWindow();
    const QString progress = temp.filePath(fileName);
    modal().reset();
    answerPrintPanelToFile(progress);
    choose(menuWindow, {QStringLiteral("Reports"), QStringLiteral("Daily Progress Report...")});
    // The file name must be new for each call, as a file from an earlier print would meet the
    // first condition at once.
    const bool written = waitFor([&] { return QFile::exists(progress) && modal().pendingAnswers() == 0; });
    EXPECT_TRUE(written) << askedLines().toStdString();
    // After a timeout an empty path is loaded, so a file that may be half written is not read as
    // the report.
    const PdfText report = PdfText::load(written ? progress : QString());
    EXPECT_TRUE(report.isValid()) << report.error().toStdString();
    return report;
}
