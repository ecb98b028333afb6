/*
 * Looks a key up in the stored settings first, then in the registered defaults held in memory. The
 * typed readers convert whatever objectForKey finds, so they share its fallback and its lock.
 * Writes reach only the stored settings, so removing a key brings its registered default back into
 * view.
 */
#include "platform/appkit/UserDefaults.h"

UserDefaults::UserDefaults() : settings_(std::make_unique<QSettings>()) {}

UserDefaults &UserDefaults::standard()
{
    // QSettings picks its file from the application's organization and name when it is built, so
    // those must be set before the first call.
    static UserDefaults defaults;
    return defaults;
}

void UserDefaults::setStorageFile(const QString &path)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    settings_->sync();
    if (path.isEmpty())
        settings_ = std::make_unique<QSettings>();
    else
        settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

QString UserDefaults::storageFile() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return settings_->fileName();
}

void UserDefaults::registerDefaults(const QVariantMap &defaults)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = defaults.constBegin(); it != defaults.constEnd(); ++it)
        registered_.insert(it.key(), it.value());
}

void UserDefaults::resetRegistrationDomain()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    registered_.clear();
}

QVariant UserDefaults::objectForKey(const QString &key) const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    const QVariant stored = settings_->value(key);
    // Only a missing value falls through: a stored false or empty string still hides the default.
    if (stored.isValid())
        return stored;
    return registered_.value(key);
}

QString UserDefaults::stringForKey(const QString &key) const
{
    return objectForKey(key).toString();
}

bool UserDefaults::boolForKey(const QString &key) const
{
    const QVariant v = objectForKey(key);
    // Text read from an INI file arrives as a string. " Yes " becomes "yes" and gives true, while
    // "no" gives false; QVariant's own toBool would take "no" as true.
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        return s == QLatin1String("1") || s == QLatin1String("true") || s == QLatin1String("yes") ||
               s == QLatin1String("y");
    }
    return v.toBool();
}

qint64 UserDefaults::integerForKey(const QString &key) const
{
    return objectForKey(key).toLongLong();
}

double UserDefaults::doubleForKey(const QString &key) const
{
    return objectForKey(key).toDouble();
}

bool UserDefaults::hasStoredValue(const QString &key) const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return settings_->contains(key);
}

void UserDefaults::setObject(const QVariant &value, const QString &key)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!value.isValid())
        settings_->remove(key);
    else
        settings_->setValue(key, value);
}

void UserDefaults::removeObjectForKey(const QString &key)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    settings_->remove(key);
}

void UserDefaults::synchronize()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    settings_->sync();
}
