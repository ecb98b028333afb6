/*
 * Shows the list view controller's items to Qt views as a flat, one-column table and stores no
 * rows itself. Counts, titles and drag texts are asked of the controller on each call, so after
 * changing its items it must call the matching notification method here or the views go stale.
 */
#include "lists/LookupListTableModel.h"

#include "lists/LookupListRecordFields.h"
#include "lists/LookupListViewController.h"

#include <QMimeData>

LookupListTableModel::LookupListTableModel(LookupListViewController *controller)
    : QAbstractTableModel(controller), controller_(controller)
{
}

int LookupListTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : controller_->numberOfRowsInTableView();
}

int LookupListTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant LookupListTableModel::data(const QModelIndex &index, int role) const
{
    // With 3 items, rows 0 to 2 pass and row 3 gives an empty value.
    if (!index.isValid() || index.row() >= controller_->items().size())
        return {};
    if (role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
        return LookupListRecordFields::text(controller_->items().at(index.row()),
                                            LookupListRecordFields::Title);
    return {};
}

Qt::ItemFlags LookupListTableModel::flags(const QModelIndex &index) const
{
    // The invalid index stands for the space outside the rows. Rows themselves lack the drop flag,
    // so a drop lands between them, not on one.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (controller_->rowDrags(index.row()))
        f |= Qt::ItemIsDragEnabled;
    return f;
}

QMimeData *LookupListTableModel::mimeData(const QModelIndexList &indexes) const
{
    QStringList texts;
    for (const QModelIndex &index : indexes) {
        const QString text = controller_->pasteboardStringForRow(index.row());
        if (!text.isEmpty())
            texts << text;
    }
    // With null data Qt's item views start no drag.
    if (texts.isEmpty())
        return nullptr;
    // The caller takes ownership. Rows without text were skipped, the others are joined one per
    // line.
    auto *mime = new QMimeData;
    mime->setText(texts.join(QLatin1Char('\n')));
    return mime;
}

void LookupListTableModel::reload()
{
    // Views drop their selection and persistent indexes on a reset.
    beginResetModel();
    endResetModel();
}

void LookupListTableModel::insertedRow(int row)
{
    beginInsertRows({}, row, row);
    endInsertRows();
}

void LookupListTableModel::removedRow(int row)
{
    beginRemoveRows({}, row, row);
    endRemoveRows();
}

void LookupListTableModel::movedRow(int from, int to)
{
    // The items have moved already: every row between the two places shows another item now.
    Q_EMIT dataChanged(index(std::min(from, to), 0), index(std::max(from, to), 0));
}

void LookupListTableModel::reloadRow(int row)
{
    Q_EMIT dataChanged(index(row, 0), index(row, 0));
}
