// A parsed screenplay written into a real production file: first imports, re-imports, revisions that keep
// what hangs on scenes and paragraphs, and runs that fail part-way.

#include "ImportFixture.h"

#include "platform/data/records/DayNight.h"
#include "platform/data/records/EighthsChanged.h"
#include "platform/data/records/Element.h"
#include "platform/data/records/ElementScriptPart.h"
#include "platform/data/records/IntExt.h"
#include "platform/data/records/SceneLocation.h"
#include "platform/data/records/ScriptElement.h"
#include "platform/data/records/Strip.h"
#include "platform/data/records/StripScene.h"
#include "platform/data/records/StripScriptPart.h"
#include "platform/data/records/StripScriptPartSelection.h"
#include "platform/util/PendingOperationQueue.h"
#include "platform/util/StringCipher.h"
#include "platform/util/Toolkit.h"
#include "platform/util/parsers/KorvaneEncryptedScript.h"
#include "platform/util/parsers/MMXMLParsedScript.h"
#include "platform/util/parsers/PDFParsedScript.h"
#include "platform/util/parsers/XMLParsedScript.h"
#include "support/LighthouseParse.h"
#include "support/ScriptPdfWriter.h"

#include <QFile>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct ExpectedScene {
    QString number;
    qint64 sortOrder;
    bool included;
    QString intExt;
    QString location;
    QString dayNight;
    qint64 eighths;
    qint64 seconds;
};
struct ExpectedPart {
    qint64 kind;
    QString text;
    QString character;
    QString page;
    qint64 lines;
};

// The lighthouse script (fixtures/scripts/lighthouse.*) in the production's default formats as its
// screenplay sets them. Lines by the page rules (heading, action and cue formats set one blank line before,
// dialogue none; 61 characters a line of action, 35 of dialogue):
// 1: heading 1 (opens the page), action 2+1, MARA cue+3 lines+1, TOMAS cue+1+1, transition 1+1 = 14 lines,
//    2.07 eighths of 6.75 lines: 2 eighths, 15 seconds;
// 2: heading 1+1, action 1+1, MARA cue+2+1 = 8 lines, 1 eighth; 3 is omitted;
// 4: heading 2, action 2, the side-by-side pair 2, transition 2 = 8 lines, 1 eighth.
const QList<ExpectedScene> &lighthouseScenes()
{
    static const QList<ExpectedScene> scenes = {
        {"1", 1, true, "INT", "LIGHTHOUSE", "NIGHT", 2, 15},
        {"2", 2, true, "EXT", "LIGHTHOUSE GALLERY", "CONTINUOUS", 1, 8},
        {"3", 3, false, "", "", "", 0, 0},
        {"4", 4, true, "INT", "KEEPER'S COTTAGE", "DAY", 1, 8},
    };
    return scenes;
}
const QList<QList<ExpectedPart>> &lighthouseParts()
{
    static const QList<QList<ExpectedPart>> parts = {
        {{1, "INT. LIGHTHOUSE - NIGHT", "", "1", 1},
         {2, "Rain lashes the windows. MARA (60s) climbs the spiral stair, lantern in hand.", "", "1", 3},
         {3, "(breathless)\nForty-two steps. Every night forty-two steps.", "MARA", "1", 5},
         {3, "You counted them again?", "TOMAS (O.S.)", "1", 3},
         {4, "CUT TO:", "", "1", 2}},
        {{1, "EXT. LIGHTHOUSE GALLERY - CONTINUOUS", "", "1", 2},
         {2, "Wind. The lamp turns.", "", "1", 2},
         {3, "Tomas, the light is failing. Bring the spare wick.", "MARA", "1", 4}},
        {{1, "OMITTED", "", "2", 2}},
        {{1, "INT. KEEPER'S COTTAGE - DAY", "", "2", 2},
         {2, "Tomas at the table.", "", "2", 2},
         {5, "Now?", "TOMAS", "2", 2},
         {5, "Now.", "MARA", "2", 2},
         {4, "FADE OUT.", "", "2", 2}},
    };
    return parts;
}

class ImportParsedScriptTest : public ImportFixture {
protected:
    RecordList<Scene> currentScenes()
    {
        RecordList<Scene> scenes;
        production()->retainScenesCurrent(scenes);
        production()->releaseScenesAlsoDeleting(scenes, false);
        return scenes;
    }
    std::shared_ptr<Scene> current(const QString &number)
    {
        return production()->currentVersionOfScene(number);
    }
    RecordList<ScriptPart> partsOf(const std::shared_ptr<Scene> &scene)
    {
        RecordList<ScriptPart> parts;
        production()->retainScriptPartsForSceneUUID(parts, scene->sceneUUID());
        sortRecords(parts, sortByPageOrder<ScriptPart>);
        production()->releaseScriptPartsAlsoDeleting(parts, false);
        return parts;
    }
    QStringList partUUIDs()
    {
        QStringList uuids;
        for (const auto &scene : currentScenes())
            for (const auto &part : partsOf(scene))
                uuids << part->scriptPartUUID();
        return uuids;
    }
    QStringList eighthsRows()
    {
        QStringList rows;
        Statement st = b.db()->prepare(QStringLiteral(
            "SELECT SceneNumber, ChangeType, Eighths, Method FROM tblEighthsChanged WHERE DeletedFlag = 0 "
            "ORDER BY rowid"));
        while (st.step())
            rows << QStringLiteral("%1 %2 %3 %4").arg(st.text(0), st.text(1), st.text(2), st.text(3));
        return rows;
    }
    QString title(const QString &table, const QString &key, const QString &uuid)
    {
        return b.db()
            ->scalar(QStringLiteral("SELECT Title FROM %1 WHERE %2 = ?").arg(table, key), {uuid})
            .toString();
    }
    void expectCurrentScenes(const QList<ExpectedScene> &expected,
                             const QList<QList<ExpectedPart>> &expectedParts)
    {
        const auto scenes = currentScenes();
        ASSERT_EQ(scenes.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            const auto &scene = scenes.at(i);
            const auto &e = expected.at(i);
            SCOPED_TRACE(e.number.toStdString());
            EXPECT_EQ(scene->sceneNumber(), e.number);
            EXPECT_EQ(scene->sortOrder(), e.sortOrder);
            EXPECT_EQ(scene->includedFlag(), e.included);
            EXPECT_EQ(title("tblIntExt", "IntExtUUID", scene->intExtUUID()), e.intExt);
            EXPECT_EQ(title("tblSceneLocation", "SceneLocationUUID", scene->sceneLocationUUID()), e.location);
            EXPECT_EQ(title("tblDayNight", "DayNightUUID", scene->dayNightUUID()), e.dayNight);
            EXPECT_EQ(scene->scriptedEighths(), e.eighths);
            EXPECT_EQ(scene->estimatedRunningTime(), e.seconds);
            const auto parts = partsOf(scene);
            ASSERT_EQ(parts.size(), expectedParts.at(i).size());
            for (int j = 0; j < parts.size(); ++j) {
                const auto &p = expectedParts.at(i).at(j);
                SCOPED_TRACE(p.text.toStdString());
                EXPECT_EQ(parts.at(j)->partType(), p.kind);
                EXPECT_EQ(parts.at(j)->scriptText(), p.text);
                EXPECT_EQ(parts.at(j)->character(), p.character);
                EXPECT_EQ(parts.at(j)->pageNumber(), p.page);
                EXPECT_EQ(parts.at(j)->pageOrder(), j + 1);
                EXPECT_EQ(parts.at(j)->lines(), p.lines);
            }
        }
    }
    qint64 previousVersionCount()
    {
        return b.db()
            ->scalar(QStringLiteral(
                "SELECT count(*) FROM tblScene WHERE DeletedFlag = 0 AND CurrentVersionFlag = 0"))
            .toLongLong();
    }
};

} // namespace

