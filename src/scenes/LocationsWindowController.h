#pragma once

#include "platform/appkit/WindowController.h"

#include <QPointer>
#include <memory>

class Document;
class Production;
class QListWidget;

// The production's scene locations, sorted by title. For now it lists them; editing comes with the scene
// window's own work.
class LocationsWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:delegate:production:
    LocationsWindowController(const QString &windowNibName, Document *delegate,
                              std::shared_ptr<Production> production);

    // Reads the locations again.
    void reloadLocations();

    QListWidget *lstLocations = nullptr;

protected:
    QWidget *loadWindow() override;

private:
    QPointer<Document> delegate_;
    std::shared_ptr<Production> production_;
};
