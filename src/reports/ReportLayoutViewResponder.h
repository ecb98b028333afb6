#pragma once

#include <QPointF>
#include <QWidget>

class QMimeData;
class ReportLayoutField;

// The canvas of the report layout designer: a page-wide strip whose origin is its top-left corner. It takes
// drops of field chips dragged from the palette (the text "KorvaneReportCompleteClipField:%ld:%f:%f" or
// "KorvaneReportBreakdownField:%ld:%f:%f": type, then where the chip was grabbed) and, for each, posts
// QXStripFieldDraggedOutNotification with a new chip of that type at the drop point less the grab point; the
// canvas keeps no chip of its own (the designer places its palette chip there).
class ReportLayoutViewResponder : public QWidget {
    Q_OBJECT
public:
    explicit ReportLayoutViewResponder(QWidget *parent = nullptr);

    // draggingEntered: whether the data carries a field chip's text (the move operation) or not.
    static bool acceptsFieldDrag(const QMimeData *data);
    // performDragOperation: the drop at `point` (canvas coordinates). Always succeeds; text with another
    // prefix, or with missing or non-numeric parts, adds nothing.
    bool performDragOperation(const QMimeData *data, const QPointF &point);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
