#include "app/ProductionConversion.h"

#include "app/DocumentController.h"
#include "app/ProductionFileFormat.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/data/Production.h"
#include "platform/data/SchedulingDatabaseTables.h"
#include "ui/AlertWindowController.h"
#include "ui/AppServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <unistd.h>

namespace {
// Copies the database at `from` (opened read-only) into a new file at `to` with SQLite's backup.
void copyDatabase(const QString &from, const QString &to)
{
    sqlite3 *source = nullptr;
    sqlite3 *target = nullptr;
    const auto closeBoth = [&] {
        sqlite3_close_v2(source);
        sqlite3_close_v2(target);
    };
    if (sqlite3_open_v2(QFile::encodeName(from).constData(), &source, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK ||
        sqlite3_open_v2(QFile::encodeName(to).constData(), &target,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(target ? target : source);
        closeBoth();
        throw DatabaseError("copying the file: " + message);
    }
    sqlite3_backup *backup = sqlite3_backup_init(target, "main", source, "main");
    const int rc = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
    sqlite3_backup_finish(backup);
    const std::string message = sqlite3_errmsg(target);
    closeBoth();
    if (rc != SQLITE_DONE)
        throw DatabaseError("copying the file: " + message);
}

// Brings a copy of a version 2 file to the current layout, in one transaction.
void upgradeCopy(const QString &path, int productionType)
{
    auto db = Database::open(path);
    {
        Transaction transaction(*db);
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
        if (!ProductionFileFormat::stampCurrentFormat(db->handle()))
            db->fail(QStringLiteral("marking the file's format"));
        transaction.commit();
    }
    db->close();
}
} // namespace

QString ProductionConversion::convertedPath(const QString &path)
{
    const QFileInfo info(path);
    return info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(".korvaneqx"));
}

int ProductionConversion::convertProjectFileToProductionType(const QString &path, int productionType,
                                                             const std::shared_ptr<MasterData> &,
                                                             QString *error)
{
    const QString target = convertedPath(path);
    if (QFileInfo::exists(target))
        return AlreadyExists;
    const ProductionFileCheck check =
        ProductionFileFormat::checkFile(path, ProductionFileFormat::previousFormatVersion);
    if (!check.ok()) {
        if (error)
            *error = check.message;
        return NotPreviousVersion;
    }

    const QString partial = target + QStringLiteral(".converting");
    QFile::remove(partial);
    try {
        copyDatabase(path, partial);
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
        return Failed;
    }
    return Converted;
}

void ProductionConversion::convertV2File(int productionType)
{
    const QString title = QStringLiteral("Convert Version 2 File");
    const PanelResult panel =
        ModalRunner::current().openPanel(localized(title), {QStringLiteral("korvane")},
                                         QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (!panel.accepted || panel.path().isEmpty())
        return;

    {
        AlertWindowController patience(
            QStringLiteral("AlertWindowController"), AlertWindowController::messageOnly, localized(title),
            localized(QStringLiteral(
                "Please be patient, this could take a few minutes...\n\nClick OK to proceed.")),
            localized(QStringLiteral("OK")), {}, {}, 1, 1, false);
        patience.prgIndicator->setRange(0, 0);
        patience.prgIndicator->show();
        patience.runModal();
        patience.prgIndicator->hide();
        patience.close();
    }

    AppServices *app = AppServices::shared();
    QString error;
    const int result = convertProjectFileToProductionType(panel.path(), productionType,
                                                          app ? app->masterData() : nullptr, &error);
    const auto tell = [&title](const QString &message) {
        AlertWindowController::runAlert(AlertWindowController::messageOnly, localized(title), message,
                                        localized(QStringLiteral("OK")));
    };
    switch (result) {
    case AlreadyExists:
        tell(localized(QStringLiteral("A version 3 file with the same name already exists.")));
        return;
    case NotPreviousVersion:
        tell(error);
        return;
    case Failed:
        tell(localized(QStringLiteral("The file could not be converted; nothing has been changed.\n\n%1"))
                 .arg(error));
        return;
    default:
        tell(localized(QStringLiteral("The conversion has completed.")));
        DocumentController::sharedDocumentController().openDocumentWithContentsOfURL(
            convertedPath(panel.path()));
    }
}
