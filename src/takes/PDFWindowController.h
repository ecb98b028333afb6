#pragma once

#include "platform/appkit/WindowController.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace Poppler {
class Document;
}

// A window that shows a picture (jpg, png) or a PDF, page by page, with zoom and page controls.
class PDFWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:
    explicit PDFWindowController(const QString &windowNibName = QStringLiteral("PDFWindowController"),
                                 QObject *parent = nullptr);
    ~PDFWindowController() override;

    // Shows the file's contents (its name says which kind); false when they cannot be read.
    bool showData(const QByteArray &data, const QString &fileName);
    bool showFile(const QString &path);
    // Asks for a picture or PDF through the open panel and shows it; false when none was chosen or the
    // chosen file cannot be shown (the user is told).
    // openDocument:
    bool openDocument(QObject *sender = nullptr);
    int pageCount() const;
    int currentPage() const { return page_; }
    void setPage(int page);
    void zoomIn(QObject *sender = nullptr);
    void zoomOut(QObject *sender = nullptr);
    double zoom() const { return zoom_; }
    // The page or picture as shown now.
    QImage shownImage() const { return shown_; }

    QScrollArea *svContent = nullptr;
    QLabel *lblContent = nullptr;
    QSpinBox *spnPage = nullptr;
    QPushButton *cmdZoomIn = nullptr;
    QPushButton *cmdZoomOut = nullptr;

protected:
    QWidget *loadWindow() override;

private:
    void render();

    std::unique_ptr<Poppler::Document> pdf_;
    QImage picture_;
    QImage shown_;
    int page_ = 0;
    double zoom_ = 1.0;
};
