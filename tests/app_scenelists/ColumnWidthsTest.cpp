// The widths of the scene list's columns at the size a user has: the heading, the set and the slug read whole
// beside the short columns, and a column the user dragged keeps its width.

#include "SceneListsFixture.h"

#include "platform/data/records/DayNight.h"
#include "platform/data/records/IntExt.h"
#include "platform/data/records/SceneCredited.h"
#include "platform/data/records/SceneLocation.h"
#include "platform/data/records/StripBoardDay.h"
#include "support/HeaderDrag.h"
#include "support/Screenshot.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

struct Place {
    const char *intExt, *set, *dayNight;
};
// A harbour drama's scenes, as a screenplay import leaves them: the slug is the heading as printed.
const Place kPlaces[] = {
    {"INT.", "HARBOUR MASTER'S OFFICE", "DAY"},
    {"INT.", "THE ANCHOR PUB - BACK ROOM", "CONTINUOUS"},
    {"INT.", "FERRY CAR DECK", "MOMENTS LATER"},
    {"INT.", "POLICE STATION - CUSTODY DESK", "CONTINUOUS"},
    {"EXT.", "FERRY DECK", "DUSK"},
    {"INT.", "MARGARET'S COTTAGE - KITCHEN", "NIGHT"},
    {"EXT.", "COAST ROAD", "MOMENTS LATER"},
    {"INT.", "FISH MARKET AUCTION HALL", "CONTINUOUS"},
    {"INT./EXT.", "MARGARET'S VAN - MOVING", "NIGHT"},
    {"EXT.", "BOATYARD SLIPWAY", "DAWN"},
};

class SceneListColumns : public SceneListsTest {
protected:
    // `count` scenes; the one numbered `longer` (if any) is set in the longest place of the script.
    Document *openHarbourDrama(int count = 30, int longer = 0)
    {
        b().production()->setTitle(QStringLiteral("The Tidewater Line"));
        b().production()->save();
        auto white = addRevision(b().episodeUUID(), 1, QStringLiteral("WHITE DRAFT"));
        QHash<QString, QString> keys;
        const auto key = [&](const QString &kind, const QString &title) {
            QString &uuid = keys[kind + title];
            if (uuid.isEmpty()) {
                if (kind == "set")
                    uuid = b().insert<SceneLocation>([&](SceneLocation &l) { l.setTitle(title); })
                               ->sceneLocationUUID();
                else if (kind == "ie")
                    uuid = b().insert<IntExt>([&](IntExt &i) { i.setTitle(title); })->intExtUUID();
                else
                    uuid = b().insert<DayNight>([&](DayNight &d) { d.setTitle(title); })->dayNightUUID();
            }
            return uuid;
        };
        auto day = b().addShootDay(1);
        const Place hospital{"INT.", "COUNTY HOSPITAL - INTENSIVE CARE UNIT", "MOMENTS LATER"};
        for (int i = 1; i <= count; ++i) {
            const Place &place = i == longer ? hospital : kPlaces[(i * 7) % std::size(kPlaces)];
            const QString ie = QString::fromLatin1(place.intExt);
            auto scene = addSceneTo(b().episodeUUID(), QString::number(i), 3 + (i * 5) % 9,
                                    white->scriptRevisionUUID());
            const QString heading =
                QStringLiteral("%1 %2 - %3").arg(ie, QString::fromLatin1(place.set), place.dayNight);
            scene->setSceneHeading(heading);
            scene->setSlug(heading);
            scene->setSceneLocationUUID(key("set", QString::fromLatin1(place.set)));
            scene->setIntExtUUID(key("ie", ie.chopped(1)));
            scene->setDayNightUUID(key("dn", QString::fromLatin1(place.dayNight)));
            scene->setEstimatedRunningTime(20 + i * 3);
            if (i <= 3) {
                scene->setTotalEighthsCredited(scene->scriptedEighths());
                scene->setTotalSecondsCredited(31.0 + i);
                scene->setStripBoardDayCreditedUUID(day->stripBoardDayUUID());
                b().insert<SceneCredited>([&](SceneCredited &c) {
                    c.setSceneUUID(scene->sceneUUID());
                    c.setStripBoardDayUUID(day->stripBoardDayUUID());
                    c.setEighthsCredited(scene->scriptedEighths());
                    c.setFullyCreditedThisDay(true);
                });
            }
            scene->save();
        }
        Document *document = openBuilt();
        if (!document)
            return nullptr;
        MainWindow *w = window(document);
        w->resize(1280, 800);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        QCoreApplication::processEvents();
        return document;
    }
};

// The room a cell's text is drawn in: the cell as the view lays it out, less the item's margins.
int textRoom(const QTableView *table, const QModelIndex &index)
{
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    return table->visualRect(index).width() - 1 - 2 * margin;
}

