// The shoot-day window: the day list, loading a day with its credited totals, and the day actions.

#include "shootdays/ShootDaysFixture.h"

#include "platform/appkit/Localized.h"
#include "platform/data/records/EighthsChanged.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneCredited.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/StripBoardDayNote.h"
#include "platform/data/records/UnitParticipant.h"
#include "shootdays/ShootDayCellView.h"
#include "shootdays/ShootDayListModel.h"
#include "shootdays/ShootDayNumbering.h"
#include "shootdays/ShootDaysViewController.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

// Sets up two units, each with its own strip board whose phase starts on 2 March 2026. Report
// groups run across both boards while day numbers belong to a board, and most tests here need that
// contrast. The controller is built late, so a test can write its records first and then see them
// in a freshly read list.
class ShootDaysWindow : public ShootDaysFixture {
protected:
    std::shared_ptr<StripBoard> board, secondBoard;
    std::shared_ptr<Unit> second;
    std::unique_ptr<ShootDaysViewController> vc;

    void SetUp() override
    {
        ShootDaysFixture::SetUp();
        board = mainBoard();
        givePhase(board, QDate(2026, 3, 2));
        second = addUnit(QStringLiteral("Second Unit"), 2);
        secondBoard = addBoard(second, QStringLiteral("Second Unit Block 1"), QDate(2026, 3, 2));
    }

    // Builds the controller on the first call: it must be configured before the list pane reads
    // the days. Later calls return the same controller without reading again, so days added after
    // the first call are not fetched here. The tests therefore add their days before calling
    // window(), rows() or select().
    ShootDaysViewController &window()
    {
        if (!vc) {
            vc = std::make_unique<ShootDaysViewController>(nullptr, b().production());
            vc->configure();
            vc->listPane().refreshShootDays();
        }
        return *vc;
    }

    // Each row: "H:<header>" or the day's title.
    QStringList rows()
    {
        QStringList out;
        auto *model = window().shootDayListModel();
        // A day row carries its unit's title after an "@", because both boards can have a day of
        // the same number: "Day 1@Main Unit" and "Day 1@Second Unit" would otherwise read alike in
        // a failed comparison.
        for (int r = 0; r < model->rowCount(); ++r)
            out << (model->isHeaderRow(r)
                        ? QStringLiteral("H:") + model->data(model->index(r), Qt::DisplayRole).toString()
                        : model->dayAtRow(r)->title() + QLatin1Char('@') +
                              p().unitTitleForStripBoardDayUUID(model->dayAtRow(r)->stripBoardDayUUID()));
        return out;
    }

    // Chooses a day by its UUID rather than by a row number, since header rows shift the day rows.
    // Setting the current index makes the window load the day. A failed ASSERT_GE leaves just this
    // helper: the calling test goes on with whatever day was current before.
    void select(const std::shared_ptr<StripBoardDay> &day)
    {
        const int row = window().shootDayListModel()->rowOfStripBoardDayUUID(day->stripBoardDayUUID());
        ASSERT_GE(row, 0);
        window().lstShootDays->setCurrentIndex(window().shootDayListModel()->index(row));
    }
};

TEST_F(ShootDaysWindow, DaysStandUnderTheirReportGroups)
{
    // Each pair gives a day's number and its report group: {2, 3} becomes Day 2 under Report Group
    // 3. The entry {0, 0} on the second board yields no row at all, while {2, 0} is a numbered day
    // and stands under Report Group 0, ahead of group 1.
    addDays(board, {{1, 1}, {2, 3}});
    addDays(secondBoard, {{1, 1}, {0, 0}, {2, 0}});
    EXPECT_EQ(rows(),
              (QStringList{"H:Report Group 0", "Day 2@Second Unit", "H:Report Group 1", "Day 1@Main Unit",
                           "Day 1@Second Unit", "H:Report Group 3", "Day 2@Main Unit"}));
    // A header cannot be chosen: the day stays.
    select(allShootDays().front());
    auto current = window().currentlyEditingShootDay();
    // Row 2 is the header "Report Group 1": row 0 is the header of group 0 and row 1 its one day.
    // Making a header current must leave the loaded day as it was.
    window().lstShootDays->setCurrentIndex(window().shootDayListModel()->index(2));
    EXPECT_EQ(window().currentlyEditingShootDay(), current);
}

