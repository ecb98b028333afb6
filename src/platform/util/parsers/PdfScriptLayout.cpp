#include "platform/util/parsers/PdfScriptLayout.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace {

constexpr double inch = 72.0;
constexpr double scriptCharWidth = 7.2;   // Courier 12
constexpr double blankLineGap = 18.0;     // more than one and a half 12-point lines between baselines
constexpr double topMargin = 0.75 * inch; // page numbers and running headers sit above it
// Running footers sit half an inch from the foot of the page, below the last body line an inch or three
// quarters up.
constexpr double bottomMargin = 0.625 * inch;
constexpr double watermarkHeight = 20.0; // words taller than this are not script text

// Indents from the action indent that separate the paragraph kinds.
constexpr double dialogueFrom = 0.5 * inch;
constexpr double cueFrom = 1.9 * inch;
constexpr double transitionFrom = 3.3 * inch;
constexpr double rightMarginFrom = 4.5 * inch; // scene numbers and revision marks right of the text
// Where a right-margin number set one space after the text can begin: past the end of a full line of most
// formatters (six inches from the action indent on Letter, five point eight on A4).
constexpr double numberAfterTextFrom = 5.75 * inch;

struct Word {
    QString text;
    double left = 0;
    double right = 0;
};

struct Segment {
    QString text;
    double left = 0;
    double right = 0;
    QList<Word> words;
};

struct Line {
    double y = 0; // centre of the line
    double height = 0;
    double top = 0;
    QList<Segment> segments;
};

struct BodyLine {
    double y = 0;
    double top = 0;
    double height = 0;
    double x = 0; // left of the text
    QString text;
    QString sceneNumber;     // from either margin
    QList<Segment> segments; // the text's segments, margins left out
    bool dual = false;       // two cues side by side
    bool centred = false;    // set in the middle of the page, away from the action indent
    bool midPage = false;    // set in the middle of the page, wherever it begins
    // Printed as the script's headings are and its action is not (bold, underlined), where that was measured.
    std::optional<bool> headingStyle;
};

struct Page {
    QString label; // the printed page number, when there is one
    QList<BodyLine> lines;
    QString waterMark;
    std::function<double(const QRectF &)> ink;
};

const QRegularExpression &sceneNumberPattern()
{
    static const QRegularExpression re(QStringLiteral("^[A-Z]{0,2}[0-9]{1,5}[A-Z]{0,3}\\.?$"));
    return re;
}

const QRegularExpression &pageNumberPattern()
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,5}[A-Z]{0,3}\\.?$"));
    return re;
}

const QRegularExpression &continuedPattern()
{
    static const QRegularExpression re(QStringLiteral("^\\(?CONTINUED\\)?:?(\\s*\\([0-9]+\\))?$"));
    return re;
}

const QRegularExpression &headingPattern()
{
    static const QRegularExpression re(
        QStringLiteral("^(INT|EXT|EST|I/E|E/I|INT\\./EXT|EXT\\./INT|INT/EXT|EXT/INT)[\\.\\s/]"));
    return re;
}

const QRegularExpression &actPattern()
{
    static const QRegularExpression re(QStringLiteral("^(END OF )?ACT( [A-Z0-9]+)?$"));
    return re;
}

bool isRevisionMark(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c == u'*'; });
}

bool isUpper(const QString &text)
{
    bool letters = false;
    for (QChar c : text) {
        if (c.isLetter()) {
            letters = true;
            if (c.isLower()) {
                return false;
            }
        }
    }
    return letters;
}

// A character cue's letters: capitals, with the small letters names carry after a first capital (McCABE,
// MacLEOD, DeVITO, VanDYKE), apostrophes, hyphens, full stops, "&" and spaces (O'NEIL, LA ROCHE, D'ARTAGNAN,
// JEAN-LUC, McCABE & O'NEIL); extensions in brackets after the name, in capitals or as "cont'd". Text with no
// small letters at all reads as one too.
bool readsAsCue(const QString &text)
{
    if (isUpper(text)) {
        return true;
    }
    // A word: at most two small letters after its first capital, then capitals and the marks names take.
    static const QString marks = QStringLiteral("[\\p{Lu}\\d'\u2019.\\-&#/]");
    static const QRegularExpression name(
        QStringLiteral("^(?:\\p{Lu}\\p{Ll}{1,2}(?=\\p{Lu}))?%1*\\p{Lu}%1*$").arg(marks));
    static const QRegularExpression extension(
        QStringLiteral("^\\(([^()\\p{Ll}]+|[Cc][Oo][Nn][Tt]['\u2019]?[Dd])\\)$"));
    const qsizetype paren = text.indexOf(u'(');
    const QString speaker = (paren >= 0 ? text.left(paren) : text).trimmed();
    if (speaker.isEmpty()) {
        return false;
    }
    for (const QString &word : speaker.split(u' ', Qt::SkipEmptyParts)) {
        if (word != QLatin1String("&") && !name.match(word).hasMatch()) {
            return false;
        }
    }
    if (paren >= 0) {
        static const QRegularExpression extensions(QStringLiteral("\\([^()]*\\)"));
        QString rest = text.mid(paren);
        for (auto it = extensions.globalMatch(rest); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (!extension.match(m.captured()).hasMatch()) {
                return false;
            }
        }
        if (!rest.remove(extensions).trimmed().isEmpty()) {
            return false;
        }
    }
    return true;
}

