// The sound roll list, written to PDF and read back: a page per sound roll, rows continued under no
// heading, the star of a repeated take number, a long description wrapped whole.

#include "LogFixture.h"

#include "platform/data/Constants.h"
#include "reports/ReportSoundRolls.h"

namespace {

// Three takes go on roll S1, two on S2 and one unfinished take on S3; the report is then written
// and its pages are searched for what each roll must and must not show.
TEST_F(LogReportTest, SoundRollsAPagePerRollAndRowsWhole)
{
    made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
    auto scene = made.addScene(QStringLiteral("9"));
    auto day = made.addShootDay(1);
    auto shot = made.addShot(scene, day, QStringLiteral("9C"));
    auto camera = addCamera(shot);
    QStringList words;
    // The words are all different, w0 to w119, so a single one lost in wrapping can be named.
    for (int i = 0; i < 120; ++i)
        words << QStringLiteral("w%1").arg(i);
    for (int take = 1; take <= 3; ++take)
        addClip(made.addTake(shot, take), camera, {.soundRoll = QStringLiteral("S1")});
    // The status Ignore is what the page must show as CUT.
    addClip(made.addTake(shot, 4), camera,
            {.status = QStringLiteral("Ignore"),
             .soundRoll = QStringLiteral("S2"),
             .description = words.join(QLatin1Char(' '))});
    // A second take 4 on the same camera, which gives the starred number.
    auto again = made.addTake(shot, 4);
    addClip(again, camera, {.soundRoll = QStringLiteral("S2")});
    addClip(made.addTake(shot, 5), camera, {.soundRoll = QStringLiteral("S3"), .complete = false});

    // Taken once the records are complete; the same call at the end shows that making the report
    // changed none of them.
    const QString before = everything();
    ReportSoundRolls report(made.production(), setUp(QStringLiteral("sound.pdf"), {20, 10, 35, 35}));
    const PdfText pdf = write(report);
    EXPECT_EQ(report.overflowCount(), 0);
    ASSERT_EQ(pdf.pageCount(), 2) << "S3 holds only a take not cut";
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("SOUND ROLLS")));
    EXPECT_TRUE(pdf.page(0).findWord(QStringLiteral("S1")));
    EXPECT_FALSE(pdf.page(0).findWord(QStringLiteral("S2")));
    const auto heading = pdf.page(0).findWord(QStringLiteral("SOUNDROLL:"));
    ASSERT_TRUE(heading);
    // The top margin of 20 and 57 points of page heading put it at 77.
    EXPECT_NEAR(heading->box.top(), 20 + 57, 2);
    EXPECT_TRUE(pdf.page(1).findWord(QStringLiteral("S2")));
    EXPECT_TRUE(pdf.page(1).findWord(QStringLiteral("CUT")));
    EXPECT_TRUE(pdf.page(1).findWord(QStringLiteral("*4"))) << "the second take 4 of the shot's camera";
    // Split into whole words, so that w1 is not found inside w11.
    const QStringList read = pdf.page(1).wordsJoined().split(QLatin1Char(' '));
    for (const QString &word : std::as_const(words))
        EXPECT_TRUE(read.contains(word)) << word.toStdString();
    EXPECT_EQ(everything(), before);
}

} // namespace
