// Pictures of the first page of each log report, rendered from the PDF it writes on a fixture of a day's
// work: in docs/screenshots/ when KORVANE_SCREENSHOTS is set, else in the build folder.

#include "LogFixture.h"

#include "platform/data/Constants.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/TakePhoto.h"
#include "reports/ReportCameraRolls.h"
#include "reports/ReportCoverage.h"
#include "reports/ReportEditorLog.h"
#include "reports/ReportEditorLogRed.h"
#include "reports/ReportEditorReport.h"
#include "reports/ReportSoundRolls.h"
#include "reports/ReportTimecodeLog.h"
#include "reports/ReportTiming.h"
#include "reports/ReportWildTracks.h"
#include "support/PdfPagePicture.h"
#include "support/SourcePaths.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <poppler/qt6/poppler-qt6.h>

namespace {

// The test below fills one production with a shoot day's records, then writes the reports one
// after another, each in its own block. A block passes the path its report was saved to, so this
// must run after write() has made the file. An empty result means no picture was made, which the
// test counts as a failure.
QString savePage(const QString &pdfPath, const QString &name)
{
    return savePdfFirstPage(pdfPath, name);
}

TEST_F(LogReportTest, FirstPagesOfTheLogReports)
{
    // The value comes first and the key second. It is set before the first report is made, so all
    // of them are laid out on the same paper.
    made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
    made.signInFirstParticipant();
    auto typeA = made.addCameraType(QStringLiteral("A"), 1);
    auto typeB = made.addCameraType(QStringLiteral("B"), 2);
    auto rollA = addRoll(QStringLiteral("12"), typeA->cameraTypeUUID());
    auto rollB = addRoll(QStringLiteral("4"), typeB->cameraTypeUUID());
    auto day = made.addShootDay(3);
    const QStringList descriptions = {QStringLiteral("WIDE - Mara crosses the barn to the window"),
                                      QStringLiteral("MCU Mara, over Jonah's shoulder"),
                                      QStringLiteral("INSERT - the letter on the table")};
    // The slate number runs on across both scenes: two scenes of three shots take 40 to 45, which
    // leaves 48 free for the shot with stills.
    int slate = 40;
    for (const QString &number : {QStringLiteral("21"), QStringLiteral("22")}) {
        auto scene = made.addScene(number);
        for (const QString &description : descriptions) {
            auto shot = made.addShot(scene, day, QString::number(slate++));
            auto a = addCamera(shot, QStringLiteral("A"));
            auto b = addCamera(shot, QStringLiteral("B"));
            // These two cameras are made by letter only, so their type is set and saved here. The
            // cameras added further down get theirs as an argument of addCamera.
            a->setCameraTypeUUID(typeA->cameraTypeUUID());
            b->setCameraTypeUUID(typeB->cameraTypeUUID());
            a->save();
            b->save();
            for (int take = 1; take <= 3; ++take) {
                auto t = made.addTake(shot, take);
                // The two cameras differ in status on the same take: A has Active, Active, Circle
                // and B has Active, Hold, Active, so the logs show mixed rows.
                const QString status = take == 3 ? QStringLiteral("Circle") : QStringLiteral("Active");
                addClip(t, a,
                        {.status = status,
                         .recordedTime = 40.0 + take * 7,
                         .soundRoll = QStringLiteral("7"),
                         .description = description,
                         .comments =
                             take == 1 ? QStringLiteral("Boom in frame") : QStringLiteral("Good for sound"),
                         .lens = QStringLiteral("35mm"),
                         .roll = rollA});
                addClip(t, b,
                        {.status = take == 2 ? QStringLiteral("Hold") : QStringLiteral("Active"),
                         .recordedTime = 40.0 + take * 7,
                         .soundRoll = QStringLiteral("7"),
                         .description = description + QStringLiteral(" (tight)"),
                         .lens = QStringLiteral("85mm"),
                         .roll = rollB});
            }
        }
    }
    {
        // Wild tracks of the day, and stills of each take of slate 48.
        auto scene = made.addScene(QStringLiteral("23"));
        // Long enough to need more than a short line where a report prints the slug.
        scene->setSlug(
            QStringLiteral("Mara reads the letter by the barn window; Jonah waits outside in the rain."));
        scene->setSceneHeading(QStringLiteral("INT. BARN - NIGHT"));
        // In seconds; the timing report writes such a value as minutes and seconds, here 1:35.
        scene->setEstimatedRunningTime(95);
        scene->save();
        auto pictured = made.addShot(scene, day, QStringLiteral("48"));
        auto camera = addCamera(pictured, QStringLiteral("A"), QString(), typeA);
        const QList<QColor> colours = {Qt::darkCyan, Qt::darkYellow, Qt::darkMagenta};
        for (int take = 1; take <= 3; ++take) {
            auto t = made.addTake(pictured, take);
            addClip(t, camera,
                    {.status = QStringLiteral("Circle"), .soundRoll = QStringLiteral("8"), .roll = rollA});
            // Takes 1, 2 and 3 get 3, 4 and 5 photos. With four to a row, the third take runs on
            // to a second row. The colour list needs one entry per take, since at() is asked for
            // take - 1.
            addPhotos(t, take + 2, colours.at(take - 1));
        }
        const QStringList tones = {QStringLiteral("Room tone, barn, doors shut"),
                                   QStringLiteral("Rain on the tin roof, steady"),
                                   QStringLiteral("Horse stamping in the far stall")};
        int n = 1;
        for (const QString &tone : tones) {
            // n goes up as the slate is named, so the slates are WT1 to WT3 while the times below
            // already use the next value.
            auto wild = made.addShot(scene, day, QStringLiteral("WT%1").arg(n++), Shot::wildTrack());
            wild->setDescription(tone);
            wild->save();
            auto recorder = addCamera(wild, QStringLiteral("A"), QString(), typeA);
            // With n at 2 for WT1, its takes are stamped 12:01 and 12:02; those of WT3 get 14:01
            // and 14:02. The pattern holds one digit for n and one for the take, so neither may
            // reach 10.
            for (int take = 1; take <= 2; ++take)
                addClip(made.addTake(wild, take, QStringLiteral("01/05/2026 1%1:0%2:00").arg(n).arg(take)),
                        recorder,
                        {.status = take == 2 ? QStringLiteral("Circle") : QStringLiteral("Active"),
                         .recordedTime = 60,
                         .soundRoll = QStringLiteral("8"),
                         .comments = QStringLiteral("Clean, no traffic")});
        }
    }
    // Added before the first report is made, so that the day's logs can print it.
    addDayNote(day,
               QStringLiteral("Camera B changed to the 85mm after slate 41; rain delay 14:10 to 14:40."));
    {
        auto report = ReportEditorLog::forShootDay(made.production(), day, 0, ReportEditorLog::ShotOrder,
                                                   setUp(QStringLiteral("ReportEditorLog.pdf")), false);
        // forShootDay can return null, as it does for a day with nothing to log. The assertion
        // ends the whole test there, so the later pictures are not made either; a picture that
        // fails to save is only noted and the rest go on.
        ASSERT_TRUE(report);
        write(*report);
        EXPECT_FALSE(savePage(report->printInfo().savingPath(), QStringLiteral("ReportEditorLog")).isEmpty());
    }
    {
        // The clip-number layout, with the clips numbered as the cameras name them.
        made.db()->exec(QStringLiteral("UPDATE tblClip SET ClipNumber = 'A0' || (rowid + 100) || 'C00'"));
        // Must follow the update, which numbers the clips directly in the table from their row:
        // row 1 becomes A0101C00.
        auto report =
            ReportEditorLogRed::forShootDay(made.production(), day, 0, ReportEditorLogRed::ShotOrder,
                                            setUp(QStringLiteral("ReportEditorLogRed.pdf")));
        ASSERT_TRUE(report);
        write(*report);
        // Read after write(), since laying out the pages is what can raise the count.
        EXPECT_EQ(report->overflowCount(), 0);
        EXPECT_FALSE(
            savePage(report->printInfo().savingPath(), QStringLiteral("ReportEditorLogRed")).isEmpty());
    }
    {
        // The margins are in points, in the order top 20, bottom 10, left 35, right 35. The two
        // editor logs above leave them at the default of setUp.
        auto report = ReportTimecodeLog::forShootDay(
            made.production(), day, 0, 1, setUp(QStringLiteral("ReportTimecodeLog.pdf"), {20, 10, 35, 35}),
            false);
        ASSERT_TRUE(report);
        write(*report);
        EXPECT_FALSE(
            savePage(report->printInfo().savingPath(), QStringLiteral("ReportTimecodeLog")).isEmpty());
    }
    {
        // Only slate 48 has photos and its takes are all circled, so the page holds 3 + 4 + 5 = 12
        // photos, three full rows' worth, whether or not uncircled takes are included.
        auto report = ReportCoverage::forShootDay(
            made.production(), day, 0, setUp(QStringLiteral("ReportCoverage-daily.pdf"), {20, 10, 35, 35}));
        ASSERT_TRUE(report);
        write(*report);
        EXPECT_FALSE(
            savePage(report->printInfo().savingPath(), QStringLiteral("ReportCoverage-daily")).isEmpty());
    }
    {
        // This report is built for the production, not for a day, so it is a plain object with no
        // null to check.
        ReportWildTracks report(made.production(),
                                setUp(QStringLiteral("ReportWildTracks.pdf"), {20, 10, 35, 35}));
        write(report);
        EXPECT_FALSE(savePage(report.printInfo().savingPath(), QStringLiteral("ReportWildTracks")).isEmpty());
    }
    {
        // The timing report is made for one script revision, so one is inserted here. The lambda
        // fills in the record, tied to the fixture's episode, as part of the insert.
        auto revision = made.insert<ScriptRevision>([&](ScriptRevision &r) {
            r.setEpisodeUUID(made.episodeUUID());
            r.setTitle(QStringLiteral("Blue Revision"));
            r.setImportOrder(2);
        });
        ReportTiming report(made.production(), revision,
                            setUp(QStringLiteral("ReportTiming.pdf"), {20, 10, 35, 35}));
        write(report);
        EXPECT_FALSE(savePage(report.printInfo().savingPath(), QStringLiteral("ReportTiming")).isEmpty());
    }
    {
        // The last argument limits the report to the fixture's episode.
        ReportEditorReport report(made.production(),
                                  setUp(QStringLiteral("ReportEditorReport.pdf"), {20, 10, 35, 35}),
                                  made.episodeUUID());
        write(report);
        EXPECT_FALSE(
            savePage(report.printInfo().savingPath(), QStringLiteral("ReportEditorReport")).isEmpty());
    }
    {
        // Roll 12 holds 21 clips, 18 from slates 40 to 45 and 3 from slate 48, and roll 4 holds
        // 18. The wild track clips name no camera roll.
        ReportCameraRolls report(made.production(),
                                 setUp(QStringLiteral("ReportCameraRolls.pdf"), {20, 10, 35, 35}));
        write(report);
        EXPECT_FALSE(
            savePage(report.printInfo().savingPath(), QStringLiteral("ReportCameraRolls")).isEmpty());
    }
    {
        // Sound roll 7 has the 36 clips of slates 40 to 45 and roll 8 the other nine. Each roll
        // starts its own page, so the picture shows just one of them.
        ReportSoundRolls report(made.production(),
                                setUp(QStringLiteral("ReportSoundRolls.pdf"), {20, 10, 35, 35}));
        write(report);
        EXPECT_FALSE(savePage(report.printInfo().savingPath(), QStringLiteral("ReportSoundRolls")).isEmpty());
    }
}

} // namespace
