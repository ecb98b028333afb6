#pragma once

/*
 * The record base and the declaration macros of every stored record.
 *
 * Declaring a new record (one header, no .cpp needed):
 *
 *     #define SHOT_FIELDS(F)                          \
 *         F(Text, productionUUID, ProductionUUID)     \
 *         F(Text, slate, Slate)                       \
 *         F(Integer, sortOrder, SortOrder)            \
 *         F(Flag, wildTrackFlag, WildTrackFlag)
 *
 *     class Shot : public Record {
 *         KORVANE_RECORD(Shot, shotUUID, ShotUUID, SHOT_FIELDS)
 *     public:
 *         // behaviour of the record, if any
 *     };
 *
 * That gives the table "tblShot" with key column 0 "ShotUUID", column 1 "DeletedFlag", then the listed
 * columns in that order, and the accessors shotUUID()/setShotUUID(), slate()/setSlate(...) ... Kinds: Text,
 * Integer, Flag (an integer 0/1 read as bool), Real, Date, Time, DateTime (texts in their stored forms),
 * Attachment and Thumbnail (blobs). Then add the class to the catalogue in SchedulingDatabaseTables.cpp: at
 * the END of the production list when its rows are shared between installations, or to the master list. A new
 * field is one line at the end of its FIELDS list: column numbers travel between installations, so fields are
 * only ever appended. Old files gain the new table or column on their next open
 * (updateProductionTablesInDatabase).
 *
 * Records are always made with std::make_shared (the identity map holds them by weak_ptr), then stored with
 * insertIntoDatabase(production->database(), true).
 */

#include "platform/data/Database.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// The data types of the catalogue (they travel in data-sharing batches).
enum class DataType {
    Text = 1,
    Integer = 2,
    Real = 3,
    Date = 4,
    Time = 5,
    DateTime = 6,
    Attachment = 7,
    Thumbnail = 8,
};

class Record;

// The declaration of one record class: its table and its columns in their fixed order.
class RecordSchema {
public:
    struct Column {
        QString name;
        DataType type;
    };

    RecordSchema(const char *className, const char *keyColumn, std::vector<Column> fields,
                 std::function<std::shared_ptr<Record>()> make);

    const QString &className() const { return className_; }
    const QString &tableName() const { return tableName_; }
    const QString &keyColumn() const { return columns_.front().name; }
    int columnCount() const { return int(columns_.size()); }
    const Column &column(int number) const { return columns_.at(size_t(number)); }
    const std::vector<Column> &columns() const { return columns_; }
    // -1 when the table has no such column.
    int columnNumber(const QString &name) const;
    QString columnName(int number) const;
    int dataType(int number) const;
    std::shared_ptr<Record> make() const { return make_(); }
    // The values of a new record, by column: a copy shares these rather than making each anew.
    const std::vector<QVariant> &defaultValues() const { return defaults_; }

    // "SELECT <every column> FROM <table> WHERE DeletedFlag = 0 [AND (<where>)] [ORDER BY <orderBy>]", where
    // and orderBy being text of the code (never outside input), with values as ? parameters.
    // With includeDeleted the DeletedFlag condition is left out (for readers of the raw rows, such as
    // sharing).
    QString selectSql(const QString &where = {}, const QString &orderBy = {},
                      bool includeDeleted = false) const;

    // "INSERT INTO <table> (<every column>) VALUES (?, ...)".
    const QString &insertSql() const;

    // Whether the table is in the data-sharing catalogue (its changes are logged).
    bool isCatalogued() const;

private:
    QString className_;
    QString tableName_;
    std::vector<Column> columns_;
    std::function<std::shared_ptr<Record>()> make_;
    std::vector<QVariant> defaults_;
    mutable std::atomic<int> catalogued_{-1}; // schemas are shared by every connection, on any thread
    QString insertSql_;
};

