// Where a lined page's slate headings print when the script is dense: a take lined from a cue under a full
// paragraph has only the one blank line above its start, and headings of neighbouring columns meet. Every
// heading reads whole at its size, in its own column by its line's start, and over nothing else.

#include "LinedFixture.h"

#include "support/LongDayFixture.h"
#include "support/PdfPagePicture.h"

namespace {

struct HeadingCase {
    const char *name;
    bool shared;   // the cameras of a slate share one heading
    bool looks;    // the shot looks are shown under the headings
    int takes;     // lines from the cue, one take each, in neighbouring columns
    QString slate; // the slate of every line
    QStringList headings;
};

void PrintTo(const HeadingCase &c, std::ostream *os)
{
    *os << c.name;
}

// Scene 14 of a long day: a heading the page wraps, a full paragraph of `actionWords`, Margaret's long speech
// and a long closing paragraph.
class HarbourWallFixture : public LinedFixture {
protected:
    struct HarbourWall {
        std::shared_ptr<Scene> scene;
        std::shared_ptr<ScriptPart> cue;
        std::shared_ptr<ScriptPart> closing;
    };
    HarbourWall harbourWall(int actionWords, const QString &page = QStringLiteral("12"))
    {
        auto s = scene(QStringLiteral("14"), page);
        part(s, 1, QStringLiteral("EXT. HARBOUR WALL, THE OLD LIGHTHOUSE STEPS AND THE FERRY RAMP - NIGHT"),
             page);
        part(s, 2, LongDayFixture::words(actionWords), page);
        auto cue = part(s, 3, LongDayFixture::words(40), page, QStringLiteral("MARGARET"));
        return {s, cue, part(s, 2, LongDayFixture::words(60), page)};
    }
    // The words under `slate` in its line's column, above the line's start, top down: what is written
    // under the slate.
    static QList<PdfWord> wordsUnderSlate(const PdfPage &page, const PdfWord &slate,
                                          const ReportScriptPage::PlacedLine &placed)
    {
        QList<PdfWord> under;
        for (const PdfWord &word : page.words)
            if (std::abs(word.box.center().x() - placed.lineAt) < 13 &&
                word.box.top() >= slate.box.bottom() - 1 && word.box.bottom() < placed.top + 20 &&
                word.text != slate.text)
                under << word;
        std::sort(under.begin(), under.end(), [](const PdfWord &a, const PdfWord &b) {
            return std::abs(a.box.top() - b.box.top()) > 1 ? a.box.top() < b.box.top()
                                                           : a.box.left() < b.box.left();
        });
        return under;
    }
    // The page printed on `paper`, which must take one sheet and read cleanly; its view.
    std::unique_ptr<ReportScriptPage> printedOn(const char *paper, PdfText &pdf,
                                                const QString &number = QStringLiteral("12"))
    {
        setting(QXPaperSize, QString::fromLatin1(paper));
        auto view = report(number);
        pdf = write(*view);
        EXPECT_EQ(pdf.pageCount(), 1);
        const QList<OverprintFinding> findings = findingsOnLinedPage(view->printInfo().savingPath());
        EXPECT_TRUE(findings.isEmpty()) << describeOverprints(findings).toStdString();
        return view;
    }
};

class SlateHeadingPlacementTest : public HarbourWallFixture,
                                  public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(SlateHeadingPlacementTest, HeadingsOverDenseScriptStandClearByTheirLines)
{
    const HeadingCase &c = GetParam();
    const auto [s, cue, closing] = harbourWall(120);
    setting(KORVANECamerasShareSlateHeadingFlag, c.shared ? QStringLiteral("1") : QStringLiteral("0"));
    setting(KORVANEShowShotLookOnCameraLinesFlag, c.looks ? QStringLiteral("1") : QStringLiteral("0"));
    for (int i = 0; i < c.takes; ++i) {
        // Zone 3: the columns stand beside the script's text, right of zone 1's.
        const Lined l = line(s, c.slate, i == 0 ? cameraA : cameraB, 3, c.takes == 1 || c.shared ? 1 : 3 + i);
        linePart(l, cue, 1);
        linePart(l, closing, 4, 0.5);
    }
    for (const char *paper : {"LETTER", "A4"}) {
        SCOPED_TRACE(paper);
        PdfText pdf;
        auto view = printedOn(paper, pdf);
        ASSERT_EQ(pdf.pageCount(), 1);

        const auto name = pdf.page(0).findWord(QStringLiteral("MARGARET"));
        ASSERT_TRUE(name);
        QList<qreal> columns;
        for (const ReportScriptPage::PlacedLine &placed : view->paperPage(0).lines)
            columns << placed.lineAt;
        ASSERT_EQ(columns.size(), c.takes);
        std::sort(columns.begin(), columns.end());
        for (qsizetype i = 0; i < c.headings.size(); ++i) {
            const QString &heading = c.headings.at(i);
            // A look too wide for its column at 6 points wraps there: its first line is looked for.
            const QList<PdfWord> found = pdf.page(0).findAllWords(
                heading.startsWith(QStringLiteral("LOOK")) ? QStringLiteral("LOOK") : heading);
            const qsizetype expected = heading.startsWith(QStringLiteral("LOOK")) ? c.takes : 1;
            ASSERT_EQ(found.size(), expected)
                << heading.toStdString() << ": " << pdf.page(0).wordsJoined().toStdString();
            for (qsizetype k = 0; k < found.size(); ++k) {
                const PdfWord &word = found.at(k);
                // A shared heading stands over the middle of its columns; any other text over its own.
                const qreal column = c.shared && k == 0 && expected == 1 && c.takes > 1
                                         ? (columns.first() + columns.last()) / 2
                                         : columns.at(expected == 1 ? i : k);
                EXPECT_NEAR(word.box.center().x(), column, 1.5) << heading.toStdString();
                // Its ten points whole.
                if (!heading.startsWith(QStringLiteral("LOOK"))) {
                    EXPECT_GE(word.box.height(), 13) << heading.toStdString() << " shrunk";
                } else {
                    EXPECT_GE(word.box.height(), 6) << heading.toStdString() << " shrunk past reading";
                }
                // By its line's start, at the cue: no further than a line above it (three over the wrapped
                // looks of columns beside the text) or down beside it.
                EXPECT_GE(word.box.top(), name->box.top() - 4 * 11 - 2) << heading.toStdString();
                EXPECT_LE(word.box.bottom(), name->box.bottom() + 11) << heading.toStdString();
            }
        }
    }
}

// The camera body shown on the camera lines, for a take lined off camera from a speech straight under a
// full paragraph, as a user lines it in the shot window: the body's name stands under the slate and off the
// line's start mark and zigzag, beside the text and, on a busy page, across it.
TEST_F(LinedFixture, TheCameraBodyUnderASlateStandsClearOfItsLine)
{
    setting(KORVANEShowCameraBodyOnCameraLinesFlag, QStringLiteral("1"));
    auto alexa = cameraType(QStringLiteral("Alexa"), 3, QStringLiteral("#0000ff"));
    auto s = scene(QStringLiteral("14"));
    auto heading = part(s, 1, QStringLiteral("INT. HARBOURMASTER'S OFFICE - NIGHT"));
    part(s, 2,
         QStringLiteral("A ledger lies open on the desk. Halloran snaps it shut, looks at the boy a long "
                        "time and blows the lamp out."));
    auto speech =
        part(s, 3, QStringLiteral("It was a light. Out past the point, where there shouldn't be one."),
             QString(), QStringLiteral("YOUNG DECKHAND"));
    auto after = part(s, 2, QStringLiteral("Silence, except for the slap of water."));
    // (zone 3: across the text on the busy page, from slot 8)
    const Lined l = line(s, QStringLiteral("1"), alexa, 3);
    linePart(l, speech, 2);
    linePart(l, after, 1);
    linePart(l, after, 4, 1);
    for (const bool busy : {false, true}) {
        SCOPED_TRACE(busy ? "eight takes, across the text" : "one take, beside the text");
        if (busy)
            for (int take = 2; take <= 8; ++take) {
                const Lined other = line(s, QStringLiteral("2"), cameraB, 1, take);
                linePart(other, heading, 1);
                linePart(other, after, 4, 1);
            }
        auto view = report();
        const PdfText pdf = write(*view);
        ASSERT_EQ(pdf.pageCount(), 1);
        ASSERT_EQ(view->paperPage(0).lines.size(), busy ? 8 : 1);
        EXPECT_EQ(view->paperPage(0).band.at.isEmpty(), busy);
        const QList<OverprintFinding> findings = findingsOnLinedPage(view->printInfo().savingPath());
        EXPECT_TRUE(findings.isEmpty()) << describeOverprints(findings).toStdString();
        qreal lineAt = 0;
        for (const auto &placed : view->paperPage(0).lines)
            if (placed.cameraLineUUID == l.line->cameraLineUUID())
                lineAt = placed.lineAt;
        ASSERT_GT(lineAt, 0);
        const auto body = pdf.page(0).findWord(QStringLiteral("Alexa"));
        ASSERT_TRUE(body) << pdf.page(0).wordsJoined().toStdString();
        EXPECT_NEAR(body->box.center().x(), lineAt, 1.5);
        // No blue of the line's column within the name's letters.
        const QImage image = render(view->printInfo().savingPath(), 0);
        for (const int row : rowsOfColour(image, lineAt, QColor(0, 0, 255))) {
            EXPECT_FALSE(row > body->box.top() + 2 && row < body->box.bottom() - 2)
                << "the line runs through the body's name at " << row;
        }
    }
}

// The long day's longest camera body shown on its line, under its slate, too long for the column at any
// size that reads; and a 40-character body with the shot look after it. With room above the line (a line
// from a cue) the text stands at 6 points or more, wrapped in the column's width, whole, the heading risen
// above its line. A line from the page's first paragraph has no such room under its slate: the text takes a
// place of its own, wrapped wider or beside the line's start, and still prints every word, none cut to "…".
// Over nothing else either way, nothing in the paper's top 20 points, on Letter and on A4.
TEST_F(HarbourWallFixture, ALongCameraBodyWrapsAtASizeThatReadsAboveItsLine)
{
    setting(KORVANEShowCameraBodyOnCameraLinesFlag, QStringLiteral("1"));
    const QString title = LongDayFixture::cameraTypeTitles().last();
    ASSERT_EQ(title, QStringLiteral("RED V-Raptor XL Underwater Housing Kit"));
    const QString forty = QStringLiteral("Sony Venice 2 on a Rialto Technocrane 30");
    ASSERT_EQ(forty.size(), 40);
    struct Body {
        QString title;
        bool look;
        QString cuePage;
        QString topPage;
    };
    for (const Body &body : {Body{title, false, QStringLiteral("12"), QStringLiteral("13")},
                             Body{forty, true, QStringLiteral("22"), QStringLiteral("23")}}) {
        SCOPED_TRACE(body.title.toStdString());
        setting(KORVANEShowShotLookOnCameraLinesFlag, body.look ? QStringLiteral("1") : QStringLiteral("0"));
        auto type = cameraType(body.title, 10, QStringLiteral("#0000ff"));
        const auto [s, cue, closing] = harbourWall(60, body.cuePage);
        // A scene whose line starts at its heading, the page's first paragraph.
        auto top = scene(body.topPage + QStringLiteral("S"), body.topPage);
        auto topHeading = part(top, 1, QStringLiteral("EXT. HARBOUR WALL - DAWN"), body.topPage);
        auto topClosing = part(top, 2, LongDayFixture::words(60), body.topPage);
        for (const auto &[from, to] : {std::pair{cue, closing}, std::pair{topHeading, topClosing}}) {
            const Lined l = line(from == cue ? s : top, QStringLiteral("14A"), type, 1);
            linePart(l, from, 1);
            linePart(l, to, 4, 0.5);
        }
        // What the line is headed with under its slate: the body, and its look after a dash.
        const QString label = body.look ? body.title + QStringLiteral("-LOOK1") : body.title;
        for (const char *paper : {"LETTER", "A4"})
            for (const bool roomAbove : {true, false}) {
                SCOPED_TRACE(std::string(paper) +
                             (roomAbove ? ", from a cue" : ", from the page's first paragraph"));
                PdfText pdf;
                auto view = printedOn(paper, pdf, roomAbove ? body.cuePage : body.topPage);
                ASSERT_EQ(pdf.pageCount(), 1);
                const PdfPage &page = pdf.page(0);
                ASSERT_EQ(view->paperPage(0).lines.size(), 1);
                const ReportScriptPage::PlacedLine placed = view->paperPage(0).lines.front();
                const auto slate = page.findWord(QStringLiteral("14A"));
                ASSERT_TRUE(slate);
                EXPECT_GE(slate->box.top(), 20);
                // The heading's small words (the script's and the page number's are taller), top down.
                QList<PdfWord> small;
                for (const PdfWord &word : page.words)
                    if (word.box.height() < 10.5)
                        small << word;
                std::sort(small.begin(), small.end(), [](const PdfWord &a, const PdfWord &b) {
                    return std::abs(a.box.top() - b.box.top()) > 1 ? a.box.top() < b.box.top()
                                                                   : a.box.left() < b.box.left();
                });
                QString read;
                for (const PdfWord &word : std::as_const(small)) {
                    read += word.text;
                    EXPECT_GE(word.box.height(), 6) << word.text.toStdString() << " shrunk past reading";
                    EXPECT_FALSE(word.text.contains(QChar(0x2026))) << word.text.toStdString() << " cut";
                    // By its line: over its column, or just beside it.
                    EXPECT_LT(std::max(word.box.left() - placed.lineAt, placed.lineAt - word.box.right()), 60)
                        << word.text.toStdString() << " far from its line";
                }
                EXPECT_EQ(read.toStdString(), QString(label).remove(QLatin1Char(' ')).toStdString());
                if (!roomAbove && paper == std::string("LETTER"))
                    savePdfFirstPage(view->printInfo().savingPath(),
                                     body.look ? QStringLiteral("ReportScriptPage-longCameraBodyAndLook")
                                               : QStringLiteral("ReportScriptPage-longCameraBody"));
                if (roomAbove) {
                    // In the column, under the slate.
                    for (const PdfWord &word : wordsUnderSlate(page, *slate, placed))
                        EXPECT_LE(word.box.right(), placed.lineAt + 13.5)
                            << word.text.toStdString() << " out of its column";
                    EXPECT_EQ(wordsUnderSlate(page, *slate, placed).size(), small.size());
                }
            }
    }
}

// Four takes lined from the same cue beside the text, each camera's long body shown on its line: the
// lines stand 12 to 16 points apart, far closer than their bodies are wide. Each body finds a place of its
// own by its line, whole, at 6 points or more: no body over another, over a slate, a line's strokes or
// marks, or the script's letters, on Letter and on A4; with and without the shot looks after them; under
// each line's own slate, and under one slate the four cameras share.
TEST_F(HarbourWallFixture, LongCameraBodiesOfLinesSideBySideKeepClearOfEachOther)
{
    setting(KORVANEShowCameraBodyOnCameraLinesFlag, QStringLiteral("1"));
    const QStringList bodies = LongDayFixture::cameraTypeTitles()
                               << QStringLiteral("Sony Venice 2 on a Rialto Technocrane 30");
    // Page 12: each line its own slate; page 13: the four cameras of one slate, under one shared heading.
    QList<std::shared_ptr<CameraType>> types;
    for (qsizetype i = 0; i < bodies.size(); ++i)
        types << cameraType(bodies.at(i), 10 + i, QStringLiteral("#0000ff"));
    for (const QString &number : {QStringLiteral("12"), QStringLiteral("13")}) {
        const auto [s, cue, closing] = harbourWall(60, number);
        for (qsizetype i = 0; i < bodies.size(); ++i) {
            const QString slate = number == QStringLiteral("12")
                                      ? QStringLiteral("14%1").arg(QChar(char16_t(u'A' + i)))
                                      : QStringLiteral("15A");
            const Lined l = line(s, slate, types.at(i), 1);
            linePart(l, cue, 1);
            linePart(l, closing, 4, 0.5 + 0.1 * qreal(i));
        }
    }
    for (const auto &[looks, number] :
         {std::pair{false, QStringLiteral("12")}, std::pair{true, QStringLiteral("12")},
          std::pair{false, QStringLiteral("13")}, std::pair{true, QStringLiteral("13")}}) {
        SCOPED_TRACE(number == QStringLiteral("12") ? "each its own slate" : "one slate shared");
        setting(KORVANEShowShotLookOnCameraLinesFlag, looks ? QStringLiteral("1") : QStringLiteral("0"));
        QString expected;
        for (const QString &body : bodies)
            expected += looks ? body + QStringLiteral("-LOOK1") : body;
        expected.remove(QLatin1Char(' '));
        std::sort(expected.begin(), expected.end());
        for (const char *paper : {"LETTER", "A4"}) {
            SCOPED_TRACE(std::string(paper) + (looks ? ", with the looks" : ""));
            PdfText pdf;
            auto view = printedOn(paper, pdf, number);
            ASSERT_EQ(pdf.pageCount(), 1);
            const ReportScriptPage::PaperPage placed = view->paperPage(0);
            ASSERT_EQ(placed.lines.size(), bodies.size());
            EXPECT_FALSE(placed.band.at.isEmpty()) << "the lines stand beside the text";
            // Every letter of every body printed, none cut, each by its own line's column.
            QString read;
            for (const PdfWord &word : pdf.page(0).words) {
                if (word.box.height() >= 10.5 || word.text == QStringLiteral("15A"))
                    continue;
                read += word.text;
                EXPECT_GE(word.box.height(), 6) << word.text.toStdString() << " shrunk past reading";
                EXPECT_FALSE(word.text.contains(QChar(0x2026))) << word.text.toStdString() << " cut";
                const bool byALine =
                    std::any_of(placed.lines.cbegin(), placed.lines.cend(), [&](const auto &line) {
                        return std::max(word.box.left() - line.lineAt, line.lineAt - word.box.right()) < 60;
                    });
                EXPECT_TRUE(byALine) << word.text.toStdString() << " far from the lines";
            }
            std::sort(read.begin(), read.end());
            EXPECT_EQ(read.toStdString(), expected.toStdString());
            if (looks && paper == std::string("LETTER"))
                savePdfFirstPage(view->printInfo().savingPath(),
                                 number == QStringLiteral("12")
                                     ? QStringLiteral("ReportScriptPage-longCameraBodiesSideBySide")
                                     : QStringLiteral("ReportScriptPage-longCameraBodiesSharedSlate"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DenseScript, SlateHeadingPlacementTest,
                         ::testing::Values(HeadingCase{"oneTakeFromACueUnderAFullParagraph",
                                                       true,
                                                       false,
                                                       1,
                                                       QStringLiteral("14C"),
                                                       {QStringLiteral("14C")}},
                                           HeadingCase{"twoTakesSideBySideEachHeaded",
                                                       false,
                                                       false,
                                                       2,
                                                       QStringLiteral("14B"),
                                                       {QStringLiteral("14B:3"), QStringLiteral("14B:4")}},
                                           HeadingCase{"twoCamerasSharingAHeadingWithTheirLooks",
                                                       true,
                                                       true,
                                                       2,
                                                       QStringLiteral("14D"),
                                                       {QStringLiteral("14D"), QStringLiteral("LOOK3")}}),
                         [](const ::testing::TestParamInfo<HeadingCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