TEST_F(ShootDaysWindow, DayRowsReadAsTheProductionTypeWants)
{
    auto days = addDays(board, {{1, 1}});
    const QString date = ShootDayNumbering::shortDateText(QDate(2026, 3, 2));
    ShootDayCellView cell(b().production());
    // The day is handed to the cell again after each change of production type, so each
    // expectation reads a text set under that type. Here it is two lines: title with date, then
    // unit.
    cell.setStripBoardDay(days.front());
    EXPECT_EQ(cell.text(), QStringLiteral("Day 1 - %1\nMain Unit").arg(date));
    p().setProductionType(Production::EpisodicSeries);
    cell.setStripBoardDay(days.front());
    // An episodic series puts one more line above the day's title. In this production that line
    // and the last one both read "Main Unit", so the repeated text is expected.
    EXPECT_EQ(cell.text(), QStringLiteral("Main Unit\nDay 1 - %1\nMain Unit").arg(date));
    // A production type of 7 gets neither of the two layouts: the text is empty, with no fall back
    // to the two-line form.
    p().setProductionType(7);
    cell.setStripBoardDay(days.front());
    EXPECT_TRUE(cell.text().isEmpty());
}

TEST_F(ShootDaysWindow, DayRowsAreAsHighAsTheirTextLaidOutAtTheListsWidth)
{
    // Short Latin titles, one that wraps, one the font may not have, control characters: each row is the
    // height of its text laid out in full, plus 2.
    const QStringList titles{QStringLiteral("Day 1"), QStringLiteral("Day 2"),
                             QStringLiteral("Day 3 of the harbour night exteriors with the rain towers"),
                             QStringLiteral("День 4 – 撮影"), QStringLiteral("Day\t5")};
    auto days = addDays(board, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}});
    for (int i = 0; i < titles.size(); ++i) {
        days[i]->setTitle(titles.at(i));
        days[i]->save();
    }
    ShootDayListModel model(b().production(), nullptr);
    // The font is fixed in pixels and given to the model, so that the model and the expectation
    // below measure with the same metrics whatever the default font is.
    QFont font;
    font.setPixelSize(13);
    model.setTextFont(font);
    // At 140 pixels the long third title has to wrap, while 400 leaves far more room. Running both
    // widths through one model also shows that new heights follow a changed width once the days
    // are set again.
    for (const int width : {140, 400}) {
        model.setTextWidth(width);
        model.setShootDays(days);
        ASSERT_EQ(model.rowCount(), 6); // the group's header and five days
        // Starts at 1 because row 0 is the header of the one report group. Row n therefore shows
        // titles.at(n - 1).
        for (int row = 1; row < model.rowCount(); ++row) {
            SCOPED_TRACE(QStringLiteral("%1 at %2").arg(titles.at(row - 1)).arg(width).toStdString());
            // Measures the text that the row displays rather than the title set above, as the
            // row's text holds more than the title. The rectangle's height of 10000 is only room
            // for the wrapping: boundingRect returns the height the text takes up.
            const QString text = model.data(model.index(row), Qt::DisplayRole).toString();
            EXPECT_EQ(
                model.heightOfRow(row),
                QFontMetrics(font).boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, text).height() +
                    2);
        }
    }
}

// Writes down what the cell tells its delegate, in the order of the calls. A slate entry also
// names the day it was dropped on, so "shot:A@Day 1" checks the clip and the day at once; a
// wild-track entry holds the clip's UUID alone.
struct RecordingCellDelegate : ShootDayCellDelegate {
    QStringList heard;
    void shootDayCellAcceptedShotCompleteClipForShootDay(ShootDayCellView *, const QString &uuid,
                                                         const std::shared_ptr<StripBoardDay> &day) override
    {
        heard << QStringLiteral("shot:%1@%2").arg(uuid, day->title());
    }
    void shootDayCellAcceptedWildTrackCompleteClipForShootDay(ShootDayCellView *, const QString &uuid,
                                                              const std::shared_ptr<StripBoardDay> &) override
    {
        heard << QStringLiteral("wild:") + uuid;
    }
};

