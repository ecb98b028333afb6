#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// A korvane-service program started for one test on 127.0.0.1, its data in a temp folder.
class ServiceProcess {
public:
    // `extra`: more arguments, such as --blob-endpoint for a storage emulator the test started.
    explicit ServiceProcess(const QString &dataFolder, const QByteArray &cipherKey,
                            const QStringList &extra = {});
    ~ServiceProcess();
    bool isRunning() const { return running_; }
    QString baseUrl() const;
    // Everything the service has printed so far (its start-up lines and its log), whole at every call.
    QString log() const;
    qint64 processId() const { return process_.processId(); }

private:
    // Reading what the process printed takes it from the process: each read is kept in output_.
    mutable QProcess process_;
    mutable QByteArray output_; // everything it printed, read so far
    quint16 port_ = 0;
    bool running_ = false;
};
