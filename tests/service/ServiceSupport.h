#pragma once

#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/requests/ServiceEndpoint.h"
#include "platform/data/requests/ServiceKeys.h"
#include "service/ServiceStore.h"
#include "support/PostgresServer.h"
#include "support/SourcePaths.h"

#include <QCryptographicHash>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>

#include <sys/resource.h>

// The real korvane-service and raw connections to it, for the service's tests.

inline const QByteArray TestKey = QByteArrayLiteral("service test key");

// The store the suite runs on: the SQLite file in the data folder, or with KORVANE_TEST_SERVICE_STORE set to
// "postgresql" a PostgreSQL server of the test's own.
inline bool onPostgres()
{
    return qgetenv("KORVANE_TEST_SERVICE_STORE") == "postgresql";
}

// The test process's PostgreSQL server, while the suite runs on PostgreSQL.
inline std::unique_ptr<PostgresServer> &postgresServer()
{
    static std::unique_ptr<PostgresServer> server;
    return server;
}

// Starts the server before the first test and stops it after the last, failed or not; the suite is skipped,
// saying why, where PostgreSQL's server programs are not installed.
class ServiceStoreEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!onPostgres())
            return;
        if (PostgresServer::programFolder().isEmpty())
            GTEST_SKIP() << PostgresServer::missingMessage().toStdString();
        // A server that does not start fails each test (storeLocation), rather than skipping it.
        postgresServer() = std::make_unique<PostgresServer>();
    }
    void TearDown() override { postgresServer().reset(); }
};
inline ::testing::Environment *const serviceStoreEnvironment =
    ::testing::AddGlobalTestEnvironment(new ServiceStoreEnvironment);

// The --database address a service on `dataFolder` keeps its data in: empty for the SQLite file, else a
// database of the folder's own, the same each time the folder comes back.
inline QString storeLocation(const QString &dataFolder)
{
    if (!onPostgres() || !postgresServer())
        return {};
    if (!postgresServer()->isRunning()) {
        ADD_FAILURE() << "the PostgreSQL server did not start: " << postgresServer()->error().toStdString();
        return QStringLiteral("postgresql:///none?host=/nonexistent");
    }
    const QByteArray path = QDir(dataFolder).absolutePath().toUtf8();
    return postgresServer()->database(
        QStringLiteral("d") +
        QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex().left(20)));
}

// A connection of the test's own to the store of the service on `dataFolder`, through the service's store
// code, for what a test reads or changes behind the service.
inline std::unique_ptr<StoreConnection> connectToStore(const QString &dataFolder)
{
    return ServiceStore::open(storeLocation(dataFolder), dataFolder)->connect();
}

// The real korvane-service on 127.0.0.1 with a free port and a data folder of its own.
class ServiceUnderTest {
public:
    // descriptorLimit: when not 0, the most file descriptors the service may hold.
    explicit ServiceUnderTest(const QString &dataFolder, const QStringList &extra = {},
                              int descriptorLimit = 0)
    {
        if (descriptorLimit > 0) {
            process_.setChildProcessModifier([descriptorLimit] {
                const rlimit limit{rlim_t(descriptorLimit), rlim_t(descriptorLimit)};
                setrlimit(RLIMIT_NOFILE, &limit);
            });
        }
        QDir().mkpath(dataFolder);
        QFile key(dataFolder + QStringLiteral("/cipher.key"));
        if (!key.exists() && key.open(QIODevice::WriteOnly))
            key.write(TestKey + '\n');
        key.close();
        process_.setProgram(buildTreePath(QStringLiteral("korvane-service")));
        const QString database = storeLocation(dataFolder);
        process_.setArguments(
            QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--data"),
                        dataFolder} +
            (database.isEmpty() ? QStringList{} : QStringList{QStringLiteral("--database"), database}) +
            // Tries one after another, as most tests make them, without the pause after a wrong one; a test
            // of the pause passes its own (the last value given counts).
            QStringList{QStringLiteral("--guess-delay"), QStringLiteral("0")} + extra);
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        // The log goes to a file: a pipe nobody reads while a test runs would fill and hold the service up.
        logPath_ = dataFolder + QStringLiteral("/../service-%1.log").arg(++logCount());
        process_.setStandardErrorFile(logPath_);
        process_.start();
        static const QRegularExpression listening(
            QStringLiteral("listening on (https?)://127\\.0\\.0\\.1:(\\d+)"));
        QByteArray out;
        while (port_ == 0 && process_.waitForReadyRead(10000)) {
            out += process_.readAllStandardOutput();
            const auto match = listening.match(QString::fromUtf8(out));
            if (match.hasMatch()) {
                scheme_ = match.captured(1);
                port_ = match.captured(2).toUShort();
            }
        }
    }
    ~ServiceUnderTest()
    {
        process_.terminate();
        if (!process_.waitForFinished(3000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }

    quint16 port() const { return port_; }
    qint64 processId() const { return process_.processId(); }
    QString url(const QString &path) const
    {
        return QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme_).arg(port_).arg(path);
    }
    // What the service has logged since the last call.
    QByteArray standardError()
    {
        QFile log(logPath_);
        if (!log.open(QIODevice::ReadOnly))
            return {};
        log.seek(logRead_);
        const QByteArray text = log.readAll();
        logRead_ += text.size();
        return text;
    }

    // Points the app's two endpoints at this service.
    void useForEndpoints() const
    {
        UserDefaults::standard().setString(url(SchedulingServicePath), KORVANESchedulingServiceURL);
        UserDefaults::standard().setString(url(CompanyServicePath), KORVANECompanyServiceURL);
    }

private:
    static int &logCount()
    {
        static int count = 0;
        return count;
    }

    QProcess process_;
    QString logPath_;
    qint64 logRead_ = 0;
    QString scheme_;
    quint16 port_ = 0;
};

