/*
 * Writes lists of changes as batch text and reads them back, in the upload and the download form.
 * A caller first draws a separator that is clear of its texts and hands it to a writer; the
 * readers recover it from the first two characters. Both readers share readBatch(), which lets
 * recordBounds() cut the body into records before it checks and deciphers their fields. The
 * writers mirror that layout, so a change to one side needs the same change on the other. A failed
 * read returns no list, only a reason.
 */
#include "platform/data/sharing/ChangeBatch.h"

#include "platform/util/StringCipher.h"

#include <QRandomGenerator>

namespace ChangeBatch {

namespace {

// Writers draw from this set and readers accept only these characters, so removing one makes
// batches already written with it unreadable.
const QString SeparatorCharacters = QStringLiteral("!#$%&*+=?@^~");

QString tag(char kind, const QString &sep)
{
    // The separator is substituted last because it may contain "%", which a further arg() could
    // take for a marker.
    return QStringLiteral("<%1%2>").arg(QLatin1Char(kind)).arg(sep);
}

bool isKnownType(const QString &type)
{
    return type == QLatin1String("I") || type == QLatin1String("U") || type == QLatin1String("D") ||
           type == QLatin1String("R");
}

// Accepts only the form QString::number() writes: "7" and "-999" pass, while "07", "+7" and " 7"
// convert but do not match when written back. On failure *number is left untouched.
bool readNumber(const QString &text, int *number)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || text != QString::number(value))
        return false;
    *number = value;
    return true;
}

// The two attachment codes are compared as text because the test for numbers refuses negatives;
// "-5" is therefore no column.
bool isColumnField(const QString &text)
{
    int number = 0;
    return text == FileContentColumn || text == ThumbnailColumn || (readNumber(text, &number) && number >= 0);
}

