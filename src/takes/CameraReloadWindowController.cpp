#include "takes/CameraReloadWindowController.h"

#include "platform/data/Production.h"

CameraReloadWindowController::CameraReloadWindowController(const QString &windowNibName, ProductionDocument *,
                                                           std::shared_ptr<Production> production)
    : MinimalWindowController(windowNibName, QStringLiteral("Camera and Sound Rolls"))
{
    contentViewController()->setProduction(production);
    contentViewController()->setSubject(production ? production->title() : QString());
}
