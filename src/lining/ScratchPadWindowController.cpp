#include "lining/ScratchPadWindowController.h"

#include "platform/data/Production.h"

ScratchPadWindowController::ScratchPadWindowController(const QString &windowNibName, ProductionDocument *,
                                                       std::shared_ptr<Production> production)
    : MinimalWindowController(windowNibName, QStringLiteral("Scratch Pad"))
{
    contentViewController()->setProduction(production);
    contentViewController()->setSubject(production ? production->title() : QString());
}
