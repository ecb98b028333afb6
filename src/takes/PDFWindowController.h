#pragma once

// The drawing attachment window: a background on which the user is to draw (a photo, a PDF shown page under
// page, or a blank letter page), with the drawing layer over it. The photo zooms in steps of 1.1 and 0.9; the
// PDF follows its own scale. Nothing chosen or drawn here is stored.

#include "lining/DrawingView.h"
#include "platform/appkit/WindowController.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;

namespace Poppler {
class Document;
}

class PDFWindowController : public WindowController, public DrawingViewDelegate {
    Q_OBJECT
public:
    // initWithWindowNibName:
    explicit PDFWindowController(const QString &windowNibName = QStringLiteral("PDFWindowController"),
                                 QObject *parent = nullptr);
    ~PDFWindowController() override;

    // The background from a file (its name says which kind); false when it cannot be read, and nothing
    // changes.
    bool showData(const QByteArray &data, const QString &fileName);
    bool showFile(const QString &path);
    // openDocument: a photo or PDF chosen through the open panel; false when none was chosen or the chosen
    // file cannot be shown (the user is told).
    bool openDocument(QObject *sender = nullptr);
    // selectImage:, selectPDF:: the same, for one kind only.
    bool selectImage(QObject *sender = nullptr);
    bool selectPDF(QObject *sender = nullptr);
    // addDrawing: a blank letter page (612 x 792) with a 10-point margin on a grey 632 x 812 area.
    void addDrawing(QObject *sender = nullptr);
    // zoomImage: and zoomOut: the photo's factor times 1.1 or 0.9; a PDF's scale likewise.
    void zoomIn(QObject *sender = nullptr);
    void zoomOut(QObject *sender = nullptr);
    // zoomChanged: the PDF's scale; the container follows it.
    void setPdfScale(double scale);
    void drawingViewScrollWheel(QWheelEvent *event) override;

    int pageCount() const;
    double zoom() const { return currentZoomPercentage_; }
    double pdfScale() const { return pdfScale_; }
    QSizeF originalSize() const { return originalSize_; }
    QSizeF originalPDFSize() const { return originalPDFSize_; }
    // The photo as shown now (at its zoom), or the first page of the PDF at its scale.
    QImage shownImage() const;
    // The scroll view's document view: the photo editor, the PDF container or the blank page's.
    QWidget *documentView() const;
    DrawingView *drawingView() const { return drawingView_; }

    QScrollArea *scrVertical = nullptr;
    QPushButton *cmdSelectImage = nullptr;
    QPushButton *cmdSelectPDF = nullptr;
    QPushButton *cmdAddDrawing = nullptr;
    QPushButton *cmdZoomIn = nullptr;
    QPushButton *cmdZoomOut = nullptr;

protected:
    QWidget *loadWindow() override;
    void windowDidLoad() override;

private:
    bool choose(const QStringList &types, bool photo);
    void showPhoto(const QImage &image);
    void showPdf(std::unique_ptr<Poppler::Document> pdf);
    void setDocumentView(QWidget *view);
    void layoutPhoto();

    std::unique_ptr<Poppler::Document> pdf_;
    QImage picture_;
    QLabel *imgPhoto_ = nullptr;
    QWidget *pdfView_ = nullptr;
    QWidget *contentViewView_ = nullptr;
    DrawingView *drawingView_ = nullptr;
    QSizeF originalSize_;
    QSizeF originalPDFSize_;
    float currentZoomPercentage_ = 1.0f;
    double pdfScale_ = 1.0;
};
