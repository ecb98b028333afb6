#pragma once

#include "ui/MinimalWindowController.h"

class AppServices;
class ProductionDocument;

// The colour settings of a production or, for the application delegate, the master ones; run modally by the
// caller and closed by it afterwards.
class ColorCodingWindowController : public MinimalWindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:documentDelegate:
    ColorCodingWindowController(const QString &windowNibName, ProductionDocument *documentDelegate);
    // initWithWindowNibName:appDelegate:
    ColorCodingWindowController(const QString &windowNibName, AppServices *appDelegate);

    ProductionDocument *documentDelegate() const { return documentDelegate_; }
    AppServices *appController() const { return appController_; }

private:
    ProductionDocument *documentDelegate_ = nullptr;
    AppServices *appController_ = nullptr;
};
