// Every report the menus print, of a real production's long day (a three-line title, a 200-character contact
// line, 30 recipients, 35 camera and 35 sound rolls on the day, long lenses, filters and descriptions),
// printed from its menu item through the print panel as a user prints it and read back: on Letter and A4,
// with the report options off and on, and the day's logs once more from the layouts the designer linked to
// them. Each report reads cleanly: no word over another, none crossed by a rule or a circle, none in the
// footer's zone, the margins or off the page.

#include "reports_layouts/LayoutsFixture.h"

#include "app/Document.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/KorvaneReport.h"
#include "platform/data/records/Scene.h"
#include "reports/ReportOptionsFacingPage.h"
#include "scenes/SceneWindowController.h"
#include "support/LongDayFixture.h"
#include "support/MenuItems.h"
#include "support/PdfOverprint.h"
#include "support/PdfPagePicture.h"
#include "support/PdfText.h"
#include "support/PrintPanelAnswer.h"
#include "support/ReportLayouts.h"
#include "support/ShootDaysWindow.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <functional>

namespace {

struct Sweep {
    const char *name;
    const char *paper; // the production's paper setting
    bool optionsOn;
    bool layouts; // the day's logs from linked layouts
};

const Sweep kSweeps[] = {
    {"LetterOptionsOff", "LETTER", false, false}, {"LetterOptionsOn", "LETTER", true, false},
    {"A4OptionsOff", "A4", false, false},         {"A4OptionsOn", "A4", true, false},
    {"LetterLayouts", "LETTER", false, true},     {"A4LayoutsOptionsOn", "A4", true, true},
};

// A report of a menu: the item's path from the menu bar, whether it prints from a layout once one is linked,
// and the name of its first page's picture (Letter, from the layout), if any.
struct MenuReport {
    QStringList path;
    bool fromLayout = false;
    const char *picture = nullptr;
    // Whether it prints only with the options on (the coverage of a day none of whose takes with photos
    // is circled).
    bool needsOptions = false;
};

QStringList reportsMenu(std::initializer_list<const char *> items)
{
    QStringList path{QStringLiteral("Reports")};
    for (const char *item : items)
        path << QString::fromLatin1(item);
    return path;
}
QStringList dailyMenu(const char *item)
{
    return reportsMenu({"Daily Reports", item});
}

const QList<MenuReport> &menuReports()
{
    static const QList<MenuReport> reports = {
        {reportsMenu({"Long Form Breakdown", "Script Order"})},
        {reportsMenu({"Short Form Breakdown", "Script Order"})},
        {reportsMenu({"Wish List", "Script Order"})},
        {reportsMenu({"Scenes Owed", "Script Order"})},
        {reportsMenu({"Questions", "Script Order"})},
        {reportsMenu({"Editor's Log by Scene..."}), true},
        {reportsMenu({"Camera Rolls..."})},
        {reportsMenu({"Sound Rolls..."})},
        {reportsMenu({"Wild Tracks..."})},
        {reportsMenu({"Daily Progress Report..."})},
        {reportsMenu({"Timing..."})},
        {reportsMenu({"Report to the Editor..."})},
        {reportsMenu({"Daily Editor's Log by Clip Number", "Shot Order"}), true,
         "ReportEditorLogRed3-long-day"},
        {reportsMenu({"Daily Editor's Log by Clip Number", "Camera Roll Order"}), true},
        {dailyMenu("Daily Editor's Log..."), true, "ReportEditorLog3-long-day"},
        {dailyMenu("Daily Editor's Log by Camera Roll..."), true},
        {dailyMenu("Daily Timecode Log...")},
        {dailyMenu("Daily Timecode Log by Camera Roll...")},
        {dailyMenu("Daily Timecode Log with Photos...")},
        {dailyMenu("Daily Timecode Log with Photos by Camera Roll...")},
        {dailyMenu("Daily Coverage..."), false, nullptr, true},
        {dailyMenu("Daily VFX Shots...")},
        {dailyMenu("Daily Partial Progress Report...")},
        {dailyMenu("Daily Detailed Editor's Log..."), true, "ReportFacingPage3-long-day"},
    };
    return reports;
}

// KNOWN FAULT, NOT YET MENDED: reports that still print over themselves, by sweep and menu item's last
// text. Each is checked to still fail, so that it is taken out as soon as its report is mended.
struct KnownFault {
    const char *sweep;
    const char *item;
    const char *fault;
};
// None at present: add an entry as {"sweep", "item", "fault"}.
constexpr std::array<KnownFault, 0> kKnownFaults{};
const KnownFault *knownFault(const char *sweep, const QStringList &path)
{
    for (const KnownFault &f : kKnownFaults)
        if (std::string(f.sweep) == sweep && path.last() == QString::fromLatin1(f.item))
            return &f;
    return nullptr;
}

// The options of the Report Options and Options menus that change what the reports print.
const QList<QStringList> &printedOptions()
{
    static const QList<QStringList> options = {
        {QStringLiteral("Production"), QStringLiteral("Report Options"),
         QStringLiteral("Coverage Includes All Photos")},
        {QStringLiteral("Production"), QStringLiteral("Report Options"),
         QStringLiteral("Long Form Breakdown: Include Times")},
        {QStringLiteral("Production"), QStringLiteral("Report Options"),
         QStringLiteral("Short Form Breakdown: Include Times")},
        {QStringLiteral("Production"), QStringLiteral("Production Options"),
         QStringLiteral("Show Scene Numbers on Reports")},
        {QStringLiteral("Production"), QStringLiteral("Production Options"),
         QStringLiteral("Show Shoot Day on Reports")},
        {QStringLiteral("Production"), QStringLiteral("Production Options"),
         QStringLiteral("Include Unit Progress Reports")},
        {QStringLiteral("Production"), QStringLiteral("Production Options"),
         QStringLiteral("Use Editor Description")},
        {QStringLiteral("Production"), QStringLiteral("Production Options"),
         QStringLiteral("Show Character Numbers on Breakdown")},
        {QStringLiteral("Production"), QStringLiteral("Production Options"),
         QStringLiteral("Include Character List with Breakdown")},
        {QStringLiteral("Production"), QStringLiteral("Production Options"),
         QStringLiteral("Show Shot Look on Camera Lines")},
        {QStringLiteral("Production"), QStringLiteral("Production Options"),
         QStringLiteral("Show Camera Body on Camera Lines")},
        {QStringLiteral("Production"), QStringLiteral("Production Options"),
         QStringLiteral("Show Action Notes on Lined Script")},
        {QStringLiteral("Production"), QStringLiteral("Production Options"),
         QStringLiteral("Show Dialogue Changes on Lined Script")},
        {QStringLiteral("Production"), QStringLiteral("Production Options"),
         QStringLiteral("Number Dialogue")},
    };
    return options;
}

class EveryMenuReportReadsCleanlyTest : public LayoutsTest, public ::testing::WithParamInterface<Sweep> {
protected:
    // The long day's production open with the day shown in the shoot-day window, a layout of long cells
    // stored and, for a sweep of layouts, linked to the day's and the episode's logs.
    Document *openTheLongDay()
    {
        Document *document = openProduction(QStringLiteral("Long Day"), [&](ProductionBuilder &b) {
            ProgressFixture progress(b);
            progress.build();
            LongDayFixture(progress).build();
            dayUUID = progress.reportDay()->stripBoardDayUUID();
            b.production()->setSettingValueForKey(QString::fromLatin1(GetParam().paper), QXPaperSize);
            // Every switch of the facing pages' and the detailed log's options on or off.
            QStringList switches{ReportOptionsFacingPage::defaultReportTitle()};
            for (int i = 1; i <= 28; ++i)
                switches << QString::number(GetParam().optionsOn ? 1 : 0);
            for (const QString &key : {KORVANEReportOptionsFacingPages, KORVANEReportDetailedEditorsLog})
                b.production()->setSettingValueForKey(switches.join(QLatin1Char('|')), key);
            // Slate, take, rolls, lens, filter and description across the page, the rolls' cells narrow.
            const int width = GetParam().paper == std::string("A4") ? 515 : 532;
            const auto style = insertReportLayout(b,
                                                  {{1, 2, 2, 50},
                                                   {2, 56, 2, 24},
                                                   {11, 84, 2, 40},
                                                   {13, 128, 2, 48},
                                                   {42, 180, 2, 90},
                                                   {44, 274, 2, 80},
                                                   {7, 358, 2, width - 360}},
                                                  2, QStringLiteral("Long day log"));
            if (GetParam().layouts)
                for (const char *digits : {"0117", "0118", "0119", "0120", "0144", "0216"}) {
                    auto report = b.production()->getKorvaneReportForUUID(reportUUID(digits));
                    ASSERT_TRUE(report) << digits;
                    report->setKorvaneReportStyleUUID(style->korvaneReportStyleUUID());
                    report->save();
                }
        });
        if (!document || !showShootDay(controller->mainMenu(), *document, dayUUID))
            return nullptr;
        return document;
    }