// A stored record: its values by column number, which of them changed since they were read or written, and
// the connection it lives in. Records are held as std::shared_ptr; while one is held, reading it again from
// the same database gives the same object.
class Record : public std::enable_shared_from_this<Record> {
public:
    enum { KeyColumn = 0, DeletedFlagColumn = 1, FirstFieldColumn = 2 };

    explicit Record(const RecordSchema &schema);
    virtual ~Record();
    Record(const Record &) = delete;
    Record &operator=(const Record &) = delete;

    const RecordSchema &schema() const { return *schema_; }
    const QString &tableName() const { return schema_->tableName(); }

    QString uuid() const { return values_[KeyColumn].toString(); }
    // The key can be given before the record is inserted; a stored record keeps its key.
    void setUuid(const QString &uuid);

    bool deletedFlag() const { return values_[DeletedFlagColumn].toLongLong() != 0; }
    void setDeletedFlag(bool deleted) { setIntegerAt(DeletedFlagColumn, deleted ? 1 : 0); }

    // The hold count: raised by each retain that hands the record out and by callers that keep a new record,
    // lowered by each release.
    int userCount() const { return userCount_; }
    void setUserCount(int count)
    {
        // A record is released once for each time it was retained.
        Q_ASSERT(count >= 0);
        userCount_ = count;
    }

    bool isInDatabase() const { return inDatabase_; }
    std::shared_ptr<Database> database() const { return db_; }

    // Inserts every column, with a new upper-case UUID when generateID is true (else the key already set),
    // and logs an "I" change; one transaction.
    void insertIntoDatabase(const std::shared_ptr<Database> &db, bool generateID);
    // Writes the changed columns only, in one statement, with one "U" log row per column ("D"/"R" for the
    // deleted flag); nothing at all when nothing changed. Does nothing for a record never inserted. Throws
    // DatabaseError, writing and logging nothing and keeping the changes pending, when no row has the
    // record's key (removed behind its back, or out of reach in a damaged file). Throws WritesRefused,
    // writing nothing and dropping the changes, while the connection refuses writes.
    void save();
    // Soft delete: DeletedFlag 1 and a "D" log row carrying the delete group. Throws as save() does when no
    // row has the record's key.
    void deleteFromDatabaseWithGroupUUID(const QString &deleteGroupUUID);

    // Copies every field (not the key, not the deleted flag) into a record of the same class; the target's
    // copied fields count as changed.
    void copyFieldsTo(Record &target) const;

    bool hasChanges() const { return changedCount_ > 0; }
    QList<int> changedColumns() const;

    QVariant valueAt(int column) const { return values_.at(size_t(column)); }
    // Stores value converted to the column's type; a value equal to the stored one changes nothing.
    void setValueAt(int column, const QVariant &value);
    // The same for a value of the column's own type, without a QVariant on the way (the accessors).
    void setTextAt(int column, const QString &value);
    void setIntegerAt(int column, qint64 value);
    QString textAt(int column) const { return values_.at(size_t(column)).toString(); }
    qint64 integerAt(int column) const { return values_.at(size_t(column)).toLongLong(); }
    double realAt(int column) const { return values_.at(size_t(column)).toDouble(); }
    QByteArray blobAt(int column) const { return values_.at(size_t(column)).toByteArray(); }

    // The record of the current row of st (columns in declaration order): the live object when one is held
    // (refreshed from the row when it has no unsaved changes), else a new one filled from the row and
    // registered in the identity map.
    static std::shared_ptr<Record> fromRow(const std::shared_ptr<Database> &db, const RecordSchema &schema,
                                           Statement &st, int firstColumn = 0);
    // Takes every column of the current row of st (declaration order, from firstColumn on: one record of a
    // joined row) as the stored values.
    void readRow(Statement &st, int firstColumn = 0);

