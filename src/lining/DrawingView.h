#pragma once

// The drawing layer laid over a background (a photo, the pages of a PDF, or a blank page). It takes the
// keyboard and the mouse over the background and hands scroll-wheel events to its owner, so that the
// background scrolls under it; in its blank-page form it is itself the blue page. It draws no strokes: other
// key and mouse events change nothing.

#include <QWidget>

class QWheelEvent;

class DrawingViewDelegate {
public:
    virtual ~DrawingViewDelegate() = default;
    virtual void drawingViewScrollWheel(QWheelEvent *event) = 0;
};

class DrawingView : public QWidget {
    Q_OBJECT
public:
    // initWithFrame: the plain layer, transparent. initWithFrameForDrawing: (forDrawing) the blank blue page.
    explicit DrawingView(const QRect &frame, bool forDrawing = false, QWidget *parent = nullptr);

    void setDelegate(DrawingViewDelegate *delegate) { delegate_ = delegate; }
    DrawingViewDelegate *delegate() const { return delegate_; }
    bool isBlankPage() const { return forDrawing_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    DrawingViewDelegate *delegate_ = nullptr;
    bool forDrawing_ = false;
};
