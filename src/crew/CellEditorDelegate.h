#pragma once

#include <QStyledItemDelegate>

#include <functional>

// Gives a table cell its control only when one is asked for (a click on the cell, or openPersistentEditor):
// the rows of a long list paint from their items, and the control the owner makes keeps and saves its own
// state.
class CellEditorDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CellEditorDelegate(std::function<QWidget *(QWidget *parent, const QModelIndex &index)> make,
                                QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    // A cell whose item draws a box of its own (a check state) is covered whole by its control, so that the
    // box is not seen twice.
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    // The control shows and stores its own state; the item is set by its owner.
    void setEditorData(QWidget *, const QModelIndex &) const override {}
    void setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const override {}

private:
    std::function<QWidget *(QWidget *parent, const QModelIndex &index)> make_;
};
