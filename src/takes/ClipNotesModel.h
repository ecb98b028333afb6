#pragma once

// The notes of the clips of one take, one row per clip, as the after-take sheet and the clip notes window
// edit them: status, select type, comments, technical comments, MOS, tail sticks and completion. Every edit
// is written to the clip's record and saved at once; there is nothing to commit afterwards. A row of a wild
// track reads "Wild Track" for its camera and has no tail sticks.

#include "platform/data/Record.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/SelectType.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <functional>
#include <memory>

class Clip;
class QButtonGroup;
class QTableView;
class Production;

class ClipNotesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        Camera,
        TailSticks,
        MOS,
        Status,
        SelectType,
        Comments,
        TechnicalComments,
        Complete,
        CopyNotes
    };
    // How an edit's failure is shown: the window's guard around the store.
    using Guard = std::function<void(const QString &operation, const std::function<void()> &store)>;

    ClipNotesModel(QList<Column> columns, Guard guard, QObject *parent = nullptr);
    ~ClipNotesModel() override;

    // The four stored statuses, in the order of the status lists: "Active", "Circle", "Hold", "Ignore".
    static const QStringList &statuses();
    // The localised text a status list shows for the stored status at that index.
    static QString statusTitle(int index);
    // The segmented control of the four statuses ("segStatus"), its segments exclusive in `buttons` by index.
    static QWidget *statusSegments(QWidget *parent, QButtonGroup *&buttons);

    // Fills the select types of the production (sorted by sort order), handed back when the model goes.
    void setProduction(std::shared_ptr<Production> production);
    void setClips(const RecordList<CompleteClip> &clips);
    const RecordList<CompleteClip> &clips() const { return clips_; }
    void setTakeNotes(const QString &notes) { takeNotes_ = notes; }
    const RecordList<::SelectType> &selectTypes() const { return selectTypes_; }
    // The model column of a kind of column; -1 when the model has none.
    int column(Column kind) const { return int(columns_.indexOf(kind)); }
    Column kindOf(int column) const { return columns_.value(column, Camera); }
    static bool isWildTrackRow(const CompleteClip &row);

    // Sets the field on every clip's record and saves each, in one transaction; then every row shows it. The
    // records are saved even when the change leaves them as they were.
    void setOnEveryClip(const QString &operation, const std::function<void(Clip &)> &change);
    // The take notes become the row's comments.
    void copyTakeNotes(int row);
    // The sheet-wide edits both note windows offer: the status at that index (none: every record only saved),
    // completion, and the take notes as every clip's comments.
    void setStatusOnEveryClip(int index);
    void setCompleteOnEveryClip();
    void copyTakeNotesToEveryClip();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    bool store(int row, const QString &operation, const std::function<void(Clip &)> &change);
    void releaseSelectTypes();

    QList<Column> columns_;
    Guard guard_;
    std::shared_ptr<Production> production_;
    RecordList<CompleteClip> clips_;
    RecordList<::SelectType> selectTypes_;
    QString takeNotes_;
};

// The table of a clip notes model ("lstCameras"): every cell edited in place, nothing selected, no row
// numbers.
QTableView *clipNotesTable(QWidget *parent, ClipNotesModel *model);

// The editors of the status and select-type cells: a list of the four statuses, and the select types, whose
// typed title finds its select type as the production matches titles.
class ClipNotesDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ClipNotesDelegate(ClipNotesModel *model, QObject *parent = nullptr);
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    ClipNotesModel *model_;
};
