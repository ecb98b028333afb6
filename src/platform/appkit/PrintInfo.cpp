/*
 * Holds the page set-up of a print job and turns it into Qt page sizes and layouts, or into a
 * compact JSON archive and back. The stored paper size is the sheet as turned, and both setters
 * that touch shape keep it in step with the orientation. Qt gets the shape in two parts: an
 * upright page size, then a layout whose orientation turns it.
 */
#include "platform/appkit/PrintInfo.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRectF>
#include <algorithm>
#include <cmath>

namespace {
// Written into an archive and compared on reading, so changing it makes archives already stored
// unreadable.
const char *const kArchiveKind = "KorvanePrintInfo";
}

// The match is exact and case-sensitive: "letter" gives A4.
QSizeF PrintInfo::paperSizeForSetting(const QString &value)
{
    return value == QLatin1String("LETTER") ? letterPaperSize() : a4PaperSize();
}

PrintInfo::PrintInfo() = default;

// Built on the first call and returned by reference, so a change made through the result is seen
// by later callers; copy it for a job of its own.
PrintInfo &PrintInfo::shared()
{
    static PrintInfo info;
    return info;
}

void PrintInfo::setShared(const PrintInfo &info)
{
    shared() = info;
}

PrintInfo PrintInfo::savingTo(const QString &path)
{
    PrintInfo info;
    info.setJobDisposition(JobDisposition::Save);
    info.setSavingPath(path);
    return info;
}

void PrintInfo::setPaperSize(const QSizeF &size)
{
    paperSize_ = size;
    orientation_ = size.width() > size.height() ? Orientation::Landscape : Orientation::Portrait;
}

void PrintInfo::setMargins(qreal top, qreal bottom, qreal left, qreal right)
{
    top_ = top;
    bottom_ = bottom;
    left_ = left;
    right_ = right;
}

// With the default set-up this is 451.44 x 661.68 points at (72, 90): 595.44 - 2 * 72 by 841.68 -
// 2 * 90.
QRectF PrintInfo::imageableRect() const
{
    return QRectF(QPointF(0, 0), paperSize_).marginsRemoved(margins());
}

void PrintInfo::setOrientation(Orientation orientation)
{
    if (orientation == orientation_)
        return;
    orientation_ = orientation;
    const bool wide = paperSize_.width() > paperSize_.height();
    // Swaps the sides only when the shape disagrees with the request: 612 x 792 set to landscape
    // becomes 792 x 612.
    if (wide != (orientation == Orientation::Landscape))
        paperSize_.transpose();
}

QPageSize PrintInfo::pageSize(QPageSize::SizeMatchPolicy policy) const
{
    // A page size is defined upright; the layout's orientation turns it.
    const QSizeF upright(std::min(paperSize_.width(), paperSize_.height()),
                         std::max(paperSize_.width(), paperSize_.height()));
    return QPageSize(upright, QPageSize::Point, QString(), policy);
}

QPageLayout PrintInfo::pageLayout(QPageSize::SizeMatchPolicy policy) const
{
    const bool wide = paperSize_.width() > paperSize_.height();
    QPageLayout layout(pageSize(policy), wide ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    // Full-page mode makes the paint area the whole sheet, whatever margins the printer has.
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

QByteArray PrintInfo::archive() const
{
    QJsonObject o;
    o[QStringLiteral("kind")] = QLatin1String(kArchiveKind);
    o[QStringLiteral("paperWidth")] = paperSize_.width();
    o[QStringLiteral("paperHeight")] = paperSize_.height();
    o[QStringLiteral("topMargin")] = top_;
    o[QStringLiteral("bottomMargin")] = bottom_;
    o[QStringLiteral("leftMargin")] = left_;
    o[QStringLiteral("rightMargin")] = right_;
    // Informative only: fromArchive takes the orientation from the paper's sides.
    o[QStringLiteral("orientation")] =
        orientation_ == Orientation::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait");
    o[QStringLiteral("scalingFactor")] = scaling_;
    o[QStringLiteral("printerName")] = printerName_;
    o[QStringLiteral("jobDisposition")] =
        disposition_ == JobDisposition::Save ? QStringLiteral("save") : QStringLiteral("spool");
    o[QStringLiteral("savingPath")] = savingPath_;
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<PrintInfo> PrintInfo::fromArchive(const QByteArray &data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject o = document.object();
    if (o.value(QStringLiteral("kind")).toString() != QLatin1String(kArchiveKind))
        return std::nullopt;
    // A missing or non-numeric value gives the fallback. For the paper sides that is 0, which
    // refuses the archive; margins keep the defaults of the fresh `info`.
    const auto number = [&o](const char *key, double fallback) {
        const double value = o.value(QLatin1String(key)).toDouble(fallback);
        return std::isfinite(value) ? value : fallback;
    };
    PrintInfo info;
    const QSizeF paper(number("paperWidth", 0), number("paperHeight", 0));
    if (paper.width() <= 0 || paper.height() <= 0)
        return std::nullopt;
    info.setPaperSize(paper);
    info.setMargins(number("topMargin", info.top_), number("bottomMargin", info.bottom_),
                    number("leftMargin", info.left_), number("rightMargin", info.right_));
    info.scaling_ = number("scalingFactor", 1.0);
    info.printerName_ = o.value(QStringLiteral("printerName")).toString();
    // Any value but "save", or none, means spooling.
    info.disposition_ = o.value(QStringLiteral("jobDisposition")).toString() == QLatin1String("save")
                            ? JobDisposition::Save
                            : JobDisposition::Spool;
    info.savingPath_ = o.value(QStringLiteral("savingPath")).toString();
    return info;
}
