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

    // Conversion of a production kept by the previous version of the application into a current production
    // file. The previous version's file (extension "korvane", format version 2) is:
    //   - an SQLite 3 database with PRAGMA user_version = 2 (and no application id);
    //   - the tables of the current production file under the same names, each with the columns it had
    //     then: later versions only added tables and columns, so a version 2 file is the current layout less
    //     some of both;
    //   - tblProduction has no ProductionType column: the previous version knew only single productions, so
    //     the type of the converted production is chosen by the caller (1 single, 2 episodic series);
    //   - the production settings are rows of tblPreferences (PreferenceKey TEXT PRIMARY KEY,
    //     PreferenceValue TEXT), which the current file keeps in its settings table;
    //   - there is no change log: the previous version did not share data.
    // The converted file is written beside the old one under the same name with the extension "korvaneqx". It
    // is built in a file of its own and put in place only when complete, and never over an existing file; the
    // old file is only read.
    enum ConversionResult {
        Converted = 0,
        AlreadyExists = 1,      // a current file of that name exists: nothing was converted
        NotPreviousVersion = 2, // the chosen file is not a version 2 production (nothing written)
        ConversionFailed = 3,   // the conversion failed; nothing was left behind
    };
    // Converts the file at `path` into a production of `productionType`; `error`, when given, receives the
    // reason of a refusal or failure.
    // convertProjectFile:toProductionType:masterData:
    static int convertProjectFileToProductionType(const QString &path, int productionType,
                                                  const std::shared_ptr<MasterData> &masterData,
                                                  QString *error = nullptr);
    // The converted file's path: the old path with the extension "korvaneqx".
    static QString convertedPathForProjectFile(const QString &path);

    // CREATE TABLE text of a declared record (names from the declaration only).
    static QString createTableSql(const RecordSchema &schema);

private:
    static void ensureTables(Database &db, const std::vector<const RecordSchema *> &schemas);
};
