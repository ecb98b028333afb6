#include "lining/DrawingView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

DrawingView::DrawingView(const QRect &frame, bool forDrawing, QWidget *parent)
    : QWidget(parent), forDrawing_(forDrawing)
{
    setObjectName(QStringLiteral("drawingView"));
    setGeometry(frame);
    setFocusPolicy(Qt::StrongFocus);
    // Mouse movement is reported at all times, whether or not the window is the active one.
    setMouseTracking(true);
    if (!forDrawing)
        setAttribute(Qt::WA_TranslucentBackground);
}

void DrawingView::paintEvent(QPaintEvent *event)
{
    // the blank page is the blue layer itself; the plain layer lets its background show through
    if (forDrawing_)
        QPainter(this).fillRect(event->rect(), QColor(Qt::blue));
}

void DrawingView::wheelEvent(QWheelEvent *event)
{
    // The background scrolls through the owner; without one the event goes no further.
    if (delegate_)
        delegate_->drawingViewScrollWheel(event);
    event->accept();
}

void DrawingView::keyPressEvent(QKeyEvent *event)
{
    event->accept();
}

void DrawingView::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
}

void DrawingView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void DrawingView::mouseMoveEvent(QMouseEvent *event)
{
    // a drag is consumed; plain movement goes on as for any view
    if (event->buttons() != Qt::NoButton)
        event->accept();
    else
        QWidget::mouseMoveEvent(event);
}

void DrawingView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}
