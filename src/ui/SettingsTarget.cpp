/*
 * Sends each read and write to one settings store, picked anew on each call: the document's
 * current production if there is a document, otherwise the application's master data.
 */
#include "ui/SettingsTarget.h"

#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "ui/AppServices.h"
#include "ui/ProductionDocument.h"

SettingsTarget::SettingsTarget(ProductionDocument *document, AppServices *app)
    : document_(document), app_(app)
{
}

QString SettingsTarget::settingValueForKey(const QString &key) const
{
    // A document without a production reads as an empty string; the master's value is not used in
    // its place.
    if (document_) {
        const auto production = document_->currentProduction();
        return production ? production->settingValueForKey(key) : QString();
    }
    const auto master = app_ ? app_->masterData() : nullptr;
    return master ? master->settingValueForKey(key) : QString();
}

void SettingsTarget::setSettingValueForKey(const QString &value, const QString &key) const
{
    if (document_) {
        if (const auto production = document_->currentProduction())
            production->setSettingValueForKey(value, key);
        // Returns even when nothing was written, so a production's setting never lands in the
        // master data.
        return;
    }
    if (const auto master = app_ ? app_->masterData() : nullptr)
        master->setSettingValueForKey(value, key);
}
