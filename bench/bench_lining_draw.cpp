// Lining speed beside bare Qt and raw SQLite, measured in one run, on a six-page scene lined in a shot
// window of 8 cameras over 10 takes, with the coverage of 80 camera lines of other shots (8 cameras × 10
// takes) over the same scene:
//  (a) a full redraw of the pane's lining (the page, the coverage, the 8 columns) into a QImage, against a
//      bare QPainter pass of the same strokes and texts (the same drawing recorded once, then replayed);
//  (b) gathering and placing that coverage (getCoverage), against one raw SELECT of the 80 lines and their
//      parts into plain structs.
// Each round draws, reads, draws and reads again, so that each reading follows one of the two paintings
// (of a 45 MB image) and both start from the caches a painting leaves. Read right after the coverage, the
// raw SELECT found in the processor's caches the file's pages and the code the coverage had just brought
// in, and took a fifth to a third less time than after a painting.
// Usage: bench_lining_draw [repetitions]   (medians; 21 by default)
// Prints each figure, then one line per ratio ("ratio lining-draw 1.40").

#include "BenchTiming.h"
#include "lining/CameraLineViewController.h"
#include "lining/CameraLineViewView.h"
#include "lining/ScriptTextView.h"
#include "lining/ShotScriptView.h"
#include "lining/ShotScriptViewController.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/Records.h"
#include "shot/ShotWindowController.h"
#include "support/ProductionBuilder.h"
#include "support/ScriptedModalRunner.h"
#include "ui/GuardedApplication.h"

#include <QImage>
#include <QPainter>
#include <QPicture>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The parts of one take's lining down a scene of `parts` script parts: a take start, on camera, off camera
// over a speech, an X axis, on camera again, an end.
void lineTake(ProductionBuilder &b, const QString &lineUUID, const RecordList<ScriptPart> &script, int take,
              const QString &sceneUUID)
{
    const int n = int(script.size());
    const struct {
        qint64 type;
        double at;
    } marks[] = {{6, 0.02}, {1, 0.05}, {2, 0.3}, {5, 0.45}, {1, 0.6}, {4, 0.95}};
    for (const auto &m : marks) {
        const auto &part = script.at(std::min(n - 1, int(m.at * n) + take % 3));
        b.insert<CameraLinePart>([&](CameraLinePart &p) {
            p.setCameraLineUUID(lineUUID);
            p.setScriptPartUUIDStart(part->scriptPartUUID());
            p.setScriptPartPercentage(0.25);
            p.setLineType(m.type);
            p.setTakeNumber(take + 1);
            p.setSceneUUID(sceneUUID);
            p.setYStart(qint64(m.at * 10000));
        });
    }
}

struct RawPart {
    QString line, scriptPart;
    double percentage;
    qint64 type, take;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    ModalRunner::install(std::make_unique<FirstButtonModalRunner>());

    ProductionBuilder b;
    b.signInFirstParticipant();
    auto day = b.addShootDay(1);
    auto scene = b.addScene(QStringLiteral("12"));
    RecordList<ScriptPart> script;
    // about six pages: 130 parts, actions and speeches by turns
    for (int i = 0; i < 130; ++i) {
        if (i % 2 == 0) {
            script << b.addScriptPart(
                scene, 2,
                QStringLiteral("He crosses the room, looks out at the rain and turns back "
                               "to the others, who wait for him to speak. %1")
                    .arg(i));
        } else {
            auto p = b.addScriptPart(scene, 3, QStringLiteral("I told you it would come to this. %1").arg(i));
            p->setCharacter(i % 4 == 1 ? QStringLiteral("JOHN") : QStringLiteral("ANN"));
            p->setCharacterOnly(p->character());
            p->save();
            script << p;
        }
    }
    QList<std::shared_ptr<CameraType>> types;
    for (int i = 0; i < 8; ++i) {
        types << b.addCameraType(QStringLiteral("ABCDEFGH").mid(i, 1), i + 1);
        types.last()->setLineColor(QStringLiteral("#%1").arg(0x102030 * (i + 1), 6, 16, QLatin1Char('0')));
        types.last()->save();
    }
    // the coverage: 10 other shots (one per take) of 8 cameras, their looks across the five zones
    QList<std::shared_ptr<ShotLookType>> looks;
    for (int z = 1; z <= 5; ++z)
        looks << b.insert<ShotLookType>([&](ShotLookType &t) {
            t.setTitle(QStringLiteral("LOOK %1").arg(z));
            t.setZone(z);
        });
    for (int take = 0; take < 10; ++take) {
        auto shot = b.addShot(scene, day, QString::number(100 + take));
        auto t = b.addTake(shot, take + 1);
        for (int c = 0; c < 8; ++c) {
            auto camera = b.insert<Camera>([&](Camera &cam) {
                cam.setShotUUID(shot->shotUUID());
                cam.setCameraTypeUUID(types.at(c)->cameraTypeUUID());
            });
            auto setting = b.insert<CameraSetting>([&](CameraSetting &s) {
                s.setCameraUUID(camera->cameraUUID());
                s.setShotLookTypeUUID(looks.at(c % 5)->shotLookTypeUUID());
            });
            b.insert<TakeCameraSetting>([&](TakeCameraSetting &l) {
                l.setTakeUUID(t->takeUUID());
                l.setCameraSettingUUID(setting->cameraSettingUUID());
            });
            auto line = b.insert<CameraLine>([&](CameraLine &l) {
                l.setCameraUUID(camera->cameraUUID());
                l.setTakeUUID(t->takeUUID());
            });
            lineTake(b, line->cameraLineUUID(), script, take, scene->sceneUUID());
        }
    }

