/*
 * Checks the order in which Production returns and sorts its records, and the lookups, totals,
 * renames, resets and searches that go with them. Each test builds its own ProductionFile, inserts
 * records through small lambdas that fill in just the fields that matter, calls a method of
 * Production or of a record, and compares the result with a hand-worked answer. Orders are read
 * back as joined names or by comparing the record pointers themselves. Where a change must also
 * reach the change log, the test notes the highest log ID first and counts the entries above it,
 * so that the setup inserts don't count.
 */
#include "DataTestSupport.h"
#include "platform/data/records/CalendarPhase.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/CharacterType.h"
#include "platform/data/records/DepartmentParticipantTitle.h"
#include "platform/data/records/EighthsChanged.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/IntExt.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneCredited.h"
#include "platform/data/records/SceneNote.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/Unit.h"
#include "platform/data/records/UnitParticipant.h"

#include <gtest/gtest.h>

namespace {

// Joins the slugs in list order, so a whole order compares as one string such as "C E A D B" and a
// failure shows the order that came out.
QString slugsOf(const RecordList<Scene> &list)
{
    QStringList out;
    for (const auto &scene : list)
        out << scene->slug();
    return out.join(QLatin1Char(' '));
}

// The scenes hold only UUIDs for revision, int/ext, day/night and location, so these sorts have to
// order by what the UUIDs stand for. The five rows are chosen so that ties, missing values and
// numbers of different length each decide some position.
TEST(ListOrderTest, SceneListsSortByTheirLookedUpValues)
{
    ProductionFile file;
    auto &p = *file.production;
    // Gives an empty string for a title that isn't found instead of dereferencing a null record;
    // the assertions below then stop the test before an empty UUID could pass for a real value.
    auto intExt = [&](const char *title) {
        auto value = p.intExtForTitle(QString::fromLatin1(title));
        return value ? value->intExtUUID() : QString();
    };
    auto dayNight = [&](const char *title) { return p.dayNightUUIDForTitle(QString::fromLatin1(title)); };
    // A new production must already hold these values. Without them the rows would carry empty
    // UUIDs, sort like row D, which has no int/ext on purpose, and the expected orders would mean
    // nothing.
    ASSERT_FALSE(intExt("INT").isEmpty());
    ASSERT_FALSE(dayNight("NIGHT").isEmpty());
    // The import order is the one thing that sets two revisions apart here. Rows A and E share
    // scene number 2, and E comes first because its revision was imported first.
    auto revision = [&](qint64 importOrder) {
        auto r = std::make_shared<ScriptRevision>();
        r->setProductionUUID(p.productionUUID());
        r->setImportOrder(importOrder);
        r->insertIntoDatabase(p.database(), true);
        return r->scriptRevisionUUID();
    };
    const QString first = revision(1);
    const QString second = revision(2);
    const QString barn = p.sceneLocationUUIDForNewSceneLocationWithTitle(QStringLiteral("Barn"));
    // Lower case on purpose: by character code "Barn" would come before "attic", so B ahead of A
    // in the location sorts shows that case is ignored.
    const QString attic = p.sceneLocationUUIDForNewSceneLocationWithTitle(QStringLiteral("attic"));

    struct Row {
        const char *name; // kept in the slug, to read the order back
        const char *number;
        QString revision, intExt, dayNight, location;
        const char *scriptDay, *scriptDate, *extension;
    };
    // Numbers and script days include 2 and 10, which compared as text would come out the wrong
    // way round. D has no int/ext, no location and an impossible date (month 31); B and E have no
    // date at all.
    const Row rows[] = {
        {"A", "2", second, intExt("EXT"), dayNight("NIGHT"), barn, "10", "01/05/2026", "b"},
        {"B", "10", second, intExt("EXT"), dayNight("DAY"), attic, "2", "", "A"},
        {"C", "1", second, intExt("INT"), dayNight("NIGHT"), barn, "2", "12/31/2025", "a"},
        {"D", "3", second, QString(), dayNight("DAY"), QString(), "1", "31/31/2026", ""},
        {"E", "2", first, intExt("INT"), dayNight("DAY"), QString(), "10", "", "z"},
    };
    RecordList<Scene> scenes;
    qint64 order = 0;
    for (const Row &r : rows) {
        auto s = std::make_shared<Scene>();
        s->setProductionUUID(p.productionUUID());
        s->setSlug(QString::fromLatin1(r.name));
        s->setSceneNumber(QString::fromLatin1(r.number));
        // The rows get sort orders 1 to 5 from A to E, which is the order that equal keys fall
        // back to in the cases below, such as B before C on script day 2.
        s->setSortOrder(++order);
        s->setScriptRevisionUUID(r.revision);
        s->setIntExtUUID(r.intExt);
        s->setDayNightUUID(r.dayNight);
        s->setSceneLocationUUID(r.location);
        s->setScriptDay(QString::fromLatin1(r.scriptDay));
        s->setScriptDate(QString::fromLatin1(r.scriptDate));
        s->setExtension(QString::fromLatin1(r.extension));
        s->insertIntoDatabase(p.database(), true);
        scenes << s;
    }

    using Sort = void (Production::*)(RecordList<Scene> &);
    // How missing values sort depends on the key. A missing location or extension comes first (D
    // and E lead sortByLocation), but a missing int/ext comes last (D ends sortByIntExtLocation).
    // Dates compare as dates, so 12/31/2025 (C) precedes 01/05/2026 (A), and the empty and
    // impossible ones follow in sort order: B, D, E. In sortByScriptDayIntExtLocation day 2 gives
    // C before B, as INT precedes EXT.
    const struct {
        const char *name;
        Sort sort;
        const char *expected;
    } cases[] = {
        {"sortBySceneNumberRevision", &Production::sortBySceneNumberRevision, "C E A D B"},
        {"sortByIntExtLocation", &Production::sortByIntExtLocation, "E C B A D"},
        {"sortByLocation", &Production::sortByLocation, "D E B A C"},
        {"sortByScriptDay", &Production::sortByScriptDay, "D B C A E"},
        {"sortByDayNight", &Production::sortByDayNight, "B D E A C"},
        {"sortByScriptDate", &Production::sortByScriptDate, "C A B D E"},
        {"sortByScriptDayIntExtLocation", &Production::sortByScriptDayIntExtLocation, "D C B E A"},
        {"sortByExtensionSortOrder", &Production::sortByExtensionSortOrder, "D B C A E"},
    };
    for (const auto &c : cases) {
        // A fresh copy for each case, so that one sort's result is never the next one's input. The
        // copy shares the scene records; only the list is reordered.
        RecordList<Scene> list = scenes;
        std::reverse(list.begin(), list.end()); // the result must not depend on the order given
        (p.*c.sort)(list);
        EXPECT_EQ(slugsOf(list).toStdString(), c.expected) << c.name;
    }
}

// Covers lookups that ignore case, totals that leave out deleted rows, and a rename that has to
// reach the records in memory, the table and the change log alike.
TEST(ListOrderTest, SceneWindowLookupsAndEighthsRenaming)
{
    ProductionFile file;
    auto &p = *file.production;
    const QString one = p.episodes().front()->episodeUUID();
    auto episode = std::make_shared<Episode>();
    episode->setProductionUUID(p.productionUUID());
    episode->setEpisodeNumber(QStringLiteral("2"));
    episode->insertIntoDatabase(p.database(), true);
    const QString two = episode->episodeUUID();

    auto scene = [&](const char *number, const QString &ep, bool current) {
        auto s = std::make_shared<Scene>();
        s->setProductionUUID(p.productionUUID());
        s->setEpisodeUUID(ep);
        s->setSceneNumber(QString::fromLatin1(number));
        s->setCurrentVersionFlag(current);
        s->insertIntoDatabase(p.database(), true);
        return s;
    };
    auto twelve = scene("12A", one, true);
    scene("13", one, false);
    // The number matches whatever its case. An empty episode UUID, as in the next check, searches
    // without regard to episode, while naming the other episode finds nothing.
    EXPECT_TRUE(p.sceneNumberInUseInEpisodeUUID(QStringLiteral("12a"), one));
    EXPECT_TRUE(p.sceneNumberInUseInEpisodeUUID(QStringLiteral("12A"), QString()));
    EXPECT_FALSE(p.sceneNumberInUseInEpisodeUUID(QStringLiteral("12A"), two));
    EXPECT_FALSE(p.sceneNumberInUseInEpisodeUUID(QStringLiteral("13"), one)) << "a previous version";

    // Credits: sums of the scene's rows, deleted ones left out.
    for (qint64 eighths : {3, 5, 100}) {
        auto credit = std::make_shared<SceneCredited>();
        credit->setProductionUUID(p.productionUUID());
        credit->setSceneUUID(twelve->sceneUUID());
        credit->setEighthsCredited(eighths);
        credit->setSecondsCredited(eighths * 10);
        credit->insertIntoDatabase(p.database(), true);
        // The third credit is inserted and then deleted, so its row must drop out of both sums: 3
        // + 5 = 8 eighths and 30 + 50 = 80 seconds, where counting it would give 108 and 1080.
        if (eighths == 100)
            credit->deleteFromDatabaseWithGroupUUID(QString());
    }
    EXPECT_EQ(p.eighthsCreditedForSceneUUID(twelve->sceneUUID()), 8);
    EXPECT_EQ(p.secondsCreditedForSceneUUID(twelve->sceneUUID()), 80);

    auto note = std::make_shared<SceneNote>();
    note->setProductionUUID(p.productionUUID());
    note->setSceneUUID(twelve->sceneUUID());
    note->setSceneNoteType(3);
    note->insertIntoDatabase(p.database(), true);
    EXPECT_TRUE(p.anyNotesForSceneUUIDForSceneNoteType(twelve->sceneUUID(), 3));
    // Type 0 stands for a note of whatever type: the scene's single note has type 3, so 3 and 0
    // find it and 4 does not.
    EXPECT_TRUE(p.anyNotesForSceneUUIDForSceneNoteType(twelve->sceneUUID(), 0));
    EXPECT_FALSE(p.anyNotesForSceneUUIDForSceneNoteType(twelve->sceneUUID(), 4));

    const QString barn = p.sceneLocationUUIDForNewSceneLocationWithTitle(QStringLiteral("Barn"));
    EXPECT_EQ(p.sceneLocationUUIDForTitle(QStringLiteral("BARN")), barn);
    // An unknown title gives an empty UUID, so callers have to test for empty before they store
    // the result as a location.
    EXPECT_EQ(p.sceneLocationUUIDForTitle(QStringLiteral("Attic")), QString());
    EXPECT_TRUE(p.dayNightExistsForTitle(QStringLiteral("night")));
    EXPECT_FALSE(p.dayNightExistsForTitle(QStringLiteral("TWILIGHT")));
    EXPECT_EQ(p.titleForUnitUUID(p.mainUnitUUID()), QStringLiteral("Main Unit"));
    EXPECT_EQ(p.titleForUnitUUID(QStringLiteral("nope")), QString());

    // Eighths changes follow a renumbered scene in its own episode only, each rename saved and logged.
    auto change = [&](const char *number, const QString &ep, const char *date) {
        auto c = std::make_shared<EighthsChanged>();
        c->setProductionUUID(p.productionUUID());
        c->setSceneNumber(QString::fromLatin1(number));
        c->setEpisodeUUID(ep);
        c->setChangeDate(QString::fromLatin1(date));
        c->insertIntoDatabase(p.database(), true);
        return c;
    };
    // The later date is inserted first, so the date order checked further down can't come from the
    // order of insertion.
    auto later = change("5", one, "02/01/2026");
    auto earlier = change("5", one, "01/15/2026");
    auto otherEpisode = change("5", two, "01/01/2026");
    auto ten = change("10", one, "01/01/2026");
    // Taken after the four inserts and before the rename, so that the count below sees the
    // rename's entries alone.
    const qint64 before = file.maxLogID();
    p.updateEighthsChangesForSceneNumberNewSceneNumberInEpisodeUUID(QStringLiteral("5"), QStringLiteral("11"),
                                                                    one);
    // This record was not fetched again, so the rename must have changed the very object the test
    // holds. The other matching change is read straight from the table below, which shows that the
    // new number was saved too.
    EXPECT_EQ(later->sceneNumber(), QStringLiteral("11"));
    EXPECT_EQ(otherEpisode->sceneNumber(), QStringLiteral("5"));
    // Two entries, one for each change numbered 5 in the first episode. The one in the second
    // episode and the one numbered 10 add none.
    EXPECT_EQ(file.logRows(QStringLiteral("DataChangeLogID > ? AND ChangeType = 'U' AND ColumnName = "
                                          "'SceneNumber'"),
                           {before}),
              2);
    EXPECT_EQ(file.db
                  ->scalar(QStringLiteral("SELECT SceneNumber FROM tblEighthsChanged WHERE "
                                          "EighthsChangedUUID = ?"),
                           {earlier->eighthsChangedUUID()})
                  .toString(),
              QStringLiteral("11"));

    RecordList<EighthsChanged> changes;
    p.retainEighthsChangedsForEpisodeUUID(changes, one);
    ASSERT_EQ(changes.size(), 3);
    // After the rename the list holds 10, 11 and 11, so the change numbered 10 leads and the two
    // with number 11 are told apart by date, January 15 before February 1.
    p.sortBySceneRevision(changes);
    // Comparing raw pointers checks identity and not just equal content: retaining hands back the
    // objects that are already in memory, not second copies of the same rows.
    EXPECT_EQ(changes[0].get(), ten.get());
    EXPECT_EQ(changes[1].get(), earlier.get()) << "one number: by revision, then by date";
    EXPECT_EQ(changes[2].get(), later.get());
    // Pairs with the retain above and must come before the list is cleared, since it works on the
    // records in the list. The user count of 0 at the end shows that the retain was fully given
    // back.
    p.releaseEighthsChangedsAlsoDeleting(changes, false);
    changes.clear();
    EXPECT_EQ(later->userCount(), 0);
}

TEST(ListOrderTest, CharactersByTypeNumberAndByScenes)
{
    ProductionFile file;
    auto &p = *file.production;
    const QString one = p.episodes().front()->episodeUUID();
    auto type = [&](const char *title, qint64 sortOrder) {
        auto t = std::make_shared<CharacterType>();
        t->setProductionUUID(p.productionUUID());
        t->setTitle(QString::fromLatin1(title));
        t->setSortOrder(sortOrder);
        t->insertIntoDatabase(p.database(), true);
        return t->characterTypeUUID();
    };
    const QString cast = type("Lead", 1);
    const QString extras = type("Extras", 2);
    auto character = [&](const char *name, const char *number, const QString &typeUUID, const QString &ep) {
        auto c = std::make_shared<Character>();
        c->setProductionUUID(p.productionUUID());
        c->setCharacterName(QString::fromLatin1(name));
        c->setCharacterNumber(QString::fromLatin1(number));
        c->setCharacterTypeUUID(typeUUID);
        c->setEpisodeUUID(ep);
        c->insertIntoDatabase(p.database(), true);
        return c;
    };
    // The positions matter: the links below refer to ANNA, BEN, CARL and DORA as all[0] to all[3].
    // BEN and DORA belong to the first episode, the other two to none.
    RecordList<Character> all{character("ANNA", "10", cast, QString()), character("BEN", "2", extras, one),
                              character("CARL", "9B", cast, QString()), character("DORA", "3", cast, one)};
    EXPECT_EQ(p.maxCharacterNumberForEpisodeUUID(QString()), 10);
    // ANNA's 10 belongs to no episode and isn't counted here, which leaves BEN's 2 and DORA's 3.
    // An episode without characters gives 0.
    EXPECT_EQ(p.maxCharacterNumberForEpisodeUUID(one), 3);
    EXPECT_EQ(p.maxCharacterNumberForEpisodeUUID(QStringLiteral("other")), 0);

    auto names = [](const RecordList<Character> &list) {
        QStringList out;
        for (const auto &c : list)
            out << c->characterName();
        return out.join(QLatin1Char(' ')).toStdString();
    };
    RecordList<Character> list = all;
    // Type comes first, so BEN is last in spite of his number 2, as Extras sort after Lead. Within
    // Lead the number counts as a number with a suffix: 3, 9B, 10, where text order would put 10
    // first.
    p.sortByTypeCharacterNumber(list);
    EXPECT_EQ(names(list), "DORA CARL ANNA BEN");

    // Scenes: BEN in three current scenes (speaking in one), DORA in three (speaking in two), CARL in one,
    // ANNA only in a previous version.
    auto scene = [&](bool current) {
        auto s = std::make_shared<Scene>();
        s->setProductionUUID(p.productionUUID());
        s->setCurrentVersionFlag(current);
        s->insertIntoDatabase(p.database(), true);
        return s->sceneUUID();
    };
    // Link type 1 is the one that counts as speaking; types 2 and 3 put the character in the scene
    // without dialogue.
    auto link = [&](const std::shared_ptr<Character> &c, const QString &sceneUUID, qint64 type) {
        auto l = std::make_shared<CharacterInScene>();
        l->setProductionUUID(p.productionUUID());
        l->setCharacterUUID(c->characterUUID());
        l->setSceneUUID(sceneUUID);
        l->setCharacterInSceneType(type);
        l->insertIntoDatabase(p.database(), true);
    };
    const QString s1 = scene(true), s2 = scene(true), s3 = scene(true), old = scene(false);
    link(all[1], s1, 1);
    link(all[1], s2, 2);
    link(all[1], s3, 3);
    link(all[3], s1, 1);
    link(all[3], s2, 1);
    link(all[3], s3, 2);
    link(all[2], s3, 1);
    // ANNA's only link is to a previous version. If it counted, she would equal CARL, who has one
    // speaking scene, instead of coming after him.
    link(all[0], old, 1);
    list = all;
    p.sortByScenesDialogue(list);
    EXPECT_EQ(names(list), "DORA BEN CARL ANNA");
}

// Strip boards, shoot days and unit titles all depend on the order of units, so the second unit
// gets its sort order first and has it changed halfway through to see the result follow.
TEST(ListOrderTest, ShootDaysBoardsUnitsAndTheScriptChangesLog)
{
    ProductionFile file;
    auto &p = *file.production;
    const QString main = p.mainUnitUUID();
    auto second = std::make_shared<Unit>();
    second->setProductionUUID(p.productionUUID());
    second->setTitle(QStringLiteral("Second Unit"));
    second->setSortOrder(2);
    second->insertIntoDatabase(p.database(), true);

    auto board = [&](const char *start, const QString &unitUUID) {
        auto b = std::make_shared<StripBoard>();
        b->setProductionUUID(p.productionUUID());
        b->setUnitUUID(unitUUID);
        // The start date lives on the calendar phase, which the board finds through its calendar
        // and phase UUIDs. An empty start leaves both unset and gives a board without a date.
        if (*start) {
            auto phase = std::make_shared<CalendarPhase>();
            phase->setProductionUUID(p.productionUUID());
            phase->setCalendarUUID(Record::newUUID());
            phase->setPhaseUUID(Record::newUUID());
            phase->setStartDate(QString::fromLatin1(start));
            phase->insertIntoDatabase(p.database(), true);
            b->setCalendarUUID(phase->calendarUUID());
            b->setPhaseUUID(phase->phaseUUID());
        }
        b->insertIntoDatabase(p.database(), true);
        return b;
    };
    RecordList<StripBoard> boards{board("03/01/2026", main), board("01/01/2026", second->unitUUID()),
                                  board("", main), board("03/01/2026", second->unitUUID())};
    RecordList<StripBoard> sortedBoards = boards;
    p.sortByCalendarPhaseStartDateThenUnit(sortedBoards);
    // January comes first, then the two boards of March 1 with the main unit ahead of the second,
    // and the board without a phase last.
    EXPECT_EQ(sortedBoards, (RecordList<StripBoard>{boards[1], boards[0], boards[3], boards[2]}));

    auto day = [&](const char *group, const QString &unitUUID, qint64 sortOrder) {
        auto d = std::make_shared<StripBoardDay>();
        d->setProductionUUID(p.productionUUID());
        d->setStripBoardUUID(boards[1]->stripBoardUUID());
        d->setReportGroup(QString::fromLatin1(group));
        d->setUnitUUID(unitUUID);
        d->setSortOrder(sortOrder);
        d->insertIntoDatabase(p.database(), true);
        return d;
    };
    RecordList<StripBoardDay> days{day("10", main, 1), day("2", second->unitUUID(), 1), day("2", main, 5),
                                   day("2", main, 3)};
    RecordList<StripBoardDay> sortedDays = days;
    p.sortByReportGroupUnitSortOrder(sortedDays);
    // Report groups compare as numbers, so group 2 precedes 10. Within group 2 the main unit's
    // days (sort orders 3, then 5) come before the second unit's day, although that one has sort
    // order 1: the unit outranks the sort order.
    EXPECT_EQ(sortedDays, (RecordList<StripBoardDay>{days[3], days[2], days[1], days[0]}));

    auto unitless = day("1", QString(), 1); // on a board of the second unit
    // A day without a unit takes the title of its board's unit. The next check has a day on the
    // same board with a unit of its own, and there the day's unit wins.
    EXPECT_EQ(p.unitTitleForStripBoardDayUUID(unitless->stripBoardDayUUID()), QStringLiteral("Second Unit"));
    EXPECT_EQ(p.unitTitleForStripBoardDayUUID(days[0]->stripBoardDayUUID()), QStringLiteral("Main Unit"));
    EXPECT_EQ(p.unitTitleForStripBoardDayUUID(QStringLiteral("nope")), QString());

    // The creator holds the script-supervisor title in the main unit, which comes first.
    RecordList<Participant> creator;
    p.retainParticipantForScheduleSystemUserUUID(creator, QStringLiteral("USER-1"));
    ASSERT_EQ(creator.size(), 1);
    auto title = std::make_shared<DepartmentParticipantTitle>();
    title->setProductionUUID(p.productionUUID());
    title->setTitle(QStringLiteral("Director"));
    title->insertIntoDatabase(p.database(), true);
    auto membership = std::make_shared<UnitParticipant>();
    membership->setProductionUUID(p.productionUUID());
    membership->setUnitUUID(second->unitUUID());
    membership->setParticipantUUID(creator.front()->participantUUID());
    membership->setDepartmentParticipantTitleUUID(title->departmentParticipantTitleUUID());
    membership->insertIntoDatabase(p.database(), true);
    EXPECT_EQ(creator.front()->titleInFirstUnitFound(), QStringLiteral("Script Supervisor"));
    // Moves the second unit ahead of the main one. The same participant now gets the title held
    // there, so the answer follows the current unit order and not the order in which the
    // memberships were made.
    second->setSortOrder(0);
    second->save();
    EXPECT_EQ(creator.front()->titleInFirstUnitFound(), QStringLiteral("Director"));
    auto stranger = std::make_shared<Participant>();
    stranger->insertIntoDatabase(p.database(), true);
    // A participant who belongs to no unit gets an empty title.
    EXPECT_EQ(stranger->titleInFirstUnitFound(), QString());

    // Resetting the log of one episode removes its added and deleted scenes' entries only.
    const QString one = p.episodes().front()->episodeUUID();
    const QString two = Record::newUUID();
    RecordList<EighthsChanged> changes;
    // Change types 1 to 4 in the first episode and type 1 in another one, so both the type and the
    // episode have to limit the reset. Naming std::pair in the first element gives the list its
    // type; the bare braces after it convert to that.
    for (const auto &[type, ep] : {std::pair{1, one}, {2, one}, {3, one}, {4, one}, {1, two}}) {
        auto c = std::make_shared<EighthsChanged>();
        c->setProductionUUID(p.productionUUID());
        c->setEpisodeUUID(ep);
        c->setChangeType(type);
        c->insertIntoDatabase(p.database(), true);
        changes << c;
    }
    const qint64 before = file.maxLogID();
    p.resetEighthsChangesForEpisodeUUID(one);
    QList<bool> deleted;
    for (const auto &c : std::as_const(changes))
        deleted << c->deletedFlag();
    // Types 1 and 2 of the first episode are marked deleted, on the objects held here. Types 3 and
    // 4 stay, and so does the type 1 change of the other episode.
    EXPECT_EQ(deleted, (QList<bool>{true, true, false, false, false}));
    EXPECT_EQ(file.logRows(QStringLiteral("DataChangeLogID > ? AND ChangeType = 'D'"), {before}), 2);
    // Both deletions must carry the same group UUID, and it must not be empty: separate groups
    // would give 2 here, and deletions logged without a group would give 0.
    EXPECT_EQ(file.db
                  ->scalar(QStringLiteral("SELECT count(DISTINCT DeleteGroupUUID) FROM tblDataChangeLog "
                                          "WHERE DataChangeLogID > ? AND DeleteGroupUUID <> ''"),
                           {before})
                  .toInt(),
              1);
}

// The scene's texts are asked for before and after the heading and the characters are added, so
// they have to reflect the present state.
TEST(ListOrderTest, SceneTextsOfItsCharactersAndHeading)
{
    ProductionFile file;
    auto &p = *file.production;
    auto scene = std::make_shared<Scene>();
    scene->setProductionUUID(p.productionUUID());
    scene->setSceneNumber(QStringLiteral("12A"));
    scene->insertIntoDatabase(p.database(), true);
    // Without a heading the number stands alone, with no trailing space.
    EXPECT_EQ(scene->sceneNumberWithHeading(), QStringLiteral("12A"));
    EXPECT_EQ(scene->characterNamesInScene(), QString());
    scene->setSceneHeading(QStringLiteral("INT. BARN - DAY"));
    EXPECT_EQ(scene->sceneNumberWithHeading(), QStringLiteral("12A INT. BARN - DAY"));

    auto type = [&](qint64 sortOrder) {
        auto t = std::make_shared<CharacterType>();
        t->setProductionUUID(p.productionUUID());
        t->setSortOrder(sortOrder);
        t->insertIntoDatabase(p.database(), true);
        return t->characterTypeUUID();
    };
    const QString lead = type(1), extras = type(2);
    // Adds one link for each entry of linkTypes, so an empty list makes a character who is in no
    // scene. The character is returned so that the caller can delete it again.
    auto add = [&](const char *name, const char *number, const QString &typeUUID, QList<qint64> linkTypes) {
        auto c = std::make_shared<Character>();
        c->setProductionUUID(p.productionUUID());
        c->setCharacterName(QString::fromLatin1(name));
        c->setCharacterNumber(QString::fromLatin1(number));
        c->setCharacterTypeUUID(typeUUID);
        c->insertIntoDatabase(p.database(), true);
        for (qint64 linkType : linkTypes) {
            auto l = std::make_shared<CharacterInScene>();
            l->setProductionUUID(p.productionUUID());
            l->setCharacterUUID(c->characterUUID());
            l->setSceneUUID(scene->sceneUUID());
            l->setCharacterInSceneType(linkType);
            l->insertIntoDatabase(p.database(), true);
        }
        return c;
    };
    add("WAITER", "2", extras, {1});
    add("ANNA", "10", lead, {1, 3}); // linked twice, listed once
    add("BEN", "9", lead, {2});
    add("CROWD", "", extras, {1});
    add("DORA", "1", lead, {}); // not in the scene
    // Only the character is deleted here, not through its link. As a lead numbered 3, ELI would
    // head both texts if deleted characters were not left out.
    add("ELI", "3", lead, {1})->deleteFromDatabaseWithGroupUUID(QString());
    // Leads come before extras, then by number: BEN 9, ANNA 10, WAITER 2. CROWD has no number and
    // is skipped in this text, without a stray comma, but the names below list it last.
    EXPECT_EQ(scene->characterNumbersInScene(), QStringLiteral("9, 10, 2"));
    EXPECT_EQ(scene->characterNamesInScene(), QStringLiteral("BEN, ANNA, WAITER, CROWD"));
}

// One scene matches by its own field and another by its script text, so the test can tell the two
// kinds of mark apart.
TEST(ListOrderTest, SearchMarksTheScenesAndScriptPartsThatMatch)
{
    ProductionFile file;
    auto &p = *file.production;
    auto scene = [&](const char *number, const char *slug, bool current, qint64 order) {
        auto s = std::make_shared<Scene>();
        s->setProductionUUID(p.productionUUID());
        s->setEpisodeUUID(Record::newUUID()); // the search spans every episode
        s->setSceneNumber(QString::fromLatin1(number));
        s->setSlug(QString::fromLatin1(slug));
        s->setCurrentVersionFlag(current);
        s->setSortOrder(order);
        s->insertIntoDatabase(p.database(), true);
        return s->sceneUUID();
    };
    const QString wet = scene("1", "Heavy Rain", true, 2);
    const QString dry = scene("2", "Sun", true, 1);
    scene("3", "rain again", false, 3); // a previous version
    auto part = std::make_shared<ScriptPart>();
    part->setProductionUUID(p.productionUUID());
    part->setSceneUUID(dry);
    part->setScriptText(QStringLiteral("The RAIN falls. Rain."));
    part->insertIntoDatabase(p.database(), true);

    RecordList<Scene> found;
    // Two empty search texts find nothing, rather than every scene.
    p.retainCurrentScenesSearchInScenesOrSearchInScriptTextForApp(found, QString(), QString(),
                                                                  QStringLiteral("KORVANE"));
    EXPECT_TRUE(found.isEmpty());

    p.retainCurrentScenesSearchInScenesOrSearchInScriptTextForApp(
        found, QStringLiteral("rain"), QStringLiteral("rain"), QStringLiteral("KORVANE"));
    // Stops the test if the count is off, since the lines below index into the list.
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0]->sceneUUID(), dry) << "running order";
    // This scene is in the list only because of its script text. Its own fields don't match, so
    // the flag stays false and the hit is recorded in the list of matching parts.
    EXPECT_FALSE(found[0]->criteriaMatch());
    ASSERT_EQ(found[0]->stripScriptPartsWithCriteriaMatch.size(), 1);
    const auto &match = found[0]->stripScriptPartsWithCriteriaMatch.front();
    EXPECT_EQ(match->scriptPartUUID(), part->scriptPartUUID());
    ASSERT_EQ(match->scriptPartSelections.size(), 2);
    // Offsets count from 0 in "The RAIN falls. Rain.": the first hit starts after "The ", at 4,
    // and the second at 16. Case is ignored when matching, but the selected text keeps the
    // script's own spelling.
    EXPECT_EQ(match->scriptPartSelections[0]->rangeLocation(), 4);
    EXPECT_EQ(match->scriptPartSelections[1]->rangeLocation(), 16);
    EXPECT_EQ(match->scriptPartSelections[1]->selectedText(), QStringLiteral("Rain"));
    EXPECT_EQ(found[1]->sceneUUID(), wet);
    EXPECT_TRUE(found[1]->criteriaMatch());
    EXPECT_EQ(found[1]->matchesFound, QStringList{QStringLiteral("Slug")});
    EXPECT_EQ(found[1]->userCount(), 1);
    EXPECT_FALSE(match->isInDatabase()) << "search marks are never stored";
}

} // namespace