TEST_F(ShootDaysWindow, ClipDropsSendOneMessagePerSlateRow)
{
    auto days = addDays(board, {{1, 1}});
    // Declared before the cell that is given its address, so it is destroyed after the cell.
    RecordingCellDelegate delegate;
    ShootDayCellView cell(b().production());
    cell.setDelegate(&delegate);
    // Returns an owning pointer. In the call just below the temporary lives until the end of the
    // full expression, which covers draggingEntered; the loop keeps its data in a variable because
    // two calls use it.
    const auto drop = [](const QString &text, const QString &type = CompleteClipsMimeType) {
        auto data = std::make_unique<QMimeData>();
        data->setData(type, text.toUtf8());
        return data;
    };
    // Without a day nothing is taken.
    EXPECT_FALSE(cell.draggingEntered(drop(QStringLiteral("CompleteClipShot:A")).get()));
    cell.setStripBoardDay(days.front());
    struct Case {
        const char *name;
        QString text;
        QString type;
        bool taken;
        QStringList heard;
    };
    // The payload is read line by line, and the word before the colon picks the branch.
    // "CompleteClipWildTrack:W" and "CompleteClipShot:C" in one drop give "wild:W" and then
    // "shot:C@Day 1", in the order of the lines. A drop is refused when its type is a different
    // one, even if the text would match, or when no line names a clip.
    const QList<Case> cases{
        {"two slate rows",
         "CompleteClipShot:A\nCompleteClipShot:B",
         CompleteClipsMimeType,
         true,
         {"shot:A@Day 1", "shot:B@Day 1"}},
        {"a wild-track row goes to the wild-track branch",
         "CompleteClipWildTrack:W",
         CompleteClipsMimeType,
         true,
         {"wild:W"}},
        {"slate and wild-track rows, each to its own branch",
         "CompleteClipWildTrack:W\nCompleteClipShot:C",
         CompleteClipsMimeType,
         true,
         {"wild:W", "shot:C@Day 1"}},
        {"plain text naming a clip", "CompleteClipShot:A", QStringLiteral("text/plain"), false, {}},
        {"our type without clip rows", "Note:1", CompleteClipsMimeType, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One delegate serves all cases, so what the previous case left has to go before this one
        // is compared.
        delegate.heard.clear();
        auto data = drop(c.text, c.type);
        // Entering and dropping must agree: a payload refused on entry is also refused when
        // dropped, and then the delegate hears nothing.
        EXPECT_EQ(cell.draggingEntered(data.get()), c.taken);
        EXPECT_EQ(cell.performDragOperation(data.get()), c.taken);
        EXPECT_EQ(delegate.heard, c.heard);
    }
    // The list takes drops only on a day row.
    auto *model = window().shootDayListModel();
    auto data = drop(QStringLiteral("CompleteClipShot:A"));
    // Qt passes a drop onto an item as row -1 with that item as the parent, and a drop between
    // items as a row number with the list's own parent. With one day in the list, index 0 is the
    // header and index 1 the day, so just the middle call may succeed.
    EXPECT_FALSE(model->canDropMimeData(data.get(), Qt::MoveAction, -1, 0, model->index(0)));
    EXPECT_TRUE(model->canDropMimeData(data.get(), Qt::MoveAction, -1, 0, model->index(1)));
    EXPECT_FALSE(model->canDropMimeData(data.get(), Qt::MoveAction, 1, 0, QModelIndex()));
}

TEST_F(ShootDaysWindow, LoadingADayShowsItsHeaderTimesAndCreditedTotals)
{
    auto days = addDays(board, {{1, 1}, {2, 1}});
    auto day = days.at(1);
    day->setCrewCallTime(QStringLiteral("06:30:00"));
    day->setLunchDuration(30);
    day->setWeatherNotes(QStringLiteral("Overcast"));
    day->save();
    // The second argument is the scene's length in eighths of a page. Both scenes also get an
    // estimate in seconds, which the ERT total needs.
    auto twelve = b().addScene(QStringLiteral("12"), 6);
    twelve->setEstimatedRunningTime(60);
    twelve->save();
    auto fourteen = b().addScene(QStringLiteral("14"), 4);
    fourteen->setEstimatedRunningTime(90);
    fourteen->save();
    b().addShot(twelve, day, QStringLiteral("12A"));
    b().addShot(fourteen, day, QStringLiteral("14"));
    // Writes a credit straight into the store, past the credit window. The scene's own totals are
    // not updated by this, so the footer figures checked below have to come from the credit
    // records.
    const auto credit = [&](const std::shared_ptr<Scene> &scene, const std::shared_ptr<StripBoardDay> &on,
                            qint64 e, qint64 s) {
        b().insert<SceneCredited>([&](SceneCredited &c) {
            c.setSceneUUID(scene->sceneUUID());
            c.setStripBoardDayUUID(on->stripBoardDayUUID());
            c.setEighthsCredited(e);
            c.setSecondsCredited(s);
        });
    };
    credit(twelve, day, 3, 45);
    credit(twelve, day, 1, 20);          // the same scene credited a second time on the day
    credit(fourteen, days.at(0), 4, 90); // another day's credit counts nowhere here
    select(day);
    auto &w = window();
    EXPECT_TRUE(w.vShootDayBackground->isVisibleTo(w.view()));
    EXPECT_EQ(w.tfTitle->text(), QStringLiteral("Day 2"));
    EXPECT_EQ(w.lblUnitTitle->text(), QStringLiteral("Main Unit"));
    // The day is the second of a phase that starts on 2 March, which makes it the 3rd.
    EXPECT_EQ(w.lblDate->text(), ShootDayNumbering::shortDateText(QDate(2026, 3, 3)));
    // The stored "06:30:00" is shown in the short form of the default locale. The expectation is
    // formatted the same way, so it holds whatever locale the test runs under.
    EXPECT_EQ(w.tfCrewCall->text(), QLocale().toString(QTime(6, 30), QLocale::ShortFormat));
    EXPECT_EQ(w.tfLunchDuration->text(), QStringLiteral("30"));
    EXPECT_EQ(w.tfWeatherNotes->toPlainText(), QStringLiteral("Overcast"));
    EXPECT_FALSE(w.lblBlock->isVisibleTo(w.view())); // a single production
    // Scenes 12 and 14 are both listed because each has a shot on the day, although 14 was
    // credited on the other day. Being listed and being counted as credited are separate things.
    EXPECT_EQ(w.scenes().size(), 2);
    // Scene 12, credited twice on the day, counts once as a scene and brings its estimate with each credit.
    EXPECT_EQ(w.lblTotalScenesCredited->text(), QStringLiteral("Scenes Credited: 1"));
    // Pages are 3 + 1 = 4 eighths. ERT takes scene 12's 60 seconds for each of its two credits,
    // 120 seconds or 2:00. ART is 45 + 20 = 65 seconds or 1:05. The variance is ART less ERT, 65 -
    // 120 = -55 seconds. Counting the other day's credit would give 8/8 and 2:35.
    EXPECT_EQ(w.lblTotalPagesCredited->text(), QStringLiteral("Pages Credited: 4/8"));
    EXPECT_EQ(w.lblTotalERT->text(), QStringLiteral("ERT: 2:00"));
    EXPECT_EQ(w.lblTotalART->text(), QStringLiteral("ART: 1:05"));
    EXPECT_EQ(w.lblVariance->text(), QStringLiteral("Variance: -0:55"));
}

// Scene 4 (3/8 of a page, estimated at 0:23) credited twice on the day through the credit window, by its
// fields and its Add button: 2/8 with 0:23, then the remaining 1/8 with 0:00. The footer counts the scene
// once and sums its credits, and brings the scene's estimate with each credit of the day, as the window's
// totals are specified to: ERT 0:46, ART 0:23, variance -0:23.
TEST_F(ShootDaysWindow, TheFooterOfAScenesTwoCreditsThroughTheCreditWindow)
{
    auto day = addDays(board, {{1, 1}}).front();
    auto scene = b().addScene(QStringLiteral("4"), 3);
    scene->setEstimatedRunningTime(23);
    scene->save();
    b().addShot(scene, day, QStringLiteral("4A"));
    select(day);
    auto &w = window();
    // The test works with real mouse clicks at positions inside the tables, so the window has to
    // be laid out and exposed before visualRect is asked for a row.
    w.view()->resize(1200, 800);
    w.view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.view()));
    ASSERT_EQ(w.scenes().size(), 1);
    const QRect row = w.lstScenesFixed->visualRect(w.lstScenesFixed->model()->index(0, 0));
    QTest::mouseClick(w.lstScenesFixed->viewport(), Qt::LeftButton, {}, row.center());
    // Checked before the dialogs are scripted: a click on a disabled button would open nothing and
    // leave the queued answer unused.
    ASSERT_TRUE(w.cmdCreditScene->isEnabled());

    // Types into a field of the credit window as the user does: click, select all, type, Tab away.
    const auto type = [](QDialog *dialog, const char *name, const QString &text) {
        auto *field = dialog->findChild<QLineEdit *>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        // Select-all makes the typed text replace what the field holds instead of being added to
        // it. The Tab moves the focus on, so that the field finishes its editing before the next
        // one is filled or Add is clicked.
        QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    };
    struct Credit {
        const char *eighths;
        const char *seconds;
    };
    // The two credits add up to the whole scene: 2 + 1 = 3 eighths, and 23 + 0 = 23 seconds.
    for (const Credit &credit : {Credit{"2", "23"}, Credit{"1", "0"}}) {
        SCOPED_TRACE(credit.eighths);
        runner().reset();
        // The answer is queued before the click that opens the dialog. The callback receives the
        // dialog, fills it and presses Add while it is up; returning 0 then ends the modal call.
        runner().answerWith([&](const ModalRequest &request) {
            auto *dialog = qobject_cast<QDialog *>(request.widget);
            EXPECT_NE(dialog, nullptr);
            // A plain check and return, since this lambda returns a value and gtest's ASSERT
            // macros can be used only in functions that return void.
            if (!dialog)
                return 0;
            dialog->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
            type(dialog, "tfNewEighths", QString::fromLatin1(credit.eighths));
            type(dialog, "tfNewSecondsOnly", QString::fromLatin1(credit.seconds));
            auto *add = dialog->findChild<QPushButton *>(QStringLiteral("cmdAdd"));
            EXPECT_NE(add, nullptr);
            if (add)
                QTest::mouseClick(add, Qt::LeftButton);
            dialog->hide();
            return 0;
        });
        // After the first credit 3 - 2 = 1 eighth is still open, so no question follows. The
        // second credit closes the scene and the window asks, which takes one more answer. Queuing
        // it in both rounds would leave an answer over in the first and fail the pendingAnswers
        // check.
        if (qstrcmp(credit.eighths, "1") == 0)
            runner().answer(1); // the rest credited: is the scene done? (either answer keeps the credit)
        QTest::mouseClick(w.cmdCreditScene, Qt::LeftButton);
        EXPECT_EQ(runner().pendingAnswers(), 0);
    }
    // The records themselves are counted as well, because the footer shows one scene whether one
    // or two credits were stored.
    RecordList<SceneCredited> credits;
    p().retainSceneCreditedsForSceneUUID(credits, scene->sceneUUID());
    EXPECT_EQ(credits.size(), 2);
    p().releaseSceneCreditedsAlsoDeleting(credits, false);
    EXPECT_EQ(w.lblTotalScenesCredited->text(), QStringLiteral("Scenes Credited: 1"));
    EXPECT_EQ(w.lblTotalPagesCredited->text(), QStringLiteral("Pages Credited: 3/8"));
    EXPECT_EQ(w.lblTotalERT->text(), QStringLiteral("ERT: 0:46"));
    EXPECT_EQ(w.lblTotalART->text(), QStringLiteral("ART: 0:23"));
    EXPECT_EQ(w.lblVariance->text(), QStringLiteral("Variance: -0:23"));
}