// A raw connection to the service, for what the app's requests never send.
class RawClient {
public:
    explicit RawClient(quint16 port)
    {
        socket_.connectToHost(QHostAddress::LocalHost, port);
        socket_.waitForConnected(5000);
    }
    bool connected() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    void send(const QByteArray &bytes)
    {
        socket_.write(bytes);
        socket_.flush();
        socket_.waitForBytesWritten(5000);
    }
    // What arrives until the service closes the connection or `ms` pass.
    QByteArray readUntilClosed(int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (socket_.state() == QAbstractSocket::ConnectedState && timer.elapsed() < ms)
            socket_.waitForReadyRead(50);
        return socket_.readAll();
    }
    bool closedWithin(int ms)
    {
        readUntilClosed(ms);
        return socket_.state() != QAbstractSocket::ConnectedState;
    }

private:
    QTcpSocket socket_;
};

struct Account {
    QString login;
    QString password;
    QString email;
    QString hint = QStringLiteral("First film?");
    QString answer = QStringLiteral("Les Enfants du Paradis");
};

inline QVariantMap creationValues(const Account &account)
{
    return {{QXSOAPLogin, account.login},
            {QXSOAPPassword, account.password},
            {QXSOAPFirstName, QStringLiteral("Zoë")},
            {QXSOAPLastName, QStringLiteral("Ōkami")},
            {QXSOAPPhone, QStringLiteral("+44 20 7946 0000")},
            {QXSOAPEmailAddress, account.email},
            {QXSOAPAddress1, QStringLiteral("1 Stage Lane")},
            {QXSOAPAddress2, QString()},
            {QXSOAPAddress3, QString()},
            {QXSOAPCity, QStringLiteral("Londres")},
            {QXSOAPState, QString()},
            {QXSOAPPostalCode, QStringLiteral("W1")},
            {QXSOAPMasterCountryUUID, QStringLiteral("c-uk")},
            {QXSOAPDataMethod, QStringLiteral("2")},
            {QXSOAPSecretHint, account.hint},
            {QXSOAPSecretHintResponse, account.answer},
            {QXSOAPNameForSignature, QString()},
            {QXSOAPSignatureFontName, QString()},
            {QXSOAPSignatureFontSize, QStringLiteral("0")}};
}

// A certificate for 127.0.0.1, made with the openssl command; empty when it cannot be made.
inline QString makeCertificate(const QString &folder, const QString &name)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"),
                   folder + QLatin1Char('/') + name + QStringLiteral(".key"), QStringLiteral("-out"),
                   folder + QLatin1Char('/') + name + QStringLiteral(".pem")});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        return {};
    return folder + QLatin1Char('/') + name;
}
