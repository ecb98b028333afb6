#include "crew/CrewListWidget.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

CrewListWidget::CrewListWidget(const QString &mimeType, QWidget *parent)
    : QListWidget(parent), mimeType_(mimeType)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

QStringList CrewListWidget::mimeTypes() const
{
    return {mimeType_};
}

QMimeData *CrewListWidget::mimeData(const QList<QListWidgetItem *> &items) const
{
    QStringList strings;
    for (QListWidgetItem *item : items)
        if (itemStringForRow)
            strings << itemStringForRow(row(item));
    auto *data = new QMimeData;
    data->setData(mimeType_, strings.join(QLatin1Char('\n')).toUtf8());
    return data;
}

QStringList CrewListWidget::itemStrings(const QMimeData *data) const
{
    if (!data || !data->hasFormat(mimeType_))
        return {};
    return QString::fromUtf8(data->data(mimeType_)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

int dropRowAbove(const QAbstractItemView *view, const QPoint &pos, int rowCount)
{
    const QModelIndex index = view->indexAt(pos);
    if (!index.isValid())
        return rowCount;
    const QRect rect = view->visualRect(index);
    const int margin = qMax(2, rect.height() / 4);
    if (pos.y() < rect.top() + margin)
        return index.row();
    if (pos.y() > rect.bottom() - margin)
        return index.row() + 1;
    return -1;
}

void CrewListWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->source() == this && !itemStrings(event->mimeData()).isEmpty() &&
        dropRowAbove(this, event->position().toPoint(), count()) >= 0) {
        QListWidget::dragMoveEvent(event);
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CrewListWidget::dropEvent(QDropEvent *event)
{
    const int row = dropRowAbove(this, event->position().toPoint(), count());
    const QStringList items = itemStrings(event->mimeData());
    if (event->source() != this || items.isEmpty() || row < 0 || !acceptDrop || !acceptDrop(items, row)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::IgnoreAction); // the list itself has moved the rows
    event->accept();
}
