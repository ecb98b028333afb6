// Clicks in a lining column of the shot window offscreen, the palette answered by the scripted runner: what
// each code stores, the hit test, the structure over dialogue and scenes, clear all, copy and paste, undo and
// redo, and a write that fails. Every part is read back from the file.

#include "LiningFixture.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/UndoManager.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Participant.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>

namespace {
// Tests that need take numbers to change call openBesideAnEarlierDaysSlate first, draw their marks
// while the new slate is on take 1, and then call continueTheEarlierDaysSlate. With four takes
// stored on the earlier slate 7, the current take becomes 4 + 1 = 5.
class LiningClicks : public LiningFixture {
protected:
    // A scene of one action part, whose slate 7 was shot on an earlier day up to take 4, in a new slate's
    // window; the action part.
    std::shared_ptr<ScriptPart> openBesideAnEarlierDaysSlate()
    {
        auto s = scene(QStringLiteral("1"));
        auto action = part(s, 2, QStringLiteral("He runs to the door and stops."));
        // The earlier slate and its four takes are stored before the window opens, so the later
        // typing of "7" meets a slate that is already in the file.
        auto earlier = b.addShot(s, b.addShootDay(0), QStringLiteral("7"));
        for (int n = 1; n <= 4; ++n)
            b.addTake(earlier, n);
        openWindow();
        return action;
    }
    // The slate typed as that earlier day's slate 7 and continued from it.
    void continueTheEarlierDaysSlate()
    {
        // The answer is queued before the field is edited, because the question is put and
        // answered inside slateFieldDidEndEditing. setText alone does not end an edit, so that
        // handler is called directly; no answer left pending afterwards proves that the question
        // was asked.
        ScriptedModalRunner::instance().answer(2); // SHOTUSEDONPREVDAY: YES, continue it
        w->tfSHSlates->setText(QStringLiteral("7"));
        w->slateFieldDidEndEditing();
        ASSERT_EQ(ScriptedModalRunner::instance().pendingAnswers(), 0);
    }
};
} // namespace

// A column keeps its right edge while its left edge moves: 155 + 625, 185 + 595 and 215 + 565 all
// come to 780. A fourth column would need the same trade of 30 points of width for 30 points of
// offset.
TEST_F(LiningClicks, ThreeColumnsStandThirtyPointsApartAndEndTogether)
{
    auto s = scene(QStringLiteral("1"));
    part(s, 1, QStringLiteral("INT. HALL - DAY"));
    auto last = part(s, 2, QStringLiteral("He runs."));
    openWindow(3);
    ASSERT_EQ(pane()->cameraLineViews().size(), 3);
    // The columns start 15 points down the pane, so taking 15 from the bottom of the last part
    // gives a height that ends level with that part.
    const int h = frameOf(last).y() + frameOf(last).height() - 15;
    EXPECT_EQ(column(0)->view()->geometry(), QRect(155, 15, 625, h));
    EXPECT_EQ(column(1)->view()->geometry(), QRect(185, 15, 595, h));
    EXPECT_EQ(column(2)->view()->geometry(), QRect(215, 15, 565, h));
    // every script text view lies in front of every column
    ScriptTextView *text = pane()->scriptTextViewForScriptPartUUID(last->scriptPartUUID());
    // Qt keeps sibling widgets in stacking order, the rearmost first, so a lower index in the
    // parent's children means further back.
    const auto order = text->parentWidget()->children();
    for (int i = 0; i < 3; ++i)
        EXPECT_LT(order.indexOf(column(i)->view()), order.indexOf(text));
}

