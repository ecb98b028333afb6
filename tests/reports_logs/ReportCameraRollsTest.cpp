// The camera roll list, written to PDF and read back: a page per roll sorted by camera and roll, 40 rows
// under the first roll block of a letter page and 43 on a continued page, processing notes whole.

#include "LogFixture.h"

#include "platform/data/Constants.h"
#include "platform/data/records/CameraType.h"
#include "reports/ReportCameraRolls.h"

namespace {

class ReportCameraRollsTest : public LogReportTest {
protected:
    void SetUp() override { made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize); }
};

TEST_F(ReportCameraRollsTest, EachRollOnItsOwnPageAndRowsGoOnOverPages)
{
    auto scene = made.addScene(QStringLiteral("4"));
    auto day = made.addShootDay(1);
    auto typeA = made.addCameraType(QStringLiteral("A"), 1);
    auto typeB = made.addCameraType(QStringLiteral("B"), 2);
    auto b2 = addRoll(QStringLiteral("2"), typeB->cameraTypeUUID());
    auto a10 = addRoll(QStringLiteral("10"), typeA->cameraTypeUUID());
    auto a9 = addRoll(QStringLiteral("9"), typeA->cameraTypeUUID());
    a10->setProcessingNotes(
        QStringLiteral("Push one stop ") +
        QStringList(QList<QString>(60, QStringLiteral("then hold"))).join(QLatin1Char(' ')));
    a10->save();
    auto shot = made.addShot(scene, day, QStringLiteral("4A"));
    auto camera = addCamera(shot);
    for (int take = 1; take <= 45; ++take)
        addClip(made.addTake(shot, take), camera,
                {.status = take == 2 ? QStringLiteral("Circle") : QStringLiteral("Active"), .roll = a9});
    addClip(made.addTake(shot, 46), camera, {.roll = b2});
    addClip(made.addTake(shot, 47), camera, {.complete = false, .roll = b2});

    const QString before = everything();
    ReportCameraRolls report(made.production(), setUp(QStringLiteral("rolls.pdf"), {20, 10, 35, 35}));
    const PdfText pdf = write(report);
    EXPECT_EQ(report.overflowCount(), 0);
    // A-9 with 45 takes: 40 on its first page, 5 on the next; then A-10 alone, then B-2.
    ASSERT_EQ(pdf.pageCount(), 4);
    for (int page = 0; page < 4; ++page)
        EXPECT_TRUE(pdf.page(page).findPhrase(QStringLiteral("CAMERA ROLLS")));
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("4A: 40")));
    EXPECT_FALSE(pdf.page(0).findPhrase(QStringLiteral("4A: 41")));
    const auto continued = pdf.page(1).findPhrase(QStringLiteral("4A: 41"));
    ASSERT_TRUE(continued);
    EXPECT_NEAR(continued->box.top(), 792 + 20 + 72 - 792, 2);
    const auto first = pdf.page(0).findWord(QStringLiteral("CAMERAROLL:"));
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->box.top(), 20 + 57, 2);
    const auto second = pdf.page(2).findWord(QStringLiteral("CAMERAROLL:"));
    ASSERT_TRUE(second);
    EXPECT_NEAR(second->box.top(), 20 + 72, 2);
    EXPECT_TRUE(pdf.page(2).findWord(QStringLiteral("10")));
    EXPECT_EQ(pdf.page(2).findAllWords(QStringLiteral("hold")).size(), 60) << "processing notes whole";
    EXPECT_TRUE(pdf.page(3).findPhrase(QStringLiteral("4A: 46")));
    EXPECT_FALSE(pdf.page(3).findPhrase(QStringLiteral("4A: 47"))) << "a take not cut";
    EXPECT_EQ(everything(), before);
}

TEST_F(ReportCameraRollsTest, NoRollsGivesOnePage)
{
    ReportCameraRolls report(made.production(), setUp(QStringLiteral("none.pdf"), {20, 10, 35, 35}));
    const PdfText pdf = write(report);
    EXPECT_EQ(pdf.pageCount(), 1);
}

} // namespace
