// The rules the import applies paragraph by paragraph: page geometry, headings, cues and paragraph matching.

#include "ImportFixture.h"

#include "platform/data/records/DayNight.h"
#include "platform/data/records/IntExt.h"
#include "platform/data/records/SceneLocation.h"
#include "script/ScriptPartMatcher.h"

namespace {

// Builds a part in memory, with no call to the production. The default scene UUID puts parts made
// without one in the same scene.
std::shared_ptr<ScriptPart> makePart(qint64 kind, const QString &text, const QString &character = {},
                                     const QString &sceneUUID = QStringLiteral("S1"))
{
    auto part = std::make_shared<ScriptPart>();
    part->setPartType(kind);
    part->setScriptText(text);
    part->setCharacter(character);
    // The whole cue goes in here too. For a cue such as "JOHN (CONT'D)" the field can hold "JOHN"
    // later only if the import has rewritten it.
    part->setCharacterOnly(character);
    part->setSceneUUID(sceneUUID);
    return part;
}

// The text has no spaces, so no word break can shorten a line: where it wraps depends on the
// number of characters alone. In an action box xs(61) fills one line and xs(62) needs two.
QString xs(int n)
{
    return QString(n, QLatin1Char('x'));
}

// Courier 12 (Nimbus Mono) sets 7.2 points per character on lines 16 points high: a paragraph of n laid-out
// lines is 16n points high and counts floor(16n / 15) lines.
class ScriptGeometryTest : public ImportFixture {
protected:
    // Built from an empty script, so a test's input is what it passes to the rule methods itself.
    // production() is called while the fixture is being constructed, before any SetUp runs, and
    // what it returns then is what the import works on.
    DirectImport import{ParsedScript{}, production(), nullptr};
};

} // namespace

// The width is the right indent less the left one, at 72 points an inch: for "Action" (7.5 - 1.5)
// * 72 = 432.
TEST_F(ScriptGeometryTest, WidthOfAParagraphFormatIsItsIndentsInPoints)
{
    EXPECT_EQ(import.widthForElement("Action"), 432);     // 1.5 to 7.5 inches
    EXPECT_EQ(import.widthForElement("Dialogue"), 252);   // 2.5 to 6.0
    EXPECT_EQ(import.widthForElement("Transition"), 144); // 5.5 to 7.5
    // 288 points are 4 inches.
    EXPECT_EQ(import.widthForElement("Character"), 288);
    // An unknown format name gives 0, not the width of some other format.
    EXPECT_EQ(import.widthForElement("No Such Format"), 0);
}

// Checks the count of a paragraph by itself, without the blank lines that its place on a page
// adds. For speeches the cue is laid out as a line of its own above the text, but an empty speech
// counts 1, not 2.
TEST_F(ScriptGeometryTest, LinesOfOneParagraph)
{
    struct Case {
        const char *what;
        // A plain integer, so that the last rows can pass 6 and 7 directly.
        qint64 kind;
        QString text;
        QString character;
        int lines;
    };
    using namespace ScriptPartKind;
    // The boxes turn on a single character: 61 characters take 61 * 7.2 = 439.2 points and fit in
    // 440, while 62 take 446.4 and wrap. In the same way 35 characters of dialogue take 252 of 257
    // points, and 36 take 259.2.
    const QList<Case> cases = {
        // action: a box of 440 points holds 61 characters a line
        {"one full action line", Action, xs(61), "", 1},
        {"one character more wraps", Action, xs(62), "", 2},
        {"three action lines", Action, xs(123), "", 3},
        {"fifteen lines are 240 points, counted 16", Action, xs(61 * 15), "", 16},
        {"an empty action paragraph still lays out one line", Action, "", "", 1},
        // heading: 444 points, 61 characters
        {"heading", SceneHeading, "INT. KITCHEN - NIGHT", "", 1},
        // dialogue: 257 points, 35 characters, after the cue line
        {"dialogue of one line under its cue", Dialogue, "Hello.", "MARA", 2},
        {"dialogue of 36 characters", Dialogue, xs(36), "MARA", 3},
        {"speech lines break at line feeds", Dialogue, "(beat)\nYes.", "MARA", 3},
        {"empty dialogue counts one line", Dialogue, "", "MARA", 1},
        // side-by-side dialogue: 232 points, 32 characters
        {"side-by-side dialogue of 33 characters", DualDialogue, xs(33), "TOMAS", 3},
        {"empty side-by-side dialogue counts one line", DualDialogue, "", "TOMAS", 1},
        // transition: 154 points, 21 characters; general: 437 points, 60 characters
        {"transition", Transition, xs(22), "", 2},
        {"general", General, xs(61), "", 2},
        // no measuring box
        {"type 6 has a box 0 points wide", 6, "Anything at all", "", 0},
        {"type 7 too", 7, xs(200), "", 0},
    };
    // Each row gets a new part, so no count carries over from one row to the next.
    for (const Case &c : cases)
        EXPECT_EQ(import.determineScriptPartLines(makePart(c.kind, c.text, c.character)), c.lines) << c.what;
}

