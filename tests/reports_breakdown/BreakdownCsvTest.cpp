// The breakdown as CSV, parsed back by python3's csv module.

#include "BreakdownFixture.h"
#include "support/PythonCsv.h"

#include "platform/data/records/CharacterType.h"
#include "platform/data/records/Episode.h"
#include "reports/BreakdownCsvExport.h"

#include <QFile>

namespace {

// Exports a breakdown as text, writes it to a file and has Python split it into cells, so quoting
// is judged by an independent reader. fill() provides three scenes that cover a full row, a row
// with unreadable values and an omitted scene; the later tests build on it or on scenes of their
// own.
class BreakdownCsvTest : public BreakdownFixture {
protected:
    // The rows of the file as python3's csv module reads them.
    QList<QStringList> parse(const QString &text)
    {
        // Each call writes over the same file. The rows come back as a list in memory, so those of
        // an earlier call can still be compared after a second one.
        const QString path = b.folder() + QStringLiteral("/breakdown.csv");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        // Closing flushes the buffered text. Python opens the file by its path and could otherwise
        // find it short or empty.
        file.close();
        return readCsvWithPython(path);
    }
    // The titles, headings and notes hold quotes, commas and line breaks on purpose, since these
    // are the characters that break a badly quoted CSV. Everything is saved before the export is
    // called.
    void fill()
    {
        production()->setTitle(QStringLiteral("Harbour \"Lights\""));
        production()->save();
        auto one = scene(QStringLiteral("1"), QStringLiteral("INT. \"RED\" ROOM - DAY"),
                         QStringLiteral("\n  Ada runs.  "));
        one->setScriptDate(QStringLiteral("03/14/2026"));
        // Day 7 comes out as "Saturday" and the 8 of the second scene as an empty cell, so a
        // number past the week does not fail the export.
        one->setScriptDayOfWeek(7);
        one->setScriptDay(QStringLiteral("D2"));
        one->save();
        auto two = scene(QStringLiteral("2"), QStringLiteral("EXT. PIER, NORTH - NIGHT"));
        // Dates are read with the month first. "03/14/2026" gives a date in March, but here the
        // month would be 14, so the cell stays empty.
        two->setScriptDate(QStringLiteral("14/03/2026"));
        two->setScriptDayOfWeek(8);
        two->save();
        auto three = scene(QStringLiteral("3"), QStringLiteral("INT. HALL - DAY"));
        three->setIncludedFlag(false);
        three->save();
        auto ada = character(QStringLiteral("1"), QStringLiteral("ADA"));
        cast(ada, one);
        auto props = department(QStringLiteral("Props"), 1);
        auto wardrobe = department(QStringLiteral("Wardrobe"), 2);
        entry(breakdown(one, props), element(props, QStringLiteral("lantern")), QStringLiteral("lit"));
        entry(breakdown(one, wardrobe), element(wardrobe, QStringLiteral("hat \"straw\"")), {}, ada);
        sceneNote(one, 7, QStringLiteral("Twenty villagers"));
        // The three notes of type 7 differ in privacy. This one is private to another user and
        // must not appear; the public one and the user's own private one are joined as "Twenty
        // villagers; My own reminder".
        sceneNote(one, 7, QStringLiteral("Someone's secret"), true, QStringLiteral("someone-else"));
        sceneNote(one, 7, QStringLiteral("My own reminder"), true);
        sceneNote(one, 6, QStringLiteral("Which \"red\"?"));
    }
};

TEST_F(BreakdownCsvTest, LongFormParsesWithEveryRowInTheHeadersColumns)
{
    fill();
    const QList<QStringList> rows =
        parse(BreakdownCsvExport::breakdownText(*production(), b.episodeUUID(), true));
    // Seven rows are the title, the revision with its date, a blank line, the header and the three
    // scenes. The indexes used below rest on this count, so it is asserted first.
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[0], QStringList{QStringLiteral("Harbour \"Lights\"")});
    EXPECT_EQ(rows[1], QStringList{QStringLiteral("White Draft - 01/01/2026")});
    EXPECT_TRUE(rows[2].isEmpty());
    const QStringList &header = rows[3];
    ASSERT_EQ(header.size(), 20);
    EXPECT_EQ(header.at(12), QStringLiteral("SLUG"));
    EXPECT_EQ(header.at(13), QStringLiteral("ELEMENTS"));
    EXPECT_EQ(header.at(19), QStringLiteral("QUESTIONS"));

