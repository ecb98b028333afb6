#pragma once

// The view of a lining column: a lane at its left edge headed by the camera body's title, in which the parts
// of the column's camera line show as glyphs where they were placed on the script (y grows down; the column's
// top lies 15 points below the top of the script text views' space). It draws no background: all but its
// strokes and letters stays clear, so the script and the other columns show through.
//
// Glyphs by line type: 1 on camera (straight line), 2 off camera (squiggle), 3 dirty (both), 4 end line,
// 5 X axis (red), 6/7 take start/end, 8 don't use (red box, to the next 9), 9 its end, 11/12 eye lines,
// 13 wild track (diamonds), 14/15 left/right hand, 16/17 left/right turn; other values draw nothing. A part
// linked to a point of the script gets a red letter beside its glyph and beside the point: a, b ... z, aa,
// ab ..., in the order the pane's columns first draw their linked parts (the pane keeps that list).
//
// Drawing only reads: it writes no record, reads no setting and never moves the keyboard focus.

#include <QPixmap>
#include <QWidget>
#include <memory>

class CameraLinePart;
class CameraLineViewController;
class Production;
class QPainter;

class CameraLineViewView : public QWidget {
    Q_OBJECT
public:
    explicit CameraLineViewView(QWidget *parent = nullptr);

    std::shared_ptr<Production> production() const { return production_; }
    void setProduction(std::shared_ptr<Production> production) { production_ = std::move(production); }
    CameraLineViewController *cameraLineDelegate() const { return cameraLineDelegate_; }
    void setCameraLineDelegate(CameraLineViewController *controller) { cameraLineDelegate_ = controller; }
    // Drops the reference to the controller: the column then draws its empty lane and takes no clicks.
    void clear() { cameraLineDelegate_ = nullptr; }

    // The whole column, drawn with `painter` in the column's own coordinates (the paint event's, or an
    // image's).
    void drawCameraLine(QPainter &painter);

    // The letter of the linked part at that place of the pane's list: "a" for 0 ... "z", then "aa", "ab" ...
    static QString spotLetter(qint64 index);
    // A picture of the glyph of a line type, as the palette's buttons show it; null for a command.
    static QPixmap glyphImage(qint64 lineType);

protected:
    void paintEvent(QPaintEvent *event) override;
    // A Control-click opens the camera settings; any other click goes to the controller at its whole point.
    void mousePressEvent(QMouseEvent *event) override;

private:
    std::shared_ptr<Production> production_;
    CameraLineViewController *cameraLineDelegate_ = nullptr;
};
