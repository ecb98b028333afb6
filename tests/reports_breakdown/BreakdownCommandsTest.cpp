// The breakdown commands of the Reports menu, reached as a user does: menu item, print panel, save panel.

#include "support/DocumentFixture.h"
#include "support/MenuItems.h"
#include "support/PdfOverprint.h"
#include "support/PdfPagePicture.h"
#include "support/PdfText.h"
#include "support/PythonCsv.h"

#include "app/AppController.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/KorvaneReport.h"
#include "platform/data/records/KorvaneReportStyle.h"
#include "platform/data/records/KorvaneReportStyleField.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneLocation.h"
#include "platform/data/records/SceneNote.h"
#include "platform/data/records/ScriptRevision.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QStandardPaths>
#include <algorithm>

namespace {

// Runs the Reports menu against a real document window. SetUp stores two scenes whose script order
// and location order are opposite, so a printed page or CSV shows which order a command used. The
// tests queue the answer to a panel first, then trigger the menu item, then read the file it left
// in the test folder.
class BreakdownCommandsTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // Printing leaves the report's paper and margins on the shared page set-up, which outlives
        // a single test. The copy taken here, before any command runs, is what TearDown puts back,
        // so that one test's margins do not reach the next.
        kept_ = PrintInfo::shared();
        DocumentController::sharedDocumentController().installInApplication(&controller);
        document = newProduction(dir.filePath(QStringLiteral("Harbour.korvaneqx")));
        ASSERT_NE(document, nullptr);
        auto p = document->currentProduction();
        // The paper size is a setting of the production. Letter is fixed here because one test
        // compares the shared page set-up with Letter afterwards, and the layout test changes the
        // setting itself to go through both sizes.
        p->setSettingValueForKey(QStringLiteral("LETTER"), QStringLiteral("QXPaperSize"));
        const QString episode = p->episodes().front()->episodeUUID();
        auto revision = std::make_shared<ScriptRevision>();
        revision->setEpisodeUUID(episode);
        revision->setTitle(QStringLiteral("White Draft"));
        revision->setImportOrder(1);
        revision->insertIntoDatabase(p->database(), true);
        p->scriptRevisions().append(revision);
        int order = 0;
        // Scene 1 plays at ZEBRA YARD and scene 2 at APPLE BARN. Script order therefore puts ZEBRA
        // first and location order puts APPLE first. Names that sorted the same way as the scene
        // numbers would let a wrong order pass unnoticed.
        for (const auto &[number, location] : {std::pair{"1", "ZEBRA YARD"}, std::pair{"2", "APPLE BARN"}}) {
            auto place = std::make_shared<SceneLocation>();
            place->setTitle(QString::fromLatin1(location));
            place->insertIntoDatabase(p->database(), true);
            auto scene = std::make_shared<Scene>();
            scene->setEpisodeUUID(episode);
            scene->setScriptRevisionUUID(revision->scriptRevisionUUID());
            scene->setSceneNumber(QString::fromLatin1(number));
            scene->setSceneHeading(QStringLiteral("INT. %1 - DAY").arg(QString::fromLatin1(location)));
            scene->setSceneLocationUUID(place->sceneLocationUUID());
            scene->setSortOrder(++order);
            scene->setCurrentVersionFlag(true);
            scene->setIncludedFlag(true);
            scene->setScriptedEighths(8);
            scene->insertIntoDatabase(p->database(), true);
            // The note's text carries the location, so it can stand in for the scene where a
            // report prints questions instead of headings. The Questions case below looks for
            // APPLE and ZEBRA in these sentences.
            auto note = std::make_shared<Note>();
            note->setEntityUUID(scene->sceneUUID());
            note->setNote(QStringLiteral("Question about %1?").arg(QString::fromLatin1(location)));
            note->insertIntoDatabase(p->database(), true);
            // A note reaches its scene through this link record, and the link's type sorts it by
            // kind. Notes linked with type 6 come out in the Questions report and in the QUESTIONS
            // column of the CSV.
            auto link = std::make_shared<SceneNote>();
            link->setSceneUUID(scene->sceneUUID());
            link->setNoteUUID(note->noteUUID());
            link->setSceneNoteType(6);
            link->insertIntoDatabase(p->database(), true);
        }
        // The scene list is shown once all records are stored, and the menus are updated after
        // that for the front document. printThrough expects its item to be enabled, so both calls
        // belong before the first trigger.
        document->displaySceneList(1);
        controller.updateMenusForFrontDocument();
    }
    void TearDown() override
    {
        // The shared set-up goes back before the base class takes its own part of the fixture
        // down.
        PrintInfo::setShared(kept_);
        DocumentTest::TearDown();
    }
    // Answers the print panel as a user who prints to the PDF file at `path`.
    void answerPanelToFile(const QString &path)
    {
        // This only queues the answer; the lambda runs later, while the triggered command has its
        // print panel open. It therefore holds its own copy of the path, as the caller's string
        // may be gone by then.
        runner().answerWith([path](const ModalRequest &request) {
            // The panel's request carries the printer it would set up. Turning that printer to PDF
            // output with a file name sends the command's own print run to disk. A request without
            // a printer is answered with 0, and nothing is redirected.
            auto *printer = request.extra.value(QStringLiteral("printer")).value<QPrinter *>();
            if (!printer)
                return 0;
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            return 1;
        });
    }
    // Prints one item of a Reports submenu and reads the pages back. The file is named after the
    // item's tag, so two items with the same tag share a file: Location under Long Form Breakdown
    // and a later item tagged 102 both write "printed 102.pdf". The text is loaded before
    // returning, so a later print does not change an earlier result.
    PdfText printThrough(const QString &submenu, const QString &text)
    {
        QAction *item = menuItemOnPath(controller.mainMenu(), {QStringLiteral("Reports"), submenu, text});
        // A method that returns a value cannot use the ASSERT macros, which return nothing. The
        // failure is recorded here and the plain test below leaves with an empty PdfText, before
        // the null item is used.
        EXPECT_NE(item, nullptr) << submenu.toStdString() << " > " << text.toStdString();
        if (!item)
            return {};
        EXPECT_TRUE(item->isEnabled());
        const QString path = dir.filePath(QStringLiteral("printed %1.pdf").arg(item->data().toInt()));
        // The answer has to be in the queue before the trigger, because the panel asks for it
        // while trigger() is still running.
        answerPanelToFile(path);
        item->trigger();
        return PdfText::load(path);
    }

    AppController controller;
    Document *document = nullptr;

