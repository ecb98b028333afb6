/*
 * Collects the script's texts, bars and page numbers as plain data and paints whatever meets the
 * dirty area. fields_ and labels_ run side by side: once the mouse finds a field, labelAt puts a
 * QLabel at the same index and paintEvent leaves that field to it. A press that reaches the page
 * makes the label and is forwarded to it, and pressed_ keeps that label as the target of the moves
 * that follow until the release.
 */
#include "lining/FullScriptPageView.h"

#include "platform/util/CourierTextHeight.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

// The controller sizes the page with its own constant of the same value; the two must stay equal
// for the bars to span the page.
constexpr int viewWidth = 612;
constexpr int pageBreakHeight = 12;
const QColor pageBreakColour{211, 211, 211}; // light grey

QRect leftPageNumberRect(int y)
{
    return QRect(12, y, 40, 12);
}

// Ends at 600, so the right number stands 12 in from the edge of the 612 page, as the left one
// does.
QRect rightPageNumberRect(int y)
{
    return QRect(560, y, 40, 12);
}

// How a field's text is set in its box: as a word-wrapped label sets it, tabs expanded.
int textFlags(Qt::Alignment alignment)
{
    return int(alignment) | Qt::TextWordWrap | Qt::TextExpandTabs;
}

} // namespace

FullScriptPageView::FullScriptPageView()
{
    setObjectName(QStringLiteral("scriptView"));
    // The height is provisional; the controller sets the real one once the layout knows where the
    // last field ends.
    resize(viewWidth, 10);
    setAutoFillBackground(true);
    QPalette colours = palette();
    // Window is also the fill of filled fields, and WindowText the ink paintEvent draws with.
    // Child labels inherit both, and the font, so a text looks the same when its label takes over.
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setFont(scriptCourierFont(12));
    setMouseTracking(true); // a field is made selectable as the mouse comes over it
}

void FullScriptPageView::addField(const Field &field)
{
    fields_.append(field);
    // Keeps labels_ the same length as fields_; both are indexed with the same i.
    labels_.append(nullptr);
}

void FullScriptPageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    for (const int y : std::as_const(pageBreaks_)) {
        const QRect bar(0, y, viewWidth, pageBreakHeight);
        if (bar.intersects(dirty))
            painter.fillRect(bar, pageBreakColour);
    }
    const QColor ink = palette().color(QPalette::WindowText);
    painter.setPen(ink);
    for (const auto &[y, number] : std::as_const(pageNumbers_)) {
        const QRect left = leftPageNumberRect(y), right = rightPageNumberRect(y);
        if (left.intersects(dirty))
            painter.drawText(left, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, number);
        if (right.intersects(dirty))
            painter.drawText(right, Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap, number);
    }
    // Fields are painted in the order they were added, so a later one covers an earlier one where
    // they overlap.
    for (qsizetype i = 0; i < fields_.size(); ++i) {
        const Field &field = fields_.at(i);
        if (labels_.at(i) || !field.rect.intersects(dirty))
            continue; // a label draws itself
        // The clip must not outlast this field, or the next one would be cut to this box.
        painter.save();
        painter.setClipRect(field.rect); // a label shows nothing outside its box
        if (field.filled)
            painter.fillRect(field.rect, palette().color(QPalette::Window));
        painter.drawText(field.rect, textFlags(field.alignment), field.text);
        painter.restore();
    }
}

QLabel *FullScriptPageView::labelAt(const QPoint &point)
{
    // The field painted last lies on top.
    for (qsizetype i = fields_.size() - 1; i >= 0; --i) {
        const Field &field = fields_.at(i);
        if (!field.rect.contains(point))
            continue;
        if (QLabel *label = labels_.at(i))
            return label;
        // The page is the parent, so the label is deleted with it.
        auto *label = new QLabel(field.text, this);
        // Without this a text that looks like markup would be rendered as rich text, unlike the
        // painted one.
        label->setTextFormat(Qt::PlainText);
        label->setGeometry(field.rect);
        label->setAlignment(field.alignment);
        label->setWordWrap(true); // no frame: no indent, no margin
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        if (field.filled)
            label->setAutoFillBackground(true);
        // A child made after its parent is shown stays hidden until it is shown itself.
        label->show();
        labels_[i] = label;
        return label;
    }
    return nullptr;
}

void FullScriptPageView::forward(QMouseEvent *event, QLabel *label)
{
    // A press at (120, 305) on the page reaches a label placed at (108, 300) as (12, 5).
    const QPointF at = label->mapFrom(this, event->position());
    QMouseEvent handed(event->type(), at, event->scenePosition(), event->globalPosition(), event->button(),
                       event->buttons(), event->modifiers(), event->pointingDevice());
    QCoreApplication::sendEvent(label, &handed);
    event->setAccepted(handed.isAccepted());
}

void FullScriptPageView::mouseMoveEvent(QMouseEvent *event)
{
    // Qt keeps sending a drag to the widget that took the press, here the page, so the page has to
    // pass it on.
    if (pressed_) {
        forward(event, pressed_);
        return;
    }
    // Called only for its effect: the label now exists, and later events over it go straight to
    // it.
    labelAt(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

bool FullScriptPageView::pressInField(QMouseEvent *event)
{
    // Only a field's own label was not under the mouse before the press: a press reaching the page lies in
    // a field not yet made a label, or outside every field.
    QLabel *label = labelAt(event->position().toPoint());
    if (!label)
        return false;
    pressed_ = label;
    forward(event, label);
    return true;
}

void FullScriptPageView::mousePressEvent(QMouseEvent *event)
{
    if (!pressInField(event))
        QWidget::mousePressEvent(event);
}

void FullScriptPageView::mouseReleaseEvent(QMouseEvent *event)
{
    if (QLabel *label = std::exchange(pressed_, nullptr)) {
        forward(event, label);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// Qt sends a double click in place of the second press, so it sets pressed_ too and the next
// release clears it.
void FullScriptPageView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!pressInField(event))
        QWidget::mouseDoubleClickEvent(event);
}
