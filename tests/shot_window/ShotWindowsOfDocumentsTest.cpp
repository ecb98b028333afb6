// Shot windows inside open productions, with the application delegate alive: reloaded rolls reaching every
// open shot window, the open-shot button of a take row, and the running timecode in the take comments.

#include "app_windows/WindowsFixture.h"
#include "support/DocumentFixture.h"

#include "lining/CameraLineViewController.h"
#include "lining/ShotScriptViewController.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Records.h"
#include "shot/ShotNotesWindowController.h"
#include "shot/ShotWindowController.h"
#include "takes/TakeTableCellIdentifier.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace {

class ShotWindowsOfDocuments : public WindowsTest {
protected:
    Document *openShootingProduction(const QString &name)
    {
        return openProduction(name, [&](ProductionBuilder &b) {
            dayUUIDs[name] = b.addShootDay(1)->stripBoardDayUUID();
            b.addScriptPart(b.addScene(QStringLiteral("12")), 2, QStringLiteral("He runs."));
            for (const char *title : {"A", "B"})
                b.addCameraType(QString::fromLatin1(title), qstrcmp(title, "A") == 0 ? 1 : 2);
        });
    }
    ShotWindowController *openShotWindow(Document *document, const QString &name, int shotType,
                                         int cameras = 1)
    {
        auto day = document->currentProduction()->getStripBoardDayForUUID(dayUUIDs.value(name));
        auto *shot = new ShotWindowController(QStringLiteral("ShotWindowController"), document,
                                              document->currentProduction(), QString(), day, shotType);
        document->addWindowController(shot);
        shot->showWindow();
        shot->tfSHSceneNumber->setText(QStringLiteral("12"));
        shot->addSceneToShot();
        for (int i = shotType == ShotWindowController::WildTrackShot ? 1 : 0; i < cameras; ++i)
            shot->addCameraLineCopyingTakes(false);
        return shot;
    }
    QList<ShotWindowController *> shotWindows(Document *document) const
    {
        QList<ShotWindowController *> found;
        for (WindowController *c : document->windowControllers())
            if (auto *shot = dynamic_cast<ShotWindowController *>(c))
                found << shot;
        return found;
    }

    QHash<QString, QString> dayUUIDs;
};

} // namespace

TEST_F(ShotWindowsOfDocuments, ReloadedRollsReachEveryOpenShotWindow)
{
    Document *first = openShootingProduction(QStringLiteral("First"));
    Document *second = openShootingProduction(QStringLiteral("Second"));
    ASSERT_TRUE(first && second);
    ShotWindowController *one =
        openShotWindow(first, QStringLiteral("First"), ShotWindowController::SlateShot, 2);
    ShotWindowController *two =
        openShotWindow(second, QStringLiteral("Second"), ShotWindowController::SlateShot, 2);
    // camera type B of each production: the second column of each window
    for (ShotWindowController *shot : {one, two}) {
        const auto columns = shot->shotScriptViewController()->cameraLineViews();
        ASSERT_EQ(columns.size(), 2);
        auto roll = std::make_shared<CameraRoll>();
        roll->setRollNumber(QStringLiteral("B004"));
        controller->updateCameraRollForOpenShotsWithCameraTypeUUID(roll,
                                                                   columns.at(1)->camera()->cameraTypeUUID());
        EXPECT_EQ(columns.at(1)->cameraRoll(), roll);
        EXPECT_NE(columns.at(0)->cameraRoll(), roll);
    }
    controller->updateSoundRollForOpenShots(QStringLiteral("S7"));
    for (ShotWindowController *shot : {one, two})
        for (const auto *column : shot->shotScriptViewController()->cameraLineViews())
            EXPECT_EQ(column->soundRoll(), QStringLiteral("S7"));
}

