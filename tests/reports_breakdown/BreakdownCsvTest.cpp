// The breakdown as CSV, parsed back by python3's csv module.

#include "BreakdownFixture.h"
#include "support/PythonCsv.h"

#include "reports/BreakdownCsvExport.h"

#include <QFile>

namespace {

class BreakdownCsvTest : public BreakdownFixture {
protected:
    // The rows of the file as python3's csv module reads them.
    QList<QStringList> parse(const QString &text)
    {
        const QString path = b.folder() + QStringLiteral("/breakdown.csv");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        file.close();
        return readCsvWithPython(path);
    }
    void fill()
    {
        production()->setTitle(QStringLiteral("Harbour \"Lights\""));
        production()->save();
        auto one = scene(QStringLiteral("1"), QStringLiteral("INT. \"RED\" ROOM - DAY"),
                         QStringLiteral("\n  Ada runs.  "));
        one->setScriptDate(QStringLiteral("03/14/2026"));
        one->setScriptDayOfWeek(7);
        one->setScriptDay(QStringLiteral("D2"));
        one->save();
        auto two = scene(QStringLiteral("2"), QStringLiteral("EXT. PIER, NORTH - NIGHT"));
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

    EXPECT_EQ(rows[6], (QStringList{QStringLiteral("3"), QStringLiteral("OMITTED AS OF White Draft")}));
}

TEST_F(BreakdownCsvTest, ShortFormStopsAfterTheSlug)
{
    fill();
    const QList<QStringList> rows =
        parse(BreakdownCsvExport::breakdownText(*production(), b.episodeUUID(), false));
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[3].size(), 13);
    EXPECT_EQ(rows[4].size(), 13);
    EXPECT_EQ(rows[4].last(), QStringLiteral("Ada runs."));
    EXPECT_EQ(rows[6].size(), 2);
    EXPECT_TRUE(BreakdownCsvExport::suggestedFileName(*production(), 110)
                    .endsWith(QStringLiteral(" LongFormBreakdown.csv")));
    EXPECT_TRUE(BreakdownCsvExport::suggestedFileName(*production(), 210)
                    .endsWith(QStringLiteral(" ShortFormBreakdown.csv")));
    EXPECT_EQ(BreakdownCsvExport::suggestedFileName(*production(), 305), QString());
}

} // namespace
