// The lined script of a screenplay as it is distributed: a 66-page PDF imported through the script import,
// then printed whole from Production > Reports > Full Lined Script. Every page of the screenplay is one lined
// page, labelled as the screenplay labels it, with the screenplay's own lines: full pages are not continued
// on "(cont)" pages, and headings the screenplay wraps are printed on their lines, clear of the scene number.
// A screenplay that opens with a title page is numbered as it prints its pages: the title page is no script
// page.

#include "app/AppController.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptPage.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/util/parsers/PDFParsedScript.h"
#include "script/ImportParsedScript.h"
#include "support/DocumentFixture.h"
#include "support/MenuItems.h"
#include "support/PdfPagePicture.h"
#include "support/PdfText.h"
#include "support/ProductionBuilder.h"
#include "support/ScriptPdfWriter.h"
#include "support/TempDir.h"

#include <QAction>
#include <QDialog>
#include <QDir>

#include <ostream>

namespace {

class RunImport : public ImportParsedScript {
public:
    using ImportParsedScript::ImportParsedScript;
    void runNow() { main(); }
};

constexpr int kPages = 66;

// Scene n's heading: every third one too long for one line, wrapped by the screenplay as writers' programs
// wrap it, at the action's width.
QStringList headingLines(int scene)
{
    if (scene % 3 != 0)
        return {QStringLiteral("INT. CHANDLERY %1 - NIGHT").arg(scene)};
    return {QStringLiteral("EXT. HARBOURMASTER'S OFFICE ABOVE THE OLD CHANDLERY ON"),
            QStringLiteral("THE NORTH QUAY %1 - CONTINUOUS").arg(scene)};
}

// A full page of a shooting script, two scenes a page: short speeches and one-line action down to the foot of
// the page, so that its 54 lines hold many paragraphs.
// `speeches` gets the number of speeches of each page.
bool writeHarbourScript(const QString &path, QList<int> &speeches)
{
    using namespace ScriptIndent;
    ScriptPdfWriter w;
    int scene = 0;
    for (int page = 1; page <= kPages; ++page) {
        if (page > 1)
            w.newPage().pageNumber(QStringLiteral("%1.").arg(page));
        speeches << 0;
        for (int half = 0; half < 2; ++half) {
            ++scene;
            double row = half * 27;
            const QStringList heading = headingLines(scene);
            w.heading(row, QString::number(scene), heading.first());
            for (qsizetype i = 1; i < heading.size(); ++i)
                w.text(action, row + double(i), heading.at(i));
            row += double(heading.size()) + 1;
            w.text(action, row, QStringLiteral("Rain on the glass."));
            row += 2;
            const char *const speakers[] = {"MARGUERITE", "TOMAS"};
            int spoken = 0;
            while (row + 2 < half * 27 + 26) {
                w.text(character, row, QString::fromLatin1(speakers[spoken % 2]));
                w.text(dialogue, row + 1, QStringLiteral("Line %1 of scene %2.").arg(++spoken).arg(scene));
                row += 3;
                ++speeches.last();
            }
        }
    }
    return w.write(path);
}

// A production with one revision, into which a screenplay PDF is parsed and imported as the revisions
// window's import does it.
// The page number a lined page prints at its top right, or nothing.
QString pageLabel(const PdfPage &page)
{
    for (const PdfWord &word : page.words)
        if (word.box.top() < 40 && word.box.left() > 450)
            return word.text;
    return {};
}

class ImportedScriptFixture : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        app.master =
            std::make_shared<MasterData>(app.account, dir.filePath(QStringLiteral("Master.korvanemd")));
        made = std::make_unique<ProductionBuilder>(QStringLiteral("Harbour Lights.korvaneqx"), app.account);
        made->production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
        UserDefaults::standard().setStorageFile(dir.filePath(QStringLiteral("defaults.ini")));
        UserDefaults::standard().setString(
            made->episodeUUID(), QString(QXLastSelectedEpisode)
                                     .replace(QStringLiteral("%@"), made->production()->productionUUID()));
        auto revision = made->insert<ScriptRevision>([&](ScriptRevision &r) {
            r.setEpisodeUUID(made->episodeUUID());
            r.setTitle(QStringLiteral("White"));
            r.setImportOrder(made->production()->maxScriptRevisionImportOrder() + 1);
        });
        made->production()->scriptRevisions().append(revision);
        file = made->path();
    }
    void TearDown() override
    {
        DocumentController::sharedDocumentController().closeAllDocuments();
        made.reset();
        UserDefaults::standard().setStorageFile(QString());
        DocumentTest::TearDown();
    }

    void importPdf(const QString &pdf)
    {
        PDFParsedScript parser(pdf, 1, QString());
        parser.main();
        ASSERT_EQ(parser.resultCode(), ParseResultCode::Success);
        RunImport import(parser.result(), made->production(), nullptr);
        import.runNow();
        ASSERT_TRUE(import.succeeded()) << import.failureReason().toStdString();
    }

    // Production > Reports > Full Lined Script..., the folder answered, the page set-up accepted.
    void printFullLinedScript()
    {
        AppServices::setShared(&app);
        DocumentController::sharedDocumentController().installInApplication(&controller);
        ASSERT_NE(open(file), nullptr);
        QAction *item = menuItem(controller.mainMenu(), QStringLiteral("Full Lined Script..."));
        ASSERT_NE(item, nullptr);
        runner().reset();
        runner().answerPanel(dir.filePath(QStringLiteral("LinedScript.txt")));
        runner().answerWith([](const ModalRequest &) { return int(QDialog::Accepted); });
        item->trigger();
        ASSERT_EQ(runner().pendingAnswers(), 0);
    }

    AppController controller;
    std::unique_ptr<ProductionBuilder> made;
    QString file;
};

