#include "shootdays/ShootDaysMainWindowController.h"

#include "app/Document.h"
#include "platform/appkit/Localized.h"
#include "shootdays/ShootDaysViewController.h"

#include <QVBoxLayout>

ShootDaysMainWindowController::ShootDaysMainWindowController(Document *document)
    : WindowController(QStringLiteral("shootDaysWindowController")), document_(document)
{
}

QWidget *ShootDaysMainWindowController::loadWindow()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("ShootDaysWindow"));
    w->setWindowTitle(localized(QStringLiteral("Shoot Days")));
    w->resize(520, 480);
    auto *layout = new QVBoxLayout(w);
    viewController_ = new ShootDaysViewController(document_ ? document_->currentProduction() : nullptr, this);
    layout->addWidget(viewController_->view());
    viewController_->configure();
    viewController_->refreshShootDays();
    return w;
}
