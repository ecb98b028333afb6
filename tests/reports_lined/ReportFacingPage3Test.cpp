// The facing page and the detailed editor's log laid out from a report layout, on real production files,
// read back from the PDF they write: which takes face which page, a scene to a page, every counted page
// drawn, photos above their slate, and the day's log under its own title and layout.

#include "LinedFixture.h"

#include "platform/appkit/PrintOperation.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/KorvaneReport.h"
#include "platform/data/records/KorvaneReportStyle.h"
#include "platform/data/records/KorvaneReportStyleField.h"
#include "platform/data/records/MasterReportSetting.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "platform/data/records/TakePhoto.h"
#include "reports/ReportEditorLog3.h"
#include "reports/ReportFacingAndLinedScriptView.h"
#include "reports/ReportFacingPage3.h"
#include "support/PdfPagePicture.h"
#include "support/ReportLayouts.h"

namespace {

// Tests build their records with slate(), point a built-in report at a layout with layoutFor(),
// construct the view with facing() and read it back with print(). Records, layout and settings are
// put in place before the view is built, and after a change of setting a new view is built.
// Coordinates in the expectations are points on letter paper, 612 by 792, with margins of 36.
class ReportFacingPage3Test : public LinedFixture {
protected:
    void SetUp() override
    {
        LinedFixture::SetUp();
        settings = letterReportSettings();
    }

    // Takes 1 to `takes` of a shot over the scene on camera A, its line starting at `linedAt` (none: no
    // line), each a clip logged complete; the last one circled.
    Lined slate(const std::shared_ptr<Scene> &s, const QString &slates,
                const std::shared_ptr<ScriptPart> &linedAt, int takes,
                const std::shared_ptr<StripBoardDay> &day = nullptr, const QString &comments = {})
    {
        // line() already makes the shot, its camera and take 1, so the loop below reuses l.take
        // for t == 1 and adds takes from 2 on.
        Lined l = line(s, slates, cameraA);
        // The log of a day finds the shot through this UUID, so it has to be saved before a day
        // view is built.
        if (day) {
            l.shot->setStripBoardDayUUID(day->stripBoardDayUUID());
            l.shot->save();
        }
        if (linedAt)
            linePart(l, linedAt, 1);
        // One camera setting and one roll serve the whole slate. A clip reaches the setting
        // through a TakeCameraSetting row that joins the take's UUID to the setting's, so the loop
        // inserts one link per take. Inside this method the local name hides the inherited
        // setting() helper.
        auto setting = b.insert<CameraSetting>([&](CameraSetting &cs) {
            cs.setCameraUUID(l.camera->cameraUUID());
            cs.setShotDescription(QStringLiteral("Wide on the barn door as the rain comes in"));
            cs.setLens(QStringLiteral("32mm"));
        });
        auto roll = b.insert<CameraRoll>([&](CameraRoll &r) {
            r.setCameraTypeUUID(cameraA->cameraTypeUUID());
            r.setRollNumber(QStringLiteral("14"));
        });
        for (int t = 1; t <= takes; ++t) {
            auto take = t == 1 ? l.take : b.addTake(l.shot, t);
            auto link = b.insert<TakeCameraSetting>([&](TakeCameraSetting &tcs) {
                tcs.setTakeUUID(take->takeUUID());
                tcs.setCameraSettingUUID(setting->cameraSettingUUID());
            });
            // With takes == 3, takes 1 and 2 are Active and take 3 is Circle; with takes == 1 the
            // single take is the circled one.
            auto c = b.addClip(take, t == takes ? QStringLiteral("Circle") : QStringLiteral("Active"));
            c->setCameraUUID(l.camera->cameraUUID());
            c->setTakeCameraSettingUUID(link->takeCameraSettingUUID());
            // The tests count clips from the takes they ask for, which works because each clip
            // made here is marked complete.
            c->setTakeComplete(true);
            c->setTechnicalComments(comments);
            c->setCameraRollUUID(roll->cameraRollUUID());
            c->setSoundRoll(QStringLiteral("S3"));
            // Gives 47 for take 1 and 54 for take 2, so the takes of a slate differ in their
            // recorded time.
            c->setRecordedTime(40 + 7 * t);
            c->save();
        }
        return l;
    }

