/*
 * Hands left-button presses and drags to the controller in widget coordinates, for as long as it
 * exists, and then to QWidget.
 */
#include "lining/SceneScriptViewView.h"

#include "lining/SceneScriptViewController.h"

#include <QMouseEvent>

SceneScriptViewView::SceneScriptViewView(SceneScriptViewController *controller, QWidget *parent)
    : QWidget(parent), controller_(controller)
{
}

void SceneScriptViewView::mousePressEvent(QMouseEvent *event)
{
    if (controller_ && event->button() == Qt::LeftButton)
        controller_->mouseDown(event->position());
    QWidget::mousePressEvent(event);
}

void SceneScriptViewView::mouseMoveEvent(QMouseEvent *event)
{
    // A move event's button() is always NoButton, so the held buttons are tested.
    if (controller_ && (event->buttons() & Qt::LeftButton))
        controller_->mouseDragged(event->position());
    QWidget::mouseMoveEvent(event);
}
