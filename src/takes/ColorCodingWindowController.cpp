#include "takes/ColorCodingWindowController.h"

#include "app/Document.h"
#include "platform/data/Production.h"

ColorCodingWindowController::ColorCodingWindowController(const QString &windowNibName,
                                                         Document *documentDelegate)
    : MinimalWindowController(windowNibName, QStringLiteral("PRODUCTIONPREFERENCES")),
      documentDelegate_(documentDelegate)
{
    contentViewController()->setProduction(documentDelegate ? documentDelegate->currentProduction()
                                                            : nullptr);
    contentViewController()->setManagingMaster(false);
}

ColorCodingWindowController::ColorCodingWindowController(const QString &windowNibName,
                                                         AppController *appDelegate)
    : MinimalWindowController(windowNibName, QStringLiteral("MASTERPREFERENCES")), appController_(appDelegate)
{
    contentViewController()->setManagingMaster(true);
}
