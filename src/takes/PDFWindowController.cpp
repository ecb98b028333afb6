/*
 * Shows one background at a time in a scroll area, with a new drawing layer over it. A chosen file
 * passes through choose, showFile and showData, which decodes the bytes and hands them to showPdf
 * or showPhoto; a blank page is built by addDrawing directly. Each of the three drops the document
 * or picture it does not use, calls setDocumentView, and only then creates the widgets inside the
 * new view. Zooming tells a PDF from a photo by pdfView_; the page count and the shown image go by
 * pdf_ and picture_.
 */
#include "takes/PDFWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "ui/Alerts.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <poppler-qt6.h>

namespace {
// The page and its margin on both sides: 612 + 2 * 10 = 632 wide, 792 + 2 * 10 = 812 high.
constexpr QSize kBlankArea(632, 812);
constexpr QRect kBlankPage(10, 10, 612, 792);
} // namespace

// The grey area around a blank page.
class BlankPageArea : public QWidget {
public:
    BlankPageArea() { setObjectName(QStringLiteral("contentViewView")); }

protected:
    void paintEvent(QPaintEvent *event) override { QPainter(this).fillRect(event->rect(), QColor(Qt::gray)); }
};

// The pages of a PDF one under the other, each the size of the first page's crop box at the view's scale,
// with no gap between them; only the pages in sight are drawn.
class PdfPagesView : public QWidget {
public:
    PdfPagesView(Poppler::Document *pdf, QSizeF page, QWidget *parent)
        : QWidget(parent), pdf_(pdf), page_(page)
    {
        setObjectName(QStringLiteral("pdfView"));
    }
    // Drops the cached pages, as they were rendered for the old scale. The widget's own size is
    // left to setPdfScale, which does both together.
    void setScale(double scale)
    {
        scale_ = scale;
        rendered_.clear();
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::white);
        const double height = page_.height() * scale_;
        // A first page that could not be loaded gives QSizeF(), whose height is -1; this stops it,
        // and a zero height, before the divisions below.
        if (height <= 0)
            return;
        // With pages 792 high at scale 1.0, an exposed strip from y 800 to 1599 gives pages 1 (800
        // / 792) to 2 (1599 / 792). The limits keep the numbers within the document.
        const int first = std::max(0, int(event->rect().top() / height));
        const int last = std::min(pdf_->numPages() - 1, int(event->rect().bottom() / height));
        for (int n = first; n <= last; ++n) {
            auto found = rendered_.find(n);
            if (found == rendered_.end()) {
                std::unique_ptr<Poppler::Page> page(pdf_->page(n));
                // A PDF point is 1/72 inch, so 72 dpi gives one pixel per point; scale 1.5 at
                // pixel ratio 2 needs 216 dpi. The ratio set on the image makes it draw at its
                // logical size. A page that fails to load is cached as a null image until the
                // scale changes.
                const double dpi = 72.0 * scale_ * devicePixelRatioF();
                QImage image = page ? page->renderToImage(dpi, dpi) : QImage();
                image.setDevicePixelRatio(devicePixelRatioF());
                found = rendered_.insert(n, image);
            }
            painter.drawImage(QPointF(0, n * height), *found);
        }
    }

private:
    // Borrowed from the controller's pdf_. The controller frees that document shortly before
    // setDocumentView deletes this view, so nothing may process paint events in between.
    Poppler::Document *pdf_;
    QSizeF page_;
    double scale_ = 1.0;
    QHash<int, QImage> rendered_;
};

PDFWindowController::PDFWindowController(const QString &windowNibName, QObject *parent)
    : WindowController(windowNibName, parent)
{
}

// Defined here because the header only declares Poppler::Document, and unique_ptr needs the
// complete type to delete it.
PDFWindowController::~PDFWindowController() = default;

