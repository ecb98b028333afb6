// Every report the menus print, of a real production's long day (a three-line title, a 200-character contact
// line, 30 recipients, 35 camera and 35 sound rolls on the day, long lenses, filters and descriptions),
// printed from its menu item through the print panel as a user prints it and read back: on Letter and A4,
// with the report options off and on, and the day's logs once more from the layouts the designer linked to
// them. Each report reads cleanly: no word over another, none crossed by a rule or a circle, none in the
// footer's zone, the margins or off the page.

#include "reports_layouts/LayoutsFixture.h"

#include "app/Document.h"
#include "breakdown/CharactersViewController.h"
#include "dailies/DailyReportFiles.h"
#include "dailies/SelectDailyReportsWindowController.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/KorvaneReport.h"
#include "platform/data/records/Scene.h"
#include "reports/ReportOptionsFacingPage.h"
#include "scenes/SceneWindowController.h"
#include "support/CharactersList.h"
#include "support/LongDayFixture.h"
#include "support/MenuItems.h"
#include "support/PdfOverprint.h"
#include "support/PdfPagePicture.h"
#include "support/PdfText.h"
#include "support/PrintPanelAnswer.h"
#include "support/PrintedWhole.h"
#include "support/ReportLayouts.h"
#include "support/ShootDaysWindow.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTableView>
#include <QTest>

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
        return openTheLongDayOn(
            QString::fromLatin1(GetParam().paper), dayUUID, [&](ProductionBuilder &b, ProgressFixture &) {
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

    // Checks each file of script pages: a facing page as a report of the set-up's `margins` (its blocks 540
    // points wide from the left margin, as the fixed reports' are); a lined page 20 points clear of each edge
    // of the paper but the right, where the dialogue changes' boxes reach 10 points from it, with no footer,
    // and no stroke through its letters where its camera lines stand beside the text (a page lined across
    // its text in the whole band has them there by purpose). A file with lined pages prints each of the
    // `notes` whole in its margin.
    static void expectScriptPagesClean(const QStringList &files, const QMarginsF &margins,
                                       const QList<MarginNote> &notes)
    {
        for (const QString &file : files) {
            SCOPED_TRACE(file.toStdString());
            const PdfText text = PdfText::load(file);
            ASSERT_TRUE(text.isValid()) << text.error().toStdString();
            ASSERT_GE(text.pageCount(), 1);
            const auto facing = [&](int page) {
                return text.page(page - 1).wordsJoined().contains(QStringLiteral("FACING PAGE"));
            };
            QMarginsF inside = margins;
            inside.setRight(std::min(margins.right(), text.page(0).size.width() - margins.left() - 540));
            QList<OverprintFinding> findings;
            for (const OverprintFinding &f :
                 findOverprints(file, {.margins = inside, .footerText = LongDayFixture::contactLine()}))
                if (facing(f.page))
                    findings << f;
            for (const OverprintFinding &f : findOverprints(
                     file, {.margins = QMarginsF(20, 20, 10, 20), .footer = false, .linedPages = true}))
                if (!facing(f.page))
                    findings << f;
            bool lined = false;
            for (int page = 1; page <= text.pageCount() && !lined; ++page)
                lined = !facing(page);
            if (lined)
                findings << marginNotesNotPrintedWhole(file, notes,
                                                       [&](int page) { return !facing(page + 1); });
            EXPECT_TRUE(findings.isEmpty()) << describeOverprints(findings).toStdString();
        }
    }

    // The files the desktop was asked to show since the runner was last reset.
    static QStringList filesShown()
    {
        QStringList files;
        for (const ModalRequest &request : ScriptedModalRunner::instance().asked())
            if (request.kind == ModalRequest::Kind::OpenUrl && request.url.isLocalFile())
                files << request.url.toLocalFile();
        return files;
    }

    // The notes and changes the lined pages of these scenes print (every scene of the document's when none
    // is given), as the production's options stand.
    static QList<MarginNote> notesOf(Document &document, const QStringList &sceneUUIDs = {})
    {
        QStringList scenes = sceneUUIDs;
        if (scenes.isEmpty())
            for (const auto &scene : document.scenes())
                scenes << scene->sceneUUID();
        return marginNotesOf(*document.currentProduction(), scenes);
    }

    // The PDF files in `folder`, with their paths.
    static QStringList pdfsIn(const QString &folder)
    {
        QStringList files;
        for (const QString &name : QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
            files << QDir(folder).filePath(name);
        return files;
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

// The scene window's reports of a scripted scene of the long day, from the window's reports menu: its
// facing and lined pages, its lined pages, its editor's log and its coverage.
TEST_P(EveryMenuReportReadsCleanlyTest, EachReportOfTheSceneWindow)
{
    Document *document = openTheLongDay();
    ASSERT_NE(document, nullptr);
    setOptions(GetParam().optionsOn);
    const RecordList<Scene> &scenes = document->scenes();
    const auto at = std::find_if(scenes.begin(), scenes.end(),
                                 [](const auto &s) { return s->sceneNumber() == QStringLiteral("L2"); });
    ASSERT_NE(at, scenes.end());
    document->openSceneForRow(int(at - scenes.begin()));
    auto *window = document->windowControllerOfType<SceneWindowController>();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->menuReports, nullptr);
    const auto item = [&](int tag) -> QAction * {
        Q_EMIT window->menuReports->aboutToShow();
        for (QAction *a : window->menuReports->actions())
            if (a->data().toInt() == tag)
                return a;
        return nullptr;
    };
    // The editor's log (tag 3).
    {
        QMarginsF margins;
        const QStringList files =
            printWith(dir.filePath(QStringLiteral("scene 3.pdf")), margins, [&] { return item(3); });
        ASSERT_FALSE(files.isEmpty()) << "nothing printed";
        expectClean(files, margins);
    }
    // The facing and lined pages (tag 1) and the lined pages (tag 2), written to the reports folder and
    // shown; the facing pages on the window's page set-up.
    for (const int tag : {1, 2}) {
        SCOPED_TRACE(tag);
        ScriptedModalRunner::instance().reset();
        if (tag == 1)
            ScriptedModalRunner::instance().answer(QDialog::Accepted); // the page layout
        QAction *a = item(tag);
        ASSERT_TRUE(a && a->isEnabled());
        a->trigger();
        ASSERT_TRUE(QTest::qWaitFor([] { return !filesShown().isEmpty(); }, 5000));
        // (the scene's script, tag 2, is its plain script: no notes)
        expectScriptPagesClean(filesShown(), QMarginsF(35, 20, 35, 25),
                               tag == 1 ? notesOf(*document, {(*at)->sceneUUID()}) : QList<MarginNote>{});
    }
    // The coverage (tag 4) of the scene's kept take.
    {
        QMarginsF margins;
        const QStringList files =
            printWith(dir.filePath(QStringLiteral("scene 4.pdf")), margins, [&] { return item(4); });
        ASSERT_FALSE(files.isEmpty()) << "nothing printed";
        expectClean(files, margins);
    }
}

// The day's package with every kind of file it assembles checked in its sheet, from the Daily Reports menu:
// each report it writes reads as the same report printed alone does, the script pages as script pages.
TEST_P(EveryMenuReportReadsCleanlyTest, ThePackageOfTheDay)
{
    Document *document = openTheLongDay();
    ASSERT_NE(document, nullptr);
    setOptions(GetParam().optionsOn);
    const QString folder = dir.filePath(QStringLiteral("package"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ScriptedModalRunner &runner = ScriptedModalRunner::instance();
    runner.reset();
    runner.answerWith([](const ModalRequest &request) {
        EXPECT_EQ(request.name, QStringLiteral("SelectDailyReportsWindowController"));
        auto *dialog = qobject_cast<QDialog *>(request.widget);
        if (!dialog)
            return 0;
        for (const auto &item : SelectDailyReportsWindowController::items())
            if (auto *box = dialog->findChild<QCheckBox *>(QString::fromLatin1(item.check)))
                box->setChecked(true);
        dialog->setResult(-1);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdProceed")), Qt::LeftButton);
        return dialog->result();
    });
    runner.answerPanel(QDir(folder).filePath(QStringLiteral("DailyReports.txt")));
    for (int i = 0; i < 4; ++i)
        runner.answer(1); // what the package says at its end
    controller->updateMenusForFrontDocument();
    QAction *item = menuItemAsShown(controller->mainMenu(), dailyMenu("Daily Reports to Folder or Email..."));
    ASSERT_TRUE(item && item->isEnabled());
    item->trigger();
    QStringList said;
    for (const ModalRequest &request : runner.asked())
        said << request.name + QLatin1String(": ") + request.message;
    runner.reset();

    Production &production = *document->currentProduction();
    const auto day = production.getStripBoardDayForUUID(dayUUID);
    ASSERT_NE(day, nullptr);
    const QStringList files = pdfsIn(folder);
    QStringList script;
    int reports = 0;
    for (const QString &file : files) {
        // The kind the file is named for: the longest of the kinds' words (between the production's title and
        // the day) that its name goes on with after the title. (The package leaves "Daily" out.)
        const QString title = DailyReportFiles::productionTitle(production);
        QString rest = QFileInfo(file).completeBaseName().mid(title.size() + 1);
        if (rest.startsWith(QStringLiteral("Ep ")))
            rest = rest.section(QLatin1Char(' '), 2);
        const DailyReportFiles::Kind *kind = nullptr;
        qsizetype matched = 0;
        for (const DailyReportFiles::Kind &k : DailyReportFiles::kinds()) {
            const QStringList pieces = DailyReportFiles::namePieces(production, *day, k);
            QString words = pieces.mid(1, pieces.size() - 2).join(QLatin1Char(' ')) + QLatin1Char(' ');
            if (words.startsWith(QStringLiteral("Daily ")))
                words = words.mid(6);
            if (rest.startsWith(words, Qt::CaseInsensitive) && words.size() > matched) {
                kind = &k;
                matched = words.size();
            }
        }
        if (!kind) {
            script << file;
            continue;
        }
        SCOPED_TRACE(kind->id);
        ++reports;
        const ReportMargins &m = kind->margins;
        expectClean({file}, QMarginsF(m.left, m.top, m.right, m.bottom));
    }
    // Every item was made, none named as failed: the logs, the timecode logs, coverage, VFX shots, the
    // report to the editor, the progress and lunch reports, and the three forms of the script pages.
    EXPECT_FALSE(said.join(QLatin1Char('\n')).contains(QStringLiteral("could not be produced")))
        << said.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(reports, 13) << files.join(QLatin1Char('|')).toStdString() << "\n"
                           << said.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(script.size(), 3) << script.join(QLatin1Char('|')).toStdString();
    expectScriptPagesClean(script, QMarginsF(35, 20, 35, 25), notesOf(*document));
}

// The whole script's four exports from the Reports menu, and the day's facing and lined pages from the
// Daily Reports menu, of the long day's screenplay.
TEST_P(EveryMenuReportReadsCleanlyTest, EachScriptExport)
{
    Document *document = openTheLongDay();
    ASSERT_NE(document, nullptr);
    setOptions(GetParam().optionsOn);
    ScriptedModalRunner &runner = ScriptedModalRunner::instance();
    int n = 0;
    for (const char *text : {"Full Facing and Lined Script...", "Full Unlined Script...",
                             "Full Facing Pages...", "Full Lined Script..."}) {
        SCOPED_TRACE(text);
        const QString folder = dir.filePath(QStringLiteral("full %1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(folder));
        runner.reset();
        runner.answerPanel(QDir(folder).filePath(QStringLiteral("LinedScript.txt")));
        runner.answer(QDialog::Accepted); // the page layout
        runner.answer(1);
        controller->updateMenusForFrontDocument();
        QAction *item = menuItemAsShown(controller->mainMenu(), reportsMenu({text}));
        ASSERT_TRUE(item && item->isEnabled());
        item->trigger();
        // (its files are shown once written, a moment later: shown before the runner is reset, they are not
        // taken for the next item's)
        EXPECT_TRUE(QTest::qWaitFor([] { return !filesShown().isEmpty(); }, 5000));
        runner.reset();
        const QStringList files = pdfsIn(folder);
        ASSERT_FALSE(files.isEmpty()) << "nothing written";
        // (the unlined script prints no notes)
        const bool unlined = std::string(text) == "Full Unlined Script...";
        expectScriptPagesClean(files, QMarginsF(35, 20, 35, 25),
                               unlined ? QList<MarginNote>{} : notesOf(*document));
        // Each page prints the production's title whole, to its last word.
        for (const QString &file : files) {
            const PdfText pdf = PdfText::load(file);
            for (int page = 0; page < pdf.pageCount(); ++page)
                EXPECT_TRUE(pdf.page(page).wordsJoined().contains(QStringLiteral("Daughter")))
                    << file.toStdString() << " page " << page + 1;
        }
        if (n == 4 && GetParam().optionsOn && !GetParam().layouts &&
            GetParam().paper == std::string("LETTER"))
            savePdfFirstPage(files.front(), QStringLiteral("ReportScriptPage-long-day-script"));
    }
    // Each item's own file, named for what it holds.
    const std::pair<const char *, const char *> daily[] = {
        {"Daily Facing Pages and Lined Script", " Facing and Lined Script.pdf"},
        {"Daily Facing Pages", " Facing Pages.pdf"},
        {"Daily Lined Script Pages", " Lined Script.pdf"}};
    for (const auto &[text, ending] : daily) {
        SCOPED_TRACE(text);
        runner.reset();
        controller->updateMenusForFrontDocument();
        QAction *item = menuItemAsShown(controller->mainMenu(), dailyMenu(text));
        ASSERT_TRUE(item && item->isEnabled());
        item->trigger();
        ASSERT_TRUE(QTest::qWaitFor([] { return !filesShown().isEmpty(); }, 5000));
        const QString name =
            DailyReportFiles::productionTitle(*document->currentProduction()) + QString::fromLatin1(ending);
        for (const QString &file : filesShown())
            EXPECT_EQ(QFileInfo(file).fileName(), name);
        expectScriptPagesClean(filesShown(), QMarginsF(35, 20, 35, 25), notesOf(*document));
    }
}

// Full Coverage from the Reports menu, and the characters list's two reports of a character of every scene of
// the day, from the Reports menu with the list's window in front.
TEST_P(EveryMenuReportReadsCleanlyTest, FullCoverageAndTheCharacterReports)
{
    Document *document = openTheLongDay();
    ASSERT_NE(document, nullptr);
    setOptions(GetParam().optionsOn);
    ScriptedModalRunner &runner = ScriptedModalRunner::instance();
    app.masterFolder = dir.filePath(QStringLiteral("Master Data"));
    {
        SCOPED_TRACE("Full Coverage");
        runner.reset();
        runner.answer(1); // how many were written, and where
        controller->updateMenusForFrontDocument();
        QAction *item = menuItemAsShown(controller->mainMenu(), reportsMenu({"Full Coverage"}));
        ASSERT_TRUE(item && item->isEnabled());
        item->trigger();
        runner.reset();
        const QStringList files =
            pdfsIn(document->reports().wrapReportsPath()).filter(QStringLiteral("COVERAGE"));
        ASSERT_FALSE(files.isEmpty()) << "nothing written";
        for (const QString &file : files)
            expectClean({file}, QMarginsF(35, 20, 35, 10));
    }

    CharactersViewController *list = openCharactersListInFront(*controller, document);
    ASSERT_NE(list, nullptr);
    ASSERT_GE(clickFirstCharacterRow(*list), 0);
    ASSERT_TRUE(list->tvCharacters->selectionModel()->hasSelection());
    int n = 0;
    for (const char *text : {"Character Breakdown...", "Character Owed Scenes..."}) {
        SCOPED_TRACE(text);
        QMarginsF margins;
        const QStringList files = printFromMenu(
            reportsMenu({text}), dir.filePath(QStringLiteral("character %1.pdf").arg(++n)), margins);
        ASSERT_FALSE(files.isEmpty()) << "nothing printed";
        expectClean(files, margins);
    }
}

INSTANTIATE_TEST_SUITE_P(Sweeps, EveryMenuReportReadsCleanlyTest, ::testing::ValuesIn(kSweeps),
                         [](const ::testing::TestParamInfo<Sweep> &info) {
                             return std::string(info.param.name);
                         });
