#pragma once

// The model of one take table of the shot window: one row per CompleteClip of a list the window owns, one
// column per take-column identifier. What rows share (the take-number places, the roll and sound-roll
// markers, where a slate begins, the photo states, the edit rights) is worked out once per fill, so a cell
// costs no scan of the list and no query. Edits go through TakeTableEdits, one transaction each; a failure
// is reported once, after the edit has returned, never from inside the model.

#include "platform/data/Record.h"
#include "shot/TakeRowMarks.h"
#include "shot/TakeTableColors.h"
#include "takes/TakeTableEdits.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class CompleteClip;
class Production;
class TakePhotoStates;

class TakeTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        CellIdentifierRole = Qt::UserRole + 1, // "%ld|%@|%@" of the cell
        ComboItemsRole,                        // the items a combo cell offers (QStringList)
        ComboIndexRole,                        // the selected item, -1 for none
        CellKindRole,                          // "TextCell", "ComboCell", "CheckBoxCell", "ButtonCell"
        ButtonEnabledRole,
        TypedTextRole,          // setData: text typed into a combo cell that names none of its items
        PaintsOwnSelectionRole, // the model colours the selected row itself: the view's highlight is not
                                // drawn
    };

    // A combo column over one of the production's lookup lists: the record of the row its value lives in
    // and the field holding the chosen item's UUID. Camera-setting values follow the copy and first-take
    // rules of the camera-setting text columns; a value the user may add to its list when typed is
    // `addable`.
    struct LookupColumn {
        enum class Source { CameraSetting, Camera, Clip, Take };
        QString column;
        Source source;
        QString field;
        bool addable;
    };
    static const QList<LookupColumn> &lookupColumns();
    static const LookupColumn *lookupColumn(const QString &columnIdentifier);

    // initWithTableNumber:list:production:photoStates:
    TakeTableModel(int tableNumber, RecordList<CompleteClip> *list, Production *production,
                   TakePhotoStates *photoStates, QObject *parent = nullptr);

    // Every take column, in the order the shot window shows them.
    static const QStringList &takeColumnIdentifiers();
    // A column's heading (a key of the strings table; English reads as itself).
    static QString columnTitle(const QString &columnIdentifier);
    // The clip field a text column shows as it is stored ("ClipNumber" for "clipNumber"), "" for another.
    static QString clipTextFieldForColumn(const QString &columnIdentifier);
    // The stored clip statuses, in item order.
    static const QStringList &clipStatuses();
    static QString cellKindForColumn(const QString &columnIdentifier);
    // The edit rights of the current user on a shoot day's unit: the file's creator, or a member of it.
    static bool editRightsForUnitUUID(Production *production, const QString &unitUUID);
    // A start or end date-time that did not read: MESSAGE141, once the edit has returned to the event loop.
    static void refuseUnreadableDateTimeLater(QObject *context);

    int tableNumber() const { return tableNumber_; }
    void setColumnIdentifiers(const QStringList &identifiers);
    const QStringList &columnIdentifiers() const { return columns_; }
    int columnWithIdentifier(const QString &identifier) const { return int(columns_.indexOf(identifier)); }
    void setEditRights(bool rights);
    bool editRights() const { return rights_; }
    // The items a lookup column's cells offer, in item order (the window's list, its blank item first).
    void setLookupItems(const QString &columnIdentifier, const RecordList<Record> &items);
    const RecordList<Record> &lookupItems(const QString &columnIdentifier) const;
    // The UUID a lookup cell holds, and whether the row has the record that holds it.
    static QString storedLookupUUID(const CompleteClip &row, const LookupColumn &lookup,
                                    bool *present = nullptr);
    void setLocale(const QLocale &locale);

    // Works out what rows share and redraws every row (after the list was refilled).
    void reload();
    // Rows appended to the end of the list (first to last, once they are in it for endAppendRows): the new
    // rows are marked on from the rows before, which keep what they show.
    void beginAppendRows(int first, int last);
    void endAppendRows(int first);
    // reload, where the list's rows from `first` on changed in place and none was added or taken away: the
    // rows keep their places and selection, and every row is redrawn.
    void reloadFrom(int first);
    // reloadDataForRowIndexes:columnIndexes: one row in every column, or one column only.
    void reloadRow(int row, int column = -1);

    QString textAt(int row, const QString &identifier) const;
    CellPaint paintAt(int row, const QString &identifier) const;
    // The row of a cell identifier of this table (-1 when the list no longer holds it).
    qsizetype rowForCellIdentifier(const QString &identifier) const;
    std::shared_ptr<CompleteClip> rowAt(qsizetype row) const;

    // controlTextDidEndEditing: / comboBoxSelectionDidChange: / checkBoxChanged: by cell identifier, as the
    // cells' handlers find their row. Answer whether something was stored.
    bool controlTextDidEndEditing(const QString &cellIdentifier, const QString &text);
    bool comboBoxSelectionDidChange(const QString &cellIdentifier, int index);
    bool checkBoxChanged(const QString &cellIdentifier, bool on);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The roles a view asks for at once; a cell's colours are worked out once for its background and text.
    void multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Where a failed edit is reported (the Error alert by default); called once per failure, after the
    // edit has returned to the event loop.
    void setFailureReporter(std::function<void(const QString &where, const QString &reason)> reporter);

