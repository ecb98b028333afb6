// The second editor's log printed from a layout: read back from the PDF it writes.

#include "support/PaintRecorder.h"
#include "support/PdfText.h"
#include "support/ProductionBuilder.h"
#include "support/ReportLayouts.h"
#include "support/Screenshot.h"
#include "support/StubAppServices.h"
#include "support/TempDir.h"

#include "platform/appkit/PrintOperation.h"
#include "platform/data/Production.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/KorvaneReport.h"
#include "platform/data/records/KorvaneReportStyle.h"
#include "platform/data/records/KorvaneReportStyleField.h"
#include "platform/data/records/MasterReportSetting.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotScene.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/StripBoardDayNote.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "reports/CompleteClipReportUtilities.h"
#include "reports/ReportEditorLog3.h"
#include "reports/ReportEditorLogRed3.h"
#include "reports/ReportFacingPage3.h"
#include "reports/ReportPrintPath.h"
#include "support/ScriptedModalRunner.h"
#include "ui/Alerts.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>

#include <QImage>
#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The frame alone, with nothing laid out on it.
class FrameOnly : public BaseReport {
public:
    using BaseReport::BaseReport;

protected:
    // Places no rows, which leaves the header and margins of BaseReport to be measured by
    // themselves.
    void layout(ReportLayoutPass &) override {}
};

// Builds one shoot day and takes hold of the built-in log record. A test then sets a layout if it
// needs one, adds clips, and constructs the log last, so that the log finds the saved records.
class EditorLogRed3Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        day = b.addShootDay(1);
        // The built-in report every production holds.
        report = b.production()->getKorvaneReportForUUID(ReportEditorLogRed3::reportUUIDForSortOrder(1));
        // A fatal failure in SetUp keeps googletest from running the test body, which would use
        // the null record.
        ASSERT_TRUE(report);
        report->setReportTitle(QStringLiteral("Second Editor's Log"));
        report->setUserTitle(QStringLiteral("Second Editor's Log"));
        report->save();
        settings = letterReportSettings();
    }

    // A layout of the fields (type, left, top, width) that the report prints with.
    void useLayout(const QList<std::array<int, 4>> &fields)
    {
        auto style = insertReportLayout(b, fields, 2, QStringLiteral("Log"));
        report->setKorvaneReportStyleUUID(style->korvaneReportStyleUUID());
        report->save();
    }

    // Inserts a new type on each call, even for a title used before. Cameras and rolls that belong
    // together therefore have to share one returned object.
    std::shared_ptr<CameraType> cameraType(const QString &title)
    {
        return b.insert<CameraType>([&](CameraType &t) { t.setTitle(title); });
    }

    // A clip of the take on the camera, through the camera's setting as the shot window links them.
    std::shared_ptr<Clip> clipOn(const std::shared_ptr<Take> &take, const std::shared_ptr<Camera> &camera,
                                 const std::shared_ptr<CameraSetting> &setting,
                                 const QString &status = QStringLiteral("Active"))
    {
        // The clip names its setting through this link and its camera directly. Nothing here
        // checks that the two agree, so the caller must pass a setting made for the same camera.
        auto link = b.insert<TakeCameraSetting>([&](TakeCameraSetting &l) {
            l.setTakeUUID(take->takeUUID());
            l.setCameraSettingUUID(setting->cameraSettingUUID());
        });
        auto clip = b.addClip(take, status);
        clip->setCameraUUID(camera->cameraUUID());
        clip->setTakeCameraSettingUUID(link->takeCameraSettingUUID());
        clip->setTakeComplete(true);
        clip->save();
        return clip;
    }
    std::shared_ptr<CameraSetting> settingOf(const std::shared_ptr<Camera> &camera,
                                             const QString &description = {})
    {
        return b.insert<CameraSetting>([&](CameraSetting &cs) {
            cs.setCameraUUID(camera->cameraUUID());
            cs.setShotDescription(description);
            cs.setLens(QStringLiteral("50mm"));
        });
    }

    // Slates with takes seen by one camera each, on rolls of `rollsOf` takes.
    void shoot(int slates, int takesPerSlate, const QString &comment = {})
    {
        // One type serves all slates, so roll numbers run on through a single camera letter and do
        // not start again with each slate.
        auto type = cameraType(QStringLiteral("A"));
        // Counts takes across slates and drives the roll changes. With 12 slates of 6, n runs from
        // 0 to 71: camera rolls go from 1 to 8, a new one after ten takes, and sound rolls from S1
        // to S4, a new one after twenty.
        int n = 0;
        for (int s = 1; s <= slates; ++s) {
            auto shot = b.addShot(nullptr, day, QString::number(s));
            shot->setSortOrder(s);
            shot->save();
            auto camera = b.insert<Camera>([&](Camera &c) {
                c.setShotUUID(shot->shotUUID());
                c.setCameraTypeUUID(type->cameraTypeUUID());
                c.setCameraTypeTitle(QStringLiteral("A"));
            });
            auto setting = settingOf(camera, QStringLiteral("Wide on the pier, slate %1").arg(s));
            for (int t = 1; t <= takesPerSlate; ++t, ++n) {
                auto take = b.addTake(shot, t);
                // Each take gets its own roll record, so ten records can carry the same type and
                // number and stand for one physical roll.
                auto roll = b.insert<CameraRoll>([&](CameraRoll &r) {
                    r.setCameraTypeUUID(type->cameraTypeUUID());
                    r.setRollNumber(QString::number(n / 10 + 1));
                });
                // The last take of a slate is the circled one; a slate with a single take has just
                // that.
                auto clip = clipOn(take, camera, setting,
                                   t == takesPerSlate ? QStringLiteral("Circle") : QStringLiteral("Active"));
                clip->setCameraRollUUID(roll->cameraRollUUID());
                clip->setSoundRoll(QStringLiteral("S%1").arg(n / 20 + 1));
                clip->setTechnicalComments(comment);
                clip->save();
            }
        }
    }

    PdfText print(ClipLayoutLog &log)
    {
        const QString path = dir.filePath(QStringLiteral("log.pdf"));
        QString error;
        // A fatal assertion cannot be used in a function that returns a value, so a failed write
        // is recorded here and the caller still has to check that the returned PDF is valid. The
        // file name is fixed, so a second print in a test replaces the first.
        EXPECT_TRUE(PrintOperation::writePdf(log, log.printInfo(), path, &error)) << error.toStdString();
        return PdfText::load(path);
    }

    TempDir dir;
    ProductionBuilder b;
    std::shared_ptr<StripBoardDay> day;
    std::shared_ptr<KorvaneReport> report;
    std::shared_ptr<MasterReportSetting> settings;
};

