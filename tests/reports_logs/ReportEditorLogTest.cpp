// The editor's log of a shoot day, of a scene and of an episode, written to PDF files and read back: setup
// numbers, circled-only, notes, rows that wrap and go on over pages, rolls circled the same on a page drawn
// alone, and nothing written to the file.

#include "LogFixture.h"

#include "platform/data/Constants.h"
#include "reports/ReportEditorLog.h"
#include "support/PdfPagePicture.h"

#include <QImage>
#include <QPainter>

namespace {

class ReportEditorLogTest : public LogReportTest {
protected:
    void SetUp() override
    {
        made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
        scene = made.addScene(QStringLiteral("12"));
        day = made.addShootDay(1);
    }
    // The words of a page in the band of the setup column, top to bottom.
    static QStringList setupColumn(const PdfPage &page, qreal left)
    {
        QList<PdfWord> words;
        for (const PdfWord &word : page.words)
            if (word.box.left() >= left + 512 && word.box.right() <= left + 531 && word.box.top() > 75)
                words << word;
        std::sort(words.begin(), words.end(),
                  [](const PdfWord &a, const PdfWord &b) { return a.box.top() < b.box.top(); });
        QStringList texts;
        for (const PdfWord &word : words)
            texts << word.text;
        return texts;
    }
    std::shared_ptr<Scene> scene;
    std::shared_ptr<StripBoardDay> day;
};

// Cameras A and B of slate 1 are setups 1 and 2; slate 2's camera linked to A shares 1 and its other camera
// goes on with 3; slate 3's camera linked to a camera of slate 4, numbered before it, shares slate 4's
// number with no number left unused.
TEST_F(ReportEditorLogTest, SetupNumbersOfTheDayAndCircledOnly)
{
    auto typeA = made.addCameraType(QStringLiteral("A"), 1);
    auto typeB = made.addCameraType(QStringLiteral("B"), 2);
    auto shot1 = made.addShot(scene, day, QStringLiteral("1"));
    auto a = addCamera(shot1, QStringLiteral("A"), QString(), typeA);
    auto b = addCamera(shot1, QStringLiteral("B"), QString(), typeB);
    auto take1 = made.addTake(shot1, 1);
    addClip(take1, a);
    addClip(take1, b);
    auto shot2 = made.addShot(scene, day, QStringLiteral("2"));
    auto linkedToA = addCamera(shot2, QStringLiteral("A"), a->cameraUUID(), typeA);
    auto c = addCamera(shot2, QStringLiteral("B"), QString(), typeB);
    auto take2 = made.addTake(shot2, 1);
    addClip(take2, linkedToA);
    addClip(take2, c, {.status = QStringLiteral("Circle")});
    auto shot3 = made.addShot(scene, day, QStringLiteral("3"));
    auto shot4 = made.addShot(scene, day, QStringLiteral("4"));
    auto e = addCamera(shot4, QStringLiteral("A"));
    auto d = addCamera(shot3, QStringLiteral("A"), e->cameraUUID());
    addClip(made.addTake(shot3, 1), d);
    addClip(made.addTake(shot4, 1), e);

    const QString before = everything();
    const qreal L = 45;
    {
        auto report = ReportEditorLog::forShootDay(made.production(), day, 0, ReportEditorLog::ShotOrder,
                                                   setUp(QStringLiteral("day.pdf")), false);
        ASSERT_TRUE(report);
        QStringList numbers;
        for (const auto &row : report->editorLog())
            numbers << QString::number(report->setupNumber(*row));
        EXPECT_EQ(numbers, QStringList({"1", "2", "1", "3", "4", "4"}));
        const PdfText pdf = write(*report);
        EXPECT_EQ(setupColumn(pdf.page(0), L), QStringList({"1", "2", "1", "3", "4", "4"}));
        EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("DAILY EDITOR'S LOG")));
        EXPECT_TRUE(pdf.page(0).findWord(QStringLiteral("SU")));
        EXPECT_EQ(report->overflowCount(), 0);
    }
    EXPECT_EQ(everything(), before) << "a report writes nothing";
    made.production()->setSettingValueForKey(QStringLiteral("1"), KORVANEEditorLogCircleOnlyFlag);
    const QString circledBefore = everything();
    {
        auto report =
            ReportEditorLog::forShootDay(made.production(), day, 1, ReportEditorLog::CameraRollOrder,
                                         setUp(QStringLiteral("circled.pdf")), false);
        ASSERT_TRUE(report);
        ASSERT_EQ(report->editorLog().size(), 1);
        const PdfText pdf = write(*report);
        EXPECT_EQ(setupColumn(pdf.page(0), L), QStringList({"3"}));
        EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("DAILY EDITOR'S LOG (REVISED)")));
    }
    EXPECT_EQ(everything(), circledBefore) << "a report writes nothing";
}

