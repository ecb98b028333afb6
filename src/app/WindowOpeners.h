#pragma once

#include <QString>
#include <memory>

class Production;
class WindowController;

// What the openers of the production document and the application delegate share: the window table's
// entries, the content settings of each kind of window, and modal runs of storyboard windows.
namespace WindowOpeners {
// Fills the window table with every storyboard window (once).
void registerWindowFactories();
// A new controller of that storyboard and identifier, or null when the table has none.
WindowController *instantiate(const QString &storyboard, const QString &identifier);
// Tells the window's content which list to work on (the master one or the production's) and its production.
void setManagingMaster(WindowController *controller, bool master,
                       const std::shared_ptr<Production> &production);
// refreshView on the window's content view controller.
void refreshView(WindowController *controller);
// Brings the window to the front and makes it the active window (makeKeyAndOrderFront:).
void makeKeyAndOrderFront(WindowController *controller);
// Runs a controller's window modally, unattached, until it ends its run; returns the run's result.
int runModally(WindowController *controller);
// A master window: instantiated from the table, set to the master list and refreshed, titled when a title is
// given, run modally and closed.
void runMasterWindow(const QString &storyboard, const QString &identifier, const QString &title);
} // namespace WindowOpeners