// A subtitle adds 15 to the header, from 60 to 75. The frame built with 2 and true stands at 102
// with that subtitle in place, and without a production 40 is left.
TEST_F(EditorLogRed3Test, HeaderHeightsFollowTheSubtitleRevisionAndHeadingRows)
{
    EXPECT_EQ(ReportEditorLogRed3(b.production(), settings, day, 0, 1).totalHeaderHeight(), 60);
    b.production()->setSubtitle(QStringLiteral("Episode 4"));
    b.production()->save();
    EXPECT_EQ(ReportEditorLogRed3(b.production(), settings, day, 0, 1).totalHeaderHeight(), 75);
    // The production keeps the subtitle set above, so the 102 includes its 15.
    FrameOnly revision(b.production(), settings, 2, true);
    EXPECT_EQ(revision.totalHeaderHeight(), 102);
    FrameOnly none(nullptr, settings, 1, false);
    EXPECT_EQ(none.totalHeaderHeight(), 40);
    EXPECT_DOUBLE_EQ(revision.leftMargin(), 36.0);
    // Without settings: the production's paper and the shared margins, never 0.
    b.production()->setSettingValueForKey(QStringLiteral("LETTER"), QStringLiteral("QXPaperSize"));
    // With null settings the paper has to come from the production, which is why its paper size is
    // set just before.
    FrameOnly bare(b.production(), nullptr, 1, false);
    EXPECT_EQ(bare.paperSize(), PrintInfo::letterPaperSize());
    EXPECT_GT(bare.leftMargin(), 0);
}

