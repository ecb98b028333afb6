/*
 * Paints one camera's column and turns presses on it into controller calls. Below the header box,
 * each paint takes the parts of the controller's camera line, works out a y for each from the
 * script text views as laid out now, sorts them by it and passes them to a small glyph painter,
 * which also draws the type icons. A part linked to a spot in the script gets a red letter from
 * its index in a list the pane holds. Painting appends to that list, so letters depend on the
 * order in which linked parts were first painted.
 */
#include "lining/CameraLineViewView.h"

#include "lining/CameraLineViewController.h"
#include "lining/ScriptTextView.h"
#include "lining/ShotScriptViewController.h"
#include "platform/data/Production.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraLine.h"
#include "platform/data/records/CameraLinePart.h"
#include "platform/data/records/CameraType.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// These numbers are compared with the lineType of the parts, so renumbering changes how existing
// lines draw. 1 to 3 and 13 run down to the next part that ends a line, 8 runs down to the next 9,
// and the others are marks at a single y. 10 has no glyph.
enum LineType : qint64 {
    OnCamera = 1,
    OffCamera = 2,
    Dirty = 3,
    EndLine = 4,
    XAxis = 5,
    TakeStarts = 6,
    TakeEnds = 7,
    DontUse = 8,
    DontUseEnd = 9,
    EyeLineLeft = 11,
    EyeLineRight = 12,
    WildTrack = 13,
    LeftHand = 14,
    RightHand = 15,
    LeftTurn = 16,
    RightTurn = 17,
};

// A running part ends the one before it just as an end mark does, while marks such as a take start
// are passed over. On camera at 40, a take start at 60 and dirty at 100 give an on-camera stroke
// from 40 to 100.
bool endsALine(qint64 type)
{
    return type == OnCamera || type == OffCamera || type == Dirty || type == EndLine || type == WildTrack;
}

QFont systemFont(int size)
{
    QFont font;
    font.setPixelSize(size); // one unit is one point
    return font;
}

QFont namedFont(const QString &family, int size)
{
    QFont font(family);
    font.setPixelSize(size);
    return font;
}

// The strokes of one glyph: 1 point wide, the last piece closed before stroking.
class Glyphs {
public:
    Glyphs(QPainter &painter, const std::shared_ptr<Production> &production) : p_(painter)
    {
        Q_UNUSED(production);
    }

