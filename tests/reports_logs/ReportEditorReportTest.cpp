// The report to the editor, written to PDF and read back: the sections of an empty episode, and a wild
// track's long description and an owed scene's notes printed whole.

#include "LogFixture.h"

#include "platform/data/Constants.h"
#include "platform/data/records/SceneNote.h"
#include "reports/ReportEditorReport.h"

namespace {

// Both tests build their records through the fixture, write the report to a PDF and judge it by
// the words read back from the pages. The first adds no records of its own, so it looks for the
// fixed headings; the second fills in long texts and also checks that printing leaves the stored
// data unchanged.
TEST_F(LogReportTest, EditorReportOfAnEmptyEpisode)
{
    ReportEditorReport report(made.production(), setUp(QStringLiteral("empty.pdf"), {20, 10, 35, 35}),
                              made.episodeUUID());
    const PdfText pdf = write(report);
    // An assertion that ends the test here, since page(0) is read next.
    ASSERT_EQ(pdf.pageCount(), 1);
    const QString words = pdf.page(0).wordsJoined();
    for (const char *heading : {"EDITOR REPORT", "Editor Notes", "Added Scenes", "Day Added", "Cut Scenes",
                                "Day Cut", "Wild Tracks", "Scenes Owed"})
        EXPECT_TRUE(words.contains(QString::fromLatin1(heading))) << heading;
    EXPECT_FALSE(words.contains(QStringLiteral("Wish List")));
}

TEST_F(LogReportTest, EditorReportPrintsLongTextsWhole)
{
    made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
    auto scene = made.addScene(QStringLiteral("14"));
    auto day = made.addShootDay(1);
    auto wild = made.addShot(scene, day, QStringLiteral("WT3"), Shot::wildTrack());
    QStringList words;
    for (int i = 0; i < 600; ++i)
        words << QStringLiteral("t%1").arg(i);
    wild->setDescription(words.join(QLatin1Char(' ')));
    wild->save();
    for (const QString &text :
         {QStringLiteral("Owe the insert of the letter"), QStringLiteral("Owe a clean plate")}) {
        auto note = made.insert<Note>([&](Note &n) { n.setNote(text); });
        made.insert<SceneNote>([&](SceneNote &link) {
            link.setSceneUUID(scene->sceneUUID());
            link.setNoteUUID(note->noteUUID());
            link.setSceneNoteType(8);
        });
    }
    // Taken after the last record and the paper setting are in place, so the closing comparison
    // covers only what building and writing the report did.
    const QString before = everything();
    ReportEditorReport report(made.production(), setUp(QStringLiteral("long.pdf"), {20, 10, 35, 35}),
                              made.episodeUUID());
    const PdfText pdf = write(report);
    EXPECT_EQ(report.overflowCount(), 0);
    QString all;
    // The added space keeps the last word of one page apart from the first of the next; without it
    // t99 and t100 could fuse into t99t100 and both be missed.
    for (const PdfPage &page : pdf.pages())
        all += page.wordsJoined() + QLatin1Char(' ');
    const QStringList read = all.split(QLatin1Char(' '));
    // Whole list entries are compared, so a printed t10 cannot stand in for a lost t1.
    for (const QString &word : std::as_const(words))
        EXPECT_TRUE(read.contains(word)) << word.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Owe the insert of the letter")));
    EXPECT_TRUE(all.contains(QStringLiteral("Owe a clean plate")));
    EXPECT_EQ(everything(), before);
}

} // namespace
