// The lined script of a screenplay as it is distributed: a 66-page PDF imported through the script import,
// then printed whole from Production > Reports > Full Lined Script. Every page of the screenplay is one lined
// page, labelled as the screenplay labels it, with the screenplay's own lines: full pages are not continued
// on "(cont)" pages, and headings the screenplay wraps are printed on their lines, clear of the scene number.
// A screenplay that opens with a title page is numbered as it prints its pages: the title page is no script
// page. A screenplay as writers' programs set it prints its pages' own text on each lined page: action broken
// into the script's lines, parentheticals at their indent, and action or a speech broken over the page in
// two halves, one on each lined page.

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
#include "platform/util/parsers/ParsedScript.h"
#include "platform/util/parsers/XMLParsedScript.h"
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
#include <QProcess>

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
        importParsed(parser.result());
    }
    void importParsed(const ParsedScript &script)
    {
        RunImport import(script, made->production(), nullptr);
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

    // The full lined script of a screenplay of two pages, printed and read back.
    void printTwoLinedPages(QList<PdfPage> &pages)
    {
        printFullLinedScript();
        const PdfText lined =
            PdfText::load(dir.filePath(QStringLiteral("Harbour Lights Lined Script Pages 1 to 2.pdf")));
        ASSERT_TRUE(lined.isValid()) << lined.error().toStdString();
        ASSERT_EQ(lined.pageCount(), 2);
        pages = lined.pages();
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

// ---- a screenplay as writers' programs set it ----

// One line of a printed page: its words joined with single spaces, where its first word begins and how far
// down the page it stands.
struct PrintedLine {
    QString text;
    qreal left = 0;
    qreal top = 0;
};

QList<PrintedLine> printedLines(const PdfPage &page)
{
    QList<PdfWord> words = page.words;
    std::stable_sort(words.begin(), words.end(), [](const PdfWord &a, const PdfWord &b) {
        return a.box.top() < b.box.top() - 2 ||
               (std::abs(a.box.top() - b.box.top()) <= 2 && a.box.left() < b.box.left());
    });
    QList<PrintedLine> lines;
    for (const PdfWord &word : std::as_const(words)) {
        if (!lines.isEmpty() && std::abs(lines.last().top - word.box.top()) <= 2)
            lines.last().text += QLatin1Char(' ') + word.text;
        else
            lines << PrintedLine{word.text, word.box.left(), word.box.top()};
    }
    return lines;
}

// "The Tidewater Line": 65 pages of Courier 12 on US Letter, action at 1.5" sixty characters wide, speeches
// at 2.5", parentheticals at 3.1", cues at 3.7", long speeches broken over the page with "(MORE)" and
// "(CONT'D)". Written by the fixtures' own script, imported, and printed from Production > Reports > Full
// Lined Script.
class TidewaterLinedTest : public ImportedScriptFixture {
protected:
    static constexpr qreal kAction = 108;
    static constexpr qreal kDialogue = 180;
    static constexpr qreal kParenthetical = 223;
    static constexpr qreal kCue = 266;

    void SetUp() override
    {
        ImportedScriptFixture::SetUp();
        source = dir.filePath(QStringLiteral("The Tidewater Line.pdf"));
        QProcess python;
        python.start(QStringLiteral("python3"),
                     {fixturePath(QStringLiteral("scripts/day/make_screenplay.py")), source});
        ASSERT_TRUE(python.waitForFinished(60000));
        ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        importPdf(source);
        printFullLinedScript();
        const PdfText script = PdfText::load(source);
        ASSERT_TRUE(script.isValid()) << script.error().toStdString();
        scriptPages = script.pages();
        QStringList files =
            QDir(dir.path())
                .entryList({QStringLiteral("Harbour Lights Lined Script Pages *.pdf")}, QDir::Files);
        const auto firstPage = [](const QString &name) {
            return name.section(QLatin1Char(' '), 5, 5).toInt();
        };
        std::sort(files.begin(), files.end(),
                  [&](const QString &a, const QString &b) { return firstPage(a) < firstPage(b); });
        ASSERT_FALSE(files.isEmpty());
        for (const QString &name : std::as_const(files)) {
            const PdfText pdf = PdfText::load(dir.filePath(name));
            ASSERT_TRUE(pdf.isValid()) << name.toStdString() << ": " << pdf.error().toStdString();
            lined << pdf.pages();
            linedFiles << std::pair{dir.filePath(name), firstPage(name)};
        }
        ASSERT_EQ(lined.size(), scriptPages.size()) << "one lined page a script page";
    }

    // The lines of script page `index` (from 0) whose first word stands at `x` in the script.
    QList<PrintedLine> scriptLinesAt(int index, qreal x) const
    {
        QList<PrintedLine> found;
        for (const PrintedLine &line : printedLines(scriptPages.at(index)))
            if (std::abs(line.left - x) < 1 && line.top > 60)
                found << line;
        return found;
    }

    static std::optional<PrintedLine> lineReading(const PdfPage &page, const QString &text)
    {
        for (const PrintedLine &line : printedLines(page))
            if (line.text == text)
                return line;
        return std::nullopt;
    }

    // The lines of script text of a script page, or of a lined page (below its header, above the production
    // title at its foot), top to bottom, without "(MORE)".
    static QList<PrintedLine> bodyLines(const PdfPage &page, qreal from, qreal to)
    {
        QList<PrintedLine> found;
        for (const PrintedLine &line : printedLines(page))
            if (line.top > from && line.top < to && line.text != QLatin1String("(MORE)"))
                found << line;
        return found;
    }
    QList<PrintedLine> scriptBody(int index) const { return bodyLines(scriptPages.at(index), 60, 792); }
    QList<PrintedLine> linedBody(int index) const
    {
        QList<PrintedLine> found = bodyLines(lined.at(index), 40, 792);
        if (!found.isEmpty() && found.last().text == QLatin1String("Harbour Lights - White"))
            found.removeLast();
        return found;
    }

    // A picture of lined page `index` (from 0), for docs/screenshots.
    void savePicture(const char *name, int index) const
    {
        const auto file = std::find_if(linedFiles.crbegin(), linedFiles.crend(),
                                       [&](const auto &f) { return f.second <= index + 1; });
        ASSERT_NE(file, linedFiles.crend());
        EXPECT_FALSE(
            savePdfFirstPage(file->first, QString::fromLatin1(name), index + 1 - file->second).isEmpty());
    }

    QString source;
    QList<PdfPage> scriptPages;
    QList<PdfPage> lined;
    QList<std::pair<QString, int>> linedFiles; // each file, and the script page it begins with
};

// A speech the page breaks prints as the script prints it: its first lines with "(MORE)" under them at the
// cue's indent on the one lined page, and the rest under "NAME (CONT'D)" at the head of the next.
TEST_F(TidewaterLinedTest, ASpeechBrokenOverThePagePrintsEachHalfOnItsOwnPage)
{
    int broken = 0;
    for (int index = 0; index + 1 < scriptPages.size(); ++index) {
        const QList<PrintedLine> more = scriptLinesAt(index, kCue);
        if (more.isEmpty() || more.last().text != QLatin1String("(MORE)"))
            continue;
        SCOPED_TRACE(index + 1);
        ++broken;
        // the speech's last line above "(MORE)", and the cue and first line at the head of the next page
        QList<PrintedLine> speech = scriptLinesAt(index, kDialogue);
        ASSERT_FALSE(speech.isEmpty());
        const QString lastBefore = speech.last().text;
        const QList<PrintedLine> nextCues = scriptLinesAt(index + 1, kCue);
        const QList<PrintedLine> nextSpeech = scriptLinesAt(index + 1, kDialogue);
        ASSERT_TRUE(!nextCues.isEmpty() && !nextSpeech.isEmpty());
        const QString cue = nextCues.first().text;
        ASSERT_TRUE(cue.endsWith(QLatin1String("(CONT'D)"))) << cue.toStdString();
        const QString firstAfter = nextSpeech.first().text;

        const PdfPage &page = lined.at(index);
        const PdfPage &next = lined.at(index + 1);
        const auto before = lineReading(page, lastBefore);
        const auto moreLine = lineReading(page, QStringLiteral("(MORE)"));
        ASSERT_TRUE(before && moreLine) << page.wordsJoined().toStdString();
        EXPECT_FALSE(lineReading(page, firstAfter)) << "the rest of the speech is on the next page";
        // "(MORE)" under the speech's last line, where the page's cues stand
        EXPECT_NEAR(moreLine->top - before->top, 11, 0.5);
        const auto cueLine = lineReading(next, cue);
        const auto after = lineReading(next, firstAfter);
        ASSERT_TRUE(cueLine && after) << next.wordsJoined().toStdString();
        EXPECT_NEAR(moreLine->left, cueLine->left, 0.5);
        EXPECT_NEAR(after->top - cueLine->top, 11, 0.5);
        EXPECT_GT(cueLine->left, after->left + 60);
        // the cue and the rest of the speech open the lined page, under its header
        for (const PrintedLine &line : printedLines(next))
            if (line.top > 40 && line.top < cueLine->top)
                ADD_FAILURE() << "above the continued speech: " << line.text.toStdString();
        if (broken == 1) {
            savePicture("ReportScriptPage-brokenSpeech", index);
            savePicture("ReportScriptPage-brokenSpeechContinued", index + 1);
        }
    }
    EXPECT_GE(broken, 5);
}

// Each lined page holds its script page's lines and no other's: it begins with the script page's first line
// and ends with its last, where the page breaks action or a speech too. Action goes on at the head of the
// next page as the script sets it; the rest of a speech that the script's printer broke with no "(MORE)" nor
// cue goes on under its speaker's cue, as the script's other broken speeches read, with "(MORE)" under its
// first half.
TEST_F(TidewaterLinedTest, EachLinedPageBeginsAndEndsWithItsScriptPagesLines)
{
    int actionBroken = 0;
    int speechBrokenWithoutCue = 0;
    for (int index = 0; index < scriptPages.size(); ++index) {
        SCOPED_TRACE(index + 1);
        const QList<PrintedLine> script = scriptBody(index);
        QList<PrintedLine> printed = linedBody(index);
        ASSERT_FALSE(script.isEmpty());
        ASSERT_FALSE(printed.isEmpty());
        const auto texts = [](const QList<PrintedLine> &lines) {
            QStringList t;
            for (const PrintedLine &line : lines)
                t << line.text;
            return t.join(QLatin1Char('\n')).toStdString();
        };
        const bool goesOnWithoutCue = index > 0 && std::abs(script.first().left - kDialogue) < 1 &&
                                      std::abs(scriptBody(index - 1).last().left - kDialogue) < 1;
        if (goesOnWithoutCue) {
            // the cue of the speech on the page before, with "(CONT'D)", over the rest of it
            if (++speechBrokenWithoutCue == 1)
                savePicture("ReportScriptPage-speechGoesOnWithoutCue", index);
            const QList<PrintedLine> cues = scriptLinesAt(index - 1, kCue);
            ASSERT_FALSE(cues.isEmpty());
            const QString cue = ScriptPartKind::continuedCue(cues.last().text);
            EXPECT_EQ(printed.first().text, cue) << texts(printed);
            EXPECT_GT(printed.first().left, printed.at(1).left + 60);
            printed.removeFirst();
            // and "(MORE)" under the half on the page before
            const QList<PrintedLine> before = printedLines(lined.at(index - 1));
            const auto last = lineReading(lined.at(index - 1), scriptBody(index - 1).last().text);
            ASSERT_TRUE(last);
            const auto more = lineReading(lined.at(index - 1), QStringLiteral("(MORE)"));
            ASSERT_TRUE(more) << texts(before);
            EXPECT_NEAR(more->top - last->top, 11, 0.5);
        }
        if (index > 0 && std::abs(script.first().left - kAction) < 1 &&
            std::abs(scriptBody(index - 1).last().left - kAction) < 1 &&
            !script.first().text.startsWith(QLatin1String("INT")) &&
            !script.first().text.startsWith(QLatin1String("EXT")) && ++actionBroken == 1) {
            savePicture("ReportScriptPage-brokenAction", index - 1);
            savePicture("ReportScriptPage-brokenActionContinued", index);
        }
        EXPECT_EQ(printed.first().text, script.first().text) << texts(printed);
        EXPECT_EQ(printed.last().text, script.last().text) << texts(printed);
        EXPECT_EQ(printed.size(), script.size()) << "lined:\n"
                                                 << texts(printed) << "\nscript:\n"
                                                 << texts(script);
    }
    EXPECT_GE(actionBroken, 2);
    EXPECT_GE(speechBrokenWithoutCue, 2);
}

// Every lined page prints its lines at the lined page's own pitch, as the script prints its own at its
// pitch: lines that stand one line apart in the script (the lines of a paragraph) stand 11 points apart on
// the lined page, on all 65 pages; no page is squeezed.
TEST_F(TidewaterLinedTest, EveryLinedPageKeepsTheLinePitch)
{
    int pairs = 0;
    for (int index = 0; index < scriptPages.size(); ++index) {
        SCOPED_TRACE(index + 1);
        EXPECT_EQ(pageLabel(lined.at(index)), QString::number(index + 1));
        const QList<PrintedLine> script = scriptBody(index);
        const QList<PrintedLine> printed = linedBody(index);
        const auto only = [](const QList<PrintedLine> &lines, const QString &text) -> const PrintedLine * {
            const PrintedLine *found = nullptr;
            for (const PrintedLine &line : lines) {
                if (line.text != text)
                    continue;
                if (found)
                    return nullptr;
                found = &line;
            }
            return found;
        };
        int onPage = 0;
        for (qsizetype i = 1; i < script.size(); ++i) {
            if (std::abs(script.at(i).top - script.at(i - 1).top - 12) > 0.5)
                continue;
            const PrintedLine *upper = only(printed, script.at(i - 1).text);
            const PrintedLine *lower = only(printed, script.at(i).text);
            if (!upper || !lower || !only(script, script.at(i - 1).text) || !only(script, script.at(i).text))
                continue;
            ++onPage;
            EXPECT_NEAR(lower->top - upper->top, 11, 0.3) << upper->text.toStdString();
        }
        EXPECT_GT(onPage, 5);
        pairs += onPage;
    }
    EXPECT_GT(pairs, 1000);
}

// Action is broken into lines where the script breaks it: every line of action the script prints is a line
// of the lined page, ending at the same word, on every page.
TEST_F(TidewaterLinedTest, ActionLinesEndAtTheScriptsOwnWords)
{
    int compared = 0;
    int full = 0;
    for (int index = 0; index < scriptPages.size(); ++index) {
        SCOPED_TRACE(index + 1);
        const QList<PrintedLine> linedLines = printedLines(lined.at(index));
        QStringList printedTexts;
        for (const PrintedLine &line : linedLines)
            printedTexts << line.text;
        // the headings (with their scene numbers) stand at the action's indent too; they are left out
        for (const PrintedLine &line : scriptLinesAt(index, kAction)) {
            if (line.text.startsWith(QLatin1String("INT")) || line.text.startsWith(QLatin1String("EXT")))
                continue;
            ++compared;
            full += line.text.size() >= 57 ? 1 : 0;
            EXPECT_TRUE(printedTexts.contains(line.text))
                << "script: " << line.text.toStdString() << "\nlined:\n"
                << printedTexts.join(QLatin1Char('\n')).toStdString();
        }
    }
    EXPECT_GT(compared, 300);
    EXPECT_GT(full, 30) << "lines nearly as long as the script's sixty characters";
}

// A parenthetical stands further in than its speech, as the script sets it (0.6" in on the script's 1"
// of Courier 12, printed a size smaller), and its cue further in again.
TEST_F(TidewaterLinedTest, ParentheticalsStandFurtherInThanTheirSpeech)
{
    int checked = 0;
    for (int index = 0; index < scriptPages.size(); ++index) {
        SCOPED_TRACE(index + 1);
        const QList<PrintedLine> linedLines = printedLines(lined.at(index));
        const QList<PrintedLine> speeches = scriptLinesAt(index, kDialogue);
        for (const PrintedLine &parenthetical : scriptLinesAt(index, kParenthetical)) {
            SCOPED_TRACE(parenthetical.text.toStdString());
            // (one that ends its page has its speech on the next)
            if (std::none_of(speeches.cbegin(), speeches.cend(), [&](const PrintedLine &line) {
                    return std::abs(line.top - parenthetical.top - 12) < 1;
                }))
                continue;
            const auto at =
                std::find_if(linedLines.cbegin(), linedLines.cend(),
                             [&](const PrintedLine &line) { return line.text == parenthetical.text; });
            ASSERT_NE(at, linedLines.cend());
            // the speech's first line under it, and its cue over it
            ASSERT_TRUE(at + 1 != linedLines.cend() && at != linedLines.cbegin());
            const PrintedLine &speech = *(at + 1);
            const PrintedLine &cue = *(at - 1);
            EXPECT_NEAR(at->left - speech.left, (kParenthetical - kDialogue) * 11 / 12, 1.5);
            EXPECT_GT(cue.left, at->left + 20);
            ++checked;
        }
    }
    EXPECT_GT(checked, 20);
}

// A speech that a screenplay XML file breaks over a page prints as the PDF import prints one: "(MORE)" under
// its first half, and the rest under "NAME (CONT'D)" at the head of the next lined page.
TEST_F(ImportedScriptFixture, ASpeechTheScreenplayXmlBreaksOverThePagePrintsAsAPrintedScriptsDoes)
{
    const auto para = [](const char *type, const char *text, const char *attributes = "") {
        return QStringLiteral("<Paragraph Type=\"%1\" %3><Text>%2</Text></Paragraph>")
            .arg(QLatin1String(type), QLatin1String(text), QLatin1String(attributes));
    };
    const QString body = para("Scene Heading", "INT. WHEELHOUSE - NIGHT", "Number=\"1\"") +
                         para("Action", "Rain on the glass.") + para("Character", "MARGARET (V.O.)") +
                         para("Dialogue", "Thirty years I have run this crossing.") +
                         para("Dialogue", "And never once lost a passenger.", "StartsNewPage=\"Yes\"") +
                         para("Action", "The horn sounds.");
    XMLParsedScript parser(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><FinalDraft "
                                          "DocumentType=\"Script\"><Content>%1</Content></FinalDraft>")
                               .arg(body)
                               .toUtf8());
    parser.main();
    ASSERT_EQ(parser.resultCode(), ParseResultCode::Success);
    importParsed(parser.result());
    QList<PdfPage> pages;
    ASSERT_NO_FATAL_FAILURE(printTwoLinedPages(pages));
    const PdfPage &first = pages.at(0);
    const PdfPage &second = pages.at(1);
    const auto cue = first.findPhrase(QStringLiteral("MARGARET (V.O.)"));
    const auto thirty = first.findWord(QStringLiteral("Thirty"));
    const auto more = first.findWord(QStringLiteral("(MORE)"));
    ASSERT_TRUE(cue && thirty && more) << first.wordsJoined().toStdString();
    EXPECT_GT(more->box.top(), thirty->box.top());
    EXPECT_NEAR(more->box.left(), cue->box.left(), 0.5);
    EXPECT_FALSE(first.findWord(QStringLiteral("passenger.")));
    const auto continued = second.findPhrase(QStringLiteral("MARGARET (CONT'D)"));
    const auto rest = second.findWord(QStringLiteral("passenger."));
    ASSERT_TRUE(continued && rest) << second.wordsJoined().toStdString();
    EXPECT_NEAR(continued->box.left(), cue->box.left(), 0.5);
    EXPECT_NEAR(rest->box.top() - continued->box.top(), 11, 0.5);
}

// Two speeches side by side that the page breaks, each column under "(MORE)" on the one page and under its
// "(CONT'D)" cue on the next, print so on the lined pages, each column in its own place.
TEST_F(ImportedScriptFixture, SpeechesSideBySideBrokenOverThePagePrintEachHalfOnItsOwnPage)
{
    importPdf(fixturePath(QStringLiteral("scripts/afterwriting/harbour-letter.pdf")));
    QList<PdfPage> pages;
    ASSERT_NO_FATAL_FAILURE(printTwoLinedPages(pages));
    const PdfPage &first = pages.at(0);
    const PdfPage &second = pages.at(1);
    const auto marta = first.findWord(QStringLiteral("MARTA"));
    const auto paul = first.findWord(QStringLiteral("PAUL"));
    const auto believe = first.findWord(QStringLiteral("believe"));
    ASSERT_TRUE(marta && paul && believe) << first.wordsJoined().toStdString();
    QList<PdfWord> more = first.findAllWords(QStringLiteral("(MORE)"));
    ASSERT_EQ(more.size(), 2) << first.wordsJoined().toStdString();
    std::sort(more.begin(), more.end(),
              [](const PdfWord &a, const PdfWord &b) { return a.box.left() < b.box.left(); });
    // under each column's last line, where its column's cue stands
    EXPECT_GT(more.at(0).box.top(), believe->box.top());
    EXPECT_GT(more.at(1).box.top(), paul->box.top() + 11);
    EXPECT_NEAR(more.at(0).box.left(), marta->box.left(), 0.5);
    EXPECT_NEAR(more.at(1).box.left(), paul->box.left(), 0.5);
    EXPECT_FALSE(first.findWord(QStringLiteral("mast")));
    // the rest of each under its cue at the head of the next page
    const auto martaCue = second.findPhrase(QStringLiteral("MARTA (CONT'D)"));
    const auto paulCue = second.findPhrase(QStringLiteral("PAUL (CONT'D)"));
    const auto mast = second.findWord(QStringLiteral("mast"));
    ASSERT_TRUE(martaCue && paulCue && mast) << second.wordsJoined().toStdString();
    EXPECT_NEAR(martaCue->box.top(), paulCue->box.top(), 0.5);
    EXPECT_NEAR(martaCue->box.left(), marta->box.left(), 0.5);
    EXPECT_NEAR(paulCue->box.left(), paul->box.left(), 0.5);
    EXPECT_GT(mast->box.left(), paulCue->box.left() - 80);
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
