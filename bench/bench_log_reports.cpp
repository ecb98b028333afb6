// Times the log reports from the making of the view to the written PDF on a production of 60 shoot days and
// 3,000 clips (two cameras, a fifth of the shots wild tracks, three-line comments, day notes): the editor's
// log by scene, the sound rolls, the wild tracks and day 60's timecode log with photos. In the same run each
// report's words and its rules, frames and circles are read back from its PDF (untimed) and drawn at the
// same places by a bare QPdfWriter pass,
// which is timed as the baseline, round by round in turn with the report; the timecode log is also timed
// against a bare pass that draws its photos too ("..._vs_bare_with_photos"). Prints "median NAME ms",
// "bare NAME ms" and "ratio NAME X" lines. Usage: bench_log_reports [rounds [line]] (median
// over the rounds, 5 by default; with a line's name, that line alone, to profile it)

#include "BenchBarePdf.h"
#include "platform/data/Constants.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/StripBoardDayNote.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "platform/data/records/TakePhoto.h"
#include "reports/ReportEditorLog.h"
#include "reports/ReportPrintPath.h"
#include "reports/ReportSoundRolls.h"
#include "reports/ReportTimecodeLog.h"
#include "reports/ReportWildTracks.h"
#include "support/PdfText.h"
#include "support/ProductionBuilder.h"
#include "ui/GuardedApplication.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <functional>

namespace {

struct Fixture {
    ProductionBuilder made{QStringLiteral("Bench Logs.korvaneqx")};
    std::shared_ptr<StripBoardDay> lastDay;
    // The stored data of every photo of day 60's takes.
    QList<QByteArray> lastDayPhotos;

