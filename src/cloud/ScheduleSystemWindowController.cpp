#include "cloud/ScheduleSystemWindowController.h"

#include "platform/appkit/NamedColors.h"

#include <QDialog>
#include <QPalette>
#include <QVBoxLayout>

ScheduleSystemWindowController::ScheduleSystemWindowController(const QString &identifier,
                                                               ViewController *content, QObject *parent)
    : ModalDialogWindowController(identifier, parent), content_(content)
{
    content_->setParent(this);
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
