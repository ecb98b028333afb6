// The facing page on real production files, read back from the PDF it writes: which clips face which script
// page, the take labels and marks, the page box, rows that go on over pages, and the whole-day layout.

#include "LinedFixture.h"

#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/TakePhoto.h"
#include "reports/ReportFacingPage.h"
#include "reports/ReportOptionsFacingPage.h"
#include "support/PdfPagePicture.h"
#include "support/ReportLayouts.h"

#include <QPainter>
#include <QRegularExpression>

namespace {

// Tests log shots with shotOf(), or with the inherited line(), linePart() and clip() when takes
// need to differ, then build a view with facing() and read back the PDF from write(). The
// production's settings, options() among them, are stored before the view that should follow them
// is built. The `included` list is the state shared between the pages of a run.
class ReportFacingPageTest : public LinedFixture {
protected:
    Lined shotOf(const std::shared_ptr<Scene> &s, const QString &slate,
                 const std::shared_ptr<ScriptPart> &linedAt, int takes = 2)
    {
        // line() brings the shot, its camera and take 1; the loop adds takes from 2 on, so takes
        // == 1 logs a single clip. A null linedAt leaves the shot without a line.
        Lined l = line(s, slate, cameraA);
        if (linedAt)
            linePart(l, linedAt, 1);
        clip(l, l.take);
        for (int t = 2; t <= takes; ++t)
            clip(l, b.addTake(l.shot, t));
        return l;
    }
    // `included` is passed by reference so that one list can follow a run from page to page. The
    // parameter hides the inherited page(), hence this->page(page). The print job is named after
    // the page, which keeps pages 12 and 13 apart.
    std::unique_ptr<ReportFacingPage> facing(const QString &page, QStringList &included, qint64 version = 0)
    {
        return std::make_unique<ReportFacingPage>(b.production(), nullptr, this->page(page), QString(),
                                                  included, version,
                                                  printInfo(QStringLiteral("facing%1").arg(page)));
    }
    void options(const QList<int> &on, const QString &title = QStringLiteral("SCRIPT FACING PAGE"))
    {
        // The setting is one string of 28 fields joined by '|': the title, then flags for tags 1
        // to 27. The title sits at index 0, so a tag is also the index of its flag: options({5,
        // 6}) gives the title, four zeros, two ones and twenty-one zeros.
        QStringList fields{title};
        for (int tag = 1; tag <= 27; ++tag)
            fields << (on.contains(tag) ? QStringLiteral("1") : QStringLiteral("0"));
        setting(KORVANEReportOptionsFacingPages, fields.join(QLatin1Char('|')));
    }
    // A photo of the take, all of one colour.
    void photo(const std::shared_ptr<Take> &take, const QColor &colour)
    {
        b.insert<TakePhoto>([&](TakePhoto &p) {
            p.setTakeUUID(take->takeUUID());
            p.setPhoto(jpegPhoto(colour));
        });
    }
};

TEST_F(ReportFacingPageTest, ClipsFaceThePageWhereTheirCamerasFirstLineBegins)
{
    auto s = scene(QStringLiteral("5"));
    auto p12 = part(s, 2, QStringLiteral("Rain hammers the roof."));
    auto p13 = part(s, 2, QStringLiteral("The lantern goes out."), QStringLiteral("13"));
    shotOf(s, QStringLiteral("5A"), p12);
    shotOf(s, QStringLiteral("5B"), p13);
    shotOf(s, QStringLiteral("5C"), nullptr); // no line: the first page of the run that shows the scene
    // Pages 12 and 13 share this list, and 12 is written first. 5C has no line and is taken by
    // page 12, so it has to be absent from page 13.
    QStringList included;
    auto twelve = facing(QStringLiteral("12"), included);
    ASSERT_TRUE(twelve->anyFacingPageItems());
    const PdfText first = write(*twelve);
    EXPECT_TRUE(first.page(0).findWord(QStringLiteral("5A")));
    EXPECT_TRUE(first.page(0).findWord(QStringLiteral("5C")));
    EXPECT_FALSE(first.page(0).findWord(QStringLiteral("5B")));
    auto thirteen = facing(QStringLiteral("13"), included);
    ASSERT_TRUE(thirteen->anyFacingPageItems());
    const PdfText second = write(*thirteen);
    EXPECT_TRUE(second.page(0).findWord(QStringLiteral("5B")));
    EXPECT_FALSE(second.page(0).findWord(QStringLiteral("5C")));
    EXPECT_FALSE(second.page(0).findWord(QStringLiteral("5A")));
    // A page of another run, or a page without clips, faces nothing.
    QStringList fresh;
    // Even with a new list, in which 5C is not yet entered, page 14 stays without clips: no part
    // of scene 5 stands on it and no line begins there.
    auto other = facing(QStringLiteral("14"), fresh);
    EXPECT_FALSE(other->anyFacingPageItems());
    // The header: title, page box, scene.
    EXPECT_TRUE(first.page(0).findPhrase(QStringLiteral("SCRIPT FACING PAGE")));
    EXPECT_TRUE(first.page(0).findPhrase(QStringLiteral("12 (1 of 1)")));
}

TEST_F(ReportFacingPageTest, TakeLabelsAndTheLegend)
{
    auto s = scene(QStringLiteral("5"));
    auto p12 = part(s, 2, QStringLiteral("Rain hammers the roof."));
    // Built step by step instead of through shotOf(), because the takes need different types and
    // one of them needs two clips.
    Lined l = line(s, QStringLiteral("7A"), cameraA);
    linePart(l, p12, 1);
    clip(l, l.take, QStringLiteral("Circle"));
    // Take number 3 follows take 1 directly, so the label has to come from the stored number and
    // not from a count of the rows.
    auto three = b.addTake(l.shot, 3);
    three->setTakeTypeUUID(b.production()->settingValueForKey(KORVANEPickupTakeTypeUUID));
    three->save();
    // Two clips on one take are told apart by a number after the point, giving 3.1 PU and 3.2 PU;
    // the PU comes from the pickup take type set above.
    clip(l, three);
    clip(l, three);
    // A VFX set-up marks its takes.
    auto vfx = line(s, QStringLiteral("7B"), cameraA);
    linePart(vfx, p12, 1);
    auto setting = b.insert<CameraSetting>([&](CameraSetting &c) {
        c.setCameraUUID(vfx.camera->cameraUUID());
        c.setVFXFlag(true);
    });
    // The setting is entered under the camera's UUID before clip() is called, so that the clip of
    // 7B is logged with the VFX flag.
    settings_[vfx.camera->cameraUUID()] = setting;
    clip(vfx, vfx.take);
    QStringList included;
    auto view = facing(QStringLiteral("12"), included);
    const PdfText pdf = write(*view);
    ASSERT_EQ(pdf.pageCount(), 1);
    const QString words = pdf.page(0).wordsJoined();
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("3.1 PU"))) << words.toStdString();
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("3.2 PU")));
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("c - Take Complete")));
    EXPECT_EQ(view->facingPage(0).legend, QStringLiteral("* - VFX shot, c - Take Complete"));
    // The text read back may or may not have a space between the take number and its star, so both
    // forms pass.
    EXPECT_TRUE(words.contains(QStringLiteral("1*")) || words.contains(QStringLiteral("1 *")))
        << words.toStdString();
    EXPECT_TRUE(pdf.page(0).findWord(QStringLiteral("1:15")));
}

