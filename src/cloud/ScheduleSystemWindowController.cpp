#include "cloud/ScheduleSystemWindowController.h"

#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NamedColors.h"

#include <QDialog>
#include <QPalette>
#include <QVBoxLayout>

ScheduleSystemWindowController::ScheduleSystemWindowController(const QString &identifier,
                                                               ViewController *content, QObject *parent)
    : WindowController(identifier, parent), content_(content)
{
    content_->setParent(this);
}

QDialog *ScheduleSystemWindowController::dialog()
{
    return static_cast<QDialog *>(window());
}

QWidget *ScheduleSystemWindowController::loadWindow()
{
    auto *dialog = new QDialog;
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content_->view());
    dialog->setWindowTitle(content_->view()->windowTitle());
    return dialog;
}

void ScheduleSystemWindowController::windowDidLoad()
{
    QPalette palette = window()->palette();
    palette.setColor(QPalette::Window, namedColor(windowColor));
    window()->setPalette(palette);
    window()->setAutoFillBackground(true);
}

int ScheduleSystemWindowController::runModal()
{
    ModalRequest request;
    request.name = windowNibName();
    request.title = dialog()->windowTitle();
    running_ = true;
    const int response = ModalRunner::current().runModal(dialog(), request);
    running_ = false;
    return response;
}

bool ScheduleSystemWindowController::windowShouldClose()
{
    if (!running_)
        return true;
    dialog()->done(0);
    return false;
}
