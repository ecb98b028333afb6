// The Reports menu's Daily Progress Report: the day chosen in the shoot-day window, printed through the
// print panel; without a day shown it says how to choose one and prints nothing.

#include "app/AppController.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/Episode.h"
#include "support/DocumentFixture.h"
#include "support/MenuItems.h"
#include "support/PdfText.h"
#include "support/PrintPanelAnswer.h"
#include "support/ProgressFixture.h"
#include "support/ShootDaysWindow.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>

namespace {

TEST_F(DocumentTest, DailyProgressReportOfTheDayShownInTheShootDayWindow)
{
    auto made = std::make_unique<ProductionBuilder>(QStringLiteral("Harvest Moon.korvaneqx"), app.account);
    made->production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
    ProgressFixture fixture(*made);
    fixture.build();
    const QString dayUUID = fixture.reportDay()->stripBoardDayUUID();
    const QString file = made->path();
    fixture.days.clear();
    fixture.scenes.clear();
    fixture.unitB.reset();

    AppController controller;
    AppServices::setShared(&app);
    DocumentController &documents = DocumentController::sharedDocumentController();
    documents.installInApplication(&controller);
    Document *document = open(file);
    ASSERT_NE(document, nullptr);
    QAction *item = menuItemOnPath(controller.mainMenu(),
                                   {QStringLiteral("Reports"), QStringLiteral("Daily Progress Report...")});
    ASSERT_NE(item, nullptr);

    // No day shown: the user is told how to choose one, and nothing prints.
    runner().reset();
    runner().answerWith([](const ModalRequest &) { return 1; });
    item->trigger();
    ASSERT_EQ(runner().asked().size(), 1);
    EXPECT_EQ(runner().asked().front().title, QStringLiteral("Daily Progress Report"));

    ShootDaysViewController *days = openShootDaysFromMenu(controller.mainMenu(), document);
    ASSERT_NE(days, nullptr);
    ASSERT_TRUE(clickShootDay(days, dayUUID));
    ASSERT_TRUE(days->currentlyEditingShootDay());
    ASSERT_EQ(days->currentlyEditingShootDay()->stripBoardDayUUID(), dayUUID);

    const QString path = dir.filePath(QStringLiteral("progress.pdf"));
    runner().reset();
    answerPrintPanelToFile(path);
    item->trigger();
    const PdfText pdf = PdfText::load(path);
    ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
    ASSERT_EQ(pdf.pageCount(), 1);
    const PdfPage page = pdf.page(0);
    EXPECT_TRUE(page.findPhrase(QStringLiteral("DAILY PROGRESS REPORT")));
    EXPECT_TRUE(page.findPhrase(QStringLiteral("D3 - Main Unit")));
    EXPECT_TRUE(page.findWord(QStringLiteral("1-2A,2C")));
    EXPECT_TRUE(page.findPhrase(QStringLiteral("Page 1 of 1")));
    EXPECT_EQ(PrintInfo::shared().leftMargin(), 35);
    documents.installInApplication(nullptr);
}

} // namespace
