// Pictures of the first page of each log report, rendered from the PDF it writes on a fixture of a day's
// work: in docs/screenshots/ when KORVANE_SCREENSHOTS is set, else in the build folder.

#include "LogFixture.h"

#include "platform/data/Constants.h"
#include "reports/ReportCameraRolls.h"
#include "reports/ReportEditorLog.h"
#include "reports/ReportSoundRolls.h"
#include "support/SourcePaths.h"

#include <QDir>
#include <QImage>
#include <poppler/qt6/poppler-qt6.h>

namespace {

QString savePage(const QString &pdfPath, const QString &name)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(pdfPath);
    if (!document)
        return {};
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    const std::unique_ptr<Poppler::Page> page = document->page(0);
    if (!page)
        return {};
    const QImage image = page->renderToImage(110, 110);
    const QString folder = qEnvironmentVariableIsSet("KORVANE_SCREENSHOTS")
                               ? sourceTreePath(QStringLiteral("docs/screenshots"))
                               : buildTreePath(QStringLiteral("screenshots"));
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    return image.save(path, "PNG") ? path : QString();
}

TEST_F(LogReportTest, FirstPagesOfTheLogReports)
{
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
    int slate = 40;
    for (const QString &number : {QStringLiteral("21"), QStringLiteral("22")}) {
        auto scene = made.addScene(number);
        for (const QString &description : descriptions) {
            auto shot = made.addShot(scene, day, QString::number(slate++));
            auto a = addCamera(shot, QStringLiteral("A"));
            auto b = addCamera(shot, QStringLiteral("B"));
            a->setCameraTypeUUID(typeA->cameraTypeUUID());
            b->setCameraTypeUUID(typeB->cameraTypeUUID());
            a->save();
            b->save();
            for (int take = 1; take <= 3; ++take) {
                auto t = made.addTake(shot, take);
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
    addDayNote(day,
               QStringLiteral("Camera B changed to the 85mm after slate 41; rain delay 14:10 to 14:40."));
    {
        auto report = ReportEditorLog::forShootDay(made.production(), day, 0, ReportEditorLog::ShotOrder,
                                                   setUp(QStringLiteral("ReportEditorLog.pdf")), false);
        ASSERT_TRUE(report);
        write(*report);
        EXPECT_FALSE(savePage(report->printInfo().savingPath(), QStringLiteral("ReportEditorLog")).isEmpty());
    }
    {
        ReportCameraRolls report(made.production(),
                                 setUp(QStringLiteral("ReportCameraRolls.pdf"), {20, 10, 35, 35}));
        write(report);
        EXPECT_FALSE(
            savePage(report.printInfo().savingPath(), QStringLiteral("ReportCameraRolls")).isEmpty());
    }
    {
        ReportSoundRolls report(made.production(),
                                setUp(QStringLiteral("ReportSoundRolls.pdf"), {20, 10, 35, 35}));
        write(report);
        EXPECT_FALSE(savePage(report.printInfo().savingPath(), QStringLiteral("ReportSoundRolls")).isEmpty());
    }
}

} // namespace
