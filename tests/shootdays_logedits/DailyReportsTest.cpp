// The loaded day's timecode log, printed from the window's daily reports button: its four items give the two
// orders, with and without the takes' photos.

#include "shootdays_logedits/LogEditsFixture.h"

#include "support/PdfText.h"
#include "support/PrintPanelAnswer.h"

#include "platform/appkit/PrintInfo.h"

#include <QMenu>
#include <QPrinter>
#include <QPushButton>

namespace {

class DailyReports : public LogEditsFixture {};

TEST_F(DailyReports, TheTimecodeLogPrintsFromTheWindowsOwnButton)
{
    slate("1A", 1, 2, {typeA});
    slate("A12", 2, 1, {typeA});
    openLog();
    QMenu *menu = vc->cmdDailyReports->menu();
    ASSERT_NE(menu, nullptr);
    // The button's timecode-log items (its progress reports are tested with the reports).
    QList<QAction *> timecodeItems;
    QStringList items;
    for (QAction *action : menu->actions())
        if (action->text().startsWith(QStringLiteral("Timecode Log"))) {
            timecodeItems << action;
            items << action->text();
        }
    ASSERT_EQ(items.size(), 4) << items.join(", ").toStdString();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(items.at(i).toStdString());
        const QString path = dir.filePath(QStringLiteral("timecode %1.pdf").arg(i + 1));
        QMarginsF margins;
        answerPrintPanelToFile(path, -1, {}, &margins);
        timecodeItems.at(i)->trigger();
        EXPECT_EQ(runner().pendingAnswers(), 0) << "the print panel was asked";
        EXPECT_EQ(margins, QMarginsF(35, 20, 35, 10));
        const PdfText pdf = PdfText::load(path);
        ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
        ASSERT_GE(pdf.pageCount(), 1);
        const PdfPage page = pdf.page(0);
        EXPECT_TRUE(page.findPhrase(QStringLiteral("DAILY TIMECODE LOG")))
            << page.wordsJoined().toStdString();
        EXPECT_TRUE(page.findWord(QStringLiteral("1A")));
        EXPECT_TRUE(page.findWord(QStringLiteral("A12")));
    }
}

// A day with nothing logged prints nothing and asks nothing.
TEST_F(DailyReports, AnEmptyDayPrintsNoTimecodeLog)
{
    openLog(otherDay);
    const int asked = askedCount();
    vc->cmdDailyReports->menu()->actions().at(0)->trigger();
    EXPECT_EQ(askedCount(), asked);
}

} // namespace
