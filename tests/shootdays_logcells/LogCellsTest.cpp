// The day log's cells: rows and heights, colours, rolls, take numbers, scenes, photos, rights, identifiers
// and dates, as the shoot-day window shows them.

#include "shootdays_logcells/LogCellsFixture.h"

#include "support/TempDir.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/SceneCredited.h"
#include "platform/data/records/TakePhoto.h"
#include "platform/data/records/TakeType.h"
#include "platform/util/DateUtil.h"
#include "platform/util/StringUtil.h"
#include "takes/TakePhotoFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMimeData>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>

#include <ctime>

namespace {

class LogCells : public LogCellsFixture {};

TEST_F(LogCells, ADayWithoutSlatesHasItsSearchRowAtTheTablesRowHeight)
{
    load();
    // Row 0 of both tables is the search row, which is there even without a clip. In all tests
    // below the clips therefore start at row 1.
    EXPECT_EQ(model()->rowCount(), 1);
    EXPECT_EQ(model(true)->rowCount(), 1);
    EXPECT_EQ(vc->lstSlates->rowHeight(0), vc->lstSlates->verticalHeader()->defaultSectionSize());
    EXPECT_FALSE(at(1, "openShot").isValid());
}

TEST_F(LogCells, RowsGrowToTheirNotesInTheColumnsThatShowThem)
{
    auto s1 = slate("1", 1);
    auto cam = camera(s1, typeA);
    const QString longNote = QStringLiteral(
        "Boom in the top of frame at the end, the actor dropped a line before the door and the dolly bumped "
        "the track twice; keep for the close of the scene.");
    // The three takes become rows 1 to 3: a note that fits on one line, a note that wraps, and no
    // note but a long editor description. Row 3 can grow only if the description's column is taken
    // into account.
    auto short1 = clip(b().addTake(s1, 1), {cam});
    short1->setTechnicalComments(QStringLiteral("Soft."));
    short1->save();
    auto wrapped = clip(b().addTake(s1, 2), {cam});
    wrapped->setTechnicalComments(longNote);
    wrapped->save();
    auto described = clip(b().addTake(s1, 3), {cam});
    setting(described, [&](CameraSetting &s) { s.setEditorDescription(longNote); });
    struct Case {
        const char *flag;
        bool measured;
    };
    for (const Case &c : {Case{"N", false}, Case{"Y", true}}) {
        SCOPED_TRACE(c.flag);
        // The setting is written before load(), which reopens the file and so reads it. With "N"
        // the editor description must not count for row 3, with "Y" it must.
        p().setSettingValueForKey(QString::fromLatin1(c.flag), KORVANEUseEditorDescriptionFlag);
        load();
        const int rowHeight = vc->lstSlates->verticalHeader()->defaultSectionSize();
        const QFont font = vc->lstSlates->font();
        EXPECT_EQ(vc->lstSlates->rowHeight(1), rowHeight); // notes that fit keep the row height
        const qreal h =
            heightInWidthWithFont(longNote, vc->logPane().measuredTextWidth("technicalComments"), font);
        // Makes sure that the note really needs more than the default height. Otherwise row 2
        // could have the default height for the wrong reason.
        ASSERT_GT(h + 2, rowHeight);
        // The height is the wrapped text's, rounded up, plus 6. The text is measured at the width
        // the log pane itself uses for this column.
        EXPECT_EQ(vc->lstSlates->rowHeight(2), int(std::ceil(h)) + 6);
        EXPECT_EQ(vc->lstSlatesFixed->rowHeight(2), vc->lstSlates->rowHeight(2)); // both tables of the pair
        if (c.measured)
            EXPECT_GT(vc->lstSlates->rowHeight(3), rowHeight);
        else
            EXPECT_EQ(vc->lstSlates->rowHeight(3), rowHeight);
    }
}

TEST_F(LogCells, TheShotDescriptionIsMeasuredAsTheCellShowsItAndAHiddenColumnCountsNothing)
{
    // The shot has a short description of its own, while the camera setting holds a long one. The
    // cell shows the setting's text, so the row has to be sized by that; measuring the shot's
    // "Short." would leave it at the default height.
    auto retake = slate("1", 1, QStringLiteral("Retake"));
    retake->setDescription(QStringLiteral("Short."));
    retake->save();
    const QString shown =
        QString(QStringLiteral("Over the shoulder onto the harbour master, slow push in ")).repeated(4);
    auto c = clip(b().addTake(retake, 1), {camera(retake, typeA)});
    setting(c, [&](CameraSetting &s) { s.setShotDescription(shown); });
    load();
    EXPECT_EQ(text(1, "shotDescription"), shown);
    const qreal h = heightInWidthWithFont(shown, vc->logPane().measuredTextWidth("shotDescription"),
                                          vc->lstSlates->font());
    EXPECT_EQ(vc->lstSlates->rowHeight(1), int(std::ceil(h)) + 6);
    // Hidden, the column sizes no row.
    vc->lstSlates->setColumnHidden(ShootDayClipRowsModel::columnOf("shotDescription"), true);
    // Hiding the column does not size the rows by itself; configure() measures them again. With
    // the one long text out of sight, the row returns to the default height.
    vc->configure();
    EXPECT_EQ(vc->lstSlates->rowHeight(1), vc->lstSlates->verticalHeader()->defaultSectionSize());
}

// A long note in a slate's first row (drawn in the new-slate colour) and a long scene heading: each row is
// as tall as its cell draws the text, inside the style's text margins, so that no line is cut; the table is
// shown at the width a user has.
TEST_F(LogCells, ARowIsAsTallAsItsColouredCellDrawsTheText)
{
    auto s1 = slate("1", 1);
    auto first = clip(b().addTake(s1, 1), {camera(s1, typeA)});
    const QString note = QStringLiteral(
        "Boom dipped into the top of frame as the harbour master turned; the focus buzzed on the push in and "
        "the second line was stepped on by the ferry horn, keep the tail for the editor.");
    first->setTechnicalComments(note);
    first->save();
    twelve->setSceneHeading(QStringLiteral("INT. HARBOUR MASTER'S OFFICE - NIGHT"));
    twelve->save();
    load();
    vc->view()->resize(1400, 900);
    vc->view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vc->view()));
    // Works out the space a cell leaves for its text from the style itself and checks that the
    // wrapped text fits into it. This does not rely on the margins the window adds to its rows, so
    // it also catches a row that is too low under another style.
    const auto fits = [](QTableView *table, const QModelIndex &index, const QString &text) {
        ASSERT_TRUE(index.isValid());
        QStyleOptionViewItem option;
        option.initFrom(table->viewport());
        // as the table hands the cell to its delegate: the grid line off its right and bottom
        option.rect = table->visualRect(index).adjusted(0, 0, -1, -1);
        option.features |= QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasDisplay;
        option.text = text;
        option.font = table->font();
        QRect shown = table->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, table);
        // Qt's item views keep this margin free on both sides of the text. It has to come off
        // before measuring: at the full width the text might wrap into fewer lines and seem to fit
        // while its last line is cut.
        const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
        shown.adjust(margin, 0, -margin, 0);
        EXPECT_LE(heightInWidthWithFont(text, shown.width(), table->font()), shown.height())
            << table->objectName().toStdString() << " row " << index.row() << " is "
            << table->rowHeight(index.row()) << " high";
    };
    // The case is about a coloured cell, so the colour is confirmed first. Row 1 is the slate's
    // first row and takes the new-slate colour.
    ASSERT_EQ(colour(1, "technicalComments"), newSlateColor) << "the slate's first row";
    fits(vc->lstSlates, at(1, "technicalComments"), note);
    auto *scenes = vc->scenesModel();
    fits(vc->lstScenes, scenes->index(0, ShootDayScenesModel::columnOf("sceneHeading")),
         twelve->sceneHeading());
}

