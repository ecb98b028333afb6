// The wild track list, written to PDF and read back: only wild tracks, the slate and description on the
// first row of each wild track (two with the same slate text each show theirs), a repeated take starred;
// the row grid stroked 1 point wide.

#include "LogFixture.h"

#include "platform/data/Constants.h"
#include "reports/ReportWildTracks.h"
#include "support/PdfOverprint.h"
#include "support/PdfWrappedName.h"

#include <QImage>
#include <poppler/qt6/poppler-qt6.h>

namespace {

TEST_F(LogReportTest, WildTracksEachShowTheirOwnDescription)
{
    made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
    auto scene = made.addScene(QStringLiteral("2"));
    auto day = made.addShootDay(1);
    auto slateShot = made.addShot(scene, day, QStringLiteral("2A"));
    addClip(made.addTake(slateShot, 1), addCamera(slateShot));
    auto first = made.addShot(scene, day, QStringLiteral("WT1"), Shot::wildTrack());
    first->setDescription(QStringLiteral("Room tone barn"));
    first->save();
    auto camera = addCamera(first);
    addClip(made.addTake(first, 1, QStringLiteral("01/05/2026 09:00:00")), camera,
            {.soundRoll = QStringLiteral("4")});
    addClip(made.addTake(first, 1, QStringLiteral("01/05/2026 09:01:00")), camera,
            {.soundRoll = QStringLiteral("4")});
    auto second = made.addShot(scene, day, QStringLiteral("WT1"), Shot::wildTrack());
    second->setDescription(QStringLiteral("Crickets at dusk"));
    second->save();
    addClip(made.addTake(second, 1, QStringLiteral("01/05/2026 10:00:00")), addCamera(second),
            {.status = QStringLiteral("Ignore"), .soundRoll = QString()});

    const QString before = everything();
    ReportWildTracks report(made.production(), setUp(QStringLiteral("wt.pdf"), {20, 10, 35, 35}));
    const PdfText pdf = write(report);
    ASSERT_EQ(pdf.pageCount(), 1);
    const PdfPage page = pdf.page(0);
    EXPECT_TRUE(page.findPhrase(QStringLiteral("WILD TRACKS")));
    EXPECT_FALSE(page.findWord(QStringLiteral("2A"))) << "a slate is no wild track";
    EXPECT_EQ(page.findAllWords(QStringLiteral("WT1")).size(), 2);
    EXPECT_TRUE(page.findPhrase(QStringLiteral("Room tone barn")));
    EXPECT_TRUE(page.findPhrase(QStringLiteral("Crickets at dusk")));
    EXPECT_TRUE(page.findWord(QStringLiteral("1*")));
    EXPECT_TRUE(page.findWord(QStringLiteral("CUT")));
    EXPECT_TRUE(page.findWord(QStringLiteral("?")));
    EXPECT_EQ(report.overflowCount(), 0);
    EXPECT_EQ(everything(), before);
}

// A sound roll named in 40 characters wraps inside its circle on its first row, and its row grows to hold
// both; the next wild track's row starts below, its roll of the lab's number alone keeping its row.
TEST_F(LogReportTest, ALongSoundRollWrapsInsideItsCircleAndItsRowGrows)
{
    made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
    auto scene = made.addScene(QStringLiteral("3"));
    auto day = made.addShootDay(1);
    const QString name = QStringLiteral("SND036-01 ISO TRACKS BOOM PLANT AND LAVS");
    auto first = made.addShot(scene, day, QStringLiteral("WT7"), Shot::wildTrack());
    addClip(made.addTake(first, 1, QStringLiteral("01/05/2026 09:00:00")), addCamera(first),
            {.soundRoll = name});
    auto second = made.addShot(scene, day, QStringLiteral("WT8"), Shot::wildTrack());
    addClip(made.addTake(second, 1, QStringLiteral("01/05/2026 09:05:00")), addCamera(second),
            {.soundRoll = QStringLiteral("SND037-01")});
    auto third = made.addShot(scene, day, QStringLiteral("WT9"), Shot::wildTrack());
    addClip(made.addTake(third, 1, QStringLiteral("01/05/2026 09:10:00")), addCamera(third),
            {.soundRoll = QStringLiteral("SND038-01")});
    ReportWildTracks report(made.production(), setUp(QStringLiteral("long roll.pdf"), {20, 10, 35, 35}));
    const PdfText pdf = write(report);
    ASSERT_EQ(pdf.pageCount(), 1);
    EXPECT_TRUE(printsCleanly(report.printInfo().savingPath(), {.margins = QMarginsF(35, 20, 35, 10)}));
    EXPECT_TRUE(printsWhole(pdf.page(0), name));
    const auto wt7 = pdf.page(0).findWord(QStringLiteral("WT7"));
    const auto wt8 = pdf.page(0).findWord(QStringLiteral("WT8"));
    const auto wt9 = pdf.page(0).findWord(QStringLiteral("WT9"));
    ASSERT_TRUE(wt7 && wt8 && wt9);
    EXPECT_GT(wt8->box.top() - wt7->box.top(), 40) << "the long roll's row grew";
    EXPECT_NEAR(wt9->box.top() - wt8->box.top(), 18, 1) << "a roll that fits keeps the row of 18 points";
}

// The row grid is stroked 1 point wide as written, not as the hairline the PDF writer draws for a pen it was
// never handed: rendered at 288 dpi, a grid line across a row is 4 pixels of black.
TEST_F(LogReportTest, WildTrackRowLinesAreOnePointWide)
{
    made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
    auto scene = made.addScene(QStringLiteral("3"));
    auto day = made.addShootDay(1);
    auto shot = made.addShot(scene, day, QStringLiteral("WT7"), Shot::wildTrack());
    addClip(made.addTake(shot, 1, QStringLiteral("01/05/2026 09:00:00")), addCamera(shot),
            {.soundRoll = QStringLiteral("4")});
    ReportWildTracks report(made.production(), setUp(QStringLiteral("lines.pdf"), {20, 10, 35, 35}));
    const PdfText pdf = write(report);
    ASSERT_EQ(pdf.pageCount(), 1);
    const std::unique_ptr<Poppler::Document> document =
        Poppler::Document::load(report.printInfo().savingPath());
    ASSERT_TRUE(document);
    const QImage image = document->page(0)->renderToImage(288, 288);
    ASSERT_FALSE(image.isNull());
    // The first row runs from T + 57 = 77 down 18 points; its slate column ends at L + 54 = 89.
    const int y = 4 * (77 + 9);
    int dark = 0;
    for (int x = 4 * 89 - 8; x <= 4 * 89 + 8; ++x)
        dark += image.pixelColor(x, y).lightness() < 100 ? 1 : 0;
    EXPECT_GE(dark, 3);
    EXPECT_LE(dark, 5);
}

} // namespace
