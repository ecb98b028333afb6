/*
 * Joins a relative path to the source or build folder, both fixed by compile-time macros.
 */
#include "support/SourcePaths.h"

QString sourceTreePath(const QString &relative)
{
    return QStringLiteral(KORVANE_SOURCE_DIR "/") + relative;
}

QString buildTreePath(const QString &relative)
{
    return QStringLiteral(KORVANE_BINARY_DIR "/") + relative;
}
