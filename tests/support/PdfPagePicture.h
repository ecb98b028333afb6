#pragma once

#include "support/SourcePaths.h"

#include <QDir>
#include <QImage>
#include <QString>
#include <memory>
#include <poppler/qt6/poppler-qt6.h>

// Saves the first page of the PDF at `pdfPath` (page `index` from 0 when given) as `name`.png: in
// docs/screenshots of the source tree when KORVANE_SCREENSHOTS is set, else in the build folder. The saved
// file's path; empty when it failed.
inline QString savePdfFirstPage(const QString &pdfPath, const QString &name, int index = 0)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(pdfPath);
    if (!document)
        return {};
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    const std::unique_ptr<Poppler::Page> page = document->page(index);
    if (!page)
        return {};
    const QImage image = page->renderToImage(110, 110);
    const QString folder = qEnvironmentVariableIsSet("KORVANE_SCREENSHOTS")
                               ? sourceTreePath(QStringLiteral("docs/screenshots"))
                               : buildTreePath(QStringLiteral("screenshots"));
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    return image.save(path, "PNG") ? path : QString();
}
