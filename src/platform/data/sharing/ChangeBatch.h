#pragma once

#include <QList>
#include <QString>

#include <optional>

// The change batch files of data sharing, in both forms, written and read here only.
//
// Every batch draws a separator `sep` of two characters (randomSeparator). From it come the field separator
// "<e" sep ">", the record separator "<r" sep ">" and, inside an insert payload, the column separator
// "<c" sep ">" and the value separator "<v" sep ">". E(x) is x enciphered with the string cipher.
//
// Upload form (what a participant sends): sep, then for each record E(record) followed by E(record
// separator). A record's fields are joined by the field separator:
//   0 change type ("I", "U", "D", "R"), 1 time of the change ("MM/dd/yyyy HH:mm:ss"), 2 table number,
//   3 record UUID, then for "U": 4 column number (or "-999" for an attachment's file content, "-998" for its
//   thumbnail) and 5 the value text (or the blob name of the content); for "D": 4 the delete group; for "I":
//   4 the insert payload; "R" has an empty field 4. A record whose text ends with the field separator gets
//   one more.
//
// Download form (what the service hands out, gathered from the batches of the others): sep, then for each
// record the fields, plain, joined by the field separator, followed by E(record separator):
//   0 change type, 1 table number, 2 record UUID, then for "I": 3 E(insert payload); for "U": 3 the column
//   number (or "-999" / "-998") and 4 E(value text) or E(blob name); "D" and "R" have no more.
//
// Insert payload: items "k<v sep>value" for the table's columns from 1 upward, joined by "<c sep>".
//
// The string cipher seals each text with a fresh nonce, so E(record separator) is never the same text twice:
// the readers find each record's end as the place where the next text of its known length deciphers to the
// record separator. A reader refuses a file whole — nothing of it is returned — when it is shorter than its
// separator, when any record does not decipher or lacks the fields of its type, when a number is not a
// number, or when anything but a whole record follows the last record separator (a truncated file).
//
// The separator is drawn so that it occurs in none of the batch's texts (chooseSeparator), so no value can
// split a record.

namespace ChangeBatch {

struct Change {
    QString type;       // "I", "U", "D" or "R"
    QString time;       // upload form only
    int table = -1;     // catalogue number of the table
    QString recordUUID; // the changed record's key
    QString column;     // "U": the column number in decimal, "-999" or "-998"
    QString value;      // "U": value text or blob name; "D": delete group; "I": the insert payload

    bool operator==(const Change &) const = default;
};

inline const QString FileContentColumn = QStringLiteral("-999");
inline const QString ThumbnailColumn = QStringLiteral("-998");

// Whether a column is each file's own and never travels: the number of the last batch the file took in.
bool isFilesOwnColumn(const QString &table, const QString &column);

// Two characters drawn from ASCII punctuation that cannot be taken for the cipher's text or a record's own
// characters.
QString randomSeparator();
// A separator none of whose four tags occurs in any of `texts`; empty when every draw collided.
QString chooseSeparator(const QStringList &texts);
// The texts of a change in which a tag could occur (value and time).
QStringList textsOf(const Change &change);
// The texts a change's download record carries plain (its value goes enciphered): the record key and the
// column; a download's separator is drawn clear of these.
QStringList downloadTextsOf(const Change &change);

// One record of the upload form, before enciphering (with the closing rule).
QString uploadRecordText(const Change &change, const QString &sep);
// E(record) E(record separator) of one change: what is appended to an upload batch file after `sep`.
QString uploadRecord(const Change &change, const QString &sep);
// A whole upload batch: sep and every change.
QString uploadBatch(const QList<Change> &changes, const QString &sep);
std::optional<QList<Change>> readUploadBatch(const QString &text, QString *error = nullptr);

QString downloadBatch(const QList<Change> &changes, const QString &sep);
std::optional<QList<Change>> readDownloadBatch(const QString &text, QString *error = nullptr);

// The blob names of the attachment contents a batch names ("-999" and "-998" changes), in batch order.
QStringList attachmentContentBlobs(const QList<Change> &changes);

// The insert payload's items, column number to value text; nothing when it is not of that form.
std::optional<QList<QPair<int, QString>>> readInsertPayload(const QString &payload);

} // namespace ChangeBatch
