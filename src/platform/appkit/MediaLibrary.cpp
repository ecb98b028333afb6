/*
 * Scans a folder tree for images on the first request and answers from that list until reload()
 * marks it stale.
 */
#include "platform/appkit/MediaLibrary.h"

#include <QDirIterator>
#include <QImageReader>
#include <QStandardPaths>

MediaLibrary::MediaLibrary(const QString &folder)
    : folder_(folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) : folder)
{
}

QStringList MediaLibrary::imagePaths()
{
    if (!loaded_) {
        loaded_ = true;
        paths_.clear();
        QStringList patterns;
        // The suffixes come from the image formats Qt can read at run time.
        for (const QByteArray &suffix : QImageReader::supportedImageFormats())
            patterns << QStringLiteral("*.") + QString::fromLatin1(suffix);
        if (!folder_.isEmpty()) {
            QDirIterator it(folder_, patterns, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
            while (it.hasNext())
                paths_ << it.next();
        }
        // QDirIterator promises no order.
        paths_.sort();
    }
    return paths_;
}

void MediaLibrary::reload()
{
    // The old paths stay until the next imagePaths() clears them.
    loaded_ = false;
}
