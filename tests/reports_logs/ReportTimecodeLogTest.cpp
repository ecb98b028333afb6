// The daily timecode log, written to PDF and read back: 69-point entries nine to a letter page, photo rows
// of four above a take's first entry, the footnote's room, setup numbers, and an empty day.

#include "LogFixture.h"

#include "platform/data/Constants.h"
#include "platform/data/records/TakePhoto.h"
#include "reports/ReportCoverage.h"
#include "reports/ReportTimecodeLog.h"
#include "support/JpegSamples.h"
#include "support/PdfImages.h"

namespace {

class ReportTimecodeLogTest : public LogReportTest {
protected:
    void SetUp() override
    {
        made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
        scene = made.addScene(QStringLiteral("3"));
        day = made.addShootDay(2);
    }
    std::shared_ptr<Scene> scene;
    std::shared_ptr<StripBoardDay> day;
};

TEST_F(ReportTimecodeLogTest, NineEntriesToALetterPage)
{
    EXPECT_FALSE(ReportTimecodeLog::forShootDay(made.production(), day, 0, 1,
                                                setUp(QStringLiteral("e.pdf"), {20, 10, 35, 35}), false));
    auto shot = made.addShot(scene, day, QStringLiteral("3A"));
    auto camera = addCamera(shot);
    for (int take = 1; take <= 10; ++take)
        addClip(made.addTake(shot, take), camera, {.soundRoll = QString()});
    const QString before = everything();
    auto report = ReportTimecodeLog::forShootDay(made.production(), day, 0, 1,
                                                 setUp(QStringLiteral("tc.pdf"), {20, 10, 35, 35}), false);
    ASSERT_TRUE(report);
    const PdfText pdf = write(*report);
    EXPECT_EQ(report->overflowCount(), 0);
    ASSERT_EQ(pdf.pageCount(), 2);
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("DAILY TIMECODE LOG")));
    // Take numbers stand in their cell, 69 points apart.
    QList<qreal> tops;
    for (const PdfWord &word : pdf.page(0).words)
        if (word.box.left() > 35 + 45 && word.box.right() < 35 + 72 && word.box.top() > 76)
            tops << word.box.top();
    ASSERT_EQ(tops.size(), 9);
    for (int i = 1; i < 9; ++i)
        EXPECT_NEAR(tops.at(i) - tops.at(i - 1), 69, 1);
    EXPECT_TRUE(pdf.page(1).findWord(QStringLiteral("10")));
    EXPECT_EQ(everything(), before);
}

TEST_F(ReportTimecodeLogTest, PhotoRowsOfFourAboveTheTakesFirstEntry)
{
    EXPECT_EQ(ReportTimecodeLog::photoBlockHeight(4), 96);
    EXPECT_EQ(ReportTimecodeLog::photoBlockHeight(5), 192);
    EXPECT_EQ(ReportTimecodeLog::photoBlockHeight(9), 288);
    auto shot = made.addShot(scene, day, QStringLiteral("3B"));
    auto a = addCamera(shot, QStringLiteral("A"));
    auto b = addCamera(shot, QStringLiteral("B"));
    auto take = made.addTake(shot, 1);
    addClip(take, a, {.vfx = true});
    addClip(take, b);
    addPhotos(take, 5);
    addDayNote(day, QStringLiteral("Plate for the window comp"));
    auto report = ReportTimecodeLog::forShootDay(made.production(), day, 0, 1,
                                                 setUp(QStringLiteral("ph.pdf"), {20, 10, 35, 35}), true);
    ASSERT_TRUE(report);
    const PdfText pdf = write(*report);
    ASSERT_EQ(pdf.pageCount(), 1);
    const auto slate = pdf.page(0).findAllWords(QStringLiteral("3B"));
    ASSERT_EQ(slate.size(), 2);
    // Two photo rows (96 each) above the first entry.
    EXPECT_NEAR(slate.at(0).box.top(), 20 + 57 + 192 + 2, 3);
    const auto footnote = pdf.page(0).findPhrase(QStringLiteral("* - VFX shot"));
    const auto note = pdf.page(0).findPhrase(QStringLiteral("Plate for the window comp"));
    ASSERT_TRUE(footnote);
    ASSERT_TRUE(note);
    EXPECT_GE(note->box.top(), footnote->box.bottom()) << "the note does not print over the footnote";
    EXPECT_TRUE(pdf.page(0).findWord(QStringLiteral("1*")));
}

