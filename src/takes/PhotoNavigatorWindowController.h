#pragma once

#include "ui/MinimalWindowController.h"

#include <memory>

class Document;
class Production;

// The take photos of a production.
class PhotoNavigatorWindowController : public MinimalWindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:documentDelegate:production:
    PhotoNavigatorWindowController(const QString &windowNibName, Document *document,
                                   std::shared_ptr<Production> production);
};
