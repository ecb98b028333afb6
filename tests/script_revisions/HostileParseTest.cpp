// The revisions window while a parse of a long screenplay runs on its queue: closing the window returns at
// once, the parse ends by itself, and nothing of it is shown or stored.
#include "RevisionsFixture.h"

#include "support/RunawayPdf.h"
#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

TEST_F(RevisionsTest, ClosingTheWindowDuringALongParseReturnsAtOnce)
{
    // About 24 MB of screenplay: seconds of parsing.
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("long.fdx"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "<?xml version=\"1.0\"?>\n<FinalDraft DocumentType=\"Script\"><Content><Paragraph Type=\"Scene "
            "Heading\" Number=\"1\"><Text>INT. HOUSE - DAY</Text></Paragraph>");
        const QByteArray paragraph =
            "<Paragraph Type=\"Action\"><Text>She waits by the door, and waits.</Text></Paragraph>";
        for (int i = 0; i < 300000; ++i)
            file.write(paragraph);
        file.write("</Content></FinalDraft>");
    }
    addRevision(1, QStringLiteral("WHITE"));
    openWindow();
    ASSERT_NE(window, nullptr);
    window->selectRow(int(window->scriptRevisions().size()) - 1);
    runner().answerPanel(path);
    QTest::mouseClick(window->cmdRevisionImport, Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return window->importDriver().isBusy(); }, 5000));
    QThread::msleep(150); // well into the parse
    const qsizetype asked = runner().asked().size();

    QElapsedTimer closing;
    closing.start();
    window->window()->close();
    const qint64 ms = closing.elapsed();
    EXPECT_LT(ms, 100) << "the window waited for the parse";
    std::printf("[figures] the revisions window closed %lld ms into a 24 MB parse\n", qlonglong(ms));
    window = nullptr;
    QTest::qWait(200);
    EXPECT_EQ(runner().asked().size(), asked) << "nothing of the parse is shown";
    EXPECT_EQ(count(QStringLiteral("tblScriptRevision"), QStringLiteral("ImportDate <> ''")), 0);
}

// A PDF page no reader gets through: closing the window stops its reader process within a second, and
// nothing of the parse is shown or stored.
TEST_F(RevisionsTest, ClosingTheWindowDuringARunawayPdfParseStopsItsReader)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("runaway.pdf"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(millionOperatorPdf());
    }
    addRevision(1, QStringLiteral("WHITE"));
    openWindow();
    ASSERT_NE(window, nullptr);
    window->selectRow(int(window->scriptRevisions().size()) - 1);
    runner().answerPanel(path);
    runner().answer(1); // the options sheet: from page 1
    QTest::mouseClick(window->cmdRevisionImport, Qt::LeftButton);
    ASSERT_TRUE(waitFor([] { return !childProcesses().isEmpty(); }, 10000));
    QTest::qWait(1000); // well into the page
    const qsizetype asked = runner().asked().size();

    QElapsedTimer closing;
    closing.start();
    window->window()->close();
    window = nullptr;
    EXPECT_TRUE(waitFor([] { return childProcesses().isEmpty(); }, 1000)) << "the reader runs on";
    EXPECT_LT(closing.elapsed(), 1000);
    QTest::qWait(200);
    EXPECT_EQ(runner().asked().size(), asked) << "nothing of the parse is shown";
    EXPECT_EQ(count(QStringLiteral("tblScriptRevision"), QStringLiteral("ImportDate <> ''")), 0);
}
