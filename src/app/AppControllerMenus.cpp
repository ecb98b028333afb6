/*
 * Builds the production, shot and preferences commands, keeps their enabled states, titles and
 * ticks current, and puts the same menus on each window that can carry a bar. Clicks go through
 * guarded closures to the front document, to this controller or to the front shot window, looked
 * up when the click arrives. Opening a menu or changing the focus window runs
 * updateMenusForFrontDocument, which asks the document or validateMenuItem about each action.
 * Master options are stored in the master data, after which the front document refreshes its
 * items; recent files live in the user defaults. The main, File and Open Recent menus must exist
 * before buildProductionMenus runs.
 */
#include "app/AppController.h"

#include "app/DefaultsWindowController.h"
#include "app/Document.h"
#include "app/DocumentController.h"
#include "app/DocumentSharing.h"
#include "app/WindowOpeners.h"
#include "breakdown/CharactersViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/MasterData.h"
#include "shot/ShotWindowController.h"
#include "takes/ColorCodingWindowController.h"
#include "takes/VideoWindowController.h"
#include "ui/Alerts.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QWindow>
#include <algorithm>
#include <functional>

// The application menus: the production menu whose check marks follow the production in front, the shot menu,
// the master options of the Preferences menu, and the menu bar every production window carries.

namespace {
const QString kRecentDocuments = QStringLiteral("KORVANERecentDocuments");
// noteRecentDocument trims the stored list to this length after putting the newest path first, so
// the oldest entries are the ones that drop off.
const int kRecentDocumentsKept = 10;

// The text goes through localized() while the object name stays fixed, so code that looks an
// action up by name, or labels a guarded call with it, does not depend on the language. The menu
// owns the new action.
QAction *item(QMenu *menu, const QString &text, const char *name, bool checkable = false)
{
    QAction *a = menu->addAction(localized(text));
    a->setObjectName(QString::fromLatin1(name));
    a->setCheckable(checkable);
    return a;
}

// Every action of a menu and its submenus.
void collectActions(QMenu *menu, QList<QAction *> &into)
{
    for (QAction *a : menu->actions()) {
        // Separators have no state to validate. Leaving them out also keeps them from being passed
        // to a document's validateMenuItem.
        if (a->isSeparator())
            continue;
        // An action that opens a submenu is replaced by the items inside it and is not listed
        // itself. Callers therefore never disable the submenu's own entry, and it can still be
        // opened when everything in it is grey.
        if (a->menu())
            collectActions(a->menu(), into);
        else
            into.append(a);
    }
}

} // namespace

// Connects an action to a command of whichever document is in front at the time of the click. The
// command receives that document and the action, and is not called when there is no front
// document. The item's check state is handed over as it was before the click, so the command is
// responsible for the new tick.
void AppController::connectDocumentItem(QAction *a, std::function<void(Document *, QAction *)> command)
{
    // The command is moved into the closure, which lives as long as the connection. The raw action
    // pointer is usable there because the signal can only come from an action that still exists.
    connect(a, &QAction::triggered, this, [a, command = std::move(command)] {
        // Qt has already flipped a checkable action when triggered is emitted. An unticked item
        // arrives ticked and is unticked again here, so the command reads "off" and can work out
        // "on" itself. setChecked does not emit triggered, so this cannot loop.
        if (a->isCheckable())
            a->setChecked(!a->isChecked());
        Alerts::guarded(QStringLiteral("Document, %1 - step 1").arg(a->objectName()), [&] {
            if (Document *front = DocumentController::sharedDocumentController().frontDocument())
                command(front, a);
        });
    });
}

