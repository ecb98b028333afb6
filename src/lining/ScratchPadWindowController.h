#pragma once

#include "ui/MinimalWindowController.h"

#include <memory>

class ProductionDocument;
class Production;

// The scratch pad of a production.
class ScratchPadWindowController : public MinimalWindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:delegate:production:
    ScratchPadWindowController(const QString &windowNibName, ProductionDocument *document,
                               std::shared_ptr<Production> production);
};
