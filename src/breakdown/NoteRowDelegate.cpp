/*
 * Paints note rows and turns clicks on the painted buttons into calls on the cell. No button
 * widgets exist: paint and editorEvent work from the same rectangle functions and the same
 * visibility conditions, so a click counts just where a button is drawn. Both go through
 * cellForRow, which refills a single shared cell. Button widths are measured once in the
 * constructor, and the text gets the width that remains.
 */
#include "breakdown/NoteRowDelegate.h"

#include "platform/appkit/Localized.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

namespace {

constexpr int markWidth = 16;
constexpr int leastButtonWidth = 40;

} // namespace

NoteRowDelegate::NoteRowDelegate(std::shared_ptr<Production> production, NoteCellDelegate *host,
                                 std::function<std::shared_ptr<Note>(int row)> noteAtRow,
                                 bool withTrashButton, QObject *parent)
    : QStyledItemDelegate(parent), noteAtRow_(std::move(noteAtRow)), withTrashButton_(withTrashButton),
      cell_(std::move(production), QApplication::palette().color(QPalette::Text))
{
    cell_.setDelegate(host);
    // The buttons are drawn with their captions in the note font: each is at least 40 points wide, and wide
    // enough for its caption within its frame, with the 2 points left around it and a little room.
    const QFontMetrics metrics(noteFont(QApplication::font()));
    const int margins = 2 * QApplication::style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 4 + 6;
    // With a frame width of 1 the margins are 12: a caption 20 wide needs 32 and gets the minimum
    // of 40, one 50 wide gets 62.
    const auto widthFor = [&](const QString &caption) {
        return std::max(leastButtonWidth, metrics.horizontalAdvance(caption) + margins);
    };
    editButtonWidth_ = widthFor(localized(QStringLiteral("Edit")));
    trashButtonWidth_ = withTrashButton_ ? widthFor(localized(QStringLiteral("Delete"))) : 0;
}

QRect NoteRowDelegate::privateMarkRect(const QRect &row)
{
    return QRect(row.left(), row.top(), markWidth, row.height());
}

QRect NoteRowDelegate::textRect(const QRect &row) const
{
    const int buttons = editButtonWidth_ + trashButtonWidth_;
    // A row 300 wide with two 40-wide buttons leaves 300 - 16 - 80 = 204 for the text. The lower
    // bound of 1 keeps the width positive in a very narrow column.
    return QRect(row.left() + markWidth, row.top(), std::max(row.width() - markWidth - buttons, 1),
                 row.height());
}

QRect NoteRowDelegate::editButtonRect(const QRect &row) const
{
    // QRect::right() is left + width - 1, hence the + 1 below. In a row from 0 to 299 with two
    // 40-wide buttons, right is 259 and the edit button's slot runs from 220 to 259, just before
    // the trash slot at 260. The height is capped at 24, so in a tall row the buttons stay at the
    // top.
    const int right = row.right() - trashButtonWidth_;
    return QRect(right - editButtonWidth_ + 1, row.top(), editButtonWidth_, std::min(row.height(), 24))
        .adjusted(2, 2, -2, -2);
}

QRect NoteRowDelegate::trashButtonRect(const QRect &row) const
{
    if (!withTrashButton_)
        return {};
    return QRect(row.right() - trashButtonWidth_ + 1, row.top(), trashButtonWidth_,
                 std::min(row.height(), 24))
        .adjusted(2, 2, -2, -2);
}

QFont NoteRowDelegate::noteFont(const QFont &base)
{
    QFont font = base;
    font.setPixelSize(13); // a point is a pixel on screen
    return font;
}

// The reference is to the one shared cell: the next call for another row changes what it shows, so
// use it before asking again.
NoteCellView &NoteRowDelegate::cellForRow(int row) const
{
    // Every fill sets everything the cell shows, so nothing of the row drawn before remains.
    cell_.setNote(noteAtRow_ ? noteAtRow_(row) : nullptr);
    return cell_;
}

void NoteRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.text.clear(); // the cell draws the text itself
    QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    // The style draws the item's own background and selection first; the white text area and the
    // buttons then go on top.
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    const NoteCellView &cell = cellForRow(index.row());
    if (!cell.note())
        return;
    painter->save();
    const QRect text = textRect(option.rect);
    painter->fillRect(text.adjusted(0, 1, 0, -1), cell.backgroundColor());
    painter->setFont(noteFont(opt.font));
    painter->setPen(cell.textColor());
    painter->drawText(text.adjusted(0, 4, 0, -4), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                      cell.text());
    if (cell.showsPrivateMark()) {
        // A small padlock: shackle and body.
        const QRect mark = privateMarkRect(option.rect);
        // The body is 9 wide in a 16-wide column, which leaves 3.5 on either side.
        const QRectF body(mark.left() + 3.5, mark.top() + 10.5, 9, 7);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(opt.palette.color(QPalette::Text), 1.5));
        painter->setBrush(Qt::NoBrush);
        QPainterPath shackle;
        shackle.moveTo(body.left() + 2, body.top());
        shackle.lineTo(body.left() + 2, body.top() - 3);
        // The arc starts at the left (180 degrees) and sweeps clockwise over the top, ending at
        // body.left() + 7, which is body.right() - 2, where the right leg goes down.
        shackle.arcTo(QRectF(body.left() + 2, body.top() - 6, 5, 6), 180, -180);
        shackle.lineTo(body.right() - 2, body.top());
        painter->drawPath(shackle);
        painter->setBrush(opt.palette.color(QPalette::Text));
        painter->drawRect(body);
    }
    const auto button = [&](const QRect &rect, const QString &caption) {
        QStyleOptionButton b;
        b.rect = rect;
        b.text = caption;
        b.state = QStyle::State_Enabled | QStyle::State_Raised;
        b.palette = opt.palette;
        // The painter still has the note font, at the pixel size the constructor measured captions
        // in, so they fit their buttons.
        b.fontMetrics = painter->fontMetrics();
        style->drawControl(QStyle::CE_PushButton, &b, painter, opt.widget);
    };
    if (cell.showsEditButton())
        button(editButtonRect(option.rect), localized(QStringLiteral("Edit")));
    if (withTrashButton_)
        button(trashButtonRect(option.rect), localized(QStringLiteral("Delete")));
    // The view uses the same painter for further rows, so font, pen, brush and antialiasing must
    // not leak out.
    painter->restore();
}

bool NoteRowDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                  const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QPoint at = mouse->position().toPoint();
    // The shared cell may still hold whichever row was painted last, so it is refilled for the
    // clicked row; otherwise the delegate could be handed another row's note.
    NoteCellView &cell = cellForRow(index.row());
    if (!cell.note())
        return false;
    if (cell.showsEditButton() && editButtonRect(option.rect).contains(at)) {
        cell.editNote();
        return true;
    }
    if (withTrashButton_ && trashButtonRect(option.rect).contains(at)) {
        cell.deleteNote();
        return true;
    }
    // False tells the view that the release was not used here.
    return false;
}
