#include "platform/util/CourierTextHeight.h"

#include "platform/util/TextFit.h"
#include "platform/util/parsers/ParsedScript.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPair>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Longer texts are left to the text layout, which may split them into several runs.
constexpr qsizetype longestCellText = 2000;
constexpr char16_t lineSeparator = 0x2028;

// Lengths as the text layout keeps them: in 64ths of a unit, fractions cut off.
qint64 fixed(qreal value)
{
    return qint64(value * 64);
}

// What wrapping cell by cell needs of the font; `valid` only when every printable ASCII character takes one
// and the same advance, without ligatures or kerning, and every line one and the same height.
struct CellMetrics {
    bool valid = false;
    qint64 advance = 0;
    // only the part of a glyph's right bearing that reaches past its advance counts: 0 or less
    std::array<qint64, 128> rightBearing{};
    qint64 minimumRightBearing = 0;
    double lineHeight = 0;
};

CellMetrics measureCells()
{
    CellMetrics cells;
    const QFont font = scriptCourierFont(12);
    if (!QFontInfo(font).fixedPitch())
        return cells;
    QString printable;
    for (char16_t c = 0x20; c < 0x7f; ++c)
        printable += QChar(c);
    // a run with the usual ligature sequences: it must take exactly its characters' cells too
    const QString check = printable + QStringLiteral("ff fi fl ffi ffl fj Th st ct");
    QTextLayout layout(check, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(100000);
    layout.endLayout();
    cells.advance = fixed(line.cursorToX(1) - line.cursorToX(0));
    if (cells.advance <= 0)
        return cells;
    for (int i = 0; i < printable.size(); ++i)
        if (fixed(line.cursorToX(i + 1) - line.cursorToX(i)) != cells.advance)
            return cells;
    if (fixed(line.cursorToX(int(check.size()))) != cells.advance * check.size())
        return cells;
    cells.lineHeight = line.height();
    QTextLayout empty(QString(), font);
    empty.beginLayout();
    const QTextLine emptyLine = empty.createLine();
    empty.endLayout();
    if (emptyLine.height() != cells.lineHeight)
        return cells;
    const QFontMetricsF metrics(font);
    for (char16_t c = 0x20; c < 0x7f; ++c)
        cells.rightBearing[c] = std::min<qint64>(fixed(metrics.rightBearing(QChar(c))), 0);
    cells.minimumRightBearing = std::min<qint64>(fixed(metrics.minRightBearing()), 0);
    cells.valid = true;
    return cells;
}

const CellMetrics &cellMetrics()
{
    static const CellMetrics cells = measureCells();
    return cells;
}

bool fitsCells(const QString &text)
{
    if (text.size() > longestCellText)
        return false;
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == QLatin1Char('\n') || (c.unicode() >= 0x20 && c.unicode() < 0x7f);
    });
}

// One line as the text layout fills it (QTextLine::setLineWidth, which this follows step by step): its
// characters, and the spaces after them that hang past its end.
struct CellLine {
    qsizetype length = 0;
    qsizetype trailingSpaces = 0;
};

class CellWrapper {
public:
    CellWrapper(const QString &text, qint64 width, const CellMetrics &cells)
        : text_(text), width_(width), cells_(cells), breakBefore_(size_t(text.size()) + 1, false)
    {
        // Where the lines may break matters only to a line that would run over: when each line the line
        // separators make fits whole, glyphs reaching past their advance and all, nothing breaks it.
        if (everyLineFits())
            return;
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text_);
        for (qsizetype p = finder.toNextBoundary(); p >= 0; p = finder.toNextBoundary())
            breakBefore_[size_t(p)] = true;
    }

    int lines() const
    {
        const qsizetype size = text_.size();
        int count = 0;
        qsizetype from = 0, lastLength = 0;
        for (;;) {
            // after the last character only a line separator opens another (empty) line
            if (count > 0 && from >= size && (lastLength == 0 || text_.at(size - 1) != QChar(lineSeparator)))
                return count;
            const CellLine line = lineFrom(from, false);
            if (from < size && line.length + line.trailingSpaces == 0)
                return -1; // never reached; the caller measures with the layout instead
            ++count;
            lastLength = line.length;
            from += line.length + line.trailingSpaces;
        }
    }

