#pragma once

#include "ui/MinimalWindowController.h"

#include <memory>

class ProductionDocument;
class Production;

// The take photos of a production.
class PhotoNavigatorWindowController : public MinimalWindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:documentDelegate:production:
    PhotoNavigatorWindowController(const QString &windowNibName, ProductionDocument *document,
                                   std::shared_ptr<Production> production);
};