    // The layout (type, left, top, width) the built-in report prints with.
    void layoutFor(const QString &reportUUID, const QList<std::array<int, 4>> &fields)
    {
        // The new style is hung on the existing report row by UUID, so a view built afterwards
        // finds it by way of the report. The helper returns void because ASSERT_TRUE needs that; a
        // failure there leaves this helper, while the calling test runs on.
        auto style = insertReportLayout(b, fields, 2, QStringLiteral("Facing"));
        auto report = b.production()->getKorvaneReportForUUID(reportUUID);
        ASSERT_TRUE(report) << reportUUID.toStdString();
        report->setKorvaneReportStyleUUID(style->korvaneReportStyleUUID());
        report->save();
    }

    // An empty sceneUUID lets clips of several scenes onto the page. A null `included` is enough
    // for a page looked at alone; the pages of a run have to share one list and be made in script
    // order. Version 0 gives the plain title, a higher one the revised title.
    std::unique_ptr<ReportFacingPage3> facing(const QString &number, QStringList *included,
                                              const QString &sceneUUID = {}, qint64 version = 0)
    {
        return std::make_unique<ReportFacingPage3>(b.production(), nullptr, page(number), sceneUUID, included,
                                                   settings, version, QString(), false);
    }

    PdfText print(ReportView &view)
    {
        // The counter gives each call its own file, so a second print in a test leaves the first
        // PDF alone. The write is checked with EXPECT because ASSERT cannot leave a function that
        // returns a value.
        const QString path = b.folder() + QStringLiteral("/facing3-%1.pdf").arg(++printed);
        QString error;
        EXPECT_TRUE(PrintOperation::writePdf(view, view.printInfo(), path, &error)) << error.toStdString();
        lastPath = path;
        return PdfText::load(path);
    }

    // The pages of the PDF on which the word stands.
    static QList<int> pagesWith(const PdfText &pdf, const QString &word)
    {
        // Page indexes count from 0, and a page is listed once however often the word stands on
        // it. A size of 1 therefore means one page, not one occurrence.
        QList<int> pages;
        for (int i = 0; i < pdf.pageCount(); ++i)
            if (pdf.page(i).findWord(word))
                pages << i;
        return pages;
    }

