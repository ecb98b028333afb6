#pragma once

#include <QFont>
#include <QHash>
#include <QString>

class QPainter;

#include <unordered_map>
#include <utility>
#include <vector>

// Fitting wrapped text into the boxes of printed pages. Text wraps at word boundaries (a word longer than the
// width anywhere), as QPainter::drawText with Qt::TextWordWrap lays it out; heights are those of
// heightInWidthWithFont (DateUtil.h).

// splitText:toFitHeight:inWidth:withFont: the length of the leading part of `text`, cut after a whole line,
// that fits `height` laid out at `width` in `font`: the whole length when all of it fits. It always advances
// on a text that is not empty: when not even one line fits, the first line (at least one character) is
// given, so a caller that carries the rest to the next page always comes to an end.
qsizetype splitTextToFitHeightInWidthWithFont(const QString &text, qreal height, qreal width,
                                              const QFont &font);

// The text carried to the next page after a split at `length`: the rest with its leading line feeds dropped
// (and nothing else: a "(" or a blank the writer put there stays).
QString textCarriedOverAfterSplit(const QString &text, qsizetype length);

// A number for each font measured so far, found by comparing the fonts (quicker than making their keys), for
// the caches of the text measures. The reports use a few fonts, each at a few sizes; main thread only.
int fontNumber(const QFont &font);

// While a report is made (its view alive, or a book of many reports being written), what its passes measure
// and the fonts they draw with are kept for the next asking; when the last such report ends they are let
// go, so that nothing kept for one report is taken for the next. Made on the main thread only.
class ReportMeasuresScope {
public:
    ReportMeasuresScope();
    ~ReportMeasuresScope();
    ReportMeasuresScope(const ReportMeasuresScope &) = delete;
    ReportMeasuresScope &operator=(const ReportMeasuresScope &) = delete;
    // Counts up each time the last open scope closes: a cache made at another count is out of date.
    static quint64 generation();
};

// The one font object equal to `font` (in this thread) while a report is made: a text drawn or measured in a
// font object already used finds its font engine at once, where a new object looks it up again.
QFont sharedReportFont(const QFont &font);

// The few fonts a report asks for again and again (every cell, every line), each made once while the report
// is made and found again by a small key of its caller's; let go with the report's other measures. One per
// thread, as the shared fonts are: keep it thread_local.
class KeptReportFonts {
public:
    template <class Make> QFont get(int key, Make make)
    {
        if (generation_ != ReportMeasuresScope::generation()) {
            fonts_.clear();
            generation_ = ReportMeasuresScope::generation();
        }
        for (const auto &[known, font] : fonts_)
            if (known == key)
                return font;
        const QFont font = sharedReportFont(make());
        // A long run of sizes (fitted texts) starts again.
        if (fonts_.size() >= 64)
            fonts_.clear();
        fonts_.emplace_back(key, font);
        return font;
    }

private:
    quint64 generation_ = 0;
    std::vector<std::pair<int, QFont>> fonts_;
};

// Sets `font` on the painter unless it has that font already: QPainter makes every font it is given a copy
// of its own, whose font engine is looked up again when it first draws.
void setPainterFont(QPainter &painter, const QFont &font);

// What a measure found for texts in fonts at widths, kept for the next asking: a report measures its texts
// when it counts its pages and again when it draws them. Kept while a report is made (ReportMeasuresScope);
// main thread only; emptied when it grows large.
template <class Value> class TextMeasures {
public:
    // At most `limit` measures are kept at once (fewer for large values).
    explicit TextMeasures(size_t limit = 50000) : limit_(limit) {}

    template <class Measure> Value get(const QString &text, const QFont &font, qreal width, Measure measure)
    {
        if (generation_ != ReportMeasuresScope::generation()) {
            kept_.clear();
            generation_ = ReportMeasuresScope::generation();
        }
        Key key{text, fontNumber(font), width};
        if (const auto found = kept_.find(key); found != kept_.end())
            return found->second;
        if (kept_.size() > limit_)
            kept_.clear();
        Value value = measure();
        kept_.emplace(std::move(key), value);
        return value;
    }

private:
    struct Key {
        QString text;
        int font;
        qreal width;
        bool operator==(const Key &other) const
        {
            return width == other.width && font == other.font && text == other.text;
        }
    };
    struct KeyHash {
        size_t operator()(const Key &key) const noexcept
        {
            return qHash(key.text) ^ qHash(key.font) ^ qHash(key.width);
        }
    };
    std::unordered_map<Key, Value, KeyHash> kept_;
    size_t limit_;
    quint64 generation_ = 0;
};