TEST_F(ShotWindowsOfDocuments, TheOpenShotButtonOpensThatShotOnTheWindowsDayOrBringsItForward)
{
    Document *document = openShootingProduction(QStringLiteral("Open"));
    ASSERT_TRUE(document);
    ShotWindowController *wild =
        openShotWindow(document, QStringLiteral("Open"), ShotWindowController::WildTrackShot);
    const QString wildShot = wild->currentShot()->shotUUID();
    wild->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ShotWindowController *slate =
        openShotWindow(document, QStringLiteral("Open"), ShotWindowController::SlateShot);
    ASSERT_EQ(slate->otherWildTracks().size(), 1);
    const QString cell = TakeTableCellIdentifier::make(4, slate->otherWildTracks().front()->completeClipUUID,
                                                       QStringLiteral("openShot"));
    // a row the list no longer holds, or a table number outside 1 to 4, opens nothing
    slate->openShot(TakeTableCellIdentifier::make(4, QStringLiteral("gone"), QStringLiteral("openShot")));
    slate->openShot(TakeTableCellIdentifier::make(5, slate->otherWildTracks().front()->completeClipUUID,
                                                  QStringLiteral("openShot")));
    EXPECT_EQ(shotWindows(document).size(), 1);
    slate->openShot(cell);
    auto windows = shotWindows(document);
    ASSERT_EQ(windows.size(), 2);
    ShotWindowController *opened = windows.at(1);
    EXPECT_TRUE(opened->isWildTrack());
    EXPECT_EQ(opened->currentShot()->shotUUID(), wildShot);
    EXPECT_EQ(opened->shootingOnShootDay()->stripBoardDayUUID(),
              slate->shootingOnShootDay()->stripBoardDayUUID());
    EXPECT_EQ(slate->lstOtherWildTracks->currentIndex().row(), 0);
    slate->openShot(cell);
    EXPECT_EQ(shotWindows(document).size(), 2);
    // the slate's own row is this window, which stays on its take
    const QString take = slate->currentTake()->takeUUID();
    slate->openShot(TakeTableCellIdentifier::make(1, slate->takesThisSlate().front()->completeClipUUID,
                                                  QStringLiteral("openShot")));
    EXPECT_EQ(shotWindows(document).size(), 2);
    EXPECT_EQ(slate->currentTake()->takeUUID(), take);
}

TEST_F(ShotWindowsOfDocuments, ARetakeSlateOpensAsASlate)
{
    Document *document = openShootingProduction(QStringLiteral("Retake"));
    ASSERT_TRUE(document);
    ShotWindowController *slate =
        openShotWindow(document, QStringLiteral("Retake"), ShotWindowController::SlateShot);
    slate->shotTypeChosen(1);
    ASSERT_EQ(slate->currentShot()->shotType(), Shot::retake());
    const auto row = slate->takesThisSlate().front();
    slate->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ShotWindowController *opened = document->openShotOnShootDay(row, nullptr);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(opened->isWildTrack());
}

TEST_F(ShotWindowsOfDocuments, TheTimecodeMarkIsTheLabelARollStampsAtThatMoment)
{
    Document *document = openShootingProduction(QStringLiteral("Timecode"));
    ASSERT_TRUE(document);
    ShotWindowController *shot =
        openShotWindow(document, QStringLiteral("Timecode"), ShotWindowController::SlateShot);
    EXPECT_FALSE(shot->cmdInsertTimecode->isEnabled());
    // kind 2 (25 frames a second) started at 10:00:00:00; 1.48 s later it reads 10:00:01:12
    const QDateTime start(QDate(2026, 1, 5), QTime(9, 0, 0));
    controller->setTimecodeType(2);
    controller->setTimecodeHoursStart(10);
    controller->setTimecodeMinutesStart(0);
    controller->setTimecodeSecondsStart(0);
    controller->setTimecodeFramesStart(0);
    controller->setTimecodeStart(start);
    NotificationCenter::defaultCenter().post(TimecodeUseChangedNotification);
    EXPECT_TRUE(shot->cmdInsertTimecode->isEnabled());
    const QDateTime moment = start.addMSecs(1480);
    shot->setClock([&] { return moment; });
    QPlainTextEdit *notes = shot->shotNotesWindowController()->tvSHTakeComments;
    notes->setPlainText(QStringLiteral("word"));
    shot->cmdInsertTimecode->click();
    shot->cmdInsertTimecode->click(); // computing the label stores nothing: the same label again
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("word,10:00:01:12 ,10:00:01:12 "));
    EXPECT_EQ(shot->currentTake()->takeNote(), notes->toPlainText());
    shot->rollCamera(ShotWindowController::RollTake);
    EXPECT_EQ(shot->takesThisSlate().front()->clip->timecodeIn(), QStringLiteral("10:00:01:12"));
    runner().answer(1); // the after-take sheet
    shot->rollCamera(ShotWindowController::RollTake);
    controller->setTimecodeType(0);
    NotificationCenter::defaultCenter().post(TimecodeUseChangedNotification);
    EXPECT_FALSE(shot->cmdInsertTimecode->isEnabled());
}