    std::shared_ptr<MasterReportSetting> settings;
    // Set by print(), so it names the PDF of the latest call; files written through the inherited
    // write() do not change it.
    QString lastPath;
    int printed = 0;
};

// Of the five takes logged here, page 12 gets three: two of 5A, whose line begins there, and one
// of 5C, which has no line. The two takes of 5B wait for page 13.
TEST_F(ReportFacingPage3Test, TakesFaceThePageWhereTheirCamerasFirstLineBegins)
{
    auto s = scene(QStringLiteral("5"));
    auto p12 = part(s, 2, QStringLiteral("Rain hammers the roof."));
    auto p13 = part(s, 2, QStringLiteral("The lantern goes out."), QStringLiteral("13"));
    slate(s, QStringLiteral("5A"), p12, 2);
    slate(s, QStringLiteral("5B"), p13, 2);
    slate(s, QStringLiteral("5C"), nullptr, 1); // no line: the first page of the run that shows the scene
    QStringList included;
    // Page 12 is built and printed before page 13 with the same list. That order is what puts 5C
    // on page 12 and keeps it off page 13.
    auto twelve = facing(QStringLiteral("12"), &included, s->sceneUUID());
    ASSERT_TRUE(twelve->anyFacingPageItems());
    EXPECT_EQ(twelve->completeClips().size(), 3);
    EXPECT_EQ(twelve->reportTitle(), QStringLiteral("SCRIPT FACING PAGE"));
    EXPECT_EQ(twelve->reportStyleFields().size(), 12) << "no layout: the built-in one, never empty rows";
    const PdfText first = print(*twelve);
    ASSERT_TRUE(first.isValid()) << first.error().toStdString();
    EXPECT_TRUE(first.page(0).findWord(QStringLiteral("5A")));
    EXPECT_TRUE(first.page(0).findWord(QStringLiteral("5C")));
    EXPECT_FALSE(first.findWord(QStringLiteral("5B")));
    EXPECT_TRUE(first.page(0).findPhrase(QStringLiteral("SCRIPT FACING PAGE")));
    EXPECT_TRUE(first.page(0).findPhrase(QStringLiteral("12 (1 of 1)")));
    EXPECT_TRUE(first.page(0).findPhrase(QStringLiteral("Scene: 5")));
    EXPECT_TRUE(first.page(0).findPhrase(QStringLiteral("Page 1 of 1")));

    auto thirteen = facing(QStringLiteral("13"), &included, s->sceneUUID(), 2);
    EXPECT_EQ(thirteen->reportTitle(), QStringLiteral("SCRIPT FACING PAGE (REVISED)"));
    const PdfText second = print(*thirteen);
    EXPECT_TRUE(second.page(0).findWord(QStringLiteral("5B")));
    EXPECT_FALSE(second.findWord(QStringLiteral("5A")));
    EXPECT_FALSE(second.findWord(QStringLiteral("5C"))) << "printed on the page before in this run";
    // A page without takes faces nothing and is one page.
    auto empty = facing(QStringLiteral("14"), &included, s->sceneUUID());
    // The page count is 1 even with nothing to show, so a caller that wants to leave out empty
    // facing pages has to ask anyFacingPageItems().
    EXPECT_FALSE(empty->anyFacingPageItems());
    EXPECT_EQ(empty->pageCount(), 1);
}

TEST_F(ReportFacingPage3Test, TheScenesLayoutGivesTheRows)
{
    // Each entry is type, left, top and width. Type 24 is the comment, starting 90 points into the
    // row and 2 points below its top.
    layoutFor(ReportFacingPage3::sceneReportUUID(), {{1, 0, 2, 40}, {2, 44, 2, 40}, {24, 90, 2, 300}});
    auto s = scene(QStringLiteral("5"));
    auto p12 = part(s, 2, QStringLiteral("Rain hammers the roof."));
    slate(s, QStringLiteral("5A"), p12, 2, nullptr, QStringLiteral("Boom dipped"));
    auto view = facing(QStringLiteral("12"), nullptr, s->sceneUUID());
    EXPECT_EQ(view->reportStyleFields().size(), 3);
    const PdfText pdf = print(*view);
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("Boom dipped")));
    const auto word = pdf.page(0).findWord(QStringLiteral("Boom"));
    ASSERT_TRUE(word);
    // The comment field, stretched from 90 to the page width, at the row's stored place.
    EXPECT_GE(word->box.left(), 36 + 90);
    // The comment's cell begins 2 points below the row's top; the tolerance of 14 leaves room for
    // the space above the letters in the cell.
    EXPECT_NEAR(word->box.top(), view->rowRects().at(0).top(), 14);
}

