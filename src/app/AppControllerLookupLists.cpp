#include "app/AppController.h"
#include "lists/LookupListRegistry.h"
#include "platform/appkit/Localized.h"
#include "ui/Alerts.h"

#include <QMenu>

// The master lookup lists, each run modally until its window is closed.

namespace {
void run(const char *storyboard, const char *identifier)
{
    LookupListRegistry::runMasterList(QString::fromLatin1(storyboard), QString::fromLatin1(identifier));
}
} // namespace

void AppController::manageISOValues(QObject *)
{
    run("ISOTypes", "iSOTypesWindowController");
}

void AppController::manageFrameRates(QObject *)
{
    run("FrameRateTypes", "frameRateTypesWindowController");
}

void AppController::manageShutterAngles(QObject *)
{
    run("ShutterAngleTypes", "shutterAngleTypesWindowController");
}

void AppController::manageFOrTStops(QObject *)
{
    run("FOrTStopTypes", "fOrTStopTypeWindowController");
}

void AppController::manageFilmStocks(QObject *)
{
    run("FilmStockTypes", "filmStockTypesWindowController");
}

void AppController::manageColorTemperatures(QObject *)
{
    run("ColorTemperatureTypes", "colorTemperatureTypesWindowController");
}

void AppController::manageSelectTypes(QObject *)
{
    run("SelectTypes", "selectTypesWindowController");
}

void AppController::manageCameraBodies(QObject *)
{
    run("CameraTypes", "cameraTypesWindowController");
}

void AppController::manageCameraModes(QObject *)
{
    run("CameraModeTypes", "cameraModeTypesWindowController");
}

void AppController::manageShotLooks(QObject *)
{
    run("ShotLookTypes", "shotLookTypesWindowController");
}

void AppController::manageIntExts(QObject *)
{
    run("IntExts", "intExtsWindowController");
}

void AppController::manageDayNights(QObject *)
{
    run("DayNights", "dayNightsWindowController");
}

void AppController::manageCharacterTypes(QObject *)
{
    run("CharacterTypes", "characterTypesWindowController");
}

void AppController::addMasterListsMenu(QMenu *parent)
{
    QMenu *lists = parent->addMenu(localized(QStringLiteral("Master Lists")));
    lists->setObjectName(QStringLiteral("menuMasterLists"));
    const struct {
        const char *text;
        const char *name;
        void (AppController::*action)(QObject *);
    } items[] = {
        {"ISO Values...", "menuManageISOValues", &AppController::manageISOValues},
        {"Frame Rates...", "menuManageFrameRates", &AppController::manageFrameRates},
        {"Shutter Angles...", "menuManageShutterAngles", &AppController::manageShutterAngles},
        {"F or T Stops...", "menuManageFOrTStops", &AppController::manageFOrTStops},
        {"Film Stocks...", "menuManageFilmStocks", &AppController::manageFilmStocks},
        {"Color Temperatures...", "menuManageColorTemperatures", &AppController::manageColorTemperatures},
        {"Selects...", "menuManageSelectTypes", &AppController::manageSelectTypes},
        {"Camera Bodies...", "menuManageCameraBodies", &AppController::manageCameraBodies},
        {"Camera Modes...", "menuManageCameraModes", &AppController::manageCameraModes},
        {"Shot Looks...", "menuManageShotLooks", &AppController::manageShotLooks},
        {"Int/Exts...", "menuManageIntExts", &AppController::manageIntExts},
        {"Day/Night...", "menuManageDayNights", &AppController::manageDayNights},
        {"Character Types...", "menuManageCharacterTypes", &AppController::manageCharacterTypes},
    };
    for (const auto &item : items) {
        QAction *a = lists->addAction(localized(QString::fromLatin1(item.text)));
        a->setObjectName(QString::fromLatin1(item.name));
        connect(a, &QAction::triggered, this,
                [this, action = item.action, name = QString::fromLatin1(item.name)] {
                    Alerts::guarded(QStringLiteral("AppController, %1 - step 1").arg(name),
                                    [&] { (this->*action)(nullptr); });
                });
    }
}
