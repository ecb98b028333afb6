#include "platform/util/TextFit.h"

#include "platform/util/DateUtil.h"
#include "platform/util/MainThread.h"

#include <QList>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <atomic>
#include <vector>

qsizetype splitTextToFitHeightInWidthWithFont(const QString &text, qreal height, qreal width,
                                              const QFont &font)
{
    if (text.isEmpty() || heightInWidthWithFont(text, width, font) <= height)
        return text.size();
    // The line ends of the wrapped text; a line feed ends a line where the writer put it.
    QString laidOut = text;
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QList<qsizetype> lineEnds;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lineEnds.append(line.textStart() + line.textLength());
    }
    layout.endLayout();
    if (lineEnds.isEmpty())
        return 1;
    // The most whole lines whose text fits.
    qsizetype low = 0;
    qsizetype high = lineEnds.size();
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (heightInWidthWithFont(text.left(lineEnds[middle - 1]), width, font) <= height)
            low = middle;
        else
            high = middle - 1;
    }
    const qsizetype length =
        std::max<qsizetype>(1, std::min(low > 0 ? lineEnds[low - 1] : lineEnds.front(), text.size()));
    // A caller carrying the rest to the next page relies on coming to an end.
    Q_ASSERT(length >= 1 && length <= text.size());
    return length;
}

QString textCarriedOverAfterSplit(const QString &text, qsizetype length)
{
    qsizetype start = std::min(length, text.size());
    while (start < text.size() && text.at(start) == QLatin1Char('\n'))
        ++start;
    return text.mid(start);
}

namespace {
int openScopes = 0;
std::atomic<quint64> scopeGeneration = 0;
} // namespace

ReportMeasuresScope::ReportMeasuresScope()
{
    Q_ASSERT(isMainThread());
    ++openScopes;
}

ReportMeasuresScope::~ReportMeasuresScope()
{
    Q_ASSERT(isMainThread() && openScopes > 0);
    if (--openScopes == 0)
        ++scopeGeneration;
}

quint64 ReportMeasuresScope::generation()
{
    return scopeGeneration;
}

QFont sharedReportFont(const QFont &font)
{
    // Each thread its own (a script is measured on a thread of its own as it is read).
    thread_local std::vector<QFont> fonts;
    thread_local quint64 madeAt = 0;
    if (madeAt != scopeGeneration) {
        fonts.clear();
        madeAt = scopeGeneration;
    }
    for (const QFont &made : fonts)
        if (made.resolveMask() == font.resolveMask() && made == font)
            return made;
    // A report draws with a few families at a few sizes; a long run of sizes (fitted texts) starts again.
    if (fonts.size() >= 64)
        fonts.clear();
    fonts.push_back(font);
    return font;
}

void setPainterFont(QPainter &painter, const QFont &font)
{
    if (painter.font() != font)
        painter.setFont(font);
}

int fontNumber(const QFont &font)
{
    Q_ASSERT(isMainThread());
    static std::vector<QFont> known;
    for (size_t i = 0; i < known.size(); ++i)
        if (known[i] == font)
            return int(i);
    known.push_back(font);
    return int(known.size() - 1);
}