private:
    // The shared page set-up as it was before the test, held from SetUp to TearDown.
    PrintInfo kept_;
};

TEST_F(BreakdownCommandsTest, TagsChooseTheReportAndItsOrder)
{
    // Each row names a submenu, an item in it, a text the first page must hold and whether the
    // scenes come by location. The Questions row looks for a note's text in place of a heading,
    // which also proves that the notes were read.
    const struct {
        const char *submenu;
        const char *item;
        int tag;
        const char *title;
        bool byLocation;
    } cases[] = {{"Long Form Breakdown", "Location", 102, "LONG FORM BREAKDOWN", true},
                 {"Long Form Breakdown", "Script Order", 101, "LONG FORM BREAKDOWN", false},
                 {"Wish List", "Int/Ext, Location", 305, "WISH LIST", true},
                 {"Questions", "Location", 102, "Question about APPLE BARN?", true}};
    for (const auto &c : cases) {
        const PdfText pdf = printThrough(QString::fromLatin1(c.submenu), QString::fromLatin1(c.item));
        ASSERT_TRUE(pdf.isValid()) << c.submenu << " " << pdf.error().toStdString();
        const QString text = pdf.page(0).wordsJoined();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.title))) << c.submenu << ": " << text.toStdString();
        if (QString::fromLatin1(c.submenu) == QStringLiteral("Wish List"))
            continue; // no current scenes on the wish list
        // Compares where the two names first appear in the page's words. By location, scene 2 at
        // APPLE BARN comes before scene 1 at ZEBRA YARD and the result is true; in script order
        // ZEBRA comes first and it is false.
        const bool appleFirst = text.indexOf(QStringLiteral("APPLE")) < text.indexOf(QStringLiteral("ZEBRA"));
        EXPECT_EQ(appleFirst, c.byLocation) << c.submenu << " " << c.item;
    }
    // The report's paper and margins stay on the shared page set-up.
    EXPECT_EQ(PrintInfo::shared().paperSize(), PrintInfo::letterPaperSize());
    EXPECT_EQ(PrintInfo::shared().leftMargin(), 35);
}

