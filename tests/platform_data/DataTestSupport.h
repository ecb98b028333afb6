/*
 * Gives tests a production database on disk and a record of the SQL run on it. Constructing a
 * ProductionFile builds the tables, then inserts the production and its default records; reopen
 * later drops both objects and loads them anew from the same path. A StatementTrace hooks one
 * connection while it lives and gathers statements as they start.
 */
#pragma once

#include "platform/data/Production.h"
#include "platform/data/SchedulingDatabaseTables.h"
#include "support/TempDir.h"

#include <sqlite3.h>

#include <QStringList>

// A new production file in a temp folder, made the way the document makes one.
struct ProductionFile {
    // Declared first: path is built from it, and members are destroyed in reverse order, so
    // production and db let go before the folder does.
    TempDir dir;
    QString path = dir.filePath(QStringLiteral("Test.korvaneqx"));
    std::shared_ptr<Database> db;
    std::shared_ptr<Production> production;

    ProductionFile() { create(); }

    void create()
    {
        db = Database::open(path);
        SchedulingDatabaseTables::verifyTablesInDatabase(*db);
        SchedulingDatabaseTables::updateProductionTablesInDatabase(*db);
        production = std::make_shared<Production>();
        production->setTitle(QStringLiteral("Test"));
        production->setProductionType(Production::SingleProduction);
        production->insertIntoDatabase(db, true);
        SchedulingDatabaseTables::addDefaultRecordsForNewProduction(*production, QStringLiteral("USER-1"),
                                                                    nullptr);
        production->setupProductionForUse();
    }

    // Closes the file and opens it again the way the document opens a file.
    void reopen()
    {
        production->removeAllObjects();
        production->finalizeAllProductionStatements();
        production.reset();
        db->close();
        db.reset();
        db = Database::open(path);
        SchedulingDatabaseTables::updateProductionTablesInDatabase(*db);
        production = std::make_shared<Production>(db, false);
    }

    // The condition is pasted in as written, its placeholders filled from values; an empty one
    // counts the whole log.
    qint64 logRows(const QString &where = {}, const QVariantList &values = {})
    {
        QString sql = QStringLiteral("SELECT count(*) FROM tblDataChangeLog");
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where;
        return db->scalar(sql, values).toLongLong();
    }
    qint64 maxLogID()
    {
        // max over an empty log is NULL, which coalesce turns into 0.
        return db->scalar(QStringLiteral("SELECT coalesce(max(DataChangeLogID), 0) FROM tblDataChangeLog"))
            .toLongLong();
    }
};

// Records every SQL statement the connection runs (with its bound values expanded), while it lives.
class StatementTrace {
public:
    explicit StatementTrace(Database &db) : db_(db)
    {
        // SQLite keeps one trace callback per connection, so a second trace replaces the first,
        // and whichever ends first stops the tracing.
        sqlite3_trace_v2(db_.handle(), SQLITE_TRACE_STMT, &StatementTrace::callback, this);
    }
    ~StatementTrace() { sqlite3_trace_v2(db_.handle(), 0, nullptr, nullptr); }
    QStringList statements;
    QStringList writes() const
    {
        QStringList out;
        for (const QString &s : statements) {
            // Case-sensitive and only at the very start: a write beginning with WITH or a space is
            // left out.
            if (s.startsWith(QLatin1String("INSERT")) || s.startsWith(QLatin1String("UPDATE")) ||
                s.startsWith(QLatin1String("DELETE")))
                out << s;
        }
        return out;
    }

private:
    static int callback(unsigned, void *context, void *stmt, void *)
    {
        auto *self = static_cast<StatementTrace *>(context);
        // Null when memory runs out or the text is too long; the entry is then empty.
        char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(stmt));
        self->statements << QString::fromUtf8(sql ? sql : "");
        sqlite3_free(sql);
        return 0;
    }
    Database &db_;
};