bool hasLowerCase(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLower(); });
}

QList<Line> linesOfPage(const ScriptPdfPage &page, QString *waterMark)
{
    QList<const ScriptPdfWord *> words;
    QList<const ScriptPdfWord *> large;
    for (const ScriptPdfWord &w : page.words) {
        if (w.text.trimmed().isEmpty() || !std::isfinite(w.box.x()) || !std::isfinite(w.box.y()) ||
            !std::isfinite(w.box.width()) || !std::isfinite(w.box.height())) {
            continue;
        }
        if (w.box.height() > watermarkHeight) {
            large.append(&w);
        } else {
            words.append(&w);
        }
    }
    // Watermarks are often set on a slant: their words read from left to right.
    std::stable_sort(large.begin(), large.end(), [](const ScriptPdfWord *a, const ScriptPdfWord *b) {
        return a->box.left() < b->box.left();
    });
    // Slanted text comes in overlapping pieces, evenly stepped along the slant: a longer step than the
    // shortest one per character is a space. Level text has its own gaps.
    double shortestStep = 1e9;
    for (qsizetype i = 1; i < large.size(); ++i) {
        const qsizetype length = std::max<qsizetype>(1, large[i - 1]->text.trimmed().size());
        shortestStep =
            std::min(shortestStep, (large[i]->box.left() - large[i - 1]->box.left()) / double(length));
    }
    waterMark->clear();
    for (qsizetype i = 0; i < large.size(); ++i) {
        const ScriptPdfWord *w = large[i];
        if (i > 0) {
            const ScriptPdfWord *previous = large[i - 1];
            const double length = double(std::max<qsizetype>(1, previous->text.trimmed().size()));
            const double step = w->box.left() - previous->box.left();
            const double gap = w->box.left() - previous->box.right();
            if (previous->spaceAfter || gap > 0.2 * std::min(previous->box.height(), w->box.height()) ||
                (large.size() > 2 && step > (length + 0.5) * shortestStep)) {
                *waterMark += u' ';
            }
        }
        *waterMark += w->text.trimmed();
    }
    std::stable_sort(words.begin(), words.end(), [](const ScriptPdfWord *a, const ScriptPdfWord *b) {
        return a->box.center().y() < b->box.center().y();
    });
    QList<QList<const ScriptPdfWord *>> rows;
    double rowY = 0;
    for (const ScriptPdfWord *w : std::as_const(words)) {
        const double cy = w->box.center().y();
        if (rows.isEmpty() || std::abs(cy - rowY) > std::max(3.0, w->box.height() * 0.4)) {
            rows.append(QList<const ScriptPdfWord *>());
            rowY = cy;
        }
        rows.last().append(w);
    }
    QList<Line> lines;
    for (QList<const ScriptPdfWord *> &row : rows) {
        std::stable_sort(row.begin(), row.end(), [](const ScriptPdfWord *a, const ScriptPdfWord *b) {
            return a->box.left() < b->box.left();
        });
        Line line;
        double top = row.first()->box.top();
        double bottom = row.first()->box.bottom();
        const ScriptPdfWord *previous = nullptr;
        for (const ScriptPdfWord *w : std::as_const(row)) {
            top = std::min(top, w->box.top());
            bottom = std::max(bottom, w->box.bottom());
            const double gap = previous ? w->box.left() - previous->box.right() : 0;
            const Word word{w->text.trimmed(), w->box.left(), w->box.right()};
            if (!previous || gap > 2.5 * scriptCharWidth) {
                line.segments.append(Segment{word.text, word.left, word.right, {word}});
            } else {
                Segment &s = line.segments.last();
                if (previous->spaceAfter || gap > 0.3 * scriptCharWidth) {
                    s.text += u' ';
                }
                s.text += word.text;
                s.right = std::max(s.right, word.right);
                s.words.append(word);
            }
            previous = w;
        }
        line.y = (top + bottom) / 2;
        line.height = bottom - top;
        line.top = top;
        lines.append(line);
    }
    return lines;
}

// The leftmost indent shared by several lines: where scene headings and action begin.
double actionIndent(const QList<QList<Line>> &pages)
{
    QMap<int, int> counts; // left edge rounded to 3 points
    for (const QList<Line> &lines : pages) {
        for (const Line &line : lines) {
            for (const Segment &s : line.segments) {
                if (sceneNumberPattern().match(s.text).hasMatch() || isRevisionMark(s.text)) {
                    continue;
                }
                counts[int(std::lround(s.left / 3.0))] += 1;
                break;
            }
        }
    }
    if (counts.isEmpty()) {
        return 1.5 * inch;
    }
    const int most = *std::max_element(counts.begin(), counts.end());
    const int needed = std::max(std::min(2, most), most / 10);
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        if (it.value() >= needed) {
            return it.key() * 3.0;
        }
    }
    return counts.firstKey() * 3.0;
}

