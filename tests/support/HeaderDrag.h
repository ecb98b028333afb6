#pragma once

#include <QHeaderView>
#include <QTest>

// Drags the right edge of a column's header `by` pixels (to the left when negative) with the mouse, in steps,
// as a user widens or narrows a column. The column must be in view.
inline void dragColumnEdge(QHeaderView *header, int section, int by)
{
    const int edge = header->sectionViewportPosition(section) + header->sectionSize(section) - 1;
    const int y = header->height() / 2;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
    const int steps = 4;
    for (int step = 1; step <= steps; ++step)
        QTest::mouseMove(header->viewport(), QPoint(edge + by * step / steps, y));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge + by, y));
}
