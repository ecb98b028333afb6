/*
 * Brings a database up to the built-in report list in two passes. The first only reads, looking up
 * each fixed key and the layout allowance; the second runs if that found a gap, and tests each row
 * again before inserting it. Both passes take their data from reports(), and the keys built from
 * its digits are what make a second run find the rows of the first. All writing goes through
 * addInTransaction, which holds the change log off for the whole batch and puts its earlier
 * setting back whether the batch succeeds or throws.
 */
#include "platform/data/BuiltInReports.h"

#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/Records.h"

#include <sqlite3.h>

namespace {

// With keySuffix this makes 14 + 4 + 18 = 36 characters, the length of a UUID's text: "0117"
// becomes KORVANE0-0000-0117-94c3-4d5f896b19e9. Rows are recognised by this text alone, so a
// changed prefix or suffix would make existing files look empty and gain a second set.
const QString keyPrefix = QStringLiteral("KORVANE0-0000-");
// Shared by the report, group and link keys, which differ only in their second block (0000, 0001,
// 0002).
const QString keySuffix = QStringLiteral("-94c3-4d5f896b19e9");

// Asks both how the file was opened and what SQLite says of it, since a connection opened for
// writing can still end up read-only, as with a write-protected file. sqlite3_db_readonly gives -1
// for an unknown database name; only 1 counts as read-only here.
bool isReadOnly(Database &db)
{
    return db.openMode() == Database::OpenMode::ReadOnly || sqlite3_db_readonly(db.handle(), "main") == 1;
}

bool rowExists(Database &db, const RecordSchema &schema, const QString &uuid)
{
    // Table and column names cannot be bound as SQL parameters, so they are put into the text from
    // the schema; the key is bound. A valid result means a row was found.
    return db
        .scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(schema.tableName(), schema.keyColumn()),
                {uuid})
        .isValid();
}

// Inserts one row of `schema` with the given values by column name; the other columns keep the record's
// defaults.
void insertRow(Database &db, const RecordSchema &schema, const QString &uuid,
               const std::vector<std::pair<QString, QVariant>> &values)
{
    // Starts from a full row of defaults in column order, so columns not named in the values are
    // still bound.
    std::vector<QVariant> row = schema.defaultValues();
    row[Record::KeyColumn] = uuid;
    for (const auto &[name, value] : values) {
        const int column = schema.columnNumber(name);
        // A column number below 0, cast to size_t, would index far outside the row. The throw
        // leaves addInTransaction before its commit.
        if (column < 0)
            throw std::logic_error("built-in reports: no column " + name.toStdString());
        row[size_t(column)] = value;
    }
    Statement st = db.prepare(schema.insertSql());
    // SQLite numbers parameters from 1 and the vector counts from 0, so row[0] goes to parameter
    // 1. This relies on insertSql listing the columns in the order of defaultValues.
    for (size_t i = 0; i < row.size(); ++i)
        st.bind(int(i) + 1, row[i]);
    st.run();
}

// Runs `fill` in one transaction with the change log switched off, when `missing` says anything is to add.
template <class Fill> void addInTransaction(Database &db, bool missing, Fill fill)
{
    // Leaves before the log setting or a transaction is touched, so a complete or read-only file
    // sees reads only.
    if (!missing || isReadOnly(db))
        return;
    // The earlier setting is remembered rather than assumed to be on, so a caller that had logging
    // off gets it back off.
    const bool logs = db.logsChanges();
    db.setLogsChanges(false);
    try {
        // Declared inside the try block, so the transaction has ended before either path below
        // restores logging.
        Transaction transaction(db);
        fill();
        transaction.commit();
    } catch (...) {
        db.setLogsChanges(logs);
        throw;
    }
    db.setLogsChanges(logs);
}

// A built-in report that allows layouts but whose row, made before it did, allows none.
bool lacksAllowance(Database &db, const RecordSchema &schema)
{
    // Null and 0 both count as no allowance. A report whose row is absent is not noticed here; the
    // callers find that with rowExists.
    for (const BuiltInReports::Report &r : BuiltInReports::reports())
        if (r.allowLayoutForReportType != 0 &&
            db.scalar(
                  QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND IFNULL(AllowLayoutForReportType, 0) = 0")
                      .arg(schema.tableName(), schema.keyColumn()),
                  {BuiltInReports::uuidForDigits(QString::fromLatin1(r.digits))})
                .isValid())
            return true;
    return false;
}

