#pragma once

// The baseline of the report benchmarks: a report's words and its drawing (rules, frames, circles, shading)
// read back from its PDF (untimed) and drawn at the same places by a bare QPdfWriter pass, the least any
// report of these words and lines must do, the words the report prints in bold drawn in bold too; and the
// measure that prints "median NAME ms", "bare NAME ms" and "ratio NAME X" lines of a report against it.

#include "BenchTiming.h"
#include "support/PdfDrawing.h"
#include "support/PdfText.h"

#include <QElapsedTimer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QXmlStreamReader>

#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

// For each page of `pdf` (read from `path`), whether each of its words prints in a bold face, read back
// with pdftohtml: a word is bold when its middle lies in a run of bold text. Empty, and said on stderr, when
// pdftohtml fails.
using BoldWords = QList<QList<bool>>;
inline BoldWords boldWordsOf(const PdfText &pdf, const QString &path)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftohtml"),
                 {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-stdout"),
                  QStringLiteral("-q"), QStringLiteral("-zoom"), QStringLiteral("1"), path});
    if (!reader.waitForFinished(60000) || reader.exitStatus() != QProcess::NormalExit ||
        reader.exitCode() != 0) {
        std::fprintf(stderr, "pdftohtml could not read %s: the bare pass draws every word plain\n",
                     qPrintable(path));
        return {};
    }
    QList<QList<QRectF>> runs;
    QXmlStreamReader xml(reader.readAllStandardOutput());
    QRectF text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto attributes = xml.attributes();
        const auto number = [&](const char *name) {
            return attributes.value(QLatin1String(name)).toDouble();
        };
        if (xml.name() == QLatin1String("page"))
            runs.append(QList<QRectF>());
        else if (xml.name() == QLatin1String("text"))
            text = QRectF(number("left"), number("top"), number("width"), number("height"));
        else if (xml.name() == QLatin1String("b") && !runs.isEmpty())
            runs.last().append(text);
    }
    BoldWords bold;
    for (int p = 0; p < pdf.pageCount(); ++p) {
        QList<bool> &page = bold.emplace_back();
        for (const PdfWord &word : pdf.page(p).words) {
            bool inBold = false;
            for (const QRectF &run : p < runs.size() ? runs.at(p) : QList<QRectF>())
                inBold = inBold || run.contains(word.box.center());
            page.append(inBold);
        }
    }
    return bold;
}

// The strokes and fills of each page of a PDF (drawingOfPages), for the bare pass to draw again.
using PageDrawings = QList<QList<PaintRecorder::Op>>;

// Draws every word of `pdf` at its place (Helvetica 10 unless told; in bold where `bold` says so) into a new
// PDF, then on each page its strokes and fills as `drawings` holds them and what `drawPage` adds.
inline bool writeBare(const PdfText &pdf, const QString &path,
                      const QString &family = QStringLiteral("Helvetica"), int pixelSize = 10,
                      const std::function<void(QPainter &)> &drawPage = {}, const BoldWords &bold = {},
                      const PageDrawings &drawings = {})
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(pdf.page(0).size, QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    QFont font(family);
    font.setPixelSize(pixelSize);
    QFont boldFont = font;
    boldFont.setBold(true);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    bool inBold = false;
    for (int p = 0; p < pdf.pageCount(); ++p) {
        if (p > 0 && !writer.newPage())
            return false;
        const QList<PdfWord> &words = pdf.page(p).words;
        for (qsizetype w = 0; w < words.size(); ++w) {
            const bool wordBold = p < bold.size() && w < bold.at(p).size() && bold.at(p).at(w);
            if (wordBold != inBold) {
                painter.setFont(wordBold ? boldFont : font);
                inBold = wordBold;
            }
            const PdfWord &word = words.at(w);
            painter.drawText(QPointF(word.box.left(), word.box.top() + metrics.ascent()), word.text);
        }
        if (p < drawings.size() && !drawings.at(p).isEmpty()) {
            for (const PaintRecorder::Op &op : drawings.at(p)) {
                const bool stroke = op.kind == PaintRecorder::Op::Kind::Stroke;
                painter.setPen(stroke ? op.pen : QPen(Qt::NoPen));
                painter.setBrush(stroke ? QBrush(Qt::NoBrush) : op.brush);
                painter.drawPath(op.path);
            }
            painter.setPen(QPen(Qt::black));
            painter.setBrush(Qt::NoBrush);
        }
        if (drawPage)
            drawPage(painter);
    }
    return painter.end();
}

// A second baseline timed in the same rounds as the first: the bare pass of the words with what `drawPage`
// adds to each page, printed as "bare NAME_SUFFIX ms" and "ratio NAME_SUFFIX X".
struct BareVariant {
    const char *suffix = "";
    std::function<void(QPainter &)> drawPage;
};

// Times `write` (which writes the PDF at `path`) against the bare pass of the words and drawing it wrote, and
// against `variant` when given, round by round in turn after one round of each to warm up (the report first,
// then the bare passes), so that a change in the machine's load weighs on all alike; a ratio is the median of
// the rounds' ratios. When `readRows` is given, each bare pass first runs it: the baseline's own read of the
// rows the report reads. Gives the medians in ms of the report and of the bare pass ({-1, -1} when a run
// failed).
struct BareMedians {
    double report = -1, bare = -1;
};
inline BareMedians measureAgainstBare(const char *name, double goal, int rounds, const QString &path,
                                      const std::function<bool()> &write,
                                      const std::optional<BareVariant> &variant = std::nullopt,
                                      const std::function<bool()> &readRows = {})
{
    // The words and the drawing are read back (untimed) after the warm-up round has written the report.
    std::optional<PdfText> pdf;
    BoldWords bold;
    PageDrawings drawings;
    const QString barePath = path + QStringLiteral(".bare.pdf");
    const auto bare = [&](const std::function<void(QPainter &)> &drawPage) {
        if (!pdf) {
            pdf = PdfText::load(path);
            bold = boldWordsOf(*pdf, path);
            drawings = drawingOfPages(path);
        }
        return (!readRows || readRows()) && pdf->isValid() && pdf->pageCount() > 0 &&
               writeBare(*pdf, barePath, QStringLiteral("Helvetica"), 10, drawPage, bold, drawings);
    };
    std::vector<double> times[3], ratios[2];
    bool ok = write() && bare({}) && (!variant || bare(variant->drawPage));
    for (int i = 0; ok && i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        ok = write();
        times[0].push_back(msSince(timer));
        timer.restart();
        ok = ok && bare({});
        times[1].push_back(msSince(timer));
        ratios[0].push_back(times[0].back() / times[1].back());
        if (variant) {
            timer.restart();
            ok = ok && bare(variant->drawPage);
            times[2].push_back(msSince(timer));
            ratios[1].push_back(times[0].back() / times[2].back());
        }
    }
    if (!ok) {
        std::printf("failed %s\n", name);
        return {};
    }
    std::printf("median %s %.1f ms (%d pages)\nbare %s %.1f ms\n", name, median(times[0]), pdf->pageCount(),
                name, median(times[1]));
    printRatio(name, median(ratios[0]), goal);
    if (variant) {
        std::printf("bare %s_%s %.1f ms\n", name, variant->suffix, median(times[2]));
        printRatio(std::string(name) + "_" + variant->suffix, median(ratios[1]), goal);
    }
    return {median(times[0]), median(times[1])};
}
