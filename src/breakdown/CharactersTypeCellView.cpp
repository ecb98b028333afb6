/*
 * Paints a heading row as a coloured bar with a bold white title and, where the owner allows it, a
 * "+" button drawn by the style. addButtonShown is asked both when painting and when a click
 * arrives, so a button that is not shown does not react.
 */
#include "breakdown/CharactersTypeCellView.h"

#include "platform/appkit/NamedColors.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

CharactersTypeCellView::CharactersTypeCellView(QObject *parent) : QStyledItemDelegate(parent) {}

QRect CharactersTypeCellView::addButtonRect(const QRect &cell)
{
    // In a cell 400 wide and 28 high the button covers x 369 to 392 and starts at y 3; paint ends
    // the title 36 short of the right edge to stay clear of it.
    return QRect(cell.right() - 30, cell.top() + (cell.height() - 22) / 2, 24, 22);
}

void CharactersTypeCellView::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    painter->save();
    // A colour in the model's background role wins; a row without one gets the default blue.
    const QVariant fill = index.data(Qt::BackgroundRole);
    painter->fillRect(option.rect,
                      fill.isValid() ? fill.value<QColor>() : namedColor(QStringLiteral("korvaneBlue")));
    painter->setPen(Qt::white);
    QFont bold = option.font;
    bold.setBold(true);
    painter->setFont(bold);
    painter->drawText(option.rect.adjusted(8, 0, -36, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
    if (addButtonShown && addButtonShown(index.row())) {
        QStyleOptionButton button;
        button.rect = addButtonRect(option.rect);
        button.text = QStringLiteral("+");
        button.state = QStyle::State_Enabled;
        QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
    }
}

bool CharactersTypeCellView::editorEvent(QEvent *event, QAbstractItemModel *model,
                                         const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease && addButtonShown && addButtonShown(index.row())) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A release elsewhere on the row, or with no callback set, falls through to the base
        // class.
        if (addButtonRect(option.rect).contains(mouse->position().toPoint()) && wantsToAddCharacter) {
            wantsToAddCharacter(index.row());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