    // Writes one change-log row (used by the record itself, and by operations that change rows directly).
    static void logChange(Database &db, const QString &changeType, const QString &table,
                          const QString &recordUUID, const QString &columnName = {},
                          const QString &deleteGroupUUID = {});
    // A new key as the system writes them: an upper-case UUID without braces.
    static QString newUUID();

    // Reads the record's row again, deleted or not, dropping changes not yet saved; a record whose row is not
    // in the file (inserted in a transaction that rolled back) counts as never inserted. Run by a rollback
    // for every record that wrote inside it.
    void revertToStoredRow();

    // Ties a stored record to the connection that replaced its own (the same file opened again).
    void moveToDatabase(const std::shared_ptr<Database> &db)
    {
        db_ = db;
        readAt_ = {}; // read again from the connection it moves to
        if (hasChanges())
            db->noteRecordWithChanges(weak_from_this());
    }

protected:
    // Ties the record to a connection (a record read by hand, or a production handed a new connection).
    void attach(const std::shared_ptr<Database> &db, bool inDatabase);

private:
    friend class RecordSchema;
    static QVariant defaultValue(DataType type);
    void markSaved();
    // The column's value differs from the stored one; the record's connection is told when it is the
    // record's first change.
    void markChanged(int column);
    // The row of the record, written by the statement just run, is not there (gone, or out of reach).
    [[noreturn]] void failNoRowChanged(const char *operation) const;
    // Throws WritesRefused, dropping the unsaved changes, while the connection refuses writes.
    void refuseUnlessWritable();

    const RecordSchema *schema_;
    std::vector<QVariant> values_;
    std::vector<bool> changed_;
    int changedCount_ = 0; // how many of changed_ are set
    std::shared_ptr<Database> db_;
    // Where the file stood when the row was last read through the identity map (0 when it has not been, or
    // was written since).
    Database::RowsVersion readAt_;
    bool inDatabase_ = false;
    qint64 savedDeletedFlag_ = 0;
    int userCount_ = 0;
};

template <class T> using RecordList = QList<std::shared_ptr<T>>;

// ---- declaration macros ----

#define KORVANE_FIELD_TYPE_Text DataType::Text
#define KORVANE_FIELD_TYPE_Integer DataType::Integer
#define KORVANE_FIELD_TYPE_Flag DataType::Integer
#define KORVANE_FIELD_TYPE_Real DataType::Real
#define KORVANE_FIELD_TYPE_Date DataType::Date
#define KORVANE_FIELD_TYPE_Time DataType::Time
#define KORVANE_FIELD_TYPE_DateTime DataType::DateTime
#define KORVANE_FIELD_TYPE_Attachment DataType::Attachment
#define KORVANE_FIELD_TYPE_Thumbnail DataType::Thumbnail
// A whole-number column kept only for the files that hold it: read and written back as it is, set by no code.
#define KORVANE_FIELD_TYPE_RetiredInteger DataType::Integer

