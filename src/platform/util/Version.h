#pragma once

#include <QString>

// The application's name and version as users and the update check see them.
QString applicationName();
QString applicationVersion();
