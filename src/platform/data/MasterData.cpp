/*
 * Locates, opens and prepares the master database file, and reads and writes its settings. Both
 * constructors end in openAt; only the one without a path consults the user defaults and may
 * update them.
 */
#include "platform/data/MasterData.h"

#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/SchedulingDatabaseTables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

MasterData::MasterData(const QString &scheduleSystemUserUUID)
    : scheduleSystemUserUUID_(scheduleSystemUserUUID)
{
    const QString key = fileLocationDefaultsKey();
    QString path = UserDefaults::standard().stringForKey(key);
    // A recorded path whose file is gone counts as no path: the default file is opened and its
    // path replaces the record.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        path = defaultPath();
        // Opening precedes recording, so when openAt throws the defaults keep their former value.
        openAt(path);
        UserDefaults::standard().setString(path, key);
        UserDefaults::standard().synchronize();
    } else {
        openAt(path);
    }
}

MasterData::MasterData(const QString &scheduleSystemUserUUID, const QString &path)
    : scheduleSystemUserUUID_(scheduleSystemUserUUID)
{
    openAt(path);
}

void MasterData::openAt(const QString &path)
{
    // SQLite makes a missing file but not a missing folder, so the folder has to exist before the
    // open.
    QDir().mkpath(QFileInfo(path).absolutePath());
    db_ = Database::open(path);
    // Runs at every open, not only for a new file, so the tables are checked before the first
    // query.
    SchedulingDatabaseTables::verifyMasterTablesInDatabase(*db_);
}

QString MasterData::path() const
{
    return db_ ? db_->path() : QString();
}

QString MasterData::fileLocationDefaultsKey()
{
    QString key = QXPickListsFileLocation;
    return key.replace(QLatin1String("%@"), QCoreApplication::applicationName());
}

QString MasterData::defaultPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return folder + QStringLiteral("/Master Data/Master.korvanemd");
}

QString MasterData::settingValueForKey(const QString &key)
{
    const QVariant value =
        db_->scalar(QStringLiteral("SELECT SettingValue FROM tblMasterSetting WHERE SettingKey = ?"), {key});
    return value.isValid() ? value.toString() : QString(QLatin1String(""));
}

void MasterData::setSettingValueForKey(const QString &value, const QString &key)
{
    // The upsert needs a unique constraint on SettingKey. A null value is stored as "", which
    // reads back the same as a missing key.
    db_->execute(QStringLiteral("INSERT INTO tblMasterSetting (SettingKey, SettingValue) VALUES (?, ?) "
                                "ON CONFLICT(SettingKey) DO UPDATE SET SettingValue = excluded.SettingValue"),
                 {key, value.isNull() ? QString(QLatin1String("")) : value});
}
