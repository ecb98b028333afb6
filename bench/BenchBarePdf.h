#pragma once

#include "support/PdfText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

// Draws every word of `pdf` at its place with Helvetica 10 into a new PDF: the least any report of these
// words must do. The baseline of the report benchmarks.
inline bool writeBarePdf(const PdfText &pdf, const QString &path)
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(pdf.page(0).size, QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(10);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    for (int p = 0; p < pdf.pageCount(); ++p) {
        if (p > 0 && !writer.newPage())
            return false;
        for (const PdfWord &word : pdf.page(p).words)
            painter.drawText(QPointF(word.box.left(), word.box.top() + metrics.ascent()), word.text);
    }
    return painter.end();
}
