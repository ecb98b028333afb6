// Times the lined script of a whole production, printed as the book is printed: one view per script page,
// each page's sheets drawn after the last page's into one file. The production has four scenes a
// page, each covered by three shots of two cameras with four takes, each camera's line in three parts, and
// two action notes a page. In the same run the words and the camera-line strokes of the merged file are drawn
// at the same places by a bare QPdfWriter pass into one file, timed as the baseline. At 30, 120 and 240
// pages, round by round in turn. Prints "median lined-N ms", "bare lined-N ms" and "ratio lined-N X" (the
// median of the rounds' ratios) lines. Usage: bench_lined_script [rounds [folder]]   (3 rounds by default;
// with a folder, the last lined file of each size is kept there as lined-N.pdf, to compare prints)

#include "BenchBarePdf.h"
#include "BenchPairs.h"
#include "BenchTiming.h"
#include "platform/appkit/PrintOperation.h"
#include "platform/data/Constants.h"
#include "platform/data/records/ActionNote.h"
#include "platform/data/records/ActionNoteTake.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraLine.h"
#include "platform/data/records/CameraLinePart.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/ScriptPage.h"
#include "platform/data/records/ShotLookType.h"
#include "reports/LinedScriptRun.h"
#include "reports/ReportPrintPath.h"
#include "reports/ReportScriptPage.h"
#include "support/PdfText.h"
#include "support/ProductionBuilder.h"
#include "ui/GuardedApplication.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <optional>

namespace {

struct Fixture {
    ProductionBuilder made{QStringLiteral("Bench Lined.korvaneqx")};
    QStringList pages;

