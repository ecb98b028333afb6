/*
 * Drives the scene lists of the main window through their buttons, fields and tables, and checks
 * both what is shown and what reaches the file. Tests fill a production through b(), call
 * openBuilt(), and then work on the document and its window, with answers to dialogs queued on
 * runner() ahead of the action that asks for them. The lists have numbers: 1 holds the current
 * scenes, 2 the previous versions and 3 the wish list. Records made before opening are not the
 * document's own, so they are compared by UUID or fetched again from the document's production.
 */
#include "SceneListsFixture.h"

#include "lining/SceneScriptViewController.h"
#include "lining/ScriptTextView.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/records/DayNight.h"
#include "platform/data/records/IntExt.h"
#include "platform/data/records/SceneCredited.h"
#include "platform/data/records/SceneLocation.h"
#include "platform/data/records/StripBoardDay.h"
#include "scenes/LocationsWindowController.h"
#include "scenes/SceneWindowController.h"
#include "script/ImportParsedScript.h"
#include "shootdays/ShootDayListModel.h"
#include "shootdays/ShootDaysMainWindowController.h"
#include "shootdays/ShootDaysViewController.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace {
// Serves both as the title given to a revision and as the text expected in the revision column, so
// the two cannot drift apart.
const QString kFirstRevision = QStringLiteral("White");
}

// One scene has its fields filled in and the other is a placeholder. The cases then ask the model
// for single cells by row and column identifier, so a failure names the exact cell.
TEST_F(SceneListsTest, CellTextsOfTheDetailsTable)
{
    auto revision = addRevision(b().episodeUUID(), 1, kFirstRevision);
    auto location = b().insert<SceneLocation>([](SceneLocation &l) { l.setTitle(QStringLiteral("BARN")); });
    auto day = b().addShootDay(3);
    // 12 eighths reads 1 4/8: one whole page of eight eighths and four over. With the 5 credited
    // below, the credited cell reads 5/8 and 12 - 5 = 7 remain, shown as 7/8.
    auto scene = addSceneTo(b().episodeUUID(), QStringLiteral("12"), 12, revision->scriptRevisionUUID());
    scene->setSceneHeading(QStringLiteral("INT. BARN - DAY"));
    scene->setSceneLocationUUID(location->sceneLocationUUID());
    scene->setAct(QStringLiteral("II"));
    scene->setScriptDay(QStringLiteral("4"));
    scene->setSlug(QStringLiteral("The chase"));
    scene->setTotalEighthsCredited(5);
    // 95.7 seconds reads 1:35, the fraction dropped and not rounded up to 1:36. Against the
    // estimate of 80 seconds (1:20) that leaves a variance of 95 - 80 = 15, shown as 0:15.
    scene->setTotalSecondsCredited(95.7);
    scene->setEstimatedRunningTime(80);
    scene->setStripBoardDayCreditedUUID(day->stripBoardDayUUID());
    scene->save();
    // The credit row holds the same 5 eighths as the total set on the scene above, so the two
    // sources agree whichever of them a column is filled from.
    b().insert<SceneCredited>([&](SceneCredited &c) {
        c.setSceneUUID(scene->sceneUUID());
        c.setStripBoardDayUUID(day->stripBoardDayUUID());
        c.setEighthsCredited(5);
        c.setFullyCreditedThisDay(true);
    });
    // It gets the same revision as the first scene, yet its revision cell must read Placeholder:
    // the flag takes precedence over the revision's title.
    auto placeholder = addSceneTo(b().episodeUUID(), QStringLiteral("13"), 0, revision->scriptRevisionUUID());
    placeholder->setPlaceholderSceneFlag(true);
    placeholder->setEstimatedRunningTime(45);
    placeholder->save();

    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneListModel *model = details(document);
    ASSERT_EQ(model->rowCount(), 2);
    struct Case {
        int row;
        QString column;
        QString text;
    } cases[] = {
        {0, "scene", "INT. BARN - DAY"},
        {0, "revision", kFirstRevision},
        {0, "set", "BARN"},
        {0, "intExt", ""},
        {0, "act", "II"},
        {0, "continuityDay", "4"},
        {0, "scriptedPages", "1 4/8"},
        {0, "creditedPages", "5/8"},
        {0, "remainingPages", "7/8"},
        {0, "dayCredited",
         "Day 3-" + document->currentProduction()->unitTitleForStripBoardDayUUID(day->stripBoardDayUUID())},
        {0, "ert", "1:20"},
        {0, "art", "1:35"},
        {0, "variance", "0:15"},
        {0, "slug", "The chase"},
        {1, "revision", "Placeholder"},
        {1, "dayCredited", ""},
        {1, "variance", "0:00"}, // nothing credited: no variance whatever the estimate
        {2, "scene", ""},        // a row beyond the list gives nothing
    };
    for (const Case &c : cases)
        EXPECT_EQ(model->textForCell(c.row, c.column), c.text) << c.row << " " << c.column.toStdString();
    // Row 5 does not exist in a list of two, so data() has to answer with an invalid QVariant and
    // not reach into the list.
    EXPECT_FALSE(model->data(model->index(5, 0), Qt::DisplayRole).isValid());
    // The number button carries its row.
    SceneListModel *numbers = document->modelForTable(window(document)->tvScenesCurrentScenes);
    // The identifier is the row counted from 0, as text, which is the form sceneOpen() takes. It
    // differs from the number displayed: row 1 shows scene 13.
    EXPECT_EQ(numbers->data(numbers->index(1, 0), SceneListModel::ButtonIdentifierRole).toString(), "1");
    EXPECT_EQ(numbers->data(numbers->index(1, 0), Qt::DisplayRole).toString(), "13");
}

// The cases fix the precedence of the colours. An omitted scene is orange even with shots; shots
// without credited eighths are red even when a day and seconds are credited; a credited day gives
// green; eighths or seconds without such a day give yellow; with none of these the row has no
// colour.
TEST_F(SceneListsTest, StateColoursOfTheRows)
{
    auto revision = addRevision(b().episodeUUID(), 1);
    auto day = b().addShootDay(1);
    struct Case {
        const char *number;
        bool included;
        bool shots;
        qint64 eighthsCredited;
        double secondsCredited;
        bool creditedDay;
        QString colour; // empty: no colour
    } cases[] = {
        {"1", false, true, 0, 0, false, korvaneOrange},
        {"2", true, true, 0, 30, true, korvaneRed}, // shots and no eighths: red whatever else
        {"3", true, false, 2, 0, false, korvaneYellow},
        {"4", true, false, 0, 12, false, korvaneYellow},
        {"5", true, false, 0, 0, true, korvaneGreen},
        {"6", true, true, 3, 0, true, korvaneGreen},
        {"7", true, false, 0, 0, false, QString()},
    };
    // Scenes are added in the order of the cases, so row n of the list belongs to cases[n] in the
    // check further down.
    for (const Case &c : cases) {
        auto scene = addSceneTo(b().episodeUUID(), c.number, 8, revision->scriptRevisionUUID());
        scene->setIncludedFlag(c.included);
        // The totals and the day are set straight on the scene, without credit rows, so that
        // combinations such as a credited day with no eighths can be put together freely.
        scene->setTotalEighthsCredited(c.eighthsCredited);
        scene->setTotalSecondsCredited(c.secondsCredited);
        scene->setStripBoardDayCreditedUUID(c.creditedDay ? day->stripBoardDayUUID() : QString());
        scene->save();
        if (c.shots)
            b().addShot(scene, day, QString::fromLatin1(c.number) + "A");
    }
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneListModel *model = details(document);
    ASSERT_EQ(model->rowCount(), 7);
    for (int row = 0; row < 7; ++row) {
        // An empty name stands for an invalid QColor. For a row without a colour the background
        // role's value converts to the same invalid colour, so one expected value serves both ways
        // of asking.
        const QColor expected = cases[row].colour.isEmpty() ? QColor() : namedColor(cases[row].colour);
        EXPECT_EQ(model->stateColorForRow(row), expected) << cases[row].number;
        EXPECT_EQ(model->data(model->index(row, 0), Qt::BackgroundRole).value<QColor>(), expected);
    }
}

// A scene added while the second episode is shown must belong to that episode in three places: the
// list on the screen, the file, and the eighths log. A mistake in any of them would make the scene
// vanish at the next reading or count it for the wrong episode.
TEST_F(SceneListsTest, ScenesAddedToTheSecondEpisodeStayListed)
{
    const QString second = makeSeries();
    addRevision(b().episodeUUID(), 1);
    addRevision(second, 2);
    addSceneTo(b().episodeUUID(), QStringLiteral("1"), 8, QString());
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    MainWindow *w = window(document);
    ASSERT_EQ(w->cmbEpisode->count(), 2);
    w->cmbEpisode->setCurrentIndex(1);
    // Qt emits activated() only when the user makes the choice, not for setCurrentIndex(), so the
    // signal is sent by hand to have the document switch episodes.
    Q_EMIT w->cmbEpisode->activated(1);
    EXPECT_TRUE(document->scenes().isEmpty());

    runner().answer(1); // yes, add
    QTest::mouseClick(w->cmdSceneAdd, Qt::LeftButton);
    ASSERT_EQ(listedNumbers(document), QStringList{"101"});
    EXPECT_EQ(document->scenes().first()->episodeUUID(), second);
    document->closeAllSceneWindows();
    // Displaying the list again reads it anew, so the scene has to be found in the file and not
    // merely in the list that the add command changed in memory.
    document->displaySceneList(1);
    EXPECT_EQ(listedNumbers(document), QStringList{"101"});
    const auto rows = logRows(document);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first()->episodeUUID(), second);
    // Change type 1 stands for a scene that comes into the schedule. The new scene counts for one
    // eighth, and no shoot day is involved, so the day's UUID stays empty.
    EXPECT_EQ(rows.first()->changeType(), 1);
    EXPECT_EQ(rows.first()->eighths(), 1);
    EXPECT_EQ(rows.first()->stripBoardDayUUID(), QString());
    // The log keeps its date as text with the month first, so the comparison is made on a string
    // in that same format.
    EXPECT_EQ(rows.first()->changeDate(), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    // The first episode keeps its own list.
    w->cmbEpisode->setCurrentIndex(0);
    Q_EMIT w->cmbEpisode->activated(0);
    EXPECT_EQ(listedNumbers(document), QStringList{"1"});
}

