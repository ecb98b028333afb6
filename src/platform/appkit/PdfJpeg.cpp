#include "platform/appkit/PdfJpeg.h"

#include <QBuffer>
#include <QImageIOHandler>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <atomic>
#include <cstring>
#include <map>
#include <vector>

namespace {

// The book drawing on this thread, and what it embeds.
struct BookGathering {
    const QPaintDevice *device = nullptr;
    QHash<QByteArray, PdfJpeg::Embedded> *jpegs = nullptr;
};
thread_local BookGathering gathering;

// Markers are numbered through the whole run, so no two JPEGs ever share one.
std::atomic<quint64> lastMarker{0};

// A marker: a one-bit image of 64 x 1 pixels (the engine writes such an image as it is, and at a tenth of the
// cost of a colour one), its first 16 bits a pattern no photo is likely to be, then the number.
constexpr int kMarkerBytes = 8;

QImage newMarker()
{
    const quint64 bits = (quint64(0x4B56) << 48) | (++lastMarker & 0xFFFFFFFFFFFFull);
    QImage marker(kMarkerBytes * 8, 1, QImage::Format_Mono);
    marker.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    uchar *line = marker.scanLine(0);
    for (int i = 0; i < kMarkerBytes; ++i)
        line[i] = uchar(bits >> (8 * (kMarkerBytes - 1 - i)));
    return marker;
}

// The marker's pixels as the engine writes them: eight bytes, the leftmost pixel in the highest bit.
QByteArray markerPixels(const QImage &marker)
{
    return QByteArray(reinterpret_cast<const char *>(marker.constScanLine(0)), kMarkerBytes);
}

struct Frame {
    QSize size;
    int components = 0;
};

// The frame of a JPEG from its markers up to the first scan, when a PDF reader shows it as it is: 8-bit
// baseline, extended or progressive (no lossless, hierarchical or arithmetic coding), grey or YCbCr colour.
// Empty otherwise.
Frame readFrame(const QByteArray &data)
{
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const qsizetype n = data.size();
    if (n < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return {};
    Frame frame;
    bool rgb = false;
    int adobeTransform = -1;
    qsizetype i = 2;
    while (i + 2 <= n) {
        if (bytes[i] != 0xFF)
            return {};
        const uchar marker = bytes[i + 1];
        i += 2;
        if (marker == 0xFF) { // fill byte
            --i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (marker == 0xD9 || i + 2 > n)
            return {};
        const qsizetype length = (qsizetype(bytes[i]) << 8) | bytes[i + 1];
        if (length < 2 || i + length > n)
            return {};
        const uchar *segment = bytes + i + 2;
        const qsizetype size = length - 2;
        if (marker == 0xDA) { // the first scan: all that matters came before it
            if (frame.components == 0 || rgb || (frame.components == 3 && adobeTransform == 0))
                return {};
            // A file cut short (no end-of-image marker after the scan's header) is not handed on as it is:
            // readers differ on what they show of it. Decoded, it is drawn as the image reader makes it.
            if (data.lastIndexOf(QByteArrayView("\xFF\xD9", 2)) < i + length)
                return {};
            return frame;
        }
        // Adobe's marker says how colour is stored: 0 as RGB, 1 as YCbCr.
        if (marker == 0xEE && size >= 12 && std::memcmp(segment, "Adobe", 5) == 0)
            adobeTransform = segment[11];
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (frame.components != 0 || (marker != 0xC0 && marker != 0xC1 && marker != 0xC2) || size < 6 ||
                segment[0] != 8)
                return {};
            frame.size = QSize((segment[3] << 8) | segment[4], (segment[1] << 8) | segment[2]);
            frame.components = segment[5];
            if (frame.size.isEmpty() || (frame.components != 1 && frame.components != 3) ||
                size < 6 + 3 * frame.components)
                return {};
            // Components named R, G and B are read as RGB by the decoders that honour the names.
            if (frame.components == 3 && segment[6] == 'R' && segment[9] == 'G' && segment[12] == 'B')
                rgb = true;
        }
        i += length;
    }
    return {};
}

} // namespace

PdfJpeg PdfJpeg::fromData(const QByteArray &data, const QSize &largest)
{
    const Frame frame = readFrame(data);
    if (frame.components == 0)
        return {};
    if (!largest.isEmpty() &&
        (frame.size.width() > largest.width() || frame.size.height() > largest.height()))
        return {};
    // What the image reader makes of it: the same size, and nothing to turn.
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer, "jpeg");
    if (!reader.canRead() || reader.size() != frame.size ||
        reader.transformation() != QImageIOHandler::TransformationNone)
        return {};
    PdfJpeg jpeg;
    jpeg.data_ = data;
    jpeg.size_ = frame.size;
    jpeg.components_ = frame.components;
    jpeg.marker_ = newMarker();
    return jpeg;
}

