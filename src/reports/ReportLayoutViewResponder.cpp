/*
 * Turns text drags over the canvas into field chips and announces each accepted drop by
 * notification. Drag enter and move look only at the text's prefix, while the drop parses the
 * text, builds a chip from it and posts that chip with this canvas in the user info. No drag state
 * is kept between events, so each handler reads the mime data afresh.
 */
#include "reports/ReportLayoutViewResponder.h"

#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "reports/ReportBreakdownField.h"
#include "reports/ReportCompleteClipField.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>

#include <cmath>
#include <memory>

namespace {
const QString completeClipPrefix = QStringLiteral("KorvaneReportCompleteClipField");
const QString breakdownPrefix = QStringLiteral("KorvaneReportBreakdownField");
} // namespace

ReportLayoutViewResponder::ReportLayoutViewResponder(QWidget *parent) : QWidget(parent)
{
    setAcceptDrops(true);
    setAutoFillBackground(true);
}

bool ReportLayoutViewResponder::acceptsFieldDrag(const QMimeData *data)
{
    if (!data || !data->hasText())
        return false;
    const QString text = data->text();
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    // The type and numbers are not read here: "KorvaneReportBreakdownField:x" is accepted while
    // hovering, and its drop then adds nothing.
    const QString prefix = text.left(colon);
    return prefix == completeClipPrefix || prefix == breakdownPrefix;
}

bool ReportLayoutViewResponder::performDragOperation(const QMimeData *data, const QPointF &point)
{
    if (!data || !data->hasText())
        return true;
    const QStringList parts = data->text().split(QLatin1Char(':'));
    if (parts.size() < 4)
        return true;
    bool typeOk = false, xOk = false, yOk = false;
    const qint64 type = parts.at(1).toLongLong(&typeOk);
    const float gx = parts.at(2).toFloat(&xOk);
    const float gy = parts.at(3).toFloat(&yOk);
    if (!typeOk || !xOk || !yOk)
        return true;
    std::unique_ptr<ReportLayoutField> chip;
    if (parts.at(0) == completeClipPrefix)
        chip = std::make_unique<ReportCompleteClipField>();
    else if (parts.at(0) == breakdownPrefix)
        chip = std::make_unique<ReportBreakdownField>();
    else
        return true;
    // The upper bound comes from the chip's own class, so the chip must exist before the type can
    // be checked.
    if (type < 1 || type > chip->vocabularySize())
        return true;
    chip->setAllowDrag(false);
    chip->setFieldType(type);
    // Floor rounds the same way on both sides of zero: 120.5 less a grab of 10 gives 110, and -0.5
    // gives -1, not 0.
    chip->move(int(std::floor(point.x() - gx)), int(std::floor(point.y() - gy)));
    // The chip is destroyed when this function returns, so a receiver must not keep the pointer.
    NotificationCenter::defaultCenter().post(
        QXStripFieldDraggedOutNotification, static_cast<ReportLayoutField *>(chip.get()),
        {{KorvaneReportLayoutCanvasKey, QVariant::fromValue<QObject *>(this)}});
    return true;
}

void ReportLayoutViewResponder::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptsFieldDrag(event->mimeData())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ReportLayoutViewResponder::dragMoveEvent(QDragMoveEvent *event)
{
    if (acceptsFieldDrag(event->mimeData())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ReportLayoutViewResponder::dropEvent(QDropEvent *event)
{
    performDragOperation(event->mimeData(), event->position());
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void ReportLayoutViewResponder::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    // A one-pixel outline reaches one pixel past the given size; the reduced size keeps the right
    // and bottom edges visible.
    painter.drawRect(0, 0, width() - 1, height() - 1);
}