// Checks the count once parts follow each other on pages. The rows add up to a page of 57 lines:
// after 54 there are 3 left. A paragraph that fits exactly stays, but a heading moves to the next
// page unless at least one line remains after it and the paragraph that follows.
TEST_F(ScriptGeometryTest, LinesOnThePageCarryTheBlankLinesBeforeThem)
{
    using namespace ScriptPartKind;
    // The 52 laid-out lines of one row are 832 points, and 832 / 15 rounded down gives 55. In the
    // side-by-side row, 100 characters at 32 a line make 4 lines, and with the cue 5; the 40
    // characters beside them make 2 and a cue, so 3.
    struct Case {
        const char *what;
        RecordList<ScriptPart> parts;
        // One count for each part, in the order of the parts. Both speeches of a pair keep their
        // own count here, although only the longer one uses up room on the page.
        QList<qint64> lines;
    };
    // Heading, action and character cue formats set one blank line before; dialogue none.
    const QList<Case> cases = {
        {"a part opening the page has no blank line before it",
         {makePart(SceneHeading, "INT. HALL - DAY"), makePart(Action, "He waits."),
          makePart(Dialogue, "Now.", "MARA")},
         {1, 2, 3}},
        {"a heading that with the next paragraph overfills the room opens a new page",
         // 51 laid-out lines count 54: 3 lines left; the heading needs 2, the action after it 2
         {makePart(Action, xs(61 * 51)), makePart(SceneHeading, "INT. HALL - DAY"),
          makePart(Action, "He waits.")},
         {54, 1, 2}},
        {"a heading that with the next paragraph exactly fills the room moves too",
         // 50 laid-out lines count 53: 4 lines left
         {makePart(Action, xs(61 * 50)), makePart(SceneHeading, "INT. HALL - DAY"),
          makePart(Action, "He waits.")},
         {53, 1, 2}},
        {"an action paragraph that exactly fills the room stays",
         // 52 laid-out lines count 55: 2 lines left, the action needs 2; the next one opens a page
         {makePart(Action, xs(61 * 52)), makePart(Action, "He waits."), makePart(Action, "He goes.")},
         {55, 2, 1}},
        {"a pair of side-by-side speeches takes the longer and no blank lines",
         {makePart(Action, "They turn."), makePart(DualDialogue, xs(40), "TOMAS"),
          makePart(DualDialogue, xs(100), "MARA"), makePart(Action, "Silence.")},
         {1, 3, 5, 2}},
        {"a side-by-side speech without a partner is an ordinary paragraph",
         {makePart(Action, "They turn."), makePart(DualDialogue, "Now?", "TOMAS"),
          makePart(Action, "Silence."), makePart(DualDialogue, "Now.", "MARA")},
         {1, 3, 2, 3}},
    };
    // The call returns nothing that is used here: it writes the counts into the parts, which the
    // row's list only points to, so it has to run before lines() is read.
    for (const Case &c : cases) {
        import.pageFactorForScriptParts(c.parts);
        QList<qint64> lines;
        for (const auto &part : c.parts)
            lines << part->lines();
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}

// Eighths are the lines divided by an eighth of the lines per page, rounded to the nearest whole
// number and never below 1. Seconds are 7.5 for each eighth: 5 eighths are 37.5 and become 38, but
// 9 eighths are 67.5 and become 67.
TEST_F(ScriptGeometryTest, SceneLengthInEighthsAndSeconds)
{
    struct Case {
        qint64 lines;
        const char *setting;
        qint64 eighths;
        qint64 seconds;
    };
    // With "54" an eighth is 54 / 8 = 6.75 lines. A setting that is not a number, such as "tight",
    // gives the same 6.75.
    const QList<Case> cases = {
        {40, "54", 6, 45}, // 5.93
        {5, "54", 1, 8},   // 0.74
        {31, "54", 5, 38}, // 4.59
        {60, "57", 8, 60}, // 8.42
        {0, "54", 1, 8},   // a scene of no lines
        {47, "54", 7, 53}, // 6.96
        {61, "54", 9, 67}, // 9.04: 67.5 seconds are not rounded up past a minute
        {40, "", 6, 45},   // an empty setting gives 6.75 lines an eighth
        {40, "tight", 6, 45},
    };
    for (const Case &c : cases) {
        // The import was built before this change, so linesPerEighth() has to follow the setting
        // as it now stands. The row with "57" shows it: 60 / 7.125 = 8.42 gives 8, where 6.75
        // would give 8.89 and so 9.
        production()->setSettingValueForKey(QString::fromLatin1(c.setting), KORVANEAverageLinesPerPage);
        auto part = makePart(ScriptPartKind::Action, "");
        // The count is set by hand because the length is taken from the stored lines, not from the
        // text, which is empty here.
        part->setLines(c.lines);
        const auto length = ImportParsedScript::sceneLengthForScriptParts({part}, import.linesPerEighth());
        EXPECT_EQ(length.eighths, c.eighths) << c.lines << " lines, setting " << c.setting;
        EXPECT_EQ(length.seconds, c.seconds) << c.lines << " lines, setting " << c.setting;
    }
}

// Neighbouring side-by-side speeches pair up from the first one on, so A goes with B and C is left
// without a partner.
TEST_F(ScriptGeometryTest, SideBySideSpeechesCountTheLongerOfThePair)
{
    using namespace ScriptPartKind;
    RecordList<ScriptPart> parts = {makePart(Action, ""), makePart(DualDialogue, "", "A"),
                                    makePart(DualDialogue, "", "B"), makePart(DualDialogue, "", "C")};
    // Given to the parts by position, so this list must be as long as the list of parts.
    const QList<qint64> lines = {7, 3, 5, 34};
    for (int i = 0; i < parts.size(); ++i)
        parts[i]->setLines(lines.at(i));
    // 7 + max(3, 5) + the lone last speech's own 34 = 46 lines: 6.81 eighths of 6.75 lines
    EXPECT_EQ(ImportParsedScript::sceneLengthForScriptParts(parts, 6.75).eighths, 7);
}

// ---- headings and cues ----

namespace {
// Each test gets its own fixture, but within one test all rows work on the same production, so
// values, sets and characters made by one row are there for the next.
class HeadingAndCueTest : public ImportFixture {
protected:
    DirectImport import{ParsedScript{}, production(), nullptr};

    // This and the two helpers below give an empty string when no record has the UUID, so an empty
    // title in the tables means that the scene points to no such value.
    QString intExtTitle(const QString &uuid)
    {
        auto value = production()->getIntExtForUUID(uuid);
        return value ? value->title() : QString();
    }
    QString dayNightTitle(const QString &uuid)
    {
        auto value = production()->getDayNightForUUID(uuid);
        return value ? value->title() : QString();
    }
    QString locationTitle(const QString &uuid)
    {
        auto value = production()->getSceneLocationForUUID(uuid);
        return value ? value->title() : QString();
    }
};
} // namespace

// The order of the rows matters. The first one makes the set KITCHEN, and the later "Int. kitchen
// - night" and "Int kitchen" find it and take over its capitals. No earlier row names a pier, so
// "Ext. pier" makes a set written in small letters.
TEST_F(HeadingAndCueTest, HeadingsGiveInteriorLocationAndTimeOfDay)
{
    struct Case {
        QString heading;
        QString intExt;
        QString location;
        // After an interior/exterior value, an unknown time of day is added to the list, as "DAY."
        // is. Without one, only a known time of day is split off: "MONTAGE - NIGHT" gives NIGHT,
        // while "INTERCUT - THE PHONE CALL" stays whole as the set.
        QString dayNight; // the value looked up or made
        // The time of day as the script writes it, not the title of the value found: "night" stays
        // in small letters although the value is NIGHT.
        QString extension;
        bool isHeading;
        // With an interior/exterior value the heading is put together again as value, full stop,
        // set, dash and time of day, so "EXT. ROOFTOP. DAWN" becomes "EXT. ROOFTOP - DAWN".
        // Without one the text is kept as written: "A LONG DRIVE." keeps its full stop, though its
        // set loses it.
        QString storedHeading; // composed from the values' titles
    };
    // The production's list: INT, EXT, INT/EXT, EXT/INT; DAY, NIGHT, ..., DAWN.
    const QList<Case> cases = {
        {"INT. KITCHEN - NIGHT", "INT", "KITCHEN", "NIGHT", "NIGHT", true, "INT. KITCHEN - NIGHT"},
        {"EXT. ROOFTOP. DAWN", "EXT", "ROOFTOP", "DAWN", "DAWN", true, "EXT. ROOFTOP - DAWN"},
        {"EXT. ROOFTOP", "EXT", "ROOFTOP", "", "", true, "EXT. ROOFTOP"},
        // values and locations are found without regard to case
        {"Int. kitchen - night", "INT", "KITCHEN", "NIGHT", "night", true, "INT. KITCHEN - NIGHT"},
        {"INT. HALL - DAY.", "INT", "HALL", "DAY.", "DAY.", true,
         "INT. HALL - DAY."}, // a new value, full stop kept
        {"INT.", "INT", "", "", "", true, "INT."},
        // interior and exterior at once keeps the script's form: the list's value written the same but
        // for full stops, or a new value of that form
        {"INT./EXT. BRIDGE - DAY", "INT/EXT", "BRIDGE", "DAY", "DAY", true, "INT/EXT. BRIDGE - DAY"},
        {"INT/EXT. BRIDGE - DAY", "INT/EXT", "BRIDGE", "DAY", "DAY", true, "INT/EXT. BRIDGE - DAY"},
        {"EXT./INT. LAMP ROOM - NIGHT", "EXT/INT", "LAMP ROOM", "NIGHT", "NIGHT", true,
         "EXT/INT. LAMP ROOM - NIGHT"},
        {"I/E. BOAT DECK - DAY", "I/E", "BOAT DECK", "DAY", "DAY", true, "I/E. BOAT DECK - DAY"},
        {"E/I. BOATHOUSE", "E/I", "BOATHOUSE", "", "", true, "E/I. BOATHOUSE"},
        {"INT./EXT BRIDGE", "INT/EXT", "BRIDGE", "", "", true, "INT/EXT. BRIDGE"},
        // brackets of the set stay
        {"I/E. MARA'S CAR (MOVING) - DAWN", "I/E", "MARA'S CAR (MOVING)", "DAWN", "DAWN", true,
         "I/E. MARA'S CAR (MOVING) - DAWN"},
        {"INT. MARA'S CAR (MOVING).", "INT", "MARA'S CAR (MOVING)", "", "", true, "INT. MARA'S CAR (MOVING)"},
        {"EXT. (OLD) QUAY, - NIGHT", "EXT", "(OLD) QUAY", "NIGHT", "NIGHT", true, "EXT. (OLD) QUAY - NIGHT"},
        // a value the list does not hold yet is made, its time of day read
        {"EST. NORTH POINT - DAY", "EST", "NORTH POINT", "DAY", "DAY", true, "EST. NORTH POINT - DAY"},
        {"EST. HARBOUR", "EST", "HARBOUR", "", "", true, "EST. HARBOUR"},
        // no interior/exterior value: the heading and the set as written, a known time of day read
        {"SERIES OF SHOTS", "", "SERIES OF SHOTS", "", "", true, "SERIES OF SHOTS"},
        {"MONTAGE - NIGHT", "", "MONTAGE", "NIGHT", "NIGHT", true, "MONTAGE - NIGHT"},
        {"FLASHBACK", "", "FLASHBACK", "", "", true, "FLASHBACK"},
        {"UNDERWATER", "", "UNDERWATER", "", "", true, "UNDERWATER"},
        {"INTERCUT - THE PHONE CALL", "", "INTERCUT - THE PHONE CALL", "", "", true,
         "INTERCUT - THE PHONE CALL"},
        {"A LONG DRIVE.", "", "A LONG DRIVE", "", "", true, "A LONG DRIVE."}, // the first "." past 10
        {"OMITTED", "", "", "", "", true, "OMITTED"},                         // no set of that name
        {"Int kitchen", "INT", "KITCHEN", "", "", true, "INT. KITCHEN"},
        {"Ext. pier", "EXT", "pier", "", "", true, "EXT. pier"},
        // not in capitals: action, and the scene keeps no heading of before
        {"Suddenly. he runs", "", "", "", "", false, ""},
    };
    for (const Case &c : cases) {
        auto scene = std::make_shared<Scene>();
        scene->setIncludedFlag(true);
        // The flag and the old heading are set beforehand, as on a scene that is read again. The
        // last row can pass only if the import clears both.
        scene->setHasHeadingFlag(true);
        scene->setSceneHeading(QStringLiteral("OLD HEADING"));
        auto part = makePart(ScriptPartKind::SceneHeading, c.heading);
        import.readSceneHeading(scene, part);
        EXPECT_EQ(scene->sceneHeading(), c.storedHeading) << c.heading;
        EXPECT_EQ(intExtTitle(scene->intExtUUID()), c.intExt) << c.heading;
        EXPECT_EQ(locationTitle(scene->sceneLocationUUID()), c.location) << c.heading;
        EXPECT_EQ(dayNightTitle(scene->dayNightUUID()), c.dayNight) << c.heading;
        EXPECT_EQ(scene->extension(), c.extension) << c.heading;
        EXPECT_EQ(scene->hasHeadingFlag(), c.isHeading) << c.heading;
        // A line that is not a heading changes the part as well as the scene: its type becomes
        // action.
        EXPECT_EQ(part->partType(), c.isHeading ? ScriptPartKind::SceneHeading : ScriptPartKind::Action)
            << c.heading;
    }
    // "DAY." was made once, as a value of its own at the end of the list
    EXPECT_EQ(production()->dayNights().back()->title(), "DAY.");
    // I/E, E/I and EST were made once each; INT/EXT and EXT/INT were found, never made again
    QStringList intExts;
    for (const auto &value : std::as_const(production()->intExts()))
        intExts << value->title();
    // New values are appended in the order in which the rows first need them.
    EXPECT_EQ(intExts, QStringList({"INT", "EXT", "INT/EXT", "EXT/INT", "I/E", "E/I", "EST"}));
}

// The list's own forms with a slash are taken away first, so the import has to make them from what
// the heading says, in capitals and without full stops.
TEST_F(HeadingAndCueTest, InteriorAndExteriorAtOnceIsMadeOncePerFormWhenTheListLacksIt)
{
    // This must change the list that the lookup reads, so intExts() has to return it by reference.
    // On a copy, INT/EXT and EXT/INT would still be found and not made.
    production()->intExts().erase(
        std::remove_if(production()->intExts().begin(), production()->intExts().end(),
                       [](const auto &value) { return value->title().contains('/'); }),
        production()->intExts().end());
    const QList<std::pair<QString, QString>> cases = {
        {"I/E. DECK - DAY", "I/E"},          {"I/E DECK", "I/E"},
        {"INT./EXT. DECK - DAY", "INT/EXT"}, {"INT/EXT. DECK", "INT/EXT"},
        {"Int./Ext. deck", "INT/EXT"},       {"EXT/INT DECK", "EXT/INT"},
        {"EXT./INT. DECK - DAY", "EXT/INT"}};
    for (const auto &[heading, title] : cases) {
        auto scene = std::make_shared<Scene>();
        auto part = makePart(ScriptPartKind::SceneHeading, heading);
        import.readSceneHeading(scene, part);
        EXPECT_EQ(intExtTitle(scene->intExtUUID()), title) << heading;
        // One row writes the set as "deck", so letter case is left out of the comparison.
        EXPECT_EQ(locationTitle(scene->sceneLocationUUID()).toUpper(), "DECK") << heading;
        EXPECT_EQ(part->scriptText(), heading) << "the script's text stays as printed";
    }
    QStringList intExts;
    for (const auto &value : std::as_const(production()->intExts()))
        intExts << value->title();
    // Seven headings add three values. I/E comes before INT/EXT because its row comes first.
    EXPECT_EQ(intExts, QStringList({"INT", "EXT", "I/E", "INT/EXT", "EXT/INT"}));
}

// With no list to compare with, the text before the full stop counts as an interior/exterior value
// only when the heading is in capitals.
TEST_F(HeadingAndCueTest, WithAnEmptyListOnlyCapitalsMakeAHeading)
{
    production()->intExts().clear();
    auto car = std::make_shared<Scene>();
    import.readSceneHeading(car, makePart(ScriptPartKind::SceneHeading, "INT. CAR"));
    EXPECT_EQ(intExtTitle(car->intExtUUID()), "INT");
    EXPECT_EQ(locationTitle(car->sceneLocationUUID()), "CAR");

    // Reading "INT. CAR" has just put INT in the list. Without this second clear, "Int. kitchen"
    // would match it regardless of case and be taken as a heading.
    production()->intExts().clear();
    auto kitchen = std::make_shared<Scene>();
    // Set to true first, so the false expected below has to come from the import.
    kitchen->setHasHeadingFlag(true);
    auto part = makePart(ScriptPartKind::SceneHeading, "Int. kitchen");
    import.readSceneHeading(kitchen, part);
    EXPECT_FALSE(kitchen->hasHeadingFlag());
    EXPECT_EQ(part->partType(), ScriptPartKind::Action);
}

// A cue gives a name, with spaces and brackets removed, and a link type: 1 for a plain or
// continued cue, 2 for one marked (V.O.) or (O.S.). A name met before gives the same character
// again, so six cues make four characters.
TEST_F(HeadingAndCueTest, CuesNameCharactersAndHowTheyAreHeard)
{
    struct Case {
        QString cue;
        QString name;
        qint64 linkType;
    };
    const QList<Case> cases = {
        {"JOHN", "JOHN", 1},
        {"JOHN (CONT'D)", "JOHN", 1},
        {"SARAH (V.O.)", "SARAH", 2},
        {"MARY (O.S.) (CONT'D)", "MARY", 1}, // the continuation test comes first
        {"  TOMAS (O.S.) ", "TOMAS", 2},
        {"TOMAS (cont'd)", "TOMAS", 1},
    };
    RecordList<CharacterInScene> links;
    for (const Case &c : cases) {
        // readCharacterCue adds to the list it is given. Without the clear, SARAH's row would end
        // with two links, and front() would still be JOHN's.
        links.clear();
        auto part = makePart(ScriptPartKind::Dialogue, "Hello.", c.cue);
        import.readCharacterCue(part, links);
        // An assertion, not an expectation, because front() must not be called on an empty list.
        ASSERT_EQ(links.size(), 1) << c.cue;
        auto character = production()->getCharacterForUUID(links.front()->characterUUID());
        ASSERT_TRUE(character) << c.cue;
        EXPECT_EQ(character->characterName(), c.name) << c.cue;
        EXPECT_EQ(part->characterOnly(), c.name) << c.cue;
        EXPECT_EQ(links.front()->characterInSceneType(), c.linkType) << c.cue;
        EXPECT_EQ(character->characterTypeUUID(), BuiltInCharacterTypeUUID);
    }
    // Each new name was made once, numbered on in a single production.
    RecordList<Character> all;
    production()->retainCharactersAll(all);
    QStringList names;
    for (const auto &character : all)
        names << character->characterNumber() + " " + character->characterName();
    // Sorting makes the check independent of the order in which the characters come back. It
    // compares text, which agrees with the numbers only up to 9, as "10" sorts before "2".
    names.sort();
    EXPECT_EQ(names, QStringList({"1 JOHN", "2 SARAH", "3 MARY", "4 TOMAS"}));
    // Gives back what retainCharactersAll took. The names were copied out before, so nothing reads
    // the records after this.
    production()->releaseCharactersAlsoDeleting(all, false);
}

// A link is identified by character and type together. SARAH and SARAH (CONT'D) are both type 1
// and share a link; the first (V.O.) adds one of type 2, and the second finds it there.
TEST_F(HeadingAndCueTest, OneLinkPerCharacterAndWayOfBeingHeard)
{
    // Not cleared between cues, unlike in the test above: the links already in the list are what
    // the import compares a new one with.
    RecordList<CharacterInScene> links;
    for (const char *cue : {"SARAH", "SARAH (CONT'D)", "SARAH (V.O.)", "SARAH (V.O.)"})
        import.readCharacterCue(makePart(ScriptPartKind::DualDialogue, "Yes.", cue), links);
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links.at(0)->characterInSceneType(), 1);
    EXPECT_EQ(links.at(1)->characterInSceneType(), 2);
    EXPECT_EQ(links.at(0)->characterUUID(), links.at(1)->characterUUID());
}

