/*
 * Brings up the windows and dialogs that work on one production document, and closes a character's
 * window on request. Most handlers only name a window class with its nib or storyboard entry; the
 * helpers in the anonymous namespaces then reuse an open window, build another one, or run a
 * dialog modally and close it. The character, report layout and photo windows need data of their
 * own, so their set-up is written out beside the call. Windows attached to the document are found
 * again by later calls, by class or by class plus a condition. New controllers are set up before
 * they are shown or run.
 */
#include "app/DefaultsWindowController.h"
#include "app/Document.h"
#include "app/WindowOpeners.h"
#include "breakdown/ActorsWindowController.h"
#include "breakdown/CharacterViewController.h"
#include "breakdown/CharacterWindowController.h"
#include "breakdown/CharactersWindowController.h"
#include "dailies/ReportGroupsWindowController.h"
#include "lining/ScratchPadWindowController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/data/records/Character.h"
#include "reports/ReportOptionsFacingPage.h"
#include "reports/ReportOptionsFacingPagesWindowController.h"
#include "reports/ReportStylesWindowController.h"
#include "scenes/LocationsWindowController.h"
#include "shootdays/ShootDayListPane.h"
#include "shootdays/ShootDaysMainWindowController.h"
#include "shootdays/ShootDaysViewController.h"
#include "takes/CameraReloadWindowController.h"
#include "takes/ColorCodingWindowController.h"
#include "takes/GrabPhotosWindowController.h"
#include "takes/PhotoNavigatorWindowController.h"
#include "takes/RepPhotosWindowController.h" // photos

#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

// The openers of the production's windows. A window that is open already comes to the front; the document's
// window controllers are the only registry of its open windows, walked in their order.

namespace {
// A single storyboard window: the document's open one of class T comes to the front, nothing refreshed;
// otherwise a new one from the table is attached, set to the production's list, brought to the front and
// refreshed.
template <class T>
void openSingleStoryboardWindow(Document *document, const char *storyboard, const char *identifier)
{
    // The first lambda builds and sets up a controller, the second refreshes it. The first
    // captures the parameters by reference, so it may only be used while this call is running and
    // must not be kept for later.
    document->template bringForwardOrOpen<T>(
        [&]() -> T * {
            WindowController *made =
                WindowOpeners::instantiate(QString::fromLatin1(storyboard), QString::fromLatin1(identifier));
            auto *controller = dynamic_cast<T *>(made);
            // instantiate hands back the base type, so the cast checks that the storyboard entry
            // really is a T. If it is not, the object is deleted here instead of being set up, and
            // null goes back to the caller. When made is itself null, the delete does nothing.
            if (!controller) {
                delete made;
                return nullptr;
            }
            // The list of this production, not the master one (setManagingMaster: NO).
            WindowOpeners::setManagingMaster(controller, false, document->currentProduction());
            return controller;
        },
        [](T *controller) { WindowOpeners::refreshView(controller); });
}

// A single nib window: found by class, else made, attached and shown.
template <class T> void openSingleNibWindow(Document *document, const char *nib)
{
    // T is constructed directly, so there is no cast that could fail, and no refresh step is
    // passed. T needs a constructor that takes the nib name, the document and the production in
    // this order.
    document->template bringForwardOrOpen<T>(
        [&] { return new T(QString::fromLatin1(nib), document, document->currentProduction()); });
}

// A new nib window every time.
template <class T, class... Args> void openNewNibWindow(Document *document, const char *nib, Args &&...args)
{
    // Extra arguments follow the nib name, document and production in the constructor call;
    // grabPhotos passes its file list this way.
    auto *controller =
        new T(QString::fromLatin1(nib), document, document->currentProduction(), std::forward<Args>(args)...);
    document->addWindowController(controller);
    controller->showWindow();
}

bool isJpegFile(const QString &path)
{
    // Only the text after the last dot counts: "scene.12.JPEG" gives "JPEG" and passes, while a
    // file named just "jpg" has an empty suffix and fails. The file's contents are not looked at.
    const QString suffix = QFileInfo(path).suffix();
    return suffix.compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0 ||
           suffix.compare(QLatin1String("jpeg"), Qt::CaseInsensitive) == 0;
}
} // namespace

QString Document::baseFileName() const
{
    // Drops the folder and the last extension only: "Pilot.v2.ext" gives "Pilot.v2", where
    // baseName() would stop at "Pilot". An empty path gives an empty name.
    return QFileInfo(fileURL_).completeBaseName();
}

