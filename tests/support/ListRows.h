#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QStringList>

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
