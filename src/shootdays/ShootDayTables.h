#pragma once

// What the shoot days window's pairs of tables share: a fixed table beside a scrolling one on one model, the
// clip columns by identifier, and rows as tall as their model measured them.

#include "shootdays/ShootDayClipRowsModel.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QList>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableView>

#include <initializer_list>

// Two tables on one model: the fixed one shows the first `fixedColumns` columns, the other the rest; they
// share the selection and scroll together.
inline void pairTables(QTableView *fixed, QTableView *scrolling, QAbstractItemModel *model, int fixedColumns)
{
    fixed->setModel(model);
    scrolling->setModel(model);
    scrolling->setSelectionModel(fixed->selectionModel());
    for (int c = 0; c < model->columnCount(); ++c) {
        fixed->setColumnHidden(c, c >= fixedColumns);
        scrolling->setColumnHidden(c, c < fixedColumns);
    }
    for (QTableView *t : {fixed, scrolling}) {
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->verticalHeader()->hide();
    }
    fixed->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QObject::connect(scrolling->verticalScrollBar(), &QScrollBar::valueChanged, fixed->verticalScrollBar(),
                     &QScrollBar::setValue);
    QObject::connect(fixed->verticalScrollBar(), &QScrollBar::valueChanged, scrolling->verticalScrollBar(),
                     &QScrollBar::setValue);
}

inline int clipColumnOf(const QString &identifier)
{
    return ShootDayClipRowsModel::columnOf(identifier);
}

// Rows as tall as their model measured them, in both tables of a pair (all rows when rows is empty).
template <class Model>
void applyRowHeights(const Model *model, std::initializer_list<QTableView *> tables, const QList<int> &rows)
{
    for (QTableView *t : tables) {
        QHeaderView *header = t->verticalHeader();
        header->setMinimumSectionSize(1);
        // The header repaints once, when all its rows have their heights: a header that updates works out
        // where each resized row now stands on the screen, which after a row above it changed means every
        // row's place again, and a long day's rows would cost the square of their number.
        const bool updates = header->updatesEnabled();
        header->setUpdatesEnabled(false);
        const auto repaint = qScopeGuard([&] { header->setUpdatesEnabled(updates); });
        if (rows.isEmpty()) {
            header->setDefaultSectionSize(model->rowHeight());
            for (int r = 0; r < model->rowCount(); ++r)
                if (const int h = model->heightOfRow(r); h != header->sectionSize(r))
                    header->resizeSection(r, h);
        } else {
            for (const int r : rows)
                if (r >= 0 && r < model->rowCount())
                    header->resizeSection(r, model->heightOfRow(r));
        }
    }
}
