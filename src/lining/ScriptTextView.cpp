#include "lining/ScriptTextView.h"

#include "platform/data/Production.h"
#include "platform/data/records/ScriptElement.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/util/parsers/ParsedScript.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <cmath>
#include <vector>

void makePlainTextView(QTextEdit *view)
{
    view->setAcceptRichText(false);
    view->setAutoFormatting(QTextEdit::AutoNone);
    view->setAcceptDrops(false);
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setLineWrapMode(QTextEdit::WidgetWidth);
    view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    view->document()->setDocumentMargin(0);
}

ScriptPartLineCells scriptPartLineCells(Production &production, const ScriptPart &part, double cueOffset)
{
    const qint64 type = part.partType();
    const ScriptMeasuringBox box = scriptMeasuringBox(type);
    if (!box.format || type == ScriptPartKind::General)
        return {};
    ScriptPartLineCells cells;
    cells.cells = scriptPartCells(type, double(production.widthForElement(QString::fromLatin1(box.format))));
    if (type == ScriptPartKind::Dialogue) {
        const auto speech = production.scriptElementForPartType(ScriptPartKind::Dialogue);
        const auto cue = production.scriptElementForPartType(13);
        cells.parenthetical = scriptParentheticalCells(speech ? speech->leftIndent() * 72.0 : 0.0,
                                                       cue ? cue->leftIndent() * 72.0 : 0.0);
        const double action = double(production.widthForElement(QStringLiteral("Action")));
        cells.cue = std::max(1, scriptCells(action) - scriptCells(cueOffset));
    }
    return cells;
}

// init / initWithFrame:
ScriptTextView::ScriptTextView(QWidget *parent) : QTextEdit(parent)
{
    // Plain script text: no rich paste, no automatic formatting, nothing dropped in.
    makePlainTextView(this);
    setUndoRedoEnabled(false);
    setFocusPolicy(Qt::ClickFocus);
    setBackgroundColor(Qt::white, false);
    setSelectable(true);
    setEditable(false);
    // The text stands still in its frame. A layout may set lines wider than the frame (a speech is set at
    // its cue line's width), and a text edit scrolls its text to follow a drag past its edge, or to show its
    // insertion point: the view keeps no room to scroll in either direction.
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()})
        connect(bar, &QScrollBar::rangeChanged, this, [bar](int minimum, int maximum) {
            if (minimum != 0 || maximum != 0)
                bar->setRange(0, 0);
        });
    connect(this, &QTextEdit::selectionChanged, this, [this] {
        if (changingFormat_)
            return;
        if (mouseDown_)
            changedWhileDown_ = true;
        else
            Q_EMIT selectionDidChange(this);
    });
}

void ScriptTextView::prepareForReuse()
{
    {
        const bool was = changingFormat_;
        changingFormat_ = true;
        const auto restore = qScopeGuard([&] { changingFormat_ = was; });
        // Clearing the document drops its formats and blocks; the cursors go to its start with no format of
        // their own, so the next text is set in the plain format, as in a new view.
        document()->clear();
        setTextCursor(QTextCursor(document()));
        // Nothing is laid out until the view is sized again, as in a new view: its next text is laid out
        // once, at the width it is given, not first at the width of the text before.
        document()->setPageSize(QSizeF(0, 0));
    }
    setLineWrapMode(WidgetWidth);
    document()->setUseDesignMetrics(false);
    scriptPartUUID_.clear();
    sceneUUID_.clear();
    indexOfScriptPart_ = 0;
    inEditMode_ = false;
    mouseDown_ = false;
    changedWhileDown_ = false;
    clicks_ = ClickCounter();
    selectable_ = true;
    setEditable(false);
    setBackgroundColor(Qt::white, false);
}

void ScriptTextView::setSelectable(bool on)
{
    selectable_ = on;
    setEditable(editable_);
}

void ScriptTextView::setEditable(bool on)
{
    editable_ = on;
    setReadOnly(!on);
    Qt::TextInteractionFlags flags = Qt::NoTextInteraction;
    if (selectable_)
        flags |= Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
    if (editable_)
        flags |= Qt::TextEditable;
    setTextInteractionFlags(flags);
}

bool ScriptTextView::isSelectable() const
{
    return selectable_;
}

bool ScriptTextView::isEditable() const
{
    return editable_;
}

void ScriptTextView::setLineFragmentPadding(qreal padding)
{
    QTextFrameFormat format = document()->rootFrame()->frameFormat();
    format.setLeftMargin(padding);
    format.setRightMargin(padding);
    document()->rootFrame()->setFrameFormat(format);
}