bool readsAsHeading(const QString &text)
{
    return isUpper(text) && headingPattern().match(text.toUpper()).hasMatch();
}

QString withoutFullStop(const QString &number)
{
    return number.endsWith(u'.') ? number.chopped(1) : number;
}

// A heading that runs up to the right-margin number leaves no wider gap before it than between its words: the
// number is then the last word of the line. It is taken off when it repeats the number on the left, or, with
// no number on the left, when it stands past the end of a full line of a heading.
void takeNumberAfterText(QList<Segment> &segments, double indent, QString *sceneNumber)
{
    Segment &s = segments.last();
    if (s.words.size() < 2) {
        return;
    }
    const Word &w = s.words.last();
    if (!sceneNumberPattern().match(w.text).hasMatch() || w.left <= indent + rightMarginFrom) {
        return;
    }
    const QString number = withoutFullStop(w.text);
    if (sceneNumber->isEmpty()) {
        if (w.left < indent + numberAfterTextFrom || segments.size() > 1 || !readsAsHeading(s.text)) {
            return;
        }
        *sceneNumber = number;
    } else if (withoutFullStop(*sceneNumber) != number) {
        return;
    }
    s.text = s.text.chopped(w.text.size()).trimmed();
    s.words.removeLast();
    s.right = s.words.last().right;
}

Page bodyOfPage(const QList<Line> &lines, const QSizeF &size, double indent)
{
    Page page;
    for (const Line &line : lines) {
        QList<Segment> segments = line.segments;
        if (line.y < topMargin) {
            for (const Segment &s : std::as_const(segments)) {
                if (s.left > size.width() / 2 && pageNumberPattern().match(s.text).hasMatch()) {
                    page.label = s.text;
                }
            }
            continue;
        }
        if (size.height() > 0 && line.y > size.height() - bottomMargin) {
            continue;
        }
        BodyLine body;
        body.y = line.y;
        body.top = line.top;
        body.height = line.height;
        // Margins: scene numbers and revision marks on either side of the text.
        while (!segments.isEmpty()) {
            const Segment &s = segments.first();
            if (s.right < indent - 3 && segments.size() > 1 &&
                (sceneNumberPattern().match(s.text).hasMatch() || isRevisionMark(s.text))) {
                if (!isRevisionMark(s.text)) {
                    body.sceneNumber = s.text;
                }
                segments.removeFirst();
            } else {
                break;
            }
        }
        while (!segments.isEmpty()) {
            const Segment &s = segments.last();
            if (s.left > indent + rightMarginFrom && segments.size() > 1 &&
                (sceneNumberPattern().match(s.text).hasMatch() || isRevisionMark(s.text))) {
                if (!isRevisionMark(s.text) && body.sceneNumber.isEmpty()) {
                    body.sceneNumber = s.text;
                }
                segments.removeLast();
            } else if (isRevisionMark(s.text) &&
                       (s.left > indent + rightMarginFrom || s.right < indent - 3)) {
                segments.removeLast();
            } else {
                break;
            }
        }
        if (segments.isEmpty()) {
            continue;
        }
        takeNumberAfterText(segments, indent, &body.sceneNumber);
        for (Segment &s : segments) {
            if (s.text.endsWith(u'.') && sceneNumberPattern().match(s.text).hasMatch()) {
                s.text.chop(1);
            }
        }
        if (body.sceneNumber.endsWith(u'.')) {
            body.sceneNumber.chop(1);
        }
        body.x = segments.first().left;
        const double middle = size.width() > 0 ? size.width() / 2 : 4.25 * inch;
        body.midPage =
            size.width() > 0 && std::abs((body.x + segments.last().right) / 2 - middle) <= scriptCharWidth;
        body.centred = body.midPage && body.x - indent >= dialogueFrom;
        if (segments.size() == 2 && segments[0].left - indent >= dialogueFrom &&
            segments[1].left >= middle - 0.25 * inch && readsAsCue(segments[0].text) &&
            readsAsCue(segments[1].text)) {
            body.dual = true;
        }
        body.segments = segments;
        QStringList texts;
        for (const Segment &s : std::as_const(segments)) {
            texts.append(s.text);
        }
        body.text = texts.join(u' ');
        if (continuedPattern().match(body.text.toUpper()).hasMatch()) {
            continue;
        }
        page.lines.append(body);
    }
    return page;
}

bool holdsHeading(const Page &page)
{
    return std::any_of(page.lines.begin(), page.lines.end(), [](const BodyLine &line) {
        return !line.sceneNumber.isEmpty() || readsAsHeading(line.text);
    });
}

