/*
 * Runs Production against database files made for each test, covering default records, settings,
 * scene queries, cascading deletion, lookups, the master list, statistics, dates and scene
 * versions. The tests insert records straight into the database and then ask the production for
 * them, several after a reopen so that the answer must come from the file and not from memory. A
 * retain call fills the caller's list and raises the user count of each record in it, and the
 * matching release call lowers it again. Records are shared objects, so some checks compare
 * pointers to prove that two lookups gave the same one.
 */
#include "DataTestSupport.h"

#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/MasterData.h"
#include "platform/data/records/CalendarPhase.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/DayNight.h"
#include "platform/data/records/DepartmentParticipantTitle.h"
#include "platform/data/records/ElementScriptPart.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/ISOType.h"
#include "platform/data/records/IntExt.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneCredited.h"
#include "platform/data/records/SceneLocation.h"
#include "platform/data/records/SceneNote.h"
#include "platform/data/records/ScriptElement.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/Strip.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/StripScene.h"
#include "platform/data/records/StripScriptPart.h"
#include "platform/data/records/StripScriptPartSelection.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/UnitParticipant.h"
#include "platform/util/StringUtil.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The defaults are read after a reopen, so they must have been written to the file. The user
// "user-1" must come out as a participant who is both creator and owner, with a membership in the
// main unit.
TEST(ProductionTest, NewProductionGetsItsDefaultRecords)
{
    ProductionFile file;
    auto &p = *file.production;
    file.reopen();
    // Taken after the reopen, so that the checks run on the production the fixture holds now.
    auto &q = *file.production;
    (void)p;

    ASSERT_FALSE(q.mainUnitUUID().isEmpty());
    // The fatal form of the check is used where later lines depend on the result; a plain EXPECT
    // would let the test run on into a null pointer.
    ASSERT_TRUE(q.getUnitForUUID(q.mainUnitUUID()));
    EXPECT_EQ(q.episodes().size(), 1);
    EXPECT_EQ(q.intExts().size(), 4);
    EXPECT_EQ(q.dayNights().front()->title(), QStringLiteral("DAY"));
    // Lower-case "night" must find the second entry, so titles are matched without regard to case.
    // A title that is not in the list, "NOON", gives an empty string and no error.
    EXPECT_EQ(q.dayNightUUIDForTitle(QStringLiteral("night")), q.dayNights().at(1)->dayNightUUID());
    EXPECT_EQ(q.dayNightUUIDForTitle(QStringLiteral("NOON")), QString());
    EXPECT_TRUE(q.getCharacterTypeForUUID(BuiltInCharacterTypeUUID));
    ASSERT_TRUE(q.scriptElementForPartType(13));
    EXPECT_EQ(q.scriptElementForPartType(13)->elementType(), QStringLiteral("Character"));

    RecordList<Participant> creator;
    q.retainParticipantForScheduleSystemUserUUID(creator, QStringLiteral("user-1"));
    ASSERT_EQ(creator.size(), 1);
    EXPECT_TRUE(creator.front()->fileCreatorFlag());
    EXPECT_TRUE(creator.front()->fileOwnerFlag());
    // The membership is found by the pair of participant and unit. Its department and title must
    // be the very UUIDs stored in the settings, so the defaults have to write settings and
    // membership in agreement.
    auto membership = q.getUnitParticipantForParticipantUUIDForUnitUUID(creator.front()->participantUUID(),
                                                                        q.mainUnitUUID());
    ASSERT_TRUE(membership);
    EXPECT_EQ(membership->departmentUUID(), q.settingValueForKey(QXContinuityDepartmentUUID));
    EXPECT_EQ(membership->departmentParticipantTitleUUID(),
              q.settingValueForKey(QXScriptSupervisorTitleUUID));
    auto title = q.getDepartmentParticipantTitleForUUID(membership->departmentParticipantTitleUUID());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->title(), QStringLiteral("Script Supervisor"));
    // Gives back the hold that the retain call took; with false the participants are let go
    // without being deleted.
    q.releaseParticipantsAlsoDeleting(creator, false);
}

