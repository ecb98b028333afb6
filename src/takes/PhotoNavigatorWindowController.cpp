#include "takes/PhotoNavigatorWindowController.h"

#include "platform/data/Production.h"

PhotoNavigatorWindowController::PhotoNavigatorWindowController(const QString &windowNibName,
                                                               ProductionDocument *,
                                                               std::shared_ptr<Production> production)
    : MinimalWindowController(windowNibName, QStringLiteral("Photo Navigator"))
{
    contentViewController()->setProduction(production);
    contentViewController()->setSubject(production ? production->title() : QString());
}