bool PdfJpeg::draw(QPainter &painter, const QRectF &rect) const
{
    if (isNull() || !gathering.jpegs || painter.device() != gathering.device)
        return false;
    gathering.jpegs->insert(markerPixels(marker_), {data_, size_, components_});
    painter.drawImage(rect, marker_);
    return true;
}

namespace {

// The number that starts at `at` in `pdf` (digits only); -1 when there is none.
qint64 numberAt(const QByteArray &pdf, qsizetype at)
{
    qsizetype end = at;
    while (end < pdf.size() && pdf.at(end) >= '0' && pdf.at(end) <= '9')
        ++end;
    bool ok = false;
    const qint64 value = end > at ? pdf.mid(at, end - at).toLongLong(&ok) : -1;
    return ok ? value : -1;
}

// The value of the object `number` that holds a number ("8 0 obj\n14\nendobj"), written after `from`.
qint64 numberObject(const QByteArray &pdf, qint64 number, qsizetype from)
{
    const QByteArray head = '\n' + QByteArray::number(number) + " 0 obj\n";
    const qsizetype at = pdf.indexOf(head, from);
    return at < 0 ? -1 : numberAt(pdf, at + head.size());
}

// A marker image Qt's engine wrote: its object number and its pixels, decompressed.
struct MarkerObject {
    qint64 number = -1;
    QByteArray pixels;
    bool interpolated = false;
};

// The marker whose dictionary has its subtype at `at`, when it is one: a one-bit grey image object of the
// marker's size compressed with Flate, without a mask.
MarkerObject markerObjectAt(const QByteArray &pdf, qsizetype at)
{
    static const QByteArray head = " 0 obj\n<<\n/Type /XObject";
    const qsizetype headAt = at - head.size();
    if (headAt < 1 || pdf.mid(headAt, head.size()) != head)
        return {};
    qsizetype numberStart = headAt;
    while (numberStart > 0 && pdf.at(numberStart - 1) >= '0' && pdf.at(numberStart - 1) <= '9')
        --numberStart;
    if (numberStart == headAt || (numberStart > 0 && pdf.at(numberStart - 1) != '\n'))
        return {};
    const qsizetype streamAt = pdf.indexOf(">>\nstream\n", at);
    if (streamAt < 0)
        return {};
    const QByteArray dict = pdf.mid(at, streamAt - at);
    if (!dict.contains("\n/BitsPerComponent 1\n/ColorSpace /DeviceGray\n") ||
        !dict.contains("\n/Filter /FlateDecode\n") || dict.contains("/Mask") || dict.contains("/SMask"))
        return {};
    const qsizetype lengthAt = dict.indexOf("\n/Length ");
    if (lengthAt < 0)
        return {};
    const qsizetype dataAt = streamAt + 10;
    // The engine writes a stream's length as an object of its own after the stream.
    qint64 length = numberAt(dict, lengthAt + 9);
    if (dict.mid(lengthAt + 9).startsWith(QByteArray::number(length) + " 0 R"))
        length = numberObject(pdf, length, dataAt);
    if (length <= 0 || dataAt + length > pdf.size())
        return {};
    // qUncompress takes the size it expects first: a marker's pixels.
    QByteArray compressed("\x00\x00\x00", 3);
    compressed += char(kMarkerBytes);
    compressed.append(pdf.constData() + dataAt, length);
    MarkerObject marker;
    marker.pixels = qUncompress(compressed);
    marker.number = numberAt(pdf, numberStart);
    marker.interpolated = dict.contains("\n/Interpolate true\n");
    return marker;
}

} // namespace

