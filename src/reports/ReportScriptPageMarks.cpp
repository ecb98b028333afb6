// The lined script page's printed marks: the lining vocabulary on a camera line, the slate headings, and the
// boxes of action notes and dialogue changes in the margins.

#include "reports/ReportScriptPage.h"

#include "platform/data/records/ScriptPart.h"
#include "platform/util/TextFit.h"
#include "reports/ReportPageFrame.h"
#include "reports/ReportScriptPageWalk.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

namespace {

// One line of a margin box's text: the run of the text it prints.
struct NoteLine {
    qsizetype start = 0;
    qsizetype length = 0;
};

// Where a word too wide for its line may break: after one of its own separators.
bool breaksAfter(QChar c)
{
    return c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('/') ||
           c == QLatin1Char(':') || c == QLatin1Char(',');
}

// `text` broken into lines of at most `width` in `font`: at its own line breaks and between its words (a
// paragraph's indent kept); a word wider than the line on lines of its own, after its own separators ("_",
// "-", ".", "/", ":", ","), and only a piece of it still too wide between its letters. Each line is a run of
// the text, so a box that goes on over pages carries on from the letter where the last page stopped.
QList<NoteLine> noteLines(const QString &text, const QFont &font, qreal width)
{
    QList<NoteLine> lines;
    if (text.isEmpty())
        return lines;
    const auto fits = [&](qsizetype from, qsizetype to) {
        return ReportPageFrame::textAdvance(text.mid(from, to - from), font) <= width;
    };
    const qsizetype n = text.size();
    qsizetype start = -1; // the line being made, from start to stop; -1: none
    qsizetype stop = -1;
    const auto flush = [&] {
        if (start >= 0)
            lines << NoteLine{start, stop - start};
        start = -1;
    };
    for (qsizetype p = 0; p <= n;) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), p);
        if (end < 0)
            end = n;
        const qsizetype paragraphEnd = end > p && text.at(end - 1) == QLatin1Char('\r') ? end - 1 : end;
        bool any = false;
        for (qsizetype i = p; i < paragraphEnd;) {
            qsizetype from = i;
            while (from < paragraphEnd && text.at(from).isSpace())
                ++from;
            if (from == paragraphEnd)
                break;
            qsizetype to = from;
            while (to < paragraphEnd && !text.at(to).isSpace())
                ++to;
            i = to;
            // The word on the line after the room before it, or on a line of its own (the paragraph's
            // first with its indent).
            if (start >= 0 && fits(start, to)) {
                stop = to;
                continue;
            }
            flush();
            if (!any && from > p && fits(p, to)) {
                start = p;
                stop = to;
                any = true;
                continue;
            }
            any = true;
            if (fits(from, to)) {
                start = from;
                stop = to;
                continue;
            }
            // Wider than a line: piece by piece, each up to and with a separator of its own.
            for (qsizetype a = from; a < to;) {
                qsizetype b = a;
                while (b < to && !breaksAfter(text.at(b)))
                    ++b;
                b = std::min(to, b + 1);
                if (start >= 0 && fits(start, b)) {
                    stop = b;
                } else {
                    flush();
                    if (fits(a, b)) {
                        start = a;
                        stop = b;
                    } else {
                        // A piece wider than a line alone: as many of its letters as each line holds.
                        for (qsizetype c = a; c < b;) {
                            const qsizetype next = c + 1 < b && text.at(c).isHighSurrogate() ? c + 2 : c + 1;
                            if (start >= 0 && !fits(start, next))
                                flush();
                            if (start < 0)
                                start = c;
                            stop = next;
                            c = next;
                        }
                    }
                }
                a = b;
            }
        }
        if (start < 0 && !any)
            lines << NoteLine{p, 0}; // an empty paragraph keeps its line
        flush();
        if (end == n)
            break;
        p = end + 1;
    }
    return lines;
}

