/*
 * Builds one fixed two-episode production, opens it in the application's windows, saves pictures
 * of them, and checks counts, a suggested scene number and column widths on the way. Each test
 * calls openRealisticSeries(), which writes the records first and opens the document last, so the
 * windows load finished data. The scenes' properties come from arithmetic on the scene number, so
 * pictures and expected counts repeat from run to run. Changing the number of scenes or their
 * flags can change the literals the tests compare against.
 */
#include "SceneListsFixture.h"

#include "platform/data/records/DayNight.h"
#include "platform/data/records/IntExt.h"
#include "platform/data/records/SceneCredited.h"
#include "platform/data/records/SceneLocation.h"
#include "platform/data/records/StripBoardDay.h"
#include "support/Screenshot.h"
#include "takes/ScenesForCommercialWindowController.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace {
// Shares its index with kActions, so both arrays need the same order and the same eight entries.
// Exterior sets are picked by position (2 COUNTY ROAD, 5 RIVERBANK, 7 GAS STATION), so reordering
// this list would pair sets with the wrong INT or EXT.
const char *const kSets[] = {"FARMHOUSE KITCHEN", "BARN",      "COUNTY ROAD",   "DINER",
                             "SHERIFF'S OFFICE",  "RIVERBANK", "MOTEL ROOM 12", "GAS STATION"};
const char *const kActions[] = {"Mara pours coffee and watches the road.",
                                "The barn door bangs in the wind.",
                                "Headlights sweep across the fields.",
                                "Dale slides into the booth.",
                                "The sheriff pins a photograph to the board.",
                                "Reeds bend over black water.",
                                "A phone rings twice and stops.",
                                "The pump clicks off."};
} // namespace