    // Turns each printed option on or off through its menu item.
    void setOptions(bool on)
    {
        for (const QStringList &path : printedOptions()) {
            controller->updateMenusForFrontDocument();
            QAction *item = menuItemAsShown(controller->mainMenu(), path);
            ASSERT_NE(item, nullptr) << path.join('>').toStdString();
            // (The breakdowns' times store off on the first click when a production never stored them.)
            for (int click = 0; click < 2 && item->isChecked() != on; ++click) {
                item->trigger();
                controller->updateMenusForFrontDocument();
            }
            EXPECT_EQ(item->isChecked(), on) << path.join('>').toStdString();
        }
    }

    // Prints the report of `path` as the print panel is answered, each panel it brings up (a report of each
    // unit) into a file of its own; the files written, and the margins the shared page set-up had when the
    // first panel came up in `margins`.
    QStringList printFromMenu(const QStringList &path, const QString &pdf, QMarginsF &margins)
    {
        return printWith(pdf, margins, [&]() -> QAction * {
            controller->updateMenusForFrontDocument();
            QAction *item = menuItemAsShown(controller->mainMenu(), path);
            EXPECT_NE(item, nullptr) << path.join('>').toStdString();
            return item;
        });
    }

    // The same for the item `find` gives (null: none).
    QStringList printWith(const QString &pdf, QMarginsF &margins, const std::function<QAction *()> &find)
    {
        QStringList files;
        for (int i = 0; i < 4; ++i)
            files << (i == 0
                          ? pdf
                          : QString(pdf).replace(QStringLiteral(".pdf"), QStringLiteral("-%1.pdf").arg(i)));
        for (const QString &file : std::as_const(files))
            QFile::remove(file);
        ScriptedModalRunner::instance().reset();
        for (int i = 0; i < files.size(); ++i)
            answerPrintPanelToFile(files.at(i), -1, {}, i == 0 ? &margins : nullptr);
        QAction *item = find();
        EXPECT_TRUE(item && item->isEnabled());
        if (!item || !item->isEnabled())
            return {};
        item->trigger();
        ScriptedModalRunner::instance().reset();
        files.removeIf([](const QString &file) { return !QFile::exists(file); });
        return files;
    }