// The hand marks' face. Where "Comic Sans MS" is not installed the font system would take any face it
// likes for the name (a calligraphic italic on some machines): a plain sans face of this machine stands in.
QFont comicSans(int size)
{
    static const bool installed =
        QFontDatabase::families().contains(QStringLiteral("Comic Sans MS"), Qt::CaseInsensitive);
    QFont font(installed ? QStringLiteral("Comic Sans MS") : QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setStyle(QFont::StyleNormal);
    font.setPixelSize(size);
    return font;
}

// The letter of a specific spot, in red, at the box's top left.
void drawSpotLetter(QPainter &painter, qreal x, qreal y, qint64 spot, bool drawSpot)
{
    if (!drawSpot)
        return;
    painter.save();
    painter.setPen(Qt::red);
    setPainterFont(painter, ReportPageFrame::systemFont(6));
    painter.drawText(QRectF(x, y, 12, 8), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                     QString(QChar(char16_t(spot & 0xff))));
    painter.restore();
}

void drawNumber(QPainter &painter, const QRectF &box, qint64 number, int size, bool darkGrey, int alignment)
{
    painter.save();
    painter.setPen(darkGrey ? QColor(Qt::darkGray) : QColor(Qt::black));
    setPainterFont(painter, ReportPageFrame::systemFont(size));
    painter.drawText(box, alignment | Qt::AlignTop | Qt::TextDontClip, QString::number(number));
    painter.restore();
}

// The pen of a line's strokes: solid, 1 point wide. It is left set after a stroke, so that the strokes of
// one line in a row go to the file without a change of pen between them (the painter sets a pen only when
// it differs from the one it has).
void useLinePen(QPainter &painter, const QColor &color)
{
    painter.setPen(QPen(color, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
}

// Strokes the segments as one path, closed once at the end.
void strokeSegments(QPainter &painter, const QColor &color, const QList<QLineF> &segments)
{
    QPainterPath path;
    for (const QLineF &segment : segments) {
        path.moveTo(segment.p1());
        path.lineTo(segment.p2());
    }
    path.closeSubpath();
    useLinePen(painter, color);
    painter.drawPath(path);
}

void strokePolygons(QPainter &painter, const QColor &color, const QList<QPolygonF> &polygons)
{
    useLinePen(painter, color);
    for (const QPolygonF &polygon : polygons)
        painter.drawPolyline(polygon);
}

// While it lives, the painter draws in coordinates whose origin is at (x, y). A squiggle or a wild track
// drawn from its own start is the same run of coordinates in the page's stream wherever it stands, so the
// page's compression finds it again at once instead of searching out every near repeat of its numbers;
// what prints is the same, the coordinates being whole points either way.
class DrawnFrom {
public:
    DrawnFrom(QPainter &painter, qreal x, qreal y) : painter_(painter), placed_(painter.worldTransform())
    {
        painter.translate(x, y);
    }
    ~DrawnFrom() { painter_.setWorldTransform(placed_); }
    DrawnFrom(const DrawnFrom &) = delete;
    DrawnFrom &operator=(const DrawnFrom &) = delete;

private:
    QPainter &painter_;
    const QTransform placed_;
};

// The steps of a squiggle of that length from its start, each with its own ends as if stroked alone, in
// two strokes: the first, third, fifth... steps, then the others. Steps of one stroke lie apart, so none is
// drawn over another of its stroke; each step meets only the steps before and after it, which are of the
// other stroke, so the ink where they meet is laid twice in one colour, as step by step. Made once a report
// run for each length: squiggles drawn from their start are alike but for their length.
const std::array<QPainterPath, 2> &squiggleStrokes(qint64 length)
{
    // Each thread its own, as the report fonts are.
    thread_local struct {
        quint64 generation = 0;
        QHash<qint64, std::array<QPainterPath, 2>> strokes;
    } kept;
    if (kept.generation != ReportMeasuresScope::generation() || kept.strokes.size() > 4000) {
        kept.generation = ReportMeasuresScope::generation();
        kept.strokes.clear();
    }
    auto found = kept.strokes.constFind(length);
    if (found != kept.strokes.constEnd())
        return *found;
    const QList<QPolygonF> steps = ReportScriptPage::squigglePath(0, 0, length);
    std::array<QPainterPath, 2> strokes;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QPolygonF &step = steps.at(i);
        if (step.isEmpty())
            continue;
        QPainterPath &path = strokes[size_t(i % 2)];
        path.moveTo(step.first());
        for (qsizetype k = 1; k < step.size(); ++k)
            path.lineTo(step.at(k));
    }
    return *kept.strokes.insert(length, strokes);
}

void strokeSquiggle(QPainter &painter, const QColor &color, qint64 length)
{
    useLinePen(painter, color);
    for (const QPainterPath &path : squiggleStrokes(length))
        if (!path.isEmpty())
            painter.drawPath(path);
}

} // namespace

void drawTextAtTopLeft(QPainter &painter, const QRectF &box, const QString &text)
{
    const bool oneLine = std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t') ||
               c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
    if (oneLine)
        painter.drawText(QPointF(box.x(), box.y() + QFontMetricsF(painter.font(), painter.device()).ascent()),
                         text);
    else
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

void ReportScriptPage::drawPointer(QPainter &painter, float y, float x, const QColor &color, qint64 spot,
                                   bool drawSpot)
{
    const qreal yi = qint64(y);
    strokeSegments(painter, color, {QLineF(x - 6, yi - 4, x, yi), QLineF(x + 6, yi - 4, x, yi)});
    drawSpotLetter(painter, x + 2, yi, spot, drawSpot);
}

void ReportScriptPage::drawEndLine(QPainter &painter, float y, float x, const QColor &color, qint64 spot,
                                   bool drawSpot)
{
    const qreal yi = qint64(y);
    strokeSegments(painter, color, {QLineF(x - 4, yi, x + 4, yi)});
    drawSpotLetter(painter, x - 6, yi - 8, spot, drawSpot);
}

void ReportScriptPage::drawPointMark(QPainter &painter, qint64 lineType, float y, float x, qint64 takeNumber,
                                     const QColor &color, qint64 spot, bool drawSpot)
{
    const qreal yi = qint64(y);
    switch (lineType) {
    case 5: // X axis
        strokeSegments(painter, color,
                       {QLineF(x - 8, yi - 8, x + 7, yi + 7), QLineF(x + 7, yi - 7, x - 8, yi + 8)});
        drawNumber(painter, QRectF(x + 3, yi - 9, 15, 15), takeNumber, 12, true, Qt::AlignHCenter);
        drawSpotLetter(painter, x - 6, yi - 5, spot, drawSpot);
        return;
    case 6: // take start
    case 7: // take end
        if (lineType == 6)
            strokeSegments(painter, color, {QLineF(x - 5, yi - 4, x + 10, yi + 4)});
        else
            strokeSegments(painter, color,
                           {QLineF(x - 5, yi - 4, x + 10, yi + 4), QLineF(x - 5, yi - 2, x + 10, yi + 6)});
        drawNumber(painter, QRectF(x + 3, yi - 15, 30, 15), takeNumber, 10, true, Qt::AlignLeft);
        drawSpotLetter(painter, x - 6, yi - 11, spot, drawSpot);
        return;
    case 11: // eye line left: a chevron pointing right
        strokeSegments(painter, color,
                       {QLineF(x + 2, yi - 10, x + 12, yi), QLineF(x + 12, yi, x + 2, yi + 10)});
        if (takeNumber >= 2)
            drawNumber(painter, QRectF(x + 1, yi - 6, 15, 10), takeNumber, 9, false, Qt::AlignLeft);
        break;
    case 12: // eye line right: a chevron pointing left
        strokeSegments(painter, color,
                       {QLineF(x + 12, yi - 10, x + 2, yi), QLineF(x + 2, yi, x + 12, yi + 10)});
        if (takeNumber >= 2)
            drawNumber(painter, QRectF(x + 8, yi - 6, 15, 10), takeNumber, 9, false, Qt::AlignLeft);
        break;
    case 14:   // left hand
    case 15: { // right hand
        painter.save();
        painter.setPen(Qt::black);
        setPainterFont(painter, comicSans(10));
        const qreal textHeight = QFontMetricsF(painter.font(), painter.device()).height();
        painter.drawText(QRectF(x + 1, yi - 10, 30, 20), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                         lineType == 14 ? QStringLiteral("LH") : QStringLiteral("RH"));
        painter.restore();
        // The take number goes under the letters, never over them.
        if (takeNumber >= 2)
            drawNumber(painter, QRectF(x + 1, yi - 10 + textHeight, 15, 10), takeNumber, 7, false,
                       Qt::AlignLeft);
        break;
    }
    case 16:   // left turn
    case 17: { // right turn
        // A three-quarter circle 7 points right of the line, with an arrowhead at its top.
        const QPointF centre(x + 7, yi);
        const auto at = [&](qreal angle) {
            return QPointF(centre.x() + 6 * std::cos(angle), yi + 6 * std::sin(angle));
        };
        QPainterPath path;
        const qreal from = lineType == 16 ? 3 * M_PI / 2 : 0;
        const qreal to = lineType == 16 ? 3 * M_PI : 3 * M_PI / 2;
        path.moveTo(at(from));
        for (int i = 1; i <= 24; ++i)
            path.lineTo(at(from + (to - from) * i / 24));
        const QPointF tip(x + 7, yi - 6);
        path.moveTo(tip);
        path.lineTo(lineType == 16 ? QPointF(x + 9, yi) : QPointF(x + 5, yi));
        path.moveTo(tip);
        path.lineTo(lineType == 16 ? QPointF(x + 13, yi - 8) : QPointF(x + 1, yi - 8));
        painter.save();
        painter.setBrush(Qt::white);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawPath(path);
        painter.restore();
        if (takeNumber >= 2)
            drawNumber(painter, QRectF(x + 1, yi - 6, 15, 10), takeNumber, 9, false, Qt::AlignLeft);
        break;
    }
    default:
        return;
    }
    drawSpotLetter(painter, x - 6, yi - 4, spot, drawSpot);
}

QList<QPolygonF> ReportScriptPage::squigglePath(qreal x, qint64 a, qint64 b)
{
    QList<QPolygonF> steps;
    qint64 y = a;
    bool right = true;
    while (y < b) {
        QPolygonF step;
        step << QPointF(x, y);
        const qint64 y2 = std::min(b, y + 2);
        const qreal side = right ? x + 3 : x - 4;
        step << QPointF(side, y2);
        qint64 y3 = b;
        if (y2 < b) {
            y3 = std::min(b, y2 + 2);
            step << QPointF(x, y3);
        } else {
            step << QPointF(x, b);
        }
        steps << step;
        y = y3;
        right = !right;
    }
    return steps;
}

QList<QPolygonF> ReportScriptPage::wildTrackPath(qreal x, qint64 a, qint64 b)
{
    QList<QPolygonF> paths;
    for (const bool startsRight : {true, false}) {
        QPolygonF zigzag;
        zigzag << QPointF(x, a);
        qint64 y = a;
        bool right = startsRight;
        while (y < b) {
            const qreal side = right ? x + 5 : x - 5;
            const qint64 y2 = std::min(b, y + 5);
            zigzag << QPointF(side, y2);
            if (y2 < b) {
                if (y2 + 5 > b) {
                    const qreal back = qreal(b - y2);
                    zigzag << QPointF(right ? side - back : side + back, b);
                    break;
                }
                zigzag << QPointF(x, y2 + 5);
                y = y2 + 5;
            } else {
                zigzag << QPointF(x, b);
                y = b;
            }
            right = !right;
        }
        paths << zigzag;
    }
    return paths;
}

void ReportScriptPage::drawSpan(QPainter &painter, qint64 lineType, float from, float to, float x,
                                const QColor &color, qint64 spot, bool drawSpot)
{
    const qint64 a = qint64(from);
    const qint64 b = qint64(to);
    switch (lineType) {
    case 1:
        strokeSegments(painter, color, {QLineF(x, a, x, b)});
        break;
    case 2:
    case 3:
        if (lineType == 3)
            strokeSegments(painter, color, {QLineF(x, a, x, b)});
        if (b > a) {
            const DrawnFrom start(painter, x, qreal(a));
            strokeSquiggle(painter, color, b - a);
        }
        break;
    case 13:
        if (b > a) {
            const DrawnFrom start(painter, x, qreal(a));
            strokePolygons(painter, color, wildTrackPath(0, 0, b - a));
        }
        break;
    default:
        return;
    }
    drawSpotLetter(painter, x - 7, a - 4, spot, drawSpot);
}

void ReportScriptPage::drawDontUse(QPainter &painter, float from, float to, float x, qint64 takeNumber,
                                   qint64 spot, bool drawSpot, qint64 toSpot, bool drawToSpot)
{
    const qint64 a = qint64(from);
    const qint64 b = qint64(to);
    // Red whatever the camera's colour.
    strokeSegments(painter, Qt::red,
                   {QLineF(x - 5, a, x + 4, a), QLineF(x - 5, a, x + 4, b), QLineF(x + 4, a, x - 5, b),
                    QLineF(x - 5, b, x + 4, b)});
    drawNumber(painter, QRectF(x + 5, a - 5, 15, 15), takeNumber, 12, false, Qt::AlignHCenter);
    drawSpotLetter(painter, x - 6, a - 8, spot, drawSpot);
    drawSpotLetter(painter, x - 6, b - 1, toSpot, drawToSpot);
}

ReportScriptPage::Fitted ReportScriptPage::fitText(const QString &text, int start, qreal width)
{
    // Never below 6 points, the smallest size that still reads: a text too wide even then wraps in its
    // room.
    const QFont font = ReportPageFrame::fittedFont(text, ReportPageFrame::helvetica(std::max(1, start)),
                                                   width, kSmallestSize);
    return Fitted{font.pixelSize(), std::min<qreal>(16, ReportPageFrame::heightOfLines(1, font))};
}

qreal ReportScriptPage::textHeight(const HeadingText &text)
{
    return text.lines.isEmpty() ? 0 : (text.lines.size() - 1) * text.line + text.height;
}

QColor ReportScriptPage::headingGrey()
{
    // The platform's dark grey, a third of white: Qt's darkGray is its half-white grey, which prints faint.
    return QColor(85, 85, 85);
}

void ReportScriptPage::drawHeading(QPainter &painter, const Heading &heading)
{
    // A dark grey pen already set is kept whatever its width: a text takes only its pen's colour.
    if (painter.pen().color() != headingGrey() || painter.pen().style() != Qt::SolidLine)
        painter.setPen(headingGrey());
    for (const HeadingText &text : heading.texts) {
        setPainterFont(painter, ReportPageFrame::systemFont(text.size));
        const qreal ascent = QFontMetricsF(painter.font(), painter.device()).ascent();
        // Each line centred in the box's width at its baseline, as a text drawn centred in the line's box
        // would be, without laying it out in the box first.
        for (qsizetype i = 0; i < text.lines.size(); ++i) {
            const qreal x = text.box.x() + (text.box.width() - text.widths.at(i)) / 2;
            painter.drawText(QPointF(x, text.box.y() + i * text.line + ascent), text.lines.at(i));
        }
    }
    if (heading.rules.isEmpty())
        return;
    painter.setPen(QPen(headingGrey(), 0.5));
    for (const QLineF &rule : heading.rules)
        painter.drawLine(rule);
}

QRectF ReportScriptPage::glyphBand(const QRectF &box)
{
    return box.adjusted(0, box.height() * 0.12, 0, -box.height() * 0.12);
}

ReportScriptPage::HeadingText ReportScriptPage::headingText(const QRectF &box, const QString &text, int size)
{
    HeadingText made{box, text, size};
    const QFont font = ReportPageFrame::systemFont(size);
    // A heading is mostly a text fitted to its box, whose advance is known: one that stands inside the
    // box's width with room for any glyph's overhang at its end is its one line, as the text layout would
    // break it (it breaks a line only where a glyph and its overhang pass the width, or at a line break).
    // Only a text that may wrap is laid out in lines.
    // (Letters of the Latin alphabets, which the face itself holds, so that its overhang is theirs.)
    const bool oneLatinParagraph = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        const QChar::Category kind = c.category();
        return c.unicode() < 0x250 && kind != QChar::Other_Control && kind != QChar::Other_Format &&
               kind != QChar::Separator_Line && kind != QChar::Separator_Paragraph;
    });
    if (oneLatinParagraph && !text.isEmpty()) {
        const qreal advance = ReportPageFrame::textAdvance(text, font);
        if (advance + ReportPageFrame::overhang(font) + 1 <= box.width()) {
            made.lines = QStringList{text};
            made.widths = QList<qreal>{advance};
        }
    }
    if (made.lines.isEmpty()) {
        made.lines = ReportPageFrame::wrappedLines(text, font, box.width());
        made.widths.reserve(made.lines.size());
        for (const QString &line : std::as_const(made.lines))
            made.widths << ReportPageFrame::textAdvance(line, font);
    }
    made.line = ReportPageFrame::lineHeight(font);
    made.height = QFontMetricsF(font).height();
    return made;
}

