// The daily and partial progress reports of the day chosen in the shoot-day window, from the window's own
// Daily Reports button and from the Reports menu: the other-units question, one episode through the print
// panel, several into a file each; without a day shown the menu says how to choose one and prints nothing.

#include "app/AppController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/Episode.h"
#include "platform/util/UsersTemporaryFolder.h"
#include "support/DocumentFixture.h"
#include "support/InstalledAppController.h"
#include "support/MenuItems.h"
#include "support/PdfText.h"
#include "support/PrintPanelAnswer.h"
#include "support/ProgressFixture.h"
#include "support/ShootDaysWindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>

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

    InstalledAppController controller(&app);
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

    ShootDaysViewController *days = showShootDay(controller.mainMenu(), *document, dayUUID);
    ASSERT_NE(days, nullptr);

    const QString path = dir.filePath(QStringLiteral("progress.pdf"));
    runner().reset();
    runner().answer(2); // other units: no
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
}

// The fixture's production opened as the user opens it, with the shoot-day window showing `dayName`.
class ShootDayProgressCommand : public DocumentTest {
protected:
    void openOnDay(const QString &dayName, const std::function<void(ProgressFixture &)> &more = {})
    {
        made = std::make_unique<ProductionBuilder>(QStringLiteral("Harvest Moon.korvaneqx"), app.account);
        made->production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
        {
            ProgressFixture fixture(*made);
            fixture.build();
            if (more)
                more(fixture);
            dayUUID = fixture.days.at(dayName)->stripBoardDayUUID();
        }
        file = made->path();
        AppServices::setShared(&app);
        documents().installInApplication(&controller);
        document = open(file);
        ASSERT_NE(document, nullptr);
        days = showShootDay(controller.mainMenu(), *document, dayUUID);
        ASSERT_NE(days, nullptr);
    }
    void TearDown() override
    {
        documents().installInApplication(nullptr);
        DocumentTest::TearDown();
    }
    static DocumentController &documents() { return DocumentController::sharedDocumentController(); }
    // The item of the window's Daily Reports button.
    QAction *buttonItem(const QString &text) const
    {
        QMenu *menu = days->cmdDailyReports->menu();
        for (QAction *action : menu ? menu->actions() : QList<QAction *>())
            if (action->text() == text)
                return action;
        return nullptr;
    }
    // The titles of the alerts asked so far.
    QStringList alertTitles() const
    {
        QStringList titles;
        for (const ModalRequest &request : ScriptedModalRunner::instance().asked())
            if (request.kind != ModalRequest::Kind::PrintPanel && request.kind != ModalRequest::Kind::OpenUrl)
                titles << request.title;
        return titles;
    }

    std::unique_ptr<ProductionBuilder> made;
    AppController controller;
    Document *document = nullptr;
    ShootDaysViewController *days = nullptr;
    QString dayUUID;
    QString file;
};

// Day D3: the other unit shot D2 (group 2) and D4 (group 3), so the question is asked; its answer decides
// whether the other unit's day D4 counts (its roll U201, its scene 3 completed). Both reports, from the
// window's button, through the print panel with the shared set-up's margins.
TEST_F(ShootDayProgressCommand, TheWindowsButtonAsksAboutOtherUnitsAndPrintsThroughThePanel)
{
    openOnDay(QStringLiteral("D3"));
    const struct {
        const char *item;
        int answer;
        const char *title;
        bool otherUnits;
    } cases[] = {
        {"Daily Progress Report...", 2, "DAILY PROGRESS REPORT", false},
        {"Daily Progress Report...", 1, "DAILY PROGRESS REPORT", true},
        {"Partial Progress Report...", 2, "PARTIAL PROGRESS REPORT", false},
        {"Partial Progress Report...", 1, "PARTIAL PROGRESS REPORT", true},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.item) + (c.otherUnits ? " with other units" : " alone"));
        QAction *item = buttonItem(QString::fromLatin1(c.item));
        ASSERT_NE(item, nullptr);
        runner().reset();
        runner().answer(c.answer);
        const QString path = dir.filePath(QStringLiteral("progress %1.pdf").arg(++n));
        QMarginsF margins;
        answerPrintPanelToFile(path, -1, {}, &margins);
        item->trigger();
        EXPECT_EQ(runner().pendingAnswers(), 0);
        EXPECT_EQ(alertTitles(), QStringList{localized(QStringLiteral("MESSAGE1021TITLE"))});
        EXPECT_EQ(runner().asked().front().buttons.mid(0, 2),
                  (QStringList{localized(QStringLiteral("YES")), localized(QStringLiteral("NO"))}));
        EXPECT_EQ(margins, QMarginsF(35, 20, 35, 10));
        const PdfText pdf = PdfText::load(path);
        ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
        const PdfPage page = pdf.page(0);
        EXPECT_TRUE(page.findPhrase(QString::fromLatin1(c.title)));
        EXPECT_EQ(page.findPhrase(QStringLiteral("D3 - Main Unit")).has_value(), !c.otherUnits);
        EXPECT_EQ(page.findWord(QStringLiteral("U201")).has_value(), c.otherUnits)
            << page.wordsJoined().toStdString();
    }
}

