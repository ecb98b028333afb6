#pragma once

#include <QApplication>

// The application object of the app and of its tests. Every entry from the event loop into work is meant to
// run inside a guard (`Alerts::guarded`, `WindowController::guarded`); an exception that escapes an event
// handler no guard wrapped is caught here instead, shown as the "Error" alert naming the event and the object
// it was sent to, and the event loop carries on, where Qt would otherwise end the run.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
