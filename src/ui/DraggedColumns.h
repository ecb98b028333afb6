#pragma once

#include <QObject>
#include <QSet>

class QHeaderView;

// The columns of a table whose width the user has set with the mouse on the edge of their header in the
// table's horizontal header (a drag, or a double click), so that code fitting the columns to their contents
// leaves those as the user left them. Widths set by code, and the last column stretched to fill the view,
// count as none.
class DraggedColumns : public QObject {
public:
    explicit DraggedColumns(QHeaderView *header);

    bool contains(int logicalIndex) const { return dragged_.contains(logicalIndex); }
    bool isEmpty() const { return dragged_.isEmpty(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The section whose right edge lies under x (in the header's viewport), as the header finds the edge it
    // resizes; -1 when x is on no edge.
    int sectionOfEdgeAt(int x) const;

    QHeaderView *header_;
    QSet<int> dragged_;
    int grabbed_ = -1; // the section whose edge the button went down on
};
