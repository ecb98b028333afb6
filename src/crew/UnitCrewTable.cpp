/*
 * Turns dragged rows into newline-separated strings and back, and asks the owner's callbacks what
 * each step may do. A drop counts only when it comes from this table, carries strings and is
 * approved by both validateDrop and acceptDrop; with either callback unset, drops are refused.
 */
#include "crew/UnitCrewTable.h"

#include "crew/CrewListWidget.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include <algorithm>

UnitCrewTable::UnitCrewTable(const QString &mimeType, int columns, QWidget *parent)
    : QTableWidget(0, columns, parent), mimeType_(mimeType)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

QStringList UnitCrewTable::mimeTypes() const
{
    return {mimeType_};
}

QMimeData *UnitCrewTable::mimeData(const QList<QTableWidgetItem *> &items) const
{
    // The view passes one item per cell, so a selected row with three filled cells arrives three
    // times; each row is kept once, then sorted top to bottom.
    QList<int> rows;
    for (QTableWidgetItem *item : items)
        if (!rows.contains(item->row()))
            rows << item->row();
    std::sort(rows.begin(), rows.end());
    QStringList strings;
    for (int r : std::as_const(rows))
        if (const QString s = itemStringForRow ? itemStringForRow(r) : QString(); !s.isEmpty())
            strings << s;
    // With null data the base class starts no drag.
    if (strings.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    data->setData(mimeType_, strings.join(QLatin1Char('\n')).toUtf8());
    return data;
}

QStringList UnitCrewTable::itemStrings(const QMimeData *data) const
{
    if (!data || !data->hasFormat(mimeType_))
        return {};
    return QString::fromUtf8(data->data(mimeType_)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void UnitCrewTable::startDrag(Qt::DropActions supportedActions)
{
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    if (dragWillBegin)
        dragWillBegin(rows);
    // Runs the whole drag and returns after the drop or its cancelling, so dragEnded follows
    // either outcome.
    QTableWidget::startDrag(supportedActions);
    if (dragEnded)
        dragEnded();
}

void UnitCrewTable::dragMoveEvent(QDragMoveEvent *event)
{
    const QStringList items = itemStrings(event->mimeData());
    const int row = dropRowAbove(this, event->position().toPoint(), rowCount());
    // The base call handles auto-scroll and the drop indicator; its own verdict is then
    // overridden.
    if (event->source() == this && !items.isEmpty() && row >= 0 && validateDrop && validateDrop(items, row)) {
        QTableWidget::dragMoveEvent(event);
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void UnitCrewTable::dropEvent(QDropEvent *event)
{
    const int row = dropRowAbove(this, event->position().toPoint(), rowCount());
    const QStringList items = itemStrings(event->mimeData());
    if (event->source() != this || items.isEmpty() || row < 0 || !validateDrop || !validateDrop(items, row) ||
        !acceptDrop || !acceptDrop(items, row)) {
        event->ignore();
        return;
    }
    // A reported move would make the base startDrag clear or remove the dragged cells afterwards.
    event->setDropAction(Qt::IgnoreAction); // the window has moved the rows itself
    event->accept();
}
