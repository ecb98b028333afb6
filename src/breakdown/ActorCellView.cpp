/*
 * Draws an actor row as an item with a painted push button at its right end and turns a mouse
 * release on that button into a callback with the row number. The button is no widget: paint and
 * editorEvent both take its place from editButtonRect, so what is drawn and what reacts stay the
 * same area.
 */
#include "breakdown/ActorCellView.h"

#include "platform/appkit/Localized.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

ActorCellView::ActorCellView(QObject *parent) : QStyledItemDelegate(parent) {}

QRect ActorCellView::editButtonRect(const QRect &cell)
{
    // For a cell at 0,0 of 300 by 30, right() is 299, so the button starts at x 245 and y 4 and
    // measures 48 by 22.
    return QRect(cell.right() - 54, cell.top() + (cell.height() - 22) / 2, 48, 22);
}

void ActorCellView::paint(QPainter *painter, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const
{
    QStyleOptionViewItem text = option;
    initStyleOption(&text, index);
    // The text stops 60 pixels before the right edge, just short of the button, which starts 54
    // before it.
    text.rect = option.rect.adjusted(6, 0, -60, 0);
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // The item is drawn twice: first without text over the full cell, so that the selection colour
    // also lies behind the button, then with text in the narrower area.
    background.text.clear();
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &text, painter, option.widget);
    QStyleOptionButton button;
    button.rect = editButtonRect(option.rect);
    button.text = localized(QStringLiteral("Edit"));
    button.state = QStyle::State_Enabled;
    QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
}

QSize ActorCellView::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // A fixed height of 30 leaves 4 pixels above and below the 22 pixel button.
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), 30);
}

bool ActorCellView::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                const QModelIndex &index)
{
    // With no callback set, or a release outside the button, the event takes the normal delegate
    // path.
    if (event->type() == QEvent::MouseButtonRelease && wantsToEditActor &&
        editButtonRect(option.rect).contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
        wantsToEditActor(index.row());
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