// Two episodes of a series, forty scenes of the first in every shooting state.
class SceneListScreenshots : public SceneListsTest {
protected:
    // Returns null when openBuilt() does, so callers assert the result before using it. The first
    // episode gets 49 scenes here: 40 from the loop, six second versions and three without a
    // number. The tests expect 40 in the opening list and 3 on the wish list tab.
    Document *openRealisticSeries()
    {
        const QString second = makeSeries();
        b().production()->setTitle(QStringLiteral("The Long Night"));
        b().production()->save();
        auto white = addRevision(b().episodeUUID(), 1, QStringLiteral("White"));
        auto blue = addRevision(b().episodeUUID(), 2, QStringLiteral("Blue"));
        addRevision(second, 3, QStringLiteral("White"));
        auto interior = b().insert<IntExt>([](IntExt &i) {
            i.setTitle(QStringLiteral("INT"));
            i.setSortOrder(1);
        });
        auto exterior = b().insert<IntExt>([](IntExt &i) {
            i.setTitle(QStringLiteral("EXT"));
            i.setSortOrder(2);
        });
        auto dayTime = b().insert<DayNight>([](DayNight &d) {
            d.setTitle(QStringLiteral("DAY"));
            d.setSortOrder(1);
        });
        auto night = b().insert<DayNight>([](DayNight &d) {
            d.setTitle(QStringLiteral("NIGHT"));
            d.setSortOrder(2);
        });
        QList<std::shared_ptr<SceneLocation>> sets;
        for (const char *title : kSets)
            sets << b().insert<SceneLocation>(
                [&](SceneLocation &l) { l.setTitle(QString::fromLatin1(title)); });
        QList<std::shared_ptr<StripBoardDay>> days;
        for (int d = 1; d <= 4; ++d)
            days << b().addShootDay(d);
        for (int i = 1; i <= 40; ++i) {
            // Five and eight share no factor, so any eight scenes in a row visit each set once,
            // and forty scenes give each set five. Scene 1 lands on place 5, scene 8 on place 0.
            const int place = (i * 5) % 8;
            const bool outside = place == 2 || place == 5 || place == 7;
            const bool atNight = i % 3 == 0;
            // Lengths run from 2 to 18 eighths: scene 1 gets 2 + 7 = 9, scene 12 gets 2 + 84 % 17
            // = 18, scene 17 gets 2.
            const qint64 eighths = 2 + (i * 7) % 17;
            auto scene = addSceneTo(b().episodeUUID(), QString::number(i), eighths,
                                    (i % 6 == 0 ? blue : white)->scriptRevisionUUID());
            scene->setSceneHeading(
                QStringLiteral("%1. %2 - %3")
                    .arg(outside ? "EXT" : "INT", kSets[place], atNight ? "NIGHT" : "DAY"));
            scene->setSceneLocationUUID(sets.at(place)->sceneLocationUUID());
            scene->setIntExtUUID((outside ? exterior : interior)->intExtUUID());
            scene->setDayNightUUID((atNight ? night : dayTime)->dayNightUUID());
            scene->setAct(i <= 14   ? QStringLiteral("I")
                          : i <= 28 ? QStringLiteral("II")
                                    : QStringLiteral("III"));
            // Integer division puts scenes 1 to 8 on script day 1, 9 to 17 on day 2, and 36 to 40
            // on day 5.
            scene->setScriptDay(QString::number(1 + i / 9));
            scene->setEstimatedRunningTime(eighths * 7 + 5);
            b().addScriptPart(scene, 2, QString::fromLatin1(kActions[place]));
            if (i == 7 || i == 23)
                scene->setIncludedFlag(false); // omitted
            if (i <= 12) {                     // shot and credited to a day
                // Three scenes to a day: 1 to 3 take the first day and 10 to 12 the fourth, so
                // days needs at least four entries.
                const auto day = days.at((i - 1) / 3);
                scene->setTotalEighthsCredited(eighths);
                // Credited time departs from the estimate both ways: scene 1 is estimated at 68
                // seconds and credited 66, scene 3 is estimated at 47 and credited 63.
                scene->setTotalSecondsCredited(double(eighths * 7 + (i % 4) * 9 - 6));
                scene->setStripBoardDayCreditedUUID(day->stripBoardDayUUID());
                // The credit is held both as totals on the scene and as a row for the day, so the
                // same eighths, seconds and day go into each to keep them in step.
                b().insert<SceneCredited>([&](SceneCredited &c) {
                    c.setSceneUUID(scene->sceneUUID());
                    c.setStripBoardDayUUID(day->stripBoardDayUUID());
                    c.setEighthsCredited(eighths);
                    c.setSecondsCredited(eighths * 7 + (i % 4) * 9 - 6);
                    c.setFullyCreditedThisDay(true);
                });
                b().addShot(scene, day, QString::number(i) + "A");
            } else if (i <= 16) { // partly credited
                // Integer division drops the odd eighth: scene 14 has 15 and is credited 7. These
                // scenes get totals but no credited day and no SceneCredited row.
                scene->setTotalEighthsCredited(eighths / 2);
                scene->setTotalSecondsCredited(double(eighths * 3));
            } else if (i <= 18) { // shot, nothing credited yet
                b().addShot(scene, days.last(), QString::number(i) + "A");
            }
            scene->save();
            // Scenes 6, 12, 18, 24, 30 and 36 get a second version in the White revision under the
            // same number, two eighths longer. The expected count of 40 leaves these out.
            if (i % 6 == 0)
                addSceneTo(b().episodeUUID(), QString::number(i), eighths + 2, white->scriptRevisionUUID(),
                           false)
                    ->setSceneHeading(scene->sceneHeading());
        }
        for (int i = 1; i <= 3; ++i) {
            auto wish = addSceneTo(b().episodeUUID(), QString(), 2 + i, blue->scriptRevisionUUID(), false);
            wish->setSceneHeading(
                QStringList{"EXT. COUNTY ROAD - DAWN", "INT. DINER - NIGHT", "EXT. RIVERBANK - DAY"}.at(i -
                                                                                                        1));
            wish->setSlug(QStringLiteral("Pick-up"));
            wish->save();
        }
        // Numbers 101 to 105 lie above everything in the first episode, so a next number taken
        // across both episodes would come out as 106, not 41.
        for (int i = 1; i <= 5; ++i)
            addSceneTo(second, QString::number(100 + i), 8, QString());
        Document *document = openBuilt();
        if (document)
            document->mainWindow()->resize(1400, 820);
        return document;
    }
};

