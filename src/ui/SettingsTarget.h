#pragma once

// Where a preferences window reads and writes its settings: a production's own (when opened by its document)
// or the master settings (when opened by the application delegate). The document decides whenever it is set.

#include <QPointer>
#include <QString>

class AppServices;
class ProductionDocument;

class SettingsTarget {
public:
    SettingsTarget(ProductionDocument *document, AppServices *app);

    bool isProduction() const { return document_ != nullptr; }
    // "" when the setting holds nothing or there is no store.
    QString settingValueForKey(const QString &key) const;
    void setSettingValueForKey(const QString &value, const QString &key) const;

private:
    QPointer<ProductionDocument> document_;
    AppServices *app_ = nullptr;
};