#define KORVANE_TEXT_ACCESSORS(name, Name)                                                                   \
    QString name() const                                                                                     \
    {                                                                                                        \
        return textAt(k##Name);                                                                              \
    }                                                                                                        \
    void set##Name(const QString &value)                                                                     \
    {                                                                                                        \
        setTextAt(k##Name, value);                                                                           \
    }
#define KORVANE_FIELD_ACCESSORS_Text(name, Name) KORVANE_TEXT_ACCESSORS(name, Name)
#define KORVANE_FIELD_ACCESSORS_Date(name, Name) KORVANE_TEXT_ACCESSORS(name, Name)
#define KORVANE_FIELD_ACCESSORS_Time(name, Name) KORVANE_TEXT_ACCESSORS(name, Name)
#define KORVANE_FIELD_ACCESSORS_DateTime(name, Name) KORVANE_TEXT_ACCESSORS(name, Name)
#define KORVANE_FIELD_ACCESSORS_Integer(name, Name)                                                          \
    qint64 name() const                                                                                      \
    {                                                                                                        \
        return integerAt(k##Name);                                                                           \
    }                                                                                                        \
    void set##Name(qint64 value)                                                                             \
    {                                                                                                        \
        setIntegerAt(k##Name, value);                                                                        \
    }
#define KORVANE_FIELD_ACCESSORS_Flag(name, Name)                                                             \
    bool name() const                                                                                        \
    {                                                                                                        \
        return integerAt(k##Name) != 0;                                                                      \
    }                                                                                                        \
    void set##Name(bool value)                                                                               \
    {                                                                                                        \
        setIntegerAt(k##Name, value ? 1 : 0);                                                                \
    }
#define KORVANE_FIELD_ACCESSORS_Real(name, Name)                                                             \
    double name() const                                                                                      \
    {                                                                                                        \
        return realAt(k##Name);                                                                              \
    }                                                                                                        \
    void set##Name(double value)                                                                             \
    {                                                                                                        \
        setValueAt(k##Name, value);                                                                          \
    }
#define KORVANE_BLOB_ACCESSORS(name, Name)                                                                   \
    QByteArray name() const                                                                                  \
    {                                                                                                        \
        return blobAt(k##Name);                                                                              \
    }                                                                                                        \
    void set##Name(const QByteArray &value)                                                                  \
    {                                                                                                        \
        setValueAt(k##Name, value);                                                                          \
    }
#define KORVANE_FIELD_ACCESSORS_Attachment(name, Name) KORVANE_BLOB_ACCESSORS(name, Name)
#define KORVANE_FIELD_ACCESSORS_Thumbnail(name, Name) KORVANE_BLOB_ACCESSORS(name, Name)
#define KORVANE_FIELD_ACCESSORS_RetiredInteger(name, Name)

#define KORVANE_FIELD_ENUM(kind, name, Name) k##Name,
#define KORVANE_FIELD_SPEC(kind, name, Name)                                                                 \
    RecordSchema::Column{QStringLiteral(#Name), KORVANE_FIELD_TYPE_##kind},
#define KORVANE_FIELD_ACCESSORS(kind, name, Name) KORVANE_FIELD_ACCESSORS_##kind(name, Name)

// Inside the class body: the column numbers (k<Column>), the schema, the key and field accessors, the
// catalogue queries dataTypeForColumnNumber / columnNameForColumnNumber, and the default constructor.
#define KORVANE_RECORD(Class, keyName, KeyName, FIELDS)                                                      \
public:                                                                                                      \
    enum ColumnNumber { k##KeyName = 0, kDeletedFlag = 1, FIELDS(KORVANE_FIELD_ENUM) kColumnCount };         \
    static const RecordSchema &staticSchema()                                                                \
    {                                                                                                        \
        static const RecordSchema schema(#Class, #KeyName, {FIELDS(KORVANE_FIELD_SPEC)}, [] {                \
            return std::static_pointer_cast<Record>(std::make_shared<Class>());                              \
        });                                                                                                  \
        return schema;                                                                                       \
    }                                                                                                        \
    static QString tableName()                                                                               \
    {                                                                                                        \
        return staticSchema().tableName();                                                                   \
    }                                                                                                        \
    static int dataTypeForColumnNumber(int number)                                                           \
    {                                                                                                        \
        return staticSchema().dataType(number);                                                              \
    }                                                                                                        \
    static QString columnNameForColumnNumber(int number)                                                     \
    {                                                                                                        \
        return staticSchema().columnName(number);                                                            \
    }                                                                                                        \
    Class() : Record(staticSchema()) {}                                                                      \
    QString keyName() const                                                                                  \
    {                                                                                                        \
        return uuid();                                                                                       \
    }                                                                                                        \
    void set##KeyName(const QString &value)                                                                  \
    {                                                                                                        \
        setUuid(value);                                                                                      \
    }                                                                                                        \
    FIELDS(KORVANE_FIELD_ACCESSORS)                                                                          \
private:
