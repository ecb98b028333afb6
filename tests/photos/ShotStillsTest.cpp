// The shot window's stills: capture into the rolling take's folder (and its failures, which leave the roll
// going), the photos buttons and commands, and the production menu's capture command.

#include "PhotosFixture.h"

#include "app/AppController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "shot/ShotWindowController.h"
#include "takes/TakeTableCellIdentifier.h"
#include "takes/VideoWindowController.h"

#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>
#include <QVideoWidget>

namespace {

// Fixture shared by the still-capture tests. A test calls openShooting(), then openShotWindow(),
// then usually videoFor(), and judges captures by the files found under the production folder. The
// members are filled while the production is being built, so they mean nothing before
// openShooting() has returned.
class ShotStillsTest : public PhotosTest {
protected:
    Document *openShooting()
    {
        // The callback captures this, and it is what sets day, the scenes and the other slate.
        // openShotWindow() looks its shoot day up by that UUID, so it has to come second.
        return openProduction(QStringLiteral("Harbour Lights"), [&](ProductionBuilder &b) {
            day = b.addShootDay(1)->stripBoardDayUUID();
            s12 = b.addScene(QStringLiteral("12"));
            s14 = b.addScene(QStringLiteral("14"));
            for (const auto &scene : {s12, s14})
                b.addScriptPart(scene, 2, QStringLiteral("Maggie runs for the lamp."));
            b.addCameraType(QStringLiteral("A"), 1);
            // Another slate of scene 12 with a take, for the other-slates table.
            other = b.addShot(s12, nullptr, QStringLiteral("9"));
            otherTake = b.addTake(other, 2);
            addClip(b, other, otherTake, QStringLiteral("Circle"));
        });
    }
    // Gives a window whose slate is accepted, whose scenes are entered one at a time and which has
    // a camera line, ready to roll. The default scene 12 is the one that slate 9 also covers,
    // which is why the other-slates table then holds one row. Callers never delete the returned
    // pointer; the window is registered with the document.
    ShotWindowController *openShotWindow(Document *document, const QStringList &scenes = {"12"})
    {
        auto *shot = new ShotWindowController(
            QStringLiteral("ShotWindowController"), document, document->currentProduction(), QString(),
            document->currentProduction()->getStripBoardDayForUUID(day), ShotWindowController::SlateShot);
        document->addWindowController(shot);
        shot->showWindow();
        // The lambda reads the member whenever the window asks for the time, so a test moves time
        // on by assigning to clock, with no waiting.
        shot->setClock([this] { return clock; });
        Q_EMIT shot->tfSHSlates->editingFinished(); // the proposed slate taken, as Return takes it
        for (const QString &number : scenes) {
            shot->tfSHSceneNumber->setText(number);
            shot->addSceneToShot();
        }
        shot->addCameraLineCopyingTakes(false);
        return shot;
    }
    // The live video with a picture in it, linked to the shot window.
    void videoFor(ShotWindowController *shot, bool withPicture = true)
    {
        // An ASSERT that fails in this helper returns from the helper only, and the calling test
        // carries on. With withPicture false the window still becomes live but the video sink
        // holds no frame, which is how a failed still is brought about.
        controller->menuLiveVideoFeed->trigger();
        VideoWindowController *video = controller->videoWindowController();
        ASSERT_NE(video, nullptr);
        video->setSelectedVideoDevice(QCameraDevice()); // no camera of the machine: the test's frames only
        if (withPicture) {
            QVideoFrame frame(QVideoFrameFormat(QSize(64, 48), QVideoFrameFormat::Format_BGRA8888));
            // The frame's memory can be written only between map() and unmap(), and unmap() has to
            // come before the frame is handed to the sink.
            ASSERT_TRUE(frame.map(QVideoFrame::WriteOnly));
            for (int y = 0; y < 48; ++y) {
                // Rows are reached through bytesPerLine, as a frame may pad its rows beyond the 64
                // * 4 = 256 bytes of pixels.
                auto *line = reinterpret_cast<quint32 *>(frame.bits(0) + y * frame.bytesPerLine(0));
                // rgba() gives 0xAARRGGBB, which a little-endian machine stores as B, G, R, A, the
                // byte order of the frame's format.
                for (int x = 0; x < 64; ++x)
                    line[x] = QColor(30, 120, 200).rgba();
            }
            frame.unmap();
            video->videoView->videoSink()->setVideoFrame(frame);
        }
        // The controller is told directly which shot window is key, so the link does not depend on
        // the window system giving the test window focus.
        controller->newShotWindowBecameKey(shot);
        ASSERT_TRUE(shot->videoIsLive());
    }
    // Paths come back relative to the folder, so they can be compared with literal names. Hidden
    // files are listed too, so a stray one would show up in an exact comparison. A folder that
    // does not exist gives an empty list.
    static QStringList filesUnder(const QString &folder)
    {
        QStringList found;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(folder).relativeFilePath(it.next());
        // QDirIterator promises no order, so the list is sorted to make comparisons repeatable.
        found.sort();
        return found;
    }
    QString productionFolder() const
    {
        return TakePhotoFolders::productionFolder(masterFolder(), QStringLiteral("Harbour Lights"));
    }
    // The visible notice of a still not saved, or null.
    static QDialog *notSavedNotice()
    {
        // The label text is searched because the window title is only the command's name. Hidden
        // dialogs are passed over, so a notice that was closed but still exists does not count.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible()) {
                for (QLabel *label : d->findChildren<QLabel *>())
                    if (label->text().contains(QStringLiteral("NOT saved")))
                        return d;
            }
        return nullptr;
    }
    static void cut(ShotWindowController *shot)
    {
        // Cutting asks a modal question inside rollCamera(), so the answer must be queued before
        // the call. The same RollTake call starts a roll when none is on and cuts it when one is.
        ScriptedModalRunner::instance().answer(1);
        shot->rollCamera(ShotWindowController::RollTake);
    }

