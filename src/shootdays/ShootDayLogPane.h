#pragma once

// The shoot days window's day log: the slates and wild tracks of the chosen day in their pairs of tables,
// their cells edited, measured and fitted, and the day's setups.

#include "shootdays/ShootDaysViewController.h"

#include <QHash>
#include <QObject>

class DraggedColumns;

class ShootDayLogPane : public QObject {
public:
    explicit ShootDayLogPane(ShootDaysViewController &owner);
    ~ShootDayLogPane() override;

    // The slates and wild tracks tabs, each a pair of tables with its totals and buttons.
    void loadClipTabs();
    // numberOfRowsInTableView: and tableView:heightOfRow: of the eight tables (0 rows, or the table's own
    // row height, for another).
    qint64 numberOfRowsInTableView(const QAbstractItemView *table) const;
    double tableViewHeightOfRow(const QAbstractItemView *table, qint64 row) const;
    // What a cell's text loses of the column's width: the style's margins.
    int cellTextMargin() const;
    // The width a cell of the table's column wraps its text in, as the table draws it: inside the grid line
    // and the style's text margins.
    int drawnTextWidth(const QTableView *table, int column) const;
    // The width the texts of that clip column wrap in.
    qreal measuredTextWidth(const QString &columnIdentifier) const;
    // tableViewColumnDidResize: the rows measured again when a measured column's width changed.
    void tableViewColumnDidResize(QTableView *table, int section);
    // The slate and wild-track rows of the current day, their totals, and the setups.
    void loadClips();
    // Puts the slate rows in the slate table's order (the face sheet's); the caller redraws the table.
    void sortSlatesList();
    void loadSetups();
    // The setups of the day's slates, made when first asked for after a load.
    const QStringList &setups() const;
    // The drag text of slate table rows (row 0 is the search row): one "CompleteClipShot:%@" line a row.
    QString pasteboardTextForSlateRows(const QList<int> &rows) const;
    void clipButtonClicked(const QString &identifier, const QString &column);
    void clipSelectionDidChange(bool slates);
    // A data-row edit of a clip cell, by the cell's identifier: stored with its carries in one transaction,
    // the rows it reached redrawn and announced.
    bool editClipCell(ShootDayClipRowsModel *model, const QString &identifier, const QVariant &value,
                      int role);
    void fillSetups() const;
    void fitClipColumns();
    // Sizes the roll columns of a clip table (camera and sound rolls) to the longest text of the
    // rows: for all of them (rows empty), from their laid-out widths; for the rows given, only wider. The
    // columns whose width the user dragged stay as they are.
    void fitOneLineColumns(const ShootDayClipRowsModel *model, QTableView *table, const QList<int> &rows);
    RecordList<Record> lookupItemsOf(const QString &column) const;
    // A title typed into a lookup cell that its list lacks: the add question, then the pick.
    void lookupValueTyped(ShootDayClipRowsModel *model, const QString &identifier, const QString &column,
                          LookupListAddition::Kind kind, const QString &text);
    void measureClipTables();
    // CompleteClipChangedNotification for one changed clip, naming the column edited ("" for a change of the
    // whole clip).
    void postCompleteClipChanged(const std::shared_ptr<CompleteClip> &clip, const QString &column);
    void setUpClipTables();

private:
    DraggedColumns *draggedColumns(QTableView *table);

    ShootDaysViewController &owner_;
    QHash<const QTableView *, DraggedColumns *> draggedColumns_;
};
