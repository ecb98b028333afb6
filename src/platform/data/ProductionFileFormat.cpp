#include "platform/data/ProductionFileFormat.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Database.h"
#include "platform/data/SchedulingDatabaseTables.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <unistd.h>

namespace {
quint32 bigEndian(const QByteArray &bytes, int offset, int length)
{
    quint32 value = 0;
    for (int i = 0; i < length; ++i)
        value = (value << 8) | quint8(bytes.at(offset + i));
    return value;
}

// A change interrupted by a crash left its journal beside the file: SQLite rolls it back when the file is
// first read with write access. A failure here shows in the check that follows.
void recoverInterruptedChange(const QString &path)
{
    try {
        Database db(path, Database::OpenMode::ReadWrite);
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    } catch (const DatabaseError &) {
    }
}

ProductionFileCheck refuse(ProductionFileCheck::Status status, const QString &key, const QString &path,
                           int version = 0)
{
    ProductionFileCheck check;
    check.status = status;
    check.formatVersion = version;
    check.message = localized(key).arg(QFileInfo(path).fileName());
    return check;
}

ProductionFileCheck refuseAfter(const DatabaseError &e, const QString &path)
{
    return e.isBusy()
               ? refuse(ProductionFileCheck::Status::Busy, QStringLiteral("PRODUCTIONFILEBUSY"), path)
               : refuse(ProductionFileCheck::Status::Damaged, QStringLiteral("PRODUCTIONFILEDAMAGED"), path);
}

// A progress callback for a connection, called at most every 50 ms.
void reportProgress(Database &db, const std::function<void()> &progress)
{
    if (!progress)
        return;
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    db.setProgressHandler([timer, progress] {
        if (timer->elapsed() >= 50) {
            progress();
            timer->restart();
        }
    });
}

// The tables and indexes a production file of ours holds: those the schema operations make in an empty
// database, read once from its catalogue. Names are compared in lower case, as SQLite compares them.
struct OurSchema {
    QSet<QString> tables;
    QHash<QString, QString> indexes;         // name -> its statement, as sqlText gives it
    QHash<QString, QStringList> keys;        // table -> its key columns (as we name them)
    QHash<QString, QStringList> checks;      // table -> its CHECK constraints, as checkConstraints gives them
    QHash<QString, QStringList> constraints; // table -> its other constraints, as constraintWords gives them
};

// A catalogue statement as compared: blanks and letter case aside.
QString sqlText(const QString &sql)
{
    return sql.simplified().toLower();
}

// Where what starts at `at` ends: a quoted name or text ('…', "…", `…`, […]), a comment, or one character.
qsizetype pastToken(const QString &sql, qsizetype at)
{
    const qsizetype n = sql.size();
    const QChar c = sql.at(at);
    if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
        const QChar close = c == u'[' ? QChar(u']') : c;
        for (qsizetype i = at + 1; i < n; ++i) {
            if (sql.at(i) != close)
                continue;
            if (close != u']' && i + 1 < n && sql.at(i + 1) == close) {
                ++i; // a doubled quote stands for itself
                continue;
            }
            return i + 1;
        }
        return n;
    }
    if (sql.mid(at, 2) == QLatin1String("--")) {
        const qsizetype end = sql.indexOf(u'\n', at);
        return end < 0 ? n : end + 1;
    }
    if (sql.mid(at, 2) == QLatin1String("/*")) {
        const qsizetype end = sql.indexOf(QLatin1String("*/"), at + 2);
        return end < 0 ? n : end + 2;
    }
    return at + 1;
}

// Where the words of a statement start and end, in order; quoted names, texts and comments hold none.
QList<QPair<qsizetype, qsizetype>> wordSpans(const QString &sql)
{
    const auto isWord = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    QList<QPair<qsizetype, qsizetype>> spans;
    const qsizetype n = sql.size();
    qsizetype at = 0;
    while (at < n) {
        if (!isWord(sql.at(at))) {
            at = pastToken(sql, at);
            continue;
        }
        qsizetype end = at;
        while (end < n && isWord(sql.at(end)))
            ++end;
        spans.append({at, end});
        at = end;
    }
    return spans;
}