// Prints enough rows to fill more than one page, then checks on each page what has to repeat
// there: title, column headings, day, date and page number.
TEST_F(EditorLogRed3Test, RowsHeadingsAndPageNumbersReadBackFromThePdf)
{
    useLayout({{1, 0, 2, 40},
               {2, 44, 2, 40},
               {11, 88, 2, 60},
               {13, 152, 2, 50},
               {24, 210, 2, 300},
               {20, 0, 16, 300}});
    shoot(12, 6);
    auto note =
        b.insert<Note>([&](Note &n) { n.setNote(QStringLiteral("Lost light at six; pickups tomorrow.")); });
    // The note belongs to the day and not to a clip, so no field of the layout shows it. It is
    // looked for in the whole PDF, as it may fall on any page.
    b.insert<StripBoardDayNote>([&](StripBoardDayNote &n) {
        n.setStripBoardDayUUID(day->stripBoardDayUUID());
        n.setNoteUUID(note->noteUUID());
        n.setStripBoardNoteType(2);
    });
    // Built with 2 where most tests pass 0; the title is then expected to end in (REVISED).
    ReportEditorLogRed3 log(b.production(), settings, day, 2, 1);
    // 12 slates of 6 takes with one camera give 72 clips.
    ASSERT_EQ(log.completeClips().size(), 72);
    const PdfText pdf = print(log);
    ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
    const int pages = pdf.pageCount();
    // With a single page the loop below would say nothing about headings that repeat.
    ASSERT_GT(pages, 1);
    // The report's own count and the pages in the file must agree, since the footer prints the
    // total as well.
    EXPECT_EQ(pages, log.pageCount());
    for (int i = 0; i < pages; ++i) {
        SCOPED_TRACE(i);
        const PdfPage page = pdf.page(i);
        EXPECT_TRUE(page.findPhrase(QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages)))
            << page.text.toStdString();
        EXPECT_TRUE(page.findPhrase(QStringLiteral("Second Editor's Log (REVISED)")));
        EXPECT_TRUE(page.findWord(QStringLiteral("Slate"))) << "column headings on every page";
        EXPECT_TRUE(page.findWord(QStringLiteral("Day:")));
        EXPECT_TRUE(page.findWord(QStringLiteral("Date:")));
    }
    EXPECT_TRUE(pdf.findWord(QStringLiteral("pickups")));
    // The first row's slate at its stored place: left margin, below the header.
    const auto first = pdf.page(0).findWord(QStringLiteral("A-1"));
    ASSERT_TRUE(first);
    // A-1 is camera type A with roll 1, the value of the field stored at left 88. With the margin
    // of 36 it may not start before 124, and it must end by 224, which is the stored width of 60
    // plus 40 for the stretch.
    EXPECT_GE(first->box.left(), 36 + 88) << "inside its (stretched) field";
    EXPECT_LE(first->box.right(), 36 + 88 + 60 + 40);
    // The tolerance of 14 is the distance between two lines, so the word has to lie on the first
    // line of the first row.
    EXPECT_NEAR(first->box.top(), log.rowRects().at(0).top(), 14);
}

// Numbered words make a lost, repeated or reordered piece visible: the words of all pages, joined
// again, must equal the comment.
TEST_F(EditorLogRed3Test, ALongCommentCarriesOnAcrossPagesAndIsNeverCut)
{
    useLayout({{1, 0, 2, 40}, {2, 44, 2, 40}, {24, 0, 16, 200}});
    QString comment;
    for (int i = 0; comment.size() < 2000; ++i)
        comment += QStringLiteral("word%1 ").arg(i);
    // Cuts inside a word: up to word262 the text has 1994 characters, so the last word is left as
    // word26. It still begins with "word", so the reading loop finds it too.
    comment = comment.left(2000).trimmed();
    shoot(1, 1, comment);
    // A narrow field makes the comment taller than a page.
    ReportEditorLogRed3 log(b.production(), settings, day, 0, 1);
    const PdfText pdf = print(log);
    ASSERT_TRUE(pdf.isValid());
    EXPECT_EQ(pdf.pageCount(), log.pageCount());
    // Collected page by page and joined with single spaces, just as the comment was built, so that
    // the two strings can be compared directly.
    QString words;
    for (int i = 0; i < pdf.pageCount(); ++i)
        for (const PdfWord &w : pdf.page(i).words)
            if (w.text.startsWith(QStringLiteral("word")))
                words += w.text + QLatin1Char(' ');
    EXPECT_EQ(words.trimmed(), comment) << "read back whole, in order";
    for (int i = 0; i < pdf.pageCount(); ++i) {
        const PdfPage page = pdf.page(i);
        EXPECT_FALSE(page.findAllWords(QStringLiteral("Page")).isEmpty());
        for (const PdfWord &w : page.words) {
            if (w.text.startsWith(QStringLiteral("word"))) {
                // 792 is the height of Letter paper in points; less the margin of 36 and 15 for
                // the footer, comment text has to end above 741.
                EXPECT_LT(w.box.bottom(), 792 - 36 - 15) << "never runs into the footer";
            }
        }
    }
}