    QString day;
    std::shared_ptr<Scene> s12, s14;
    std::shared_ptr<Shot> other;
    std::shared_ptr<Take> otherTake;
    // Appears in still names as 20240501140309: date, then hours, minutes and seconds.
    QDateTime clock{QDate(2024, 5, 1), QTime(14, 3, 9)};
};

TEST_F(ShotStillsTest, AStillGoesIntoTheRollingTakesFolderAndASecondInTheSameSecondGetsAFreeName)
{
    Document *document = openShooting();
    ASSERT_NE(document, nullptr);
    ShotWindowController *shot = openShotWindow(document);
    const QString slate = shot->currentShot()->slates();

    // Not linked to the video: nothing, even while rolling.
    shot->rollCamera(ShotWindowController::RollTake);
    ASSERT_TRUE(shot->takeRolling());
    shot->capturePhoto();
    EXPECT_FALSE(QFileInfo::exists(productionFolder()));
    cut(shot);
    // The cut above has already recorded its question, so the later check compares with this count
    // and not with zero.
    const qsizetype asked = runner().asked().size();

    // The link is made before the roll starts; a window linked during a roll keeps its Capture
    // button off until the next one.
    videoFor(shot);
    shot->rollCamera(ShotWindowController::RollTake);
    ASSERT_TRUE(shot->takeRolling());
    const qint64 take = shot->currentTake()->takeNumber();
    EXPECT_TRUE(shot->cmdCapturePhoto->isEnabled());
    shot->cmdCapturePhoto->click();
    shot->cmdCapturePhoto->click();
    shot->cmdCapturePhoto->click();
    // Both %1 markers take the slate, and the take number appears plain as the folder and padded
    // to three digits in the name. Slate 10, take 1 would give 10/1/1000120240501140309.
    const QString stem = QStringLiteral("%1/%2/%1%3%4")
                             .arg(slate)
                             .arg(take)
                             .arg(take, 3, 10, QLatin1Char('0'))
                             .arg(QStringLiteral("20240501140309"));
    // The clock stands still over the three clicks, so the second and third names get 1 and 2
    // appended. The plain name sorts first because '.' comes before the digits.
    EXPECT_EQ(filesUnder(productionFolder()),
              (QStringList{stem + QStringLiteral(".jpg"), stem + QStringLiteral("1.jpg"),
                           stem + QStringLiteral("2.jpg")}));
    EXPECT_EQ(runner().asked().size(), asked) << "nothing was asked";
    EXPECT_EQ(notSavedNotice(), nullptr);
    EXPECT_TRUE(shot->takeRolling());
}

