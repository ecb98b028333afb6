// The lining's records and their production operations on real files: the new columns of the drawn parts
// (also in a file made before them), a line's parts in memory, the lines of a camera, the coverage of a
// scene, and the reading of a selection a note links to.

#include "support/ProductionBuilder.h"

#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/production/EpisodeCoverage.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraLine.h"
#include "platform/data/records/CameraLinePart.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotLookType.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakeCameraSetting.h"

#include <gtest/gtest.h>

namespace {

// Small productions are built through ProductionBuilder, given camera lines and parts, and read
// back through Production, the record queries or EpisodeCoverage. linedShot gives a shot one
// camera and one line that belongs to no take; addPart then puts marks on a line, both in the
// database and in the line's own list. The coverage of a scene is read in three ways, by one
// scene, by a list of scenes and from a whole episode, and describe turns each answer into text so
// that they can be compared. The selection cases at the end need no database, only a table of
// inputs and results.
struct LinedShot {
    std::shared_ptr<Shot> shot;
    std::shared_ptr<Camera> camera;
    std::shared_ptr<CameraLine> line;
};

// The order of the inserts matters: the camera stores the shot's UUID and the line stores the
// camera's. An empty cameraType is fine where a test does not look at it, and a shotType of "Wild
// Track" is what makes the coverage report isWildTrack.
LinedShot linedShot(ProductionBuilder &b, const std::shared_ptr<Scene> &scene, const QString &slate,
                    const QString &cameraType, const QString &shotType = QStringLiteral("Regular"))
{
    LinedShot s;
    s.shot = b.addShot(scene, nullptr, slate, shotType);
    s.camera = b.insert<Camera>([&](Camera &c) {
        c.setShotUUID(s.shot->shotUUID());
        c.setCameraTypeUUID(cameraType);
    });
    s.line = b.insert<CameraLine>([&](CameraLine &l) { l.setCameraUUID(s.camera->cameraUUID()); });
    return s;
}

// The scene is given apart from the script part, so a test can leave it empty and make a part that
// is tied to its scene only through the script part it starts on.
std::shared_ptr<CameraLinePart> addPart(ProductionBuilder &b, const std::shared_ptr<CameraLine> &line,
                                        const std::shared_ptr<ScriptPart> &at, qint64 type, qint64 y,
                                        const QString &sceneUUID)
{
    auto part = b.insert<CameraLinePart>([&](CameraLinePart &p) {
        p.setCameraLineUUID(line->cameraLineUUID());
        p.setScriptPartUUIDStart(at->scriptPartUUID());
        p.setLineType(type);
        p.setYStart(y);
        p.setSceneUUID(sceneUUID);
    });
    // The line object is already in memory, so the new part is added to its list by hand;
    // otherwise the object and the database would disagree.
    line->cameraLineParts() << part;
    return part;
}

// Two scenes of one action each, and a camera type.
struct TwoScenes {
    std::shared_ptr<Scene> one, two;
    std::shared_ptr<ScriptPart> a1, a2;
    std::shared_ptr<CameraType> type;
};

// The braces fill TwoScenes by position, and the tests unpack it by position too, as [one, two,
// a1, a2, type]. A change to the order of the fields must be made in all these places. The two
// scenes have the same type, so swapping them would still compile.
TwoScenes twoScenes(ProductionBuilder &b)
{
    auto one = b.addScene(QStringLiteral("1"));
    auto two = b.addScene(QStringLiteral("2"));
    return {one, two, b.addScriptPart(one, 2, QStringLiteral("He runs.")),
            b.addScriptPart(two, 2, QStringLiteral("She stops.")), b.addCameraType(QStringLiteral("A"), 1)};
}

} // namespace

