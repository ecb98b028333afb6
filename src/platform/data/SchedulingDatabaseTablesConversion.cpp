// The conversion of previous-version production files, a part of SchedulingDatabaseTables.
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/ProductionFileFormat.h"
#include "platform/data/SchedulingDatabaseTables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {
// Brings a copy of a version 2 file to the current layout, in one transaction.
void upgradeCopy(const QString &path, int productionType)
{
    auto db = Database::open(path, Database::OpenMode::ReadWrite);
    {
        Transaction transaction(*db, Transaction::Kind::Immediate);
        // Indexes the old file let fall out of step with their tables are built again.
        db->exec(QStringLiteral("REINDEX"));
        SchedulingDatabaseTables::verifyTablesInDatabase(*db);
        SchedulingDatabaseTables::updateProductionTablesInDatabase(*db);
        db->execute(QStringLiteral("UPDATE tblProduction SET ProductionType = ?"), {productionType});
        if (db->tableExists(QStringLiteral("tblPreferences"))) {
            Production production(db, true);
            Statement preferences =
                db->prepare(QStringLiteral("SELECT PreferenceKey, PreferenceValue FROM tblPreferences"));
            QList<QPair<QString, QString>> values;
            while (preferences.step())
                values.append({preferences.text(0), preferences.text(1)});
            for (const auto &[key, value] : values)
                production.setSettingValueForKey(value, key);
            db->exec(QStringLiteral("DROP TABLE tblPreferences"));
        }
        // The converted production starts with nothing waiting to be shared.
        db->execute(QStringLiteral("DELETE FROM tblDataChangeLog"));
        ProductionFileFormat::stampCurrentFormat(*db);
        transaction.commit();
    }
    db->close();
}
} // namespace

QString SchedulingDatabaseTables::convertedPathForProjectFile(const QString &path)
{
    const QFileInfo info(path);
    return info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(".korvaneqx"));
}

int SchedulingDatabaseTables::convertProjectFileToProductionType(const QString &path, int productionType,
                                                                 const std::shared_ptr<MasterData> &,
                                                                 QString *error)
{
    const QString target = convertedPathForProjectFile(path);
    if (QFileInfo::exists(target))
        return AlreadyExists;
    // Damaged indexes of the old file are no obstacle: the copy's are built again.
    const ProductionFileCheck check =
        ProductionFileFormat::checkFile(path, ProductionFileFormat::previousFormatVersion);
    if (!check.ok() && check.status != ProductionFileCheck::Status::IndexesDamaged) {
        if (error)
            *error = check.message;
        return NotPreviousVersion;
    }

    const QString partial = target + QStringLiteral(".converting");
    QFile::remove(partial);
    try {
        {
            // A copy of the old file's pages, written by SQLite into the new file (read-only on the old one).
            Database source(path, Database::OpenMode::ReadOnly);
            source.execute(QStringLiteral("VACUUM INTO ?"), {partial});
            source.close();
        }
        upgradeCopy(partial, productionType == 2 ? 2 : 1);
        if (!ProductionFileFormat::checkFile(partial).ok())
            throw std::runtime_error("the converted file does not read back as a production");
        // Put in place without ever replacing a file that appeared meanwhile.
        if (::link(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0) {
            const int failure = errno;
            QFile::remove(partial);
            if (failure == EEXIST)
                return AlreadyExists;
            throw std::runtime_error(std::string("putting the converted file in place: ") +
                                     strerror(failure));
        }
        QFile::remove(partial);
    } catch (const std::exception &e) {
        QFile::remove(partial);
        QFile::remove(partial + QStringLiteral("-journal"));
        if (error)
            *error = QString::fromUtf8(e.what());
        return ConversionFailed;
    }
    return Converted;
}