// The CHECK constraints of a CREATE TABLE statement, each its parenthesised condition as sqlText gives it, in
// order; the word inside quotes or a comment is no constraint.
QStringList checkConstraints(const QString &sql)
{
    QStringList checks;
    const qsizetype n = sql.size();
    qsizetype at = 0;
    for (const auto &[start, end] : wordSpans(sql)) {
        if (start < at ||
            QStringView(sql).sliced(start, end - start).compare(u"check", Qt::CaseInsensitive) != 0)
            continue;
        at = end;
        while (at < n && (sql.at(at).isSpace() || sql.mid(at, 2) == QLatin1String("--") ||
                          sql.mid(at, 2) == QLatin1String("/*")))
            at = sql.at(at).isSpace() ? at + 1 : pastToken(sql, at);
        if (at >= n || sql.at(at) != u'(')
            continue;
        const qsizetype open = at;
        int depth = 0;
        do {
            if (sql.at(at) == u'(')
                ++depth;
            else if (sql.at(at) == u')')
                --depth;
            at = pastToken(sql, at);
        } while (at < n && depth > 0);
        checks << sqlText(sql.mid(open, at - open));
    }
    return checks;
}

// The constraint clauses of a CREATE TABLE statement other than CHECK, in a sorted list: each UNIQUE, PRIMARY
// KEY, REFERENCES and AUTOINCREMENT, each conflict clause with what it does (ON CONFLICT REPLACE deletes the
// row in the way) and each COLLATE with its collation. Words inside quotes or a comment are none of them.
QStringList constraintWords(const QString &sql)
{
    QStringList words;
    for (const auto &[start, end] : wordSpans(sql))
        words << sql.mid(start, end - start).toLower();
    QStringList found;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString &word = words.at(i);
        if (word == QLatin1String("unique") || word == QLatin1String("references") ||
            word == QLatin1String("autoincrement") ||
            (word == QLatin1String("primary") && words.value(i + 1) == QLatin1String("key")))
            found << word;
        else if (word == QLatin1String("conflict") || word == QLatin1String("collate"))
            found << word + QLatin1Char(' ') + words.value(i + 1);
    }
    found.sort();
    return found;
}

// The key columns of a table.
QStringList keyColumns(Database &db, const QString &table)
{
    QStringList keys;
    Statement columns = db.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?1) WHERE pk > 0"));
    columns.bind(1, table);
    while (columns.step())
        keys << columns.text(0);
    return keys;
}

const OurSchema &ourSchema()
{
    static const OurSchema schema = [] {
        OurSchema made;
        Database db(QStringLiteral(":memory:"));
        SchedulingDatabaseTables::verifyTablesInDatabase(db);
        Statement catalogue = db.prepare(QStringLiteral("SELECT type, name, sql FROM sqlite_schema"));
        while (catalogue.step()) {
            const QString name = catalogue.text(1).toLower();
            if (catalogue.text(0) == QLatin1String("table")) {
                made.tables.insert(name);
                made.keys.insert(name, keyColumns(db, name));
                made.checks.insert(name, checkConstraints(catalogue.text(2)));
                made.constraints.insert(name, constraintWords(catalogue.text(2)));
            } else if (catalogue.text(0) == QLatin1String("index"))
                made.indexes.insert(name, sqlText(catalogue.text(2)));
        }
        return made;
    }();
    return schema;
}

