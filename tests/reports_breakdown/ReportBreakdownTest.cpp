// The scene breakdowns of a revision, read back from the PDFs they print, on a real production file.

#include "BreakdownFixture.h"

#include "platform/util/DateUtil.h"
#include "reports/ReportBreakdown.h"

#include <QFont>
#include <QImage>
#include <QPainter>

namespace {

// Builds small productions scene by scene and checks how the breakdown lays them out, mostly by
// printing it and searching the words of the PDF. Each test first writes its scenes, notes and
// settings through the fixture's helpers and then asks report() for a breakdown of one type. Some
// tests also ask the report itself for row heights, body height or page count, and compare these
// with fixed numbers or with the printed pages. Words joined in reading order stand for layout
// here: text expected side by side on the page is searched for as one string.
class ReportBreakdownTest : public BreakdownFixture {
protected:
    std::unique_ptr<ReportBreakdown> report(qint64 type, qint64 order = 1, bool letter = true)
    {
        return std::make_unique<ReportBreakdown>(production(), firstDraft, type, order, paper(letter));
    }
    // Used to measure a question's height in the test, so it has to match the font the report
    // prints questions in.
    static QFont font()
    {
        QFont f(QStringLiteral("Helvetica"));
        f.setPixelSize(8);
        return f;
    }
};

TEST_F(ReportBreakdownTest, RowHeightsFollowWhatTheRowHolds)
{
    auto bare = scene(QStringLiteral("1"), QStringLiteral("INT. BARN - DAY"));
    auto dated = scene(QStringLiteral("2"), QStringLiteral("EXT. FIELD - DAY"));
    dated->setScriptDate(QStringLiteral("03/14/2026"));
    dated->save();
    // The spaces before the synopsis and the newline after it are deliberate: the row is still
    // expected to be 30 points high, twice a bare one.
    auto synopsis =
        scene(QStringLiteral("3"), QStringLiteral("INT. KITCHEN - NIGHT"), QStringLiteral("  Ada cooks.\n"));
    // Has a synopsis as well, but is left out of the script, and so its row is expected at the
    // bare height of 15.
    auto omitted = scene(QStringLiteral("4"), QStringLiteral("INT. HALL - DAY"), QStringLiteral("Cut."));
    omitted->setIncludedFlag(false);
    omitted->save();
    production()->setSettingValueForKey(QStringLiteral("0"),
                                        QStringLiteral("KORVANEShowCharacterNumberOnBreakdownFlag"));
    auto r = report(ReportBreakdown::ShortForm);
    // Stops here if a scene is missing, as the indexes below would then point at the wrong rows or
    // past the end.
    ASSERT_EQ(r->scenes().size(), 4);
    // Indexes count from 0, so index 1 is scene 2, whose script date takes it from 15 to 26.25
    // points.
    const struct {
        int index;
        float height;
    } cases[] = {{0, 15.0f}, {1, 26.25f}, {2, 30.0f}, {3, 15.0f}};
    for (const auto &c : cases)
        EXPECT_FLOAT_EQ(r->rowHeight(c.index), c.height) << c.index;
    EXPECT_EQ(r->bodyHeight(), 650);
    // A4 is 841 whole points high against Letter's 792, and the 49 points of difference all go to
    // the body: 650 + 49 = 699.
    EXPECT_EQ(report(ReportBreakdown::ShortForm, 1, false)->bodyHeight(), 699);
}

TEST_F(ReportBreakdownTest, LongFormPrintsActsCreditsOmissionsDetailsAndQuestions)
{
    auto later = revision(QStringLiteral("Blue Revision"), 2);
    auto one =
        scene(QStringLiteral("1"), QStringLiteral("INT. BARN - DAY"), QStringLiteral("Ada finds the key."));
    // The only scene of the later revision, which is why its number is expected with a star, as
    // "*2".
    auto two = scene(QStringLiteral("2"), QStringLiteral("EXT. FIELD - DAY"), {}, later);
    auto three = scene(QStringLiteral("3"), QStringLiteral("INT. KITCHEN - NIGHT"));
    auto gone = scene(QStringLiteral("4"), QStringLiteral("INT. HALL - DAY"));
    for (const auto &[s, act] : {std::pair{one, "ACT ONE"}, std::pair{two, "ACT ONE"},
                                 std::pair{three, "ACT TWO"}, std::pair{gone, "ACT TWO"}})
        s->setAct(QString::fromLatin1(act));
    one->setTotalEighthsCredited(8);
    two->setTotalEighthsCredited(3);
    // An omitted scene keeps its place in the list: it is printed with the draft it was omitted
    // in, and it still counts in the total of 4.
    gone->setIncludedFlag(false);
    for (const auto &s : {one, two, three, gone})
        s->save();
    auto ada = character(QStringLiteral("1"), QStringLiteral("ADA"));
    cast(ada, one);
    auto props = department(QStringLiteral("Props"));
    auto sd = breakdown(one, props);
    // Hat is entered before gun, yet both lines below expect gun first, which shows that elements
    // are printed by name and not in order of entry.
    entry(sd, element(props, QStringLiteral("hat")), {}, ada);
    entry(sd, element(props, QStringLiteral("gun")), {}, ada);
    // Has a note but no character, so it appears on the department's line, followed by its note,
    // and not on Ada's.
    entry(sd, element(props, QStringLiteral("lantern")), QStringLiteral("lit, smoking"));
    // Type 7 is printed under the scene as extras, while the type 6 note below is a question and
    // goes to the page after the scenes.
    sceneNote(one, 7, QStringLiteral("Twenty villagers"));
    sceneNote(three, 6, QStringLiteral("Is the kitchen lit?"));

    auto r = report(ReportBreakdown::LongForm);
    const PdfText pdf = print(*r);
    ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
    EXPECT_EQ(pdf.pageCount(), r->pageCount());
    expectPageNumbers(pdf);
    const QString first = pdf.page(0).wordsJoined();
    EXPECT_TRUE(first.contains(QStringLiteral("LONG FORM BREAKDOWN"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("ACT ONE SCENES: 2"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("*2"))) << "the latest revision's scene is marked";
    EXPECT_TRUE(first.contains(QStringLiteral("OMITTED AS OF White Draft - 01/01/2026")))
        << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("extras Twenty villagers")));
    // The character's line gathers her elements by department, after her number and name.
    EXPECT_TRUE(first.contains(QStringLiteral("1 ADA Props: gun, hat"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("Props gun hat lantern lit, smoking"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("TOTAL SCENES: 4")));
    // In script order, act one's rows come before act two's heading.
    EXPECT_LT(first.indexOf(QStringLiteral("Ada finds the key.")), first.indexOf(QStringLiteral("ACT TWO")));
    // The questions follow on a page of their own.
    ASSERT_EQ(pdf.pageCount(), 2);
    const QString questions = pdf.page(1).wordsJoined();
    EXPECT_TRUE(questions.contains(QStringLiteral("LONG FORM BREAKDOWN (Questions)")))
        << questions.toStdString();
    // A question is printed after the number of its scene, here 3.
    EXPECT_TRUE(questions.contains(QStringLiteral("3 Is the kitchen lit?")));
}

TEST_F(ReportBreakdownTest, ScriptDayIsBoldOnEveryPagesFirstRowAsWhenThePageIsDrawnAlone)
{
    // A bare row takes 15 points, so 60 rows need at least 900, more than the 650 of one Letter
    // page.
    for (int i = 1; i <= 60; ++i) {
        auto s = scene(QString::number(i), QStringLiteral("INT. ROOM %1 - DAY").arg(i));
        s->setScriptDay(QStringLiteral("D1"));
        s->save();
    }
    auto r = report(ReportBreakdown::ShortForm);
    const PdfText whole = print(*r, QStringLiteral("whole.pdf"));
    ASSERT_GE(whole.pageCount(), 2);
    // Page 2 drawn on its own gives the same words at the same places.
    QImage alone(612, 792, QImage::Format_RGB32), printed(612, 792, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so both are filled before drawing; otherwise the
    // comparison could fail where nothing was painted.
    alone.fill(Qt::white);
    printed.fill(Qt::white);
    {
        QPainter painter(&alone);
        r->drawPage(painter, 1);
    }
    // Drops the layout left from printing, so that pageCount below has to work it out again before
    // the page is drawn.
    r->invalidateLayout();
    {
        QPainter painter(&printed);
        r->pageCount();
        r->drawPage(painter, 1);
    }
    // Compares every pixel, so a difference in weight or place of any word on the page fails, and
    // not just a missing word.
    EXPECT_EQ(alone, printed);
    const auto days = whole.page(1).findAllWords(QStringLiteral("D1"));
    ASSERT_FALSE(days.isEmpty());
}

TEST_F(ReportBreakdownTest, WishListHasNoNumbersNoTotalsAndKeepsItsOrder)
{
    for (const char *heading : {"EXT. PIER - DAWN", "INT. ATTIC - NIGHT"}) {
        auto wish = b.addScene(QString(), 8);
        // Wish-list scenes are set up without a number and with the current version flag off.
        wish->setCurrentVersionFlag(false);
        wish->setSceneHeading(QString::fromLatin1(heading));
        wish->save();
    }
    auto r = report(ReportBreakdown::WishList);
    ASSERT_EQ(r->scenes().size(), 2);
    const PdfText pdf = print(*r);
    const QString text = pdf.page(0).wordsJoined();
    EXPECT_TRUE(text.contains(QStringLiteral("WISH LIST")));
    EXPECT_FALSE(text.contains(QStringLiteral("TOTAL SCENES")));
    EXPECT_TRUE(text.contains(QStringLiteral("LOCATION")));
    // Had the table a SCENE column, its heading would come just before LOCATION in the joined
    // words.
    EXPECT_FALSE(text.contains(QStringLiteral("SCENE LOCATION"))) << "no SCENE heading on the wish list";
    EXPECT_LT(text.indexOf(QStringLiteral("PIER")), text.indexOf(QStringLiteral("ATTIC")));
}

TEST_F(ReportBreakdownTest, QuestionsTakeTheirLineHeightAndFourPoints)
{
    auto s = scene(QStringLiteral("7"), QStringLiteral("INT. LAB - DAY"));
    sceneNote(s, 6, QStringLiteral("First question?"));
    // Twelve repeats of 36 characters and a last word make 436 characters, enough to wrap over
    // several lines.
    const QString tall =
        QStringLiteral("Second question that runs on and on ").repeated(12) + QStringLiteral("end?");
    sceneNote(s, 6, tall);
    sceneNote(s, 6, QStringLiteral("Third question?"));
    auto r = report(ReportBreakdown::QuestionsReport, 2);
    const PdfText pdf = print(*r);
    ASSERT_EQ(pdf.pageCount(), 1);
    const PdfPage page = pdf.page(0);
    EXPECT_FALSE(page.wordsJoined().contains(QStringLiteral("BREAKDOWN")))
        << "the questions report has no title";
    const auto q1 = page.findWord(QStringLiteral("First"));
    const auto q2 = page.findWord(QStringLiteral("Second"));
    const auto q3 = page.findWord(QStringLiteral("Third"));
    // The words are dereferenced below, so all three must have been found.
    ASSERT_TRUE(q1 && q2 && q3);
    // A question of one line takes 15 points, and the four between questions make 19.
    EXPECT_NEAR(q2->box.top() - q1->box.top(), 19, 0.6);
    // Measured at the printed width less 40 points and cut to whole points: a height of 40.7 would
    // count as 40 and put the third question 44 below the second.
    const int tallHeight = int(heightInWidthWithFont(tall, r->printableWidth() - 40, font()));
    // Makes sure that the second question is taller than the 15 points of a short one; otherwise
    // the next check would prove nothing about its height.
    ASSERT_GT(tallHeight, 16);
    EXPECT_NEAR(q3->box.top() - q2->box.top(), tallHeight + 4, 0.6);
}

TEST_F(ReportBreakdownTest, PrivateQuestionsOfOthersStartNoQuestionsPage)
{
    auto s = scene(QStringLiteral("1"), QStringLiteral("INT. LAB - DAY"));
    // The note is private and by another user. The same type of note, not private, gives the long
    // form a second page in the test of acts and credits.
    sceneNote(s, 6, QStringLiteral("Whose lab?"), true, QStringLiteral("someone-else"));
    auto longForm = report(ReportBreakdown::LongForm);
    EXPECT_EQ(longForm->pageCount(), 1);
    // Asked for by itself, the questions report still has one page when no question may be shown,
    // but with neither the note nor a heading on it.
    auto questions = report(ReportBreakdown::QuestionsReport);
    const PdfText pdf = print(*questions);
    ASSERT_EQ(pdf.pageCount(), 1);
    EXPECT_FALSE(pdf.page(0).wordsJoined().contains(QStringLiteral("Whose")));
    EXPECT_FALSE(pdf.page(0).wordsJoined().contains(QStringLiteral("QUESTION")));
}

TEST_F(ReportBreakdownTest, ANoteTallerThanThreePagesReadsBackWholeWithNothingPastTheFoot)
{
    auto s = scene(QStringLiteral("9"), QStringLiteral("INT. VAULT - NIGHT"));
    QStringList words;
    // The zeros in front make each word four characters long, from w000 to w399, which is what the
    // search below goes by.
    for (int i = 0; i < 400; ++i)
        words << QStringLiteral("w%1").arg(i, 3, 10, QLatin1Char('0'));
    // A newline after every second word puts two on a line, so the note needs 200 lines whatever
    // the page's width.
    QString note;
    for (int i = 0; i < words.size(); ++i)
        note += words.at(i) + (i % 2 ? QStringLiteral("\n") : QStringLiteral(" "));
    sceneNote(s, 1, note);
    auto r = report(ReportBreakdown::LongForm);
    const PdfText pdf = print(*r);
    ASSERT_GE(pdf.pageCount(), 3);
    EXPECT_EQ(pdf.pageCount(), r->pageCount());
    expectPageNumbers(pdf);
    QStringList found;
    for (const PdfPage &page : pdf.pages())
        for (const PdfWord &word : page.words)
            if (word.text.size() == 4 && word.text.startsWith(QLatin1Char('w'))) {
                found << word.text;
                // No word may reach below 792 - 10 - 30 = 752 points from the top of the page.
                EXPECT_LT(word.box.bottom(), 792 - 10 - 30) << word.text.toStdString();
            }
    // Comparing the whole lists checks order and number too: a line lost or printed twice where
    // the page breaks would fail.
    EXPECT_EQ(found, words);
    // The first page holds the row and the start of the note: no page is left empty.
    EXPECT_TRUE(pdf.page(0).wordsJoined().contains(QStringLiteral("w000")));
}

TEST_F(ReportBreakdownTest, ARowTallerThanAPageContinuesItsSynopsisOnTheNextPage)
{
    scene(QStringLiteral("1"), QStringLiteral("INT. HALL - DAY"), QStringLiteral("A short one."));
    QStringList words;
    QString slug;
    // One word to a line gives a synopsis of 150 lines, so the height doesn't depend on how the
    // text wraps.
    for (int i = 0; i < 150; ++i) {
        words << QStringLiteral("s%1").arg(i, 3, 10, QLatin1Char('0'));
        slug += words.last() + QStringLiteral("\n");
    }
    scene(QStringLiteral("2"), QStringLiteral("INT. VAULT - NIGHT"), slug);
    scene(QStringLiteral("3"), QStringLiteral("EXT. YARD - DAY"), QStringLiteral("After it."));
    auto r = report(ReportBreakdown::ShortForm);
    // Confirms that the row can't fit on one page, without which the test would not reach the case
    // it is for.
    ASSERT_GT(r->rowHeight(1), r->bodyHeight());
    const PdfText pdf = print(*r);
    ASSERT_GE(pdf.pageCount(), 2);
    EXPECT_EQ(pdf.pageCount(), r->pageCount());
    expectPageNumbers(pdf);
    // The tall row starts on the first page, under the row before it.
    EXPECT_TRUE(pdf.page(0).wordsJoined().contains(QStringLiteral("VAULT")));
    QStringList found;
    // The digit test keeps out ordinary words of four letters that begin with s.
    for (const PdfPage &page : pdf.pages())
        for (const PdfWord &word : page.words)
            if (word.text.size() == 4 && word.text.startsWith(QLatin1Char('s')) &&
                word.text.at(1).isDigit()) {
                found << word.text;
                EXPECT_LT(word.box.bottom(), 792 - 10 - 30) << word.text.toStdString();
            }
    EXPECT_EQ(found, words);
    // The row after the tall one has to follow where it ends, on the last page.
    EXPECT_TRUE(pdf.page(pdf.pageCount() - 1).wordsJoined().contains(QStringLiteral("YARD")));
}

TEST_F(ReportBreakdownTest, OwedScenesListTheOwedAndTheirNotesOnly)
{
    auto owes = scene(QStringLiteral("5"), QStringLiteral("EXT. DOCK - DAY"));
    // Three eighths credited of eight leave the 5/8 expected below. Scene 6, with nothing
    // credited, is not listed as owed.
    owes->setTotalEighthsCredited(3);
    owes->save();
    scene(QStringLiteral("6"), QStringLiteral("INT. SHED - DAY"));
    sceneNote(owes, 8, QStringLiteral("Owes the insert of the rope"));
    // Private notes are shown to their own author only: this one must be missing, while the next,
    // private but the user's own, is printed.
    sceneNote(owes, 8, QStringLiteral("Their secret"), true, QStringLiteral("someone-else"));
    sceneNote(owes, 8, QStringLiteral("My reminder"), true);
    auto r = report(ReportBreakdown::ScenesOwed);
    ASSERT_EQ(r->scenes().size(), 1);
    const QString text = print(*r).page(0).wordsJoined();
    EXPECT_TRUE(text.contains(QStringLiteral("SCENES OWED")));
    EXPECT_TRUE(text.contains(QStringLiteral("5/8"))) << "eighths still owed: " << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Owes the insert of the rope")));
    EXPECT_TRUE(text.contains(QStringLiteral("My reminder")));
    EXPECT_FALSE(text.contains(QStringLiteral("Their secret")));
    EXPECT_FALSE(text.contains(QStringLiteral("SHED")));
}

TEST_F(ReportBreakdownTest, CharacterListFollowsOnItsOwnPagesWhenAskedFor)
{
    scene(QStringLiteral("1"), QStringLiteral("INT. BARN - DAY"));
    // Ben is added before Ada, so the expected "1 ADA 2 BEN" shows that the list goes by number
    // and not by order of entry.
    character(QStringLiteral("2"), QStringLiteral("BEN"));
    character(QStringLiteral("1"), QStringLiteral("ADA"));
    production()->setSettingValueForKey(QStringLiteral("1"),
                                        QStringLiteral("KORVANEIncludeCharacterListWithBreakdownFlag"));
    auto r = report(ReportBreakdown::ShortForm);
    const PdfText pdf = print(*r);
    ASSERT_EQ(pdf.pageCount(), 2);
    const QString list = pdf.page(1).wordsJoined();
    EXPECT_TRUE(list.contains(QStringLiteral("Episode Characters 1 ADA 2 BEN"))) << list.toStdString();
    // The heading is left out, as no characters are listed under it.
    EXPECT_FALSE(list.contains(QStringLiteral("Series Characters")));
    // The questions report never has one.
    EXPECT_EQ(report(ReportBreakdown::QuestionsReport)->pageCount(), 1);
}

} // namespace
