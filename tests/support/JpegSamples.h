#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

// JPEG files as cameras and editors leave them, made for a test.

// A picture whose quarters differ (red, green, blue, and a grey ramp), so that one drawn turned, shifted or
// mirrored tells.
inline QImage quarteredPicture(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    painter.fillRect(0, 0, w, h, QColor(200, 40, 40));
    painter.fillRect(w, 0, size.width() - w, h, QColor(40, 170, 60));
    painter.fillRect(0, h, w, size.height() - h, QColor(40, 60, 200));
    QLinearGradient ramp(w, 0, size.width(), 0);
    ramp.setColorAt(0, Qt::black);
    ramp.setColorAt(1, Qt::white);
    painter.fillRect(w, h, size.width() - w, size.height() - h, ramp);
    return image;
}

inline QByteArray jpegOf(const QImage &image, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// `jpeg` with `segment` (marker and length included) put right after its start marker.
inline QByteArray withSegment(const QByteArray &jpeg, const QByteArray &segment)
{
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// An EXIF block that has the picture turned (orientation 6: a quarter turn clockwise to show it).
inline QByteArray exifOrientation(int orientation)
{
    QByteArray exif = QByteArray("\xFF\xE1\x00\x22"
                                 "Exif\x00\x00"
                                 "II\x2A\x00\x08\x00\x00\x00"
                                 "\x01\x00"
                                 "\x12\x01\x03\x00\x01\x00\x00\x00\x00\x00\x00\x00"
                                 "\x00\x00\x00\x00",
                                 36);
    exif[28] = char(orientation);
    return exif;
}

// Adobe's marker saying how the colour is stored (0: RGB, 1: YCbCr).
inline QByteArray adobeMarker(int transform)
{
    QByteArray adobe("\xFF\xEE\x00\x0E"
                     "Adobe\x00\x64\x00\x00\x00\x00\x00",
                     16);
    adobe[15] = char(transform);
    return adobe;
}

// The headers of a JPEG of `components` (4: CMYK) coded by the frame `sof` (0xC0 baseline, 0xC3 lossless),
// up to its first scan.
inline QByteArray jpegHeaders(int components, uchar sof = 0xC0)
{
    QByteArray bytes("\xFF\xD8", 2);
    bytes += char(0xFF);
    bytes += char(sof);
    const int length = 8 + 3 * components;
    bytes += char(length >> 8);
    bytes += char(length & 0xFF);
    bytes += QByteArray("\x08\x00\x10\x00\x10", 5);
    bytes += char(components);
    for (int c = 1; c <= components; ++c)
        bytes += QByteArray(1, char(c)) + QByteArray("\x11\x00", 2);
    bytes += QByteArray("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
    return bytes;
}
