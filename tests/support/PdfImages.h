#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <cstdlib>
#include <exception>
#include <memory>
#include <poppler/qt6/poppler-qt6.h>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

// An image of a PDF file as the file holds it.
struct PdfImage {
    int width = 0;
    int height = 0;
    QByteArray filter;     // "/DCTDecode", "/FlateDecode", or empty
    QByteArray colorSpace; // "/DeviceRGB", "/DeviceGray", ...
    bool hasSoftMask = false;
    QByteArray rawData; // the stream's bytes, still encoded
};

// Every image object of the PDF at `path`, in object order; empty when it cannot be read.
inline QList<PdfImage> pdfImages(const QString &path)
{
    QList<PdfImage> images;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(path.toLocal8Bit().constData());
        for (QPDFObjectHandle &object : pdf.getAllObjects()) {
            if (!object.isStream() || !object.getDict().getKey("/Subtype").isNameAndEquals("/Image"))
                continue;
            QPDFObjectHandle dict = object.getDict();
            PdfImage image;
            image.width = int(dict.getKey("/Width").getIntValue());
            image.height = int(dict.getKey("/Height").getIntValue());
            if (dict.getKey("/Filter").isName())
                image.filter = QByteArray::fromStdString(dict.getKey("/Filter").getName());
            if (dict.getKey("/ColorSpace").isName())
                image.colorSpace = QByteArray::fromStdString(dict.getKey("/ColorSpace").getName());
            image.hasSoftMask = dict.hasKey("/SMask");
            const std::shared_ptr<Buffer> raw = object.getRawStreamData();
            image.rawData =
                QByteArray(reinterpret_cast<const char *>(raw->getBuffer()), qsizetype(raw->getSize()));
            images << image;
        }
    } catch (const std::exception &) {
        return {};
    }
    return images;
}

// The mean difference, per channel (0 to 255), between `region` of the first page as Poppler renders it at
// two pixels a point and `picture` scaled to it, `inset` points in from each side.
inline double pdfRegionDifference(const QString &pdf, const QRectF &region, const QImage &picture,
                                  qreal inset = 3)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(pdf);
    if (!document)
        return 1e9;
    const std::unique_ptr<Poppler::Page> page = document->page(0);
    if (!page)
        return 1e9;
    const QImage rendered = page->renderToImage(144, 144).convertToFormat(QImage::Format_RGB32);
    const QImage expected =
        picture.scaled((region.size() * 2).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    const QRect inner = QRectF(region.topLeft() * 2, region.size() * 2)
                            .adjusted(inset * 2, inset * 2, -inset * 2, -inset * 2)
                            .toRect();
    double total = 0;
    int count = 0;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x) {
            const QRgb a = rendered.pixel(x, y);
            const QRgb b = expected.pixel(x - qRound(region.left() * 2), y - qRound(region.top() * 2));
            total +=
                std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            count += 3;
        }
    return count ? total / count : 1e9;
}
