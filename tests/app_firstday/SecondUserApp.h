#pragma once

// A second user of this machine, in a home of their own, running the real korvane as the README tells a
// second user to: tools/run of this checkout (its set-up and build already done) with KORVANE_SERVICE_DATA
// naming the first user's service folder. Their hands (tests/app_firstday/hands) work that app's windows;
// what the app told and showed them comes back line by line.

#include "support/TempDir.h"

#include <QProcess>
#include <QString>
#include <QStringList>

class SecondUserApp {
public:
    struct Person {
        QString login, password, firstName, lastName, email;
    };

    // `serviceData`: the first user's service folder (cipher.key in it, as tools/run keeps it); the service
    // and the blob storage answer on those ports of 127.0.0.1. The production is downloaded to `fileName`
    // in the second user's Documents folder.
    SecondUserApp(const QString &serviceData, quint16 servicePort, quint16 blobPort, const Person &person,
                  const QString &fileName);
    ~SecondUserApp();

    bool start();
    // Runs the event loop until the hands report the step ("STEP <name>"), or the app ends, or the time is
    // up.
    bool waitForStep(const QString &name, int timeoutMs);
    // Lets the hands go on past their wait for `word`.
    void goAhead(const QString &word);

    // The hands' lines: "SAID title | message", "STEP name", "SEES what", "STUCK why".
    QStringList lines() const;
    // Everything, with what tools/run and the app printed, for a failure's message.
    QString story() const;
    QString home() const { return temp_.filePath(QStringLiteral("home")); }
    QString productionPath() const;

private:
    TempDir temp_;
    QString serviceData_;
    quint16 servicePort_, blobPort_;
    Person person_;
    QString fileName_;
    QProcess process_;
    QByteArray output_;
};