// A day with nothing makes no report; a VFX-only log of a day without VFX clips but with a note shows the
// note; a private note is left out.
TEST_F(ReportEditorLogTest, EmptyDayVfxOnlyAndNotes)
{
    EXPECT_FALSE(
        ReportEditorLog::forShootDay(made.production(), day, 0, 0, setUp(QStringLiteral("e.pdf")), false));
    auto shot = made.addShot(scene, day, QStringLiteral("5"));
    addClip(made.addTake(shot, 1), addCamera(shot));
    EXPECT_FALSE(
        ReportEditorLog::forShootDay(made.production(), day, 0, 0, setUp(QStringLiteral("v.pdf")), true));
    addDayNote(day, QStringLiteral("Lens swap before lunch"));
    addDayNote(day, QStringLiteral("Private remark"), true, 2);
    auto report =
        ReportEditorLog::forShootDay(made.production(), day, 0, 0, setUp(QStringLiteral("n.pdf")), true);
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->editorLog().isEmpty());
    const PdfText pdf = write(*report);
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("VFX SHOTS")));
    const auto note = pdf.page(0).findPhrase(QStringLiteral("Lens swap before lunch"));
    ASSERT_TRUE(note);
    EXPECT_NEAR(note->box.top(), 20 + 57, 2);
    EXPECT_FALSE(pdf.page(0).findWord(QStringLiteral("Private")));
}

// A 3,000-character comment, a 600-word note and a 40-character slate are printed whole: rows grow, a row
// taller than a page goes on over the next, nothing runs out of its box.
TEST_F(ReportEditorLogTest, LongTextsArePrintedWhole)
{
    const LongTexts texts = addLongTexts(scene, day);
    auto report =
        ReportEditorLog::forShootDay(made.production(), day, 0, 0, setUp(QStringLiteral("long.pdf")), false);
    ASSERT_TRUE(report);
    const PdfText pdf = write(*report);
    EXPECT_EQ(report->overflowCount(), 0);
    EXPECT_GE(pdf.pageCount(), 2);
    expectPrintedWhole(pdf, texts);
}

// A page drawn on its own is the page printed: the rolls circled on it come from the rows before it.
TEST_F(ReportEditorLogTest, PageDrawnAloneEqualsThePrintedPage)
{
    auto roll = addRoll(QStringLiteral("12"));
    for (int s = 1; s <= 40; ++s) {
        auto shot = made.addShot(scene, day, QString::number(s));
        auto camera = addCamera(shot);
        for (int take = 1; take <= 2; ++take)
            addClip(made.addTake(shot, take), camera,
                    {.description = QStringLiteral("Wide on the barn"), .roll = roll});
    }
    const auto report = [&] {
        return ReportEditorLog::forShootDay(made.production(), day, 0, 0, setUp(QStringLiteral("p.pdf")),
                                            false);
    };
    auto alone = report();
    auto afterThePagesBefore = report();
    EXPECT_GE(alone->pageCount(), 3);
    EXPECT_EQ(drawnPage(*alone, 2, false), drawnPage(*afterThePagesBefore, 2, true));
}