class ImportedScriptLinedTest : public ImportedScriptFixture {
protected:
    void SetUp() override
    {
        ImportedScriptFixture::SetUp();
        const QString pdf = dir.filePath(QStringLiteral("Harbour Lights.pdf"));
        ASSERT_TRUE(writeHarbourScript(pdf, speeches));
        importPdf(pdf);
    }

    QList<int> speeches;
};

TEST_F(ImportedScriptLinedTest, EveryPageOfTheScreenplayIsOneLinedPageWithItsOwnLines)
{
    printFullLinedScript();

    // Two files of 33 script pages each.
    QList<PdfPage> pages;
    for (const char *name : {"Harbour Lights Lined Script Pages 1 to 33.pdf",
                             "Harbour Lights Lined Script Pages 34 to 66.pdf"}) {
        const PdfText pdf = PdfText::load(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(pdf.isValid()) << name << ": " << pdf.error().toStdString();
        for (int i = 0; i < pdf.pageCount(); ++i)
            pages << pdf.page(i);
    }
    ASSERT_EQ(pages.size(), kPages);
    int scene = 0;
    for (int index = 0; index < kPages; ++index) {
        SCOPED_TRACE(index + 1);
        const PdfPage &page = pages.at(index);
        // the page's label at the top right, as the screenplay numbers its page
        EXPECT_EQ(pageLabel(page), QString::number(index + 1)) << page.wordsJoined().left(80).toStdString();
        EXPECT_FALSE(page.text.contains(QStringLiteral("(cont)")));
        EXPECT_FALSE(page.text.contains(QChar(0x2026))) << "a heading cut short";
        // the page's last speech, whole and above the title at the foot
        for (int half = 0; half < 2; ++half) {
            ++scene;
            const QStringList heading = headingLines(scene);
            const auto first = page.findPhrase(heading.first());
            ASSERT_TRUE(first) << heading.first().toStdString();
            if (heading.size() > 1) {
                // the wrapped heading on its two lines, the second under the first, both left of the
                // scene number in the right margin
                const auto second = page.findPhrase(heading.at(1));
                ASSERT_TRUE(second) << heading.at(1).toStdString();
                EXPECT_GT(second->box.top(), first->box.top() + 8);
                EXPECT_NEAR(second->box.left(), first->box.left(), 0.5);
                for (const PdfWord &number : page.findAllWords(QString::number(scene))) {
                    if (std::abs(number.box.top() - first->box.top()) < 1 &&
                        number.box.left() > first->box.left()) {
                        EXPECT_GT(number.box.left(), std::max(first->box.right(), second->box.right()));
                    }
                }
            }
        }
        // every speech of the page on it, above the title at the foot
        const QList<PdfWord> lines = page.findAllWords(QStringLiteral("Line"));
        EXPECT_EQ(lines.size(), speeches.at(index));
        for (const PdfWord &word : lines)
            EXPECT_LT(word.box.bottom(), 792 - 20);
    }
}

// ---- a full page of many short paragraphs ----

// Three pages as long as a shooting script's page runs, 57 lines: a heading, then one-line and two-line
// action paragraphs by turns down to the foot. Printed at 11 on 11-point lines with a line and 4 points
// between paragraphs the page is longer than the paper: the room between paragraphs is drawn closer, the
// lines of a paragraph keep their own pitch, and the page is still one lined page.
bool writeFullPages(const QString &path)
{
    using namespace ScriptIndent;
    ScriptPdfWriter w;
    for (int page = 1; page <= 3; ++page) {
        if (page > 1)
            w.newPage().pageNumber(QStringLiteral("%1.").arg(page));
        w.heading(0, QString::number(page), QStringLiteral("INT. CHART ROOM %1 - NIGHT").arg(page));
        for (int pair = 0; pair < 11; ++pair) {
            const double row = 2 + 5 * pair;
            w.text(action, row, QStringLiteral("Beat %1.").arg(pair + 1));
            w.text(action, row + 2,
                   QStringLiteral("Tomas unrolls chart %1 across the table and pins").arg(pair + 1));
            w.text(action, row + 3, QStringLiteral("its corners with stones %1.").arg(pair + 1));
        }
    }
    return w.write(path);
}

TEST_F(ImportedScriptFixture, AFullPageOfShortParagraphsIsOneLinedPageAtItsOwnLinePitch)
{
    const QString pdf = dir.filePath(QStringLiteral("Chart Room.pdf"));
    ASSERT_TRUE(writeFullPages(pdf));
    importPdf(pdf);
    printFullLinedScript();
    const PdfText lined =
        PdfText::load(dir.filePath(QStringLiteral("Harbour Lights Lined Script Pages 1 to 3.pdf")));
    ASSERT_TRUE(lined.isValid()) << lined.error().toStdString();
    QStringList labels;
    for (const PdfPage &page : lined.pages())
        labels << pageLabel(page) + QStringLiteral(": ") + page.wordsJoined().left(60);
    ASSERT_EQ(lined.pageCount(), 3) << "one lined page a script page\n"
                                    << labels.join(QLatin1Char('\n')).toStdString();
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index + 1);
        const PdfPage &page = lined.page(index);
        EXPECT_EQ(pageLabel(page), QString::number(index + 1));
        EXPECT_FALSE(page.text.contains(QStringLiteral("(cont)")));
        for (int pair = 1; pair <= 11; ++pair) {
            SCOPED_TRACE(pair);
            const auto beat = page.findPhrase(QStringLiteral("Beat %1.").arg(pair));
            const auto first = page.findPhrase(QStringLiteral("chart %1 across").arg(pair));
            const auto second = page.findPhrase(QStringLiteral("stones %1.").arg(pair));
            ASSERT_TRUE(beat && first && second) << page.wordsJoined().toStdString();
            // the two lines of a paragraph 11 points apart, as every line of the script is printed
            EXPECT_NEAR(second->box.top() - first->box.top(), 11, 0.2);
            // and the paragraphs apart by more than a line
            EXPECT_GT(first->box.top() - beat->box.top(), 11 + 6);
            EXPECT_LT(second->box.bottom(), 792 - 20);
        }
    }
}

