#pragma once

#include <QString>
#include <QStringList>

class Database;

// Gives the production in an open database a new identity: every production-owned row gets the new
// production UUID, the file forgets that it was registered with or published to the scheduling service, every
// participant but the file's creator stops sharing and loses its invitation dates, and the change log is
// emptied. All of it runs in one transaction: either the whole reset is stored or nothing is.
class ProductionReset {
public:
    // The production-owned tables, each with its ProductionUUID column, in the order they are re-keyed.
    static const QStringList &productionTables();

    // Runs the reset with `newProductionUUID`. The listed tables are re-keyed first, in their order, then
    // every other table of the file that has a ProductionUUID column, by name. A listed table or column that
    // the file's schema does not have (an old file) is skipped and named in `skipped`; any other failure
    // (a statement SQLite refuses to prepare or run) rolls everything back and throws DatabaseError with
    // SQLite's message.
    static void resetDatabase(Database &db, const QString &newProductionUUID, QStringList *skipped = nullptr);

    // "0001-01-01 00:00:00": the stored date that means never.
    static inline const QString neverDate = QStringLiteral("0001-01-01 00:00:00");
};