void Document::menuCharacters(QObject *)
{
    // The class, the storyboard name and the identifier must agree. If the identifier leads to a
    // controller of another class, the cast in the helper fails and no controller is set up.
    openSingleStoryboardWindow<CharactersWindowController>(this, "Characters", "charactersWindowController");
}

void Document::manageProductionReportGroups(QObject *)
{
    openSingleStoryboardWindow<ReportGroupsWindowController>(this, "ReportGroups",
                                                             "reportGroupsWindowController");
}

void Document::manageProductionReportLayouts(QObject *)
{
    // Does not go through openSingleStoryboardWindow because this controller is given the whole
    // document by setProductionDocument, not the production by setManagingMaster.
    bringForwardOrOpen<ReportStylesWindowController>(
        [&]() -> ReportStylesWindowController * {
            auto *controller = dynamic_cast<ReportStylesWindowController *>(WindowOpeners::instantiate(
                QStringLiteral("ReportStyles"), QStringLiteral("reportStylesWindowController")));
            // setManagingMasterReportStyles: NO, on this production, titled after its file
            if (controller)
                controller->setProductionDocument(this);
            return controller;
        },
        [](ReportStylesWindowController *controller) { WindowOpeners::refreshView(controller); });
}

void Document::manageProductionActors(QObject *)
{
    openSingleStoryboardWindow<ActorsWindowController>(this, "Actors", "actorsWindowController");
}

void Document::menuCameraRolls(QObject *)
{
    openSingleNibWindow<CameraReloadWindowController>(this, "CameraReloadWindowController");
}

void Document::photoNavigator(QObject *)
{
    openNewNibWindow<PhotoNavigatorWindowController>(this, "PhotoNavigatorWindowController");
}

void Document::menuSScratchPad(QObject *)
{
    openNewNibWindow<ScratchPadWindowController>(this, "ScratchPadWindowController");
}

void Document::grabPhotos(QObject *)
{
    const PanelResult panel = ModalRunner::current().openPanel(
        localized(QStringLiteral("Grab Photos")), {QStringLiteral("jpg"), QStringLiteral("jpeg")},
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), false, true);
    if (!panel.accepted)
        return;
    // Names on this system tell letter case apart: "IMG_0001.JPG" is a JPEG as much as "img_0001.jpg".
    QList<QUrl> files;
    // The picked paths are filtered again by name. With "IMG_1.JPG" and "notes.png" picked, only
    // the first becomes a file URL in the list.
    for (const QString &path : panel.paths)
        if (isJpegFile(path))
            files.append(QUrl::fromLocalFile(path));
    // With no JPEG left the handler ends quietly, so the photo window is never opened on an empty
    // list.
    if (files.isEmpty())
        return;
    openNewNibWindow<GrabPhotosWindowController>(this, "GrabPhotosWindowController", files);
}

void Document::manageProductionColorCodes(QObject *)
{
    // initWithWindowNibName:documentDelegate:
    auto *controller = new ColorCodingWindowController(QStringLiteral("ColorCodingWindowController"), this);
    // The dialog is run modally instead of being shown with showWindow, and close follows once
    // runModal has returned. This handler does not add the controller to the document's window
    // list.
    controller->runModal();
    controller->close();
}

void Document::manageProductionDefaults(QObject *)
{
    // initWithWindowNibName:documentDelegate:
    auto *controller = new DefaultsWindowController(QStringLiteral("DefaultsWindowController"), this);
    controller->runModal();
    controller->close();
}

namespace {
// Runs the options dialog shared by two reports; the number passed on to configureForProduction
// tells them apart, 1 from facingPageOptions and 2 from detailedEditorsLogOptions.
void runReportOptions(Document *document, int report)
{
    WindowController *made = WindowOpeners::instantiate(
        QStringLiteral("ReportOptionsFacingPage"), QStringLiteral("reportOptionsFacingPageWindowController"));
    auto *controller = dynamic_cast<ReportOptionsFacingPagesWindowController *>(made);
    if (!controller) {
        delete made;
        return;
    }
    // window() is called for its effect alone, as its result is dropped. It comes before
    // reportOptions() is used, and the options are configured before the dialog runs, so the user
    // sees them for the right production and report.
    controller->window();
    controller->reportOptions()->configureForProduction(document->currentProduction(), report);
    controller->runModal();
    controller->close();
}
} // namespace

void Document::facingPageOptions(QObject *)
{
    runReportOptions(this, 1);
}

void Document::detailedEditorsLogOptions(QObject *)
{
    runReportOptions(this, 2);
}

void Document::showScenesList(QObject *)
{
    // The scenes window is recognised by having the same nib name as the document itself, not by
    // its class. The first match comes to the front and ends the walk; with no match nothing
    // happens, as this handler does not create a window.
    for (WindowController *controller : windowControllers())
        if (controller->windowNibName() == windowNibName()) {
            WindowOpeners::makeKeyAndOrderFront(controller);
            return;
        }
}