TEST_F(ShotStillsTest, AStillNotWrittenOrAFolderNotMadeIsToldWhileTheTakeRollsOn)
{
    Document *document = openShooting();
    ASSERT_NE(document, nullptr);
    ShotWindowController *shot = openShotWindow(document);

    // No picture in the video: the still is not written; a notice says so and asks nothing.
    videoFor(shot, false);
    shot->rollCamera(ShotWindowController::RollTake);
    shot->capturePhoto();
    QDialog *notice = notSavedNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->windowTitle(), localized(QStringLiteral("Capture Photo")));
    EXPECT_FALSE(notice->isModal());
    EXPECT_EQ(notice->windowModality(), Qt::NonModal);
    EXPECT_TRUE(runner().asked().isEmpty());
    EXPECT_TRUE(shot->takeRolling());
    EXPECT_TRUE(filesUnder(productionFolder()).isEmpty());

    // The take folder cannot be made (a file stands where the slate folder goes): told the same way, once.
    const QString slateFolder =
        TakePhotoFolders::slateFolder(productionFolder(), shot->currentShot()->slates());
    // This also succeeds if the folder is not there. The blocker can then be created only because
    // the first, failed capture has already made the production folder above it; opening a file
    // makes no folders.
    ASSERT_TRUE(QDir(slateFolder).removeRecursively());
    QFile blocker(slateFolder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    shot->capturePhoto();
    int notices = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QDialog *>(w);
            d && d->isVisible() && d->windowTitle() == notice->windowTitle())
            ++notices;
    EXPECT_EQ(notices, 1) << "a newer notice takes the older one's place";
    ASSERT_NE(notSavedNotice(), nullptr);
    EXPECT_TRUE(shot->takeRolling());

    // The roll goes on to its cut, the notice still up.
    cut(shot);
    EXPECT_FALSE(shot->takeRolling());
    EXPECT_EQ(runner().asked().size(), 1) << "only the cut's own question";
}

