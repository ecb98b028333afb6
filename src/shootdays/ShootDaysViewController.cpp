#include "shootdays/ShootDaysViewController.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/StripBoardDay.h"

#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>

ShootDaysViewController::ShootDaysViewController(std::shared_ptr<Production> production, QObject *parent)
    : ViewController(QStringLiteral("ShootDaysViewController"), parent), production_(std::move(production))
{
    view();
}

QWidget *ShootDaysViewController::loadView()
{
    tvShootDays = new QTableWidget;
    tvShootDays->setObjectName(QStringLiteral("tvShootDays"));
    tvShootDays->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvShootDays->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvShootDays->verticalHeader()->hide();
    tvShootDays->horizontalHeader()->setStretchLastSection(true);
    return tvShootDays;
}

void ShootDaysViewController::configure()
{
    tvShootDays->setColumnCount(3);
    tvShootDays->setHorizontalHeaderLabels({localized(QStringLiteral("Day")),
                                            localized(QStringLiteral("Unit")),
                                            localized(QStringLiteral("Title"))});
}

void ShootDaysViewController::refreshShootDays()
{
    tvShootDays->setRowCount(0);
    if (!production_)
        return;
    RecordList<StripBoardDay> days;
    production_->retainStripBoardDaysAll(days);
    std::stable_sort(days.begin(), days.end(), sortBySortOrder<StripBoardDay>);
    tvShootDays->setRowCount(int(days.size()));
    for (int row = 0; row < days.size(); ++row) {
        const auto &day = days.at(row);
        tvShootDays->setItem(row, 0, new QTableWidgetItem(QString::number(day->phaseDayNumber())));
        tvShootDays->setItem(
            row, 1,
            new QTableWidgetItem(production_->unitTitleForStripBoardDayUUID(day->stripBoardDayUUID())));
        tvShootDays->setItem(row, 2, new QTableWidgetItem(day->title()));
    }
    production_->releaseStripBoardDaysAlsoDeleting(days, false);
}