// A scene credited to the day from its own scene window, though none of the day's shots covers it, is one of
// the day's scenes: listed, counted in the day's totals, and credited again from the day's Credit Scene
// button, which works on the selected row and is offered only while a row is selected.
TEST_F(ShootDaysWindow, AScenesCreditToTheDayShowsOnTheDayWithoutAShot)
{
    auto days = addDays(board, {{1, 1}, {2, 2}});
    auto day = days.at(0);
    auto shot = b().addScene(QStringLiteral("2"), 6);
    shot->setEstimatedRunningTime(40);
    shot->save();
    auto seven = b().addScene(QStringLiteral("7"), 12);
    seven->setEstimatedRunningTime(75);
    seven->save();
    b().addShot(shot, day, QStringLiteral("1"));
    // The credit is the one link between scene 7 and the day; no shot of the day covers the scene.
    b().insert<SceneCredited>([&](SceneCredited &c) {
        c.setSceneUUID(seven->sceneUUID());
        c.setStripBoardDayUUID(day->stripBoardDayUUID());
        c.setEighthsCredited(4);
        c.setSecondsCredited(32);
    });
    select(day);
    auto &w = window();
    ASSERT_EQ(w.scenes().size(), 2);
    EXPECT_EQ(w.scenes().at(0)->sceneNumber(), QStringLiteral("2"));
    EXPECT_EQ(w.scenes().at(1)->sceneNumber(), QStringLiteral("7"));
    // Scene 2 has a shot but no credit, scene 7 a credit but no shot. Both are listed, yet the
    // totals come from scene 7 alone: one scene, 4 eighths and 32 seconds.
    EXPECT_EQ(w.lblTotalScenesCredited->text(), QStringLiteral("Scenes Credited: 1"));
    EXPECT_EQ(w.lblTotalPagesCredited->text(), QStringLiteral("Pages Credited: 4/8"));
    EXPECT_EQ(w.lblTotalART->text(), QStringLiteral("ART: 0:32"));

    EXPECT_FALSE(w.cmdCreditScene->isEnabled()) << "Credit Scene... offered with no scene chosen";
    w.lstScenesFixed->selectRow(1);
    ASSERT_TRUE(w.cmdCreditScene->isEnabled());
    QString title;
    // Stays at -1 when the dialog does not come up or has no history table, so neither case can
    // pass for an empty history of 0 rows.
    int history = -1;
    runner().answerWith([&](const ModalRequest &request) {
        title = request.widget->windowTitle();
        auto *table = request.widget->findChild<QTableView *>(QStringLiteral("tvCreditedHistory"));
        history = table ? table->model()->rowCount() : -1;
        return 0;
    });
    QTest::mouseClick(w.cmdCreditScene, Qt::LeftButton);
    EXPECT_EQ(runner().asked().size(), 1);
    // The title is the localized text followed by the scene's number, 7. It proves that the button
    // worked on the selected row 1 and not on the first row, scene 2.
    EXPECT_EQ(title, QStringLiteral("%1 7").arg(localized(QStringLiteral("CREDITSCENE"))));
    EXPECT_EQ(history, 1);
    // The list is read again after the credit window: the scene stays selected.
    EXPECT_TRUE(w.cmdCreditScene->isEnabled());
    // value(0) gives an invalid index, whose row is -1, when nothing is selected. A lost selection
    // thus fails the comparison instead of reading past the end of the list.
    EXPECT_EQ(w.lstScenesFixed->selectionModel()->selectedRows().value(0).row(), 1);

    // Another day shows neither the scene nor its credit.
    select(days.at(1));
    EXPECT_TRUE(w.scenes().isEmpty());
    EXPECT_EQ(w.lblTotalScenesCredited->text(), QStringLiteral("Scenes Credited: 0"));
    EXPECT_FALSE(w.cmdCreditScene->isEnabled());
}

