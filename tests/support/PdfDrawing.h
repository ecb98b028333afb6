#pragma once

// What a written PDF page draws besides its text and images: each path it strokes or fills (rules, frames,
// circles, shading), read through Poppler's painter back end into a PaintRecorder, in points from the
// page's top left, in the order the page draws them.

#include "support/PaintRecorder.h"

#include <QList>
#include <QPainter>
#include <memory>
#include <poppler/qt6/poppler-qt6.h>

// The strokes and fills of `page` of `document`, each with the path, pen or brush it is drawn with.
inline QList<PaintRecorder::Op> drawingOf(Poppler::Document &document, const Poppler::Page &page)
{
    PaintRecorder recorder(page.pageSizeF());
    const Poppler::Document::RenderBackend backend = document.renderBackend();
    document.setRenderBackend(Poppler::Document::QPainterBackend);
    {
        QPainter painter(&recorder);
        page.renderToPainter(&painter, 72, 72);
    }
    document.setRenderBackend(backend);
    QList<PaintRecorder::Op> drawing;
    for (const PaintRecorder::Op &op : recorder.ops())
        if (op.kind == PaintRecorder::Op::Kind::Stroke || op.kind == PaintRecorder::Op::Kind::Fill)
            drawing << op;
    return drawing;
}

// The drawing of every page of the PDF at `path` (drawingOf), page by page; empty when it cannot be read.
inline QList<QList<PaintRecorder::Op>> drawingOfPages(const QString &path)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    QList<QList<PaintRecorder::Op>> pages;
    if (!document || document->isLocked())
        return pages;
    for (int index = 0; index < document->numPages(); ++index) {
        const std::unique_ptr<Poppler::Page> page = document->page(index);
        pages << (page ? drawingOf(*document, *page) : QList<PaintRecorder::Op>());
    }
    return pages;
}