TEST_F(ImportParsedScriptTest, AScreenplayBecomesTheFirstRevision)
{
    addRevision();
    auto delegate = importScript(lighthouseParse());
    ASSERT_TRUE(lastSucceeded) << lastFailure;
    EXPECT_EQ(delegate->finishedCount, 1);
    b.reopen();

    expectCurrentScenes(lighthouseScenes(), lighthouseParts());

    // Characters renumbered by the scenes they are in: Mara in three, Tomas in two.
    QStringList characters;
    Statement st = b.db()->prepare(QStringLiteral(
        "SELECT c.CharacterNumber, c.CharacterName, s.SceneNumber, l.CharacterInSceneType FROM tblCharacter "
        "c "
        "JOIN tblCharacterInScene l ON l.CharacterUUID = c.CharacterUUID JOIN tblScene s ON s.SceneUUID = "
        "l.SceneUUID ORDER BY c.CharacterNumber, s.SceneNumber, l.CharacterInSceneType"));
    while (st.step())
        characters << QStringLiteral("%1 %2 in %3 as %4").arg(st.text(0), st.text(1), st.text(2), st.text(3));
    EXPECT_EQ(characters, QStringList({"1 MARA in 1 as 1", "1 MARA in 2 as 1", "1 MARA in 4 as 1",
                                       "2 TOMAS in 1 as 2", "2 TOMAS in 4 as 1"}));

    // Every scene is new: added, the omitted one added and omitted at once.
    EXPECT_EQ(eighthsRows(), QStringList({"1 1 2 I", "2 1 1 I", "3 1 0 I", "3 2 0 I", "4 1 1 I"}));
    auto revision = production()->scriptRevisions().back();
    EXPECT_EQ(revision->watermark(), "MARA COPY");
    EXPECT_EQ(revision->importDate(), QDate::currentDate().toString("MM/dd/yyyy"));
    // The screenplay's paragraph formats: the transition now ends at 7.1 inches.
    auto transition = production()->scriptElementForPartType(ScriptPartKind::Transition);
    ASSERT_TRUE(transition);
    EXPECT_DOUBLE_EQ(transition->rightIndent(), 7.1);
    EXPECT_EQ(delegate->statusMessages.first(), "Importing Scene 1...");
    EXPECT_EQ(delegate->statusMessages.last(), "Calculating Pages - Scene: 4...");
    EXPECT_EQ(delegate->statusMessages.size(), 8);
}

namespace {
class ReimportTest : public ImportParsedScriptTest {
protected:
    void expectReimportChangesNothing(const ParsedScript &script)
    {
        importIntoNewRevision(script);
        ASSERT_TRUE(lastSucceeded) << lastFailure;
        QStringList scenesBefore;
        for (const auto &scene : currentScenes())
            scenesBefore << scene->sceneUUID();
        const QStringList partsBefore = partUUIDs();
        const QStringList eighthsBefore = eighthsRows();
        const QList<qint64> countsBefore = {rowCount("tblCharacter"), rowCount("tblCharacterInScene"),
                                            rowCount("tblSceneLocation"), rowCount("tblIntExt"),
                                            rowCount("tblDayNight")};

        auto delegate = importIntoNewRevision(script);
        ASSERT_TRUE(lastSucceeded) << lastFailure;
        QStringList scenesAfter;
        for (const auto &scene : currentScenes())
            scenesAfter << scene->sceneUUID();
        EXPECT_EQ(scenesAfter, scenesBefore);
        EXPECT_EQ(partUUIDs(), partsBefore);
        EXPECT_EQ(previousVersionCount(), 0);
        EXPECT_EQ(eighthsRows(), eighthsBefore);
        EXPECT_EQ(
            QList<qint64>({rowCount("tblCharacter"), rowCount("tblCharacterInScene"),
                           rowCount("tblSceneLocation"), rowCount("tblIntExt"), rowCount("tblDayNight")}),
            countsBefore);
        EXPECT_TRUE(delegate->scenesNotInScript.isEmpty());
        EXPECT_TRUE(delegate->skippedScenes.isEmpty());
    }
};
} // namespace

TEST_F(ReimportTest, TheSameScriptChangesNothing)
{
    expectReimportChangesNothing(lighthouseParse());
}

