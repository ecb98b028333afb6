/*
 * Applies what is typed, ticked or deleted in a take table to the records behind its rows, and
 * reports the rows to redraw. editText and setCheckBox choose the target by column name, and the
 * writes then run inside inTransaction. That call points snapshot_ at a Snapshot; a change has to
 * call touch or touchRow before it alters a record or a row's setting or roll, so that a failure
 * can put the old values back in memory before the exception goes on. Several edits also spread
 * from the edited row to rows that still carry the old value.
 */
#include "takes/TakeTableEdits.h"
#include "platform/data/RecordHold.h"
#include "platform/util/DateUtil.h"

#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraLinePart.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "takes/TakeTableCellIdentifier.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

// Looks the field up by name in the record's own schema, so one helper serves clips, settings,
// takes, shots and cameras alike.
QVariant fieldOf(const Record &record, const QString &field)
{
    return record.valueAt(record.schema().columnNumber(field));
}

// Values compare as the texts they are stored as ("" and a missing value alike).
bool sameValue(const QVariant &a, const QVariant &b)
{
    // An int 1 equals a stored "1", but an int 0 differs from a missing value ("0" against ""), so
    // unticking a box whose field reads as empty counts as a change.
    return a.toString() == b.toString();
}

void setField(Record &record, const QString &field, const QVariant &value)
{
    record.setValueAt(record.schema().columnNumber(field), value);
}

// Rows without a camera get the empty type, so they match each other wherever types are compared.
QString cameraTypeOf(const CompleteClip &row)
{
    return row.camera ? row.camera->cameraTypeUUID() : QString();
}

} // namespace

// The records a row shows that the edit replaced, and the values of each record the edit changes, to put
// back when the edit's transaction fails (also a record whose own write failed). Only what the edit touches
// is kept, so an edit costs nothing per row of the list.
class TakeTableEdits::Snapshot {
public:
    // Keeps a row's camera setting and roll before the edit first replaces either.
    void keepRow(CompleteClip &row)
    {
        // Only the first call for a row counts. A second replacement in the same edit must not
        // overwrite the kept pair, or restore would bring back something the edit itself set.
        if (!rows_.contains(&row))
            rows_.insert(&row, {row.cameraSetting, row.cameraRoll});
    }
    // Keeps a record's values before the edit first changes it.
    void keep(const std::shared_ptr<Record> &record)
    {
        // Null is let through, so callers can pass a row's record unchecked. A record already kept
        // is skipped, since by now it may hold values from this edit.
        if (!record || values_.contains(record.get()))
            return;
        // The values as they stand (shared, not copied: a value the edit sets replaces its own).
        QList<QVariant> values;
        const int columns = record->schema().columnCount();
        values.reserve(columns);
        // Entry 0 of the list is column FirstFieldColumn, the offset that restore adds back; the
        // columns before it are not kept.
        for (int column = Record::FirstFieldColumn; column < columns; ++column)
            values.append(record->valueAt(column));
        // The shared pointer keeps the record alive until restore, even if the edit has meanwhile
        // put another record in the row.
        values_.insert(record.get(), {record, std::move(values)});
    }
    void restore()
    {
        // Restoring works in memory only and saves nothing; the database side is left to the
        // transaction.
        for (auto row = rows_.cbegin(); row != rows_.cend(); ++row) {
            row.key()->cameraSetting = row->cameraSetting;
            row.key()->cameraRoll = row->cameraRoll;
        }
        // Values go back into the same objects instead of replacing them, so other rows holding
        // one of these records see the old values too.
        for (const auto &saved : std::as_const(values_)) {
            for (qsizetype i = 0; i < saved.second.size(); ++i)
                saved.first->setValueAt(Record::FirstFieldColumn + int(i), saved.second.at(i));
        }
    }

private:
    struct Rows {
        std::shared_ptr<CameraSetting> cameraSetting;
        std::shared_ptr<CameraRoll> cameraRoll;
    };
    // The row addresses must stay valid while the snapshot lives, so a change run by inTransaction
    // must not drop rows from the list.
    QHash<CompleteClip *, Rows> rows_;
    QHash<const Record *, std::pair<std::shared_ptr<Record>, QList<QVariant>>> values_;
};

void TakeTableEdits::touchRow(CompleteClip &row)
{
    // With no snapshot set the call does nothing. Otherwise it has to come before the row's
    // setting or roll is replaced, or the new one is what gets kept.
    if (snapshot_)
        snapshot_->keepRow(row);
}

void TakeTableEdits::touch(const std::shared_ptr<Record> &record)
{
    // Call it before the first setter on the record; a later call would keep the edited values as
    // the old ones.
    if (snapshot_)
        snapshot_->keep(record);
}

// initWithProduction:locale:
TakeTableEdits::TakeTableEdits(Production *production, QLocale locale, Rules rules)
    : production_(production), locale_(std::move(locale)), rules_(rules)
{
}

