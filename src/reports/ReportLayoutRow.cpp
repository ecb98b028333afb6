/*
 * Turns vocabulary entries into plain values, so that a row can be laid out without creating chip
 * widgets. Both factories go through fieldOfLook, which repeats the fonts, label widths and flags
 * of ReportLayoutField::setFieldType; a change to one needs the same change in the other, or print
 * and designer drift apart. sortedByYX then gives a row's fields in reading order.
 */
#include "reports/ReportLayoutRow.h"

#include "platform/appkit/Localized.h"
#include "reports/ReportFieldVocabulary.h"
#include "reports/ReportLayoutField.h"

#include <QFontMetrics>

#include <algorithm>

namespace {
// The same look as the designer's chip of the type (ReportLayoutField::setFieldType), as values.
ReportLayoutRowField fieldOfLook(const ReportFieldLook &look, qint64 type, const QRectF &frame)
{
    ReportLayoutRowField f;
    f.fieldType = type;
    f.frame = frame;
    f.labelFont = QFont(QStringLiteral("Helvetica"));
    f.labelFont.setPixelSize(10);
    f.labelFont.setBold(true);
    f.valueFont = QFont(QStringLiteral("Helvetica"));
    f.valueFont.setPixelSize(10);
    f.leaveBlankIfSameAsPrevious = look.leaveBlankIfSame;
    f.startsNewSection = look.bold;
    f.valueFont.setBold(look.bold);
    if (look.centred)
        f.textAlignment = ReportFieldAlignCentre;
    else if (look.rightAligned)
        f.textAlignment = ReportFieldAlignRight;
    if (*look.heading)
        f.columnHeader = localized(QString::fromUtf8(look.heading));
    const qreal w = frame.width();
    const qreal h = frame.height();
    switch (look.kind) {
    case ReportFieldLook::Kind::Labelled:
    case ReportFieldLook::Kind::LabelledMark: {
        f.label = localized(QString::fromUtf8(look.label));
        const int fitted = QFontMetrics(f.labelFont).horizontalAdvance(f.label);
        // Label and value frames are relative to the field's own top left corner, not to the row.
        // A label 50 wide in a field of 150 leaves the value 98, starting at 52.
        f.labelFrame = QRectF(0, 0, fitted, look.kind == ReportFieldLook::Kind::LabelledMark ? 17 : 12);
        f.valueFrame = QRectF(fitted + 2, 0, w - fitted - 2, h);
        break;
    }
    default:
        // Plain values, both photo kinds and types outside the vocabulary get the whole field and
        // no label.
        f.valueFrame = QRectF(0, 0, w, h);
        break;
    }
    return f;
}
} // namespace

ReportLayoutRowField ReportLayoutRowField::completeClipField(qint64 type, const QRectF &frame)
{
    return fieldOfLook(ReportFieldVocabulary::completeClipField(type), type, frame);
}

ReportLayoutRowField ReportLayoutRowField::breakdownField(qint64 type, const QRectF &frame)
{
    return fieldOfLook(ReportFieldVocabulary::breakdownField(type), type, frame);
}

// Horizontal part only, unlike the chip's version, which also centres vertically; the vertical
// placing is left to the caller.
Qt::Alignment ReportLayoutRowField::qtAlignment() const
{
    switch (textAlignment) {
    case ReportFieldAlignCentre:
        return Qt::AlignHCenter;
    case ReportFieldAlignRight:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// The pointers lead into `fields`, so they hold only while the row lives and its list is not
// changed.
QList<const ReportLayoutRowField *> ReportLayoutRow::sortedByYX() const
{
    QList<const ReportLayoutRowField *> sorted;
    for (const ReportLayoutRowField &f : fields)
        sorted.append(&f);
    // The stable sort keeps fields at the same position in their list order, so the result is the
    // same each time.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto *a, const auto *b) {
        if (a->frame.y() != b->frame.y())
            return a->frame.y() < b->frame.y();
        return a->frame.x() < b->frame.x();
    });
    return sorted;
}