Q_SIGNALS:
    // A stored change of the shot's takes (the window announces it to the shoot-day window).
    void shotChanged(const QString &shotUUID);
    // A value typed into a lookup cell that names no item of its list (the window asks to add it).
    void lookupValueTyped(const QString &cellIdentifier, const QString &text);
    // An edit gave a later take its own copy of a shared camera setting.
    void cameraSettingCopied();
    // A typed camera roll was stored on these rows (the edited one and those it was carried on to).
    void cameraRollsChanged(const QList<qsizetype> &rows);
    // A typed sound roll was stored on these rows (the edited one and those it was carried on to).
    void soundRollsChanged(const QList<qsizetype> &rows);

private:
    // A cell's background (Qt::BackgroundRole) or text colour (Qt::ForegroundRole) from its paint.
    static QVariant paintRole(const CellPaint &paint, int role);
    bool isThisSlateTable() const;
    // What a column's text is, worked out once for its identifier: textAt's choice without its comparisons.
    struct TextPlan {
        enum class From {
            Nothing,
            CameraType,
            Slate,
            TakeNumber,
            Lookup,
            ShotType,
            Photos,
            WildTrackDescription,
            CameraSetting,
            CameraRoll,
            SoundRoll,
            ClipStatus,
            Setup,
            RecordedTime,
            StartDateTime,
            EndDateTime,
            ClipField,
        } from = From::Nothing;
        const LookupColumn *lookup = nullptr;
        int field = -1; // the column number of a camera-setting or clip field
    };
    TextPlan textPlanFor(const QString &columnIdentifier) const;
    QString textOf(int row, const QString &columnIdentifier, const TextPlan &plan) const;
    TakeRowMarks::Options markOptions() const;
    bool isEditableText(const CompleteClip &row, const QString &column) const;
    CellPaint rowColours(qsizetype row, const QString &column) const;
    // operation names the handler in a failure's report ("controlTextDidEndEditing:" ...).
    bool applyEdit(qsizetype row, const QString &column, const std::function<TakeTableEdits::Result()> &edit,
                   const char *operation = "controlTextDidEndEditing:");
    void reportLater(const QString &where, const QString &reason);
    int lookupIndex(const CompleteClip &row, const LookupColumn &lookup) const;

    int tableNumber_;
    RecordList<CompleteClip> *list_;
    Production *production_;
    TakePhotoStates *photoStates_;
    TakeTableEdits edits_;
    QLocale locale_;
    QStringList columns_;
    // The cell kind and the text plan of each column, worked out once for the identifiers.
    QStringList columnKinds_;
    std::vector<TextPlan> textPlans_;
    bool rights_ = false;
    QHash<QString, RecordList<Record>> lookupItems_;
    // Each lookup column's items by UUID: the first item of each.
    QHash<QString, QHash<QString, int>> lookupItemIndexes_;
    std::function<void(const QString &, const QString &)> reporter_;

    // Worked out once per fill.
    TakeRowMarks marks_;

    // The texts the rows' cells show, each worked out on the view's first asking: a view asks for a cell's
    // text many times over (its size, its paint, its editor). A row's texts hold while it shows the same
    // records, no record's values changed and the view was told of no change of the row.
    struct RowTexts {
        std::array<const void *, 7> shows{}; // the row and the records its texts come from
        std::vector<std::optional<QString>> texts;
    };
    QString shownText(int row, int column) const;
    void dropTexts(int first, int last);
    mutable std::vector<RowTexts> texts_;
    mutable quint64 textsRevision_ = 0;
};