TEST_F(ReportFacingPage3Test, EachSceneStartsAPageAndEveryCountedPageIsDrawn)
{
    auto five = scene(QStringLiteral("5"));
    auto six = scene(QStringLiteral("6"));
    auto p5 = part(five, 2, QStringLiteral("Rain hammers the roof."));
    auto p6 = part(six, 2, QStringLiteral("The lantern goes out."));
    // Seventy takes are enough to carry scene 5 over more than one page, so the test sees
    // continued pages as well as a change of scene.
    slate(five, QStringLiteral("5A"), p5, 70);
    // A shot over both scenes prints once, under the first of them.
    Lined both = slate(five, QStringLiteral("56X"), p5, 1);
    // slate() has already put the shot under scene 5; this adds scene 6 as its second scene.
    b.addShotScene(both.shot, six);
    slate(six, QStringLiteral("6A"), p6, 3);
    auto view = facing(QStringLiteral("12"), nullptr);
    // 70 takes of 5A, 1 of 56X and 3 of 6A. The shot over both scenes counts once; counted under
    // each scene it would make 75.
    ASSERT_EQ(view->completeClips().size(), 74);
    const PdfText pdf = print(*view);
    ASSERT_TRUE(pdf.isValid());
    const int pages = view->pageCount();
    ASSERT_GT(pages, 2);
    EXPECT_EQ(pdf.pageCount(), pages) << "the pages counted are the pages drawn";
    // One scene number per page, which lets the loop below use the page index directly.
    ASSERT_EQ(view->pageSceneNumbers().size(), pages);
    for (int i = 0; i < pages; ++i) {
        SCOPED_TRACE(i);
        const PdfPage page = pdf.page(i);
        EXPECT_TRUE(page.findPhrase(QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages)));
        EXPECT_TRUE(page.findPhrase(QStringLiteral("12 (%1 of %2)").arg(i + 1).arg(pages)));
        EXPECT_TRUE(page.findPhrase(QStringLiteral("Scene: %1").arg(view->pageSceneNumbers().at(i))));
        EXPECT_FALSE(page.findWord(QStringLiteral("Slate"))) << "a facing page draws no column headings";
        // rowRects() places the rows in one tall strip with pages 792 points apart. A row with its
        // top at 1700 gives int(1700 / 792) = 2, the third page.
        EXPECT_TRUE(std::any_of(view->rowRects().cbegin(), view->rowRects().cend(), [&](const QRectF &r) {
            return int(r.top() / 792) == i;
        })) << "no empty page";
    }
    EXPECT_EQ(pagesWith(pdf, QStringLiteral("56X")).size(), 1);
    EXPECT_EQ(view->pageSceneNumbers().at(pagesWith(pdf, QStringLiteral("56X")).front()),
              QStringLiteral("5"));
    // Scene 6 opens a page of its own: its first row at the top of the body, nothing of scene 5 on it.
    const QList<int> sixPages = pagesWith(pdf, QStringLiteral("6A"));
    ASSERT_EQ(sixPages.size(), 1);
    EXPECT_FALSE(pdf.page(sixPages.front()).findWord(QStringLiteral("5A")));
    EXPECT_EQ(view->pageSceneNumbers().at(sixPages.front()), QStringLiteral("6"));
    const auto &clips = view->completeClips();
    // Clips and row rectangles share their order, so the position of the first 6A clip is also the
    // index of its rectangle.
    const auto six1 = std::find_if(clips.begin(), clips.end(),
                                   [](const auto &c) { return c->shot->slates() == QStringLiteral("6A"); });
    ASSERT_NE(six1, clips.end());
    const QRectF firstOfSix = view->rowRects().at(six1 - clips.begin());
    // The comparison is exact: page offset, top margin, header and then the row. On page index 3
    // that is 2376 + 36 plus the header height.
    EXPECT_EQ(firstOfSix.top(), 792.0 * sixPages.front() + 36 + view->totalHeaderHeight());
    // A page drawn on its own is the page a whole job draws.
    for (const int k : {1, sixPages.front()}) {
        SCOPED_TRACE(k);
        // One pixel per point. QImage does not initialise its pixels, so both images are filled
        // before they are drawn on and compared.
        QImage alone(612, 792, QImage::Format_RGB32), inJob(612, 792, QImage::Format_RGB32);
        alone.fill(Qt::white);
        inJob.fill(Qt::white);
        {
            // The inner block ends the painter before its image is compared.
            QPainter painter(&alone);
            view->drawPage(painter, k);
        }
        {
            QPainter painter(&inJob);
            view->printPages(
                painter, [k](int page) { return page == k; }, [] { return false; });
        }
        // Two pages left white would also be equal, so the drawn page is first shown to differ
        // from a blank one.
        QImage blank(612, 792, QImage::Format_RGB32);
        blank.fill(Qt::white);
        EXPECT_NE(alone, blank);
        EXPECT_EQ(alone, inJob);
    }
    // Every row stands where it was counted, above the foot of its page.
    for (int i = 0; i < view->rowRects().size(); ++i) {
        // On page index 0 a row has to end at 736 or higher up: 792 less the margin of 36 and 20
        // more for the foot.
        const QRectF r = view->rowRects().at(i);
        const int page = int(r.top() / 792);
        EXPECT_LE(r.bottom(), 792.0 * (page + 1) - 36 - 20) << i;
    }
}