TEST_F(SceneListScreenshots, MainWindowWithItsLists)
{
    Document *document = openRealisticSeries();
    ASSERT_NE(document, nullptr);
    MainWindow *w = window(document);
    ASSERT_EQ(document->scenes().size(), 40);
    w->tvDetails->selectRow(4);
    // A line edit with focus draws a blinking cursor, which could make the pictures differ between
    // runs.
    w->tfTitle->clearFocus();
    EXPECT_FALSE(saveScreenshot(w, QStringLiteral("MainWindowController")).isEmpty());
    EXPECT_FALSE(saveScreenshot(w, QStringLiteral("MainWindowSceneLists")).isEmpty());

    runner().answer(1);
    // The word occurs in the set title BARN and in the action line about the barn door, both
    // carried by scenes 5, 13, 21, 29 and 37.
    w->tfSearchScenes->setText(QStringLiteral("barn"));
    // setText() does not emit editingFinished, which Qt sends on Return or loss of focus, so the
    // signal is sent by hand.
    Q_EMIT w->tfSearchScenes->editingFinished();
    EXPECT_FALSE(document->scenes().isEmpty());
    EXPECT_FALSE(saveScreenshot(w, QStringLiteral("MainWindowSearch")).isEmpty());
    w->tfSearchScenes->clear();

    w->tbScenes->setCurrentIndex(2);
    EXPECT_EQ(document->scenes().size(), 3);
    w->tvScenesWishList->selectRow(1);
    EXPECT_FALSE(saveScreenshot(w, QStringLiteral("MainWindowWishList")).isEmpty());
}

TEST_F(SceneListScreenshots, ScenesForCommercialWindow)
{
    Document *document = openRealisticSeries();
    ASSERT_NE(document, nullptr);
    ScenesForCommercialWindowController controller(QStringLiteral("ScenesForCommercialWindowController"),
                                                   document, document->currentProduction(),
                                                   document->lastSelectedEpisodeUUID());
    EXPECT_EQ(controller.tfStartingSceneNumber->text(), "41");
    controller.tfNumberOfScenes->setText(QStringLiteral("6"));
    EXPECT_FALSE(
        saveScreenshot(controller.window(), QStringLiteral("ScenesForCommercialWindowController")).isEmpty());
}

// Each set, I/E, D/N, heading and credited day the list shows reads whole at the widths the list opens with:
// the short columns widen to their longest value, and the description in the last column takes what is left.
TEST_F(SceneListScreenshots, EveryShortValueReadsWholeAtTheWidthsTheListOpensWith)
{
    Document *document = openRealisticSeries();
    ASSERT_NE(document, nullptr);
    MainWindow *w = window(document);
    w->show();
    QTableView *table = w->tvDetails;
    SceneListModel *model = details(document);
    const QFontMetrics metrics(table->font());
    int checked = 0;
    for (const QString &identifier :
         {QStringLiteral("scene"), QStringLiteral("set"), QStringLiteral("intExt"),
          QStringLiteral("dayNight"), QStringLiteral("dayCredited")}) {
        const int column = model->columnForIdentifier(identifier);
        ASSERT_GE(column, 0) << identifier.toStdString();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, column);
            const QString text = index.data().toString();
            if (text.isEmpty())
                continue;
            // the cell as the view lays it out, less the item's own margins on both sides
            const int room = table->visualRect(index).width() - 8;
            EXPECT_LE(metrics.horizontalAdvance(text), room)
                << identifier.toStdString() << " row " << row << ": " << text.toStdString();
            ++checked;
        }
    }
    // Empty texts are skipped, so this guards against a loop that compared nothing. Forty rows
    // give at most 40 checks a column, so passing 100 takes at least three columns with text.
    EXPECT_GT(checked, 100);
    EXPECT_FALSE(saveScreenshot(w, QStringLiteral("MainWindowController-columns")).isEmpty());
}