// Fills in only an allowance that is null or 0, the same test as lacksAllowance, so any other
// value stays. A report without a row is matched by nothing and gets its allowance when it is
// inserted.
void giveAllowance(Database &db, const RecordSchema &schema)
{
    for (const BuiltInReports::Report &r : BuiltInReports::reports())
        if (r.allowLayoutForReportType != 0) {
            Statement st =
                db.prepare(QStringLiteral("UPDATE %1 SET AllowLayoutForReportType = ? WHERE %2 = ? AND "
                                          "IFNULL(AllowLayoutForReportType, 0) = 0")
                               .arg(schema.tableName(), schema.keyColumn()));
            st.bind(1, r.allowLayoutForReportType);
            st.bind(2, BuiltInReports::uuidForDigits(QString::fromLatin1(r.digits)));
            st.run();
        }
}

} // namespace

// Built on the first call and shared by reference afterwards. The position in the table becomes a
// new row's SortOrder, so "0106", fourth here, gets 4. Moving an entry does not renumber rows
// already in a file, while changing its digits makes it a different report.
const std::vector<BuiltInReports::Report> &BuiltInReports::reports()
{
    // The notices, then the day's exports and reports, then the reports of one episode or one scene.
    static const std::vector<Report> table = {
        {"0100", "First Shot of the Day", 2, 1, 0},
        {"0101", "First Shot After Lunch", 2, 1, 0},
        {"0102", "Camera Wrap", 3, 1, 0},
        {"0106", "Editor's Log XML", 2, 3, 0},
        {"0107", "SIM MetaBanq XML", 2, 3, 0},
        {"0108", "Technicolor XML", 2, 3, 0},
        {"0109", "SIM MetaBanq Upload", 2, 3, 0},
        {"0115", "Lunch Report", 2, 2, 0},
        {"0116", "Daily Progress Report", 2, 2, 0},
        {"0117", "Editor's Log", 2, 2, 2},
        {"0118", "Editor's Log by Camera Roll", 2, 2, 2},
        {"0119", "Editor's Log (Red)", 2, 2, 2},
        {"0120", "Editor's Log (Red) by Camera Roll", 2, 2, 2},
        {"0121", "Detailed Editor's Log", 2, 2, 0},
        {"0122", "Report to the Editor", 2, 2, 0},
        {"0123", "Timecode Log", 2, 2, 0},
        {"0124", "Timecode Log by Camera Roll", 2, 2, 0},
        {"0125", "Timecode Log with Photos", 2, 2, 0},
        {"0126", "Timecode Log with Photos by Camera Roll", 2, 2, 0},
        {"0127", "Facing Pages and Lined Script", 2, 2, 2},
        {"0128", "Facing Pages", 2, 2, 2},
        {"0129", "Lined Script Pages", 2, 2, 0},
        {"0130", "Coverage", 2, 2, 0},
        {"0131", "VFX Shots", 2, 2, 0},
        {"0144", "Episode Editor's Log", 4, 2, 2},
        {"0201", "Long Form Breakdown", 1, 2, 1},
        {"0202", "Short Form Breakdown", 1, 2, 1},
        {"0203", "Wish List", 1, 2, 1},
        {"0204", "Scenes Owed", 1, 2, 1},
        {"0214", "Scene Facing Pages", 1, 2, 2},
        {"0216", "Scene Editor's Log", 1, 2, 2},
    };
    return table;
}

// Joins the parts without checking them; only four characters give a key that digitsForUUID
// accepts.
QString BuiltInReports::uuidForDigits(const QString &digits)
{
    return keyPrefix + digits + keySuffix;
}

// The inverse of uuidForDigits, comparing case-sensitively. Group and link keys give an empty text
// because their second block differs. The middle four characters come back as they stand, whether
// or not reports() lists them.
QString BuiltInReports::digitsForUUID(const QString &uuid)
{
    if (uuid.size() != keyPrefix.size() + 4 + keySuffix.size() || !uuid.startsWith(keyPrefix) ||
        !uuid.endsWith(keySuffix))
        return {};
    return uuid.mid(keyPrefix.size(), 4);
}

QString BuiltInReports::notificationGroupUUIDForDigits(const QString &digits)
{
    return QStringLiteral("KORVANE0-0001-") + digits + keySuffix;
}

QString BuiltInReports::notificationLinkUUIDForDigits(const QString &digits)
{
    return QStringLiteral("KORVANE0-0002-") + digits + keySuffix;
}

