#include "breakdown/AddElementElementCellView.h"

#include "platform/util/DateUtil.h"

#include <QApplication>

int AddElementElementCellView::heightForTitle(const QString &title)
{
    QFont font = QApplication::font();
    font.setPixelSize(13); // a point is a pixel on screen
    return int(heightInWidthWithFont(title, 328, font)) + 8 + 4;
}

QSize AddElementElementCellView::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QSize base = QStyledItemDelegate::sizeHint(option, index);
    // Only element rows carry a check box.
    if (!index.data(Qt::CheckStateRole).isValid())
        return base;
    return QSize(base.width(), heightForTitle(index.data(Qt::DisplayRole).toString()));
}