TEST_F(ReimportTest, APdfWithSomeHeadingsUnnumberedChangesNothing)
{
    using namespace ScriptIndent;
    ScriptPdfWriter w;
    w.heading(0, "1", "INT. HALL - DAY").text(action, 2, "He waits by the door.");
    w.text(action, 4, "EXT. YARD - NIGHT").text(action, 6, "Rain on the flagstones.");
    w.text(action, 8, "INT. HALL - DAY").text(action, 10, "He is still waiting.");
    w.heading(12, "4", "EXT. ROAD - DAY").text(action, 14, "A car.");
    TempDir pdfDir;
    const QString path = pdfDir.filePath("unnumbered.pdf");
    ASSERT_TRUE(w.write(path));
    PDFParsedScript parser(path, 1, QString());
    parser.main();
    EXPECT_EQ(parser.resultCode(), ParseResultCode::NoSceneNumbers);
    QStringList numbers;
    for (const auto &scene : parser.scenes())
        numbers << scene.sceneNumber;
    EXPECT_EQ(numbers, QStringList({"1", "", "", "4"}));
    expectReimportChangesNothing(parser.result());
}

TEST_F(ReimportTest, TheSameScriptWithSomeHeadingsUnnumberedChangesNothing)
{
    // where only some headings are numbered the others come with no number
    ParsedScript script = lighthouseParse();
    script.scenes[0].sceneNumber.clear();
    script.scenes[1].sceneNumber.clear();
    expectReimportChangesNothing(script);
}