// An index of ours: our name and our statement (a key index of a table of ours has no statement).
bool isOurIndex(Database &db, const QString &name)
{
    const auto ours = ourSchema().indexes.constFind(name.toLower());
    if (ours == ourSchema().indexes.constEnd())
        return false;
    const QVariant sql =
        db.scalar(QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'index' AND name = ?"), {name});
    return sqlText(sql.toString()) == *ours;
}

// SQLite's full integrity check: the problems it lists, none when the file is sound.
QStringList integrityProblems(Database &db)
{
    QStringList problems;
    Statement check = db.prepare(QStringLiteral("PRAGMA integrity_check"));
    while (check.step()) {
        const QString line = check.text(0);
        if (line != QStringLiteral("ok"))
            problems << line;
    }
    return problems;
}

// The index a problem of the integrity check names, when the problem is one of that index's entries only
// (an entry missing, one too many, one that does not match its row): REINDEX builds the index again from its
// table. Any other problem (a damaged page, a malformed row, a broken constraint) is in the tables.
std::optional<QString> indexOfIndexOnlyProblem(const QString &problem)
{
    static const QRegularExpression kinds[] = {
        QRegularExpression(QStringLiteral("^row \\d+ missing from index (.+)$")),
        QRegularExpression(QStringLiteral("^wrong # of entries in index (.+)$")),
        QRegularExpression(QStringLiteral("^non-unique entry in index (.+)$")),
        QRegularExpression(QStringLiteral("^rowid not at end-of-record for row \\d+ of index (.+)$")),
        QRegularExpression(
            QStringLiteral("^index (.+) stores an imprecise floating-point value for row \\d+$")),
    };
    for (const QRegularExpression &kind : kinds) {
        const QRegularExpressionMatch match = kind.match(problem);
        if (match.hasMatch())
            return match.captured(1);
    }
    return std::nullopt;
}

// For "row N missing from index X": whether the row is as its table's other witnesses say, so that the index
// alone is at fault. The row a table holds and the entry an index holds for it must not differ; where they do
// (a byte of the row changed, say), rebuilding the index from the table would make the damaged value the
// truth, so it is the table that is taken as damaged. An index whose entries cannot be read back as columns
// (on expressions, or partial) is no witness either way, and then the row is not trusted.
bool rowAgreesWithItsIndexes(Database &db, const QString &index, qint64 rowid)
{
    const QString table =
        db.scalar(QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND name = ?"),
                  {index})
            .toString();
    if (table.isEmpty())
        return false;
    QList<QPair<QString, bool>> indexes; // name, partial
    {
        Statement list =
            db.prepare(QStringLiteral("PRAGMA index_list(%1)").arg(Database::quotedIdentifier(table)));
        while (list.step())
            indexes.append({list.text(1), list.integer(4) != 0});
    }
    for (const auto &[name, partial] : indexes) {
        if (partial) {
            if (name == index)
                return false;
            continue;
        }
        QStringList columns;
        {
            Statement info =
                db.prepare(QStringLiteral("PRAGMA index_info(%1)").arg(Database::quotedIdentifier(name)));
            while (info.step()) {
                if (info.integer(1) < 0)
                    return false; // an expression (or the rowid) in place of a column
                columns << Database::quotedIdentifier(info.text(2));
            }
        }
        if (columns.isEmpty())
            return false;
        const QString list = columns.join(QStringLiteral(", "));
        QVariantList row;
        {
            Statement stored = db.prepare(QStringLiteral("SELECT %1 FROM %2 NOT INDEXED WHERE rowid = ?1")
                                              .arg(list, Database::quotedIdentifier(table)));
            stored.bindAll({rowid});
            if (!stored.step())
                return false;
            for (int i = 0; i < columns.size(); ++i)
                row << stored.value(i);
        }
        // Every entry the index holds for the row, read from the index alone (it covers the columns asked).
        Statement entries =
            db.prepare(QStringLiteral("SELECT %1 FROM %2 INDEXED BY %3 WHERE rowid = ?1")
                           .arg(list, Database::quotedIdentifier(table), Database::quotedIdentifier(name)));
        entries.bindAll({rowid});
        while (entries.step()) {
            for (int i = 0; i < columns.size(); ++i) {
                if (entries.value(i) != row.at(i))
                    return false;
            }
        }
    }
    return true;
}

// The damaged indexes, when every problem is an index's own and names an index of the file; empty otherwise.
QStringList indexesOnlyDamage(Database &db, const QStringList &problems, int expectedVersion)
{
    // Only an index of ours is rebuilt in place. A previous-version file is converted in a copy whose every
    // index is built again, so there any ordinary index of its tables may be out of step.
    const auto rebuildable = [&](const QString &index) {
        if (isOurIndex(db, index))
            return true;
        if (expectedVersion != ProductionFileFormat::previousFormatVersion)
            return false;
        const QString sql = db.scalar(QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'index' AND "
                                                     "name = ?"),
                                      {index})
                                .toString()
                                .simplified()
                                .toUpper();
        return sql.startsWith(QLatin1String("CREATE INDEX"));
    };
    static const QRegularExpression missingRow(QStringLiteral("^row (\\d+) missing from index (.+)$"));
    // Beyond this many, each looked at with a scan of its indexes, the file is not worth the time to tell.
    constexpr int MostRowsLookedAt = 200;
    int rowsLookedAt = 0;
    QStringList indexes;
    for (const QString &problem : problems) {
        const std::optional<QString> index = indexOfIndexOnlyProblem(problem);
        if (!index || !rebuildable(*index))
            return {};
        const QRegularExpressionMatch missing = missingRow.match(problem);
        if (missing.hasMatch() && (++rowsLookedAt > MostRowsLookedAt ||
                                   !rowAgreesWithItsIndexes(db, *index, missing.captured(1).toLongLong())))
            return {};
        if (!indexes.contains(*index))
            indexes << *index;
    }
    return indexes;
}

