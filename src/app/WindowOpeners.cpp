/*
 * Fills a table of window factories, builds controllers from it, and prepares, refreshes and runs
 * their windows. Callers hold only a WindowController pointer, so setManagingMaster, refreshView
 * and runModally use dynamic_cast to find the kind of window and reach its content.
 * runMasterWindow joins the steps in the order they need: instantiate, choose the list, refresh,
 * title, run, close. The one piece of state kept here is the flag that lets the table be filled
 * once.
 */
#include "app/WindowOpeners.h"

#include "breakdown/ActorsViewController.h"
#include "breakdown/ActorsWindowController.h"
#include "breakdown/CharacterWindowController.h"
#include "breakdown/CharactersViewController.h"
#include "breakdown/CharactersWindowController.h"
#include "crew/DepartmentsViewController.h"
#include "crew/ParticipantsViewController.h"
#include "crew/UnitsViewController.h"
#include "dailies/ReportGroupsWindowController.h"
#include "lists/LookupListDeclaration.h"
#include "lists/LookupListRegistry.h"
#include "lists/LookupListViewController.h"
#include "lists/LookupListWindowController.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/WindowFactoryTable.h"
#include "reports/ReportOptionsFacingPagesWindowController.h"
#include "reports/ReportStylesViewController.h"
#include "reports/ReportStylesWindowController.h"
#include "ui/MinimalWindowController.h"

#include <QDialog>
#include <QVBoxLayout>