// A revision that drops scenes (5A, 26A) leaves them current until the user says otherwise; they keep their
// place in the running order, after the scene each followed, and every scene has a number of its own.
TEST_F(ImportParsedScriptTest, ScenesARevisionDropsKeepTheirPlaceInTheRunningOrder)
{
    ScriptBuilder first;
    for (const char *number : {"1", "2", "5A", "6", "26", "26A", "27"})
        first.scene(number, "EXT. FIELD - DAY").action(QStringLiteral("Grass at %1.").arg(number));
    importIntoNewRevision(first.script);
    ASSERT_TRUE(lastSucceeded) << lastFailure;

    ScriptBuilder revised;
    for (const char *number : {"1", "2", "6", "26", "27", "28"})
        revised.scene(number, "EXT. FIELD - DAY").action(QStringLiteral("Grass at %1.").arg(number));
    auto delegate = importIntoNewRevision(revised.script);
    ASSERT_TRUE(lastSucceeded) << lastFailure;
    b.reopen();
    EXPECT_EQ(delegate->scenesNotInScript, QStringList({"5A", "26A"}));

    RecordList<Scene> scenes;
    production()->retainScenesCurrent(scenes);
    std::stable_sort(scenes.begin(), scenes.end(), sortBySortOrder<Scene>);
    QStringList numbers;
    QList<qint64> orders;
    for (const auto &scene : std::as_const(scenes)) {
        numbers << scene->sceneNumber();
        orders << scene->sortOrder();
    }
    production()->releaseScenesAlsoDeleting(scenes, false);
    EXPECT_EQ(numbers, QStringList({"1", "2", "5A", "6", "26", "26A", "27", "28"}));
    EXPECT_EQ(orders, (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(ImportParsedScriptTest, ARevisionKeepsWhatHangsOnScenesAndParagraphs)
{
    ScriptBuilder first;
    first.scene("1", "INT. HALL - DAY")
        .action("He takes the gun from the drawer.")
        .action("Go go go now.")
        .dialogue("MARA", "Give it to me.");
    first.scene("2", "EXT. YARD - NIGHT").action("Rain falls on the yard.");
    first.scene("3", "INT. CAR - DAY").action("They drive.");
    first.scene("4", "INT. SHED - DAY").action("A lamp.");
    for (const char *number : {"23", "23A", "24", "25", "26"})
        first.scene(number, "EXT. FIELD - DAY").action("Grass.");
    importIntoNewRevision(first.script);
    ASSERT_TRUE(lastSucceeded) << lastFailure;

    // What the production hangs on the scenes: a strip selection and a breakdown tag in scene 1's action, a
    // character added by hand, a selection and a tag in scene 2's action, takes lined on scene 4.
    auto scene1 = current("1");
    auto scene2 = current("2");
    const QString scene1UUID = scene1->sceneUUID();
    const auto action1 = partsOf(scene1).at(1);
    const auto go = partsOf(scene1).at(2);
    const auto dialogue1 = partsOf(scene1).at(3);
    const auto action2 = partsOf(scene2).at(1);
    auto strip = b.insert<Strip>([](Strip &) {});
    b.insert<StripScene>([&](StripScene &s) {
        s.setStripUUID(strip->stripUUID());
        s.setSceneUUID(scene1UUID);
    });
    const auto select = [&](const std::shared_ptr<ScriptPart> &part, const QString &words) {
        auto link = b.insert<StripScriptPart>([&](StripScriptPart &s) {
            s.setStripUUID(strip->stripUUID());
            s.setScriptPartUUID(part->scriptPartUUID());
            s.setSceneUUID(part->sceneUUID());
        });
        auto selection = b.insert<StripScriptPartSelection>([&](StripScriptPartSelection &s) {
            s.setStripScriptPartUUID(link->stripScriptPartUUID());
            s.setRangeLocation(part->scriptText().indexOf(words));
            s.setRangeLength(words.size());
            s.setSelectedText(words);
        });
        return std::make_pair(link->stripScriptPartUUID(), selection->stripScriptPartSelectionUUID());
    };
    const auto tag = [&](const std::shared_ptr<ScriptPart> &part, const QString &words) {
        return b
            .insert<ElementScriptPart>([&](ElementScriptPart &e) {
                e.setScriptPartUUID(part->scriptPartUUID());
                e.setRangeLocation(part->scriptText().indexOf(words));
                e.setRangeLength(words.size());
                e.setSelectedText(words);
            })
            ->elementScriptPartUUID();
    };
    const auto gun = select(action1, "the gun");
    const auto drawerTag = tag(action1, "drawer");
    const auto theDrawer = tag(action1, "the drawer.");
    const auto tagNow = tag(go, "now.");         // at 9: beyond the end of "Go now."
    const auto tagToEnd = tag(go, "go go now."); // from 3 past the new end
    const auto mara = select(dialogue1, "Give it");
    const auto yard = select(action2, "the yard");
    const auto yardTag = tag(action2, "Rain");
    auto guard = b.insert<Character>([](Character &c) { c.setCharacterName("GUARD"); });
    b.insert<CharacterInScene>([&](CharacterInScene &l) {
        l.setCharacterUUID(guard->characterUUID());
        l.setSceneUUID(scene1UUID);
        l.setCharacterInSceneType(3);
    });
    auto day = b.addShootDay(1);
    b.addTake(b.addShot(current("4"), day, "4A"), 1);
    const QString scene4Text = partsOf(current("4")).at(1)->scriptText();

    ScriptBuilder revised;
    revised.scene("1", "INT. HALL - DAY")
        .action("He slowly takes the gun from the drawer.")
        .action("Go now.")
        .dialogue("MARA", "GIVE IT TO ME.");
    revised.scene("2", "EXT. YARD - NIGHT").action("Rain falls on yard.");
    revised.scene("4", "INT. SHED - DAY").action("A lamp glows.");
    revised.scene("23-25", "OMITTED", 0);
    revised.scene("26", "EXT. FIELD - DAY").action("Grass.");
    auto delegate = importIntoNewRevision(revised.script, day);
    ASSERT_TRUE(lastSucceeded) << lastFailure;
    b.reopen();

    EXPECT_EQ(delegate->scenesNotInScript, QStringList({"3"}));
    EXPECT_EQ(delegate->skippedScenes, QStringList({"4"}));

    // Scene 1 keeps its UUID; its replaced version is archived with copies of its three paragraphs.
    scene1 = current("1");
    EXPECT_EQ(scene1->sceneUUID(), scene1UUID);
    RecordList<Scene> versions;
    production()->retainScenesForSceneNumberInEpisodeUUID(versions, "1", b.episodeUUID());
    ASSERT_EQ(versions.size(), 2);
    auto archived = versions.at(0)->currentVersionFlag() ? versions.at(1) : versions.at(0);
    EXPECT_FALSE(archived->currentVersionFlag());
    QStringList archivedTexts;
    for (const auto &part : partsOf(archived))
        archivedTexts << part->scriptText();
    EXPECT_EQ(archivedTexts, QStringList({"INT. HALL - DAY", "He takes the gun from the drawer.",
                                          "Go go go now.", "Give it to me."}));

    // Words added: the paragraph keeps its UUID, the selection and tag move to their words; the tag that ran
    // to the old end is cut at the new one.
    const auto parts1 = partsOf(scene1);
    ASSERT_EQ(parts1.size(), 4);
    EXPECT_EQ(parts1.at(1)->scriptPartUUID(), action1->scriptPartUUID());
    EXPECT_EQ(parts1.at(2)->scriptPartUUID(), go->scriptPartUUID());
    EXPECT_EQ(parts1.at(3)->scriptPartUUID(), dialogue1->scriptPartUUID());
    const QString newAction = parts1.at(1)->scriptText();
    auto gunSelection = getRecordForUUID<StripScriptPartSelection>(b.db(), gun.second);
    ASSERT_TRUE(gunSelection);
    EXPECT_EQ(gunSelection->rangeLocation(), newAction.indexOf("the gun"));
    EXPECT_EQ(gunSelection->rangeLength(), 7);
    auto drawer = getRecordForUUID<ElementScriptPart>(b.db(), drawerTag);
    ASSERT_TRUE(drawer);
    EXPECT_EQ(drawer->rangeLocation(), newAction.indexOf("drawer"));
    auto drawerToEnd = getRecordForUUID<ElementScriptPart>(b.db(), theDrawer);
    ASSERT_TRUE(drawerToEnd);
    EXPECT_EQ(drawerToEnd->rangeLocation(), newAction.indexOf("the drawer."));
    EXPECT_FALSE(getRecordForUUID<ElementScriptPart>(b.db(), tagNow)) << "it would start beyond the end";
    auto cut = getRecordForUUID<ElementScriptPart>(b.db(), tagToEnd);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->rangeLocation(), 3);
    EXPECT_EQ(cut->rangeLength(), 4); // "now."
    // Letter case only: untouched.
    auto maraSelection = getRecordForUUID<StripScriptPartSelection>(b.db(), mara.second);
    ASSERT_TRUE(maraSelection);
    EXPECT_EQ(maraSelection->rangeLocation(), 0);
    // The hand-added character follows the new version; the archived one keeps its own link.
    RecordList<CharacterInScene> links;
    production()->retainCharacterInScenesForSceneUUID(links, scene1UUID);
    QStringList linkTypes;
    for (const auto &link : links)
        linkTypes << QString::number(link->characterInSceneType());
    linkTypes.sort();
    EXPECT_EQ(linkTypes, QStringList({"1", "3"}));
    production()->releaseCharacterInScenesAlsoDeleting(links, false);

    // A word removed: a new paragraph; the old one goes to the archive with its tag, its selection is gone.
    const auto parts2 = partsOf(current("2"));
    ASSERT_EQ(parts2.size(), 2);
    EXPECT_NE(parts2.at(1)->scriptPartUUID(), action2->scriptPartUUID());
    EXPECT_FALSE(getRecordForUUID<StripScriptPart>(b.db(), yard.first));
    auto oldAction2 = production()->getScriptPartForUUID(action2->scriptPartUUID());
    ASSERT_TRUE(oldAction2);
    EXPECT_NE(oldAction2->sceneUUID(), current("2")->sceneUUID());
    EXPECT_TRUE(getRecordForUUID<ElementScriptPart>(b.db(), yardTag));

    // Lined takes: scene 4 stays as it was.
    EXPECT_EQ(partsOf(current("4")).at(1)->scriptText(), scene4Text);

    // The range: 23, 23A, 24 and 25 omitted, 26 kept.
    QStringList numbers;
    for (const auto &scene : currentScenes())
        numbers << scene->sceneNumber() + (scene->includedFlag() ? "" : " omitted");
    numbers.sort();
    EXPECT_EQ(numbers, QStringList({"1", "2", "23 omitted", "23A omitted", "24 omitted", "25 omitted", "26",
                                    "3", "4"}));

    // The eighths log of the revision: the four omitted scenes, dated on the import day.
    QStringList rows;
    Statement st = b.db()->prepare(QStringLiteral(
        "SELECT SceneNumber, ChangeType, Eighths, StripBoardDayUUID FROM tblEighthsChanged WHERE "
        "ScriptRevisionUUID = ? ORDER BY rowid"));
    st.bind(1, production()->latestScriptRevisionForEpisodeUUID(b.episodeUUID())->scriptRevisionUUID());
    while (st.step())
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(st.text(0), st.text(1), st.text(2),
                         st.text(3) == day->stripBoardDayUUID() ? "day" : "?");
    EXPECT_EQ(rows, QStringList({"23 2 1 day", "23A 2 1 day", "24 2 1 day", "25 2 1 day"}));
}

TEST_F(ImportParsedScriptTest, ChangedLengthsAreLoggedAndTheirStripFollows)
{
    ScriptBuilder first;
    first.scene("A", "INT. HALL - DAY").action("He waits.");
    first.scene("B", "OMITTED", 0);
    importIntoNewRevision(first.script);
    ASSERT_TRUE(lastSucceeded) << lastFailure;
    EXPECT_EQ(current("A")->scriptedEighths(), 1);
    EXPECT_EQ(current("A")->estimatedRunningTime(), 8);
    auto strip = b.insert<Strip>([](Strip &) {});
    b.insert<StripScene>([&](StripScene &s) {
        s.setStripUUID(strip->stripUUID());
        s.setSceneUUID(current("A")->sceneUUID());
    });

    production()->setSettingValueForKey("1", KORVANENumberDialogueFlag);
    ScriptBuilder revised;
    // A: heading 1, forty laid-out lines of action (42) and a blank line, two speeches of cue, a line and a
    // blank line = 50 lines, 7.41 eighths: 7. B comes back: heading 1+1, action 1+1 = 4 lines, 1 eighth.
    revised.scene("A", "INT. HALL - DAY")
        .action(QString(61 * 40, 'x'))
        .dialogue("MARA", "Yes.")
        .dialogue("TOMAS", "No.");
    revised.scene("B", "INT. HALL - NIGHT").action("Back.");
    importIntoNewRevision(revised.script);
    ASSERT_TRUE(lastSucceeded) << lastFailure;
    b.reopen();

    auto a = current("A");
    EXPECT_EQ(a->scriptedEighths(), 7);
    // The estimate follows the new length: 7 eighths, 52.5 seconds rounded up.
    EXPECT_EQ(a->estimatedRunningTime(), 53) << "a changed scene is estimated anew";
    EXPECT_EQ(getRecordForUUID<Strip>(b.db(), strip->stripUUID())->stripEighths(), 7);
    QStringList dialogueNumbers;
    for (const auto &part : partsOf(a))
        dialogueNumbers << part->dialogueNumber();
    EXPECT_EQ(dialogueNumbers, QStringList({QString(), QString(), QStringLiteral("1"), QStringLiteral("2")}));
    auto restored = current("B");
    EXPECT_TRUE(restored->includedFlag());
    EXPECT_EQ(restored->scriptedEighths(), 1);
    QStringList rows;
    Statement st =
        b.db()->prepare(QStringLiteral("SELECT SceneNumber, ChangeType, Eighths FROM tblEighthsChanged WHERE "
                                       "ScriptRevisionUUID = ? ORDER BY rowid"));
    st.bind(1, a->scriptRevisionUUID());
    while (st.step())
        rows << QStringLiteral("%1 %2 %3").arg(st.text(0), st.text(1), st.text(2));
    EXPECT_EQ(rows, QStringList({"A 3 6", "B 1 1"}));
}

// A speech the page breaks comes as two parts, the rest under "NAME (CONT'D)" on the next page: it is one
// speech, numbered once, and one speaker in the scene; a new speech of the same speaker on the same page
// is a speech of its own.
TEST_F(ImportParsedScriptTest, TheRestOfASpeechBrokenByThePageKeepsItsNumber)
{
    production()->setSettingValueForKey("1", KORVANENumberDialogueFlag);
    ScriptBuilder script;
    script.scene("A", "INT. HALL - DAY").dialogue("MARA", "We go");
    script.page = 2;
    script.dialogue("MARA (CONT'D)", "at dawn.").dialogue("TOMAS", "No.").dialogue("MARA", "Yes.");
    importIntoNewRevision(script.script);
    ASSERT_TRUE(lastSucceeded) << lastFailure;
    b.reopen();

    QStringList parts;
    for (const auto &part : partsOf(current("A")))
        parts << QStringLiteral("%1 %2 [%3] %4")
                     .arg(part->pageNumber(), part->dialogueNumber(), part->character(), part->scriptText());
    EXPECT_EQ(parts, QStringList({"1  [] INT. HALL - DAY", "1 1 [MARA] We go", "2 1 [MARA (CONT'D)] at dawn.",
                                  "2 2 [TOMAS] No.", "2 3 [MARA] Yes."}));
}

// A paragraph the page breaks is two parts, one on each page: action without a cue, the rest of a speech
// under its speaker's cue. Counted as the one paragraph it is, the rest carries no blank lines before it
// and no cue line: the scene is as long as it is with the paragraph whole on one page.
TEST_F(ImportParsedScriptTest, ThePageBreakingAParagraphLeavesTheScenesLengthAsItWas)
{
    ScriptBuilder script;
    script.scene("A", "INT. HALL - DAY").action("The ferry leaves the quay.");
    script.page = 2;
    script.action("It turns out past the light.").dialogue("MARA", "We go at dawn.");
    script.page = 3;
    script.dialogue("MARA (CONT'D)", "With the tide.");
    importIntoNewRevision(script.script);
    ASSERT_TRUE(lastSucceeded) << lastFailure;
    b.reopen();

    QStringList lines;
    for (const auto &part : partsOf(current("A")))
        lines << QStringLiteral("%1 %2").arg(part->pageNumber()).arg(part->lines());
    ASSERT_EQ(lines.size(), 5);
    // the rests of the action and of the speech, each as many lines as their own text takes
    EXPECT_EQ(lines.at(2), "2 1");
    EXPECT_EQ(lines.at(4), "3 1");
    // the speech's first half with its cue and the blank line over it
    EXPECT_EQ(lines.at(3), "2 3");
}

// The rest of a speech the page broke is heard as its first half is: a voice over, or off screen, goes on
// under its "(CONT'D)" cue and is still no character seen speaking in the scene. A speaker who comes back
// with "(CONT'D)" after action speaks on screen, as the cue rule reads it.
TEST_F(ImportParsedScriptTest, TheRestOfASpeechBrokenByThePageIsHeardAsItsFirstHalf)
{
    ScriptBuilder script;
    script.scene("A", "INT. HALL - DAY").dialogue("SARAH (V.O.)", "We go");
    script.page = 2;
    script.dialogue("SARAH (CONT'D)", "at dawn.").dialogue("TOMAS (O.S.)", "No.").action("Tomas comes in.");
    script.dialogue("TOMAS (CONT'D)", "Not at dawn.");
    importIntoNewRevision(script.script);
    ASSERT_TRUE(lastSucceeded) << lastFailure;
    b.reopen();

    RecordList<CharacterInScene> links;
    production()->retainCharacterInScenesForSceneUUID(links, current("A")->sceneUUID());
    QStringList read;
    for (const auto &link : links)
        read << QStringLiteral("%1 %2")
                    .arg(getRecordForUUID<Character>(b.db(), link->characterUUID())->characterName())
                    .arg(link->characterInSceneType());
    production()->releaseCharacterInScenesAlsoDeleting(links, false);
    read.sort();
    EXPECT_EQ(read, QStringList({"SARAH 2", "TOMAS 1", "TOMAS 2"}));
}

// A revision whose page breaks fall elsewhere within a paragraph, or a file imported when a paragraph the
// page broke was kept whole, reads the same: the scene is not changed, nor skipped for its lined takes, and
// its parts take the pages where their first words now stand.
TEST_F(ImportParsedScriptTest, APageBreakThatMovedWithinAParagraphChangesNoScene)
{
    const struct {
        const char *name;
        QList<std::pair<qint64, QStringList>> before; // page, then kind ("A" action, else a cue) and text
        QList<std::pair<qint64, QStringList>> after;
        QStringList pages; // of the current version's parts once revised
    } cases[] = {
        {"action kept whole by an older import, broken by the page now",
         {{1, {"A", "The ferry leaves the quay and turns out past the light."}}},
         {{1, {"A", "The ferry leaves the quay and"}}, {2, {"A", "turns out past the light."}}},
         {"1", "1"}},
        {"a speech kept whole by an older import, broken by the page now",
         {{1, {"MARA", "We go at dawn, with the tide."}}},
         {{1, {"MARA", "We go at dawn,"}}, {2, {"MARA (CONT'D)", "with the tide."}}},
         {"1", "1"}},
        {"the break moved a line down",
         {{1, {"A", "The ferry leaves the quay and"}}, {2, {"A", "turns out past the light."}}},
         {{1, {"A", "The ferry leaves the quay and turns out"}}, {2, {"A", "past the light."}}},
         {"1", "1", "1"}},
        {"the break moved to the page before",
         {{2, {"A", "The ferry leaves the quay and"}}, {3, {"A", "turns out past the light."}}},
         {{1, {"A", "The ferry"}}, {2, {"A", "leaves the quay and turns out past the light."}}},
         {"1", "1", "2"}},
    };
    // One scene a case, each with a take lined on it.
    const auto write = [&](bool revised) {
        ScriptBuilder script;
        int scene = 0;
        for (const auto &c : cases) {
            script.page = 1;
            script.scene(QString::number(++scene), "INT. HALL - DAY");
            for (const auto &[page, piece] : revised ? c.after : c.before) {
                script.page = page;
                if (piece.at(0) == QLatin1String("A"))
                    script.action(piece.at(1));
                else
                    script.dialogue(piece.at(0), piece.at(1));
            }
        }
        return script.script;
    };
    importIntoNewRevision(write(false));
    ASSERT_TRUE(lastSucceeded) << lastFailure;
    auto day = b.addShootDay(1);
    QStringList sceneUUIDs;
    QList<QStringList> partUUIDs;
    for (int scene = 1; scene <= int(std::size(cases)); ++scene) {
        const auto version = current(QString::number(scene));
        sceneUUIDs << version->sceneUUID();
        partUUIDs << QStringList();
        for (const auto &part : partsOf(version))
            partUUIDs.last() << part->scriptPartUUID();
        b.addTake(b.addShot(version, day, QStringLiteral("%1A").arg(scene)), 1);
    }

    auto delegate = importIntoNewRevision(write(true), day);
    ASSERT_TRUE(lastSucceeded) << lastFailure;
    b.reopen();
    EXPECT_TRUE(delegate->skippedScenes.isEmpty()) << delegate->skippedScenes.join(' ').toStdString();
    EXPECT_EQ(previousVersionCount(), 0);
    for (int scene = 1; scene <= int(std::size(cases)); ++scene) {
        SCOPED_TRACE(cases[scene - 1].name);
        const auto version = current(QString::number(scene));
        EXPECT_EQ(version->sceneUUID(), sceneUUIDs.at(scene - 1));
        QStringList uuids;
        QStringList pages;
        for (const auto &part : partsOf(version)) {
            uuids << part->scriptPartUUID();
            pages << part->pageNumber();
        }
        EXPECT_EQ(uuids, partUUIDs.at(scene - 1));
        EXPECT_EQ(pages, cases[scene - 1].pages);
    }
}

TEST_F(ImportParsedScriptTest, ARangeWithoutItsLastSceneOmitsItsFirstAlone)
{
    ScriptBuilder first;
    for (const char *number : {"23", "23A", "24", "26"})
        first.scene(number, "EXT. FIELD - DAY").action("Grass.");
    importIntoNewRevision(first.script);
    ScriptBuilder revised;
    revised.scene("23-25", "OMITTED", 0);
    auto delegate = importIntoNewRevision(revised.script);
    ASSERT_TRUE(lastSucceeded) << lastFailure;
    EXPECT_FALSE(current("23")->includedFlag());
    EXPECT_TRUE(current("23A")->includedFlag());
    // the scenes the walk passed are still reported missing
    EXPECT_EQ(delegate->scenesNotInScript, QStringList({"23A", "24", "26"}));
}

TEST_F(ImportParsedScriptTest, RepeatedNumbersEachTakeTheirOwnCurrentVersion)
{
    ScriptBuilder first;
    first.scene("", "INT. HALL - DAY").action("One.");
    first.scene("", "INT. HALL - DAY").action("Two.");
    importIntoNewRevision(first.script);
    const auto before = currentScenes();
    ASSERT_EQ(before.size(), 2);

    ScriptBuilder revised;
    revised.scene("", "INT. HALL - DAY").action("One, changed.");
    revised.scene("", "INT. HALL - DAY").action("Two.");
    importIntoNewRevision(revised.script);
    ASSERT_TRUE(lastSucceeded) << lastFailure;
    const auto after = currentScenes();
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after.at(0)->sceneUUID(), before.at(0)->sceneUUID());
    EXPECT_EQ(after.at(1)->sceneUUID(), before.at(1)->sceneUUID());
    EXPECT_EQ(partsOf(after.at(0)).at(1)->scriptText(), "One, changed.");
    EXPECT_EQ(partsOf(after.at(1)).at(1)->scriptText(), "Two.");
    EXPECT_EQ(previousVersionCount(), 1);
}

TEST_F(ImportParsedScriptTest, ANewHeadingRewritesTheStoredHeadingWithTheLocation)
{
    ScriptBuilder first;
    first.scene("4", "INT. HALL - DAY").action("He waits.");
    first.scene("5", "INT. HALL - DAY").action("She arrives.");
    importIntoNewRevision(first.script);
    ASSERT_TRUE(lastSucceeded) << lastFailure;
    EXPECT_EQ(current("5")->sceneHeading(), "INT. HALL - DAY");

    ScriptBuilder revised;
    revised.scene("4", "INT. HALL - DAY").action("He waits.");
    revised.scene("5", "ext. lighthouse gallery - night").action("She arrives.");
    importIntoNewRevision(revised.script);
    ASSERT_TRUE(lastSucceeded) << lastFailure;
    const auto five = current("5");
    const auto location = production()->getSceneLocationForUUID(five->sceneLocationUUID());
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->title(), "lighthouse gallery");
    // Composed from the stored values' titles, as the scene window composes it.
    EXPECT_EQ(five->sceneHeading(), "EXT. lighthouse gallery - NIGHT");
    EXPECT_EQ(current("4")->sceneHeading(), "INT. HALL - DAY");
    // The archived version keeps the heading it had.
    EXPECT_EQ(b.db()
                  ->scalar(QStringLiteral("SELECT SceneHeading FROM tblScene WHERE DeletedFlag = 0 AND "
                                          "CurrentVersionFlag = 0 AND SceneNumber = '5'"))
                  .toString(),
              "INT. HALL - DAY");
}

