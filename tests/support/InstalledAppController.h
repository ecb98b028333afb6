#pragma once

#include "app/AppController.h"
#include "app/DocumentController.h"
#include "ui/AppServices.h"

// The app's controller with its menus, the documents installed in it as at launch, for tests that work the
// menus. Making an AppController makes it the app's services: `services`, the test's delegate, is put back
// in its place. The documents are taken out of the controller again when it goes, so none is left pointing
// at a controller that is gone, even when a test stops early.
class InstalledAppController : public AppController {
public:
    explicit InstalledAppController(AppServices *services)
    {
        AppServices::setShared(services);
        DocumentController::sharedDocumentController().installInApplication(this);
    }
    ~InstalledAppController() override
    {
        DocumentController::sharedDocumentController().installInApplication(nullptr);
    }
};
