// Stored JPEGs written into a PDF file as they are: which qualify, what the file holds, where they show.

#include "platform/appkit/PdfJpeg.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/appkit/PrintOperation.h"
#include "platform/appkit/ReportView.h"
#include "support/JpegSamples.h"
#include "support/PdfImages.h"
#include "support/TempDir.h"

#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// One page with photos drawn at their places: as they are where the device takes them, else decoded.
class PhotosView : public ReportView {
public:
    // The stored bytes travel beside the parsed JPEG because a null PdfJpeg keeps nothing the view
    // could draw; the fallback decodes them instead.
    struct Placed {
        PdfJpeg jpeg;
        QByteArray data;
        QRectF rect;
    };
    PhotosView(const PrintInfo &info, QList<Placed> photos) : ReportView(info), photos_(std::move(photos)) {}
    int pageCount() override { return 1; }
    int drawPage(QPainter &painter, int) override
    {
        // PdfJpeg::draw answers false when it drew nothing, which is the cue to decode the bytes
        // and paint them as an ordinary image. Without the check a photo that does not qualify
        // would be missing from the page.
        for (const Placed &photo : std::as_const(photos_))
            if (!photo.jpeg.draw(painter, photo.rect))
                painter.drawImage(photo.rect, QImage::fromData(photo.data));
        return 1;
    }

private:
    QList<Placed> photos_;
};

PrintInfo letter(const QString &path)
{
    PrintInfo info = PrintInfo::savingTo(path);
    info.setPaperSizeForSetting(QStringLiteral("LETTER"));
    return info;
}

} // namespace