TEST_F(ReportFacingPageTest, ALongCommentGoesOnOverPagesAndEachPageStandsAlone)
{
    auto s = scene(QStringLiteral("5"));
    auto p12 = part(s, 2, QStringLiteral("Rain hammers the roof."));
    Lined l = line(s, QStringLiteral("9A"), cameraA);
    linePart(l, p12, 1);
    QStringList words;
    // Adds numbered words until the joined text reaches 3000 characters. As no word repeats, each
    // can be searched for on its own.
    for (int i = 1; words.join(QLatin1Char(' ')).size() < 3000; ++i)
        words << QStringLiteral("note%1").arg(i);
    auto roll = b.insert<CameraRoll>([&](CameraRoll &r) {
        r.setRollNumber(QStringLiteral("A001"));
        r.setCameraTypeUUID(cameraA->cameraTypeUUID());
    });
    // Take 12 of 24 gets the long comment, so ordinary rows stand before and after the one that
    // has to be split. The takes share one roll, which means a circled roll at the top of a later
    // page is there because the page begins, not because the roll changed.
    for (int t = 1; t <= 24; ++t) {
        auto c = clip(l, t == 1 ? l.take : b.addTake(l.shot, t), QStringLiteral("Active"),
                      t == 12 ? words.join(QLatin1Char(' ')) : QStringLiteral("Good for sound."));
        c->setCameraRollUUID(roll->cameraRollUUID());
        c->save();
    }
    QStringList included;
    auto view = facing(QStringLiteral("12"), included, 1);
    const int pages = view->pageCount();
    ASSERT_GE(pages, 2);
    const PdfText pdf = write(*view);
    ASSERT_EQ(pdf.pageCount(), pages);
    // The pages are joined into one text so that the count below covers the whole report; the word
    // boxes are checked against the page height on the way.
    QString all;
    for (const auto &page : pdf.pages()) {
        all += page.wordsJoined() + QLatin1Char(' ');
        for (const auto &word : page.words)
            EXPECT_LT(word.box.bottom(), 792) << word.text.toStdString();
    }
    // Exactly one hit means a word was neither dropped nor printed twice at a page break. The word
    // boundaries matter because note1 is also the start of note10.
    for (const QString &word : std::as_const(words))
        EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("\\b%1\\b").arg(word))), 1)
            << word.toStdString();
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("SCRIPT FACING PAGE (REVISED)")));
    EXPECT_TRUE(pdf.page(1).findPhrase(QStringLiteral("12 (2 of %1)").arg(pages)));
    // Every page circles the roll on its first row and shows that row's take number.
    for (int page = 0; page < pages; ++page) {
        // The rows are asked from the view by page index. A first row that continues from the page
        // before still has to carry its take label, so a page can be read without its predecessor.
        const auto rows = view->facingPage(page).rows;
        ASSERT_FALSE(rows.isEmpty()) << page;
        EXPECT_TRUE(rows.front().rollCircled) << page;
        EXPECT_FALSE(rows.front().takeLabel.isEmpty()) << page;
    }
    // A page drawn alone equals the printed one.
    QStringList again;
    // A second view with its own list and nothing printed yet, set against one that has already
    // written its PDF. Their last pages match only if the drawing does not lean on earlier pages.
    auto alone = facing(QStringLiteral("12"), again, 1);
    EXPECT_EQ(drawnAlone(*alone, pages - 1), drawnAlone(*view, pages - 1));
    EXPECT_EQ(view->overflowCount(), 0);
}

