// Handing a written file to the desktop's viewer, and telling the user where it is when there is none.

#include "platform/appkit/Localized.h"
#include "support/ScriptedModalRunner.h"
#include "support/TempDir.h"
#include "ui/Alerts.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

TEST(ShowFile, TheViewerGetsTheFileAndWithoutOneTheUserIsToldWhereItIs)
{
    TempDir temp;
    const QString path = temp.filePath(QStringLiteral("Night Ferry Editors Log.pdf"));
    ASSERT_TRUE(writeFileBytes(path, "%PDF-1.4\n"));
    ScriptedModalRunner &runner = ScriptedModalRunner::instance();
    for (const bool viewer : {true, false}) {
        SCOPED_TRACE(viewer ? "a viewer" : "no viewer");
        runner.reset();
        runner.setOutsideCallsSucceed(viewer);
        if (!viewer)
            runner.answer(1);
        Alerts::showFileWithDesktop(path);
        // Handed over once the current event is done, not at once.
        EXPECT_TRUE(runner.asked().isEmpty());
        ASSERT_TRUE(QTest::qWaitFor([&] { return runner.asked().size() == (viewer ? 1 : 2); }, 3000));
        EXPECT_EQ(runner.asked().front().kind, ModalRequest::Kind::OpenUrl);
        EXPECT_EQ(runner.asked().front().url.toLocalFile(), path);
        if (!viewer) {
            EXPECT_EQ(runner.lastAsked().title, localized(QStringLiteral("FILENOTSHOWNTITLE")));
            EXPECT_TRUE(runner.lastAsked().message.contains(path))
                << runner.lastAsked().message.toStdString();
        }
        // The file stays for the viewer.
        EXPECT_TRUE(QFile::exists(path));
    }
}
