/*
 * Keeps two independent process-wide pointers, the shared services and the running application,
 * both null until set and neither owned here, and judges dark mode from the palette.
 */
#include "ui/AppServices.h"

#include <QApplication>
#include <QPalette>

namespace {
AppServices *installedServices = nullptr;
AppServices *runningApplication = nullptr;
} // namespace

AppServices *AppServices::shared()
{
    return installedServices;
}

void AppServices::setShared(AppServices *services)
{
    installedServices = services;
}

AppServices *AppServices::application()
{
    return runningApplication;
}

void AppServices::setApplication(AppServices *services)
{
    runningApplication = services;
}

bool AppServices::isDarkMode()
{
    const QPalette palette = QApplication::palette();
    // Equal lightness counts as light; a window at 40 with text at 220 is dark.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}