// Covers two ways to have no layout: none was named, or the named one cannot be found. Both are
// expected to give the same 12 built-in fields.
TEST_F(EditorLogRed3Test, AReportWithoutALayoutPrintsTheBuiltInOne)
{
    shoot(2, 2);
    ReportEditorLogRed3 log(b.production(), settings, day, 0, 1);
    EXPECT_EQ(log.reportStyleFields().size(), 12);
    const PdfText pdf = print(log);
    EXPECT_TRUE(pdf.findWord(QStringLiteral("A-1")));
    EXPECT_TRUE(pdf.findWord(QStringLiteral("Slate")));
    // A layout the report names but the file no longer holds reads as none.
    report->setKorvaneReportStyleUUID(QStringLiteral("gone"));
    report->save();
    // A new log is built after the save, since the one above was set up before the report named
    // the missing layout.
    ReportEditorLogRed3 dangling(b.production(), settings, day, 0, 1);
    EXPECT_EQ(dangling.reportStyleFields().size(), 12);
}

// The same stretch rule as for breakdown rows, checked on clip rows: spare width is the given
// width less the line's right edge and 4. The second half fills a row from a real clip.
TEST_F(EditorLogRed3Test, RowsAreStretchedAndGrownAndCoverEveryField)
{
    const auto field = layoutField;
    // Stretch: widths 100 and 300 with 40 to spare grow by 10 and 30.
    ReportLayoutRow row;
    // The line ends at 404, so 448 - 408 leaves 40, shared 1 to 3. The second field then starts at
    // 104 + 10.
    CompleteClipReportUtilities::buildView(row, {field(7, 0, 2, 100), field(9, 104, 2, 300)}, 448);
    ASSERT_EQ(row.fields.size(), 2);
    EXPECT_EQ(row.fields.at(0).frame.width(), 110);
    EXPECT_EQ(row.fields.at(1).frame.x(), 114);
    EXPECT_EQ(row.fields.at(1).frame.width(), 330);
    // Halves round away from zero: +2.5 -> +3, -2.5 -> -3.
    ReportLayoutRow up, down;
    // 213 - 208 leaves 5, or 2.5 for each field. Rounding both up to 3 widens the line by 6, so
    // the rounded shares need not add up to the spare width.
    CompleteClipReportUtilities::buildView(up, {field(7, 0, 2, 100), field(9, 104, 2, 100)}, 213);
    EXPECT_EQ(up.fields.at(0).frame.width(), 103);
    CompleteClipReportUtilities::buildView(down, {field(7, 0, 2, 100), field(9, 104, 2, 100)}, 203);
    EXPECT_EQ(down.fields.at(0).frame.width(), 97);
    // 186 over 100/50/50: 93, 47, 47 (rounded shares), and an exact width is not stretched.
    ReportLayoutRow three;
    CompleteClipReportUtilities::buildView(
        three, {field(7, 0, 2, 100), field(9, 104, 2, 50), field(20, 158, 2, 50)}, 212 + 186);
    EXPECT_EQ(three.fields.at(0).frame.width(), 193);
    EXPECT_EQ(three.fields.at(1).frame.width(), 97);
    ReportLayoutRow exact;
    CompleteClipReportUtilities::buildView(exact, {field(7, 0, 2, 100)}, 104);
    EXPECT_EQ(exact.fields.at(0).frame.width(), 100);

    // Fill: an empty lower line goes; a long value in the lowest line makes the row cover it.
    shoot(1, 1,
          QString(400, QLatin1Char('x')).replace(QStringLiteral("xxxxxxxxxx"), QStringLiteral("xxxxxxxxx ")));
    RecordList<CompleteClip> clips;
    // Fills `clips` with the day's clips. The matching release at the end comes last, after the
    // list and the row that were built from them have been used.
    b.production()->retainCompleteClips(clips, {.stripBoardDayUUID = day->stripBoardDayUUID()});
    ASSERT_EQ(clips.size(), 1);
    CompleteClipReportList list(clips, b.production().get());
    const RecordList<KorvaneReportStyleField> fields{field(1, 0, 2, 40), field(20, 0, 16, 100),
                                                     field(24, 0, 30, 100)};
    ReportLayoutRow filled;
    CompleteClipReportUtilities::buildView(filled, fields, 104);
    CompleteClipReportUtilities::fillInReportView(filled, *clips.front(), list, fields, *b.production());
    // Three fields went in. Type 20 has no value for this clip and no label, so its line goes,
    // which leaves the long comment at index 1.
    ASSERT_EQ(filled.fields.size(), 2) << "the empty select-comments line is removed";
    const ReportLayoutRowField &comments = filled.fields.at(1);
    EXPECT_EQ(comments.frame.y(), 16) << "moved up into the removed line";
    // The comment is 400 characters in words of nine letters, so it can break at spaces and needs
    // several lines in a field 100 wide.
    EXPECT_GT(comments.frame.height(), 14);
    EXPECT_GE(filled.height(), comments.frame.bottom()) << "the row covers its grown lowest field";
    b.production()->releaseCompleteClipsAlsoDeleting(clips, false);
}

