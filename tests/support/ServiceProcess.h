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
    QString log() const;
    qint64 processId() const { return process_.processId(); }

private:
    QProcess process_;
    QByteArray output_; // what it printed while starting
    quint16 port_ = 0;
    bool running_ = false;
};