    Fixture()
    {
        made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
        made.signInFirstParticipant();
        made.db()->exec(QStringLiteral("BEGIN"));
        auto typeA = made.addCameraType(QStringLiteral("A"), 1);
        auto typeB = made.addCameraType(QStringLiteral("B"), 2);
        QImage image(320, 240, QImage::Format_RGB32);
        image.fill(Qt::darkGray);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
        int clips = 0;
        int slate = 1;
        for (int d = 1; d <= 60; ++d) {
            auto day = made.addShootDay(d);
            lastDay = day;
            auto rollA = made.insert<CameraRoll>([&](CameraRoll &r) {
                r.setRollNumber(QString::number(d));
                r.setCameraTypeUUID(typeA->cameraTypeUUID());
            });
            auto rollB = made.insert<CameraRoll>([&](CameraRoll &r) {
                r.setRollNumber(QString::number(d));
                r.setCameraTypeUUID(typeB->cameraTypeUUID());
            });
            auto note = made.insert<Note>([&](Note &n) {
                n.setNote(
                    QStringLiteral("Day %1: weather held; the generator was moved after lunch.").arg(d));
            });
            made.insert<StripBoardDayNote>([&](StripBoardDayNote &link) {
                link.setStripBoardDayUUID(day->stripBoardDayUUID());
                link.setNoteUUID(note->noteUUID());
                link.setStripBoardNoteType(2);
                link.setSortOrder(1);
            });
            auto scene = made.addScene(QString::number(d));
            for (int s = 0; s < 10; ++s) {
                const bool wild = s >= 8;
                auto shot = made.addShot(scene, day,
                                         wild ? QStringLiteral("WT%1").arg(slate) : QString::number(slate),
                                         wild ? Shot::wildTrack() : QStringLiteral("Regular"));
                ++slate;
                if (wild) {
                    shot->setDescription(QStringLiteral("Room tone, scene %1").arg(d));
                    shot->save();
                }
                QList<std::shared_ptr<Camera>> cameras;
                for (const auto &type : {typeA, typeB}) {
                    if (wild && type == typeB)
                        break;
                    cameras << made.insert<Camera>([&](Camera &c) {
                        c.setShotUUID(shot->shotUUID());
                        c.setCameraTypeUUID(type->cameraTypeUUID());
                        c.setCameraTypeTitle(type->title());
                    });
                }
                const int takes = wild ? 1 : 3;
                for (int t = 1; t <= takes && clips < 3000; ++t) {
                    auto take = made.addTake(shot, t,
                                             QStringLiteral("01/%1/2026 09:%2:00")
                                                 .arg(d % 28 + 1, 2, 10, QLatin1Char('0'))
                                                 .arg(s * 10 + t, 2, 10, QLatin1Char('0')));
                    if (d == 60)
                        for (int p = 0; p < 5; ++p) {
                            made.insert<TakePhoto>([&](TakePhoto &photo) {
                                photo.setTakeUUID(take->takeUUID());
                                photo.setPhoto(jpeg);
                            });
                            lastDayPhotos << jpeg;
                        }
                    for (const auto &camera : std::as_const(cameras)) {
                        auto setting = made.insert<CameraSetting>([&](CameraSetting &cs) {
                            cs.setCameraUUID(camera->cameraUUID());
                            cs.setEditorDescription(
                                QStringLiteral("MS of the farmer at the gate, dolly left"));
                            cs.setLens(QStringLiteral("50mm"));
                        });
                        auto link = made.insert<TakeCameraSetting>([&](TakeCameraSetting &l) {
                            l.setTakeUUID(take->takeUUID());
                            l.setCameraSettingUUID(setting->cameraSettingUUID());
                        });
                        made.insert<Clip>([&](Clip &c) {
                            c.setTakeUUID(take->takeUUID());
                            c.setCameraUUID(camera->cameraUUID());
                            c.setTakeCameraSettingUUID(link->takeCameraSettingUUID());
                            c.setClipStatus(t == takes ? QStringLiteral("Circle") : QStringLiteral("Active"));
                            c.setRecordedTime(30 + t * 11);
                            c.setSoundRoll(QString::number(d));
                            c.setSelectComments(
                                QStringLiteral("Good performance\nPlane overhead at the end\nUse the tail"));
                            c.setTakeComplete(true);
                            c.setCameraRollUUID(camera->cameraTypeUUID() == typeA->cameraTypeUUID()
                                                    ? rollA->cameraRollUUID()
                                                    : rollB->cameraRollUUID());
                            c.setStartDateTime(take->startDateTime());
                        });
                        ++clips;
                    }
                }
            }
        }
        made.db()->exec(QStringLiteral("COMMIT"));
        std::printf("fixture: 60 days, %d clips\n", clips);
    }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const QByteArray only = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    const auto wanted = [&](const char *line) { return only.isEmpty() || only == line; };
    Fixture fixture;
    auto production = fixture.made.production();
    const QString folder = fixture.made.folder() + QLatin1Char('/');
    const auto file = [&](const char *name, ReportMargins margins) {
        return ReportPrintPath::fileSetUp(*production, margins, folder + QString::fromLatin1(name));
    };
    const PrintInfo byScene = file("byscene.pdf", {20, 10, 45, 35});
    if (wanted("editors_log_by_scene"))
        measureAgainstBare("editors_log_by_scene", 1.5, rounds, byScene.savingPath(), [&] {
            auto report = ReportEditorLog::forEpisode(production, byScene, fixture.made.episodeUUID());
            ReportPrintPath::writeFile(*report, byScene, QStringLiteral("bench"));
            return true;
        });
    const PrintInfo sound = file("sound.pdf", {20, 10, 35, 35});
    if (wanted("sound_rolls"))
        measureAgainstBare("sound_rolls", 1.5, rounds, sound.savingPath(), [&] {
            ReportSoundRolls report(production, sound);
            ReportPrintPath::writeFile(report, sound, QStringLiteral("bench"));
            return true;
        });
    const PrintInfo wild = file("wild.pdf", {20, 10, 35, 35});
    if (wanted("wild_tracks"))
        measureAgainstBare("wild_tracks", 1.5, rounds, wild.savingPath(), [&] {
            ReportWildTracks report(production, wild);
            ReportPrintPath::writeFile(report, wild, QStringLiteral("bench"));
            return true;
        });
    const PrintInfo timecode = file("timecode.pdf", {20, 10, 35, 35});
    // Against the bare pass of the timecode log's words; and, as a second figure, against a bare pass that
    // also draws the photos, each decoded from its stored data and drawn at the size the report draws it
    // (120 x 90), four to a row and six rows to a page, until every one is drawn.
    qsizetype photosDrawn = 0;
    if (wanted("timecode_log_day60_photos"))
        measureAgainstBare(
            "timecode_log_day60_photos", 1.5, rounds, timecode.savingPath(),
            [&] {
                auto report =
                    ReportTimecodeLog::forShootDay(production, fixture.lastDay, 0, 1, timecode, true);
                ReportPrintPath::writeFile(*report, timecode, QStringLiteral("bench"));
                // The photo baseline follows the words-only one: it starts from the first photo.
                photosDrawn = 0;
                return true;
            },
            BareVariant{"vs_bare_with_photos", [&](QPainter &painter) {
                            for (int cell = 0; cell < 24 && photosDrawn < fixture.lastDayPhotos.size();
                                 ++cell, ++photosDrawn)
                                painter.drawImage(
                                    QRectF(35 + (cell % 4) * 135, 80 + (cell / 4) * 96, 120, 90),
                                    QImage::fromData(fixture.lastDayPhotos.at(photosDrawn)));
                        }});
    return 0;
}
