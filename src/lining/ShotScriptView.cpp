/*
 * Paints the script pane's white page and, on it, the lining of other shots. A repaint goes from
 * paintEvent to drawRect, which gathers into one CoverageContext where the part views lie, the
 * part types and the colours, then hands the coverage records whose area meets the dirty rectangle
 * to drawCoverageLine. That walks a record's parts from top to bottom and has CoverageGlyphs draw
 * the runs, marks and slate labels. The records must already carry their column position, scene
 * top and scene height, which the pane's getCoverage sets. Without records, pane or production the
 * page stays blank.
 */
#include "lining/ShotScriptView.h"

#include "lining/CameraLineViewController.h"
#include "lining/ScriptTextView.h"
#include "lining/ShotScriptViewController.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/CameraLinePart.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/util/StringUtil.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {
QFont font(const QString &family, int size)
{
    QFont f(family);
    // Pixels rather than points, so that the labels fit the glyphs' fixed pixel offsets whatever
    // the screen's resolution.
    f.setPixelSize(size);
    return f;
}

// What one drawing pass reads once: where each script part's text view lies, the parts' types, each scene's
// first two parts, the colours and the shot-look setting.
struct CoverageContext {
    // A part without a view has no entry; frameOf then answers a null rectangle, at 0, 0 with no
    // height.
    QHash<QString, QRect> frames;
    QHash<QString, qint64> partTypes;
    QHash<QString, QStringList> sceneParts; // the first two, in page order
    QHash<QString, QColor> typeColors;
    QColor wildTrackColor;
    bool showShotLook = false;
    QFont label = font(QStringLiteral("Lucida Grande"), 9);
    QFont take12 = font(QStringLiteral("Helvetica"), 12);
    QFont take9 = font(QStringLiteral("Helvetica"), 9);
    QRect frameOf(const QString &uuid) const { return frames.value(uuid); }
};

