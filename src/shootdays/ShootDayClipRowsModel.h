#pragma once

#include "platform/data/Record.h"
#include "shootdays/ShootDayClips.h"
#include "shot/TakeRowMarks.h"
#include "takes/TakePhotoFolders.h"
#include "takes/TakeTableEdits.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QLocale>

#include <functional>
#include <vector>

// The rows of a slate or wild-track table pair of the day log: row 0 is the search row, row r shows clip
// r - 1. Both tables of a pair show this one model, the fixed one its first fixedColumnCount() columns. Cells
// are given by role (kind, identifier, combo items and index) and drawn and edited by TakeTableDelegate; what
// rows share (slate starts, roll marks, take places, scene and setup texts, photo states) and the rows'
// heights are worked out once per fill, so a cell costs no scan of the list and no query. Dragged rows carry
// one "<kind>:<completeClipUUID>" line each ("CompleteClipShot" for slates, "CompleteClipWildTrack" for wild
// tracks).
class ShootDayClipRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Table kinds, as the cell identifiers name them.
    enum { Slates = 1, WildTracks = 2 };

    // A data-row edit: the cell's identifier, the value (text typed, item chosen, box ticked) and the role
    // it came with. Answers whether something was stored.
    using EditHandler = std::function<bool(const QString &cellIdentifier, const QVariant &value, int role)>;

    // What the rows' heights are measured with: the cells' font, the text width of each measured column
    // of the scrolling table (a column it lacks or hides is left out) and the table's row height.
    struct Measure {
        QFont font;
        QHash<QString, qreal> widths;
        int rowHeight = 20;
        bool editorDescription = false;
    };

    // The clip list is the caller's; change it only through the operations below, which tell the tables.
    ShootDayClipRowsModel(CompleteClipList &clips, int tableKind, QObject *parent = nullptr);

    // The 45 column identifiers of the clip tables, the fixed table's first.
    static const QStringList &columnIdentifiers();
    static int fixedColumnCount();
    // The column of that identifier, -1 for none.
    static int columnOf(const QString &identifier);
    static QString columnTitle(const QString &identifier);
    // "TextCell", "ComboCell", "CheckBoxCell" or "ButtonCell" of a column on the search row or a data row.
    static QString cellKind(const QString &identifier, bool searchRow);
    // The texts whose height sizes a row, by table kind.
    static QStringList measuredColumns(int tableKind, bool editorDescription);

    int tableKind() const { return tableKind_; }
    void setProduction(Production *production);
    void setPhotoStates(TakePhotoStates *states) { photoStates_ = states; }
    void setLocale(const QLocale &locale);
    void setEditHandler(EditHandler handler) { handler_ = std::move(handler); }
    // The edit right (file creator or crew of the day's unit), a search in effect (data rows read-only) and
    // the search row switched on; each redraws the rows.
    void setEditRight(bool right);
    bool editRight() const { return editRight_; }
    void setSearching(bool searching);
    void setSearchRowActive(bool active);
    bool searchRowActive() const { return searchRowActive_; }
    // The selected slate row, painted "korvaneBlue" (-1 for none); the old and new rows are redrawn.
    void setSelectedRow(int row);
    int selectedRow() const { return selectedRow_; }
    // The items a lookup column offers, its blank item first (and the camera types of the search row's
    // "cameraTypeDescription").
    void setLookupItems(const QString &identifier, const RecordList<Record> &items);
    void setEpisodeNumbers(const QHash<QString, QString> &numbers) { episodeNumbers_ = numbers; }
    void setMeasure(const Measure &measure);

    // The whole list changed: marks, scene texts and heights worked out again, criteria emptied.
    void reload();
    // The list is emptied and filled again between the two: the tables are told once, at the end, and
    // keep their place (a reload meanwhile waits for the end).
    void beginRefill();
    // keepCriteria: a search's result, listed under the criteria that found it.
    void endRefill(bool keepCriteria = false);
    // The search row made again, its cells empty.
    void clearCriteria();
    bool refilling() const { return refilling_; }
    // After an edit changed these rows of the list (indexes into the list): the marks again in memory, the
    // heights of those rows measured again, and the rows whose colours or texts may follow redrawn. The
    // column edited, when known, spares the marks where it cannot move them.
    void clipsChanged(const QList<qsizetype> &rows, const QString &column = {});
    void removeClipAt(int i);
    void insertClipAt(int i, const std::shared_ptr<CompleteClip> &clip);
    void replaceClipAt(int i, const std::shared_ptr<CompleteClip> &clip);
    void appendClip(const std::shared_ptr<CompleteClip> &clip) { insertClipAt(int(clips_.size()), clip); }
    // The drag text of table rows (the search row gives none).
    QString pasteboardTextForRows(const QList<int> &rows) const;

    // heightOfRow: of a table row, as measured at the last fill or edit.
    int heightOfRow(int row) const;
    int rowHeight() const { return measure_.rowHeight; }

    QString textAt(int row, const QString &identifier) const;
    struct CellColors {
        QColor background; // invalid: cleared
        QColor text;       // invalid: the table's own
    };
    // The colour pass of a cell (the roll columns' own colours included).
    CellColors colorsAt(int row, const QString &identifier) const;
    bool isEditable(int row, const QString &identifier) const;
    // A search row criterion: the text typed, the item chosen (an int) or the box ticked (a bool).
    QVariant criterion(const QString &identifier) const { return criteria_.value(identifier); }
    std::shared_ptr<CompleteClip> clipAtRow(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    QMimeData *mimeData(const QModelIndexList &indexes) const override;

Q_SIGNALS:
    // Rows were measured again (all of them when rows is empty).
    void rowHeightsChanged(const QList<int> &rows);
    // The clips of these rows changed in memory, so what they show may be longer or shorter.
    void rowsChanged(const QList<int> &rows);

public:
    // Where a data row's text of a column is found (ShootDayClipRowsModel.cpp).
    struct ColumnSource;

private:
    void fill();
    // A failure met while the tables read the model, reported once, afterwards.
    void reportLater(const QString &operation, const std::exception &error) const;
    TakePhotoStates::State photoState(const CompleteClip &clip) const;
    int measuredHeight(qsizetype index) const;
    bool rowEditable() const { return editRight_ && !searching_; }
    int lookupIndex(const CompleteClip &clip, const QString &identifier) const;
    QString lookupTitle(const QString &identifier, int index) const;
    QStringList comboItems(const QString &identifier, bool searchRow) const;
    QVariant checkState(const CompleteClip &clip, const QString &identifier) const;
    bool hasHolder(const CompleteClip &clip, const QString &identifier) const;
    QString dataText(qsizetype index, const QString &identifier) const;
    QString dataText(qsizetype index, const QString &identifier, const ColumnSource &source) const;
    static const ColumnSource &columnSource(const QString &identifier);
    void redrawAll();

    CompleteClipList &clips_;
    int tableKind_;
    Production *production_ = nullptr;
    TakePhotoStates *photoStates_ = nullptr;
    QLocale locale_;
    TakeTableEdits edits_{nullptr};
    EditHandler handler_;
    bool editRight_ = false;
    bool searching_ = false;
    bool searchRowActive_ = false;
    int selectedRow_ = -1;
    QHash<QString, RecordList<Record>> lookupItems_;
    QHash<QString, QHash<QString, int>> lookupIndexes_; // item UUID to index, per column
    QHash<QString, QString> episodeNumbers_;
    Measure measure_;
    // Of measure_: the columns whose texts size a row, with their widths and where their texts are found.
    struct MeasuredColumn {
        QString column;
        qreal width;
        const ColumnSource *source;
    };
    std::vector<MeasuredColumn> measuredWidths_;
    QHash<QString, QVariant> criteria_;

    // Worked out once per fill.
    TakeRowMarks marks_;
    const QHash<QString, QString> &sceneTexts() const;
    mutable bool sceneTextsRead_ = false;
    bool refilling_ = false;
    mutable bool reported_ = false;
    mutable QHash<qreal, QHash<QString, qreal>> textHeights_; // by width, then text, for the measure in use
    mutable QHash<QString, QString> sceneTexts_;              // by shot UUID
    std::vector<int> heights_;                                // by clip
};