TEST_F(ImportParsedScriptTest, AFailedRunLeavesTheFileAsItWas)
{
    ScriptBuilder first;
    first.scene("1", "INT. HALL - DAY").action("He waits.");
    importIntoNewRevision(first.script);
    addRevision();
    const QStringList before = allRows();
    const double transitionIndent =
        production()->scriptElementForPartType(ScriptPartKind::Transition)->rightIndent();

    // The fifth paragraph written fails.
    b.db()->exec("CREATE TEMP TRIGGER fail BEFORE INSERT ON tblScriptPart WHEN (SELECT count(*) FROM "
                 "tblScriptPart) >= 4 BEGIN SELECT RAISE(ABORT, 'disk is full'); END;");
    ScriptBuilder revised;
    revised.scene("1", "INT. HALL - NIGHT").action("He runs.");
    revised.scene("2", "EXT. YARD - DAY").action("Rain.").dialogue("NEWCOMER", "Hello.");
    ParsedScript script = revised.script;
    script.elements << ParsedElement{ScriptElementCode::Transition, 396, 500, 12};
    script.waterMark = "COPY";
    auto delegate = importScript(script);
    b.db()->exec("DROP TRIGGER fail");

    EXPECT_FALSE(lastSucceeded);
    EXPECT_TRUE(lastFailure.contains("disk is full")) << lastFailure;
    EXPECT_EQ(delegate->finishedCount, 1);
    EXPECT_TRUE(delegate->allCharacters.isEmpty());
    EXPECT_EQ(allRows(), before);
    // No rolled-back value is left in the records the production hands out.
    EXPECT_DOUBLE_EQ(production()->scriptElementForPartType(ScriptPartKind::Transition)->rightIndent(),
                     transitionIndent);
    EXPECT_EQ(
        production()->getScriptRevisionForUUID(production()->scriptRevisions().back()->uuid())->watermark(),
        "");
    EXPECT_EQ(current("1")->scriptRevisionUUID(), production()->scriptRevisions().front()->uuid());
    for (const auto &character : production()->characters())
        EXPECT_NE(character->characterName(), "NEWCOMER");
}

