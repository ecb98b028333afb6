// The lined script page's text as it goes to the paper: the face it is set in, and each placed line written
// cell by cell where the face allows, so that what prints is what was measured.

#include "reports/ReportScriptPage.h"

#include "platform/appkit/Localized.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/util/CourierTextHeight.h"
#include "reports/ReportScriptPageWalk.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <array>
#include <cmath>
#include <vector>

QFont ReportScriptPage::scriptTextFont(const QList<Placed> &placed)
{
    // Where the lines are drawn closer than 11 points the face is made smaller to keep them apart.
    const qreal pitch = placed.isEmpty() ? kScriptLine : placed.first().pitch;
    return scriptCourierFont(std::clamp(int(pitch / 0.9), 6, 11));
}

void ReportScriptPage::forEachScriptText(const QList<Placed> &placed,
                                         const std::function<void(const ScriptText &)> &text) const
{
    const qreal headingLeft = leftIndents_.value(1) + shift_;
    const qreal actionLeft = leftIndents_.value(2) + shift_;
    // A scene's number twice, in boxes 50 x 12 at y.
    const auto sceneNumbers = [&](const QString &number, qreal leftX, qreal rightX, qreal y) {
        for (const qreal x : {leftX, rightX})
            text(ScriptText{QRectF(x, y, 50, 12), number, Qt::AlignLeft, true});
    };
    QString previousScene;
    const auto lines = [&](const Placed &p, int alignment) {
        const QStringList &all = textLines(p.piece.part);
        for (int i = 0; i < p.lineCount; ++i)
            text(ScriptText{QRectF(p.rect.x(), p.rect.y() + i * p.pitch, p.rect.width(), p.pitch),
                            all.at(p.piece.firstLine + i), alignment, false});
    };
    for (const Placed &p : placed) {
        const ScriptPart &part = *allParts_.at(p.piece.part);
        const auto scene = sceneForUUID(part.sceneUUID());
        const bool firstPiece = p.piece.firstLine == 0;
        switch (part.partType()) {
        case 1: {
            sceneNumbers(scene ? scene->sceneNumber() : QString(), headingLeft - 50,
                         headingLeft + actionWidth_ * 0.94 + 36, p.rect.y());
            if (scene && scene->includedFlag())
                lines(p, Qt::AlignLeft);
            else if (firstPiece)
                text(ScriptText{QRectF(p.rect.x(), p.rect.y(), p.rect.width(), p.pitch),
                                localized(QStringLiteral("OMITTED")).toUpper(), Qt::AlignLeft, false});
            break;
        }
        case 2:
        case 8:
        case 3:
        case 5:
            // A scene without a heading carries its numbers beside its first part on the page.
            if (firstPiece && scene && !scene->hasHeadingFlag() && part.sceneUUID() != previousScene)
                sceneNumbers(scene->sceneNumber(), actionLeft - 50, actionLeft + actionWidth_ * 0.94 + 36,
                             p.rect.y());
            lines(p, Qt::AlignLeft);
            break;
        case 4:
            lines(p, Qt::AlignRight);
            break;
        case 6:
            lines(p, Qt::AlignHCenter);
            break;
        default:
            break;
        }
        previousScene = part.sceneUUID();
    }
}