// Builds a scene with two script parts, a shoot day, a shot, two takes and one clip, then follows
// the same chain of UUIDs down from scene to clip in the reopened file.
TEST(ProductionTest, BuilderMakesShotsTakesAndClipsThatSurviveAReopen)
{
    ProductionBuilder b;
    auto scene = b.addScene(QStringLiteral("12"), 8);
    b.addScriptPart(scene, 1, QStringLiteral("INT. KITCHEN - DAY"));
    b.addScriptPart(scene, 2, QStringLiteral("He runs."));
    auto day = b.addShootDay(1);
    auto shot = b.addShot(scene, day, QStringLiteral("12A"));
    b.addClip(b.addTake(shot, 1), QStringLiteral("Circle"));
    b.addTake(shot, 2);
    // Copied out while the shot is still at hand, since the pointer is dropped before the reopen
    // and the takes are looked up by this UUID.
    const QString shotUUID = shot->shotUUID();
    // A record that is still held is handed out again as the same object. Letting go of scene and
    // shot makes the later lookups build them from their stored rows.
    scene.reset();
    shot.reset();
    b.reopen();

    auto &p = *b.production();
    RecordList<ScriptPart> parts;
    RecordList<Scene> scenes;
    p.retainScenesCurrent(scenes);
    ASSERT_EQ(scenes.size(), 1);
    p.retainScriptPartsForSceneUUID(parts, scenes.front()->sceneUUID());
    ASSERT_EQ(parts.size(), 2);
    // Parts come back in script order, so index 1 is the part that was added with order 2.
    EXPECT_EQ(parts[1]->scriptText(), QStringLiteral("He runs."));
    RecordList<Take> takes;
    p.retainTakesForShotUUID(takes, shotUUID);
    ASSERT_EQ(takes.size(), 2);
    RecordList<Clip> clips;
    // The clip was added to take 1 and none to take 2, so this also depends on take 1 coming first
    // in the list.
    p.retainClipsForTakeUUID(clips, takes.front()->takeUUID());
    ASSERT_EQ(clips.size(), 1);
    EXPECT_EQ(clips.front()->clipStatus(), QStringLiteral("Circle"));
    EXPECT_EQ(p.getShotForUUID(shotUUID)->slates(), QStringLiteral("12A"));
    RecordList<StripBoardDay> days;
    p.retainAccountingStripBoardDaysForStripBoardUUID(days, day->stripBoardUUID());
    EXPECT_EQ(days.size(), 1);
}

// A key that was never set reads as an empty string. Setting a key twice must leave the later
// value, so "1" followed by "0" reads "0" after the reopen.
TEST(ProductionTest, SettingsReadEmptyUntilSetAndKeepTheirText)
{
    ProductionFile file;
    auto &p = *file.production;
    EXPECT_EQ(p.settingValueForKey(KORVANENumberDialogueFlag), QString());
    p.setSettingValueForKey(QStringLiteral("1"), KORVANENumberDialogueFlag);
    p.setSettingValueForKey(QStringLiteral("0"), KORVANENumberDialogueFlag);
    // The quote, semicolons and dashes would break a statement built by pasting the value into its
    // text; here they must come back character for character.
    p.setSettingValueForKey(QStringLiteral("'; DROP TABLE tblProductionSetting; --"), QXPaperSize);
    file.reopen();
    EXPECT_EQ(file.production->settingValueForKey(KORVANENumberDialogueFlag), QStringLiteral("0"));
    EXPECT_EQ(file.production->settingValueForKey(QXPaperSize),
              QStringLiteral("'; DROP TABLE tblProductionSetting; --"));
}

TEST(ProductionTest, PublishedDateOfAResetFileReadsAsNeverPublished)
{
    ProductionFile file;
    auto &p = *file.production;
    // A production that was never published reads as an empty date, which is also what the reset
    // date below has to give.
    EXPECT_EQ(p.publishedDate(), QString());
    p.setPublishedDate(QStringLiteral("2026-02-01 10:00:00"));
    p.save();
    EXPECT_EQ(p.publishedDate(), QStringLiteral("2026-02-01 10:00:00"));
    // Written by a direct statement, past the production object, so that the file holds the year 1
    // date itself. After the reopen that stored text must read as empty, although the column is
    // not empty.
    file.db->execute(QStringLiteral("UPDATE tblProduction SET PublishedDate = '0001-01-01 00:00:00'"));
    file.reopen();
    EXPECT_EQ(file.production->publishedDate(), QString());
}