// Parts are inserted out of order and across scenes, so a search that kept the order of insertion,
// or mixed up the scenes, would fail.
TEST(ListOrderTest, SearchListsEachScenesMatchingPartsInPageOrder)
{
    ProductionFile file;
    auto &p = *file.production;
    QStringList scenes;
    for (int n = 0; n < 2; ++n) {
        auto s = std::make_shared<Scene>();
        s->setProductionUUID(p.productionUUID());
        s->setSceneNumber(QString::number(n + 1));
        s->setCurrentVersionFlag(true);
        s->setSortOrder(n + 1);
        s->insertIntoDatabase(p.database(), true);
        scenes << s->sceneUUID();
    }
    // Written out of page order, the two scenes' parts interleaved; one part that does not match.
    struct Part {
        // An index into the list of scene UUIDs above, not a scene number: 0 is the scene numbered
        // 1.
        int scene;
        qint64 pageOrder;
        const char *text;
    } parts[] = {{1, 30, "lantern three"}, {0, 20, "lantern two"}, {1, 10, "lantern one"},
                 {0, 5, "no light"},       {0, 10, "lantern one"}, {1, 20, "lantern two"}};
    // A match is tied to its part by UUID, so this map turns the found UUIDs back into texts that
    // can be compared and read.
    QHash<QString, QString> textOfPart;
    for (const auto &part : parts) {
        auto sp = std::make_shared<ScriptPart>();
        sp->setProductionUUID(p.productionUUID());
        sp->setSceneUUID(scenes.at(part.scene));
        sp->setPageOrder(part.pageOrder);
        sp->setScriptText(QString::fromLatin1(part.text));
        sp->insertIntoDatabase(p.database(), true);
        textOfPart.insert(sp->scriptPartUUID(), sp->scriptText());
    }
    RecordList<Scene> found;
    // The scene text is left empty, so only script text is searched, here in upper case against
    // lower-case parts.
    p.retainCurrentScenesSearchInScenesOrSearchInScriptTextForApp(found, QString(), QStringLiteral("LANTERN"),
                                                                  QStringLiteral("KORVANE"));
    ASSERT_EQ(found.size(), 2);
    // The second scene's parts were inserted with page orders 30, 10, 20 and must come back as 10,
    // 20, 30. In the first scene the part at 5 would lead, but it doesn't contain the word and is
    // left out.
    const QList<QStringList> expected{{"lantern one", "lantern two"},
                                      {"lantern one", "lantern two", "lantern three"}};
    for (int n = 0; n < 2; ++n) {
        EXPECT_EQ(found[n]->sceneUUID(), scenes.at(n));
        QStringList texts;
        for (const auto &match : std::as_const(found[n]->stripScriptPartsWithCriteriaMatch))
            texts << textOfPart.value(match->scriptPartUUID());
        EXPECT_EQ(texts, expected.at(n)) << "scene " << n + 1;
    }
    p.releaseScenesAlsoDeleting(found, false);
}
