/*
 * Builds a scene's shots, takes and clips through the builder, opens the saved file as a document
 * and checks what the scene window makes of them. The tests share one path: records first, then
 * openBuilt, which closes the builder's connection, then openRow for the scene and showTab for the
 * tab. The tab has to be shown before the model is read, because the shots are loaded at that
 * point. After that the tests read cells through the model, click in the table or post a
 * notification, and count the document's window controllers to see what opened.
 */
#include "SceneWindowFixture.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/records/TakePhoto.h"
#include "scenes/SceneShotsModel.h"
#include "shot/ShotWindowController.h"
#include "shot/TakeTableModel.h"
#include "takes/RepPhotosWindowController.h"

#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

// A scene's shots as logged on set: shots, takes, cameras and their clips.
class SceneShotsTest : public SceneWindowTest {
protected:
    static QStringList column(SceneShotsModel *model, const QString &identifier)
    {
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->textAt(row, identifier).value_or(QStringLiteral("<none>"));
        return texts;
    }

    // Wild-track windows are counted too, since they are the same controller class. The comparison
    // yields a bool, which adds 1 for a match and 0 for any other controller.
    static int shotWindowCount(Document *document)
    {
        int count = 0;
        for (auto *controller : document->windowControllers())
            count += dynamic_cast<ShotWindowController *>(controller) != nullptr;
        return count;
    }
};