// Fills the outlets that updateMenusForFrontDocument and validateMenuItem compare against, so it
// has to run before those outlets mean anything. It is a one-time step: a second call would add
// the menus again, point the outlets at the new actions and double the connections.
void AppController::buildProductionMenus()
{
    // A command of the production in front: a checkable item has already flipped when `triggered` arrives,
    // so it is set back first and the document's action reads the state as it was before the click.
    auto document = [this](QAction *a, auto action) {
        // std::invoke lets the same helper take a Document member function or a lambda with the
        // document as its first parameter. For member functions the QAction pointer converts to
        // the QObject sender they expect.
        connectDocumentItem(a,
                            [action](Document *front, QAction *item) { std::invoke(action, front, item); });
    };

    menuProduction = mainMenu_->addMenu(localized(QStringLiteral("P&roduction")));
    menuProduction->setObjectName(QStringLiteral("menuProduction"));
    QMenu *p = menuProduction;
    document(item(p, QStringLiteral("Characters..."), "menuCharacters"), &Document::menuCharacters);
    document(item(p, QStringLiteral("Locations..."), "menuLocations"), &Document::menuLocations);
    document(item(p, QStringLiteral("Departments/Titles..."), "menuManageProjectDepartments"),
             &Document::manageProjectDepartments);
    document(item(p, QStringLiteral("Crew..."), "menuProductionParticipants"), &Document::menuParticipants);
    // Items kept in a member can be reached later by other code; those passed straight to the
    // helper can only be found through the menu or by object name.
    menuPUnitManagement = item(p, QStringLiteral("Units..."), "menuPUnitManagement");
    document(menuPUnitManagement, &Document::menuPUnitManagement);
    menuProductionActors = item(p, QStringLiteral("Actors..."), "menuProductionActors");
    document(menuProductionActors, &Document::manageProductionActors);
    document(item(p, QStringLiteral("Report Groups..."), "menuProductionReportGroups"),
             &Document::manageProductionReportGroups);
    menuPLReportLayouts = item(p, QStringLiteral("Report Layouts..."), "menuPLReportLayouts");
    document(menuPLReportLayouts, &Document::manageProductionReportLayouts);
    document(item(p, QStringLiteral("Color Codes..."), "menuProductionColorCodes"),
             &Document::manageProductionColorCodes);
    document(item(p, QStringLiteral("Defaults..."), "menuProductionDefaults"),
             &Document::manageProductionDefaults);
    p->addSeparator();
    document(item(p, QStringLiteral("Shoot Days..."), "menuShootDays"), &Document::menuShootDays);
    document(item(p, QStringLiteral("New Shoot Day..."), "menuPNewShootDay"), &Document::menuPNewShootDay);
    p->addSeparator();
    document(item(p, QStringLiteral("Camera and Sound Rolls..."), "menuCameraRolls"),
             &Document::menuCameraRolls);
    document(item(p, QStringLiteral("Photo Navigator..."), "menuPhotoNavigator"), &Document::photoNavigator);
    document(item(p, QStringLiteral("Grab Photos..."), "menuGrabPhotos"), &Document::grabPhotos);
    document(item(p, QStringLiteral("Scratch Pad..."), "menuSScratchPad"), &Document::menuSScratchPad);
    document(item(p, QStringLiteral("Scenes List"), "menuShowScenesList"), &Document::showScenesList);
    document(item(p, QStringLiteral("Script Revisions..."), "menuScriptRevisions"),
             &Document::menuScriptRevisions);
    document(item(p, QStringLiteral("Full Script..."), "menuShowFullScript"), &Document::showFullScript);
    p->addSeparator();

    QMenu *options = p->addMenu(localized(QStringLiteral("Production Options")));
    options->setObjectName(QStringLiteral("menuProductionOptions"));
    // What these items change, against the Preferences items of the same names.
    QAction *scope = options->addAction(localized(QStringLiteral("This production only (Preferences holds "
                                                                 "the defaults)")));
    scope->setObjectName(QStringLiteral("menuProductionOptionsScope"));
    // This property makes updateMenusForFrontDocument skip the line. Without it the label would be
    // sent to the document for validation and might be enabled like a command.
    scope->setProperty("menuLabel", true);
    scope->setEnabled(false);
    options->addSeparator();
    // Each row ties a text, an object name, the member that keeps the action and the document
    // method it triggers. A new option needs all four, and the outlet must be a member of this
    // class because the loop writes through it.
    const struct {
        const char *text;
        const char *name;
        QAction *AppController::*outlet;
        void (Document::*action)(QObject *);
    } toggles[] = {
        {"Show Shot Look on Camera Lines", "menuProductionShowShotLookOnCameraLines",
         &AppController::menuProductionShowShotLookOnCameraLines,
         &Document::showShotLookOnCameraLinesChangedForProduction},
        {"Camera Lines Share Slate Heading", "menuProductionCameraLinesShareSlateHeading",
         &AppController::menuProductionCameraLinesShareSlateHeading,
         &Document::cameraLinesShareSlateHeadingChangedForProduction},
        {"Show Camera Body on Camera Lines", "menuProductionShowCameraBodyOnCameraLines",
         &AppController::menuProductionShowCameraBodyOnCameraLines,
         &Document::showCameraBodyOnCameraLinesChangedForProduction},
        {"Number Dialogue", "menuProductionNumberDialogue", &AppController::menuProductionNumberDialogue,
         &Document::numberDialogueChangedForProduction},
        {"Show Action Notes on Lined Script", "menuProductionShowActionNotesOnLinedScript",
         &AppController::menuProductionShowActionNotesOnLinedScript,
         &Document::showActionNotesOnLinedScriptChangedForProduction},
        {"Show Dialogue Changes on Lined Script", "menuProductionShowDialogueChangesOnLinedScript",
         &AppController::menuProductionShowDialogueChangesOnLinedScript,
         &Document::showDialogueChangesOnLinedScriptChangedForProduction},
        {"Show Scene Numbers on Reports", "menuProductionShowSceneNumbersOnReports",
         &AppController::menuProductionShowSceneNumbersOnReports,
         &Document::showSceneNumbersInReportsChangedForProduction},
        {"Show Shoot Day on Reports", "menuProductionShowShootDayOnReports",
         &AppController::menuProductionShowShootDayOnReports, &Document::showShootDayOnReportsForProduction},
        {"Include Unit Progress Reports", "menuProductionIncludeUnitReports",
         &AppController::menuProductionIncludeUnitReports, &Document::includeUnitReportsChangedForProduction},
        {"Click and Flick Enabled", "menuProductionClickAndFlickEnabled",
         &AppController::menuProductionClickAndFlickEnabled,
         &Document::clickAndFlickEnabledChangedForProduction},
        {"Default Take as Complete", "menuProductionDefaultTakeComplete",
         &AppController::menuProductionDefaultTakeComplete,
         &Document::defaultTakeCompleteChangedForProduction},
        {"Substitute Entire Speech", "menuProductionSubstituteEntireSpeech",
         &AppController::menuProductionSubstituteEntireSpeech, &Document::substituteEntireSpeechChanged},
        {"Hide Clip Numbers", "menuProductionHideClipNumbers", &AppController::menuProductionHideClipNumbers,
         &Document::hideClipNumbersChanged},
        {"Use Stopwatch for Take Time", "menuProductionUseStopwatchForTakeTime",
         &AppController::menuProductionUseStopwatchForTakeTime, &Document::useStopwatchForTakeTimeChanged},
        {"Use Editor Description", "menuProductionUseEditorDescription",
         &AppController::menuProductionUseEditorDescription,
         &Document::useEditorDescriptionChangedForProduction},
        {"Show Character Numbers on Breakdown", "menuProductionShowCharacterNumbersOnBreakdown",
         &AppController::menuProductionShowCharacterNumbersOnBreakdown,
         &Document::showCharacterNumbersOnBreakdownChangedForProduction},
        {"Include Character List with Breakdown", "menuProductionIncludeCharacterListWithBreakdown",
         &AppController::menuProductionIncludeCharacterListWithBreakdown,
         &Document::includeCharacterListWithBreakdown},
    };
    for (const auto &t : toggles) {
        // Created as checkable, which is what makes connectDocumentItem undo Qt's flip before the
        // document method runs.
        QAction *a = item(options, QString::fromLatin1(t.text), t.name, true);
        // Writes the new action into the member the row names, so the table replaces one
        // assignment per option.
        this->*t.outlet = a;
        document(a, t.action);
    }
    QMenu *styles = options->addMenu(localized(QStringLiteral("Progress Report Style")));
    // The three styles are separate checkable actions without an action group, so Qt does not
    // untick the others when one is chosen. The same holds for the slate numbering methods below.
    menuProductionProgressReportStyle1 =
        item(styles, QStringLiteral("Style 1"), "menuProductionProgressReportStyle1", true);
    menuProductionProgressReportStyle2 =
        item(styles, QStringLiteral("Style 2"), "menuProductionProgressReportStyle2", true);
    menuProductionProgressReportStyle3 =
        item(styles, QStringLiteral("Style 3"), "menuProductionProgressReportStyle3", true);
    QMenu *slates = options->addMenu(localized(QStringLiteral("Slate Numbering Method")));
    menuProductionSlateNumberingMethod1 =
        item(slates, QStringLiteral("Method 1"), "menuProductionSlateNumberingMethod1", true);
    menuProductionSlateNumberingMethod2 =
        item(slates, QStringLiteral("Method 2"), "menuProductionSlateNumberingMethod2", true);
    menuProductionSlateNumberingMethod3 =
        item(slates, QStringLiteral("Method 3"), "menuProductionSlateNumberingMethod3", true);
    // Tags count from 1 in the order of the list, so Style 1 carries 1 and Style 3 carries 3. The
    // three items share one document method, and the tag is what tells them apart; reordering the
    // list would change what each item means.
    int tag = 1;
    for (QAction *a : {menuProductionProgressReportStyle1, menuProductionProgressReportStyle2,
                       menuProductionProgressReportStyle3}) {
        a->setData(tag++);
        document(a, &Document::progressReportStyleChangedForProduction);
    }
    // The count restarts so the methods are numbered 1 to 3 as well, not 4 to 6.
    tag = 1;
    for (QAction *a : {menuProductionSlateNumberingMethod1, menuProductionSlateNumberingMethod2,
                       menuProductionSlateNumberingMethod3}) {
        a->setData(tag++);
        document(a, &Document::slateNumberingMethodChangedForProduction);
    }

    QMenu *reports = p->addMenu(localized(QStringLiteral("Report Options")));
    reports->setObjectName(QStringLiteral("menuProductionReportOptions"));
    menuCoverageIncludeAllPhotos =
        item(reports, QStringLiteral("Coverage Includes All Photos"), "menuCoverageIncludeAllPhotos", true);
    menuREditorLogCircleOnly =
        item(reports, QStringLiteral("Editor's Log: Circled Takes Only"), "menuREditorLogCircleOnly", true);
    menuREditorLogRedCircleOnly = item(reports, QStringLiteral("Editor's Log: Red Circled Takes Only"),
                                       "menuREditorLogRedCircleOnly", true);
    menuRTimecodeLogCircleOnly =
        item(reports, QStringLiteral("Timecode Log: Circled Takes Only"), "menuRTimecodeLogCircleOnly", true);
    menuRTimecodeLogPhotosCircleOnly =
        item(reports, QStringLiteral("Timecode Log Photos: Circled Takes Only"),
             "menuRTimecodeLogPhotosCircleOnly", true);
    // The day's report options work while the shoot-day window shows a day.
    menuCoverageIncludeAllPhotos->setProperty("needsShootDay", true);
    document(menuCoverageIncludeAllPhotos, &Document::coverageIncludeAllPhotos);
    // Four items share one method, with tags in list order: circled editor's log 1, red circled
    // editor's log 2, circled timecode log 3, timecode log photos 4. The order of this list is
    // therefore part of the behaviour, though the menu order is set separately above.
    int circleTag = 1;
    for (QAction *a : {menuREditorLogCircleOnly, menuREditorLogRedCircleOnly, menuRTimecodeLogCircleOnly,
                       menuRTimecodeLogPhotosCircleOnly}) {
        a->setData(circleTag++);
        a->setProperty("needsShootDay", true);
        document(a, &Document::circleTakesOnlyChanged);
    }
    menuRLongFormIncludeERT =
        item(reports, QStringLiteral("Long Form Breakdown: Include Times"), "menuRLongFormIncludeERT", true);
    document(menuRLongFormIncludeERT, &Document::longFormIncludeERTChanged);
    menuRShortFormIncludeERT = item(reports, QStringLiteral("Short Form Breakdown: Include Times"),
                                    "menuRShortFormIncludeERT", true);
    document(menuRShortFormIncludeERT, &Document::shortFormIncludeERTChanged);
    reports->addSeparator();
    document(item(reports, QStringLiteral("Facing Page Options..."), "menuFacingPageOptions"),
             &Document::facingPageOptions);
    document(
        item(reports, QStringLiteral("Detailed Editor's Log Options..."), "menuDetailedEditorsLogOptions"),
        &Document::detailedEditorsLogOptions);
    p->addSeparator();

    // These two are not tied to a document. They are connected further down to methods of this
    // controller, and the document validation leaves them out.
    menuPSetTimecode = item(p, QStringLiteral("Set Timecode..."), "menuPSetTimecode");
    menuPClearTimecode = item(p, QStringLiteral("Clear Timecode"), "menuPClearTimecode");
    p->addSeparator();
    document(item(p, QStringLiteral("Add Scenes for Commercial..."), "menuAddScenesForCommercial"),
             &Document::menuAddScenesForCommercial);
    document(item(p, QStringLiteral("Compact File"), "menuFCompactFile"), &Document::menuFCompactFile);
    document(item(p, QStringLiteral("Audit Eighths Changed"), "menuAuditEighthsChanged"),
             &Document::auditEighthsChanged);
    document(item(p, QStringLiteral("Reset Eighths Changes Log"), "menuResetEighthsChangesLog"),
             &Document::resetEighthsChangesLog);
    document(item(p, QStringLiteral("Object Counts"), "menuPrintObjectCounts"), &Document::printObjectCounts);
    document(item(p, QStringLiteral("Korvane Backup"), "menuKorvaneBackup"), &Document::menuKorvaneBackup);
    QMenu *sharing = p->addMenu(localized(QStringLiteral("Data Sharing")));
    sharing->setObjectName(QStringLiteral("menuProductionDataSharing"));
    // The sharing commands belong to an object reached through the document, so a lambda stands in
    // for a member pointer. They still pass through connectDocumentItem and so need a front
    // document.
    document(
        item(sharing, QStringLiteral("Check for Accepted Invitations"), "menuCheckForAcceptedInvitations"),
        [](Document *d, QAction *sender) { d->sharing().checkForAcceptedInvitations(sender); });
    document(
        item(sharing, QStringLiteral("Update Participant Contact Info"), "menuUpdateParticipantContactInfo"),
        [](Document *d, QAction *sender) { d->sharing().updateContactInfo(sender); });
    document(item(sharing, QStringLiteral("Reset for Publication..."), "menuResetForPublication"),
             [](Document *d, QAction *sender) { d->sharing().resetForPublication(sender); });

    QMenu *shot = mainMenu_->addMenu(localized(QStringLiteral("&Shot")));
    shot->setObjectName(QStringLiteral("menuShot"));
    menuLiveVideoFeed = item(shot, QStringLiteral("Grab Live Video Feed"), "menuLiveVideoFeed");
    menuPToggleVideo = item(shot, QStringLiteral("Show Video Window"), "menuPToggleVideo");
    shot->addSeparator();
    menuSRollTake = item(shot, QStringLiteral("Roll Take"), "menuSRollTake");
    // The kinds 1, 2 and 3 stored on the roll items are used by validateMenuItem both as indexes
    // into its title arrays and for comparison with the kind now rolling. Zero is left out because
    // there it stands for nothing rolling.
    menuSRollTake->setData(1);
    menuSRollPickup = item(shot, QStringLiteral("Roll Pick Up"), "menuSRollPickup");
    menuSRollPickup->setData(2);
    menuSRollContinuous = item(shot, QStringLiteral("Roll Continuous"), "menuSRollContinuous");
    menuSRollContinuous->setData(3);
    menuSCapturePhoto = item(shot, QStringLiteral("Capture Photo"), "menuSCapturePhoto");
    shot->addSeparator();
    menuShotRenumberDialogue = item(shot, QStringLiteral("Renumber Dialogue..."), "menuShotRenumberDialogue");
    // Connects an item to a method of this controller and passes the action as sender, so one
    // method shared by several items can read the data of the one clicked. Nothing flips a tick
    // back here, which suits these items since none of them is checkable.
    auto app = [this](QAction *a, void (AppController::*action)(QObject *)) {
        connect(a, &QAction::triggered, this, [this, a, action] {
            Alerts::guarded(QStringLiteral("App Controller, %1").arg(a->objectName()),
                            [&] { (this->*action)(a); });
        });
    };
    app(menuPSetTimecode, &AppController::menuSetTimecode);
    app(menuPClearTimecode, &AppController::menuClearTimecode);
    app(menuLiveVideoFeed, &AppController::menuLiveVideoFeedAction);
    app(menuPToggleVideo, &AppController::toggleVideoWindow);
    for (QAction *a : {menuSRollTake, menuSRollPickup, menuSRollContinuous})
        app(a, &AppController::rollCameraForOnlyOpenShotWindow);
    app(menuSCapturePhoto, &AppController::capturePhotoForRollingShotWindow);
    // The front shot window is looked up on the click, and no guarded call is made when there is
    // none. The method takes no sender, so this item does not use the helper above.
    connect(menuShotRenumberDialogue, &QAction::triggered, this, [this] {
        if (ShotWindowController *front = frontShotWindow())
            Alerts::guarded(QStringLiteral("Shot Window, renumberSelectedDialogue:"),
                            [front] { front->renumberSelectedDialogue(); });
    });

    // Every menu checks its items just before it opens, as the platform validates menu items.
    for (QMenu *menu : {menuProduction, options, styles, slates, reports, shot, menuFile})
        connect(menu, &QMenu::aboutToShow, this, &AppController::updateMenusForFrontDocument);
    // Opening a menu is not the only moment that matters: the front document can change with the
    // focus window while all menus are closed. This extra refresh keeps enabled states in step for
    // keyboard shortcuts, which do not open a menu first.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &AppController::updateMenusForFrontDocument);
    // Open Recent is filled only when it is about to open, so changes to the stored list need no
    // notification to reach the menu.
    connect(menuOpenRecent, &QMenu::aboutToShow, this, &AppController::rebuildOpenRecentMenu);
}

