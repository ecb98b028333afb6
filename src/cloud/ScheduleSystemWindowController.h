#pragma once

#include "platform/appkit/WindowController.h"

#include <QPointer>

class QDialog;

// A window of the account (sign-in, account details) whose content is one view controller and which runs as
// an application-modal session through the modal runner. Closing the window from its title bar ends the
// session as Cancel does (response 0).
class ScheduleSystemWindowController : public WindowController {
    Q_OBJECT
public:
    ScheduleSystemWindowController(const QString &identifier, ViewController *content,
                                   QObject *parent = nullptr);

    ViewController *contentViewController() const { return content_; }
    QDialog *dialog();

    // Runs the window modally and answers the modal response.
    int runModal();

protected:
    QWidget *loadWindow() override;
    void windowDidLoad() override;
    // A close from the title bar during the modal run ends the run as Cancel; the opener closes the window.
    bool windowShouldClose() override;

private:
    ViewController *content_;
    bool running_ = false;
};