// The slate text becomes a folder name, so a slate of ".." used as it stands would climb out of
// the production folder. Each slate here must still yield one still below that folder.
TEST_F(ShotStillsTest, ASlateOfDotsOrSeparatorsKeepsItsStillsInsideTheProductionFolder)
{
    Document *document = openShooting();
    ASSERT_NE(document, nullptr);
    ShotWindowController *shot = openShotWindow(document);
    videoFor(shot);
    shot->rollCamera(ShotWindowController::RollTake);
    // "../.." holds path separators as well as dots, and ",5" has nothing before its comma.
    for (const char *slates : {"..", "../..", ",5", "."}) {
        SCOPED_TRACE(slates);
        shot->currentShot()->setSlates(QString::fromLatin1(slates));
        shot->capturePhoto();
    }
    // Taken after the captures, since canonicalPath() is empty for a folder that does not exist.
    // Both sides of the comparison are canonical, so links and ".." are resolved first, and the
    // added slash keeps a sibling such as "Harbour Lights2" from matching.
    const QString root = QDir(productionFolder()).canonicalPath();
    // The search starts at the master folder, so a still that climbed one level up is found and
    // fails the prefix check.
    QDirIterator it(masterFolder(), QDir::Files | QDir::Hidden | QDir::AllDirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    int stills = 0;
    while (it.hasNext()) {
        const QString path = QFileInfo(it.next()).canonicalFilePath();
        if (!path.endsWith(QStringLiteral(".jpg")))
            continue;
        ++stills;
        EXPECT_TRUE(path.startsWith(root + QLatin1Char('/'))) << path.toStdString();
    }
    // The count catches what the loop cannot: a still written outside the master folder, one that
    // replaced another, or one not written at all.
    EXPECT_EQ(stills, 4);
    EXPECT_EQ(notSavedNotice(), nullptr);
}

TEST_F(ShotStillsTest, ThePhotosButtonOfAnOtherSlateRowSelectsItAndOpensItsTakesPhotos)
{
    Document *document = openShooting();
    ASSERT_NE(document, nullptr);
    ShotWindowController *shot = openShotWindow(document);
    ASSERT_EQ(shot->otherSlates().size(), 1);
    // The identifier carries the table, the row's clip UUID and the action. The button therefore
    // finds its row by UUID, and a row that has since left the list can be noticed.
    const QString identifier = TakeTableCellIdentifier::make(TakeTableCellIdentifier::OtherSlates,
                                                             shot->otherSlates().first()->completeClipUUID,
                                                             QStringLiteral("showPhotos"));
    shot->photosButtonClicked(identifier);
    ASSERT_EQ(photoWindows(document).size(), 1);
    EXPECT_EQ(photoWindows(document).first()->take()->takeUUID(), otherTake->takeUUID());
    EXPECT_EQ(shot->lstOtherSlates->selectionModel()->selectedRows().first().row(), 0);

    // The row is gone from the list since the button was drawn: the Error alert, no window.
    runner().answer(1);
    shot->photosButtonClicked(TakeTableCellIdentifier::make(
        TakeTableCellIdentifier::OtherSlates, QStringLiteral("gone"), QStringLiteral("showPhotos")));
    // Exactly one question in all, so the first click, on a row that exists, asked nothing.
    ASSERT_EQ(runner().asked().size(), 1);
    EXPECT_TRUE(
        runner().asked().first().message.startsWith(QStringLiteral("Shot Window, photosButtonClicked")));
    EXPECT_EQ(photoWindows(document).size(), 1);

    // The commands of a selected row; without one nothing opens.
    shot->lstOtherSlates->clearSelection();
    shot->shotOtherSlatePhotos();
    EXPECT_EQ(photoWindows(document).size(), 1);
    shot->lstOtherSlates->selectRow(0);
    shot->shotOtherSlatePhotos();
    // Asking again for the same take opens another window; the one already open is not reused.
    EXPECT_EQ(photoWindows(document).size(), 2);
    // A full roll and cut gives this slate a take of its own, so that its table has a row to
    // select.
    shot->rollCamera(ShotWindowController::RollTake);
    cut(shot);
    ASSERT_FALSE(shot->takesThisSlate().isEmpty());
    shot->lstTakesThisSlate->selectRow(0);
    shot->showTakePhotos();
    ASSERT_EQ(photoWindows(document).size(), 3);
    EXPECT_EQ(photoWindows(document).last()->take()->takeUUID(),
              shot->takesThisSlate().first()->take->takeUUID());
}

TEST_F(ShotStillsTest, RepresentativeStillsOfTheShotPassOverAScenesDeletedSince)
{
    Document *document = openShooting();
    ASSERT_NE(document, nullptr);
    ShotWindowController *shot = openShotWindow(document, {"12", "14"});
    ASSERT_EQ(shot->scenesInShot().size(), 2);
    shot->showRepStills();
    ASSERT_EQ(photoWindows(document).size(), 1);
    EXPECT_EQ(photoWindows(document).first()->window()->windowTitle(),
              QStringLiteral("Harbour Lights: Circle Take Photos for Scenes: 12, 14"));

    // Deletes the scene that the production itself holds, looked up by UUID, while the shot window
    // stays open with both scenes entered.
    document->currentProduction()
        ->getSceneForUUID(s14->sceneUUID())
        ->deleteFromDatabaseWithGroupUUID(Record::newUUID());
    // A second window opens, titled with the remaining scene only, and the deleted one is skipped
    // without an alert.
    shot->showRepStills();
    ASSERT_EQ(photoWindows(document).size(), 2);
    EXPECT_EQ(photoWindows(document).last()->window()->windowTitle(),
              QStringLiteral("Harbour Lights: Circle Take Photos for Scenes: 12"));
    EXPECT_TRUE(runner().asked().isEmpty());
}

TEST_F(ShotStillsTest, TheMenusCaptureCommandCapturesAStillOfTheRollingWindowWithTheVideo)
{
    Document *document = openShooting();
    ASSERT_NE(document, nullptr);
    ShotWindowController *shot = openShotWindow(document);
    const QString slate = shot->currentShot()->slates();
    shot->rollCamera(ShotWindowController::RollTake);
    // Linked to the video only after the roll began: its Capture button is still off, the command acts.
    videoFor(shot);
    EXPECT_FALSE(shot->cmdCapturePhoto->isEnabled());
    controller->capturePhotoForRollingShotWindow(nullptr);
    const qint64 take = shot->currentTake()->takeNumber();
    EXPECT_EQ(filesUnder(productionFolder()), QStringList{QStringLiteral("%1/%2/%1%3%4.jpg")
                                                              .arg(slate)
                                                              .arg(take)
                                                              .arg(take, 3, 10, QLatin1Char('0'))
                                                              .arg(QStringLiteral("20240501140309"))});
    cut(shot);
    controller->capturePhotoForRollingShotWindow(nullptr);
    EXPECT_EQ(filesUnder(productionFolder()).size(), 1) << "nothing rolls";

    // Linked before the roll: through the button.
    shot->rollCamera(ShotWindowController::RollTake);
    ASSERT_TRUE(shot->cmdCapturePhoto->isEnabled());
    // The second still belongs to a new take and is stamped 14:03:14, so it cannot share a path
    // with the first.
    clock = clock.addSecs(5);
    controller->capturePhotoForRollingShotWindow(nullptr);
    EXPECT_EQ(filesUnder(productionFolder()).size(), 2);
}

} // namespace