// Connects preference items that already exist, then appends further master items to the same
// menu. The outlets in the table, the style and method items and the participants item must be set
// beforehand, because they are dereferenced without a null check. It should run once, as each call
// would add another connection and another set of items.
void AppController::connectMasterOptions()
{
    // Counterpart of connectDocumentItem for commands that do not need a front document. It
    // enables the item straight away and passes the action as the sender.
    auto connectItem = [this](QAction *a, std::function<void(QObject *)> action) {
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [a, action = std::move(action)] {
            if (a->isCheckable())
                a->setChecked(!a->isChecked()); // the action reads the state before the click
            Alerts::guarded(QStringLiteral("App Controller, %1").arg(a->objectName()), [&] { action(a); });
        });
    };
    // Rows hold pointers to members, not action pointers, and are resolved against this object in
    // the loop below. Each outlet must be paired with the method that writes its own setting,
    // since the compiler would accept any other pairing.
    const struct {
        QAction *AppController::*outlet;
        void (AppController::*action)(QObject *);
    } toggles[] = {
        {&AppController::menuNumberDialogue, &AppController::numberDialogueChanged},
        {&AppController::menuShowShotLookOnCameraLines, &AppController::showShotLookOnCameraLinesChanged},
        {&AppController::menuCameraLinesShareSlateHeading,
         &AppController::cameraLinesShareSlateHeadingChanged},
        {&AppController::menuShowCameraBodyOnCameraLines, &AppController::showCameraBodyOnCameraLinesChanged},
        {&AppController::menuShowActionNotesOnLinedScript,
         &AppController::showActionNotesOnLinedScriptChanged},
        {&AppController::menuShowDialogueChangesOnLinedScript,
         &AppController::showDialogueChangesOnLinedScriptChanged},
        {&AppController::menuShowSceneNumbersOnReports, &AppController::showSceneNumbersInReportsChanged},
        {&AppController::menuShowShootDayOnReports, &AppController::showShootDayOnReportsChanged},
        {&AppController::menuIncludeUnitReports, &AppController::includeUnitReportsChanged},
        {&AppController::menuClickAndFlickEnabled, &AppController::clickAndFlickChanged},
        {&AppController::menuDefaultTakeComplete, &AppController::defaultTakeCompleteChanged},
        {&AppController::menuUseStopwatchForTakeTime, &AppController::useStopwatchForTakeTimeChanged},
        {&AppController::menuUseEditorDescription, &AppController::useEditorDescriptionChanged},
        {&AppController::menuSubstituteEntireSpeech, &AppController::substituteEntireSpeechChanged},
        {&AppController::menuHideClipNumbers, &AppController::hideClipNumbersChanged},
        {&AppController::menuPVideoOnTop, &AppController::videoAlwaysOnTopChanged},
    };
    // The row's method pointer is copied into the closure because the table ends with this
    // function while the connection lives on.
    for (const auto &t : toggles)
        connectItem(this->*t.outlet, [this, action = t.action](QObject *sender) { (this->*action)(sender); });
    // masterChoice stores this tag as the setting and ticks by position, so the numbers must start
    // at 1 and follow the order of the lists passed in progressReportStyleChanged and
    // slateNumberingMethodChanged.
    int tag = 1;
    for (QAction *a : {menuProgressReportStyle1, menuProgressReportStyle2, menuProgressReportStyle3}) {
        a->setData(tag++);
        connectItem(a, [this](QObject *sender) { progressReportStyleChanged(sender); });
    }
    tag = 1;
    for (QAction *a : {menuSlateNumberingMethod1, menuSlateNumberingMethod2, menuSlateNumberingMethod3}) {
        a->setData(tag++);
        connectItem(a, [this](QObject *sender) { slateNumberingMethodChanged(sender); });
    }
    // Although it sits among the preferences, this item opens the participants of the front
    // document. It is enabled here at first, and updateMenusForFrontDocument later greys it out
    // whenever no document is in front.
    connectItem(menuPParticipants, [](QObject *sender) {
        if (Document *front = DocumentController::sharedDocumentController().frontDocument())
            front->menuParticipants(sender);
    });
    // The menu is found through the action's parent. If that parent is not a QMenu, everything
    // below is left out, including the data sharing options, while the connections made above stay
    // in place.
    auto *preferences = qobject_cast<QMenu *>(menuPParticipants->parent());
    if (!preferences)
        return;
    preferences->addSeparator();
    menuManageDefaults = item(preferences, QStringLiteral("Master Defaults..."), "menuManageDefaults");
    connectItem(menuManageDefaults, [this](QObject *sender) { manageDefaults(sender); });
    menuManageColorCodes = item(preferences, QStringLiteral("Master Color Codes..."), "menuManageColorCodes");
    connectItem(menuManageColorCodes, [this](QObject *sender) { manageColorCodes(sender); });
    const struct {
        const char *text;
        const char *name;
        void (AppController::*action)(QObject *);
    } masters[] = {
        {"Master Departments...", "menuManageDepartments", &AppController::manageDepartments},
        {"Saved Actors...", "menuManageActors", &AppController::manageActors},
        {"Master Report Groups...", "menuManageReportGroups", &AppController::manageReportGroups},
        {"Master Report Layouts...", "menuManageReportLayouts", &AppController::manageReportLayouts},
    };
    // Each entry is created and connected in one step. These items are not checkable, so the
    // flip-back in connectItem does not touch them.
    for (const auto &m : masters)
        connectItem(item(preferences, QString::fromLatin1(m.text), m.name),
                    [this, action = m.action](QObject *sender) { (this->*action)(sender); });
    buildDataSharingOptions(preferences);
}