TEST_F(LiningClicks, AMarkIsPlacedAtTheClickForTheTakeAndReadBackAfterReopening)
{
    auto s = scene(QStringLiteral("1"));
    auto action = part(s, 2, QStringLiteral("He runs to the door and stops."));
    openWindow();
    // A y in the column is 15 less than the same place in the pane. It is kept in a variable
    // because yStart must come back as exactly this value, and the percentage below is worked out
    // from it.
    const int y = yIn(action, 6);
    click(5, y, 6); // take starts
    ASSERT_EQ(line()->cameraLineParts().size(), 1);
    // The keys are copied out as strings now, since the line and the window they come from are
    // gone once the file is opened again.
    const QString lineUUID = line()->cameraLineUUID();
    const QString take = w->currentTake()->takeUUID();
    // Adding 15 turns the column's y into the pane's, and the distance from the part's top is
    // divided by its height. The quotient passes through float on purpose: the stored value has
    // float precision, and a plain double quotient such as 1/3 would differ by about 1e-8, far
    // more than EXPECT_DOUBLE_EQ allows.
    const double percentage = double(float(double(y + 15 - frameOf(action).y()) / frameOf(action).height()));
    // The window goes first, so that nothing on screen still holds records of the file while it is
    // closed and opened again. What follows is then read from the file and not from memory.
    w.reset();
    b.reopen();
    auto stored = getRecordForUUID<CameraLine>(b.db(), lineUUID);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->cameraLineParts().size(), 1);
    const auto &p = stored->cameraLineParts().front();
    EXPECT_EQ(p->lineType(), 6);
    EXPECT_EQ(p->yStart(), y);
    EXPECT_EQ(p->takeUUID(), take);
    EXPECT_EQ(p->takeNumber(), 1);
    EXPECT_EQ(p->sceneUUID(), s->sceneUUID());
    EXPECT_EQ(p->scriptPartUUIDStart(), action->scriptPartUUID());
    EXPECT_DOUBLE_EQ(p->scriptPartPercentage(), percentage);
}

// A mark drawn for take 1, and then the slate typed as one continued from an earlier day (its takes numbered
// on after that slate's take 4): the mark shows take 5 at once, and after the file is opened again.
TEST_F(LiningClicks, AMarkShowsItsTakesNumberAfterTheSlateIsContinued)
{
    const auto action = openBesideAnEarlierDaysSlate();
    click(5, yIn(action, 6), 6); // take starts
    ASSERT_EQ(line()->cameraLineParts().size(), 1);
    // The same object is kept across the continuation. Its number has to change in place, because
    // the column draws from the records in memory; the query further down checks the stored row
    // separately.
    const auto mark = line()->cameraLineParts().front();
    const QImage take1 = render();

    continueTheEarlierDaysSlate();
    ASSERT_EQ(w->currentTake()->takeNumber(), 5);
    EXPECT_EQ(mark->takeNumber(), 5);
    EXPECT_EQ(
        b.db()
            ->scalar(QStringLiteral("SELECT TakeNumber FROM tblCameraLinePart WHERE CameraLinePartUUID = ?"),
                     {mark->cameraLinePartUUID()})
            .toLongLong(),
        5);
    const QImage take5 = render();
    // The picture must differ because the take's number is part of what is drawn for the mark. A
    // new number in the record without a repaint from it would leave both images equal.
    EXPECT_NE(take5, take1);

    const QString takeUUID = w->currentTake()->takeUUID();
    w.reset();
    b.reopen();
    // The window is built by hand with the take's key, since openWindow would start another new
    // slate instead of showing the one that was continued.
    w = std::make_unique<ShotWindowController>(QStringLiteral("ShotWindowController"), nullptr,
                                               b.production(), takeUUID, day,
                                               ShotWindowController::SlateShot);
    EXPECT_EQ(render(), take5);
}

// (x, y offset into the part, palette asked, part stored)
struct LaneCase {
    // Measured from the column's left edge, not from the window's.
    int x;
    bool handled;
};
// Runs one click for each LaneCase, at a height where the script has a part, so that x alone
// decides whether the palette opens.
class LaneClicks : public LiningFixture, public ::testing::WithParamInterface<LaneCase> {};

