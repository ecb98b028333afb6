/*
 * Turns a change away with an alert while isPublishing() holds; the alert's words come from static
 * functions, so other callers can show the same ones.
 */
#include "ui/ProductionDocument.h"

#include "ui/Alerts.h"

bool ProductionDocument::refusesChangesWhilePublishing() const
{
    if (!isPublishing())
        return false;
    Alerts::messageOnly(publishingRefusalTitle(), publishingRefusalMessage());
    return true;
}

QString ProductionDocument::publishingRefusalTitle()
{
    return QStringLiteral("Publish");
}

QString ProductionDocument::publishingRefusalMessage()
{
    return QStringLiteral("The production is being published. It can be changed again once the upload is "
                          "done.");
}