// Day D1 is of the first report group and the other unit shot nothing in it: no question, other units not
// counted. The Reports menu's items print the same command.
TEST_F(ShootDayProgressCommand, NoQuestionWithoutAnotherUnitsEarlierDay)
{
    openOnDay(QStringLiteral("D1"));
    for (const auto &[path, title] :
         {std::pair{QStringList{QStringLiteral("Reports"), QStringLiteral("Daily Progress Report...")},
                    QStringLiteral("DAILY PROGRESS REPORT")},
          std::pair{QStringList{QStringLiteral("Reports"), QStringLiteral("Daily Reports"),
                                QStringLiteral("Daily Partial Progress Report...")},
                    QStringLiteral("PARTIAL PROGRESS REPORT")}}) {
        SCOPED_TRACE(path.last().toStdString());
        QAction *item = menuItemOnPath(controller.mainMenu(), path);
        ASSERT_NE(item, nullptr);
        controller.updateMenusForFrontDocument();
        ASSERT_TRUE(item->isEnabled());
        runner().reset();
        const QString pdfPath = dir.filePath(QStringLiteral("d1.pdf"));
        QFile::remove(pdfPath);
        answerPrintPanelToFile(pdfPath);
        item->trigger();
        EXPECT_EQ(runner().pendingAnswers(), 0);
        EXPECT_TRUE(alertTitles().isEmpty()) << alertTitles().join(", ").toStdString();
        const PdfText pdf = PdfText::load(pdfPath);
        ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
        EXPECT_TRUE(pdf.page(0).findPhrase(title));
        EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("D1 - Main Unit")));
    }
}

// A day with work on two episodes: no panel; one file per episode in the temporary folder, named with the
// episode's number, each shown to the user; the shared set-up keeps the report's margins.
TEST_F(ShootDayProgressCommand, TwoEpisodesGiveAFileEach)
{
    openOnDay(QStringLiteral("D3"), [](ProgressFixture &f) {
        auto shot = f.made.addShot(f.addSceneOfSecondEpisode(), f.days.at(QStringLiteral("D3")),
                                   QStringLiteral("31A"));
        f.addClip(shot, f.addCamera(shot, QStringLiteral("A")), 35);
    });
    Production &p = *document->currentProduction();
    ASSERT_EQ(p.episodes().size(), 2);
    for (const bool partial : {false, true}) {
        SCOPED_TRACE(partial ? "partial" : "daily");
        QStringList paths;
        for (const auto &episode : p.episodes()) {
            paths << QDir(usersTemporaryFolder())
                         .filePath(QStringLiteral("Harvest Moon Ep %1 %2.pdf")
                                       .arg(episode->episodeNumber(),
                                            partial ? QStringLiteral("Partial DPR") : QStringLiteral("DPR")));
            // A file of the name already there is replaced.
            QFile old(paths.last());
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        runner().reset();
        runner().answer(2);
        buttonItem(partial ? QStringLiteral("Partial Progress Report...")
                           : QStringLiteral("Daily Progress Report..."))
            ->trigger();
        QStringList shown;
        ASSERT_TRUE(waitFor([&] {
            shown.clear();
            for (const ModalRequest &request : runner().asked())
                if (request.kind == ModalRequest::Kind::OpenUrl)
                    shown << request.url.toLocalFile();
            return shown.size() == 2;
        }));
        EXPECT_EQ(shown, paths);
        for (const auto &request : runner().asked())
            EXPECT_NE(request.kind, ModalRequest::Kind::PrintPanel);
        for (int i = 0; i < 2; ++i) {
            const PdfText pdf = PdfText::load(paths.at(i));
            ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
            const PdfPage page = pdf.page(0);
            EXPECT_TRUE(page.findPhrase(partial ? QStringLiteral("PARTIAL PROGRESS REPORT")
                                                : QStringLiteral("DAILY PROGRESS REPORT")));
            EXPECT_TRUE(page.findPhrase(QStringLiteral("Ep. %1").arg(p.episodes().at(i)->episodeNumber())))
                << page.wordsJoined().toStdString();
            // The first episode's setups are the fixture's; the second's is shot 31A's.
            EXPECT_EQ(page.text.contains(QStringLiteral("31A")), i == 1) << page.wordsJoined().toStdString();
        }
        EXPECT_EQ(PrintInfo::shared().leftMargin(), 35);
        EXPECT_EQ(PrintInfo::shared().bottomMargin(), 10);
    }
}

} // namespace

// A day with no shot yet: both reports say that nothing was printed and why, and no print panel opens.
TEST_F(ShootDayProgressCommand, ADayWithNoShotSaysSoAndPrintsNothing)
{
    openOnDay(QStringLiteral("D9"),
              [](ProgressFixture &f) { f.addDay(QStringLiteral("D9"), 9, QStringLiteral("9"), true); });
    for (const auto &[text, title] : {std::pair{"Daily Progress Report...", "Daily Progress Report"},
                                      std::pair{"Partial Progress Report...", "Partial Progress Report"}}) {
        SCOPED_TRACE(text);
        QAction *item = buttonItem(QString::fromLatin1(text));
        ASSERT_NE(item, nullptr);
        runner().reset();
        runner().answerWith([](const ModalRequest &) { return 1; }); // other units, when asked
        runner().answerWith([](const ModalRequest &) { return 1; });
        item->trigger();
        QStringList said;
        for (const ModalRequest &request : runner().asked()) {
            EXPECT_NE(request.kind, ModalRequest::Kind::PrintPanel);
            if (request.title == QString::fromLatin1(title))
                said << request.message;
        }
        ASSERT_EQ(said.size(), 1) << alertTitles().join(", ").toStdString();
        EXPECT_TRUE(said.front().startsWith(QStringLiteral("Nothing was printed: this day has no shots yet")))
            << said.front().toStdString();
    }
}
