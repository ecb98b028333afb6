/*
 * Shows a cell's buttons as painted shapes and turns a left-button release on one into a call of
 * clicked. Painting, the size hint and hit testing take their geometry from buttonRects, so the
 * area that reacts is the area drawn. The names come from the index's Qt::UserRole data at the
 * time of each call, and no layout is kept between calls.
 */
#include "crew/RowButtonsDelegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

RowButtonsDelegate::RowButtonsDelegate(std::function<QString(const QString &name)> caption, QObject *parent)
    : QStyledItemDelegate(parent), caption_(std::move(caption))
{
}

QList<std::pair<QString, QRect>> RowButtonsDelegate::buttonRects(const QStyleOptionViewItem &option,
                                                                 const QModelIndex &index) const
{
    QList<std::pair<QString, QRect>> rects;
    const QStringList names = index.data(Qt::UserRole).toStringList();
    const QFontMetrics metrics(option.font);
    // Low rows squeeze the buttons: with a 16 pixel font, a 40 pixel row gives min(36, 26) = 26, a
    // 20 pixel row min(16, 26) = 16.
    const int height = std::min(option.rect.height() - 4, metrics.height() + 10);
    int x = option.rect.left() + 2;
    for (const QString &name : names) {
        // A caption 40 wide makes a button of 58; the first starts at left + 2, the next at left +
        // 2 + 58 + 4 = left + 64.
        const int width = metrics.horizontalAdvance(caption_(name)) + 18;
        rects.append({name, QRect(x, option.rect.center().y() - height / 2, width, height)});
        x += width + 4;
    }
    return rects;
}

void RowButtonsDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    QStyleOptionViewItem background(option);
    initStyleOption(&background, index);
    // Without this the item's own display text would be painted under the buttons; selection and
    // background still come from the style.
    background.text.clear();
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);
    for (const auto &[name, rect] : buttonRects(option, index)) {
        QStyleOptionButton button;
        button.rect = rect;
        button.text = caption_(name);
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        button.fontMetrics = option.fontMetrics;
        style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
    }
}

QSize RowButtonsDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto rects = buttonRects(option, index);
    // QRect::right() is left + width - 1, so a single 58 wide button ends at left + 59 and the
    // hint is 63.
    const int width = rects.isEmpty() ? 0 : rects.back().second.right() - option.rect.left() + 4;
    return {width, option.fontMetrics.height() + 14};
}

bool RowButtonsDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                     const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            for (const auto &[name, rect] : buttonRects(option, index))
                if (rect.contains(mouse->position().toPoint())) {
                    // Calling an empty std::function throws, so an unset callback is skipped; the
                    // release still counts as handled. A release in a gap goes to the base class.
                    if (clicked)
                        clicked(index.row(), name);
                    return true;
                }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
