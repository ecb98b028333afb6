/*
 * Puts the user's numeric id into the folder's name, so that users get different folders, and
 * checks the owner of one that already exists before using it.
 */
#include "platform/util/UsersTemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>
#include <unistd.h>

QString usersTemporaryFolder()
{
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("korvane-reports-%1").arg(getuid()));
    const QFileInfo info(path);
    if (info.exists() && (info.isSymLink() || !info.isDir() || info.ownerId() != getuid()))
        throw std::runtime_error("The folder for report files is not the user's own: " + path.toStdString());
    if (!info.exists() && !QDir().mkpath(path))
        throw std::runtime_error("The folder for report files cannot be made: " + path.toStdString());
    // Also done for a folder from an earlier call, not just a new one.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}
