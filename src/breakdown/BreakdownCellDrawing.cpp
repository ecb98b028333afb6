/*
 * Paints header rows and buttons straight into item view cells, with no child widgets; the header
 * row must be drawn before its buttons, because its fill covers the whole of option.rect.
 */
#include "breakdown/BreakdownCellDrawing.h"

#include "platform/appkit/NamedColors.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>

namespace BreakdownCellDrawing {

// Index 0 is the rightmost button and higher ones step left with 4 pixels between. As
// QRect::right() is inclusive, a cell at x 0, 200 wide, with width 60 gives x 136 to 195 for index
// 0 and 72 to 131 for index 1.
QRect buttonRect(const QRect &cell, int index, int width)
{
    int right = cell.right() - 4;
    for (int i = 0; i < index; ++i)
        right -= width + 4;
    return QRect(right - width + 1, cell.top() + 3, width, 20);
}

void drawHeaderButton(QPainter *painter, const QRect &rect, const QString &caption)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::white);
    painter->drawRoundedRect(QRectF(rect), 2, 2);
    painter->setPen(QColor(0x20, 0x20, 0x20));
    painter->drawText(rect, Qt::AlignCenter, caption);
    painter->restore();
}

void drawPushButton(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                    const QString &caption)
{
    QStyleOptionButton button;
    button.rect = rect;
    button.text = caption;
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    button.palette = option.palette;
    button.fontMetrics = painter->fontMetrics();
    // An option without a widget falls back to the application style.
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
}

void drawHeaderRow(QPainter *painter, const QStyleOptionViewItem &option, const QString &title,
                   int titleRight)
{
    painter->save();
    painter->fillRect(option.rect, namedColor(korvaneBlue));
    QFont bold = option.font;
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen(Qt::white);
    // The width stays at least 1 when titleRight leaves no room. Capping the height at 26 centres
    // the title 13 pixels down, level with buttonRect's buttons (3 + 20 / 2), even in taller rows.
    const QRect text(option.rect.left() + 8, option.rect.top(),
                     std::max(titleRight - option.rect.left() - 8, 1), std::min(option.rect.height(), 26));
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(title, Qt::ElideRight, text.width()));
    painter->restore();
}

} // namespace BreakdownCellDrawing
