// The scene credit window: its figures, adding, marking and deleting credits, and what it tells others.

#include "shootdays/ShootDaysFixture.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneCredited.h"
#include "shootdays/SceneCreditWindowController.h"
#include "support/ListRows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace {

// The tests work the window through its own widgets and handlers. They then check three places:
// the widgets, the records read back through p(), and the notifications that arrive. SetUp gives
// them one uncredited scene of 10 eighths and 125 seconds, and three numbered shoot days on the
// main board.
class SceneCredit : public ShootDaysFixture {
protected:
    std::shared_ptr<Scene> scene;
    RecordList<StripBoardDay> days;
    // Counts the scene-credited notifications since SetUp registered its handler, so a test can
    // tell one write from two, or from none.
    int posted = 0;
    // Both the handler from SetUp and the one added in the marking test are registered under this
    // object.
    QObject observer;

    void SetUp() override
    {
        // The base SetUp comes first because it chooses the production's current user before any
        // record is added here.
        ShootDaysFixture::SetUp();
        auto board = mainBoard();
        givePhase(board, QDate(2026, 3, 2));
        days = addDays(board, {{1, 1}, {2, 2}, {3, 3}});
        // 10 eighths is one page of eight plus two more, which the window shows as "1 2/8".
        scene = b().addScene(QStringLiteral("12"), 10);
        // 125 seconds is 2 minutes 5 seconds, so the minutes and the seconds field both have
        // something to show.
        scene->setEstimatedRunningTime(125);
        scene->save();
        NotificationCenter::defaultCenter().addObserver(&observer, KorvaneSceneCreditedNotification,
                                                        [this](const Notification &) { ++posted; });
    }

    std::unique_ptr<SceneCreditWindowController> open(const std::shared_ptr<StripBoardDay> &defaultDay)
    {
        // A null default day is allowed and stands for opening the window without a day in mind.
        // The caller owns the window, which goes away with the returned pointer.
        return std::make_unique<SceneCreditWindowController>(QStringLiteral("SceneCreditWindowController"),
                                                             b().production(), scene, defaultDay);
    }

    // Setting the text of a QLineEdit from code does not emit editingFinished, so the
    // end-of-editing handler is called by hand. That handler tidies the text and fills the fields
    // derived from it.
    static void type(QLineEdit *field, const QString &text, SceneCreditWindowController &w)
    {
        field->setText(text);
        w.controlTextDidEndEditing(field);
    }