// A title page: lines centred on the page (the title, "Written by", the author), no scene heading, no speech
// (a cue with a line of dialogue right under it) and no action wrapped over the width of the page. Contact
// lines and notes may stand anywhere; a line centred on the page, however long ("Based on the novel by ..."),
// is no action unless it begins at the action indent.
bool isTitlePage(const Page &page, double indent)
{
    if (holdsHeading(page)) {
        return false;
    }
    bool centred = false;
    for (qsizetype i = 0; i < page.lines.size(); ++i) {
        const BodyLine &line = page.lines[i];
        centred = centred || line.centred;
        const double d = line.x - indent;
        const bool longCentred = line.midPage && std::abs(d) > 3;
        if (!longCentred && d < dialogueFrom && line.segments.first().right - indent > 5 * inch) {
            return false;
        }
        // A title in capitals may stand where a cue would, with a longer line centred under it: lines
        // centred one under the other are no speech.
        if (i + 1 < page.lines.size() && d >= cueFrom && d < transitionFrom && isUpper(line.text) &&
            page.lines[i + 1].y - line.y <= blankLineGap && !(line.centred && page.lines[i + 1].centred)) {
            const double next = page.lines[i + 1].x - indent;
            if (next >= dialogueFrom && next < cueFrom) {
                return false;
            }
        }
    }
    return centred;
}

// Whether the script's headings carry scene numbers: most of the lines that read as headings have one.
bool headingsNumbered(const QList<Page> &pages)
{
    int numbered = 0;
    int unnumbered = 0;
    for (const Page &page : pages) {
        for (const BodyLine &line : page.lines) {
            if (!line.sceneNumber.isEmpty()) {
                ++numbered;
            } else if (readsAsHeading(line.text)) {
                ++unnumbered;
            }
        }
    }
    return numbered > unnumbered;
}

// The ink of a line's text per printed character.
double inkPerCharacter(const Page &page, const BodyLine &line)
{
    qsizetype characters = 0;
    for (QChar c : line.text) {
        characters += c.isSpace() ? 0 : 1;
    }
    const QRectF box(line.x, line.top, line.segments.last().right - line.x, line.height);
    return characters > 0 ? page.ink(box) / double(characters) : 0.0;
}

// The middle one of a few values.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0.0 : values[values.size() / 2];
}

// Gives the lines at the action indent in capitals that stand after a blank line the style they are printed
// in, where the script's headings have one of their own that its plain capitals (the cues) do not have: a
// bold or underlined line is a heading, with or without INT./EXT. (DRONE POV, MAIN TITLES); a plain one is
// not, whatever it begins with ("INT. LIGHTS DIM."). A few lines of each kind are measured to learn the two
// styles, then only the lines in doubt.
void markHeadingStyles(QList<Page> &pages, double indent, bool numbered)
{
    constexpr int samples = 5;
    using Place = std::pair<qsizetype, qsizetype>; // page, line
    QList<Place> headingLines;
    QList<Place> plainLines;
    QList<Place> doubtful;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const Page &page = pages[p];
        if (!page.ink) {
            continue;
        }
        for (qsizetype i = 0; i < page.lines.size(); ++i) {
            const BodyLine &line = page.lines[i];
            const double d = line.x - indent;
            if (d < dialogueFrom && !hasLowerCase(line.text) && !line.centred) {
                const bool known = numbered ? !line.sceneNumber.isEmpty() : readsAsHeading(line.text);
                const bool afterBlank = i == 0 || line.y - page.lines[i - 1].y > blankLineGap;
                if (known && headingLines.size() < samples) {
                    headingLines.append({p, i});
                }
                // In doubt: a line without the number the headings carry; where they carry none, a line in
                // capitals that does not begin as a heading does, or one that does and ends as a sentence.
                const bool sentence =
                    line.text.endsWith(u'.') || line.text.endsWith(u'!') || line.text.endsWith(u'?');
                if ((numbered ? !known : (!known || sentence)) && line.sceneNumber.isEmpty() && afterBlank &&
                    isUpper(line.text)) {
                    doubtful.append({p, i});
                }
            } else if (d >= cueFrom && d < transitionFrom && isUpper(line.text) &&
                       plainLines.size() < samples && i + 1 < page.lines.size() &&
                       page.lines[i + 1].y - line.y <= blankLineGap &&
                       page.lines[i + 1].x - indent >= dialogueFrom &&
                       page.lines[i + 1].x - indent < cueFrom) {
                plainLines.append({p, i});
            }
        }
    }
    if (headingLines.isEmpty() || plainLines.isEmpty() || doubtful.isEmpty()) {
        return;
    }
    const auto medianInk = [&pages](const QList<Place> &places) {
        QList<double> inks;
        for (const auto &[p, i] : places) {
            inks.append(inkPerCharacter(pages[p], pages[p].lines[i]));
        }
        return median(inks);
    };
    const double heading = medianInk(headingLines);
    const double plain = medianInk(plainLines);
    // Bold text takes some half as much ink again as plain text; letters alone differ by far less.
    if (!(heading > 1.2 * plain)) {
        return;
    }
    const double threshold = (heading + plain) / 2;
    for (const auto &[p, i] : std::as_const(doubtful)) {
        BodyLine &line = pages[p].lines[i];
        line.headingStyle = inkPerCharacter(pages[p], line) > threshold;
    }
}

// The number a page prints at its top, 0 for none. A label such as "12A." (a page added in a revision)
// counts as its page, 12.
qint64 printedPageNumber(const Page &page)
{
    qsizetype digits = 0;
    while (digits < page.label.size() && page.label[digits].isDigit()) {
        ++digits;
    }
    return page.label.left(std::min<qsizetype>(digits, 5)).toLongLong();
}

