#pragma once

#include "platform/appkit/WindowController.h"

#include <QPointer>

class Document;
class ShootDaysViewController;

// The shoot-day window of a production (storyboard "ShootDays", identifier "shootDaysWindowController"): for
// now the list of its shoot days.
class ShootDaysMainWindowController : public WindowController {
    Q_OBJECT
public:
    explicit ShootDaysMainWindowController(Document *document);

    ShootDaysViewController *viewController() const { return viewController_; }

protected:
    QWidget *loadWindow() override;

private:
    QPointer<Document> document_;
    ShootDaysViewController *viewController_ = nullptr;
};
