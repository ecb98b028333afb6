/*
 * Runs the application around its productions: it builds the menus, signs the user in at start-up,
 * opens the master data and passes new and opened files to handlers set from outside. The
 * constructor leaves the file commands off; applicationDidFinishLaunching then deals with sign-in
 * and the master data, and enableFileMenu turns the commands on, which also releases files waiting
 * to open. The user defaults hold the sign-in between launches, while
 * currentUserScheduleSystemUserUUID_ holds it for this one and has to be set before the master
 * data is made from it. The menu commands connected here and the service replies run inside
 * Alerts::guarded.
 */
#include "app/AppController.h"

#include "app/AboutWindowController.h"
#include "app/Document.h"
#include "app/DocumentController.h"
#include "app/MainWindow.h"
#include "app/MainWindowController.h"
#include "app/ProductionConversion.h"
#include "cloud/KorvaneBackupsWindowController.h"
#include "cloud/ScheduleSystemProjectsWindowController.h"
#include "shot/ShotWindowController.h"
#include "takes/VideoWindowController.h"
#include "ui/Alerts.h"

#include "app/OpenProductionDocument.h"
#include "cloud/AccountKeys.h"
#include "cloud/CredentialStore.h"
#include "cloud/KorvaneRequests.h"
#include "cloud/ScheduleSystemLoginWindowController.h"
#include "cloud/ScheduleSystemUserAccountWindowController.h"
#include "crew/DepartmentsViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/MediaLibrary.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/UndoManager.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/appkit/WindowPlacement.h"
#include "platform/data/MasterCountries.h"
#include "platform/data/MasterData.h"
#include "platform/data/UserOptions.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "platform/util/StringCipher.h"
#include "platform/util/Toolkit.h"
#include "platform/util/Version.h"
#include "ui/AlertViewController.h"
#include "ui/AlertWindowController.h"
#include "ui/ProgressWindowController.h"
#include "ui/TextEditing.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <utility>

namespace {
// The text is matched letter for letter with what earlier launches stored, so spelling it
// differently would show the account message again to a user who is signed out.
const QString kAccountMessageDisplayed = QStringLiteral("ACCOUNTMESSGAEDISPLAYED");
const QString kKorvaneAccount = QStringLiteral("Korvane Account");
const QString kAccountRequiredMessage = QStringLiteral(
    "In order to insure the accuracy of your Korvane status (Trained,Certified) as we move forward with "
    "updates "
    "and changes as well as the security of your project files, we are now requiring that you create an "
    "account. Thanks for your cooperation.\n\nThis account will also be used for discounts on future "
    "products.");
const QString kMustLogIn = QStringLiteral("You must log in to your account.");
// Where a failure in this class happened, as the "Error" alert names it.
const QString kWhere = QStringLiteral("App Controller, ");
// masterData() fills %1 with the folder it tried to use.
const QString kMasterDataUnavailable = QStringLiteral(
    "Korvane could not make or open its master data in the folder “%1”. Make sure that this folder can be "
    "written to and that the disk has free space, then quit Korvane and start it again. Until then, "
    "productions cannot be started or opened.");
const QString kOpenFilesFirst = QStringLiteral("You must close your open production files first.");

// Settings of the application (user defaults) that say where it reaches the outside world.
const QString kProbeSite1 = QStringLiteral("KORVANEInternetProbeSite1");
const QString kProbeSite2 = QStringLiteral("KORVANEInternetProbeSite2");
const QString kCipherKey = QStringLiteral("KORVANECipherKey");
// Applies to one site. testForInternetConnection tries up to two sites in turn and start-up waits
// for it, so without a network the wait can come to about 30 seconds.
const int kProbeTimeoutSeconds = 15;

// Loads a page synchronously; true when data came back.
bool probe(const QUrl &site)
{
    URLRequest request(site);
    request.setTimeoutInterval(kProbeTimeoutSeconds);
    const URLResponse response = URLSession::sendSynchronousRequest(request);
    // Anything with a body counts as a connection. The HTTP status is not looked at here, so an
    // error page from the site is as good as the page itself.
    return !response.transportError && !response.body.isEmpty();
}

// A page on the maker's web host (the company service's host), over plain HTTP.
QUrl webPageUrl(const QString &path, const QString &query = {})
{
    // The host comes from the company service's endpoint, so these pages move along with the
    // service. Scheme, path and query are replaced below.
    QUrl url = ServiceEndpoint::companyService().url;
    url.setScheme(QStringLiteral("http"));
    url.setPath(path);
    // A null QString takes the query off the URL altogether; an empty string that is not null
    // would leave a lone "?" at its end.
    url.setQuery(query.isEmpty() ? QString() : query);
    return url;
}
} // namespace

// The page updateCheckReplied opens when the user agrees to install an update.
QUrl AppController::productVersionPageUrl()
{
    return webPageUrl(QStringLiteral("/korvaneproductversion.aspx"), QStringLiteral("Product=KORVANEQX"));
}

AppController *AppController::shared_ = nullptr;

AppController::AppController(QObject *parent) : QObject(parent)
{
    // Comes first because the steps of start-up read settings that may have no stored value yet
    // and then depend on what is registered here.
    initialize();
    // Every window carries the app's icon: the desktop theme's when it is installed, else the built-in one.
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("korvane"), QIcon(QStringLiteral(":/images/icon_128x128.png"))));
    shared_ = this;
    // The options a production leaves to the user read the user's master settings, once they are open.
    UserOptions::setReader(this, [this](const QString &key) {
        // Reads the member and does not call masterData(), so asking for an option cannot open the
        // database or raise its alert. Until the master data is open the answer is an empty
        // string.
        return masterData_ ? masterData_->settingValueForKey(key) : QString(QLatin1String(""));
    });
    AppServices::setShared(this);
    AppServices::setApplication(this);
    setCipherKey(serviceCipherKeySetting(kCipherKey));
    // The quit waits for the next turn of the event loop. The code that called terminate() can
    // finish first, and a call made before the loop runs still takes effect, whereas
    // QCoreApplication::quit called directly at that point would do nothing.
    terminateHandler_ = [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); };
    // The menus are built before the window hook below is set, because the hook calls
    // installMenuBar for a production window that is shown.
    awakeFromNib();
    // Every window of a production carries the application's menus, and its document's options show in
    // them while it is the active window.
    WindowController::setDocumentWindowHook([this](WindowController *controller, QEvent::Type type) {
        // Windows that belong to no Document are left alone, and so is every window once another
        // controller has become the shared one.
        auto *document = qobject_cast<Document *>(controller->document());
        if (!document || shared_ != this)
            return;
        // Showing a window gives it the menus. Activating one matters only for a production's
        // secondary windows, told by a nib name other than the document's own: they have the
        // document bring its options to the menus.
        if (type == QEvent::Show) {
            installMenuBar(controller->window());
            // The live video follows the shot window in front.
            if (auto *shot = qobject_cast<ShotWindowController *>(controller)) {
                // A window gets a Show event each time it is shown again, and the unique
                // connection keeps the slot from running several times for one signal. Qt can tell
                // duplicates apart only for member functions, so a lambda would not do here.
                connect(shot, &ShotWindowController::becameKey, this, &AppController::newShotWindowBecameKey,
                        Qt::UniqueConnection);
                connect(shot, &ShotWindowController::closing, this, &AppController::shotWindowClosing,
                        Qt::UniqueConnection);
            }
        } else if (type == QEvent::WindowActivate && controller->windowNibName() != document->windowNibName())
            Alerts::guarded(QStringLiteral("Document, configureMenus"),
                            [document] { document->windowDidBecomeKey(); });
    });
}