// The revision for a new scene is looked up in the episode shown, not in the whole production.
// Here the first episode has a revision and the second has none, so an ordinary scene is refused
// with a message while a placeholder is accepted.
TEST_F(SceneListsTest, AddingToAnEpisodeWithoutARevisionSaysSo)
{
    const QString second = makeSeries();
    addRevision(b().episodeUUID(), 1); // the production has one, the episode shown has none
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    MainWindow *w = window(document);
    w->cmbEpisode->setCurrentIndex(1);
    Q_EMIT w->cmbEpisode->activated(1);
    runner().answer(1); // yes, add
    runner().answer(1); // the message
    // This one click raises two dialogs, the confirmation and then the message, which take the two
    // queued answers in that order.
    QTest::mouseClick(w->cmdSceneAdd, Qt::LeftButton);
    EXPECT_EQ(runner().lastAsked().message, localized(QStringLiteral("MESSAGE88")));
    EXPECT_TRUE(document->scenes().isEmpty());
    // A placeholder waits for its revision without failing.
    QTest::mouseClick(w->cmdAddPlaceholder, Qt::LeftButton);
    ASSERT_EQ(document->scenes().size(), 1);
    EXPECT_TRUE(document->scenes().first()->placeholderSceneFlag());
    EXPECT_EQ(document->scenes().first()->scriptedEighths(), 0);
    // A placeholder has no eighths, so the schedule does not grow and nothing is logged.
    EXPECT_TRUE(logRows(document).isEmpty());
}

// Revising leaves the scene's UUID with the current version and stores the earlier state under a
// new UUID. That direction matters: credits refer to a scene by UUID, so they stay with the
// version in use without being rewritten. The earlier state keeps its revision and has script
// parts of its own.
TEST_F(SceneListsTest, ARevisedSceneKeepsItsUUIDAndCredits)
{
    auto first = addRevision(b().episodeUUID(), 1);
    auto scene = addSceneTo(b().episodeUUID(), QStringLiteral("5"), 8, first->scriptRevisionUUID());
    b().addScriptPart(scene, 1, QStringLiteral("EXT. FIELD - DAY"));
    b().addScriptPart(scene, 2, QStringLiteral("She runs."));
    auto day = b().addShootDay(1);
    b().insert<SceneCredited>([&](SceneCredited &c) {
        c.setSceneUUID(scene->sceneUUID());
        c.setStripBoardDayUUID(day->stripBoardDayUUID());
        c.setEighthsCredited(3);
    });
    // The scene was written under the revision with import order 1. This second one leaves it
    // behind the latest revision, which gives the command something to do.
    auto latest = addRevision(b().episodeUUID(), 2, QStringLiteral("Blue"));
    const QString uuid = scene->sceneUUID();
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    MainWindow *w = window(document);
    w->tvDetails->selectRow(0);
    ASSERT_TRUE(w->cmdSceneRevise->isEnabled());
    QTest::mouseClick(w->cmdSceneRevise, Qt::LeftButton);

    auto production = document->currentProduction();
    auto current = production->currentVersionOfSceneFromEpisodeUUID(QStringLiteral("5"), b().episodeUUID());
    ASSERT_TRUE(current);
    EXPECT_EQ(current->sceneUUID(), uuid);
    EXPECT_EQ(current->scriptRevisionUUID(), latest->scriptRevisionUUID());
    RecordList<SceneCredited> credits;
    production->retainSceneCreditedsForSceneUUID(credits, uuid);
    EXPECT_EQ(credits.size(), 1);
    RecordList<Scene> previous;
    production->retainScenesPreviousForEpisodeUUID(previous, b().episodeUUID());
    ASSERT_EQ(previous.size(), 1);
    // The previous version is the record that received the new UUID; if it had kept the old one,
    // the credit would now belong to a version no longer in use.
    EXPECT_NE(previous.first()->sceneUUID(), uuid);
    EXPECT_EQ(previous.first()->scriptRevisionUUID(), first->scriptRevisionUUID());
    RecordList<ScriptPart> parts;
    production->retainScriptPartsForSceneUUID(parts, previous.first()->sceneUUID());
    // Both parts, heading and action, are found under the previous version's own UUID, so the
    // earlier text remains readable after the current version is edited.
    EXPECT_EQ(parts.size(), 2);
    // The scene keeps its 8 eighths from one revision to the next, so there is no change of length
    // to log.
    EXPECT_TRUE(logRows(document).isEmpty());
    // The revised scene opened in its window.
    EXPECT_NE(document->windowControllerOfType<SceneWindowController>(), nullptr);

    // Revising again says the scene is already in the latest revision.
    document->closeAllSceneWindows();
    w->tvDetails->selectRow(0);
    runner().answer(1);
    QTest::mouseClick(w->cmdSceneRevise, Qt::LeftButton);
    EXPECT_EQ(runner().lastAsked().message, localized(QStringLiteral("MESSAGE87")));
}

// The log row of making a previous version current, by the two versions' states.
TEST_F(SceneListsTest, MakingAVersionCurrentLogsTheChange)
{
    // "This" is the version being made current and "current" the one it replaces. Type 1 is a
    // scene entering the schedule and logs all its eighths; type 2 is one leaving and logs the
    // eighths it had; types 3 and 4 are growth and shrinkage and log the difference. So 4 to 6
    // eighths gives type 3 with 2, while 4 included eighths replaced by an omitted version gives
    // type 2 with 4.
    struct Case {
        bool currentIncluded;
        qint64 currentEighths;
        bool thisIncluded;
        qint64 thisEighths;
        qint64 type; // 0: no row
        qint64 eighths;
    } cases[] = {
        {true, 4, true, 6, 3, 2},
        {true, 6, true, 4, 4, 2},
        {false, 4, true, 6, 1, 6},
        {true, 4, false, 6, 2, 4},
        {true, 5, true, 5, 0, 0},
        // Neither version in the schedule: nothing grew or shrank there.
        {false, 4, false, 6, 0, 0},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Adds the index of the case to a failure message, since the checks below do not print it
        // themselves.
        SCOPED_TRACE(n++);
        // Each case needs a file of its own. The framework has already called SetUp() once, so
        // that fixture is taken down before a new one is made; after the last case the framework's
        // own TearDown() finds a complete fixture again.
        TearDown();
        SetUp();
        auto first = addRevision(b().episodeUUID(), 1);
        auto second = addRevision(b().episodeUUID(), 2);
        // Written as not current and under the earlier revision, which puts it among the previous
        // versions of scene 7.
        auto old = addSceneTo(b().episodeUUID(), QStringLiteral("7"), c.thisEighths,
                              first->scriptRevisionUUID(), false);
        old->setIncludedFlag(c.thisIncluded);
        old->save();
        auto current = addSceneTo(b().episodeUUID(), QStringLiteral("7"), c.currentEighths,
                                  second->scriptRevisionUUID());
        current->setIncludedFlag(c.currentIncluded);
        current->save();
        Document *document = openBuilt();
        ASSERT_NE(document, nullptr);
        MainWindow *w = window(document);
        w->tbScenes->setCurrentIndex(1);
        // Tabs count from 0 and lists from 1, so the second tab shows list 2, the previous
        // versions.
        ASSERT_EQ(document->currentScenesList(), 2);
        ASSERT_EQ(document->scenes().size(), 1);
        w->tvScenesPrevious->selectRow(0);
        // Answer numbers belong to the dialog that asks: here 2 goes ahead, whereas adding a scene
        // is confirmed with 1.
        runner().answer(2); // yes
        QTest::mouseClick(w->cmdMakeCurrent, Qt::LeftButton);
        const auto rows = logRows(document);
        if (c.type == 0) {
            EXPECT_TRUE(rows.isEmpty());
        } else {
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(rows.first()->changeType(), c.type);
            EXPECT_EQ(rows.first()->eighths(), c.eighths);
            EXPECT_EQ(rows.first()->method(), "M");
            // The log names the revision of the version that became current, not that of the
            // version it replaced.
            EXPECT_EQ(rows.first()->scriptRevisionUUID(), first->scriptRevisionUUID());
            EXPECT_EQ(rows.first()->episodeUUID(), b().episodeUUID());
        }
        auto now = document->currentProduction()->currentVersionOfSceneFromEpisodeUUID(QStringLiteral("7"),
                                                                                       b().episodeUUID());
        ASSERT_TRUE(now);
        // The earlier record itself becomes current and keeps its own UUID. This differs from
        // revising, where the UUID stays with the current version and the earlier state gets a new
        // one.
        EXPECT_EQ(now->sceneUUID(), old->sceneUUID());
    }
}

// Versions of a scene belong together by number within an episode. Both episodes have a scene 1
// here, so a change that went by the number alone would also take the current flag from the second
// episode's scene.
TEST_F(SceneListsTest, MakingCurrentLeavesOtherEpisodesAlone)
{
    const QString second = makeSeries();
    auto first = addRevision(b().episodeUUID(), 1);
    auto later = addRevision(b().episodeUUID(), 2);
    auto other = addRevision(second, 3);
    auto old = addSceneTo(b().episodeUUID(), QStringLiteral("1"), 8, first->scriptRevisionUUID(), false);
    addSceneTo(b().episodeUUID(), QStringLiteral("1"), 8, later->scriptRevisionUUID());
    auto secondsOne = addSceneTo(second, QStringLiteral("1"), 8, other->scriptRevisionUUID());
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    MainWindow *w = window(document);
    w->tbScenes->setCurrentIndex(1);
    w->tvScenesPrevious->selectRow(0);
    runner().answer(2);
    QTest::mouseClick(w->cmdMakeCurrent, Qt::LeftButton);
    auto production = document->currentProduction();
    EXPECT_EQ(
        production->currentVersionOfSceneFromEpisodeUUID(QStringLiteral("1"), b().episodeUUID())->sceneUUID(),
        old->sceneUUID());
    // The look-up would return nothing if the second episode's scene had lost its flag, hence the
    // check for null before its UUID is compared.
    auto stillCurrent = production->currentVersionOfSceneFromEpisodeUUID(QStringLiteral("1"), second);
    ASSERT_TRUE(stillCurrent);
    EXPECT_EQ(stillCurrent->sceneUUID(), secondsOne->sceneUUID());
}