TEST(LiningRecords, NewColumnsAndPartsReadBackAfterReopening)
{
    ProductionBuilder b;
    auto scene = b.addScene(QStringLiteral("1"));
    auto action = b.addScriptPart(scene, 2, QStringLiteral("He runs."));
    auto s = linedShot(b, scene, QStringLiteral("1A"), QString());
    auto take = b.addTake(s.shot, 3);
    auto part = addPart(b, s.line, action, 5, 120, scene->sceneUUID());
    // The take is set after the part was inserted, so this save has to update a row that already
    // exists, with the new column among its values.
    part->setTakeUUID(take->takeUUID());
    part->setTakeNumber(take->takeNumber());
    part->save();
    const QString lineUUID = s.line->cameraLineUUID();
    // The line and the part held here are let go before the reopening, so the values checked below
    // come from the file and not from these objects.
    s = {};
    part.reset();
    b.reopen();
    auto line = getRecordForUUID<CameraLine>(b.db(), lineUUID);
    // An ASSERT and not an EXPECT, since the lines after it follow the pointer; the size check
    // protects front() in the same way.
    ASSERT_TRUE(line);
    ASSERT_EQ(line->cameraLineParts().size(), 1);
    const auto &read = line->cameraLineParts().front();
    EXPECT_EQ(read->yStart(), 120);
    EXPECT_EQ(read->takeUUID(), take->takeUUID());
    EXPECT_EQ(read->sceneUUID(), scene->sceneUUID());
    EXPECT_EQ(read->takeNumber(), 3);
    EXPECT_EQ(read->lineType(), 5);
}

TEST(LiningRecords, AFileWithoutTheNewColumnsGainsThemOnOpen)
{
    ProductionBuilder b;
    auto scene = b.addScene(QStringLiteral("1"));
    auto action = b.addScriptPart(scene, 2, QStringLiteral("He runs."));
    auto s = linedShot(b, scene, QStringLiteral("1A"), QString());
    addPart(b, s.line, action, 1, 40, scene->sceneUUID());
    const QString lineUUID = s.line->cameraLineUUID();
    s = {};
    // the table as an older version wrote it: no yStart, takeUUID or sceneUUID
    for (const char *column : {"YStart", "TakeUUID", "SceneUUID"}) {
        // The index goes before its column, because a database such as SQLite refuses to drop a
        // column that an index still uses. IF EXISTS lets the loop treat a column without an index
        // like the others.
        b.db()->exec(
            QStringLiteral("DROP INDEX IF EXISTS idxtblCameraLinePart%1").arg(QLatin1String(column)));
        b.db()->exec(
            QStringLiteral("ALTER TABLE tblCameraLinePart DROP COLUMN %1").arg(QLatin1String(column)));
    }
    // Reopening is the step under test: it has to put the three columns back, or reading the line
    // below would not find them.
    b.reopen();
    auto line = getRecordForUUID<CameraLine>(b.db(), lineUUID);
    ASSERT_TRUE(line);
    ASSERT_EQ(line->cameraLineParts().size(), 1);
    // The part was written with 40, but that value went with its column, so the column that comes
    // back holds its default of 0.
    EXPECT_EQ(line->cameraLineParts().front()->yStart(), 0);
    // QString compares a null and an empty string as equal, so this holds whichever of the two the
    // new column is read as.
    EXPECT_EQ(line->cameraLineParts().front()->sceneUUID(), QString());
    // an old part still counts for its scene's coverage, through its script part
    SceneCoverageList coverage;
    b.production()->getSceneCoverageForSceneUUIDExcludeShotUUID(coverage, scene->sceneUUID(), QString());
    ASSERT_EQ(coverage.size(), 1);
    EXPECT_EQ(coverage.front()->cameraLineParts.size(), 1);
}

