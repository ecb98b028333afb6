/*
 * Brings up a private PostgreSQL cluster for a test and hands out addresses of databases in it.
 * The constructor goes stage by stage: find the programs, prepare the folder, choose the user, run
 * initdb, launch postgres, then ping until it answers. A stage that fails writes error_ and
 * returns, leaving running_ false, and database() refuses to create anything in that state. Both
 * child processes get their environment and user from setUpChild(), so that the server can read
 * the files initdb made. The destructor stops the server while its folder still exists.
 */
#include "support/PostgresServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>

#include <libpq-fe.h>

#include <algorithm>
#include <csignal>
#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// Shared by initdb's -U and by each address, so that the role connecting is the one the cluster
// was made with.
const QString Role = QStringLiteral("korvane");

// The socket folder in an address: percent-encoded, as libpq reads a query value.
QString socketAddress(const QString &folder, const QString &database)
{
    // The host part is left empty and the folder goes in the query; libpq takes a host that begins
    // with a slash as a socket folder. All three values go in by one arg() call: "/tmp/x" is
    // encoded as "%2Ftmp%2Fx", and a second call would take that "%2" for a place to fill.
    return QStringLiteral("postgresql:///%1?host=%2&user=%3")
        .arg(database, QString::fromLatin1(QUrl::toPercentEncoding(folder)), Role);
}

} // namespace

QString PostgresServer::programFolder()
{
    QStringList candidates;
    const QString chosen = qEnvironmentVariable("KORVANE_POSTGRES_BIN");
    // Tried first, but it gets no special treatment: if it lacks either program, the search goes
    // on to the installed versions.
    if (!chosen.isEmpty())
        candidates << chosen;
    // Debian keeps each major version's server programs off PATH; the newest first.
    QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList found = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Compared as numbers, since as text "9" would sort above "15". A name that is not a number
    // counts as 0 and goes last.
    std::sort(found.begin(), found.end(),
              [](const QString &a, const QString &b) { return a.toInt() > b.toInt(); });
    for (const QString &version : found)
        candidates << versions.filePath(version + QStringLiteral("/bin"));
    for (const QString &folder : candidates) {
        if (QFileInfo(folder + QStringLiteral("/initdb")).isExecutable() &&
            QFileInfo(folder + QStringLiteral("/postgres")).isExecutable())
            return folder;
    }
    return {};
}

QString PostgresServer::missingMessage()
{
    return QStringLiteral(
        "PostgreSQL's server programs (initdb, postgres) are not installed, so the service "
        "is not tested on PostgreSQL here; tools/setup installs them (Debian's postgresql)");
}

// Both macros return from this function alone, which ASSERT_TRUE requires to be void, so the
// caller has to check the outcome itself. After a skip `server` is untouched; after a failure it
// holds a server that is not running.
void PostgresServer::startForTest(std::unique_ptr<PostgresServer> &server)
{
    if (programFolder().isEmpty())
        GTEST_SKIP() << missingMessage().toStdString();
    server = std::make_unique<PostgresServer>();
    ASSERT_TRUE(server->isRunning()) << server->error().toStdString();
}

QString PostgresServer::dataFolder() const
{
    return folder_.filePath(QStringLiteral("data"));
}

void PostgresServer::setUpChild(QProcess &process) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Nothing of the server's or its tools' goes to the real home folder.
    environment.insert(QStringLiteral("HOME"), folder_.path());
    // LC_ALL outranks LANG and the other locale variables, so messages read the same whatever the
    // machine's language.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    environment.remove(QStringLiteral("PGDATA"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder_.path());
    // Copied into plain values because the lambda runs in the forked child, before the program is
    // executed, and should not reach back into this object.
    const bool drop = dropPrivileges_;
    const uid_t uid = uid_;
    const gid_t gid = gid_;
    process.setChildProcessModifier([drop, uid, gid] {
        // The order matters: once setuid() has given up root, the process may no longer change its
        // groups. If a step fails the child exits here, so the program does not run as root.
        if (drop && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0))
            _exit(126);
        // Set after the change of user, which clears it: the server stops when the test's process ends.
        prctl(PR_SET_PDEATHSIG, SIGINT);
    });
}