namespace WindowOpeners {

void registerWindowFactories()
{
    // The flag lives as long as the program, so later calls return at once and each entry is
    // registered a single time.
    static bool registered = false;
    if (registered)
        return;
    // Set before the registrations, so a nested call made while they run would return instead of
    // starting over.
    registered = true;
    using WindowFactoryTable::registerFactory;
    // The storyboard and identifier together form the key that instantiate passes on. The lambda
    // makes a new controller on each call, so two openings do not share one.
    registerFactory(QStringLiteral("Characters"), QStringLiteral("charactersWindowController"),
                    [] { return new CharactersWindowController; });
    registerFactory(QStringLiteral("Character"), QStringLiteral("characterWindowController"),
                    [] { return new CharacterWindowController; });
    registerFactory(QStringLiteral("Actors"), QStringLiteral("actorsWindowController"),
                    [] { return new ActorsWindowController; });
    registerFactory(QStringLiteral("ReportGroups"), QStringLiteral("reportGroupsWindowController"),
                    [] { return new ReportGroupsWindowController; });
    registerFactory(QStringLiteral("ReportStyles"), QStringLiteral("reportStylesWindowController"),
                    [] { return new ReportStylesWindowController; });
    // Both key strings say FacingPage in the singular while the class says FacingPages; a lookup
    // has to use the singular spelling.
    registerFactory(QStringLiteral("ReportOptionsFacingPage"),
                    QStringLiteral("reportOptionsFacingPageWindowController"),
                    [] { return new ReportOptionsFacingPagesWindowController; });
    registerFactory(QStringLiteral("Departments"), QStringLiteral("departmentsWindowController"),
                    [] { return new DepartmentsWindowController; });
    registerFactory(QStringLiteral("Participants"), QStringLiteral("participantsWindowController"),
                    [] { return new ParticipantsWindowController; });
    registerFactory(QStringLiteral("Units"), QStringLiteral("unitsWindowController"),
                    [] { return new UnitsWindowController; });
    // Lookup lists need no line of their own here: each declaration in LookupLists::all() brings
    // its storyboard and identifier, and the factory is made from that same pair.
    for (const LookupListDeclaration *list : LookupLists::all())
        registerFactory(list->storyboard, list->identifier,
                        LookupListRegistry::factory(list->storyboard, list->identifier));
}

WindowController *instantiate(const QString &storyboard, const QString &identifier)
{
    // Filling the table on demand means no caller has to register the windows first; after the
    // first time this costs one flag test.
    registerWindowFactories();
    return WindowFactoryTable::instantiateController(storyboard, identifier);
}

// The first cast that succeeds decides, and a controller that matches no branch is left as it is.
// The production may be null, as runMasterWindow passes it for master lists.
void setManagingMaster(WindowController *controller, bool master,
                       const std::shared_ptr<Production> &production)
{
    if (auto *minimal = dynamic_cast<MinimalWindowController *>(controller)) {
        minimal->contentViewController()->setProduction(production);
        minimal->contentViewController()->setManagingMaster(master);
    } else if (auto *layouts = dynamic_cast<ReportStylesWindowController *>(controller)) {
        // Here the flag goes to the window controller itself, not to its content view controller,
        // and the production is not passed on.
        layouts->setManagingMasterReportStyles(master);
    } else if (auto *departments = dynamic_cast<DepartmentsWindowController *>(controller)) {
        departments->contentViewController()->setProduction(production);
        departments->contentViewController()->setManagingMasterDepartments(master);
    } else if (auto *list = dynamic_cast<LookupListWindowController *>(controller)) {
        // A lookup list gets only the flag; the production argument plays no part in this branch.
        list->contentViewController()->setManagingMaster(master);
    } else if (auto *characters = dynamic_cast<CharactersWindowController *>(controller)) {
        // The characters content gets only the production; the master argument plays no part in
        // this branch.
        characters->contentViewController()->setProduction(production);
    } else if (auto *actors = dynamic_cast<ActorsWindowController *>(controller)) {
        actors->contentViewController()->setProduction(production);
        actors->contentViewController()->setManagingMasterActors(master);
    }
}

// Tests the same kinds in the same order as setManagingMaster. A new kind of window needs a branch
// in both, or it is opened without its settings or without its rows.
void refreshView(WindowController *controller)
{
    if (auto *minimal = dynamic_cast<MinimalWindowController *>(controller))
        minimal->contentViewController()->refreshView();
    else if (auto *layouts = dynamic_cast<ReportStylesWindowController *>(controller))
        layouts->contentViewController()->refreshView();
    else if (auto *departments = dynamic_cast<DepartmentsWindowController *>(controller))
        departments->contentViewController()->refreshView();
    else if (auto *list = dynamic_cast<LookupListWindowController *>(controller))
        list->contentViewController()->refreshView();
    else if (auto *characters = dynamic_cast<CharactersWindowController *>(controller))
        characters->contentViewController()->refreshView();
    else if (auto *actors = dynamic_cast<ActorsWindowController *>(controller))
        actors->contentViewController()->refreshView();
}

void makeKeyAndOrderFront(WindowController *controller)
{
    controller->showWindow();
}

// Uses one of three ways: the controller's own runModal, a direct run when the window is already a
// QDialog, or a run inside a temporary dialog. Only the last one closes the controller; after the
// others that is left to the caller.
int runModally(WindowController *controller)
{
    if (auto *minimal = dynamic_cast<MinimalWindowController *>(controller))
        return minimal->runModal();
    if (auto *layouts = dynamic_cast<ReportStylesWindowController *>(controller))
        return layouts->runModal();
    // From here on the controller has no modal run of its own, so the window itself is handed to
    // the ModalRunner.
    QWidget *window = controller->window();
    if (auto *dialog = qobject_cast<QDialog *>(window))
        return ModalRunner::current().runDialog(dialog, controller->windowNibName());
    // A window that is no dialog runs inside one; closing that dialog ends the run.
    QDialog host;
    host.setObjectName(controller->windowNibName());
    // The title is copied once, so it must be set on the window before the run, as runMasterWindow
    // does.
    host.setWindowTitle(window->windowTitle());
    auto *layout = new QVBoxLayout(&host);
    // Without margins the window fills the dialog exactly, so the size taken below fits both.
    layout->setContentsMargins(0, 0, 0, 0);
    // Read before addWidget, because the layout takes over the window's geometry. A window of 800
    // by 600 gives a dialog of 800 by 600.
    const QSize size = window->size();
    // Adding the window to the layout makes it a child of host, so it shows as the dialog's
    // content and not as a window of its own.
    layout->addWidget(window);
    host.resize(size);
    const int result = ModalRunner::current().runDialog(&host, controller->windowNibName());
    // Runs while host still exists, since host is destroyed only when the function returns.
    controller->close();
    return result;
}

void runMasterWindow(const QString &storyboard, const QString &identifier, const QString &title)
{
    WindowController *controller = instantiate(storyboard, identifier);
    // An unknown storyboard and identifier pair ends here, with nothing shown.
    if (!controller)
        return;
    // The list must be chosen before refreshView, which fetches rows according to this setting.
    setManagingMaster(controller, true, nullptr);
    refreshView(controller);
    // An empty title keeps the one the window already has.
    if (!title.isEmpty())
        controller->window()->setWindowTitle(title);
    // The result of the run is dropped, so callers cannot tell how the window was closed.
    runModally(controller);
    controller->close();
}
} // namespace WindowOpeners