// sizeToFit
void ScriptTextView::sizeToFit()
{
    // The viewport is given the view's width first: a view not shown yet still has the viewport of its
    // first size, and the text laid out at the view's width would otherwise be laid out a second time, at
    // the same width, when the viewport takes it.
    setViewportMargins(viewportMargins());
    // A text laid out at this width already (a shown view follows its width as it is resized) is not laid
    // out again; a view set on the script's lines keeps their width.
    const qreal textWidth = lineWrapMode() == FixedPixelWidth ? lineWrapColumnOrWidth() : width();
    if (document()->textWidth() != textWidth)
        document()->setTextWidth(textWidth);
    resize(width(), int(std::ceil(document()->size().height())));
}

namespace {
// Where each paragraph of a part set on the script's lines stands: its indent and the width of its lines.
struct LineSetting {
    double indent = 0;
    double width = 0;
};

// The settings of the paragraphs given one by one to `add`, and the wrap width they take (the widest).
struct LineSettings {
    std::vector<LineSetting> settings;
    int wrap = 0;
};

LineSettings lineSettings(const std::function<void(const std::function<void(const QString &)> &)> &paragraphs,
                          qint64 partType, int cells, int parentheticalCells, int cueCells)
{
    LineSettings result;
    double widest = 0;
    paragraphs([&](const QString &text) {
        LineSetting setting;
        if (cueCells > 0 && result.settings.empty()) {
            setting.width = scriptLineWidth(cueCells);
        } else {
            const ScriptParagraphSetting paragraph =
                scriptParagraphSetting(text, partType, cells, parentheticalCells);
            setting = {paragraph.indentCells * scriptCellWidth(), scriptLineWidth(paragraph.cells)};
        }
        widest = std::max(widest, setting.indent + setting.width);
        result.settings.push_back(setting);
    });
    result.wrap = int(std::ceil(widest));
    return result;
}
} // namespace

void ScriptTextView::prepareScriptLines(const QString &text, qint64 partType, int cells,
                                        int parentheticalCells, int cueCells)
{
    const LineSettings lines = lineSettings(
        [&](const auto &add) {
            for (const QString &paragraph : text.split(QLatin1Char('\n')))
                add(paragraph);
        },
        partType, cells, parentheticalCells, cueCells);
    const bool was = changingFormat_;
    changingFormat_ = true;
    const auto restore = qScopeGuard([&] { changingFormat_ = was; });
    setLineWrapMode(FixedPixelWidth);
    setLineWrapColumnOrWidth(lines.wrap);
    document()->setUseDesignMetrics(true);
    // Nothing is laid out until setScriptLines gives the paragraphs their margins.
    document()->setPageSize(QSizeF(0, 0));
}

void ScriptTextView::dropScriptLines()
{
    if (lineWrapMode() != FixedPixelWidth)
        return;
    setLineWrapMode(WidgetWidth);
    document()->setUseDesignMetrics(false);
}

int ScriptTextView::setScriptLines(qint64 partType, int cells, int parentheticalCells, int cueCells)
{
    const LineSettings lines = lineSettings(
        [&](const auto &add) {
            for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
                add(block.text());
        },
        partType, cells, parentheticalCells, cueCells);
    const std::vector<LineSetting> &settings = lines.settings;
    const int wrap = lines.wrap;
    const bool was = changingFormat_;
    changingFormat_ = true;
    const auto restore = qScopeGuard([&] { changingFormat_ = was; });
    // A view made ready for these lines before its text came (prepareScriptLines) has their width already:
    // its paragraphs only take their margins, the text laid out once after.
    const bool ready = lineWrapMode() == FixedPixelWidth && lineWrapColumnOrWidth() == wrap &&
                       document()->useDesignMetrics();
    if (ready) {
        document()->setPageSize(QSizeF(0, 0));
    } else {
        // Each change of the wrap lays the whole text out again, so the text, with its formats and colours,
        // is taken out while the view takes its lines' width and put back after, and laid out once, at that
        // width.
        const QTextDocumentFragment text(document());
        const QTextFrameFormat frame = document()->rootFrame()->frameFormat();
        document()->clear();
        document()->rootFrame()->setFrameFormat(frame);
        setLineWrapMode(FixedPixelWidth);
        setLineWrapColumnOrWidth(wrap);
        // Measured at the face's design advances, as the printed page sets the same lines.
        document()->setUseDesignMetrics(true);
        // Nothing is laid out until the text is back with its margins.
        document()->setPageSize(QSizeF(0, 0));
        QTextCursor(document()).insertFragment(text);
    }
    QTextCursor cursor(document());
    size_t index = 0;
    for (QTextBlock block = document()->begin(); block.isValid() && index < settings.size();
         block = block.next(), ++index) {
        cursor.setPosition(block.position());
        QTextBlockFormat format = block.blockFormat();
        format.setLeftMargin(settings[index].indent);
        format.setRightMargin(wrap - settings[index].indent - settings[index].width);
        cursor.setBlockFormat(format);
    }
    // The insertion point at the start, as the text set left it.
    setTextCursor(QTextCursor(document()));
    // What the lines take: a view as wide shows each whole.
    document()->setTextWidth(wrap);
    document()->size();
    double right = 0;
    index = 0;
    for (QTextBlock block = document()->begin(); block.isValid() && index < settings.size();
         block = block.next(), ++index) {
        const QTextLayout *layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i)
            right = std::max(right, settings[index].indent + layout->lineAt(i).naturalTextWidth());
    }
    return int(std::ceil(right));
}