// Draws the marks of one coverage line in its one colour. It keeps references to the painter and
// the context, so it must not outlive the drawing pass.
class CoverageGlyphs {
public:
    CoverageGlyphs(QPainter &painter, const CoverageContext &context, const QColor &color)
        : p_(painter), c_(context), color_(color)
    {
    }
    // The path is taken by value because closing it changes it. Closing draws back to the start of
    // the last subpath: a single segment retraces itself, while the three points of an eye line
    // become a triangle.
    void stroke(QPainterPath path)
    {
        path.closeSubpath();
        p_.setPen(QPen(color_, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p_.setBrush(Qt::NoBrush);
        p_.drawPath(path);
    }
    void segment(int x1, int y1, int x2, int y2)
    {
        QPainterPath path;
        path.moveTo(x1, y1);
        path.lineTo(x2, y2);
        stroke(path);
    }
    void text(const QRectF &rect, const QString &text, const QFont &font,
              Qt::Alignment alignment = Qt::AlignLeft)
    {
        p_.setFont(font);
        p_.setPen(color_);
        p_.drawText(rect, int(alignment | Qt::AlignTop), text);
    }
    // drawEndLine:at:color:
    void endLine(int y, int x) { segment(x - 5, y, x + 4, y); }
    // drawPointer:at:color:
    void pointer(int y, int x)
    {
        QPainterPath path;
        path.moveTo(x - 5, y - 5);
        path.lineTo(x, y);
        path.moveTo(x + 5, y - 5);
        path.lineTo(x, y);
        stroke(path);
    }
    // drawLineFrom:to:at:color:
    void line(int from, int to, int x) { segment(x, from, x, to); }
    // drawSquiggleFrom:to:at:color:
    void squiggle(int from, int to, int x)
    {
        // Swings out for 2 pixels and back for 2, first 3 to the right, then 4 to the left, and is
        // cut at `to`. From 0 to 7 it passes x + 3 at 2, x at 4, x - 4 at 6 and ends on x at 7.
        QPainterPath path;
        path.moveTo(x, from);
        bool right = true;
        for (int y = from; y < to;) {
            path.moveTo(x, y);
            const int y1 = std::min(y + 2, to);
            path.lineTo(right ? x + 3 : x - 4, y1);
            right = !right;
            if (y + 2 < to) {
                y = std::min(y1 + 2, to);
                path.lineTo(x, y);
            } else {
                path.lineTo(x, y1);
                y = y1;
            }
        }
        stroke(path);
    }
    // One zigzag of teeth 5 wide and 10 high on alternating sides, starting right or left. The
    // last tooth is cut at `to`: from 0 to 18, starting right, it goes out to x + 5 at 5, back at
    // 10, out to x - 5 at 15, then along the slope to x - 2 at 18 and straight back to x.
    void wildTrackPath(int from, int to, int x, bool right)
    {
        QPainterPath path;
        path.moveTo(x, from);
        for (int y = from; y < to;) {
            path.moveTo(x, y);
            const int y1 = std::min(y + 5, to);
            const int peak = right ? x + 5 : x - 5;
            path.lineTo(peak, y1);
            path.moveTo(peak, y1);
            if (y + 5 >= to) {
                path.lineTo(x, y1);
                y = y1;
            } else if (y1 + 5 <= to) {
                path.lineTo(x, y1 + 5);
                y = y1 + 5;
            } else {
                path.lineTo(right ? x + 5 - (to - y1) : x - 5 + (to - y1), to);
                path.lineTo(x, to);
                y = to;
            }
            right = !right;
        }
        stroke(path);
    }
    // drawWildTrackFrom:to:at:color:
    void wildTrack(int from, int to, int x)
    {
        // The two mirrored zigzags meet on x every 10 pixels, which makes a chain of diamonds.
        wildTrackPath(from, to, x, true);
        wildTrackPath(from, to, x, false);
    }
    // drawXAxis:forTakeNumber:at:color:
    void xAxis(int y, qint64 take, int x)
    {
        segment(x - 5, y - 4, x + 4, y + 4);
        segment(x + 4, y - 4, x - 5, y + 4);
        text(QRectF(x, y - 15, 15, 15), QString::number(take), c_.take12);
    }
    // drawTakeStart:forTakeNumber:at:color: / drawTakeEnd:forTakeNumber:at:color:
    void takeStart(int y, qint64 take, int x, bool end)
    {
        segment(x - 5, y - 4, x + 14, y + 4);
        // A second stroke, 2 pixels lower, tells the end of a take from its start.
        if (end)
            segment(x - 5, y - 2, x + 14, y + 6);
        text(QRectF(x + 3, y - 15, 30, 15), QString::number(take), c_.take12);
    }
    // drawDontUseFrom:to:forTakeNumber:at:color:
    void dontUse(int from, int to, qint64 take, int x)
    {
        segment(x - 5, from, x + 4, from);
        segment(x - 5, from, x + 4, to);
        segment(x + 4, from, x - 5, to);
        segment(x - 5, to, x + 4, to);
        text(QRectF(x + 5, from - 15, 15, 15), QString::number(take), c_.take12);
    }
    // drawEyeLineLeft:forTakeNumber:at:color: / drawEyeLineRight:forTakeNumber:at:color:
    void eyeLine(int y, qint64 take, int x, bool left)
    {
        QPainterPath path;
        // The apex is at x + 15 with `left` and at x + 5 without.
        path.moveTo(left ? x + 5 : x + 15, y - 10);
        path.lineTo(left ? x + 15 : x + 5, y);
        path.lineTo(left ? x + 5 : x + 15, y + 10);
        stroke(path);
        if (take >= 2)
            text(QRectF(left ? x + 1 : x + 8, y - 6, 15, 10), QString::number(take), c_.take9);
    }
    // insertSlate:shotLookDescription:from:at:color:
    void slate(const QString &label, const QString &look, int y, int x)
    {
        // Both texts are centred on x by their own measured width but kept off negative positions:
        // at x 20 a label 60 wide would begin at -10 and begins at 0 instead. The shot look stands
        // 6 pixels below the label.
        const QFontMetricsF metrics(c_.label);
        const double w = metrics.boundingRect(QRectF(0, 0, 1000, 20), Qt::AlignLeft, label).width();
        text(QRectF(std::max(0.0, x - w / 2), y - 2, w, 20), label, c_.label, Qt::AlignHCenter);
        if (c_.showShotLook) {
            const double w2 = metrics.boundingRect(QRectF(0, 0, 1000, 20), Qt::AlignLeft, look).width();
            text(QRectF(std::max(0.0, x - w2 / 2), y + 4, w2, 20), look, c_.label, Qt::AlignHCenter);
        }
    }

private:
    QPainter &p_;
    const CoverageContext &c_;
    QColor color_;
};

// drawCameraLine:inRect:
void drawCoverageLine(QPainter &painter, const CoverageContext &c, SceneCoverage &r, const QRect &area)
{
    auto &parts = r.cameraLineParts;
    if (parts.isEmpty())
        return;
    const int ax = area.x(), ay = area.y(), ah = area.height();
    const int x = int(r.lineAt + float(ax));
    const QColor color = r.isWildTrack ? c.wildTrackColor : c.typeColors.value(r.cameraTypeUUID);
    CoverageGlyphs g(painter, c, color);
    // The record's own list is sorted, since the walk below looks ahead for the part that ends a
    // run. Parts with an equal yStart keep their order.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const CoveragePart &a, const CoveragePart &b) { return a.yStart < b.yStart; });
    // State of the walk: `pointerPending` asks for an arrow where the next part starts, set after
    // a part of type 4 and dropped once a run is drawn; `endPending` asks for the closing bar
    // below the loop; `continued` says that the line came in from the shot's previous scene; `E`
    // is where the latest run ended.
    bool first = true, pointerPending = true, endPending = true, continued = false;
    int E = 0;
    const int bottom = int(ay + ah - 1);
    const QStringList sceneParts = c.sceneParts.value(r.sceneUUID);
    for (qint64 k = 0; k < parts.size(); ++k) {
        const CoveragePart &p = parts.at(k);
        const bool last = k == parts.size() - 1;
        const QRect T0 = c.frameOf(p.scriptPartUUIDStart);
        int y = 0;
        if (sceneParts.size() >= 2 && sceneParts.at(0) == p.scriptPartUUIDStart &&
            c.frames.contains(sceneParts.at(0))) {
            // A part that starts in the scene's first part is put 2 pixels below the top of the
            // second, whatever its percentage.
            y = int(c.frameOf(sceneParts.at(1)).y() + 2);
        } else {
            // Measured from the area's top and at least 25 down, which leaves room for the slate
            // above the line. With the area at 200 and a start 10 percent into a view at 210 that
            // is 40 high, rel is 14, so y is 225 and not 214. Later parts of a line that came in
            // from the previous scene may start higher.
            const double rel = p.scriptPartPercentage * T0.height() + T0.y() - ay;
            const int rr = rel >= 25 || (!first && continued) ? int(rel) : 25;
            y = int(ay + rr);
        }
        if (first) {
            if (!p.extendedFromSceneUUID.isEmpty() && p.extendedFromSceneUUID == r.prevSceneUUIDInShot) {
                // The line goes on from the scene above, so it starts at the very top and gets no
                // second slate.
                y = ay;
                continued = true;
            } else {
                // Take 3 of slate 12A reads 12A:3; take 1 shows the slate alone.
                const QString label =
                    r.takeNumber < 2 ? r.slate : QStringLiteral("%1:%2").arg(r.slate).arg(r.takeNumber);
                if (p.extendedFromSceneUUID.isEmpty()) {
                    g.slate(label, r.shotLookDescription, y - 15, x);
                    g.endLine(y, x);
                } else {
                    // 3 pixels higher than over a bar, because the arrow's arms reach 5 pixels
                    // above y.
                    g.slate(label, r.shotLookDescription, y - 18, x);
                    g.pointer(y, x);
                }
                continued = false;
            }
            first = false;
        } else if (pointerPending) {
            g.pointer(y, x);
        }
        auto yOf = [&c](const CoveragePart &q, int offset) {
            const QRect t = c.frameOf(q.scriptPartUUIDStart);
            return int(q.scriptPartPercentage * t.height() + t.y() - offset);
        };
        switch (p.lineType) {
        case 4:
            if (last)
                g.endLine(y, x);
            else
                g.pointer(y, x);
            // The run before this part already reached down to it; a part that follows starts the
            // line anew, with an arrow.
            pointerPending = true;
            break;
        case 5:
            g.xAxis(y, p.takeNumber, x);
            break;
        case 6:
        case 7:
            g.takeStart(y, p.takeNumber, x, p.lineType == 7);
            break;
        case 11:
        case 12:
            g.eyeLine(y, p.takeNumber, x, p.lineType == 11);
            break;
        case 8: {
            // A part of type 8 opens a box that the next part of type 9 closes; with none
            // following, the box reaches the bottom of the area. The type 9 part itself draws
            // nothing.
            int end = bottom;
            for (qint64 j = k + 1; j < parts.size(); ++j)
                if (parts.at(j).lineType == 9) {
                    end = yOf(parts.at(j), 30);
                    break;
                }
            g.dontUse(yOf(p, 30), end, p.takeNumber, x);
            break;
        }
        case 9:
            break;
        default: {
            // A run goes down to the next part that starts or ends one, or else to the bottom.
            // Marks such as type 5 lie on the run without breaking it: with parts of types 1, 5
            // and 2 the first run ends at the third part.
            E = bottom;
            if (!last)
                for (qint64 j = k + 1; j < parts.size(); ++j) {
                    const qint64 t = parts.at(j).lineType;
                    if (t == 1 || t == 2 || t == 3 || t == 4 || t == 13) {
                        E = yOf(parts.at(j), 0);
                        break;
                    }
                }
            switch (p.lineType) {
            case 1:
                g.line(y, E, x);
                break;
            case 2:
                g.squiggle(y, E, x);
                break;
            case 3:
                g.line(y, E, x);
                g.squiggle(y, E, x);
                break;
            case 13:
                g.wildTrack(y, E, x);
                break;
            default:
                break;
            }
            // A line that leaves the scene gets no closing bar. When it enters the shot's next
            // scene, that scene's record takes it up at its own top; otherwise an arrow shows that
            // it goes on elsewhere.
            if (last && !p.extendedIntoSceneUUID.isEmpty()) {
                if (p.extendedIntoSceneUUID != r.nextSceneUUIDInShot)
                    g.pointer(E, x);
                endPending = false;
            }
            pointerPending = false;
            break;
        }
        }
        if (!p.linkScriptPartUUID.isEmpty()) {
            const qint64 type = c.partTypes.value(p.scriptPartUUIDStart);
            // Shifts the link's end from the area to the text: 178 + 40 = 218 and 178 + 112 = 290
            // are 5 pixels inside 213 and 285, two of the left edges at which the pane lays its
            // parts.
            const int offset = type == 1 || type == 2 || type == 5 ? 40 : type == 3 ? 112 : 0;
            QPainterPath path;
            path.moveTo(x, p.scriptPartPercentage * T0.height() + T0.y());
            path.lineTo(ax + p.linkAtX + offset, T0.y() + p.linkAtY);
            g.stroke(path);
        }
    }
    if (endPending)
        g.segment(x - 5, E, x + 4, E);
}
} // namespace

ShotScriptView::ShotScriptView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ShotScriptView"));
    // Without tracking, Qt reports moves only while a button is held, and the pane's flick gesture
    // needs the others.
    setMouseTracking(true);
}

