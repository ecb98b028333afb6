// The representative-photos window in its four modes, on real production files and real JPEG stills in the
// take folders under the master data folder.

#include "PhotosFixture.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Scene.h"
#include "support/Screenshot.h"

#include <QDialog>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// Stored records of the take, deleted ones too, as the file holds them.
struct StoredPhoto {
    QString fileName;
    bool deleted;
    QSize size;
};
// Reads the table with plain SQL instead of through the window or the records, so a test sees what
// was really saved. Rows come in rowid order, which lets tests address them by the order they were
// added, and a removed photo keeps its place with deleted set.
QList<StoredPhoto> storedPhotos(Production &production, const QString &takeUUID)
{
    QList<StoredPhoto> found;
    Statement st = production.database()->prepare(QStringLiteral(
        "SELECT FileName, DeletedFlag, Photo FROM tblTakePhoto WHERE TakeUUID = ? ORDER BY rowid"));
    st.bindAll({takeUUID});
    // The picture is decoded only to learn its pixel size; a blob that is no readable image would
    // give an empty size.
    while (st.step())
        found << StoredPhoto{st.text(0), st.integer(1) != 0, QImage::fromData(st.blob(2)).size()};
    return found;
}

// The three record pointers are null until openHarbourLights has run, so each test opens the
// document before it uses them or writes stills.
class RepPhotosTest : public PhotosTest {
protected:
    // "Harbour Lights": scene 12, slate "12A/B, 13" with take 3 (no representative photos yet).
    Document *openHarbourLights()
    {
        // The title is set explicitly because both the window title and the path of the take
        // folder are built from it.
        Document *document = openProduction(QStringLiteral("Harbour Lights"), [&](ProductionBuilder &b) {
            b.production()->setTitle(QStringLiteral("Harbour Lights"));
            b.production()->save();
            scene12 = b.addScene(QStringLiteral("12"));
            shot = b.addShot(scene12, nullptr, QStringLiteral("12A/B, 13"));
            take = b.addTake(shot, 3);
            addClip(b, shot, take, QStringLiteral("Active"));
        });
        return document;
    }
    std::shared_ptr<Scene> scene12;
    std::shared_ptr<Shot> shot;
    std::shared_ptr<Take> take;
};