void BuiltInReports::addMissingToProduction(Database &db)
{
    if (!db.tableExists(Production::staticSchema().tableName()))
        return;
    const QString productionUUID =
        db.scalar(QStringLiteral("SELECT %1 FROM %2 LIMIT 1")
                      .arg(Production::staticSchema().keyColumn(), Production::staticSchema().tableName()))
            .toString();
    // Every inserted row carries this key, so nothing can be added before the production row
    // exists.
    if (productionUUID.isEmpty())
        return;
    const RecordSchema &reportSchema = KorvaneReport::staticSchema();
    const RecordSchema &groupSchema = KorvaneReportGroup::staticSchema();
    const RecordSchema &linkSchema = KorvaneReportGroupReport::staticSchema();
    bool missing = false;
    for (const Report &r : reports()) {
        const QString digits = QString::fromLatin1(r.digits);
        // Once something is missing, the || skips the remaining lookups. Groups and links are
        // asked for only with report type 1, matching what the second pass inserts.
        missing =
            missing || !rowExists(db, reportSchema, uuidForDigits(digits)) ||
            (r.reportType == 1 && (!rowExists(db, groupSchema, notificationGroupUUIDForDigits(digits)) ||
                                   !rowExists(db, linkSchema, notificationLinkUUIDForDigits(digits))));
    }
    missing = missing || lacksAllowance(db, reportSchema);
    addInTransaction(db, missing, [&] {
        // Runs before the inserts, so it concerns only rows the file already had.
        giveAllowance(db, reportSchema);
        int sortOrder = 0;
        for (const Report &r : reports()) {
            // Counted for every report, present or not, so that a late addition gets its table
            // position and not its rank among the missing ones.
            ++sortOrder;
            const QString digits = QString::fromLatin1(r.digits);
            const QString title = QString::fromUtf8(r.title);
            const QString uuid = uuidForDigits(digits);
            if (!rowExists(db, reportSchema, uuid))
                insertRow(db, reportSchema, uuid,
                          {{QStringLiteral("ProductionUUID"), productionUUID},
                           {QStringLiteral("ReportTitle"), title},
                           {QStringLiteral("Section"), r.section},
                           {QStringLiteral("ReportType"), r.reportType},
                           {QStringLiteral("SortOrder"), sortOrder},
                           {QStringLiteral("AllowLayoutForReportType"), r.allowLayoutForReportType}});
            // Only notifications go on to a group and a link.
            if (r.reportType != 1)
                continue;
            const QString group = notificationGroupUUIDForDigits(digits);
            if (!rowExists(db, groupSchema, group))
                insertRow(db, groupSchema, group,
                          {{QStringLiteral("ProductionUUID"), productionUUID},
                           {QStringLiteral("Title"), title},
                           {QStringLiteral("ReportGroupType"), 1},
                           {QStringLiteral("ReportSection"), r.section}});
            // The link names both the group and the report, so it comes after the two have been
            // ensured.
            const QString link = notificationLinkUUIDForDigits(digits);
            if (!rowExists(db, linkSchema, link))
                insertRow(db, linkSchema, link,
                          {{QStringLiteral("ProductionUUID"), productionUUID},
                           {QStringLiteral("KorvaneReportGroupUUID"), group},
                           {QStringLiteral("KorvaneReportUUID"), uuid}});
        }
    });
}

// Unlike the production pass it looks for no production row and writes no ProductionUUID, groups
// or links, so a missing report row or allowance is all that can start a write.
void BuiltInReports::addMissingToMaster(Database &db)
{
    const RecordSchema &schema = MasterKorvaneReport::staticSchema();
    bool missing = false;
    for (const Report &r : reports())
        missing = missing || !rowExists(db, schema, uuidForDigits(QString::fromLatin1(r.digits)));
    missing = missing || lacksAllowance(db, schema);
    addInTransaction(db, missing, [&] {
        giveAllowance(db, schema);
        int sortOrder = 0;
        for (const Report &r : reports()) {
            ++sortOrder;
            const QString uuid = uuidForDigits(QString::fromLatin1(r.digits));
            if (!rowExists(db, schema, uuid))
                insertRow(db, schema, uuid,
                          {{QStringLiteral("ReportTitle"), QString::fromUtf8(r.title)},
                           {QStringLiteral("Section"), r.section},
                           {QStringLiteral("ReportType"), r.reportType},
                           {QStringLiteral("SortOrder"), sortOrder},
                           {QStringLiteral("AllowLayoutForReportType"), r.allowLayoutForReportType}});
        }
    });
}