TEST(LiningRecords, LinesOfACameraAndItsLastSetting)
{
    ProductionBuilder b;
    auto scene = b.addScene(QStringLiteral("1"));
    auto s = linedShot(b, scene, QStringLiteral("1A"), QString());
    auto take = b.addTake(s.shot, 1);
    // A second line on the same camera, this one bound to a take. The list below must give the
    // line without a take first and then this one.
    auto takeLine = b.insert<CameraLine>([&](CameraLine &l) {
        l.setCameraUUID(s.camera->cameraUUID());
        l.setTakeUUID(take->takeUUID());
    });
    RecordList<CameraLine> lines;
    b.production()->retainCameraLinesForCameraUUID(lines, s.camera->cameraUUID());
    ASSERT_EQ(lines.size(), 2);
    // These compare pointers, not contents: the list must hold the very objects that the test
    // inserted.
    EXPECT_EQ(lines.at(0), s.line);
    EXPECT_EQ(lines.at(1), takeLine);
    // Pairs with the retain call above, which took hold of every line it put in the list.
    b.production()->releaseCameraLinesAlsoDeleting(lines, false);

    // A camera without a setting gives a null pointer, so callers have to check the answer before
    // using it.
    EXPECT_FALSE(b.production()->retainLastCameraSettingForCamera(*s.camera));
    auto setting =
        b.insert<CameraSetting>([&](CameraSetting &c) { c.setCameraUUID(s.camera->cameraUUID()); });
    // The count is read before the call, so the check sees exactly one user added, whatever number
    // the insert left. The caller of a retain method owns that extra use.
    const int held = setting->userCount();
    EXPECT_EQ(b.production()->retainLastCameraSettingForCamera(*s.camera), setting);
    EXPECT_EQ(setting->userCount(), held + 1);
}

// Shot 1A is the one left out. Shot 1B has a line of its own and a line of take 4, and the wild
// track has one line, which makes the three records expected. The order is checked as well: 1B's
// line without a take, its take's line, then the wild track.
TEST(LiningRecords, CoverageOfASceneLeavesTheShotOutAndTakesTheZoneOfTheShotLook)
{
    ProductionBuilder b;
    const auto [one, two, a1, a2, type] = twoScenes(b);
    auto look = b.insert<ShotLookType>([](ShotLookType &t) {
        t.setTitle(QStringLiteral("WIDE"));
        t.setZone(3);
    });
    auto mine = linedShot(b, one, QStringLiteral("1A"), type->cameraTypeUUID());
    auto other = linedShot(b, one, QStringLiteral("1B"), type->cameraTypeUUID());
    // Shot 1B also belongs to scene two, so its line can carry a part there which the reading of
    // scene one must leave out.
    b.addShotScene(other.shot, two);
    auto wild =
        linedShot(b, one, QStringLiteral("WT1"), type->cameraTypeUUID(), QStringLiteral("Wild Track"));
    auto take = b.addTake(other.shot, 4);
    auto takeLine = b.insert<CameraLine>([&](CameraLine &l) {
        l.setCameraUUID(other.camera->cameraUUID());
        l.setTakeUUID(take->takeUUID());
    });
    auto setting = b.insert<CameraSetting>([&](CameraSetting &c) {
        c.setCameraUUID(other.camera->cameraUUID());
        c.setShotLookTypeUUID(look->shotLookTypeUUID());
    });
    // This link ties the take to the setting, and the setting names the look. The take's line gets
    // its zone 3 and the text "WIDE" along that path.
    b.insert<TakeCameraSetting>([&](TakeCameraSetting &l) {
        l.setTakeUUID(take->takeUUID());
        l.setCameraSettingUUID(setting->cameraSettingUUID());
    });
    addPart(b, mine.line, a1, 1, 30, one->sceneUUID());
    // The part at 60 is inserted before the one at 20, so an answer in the order of insertion
    // would fail the check of the order down the column.
    addPart(b, takeLine, a1, 1, 60, one->sceneUUID());
    addPart(b, takeLine, a1, 4, 20, one->sceneUUID());
    addPart(b, takeLine, a2, 2, 10, two->sceneUUID());
    addPart(b, wild.line, a1, 13, 30, one->sceneUUID());

    SceneCoverageList coverage;
    b.production()->getSceneCoverageForSceneUUIDExcludeShotUUID(coverage, one->sceneUUID(),
                                                                mine.shot->shotUUID());
    ASSERT_EQ(coverage.size(), 3); // the other shot's two lines and the wild track's
    const auto &shared = coverage.at(0);
    const auto &ofTake = coverage.at(1);
    EXPECT_EQ(shared->cameraLineUUID, other.line->cameraLineUUID());
    // A line with no parts in the scene is still reported, with an empty list, so readers of the
    // coverage must not count on a first part.
    EXPECT_TRUE(shared->cameraLineParts.isEmpty());
    EXPECT_EQ(ofTake->cameraLineUUID, takeLine->cameraLineUUID());
    EXPECT_EQ(ofTake->takeNumber, 4);
    EXPECT_EQ(ofTake->slate, QStringLiteral("1B"));
    EXPECT_EQ(ofTake->zone, 3);
    EXPECT_EQ(ofTake->shotLookDescription, QStringLiteral("WIDE"));
    EXPECT_EQ(ofTake->cameraTypeUUID, type->cameraTypeUUID());
    EXPECT_FALSE(ofTake->isWildTrack);
    // the scene's parts only, down the column
    ASSERT_EQ(ofTake->cameraLineParts.size(), 2);
    // Type 4 stands at 20 and type 1 at 60, so 4 comes first. The type 2 part lies on scene two's
    // action and is absent.
    EXPECT_EQ(ofTake->cameraLineParts.at(0).lineType, 4);
    EXPECT_EQ(ofTake->cameraLineParts.at(1).lineType, 1);
    EXPECT_TRUE(coverage.at(2)->isWildTrack);

    // an empty exclusion leaves no shot out
    SceneCoverageList all;
    b.production()->getSceneCoverageForSceneUUIDExcludeShotUUID(all, one->sceneUUID(), QString());
    // The three lines from before and the one of shot 1A.
    EXPECT_EQ(all.size(), 4);
}

