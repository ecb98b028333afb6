// The slates, wild tracks and setups of a loaded day, and slate rows dragged onto another day.

#include "shootdays/ShootDaysFixture.h"

#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "shootdays/ShootDayClipRowsModel.h"
#include "shootdays/ShootDayClips.h"
#include "shootdays/ShootDayListModel.h"
#include "shootdays/ShootDaysViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QStandardItemModel>

namespace {

// Builds small productions of slates, takes and cameras and checks what the shoot-day window makes
// of them. SetUp leaves two days and scene 12, and the camera and take helpers add the records
// that become clip rows. Apart from the setups test, which calls ShootDayClips directly, the tests
// finish their first records, then create a ShootDaysViewController, refresh its day list and
// choose the day. Only then do they read its rows, totals and setups. Model rows are numbered one
// higher than vc.shots(), because the search row stands at model row 0.
class DayClips : public ShootDaysFixture {
protected:
    // Index 0 is the other day, used as a drop target or for rows that must stay out; index 1 is
    // the day most tests load.
    RecordList<StripBoardDay> days;
    std::shared_ptr<Scene> twelve;

    void SetUp() override
    {
        // The base fixture comes first, since the board, the days and the scene below are made
        // through it.
        ShootDaysFixture::SetUp();
        auto board = mainBoard();
        givePhase(board, QDate(2026, 3, 2));
        days = addDays(board, {{1, 1}, {2, 2}});
        twelve = b().addScene(QStringLiteral("12"), 8);
    }

    // Makes a new camera type on each call, even for a title used before, so camera A of two
    // slates has two types with equal sort orders. A non-empty setup holds the UUID of another
    // camera and links this one to it.
    std::shared_ptr<Camera> camera(const std::shared_ptr<Shot> &shot, const QString &title,
                                   const QString &setup = {})
    {
        // Camera types stand in the list in the order of their letters.
        auto type = b().insert<CameraType>([&](CameraType &t) {
            t.setTitle(title);
            // The letter's character code is the order: "A" gives 65 and "B" 66. An empty title
            // gives 0, which also keeps at(0) from reading past the end.
            t.setSortOrder(title.isEmpty() ? 0 : title.at(0).unicode());
        });
        return b().insert<Camera>([&](Camera &c) {
            c.setShotUUID(shot->shotUUID());
            c.setCameraTypeUUID(type->cameraTypeUUID());
            c.setCameraTypeTitle(title);
            c.setSetupUUID(setup);
        });
    }