void TakeTableEdits::setSettingField(CameraSetting &setting, const QString &field,
                                     const QVariant &value) const
{
    setField(setting, field, value);
    // The editor description follows the shot description only when the production's setting is
    // exactly "0"; an empty setting leaves it alone. The writes of editCameraSetting, to the
    // edited row and to the rows it spreads to, all come through here and are treated alike.
    if (field == QLatin1String("ShotDescription") &&
        production_->settingValueForKey(KORVANEUseEditorDescriptionFlag) == QLatin1String("0"))
        setting.setEditorDescription(value.toString());
}

TakeTableEdits::Result TakeTableEdits::copyEditorDescription(RecordList<CompleteClip> &list, qsizetype row)
{
    if (row < 0 || row >= list.size() || !list.at(row)->cameraSetting)
        return {};
    return inTransaction(list, [&](Result &result) {
        CompleteClip &entry = *list.at(row);
        // For a take after the first, the copy has to come before touch and the write: from here
        // on entry.cameraSetting may be a new record, and writing earlier would change the setting
        // that other takes share.
        result.copied = newCameraSettingForCompleteClip(entry);
        touch(entry.cameraSetting);
        entry.cameraSetting->setShotDescription(entry.cameraSetting->editorDescription());
        entry.cameraSetting->save();
        result.changed = true;
        result.rows << row;
    });
}

// Maps a table column to the camera setting field behind it. An empty answer means the setting
// does not hold that column, and editText goes on to the clip. "effects" and "effectsNotes" lead
// to the same field.
QString TakeTableEdits::cameraSettingFieldForColumn(const QString &column)
{
    static const QHash<QString, QString> fields{
        {QStringLiteral("shotDescription"), QStringLiteral("ShotDescription")},
        {QStringLiteral("effectsNotes"), QStringLiteral("EffectsNotes")},
        {QStringLiteral("effects"), QStringLiteral("EffectsNotes")},
        {QStringLiteral("editorDescription"), QStringLiteral("EditorDescription")},
        {QStringLiteral("gps"), QStringLiteral("GPS")},
        {QStringLiteral("tilt"), QStringLiteral("Tilt")},
        {QStringLiteral("inclination"), QStringLiteral("Inclination")},
        {QStringLiteral("interocular"), QStringLiteral("Interocular")},
        {QStringLiteral("lens"), QStringLiteral("Lens")},
        {QStringLiteral("filter"), QStringLiteral("Filter")},
        {QStringLiteral("lensHeight"), QStringLiteral("LensHeight")},
        {QStringLiteral("characterDistance"), QStringLiteral("CharacterDistance")},
        {QStringLiteral("vfxNotes"), QStringLiteral("VFXNotes")},
    };
    return fields.value(column);
}

// Reads the number a text starts with and ignores the rest: "35.5mm" gives 35.5, ".5" gives 0.5,
// and a text with no number in front gives 0.
double TakeTableEdits::leadingNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0;
}

// Takes a sign and digits only: "12A" gives 12. "S14", "" and "-" give 0, and so does a number too
// large for 64 bits, because toLongLong returns 0 for what it cannot convert.
qint64 TakeTableEdits::leadingInteger(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed.at(0) == QLatin1Char('-') || trimmed.at(0) == QLatin1Char('+')))
        ++end;
    while (end < trimmed.size() && trimmed.at(end).isDigit())
        ++end;
    return trimmed.left(end).toLongLong();
}

// Runs change with snapshot_ set and returns the result it filled. Calls must not nest: an inner
// one would repoint snapshot_ and then clear it, and later touches of the outer edit would keep
// nothing. The helpers that take a Result, such as editCameraRoll, therefore count on a
// transaction already being open.
TakeTableEdits::Result TakeTableEdits::inTransaction(RecordList<CompleteClip> &,
                                                     const std::function<void(Result &)> &change)
{
    Snapshot snapshot;
    snapshot_ = &snapshot;
    Result result;
    try {
        // The transaction is local to the try block, so it is destroyed before the handler runs,
        // and an exception from commit leads to a restore as well.
        Transaction transaction(production_->database());
        change(result);
        transaction.commit();
    } catch (...) {
        // The snapshot is a local, so the pointer to it is cleared on both ways out of this call.
        snapshot_ = nullptr;
        snapshot.restore();
        throw;
    }
    snapshot_ = nullptr;
    return result;
}

// Gives a take after the first its own copy of a setting that other takes use, and tells whether
// it did. After a true return row.cameraSetting is another object, so callers must read it again
// and not use a reference taken before.
bool TakeTableEdits::newCameraSettingForCompleteClip(CompleteClip &row)
{
    // Take 1 gets no copy: its edit goes into the shared record, and the takes sharing that record
    // change with it.
    if (!row.cameraSetting || !row.take || row.take->takeNumber() == 1)
        return false;
    const bool shared = production_->takeCameraSettingUUIDUsedInTakeOtherThan(
        row.cameraSetting->cameraSettingUUID(), row.take->takeUUID());
    if (!shared)
        return false;
    // The copy is inserted before the link record is pointed at it, so the link saved below names
    // a setting that is already stored.
    auto copy = std::make_shared<CameraSetting>();
    copy->copyCameraSetting(row.cameraSetting);
    copy->insertIntoDatabase(production_->database(), true);
    holdRecord(copy);
    touchRow(row);
    row.setCameraSetting(copy);
    if (row.takeCameraSetting) {
        touch(row.takeCameraSetting);
        row.takeCameraSetting->setCameraSettingUUID(copy->cameraSettingUUID());
        row.takeCameraSetting->save();
    }
    return true;
}