// Two cameras see the same take, and both their rolls carry the number 12. If rolls were told
// apart by number alone, the second would not count as a first appearance.
TEST_F(EditorLogRed3Test, RollsOfTwoCameraTypesWithOneNumberAreTwoRolls)
{
    auto a = cameraType(QStringLiteral("A"));
    auto bt = cameraType(QStringLiteral("B"));
    auto shot = b.addShot(nullptr, day, QStringLiteral("7"));
    auto take = b.addTake(shot, 1);
    for (const auto &type : {a, bt}) {
        auto camera = b.insert<Camera>([&](Camera &c) {
            c.setShotUUID(shot->shotUUID());
            c.setCameraTypeUUID(type->cameraTypeUUID());
            c.setCameraTypeTitle(type->title());
        });
        auto roll = b.insert<CameraRoll>([&](CameraRoll &r) {
            r.setCameraTypeUUID(type->cameraTypeUUID());
            r.setRollNumber(QStringLiteral("12"));
        });
        auto clip = clipOn(take, camera, settingOf(camera));
        clip->setCameraRollUUID(roll->cameraRollUUID());
        // Both clips get the same text without a roll number, which separates the rule for the
        // first clip from the rule for later ones.
        clip->setSoundRoll(QStringLiteral("mos"));
        clip->save();
    }
    RecordList<CompleteClip> clips;
    b.production()->retainCompleteClips(clips, {.stripBoardDayUUID = day->stripBoardDayUUID()});
    ASSERT_EQ(clips.size(), 2);
    // The answers depend on position: the list looks at a clip in relation to those before it, so
    // index 0 is A's clip and index 1 is B's.
    CompleteClipReportList list(clips, b.production().get());
    EXPECT_TRUE(list.isFirstAppearanceOfCameraRoll(0));
    EXPECT_TRUE(list.isFirstAppearanceOfCameraRoll(1)) << "B-12 is circled: another camera's roll";
    EXPECT_TRUE(list.isFirstAppearanceOfSoundRoll(0)) << "the first clip, even mos";
    EXPECT_FALSE(list.isFirstAppearanceOfSoundRoll(1)) << "a later mos never";
    ReportLayoutRowField roll = ReportLayoutRowField::completeClipField(11, QRectF(0, 2, 60, 12));
    // Filling joins the type's title and the roll number into B-12 and sets the circle from the
    // list's answer for this clip.
    CompleteClipReportUtilities::fillInText(*clips.at(1), list, roll, 12, *b.production());
    EXPECT_EQ(roll.value, QStringLiteral("B-12"));
    EXPECT_TRUE(roll.drawCircle);
    b.production()->releaseCompleteClipsAlsoDeleting(clips, false);
}

