#pragma once

// A production with a shoot day of slates, takes and cameras, opened as a document; the shoot-day window is
// opened from the Production menu and the day chosen in its list with a click, as the user does.

#include "support/DocumentFixture.h"
#include "support/ProductionBuilder.h"
#include "support/ScriptedModalRunner.h"
#include "support/ShootDaysWindow.h"

#include "app/AppController.h"
#include "app/Document.h"
#include "app/DocumentController.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "shootdays/ShootDayClipRowsModel.h"
#include "shootdays/ShootDayListModel.h"
#include "shootdays/ShootDaysMainWindowController.h"
#include "shootdays/ShootDaysViewController.h"
#include "shot/TakeTableModel.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

class LogEditsFixture : public ShootDaysDocumentTest {
protected:
    QPointer<ShootDaysViewController> vc;
    std::shared_ptr<StripBoardDay> day, otherDay;
    std::shared_ptr<Scene> scene;
    std::shared_ptr<CameraType> typeA, typeB;

    void SetUp() override
    {
        ShootDaysDocumentTest::SetUp();
        file = std::make_unique<ProductionBuilder>(QStringLiteral("Harbour Lights.korvaneqx"), app.account);
        day = file->addShootDay(1);
        otherDay = file->addShootDay(2);
        scene = file->addScene(QStringLiteral("12"));
        typeA = file->addCameraType(QStringLiteral("A"), 1);
        typeB = file->addCameraType(QStringLiteral("B"), 2);
    }

    // A slate of takes 1..takes, one clip a take on each camera type given.
    std::shared_ptr<Shot> slate(const QString &slates, qint64 order, int takes,
                                const QList<std::shared_ptr<CameraType>> &types,
                                const QString &type = "Regular",
                                const std::shared_ptr<StripBoardDay> &on = nullptr)
    {
        auto shot = b().addShot(scene, on ? on : day, slates, type);
        shot->setSortOrder(order);
        shot->save();
        QList<std::shared_ptr<Camera>> cameras;
        for (const auto &t : types)
            cameras << b().insert<Camera>([&](Camera &c) {
                c.setShotUUID(shot->shotUUID());
                c.setCameraTypeUUID(t->cameraTypeUUID());
                c.setCameraTypeTitle(t->title());
            });
        for (int n = 1; n <= takes; ++n) {
            auto take = b().addTake(shot, n,
                                    QStringLiteral("03/09/2026 %1:%2:00")
                                        .arg(8 + int(order), 2, 10, QChar(u'0'))
                                        .arg(n * 5, 2, 10, QChar(u'0')));
            for (const auto &camera : std::as_const(cameras)) {
                auto clip = b().addClip(take, n == 2 ? QStringLiteral("Circle") : QStringLiteral("Active"));
                clip->setCameraUUID(camera->cameraUUID());
                clip->setRecordedTime(10 * n + 0.3456);
                clip->setStartDateTime(take->startDateTime());
                clip->setSoundRoll(QStringLiteral("S%1").arg(order));
                clip->setTakeComplete(true);
                auto setting = b().insert<CameraSetting>([&](CameraSetting &cs) {
                    cs.setCameraUUID(camera->cameraUUID());
                    cs.setLens(QStringLiteral("%1mm").arg(25 * n));
                });
                auto link = b().insert<TakeCameraSetting>([&](TakeCameraSetting &l) {
                    l.setTakeUUID(take->takeUUID());
                    l.setCameraSettingUUID(setting->cameraSettingUUID());
                });
                clip->setTakeCameraSettingUUID(link->takeCameraSettingUUID());
                clip->save();
            }
        }
        return shot;
    }

    // Opens the file, the shoot-day window from the Production menu, and clicks the day's row.
    void openLog(const std::shared_ptr<StripBoardDay> &chosen = nullptr)
    {
        ASSERT_NE(openFile(), nullptr);
        vc = showShootDay(controller->mainMenu(), *document, (chosen ? chosen : day)->stripBoardDayUUID());
        ASSERT_TRUE(vc);
        auto *window = document->windowControllerOfType<ShootDaysMainWindowController>();
        window->window()->resize(1300, 760);
        // The window the user works in is the active one: fields lose the focus to one another.
        window->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));
    }
    void chooseDay(const std::shared_ptr<StripBoardDay> &chosen)
    {
        ASSERT_TRUE(clickShootDay(vc, chosen->stripBoardDayUUID()));
        ASSERT_TRUE(vc->currentlyEditingShootDay());
        ASSERT_EQ(vc->currentlyEditingShootDay()->stripBoardDayUUID(), chosen->stripBoardDayUUID());
    }
    Production &production() { return *document->currentProduction(); }

    // A stored value, read from the file.
    QVariant stored(const QString &sql, const QVariantList &values = {})
    {
        return b().db()->scalar(sql, values);
    }
    QString storedDayField(const char *column, const std::shared_ptr<StripBoardDay> &of = nullptr)
    {
        return stored(QStringLiteral("SELECT %1 FROM tblStripBoardDay WHERE StripBoardDayUUID = ?")
                          .arg(QString::fromLatin1(column)),
                      {(of ? of : day)->stripBoardDayUUID()})
            .toString();
    }

    // Types into a field as the user does and ends the edit with Return.
    static void type(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        if (!text.isEmpty())
            QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // The mail hand-offs recorded by the runner since `from`.
    QStringList mails(int from) const
    {
        QStringList out;
        const auto &asked = ScriptedModalRunner::instance().asked();
        for (int i = from; i < asked.size(); ++i)
            if (asked.at(i).kind == ModalRequest::Kind::Process)
                out << asked.at(i).arguments.join(QLatin1Char(' '));
        return out;
    }
    int askedCount() const { return int(ScriptedModalRunner::instance().asked().size()); }

    QModelIndex cell(int row, const char *column, bool wild = false) const
    {
        auto *model = wild ? vc->wildTracksModel() : vc->slatesModel();
        return model->index(row, ShootDayClipRowsModel::columnOf(QString::fromLatin1(column)));
    }
    // Clicks a table row (in the fixed table of the pair).
    void selectRow(int row, bool wild = false)
    {
        // On the take number: the row's buttons stand in the first columns.
        QTableView *table = wild ? vc->lstWildTracksFixed : vc->lstSlatesFixed;
        QCoreApplication::processEvents();
        const QModelIndex index =
            table->model()->index(row, ShootDayClipRowsModel::columnOf(QStringLiteral("displayTakeNumber")));
        table->scrollTo(index);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
    }
};
