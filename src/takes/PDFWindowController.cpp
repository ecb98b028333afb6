#include "takes/PDFWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "ui/Alerts.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <poppler-qt6.h>

PDFWindowController::PDFWindowController(const QString &windowNibName, QObject *parent)
    : WindowController(windowNibName, parent)
{
}

PDFWindowController::~PDFWindowController() = default;

QWidget *PDFWindowController::loadWindow()
{
    auto *window = new QWidget;
    window->setObjectName(windowNibName());
    window->resize(640, 800);
    auto *layout = new QVBoxLayout(window);
    auto *controls = new QHBoxLayout;
    spnPage = new QSpinBox(window);
    spnPage->setObjectName(QStringLiteral("spnPage"));
    spnPage->setMinimum(1);
    cmdZoomOut = new QPushButton(QStringLiteral("-"), window);
    cmdZoomOut->setObjectName(QStringLiteral("cmdZoomOut"));
    cmdZoomIn = new QPushButton(QStringLiteral("+"), window);
    cmdZoomIn->setObjectName(QStringLiteral("cmdZoomIn"));
    controls->addWidget(new QLabel(localized(QStringLiteral("Page")), window));
    controls->addWidget(spnPage);
    controls->addStretch();
    controls->addWidget(cmdZoomOut);
    controls->addWidget(cmdZoomIn);
    layout->addLayout(controls);
    svContent = new QScrollArea(window);
    lblContent = new QLabel(svContent);
    lblContent->setAlignment(Qt::AlignCenter);
    svContent->setWidget(lblContent);
    svContent->setWidgetResizable(true);
    layout->addWidget(svContent, 1);
    connect(spnPage, &QSpinBox::valueChanged, this, [this](int value) { setPage(value - 1); });
    connect(cmdZoomIn, &QPushButton::clicked, this, [this] { zoomIn(cmdZoomIn); });
    connect(cmdZoomOut, &QPushButton::clicked, this, [this] { zoomOut(cmdZoomOut); });
    return window;
}

bool PDFWindowController::showFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return showData(file.readAll(), QFileInfo(path).fileName());
}

bool PDFWindowController::openDocument(QObject *)
{
    const PanelResult chosen = ModalRunner::current().openPanel(
        localized(QStringLiteral("Open")),
        {QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")});
    if (!chosen.accepted || chosen.path().isEmpty())
        return false;
    if (showFile(chosen.path()))
        return true;
    Alerts::messageOnly(QStringLiteral("Attachment"), QStringLiteral("The file cannot be shown."));
    return false;
}

bool PDFWindowController::showData(const QByteArray &data, const QString &fileName)
{
    window();
    pdf_.reset();
    picture_ = QImage();
    page_ = 0;
    if (fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        pdf_ = Poppler::Document::loadFromData(data);
        if (!pdf_ || pdf_->isLocked() || pdf_->numPages() == 0) {
            pdf_.reset();
            return false;
        }
        pdf_->setRenderHint(Poppler::Document::Antialiasing);
        pdf_->setRenderHint(Poppler::Document::TextAntialiasing);
    } else if (!picture_.loadFromData(data)) {
        return false;
    }
    window()->setWindowTitle(fileName);
    spnPage->setMaximum(std::max(1, pageCount()));
    spnPage->setEnabled(pageCount() > 1);
    render();
    return true;
}

int PDFWindowController::pageCount() const
{
    return pdf_ ? pdf_->numPages() : (picture_.isNull() ? 0 : 1);
}

void PDFWindowController::setPage(int page)
{
    if (page < 0 || page >= pageCount() || page == page_)
        return;
    page_ = page;
    render();
}

void PDFWindowController::zoomIn(QObject *)
{
    zoom_ = std::min(zoom_ * 1.25, 8.0);
    render();
}

void PDFWindowController::zoomOut(QObject *)
{
    zoom_ = std::max(zoom_ / 1.25, 0.125);
    render();
}

void PDFWindowController::render()
{
    if (pdf_) {
        std::unique_ptr<Poppler::Page> page(pdf_->page(page_));
        shown_ = page ? page->renderToImage(72.0 * zoom_, 72.0 * zoom_) : QImage();
    } else if (!picture_.isNull()) {
        shown_ = picture_.scaled(picture_.size() * zoom_, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    } else {
        shown_ = QImage();
    }
    lblContent->setPixmap(QPixmap::fromImage(shown_));
}
