#pragma once

#include "app/AppController.h"
#include "app/Document.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/records/StripBoardDay.h"
#include "shot/ShotWindowController.h"
#include "support/DocumentFixture.h"
#include "support/InstalledAppController.h"
#include "support/ProductionBuilder.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <memory>
#include <vector>

// Production files made for the test and opened as the user opens them, with the application delegate and its
// menus alive beside the tests' own services (which answer for the account and the master database).
class WindowsTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        UserDefaults::standard().setString(dir.filePath(QStringLiteral("Master.sqlite")),
                                           MasterData::fileLocationDefaultsKey());
        controller = std::make_unique<InstalledAppController>(&app);
        controller->setCurrentUserScheduleSystemUserUUID(app.account);
        app.master = controller->masterData();
    }
    void TearDown() override
    {
        DocumentTest::TearDown();
        controller.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        builders.clear();
    }

    // A production file of that name, made through the record layer and opened in a document.
    Document *openProduction(const QString &name, const std::function<void(ProductionBuilder &)> &fill = {})
    {
        builders.push_back(
            std::make_unique<ProductionBuilder>(name + QStringLiteral(".korvaneqx"), app.account));
        ProductionBuilder &b = *builders.back();
        if (fill)
            fill(b);
        Document *document = open(b.path());
        EXPECT_NE(document, nullptr);
        return document;
    }

    // A shot window of the document on a new slate of the day, shown.
    static ShotWindowController *openShotWindowOnDay(Document *document, const QString &dayUUID)
    {
        auto day = document->currentProduction()->getStripBoardDayForUUID(dayUUID);
        auto *shot = new ShotWindowController(QStringLiteral("ShotWindowController"), document,
                                              document->currentProduction(), QString(), day,
                                              ShotWindowController::SlateShot);
        document->addWindowController(shot);
        shot->showWindow();
        return shot;
    }

    // A shot window of the document on a new slate of the day, its proposed slate taken and scene 12 added
    // with one camera, as the user sets a slate up.
    static ShotWindowController *openShotWindowOnScene12(Document *document, const QString &dayUUID)
    {
        ShotWindowController *shot = openShotWindowOnDay(document, dayUUID);
        Q_EMIT shot->tfSHSlates->editingFinished(); // the proposed slate taken, as Return takes it
        shot->tfSHSceneNumber->setText(QStringLiteral("12"));
        shot->addSceneToShot();
        shot->addCameraLineCopyingTakes(false);
        return shot;
    }

    // Chooses a menu item as the user does: the item flips (when checkable) and sends `triggered`.
    static void choose(QAction *item) { item->trigger(); }

    std::unique_ptr<AppController> controller;
    std::vector<std::unique_ptr<ProductionBuilder>> builders;
};
