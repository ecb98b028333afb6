#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

// A list's rows as a user reads and ticks them, whether the list keeps items of its own or shows a model.

// A list that reads its rows page by page as it is scrolled reads them all, so that every row is there.
inline void readAllListRows(const QAbstractItemView *list)
{
    while (list && list->model()->canFetchMore({}))
        list->model()->fetchMore({});
}

inline QString listRowText(const QAbstractItemView *list, int row)
{
    readAllListRows(list);
    return list->model()->index(row, 0).data().toString();
}

inline QStringList listTexts(const QAbstractItemView *list)
{
    QStringList texts;
    readAllListRows(list);
    for (int row = 0; list && row < list->model()->rowCount(); ++row)
        texts << listRowText(list, row);
    return texts;
}

inline bool listRowTicked(const QAbstractItemView *list, int row)
{
    readAllListRows(list);
    return list->model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

// Ticks or clears the row's box, as its check box does.
inline void tickListRow(QAbstractItemView *list, int row, bool on = true)
{
    readAllListRows(list);
    list->model()->setData(list->model()->index(row, 0), on ? Qt::Checked : Qt::Unchecked,
                           Qt::CheckStateRole);
}

// Ticks or clears every row of that text.
inline void tickListRowsTitled(QAbstractItemView *list, const QString &text, bool on = true)
{
    readAllListRows(list);
    for (int row = 0; row < list->model()->rowCount(); ++row)
        if (listRowText(list, row) == text)
            tickListRow(list, row, on);
}

// The rows a table view lays out and shows in its viewport, each as the texts of its shown columns: what the
// user reads, which is none of a model's rows the view was never told of.
inline QList<QStringList> shownTableRows(const QAbstractItemView *view)
{
    QList<QStringList> rows;
    if (!view || !view->model())
        return rows;
    const QAbstractItemModel *model = view->model();
    const QRect viewport = view->viewport()->rect();
    const auto *table = qobject_cast<const QTableView *>(view);
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList texts;
        bool shown = false;
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (table && table->isColumnHidden(column))
                continue;
            const QRect cell = view->visualRect(index);
            if (!cell.isValid() || cell.isEmpty() || !cell.intersects(viewport))
                continue;
            shown = true;
            texts << index.data().toString();
        }
        if (shown)
            rows << texts;
    }
    return rows;
}

// Where the user clicks to tick or clear the box of that cell: the middle of its check indicator.
inline QPoint checkBoxPoint(const QAbstractItemView *view, const QModelIndex &index)
{
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    option.rect = view->visualRect(index);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    option.checkState = Qt::CheckState(index.data(Qt::CheckStateRole).toInt());
    const QStyle *style = view->style();
    return style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view).center();
}