// The first appearance of camera A's roll 7, circled in a wide labelled field ("CR: A-7") with the take's
// field right beside it: the ring holds the value's letters, and stays short of the rule between the two.
TEST_F(EditorLogRed3Test, AFirstAppearanceRingHoldsALeftAlignedValueAndStaysInsideItsColumn)
{
    // The first field ends at 2 + 150 = 152, exactly where the second begins. With no gap between
    // them, a ring drawn too wide would cross the rule.
    useLayout({{12, 2, 2, 150}, {2, 152, 2, 40}});
    auto type = cameraType(QStringLiteral("A"));
    auto shot = b.addShot(nullptr, day, QStringLiteral("4"));
    auto camera = b.insert<Camera>([&](Camera &c) {
        c.setShotUUID(shot->shotUUID());
        c.setCameraTypeUUID(type->cameraTypeUUID());
        c.setCameraTypeTitle(QStringLiteral("A"));
    });
    auto roll = b.insert<CameraRoll>([&](CameraRoll &r) {
        r.setCameraTypeUUID(type->cameraTypeUUID());
        r.setRollNumber(QStringLiteral("7"));
    });
    auto clip = clipOn(b.addTake(shot, 1), camera, settingOf(camera));
    clip->setCameraRollUUID(roll->cameraRollUUID());
    clip->save();
    ReportEditorLogRed3 log(b.production(), settings, day, 0, 1);
    // Records drawing operations in place of pixels, so the ring, the letters and the rules can be
    // compared as exact shapes.
    PaintRecorder page(log.paperSize());
    {
        // The inner block ends the painter before the recorded operations are read.
        QPainter painter(&page);
        log.drawPage(painter, 0);
    }
    std::optional<QPointF> baseline;
    std::optional<QRectF> ring;
    QList<qreal> rules;
    // Sorts the operations by shape: the ring is a stroke about 12 high and wider than 4, a rule
    // is a stroke with practically no width and more than 5 high. Changing the ring's height or
    // the way rules are drawn means changing these limits too.
    for (const PaintRecorder::Op &op : page.ops()) {
        if (op.kind == PaintRecorder::Op::Kind::Text && op.text == QLatin1String("A-7"))
            baseline = op.bounds.topLeft();
        else if (op.kind == PaintRecorder::Op::Kind::Stroke && op.bounds.width() > 4 &&
                 std::abs(op.bounds.height() - 12) < 1)
            ring = op.bounds;
        else if (op.kind == PaintRecorder::Op::Kind::Stroke && op.bounds.width() < 0.01 &&
                 op.bounds.height() > 5)
            rules << op.bounds.x();
    }
    ASSERT_TRUE(baseline.has_value()) << "the value A-7 is printed";
    ASSERT_TRUE(ring.has_value()) << "the value is ringed";
    // Has to match the font the value is printed in; otherwise the measured letters would not be
    // those on the page.
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(10);
    // tightBoundingRect measures from the start of the baseline, so moving it to the recorded text
    // position gives the place of the ink on the page.
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(QStringLiteral("A-7")).translated(*baseline);
    const QPointF centre = ring->center();
    // Half the ring's width less half of its line, which gives the inner edge. A ring 12 high has
    // a half height of 6 and leaves 5.5 inside.
    const qreal a = ring->width() / 2 - 0.5;
    const qreal bAxis = ring->height() / 2 - 0.5;
    // A point is inside an ellipse when the squares of its distances, each divided by the half
    // axis, add up to less than 1. An ellipse is convex, so four corners inside mean that the
    // whole box of the letters is inside.
    for (const QPointF &corner : {ink.topLeft(), ink.topRight(), ink.bottomLeft(), ink.bottomRight()}) {
        const qreal dx = (corner.x() - centre.x()) / a;
        const qreal dy = (corner.y() - centre.y()) / bAxis;
        EXPECT_LT(dx * dx + dy * dy, 1.0) << "the ring " << ring->x() << "+" << ring->width()
                                          << " crosses the letters at " << corner.x() << "," << corner.y();
    }
    // Starts far beyond any page, then falls to the nearest rule to the right of the letters. If
    // it is still 1e9 afterwards, no rule was found, and the comparison with the ring would pass
    // for nothing.
    qreal next = 1e9;
    for (qreal x : rules)
        if (x > ink.right())
            next = std::min(next, x);
    ASSERT_LT(next, 1e9) << "the rule between the two fields";
    // The added 0.5 is the outer half of the ring's line.
    EXPECT_LE(ring->right() + 0.5, next) << "the ring stays short of the next column's rule";
}