TEST_F(ReportFacingPageTest, RowHeightsAndPhotoStrips)
{
    // Stored before the view is built; tag 5 brings the photo strip.
    options({5, 6});
    auto s = scene(QStringLiteral("5"));
    auto p12 = part(s, 2, QStringLiteral("Rain hammers the roof."));
    Lined l = line(s, QStringLiteral("4A"), cameraA);
    linePart(l, p12, 1);
    clip(l, l.take);
    clip(l, b.addTake(l.shot, 2));
    for (int i = 0; i < 5; ++i)
        photo(l.take, Qt::darkCyan);
    QStringList included;
    auto view = facing(QStringLiteral("12"), included);
    const auto rows = view->facingPageItems();
    ASSERT_EQ(rows.size(), 2);
    // The first row of a shot is at least 30 points, a later one at least 19; five photos take two lines.
    EXPECT_EQ(view->determineRowHeight(*rows[0], QString(), true), 30);
    EXPECT_EQ(view->determineRowHeight(*rows[1], QString(), false), 19);
    // The strip takes 30 points and two photo lines of 106, the rows below it 30 and 19: 291 in
    // total.
    EXPECT_EQ(view->determineSlateHeightForScene(*s, *rows[0]), 30 + 212 + 30 + 19);
    const PdfText pdf = write(*view);
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("4A - 1")));
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("SCENE(s): 5")));
    EXPECT_FALSE(
        savePdfFirstPage(view->printInfo().savingPath(), QStringLiteral("ReportFacingPage")).isEmpty());
}

