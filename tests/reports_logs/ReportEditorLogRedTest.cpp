// The daily editor's log in its clip-number layout, written to PDF files and read back: its cells and
// marks, the take texts, the legend of VFX rows, pages of rows under column headings and pages of notes
// under a rule, rows and notes that go on over pages, rolls circled the same on a page drawn alone, and
// nothing written to the file.

#include "LogFixture.h"

#include "platform/data/Constants.h"
#include "platform/data/records/CompleteClip.h"
#include "reports/ReportEditorLogRed.h"
#include "support/PdfOverprint.h"
#include "support/PdfPagePicture.h"

#include <QImage>
#include <QPainter>

namespace {

constexpr qreal kLeft = 45;
constexpr qreal kTop = 20;

class ReportEditorLogRedTest : public LogReportTest {
protected:
    void SetUp() override
    {
        made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
        scene = made.addScene(QStringLiteral("12"));
        day = made.addShootDay(1);
    }
    std::unique_ptr<ReportEditorLogRed> log(qint64 sortOrder = ReportEditorLogRed::ShotOrder,
                                            qint64 version = 0)
    {
        return ReportEditorLogRed::forShootDay(made.production(), day, version, sortOrder,
                                               setUp(QStringLiteral("red %1.pdf").arg(++files)));
    }
    std::shared_ptr<Clip> numbered(const std::shared_ptr<Clip> &clip, const QString &number)
    {
        clip->setClipNumber(number);
        clip->save();
        return clip;
    }
    // The words of the page whose left edge lies in [from, to) from the left margin, below the headings
    // and above `bottom`, top to bottom.
    static QStringList column(const PdfPage &page, qreal from, qreal to, qreal bottom = 792 - 50)
    {
        QList<PdfWord> words;
        for (const PdfWord &word : page.words)
            if (word.box.left() >= kLeft + from && word.box.left() < kLeft + to &&
                word.box.top() > kTop + 55 && word.box.top() < bottom)
                words << word;
        std::stable_sort(words.begin(), words.end(),
                         [](const PdfWord &a, const PdfWord &b) { return a.box.top() < b.box.top() - 1; });
        QStringList texts;
        for (const PdfWord &word : words)
            texts << word.text;
        return texts;
    }
    std::shared_ptr<Scene> scene;
    std::shared_ptr<StripBoardDay> day;
    int files = 0;
};

// One row per clip: clip number, slate, take, description, rolls, time and comments at their columns; the
// take texts of one camera's several clips of a take ("3.1 PU"), the VFX star and the legend under the last
// row, "Cut" for an ignored clip, "n/a" for a wild track without a roll, "?" for a missing roll.
TEST_F(ReportEditorLogRedTest, CellsMarksAndTakeTexts)
{
    const QString pickUp = QStringLiteral("PICKUP-TYPE");
    made.production()->setSettingValueForKey(pickUp, KORVANEPickupTakeTypeUUID);
    auto rollA = addRoll(QStringLiteral("A7"));
    auto shot = made.addShot(scene, day, QStringLiteral("14B"));
    auto camera = addCamera(shot);
    auto take3 = made.addTake(shot, 3);
    take3->setTakeTypeUUID(pickUp);
    take3->save();
    numbered(addClip(take3, camera, {.description = QStringLiteral("Wide on the gate"), .roll = rollA}),
             QStringLiteral("A001"));
    numbered(addClip(take3, camera, {.status = QStringLiteral("Circle"), .roll = rollA}),
             QStringLiteral("A002"));
    auto take4 = made.addTake(shot, 4);
    numbered(
        addClip(take4, camera,
                {.status = QStringLiteral("Ignore"), .soundRoll = QString(), .vfx = true, .roll = rollA}),
        QStringLiteral("A003"));
    auto wild = made.addShot(scene, day, QStringLiteral("WT1"), Shot::wildTrack());
    wild->setDescription(QStringLiteral("Room tone"));
    wild->save();
    numbered(addClip(made.addTake(wild, 1), addCamera(wild), {.comments = QStringLiteral("Keep it")}),
             QStringLiteral("S001"));

    const QString before = everything();
    auto report = log();
    ASSERT_TRUE(report);
    ASSERT_EQ(report->editorLog().size(), 4);
    const PdfText pdf = write(*report);
    ASSERT_EQ(pdf.pageCount(), 1);
    const PdfPage page = pdf.page(0);
    EXPECT_TRUE(page.findPhrase(QStringLiteral("DAILY EDITOR'S LOG")));
    EXPECT_TRUE(page.findPhrase(QStringLiteral("CLIP #")));
    EXPECT_TRUE(page.findWord(QStringLiteral("Comments")));
    // The legend stands just below the last row of the page, in the description column.
    const auto legend = page.findPhrase(QStringLiteral("* - VFX shot"));
    ASSERT_TRUE(legend);
    EXPECT_NEAR(legend->box.left(), kLeft + 101, 1.5);
    const auto lastRow = page.findWord(QStringLiteral("S001"));
    ASSERT_TRUE(lastRow);
    EXPECT_GT(legend->box.top(), lastRow->box.bottom());
    EXPECT_LT(legend->box.top(), lastRow->box.bottom() + 20);
    const struct {
        qreal from, to;
        QStringList words;
    } columns[] = {
        {0, 50, {"A001", "A002", "A003", "S001"}},
        {52, 90, {"14B", "14B", "14B", "WT1"}},
        {92, 125, {"3.1", "PU", "3.2", "PU", "4*", "1"}},
        {270, 300, {"A7", "A7", "A7", "n/a"}},
        {300, 330, {"7", "7", "?", "7"}},
        {330, 360, {"1:05", "1:05", "Cut", "1:05"}},
    };
    for (const auto &c : columns)
        EXPECT_EQ(column(page, c.from, c.to, legend->box.top()), c.words) << c.from;
    // "Cut" in the middle of the time's cell (332, 26 wide); the missing sound roll's "?" in the middle of
    // its 26-point cell at 302.
    const auto cut = page.findWord(QStringLiteral("Cut"));
    ASSERT_TRUE(cut);
    EXPECT_NEAR(cut->box.center().x(), kLeft + 332 + 13, 0.6);
    const auto missing = page.findWord(QStringLiteral("?"));
    ASSERT_TRUE(missing);
    EXPECT_NEAR(missing->box.center().x(), kLeft + 302 + 13, 0.4);
    EXPECT_TRUE(column(page, 125, 270).contains(QStringLiteral("gate")));
    EXPECT_TRUE(column(page, 125, 270).contains(QStringLiteral("tone")));
    EXPECT_EQ(column(page, 360, 540), QStringList({"Keep", "it"}));
    EXPECT_EQ(report->overflowCount(), 0);
    EXPECT_EQ(everything(), before) << "a report writes nothing";
}

// Scene numbers head the description; circled-only keeps the circled clips; sort order 2 goes by camera
// roll, 0 keeps the production's order; a day with neither clips nor notes has no report; version 1 is
// REVISED.
TEST_F(ReportEditorLogRedTest, SettingsAndOrders)
{
    EXPECT_FALSE(log());
    auto roll1 = addRoll(QStringLiteral("1"));
    auto roll2 = addRoll(QStringLiteral("2"));
    auto shotA = made.addShot(scene, day, QStringLiteral("1"));
    auto shotB = made.addShot(scene, day, QStringLiteral("2"));
    numbered(addClip(made.addTake(shotA, 1), addCamera(shotA), {.roll = roll2}), QStringLiteral("C1"));
    numbered(addClip(made.addTake(shotB, 1), addCamera(shotB),
                     {.status = QStringLiteral("Circle"), .roll = roll1}),
             QStringLiteral("C2"));
    const auto clipNumbers = [](const ReportEditorLogRed &report) {
        QStringList numbers;
        for (const auto &row : report.editorLog())
            numbers << (row->clip ? row->clip->clipNumber() : QString());
        return numbers;
    };
    EXPECT_EQ(clipNumbers(*log(ReportEditorLogRed::ShotOrder)), QStringList({"C1", "C2"}));
    EXPECT_EQ(clipNumbers(*log(ReportEditorLogRed::CameraRollOrder)), QStringList({"C2", "C1"}));

    made.production()->setSettingValueForKey(QStringLiteral("1"), KORVANEShowSceneNumbersOnReportsFlag);
    auto revised = log(ReportEditorLogRed::ShotOrder, 1);
    const PdfText pdf = write(*revised);
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("DAILY EDITOR'S LOG (REVISED)")));
    EXPECT_EQ(pdf.page(0).findAllWords(QStringLiteral("SCENE(s):")).size(), 2);

    made.production()->setSettingValueForKey(QStringLiteral("1"), KORVANEEditorLogRedCircleOnlyFlag);
    EXPECT_EQ(clipNumbers(*log()), QStringList({"C2"}));
}

