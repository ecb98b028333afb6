#include "support/ScriptedModalRunner.h"
#include "support/XvfbDisplay.h"
#include "ui/GuardedApplication.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

namespace {

// A home folder of the test process's own, empty as a new user's, with the desktop's folders and the
// temporary folder pointed into it (only the runtime and temporary folders made): no test depends on what an
// earlier run, or the machine's user, left behind.
QByteArray makeFreshHome()
{
    QByteArray pattern = QDir::tempPath().toUtf8() + "/korvane-home-XXXXXX";
    if (!mkdtemp(pattern.data()))
        return {};
    qputenv("HOME", pattern);
    qputenv("XDG_CONFIG_HOME", pattern + "/.config");
    qputenv("XDG_DATA_HOME", pattern + "/.local/share");
    qputenv("XDG_CACHE_HOME", pattern + "/.cache");
    qputenv("XDG_STATE_HOME", pattern + "/.local/state");
    const QByteArray runtime = pattern + "/runtime";
    if (mkdir(runtime.constData(), 0700) == 0)
        qputenv("XDG_RUNTIME_DIR", runtime);
    // Temporary files too: tests run side by side, and the app's fixed names under the temporary folder (the
    // reports it opens, for one) must not meet another test's.
    const QByteArray temporary = pattern + "/tmp";
    if (mkdir(temporary.constData(), 0700) != 0)
        return {};
    qputenv("TMPDIR", temporary);
    return pattern;
}

} // namespace

// Every test binary runs with a scripted modal runner installed, so no test can open a real dialog or wait on
// a real modal loop. It runs on Qt's offscreen platform, or, with KORVANE_TEST_DISPLAY=xvfb, on the xcb
// platform against an X server of its own, where windows are drawn as a user's screen draws them.
int main(int argc, char **argv)
{
    const QByteArray home = makeFreshHome();
    if (home.isEmpty())
        return EXIT_FAILURE;
    XvfbDisplay xvfb;
    if (testRunsOnXvfb(argc, argv)) {
        const QSize screen = testDisplaySize();
        if (!xvfb.start(screen.width(), screen.height())) {
            std::fprintf(stderr, "No X display for the test: %s\n", xvfb.error().constData());
            return EXIT_FAILURE;
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        // The offscreen screen is a desktop's size, as the Xvfb one is, so windows keep the sizes they ask
        // for.
        const QByteArray config = home + "/offscreen-screen.json";
        QFile file(QString::fromUtf8(config));
        const QSize screen = testDisplaySize();
        if (file.open(QIODevice::WriteOnly))
            file.write(QStringLiteral(R"({"screens": [{"name": "OffscreenScreen", "x": 0, "y": 0, "width": %1,
                           "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                           .arg(screen.width())
                           .arg(screen.height())
                           .toUtf8());
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
    }
    QStandardPaths::setTestModeEnabled(true);
    int result = EXIT_FAILURE;
    {
        GuardedApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("KorvaneTests"));
        QApplication::setOrganizationName(QStringLiteral("KorvaneTests"));
        ::testing::InitGoogleTest(&argc, argv);
        ScriptedModalRunner::instance();
        ::testing::UnitTest::GetInstance()->listeners().Append(new ScriptedModalListener);
        result = RUN_ALL_TESTS();
    }
    QDir(QString::fromUtf8(home)).removeRecursively();
    return result;
}
