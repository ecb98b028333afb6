#include "app/ProductionReset.h"

#include <QByteArray>
#include <QSet>
#include <QtDebug>
#include <sqlite3.h>
#include <stdexcept>

namespace {
// The columns a table has; empty when the table does not exist. Table names come from the fixed list above,
// never from outside text, so they can stand in the statement.
QSet<QString> columnsOf(sqlite3 *db, const QString &table)
{
    QSet<QString> columns;
    sqlite3_stmt *stmt = nullptr;
    const QByteArray sql = QStringLiteral("PRAGMA table_info(\"%1\")").arg(table).toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        return columns;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        columns.insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1))));
    sqlite3_finalize(stmt);
    return columns;
}

[[noreturn]] void fail(sqlite3 *db, const QString &what)
{
    const QString message = QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(db)));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw std::runtime_error(message.toStdString());
}

void exec(sqlite3 *db, const QString &sql, const QString &uuid = {})
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        fail(db, sql);
    const QByteArray value = uuid.toUtf8();
    if (!uuid.isNull())
        sqlite3_bind_text(stmt, 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        fail(db, sql);
}

// The file's own tables, by name.
QStringList tablesOf(sqlite3 *db)
{
    QStringList tables;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                           "ORDER BY name",
                           -1, &stmt, nullptr) != SQLITE_OK)
        fail(db, QStringLiteral("listing the tables"));
    while (sqlite3_step(stmt) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return tables;
}

// A table name as a quoted identifier.
QString quoted(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

void skip(QStringList *skipped, const QString &what)
{
    qWarning().noquote()
        << QStringLiteral("Error: %1 is missing from this file; it was left out of the reset").arg(what);
    if (skipped)
        skipped->append(what);
}

// Sets each of `values` (column → SQL literal) that the table has, on the rows that match `where`.
void updateColumns(sqlite3 *db, const QString &table, const QSet<QString> &columns,
                   const QList<QPair<QString, QString>> &values, const QString &where, QStringList *skipped)
{
    QStringList sets;
    for (const auto &[column, literal] : values) {
        if (columns.contains(column))
            sets << QStringLiteral("%1 = %2").arg(column, literal);
        else
            skip(skipped, table + QLatin1Char('.') + column);
    }
    if (!sets.isEmpty())
        exec(db, QStringLiteral("UPDATE %1 SET %2%3").arg(table, sets.join(QStringLiteral(", ")), where));
}
} // namespace

const QStringList &ProductionReset::productionTables()
{
    static const QStringList tables = {
        QStringLiteral("tblProduction"),
        QStringLiteral("tblDayNight"),
        QStringLiteral("tblEpisode"),
        QStringLiteral("tblIntExt"),
        QStringLiteral("tblScene"),
        QStringLiteral("tblSceneLocation"),
        QStringLiteral("tblScriptElement"),
        QStringLiteral("tblScriptRevision"),
        QStringLiteral("tblActor"),
        QStringLiteral("tblCharacter"),
        QStringLiteral("tblBanner"),
        QStringLiteral("tblCharacterType"),
        QStringLiteral("tblCostType"),
        QStringLiteral("tblDefaultAttachment"),
        QStringLiteral("tblDefaultNote"),
        QStringLiteral("tblDispositionType"),
        QStringLiteral("tblNoteColorCode"),
        QStringLiteral("tblSetting"),
        QStringLiteral("tblShotLook"),
        QStringLiteral("tblSpecialEquipment"),
        QStringLiteral("tblStripStyle"),
        QStringLiteral("tblStripType"),
        QStringLiteral("tblTransportationType"),
        QStringLiteral("tblUnit"),
        QStringLiteral("tblDepartment"),
        QStringLiteral("tblDepartmentGroup"),
        QStringLiteral("tblParticipant"),
        QStringLiteral("tblCalendar"),
        QStringLiteral("tblStripBoard"),
        QStringLiteral("tblElement"),
        QStringLiteral("tblExtraType"),
        QStringLiteral("tblLocation"),
        QStringLiteral("tblStrip"),
        QStringLiteral("tblBump"),
        QStringLiteral("tblCallSheetCrewColorCode"),
        QStringLiteral("tblOnSiteItem"),
        QStringLiteral("tblProductionReport"),
        QStringLiteral("tblReportPickup"),
        QStringLiteral("tblCameraModeType"),
        QStringLiteral("tblCameraType"),
        QStringLiteral("tblColorTemperatureType"),
        QStringLiteral("tblFilmStockType"),
        QStringLiteral("tblForTStopType"),
        QStringLiteral("tblFrameRateType"),
        QStringLiteral("tblISOType"),
        QStringLiteral("tblScratchPad"),
        QStringLiteral("tblKorvaneReport"),
        QStringLiteral("tblKorvaneReportGroup"),
        QStringLiteral("tblKorvaneReportStyle"),
        QStringLiteral("tblSelectType"),
        QStringLiteral("tblShotLookType"),
        QStringLiteral("tblShutterAngleType"),
        QStringLiteral("tblTakeType"),
    };
    return tables;
}

