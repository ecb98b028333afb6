/*
 * Puts a department breakdown view into a plain window. The setters only store their values, and
 * windowDidLoad hands production and scenes to the view once, so they have to be set before the
 * window loads. Closing lets the view clean up after itself.
 */
#include "shot/ShotBreakdownWindowController.h"

#include "breakdown/DepartmentBreakdownViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/Shot.h"
#include "ui/Alerts.h"
#include "ui/ProductionDocument.h"

#include <QEvent>
#include <QVBoxLayout>
#include <QWidget>

ShotBreakdownWindowController::ShotBreakdownWindowController(const QString &windowNibName, QObject *parent)
    : WindowController(windowNibName, parent)
{
}

ShotBreakdownWindowController::~ShotBreakdownWindowController() = default;

QWidget *ShotBreakdownWindowController::loadWindow()
{
    auto *window = new QWidget;
    window->setObjectName(windowNibName());
    window->resize(480, 600);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    return window;
}

void ShotBreakdownWindowController::windowDidLoad()
{
    // A second run would add another view to the same layout.
    if (breakdown_)
        return;
    breakdown_ = new DepartmentBreakdownViewController(this);
    breakdown_->setProduction(production_);
    // Its characters open in the windows of the document this window is attached to.
    breakdown_->setDocument(qobject_cast<ProductionDocument *>(document()));
    window()->layout()->addWidget(breakdown_->view());
    guarded(QStringLiteral("windowDidLoad"), [this] { breakdown_->setScenes(scenes_); });
    windowDidBecomeKey();
}

void ShotBreakdownWindowController::windowDidBecomeKey()
{
    // This method is public and may be called before the window exists, so it then does nothing.
    // The placeholder is replaced by hand because QString::arg knows only the %1 form: slates
    // "12A" give "Slate 12A Breakdown" in the untranslated text, and no shot leaves the place
    // empty.
    if (isWindowLoaded())
        window()->setWindowTitle(localized(QStringLiteral("Slate %@ Breakdown"))
                                     .replace(QStringLiteral("%@"), shot_ ? shot_->slates() : QString()));
}

void ShotBreakdownWindowController::windowWillClose()
{
    if (breakdown_)
        breakdown_->cleanHouse();
}

bool ShotBreakdownWindowController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window() && event->type() == QEvent::WindowActivate)
        windowDidBecomeKey();
    return WindowController::eventFilter(watched, event);
}