// Adds the sharing submenu and fills menuPublishFrequency, the list showDataSharingOptions goes
// through. Because actions are appended, a second call would leave two sets of paces in that list.
void AppController::buildDataSharingOptions(QMenu *preferences)
{
    // How often an open published production looks for the others' changes or publishes its own, and
    // whether opening one fetches waiting changes at once: the user's own settings, for every production.
    preferences->addSeparator();
    QMenu *sharing = preferences->addMenu(localized(QStringLiteral("Data Sharing")));
    sharing->setObjectName(QStringLiteral("menuDataSharingOptions"));
    // The value column is what gets stored, as text. showDataSharingOptions compares the same
    // strings, so both the values and their type must stay alike on each side.
    const struct {
        const char *text;
        const char *name;
        const char *value;
    } paces[] = {
        {"Check for Changes Every Minute", "menuPublishFrequency0", "0"},
        {"Publish Every 10 Minutes", "menuPublishFrequency1", "1"},
        {"Publish Every 30 Minutes", "menuPublishFrequency2", "2"},
        {"Publish Only When Asked", "menuPublishFrequencyNever", "9"},
    };
    for (const auto &pace : paces) {
        QAction *a = item(sharing, QString::fromLatin1(pace.text), pace.name, true);
        a->setData(QString::fromLatin1(pace.value));
        menuPublishFrequency.append(a);
        // This does not flip the tick back as the other checkable items do. Once the value is
        // stored, all four ticks are set again from it, so clicking the pace already in force
        // leaves it ticked and a new choice unticks the old one.
        connect(a, &QAction::triggered, this, [this, a] {
            Alerts::guarded(QStringLiteral("App Controller, publishFrequencyChanged:"), [&] {
                const auto data = masterData();
                if (!data)
                    return;
                // The value is written before the ticks are redrawn and before the notification
                // goes out, because the ticks are read from the stored setting and anyone reacting
                // to the notification should find the new pace there.
                data->setSettingValueForKey(a->data().toString(), QXPublishFrequency);
                showDataSharingOptions();
                // Every open production makes its timer again at the new pace.
                NotificationCenter::defaultCenter().post(QXPostChangesFrequenceyChangedNotification);
            });
        });
    }
    sharing->addSeparator();
    menuCheckForUpdatesOnOpeningFile =
        item(sharing, QStringLiteral("Download Waiting Changes When Opening a File"),
             "menuCheckForUpdatesOnOpeningFile", true);
    // Here the flag from the signal is the state after the click, so ticking the item stores "Y"
    // and unticking it stores "N". The tick is then set again from the stored value and does not
    // rest on the click alone.
    connect(menuCheckForUpdatesOnOpeningFile, &QAction::triggered, this, [this](bool on) {
        Alerts::guarded(QStringLiteral("App Controller, checkForUpdatesOnOpeningFileChanged:"), [&] {
            if (const auto data = masterData())
                data->setSettingValueForKey(on ? QStringLiteral("Y") : QStringLiteral("N"),
                                            QXCheckForUpdatesOnOpeningFile);
            showDataSharingOptions();
        });
    });
    // Gives the ticks their first state, which has to wait until both the pace items and the
    // opening option exist.
    showDataSharingOptions();
}

