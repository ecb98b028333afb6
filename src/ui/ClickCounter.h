#pragma once

#include <QPoint>
#include <QtGlobal>

class QMouseEvent;

// Tells single and double clicks apart by the click count alone, with no delay, for the views that turn
// clicks into actions on a target: a press soon after the one before and near it is the next click of its
// run. The toolkit's double-click event is the second press of its pair: it counts once, whether or not the
// press itself also came. The action is chosen when the button comes up: a single click's first, a double
// click's second; a third click in a row and beyond choose none.
class ClickCounter {
public:
    enum class Action { None, Single, Double };

    // A left-button press or double-click event; the other buttons are not counted.
    void press(const QMouseEvent *event);
    // The left button came up: the action of the click it ends (None for a release without its press).
    Action release(const QMouseEvent *event);
    // The number of clicks in the current run.
    int count() const { return count_; }

private:
    int count_ = 0;
    quint64 lastPressAt_ = 0;
    QPoint lastPressPos_;
    bool pressed_ = false;
};