    const QStringList &one = rows[4];
    // A long row ends with a comma, which the parser reads as one more empty cell. That makes 21
    // cells under 20 headings.
    ASSERT_EQ(one.size(), 21) << one.join('|').toStdString();
    EXPECT_EQ(one.last(), QString()) << "the row keeps its closing comma";
    EXPECT_EQ(one.at(1), QStringLiteral("INT. \"RED\" ROOM - DAY"));
    EXPECT_EQ(one.at(4), QStringLiteral("1"));
    EXPECT_EQ(one.at(5), QStringLiteral("ADA"));
    EXPECT_TRUE(one.at(7).contains(QStringLiteral("March")) && one.at(7).contains(QStringLiteral("2026")))
        << one.at(7).toStdString();
    EXPECT_FALSE(one.at(7).contains(QStringLiteral("Saturday")));
    EXPECT_EQ(one.at(8), QStringLiteral("Saturday"));
    EXPECT_EQ(one.at(10), QStringLiteral("1 pages"));
    EXPECT_EQ(one.at(12), QStringLiteral("Ada runs."));
    // Entries without a character stand under "General Notes", and those with one follow under the
    // character's number and name. The lantern was entered without anyone and the hat for ADA, so
    // the cell has both groups, with line breaks inside one quoted cell.
    EXPECT_EQ(one.at(13),
              QStringLiteral("General Notes\nProps: lantern: lit\n1 ADA\nWardrobe: hat \"straw\""));
    EXPECT_EQ(one.at(14), QStringLiteral("Twenty villagers; My own reminder"));
    EXPECT_EQ(one.at(19), QStringLiteral("Which \"red\"?"));

    const QStringList &two = rows[5];
    ASSERT_EQ(two.size(), 21);
    EXPECT_EQ(two.at(1), QStringLiteral("EXT. PIER, NORTH - NIGHT"));
    EXPECT_EQ(two.at(7), QString()) << "a date that does not read is empty";
    EXPECT_EQ(two.at(8), QString());
    EXPECT_EQ(two.at(13), QString());

    // An omitted scene has just its number and the notice naming the revision. The row is not
    // filled up to the header's width and has no closing comma.
    EXPECT_EQ(rows[6], (QStringList{QStringLiteral("3"), QStringLiteral("OMITTED AS OF White Draft")}));
}

TEST_F(BreakdownCsvTest, ShortFormStopsAfterTheSlug)
{
    fill();
    const QList<QStringList> rows =
        parse(BreakdownCsvExport::breakdownText(*production(), b.episodeUUID(), false));
    ASSERT_EQ(rows.size(), 7);
    // The short form's rows have no closing comma, so header and scene rows both have 13 cells and
    // the slug is the last one.
    EXPECT_EQ(rows[3].size(), 13);
    EXPECT_EQ(rows[4].size(), 13);
    EXPECT_EQ(rows[4].last(), QStringLiteral("Ada runs."));
    EXPECT_EQ(rows[6].size(), 2);
    EXPECT_TRUE(BreakdownCsvExport::suggestedFileName(*production(), 110)
                    .endsWith(QStringLiteral(" LongFormBreakdown.csv")));
    EXPECT_TRUE(BreakdownCsvExport::suggestedFileName(*production(), 210)
                    .endsWith(QStringLiteral(" ShortFormBreakdown.csv")));
    // The file name is chosen by the command's tag. 110 and 210 are the two exports; 305 belongs
    // to a printed wish list, which has no file name to propose.
    EXPECT_EQ(BreakdownCsvExport::suggestedFileName(*production(), 305), QString());
}