// Deleting a numbered scene takes all versions of that number in the episode with it. A scene
// without a number cannot be handled that way, because wish-list scenes have the same empty
// number, so it must be deleted by itself. The log gets a row only when an included scene goes.
TEST_F(SceneListsTest, DeletingAScene)
{
    auto first = addRevision(b().episodeUUID(), 1);
    auto second = addRevision(b().episodeUUID(), 2);
    auto earlier = addSceneTo(b().episodeUUID(), QStringLiteral("3"), 6, first->scriptRevisionUUID(), false);
    auto current = addSceneTo(b().episodeUUID(), QStringLiteral("3"), 8, second->scriptRevisionUUID());
    auto omitted = addSceneTo(b().episodeUUID(), QStringLiteral("4"), 8, second->scriptRevisionUUID());
    omitted->setIncludedFlag(false);
    omitted->save();
    auto unnumbered = addSceneTo(b().episodeUUID(), QString(), 2, second->scriptRevisionUUID());
    // Neither numbered nor current, so it shares its empty number with the scene above but belongs
    // to list 3 and is absent from the list checked below.
    addSceneTo(b().episodeUUID(), QString(), 1, second->scriptRevisionUUID(), false); // a wish
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    MainWindow *w = window(document);
    ASSERT_EQ(listedNumbers(document), (QStringList{"3", "4", ""}));

    // "No" keeps the scene.
    w->tvDetails->selectRow(0);
    runner().answer(1);
    QTest::mouseClick(w->cmdSceneDelete, Qt::LeftButton);
    EXPECT_EQ(document->scenes().size(), 3);

    // A window open on the earlier version closes with it.
    document->showScene(earlier->sceneUUID());
    // The window shows the earlier version while the row selected is the current one. It closes
    // only if the deletion looks for windows of the other versions as well.
    ASSERT_NE(document->windowControllerOfType<SceneWindowController>(), nullptr);
    runner().answer(2);
    QTest::mouseClick(w->cmdSceneDelete, Qt::LeftButton);
    EXPECT_EQ(listedNumbers(document), (QStringList{"4", ""}));
    EXPECT_EQ(document->windowControllerOfType<SceneWindowController>(), nullptr);
    RecordList<Scene> versions;
    document->currentProduction()->retainScenesForSceneNumberInEpisodeUUID(versions, "3", b().episodeUUID());
    EXPECT_TRUE(versions.isEmpty());
    auto rows = logRows(document);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first()->changeType(), 2);
    // The row counts the current version's 8 eighths. The earlier version's 6 were not part of the
    // schedule, so the figure is neither 6 nor 14.
    EXPECT_EQ(rows.first()->eighths(), 8);

    // An omitted scene leaves no row.
    w->tvDetails->selectRow(0);
    runner().answer(2);
    QTest::mouseClick(w->cmdSceneDelete, Qt::LeftButton);
    // Still the single row from scene 3: an omitted scene was not counted in the schedule, so its
    // removal takes nothing away.
    EXPECT_EQ(logRows(document).size(), 1);

    // A scene without a number goes alone: the wish list stays.
    w->tvDetails->selectRow(0);
    runner().answer(2);
    QTest::mouseClick(w->cmdSceneDelete, Qt::LeftButton);
    EXPECT_TRUE(document->scenes().isEmpty());
    RecordList<Scene> wishes;
    document->currentProduction()->retainScenesWishListForEpisodeUUID(wishes, b().episodeUUID());
    EXPECT_EQ(wishes.size(), 1);
    // Together with the wish still in its list, this shows that exactly the selected record went,
    // although both have an empty number.
    EXPECT_FALSE(document->currentProduction()->getSceneForUUID(unnumbered->sceneUUID()));
}

// Moving a scene swaps it with its neighbour and leaves the sort orders matching the rows. The
// last row can only go up. The buttons work on the running order, so they must be off while the
// rows show something else, such as search matches.
TEST_F(SceneListsTest, MovingScenesRenumbersTheRunningOrder)
{
    auto revision = addRevision(b().episodeUUID(), 1);
    for (const char *number : {"1", "2", "3"})
        addSceneTo(b().episodeUUID(), number, 8, revision->scriptRevisionUUID());
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    MainWindow *w = window(document);
    w->tvDetails->selectRow(2);
    EXPECT_TRUE(w->cmdSceneUp->isEnabled());
    EXPECT_FALSE(w->cmdSceneDown->isEnabled());
    QTest::mouseClick(w->cmdSceneUp, Qt::LeftButton);
    EXPECT_EQ(listedNumbers(document), (QStringList{"1", "3", "2"}));
    QList<qint64> orders;
    for (const auto &scene : document->scenes())
        orders << scene->sortOrder();
    // The orders are collected in row order after the move. Reading 1, 2, 3 means the scenes
    // changed places with no gap and no duplicate left in the numbering.
    EXPECT_EQ(orders, (QList<qint64>{1, 2, 3}));
    // Reads the list again, so the new order must have been written to the file and not just
    // shown.
    document->displaySceneList(1);
    EXPECT_EQ(listedNumbers(document), (QStringList{"1", "3", "2"}));

    // During a search the matches show no running order to move in.
    runner().answer(1); // the matches message
    w->tfSearchScenes->setText(QStringLiteral("3"));
    // setText() does not emit editingFinished, the signal that starts a search, so it is sent by
    // hand.
    Q_EMIT w->tfSearchScenes->editingFinished();
    ASSERT_FALSE(document->scenes().isEmpty());
    w->tvDetails->selectRow(0);
    EXPECT_FALSE(w->cmdSceneUp->isEnabled());
    EXPECT_FALSE(w->cmdSceneDown->isEnabled());
}

// Two fields search different things, the scenes and the script text, and only one search is in
// force at a time. A search that finds something raises a message, so the number of dialogs asked
// also tells whether a search ran.
TEST_F(SceneListsTest, SearchesAndTheirMessages)
{
    auto revision = addRevision(b().episodeUUID(), 1);
    auto barn = addSceneTo(b().episodeUUID(), QStringLiteral("1"), 8, revision->scriptRevisionUUID());
    barn->setSceneHeading(QStringLiteral("INT. BARN - DAY"));
    barn->save();
    auto field = addSceneTo(b().episodeUUID(), QStringLiteral("2"), 8, revision->scriptRevisionUUID());
    // The words looked for in the script search are in a script part; this scene has no heading
    // that could match them instead.
    b().addScriptPart(field, 2, QStringLiteral("The horse bolts."));
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    MainWindow *w = window(document);

    runner().answer(1);
    w->tfSearchScenes->setText(QStringLiteral("barn"));
    Q_EMIT w->tfSearchScenes->editingFinished();
    EXPECT_EQ(listedNumbers(document), QStringList{"1"});
    EXPECT_EQ(runner().lastAsked().message, QStringLiteral("One or more matches were found in 1 scenes."));
    // The count so far is the base for the checks below, which tell a search that ran from one
    // that was skipped.
    const int asked = int(runner().asked().size());
    // The same text in another case does not search again.
    w->tfSearchScenes->setText(QStringLiteral("BARN"));
    Q_EMIT w->tfSearchScenes->editingFinished();
    // A repeated search would have shown its message again, so an unchanged count means the text
    // was taken as the same despite the capitals.
    EXPECT_EQ(runner().asked().size(), asked);

    // The script search empties the scene search.
    runner().answer(1);
    w->tfSearchScript->setText(QStringLiteral("horse"));
    Q_EMIT w->tfSearchScript->editingFinished();
    EXPECT_TRUE(w->tfSearchScenes->text().isEmpty());
    EXPECT_EQ(listedNumbers(document), QStringList{"2"});

    // Nothing found: an empty list and no message.
    w->tfSearchScript->setText(QStringLiteral("zebra"));
    Q_EMIT w->tfSearchScript->editingFinished();
    EXPECT_TRUE(document->scenes().isEmpty());
    // The one dialog more is the message for "horse"; the search for "zebra" added none.
    EXPECT_EQ(runner().asked().size(), asked + 1);

    // Clearing the field brings the whole list back at once.
    w->tfSearchScript->clear();
    // clear() changes the text without emitting editingFinished, so the full list returns only if
    // the document reacts to the field becoming empty.
    EXPECT_EQ(listedNumbers(document), (QStringList{"1", "2"}));
}

// Sorting rearranges the rows but not the running order kept in the file. While the rows are
// sorted by another column, moving a scene has no meaning, so both the button and the command
// behind it must refuse.
TEST_F(SceneListsTest, SortingByColumn)
{
    auto revision = addRevision(b().episodeUUID(), 1);
    auto zoo = b().insert<SceneLocation>([](SceneLocation &l) { l.setTitle(QStringLiteral("ZOO")); });
    // Lower case on purpose: by character code "ZOO" would come before "attic", since Z is 90 and
    // a is 97. Scene 2 comes first only when the comparison ignores case.
    auto attic = b().insert<SceneLocation>([](SceneLocation &l) { l.setTitle(QStringLiteral("attic")); });
    auto one = addSceneTo(b().episodeUUID(), QStringLiteral("1"), 8, revision->scriptRevisionUUID());
    one->setSceneLocationUUID(zoo->sceneLocationUUID());
    one->save();
    auto two = addSceneTo(b().episodeUUID(), QStringLiteral("2"), 8, revision->scriptRevisionUUID());
    two->setSceneLocationUUID(attic->sceneLocationUUID());
    two->save();
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    MainWindow *w = window(document);
    w->tvDetails->selectRow(0);
    // Stands for a click on the header, with the column named by its identifier and not by its
    // position.
    document->tableViewDidClickTableColumn(w->tvDetails, QStringLiteral("set"));
    EXPECT_EQ(listedNumbers(document), (QStringList{"2", "1"}));
    // The selected scene stays selected.
    EXPECT_EQ(w->tvDetails->selectionModel()->selectedRows().value(0).row(), 1);
    // Sorted by set, the rows show no running order to move a scene in.
    w->tvDetails->selectRow(0);
    EXPECT_FALSE(w->cmdSceneDown->isEnabled());
    // Calls the command directly, past the disabled button, because the command can be reached by
    // other ways and has to check the order itself.
    document->sceneDown(nullptr);
    EXPECT_EQ(listedNumbers(document), (QStringList{"2", "1"}));
    EXPECT_EQ(document->currentProduction()->getSceneForUUID(one->sceneUUID())->sortOrder(),
              one->sortOrder());
    // Neither scene has an act, so the two compare as equal and must stay as they were, 2 before
    // 1. An unstable sort could swap them.
    document->tableViewDidClickTableColumn(w->tvDetails, QStringLiteral("act"));
    EXPECT_EQ(listedNumbers(document), (QStringList{"2", "1"}));
    // Sorting by scene number brings the running order back, after which scenes may be moved
    // again.
    document->tableViewDidClickTableColumn(w->tvDetails, QStringLiteral("sceneNumber"));
    EXPECT_EQ(listedNumbers(document), (QStringList{"1", "2"}));
}

