#pragma once

// The baseline of the report benchmarks: a report's words read back from its PDF (untimed) and drawn at the
// same places by a bare QPdfWriter pass, the least any report of these words must do; and the measure that
// prints "median NAME ms", "bare NAME ms" and "ratio NAME X" lines of a report against it.

#include "BenchTiming.h"
#include "support/PdfText.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <functional>

// Draws every word of `pdf` at its place (Helvetica 10 unless told) into a new PDF, then on each page what
// `drawPage` adds.
inline bool writeBare(const PdfText &pdf, const QString &path,
                      const QString &family = QStringLiteral("Helvetica"), int pixelSize = 10,
                      const std::function<void(QPainter &)> &drawPage = {})
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(pdf.page(0).size, QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    QFont font(family);
    font.setPixelSize(pixelSize);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    for (int p = 0; p < pdf.pageCount(); ++p) {
        if (p > 0 && !writer.newPage())
            return false;
        for (const PdfWord &word : pdf.page(p).words)
            painter.drawText(QPointF(word.box.left(), word.box.top() + metrics.ascent()), word.text);
        if (drawPage)
            drawPage(painter);
    }
    return painter.end();
}

// Times `write` (which writes the PDF at `path`) over the rounds, then the bare pass of the words it wrote.
inline void measureAgainstBare(const char *name, int rounds, const QString &path,
                               const std::function<bool()> &write)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i)
        times.push_back(timeMs([&] { write(); }));
    const PdfText pdf = PdfText::load(path);
    if (!pdf.isValid() || pdf.pageCount() == 0) {
        std::printf("failed %s\n", name);
        return;
    }
    std::vector<double> bare;
    const QString barePath = path + QStringLiteral(".bare.pdf");
    for (int i = 0; i < rounds; ++i)
        bare.push_back(timeMs([&] { writeBare(pdf, barePath); }));
    const double m = median(times);
    const double b = median(bare);
    std::printf("median %s %.1f ms (%d pages)\nbare %s %.1f ms\nratio %s %.2f\n", name, m, pdf.pageCount(),
                name, b, name, m / b);
}
