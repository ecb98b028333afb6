// The drawing attachment window, opened by the scene window's file button: a photo zoomed in steps, a PDF
// shown page under page at its own scale, a blank letter page, and the drawing layer over each, which hands
// the scroll wheel to the background and changes nothing on clicks, drags and keys.

#include "scenes_window/SceneWindowFixture.h"
#include "support/Screenshot.h"

#include "takes/PDFWindowController.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// Opens the drawing window the way a user does and compares sizes, zoom, scroll position and
// grabbed pixels with computed values. The helpers write a photo or a PDF into the temporary
// folder. openWithFile then builds a one-scene document, queues the file chooser's answer, clicks
// the button in the scene window and asks the document for the resulting window. The tests work on
// that window's background view and on the drawing layer over it, whose sizes have to stay in
// step.
class DrawingWindowTest : public SceneWindowTest {
protected:
    QString writePhoto(const QString &name, QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(70, 110, 160));
        QPainter painter(&image);
        painter.fillRect(QRect(0, size.height() / 2, size.width(), size.height() / 2), QColor(90, 140, 60));
        // Painting has to end before the image is saved. The file format follows from the suffix
        // of the name, so callers choose PNG or JPEG by it.
        painter.end();
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // A PDF of letter pages, each with a heading.
    QString writeLetterPdf(const QString &name, int pages)
    {
        const QString path = dir.filePath(name);
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        // With no margins and 72 units to the inch, one drawing unit is one point and a page is
        // exactly 612 by 792. All of this is set before the painter starts the first page.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(72);
        QPainter painter(&writer);
        for (int n = 0; n < pages; ++n) {
            // The writer begins with a page of its own, so three pages need two calls; a call
            // before the first would leave a blank sheet in front.
            if (n > 0)
                writer.newPage();
            painter.setFont(QFont(QStringLiteral("Helvetica"), 18));
            painter.drawText(QPointF(72, 100), QStringLiteral("Set plan, page %1").arg(n + 1));
            painter.drawRect(QRectF(72, 140, 468, 300));
        }
        // Ending the painter completes the file before its path is handed out.
        painter.end();
        return path;
    }
    PDFWindowController *openWithFile(const QString &path)
    {
        addScene(QStringLiteral("12"));
        Document *document = openBuilt();
        auto *window = openRow(document, 0);
        EXPECT_NE(window, nullptr);
        if (!window)
            return nullptr;
        // The answer must be waiting before the click, since the chooser opens during it. An empty
        // path stands for a cancelled chooser.
        runner().answerPanel(path.isEmpty() ? QStringList() : QStringList{path}); // none: cancelled
        window->cmdAttachmentFile->click();
        return document->windowControllerOfType<PDFWindowController>();
    }
};

} // namespace

TEST_F(DrawingWindowTest, APhotoZoomsInStepsUnderItsDrawingLayer)
{
    PDFWindowController *shown = openWithFile(writePhoto(QStringLiteral("Barn.png"), QSize(400, 300)));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->originalSize(), QSizeF(400, 300));
    ASSERT_NE(shown->drawingView(), nullptr);
    EXPECT_FALSE(shown->drawingView()->isBlankPage());
    const struct {
        const char *steps;
        double factor;
    } cases[] = {{"+++", 1.331}, {"-", 1.331 * 0.9}, {"--", 1.331 * 0.9 * 0.81}};
    // The zoom carries over from case to case: 1.1 cubed is 1.331, one step out makes it 1.1979,
    // and two more make it about 0.9703.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.steps);
        for (const char *s = c.steps; *s; ++s)
            (*s == '+' ? shown->cmdZoomIn : shown->cmdZoomOut)->click();
        EXPECT_NEAR(shown->zoom(), c.factor, 1e-4);
        // The size comes from the original size times the total factor, so rounding does not add
        // up over the steps: 400 by 300 at 1.331 is 532 by 399.
        EXPECT_EQ(shown->documentView()->size(), (QSizeF(400, 300) * c.factor).toSize());
        EXPECT_EQ(shown->drawingView()->size(), shown->documentView()->size());
    }
}

TEST_F(DrawingWindowTest, ZoomingInThenOutGivesAboutPointNineNine)
{
    PDFWindowController *shown = openWithFile(writePhoto(QStringLiteral("Yard.jpg"), QSize(200, 100)));
    ASSERT_NE(shown, nullptr);
    shown->cmdZoomIn->click();
    shown->cmdZoomOut->click();
    // A step multiplies the current zoom by 1.1 or 0.9, which are not inverses: 1.1 * 0.9 = 0.99.
    EXPECT_NEAR(shown->zoom(), 0.99, 1e-6);
}

