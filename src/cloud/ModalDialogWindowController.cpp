#include "cloud/ModalDialogWindowController.h"

#include "platform/appkit/ModalRunner.h"

#include <QDialog>

QDialog *ModalDialogWindowController::dialog()
{
    return static_cast<QDialog *>(window());
}

int ModalDialogWindowController::runModal()
{
    ModalRequest request;
    request.name = windowNibName();
    request.title = dialog()->windowTitle();
    running_ = true;
    const int response = ModalRunner::current().runModal(dialog(), request);
    running_ = false;
    return response;
}

bool ModalDialogWindowController::windowShouldClose()
{
    if (!running_)
        return true;
    dialog()->done(0);
    return false;
}