QList<QRectF> ReportScriptPage::Heading::ink() const
{
    QList<QRectF> boxes;
    for (const HeadingText &text : texts)
        for (qsizetype i = 0; i < text.lines.size(); ++i) {
            const qreal width = text.widths.at(i);
            boxes << glyphBand(QRectF(text.box.x() + (text.box.width() - width) / 2,
                                      text.box.y() + i * text.line, width, text.height));
        }
    for (const QLineF &rule : rules)
        boxes << QRectF(rule.p1(), rule.p2()).normalized().adjusted(0, -0.5, 0, 0.5);
    return boxes;
}

ReportScriptPage::Heading ReportScriptPage::Heading::shifted(qreal dy) const
{
    Heading moved = *this;
    for (HeadingText &text : moved.texts)
        text.box.translate(0, dy);
    for (QLineF &rule : moved.rules)
        rule.translate(0, dy);
    return moved;
}

ReportScriptPage::Heading ReportScriptPage::slateHeading(const QString &slate, const QString &shotLook,
                                                         float y, float x, const QString &cameraType) const
{
    // The slate stands above y, clear of the mark that starts the line below it; the shot look and the
    // camera body go under it, between y and the line's start.
    const qint64 yi = qint64(y);
    const bool second = settings_.showShotLookOnCameraLines || settings_.showCameraBodyOnCameraLines;
    const Fitted fitted = fitText(slate, 10, 28);
    Heading heading;
    // A slate that wraps stands on as many lines as it takes, its last above y.
    HeadingText slateText = headingText(QRectF(x - 14, yi, 28, 18), slate, fitted.size);
    slateText.box.moveTop(yi - (slateText.lines.size() > 1 ? textHeight(slateText) : fitted.height));
    heading.texts << slateText;
    if (!second)
        return heading;
    QString text;
    qreal room = 20;
    if (settings_.showShotLookOnCameraLines && settings_.showCameraBodyOnCameraLines) {
        text = shotLook.isEmpty() ? cameraType : QStringLiteral("%1-%2").arg(cameraType, shotLook);
    } else if (settings_.showShotLookOnCameraLines) {
        text = shotLook;
    } else {
        text = cameraType;
        room = 25;
    }
    // Set in the width it was fitted to, wrapping there when even the smallest size is too wide.
    heading.texts << headingText(QRectF(x - room / 2, yi, room, 18), text, fitText(text, 8, room).size);
    return heading;
}