TEST_P(LaneClicks, OnlyTheLeftTenPointsTakeLiningClicks)
{
    auto s = scene(QStringLiteral("1"));
    auto action = part(s, 2, QStringLiteral("He runs."));
    openWindow();
    answerPalette(5);
    QTest::mouseClick(column()->view(), Qt::LeftButton, {}, QPoint(GetParam().x, yIn(action)));
    // The queued answer serves as the probe: it is used up if the palette was asked and stays
    // pending if the click was passed over.
    EXPECT_EQ(ScriptedModalRunner::instance().pendingAnswers(), GetParam().handled ? 0 : 1);
    EXPECT_EQ(storedParts(line()), GetParam().handled ? 1 : 0);
    // Cases outside the lane leave their answer queued in the shared runner; it is dropped here so
    // that no later question picks it up.
    ScriptedModalRunner::instance().reset();
}
// 9 and 10 are the two sides of the limit: the lane covers x from 0 to 9, and 10 is the first
// point outside it.
INSTANTIATE_TEST_SUITE_P(Edges, LaneClicks,
                         ::testing::Values(LaneCase{0, true}, LaneCase{9, true}, LaneCase{10, false},
                                           LaneCase{40, false}));

TEST_F(LiningClicks, ANonMembersClickAndAClickBelowTheScriptAreIgnored)
{
    auto s = scene(QStringLiteral("1"));
    auto action = part(s, 2, QStringLiteral("He runs."));
    openWindow();
    // below the last part: nothing to line
    answerPalette(1);
    QTest::mouseClick(column()->view(), Qt::LeftButton, {}, QPoint(5, frameOf(action).bottom() + 40));
    EXPECT_EQ(ScriptedModalRunner::instance().pendingAnswers(), 1);
    // Cleared before the second attempt, so that the one pending answer counted there is the
    // second click's own and not a leftover of the first.
    ScriptedModalRunner::instance().reset();
    // someone neither the file's creator nor in the day's unit
    auto stranger = b.insert<Participant>([](Participant &p) { p.setFirstName(QStringLiteral("Sam")); });
    b.production()->setCurrentUser(stranger);
    answerPalette(1);
    QTest::mouseClick(column()->view(), Qt::LeftButton, {}, QPoint(5, yIn(action)));
    EXPECT_EQ(ScriptedModalRunner::instance().pendingAnswers(), 1);
    EXPECT_EQ(storedParts(line()), 0);
    ScriptedModalRunner::instance().reset();
}

// The hit test is given a y and no x, so where two speeches stand side by side it has to settle on
// one of them. It takes the earlier in script order, down to the last row of that part.
TEST_F(LiningClicks, AClickBesideTheSecondSpeechOfAPairFindsTheFirst)
{
    auto s = scene(QStringLiteral("1"));
    auto action = part(s, 2, QStringLiteral("They argue."));
    auto left =
        part(s, 5, QStringLiteral("No. No. No. No. No. No. No. No. No. No. No."), QStringLiteral("ANN"));
    auto right = part(s, 5, QStringLiteral("Yes."), QStringLiteral("BOB"));
    auto after = part(s, 2, QStringLiteral("Silence."));
    openWindow();
    EXPECT_EQ(column()->scriptPartForY(yIn(left, 2)), left);
    // Height minus 1 is the last row inside the part, where an error of one in the comparison
    // would already give the next part or none.
    EXPECT_EQ(column()->scriptPartForY(yIn(left, frameOf(left).height() - 1)), left);
    EXPECT_EQ(column()->scriptPartForY(yIn(after, 2)), after);
    EXPECT_EQ(column()->scriptPartForY(frameOf(after).bottom() + 50), nullptr);
    Q_UNUSED(right);
    Q_UNUSED(action);
}

// An end line cuts off what an earlier click carried into later scenes. The first click leaves {1,
// 1}, one part in each scene; the end line at offset 20 takes away the part in scene 2 and adds
// its own, giving {1, 4}, and the file must count two parts as well.
TEST_F(LiningClicks, AnEndLineRemovesEveryPartBelowItLaterScenesIncluded)
{
    auto one = scene(QStringLiteral("1"));
    auto a1 = part(one, 2, QStringLiteral("He runs to the door. He stops. He turns round and looks."));
    auto two = scene(QStringLiteral("2"));
    auto a2 = part(two, 2, QStringLiteral("She waits."));
    openWindow();
    click(5, yIn(a1, 2), 1); // on camera at the top of scene 1, carried into scene 2
    EXPECT_EQ(types(line()), (QList<qint64>{1, 1}));
    click(5, yIn(a1, 20), 4);
    EXPECT_EQ(types(line()), (QList<qint64>{1, 4}));
    EXPECT_EQ(storedParts(line()), 2);
    Q_UNUSED(a2);
}

