#include "shootdays/ShootDayCellView.h"

#include "platform/data/Production.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripBoardDay.h"
#include "shootdays/ShootDayNumbering.h"

#include <QMimeData>

namespace {

QStringList clipLines(const QMimeData *data)
{
    if (!data || !data->hasFormat(CompleteClipsMimeType))
        return {};
    return QString::fromUtf8(data->data(CompleteClipsMimeType)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

void ShootDayCellView::setStripBoardDay(const std::shared_ptr<StripBoardDay> &day)
{
    stripBoardDay_ = day;
    if (!day || !production_)
        return;
    const QString dayAndDate = QStringLiteral("%1 - %2").arg(
        day->title(),
        ShootDayNumbering::shortDateText(production_->dateForStripBoardDayUUID(day->stripBoardDayUUID())));
    const QString unit = production_->unitTitleForStripBoardDayUUID(day->stripBoardDayUUID());
    switch (production_->productionType()) {
    case Production::SingleProduction:
        text_ = QStringLiteral("%1\n%2").arg(dayAndDate, unit);
        break;
    case Production::EpisodicSeries: {
        const auto board = production_->getStripBoardForUUID(day->stripBoardUUID());
        text_ = QStringLiteral("%1\n%2\n%3").arg(board ? board->title() : QString(), dayAndDate, unit);
        break;
    }
    default:
        text_.clear();
    }
}

bool ShootDayCellView::draggingEntered(const QMimeData *data) const
{
    if (!stripBoardDay_)
        return false;
    const QStringList lines = clipLines(data);
    // Wild-track rows move nothing, so they are offered no drop.
    return std::any_of(lines.begin(), lines.end(), [](const QString &line) {
        return line.startsWith(QLatin1String("CompleteClipShot:"));
    });
}

bool ShootDayCellView::performDragOperation(const QMimeData *data)
{
    if (!draggingEntered(data))
        return false;
    for (const QString &line : clipLines(data)) {
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0 || !delegate_)
            continue;
        const QString kind = line.left(colon);
        const QString uuid = line.mid(colon + 1).trimmed();
        if (kind == QLatin1String("CompleteClipShot"))
            delegate_->shootDayCellAcceptedShotCompleteClipForShootDay(this, uuid, stripBoardDay_);
    }
    return true;
}
