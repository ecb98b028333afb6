#pragma once

#include <QStyledItemDelegate>

// The base of the breakdown's row cells: a row's height, its plain background, and its clicks, each handed to
// the cell with where it fell.
class BreakdownCellView : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

protected:
    // The height of the row's cell.
    virtual int heightOfRow(int row) const = 0;
    // A left click released at `at` (the view's coordinates); answers whether the cell took it.
    virtual bool clicked(const QPoint &at, const QStyleOptionViewItem &option, const QModelIndex &index);
    // The row's background (and selection) as the style draws an empty item.
    void drawRowBackground(QPainter *painter, const QStyleOptionViewItem &option,
                           const QModelIndex &index) const;
};