TEST_F(ImportParsedScriptTest, ACancelledRunLeavesTheFileAsItWas)
{
    struct CancellingDelegate : RecordingImportDelegate {
        ImportParsedScript *operation = nullptr;
        void importParsedScriptSendsStatusMessage(ImportParsedScript *op, const QString &message) override
        {
            RecordingImportDelegate::importParsedScriptSendsStatusMessage(op, message);
            if (statusMessages.size() == 2)
                op->cancel();
        }
    };
    addRevision();
    const QStringList before = allRows();
    auto delegate = std::make_shared<CancellingDelegate>();
    DirectImport import(lighthouseParse(), production(), nullptr);
    import.setDelegate(delegate);
    import.runNow();
    EXPECT_FALSE(import.succeeded());
    EXPECT_EQ(delegate->finishedCount, 1);
    EXPECT_EQ(delegate->statusMessages.size(), 2);
    EXPECT_EQ(allRows(), before);
}

TEST_F(ImportParsedScriptTest, RunsOnTheQueuesThread)
{
    addRevision();
    auto delegate = std::make_shared<RecordingImportDelegate>();
    auto import = std::make_shared<ImportParsedScript>(lighthouseParse(), production(), nullptr);
    import->setDelegate(delegate);
    {
        PendingOperationQueue queue;
        queue.addOperation(import);
        queue.waitUntilAllOperationsAreFinished();
    }
    EXPECT_TRUE(import->succeeded()) << import->failureReason();
    EXPECT_EQ(delegate->finishedCount, 1);
    EXPECT_EQ(currentScenes().size(), 4);
}

