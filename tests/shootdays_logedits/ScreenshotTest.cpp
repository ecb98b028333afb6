// Pictures of the day log's search row and times of day on a realistic day, for docs/screenshots.

#include "shootdays_logedits/LogEditsFixture.h"

#include "support/Screenshot.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Logs four slates shot on two cameras, fills in the day's times and saves them, and then opens
// the day log on that data. One picture is taken of the slates tab with a finished search, the
// other of the times tab.
class LogEditScreenshots : public LogEditsFixture {};

TEST_F(LogEditScreenshots, SearchAndTimes)
{
    for (const auto &[slates, order, takes] :
         {std::tuple{"12", 1, 3}, std::tuple{"12A", 2, 4}, std::tuple{"14", 3, 2}, std::tuple{"14A", 4, 3}})
        slate(QString::fromLatin1(slates), order, takes, {typeA, typeB});
    day->setCrewCallTime("06:30:00");
    day->setSecondCallTime("07:15:00");
    day->setFirstShotTime("08:12:40");
    day->setTimeOutLunch("12:45:00");
    day->setLunchDuration(60);
    day->setTimeInLunch("13:45:00");
    day->setFirstShotAfterLunchTime("14:02:10");
    day->setCameraWrapTime("19:05:37");
    day->save();
    openLog();
    vc->view()->window()->resize(1340, 680);

    vc->tbTabs->setCurrentIndex(vc->indexOfTab(QStringLiteral("slatesTab")));
    QTest::mouseClick(vc->cmdEnableSearching, Qt::LeftButton);
    auto *model = vc->slatesModel();
    model->setData(cell(0, "openShot"), QStringLiteral("12"));
    model->setData(cell(0, "clipStatus"), 1); // Circle
    // Setting the criteria does not search yet; this call on the search row's own settings cell
    // does, as a press of its Search button would.
    vc->modifyCompleteClipSettings(
        cell(0, "shotSettings").data(TakeTableModel::CellIdentifierRole).toString());
    // The text 12 matches slates 12 and 12A, and the status leaves one take of each on two
    // cameras: 2 x 2 = 4 clips.
    EXPECT_EQ(vc->shots().size(), 4);
    EXPECT_FALSE(saveScreenshot(vc->view(), QStringLiteral("ShootDaysViewController-search")).isEmpty());

    vc->tbTabs->setCurrentIndex(vc->indexOfTab(QStringLiteral("timesTab")));
    EXPECT_FALSE(saveScreenshot(vc->view(), QStringLiteral("ShootDaysViewController-times")).isEmpty());
}

} // namespace