TakeTableEdits::Result TakeTableEdits::editText(RecordList<CompleteClip> &list, qsizetype row,
                                                int tableNumber, const QString &column, const QString &text)
{
    if (row < 0 || row >= list.size())
        return {};
    CompleteClip &entry = *list.at(row);
    // This test has to come before the column lookup, which also knows "shotDescription" and would
    // send a wild track's text to the camera setting.
    if (column == QLatin1String("shotDescription") &&
        TakeTableCellIdentifier::isWildTrackTable(tableNumber)) {
        // A wild track's description is the shot's own.
        return inTransaction(list, [&](Result &result) {
            // Returning here leaves changed false and rows empty, and the transaction commits
            // without a write.
            if (!entry.shot || entry.shot->description() == text)
                return;
            touch(entry.shot);
            entry.shot->setDescription(text);
            entry.shot->save();
            result.changed = true;
            result.rows << row;
        });
    }
    const QString settingField = cameraSettingFieldForColumn(column);
    if (!settingField.isEmpty())
        return entry.cameraSetting ? editCameraSetting(list, row, settingField, text) : Result{};
    // The columns from here on are stored in the clip, so a row without one takes no edit.
    if (!entry.clip)
        return {};
    if (column == QLatin1String("cameraRoll"))
        return inTransaction(list, [&](Result &result) { editCameraRoll(list, row, text, result); });
    if (column == QLatin1String("soundRoll"))
        return inTransaction(list, [&](Result &result) { editSoundRoll(list, row, text, result); });
    if (column == QLatin1String("clipNumber"))
        return inTransaction(list, [&](Result &result) { editClipNumber(list, row, text, result); });
    if (column == QLatin1String("recordedTime")) {
        // Accepts minutes and seconds or plain seconds: "1:30" gives 1 * 60 + 30 = 90, "2:05.5"
        // gives 125.5, and "90" stays 90.
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        const double seconds =
            colon >= 0 ? double(leadingInteger(text.left(colon))) * 60 + leadingNumber(text.mid(colon + 1))
                       : leadingNumber(text);
        return setClipValue(list, row, QStringLiteral("RecordedTime"), seconds);
    }
    if (column == QLatin1String("startDateTime") || column == QLatin1String("endDateTime")) {
        const QString stored = storedDateTimeForText(text);
        // A text that does not read as date and time writes nothing, yet the row is listed so the
        // caller can tell which cell was refused. An empty text is refused too, so these two
        // columns cannot be emptied from here.
        if (stored.isEmpty()) {
            Result refused;
            refused.refused = true;
            refused.rows << row;
            return refused;
        }
        return setClipValue(list, row,
                            column == QLatin1String("startDateTime") ? QStringLiteral("StartDateTime")
                                                                     : QStringLiteral("EndDateTime"),
                            stored);
    }
    static const QHash<QString, QString> clipTexts{
        {QStringLiteral("selectComments"), QStringLiteral("SelectComments")},
        {QStringLiteral("technicalComments"), QStringLiteral("TechnicalComments")},
        {QStringLiteral("timecodeIn"), QStringLiteral("TimecodeIn")},
        {QStringLiteral("timecodeOut"), QStringLiteral("TimecodeOut")},
    };
    const QString field = clipTexts.value(column);
    if (field.isEmpty())
        return {}; // "setup", "cameraTypeDescription", "displayTakeNumber": nothing stores them
    return setClipValue(list, row, field, text);
}

TakeTableEdits::Result TakeTableEdits::setClipValue(RecordList<CompleteClip> &list, qsizetype row,
                                                    const QString &fieldColumn, const QVariant &value)
{
    if (row < 0 || row >= list.size() || !list.at(row)->clip)
        return {};
    Clip &clip = *list.at(row)->clip;
    return inTransaction(list, [&](Result &result) {
        // An unchanged value is neither saved nor reported, so leaving a cell without a real
        // change costs no write.
        if (sameValue(fieldOf(clip, fieldColumn), value))
            return;
        touch(list.at(row)->clip);
        setField(clip, fieldColumn, value);
        clip.save();
        result.changed = true;
        result.rows << row;
    });
}