// Five scenes of one episode are sorted into three lists: current ones, earlier versions and
// wishes without a number. The same rows then serve for the maxima, the lookup of a current
// version, the comparators and the release rules.
TEST(ProductionTest, ScenesListsMaximaAndVersions)
{
    ProductionFile file;
    auto &p = *file.production;
    const QString episode = p.episodes().front()->episodeUUID();
    // The sort orders differ from the order of insertion, so a query that returned rows as they
    // were inserted would fail. The second "10" is an earlier version, and the row without a
    // number is a wish.
    struct Row {
        const char *number;
        bool current;
        qint64 order;
    };
    for (const Row &r : {Row{"10", true, 3}, Row{"9", true, 1}, Row{"10A", true, 2}, Row{"10", false, 4},
                         Row{"", false, 5}}) {
        auto s = std::make_shared<Scene>();
        s->setProductionUUID(p.productionUUID());
        s->setEpisodeUUID(episode);
        s->setSceneNumber(QString::fromLatin1(r.number));
        s->setCurrentVersionFlag(r.current);
        s->setSortOrder(r.order);
        s->insertIntoDatabase(p.database(), true);
    }
    RecordList<Scene> current;
    RecordList<Scene> previous;
    RecordList<Scene> wishes;
    p.retainScenesCurrentForEpisodeUUID(current, episode);
    p.retainScenesPreviousForEpisodeUUID(previous, episode);
    // The wish carries an episode UUID, yet it is found with an empty one, so an empty argument
    // does not narrow the query to scenes without an episode.
    p.retainScenesWishListForEpisodeUUID(wishes, QString());
    ASSERT_EQ(current.size(), 3);
    // Sorted by order the list is "9" (1), "10A" (2), "10" (3), which is why "10" is expected at
    // index 2.
    EXPECT_EQ(current[0]->sceneNumber(), QStringLiteral("9"));
    EXPECT_EQ(current[2]->sceneNumber(), QStringLiteral("10"));
    EXPECT_EQ(previous.size(), 1);
    EXPECT_EQ(wishes.size(), 1);
    // Plain text comparison would make "9" the highest. Compared as numbers, 10 beats 9, and the
    // suffix then puts "10A" above "10".
    EXPECT_EQ(p.maxSceneNumberForEpisodeUUID(episode), QStringLiteral("10A"));
    // The highest order belongs to the wish, so this maximum takes in scenes that are not current.
    EXPECT_EQ(p.maxSceneSortOrder(), 5);
    // Two rows carry number "10"; only the current one may be returned, and it must be the object
    // already held in the list.
    EXPECT_EQ(p.currentVersionOfSceneFromEpisodeUUID(QStringLiteral("10"), episode).get(), current[2].get());
    EXPECT_EQ(p.maxSceneSortOrder(), 5);

    // The comparison is turned round to sort downwards: "10A", "10", "9". The next sort has to
    // undo that by order, bringing "9" back to the front.
    sortRecords(current, [](const auto &a, const auto &b) {
        return compareSceneNumbers(a->sceneNumber(), b->sceneNumber()) > 0;
    });
    EXPECT_EQ(current[0]->sceneNumber(), QStringLiteral("10A"));
    sortRecords(current, sortBySortOrder<Scene>);
    EXPECT_EQ(current[0]->sceneNumber(), QStringLiteral("9"));

    // The production's cached scenes hold what windows hold, and lose a record once it is given back.
    auto held = current[0];
    // Raises the count by hand to play a second holder. It goes from 1, taken by the retain call,
    // to 2; releasing the first list leaves 1 and the cache keeps the scene, and releasing the
    // second leaves 0 and the cache drops it.
    held->setUserCount(held->userCount() + 1);
    p.scenes().append(held);
    RecordList<Scene> one{held};
    p.releaseScenesAlsoDeleting(one, false);
    EXPECT_TRUE(p.scenes().contains(held)) << "still held by the list it came in";
    p.releaseScenesAlsoDeleting(current, false);
    EXPECT_FALSE(p.scenes().contains(held));
}