// Sets the sharing ticks from the stored settings and writes nothing, so it can be called after
// any change. Without master data the pace falls back to publishing only when asked and the
// opening option is unticked.
void AppController::showDataSharingOptions()
{
    // Only the master data already open: building the menus opens none.
    const auto master = masterData_;
    const QString pace = master ? master->settingValueForKey(QXPublishFrequency) : QString();
    // Checks whether the stored text belongs to one of the items. A stored "1" ticks the 10 minute
    // pace; a stored "5" matches none, so "9" is ticked instead and exactly one pace is shown in
    // either case.
    const bool known = std::any_of(menuPublishFrequency.cbegin(), menuPublishFrequency.cend(),
                                   [&](const QAction *a) { return a->data().toString() == pace; });
    // A value of none of the paces makes no timer: it reads as publishing only when asked.
    for (QAction *a : std::as_const(menuPublishFrequency))
        a->setChecked(a->data().toString() == (known ? pace : QStringLiteral("9")));
    // The option counts as on only for an exact "Y". Anything else, including a setting that was
    // never written, shows as off. The null check allows a call before the submenu has been built.
    if (menuCheckForUpdatesOnOpeningFile)
        menuCheckForUpdatesOnOpeningFile->setChecked(
            master && master->settingValueForKey(QXCheckForUpdatesOnOpeningFile) == QLatin1String("Y"));
}