// Changes a camera, take or shot, which several rows can show. The record is written once, then
// the list is searched by uuid for the rows to redraw: a take with rows for three cameras is one
// save and three rows.
TakeTableEdits::Result TakeTableEdits::setSharedValue(RecordList<CompleteClip> &list, qsizetype row,
                                                      Shared shared, const QString &fieldColumn,
                                                      const QVariant &value)
{
    // Returning the base type lets one body serve the three kinds through their schemas. A new
    // Shared value needs a case here, or its edits do nothing.
    const auto recordOf = [shared](const CompleteClip &entry) -> std::shared_ptr<Record> {
        switch (shared) {
        case Shared::Camera:
            return entry.camera;
        case Shared::Take:
            return entry.take;
        case Shared::Shot:
            return entry.shot;
        }
        return nullptr;
    };
    if (row < 0 || row >= list.size())
        return {};
    const std::shared_ptr<Record> record = recordOf(*list.at(row));
    if (!record)
        return {};
    return inTransaction(list, [&](Result &result) {
        if (sameValue(fieldOf(*record, fieldColumn), value))
            return;
        touch(record);
        setField(*record, fieldColumn, value);
        record->save();
        result.changed = true;
        for (qsizetype i = 0; i < list.size(); ++i) {
            const std::shared_ptr<Record> theirs = recordOf(*list.at(i));
            if (theirs && theirs->uuid() == record->uuid())
                result.rows << i;
        }
    });
}

TakeTableEdits::Result TakeTableEdits::setCameraSettingValue(RecordList<CompleteClip> &list, qsizetype row,
                                                             const QString &fieldColumn,
                                                             const QVariant &value)
{
    // editCameraSetting uses the row and its setting without checking them, so its callers test
    // both first, as here.
    if (row < 0 || row >= list.size() || !list.at(row)->cameraSetting)
        return {};
    return editCameraSetting(list, row, fieldColumn, value);
}

TakeTableEdits::Result TakeTableEdits::editCameraSetting(RecordList<CompleteClip> &list, qsizetype row,
                                                         const QString &field, const QVariant &value)
{
    return inTransaction(list, [&](Result &result) {
        CompleteClip &entry = *list.at(row);
        // Kept before any write, because it decides which later takes still follow the first. With
        // "35" here and "40" typed on take 1, takes of the same shot and camera type holding "" or
        // "35" become "40", while one holding "50" keeps it.
        const QVariant before = fieldOf(*entry.cameraSetting, field);
        // A row without a take goes this way too: nothing is copied for it, and its setting is
        // written as it stands.
        if (!entry.take || entry.take->takeNumber() != 1) {
            // A later take: an unchanged value makes no copy; a changed one is written to the take's own
            // setting, copied first when other takes share it.
            if (sameValue(before, value))
                return;
            result.copied = newCameraSettingForCompleteClip(entry);
            touch(entry.cameraSetting);
            setSettingField(*entry.cameraSetting, field, value);
            entry.cameraSetting->save();
            result.changed = true;
            result.rows << row;
            return;
        }
        // The first take is the pattern: later takes of the shot on the same camera type that still follow
        // it (their value empty or the first take's before the edit) get the new value too.
        const QString shotUUID = entry.shot ? entry.shot->shotUUID() : QString();
        // Rows with this same setting are passed over in the loop, since the write to the edited
        // row's setting after it covers them.
        const QString settingUUID = entry.cameraSetting->cameraSettingUUID();
        const QString cameraType = cameraTypeOf(entry);
        // The setting records written; every row showing one of them is redrawn, found in one pass at the
        // end (looked for by address: a spread down a long slate writes hundreds).
        QSet<const CameraSetting *> written;
        const auto redraw = [&](const CameraSetting *setting) { written.insert(setting); };
        const auto rowsShowingWritten = [&] {
            for (qsizetype j = 0; j < list.size(); ++j)
                if (list.at(j)->cameraSetting && written.contains(list.at(j)->cameraSetting.get()))
                    result.rows << j;
        };
        for (qsizetype i = 0; i < list.size(); ++i) {
            CompleteClip &other = *list.at(i);
            // Rows of one shot share its record; another record of the same key is the same shot too. The
            // camera type (of a handful of camera records) is asked before the row's own setting is read.
            if (i == row || !other.shot || !other.cameraSetting ||
                (other.shot != entry.shot && other.shot->shotUUID() != shotUUID) ||
                (other.camera != entry.camera && cameraTypeOf(other) != cameraType) ||
                other.cameraSetting->cameraSettingUUID() == settingUUID)
                continue;
            // A record shown by two rows is written once: on the second visit it already holds the
            // new value, and one of the next two tests passes it over.
            const QVariant theirs = fieldOf(*other.cameraSetting, field);
            if (!theirs.toString().isEmpty() && !sameValue(theirs, before))
                continue; // changed on its own
            if (sameValue(theirs, value))
                continue;
            touch(other.cameraSetting);
            setSettingField(*other.cameraSetting, field, value);
            other.cameraSetting->save();
            result.changed = true;
            redraw(other.cameraSetting.get()); // every row showing that record shows the new value
        }
        // When the first take's present value is typed again only this write is skipped; the loop
        // above has by then filled the later takes whose value was empty.
        if (!sameValue(before, value)) {
            touch(entry.cameraSetting);
            setSettingField(*entry.cameraSetting, field, value);
            entry.cameraSetting->save();
            result.changed = true;
            redraw(entry.cameraSetting.get());
        }
        // Searching by written record gives the rows in list order, each once, including those
        // that share the edited row's setting.
        rowsShowingWritten();
    });
}

