/*
 * Builds a small production on disk and shows one of its shoot days in the real window, so that
 * tests can read what each cell displays. Helpers first write slates, takes, clips, rolls and
 * camera settings through the production builder. load() then opens the file as a document, goes
 * through the Production menu and clicks the day. The builder and the opened document read the
 * same file through separate productions, so records written later appear after another load().
 * The remaining helpers look up a cell by row and column identifier, and need load() to have run.
 */
#pragma once

// A shoot day with slates, takes, cameras, rolls and clips, shown in the shoot-day window of the open
// document (Production > "Shoot Days...", the day clicked in its list), and what its cells show.

#include "support/ScriptedModalRunner.h"
#include "support/ShootDaysWindow.h"

#include "platform/appkit/NamedColors.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "shootdays/ShootDayClipRowsModel.h"
#include "shootdays/ShootDayListPane.h"
#include "shootdays/ShootDayLogPane.h"
#include "shootdays/ShootDayScenesModel.h"
#include "shootdays/ShootDaysViewController.h"
#include "shot/TakeTableModel.h"

#include <QPointer>
#include <QTableView>
#include <QTest>

// gtest finds this by argument-dependent lookup and uses it to print a QString in a failed
// comparison as readable text. It has to be inline because the header may be included in several
// translation units.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// Holds three shoot days, one scene and two camera types that each test starts from. The tests add
// slates to the middle day unless they name another.
class LogCellsFixture : public ShootDaysDocumentTest {
protected:
    RecordList<StripBoardDay> days;
    std::shared_ptr<Scene> twelve;
    std::shared_ptr<CameraType> typeA, typeB;
    // The shoot-day window's content, once `load` has opened it.
    QPointer<ShootDaysViewController> vc;

    void SetUp() override
    {
        ShootDaysDocumentTest::SetUp();
        // The file is made under the signed-in account, which makes that user its creator. Tests
        // about rights therefore have to switch to another account.
        file = std::make_unique<ProductionBuilder>(QStringLiteral("Harbour Lights.korvaneqx"), app.account);
        b().givePhase(b().mainBoard(), QDate(2026, 3, 2));
        for (qint64 n = 1; n <= 3; ++n) {
            days << b().addShootDay(n);
            days.back()->setReportGroupNumber(n); // a report group a day
            days.back()->save();
        }
        twelve = b().addScene(QStringLiteral("12"), 8);
        typeA = b().addCameraType(QStringLiteral("A"), 1);
        typeB = b().addCameraType(QStringLiteral("B"), 2);
    }
    Production &p() { return *b().production(); }
    // The production as the open document reads it.
    Production &opened() { return *document->currentProduction(); }

    // The second of the three days, which leaves a day before it and one after it for tests that
    // compare days.
    std::shared_ptr<StripBoardDay> day() const { return days.at(1); }

    std::shared_ptr<Shot> slate(const QString &slates, qint64 order, const QString &shotType = "Regular",
                                const std::shared_ptr<StripBoardDay> &on = nullptr)
    {
        // The slate covers scene 12. The sort order is saved separately, as it decides where the
        // slate's rows stand in the log.
        auto shot = b().addShot(twelve, on ? on : day(), slates, shotType);
        shot->setSortOrder(order);
        shot->save();
        return shot;
    }
    std::shared_ptr<Camera> camera(const std::shared_ptr<Shot> &shot, const std::shared_ptr<CameraType> &type)
    {
        return b().insert<Camera>([&](Camera &c) {
            c.setShotUUID(shot->shotUUID());
            c.setCameraTypeUUID(type->cameraTypeUUID());
            c.setCameraTypeTitle(type->title());
        });
    }
    std::shared_ptr<CameraRoll> roll(const std::shared_ptr<CameraType> &type, const QString &number)
    {
        return b().insert<CameraRoll>([&](CameraRoll &r) {
            r.setCameraTypeUUID(type->cameraTypeUUID());
            r.setRollNumber(number);
        });
    }
    // Filled by position in the tests, so the order of the members matters: {a1, 10, rA001, "S12"}
    // sets camera, recorded time, camera roll and sound roll. What is left out keeps its default,
    // here not MOS and "Active". A null camera or roll is stored as an empty UUID.
    struct ClipSpec {
        std::shared_ptr<Camera> camera;
        double recorded = 10;
        std::shared_ptr<CameraRoll> roll;
        QString sound;
        bool mos = false;
        QString status = QStringLiteral("Active");
    };
    std::shared_ptr<Clip> clip(const std::shared_ptr<Take> &take, const ClipSpec &spec)
    {
        auto c = b().addClip(take, spec.status);
        c->setCameraUUID(spec.camera ? spec.camera->cameraUUID() : QString());
        c->setRecordedTime(spec.recorded);
        c->setCameraRollUUID(spec.roll ? spec.roll->cameraRollUUID() : QString());
        c->setSoundRoll(spec.sound);
        c->setMOSFlag(spec.mos);
        c->setTakeComplete(true);
        c->save();
        return c;
    }
    // A camera setting of the clip's take and camera.
    std::shared_ptr<CameraSetting> setting(const std::shared_ptr<Clip> &c,
                                           const std::function<void(CameraSetting &)> &fill)
    {
        auto cs = b().insert<CameraSetting>([&](CameraSetting &s) {
            s.setCameraUUID(c->cameraUUID());
            fill(s);
        });
        // The setting is tied to the clip in two steps: a link record joins take and setting, and
        // the clip then stores the link's UUID. The clip has to be saved again, or the opened
        // document would not find the setting.
        auto link = b().insert<TakeCameraSetting>([&](TakeCameraSetting &l) {
            l.setTakeUUID(c->takeUUID());
            l.setCameraSettingUUID(cs->cameraSettingUUID());
        });
        c->setTakeCameraSettingUUID(link->takeCameraSettingUUID());
        c->save();
        return cs;
    }