TEST_F(DrawingWindowTest, APdfShowsItsPagesOneUnderAnotherAndFollowsItsScale)
{
    PDFWindowController *shown = openWithFile(writeLetterPdf(QStringLiteral("Plans.pdf"), 3));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->pageCount(), 3);
    // Three pages of 792 points make 2376, with no gap between them.
    EXPECT_EQ(shown->originalPDFSize(), QSizeF(612, 2376));
    EXPECT_EQ(shown->documentView()->size(), QSize(612, 2376));
    // The window is 200 wider than the page.
    EXPECT_EQ(shown->window()->width(), 812);
    EXPECT_EQ(shown->drawingView()->size(), QSize(612, 2376));
    shown->setPdfScale(1.5);
    EXPECT_EQ(shown->documentView()->size(), QSize(918, 3564));
    shown->setPdfScale(1.0);

    // The wheel over the layer scrolls the pages under it; clicks, drags and keys change nothing.
    shown->window()->resize(812, 600);
    // Lets the resize reach the layout, so the scroll bar has its new range before it is read.
    QCoreApplication::processEvents();
    QScrollBar *bar = shown->scrVertical->verticalScrollBar();
    // Without a range to scroll in, the wheel check below would prove nothing.
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), 0);
    const QPointF at(100, 100);
    // A negative angle turns the wheel towards the user, which scrolls down; 240 is two usual
    // notches of 120.
    QWheelEvent wheel(at, shown->drawingView()->mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(shown->drawingView(), &wheel);
    EXPECT_GT(bar->value(), 0);
    const int scrolled = bar->value();
    // Taken after the scroll, so that a difference later could come just from the click and the
    // keys.
    const QImage before = shown->documentView()->grab().toImage();
    QTest::mouseClick(shown->drawingView(), Qt::LeftButton, {}, QPoint(50, 50));
    QTest::keyClicks(shown->drawingView(), QStringLiteral("xy"));
    EXPECT_EQ(bar->value(), scrolled);
    EXPECT_EQ(shown->documentView()->grab().toImage(), before);
    bar->setValue(0);
    EXPECT_FALSE(saveScreenshot(shown->window(), QStringLiteral("PDFWindowController")).isEmpty());
}

TEST_F(DrawingWindowTest, ABlankPageIsABlueLetterPageOnAGreyArea)
{
    PDFWindowController *shown = openWithFile(writePhoto(QStringLiteral("Barn.png"), QSize(60, 20)));
    ASSERT_NE(shown, nullptr);
    shown->cmdAddDrawing->click();
    ASSERT_NE(shown->drawingView(), nullptr);
    EXPECT_TRUE(shown->drawingView()->isBlankPage());
    // The page has a border of 10 on all sides: 612 + 20 by 792 + 20. The size of the photo shown
    // before plays no part.
    EXPECT_EQ(shown->documentView()->size(), QSize(632, 812));
    EXPECT_EQ(shown->drawingView()->geometry(), QRect(10, 10, 612, 792));
    const QImage area = shown->documentView()->grab().toImage();
    // This point lies well inside the page, and the next one at (4, 4) within the 10 wide border.
    EXPECT_EQ(area.pixelColor(300, 400), QColor(Qt::blue));
    EXPECT_EQ(area.pixelColor(4, 4), QColor(Qt::gray));
    // Without an owner the wheel goes nowhere.
    shown->drawingView()->setDelegate(nullptr);
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(shown->drawingView(), &wheel);
    EXPECT_TRUE(wheel.isAccepted());
    // A cancelled choice keeps the page.
    runner().answerPanel(QStringList());
    shown->cmdSelectPDF->click();
    EXPECT_TRUE(shown->drawingView()->isBlankPage());
}

// The scene window's file button opens the window even when no file is chosen: a blank page can be started
// there.
TEST_F(DrawingWindowTest, TheFileButtonOpensTheWindowForABlankPageWithoutAFile)
{
    PDFWindowController *shown = openWithFile(QString());
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->window()->isVisible());
    // After a cancelled choice there is no layer until a drawing is started, so code using
    // drawingView must expect null.
    EXPECT_EQ(shown->drawingView(), nullptr);
    shown->cmdAddDrawing->click();
    ASSERT_NE(shown->drawingView(), nullptr);
    EXPECT_TRUE(shown->drawingView()->isBlankPage());
    EXPECT_EQ(shown->drawingView()->geometry(), QRect(10, 10, 612, 792));
}
