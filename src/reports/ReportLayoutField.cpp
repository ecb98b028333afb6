/*
 * Builds a chip from its vocabulary entry and handles the mouse on it. setFieldType does the
 * building and reads the drag and border switches as they stand, so those are set before it and
 * setLocked after it. A press on a palette chip starts a drag that carries pasteboardString; a
 * chip on a canvas is instead tidied up in mouseUp, which pulls it back inside or announces that
 * it has left.
 */
#include "reports/ReportLayoutField.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"

#include <QDrag>
#include <QFontMetrics>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {
// Sized in pixels, not points, so the screen's resolution does not change the measured widths. The
// printed rows in ReportLayoutRow.cpp set up the same font and must stay in step.
QFont chipFont(bool bold)
{
    // The reports' system font: one fixed family, so layouts measure the same on every machine.
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(10);
    font.setBold(bold);
    return font;
}

// The label belongs to `parent` and stays hidden until a look needs it. It lets mouse events
// through; otherwise it would swallow the presses meant for the chip.
QLabel *newTextField(QWidget *parent)
{
    auto *field = new QLabel(parent);
    field->setTextInteractionFlags(Qt::NoTextInteraction);
    field->setAttribute(Qt::WA_TransparentForMouseEvents);
    field->setAutoFillBackground(false);
    field->hide();
    return field;
}
} // namespace

ReportLayoutField::ReportLayoutField(QWidget *parent) : ViewResponder(parent)
{
    // Zero width is the sign by which setFieldType knows to give the chip its default size.
    setGeometry(0, 0, 0, 0);
}

ReportLayoutField::ReportLayoutField(const QRect &frame, QWidget *parent) : ViewResponder(frame, parent)
{
    drawBorder_ = false;
}

// Changing allowDrag or drawBorder later has no effect on movement or the visible border until
// this runs again. It also sets the movement permissions anew, which would undo those of a locked
// chip.
void ReportLayoutField::setFieldType(qint64 type)
{
    fieldType_ = type;
    // New text fields take the place of the ones an earlier look made.
    delete textField_;
    delete label_;
    delete img_;
    textField_ = newTextField(this);
    label_ = newTextField(this);
    label_->setFont(chipFont(true));
    borderShown_ = drawBorder_;
    // A palette chip stays where it is and sends a drag; any other chip is itself moved and
    // widened.
    const bool movable = !allowDrag_;
    setCanMove(movable);
    setCanResizeHorizontal(movable);
    setCanResizeVertical(false);

    const ReportFieldLook &look = lookForType(type);
    if (look.kind == ReportFieldLook::Kind::None)
        return;
    // A chip that already has a width, such as one made with a frame, keeps its geometry.
    if (width() == 0)
        setGeometry(0, 0, look.defaultSize.width(), look.defaultSize.height());
    // The width may shrink to the look's minimum, but the height not below its default.
    setMinimumFrameSize(QSize(look.minimumSize.width(), look.defaultSize.height()));
    setMaximumFrameSize(QSize(10000, look.maximumHeight));

    setLeaveBlankIfSameAsPrevious(look.leaveBlankIfSame);
    setStartsNewSection(look.bold);
    setBoldFont(look.bold);
    setDesignPlaceholderField(look.designPlaceholder);
    // A look with neither flag leaves the chip's present alignment alone.
    if (look.centred)
        setTextAlignment(ReportFieldAlignCentre);
    else if (look.rightAligned)
        setTextAlignment(ReportFieldAlignRight);
    // Needed even when no flag was set, as the label was newly made above and does not know the
    // alignment yet.
    textField_->setAlignment(qtAlignment());

    const int w = width();
    const int h = height();
    switch (look.kind) {
    case ReportFieldLook::Kind::Value:
        textField_->setGeometry(0, 0, w, h);
        textField_->setFont(chipFont(look.bold));
        textField_->setText(localized(QString::fromUtf8(look.sample)));
        textField_->show();
        break;
    case ReportFieldLook::Kind::Labelled:
    case ReportFieldLook::Kind::LabelledMark: {
        label_->setText(localized(QString::fromUtf8(look.label)));
        // The value starts 2 after the measured label and takes the rest: a label 38 wide in a
        // chip of 120 puts the value at 40 with a width of 80.
        const int fitted = QFontMetrics(label_->font()).horizontalAdvance(label_->text());
        label_->setGeometry(0, 0, fitted, look.kind == ReportFieldLook::Kind::LabelledMark ? 17 : 12);
        label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label_->show();
        textField_->setGeometry(fitted + 2, 0, w - fitted - 2, h);
        textField_->setFont(chipFont(false));
        textField_->setText(localized(QString::fromUtf8(look.sample)));
        textField_->show();
        break;
    }
    case ReportFieldLook::Kind::Photo:
    case ReportFieldLook::Kind::PhotoTakeNumber: {
        img_ = new QLabel(this);
        img_->setGeometry(2, 2, 135, 90);
        img_->setPixmap(QPixmap(QStringLiteral(":/images/icon_128x128.png")));
        img_->setScaledContents(true);
        img_->setStyleSheet(QStringLiteral("border: 1px solid #555555;"));
        img_->setAttribute(Qt::WA_TransparentForMouseEvents);
        img_->show();
        if (look.kind == ReportFieldLook::Kind::PhotoTakeNumber) {
            label_->setText(localized(QString::fromUtf8(look.label)));
            const int fitted = QFontMetrics(label_->font()).horizontalAdvance(label_->text());
            // The photo spans 2 to 137, so its middle is about 69; a caption 40 wide starts at 49,
            // in the last 14 of the chip's height.
            label_->setGeometry(69 - fitted / 2, h - 14, w, 14);
            label_->show();
        }
        break;
    }
    case ReportFieldLook::Kind::None:
        break;
    }
    update();
}