// Into the PDF file a stored photo goes as its JPEG stands, where the report draws it; one far bigger than
// its cell, or turned by its EXIF block, is decoded and drawn as before, at twice the size it is drawn.
TEST_F(ReportTimecodeLogTest, StoredPhotosGoIntoTheFileAsTheyStand)
{
    const QImage kept = quarteredPicture({432, 324});
    const QImage small = quarteredPicture({320, 240});
    const QImage big = quarteredPicture({1600, 1200});
    const QByteArray turned = withSegment(jpegOf(small), exifOrientation(6));
    struct Case {
        const char *what;
        QByteArray jpeg;
        bool asStored;
        QImage shown; // null: not compared
    };
    const QList<Case> cases = {
        {"a photo as the production keeps them", jpegOf(kept), true, kept},
        {"a smaller one", jpegOf(small), true, small},
        {"one far bigger than its cell", jpegOf(big), false, big},
        {"one turned by its EXIF block", turned, false, {}},
    };
    int dayNumber = 20;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto shootDay = made.addShootDay(dayNumber++);
        auto shot = made.addShot(scene, shootDay, QStringLiteral("7C"));
        auto take = made.addTake(shot, 1);
        addClip(take, addCamera(shot));
        made.insert<TakePhoto>([&](TakePhoto &photo) {
            photo.setTakeUUID(take->takeUUID());
            photo.setPhoto(c.jpeg);
        });
        auto report = ReportTimecodeLog::forShootDay(
            made.production(), shootDay, 0, 1, setUp(QStringLiteral("stored.pdf"), {20, 10, 35, 35}), true);
        ASSERT_TRUE(report);
        const PdfText pdf = write(*report);
        EXPECT_TRUE(pdf.page(0).findWord(QStringLiteral("7C")));
        // The photos, not the footer's badge.
        const QSize badge = QImage(QStringLiteral(":/images/Korvane_logo1.jpeg")).size();
        QList<PdfImage> images = pdfImages(report->printInfo().savingPath());
        images.removeIf([&](const PdfImage &image) { return QSize(image.width, image.height) == badge; });
        ASSERT_EQ(images.size(), 1);
        EXPECT_EQ(images.at(0).filter, "/DCTDecode");
        EXPECT_EQ(images.at(0).rawData == c.jpeg, c.asStored);
        const QSize size(images.at(0).width, images.at(0).height);
        if (c.asStored) {
            EXPECT_EQ(size, QImage::fromData(c.jpeg).size());
        }
        // The photo's cell: the first photo row under the headings, 120 x 90 points.
        if (!c.shown.isNull()) {
            if (!c.asStored) {
                EXPECT_EQ(size, QSize(240, 180));
            }
            EXPECT_LT(pdfRegionDifference(report->printInfo().savingPath(), QRectF(35, 80, 120, 90), c.shown),
                      8);
        }
    }
}

// A take's photos print in their stored order, those that go into the file as they stand and those decoded
// alike: the decoded ones are made in the background while the others are ready at once.
TEST_F(ReportTimecodeLogTest, ATakesPhotosKeepTheirOrderWhetherStoredOrDecoded)
{
    const QList<QImage> pictures = {
        quarteredPicture({432, 324}),                         // as stored
        quarteredPicture({1600, 1200}).mirrored(true, false), // decoded: far bigger than its cell
        quarteredPicture({320, 240}).mirrored(false, true),   // as stored
        quarteredPicture({1600, 1200}).mirrored(true, true),  // decoded
    };
    auto shot = made.addShot(scene, day, QStringLiteral("8D"));
    auto take = made.addTake(shot, 1);
    addClip(take, addCamera(shot));
    for (const QImage &picture : pictures)
        made.insert<TakePhoto>([&](TakePhoto &photo) {
            photo.setTakeUUID(take->takeUUID());
            photo.setPhoto(jpegOf(picture));
        });
    auto report = ReportTimecodeLog::forShootDay(made.production(), day, 0, 1,
                                                 setUp(QStringLiteral("order.pdf"), {20, 10, 35, 35}), true);
    ASSERT_TRUE(report);
    const PdfText pdf = write(*report);
    ASSERT_EQ(pdf.pageCount(), 1);
    const QString path = report->printInfo().savingPath();
    // Each photo in its own cell of the row, 135 points apart, and no other photo there.
    for (int k = 0; k < pictures.size(); ++k) {
        SCOPED_TRACE(k);
        const QRectF cell(35 + 135 * k, 80, 120, 90);
        EXPECT_LT(pdfRegionDifference(path, cell, pictures.at(k)), 8);
        for (int other = 0; other < pictures.size(); ++other)
            if (other != k) {
                EXPECT_GT(pdfRegionDifference(path, cell, pictures.at(other)), 20) << other;
            }
    }
}

} // namespace