// Follows a credit made outside the main window. The window learns of it only through the
// notification, and then has to renew the row, its colour and the totals from the updated scene.
TEST_F(SceneListsTest, ACreditRenewsTheRowAndTheTotals)
{
    auto revision = addRevision(b().episodeUUID(), 1);
    auto scene = addSceneTo(b().episodeUUID(), QStringLiteral("1"), 8, revision->scriptRevisionUUID());
    auto day = b().addShootDay(2);
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    MainWindow *w = window(document);
    EXPECT_EQ(w->tfEighthsCredited->text(), "0");
    EXPECT_EQ(details(document)->textForCell(0, "dayCredited"), "");

    // Another window credits the scene.
    auto production = document->currentProduction();
    // Takes the document's own record: the one returned by the builder is a different object, and
    // updating it would leave the list unchanged.
    auto listed = document->scenes().first();
    auto credit = std::make_shared<SceneCredited>();
    credit->setProductionUUID(production->productionUUID());
    credit->setSceneUUID(listed->sceneUUID());
    credit->setStripBoardDayUUID(day->stripBoardDayUUID());
    credit->setEighthsCredited(8);
    credit->setFullyCreditedThisDay(true);
    credit->insertIntoDatabase(document->database(), true);
    // The order counts: the credit is in the file before the totals are updated, and the totals
    // are updated before the notification goes out, so whoever hears it finds finished figures.
    production->updateCreditTotalsForScene(listed);
    NotificationCenter::defaultCenter().post(KorvaneSceneCreditedNotification, listed);

    EXPECT_EQ(w->tfEighthsCredited->text(), "8");
    // Only the start is compared, because the title of the unit follows the dash.
    EXPECT_TRUE(details(document)->textForCell(0, "dayCredited").startsWith("Day 2-"));
    EXPECT_EQ(details(document)->stateColorForRow(0), namedColor(korvaneGreen));
}

// The statistics panel as credits come in from other windows: the variance is white with nothing shot, red
// one second over the estimate, yellow one second under, green when even; credited scenes count in parts and
// show the whole ones (two and a half reads 2).
TEST_F(SceneListsTest, TheVarianceIsColouredAndCreditedScenesShowWholeOnes)
{
    auto revision = addRevision(b().episodeUUID(), 1);
    for (const char *number : {"1", "2", "3"}) {
        auto scene =
            addSceneTo(b().episodeUUID(), QString::fromLatin1(number), 8, revision->scriptRevisionUUID());
        // A scene's estimate joins the comparison in full as soon as something is credited to it.
        // One scene gives 60 seconds to compare with; once the second has its half credit the
        // figure is 120, not 90.
        scene->setEstimatedRunningTime(60);
        scene->save();
    }
    auto day = b().addShootDay(2);
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    MainWindow *w = window(document);
    auto production = document->currentProduction();
    // Adds a further credit and does not replace the earlier ones, so calling it twice for row 0
    // sums the seconds to 60 + 1 = 61.
    const auto credit = [&](int row, qint64 eighths, qint64 seconds, bool full) {
        auto scene = document->scenes().at(row);
        auto c = std::make_shared<SceneCredited>();
        c->setProductionUUID(production->productionUUID());
        c->setSceneUUID(scene->sceneUUID());
        c->setStripBoardDayUUID(day->stripBoardDayUUID());
        c->setEighthsCredited(eighths);
        c->setSecondsCredited(seconds);
        c->setFullyCreditedThisDay(full);
        c->insertIntoDatabase(document->database(), true);
        production->updateCreditTotalsForScene(scene);
        NotificationCenter::defaultCenter().post(KorvaneSceneCreditedNotification, scene);
    };
    const auto variance = [&] { return w->tfVariance->palette().color(QPalette::Base); };
    EXPECT_EQ(variance(), QColor(Qt::white));
    EXPECT_EQ(w->tfCredited->text(), "0");
    // The steps build on one another, so their order matters. The credited seconds run 60, 61,
    // 119, 180 and the credited scenes 1, 1, 1.5, 2.5, of which the panel shows the whole part.
    struct Step {
        int row;
        qint64 eighths, seconds;
        bool full;
        QColor colour;
        const char *credited;
    } steps[] = {
        {0, 8, 60, true, namedColor(korvaneGreen), "1"},   // 60 of 60
        {0, 0, 1, false, namedColor(korvaneRed), "1"},     // 61 of 60
        {1, 4, 58, false, namedColor(korvaneYellow), "1"}, // 119 of 120, one and a half scenes
        {2, 8, 61, true, namedColor(korvaneGreen), "2"},   // 180 of 180, two and a half scenes
    };
    for (const Step &step : steps) {
        credit(step.row, step.eighths, step.seconds, step.full);
        EXPECT_EQ(variance(), step.colour) << w->tfVariance->text().toStdString();
        EXPECT_EQ(w->tfVariance->palette().color(QPalette::Text), QColor(Qt::black));
        EXPECT_EQ(w->tfCredited->text(), QString::fromLatin1(step.credited));
    }
    EXPECT_EQ(w->tfVariance->text(), QStringLiteral("0:00"));
}

// The segments that switch the totals make sense only with more than one episode. They stay hidden
// at first and appear when the second episode is added to the open document.
TEST_F(SceneListsTest, TotalsSegmentsOfASeries)
{
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    MainWindow *w = window(document);
    // One episode: no segments, and the stored choice is reset.
    EXPECT_TRUE(w->segTotals->isHidden());
    // Segment 0 must be the stored choice here: with the segments hidden, a different one left
    // from earlier could not be changed by the user.
    EXPECT_EQ(UserDefaults::standard().integerForKey(KORVANESceneTotalsSelectedTab), 0);

    // The type is set on the open production before the command runs, so the episode is added to a
    // series.
    document->currentProduction()->setProductionType(Production::EpisodicSeries);
    runner().answer(1);
    document->addEpisode(nullptr);
    EXPECT_EQ(w->cmbEpisode->count(), 2);
    EXPECT_EQ(w->cmbEpisode->currentText(), "2");
    EXPECT_FALSE(w->segTotals->isHidden());
    // Setting the index in code would not count as a click, so the tab bar's signal is sent
    // directly to have the choice stored.
    Q_EMIT w->segTotals->tabBarClicked(1);
    EXPECT_EQ(UserDefaults::standard().integerForKey(KORVANESceneTotalsSelectedTab), 1);
}