QWidget *PDFWindowController::loadWindow()
{
    auto *window = new QWidget;
    window->setObjectName(windowNibName());
    window->resize(700, 800);
    auto *layout = new QVBoxLayout(window);
    auto *controls = new QHBoxLayout;
    auto button = [window, controls](QPushButton *&outlet, const char *name, const QString &title) {
        outlet = new QPushButton(title, window);
        outlet->setObjectName(QString::fromLatin1(name));
        controls->addWidget(outlet);
    };
    button(cmdSelectImage, "cmdSelectImage", localized(QStringLiteral("Photo...")));
    button(cmdSelectPDF, "cmdSelectPDF", localized(QStringLiteral("PDF...")));
    button(cmdAddDrawing, "cmdAddDrawing", localized(QStringLiteral("Blank Page")));
    controls->addStretch();
    button(cmdZoomOut, "cmdZoomOut", QStringLiteral("-"));
    button(cmdZoomIn, "cmdZoomIn", QStringLiteral("+"));
    layout->addLayout(controls);
    scrVertical = new QScrollArea(window);
    scrVertical->setObjectName(QStringLiteral("scrVertical"));
    scrVertical->setWidgetResizable(false);
    layout->addWidget(scrVertical, 1);
    connect(cmdSelectImage, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("selectImage:"), [this] { selectImage(cmdSelectImage); }); });
    connect(cmdSelectPDF, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("selectPDF:"), [this] { selectPDF(cmdSelectPDF); }); });
    connect(cmdAddDrawing, &QPushButton::clicked, this, [this] { addDrawing(cmdAddDrawing); });
    connect(cmdZoomIn, &QPushButton::clicked, this, [this] { zoomIn(cmdZoomIn); });
    connect(cmdZoomOut, &QPushButton::clicked, this, [this] { zoomOut(cmdZoomOut); });
    return window;
}

void PDFWindowController::windowDidLoad()
{
    // A factor, not a percentage: 1.0 is the photo's own size. showPhoto does not reset it, so the
    // next photo opens at the factor reached with the last one.
    currentZoomPercentage_ = 1.0f;
}

QWidget *PDFWindowController::documentView() const
{
    return scrVertical ? scrVertical->widget() : nullptr;
}

void PDFWindowController::setDocumentView(QWidget *view)
{
    // each choice replaces what the scroll view showed
    imgPhoto_ = nullptr;
    pdfView_ = nullptr;
    contentViewView_ = nullptr;
    drawingView_ = nullptr;
    // setWidget takes ownership of the view and deletes the previous one with its children, which
    // is why the pointers to them are cleared above. Callers set their new pointers after this
    // call, or they would be lost.
    scrVertical->setWidget(view);
    view->show();
}

bool PDFWindowController::showFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return showData(file.readAll(), QFileInfo(path).fileName());
}

bool PDFWindowController::showData(const QByteArray &data, const QString &fileName)
{
    window();
    // The ending alone picks the decoder, in any case: "A.PDF" goes to Poppler, any other name to
    // QImage. A refusal returns before the background or title changes. Refusing zero pages also
    // lets showPdf ask for page 0.
    if (fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        auto pdf = Poppler::Document::loadFromData(data);
        if (!pdf || pdf->isLocked() || pdf->numPages() == 0)
            return false;
        showPdf(std::move(pdf));
    } else {
        QImage image;
        if (!image.loadFromData(data))
            return false;
        showPhoto(image);
    }
    window()->setWindowTitle(fileName);
    return true;
}