TEST_F(ReportFacingPage3Test, OneSlatePerPageCountsOnlyTheSlatesOfEachScene)
{
    // Slates of another scene never open a page of their own under this one: one page a slate, no more.
    auto five = scene(QStringLiteral("5"));
    auto six = scene(QStringLiteral("6"));
    auto p5 = part(five, 2, QStringLiteral("Rain hammers the roof."));
    auto p6 = part(six, 2, QStringLiteral("The lantern goes out."));
    // The slates are logged in the order 5A, 6A, 5B, so that scene 6 falls between the two of
    // scene 5. The pages still come out by scene: 5A, 5B, 6A.
    slate(five, QStringLiteral("5A"), p5, 2);
    slate(six, QStringLiteral("6A"), p6, 2);
    slate(five, QStringLiteral("5B"), p5, 2);
    setting(KORVANEOneSlatePerPageOnFacingPagesFlag, QStringLiteral("1"));
    auto view = facing(QStringLiteral("12"), nullptr);
    const PdfText pdf = print(*view);
    ASSERT_EQ(view->pageCount(), 3);
    ASSERT_EQ(pdf.pageCount(), 3);
    EXPECT_EQ(view->pageSceneNumbers(),
              (QStringList{QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("6")}));
    EXPECT_EQ(pagesWith(pdf, QStringLiteral("5A")), QList<int>{0});
    EXPECT_EQ(pagesWith(pdf, QStringLiteral("5B")), QList<int>{1});
    EXPECT_EQ(pagesWith(pdf, QStringLiteral("6A")), QList<int>{2});
}

TEST_F(ReportFacingPage3Test, SlatesPerPageKeptTogetherAndPhotosAbove)
{
    auto s = scene(QStringLiteral("5"));
    auto p5 = part(s, 2, QStringLiteral("Rain hammers the roof."));
    // Kept for its take, which gets the photos further down.
    Lined first = slate(s, QStringLiteral("4A"), p5, 2);
    slate(s, QStringLiteral("4B"), p5, 2);
    slate(s, QStringLiteral("4C"), p5, 2);
    auto together = facing(QStringLiteral("12"), nullptr);
    EXPECT_EQ(together->pageCount(), 1);
    // One slate per page: three pages, none empty.
    setting(KORVANEOneSlatePerPageOnFacingPagesFlag, QStringLiteral("1"));
    auto perPage = facing(QStringLiteral("12"), nullptr);
    const PdfText pdf = print(*perPage);
    ASSERT_EQ(pdf.pageCount(), 3);
    EXPECT_EQ(pagesWith(pdf, QStringLiteral("4A")), QList<int>{0});
    EXPECT_EQ(pagesWith(pdf, QStringLiteral("4B")), QList<int>{1});
    EXPECT_EQ(pagesWith(pdf, QStringLiteral("4C")), QList<int>{2});
    // Switched off again so that the photo view is laid out without the page breaks.
    setting(KORVANEOneSlatePerPageOnFacingPagesFlag, QStringLiteral("0"));

    // Five photos of the first slate take two photo rows above its first take.
    const QByteArray jpeg = jpegPhoto(Qt::darkCyan);
    for (int i = 0; i < 5; ++i)
        b.insert<TakePhoto>([&](TakePhoto &p) {
            p.setTakeUUID(first.take->takeUUID());
            p.setPhoto(jpeg);
        });
    setting(KORVANEIncludeRepresentativePhotosInFacingPages, QStringLiteral("1"));
    auto photos = facing(QStringLiteral("12"), nullptr);
    const qreal bodyTop = 36 + photos->totalHeaderHeight();
    // The row's rectangle begins below the photos, not around them: two photo lines of 106 points
    // push it down by 212.
    EXPECT_EQ(photos->rowRects().at(0).top(), bodyTop + 212);
    const PdfText withPhotos = print(*photos);
    EXPECT_TRUE(withPhotos.page(0).findPhrase(QStringLiteral("4A - 1")));
    // lastPath now names the PDF with the photos, because that was the latest print().
    EXPECT_FALSE(savePdfFirstPage(lastPath, QStringLiteral("ReportFacingPage3")).isEmpty());
}