// The rows of a day's log, each measured by what it shows: a row that begins a shot is 34 points high while
// its description is under 30 points, its description's height plus 4 from there on; a row that repeats its
// camera's description is 18. One camera's two clips of a pick-up take read 4.1 PU and 4.2 PU.
TEST_F(ReportEditorLogTest, RowHeightsAndTakeTexts)
{
    const QString pickUp = QStringLiteral("PICKUP-TYPE");
    made.production()->setSettingValueForKey(pickUp, KORVANEPickupTakeTypeUUID);
    auto shot4 = made.addShot(scene, day, QStringLiteral("4"));
    auto camera4 = addCamera(shot4);
    auto take4 = made.addTake(shot4, 4);
    take4->setTakeTypeUUID(pickUp);
    take4->save();
    const LogClip wide{.description = QStringLiteral("Wide on the gate")};
    addClip(take4, camera4, wide);
    addClip(take4, camera4, wide);
    addClip(made.addTake(shot4, 5), camera4, wide);
    auto shot6 = made.addShot(scene, day, QStringLiteral("6"));
    auto camera6 = addCamera(shot6);
    const LogClip tall{.description = QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix")};
    addClip(made.addTake(shot6, 1), camera6, tall);
    addClip(made.addTake(shot6, 2), camera6, tall);

    auto report = ReportEditorLog::forShootDay(made.production(), day, 0, ReportEditorLog::ShotOrder,
                                               setUp(QStringLiteral("rows.pdf")), false);
    ASSERT_TRUE(report);
    const PdfText pdf = write(*report);
    ASSERT_EQ(pdf.pageCount(), 1);
    const PdfPage page = pdf.page(0);
    const qreal L = 45;
    const auto wordsIn = [&](qreal from, qreal to) {
        QList<PdfWord> words;
        for (const PdfWord &word : page.words)
            if (word.box.left() >= L + from - 1 && word.box.right() <= L + to + 1 && word.box.top() > 75 &&
                word.box.top() < page.size.height() - 45)
                words << word;
        std::sort(words.begin(), words.end(), [](const PdfWord &a, const PdfWord &b) {
            return std::pair(a.box.top(), a.box.left()) < std::pair(b.box.top(), b.box.left());
        });
        return words;
    };
    QStringList takes;
    for (const PdfWord &word : wordsIn(0, 40))
        if (word.text != QStringLiteral("4") && word.text != QStringLiteral("6"))
            takes << word.text;
    EXPECT_EQ(takes, QStringList({"4.1", "PU", "4.2", "PU", "5", "1", "2"}));

    // Every row shows its time: the rows' tops, one under the other.
    const QList<PdfWord> times = wordsIn(268, 289);
    ASSERT_EQ(times.size(), 5);
    const auto one = page.findWord(QStringLiteral("one"));
    const auto six = page.findWord(QStringLiteral("six"));
    ASSERT_TRUE(one && six);
    const qreal line = (six->box.top() - one->box.top()) / 5;
    const qreal heights[] = {34, 18, 18, 6 * line + 4};
    for (int row = 0; row < 4; ++row)
        EXPECT_NEAR(times.at(row + 1).box.top() - times.at(row).box.top(), heights[row], 1)
            << "row " << row + 1;
    EXPECT_EQ(report->overflowCount(), 0);
}

// Whether the rendered page holds any ink, the light grey of the marks included, in the column at x between
// y0 and y1, in points.
bool inkInColumn(const QImage &page, qreal x, qreal y0, qreal y1)
{
    const qreal scale = page.width() / 612.0;
    for (int py = int(y0 * scale); py <= int(y1 * scale); ++py)
        for (int px = int((x - 0.5) * scale); px <= int((x + 0.5) * scale); ++px)
            if (page.rect().contains(px, py) && qGray(page.pixel(px, py)) < 235)
                return true;
    return false;
}

// Values that only repeat the row above are left blank: a second camera's take, a roll and a sound roll of
// the same slate; a new slate shows its rolls again. A plain roll number reads with its camera type,
// any other as stored (A012); each roll and each sound roll is ringed on the first row of the report that
// carries it, and only there. A VFX take reads 3* and puts the footnote under the last row.
TEST_F(ReportEditorLogTest, RepeatsBlankedRollsRingedOnceAndTheVfxFootnote)
{
    auto typeA = made.addCameraType(QStringLiteral("A"), 1);
    auto twelve = addRoll(QStringLiteral("12"), typeA->cameraTypeUUID());
    auto other = addRoll(QStringLiteral("A012"), typeA->cameraTypeUUID());
    auto seven = made.addShot(scene, day, QStringLiteral("7"));
    auto a = addCamera(seven, QStringLiteral("A"), QString(), typeA);
    auto b = addCamera(seven, QStringLiteral("B"), QString(), typeA);
    auto take1 = made.addTake(seven, 1);
    addClip(take1, a, {.roll = twelve});
    addClip(take1, b, {.roll = twelve});
    addClip(made.addTake(seven, 2), a, {.roll = twelve});
    addClip(made.addTake(seven, 3), a, {.soundRoll = QStringLiteral("8"), .vfx = true, .roll = other});
    auto eight = made.addShot(scene, day, QStringLiteral("8"));
    addClip(made.addTake(eight, 1), addCamera(eight, QStringLiteral("A"), QString(), typeA),
            {.roll = twelve});

    auto report = ReportEditorLog::forShootDay(made.production(), day, 0, ReportEditorLog::ShotOrder,
                                               setUp(QStringLiteral("repeats.pdf")), false);
    ASSERT_TRUE(report);
    const PdfText pdf = write(*report);
    ASSERT_EQ(pdf.pageCount(), 1);
    const PdfPage page = pdf.page(0);
    const qreal L = 45;
    const auto footnote = page.findPhrase(QStringLiteral("* - VFX shot"));
    ASSERT_TRUE(footnote) << page.wordsJoined().toStdString();
    const auto wordsIn = [&](qreal from, qreal to) {
        QList<PdfWord> words;
        for (const PdfWord &word : page.words)
            if (word.box.left() >= L + from - 1 && word.box.right() <= L + to + 1 && word.box.top() > 75 &&
                word.box.top() < footnote->box.top() - 1)
                words << word;
        std::sort(words.begin(), words.end(), [](const PdfWord &x, const PdfWord &y) {
            return std::pair(x.box.top(), x.box.left()) < std::pair(y.box.top(), y.box.left());
        });
        return words;
    };
    const auto texts = [](const QList<PdfWord> &words) {
        QStringList list;
        for (const PdfWord &word : words)
            list << word.text;
        return list;
    };
    // Slates and takes; camera rolls; sound rolls; and every row's time.
    EXPECT_EQ(texts(wordsIn(0, 40)), QStringList({"7", "1", "2", "3*", "8", "1"}));
    EXPECT_EQ(texts(wordsIn(200, 237)), QStringList({"A-12", "A012", "A-12"}));
    EXPECT_EQ(texts(wordsIn(237, 267)), QStringList({"7", "8", "7"}));
    const QList<PdfWord> times = wordsIn(267, 292);
    ASSERT_EQ(times.size(), 5);
    // The footnote under the last row, in the description column.
    EXPECT_NEAR(footnote->box.left(), L + 42, 1.5);
    EXPECT_GT(footnote->box.top(), times.last().box.bottom());
    EXPECT_LT(footnote->box.top(), times.last().box.bottom() + 20);

    // The rings, where each oval's upper right quarter crosses a column between the value and the next
    // rule: about 5 points below the row's top, which lies 9.5 above the centre of its text.
    const QImage picture = renderedPdfPage(report->printInfo().savingPath(), 0, 288);
    ASSERT_FALSE(picture.isNull());
    const bool ringed[] = {true, false, false, true, false};
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row + 1);
        const qreal top = times.at(row).box.center().y() - 9.5;
        EXPECT_EQ(inkInColumn(picture, L + 233.7, top + 2, top + 8), ringed[row]) << "camera roll";
        EXPECT_EQ(inkInColumn(picture, L + 264, top + 2, top + 8), ringed[row]) << "sound roll";
    }
}

} // namespace