// One click makes one part in each of the three scenes, chained by scene keys: 1 into 2, 2 from 1
// and into 3, 3 from 2. The first has an empty "from", which marks where the line was begun.
TEST_F(LiningClicks, ALineRunsIntoEveryLaterSceneWithExtensions)
{
    auto one = scene(QStringLiteral("1"));
    auto a1 = part(one, 2, QStringLiteral("He runs."));
    auto two = scene(QStringLiteral("2"));
    auto a2 = part(two, 2, QStringLiteral("She waits."));
    auto three = scene(QStringLiteral("3"));
    auto a3 = part(three, 2, QStringLiteral("They leave."));
    openWindow();
    click(5, yIn(a1, 2), 2);
    // This is a copy, so sorting it by y leaves the line's own list in the order it had.
    auto parts = line()->cameraLineParts();
    std::stable_sort(parts.begin(), parts.end(), &CameraLinePart::sortByYStart);
    ASSERT_EQ(parts.size(), 3);
    const QList<std::shared_ptr<ScriptPart>> at{a1, a2, a3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(parts.at(i)->lineType(), 2);
        EXPECT_EQ(parts.at(i)->scriptPartUUIDStart(), at.at(i)->scriptPartUUID());
        // The click was 2 points into the part, yet 0 is stored: an off camera mark on a part
        // snaps to its top.
        EXPECT_EQ(parts.at(i)->scriptPartPercentage(), 0);
        EXPECT_EQ(parts.at(i)->sceneUUID(), scenes.at(i)->sceneUUID());
    }
    EXPECT_EQ(parts.at(0)->extendedFromSceneUUID(), QString());
    EXPECT_EQ(parts.at(0)->extendedIntoSceneUUID(), two->sceneUUID());
    EXPECT_EQ(parts.at(1)->extendedFromSceneUUID(), one->sceneUUID());
    EXPECT_EQ(parts.at(1)->extendedIntoSceneUUID(), three->sceneUUID());
    EXPECT_EQ(parts.at(2)->extendedFromSceneUUID(), two->sceneUUID());
}

// The end line stands between the third and fourth speeches, so the repetition marks the clicked
// speech and the two after it: three squiggles, none on the fourth.
TEST_F(LiningClicks, ARepetitionOverTheCharactersSpeechesStopsAtAnEndLine)
{
    auto s = scene(QStringLiteral("1"));
    auto a = part(s, 2, QStringLiteral("They talk."));
    QList<std::shared_ptr<ScriptPart>> speeches;
    for (int i = 0; i < 4; ++i) {
        speeches << part(s, 3, QStringLiteral("Line %1 of mine.").arg(i + 1), QStringLiteral("JOHN"));
        part(s, 2, QStringLiteral("A pause."));
    }
    openWindow();
    click(5, yIn(a, 2), 1);                    // on camera from the top
    // An offset of -4 lands above the speech's top edge, so the speech itself lies below the end
    // line.
    click(5, yIn(speeches.at(3), -4), 4);      // an end line above the fourth speech
    // Answers are used in the order they are queued: the palette's code comes first, then the
    // reply to the question that choosing off camera on a speech brings up.
    answerPalette(2);                          // off camera on his first speech
    ScriptedModalRunner::instance().answer(1); // YES: all of John's speeches
    QTest::mouseClick(column()->view(), Qt::LeftButton, {}, QPoint(5, yIn(speeches.at(0), 4)));
    // The whole list of questions is searched, so the test does not depend on the place of this
    // one among them.
    const auto asked = ScriptedModalRunner::instance().asked();
    bool askedRepeat = false;
    for (const auto &r : asked)
        askedRepeat = askedRepeat || r.title == localized(QStringLiteral("MESSAGE126TITLE"));
    EXPECT_TRUE(askedRepeat);
    int squiggles = 0;
    for (const auto &p : line()->cameraLineParts())
        if (p->lineType() == 2) {
            ++squiggles;
            EXPECT_EQ(p->scriptPartPercentage(), 0);
            EXPECT_NE(p->scriptPartUUIDStart(), speeches.at(3)->scriptPartUUID());
        }
    EXPECT_EQ(squiggles, 3);
}

