/*
 * Puts the shoot-day content into a window and lets that content take part in closing. loadWindow
 * makes the view controller, configures it and then has its list pane read the days. Closing asks
 * the content first, and a refusal starts a 100 ms timer that closes the window for good.
 */
#include "shootdays/ShootDaysMainWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "shootdays/ShootDayListPane.h"
#include "shootdays/ShootDaysViewController.h"
#include "ui/ProductionDocument.h"

#include <QFileInfo>
#include <QTimer>
#include <QVBoxLayout>

ShootDaysMainWindowController::ShootDaysMainWindowController(ProductionDocument *document)
    : WindowController(QStringLiteral("shootDaysWindowController")), document_(document)
{
}

QString ShootDaysMainWindowController::windowTitleForDocumentDisplayName(const QString &) const
{
    // completeBaseName cuts just the last suffix, so a file "Pilot.v2.doc" is shown as "Pilot.v2";
    // with the document gone the name is empty.
    const QString name = document_ ? QFileInfo(document_->fileURL()).completeBaseName() : QString();
    return QStringLiteral("%1 - %2").arg(name, localized(QStringLiteral("SHOOTDAYS")));
}

QWidget *ShootDaysMainWindowController::loadWindow()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("ShootDaysWindow"));
    w->setWindowTitle(windowTitleForDocumentDisplayName(QString()));
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, namedColor(QStringLiteral("windowColor")));
    w->setPalette(palette);
    w->resize(1100, 680);
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    viewController_ =
        new ShootDaysViewController(document_, document_ ? document_->currentProduction() : nullptr, this);
    layout->addWidget(viewController_->view());
    viewController_->configure();
    viewController_->listPane().refreshShootDays();
    return w;
}

bool ShootDaysMainWindowController::windowShouldClose()
{
    // closingSelf_ is tested first so that the timer's close goes through even if the content
    // would refuse again.
    if (closingSelf_ || !viewController_ || viewController_->windowShouldClose())
        return true;
    // closeSelf: closes without asking again
    QTimer::singleShot(100, this, [this] {
        closingSelf_ = true;
        close();
    });
    return false;
}

void ShootDaysMainWindowController::windowWillClose()
{
    if (viewController_)
        viewController_->windowWillClose();
}