// True only for a normal exit with code 0 within 60 seconds. `output` is filled either way, with
// errors merged in, so that a failure can be reported in the program's own words.
bool PostgresServer::run(const QString &program, const QStringList &arguments, QString *output)
{
    QProcess process;
    setUpChild(process);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(programFolder() + QLatin1Char('/') + program, arguments);
    const bool finished = process.waitForFinished(60000);
    *output = QString::fromLocal8Bit(process.readAll());
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Run as root, the folder must be one "nobody" can reach: the test's own temporary folder is its alone.
PostgresServer::PostgresServer()
    : folder_((geteuid() == 0 ? QStringLiteral("/tmp") : QDir::tempPath()) +
              QStringLiteral("/korvane-pg-XXXXXX"))
{
    if (programFolder().isEmpty()) {
        error_ = missingMessage();
        return;
    }
    if (!folder_.isValid()) {
        error_ = QStringLiteral("no temp folder");
        return;
    }
    if (geteuid() == 0) {
        const passwd *nobody = getpwnam("nobody");
        if (!nobody) {
            error_ = QStringLiteral("run as root, but there is no user \"nobody\" to run the server as");
            return;
        }
        uid_ = nobody->pw_uid;
        gid_ = nobody->pw_gid;
        dropPrivileges_ = true;
        // QTemporaryDir makes the folder for its owner alone, here root. It must change hands
        // before initdb runs, as the children are already "nobody" when they write to it.
        if (chown(QFile::encodeName(folder_.path()).constData(), uid_, gid_) != 0) {
            error_ = QStringLiteral("cannot give the temp folder to \"nobody\"");
            return;
        }
    }
    QString output;
    // Encoding and locale are fixed here so that sorting and text handling do not vary with the
    // machine's settings.
    if (!run(QStringLiteral("initdb"),
             {QStringLiteral("-D"), dataFolder(), QStringLiteral("-U"), Role, QStringLiteral("-A"),
              QStringLiteral("trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
              QStringLiteral("--no-locale"), QStringLiteral("--no-sync")},
             &output)) {
        error_ = QStringLiteral("initdb failed: ") + output;
        return;
    }
    setUpChild(server_);
    server_.setProcessChannelMode(QProcess::MergedChannels);
    // A file rather than a pipe: nothing here reads the output while the server runs, and a full
    // pipe would block it. The start-up loop below also reports this log on failure.
    server_.setStandardOutputFile(folder_.filePath(QStringLiteral("server.log")));
    // Unix socket only, in the folder the test owns; fsync off, as for any throwaway cluster.
    server_.start(programFolder() + QStringLiteral("/postgres"),
                  {QStringLiteral("-D"), dataFolder(), QStringLiteral("-k"), folder_.path(),
                   QStringLiteral("-c"), QStringLiteral("listen_addresses="), QStringLiteral("-c"),
                   QStringLiteral("fsync=off"), QStringLiteral("-c"), QStringLiteral("max_connections=200")});
    if (!server_.waitForStarted(10000)) {
        error_ = QStringLiteral("postgres did not start: ") + server_.errorString();
        return;
    }
    // initdb creates the database "postgres", so it is there to connect to before any other
    // exists.
    const QByteArray address = socketAddress(folder_.path(), QStringLiteral("postgres")).toUtf8();
    QElapsedTimer timer;
    timer.start();
    // waitForStarted() tells only that the program was launched; connections are accepted later,
    // once the ping succeeds.
    while (PQping(address.constData()) != PQPING_OK) {
        if (server_.state() == QProcess::NotRunning || timer.elapsed() > 30000) {
            QFile log(folder_.filePath(QStringLiteral("server.log")));
            log.open(QIODevice::ReadOnly);
            error_ = QStringLiteral("postgres did not come up: ") + QString::fromLocal8Bit(log.readAll());
            return;
        }
        QThread::msleep(20);
    }
    running_ = true;
}

PostgresServer::~PostgresServer()
{
    if (server_.state() != QProcess::NotRunning) {
        // Fast shutdown: clients are disconnected, the server ends at once.
        ::kill(pid_t(server_.processId()), SIGINT);
        // SIGKILL is the fallback when the shutdown takes more than 15 seconds.
        if (!server_.waitForFinished(15000)) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }
    // The folder (cluster, socket, log) goes with QTemporaryDir.
}

QString PostgresServer::database(const QString &name)
{
    // A repeated name gets the same address, and its database keeps whatever the test has put in
    // it.
    const auto known = databases_.constFind(name);
    if (known != databases_.constEnd())
        return *known;
    static const QRegularExpression form(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!running_ || !form.match(name).hasMatch())
        return {};
    // CREATE DATABASE needs a connection to some existing database, hence "postgres". The quotes
    // around the new name keep its case: unquoted, "Main" would become "main" and no longer match
    // the address returned.
    PGconn *conn =
        PQconnectdb(socketAddress(folder_.path(), QStringLiteral("postgres")).toUtf8().constData());
    bool made = PQstatus(conn) == CONNECTION_OK;
    if (made) {
        // A name cannot be bound; it is checked above to be a plain identifier.
        PGresult *result =
            PQexec(conn, QStringLiteral("CREATE DATABASE \"%1\"").arg(name).toUtf8().constData());
        made = PQresultStatus(result) == PGRES_COMMAND_OK;
        if (!made)
            error_ = QString::fromUtf8(PQresultErrorMessage(result));
        // The message belongs to the result, so it is copied into error_ before this frees it.
        PQclear(result);
    } else {
        error_ = QString::fromUtf8(PQerrorMessage(conn));
    }
    // libpq requires this even when the connection failed, so both branches come through here.
    PQfinish(conn);
    // A failure is not remembered in databases_, so a later call with the same name tries again.
    if (!made)
        return {};
    const QString address = socketAddress(folder_.path(), name);
    databases_.insert(name, address);
    return address;
}