// Rows fill the body under the column headings and go on at the top of the next page's body; the notes
// follow the last row on its page, and a page of notes alone carries the rule, not the headings. A day
// with notes and no clips starts its notes at the top of page 1, under the headings.
TEST_F(ReportEditorLogRedTest, PagesOfRowsAndPagesOfNotes)
{
    {
        addDayNote(day, QStringLiteral("Generator moved after lunch"));
        auto notesOnly = log();
        ASSERT_TRUE(notesOnly);
        const PdfText pdf = write(*notesOnly);
        ASSERT_EQ(pdf.pageCount(), 1);
        EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("CLIP #")));
        const auto note = pdf.page(0).findPhrase(QStringLiteral("Generator moved after lunch"));
        ASSERT_TRUE(note);
        EXPECT_NEAR(note->box.top(), kTop + 57, 2);
    }
    auto shot = made.addShot(scene, day, QStringLiteral("9"));
    auto camera = addCamera(shot);
    // 18-point rows: 35 fit the 645-point body of a letter page with these margins, the 36th goes on.
    for (int take = 1; take <= 36; ++take)
        numbered(addClip(made.addTake(shot, take), camera), QStringLiteral("R%1").arg(take));
    for (int n = 2; n <= 60; ++n)
        addDayNote(day, QStringLiteral("Note %1 of the day, on a line of its own.").arg(n), false, n);
    auto report = log();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->determineRowHeight(*report->editorLog().front()), 18);
    const PdfText pdf = write(*report);
    ASSERT_GE(pdf.pageCount(), 3);
    EXPECT_FALSE(pdf.page(0).findWord(QStringLiteral("R36")));
    const auto carried = pdf.page(1).findWord(QStringLiteral("R36"));
    ASSERT_TRUE(carried);
    EXPECT_NEAR(carried->box.top(), kTop + 57 + 2, 2);
    for (int p = 0; p < 2; ++p)
        EXPECT_TRUE(pdf.page(p).findPhrase(QStringLiteral("CLIP #"))) << "page " << p + 1;
    const auto firstNote = pdf.page(1).findPhrase(QStringLiteral("Generator moved after lunch"));
    ASSERT_TRUE(firstNote);
    EXPECT_GT(firstNote->box.top(), carried->box.bottom());
    for (int p = 2; p < pdf.pageCount(); ++p) {
        EXPECT_FALSE(pdf.page(p).findPhrase(QStringLiteral("CLIP #"))) << "page " << p + 1;
        EXPECT_TRUE(pdf.page(p).findWord(QStringLiteral("Note"))) << "page " << p + 1;
    }
    QString all;
    for (const PdfPage &page : pdf.pages())
        all += page.wordsJoined() + QLatin1Char(' ');
    for (int n = 2; n <= 60; ++n)
        EXPECT_TRUE(all.contains(QStringLiteral("Note %1 of the day").arg(n))) << n;
}

