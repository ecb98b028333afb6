/*
 * Returns fixed strings, so changing either one means building again.
 */
#include "platform/util/Version.h"

QString applicationName()
{
    return QStringLiteral("Korvane");
}

QString applicationVersion()
{
    return QStringLiteral("1.0.0");
}
