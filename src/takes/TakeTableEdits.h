#pragma once

// What an edit of a take-table cell stores: the value, and what it carries to the following clips (rolls,
// sound rolls, clip numbers) or to the later takes (a first take's camera settings). Each edit is one
// transaction: when a write fails the transaction rolls back, every record the edit touched gets its stored
// values back and the error goes on to the caller, who reports it once.
//
// The rows are those of one table's list, in table order; "following" rows are those below the edited one.

#include "platform/data/Record.h"

#include <QHash>
#include <QLocale>
#include <QString>

#include <functional>

class CompleteClip;
class Clip;
class CameraSetting;
class Production;
class Take;

// Where the take clip editor stores differently from the take tables.
struct TakeTableEditRules {
    bool emptiedRollClears = false;     // an emptied camera roll clears the clip's roll (tables: kept)
    bool soundRollCarrySkipsMOS = true; // the sound-roll carry passes over MOS clips (editor: it does not)
    bool clipNumberAsTyped = false;     // a clip number is stored as typed, carried to none (tables: its
                                        // leading number, carried on to the following clips)
    // The day log's differences: a clip number typed again is announced and still renumbers the following
    // clips (tables: nothing happens), and a sound roll raises the production's last sound roll.
    bool retypedClipNumberRenumbers = false;
    bool soundRollRaisesLastSoundRoll = false;
};

class TakeTableEdits {
public:
    struct Result {
        bool changed = false;  // something was stored: announce the shot's change
        bool refused = false;  // the text did not read; nothing was stored
        bool copied = false;   // a later take got its own copy of a shared camera setting
        QList<qsizetype> rows; // rows whose cells of the column show something new
    };

    using Rules = TakeTableEditRules;
    // The take clip editor's rules.
    static Rules clipEditorRules() { return {true, false, true}; }
    // The shoot-day log's rules.
    static Rules dayLogRules() { return {false, true, false, true, true}; }
    // The production setting that holds the highest sound roll logged.
    static const QString &lastSoundRollKey();

    explicit TakeTableEdits(Production *production, QLocale locale = QLocale(), Rules rules = {});

    // The locale dates are shown and read in.
    const QLocale &locale() const { return locale_; }

    // The end of editing of a text cell of `column` in row `row` of a table's list (tableNumber as the cell
    // identifier names it).
    Result editText(RecordList<CompleteClip> &list, qsizetype row, int tableNumber, const QString &column,
                    const QString &text);

    // A camera-setting field chosen in a combo box or check box (schema column name, "ShotLookTypeUUID",
    // "VFXFlag" ...), with the copy and first-take rules of the text columns.
    Result setCameraSettingValue(RecordList<CompleteClip> &list, qsizetype row, const QString &fieldColumn,
                                 const QVariant &value);
    // A field of the row's clip ("ClipStatus", "MOSFlag" ...): stored when it differs.
    Result setClipValue(RecordList<CompleteClip> &list, qsizetype row, const QString &fieldColumn,
                        const QVariant &value);
    // A field of a record rows share (the row's camera, take or shot): stored when it differs; every row
    // showing that record is redrawn.
    enum class Shared { Camera, Take, Shot };
    Result setSharedValue(RecordList<CompleteClip> &list, qsizetype row, Shared record,
                          const QString &fieldColumn, const QVariant &value);

    // checkBoxChanged: "mos" and "takeComplete" store the clip's flag; "tailSticks" every clip of the take
    // on the same camera; "vfx" the camera setting's flag, which a first take spreads to the later takes of
    // the shot on the same camera type whose shot description is empty or the first take's.
    Result setCheckBox(RecordList<CompleteClip> &list, qsizetype row, const QString &column, bool on);

    // ---- stepping and deleting (takePrevious:, takeNext:, takeDelete:) ----
    // The row of the nearest higher (next) or lower (previous) take number than the current one; -1 for none.
    // A wild track's list is in start order, so the whole list is searched.
    static qsizetype rowOfNextTake(const RecordList<CompleteClip> &list, qint64 currentTakeNumber);
    static qsizetype rowOfPreviousTake(const RecordList<CompleteClip> &list, qint64 currentTakeNumber);