TEST_F(ImportParsedScriptTest, AProcessKilledMidImportLeavesTheFileAsItWas)
{
    addRevision();
    const QStringList before = allRows();
    const QString path = b.path();
    const ParsedScript script = lighthouseParse();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child opens the file on a connection of its own and dies on the third scene.
        struct KillingDelegate : ImportParsedScriptDelegate {
            int count = 0;
            void importParsedScriptSendsStatusMessage(ImportParsedScript *, const QString &) override
            {
                if (++count == 3)
                    ::kill(::getpid(), SIGKILL);
            }
            void importParsedScriptDidFinishWithScenesNotInScript(ImportParsedScript *,
                                                                  const RecordList<Scene> &,
                                                                  const RecordList<Character> &,
                                                                  const RecordList<Character> &,
                                                                  const QStringList &) override
            {
            }
        };
        auto db = Database::open(path);
        auto production = std::make_shared<Production>(db, false);
        DirectImport import(script, production, nullptr);
        import.setDelegate(std::make_shared<KillingDelegate>());
        import.runNow();
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    b.reopen();
    EXPECT_EQ(allRows(), before);
}

TEST_F(ImportParsedScriptTest, EveryFormatImportsAsTheSameProductionRecords)
{
    // The compressed screenplay XML and our enciphered format carry the lighthouse script and its watermark.
    struct Format {
        const char *name;
        std::function<ParsedScript()> parse;
        QString watermark;
    };
    TempDir dir;
    const QList<Format> formats = {
        {"mmx",
         [] {
             QFile file(fixturePath(QStringLiteral("scripts/lighthouse.mmx")));
             EXPECT_TRUE(file.open(QIODevice::ReadOnly));
             MMXMLParsedScript parser(*Toolkit::uncompressGZip(file.readAll()));
             parser.main();
             return parser.result();
         },
         "MARA COPY"},
        {"korvanees",
         [&] {
             ParsedScript script = lighthouseParse();
             script.waterMark = "MARA COPY";
             const QString path = dir.filePath("lighthouse.korvanees");
             QString error;
             EXPECT_TRUE(writeKorvaneEncryptedFile(script, path, &error)) << error;
             QFile file(path);
             EXPECT_TRUE(file.open(QIODevice::ReadOnly));
             PDFParsedScript parser(QString::fromUtf8(file.readAll()));
             parser.main();
             EXPECT_EQ(parser.resultCode(), ParseResultCode::Success);
             return parser.result();
         },
         "MARA COPY"},
    };
    setCipherKey("script import tests key");
    for (const Format &format : formats) {
        SCOPED_TRACE(format.name);
        b.db()->execute("UPDATE tblScene SET DeletedFlag = 1");
        b.db()->execute("UPDATE tblScriptPart SET DeletedFlag = 1");
        addRevision(); // revisions: White, and this one
        const ParsedScript script = format.parse();
        importScript(script);
        ASSERT_TRUE(lastSucceeded) << lastFailure;
        expectCurrentScenes(lighthouseScenes(), lighthouseParts());
        EXPECT_EQ(production()->latestScriptRevisionForEpisodeUUID(b.episodeUUID())->watermark(),
                  format.watermark);
    }
    setCipherKey({});
}