    // A take of the shot seen by each camera.
    void take(const std::shared_ptr<Shot> &shot, qint64 number, const QList<std::shared_ptr<Camera>> &cameras)
    {
        auto t = b().addTake(shot, number);
        for (const auto &c : cameras) {
            // One clip per camera: a take seen by A and B adds two clips and so two rows. An empty
            // camera list would leave the take without clips.
            auto clip = b().addClip(t);
            clip->setCameraUUID(c->cameraUUID());
            clip->setTakeComplete(true);
            clip->save();
        }
    }
};

TEST_F(DayClips, SlateTotalsCountSlatesAndClips)
{
    auto day = days.at(1);
    auto s12 = b().addShot(twelve, day, QStringLiteral("12"));
    s12->setSortOrder(1);
    s12->save();
    auto s12a = b().addShot(twelve, day, QStringLiteral("12A"));
    s12a->setSortOrder(2);
    s12a->save();
    const auto a = camera(s12, QStringLiteral("A")), bb = camera(s12, QStringLiteral("B"));
    const auto a2 = camera(s12a, QStringLiteral("A")), b2 = camera(s12a, QStringLiteral("B"));
    // Slate 12 has two takes on two cameras, which is four clips, and 12A has one take on two
    // cameras, which is two more: six in all.
    take(s12, 1, {a, bb});
    take(s12, 2, {a, bb});
    take(s12a, 1, {a2, b2});
    // The wild track must raise only its own total; the slate count stays at 2.
    b().addShot(twelve, day, QStringLiteral("WT1"), QStringLiteral("Wild Track"));
    ShootDaysViewController vc(nullptr, b().production());
    vc.listPane().refreshShootDays();
    vc.setCurrentlyEditingShootDay(day);
    EXPECT_EQ(vc.lblTotalSlateShots->text(), QStringLiteral("Slates: 2"));
    EXPECT_EQ(vc.lblTotalSlateClips->text(), QStringLiteral("Clips: 6"));
    EXPECT_EQ(vc.lblTotalWildTracks->text(), QStringLiteral("Wild Tracks: 1"));
    EXPECT_EQ(vc.slatesModel()->rowCount(), 7); // the search row and six clips
    // Model row 1 is the first clip row, here slate 12, take 1.
    EXPECT_EQ(vc.slatesModel()
                  ->index(1, ShootDayClipRowsModel::columnOf(QStringLiteral("openShot")))
                  .data()
                  .toString(),
              QStringLiteral("12"));
    // A setup is one camera on one slate, so the second take of slate 12 adds none: A and B on 12,
    // A and B on 12A.
    EXPECT_EQ(vc.logPane().setups().size(), 4);
}

TEST_F(DayClips, TheDaysRowsComeInFaceSheetOrderWithWhatEachIsStillWaitingFor)
{
    auto day = days.at(1);
    // Entered out of order: slate 13 (sort order 2) before slate 12 (1), take 2 before take 1.
    auto s13 = b().addShot(twelve, day, QStringLiteral("13"));
    s13->setSortOrder(2);
    s13->save();
    auto s12 = b().addShot(twelve, day, QStringLiteral("12"));
    s12->setSortOrder(1);
    s12->save();
    auto s14 = b().addShot(twelve, day, QStringLiteral("14")); // no take yet
    s14->setSortOrder(3);
    s14->save();
    const auto b12 = camera(s12, QStringLiteral("B")), a12 = camera(s12, QStringLiteral("A"));
    // Take 2 goes in before take 1 and camera B before camera A, so rows left in order of entry
    // would fail the table below.
    take(s12, 2, {b12, a12});
    take(s12, 1, {b12, a12});
    auto waiting = b().addTake(s13, 1); // rolled, no camera yet
    // A clip taken off its take and one of another day are not the day's rows.
    auto gone = b().addClip(waiting);
    // The clip borrows slate 12's camera A, so if it were still counted it would put a camera on
    // slate 13's row, which is expected to be blank there.
    gone->setCameraUUID(a12->cameraUUID());
    gone->deleteFromDatabaseWithGroupUUID(QString());
    take(b().addShot(twelve, days.at(0), QStringLiteral("1")), 1, {a12});
    // The editor description reaches a clip through its take's camera setting.
    auto setting = b().insert<CameraSetting>([&](CameraSetting &cs) {
        cs.setCameraUUID(a12->cameraUUID());
        cs.setEditorDescription(QStringLiteral("Wide on the pier"));
    });
    // The take helper returns nothing, so take 1 is fetched from the production and picked by its
    // number.
    RecordList<Take> takes;
    p().retainTakesForShotUUID(takes, s12->shotUUID());
    const auto take1 =
        *std::find_if(takes.begin(), takes.end(), [](const auto &t) { return t->takeNumber() == 1; });
    // The chain runs from the clip to this link, and from the link to the camera setting with the
    // text. The clip has to be saved with the link's UUID, or its description column stays empty.
    auto link = b().insert<TakeCameraSetting>([&](TakeCameraSetting &l) {
        l.setTakeUUID(take1->takeUUID());
        l.setCameraSettingUUID(setting->cameraSettingUUID());
    });
    RecordList<Clip> clips;
    p().retainClipsForTakeUUID(clips, take1->takeUUID());
    // Take 1 has a clip for each camera and only A's gets the link, so row 1 shows the description
    // and row 2, camera B, shows none.
    for (const auto &clip : std::as_const(clips))
        if (clip->cameraUUID() == a12->cameraUUID()) {
            clip->setTakeCameraSettingUUID(link->takeCameraSettingUUID());
            clip->save();
        }

    ShootDaysViewController vc(nullptr, b().production());
    vc.listPane().refreshShootDays();
    vc.setCurrentlyEditingShootDay(day);
    const auto *model = vc.slatesModel();
    const auto cell = [&](int row, const char *column) {
        return model->index(row, ShootDayClipRowsModel::columnOf(QString::fromLatin1(column)))
            .data()
            .toString();
    };
    // slate (where a new one starts), take, camera, editor description, and the key the row is dragged by
    struct Row {
        const char *slate, *take, *camera, *description;
    };
    // The slate is given only on the first of its rows, so three of slate 12's four rows are blank
    // there. Slate 13 has a take but no camera, and slate 14 has neither.
    const QList<Row> expected{{"12", "1", "A", "Wide on the pier"},
                              {"", "1", "B", ""},
                              {"", "2", "A", ""},
                              {"", "2", "B", ""},
                              {"13", "1", "", ""},
                              {"14", "", "", ""}};
    // Stops the test on a wrong count, because the loop indexes vc.shots() by the length of the
    // expected list.
    ASSERT_EQ(vc.shots().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cell(i + 1, "openShot"), QString::fromLatin1(expected[i].slate));
        EXPECT_EQ(cell(i + 1, "displayTakeNumber"), QString::fromLatin1(expected[i].take));
        EXPECT_EQ(cell(i + 1, "cameraTypeDescription"), QString::fromLatin1(expected[i].camera));
        EXPECT_EQ(cell(i + 1, "editorDescription"), QString::fromLatin1(expected[i].description));
        const auto &row = *vc.shots().at(i);
        // The key falls back from clip to take to shot: the first four rows use their clip, slate
        // 13's row its take and slate 14's row its shot. Even a row with nothing logged can
        // therefore be dragged.
        EXPECT_EQ(row.completeClipUUID, row.clip   ? row.clip->clipUUID()
                                        : row.take ? row.take->takeUUID()
                                                   : row.shot->shotUUID());
    }
    // The rows share their shot and take records, and the setups count only cut clips with a camera.
    EXPECT_EQ(vc.shots().at(0)->shot, vc.shots().at(3)->shot);
    // Compares pointers, so both camera rows of take 1 must hold the very same Take object and not
    // two equal ones.
    EXPECT_EQ(vc.shots().at(0)->take, vc.shots().at(1)->take);
    // Slate 12's four clips come from two cameras, which makes two setups; the rows of slates 13
    // and 14 have no camera and add none.
    EXPECT_EQ(vc.logPane().setups().size(), 2);
    // Pairs with the two retain calls above.
    p().releaseTakesAlsoDeleting(takes, false);
    p().releaseClipsAlsoDeleting(clips, false);
}