TEST_F(LiningClicks, ClearAllOnTakeThreeOfASharedLineCanStartALineOfTheTake)
{
    auto s = scene(QStringLiteral("1"));
    auto action = part(s, 2, QStringLiteral("He runs."));
    openWindow();
    click(5, yIn(action), 5);
    rollAndCut();
    rollAndCut();
    rollAndCut();
    ASSERT_EQ(w->currentTake()->takeNumber(), 3);
    const auto shared = line();
    // An empty take key is what makes a line shared: it belongs to the slate's takes together. Had
    // the line carried a take's key already, clearing it would not be the case tested here.
    ASSERT_TRUE(shared->takeUUID().isEmpty());
    answerPalette(0);
    ScriptedModalRunner::instance().answer(3); // YES: a new line for take 3
    QTest::mouseClick(column()->view(), Qt::LeftButton, {}, QPoint(5, yIn(action)));
    const auto &question = ScriptedModalRunner::instance().lastAsked();
    EXPECT_EQ(question.message, localized(QStringLiteral("MESSAGE1016A")));
    EXPECT_EQ(question.buttons.size(), 3);
    // The column must now hold another line object, tied to take 3 and empty. The old one is still
    // held in `shared`, so its stored parts can be counted after the column has let go of it.
    EXPECT_NE(line(), shared);
    EXPECT_EQ(line()->takeUUID(), w->currentTake()->takeUUID());
    EXPECT_TRUE(line()->cameraLineParts().isEmpty());
    EXPECT_EQ(storedParts(shared), 1); // the shared line keeps its parts
}

TEST_F(LiningClicks, UndoAndRedoPutTheLineBackUnderNewKeys)
{
    auto s = scene(QStringLiteral("1"));
    auto action = part(s, 2, QStringLiteral("He runs to the door and stops."));
    openWindow();
    click(5, yIn(action, 2), 5);
    // Kept to show that undo does not just take away the second mark: it writes the earlier set of
    // parts again, so even the untouched first mark returns with a new key. Code must not hold on
    // to a part's key across an undo.
    const QString first = line()->cameraLineParts().front()->cameraLinePartUUID();
    click(5, yIn(action, 12), 7);
    ASSERT_EQ(storedParts(line()), 2);
    UndoManager *undo = UndoManager::forWindow(w->window(), false);
    ASSERT_TRUE(undo);
    EXPECT_EQ(undo->undoMenuItemTitle(), QStringLiteral("Undo Line Changes"));
    undo->undo();
    ASSERT_EQ(storedParts(line()), 1);
    EXPECT_EQ(types(line()), QList<qint64>{5});
    EXPECT_NE(line()->cameraLineParts().front()->cameraLinePartUUID(), first);
    EXPECT_EQ(undo->redoMenuItemTitle(), QStringLiteral("Redo Line Changes"));
    undo->redo();
    EXPECT_EQ(types(line()), (QList<qint64>{5, 7}));
    EXPECT_EQ(storedParts(line()), 2);
    // an entry outlives a rebuild of the pane: it names the line, not the column
    pane()->refreshView();
    undo->undo();
    EXPECT_EQ(storedParts(line()), 1);
}

