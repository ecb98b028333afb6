#include "support/PdfOverprint.h"

#include "support/PdfDrawing.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <poppler/qt6/poppler-qt6.h>

namespace {

struct Word {
    QString text;
    QRectF box;
    QList<QRectF> chars; // each character's box
};

QString boxText(const QRectF &box)
{
    return QStringLiteral("(%1, %2 %3x%4)")
        .arg(box.left(), 0, 'f', 1)
        .arg(box.top(), 0, 'f', 1)
        .arg(box.width(), 0, 'f', 1)
        .arg(box.height(), 0, 'f', 1);
}

// Neutral ink dark enough to read as a rule: black and the greys of grid lines, not paper, not colour.
bool isRuleInk(QRgb pixel)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    const int high = std::max({r, g, b}), low = std::min({r, g, b});
    return high < 215 && high - low < 40;
}

// A word of marks only (dashes, dots, bars) is drawn as a rule of its own.
bool isMarksOnly(const QString &text)
{
    static const QString marks = QStringLiteral("-_=~.:*|/\\\u2014\u2013\u2022\u00B7");
    return std::all_of(text.begin(), text.end(), [](QChar c) { return marks.contains(c); });
}

bool hasUprightMarks(const QString &text)
{
    static const QString marks = QStringLiteral("|()[]{}/\\!");
    return std::any_of(text.begin(), text.end(), [](QChar c) { return marks.contains(c); });
}

// Whether a rule runs through `box`: neutral ink across the whole of the box and on past one of its ends in
// some of the rows of its letters' bodies, or down the whole of it (box and a point above and below) in some
// columns; ink in most rows or columns is a band the text stands on.
bool crossedByRule(const QImage &image, qreal scale, const Word &word)
{
    const QRectF &box = word.box;
    const auto inImage = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height();
    };
    const auto ink = [&](int x, int y) { return inImage(x, y) && isRuleInk(image.pixel(x, y)); };
    const auto px = [scale](qreal points) { return int(std::lround(points * scale)); };

    const int left = px(box.left()), right = px(box.right()) - 1;
    const int beyond = std::max(1, px(1.0));
    if (right - left >= 2) {
        const int top = px(box.top() + box.height() * 0.22), bottom = px(box.top() + box.height() * 0.7);
        int rows = 0, crossed = 0;
        for (int y = top; y <= bottom; ++y) {
            ++rows;
            bool across = true;
            for (int x = left; x <= right && across; ++x)
                across = ink(x, y);
            if (!across)
                continue;
            bool past = true;
            for (int x = left - beyond; x < left && past; ++x)
                past = ink(x, y);
            bool pastRight = true;
            for (int x = right + 1; x <= right + beyond && pastRight; ++x)
                pastRight = ink(x, y);
            if (past || pastRight)
                ++crossed;
        }
        if (crossed > 0 && crossed * 2 <= rows)
            return true;
    }
    if (!hasUprightMarks(word.text)) {
        const int first = px(box.left() + 0.75), last = px(box.right() - 0.75);
        const int top = px(box.top() - 1.0), bottom = px(box.bottom() + 1.0);
        int columns = 0, crossed = 0;
        for (int x = first; x <= last; ++x) {
            ++columns;
            bool down = true;
            for (int y = top; y <= bottom && down; ++y)
                down = ink(x, y);
            if (down)
                ++crossed;
        }
        if (crossed > 0 && crossed * 2 <= columns)
            return true;
    }
    return false;
}

// The strokes drawn on `page` (lines, frames, circles), each as the outline of the ink its pen lays down,
// in points from the page's top left.
QList<QPainterPath> strokesOf(Poppler::Document &document, const Poppler::Page &page)
{
    QList<QPainterPath> strokes;
    for (const PaintRecorder::Op &op : drawingOf(document, page))
        if (op.kind == PaintRecorder::Op::Kind::Stroke && !op.outline.isEmpty())
            strokes << op.outline;
    return strokes;
}

// Whether a stroke's ink runs through the body of a letter of `word`: the middle half of a character's box
// across, from the tops of the small letters to the baseline down. A circle or a line drawn through a word,
// not a rule under it, an underline, a frame round it or a circle passing by its first letter's corner.
bool crossedByStroke(const QList<QPainterPath> &strokes, const Word &word)
{
    const QRectF &box = word.box;
    QList<QRectF> bodies;
    for (qsizetype i = 0; i < word.text.size() && i < word.chars.size(); ++i) {
        const QRectF c = word.chars.at(i);
        if (word.text.at(i).isSpace() || c.width() <= 0)
            continue;
        bodies << QRectF(c.left() + c.width() / 4, box.top() + box.height() * 0.22, c.width() / 2,
                         box.height() * 0.48);
    }
    return std::any_of(strokes.begin(), strokes.end(), [&](const QPainterPath &ink) {
        const QRectF bounds = ink.boundingRect();
        return bounds.intersects(box) && std::any_of(bodies.begin(), bodies.end(), [&](const QRectF &b) {
                   return bounds.intersects(b) && ink.intersects(b);
               });
    });
}

