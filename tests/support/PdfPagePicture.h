#pragma once

#include "support/SourcePaths.h"

#include <QDir>
#include <QImage>
#include <QString>
#include <memory>
#include <poppler/qt6/poppler-qt6.h>

// Page `index` (from 0) of the PDF at `pdfPath` as Poppler renders it at `dpi`, antialiased; a null image
// when it cannot be read.
inline QImage renderedPdfPage(const QString &pdfPath, int index, double dpi)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(pdfPath);
    if (!document)
        return {};
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    const std::unique_ptr<Poppler::Page> page = document->page(index);
    return page ? page->renderToImage(dpi, dpi) : QImage();
}

// Saves the first page of the PDF at `pdfPath` (page `index` from 0 when given) as `name`.png: in
// docs/screenshots of the source tree when KORVANE_SCREENSHOTS is set, else in the build folder. The saved
// file's path; empty when it failed.
inline QString savePdfFirstPage(const QString &pdfPath, const QString &name, int index = 0)
{
    const QImage image = renderedPdfPage(pdfPath, index, 110);
    if (image.isNull())
        return {};
    const QString folder = qEnvironmentVariableIsSet("KORVANE_SCREENSHOTS")
                               ? sourceTreePath(QStringLiteral("docs/screenshots"))
                               : buildTreePath(QStringLiteral("screenshots"));
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    return image.save(path, "PNG") ? path : QString();
}