void ScriptTextView::setBackgroundColor(const QColor &color, bool drawn)
{
    backgroundColor_ = color;
    drawsBackground_ = drawn;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, drawn ? color : QColor(Qt::transparent));
    setPalette(palette);
    viewport()->setAutoFillBackground(drawn);
    viewport()->update();
}

void ScriptTextView::changeFormat(qint64 location, qint64 length,
                                  const std::function<void(QTextCharFormat &)> &change)
{
    const qint64 textLength = document()->characterCount() - 1;
    changeFormatRuns(std::clamp<qint64>(location, 0, textLength),
                     std::clamp<qint64>(location + length, 0, textLength), {},
                     [&](QTextCharFormat &format, int) { change(format); });
}

void ScriptTextView::changeFormatRuns(qint64 start, qint64 end, const std::vector<int> &runs,
                                      const std::function<void(QTextCharFormat &, int)> &change)
{
    if (end <= start)
        return;
    const auto runAt = [&](qint64 position) { return runs.empty() ? 0 : runs[size_t(position - start)]; };
    // The fragments are read first: changing a format splits them.
    struct Piece {
        qint64 from, to;
        QTextCharFormat format;
    };
    std::vector<Piece> pieces;
    for (QTextBlock block = document()->findBlock(int(start)); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const qint64 from = std::max<qint64>(start, fragment.position());
            const qint64 to = std::min<qint64>(end, fragment.position() + fragment.length());
            for (qint64 at = from; at < to;) {
                const int run = runAt(at);
                qint64 next = at + 1;
                while (next < to && runAt(next) == run)
                    ++next;
                QTextCharFormat format = fragment.charFormat();
                const QTextCharFormat before = format;
                change(format, run);
                if (format != before) // nothing of it changes otherwise
                    pieces.push_back({at, next, format});
                at = next;
            }
        }
    }
    if (pieces.empty())
        return;
    // Colouring text is no change of the selection.
    const bool was = changingFormat_;
    changingFormat_ = true;
    const auto restore = qScopeGuard([&] { changingFormat_ = was; });
    // one edit: the text is laid out again once, for all the pieces changed
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (const Piece &piece : pieces) {
        cursor.setPosition(int(piece.from));
        cursor.setPosition(int(piece.to), QTextCursor::KeepAnchor);
        cursor.setCharFormat(piece.format);
    }
    cursor.endEditBlock();
}

namespace {
// A single underline, or none of its own.
void setUnderlined(QTextCharFormat &format, bool on)
{
    if (on) {
        format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    } else {
        format.clearProperty(QTextFormat::FontUnderline);
        format.clearProperty(QTextFormat::TextUnderlineStyle);
    }
}

// For each character of a text `length` long, the last of the ranges that covers it (-1 for none).
template <class Range, class Span>
std::vector<int> coveringRanges(qint64 length, const QList<Range> &ranges, Span span)
{
    std::vector<int> covering(size_t(std::max<qint64>(length, 0)), -1);
    for (qsizetype i = 0; i < ranges.size(); ++i) {
        const auto [location, count] = span(ranges.at(i));
        const qint64 from = std::clamp<qint64>(location, 0, length);
        const qint64 to = std::clamp<qint64>(location + count, 0, length);
        for (qint64 at = from; at < to; ++at)
            covering[size_t(at)] = int(i);
    }
    return covering;
}
} // namespace