// Whether a lined page's camera lines run through its text down the slots of the whole band: some upright
// stroke (a line's run, straight, zigzag or chain, at least 24 points long and at most 11 wide) in the
// script's text runs through a word, and every one that does is centred on a slot, 56 + 20k or 118 + 20k.
bool linedAcrossItsText(const QList<QPainterPath> &strokes, const QList<Word> &words)
{
    const auto onASlot = [](qreal x) {
        for (const qreal left : {56.0, 118.0})
            if (x > left - 3 && std::abs(x - left - 20 * std::round((x - left) / 20)) <= 2)
                return true;
        return false;
    };
    bool across = false;
    for (const QPainterPath &stroke : strokes) {
        const QRectF bounds = stroke.boundingRect();
        // (left of 110 points, where the script's text never begins, a line stands beside it)
        if (bounds.height() < 24 || bounds.width() > 11 || bounds.center().x() < 108)
            continue;
        const bool crosses = std::any_of(words.begin(), words.end(), [&](const Word &word) {
            return bounds.intersects(word.box.adjusted(1, 2, -1, -2));
        });
        if (!crosses)
            continue;
        if (!onASlot(bounds.center().x()))
            return false;
        across = true;
    }
    return across;
}

// The words of a footer line: "Page N of M" and the words of the user's line.
bool isFooterWord(const QString &text, const QSet<QString> &footerWords)
{
    static const QRegularExpression number(QStringLiteral("^\\d+$"));
    return text == QStringLiteral("Page") || text == QStringLiteral("of") || number.match(text).hasMatch() ||
           footerWords.contains(text);
}

// The top of the footer of a page whose words are `words` (sorted by their tops): the lowest line that
// holds "Page" or is mostly the user's line, and above it the lines of footer words only, one under the
// other; none when no line is a footer's.
std::optional<qreal> footerTop(const QList<Word> &words, const QSet<QString> &footerWords)
{
    // The lines from the bottom up: words whose tops lie within 3 points of the line's lowest top.
    QList<QList<const Word *>> lines;
    for (qsizetype i = words.size() - 1; i >= 0; --i) {
        const Word &w = words[i];
        if (lines.isEmpty() || lines.back().front()->box.top() - w.box.top() > 3)
            lines.append({&w});
        else
            lines.back().append(&w);
    }
    const auto topOf = [](const QList<const Word *> &line) {
        qreal top = line.front()->box.top();
        for (const Word *w : line)
            top = std::min(top, w->box.top());
        return top;
    };
    std::optional<qreal> top;
    for (const auto &line : lines) {
        const auto footerCount = std::count_if(
            line.begin(), line.end(), [&](const Word *w) { return isFooterWord(w->text, footerWords); });
        if (!top) {
            const bool pageNumber = std::any_of(
                line.begin(), line.end(), [](const Word *w) { return w->text == QStringLiteral("Page"); });
            if (pageNumber || (!footerWords.isEmpty() && footerCount * 2 > line.size()))
                top = topOf(line);
            continue;
        }
        if (footerCount != line.size() || *top - topOf(line) > 16)
            break;
        top = topOf(line);
    }
    return top;
}

} // namespace

QString OverprintFinding::toString() const
{
    QString what;
    switch (kind) {
    case Kind::Overlap:
        what = QStringLiteral("text over text");
        break;
    case Kind::OffPage:
        what = QStringLiteral("text off the page");
        break;
    case Kind::InMargin:
        what = QStringLiteral("text in the margin");
        break;
    case Kind::CrossedByRule:
        what = QStringLiteral("text crossed by a rule");
        break;
    case Kind::InFooter:
        what = QStringLiteral("text in the footer");
        break;
    case Kind::CrossedByStroke:
        what = QStringLiteral("text crossed by a line or circle");
        break;
    case Kind::CutShort:
        what = QStringLiteral("text cut short");
        break;
    case Kind::NotPrintedWhole:
        what = QStringLiteral("a note's text not printed whole");
        break;
    }
    QStringList parts;
    for (qsizetype i = 0; i < words.size(); ++i)
        parts << QStringLiteral("\"%1\" %2").arg(words[i], i < boxes.size() ? boxText(boxes[i]) : QString());
    return QStringLiteral("page %1: %2: %3").arg(page).arg(what, parts.join(QStringLiteral(" and ")));
}