// ---- menu validation ----

bool AppController::validateMenuItem(QAction *item)
{
    // The result is the enabled state the caller applies, but some branches also rewrite the
    // item's title, so this has to run again whenever the underlying state changes. Without a
    // video window the item is disabled and keeps its last title.
    if (item == menuPToggleVideo) {
        QWidget *video = videoWindowController_ ? videoWindowController_->window() : nullptr;
        if (!video)
            return false;
        item->setText(localized(video->isVisible() ? QStringLiteral("Hide Video Window")
                                                   : QStringLiteral("Show Video Window")));
        return true;
    }
    // Exactly one rolling shot window with video is required: with none there is nothing to
    // capture, and with two the target would be ambiguous.
    if (item == menuSCapturePhoto)
        return rollingShotWindowsWithVideo() == 1;
    // Both character reports depend on the characters list that is currently key, not on the front
    // document. No such list means disabled.
    if (item == menuCharacterBreakdownReport || item == menuCharacterOwedScenesReport) {
        const CharactersViewController *list = keyCharactersList();
        return list && list->validateReportMenuItem();
    }
    // The shot window decides for itself whether renumbering is possible; this only supplies the
    // window in front and answers no when there is none.
    if (item == menuShotRenumberDialogue) {
        ShotWindowController *front = frontShotWindow();
        return front && front->validateMenuItem(item);
    }
    if (item == menuSRollTake || item == menuSRollPickup || item == menuSRollContinuous) {
        const int kind = item->data().toInt();
        // The empty first entry fills index 0, so a kind of 1 to 3 can index both arrays directly.
        const QString roll[] = {QString(), QStringLiteral("Roll Take"), QStringLiteral("Roll Pick Up"),
                                QStringLiteral("Roll Continuous")};
        const QString cut[] = {QString(), QStringLiteral("Cut Take"), QStringLiteral("Cut Pick Up"),
                               QStringLiteral("Cut Continuous")};
        // openShotWindows returns how many shot windows are open and fills in the rolling kind,
        // where 0 means nothing is rolling.
        int rolling = 0;
        const int open = openShotWindows(&rolling);
        // Only the one open shot window's rolling kind reads as a cut; with more windows the items keep
        // their titles.
        item->setText(localized(open == 1 && rolling == kind ? cut[kind] : roll[kind]));
        // Rolling needs a single open window that is idle or already rolling this kind. With one
        // window and kind 2 rolling, only the pick up item is enabled and reads "Cut Pick Up"; the
        // other two are grey and keep their roll titles. With one idle window all three are
        // enabled, and with two windows none is.
        return open == 1 && (rolling == 0 || rolling == kind);
    }
    if (item == menuQXScheduleLoginLogOut) {
        UserDefaults &defaults = UserDefaults::standard();
        // An empty user UUID is taken as logged out, and the same test gates the contact, backup
        // and project items further down. The title changes with the state, but the item itself
        // stays enabled either way.
        if (defaults.stringForKey(QXScheduleSystemUserUUID).isEmpty())
            item->setText(localized(QStringLiteral("Log In")));
        else
            item->setText(
                localized(QStringLiteral("Log Out: %@"))
                    .replace(QStringLiteral("%@"), defaults.stringForKey(QXScheduleSystemUserName)));
        return true;
    }
    // These items need a logged-in user. They share one test, so they turn on and off together.
    if (item == menuQXScheduleUpdateContactInfo || item == menuKorvaneBackupsItem ||
        item == menuQXScheduleProjects)
        return !UserDefaults::standard().stringForKey(QXScheduleSystemUserUUID).isEmpty();
    // An item without a rule of its own is enabled. A new item that depends on some state needs
    // its own branch above, and a place in the list in updateMenusForFrontDocument.
    return true;
}

// Recomputes the enabled state of all validated items. The production and report menus and the
// items listed singly may still be null, but the File menu actions are used unchecked and must
// exist before the first call.
void AppController::updateMenusForFrontDocument()
{
    Document *front = DocumentController::sharedDocumentController().frontDocument();
    if (menuProduction) {
        // The nested menus are flattened first, so items in the option submenus are validated
        // along with those at the top level.
        QList<QAction *> items;
        collectActions(menuProduction, items);
        for (QAction *a : items) {
            if (a == menuPSetTimecode || a == menuPClearTimecode)
                continue; // the clock is the application's, whatever production is in front
            if (a->property("menuLabel").toBool())
                continue; // a line that says what the items under it change
            // The test for a front document comes first, so its validation is not called on null
            // and every document item goes grey when none is in front. Validation may also change
            // an item's tick or title, so it is asked on each refresh.
            a->setEnabled(front && front->validateMenuItem(a));
        }
    }
    if (menuReports) {
        QList<QAction *> items;
        collectActions(menuReports, items);
        // The two character reports sit in this menu but follow the key characters list, so they
        // are left to validateMenuItem below and are not overwritten here.
        for (QAction *a : items)
            if (a != menuCharacterBreakdownReport && a != menuCharacterOwedScenesReport)
                a->setEnabled(front && front->validateMenuItem(a));
    }
    // These are judged by this controller and not by the document. Outlets still null are skipped,
    // so a partly built menu does no harm, and validateMenuItem also renames some of the items on
    // the way.
    for (QAction *a : {menuLiveVideoFeed, menuPToggleVideo, menuSRollTake, menuSRollPickup,
                       menuSRollContinuous, menuSCapturePhoto, menuShotRenumberDialogue,
                       menuCharacterBreakdownReport, menuCharacterOwedScenesReport, menuQXScheduleLoginLogOut,
                       menuQXScheduleUpdateContactInfo, menuKorvaneBackupsItem, menuQXScheduleProjects})
        if (a)
            a->setEnabled(validateMenuItem(a));
    if (menuPParticipants)
        menuPParticipants->setEnabled(front != nullptr);
    // A production writes each change at once: there is nothing to save and no saved state to go back to, so
    // Save, Save As and Revert to Saved never act. Close closes the production in front, asking first.
    for (QAction *a : {menuSave, menuSaveAs, menuRevert})
        a->setEnabled(false);
    menuClose->setEnabled(front != nullptr);
    // Open Recent leads to the same action as Open, so it takes over whatever enabled state Open
    // has at this moment.
    menuOpenRecent->setEnabled(menuFileOpen->isEnabled());
}