TEST_F(ImportParsedScriptTest, APdfImportsWithItsOwnParagraphFormats)
{
    addRevision();
    PDFParsedScript parser(fixturePath("scripts/afterwriting/ferry-long.pdf"), 1, QString());
    parser.main();
    importScript(parser.result());
    ASSERT_TRUE(lastSucceeded) << lastFailure;
    b.reopen();
    // The PDF's formats: action 1.5 to 7.596 inches (61 characters a line, 62 for headings), dialogue 2.5 to
    // 6.098 (36 characters), one blank line before action and cues. Scene 4: heading 1, fourteen actions of
    // two lines and a blank line, the captain's speech of cue, parenthetical and nine lines with a blank line
    // before = 55 lines, 8.15 eighths: 8, 60 seconds. Scene 5's heading with the paragraph after it no longer
    // fits the 2 lines left and opens page 2: heading 1, action 1+1, dialogue cue+1+1 = 6 lines, 1 eighth.
    QList<ExpectedPart> quay = {{1, "EXT. QUAY - DAWN", "", "1", 1}};
    for (int i = 1; i <= 14; ++i)
        quay.append(
            {2,
             QString("Crates number %1 and %2 swing from the crane while gulls circle the mast and the "
                     "tide turns.")
                 .arg(i)
                 .arg(i + 1),
             "", "1", 3});
    quay.append(
        {3,
         "(to the crew)\nListen. The fog will lift by six. We sail the moment it does, and not a minute "
         "after. Check the lines, check the boiler, check the lamps. Then check them again. Nobody sleeps "
         "until the harbour lights are behind us and the open water is under the keel. Do you hear me? "
         "Every one of you.",
         "CAPTAIN", "1", 12});
    expectCurrentScenes(
        {{"4", 1, true, "EXT", "QUAY", "DAWN", 8, 60}, {"5", 2, true, "EXT", "OPEN SEA", "DAY", 1, 8}},
        {quay,
         {{1, "EXT. OPEN SEA - DAY", "", "2", 1},
          {2, "The ferry cuts through grey water.", "", "2", 2},
          {3, "Land ahead.", "NELL", "2", 3}}});
    EXPECT_EQ(eighthsRows(), QStringList({"4 1 8 I", "5 1 1 I"}));
}
