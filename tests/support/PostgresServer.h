#pragma once

#include <QHash>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A PostgreSQL server of its own for a test: a cluster made by initdb in a temp folder, served on a Unix
// socket in that folder only (no TCP port), trust sign-in for the one role "korvane". Run as root (as CI
// runs), the server runs as the unprivileged user "nobody", since PostgreSQL refuses to run as root. The
// server ends with the object, and with the test's process should that die first; the folder goes with the
// object. Nothing is written to the home folder.
class PostgresServer {
public:
    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer &) = delete;
    PostgresServer &operator=(const PostgresServer &) = delete;

    // The folder of Debian's server programs (initdb, postgres), or empty when they are not installed.
    static QString programFolder();
    // Why the test is skipped when the server programs are missing.
    static QString missingMessage();
    // Starts a server into `server` for the running test: skips the test where the server programs are
    // missing, fails it where the server does not start. The caller returns when the test is skipped or
    // has failed fatally.
    static void startForTest(std::unique_ptr<PostgresServer> &server);

    bool isRunning() const { return running_; }
    // What went wrong when the server did not start.
    QString error() const { return error_; }
    // The cluster's files, for tests that look at what the server keeps.
    QString dataFolder() const;

    // The address (postgresql://…) of the database `name`, made empty at its first call; `name` is
    // letters, digits and '_' only.
    QString database(const QString &name);

private:
    bool run(const QString &program, const QStringList &arguments, QString *output);
    void setUpChild(QProcess &process) const;

    QTemporaryDir folder_;
    QProcess server_;
    bool running_ = false;
    QString error_;
    QHash<QString, QString> databases_;
    unsigned uid_ = 0;
    unsigned gid_ = 0;
    bool dropPrivileges_ = false;
};