TakeTableEdits::Result TakeTableEdits::setCheckBox(RecordList<CompleteClip> &list, qsizetype row,
                                                   const QString &column, bool on)
{
    if (row < 0 || row >= list.size())
        return {};
    // An int and not a bool, because sameValue compares texts and a bool would read as "true", not
    // "1".
    const int state = on ? 1 : 0;
    if (column == QLatin1String("mos"))
        return setClipValue(list, row, QStringLiteral("MOSFlag"), state);
    if (column == QLatin1String("takeComplete"))
        return setClipValue(list, row, QStringLiteral("TakeComplete"), state);
    CompleteClip &entry = *list.at(row);
    if (column == QLatin1String("tailSticks")) {
        if (!entry.clip)
            return {};
        return inTransaction(list, [&](Result &result) {
            // The tick goes to each clip of the same take and camera, so two clips of one take on
            // one camera change together. Two missing cameras count as the same one. Clips already
            // in the wanted state are neither saved nor listed.
            const QString take = entry.take ? entry.take->takeUUID() : QString();
            const QString camera = entry.camera ? entry.camera->cameraUUID() : QString();
            for (qsizetype i = 0; i < list.size(); ++i) {
                const CompleteClip &other = *list.at(i);
                const bool same =
                    i == row || (other.take && other.take->takeUUID() == take &&
                                 (other.camera ? other.camera->cameraUUID() : QString()) == camera);
                if (!same || !other.clip || other.clip->tailSlate() == on)
                    continue;
                touch(other.clip);
                other.clip->setTailSlate(on);
                other.clip->save();
                result.changed = true;
                result.rows << i;
            }
        });
    }
    if (column != QLatin1String("vfx") || !entry.cameraSetting)
        return {};
    // Later takes go through editCameraSetting, which copies a shared setting before writing; the
    // first take spreads its flag by the rule below.
    if (!entry.take || entry.take->takeNumber() != 1)
        return editCameraSetting(list, row, QStringLiteral("VFXFlag"), state);
    return inTransaction(list, [&](Result &result) {
        const QString shotUUID = entry.shot ? entry.shot->shotUUID() : QString();
        const QString settingUUID = entry.cameraSetting->cameraSettingUUID();
        // Whether a take follows the first is judged here by its shot description, not by its old
        // flag, since a flag with two states cannot show that a take was changed on its own. With
        // "Wide" on take 1, takes holding "Wide" or "" get the flag and one holding "Close" does
        // not.
        const QString description = entry.cameraSetting->shotDescription();
        for (qsizetype i = 0; i < list.size(); ++i) {
            const CompleteClip &other = *list.at(i);
            if (!other.cameraSetting || !other.shot || other.shot->shotUUID() != shotUUID)
                continue;
            // Rows showing the edited setting, this row among them, are only listed here; the
            // single write after the loop covers them. They are listed even if the flag already
            // stands, in which case changed may stay false.
            const bool shares = other.cameraSetting->cameraSettingUUID() == settingUUID;
            if (!shares) {
                if (i == row || cameraTypeOf(other) != cameraTypeOf(entry) ||
                    (!other.cameraSetting->shotDescription().isEmpty() &&
                     other.cameraSetting->shotDescription() != description) ||
                    other.cameraSetting->vFXFlag() == on)
                    continue;
                touch(other.cameraSetting);
                other.cameraSetting->setVFXFlag(on);
                other.cameraSetting->save();
                result.changed = true;
            }
            result.rows << i;
        }
        if (entry.cameraSetting->vFXFlag() != on) {
            touch(entry.cameraSetting);
            entry.cameraSetting->setVFXFlag(on);
            entry.cameraSetting->save();
            result.changed = true;
        }
    });
}