// How a table of ours in the file differs from ours where opening cannot make it so: its key columns missing
// (every row is found by them), CHECK constraints other than ours (one of the file's own could refuse every
// scene we add), a column computed by an expression of the file's. A column of ours that it lacks is one an
// earlier version did not have yet: opening adds it, as it adds it to every older file. Each is told as
// foreignSchemaObjects tells its entries.
QStringList unlikeOurTable(Database &db, const QString &name, const QString &sql, bool current)
{
    const OurSchema &ours = ourSchema();
    const QString lower = name.toLower();
    QStringList unlike;
    QSet<QString> columns;
    Statement info = db.prepare(QStringLiteral("SELECT name, hidden FROM pragma_table_xinfo(?1)"));
    info.bind(1, name);
    while (info.step()) {
        columns.insert(info.text(0).toLower());
        if (info.integer(1) != 0)
            unlike << QStringLiteral("computed column “%1” in table “%2”").arg(info.text(0), name);
    }
    for (const QString &key : ours.keys.value(lower)) {
        if (!columns.contains(key.toLower()))
            unlike << QStringLiteral("table “%1” without its column “%2”").arg(name, key);
    }
    QStringList theirs = checkConstraints(sql);
    QStringList made = ours.checks.value(lower);
    theirs.sort();
    made.sort();
    if (theirs != made)
        unlike << QStringLiteral("check constraint of table “%1”").arg(name);
    // A previous version's file is converted into tables of ours; its own are only read.
    if (!current)
        return unlike;
    // Every other constraint and conflict clause the file's table has must be one of ours: a UNIQUE … ON
    // CONFLICT REPLACE of the file's would delete a record in the way of a change, with no change-log row for
    // the others. (An older file may lack a constraint added since.)
    QStringList extra = constraintWords(sql);
    for (const QString &word : ours.constraints.value(lower))
        extra.removeOne(word);
    if (!extra.isEmpty())
        unlike << QStringLiteral("constraint of table “%1” (%2)").arg(name, extra.join(QStringLiteral(", ")));
    return unlike;
}