// ---- the menu bar of every production window ----

void AppController::installMenuBar(QWidget *window)
{
    // Makes the call repeatable: a window that already has a direct child bar of this name is left
    // alone. The search stops at direct children, so a bar nested deeper inside the window does
    // not count.
    if (!window ||
        window->findChild<QMenuBar *>(QStringLiteral("applicationMenuBar"), Qt::FindDirectChildrenOnly))
        return;
    // Modal dialogs, sheets and popovers belong to the window they serve, which carries the menus.
    const Qt::WindowType type = window->windowType();
    // Only non-modal windows of other types go on to receive a bar. The modality is read at this
    // moment, so a window must be made modal before it is passed in for this test to see it.
    if (window->windowModality() != Qt::NonModal || type == Qt::Sheet || type == Qt::Tool ||
        type == Qt::Popup)
        return;
    QMenuBar *bar = nullptr;
    if (auto *main = qobject_cast<QMainWindow *>(window)) {
        // QMainWindow creates its bar on first use and otherwise returns the one it has, so the
        // application menus are added after any menus already there.
        bar = main->menuBar();
    } else if (QLayout *layout = window->layout()) {
        // The window owns the new bar, and setMenuBar makes the layout reserve room for it above
        // the content. Creating the bar alone would let it lie over the widgets.
        bar = new QMenuBar(window);
        layout->setMenuBar(bar);
    } else {
        return; // a window without a layout has no place for a bar
    }
    // This name is what the check at the top looks for; without it a second call would add every
    // menu again.
    bar->setObjectName(QStringLiteral("applicationMenuBar"));
    // The same QMenu objects go on each bar, and addMenu does not take ownership of them. One
    // refresh of an action therefore shows in all windows, and a window can close without
    // destroying the menus.
    for (QMenu *menu : std::as_const(applicationMenus_))
        bar->addMenu(menu);
}

// ---- File > Open Recent ----

QStringList AppController::recentDocumentPaths() const
{
    // The paths are read from the user defaults on each call and no copy is held here, so the menu
    // and the stored list cannot drift apart.
    return UserDefaults::standard().objectForKey(kRecentDocuments).toStringList();
}

// Puts a path at the head of the recent list and saves it at once. With A to J stored, reopening C
// gives C, A, B, D to J, still ten entries; opening a new K gives eleven, and J is dropped. An
// empty path is ignored.
void AppController::noteRecentDocument(const QString &path)
{
    if (path.isEmpty())
        return;
    // Making the path absolute lets a relative and a full spelling of the same file count as one
    // entry. Symbolic links are not resolved, so a link and its target stay separate.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList paths = recentDocumentPaths();
    // The old entry must go before the new one is put in front; the other way round, both would be
    // removed.
    paths.removeAll(absolute);
    paths.prepend(absolute);
    // A loop and not a single removal, so a stored list that is longer than the limit for some
    // other reason is cut down too.
    while (paths.size() > kRecentDocumentsKept)
        paths.removeLast();
    UserDefaults::standard().setObject(paths, kRecentDocuments);
    UserDefaults::standard().synchronize();
}

// Removes the whole key instead of storing an empty list. The menu itself is not touched and shows
// the change the next time it opens.
void AppController::clearRecentDocuments()
{
    UserDefaults::standard().removeObjectForKey(kRecentDocuments);
    UserDefaults::standard().synchronize();
}

void AppController::rebuildOpenRecentMenu()
{
    // Clearing deletes the actions the menu owns, and their connections go with them, so reopening
    // the menu does not pile up entries or handlers.
    menuOpenRecent->clear();
    for (const QString &path : recentDocumentPaths()) {
        // Only the file name is shown, so two files of the same name in different folders look
        // alike; the full path is kept in the action's data and tool tip.
        QAction *a = menuOpenRecent->addAction(QFileInfo(path).fileName());
        a->setData(path);
        a->setToolTip(path);
        // The path is copied into the closure because the list being walked is temporary. A click
        // does nothing while no open handler has been set.
        connect(a, &QAction::triggered, this, [this, path] {
            Alerts::guarded(QStringLiteral("App Controller, openRecentDocument"), [&] {
                if (openFileHandler_)
                    openFileHandler_(path);
            });
        });
    }
    menuOpenRecent->addSeparator();
    QAction *clear = menuOpenRecent->addAction(localized(QStringLiteral("Clear Menu")));
    clear->setObjectName(QStringLiteral("menuClearRecent"));
    // With no recent files the entry is still shown but greyed out, so the menu is never
    // completely empty.
    clear->setEnabled(!recentDocumentPaths().isEmpty());
    connect(clear, &QAction::triggered, this, &AppController::clearRecentDocuments);
}

// ---- master options ----

void AppController::masterToggle(QObject *sender, const QString &key)
{
    // Shared body of the on/off options. It relies on connectItem having put the tick back, so the
    // state read here is the one before the click. An unticked item thus stores "1" and ends
    // ticked; a ticked one stores "0" and ends unticked. If the sender is no action or there is no
    // master data, nothing is stored and the tick stays as it was.
    auto *a = qobject_cast<QAction *>(sender);
    const auto master = masterData();
    if (!a || !master)
        return;
    const bool wasOn = a->isChecked();
    // The setting is written before the front document refreshes its menus, because that refresh
    // should read the new value.
    master->setSettingValueForKey(QString::number(wasOn ? 0 : 1), key);
    a->setChecked(!wasOn);
    // A production that leaves the option to the user now reads the new value; its items show it.
    if (Document *front = DocumentController::sharedDocumentController().frontDocument())
        front->configureMenus();
}

