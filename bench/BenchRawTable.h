#pragma once

#include "platform/data/Database.h"

#include <QStandardItem>
#include <QStandardItemModel>

// The raw baselines' take table: each row the statement steps, its first `columns` texts as plain items.
// Returns the number of rows.
inline int fillRawTable(Statement &st, QStandardItemModel &model, int columns)
{
    int row = 0;
    while (st.step()) {
        for (int c = 0; c < columns; ++c)
            model.setItem(row, c, new QStandardItem(st.text(c)));
        ++row;
    }
    return row;
}