// Two marks drawn for take 1, then the slate continued from an earlier day's (take 5): undoing the second
// mark puts the first back as it was drawn, and redoing brings both back, each showing take 5 as its take now
// has, on screen and in the file.
TEST_F(LiningClicks, UndoAndRedoAfterTheSlateIsContinuedShowTheTakesNewNumber)
{
    const auto action = openBesideAnEarlierDaysSlate();
    click(5, yIn(action, 2), 6);  // take starts
    click(5, yIn(action, 12), 7); // take ends
    ASSERT_EQ(storedParts(line()), 2);
    continueTheEarlierDaysSlate();
    ASSERT_EQ(w->currentTake()->takeNumber(), 5);
    const QString takeUUID = w->currentTake()->takeUUID();
    const auto numbers = [&] {
        QList<qint64> shown;
        for (const auto &part : line()->cameraLineParts())
            shown << part->takeNumber();
        return shown;
    };
    // Reads the numbers straight from the rows that are not flagged as deleted, joined by commas:
    // two marks of take 5 give "5,5". A row left behind by an undo or redo would show up as an
    // extra number.
    const auto stored = [&] {
        return b.db()
            ->scalar(
                QStringLiteral("SELECT group_concat(TakeNumber) FROM tblCameraLinePart WHERE DeletedFlag = "
                               "0 AND CameraLineUUID = ? AND TakeUUID = ?"),
                {line()->cameraLineUUID(), takeUUID})
            .toString();
    };
    UndoManager *undo = UndoManager::forWindow(w->window(), false);
    ASSERT_TRUE(undo);
    // Checked first because the next undo must act on the second mark; an entry added on top by
    // continuing the slate would be undone in its place.
    ASSERT_EQ(undo->undoMenuItemTitle(), QStringLiteral("Undo Line Changes"));
    undo->undo();
    EXPECT_EQ(types(line()), QList<qint64>{6});
    EXPECT_EQ(numbers(), QList<qint64>{5});
    EXPECT_EQ(stored(), QStringLiteral("5"));
    undo->redo();
    EXPECT_EQ(types(line()), (QList<qint64>{6, 7}));
    EXPECT_EQ(numbers(), (QList<qint64>{5, 5}));
    EXPECT_EQ(stored(), QStringLiteral("5,5"));
}

TEST_F(LiningClicks, CopyAndPasteIntoTheSameScenesButNotIntoOneSceneMore)
{
    auto one = scene(QStringLiteral("1"));
    auto action = part(one, 2, QStringLiteral("He runs to the door and stops."));
    openWindow();
    click(5, yIn(action, 2), 1);
    click(5, yIn(action, 10), 6); // a take start stays with its take
    click(5, yIn(action, 4), 101);
    // The production holds the key of the copied line, which is why the copy is still there for a
    // paste in another window.
    EXPECT_EQ(b.production()->cameraLineUUIDToCopy(), line()->cameraLineUUID());
    // Moving the window out keeps it open beside the next one; openWindow puts its new window into
    // `w`.
    auto first = std::move(w);
    openWindow(); // a new slate of the same scene
    click(5, yIn(action, 2), 102);
    // The source line holds codes 1 and 6, and 1 alone arrives, since the take start belongs to a
    // take of the other slate.
    EXPECT_EQ(types(line()), QList<qint64>{1});
    EXPECT_EQ(storedParts(line()), 1);
    // The new scene joins the fixture's list, so the third window covers two scenes while the
    // copied line covers one. The paste is refused with a message and nothing is written.
    auto two = scene(QStringLiteral("2"));
    part(two, 2, QStringLiteral("She waits."));
    auto second = std::move(w);
    openWindow(); // the same scene and one more
    answerPalette(102);
    ScriptedModalRunner::instance().answer(1);
    QTest::mouseClick(column()->view(), Qt::LeftButton, {}, QPoint(5, yIn(action, 2)));
    EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().message, localized(QStringLiteral("MESSAGE152")));
    EXPECT_EQ(storedParts(line()), 0);
}

