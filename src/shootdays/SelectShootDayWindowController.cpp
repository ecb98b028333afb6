/*
 * Builds a modal dialog that lists shoot days and hands back the UUID of the chosen one. The
 * constructor has the dialog built and filled, so the offered days are known before runModal() is
 * called. The list widget and dayUUIDs_ run in parallel, and a row number becomes a day through
 * that pairing. The Select handler stores the UUID and closes the dialog; runModal() then reads
 * the response and settles the choice.
 */
#include "shootdays/SelectShootDayWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/data/Production.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripBoardDay.h"
#include "shootdays/ShootDayNumbering.h"
#include "ui/Alerts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// initWithWindowNibName:production:
SelectShootDayWindowController::SelectShootDayWindowController(const QString &windowNibName,
                                                               std::shared_ptr<Production> production)
    : WindowController(windowNibName), production_(std::move(production))
{
    // production_ is already set by the initializer list, which loadWindow() relies on to query
    // the days.
    window();
}

QWidget *SelectShootDayWindowController::loadWindow()
{
    auto *dialog = new QDialog;
    dialog->setObjectName(QStringLiteral("SelectShootDayWindow"));
    dialog->setWindowTitle(localized(QStringLiteral("Select Shoot Day")));
    auto *layout = new QVBoxLayout(dialog);
    lstShootDays = new QListWidget(dialog);
    lstShootDays->setObjectName(QStringLiteral("lstShootDays"));
    layout->addWidget(lstShootDays);
    auto *buttons = new QHBoxLayout;
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")), dialog);
    cmdSelect = new QPushButton(localized(QStringLiteral("Select")), dialog);
    cmdSelect->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdSelect);
    layout->addLayout(buttons);
    connect(cmdCancel, &QPushButton::clicked, dialog, [dialog] { dialog->done(0); });
    connect(cmdSelect, &QPushButton::clicked, dialog, [this, dialog] {
        const int row = lstShootDays->currentRow();
        // With no current row the dialog stays open. The UUID is stored before done(1), so it is
        // in place when the modal run returns.
        if (row < 0 || row >= dayUUIDs_.size())
            return;
        selectedStripBoardDayUUID_ = dayUUIDs_.at(row);
        dialog->done(1);
    });

    connect(lstShootDays, &QListWidget::itemSelectionChanged, dialog,
            [this] { cmdSelect->setEnabled(!lstShootDays->selectedItems().isEmpty()); });
    // Going through click() reuses the Select handler, and a disabled button ignores it.
    connect(lstShootDays, &QListWidget::itemDoubleClicked, dialog, [this] { cmdSelect->click(); });
    guarded(QStringLiteral("initWithWindowNibName:production:"), [&] {
        RecordList<StripBoard> boards;
        production_->retainActiveAndApprovedStripBoardsForUnitUUID(boards, production_->mainUnitUUID());
        production_->sortByCalendarPhaseStartDateThenUnit(boards);
        RecordList<StripBoardDay> days;
        for (const auto &board : std::as_const(boards))
            production_->retainAccountingStripBoardDaysForStripBoardUUID(days, board->stripBoardUUID());
        production_->releaseStripBoardsAlsoDeleting(boards, false);
        production_->sortByReportGroupUnitSortOrder(days);
        // Stable, so days with equal group numbers keep the order of the sort above: groups 2, 1,
        // 2 become 1, 2, 2 with the two 2s in their earlier order.
        std::stable_sort(days.begin(), days.end(), [](const auto &a, const auto &b) {
            return a->reportGroupNumber() < b->reportGroupNumber();
        });
        for (const auto &day : std::as_const(days)) {
            const QDate date = production_->dateForStripBoardDayUUID(day->stripBoardDayUUID());
            auto *item = new QListWidgetItem(
                QStringLiteral("%1 - %2").arg(day->title(), ShootDayNumbering::shortDateText(date)));
            item->setData(Qt::UserRole, day->stripBoardDayUUID());
            lstShootDays->addItem(item);
            // Appended in the same pass as the item, so index n is row n; reordering the widget
            // alone would make Select return another day.
            dayUUIDs_ << day->stripBoardDayUUID();
        }
        production_->releaseStripBoardDaysAlsoDeleting(days, false);
    });
    // An empty list leaves the button disabled; otherwise setCurrentRow(0) fires the selection
    // handler connected above, which enables it.
    cmdSelect->setEnabled(false);
    if (lstShootDays->count() > 0)
        lstShootDays->setCurrentRow(0);
    return dialog;
}

int SelectShootDayWindowController::runModal()
{
    auto *dialog = static_cast<QDialog *>(window());
    ModalRequest request;
    request.name = windowNibName();
    request.title = dialog->windowTitle();
    request.widget = dialog;
    const int response = ModalRunner::current().runModal(dialog, request);
    if (response == 0) {
        // Cancel also drops a UUID kept from an earlier run.
        selectedStripBoardDayUUID_.clear();
        return 0;
    }
    // A run answered without a click on Select takes the row selected.
    const int row = lstShootDays->currentRow();
    if (selectedStripBoardDayUUID_.isEmpty() && row >= 0 && row < dayUUIDs_.size())
        selectedStripBoardDayUUID_ = dayUUIDs_.at(row);
    return response;
}