// Draws a full two-line layout to a picture for looking at. The one check is that a screenshot was
// saved, not what it shows.
TEST_F(EditorLogRed3Test, ARenderedPage)
{
    useLayout({{1, 0, 2, 40},
               {2, 44, 2, 40},
               {11, 88, 2, 60},
               {13, 152, 2, 50},
               {17, 206, 2, 50},
               {26, 260, 2, 30},
               {36, 294, 2, 40},
               {42, 338, 2, 40},
               {7, 382, 2, 340},
               {24, 0, 16, 300},
               {20, 304, 16, 300},
               {15, 608, 16, 60}});
    shoot(6, 4, QStringLiteral("Boom in frame at the end"));
    ReportEditorLogRed3 log(b.production(), settings, day, 0, 1);
    const qreal scale = 1.3;
    QImage image(int(log.paperSize().width() * scale), int(log.paperSize().height() * scale),
                 QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the paper has to be painted white first.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The report keeps drawing in its own page units; the scale matches the image, which was
        // made 1.3 times the paper size.
        painter.scale(scale, scale);
        log.drawPage(painter, 0);
    }
    // The label is there because the screenshot helper is given a widget.
    QLabel label;
    label.setPixmap(QPixmap::fromImage(image));
    label.resize(image.size());
    EXPECT_FALSE(saveScreenshot(&label, QStringLiteral("ReportEditorLogRed3")).isEmpty());
}

} // namespace

namespace {

// One log class built in three ways: for a day, for a scene and for an episode. A single shot that
// belongs to two scenes shows which clips each of them gathers.
TEST_F(EditorLogRed3Test, TheEditorsLogOfADaySceneAndEpisode)
{
    auto log = b.production()->getKorvaneReportForUUID(ReportEditorLog3::reportUUIDForDaySortOrder(1));
    ASSERT_TRUE(log);
    log->setUserTitle(QStringLiteral("Editor's Log"));
    log->save();
    auto sceneLog = b.production()->getKorvaneReportForUUID(ReportEditorLog3::sceneReportUUID());
    ASSERT_TRUE(sceneLog);
    sceneLog->setUserTitle(QStringLiteral("Scene Log"));
    sceneLog->save();

    auto three = b.addScene(QStringLiteral("3"));
    auto four = b.addScene(QStringLiteral("4"));
    auto type = cameraType(QStringLiteral("A"));
    auto shot = b.addShot(three, day, QStringLiteral("3"));
    // The shot already belongs to scene 3, so scene 4 reaches its clips only through this extra
    // link.
    b.addShotScene(shot, four);
    auto camera = b.insert<Camera>([&](Camera &c) {
        c.setShotUUID(shot->shotUUID());
        c.setCameraTypeUUID(type->cameraTypeUUID());
        c.setCameraTypeTitle(QStringLiteral("A"));
    });
    auto setting = settingOf(camera);
    clipOn(b.addTake(shot, 1), camera, setting);
    clipOn(b.addTake(shot, 2), camera, setting, QStringLiteral("Circle"));

    ReportEditorLog3 dayLog(b.production(), settings, day, 1, 1);
    EXPECT_EQ(dayLog.reportTitle(), QStringLiteral("Editor's Log (REVISED)"));
    EXPECT_EQ(dayLog.completeClips().size(), 2);
    b.production()->setSettingValueForKey(QStringLiteral("1"),
                                          QStringLiteral("KORVANEEditorLogCircleOnlyFlag"));
    // The setting is changed before this log is built, so that it gathers only the circled second
    // take. Its setup number is 1 although the take number is 2.
    ReportEditorLog3 circled(b.production(), settings, day, 0, 1);
    ASSERT_EQ(circled.completeClips().size(), 1);
    EXPECT_EQ(circled.completeClips().front()->setupNumber, 1);

    // The circled-only setting is still on here, yet both takes are expected: it narrows the day
    // log above, but not the scene or episode log.
    ReportEditorLog3 scene(b.production(), settings, four);
    EXPECT_EQ(scene.reportTitle(), QStringLiteral("Scene Log For Scene 4"));
    EXPECT_EQ(scene.completeClips().size(), 2);
    const PdfText pdf = print(scene);
    ASSERT_TRUE(pdf.isValid());
    EXPECT_FALSE(pdf.findWord(QStringLiteral("Day:"))) << "no shoot day lines";
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("Page 1 of 1")));

    ReportEditorLog3 episode(b.production(), settings, b.episodeUUID());
    // Two clips in two scenes would give 4 if they were gathered scene by scene without dropping
    // repeats.
    EXPECT_EQ(episode.completeClips().size(), 2) << "each clip once, under the first of its scenes";
    EXPECT_EQ(episode.totalHeaderHeight(), 75) << "with the revision line";
}

} // namespace

