/*
 * Opens the master lookup list windows and builds the Lists menu, which offers the same thirteen
 * lists twice. The manage methods differ only in the storyboard and identifier they hand to one
 * shared helper. addListsMenu walks a single table and makes two actions per row: the master
 * action calls a method of this controller, while the production action looks up the front
 * document at the moment of the click and calls that document's method. With no document in front,
 * the production items are greyed out.
 */
#include "app/AppController.h"
#include "app/Document.h"
#include "app/DocumentController.h"
#include "lists/LookupListRegistry.h"
#include "platform/appkit/Localized.h"
#include "ui/Alerts.h"

#include <QMenu>
#include <QMenuBar>

// The master lookup lists, each run modally until its window is closed.

namespace {
// Both arguments are decoded as Latin-1, so callers pass plain literals. The compiler cannot check
// either name, so a renamed storyboard or identifier has to be changed here by hand.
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

// Each call appends a new Lists menu, so a second call on the same bar would show the menu twice.
// The click connections use this controller as their context and end with it or with the action,
// whichever goes first.
void AppController::addListsMenu(QMenuBar *menuBar)
{
    QMenu *lists = menuBar->addMenu(localized(QStringLiteral("&Lists")));
    lists->setObjectName(QStringLiteral("menuLists"));
    QMenu *production = lists->addMenu(localized(QStringLiteral("Production Lists")));
    production->setObjectName(QStringLiteral("menuProductionLists"));
    QMenu *masters = lists->addMenu(localized(QStringLiteral("Master Lists")));
    masters->setObjectName(QStringLiteral("menuMasterLists"));
    // One row feeds both submenus, which keeps them in the same order with the same visible text.
    // The two object names of a row differ, so actions and guard labels stay distinguishable.
    const struct {
        const char *text;
        const char *masterName;
        void (AppController::*master)(QObject *);
        const char *productionName;
        void (Document::*production)(QObject *);
    } items[] = {
        {"ISO Values...", "menuManageISOValues", &AppController::manageISOValues, "menuManageProjectISOTypes",
         &Document::manageProjectISOTypes},
        {"Frame Rates...", "menuManageFrameRates", &AppController::manageFrameRates,
         "menuManageProjectFrameRates", &Document::manageProjectFrameRates},
        {"Shutter Angles...", "menuManageShutterAngles", &AppController::manageShutterAngles,
         "menuManageProjectShutterAngleTypes", &Document::manageProjectShutterAngleTypes},
        {"F or T Stops...", "menuManageFOrTStops", &AppController::manageFOrTStops,
         "menuManageProjectFOrTStopTypes", &Document::manageProjectFOrTStopTypes},
        {"Film Stocks...", "menuManageFilmStocks", &AppController::manageFilmStocks,
         "menuManageProjectFilmStockTypes", &Document::manageProjectFilmStockTypes},
        {"Color Temperatures...", "menuManageColorTemperatures", &AppController::manageColorTemperatures,
         "menuManageProjectColorTemperatureTypes", &Document::manageProjectColorTemperatureTypes},
        {"Selects...", "menuManageSelectTypes", &AppController::manageSelectTypes,
         "menuManageProjectSelectTypes", &Document::manageProjectSelectTypes},
        {"Camera Bodies...", "menuManageCameraBodies", &AppController::manageCameraBodies,
         "menuManageProjectCameraTypes", &Document::manageProjectCameraTypes},
        {"Camera Modes...", "menuManageCameraModes", &AppController::manageCameraModes,
         "menuManageProjectCameraModeTypes", &Document::manageProjectCameraModeTypes},
        {"Shot Looks...", "menuManageShotLooks", &AppController::manageShotLooks,
         "menuManageProjectShotLooTypes", &Document::manageProjectShotLooTypes},
        {"Int/Exts...", "menuManageIntExts", &AppController::manageIntExts, "menuManageProjectIntExts",
         &Document::manageProjectIntExts},
        {"Day/Night...", "menuManageDayNights", &AppController::manageDayNights, "menuManageProjectDayNights",
         &Document::manageProjectDayNights},
        {"Character Types...", "menuManageCharacterTypes", &AppController::manageCharacterTypes,
         "menuManageProjectCharacterTypes", &Document::manageProjectCharacterTypes},
    };
    for (const auto &item : items) {
        QAction *m = masters->addAction(localized(QString::fromLatin1(item.text)));
        m->setObjectName(QString::fromLatin1(item.masterName));
        // The member pointer and the name are copied into the closure because the table is local
        // and gone by the time of a click. The name is read here, so it has to be set on the
        // action first or the label would be empty.
        connect(m, &QAction::triggered, this, [this, action = item.master, name = m->objectName()] {
            Alerts::guarded(QStringLiteral("AppController, %1 - step 1").arg(name),
                            [&] { (this->*action)(nullptr); });
        });
        QAction *p = production->addAction(localized(QString::fromLatin1(item.text)));
        p->setObjectName(QString::fromLatin1(item.productionName));
        connect(p, &QAction::triggered, this, [action = item.production, name = p->objectName()] {
            Alerts::guarded(QStringLiteral("Document, %1 - step 1").arg(name), [&] {
                // The document is fetched on the click instead of being captured while building,
                // so the command follows the window in use and no pointer to a closed document is
                // kept. With none in front the click does nothing.
                if (Document *document = DocumentController::sharedDocumentController().frontDocument())
                    (document->*action)(nullptr);
            });
        });
    }
    // The production's lists act on the production in front.
    connect(production, &QMenu::aboutToShow, production, [production] {
        // The state is worked out afresh each time the submenu opens, not while it stays open. The
        // null check in the click handler covers a document that goes away in between.
        const bool open = DocumentController::sharedDocumentController().frontDocument() != nullptr;
        for (QAction *a : production->actions())
            a->setEnabled(open);
    });
}
