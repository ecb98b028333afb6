/*
 * Starts the cloud backup of the open production, with the main window's progress widgets if there
 * is a window, and does nothing without a database or production.
 */
#include "app/Document.h"

#include "app/MainWindow.h"
#include "cloud/CloudBackupUpload.h"
#include "platform/data/Production.h"

void Document::menuKorvaneBackup(QObject *)
{
    if (!database_ || !currentProduction_)
        return;
    MainWindow *window = mainWindow();
    CloudBackupUpload::start(
        *database_, {fileURL(), currentProduction_->productionUUID(), currentProduction_->title()},
        window ? window->actProgress : nullptr, window ? window->lblBackingUp : nullptr, this);
}
