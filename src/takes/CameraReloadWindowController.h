#pragma once

#include "ui/MinimalWindowController.h"

#include <memory>

class ProductionDocument;
class Production;

// The camera and sound roll reloads of a production.
class CameraReloadWindowController : public MinimalWindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:delegate:production:
    CameraReloadWindowController(const QString &windowNibName, ProductionDocument *document,
                                 std::shared_ptr<Production> production);
};
