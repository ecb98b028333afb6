/*
 * Lets one delegate serve a view whose rows are of several kinds. Calls to paint, edit or handle
 * an event look up the row's kind in the breakdown and pass to that kind's cell, with the plain
 * delegate drawing and handling events for rows that have none. Heights are the exception: they
 * come from the breakdown itself. The list of cells must hold six, in the order cellOf expects.
 */
#pragma once

#include "breakdown/DepartmentBreakdownViewController.h"

#include <QList>
#include <QPainter>
#include <QStyledItemDelegate>

// Draws each row with the cell of its kind; the cells' requests reach the breakdown after the click that made
// them is done with, since they may rebuild the rows.
class BreakdownRowsDelegate : public QStyledItemDelegate {
public:
    BreakdownRowsDelegate(DepartmentBreakdownViewController *breakdown, QList<QStyledItemDelegate *> cells,
                          QObject *parent)
        : QStyledItemDelegate(parent), breakdown_(breakdown), cells_(std::move(cells))
    {
    }
    // Department, element, note, divider, character, scene: the order the cells were given in.
    QStyledItemDelegate *cellOf(const QModelIndex &index) const
    {
        // The view may still ask about a row the breakdown no longer has; such an index gets no
        // cell, so rowAt is not called past the end.
        if (!index.isValid() || index.row() >= breakdown_->rowCount())
            return nullptr;
        using Kind = DepartmentBreakdownViewController::RowKind;
        switch (breakdown_->rowAt(index.row()).kind) {
        case Kind::Department:
            return cells_.at(0);
        case Kind::Element:
            return cells_.at(1);
        case Kind::Note:
            return cells_.at(2);
        case Kind::CharactersDivider:
            return cells_.at(3);
        case Kind::Character:
            return cells_.at(4);
        case Kind::Scene:
            return cells_.at(5);
        default:
            return nullptr;
        }
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (QStyledItemDelegate *cell = cellOf(index))
            return cell->paint(painter, option, index);
        // cellOf gives null both for a row past the end and for a kind without a cell, so the
        // range is checked again before rowAt. The grey goes down first, and the plain item is
        // drawn over it.
        if (index.row() < breakdown_->rowCount() &&
            breakdown_->rowAt(index.row()).kind == DepartmentBreakdownViewController::RowKind::NoteHeader)
            painter->fillRect(option.rect, QColor(247, 247, 247));
        QStyledItemDelegate::paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The cells' own sizeHint is not asked. The character cell would answer a fixed 26 there,
        // which is too low for a name that wraps.
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(),
                     breakdown_->heightOfRow(index.row()));
    }
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        QStyledItemDelegate *cell = cellOf(index);
        // QStyledItemDelegate makes editorEvent protected, while QAbstractItemDelegate has it
        // public, so the call goes through the base type. Being virtual, it still reaches the
        // cell's own version.
        return cell ? static_cast<QAbstractItemDelegate *>(cell)->editorEvent(event, model, option, index)
                    : QStyledItemDelegate::editorEvent(event, model, option, index);
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QStyledItemDelegate *cell = cellOf(index);
        // Character rows alone get an editor, the box of their type; null tells the view to open
        // none.
        return cell == cells_.at(4) ? cell->createEditor(parent, option, index) : nullptr;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (QStyledItemDelegate *cell = cellOf(index))
            cell->setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // The character cell's version does nothing, since the choice has already gone to its
        // delegate.
        if (QStyledItemDelegate *cell = cellOf(index))
            cell->setModelData(editor, model, index);
    }
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override
    {
        if (QStyledItemDelegate *cell = cellOf(index))
            cell->updateEditorGeometry(editor, option, index);
    }

private:
    // Neither the breakdown nor the cells are deleted here, so they must outlive the use of this
    // delegate.
    DepartmentBreakdownViewController *breakdown_;
    QList<QStyledItemDelegate *> cells_;
};