bool PDFWindowController::choose(const QStringList &types, bool photo)
{
    const PanelResult chosen =
        ModalRunner::current().openPanel(localized(QStringLiteral("Choose a Photo or PDF")), types,
                                         QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (!chosen.accepted || chosen.path().isEmpty())
        return false;
    const bool pdf = chosen.path().endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
    // With photo false, a name without the .pdf ending is refused before the file is opened; with
    // it true, either kind may pass. A cancelled panel has already returned without a message.
    if ((photo || pdf) && showFile(chosen.path()))
        return true;
    Alerts::messageOnly(QStringLiteral("Attachment"), QStringLiteral("The file cannot be shown."));
    return false;
}

bool PDFWindowController::openDocument(QObject *)
{
    return choose(
        {QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")}, true);
}

bool PDFWindowController::selectImage(QObject *)
{
    return choose({QStringLiteral("jpg"), QStringLiteral("png")}, true);
}

bool PDFWindowController::selectPDF(QObject *)
{
    return choose({QStringLiteral("pdf")}, false);
}

void PDFWindowController::showPhoto(const QImage &image)
{
    pdf_.reset();
    picture_ = image;
    // The photo editor: the picture with the drawing layer over it, at the photo's size times the zoom.
    auto *editor = new QWidget;
    editor->setObjectName(QStringLiteral("PhotoEditorViewController"));
    setDocumentView(editor);
    imgPhoto_ = new QLabel(editor);
    imgPhoto_->setObjectName(QStringLiteral("imgPhoto"));
    imgPhoto_->setScaledContents(true);
    imgPhoto_->setPixmap(QPixmap::fromImage(image));
    drawingView_ = new DrawingView(QRect(QPoint(), image.size()), false, editor);
    drawingView_->setDelegate(this);
    originalSize_ = image.size();
    layoutPhoto();
}

void PDFWindowController::layoutPhoto()
{
    if (!imgPhoto_)
        return;
    // Worked out from the original size each time, so rounding does not add up over many zooms:
    // 400 x 300 at 1.1 gives 440 x 330.
    const QSize size = (originalSize_ * double(currentZoomPercentage_)).toSize();
    documentView()->resize(size);
    imgPhoto_->setGeometry(QRect(QPoint(), size));
    drawingView_->setGeometry(QRect(QPoint(), size));
}

void PDFWindowController::showPdf(std::unique_ptr<Poppler::Document> pdf)
{
    picture_ = QImage();
    pdf->setRenderHint(Poppler::Document::Antialiasing);
    pdf->setRenderHint(Poppler::Document::TextAntialiasing);
    std::unique_ptr<Poppler::Page> first(pdf->page(0));
    const QSizeF page = first ? first->pageSizeF() : QSizeF();
    pdf_ = std::move(pdf);
    auto *container = new QWidget;
    container->setObjectName(QStringLiteral("contentViewView"));
    setDocumentView(container);
    contentViewView_ = container;
    // continuous pages, one under the other, no margins between them
    originalPDFSize_ = QSizeF(page.width(), page.height() * pdf_->numPages());
    auto *pages = new PdfPagesView(pdf_.get(), page, container);
    pdfView_ = pages;
    drawingView_ = new DrawingView(QRect(QPoint(), originalPDFSize_.toSize()), false, container);
    drawingView_->setDelegate(this);
    pdfScale_ = 1.0;
    setPdfScale(1.0);
    drawingView_->raise();
    scrVertical->setFocus();
    window()->resize(int(originalPDFSize_.width()) + 200, window()->height());
}

void PDFWindowController::setPdfScale(double scale)
{
    if (!pdfView_)
        return;
    pdfScale_ = scale;
    static_cast<PdfPagesView *>(pdfView_)->setScale(scale);
    // Three pages of 612 x 792 make 612 x 2376; at 1.1 that is 673.2 x 2613.6, rounded to 673 x
    // 2614. The drawing layer gets the same rectangle as the pages, so both cover the same area.
    const QSize size = (originalPDFSize_ * scale).toSize();
    contentViewView_->resize(size);
    pdfView_->setGeometry(QRect(QPoint(), size));
    drawingView_->setGeometry(QRect(QPoint(), size));
}

void PDFWindowController::addDrawing(QObject *)
{
    pdf_.reset();
    picture_ = QImage();
    auto *container = new BlankPageArea;
    container->setFixedSize(kBlankArea);
    setDocumentView(container);
    contentViewView_ = container;
    drawingView_ = new DrawingView(kBlankPage, true, container);
    drawingView_->setDelegate(this);
    drawingView_->show();
    scrVertical->setBackgroundRole(QPalette::Dark);
    scrVertical->setFocus();
}

void PDFWindowController::zoomIn(QObject *)
{
    // The steps do not undo each other: one in and one out leave 1.1 * 0.9 = 0.99.
    if (pdfView_) {
        setPdfScale(pdfScale_ * 1.1);
        return;
    }
    currentZoomPercentage_ = float(double(currentZoomPercentage_) * 1.1);
    layoutPhoto();
}

void PDFWindowController::zoomOut(QObject *)
{
    if (pdfView_) {
        setPdfScale(pdfScale_ * 0.9);
        return;
    }
    currentZoomPercentage_ = float(double(currentZoomPercentage_) * 0.9);
    layoutPhoto();
}

void PDFWindowController::drawingViewScrollWheel(QWheelEvent *event)
{
    // the background under the layer scrolls
    QCoreApplication::sendEvent(scrVertical->verticalScrollBar(), event);
}

int PDFWindowController::pageCount() const
{
    return pdf_ ? pdf_->numPages() : (picture_.isNull() ? 0 : 1);
}

QImage PDFWindowController::shownImage() const
{
    // Rendered afresh without the screen's pixel ratio, so a 612 x 792 page at 1.0 gives 612 x 792
    // pixels on any screen. The drawing layer is in neither kind of image.
    if (pdf_) {
        std::unique_ptr<Poppler::Page> page(pdf_->page(0));
        return page ? page->renderToImage(72.0 * pdfScale_, 72.0 * pdfScale_) : QImage();
    }
    if (picture_.isNull())
        return {};
    return picture_.scaled((originalSize_ * double(currentZoomPercentage_)).toSize(), Qt::IgnoreAspectRatio,
                           Qt::SmoothTransformation);
}
