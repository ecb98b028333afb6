#include "breakdown/AddElementElementsModel.h"

void AddElementElementsModel::setRows(std::vector<Row> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

const AddElementElementsModel::Element *AddElementElementsModel::elementOfRow(int row) const
{
    if (row < 0 || row >= count() || rows_[size_t(row)].element < 0)
        return nullptr;
    return &elements_[size_t(rows_[size_t(row)].element)];
}

void AddElementElementsModel::setTicked(int row, bool ticked)
{
    if (!elementOfRow(row) || rows_[size_t(row)].ticked == ticked)
        return;
    rows_[size_t(row)].ticked = ticked;
    const QModelIndex at = index(row);
    Q_EMIT dataChanged(at, at, {Qt::CheckStateRole});
}

void AddElementElementsModel::retitleElement(const QString &elementUUID, const QString &title)
{
    for (size_t e = 0; e < elements_.size(); ++e) {
        if (elements_[e].elementUUID != elementUUID)
            continue;
        elements_[e].title = title;
        for (int row = 0; row < count(); ++row)
            if (rows_[size_t(row)].element == int(e)) {
                const QModelIndex at = index(row);
                Q_EMIT dataChanged(at, at, {Qt::DisplayRole});
            }
        return;
    }
}

int AddElementElementsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant AddElementElementsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const Row &row = rows_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return row.element < 0 ? row.header : elements_[size_t(row.element)].title;
    case Qt::CheckStateRole:
        // Only element rows carry a check box.
        if (row.element < 0)
            return {};
        return row.ticked ? Qt::Checked : Qt::Unchecked;
    case Qt::FontRole:
        if (row.element < 0) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

bool AddElementElementsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || !elementOfRow(index.row()))
        return false;
    setTicked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags AddElementElementsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return elementOfRow(index.row()) ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::ItemIsEnabled;
}