namespace {
// A line's parts as the coverage holds them, for comparing two readings.
QStringList describe(const SceneCoverageList &coverage)
{
    // One text for each record, in the order of the list, so comparing two results also checks the
    // order of the lines and of the parts within them.
    QStringList texts;
    for (const auto &record : coverage) {
        QStringList parts;
        for (const CoveragePart &part : record->cameraLineParts)
            parts << QStringLiteral("%1/%2/%3")
                         .arg(part.scriptPartUUIDStart)
                         .arg(part.lineType)
                         .arg(part.yStart);
        // The seven strings go in with a single arg call, which fills %1 to %7 at once. Each call
        // after it fills the lowest marker left, so zone, take and parts must stay in this order
        // to land in %8, %9 and %10.
        texts << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 zone %8 take %9: %10")
                     .arg(record->sceneUUID, record->cameraLineUUID, record->slate,
                          record->shotLookDescription, record->cameraTypeUUID, record->cameraLineColor,
                          record->isWildTrack ? QStringLiteral("wild") : QStringLiteral("-"))
                     .arg(record->zone)
                     .arg(record->takeNumber)
                     .arg(parts.join(QLatin1Char(' ')));
    }
    return texts;
}
} // namespace

TEST(LiningRecords, CoverageOfSeveralScenesIsEachScenesCoverageInTurn)
{
    ProductionBuilder b;
    auto one = b.addScene(QStringLiteral("1"));
    auto two = b.addScene(QStringLiteral("2"));
    auto three = b.addScene(QStringLiteral("3"));
    auto a1 = b.addScriptPart(one, 2, QStringLiteral("He runs."));
    auto a2 = b.addScriptPart(two, 2, QStringLiteral("She stops."));
    auto a3 = b.addScriptPart(three, 2, QStringLiteral("They wait."));
    auto type = b.addCameraType(QStringLiteral("A"), 1);
    auto look = b.insert<ShotLookType>([](ShotLookType &t) {
        t.setTitle(QStringLiteral("WIDE"));
        t.setZone(3);
    });
    // A shot over scenes one and two, with a line of a take, a shot on scene two alone, and one left out.
    auto across = linedShot(b, one, QStringLiteral("1A"), type->cameraTypeUUID());
    // With this second link the shot counts in scenes one and two, and each of its lines must
    // appear once under each, holding only that scene's parts.
    b.addShotScene(across.shot, two);
    auto take = b.addTake(across.shot, 2);
    auto takeLine = b.insert<CameraLine>([&](CameraLine &l) {
        l.setCameraUUID(across.camera->cameraUUID());
        l.setTakeUUID(take->takeUUID());
    });
    auto setting = b.insert<CameraSetting>([&](CameraSetting &c) {
        c.setCameraUUID(across.camera->cameraUUID());
        c.setShotLookTypeUUID(look->shotLookTypeUUID());
    });
    b.insert<TakeCameraSetting>([&](TakeCameraSetting &l) {
        l.setTakeUUID(take->takeUUID());
        l.setCameraSettingUUID(setting->cameraSettingUUID());
    });
    auto second = linedShot(b, two, QStringLiteral("2A"), type->cameraTypeUUID());
    auto left = linedShot(b, two, QStringLiteral("2B"), type->cameraTypeUUID());
    auto third = linedShot(b, three, QStringLiteral("3A"), type->cameraTypeUUID());
    addPart(b, across.line, a1, 1, 30, one->sceneUUID());
    addPart(b, across.line, a2, 1, 10, two->sceneUUID());
    addPart(b, takeLine, a2, 2, 50, two->sceneUUID());
    addPart(b, takeLine, a1, 4, 20, one->sceneUUID());
    addPart(b, second.line, a2, 1, 5, two->sceneUUID());
    addPart(b, left.line, a2, 1, 5, two->sceneUUID());
    // a part stored before parts knew their scene counts by its script part
    addPart(b, second.line, a2, 4, 40, QString());
    addPart(b, third.line, a3, 1, 5, three->sceneUUID());

    // The scenes are asked for out of their own order, so the answer has to follow the list given
    // and not the scene numbers.
    const QStringList scenes{two->sceneUUID(), three->sceneUUID(), one->sceneUUID()};
    // The reading of one scene appends to the list it is given, so the loop gathers all three
    // scenes here, in the order of the request.
    SceneCoverageList each;
    for (const QString &scene : scenes)
        b.production()->getSceneCoverageForSceneUUIDExcludeShotUUID(each, scene, left.shot->shotUUID());
    SceneCoverageList together;
    b.production()->getSceneCoverageForSceneUUIDsExcludeShotUUID(together, scenes, left.shot->shotUUID());
    EXPECT_EQ(describe(together), describe(each));
    ASSERT_EQ(together.size(), 6); // two: the shot across (two lines) and 2A; three: 3A; one: the shot across
    EXPECT_EQ(together.at(0)->sceneUUID, two->sceneUUID());
    // Records 0 and 1 are shot 1A's lines in scene two and record 2 is 2A's line. Its two parts
    // are the one at 5 and the one at 40 that has no scene of its own. Record 3 is 3A, and 4 and 5
    // are 1A again in scene one.
    EXPECT_EQ(together.at(2)->cameraLineParts.size(), 2);
    EXPECT_EQ(together.at(5)->sceneUUID, one->sceneUUID());

    SceneCoverageList none;
    b.production()->getSceneCoverageForSceneUUIDsExcludeShotUUID(none, {}, QString());
    EXPECT_TRUE(none.isEmpty());

    // The episode's coverage read at once is the same, scene by scene: a newer setting of the camera counts
    // for its shared line and not for the take's, a deleted line and a deleted take setting for nothing.
    b.insert<CameraSetting>([&](CameraSetting &c) { c.setCameraUUID(across.camera->cameraUUID()); });
    auto gone = b.insert<CameraLine>([&](CameraLine &l) { l.setCameraUUID(second.camera->cameraUUID()); });
    addPart(b, gone, a2, 1, 7, two->sceneUUID());
    // The line is deleted after it was given a part, so a part left behind must not bring its line
    // back into the coverage.
    gone->deleteFromDatabaseWithGroupUUID(QString());
    auto otherTake = b.addTake(second.shot, 3);
    auto otherLine = b.insert<CameraLine>([&](CameraLine &l) {
        l.setCameraUUID(second.camera->cameraUUID());
        l.setTakeUUID(otherTake->takeUUID());
    });
    auto link = b.insert<TakeCameraSetting>([&](TakeCameraSetting &l) {
        l.setTakeUUID(otherTake->takeUUID());
        l.setCameraSettingUUID(setting->cameraSettingUUID()); // another camera's: not the line's
    });
    link->deleteFromDatabaseWithGroupUUID(QString());
    addPart(b, otherLine, a2, 3, 15, two->sceneUUID());
    // Built after the last insert and delete, so that it and the readings by scene see the same
    // data.
    const EpisodeCoverage episode(*b.db(), b.episodeUUID());
    for (const QString &scene : scenes) {
        // Inside the loop `one` is a coverage list and hides the scene of that name. Both lists
        // are new on each pass, because both readings append.
        SceneCoverageList one, fromEpisode;
        // No shot is left out here, so 2B, which the readings above excluded, has to appear in
        // both answers.
        b.production()->getSceneCoverageForSceneUUIDExcludeShotUUID(one, scene, QString());
        ASSERT_TRUE(episode.appendCoverageOfScene(fromEpisode, scene));
        EXPECT_EQ(describe(fromEpisode), describe(one));
    }
    SceneCoverageList elsewhere;
    // An unknown scene is answered with false and the list stays as it was, which tells it apart
    // from a known scene without lines.
    EXPECT_FALSE(episode.appendCoverageOfScene(elsewhere, QStringLiteral("no such scene")));
    EXPECT_TRUE(elsewhere.isEmpty());
}

