// Where a lined page's slate headings print when the script is dense: a take lined from a cue under a full
// paragraph has only the one blank line above its start, and headings of neighbouring columns meet. Every
// heading reads whole at its size, in its own column by its line's start, and over nothing else.

#include "LinedFixture.h"

#include "support/LongDayFixture.h"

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

class SlateHeadingPlacementTest : public LinedFixture, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(SlateHeadingPlacementTest, HeadingsOverDenseScriptStandClearByTheirLines)
{
    const HeadingCase &c = GetParam();
    auto s = scene(QStringLiteral("14"));
    part(s, 1, QStringLiteral("EXT. HARBOUR WALL, THE OLD LIGHTHOUSE STEPS AND THE FERRY RAMP - NIGHT"));
    part(s, 2, LongDayFixture::words(120));
    auto cue = part(s, 3, LongDayFixture::words(40), QString(), QStringLiteral("MARGARET"));
    auto closing = part(s, 2, LongDayFixture::words(60));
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
        setting(QXPaperSize, QString::fromLatin1(paper));
        auto view = report();
        const PdfText pdf = write(*view);
        ASSERT_EQ(pdf.pageCount(), 1);
        const QList<OverprintFinding> findings = findingsOnLinedPage(view->printInfo().savingPath());
        EXPECT_TRUE(findings.isEmpty()) << describeOverprints(findings).toStdString();

        const auto name = pdf.page(0).findWord(QStringLiteral("MARGARET"));
        ASSERT_TRUE(name);
        QList<qreal> columns;
        for (const ReportScriptPage::PlacedLine &placed : view->paperPage(0).lines)
            columns << placed.lineAt;
        ASSERT_EQ(columns.size(), c.takes);
        std::sort(columns.begin(), columns.end());
        for (qsizetype i = 0; i < c.headings.size(); ++i) {
            const QString &heading = c.headings.at(i);
            const QList<PdfWord> found = pdf.page(0).findAllWords(heading);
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
                }
                // By its line's start, at the cue: no further than a line above it (two over the looks of
                // columns beside the text) or down beside it.
                EXPECT_GE(word.box.top(), name->box.top() - 3 * 11 - 2) << heading.toStdString();
                EXPECT_LE(word.box.bottom(), name->box.bottom() + 11) << heading.toStdString();
            }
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