TEST_F(LogCells, SceneRowsAreAtLeast29PointsWhenTheTableIsLower)
{
    slate("1", 1);
    load();
    // Set below 29 so that the minimum is what decides; with a higher default the check would pass
    // without it. configure() then applies the row heights again.
    vc->lstScenes->verticalHeader()->setDefaultSectionSize(20);
    vc->configure();
    ASSERT_EQ(vc->scenesModel()->rowCount(), 1);
    EXPECT_GE(vc->lstScenes->rowHeight(0), 29);
    // The fixed and the scrolling table stand side by side as one list, so their rows must have
    // equal heights or the lines would drift apart.
    EXPECT_EQ(vc->lstScenesFixed->rowHeight(0), vc->lstScenes->rowHeight(0));
}

TEST_F(LogCells, ColourRulesOfTheSlateRows)
{
    auto ep1 = b().insert<Episode>([](Episode &e) { e.setEpisodeNumber("101"); });
    auto ep2 = b().insert<Episode>([](Episode &e) { e.setEpisodeNumber("102"); });
    // Three slates in two episodes. Slates 5 and 5 differ only in their episode, slates 5 and 6 of
    // episode 102 only in their text, so each part of the new-slate rule is met separately.
    auto s5 = slate("5", 1);
    s5->setEpisodeUUID(ep1->episodeUUID());
    s5->save();
    auto s5b = slate("5", 2); // the same slate text in the next episode
    s5b->setEpisodeUUID(ep2->episodeUUID());
    s5b->save();
    auto s6 = slate("6", 3);
    s6->setEpisodeUUID(ep2->episodeUUID());
    s6->save();
    auto a5 = camera(s5, typeA);
    clip(b().addTake(s5, 1), {a5, 12, nullptr, "S1", false, "Circle"}); // row 1
    clip(b().addTake(s5, 2), {a5, 0});                                  // row 2: not recorded
    clip(b().addTake(s5, 3), {a5, 11, nullptr, "S1", false, "Circle"}); // row 3: circled
    clip(b().addTake(s5b, 1), {camera(s5b, typeA), 9, nullptr, "S1"});  // row 4: new episode
    auto a6 = camera(s6, typeA);
    clip(b().addTake(s6, 1), {a6, 9, nullptr, "S1"}); // row 5: new slate
    clip(b().addTake(s6, 2), {a6, 9, nullptr, "S1"}); // row 6: same slate
    load();
    struct Case {
        int row;
        const char *column;
        QString expected;
    };
    // The take number follows its own order of precedence. In row 1 a circled take is green
    // although the rest of the row has the new-slate colour. In row 2 a recorded time of 0 makes
    // the whole row yellow. Row 3 is circled within a running slate, so its number is green and
    // its other cells stay plain. Row 4 counts as new because the episode changed.
    const QList<Case> plain{
        {1, "lens", newSlateColor},
        {1, "displayTakeNumber", korvaneGreen},
        {2, "lens", korvaneYellow},
        {2, "displayTakeNumber", korvaneYellow},
        {3, "displayTakeNumber", korvaneGreen},
        {3, "lens", ""},
        {4, "lens", newSlateColor},
        {5, "scenes", newSlateColor},
        {6, "lens", ""},
        {0, "lens", korvaneDisabledSearch},
    };
    for (const Case &c : plain) {
        SCOPED_TRACE(testing::Message() << c.row << " " << c.column);
        EXPECT_EQ(colour(c.row, c.column), c.expected);
    }
    // The selected slate row is blue with white text, but for a circled take's number.
    vc->lstSlatesFixed->selectRow(3);
    EXPECT_EQ(colour(3, "lens"), korvaneBlue);
    EXPECT_EQ(at(3, "lens").data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(colour(3, "displayTakeNumber"), korvaneGreen);
    // Now chosen in the other table: the blue moves with the selection. It also covers the yellow
    // of row 2, while row 3 goes back to having no background.
    vc->lstSlates->selectRow(2);
    EXPECT_EQ(colour(3, "lens"), ""); // painted plainly again
    EXPECT_EQ(colour(2, "lens"), korvaneBlue);
    // The fixed table shows the slate where it starts: again in the next episode.
    EXPECT_EQ(text(1, "openShot"), "5");
    EXPECT_EQ(text(2, "openShot"), "");
    EXPECT_EQ(text(4, "openShot"), "5");
    EXPECT_EQ(text(6, "openShot"), "");
    EXPECT_EQ(text(4, "shotEpisode"), "102");
}

TEST_F(LogCells, TheSearchRowIsLitByItsSwitch)
{
    slate("1", 1);
    load();
    EXPECT_EQ(colour(0, "lens"), korvaneDisabledSearch);
    EXPECT_EQ(text(0, "shotSettings"), "");
    EXPECT_FALSE(model()->flags(at(0, "lens")) & Qt::ItemIsEditable);
    // The switch alone turns the grey search row into a working one: its cells become blue and
    // editable, and the "shotSettings" cell, empty until now, becomes the Search button without a
    // background.
    model()->setSearchRowActive(true);
    EXPECT_EQ(colour(0, "lens"), korvaneBlue);
    EXPECT_EQ(colour(0, "shotSettings"), "");
    EXPECT_EQ(text(0, "shotSettings"), "Search");
    EXPECT_TRUE(model()->flags(at(0, "lens")) & Qt::ItemIsEditable);
    // The search reads the setup typed in the search row.
    EXPECT_TRUE(model()->flags(at(0, "setup")) & Qt::ItemIsEditable);
    // Text set in row 0 is kept as a search criterion under the column's identifier and is stored
    // in no clip.
    EXPECT_TRUE(model()->setData(at(0, "setup"), "wide"));
    EXPECT_EQ(model()->criterion("setup").toString(), "wide");
    EXPECT_EQ(text(0, "setup"), "wide");
    model()->reload(); // a reload of row 0 empties the criteria
    EXPECT_TRUE(model()->criterion("setup").isNull());
}

TEST_F(LogCells, RollColoursAndMarks)
{
    auto s1 = slate("1", 1), s2 = slate("2", 2);
    auto a1 = camera(s1, typeA), a2 = camera(s2, typeA), b2 = camera(s2, typeB);
    auto rA001 = roll(typeA, "A001"), rA002 = roll(typeA, "A002"), rB001 = roll(typeB, "B001");
    // A roll is compared with the last one on the same camera, not with the row above. Row 4 is
    // camera B's first roll and row 5 is compared with A001 in row 3, so both count as changes.
    clip(b().addTake(s1, 1), {a1, 10, rA001, "S12"}); // row 1
    clip(b().addTake(s1, 2), {a1, 10, rA001, "S12"}); // row 2: same roll, same slate
    auto t21 = b().addTake(s2, 1);
    clip(t21, {a2, 10, rA001, "S12"});                   // row 3: same roll, new slate
    clip(t21, {b2, 10, rB001, "S13"});                   // row 4: the other camera's first roll
    clip(b().addTake(s2, 2), {a2, 10, rA002, "", true}); // row 5: a new roll, MOS
    clip(b().addTake(s2, 3), {a2, 0, nullptr, ""});      // row 6: still rolling, no roll
    clip(b().addTake(s2, 4), {a2, 14, nullptr, ""});     // row 7: cut without a roll
    clip(b().addTake(s2, 5), {a2, -1, rA002, ""});       // row 8: a time below 0, no sound roll
    load();
    struct Case {
        int row;
        const char *column;
        const char *text;
        QString colour;
    };
    // Orange marks a roll that changed, and the new-slate colour a roll that continues into
    // another slate. Without a roll the recorded time decides: 0 seconds in row 6 gives a yellow
    // "N/A", 14 seconds in row 7 a red "?". In row 8 the time is -1, neither 0 nor above, so the
    // sound roll is an empty orange cell. An MOS clip shows "mos" in place of a roll.
    const QList<Case> cases{
        {1, "cameraRoll", "A001", korvaneOrange},
        {2, "cameraRoll", "A001", ""},
        {3, "cameraRoll", "A001", newSlateColor},
        {4, "cameraRoll", "B001", korvaneOrange},
        {5, "cameraRoll", "A002", korvaneOrange},
        {6, "cameraRoll", "N/A", korvaneYellow},
        {7, "cameraRoll", "?", korvaneRed},
        {1, "soundRoll", "S12", korvaneOrange},
        {2, "soundRoll", "S12", ""},
        {4, "soundRoll", "S13", korvaneOrange},
        {5, "soundRoll", "mos", korvaneOrange},
        {6, "soundRoll", "N/A", korvaneYellow},
        {7, "soundRoll", "?", korvaneRed},
        {8, "soundRoll", "", korvaneOrange},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << " " << c.column);
        EXPECT_EQ(text(c.row, c.column), QString::fromLatin1(c.text));
        EXPECT_EQ(colour(c.row, c.column), c.colour);
    }
    // A sound roll that continues keeps the row's colours, also the selected row's.
    vc->lstSlates->selectRow(2);
    // Both cells of row 2 hold a roll that continues, but they behave differently when the row is
    // selected: the sound roll takes the selection's blue, the camera roll stays without a
    // background.
    EXPECT_EQ(colour(2, "soundRoll"), korvaneBlue);
    EXPECT_EQ(colour(2, "cameraRoll"), ""); // its own colours in place of the selection's
}

