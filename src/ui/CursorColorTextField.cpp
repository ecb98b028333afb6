/*
 * Hides the line edit's built-in caret through a style and paints a black one over the finished
 * field. Focus switches editing_ on and off, a timer flips caretShown_, and paintEvent draws only
 * while both are true.
 */
#include "ui/CursorColorTextField.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>

namespace {

// The application's look without the field's own insertion point (which takes the text's colour); the
// field draws a black one in its place.
class NoCaretStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_TextCursorWidth)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle *noCaretStyle()
{
    // One style serves every field. setStyle() takes no ownership, so the application object is
    // made its parent; the QPointer turns null when that deletes it, and the next call makes a new
    // one.
    static QPointer<QStyle> style;
    if (!style) {
        style = new NoCaretStyle;
        style->setParent(qApp);
    }
    return style;
}

} // namespace

CursorColorTextField::CursorColorTextField(QWidget *parent) : QLineEdit(parent)
{
    setStyle(noCaretStyle());
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { restartBlink(); });
    // Deleting the character after the caret changes the text without moving the cursor, so both
    // signals are needed.
    connect(this, &QLineEdit::textChanged, this, [this] { restartBlink(); });
}

void CursorColorTextField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    editing_ = true;
    restartBlink();
}

void CursorColorTextField::focusOutEvent(QFocusEvent *event)
{
    editing_ = false;
    blink_.stop();
    caretShown_ = false;
    QLineEdit::focusOutEvent(event);
    update();
}

void CursorColorTextField::restartBlink()
{
    if (!editing_)
        return;
    caretShown_ = true;
    // A flash time is a full on-off cycle: 1000 ms gives a flip every 500 ms. Zero or less means
    // no blinking, and the caret stays on.
    const int flash = QApplication::cursorFlashTime();
    if (flash > 0)
        blink_.start(flash / 2, this);
    else
        blink_.stop();
    update();
}

void CursorColorTextField::timerEvent(QTimerEvent *event)
{
    // QLineEdit runs timers of its own, whose events must still reach it.
    if (event->timerId() != blink_.timerId()) {
        QLineEdit::timerEvent(event);
        return;
    }
    caretShown_ = !caretShown_;
    update(cursorRect());
}

void CursorColorTextField::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (!editing_ || !caretShown_ || isReadOnly() || hasSelectedText())
        return;
    // cursorRect() reaches five points to the left of the insertion point.
    const QRect around = cursorRect();
    QPainter painter(this);
    painter.fillRect(QRect(around.left() + 5, around.top(), 1, around.height()), Qt::black);
}
