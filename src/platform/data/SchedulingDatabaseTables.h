#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class Database;
class RecordSchema;
class Production;
class MasterData;

// The catalogue of the production file's tables and the schema operations of both kinds of database.
//
// tablesList() is the catalogue of the tables whose changes are logged and shared: a table's number is its
// index there and a column's number its place in its record's declaration. Both travel in data-sharing
// batches between installations, so the catalogue is APPEND-ONLY: never reorder or remove a table, and add
// new record classes at the end of the list in SchedulingDatabaseTables.cpp (the same holds for the columns
// of each record).
class SchedulingDatabaseTables {
public:
    // Table names of the catalogue, in catalogue order.
    static const QStringList &tablesList();
    // The record declarations of the catalogue, in catalogue order.
    static const std::vector<const RecordSchema *> &productionSchemas();
    // The record declarations of the master database.
    static const std::vector<const RecordSchema *> &masterSchemas();
    // The declaration of a table of either database, or null.
    static const RecordSchema *schemaForTable(const QString &table);

    // -1 when the table is not catalogued.
    static int tableNumberForTable(const QString &table);
    // -1 when the table or the column is unknown.
    static int columnNumberForTable(const QString &table, const QString &columnName);

    // Creates every missing table and index of a production file (catalogued tables, the change log, the
    // production settings). Safe on a file that has them.
    static void verifyTablesInDatabase(Database &db);
    // Brings an older production file up to date: missing tables created, missing columns added (with their
    // defaults), indexes made; the rows already there are kept.
    static void updateProductionTablesInDatabase(Database &db);
    // The same two steps for the master database.
    static void verifyMasterTablesInDatabase(Database &db);

    // The default records of a new production file: the main unit and its strip board, the continuity
    // department with the script-supervisor title, the creator as participant (file creator and owner) in the
    // main unit, one episode, the script paragraph formats, the built-in character type, the INT/EXT and
    // DAY/NIGHT values and the take types (from the master lists when they hold any), and the production
    // settings that point at them.
    static void addDefaultRecordsForNewProduction(Production &production,
                                                  const QString &scheduleSystemUserUUID,
                                                  MasterData *masterData);
    static void addDefaultRecordsForNewProductionScheduleSystemUserUUIDMasterData(
        Production &production, const QString &scheduleSystemUserUUID, MasterData *masterData)
    {
        addDefaultRecordsForNewProduction(production, scheduleSystemUserUUID, masterData);
    }

    // CREATE TABLE text of a declared record (names from the declaration only).
    static QString createTableSql(const RecordSchema &schema);

private:
    static void ensureTables(Database &db, const std::vector<const RecordSchema *> &schemas);
};