// A shot linked to a scene twice (as a file may hold it) still gives each of its lines once there, with each
// part once; a scene asked for twice is given once, at its last place.
TEST(LiningRecords, AShotLinkedToASceneTwiceGivesEachLineAndPartOnce)
{
    ProductionBuilder b;
    const auto [one, two, a1, a2, type] = twoScenes(b);
    auto twice = linedShot(b, one, QStringLiteral("1A"), type->cameraTypeUUID());
    // linedShot has already tied the shot to scene one, so this makes the second link to the same
    // scene.
    b.addShotScene(twice.shot, one);
    b.addShotScene(twice.shot, two);
    addPart(b, twice.line, a1, 4, 80, one->sceneUUID());
    addPart(b, twice.line, a1, 1, 20, one->sceneUUID());
    addPart(b, twice.line, a2, 1, 10, two->sceneUUID());

    SceneCoverageList coverage;
    b.production()->getSceneCoverageForSceneUUIDExcludeShotUUID(coverage, one->sceneUUID(), QString());
    // The doubled spaces stand where describe writes an empty look and an empty line colour. The
    // part at 20 comes before the one at 80, though it was inserted second.
    EXPECT_EQ(describe(coverage), QStringList{QStringLiteral("%1 %2 1A  %3  - zone 0 take 0: %4/1/20 %4/4/80")
                                                  .arg(one->sceneUUID(), twice.line->cameraLineUUID(),
                                                       type->cameraTypeUUID(), a1->scriptPartUUID())});

    SceneCoverageList together;
    b.production()->getSceneCoverageForSceneUUIDsExcludeShotUUID(
        together, {one->sceneUUID(), two->sceneUUID(), one->sceneUUID()}, QString());
    // Asked for one, two, one, the answer has two records: scene two and then scene one.
    ASSERT_EQ(together.size(), 2);
    EXPECT_EQ(together.at(0)->sceneUUID, two->sceneUUID());
    EXPECT_EQ(together.at(0)->cameraLineParts.size(), 1);
    EXPECT_EQ(describe({together.at(1)}), describe(coverage));
}