private:
    static constexpr qint64 notCalculated = 1;

    struct Run {
        qsizetype length = 0;
        qint64 width = 0;
    };

    bool everyLineFits() const
    {
        qsizetype from = 0;
        for (;;) {
            qsizetype to = text_.indexOf(QChar(lineSeparator), from);
            if (to < 0)
                to = text_.size();
            if ((to - from) * cells_.advance - cells_.minimumRightBearing > width_)
                return false;
            if (to >= text_.size())
                return true;
            from = to + 1;
        }
    }

    qint64 bearingAt(qsizetype position) const { return cells_.rightBearing[text_.at(position).unicode()]; }

    CellLine lineFrom(qsizetype from, bool anywhere) const
    {
        const qsizetype size = text_.size();
        CellLine result;
        if (from >= size)
            return result;
        qsizetype length = 0;
        qint64 lineWidth = 0;
        Run word, spaces;
        qint64 rightBearing = notCalculated;
        qsizetype previousGlyph = -1;
        bool whiteSpace = true;
        qsizetype position = from;
        const auto negativeBearing = [&] { return rightBearing == notCalculated ? 0 : -rightBearing; };
        // Whether the word so far would overflow; otherwise it joins the line with the spaces before it.
        const auto fullOtherwiseExtend = [&] {
            if (length > 0 && lineWidth + word.width + spaces.width + negativeBearing() > width_)
                return true;
            length += word.length + spaces.length;
            lineWidth += word.width + spaces.width;
            word = {};
            spaces = {};
            return false;
        };
        bool found = false;
        while (position < size && !found) {
            rightBearing = notCalculated;
            const QChar c = text_.at(position);
            if (c == QChar(lineSeparator)) {
                whiteSpace = true;
                ++word.length;
                if (previousGlyph >= 0)
                    rightBearing = bearingAt(previousGlyph);
                length += word.length;
                lineWidth += word.width;
                found = true;
            } else if (c == QLatin1Char(' ')) {
                whiteSpace = true;
                while (position < size && text_.at(position) == QLatin1Char(' ')) {
                    ++spaces.length;
                    spaces.width += cells_.advance;
                    ++position;
                }
                if (spaces.width > width_) {
                    spaces.width = width_; // spaces that fall out of the line
                    found = true;
                }
            } else {
                whiteSpace = false;
                bool breakHere = false;
                // the glyph before the word; after a separator (a run of its own) the layout takes the word's
                // own first glyph
                previousGlyph = position == 0                                    ? -1
                                : text_.at(position - 1) == QChar(lineSeparator) ? position
                                                                                 : position - 1;
                do {
                    ++word.length;
                    word.width += cells_.advance;
                    ++position;
                    if (position >= size || text_.at(position) == QLatin1Char(' ') ||
                        text_.at(position) == QChar(lineSeparator) || breakBefore_[size_t(position)]) {
                        breakHere = true;
                        break;
                    }
                } while (!anywhere);
                if (breakHere || anywhere) {
                    const qint64 previousBearing = rightBearing;
                    if (lineWidth + word.width + spaces.width + negativeBearing() -
                            cells_.minimumRightBearing >
                        width_)
                        rightBearing = bearingAt(position - 1);
                    if (fullOtherwiseExtend()) {
                        if (previousBearing != notCalculated)
                            rightBearing = previousBearing;
                        else if (previousGlyph >= 0)
                            rightBearing = bearingAt(previousGlyph);
                        found = true;
                        break;
                    }
                }
                previousGlyph = position - 1;
            }
        }
        if (!found)
            fullOtherwiseExtend();
        if (rightBearing == notCalculated && !whiteSpace && position > 0)
            rightBearing = bearingAt(position - 1);
        lineWidth += negativeBearing();
        if (length == 0) {
            length += word.length;
            lineWidth += word.width;
        }
        result.length = length;
        result.trailingSpaces = spaces.length;
        // a word wider than the line is broken anywhere
        if (!anywhere && lineWidth > width_)
            return lineFrom(from, true);
        return result;
    }

    const QString &text_;
    const qint64 width_;
    const CellMetrics &cells_;
    std::vector<bool> breakBefore_;
};

} // namespace

double courierTextHeightByLayout(const QString &text, double width)
{
    if (width <= 0)
        return 0;
    QString laidOut = text;
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, scriptCourierFont(12));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