ReportScriptPage::Heading ReportScriptPage::combinedSlateHeading(const QString &slate, float y, float fromX,
                                                                 float toX) const
{
    const qint64 yi = qint64(y);
    const qreal w = toX - fromX;
    const Fitted fitted = w < 1000 ? fitText(slate, 10, w) : Fitted{11, 18};
    const qreal top = yi - fitted.height;
    Heading heading;
    heading.texts << headingText(QRectF(fromX, top, w, 18), slate, fitted.size);
    heading.rules << QLineF(fromX, top + fitted.size + 1, toX, top + fitted.size + 1);
    return heading;
}

ReportScriptPage::Heading ReportScriptPage::shotLookCameraBodyUnderSlate(const QString &shotLook, float y,
                                                                         float x,
                                                                         const QString &cameraType) const
{
    const qint64 yi = qint64(y);
    Heading heading;
    // Under the shared heading, which stands above y; a text that wraps moves the one under it down.
    if (settings_.showShotLookOnCameraLines) {
        const Fitted look = fitText(shotLook, 7, 20);
        heading.texts << headingText(QRectF(x - 10, yi, 20, 18), shotLook, look.size);
        if (settings_.showCameraBodyOnCameraLines) {
            const HeadingText &above = heading.texts.last();
            const qreal below = above.lines.size() > 1 ? textHeight(above) : look.size;
            heading.texts << headingText(QRectF(x - 10, yi + below, 20, 18), cameraType, 8);
        }
    } else if (settings_.showCameraBodyOnCameraLines) {
        const Fitted body = fitText(cameraType, 8, 25);
        heading.texts << headingText(QRectF(x - 12.5, yi, 25, 18), cameraType, body.size);
    }
    return heading;
}