bool refuse(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// The places where the body's records end: for each record its start and the start of the enciphered
// record separator after it. Every record must end so; the body must end with the last separator.
std::optional<QList<QPair<qsizetype, qsizetype>>> recordBounds(const QString &body, const QString &sep,
                                                               QString *error)
{
    const QString recordSeparator = tag('r', sep);
    // Enciphered here only to learn its length. The search relies on the cipher giving texts of
    // equal length results of equal length.
    const qsizetype length = stringWithEncryption(recordSeparator).size();
    QList<QPair<qsizetype, qsizetype>> bounds;
    qsizetype start = 0;
    // A body with nothing in it gives an empty list, so a batch of just the separator is valid and
    // holds no changes.
    while (start < body.size()) {
        qsizetype end = -1;
        // "K1" marks where an enciphered text may begin, but it can also turn up by chance inside
        // one. A candidate counts only if it deciphers to the record separator; otherwise the
        // search moves on by a single character, so no later start is skipped.
        for (qsizetype at = body.indexOf(QLatin1String("K1"), start); at >= 0 && at + length <= body.size();
             at = body.indexOf(QLatin1String("K1"), at + 1)) {
            if (stringWithDecryption(body.mid(at, length)) == recordSeparator) {
                end = at;
                break;
            }
        }
        if (end < 0) {
            refuse(error,
                   QStringLiteral("The batch ends inside a record (record %1).").arg(bounds.size() + 1));
            return std::nullopt;
        }
        bounds.append({start, end});
        // The next record starts right behind the separator. A cut-off tail finds no separator of
        // its own and makes the whole read fail.
        start = end + length;
    }
    return bounds;
}

std::optional<QList<Change>> readBatch(const QString &text, bool uploadForm, QString *error)
{
    if (text.size() < 2) {
        refuse(error, QStringLiteral("The batch is shorter than its separator."));
        return std::nullopt;
    }
    const QString sep = text.left(2);
    if (!SeparatorCharacters.contains(sep.at(0)) || !SeparatorCharacters.contains(sep.at(1))) {
        refuse(error, QStringLiteral("The batch does not begin with a separator."));
        return std::nullopt;
    }
    const QString body = text.mid(2);
    const auto bounds = recordBounds(body, sep, error);
    if (!bounds)
        return std::nullopt;
    const QString field = tag('e', sep);
    QList<Change> changes;
    changes.reserve(bounds->size());
    for (const auto &[start, end] : *bounds) {
        // Counts from 1 for the messages. It stays in step because each pass either appends a
        // change or returns.
        const int number = int(changes.size()) + 1;
        QString record = body.mid(start, end - start);
        if (uploadForm) {
            const std::optional<QString> plain = stringWithDecryption(record);
            if (!plain) {
                refuse(error, QStringLiteral("Record %1 does not decipher.").arg(number));
                return std::nullopt;
            }
            record = *plain;
            // Undoes the doubling in uploadRecordText(). An "R" record ends with two field
            // separators; removing one leaves five fields, the last of them empty. Had the writer
            // added none, this would remove the only one, and the record would be refused for its
            // missing field.
            if (record.endsWith(field))
                record.chop(field.size());
        }
        const QStringList fields = record.split(field);
        Change change;
        // The leading fields shared by all types: type, time, table and key, or three without the
        // time in the download form. This also shifts the table's position from 2 to 1.
        const int fixed = uploadForm ? 4 : 3;
        if (fields.size() < fixed || !isKnownType(fields.at(0))) {
            refuse(error, QStringLiteral("Record %1 is not a change.").arg(number));
            return std::nullopt;
        }
        change.type = fields.at(0);
        const int tableField = uploadForm ? 2 : 1;
        if (uploadForm)
            change.time = fields.at(1);
        if (!readNumber(fields.at(tableField), &change.table) || change.table < 0) {
            refuse(error, QStringLiteral("Record %1 names no table number.").arg(number));
            return std::nullopt;
        }
        change.recordUUID = fields.at(tableField + 1);
        if (change.recordUUID.isEmpty()) {
            refuse(error, QStringLiteral("Record %1 names no record.").arg(number));
            return std::nullopt;
        }
        const QStringList rest = fields.mid(fixed);
        bool shaped = false;
        if (change.type == QLatin1String("U")) {
            shaped = rest.size() >= 2 && isColumnField(rest.at(0));
            if (shaped) {
                change.column = rest.at(0);
                // Joining puts back field separators that the split found inside the value, so
                // "a<e!#>b" survives under the separator "!#".
                change.value = rest.mid(1).join(field);
            }
        } else if (change.type == QLatin1String("I")) {
            shaped = !rest.isEmpty();
            change.value = rest.join(field);
        } else if (change.type == QLatin1String("D")) {
            // A delete carries its group only in the upload form. In the download form value(0) is
            // out of range and gives an empty string.
            shaped = uploadForm ? rest.size() == 1 : rest.isEmpty();
            change.value = rest.value(0);
        } else {
            shaped = uploadForm ? rest.size() == 1 && rest.at(0).isEmpty() : rest.isEmpty();
        }
        if (!shaped) {
            refuse(error, QStringLiteral("Record %1 lacks the fields of its change.").arg(number));
            return std::nullopt;
        }
        // An upload record was deciphered whole above; in the download form only the value of an
        // insert or update is enciphered, so it is opened here.
        if (!uploadForm && (change.type == QLatin1String("I") || change.type == QLatin1String("U"))) {
            const std::optional<QString> plain = stringWithDecryption(change.value);
            if (!plain) {
                refuse(error, QStringLiteral("Record %1's value does not decipher.").arg(number));
                return std::nullopt;
            }
            change.value = *plain;
        }
        changes.append(change);
    }
    return changes;
}

} // namespace

// Both names must match, so the same column name in another table gives false. The writers below
// do not apply this test themselves.
bool isFilesOwnColumn(const QString &table, const QString &column)
{
    return table.compare(QLatin1String("tblProduction"), Qt::CaseInsensitive) == 0 &&
           column.compare(QLatin1String("LastDataSharingBatchIDDownloaded"), Qt::CaseInsensitive) == 0;
}

QString randomSeparator()
{
    QString sep;
    // The two characters are drawn independently and may be equal, which makes 12 x 12 = 144
    // possible separators.
    for (int i = 0; i < 2; ++i)
        sep += SeparatorCharacters.at(QRandomGenerator::global()->bounded(int(SeparatorCharacters.size())));
    return sep;
}

QString chooseSeparator(const QStringList &texts)
{
    // Gives up after 64 draws. The empty result must be checked before writing, since the readers
    // refuse a batch that does not begin with two characters of the set. With no texts to test,
    // the first draw is taken.
    for (int draw = 0; draw < 64; ++draw) {
        const QString sep = randomSeparator();
        bool clear = true;
        for (const QString &text : texts) {
            for (const char kind : {'e', 'r', 'c', 'v'}) {
                if (text.contains(tag(kind, sep))) {
                    clear = false;
                    break;
                }
            }
            if (!clear)
                break;
        }
        if (clear)
            return sep;
    }
    return {};
}

