// The loaded day's timecode log, printed from the window's daily reports button: its four items give the two
// orders, with and without the takes' photos.

#include "shootdays_logedits/LogEditsFixture.h"

#include "support/MenuItems.h"
#include "support/PdfText.h"
#include "support/PrintPanelAnswer.h"

#include "platform/appkit/PrintInfo.h"

#include <QApplication>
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
    // The panel proposes the name the report's file has in the day's package.
    const QString title = file->production()->title();
    const QStringList proposed{title + QStringLiteral(" Daily Timecode Log Day 1"),
                               title + QStringLiteral(" Daily Timecode Log By Camera Roll Day 1"),
                               title + QStringLiteral(" Daily Timecode Log With Photos Day 1"),
                               title +
                                   QStringLiteral(" Daily Timecode Log With Photos By Camera Roll Day 1")};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(items.at(i).toStdString());
        const QString path = dir.filePath(QStringLiteral("timecode %1.pdf").arg(i + 1));
        QMarginsF margins;
        answerPrintPanelToFile(path, -1, {}, &margins);
        timecodeItems.at(i)->trigger();
        EXPECT_EQ(runner().pendingAnswers(), 0) << "the print panel was asked";
        EXPECT_EQ(runner().lastAsked().title, proposed.at(i));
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

// Reports > Daily Reports holds the same four timecode logs as the window's button, and both print through
// one command: the same pages of the window's day, the panel a sheet of the window whose menu was used.
TEST_F(DailyReports, TheReportsMenuAndTheButtonPrintTheSameTimecodeLogs)
{
    slate("1A", 1, 2, {typeA});
    slate("A12", 2, 1, {typeA});
    openLog();
    const QStringList items{QStringLiteral("Daily Timecode Log..."),
                            QStringLiteral("Daily Timecode Log by Camera Roll..."),
                            QStringLiteral("Daily Timecode Log with Photos..."),
                            QStringLiteral("Daily Timecode Log with Photos by Camera Roll...")};
    const auto pagesOf = [](const QString &path) {
        const PdfText pdf = PdfText::load(path);
        EXPECT_TRUE(pdf.isValid()) << pdf.error().toStdString();
        QStringList pages;
        for (int p = 0; p < pdf.pageCount(); ++p)
            pages << pdf.page(p).wordsJoined();
        return pages;
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(items.at(i).toStdString());
        const QString fromButton = dir.filePath(QStringLiteral("button %1.pdf").arg(i + 1));
        QObject *sheetOf = nullptr;
        answerPrintPanelToFile(fromButton, -1, {}, nullptr, &sheetOf);
        vc->cmdDailyReports->menu()->actions().at(i)->trigger();
        EXPECT_EQ(sheetOf, vc->cmdDailyReports->window());

        const QString fromMenu = dir.filePath(QStringLiteral("menu %1.pdf").arg(i + 1));
        answerPrintPanelToFile(fromMenu);
        QAction *item =
            menuItemOnPath(controller->mainMenu(),
                           {QStringLiteral("Reports"), QStringLiteral("Daily Reports"), items.at(i)});
        ASSERT_NE(item, nullptr);
        item->trigger();
        EXPECT_EQ(runner().pendingAnswers(), 0) << "the print panel was asked";
        const QStringList pages = pagesOf(fromMenu);
        ASSERT_FALSE(pages.isEmpty());
        EXPECT_TRUE(pages.first().contains(QStringLiteral("DAILY TIMECODE LOG")));
        EXPECT_EQ(pages, pagesOf(fromButton));
    }
}

// Every daily report that asks for the print panel, from Reports > Daily Reports or Reports: the panel is a
// sheet of the shoot-day window the day is shown in (never of the menu bar's hidden window or of the
// production's main window), and once it is over that window is the one in front, not the main window.
TEST_F(DailyReports, EachDailyReportsPanelIsASheetOfTheShootDayWindow)
{
    slate("1A", 1, 2, {typeA});
    slate("A12", 2, 1, {typeA});
    openLog();
    QWidget *shootDays = vc->view()->window();
    const QList<QStringList> paths{
        {QStringLiteral("Reports"), QStringLiteral("Daily Reports"), QStringLiteral("Daily Editor's Log...")},
        {QStringLiteral("Reports"), QStringLiteral("Daily Reports"),
         QStringLiteral("Daily Editor's Log by Camera Roll...")},
        {QStringLiteral("Reports"), QStringLiteral("Daily Reports"), QStringLiteral("Daily Timecode Log...")},
        {QStringLiteral("Reports"), QStringLiteral("Daily Reports"),
         QStringLiteral("Daily Timecode Log with Photos by Camera Roll...")},
        {QStringLiteral("Reports"), QStringLiteral("Daily Reports"),
         QStringLiteral("Daily Detailed Editor's Log...")},
        {QStringLiteral("Reports"), QStringLiteral("Daily Reports"),
         QStringLiteral("Daily Partial Progress Report...")},
        {QStringLiteral("Reports"), QStringLiteral("Daily Editor's Log by Clip Number"),
         QStringLiteral("Shot Order")},
    };
    for (const QStringList &path : paths) {
        SCOPED_TRACE(path.join(QStringLiteral(" > ")).toStdString());
        QAction *item = menuItemOnPath(controller->mainMenu(), path);
        ASSERT_NE(item, nullptr);
        shootDays->raise();
        shootDays->activateWindow();
        QObject *sheetOf = nullptr;
        answerPrintPanelToFile(dir.filePath(QStringLiteral("report.pdf")), -1, {}, nullptr, &sheetOf);
        item->trigger();
        EXPECT_EQ(runner().pendingAnswers(), 0) << "the print panel was asked";
        runner().reset();
        EXPECT_EQ(sheetOf, shootDays);
        QTest::qWait(50);
        EXPECT_EQ(QApplication::activeWindow(), shootDays)
            << (QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle().toStdString()
                                             : std::string("no window"));
    }
}

} // namespace
