/*
 * Takes a conversion from the choice of a file to the opened result: the panel gives the path, a
 * notice warns of the wait, SchedulingDatabaseTables does the work, and its result code selects
 * the message. Cancelling the panel ends the command silently; after that, the conversion goes
 * ahead whatever the notice returns.
 */
#include "app/ProductionConversion.h"

#include "app/DocumentController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/data/SchedulingDatabaseTables.h"
#include "ui/AlertWindowController.h"
#include "ui/AppServices.h"

#include <QProgressBar>
#include <QStandardPaths>

void ProductionConversion::convertV2File(int productionType)
{
    const QString title = QStringLiteral("Convert Version 2 File");
    const PanelResult panel =
        ModalRunner::current().openPanel(localized(title), {QStringLiteral("korvane")},
                                         QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (!panel.accepted || panel.path().isEmpty())
        return;

    {
        // The block closes and destroys the notice before the conversion is called.
        AlertWindowController patience(
            QStringLiteral("AlertWindowController"), AlertWindowController::messageOnly, localized(title),
            localized(QStringLiteral(
                "Please be patient, this could take a few minutes...\n\nClick OK to proceed.")),
            localized(QStringLiteral("OK")), {}, {}, 1, 1, false);
        // A range of 0 to 0 makes QProgressBar show a busy indicator instead of a percentage.
        patience.prgIndicator->setRange(0, 0);
        patience.prgIndicator->show();
        patience.runModal();
        patience.prgIndicator->hide();
        patience.close();
    }

    AppServices *app = AppServices::shared();
    QString error;
    // Without the shared services, the master data is passed as null.
    const int result = SchedulingDatabaseTables::convertProjectFileToProductionType(
        panel.path(), productionType, app ? app->masterData() : nullptr, &error);
    const auto tell = [&title](const QString &message) {
        AlertWindowController::runAlert(AlertWindowController::messageOnly, localized(title), message,
                                        localized(QStringLiteral("OK")));
    };
    switch (result) {
    case SchedulingDatabaseTables::AlreadyExists:
        tell(localized(QStringLiteral("A version 3 file with the same name already exists.")));
        return;
    case SchedulingDatabaseTables::NotPreviousVersion:
        tell(error);
        return;
    case SchedulingDatabaseTables::ConversionFailed:
        tell(localized(QStringLiteral("The file could not be converted; nothing has been changed.\n\n%1"))
                 .arg(error));
        return;
    // Takes each result not named above. The path is worked out again from the chosen file,
    // because the call gives back only a result code and an error text.
    default:
        tell(localized(QStringLiteral("The conversion has completed.")));
        DocumentController::sharedDocumentController().openDocumentWithContentsOfURL(
            SchedulingDatabaseTables::convertedPathForProjectFile(panel.path()));
    }
}