// Gives one scene a record in each table that hangs on it, directly or through another record, and
// deletes the scene. Those records must go in one delete group, while the shot and its take stay.
TEST(ProductionTest, DeletingASceneTakesItsOwnRecordsAndKeepsItsTakes)
{
    ProductionFile file;
    auto &p = *file.production;
    auto db = p.database();
    // Makes any kind of record in the same way. The production UUID is set by column name, as the
    // types differ, and fill runs before the insert so that its values are part of the inserted
    // row.
    auto make = [&](auto record, auto fill) {
        record->setValueAt(record->schema().columnNumber(QStringLiteral("ProductionUUID")),
                           p.productionUUID());
        fill(*record);
        record->insertIntoDatabase(db, true);
        return record;
    };
    auto scene = make(std::make_shared<Scene>(), [](Scene &s) { s.setSceneNumber(QStringLiteral("1")); });
    const QString sceneUUID = scene->sceneUUID();
    auto part = make(std::make_shared<ScriptPart>(), [&](ScriptPart &x) { x.setSceneUUID(sceneUUID); });
    // The strip has no fields of its own set and carries only this scene, so once the scene is
    // gone it is empty and has to go as well.
    auto strip = make(std::make_shared<Strip>(), [](Strip &) {});
    make(std::make_shared<StripScene>(), [&](StripScene &x) {
        x.setStripUUID(strip->stripUUID());
        x.setSceneUUID(sceneUUID);
    });
    // This link names the strip and the script part but not the scene, and the selection after it
    // names only the link. The deletion must therefore work its way from scene to part to link to
    // selection.
    auto link = make(std::make_shared<StripScriptPart>(), [&](StripScriptPart &x) {
        x.setStripUUID(strip->stripUUID());
        x.setScriptPartUUID(part->scriptPartUUID());
    });
    make(std::make_shared<StripScriptPartSelection>(),
         [&](StripScriptPartSelection &x) { x.setStripScriptPartUUID(link->stripScriptPartUUID()); });
    make(std::make_shared<ElementScriptPart>(),
         [&](ElementScriptPart &x) { x.setScriptPartUUID(part->scriptPartUUID()); });
    make(std::make_shared<CharacterInScene>(), [&](CharacterInScene &x) { x.setSceneUUID(sceneUUID); });
    // The note knows nothing of the scene; only the SceneNote row joins the two. Both tables are
    // checked, so deleting the joining row alone would not do.
    auto note = make(std::make_shared<Note>(), [](Note &x) { x.setNote(QStringLiteral("rain")); });
    make(std::make_shared<SceneNote>(), [&](SceneNote &x) {
        x.setSceneUUID(sceneUUID);
        x.setNoteUUID(note->noteUUID());
    });
    make(std::make_shared<SceneCredited>(), [&](SceneCredited &x) { x.setSceneUUID(sceneUUID); });
    auto shot = make(std::make_shared<Shot>(), [&](Shot &x) { x.setSceneUUID(sceneUUID); });
    auto take = make(std::make_shared<Take>(), [&](Take &x) { x.setShotUUID(shot->shotUUID()); });

    // The inserts above wrote log rows too. Remembering the last ID keeps them out of the count
    // below.
    const qint64 before = file.maxLogID();
    p.deleteSceneUUIDInDeleteGroupUUIDDeleteStripBoardIfEmpty(sceneUUID, QStringLiteral("G-7"), true);

    // Each of these eleven tables was given one row above, and the log count further down relies
    // on that.
    const QStringList gone{"tblScene",
                           "tblScriptPart",
                           "tblStripScene",
                           "tblStripScriptPart",
                           "tblStripScriptPartSelection",
                           "tblElementScriptPart",
                           "tblCharacterInScene",
                           "tblNote",
                           "tblSceneNote",
                           "tblSceneCredited",
                           "tblStrip"};
    for (const QString &table : gone) {
        // Counts the live rows of the whole table, so a row passes when it is marked deleted; it
        // need not be removed.
        EXPECT_EQ(
            db->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE DeletedFlag = 0").arg(table)).toInt(), 0)
            << table.toStdString();
    }
    // One deletion row per table makes 11. A record that was missed, logged twice or logged under
    // another group would upset the number.
    EXPECT_EQ(
        file.logRows(QStringLiteral("DataChangeLogID > ? AND ChangeType = 'D' AND DeleteGroupUUID = 'G-7'"),
                     {before}),
        gone.size());
    EXPECT_TRUE(p.getShotForUUID(shot->shotUUID()));
    EXPECT_TRUE(p.getTakeForUUID(take->takeUUID()));
}

// Shows when a lookup value counts as used, and the two things that keep an episode from being
// deleted: being the only one, and having a script revision.
TEST(ProductionTest, LookupInUseAndEpisodeRules)
{
    ProductionFile file;
    auto &p = *file.production;
    auto intExt = p.intExts().front();
    EXPECT_FALSE(p.intExtInUseForIntExtUUID(intExt->intExtUUID()));
    auto scene = std::make_shared<Scene>();
    scene->setIntExtUUID(intExt->intExtUUID());
    scene->insertIntoDatabase(p.database(), true);
    EXPECT_TRUE(p.intExtInUseForIntExtUUID(intExt->intExtUUID()));
    // The scene is only marked as deleted, and that must be enough to free the value, so scenes
    // marked deleted do not count as use.
    scene->deleteFromDatabaseWithGroupUUID(QString());
    EXPECT_FALSE(p.intExtInUseForIntExtUUID(intExt->intExtUUID()));
    // The four default values are numbered from 1, so the highest order is 4.
    EXPECT_EQ(p.maxIntExtSortOrder(), 4);

    const QString only = p.episodes().front()->episodeUUID();
    EXPECT_FALSE(p.episodeCanBeDeleted(only)) << "the only episode stays";
    auto second = std::make_shared<Episode>();
    // Asked for before the new episode is inserted: with only the default episode present, the
    // next number is "2".
    second->setEpisodeNumber(p.newEpisodeNumber());
    second->insertIntoDatabase(p.database(), true);
    EXPECT_EQ(second->episodeNumber(), QStringLiteral("2"));
    // The exception lets an episode keep its own number. With the first episode excepted, "2" is
    // found in the second; with the second excepted, nobody else has it.
    EXPECT_TRUE(p.episodeNumberExistsExceptForEpisodeUUID(QStringLiteral("2"), only));
    EXPECT_FALSE(p.episodeNumberExistsExceptForEpisodeUUID(QStringLiteral("2"), second->episodeUUID()));
    auto revision = std::make_shared<ScriptRevision>();
    revision->setEpisodeUUID(second->episodeUUID());
    revision->insertIntoDatabase(p.database(), true);
    // An episode with a revision is refused twice: the question answers false, and the deletion
    // itself throws, so a caller that skips the question cannot delete it either.
    EXPECT_FALSE(p.episodeCanBeDeleted(second->episodeUUID()));
    EXPECT_THROW(p.deleteEpisode(second->episodeUUID()), std::runtime_error);
    // Marking the revision deleted lifts the block, and the count of episodes is back to 1 after
    // the deletion.
    revision->deleteFromDatabaseWithGroupUUID(QString());
    EXPECT_TRUE(p.episodeCanBeDeleted(second->episodeUUID()));
    p.deleteEpisode(second->episodeUUID());
    EXPECT_EQ(p.totalEpisodes(), 1);
}

// Follows the master data through its life: made where none exists, its path recorded in the
// defaults, used to fill a new production, then opened again from the recorded path.
TEST(ProductionTest, MasterDataIsMadeOnceAndItsPathRecorded)
{
    TempDir dir;
    // Points the shared defaults at a file in the temporary folder, so that the test neither reads
    // nor changes the settings of the machine it runs on.
    UserDefaults::standard().setStorageFile(dir.filePath(QStringLiteral("defaults.ini")));
    const QString key = MasterData::fileLocationDefaultsKey();
    EXPECT_EQ(key, QStringLiteral("QXPickListsFileLocation") + QCoreApplication::applicationName());
    // Both the recorded path and the file at the default place have to be gone, or the constructor
    // would find existing master data and the test would not see it being made.
    UserDefaults::standard().removeObjectForKey(key);
    QFile::remove(MasterData::defaultPath()); // test-mode data folder, left by an earlier run
    QString path;
    {
        // Lives in a block of its own so that it is destroyed before the second MasterData opens
        // the same path. What that one reads must then have been stored.
        MasterData master(QStringLiteral("user-1"));
        path = master.path();
        EXPECT_TRUE(QFileInfo::exists(path));
        EXPECT_EQ(UserDefaults::standard().stringForKey(key), path);
        master.setSettingValueForKey(QStringLiteral("2"), KORVANEProgressReportStyle);
        auto person = std::make_shared<MasterParticipant>();
        person->setScheduleSystemUserUUID(QStringLiteral("user-1"));
        person->setFirstName(QStringLiteral("Ada"));
        person->insertIntoDatabase(master.database(), true);
        auto iso = std::make_shared<MasterISOType>();
        iso->setTitle(QStringLiteral("800"));
        // One above the highest order puts the new entry at the end of the master list.
        iso->setSortOrder(master.maxMasterISOTypeSortOrder() + 1);
        iso->insertIntoDatabase(master.database(), true);

        // A new production takes the master list, keeping the twins' UUIDs, and the creator's name.
        ProductionFile file;
        file.production->removeAllObjects();
        TempDir other;
        // The production is put together by hand because the master data has to be passed in when
        // the defaults are added. The steps depend on each other: tables, then the production's
        // row, then the defaults that refer to it, and only then the setup for use.
        auto db = Database::open(other.filePath(QStringLiteral("p.korvaneqx")));
        SchedulingDatabaseTables::verifyTablesInDatabase(*db);
        auto production = std::make_shared<Production>();
        production->insertIntoDatabase(db, true);
        // The master participant was stored as "user-1" and is asked for as "USER-1". The creator
        // still receives the name "Ada", so user IDs are matched without regard to case.
        SchedulingDatabaseTables::addDefaultRecordsForNewProduction(*production, QStringLiteral("USER-1"),
                                                                    &master);
        production->setupProductionForUse();
        ASSERT_EQ(production->iSOTypes().size(), 1);
        // The production's entry has the same UUID as its master twin, so the two can be matched
        // later without comparing titles.
        EXPECT_EQ(production->iSOTypes().front()->iSOTypeUUID(), iso->masterISOTypeUUID());
        RecordList<Participant> creator;
        production->retainParticipantForScheduleSystemUserUUID(creator, QStringLiteral("user-1"));
        ASSERT_EQ(creator.size(), 1);
        EXPECT_EQ(creator.front()->firstName(), QStringLiteral("Ada"));
        production->releaseParticipantsAlsoDeleting(creator, false);
        production->removeAllObjects();
    }
    MasterData again(QStringLiteral("user-1"));
    EXPECT_EQ(again.path(), path);
    EXPECT_EQ(again.settingValueForKey(KORVANEProgressReportStyle), QStringLiteral("2"));
    EXPECT_EQ(again.getMasterParticipantForScheduleSystemUserUUID(QStringLiteral("USER-1"))->firstName(),
              QStringLiteral("Ada"));
    // An empty user ID finds nobody, not a participant whose ID happens to be empty.
    EXPECT_FALSE(again.getMasterParticipantForScheduleSystemUserUUID(QString()));
    // The defaults object is shared by the whole process, so it must not go on pointing into a
    // temporary folder that disappears with this test.
    UserDefaults::standard().setStorageFile(QString());
}

} // namespace

