// What the scene list shows of each heading once a screenplay is imported: the heading, the set, the
// interior/exterior value and the time of day, for every form of heading, from a printed PDF and across
// revisions.

#include "ImportFixture.h"

#include "platform/data/records/DayNight.h"
#include "platform/data/records/EighthsChanged.h"
#include "platform/data/records/IntExt.h"
#include "platform/data/records/SceneLocation.h"
#include "platform/data/records/Strip.h"
#include "platform/data/records/StripScene.h"
#include "platform/util/parsers/PDFParsedScript.h"

#include <QMap>

namespace {

struct Cells {
    QString number;
    QString heading;
    QString set;
    QString intExt;
    QString dayNight;
};

class ImportedHeadingsTest : public ImportFixture {
protected:
    Cells cellsOf(const std::shared_ptr<Scene> &scene)
    {
        const auto intExt = production()->getIntExtForUUID(scene->intExtUUID());
        const auto set = production()->getSceneLocationForUUID(scene->sceneLocationUUID());
        const auto dayNight = production()->getDayNightForUUID(scene->dayNightUUID());
        return {scene->sceneNumber(), scene->sceneHeading(), set ? set->title() : QString(),
                intExt ? intExt->title() : QString(), dayNight ? dayNight->title() : QString()};
    }
    void expectCells(const QString &number, const Cells &expected)
    {
        SCOPED_TRACE(number.toStdString());
        const auto scene = production()->currentVersionOfScene(number);
        ASSERT_NE(scene, nullptr);
        const Cells cells = cellsOf(scene);
        EXPECT_EQ(cells.heading, expected.heading);
        EXPECT_EQ(cells.set, expected.set);
        EXPECT_EQ(cells.intExt, expected.intExt);
        EXPECT_EQ(cells.dayNight, expected.dayNight);
    }
    QStringList titles(const RecordList<IntExt> &values)
    {
        QStringList list;
        for (const auto &value : values)
            list << value->title();
        return list;
    }
};

} // namespace

// lantern.pdf, printed by another formatter after a title page: every form of heading, the last one wrapped
// over the page break.
TEST_F(ImportedHeadingsTest, EveryFormOfHeadingFromAPrintedScript)
{
    PDFParsedScript parser(fixturePath(QStringLiteral("scripts/afterwriting/lantern.pdf")), 1, QString());
    parser.main();
    ASSERT_EQ(parser.resultCode(), ParseResultCode::Success);
    importIntoNewRevision(parser.result());
    ASSERT_TRUE(lastSucceeded) << lastFailure;

    const QList<Cells> cases = {
        {"1", "INT/EXT. LIGHTHOUSE STAIRS - NIGHT", "LIGHTHOUSE STAIRS", "INT/EXT", "NIGHT"},
        {"2", "INT/EXT. GALLERY DOOR - NIGHT", "GALLERY DOOR", "INT/EXT", "NIGHT"},
        {"3", "EXT/INT. LAMP ROOM - CONTINUOUS", "LAMP ROOM", "EXT/INT", "CONTINUOUS"},
        {"4", "I/E. MARA'S CAR (MOVING) - DAWN", "MARA'S CAR (MOVING)", "I/E", "DAWN"},
        {"5", "E/I. BOATHOUSE - DAY", "BOATHOUSE", "E/I", "DAY"},
        {"6", "EST. NORTH POINT - DAY", "NORTH POINT", "EST", "DAY"},
        {"7", "SERIES OF SHOTS", "SERIES OF SHOTS", "", ""},
        {"8", "MONTAGE - NIGHT", "MONTAGE", "", "NIGHT"},
        {"9", "FLASHBACK", "FLASHBACK", "", ""},
        {"10", "UNDERWATER", "UNDERWATER", "", ""},
        {"11", "INT. KEEPER'S COTTAGE - DAY", "KEEPER'S COTTAGE", "INT", "DAY"},
        {"12",
         "EXT. THE LONG PATH DOWN FROM THE LIGHTHOUSE TO THE HARBOUR, PAST THE OLD COASTGUARD HUT - DUSK",
         "THE LONG PATH DOWN FROM THE LIGHTHOUSE TO THE HARBOUR, PAST THE OLD COASTGUARD HUT", "EXT", "DUSK"},
    };
    for (const Cells &c : cases)
        expectCells(c.number, c);
    // The script's own heading paragraph stays as printed, whatever value it gave.
    for (const ParsedScene &printed : parser.scenes()) {
        const auto scene = production()->currentVersionOfScene(printed.sceneNumber);
        ASSERT_NE(scene, nullptr) << printed.sceneNumber;
        RecordList<ScriptPart> parts;
        production()->retainScriptPartsForSceneUUID(parts, scene->sceneUUID());
        ASSERT_FALSE(parts.isEmpty()) << printed.sceneNumber;
        EXPECT_EQ(parts.front()->partType(), ScriptPartKind::SceneHeading) << printed.sceneNumber;
        EXPECT_EQ(parts.front()->scriptText(), printed.slug) << printed.sceneNumber;
        production()->releaseScriptPartsAlsoDeleting(parts, false);
    }

    // No set holds a second interior/exterior value; the list gained the script's own forms and EST,
    // while INT./EXT. and EXT./INT. are the list's INT/EXT and EXT/INT.
    for (const auto &location : std::as_const(production()->sceneLocations()))
        EXPECT_FALSE(location->title().contains(QStringLiteral("EXT")) ||
                     location->title().contains(QStringLiteral("INT.")))
            << location->title();
    EXPECT_EQ(titles(production()->intExts()),
              QStringList({"INT", "EXT", "INT/EXT", "EXT/INT", "I/E", "E/I", "EST"}));
    // Nothing of the title page became a scene, a paragraph of scene 1 or a character: its title in
    // capitals, where a cue would stand, names no one.
    RecordList<Scene> scenes;
    production()->retainScenesCurrent(scenes);
    EXPECT_EQ(scenes.size(), 12);
    production()->releaseScenesAlsoDeleting(scenes, false);
    RecordList<Character> characters;
    production()->retainCharactersAll(characters);
    QStringList names;
    for (const auto &character : std::as_const(characters))
        names << character->characterName();
    production()->releaseCharactersAlsoDeleting(characters, false);
    EXPECT_EQ(names, QStringList({"MARA"}));
}