void ReportScriptPage::addMarginNotes(ReportLayoutPass &pass, const PageContext &page, bool changes,
                                      QList<int> &offered, WalkState &state, QStringList &placedUUIDs) const
{
    const std::vector<Note> &notes = changes ? changes_ : notes_;
    std::vector<char> &placed = changes ? state.changePlaced : state.notePlaced;
    QHash<int, WalkState::GoesOn> &goesOn = changes ? state.changeGoesOn : state.noteGoesOn;
    const qreal W = paperSize().width();
    const qreal H = paperSize().height();
    const qreal T = page.top;
    // The notes end above the foot's camera key and production title.
    const qreal limit = H * (page.page + 1) - 20 - footHeight();
    // No box begins within the first 20 points of the page, the paper's margin (a box taller than the page
    // would begin at its very edge).
    const qreal lowest = T + 20;
    const qreal boxLeft = changes ? W - 100 : 18;
    const qreal boxRight = changes ? W - 10 : page.noteColumnRight;
    // The script's text where it reaches into a margin (a transition, a scene's number, a long line on a
    // narrow paper): a box level with it is made narrower to stand clear of it, each word of the box on a
    // line of its own at 8 points or set smaller down to the smallest size that reads, and one wider even
    // then broken, down to the narrowest box that reads (kNarrowestBox).
    constexpr qreal kClear = 2;
    constexpr int kSize = 8;
    constexpr qreal kNarrowestBox = 30;
    if (offered.isEmpty())
        return;
    QList<QRectF> ink;
    for (const QRectF &rect : textInk(page))
        if (rect.right() > boxLeft && rect.left() < boxRight)
            ink << rect;
    qreal next = T;
    QList<int> handled;
    QPainter *painter = pass.painter();
    for (int index : std::as_const(offered)) {
        const Note &note = notes[size_t(index)];
        const QRectF partRect = page.rect(note.part);
        // A box that began on an earlier paper page carries on from where that page stopped.
        const bool carriedOn = goesOn.contains(index);
        const WalkState::GoesOn from = goesOn.value(index);
        const QString slatesLeft = from.inText ? QString() : note.slatesTakes.mid(from.at);
        const QString textLeft = from.inText ? note.text.mid(from.at) : note.text;
        // The box between `left` and `right` in the system font of `size`: its lines, where it stands and
        // what of it this page takes.
        struct Box {
            qreal left = 0;
            qreal right = 0;
            QFont font;
            qreal lineHeight = 0;
            QStringList all; // the slates' lines, then the text's
            QList<NoteLine> slateLines;
            QList<NoteLine> textLines;
            QString slates; // the slates and takes as this box prints them
            qsizetype mid = 0;
            qsizetype count = 0;
            qreal top = 0;
            qreal upper = 0;
            qreal lower = 0;
            bool split = false; // the rest goes on the next page
            bool waits = false; // no room for it on this page
        };
        const auto lay = [&](qreal left, qreal right, int size) {
            Box box{left, right, ReportPageFrame::systemFont(size)};
            const QFont &font = box.font;
            box.lineHeight = ReportPageFrame::lineHeight(font);
            const auto heightOf = [&](qsizetype lines) {
                return lines > 0 ? ReportPageFrame::heightOfLines(lines, font) : 0.0;
            };
            const qreal wrap = right - left - 4;
            box.slates = slatesLeft;
            box.slateLines = noteLines(box.slates, font, wrap);
            box.textLines = noteLines(textLeft, font, wrap);
            const qreal h2 = heightOf(box.textLines.size());
            if (changes && !carriedOn && next + heightOf(box.slateLines.size()) + h2 > limit) {
                // The slates and takes from "In:" on, when that lets the box fit in the room left (a text
                // without it is kept whole). The change's own words are never cut to make it fit: in place
                // of them "* See script supervisor." would print none of the lines the takes were played
                // with. A change still without room waits for the next paper page, which repeats the text
                // beside it, and one taller than a page goes on over the pages that follow, its slates and
                // takes whole.
                const qsizetype in = note.slatesTakes.indexOf(QStringLiteral("In:"));
                if (in >= 0) {
                    const QString shortened = QStringLiteral("* %1").arg(note.slatesTakes.mid(in));
                    const QList<NoteLine> lines = noteLines(shortened, font, wrap);
                    if (next + heightOf(lines.size()) + h2 <= limit) {
                        box.slates = shortened;
                        box.slateLines = lines;
                    }
                }
            }
            for (const NoteLine &line : std::as_const(box.slateLines))
                box.all << box.slates.mid(line.start, line.length);
            for (const NoteLine &line : std::as_const(box.textLines))
                box.all << textLeft.mid(line.start, line.length);
            box.mid = box.slateLines.size();
            box.count = box.all.size();
            const auto blockHeights = [&](qsizetype n) {
                const qsizetype upper = std::min(n, box.mid);
                return std::pair<qreal, qreal>{heightOf(upper), heightOf(n - upper)};
            };
            std::tie(box.upper, box.lower) = blockHeights(box.count);
            box.top = std::max({next, partRect.y(), lowest});
            if (box.top + box.upper + box.lower > limit)
                box.top = std::max({next, limit - box.upper - box.lower, lowest});
            if (box.top + box.upper + box.lower > limit) {
                // Taller than the page: when it is the first box of the page, what fits goes here and the
                // rest on the next page; else it waits for a page of its own.
                if (next > T || limit - box.top < box.lineHeight) {
                    box.waits = true;
                    return box;
                }
                // It stands level with its part, as every box does, while that leaves it half the page
                // (what stands above, a scene's heading and number, is then no box's business); else it
                // takes the page from its top.
                if (const qreal level = std::max({next, partRect.y(), lowest});
                    limit - level >= (limit - lowest) / 2)
                    box.top = level;
                box.count = std::max<qsizetype>(1, qsizetype((limit - box.top) / box.lineHeight));
                while (box.count > 1 && box.top + heightOf(box.count) > limit)
                    --box.count;
                std::tie(box.upper, box.lower) = blockHeights(box.count);
                box.split = true;
            }
            return box;
        };
        // The widest word of the box, for the narrowest it may be made at a size.
        const auto widestWord = [&](const QFont &font) {
            static const QRegularExpression space(QStringLiteral("\\s+"));
            qreal widest = 0;
            for (const QString &text : {note.slatesTakes, note.text})
                for (const QString &word : text.split(space, Qt::SkipEmptyParts))
                    widest = std::max(widest, ReportPageFrame::textAdvance(word, font));
            return widest;
        };
        Box box = lay(boxLeft, boxRight, kSize);
        if (box.waits)
            continue;
        // A whole box clear of the text beside it: narrower, it wraps into more lines and may reach further
        // text, so it is measured again until it stands clear. A box that goes on over pages is made
        // narrower on each page as that page's text asks: each wraps what it carries at its own width.
        int size = kSize;
        while (true) {
            qreal left = box.left;
            qreal right = box.right;
            const qreal bottom = box.top + box.upper + box.lower;
            for (const QRectF &rect : std::as_const(ink))
                if (rect.bottom() > box.top - kClear && rect.top() < bottom + kClear) {
                    if (changes)
                        left = std::max(left, rect.right() + kClear);
                    else
                        right = std::min(right, rect.left() - kClear);
                }
            if (left <= box.left && right >= box.right)
                break; // clear of the text as it stands
            // As narrow as that at a size its every word fits in; at the smallest size a word still wider
            // breaks (after its own separators first) rather than print over the text, as long as the box
            // keeps a readable width.
            while (size > kSmallestSize && widestWord(ReportPageFrame::systemFont(size)) > right - left - 4)
                --size;
            const qreal narrowest =
                std::min(widestWord(ReportPageFrame::systemFont(size)) + 4 + 1, kNarrowestBox);
            if (right - left < narrowest) {
                if (changes)
                    left = right - narrowest;
                else
                    right = left + narrowest;
            }
            if (left <= box.left && right >= box.right && size == box.font.pixelSize())
                break;
            const Box narrower = lay(std::max(left, box.left), std::min(right, box.right),
                                     std::min(size, box.font.pixelSize()));
            // Narrower it may go on over the next page, or have no room left on this one and wait for the
            // next: never over the text.
            box = narrower;
            if (box.waits)
                break;
        }
        if (box.waits)
            continue;
        const QFont &font = box.font;
        const qreal lineHeight = box.lineHeight;
        const qreal top = box.top;
        const qreal midY = top + box.upper;
        const qreal bottom = midY + box.lower;
        const qreal a = box.left;
        const qreal b = box.right;
        if (painter && pass.needsDrawing(QRectF(a, top, b - a, bottom - top))) {
            painter->save();
            QPainterPath path;
            const QList<QLineF> segments{QLineF(a, top, b, top),      QLineF(a, top, a, midY),
                                         QLineF(b, top, b, midY),     QLineF(a, midY, b, midY),
                                         QLineF(a, midY, a, bottom),  QLineF(b, midY, b, bottom),
                                         QLineF(a, bottom, b, bottom)};
            for (const QLineF &segment : segments) {
                path.moveTo(segment.p1());
                path.lineTo(segment.p2());
            }
            painter->setPen(QPen(note.color, 1));
            painter->setBrush(Qt::NoBrush);
            painter->drawPath(path);
            painter->setPen(Qt::black);
            setPainterFont(*painter, font);
            for (qsizetype line = 0; line < box.count; ++line) {
                const qreal y =
                    line < box.mid ? top + line * lineHeight : midY + (line - box.mid) * lineHeight;
                drawTextAtTopLeft(*painter, QRectF(a + 2, y, b - a - 4, lineHeight), box.all.at(line));
            }
            painter->restore();
        }
        next = bottom + 1;
        if (box.split) {
            // The next paper page goes on from the first letter this one left, in the slates and takes or
            // in the text.
            if (box.count < box.mid)
                goesOn.insert(index, {false, from.at + box.slateLines.at(box.count).start});
            else
                goesOn.insert(
                    index, {true, (from.inText ? from.at : 0) + box.textLines.at(box.count - box.mid).start});
            continue;
        }
        goesOn.remove(index);
        placed[size_t(index)] = 1;
        handled << index;
        placedUUIDs << note.uuid;
    }
    for (int index : std::as_const(handled))
        offered.removeOne(index);
}