namespace {

// Four scenes and three credits with small numbers, so that each statistic can be worked out by
// hand. It covers a scene fully credited, one half credited, one without credit and one that is
// not included.
TEST(ProductionTest, StatisticsCountCreditedEighthsAndTimes)
{
    ProductionFile file;
    auto &p = *file.production;
    auto scene = [&](qint64 eighths, qint64 estimate, bool included = true) {
        auto s = std::make_shared<Scene>();
        // Number and order are both one above the highest order so far, so successive calls give
        // different scenes without the caller naming them.
        s->setSceneNumber(QString::number(p.maxSceneSortOrder() + 1));
        s->setSortOrder(p.maxSceneSortOrder() + 1);
        s->setCurrentVersionFlag(true);
        s->setIncludedFlag(included);
        s->setScriptedEighths(eighths);
        s->setEstimatedRunningTime(estimate);
        s->insertIntoDatabase(p.database(), true);
        return s;
    };
    // Credits are separate rows that refer to their scene, and a scene may have several; their sum
    // decides how much of it is done.
    auto credit = [&](const std::shared_ptr<Scene> &s, qint64 eighths, qint64 seconds) {
        auto c = std::make_shared<SceneCredited>();
        c->setSceneUUID(s->sceneUUID());
        c->setEighthsCredited(eighths);
        c->setSecondsCredited(seconds);
        c->insertIntoDatabase(p.database(), true);
    };
    auto full = scene(16, 120);
    auto half = scene(8, 60);
    scene(4, 30);
    scene(8, 99, false); // omitted: not counted
    // Two credits add up to the whole scene: 10 + 6 = 16 eighths. The third covers 4 of 8, which
    // is half of its scene.
    credit(full, 10, 70);
    credit(full, 6, 60);
    credit(half, 4, 30);

    p.calcStatisticsForEpisodeUUID(QString());
    const auto &s = p.statistics();
    EXPECT_EQ(s.totalScenes, 3);
    // The full scene gives 1 and the other 4 / 8 = 0.5. The half credited scene still counts as a
    // whole one among those remaining, so 2 remain and not 1.5.
    EXPECT_FLOAT_EQ(s.creditedScenes, 1.5f);
    EXPECT_EQ(s.remainingScenes, 2);
    // 16 + 8 + 4 = 28, without the 8 of the omitted scene. Credited are 10 + 6 + 4 = 20, which
    // leaves 8.
    EXPECT_EQ(s.totalEighths, 28);
    EXPECT_EQ(s.creditedEighths, 20);
    EXPECT_EQ(s.remainingEighths, 8);
    // The credited seconds are 70 + 60 + 30 = 160. The expected estimate of 180 equals 120 + 60,
    // those of the two scenes with credits; the three included scenes together would make 210.
    EXPECT_EQ(s.actualTime, 160);
    EXPECT_EQ(s.estimatedTime, 180);
    EXPECT_FLOAT_EQ(s.ratio, 160.0f / 180.0f);
    EXPECT_EQ(s.totalPages, stringWithPages(28));
    // 160 seconds against an estimate of 180 is 20 under, hence the leading minus sign.
    EXPECT_TRUE(s.varianceMinSec.startsWith(QLatin1Char('-')));

    // Fills totals on the scene object from its credit rows. They must not mark the scene as
    // changed, or merely showing the totals would lead to a save. The credit names no shoot day,
    // so that UUID stays empty.
    p.updateCreditTotalsForScene(half);
    EXPECT_EQ(half->totalEighthsCredited(), 4);
    EXPECT_DOUBLE_EQ(half->totalSecondsCredited(), 30.0);
    EXPECT_EQ(half->stripBoardDayCreditedUUID(), QString());
    EXPECT_FALSE(half->hasChanges());
}

// Covers two separate matters: copying the current version of a scene, and turning the day numbers
// of a strip board into dates and back.
TEST(ProductionTest, SceneCopiesAndShootDayDates)
{
    ProductionFile file;
    auto &p = *file.production;
    auto scene = std::make_shared<Scene>();
    scene->setSceneNumber(QStringLiteral("4"));
    scene->setCurrentVersionFlag(true);
    scene->setSlug(QStringLiteral("KITCHEN"));
    scene->insertIntoDatabase(p.database(), true);
    auto copy = p.copyOfCurrentVersionOfScene(QStringLiteral("4"));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), scene.get());
    // The copy has the fields of the scene but no identity: no UUID and no row. It can be changed
    // and inserted as a new scene without touching the one it came from.
    EXPECT_FALSE(copy->isInDatabase());
    EXPECT_TRUE(copy->sceneUUID().isEmpty());
    EXPECT_EQ(copy->slug(), QStringLiteral("KITCHEN"));
    EXPECT_FALSE(p.copyOfCurrentVersionOfScene(QStringLiteral("5")));

    RecordList<StripBoard> boards;
    p.retainStripBoardsForUnitUUID(boards, p.mainUnitUUID());
    ASSERT_EQ(boards.size(), 1);
    auto board = boards.front();
    // Board and phase are joined by having the same pair of calendar and phase UUID. The values
    // are free, but they must be equal on both sides for a date to be found.
    board->setCalendarUUID(QStringLiteral("CAL"));
    board->setPhaseUUID(QStringLiteral("SHOOT"));
    board->save();
    auto phase = std::make_shared<CalendarPhase>();
    phase->setCalendarUUID(QStringLiteral("CAL"));
    phase->setPhaseUUID(QStringLiteral("SHOOT"));
    phase->setStartDate(QStringLiteral("03/30/2026"));
    phase->insertIntoDatabase(p.database(), true);
    // Days 1 and 4 leave a gap, so the test can tell a date with a shoot day from one that merely
    // lies within the span.
    for (qint64 n : {1, 4}) {
        auto day = std::make_shared<StripBoardDay>();
        day->setStripBoardUUID(board->stripBoardUUID());
        day->setPhaseDayNumber(n);
        day->insertIntoDatabase(p.database(), true);
    }
    auto last = p.lastMainUnitStripBoardDay();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->phaseDayNumber(), 4);
    // Day 1 is the start date itself, so day 4 is three days later: March 30 plus 3 gives April 2,
    // across the end of the month.
    EXPECT_EQ(p.dateForStripBoardDayUUID(last->stripBoardDayUUID()), QDate(2026, 4, 2));
    auto onDate = p.stripBoardDayForDateForMainUnit(QDate(2026, 3, 30));
    ASSERT_TRUE(onDate);
    EXPECT_EQ(onDate->phaseDayNumber(), 1);
    // March 31 would be day 2, which has no record, so the answer is null and not the nearest day.
    EXPECT_FALSE(p.stripBoardDayForDateForMainUnit(QDate(2026, 3, 31)));
    EXPECT_FALSE(p.dateForStripBoardDayUUID(QStringLiteral("nope")).isValid());
    p.releaseStripBoardsAlsoDeleting(boards, false);
}