// Slate titles on the first row of each slate, take numbers with the place among a take's clips of one
// camera (and the pick-up mark), rolls and the status colours.
TEST_F(SceneShotsTest, RowsShowSlatesTakeNumbersRollsAndStatusColours)
{
    auto scene = addScene(QStringLiteral("12"));
    auto shootDay = b().addShootDay(1);
    auto a = b().addShot(scene, shootDay, QStringLiteral("12A"));
    auto cameraA = addCamera(a);
    // The roll is a record of its own. The clip on take 1 points to it by UUID, and the A004
    // expected below is read through that link.
    auto roll = b().insert<CameraRoll>([](CameraRoll &r) { r.setRollNumber(QStringLiteral("A004")); });
    auto take1 = b().addTake(a, 1);
    auto take2 = b().addTake(a, 2);
    auto take3 = b().addTake(a, 3);
    // The type is set after the insert, so the take has to be saved again for the document to find
    // it in the file.
    take3->setTakeTypeUUID(b().production()->defaultPickUpTakeTypeUUID());
    take3->save();
    // Stops here if the production has no default pick-up type; otherwise the missing PU mark
    // below would look like a fault of the table.
    ASSERT_FALSE(take3->takeTypeUUID().isEmpty());
    // Braced values fill ClipFields by position: status, recorded time, MOS, sound roll,
    // description, select comments, roll. Statuses and recorded times vary from clip to clip,
    // because the colours follow the former and the empty roll cells the latter.
    addCameraClip(take1, cameraA, {QStringLiteral("Circle"), 0, false, {}, {}, {}, roll});
    addCameraClip(take2, cameraA, {QStringLiteral("Hold"), 12.5, false, QStringLiteral("S2"), {}, {}, {}});
    // Two clips of one take on the same camera give two rows, numbered 3.1 and 3.2. Takes with a
    // single clip on the camera get no such suffix.
    addCameraClip(take3, cameraA, {QStringLiteral("Ignore"), 0, true, {}, {}, {}, {}});
    addCameraClip(take3, cameraA, {QStringLiteral("Active"), 12.5, false, {}, {}, {}, {}});
    auto bShot = b().addShot(scene, shootDay, QStringLiteral("12B"));
    addCameraClip(b().addTake(bShot, 1), addCamera(bShot));
    // This take gets no clip on purpose. It checks that the wild track stays out of the shots tab
    // and that its clip cells have no value.
    b().addTake(b().addShot(scene, shootDay, QStringLiteral("WT1"), QStringLiteral("Wild Track")), 1);

    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->shots().size(), 0u) << "filled when the tab is shown";
    showTab(window, QStringLiteral("shotsTab"));
    SceneShotsModel *model = window->shotsModel();
    // One row per clip, not per take: takes 1 and 2 give one each, take 3 gives two and 12B gives
    // one, so 1 + 1 + 2 + 1 = 5.
    ASSERT_EQ(model->rowCount(), 5);
    EXPECT_EQ(window->lstShotsForScene->model()->rowCount(), 5);
    EXPECT_EQ(column(model, QStringLiteral("openShot")), QStringList({"12A", "", "", "", "12B"}));
    EXPECT_EQ(column(model, QStringLiteral("displayTakeNumber")),
              QStringList({"1", "2", "3.1 PU", "3.2 PU", "1"}));
    // A clip with neither a roll nor a recorded time shows N/A, while one with 12.5 recorded and
    // no roll shows a question mark. Row 0 has its roll and shows A004 although its time is 0.
    EXPECT_EQ(column(model, QStringLiteral("cameraRoll")), QStringList({"A004", "?", "N/A", "?", "N/A"}));
    // The same rule holds for sound, with one more case: row 2 was shot without sound and shows
    // mos instead of N/A.
    EXPECT_EQ(column(model, QStringLiteral("soundRoll")), QStringList({"N/A", "S2", "mos", "?", "N/A"}));
    EXPECT_EQ(column(model, QStringLiteral("cameraTypeDescription")), QStringList({"A", "A", "A", "A", "A"}));
    // A row identifier has three parts split by bars: the table's number, the clip's UUID and the
    // column. openShot takes this text back to find the row, so its form has to stay in step with
    // that method.
    EXPECT_EQ(model->rowIdentifier(1, QStringLiteral("openShot")),
              QStringLiteral("1|%1|openShot").arg(window->shots().at(1)->completeClipUUID));

    // data cells take the status colour; the slate cell never does
    const int slate = model->columnWithIdentifier(QStringLiteral("openShot"));
    const int status = model->columnWithIdentifier(QStringLiteral("clipStatus"));
    // Rows 0 to 3 carry the statuses Circle, Hold, Ignore and Active, in that order. A null colour
    // name means the cell must have no background at all, which is not the same as a white one.
    const struct {
        int row;
        const char *color;
    } colours[] = {{0, "korvaneGreen"}, {1, "korvaneYellow"}, {2, "korvaneRed"}, {3, nullptr}};
    for (const auto &c : colours) {
        const QVariant background = model->index(c.row, status).data(Qt::BackgroundRole);
        if (c.color)
            EXPECT_EQ(background.value<QColor>(), namedColor(QString::fromLatin1(c.color))) << c.row;
        else
            EXPECT_FALSE(background.isValid()) << c.row;
        EXPECT_FALSE(model->index(c.row, slate).data(Qt::BackgroundRole).isValid()) << c.row;
    }

    // the wild track is listed in its own tab only
    showTab(window, QStringLiteral("wildTracksTab"));
    ASSERT_EQ(window->wildTracksModel()->rowCount(), 1);
    EXPECT_EQ(column(window->wildTracksModel(), QStringLiteral("openShot")), QStringList({"WT1"}));
    // a take without a clip has no clip cells
    EXPECT_EQ(column(window->wildTracksModel(), QStringLiteral("clipStatus")), QStringList({"<none>"}));
}

