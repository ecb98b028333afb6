// A second user of this machine runs tools/run in a home of their own while the first user's service answers:
// without the service's key the script says where it looked and how to name it, and starts no app that could
// not sign in; named as the README tells (the first user's data folder), the app is started with that key,
// and with it an account is made on the first user's service.

#include "app_startup/StartupFixture.h"

#include "platform/data/requests/QXScheduleRequests.h"
#include "platform/util/StringCipher.h"
#include "support/LocalHttpServer.h"
#include "support/ServiceProcess.h"
#include "support/SourcePaths.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString &path, const QByteArray &bytes, bool executable = false)
{
    ASSERT_TRUE(writeFileBytes(path, bytes)) << path.toStdString();
    if (executable) {
        QFile file(path);
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
}

} // namespace

TEST(SecondUser, ToolsRunInASecondHomeUsesTheFirstUsersServiceOnlyWithItsKey)
{
    TempDir temp;
    ASSERT_TRUE(temp.isValid());
    const QByteArray key = QByteArrayLiteral("the first user's service key");
    // The first user's service, its key where tools/run keeps it: in its data folder.
    const QString firstData = temp.filePath(QStringLiteral("first/.local/share/Korvane/service"));
    writeFile(firstData + QStringLiteral("/cipher.key"), key + '\n');
    ServiceProcess service(firstData, key);
    ASSERT_TRUE(service.isRunning()) << service.log().toStdString();
    LocalHttpServer blobs; // the storage the first user's run started; only its answering counts here
    ASSERT_TRUE(blobs.isListening());

    // This checkout's tools/run, with the setup and the build already done and an app that shows what it was
    // started with.
    const QString root = temp.filePath(QStringLiteral("checkout"));
    QDir().mkpath(root + QStringLiteral("/tools"));
    ASSERT_TRUE(
        QFile::copy(sourceTreePath(QStringLiteral("tools/run")), root + QStringLiteral("/tools/run")));
    writeFile(root + QStringLiteral("/tools/setup"), "#!/bin/sh\nexit 0\n", true);
    writeFile(root + QStringLiteral("/tools/build"), "#!/bin/sh\nexit 0\n", true);
    writeFile(root + QStringLiteral("/build/korvane"),
              "#!/bin/sh\necho \"key file: $KORVANE_CIPHER_KEY_FILE\"\n"
              "echo \"service: $KORVANE_SCHEDULING_SERVICE_URL\"\n",
              true);
    const QString port = service.baseUrl().section(QLatin1Char(':'), -1);
    const QString secondHome = temp.filePath(QStringLiteral("second"));
    QDir().mkpath(secondHome);

    const auto run = [&](const QStringList &more) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"KORVANE_SERVICE_DATA", "KORVANE_CIPHER_KEY_FILE", "XDG_DATA_HOME"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), secondHome);
        env.insert(QStringLiteral("KORVANE_SERVICE_LISTEN"), QStringLiteral("127.0.0.1:") + port);
        env.insert(QStringLiteral("KORVANE_BLOB_LISTEN"), QStringLiteral("127.0.0.1:%1").arg(blobs.port()));
        for (const QString &setting : more)
            env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral("bash"), {root + QStringLiteral("/tools/run")});
        EXPECT_TRUE(process.waitForStarted());
        EXPECT_TRUE(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000));
        return std::pair{process.exitCode(),
                         QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())};
    };

    // As the second user first runs it: the key is looked for in their own home, and not found.
    const auto [refused, said] = run({});
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(
        said.contains(QStringLiteral("A Korvane service answers on 127.0.0.1:%1, but its cipher key is "
                                     "not at %2/.local/share/Korvane/service/cipher.key.")
                          .arg(port, secondHome)))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("KORVANE_SERVICE_DATA=/path/to/its/data tools/run")));
    EXPECT_FALSE(said.contains(QStringLiteral("key file:"))) << "no app is started";

    // As the README tells: the first user's data folder named.
    const auto [started, shown] = run({QStringLiteral("KORVANE_SERVICE_DATA=") + firstData});
    EXPECT_EQ(started, 0) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("key file: %1/cipher.key").arg(firstData)))
        << shown.toStdString();
    EXPECT_TRUE(
        shown.contains(QStringLiteral("service: http://127.0.0.1:%1/ScheduleService.asmx").arg(port)));

    // With that key the second user's account is made on the first user's service.
    QFile named(firstData + QStringLiteral("/cipher.key"));
    ASSERT_TRUE(named.open(QIODevice::ReadOnly));
    setCipherKey(named.readAll().trimmed());
    qputenv("KORVANE_SCHEDULING_SERVICE_URL",
            (service.baseUrl() + QStringLiteral("/ScheduleService.asmx")).toUtf8());
    const ServiceReply made = QXScheduleRequests::sendSynchronously(
        QXScheduleRequests::addScheduleSystemAccount(StartupTest::accountValues(
            QStringLiteral("second.user"), QStringLiteral("second-pass-1"), QStringLiteral("Ben"))),
        QXScheduleRequests::addScheduleSystemAccountResult);
    qunsetenv("KORVANE_SCHEDULING_SERVICE_URL");
    setCipherKey({});
    EXPECT_TRUE(made.isSuccess()) << made.text().toStdString() << made.problem().toStdString();
}
