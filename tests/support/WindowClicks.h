#pragma once

#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

// A click, or a double click, at `at` in `widget`'s own coordinates (its centre when null), as the window
// system delivers it: through the widget's window, which makes the press, release, double-click and release
// events of a real double click, with the timestamps the toolkit tells clicks apart by.
inline void clickThroughWindow(QWidget *widget, QPoint at = {}, bool twice = false)
{
    if (at.isNull())
        at = widget->rect().center();
    QWidget *top = widget->window();
    QWindow *handle = top->windowHandle();
    const QPoint inWindow = widget->mapTo(top, at);
    if (twice)
        QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, inWindow);
    else
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, inWindow);
}

inline void doubleClickThroughWindow(QWidget *widget, QPoint at = {})
{
    clickThroughWindow(widget, at, true);
}