    enum class Deletion { None, DeleteClip, ClearClip, DeleteTake };
    // What deleting a row does: a second clip of a take on one camera type goes alone; the first take of a
    // camera, and a take another clip of which was recorded, are only cleared; else the whole take goes.
    static Deletion deletionForRow(const RecordList<CompleteClip> &list, qsizetype row, bool isWildTrack);
    // Deletes (or clears) the row as deletionForRow says, under one delete group, in one transaction. A
    // deleted take's photo folder is moved aside (takeFolderAside is called with the take after the
    // transaction was committed). Answers what was done.
    Deletion deleteRow(RecordList<CompleteClip> &list, qsizetype row, bool isWildTrack,
                       const QString &deleteGroupUUID,
                       const std::function<void(const CompleteClip &)> &takeFolderAside = {});
    // Clears a clip's recorded values (a slate's select type too); flags, camera and setting stay.
    static void clearClip(Clip &clip, bool isWildTrack);

    // A slate's takes numbered on: the distinct takes of the rows in row order (each once) move by the same
    // step, so the first gets firstNumber and the others keep their order and gaps; a shown number that
    // starts with the old number follows it. Saves each take (inside the caller's transaction) and answers
    // old number to new for every take that moved.
    static QHash<qint64, qint64> renumberTakes(const QList<std::shared_ptr<Take>> &takes, qint64 firstNumber);
    // The distinct takes of the rows, in row order.
    static QList<std::shared_ptr<Take>> takesOfRows(const RecordList<CompleteClip> &rows);

    // copyEditorDescription: the row's editor description becomes its shot description, on a setting of
    // the take's own (copied first when shared); no later take follows.
    Result copyEditorDescription(RecordList<CompleteClip> &list, qsizetype row);

    // The camera-setting field a text column edits ("LensHeight" for "lensHeight"), "" for another column.
    static QString cameraSettingFieldForColumn(const QString &column);

    // newCameraSettingForCompleteClip: a later take sharing its camera setting with another take gets a copy
    // of its own (linked by its take camera setting); a first take never does. Answers whether it copied.
    bool newCameraSettingForCompleteClip(CompleteClip &row);

    // The date and time a cell shows ("3/7/24 07:45:10" in en_US) for a stored "MM/dd/yyyy HH:mm:ss", and
    // back; a text that does not read gives "".
    QString displayDateTime(const QString &stored) const;
    QString storedDateTimeForText(const QString &text) const;

    // The leading integer of a text ("12a" is 12, "a12" 0).
    static qint64 leadingInteger(const QString &text);
    // The leading decimal number of a text ("1.5x" is 1.5, "x" 0), as stored times are read.
    static double leadingNumber(const QString &text);

private:
    // Runs change inside one transaction; on a failure the rows of the list get back the records they showed
    // and those records their values.
    Result inTransaction(RecordList<CompleteClip> &list, const std::function<void(Result &)> &change);
    Result editCameraSetting(RecordList<CompleteClip> &list, qsizetype row, const QString &field,
                             const QVariant &value);
    void editCameraRoll(RecordList<CompleteClip> &list, qsizetype row, const QString &text, Result &result);
    void editSoundRoll(RecordList<CompleteClip> &list, qsizetype row, const QString &text, Result &result);
    void editClipNumber(RecordList<CompleteClip> &list, qsizetype row, const QString &text, Result &result);

    // Before the edit changes a record: its values are kept to put back should the edit fail.
    void touch(const std::shared_ptr<Record> &record);
    // Before the edit replaces the camera setting or roll a row shows: the row's are kept likewise.
    void touchRow(CompleteClip &row);

    // A shot description stored on a setting: the editor description too where the production keeps none
    // of its own (KORVANEUseEditorDescriptionFlag "0").
    void setSettingField(CameraSetting &setting, const QString &field, const QVariant &value) const;

    Production *production_;
    QLocale locale_;
    Rules rules_;
    class Snapshot;
    Snapshot *snapshot_ = nullptr; // while an edit runs
};