void ReportLayoutField::setLocked(bool locked)
{
    locked_ = locked;
    if (locked) {
        allowDrag_ = false;
        setCanMove(false);
        setCanResizeHorizontal(false);
        setCanResizeVertical(false);
    }
}

void ReportLayoutField::setTextAlignment(qint64 alignment)
{
    textAlignment_ = alignment;
    // Before the first setFieldType there is no label; the stored value is then applied when one
    // is made.
    if (textField_)
        textField_->setAlignment(qtAlignment());
}

Qt::Alignment ReportLayoutField::qtAlignment() const
{
    switch (textAlignment_) {
    case ReportFieldAlignCentre:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case ReportFieldAlignRight:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QString ReportLayoutField::columnHeaderForField() const
{
    const ReportFieldLook &look = lookForType(fieldType_);
    // An empty heading returns directly and is not looked up as a localisation key.
    return *look.heading ? localized(QString::fromUtf8(look.heading)) : QString();
}

// Type 12 pressed at 5, 3.5 gives the prefix followed by ":12:5.000000:3.500000"; the decimal sign
// is a point in every locale.
QString ReportLayoutField::pasteboardString() const
{
    return QStringLiteral("%1:%2:%3:%4")
        .arg(pasteboardPrefix())
        .arg(fieldType_)
        .arg(mouseDownPoint_.x(), 0, 'f', 6)
        .arg(mouseDownPoint_.y(), 0, 'f', 6);
}

bool ReportLayoutField::sortByFieldType(const ReportLayoutField *a, const ReportLayoutField *b)
{
    return a->fieldType() < b->fieldType();
}

// Rows are told apart by exact y, so a chip one pixel lower sorts after its whole neighbouring
// row. Chips at (80, 0), (10, 0) and (5, 20) come out as (10, 0), (80, 0), (5, 20). A null chip
// counts as lying at 0, 0.
bool ReportLayoutField::sortByYX(const ReportLayoutField *a, const ReportLayoutField *b)
{
    const QRect fa = a ? a->geometry() : QRect();
    const QRect fb = b ? b->geometry() : QRect();
    if (fa.y() != fb.y())
        return fa.y() < fb.y();
    return fa.x() < fb.x();
}

void ReportLayoutField::mouseDown(QMouseEvent *event)
{
    ViewResponder::mouseDown(event);
    if (!allowDrag_)
        return;
    // Stored before pasteboardString is called below, which writes this point into the drag's
    // text.
    mouseDownPoint_ = event->position();
    // A drag of the field, within the application only, with the outline of the chip as its picture.
    QPixmap image(size());
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the drag.
        QPainter painter(&image);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawRect(0, 0, width() - 1, height() - 1);
        if (fieldType_ == 1 && textField_) {
            painter.setFont(chipFont(true));
            painter.drawText(QRect(2, -1, width(), height()), Qt::AlignLeft | Qt::AlignVCenter,
                             textField_->text());
        }
    }
    auto *drag = new QDrag(this);
    auto *mime = new QMimeData;
    mime->setText(pasteboardString());
    drag->setMimeData(mime);
    drag->setPixmap(image);
    drag->setHotSpot(event->position().toPoint());
    drag->exec(Qt::MoveAction);
}

void ReportLayoutField::mouseUp(QMouseEvent *event)
{
    ViewResponder::mouseUp(event);
    QWidget *canvas = parentWidget();
    if (!canMove() || !canvas)
        return;
    const int W = canvas->width();
    const int H = canvas->height();
    QRect f = geometry();
    // Just a chip wholly outside counts as gone; one that still overlaps the canvas is moved back
    // in below.
    if (f.y() + f.height() < 0 || f.y() > H || f.x() + f.width() < 0 || f.x() > W) {
        // Released outside the canvas: the field leaves the layout.
        NotificationCenter::defaultCenter().post(
            QXStripFieldReleasedNotification, QString::number(fieldType_),
            {{KorvaneReportLayoutCanvasKey, QVariant::fromValue<QObject *>(canvas)}});
        // Checked again because an observer of the notification may have taken the chip off the
        // canvas already. The chip is detached, not deleted, as its own handler is still running.
        if (parentWidget() == canvas) {
            hide();
            setParent(nullptr);
        }
        return;
    }
    // Kept inside the canvas.
    if (f.x() < 1)
        f.moveLeft(1);
    // On a canvas 600 wide, a chip 100 wide released at 590 goes back to 498. One wider than 598
    // is cut to 598 and starts at 1.
    if (f.x() + f.width() - 1 > W - 2) {
        if (f.width() > W - 2)
            f = QRect(1, f.y(), W - 2, f.height());
        else
            f.moveLeft(W - 2 - f.width());
    }
    if (f.y() < 1)
        f.moveTop(1);
    if (f.y() + f.height() - 1 > H - 2) {
        if (f.height() > H - 2)
            f = QRect(f.x(), 1, f.width(), H - 2);
        else
            f.moveTop(H - 1 - f.height());
    }
    setGeometry(f);
}

void ReportLayoutField::paintEvent(QPaintEvent *event)
{
    ViewResponder::paintEvent(event);
    // Tests the value setFieldType took over, not drawBorder_ itself.
    if (!borderShown_)
        return;
    QPainter painter(this);
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    painter.drawRect(0, 0, width() - 1, height() - 1);
}