double courierTextHeight(const QString &text, double width)
{
    if (width <= 0)
        return 0;
    const CellMetrics &cells = cellMetrics();
    if (!cells.valid || !fitsCells(text))
        return courierTextHeightByLayout(text, width);
    QString laidOut = text;
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const int lines = CellWrapper(laidOut, fixed(width), cells).lines();
    return lines < 0 ? courierTextHeightByLayout(text, width) : lines * cells.lineHeight;
}

QFont scriptCourierFont(int size)
{
    // Every line of a printed page asks for the face: the few sizes a report uses are made once while it is
    // made.
    thread_local KeptReportFonts kept;
    return kept.get(size, [size] {
        QFont font(QStringLiteral("Courier"));
        font.setStyleHint(QFont::TypeWriter);
        font.setPixelSize(size); // one unit of the layout is one point
        return font;
    });
}

ScriptMeasuringBox scriptMeasuringBox(qint64 partType)
{
    switch (partType) {
    case ScriptPartKind::SceneHeading:
        return {"Action", 12, false};
    case ScriptPartKind::Action:
        return {"Action", 8, false};
    case ScriptPartKind::Dialogue:
        return {"Dialogue", 5, true};
    case ScriptPartKind::Transition:
        return {"Transition", 10, false};
    case ScriptPartKind::DualDialogue:
        return {"Dialogue", -20, true};
    case ScriptPartKind::General:
        return {"General", 5, false};
    default:
        return {};
    }
}

QStringList wrappedTextLines(const QString &text, const QFont &font, double width)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Measured as a page draws it: a PDF sets glyphs at their design advances, not the screen's hinted ones.
    option.setUseDesignMetrics(true);
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString &paragraph : normalised.split(QLatin1Char('\n'))) {
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(width, 1.0));
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines;
}

double scriptCellWidth()
{
    static const double width = [] {
        QTextLayout layout(QStringLiteral(" "), scriptCourierFont(12));
        QTextOption option;
        option.setUseDesignMetrics(true);
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        return line.isValid() ? line.naturalTextWidth() : 7.2;
    }();
    return width;
}

int scriptCells(double width)
{
    return std::max(1, int(std::lround(width / scriptCellWidth())));
}

double scriptLineWidth(int cells)
{
    return (cells + 0.5) * scriptCellWidth();
}

int scriptPartCells(qint64 partType, double formatWidth)
{
    const ScriptMeasuringBox box = scriptMeasuringBox(partType);
    if (!box.format)
        return 0;
    return scriptCells(formatWidth + std::min(box.offset, 0));
}

int scriptParentheticalCells(double speechIndent, double cueIndent)
{
    if (cueIndent <= speechIndent)
        return 0;
    return int(std::lround((cueIndent - speechIndent) / 2 / scriptCellWidth()));
}

ScriptParagraphSetting scriptParagraphSetting(const QString &paragraph, qint64 partType, int cells,
                                              int parentheticalCells)
{
    if (partType == ScriptPartKind::Dialogue && paragraph.startsWith(QLatin1Char('(')) &&
        cells > 2 * parentheticalCells)
        return {parentheticalCells, cells - 2 * parentheticalCells};
    return {0, cells};
}

QStringList scriptLines(const QString &text, int cells)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    // Both passes of a printout, and a pane laid out again, break the same texts: the lines are kept.
    thread_local QHash<QPair<QString, int>, QStringList> kept;
    const QPair<QString, int> key(text, cells);
    if (const auto it = kept.constFind(key); it != kept.constEnd())
        return *it;
    lines = wrappedTextLines(text, scriptCourierFont(12), scriptLineWidth(cells));
    if (kept.size() > 20000)
        kept.clear();
    kept.insert(key, lines);
    return lines;
}

QStringList scriptPartLines(const QString &text, qint64 partType, int cells, int parentheticalCells)
{
    if (partType != ScriptPartKind::Dialogue)
        return scriptLines(text, cells);
    QStringList lines;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        const ScriptParagraphSetting setting =
            scriptParagraphSetting(paragraph, partType, cells, parentheticalCells);
        const QString indent(setting.indentCells, QLatin1Char(' '));
        for (const QString &line : scriptLines(paragraph, setting.cells))
            lines << indent + line;
    }
    return lines;
}
