#pragma once

#include <QString>

// Paths into the source tree and the build folder this test binary was built from. Only SourcePaths.cpp knows
// the two folders, so the rest of the test code compiles the same in every checkout.
QString sourceTreePath(const QString &relative);
QString buildTreePath(const QString &relative);