// A revised scene is what its new heading says: nothing of the version it replaces stays.
TEST_F(ImportedHeadingsTest, ARevisedSceneKeepsNothingOfThePreviousHeading)
{
    struct Case {
        QString first;
        QString revised;
        Cells expected; // number unused
        bool hasHeading;
    };
    const QList<Case> cases = {
        {"INT. KITCHEN - NIGHT", "SERIES OF SHOTS", {"", "SERIES OF SHOTS", "SERIES OF SHOTS", "", ""}, true},
        {"INT. KITCHEN - NIGHT", "MONTAGE", {"", "MONTAGE", "MONTAGE", "", ""}, true},
        {"EXT. ROOF - DAY",
         "INT./EXT. CAR - DUSK",
         {"", "INT/EXT. CAR - DUSK", "CAR", "INT/EXT", "DUSK"},
         true},
        {"EXT. ROOF - DAY", "INT. ROOF", {"", "INT. ROOF", "ROOF", "INT", ""}, true},
        {"EXT. ROOF - DAY", "Later, on the roof", {"", "", "", "", ""}, false},
    };
    ScriptBuilder first;
    for (qsizetype i = 0; i < cases.size(); ++i)
        first.scene(QString::number(i + 1), cases[i].first).action(QStringLiteral("It begins."));
    importIntoNewRevision(first.script);
    ASSERT_TRUE(lastSucceeded) << lastFailure;

    ScriptBuilder revised;
    for (qsizetype i = 0; i < cases.size(); ++i)
        revised.scene(QString::number(i + 1), cases[i].revised)
            .action(QStringLiteral("It begins again and goes on. ").repeated(40));
    importIntoNewRevision(revised.script);
    ASSERT_TRUE(lastSucceeded) << lastFailure;

    for (qsizetype i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        const QString number = QString::number(i + 1);
        expectCells(number, c.expected);
        const auto scene = production()->currentVersionOfScene(number);
        ASSERT_NE(scene, nullptr);
        SCOPED_TRACE(c.revised.toStdString());
        EXPECT_EQ(scene->hasHeadingFlag(), c.hasHeading);
        EXPECT_EQ(scene->slug(), c.revised) << "the description is the new heading";
        EXPECT_EQ(scene->extension(), c.expected.dayNight);
        // The estimate is the new length's, not the first version's 8 seconds (1 eighth): twenty lines of
        // action under the heading make 3 eighths, or 4 where a page break falls in the scene.
        const QMap<qint64, qint64> secondsOfEighths = {{3, 23}, {4, 30}};
        ASSERT_TRUE(secondsOfEighths.contains(scene->scriptedEighths())) << scene->scriptedEighths();
        EXPECT_EQ(scene->estimatedRunningTime(), secondsOfEighths.value(scene->scriptedEighths()));
    }
}

TEST_F(ImportedHeadingsTest, AnOmittedSceneCountsNoPages)
{
    ScriptBuilder first;
    first.scene("1", "INT. HALL - DAY").action(QString(61 * 20, 'x'));
    first.scene("2", "INT. HALL - NIGHT").action("Two.");
    importIntoNewRevision(first.script);
    ASSERT_TRUE(lastSucceeded) << lastFailure;
    const auto one = production()->currentVersionOfScene("1");
    const qint64 eighthsBefore = one->scriptedEighths();
    ASSERT_GT(eighthsBefore, 1);
    auto strip = b.insert<Strip>([&](Strip &s) { s.setStripEighths(eighthsBefore); });
    b.insert<StripScene>([&](StripScene &s) {
        s.setStripUUID(strip->stripUUID());
        s.setSceneUUID(one->sceneUUID());
    });

    ScriptBuilder revised;
    revised.scene("1", "OMITTED");
    revised.scene("2", "INT. HALL - NIGHT").action("Two.");
    importIntoNewRevision(revised.script);
    ASSERT_TRUE(lastSucceeded) << lastFailure;
    b.reopen();

    const auto omitted = production()->currentVersionOfScene("1");
    ASSERT_NE(omitted, nullptr);
    EXPECT_FALSE(omitted->includedFlag());
    EXPECT_EQ(omitted->scriptedEighths(), 0);
    EXPECT_EQ(omitted->estimatedRunningTime(), 0);
    EXPECT_EQ(omitted->sceneHeading(), "OMITTED");
    EXPECT_TRUE(omitted->sceneLocationUUID().isEmpty()) << "no set is made of the word";
    EXPECT_EQ(getRecordForUUID<Strip>(b.db(), strip->stripUUID())->stripEighths(), 0);
    // The log says the scene's earlier length went.
    Statement st = b.db()->prepare(QStringLiteral(
        "SELECT ChangeType, Eighths FROM tblEighthsChanged WHERE DeletedFlag = 0 AND SceneNumber = '1' "
        "ORDER BY ChangeType"));
    QStringList rows;
    while (st.step())
        rows << st.text(0) + " " + st.text(1);
    EXPECT_EQ(rows,
              QStringList({"1 " + QString::number(eighthsBefore), "2 " + QString::number(eighthsBefore)}));
}