// The script's page number of each page, 0 for a page that is no part of the script. The numbers the pages
// print hold. A page without one is one on from the page before it, and, before the first page that prints
// its number, one less than the page after it: screenplays print no number on their first page. A title page
// that opens the file is no part of the script, nor is a page without a scene heading that the printed
// numbers put before page 1 (a title page, a cast list); the first script page is then 1.
QList<qint64> scriptPageNumbers(const QList<Page> &pages, double indent)
{
    QList<qint64> numbers(pages.size(), -1);
    if (!pages.isEmpty() && isTitlePage(pages.first(), indent)) {
        numbers[0] = 0;
    }
    qsizetype firstPrinted = -1;
    for (qsizetype i = 0; i < pages.size() && firstPrinted < 0; ++i) {
        if (numbers[i] != 0 && printedPageNumber(pages[i]) > 0) {
            firstPrinted = i;
        }
    }
    if (firstPrinted >= 0) {
        qint64 number = printedPageNumber(pages[firstPrinted]);
        for (qsizetype i = firstPrinted - 1; i >= 0; --i) {
            if (numbers[i] == 0) {
                continue;
            }
            if (--number >= 1) {
                numbers[i] = number;
            } else if (!holdsHeading(pages[i])) {
                numbers[i] = 0;
            }
        }
    }
    qint64 previous = 0;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (numbers[i] == 0) {
            continue;
        }
        const qint64 printed = printedPageNumber(pages[i]);
        if (printed > 0) {
            numbers[i] = printed;
        } else if (numbers[i] < 0) {
            numbers[i] = previous + 1;
        }
        previous = numbers[i];
    }
    return numbers;
}

class Builder {
public:
    Builder(double indent, bool numberedHeadings) : indent_(indent), numberedHeadings_(numberedHeadings) {}

    void beginPage(qint64 pageNumber)
    {
        page_ = pageNumber;
        pageOrder_ = 0;
        paragraph_ = -1;
        dualRight_ = -1;
        previousY_ = -1e9;
    }

    void endPage()
    {
        headingAtFoot_ = kind_ == ScriptPartKind::SceneHeading && paragraph_ == result_.scriptParts.size() - 1
                             ? paragraph_
                             : -1;
        endParagraph();
    }