bool PdfJpeg::embedInto(QByteArray &pdf, const QHash<QByteArray, Embedded> &jpegs, QString *error)
{
    const auto failed = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    // The markers, by object number.
    std::map<qint64, std::pair<const Embedded *, bool>> found;
    QSet<QByteArray> seen;
    static const QByteArray subtype =
        "\n/Subtype /Image\n/Width " + QByteArray::number(kMarkerBytes * 8) + "\n/Height 1\n";
    for (qsizetype at = pdf.indexOf(subtype); at >= 0; at = pdf.indexOf(subtype, at + subtype.size())) {
        const MarkerObject marker = markerObjectAt(pdf, at);
        const auto jpeg = jpegs.constFind(marker.pixels);
        if (marker.number < 0 || jpeg == jpegs.cend())
            continue;
        found[marker.number] = {&jpeg.value(), marker.interpolated};
        seen.insert(marker.pixels);
    }
    if (seen.size() != jpegs.size())
        return failed(QStringLiteral("%1 of the %2 photos were not found in the PDF file.")
                          .arg(jpegs.size() - seen.size())
                          .arg(jpegs.size()));
    // The update: the JPEGs under the markers' numbers, their cross-reference section, and a trailer that
    // names the file's own section as the one before.
    const qsizetype startxref = pdf.lastIndexOf("\nstartxref\n");
    const qsizetype trailer = pdf.lastIndexOf("\ntrailer\n<<");
    const qsizetype trailerEnd = trailer < 0 ? -1 : pdf.indexOf("\n>>", trailer);
    const qint64 previous = startxref < 0 ? -1 : numberAt(pdf, startxref + 11);
    if (previous < 0 || trailer < 0 || trailerEnd < 0 || trailerEnd > startxref || !pdf.endsWith("%%EOF\n"))
        return failed(QStringLiteral("The PDF file does not end as expected."));
    qsizetype bytes = 0;
    for (const auto &[number, embedded] : found)
        bytes += embedded.first->data.size() + 256;
    QByteArray update;
    update.reserve(bytes + 64 * qsizetype(found.size()) + 512);
    std::vector<std::pair<qint64, qint64>> offsets;
    for (const auto &[number, embedded] : found) {
        const Embedded &jpeg = *embedded.first;
        offsets.emplace_back(number, pdf.size() + update.size());
        update += QByteArray::number(number) + " 0 obj\n<<\n/Type /XObject\n/Subtype /Image\n/Width " +
                  QByteArray::number(jpeg.size.width()) + "\n/Height " +
                  QByteArray::number(jpeg.size.height()) + "\n/BitsPerComponent 8\n/ColorSpace " +
                  (jpeg.components == 1 ? "/DeviceGray" : "/DeviceRGB") +
                  (embedded.second ? "\n/Interpolate true" : "") + "\n/Length " +
                  QByteArray::number(jpeg.data.size()) + "\n/Filter /DCTDecode\n>>\nstream\n";
        update += jpeg.data;
        update += "\nendstream\nendobj\n";
    }
    const qint64 xref = pdf.size() + update.size();
    update += "xref\n";
    for (const auto &[number, offset] : offsets)
        update += QByteArray::number(number) + " 1\n" + QByteArray::number(offset).rightJustified(10, '0') +
                  " 00000 n \n";
    update += pdf.mid(trailer + 1, trailerEnd - trailer) + "/Prev " + QByteArray::number(previous) +
              "\n>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    pdf.reserve(pdf.size() + update.size());
    pdf += update;
    return true;
}

PdfJpeg::Gathering::Gathering(const QPaintDevice *device, QHash<QByteArray, Embedded> *jpegs)
{
    if (jpegs)
        gathering = {device, jpegs};
}

PdfJpeg::Gathering::~Gathering()
{
    gathering = {};
}
