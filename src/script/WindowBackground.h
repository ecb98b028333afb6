#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

// Paints a window's background in a colour (an invalid colour leaves it as it is).
inline void paintWindowBackground(QWidget *window, const QColor &color)
{
    if (!window || !color.isValid())
        return;
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, color);
    window->setPalette(palette);
}