// Checks the two writers that turn a stored record into text: one gives a single column, the other
// the columns of a whole row in one string.
TEST(ProductionTest, DataSharingWritersGiveColumnValuesAndInsertPayloads)
{
    ProductionFile file;
    auto &p = *file.production;
    auto location = std::make_shared<SceneLocation>();
    location->setProductionUUID(p.productionUUID());
    // The title holds the beginning of a value marker. It must pass through unchanged, which works
    // because full markers also carry the caller's "#!".
    location->setTitle(QStringLiteral("Roof <v"));
    location->insertIntoDatabase(p.database(), true);
    QString value;
    p.columnValueFor(QStringLiteral("tblSceneLocation"), value, QStringLiteral("Title"),
                     location->sceneLocationUUID());
    EXPECT_EQ(value, QStringLiteral("Roof <v"));
    QString payload;
    p.dataSharingInsertFor(QStringLiteral("tblSceneLocation"), payload, QStringLiteral("#!"),
                           location->sceneLocationUUID());
    // Each column is its number, a value marker and its value, with a column marker between
    // columns and none after the last. Numbering starts at 1 here; column 4 is empty but still
    // listed.
    EXPECT_EQ(payload,
              QStringLiteral("1<v#!>0<c#!>2<v#!>%1<c#!>3<v#!>Roof <v<c#!>4<v#!>").arg(p.productionUUID()));
    // An unknown table and a name that is no column must both leave the output alone without
    // throwing. One string serves for both calls, so either of them writing to it would show.
    QString none;
    p.columnValueFor(QStringLiteral("tblNoSuchTable"), none, QStringLiteral("Title"),
                     location->sceneLocationUUID());
    p.columnValueFor(QStringLiteral("tblSceneLocation"), none, QStringLiteral("Title; DROP"),
                     location->sceneLocationUUID());
    EXPECT_TRUE(none.isEmpty());
}

} // namespace