TEST_F(LogCells, TakeNumbersOfSeveralClipsOnOneCamera)
{
    auto pickup = b().insert<TakeType>([](TakeType &t) { t.setTitle("Pick Up"); });
    // A pick-up is recognised by the take type whose UUID is stored under this setting, not by the
    // type's title. The cell then adds "PU" to the number.
    p().setSettingValueForKey(pickup->takeTypeUUID(), KORVANEPickupTakeTypeUUID);
    auto s4 = slate("4", 1), s5 = slate("5", 2), s6 = slate("6", 3);
    // Puts three clips of take 4 on one camera, with or without the pick-up type.
    const auto runs = [&](const std::shared_ptr<Shot> &shot, bool pu) {
        auto take = b().addTake(shot, 4);
        if (pu) {
            take->setTakeTypeUUID(pickup->takeTypeUUID());
            take->save();
        }
        auto cam = camera(shot, typeA);
        for (int i = 0; i < 3; ++i)
            clip(take, {cam});
    };
    runs(s4, false);
    runs(s5, true);
    // Two clips again, but on different cameras. Clips are counted per camera, so neither needs a
    // suffix.
    auto single = b().addTake(s6, 4);
    clip(single, {camera(s6, typeA)});
    clip(single, {camera(s6, typeB)}); // one clip on each of two cameras
    load();
    QStringList shown;
    for (int row = 1; row < model()->rowCount(); ++row)
        shown << text(row, "displayTakeNumber");
    // Three clips on one camera read 4.1 to 4.3, and the pick-up mark follows the suffix, as in
    // "4.1 PU". A camera's only clip in the take shows the plain 4.
    EXPECT_EQ(shown, (QStringList{"4.1", "4.2", "4.3", "4.1 PU", "4.2 PU", "4.3 PU", "4", "4"}));
}

