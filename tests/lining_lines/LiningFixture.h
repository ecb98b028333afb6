#pragma once

// A shot window on a new slate of scenes whose script a test writes, the file's creator signed in, with
// helpers to click in a lining column as the user does and answer the palette.

#include "support/ProductionBuilder.h"
#include "support/ScriptedModalRunner.h"

#include "lining/CameraLineSelectorWindowController.h"
#include "lining/CameraLineViewController.h"
#include "lining/CameraLineViewView.h"
#include "lining/ScriptTextView.h"
#include "lining/ShotScriptViewController.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraLine.h"
#include "platform/data/records/CameraLinePart.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptPage.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/Take.h"
#include "reports/ReportPrintPath.h"
#include "reports/ReportScriptPage.h"
#include "shot/ShotWindowController.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

class LiningFixture : public ::testing::Test {
protected:
    ProductionBuilder b;
    std::shared_ptr<StripBoardDay> day;
    QList<std::shared_ptr<Scene>> scenes;
    std::unique_ptr<ShotWindowController> w;
    QDateTime clock{QDate(2026, 1, 5), QTime(9, 0, 0)};

    void SetUp() override
    {
        b.signInFirstParticipant();
        day = b.addShootDay(1);
        b.addCameraType(QStringLiteral("A"), 1);
        b.addCameraType(QStringLiteral("B"), 2);
        b.addCameraType(QStringLiteral("CAM C"), 3);
    }
    std::shared_ptr<Scene> scene(const QString &number)
    {
        auto s = b.addScene(number);
        scenes << s;
        return s;
    }
    std::shared_ptr<ScriptPart> part(const std::shared_ptr<Scene> &s, qint64 type, const QString &text,
                                     const QString &character = {})
    {
        auto p = b.addScriptPart(s, type, text);
        if (!character.isEmpty()) {
            p->setCharacter(character);
            p->setCharacterOnly(character);
            p->save();
        }
        return p;
    }
    // The window on a new slate of the scenes made so far, with that many cameras.
    void openWindow(int cameras = 1)
    {
        w = std::make_unique<ShotWindowController>(QStringLiteral("ShotWindowController"), nullptr,
                                                   b.production(), QString(), day,
                                                   ShotWindowController::SlateShot);
        w->setClock([this] { return clock; });
        w->setTimecodeSource([](const QDateTime &) { return QString(); });
        for (const auto &s : std::as_const(scenes))
            w->addSceneToShot(s);
        for (int i = 0; i < cameras; ++i)
            w->addCameraLineCopyingTakes(false);
    }
    void rollAndCut()
    {
        w->rollCamera(ShotWindowController::RollTake);
        clock = clock.addSecs(10);
        ScriptedModalRunner::instance().answer(1); // the after-take sheet
        w->rollCamera(ShotWindowController::RollTake);
        clock = clock.addSecs(30);
    }
    ShotScriptViewController *pane() { return w->shotScriptViewController(); }
    CameraLineViewController *column(int i = 0) { return pane()->cameraLineViews().at(i); }
    std::shared_ptr<CameraLine> line(int i = 0) { return column(i)->cameraLine(); }
    QRect frameOf(const std::shared_ptr<ScriptPart> &p)
    {
        ScriptTextView *v = pane()->scriptTextViewForScriptPartUUID(p->scriptPartUUID());
        return v ? v->geometry() : QRect();
    }
    // The column y of a point `down` points into a script part's text view.
    int yIn(const std::shared_ptr<ScriptPart> &p, int down = 2) { return frameOf(p).y() - 15 + down; }
    // The palette answers `code`, after a click at `spot` in its text when given.
    void answerPalette(int code, QPoint spot = {})
    {
        ScriptedModalRunner::instance().answerWith([code, spot](const ModalRequest &request) {
            auto *palette = qobject_cast<CameraLineSelectorWindowController *>(request.widget);
            EXPECT_TRUE(palette);
            if (palette && !spot.isNull())
                QTest::mouseClick(palette->tvScriptPart->viewport(), Qt::LeftButton, {}, spot);
            return code;
        });
    }
    // A click in the lane of a column at (x, y) of the column, the palette answering `code`.
    void click(int x, int y, int code, int i = 0, QPoint spot = {})
    {
        answerPalette(code, spot);
        QTest::mouseClick(column(i)->view(), Qt::LeftButton, {}, QPoint(x, y));
    }
    // The first column's camera line as it draws it, on white.
    QImage render()
    {
        auto *v = column()->columnView();
        QImage image(v->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        v->drawCameraLine(painter);
        return image;
    }
    // The script's page 1 as the lined script prints it, into lined.pdf of the production's folder.
    PrintInfo linedPrintInfo()
    {
        return ReportPrintPath::fileSetUp(*b.production(), {20, 25, 35, 35},
                                          b.folder() + QStringLiteral("/lined.pdf"));
    }
    std::unique_ptr<ReportScriptPage> linedPageOne(const PrintInfo &info)
    {
        auto scriptPage = std::make_shared<ScriptPage>();
        scriptPage->setEpisodeUUID(b.episodeUUID());
        scriptPage->setPageNumber(QStringLiteral("1"));
        return std::make_unique<ReportScriptPage>(b.production(), nullptr, scriptPage, QString(), true, 0,
                                                  info, QString());
    }
    qint64 storedParts(const std::shared_ptr<CameraLine> &l)
    {
        return b.db()
            ->scalar(QStringLiteral("SELECT count(*) FROM tblCameraLinePart WHERE DeletedFlag = 0 AND "
                                    "CameraLineUUID = ?"),
                     {l->cameraLineUUID()})
            .toLongLong();
    }
    QList<qint64> types(const std::shared_ptr<CameraLine> &l)
    {
        QList<qint64> t;
        auto parts = l->cameraLineParts();
        std::stable_sort(parts.begin(), parts.end(), &CameraLinePart::sortByYStart);
        for (const auto &p : std::as_const(parts))
            t << p->lineType();
        return t;
    }
};