namespace {

// Follows the numbering of scenes in an episode from empty to filled, then makes a new version of
// a scene and lets it take over from the old one.
TEST(ProductionTest, SceneNumbersPagesVersionsAndRetiring)
{
    ProductionBuilder b;
    auto &p = *b.production();
    // An episode without scenes gives 0 as its highest number and "1" as its last page, so callers
    // get a usable value without a special case.
    EXPECT_EQ(p.highestSceneNumberForEpisode(b.episodeUUID()), 0);
    EXPECT_EQ(p.lastPageNumberForEpisodeUUID(b.episodeUUID()), QStringLiteral("1"));
    auto nine = b.addScene(QStringLiteral("9"));
    auto twelve = b.addScene(QStringLiteral("12B"));
    twelve->setScriptPageNumber(QStringLiteral("14A"));
    twelve->save();
    // Only the leading number counts here, so "12B" gives 12. The page number stays text and keeps
    // its letter.
    EXPECT_EQ(p.highestSceneNumberForEpisode(b.episodeUUID()), 12);
    EXPECT_EQ(p.lastPageNumberForEpisodeUUID(b.episodeUUID()), QStringLiteral("14A"));
    EXPECT_EQ(p.newSceneSortOrderForEpisodeUUID(b.episodeUUID()), 3);

    // A new version of 12B copies the fields, then the number is retired and the new version made current.
    auto revised = std::make_shared<Scene>();
    // The copy runs from twelve into revised, the argument being the target: the page number set
    // on twelve turns up in revised. The UUID stays empty, so the insert below makes a new row.
    twelve->copyFromScene(revised);
    EXPECT_EQ(revised->scriptPageNumber(), QStringLiteral("14A"));
    EXPECT_TRUE(revised->sceneUUID().isEmpty());
    revised->insertIntoDatabase(p.database(), true);
    // Retiring goes by scene number and episode. The new version carries the same number and is
    // already stored, so its flag is set after this call, as setting it before could be undone by
    // it.
    p.retireSceneNumber(QStringLiteral("12B"), b.episodeUUID());
    revised->setCurrentVersionFlag(true);
    revised->save();
    // twelve was never fetched again; the retiring has to reach the object that is already held.
    EXPECT_FALSE(twelve->currentVersionFlag());
    RecordList<Scene> versions;
    p.retainScenesForSceneNumberInEpisodeUUID(versions, QStringLiteral("12B"), b.episodeUUID());
    EXPECT_EQ(versions.size(), 2);
    EXPECT_EQ(p.currentVersionOfScene(QStringLiteral("12B")).get(), revised.get());
    EXPECT_TRUE(nine->currentVersionFlag());
}

} // namespace

