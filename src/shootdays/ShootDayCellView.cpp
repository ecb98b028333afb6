/*
 * Composes the text of one shoot day and passes clip rows dropped on it to the delegate. The day
 * set last is both the source of the text and the target of a drop, so without a day drops are
 * refused. Both drop methods read the dragged data through the same line parser.
 */
#include "shootdays/ShootDayCellView.h"

#include "platform/data/Production.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripBoardDay.h"
#include "shootdays/ShootDayNumbering.h"

#include <QMimeData>

namespace {

QStringList clipLines(const QMimeData *data)
{
    // Missing data or another format yields an empty list, which draggingEntered() turns into a
    // refusal.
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
    QDate date;
    QString unit, block;
    // The facts serve only days of their own unit, and a day without a unit UUID counts as one;
    // other days are looked up in the production.
    if (facts_ && (day->unitUUID().isEmpty() || day->unitUUID() == facts_->unitUUID)) {
        // Day numbers count from 1, hence the minus one: with a phase start of 10 June, day 1 is
        // 10 June and day 3 is 12 June. An invalid start gives an invalid date.
        date = facts_->phaseStart.isValid() ? facts_->phaseStart.addDays(day->phaseDayNumber() - 1) : QDate();
        unit = facts_->unitTitle;
        block = facts_->blockTitle;
    } else {
        date = production_->dateForStripBoardDayUUID(day->stripBoardDayUUID());
        unit = production_->unitTitleForStripBoardDayUUID(day->stripBoardDayUUID());
        const auto board = production_->getStripBoardForUUID(day->stripBoardUUID());
        block = board ? board->title() : QString();
    }
    const QString dayAndDate =
        QStringLiteral("%1 - %2").arg(day->title(), ShootDayNumbering::shortDateText(date));
    switch (production_->productionType()) {
    case Production::SingleProduction:
        text_ = QStringLiteral("%1\n%2").arg(dayAndDate, unit);
        break;
    case Production::EpisodicSeries:
        text_ = QStringLiteral("%1\n%2\n%3").arg(block, dayAndDate, unit);
        break;
    default:
        // Other production types show no text, not that of the day set before.
        text_.clear();
    }
}

bool ShootDayCellView::draggingEntered(const QMimeData *data) const
{
    if (!stripBoardDay_)
        return false;
    const QStringList lines = clipLines(data);
    // Slate and wild-track rows of the day log alike; what a row's drop does is the delegate's.
    return std::any_of(lines.begin(), lines.end(), [](const QString &line) {
        return line.contains(QLatin1Char(':')) && line.contains(QLatin1String("CompleteClip"));
    });
}

bool ShootDayCellView::performDragOperation(const QMimeData *data)
{
    if (!draggingEntered(data))
        return false;
    for (const QString &line : clipLines(data)) {
        // For "CompleteClipShot:ab12" the colon is at 16, the kind is "CompleteClipShot" and the
        // UUID "ab12".
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0 || !delegate_)
            continue;
        const QString kind = line.left(colon);
        const QString uuid = line.mid(colon + 1).trimmed();
        if (kind == QLatin1String("CompleteClipShot"))
            delegate_->shootDayCellAcceptedShotCompleteClipForShootDay(this, uuid, stripBoardDay_);
        else
            delegate_->shootDayCellAcceptedWildTrackCompleteClipForShootDay(this, uuid, stripBoardDay_);
    }
    return true;
}
