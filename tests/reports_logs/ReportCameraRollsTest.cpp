// The camera roll list, written to PDF and read back: a page per roll sorted by camera and roll, 40 rows
// under the first roll block of a letter page and 43 on a continued page, processing notes whole.

#include "LogFixture.h"

#include "platform/data/Constants.h"
#include "platform/data/records/CameraType.h"
#include "reports/ReportCameraRolls.h"
#include "support/PdfOverprint.h"
#include "support/PdfPagePicture.h"
#include "support/PdfWrappedName.h"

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
    const auto first = pdf.page(0).findWord(QStringLiteral("Roll:"));
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->box.top(), 20 + 57, 2);
    const auto second = pdf.page(2).findWord(QStringLiteral("Roll:"));
    ASSERT_TRUE(second);
    EXPECT_NEAR(second->box.top(), 20 + 72, 2);
    EXPECT_TRUE(pdf.page(2).findWord(QStringLiteral("10")));
    EXPECT_EQ(pdf.page(2).findAllWords(QStringLiteral("hold")).size(), 60) << "processing notes whole";
    EXPECT_TRUE(pdf.page(3).findPhrase(QStringLiteral("4A: 46")));
    EXPECT_FALSE(pdf.page(3).findPhrase(QStringLiteral("4A: 47"))) << "a take not cut";
    EXPECT_EQ(everything(), before);
}

// A roll named as the camera department names it, too long for its cell even at the smallest size, wraps
// in it, and its processing notes begin under its last line: nothing meets.
TEST_F(ReportCameraRollsTest, ALongRollNameWrapsAndTheProcessingNotesMoveDown)
{
    const QString name = QStringLiteral("A036-01 UNDERWATER HOUSING RAPTOR XL KIT");
    auto roll = addRoll(name);
    roll->setProcessingNotes(QStringLiteral("Push one stop, then hold for the night exteriors"));
    roll->save();
    ReportCameraRolls report(made.production(), setUp(QStringLiteral("long roll.pdf"), {20, 10, 35, 35}));
    const PdfText pdf = write(report);
    ASSERT_GE(pdf.pageCount(), 1);
    EXPECT_TRUE(printsWhole(pdf.page(0), name));
    EXPECT_TRUE(printsCleanly(report.printInfo().savingPath(), {.margins = QMarginsF(35, 20, 35, 10)}));
    const auto label = pdf.page(0).findWord(QStringLiteral("Roll:"));
    const auto notes = pdf.page(0).findWord(QStringLiteral("Push"));
    const auto kit = pdf.page(0).findWord(QStringLiteral("KIT"));
    ASSERT_TRUE(label && notes && kit);
    EXPECT_GT(notes->box.top(), kit->box.bottom());
    EXPECT_GT(notes->box.top(), label->box.top() + 20) << "the notes moved down with the name";
}

TEST_F(ReportCameraRollsTest, NoRollsGivesOnePage)
{
    ReportCameraRolls report(made.production(), setUp(QStringLiteral("none.pdf"), {20, 10, 35, 35}));
    const PdfText pdf = write(report);
    EXPECT_EQ(pdf.pageCount(), 1);
}

// Whether the rendered page holds ink within a point of (x, y), in points.
bool inkNear(const QImage &page, double x, double y)
{
    const double scale = page.width() / 612.0;
    for (int dy = -int(scale); dy <= int(scale); ++dy)
        for (int dx = -int(scale); dx <= int(scale); ++dx) {
            const QPoint at(int(x * scale) + dx, int(y * scale) + dy);
            if (page.rect().contains(at) && qGray(page.pixel(at)) < 128)
                return true;
        }
    return false;
}

