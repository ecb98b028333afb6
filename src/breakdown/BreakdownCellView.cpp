/*
 * Answers the view's questions that the row cells have in common, leaving the height and the
 * clicks to the derived cell through heightOfRow and clicked. A left release goes to clicked, and
 * its answer becomes the event's answer.
 */
#include "breakdown/BreakdownCellView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyle>

QSize BreakdownCellView::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), heightOfRow(index.row()));
}

bool BreakdownCellView::editorEvent(QEvent *event, QAbstractItemModel *model,
                                    const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    // A release of another button is answered false without reaching clicked or the base class.
    return mouse->button() == Qt::LeftButton && clicked(mouse->position().toPoint(), option, index);
}

bool BreakdownCellView::clicked(const QPoint &, const QStyleOptionViewItem &, const QModelIndex &)
{
    return false;
}

void BreakdownCellView::drawRowBackground(QPainter *painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    QStyleOptionViewItem base = option;
    initStyleOption(&base, index);
    // initStyleOption fills in the index's text, so it is cleared after that call; otherwise the
    // style would draw it beneath the cell's own drawing.
    base.text.clear();
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &base, painter, option.widget);
}