// Editing the number in the combo box first asks for confirmation in a popover. Only after a yes
// is the number checked, and an empty or duplicate one raises a second dialog and leaves the old
// number in place.
TEST_F(SceneListsTest, EpisodeNumbersMustBeNewAndNotEmpty)
{
    makeSeries();
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    MainWindow *w = window(document);
    const auto episodes = document->currentProduction()->episodes();
    struct Case {
        QString typed;
        int button; // in the confirmation popover
        bool refused;
        QString kept;
    } cases[] = {
        {"2", 1, true, "1"},   // another episode's number
        {"", 1, true, "1"},    // none
        {"1A", 2, false, "1"}, // answered "No"
        {"3", 1, false, "3"},
    };
    for (const Case &c : cases) {
        // Goes back to the first episode before each edit, since the number typed applies to the
        // episode selected.
        w->cmbEpisode->setCurrentIndex(0);
        w->cmbEpisode->setEditText(c.typed);
        document->controlTextDidEndEditing(w->cmbEpisode);
        ASSERT_NE(document->popover(), nullptr) << c.typed.toStdString();
        EXPECT_EQ(runner().lastAsked().kind, ModalRequest::Kind::Popover);
        // The refusal is a dialog answered from the queue, so an answer is queued just for the
        // cases that reach it. One left over would show up in the check of pending answers after
        // the loop.
        if (c.refused)
            runner().answer(1);
        // The runner records the popover as asked, but the popover is decided by clicking its real
        // button: cmdButton1 is yes and cmdButton2 is no.
        auto *button = document->popover()->view()->findChild<QPushButton *>(
            QStringLiteral("cmdButton%1").arg(c.button));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(episodes.first()->episodeNumber(), c.kept) << c.typed.toStdString();
        EXPECT_EQ(w->cmbEpisode->currentText(), c.kept);
        // Objects given to deleteLater() go only when their event is handled, and this loop never
        // returns to the event loop. Sending those events here clears the closed popover away
        // before the next case looks for its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(runner().pendingAnswers(), 0);
    // Its own number asks nothing.
    const int asked = int(runner().asked().size());
    w->cmbEpisode->setEditText(QStringLiteral("3"));
    document->controlTextDidEndEditing(w->cmbEpisode);
    EXPECT_EQ(runner().asked().size(), asked);
}

// At the default widths every header of the details table reads whole: its title in the header's font,
// inside the style's margins and the sort arrow's room.
TEST_F(SceneListsTest, EveryHeaderOfTheDetailsTableReadsWhole)
{
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    MainWindow *w = window(document);
    QHeaderView *header = w->tvDetails->horizontalHeader();
    const QFontMetrics metrics(header->font());
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // Room for the arrow is needed only when the header shows a sort indicator: the mark itself
    // and one more margin between it and the title.
    const int arrow = header->isSortIndicatorShown()
                          ? header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + margin
                          : 0;
    QStringList seen;
    for (int column = 0; column < header->count(); ++column) {
        // A hidden section has no useful width, so measuring its title would fail without saying
        // anything about what the user sees.
        if (header->isSectionHidden(column))
            continue;
        const QString title = w->tvDetails->model()->headerData(column, Qt::Horizontal).toString();
        seen << title;
        // The title needs its own width, a margin on both sides and the arrow's room; all of it
        // must fit the section as the window first sets it.
        EXPECT_LE(metrics.horizontalAdvance(title) + 2 * margin + arrow, header->sectionSize(column))
            << title.toStdString() << " is " << header->sectionSize(column) << " wide";
    }
    // Makes sure that these two columns were really measured; if they were hidden, the loop would
    // skip them and pass without notice.
    EXPECT_TRUE(seen.contains(localized(QStringLiteral("Remaining"))));
    EXPECT_TRUE(seen.contains(localized(QStringLiteral("Variance"))));
}

// Typed into the real combo box: another episode's number and Return ask (once) and never switch episode.
TEST_F(SceneListsTest, ReturnInTheEpisodeFieldAsksOnceAndNeverSwitches)
{
    const QString second = makeSeries();
    auto first = addRevision(b().episodeUUID(), 1);
    addSceneTo(b().episodeUUID(), QStringLiteral("1"), 8, first->scriptRevisionUUID());
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    MainWindow *w = window(document);
    ASSERT_EQ(w->cmbEpisode->currentIndex(), 0);
    const auto episodes = document->currentProduction()->episodes();
    // The base for counting dialogs: the first Return may raise the figure by one and what follows
    // must not raise it again until the popover is answered.
    const size_t asked = runner().asked().size();

    // Selecting the old text first makes the key replace it; otherwise the field would hold two
    // digits and match no episode.
    w->cmbEpisode->lineEdit()->selectAll();
    QTest::keyClicks(w->cmbEpisode, QStringLiteral("2"));
    // An editable QComboBox looks typed text up among its items when Return is pressed. Left to
    // itself it would select the second episode for "2", while here the text is meant as a new
    // number for the first.
    QTest::keyClick(w->cmbEpisode, Qt::Key_Return);
    ASSERT_NE(document->popover(), nullptr);
    EXPECT_EQ(runner().asked().size(), asked + 1);
    EXPECT_EQ(runner().lastAsked().kind, ModalRequest::Kind::Popover);
    EXPECT_EQ(w->cmbEpisode->currentIndex(), 0);
    EXPECT_EQ(listedNumbers(document), QStringList{"1"});
    // The same edit ending again (a second Return, the focus leaving) asks nothing more.
    QTest::keyClick(w->cmbEpisode, Qt::Key_Return);
    // Sent by hand in place of the focus leaving the field, which also ends an edit.
    Q_EMIT w->cmbEpisode->lineEdit()->editingFinished();
    EXPECT_EQ(runner().asked().size(), asked + 1);

    // "Yes": the number is another episode's, so it says so and the number stays.
    runner().answer(1);
    auto *yes = document->popover()->view()->findChild<QPushButton *>(QStringLiteral("cmdButton1"));
    ASSERT_NE(yes, nullptr);
    QTest::mouseClick(yes, Qt::LeftButton);
    EXPECT_EQ(runner().lastAsked().message, localized(QStringLiteral("That episode number already exists.")));
    EXPECT_EQ(runner().pendingAnswers(), 0);
    EXPECT_EQ(episodes.first()->episodeNumber(), "1");
    EXPECT_EQ(episodes.at(1)->episodeNumber(), "2");
    EXPECT_EQ(w->cmbEpisode->currentIndex(), 0);
    EXPECT_EQ(w->cmbEpisode->currentText(), "1");
    EXPECT_EQ(listedNumbers(document), QStringList{"1"});
    // The second episode must not have been stored as the last one selected either, or the
    // production would open on it next time.
    EXPECT_NE(
        UserDefaults::standard().stringForKey(
            QStringLiteral("QXLastSelectedEpisode%1").arg(document->currentProduction()->productionUUID())),
        second);
}

// The episode buttons: "NO" changes nothing; a new episode goes one above the highest sort order, whatever
// the order of the list, and is selected; deleting the last of the list selects the first.
TEST_F(SceneListsTest, EpisodesAreAddedAboveTheHighestAndDeletedAfterAYes)
{
    makeSeries();
    // Episode 1 now has sort order 5 and episode 2 has 2, written before the document opens. A new
    // episode must get 5 + 1 = 6, where counting the episodes or adding one to episode 2's order
    // would give 3.
    b().db()->execute(QStringLiteral("UPDATE tblEpisode SET SortOrder = 5 WHERE EpisodeNumber = '1'"));
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    MainWindow *w = window(document);
    auto production = document->currentProduction();
    ASSERT_EQ(production->episodes().size(), 2);
    const QString first = production->episodes().front()->episodeUUID();

    // In the episode dialogs 2 declines and 1 goes ahead, the other way round from the dialogs
    // that delete a scene.
    runner().answer(2); // NO
    QTest::mouseClick(w->cmdAddEpisode, Qt::LeftButton);
    EXPECT_EQ(production->episodes().size(), 2);
    EXPECT_EQ(w->cmbEpisode->count(), 2);

    runner().answer(1); // YES
    QTest::mouseClick(w->cmdAddEpisode, Qt::LeftButton);
    ASSERT_EQ(production->episodes().size(), 3);
    const auto added = production->episodes().back();
    EXPECT_EQ(added->sortOrder(), 6) << "one above the highest, not above the last";
    EXPECT_EQ(w->cmbEpisode->count(), 3);
    EXPECT_EQ(w->cmbEpisode->currentIndex(), 2);
    EXPECT_EQ(w->cmbEpisode->currentText(), added->episodeNumber());
    EXPECT_FALSE(w->segTotals->isHidden());

    // The window has not been shown, so isVisible() would be false for anything in it.
    // isVisibleTo() asks whether the button would show if the window did.
    ASSERT_TRUE(w->cmdDeleteEpisode->isVisibleTo(w)) << "an episode without scenes may go";
    runner().answer(2); // NO
    QTest::mouseClick(w->cmdDeleteEpisode, Qt::LeftButton);
    EXPECT_EQ(production->episodes().size(), 3);
    // Fetched by its key as well, since an unchanged count alone would not prove that the same
    // episode is still there.
    EXPECT_TRUE(production->getEpisodeForUUID(added->episodeUUID()));

    runner().answer(1); // YES
    QTest::mouseClick(w->cmdDeleteEpisode, Qt::LeftButton);
    EXPECT_EQ(production->episodes().size(), 2);
    EXPECT_EQ(w->cmbEpisode->count(), 2);
    EXPECT_EQ(w->cmbEpisode->currentIndex(), 0) << "the last deleted, the first is selected";
    // The stored selection has to move along with the combo box; otherwise it would go on naming
    // an episode that no longer exists.
    EXPECT_EQ(UserDefaults::standard().stringForKey(
                  QStringLiteral("QXLastSelectedEpisode%1").arg(production->productionUUID())),
              first);
    // No answer is left over, so the buttons asked as many questions as answers were queued.
    EXPECT_EQ(runner().pendingAnswers(), 0);
}

// A revision alone, without any scene, is enough to keep an episode from being deleted. The user
// still confirms first and is then told why it cannot be done.
TEST_F(SceneListsTest, AnEpisodeInUseIsNotDeleted)
{
    const QString second = makeSeries();
    addRevision(second, 1);
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    MainWindow *w = window(document);
    w->cmbEpisode->setCurrentIndex(1);
    Q_EMIT w->cmbEpisode->activated(1);
    runner().answer(1); // yes, delete
    runner().answer(1); // why not
    // The command is called directly and has to make the check itself, whatever state its button
    // is in.
    document->deleteEpisode(nullptr);
    EXPECT_EQ(runner().lastAsked().message, localized(QStringLiteral("EPISODENOTDELETABLE")));
    EXPECT_EQ(document->currentProduction()->episodes().size(), 2);
    EXPECT_EQ(w->cmbEpisode->count(), 2);
}

// A wish is a scene with no number that is not part of the schedule. Adding and deleting one
// therefore leaves the eighths log and the current list as they were.
TEST_F(SceneListsTest, WishListScenes)
{
    auto revision = addRevision(b().episodeUUID(), 1);
    addSceneTo(b().episodeUUID(), QStringLiteral("1"), 8, revision->scriptRevisionUUID());
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    MainWindow *w = window(document);
    w->tbScenes->setCurrentIndex(2);
    ASSERT_EQ(document->currentScenesList(), 3);
    QTest::mouseClick(w->cmdWishAdd, Qt::LeftButton);
    ASSERT_EQ(document->scenes().size(), 1);
    EXPECT_TRUE(document->scenes().first()->sceneNumber().isEmpty());
    // From here on this local hides the fixture's window() helper, so the main window is reached
    // through w.
    auto *window = document->windowControllerOfType<SceneWindowController>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->tfSceneNumber->isReadOnly());
    EXPECT_EQ(window->sceneScriptViewController()->scriptTextViews().value(0)->string(),
              localized(QStringLiteral("UNSPECIFIED")));
    // The wish is not scheduled, so its arrival does not change the scheduled length.
    EXPECT_TRUE(logRows(document).isEmpty());

    w->tvScenesWishList->selectRow(0);
    EXPECT_TRUE(w->cmdWishDelete->isEnabled());
    runner().answer(2);
    QTest::mouseClick(w->cmdWishDelete, Qt::LeftButton);
    EXPECT_TRUE(document->scenes().isEmpty());
    // The window opened by the add command showed the scene just deleted, so it must have closed
    // with it.
    EXPECT_EQ(document->windowControllerOfType<SceneWindowController>(), nullptr);
    // The current scene is untouched.
    w->tbScenes->setCurrentIndex(0);
    EXPECT_EQ(listedNumbers(document), QStringList{"1"});
}