namespace {

// The daily coverage: the photos of the day's circled takes only, unless every take's are asked for; a day
// without any makes no report.
TEST_F(ReportTimecodeLogTest, DailyCoverageOfCircledTakes)
{
    EXPECT_FALSE(ReportCoverage::forShootDay(made.production(), day, 0,
                                             setUp(QStringLiteral("none.pdf"), {20, 10, 35, 35})));
    auto shot = made.addShot(scene, day, QStringLiteral("3D"));
    auto camera = addCamera(shot);
    auto circled = made.addTake(shot, 1);
    addClip(circled, camera, {.status = QStringLiteral("Circle")});
    addPhotos(circled, 2);
    auto plain = made.addTake(shot, 2);
    addClip(plain, camera);
    addPhotos(plain, 1);
    for (const bool all : {false, true}) {
        made.production()->setSettingValueForKey(all ? QStringLiteral("1") : QStringLiteral("0"),
                                                 KORVANECoverageIncludeAllPhotosFlag);
        auto report = ReportCoverage::forShootDay(made.production(), day, all ? 1 : 0,
                                                  setUp(QStringLiteral("cov.pdf"), {20, 10, 35, 35}));
        ASSERT_TRUE(report);
        EXPECT_EQ(report->takePhotos().size(), all ? 3 : 2);
        const PdfText pdf = write(*report);
        EXPECT_TRUE(pdf.page(0).findPhrase(all ? QStringLiteral("DAILY COVERAGE (REVISED)")
                                               : QStringLiteral("DAILY COVERAGE")));
        EXPECT_TRUE(pdf.page(0).findWord(QStringLiteral("Day:")));
        EXPECT_EQ(pdf.page(0).findPhrase(QStringLiteral("3D - 2")).has_value(), all);
    }
}

// The daily coverage lays its photos out as the scene's: four to a row, on a Letter page the rows at 77, 183
// and so on to 607, six rows to a page, the row of the 25th photo at the top of the next page.
TEST_F(ReportTimecodeLogTest, DailyCoverageRowsAndPages)
{
    struct Case {
        int photos;
        int pages;
        qreal lastRowTop; // on its page
        int lastColumn;
    };
    for (const Case &c : {Case{4, 1, 77, 4}, Case{5, 1, 183, 1}, Case{24, 1, 607, 4}, Case{25, 2, 77, 1}}) {
        SCOPED_TRACE(c.photos);
        auto shootDay = made.addShootDay(10 + c.photos);
        auto shot = made.addShot(scene, shootDay, QStringLiteral("3D"));
        auto take = made.addTake(shot, 1);
        addClip(take, addCamera(shot), {.status = QStringLiteral("Circle")});
        addPhotos(take, c.photos);
        auto report = ReportCoverage::forShootDay(made.production(), shootDay, 0,
                                                  setUp(QStringLiteral("rows.pdf"), {20, 10, 35, 35}));
        ASSERT_TRUE(report);
        const PdfText pdf = write(*report);
        ASSERT_EQ(pdf.pageCount(), c.pages);
        int captions = 0;
        for (int p = 0; p < c.pages; ++p) {
            QList<PdfWord> slates = pdf.page(p).findAllWords(QStringLiteral("3D"));
            std::sort(slates.begin(), slates.end(), [](const PdfWord &a, const PdfWord &b) {
                return std::pair(a.box.top(), a.box.left()) < std::pair(b.box.top(), b.box.left());
            });
            captions += int(slates.size());
            if (p == c.pages - 1) {
                ASSERT_FALSE(slates.isEmpty());
                EXPECT_NEAR(slates.last().box.top(), c.lastRowTop + 2, 3);
                EXPECT_NEAR(slates.last().box.left(), 35 + 135 * (c.lastColumn - 1), 1.5);
            }
        }
        EXPECT_EQ(captions, c.photos);
    }
}

} // namespace
