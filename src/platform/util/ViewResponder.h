#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

class QMouseEvent;
class ViewResponder;

// Told of the mouse events of a ViewResponder, after the view has moved or resized itself.
class ViewResponderDelegate {
public:
    virtual ~ViewResponderDelegate() = default;
    // viewResponder:mouseDown:
    virtual void viewResponderMouseDown(ViewResponder *view, QMouseEvent *event) = 0;
    // viewResponder:mouseDragged:
    virtual void viewResponderMouseDragged(ViewResponder *view, QMouseEvent *event) = 0;
    // viewResponder:mouseUp:
    virtual void viewResponderMouseUp(ViewResponder *view, QMouseEvent *event) = 0;
    // viewResponder:mouseMoved:
    virtual void viewResponderMouseMoved(ViewResponder *view, QMouseEvent *event) = 0;
};

// A view the user moves and resizes with the mouse, within its permissions and its minimum and maximum
// sizes (which bound the mouse's resizing only; a frame set by code is taken as it is): a press within a few
// points of the right edge (or the bottom edge) resizes when that is allowed, anywhere else it moves. The
// view's y axis grows downwards, as every Qt widget's does.
class ViewResponder : public QWidget {
    Q_OBJECT
public:
    explicit ViewResponder(QWidget *parent = nullptr);
    // initWithFrame:
    explicit ViewResponder(const QRect &frame, QWidget *parent = nullptr);

    ViewResponderDelegate *delegate() const { return delegate_; }
    void setDelegate(ViewResponderDelegate *delegate) { delegate_ = delegate; }

    bool canMove() const { return canMove_; }
    void setCanMove(bool can) { canMove_ = can; }
    bool canResizeHorizontal() const { return canResizeHorizontal_; }
    void setCanResizeHorizontal(bool can) { canResizeHorizontal_ = can; }
    bool canResizeVertical() const { return canResizeVertical_; }
    void setCanResizeVertical(bool can) { canResizeVertical_ = can; }

    // setMinimumSize: / setMaximumSize: (named apart from QWidget's own constraints, which would also bind
    // frames set by code)
    QSize minimumFrameSize() const { return minimumFrameSize_; }
    void setMinimumFrameSize(const QSize &size) { minimumFrameSize_ = size; }
    QSize maximumFrameSize() const { return maximumFrameSize_; }
    void setMaximumFrameSize(const QSize &size) { maximumFrameSize_ = size; }

    // How far from an edge a press resizes rather than moves.
    static constexpr int ResizeEdge = 4;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

    // The base handling, which subclasses call first from their own (mouseDown: / mouseUp:).
    virtual void mouseDown(QMouseEvent *event);
    virtual void mouseDragged(QMouseEvent *event);
    virtual void mouseUp(QMouseEvent *event);

private:
    enum class Mode { None, Move, ResizeWidth, ResizeHeight };

    ViewResponderDelegate *delegate_ = nullptr;
    bool canMove_ = false;
    bool canResizeHorizontal_ = false;
    bool canResizeVertical_ = false;
    QSize minimumFrameSize_{0, 0};
    QSize maximumFrameSize_{10000, 10000};
    Mode mode_ = Mode::None;
    QPoint pressAt_;   // in the parent's coordinates
    QRect pressFrame_; // the frame at the press
};
