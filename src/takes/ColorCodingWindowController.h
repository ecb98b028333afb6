#pragma once

#include "ui/MinimalWindowController.h"

class AppController;
class Document;

// The colour settings of a production or, for the application delegate, the master ones; run modally by the
// caller and closed by it afterwards.
class ColorCodingWindowController : public MinimalWindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:documentDelegate:
    ColorCodingWindowController(const QString &windowNibName, Document *documentDelegate);
    // initWithWindowNibName:appDelegate:
    ColorCodingWindowController(const QString &windowNibName, AppController *appDelegate);

    Document *documentDelegate() const { return documentDelegate_; }
    AppController *appController() const { return appController_; }

private:
    Document *documentDelegate_ = nullptr;
    AppController *appController_ = nullptr;
};