TEST_F(ReportFacingPageTest, ThePhotoStripHoldsThePhotosOfEveryTakeOfTheShotInTakeOrder)
{
    options({5});
    auto s = scene(QStringLiteral("5"));
    auto p12 = part(s, 2, QStringLiteral("Rain hammers the roof."));
    Lined l = line(s, QStringLiteral("4A"), cameraA);
    linePart(l, p12, 1);
    clip(l, l.take);
    auto two = b.addTake(l.shot, 2);
    clip(l, two);
    // Added in the order red (take 2), green (take 1), blue (take 2): printed by take, then as added.
    photo(two, Qt::red);
    photo(l.take, Qt::green);
    photo(two, Qt::blue);
    // A deleted take's photo and another shot's photo stay out of this strip.
    auto gone = b.addTake(l.shot, 3);
    photo(gone, Qt::yellow);
    gone->setDeletedFlag(true);
    gone->save();
    Lined other = line(s, QStringLiteral("4B"), cameraA);
    linePart(other, p12, 1);
    clip(other, other.take);
    photo(other.take, Qt::magenta);
    QStringList included;
    auto view = facing(QStringLiteral("12"), included);
    // Two rows of 4A and one of 4B.
    ASSERT_EQ(view->facingPageItems().size(), 3);
    // Three photos: one line of 106 points and the first row's height, above rows of 30 and 19.
    EXPECT_EQ(view->determineSlateHeightForScene(*s, *view->facingPageItems().front()), 30 + 106 + 30 + 19);
    EXPECT_EQ(view->determineSlateHeightForScene(*s, *view->facingPageItems().back()), 30 + 106 + 30);
    const PdfText pdf = write(*view);
    ASSERT_EQ(pdf.pageCount(), 1);
    // The page image has two pixels per point, so the positions taken from the PDF are doubled
    // below.
    const QImage rendered = render(view->printInfo().savingPath(), 0);
    // Each label "slate - take" over its photo, left to right.
    struct Label {
        QString slate;
        QString take;
        QColor colour;
    };
    QList<Label> labels;
    const auto &words = pdf.page(0).words;
    // Looks for three words in a row such as "4A", "-", "1". The first has to start with 4, which
    // passes over other dashes on the page, and i + 2 keeps the lookahead inside the list.
    for (qsizetype i = 0; i + 2 < words.size(); ++i)
        if (words[i + 1].text == QStringLiteral("-") && words[i].text.startsWith(QStringLiteral("4"))) {
            // The sample lies 40 points right of the label's left edge and 45 below its top,
            // inside the photo. For a label at (36, 100) that is pixel (152, 290).
            const QRectF box = words[i].box;
            labels << Label{words[i].text, words[i + 2].text,
                            rendered.pixelColor(int((box.left() + 40) * 2), int((box.top() + 45) * 2))};
        }
    // Three photos of 4A and one of 4B. A fifth label would mean the deleted take's photo was
    // printed.
    ASSERT_EQ(labels.size(), 4);
    const QList<std::pair<QString, QColor>> expected{{QStringLiteral("4A - 1"), Qt::green},
                                                     {QStringLiteral("4A - 2"), Qt::red},
                                                     {QStringLiteral("4A - 2"), Qt::blue},
                                                     {QStringLiteral("4B - 1"), Qt::magenta}};
    for (qsizetype i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(labels[i].slate + QStringLiteral(" - ") + labels[i].take, expected[i].first);
        const QColor want = expected[i].second;
        const QColor got = labels[i].colour;
        // JPEG and rendering shift colours a little, so the differences of the three channels are
        // added up and allowed to reach 89. The colours used here lie at least 255 apart on that
        // scale, so one cannot pass for another.
        EXPECT_LT(std::abs(got.red() - want.red()) + std::abs(got.green() - want.green()) +
                      std::abs(got.blue() - want.blue()),
                  90)
            << got.name().toStdString();
    }
}