// The reading of a selection for a note: (part type, note type, text, range) -> answer, link.
struct ParseCase {
    // Becomes the end of the test's name, so GoogleTest needs it to be unique and made of letters,
    // digits and underscores.
    const char *name;
    qint64 partType;
    int noteType;
    const char *text;
    // The selection is counted in QString characters after the conversion from UTF-8, not in bytes
    // of the literal. A length of 0 is a caret.
    qint64 location, length;
    // When this is false, the link fields after it are not looked at and the rows simply fill them
    // with zeros.
    bool answer;
    // In the rows below the position is 0 where words are linked, 1 for a caret in or beside an
    // action, and 2 for an insertion made from a speech.
    qint64 linkLocation, linkLength, linkPosition;
    const char *linkText;
};

class ParseScriptPart : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseScriptPart, LinksTheSelection)
{
    const ParseCase &c = GetParam();
    // The results start with values that no row expects, so a result that was not written shows
    // up. In the "caret" row the old link text has to be replaced by an empty one.
    QString link = QStringLiteral("old");
    qint64 location = -1, length = -1, position = -1;
    const bool answer =
        Production::parseScriptPartType(c.partType, c.noteType, QString::fromUtf8(c.text), QString(), link,
                                        location, length, position, {c.location, c.length});
    ASSERT_EQ(answer, c.answer);
    if (!answer)
        return;
    // For example, "widenedToWords" selects 7 to 12, "ops th", and must give 5 and 9, "drops the".
    // "fromCueIntoSpeech" selects 12 to 19, loses the part in the cue line and grows to the end of
    // "never", which gives 16 and 7.
    EXPECT_EQ(location, c.linkLocation);
    EXPECT_EQ(length, c.linkLength);
    EXPECT_EQ(position, c.linkPosition);
    EXPECT_EQ(link, QString::fromUtf8(c.linkText));
}