AppController::~AppController()
{
    // The hook captures this controller, so it must not outlive it. When a newer controller is the
    // shared one, the hook in place is that controller's and stays.
    if (shared_ == this)
        WindowController::setDocumentWindowHook({});
    UndoManager::setChangeHook({}); // it names this controller's Edit menu items
    UserOptions::setReader(this, {});
    // Null once closeProgressWindow has let the window go, and deleting null does nothing.
    delete progressWindow_.data();
    delete menuWindow_;
    // The three pointers are cleared only where they still name this object, so destroying an
    // older controller does not unhook a newer one.
    if (shared_ == this)
        shared_ = nullptr;
    if (AppServices::application() == this)
        AppServices::setApplication(nullptr);
    if (AppServices::shared() == this)
        AppServices::setShared(nullptr);
}

AppController *AppController::shared()
{
    return shared_;
}

void AppController::initialize()
{
    // Two values steer start-up directly: the "N" makes applicationDidFinishLaunching show the
    // account message on a first launch, and the two probe sites are the ones
    // testForInternetConnection asks.
    UserDefaults::standard().registerDefaults({
        {QNBPickListFileLocation, QString()},
        {QNBAutoSaveInterval, QStringLiteral("None")},
        {QNBKorvaneUserStatus, QStringLiteral("CUSTOMER")},
        {QXScheduleSystemUserName, QString()},
        {QXScheduleSystemUserUUID, QString()},
        {QXScheduleSystemDeviceID, QString()},
        {kAccountMessageDisplayed, QStringLiteral("N")},
        {masterDatabasePathDefaultKey(), QString()},
        {QXLastAcceptedInvitationsUTCUpdate, QStringLiteral("1959-01-09 03:40:00")},
        {QStringLiteral("KORVANESceneTotalsSelectedTab"), 0},
        {kProbeSite1, QStringLiteral("https://www.wikipedia.org/")},
        {kProbeSite2, QStringLiteral("https://www.debian.org/")},
    });
}

QString AppController::masterDatabasePathDefaultKey()
{
    return MasterData::fileLocationDefaultsKey();
}

// ---- menus ----

void AppController::awakeFromNib()
{
    // Assumed until testForInternetConnection finds out at launch.
    hasInternetConnection_ = true;
    buildMenus();
    // New and Open need the master data and stay off until enableFileMenu. openWaitingFiles takes
    // the state of the Open item as its signal, so enabling that item earlier would let files
    // through before the master data is ready.
    for (QAction *a : {menuFileNew, menuFileOpen, menuSave, menuClose, menuSaveAs, menuRevert})
        a->setEnabled(false);
    menuOpenRecent->setEnabled(false);
    menuFNewSeriesProduction->setEnabled(false);
    menuPParticipants->setText(localized(QStringLiteral("PARTICIPANTS")));
}