TEST_F(ReportFacingPageTest, EveryKindOfShotOfThePagesScenesAndOnlyCompleteClips)
{
    auto five = scene(QStringLiteral("5"));
    auto p12 = part(five, 2, QStringLiteral("Rain hammers the roof."));
    auto six = scene(QStringLiteral("6"), QStringLiteral("13"));
    auto p13 = part(six, 2, QStringLiteral("The lantern goes out."), QStringLiteral("13"));
    Lined shot = line(five, QStringLiteral("4A"), cameraA);
    linePart(shot, p12, 1);
    clip(shot, shot.take);
    // Take 2 is still rolling: its clip is not complete.
    auto rolling = clip(shot, b.addTake(shot.shot, 2));
    // clip() logs a take as complete, so the flag is taken back afterwards and saved before the
    // view is built.
    rolling->setTakeComplete(false);
    rolling->save();
    Lined wild = line(five, QStringLiteral("WT1"), cameraA, 1, 1, QStringLiteral("Wild Track"));
    linePart(wild, p12, 1);
    clip(wild, wild.take);
    // Scene 6 prints on page 13 only: its shot does not face page 12, even with its line begun there.
    Lined elsewhere = line(six, QStringLiteral("6A"), cameraA);
    // The line of 6A starts in a part on page 12 and goes on to page 13. By its line alone it
    // would face page 12; the scene's own page is what keeps it out.
    linePart(elsewhere, p12, 1);
    linePart(elsewhere, p13, 4);
    clip(elsewhere, elsewhere.take);
    QStringList included;
    auto view = facing(QStringLiteral("12"), included);
    // Slate and take number together show which take of a shot was kept: 4A/1 is there, while 4A/2
    // is incomplete.
    QStringList rows;
    for (const auto &item : view->facingPageItems())
        rows << item->shot->slates() + QLatin1Char('/') + QString::number(item->take->takeNumber());
    EXPECT_EQ(rows, (QStringList{QStringLiteral("4A/1"), QStringLiteral("WT1/1")}));
    const PdfText pdf = write(*view);
    EXPECT_TRUE(pdf.page(0).findWord(QStringLiteral("WT1")));
    EXPECT_FALSE(pdf.page(0).findWord(QStringLiteral("6A")));
    // The run's list ends with two entries, as many as the rows that face this page.
    EXPECT_EQ(included.size(), 2);
}

TEST_F(ReportFacingPageTest, TheDetailedEditorsLogOfADay)
{
    auto s = scene(QStringLiteral("5"));
    auto p12 = part(s, 2, QStringLiteral("Rain hammers the roof."));
    auto day = b.addShootDay(3);
    Lined l = line(s, QStringLiteral("8A"), cameraA);
    // The day is stored on the shot and saved, since the log gathers its rows by day and not by
    // script page.
    l.shot->setStripBoardDayUUID(day->stripBoardDayUUID());
    l.shot->save();
    linePart(l, p12, 1);
    clip(l, l.take, QStringLiteral("Circle"));
    clip(l, b.addTake(l.shot, 2));
    // This constructor takes a day instead of a script page. Its last argument picks the kind of
    // list: false for the detailed editor's log, true for the VFX shots.
    ReportFacingPage view(b.production(), day, 0, 1, printInfo(QStringLiteral("log")), nullptr, false);
    // False although the log has rows, because the question concerns a script page;
    // facingPageItems() gives the rows.
    EXPECT_FALSE(view.anyFacingPageItems());
    const PdfText pdf = write(view);
    ASSERT_EQ(pdf.pageCount(), 1);
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("DETAILED EDITOR'S LOG")));
    EXPECT_TRUE(pdf.page(0).findWord(QStringLiteral("Day:")));
    EXPECT_TRUE(pdf.page(0).findWord(QStringLiteral("8A")));
    EXPECT_FALSE(pdf.page(0).findWord(QStringLiteral("Page:")));
    // Only circled takes with the setting.
    setting(QStringLiteral("KORVANEEditorLogCircleOnlyFlag"), QStringLiteral("1"));
    // A new view is built after the setting is stored. Take 1 was logged as Circle and take 2 was
    // not, which leaves one row.
    ReportFacingPage circled(b.production(), day, 0, 1, printInfo(QStringLiteral("circled")), nullptr, false);
    EXPECT_EQ(circled.facingPageItems().size(), 1);
}

