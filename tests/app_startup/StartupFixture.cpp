/*
 * Gives each start-up test its own surroundings and puts the process-wide state it borrows back
 * afterwards. SetUp redirects the home folder and user defaults into a temp folder before it
 * starts the service, then writes the service and probe addresses into those defaults, where a
 * launched controller can find them. A test then calls launchController() and, if it needs the
 * whole sequence, finishLaunching(). Log messages pass through a handler that records them under a
 * mutex and hands them on.
 */
#include "app_startup/StartupFixture.h"

#include "platform/data/MasterData.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "platform/util/StringCipher.h"
#include "support/SourcePaths.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QTest>

namespace {
// Guards g_log, since Qt calls the message handler on whichever thread logs.
QMutex g_logMutex;
QStringList g_log;
QtMessageHandler g_previousHandler = nullptr;

// The lock covers only the append, so other threads don't wait on it while the previous handler
// writes its output.
void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        QMutexLocker lock(&g_logMutex);
        g_log << message;
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

} // namespace

void StartupTest::SetUp()
{
    ASSERT_TRUE(temp.isValid());
    {
        QMutexLocker lock(&g_logMutex);
        g_log.clear();
    }
    g_previousHandler = qInstallMessageHandler(recordMessage);
    for (const char *name : {"KORVANE_SCHEDULING_SERVICE_URL", "KORVANE_COMPANY_SERVICE_URL",
                             "KORVANE_PROBE_URL", "KORVANE_CIPHER_KEY_FILE"})
        qunsetenv(name);
    oldHome = qgetenv("HOME");
    qputenv("HOME", temp.filePath(QStringLiteral("home")).toUtf8());
    // The storage file is switched before any setString() below, so the test's settings go into
    // the temp folder.
    defaults().setStorageFile(temp.filePath(QStringLiteral("defaults.ini")));
    defaults().resetRegistrationDomain();
    // The key in use in this process starts empty; the test's key is placed in the defaults only.
    setCipherKey({});
    defaults().setString(QString::fromLatin1(cipherKey), QStringLiteral("KORVANECipherKey"));

    QDir().mkpath(temp.filePath(QStringLiteral("service")));
    service = std::make_unique<ServiceProcess>(temp.filePath(QStringLiteral("service")), cipherKey);
    ASSERT_TRUE(service->isRunning()) << service->log().toStdString();
    // The addresses come from the running service, so they can be written only after it has
    // started.
    defaults().setString(service->baseUrl() + QStringLiteral("/ScheduleService.asmx"),
                         QStringLiteral("KORVANESchedulingServiceURL"));
    defaults().setString(service->baseUrl() + QStringLiteral("/CompanyService.asmx"),
                         QStringLiteral("KORVANECompanyServiceURL"));

    probeSite.setFailOnUnscripted(false);
    probeSite.route(QStringLiteral("/"),
                    [](const HttpRequestRecord &) { return HttpReply::text("home page"); });
    defaults().setString(probeSite.url().toString(), QStringLiteral("KORVANEInternetProbeSite1"));
    defaults().setString(probeSite.url().toString(), QStringLiteral("KORVANEInternetProbeSite2"));

    auto store = std::make_unique<MemoryCredentialStore>();
    // The raw pointer is taken before the move; the installed store owns the object, and tests
    // reach it through this pointer.
    credentials = store.get();
    CredentialStore::install(std::move(store));
}

void StartupTest::TearDown()
{
    // The controller goes first, while the service, credential store and defaults it was launched
    // with are still in place.
    app.reset();
    CredentialStore::install(nullptr);
    service.reset();
    defaults().setStorageFile({});
    defaults().resetRegistrationDomain();
    setCipherKey({});
    qputenv("HOME", oldHome);
    qInstallMessageHandler(g_previousHandler);
}

AppController &StartupTest::launchController()
{
    // Destroys the old controller before the new one is built; assignment alone would build the
    // new one first and let the two overlap. A reference from an earlier call is dead after this,
    // while terminations keeps counting across launches.
    app.reset();
    app = std::make_unique<AppController>();
    app->setTerminateHandler([this] { ++terminations; });
    return *app;
}

void StartupTest::finishLaunching()
{
    // Needs launchController() first, as app is null until then. If a progress window is up, waits
    // at most 3 seconds for it to go.
    app->applicationDidFinishLaunching();
    if (app->progressWindow()) {
        EXPECT_TRUE(QTest::qWaitFor([this] { return app->progressWindow() == nullptr; }, 3000));
    }
}

QVariantMap StartupTest::accountValues(const QString &login, const QString &password,
                                       const QString &firstName)
{
    return {
        {QXSOAPLogin, login},
        {QXSOAPPassword, password},
        {QXSOAPFirstName, firstName},
        {QXSOAPLastName, QStringLiteral("Okafor")},
        {QXSOAPPhone, QStringLiteral("555-0100")},
        {QXSOAPEmailAddress, login + QStringLiteral("@example.com")},
        {QXSOAPAddress1, QStringLiteral("1 Stage Road")},
        {QXSOAPAddress2, QString()},
        {QXSOAPAddress3, QString()},
        {QXSOAPCity, QStringLiteral("Burbank")},
        {QXSOAPState, QStringLiteral("CA")},
        {QXSOAPPostalCode, QStringLiteral("91505")},
        {QXSOAPMasterCountryUUID, QString()},
        {QXSOAPDataMethod, QStringLiteral("2")},
        {QXSOAPSecretHint, QStringLiteral("First camera?")},
        {QXSOAPSecretHintResponse, QStringLiteral("Arri")},
        {QXSOAPNameForSignature, QString()},
        {QXSOAPSignatureFontName, QString()},
        {QXSOAPSignatureFontSize, QStringLiteral("0")},
    };
}

// Sets the process-wide key to the one the service was started with, and leaves it set until
// TearDown clears it.
QString StartupTest::createAccountOnService(const QString &login, const QString &password,
                                            const QString &firstName)
{
    setCipherKey(cipherKey);
    const ServiceReply reply = QXScheduleRequests::sendSynchronously(
        QXScheduleRequests::addScheduleSystemAccount(accountValues(login, password, firstName)),
        QXScheduleRequests::addScheduleSystemAccountResult);
    EXPECT_TRUE(reply.isSuccess()) << reply.text().toStdString();
    return reply.field(1);
}

QStringList StartupTest::loggedMessages() const
{
    QMutexLocker lock(&g_logMutex);
    return g_log;
}

QString StartupTest::defaultsFileText() const
{
    // Writes out pending changes first, so the file read below holds the current settings. A file
    // that can't be opened reads as empty text.
    UserDefaults::standard().synchronize();
    QFile file(UserDefaults::standard().storageFile());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QByteArray StartupTest::masterDatabaseBytes() const
{
    // The path is itself a stored default, so the result is also empty when no location has been
    // saved.
    QFile file(UserDefaults::standard().stringForKey(MasterData::fileLocationDefaultsKey()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