// Opening by row number and opening by double-click lead to the same window: a scene that is
// already open gets no second one.
TEST_F(SceneListsTest, OpeningAScene)
{
    auto revision = addRevision(b().episodeUUID(), 1);
    auto scene = addSceneTo(b().episodeUUID(), QStringLiteral("9"), 8, revision->scriptRevisionUUID());
    scene->setSceneHeading(QStringLiteral("EXT. ROAD - NIGHT"));
    scene->save();
    b().addScriptPart(scene, 2, QStringLiteral("Headlights."));
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    // The argument is the row counted from 0, as text, not the scene number; row 0 holds scene 9.
    document->sceneOpen(QStringLiteral("0"));
    document->doubleClickedOnCurrentScene(document->modelForTable(window(document)->tvDetails)->index(0, 0));
    int windows = 0;
    // windowControllerOfType() returns just one controller, so a second window for the scene would
    // be noticed only by going through the whole list.
    for (auto *controller : document->windowControllers())
        windows += dynamic_cast<SceneWindowController *>(controller) != nullptr;
    EXPECT_EQ(windows, 1);
    auto *sceneWindow = document->windowControllerOfType<SceneWindowController>();
    EXPECT_EQ(sceneWindow->tfSceneNumber->text(), "9");
    EXPECT_EQ(sceneWindow->tfHeading->text(), "EXT. ROAD - NIGHT");
    // The scene's first paragraph shows its number.
    EXPECT_EQ(sceneWindow->sceneScriptViewController()->scriptTextViews().value(0)->string(),
              "9 Headlights.");
    document->closeAllSceneWindows();
    EXPECT_EQ(document->windowControllerOfType<SceneWindowController>(), nullptr);
}

// Adding a scene writes several rows: the scene, its script part and the log entry. They have to
// stand or fall together, so a failure at the log must leave nothing in the tables, the list or
// the windows.
TEST_F(SceneListsTest, AFailedCommandLeavesNothingBehind)
{
    addRevision(b().episodeUUID(), 1);
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    // The log refuses its row: the scene written before it must go too. The trigger is planted on the open
    // file's own connection, since a file that comes with a trigger of its own is refused.
    document->database()->exec(QStringLiteral("CREATE TRIGGER refuseLog BEFORE INSERT ON tblEighthsChanged "
                                              "BEGIN SELECT RAISE(ABORT, 'the log is full'); END"));
    MainWindow *w = window(document);
    runner().answer(1); // yes, add
    runner().answer(1); // the Error alert
    // In SQLite RAISE(ABORT) undoes only the statement that failed and leaves the transaction open
    // with its earlier changes. The scene written before it disappears only when the command rolls
    // the whole transaction back.
    QTest::mouseClick(w->cmdSceneAdd, Qt::LeftButton);
    EXPECT_TRUE(runner().lastAsked().message.contains(QStringLiteral("the log is full")));
    EXPECT_TRUE(document->scenes().isEmpty());
    // Counts the table's rows directly, since an empty list on the screen could still hide a scene
    // that was written and not shown.
    EXPECT_EQ(document->database()->scalar(QStringLiteral("SELECT COUNT(*) FROM tblScene")).toLongLong(), 0);
    EXPECT_EQ(document->database()->scalar(QStringLiteral("SELECT COUNT(*) FROM tblScriptPart")).toLongLong(),
              0);
    // The window for a new scene may open only after the whole command has succeeded; here it
    // would show a scene that is not in the file.
    EXPECT_EQ(document->windowControllerOfType<SceneWindowController>(), nullptr);
}

// The locations and the days are inserted in the wrong order on purpose, so that a window that
// merely followed the order of insertion would fail. Titles are expected in alphabetical order and
// days by number.
TEST_F(SceneListsTest, LocationsAndShootDaysWindows)
{
    b().insert<SceneLocation>([](SceneLocation &l) { l.setTitle(QStringLiteral("diner")); });
    b().insert<SceneLocation>([](SceneLocation &l) { l.setTitle(QStringLiteral("BARN")); });
    b().addShootDay(2);
    b().addShootDay(1);
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    LocationsWindowController locations(QStringLiteral("LocationsWindowController"), document,
                                        document->currentProduction());
    ASSERT_EQ(locations.lstLocations->rowCount(), 2);
    EXPECT_EQ(locations.lstLocations->item(0, 0)->text(), "BARN");
    EXPECT_EQ(locations.lstLocations->item(1, 0)->text(), "diner");

    ShootDaysMainWindowController shootDays(document);
    shootDays.window();
    ASSERT_NE(shootDays.viewController(), nullptr);
    ShootDayListModel *days = shootDays.viewController()->shootDayListModel();
    ASSERT_EQ(days->rowCount(), 3); // the header of report group 0, then the days
    EXPECT_TRUE(days->isHeaderRow(0));
    // The header takes row 0, so the first day is at row 1.
    EXPECT_EQ(days->dayAtRow(1)->title(), "Day 1");
    EXPECT_EQ(days->dayAtRow(2)->title(), "Day 2");
}

// SQLite's own LIKE and lower() fold only the ASCII letters by default, so "ÉCOLE" would not find
// "école" with them. The search has to compare letters by Unicode rules; the words without accents
// check that the plain cases work too.
TEST_F(SceneListsTest, ScriptSearchIgnoresLetterCaseBeyondASCII)
{
    auto revision = addRevision(b().episodeUUID(), 1);
    auto school = addSceneTo(b().episodeUUID(), QStringLiteral("1"), 8, revision->scriptRevisionUUID());
    b().addScriptPart(school, 2, QStringLiteral("Devant l'école, été comme hiver."));
    auto other = addSceneTo(b().episodeUUID(), QStringLiteral("2"), 8, revision->scriptRevisionUUID());
    b().addScriptPart(other, 2, QStringLiteral("The LANTERN swings."));
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    auto production = document->currentProduction();
    // Capitals are in the search text in the first two cases and in the script for "lantern", so
    // folding just one of the two sides would not pass.
    struct Case {
        QString text;
        QStringList numbers;
    } cases[] = {{"ÉCOLE", {"1"}}, {"Été", {"1"}}, {"lantern", {"2"}}, {"swings", {"2"}}, {"zebra", {}}};
    for (const Case &c : cases) {
        RecordList<Scene> found;
        // The third argument is the text for the script; the one before it, for the search in the
        // scenes, is left empty so that matches come from script parts.
        production->retainCurrentScenesSearchInScenesOrSearchInScriptTextForApp(found, QString(), c.text,
                                                                                QStringLiteral("KORVANE"));
        QStringList numbers;
        for (const auto &scene : found)
            numbers << scene->sceneNumber();
        EXPECT_EQ(numbers, c.numbers) << c.text.toStdString();
        if (!found.isEmpty()) {
            // A scene that is found also carries the parts that matched. Both scenes have a single
            // part, hence one. The check is skipped for "zebra", where the list is empty and has
            // no first element.
            EXPECT_EQ(found.first()->stripScriptPartsWithCriteriaMatch.size(), 1);
        }
        production->releaseScenesAlsoDeleting(found, false);
    }
}

// Clicks the real cell in the table of numbers, so the whole path is covered: the view turns the
// position into a row, the row opens a scene, and the selection appears in both tables.
TEST_F(SceneListsTest, TheNumberButtonOpensItsRow)
{
    auto revision = addRevision(b().episodeUUID(), 1);
    addSceneTo(b().episodeUUID(), QStringLiteral("1"), 8, revision->scriptRevisionUUID());
    addSceneTo(b().episodeUUID(), QStringLiteral("2"), 8, revision->scriptRevisionUUID());
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    MainWindow *w = window(document);
    // The window is shown so that the view lays out its rows and visualRect() has a real cell to
    // return.
    w->show();
    QTableView *numbers = w->tvScenesCurrentScenes;
    const QRect cell = numbers->visualRect(numbers->model()->index(1, 0));
    ASSERT_TRUE(cell.isValid());
    // An item view receives its mouse events on the viewport, and visualRect() gives viewport
    // coordinates, so the click goes there and not to the view itself.
    QTest::mouseClick(numbers->viewport(), Qt::LeftButton, {}, cell.center());
    auto *opened = document->windowControllerOfType<SceneWindowController>();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->scene()->sceneNumber(), "2");
    // Both tables of the current list show the row selected.
    EXPECT_EQ(w->tvDetails->selectionModel()->selectedRows().value(0).row(), 1);
    EXPECT_EQ(numbers->selectionModel()->selectedRows().value(0).row(), 1);
}

// A scene handed over by another window is found by its UUID, not by being the same object,
// because other windows may hold records of their own.
TEST_F(SceneListsTest, SelectingASceneFromAnotherWindow)
{
    auto revision = addRevision(b().episodeUUID(), 1);
    for (const char *number : {"1", "2", "3"})
        addSceneTo(b().episodeUUID(), number, 8, revision->scriptRevisionUUID());
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    MainWindow *w = window(document);
    document->selectSceneInList(document->scenes().at(2));
    EXPECT_EQ(w->tvDetails->selectionModel()->selectedRows().value(0).row(), 2);
    EXPECT_EQ(w->tvScenesCurrentScenes->selectionModel()->selectedRows().value(0).row(), 2);
    // Another record of a listed scene's key selects that scene's row.
    auto sameKey = std::make_shared<Scene>();
    // This record has nothing in common with the listed one but its key, so a comparison of
    // pointers or of other fields would miss it.
    sameKey->setSceneUUID(document->scenes().at(1)->sceneUUID());
    document->selectSceneInList(sameKey);
    EXPECT_EQ(w->tvDetails->selectionModel()->selectedRows().value(0).row(), 1);
    EXPECT_EQ(w->tvScenesCurrentScenes->selectionModel()->selectedRows().value(0).row(), 1);
    // A scene that is not listed selects nothing.
    auto stranger = std::make_shared<Scene>();
    document->selectSceneInList(stranger);
    // Row 1 was selected just before, so the old selection has to be cleared; left as it was, the
    // commands would act on a scene nobody chose.
    EXPECT_TRUE(w->tvDetails->selectionModel()->selectedRows().isEmpty());
}

