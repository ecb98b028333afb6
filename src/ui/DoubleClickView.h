#pragma once

#include "ui/ClickCounter.h"

#include <QByteArray>
#include <QLabel>
#include <QPointer>

// A text view that turns clicks into actions on a target: a single click sends `singleAction`, a double
// click `doubleAction`, each to `target` with this view as the one argument. An action is the name of an
// invokable method (a slot or Q_INVOKABLE) of the target taking the sender, in the application's form of a
// user action:
//
//     view->setTarget(this);                       // the target is held weakly
//     view->setSingleAction("scriptPartClicked");  // void scriptPartClicked(QObject *sender)
//     view->setDoubleAction("scriptPartDoubleClicked");
//
// The first release of a double click has already sent the single action; a third click in a row sends
// nothing (the click rule of ClickCounter, which the script views share). With no target, no action, or a
// target without such a method, a click does nothing. Clicks are not passed on to the label.
class DoubleClickView : public QLabel {
    Q_OBJECT
public:
    explicit DoubleClickView(QWidget *parent = nullptr);

    QObject *target() const { return target_; }
    void setTarget(QObject *target) { target_ = target; }
    QByteArray singleAction() const { return singleAction_; }
    void setSingleAction(const QByteArray &action) { singleAction_ = action; }
    QByteArray doubleAction() const { return doubleAction_; }
    void setDoubleAction(const QByteArray &action) { doubleAction_ = action; }

    // The number of clicks in the current run of clicks.
    int clickCount() const { return clicks_.count(); }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void send(const QByteArray &action);

    QPointer<QObject> target_;
    QByteArray singleAction_;
    QByteArray doubleAction_;
    ClickCounter clicks_;
};