// What the file's catalogue holds that we never make: a trigger or a view (which could change or hide rows
// behind every statement of ours), a table, a virtual table, or a unique index (which would refuse rows we
// write). SQLite's own tables (the AUTOINCREMENT counters, statistics) and the key indexes of tables are
// part of any file; an ordinary index of another name on a table of ours only orders what it reads, and
// older files may hold some. The previous version kept its settings in tblPreferences, which the conversion
// moves. Each entry is told as "kind “name”"; a table of ours that is unlike ours adds how (unlikeOurTable).
QStringList foreignSchemaObjects(Database &db, int expectedVersion)
{
    static const QSet<QString> sqliteTables = {
        QStringLiteral("sqlite_sequence"), QStringLiteral("sqlite_stat1"), QStringLiteral("sqlite_stat4")};
    const OurSchema &ours = ourSchema();
    QStringList foreign;
    Statement catalogue = db.prepare(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_schema"));
    while (catalogue.step()) {
        const QString type = catalogue.text(0);
        const QString name = catalogue.text(1);
        const QString lower = name.toLower();
        const QString table = catalogue.text(2).toLower();
        const QString sql = catalogue.text(3).simplified().toUpper();
        bool known = false;
        if (type == QLatin1String("table")) {
            known = !sql.startsWith(QLatin1String("CREATE VIRTUAL")) &&
                    (ours.tables.contains(lower) || sqliteTables.contains(lower) ||
                     (expectedVersion == ProductionFileFormat::previousFormatVersion &&
                      lower == QLatin1String("tblpreferences")));
        } else if (type == QLatin1String("index")) {
            known = lower.startsWith(QLatin1String("sqlite_autoindex_")) ||
                    (ours.tables.contains(table) && !sql.startsWith(QLatin1String("CREATE UNIQUE"))) ||
                    ours.indexes.value(lower) == sqlText(catalogue.text(3));
        }
        if (!known)
            foreign << QStringLiteral("%1 “%2”").arg(type, name);
        else if (type == QLatin1String("table") && ours.tables.contains(lower))
            foreign << unlikeOurTable(db, name, catalogue.text(3),
                                      expectedVersion != ProductionFileFormat::previousFormatVersion);
    }
    return foreign;
}

// "Show (before repair).korvaneqx", or "Show (before repair 2).korvaneqx" ... when that exists.
QString repairCopyPath(const QString &path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 1;; ++n) {
        const QString name =
            n == 1 ? QStringLiteral("%1 (before repair)%2").arg(info.completeBaseName(), suffix)
                   : QStringLiteral("%1 (before repair %3)%2").arg(info.completeBaseName(), suffix).arg(n);
        const QString candidate = info.absoluteDir().filePath(name);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}
} // namespace