// A long description in a narrow column raises its row; widening the column lowers it again; a row with
// nothing to wrap keeps the standard height.
TEST_F(SceneShotsTest, RowHeightsFollowTheWrappedTextsAtTheColumnWidths)
{
    auto scene = addScene(QStringLiteral("12"));
    auto shot = b().addShot(scene, b().addShootDay(1), QStringLiteral("12A"));
    auto camera = addCamera(shot);
    ClipFields described;
    described.description = QStringLiteral("Slow push in on Mara at the table as the headlights sweep across "
                                           "the wall behind her, holding until the phone rings twice.");
    addCameraClip(b().addTake(shot, 1), camera, described);
    addCameraClip(b().addTake(shot, 2), camera);
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    showTab(window, QStringLiteral("shotsTab"));
    QTableView *table = window->lstShotsForScene;
    // The header's default section size is the floor for a row's height, so the test compares with
    // it and needs no pixel count that depends on the font.
    const int standard = table->verticalHeader()->defaultSectionSize();
    const int description = window->shotsModel()->columnWithIdentifier(QStringLiteral("shotDescription"));
    // At 80 pixels the description has to wrap over several lines. Only row 0 has a description,
    // so row 1 shows that the height is worked out row by row.
    table->setColumnWidth(description, 80);
    EXPECT_GT(window->tableViewHeightOfRow(table, 0), standard);
    // The table's own row height must already match, with no call in between, so changing the
    // column width has to resize the rows by itself.
    EXPECT_EQ(table->rowHeight(0), window->tableViewHeightOfRow(table, 0));
    EXPECT_EQ(window->tableViewHeightOfRow(table, 1), standard);
    // Wide enough for the whole description on one line, which must bring the row back to the
    // standard height and not leave it tall.
    table->setColumnWidth(description, 4000);
    EXPECT_EQ(window->tableViewHeightOfRow(table, 0), standard);
    EXPECT_EQ(table->rowHeight(0), standard);
}

// Opening a row's shot: a new shot window, the same window switched to another take of that shot, a wild
// track in a wild-track window; an identifier of no table opens nothing.
TEST_F(SceneShotsTest, OpeningARowReusesTheShotWindowOfItsShot)
{
    auto scene = addScene(QStringLiteral("12"));
    auto shootDay = b().addShootDay(1);
    auto shot = b().addShot(scene, shootDay, QStringLiteral("12A"));
    auto camera = addCamera(shot);
    auto take1 = b().addTake(shot, 1);
    auto take2 = b().addTake(shot, 2);
    addCameraClip(take1, camera);
    addCameraClip(take2, camera);
    auto wild = b().addShot(scene, shootDay, QStringLiteral("WT1"), QStringLiteral("Wild Track"));
    b().addTake(wild, 1);
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    showTab(window, QStringLiteral("shotsTab"));
    SceneShotsModel *model = window->shotsModel();
    ASSERT_EQ(model->rowCount(), 2);

    // A real clip UUID under table number 3 must be refused, so the number is checked as well as
    // the UUID. The next two calls try a known table with an unknown row, and an empty identifier.
    EXPECT_FALSE(
        window->openShot(QStringLiteral("3|%1|openShot").arg(window->shots().at(0)->completeClipUUID)));
    EXPECT_FALSE(window->openShot(QStringLiteral("1|no-such-row|openShot")));
    EXPECT_FALSE(window->openShot(QString()));
    EXPECT_EQ(shotWindowCount(document), 0);

    // a click on the slate cell opens the shot on the row's take
    const QModelIndex slate = model->index(0, model->columnWithIdentifier(QStringLiteral("openShot")));
    // The table is shown so that its cells are laid out before visualRect is asked. That rectangle
    // is in viewport coordinates, which is why the click goes to the viewport and not to the table
    // widget.
    window->lstShotsForScene->show();
    QTest::mouseClick(window->lstShotsForScene->viewport(), Qt::LeftButton, {},
                      window->lstShotsForScene->visualRect(slate).center());
    ASSERT_EQ(shotWindowCount(document), 1);
    ShotWindowController *opened = document->shotWindowForShotUUID(shot->shotUUID());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->currentTake()->takeUUID(), take1->takeUUID());
    // With nothing selected, value(0) gives an invalid index whose row is -1, so the check fails
    // cleanly instead of reading past the list.
    EXPECT_EQ(window->lstShotsForScene->selectionModel()->selectedRows().value(0).row(), 0);

    // Row 1 is take 2 of the same shot. The count stays at 1 and the pointer taken earlier now
    // reports take 2, which proves that the window was switched and not replaced.
    EXPECT_TRUE(window->openShot(model->rowIdentifier(1, QStringLiteral("openShot"))));
    EXPECT_EQ(shotWindowCount(document), 1);
    EXPECT_EQ(opened->currentTake()->takeUUID(), take2->takeUUID());

    showTab(window, QStringLiteral("wildTracksTab"));
    ASSERT_EQ(window->wildTracksModel()->rowCount(), 1);
    // The identifier comes from the wild-track model, so openShot has to tell the two tables apart
    // by the number in front.
    EXPECT_TRUE(window->openShot(window->wildTracksModel()->rowIdentifier(0, QStringLiteral("openShot"))));
    EXPECT_EQ(shotWindowCount(document), 2);
    ShotWindowController *wildWindow = document->shotWindowForShotUUID(wild->shotUUID());
    ASSERT_NE(wildWindow, nullptr);
    EXPECT_TRUE(wildWindow->currentShot()->isWildTrack());
}