TEST_F(LogCells, ScenesWithTheirEpisodes)
{
    auto fourteen = b().addScene(QStringLiteral("14"), 8);
    auto s1 = slate("1", 1);
    // The slate already covers scene 12 through its shot; this links scene 14 as well, so the cell
    // has two scenes to join.
    b().addShotScene(s1, fourteen);
    clip(b().addTake(s1, 1), {camera(s1, typeA)});
    load();
    EXPECT_EQ(text(1, "scenes"), "12,14");
    auto ep1 = b().insert<Episode>([](Episode &e) { e.setEpisodeNumber("101"); });
    b().insert<Episode>([](Episode &e) { e.setEpisodeNumber("102"); });
    for (const auto &scene : {twelve, fourteen}) {
        scene->setEpisodeUUID(ep1->episodeUUID());
        scene->save();
    }
    // Reads the file again with the episodes in place. Each scene number then carries its own
    // episode in brackets, even though both belong to 101.
    load();
    EXPECT_EQ(text(1, "scenes"), "12 (101),14 (101)");
}

TEST_F(LogCells, PhotosViewSelectOrNone)
{
    // The stills live beside the master database the user keeps.
    TempDir dir;
    UserDefaults::standard().setString(dir.filePath("Master.korvanemd"),
                                       AppController::masterDatabasePathDefaultKey());
    // The slate text has characters that matter in a path. Its folder below is "23A-23B": the
    // slash has become a dash, and the part after the comma is left out.
    auto s1 = slate("23A/23B,24", 1);
    auto cam = camera(s1, typeA);
    auto chosen = b().addTake(s1, 1);
    clip(chosen, {cam});
    // Take 1 has a photo record, which is what makes its button read VIEW; no file is needed for
    // it.
    b().insert<TakePhoto>([&](TakePhoto &t) { t.setTakeUUID(chosen->takeUUID()); });
    clip(b().addTake(s1, 5), {cam});
    clip(b().addTake(s1, 6), {cam});
    auto outside = slate("..", 2); // a slate that would name the folder above
    clip(b().addTake(outside, 1), {camera(outside, typeA)});
    const QString production = TakePhotoFolders::productionFolder(dir.path(), p().title());
    const QString take5 = QDir(production).filePath("23A-23B/5");
    ASSERT_TRUE(QDir().mkpath(take5));
    // The upper-case extension is deliberate, as ".JPG" has to count as a still too. The file may
    // be empty: it is enough that it exists.
    QFile still(take5 + "/still.JPG");
    ASSERT_TRUE(still.open(QIODevice::WriteOnly));
    still.close();
    // A still in the production folder itself, which slate ".." take 1 must not find.
    ASSERT_TRUE(QDir().mkpath(production + "/1"));
    QFile above(production + "/1/still.jpg");
    ASSERT_TRUE(above.open(QIODevice::WriteOnly));
    above.close();
    load();
    // In row order: take 1 has a chosen photo, take 5 has a still in its folder to select from,
    // take 6 has neither, and slate ".." must not reach any folder. The two NONE buttons are
    // disabled.
    const QList<std::pair<QString, bool>> expected{{localized("VIEW"), true},
                                                   {localized("SELECT"), true},
                                                   {localized("NONE"), false},
                                                   {localized("NONE"), false}};
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text(i + 1, "showPhotos"), expected[i].first);
        EXPECT_EQ(at(i + 1, "showPhotos").data(TakeTableModel::ButtonEnabledRole).toBool(),
                  expected[i].second);
    }
}