ProductionFileCheck ProductionFileFormat::checkFile(const QString &path, int expectedVersion,
                                                    const std::function<void()> &progress)
{
    using Status = ProductionFileCheck::Status;
    const QFileInfo info(path);
    QFile file(path);
    if (!info.exists() || !info.isFile() || !file.open(QIODevice::ReadOnly))
        return refuse(Status::Unreadable, QStringLiteral("PRODUCTIONFILEUNREADABLE"), path);

    // The 100-byte database header: the magic text, the page size and the page count.
    QByteArray header = file.read(100);
    qint64 size = file.size();
    file.close();
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return refuse(Status::NotDatabase, QStringLiteral("PRODUCTIONFILENOTPRODUCTION"), path);
    // A journal beside the file: the change it holds is rolled back, which brings the file back to its state
    // before that change.
    if (QFileInfo(path + QStringLiteral("-journal")).size() > 0) {
        recoverInterruptedChange(path);
        if (!file.open(QIODevice::ReadOnly))
            return refuse(Status::Unreadable, QStringLiteral("PRODUCTIONFILEUNREADABLE"), path);
        header = file.read(100);
        size = file.size();
        file.close();
        if (header.size() < 100)
            return refuse(Status::Damaged, QStringLiteral("PRODUCTIONFILEDAMAGED"), path);
    }
    qint64 pageSize = bigEndian(header, 16, 2);
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return refuse(Status::Damaged, QStringLiteral("PRODUCTIONFILEDAMAGED"), path);
    // The page count in the header is valid when the change counter matches the "version valid for" number.
    const bool pageCountValid = bigEndian(header, 24, 4) == bigEndian(header, 92, 4);
    const qint64 pageCount = bigEndian(header, 28, 4);
    const bool hasWal = QFileInfo::exists(path + QStringLiteral("-wal"));
    if (!hasWal && (size % pageSize != 0 || (pageCountValid && size < pageCount * pageSize)))
        return refuse(Status::Damaged, QStringLiteral("PRODUCTIONFILEDAMAGED"), path);

    std::unique_ptr<Database> db;
    try {
        db = std::make_unique<Database>(path, Database::OpenMode::ReadOnly);
    } catch (const DatabaseError &e) {
        return e.isBusy() ? refuse(Status::Busy, QStringLiteral("PRODUCTIONFILEBUSY"), path)
                          : refuse(Status::Unreadable, QStringLiteral("PRODUCTIONFILEUNREADABLE"), path);
    }

    QStringList problems;
    QStringList damagedIndexes;
    QStringList foreign;
    qint64 appId = 0;
    int version = 0;
    bool hasProductionTable = false;
    try {
        foreign = foreignSchemaObjects(*db, expectedVersion);
        reportProgress(*db, progress);
        problems = integrityProblems(*db);
        db->setProgressHandler({});
        if (!problems.isEmpty()) {
            damagedIndexes = indexesOnlyDamage(*db, problems, expectedVersion);
            if (damagedIndexes.isEmpty())
                return refuse(Status::Damaged, QStringLiteral("PRODUCTIONFILEDAMAGED"), path);
        }
        appId = db->scalar(QStringLiteral("PRAGMA application_id")).toLongLong();
        version = db->scalar(QStringLiteral("PRAGMA user_version")).toInt();
        hasProductionTable = db->tableExists(QStringLiteral("tblProduction"));
    } catch (const DatabaseError &e) {
        return refuseAfter(e, path);
    }
    if ((appId != 0 && appId != applicationId) || !hasProductionTable || version < 0)
        return refuse(Status::NotProduction, QStringLiteral("PRODUCTIONFILENOTPRODUCTION"), path, version);

    if (expectedVersion == previousFormatVersion) {
        if (version != previousFormatVersion)
            return refuse(Status::NotProduction, QStringLiteral("PRODUCTIONFILENOTPREVIOUSVERSION"), path,
                          version);
    } else if (version > currentFormatVersion) {
        return refuse(Status::NewerFormat, QStringLiteral("PRODUCTIONFILENEWERFORMAT"), path, version);
    } else if (version == previousFormatVersion) {
        return refuse(Status::PreviousFormat, QStringLiteral("PRODUCTIONFILEPREVIOUSFORMAT"), path, version);
    } else if (version != 0 && version != currentFormatVersion) {
        return refuse(Status::NotProduction, QStringLiteral("PRODUCTIONFILENOTPRODUCTION"), path, version);
    }

    if (!foreign.isEmpty()) {
        ProductionFileCheck check;
        check.status = Status::ForeignSchema;
        check.formatVersion = version;
        check.message = localized(QStringLiteral("PRODUCTIONFILEFOREIGNSCHEMA"))
                            .arg(QFileInfo(path).fileName(), foreign.mid(0, 5).join(QStringLiteral(", ")));
        return check;
    }
    if (!damagedIndexes.isEmpty()) {
        ProductionFileCheck check =
            refuse(Status::IndexesDamaged, QStringLiteral("PRODUCTIONFILEDAMAGED"), path, version);
        check.damagedIndexes = damagedIndexes;
        return check;
    }
    ProductionFileCheck check;
    check.status = Status::Ok;
    check.formatVersion = version;
    return check;
}

ProductionFileRepair ProductionFileFormat::repairIndexes(const QString &path, const QStringList &indexes,
                                                         const std::function<void()> &progress)
{
    ProductionFileRepair repair;
    const QString copy = repairCopyPath(path);
    // QFile::copy never replaces an existing file.
    if (!QFile::copy(path, copy)) {
        repair.error = localized(QStringLiteral("PRODUCTIONFILEREPAIRNOCOPY")).arg(copy);
        return repair;
    }
    try {
        Database db(path, Database::OpenMode::ReadWrite);
        reportProgress(db, progress);
        Transaction transaction(db, Transaction::Kind::Immediate);
        for (const QString &index : indexes)
            db.exec(QStringLiteral("REINDEX ") + Database::quotedIdentifier(index));
        const QStringList problems = integrityProblems(db);
        if (!problems.isEmpty())
            throw DatabaseError(problems.mid(0, 3).join(QStringLiteral("; ")).toStdString());
        transaction.commit();
        db.setProgressHandler({});
        db.close();
    } catch (const DatabaseError &e) {
        // Rolled back: the file is as it was, and the copy would only be a second one of it.
        QFile::remove(copy);
        repair.error = QString::fromUtf8(e.what());
        return repair;
    }
    repair.repaired = true;
    repair.copyPath = copy;
    return repair;
}