    explicit Fixture(int pageCount)
    {
        made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
        made.production()->setSettingValueForKey(QStringLiteral("1"),
                                                 KORVANEShowActionNotesOnLinedScriptFlag);
        made.db()->exec(QStringLiteral("BEGIN"));
        auto typeA = made.addCameraType(QStringLiteral("A"), 1);
        typeA->setLineColor(QStringLiteral("#0000ff"));
        typeA->save();
        auto typeB = made.addCameraType(QStringLiteral("B"), 2);
        typeB->setLineColor(QStringLiteral("#ff0000"));
        typeB->save();
        QList<std::shared_ptr<ShotLookType>> looks;
        for (int zone = 1; zone <= 3; ++zone)
            looks << made.insert<ShotLookType>([&](ShotLookType &t) {
                t.setTitle(QStringLiteral("LOOK%1").arg(zone));
                t.setZone(zone);
                t.setSortOrder(zone);
            });
        int slate = 1;
        for (int p = 1; p <= pageCount; ++p) {
            const QString page = QString::number(p);
            pages << page;
            for (int s = 0; s < 4; ++s) {
                auto scene = made.addScene(QStringLiteral("%1").arg((p - 1) * 4 + s + 1));
                scene->setScriptPageNumber(page);
                scene->save();
                made.addScriptPart(scene, 1, QStringLiteral("INT. STATION %1 - NIGHT").arg(s + 1));
                auto first =
                    made.addScriptPart(scene, 2,
                                       QStringLiteral("The train pulls in. Steam rolls over the platform "
                                                      "while the guard walks its length."));
                auto speech = made.addScriptPart(scene, 3, QStringLiteral("Last call for the night mail."));
                speech->setCharacter(QStringLiteral("GUARD"));
                speech->save();
                auto last = made.addScriptPart(scene, 2, QStringLiteral("The doors slam, one by one."));
                for (int shot = 0; shot < 3; ++shot) {
                    auto shotMade = made.addShot(scene, nullptr, QStringLiteral("%1").arg(slate++));
                    std::shared_ptr<Take> takes[4];
                    for (int t = 0; t < 4; ++t)
                        takes[t] = made.addTake(shotMade, t + 1);
                    for (const auto &type : {typeA, typeB}) {
                        auto camera = made.insert<Camera>([&](Camera &c) {
                            c.setShotUUID(shotMade->shotUUID());
                            c.setCameraTypeUUID(type->cameraTypeUUID());
                        });
                        made.insert<CameraSetting>([&](CameraSetting &c) {
                            c.setCameraUUID(camera->cameraUUID());
                            c.setShotLookTypeUUID(looks.at(shot)->shotLookTypeUUID());
                        });
                        auto line = made.insert<CameraLine>(
                            [&](CameraLine &l) { l.setCameraUUID(camera->cameraUUID()); });
                        qint64 y = 1;
                        for (const auto &[at, type3] :
                             {std::pair{first, 1}, std::pair{speech, 2}, std::pair{last, 4}})
                            made.insert<CameraLinePart>([&](CameraLinePart &part) {
                                part.setCameraLineUUID(line->cameraLineUUID());
                                part.setScriptPartUUIDStart(at->scriptPartUUID());
                                part.setScriptPartPercentage(0.5);
                                part.setLineType(type3);
                                part.setYStart(y++);
                                part.setSceneUUID(scene->sceneUUID());
                            });
                    }
                    if (shot == 0 && s < 2) {
                        auto note = made.insert<ActionNote>([&](ActionNote &n) {
                            n.setScriptPartUUID(first->scriptPartUUID());
                            n.setChangeType(1);
                            n.setNote(QStringLiteral("Steam on cue; guard enters early on take 2."));
                            n.setIncludeOnLinedScriptFlag(1);
                        });
                        made.insert<ActionNoteTake>([&](ActionNoteTake &t) {
                            t.setActionNoteUUID(note->actionNoteUUID());
                            t.setTakeUUID(takes[1]->takeUUID());
                        });
                    }
                }
            }
        }
        made.db()->exec(QStringLiteral("COMMIT"));
    }
};

// The lined script of every page, each page laid out alone, into one file.
bool writeLined(Fixture &fixture, const QString &path)
{
    auto production = fixture.made.production();
    const PrintInfo info = ReportPrintPath::fileSetUp(*production, {20, 25, 35, 35}, path);
    PdfBook book(info);
    // What every page reads alike, read once for the run as the full lined script reads it.
    const LinedScriptRun run(*production, fixture.made.episodeUUID());
    for (const QString &number : std::as_const(fixture.pages)) {
        auto page = std::make_shared<ScriptPage>();
        page->setEpisodeUUID(fixture.made.episodeUUID());
        page->setPageNumber(number);
        ReportScriptPage view(production, nullptr, page, QString(), true, 0, info, QString(), &run);
        if (!book.append(view, info))
            return false;
    }
    return book.write(path);
}

// The same words and strokes drawn by a bare QPdfWriter pass into one file: the words at their places in
// Courier 11, and per page the lines of the slots the report used, from the first word to the last.
bool writeBareLined(const PdfText &pdf, const QString &path)
{
    return writeBare(pdf, path, QStringLiteral("Courier"), 11, [](QPainter &painter) {
        // 24 camera lines of three parts: a line, a squiggle and an end mark each.
        for (int slot = 0; slot < 24; ++slot) {
            const qreal x = 118 + 20 * (slot % 21);
            painter.setPen(slot % 2 ? Qt::red : Qt::blue);
            painter.drawLine(QLineF(x, 80 + slot * 20, x, 200 + slot * 20));
            QPolygonF zigzag;
            for (int y = 200 + slot * 20; y < 260 + slot * 20; y += 4)
                zigzag << QPointF(y % 8 ? x - 4 : x + 3, y);
            painter.drawPolyline(zigzag);
            painter.drawLine(QLineF(x - 4, 260 + slot * 20, x + 4, 260 + slot * 20));
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const QString keep = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    for (int pages : {30, 120, 240}) {
        Fixture fixture(pages);
        const QString folder = fixture.made.folder() + QLatin1Char('/');
        const QString path = folder + QStringLiteral("lined.pdf");
        const QString barePath = folder + QStringLiteral("bare.pdf");
        // One round of each to warm up (the words are read back, untimed, from the first lined file), then
        // the rounds in turn, so that a change in the machine's load weighs on both alike.
        std::optional<PdfText> pdf;
        const BenchPairs pairs = interleaved(
            rounds, [&] { return writeLined(fixture, path); },
            [&] {
                if (!pdf)
                    pdf = PdfText::load(path);
                return pdf->isValid() && pdf->pageCount() >= pages && writeBareLined(*pdf, barePath);
            });
        if (!pairs.ok) {
            std::printf("failed lined-%d\n", pages);
            continue;
        }
        if (!keep.isEmpty()) {
            const QString kept = QStringLiteral("%1/lined-%2.pdf").arg(keep).arg(pages);
            QFile::remove(kept);
            QFile::copy(path, kept);
        }
        std::printf("median lined-%d %.1f ms (%d pages)\nbare lined-%d %.1f ms\n", pages,
                    median(pairs.window), pdf->pageCount(), pages, median(pairs.raw));
        printRatio("lined-" + std::to_string(pages), median(pairs.ratio), 1.5);
        std::fflush(stdout);
    }
    return 0;
}
