#include "shootdays/ShootDayListModel.h"

#include "platform/data/records/StripBoardDay.h"
#include "shootdays/ShootDayNumbering.h"
#include "ui/Alerts.h"

#include <QFontMetrics>
#include <QSize>

ShootDayListModel::ShootDayListModel(std::shared_ptr<Production> production, ShootDayCellDelegate *delegate,
                                     QObject *parent)
    : QAbstractListModel(parent), production_(std::move(production)), delegate_(delegate)
{
}

void ShootDayListModel::setShootDays(const RecordList<StripBoardDay> &days)
{
    beginResetModel();
    rows_.clear();
    qint64 group = -1;
    for (const auto &day : days) {
        if (day->reportGroupNumber() != group) {
            rows_.push_back({ShootDayNumbering::formatWithInteger(QStringLiteral("Report Group %ld"),
                                                                  day->reportGroupNumber()),
                             nullptr});
            group = day->reportGroupNumber();
        }
        auto cell = std::make_shared<ShootDayCellView>(production_);
        cell->setDelegate(delegate_);
        cell->setStripBoardDay(day);
        rows_.push_back({QString(), cell});
    }
    endResetModel();
}

void ShootDayListModel::clear()
{
    beginResetModel();
    rows_.clear();
    endResetModel();
}

std::shared_ptr<StripBoardDay> ShootDayListModel::dayAtRow(int row) const
{
    if (row < 0 || row >= int(rows_.size()) || !rows_[size_t(row)].cell)
        return nullptr;
    return rows_[size_t(row)].cell->stripBoardDay();
}

bool ShootDayListModel::isHeaderRow(int row) const
{
    return row >= 0 && row < int(rows_.size()) && !rows_[size_t(row)].cell;
}

int ShootDayListModel::rowOfStripBoardDayUUID(const QString &uuid) const
{
    for (int row = 0; row < int(rows_.size()); ++row)
        if (const auto day = dayAtRow(row); day && day->stripBoardDayUUID() == uuid)
            return row;
    return -1;
}

int ShootDayListModel::heightOfRow(int row) const
{
    const QFontMetrics metrics(font_);
    if (isHeaderRow(row) || row < 0 || row >= int(rows_.size()))
        return metrics.height() + 4;
    const QRect bounds = metrics.boundingRect(QRect(0, 0, std::max(textWidth_, 1), 10000), Qt::TextWordWrap,
                                              rows_[size_t(row)].cell->text());
    return bounds.height() + 2;
}

int ShootDayListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant ShootDayListModel::data(const QModelIndex &index, int role) const
{
    QVariant value;
    Alerts::guarded(QStringLiteral("Shoot Days Window, tableView:viewForTableColumn:row: lstShootDays"), [&] {
        const int row = index.row();
        if (!index.isValid() || row >= int(rows_.size()))
            return;
        const Row &r = rows_[size_t(row)];
        switch (role) {
        case Qt::DisplayRole:
            value = r.cell ? r.cell->text() : r.header;
            break;
        case Qt::SizeHintRole:
            value = QSize(textWidth_, heightOfRow(row));
            break;
        case Qt::FontRole:
            if (!r.cell) {
                QFont bold = font_;
                bold.setBold(true);
                value = bold;
            }
            break;
        default:
            break;
        }
    });
    return value;
}

Qt::ItemFlags ShootDayListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (isHeaderRow(index.row()))
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
}

QStringList ShootDayListModel::mimeTypes() const
{
    return {CompleteClipsMimeType};
}

bool ShootDayListModel::canDropMimeData(const QMimeData *data, Qt::DropAction, int row, int,
                                        const QModelIndex &parent) const
{
    // Only onto a day, never between rows.
    if (row != -1 || !parent.isValid() || isHeaderRow(parent.row()))
        return false;
    return rows_[size_t(parent.row())].cell->draggingEntered(data);
}

bool ShootDayListModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                     const QModelIndex &parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    bool accepted = false;
    Alerts::guarded(QStringLiteral("Shoot Days Window, performDragOperation: lstShootDays"), [&] {
        // The cell is kept alive through the drop: its delegate may rebuild the list.
        auto cell = rows_[size_t(parent.row())].cell;
        accepted = cell->performDragOperation(data);
    });
    return accepted;
}