// The list counts its rows at once but reads the scenes in stretches as they are needed. The test
// goes through the uses that must not mistake the part read for the whole: cells further down,
// selection, sorting and adding.
TEST_F(SceneListsTest, ALongListIsReadAStretchAtATime)
{
    auto revision = addRevision(b().episodeUUID(), 1);
    auto location = b().insert<SceneLocation>([](SceneLocation &l) { l.setTitle(QStringLiteral("PIER")); });
    auto day = b().addShootDay(4);
    // Must stay above ShownScenes::StretchRows, or the first stretch would hold the whole list and
    // the checks of a partial reading would fail. It must also stay above 140, where the scenes
    // set on the pier begin.
    constexpr int kScenes = 150;
    QStringList expected;
    for (int i = 1; i <= kScenes; ++i) {
        auto scene = addSceneTo(b().episodeUUID(), QString::number(i), 8, revision->scriptRevisionUUID());
        scene->setSceneHeading(QStringLiteral("EXT. PIER - %1").arg(i));
        // The last scenes are set on the pier, the others nowhere: a sort by set moves them to the end.
        if (i > 140)
            scene->setSceneLocationUUID(location->sceneLocationUUID());
        scene->save();
        // A shot with no eighths credited makes scene 140 red, a colour that can be right only if
        // the shots of that later row were read as well.
        if (i == 140)
            b().addShot(scene, day, QStringLiteral("140A"));
        if (i == 100)
            b().insert<SceneCredited>([&](SceneCredited &c) {
                c.setSceneUUID(scene->sceneUUID());
                c.setStripBoardDayUUID(day->stripBoardDayUUID());
                c.setEighthsCredited(8);
                c.setFullyCreditedThisDay(true);
            });
        expected << QString::number(i);
    }
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    MainWindow *w = window(document);
    SceneListModel *model = details(document);
    // Every row counted, the first stretch read, and totals over the whole episode.
    ASSERT_EQ(model->rowCount(), kScenes);
    // read() gives the rows fetched so far without fetching more, so this check has to come before
    // the cells further down are asked for.
    EXPECT_EQ(document->shownScenes().read().size(), ShownScenes::StretchRows);
    EXPECT_EQ(w->tfScenes->text(), QString::number(kScenes));
    EXPECT_EQ(w->tfEighthsCredited->text(), "8");

    // Rows further down are read when asked for, with their own values.
    EXPECT_EQ(model->textForCell(139, "scene"), "EXT. PIER - 140");
    // Rows count from 0, so row 139 holds scene 140, the one with a shot.
    EXPECT_EQ(model->stateColorForRow(139), namedColor(korvaneRed));
    EXPECT_EQ(model->textForCell(149, "set"), "PIER");
    EXPECT_TRUE(model->textForCell(99, "dayCredited").startsWith("Day 4-"));
    EXPECT_EQ(model->textForCell(kScenes, "scene"), "");

    // Selecting from another window finds a row not read yet.
    document->displaySceneList(1);
    // Displaying the list again starts over with a part of it; without this the row wanted below
    // might already have been read.
    ASSERT_LT(document->shownScenes().read().size(), kScenes);
    auto production = document->currentProduction();
    RecordList<Scene> all;
    production->retainScenesCurrentForEpisodeUUID(all, b().episodeUUID());
    // The scene comes from a separate reading of the episode, so it is found by key. Position 120
    // in that list must be row 120 in the table, since both are in running order.
    document->selectSceneInList(all.at(120));
    EXPECT_EQ(w->tvDetails->selectionModel()->selectedRows().value(0).row(), 120);
    production->releaseScenesAlsoDeleting(all, false);

    // The whole list, in running order, for every use that needs it.
    document->displaySceneList(1);
    EXPECT_EQ(listedNumbers(document), expected);
    // scenes() had to complete the list to give all 150 numbers, so nothing is left to read. The
    // check belongs after that call.
    EXPECT_FALSE(document->shownScenes().isPartial());

    // Another order reads the whole list first.
    document->displaySceneList(1);
    document->tableViewDidClickTableColumn(w->tvDetails, QStringLiteral("set"));
    ASSERT_EQ(model->rowCount(), kScenes);
    // The ten scenes on the pier sort to the end, after those without a set, whose empty text
    // comes first. Sorting only the stretch already read would leave the pier scenes out of it.
    EXPECT_EQ(model->textForCell(kScenes - 1, "set"), "PIER");
    EXPECT_EQ(model->textForCell(0, "set"), "");
    // Puts the running order back, in which the place of the scene added next is checked.
    document->tableViewDidClickTableColumn(w->tvDetails, QStringLiteral("sceneNumber"));

    // A scene added to a list read in part goes after its last scene.
    document->displaySceneList(1);
    runner().answer(1); // yes, add
    QTest::mouseClick(w->cmdSceneAdd, Qt::LeftButton);
    ASSERT_EQ(model->rowCount(), kScenes + 1);
    EXPECT_EQ(model->textForCell(kScenes, "scene"), document->scenes().last()->sceneHeading());
    EXPECT_EQ(document->scenes().last()->sceneNumber(), "151");
    // The 150 scenes before the new one keep their places, so adding to a list read in part
    // neither loses nor repeats a row.
    EXPECT_EQ(listedNumbers(document).mid(0, kScenes), expected);
}

TEST_F(SceneListsTest, ClosingSceneWindowsClosesTheFullScriptToo)
{
    auto revision = addRevision(b().episodeUUID(), 1);
    addSceneTo(b().episodeUUID(), QStringLiteral("9"), 8, revision->scriptRevisionUUID());
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    document->sceneOpen(QStringLiteral("0"));
    // The full-script window is known by its layout; the revisions window stays open.
    auto *script = new WindowController(QStringLiteral("FullScriptWindowController"));
    auto *revisions = new WindowController(QStringLiteral("ScriptRevisionsWindowController"));
    for (WindowController *controller : {script, revisions}) {
        document->addWindowController(controller);
        controller->showWindow();
    }
    // A QPointer turns null when its object is deleted. Closing may delete the window at once or
    // later, so the check below accepts either a null pointer or a window no longer in the
    // document's list.
    QPointer<WindowController> watched = script;
    document->closeAllSceneWindows();
    EXPECT_EQ(document->windowControllerOfType<SceneWindowController>(), nullptr);
    EXPECT_TRUE(watched.isNull() || !document->windowControllers().contains(watched.data()));
    EXPECT_TRUE(document->windowControllers().contains(revisions));
}

namespace {
// An import run on the test's thread.
class ImportNow : public ImportParsedScript {
public:
    using ImportParsedScript::ImportParsedScript;
    // Calls the body of the import directly, so it has finished when this returns and succeeded()
    // can be read on the next line without waiting.
    void runNow() { main(); }
};
} // namespace

// An import changes scenes and adds locations behind the open windows. willImportScript() and
// didImportScript() enclose it, and the second has to refresh windows it finds then, including one
// that was opened in between.
TEST_F(SceneListsTest, AnImportAddingLocationsRedrawsTheOpenSceneWindows)
{
    auto first = addRevision(b().episodeUUID(), 1);
    auto barn = b().insert<SceneLocation>([](SceneLocation &l) { l.setTitle(QStringLiteral("BARN")); });
    auto scene = addSceneTo(b().episodeUUID(), QStringLiteral("5"), 8, first->scriptRevisionUUID());
    scene->setSceneHeading(QStringLiteral("INT. BARN - DAY"));
    scene->setSceneLocationUUID(barn->sceneLocationUUID());
    scene->save();
    b().addScriptPart(scene, 1, QStringLiteral("INT. BARN - DAY"));
    b().addScriptPart(scene, 2, QStringLiteral("Hay bales."));
    addRevision(b().episodeUUID(), 2, QStringLiteral("Blue"));
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    auto production = document->currentProduction();
    // The value comes first and the key second. The key is a pattern whose %@ is replaced with the
    // production's UUID, so each production keeps its own entry.
    UserDefaults::standard().setString(
        b().episodeUUID(),
        QString(QXLastSelectedEpisode).replace(QStringLiteral("%@"), production->productionUUID()));

    document->willImportScript();
    // A scene window opened while the import runs.
    document->sceneOpen(QStringLiteral("0"));
    auto *sceneWindow = document->windowControllerOfType<SceneWindowController>();
    ASSERT_NE(sceneWindow, nullptr);
    ASSERT_EQ(sceneWindow->cmbLocationDescription->currentText(), "BARN");

    // The new revision moves scene 5 to a lighthouse the production does not have yet.
    ParsedScript script;
    script.scenes << ParsedScene{QStringLiteral("5"), 1, 1};
    // The heading names a set the production lacks. Its middle part, between the EXT. and the time
    // of day, is what becomes the new location, LIGHTHOUSE.
    script.scriptParts << ParsedScriptPart{1,
                                           1,
                                           1,
                                           ScriptPartKind::SceneHeading,
                                           QStringLiteral("EXT. LIGHTHOUSE - NIGHT"),
                                           QString()}
                       << ParsedScriptPart{
                              1, 1, 2, ScriptPartKind::Action, QStringLiteral("The lamp turns."), QString()};
    ImportNow import(script, production, nullptr);
    import.runNow();
    ASSERT_TRUE(import.succeeded()) << import.failureReason().toStdString();
    // The barn and the lighthouse: the import adds a location and leaves the one no longer used by
    // the scene.
    ASSERT_EQ(production->totalSceneLocations(), 2);

    // The window shows its scene again: no longer at the barn.
    document->didImportScript();
    EXPECT_NE(sceneWindow->cmbLocationDescription->currentText(), "BARN");
    ASSERT_EQ(details(document)->rowCount(), 1);
    EXPECT_EQ(details(document)->textForCell(0, "set"), "LIGHTHOUSE");
}

// The enabled state of the buttons depends on the scene chosen, so it must be worked out from the
// new selection and not from the one before. Selecting in the table of numbers is the hard case,
// because the details table follows it a step later.
TEST_F(SceneListsTest, TheCommandsFollowTheRowJustChosen)
{
    auto revision = addRevision(b().episodeUUID(), 1);
    auto day = b().addShootDay(1);
    addSceneTo(b().episodeUUID(), QStringLiteral("1"), 8, revision->scriptRevisionUUID());
    auto shot = addSceneTo(b().episodeUUID(), QStringLiteral("2"), 8, revision->scriptRevisionUUID());
    b().addShot(shot, day, QStringLiteral("2A"));
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    MainWindow *w = window(document);
    // Chosen in the table of numbers, before the details table has a row.
    w->tvScenesCurrentScenes->selectRow(0);
    EXPECT_TRUE(w->cmdSceneDelete->isEnabled());
    EXPECT_TRUE(w->cmdSceneRevise->isEnabled());
    // From a scene without shots to one with shots: delete and revise go off for the scene now chosen.
    w->tvScenesCurrentScenes->selectRow(1);
    // The selection made in one table is repeated in the other, so both point at the same scene
    // when a command runs.
    EXPECT_EQ(w->tvDetails->selectionModel()->selectedRows().value(0).row(), 1);
    EXPECT_FALSE(w->cmdSceneDelete->isEnabled());
    EXPECT_FALSE(w->cmdSceneRevise->isEnabled());
    // Shots prevent deleting and revising but not moving. Row 1 is the last of two, so up is
    // allowed and down is not.
    EXPECT_TRUE(w->cmdSceneUp->isEnabled());
    EXPECT_FALSE(w->cmdSceneDown->isEnabled());
    w->tvScenesCurrentScenes->selectRow(0);
    EXPECT_TRUE(w->cmdSceneDelete->isEnabled());
    EXPECT_FALSE(w->cmdSceneUp->isEnabled());
    EXPECT_TRUE(w->cmdSceneDown->isEnabled());
}

