/*
 * Turns an ordered list of shoot days into flat rows of headers and day cells, measures how high
 * they are and hands drops on to the cells. A row without a cell is a header, and that alone tells
 * the two kinds apart throughout the code. Heights are worked out on first request and kept in the
 * rows, so a change of width, font or day text has to reset them to -1. Rows are replaced between
 * beginResetModel and endResetModel, after which row numbers taken earlier no longer hold and a
 * day has to be found again by its UUID.
 */
#include "shootdays/ShootDayListModel.h"

#include "platform/data/Production.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripBoardDay.h"
#include "shootdays/ShootDayNumbering.h"
#include "ui/Alerts.h"

#include <QFontMetrics>
#include <QHash>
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
    // Each block's start, title and unit, looked up once.
    QHash<QString, ShootDayCellView::BlockFacts> facts;
    for (const auto &day : days) {
        if (facts.contains(day->stripBoardUUID()) || !production_)
            continue;
        ShootDayCellView::BlockFacts f;
        // A board that is not found still gets an entry, with default facts, so its other days do
        // not repeat the lookup. Without a production the hash stays empty and the cells are given
        // a null pointer instead.
        if (const auto board = production_->getStripBoardForUUID(day->stripBoardUUID())) {
            f.phaseStart = production_->phaseStartDateForStripBoard(*board);
            f.blockTitle = board->title();
            f.unitUUID = board->unitUUID();
            f.unitTitle = production_->titleForUnitUUID(board->unitUUID());
        }
        facts.insert(day->stripBoardUUID(), f);
    }
    // Starting at -1 gives days in group 0 a header too. Groups 0, 0, 2 make five rows: header,
    // day, day, header, day.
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
        const auto it = facts.constFind(day->stripBoardUUID());
        // The pointer leads into the local hash, so it is set just for the setStripBoardDay call
        // and taken back before the hash goes; the cell lives on in rows_.
        cell->setBlockFacts(it != facts.constEnd() ? &*it : nullptr);
        cell->setStripBoardDay(day);
        cell->setBlockFacts(nullptr);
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

// A row outside the list gives null like a header does, so a caller may pass -1.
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

void ShootDayListModel::redrawStripBoardDayUUID(const QString &uuid)
{
    const int row = rowOfStripBoardDayUUID(uuid);
    if (row < 0)
        return;
    // The old height must go before the signal, because a view may ask for the size hint while
    // dataChanged is being delivered.
    rows_[size_t(row)].height = -1;
    Q_EMIT dataChanged(index(row), index(row));
}

// No signal goes out from here: a view learns of new heights with the next reset or dataChanged.
// An unchanged width keeps the measures.
void ShootDayListModel::setTextWidth(int width)
{
    if (width == textWidth_)
        return;
    textWidth_ = width;
    forgetMeasures();
}

void ShootDayListModel::setTextFont(const QFont &font)
{
    font_ = font;
    forgetMeasures();
}

int ShootDayListModel::heightOfRow(int row) const
{
    if (row < 0 || row >= int(rows_.size()))
        return 0;
    const Row &r = rows_[size_t(row)];
    // A negative height means not measured yet. The field is mutable so that this const method can
    // fill it in.
    if (r.height < 0)
        r.height = !r.cell ? QFontMetrics(font_).height() + 4 : textHeight(r.cell->text()) + 2;
    return r.height;
}

int ShootDayListModel::textHeight(const QString &text) const
{
    const QFontMetrics metrics(font_);
    const int width = std::max(textWidth_, 1);
    // Lines made only of the font's own printable Latin-1 characters whose advances add up to well under
    // the width are not wrapped (kerning never widens a line by a tenth), and each is as high as any other:
    // their height is that of as many plain lines, measured once. Anything else is laid out in full.
    if (latin1Advances_.empty()) {
        // Control characters keep -1, so a tab, for instance, sends the text to the full layout.
        // The line feed is handled before the table is consulted.
        latin1Advances_.assign(256, -1);
        for (int u = 0x20; u < 0x100; ++u)
            if (metrics.inFont(QChar(u)))
                latin1Advances_[size_t(u)] = metrics.horizontalAdvance(QChar(u));
    }
    bool plain = true;
    int lines = 1, advance = 0;
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
        if (u == '\n') {
            ++lines;
            advance = 0;
            continue;
        }
        // The range test has to come first, as it keeps the index within the 256 entries.
        if (u >= 0x100 || latin1Advances_[u] < 0) {
            plain = false;
            break;
        }
        advance += latin1Advances_[u];
        // At width 200 an advance of 178 still counts as plain (178 + 17 + 4 = 199), while 179
        // reaches 200 and is laid out in full.
        if (advance + advance / 10 + 4 >= width) {
            plain = false;
            break;
        }
    }
    if (!plain)
        return metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, text).height();
    // The line count is the index, and it starts at 1 even for an empty text. Entries added by the
    // resize hold -1, so counts skipped over are still measured when they first occur.
    const size_t n = size_t(lines);
    if (plainLineHeights_.size() <= n)
        plainLineHeights_.resize(n + 1, -1);
    if (plainLineHeights_[n] < 0) {
        const QString sample = QStringList(lines, QStringLiteral("X")).join(QLatin1Char('\n'));
        plainLineHeights_[n] =
            metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, sample).height();
    }
    return plainLineHeights_[n];
}

void ShootDayListModel::forgetMeasures()
{
    for (const Row &r : rows_)
        r.height = -1;
    plainLineHeights_.clear();
    latin1Advances_.clear();
}

int ShootDayListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant ShootDayListModel::data(const QModelIndex &index, int role) const
{
    QVariant value;
    // A return inside the lambda leaves just the lambda, and the invalid QVariant then tells the
    // view there is no value.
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

// Qt reports a drop on an item itself as row -1 with that item as the parent; other rows mean a
// place between items.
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
    // Stays false unless performDragOperation comes back with an answer.
    bool accepted = false;
    Alerts::guarded(QStringLiteral("Shoot Days Window, performDragOperation: lstShootDays"), [&] {
        // The cell is kept alive through the drop: its delegate may rebuild the list.
        auto cell = rows_[size_t(parent.row())].cell;
        accepted = cell->performDragOperation(data);
    });
    return accepted;
}