TEST_F(LogCells, DataRowsAreReadOnlyOutsideTheUnitAndWhileSearching)
{
    auto s1 = slate("1", 1);
    auto c = clip(b().addTake(s1, 1), {camera(s1, typeA)});
    // Gives the first clip a camera setting, while the second has none. The pair shows which cells
    // can be edited only when there is a setting to hold their text.
    setting(c, [](CameraSetting &s) { s.setLens("35mm"); });
    auto bare = clip(b().addTake(s1, 2), {camera(s1, typeA)}); // no camera setting
    (void)bare;
    load();
    struct Case {
        int row;
        const char *column;
        bool editable;
    };
    // What nothing stores stays read-only; camera-setting texts need a camera setting.
    const QList<Case> creator{
        {1, "lens", true},       {1, "clipNumber", true},         {1, "technicalComments", true},
        {1, "clipStatus", true}, {1, "shotEpisode", false},       {1, "cameraTypeDescription", false},
        {1, "setup", false},     {1, "displayTakeNumber", false}, {1, "scenes", false},
        {2, "lens", false},      {2, "vfxNotes", false},          {2, "shotDescription", false},
        {2, "clipNumber", true},
    };
    for (const Case &k : creator) {
        SCOPED_TRACE(testing::Message() << k.row << " " << k.column);
        EXPECT_EQ(bool(model()->flags(at(k.row, k.column)) & Qt::ItemIsEditable), k.editable);
    }
    EXPECT_TRUE(model()->flags(at(1, "mos")) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(text(1, "shotSettings"), "Modify");
    // While a search is in effect every data row is read-only; the search row stays editable.
    model()->setSearching(true);
    model()->setSearchRowActive(true);
    EXPECT_FALSE(model()->flags(at(1, "lens")) & Qt::ItemIsEditable);
    EXPECT_FALSE(model()->flags(at(1, "mos")) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(at(1, "mos").data(Qt::CheckStateRole).toInt(), Qt::Unchecked); // shown, disabled
    EXPECT_EQ(text(1, "shotSettings"), "");
    EXPECT_TRUE(model()->flags(at(0, "lens")) & Qt::ItemIsEditable);
    // A user who is neither the file's creator nor of the day's unit opens the file.
    signInAsStranger();
    // Loading again opens the file as the new user and drops the search set above, so the cells
    // checked next are locked by the user's rights and not by the search.
    load();
    ASSERT_FALSE(opened().currentUser()->fileCreatorFlag());
    EXPECT_FALSE(model()->flags(at(1, "lens")) & Qt::ItemIsEditable);
    EXPECT_FALSE(model()->flags(at(1, "clipStatus")) & Qt::ItemIsEditable);
    EXPECT_EQ(text(1, "clipStatus"), localized("ACTIVE")); // shown as text
}

// The scene rows' day columns: the started day only for a scene with a shot, the credited day as recorded,
// each with its unit; the credit button for the file's creator, and for nobody outside the day's unit.
TEST_F(LogCells, SceneDayTextsAndTheCreditButtonOutsideTheDaysUnit)
{
    auto s1 = slate("1", 1);
    clip(b().addTake(s1, 1), {camera(s1, typeA)});
    // The two days differ on purpose: shooting started on Day 2, the scene was credited on Day 1.
    // Exchanged columns would show up at once.
    twelve->setStripBoardDayShootingStartedUUID(day()->stripBoardDayUUID());
    twelve->setStripBoardDayCreditedUUID(days.at(0)->stripBoardDayUUID());
    twelve->save();
    // Credited on the day without a shot, a started day on record all the same.
    auto fourteen = b().addScene(QStringLiteral("14"), 4);
    fourteen->setStripBoardDayShootingStartedUUID(day()->stripBoardDayUUID());
    fourteen->save();
    // This credit brings scene 14 into the day's list although no shot covers it.
    b().insert<SceneCredited>([&](SceneCredited &c) {
        c.setSceneUUID(fourteen->sceneUUID());
        c.setStripBoardDayUUID(day()->stripBoardDayUUID());
        c.setEighthsCredited(2);
    });
    const QString unit = p().unitTitleForStripBoardDayUUID(day()->stripBoardDayUUID());
    // Looks the row up by scene number, so the test does not rely on the list's order. It is
    // defined before load() but reads the controller when called, which has to be after it. An
    // unlisted scene gives -1, caught by the two assertions below.
    const auto rowOf = [&](const QString &number) {
        for (int r = 0; r < vc->scenes().size(); ++r)
            if (vc->scenes().at(r)->sceneNumber() == number)
                return r;
        return -1;
    };
    load();
    auto *scenes = vc->scenesModel();
    const int r12 = rowOf(QStringLiteral("12")), r14 = rowOf(QStringLiteral("14"));
    ASSERT_GE(r12, 0);
    ASSERT_GE(r14, 0);
    EXPECT_EQ(scenes->textAt(r12, QStringLiteral("shootDayStarted")), QStringLiteral("Day 2 - %1").arg(unit));
    EXPECT_EQ(scenes->textAt(r12, QStringLiteral("shootDayCredited")),
              QStringLiteral("Day 1 - %1").arg(unit));
    EXPECT_EQ(scenes->textAt(r14, QStringLiteral("shootDayStarted")), QString()) << "no shot, no started day";
    // The credited day comes from the field on the scene, which was not set for scene 14. Its
    // credit record for the day does not fill the column.
    EXPECT_EQ(scenes->textAt(r14, QStringLiteral("shootDayCredited")), QString());
    for (const int r : {r12, r14})
        EXPECT_EQ(scenes->textAt(r, QStringLiteral("creditScene")), localized("Credit"));

    signInAsStranger();
    load();
    ASSERT_FALSE(opened().currentUser()->fileCreatorFlag());
    ASSERT_EQ(vc->scenes().size(), 2);
    // Outside the unit the button loses its text and is also disabled, so both have to be checked
    // for each scene.
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(vc->scenesModel()->textAt(r, QStringLiteral("creditScene")), QString()) << "row " << r;
        EXPECT_FALSE(vc->scenesModel()
                         ->index(r, ShootDayScenesModel::columnOf("creditScene"))
                         .data(TakeTableModel::ButtonEnabledRole)
                         .toBool());
    }
}

// The owe-inserts box of a scene row is ticked with the keyboard by a user who may not log the day (neither
// the file's creator nor of the day's unit): it is stored, as the scene window stores it for anyone.
TEST_F(LogCells, AnyoneMayMarkThatASceneOwesInserts)
{
    auto s1 = slate("1", 1);
    clip(b().addTake(s1, 1), {camera(s1, typeA)});
    signInAsStranger();
    load();
    ASSERT_FALSE(opened().currentUser()->fileCreatorFlag());
    ASSERT_EQ(vc->scenesModel()->rowCount(), 1);
    const QModelIndex box = vc->scenesModel()->index(0, ShootDayScenesModel::columnOf("oweInserts"));
    // The scene list is split into two tables over one model, and each hides the columns the other
    // shows. The key press must go to the table where the column can be seen.
    QTableView *table = vc->lstScenes->isColumnHidden(box.column()) ? vc->lstScenesFixed : vc->lstScenes;
    table->setFocus();
    // The space key toggles the check box of the current cell, so the cell is made current first,
    // in a table that has the focus.
    table->setCurrentIndex(box);
    QTest::keyClick(table, Qt::Key_Space);
    EXPECT_EQ(box.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // Asks the database itself, because a tick that was shown but not saved would pass the check
    // above.
    EXPECT_EQ(b().db()
                  ->scalar(QStringLiteral("SELECT OweInsertsFlag FROM tblScene WHERE SceneUUID = ?"),
                           {twelve->sceneUUID()})
                  .toInt(),
              1);
}

TEST_F(LogCells, CellIdentifiers)
{
    auto w = slate("WT1", 1, QStringLiteral("Wild Track"));
    auto take = b().addTake(w, 1);
    // The clips have no camera, and the slate's type sends them to the wild-track table instead of
    // the slate table.
    for (int i = 0; i < 3; ++i)
        clip(take, {nullptr, 10, nullptr, "S1"});
    load();
    ASSERT_EQ(vc->wildTracks().size(), 3);
    // Row 3 belongs to the third wild track, at(2), because the search row comes first. The
    // identifier joins a leading number, the clip's UUID and the column with bars; in the search
    // row a 0 takes the UUID's place.
    EXPECT_EQ(at(3, "soundRoll", true).data(TakeTableModel::CellIdentifierRole).toString(),
              QStringLiteral("2|%1|soundRoll").arg(vc->wildTracks().at(2)->completeClipUUID));
    EXPECT_EQ(at(0, "soundRoll", true).data(TakeTableModel::CellIdentifierRole).toString(), "2|0|soundRoll");
    // The kind of a cell depends on the row as well as on the column: "openShot" is plain text in
    // the search row and a button in a clip's row.
    EXPECT_EQ(at(0, "openShot", true).data(TakeTableModel::CellKindRole).toString(), "TextCell");
    EXPECT_EQ(at(1, "openShot", true).data(TakeTableModel::CellKindRole).toString(), "ButtonCell");
    EXPECT_EQ(at(0, "showPhotos").data(TakeTableModel::CellKindRole).toString(), "CheckBoxCell");
    EXPECT_EQ(at(0, "cameraTypeDescription").data(TakeTableModel::CellKindRole).toString(), "ComboCell");
    EXPECT_EQ(model()->columnCount(), 45);
    // Where the shot window's take tables have the column, the identifier is theirs.
    for (const QString &column : TakeTableModel::takeColumnIdentifiers())
        EXPECT_GE(ShootDayClipRowsModel::columnOf(column), 0) << column.toStdString();
}

TEST_F(LogCells, ShowingStoredValuesPostsNothing)
{
    auto s1 = slate("1", 1);
    auto c = clip(b().addTake(s1, 1), {camera(s1, typeA)});
    // An empty setting is enough: the cells that read from a camera setting then have a record
    // behind them and are covered by this test too.
    setting(c, [](CameraSetting &) {});
    int posted = 0;
    QObject owner;
    // Observed only after the records are written, so the count covers loading, painting and
    // reading and not the set-up.
    NotificationCenter::defaultCenter().addObserver(&owner, CompleteClipChangedNotification,
                                                    [&](const Notification &) { ++posted; });
    load();
    vc->view()->show();
    vc->lstSlates->viewport()->repaint();
    // Painting reaches just the cells in view, so each column is also asked directly, in the roles
    // for text, combo choice and check mark.
    for (int column = 0; column < model()->columnCount(); ++column)
        for (int role : {int(Qt::DisplayRole), int(TakeTableModel::ComboIndexRole), int(Qt::CheckStateRole)})
            model()->index(1, column).data(role);
    EXPECT_EQ(posted, 0);
}

// A wild-track row is dragged from its fixed table as a slate row is, named as a wild track for the day list.
TEST_F(LogCells, AWildTrackRowIsDraggedFromItsFixedTable)
{
    auto wild = slate("WT1", 1, QStringLiteral("Wild Track"));
    // An empty spec gives a clip without camera or roll, which is enough for a wild track.
    clip(b().addTake(wild, 1), {});
    load();
    ASSERT_EQ(vc->wildTracks().size(), 1);
    // The fixed tables are the handles for dragging. DragOnly means that they do not accept drops
    // themselves.
    for (QTableView *table : {vc->lstSlatesFixed, vc->lstWildTracksFixed}) {
        EXPECT_TRUE(table->dragEnabled()) << table->objectName().toStdString();
        EXPECT_EQ(table->dragDropMode(), QAbstractItemView::DragOnly) << table->objectName().toStdString();
    }
    const QModelIndex row = model(true)->index(1, 0);
    EXPECT_TRUE(model(true)->flags(row) & Qt::ItemIsDragEnabled);
    // mimeData returns a new object that belongs to the caller, hence the unique_ptr. The word
    // before the colon is what the day cell reads to tell a wild track from a slate.
    std::unique_ptr<QMimeData> data(model(true)->mimeData({row}));
    ASSERT_TRUE(data);
    EXPECT_EQ(QString::fromUtf8(data->data(CompleteClipsMimeType)),
              QStringLiteral("CompleteClipWildTrack:") + vc->wildTracks().front()->completeClipUUID);
}

TEST_F(LogCells, DatesInTheUsersLocaleAsStored)
{
    auto s1 = slate("1", 1);
    auto c = clip(b().addTake(s1, 1), {camera(s1, typeA)});
    c->setStartDateTime(QStringLiteral("01/15/2024 08:30:12"));
    c->setEndDateTime(QStringLiteral("not a date"));
    c->save();
    auto night = clip(b().addTake(s1, 2), {camera(s1, typeA)});
    // On that night the clocks go from 02:00 straight to 03:00, so 02:30 does not exist in local
    // time. A conversion through the local zone would move it; the cell must show it as stored.
    night->setStartDateTime(QStringLiteral("03/08/2026 02:30:00")); // inside the Los Angeles spring gap
    night->save();
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "America/Los_Angeles");
    // Changing the variable is not enough, since the C library reads the zone again when tzset is
    // called. It has to happen before load(), so that the cells are read under the Los Angeles
    // zone.
    tzset();
    load();
    struct Case {
        const char *locale, *first, *night;
    };
    // The date part follows the locale, with month or day first and a two- or four-digit year,
    // while the time keeps its stored form in all three.
    for (const Case &k : {Case{"en_US", "1/15/24 08:30:12", "3/8/26 02:30:00"},
                          Case{"en_GB", "15/01/2024 08:30:12", "08/03/2026 02:30:00"},
                          Case{"de_DE", "15.01.24 08:30:12", "08.03.26 02:30:00"}}) {
        SCOPED_TRACE(k.locale);
        model()->setLocale(QLocale(QString::fromLatin1(k.locale)));
        EXPECT_EQ(text(1, "startDateTime"), QString::fromLatin1(k.first));
        EXPECT_EQ(text(2, "startDateTime"), QString::fromLatin1(k.night));
        EXPECT_EQ(text(1, "endDateTime"), "not a date"); // as stored, not blank
    }
    // A null value means that TZ was not set at all, which differs from an empty one, so it is
    // removed again rather than set to "". Tests that run later in this process depend on it.
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
}

TEST_F(LogCells, TheSlateTableKeepsItsPlaceAcrossDayChanges)
{
    const auto fill = [&](const std::shared_ptr<StripBoardDay> &on, int slates) {
        for (int i = 1; i <= slates; ++i) {
            auto s = slate(QString::number(i), i, "Regular", on);
            clip(b().addTake(s, 1), {camera(s, typeA)});
        }
    };
    // Both days get 60 slates, so the second table is as long as the first and its scroll bar can
    // reach the same place.
    fill(days.at(1), 60);
    fill(days.at(2), 60);
    load();
    vc->view()->show();
    QCoreApplication::processEvents();
    vc->lstSlates->verticalScrollBar()->setValue(30);
    // The value is read back because the scroll bar limits 30 to its range. The assertion after it
    // rules out 0, at which a table that jumps to the top would pass too.
    const int top = vc->lstSlates->verticalScrollBar()->value();
    ASSERT_GT(top, 0);
    ASSERT_TRUE(clickShootDay(vc, days.at(2)->stripBoardDayUUID()));
    ASSERT_EQ(vc->currentlyEditingShootDay()->stripBoardDayUUID(), days.at(2)->stripBoardDayUUID());
    EXPECT_EQ(vc->lstSlates->verticalScrollBar()->value(), top);
    // The fixed table has a scroll bar of its own, which has to keep in step or the two halves of
    // a row would no longer line up.
    EXPECT_EQ(vc->lstSlatesFixed->verticalScrollBar()->value(), top);
}

TEST_F(LogCells, StatusesAreReadAsStoredAndShownLocalised)
{
    auto s1 = slate("1", 1);
    auto cam = camera(s1, typeA);
    int n = 0;
    // Each status gets its own take and so its own row, 1 to 5 in this order. The last, "Circled",
    // is close to a known status but is not one.
    for (const char *status : {"Active", "Circle", "Hold", "Ignore", "Circled"})
        clip(b().addTake(s1, ++n), {cam, 10, nullptr, "", false, QString::fromLatin1(status)});
    load();
    // A known status gives its localized text and its place in the combo box. The unknown one
    // shows no text and has the index -1, so the combo has nothing chosen and does not claim a
    // status.
    const QList<std::pair<QString, int>> expected{{localized("ACTIVE"), 0},
                                                  {localized("CIRCLE"), 1},
                                                  {localized("HOLD"), 2},
                                                  {localized("IGNORE"), 3},
                                                  {QString(), -1}};
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text(i + 1, "clipStatus"), expected[i].first);
        EXPECT_EQ(at(i + 1, "clipStatus").data(TakeTableModel::ComboIndexRole).toInt(), expected[i].second);
    }
    // Row 2 is stored as "Circle" and gets the green take number; row 5, "Circled", does not, as
    // the status has to match exactly.
    EXPECT_EQ(colour(2, "displayTakeNumber"), korvaneGreen);
    EXPECT_NE(colour(5, "displayTakeNumber"), korvaneGreen);
}