namespace {

// A layout report whose file cannot be written ends in the Error alert of the action that printed it, and
// leaves nothing behind: no file, no part of one, and the folder as it was.
TEST_F(EditorLogRed3Test, AFailedWriteShowsTheErrorAlertAndLeavesNothingBehind)
{
    // Gives the three reports real rows, so the failure comes from the path and not from an empty
    // report.
    shoot(2, 3);
    ReportEditorLogRed3 red(b.production(), settings, day, 0, 1);
    ReportEditorLog3 log(b.production(), settings, day, 0, 1);
    ReportFacingPage3 detailed(b.production(), day, 0, 1, settings);
    const QString folder = dir.filePath(QStringLiteral("reports"));
    // Creates the reports folder and, inside it, a folder with the name of a PDF. A file cannot be
    // written over a folder, whatever permissions the test runs with.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/Taken.pdf")));
    struct Case {
        const char *name;
        // A reference lets three different report classes share one table without being copied, so
        // the reports above have to outlive it.
        ClipLayoutLog &report;
        QString path;
    };
    const Case cases[] = {
        {"second editor's log, no such folder", red, folder + QStringLiteral("/no such folder/Log.pdf")},
        {"editor's log, a folder in the file's place", log, folder + QStringLiteral("/Taken.pdf")},
        {"detailed editor's log, no such folder", detailed, folder + QStringLiteral("/gone/Detailed.pdf")},
    };
    // Hidden entries are included so that a leftover temporary file with a leading dot would be
    // noticed. Taken.pdf is already in this list.
    const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedModalRunner &runner = ScriptedModalRunner::instance();
        // The runner is one shared instance, so questions from the case before would spoil the
        // count of one below.
        runner.reset();
        runner.answer(1); // the Error alert's OK
        // The path is set on a copy of the print settings, which is then handed to writeFile.
        PrintInfo setUp = c.report.printInfo();
        setUp.setSavingPath(c.path);
        // The alert is asked inside this call, which is why its answer was queued first. The false
        // result tells the caller that the action did not complete.
        const bool finished = Alerts::guarded(QStringLiteral("Reports, print layout report"), [&] {
            ReportPrintPath::writeFile(c.report, setUp, c.report.reportTitle());
        });
        EXPECT_FALSE(finished);
        ASSERT_EQ(runner.asked().size(), 1);
        EXPECT_EQ(runner.lastAsked().title, QStringLiteral("Error"));
        EXPECT_TRUE(runner.lastAsked().message.contains(c.report.reportTitle()))
            << runner.lastAsked().message.toStdString();
        // Asks for a file and not for mere existence, because in the second case a folder does
        // stand at this path.
        EXPECT_FALSE(QFileInfo(c.path).isFile());
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before)
            << "nothing left behind";
        // The listing above does not look into subfolders, so the folder in the file's place is
        // checked for leftovers separately.
        EXPECT_TRUE(QDir(folder + QStringLiteral("/Taken.pdf")).isEmpty());
    }
}

} // namespace
