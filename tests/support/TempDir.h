#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include "support/SourcePaths.h"

// A folder of its own for one test, removed with it.
class TempDir {
public:
    TempDir() : dir_(QDir::tempPath() + QStringLiteral("/korvane-test-XXXXXX")) {}
    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }
    QString filePath(const QString &name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// Path of a file under tests/fixtures.
inline QString fixturePath(const QString &name)
{
    return sourceTreePath(QStringLiteral("tests/fixtures/") + name);
}