TEST_F(ShootDaysWindow, RightsFollowTheDaysUnit)
{
    auto days = addDays(board, {{1, 1}, {2, 2}});
    auto other = addDays(secondBoard, {{1, 1}});
    // The creator flag is cleared and saved so that the unit alone decides. With the flag set, the
    // signed-in user's rights would not depend on the day's unit.
    creator->setFileCreatorFlag(false);
    creator->save();
    // The signed-in user is crew of the main unit only (as the new file made them).
    select(days.at(1));
    auto &w = window();
    EXPECT_TRUE(w.userMayEditDays());
    // isHidden reports whether the button was hidden explicitly. It can be read although this
    // window is not shown, where isVisible would be false for every widget.
    EXPECT_FALSE(w.cmdShootDayDelete->isHidden());
    EXPECT_FALSE(w.cmdShootDayUp->isHidden());
    EXPECT_FALSE(w.tfWeatherNotes->isReadOnly());
    select(other.front());
    EXPECT_FALSE(w.userMayEditDays());
    EXPECT_TRUE(w.cmdShootDayDelete->isHidden());
    EXPECT_TRUE(w.tfWeatherNotes->isReadOnly());
}

TEST_F(ShootDaysWindow, DeletingADay)
{
    auto scene = b().addScene(QStringLiteral("7"), 8);
    // The last two days share report group 4, and the fifth gets a title of its own. Deleting the
    // third day must move both to group 3 but rename just the one that carries a numbered title.
    auto days = addDays(board, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 4}});
    days.at(4)->setTitle(QStringLiteral("Splinter day"));
    days.at(4)->save();
    auto third = days.at(2);
    auto change = b().insert<EighthsChanged>([&](EighthsChanged &e) {
        e.setSceneUUID(scene->sceneUUID());
        e.setStripBoardDayUUID(third->stripBoardDayUUID());
    });
    b().insert<SceneCredited>([&](SceneCredited &c) {
        c.setSceneUUID(scene->sceneUUID());
        c.setStripBoardDayUUID(third->stripBoardDayUUID());
        c.setEighthsCredited(8);
        c.setSecondsCredited(50);
        c.setFullyCreditedThisDay(true);
    });
    // Brings the scene's stored totals up to the 8 eighths just credited. Without it the totals
    // might be 0 already, and the check after the deletion would prove nothing.
    p().updateCreditTotalsForScene(scene);
    auto note = b().insert<Note>([](Note &n) { n.setNote(QStringLiteral("Rain cover")); });
    b().insert<StripBoardDayNote>([&](StripBoardDayNote &n) {
        n.setStripBoardDayUUID(third->stripBoardDayUUID());
        n.setNoteUUID(note->noteUUID());
    });
    auto &w = window();

    // A day with a slate cannot go.
    auto slate = b().addShot(scene, days.at(0), QStringLiteral("7A"));
    select(days.at(0));
    runner().answer(1);
    w.listPane().deleteShootDay();
    EXPECT_EQ(runner().lastAsked().message, localized(QStringLiteral("MESSAGE111")));
    EXPECT_EQ(allShootDays().size(), 5);

    // "NO" keeps it.
    select(third);
    // In this question 1 stands for "NO" and 2 for the deletion. The day stays current after a
    // "NO", so the next attempt needs no new selection.
    runner().answer(1);
    w.listPane().deleteShootDay();
    EXPECT_TRUE(runner().lastAsked().message.contains(QStringLiteral("Day 3 - Main Unit")));
    EXPECT_EQ(allShootDays().size(), 5);

    runner().answer(2);
    w.listPane().deleteShootDay();
    // The strip board day stays in its place as "0//0", number, title and group all cleared.
    // Behind it 4/Day 4/4 becomes 3/Day 3/3, and the fifth day becomes 4/Splinter day/3: number
    // and group follow, the title does not.
    EXPECT_EQ(numbering(board),
              (QStringList{"1/Day 1/1", "2/Day 2/2", "0//0", "3/Day 3/3", "4/Splinter day/3"}));
    EXPECT_EQ(count(QStringLiteral("tblSceneCredited")), 0);
    EXPECT_EQ(count(QStringLiteral("tblStripBoardDayNote")), 0);
    EXPECT_EQ(count(QStringLiteral("tblNote"), QStringLiteral("NoteUUID = ?"), {note->noteUUID()}), 0);
    // The eighths change is treated differently from the credit, the note link and the note: those
    // records are deleted, while this one is kept and loses its tie to the day.
    EXPECT_EQ(count(QStringLiteral("tblEighthsChanged"),
                    QStringLiteral("EighthsChangedUUID = ? AND StripBoardDayUUID = ''"),
                    {change->eighthsChangedUUID()}),
              1);
    // The scene no longer counts the deleted credit.
    const auto stored = p().getSceneForUUID(scene->sceneUUID());
    EXPECT_EQ(stored->totalEighthsCredited(), 0);
    EXPECT_TRUE(stored->stripBoardDayCreditedUUID().isEmpty());
    EXPECT_FALSE(w.currentlyEditingShootDay());
    EXPECT_TRUE(w.lstShootDays->selectionModel()->selectedRows().isEmpty());
    (void)slate;
}