// Clearing a search refreshes the list that is shown at that moment, which need not be the one the
// search was made in. Going back to the current scenes here would leave the tab for previous
// versions showing the wrong list, with its command acting on it.
TEST_F(SceneListsTest, ThePreviousVersionsStayShownWhenASearchIsCleared)
{
    auto first = addRevision(b().episodeUUID(), 1);
    auto second = addRevision(b().episodeUUID(), 2);
    auto old = addSceneTo(b().episodeUUID(), QStringLiteral("1"), 8, first->scriptRevisionUUID(), false);
    auto current = addSceneTo(b().episodeUUID(), QStringLiteral("1"), 8, second->scriptRevisionUUID());
    addSceneTo(b().episodeUUID(), QStringLiteral("2"), 8, second->scriptRevisionUUID());
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    MainWindow *w = window(document);
    runner().answer(1); // the matches message
    w->tfSearchScenes->setText(QStringLiteral("2"));
    Q_EMIT w->tfSearchScenes->editingFinished();
    ASSERT_EQ(listedNumbers(document), QStringList{"2"});
    // The tab is changed while the search text is still in the field, so the two states overlap
    // when the field is cleared.
    w->tbScenes->setCurrentIndex(1);
    ASSERT_EQ(document->currentScenesList(), 2);

    w->tfSearchScenes->clear();
    EXPECT_EQ(document->currentScenesList(), 2);
    ASSERT_EQ(document->scenes().size(), 1);
    EXPECT_EQ(document->scenes().first()->sceneUUID(), old->sceneUUID());

    // Its command still works, and afterwards the list holds the version it replaced.
    w->tvScenesPrevious->selectRow(0);
    runner().answer(2); // yes
    QTest::mouseClick(w->cmdMakeCurrent, Qt::LeftButton);
    ASSERT_EQ(document->scenes().size(), 1);
    // The two versions have changed places: the one that was current is now the only previous
    // version of scene 1.
    EXPECT_EQ(document->scenes().first()->sceneUUID(), current->sceneUUID());

    // The current list comes back whole.
    w->tbScenes->setCurrentIndex(0);
    EXPECT_EQ(listedNumbers(document), (QStringList{"1", "2"}));
    // The first row is scene 1 again, but now it is the record that was the previous version.
    EXPECT_EQ(document->scenes().first()->sceneUUID(), old->sceneUUID());
}

// The totals must match the file at each call of fillStatistics(), whoever wrote to it. The cases
// are a write through another connection, one through the document's own, one that is rolled back,
// and none at all. Figures kept from an earlier call would fail one of the first three.
TEST_F(SceneListsTest, TotalsFollowEveryChangeOfTheFile)
{
    auto revision = addRevision(b().episodeUUID(), 1);
    auto scene = addSceneTo(b().episodeUUID(), QStringLiteral("1"), 8, revision->scriptRevisionUUID());
    const QString sceneUUID = scene->sceneUUID();
    // The builder's record is dropped and only the key kept, so the scene used below is the one
    // the document's production provides.
    scene.reset();
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    MainWindow *w = window(document);
    EXPECT_EQ(w->tfScriptedEighths->text(), "8");
    auto listed = document->currentProduction()->getSceneForUUID(sceneUUID);
    ASSERT_TRUE(listed);

    // Written through another connection to the file.
    {
        // A second connection changes the file without the document's records or connection taking
        // part, so the new figure can come only from the file.
        Database other(b().path(), Database::OpenMode::ReadWrite);
        other.execute(QStringLiteral("UPDATE tblScene SET ScriptedEighths = 5 WHERE SceneUUID = ?"),
                      {sceneUUID});
        other.close();
    }
    document->fillStatistics();
    EXPECT_EQ(w->tfScriptedEighths->text(), "5");

    // Written through the document's own.
    listed->setScriptedEighths(3);
    listed->save();
    document->fillStatistics();
    EXPECT_EQ(w->tfScriptedEighths->text(), "3");

    // Read inside a change that is then rolled back.
    {
        // The transaction is not committed, so leaving the block rolls it back. Inside the block
        // the document's own connection sees its uncommitted change, hence the 1.
        Transaction transaction(document->database());
        listed->setScriptedEighths(1);
        listed->save();
        document->fillStatistics();
        EXPECT_EQ(w->tfScriptedEighths->text(), "1");
    }
    document->fillStatistics();
    // After the rollback the file holds 3 again while the record in memory still says 1. The
    // figure must come from the file, and the one worked out inside the transaction must not be
    // kept.
    EXPECT_EQ(w->tfScriptedEighths->text(), "3");

    // Asked again with nothing changed, the same figures.
    document->fillStatistics();
    EXPECT_EQ(w->tfScriptedEighths->text(), "3");
}

// At the size the main window opens with, each short value (set, I/E, D/N, pages, credited day, times) reads
// whole; a heading longer than half the view stops there and is elided, its start readable, and the list
// scrolls sideways to the columns past the view.
TEST_F(SceneListsTest, EveryShortValueReadsWholeAtTheWindowsOpeningSize)
{
    auto revision = addRevision(b().episodeUUID(), 1, kFirstRevision);
    auto cottage = b().insert<SceneLocation>([](SceneLocation &l) { l.setTitle(QStringLiteral("COTTAGE")); });
    auto both = b().insert<IntExt>([](IntExt &i) {
        i.setTitle(QStringLiteral("INT./EXT."));
        i.setSortOrder(1);
    });
    auto continuous = b().insert<DayNight>([](DayNight &d) {
        d.setTitle(QStringLiteral("CONTINUOUS"));
        d.setSortOrder(1);
    });
    auto day = b().addShootDay(12);
    // The scenes have 10 to 15 eighths, so the pages cells read a whole and a part and are as wide
    // as usual: 10 is 1 2/8.
    for (int i = 1; i <= 6; ++i) {
        auto scene =
            addSceneTo(b().episodeUUID(), QString::number(i) + "A", 9 + i, revision->scriptRevisionUUID());
        scene->setSceneHeading(
            QStringLiteral("INT./EXT. ABANDONED LIGHTHOUSE KEEPER'S COTTAGE, UPSTAIRS BEDROOM AND STAIRS - "
                           "CONTINUOUS"));
        scene->setSceneLocationUUID(cottage->sceneLocationUUID());
        scene->setIntExtUUID(both->intExtUUID());
        scene->setDayNightUUID(continuous->dayNightUUID());
        scene->setAct(QStringLiteral("III"));
        scene->setScriptDay(QStringLiteral("12"));
        scene->setSlug(
            QStringLiteral("Mara climbs the stairs with the lamp while the storm breaks the shutters"));
        // 754 seconds is 12:34. The first two scenes have 812 seconds credited, which is 13:32,
        // and so a variance of 58 seconds, 0:58.
        scene->setEstimatedRunningTime(754);
        // Only two of the six scenes are credited, so the credit columns hold both filled and
        // empty cells.
        if (i <= 2) {
            scene->setTotalEighthsCredited(9 + i);
            scene->setTotalSecondsCredited(812.0);
            scene->setStripBoardDayCreditedUUID(day->stripBoardDayUUID());
            b().insert<SceneCredited>([&](SceneCredited &c) {
                c.setSceneUUID(scene->sceneUUID());
                c.setStripBoardDayUUID(day->stripBoardDayUUID());
                c.setEighthsCredited(9 + i);
                c.setFullyCreditedThisDay(true);
            });
        }
        scene->save();
    }
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    MainWindow *w = window(document);
    // The size is noted before the window is shown and compared afterwards: if showing it changed
    // the size, the widths measured below would not be those of the opening size.
    const QSize opening = w->size();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // Handles the events still waiting after the window is exposed, so that the columns have their
    // final widths before they are measured.
    QCoreApplication::processEvents();
    ASSERT_EQ(w->size(), opening);
    QTableView *table = w->tvDetails;
    ASSERT_TRUE(table->isVisible());
    QHeaderView *header = table->horizontalHeader();
    SceneListModel *model = details(document);
    const QFontMetrics metrics(table->font());
    // The width inside the frame and scroll bar, which is the "view" that the limit of half its
    // width refers to.
    const int viewport = table->viewport()->width();
    EXPECT_GT(table->horizontalScrollBar()->maximum(), 0) << "the list scrolls sideways";
    ASSERT_EQ(model->rowCount(), 6);
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const QString identifier = model->columnIdentifiers().at(column);
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, column);
            const QString text = index.data().toString();
            // the cell as the view lays it out, less the item's own margins on both sides
            const QRect cell = table->visualRect(index);
            const int room = cell.width() - 8;
            // These two columns hold free text with no natural limit. The limit below allows one
            // pixel over half because the division drops the remainder: for a view of 801 pixels
            // it is 400 + 1.
            if (identifier == "scene" || identifier == "slug") {
                // the long texts give way at half the view: drawn elided, their start still readable
                EXPECT_LE(cell.width(), viewport / 2 + 1) << identifier.toStdString();
                EXPECT_EQ(table->textElideMode(), Qt::ElideRight);
                // Shortens the text to the same room the cell has and looks at what is left, so
                // the words that identify the scene must survive the cut.
                EXPECT_TRUE(metrics.elidedText(text, Qt::ElideRight, room)
                                .startsWith(identifier == "slug" ? "Mara climbs" : "INT./EXT."))
                    << identifier.toStdString() << " row " << row << " is " << cell.width() << " wide";
                continue;
            }
            EXPECT_LE(metrics.horizontalAdvance(text), room)
                << identifier.toStdString() << " row " << row << ": " << text.toStdString();
        }
    }
    // Confirms that the long day or night value really was in the table, since empty cells would
    // have passed the width check.
    EXPECT_EQ(model->textForCell(0, QStringLiteral("dayNight")), "CONTINUOUS");
}
