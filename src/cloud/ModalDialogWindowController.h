#pragma once

#include "platform/appkit/WindowController.h"

class QDialog;

// A window of the cloud services that runs as an application-modal session through the modal runner: its
// window is a dialog, and closing it from its title bar during the run ends the run as Cancel does
// (response 0); the opener closes the window afterwards.
class ModalDialogWindowController : public WindowController {
    Q_OBJECT
public:
    using WindowController::WindowController;

    QDialog *dialog();
    bool isRunningModal() const { return running_; }

    // Runs the window modally and answers the modal response.
    int runModal();

protected:
    bool windowShouldClose() override;

private:
    bool running_ = false;
};