namespace {

// What writing a line of plain ASCII text in the script's fixed-pitch face cell by cell needs: each
// printable character's glyph and the one advance they all take, as the painter's own text drawing shapes
// them in that font on that device. Only `valid` when the face shapes every such character to one glyph of
// its own, in one advance, without ligatures, so that a line set cell by cell is the line drawText sets.
struct CellGlyphs {
    bool valid = false;
    QRawFont font;
    qint64 advance = 0; // in 64ths of a unit, as the text engine keeps positions
    std::array<quint32, 128> glyphs{};
};

CellGlyphs shapeCells(const QFont &font, QPaintDevice *device)
{
    CellGlyphs cells;
    QString printable;
    for (char16_t c = 0x20; c < 0x7f; ++c)
        printable += QChar(c);
    // with the usual ligature sequences, which must come out as their characters' own glyphs
    const QString ligatures = QStringLiteral("ff fi fl ffi ffl fj Th st ct");
    QTextLayout layout(printable + ligatures, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1)
        return cells;
    const QList<quint32> glyphs = runs.first().glyphIndexes();
    const QList<QPointF> positions = runs.first().positions();
    const qsizetype count = printable.size() + ligatures.size();
    if (glyphs.size() != count || positions.size() != count)
        return cells;
    const auto sixtyFourths = [](qreal value) { return qint64(std::llround(value * 64)); };
    cells.advance = sixtyFourths(positions.at(1).x() - positions.at(0).x());
    if (cells.advance <= 0)
        return cells;
    for (qsizetype i = 0; i < count; ++i) {
        if (sixtyFourths(positions.at(i).x() - positions.at(0).x()) != cells.advance * i ||
            positions.at(i).y() != positions.at(0).y())
            return cells;
        const char16_t c =
            i < printable.size() ? printable.at(i).unicode() : ligatures.at(i - printable.size()).unicode();
        if (i < printable.size())
            cells.glyphs[c] = glyphs.at(i);
        else if (cells.glyphs[c] != glyphs.at(i))
            return cells;
    }
    cells.font = runs.first().rawFont();
    cells.valid = cells.font.isValid();
    return cells;
}

// Writes `text` at its baseline as QPainter::drawText(QPointF, QString) writes it: a line of printable
// ASCII in a face that sets it cell by cell goes to the page as the same glyphs at the same places without
// being shaped again, any other text through drawText. Positions are kept as the text engine keeps them,
// in 64ths of a unit from the baseline's start taken to 64ths.
void drawScriptLine(QPainter &painter, const QPointF &baseline, const QString &text)
{
    const bool plain = !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() >= 0x20 && c.unicode() < 0x7f;
    });
    const QPaintEngine *engine = painter.paintEngine();
    // (a text set right to left would have its punctuation moved; the text drawing draws a face's
    // underline, overline and strike-out itself)
    const QFont &font = painter.font();
    if (!plain || !engine || engine->type() != QPaintEngine::Pdf ||
        painter.layoutDirection() == Qt::RightToLeft || font.underline() || font.overline() ||
        font.strikeOut()) {
        painter.drawText(baseline, text);
        return;
    }
    // The few faces a page writes its script in, each shaped once a report run; each thread its own.
    thread_local struct {
        quint64 generation = 0;
        std::vector<std::tuple<int, qreal, CellGlyphs>> faces;
    } kept;
    if (kept.generation != ReportMeasuresScope::generation() || kept.faces.size() > 16) {
        kept.generation = ReportMeasuresScope::generation();
        kept.faces.clear();
    }
    const int number = fontNumber(font);
    const qreal dpi = painter.device() ? painter.device()->logicalDpiY() : 0;
    const CellGlyphs *cells = nullptr;
    for (const auto &[known, knownDpi, shaped] : kept.faces)
        if (known == number && knownDpi == dpi)
            cells = &shaped;
    if (!cells)
        cells = &std::get<2>(kept.faces.emplace_back(number, dpi, shapeCells(font, painter.device())));
    if (!cells->valid) {
        painter.drawText(baseline, text);
        return;
    }
    // The text engine takes a start to 64ths by cutting off the rest.
    const qint64 x = qint64(baseline.x() * 64);
    const qreal y = qreal(qint64(baseline.y() * 64)) / 64;
    QList<quint32> glyphs(text.size());
    QList<QPointF> positions(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        glyphs[i] = cells->glyphs[text.at(i).unicode()];
        positions[i] = QPointF(qreal(x + cells->advance * i) / 64, y);
    }
    QGlyphRun run;
    run.setRawFont(cells->font);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.drawGlyphRun(QPointF(0, 0), run);
}

} // namespace

void ReportScriptPage::redrawScriptParts(ReportLayoutPass &pass, const QList<Placed> &placed) const
{
    QPainter *painter = pass.painter();
    if (!painter)
        return;
    painter->setFont(scriptTextFont(placed));
    painter->setPen(Qt::black);
    // A left-aligned line is written at its baseline, one ascent under the top of its box, as a text drawn in
    // the box would be, without laying it out in the box first.
    const qreal ascent = QFontMetricsF(painter->font(), painter->device()).ascent();
    const QFontMetricsF deviceMetrics(painter->font(), painter->device());
    forEachScriptText(placed, [&](const ScriptText &text) {
        if (text.sceneNumber) {
            // A number whose glyphs lie well inside its box is written at its baseline, as the box would
            // place it, where the box would clip nothing.
            const QRectF ink = deviceMetrics.tightBoundingRect(text.text);
            const bool inside = ink.left() >= 0.5 && ink.right() <= 49.5 && ascent + ink.top() >= 0.5 &&
                                ascent + ink.bottom() <= 11.5;
            if (inside)
                drawScriptLine(*painter, QPointF(text.box.x(), text.box.y() + ascent), text.text);
            else
                painter->drawText(text.box, Qt::AlignLeft | Qt::AlignTop, text.text);
            return;
        }
        if (!pass.needsDrawing(text.box))
            return;
        if (text.alignment == Qt::AlignLeft)
            drawScriptLine(*painter, QPointF(text.box.x(), text.box.y() + ascent), text.text);
        else
            painter->drawText(text.box, text.alignment | Qt::AlignTop | Qt::TextDontClip, text.text);
    });
}