    // A click on the Fully Credited box of that history row, as the table shows it.
    // The window on the screen, as the user has it: the history table laid out at its size.
    static void show(SceneCreditWindowController &w)
    {
        QWidget *window = w.window();
        window->show();
        // A failed ASSERT leaves only this function. The calling test records the failure and
        // carries on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    static void clickFullyCredited(SceneCreditWindowController &w, int row)
    {
        // The click needs real row and box positions, which exist once the table has been laid out
        // on screen.
        show(w);
        const QModelIndex box = w.tvCreditedHistory->model()->index(row, 1);
        QTest::mouseClick(w.tvCreditedHistory->viewport(), Qt::LeftButton, {},
                          checkBoxPoint(w.tvCreditedHistory, box));
        // Lets events queued by the click run before the caller looks at the result.
        QCoreApplication::processEvents();
    }
    static Qt::CheckState shownBox(const SceneCreditWindowController &w, int row)
    {
        // Reads the check state through the model's role, the same way the view gets it for
        // painting.
        return Qt::CheckState(w.tvCreditedHistory->model()->index(row, 1).data(Qt::CheckStateRole).toInt());
    }
};

TEST_F(SceneCredit, FiguresOfAFreshSceneAndTheChosenDay)
{
    auto w = open(days.at(1));
    EXPECT_EQ(w->tfScriptedEighths->text(), QStringLiteral("10"));
    EXPECT_EQ(w->tfScriptedPages->text(), QStringLiteral("1 2/8"));
    // The two fields are added up as numbers, 2 * 60 + 5, so the check does not depend on how the
    // seconds are padded.
    EXPECT_EQ(w->tfEstimatedMinutes->text().toInt() * 60 + w->tfEstimatedSeconds->text().toInt(), 125);
    EXPECT_EQ(w->tfTotalEighths->text(), QStringLiteral("0"));
    EXPECT_EQ(w->lblRemaining->text(), localized(QStringLiteral("REMAINING")));
    EXPECT_EQ(w->tfRemainingEighths->text(), QStringLiteral("10"));
    // With nothing credited yet, the new credit is prefilled with the whole scene: all 10 eighths
    // and all 125 seconds.
    EXPECT_EQ(w->tfNewEighths->text(), QStringLiteral("10"));
    EXPECT_EQ(w->tfNewSecondsOnly->text(), QStringLiteral("125"));
    EXPECT_EQ(w->cmbNewShootDay->currentIndex(), 1);
    EXPECT_EQ(w->cmbNewShootDay->itemText(0), QStringLiteral("Main Unit: Day 1 - Main Unit"));
    EXPECT_FALSE(w->cmdDelete->isEnabled());
    // From the scene window: no default day, the last day is chosen.
    EXPECT_EQ(open(nullptr)->cmbNewShootDay->currentIndex(), 2);
}

// A default day that is not among the listed (accounting) days: no day is chosen for the new credit.
TEST_F(SceneCredit, ADefaultDayThatIsNotListedChoosesNoDay)
{
    // Accounting number 0 makes this a blank day, with no title and report group 0.
    auto blank = addDays(mainBoard(), {{0, 0}}).front();
    auto w = open(blank);
    // Three entries show that the list is filled and the blank day is missing from it, so the -1
    // below means "not found" and not "nothing to choose from".
    ASSERT_EQ(w->cmbNewShootDay->count(), 3);
    EXPECT_EQ(w->cmbNewShootDay->currentIndex(), -1);
    EXPECT_TRUE(w->cmbNewShootDay->currentText().isEmpty());
}

TEST_F(SceneCredit, MinutesAndSecondsAreASecondWayToTypeTheTime)
{
    auto w = open(nullptr);
    type(w->tfNewMinutes, QStringLiteral("2"), *w);
    // The letter is dropped when editing ends, and 2 * 60 + 5 gives the 125 expected in the
    // seconds-only field.
    type(w->tfNewSeconds, QStringLiteral("5s"), *w);
    EXPECT_EQ(w->tfNewSeconds->text(), QStringLiteral("5"));
    EXPECT_EQ(w->tfNewSecondsOnly->text(), QStringLiteral("125"));
    // The other direction: a total typed in seconds is split back over the minutes and seconds
    // fields.
    type(w->tfNewSecondsOnly, QStringLiteral("61"), *w);
    EXPECT_EQ(w->tfNewMinutes->text().toInt() * 60 + w->tfNewSeconds->text().toInt(), 61);
    // Only the number is kept, and 9 eighths becomes one page and 1/8.
    type(w->tfNewEighths, QStringLiteral("9 eighths"), *w);
    EXPECT_EQ(w->tfNewEighths->text(), QStringLiteral("9"));
    EXPECT_EQ(w->tfNewPages->text(), QStringLiteral("1 1/8"));
}

TEST_F(SceneCredit, CreditingTheRemainderAsksWhetherTheSceneIsDone)
{
    auto w = open(days.at(0));
    type(w->tfNewEighths, QStringLiteral("4"), *w);
    type(w->tfNewSecondsOnly, QStringLiteral("50"), *w);
    w->addCredit(); // more remains: nothing asked
    EXPECT_TRUE(runner().asked().isEmpty());
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(w->tfRemainingEighths->text(), QStringLiteral("6"));
    // The scene is fetched again by UUID, so the total checked is the production's and not just
    // the window's.
    EXPECT_EQ(p().getSceneForUUID(scene->sceneUUID())->totalEighthsCredited(), 4);

    // The prefilled remainder credited: asked, and YES marks the credit.
    runner().answer(2);
    // Nothing is typed this time. The window has refilled the form with the remaining 6 eighths,
    // so 4 + 6 reaches the scripted 10 and the question comes up. Its answer has to be scripted
    // before this call, because the question is asked inside it.
    w->addCredit();
    EXPECT_EQ(runner().lastAsked().message, localized(QStringLiteral("MESSAGE107")));
    EXPECT_EQ(posted, 2);
    EXPECT_EQ(w->lblRemaining->text(), localized(QStringLiteral("DIFFERENCE")));
    EXPECT_EQ(w->tfRemainingEighths->text(), QStringLiteral("0"));
    // With the scene marked as done there is no remainder to offer, so the form is left without a
    // day or eighths.
    EXPECT_EQ(w->cmbNewShootDay->currentIndex(), -1);
    EXPECT_TRUE(w->tfNewEighths->text().isEmpty());
    // Row 1 is the second credit and column 1 holds the Fully Credited box.
    EXPECT_EQ(w->historyModel()->item(1, 1)->checkState(), Qt::Checked);
    show(*w);
    EXPECT_EQ(shownTableRows(w->tvCreditedHistory).size(), 2) << "the history table shows both credits";
    const auto stored = p().getSceneForUUID(scene->sceneUUID());
    EXPECT_EQ(stored->stripBoardDayCreditedUUID(), days.at(0)->stripBoardDayUUID());

    // Over-crediting later asks nothing and the difference grows.
    w->cmbNewShootDay->setCurrentIndex(2);
    type(w->tfNewEighths, QStringLiteral("3"), *w);
    // A typed zero counts as an entry. An empty field would be refused, as RefusalsWriteNothing
    // shows.
    type(w->tfNewSecondsOnly, QStringLiteral("0"), *w);
    // The earlier question is still in the runner's list, so the sizes before and after are
    // compared.
    const int asked = int(runner().asked().size());
    w->addCredit();
    EXPECT_EQ(runner().asked().size(), asked);
    // 4 + 6 + 3 = 13 credited against 10 scripted gives a difference of 3, shown without a sign.
    EXPECT_EQ(w->tfRemainingEighths->text(), QStringLiteral("3"));
}

TEST_F(SceneCredit, RefusalsWriteNothing)
{
    struct Case {
        const char *name;
        int day;
        QString eighths, seconds, message;
    };
    // Each case leaves out exactly one of the three inputs, so the message tells which check
    // refused the credit.
    const QList<Case> cases{{"no day", -1, "4", "10", "MESSAGE104"},
                            {"no eighths", 0, "", "10", "MESSAGE105"},
                            {"no seconds", 0, "4", "", "MESSAGE106"}};
    auto w = open(nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One window serves all the cases, so all three inputs are set each time to replace the
        // prefilled values and those of the case before. Index -1 clears the day.
        w->cmbNewShootDay->setCurrentIndex(c.day);
        w->tfNewEighths->setText(c.eighths);
        w->tfNewSecondsOnly->setText(c.seconds);
        runner().answer(1);
        w->addCredit();
        EXPECT_EQ(runner().lastAsked().message, localized(c.message));
        EXPECT_EQ(count(QStringLiteral("tblSceneCredited")), 0);
    }
    EXPECT_EQ(posted, 0);
}

TEST_F(SceneCredit, MarkingAndDeletingKeepTheScenesFullyCreditedDay)
{
    // Two unmarked credits of 5 eighths on the first and second day add up to the scripted 10.
    // They are inserted directly, before the window opens, so that it finds them in its history.
    for (int i = 0; i < 2; ++i)
        b().insert<SceneCredited>([&](SceneCredited &c) {
            c.setSceneUUID(scene->sceneUUID());
            c.setStripBoardDayUUID(days.at(i)->stripBoardDayUUID());
            c.setEighthsCredited(5);
            c.setSecondsCredited(60);
        });
    auto w = open(nullptr);
    ASSERT_EQ(w->sceneCredits().size(), 2);
    // Marked: the scene names the day before anyone hears of it.
    QString heardDay;
    NotificationCenter::defaultCenter().addObserver(
        &observer, KorvaneSceneCreditedNotification, [&](const Notification &) {
            // The scene is read while the notification is being delivered. If the window posted
            // before saving the scene, the previous day would be heard here.
            heardDay = p().getSceneForUUID(scene->sceneUUID())->stripBoardDayCreditedUUID();
        });
    show(*w);
    ASSERT_EQ(shownTableRows(w->tvCreditedHistory).size(), 2);
    clickFullyCredited(*w, 1);
    EXPECT_EQ(heardDay, days.at(1)->stripBoardDayUUID());
    EXPECT_EQ(w->lblRemaining->text(), localized(QStringLiteral("DIFFERENCE")));
    // The scene names one day only, so marking row 0 has to take the mark off row 1.
    clickFullyCredited(*w, 0);
    EXPECT_EQ(shownBox(*w, 0), Qt::Checked);
    EXPECT_EQ(shownBox(*w, 1), Qt::Unchecked);
    EXPECT_EQ(heardDay, days.at(0)->stripBoardDayUUID());
    // Deleting the marked credit leaves the scene without a fully-credited day: the row chosen with a click.
    QTest::mouseClick(w->tvCreditedHistory->viewport(), Qt::LeftButton, {},
                      w->tvCreditedHistory->visualRect(w->tvCreditedHistory->model()->index(0, 0)).center());
    // The row was clicked in column 0, which selects it without hitting the box in column 1.
    // Delete is disabled while nothing is selected.
    EXPECT_TRUE(w->cmdDelete->isEnabled());
    QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("tblSceneCredited")), 1);
    EXPECT_EQ(shownTableRows(w->tvCreditedHistory).size(), 1);
    // This held the first day's UUID until now, so an empty value shows that a new notification
    // came after the scene was cleared.
    EXPECT_TRUE(heardDay.isEmpty());
    // One of the two credits is left: 10 - 5 = 5.
    EXPECT_EQ(p().getSceneForUUID(scene->sceneUUID())->totalEighthsCredited(), 5);
    EXPECT_EQ(w->lblRemaining->text(), localized(QStringLiteral("REMAINING")));
}

} // namespace