// Puts a roll on the row and carries it to rows below that had the same roll on the same camera
// type. With rows at A001, A001, A002, typing "a003" in the first gives A003, A003, A002.
void TakeTableEdits::editCameraRoll(RecordList<CompleteClip> &list, qsizetype row, const QString &text,
                                    Result &result)
{
    CompleteClip &entry = *list.at(row);
    if (text.trimmed().isEmpty()) {
        // The tables keep the stored roll (the cell shows it again); the editor clears it.
        if (!rules_.emptiedRollClears || entry.clip->cameraRollUUID().isEmpty())
            return;
        // The clip holds the roll's UUID and the row holds the roll record; both are kept because
        // both change.
        touch(entry.clip);
        touchRow(entry);
        entry.setCameraRoll(nullptr);
        entry.clip->setCameraRollUUID(QString());
        entry.clip->save();
        result.changed = true;
        result.rows << row;
        return;
    }
    const QString oldRoll = entry.clip->cameraRollUUID();
    const QString number = text.trimmed().toUpper();
    // The lookup uses the trimmed upper-case number, so "a003" and "A003" find one roll. An
    // unknown number makes a new roll, inserted before the clips that store its UUID are saved.
    auto roll = production_->cameraRollForRollNumber(number);
    if (!roll) {
        roll = std::make_shared<CameraRoll>();
        roll->setProductionUUID(production_->productionUUID());
        roll->setRollNumber(number);
        roll->setCameraTypeUUID(cameraTypeOf(entry));
        roll->insertIntoDatabase(production_->database(), true);
    } else if (roll->cameraRollUUID() == oldRoll) {
        return;
    }
    touchRow(entry);
    entry.setCameraRoll(roll);
    touch(entry.clip);
    entry.clip->setCameraRollUUID(roll->cameraRollUUID());
    const QString cameraType = cameraTypeOf(entry);
    // A row with another roll is passed over without ending the carry. If the edited row had no
    // roll, oldRoll is empty, and the rows below without one are filled.
    for (qsizetype i = row + 1; i < list.size(); ++i) {
        CompleteClip &next = *list.at(i);
        if (!next.clip || next.clip->cameraRollUUID() != oldRoll || cameraTypeOf(next) != cameraType)
            continue;
        touchRow(next);
        next.setCameraRoll(roll);
        touch(next.clip);
        next.clip->setCameraRollUUID(roll->cameraRollUUID());
        next.clip->save();
        result.rows << i;
    }
    entry.clip->save();
    result.changed = true;
    // The carried rows are already listed, so prepending the edited row, which lies above them,
    // keeps rows in list order.
    result.rows.prepend(row);
}

// Unlike the camera roll, the sound roll is plain text in the clip: no record is looked up, an
// empty text clears it, and the carry to the rows below ignores the camera type.
void TakeTableEdits::editSoundRoll(RecordList<CompleteClip> &list, qsizetype row, const QString &text,
                                   Result &result)
{
    Clip &clip = *list.at(row)->clip;
    const QString roll = text.trimmed().toUpper();
    // The old roll is copied first, because the rows below are matched against it and not against
    // the new one.
    const QString present = clip.soundRoll();
    for (qsizetype i = row + 1; i < list.size(); ++i) {
        const auto &next = list.at(i)->clip;
        if (!next || next->soundRoll() != present || (rules_.soundRollCarrySkipsMOS && next->mOSFlag()) ||
            next->soundRoll() == roll)
            continue;
        touch(next);
        next->setSoundRoll(roll);
        next->save();
        result.changed = true;
        result.rows << i;
    }
    if (present != roll) {
        touch(list.at(row)->clip);
        clip.setSoundRoll(roll);
        clip.save();
        result.changed = true;
        result.rows.prepend(row);
    }
    // Compared by their leading numbers: "S14" is 0 and raises nothing.
    if (rules_.soundRollRaisesLastSoundRoll && production_ &&
        leadingInteger(roll) > leadingInteger(production_->settingValueForKey(lastSoundRollKey())))
        production_->setSettingValueForKey(roll, lastSoundRollKey());
}

// Names the setting that editSoundRoll raises. The whole roll text is stored, but only leading
// numbers are compared: with "9" stored, "12A" replaces it, and "12B" after that does not, since
// 12 is not above 12.
const QString &TakeTableEdits::lastSoundRollKey()
{
    static const QString key = QStringLiteral("KORVANELastSoundRoll");
    return key;
}

// Numbers the clip, then the rows below on the same camera type that are empty or hold the typed
// number. Typing 5 above "", "5", "9", "" gives 6, 7, 9, 8: the row at 9 is passed over and uses
// up no number.
void TakeTableEdits::editClipNumber(RecordList<CompleteClip> &list, qsizetype row, const QString &text,
                                    Result &result)
{
    CompleteClip &entry = *list.at(row);
    // Under this rule the text is stored as it is, letters included, and the rows below keep their
    // numbers.
    if (rules_.clipNumberAsTyped) {
        if (entry.clip->clipNumber() == text)
            return;
        touch(entry.clip);
        entry.clip->setClipNumber(text);
        entry.clip->save();
        result.changed = true;
        result.rows << row;
        return;
    }
    // Only the leading integer is written: "7B" becomes "7", and a text without one becomes "0".
    const qint64 number = leadingInteger(text);
    const QString written = QString::number(number);
    const bool retyped = entry.clip->clipNumber() == written;
    // With the rule set, typing the same number again does not save this clip but still numbers
    // the rows below, and changed is set even if none of them takes a number.
    if (retyped && !rules_.retypedClipNumberRenumbers)
        return;
    if (!retyped) {
        touch(entry.clip);
        entry.clip->setClipNumber(written);
        entry.clip->save();
    }
    result.changed = true;
    result.rows << row;
    const QString cameraType = cameraTypeOf(entry);
    qint64 next = number;
    for (qsizetype i = row + 1; i < list.size(); ++i) {
        const auto &clip = list.at(i)->clip;
        if (!clip || cameraTypeOf(*list.at(i)) != cameraType)
            continue;
        if (!clip->clipNumber().isEmpty() && clip->clipNumber() != written)
            continue;
        touch(clip);
        clip->setClipNumber(QString::number(++next));
        clip->save();
        result.rows << i;
    }
}