// A circled take's label is ringed by an oval inscribed in its row, a held take's boxed 4 points narrower
// and 2 less tall, an active or ignored take's left bare. Clips of a take without an identity (as a damaged
// file or an older peer's may hold) are numbered on: .1 at the start of a roll, .2 and .3 after a take.
TEST_F(ReportCameraRollsTest, CircledTakesAreRingedHeldOnesBoxedAndTakesWithoutAnIdentityNumberedOn)
{
    auto scene = made.addScene(QStringLiteral("4"));
    auto day = made.addShootDay(1);
    auto typeA = made.addCameraType(QStringLiteral("A"), 1);
    auto five = addRoll(QStringLiteral("5"), typeA->cameraTypeUUID());
    auto six = addRoll(QStringLiteral("6"), typeA->cameraTypeUUID());
    auto shot = made.addShot(scene, day, QStringLiteral("4A"));
    auto a = addCamera(shot, QStringLiteral("A"));
    auto b = addCamera(shot, QStringLiteral("B"));
    auto c = addCamera(shot, QStringLiteral("C"));
    const char *statuses[] = {"Hold", "Circle", "Active", "Ignore"};
    for (int take = 1; take <= 4; ++take)
        addClip(made.addTake(shot, take), a,
                {.status = QString::fromLatin1(statuses[take - 1]), .roll = five});
    auto blank = made.addTake(shot, 5);
    addClip(blank, a, {.roll = five});
    addClip(blank, b, {.roll = five});
    addClip(blank, c, {.roll = six});
    for (const char *table : {"tblTake", "tblTakeCameraSetting", "tblClip"})
        made.db()->execute(
            QStringLiteral("UPDATE %1 SET TakeUUID = '' WHERE TakeUUID = ?").arg(QString::fromLatin1(table)),
            {blank->takeUUID()});

    ReportCameraRolls report(made.production(), setUp(QStringLiteral("marks.pdf"), {20, 10, 35, 35}));
    const PdfText pdf = write(report);
    ASSERT_EQ(pdf.pageCount(), 2);
    // Rows of 15 points under the roll block, from T + 57 + 40.
    const QStringList rows{QStringLiteral("4A: 1"), QStringLiteral("4A: 2"),   QStringLiteral("4A: 3"),
                           QStringLiteral("4A: 4"), QStringLiteral("4A: 5.2"), QStringLiteral("4A: 5.3")};
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const auto row = pdf.page(0).findPhrase(rows[i]);
        ASSERT_TRUE(row) << rows[i].toStdString() << " in " << pdf.page(0).wordsJoined().toStdString();
        EXPECT_NEAR(row->box.center().y(), 117 + 15 * i + 7.5, 3) << rows[i].toStdString();
        EXPECT_NEAR(row->box.center().x(), 35 + 2 + 42.5, 2) << rows[i].toStdString();
    }
    EXPECT_FALSE(pdf.page(0).findPhrase(QStringLiteral("4A: 5.1")));
    const auto startOfRoll = pdf.page(1).findPhrase(QStringLiteral("4A: 5.1"));
    ASSERT_TRUE(startOfRoll) << pdf.page(1).wordsJoined().toStdString();
    EXPECT_NEAR(startOfRoll->box.center().y(), 20 + 72 + 40 + 7.5, 3);

    // The marks as printed: the row's left middle, its top left corner and the oval's right end.
    const QImage page = renderedPdfPage(report.printInfo().savingPath(), 0, 288);
    ASSERT_FALSE(page.isNull());
    struct Mark {
        bool leftEdge;
        bool corner;
        bool rightEnd;
    };
    const Mark expected[] = {
        {true, true, false}, {true, false, true}, {false, false, false}, {false, false, false}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(statuses[i]);
        const double y = 117 + 15 * i;
        EXPECT_EQ(inkNear(page, 37, y + 7.5), expected[i].leftEdge);
        EXPECT_EQ(inkNear(page, 37.5, y + 0.5), expected[i].corner);
        EXPECT_EQ(inkNear(page, 37 + 85, y + 7.5), expected[i].rightEnd);
    }
    // The box is 81 by 13: its right edge and its foot.
    EXPECT_TRUE(inkNear(page, 37 + 81, 117 + 7));
    EXPECT_TRUE(inkNear(page, 37 + 20, 117 + 13));
}

} // namespace