void Document::openCharacterWithCharactersWithTitle(const QString &characterUUID,
                                                    const QStringList &characters, const QString &title)
{
    // A window is reused only if both the character and the title it was opened from match. The
    // same character reached from two titles therefore gets two windows. A reused window keeps the
    // list it already has; the characters argument goes only into a new one.
    bringForwardOrOpenMatching<CharacterWindowController>(
        [&](CharacterWindowController *c) {
            return c->characterUUID() == characterUUID &&
                   c->characterViewController()->charactersFrom() == title;
        },
        [&]() -> CharacterWindowController * {
            WindowController *made = WindowOpeners::instantiate(QStringLiteral("Character"),
                                                                QStringLiteral("characterWindowController"));
            auto *controller = dynamic_cast<CharacterWindowController *>(made);
            if (!controller) {
                delete made;
                return nullptr;
            }
            // The UUID is set on the window controller as well as on its view controller, because
            // the match above reads it from the window controller. The view controller gets its
            // UUID last, when its production, document, title and list are already in place.
            controller->setCharacterUUID(characterUUID);
            CharacterViewController *content = controller->characterViewController();
            content->setProduction(currentProduction_);
            content->setDocument(this);
            content->setCharactersFrom(title);
            content->setCharactersList(characters);
            content->setCharacterUUID(characterUUID);
            return controller;
        });
}

void Document::closeCharacter(const std::shared_ptr<Character> &character)
{
    if (!character)
        return;
    // Compares the character that the view shows now, whatever title the window was opened from. A
    // window whose view has no character is passed over, and if none matches nothing is closed.
    if (auto *open = windowControllerOfType<CharacterWindowController>([&](CharacterWindowController *c) {
            const auto shown = c->characterViewController()->character();
            return shown && shown->characterUUID() == character->characterUUID();
        }))
        open->close();
}

// ---- shoot days: the locations and shoot-day windows ----

void Document::menuLocations(QObject *)
{
    openSingleNibWindow<LocationsWindowController>(this, "LocationsWindowController");
}

namespace {
// The document's shoot-day window, brought to the front; a new one is attached and shown, and loading it
// configures its view and fetches the days.
ShootDaysMainWindowController *openShootDaysWindow(Document *document)
{
    // The document pointer is captured by value. The controller takes only the document, with no
    // nib name or production, and is returned so that menuPNewShootDay can go on working with it.
    return document->bringForwardOrOpen<ShootDaysMainWindowController>(
        [document] { return new ShootDaysMainWindowController(document); });
}
} // namespace

void Document::menuShootDays(QObject *)
{
    openShootDaysWindow(this);
}

void Document::menuPNewShootDay(QObject *)
{
    // Opening the window comes first because the new day is added through its list pane. If the
    // window has no view controller, the window still comes up but no day is added.
    if (ShootDaysViewController *days = openShootDaysWindow(this)->viewController())
        days->listPane().addShootDay(this);
}

// --- photos (photos) ---
// The representative-photos windows: a new one every time, attached to the document and shown.

namespace {
// The callers below differ only in the RepPhotosWindowController function that builds the
// controller for a take, a scene or a list of scenes; attaching and showing happen here for all of
// them.
void showRepPhotosWindow(Document *document, RepPhotosWindowController *controller)
{
    document->addWindowController(controller);
    controller->showWindow();
}
const QString kRepPhotosNib = QStringLiteral("RepPhotosWindowController");
} // namespace

void Document::showPhotosForTakeUUID(const QString &takeUUID)
{
    showRepPhotosWindow(
        this, RepPhotosWindowController::forTakeUUID(kRepPhotosNib, this, currentProduction_, takeUUID));
}

void Document::showOtherTakePhotosForScenesInTakeUUID(const QString &takeUUID)
{
    showRepPhotosWindow(this, RepPhotosWindowController::otherShotsForScenesInTakeUUID(
                                  kRepPhotosNib, this, currentProduction_, takeUUID));
}

void Document::showPhotosForSceneUUID(const QString &sceneUUID)
{
    showRepPhotosWindow(
        this, RepPhotosWindowController::forSceneUUID(kRepPhotosNib, this, currentProduction_, sceneUUID));
}

void Document::showRepPhotosForScenes(const RecordList<Scene> &scenes)
{
    showRepPhotosWindow(
        this, RepPhotosWindowController::forScenes(kRepPhotosNib, this, currentProduction_, scenes));
}
// --- end of photos ---