// The episode's characters and entries are read for all scenes at once and come out as each scene reads
// its own: characters in their types' order, then by number, each once however often linked, a deleted one
// left out; entries in their stored order, an entry of a deleted element or character kept without its
// title or name.
TEST_F(BreakdownCsvTest, TheEpisodeIsReadAsEachSceneReadsItself)
{
    auto leads = b.insert<CharacterType>([&](CharacterType &t) {
        t.setTitle(QStringLiteral("Leads"));
        t.setSortOrder(1);
    });
    auto extras = b.insert<CharacterType>([&](CharacterType &t) {
        t.setTitle(QStringLiteral("Extras"));
        t.setSortOrder(2);
    });
    const auto typed = [&](const QString &number, const QString &name,
                           const std::shared_ptr<CharacterType> &type) {
        auto c = character(number, name);
        c->setCharacterTypeUUID(type ? type->characterTypeUUID() : QString());
        c->save();
        return c;
    };
    auto one = scene(QStringLiteral("1"), QStringLiteral("INT. BARN - DAY"));
    auto two = scene(QStringLiteral("2"), QStringLiteral("EXT. YARD - DAY"));
    auto crowd = typed(QStringLiteral("1"), QStringLiteral("CROWD"), extras);
    auto ada = typed(QStringLiteral("12"), QStringLiteral("ADA"), leads);
    auto ben = typed(QStringLiteral("3"), QStringLiteral("BEN"), leads);
    auto nobody = typed(QString(), QStringLiteral("VOICE"), nullptr);
    auto gone = typed(QStringLiteral("9"), QStringLiteral("GONE"), leads);
    // ADA is cast twice and must still be listed once. VOICE has neither type nor number, and GONE
    // is deleted further down.
    for (const auto &c : {crowd, ada, ben, nobody, gone, ada})
        cast(c, one);
    cast(ben, two);
    auto props = department(QStringLiteral("Props"), 1);
    auto lantern = element(props, QStringLiteral("lantern"));
    auto rope = element(props, QStringLiteral("rope"));
    auto lost = element(props, QStringLiteral("lost"));
    auto sd = breakdown(one, props);
    entry(sd, rope, QStringLiteral("coiled"), ben);
    entry(sd, lantern);
    entry(sd, lost, QStringLiteral("was here"));
    entry(sd, rope, {}, gone);
    // The deletions come after the links and entries are stored, so the records still point at a
    // character and an element that are gone. That is the state the export has to cope with.
    gone->deleteFromDatabaseWithGroupUUID(QString());
    lost->deleteFromDatabaseWithGroupUUID(QString());

    const QList<QStringList> rows =
        parse(BreakdownCsvExport::breakdownText(*production(), b.episodeUUID(), true));
    ASSERT_EQ(rows.size(), 6);
    // The export collects the characters of all scenes together, while the scene's own methods
    // read one scene. Comparing the two keeps them from drifting apart; the literal values below
    // then fix the order itself.
    for (const auto &[row, scene] : {std::pair{rows[4], one}, std::pair{rows[5], two}}) {
        ASSERT_EQ(row.size(), 21);
        EXPECT_EQ(row.at(4), scene->characterNumbersInScene()) << scene->sceneNumber().toStdString();
        EXPECT_EQ(row.at(5), scene->characterNamesInScene()) << scene->sceneNumber().toStdString();
    }
    // Leads come before Extras, and within a type the numbers sort as numbers: 3 before 12, where
    // plain text would put 12 first. VOICE has no number, so it adds nothing here and is last
    // among the names.
    EXPECT_EQ(rows[4].at(4), QStringLiteral("3, 12, 1"));
    EXPECT_EQ(rows[4].at(5), QStringLiteral("BEN, ADA, CROWD, VOICE"));
    EXPECT_EQ(rows[5].at(5), QStringLiteral("BEN"));
    // The lantern and the lost element have no character and share the first group, the lost one
    // with nothing before its colon. BEN's rope follows, and the rope of the deleted character
    // keeps its place under an empty heading line.
    EXPECT_EQ(rows[4].at(13), QStringLiteral("General Notes\nProps: lantern; : was here\n3 BEN\nProps: rope: "
                                             "coiled\n\nProps: rope"));
}

// In a file of two episodes each episode's CSV reads the characters, elements and notes of its own scenes,
// and the first episode's rows are those it gives in a file of its own.
TEST_F(BreakdownCsvTest, EachEpisodeOfAFileOfTwoReadsItsOwnScenes)
{
    fill();
    // Taken while the file still has one episode, as the measure for the same export once a second
    // one exists.
    const QList<QStringList> alone =
        parse(BreakdownCsvExport::breakdownText(*production(), b.episodeUUID(), true));
    auto second = b.insert<Episode>([&](Episode &e) { e.setEpisodeNumber(QStringLiteral("2")); });
    auto other = scene(QStringLiteral("1"), QStringLiteral("EXT. QUAY - NIGHT"));
    other->setEpisodeUUID(second->episodeUUID());
    other->save();
    // character() gives BEN the first episode's id, yet he is expected in the second episode's
    // row. What counts is the cast link to the scene, not the episode stored on the character.
    auto ben = character(QStringLiteral("2"), QStringLiteral("BEN"));
    cast(ben, other);
    auto nets = department(QStringLiteral("Nets"), 3);
    entry(breakdown(other, nets), element(nets, QStringLiteral("trawl")), QStringLiteral("wet"));
    sceneNote(other, 7, QStringLiteral("Six fishermen"));

    EXPECT_EQ(parse(BreakdownCsvExport::breakdownText(*production(), b.episodeUUID(), true)), alone);
    const QList<QStringList> rows =
        parse(BreakdownCsvExport::breakdownText(*production(), second->episodeUUID(), true));
    // Four rows up to the header and one scene. A sixth row would be a scene of the other episode.
    ASSERT_EQ(rows.size(), 5);
    ASSERT_EQ(rows[4].size(), 21);
    EXPECT_EQ(rows[4].at(1), QStringLiteral("EXT. QUAY - NIGHT"));
    EXPECT_EQ(rows[4].at(4), QStringLiteral("2"));
    EXPECT_EQ(rows[4].at(5), QStringLiteral("BEN"));
    EXPECT_EQ(rows[4].at(13), QStringLiteral("General Notes\nNets: trawl: wet"));
    EXPECT_EQ(rows[4].at(14), QStringLiteral("Six fishermen"));
}

} // namespace