TEST_F(ReportFacingPage3Test, ARowTallerThanAPageCarriesOnAndIsNeverCut)
{
    // The comment gets a column just 60 points wide on the row's second line, so 2000 characters
    // wrap into more lines than one page can hold.
    layoutFor(ReportFacingPage3::sceneReportUUID(),
              {{1, 0, 2, 40}, {2, 44, 2, 40}, {26, 88, 2, 450}, {24, 0, 16, 60}});
    QString comment;
    // Numbered words show a lost, repeated or swapped piece. The loop stops at 2002 characters,
    // after word263; the cut to 2000 leaves that last word as "word26", which still passes the
    // prefix test below.
    for (int i = 0; comment.size() < 2000; ++i)
        comment += QStringLiteral("word%1 ").arg(i);
    comment = comment.left(2000).trimmed();
    auto s = scene(QStringLiteral("5"));
    auto p5 = part(s, 2, QStringLiteral("Rain hammers the roof."));
    slate(s, QStringLiteral("4A"), p5, 1, nullptr, comment);
    auto view = facing(QStringLiteral("12"), nullptr, s->sceneUUID());
    const PdfText pdf = print(*view);
    ASSERT_GT(pdf.pageCount(), 1);
    EXPECT_EQ(pdf.pageCount(), view->pageCount());
    QString words;
    for (int i = 0; i < pdf.pageCount(); ++i) {
        bool any = false;
        for (const PdfWord &w : pdf.page(i).words)
            if (w.text.startsWith(QStringLiteral("word"))) {
                words += w.text + QLatin1Char(' ');
                EXPECT_LT(w.box.bottom(), 792 - 36 - 15) << "never runs into the footer";
                any = true;
            }
        EXPECT_TRUE(any) << "no empty page " << i;
    }
    // The words were gathered page by page with one space between them, so equality covers the
    // breaks between pages too.
    EXPECT_EQ(words.trimmed(), comment) << "read back whole, in order";
}

TEST_F(ReportFacingPage3Test, TheDetailedEditorsLogHasItsTitleAndTheDayLogsLayout)
{
    auto s = scene(QStringLiteral("5"));
    auto p5 = part(s, 2, QStringLiteral("Rain hammers the roof."));
    auto day = b.addShootDay(3);
    slate(s, QStringLiteral("8A"), p5, 2, day, QStringLiteral("Boom dipped"));
    // A wild track of the day over no scene is printed too.
    auto wild = b.addShot(nullptr, day, QStringLiteral("WT1"), QStringLiteral("Wild Track"));
    // This clip does not come from slate(), so it is marked complete by hand.
    auto c = b.addClip(b.addTake(wild, 1), QStringLiteral("Active"));
    c->setTakeComplete(true);
    c->save();

    ReportFacingPage3 plain(b.production(), day, 0, 1, settings);
    EXPECT_EQ(plain.reportTitle(), QStringLiteral("DETAILED EDITOR'S LOG"));
    EXPECT_EQ(plain.reportStyleFields().size(), 12) << "no layout on the day log: the built-in one";
    // The question is about a script page, so the answer is false for a day's log even when it has
    // clips; completeClips() tells what the log holds.
    EXPECT_FALSE(plain.anyFacingPageItems());

    layoutFor(ReportEditorLog3::reportUUIDForDaySortOrder(1),
              {{1, 0, 2, 40}, {2, 44, 2, 40}, {26, 88, 2, 30}, {24, 122, 2, 300}});
    // The third argument is the version, where 1 is enough for the revised title. The fourth is
    // the day sort order, the same 1 the layout was stored under.
    ReportFacingPage3 log(b.production(), day, 1, 1, settings);
    EXPECT_EQ(log.reportTitle(), QStringLiteral("DETAILED EDITOR'S LOG (REVISED)"));
    // Two takes of 8A and one of the wild track. Both takes of 8A carry set-up number 1, since the
    // number goes with the shot and not with the take.
    ASSERT_EQ(log.completeClips().size(), 3);
    EXPECT_EQ(log.completeClips().at(0)->setupNumber, 1);
    EXPECT_EQ(log.completeClips().at(1)->setupNumber, 1);
    const PdfText pdf = print(log);
    ASSERT_TRUE(pdf.isValid());
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("DETAILED EDITOR'S LOG (REVISED)")));
    EXPECT_TRUE(pdf.page(0).findWord(QStringLiteral("Day:")));
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("Day 3")));
    EXPECT_FALSE(pdf.findWord(QStringLiteral("Scene:"))) << "no page and scene box";
    EXPECT_TRUE(pdf.findWord(QStringLiteral("8A")));
    EXPECT_TRUE(pdf.findWord(QStringLiteral("WT1")));
    // Once for each take of 8A; the wild track's clip has no comment.
    EXPECT_EQ(pdf.page(0).findAllWords(QStringLiteral("Boom")).size(), 2);

    // Circled takes only: the numbers counted over the whole day stay.
    setting(KORVANEEditorLogCircleOnlyFlag, QStringLiteral("1"));
    ReportFacingPage3 circled(b.production(), day, 0, 1, settings);
    // slate() circled the second take of 8A, and the wild track's clip is Active, so one clip is
    // left.
    ASSERT_EQ(circled.completeClips().size(), 1);
    EXPECT_EQ(circled.completeClips().front()->setupNumber, 1);
}

} // namespace

