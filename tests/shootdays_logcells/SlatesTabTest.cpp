// The Slates tab of the shoot-day window as a user opens it (Production > "Shoot Days...", the day clicked,
// the tab clicked): rows as tall as what they show, camera and sound rolls read whole, a column the user
// dragged kept, and a day without slates.

#include "shootdays_logcells/LogCellsFixture.h"

#include "platform/appkit/NamedColors.h"
#include "platform/util/StringUtil.h"
#include "support/HeaderDrag.h"
#include "support/Screenshot.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <cmath>

namespace {

const QString kWide = QStringLiteral(
    "WIDE MASTER ON MARGARET AT THE HARBOUR OFFICE WINDOW, NELL ENTERS FRAME LEFT AND CROSSES TO THE DESK");
const QString kClose = QStringLiteral("CLOSE ON NELL");
const QString kSound = QStringLiteral("SR_TIDEWATER_DAY01_ZAXCOM_NOVA_001");

class SlatesTab : public LogCellsFixture {
protected:
    // A day of two slates: slate 1 on cameras A and B over six takes, slate 2 on A; rolls named as the
    // cameras name them.
    void shootTheHarbourOffice()
    {
        auto rollA = roll(typeA, QStringLiteral("A001_C003_0612XY"));
        auto rollA2 = roll(typeA, QStringLiteral("A002_RED_DRAGON_MONSTRO_8K_VV_0106XY"));
        auto rollB = roll(typeB, QStringLiteral("B001_C011_0612KQ"));
        auto one = slate(QStringLiteral("1"), 1);
        auto a = camera(one, typeA), bCam = camera(one, typeB);
        const char *notes[] = {"Boom dipped in at end, hold for a clean run", "",
                               "Plane overhead at the end of NELL's speech, sound wants another"};
        for (int t = 1; t <= 3; ++t) {
            auto take = b().addTake(one, t, QStringLiteral("03/03/2026 09:%1:00").arg(10 + t));
            auto onA = clip(take, {a, 41.5 + t, rollA, kSound, false, t == 3 ? "Circle" : "Active"});
            onA->setSelectComments(QString::fromLatin1(notes[t - 1]));
            onA->save();
            setting(onA, [](CameraSetting &s) {
                s.setShotDescription(kWide);
                s.setLens(QStringLiteral("32mm"));
            });
            auto onB = clip(take, {bCam, 41.5 + t, rollB, kSound});
            setting(onB, [](CameraSetting &s) { s.setShotDescription(kClose); });
        }
        auto two = slate(QStringLiteral("2"), 2);
        auto a2 = camera(two, typeA);
        for (int t = 1; t <= 2; ++t)
            clip(b().addTake(two, t, QStringLiteral("03/03/2026 10:%1:00").arg(10 + t)),
                 {a2, 20.0 + t, rollA2, kSound});
    }
    // Opens the day as the user does, then clicks another tab and the Slates tab.
    void openTheSlatesTab(const std::shared_ptr<StripBoardDay> &on = nullptr)
    {
        load(on);
        QTabBar *tabs = vc->tbTabs->tabBar();
        for (const char *tab : {"wildTracksTab", "slatesTab"})
            QTest::mouseClick(tabs, Qt::LeftButton, {},
                              tabs->tabRect(vc->indexOfTab(QString::fromLatin1(tab))).center());
        QCoreApplication::processEvents();
        ASSERT_EQ(vc->tbTabs->currentIndex(), vc->indexOfTab(QStringLiteral("slatesTab")));
        ASSERT_TRUE(vc->lstSlates->isVisible());
    }
    int column(const char *identifier) const
    {
        return ShootDayClipRowsModel::columnOf(QString::fromLatin1(identifier));
    }
    // The width a cell of the table draws its text in: the cell less its grid line and the style's margins.
    static int textRoom(const QTableView *table, const QModelIndex &index)
    {
        const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
        return table->visualRect(index).width() - (table->showGrid() ? 1 : 0) - 2 * margin;
    }
};

// Each row is as tall as the tallest of its wrapped notes and descriptions in the room its cell draws them
// in, and no taller: a shot description of a line and a half makes a row of two lines, not a column of words.
// Every camera and sound roll reads whole.
TEST_F(SlatesTab, RowsAreAsTallAsTheirTextsAndRollsReadWhole)
{
    shootTheHarbourOffice();
    openTheSlatesTab();
    QTableView *table = vc->lstSlates;
    const auto *model = table->model();
    ASSERT_EQ(table->verticalHeader()->count(), 9); // the search row and eight clips
    const int rowHeight = table->verticalHeader()->defaultSectionSize();
    const QFontMetrics metrics(table->font());
    bool grew = false;
    for (int row = 1; row < table->verticalHeader()->count(); ++row) {
        qreal tallest = 0;
        for (const char *name :
             {"shotDescription", "vfxNotes", "selectComments", "technicalComments", "effects"}) {
            if (table->isColumnHidden(column(name)))
                continue;
            const QModelIndex index = model->index(row, column(name));
            const QString text = index.data().toString();
            if (!text.isEmpty())
                tallest =
                    std::max(tallest, heightInWidthWithFont(text, textRoom(table, index), table->font()));
        }
        const int expected =
            int(std::ceil(tallest)) + 2 > rowHeight ? int(std::ceil(tallest)) + 6 : rowHeight;
        EXPECT_EQ(table->rowHeight(row), expected) << "row " << row;
        EXPECT_EQ(vc->lstSlatesFixed->rowHeight(row), table->rowHeight(row)) << "row " << row;
        EXPECT_LT(table->rowHeight(row), 5 * metrics.lineSpacing()) << "row " << row;
        grew = grew || table->rowHeight(row) > rowHeight;
        for (const char *name : {"cameraRoll", "soundRoll", "clipNumber", "scenes"}) {
            const QModelIndex index = model->index(row, column(name));
            const QString text = index.data().toString();
            EXPECT_LE(metrics.horizontalAdvance(text), textRoom(table, index))
                << name << " row " << row << ": " << text.toStdString();
        }
    }
    EXPECT_TRUE(grew) << "the wide master's description wraps";
    EXPECT_EQ(model->index(1, column("cameraRoll")).data().toString(), "A001_C003_0612XY");
    EXPECT_EQ(model->index(2, column("cameraRoll")).data().toString(), "B001_C011_0612KQ");
    EXPECT_EQ(model->index(7, column("cameraRoll")).data().toString(),
              "A002_RED_DRAGON_MONSTRO_8K_VV_0106XY");
    EXPECT_EQ(model->index(1, column("soundRoll")).data().toString(), kSound);
    table->scrollTo(model->index(1, column("cameraRoll")));
    vc->lstSlatesFixed->selectRow(5);
    EXPECT_FALSE(
        saveScreenshot(vc->view(), QStringLiteral("ShootDaysViewController-slatesLongRolls")).isEmpty());
}

// The roll columns follow the day shown: wide for a day of long roll names, back to their laid-out width for
// a day of short ones; a roll column whose edge the user dragged keeps that width from day to day.
TEST_F(SlatesTab, RollColumnsFollowTheDayUnlessTheUserSizedThem)
{
    shootTheHarbourOffice();
    auto other = slate(QStringLiteral("40"), 1, QStringLiteral("Regular"), days.at(2));
    clip(b().addTake(other, 1), {camera(other, typeA), 12, roll(typeA, QStringLiteral("A9")), "S1"});
    openTheSlatesTab();
    QTableView *table = vc->lstSlates;
    QHeaderView *header = table->horizontalHeader();
    const int cameraRoll = column("cameraRoll"), soundRoll = column("soundRoll");
    const int wide = header->sectionSize(cameraRoll);
    const int wideSound = header->sectionSize(soundRoll);
    ASSERT_TRUE(clickShootDay(vc, days.at(2)->stripBoardDayUUID()));
    QCoreApplication::processEvents();
    EXPECT_LT(header->sectionSize(cameraRoll), wide);
    const int narrowSound = header->sectionSize(soundRoll);
    EXPECT_LT(narrowSound, wideSound);

    // The sound roll's edge dragged 40 to the right on the short day; the long day keeps the dragged width.
    table->scrollTo(table->model()->index(0, soundRoll));
    QCoreApplication::processEvents();
    dragColumnEdge(header, soundRoll, 40);
    const int dragged = header->sectionSize(soundRoll);
    ASSERT_EQ(dragged, narrowSound + 40);
    ASSERT_TRUE(clickShootDay(vc, day()->stripBoardDayUUID()));
    QCoreApplication::processEvents();
    EXPECT_EQ(header->sectionSize(soundRoll), dragged);
    EXPECT_EQ(header->sectionSize(cameraRoll), wide);
}

// A camera roll typed longer into its cell, as the user types it, widens its column so that it reads whole.
TEST_F(SlatesTab, ARollTypedLongerWidensItsColumn)
{
    auto one = slate(QStringLiteral("40"), 1);
    clip(b().addTake(one, 1), {camera(one, typeA), 12, roll(typeA, QStringLiteral("A9")), "S1"});
    openTheSlatesTab();
    QTableView *table = vc->lstSlates;
    const QModelIndex index = table->model()->index(1, column("cameraRoll"));
    const int before = table->columnWidth(index.column());
    table->scrollTo(index);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
    QTest::keyClick(table, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("A014_C007_0613AB"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(index.data().toString(), "A014_C007_0613AB");
    EXPECT_GT(table->columnWidth(index.column()), before);
    EXPECT_LE(QFontMetrics(table->font()).horizontalAdvance(index.data().toString()), textRoom(table, index));
}

// A day without slates shows the search row alone, at the table's row height, with nothing written in it
// and drawn as a switched-off search row; the start-shooting button stands below.
TEST_F(SlatesTab, ADayWithoutSlatesShowsOnlyItsSearchRow)
{
    shootTheHarbourOffice();
    openTheSlatesTab(days.at(0));
    for (QTableView *table : {vc->lstSlatesFixed, vc->lstSlates}) {
        ASSERT_EQ(table->verticalHeader()->count(), 1) << table->objectName().toStdString();
        EXPECT_EQ(table->rowHeight(0), table->verticalHeader()->defaultSectionSize());
        for (int c = 0; c < table->model()->columnCount(); ++c) {
            if (table->isColumnHidden(c))
                continue;
            const QModelIndex index = table->model()->index(0, c);
            EXPECT_EQ(index.data().toString(), QString()) << c;
            EXPECT_EQ(index.data(Qt::BackgroundRole).value<QColor>(), namedColor(korvaneDisabledSearch)) << c;
        }
        EXPECT_EQ(table->rowAt(table->rowHeight(0) + 2), -1) << "no row below the search row";
    }
    EXPECT_TRUE(vc->cmdStartShooting->isVisible());
}

} // namespace