void ProductionReset::resetDatabase(sqlite3 *db, const QString &newProductionUUID, QStringList *skipped)
{
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(
            QStringLiteral("BEGIN IMMEDIATE: %1").arg(QString::fromUtf8(sqlite3_errmsg(db))).toStdString());

    const QString never = QLatin1Char('\'') + neverDate + QLatin1Char('\'');
    for (const QString &table : productionTables()) {
        const QSet<QString> columns = columnsOf(db, table);
        if (columns.isEmpty()) {
            skip(skipped, table);
            continue;
        }
        if (!columns.contains(QStringLiteral("ProductionUUID"))) {
            skip(skipped, table + QStringLiteral(".ProductionUUID"));
            continue;
        }
        exec(db, QStringLiteral("UPDATE %1 SET ProductionUUID = ?1").arg(table), newProductionUUID);
        if (table == QStringLiteral("tblProduction"))
            updateColumns(db, table, columns,
                          {{QStringLiteral("PublishedDate"), never},
                           {QStringLiteral("LastDataSharingBatchIDDownloaded"), QStringLiteral("0")},
                           {QStringLiteral("FileCreatorRegisteredFlag"), QStringLiteral("0")}},
                          {}, skipped);
    }

    // The file's other tables that belong to the production (takes, shots, unit memberships...) take the new
    // identity too, so that no row is left under the former one.
    QSet<QString> listed;
    for (const QString &table : productionTables())
        listed.insert(table.toLower());
    for (const QString &table : tablesOf(db)) {
        if (!listed.contains(table.toLower()) &&
            columnsOf(db, table).contains(QStringLiteral("ProductionUUID")))
            exec(db, QStringLiteral("UPDATE %1 SET ProductionUUID = ?1").arg(quoted(table)),
                 newProductionUUID);
    }

    // Everyone but the file's creator stops sharing.
    const QSet<QString> participantColumns = columnsOf(db, QStringLiteral("tblParticipant"));
    if (participantColumns.contains(QStringLiteral("FileCreatorFlag")))
        updateColumns(db, QStringLiteral("tblParticipant"), participantColumns,
                      {{QStringLiteral("DataSharingStatus"), QStringLiteral("0")},
                       {QStringLiteral("InvitationSentDate"), never},
                       {QStringLiteral("InvitationAcceptedDate"), never}},
                      QStringLiteral(" WHERE COALESCE(FileCreatorFlag, 0) = 0"), skipped);
    else if (!participantColumns.isEmpty())
        skip(skipped, QStringLiteral("tblParticipant.FileCreatorFlag"));

    if (!columnsOf(db, QStringLiteral("tblDataChangeLog")).isEmpty())
        exec(db, QStringLiteral("DELETE FROM tblDataChangeLog"));
    else
        skip(skipped, QStringLiteral("tblDataChangeLog"));

    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(db, QStringLiteral("COMMIT"));
}