TEST_F(LiningClicks, AFailedWriteLeavesFileAndColumnAsTheyWereWithTheErrorAlert)
{
    auto s = scene(QStringLiteral("1"));
    auto action = part(s, 2, QStringLiteral("He runs to the door and stops."));
    openWindow();
    click(5, yIn(action, 2), 1);
    const auto before = types(line());
    // SQLite's RAISE(ABORT) makes the insert fail with an error, which stands in for a disk that
    // cannot be written. It is set up after the first mark is stored, so the second placement is
    // the one that fails.
    b.db()->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblCameraLinePart BEGIN "
                                "SELECT RAISE(ABORT, 'the disk refused'); END"));
    answerPalette(4);
    ScriptedModalRunner::instance().answer(1); // the Error alert
    QTest::mouseClick(column()->view(), Qt::LeftButton, {}, QPoint(5, yIn(action, 10)));
    EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().title, QStringLiteral("Error"));
    EXPECT_EQ(types(line()), before);
    EXPECT_EQ(storedParts(line()), 1);
    UndoManager *undo = UndoManager::forWindow(w->window(), false);
    ASSERT_TRUE(undo);
    // A failed placement must leave no undo entry. Undoing the first placement goes back to an
    // empty line, which needs no insert, so the trigger still in force does not get in its way.
    undo->undo(); // the one entry left is the first placement's
    EXPECT_EQ(storedParts(line()), 0);
    EXPECT_FALSE(undo->canUndo());
}

// The last argument of click picks the column, so both cameras' lines have a part before the pane
// is emptied. Emptying touches the parts and leaves the line records in the file.
TEST_F(LiningClicks, DeletingTheColumnsPartsEmptiesTheirLinesInOneGroup)
{
    auto s = scene(QStringLiteral("1"));
    auto action = part(s, 2, QStringLiteral("He runs."));
    openWindow(2);
    click(5, yIn(action), 5, 0);
    click(5, yIn(action), 5, 1);
    pane()->deleteCameraLineParts();
    EXPECT_TRUE(line(0)->cameraLineParts().isEmpty());
    EXPECT_TRUE(line(1)->cameraLineParts().isEmpty());
    EXPECT_EQ(storedParts(line(0)) + storedParts(line(1)), 0);
    // the lines stay
    EXPECT_TRUE(getRecordForUUID<CameraLine>(b.db(), line(0)->cameraLineUUID()));
}

// (button, modifiers, x, y offset from the column's top: where the camera settings open, and where not)
struct SettingsClickCase {
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    int x;
    bool inHeader; // y in the header band, else in the first part
    bool opensSettings;
};
// A plain left click in the lane beside a part is absent from the cases, because it opens the
// palette instead. The last case, a plain click at x 200 beside a part, is the one that must open
// nothing.
class SettingsClicks : public LiningFixture, public ::testing::WithParamInterface<SettingsClickCase> {};

TEST_P(SettingsClicks, ControlClickRightClickAndTheHeaderBandOpenTheCameraSettings)
{
    const auto &c = GetParam();
    auto s = scene(QStringLiteral("1"));
    auto action = part(s, 2, QStringLiteral("He runs to the door and stops."));
    openWindow();
    QString asked;
    // The callback notes which window was asked for, so that a palette opening by mistake is told
    // apart from the camera settings. It returns 0 and changes nothing.
    ScriptedModalRunner::instance().answerWith([&asked](const ModalRequest &request) {
        asked = request.name;
        return 0;
    });
    // A y of 8 lies inside the header band at the top of the column, above the first part.
    QTest::mouseClick(column()->view(), c.button, c.modifiers, QPoint(c.x, c.inHeader ? 8 : yIn(action, 4)));
    if (c.opensSettings) {
        EXPECT_EQ(asked, QStringLiteral("CameraSettingsWindowController"));
        EXPECT_EQ(ScriptedModalRunner::instance().pendingAnswers(), 0);
    } else {
        EXPECT_EQ(ScriptedModalRunner::instance().pendingAnswers(), 1);
    }
    // no mark is made by any of them
    EXPECT_EQ(storedParts(line()), 0);
    // In the case that opens nothing the callback is still queued, and it refers to the local
    // `asked`; it has to be dropped before that string goes out of scope.
    ScriptedModalRunner::instance().reset();
}
INSTANTIATE_TEST_SUITE_P(
    Clicks, SettingsClicks,
    ::testing::Values(SettingsClickCase{Qt::LeftButton, Qt::ControlModifier, 5, false, true},
                      SettingsClickCase{Qt::LeftButton, Qt::ControlModifier, 200, false, true},
                      SettingsClickCase{Qt::RightButton, Qt::NoModifier, 5, false, true},
                      SettingsClickCase{Qt::LeftButton, Qt::NoModifier, 5, true, true},
                      SettingsClickCase{Qt::LeftButton, Qt::NoModifier, 200, true, true},
                      SettingsClickCase{Qt::LeftButton, Qt::NoModifier, 200, false, false}));