    // Opens the file (closing it first when it is open), the shoot-day window from the Production menu, and
    // clicks the day's row, as the user does.
    // A user who is neither the file's creator nor of the day's unit opens the file next.
    void signInAsStranger()
    {
        // Adds a participant without the creator flag and without a unit, then signs in under that
        // account. The change shows in the window after the next load(), which opens the file as
        // this user.
        const QString strangerAccount = QStringLiteral("bbbbbbbb-0000-4000-8000-000000000002");
        b().insert<Participant>([&](Participant &pt) {
            pt.setFileCreatorFlag(0);
            pt.setScheduleSystemUserUUID(strangerAccount);
        });
        logInAs(strangerAccount);
    }
    // Opens everything anew, so model indexes and widget pointers taken before a second call must
    // not be used afterwards. A failed ASSERT returns from load() alone and not from the test.
    void load(const std::shared_ptr<StripBoardDay> &chosen = nullptr)
    {
        ASSERT_NE(openFile(), nullptr);
        vc = openShootDaysFromMenu(controller->mainMenu(), document);
        ASSERT_TRUE(vc);
        vc->view()->window()->resize(1300, 700);
        vc->view()->window()->show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(clickShootDay(vc, (chosen ? chosen : day())->stripBoardDayUUID()));
        ASSERT_TRUE(vc->currentlyEditingShootDay());
        ASSERT_EQ(vc->currentlyEditingShootDay()->stripBoardDayUUID(),
                  (chosen ? chosen : day())->stripBoardDayUUID());
    }
    ShootDayClipRowsModel *model(bool wild = false) const
    {
        return wild ? vc->wildTracksModel() : vc->slatesModel();
    }
    // Takes the column by its identifier, so the tests do not depend on the order of the columns.
    // A row beyond the last gives an invalid index, whose data is empty.
    QModelIndex at(int row, const char *column, bool wild = false) const
    {
        return model(wild)->index(row, ShootDayClipRowsModel::columnOf(QString::fromLatin1(column)));
    }
    QString text(int row, const char *column, bool wild = false) const
    {
        return at(row, column, wild).data().toString();
    }
    // The named colour of a cell's background, "" when cleared.
    static QString colourName(const QColor &colour)
    {
        // Turns a colour back into its name so that failures are readable. A valid colour outside
        // the list comes back as its hex name, which cannot be mistaken for the "" of a cell
        // without a background.
        for (const QString &name : {korvaneBlue, korvaneYellow, korvaneGreen, korvaneRed, korvaneOrange,
                                    newSlateColor, korvaneDisabledSearch})
            if (namedColor(name) == colour)
                return name;
        return colour.isValid() ? colour.name() : QString();
    }
    QString colour(int row, const char *column, bool wild = false) const
    {
        return colourName(at(row, column, wild).data(Qt::BackgroundRole).value<QColor>());
    }
};