// One long session in which each step starts from the lists and the selection the previous step
// left, so steps can't be reordered or dropped without changing the later expectations.
TEST_F(RepPhotosTest, ATakeWithoutPhotosOpensOnItsFolderAndTheStillsBecomeAndStopBeingRepresentative)
{
    Document *document = openHarbourLights();
    ASSERT_NE(document, nullptr);
    Production &production = *document->currentProduction();
    // Only .jpg in any letter case counts; oldest first.
    writeStill(production, shot, 3, QStringLiteral("IMG_1.JPG"), still(864, 576, QColor(40, 90, 160)), 30);
    // The ages of 30, 90 and 10 seconds give the order img_0.jpg, IMG_1.JPG, IMG_9.jpg, which
    // differs from the order of writing. A listing that ignored the file times could therefore be
    // noticed.
    writeStill(production, shot, 3, QStringLiteral("img_0.jpg"), still(300, 200, QColor(160, 90, 40)), 90);
    writeStill(production, shot, 3, QStringLiteral("IMG_9.jpg"), still(432, 300, QColor(60, 140, 60)), 10);
    // This file and notes.txt below lie in the folder only to be passed over: neither name may
    // turn up in the list.
    writeStill(production, shot, 3, QStringLiteral("IMG_2.jpeg"), still(64, 48, Qt::gray));
    QFile notes(takeFolder(production, shot, 3) + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    // The folder is named after the first slate of "12A/B, 13" alone, with its slash turned into a
    // dash so that it remains one path component; the take number is the last level.
    EXPECT_TRUE(takeFolder(production, shot, 3).endsWith(QStringLiteral("/Harbour Lights/12A-B/3")));

    int posted = 0;
    QString postedTake;
    QObject observer;
    // The callback writes to locals of this test, so the observer is removed at the end, before
    // they go out of scope. The take's UUID is noted only when the notification carries exactly
    // one take; otherwise postedTake becomes empty and the comparison below fails.
    NotificationCenter::defaultCenter().addObserver(&observer, RepPhotosChanged, [&](const Notification &n) {
        ++posted;
        const auto takes = n.objectAs<RecordList<Take>>();
        postedTake = takes.size() == 1 && takes.front() ? takes.front()->takeUUID() : QString();
    });

    document->showPhotosForTakeUUID(take->takeUUID());
    ASSERT_EQ(photoWindows(document).size(), 1);
    RepPhotosWindowController &w = *photoWindows(document).first();
    EXPECT_EQ(w.document(), document);
    EXPECT_TRUE(w.window()->isVisible());
    EXPECT_EQ(w.window()->windowTitle(), QStringLiteral("Harbour Lights: Photos for Slate 12A/B, 13:3"));
    EXPECT_TRUE(w.repPhotos().isEmpty());
    EXPECT_EQ(w.cmdAdditional->text(), QStringLiteral("Hide Other Photos")) << "no photos: the folder shows";
    EXPECT_EQ(otherFileNames(w), (QStringList{"img_0.jpg", "IMG_1.JPG", "IMG_9.jpg"}));
    // Nothing has been picked in the folder list yet, so there is no file to make representative.
    EXPECT_FALSE(w.cmdRep->isEnabled());

    // The second of three becomes representative: stored at 432 wide, the file left in place.
    w.lstOtherPhotos->selectRow(1);
    EXPECT_EQ(w.previewImage().size(), QSize(864, 576)) << "the file itself, at full size";
    EXPECT_TRUE(w.cmdRep->isEnabled() && w.cmdDiscard->isEnabled());
    w.cmdRep->click();
    ASSERT_EQ(storedPhotos(production, take->takeUUID()).size(), 1);
    EXPECT_EQ(storedPhotos(production, take->takeUUID()).first().fileName, QStringLiteral("IMG_1.JPG"));
    // 864 by 576 scaled to a width of 432 keeps its proportions: 576 * 432 / 864 = 288.
    EXPECT_EQ(storedPhotos(production, take->takeUUID()).first().size, QSize(432, 288));
    EXPECT_TRUE(QFileInfo::exists(takeFolder(production, shot, 3) + QStringLiteral("/IMG_1.JPG")));
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(postedTake, take->takeUUID());
    EXPECT_EQ(repFileNames(w), QStringList{"IMG_1.JPG"});
    EXPECT_EQ(w.lstRepPhotos->model()->index(0, 0).data().toString(), QStringLiteral("12A/B, 13:3"));
    EXPECT_EQ(w.lstRepPhotos->model()->index(0, 1).data(Qt::DecorationRole).value<QPixmap>().width(), 80);
    // A file that has become representative leaves the folder list, although it still lies on
    // disk.
    EXPECT_EQ(otherFileNames(w), (QStringList{"img_0.jpg", "IMG_9.jpg"}));
    // The list was img_0, IMG_1, IMG_9. With row 1 taken out, IMG_9 moves up into row 1 and is
    // selected, which is why the next click needs no selectRow.
    EXPECT_EQ(w.lstOtherPhotos->selectionModel()->selectedRows().first().row(), 1) << "the row it left";

    // The last of the list (past the end afterwards: the new last row), then the last one of all.
    w.cmdRep->click();
    // IMG_9 was row 1 and the list now has one entry, so row 1 no longer exists and the selection
    // falls back to row 0.
    EXPECT_EQ(otherFileNames(w), QStringList{"img_0.jpg"});
    EXPECT_EQ(w.lstOtherPhotos->selectionModel()->selectedRows().first().row(), 0);
    w.cmdRep->click();
    EXPECT_TRUE(w.allPhotos().isEmpty());
    EXPECT_EQ(w.cmdAdditional->text(), QStringLiteral("Additional Photos")) << "the empty list hides";
    // Representative photos stand in the order they were chosen, not by file time: img_0.jpg is
    // the oldest file and comes last.
    EXPECT_EQ(repFileNames(w), (QStringList{"IMG_1.JPG", "IMG_9.jpg", "img_0.jpg"}));
    EXPECT_EQ(w.lstRepPhotos->selectionModel()->selectedRows().first().row(), 2) << "the new record";
    EXPECT_EQ(storedPhotos(production, take->takeUUID()).at(1).size, QSize(432, 300)) << "exactly 432 wide";
    EXPECT_EQ(storedPhotos(production, take->takeUUID()).at(2).size, QSize(300, 200)) << "narrower: its own";
    // One notification for each of the three clicks.
    EXPECT_EQ(posted, 3);

    // Removing asks; NO keeps it, YES deletes the record (not the file) and lists the file again.
    w.lstRepPhotos->selectRow(0);
    EXPECT_TRUE(w.cmdRemove->isEnabled());
    // The answer is queued before the click, because the click asks its question and waits for the
    // reply. Here 1 is the NO button and 2 is YES.
    runner().answer(1);
    w.cmdRemove->click();
    EXPECT_EQ(w.repPhotos().size(), 3);
    EXPECT_EQ(posted, 3);
    runner().answer(2);
    w.cmdRemove->click();
    // Two questions in the whole session, both from Remove: making a photo representative asks
    // nothing.
    ASSERT_EQ(runner().asked().size(), 2);
    EXPECT_EQ(runner().asked().last().title, localized(QStringLiteral("MESSAGE68TITLE")));
    EXPECT_EQ(repFileNames(w), (QStringList{"IMG_9.jpg", "img_0.jpg"}));
    EXPECT_EQ(w.lstRepPhotos->selectionModel()->selectedRows().first().row(), 0)
        << "row 0 removed: new row 0";
    // Removal only flags the record. IMG_1.JPG was stored first, so it is still the first row read
    // back, now marked as deleted.
    EXPECT_TRUE(storedPhotos(production, take->takeUUID()).first().deleted);
    EXPECT_TRUE(QFileInfo::exists(takeFolder(production, shot, 3) + QStringLiteral("/IMG_1.JPG")));
    // The folder list had hidden itself when it ran empty; with a file to offer again it opens
    // without a click on the toggle.
    EXPECT_EQ(w.cmdAdditional->text(), QStringLiteral("Hide Other Photos"));
    EXPECT_EQ(otherFileNames(w), QStringList{"IMG_1.JPG"});
    // Only the confirmed removal notified; the refused one left the count at 3.
    EXPECT_EQ(posted, 4);

    // A window for a take with records opens on row 0, previewed from the file while it is there and from
    // the stored copy once it is gone. Every call opens one more window.
    QFile::remove(takeFolder(production, shot, 3) + QStringLiteral("/IMG_9.jpg"));
    document->showPhotosForTakeUUID(take->takeUUID());
    ASSERT_EQ(photoWindows(document).size(), 2);
    RepPhotosWindowController &again = *photoWindows(document).last();
    // This take has records, so the window starts with the folder list hidden, unlike the first
    // window, which found none.
    EXPECT_EQ(again.cmdAdditional->text(), QStringLiteral("Additional Photos"));
    EXPECT_EQ(again.lstRepPhotos->selectionModel()->selectedRows().first().row(), 0);
    // Row 0 is IMG_9.jpg, whose file was just deleted, so this picture can only come from the
    // record, where it was stored at 432 by 300.
    EXPECT_EQ(again.previewImage().size(), QSize(432, 300)) << "the stored copy";
    again.lstRepPhotos->selectRow(1);
    EXPECT_EQ(again.previewImage().size(), QSize(300, 200));
    NotificationCenter::defaultCenter().removeObserver(&observer);
}

// Goes through the three ways of answering the question, NO, Escape and YES, on the same selected
// file; the first two must leave the file and the selection as they were for the next click to
// work.
TEST_F(RepPhotosTest, DiscardingAFileAsksDeletesItFromDiskAndTellsNoOne)
{
    Document *document = openHarbourLights();
    ASSERT_NE(document, nullptr);
    Production &production = *document->currentProduction();
    // The age of 20 seconds against 10 makes a.jpg the older file and so row 0, the one selected
    // below.
    const QString a = writeStill(production, shot, 3, QStringLiteral("a.jpg"), still(120, 90, Qt::red), 20);
    const QString b = writeStill(production, shot, 3, QStringLiteral("b.jpg"), still(120, 90, Qt::blue), 10);
    int posted = 0;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(&observer, RepPhotosChanged,
                                                    [&](const Notification &) { ++posted; });
    document->showPhotosForTakeUUID(take->takeUUID());
    RepPhotosWindowController &w = *photoWindows(document).first();
    w.lstOtherPhotos->selectRow(0);
    runner().answer(1);
    w.cmdDiscard->click();
    EXPECT_TRUE(QFileInfo::exists(a)) << "NO keeps the file";
    // Instead of a fixed number, this handler plays the user: it shows the real dialog, presses
    // Escape in it and returns the result the dialog set itself. The check thus covers how the
    // dialog maps Escape, not just how the window treats a NO.
    runner().answerWith([](const ModalRequest &request) {
        auto *dialog = qobject_cast<QDialog *>(request.widget);
        dialog->show();
        QTest::keyClick(dialog, Qt::Key_Escape);
        return dialog->result();
    });
    w.cmdDiscard->click();
    EXPECT_TRUE(QFileInfo::exists(a)) << "Escape answers NO";
    runner().answer(2);
    w.cmdDiscard->click();
    EXPECT_EQ(runner().asked().last().title, localized(QStringLiteral("MESSAGE1020TITLE")));
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_TRUE(QFileInfo::exists(b));
    EXPECT_EQ(otherFileNames(w), QStringList{"b.jpg"});
    // The preview is cleared with the discarded file, even though b.jpg is still listed.
    EXPECT_TRUE(w.previewImage().isNull());
    // Discarding touches a file and no record, so there is no change of representative photos to
    // announce.
    EXPECT_EQ(posted, 0);
    EXPECT_TRUE(storedPhotos(production, take->takeUUID()).isEmpty());
    NotificationCenter::defaultCenter().removeObserver(&observer);
}

// Matches a record named IMG_3.JPG against a file named img_3.jpg, then checks the folder toggle
// for a take that has no folder at all.
TEST_F(RepPhotosTest, AFolderFileIsNotListedWhenAShownRecordHasItsNameInAnyLetterCase)
{
    Document *document = openHarbourLights();
    ASSERT_NE(document, nullptr);
    Production &production = *document->currentProduction();
    writeStill(production, shot, 3, QStringLiteral("img_3.jpg"), still(100, 80, Qt::red));
    writeStill(production, shot, 3, QStringLiteral("img_4.jpg"), still(100, 80, Qt::green));
    // The record is inserted directly rather than by choosing the file in a window, since that
    // would copy the file's own spelling and the two names would not differ in case. It must be in
    // the database before the window opens and reads it.
    auto stored = std::make_shared<TakePhoto>();
    stored->setProductionUUID(production.productionUUID());
    stored->setTakeUUID(take->takeUUID());
    stored->setFileName(QStringLiteral("IMG_3.JPG"));
    stored->setPhoto(jpegOf(still(100, 80, Qt::red)));
    stored->insertIntoDatabase(production.database(), true);
    document->showPhotosForTakeUUID(take->takeUUID());
    RepPhotosWindowController &w = *photoWindows(document).first();
    // The take has a record, so the folder list starts hidden and the first click opens it.
    w.cmdAdditional->click();
    EXPECT_EQ(w.cmdAdditional->text(), QStringLiteral("Hide Other Photos"));
    EXPECT_EQ(otherFileNames(w), QStringList{"img_4.jpg"});
    w.cmdAdditional->click();
    // Hiding the folder list also empties it; allPhotos holds files only while the list is shown.
    EXPECT_TRUE(w.allPhotos().isEmpty());
    EXPECT_EQ(w.cmdAdditional->text(), QStringLiteral("Additional Photos"));

    // A take whose folder does not exist: the list is empty, the toggle still switches.
    auto other = production.getTakeForUUID(take->takeUUID());
    // The take number is the last part of the folder path, so 44 points the take at a folder that
    // was never made. Its record belongs to the take's UUID and stays with it.
    other->setTakeNumber(44);
    other->save();
    document->showPhotosForTakeUUID(take->takeUUID());
    // The earlier window is still open, so the new one is the last in the list, not the first.
    RepPhotosWindowController &none = *photoWindows(document).last();
    EXPECT_EQ(none.cmdAdditional->text(), QStringLiteral("Additional Photos")) << "it has a record";
    none.cmdAdditional->click();
    EXPECT_EQ(none.cmdAdditional->text(), QStringLiteral("Hide Other Photos"));
    EXPECT_TRUE(none.allPhotos().isEmpty());
}

TEST(RepPhotosReduction, ImagesAreReducedToTheWidthOnlyWhenTheyAreThatWideOrWider)
{
    // The cases lie around the limit: 432 at a limit of 432 stays 432 by 300, 864 halves to 432 by
    // 288, 160 by 120 halves to 80 by 60, and 79 against a limit of 80 is left alone instead of
    // being enlarged.
    const struct {
        QSize size;
        int width;
        QSize reduced;
    } cases[] = {
        {{432, 300}, 432, {432, 300}}, {{300, 200}, 432, {300, 200}}, {{864, 576}, 432, {432, 288}},
        {{160, 120}, 80, {80, 60}},    {{79, 40}, 80, {79, 40}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size.width());
        QImage image(c.size, QImage::Format_RGB32);
        image.fill(Qt::white);
        EXPECT_EQ(RepPhotosWindowController::reducedToWidth(image, c.width).size(), c.reduced);
    }
}

// Scenes 12 and 14A: slate 1 on 12 (take 1 circled, take 2 active), slate 2 on both (take 1 circled on
// two cameras), slate 3 on 14A (take 1 held); each take with one photo.
class SceneModesTest : public PhotosTest {
protected:
    // Builds the production described above. With twoEpisodes set, scene 14A is moved to a second
    // episode, which changes nothing about shots, takes or photos but gives window titles an
    // episode to name.
    Document *openScenes(bool twoEpisodes)
    {
        return openProduction(QStringLiteral("Scenes"), [&](ProductionBuilder &b) {
            b.production()->setTitle(QStringLiteral("Tide"));
            b.production()->save();
            s12 = b.addScene(QStringLiteral("12"));
            s14A = b.addScene(QStringLiteral("14A"));
            if (twoEpisodes) {
                // The episode the builder already made gets the number 101 and keeps scene 12;
                // only 14A is reassigned below.
                auto first = b.production()->getEpisodeForUUID(b.episodeUUID());
                first->setEpisodeNumber(QStringLiteral("101"));
                first->save();
                auto second = b.insert<Episode>([](Episode &e) {
                    e.setEpisodeNumber(QStringLiteral("102"));
                    e.setTitle(QStringLiteral("Episode 102"));
                    e.setSortOrder(2);
                });
                s14A->setEpisodeUUID(second->episodeUUID());
                s14A->save();
            }
            auto one = b.addShot(s12, nullptr, QStringLiteral("1"));
            auto two = b.addShot(s12, nullptr, QStringLiteral("2"));
            // The extra link puts slate 2 in both scenes, so its take can be reached twice when
            // both scenes are asked for.
            b.addShotScene(two, s14A);
            auto three = b.addShot(s14A, nullptr, QStringLiteral("3"));
            t11 = b.addTake(one, 1);
            t12 = b.addTake(one, 2);
            t21 = b.addTake(two, 1);
            t31 = b.addTake(three, 1);
            addClip(b, one, t11, QStringLiteral("Circle"));
            addClip(b, one, t12, QStringLiteral("Active"));
            addClip(b, two, t21, QStringLiteral("Circle"));
            // A second circled clip of the same take, on a camera of its own, is another way for
            // the take to be found twice. The lists must still show its photo once.
            addClip(b, two, t21, QStringLiteral("Circle"));
            addClip(b, three, t31, QStringLiteral("Hold"));
            const QColor colors[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
            int i = 0;
            for (const auto &t : {t11, t12, t21, t31}) {
                // P1 to P4 belong to t11, t12, t21 and t31 in that order, so a list of file names
                // tells which takes were found. Only records are made here; no still is written to
                // a take folder.
                addRepPhoto(b, t,
                            QStringLiteral("P%1.jpg").arg(t == t11   ? 1
                                                          : t == t12 ? 2
                                                          : t == t21 ? 3
                                                                     : 4),
                            still(200, 150, colors[i]));
                ++i;
            }
        });
    }
    // Set by openScenes and null before it. In the take names the first digit is the slate and the
    // second the take number, so t21 is take 1 of slate 2.
    std::shared_ptr<Scene> s12, s14A;
    std::shared_ptr<Take> t11, t12, t21, t31;
};

// Opens the modes one after another in the same document without closing them, so each new window
// is fetched as the last of the list.
TEST_F(SceneModesTest, SceneModesListCircledTakesOnceAndComparisonEveryTakeOfTheShotsScenes)
{
    Document *document = openScenes(false);
    ASSERT_NE(document, nullptr);
    Production &production = *document->currentProduction();
    const RecordList<Scene> both{production.getSceneForUUID(s12->sceneUUID()),
                                 production.getSceneForUUID(s14A->sceneUUID())};

    document->showRepPhotosForScenes(both);
    RepPhotosWindowController &scenes = *photoWindows(document).last();
    // P2 is missing because its clip is Active and P4 because its clip is on Hold. P3 is reached
    // through two scenes and two clips and still appears once.
    EXPECT_EQ(repFileNames(scenes), (QStringList{"P1.jpg", "P3.jpg"})) << "circled only, each take once";
    EXPECT_EQ(scenes.window()->windowTitle(), QStringLiteral("Tide: Circle Take Photos for Scenes: 12, 14A"));
    EXPECT_EQ(scenes.lblTitle->text(), QStringLiteral("Representative for Scene"));
    EXPECT_FALSE(scenes.cmdAdditional->isEnabled());
    EXPECT_FALSE(scenes.cmdRemove->isEnabled()) << "also with row 0 selected";
    EXPECT_TRUE(scenes.cmdCompare->isHidden());
    EXPECT_EQ(scenes.lstRepPhotos->selectionModel()->selectedRows().first().row(), 0);

    document->showPhotosForSceneUUID(s14A->sceneUUID());
    RepPhotosWindowController &scene = *photoWindows(document).last();
    // Scene 14A holds slate 2 through the extra link and slate 3 as its own; of these only slate 2
    // has a circled take.
    EXPECT_EQ(repFileNames(scene), QStringList{"P3.jpg"}) << "the held take is left out";
    EXPECT_EQ(scene.window()->windowTitle(), QStringLiteral("Tide: Circle Take Photos for Scene: 14A"));
    EXPECT_FALSE(scene.cmdAdditional->isEnabled());

    // Comparison: every take of any status with a clip in a scene of the take's shot, its own shot too.
    document->showPhotosForTakeUUID(t11->takeUUID());
    RepPhotosWindowController &takeWindow = *photoWindows(document).last();
    EXPECT_FALSE(takeWindow.cmdCompare->isHidden());
    takeWindow.cmdCompare->click();
    // Compare opens a further window and leaves the take window as it is, so the last window is
    // fetched anew here.
    RepPhotosWindowController &comparison = *photoWindows(document).last();
    ASSERT_NE(&comparison, &takeWindow);
    EXPECT_EQ(comparison.mode(), RepPhotosWindowController::Mode::Comparison);
    // The shot of t11 is in scene 12 only, which also holds slate 2: that gives P1, P2 and P3.
    // Slate 3 is in 14A alone, so P4 stays out. The Active take counts here, unlike in the scene
    // modes.
    EXPECT_EQ(repFileNames(comparison), (QStringList{"P1.jpg", "P2.jpg", "P3.jpg"}));
    EXPECT_EQ(comparison.window()->windowTitle(), QStringLiteral("Tide: Comparing Photos for Slate 1:1"));
    EXPECT_TRUE(comparison.cmdCompare->isHidden());
    comparison.lstRepPhotos->selectRow(2);
    // Comparison lets a record be removed, where the scene modes keep the button disabled even
    // with a row selected.
    EXPECT_TRUE(comparison.cmdRemove->isEnabled());

    // A scene of no circled take: both lists empty, nothing to toggle or remove.
    document->showPhotosForSceneUUID(QStringLiteral("no-such-scene"));
    // An unknown scene still opens a window, just one with nothing in it.
    RepPhotosWindowController &empty = *photoWindows(document).last();
    EXPECT_TRUE(empty.repPhotos().isEmpty() && empty.allPhotos().isEmpty());
    EXPECT_FALSE(empty.cmdAdditional->isEnabled() || empty.cmdRemove->isEnabled());

    // Closing gives the records back and empties the lists; the document lets the window go.
    const int before = int(photoWindows(document).size());
    // The reference scenes is not used after this click, since the document no longer holds its
    // controller; only the count of windows is compared.
    scenes.cmdDone->click();
    EXPECT_EQ(int(photoWindows(document).size()), before - 1);
}

TEST_F(SceneModesTest, WithTwoEpisodesEachSceneOfTheTitleCarriesItsEpisodeNumber)
{
    Document *document = openScenes(true);
    ASSERT_NE(document, nullptr);
    Production &production = *document->currentProduction();
    document->showRepPhotosForScenes(
        {production.getSceneForUUID(s12->sceneUUID()), production.getSceneForUUID(s14A->sceneUUID())});
    // The same two scenes give plain "12, 14A" in the test with one episode; the numbers in
    // brackets come with the second episode.
    EXPECT_EQ(photoWindows(document).last()->window()->windowTitle(),
              QStringLiteral("Tide: Circle Take Photos for Scenes: 12 (101), 14A (102)"));
}

TEST_F(SceneModesTest, AWindowResizedBelowItsSmallestSizeKeepsThatSize)
{
    Document *document = openScenes(false);
    ASSERT_NE(document, nullptr);
    document->showPhotosForSceneUUID(s12->sceneUUID());
    QWidget *window = photoWindows(document).last()->window();
    // Both sides are asked for below the limit, 400 against 650 and 200 against 400, so width and
    // height are each shown to be held. A larger window would pass too.
    window->resize(400, 200);
    EXPECT_GE(window->width(), 650);
    EXPECT_GE(window->height(), 400);
}

// Sets up a window with two chosen photos and one left over, then saves its picture.
TEST_F(RepPhotosTest, Screenshot)
{
    Document *document = openHarbourLights();
    ASSERT_NE(document, nullptr);
    Production &production = *document->currentProduction();
    // A harbour at dusk, a boat deck and a close-up: three stills of take 3, two chosen.
    const auto scene = [](QColor sky, QColor sea, QColor thing, int variant) {
        QImage image(640, 426, QImage::Format_RGB32);
        QPainter p(&image);
        // The sky gradient spans the upper 250 rows and the sea fills the other 176 of the 426.
        QLinearGradient gradient(0, 0, 0, 250);
        gradient.setColorAt(0, sky.lighter(130));
        gradient.setColorAt(1, sky);
        p.fillRect(0, 0, 640, 250, gradient);
        p.fillRect(0, 250, 640, 176, sea);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(250, 220, 150));
        p.setPen(Qt::NoPen);
        // Each variant shifts the sun 60 pixels left and the boat 90 right, so the three stills
        // can be told apart: the sun's centre is at x 480, 420 and 360.
        p.drawEllipse(QPoint(480 - variant * 60, 200), 40, 40);
        p.setBrush(thing);
        p.drawPolygon(QPolygon({QPoint(120 + variant * 90, 300), QPoint(340 + variant * 90, 300),
                                QPoint(310 + variant * 90, 340), QPoint(150 + variant * 90, 340)}));
        p.fillRect(220 + variant * 90, 170, 8, 130, thing.darker(130));
        return image;
    };
    // Ages of 300, 200 and 100 seconds list the stills in the order they are written here.
    writeStill(production, shot, 3, QStringLiteral("12A-B00320240501140309.jpg"),
               scene(QColor(230, 120, 70), QColor(40, 60, 100), QColor(60, 40, 30), 0), 300);
    writeStill(production, shot, 3, QStringLiteral("12A-B00320240501140318.jpg"),
               scene(QColor(200, 110, 90), QColor(35, 55, 95), QColor(150, 40, 30), 1), 200);
    writeStill(production, shot, 3, QStringLiteral("12A-B00320240501140327.jpg"),
               scene(QColor(120, 100, 140), QColor(30, 45, 80), QColor(220, 220, 220), 2), 100);
    document->showPhotosForTakeUUID(take->takeUUID());
    RepPhotosWindowController &w = *photoWindows(document).first();
    w.lstOtherPhotos->selectRow(0);
    w.cmdRep->click();
    // After the first choice two files remain, so row 1 is now the third still and the middle one
    // is left in the folder list.
    w.lstOtherPhotos->selectRow(1);
    w.cmdRep->click();
    ASSERT_EQ(w.repPhotos().size(), 2);
    w.window()->resize(960, 600);
    // Choosing a photo moves the selection to the new record, so the first one is selected again
    // for the picture.
    w.lstRepPhotos->selectRow(0);
    EXPECT_FALSE(saveScreenshot(w.window(), QStringLiteral("RepPhotosWindowController")).isEmpty());
}

} // namespace
