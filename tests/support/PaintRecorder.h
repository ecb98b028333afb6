#pragma once

// A paint device that keeps, in the order a painter made them, what was drawn on it: each text run with its
// place, and each path, rectangle or image with its bounds (a path also as drawn, with its pen or brush), all
// in the device's points. For the order a page's texts and rules are drawn in, which a written page does not
// show when both are black; or, through Poppler's painter back end (drawingOf in PdfDrawing.h), for what a
// written page draws besides its text.
//
//     PaintRecorder page(QSizeF(612, 792));
//     { QPainter painter(&page); report.drawPage(painter, 0); }
//     for (const PaintRecorder::Op &op : page.ops()) ...

#include <QFont>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <memory>

class PaintRecorder : public QPaintDevice {
public:
    struct Op {
        enum class Kind { Text, Stroke, Fill, Image };
        Kind kind = Kind::Text;
        QString text;         // a text run's characters
        QRectF bounds;        // a text run: its baseline's start (an empty rectangle); else the ink's bounds
        QFont font;           // a text run: the font it is set in
        QPainterPath outline; // a stroke: the ink its pen lays down, in the device's points
        QPainterPath path;    // a stroke or a fill: the path drawn, in the device's points
        QPen pen;             // a stroke: the pen it is drawn with, its width in the device's points
        QBrush brush;         // a fill: the brush it is filled with
    };

    explicit PaintRecorder(const QSizeF &points) : size_(points), engine_(std::make_unique<Engine>(this)) {}
    ~PaintRecorder() override = default;

    const QList<Op> &ops() const { return ops_; }
    QPaintEngine *paintEngine() const override { return engine_.get(); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return int(size_.width());
        case PdmHeight:
            return int(size_.height());
        case PdmWidthMM:
            return int(size_.width() * 25.4 / 72);
        case PdmHeightMM:
            return int(size_.height() * 25.4 / 72);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 32;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(PaintRecorder *device) : QPaintEngine(AllFeatures), device_(device) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState &state) override
        {
            if (state.state() & DirtyTransform)
                transform_ = state.transform();
            if (state.state() & DirtyPen)
                pen_ = state.pen();
            if (state.state() & DirtyBrush)
                brush_ = state.brush();
        }
        void drawPath(const QPainterPath &path) override
        {
            const QPainterPath mapped = transform_.map(path);
            const QRectF bounds = mapped.boundingRect();
            if (brush_.style() != Qt::NoBrush)
                add(Op::Kind::Fill, bounds, {}, mapped, Qt::NoPen, brush_);
            if (pen_.style() != Qt::NoPen) {
                // A cosmetic pen is as wide on the device whatever the transform.
                QPainterPathStroker stroker(pen_);
                stroker.setWidth(std::max(pen_.widthF(), 0.1));
                const QPainterPath outline = pen_.isCosmetic() ? stroker.createStroke(mapped)
                                                               : transform_.map(stroker.createStroke(path));
                QPen pen = pen_;
                if (!pen.isCosmetic())
                    pen.setWidthF(pen.widthF() * std::sqrt(std::abs(transform_.determinant())));
                add(Op::Kind::Stroke, bounds, outline, mapped, pen, Qt::NoBrush);
            }
        }
        void drawRects(const QRectF *rects, int count) override
        {
            for (int i = 0; i < count; ++i) {
                QPainterPath path;
                path.addRect(rects[i]);
                drawPath(path);
            }
        }
        void drawLines(const QLineF *lines, int count) override
        {
            QPainterPath path;
            for (int i = 0; i < count; ++i) {
                path.moveTo(lines[i].p1());
                path.lineTo(lines[i].p2());
            }
            const QBrush brush = brush_;
            brush_ = Qt::NoBrush;
            drawPath(path);
            brush_ = brush;
        }
        void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
        {
            QPainterPath path;
            path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
            if (mode == PolylineMode) {
                const QBrush brush = brush_;
                brush_ = Qt::NoBrush;
                drawPath(path);
                brush_ = brush;
            } else {
                drawPath(path);
            }
        }
        void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override
        {
            add(Op::Kind::Image, transform_.mapRect(r));
        }
        void drawImage(const QRectF &r, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
        {
            add(Op::Kind::Image, transform_.mapRect(r));
        }
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            Op op;
            op.kind = Op::Kind::Text;
            op.text = item.text();
            op.font = item.font();
            op.bounds = QRectF(transform_.map(p), QSizeF());
            device_->ops_.append(op);
        }

    private:
        void add(Op::Kind kind, const QRectF &bounds, const QPainterPath &outline = {},
                 const QPainterPath &path = {}, const QPen &pen = {}, const QBrush &brush = {})
        {
            Op op;
            op.kind = kind;
            op.bounds = bounds;
            op.outline = outline;
            op.path = path;
            op.pen = pen;
            op.brush = brush;
            device_->ops_.append(op);
        }
        PaintRecorder *device_;
        QTransform transform_;
        QPen pen_;
        QBrush brush_;
    };

    QSizeF size_;
    std::unique_ptr<Engine> engine_;
    QList<Op> ops_;
};