TEST_F(DayClips, SetupsListLinkedCamerasByWholeSlateTexts)
{
    struct Case {
        const char *name;
        QString linkedSlate;
        QStringList expected;
    };
    // The linked part follows the scene number with no separator, so "12Linked Slate" is the exact
    // text expected.
    const QList<Case> cases{
        {"a linked camera on slate 5B joins the setup of camera A on 5",
         "5B",
         {"#1 - Slate: 5, Cam: A, Scene(s): 12Linked Slate: 5B, Cam: B Scene(s): 12"}},
        {"on slate 5 itself it is its own setup",
         "5",
         {"#1 - Slate: 5, Cam: A, Scene(s): 12", "#2 - Slate: 5, Cam: B, Scene(s): 12"}},
        {"on slate 15 it is linked although \"5\" stands in \"15\"",
         "15",
         {"#1 - Slate: 5, Cam: A, Scene(s): 12Linked Slate: 15, Cam: B Scene(s): 12"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case logs its own slate 5 and expects numbering from #1, so shots of an earlier
        // case must not remain.
        renew();
        auto five = b().addShot(twelve, days.at(0), QStringLiteral("5"));
        five->setSortOrder(1);
        five->save();
        auto cameraA = camera(five, QStringLiteral("A"));
        take(five, 1, {cameraA});
        // Stays on slate 5 in the second case, where both cameras share one shot.
        std::shared_ptr<Shot> linkedShot = five;
        if (c.linkedSlate != QStringLiteral("5")) {
            linkedShot = b().addShot(twelve, days.at(0), c.linkedSlate);
            linkedShot->setSortOrder(2);
            linkedShot->save();
        }
        // Camera B carries camera A's UUID as its setup in all three cases; only the slate it
        // stands on decides whether it joins A's setup or gets its own number.
        auto cameraB = camera(linkedShot, QStringLiteral("B"), cameraA->cameraUUID());
        // On the shared shot take 1 already belongs to camera A, so B's take is number 2 there; on
        // a slate of its own it is number 1.
        take(linkedShot, linkedShot == five ? 2 : 1, {cameraB});
        const auto clips =
            ShootDayClips::clipsForStripBoardDayUUID(p(), days.at(0)->stripBoardDayUUID(), false, false);
        EXPECT_EQ(ShootDayClips::setupsForClips(p(), clips), c.expected);
    }
}

TEST_F(DayClips, SlateRowsDroppedOnAnotherDayMoveTheirShot)
{
    auto day = days.at(1);
    auto s12 = b().addShot(twelve, day, QStringLiteral("12"));
    s12->setSortOrder(1);
    s12->save();
    auto s14 = b().addShot(twelve, day, QStringLiteral("14"));
    s14->setSortOrder(2);
    s14->save();
    const auto a = camera(s12, QStringLiteral("A")), c14 = camera(s14, QStringLiteral("A"));
    take(s12, 1, {a});
    take(s14, 1, {c14});
    // Gives slate 12 a second row, so that dragging one row can show that the whole shot moves.
    take(s12, 2, {a});
    ShootDaysViewController vc(nullptr, b().production());
    vc.listPane().refreshShootDays();
    vc.setCurrentlyEditingShootDay(day);
    ASSERT_EQ(vc.shots().size(), 3);
    // Rows carry one line each; the search row carries none.
    EXPECT_EQ(vc.logPane().pasteboardTextForSlateRows({0, 1, 2}),
              QStringLiteral("CompleteClipShot:%1\nCompleteClipShot:%2")
                  .arg(vc.shots().at(0)->completeClipUUID, vc.shots().at(1)->completeClipUUID));

    // Dropped on its own day: nothing changes.
    auto *list = vc.shootDayListModel();
    // Row -1 with a valid parent index is Qt's way of saying that the drop lands on the item
    // itself and not between two items.
    const auto dropOn = [&](const std::shared_ptr<StripBoardDay> &target, const QString &text) {
        QMimeData data;
        data.setData(CompleteClipsMimeType, text.toUtf8());
        const QModelIndex index = list->index(list->rowOfStripBoardDayUUID(target->stripBoardDayUUID()));
        return list->dropMimeData(&data, Qt::MoveAction, -1, 0, index);
    };
    // Names just the first row of slate 12. The text is taken once, before the rows change, and
    // serves both drops.
    const QString first = vc.logPane().pasteboardTextForSlateRows({1});
    dropOn(day, first);
    EXPECT_EQ(vc.shots().size(), 3);
    EXPECT_EQ(p().getShotForUUID(s12->shotUUID())->stripBoardDayUUID(), day->stripBoardDayUUID());

    // On another day: the shot moves, and every one of its rows goes, though they do not stand together.
    EXPECT_TRUE(dropOn(days.at(0), first));
    // Asks the production for the shot by UUID, so the check does not rest on the record the test
    // holds.
    EXPECT_EQ(p().getShotForUUID(s12->shotUUID())->stripBoardDayUUID(), days.at(0)->stripBoardDayUUID());
    // Three rows become one although one row was dragged: both takes of slate 12 leave with their
    // shot, and slate 14 remains.
    ASSERT_EQ(vc.shots().size(), 1);
    EXPECT_EQ(vc.shots().front()->shot->slates(), QStringLiteral("14"));
    EXPECT_EQ(vc.slatesModel()->rowCount(), 2);
    EXPECT_EQ(vc.slatesModel()
                  ->index(1, ShootDayClipRowsModel::columnOf(QStringLiteral("openShot")))
                  .data()
                  .toString(),
              QStringLiteral("14"));
    EXPECT_EQ(vc.lblTotalSlateClips->text(), QStringLiteral("Clips: 1"));
}

TEST_F(DayClips, TheLoadedDayFollowsOtherWindowsRowByRow)
{
    auto day = days.at(1);
    auto s12 = b().addShot(twelve, day, QStringLiteral("12"));
    s12->setSortOrder(1);
    s12->save();
    auto s14 = b().addShot(twelve, day, QStringLiteral("14"));
    s14->setSortOrder(2);
    s14->save();
    auto a = camera(s12, QStringLiteral("A"));
    take(s12, 1, {a});
    take(s14, 1, {camera(s14, QStringLiteral("A"))});
    auto pending = b().addShot(twelve, day, QStringLiteral("15"));
    pending->setSortOrder(3);
    pending->save();
    b().addTake(pending, 1); // a take before any camera: a placeholder row
    ShootDaysViewController vc(nullptr, b().production());
    vc.listPane().refreshShootDays();
    vc.setCurrentlyEditingShootDay(day);
    ASSERT_EQ(vc.shots().size(), 3);
    auto &center = NotificationCenter::defaultCenter();

    // A second take of slate 12 logged in the shot window: its rows are replaced where they stand.
    take(s12, 2, {a});
    center.post(KorvaneShotChangedInShotWindowNotification, s12);
    // The second take on one camera adds one row to the three. The checks come straight after the
    // post, so the update must be done by the time post returns.
    ASSERT_EQ(vc.shots().size(), 4);
    QStringList slates;
    for (const auto &c : vc.shots())
        slates << c->shot->slates();
    // The new row stands beside slate 12's first one, ahead of 14 and 15, and not at the end of
    // the list.
    EXPECT_EQ(slates, (QStringList{"12", "12", "14", "15"}));
    EXPECT_EQ(vc.slatesModel()->rowCount(), 5);

    // A clip for the pending slate fills its placeholder; one for another day changes nothing.
    auto clip = std::make_shared<CompleteClip>();
    clip->shot = pending;
    clip->shootDay = day;
    clip->camera = camera(pending, QStringLiteral("B"));
    center.post(KorvaneShotCompleteClipAddedNotification, clip);
    // The count stays at 4 because the placeholder of slate 15 is replaced; the next check shows
    // that the row is the posted object itself.
    EXPECT_EQ(vc.shots().size(), 4);
    EXPECT_EQ(vc.shots().back(), clip);
    auto elsewhere = std::make_shared<CompleteClip>();
    elsewhere->shot = b().addShot(twelve, days.at(0), QStringLiteral("3"));
    elsewhere->shootDay = days.at(0);
    center.post(KorvaneShotCompleteClipAddedNotification, elsewhere);
    EXPECT_EQ(vc.shots().size(), 4);
    // A second clip of the slate finds no placeholder left and is appended.
    auto second = std::make_shared<CompleteClip>(*clip);
    second->completeClipUUID = Record::newUUID();
    center.post(KorvaneShotCompleteClipAddedNotification, second);
    EXPECT_EQ(vc.shots().size(), 5);
    // The total takes in the two posted rows as well, though no clip was set on them.
    EXPECT_EQ(vc.lblTotalSlateClips->text(), QStringLiteral("Clips: 5"));

    // The first shot of the very day shown, and not of an equal copy.
    day->setFirstShotTime(QStringLiteral("08:10:00"));
    // Posts the same pointer that was given to the view controller as the current day.
    center.post(FirstShotNotification, day);
    // The expected text goes through QLocale as well, so the check does not depend on the time
    // format of the machine.
    EXPECT_EQ(vc.tfStartOfDayFirstShot->text(), QLocale().toString(QTime(8, 10), QLocale::ShortFormat));

    // Closed: nothing more is heard.
    vc.windowWillClose();
    // The same notification replaced slate 12's rows earlier, so a controller still listening
    // could fill the list again.
    center.post(KorvaneShotChangedInShotWindowNotification, s12);
    EXPECT_TRUE(vc.shots().isEmpty());
}

} // namespace