    // Checks each file as the sweep checks a report: inside its margins, clear of its footer.
    static void expectClean(const QStringList &files, const QMarginsF &margins)
    {
        for (const QString &file : files) {
            const PdfText text = PdfText::load(file);
            ASSERT_TRUE(text.isValid()) << text.error().toStdString();
            ASSERT_GE(text.pageCount(), 1);
            // The fixed reports' blocks are 540 points wide from the left margin: on A4 they reach nearer
            // the right edge than its margin.
            QMarginsF inside = margins;
            inside.setRight(std::min(margins.right(), text.page(0).size.width() - margins.left() - 540));
            EXPECT_TRUE(
                printsCleanly(file, {.margins = inside, .footerText = LongDayFixture::contactLine()}));
        }
    }

    QString dayUUID;
};

} // namespace

TEST_P(EveryMenuReportReadsCleanlyTest, EachReportOfTheMenus)
{
    ASSERT_NE(openTheLongDay(), nullptr);
    setOptions(GetParam().optionsOn);
    int n = 0;
    for (const MenuReport &report : menuReports()) {
        if ((GetParam().layouts && !report.fromLayout) || (report.needsOptions && !GetParam().optionsOn))
            continue;
        const QString name = report.path.join(QStringLiteral(" > "));
        SCOPED_TRACE(name.toStdString());
        const QString pdf = dir.filePath(QStringLiteral("report %1.pdf").arg(++n));
        QMarginsF margins;
        const QStringList files = printFromMenu(report.path, pdf, margins);
        ASSERT_FALSE(files.isEmpty()) << "nothing printed";
        if (const KnownFault *fault = knownFault(GetParam().name, report.path)) {
            const bool clean = std::all_of(files.begin(), files.end(), [&](const QString &file) {
                return findOverprints(file, {.margins = margins, .footerText = LongDayFixture::contactLine()})
                    .isEmpty();
            });
            EXPECT_FALSE(clean) << "mended: take it out of the known faults (" << fault->fault << ")";
            continue;
        }
        expectClean(files, margins);
        if (report.picture && GetParam().layouts && GetParam().paper == std::string("LETTER"))
            savePdfFirstPage(pdf, QString::fromLatin1(report.picture));
    }
}

// The scene window's editor's log of a scene of the long day, from the window's reports menu.
TEST_P(EveryMenuReportReadsCleanlyTest, EachReportOfTheSceneWindow)
{
    Document *document = openTheLongDay();
    ASSERT_NE(document, nullptr);
    setOptions(GetParam().optionsOn);
    const RecordList<Scene> &scenes = document->scenes();
    const auto at = std::find_if(scenes.begin(), scenes.end(),
                                 [](const auto &s) { return s->sceneNumber() == QStringLiteral("L10"); });
    ASSERT_NE(at, scenes.end());
    document->openSceneForRow(int(at - scenes.begin()));
    auto *window = document->windowControllerOfType<SceneWindowController>();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->menuReports, nullptr);
    // The editor's log (tag 3). (Its coverage prints photos of kept takes only, and none of the long day's
    // takes with photos is kept.)
    for (const int tag : {3}) {
        SCOPED_TRACE(tag);
        QMarginsF margins;
        const QStringList files =
            printWith(dir.filePath(QStringLiteral("scene %1.pdf").arg(tag)), margins, [&]() -> QAction * {
                Q_EMIT window->menuReports->aboutToShow();
                for (QAction *item : window->menuReports->actions())
                    if (item->data().toInt() == tag)
                        return item;
                return nullptr;
            });
        ASSERT_FALSE(files.isEmpty()) << "nothing printed";
        expectClean(files, margins);
    }
}

INSTANTIATE_TEST_SUITE_P(Sweeps, EveryMenuReportReadsCleanlyTest, ::testing::ValuesIn(kSweeps),
                         [](const ::testing::TestParamInfo<Sweep> &info) {
                             return std::string(info.param.name);
                         });