    // the shot window: 8 cameras, each line drawn over 10 takes
    QDateTime clock(QDate(2026, 1, 5), QTime(7, 0, 0));
    auto w = std::make_unique<ShotWindowController>(QStringLiteral("ShotWindowController"), nullptr,
                                                    b.production(), QString(), day,
                                                    ShotWindowController::SlateShot);
    w->setClock([&clock] { return clock; });
    w->setTimecodeSource([](const QDateTime &) { return QString(); });
    w->addSceneToShot(scene);
    for (int c = 0; c < 8; ++c)
        w->addCameraLineCopyingTakes(false);
    ShotScriptViewController *pane = w->shotScriptViewController();
    for (CameraLineViewController *column : pane->cameraLineViews()) {
        const auto line = column->cameraLine();
        line->cameraLineParts();
        for (int take = 0; take < 10; ++take)
            lineTake(b, line->cameraLineUUID(), script, take, scene->sceneUUID());
        line->reloadCameraLineParts();
    }
    pane->setShowCoverage(true);
    ShotScriptView *view = pane->shotScriptView();
    const QSize size = view->size();
    std::printf("pane %dx%d, %d coverage lines, %d columns of %d parts\n", size.width(), size.height(),
                int(view->coverage().size()), int(pane->cameraLineViews().size()),
                int(pane->cameraLineViews().front()->cameraLine()->cameraLineParts().size()));

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    auto drawLining = [&](QPainter &painter) {
        view->drawRect(painter, QRect(QPoint(0, 0), size));
        for (CameraLineViewController *column : pane->cameraLineViews()) {
            painter.save();
            painter.translate(column->view()->pos());
            column->columnView()->drawCameraLine(painter);
            painter.restore();
        }
    };
    QPicture recorded;
    {
        QPainter recorder(&recorded);
        drawLining(recorder);
    }

    std::vector<double> lining, bare, coverage, raw;
    for (int i = 0; i < repetitions; ++i) {
        lining.push_back(timeMs([&] {
            QPainter painter(&image);
            drawLining(painter);
        }));
        coverage.push_back(timeMs([&] {
            const SceneCoverageList placed = pane->getCoverage();
            if (placed.size() != 80)
                std::abort();
        }));
        bare.push_back(timeMs([&] {
            QPainter painter(&image);
            painter.drawPicture(0, 0, recorded);
        }));
        raw.push_back(timeMs([&] {
            std::vector<RawPart> parts;
            Statement st = b.db()->prepare(QStringLiteral(
                "SELECT p.CameraLineUUID, p.ScriptPartUUIDStart, p.ScriptPartPercentage, p.LineType, "
                "p.TakeNumber FROM tblShotScene ss JOIN tblCamera c ON c.ShotUUID = ss.ShotUUID AND "
                "c.DeletedFlag = 0 JOIN tblCameraLine l ON l.CameraUUID = c.CameraUUID AND l.DeletedFlag = 0 "
                "JOIN tblCameraLinePart p ON p.CameraLineUUID = l.CameraLineUUID AND p.DeletedFlag = 0 "
                "WHERE ss.DeletedFlag = 0 AND ss.SceneUUID = ? AND ss.ShotUUID <> ? AND p.SceneUUID = ?"));
            st.bindAll({scene->sceneUUID(), w->currentShot()->shotUUID(), scene->sceneUUID()});
            while (st.step())
                parts.push_back({st.text(0), st.text(1), st.real(2), st.integer(3), st.integer(4)});
            if (parts.size() != 480)
                std::abort();
        }));
    }
    const double a = median(lining), a0 = median(bare), c = median(coverage), c0 = median(raw);
    std::printf("lining redraw %.3f ms, bare QPainter replay %.3f ms\n", a, a0);
    std::printf("getCoverage %.3f ms, raw SELECT %.3f ms\n", c, c0);
    printRatio("lining-draw", a / a0, 1.5);
    printRatio("coverage", c / c0, 1.5);
    w.reset();
    return 0;
}