    void addLine(const BodyLine &line)
    {
        const bool firstOnPage = previousY_ < -1e8;
        const double gap = line.y - previousY_;
        const bool newBlock = gap > blankLineGap;
        previousY_ = line.y;
        if (newBlock) {
            endParagraph();
        } else if (!firstOnPage) {
            lineSteps_.append(gap);
        }
        // The distance from the line above, for a line that begins a paragraph below another one.
        const std::optional<double> gapBefore = firstOnPage ? std::nullopt : std::optional<double>(gap);
        const double d = line.x - indent_;
        const QString upperText = line.text.toUpper();
        const qsizetype headingAtFoot = std::exchange(headingAtFoot_, -1);
        if (dualRight_ >= 0 && !newBlock) {
            continueDual(line);
            return;
        }
        // "(MORE)" under a speech that the page breaks is the page's, not the speech's.
        if (upperText == QLatin1String("(MORE)") && d >= dialogueFrom) {
            return;
        }
        // Act lines stand alone, at the action indent or centred; never inside a speech.
        if (newBlock && (d < dialogueFrom || d >= cueFrom) && actPattern().match(line.text).hasMatch()) {
            actMarker(line.text);
            return;
        }
        if (line.dual && newBlock) {
            startDual(line);
            return;
        }
        if (d < dialogueFrom) {
            // In a script whose headings carry numbers, a line without one is a heading only when it is
            // printed as the headings are.
            const bool heading = !line.sceneNumber.isEmpty() ||
                                 line.headingStyle.value_or(!numberedHeadings_ && readsAsHeading(line.text));
            if (firstOnPage && !heading && headingAtFoot >= 0 && !hasLowerCase(line.text)) {
                // A heading that ends its page goes on over the first line of the next one.
                paragraph_ = headingAtFoot;
                kind_ = ScriptPartKind::SceneHeading;
                append(line.text, u' ');
                result_.scenes.last().slug = result_.scriptParts[paragraph_].scriptText;
            } else if (heading && (newBlock || kind_ != ScriptPartKind::SceneHeading)) {
                startScene(line);
            } else if (kind_ == ScriptPartKind::SceneHeading && !hasLowerCase(line.text)) {
                // The heading goes on over a second line, which may hold no letters at all, as "(1987)".
                append(line.text, u' ');
                result_.scenes.last().slug = result_.scriptParts[paragraph_].scriptText;
            } else if (kind_ == ScriptPartKind::Action) {
                append(line.text, u' ');
                measure(ScriptElementCode::Action, line, std::nullopt);
            } else {
                startParagraph(ScriptPartKind::Action, line.text, {});
                measure(ScriptElementCode::Action, line, gapBefore);
            }
            return;
        }
        const bool cue =
            d >= cueFrom && d < transitionFrom && readsAsCue(line.text) && !line.text.startsWith(u'(');
        // A line centred on the page after a blank line is a paragraph of its own ("Summer, 1987", "TWO DAYS
        // EARLIER"). A centred line in capitals at the cue's indent is taken for a cue until its speech is
        // missing (endParagraph).
        const bool speechGoesOn = firstOnPage && lastSpeechIsLastPart() && d < cueFrom;
        // A speech begins right under its cue, at the dialogue or the parenthetical indent. Centred lines one
        // under the other, the lower one elsewhere, are centred text (a title card), never a speaker.
        if (!newBlock && line.centred && (d < dialogueFrom || d >= cueFrom)) {
            if (kind_ == ScriptPartKind::General) {
                append(line.text, u' ');
                return;
            }
            if (cue_ && cue_->line.centred && paragraph_ >= 0 && paragraph_ == speech_ &&
                result_.scriptParts[paragraph_].scriptText.isEmpty()) {
                cueIsCentredText(line.text);
                return;
            }
        }
        if (line.centred && !cue && !speechGoesOn && (newBlock || kind_ == ScriptPartKind::General)) {
            if (kind_ == ScriptPartKind::General && !newBlock) {
                append(line.text, u' ');
            } else {
                startParagraph(ScriptPartKind::General, line.text, {});
            }
            return;
        }
        if (d >= transitionFrom && isUpper(line.text)) {
            if (kind_ == ScriptPartKind::Transition && !newBlock) {
                append(line.text, u' ');
                measure(ScriptElementCode::Transition, line, std::nullopt);
            } else {
                startParagraph(ScriptPartKind::Transition, line.text, {});
                measure(ScriptElementCode::Transition, line, gapBefore);
            }
            return;
        }
        if (cue) {
            startSpeech(line.text);
            cue_ = PendingCue{line, gapBefore};
            return;
        }
        // Dialogue and parentheticals.
        if (kind_ == ScriptPartKind::Dialogue && paragraph_ >= 0) {
            if (cue_ && result_.scriptParts[paragraph_].scriptText.isEmpty() && sceneID_ == 0 &&
                cue_->line.centred && line.centred) {
                // Before the first scene, capitals centred over a centred line are a title, not a speaker.
                cueIsCentredText(line.text);
                return;
            }
            if (cue_ && result_.scriptParts[paragraph_].scriptText.isEmpty()) {
                // A cue counts as one once a speech follows it.
                measure(ScriptElementCode::Character, cue_->line, cue_->gapBefore);
                measure(ScriptElementCode::Dialogue, line, gapBefore);
            } else {
                measure(ScriptElementCode::Dialogue, line, std::nullopt);
            }
            cue_.reset();
            appendSpeechLine(paragraph_, line.text);
        } else if (speechGoesOn) {
            // The speech goes on at the head of a new page without a cue: the rest is a part of its own on
            // this page, under its speaker's cue as the script's other broken speeches read.
            startSpeech(ScriptPartKind::continuedCue(result_.scriptParts[speech_].character));
            measure(ScriptElementCode::Dialogue, line, std::nullopt);
            appendSpeechLine(paragraph_, line.text);
        } else if (kind_ == ScriptPartKind::Action && paragraph_ >= 0) {
            append(line.text, u' ');
        } else {
            startParagraph(ScriptPartKind::Action, line.text, {});
        }
    }

    void endParagraph()
    {
        // A line in capitals at the cue's indent with nothing under it is centred text, not a speaker.
        if (paragraph_ >= 0 && paragraph_ == speech_ &&
            result_.scriptParts[paragraph_].scriptText.isEmpty()) {
            ParsedScriptPart &part = result_.scriptParts[paragraph_];
            part.partType = ScriptPartKind::General;
            part.scriptText = part.character;
            part.character.clear();
            speech_ = -1;
        }
        paragraph_ = -1;
        dualRight_ = -1;
        kind_ = 0;
        cue_.reset();
    }

    ParsedScript &result() { return result_; }
    bool missingSceneNumbers() const { return missingNumbers_; }

    // The paragraph formats as printed: for action, dialogue, transitions and cues, the leftmost start and
    // the rightmost end of their lines, and the blank lines most often set before them (as 12-point lines). A
    // kind never seen below another paragraph gives no format, so the production keeps its own.
    QList<ParsedElement> elements() const
    {
        const double step = mostCommon(lineSteps_, 0.5).value_or(12.0);
        QList<ParsedElement> elements;
        for (auto it = measures_.cbegin(); it != measures_.cend(); ++it) {
            QList<double> blankLines;
            for (double gap : it->gaps) {
                blankLines.append(std::max(0.0, std::round(gap / step) - 1));
            }
            const std::optional<double> lines = mostCommon(blankLines, 1.0);
            if (lines) {
                double left = it->left;
                if (it.key() == ScriptElementCode::Transition) {
                    // Transitions are set flush right and shown in a box as wide as their format: it takes
                    // the widest of them on one line in the script's own Courier 12, in whole points, as
                    // the print's face may be a shade narrower.
                    left =
                        std::min(left, it->right - std::ceil(double(it->characters) * scriptCharWidth) - 1);
                }
                elements.append(ParsedElement{it.key(), left, it->right, *lines * 12.0});
            }
        }
        return elements;
    }

private:
    // The pending cue and the line under it are centred text, one General paragraph.
    void cueIsCentredText(const QString &lineUnder)
    {
        ParsedScriptPart &part = result_.scriptParts[paragraph_];
        part.partType = ScriptPartKind::General;
        part.scriptText = part.character + u' ' + lineUnder;
        part.character.clear();
        kind_ = ScriptPartKind::General;
        speech_ = -1;
        cue_.reset();
    }

