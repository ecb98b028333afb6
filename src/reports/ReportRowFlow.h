#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cmath>

// Places one table row of `height` points, whose wrapped cells hold `lines` lines `line` points apart, at
// y with `room` left on the page: whole when it fits, else split at a line over as many pages as it needs
// (`newPage` starts the next one and sets y and room). `drawPart(y, height, firstLine, lineCount, firstPart)`
// draws each part; the first part carries the row's one-line cells. A row that does not fit opens the next
// page first when it would fit a page, or when not even a line of it fits here.
template <class NewPage, class DrawPart>
void flowRow(qreal &y, qreal &room, qreal height, qsizetype lines, qreal line, qreal minimum, qreal budget,
             NewPage newPage, DrawPart drawPart)
{
    if (height > room && room < budget && (height <= budget || room < minimum))
        newPage();
    qsizetype first = 0;
    for (bool firstPart = true;; firstPart = false) {
        const bool last = height <= room;
        const qreal partHeight = last ? height : room;
        const qsizetype count = last ? lines - first : std::max<qsizetype>(1, qsizetype((room - 4) / line));
        drawPart(y, partHeight, first, count, firstPart);
        y += partHeight;
        room -= partHeight;
        if (last)
            return;
        first += count;
        newPage();
        height = std::max(minimum, qreal(lines - first) * line + 4);
    }
}

// Places one note of `lines` lines `line` points apart at y with `room` left on the page, `gap` points
// below it: whole when it fits, else split at a line over as many pages as it needs. A note that does not
// fit opens the next page first when it would fit a page, or when not even a line of it fits here. Each
// part is as tall as its lines, in whole points; `drawPart(y, height, firstLine, lineCount)` draws it.
template <class NewPage, class DrawPart>
void flowNote(qreal &y, qreal &room, qsizetype lines, qreal line, qreal gap, qreal budget, NewPage newPage,
              DrawPart drawPart)
{
    qreal height = std::trunc(qreal(lines) * line);
    if (height > room && room < budget && (height <= budget || room < line + 1))
        newPage();
    for (qsizetype first = 0;;) {
        const bool last = height <= room;
        const qsizetype count = last ? lines - first : std::max<qsizetype>(1, qsizetype(room / line));
        const qreal partHeight = last ? height : std::trunc(qreal(count) * line);
        drawPart(y, partHeight, first, count);
        y += partHeight + gap;
        room -= partHeight + gap;
        if (last)
            return;
        first += count;
        newPage();
        height = std::trunc(qreal(lines - first) * line);
    }
}