    // Closing acts on the last subpath only. A single segment is merely retraced, but a path of
    // two or more legs gains a line back to its start, so callers choose where they call moveTo
    // with this in mind.
    void stroke(QPainterPath path, const QColor &color = Qt::black, qreal width = 1)
    {
        path.closeSubpath();
        p_.setPen(QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p_.setBrush(Qt::NoBrush);
        p_.drawPath(path);
    }
    void segment(int x1, int y1, int x2, int y2, const QColor &color = Qt::black)
    {
        QPainterPath path;
        path.moveTo(x1, y1);
        path.lineTo(x2, y2);
        stroke(path, color);
    }
    void text(const QRectF &rect, const QString &text, const QFont &font, const QColor &color,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
    {
        p_.setFont(font);
        p_.setPen(color);
        p_.drawText(rect, int(alignment), text);
    }
    // The flag lets callers pass whatever letter they have and leave the decision here; the icons
    // pass false throughout.
    void letter(double x, double y, const QString &letter, bool draw)
    {
        if (draw)
            text(QRectF(x, y, 12, 12), letter, systemFont(10), Qt::red);
    }
    void takeNumber(const QRectF &rect, qint64 take)
    {
        text(rect, QString::number(take), namedFont(QStringLiteral("Helvetica"), 9), Qt::black);
    }

    void endLine(double y, const QString &l, bool draw)
    {
        // Strokes use the whole part of y. A line's end and the start of the next come from the
        // same part's y, so both truncate to the same row and meet without a gap.
        const int yi = int(y);
        segment(0, yi, 10, yi);
        letter(11, y - 11, l, draw);
    }
    void onCamera(double from, double to, const QString &l, bool draw)
    {
        segment(5, int(from), 5, int(to));
        letter(11, from - 11, l, draw);
    }
    void offCamera(double from, double to, const QString &l, bool draw)
    {
        const int fi = int(from), ti = int(to);
        QPainterPath path;
        bool right = true;
        // Each pass draws one tooth of up to 4 points, right to x 7 and then left to x 2,
        // returning to the centre at x 5. From 0 to 10 the teeth span 0 to 4 and 4 to 8, and the
        // last is cut at 10. When from is not above to, the loop adds nothing.
        for (int i = fi; i < ti;) {
            path.moveTo(5, i);
            const int peak = std::min(i + 2, ti);
            path.lineTo(right ? 7 : 2, peak);
            const int back = i + 2 >= ti ? ti : std::min(i + 4, ti);
            path.lineTo(5, back);
            i = back;
            right = !right;
        }
        stroke(path);
        letter(11, from - 11, l, draw);
    }
    void dirty(double from, double to, const QString &l, bool draw)
    {
        onCamera(from, to, l, draw);
        // The flag is false here because the straight stroke has already drawn the letter.
        offCamera(from, to, l, false);
    }
    // One half of the chain: a zigzag leaving the centre x 5 for x 10 or x 0 over 5 points and
    // returning over the next 5, changing sides every 10.
    void wildTrackChain(int fi, int ti, bool right)
    {
        QPainterPath path;
        for (int i = fi; i < ti;) {
            path.moveTo(5, i);
            const int peakY = std::min(i + 5, ti);
            const int peakX = right ? 10 : 0;
            path.lineTo(peakX, peakY);
            // Starts a new subpath at the peak, so that the closing in stroke only retraces the
            // last leg. Without it the last link would also get a vertical line down the centre.
            path.moveTo(peakX, peakY);
            if (i + 5 >= ti) {
                path.lineTo(5, ti);
                break;
            }
            if (i + 10 > ti) {
                // toward the centre with the same slope, stopping at ti
                const int x = right ? 10 - (ti - peakY) : ti - peakY;
                // With i at 20 and ti at 28 on the right side, the peak is at (10, 25) and 3
                // points remain, so the leg stops at x 10 - 3 = 7 on row 28.
                path.lineTo(x, ti);
                break;
            }
            path.lineTo(5, i + 10);
            i += 10;
            right = !right;
        }
        stroke(path);
    }
    void wildTrack(double from, double to, const QString &l, bool draw)
    {
        // The two halves mirror each other and cross at the centre every 10 points, which makes
        // the links of the chain.
        wildTrackChain(int(from), int(to), true);
        wildTrackChain(int(from), int(to), false);
        letter(11, from - 11, l, draw);
    }
    void xAxis(double y, qint64 take, const QString &l, bool draw)
    {
        const int yi = int(y);
        segment(0, yi - 4, 9, yi + 4, Qt::red);
        segment(9, yi - 4, 0, yi + 4, Qt::red);
        takeNumber(QRectF(10, yi - 10, 10, 10), take);
        letter(11, y, l, draw);
    }
    void takeStart(double y, qint64 take, const QString &l, bool draw)
    {
        const int yi = int(y);
        segment(0, yi - 4, 19, yi + 4);
        takeNumber(QRectF(10, yi - 10, 20, 10), take);
        letter(11, y, l, draw);
    }
    void takeEnd(double y, qint64 take, const QString &l, bool draw)
    {
        const int yi = int(y);
        segment(0, yi - 4, 19, yi + 4);
        segment(0, yi - 2, 19, yi + 6);
        takeNumber(QRectF(10, yi - 10, 20, 10), take);
        letter(11, y + 4, l, draw);
    }
    void eyeLine(double y, qint64 take, const QString &l, bool draw, bool left)
    {
        const int yi = int(y);
        QPainterPath path;
        path.moveTo(left ? 10 : 20, yi - 10);
        path.lineTo(left ? 20 : 10, yi);
        path.lineTo(left ? 10 : 20, yi + 10);
        // The path has three corners and stroke closes it, so the mark is a triangle, its tip at x
        // 20 for left and at x 10 for right.
        stroke(path);
        takeNumber(QRectF(left ? 6 : 13, yi - 6, 15, 10), take);
        if (left)
            letter(15, y - 14, l, draw);
        else
            letter(11, y - 17, l, draw);
    }
    void hand(double y, qint64 take, const QString &l, bool draw, bool left)
    {
        const int yi = int(y);
        text(QRectF(10, yi - 10, 30, 20), left ? QStringLiteral("LH") : QStringLiteral("RH"),
             namedFont(QStringLiteral("Comic Sans MS"), 14), Qt::black);
        // Takes 0 and 1 show no number on hand and turn marks; the other numbered marks print
        // whatever take they are given.
        if (take >= 2)
            takeNumber(QRectF(6, yi - 6, 15, 10), take);
        letter(15, y - 14, l, draw);
    }
    void turn(double y, qint64 take, const QString &l, bool draw, bool left)
    {
        const int yi = int(y);
        p_.save();
        QPainterPath path;
        // y grows downward, so an angle of 3π/2 is the top of the circle and rising angles go
        // clockwise on screen. Left starts at the top and ends at the left side; right starts at
        // the right side and ends at the top. Either way the arc covers three quarters and has an
        // end at the top, where the arrowhead goes.
        const double start = left ? 3 * std::numbers::pi / 2 : 0;
        const double end = start + 3 * std::numbers::pi / 2;
        const int steps = 48;
        for (int k = 0; k <= steps; ++k) {
            const double theta = start + (end - start) * k / steps;
            const QPointF point(20 + 8 * std::cos(theta), yi + 8 * std::sin(theta));
            if (k == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        p_.setPen(Qt::NoPen);
        p_.setBrush(Qt::white);
        p_.drawPath(path); // the fill closes along the chord, hiding the lane beneath
        const QPointF top(20, yi - 8);
        // The arrowhead joins the path only after the white fill, so it is stroked but never
        // filled.
        path.moveTo(top);
        path.lineTo(left ? 22 : 18, yi);
        path.moveTo(top);
        path.lineTo(left ? 28 : 14, yi - 12);
        p_.setPen(QPen(Qt::black, 2));
        p_.setBrush(Qt::NoBrush);
        p_.drawPath(path);
        p_.restore();
        if (take >= 2)
            takeNumber(QRectF(6, yi - 6, 15, 10), take);
        letter(15, y - 14, l, draw);
    }
    void dontUse(double from, double to, qint64 take, const QString &top, bool drawTop, const QString &bottom,
                 bool drawBottom)
    {
        const int fi = int(from), ti = int(to);
        segment(0, fi, 9, fi, Qt::red);
        segment(0, fi, 9, ti, Qt::red);
        segment(9, fi, 0, ti, Qt::red);
        segment(0, ti, 9, ti, Qt::red);
        takeNumber(QRectF(10, from - 10, 10, 10), take);
        letter(11, from, top, drawTop);
        letter(11, to - 11, bottom, drawBottom);
    }

private:
    // Held by reference: the painter must outlive this object, and pen, brush and font changes
    // stay on it after a glyph is drawn.
    QPainter &p_;
};
} // namespace

CameraLineViewView::CameraLineViewView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CameraLineViewView"));
    // clear: the script and the other columns show through; nothing here takes the keyboard focus
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
}

QString CameraLineViewView::spotLetter(qint64 index)
{
    // a, b ... z, aa, ab ... az, ba ...: letters only, however many links
    QString letters;
    qint64 n = index + 1;
    // Taking 1 off before each digit makes this a count without a zero. Index 25 gives z; index 26
    // starts at n = 27, writes a for 26 % 26 = 0, leaves n = 1 and puts another a in front. Index
    // -1 gives an empty string.
    while (n > 0) {
        --n;
        letters.prepend(QChar(char16_t(u'a' + n % 26)));
        n /= 26;
    }
    return letters;
}

QPixmap CameraLineViewView::glyphImage(qint64 lineType)
{
    // Types without a glyph give a null pixmap, which a caller can tell from a drawn icon with
    // isNull.
    if (lineType < 1 || lineType > 17 || lineType == 10)
        return {};
    QPixmap image(36, 26);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Glyphs are laid out from x 0. The turn arrow reaches x 28, so this shift puts its tip at 34,
    // inside the 36-point image.
    painter.translate(6, 0);
    Glyphs g(painter, nullptr);
    const QString none;
    switch (lineType) {
    case OnCamera:
        g.onCamera(2, 24, none, false);
        break;
    case OffCamera:
        g.offCamera(2, 24, none, false);
        break;
    case Dirty:
        g.dirty(2, 24, none, false);
        break;
    case EndLine:
        g.endLine(13, none, false);
        break;
    case XAxis:
        g.xAxis(15, 1, none, false);
        break;
    case TakeStarts:
        g.takeStart(15, 1, none, false);
        break;
    case TakeEnds:
        g.takeEnd(13, 1, none, false);
        break;
    case DontUse:
    case DontUseEnd:
        g.dontUse(4, 22, 1, none, false, none, false);
        break;
    case EyeLineLeft:
    case EyeLineRight:
        g.eyeLine(13, 1, none, false, lineType == EyeLineLeft);
        break;
    case WildTrack:
        g.wildTrack(2, 24, none, false);
        break;
    case LeftHand:
    case RightHand:
        g.hand(13, 1, none, false, lineType == LeftHand);
        break;
    case LeftTurn:
    case RightTurn:
        g.turn(14, 1, none, false, lineType == LeftTurn);
        break;
    default:
        break;
    }
    return image;
}

void CameraLineViewView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawCameraLine(painter);
}

// Works in column coordinates and copes with a missing controller, camera, line or pane: the
// header box, the bottom rule and the light rails are still drawn.
void CameraLineViewView::drawCameraLine(QPainter &painter)
{
    const int H = height();
    Glyphs g(painter, production_);
    CameraLineViewController *controller = cameraLineDelegate_;
    ShotScriptViewController *pane = controller ? controller->shotScriptViewControllerDelegate() : nullptr;
    const auto camera = controller ? controller->camera() : nullptr;
    const auto line = controller ? controller->cameraLine() : nullptr;
    // the header: the camera body's title in a box
    QString title;
    if (camera && production_)
        if (const auto type = production_->getCameraTypeForUUID(camera->cameraTypeUUID()))
            title = type->title();
    const int W = title.size() < 3 ? 20 : 26;
    g.segment(0, 0, W, 0);
    g.segment(0, 0, 0, 14);
    // A title wider than its box ("A MINI") is set smaller until it fits, and cut short only below 6
    // points, so the box never shows a clipped word.
    const double room = W - 2;
    int size = 11;
    // Each step down is measured again in the new font. The room is 18 points for a title under 3
    // characters and 24 otherwise; at size 6 the loop stops and the eliding below handles what is
    // still too wide.
    while (size > 6 && QFontMetricsF(systemFont(size)).horizontalAdvance(title) > room)
        --size;
    const QFont titleFont = systemFont(size);
    const QString shown = QFontMetricsF(titleFont).elidedText(title, Qt::ElideRight, room);
    g.text(QRectF(1, 0, W - 1, 15), shown, titleFont, Qt::black, Qt::AlignHCenter | Qt::AlignTop);
    g.segment(0, 14, W, 14);
    g.segment(W, 0, W, 14);
    g.segment(0, H - 1, 9, H - 1);
    // The rails of a lane with no line yet are drawn light: they show where the line will go. Once the line
    // has parts, the lane shows nothing where the line is absent (above its first part, between an end and
    // the next part, below its end), so that no stretch the line does not cover looks lined: what the lane
    // shows lined is what the lined script prints.
    const QColor railColor(200, 200, 200);
    auto rails = [&](double from, double to) {
        g.segment(0, int(from), 0, int(to), railColor);
        g.segment(9, int(from), 9, int(to), railColor);
    };
    // The lambdas and the loop further down use the pane and the line unchecked and rely on this
    // return.
    if (!line || !pane || line->cameraLineParts().isEmpty()) {
        rails(15, H - 1);
        return;
    }
    auto frameOf = [pane](const QString &scriptPartUUID) {
        ScriptTextView *view = pane->scriptTextViewForScriptPartUUID(scriptPartUUID);
        return view ? QRectF(view->geometry()) : QRectF();
    };
    // The part keeps its place as a fraction of its script part's height. A text view at y 200, 40
    // high, with a fraction of 0.5 gives 200 + 20 - 15 = 205. Without a text view the frame is
    // empty and the result is -15, above the column.
    auto yOf = [&](const CameraLinePart &part) {
        const QRectF frame = frameOf(part.scriptPartUUIDStart());
        return frame.y() + frame.height() * part.scriptPartPercentage() - 15;
    };
    // down the column as the script lies now: a y stored under an older layout never reorders the glyphs
    RecordList<CameraLinePart> parts = line->cameraLineParts();
    // Stable, so parts that fall on the same y keep their order in the line; that order decides
    // which of them ends the other.
    std::stable_sort(parts.begin(), parts.end(),
                     [&](const std::shared_ptr<CameraLinePart> &a, const std::shared_ptr<CameraLinePart> &b) {
                         return yOf(*a) < yOf(*b);
                     });
    const double columnX = geometry().x();
    // A reference, not a copy: parts added while painting stay in the pane's list, which is what
    // keeps a letter the same from one repaint to the next.
    RecordList<CameraLinePart> &linked = pane->cameraLinePartsWithLink();
    // Writes the letter at the linked spot in the script, converted to this column's coordinates.
    // With the text view at (60, 200), a link at (30, 12) and the column at x 10, the box starts
    // at 60 + 30 - 10 - 5 = 75 and 200 + 12 - 15 - 7 = 190.
    auto linkLetterInText = [&](const CameraLinePart &part, const QString &letter) {
        if (part.linkScriptPartUUID().isEmpty())
            return;
        ScriptTextView *view = pane->scriptTextViewForScriptPartUUID(part.linkScriptPartUUID());
        if (!view)
            return;
        const QRect frame = view->geometry();
        g.text(QRectF(frame.x() + part.linkAtX() - columnX - 5, frame.y() + part.linkAtY() - 15 - 7, 10, 12),
               letter, systemFont(9), Qt::red);
    };
    // True while no line is running: at the start and after an end mark. The next part then gets a
    // cross stroke at its y. Marks such as a take start leave the flag as it is.
    bool newLine = true;
    for (qint64 k = 0; k < parts.size(); ++k) {
        const auto &p = parts.at(k);
        const qint64 type = p->lineType();
        const bool hasLink = !p->linkScriptPartUUID().isEmpty();
        // The contains test keeps a repaint from adding the part again.
        if (hasLink && type != DontUseEnd && !linked.contains(p))
            linked << p;
        const qint64 index = linked.indexOf(p);
        const QString L = index >= 0 ? spotLetter(index) : QString();
        const double y = yOf(*p);
        if (newLine)
            g.endLine(y, QString(), false);
        switch (type) {
        case EndLine:
            g.endLine(y, L, hasLink);
            newLine = true;
            break;
        case XAxis:
            g.xAxis(y, p->takeNumber(), L, hasLink);
            break;
        case TakeStarts:
            g.takeStart(y, p->takeNumber(), L, hasLink);
            break;
        case TakeEnds:
            g.takeEnd(y, p->takeNumber(), L, hasLink);
            break;
        case EyeLineLeft:
        case EyeLineRight:
            g.eyeLine(y, p->takeNumber(), L, hasLink, type == EyeLineLeft);
            break;
        case LeftHand:
        case RightHand:
            g.hand(y, p->takeNumber(), L, hasLink, type == LeftHand);
            break;
        case LeftTurn:
        case RightTurn:
            g.turn(y, p->takeNumber(), L, hasLink, type == LeftTurn);
            break;
        case DontUse: {
            std::shared_ptr<CameraLinePart> end;
            // Takes the nearest end below this part; with none, the crossed-out stretch runs to
            // the bottom of the column.
            for (qint64 j = k + 1; j < parts.size() && !end; ++j)
                if (parts.at(j)->lineType() == DontUseEnd)
                    end = parts.at(j);
            const double to = end ? yOf(*end) : H - 1;
            linkLetterInText(*p, L);
            const QString bottom = spotLetter(index + 1);
            const bool endLinked = end && !end->linkScriptPartUUID().isEmpty();
            g.dontUse(y, to, p->takeNumber(), L, hasLink, bottom, endLinked);
            if (endLinked)
                linkLetterInText(*end, bottom);
            break;
        }
        case DontUseEnd:
            break;
        case OnCamera:
        case OffCamera:
        case Dirty:
        case WildTrack: {
            double to = H - 1;
            // Only the first ending part below counts, since the parts are already sorted by y. If
            // there is none, the line runs to the bottom.
            for (qint64 j = k + 1; j < parts.size(); ++j)
                if (endsALine(parts.at(j)->lineType())) {
                    to = yOf(*parts.at(j));
                    break;
                }
            // A line starting at the very top of a script part may fall under the header: a text
            // view at y 0 gives -15, which is raised to 15. A part with any other fraction keeps
            // its computed y.
            const double from = p->scriptPartPercentage() != 0 ? y : std::max(y, 15.0);
            if (type == OnCamera)
                g.onCamera(from, to, L, hasLink);
            else if (type == OffCamera)
                g.offCamera(from, to, L, hasLink);
            else if (type == Dirty)
                g.dirty(from, to, L, hasLink);
            else
                g.wildTrack(from, to, L, hasLink);
            newLine = false;
            break;
        }
        default:
            newLine = false;
            break;
        }
        // A crossed-out stretch has already placed the letters for both its ends in its own case.
        if (type != DontUse && type != DontUseEnd)
            linkLetterInText(*p, L);
    }
}

void CameraLineViewView::mousePressEvent(QMouseEvent *event)
{
    CameraLineViewController *controller = cameraLineDelegate_;
    if (!controller) {
        event->ignore();
        return;
    }
    // Control-click, or a right-click as desktops here give it, opens the camera's settings
    if ((event->modifiers() & Qt::ControlModifier) || event->button() == Qt::RightButton) {
        // Tested before the position, so it works anywhere on the column, beside the lane too.
        controller->guarded(QStringLiteral("modifySettings"), [controller] { controller->modifySettings(); });
        return;
    }
    const QPointF at = event->position();
    const QPoint point(int(at.x()), int(at.y()));
    // Presses in the header pass at any x, since only points below y 15 are turned away. The point
    // is cut to whole numbers first, so x 9.9 counts as 9 and is still in the lane.
    if (point.x() >= 10 && point.y() > 15) {
        event->ignore(); // beside the lane: for whatever lies under the column
        return;
    }
    controller->guarded(QStringLiteral("mouseDown:"), [controller, point] { controller->mouseDown(point); });
}
