/*
 * Runs a second copy of the app as a separate process under a home folder of its own, and talks to
 * the code loaded into it through two files. start() lays out a small checkout in the temporary
 * folder, builds the environment and launches tools/run through bash. From then on the log file
 * carries lines back, which waitForStep() polls, and the go file carries words forward from
 * goAhead(). Process output is gathered separately as the event loop runs, and story() joins it to
 * the log for failure messages.
 */
#include "app_firstday/SecondUserApp.h"

#include "support/SourcePaths.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Makes the parent folders first, and counts a short write as a failure.
bool writeFile(const QString &path, const QByteArray &bytes, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    // Adds the owner's execute bit to the permissions the file already has.
    return !executable || file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

// Quoted for sh: between single quotes, each single quote closed, escaped and opened again.
QByteArray shellQuoted(const QString &text)
{
    // For example, it's becomes 'it'\''s', which sh reads back as one word.
    return "'" + QString(text).replace(QStringLiteral("'"), QStringLiteral("'\\''")).toUtf8() + "'";
}

} // namespace

SecondUserApp::SecondUserApp(const QString &serviceData, quint16 servicePort, quint16 blobPort,
                             const Person &person, const QString &fileName)
    : serviceData_(serviceData), servicePort_(servicePort), blobPort_(blobPort), person_(person),
      fileName_(fileName)
{
    process_.setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(&process_, &QProcess::readyRead, [this] { output_ += process_.readAll(); });
}

SecondUserApp::~SecondUserApp()
{
    // Asks the process to end, and kills it if it is still running after five seconds. This
    // happens before the members are destroyed, so the temporary folder outlives the wait.
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
}

QString SecondUserApp::productionPath() const
{
    return home() + QStringLiteral("/Documents/") + fileName_;
}

bool SecondUserApp::start()
{
    if (!temp_.isValid())
        return false;
    // This checkout's tools/run, its set-up and build already done: build/korvane is the app of this build,
    // started with the hands loaded into it.
    const QString root = temp_.filePath(QStringLiteral("checkout"));
    // The chain stops at the first step that fails. QFile::copy does not overwrite, so a second
    // start() on the same object returns false here. The korvane script uses exec, so the app
    // takes the shell's place, and "$@" hands on its arguments.
    if (!QDir().mkpath(root + QStringLiteral("/tools")) ||
        !QFile::copy(sourceTreePath(QStringLiteral("tools/run")), root + QStringLiteral("/tools/run")) ||
        !writeFile(root + QStringLiteral("/tools/setup"), "#!/bin/sh\nexit 0\n", true) ||
        !writeFile(root + QStringLiteral("/tools/build"), "#!/bin/sh\nexit 0\n", true) ||
        !writeFile(root + QStringLiteral("/build/korvane"),
                   "#!/bin/sh\nLD_PRELOAD=" +
                       shellQuoted(buildTreePath(QStringLiteral("libkorvane_test_hands.so"))) + " exec " +
                       shellQuoted(buildTreePath(QStringLiteral("korvane"))) + " \"$@\"\n",
                   true))
        return false;
    QDir().mkpath(home() + QStringLiteral("/Documents"));

    // The inherited names are removed before the new ones go in, because the later KORVANE_
    // entries would match the same prefix and be wiped too.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Nothing of the first user's: their home's folders, the app's endpoints and key.
    for (const QString &name : env.keys())
        if (name.startsWith(QLatin1String("XDG_")) || name.startsWith(QLatin1String("KORVANE_")))
            env.remove(name);
    env.insert(QStringLiteral("HOME"), home());
    // As the README tells a second user: the first user's service folder named.
    env.insert(QStringLiteral("KORVANE_SERVICE_DATA"), serviceData_);
    env.insert(QStringLiteral("KORVANE_SERVICE_LISTEN"), QStringLiteral("127.0.0.1:%1").arg(servicePort_));
    env.insert(QStringLiteral("KORVANE_BLOB_LISTEN"), QStringLiteral("127.0.0.1:%1").arg(blobPort_));
    // The second user's display is the first user's X display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // These two paths must stay the same as the ones lines() and goAhead() open.
    env.insert(QStringLiteral("KORVANE_HANDS_LOG"), temp_.filePath(QStringLiteral("hands.log")));
    env.insert(QStringLiteral("KORVANE_HANDS_GO"), temp_.filePath(QStringLiteral("go")));
    env.insert(QStringLiteral("KORVANE_HANDS_LOGIN"), person_.login);
    env.insert(QStringLiteral("KORVANE_HANDS_PASSWORD"), person_.password);
    env.insert(QStringLiteral("KORVANE_HANDS_FIRST_NAME"), person_.firstName);
    env.insert(QStringLiteral("KORVANE_HANDS_LAST_NAME"), person_.lastName);
    env.insert(QStringLiteral("KORVANE_HANDS_EMAIL"), person_.email);
    env.insert(QStringLiteral("KORVANE_HANDS_FILE"), productionPath());
    process_.setProcessEnvironment(env);
    process_.setWorkingDirectory(home());
    process_.start(QStringLiteral("bash"), {root + QStringLiteral("/tools/run")});
    // True means only that bash has started; waitForStep() tells how far the app has come.
    return process_.waitForStarted(10000);
}

QStringList SecondUserApp::lines() const
{
    QFile log(temp_.filePath(QStringLiteral("hands.log")));
    // Until the log exists the list is empty, so polling can begin at once.
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString SecondUserApp::story() const
{
    return lines().join(QLatin1Char('\n')) + QStringLiteral("\n--- tools/run and the app printed:\n") +
           QString::fromUtf8(output_).right(4000);
}

bool SecondUserApp::waitForStep(const QString &name, int timeoutMs)
{
    const QString line = QStringLiteral("STEP ") + name;
    // The process ending also stops the wait, so the log is read again to decide the result. A
    // step logged just before the end still counts, and so does one logged before the call. The
    // whole line must match: "STEP open" is not found in "STEP opened".
    return QTest::qWaitFor([&] { return lines().contains(line) || process_.state() == QProcess::NotRunning; },
                           timeoutMs) &&
           lines().contains(line);
}

void SecondUserApp::goAhead(const QString &word)
{
    QFile go(temp_.filePath(QStringLiteral("go")));
    // Appending keeps the earlier words, one to a line.
    if (go.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        go.write(word.toUtf8() + '\n');
}
