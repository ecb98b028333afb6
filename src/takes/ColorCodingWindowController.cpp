#include "takes/ColorCodingWindowController.h"

#include "platform/data/Production.h"
#include "ui/ProductionDocument.h"

ColorCodingWindowController::ColorCodingWindowController(const QString &windowNibName,
                                                         ProductionDocument *documentDelegate)
    : MinimalWindowController(windowNibName, QStringLiteral("PRODUCTIONPREFERENCES")),
      documentDelegate_(documentDelegate)
{
    contentViewController()->setProduction(documentDelegate ? documentDelegate->currentProduction()
                                                            : nullptr);
    contentViewController()->setManagingMaster(false);
}

ColorCodingWindowController::ColorCodingWindowController(const QString &windowNibName,
                                                         AppServices *appDelegate)
    : MinimalWindowController(windowNibName, QStringLiteral("MASTERPREFERENCES")), appController_(appDelegate)
{
    contentViewController()->setManagingMaster(true);
}