// A 3,000-character comment, a 600-word note and a 40-character slate are printed whole: the row grows and
// goes on over the next page, the slate shrinks, nothing runs out of its box or into the footer.
TEST_F(ReportEditorLogRedTest, LongTextsArePrintedWhole)
{
    const LongTexts texts = addLongTexts(scene, day);
    auto report = log();
    ASSERT_TRUE(report);
    const PdfText pdf = write(*report);
    EXPECT_EQ(report->overflowCount(), 0);
    EXPECT_GE(pdf.pageCount(), 2);
    expectPrintedWhole(pdf, texts);
}

// A roll number too long for its circle wraps at the smallest size, and the circle of its first row goes
// round its lines: the row grows to hold the circle and the number moved down inside it, clear of the row's
// rules, and the rows below move down, over a page break too. A roll that fits keeps the 18-point row.
TEST_F(ReportEditorLogRedTest, ARowGrowsRoundTheCircleOfALongRollNumber)
{
    // The rolls of each round of rows, "%1" the round's number.
    const struct {
        const char *camera;
        const char *sound;
        bool grows;
    } rolls[] = {
        {"A%1", "S%1", false},
        {"B0%1-01", "SND0%1-01", true},
        {"C0%1-UNDERWATER-HOUSING-RAPTOR-XL-01", "SND0%1-ISO-TRACKS-BOOM-AND-LAVS-01", true},
        {"D%1", "T%1", false},
    };
    const auto rollOf = [](const char *pattern, qsizetype round) {
        return QString::fromLatin1(pattern).arg(round + 10);
    };
    // Enough rows of each kind to go on over a page.
    constexpr int kRounds = 12;
    auto shot = made.addShot(scene, day, QStringLiteral("L2B"));
    auto camera = addCamera(shot);
    int take = 0;
    for (int round = 0; round < kRounds; ++round)
        for (const auto &r : rolls) {
            ++take;
            numbered(addClip(made.addTake(shot, take), camera,
                             {.soundRoll = rollOf(r.sound, round), .roll = addRoll(rollOf(r.camera, round))}),
                     QStringLiteral("R%1").arg(take));
        }
    auto report = log();
    ASSERT_TRUE(report);
    const PdfText pdf = write(*report);
    ASSERT_GE(pdf.pageCount(), 2);
    EXPECT_TRUE(printsCleanly(report->printInfo().savingPath(), {.margins = QMarginsF(kLeft, kTop, 35, 10)}));
    savePdfFirstPage(report->printInfo().savingPath(), QStringLiteral("ReportEditorLogRed-long-rolls"));

    // Each row's clip number, top to bottom, and what its two roll cells print down to the next row.
    struct Printed {
        int page;
        qreal top;
        QString camera, sound;
    };
    QList<Printed> rows;
    for (int p = 0; p < pdf.pageCount(); ++p) {
        const PdfPage &page = pdf.page(p);
        QList<PdfWord> numbers;
        for (const PdfWord &word : page.words)
            if (word.text.startsWith(QLatin1Char('R')) && word.box.left() < kLeft + 50 &&
                word.box.top() > kTop + 55)
                numbers << word;
        std::sort(numbers.begin(), numbers.end(),
                  [](const PdfWord &a, const PdfWord &b) { return a.box.top() < b.box.top(); });
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            const qreal top = numbers.at(i).box.top() - 2;
            const qreal bottom = i + 1 < numbers.size() ? numbers.at(i + 1).box.top() - 2 : 792 - 50;
            const auto cell = [&](qreal from, qreal to) {
                QList<PdfWord> words;
                for (const PdfWord &word : page.words)
                    if (word.box.left() >= kLeft + from && word.box.left() < kLeft + to &&
                        word.box.top() >= top && word.box.top() < bottom)
                        words << word;
                std::stable_sort(words.begin(), words.end(), [](const PdfWord &a, const PdfWord &b) {
                    return a.box.top() < b.box.top() - 1;
                });
                QString text;
                for (const PdfWord &word : words)
                    text += word.text;
                return text;
            };
            rows.push_back({p, numbers.at(i).box.top(), cell(270, 300), cell(300, 330)});
        }
    }
    ASSERT_EQ(rows.size(), kRounds * int(std::size(rolls)));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const auto &r = rolls[i % std::size(rolls)];
        const qsizetype round = i / qsizetype(std::size(rolls));
        SCOPED_TRACE(QStringLiteral("row R%1").arg(i + 1).toStdString());
        // Both numbers whole, in their cells of the row.
        EXPECT_EQ(rows.at(i).camera.toStdString(), rollOf(r.camera, round).toStdString());
        EXPECT_EQ(rows.at(i).sound.toStdString(), rollOf(r.sound, round).toStdString());
        if (i + 1 < rows.size() && rows.at(i + 1).page == rows.at(i).page) {
            const qreal height = rows.at(i + 1).top - rows.at(i).top;
            if (r.grows)
                EXPECT_GT(height, 18.5);
            else
                EXPECT_NEAR(height, 18, 0.5);
        }
    }
}

// A page drawn on its own is the page printed: the rolls circled on it come from the rows before it.
TEST_F(ReportEditorLogRedTest, PageDrawnAloneEqualsThePrintedPage)
{
    auto roll = addRoll(QStringLiteral("12"));
    for (int s = 1; s <= 40; ++s) {
        auto shot = made.addShot(scene, day, QString::number(s));
        auto camera = addCamera(shot);
        for (int take = 1; take <= 2; ++take)
            addClip(made.addTake(shot, take), camera,
                    {.soundRoll = QString::number(s / 30),
                     .description = QStringLiteral("Wide on the barn"),
                     .roll = roll});
    }
    auto alone = log();
    auto afterThePagesBefore = log();
    EXPECT_GE(alone->pageCount(), 3);
    EXPECT_EQ(drawnPage(*alone, 2, false), drawnPage(*afterThePagesBefore, 2, true));
}

} // namespace