QRect ShotScriptView::areaOf(const SceneCoverage &record) const
{
    // Counted at drawing time: the pane sets the coverage before it builds its columns, so a
    // number kept with the records could be out of date. Three columns give x 178 + 60 = 238.
    const qint64 n = shotScriptViewDelegate_ ? shotScriptViewDelegate_->cameraLineViews().size() : 0;
    // with no column the area stands where one column puts it
    return QRect(int(178 + 30 * (std::max<qint64>(n, 1) - 1)), int(record.sceneTop), 555,
                 int(record.sceneHeight));
}

void ShotScriptView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    drawRect(painter, event->rect());
}

void ShotScriptView::drawRect(QPainter &painter, const QRect &dirty)
{
    painter.fillRect(dirty, Qt::white); // the page: painted here, never left to the window system
    if (coverage_.isEmpty() || !shotScriptViewDelegate_ || !production_)
        return;
    CoverageContext c;
    // Scene-number labels are in this list too, without a part UUID, and are left out.
    for (ScriptTextView *view : shotScriptViewDelegate_->scriptTextViews())
        if (!view->scriptPartUUID().isEmpty() && !c.frames.contains(view->scriptPartUUID()))
            c.frames.insert(view->scriptPartUUID(), view->geometry());
    for (const auto &part : shotScriptViewDelegate_->shotScriptParts()) {
        c.partTypes.insert(part->scriptPartUUID(), part->partType());
        // Parts of type 6 are not counted among a scene's first two; otherwise they would shift
        // where a line starting in the scene's first part is placed.
        if (part->partType() == 6)
            continue;
        QStringList &first = c.sceneParts[part->sceneUUID()];
        if (first.size() < 2)
            first << part->scriptPartUUID();
    }
    c.wildTrackColor = colorFromColorString(production_->settingValueForKey(KORVANEWildTrackLineColor));
    c.showShotLook =
        production_->settingValueForKey(KORVANEShowShotLookOnCameraLinesFlag) == QStringLiteral("1");
    for (const auto &record : std::as_const(coverage_)) {
        const QRect area = areaOf(*record);
        if (!area.intersects(dirty))
            continue;
        // Looked up once per pass for a camera type, however many lines share it; black stands in
        // when the type is not found.
        if (!record->isWildTrack && !c.typeColors.contains(record->cameraTypeUUID)) {
            const auto type = production_->getCameraTypeForUUID(record->cameraTypeUUID);
            c.typeColors.insert(record->cameraTypeUUID,
                                type ? colorFromColorString(type->lineColor()) : QColor(Qt::black));
        }
        drawCoverageLine(painter, c, *record, area);
    }
}
