#include "ui/AppServices.h"

namespace {
AppServices *installedServices = nullptr;
}

AppServices *AppServices::shared()
{
    return installedServices;
}

void AppServices::setShared(AppServices *services)
{
    installedServices = services;
}
