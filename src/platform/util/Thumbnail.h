#pragma once

// Thumbnails of stored files and pictures, and the temporary files they are opened from.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// thumbnailImageWithSize: a copy of the image reduced to `width` points wide, the height in proportion; an
// image already that small is returned as it is.
QImage thumbnailImageWithSize(const QImage &image, int width);

// A picture file as it is meant to be seen (turned by its orientation tag). With a size, the picture is read
// reduced to fit inside it, in proportion (the decoder reduces a JPEG while reading it); a smaller picture is
// read as it is. A file that is no picture gives a null image.
QImage readImageFile(const QString &path, const QSize &fitting = {});

// thumbnailFromFile: the PNG data of a file's thumbnail, at most `edge` pixels on its longer side: the
// picture itself for an image, the first page for a PDF, else the icon of a document. Never empty.
QByteArray thumbnailFromFile(const QString &path, int edge = 96);

// The same for data already read (a file's content and its name, whose extension tells the kind).
QByteArray thumbnailFromData(const QByteArray &data, const QString &fileName, int edge = 96);

// pathWithUniqueNameForTemporaryFile: a path in a folder of its own under the system's temporary folder that
// nothing is at yet. With a file name, the file keeps that plain name (its last component; separators, ".."
// and characters a file name may not hold are removed, "Attachment" when nothing is left), so the program
// that opens it shows the name the user knows.
QString pathWithUniqueNameForTemporaryFile(const QString &fileName = {});

// The plain file name that pathWithUniqueNameForTemporaryFile keeps: the last component of a path written
// with "/" or "\" separators, without characters a file name may not hold; "Attachment" for nothing left.
QString plainFileName(const QString &name);