TEST_F(LiningClicks, DeletingTheColumnsPartsLogsOneDeleteGroup)
{
    auto s = scene(QStringLiteral("1"));
    auto action = part(s, 2, QStringLiteral("He runs to the door and stops."));
    openWindow(2);
    click(5, yIn(action, 2), 1, 0);
    click(5, yIn(action, 8), 4, 0);
    click(5, yIn(action, 2), 5, 1);
    const qint64 parts = storedParts(line(0)) + storedParts(line(1));
    ASSERT_EQ(parts, 3);
    // Logging is switched on after the clicks, so the log holds the deletion's rows and none from
    // placing the marks.
    b.db()->setLogsChanges(true);
    pane()->deleteCameraLineParts();
    const auto row = [&](const QString &sql) { return b.db()->scalar(sql).toLongLong(); };
    const QString deletes =
        QStringLiteral("FROM tblDataChangeLog WHERE ChangeType = 'D' AND TableName = 'tblCameraLinePart'");
    EXPECT_EQ(row(QStringLiteral("SELECT count(*) ") + deletes), parts);
    // count(DISTINCT) would also give 1 if all three rows had the same empty key, so the next
    // check rules that out: together they prove one shared, real group.
    EXPECT_EQ(row(QStringLiteral("SELECT count(DISTINCT DeleteGroupUUID) ") + deletes), 1);
    EXPECT_EQ(row(QStringLiteral("SELECT count(*) ") + deletes + QStringLiteral(" AND DeleteGroupUUID = ''")),
              0);
    // nothing else was deleted with them
    EXPECT_EQ(row(QStringLiteral("SELECT count(*) FROM tblDataChangeLog WHERE ChangeType = 'D'")), parts);
}

// The parts of both lines go together or not at all. A delete sets DeletedFlag, so the trigger
// watches that update and refuses it for the second line's parts alone; the first line's change
// has to be rolled back with it.
TEST_F(LiningClicks, DeletingTheColumnsPartsIsOneTransaction)
{
    auto s = scene(QStringLiteral("1"));
    auto action = part(s, 2, QStringLiteral("He runs to the door and stops."));
    openWindow(2);
    click(5, yIn(action, 2), 1, 0);
    click(5, yIn(action, 2), 5, 1);
    // the second line's delete fails after the first line's went through
    b.db()->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF DeletedFlag ON tblCameraLinePart "
                                "WHEN NEW.DeletedFlag = 1 AND OLD.CameraLineUUID = '%1' BEGIN "
                                "SELECT RAISE(ABORT, 'the disk refused'); END")
                     .arg(line(1)->cameraLineUUID()));
    // Here the failure reaches the caller as an exception, unlike a failed click, which ends in
    // the Error alert.
    EXPECT_ANY_THROW(pane()->deleteCameraLineParts());
    EXPECT_EQ(storedParts(line(0)), 1);
    EXPECT_EQ(storedParts(line(1)), 1);
    // the columns still hold and draw what the file holds
    EXPECT_EQ(types(line(0)), QList<qint64>{1});
    // The lists in memory must match the file after the rollback; had they been emptied before the
    // write was certain, the columns would draw nothing while both parts were still stored.
    EXPECT_EQ(types(line(1)), QList<qint64>{5});
}