void ScriptTextView::setForegroundColors(const QList<ColoredRange> &ranges)
{
    const qint64 length = document()->characterCount() - 1;
    changeFormatRuns(
        0, length,
        coveringRanges(length, ranges, [](const ColoredRange &r) { return std::pair(r.location, r.length); }),
        [&](QTextCharFormat &format, int range) {
            if (range < 0)
                format.clearForeground();
            else
                format.setForeground(ranges.at(range).color);
        });
}

void ScriptTextView::setUnderlinedRanges(const QList<QPair<qint64, qint64>> &ranges)
{
    const qint64 length = document()->characterCount() - 1;
    changeFormatRuns(
        0, length,
        coveringRanges(length, ranges,
                       [](const QPair<qint64, qint64> &r) { return std::pair(r.first, r.second); }),
        [](QTextCharFormat &format, int range) { setUnderlined(format, range >= 0); });
}

void ScriptTextView::addForegroundColor(qint64 location, qint64 length, const QColor &color)
{
    changeFormat(location, length, [&](QTextCharFormat &format) { format.setForeground(color); });
}

void ScriptTextView::addBackgroundColor(qint64 location, qint64 length, const QColor &color)
{
    changeFormat(location, length, [&](QTextCharFormat &format) { format.setBackground(color); });
}

void ScriptTextView::removeForegroundColor(qint64 location, qint64 length)
{
    changeFormat(location, length, [](QTextCharFormat &format) { format.clearForeground(); });
}

void ScriptTextView::removeBackgroundColor(qint64 location, qint64 length)
{
    changeFormat(location, length, [](QTextCharFormat &format) { format.clearBackground(); });
}

void ScriptTextView::addUnderline(qint64 location, qint64 length)
{
    changeFormat(location, length, [](QTextCharFormat &format) { setUnderlined(format, true); });
}

void ScriptTextView::removeUnderline(qint64 location, qint64 length)
{
    changeFormat(location, length, [](QTextCharFormat &format) { setUnderlined(format, false); });
}

namespace {
QTextCharFormat formatAt(const QTextDocument *document, qint64 position)
{
    // A cursor reports the format of the character before it.
    QTextCursor cursor(const_cast<QTextDocument *>(document));
    cursor.setPosition(int(position + 1));
    return cursor.charFormat();
}
} // namespace

QColor ScriptTextView::foregroundColorAt(qint64 position) const
{
    const QTextCharFormat format = formatAt(document(), position);
    return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor();
}

QColor ScriptTextView::backgroundColorAt(qint64 position) const
{
    const QTextCharFormat format = formatAt(document(), position);
    return format.hasProperty(QTextFormat::BackgroundBrush) ? format.background().color() : QColor();
}

bool ScriptTextView::isUnderlinedAt(qint64 position) const
{
    return formatAt(document(), position).underlineStyle() != QTextCharFormat::NoUnderline;
}

QPair<qint64, qint64> ScriptTextView::selectedRange() const
{
    const QTextCursor cursor = textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
}

void ScriptTextView::setSelectedRange(qint64 location, qint64 length)
{
    const qint64 textLength = document()->characterCount() - 1;
    QTextCursor cursor(document());
    cursor.setPosition(int(std::clamp<qint64>(location, 0, textLength)));
    cursor.setPosition(int(std::clamp<qint64>(location + length, 0, textLength)), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void ScriptTextView::mousePressEvent(QMouseEvent *event)
{
    mouseDown_ = event->button() == Qt::LeftButton;
    changedWhileDown_ = false;
    clicks_.press(event);
    QTextEdit::mousePressEvent(event);
}

void ScriptTextView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a pair arrives as a double-click event.
    clicks_.press(event);
    QTextEdit::mouseDoubleClickEvent(event);
}

void ScriptTextView::mouseReleaseEvent(QMouseEvent *event)
{
    QTextEdit::mouseReleaseEvent(event);
    const bool changed = changedWhileDown_;
    mouseDown_ = false;
    changedWhileDown_ = false;
    const ClickCounter::Action action = clicks_.release(event);
    if (changed)
        Q_EMIT selectionDidChange(this);
    if (!inEditMode_ || !target_)
        return;
    if (action == ClickCounter::Action::Single && singleAction_)
        singleAction_(this);
    else if (action == ClickCounter::Action::Double && doubleAction_)
        doubleAction_(this);
}