    void actMarker(const QString &text)
    {
        endParagraph();
        if (text.startsWith(QLatin1String("END OF ACT"))) {
            if (result_.endOfActPages.isEmpty() || result_.endOfActPages.last() != page_) {
                result_.endOfActPages.append(page_);
            }
        } else {
            act_ = text;
        }
    }

    struct Measure {
        double left = std::numeric_limits<double>::max();
        double right = std::numeric_limits<double>::lowest();
        QList<double> gaps;       // from the line above, for the paragraphs that do not open a page
        qsizetype characters = 0; // of the longest line
    };
    struct PendingCue {
        BodyLine line;
        std::optional<double> gapBefore;
    };

    void measure(int code, const BodyLine &line, std::optional<double> gapBefore)
    {
        Measure &m = measures_[code];
        m.left = std::min(m.left, line.x);
        m.right = std::max(m.right, line.segments.last().right);
        m.characters = std::max(m.characters, line.text.size());
        if (gapBefore) {
            m.gaps.append(*gapBefore);
        }
    }

    // The value met most often once rounded to the unit; the smaller one of a tie.
    static std::optional<double> mostCommon(const QList<double> &values, double unit)
    {
        QMap<qint64, int> counts;
        for (double v : values) {
            if (std::isfinite(v) && std::abs(v) < 1e6) {
                counts[std::llround(v / unit)] += 1;
            }
        }
        if (counts.isEmpty()) {
            return std::nullopt;
        }
        const auto best = std::max_element(counts.cbegin(), counts.cend());
        return double(best.key()) * unit;
    }

    void startScene(const BodyLine &line)
    {
        ++sceneID_;
        if (line.sceneNumber.isEmpty()) {
            missingNumbers_ = true;
        }
        result_.scenes.append(ParsedScene{
            line.sceneNumber, sceneID_, sceneID_, act_, page_,
            line.text.startsWith(QLatin1String("OMIT"), Qt::CaseInsensitive) ? 0 : 1, line.text, true});
        startParagraph(ScriptPartKind::SceneHeading, line.text, {});
        speech_ = -1;
    }

    void startParagraph(int kind, const QString &text, const QString &character)
    {
        result_.scriptParts.append(ParsedScriptPart{sceneID_, page_, ++pageOrder_, kind, text, character});
        paragraph_ = result_.scriptParts.size() - 1;
        kind_ = kind;
        if (kind != ScriptPartKind::Dialogue && kind != ScriptPartKind::DualDialogue) {
            speech_ = -1;
        }
    }

    // A cue begins a speech. The rest of a speech broken by "(MORE)", under its cue with "(CONT'D)" at the
    // head of the next page, is a part of its own on that page, as the page prints it.
    void startSpeech(const QString &cue)
    {
        startParagraph(ScriptPartKind::Dialogue, {}, cue);
        speech_ = paragraph_;
    }

    void startDual(const BodyLine &line)
    {
        const Segment &left = line.segments[0];
        const Segment &right = line.segments[1];
        dualShift_ = right.left - left.left;
        dualLeftStart_ = left.left;
        dualLinesSeen_ = false;
        startParagraph(ScriptPartKind::DualDialogue, {}, left.text);
        const qsizetype leftPart = paragraph_;
        startParagraph(ScriptPartKind::DualDialogue, {}, right.text);
        dualRight_ = paragraph_;
        paragraph_ = leftPart;
        kind_ = ScriptPartKind::DualDialogue;
        speech_ = -1;
    }

    // A line of dual dialogue. The columns can stand closer than the gap that separates segments, so the
    // words are parted where the right column's lines begin: the left column's start moved by the distance
    // between the two cues. Until a line has shown where the left column begins, its cue stands for it. A
    // word of the right column follows a gap wider than a space and begins at most half an inch before that
    // start (parentheticals and "(MORE)" are set further in than the first line seen may be).
    void continueDual(const BodyLine &line)
    {
        QList<const Word *> words;
        for (const Segment &s : line.segments) {
            for (const Word &w : s.words) {
                words.append(&w);
            }
        }
        if (words.isEmpty()) {
            return;
        }
        const double half = dualLeftStart_ + dualShift_ / 2;
        if (words.first()->left < half && (!dualLinesSeen_ || words.first()->left < dualLeftStart_)) {
            dualLeftStart_ = words.first()->left;
            dualLinesSeen_ = true;
        }
        const double rightStart = dualLeftStart_ + dualShift_;
        qsizetype split = words.size();
        for (qsizetype i = 0; i < words.size(); ++i) {
            const bool gapBefore = i == 0 || words[i]->left - words[i - 1]->right > 1.2 * scriptCharWidth;
            if (gapBefore && words[i]->left >= rightStart - 0.5 * inch && (i > 0 || words[i]->left >= half)) {
                split = i;
                break;
            }
        }
        addDualText(paragraph_, words.mid(0, split));
        addDualText(dualRight_, words.mid(split));
    }

