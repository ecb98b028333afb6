#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <mutex>

// Per-user application state. Values registered at start-up (the registration domain) answer for keys the
// user never set; a value stored by the app (the persistent domain, kept with QSettings) overrides them.
// Safe to use from any thread: the import and the sharing exchange read settings on their worker threads,
// and every call holds the one lock over both domains (QSettings itself is only reentrant).
class UserDefaults {
public:
    static UserDefaults &standard();

    // Keeps the persistent domain in this file (tests use a file in a temp folder). An empty path goes back
    // to the user's own settings file.
    void setStorageFile(const QString &path);
    QString storageFile() const;

    void registerDefaults(const QVariantMap &defaults);
    // Forgets registered defaults (tests).
    void resetRegistrationDomain();

    QVariant objectForKey(const QString &key) const;
    QString stringForKey(const QString &key) const;
    bool boolForKey(const QString &key) const;
    qint64 integerForKey(const QString &key) const;
    double doubleForKey(const QString &key) const;
    bool hasStoredValue(const QString &key) const;

    void setObject(const QVariant &value, const QString &key);
    void setString(const QString &value, const QString &key) { setObject(value, key); }
    void setBool(bool value, const QString &key) { setObject(value, key); }
    void setInteger(qint64 value, const QString &key) { setObject(value, key); }
    void removeObjectForKey(const QString &key);
    void synchronize();

private:
    UserDefaults();
    mutable std::mutex mutex_;
    std::unique_ptr<QSettings> settings_;
    QVariantMap registered_;
};