TEST_F(ShootDaysWindow, DeletingTheOnlyDayOfAGroupClosesTheGap)
{
    // Report group 2 holds just the main unit's second day; groups 3 and 4 are used by both
    // boards.
    auto days = addDays(board, {{1, 1}, {2, 2}, {3, 3}, {4, 4}});
    auto others = addDays(secondBoard, {{1, 3}, {0, 0}, {2, 4}});
    select(days.at(1));
    runner().answer(2);
    window().listPane().deleteShootDay();
    // With group 2 empty, the groups above it drop by one on both boards: 3 becomes 2 and 4
    // becomes 3. Day numbers close up on the main board alone, so the second unit keeps its Day 1
    // and Day 2.
    EXPECT_EQ(numbering(board), (QStringList{"1/Day 1/1", "0//0", "2/Day 2/2", "3/Day 3/3"}));
    EXPECT_EQ(numbering(secondBoard), (QStringList{"1/Day 1/2", "0//0", "2/Day 2/3"}));
    // One of two days of a group leaves the groups alone.
    select(others.at(0));
    // The day deleted now is in group 2 together with the main unit's Day 2. The group still has a
    // day afterwards, so the main board's groups stay at 1, 2 and 3.
    runner().answer(2);
    window().listPane().deleteShootDay();
    EXPECT_EQ(numbering(board), (QStringList{"1/Day 1/1", "0//0", "2/Day 2/2", "3/Day 3/3"}));
}