// A revised issue (version 1 and over) marks the title of the facing page's options as revised; the day's
// VFX shots and detailed editor's log keep their names.
TEST_F(ReportFacingPageTest, OnlyTheOptionsTitleIsMarkedRevised)
{
    auto s = scene(QStringLiteral("5"));
    auto p12 = part(s, 2, QStringLiteral("Rain hammers the roof."));
    auto day = b.addShootDay(3);
    Lined l = line(s, QStringLiteral("8A"), cameraA);
    l.shot->setStripBoardDayUUID(day->stripBoardDayUUID());
    l.shot->save();
    linePart(l, p12, 1);
    clip(l, l.take);
    // Flags every camera setting in the table at once, so that the VFX list has a shot to show. It
    // runs after clip(), which has to have made the setting by then, and before the views are
    // built.
    b.db()->exec(QStringLiteral("UPDATE tblCameraSetting SET VFXFlag = 1"));
    QStringList included;
    // The variable has the same name as the inherited method that supplies the script page, so the
    // call needs this->.
    ReportFacingPage page(b.production(), nullptr, this->page(), QString(), included, 1,
                          printInfo(QStringLiteral("revised page")));
    ReportFacingPage vfx(b.production(), day, 1, 1, printInfo(QStringLiteral("revised vfx")), nullptr, true);
    ReportFacingPage log(b.production(), day, 1, 1, printInfo(QStringLiteral("revised log")), nullptr, false);
    struct Case {
        // The cases point at the three views above, which outlive the loop. All three were built
        // with version 1, so a difference in title comes from the kind of report.
        ReportFacingPage *view;
        QString title;
    };
    for (const Case &c :
         {Case{&page, QStringLiteral("SCRIPT FACING PAGE (REVISED)")},
          Case{&vfx, QStringLiteral("VFX SHOTS")}, Case{&log, QStringLiteral("DETAILED EDITOR'S LOG")}}) {
        SCOPED_TRACE(c.title.toStdString());
        const PdfText pdf = write(*c.view);
        ASSERT_GE(pdf.pageCount(), 1);
        EXPECT_TRUE(pdf.page(0).findPhrase(c.title)) << pdf.page(0).wordsJoined().toStdString();
        // Checked both ways: the mark has to be there for the facing page and absent from the
        // other two, where a search for the bare title would also match a marked one.
        EXPECT_EQ(pdf.page(0).text.contains(QStringLiteral("(REVISED)")),
                  c.title.endsWith(QStringLiteral("(REVISED)")));
        EXPECT_TRUE(pdf.page(0).findWord(QStringLiteral("8A")));
    }
}

} // namespace

