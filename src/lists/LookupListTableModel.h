#pragma once

#include <QAbstractTableModel>

class LookupListViewController;

// The rows of a lookup list's table: one column, one row per item of the list view controller; each row is
// shown by its cell view. A row drags as the text "<kind>:<uuid>" (tableView:pasteboardWriterForRow:), or not
// at all when the list gives no text for it.
class LookupListTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LookupListTableModel(LookupListViewController *controller);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override { return {QStringLiteral("text/plain")}; }
    QMimeData *mimeData(const QModelIndexList &indexes) const override;

    // Row changes as the list view controller makes them.
    void reload();
    void insertedRow(int row);
    void removedRow(int row);
    void movedRow(int from, int to);
    void reloadRow(int row);

private:
    LookupListViewController *controller_;
};