TEST_F(ShootDaysWindow, DeletingTheOnlyDayOfGroupZeroLeavesTheOtherGroups)
{
    auto days = addDays(board, {{1, 0}, {2, 1}, {3, 2}});
    auto others = addDays(secondBoard, {{1, 1}, {2, 3}});
    auto &w = window();
    select(days.at(0));
    ASSERT_FALSE(w.cmdShootDayDelete->isHidden());
    runner().answer(2); // yes, delete
    QTest::mouseClick(w.cmdShootDayDelete, Qt::LeftButton);
    // Group 0 is the exception to closing the gap: days 2 and 3 are renumbered to 1 and 2, but
    // groups 1 and 2 keep their numbers, and so does group 3 on the other board.
    EXPECT_EQ(numbering(board), (QStringList{"0//0", "1/Day 1/1", "2/Day 2/2"}));
    EXPECT_EQ(numbering(secondBoard), (QStringList{"1/Day 1/1", "2/Day 2/3"}));
    EXPECT_EQ(runner().pendingAnswers(), 0);
}

TEST_F(ShootDaysWindow, UpAndDownMoveADayBetweenGroups)
{
    auto days = addDays(board, {{1, 1}, {2, 2}, {3, 3}});
    select(days.at(1));
    auto &w = window();
    // Moves the day from group 2 to group 1, where it joins Day 1. Group 2 has no day left, so its
    // header goes, and the list jumps from 1 to 3.
    w.listPane().shootDayUp();
    EXPECT_EQ(rows(), (QStringList{"H:Report Group 1", "Day 1@Main Unit", "Day 2@Main Unit",
                                   "H:Report Group 3", "Day 3@Main Unit"}));
    // Compares the pointers: the move refreshes the list, and the same record object must still be
    // the current one.
    EXPECT_EQ(w.currentlyEditingShootDay(), days.at(1));
    select(days.at(2));
    w.listPane().shootDayDown();
    // mid(3) skips the header of group 1 and its two days. What is left shows that the only day of
    // the last group can still move down, into a new group 4.
    EXPECT_EQ(rows().mid(3), (QStringList{"H:Report Group 4", "Day 3@Main Unit"}));
    EXPECT_EQ(p().getStripBoardDayForUUID(days.at(2)->stripBoardDayUUID())->reportGroup(),
              QStringLiteral("4"));
}