// Checks the order inside a delete: question, row removed, other windows notified, and only then
// the alert about the folder. An alert shown earlier would hold up the notification while the
// deleted take was still on screen elsewhere.
TEST_F(ShotStillsTest, ATakeDeletedWhoseFolderWillNotMoveAsideIsShownDeletedBeforeTheFolderIsTold)
{
    Document *document = openShooting();
    ASSERT_NE(document, nullptr);
    ShotWindowController *shot = openShotWindow(document);
    // Takes 1 and 2 each run 12 seconds of the fixture's clock; the second is the one deleted.
    for (int i = 0; i < 2; ++i) {
        shot->rollCamera(ShotWindowController::RollTake);
        clock = clock.addSecs(12);
        cut(shot);
    }
    ASSERT_EQ(shot->takesThisSlate().size(), 2);

    // The master data folder lies so deep that take 2's folder can be made and found, while the name it
    // would move aside to (its take's UUID) runs past the longest path the system takes: the move fails.
    const QString slate = shot->currentShot()->slates();
    // Linux limits a path to 4096 bytes. The take folder adds "/2" and comes to 4082, which fits;
    // a slash and a 36-character UUID in its place would come to 4117, which does not.
    const int slateFolderLength = 4080;
    QString master = dir.filePath(QStringLiteral("Deep"));
    // The part of the slate folder's path that follows the master folder: 16 characters for
    // "/Harbour Lights/", then the slate.
    const int tail = int(QStringLiteral("/Harbour Lights/").size() + slate.size());
    // Each added folder name stays at 200 characters or fewer, as a single name is limited to 255
    // bytes on common file systems. The - 1 pays for the slash: with 50 characters still to fill,
    // a slash and 49 letters are added.
    while (master.size() + tail < slateFolderLength)
        master +=
            QLatin1Char('/') +
            QString(std::min<qsizetype>(200, slateFolderLength - tail - master.size() - 1), QLatin1Char('d'));
    ASSERT_EQ(master.size() + tail, slateFolderLength);
    // The setting holds the path of a master data file, and the controller takes that file's
    // folder as the master folder. No such file is created here.
    UserDefaults::standard().setString(master + QStringLiteral("/Master.korvanemd"),
                                       MasterData::fileLocationDefaultsKey());
    ASSERT_EQ(controller->masterDataFolder(), master);
    const QString takeFolder = TakePhotoFolders::takeFolder(productionFolder(), slate, 2);
    ASSERT_TRUE(QDir().mkpath(takeFolder));
    ASSERT_TRUE(QFileInfo(takeFolder).isDir());

    // When the other windows hear of the deletion, the table already shows it and nothing was told yet.
    qsizetype rowsWhenPosted = -1;
    qsizetype askedWhenPosted = -1;
    QObject observer;
    // The callback samples both counts at the moment of posting, which is the only way to see the
    // order of steps from outside. It refers to locals of this test, so it is removed before the
    // test ends.
    NotificationCenter::defaultCenter().addObserver(
        &observer, KorvaneShotChangedInShotWindowNotification, [&](const Notification &) {
            rowsWhenPosted = shot->lstTakesThisSlate->model()->rowCount();
            askedWhenPosted = runner().asked().size();
        });
    // Drops the questions recorded for the two cuts, so that the counts below start from zero.
    runner().reset();
    shot->lstTakesThisSlate->selectRow(1);
    runner().answer(2); // YES, delete
    runner().answer(1); // OK to the folder's alert
    // The click runs the whole deletion before it returns, using up the two queued answers in
    // turn.
    QTest::mouseClick(shot->cmdTakeDelete, Qt::LeftButton);

    EXPECT_EQ(rowsWhenPosted, 1);
    EXPECT_EQ(askedWhenPosted, 1) << "only the delete question before the notice";
    ASSERT_EQ(runner().asked().size(), 2);
    EXPECT_EQ(runner().lastAsked().title, QStringLiteral("Error"));
    EXPECT_TRUE(runner().lastAsked().message.startsWith(QStringLiteral("Shot Window, takeDelete")));
    EXPECT_TRUE(runner().lastAsked().message.contains(takeFolder));
    EXPECT_EQ(shot->takesThisSlate().size(), 1);
    EXPECT_EQ(shot->currentTake()->takeNumber(), 1);
    EXPECT_TRUE(QFileInfo(takeFolder).isDir()) << "the folder stays where it was";
    NotificationCenter::defaultCenter().removeObserver(&observer);
    QDir(dir.filePath(QStringLiteral("Deep"))).removeRecursively();
}
