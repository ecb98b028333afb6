#pragma once

#include <QProcess>
#include <QString>

// The storage emulator (Azurite's blob service, installed by tools/setup into tools/azurite) started for one
// test on 127.0.0.1 with a port it picks itself and its data in `dataFolder`. Nothing it does leaves the
// machine: telemetry is off.
class BlobEmulator {
public:
    explicit BlobEmulator(const QString &dataFolder);
    ~BlobEmulator();
    BlobEmulator(const BlobEmulator &) = delete;
    BlobEmulator &operator=(const BlobEmulator &) = delete;

    // The program tools/setup installs, or empty when it is not there.
    static QString program();
    bool isRunning() const { return port_ != 0; }
    quint16 port() const { return port_; }
    // The development account's base address: http://127.0.0.1:PORT/devstoreaccount1
    QString accountUrl() const;
    QString output() const { return output_; }

private:
    QProcess process_;
    QString output_;
    quint16 port_ = 0;
};