TEST_F(BreakdownCommandsTest, ExportWritesTheCsvWhereTheUserSaysAndAFailedWriteIsAnError)
{
    QAction *item =
        menuItemOnPath(controller.mainMenu(),
                       {QStringLiteral("Reports"), QStringLiteral("Export Long Form Breakdown (CSV)...")});
    ASSERT_NE(item, nullptr);
    // The typed name has no extension, yet the file opened further down is "breakdown.csv". The
    // command adds the ending itself.
    runner().answerPanel(dir.filePath(QStringLiteral("breakdown")));
    item->trigger();
    ASSERT_FALSE(runner().asked().isEmpty());
    // The last request asked is the save panel, since a successful export shows nothing after it.
    // Its proposed name begins with Harbour, as the document's own file does, and its folder is
    // the user's documents folder, not the one the answer then picks.
    const ModalRequest panel = runner().asked().last();
    EXPECT_EQ(panel.proposedFileName, QStringLiteral("Harbour LongFormBreakdown.csv"));
    EXPECT_EQ(panel.directory, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QFile file(dir.filePath(QStringLiteral("breakdown.csv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Looking for two pieces of text is enough here to show that the long form with its notes was
    // written. The columns are checked through a real CSV parser in the next test.
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("ELEMENTS")));
    EXPECT_TRUE(text.contains(QStringLiteral("Question about ZEBRA YARD?")));

    // A folder that is not there: the Error alert, and no file.
    runner().answerPanel(dir.filePath(QStringLiteral("gone/breakdown.CSV")));
    // Two answers are now waiting: the path for the save panel and 1 for the alert. The alert
    // takes the second one, so an empty queue after the trigger shows that it appeared. A write
    // that failed silently would leave one answer over.
    runner().answer(1);
    item->trigger();
    EXPECT_EQ(runner().pendingAnswers(), 0) << "the Error alert was shown";
    EXPECT_TRUE(runner().asked().last().title.contains(QStringLiteral("Error")) ||
                runner().asked().last().message.contains(QStringLiteral("could not be written")))
        << runner().asked().last().message.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("gone/breakdown.CSV"))));
}

