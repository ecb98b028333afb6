#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// Writes `bytes` as the whole file at `path`, making its folder first; false when any of it could not be
// written.
inline bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() &&
           file.flush();
}

// Path of a file under tests/fixtures.
inline QString fixturePath(const QString &name)
{
    return sourceTreePath(QStringLiteral("tests/fixtures/") + name);
}
