/*
 * Runs the storage emulator as a child process and learns its port from the text it prints. The
 * constructor does all of the starting and does not throw on failure: port_ stays 0, which
 * isRunning() reports as false, and output() holds what was gathered so far. The destructor ends
 * the process.
 */
#include "support/BlobEmulator.h"

#include "support/SourcePaths.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QString BlobEmulator::program()
{
    const QString path = sourceTreePath(QStringLiteral("tools/azurite/node_modules/.bin/azurite-blob"));
    return QFileInfo(path).isExecutable() ? path : QString();
}

BlobEmulator::BlobEmulator(const QString &dataFolder)
{
    if (program().isEmpty()) {
        output_ = QStringLiteral("The storage emulator is not installed; run tools/setup.");
        return;
    }
    QDir().mkpath(dataFolder);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setWorkingDirectory(dataFolder);
    // Port 0 lets the system choose a free port, so the number has to be read back from the output
    // below.
    process_.start(program(),
                   {QStringLiteral("--blobHost"), QStringLiteral("127.0.0.1"), QStringLiteral("--blobPort"),
                    QStringLiteral("0"), QStringLiteral("--location"), dataFolder,
                    QStringLiteral("--disableTelemetry"), QStringLiteral("--silent")});
    if (!process_.waitForStarted(10000))
        return;
    static const QRegularExpression listening(QStringLiteral("listens on http://127\\.0\\.0\\.1:(\\d+)"));
    QDeadlineTimer deadline(30000);
    // Ends at the first match, after 30 seconds in all, or when waitForReadyRead() fails, as it
    // does once the process has exited.
    while (port_ == 0 && !deadline.hasExpired() && process_.waitForReadyRead(int(deadline.remainingTime()))) {
        output_ += QString::fromUtf8(process_.readAll());
        const auto match = listening.match(output_);
        if (match.hasMatch())
            port_ = match.captured(1).toUShort();
    }
}

BlobEmulator::~BlobEmulator()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        // Asks first and kills after 5 seconds; the second wait lets the process end before its
        // QProcess is destroyed.
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }
}

QString BlobEmulator::accountUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/devstoreaccount1").arg(port_);
}