namespace {

// A short date style with a two-digit year reads it in the hundred years around today, so a date shown in
// that style reads back to the same date.
QDate readShortDate(const QLocale &locale, const QString &text)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    QDate date = locale.toDate(text, format);
    if (!date.isValid())
        return date;
    // "yyyy" also contains "yy", so it is ruled out first; a format with four-digit years keeps
    // the year as read.
    if (!format.contains(QStringLiteral("yyyy")) && format.contains(QStringLiteral("yy"))) {
        const int twoDigits = date.year() % 100;
        const int thisYear = QDate::currentDate().year();
        // Only the last two digits of the parsed year are used, so the century the parser assumed
        // does not matter. In 2030 the range is 1951 to 2050: "49" gives 2049, while "51" first
        // gives 2051, which is above 2030 + 20, and drops to 1951.
        int year = thisYear - thisYear % 100 + twoDigits;
        if (year > thisYear + 20)
            year -= 100;
        date = QDate(year, date.month(), date.day());
    }
    return date;
}

} // namespace

// Turns a date and time typed in the locale's short format into the stored form, or gives an empty
// text when either half does not parse. The last eight characters are the time and what stands
// before them is the date: with a day-first format, "25/12/2030 09:30:00" is stored as "12/25/2030
// 09:30:00".
QString TakeTableEdits::storedDateTimeForText(const QString &text) const
{
    if (!text.contains(QLatin1Char(' ')) || text.size() < 8)
        return {};
    const QString timeText = text.right(8).trimmed();
    const QTime time = QTime::fromString(timeText, QStringLiteral("HH:mm:ss"));
    const QDate date = readShortDate(locale_, text.left(text.size() - 8).trimmed());
    if (!time.isValid() || !date.isValid())
        return {};
    return date.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char(' ') + timeText;
}

QString TakeTableEdits::displayDateTime(const QString &stored) const
{
    const QString shown = shortDateAndTimeFromStoredText(stored, locale_);
    // When the conversion gives nothing, the stored text is shown as it stands, so the cell does
    // not look empty.
    return shown.isEmpty() ? stored : shown;
}

// Finds the smallest take number above the current one, so the list need not be sorted and gaps
// are stepped over: from 2, takes 1, 2, 5, 4 lead to the row of 4. Among rows of equal number the
// first wins; -1 means there is no later take.
qsizetype TakeTableEdits::rowOfNextTake(const RecordList<CompleteClip> &list, qint64 currentTakeNumber)
{
    qsizetype best = -1;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const auto &take = list.at(i)->take;
        if (take && take->takeNumber() > currentTakeNumber &&
            (best < 0 || take->takeNumber() < list.at(best)->take->takeNumber()))
            best = i;
    }
    return best;
}

// Finds the largest take number below the current one. Going from the end with a strict comparison
// makes the last of equal rows win: from 3, takes 1, 2, 2, 3 give row 2, the second of the two.
qsizetype TakeTableEdits::rowOfPreviousTake(const RecordList<CompleteClip> &list, qint64 currentTakeNumber)
{
    qsizetype best = -1;
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        const auto &take = list.at(i)->take;
        if (take && take->takeNumber() < currentTakeNumber &&
            (best < 0 || take->takeNumber() > list.at(best)->take->takeNumber()))
            best = i;
    }
    return best;
}

// Decides what deleting the row means and changes nothing. The answer depends on which rows stand
// above, so it has to be asked while the list is still in its shown order.
TakeTableEdits::Deletion TakeTableEdits::deletionForRow(const RecordList<CompleteClip> &list, qsizetype row,
                                                        bool isWildTrack)
{
    if (row < 0 || row >= list.size() || !list.at(row)->take)
        return Deletion::None;
    const CompleteClip &entry = *list.at(row);
    const qint64 number = entry.take->takeNumber();
    const QString type = cameraTypeOf(entry);
    bool typeAbove = false;
    for (qsizetype i = 0; i < row; ++i) {
        const CompleteClip &above = *list.at(i);
        if (cameraTypeOf(above) != type)
            continue;
        typeAbove = true;
        // A row above with the same take number and camera type makes this a further clip of that
        // take, so just the clip goes.
        if (above.take && above.take->takeNumber() == number)
            return Deletion::DeleteClip;
    }
    // On a slate the first row of each camera type is cleared and kept; on a wild track that holds
    // for take 1. With slate rows 1A, 1B, 2A, 2B, the letters being camera types, 1A and 1B are
    // cleared.
    if (isWildTrack ? number == 1 : !typeAbove)
        return Deletion::ClearClip;
    // Deleting the take would also take its other rows' recordings. In the example, 2A is only
    // cleared while 2B has a recorded time above 0; with no such time elsewhere the whole take is
    // deleted.
    for (qsizetype i = 0; i < list.size(); ++i) {
        const CompleteClip &other = *list.at(i);
        if (i != row && other.take && other.take->takeUUID() == entry.take->takeUUID() && other.clip &&
            other.clip->recordedTime() > 0)
            return Deletion::ClearClip;
    }
    return Deletion::DeleteTake;
}