// A take's photos changing reloads the shots table, keeping its selected row, only while the shots tab is
// shown and the take is listed.
TEST_F(SceneShotsTest, RepresentativePhotosChangingReloadsTheShownShotsTable)
{
    auto scene = addScene(QStringLiteral("12"));
    auto shot = b().addShot(scene, b().addShootDay(1), QStringLiteral("12A"));
    auto camera = addCamera(shot);
    auto take1 = b().addTake(shot, 1);
    auto take2 = b().addTake(shot, 2);
    addCameraClip(take1, camera);
    addCameraClip(take2, camera);
    // A take of scene 13, whose window is never opened. It stands for a photo change that does not
    // concern the table on show.
    auto elsewhere = b().addTake(b().addShot(addScene(QStringLiteral("13")), {}, QStringLiteral("13A")), 1);
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    showTab(window, QStringLiteral("shotsTab"));
    window->lstShotsForScene->selectRow(1);
    // Made after the tab was first shown, so the reset of the first filling is not counted.
    QSignalSpy resets(window->shotsModel(), &QAbstractItemModel::modelReset);

    // Each case names the tab on show, the take whose photos change and the resets expected: a
    // listed take reloads once, a take of another scene does not, and a listed take does not while
    // another tab is in front.
    const struct {
        const char *tab;
        std::shared_ptr<Take> take;
        int resets;
    } cases[] = {{"shotsTab", take2, 1}, {"shotsTab", elsewhere, 0}, {"breakdownTab", take1, 0}};
    for (const auto &c : cases) {
        showTab(window, QString::fromLatin1(c.tab));
        if (QString::fromLatin1(c.tab) == QLatin1String("shotsTab"))
            window->lstShotsForScene->selectRow(1);
        // Showing the tab may itself reload the model, so the count starts again just before the
        // notification.
        resets.clear();
        // The count is read straight after the post, without running the event loop, so the reload
        // has to happen within the post itself.
        NotificationCenter::defaultCenter().post(QStringLiteral("RepPhotosChanged"),
                                                 RecordList<Take>{c.take});
        EXPECT_EQ(resets.count(), c.resets) << c.tab;
        // A model reset clears a view's selection in Qt, so row 1 is still selected only if the
        // window puts it back after reloading.
        if (c.resets) {
            EXPECT_EQ(window->lstShotsForScene->selectionModel()->selectedRows().value(0).row(), 1);
        }
    }
}