void AppController::buildMenus()
{
    // Has no parent, so the destructor deletes it. The menu bar and its menus belong to this
    // window and go with it.
    menuWindow_ = new QMainWindow;
    menuWindow_->setObjectName(QStringLiteral("AppMenuWindow"));
    menuWindow_->setWindowTitle(applicationName());
    auto *welcome = new QLabel(localized(QStringLiteral("Open a production or start a new one from the File "
                                                        "menu.")));
    welcome->setAlignment(Qt::AlignCenter);
    welcome->setMargin(24);
    menuWindow_->setCentralWidget(welcome);
    mainMenu_ = menuWindow_->menuBar();

    // The text goes through localized() while the object name stays the same in every language, so
    // code that looks an item up should use the name.
    auto action = [](QMenu *menu, const QString &text, const char *name) {
        QAction *a = menu->addAction(localized(text));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    // Every command runs inside the guard: a failure is shown and the application carries on.
    auto command = [this](QAction *item, const QString &operation, std::function<void()> work) {
        // The place an alert names is put together once, when the item is connected: for New
        // Production it reads "App Controller, newDocument".
        connect(item, &QAction::triggered, this,
                [where = kWhere + operation, work = std::move(work)] { Alerts::guarded(where, work); });
    };

    menuFile = mainMenu_->addMenu(localized(QStringLiteral("&File")));
    menuFileNew = action(menuFile, QStringLiteral("New Production"), "menuFileNew");
    // The project type that newDocument reads back and hands to the handler: 1 for a production, 2
    // for a series.
    menuFileNew->setData(1);
    menuFNewSeriesProduction =
        action(menuFile, QStringLiteral("New Series Production"), "menuFNewSeriesProduction");
    menuFNewSeriesProduction->setData(2);
    menuFileOpen = action(menuFile, QStringLiteral("Open..."), "menuFileOpen");
    menuOpenRecent = menuFile->addMenu(localized(QStringLiteral("Open Recent")));
    menuOpenRecent->setObjectName(QStringLiteral("menuOpenRecent"));
    menuFile->addSeparator();
    menuClose = action(menuFile, QStringLiteral("Close"), "menuClose");
    menuSave = action(menuFile, QStringLiteral("Save"), "menuSave");
    menuSaveAs = action(menuFile, QStringLiteral("Save As..."), "menuSaveAs");
    menuRevert = action(menuFile, QStringLiteral("Revert to Saved"), "menuRevert");
    menuFile->addSeparator();
    QMenu *convert = menuFile->addMenu(localized(QStringLiteral("Convert Version 2 File")));
    menuFConvertV2Production =
        action(convert, QStringLiteral("To a Production..."), "menuFConvertV2Production");
    // Read by convertV2File, with the same meaning as for the New items: 1 makes a production, 2 a
    // series.
    menuFConvertV2Production->setData(1);
    menuFConvertV2Series =
        action(convert, QStringLiteral("To a Series Production..."), "menuFConvertV2Series");
    menuFConvertV2Series->setData(2);
    // Served by the document controller for the production in front.
    menuFResetAsNewProduction =
        action(menuFile, QStringLiteral("Reset as New Production"), "menuFResetAsNewProduction");
    menuFResetAsNewProduction->setEnabled(false);
    menuFile->addSeparator();
    QAction *quit = action(menuFile, QStringLiteral("Quit Korvane"), "menuQuit");
    command(menuFileNew, QStringLiteral("newDocument"), [this] { newDocument(menuFileNew); });
    command(menuFNewSeriesProduction, QStringLiteral("newDocument"),
            [this] { newDocument(menuFNewSeriesProduction); });
    // The item is captured by value, so each of the two commands passes its own action and with it
    // its own type.
    for (QAction *item : {menuFConvertV2Production, menuFConvertV2Series})
        command(item, QStringLiteral("convertV2File"), [this, item] { convertV2File(item); });
    // No file has been named at this point, so the handler gets an empty path;
    // reopenFileWithFileName and openWaitingFiles pass a real one. The test matters because
    // calling an empty std::function throws.
    command(menuFileOpen, QStringLiteral("openDocument"), [this] {
        if (openFileHandler_)
            openFileHandler_({});
    });
    command(quit, QStringLiteral("terminate"), [this] { terminate(); });

    // Edit: undo and redo of the window in front, through its own undo manager ("Undo Line Changes").
    QMenu *edit = mainMenu_->addMenu(localized(QStringLiteral("&Edit")));
    edit->setObjectName(QStringLiteral("menuEdit"));
    QAction *undo = action(edit, QStringLiteral("Undo"), "menuUndo");
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = action(edit, QStringLiteral("Redo"), "menuRedo");
    redo->setShortcut(QKeySequence::Redo);
    // Looked up afresh on each call, since the active window changes. The result can be null, and
    // every user of it below tests for that.
    auto frontUndoManager = [] { return UndoManager::forWindow(QApplication::activeWindow(), false); };
    auto updateUndoItems = [undo, redo, frontUndoManager] {
        UndoManager *manager = frontUndoManager();
        undo->setText(manager ? manager->undoMenuItemTitle() : localized(QStringLiteral("Undo")));
        redo->setText(manager ? manager->redoMenuItemTitle() : localized(QStringLiteral("Redo")));
        undo->setEnabled(manager && manager->canUndo());
        redo->setEnabled(manager && manager->canRedo());
    };
    updateUndoItems();
    connect(edit, &QMenu::aboutToShow, this, updateUndoItems);
    // Refreshing when the menu opens is not enough. The shortcut of a disabled action does
    // nothing, so the enabled state has to follow the focus and the undo history even if the user
    // never opens the Edit menu.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, updateUndoItems);
    UndoManager::setChangeHook(updateUndoItems);
    // The manager is looked up again when the command runs, as the window in front may differ from
    // the one the item was last updated for. The update afterwards sets title and state for the
    // next step.
    command(undo, QStringLiteral("undo:"), [frontUndoManager, updateUndoItems] {
        if (UndoManager *manager = frontUndoManager())
            manager->undo();
        updateUndoItems();
    });
    command(redo, QStringLiteral("redo:"), [frontUndoManager, updateUndoItems] {
        if (UndoManager *manager = frontUndoManager())
            manager->redo();
        updateUndoItems();
    });
    // Cut, Copy, Paste and Select All of the text field being edited, in whichever window; each item is on
    // only while the field can do it.
    edit->addSeparator();
    // One row per command. The slot name serves three ends: TextEditing performs it, TextEditing
    // is asked whether it is possible, and with a colon added it names the operation in an alert,
    // as in "cut:".
    struct TextCommand {
        const char *title;
        const char *name;
        QKeySequence::StandardKey key;
        const char *slot;
    };
    const TextCommand textCommands[] = {
        {"Cut", "menuCut", QKeySequence::Cut, "cut"},
        {"Copy", "menuCopy", QKeySequence::Copy, "copy"},
        {"Paste", "menuPaste", QKeySequence::Paste, "paste"},
        {"Select All", "menuSelectAll", QKeySequence::SelectAll, "selectAll"},
    };
    // The aboutToShow handler below captures this list by copy, since it runs long after this
    // function has returned.
    QList<std::pair<QAction *, QByteArray>> textItems;
    for (const TextCommand &c : textCommands) {
        QAction *item = action(edit, QString::fromLatin1(c.title), c.name);
        item->setShortcut(c.key);
        textItems.append({item, QByteArray(c.slot)});
        command(item, QString::fromLatin1(c.slot) + QLatin1Char(':'),
                [slot = QByteArray(c.slot)] { TextEditing::perform(slot); });
    }
    connect(edit, &QMenu::aboutToShow, this, [textItems] {
        for (const auto &[item, slot] : textItems)
            item->setEnabled(TextEditing::canPerform(slot));
    });

    QMenu *account = mainMenu_->addMenu(localized(QStringLiteral("&Account")));
    menuQXScheduleLoginLogOut = action(account, QStringLiteral("Log Out"), "menuQXScheduleLoginLogOut");
    menuQXScheduleUpdateContactInfo =
        action(account, QStringLiteral("Update Account Information..."), "menuQXScheduleUpdateContactInfo");
    menuQXScheduleProjects = action(account, QStringLiteral("My Projects..."), "menuQXScheduleProjects");
    command(menuQXScheduleProjects, QStringLiteral("menuScheduleSystemProjectsClicked"),
            [this] { menuScheduleSystemProjectsClicked(menuQXScheduleProjects); });
    command(menuQXScheduleLoginLogOut, QStringLiteral("menuLoginLogOutClicked"),
            [this] { menuLoginLogOutClicked(menuQXScheduleLoginLogOut); });
    command(menuQXScheduleUpdateContactInfo, QStringLiteral("menuUpdateAccountClicked"),
            [this] { menuUpdateAccountClicked(menuQXScheduleUpdateContactInfo); });
    menuKorvaneBackupsItem = action(account, QStringLiteral("Korvane Backups..."), "menuKorvaneBackups");
    command(menuKorvaneBackupsItem, QStringLiteral("menuKorvaneBackups"),
            [this] { menuKorvaneBackups(menuKorvaneBackupsItem); });

    // The master options: the user's own values of the production options (AppControllerMenus.cpp).
    QMenu *preferences = mainMenu_->addMenu(localized(QStringLiteral("&Preferences")));
    menuPParticipants = action(preferences, QStringLiteral("PARTICIPANTS"), "menuPParticipants");
    menuPParticipants->setEnabled(false);
    preferences->addSeparator();
    // What the option items change, against the Production Options items of the same names.
    QAction *scope =
        action(preferences, QStringLiteral("Defaults: new productions, and productions without their own"),
               "menuPreferencesScope");
    scope->setEnabled(false);
    // An option item starts disabled and unchecked. setMasterOptionCheckMarks later sets the marks
    // from the master data.
    auto option = [&](QMenu *menu, const QString &text, const char *name) {
        QAction *a = action(menu, text, name);
        a->setCheckable(true);
        a->setEnabled(false);
        return a;
    };
    menuShowShotLookOnCameraLines = option(preferences, QStringLiteral("Show Shot Look on Camera Lines"),
                                           "menuShowShotLookOnCameraLines");
    menuCameraLinesShareSlateHeading = option(preferences, QStringLiteral("Camera Lines Share Slate Heading"),
                                              "menuCameraLinesShareSlateHeading");
    menuShowCameraBodyOnCameraLines = option(preferences, QStringLiteral("Show Camera Body on Camera Lines"),
                                             "menuShowCameraBodyOnCameraLines");
    menuShowActionNotesOnLinedScript = option(
        preferences, QStringLiteral("Show Action Notes on Lined Script"), "menuShowActionNotesOnLinedScript");
    menuNumberDialogue = option(preferences, QStringLiteral("Number Dialogue"), "menuNumberDialogue");
    menuShowDialogueChangesOnLinedScript =
        option(preferences, QStringLiteral("Show Dialogue Changes on Lined Script"),
               "menuShowDialogueChangesOnLinedScript");
    menuShowSceneNumbersOnReports =
        option(preferences, QStringLiteral("Show Scene Numbers on Reports"), "menuShowSceneNumbersOnReports");
    menuShowShootDayOnReports =
        option(preferences, QStringLiteral("Show Shoot Day on Reports"), "menuShowShootDayOnReports");
    menuIncludeUnitReports =
        option(preferences, QStringLiteral("Include Unit Progress Reports"), "menuIncludeUnitReports");
    menuClickAndFlickEnabled =
        option(preferences, QStringLiteral("Click and Flick Enabled"), "menuClickAndFlickEnabled");
    menuDefaultTakeComplete =
        option(preferences, QStringLiteral("Default Take as Complete"), "menuDefaultTakeComplete");
    menuPVideoOnTop = option(preferences, QStringLiteral("Video Always on Top"), "menuPVideoOnTop");
    menuSubstituteEntireSpeech =
        option(preferences, QStringLiteral("Substitute Entire Speech"), "menuSubstituteEntireSpeech");
    menuHideClipNumbers = option(preferences, QStringLiteral("Hide Clip Numbers"), "menuHideClipNumbers");
    menuUseStopwatchForTakeTime =
        option(preferences, QStringLiteral("Use Stopwatch for Take Time"), "menuUseStopwatchForTakeTime");
    menuUseEditorDescription =
        option(preferences, QStringLiteral("Use Editor Description"), "menuUseEditorDescription");
    QMenu *styles = preferences->addMenu(localized(QStringLiteral("Progress Report Style")));
    menuProgressReportStyle1 = option(styles, QStringLiteral("Style 1"), "menuProgressReportStyle1");
    menuProgressReportStyle2 = option(styles, QStringLiteral("Style 2"), "menuProgressReportStyle2");
    menuProgressReportStyle3 = option(styles, QStringLiteral("Style 3"), "menuProgressReportStyle3");
    QMenu *slates = preferences->addMenu(localized(QStringLiteral("Slate Numbering Method")));
    menuSlateNumberingMethod1 = option(slates, QStringLiteral("Method 1"), "menuSlateNumberingMethod1");
    menuSlateNumberingMethod2 = option(slates, QStringLiteral("Method 2"), "menuSlateNumberingMethod2");
    menuSlateNumberingMethod3 = option(slates, QStringLiteral("Method 3"), "menuSlateNumberingMethod3");

    buildProductionMenus();
    buildReportsMenu();
    addListsMenu(mainMenu_);

    QMenu *help = mainMenu_->addMenu(localized(QStringLiteral("&Help")));
    menuHUpdates = action(help, QStringLiteral("Check for Updates..."), "menuHUpdates");
    QAction *gettingStarted =
        action(help, QStringLiteral("Getting Started with Korvane"), "menuHGettingStarted");
    QAction *tutorial = action(help, QStringLiteral("Korvane for iPad"), "menuHTutorial");
    QAction *location = action(help, QStringLiteral("Korvane Data Location"), "menuKorvaneDataLocation");
    help->addSeparator();
    QAction *about = action(help, QStringLiteral("About Korvane"), "menuAbout");
    command(menuHUpdates, QStringLiteral("checkForUpdates"), [this] { checkForUpdates(menuHUpdates); });
    command(gettingStarted, QStringLiteral("menuHGettingStarted"),
            [this, gettingStarted] { menuHGettingStarted(gettingStarted); });
    command(tutorial, QStringLiteral("menuHTutorial"), [this, tutorial] { menuHTutorial(tutorial); });
    command(location, QStringLiteral("menuKorvaneDataLocation"),
            [this, location] { menuKorvaneDataLocation(location); });
    command(about, QStringLiteral("menuAbout"), [this, about] { menuAbout(about); });
    command(menuClose, QStringLiteral("performClose"), [] {
        if (Document *front = DocumentController::sharedDocumentController().frontDocument())
            if (WindowController *main = front->mainWindowController())
                main->performClose(); // asks first, and a "NO" keeps the production open
    });

    connectMasterOptions();
    // Collects the top-level menus for use outside this function. A menu added to the bar after
    // this loop would be missing from applicationMenus_.
    for (QAction *a : mainMenu_->actions())
        if (a->menu())
            applicationMenus_.append(a->menu());
    // Wide enough for every menu's title, so none is put away behind the menu bar's extension button. The bar
    // lays its titles out in its window's width, so it is measured in a window wide enough for all of them.
    const QSize asked = menuWindow_->size();
    menuWindow_->resize(10000, asked.height());
    // The size hint is taken while the window is 10000 wide and becomes the least width the window
    // may have.
    menuWindow_->setMinimumWidth(mainMenu_->sizeHint().width());
    // Goes back to the earlier size unless that is now too small: with 640 x 480 before and a
    // least width of 900, the window ends up 900 x 480.
    menuWindow_->resize(asked.expandedTo(menuWindow_->minimumSize()));
    // Shown whenever no production is open, and as the first window of every start: always whole on screen.
    WindowPlacement::keepOnScreen(menuWindow_);
}

// Pairs the settings key of each on/off option with its menu item. The pointers are read at the
// time of the call, so buildMenus must have made the items first. The report style and slate
// numbering are numbered choices and are handled separately in setMasterOptionCheckMarks.
QList<std::pair<QString, QAction *>> AppController::masterOptionItems() const
{
    return {
        {QStringLiteral("KORVANEShowShotLookOnCameraLinesFlag"), menuShowShotLookOnCameraLines},
        {QStringLiteral("KORVANECamerasShareSlateHeadingFlag"), menuCameraLinesShareSlateHeading},
        {QStringLiteral("KORVANEShowCameraBodyOnCameraLinesFlag"), menuShowCameraBodyOnCameraLines},
        {QStringLiteral("KORVANEShowActionNotesOnLinedScriptFlag"), menuShowActionNotesOnLinedScript},
        {QStringLiteral("KORVANENumberDialogueFlag"), menuNumberDialogue},
        {QStringLiteral("KORVANEShowDialogueChangesOnLinedScriptFlag"), menuShowDialogueChangesOnLinedScript},
        {QStringLiteral("KORVANEShowSceneNumbersOnReportsFlag"), menuShowSceneNumbersOnReports},
        {QStringLiteral("KORVANEShowShootDayOnReportsFlag"), menuShowShootDayOnReports},
        {QStringLiteral("KORVANEIncludeUnitProgressReportsFlag"), menuIncludeUnitReports},
        {QStringLiteral("KORVANEClickAndFlickEnabledFlag"), menuClickAndFlickEnabled},
        {QStringLiteral("KORVANEDefaultTakeAsCompleteFlag"), menuDefaultTakeComplete},
        {QStringLiteral("KORVANEVideoAlwaysOnTopFlag"), menuPVideoOnTop},
        {QStringLiteral("KORVANESubstituteEntireSpeechFlag"), menuSubstituteEntireSpeech},
        {QStringLiteral("KORVANEHideClipNumbers"), menuHideClipNumbers},
        {QStringLiteral("KORVANEUseStopWatchForTakeTimeFlag"), menuUseStopwatchForTakeTime},
        {QStringLiteral("KORVANEUseEditorDescriptionFlag"), menuUseEditorDescription},
    };
}

void AppController::setMasterOptionCheckMarks()
{
    // This call opens the master data if nothing has done so yet. When that fails, the marks stay
    // as they are.
    const auto master = masterData();
    if (!master)
        return;
    // The stored text goes through UserOptions::isOn together with its key instead of being
    // compared here, so the rule for what counts as on lives in one place.
    for (const auto &[key, item] : masterOptionItems())
        item->setChecked(UserOptions::isOn(key, master->settingValueForKey(key)));
    showDataSharingOptions();
    // Checks the item whose place in the list, counted from 1, equals the stored number, and
    // unchecks the others. A stored "2" marks the second item. The order of the items passed in
    // therefore matters.
    auto checkOneOf = [master](const QString &key, std::initializer_list<QAction *> items) {
        // Text that is empty or not a number gives 0, which matches no item. The slate numbering
        // then shows no mark, while the report style falls back to 1 below.
        int chosen = master->settingValueForKey(key).toInt();
        // With no style stored the progress report prints Style 1.
        if (key == QLatin1String("KORVANEProgressReportStyle") && chosen == 0)
            chosen = 1;
        int number = 1;
        for (QAction *item : items)
            item->setChecked(number++ == chosen);
    };
    checkOneOf(QStringLiteral("KORVANEProgressReportStyle"),
               {menuProgressReportStyle1, menuProgressReportStyle2, menuProgressReportStyle3});
    checkOneOf(QStringLiteral("KORVANESlateNumberingMethod"),
               {menuSlateNumberingMethod1, menuSlateNumberingMethod2, menuSlateNumberingMethod3});
}

void AppController::convertV2File(QObject *sender)
{
    // A sender that is not an action counts as type 1, a plain production.
    auto *item = qobject_cast<QAction *>(sender);
    ProductionConversion::convertV2File(item ? item->data().toInt() : 1);
}

void AppController::enableFileMenu()
{
    // Called once the master data is open. Enabling the Open item emits enabledChanged, which is
    // what openWaitingFiles listens for when files arrived too early.
    for (QAction *a : {menuFileNew, menuFNewSeriesProduction, menuFConvertV2Production, menuFConvertV2Series,
                       menuFileOpen})
        a->setEnabled(true);
    updateMenusForFrontDocument();
}

// ---- start-up ----

void AppController::quitForCancelledLogin(ScheduleSystemLoginWindowController *login)
{
    // Used by start-up and by loginToScheduleSystemAccount. With the default handler terminate()
    // only schedules the quit and returns, so both callers return straight after this call and do
    // not carry on as if signed in.
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setString(QString(), QXScheduleSystemDeviceID);
    defaults.synchronize();
    login->close();
    Alerts::messageOnly(kKorvaneAccount, kMustLogIn);
    terminate();
}

void AppController::terminate()
{
    // Set before the handler runs, because shutting down can still close productions and run
    // timers: removeDocument then no longer brings the menu window back, and openWaitingFiles
    // drops its files.
    terminated_ = true;
    if (terminateHandler_)
        terminateHandler_();
}

void AppController::applicationDidFinishLaunching()
{
    // Comes first because getKorvaneUserStatus and checkForUpdates do nothing without a
    // connection.
    testForInternetConnection();
    UserDefaults &defaults = UserDefaults::standard();
    QString userName;
    QString password;

    const QString storedUser = defaults.stringForKey(QXScheduleSystemUserUUID);
    if (!storedUser.isEmpty()) {
        // Put in lower case to agree with storeAccountData, which lower-cases the UUID both when
        // it looks for the user's participant and when it stores a new one.
        setCurrentUserScheduleSystemUserUUID(storedUser.toLower());
        getKorvaneUserStatus();
    } else {
        // The "Y" stored afterwards keeps the message from appearing at later launches.
        if (defaults.stringForKey(kAccountMessageDisplayed) == QLatin1String("N")) {
            Alerts::messageOnly(kKorvaneAccount, kAccountRequiredMessage);
            defaults.setString(QStringLiteral("Y"), kAccountMessageDisplayed);
        }
        defaults.setString(QString(), QXScheduleSystemDeviceID);
        defaults.synchronize();
        // Goes round again in one case: the user asked for a new account and
        // addScheduleSystemUserAccount returned false. A new sign-in window is then made, as the
        // old one has been closed.
        for (;;) {
            auto *login = new ScheduleSystemLoginWindowController; // deletes itself once closed
            const int response = login->runModal();
            if (response == ScheduleSystemLoginViewController::CreateNewAccount) {
                login->close();
                if (addScheduleSystemUserAccount()) {
                    userName = defaults.stringForKey(QXScheduleSystemUserName);
                    // The password of an account just created is handed over through the
                    // credential store and is taken out of it here. If there is none, an empty
                    // string is used.
                    password = CredentialStore::current().takePassword(userName).value_or(QString());
                    justLoggedIn_ = true;
                    break;
                }
                continue;
            }
            if (response == ScheduleSystemLoginViewController::LoggedIn) {
                // Both fields are read before close(), since the controller deletes itself once
                // closed and its fields go with it.
                userName = login->loginView()->tfLogin->text();
                password = login->loginView()->tfPassword->text();
                justLoggedIn_ = true;
                login->close();
                break;
            }
            if (response == ScheduleSystemLoginViewController::Cancelled) {
                quitForCancelledLogin(login);
                return;
            }
            login->close();
            break;
        }
    }

    // The master database: ready when its file is there, otherwise made behind a progress window.
    const QString masterPath = defaults.stringForKey(masterDatabasePathDefaultKey());
    if (!masterPath.isEmpty() && QFileInfo::exists(masterPath)) {
        // masterData() returns null after a failure it has already reported, and the file commands
        // then stay off.
        if (masterData())
            enableFileMenu();
    } else {
        progressWindow_ = new ProgressWindowController(QStringLiteral("ProgressWindowController"));
        progressWindow_->beginSpinning(localized(QStringLiteral("Configure Master Preferences")),
                                       localized(QStringLiteral("This could take a few moments...")));
        // The short wait gives the event loop a chance to draw the progress window before the work
        // starts. masterData() makes the database on its first call, so setMasterOptionCheckMarks
        // below may have got there earlier; the timer then finds it ready and still has to close
        // the progress window and enable the File menu.
        QTimer::singleShot(100, this, [this] {
            Alerts::guarded(kWhere + QStringLiteral("initializeMasterDatabase"),
                            [this] { initializeMasterDatabase(); });
        });
    }

    // True only when the user signed in or made an account during this launch. A stored sign-in
    // skips this step, as no password is at hand for the request.
    if (justLoggedIn_)
        Alerts::guarded(kWhere + QStringLiteral("storeAccountData"),
                        [&] { storeAccountData(userName, password); });
    // Has to stay below storeAccountData, which sends the password to the service.
    password.fill(QLatin1Char(' '));
    password.clear();

    Alerts::guarded(kWhere + QStringLiteral("setMasterOptionCheckMarks"),
                    [this] { setMasterOptionCheckMarks(); });
    // The null sender marks this as the automatic check, which stays silent when there is no
    // update.
    QTimer::singleShot(1000, this, [this] {
        Alerts::guarded(kWhere + QStringLiteral("checkForUpdates"), [this] { checkForUpdates(nullptr); });
    });
}

void AppController::storeAccountData(const QString &userName, const QString &password)
{
    const ServiceReply reply = QXScheduleRequests::sendSynchronously(
        QXScheduleRequests::getScheduleSystemAccountInfo({
            {QXSOAPLogin, userName},
            {QXSOAPPassword, password},
            {QXSOAPScheduleSystemUserUUID, currentUserScheduleSystemUserUUID_},
        }),
        QXScheduleRequests::getScheduleSystemAccountInfoResult);
    // The fields up to number 15 are read below, so a reply with fewer than 16 is not used at all.
    // The participant is then left as it was.
    if (reply.fieldCount() < 16 || !reply.isSuccess())
        return;
    const auto master = masterData();
    if (!master)
        return;
    // The same lower-case form is used for the lookup and for the new record, so a second sign-in
    // finds the participant and does not add another.
    auto participant =
        master->getMasterParticipantForScheduleSystemUserUUID(currentUserScheduleSystemUserUUID_.toLower());
    // A new participant is inserted with its identifiers alone. The contact details are then set
    // and saved below in the same way for a new and an existing one.
    if (!participant) {
        participant = std::make_shared<MasterParticipant>();
        participant->setScheduleSystemUserUUID(reply.field(1).toLower());
        participant->setScheduleSystemUUID(reply.field(1).toLower());
        participant->insertIntoDatabase(master->database(), true);
    }
    participant->setFirstName(reply.field(4));
    participant->setLastName(reply.field(5));
    participant->setPhone(reply.field(6));
    participant->setEmailAddress(reply.field(7));
    participant->setAddress1(reply.field(8));
    participant->setAddress2(reply.field(9));
    participant->setAddress3(reply.field(10));
    participant->setCity(reply.field(11));
    participant->setState(reply.field(12));
    participant->setPostalCode(reply.field(13));
    participant->setMasterCountryUUID(reply.field(14));
    // toLongLong gives 0 when the field is empty or not a number.
    participant->setDataMethod(reply.field(15).toLongLong());
    participant->save();
}

void AppController::testForInternetConnection()
{
    UserDefaults &defaults = UserDefaults::standard();
    // Stays false unless a site answers. The loop below stops at the first that does, so the
    // second site is asked only when the first one fails.
    hasInternetConnection_ = false;
    // The run command names its local service's probe page in the environment; it comes first.
    const QString probeFromEnvironment = qEnvironmentVariable("KORVANE_PROBE_URL");
    // The environment variable takes the place of the first site only; the second still comes from
    // the settings.
    const QStringList sites{probeFromEnvironment.isEmpty() ? defaults.stringForKey(kProbeSite1)
                                                           : probeFromEnvironment,
                            defaults.stringForKey(kProbeSite2)};
    for (const QString &address : sites) {
        const QUrl site(address);
        // An empty or malformed address is passed over without spending the timeout on it.
        if (site.isValid() && !site.isEmpty() && probe(site)) {
            hasInternetConnection_ = true;
            return;
        }
    }
}

std::shared_ptr<MasterData> AppController::masterData() const
{
    // Tried once a launch: when it fails the user is told once, and what needs it stays off.
    if (!masterData_ && !masterDataFailed_) {
        // Opens the database on first use, whoever asks first. The method is const, so the members
        // it sets here act as a cache. Callers must be ready for null.
        try {
            // Made with the user known at the time of this first call, which is why start-up deals
            // with the sign-in before it asks for the master data.
            masterData_ = std::make_shared<MasterData>(currentUserScheduleSystemUserUUID_);
        } catch (const std::exception &e) {
            // Set before the alert is shown. Code that runs while the alert is up may call
            // masterData() too, and would otherwise try again and raise a second alert.
            masterDataFailed_ = true;
            // Productions are made, opened and converted with the master data: those commands stay off.
            for (QAction *a : {menuFileNew, menuFNewSeriesProduction, menuFileOpen, menuFConvertV2Production,
                               menuFConvertV2Series})
                a->setEnabled(false);
            menuOpenRecent->setEnabled(false);
            QString folder = masterDataFolder();
            // No path may be stored yet, for instance on a first launch, so the alert then names
            // the folder of the default path.
            if (folder.isEmpty())
                folder = QFileInfo(MasterData::defaultPath()).path();
            Alerts::errorAlert(kWhere + QStringLiteral("masterData - opening the master database"), e,
                               kMasterDataUnavailable.arg(QDir::toNativeSeparators(folder)));
        }
    }
    return masterData_;
}

QString AppController::masterDataFolder() const
{
    const QString path = UserDefaults::standard().stringForKey(masterDatabasePathDefaultKey());
    // Empty when no path is stored. masterData() fills that gap for its alert, while
    // menuKorvaneDataLocation shows the result as it is.
    return path.isEmpty() ? QString() : QFileInfo(path).path();
}

void AppController::initializeMasterDatabase()
{
    const auto master = masterData();
    // Comes before the null test, so the progress window also goes away when the master data could
    // not be opened.
    closeProgressWindow();
    if (!master)
        return;
    // Has a guard of its own: if the participant cannot be inserted, the user sees the failure and
    // the file commands are still enabled below.
    Alerts::guarded(kWhere + QStringLiteral("insertMasterParticipantIfMissing"),
                    [this] { insertMasterParticipantIfMissing(); });
    enableFileMenu();
}

void AppController::insertMasterParticipantIfMissing()
{
    // The account-data step may already have made the user's master participant; one is enough.
    const auto master = masterData();
    // initializeMasterDatabase has already checked that the master data is open, so master is not
    // tested for null here. Another caller would have to make the same check first.
    if (master->getMasterParticipantForScheduleSystemUserUUID(currentUserScheduleSystemUserUUID_))
        return;
    auto participant = std::make_shared<MasterParticipant>();
    participant->setScheduleSystemUserUUID(currentUserScheduleSystemUserUUID_);
    participant->setScheduleSystemUUID(currentUserScheduleSystemUserUUID_);
    participant->insertIntoDatabase(master->database(), true);
}

void AppController::closeProgressWindow()
{
    if (!progressWindow_)
        return;
    // A QProgressBar with the range 0 to 0 shows endless activity; a real range ends that before
    // the window closes.
    progressWindow_->pgiProgress->setRange(0, 1);
    progressWindow_->close(); // the controller deletes itself once closed
    progressWindow_ = nullptr;
}

MediaLibrary *AppController::mediaLibrary()
{
    // Made on first use and owned by this controller, so the returned pointer is good only as long
    // as the controller lives.
    if (!mediaLibrary_)
        mediaLibrary_ = std::make_unique<MediaLibrary>();
    return mediaLibrary_.get();
}

// ---- documents ----

void AppController::addDocument(OpenProductionDocument *document)
{
    // A null document or one already in the list changes nothing, so documents_ holds each open
    // production once.
    if (!document || documents_.contains(document))
        return;
    documents_.append(document);
    // Each production window carries the menus: the menu-only window goes while a production is open.
    if (menuWindow_ && menuWindow_->isVisible()) {
        // Remembers that the window was hidden here, for removeDocument to undo. With two
        // productions, the first hides the window and sets the flag, the second finds it hidden
        // already, and the window comes back when both are gone.
        menuWindowWasShown_ = true;
        menuWindow_->hide();
    }
    updateMenusForFrontDocument();
}

void AppController::removeDocument(OpenProductionDocument *document)
{
    documents_.removeAll(document);
    // The menu window returns only after the last production has closed and only if addDocument
    // had hidden it. While the application is quitting it stays hidden.
    if (documents_.isEmpty() && menuWindowWasShown_ && menuWindow_ && !terminated_) {
        menuWindowWasShown_ = false;
        menuWindow_->show();
    }
    updateMenusForFrontDocument();
}

void AppController::setNewDocumentHandler(std::function<void(int)> handler)
{
    newDocumentHandler_ = std::move(handler);
}

void AppController::setOpenFileHandler(std::function<void(const QString &)> handler)
{
    openFileHandler_ = std::move(handler);
}

void AppController::newDocument(QObject *sender)
{
    // A sender that is not an action leaves the type from the previous request in place, and the
    // handler is called with that.
    if (auto *item = qobject_cast<QAction *>(sender))
        startingNewProjectOfType_ = item->data().toInt();
    if (newDocumentHandler_)
        newDocumentHandler_(startingNewProjectOfType_);
}

void AppController::reopenFileWithFileName(const QString &path)
{
    // Both sides are made absolute before they are compared, so a relative path still finds the
    // open production. Symbolic links are not resolved.
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (OpenProductionDocument *document : documents_)
        if (QFileInfo(document->documentFilePath()).absoluteFilePath() == wanted) {
            // Closing can take the document out of documents_ through removeDocument, so the loop
            // must not go on after this.
            document->closeMainWindow();
            break;
        }
    // Opened again here, as File > Open opens it. Handing the path to the desktop would open it in whatever
    // program the desktop picks for the file's type, at best a second Korvane with a start-up of its own.
    if (openFileHandler_)
        openFileHandler_(path);
}

void AppController::applicationOpenFiles(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    // While the list has entries, a call of openWaitingFiles is already due, from the timer or
    // from the Open item becoming enabled. New paths just join the list, and a second call would
    // be superfluous.
    const bool alreadyWaiting = !filesWaitingToOpen_.isEmpty();
    filesWaitingToOpen_ += paths;
    if (!alreadyWaiting)
        QTimer::singleShot(0, this, &AppController::openWaitingFiles);
}

void AppController::openWaitingFiles()
{
    if (terminated_) {
        filesWaitingToOpen_.clear();
        return;
    }
    // File > Open is enabled once the master database is ready; until then the files wait for it.
    if (!menuFileOpen->isEnabled()) {
        // The connection fires once. openWaitingFiles then tests the item again and, if it is
        // still off, connects anew. The zero timer moves the opening out of the setEnabled call,
        // so enableFileMenu can finish its work before a production opens.
        connect(
            menuFileOpen, &QAction::enabledChanged, this,
            [this](bool) { QTimer::singleShot(0, this, &AppController::openWaitingFiles); },
            Qt::SingleShotConnection);
        return;
    }
    // The list is emptied before the first file opens. Files that arrive during the opening then
    // find it empty and get a timer of their own, and they do not change the list being walked
    // here.
    const QStringList paths = std::exchange(filesWaitingToOpen_, {});
    for (const QString &path : paths)
        if (openFileHandler_)
            openFileHandler_(path);
}

// ---- alerts ----

int AppController::showModalAlert(AlertViewController *alert)
{
    alert->setIsModal(true);
    return alert->runModal();
}

// ---- the account ----

void AppController::setCurrentUserScheduleSystemUserUUID(const QString &uuid)
{
    // The name in the menu text comes from the user defaults, so it must be stored there before
    // this is called. An empty UUID leaves the text alone. The "%@" is replaced by hand because
    // QString::arg only knows markers such as %1.
    currentUserScheduleSystemUserUUID_ = uuid;
    if (!uuid.isEmpty() && menuQXScheduleLoginLogOut)
        menuQXScheduleLoginLogOut->setText(
            localized(QStringLiteral("Log Out: %@"))
                .replace(QStringLiteral("%@"),
                         UserDefaults::standard().stringForKey(QXScheduleSystemUserName)));
}

void AppController::getKorvaneUserStatus()
{
    // Skipped offline, and the status stored by an earlier launch stays in use.
    if (!hasInternetConnection_)
        return;
    const auto request =
        KorvaneRequests::getUserKorvaneStatus({{QXScheduleSystemUserUUID, currentUserScheduleSystemUserUUID_},
                                               {QStringLiteral("PRODUCT"), QStringLiteral("KORVANE")}});
    if (!request)
        return;
    URLSession::dataTask(
        *request, URLSession::DefaultSessionTimeoutSeconds, this, [this](const URLResponse &response) {
            Alerts::guarded(kWhere + QStringLiteral("getKorvaneUserStatus - reply"), [this, &response] {
                // A failed transfer marks the whole application as offline, so checkForUpdates,
                // which start-up runs a little later, may then not ask at all.
                if (response.transportError) {
                    hasInternetConnection_ = false;
                    return;
                }
                const ServiceReply reply =
                    ServiceReply::fromResponse(response, KorvaneRequests::getUserKorvaneStatusResult);
                // A failure or an empty status keeps the stored one, so a poor reply does not wipe
                // what the About window shows.
                if (!reply.hasNoFailure() || reply.field(1).isEmpty())
                    return;
                UserDefaults::standard().setString(reply.field(1), QNBKorvaneUserStatus);
                UserDefaults::standard().synchronize();
            });
            // Sent after the guarded block, so it also follows a reply that failed or was ignored.
            // A listener learns that the reply has been dealt with, not that it succeeded.
            Q_EMIT companyReplyHandled(QStringLiteral("getKorvaneUserStatus"));
        });
}

void AppController::loginToScheduleSystem()
{
    auto *login = new ScheduleSystemLoginWindowController; // deletes itself once closed
    const int response = login->runModal();
    UserDefaults &defaults = UserDefaults::standard();
    // Unlike start-up, cancelling here does not quit. It clears the stored name, device and user,
    // so the next launch asks for a sign-in.
    if (response == ScheduleSystemLoginViewController::Cancelled) {
        defaults.setString(QString(), QXScheduleSystemUserName);
        defaults.setString(QString(), QXScheduleSystemDeviceID);
        defaults.setString(QString(), QXScheduleSystemUserUUID);
        defaults.synchronize();
    }
    // Comes after the response has been read and before a new account is made, so the sign-in
    // window is gone when the account window opens.
    login->close();
    if (response == ScheduleSystemLoginViewController::LoggedIn)
        justLoggedIn_ = true;
    else if (response == ScheduleSystemLoginViewController::CreateNewAccount &&
             addScheduleSystemUserAccount())
        discardAccountPasswordHandOver();
}

void AppController::discardAccountPasswordHandOver()
{
    // Only the start-up sequence reads the new account's password; elsewhere it must not stay in the store.
    const QString userName = UserDefaults::standard().stringForKey(QXScheduleSystemUserName);
    if (std::optional<QString> password = CredentialStore::current().takePassword(userName)) {
        password->fill(QLatin1Char(' '));
        password->clear();
    }
}

void AppController::loginToScheduleSystemAccount()
{
    UserDefaults &defaults = UserDefaults::standard();
    for (;;) {
        auto *login = new ScheduleSystemLoginWindowController; // deletes itself once closed
        const int response = login->runModal();
        if (response == ScheduleSystemLoginViewController::CreateNewAccount) {
            login->close();
            // Without a new account the loop starts over with a new sign-in window; the user
            // leaves it by signing in or by cancelling, which quits.
            if (!addScheduleSystemUserAccount())
                continue;
            discardAccountPasswordHandOver();
            const QString status = defaults.stringForKey(QNBKorvaneUserStatus).toUpper();
            if (!status.isEmpty()) {
                // The stored status is compared in upper case, so "Trained" sends 1 and
                // "Certified" sends 2. Another status, such as "CUSTOMER", is sent with an empty
                // code, and with no status stored nothing is sent.
                const QString code = status == QLatin1String("TRAINED")     ? QStringLiteral("1")
                                     : status == QLatin1String("CERTIFIED") ? QStringLiteral("2")
                                                                            : QString();
                const auto request = KorvaneRequests::setInitialTrainedCertifiedStatus(withSignedInDevice(
                    {{QXScheduleSystemUserUUID, defaults.stringForKey(QXScheduleSystemUserUUID)},
                     {KorvaneTrainedCertifiedStatus, code}}));
                if (request)
                    URLSession::sendSynchronousRequest(*request); // its outcome changes nothing
            }
            // The request above was sent synchronously, so it has ended before the status is asked
            // for here.
            getKorvaneUserStatus();
            return;
        }
        if (response == ScheduleSystemLoginViewController::LoggedIn) {
            login->close();
            getKorvaneUserStatus();
            return;
        }
        if (response == ScheduleSystemLoginViewController::Cancelled) {
            quitForCancelledLogin(login);
            return;
        }
        login->close();
        return;
    }
}

bool AppController::addScheduleSystemUserAccount()
{
    // A new account changes the user, so it is refused while productions are open. The false
    // result is the same as for a cancelled window, and the callers do not tell the two apart.
    if (hasOpenDocuments()) {
        Alerts::messageOnly(QStringLiteral("Create Account"), kOpenFilesFirst);
        return false;
    }
    auto *account = new ScheduleSystemUserAccountWindowController; // deletes itself once closed
    account->accountView()->setMode(ScheduleSystemUserAccountViewController::Create);
    const int response = account->runModal();
    account->close();
    // Every response other than Cancelled counts as an account made.
    if (response != ScheduleSystemUserAccountViewController::Cancelled)
        return true;
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setString(QString(), QXScheduleSystemUserName);
    defaults.setString(QString(), QXScheduleSystemDeviceID);
    defaults.synchronize();
    return false;
}

void AppController::menuScheduleSystemProjectsClicked(QObject *)
{
    if (!hasInternetConnection()) {
        AlertWindowController::runAlert(
            AlertWindowController::messageOnly, localized(QStringLiteral("My Projects")),
            localized(QStringLiteral("NOINTERNETCONNECTION")), localized(QStringLiteral("OK")));
        return;
    }
    auto *projects = new ScheduleSystemProjectsWindowController; // deletes itself once closed
    // Opened at once, so that what is said of the download stands in front of the production's window.
    projects->projectsView()->setFileOpener([](const QString &path) -> QWidget * {
        Document *document =
            DocumentController::sharedDocumentController().openDocumentWithContentsOfURL(path);
        // The projects view gets the main window of the production it has just opened, or null
        // when it did not open.
        return document ? document->mainWindow() : nullptr;
    });
    projects->window();
    projects->projectsView()->viewDidAppear();
    projects->runModal();
    projects->close();
}

void AppController::menuKorvaneBackups(QObject *)
{
    auto *backups = new KorvaneBackupsWindowController; // deletes itself once closed
    backups->window();
    backups->runModal();
    backups->close();
}

void AppController::menuUpdateAccountClicked(QObject *)
{
    auto *account = new ScheduleSystemUserAccountWindowController; // deletes itself once closed
    account->accountView()->setMode(ScheduleSystemUserAccountViewController::UpdateSignIn);
    account->runModal();
    account->close();
}

void AppController::menuLoginLogOutClicked(QObject *)
{
    UserDefaults &defaults = UserDefaults::standard();
    // With nobody signed in there is nothing to log out of, so the command just quits. The next
    // launch finds no stored user and asks for a sign-in.
    if (defaults.stringForKey(QXScheduleSystemUserUUID).isEmpty()) {
        terminate();
        return;
    }
    if (hasOpenDocuments()) {
        Alerts::messageOnly(QStringLiteral("Log Out"), kOpenFilesFirst);
        return;
    }
    const int answer =
        Alerts::alert(AlertWindowController::messageOnly, QStringLiteral("Log Out"),
                      QStringLiteral("Are you sure you want to log out of your account on this device?"),
                      {QStringLiteral("YES"), QStringLiteral("NO")});
    // The answer is the button's number counted from 1, so 1 is "YES".
    if (answer != 1)
        return;
    // The two identifiers are read from the user defaults, so this request must go out before they
    // are cleared below. Its reply is not looked at: the user is logged out on this device even if
    // the service cannot be reached.
    QXScheduleRequests::sendSynchronously(
        QXScheduleRequests::logout({
            {QXSOAPScheduleSystemUserUUID, defaults.stringForKey(QXScheduleSystemUserUUID)},
            {QXSOAPDeviceID, defaults.stringForKey(QXScheduleSystemDeviceID)},
            {QXSOAPAppNumber, QStringLiteral("1")},
            {QXSOAPDeviceType, QStringLiteral("1")},
        }),
        QXScheduleRequests::logoutResult);
    defaults.setString(QString(), QXScheduleSystemDeviceID);
    defaults.setString(QString(), QXScheduleSystemUserUUID);
    defaults.synchronize();
    setCurrentUserScheduleSystemUserUUID(QString());
    Alerts::messageOnly(QStringLiteral("Log Out"), QStringLiteral("You have been logged out of the System."));
    terminate();
}

// ---- update check, help and about ----

void AppController::checkForUpdates(QObject *sender)
{
    if (!hasInternetConnection_)
        return;
    // Decides whether the user hears that there is no update. The automatic check passes a null
    // sender, so only the menu command gives an answer in that case.
    const bool fromMenu = sender && sender == menuHUpdates;
    const auto request = KorvaneRequests::checkForAppUpdates(
        {{KORVANEProduct, QStringLiteral("KORVANEQX")}, {KORVANEPlatform, QStringLiteral("2")}});
    if (!request)
        return;
    URLSession::dataTask(*request, URLSession::DefaultSessionTimeoutSeconds, this,
                         [this, fromMenu](const URLResponse &response) {
                             Alerts::guarded(kWhere + QStringLiteral("checkForUpdates - reply"),
                                             [&] { updateCheckReplied(response, fromMenu); });
                             Q_EMIT companyReplyHandled(QStringLiteral("checkForUpdates"));
                         });
}

void AppController::updateCheckReplied(const URLResponse &response, bool fromMenu)
{
    if (response.transportError)
        return;
    const ServiceReply reply =
        ServiceReply::fromResponse(response, KorvaneRequests::checkForAppUpdatesResult);
    if (!reply.hasNoFailure())
        return;
    const QString latest = reply.field(1);
    // Only the result 1, the service's version being the later one, offers the update. An equal or
    // older version, or an empty field, goes to the other branch, which speaks up only for a check
    // from the menu.
    if (!latest.isEmpty() && Toolkit::compareVersion(latest, applicationVersion()) == 1) {
        const int answer = Alerts::alert(
            AlertWindowController::messageOnly, QStringLiteral("CHECKFORUPDATES"),
            QStringLiteral("An update is available. Would you like to Quit Korvane and install it?"),
            {QStringLiteral("Yes"), QStringLiteral("No")});
        if (answer == 1) {
            // The page is opened before the quit is asked for, so the user has the download in
            // front when Korvane goes.
            ModalRunner::current().openUrl(productVersionPageUrl());
            terminate();
        }
    } else if (fromMenu) {
        Alerts::alert(AlertWindowController::messageOnly, QStringLiteral("CHECKFORUPDATES"),
                      QStringLiteral("UPDATESMESSAGE3"), {QStringLiteral("OK")});
    }
}

void AppController::menuAbout(QObject *)
{
    auto *about = new AboutWindowController(this); // deletes itself once closed
    about->runModal();
    about->close();
}

void AppController::menuHGettingStarted(QObject *)
{
    // The guide is built in; the desktop opens a copy of it in the user's own cache folder.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(folder);
    const QString copy = QDir(folder).filePath(QStringLiteral("GettingStartedWithKorvane.pdf"));
    // QFile::copy does not overwrite, so a copy left by an earlier use would make it fail.
    // Removing that copy first also means the guide opened is the one built into the running
    // application.
    QFile::remove(copy);
    if (!QFile::copy(QStringLiteral(":/help/GettingStartedWithKorvane.pdf"), copy)) {
        Alerts::messageOnly(QStringLiteral("Error"),
                            QStringLiteral("The getting-started guide could not be opened."));
        return;
    }
    openOnTheDesktop(QUrl::fromLocalFile(copy), QStringLiteral("Getting Started with Korvane"));
}

void AppController::menuHTutorial(QObject *)
{
    openOnTheDesktop(webPageUrl(QStringLiteral("/ScriptSupervisorSoftwareForiPad.aspx")),
                     QStringLiteral("Korvane for iPad"));
}

void AppController::openOnTheDesktop(const QUrl &url, const QString &title)
{
    // Without a program for it (no browser, no PDF viewer) the user is told where it is, not left waiting.
    if (ModalRunner::current().openUrl(url))
        return;
    // A local file is named by its plain path, which the user can look up in a file manager, and a
    // web page by its full address.
    const QString where = url.isLocalFile() ? url.toLocalFile() : url.toString();
    Alerts::messageOnly(
        title, QStringLiteral("No program on this computer is set up to open it. It is at:\n%1").arg(where));
}

void AppController::menuKorvaneDataLocation(QObject *)
{
    Alerts::alert(AlertWindowController::messageOnly, QStringLiteral("LOCATIONOFPICKLISTS"),
                  masterDataFolder(), {QStringLiteral("OK")});
}

// ---- crew ----

void AppController::manageDepartments(QObject *)
{
    DepartmentsWindowController::runMasterDepartments();
}
