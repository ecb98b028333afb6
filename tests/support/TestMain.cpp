#include "support/ScriptedModalRunner.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

// Every test binary runs on an offscreen QApplication with a scripted modal runner installed, so no test can
// open a real dialog or wait on a real modal loop.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KorvaneTests"));
    QApplication::setOrganizationName(QStringLiteral("KorvaneTests"));
    ::testing::InitGoogleTest(&argc, argv);
    ScriptedModalRunner::instance();
    ::testing::UnitTest::GetInstance()->listeners().Append(new ScriptedModalListener);
    return RUN_ALL_TESTS();
}