// "           JOHN\nI never liked it." : the cue line is 15 characters, the speech starts at 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseScriptPart,
    ::testing::Values(
        ParseCase{"wholeWord", 2, 1, "John drops the cup.", 5, 5, true, 5, 5, 0, "drops"},
        ParseCase{"widenedToWords", 2, 1, "John drops the cup.", 7, 6, true, 5, 9, 0, "drops the"},
        ParseCase{"trimmed", 2, 1, "John drops the cup.", 4, 7, true, 5, 5, 0, "drops"},
        ParseCase{"caret", 2, 1, "John drops the cup.", 5, 0, true, 5, 0, 1, ""},
        ParseCase{"whiteSpaceAlone", 2, 1, "John  drops", 4, 2, false, 0, 0, 0, ""},
        ParseCase{"outOfText", 2, 1, "John", 2, 9, false, 0, 0, 0, ""},
        ParseCase{"withinCueLine", 3, 4, "           JOHN\nI never liked it.", 11, 4, false, 0, 0, 0, ""},
        ParseCase{"fromCueIntoSpeech", 3, 5, "           JOHN\nI never liked it.", 12, 8, true, 16, 7, 2,
                  "I never"},
        ParseCase{"insertionAfterSpeechWords", 3, 5, "           JOHN\nI never liked it.", 19, 2, true, 18, 5,
                  2, "never"},
        ParseCase{"speechWord", 3, 4, "           JOHN\nI never liked it.", 19, 2, true, 18, 5, 0, "never"},
        ParseCase{"apostrophe", 2, 1, "He can't go.", 4, 1, true, 3, 5, 0, "can't"},
        ParseCase{"dialogueNoteOnAction", 2, 4, "John drops the cup.", 5, 5, false, 0, 0, 0, ""},
        ParseCase{"insertionBesideAnAction", 2, 5, "John drops the cup.", 4, 0, true, 4, 0, 1, ""}),
    [](const ::testing::TestParamInfo<ParseCase> &info) { return std::string(info.param.name); });