namespace {

// Swaps the connection under a live production and a scene that is held throughout. Saving, lookup
// and change logging must all go on working on the new connection.
TEST(ProductionTest, HeldRecordsWorkOnAReopenedConnection)
{
    ProductionBuilder b;
    auto production = b.production();
    auto scene = b.addScene(QStringLiteral("3"));
    // SQLite does not fully close a connection while prepared statements are left on it, so they
    // are finalized first.
    production->finalizeAllProductionStatements();
    b.db()->close();

    auto reopened = Database::open(b.path());
    // The scene was made on the old connection and is not told of the new one itself; its next
    // save must still reach the reopened file.
    production->setDatabase(reopened);
    scene->setSlug(QStringLiteral("after reopen"));
    scene->save();
    EXPECT_EQ(
        reopened
            ->scalar(QStringLiteral("SELECT Slug FROM tblScene WHERE SceneUUID = ?"), {scene->sceneUUID()})
            .toString(),
        QStringLiteral("after reopen"));
    // The held object is known on the new connection too. A second object for the same row would
    // let two sets of edits drift apart.
    EXPECT_EQ(production->getSceneForUUID(scene->sceneUUID()).get(), scene.get());
    EXPECT_EQ(
        reopened->scalar(QStringLiteral("SELECT count(*) FROM tblDataChangeLog WHERE ColumnName = 'Slug'"))
            .toInt(),
        1);
}

} // namespace
