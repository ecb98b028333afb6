#pragma once

// A name read back from a printed page however its cell wrapped it: a roll's name too long for its cell
// breaks at a space or within a word, its lines one under the other.

#include "support/PdfText.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <cmath>
#include <functional>

// Whether `name` is printed whole on `page`: read from a word that begins it, on along its line and down
// the lines under it in its cell (each within two lines of the one before, and within the cell's width of
// where it began), the words that carry it on spell it to its last letter. Spaces do not count: a name
// wrapped in a narrow cell breaks at a space or within a word.
inline bool printsWhole(const PdfPage &page, const QString &name)
{
    const QString wanted = QString(name).remove(QLatin1Char(' '));
    for (const PdfWord &start : page.words) {
        if (start.text.size() < 2 || !wanted.startsWith(start.text))
            continue;
        const qreal centre = start.box.center().x();
        const qreal left = start.box.left();
        const qreal lineHeight = start.box.height();
        QList<PdfWord> below;
        for (const PdfWord &word : page.words)
            if (word.box.top() > start.box.top() - 1 && word.box.top() < start.box.top() + 40 * lineHeight &&
                (std::abs(word.box.center().x() - centre) < 32 || std::abs(word.box.left() - left) < 2) &&
                !(word.box == start.box))
                below << word;
        std::sort(below.begin(), below.end(), [](const PdfWord &a, const PdfWord &b) {
            return a.box.top() != b.box.top() ? a.box.top() < b.box.top() : a.box.left() < b.box.left();
        });
        // Words of other cells may stand among its lines (a take's number beside it): every way on is tried.
        const std::function<bool(qsizetype, const QString &, qreal)> readOn =
            [&](qsizetype from, const QString &read, qreal lastTop) {
                if (read == wanted)
                    return true;
                for (qsizetype i = from; i < below.size(); ++i) {
                    const PdfWord &word = below.at(i);
                    if (word.box.top() > lastTop + 2.5 * lineHeight)
                        break;
                    if (wanted.startsWith(read + word.text) &&
                        readOn(i + 1, read + word.text, std::max(lastTop, word.box.top())))
                        return true;
                }
                return false;
            };
        if (readOn(0, start.text, start.box.top()))
            return true;
    }
    return false;
}

// The first page of `pdf` on which `name` prints whole, or -1.
inline int pageWhereWhole(const PdfText &pdf, const QString &name)
{
    for (int p = 0; p < pdf.pageCount(); ++p)
        if (printsWhole(pdf.page(p), name))
            return p;
    return -1;
}