QStringList textsOf(const Change &change)
{
    return {change.time, change.value};
}

QStringList downloadTextsOf(const Change &change)
{
    return {change.recordUUID, change.column};
}

QString uploadRecordText(const Change &change, const QString &sep)
{
    const QString field = tag('e', sep);
    // Type "B" is written as "U" with a column and value. The readers do not know "B", so such a
    // change comes back as "U" and no longer equals the original.
    QStringList fields{change.type == QLatin1String("B") ? QStringLiteral("U") : change.type, change.time,
                       QString::number(change.table), change.recordUUID};
    if (change.type == QLatin1String("U") || change.type == QLatin1String("B"))
        fields << change.column << change.value;
    else if (change.type == QLatin1String("D") || change.type == QLatin1String("I"))
        fields << change.value;
    else
        fields << QString();
    QString text = fields.join(field);
    // Needed whenever the last field is empty, as for "R" or a delete without a group: the reader
    // drops one closing separator, so one more is added for it to drop.
    if (text.endsWith(field))
        text += field;
    return text;
}

QString uploadRecord(const Change &change, const QString &sep)
{
    // Two separate cipher texts, so that the reader can find the separator by its fixed length
    // without knowing the record's.
    return stringWithEncryption(uploadRecordText(change, sep)) + stringWithEncryption(tag('r', sep));
}

QString uploadBatch(const QList<Change> &changes, const QString &sep)
{
    QString text = sep;
    for (const Change &change : changes)
        text += uploadRecord(change, sep);
    return text;
}

std::optional<QList<Change>> readUploadBatch(const QString &text, QString *error)
{
    return readBatch(text, true, error);
}

QString downloadBatch(const QList<Change> &changes, const QString &sep)
{
    const QString field = tag('e', sep);
    QString text = sep;
    for (const Change &change : changes) {
        // Neither the time nor a delete's group is written, so both are empty after reading back.
        // A "D" or "R" record ends with its key, and an update or insert with cipher text, so the
        // closing separator rule of the upload form is not used here.
        QStringList fields{change.type, QString::number(change.table), change.recordUUID};
        if (change.type == QLatin1String("U"))
            fields << change.column << stringWithEncryption(change.value);
        else if (change.type == QLatin1String("I"))
            fields << stringWithEncryption(change.value);
        text += fields.join(field) + stringWithEncryption(tag('r', sep));
    }
    return text;
}

std::optional<QList<Change>> readDownloadBatch(const QString &text, QString *error)
{
    return readBatch(text, false, error);
}

QStringList attachmentContentBlobs(const QList<Change> &changes)
{
    QStringList blobs;
    for (const Change &change : changes) {
        // Repeated names are kept, one entry per change.
        if (change.type == QLatin1String("U") &&
            (change.column == FileContentColumn || change.column == ThumbnailColumn))
            blobs << change.value;
    }
    return blobs;
}

std::optional<QList<QPair<int, QString>>> readInsertPayload(const QString &payload)
{
    QList<QPair<int, QString>> items;
    // The payload's separator is taken from its first value mark, which comes before any value
    // text: "1<v!#>abc<c!#>2<v!#>def" has "!#" and gives 1 with "abc" and 2 with "def". An empty
    // payload is a valid empty list; other text without a complete mark gives nothing.
    const qsizetype first = payload.indexOf(QLatin1String("<v"));
    if (first < 0 || first + 5 > payload.size())
        return payload.isEmpty() ? std::optional(items) : std::nullopt;
    const QString sep = payload.mid(first + 2, 2);
    const QString valueMark = tag('v', sep);
    for (const QString &item : payload.split(tag('c', sep))) {
        const qsizetype mark = item.indexOf(valueMark);
        int column = 0;
        // One bad item refuses the whole payload. Columns start at 1, unlike in an update, where 0
        // passes. Gaps and repeated columns are not checked.
        if (mark < 0 || !readNumber(item.left(mark), &column) || column < 1)
            return std::nullopt;
        items.append({column, item.mid(mark + valueMark.size())});
    }
    return items;
}

} // namespace ChangeBatch