bool ProductionFileFormat::isWritable(const QString &path)
{
    const QFileInfo info(path);
    if (::access(QFile::encodeName(info.absoluteFilePath()).constData(), W_OK) != 0 ||
        ::access(QFile::encodeName(info.absolutePath()).constData(), W_OK) != 0)
        return false;
    return (info.permissions() &
            (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther)) != 0;
}

QString ProductionFileFormat::incomingPathFor(const QString &destination)
{
    const QFileInfo info(destination);
    return info.absoluteDir().filePath(
        QStringLiteral(".%1.incoming-%2")
            .arg(info.fileName(), QUuid::createUuid().toString(QUuid::WithoutBraces).left(8)));
}

ProductionFileCheck ProductionFileFormat::checkIncoming(const QString &incoming, const QString &shownName)
{
    ProductionFileCheck check = checkFile(incoming);
    if (check.status == ProductionFileCheck::Status::IndexesDamaged) {
        check.status = ProductionFileCheck::Status::Damaged;
        check.damagedIndexes.clear();
    }
    check.message.replace(QFileInfo(incoming).fileName(), shownName);
    return check;
}

ProductionFileFormat::Identity ProductionFileFormat::productionIdentity(const QString &path)
{
    Identity identity;
    if (!QFileInfo(path).isFile())
        return identity;
    try {
        Database db(path, Database::OpenMode::ReadOnly);
        if (!db.tableExists(QStringLiteral("tblProduction")))
            return identity;
        Statement row = db.prepare(QStringLiteral("SELECT * FROM tblProduction LIMIT 1"));
        if (row.step()) {
            for (int i = 0; i < row.columnCount(); ++i) {
                const QString column = row.columnName(i).toLower();
                if (column == QLatin1String("productionuuid"))
                    identity.productionUUID = row.text(i);
                else if (column == QLatin1String("title"))
                    identity.title = row.text(i);
            }
        }
    } catch (const DatabaseError &) {
        return {};
    }
    return identity;
}

bool ProductionFileFormat::putInPlace(const QString &incoming, const QString &destination, QString *error)
{
    const QByteArray target = QFile::encodeName(destination);
    const QByteArray journal = QFile::encodeName(destination + QStringLiteral("-journal"));
    const QByteArray journalAside = QFile::encodeName(incoming + QStringLiteral("-replaced-journal"));
    const bool hadJournal = QFileInfo::exists(destination + QStringLiteral("-journal"));
    if (hadJournal && ::rename(journal.constData(), journalAside.constData()) != 0) {
        *error = QString::fromLocal8Bit(strerror(errno));
        return false;
    }
    if (::rename(QFile::encodeName(incoming).constData(), target.constData()) != 0) {
        *error = QString::fromLocal8Bit(strerror(errno));
        if (hadJournal)
            ::rename(journalAside.constData(), journal.constData());
        return false;
    }
    if (hadJournal)
        ::unlink(journalAside.constData());
    return true;
}

void ProductionFileFormat::removeWithJournal(const QString &path)
{
    for (const QString &name : {path, path + QStringLiteral("-journal"), path + QStringLiteral("-wal"),
                                path + QStringLiteral("-shm")})
        QFile::remove(name);
}

void ProductionFileFormat::stampCurrentFormat(Database &db)
{
    db.exec(QStringLiteral("PRAGMA application_id = %1; PRAGMA user_version = %2;")
                .arg(applicationId)
                .arg(currentFormatVersion));
}

int ProductionFileFormat::formatVersion(Database &db)
{
    return db.scalar(QStringLiteral("PRAGMA user_version")).toInt();
}