// Empties the clip in memory; the caller saves it and, as the roll's UUID goes too, takes the roll
// off the row. The MOS, tail slate and take complete values are left as they are.
void TakeTableEdits::clearClip(Clip &clip, bool isWildTrack)
{
    clip.setRecordedTime(0);
    clip.setCameraRollUUID(QString());
    clip.setClipNumber(QString());
    clip.setSoundRoll(QString());
    clip.setClipStatus(QStringLiteral("Active"));
    clip.setTechnicalComments(QString());
    clip.setStartDateTime(QString());
    clip.setEndDateTime(QString());
    if (!isWildTrack)
        clip.setSelectTypeUUID(QString());
    clip.setSelectComments(QString());
    clip.setTimecodeIn(QString());
    clip.setTimecodeOut(QString());
}

TakeTableEdits::Deletion
TakeTableEdits::deleteRow(RecordList<CompleteClip> &list, qsizetype row, bool isWildTrack,
                          const QString &deleteGroupUUID,
                          const std::function<void(const CompleteClip &)> &takeFolderAside)
{
    // Decided once, before anything is written, so the transaction and the folder step after it
    // act on the same answer.
    const Deletion deletion = deletionForRow(list, row, isWildTrack);
    if (deletion == Deletion::None)
        return deletion;
    CompleteClip &entry = *list.at(row);
    inTransaction(list, [&](Result &) {
        switch (deletion) {
        case Deletion::DeleteClip:
            touch(entry.clip);
            if (entry.clip)
                entry.clip->deleteFromDatabaseWithGroupUUID(deleteGroupUUID);
            break;
        case Deletion::ClearClip:
            if (entry.clip) {
                touch(entry.clip);
                clearClip(*entry.clip, isWildTrack);
                entry.clip->save();
                touchRow(entry);
                entry.setCameraRoll(nullptr);
            }
            break;
        case Deletion::DeleteTake:
            production_->deleteTakeUsingCompleteClipWithDeleteGroup(entry, deleteGroupUUID);
            break;
        case Deletion::None:
            break;
        }
    });
    // Runs after the commit: if the deletion throws, inTransaction passes the exception on and
    // this callback is not reached.
    if (deletion == Deletion::DeleteTake && takeFolderAside)
        takeFolderAside(entry);
    return deletion;
}

// Gives each take once, in row order, even when several rows show it. renumberTakes depends on
// that, because a take listed twice would be shifted twice.
QList<std::shared_ptr<Take>> TakeTableEdits::takesOfRows(const RecordList<CompleteClip> &rows)
{
    QList<std::shared_ptr<Take>> takes;
    QSet<QString> seen;
    for (const auto &row : rows) {
        if (row->take && !seen.contains(row->take->takeUUID())) {
            seen.insert(row->take->takeUUID());
            takes << row->take;
        }
    }
    return takes;
}

// Shifts the takes by one common step, so gaps stay: 3, 4, 6 with a first number of 10 become 10,
// 11, 13. The first entry of the list sets the step. The answer maps old numbers to new ones and
// is empty when nothing moves. No transaction is opened here, so grouping the saves is the
// caller's part.
QHash<qint64, qint64> TakeTableEdits::renumberTakes(const QList<std::shared_ptr<Take>> &takes,
                                                    qint64 firstNumber)
{
    QHash<qint64, qint64> moved;
    if (takes.isEmpty())
        return moved;
    const qint64 step = firstNumber - takes.front()->takeNumber();
    if (step == 0)
        return moved;
    for (const auto &take : takes) {
        const qint64 old = take->takeNumber();
        const QString oldText = QString::number(old);
        take->setTakeNumber(old + step);
        const QString shown = take->displayTakeNumber();
        // The shown number changes only if it begins with exactly the old number: for 4 becoming
        // 11, "4A" turns into "11A", while "40" and "A4" stay as they are.
        if (shown.startsWith(oldText) &&
            (shown.size() == oldText.size() || !shown.at(oldText.size()).isDigit()))
            take->setDisplayTakeNumber(QString::number(old + step) + shown.mid(oldText.size()));
        take->save();
        // The camera-line marks bound to the take carry its number: they follow it, held or not.
        changeRecordsWhere<CameraLinePart>(
            take->database(), QStringLiteral("TakeUUID = ?"), {take->takeUUID()},
            [number = old + step](CameraLinePart &part) { part.setTakeNumber(number); });
        moved.insert(old, old + step);
    }
    return moved;
}