TEST(PdfJpeg, OnlyJpegsEveryReaderShowsAsTheyAreQualify)
{
    // The sample is 320 by 240, and the limits and expected sizes below are counted from that.
    const QImage picture = quarteredPicture({320, 240});
    const QByteArray plain = jpegOf(picture);
    struct Case {
        const char *what;
        QByteArray data;
        QSize largest;
        int components; // 0: does not qualify
    };
    // An empty size sets no limit. A limit is inclusive and holds for each side by itself: 320 by
    // 240 passes, 319 by 480 fails on the width alone and 640 by 239 on the height alone, though
    // the other side has room to spare.
    const QList<Case> cases = {
        {"colour", plain, {}, 3},
        {"grey", jpegOf(picture.convertToFormat(QImage::Format_Grayscale8)), {}, 1},
        {"progressive", jpegOf(picture, true), {}, 3},
        {"no bigger than asked", plain, {320, 240}, 3},
        {"wider than asked", plain, {319, 480}, 0},
        {"taller than asked", plain, {640, 239}, 0},
        {"turned by its EXIF block", withSegment(plain, exifOrientation(6)), {}, 0},
        {"EXIF block that turns nothing", withSegment(plain, exifOrientation(1)), {}, 3},
        {"colour stored as RGB", withSegment(plain, adobeMarker(0)), {}, 0},
        {"colour stored as YCbCr, Adobe's way", withSegment(plain, adobeMarker(1)), {}, 3},
        {"CMYK", jpegHeaders(4), {}, 0},
        {"lossless coding", jpegHeaders(3, 0xC3), {}, 0},
        {"arithmetic coding", jpegHeaders(3, 0xC9), {}, 0},
        {"cut short", plain.left(40), {}, 0},
        {"its scans cut short", plain.left(plain.size() - 300), {}, 0},
        {"its end marker gone", plain.left(plain.size() - 2), {}, 0},
        {"bytes after its end", plain + QByteArray(16, '\0'), {}, 3},
        {"a PNG",
         [&] {
             // The PNG holds the same picture, so it is refused for its format and not for its
             // size or colours.
             QByteArray png;
             QBuffer buffer(&png);
             buffer.open(QIODevice::WriteOnly);
             picture.save(&buffer, "PNG");
             return png;
         }(),
         {},
         0},
        {"nothing", {}, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const PdfJpeg jpeg = PdfJpeg::fromData(c.data, c.largest);
        // Zero components in a case stands for a null result, so this one comparison covers both
        // outcomes; size and components are looked at just for JPEGs that qualified.
        EXPECT_EQ(jpeg.isNull(), c.components == 0);
        if (c.components != 0) {
            EXPECT_EQ(jpeg.components(), c.components);
            EXPECT_EQ(jpeg.size(), QSize(320, 240));
        }
    }
}

TEST(PdfJpeg, ThePdfFileHoldsTheStoredBytesWhereTheyWereDrawn)
{
    TempDir dir;
    const QImage picture = quarteredPicture({320, 240});
    const QByteArray colour = jpegOf(picture);
    const QImage greyPicture = picture.convertToFormat(QImage::Format_Grayscale8);
    const QByteArray grey = jpegOf(greyPicture);
    // Orientation 6 makes PdfJpeg::fromData give a null result, so this photo takes the decoding
    // path of PhotosView.
    const QByteArray turned = withSegment(colour, exifOrientation(6));
    // The four places do not overlap and lie within both papers, so each region compared later
    // shows one photo. The second is half as wide and high as the first, which tests one stored
    // image drawn at two scales.
    const QRectF first(40, 60, 160, 120), again(300, 60, 80, 60), second(40, 300, 160, 120),
        third(300, 300, 160, 120);
    const PdfJpeg colourJpeg = PdfJpeg::fromData(colour);
    ASSERT_FALSE(colourJpeg.isNull());
    // On A4 the file is written again with the exact page size after the photos went in.
    for (const QString &paper : {QStringLiteral("LETTER"), QStringLiteral("A4")}) {
        SCOPED_TRACE(paper.toStdString());
        const QString path = dir.filePath(paper + QStringLiteral(".pdf"));
        PrintInfo info = PrintInfo::savingTo(path);
        info.setPaperSizeForSetting(paper);
        // The first two entries share one PdfJpeg, as the file is expected to store its bytes once
        // for both.
        PhotosView view(info, {{colourJpeg, colour, first},
                               {colourJpeg, colour, again},
                               {PdfJpeg::fromData(grey), grey, second},
                               {PdfJpeg::fromData(turned), turned, third}});
        QString error;
        ASSERT_TRUE(PrintOperation::writePdf(view, view.printInfo(), path, &error)) << error.toStdString();

        // The colour photo once though drawn twice, the grey one, and the turned one as Qt's engine writes
        // it.
        const QList<PdfImage> images = pdfImages(path);
        ASSERT_EQ(images.size(), 3);
        int asStored = 0;
        // The order of images in the file is left open: each is recognised by its raw bytes, which
        // have to equal the stored JPEG exactly.
        for (const PdfImage &image : images) {
            // A 64 by 1 image would be a marker still standing where a JPEG should have taken its
            // place.
            EXPECT_NE(QSize(image.width, image.height), QSize(64, 1)) << "no marker is left";
            EXPECT_FALSE(image.hasSoftMask);
            if (image.rawData == colour) {
                ++asStored;
                EXPECT_EQ(image.filter, "/DCTDecode");
                EXPECT_EQ(QSize(image.width, image.height), QSize(320, 240));
                EXPECT_EQ(image.colorSpace, "/DeviceRGB");
            } else if (image.rawData == grey) {
                ++asStored;
                EXPECT_EQ(image.filter, "/DCTDecode");
                EXPECT_EQ(image.colorSpace, "/DeviceGray");
            }
        }
        // Just the colour and the grey photo match; the turned one was encoded anew, so it counts
        // among the three images but not here.
        EXPECT_EQ(asStored, 2);
        // Each shows where it was drawn, the right way up.
        EXPECT_LT(pdfRegionDifference(path, first, picture), 6);
        EXPECT_LT(pdfRegionDifference(path, again, picture), 8);
        EXPECT_LT(pdfRegionDifference(path, second, greyPicture.convertToFormat(QImage::Format_RGB32)), 6);
        // The expected picture is decoded with QImage::fromData, the same way as in the view's
        // fallback, so both sides treat the EXIF block alike.
        EXPECT_LT(pdfRegionDifference(path, third, QImage::fromData(turned)), 8);
    }
}

TEST(PdfJpeg, DrawsNothingOutsideABookThatEmbedsThem)
{
    const PdfJpeg jpeg = PdfJpeg::fromData(jpegOf(quarteredPicture({64, 48})));
    ASSERT_FALSE(jpeg.isNull());
    // A painter on a plain QImage has no PDF to take the JPEG, so draw has to answer false and
    // leave the sheet alone. The pixel checked at (40, 30) lies inside the rectangle, which spans
    // 10 to 74 across and 10 to 58 down.
    QImage sheet(200, 200, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    EXPECT_FALSE(jpeg.draw(painter, QRectF(10, 10, 64, 48)));
    painter.end();
    EXPECT_EQ(sheet.pixel(40, 30), qRgb(255, 255, 255));
}

TEST(PdfJpeg, AMarkerNotFoundLeavesTheFileAsItWas)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("plain.pdf"));
    const QByteArray colour = jpegOf(quarteredPicture({64, 48}));
    // The photo goes in with a null PdfJpeg and is painted decoded, so the written file has no
    // marker to be found.
    PhotosView view(letter(path), {{PdfJpeg(), colour, QRectF(10, 10, 64, 48)}});
    ASSERT_TRUE(PrintOperation::writePdf(view, view.printInfo(), path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // embedInto changes its first argument in place; the untouched copy in `written` shows whether
    // a failure left anything behind.
    QByteArray pdf = written;
    QHash<QByteArray, PdfJpeg::Embedded> jpegs;
    // The length is passed because the key contains zero bytes, where a plain C string would end.
    jpegs.insert(QByteArray("\x4B\x56\x00\x00\x00\x00\x00\x07", 8), {colour, QSize(64, 48), 3});
    QString error;
    EXPECT_FALSE(PdfJpeg::embedInto(pdf, jpegs, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(pdf, written);
    // Bytes that are no PDF at all must fail the same way, with the buffer unchanged.
    QByteArray notPdf("not a PDF");
    EXPECT_FALSE(PdfJpeg::embedInto(notPdf, jpegs, &error));
    EXPECT_EQ(notPdf, "not a PDF");
}
