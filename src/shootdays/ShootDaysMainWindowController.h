#pragma once

#include "platform/appkit/WindowController.h"

#include <QPointer>

class ProductionDocument;
class ShootDaysViewController;

// The shoot-day window of a production (storyboard "ShootDays", identifier "shootDaysWindowController"); its
// content, ShootDaysViewController, holds the window's state.
class ShootDaysMainWindowController : public WindowController {
    Q_OBJECT
public:
    explicit ShootDaysMainWindowController(ProductionDocument *document);

    ShootDaysViewController *viewController() const { return viewController_; }
    // "%@ - %@": the document's file name without folder and extension, and "SHOOTDAYS".
    // windowTitleForDocumentDisplayName:
    QString windowTitleForDocumentDisplayName(const QString &displayName) const;

protected:
    QWidget *loadWindow() override;
    // The content's answer; when it scrolled its tables back first, the window closes 0.1 s later.
    bool windowShouldClose() override;
    void windowWillClose() override;

private:
    QPointer<ProductionDocument> document_;
    ShootDaysViewController *viewController_ = nullptr;
    bool closingSelf_ = false; // the deferred close, which asks nothing again
};