// ---- the script's own page numbers ----

// A title page as writers' programs set it: the title in capitals where a cue would stand, its longer second
// line centred under it, the credit and the author, a source line centred across most of the page, and the
// contact lines at the lower left.
void writeTitlePage(ScriptPdfWriter &w)
{
    const auto centred = [&](double row, const QString &text) {
        w.text((8.5 - 0.1 * double(text.size())) / 2, row, text);
    };
    centred(14, QStringLiteral("THE HARBOUR LIGHTS"));
    centred(15, QStringLiteral("A STORY OF THE NORTH QUAY IN TWO NIGHTS"));
    centred(18, QStringLiteral("Written by"));
    centred(20, QStringLiteral("Marguerite Oyelaran-Lindqvist"));
    centred(24, QStringLiteral("Based on the novel by Annelise van der Berg-Oyelaran"));
    w.text(ScriptIndent::action, 44, QStringLiteral("Quill Pictures Ltd"));
    w.text(ScriptIndent::action, 45, QStringLiteral("14 North Quay, Harbourtown"));
    w.text(ScriptIndent::action, 46, QStringLiteral("+44 20 7946 0142"));
}

// Scenes 1 and 2 on the first script page, which prints no number; scene 3 on the page printed "2.".
bool writeShortScript(const QString &path, bool titlePage, bool secondPage)
{
    using namespace ScriptIndent;
    ScriptPdfWriter w;
    if (titlePage) {
        writeTitlePage(w);
        w.newPage();
    }
    w.heading(0, QStringLiteral("1"), QStringLiteral("EXT. NORTH QUAY - NIGHT"));
    w.text(action, 2, QStringLiteral("Fog over the water. A bell rings twice."));
    w.text(character, 4, QStringLiteral("MARGUERITE"));
    w.text(dialogue, 5, QStringLiteral("Is the ferry in?"));
    w.heading(7, QStringLiteral("2"), QStringLiteral("INT. HARBOURMASTER'S OFFICE - CONTINUOUS"));
    w.text(action, 9, QStringLiteral("Ledgers everywhere. A clock ticks."));
    w.text(character, 11, QStringLiteral("TOMAS"));
    w.text(dialogue, 12, QStringLiteral("Not tonight."));
    if (secondPage) {
        w.newPage().pageNumber(QStringLiteral("2."));
        w.heading(0, QStringLiteral("3"), QStringLiteral("EXT. FERRY DECK - DAWN"));
        w.text(action, 2, QStringLiteral("The ferry slides out past the lighthouse."));
    }
    return w.write(path);
}

