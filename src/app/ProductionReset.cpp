/*
 * Gives a production file a new identity and clears its publishing and sharing state, inside one
 * transaction. resetDatabase re-keys the listed tables, then any other table with a ProductionUUID
 * column, then resets the participants and empties the change log. A file may lack some of these
 * tables or columns, so the schema is consulted before each change, and an expected name that is
 * absent goes through skip() instead of stopping the reset.
 */
#include "app/ProductionReset.h"

#include "platform/data/Database.h"

#include <QSet>
#include <QtDebug>

namespace {
// Whether the file's schema has anything of that name (table, view ...): only a name it does not have at all
// is missing. SQLite's names do not depend on letter case.
bool schemaHas(Database &db, const QString &name)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = ? COLLATE NOCASE"),
                     {name})
               .toInt() > 0;
}

// A set, so that one schema lookup serves several contains() tests on the same table.
QSet<QString> columnsOf(Database &db, const QString &table)
{
    const QStringList columns = db.columnsOfTable(table);
    return QSet<QString>(columns.cbegin(), columns.cend());
}

// The file's own tables, by name.
QStringList tablesOf(Database &db)
{
    // The names are collected in full before returning, so the caller updates tables with no read
    // of sqlite_master still under way. The LIKE pattern leaves out SQLite's internal tables, such
    // as sqlite_sequence.
    QStringList tables;
    Statement st = db.prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"));
    while (st.step())
        tables << st.text(0);
    return tables;
}

// Logs the missing name and, unless `skipped` is null, appends it to the caller's list, which is
// not cleared first. An entry is a table or a table with a column, such as
// tblProduction.PublishedDate.
void skip(QStringList *skipped, const QString &what)
{
    qWarning().noquote()
        << QStringLiteral("Error: %1 is missing from this file; it was left out of the reset").arg(what);
    if (skipped)
        skipped->append(what);
}

// There is no WHERE, so every row takes the new value whatever it held before. A table name cannot
// be a bound parameter and is quoted into the text; the UUID is bound. The table must have the
// column, which the callers check.
void rekey(Database &db, const QString &table, const QString &newProductionUUID)
{
    db.execute(QStringLiteral("UPDATE %1 SET ProductionUUID = ?").arg(Database::quotedIdentifier(table)),
               {newProductionUUID});
}

// Sets each of `values` (column → SQL literal) that the table has, on the rows that match `where`.
void updateColumns(Database &db, const QString &table, const QSet<QString> &columns,
                   const QList<QPair<QString, QString>> &values, const QString &where, QStringList *skipped)
{
    // A missing column drops out on its own: if tblProduction lacks PublishedDate, its other two
    // columns are still set, in a single UPDATE.
    QStringList sets;
    for (const auto &[column, literal] : values) {
        if (columns.contains(column))
            sets << QStringLiteral("%1 = %2").arg(Database::quotedIdentifier(column), literal);
        else
            skip(skipped, table + QLatin1Char('.') + column);
    }
    // An UPDATE with nothing to set would be a syntax error. `where` is appended directly, so it
    // must bring its own leading space; when empty, the update reaches every row.
    if (!sets.isEmpty())
        db.exec(QStringLiteral("UPDATE %1 SET %2%3")
                    .arg(Database::quotedIdentifier(table), sets.join(QStringLiteral(", ")), where));
}
} // namespace

// The tables a production file is expected to have. Being listed decides what is reported:
// resetDatabase records a listed table that is absent or has no ProductionUUID, but passes over an
// unlisted one without that column silently. The order is that of the re-keying and of the
// reports.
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

void ProductionReset::resetDatabase(Database &db, const QString &newProductionUUID, QStringList *skipped)
{
    // Immediate takes SQLite's write lock at the start, so no other connection can change the file
    // between the schema checks and the updates.
    Transaction transaction(db, Transaction::Kind::Immediate);

    // Quoted here because updateColumns puts its values into the SQL as they stand.
    const QString never = QLatin1Char('\'') + neverDate + QLatin1Char('\'');
    for (const QString &table : productionTables()) {
        if (!schemaHas(db, table)) {
            skip(skipped, table);
            continue;
        }
        const QSet<QString> columns = columnsOf(db, table);
        // Leaving the loop pass here also bypasses the extra columns of tblProduction below.
        if (!columns.contains(QStringLiteral("ProductionUUID"))) {
            skip(skipped, table + QStringLiteral(".ProductionUUID"));
            continue;
        }
        rekey(db, table, newProductionUUID);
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
    // Both sides are compared in lower case, as SQLite treats tblScene and TBLSCENE as one name; a
    // table spelled differently in the file would otherwise be re-keyed twice.
    for (const QString &table : productionTables())
        listed.insert(table.toLower());
    for (const QString &table : tablesOf(db)) {
        if (!listed.contains(table.toLower()) &&
            columnsOf(db, table).contains(QStringLiteral("ProductionUUID")))
            rekey(db, table, newProductionUUID);
    }

    // Everyone but the file's creator stops sharing.
    const QString participants = QStringLiteral("tblParticipant");
    // Needs no else: tblParticipant is in productionTables(), so the first loop has already
    // reported its absence.
    if (schemaHas(db, participants)) {
        const QSet<QString> participantColumns = columnsOf(db, participants);
        // Without this column the creator cannot be told from the others, so no participant is
        // changed. A null flag counts as 0: rows with 0 or null are reset, a row with 1 keeps its
        // values.
        if (participantColumns.contains(QStringLiteral("FileCreatorFlag")))
            updateColumns(db, participants, participantColumns,
                          {{QStringLiteral("DataSharingStatus"), QStringLiteral("0")},
                           {QStringLiteral("InvitationSentDate"), never},
                           {QStringLiteral("InvitationAcceptedDate"), never}},
                          QStringLiteral(" WHERE COALESCE(\"FileCreatorFlag\", 0) = 0"), skipped);
        else
            skip(skipped, participants + QStringLiteral(".FileCreatorFlag"));
    }

    // This table is not in productionTables(), so its absence is reported here.
    if (schemaHas(db, QStringLiteral("tblDataChangeLog")))
        db.execute(QStringLiteral("DELETE FROM tblDataChangeLog"));
    else
        skip(skipped, QStringLiteral("tblDataChangeLog"));

    // Nothing above returns early, so the commit comes only after all the steps.
    transaction.commit();
}