TEST_F(ShootDaysWindow, AddingADayThroughTheWindowSelectsItOnItsTimes)
{
    addDays(board, {{1, 1}});
    auto &w = window();
    // The add window exists while the modal call runs, which is why it is reached from inside the
    // callback. Once addShootDay has returned, addShootDayWindow() is null again.
    runner().answerWith([&](const ModalRequest &request) {
        EXPECT_EQ(request.name, QStringLiteral("AddShootDayWindowController"));
        w.addShootDayWindow()->selectDateViewWantsToSelectDate(QDate(2026, 3, 4));
        w.addShootDayWindow()->save();
        return 0;
    });
    w.listPane().addShootDay();
    EXPECT_EQ(w.addShootDayWindow(), nullptr);
    ASSERT_TRUE(w.currentlyEditingShootDay());
    EXPECT_EQ(w.currentlyEditingShootDay()->title(), QStringLiteral("Day 2"));
    EXPECT_EQ(w.tbTabs->currentWidget()->objectName(), QStringLiteral("timesTab"));
    EXPECT_EQ(rows(),
              (QStringList{"H:Report Group 1", "Day 1@Main Unit", "H:Report Group 2", "Day 2@Main Unit"}));

    // Redating it: the new record is current.
    const QString old = w.currentlyEditingShootDay()->stripBoardDayUUID();
    runner().answerWith([&](const ModalRequest &) {
        w.addShootDayWindow()->selectDateViewWantsToSelectDate(QDate(2026, 3, 6));
        w.addShootDayWindow()->save();
        return 0;
    });
    w.listPane().editShootDate();
    ASSERT_TRUE(w.currentlyEditingShootDay());
    EXPECT_NE(w.currentlyEditingShootDay()->stripBoardDayUUID(), old);
    EXPECT_EQ(p().dateForStripBoardDayUUID(w.currentlyEditingShootDay()->stripBoardDayUUID()),
              QDate(2026, 3, 6));

    // Cancelling refreshes nothing.
    runner().answerWith([&](const ModalRequest &) {
        w.addShootDayWindow()->cancel();
        return 0;
    });
    w.listPane().addShootDay();
    EXPECT_EQ(w.addShootDayWindow(), nullptr);
}

} // namespace