struct PageNumbersCase {
    const char *name;
    QString fixture;   // a printed screenplay of the fixtures, or empty for one written here
    bool titlePage;    // of the written one
    bool secondPage;   // of the written one
    QStringList pages; // the script's page labels, in order
    QList<std::pair<QString, QString>> scenes; // scene number, its page
    QStringList characters;
};

void PrintTo(const PageNumbersCase &c, std::ostream *os)
{
    *os << c.name;
}

class ScriptPageNumbersTest : public ImportedScriptFixture,
                              public ::testing::WithParamInterface<PageNumbersCase> {};

// A title page is no script page, and the script's own numbers hold: the first script page is "1" however
// the file begins, in the production's pages, on its scenes and on the lined script printed from them; and
// nothing of the title page names a character.
TEST_P(ScriptPageNumbersTest, TheFirstScriptPageIsPageOne)
{
    const PageNumbersCase &c = GetParam();
    QString pdf = c.fixture.isEmpty() ? QString() : fixturePath(c.fixture);
    if (pdf.isEmpty()) {
        pdf = dir.filePath(QStringLiteral("Harbour Lights Script.pdf"));
        ASSERT_TRUE(writeShortScript(pdf, c.titlePage, c.secondPage));
    }
    importPdf(pdf);

    const auto production = made->production();
    RecordList<Scene> scenes;
    production->retainScenesCurrent(scenes);
    QList<std::pair<QString, QString>> pagesOfScenes;
    for (const auto &scene : std::as_const(scenes))
        pagesOfScenes.append({scene->sceneNumber(), scene->scriptPageNumber()});
    const RecordList<ScriptPage> scriptPages = production->scriptPagesForScenes(scenes);
    production->releaseScenesAlsoDeleting(scenes, false);
    EXPECT_EQ(pagesOfScenes, c.scenes);
    QStringList labels;
    for (const auto &page : scriptPages)
        labels << page->pageNumber();
    EXPECT_EQ(labels, c.pages);

    RecordList<Character> characters;
    production->retainCharactersAll(characters);
    QStringList names;
    for (const auto &character : std::as_const(characters))
        names << character->characterName();
    production->releaseCharactersAlsoDeleting(characters, false);
    names.sort();
    EXPECT_EQ(names, c.characters);

    printFullLinedScript();
    const QString lined = dir.filePath(QStringLiteral("Harbour Lights Lined Script Pages %1 to %2.pdf")
                                           .arg(c.pages.first(), c.pages.last()));
    const PdfText pdfText = PdfText::load(lined);
    ASSERT_TRUE(pdfText.isValid()) << lined.toStdString() << ": " << pdfText.error().toStdString();
    QStringList printed;
    for (const PdfPage &page : pdfText.pages())
        printed << pageLabel(page);
    EXPECT_EQ(printed, c.pages);
    // the first scene's heading on the first lined page
    ASSERT_GT(pdfText.pageCount(), 0);
    EXPECT_TRUE(pdfText.page(0).findPhrase(c.fixture.isEmpty() ? QStringLiteral("EXT. NORTH QUAY - NIGHT")
                                                               : QStringLiteral("EXT. HARBOUR - NIGHT")))
        << pdfText.page(0).wordsJoined().toStdString();
    if (!c.fixture.isEmpty()) {
        EXPECT_FALSE(savePdfFirstPage(lined, QStringLiteral("ReportScriptPage-titlePage")).isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    TitlePages, ScriptPageNumbersTest,
    ::testing::Values(PageNumbersCase{"printedWithATitlePage",
                                      QStringLiteral("scripts/afterwriting/ferry-title.pdf"),
                                      false,
                                      false,
                                      {"1", "2"},
                                      {{"1", "1"}, {"2", "1"}, {"3", "1"}, {"4", "1"}, {"5", "2"}},
                                      {"CAPTAIN", "JONAS", "NELL"}},
                      PageNumbersCase{"aTitlePageThenTwoPages",
                                      {},
                                      true,
                                      true,
                                      {"1", "2"},
                                      {{"1", "1"}, {"2", "1"}, {"3", "2"}},
                                      {"MARGUERITE", "TOMAS"}},
                      PageNumbersCase{"noTitlePage",
                                      {},
                                      false,
                                      true,
                                      {"1", "2"},
                                      {{"1", "1"}, {"2", "1"}, {"3", "2"}},
                                      {"MARGUERITE", "TOMAS"}},
                      PageNumbersCase{"aTitlePageThenOnePage",
                                      {},
                                      true,
                                      false,
                                      {"1"},
                                      {{"1", "1"}, {"2", "1"}},
                                      {"MARGUERITE", "TOMAS"}}),
    [](const ::testing::TestParamInfo<PageNumbersCase> &info) { return std::string(info.param.name); });

} // namespace