namespace {

// Adds nothing to its base; it gives the tests below a suite name of their own with the same
// helpers.
class FacingPageRows : public ReportFacingPageTest {};

// A take as it is logged: the camera roll and sound roll it was shot on, the lens and its description on
// the camera's setting, a note; the slate's second take not yet marked complete. The facing page prints
// the take's row as it is laid out for it, read back from the PDF.
TEST_F(FacingPageRows, ATakesRollsLensDescriptionAndNotePrintInItsRow)
{
    auto s = scene(QStringLiteral("14"));
    auto at = part(s, 2, QStringLiteral("The ferry noses into the fog."));
    Lined l = line(s, QStringLiteral("14A"), cameraA);
    linePart(l, at, 1);
    auto roll = b.insert<CameraRoll>([&](CameraRoll &r) {
        r.setRollNumber(QStringLiteral("A003"));
        r.setCameraTypeUUID(cameraA->cameraTypeUUID());
    });
    const QString note = QStringLiteral("Boom dipped into frame at the end; performance good, use the "
                                        "second half for the close.");
    auto c = clip(l, l.take, QStringLiteral("Circle"), note);
    c->setCameraRollUUID(roll->cameraRollUUID());
    c->setSoundRoll(QStringLiteral("S002"));
    c->save();
    // clip() has to run first, as it enters the camera's setting in the map. Looking up a camera
    // that is not there would insert an empty entry, and the calls below would go through a null
    // pointer.
    auto &setting = settings_[l.camera->cameraUUID()];
    setting->setLens(QStringLiteral("35mm"));
    setting->setEditorDescription(
        QStringLiteral("Wide on the wheelhouse, push in to Marguerite as the horn sounds."));
    setting->save();
    auto second = clip(l, b.addTake(l.shot, 2), QStringLiteral("Active"), QStringLiteral("Horn late."));
    // The second take has a note of its own, so its absence from the page can be checked by that
    // text.
    second->setTakeComplete(false);
    second->save();

    for (const bool lensOn : {false, true}) {
        SCOPED_TRACE(lensOn ? "lens on" : "lens off, as a new production has it");
        // Tag 13 brings the lens line. The options are stored before facing() builds the view of
        // this pass.
        options(lensOn ? QList<int>{13} : QList<int>{});
        // A new list for each pass, so the second does not start with clips entered by the first.
        QStringList included;
        auto view = facing(QStringLiteral("12"), included);
        ASSERT_TRUE(view->anyFacingPageItems());
        const PdfText pdf = write(*view);
        ASSERT_EQ(pdf.pageCount(), 1);
        const PdfPage page = pdf.page(0);
        const QString words = page.wordsJoined();
        const auto slate = page.findWord(QStringLiteral("14A"));
        ASSERT_TRUE(slate) << words.toStdString();
        // The slate with its take under it in the slate column, in the one row of the take; the rolls,
        // the description and the note beside them, in their columns.
        const qreal L = view->printInfo().leftMargin();
        std::optional<PdfWord> take;
        // A bare "1" also stands in the page box, so the position decides: starting more than 6
        // points below the top of the slate, less than 14 below its bottom, and within 35 points
        // of the left margin.
        for (const PdfWord &w : page.words)
            if (w.text == QStringLiteral("1") && w.box.top() > slate->box.top() + 6 &&
                w.box.top() < slate->box.bottom() + 14 && w.box.left() > L && w.box.right() < L + 35)
                take = w;
        ASSERT_TRUE(take) << "no take 1 under the slate: " << words.toStdString();
        const auto cr = page.findWord(QStringLiteral("A003"));
        const auto sr = page.findWord(QStringLiteral("S002"));
        ASSERT_TRUE(cr && sr) << words.toStdString();
        EXPECT_FALSE(words.contains(QLatin1Char('?'))) << words.toStdString();
        // The roll columns are checked by their edges from the left margin. With a margin of 36,
        // A003 has to lie between 251 and 282 and S002 between 281 and 312.
        EXPECT_GT(cr->box.left(), L + 215);
        EXPECT_LT(cr->box.right(), L + 246);
        EXPECT_GT(sr->box.left(), L + 245);
        EXPECT_LT(sr->box.right(), L + 276);
        const auto description = page.findPhrase(QStringLiteral("Wide on the"));
        ASSERT_TRUE(description) << words.toStdString();
        EXPECT_GT(description->box.left(), L + 35);
        EXPECT_LT(description->box.left(), L + 60);
        const auto comment = page.findPhrase(QStringLiteral("Boom dipped into frame"));
        ASSERT_TRUE(comment) << words.toStdString();
        EXPECT_GT(comment->box.left(), L + 305);
        // The four cells share one row: their tops may lie from 1 point above the slate's top to 7
        // below it.
        for (const auto &cell : {*cr, *sr, *description, *comment})
            EXPECT_NEAR(cell.box.top(), slate->box.top() + 3, 4) << cell.text.toStdString();
        // The lens under the row when the options ask for it, not otherwise.
        const auto lens = page.findWord(QStringLiteral("35mm"));
        // The same check serves both passes: the lens has to be missing in the first and present
        // in the second.
        EXPECT_EQ(bool(lens), lensOn) << words.toStdString();
        if (lens) {
            EXPECT_GT(lens->box.top(), take->box.top());
            EXPECT_TRUE(page.findPhrase(QStringLiteral("Lens: 35mm"))) << words.toStdString();
        }
        // The take not marked complete is left out, and the page says so and where that is changed.
        EXPECT_FALSE(page.findPhrase(QStringLiteral("Horn late.")));
        // The message counts the clips left out and names their scene; here that is the second
        // take, whose complete flag was cleared.
        const auto leftOut =
            page.findPhrase(QStringLiteral("1 take clip of scene 14 is not marked Complete"));
        ASSERT_TRUE(leftOut) << words.toStdString();
        EXPECT_TRUE(page.findPhrase(QStringLiteral("Default Take as Complete")));
        // The message stands below the row's comment and ends at least 40 points above the page's
        // lower edge.
        EXPECT_GT(leftOut->box.top(), comment->box.bottom());
        EXPECT_LT(leftOut->box.bottom(), page.size.height() - 40) << "clear of the footer";
        if (lensOn) {
            EXPECT_FALSE(
                savePdfFirstPage(view->printInfo().savingPath(), QStringLiteral("ReportFacingPage-takeRow"))
                    .isEmpty());
        }
    }
}

} // namespace
