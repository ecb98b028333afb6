#pragma once

#include <QStyledItemDelegate>

// An element row of the add-element sheet: its check box and its title, wrapped, the row as high as the title
// needs in 328 points plus 12; a section header has no check box and keeps the list's own height.
class AddElementElementCellView : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The height of an element row titled so.
    static int heightForTitle(const QString &title);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
