// The helper that runs korvane-service for the cloud and start-up tests keeps everything the service printed:
// a test that reads the log, and the failure message written after it, each see the log whole.

#include "support/ServiceProcess.h"
#include "cloud/KorvaneRequests.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/requests/ServiceEndpoint.h"
#include "platform/util/StringCipher.h"
#include "support/TempDir.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(ServiceProcessLog, EveryReadGivesWhatTheServicePrintedSinceItStarted)
{
    TempDir temp;
    UserDefaults::standard().setStorageFile(temp.filePath(QStringLiteral("defaults.ini")));
    const QString data = temp.filePath(QStringLiteral("service"));
    ASSERT_TRUE(QDir().mkpath(data));
    const QByteArray key = QByteArrayLiteral("service process test key");
    setCipherKey(key);
    ServiceProcess service(data, key);
    ASSERT_TRUE(service.isRunning()) << service.log().toStdString();
    UserDefaults::standard().setString(service.baseUrl() + CompanyServicePath, KORVANECompanyServiceURL);
    const auto askForUpdates = [] {
        return KorvaneRequests::sendSynchronously(
            KorvaneRequests::checkForAppUpdates(
                {{KORVANEProduct, QStringLiteral("KORVANEQX")}, {KORVANEPlatform, QStringLiteral("2")}}),
            KorvaneRequests::checkForAppUpdatesResult);
    };
    const auto answered = [&](int times) {
        return QTest::qWaitFor(
            [&] { return service.log().count(QStringLiteral("checkForAppUpdates")) >= times; }, 10000);
    };

    ASSERT_TRUE(askForUpdates().hasNoFailure());
    ASSERT_TRUE(answered(1)) << service.log().toStdString();
    const QString first = service.log();
    EXPECT_TRUE(first.contains(QStringLiteral("listening on http://127.0.0.1:"))) << first.toStdString();
    // Read again, nothing new printed: the same log, not what came since the last read.
    const QString again = service.log();
    EXPECT_TRUE(again.startsWith(first)) << again.toStdString();
    EXPECT_EQ(again.count(QStringLiteral("checkForAppUpdates")), 1) << again.toStdString();

    ASSERT_TRUE(askForUpdates().hasNoFailure());
    ASSERT_TRUE(answered(2)) << service.log().toStdString();
    const QString both = service.log();
    EXPECT_TRUE(both.startsWith(first)) << both.toStdString();
    EXPECT_EQ(both.count(QStringLiteral("checkForAppUpdates")), 2) << both.toStdString();
    setCipherKey({});
    UserDefaults::standard().setStorageFile({});
}

} // namespace
