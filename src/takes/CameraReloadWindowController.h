#pragma once

#include "ui/MinimalWindowController.h"

#include <memory>

class CameraRoll;
class ProductionDocument;
class Production;

// The camera and sound roll reloads of a production.
class CameraReloadWindowController : public MinimalWindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:delegate:production:
    CameraReloadWindowController(const QString &windowNibName, ProductionDocument *document,
                                 std::shared_ptr<Production> production);

    // The roll of the row selected in the window, or null (no row selected; the window lists no rolls yet).
    std::shared_ptr<CameraRoll> selectedCameraRoll() const { return nullptr; }
};