TEST_F(HeadingAndCueTest, EpisodicCharactersGetNoNumber)
{
    production()->setProductionType(Production::EpisodicSeries);
    production()->save();
    // A new import, built after the type is set, so the result does not depend on whether an
    // import reads the type when it is built or later.
    DirectImport episodic(ParsedScript{}, production(), nullptr);
    RecordList<CharacterInScene> links;
    episodic.readCharacterCue(makePart(ScriptPartKind::Dialogue, "Hi.", "JOHN"), links);
    auto character = production()->getCharacterForUUID(links.front()->characterUUID());
    ASSERT_TRUE(character);
    EXPECT_EQ(character->characterName(), "JOHN");
    // The number is left empty, where a single production would have given "1" to its first
    // character.
    EXPECT_EQ(character->characterNumber(), "");
}

// ---- paragraph matching ----

TEST(ScriptPartMatcher, MatchesBySameTextThenBySameWords)
{
    using namespace ScriptPartKind;
    // Two parts can match only if their type is the same and, for speeches, the character too.
    // Equal text is then compared without regard to case. Failing that, all words of the old part
    // must still be in the new one, which may have more.
    struct Case {
        const char *what;
        RecordList<ScriptPart> oldParts;
        RecordList<ScriptPart> newParts;
        // For example {0, 0, 1}: old part 0 goes with new part 0, found by words; a last number of
        // 0 means by text. A part in no entry has no match, like the third "Beat.", because an old
        // part is used only once.
        QList<QList<int>> matches; // old index, new index, by words
    };
    const QList<Case> cases = {
        {"letter case only: same text",
         {makePart(Action, "He takes the gun.")},
         {makePart(Action, "He takes the GUN.")},
         {{0, 0, 0}}},
        {"words added: same words",
         {makePart(Action, "He takes the gun.")},
         {makePart(Action, "Slowly he takes the old gun.")},
         {{0, 0, 1}}},
        {"a word removed: no match",
         {makePart(Action, "He takes the gun.")},
         {makePart(Action, "He takes gun.")},
         {}},
        {"a word respelled: no match",
         {makePart(Action, "He takes the gun.")},
         {makePart(Action, "He took the gun.")},
         {}},
        {"equal paragraphs pair in order; a third stays new",
         {makePart(Action, "Beat."), makePart(Action, "Beat.")},
         {makePart(Action, "Beat."), makePart(Action, "Beat."), makePart(Action, "Beat.")},
         {{0, 0, 0}, {1, 1, 0}}},
        {"dialogue never matches side-by-side dialogue or action",
         {makePart(Dialogue, "Now.", "MARA")},
         {makePart(DualDialogue, "Now.", "MARA"), makePart(Action, "Now.")},
         {}},
        {"dialogue of another character does not match",
         {makePart(Dialogue, "Now.", "MARA")},
         {makePart(Dialogue, "Now.", "TOMAS"), makePart(Dialogue, "Now.", "MARA")},
         {{0, 1, 0}}},
        {"action matches action, not a transition",
         {makePart(Action, "CUT TO:")},
         {makePart(Transition, "CUT TO:")},
         {}},
    };
    for (const Case &c : cases) {
        QList<QList<int>> got;
        // The matcher is called without a production or an import, so parts built in memory are
        // enough.
        for (const auto &m : ScriptPartMatcher::matchParts(c.oldParts, c.newParts))
            got << QList<int>{m.oldIndex, m.newIndex, m.bySameWords ? 1 : 0};
        // The comparison includes the order of the matches, not only which pairs were found.
        EXPECT_EQ(got, c.matches) << c.what;
    }
}