void AppController::masterChoice(QObject *sender, const QString &key, std::initializer_list<QAction *> items)
{
    // Shared body of the options with several exclusive choices. It stores the tag of the clicked
    // item and sets every tick in the group, since no action group does so. Items must be passed
    // in tag order, starting with tag 1.
    auto *a = qobject_cast<QAction *>(sender);
    const auto master = masterData();
    if (!a || !master)
        return;
    const qint64 tag = a->data().toLongLong();
    master->setSettingValueForKey(QString::number(tag), key);
    // The counter stands for the tag of each item in turn. For a click on tag 2 it compares 1, 2
    // and 3 with 2, so only the second item ends ticked. Clicking the current choice again leaves
    // it ticked.
    int number = 1;
    for (QAction *choice : items)
        choice->setChecked(number++ == tag);
    if (Document *front = DocumentController::sharedDocumentController().frontDocument())
        front->configureMenus();
}

// This and the following option methods only choose the key; reading the old state, storing and
// refreshing happen in masterToggle. The sender has to be the menu action itself, because its tick
// is the old value.
void AppController::numberDialogueChanged(QObject *sender)
{
    masterToggle(sender, KORVANENumberDialogueFlag);
}

void AppController::showShotLookOnCameraLinesChanged(QObject *sender)
{
    masterToggle(sender, KORVANEShowShotLookOnCameraLinesFlag);
}

void AppController::cameraLinesShareSlateHeadingChanged(QObject *sender)
{
    masterToggle(sender, KORVANECamerasShareSlateHeadingFlag);
}

void AppController::showCameraBodyOnCameraLinesChanged(QObject *sender)
{
    masterToggle(sender, KORVANEShowCameraBodyOnCameraLinesFlag);
}

void AppController::showActionNotesOnLinedScriptChanged(QObject *sender)
{
    masterToggle(sender, KORVANEShowActionNotesOnLinedScriptFlag);
}

void AppController::showDialogueChangesOnLinedScriptChanged(QObject *sender)
{
    masterToggle(sender, KORVANEShowDialogueChangesOnLinedScriptFlag);
}

void AppController::showSceneNumbersInReportsChanged(QObject *sender)
{
    masterToggle(sender, KORVANEShowSceneNumbersOnReportsFlag);
}

void AppController::showShootDayOnReportsChanged(QObject *sender)
{
    masterToggle(sender, KORVANEShowShootDayOnReportsFlag);
}

void AppController::includeUnitReportsChanged(QObject *sender)
{
    masterToggle(sender, KORVANEIncludeUnitProgressReportsFlag);
}

void AppController::clickAndFlickChanged(QObject *sender)
{
    masterToggle(sender, KORVANEClickAndFlickEnabledFlag);
}

void AppController::defaultTakeCompleteChanged(QObject *sender)
{
    masterToggle(sender, KORVANEDefaultTakeAsCompleteFlag);
}

void AppController::useStopwatchForTakeTimeChanged(QObject *sender)
{
    masterToggle(sender, KORVANEUseStopWatchForTakeTimeFlag);
}

void AppController::useEditorDescriptionChanged(QObject *sender)
{
    masterToggle(sender, KORVANEUseEditorDescriptionFlag);
}

void AppController::substituteEntireSpeechChanged(QObject *sender)
{
    masterToggle(sender, KORVANESubstituteEntireSpeechFlag);
}

void AppController::hideClipNumbersChanged(QObject *sender)
{
    masterToggle(sender, KORVANEHideClipNumbers);
}

// The order of the items must match the tags 1 to 3 given in connectMasterOptions, because
// masterChoice ticks by position and does not look at the tags of the other items.
void AppController::progressReportStyleChanged(QObject *sender)
{
    masterChoice(sender, KORVANEProgressReportStyle,
                 {menuProgressReportStyle1, menuProgressReportStyle2, menuProgressReportStyle3});
}

// Follows the same position rule as the report styles: Method 1 has to come first in the list.
void AppController::slateNumberingMethodChanged(QObject *sender)
{
    masterChoice(sender, KORVANESlateNumberingMethod,
                 {menuSlateNumberingMethod1, menuSlateNumberingMethod2, menuSlateNumberingMethod3});
}

// ---- the master defaults and lists ----

void AppController::manageDefaults(QObject *)
{
    // initWithWindowNibName:appDelegate:
    auto *controller = new DefaultsWindowController(QStringLiteral("DefaultsWindowController"), this);
    // The call does not return until the modal run is over, so the window is closed only after the
    // user has finished with it.
    controller->runModal();
    controller->close();
}

void AppController::manageColorCodes(QObject *)
{
    // initWithWindowNibName:appDelegate:
    auto *controller = new ColorCodingWindowController(QStringLiteral("ColorCodingWindowController"), this);
    // As with the defaults window, closing waits for the modal run to end.
    controller->runModal();
    controller->close();
}

// The master windows below are opened by storyboard and identifier through one shared helper, so
// no controller object is created or closed here.
void AppController::manageActors(QObject *)
{
    WindowOpeners::runMasterWindow(QStringLiteral("Actors"), QStringLiteral("actorsWindowController"),
                                   localized(QStringLiteral("Saved Actors")));
}

void AppController::manageReportGroups(QObject *)
{
    WindowOpeners::runMasterWindow(QStringLiteral("ReportGroups"),
                                   QStringLiteral("reportGroupsWindowController"), QString());
}

void AppController::manageReportLayouts(QObject *)
{
    WindowOpeners::runMasterWindow(QStringLiteral("ReportStyles"),
                                   QStringLiteral("reportStylesWindowController"),
                                   localized(QStringLiteral("Master Report Layouts")));
}

// The components are 235/255, 246/255 and 1, so the colour is an opaque pale blue, RGB 235, 246,
// 255.
QColor AppController::newSlateColor()
{
    return QColor::fromRgbF(0.9215686274509803f, 0.9647058823529412f, 1.0f, 1.0f);
}
