// The timing report of a revision, written to PDF and read back: act totals and the report's totals worked
// by hand, an omitted scene naming the revision that omitted it, and a long slug printed whole.

#include "LogFixture.h"

#include "platform/data/Constants.h"
#include "platform/data/records/ScriptRevision.h"
#include "reports/ReportTiming.h"

namespace {

// Three revisions and four scenes are stored, and the report is made for the last revision, Pink.
// Its totals are checked first as numbers, then as printed lines rebuilt from the positions of the
// words on the page.
TEST_F(LogReportTest, TimingTotalsAndOmittedScenes)
{
    made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
    // The order also serves as the day in the date, so 2 gives 03/02/2026; the pattern fits one
    // digit only.
    auto revision = [&](const QString &title, qint64 order) {
        return made.insert<ScriptRevision>([&](ScriptRevision &r) {
            r.setEpisodeUUID(made.episodeUUID());
            r.setTitle(title);
            r.setDescription(title + QStringLiteral(" Draft"));
            r.setImportOrder(order);
            r.setRevisionDate(QStringLiteral("03/0%1/2026").arg(order));
        });
    };
    revision(QStringLiteral("White"), 1);
    auto blue = revision(QStringLiteral("Blue"), 2);
    auto pink = revision(QStringLiteral("Pink"), 3);
    // From here on pink and blue are used only for their UUIDs, and the report's revision is
    // looked up again in the production.
    made.reopen();
    auto day = made.addShootDay(4);
    QStringList slugWords;
    for (int i = 0; i < 90; ++i)
        slugWords << QStringLiteral("s%1").arg(i);
    struct Row {
        const char *number;
        const char *act;
        qint64 ert;
        double credited; // < 0: not credited
        bool shot;
        bool included;
    };
    // Estimates of the included scenes add up to 60 + 90 + 120 = 270. The actual time takes the
    // credited seconds where there are any and the estimate otherwise: 75 + 90 + 120 = 285. Scene
    // 4 is omitted and counts in neither.
    const Row rows[] = {{"1", "ONE", 60, 75, true, true},
                        {"2", "ONE", 90, -1, true, true},
                        {"3", "TWO", 120, -1, false, true},
                        {"4", "", 30, -1, false, false}};
    for (const Row &r : rows) {
        auto scene = made.addScene(QString::fromLatin1(r.number));
        scene->setAct(QString::fromLatin1(r.act));
        scene->setEstimatedRunningTime(r.ert);
        scene->setSceneHeading(QStringLiteral("INT. BARN - NIGHT"));
        scene->setIncludedFlag(r.included);
        // An omitted scene carries the revision that omitted it, here Blue, which the report must
        // name although it is made for Pink.
        scene->setScriptRevisionUUID(r.included ? pink->scriptRevisionUUID() : blue->scriptRevisionUUID());
        if (qstrcmp(r.number, "3") == 0)
            scene->setSlug(slugWords.join(QLatin1Char(' ')));
        // A credit needs both the seconds and the day; a row with -1 gets neither.
        if (r.credited >= 0) {
            scene->setTotalSecondsCredited(r.credited);
            scene->setStripBoardDayCreditedUUID(day->stripBoardDayUUID());
        }
        scene->save();
        // A scene counts as started once it has a shot, which makes scenes 1 and 2 the started
        // ones.
        if (r.shot)
            made.addShot(scene, day, QStringLiteral("%1A").arg(QString::fromLatin1(r.number)));
    }
    const QString before = everything();
    ReportTiming report(made.production(),
                        made.production()->getScriptRevisionForUUID(pink->scriptRevisionUUID()),
                        setUp(QStringLiteral("timing.pdf"), {20, 10, 35, 35}));
    const ReportTiming::Totals totals = report.reportTotals();
    EXPECT_EQ(totals.scenes, 3);
    EXPECT_EQ(totals.started, 2);
    EXPECT_EQ(totals.credited, 1);
    EXPECT_EQ(totals.ert, 270);
    EXPECT_EQ(totals.art, 285);
    const PdfText pdf = write(report);
    EXPECT_EQ(report.overflowCount(), 0);
    ASSERT_EQ(pdf.pageCount(), 1);
    const PdfPage page = pdf.page(0);
    EXPECT_TRUE(page.findPhrase(QStringLiteral("Pink")));
    // The words on the line of a word, left to right.
    const auto lineOf = [&](const PdfWord &at) {
        // Words whose tops differ by less than 3 points are taken as one line. They are then
        // sorted by left edge, so the text does not depend on the order in which the page lists
        // them.
        QList<PdfWord> words;
        for (const PdfWord &word : page.words)
            if (std::abs(word.box.top() - at.box.top()) < 3)
                words << word;
        std::sort(words.begin(), words.end(),
                  [](const PdfWord &a, const PdfWord &b) { return a.box.left() < b.box.left(); });
        QStringList texts;
        for (const PdfWord &word : words)
            texts << word.text;
        return texts.join(QLatin1Char(' '));
    };
    // Two act lines only, since scene 4 has no act and is omitted.
    const QList<PdfWord> acts = page.findAllWords(QStringLiteral("Act"));
    ASSERT_EQ(acts.size(), 2);
    // Act one: 2 scenes, 2 started, 1 credited, 2:30 estimated, 2:45 actual, +0:15; act two: scene 3.
    EXPECT_EQ(lineOf(acts.at(0)), QStringLiteral("2 Act Totals 2 1 2:30 2:45 0:15"));
    // With no credit in act two, its actual time equals the estimate of 120 seconds, so the
    // difference is 0:00.
    EXPECT_EQ(lineOf(acts.at(1)), QStringLiteral("1 Act Totals 0 0 2:00 2:00 0:00"));
    // Makes sure the list below is not empty before last() is called on it. The act lines hold the
    // word Totals too, so the report's own line is the last one.
    const auto all = page.findWord(QStringLiteral("Totals"));
    ASSERT_TRUE(all);
    // The report: 3 scenes, 2 started, 1 credited, 4:30 estimated, 4:45 actual, +0:15.
    EXPECT_EQ(lineOf(page.findAllWords(QStringLiteral("Totals")).last()),
              QStringLiteral("3 Totals 2 1 4:30 4:45 0:15"));
    EXPECT_TRUE(page.findPhrase(QStringLiteral("Blue Draft - 03/02/2026")))
        << "named by the revision that omitted it";
    // Pink's title is expected on the page, but its description would appear only if the omission
    // were put down to the wrong revision.
    EXPECT_FALSE(page.findPhrase(QStringLiteral("Pink Draft")));
    const QStringList words = page.wordsJoined().split(QLatin1Char(' '));
    for (const QString &word : std::as_const(slugWords))
        EXPECT_TRUE(words.contains(word)) << word.toStdString();
    EXPECT_EQ(everything(), before);
}

} // namespace