    void addDualText(qsizetype part, const QList<const Word *> &words)
    {
        if (words.isEmpty()) {
            return;
        }
        QStringList texts;
        for (const Word *w : words) {
            texts.append(w->text);
        }
        const QString text = texts.join(u' ');
        if (text.toUpper() == QLatin1String("(MORE)")) {
            return;
        }
        appendSpeechLine(part, text);
    }

    bool lastSpeechIsLastPart() const { return speech_ >= 0 && speech_ == result_.scriptParts.size() - 1; }

    void append(const QString &text, QChar separator)
    {
        QString &t = result_.scriptParts[paragraph_].scriptText;
        if (!t.isEmpty()) {
            t += separator;
        }
        t += text;
    }

    // Lines of a speech: a parenthetical, and the line after one, begin a line of their own; wrapped lines of
    // one dialogue paragraph are joined with a space.
    void appendSpeechLine(qsizetype part, const QString &text)
    {
        QString &t = result_.scriptParts[part].scriptText;
        if (!t.isEmpty()) {
            const bool ownLine = text.startsWith(u'(') || t.endsWith(u')');
            t += ownLine ? u'\n' : u' ';
        }
        t += text;
    }

    double indent_;
    bool numberedHeadings_;
    ParsedScript result_;
    qint64 page_ = 0;
    qint64 pageOrder_ = 0;
    qint64 sceneID_ = 0;
    QString act_;
    qsizetype paragraph_ = -1; // the paragraph lines are added to
    int kind_ = 0;
    qsizetype speech_ = -1;    // the last speech of the current run of dialogue
    qsizetype dualRight_ = -1; // the right column of open dual dialogue
    double dualShift_ = 0;     // from the left column to the right one
    double dualLeftStart_ = 0; // where the left column's lines begin
    bool dualLinesSeen_ = false;
    qsizetype headingAtFoot_ = -1; // a heading that ends the page before
    double previousY_ = 0;
    std::optional<PendingCue> cue_; // the last cue, until the first line of its speech
    QMap<int, Measure> measures_;   // by ScriptElementCode
    QList<double> lineSteps_;       // distances between the lines of a paragraph
    bool missingNumbers_ = false;
};

} // namespace

PdfScriptLayout layoutScriptFromPages(const QList<ScriptPdfPage> &pages)
{
    PdfScriptLayout out;
    QList<QList<Line>> pageLines;
    QStringList waterMarks;
    bool anyText = false;
    for (const ScriptPdfPage &page : pages) {
        QString waterMark;
        pageLines.append(linesOfPage(page, &waterMark));
        waterMarks.append(waterMark);
        anyText = anyText || !pageLines.last().isEmpty() || !waterMark.isEmpty();
    }
    if (!anyText) {
        out.code = ParseResultCode::NoText;
        return out;
    }
    const double indent = actionIndent(pageLines);
    QList<Page> bodies;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        bodies.append(bodyOfPage(pageLines[i], pages[i].size, indent));
        bodies.last().ink = pages[i].ink;
    }
    const QList<qint64> numbers = scriptPageNumbers(bodies, indent);
    const bool numbered = headingsNumbered(bodies);
    markHeadingStyles(bodies, indent, numbered);
    Builder builder(indent, numbered);
    qint64 scriptPages = 0;
    for (qsizetype i = 0; i < bodies.size(); ++i) {
        if (numbers[i] == 0) {
            continue;
        }
        ++scriptPages;
        builder.beginPage(numbers[i]);
        for (const BodyLine &line : std::as_const(bodies[i].lines)) {
            builder.addLine(line);
        }
        builder.endPage();
    }
    ParsedScript &result = builder.result();
    numberParsedScriptParts(result.scriptParts);
    result.fullPagesCount = scriptPages;
    result.elements = builder.elements();

    // The watermark: large text found on at least half of the pages.
    QHash<QString, int> markCounts;
    for (const QString &mark : std::as_const(waterMarks)) {
        if (!mark.isEmpty()) {
            markCounts[mark] += 1;
        }
    }
    int best = 0;
    for (auto it = markCounts.cbegin(); it != markCounts.cend(); ++it) {
        if (it.value() > best && it.value() * 2 >= int(pages.size())) {
            best = it.value();
            result.waterMark = it.key();
        }
    }

    if (builder.missingSceneNumbers()) {
        out.code = ParseResultCode::NoSceneNumbers;
        const bool noneNumbered = std::all_of(result.scenes.begin(), result.scenes.end(),
                                              [](const ParsedScene &s) { return s.sceneNumber.isEmpty(); });
        if (noneNumbered) {
            for (ParsedScene &scene : result.scenes) {
                scene.sceneNumber = QString::number(scene.sceneID);
            }
        }
    }
    out.result = std::move(result);
    return out;
}