QList<OverprintFinding> findOverprints(const QString &path, const OverprintCheck &check)
{
    QList<OverprintFinding> findings;
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document || document->isLocked()) {
        findings << OverprintFinding{
            OverprintFinding::Kind::OffPage, 0, {QStringLiteral("cannot read %1").arg(path)}, {}};
        return findings;
    }
    for (int index = 0; index < document->numPages(); ++index) {
        const std::unique_ptr<Poppler::Page> page = document->page(index);
        if (!page)
            continue;
        const int number = index + 1;
        QList<Word> words;
        for (const std::unique_ptr<Poppler::TextBox> &box : page->textList()) {
            if (box->text().trimmed().isEmpty())
                continue;
            Word word{box->text(), box->boundingBox(), {}};
            for (qsizetype i = 0; i < word.text.size(); ++i)
                word.chars << box->charBoundingBox(int(i));
            words << word;
        }
        std::sort(words.begin(), words.end(),
                  [](const Word &a, const Word &b) { return a.box.top() < b.box.top(); });

        const QRectF paper(QPointF(0, 0), page->pageSizeF());
        const QRectF inside = paper.marginsRemoved(check.margins);
        const qreal slack = 0.5;
        for (const Word &word : words) {
            if (!paper.adjusted(-slack, -slack, slack, slack).contains(word.box))
                findings << OverprintFinding{
                    OverprintFinding::Kind::OffPage, number, {word.text}, {word.box}};
            else if (!inside.adjusted(-slack, -slack, slack, slack).contains(word.box))
                findings << OverprintFinding{
                    OverprintFinding::Kind::InMargin, number, {word.text}, {word.box}};
            if (check.linedPages && word.text.contains(QChar(0x2026)))
                findings << OverprintFinding{
                    OverprintFinding::Kind::CutShort, number, {word.text}, {word.box}};
        }

        if (check.footer) {
            QSet<QString> footerWords;
            for (const QString &w : check.footerText.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                footerWords.insert(w);
                // A line may break after a hyphen inside a word: each part is the footer's too.
                qsizetype from = 0;
                for (qsizetype at = w.indexOf(QLatin1Char('-')); at >= 0;
                     at = w.indexOf(QLatin1Char('-'), at + 1)) {
                    footerWords.insert(w.mid(from, at + 1 - from));
                    footerWords.insert(w.mid(at + 1));
                    from = at + 1;
                }
            }
            if (const std::optional<qreal> top = footerTop(words, footerWords)) {
                // The footer's band: from its top down to the page's foot, and the body's words must end
                // above it.
                for (const Word &word : words)
                    if (word.box.bottom() > *top + check.overlapTolerance &&
                        !isFooterWord(word.text, footerWords))
                        findings << OverprintFinding{
                            OverprintFinding::Kind::InFooter, number, {word.text}, {word.box}};
            }
        }

        const qreal tolerance = check.overlapTolerance;
        const auto core = [tolerance](const QRectF &box) {
            const qreal dy = std::max(tolerance, box.height() * 0.12);
            return box.adjusted(tolerance, dy, -tolerance, -dy);
        };
        for (qsizetype i = 0; i < words.size(); ++i) {
            const QRectF a = core(words[i].box);
            for (qsizetype j = i + 1; j < words.size() && words[j].box.top() < words[i].box.bottom(); ++j) {
                const QRectF b = core(words[j].box);
                const QRectF both = a.intersected(b);
                if (both.isEmpty())
                    continue;
                // The same text drawn twice on itself reads as it is.
                const bool same = words[i].text == words[j].text &&
                                  (words[i].box.topLeft() - words[j].box.topLeft()).manhattanLength() < 0.2;
                if (!same)
                    findings << OverprintFinding{OverprintFinding::Kind::Overlap,
                                                 number,
                                                 {words[i].text, words[j].text},
                                                 {words[i].box, words[j].box}};
            }
        }

        if (!check.rules)
            continue;
        const QImage image = page->renderToImage(check.dpi, check.dpi);
        if (image.isNull())
            continue;
        const qreal scale = qreal(check.dpi) / 72.0;
        const QList<QPainterPath> strokes = strokesOf(*document, *page);
        if (check.linedPages && linedAcrossItsText(strokes, words))
            continue;
        for (const Word &word : words) {
            if (isMarksOnly(word.text))
                continue;
            if (crossedByRule(image, scale, word))
                findings << OverprintFinding{
                    OverprintFinding::Kind::CrossedByRule, number, {word.text}, {word.box}};
            else if (crossedByStroke(strokes, word))
                findings << OverprintFinding{
                    OverprintFinding::Kind::CrossedByStroke, number, {word.text}, {word.box}};
        }
    }
    return findings;
}

QString describeOverprints(const QList<OverprintFinding> &findings, int limit)
{
    QStringList lines;
    for (qsizetype i = 0; i < findings.size() && i < limit; ++i)
        lines << findings[i].toString();
    if (findings.size() > limit)
        lines << QStringLiteral("... and %1 more").arg(findings.size() - limit);
    return lines.join(QLatin1Char('\n'));
}

::testing::AssertionResult printsCleanly(const QString &path, const OverprintCheck &check)
{
    const QList<OverprintFinding> findings = findOverprints(path, check);
    if (findings.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << path.toStdString() << " does not read cleanly, " << findings.size() << " finding(s):\n"
           << describeOverprints(findings).toStdString();
}
