#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QSize>

class QPainter;
class QPaintDevice;

// A stored JPEG that a PDF file can embed byte for byte, in place of the image Qt's PDF engine would encode
// again (as a JPEG of its own, on the thread that draws) from the decoded pixels.
//
// Only a JPEG that every PDF reader shows as any image viewer does qualifies: 8-bit baseline or progressive,
// one component (grey) or three (colour, no Adobe marker asking for RGB), nothing to turn or mirror (EXIF
// orientation), and no bigger than asked.
//
// Into a PDF book that embeds JPEGs (PdfBook::setEmbedsJpegs) draw() draws a marker: a tiny image whose
// pixels no other image of the book has, which the book swaps for the JPEG once its file is written. Drawn
// anywhere else it draws nothing and says so, and the caller draws the decoded image as always.
class PdfJpeg {
public:
    // A JPEG of a book, kept by its marker's pixels as the PDF engine writes them (64 one-bit pixels in 8
    // bytes).
    struct Embedded {
        QByteArray data;
        QSize size;
        int components = 0;
    };

    PdfJpeg() = default;
    // `data` when it qualifies and is at most `largest` (each side; empty: any size); null otherwise. Reads
    // the headers only; safe on any thread.
    static PdfJpeg fromData(const QByteArray &data, const QSize &largest = {});

    bool isNull() const { return data_.isEmpty(); }
    QSize size() const { return size_; }
    // 1 (grey) or 3 (colour).
    int components() const { return components_; }

    // Draws the JPEG into `rect` when `painter` draws into a book that embeds JPEGs; false, nothing drawn,
    // otherwise. The same JPEG drawn again is embedded once.
    bool draw(QPainter &painter, const QRectF &rect) const;

    // Puts each JPEG of `jpegs` in place of the image its marker's pixels drew, in a PDF file as Qt's PDF
    // engine writes it: its bytes as they are, of its own size and colours, where the marker was drawn. The
    // JPEGs go in an update at the end of the file that takes the markers' object numbers, the rest of the
    // file staying byte for byte as written. False, `pdf` unchanged, when a marker is not found.
    static bool embedInto(QByteArray &pdf, const QHash<QByteArray, Embedded> &jpegs,
                          QString *error = nullptr);

    // While it lives, the JPEGs drawn into `device` are gathered in `jpegs` (null: none are); a book's
    // drawing of a view. One at a time on a thread.
    class Gathering {
    public:
        Gathering(const QPaintDevice *device, QHash<QByteArray, Embedded> *jpegs);
        ~Gathering();
        Gathering(const Gathering &) = delete;
        Gathering &operator=(const Gathering &) = delete;
    };

private:
    QByteArray data_;
    QSize size_;
    int components_ = 0;
    QImage marker_;
};