TEST_F(LogCells, SceneColumnsAndColours)
{
    auto ep1 = b().insert<Episode>([](Episode &e) { e.setEpisodeNumber("101"); });
    auto ep2 = b().insert<Episode>([](Episode &e) { e.setEpisodeNumber("102"); });
    twelve->setEpisodeUUID(ep1->episodeUUID());
    twelve->setEstimatedRunningTime(120);
    twelve->setSceneHeading("EXT. HARBOUR - NIGHT");
    twelve->save();
    // Scene 12 of the other episode was shot on the day before: this episode's 12 is still new today.
    auto other12 = b().addScene("12", 8);
    other12->setEpisodeUUID(ep2->episodeUUID());
    other12->save();
    b().addShot(other12, days.at(0), "1");
    auto s1 = slate("2", 1);
    clip(b().addTake(s1, 1), {camera(s1, typeA)});
    b().insert<SceneCredited>([&](SceneCredited &c) {
        c.setSceneUUID(twelve->sceneUUID());
        c.setStripBoardDayUUID(day()->stripBoardDayUUID());
        c.setEighthsCredited(3);
        c.setSecondsCredited(95);
    });
    p().updateCreditTotalsForScene(twelve);
    // Replaces the 95 seconds just totalled with a fraction, to show how the cells turn it into
    // whole seconds. It must come after updateCreditTotalsForScene, which would write the total
    // anew.
    twelve->setTotalSecondsCredited(95.5f);
    twelve->save();
    load();
    auto *scenes = vc->scenesModel();
    ASSERT_EQ(scenes->rowCount(), 1);
    const auto cell = [&](const char *column) { return scenes->textAt(0, QString::fromLatin1(column)); };
    EXPECT_EQ(scenes->columnCount(), 16);
    EXPECT_EQ(cell("episode"), "101");
    EXPECT_EQ(cell("todayPages"), stringWithPages(3));
    // 8 eighths less the 3 credited leave 5.
    EXPECT_EQ(cell("remainingPages"), stringWithPages(5));
    EXPECT_EQ(cell("actualRunningTime"), stringWithMinSec(95)); // the scene's seconds credited
    // 95.5 - 120 = -24.5, which is cut to -24. Subtracting from the shown 95 would give -25, so
    // the fraction is dropped only after the subtraction. The running time above is cut in the
    // same way, 95.5 to 95.
    EXPECT_EQ(cell("variance"), stringWithMinSec(-24));
    EXPECT_EQ(scenes->index(0, ShootDayScenesModel::columnOf("newToday")).data(Qt::CheckStateRole).toInt(),
              Qt::Checked);
    EXPECT_EQ(colourName(scenes->colorAt(0, "sceneNumber")), korvaneYellow);
    EXPECT_EQ(cell("creditScene"), localized("Credit"));
    // Fully credited by eighths without a credited day (the scene as the open document holds it).
    ASSERT_EQ(vc->scenes().size(), 1);
    // Takes the scene object that the window holds. The builder's "twelve" is a separate object,
    // and changing it would not reach the cells until the next load().
    const auto shown = vc->scenes().at(0);
    // All 8 eighths are now credited, but no day is recorded as the credited one, which the cell
    // marks in red. Once the day is set the same cell turns green, without a reload.
    shown->setTotalEighthsCredited(8);
    shown->save();
    EXPECT_EQ(colourName(scenes->colorAt(0, "shootDayCredited")), korvaneRed);
    shown->setStripBoardDayCreditedUUID(day()->stripBoardDayUUID());
    shown->save();
    EXPECT_EQ(colourName(scenes->colorAt(0, "shootDayCredited")), korvaneGreen);
}

} // namespace