namespace {

TEST_F(ReportFacingPage3Test, PagesOfSeveralReportsPrintInOneJob)
{
    auto s = scene(QStringLiteral("5"));
    part(s, 1, QStringLiteral("INT. BARN - NIGHT"));
    auto p12 = part(s, 2, QStringLiteral("Rain hammers the roof."));
    part(s, 3, QStringLiteral("We wait for the light, then we go."), QString(), QStringLiteral("MARA"));
    slate(s, QStringLiteral("5A"), p12, 2);
    // A facing page on smaller paper keeps its own size at the top left of its page.
    auto small = std::make_shared<MasterReportSetting>();
    // 420 by 595 points, smaller than letter both ways, so its frame can be told from the job's
    // page size.
    PrintInfo smallPaper;
    smallPaper.setPaperSize(QSizeF(420, 595));
    small->setPrinterSettings(smallPaper.archive());
    small->setTopMargin(0.25);
    small->setBottomMargin(0.25);
    small->setLeftMargin(0.25);
    small->setRightMargin(0.25);
    std::shared_ptr<ReportView> lined = report(QStringLiteral("12"));
    std::shared_ptr<ReportView> facingPage = facing(QStringLiteral("12"), nullptr);
    std::shared_ptr<ReportView> smallFacing = std::make_shared<ReportFacingPage3>(
        b.production(), nullptr, page(QStringLiteral("12")), QString(), nullptr, small, 0, QString(), false);
    PrintInfo letter = printInfo(QStringLiteral("together"));
    // Each entry pairs a view with the index of one of its pages, and the job prints them in list
    // order. The letter PrintInfo sets the size of the job's own pages.
    ReportFacingAndLinedScriptView view({{lined, 0}, {facingPage, 0}, {smallFacing, 0}}, letter);
    EXPECT_EQ(view.pageCount(), 3);
    EXPECT_EQ(view.bounds(), QRectF(0, 0, 612, 2376));
    // rectForPage() counts from 1 and frameOfPage() from 0, so page 2 here and index 1 below are
    // the same rectangle. The job is 3 * 792 = 2376 points tall.
    EXPECT_EQ(view.rectForPage(2), QRectF(0, 792, 612, 792));
    EXPECT_EQ(view.frameOfPage(1), QRectF(0, 792, 612, 792));
    EXPECT_EQ(view.frameOfPage(2), QRectF(0, 1584, 420, 595));

    const PdfText pdf = write(view);
    ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
    ASSERT_EQ(pdf.pageCount(), 3);
    EXPECT_TRUE(pdf.page(0).findWord(QStringLiteral("hammers")));
    EXPECT_FALSE(pdf.page(0).findPhrase(QStringLiteral("SCRIPT FACING PAGE")));
    EXPECT_TRUE(pdf.page(1).findPhrase(QStringLiteral("SCRIPT FACING PAGE")));
    EXPECT_TRUE(pdf.page(1).findWord(QStringLiteral("5A")));
    // The footer shows which paper the page was laid out for: on letter it would stand near 792,
    // here it has to end above 595.
    const auto foot = pdf.page(2).findPhrase(QStringLiteral("Page 1 of 1"));
    ASSERT_TRUE(foot);
    EXPECT_LT(foot->box.bottom(), 595) << "drawn within its own, smaller paper";
    EXPECT_TRUE(pdf.page(2).findWord(QStringLiteral("5A")));
    EXPECT_FALSE(
        savePdfFirstPage(view.printInfo().savingPath(), QStringLiteral("ReportFacingAndLinedScriptView"))
            .isEmpty());
}

} // namespace