// The photos button of each row, the visual-effects and tail-sticks boxes, the setup a camera was copied
// from, and the button for the photos of the scene's circled takes.
TEST_F(SceneShotsTest, PhotosButtonsBoxesAndSetupsOfTheRows)
{
    auto scene = addScene(QStringLiteral("12"));
    auto shootDay = b().addShootDay(1);
    auto first = b().addShot(scene, shootDay, QStringLiteral("12A"));
    auto cameraA = addCamera(first);
    auto take1 = b().addTake(first, 1);
    auto clip1 = addCameraClip(take1, cameraA, {QStringLiteral("Circle"), 12.5, false, {}, {}, {}, {}});
    // Changed after the insert, so it needs its own save to reach the file that the document
    // opens.
    clip1->setTailSlate(true);
    clip1->save();
    b().insert<TakePhoto>([&](TakePhoto &p) {
        p.setTakeUUID(take1->takeUUID());
        p.setFileName(QStringLiteral("12A001.jpg"));
    });
    auto second = b().addShot(scene, shootDay, QStringLiteral("12B"));
    auto copied = addCamera(second);
    // The setup link holds the UUID of the camera copied from. The table has to go from that
    // camera to its shot to show 12A.
    copied->setSetupUUID(cameraA->cameraUUID());
    copied->save();
    auto take2 = b().addTake(second, 1);
    addCameraClip(take2, copied);
    // Written straight to the table because addCameraClip returns the clip and not the camera
    // setting it made. It has to run before openBuilt closes this connection.
    b().db()->execute(QStringLiteral("UPDATE tblCameraSetting SET VFXFlag = 1 WHERE CameraUUID = ?"),
                      {copied->cameraUUID()});

    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    showTab(window, QStringLiteral("shotsTab"));
    SceneShotsModel *model = window->shotsModel();
    ASSERT_EQ(model->rowCount(), 2);
    // Looks the column up by identifier, so the checks do not depend on column order. Inside the
    // lambda, column is the parameter and hides the fixture's function of that name.
    const auto cell = [&](int row, const char *column, int role) {
        return model->index(row, model->columnWithIdentifier(QString::fromLatin1(column))).data(role);
    };
    // Photos: VIEW with chosen photos; NONE, not clickable, with neither photos nor stills in a folder.
    EXPECT_EQ(column(model, QStringLiteral("showPhotos")),
              (QStringList{localized(QStringLiteral("VIEW")), localized(QStringLiteral("NONE"))}));
    EXPECT_TRUE(cell(0, "showPhotos", TakeTableModel::ButtonEnabledRole).toBool());
    EXPECT_FALSE(cell(1, "showPhotos", TakeTableModel::ButtonEnabledRole).toBool());
    // Row 0 is a circled clip, whose status would colour a data cell, so the missing background
    // comes from the column being a button.
    EXPECT_FALSE(cell(0, "showPhotos", Qt::BackgroundRole).isValid()) << "buttons are never coloured";
    // The boxes show what was logged and are never clicked here.
    EXPECT_EQ(cell(0, "tailSticks", Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(cell(1, "tailSticks", Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_EQ(cell(0, "vfx", Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_EQ(cell(1, "vfx", Qt::CheckStateRole).toInt(), int(Qt::Checked));
    const QModelIndex box = model->index(1, model->columnWithIdentifier(QStringLiteral("vfx")));
    // The mask covers both flags, so the check fails if the box is either enabled or
    // user-checkable.
    EXPECT_FALSE(model->flags(box) & (Qt::ItemIsEnabled | Qt::ItemIsUserCheckable));
    // A camera copied from another shot's camera names that shot's slate as its setup.
    EXPECT_EQ(column(model, QStringLiteral("setup")), (QStringList{QString(), QStringLiteral("12A")}));

    // Recounts the document's controllers at each call, so it can be used before and after every
    // click.
    const auto photoWindows = [&] {
        int n = 0;
        for (auto *controller : document->windowControllers())
            n += dynamic_cast<RepPhotosWindowController *>(controller) != nullptr;
        return n;
    };
    window->lstShotsForScene->show();
    const auto click = [&](int row) {
        const QModelIndex photos =
            model->index(row, model->columnWithIdentifier(QStringLiteral("showPhotos")));
        QTest::mouseClick(window->lstShotsForScene->viewport(), Qt::LeftButton, {},
                          window->lstShotsForScene->visualRect(photos).center());
    };
    click(1); // NONE: nothing opens
    EXPECT_EQ(photoWindows(), 0);
    click(0);
    EXPECT_EQ(photoWindows(), 1);
    EXPECT_EQ(shotWindowCount(document), 0) << "the photos button opens no shot";
    ASSERT_NE(window->cmdCircleTakePhotos, nullptr);
    // Take 1 is circled and has a photo. Its own window is still open from the click above, and
    // this button must add a second one, not reuse it.
    QTest::mouseClick(window->cmdCircleTakePhotos, Qt::LeftButton);
    EXPECT_EQ(photoWindows(), 2);
}
