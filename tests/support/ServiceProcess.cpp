/*
 * Runs korvane-service as a child process for as long as the object lives. The constructor writes
 * the key file, starts the program and reads its output until the port appears; the destructor
 * stops it. When no port is found baseUrl() holds port 0, so check isRunning() first.
 */
#include "support/ServiceProcess.h"

#include "support/SourcePaths.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>

ServiceProcess::ServiceProcess(const QString &dataFolder, const QByteArray &cipherKey,
                               const QStringList &extra)
{
    const QString keyFile = dataFolder + QStringLiteral("/cipher-key");
    QFile key(keyFile);
    if (key.open(QIODevice::WriteOnly))
        key.write(cipherKey);
    // Closed before the start, so the key is flushed to the file by the time the service reads it.
    key.close();
    // Port 0: the service takes a free port itself and prints it; no other program can take it first.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(buildTreePath(QStringLiteral("korvane-service")),
                   QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"),
                               QStringLiteral("--data"), dataFolder, QStringLiteral("--key-file"), keyFile,
                               // Tries one after another, as the tests make them, without the pause after a
                               // wrong one (the last value given counts).
                               QStringLiteral("--guess-delay"), QStringLiteral("0")} +
                       extra);
    if (!process_.waitForStarted(5000))
        return;
    static const QRegularExpression listening(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)"));
    QDeadlineTimer deadline(10000);
    // The ten seconds cover all reads together, not each one. What is read stays in output_, so
    // log() can still return the start-up lines.
    while (port_ == 0 && !deadline.hasExpired() && process_.waitForReadyRead(int(deadline.remainingTime()))) {
        output_ += process_.readAll();
        const auto match = listening.match(QString::fromUtf8(output_));
        if (match.hasMatch())
            port_ = match.captured(1).toUShort();
    }
    // Set once: it tells that a port was reported, not that the process is still alive.
    running_ = port_ != 0;
}

// Asks the service to stop and kills it after three seconds, so a hung service delays the test by
// about five seconds at most.
ServiceProcess::~ServiceProcess()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(3000)) {
            process_.kill();
            process_.waitForFinished(2000);
        }
    }
}

QString ServiceProcess::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

QString ServiceProcess::log() const
{
    output_ += process_.readAll();
    return QString::fromUtf8(output_);
}
