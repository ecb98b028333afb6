/*
 * Makes small PNG pictures of images and PDFs, reads image files at a reduced size, and prepares
 * names and folders for temporary files. A thumbnail request for a path reads the file and passes
 * its bytes on with the name; the name's extension and the leading bytes choose between the PDF
 * and the image branch. Either branch falls through to a drawn document icon when it yields no
 * picture. The file-name cleaner serves both the extension lookup and the temporary paths.
 */
#include "platform/util/Thumbnail.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QUuid>

#include <poppler-qt6.h>

#include <memory>

namespace {

QByteArray pngData(const QImage &image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

// A plain page with a folded corner: the picture of a document with no picture of its own.
QImage documentIcon(int edge, const QString &extension)
{
    // The icon is three quarters as wide as it is high: an edge of 96 gives 72 by 96 pixels.
    QImage icon(edge * 3 / 4, edge, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    // One pixel is taken off each side so that the right and bottom outlines fall inside the
    // image.
    const int w = icon.width() - 1, h = icon.height() - 1, fold = w / 4;
    const QPolygon page({QPoint(0, 0), QPoint(w - fold, 0), QPoint(w, fold), QPoint(w, h), QPoint(0, h)});
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.setBrush(Qt::white);
    painter.drawPolygon(page);
    painter.drawPolyline(QPolygon({QPoint(w - fold, 0), QPoint(w - fold, fold), QPoint(w, fold)}));
    if (!extension.isEmpty()) {
        QFont font = painter.font();
        font.setPixelSize(std::max(8, edge / 6));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(0x50, 0x50, 0x50));
        painter.drawText(QRect(0, h / 2, w, h / 2), Qt::AlignCenter, extension.left(4).toUpper());
    }
    return icon;
}

// Reduces only, never enlarges, and limits the longer side: 1000 by 500 at an edge of 96 becomes
// 96 by 48.
QImage scaledToEdge(const QImage &image, int edge)
{
    if (image.width() <= edge && image.height() <= edge)
        return image;
    return image.scaled(edge, edge, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QImage thumbnailImageWithSize(const QImage &image, int width)
{
    // Only the width counts here; a narrow image comes back unchanged however tall it is.
    if (image.isNull() || width <= 0 || image.width() <= width)
        return image;
    return image.scaledToWidth(width, Qt::SmoothTransformation);
}

QByteArray thumbnailFromData(const QByteArray &data, const QString &fileName, int edge)
{
    const QString extension = QFileInfo(plainFileName(fileName)).suffix().toLower();
    // Either sign is enough, so a PDF stored under another extension is still drawn from its first
    // page. Data named "pdf" that does not load as one gets the icon and is not tried as an image.
    if (extension == QLatin1String("pdf") || data.startsWith("%PDF")) {
        std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(data);
        if (document && !document->isLocked() && document->numPages() > 0) {
            std::unique_ptr<Poppler::Page> page = document->page(0);
            if (page) {
                const QSizeF size = page->pageSizeF();
                const double longer = std::max(size.width(), size.height());
                // Page sizes are in points, 72 to the inch, so this resolution makes the longer
                // side about `edge` pixels: 792 points at an edge of 96 gives about 8.7 dpi. Any
                // pixel over from rounding is taken off by scaledToEdge.
                const double dpi = longer > 0 ? 72.0 * edge / longer : 72.0;
                const QImage image = page->renderToImage(dpi, dpi);
                if (!image.isNull())
                    return pngData(scaledToEdge(image, edge));
            }
        }
    } else {
        QImage image;
        if (image.loadFromData(data))
            return pngData(scaledToEdge(image, edge));
    }
    return pngData(documentIcon(edge, extension));
}

QImage readImageFile(const QString &path, const QSize &fitting)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    if (fitting.isValid() && !fitting.isEmpty()) {
        QSize size = reader.size();
        // An orientation that turns the picture a quarter swaps the sides the reader reports.
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            size.transpose();
        // A format that does not report its size before decoding gives an invalid one here, and
        // the picture is then read in full.
        if (size.isValid() && (size.width() > fitting.width() || size.height() > fitting.height())) {
            size.scale(fitting, Qt::KeepAspectRatio);
            // The scaled size applies before the turn, so the sides are swapped back. A 4000 by
            // 3000 picture with a quarter turn, fitted into 600 by 600, is compared as 3000 by
            // 4000, scaled to 450 by 600 and decoded at 600 by 450.
            if (reader.transformation() & QImageIOHandler::TransformationRotate90)
                size.transpose();
            // A very thin picture can scale to a side of 0: 10000 by 2 into 100 by 100 gives 100
            // by 0, raised here to 100 by 1.
            reader.setScaledSize(size.expandedTo(QSize(1, 1)));
        }
    }
    return reader.read();
}

QByteArray thumbnailFromFile(const QString &path, int edge)
{
    QFile file(path);
    // A file that cannot be opened counts as empty data, which ends in the icon labelled with its
    // extension.
    const QByteArray data = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    return thumbnailFromData(data, path, edge);
}

QString plainFileName(const QString &name)
{
    QString last = name;
    last.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A name that ends in a separator has an empty last part and so becomes "Attachment".
    last = last.section(QLatin1Char('/'), -1);
    QString plain;
    for (const QChar c : std::as_const(last))
        if (c.unicode() >= 0x20 && !QStringLiteral(":*?\"<>|").contains(c))
            plain += c;
    plain = plain.trimmed();
    while (plain.startsWith(QLatin1Char('.')))
        plain.remove(0, 1); // neither ".." nor a hidden file
    return plain.isEmpty() ? QStringLiteral("Attachment") : plain;
}

QString pathWithUniqueNameForTemporaryFile(const QString &fileName)
{
    // The fresh UUID makes the folder unique, so the file inside can keep its plain name without
    // meeting another of that name.
    const QString folder =
        QDir(QDir::tempPath())
            .filePath(QStringLiteral("korvane-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    // The folder is created here, before its permissions can be narrowed to the owner; the file
    // itself is left for the caller to create.
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString name =
        fileName.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : plainFileName(fileName);
    return QDir(folder).filePath(name);
}