// Each export item writes its own form: the long form with the elements and notes columns, the short form
// without; the file gets ".csv" unless its name already ends so, in any case.
TEST_F(BreakdownCommandsTest, EachExportItemWritesItsFormIntoACsvFile)
{
    // The typed name is what the user enters and the written name is the file expected from it.
    // "long" becomes "long.csv", while "short.CSV" stays as it is because its ending already
    // counts, whatever its case.
    struct Case {
        const char *item;
        const char *proposed;
        const char *typed;
        const char *written;
        bool longForm;
    } cases[] = {
        {"Export Long Form Breakdown (CSV)...", "Harbour LongFormBreakdown.csv", "long", "long.csv", true},
        {"Export Short Form Breakdown (CSV)...", "Harbour ShortFormBreakdown.csv", "short.CSV", "short.CSV",
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        QAction *item =
            menuItemOnPath(controller.mainMenu(), {QStringLiteral("Reports"), QString::fromLatin1(c.item)});
        ASSERT_NE(item, nullptr);
        runner().answerPanel(dir.filePath(QString::fromLatin1(c.typed)));
        item->trigger();
        EXPECT_EQ(runner().asked().last().proposedFileName, QString::fromLatin1(c.proposed));
        const QString path = dir.filePath(QString::fromLatin1(c.written));
        ASSERT_TRUE(QFile::exists(path));
        // Guards against a doubled ending, such as "short.CSV.csv" beside or in place of
        // "short.CSV".
        EXPECT_FALSE(QFile::exists(path + QStringLiteral(".csv")));
        const QList<QStringList> rows = readCsvWithPython(path);
        // The header row follows the title lines.
        const auto header = std::find_if(rows.begin(), rows.end(),
                                         [](const QStringList &row) { return row.value(0) == "SCENE #"; });
        ASSERT_NE(header, rows.end());
        // SLUG sits at index 12 in both forms. The long form goes on from there with ELEMENTS and
        // the notes columns, and the short form ends with it.
        EXPECT_EQ(header->value(12), QStringLiteral("SLUG"));
        EXPECT_EQ(header->contains(QStringLiteral("ELEMENTS")), c.longForm);
        EXPECT_EQ(header->contains(QStringLiteral("QUESTIONS")), c.longForm);
        // The distance from the header to the end counts the header itself, so a value above 1
        // means at least one scene row.
        EXPECT_GT(rows.end() - header, 1) << "scene rows under the header";
    }
}

// A breakdown layout linked to the long form: the same scenes in the same order, one row each from the
// layout's fields in their columns, under the layout's headings; unlinked, the fixed columns again. On Letter
// and A4.
TEST_F(BreakdownCommandsTest, ALinkedBreakdownLayoutPrintsTheScenesInItsRows)
{
    Production &p = *document->currentProduction();
    // The left margin of the printed report in points. Field positions count from this margin, so
    // the bounds checked below add it to the layout's own numbers.
    const qreal left = 35;
    auto style = std::make_shared<KorvaneReportStyle>();
    style->setTitle(QStringLiteral("Scenes by the row"));
    style->setReportStyleType(1);
    style->insertIntoDatabase(p.database(), true);
    auto report = p.getKorvaneReportForUUID(QStringLiteral("KORVANE0-0000-0201-94c3-4d5f896b19e9"));
    ASSERT_TRUE(report) << "every production holds the long form's report";
    EXPECT_EQ(report->allowLayoutForReportType(), 1);
    // The widths are in points and are used twice: to work out the room for the fields, and to
    // check that the PDF's page really has the paper that was set.
    for (const auto &[setting, width] : {std::pair{"LETTER", 612.0}, std::pair{"A4", 595.44}}) {
        SCOPED_TRACE(setting);
        p.setSettingValueForKey(QString::fromLatin1(setting), QXPaperSize);
        // Scene number, heading, and the pages reaching the printable width.
        const int printable = int(width - 2 * left);
        RecordList<KorvaneReportStyleField> fields;
        // The same style serves both papers, so the fields of the previous pass are fetched and
        // deleted before new ones go in. Left in place, the Letter fields would print over the A4
        // ones.
        p.retainKorvaneReportStyleFieldsForKorvaneReportStyleUUID(fields, style->korvaneReportStyleUUID());
        p.releaseKorvaneReportStyleFieldsAlsoDeleting(fields, true);
        // Each tuple is a field's type, left edge and width. The heading field starts at 46 and is
        // 300 wide, so it ends at 346. The last field ends 4 points short of the printable width:
        // on Letter 612 - 70 gives 542 and a width of 188, on A4 525 and a width of 171.
        for (const auto &[type, x, w] :
             {std::tuple{1, 2, 40}, std::tuple{2, 46, 300}, std::tuple{11, 350, printable - 4 - 350}}) {
            auto f = std::make_shared<KorvaneReportStyleField>();
            f->setKorvaneReportStyleUUID(style->korvaneReportStyleUUID());
            f->setFieldType(type);
            f->setPositionLeft(x);
            f->setPositionTop(2);
            f->setWidth(w);
            f->insertIntoDatabase(p.database(), true);
        }
        // Linking the style to the report and saving it is what switches the command to the
        // layout. The menu item triggered next is the same one that prints the fixed columns.
        report->setKorvaneReportStyleUUID(style->korvaneReportStyleUUID());
        report->save();
        const PdfText pdf = printThrough(QStringLiteral("Long Form Breakdown"), QStringLiteral("Location"));
        ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
        ASSERT_EQ(pdf.pageCount(), 1);
        const PdfPage page = pdf.page(0);
        EXPECT_NEAR(page.size.width(), width, 1);
        // The two forms are told apart by the case of their title. The layout prints "Long Form
        // Breakdown" and the fixed columns print it in capitals, which is what the end of the loop
        // relies on.
        EXPECT_TRUE(page.findPhrase(QStringLiteral("Long Form Breakdown")))
            << page.wordsJoined().toStdString();
        const auto apple = page.findWord(QStringLiteral("APPLE"));
        const auto zebra = page.findWord(QStringLiteral("ZEBRA"));
        ASSERT_TRUE(apple && zebra) << page.wordsJoined().toStdString();
        EXPECT_LT(apple->box.top(), zebra->box.top()) << "by location, as the fixed columns order them";
        // Both headings must stay inside the second field, with one point of tolerance: from 35 +
        // 46 - 1 = 80 to 35 + 346 + 1 = 382. A heading outside these bounds was not placed by the
        // layout.
        for (const auto &heading : {apple, zebra}) {
            EXPECT_GE(heading->box.left(), left + 46 - 1);
            EXPECT_LE(heading->box.right(), left + 346 + 1);
        }
        const auto set = page.findWord(QStringLiteral("Set"));
        ASSERT_TRUE(set) << "the layout's column heading";
        EXPECT_LT(set->box.bottom(), apple->box.top());
        // The name comes from printThrough, which uses the tag 102 of the Location item. The fixed
        // print further down writes to the same file, so the layout's page has to be checked and
        // saved before it.
        EXPECT_TRUE(printsCleanly(dir.filePath(QStringLiteral("printed 102.pdf")),
                                  {.margins = {left, 20, left, 10}}));
        if (QLatin1String(setting) == QLatin1String("LETTER"))
            savePdfFirstPage(dir.filePath(QStringLiteral("printed 102.pdf")),
                             QStringLiteral("ReportBreakdownLayout"));

        // Taking the link off again shows that the layout is not remembered anywhere else. The
        // next pass sets the link anew for its own paper.
        report->setKorvaneReportStyleUUID(QString());
        report->save();
        const PdfText fixed = printThrough(QStringLiteral("Long Form Breakdown"), QStringLiteral("Location"));
        ASSERT_TRUE(fixed.isValid());
        EXPECT_TRUE(fixed.page(0).wordsJoined().contains(QStringLiteral("LONG FORM BREAKDOWN")));
        EXPECT_FALSE(fixed.page(0).findPhrase(QStringLiteral("Long Form Breakdown")));
    }
}

} // namespace
