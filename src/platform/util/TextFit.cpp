#include "platform/util/TextFit.h"

#include "platform/util/DateUtil.h"

#include <QList>
#include <QTextLayout>
#include <QTextOption>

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
    const qsizetype length = low > 0 ? lineEnds[low - 1] : lineEnds.front();
    return std::max<qsizetype>(1, std::min(length, text.size()));
}

QString textCarriedOverAfterSplit(const QString &text, qsizetype length)
{
    qsizetype start = std::min(length, text.size());
    while (start < text.size() && text.at(start) == QLatin1Char('\n'))
        ++start;
    return text.mid(start);
}

int fontNumber(const QFont &font)
{
    static std::vector<QFont> known;
    for (size_t i = 0; i < known.size(); ++i)
        if (known[i] == font)
            return int(i);
    known.push_back(font);
    return int(known.size() - 1);
}
