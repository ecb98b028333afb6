#include "crew/CellEditorDelegate.h"

CellEditorDelegate::CellEditorDelegate(
    std::function<QWidget *(QWidget *parent, const QModelIndex &index)> make, QObject *parent)
    : QStyledItemDelegate(parent), make_(std::move(make))
{
}

QWidget *CellEditorDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    QWidget *editor = make_ ? make_(parent, index) : nullptr;
    if (!editor)
        return QStyledItemDelegate::createEditor(parent, option, index);
    editor->setAutoFillBackground(true);
    return editor;
}

void CellEditorDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                              const QModelIndex &index) const
{
    if (editor && index.data(Qt::CheckStateRole).isValid()) {
        editor->setGeometry(option.rect);
        return;
    }
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}