// At a window 1,280 wide every text of the list reads whole, the long heading, set and slug as much as the
// short columns, and the heading is seen whole without scrolling; no column is wider than its title or its
// longest text needs (but the last, which fills the view); the list scrolls sideways to the rest, and the
// numbers beside it stay on their rows at the foot of the list.
TEST_F(SceneListColumns, AtAWindow1280WideEveryTextReadsWhole)
{
    Document *document = openHarbourDrama();
    ASSERT_NE(document, nullptr);
    MainWindow *w = window(document);
    ASSERT_EQ(w->width(), 1280);
    QTableView *table = w->tvDetails;
    QHeaderView *header = table->horizontalHeader();
    SceneListModel *model = details(document);
    ASSERT_EQ(model->rowCount(), 30);
    const QFontMetrics metrics(table->font());
    int widest = 0;
    for (int column = 0; column < header->count(); ++column) {
        const QString identifier = model->columnIdentifiers().at(column);
        int needed = header->sectionSizeHint(column);
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, column);
            const QString text = index.data().toString();
            const int advance = metrics.horizontalAdvance(text);
            EXPECT_LE(advance, textRoom(table, index))
                << identifier.toStdString() << " row " << row << ": " << text.toStdString();
            if (identifier == "scene")
                widest = std::max(widest, advance);
            needed = std::max(needed, advance + 16);
        }
        if (column < header->count() - 1) {
            EXPECT_LE(header->sectionSize(column), needed) << identifier.toStdString() << " keeps room";
        }
    }
    const int heading = model->columnForIdentifier("scene");
    EXPECT_GT(widest, 300) << "a long heading";
    EXPECT_LE(header->sectionViewportPosition(heading) + header->sectionSize(heading),
              table->viewport()->width());
    EXPECT_GT(table->horizontalScrollBar()->maximum(), 0);

    // Scrolled to its foot, the numbers and the details show the same last row on the same line.
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    QTableView *numbers = w->tvScenesCurrentScenes;
    const int last = model->rowCount() - 1;
    EXPECT_EQ(numbers->visualRect(numbers->model()->index(last, 0)).top(),
              table->visualRect(model->index(last, 0)).top());
    EXPECT_EQ(numbers->viewport()->height(), table->viewport()->height());
    EXPECT_FALSE(saveScreenshot(w, QStringLiteral("MainWindowController-1280")).isEmpty());
}

// A long list is read a stretch at a time: a heading longer than those first read, far down the list, reads
// whole once the user has gone down to it (Ctrl+End).
TEST_F(SceneListColumns, AHeadingFarDownALongListReadsWholeOnceReached)
{
    Document *document = openHarbourDrama(150, 140);
    ASSERT_NE(document, nullptr);
    MainWindow *w = window(document);
    QTableView *table = w->tvDetails;
    SceneListModel *model = details(document);
    ASSERT_EQ(model->rowCount(), 150);
    ASSERT_LT(model->readRowCount(), 150) << "the list is read as it is shown";
    table->setFocus();
    QTest::keyClick(table, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::processEvents(); // drawn, the rows read
    EXPECT_EQ(model->readRowCount(), 150);
    QCoreApplication::processEvents(); // measured
    const QModelIndex longest = model->index(139, model->columnForIdentifier("scene"));
    ASSERT_TRUE(longest.data().toString().startsWith("INT. COUNTY HOSPITAL"));
    EXPECT_LE(QFontMetrics(table->font()).horizontalAdvance(longest.data().toString()),
              textRoom(table, longest));
}

// A column whose edge the user drags keeps the width the user gave it when the list is filled again and the
// window resized; the others are still fitted to what they show.
TEST_F(SceneListColumns, AColumnTheUserDraggedKeepsItsWidth)
{
    Document *document = openHarbourDrama();
    ASSERT_NE(document, nullptr);
    MainWindow *w = window(document);
    QTableView *table = w->tvDetails;
    QHeaderView *header = table->horizontalHeader();
    SceneListModel *model = details(document);
    const int set = model->columnForIdentifier("set");
    const int revision = model->columnForIdentifier("revision");
    const int fitted = header->sectionSize(set);
    const int revisionWidth = header->sectionSize(revision);
    // The right edge of the set's header, dragged 60 to the left.
    dragColumnEdge(header, set, -60);
    const int dragged = header->sectionSize(set);
    ASSERT_EQ(dragged, fitted - 60);

    // The list made again (the previous versions' tab and back, clicked) and the window resized.
    QTabBar *tabs = w->tbScenes->tabBar();
    for (const int tab : {1, 0}) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(document->currentScenesList(), 1);
    w->resize(1500, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(header->sectionSize(set), dragged);
    EXPECT_EQ(header->sectionSize(revision), revisionWidth);

    // A click on a header sorts; it sizes nothing.
    const int number = model->columnForIdentifier("intExt");
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(number) + header->sectionSize(number) / 2,
                             header->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(header->sectionSize(set), dragged);
    EXPECT_EQ(header->sectionSize(revision), revisionWidth);
}

} // namespace
