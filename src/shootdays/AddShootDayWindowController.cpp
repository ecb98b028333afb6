/*
 * Shows the dialog that adds a shoot day to a block of a unit, or moves an existing one to another
 * date, block or unit. Choosing a unit loads its blocks, and choosing a block loads its days and
 * start date; these lists are what the date checks and the save work on. A day has no stored date
 * here: it follows from the block's start and the day's phase day number, and an accounting day
 * number of 0 marks a blank day. save checks the choice, writes the changes in one transaction and
 * then tells the delegate.
 */
#include "shootdays/AddShootDayWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Calendar.h"
#include "platform/data/records/CalendarPhase.h"
#include "platform/data/records/EighthsChanged.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneCredited.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/StripBoardDayNote.h"
#include "platform/data/records/Unit.h"
#include "platform/data/records/UnitCalendar.h"
#include "shootdays/ShootDayNumbering.h"
#include "ui/Alerts.h"
#include "ui/ProductionDocument.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

using namespace ShootDayNumbering;

namespace {

// A new calendar with its shooting phase and the unit's calendar in it, from `start` on for 1000 days.
// Returns the calendar and the phase.
std::pair<std::shared_ptr<Calendar>, std::shared_ptr<CalendarPhase>>
makeUnitCalendar(Production &production, const Unit &unit, const QDate &start)
{
    // Inserted in the order of reference: the phase names the calendar, and the unit's calendar
    // names both. The caller is expected to have a transaction open, so that a failure halfway
    // leaves none of the three behind.
    auto calendar = std::make_shared<Calendar>();
    calendar->setProductionUUID(production.productionUUID());
    calendar->setTitle(unit.title());
    calendar->setActiveFlag(true);
    calendar->insertIntoDatabase(production.database(), true);

    auto phase = std::make_shared<CalendarPhase>();
    phase->setProductionUUID(production.productionUUID());
    phase->setCalendarUUID(calendar->calendarUUID());
    phase->setPhaseUUID(production.phaseUUIDForProductionPhase());
    phase->setStartDate(Production::calendarDateString(start));
    phase->setDurationDays(1000);
    phase->insertIntoDatabase(production.database(), true);

    auto unitCalendar = std::make_shared<UnitCalendar>();
    unitCalendar->setProductionUUID(production.productionUUID());
    unitCalendar->setUnitUUID(unit.unitUUID());
    unitCalendar->setCalendarUUID(calendar->calendarUUID());
    unitCalendar->setCalendarPhaseUUID(phase->calendarPhaseUUID());
    unitCalendar->setFromDate(Production::calendarDateString(start));
    unitCalendar->setToDate(Production::calendarDateString(start.addDays(1000)));
    // With the seven weekdays on, no date is left out as a day off, so phase days and calendar
    // dates run in step.
    unitCalendar->setSundayFlag(true);
    unitCalendar->setMondayFlag(true);
    unitCalendar->setTuesdayFlag(true);
    unitCalendar->setWednesdayFlag(true);
    unitCalendar->setThursdayFlag(true);
    unitCalendar->setFridayFlag(true);
    unitCalendar->setSaturdayFlag(true);
    unitCalendar->setHoursPerDay(24.0);
    unitCalendar->insertIntoDatabase(production.database(), true);
    return {calendar, phase};
}

} // namespace

AddShootDayWindowController::AddShootDayWindowController(const QString &windowNibName,
                                                         ProductionDocument *document,
                                                         std::shared_ptr<Production> production,
                                                         const RecordList<StripBoardDay> &currentShootDays,
                                                         std::shared_ptr<StripBoardDay> editShootDay)
    : WindowController(windowNibName), document_(document), production_(std::move(production)),
      currentShootDays_(currentShootDays), stripBoardDay_(std::move(editShootDay))
{
    window();
}

AddShootDayWindowController::~AddShootDayWindowController()
{
    // Gives back what the lists still hold, from the days up to the units. The `false` keeps the
    // records themselves from being deleted.
    releaseBlockDays();
    releaseBlocks();
    production_->releaseUnitsAlsoDeleting(units_, false);
    units_.clear();
}

QWidget *AddShootDayWindowController::loadWindow()
{
    auto *dialog = new QDialog;
    dialog->setObjectName(windowNibName());
    dialog->setWindowTitle(localized(QStringLiteral("Add Shoot Day")));
    auto *grid = new QGridLayout;
    auto *lblUnit = new QLabel(localized(QStringLiteral("Unit:")), dialog);
    cmbUnit = new QComboBox(dialog);
    cmbUnit->setObjectName(QStringLiteral("cmbUnit"));
    cmbUnit->setMinimumWidth(240);
    lblBlock = new QLabel(localized(QStringLiteral("Block:")), dialog);
    cmbBlock = new QComboBox(dialog);
    cmbBlock->setObjectName(QStringLiteral("cmbBlock"));
    cmbBlock->setEditable(true);
    // Text typed into the box renames the chosen block, in controlTextDidEndEditing. Without
    // NoInsert, Return would add the text as a further item, and the box would no longer match
    // stripBoards_ index by index.
    cmbBlock->setInsertPolicy(QComboBox::NoInsert);
    cmdAddBlock = new QPushButton(localized(QStringLiteral("Add Block")), dialog);
    cmdAddBlock->setObjectName(QStringLiteral("cmdAddBlock"));
    lblDate = new QLabel(localized(QStringLiteral("Date:")), dialog);
    tfDate = new QLineEdit(dialog);
    tfDate->setObjectName(QStringLiteral("tfDate"));
    // Dates come from the calendar popup alone, so the field shows selectedDate_ or is empty and
    // its text needs no parsing.
    tfDate->setReadOnly(true);
    cmdSelectDate = new QPushButton(localized(QStringLiteral("Select Date")), dialog);
    cmdSelectDate->setObjectName(QStringLiteral("cmdSelectDate"));
    grid->addWidget(lblUnit, 0, 0);
    grid->addWidget(cmbUnit, 0, 1);
    grid->addWidget(lblBlock, 1, 0);
    grid->addWidget(cmbBlock, 1, 1);
    grid->addWidget(cmdAddBlock, 1, 2);
    grid->addWidget(lblDate, 2, 0);
    grid->addWidget(tfDate, 2, 1);
    grid->addWidget(cmdSelectDate, 2, 2);
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")), dialog);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdSave = new QPushButton(localized(QStringLiteral("Save")), dialog);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdSave);
    auto *layout = new QVBoxLayout(dialog);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // `activated` is sent for choices the user makes, not for setCurrentIndex. That is why code
    // that changes the selection calls comboBoxSelectionDidChange or chooseBlock itself.
    connect(cmbUnit, &QComboBox::activated, this, [this] { comboBoxSelectionDidChange(cmbUnit); });
    connect(cmbBlock, &QComboBox::activated, this, [this] { comboBoxSelectionDidChange(cmbBlock); });
    connect(cmbBlock->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { controlTextDidEndEditing(cmbBlock); });
    connect(cmdAddBlock, &QPushButton::clicked, this, [this] { addBlock(cmdAddBlock); });
    connect(cmdSelectDate, &QPushButton::clicked, this, [this] { selectDate(cmdSelectDate); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(cmdSave); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(cmdCancel); });

    guarded(QStringLiteral("windowDidLoad"), [&] {
        fillUnits();
        // Today is the suggestion for a new day; for an edited day it is replaced further down by
        // the date the day stands on.
        selectedDate_ = QDate::currentDate();
        if (stripBoardDay_) {
            dialog->setWindowTitle(localized(QStringLiteral("Edit Shoot Day")));
            currentStripBoard_ = production_->getStripBoardForUUID(stripBoardDay_->stripBoardUUID());
            // The unit has to be selected before the block: choosing it refills stripBoards_,
            // which the second loop searches.
            for (int i = 0; currentStripBoard_ && i < units_.size(); ++i) {
                if (units_.at(i)->unitUUID() == currentStripBoard_->unitUUID()) {
                    cmbUnit->setCurrentIndex(i);
                    comboBoxSelectionDidChange(cmbUnit);
                    break;
                }
            }
            const auto user = production_->currentUser();
            // Moving a day to another unit is left to a user with the file owner flag. Without a
            // current user the box is disabled too.
            cmbUnit->setEnabled(user && user->fileOwnerFlag());
            for (int i = 0; currentStripBoard_ && i < stripBoards_.size(); ++i) {
                if (stripBoards_.at(i)->stripBoardUUID() == currentStripBoard_->stripBoardUUID()) {
                    cmbBlock->setCurrentIndex(i);
                    comboBoxSelectionDidChange(cmbBlock);
                    break;
                }
            }
            selectedDate_ = production_->dateForStripBoardDayUUID(stripBoardDay_->stripBoardDayUUID());
        }
        showDate();
    });
    // The block controls are hidden but stay in use: save still reads cmbBlock, and
    // comboBoxSelectionDidChange makes a block by itself when the unit has none.
    if (production_->productionType() == Production::SingleProduction) {
        lblBlock->hide();
        cmbBlock->hide();
        cmdAddBlock->hide();
    }
    return dialog;
}

void AddShootDayWindowController::windowWillClose()
{
    if (popover_)
        popover_->close();
}

int AddShootDayWindowController::runModal()
{
    // The cast relies on loadWindow having made a QDialog.
    auto *dialog = static_cast<QDialog *>(window());
    return ModalRunner::current().runDialog(dialog, windowNibName());
}

void AddShootDayWindowController::stopModal(int code)
{
    // done closes the dialog and makes `code` its result.
    if (auto *dialog = qobject_cast<QDialog *>(window()))
        dialog->done(code);
}

void AddShootDayWindowController::fillUnits()
{
    production_->retainUnitsAll(units_);
    // Stable, so units with the same sort order keep the order they were loaded in. The box is
    // filled from the sorted list, which makes item i of cmbUnit the unit at units_.at(i); the
    // index lookups elsewhere depend on that.
    std::stable_sort(units_.begin(), units_.end(), sortBySortOrder<Unit>);
    {
        const QSignalBlocker blocker(cmbUnit);
        cmbUnit->clear();
        for (const auto &unit : std::as_const(units_))
            cmbUnit->addItem(unit->title());
    }
    if (!units_.isEmpty()) {
        cmbUnit->setCurrentIndex(0);
        // Called by hand, since setCurrentIndex sends no `activated`; without it the first unit
        // would be shown with no blocks loaded.
        comboBoxSelectionDidChange(cmbUnit);
    }
}

// The days, their block and its start date belong together and are dropped together. Until
// chooseBlock sets them again stripBoard_ is null, which makes save ask for a block.
void AddShootDayWindowController::releaseBlockDays()
{
    production_->releaseStripBoardDaysAlsoDeleting(stripBoardDays_, false);
    stripBoardDays_.clear();
    stripBoard_.reset();
    blockStart_ = QDate();
}

void AddShootDayWindowController::releaseBlocks()
{
    production_->releaseStripBoardsAlsoDeleting(stripBoards_, false);
    stripBoards_.clear();
}

void AddShootDayWindowController::comboBoxSelectionDidChange(QComboBox *box)
{
    guarded(QStringLiteral("comboBoxSelectionDidChange:"), [&] {
        if (box == cmbUnit) {
            // The old unit's blocks and days go before the index is checked, so an invalid index
            // leaves nothing of the previous unit to save into.
            releaseBlocks();
            releaseBlockDays();
            {
                const QSignalBlocker blocker(cmbBlock);
                cmbBlock->clear();
            }
            const int index = cmbUnit->currentIndex();
            if (index < 0 || index >= units_.size())
                return;
            production_->retainActiveAndApprovedStripBoardsForUnitUUID(stripBoards_,
                                                                       units_.at(index)->unitUUID());
            // Sorted before the box is filled, so that item i of cmbBlock is the block at
            // stripBoards_.at(i).
            std::stable_sort(stripBoards_.begin(), stripBoards_.end(), sortBySortOrder<StripBoard>);
            {
                const QSignalBlocker blocker(cmbBlock);
                for (const auto &board : std::as_const(stripBoards_))
                    cmbBlock->addItem(board->title());
            }
            if (!stripBoards_.isEmpty()) {
                cmbBlock->setEditable(true);
                cmbBlock->setCurrentIndex(0);
                comboBoxSelectionDidChange(cmbBlock);
            } else if (production_->productionType() == Production::SingleProduction) {
                // The user has no visible button for this in a single production, so the unit's
                // first block is made here. addBlock also selects it.
                addBlock();
            } else {
                cmbBlock->setEditable(false);
            }
        } else if (box == cmbBlock) {
            chooseBlock(cmbBlock->currentIndex());
        }
    });
}

void AddShootDayWindowController::chooseBlock(int index)
{
    // Comes first, so with an index out of range no block is chosen, rather than the previous one
    // staying in force behind a changed box.
    releaseBlockDays();
    if (stripBoards_.isEmpty()) {
        if (cmbBlock->isEditable())
            cmbBlock->setEditText(QString());
        return;
    }
    if (index < 0 || index >= stripBoards_.size())
        return;
    stripBoard_ = stripBoards_.at(index);
    production_->retainStripBoardDaysForStripBoardUUID(stripBoardDays_, stripBoard_->stripBoardUUID());
    // saveInTransaction depends on this order: it numbers the days while walking the list, and
    // takes the front as the block's first day and the back as its last.
    Production::sortByPhaseDayNumber(stripBoardDays_);
    // Can be an invalid date, for instance when the block's phase can't be found. dateOfDay then
    // returns invalid dates, and save refuses a block that has days.
    blockStart_ = production_->phaseStartDateForStripBoard(*stripBoard_);
}

QDate AddShootDayWindowController::dateOfDay(const StripBoardDay &day) const
{
    // Phase day 1 is the start date itself, hence the minus 1: with a start of 1 March, phase day
    // 5 is 5 March.
    return blockStart_.isValid() ? blockStart_.addDays(day.phaseDayNumber() - 1) : QDate();
}

bool AddShootDayWindowController::blockHasShootDayOn(const QDate &date) const
{
    for (const auto &day : stripBoardDays_)
        if (day->accountingDayNumber() > 0 && dateOfDay(*day) == date)
            return true;
    return false;
}

void AddShootDayWindowController::showDate()
{
    tfDate->setText(shortDateText(selectedDate_));
}

void AddShootDayWindowController::addBlock(QObject *)
{
    // The block is stored at once, in a transaction of its own and apart from save; cancel has no
    // step that takes it back.
    guarded(QStringLiteral("addBlock:"), [&] {
        const int index = cmbUnit->currentIndex();
        if (index < 0 || index >= units_.size())
            return;
        const auto unit = units_.at(index);
        auto board = std::make_shared<StripBoard>();
        {
            // Holds the calendar, its phase, the unit's calendar and the block together, so a
            // failure leaves no calendar without its block.
            Transaction transaction(production_->database());
            const auto [calendar, phase] = makeUnitCalendar(*production_, *unit, QDate::currentDate());
            board->setProductionUUID(production_->productionUUID());
            board->setUnitUUID(unit->unitUUID());
            // The block takes the phase's phaseUUID, not its calendarPhaseUUID. Together with the
            // calendar's UUID this is the pair saveInTransaction looks the phase up by.
            board->setPhaseUUID(phase->phaseUUID());
            board->setActiveFlag(true);
            // Only approved blocks are listed by the shoot-day window; a block made here is the user's own.
            board->setApprovedFlag(true);
            // The number is one above the unit's count of active blocks, so a unit titled "Main"
            // with two of them gets "Main Block 3".
            board->setTitle(
                QStringLiteral("%1 Block %2")
                    .arg(unit->title(),
                         QString::number(production_->numberOfActiveStripBoardsForUnitUUID(unit->unitUUID()) +
                                         1)));
            board->setCalendarUUID(calendar->calendarUUID());
            board->setSortOrder(production_->newSortOrderForStripBoard());
            board->insertIntoDatabase(production_->database(), true);
            transaction.commit();
        }
        // Done after the commit, so a failed insert leaves the list as it was. List and box grow
        // by one item each, at the end, and their indexes stay in step.
        appendHeld(stripBoards_, board);
        {
            const QSignalBlocker blocker(cmbBlock);
            cmbBlock->setEditable(true);
            cmbBlock->addItem(board->title());
            cmbBlock->setCurrentIndex(int(stripBoards_.size()) - 1);
        }
        // Loads the new block, whose list of days is empty. Its start of today is provisional: the
        // first shoot day saved into it moves the start to that day's date.
        chooseBlock(int(stripBoards_.size()) - 1);
    });
}

// Gives the block a new calendar and phase starting on `start`, for when its own phase can't be
// found. It runs inside the transaction of save, so the exception for a missing unit undoes that
// whole save.
void AddShootDayWindowController::givePhaseToBlock(const QDate &start)
{
    auto unit = production_->getUnitForUUID(stripBoard_->unitUUID());
    if (!unit)
        throw std::runtime_error("the block's unit is missing");
    const auto [calendar, phase] = makeUnitCalendar(*production_, *unit, start);
    stripBoard_->setCalendarUUID(calendar->calendarUUID());
    stripBoard_->setPhaseUUID(phase->phaseUUID());
    stripBoard_->save();
}

void AddShootDayWindowController::controlTextDidEndEditing(QObject *control)
{
    // skipIt_ is set while the question below is open. The alert takes the focus from the field,
    // which can send editingFinished again and would ask a second time.
    if (control != cmbBlock || !stripBoard_ || skipIt_)
        return;
    const QString text = cmbBlock->currentText();
    if (text == stripBoard_->title())
        return;
    skipIt_ = true;
    const int answer = Alerts::alert(QStringLiteral("blockName"), QStringLiteral("Block Name"),
                                     QStringLiteral("Are you sure you want to change the block name?"),
                                     {QStringLiteral("NO"), QStringLiteral("YES")});
    skipIt_ = false;
    // 2 is the second button, YES. With another answer the field goes back to the stored title, so
    // it doesn't show a name that was not saved.
    if (answer == 2) {
        guarded(QStringLiteral("controlTextDidEndEditing:"), [&] {
            stripBoard_->setTitle(text);
            stripBoard_->save();
            // The item's text is changed as well as the record, or the old name would come back
            // when the list is opened.
            cmbBlock->setItemText(cmbBlock->currentIndex(), text);
        });
    } else {
        cmbBlock->setEditText(stripBoard_->title());
    }
}

void AddShootDayWindowController::selectDate(QObject *)
{
    auto *popup = new QWidget(window(), Qt::Popup);
    popup->setObjectName(QStringLiteral("SelectDateViewController"));
    // Each opening makes a new popup, which deletes itself on closing, so no state is carried from
    // one to the next.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(popup);
    auto *calendar = new QCalendarWidget(popup);
    calendar->setObjectName(QStringLiteral("calendar"));
    // Opens on the date chosen so far.
    calendar->setSelectedDate(selectedDate_.isValid() ? selectedDate_ : QDate::currentDate());
    layout->addWidget(calendar);
    connect(calendar, &QCalendarWidget::clicked, this,
            [this](const QDate &date) { selectDateViewWantsToSelectDate(date); });
    popover_ = popup;
    // geometry() is in the parent's coordinates, so the parent does the mapping to the screen. The
    // popup is anchored to a strip one pixel wide at the field's right edge, as tall as the field.
    const QRect field = tfDate->geometry();
    const QPoint right = tfDate->parentWidget()->mapToGlobal(QPoint(field.right(), field.top()));
    ModalRequest request;
    request.kind = ModalRequest::Kind::Popover;
    request.name = QStringLiteral("SelectDateViewController");
    ModalRunner::current().showPopover(popup, QRect(right, QSize(1, field.height())), request);
}

void AddShootDayWindowController::selectDateViewWantsToCancel()
{
    if (popover_)
        popover_->close();
}

void AddShootDayWindowController::selectDateViewWantsToSelectDate(const QDate &date)
{
    // Closed before the checks, so the message below doesn't open behind or beside the popup.
    if (popover_)
        popover_->close();
    if (!date.isValid()) {
        // selectedDate_ keeps its old value here; the empty field is what makes save ask for a
        // date again.
        tfDate->clear();
        return;
    }
    // Checked here to tell the user early. save checks again, because the block can be changed
    // after the date was picked.
    if (blockHasShootDayOn(date)) {
        Alerts::messageOnly(QStringLiteral("Shoot Day Exists"),
                            QStringLiteral("You already have a shoot day for this date in this block for the "
                                           "selected unit."));
        return;
    }
    selectedDate_ = date;
    showDate();
}

// Finds the report group in use on a date by asking the active and approved blocks of the
// production, not just the chosen one, so units that shoot on the same date share a group. Returns
// 0 when no shoot day stands on the date; when several blocks have one, the last block's number is
// taken.
qint64 AddShootDayWindowController::reportGroupForDate(const QDate &date)
{
    RecordList<StripBoard> boards;
    production_->retainActiveAndApprovedStripBoards(boards);
    qint64 group = 0;
    for (const auto &board : std::as_const(boards)) {
        // Shoot days only: a blank day of a block carries no report group of its own.
        auto day = production_->getStripBoardDayForStripBoardUUIDWithDate(board->stripBoardUUID(), date);
        if (day && day->accountingDayNumber() > 0)
            group = day->reportGroupNumber();
    }
    production_->releaseStripBoardsAlsoDeleting(boards, false);
    return group;
}

// Taken from the shoot days given to the constructor, not from the block's own list. With no days
// it is 0, so the first group opened is 1.
qint64 AddShootDayWindowController::lastReportGroup() const
{
    qint64 last = 0;
    for (const auto &day : currentShootDays_)
        last = std::max(last, day->reportGroupNumber());
    return last;
}

// Fills a day of the chosen block but doesn't store it: the caller sets title and group where
// needed, then inserts it. An accounting day number of 0 makes a blank day. The sort order equals
// the phase day number, and the two are kept equal when the block is renumbered.
std::shared_ptr<StripBoardDay> AddShootDayWindowController::newDay(qint64 phaseDayNumber,
                                                                   qint64 accountingDayNumber)
{
    auto day = std::make_shared<StripBoardDay>();
    day->setProductionUUID(production_->productionUUID());
    day->setStripBoardUUID(stripBoard_->stripBoardUUID());
    day->setUnitUUID(stripBoard_->unitUUID());
    day->setPhaseDayNumber(phaseDayNumber);
    day->setSortOrder(phaseDayNumber);
    day->setAccountingDayNumber(accountingDayNumber);
    day->setReportGroupNumber(0);
    return day;
}

void AddShootDayWindowController::cancel(QObject *)
{
    // The dialog doesn't close itself; that is left to the delegate.
    if (delegate_)
        delegate_->addShootDayWindowWantsToCancel(this);
}

void AddShootDayWindowController::save(QObject *)
{
    if (cmbBlock->currentIndex() < 0 || !stripBoard_) {
        Alerts::messageOnly(QStringLiteral("Shoot Day"),
                            QStringLiteral("You must select the block or add a block and select it."));
        return;
    }
    // Both are tested: a cleared field can stand beside a selectedDate_ that is still valid.
    if (tfDate->text().isEmpty() || !selectedDate_.isValid()) {
        Alerts::messageOnly(QStringLiteral("Shoot Day"), QStringLiteral("You must select the date."));
        selectDate();
        return;
    }
    // Without a start date the existing days can't be placed, so there is no telling where the new
    // one belongs. An empty block may pass, as its first day sets the start.
    if (!blockStart_.isValid() && !stripBoardDays_.isEmpty()) {
        Alerts::messageOnly(QStringLiteral("Shoot Day"), QStringLiteral("BLOCKDATESUNREADABLE"));
        return;
    }
    if (stripBoardDay_) {
        // An edit that changes neither unit, block nor date has nothing to write and is treated as
        // a cancel. It also has to come before the next check, where the day would be found
        // standing in its own way.
        if (currentStripBoard_ && currentStripBoard_->unitUUID() == stripBoard_->unitUUID() &&
            currentStripBoard_->stripBoardUUID() == stripBoard_->stripBoardUUID() &&
            selectedDate_ == production_->dateForStripBoardDayUUID(stripBoardDay_->stripBoardDayUUID())) {
            if (delegate_)
                delegate_->addShootDayWindowWantsToCancel(this);
            return;
        }
        if (blockHasShootDayOn(selectedDate_)) {
            Alerts::messageOnly(
                QStringLiteral("Move Shoot Day"),
                QStringLiteral("There is already a shoot day with the same unit, block, and date."));
            return;
        }
    } else if (blockHasShootDayOn(selectedDate_)) {
        Alerts::messageOnly(QStringLiteral("Shoot Day Exists"),
                            QStringLiteral("You already have a shoot day for this date in this block for the "
                                           "selected unit."));
        return;
    }

    // Declared outside the guarded block because the delegate hears of the result after the
    // commit, when it can read the stored days.
    Outcome outcome;
    const bool saved = guarded(QStringLiteral("save: - saving the day"), [&] {
        Transaction transaction(production_->database());
        outcome = saveInTransaction();
        transaction.commit();
    });
    if (!saved) {
        // Rolled back: read the block's days again as the file has them.
        const int index = cmbBlock->currentIndex();
        chooseBlock(index);
        return;
    }
    if (!delegate_)
        return;
    // At most one of the two is set: saveInTransaction fills addedUUID for a new day, and the pair
    // of changed UUIDs for a moved one.
    if (!outcome.addedUUID.isEmpty())
        delegate_->addShootDayWindowAddedStripBoardDayUUID(this, outcome.addedUUID);
    else if (!outcome.changedToUUID.isEmpty())
        delegate_->addShootDayWindowChangedStripBoardDayUUIDToStripBoardDayUUID(this, outcome.changedFromUUID,
                                                                                outcome.changedToUUID);
}

// Puts the day on selectedDate_ in one of three ways: it takes over a blank day on the date, is
// added after the block's last day, or becomes the block's new first day. A moved day is not
// shifted itself: another record becomes the day, receives its data and leaves the old one blank.
// The caller holds the transaction, and on failure it reloads the lists changed here.
AddShootDayWindowController::Outcome AddShootDayWindowController::saveInTransaction()
{
    Outcome outcome;
    const bool edit = bool(stripBoardDay_);
    if (edit) {
        // The moved day gives up its number before the walk below, which counts days numbered 1 or
        // above.
        stripBoardDay_->setAccountingDayNumber(0);
        stripBoardDay_->save();
    }
    // Runs last in each of the three cases, once the target is stored with its date, title and
    // group. The data move needs the target's UUID and date, and it blanks the source.
    const auto finish = [&](StripBoardDay &target) {
        if (edit) {
            moveDataFromStripBoardDayToStripBoardDay(*stripBoardDay_, target);
            outcome.changedFromUUID = stripBoardDay_->stripBoardDayUUID();
            outcome.changedToUUID = target.stripBoardDayUUID();
        } else {
            outcome.addedUUID = target.stripBoardDayUUID();
        }
    };
    // A new day joins the group in use on its date; on a date no other day has, it opens a group one above
    // the highest of the shoot-day list. A moved day keeps its group.
    bool openedGroup = false;
    const auto groupOfNewDay = [&] {
        // A moved day returns here, so openedGroup stays false and no other day's group is
        // shifted. For a new day on a date without a group, a highest group of 7 gives 8 and sets
        // openedGroup.
        if (edit)
            return stripBoardDay_->reportGroupNumber();
        const qint64 group = reportGroupForDate(selectedDate_);
        openedGroup = group == 0;
        return group != 0 ? group : lastReportGroup() + 1;
    };
    const auto titleOfMovedDay = [&](qint64 n, bool numbered) {
        if (!edit)
            return dayTitle(n);
        // A title the user wrote moves with the day, while a numbered one is made anew for the new
        // position. `numbered` forces the new number when the blank day taken over already had a
        // numbered title.
        return numbered || isNumberedTitle(stripBoardDay_->title()) ? dayTitle(n) : stripBoardDay_->title();
    };

    // Number the shoot days up to the date; a blank day on it becomes the day.
    qint64 n = 0;
    // Days numbered 1, 2, blank, 3, 4 with the date on the blank: the first two keep 1 and 2, the
    // blank becomes 3, and the inner loop makes the others 4 and 5.
    for (int i = 0; i < stripBoardDays_.size(); ++i) {
        const auto day = stripBoardDays_.at(i);
        if (day->accountingDayNumber() >= 1) {
            renumberDay(*day, ++n);
            continue;
        }
        // Blank days on other dates stay blank and use up no number.
        if (dateOfDay(*day) != selectedDate_)
            continue;
        // Asked before the blank day gets its number, as reportGroupForDate looks for numbered
        // days on this very date.
        qint64 group = groupOfNewDay();
        day->setAccountingDayNumber(++n);
        day->setTitle(titleOfMovedDay(n, isNumberedTitle(day->title())));
        // A blank day that opens a group moves the block's later shoot days up one group.
        qint64 highest = lastReportGroup();
        // Say the highest group is 5, so the new day opens 6, and the later days have 3, 4 and 5.
        // They move to 4, 5 and 6, `highest` becomes 6, and the new day ends up with 7. Without
        // later shoot days `highest` stays 5 and the day keeps 6.
        for (int j = i + 1; j < stripBoardDays_.size(); ++j) {
            const auto later = stripBoardDays_.at(j);
            // Blank days have no number to move up, and the day being moved is on its way out of
            // the numbering.
            if (later->accountingDayNumber() < 1 || later == stripBoardDay_)
                continue;
            if (openedGroup) {
                // Set before renumberDay, because no other save of this day follows in the loop.
                later->setReportGroupNumber(later->reportGroupNumber() + 1);
                highest = std::max(highest, later->reportGroupNumber());
            }
            renumberDay(*later, ++n);
        }
        // The group it opens stays its own: above every group the move-up reached.
        if (openedGroup)
            group = std::max(group, highest + 1);
        day->setReportGroupNumber(group);
        day->save();
        finish(*day);
        return outcome;
    }

    // Reached when no blank day stands on the date, and save has already refused a date with a
    // shoot day. In a block whose days run without holes, a date after the first day then lies
    // beyond the last.
    if (!stripBoardDays_.isEmpty() && selectedDate_ > dateOfDay(*stripBoardDays_.front())) {
        // After the block's last day: blank days fill the gap.
        const auto last = stripBoardDays_.back();
        const qint64 lastPhaseDay = last->phaseDayNumber();
        // With the last day, phase day 5, on 5 March and 9 March chosen, the gap is 4 - 1 = 3:
        // blanks 6, 7 and 8 are added and the new day is phase day 9. For 6 March the gap is 0 and
        // the day follows directly as 6.
        const qint64 gap = dateOfDay(*last).daysTo(selectedDate_) - 1;
        for (qint64 g = 1; g <= gap; ++g) {
            auto blank = newDay(lastPhaseDay + g, 0);
            blank->insertIntoDatabase(production_->database(), true);
            appendHeld(stripBoardDays_, blank);
        }
        // `n` has counted the block's shoot days by now, so this one takes the next number. The
        // max keeps it behind the last day even when the gap comes out below 0.
        auto day = newDay(lastPhaseDay + std::max<qint64>(gap, 0) + 1, n + 1);
        day->setReportGroupNumber(groupOfNewDay());
        day->setTitle(titleOfMovedDay(n + 1, false));
        day->insertIntoDatabase(production_->database(), true);
        appendHeld(stripBoardDays_, day);
        finish(*day);
        return outcome;
    }

    // Before the block's first day (or the first day of an empty block): the phase starts on the date. The
    // group is found while the block's days still stand on their dates.
    const qint64 group = groupOfNewDay();
    // With the first day on 4 March and 1 March chosen, the gap is 3 - 1 = 2. The new day becomes
    // phase day 1, two blanks take 2 and 3, and the old first day moves on to 4.
    const qint64 gap =
        stripBoardDays_.isEmpty() ? 0 : selectedDate_.daysTo(dateOfDay(*stripBoardDays_.front())) - 1;
    const auto phase = stripBoard_->phaseUUID().isEmpty()
                           ? nullptr
                           : production_->getCalendarPhaseForCalendarUUIDForPhaseUUID(
                                 stripBoard_->calendarUUID(), stripBoard_->phaseUUID());
    if (phase) {
        // Moving the start shifts the date of the days already in the block, as they are placed by
        // number from it. The renumbering below puts them back: the old first day, now number 4
        // from 1 March, is on 4 March again.
        phase->setStartDate(Production::calendarDateString(selectedDate_));
        phase->save();
        if (auto unitCalendar = production_->getUnitCalendarForUnitUUIDForCalendarPhaseUUID(
                stripBoard_->unitUUID(), phase->calendarPhaseUUID())) {
            // The unit's calendar carries a start date of its own, so it is moved along with the
            // phase.
            unitCalendar->setFromDate(Production::calendarDateString(selectedDate_));
            unitCalendar->save();
        }
    } else {
        givePhaseToBlock(selectedDate_);
    }
    // Has to match the phase just stored, or dateOfDay would go on counting from the old start.
    blockStart_ = selectedDate_;
    auto first = newDay(1, 1);
    first->setReportGroupNumber(group);
    first->setTitle(edit && !isNumberedTitle(stripBoardDay_->title()) ? stripBoardDay_->title()
                                                                      : localized(QStringLiteral("Day 1")));
    first->insertIntoDatabase(production_->database(), true);
    // releaseBlockDays later releases what is in the list. This day is put in without appendHeld,
    // so its hold is taken separately.
    holdRecord(first);
    RecordList<StripBoardDay> days{first};
    for (qint64 g = 1; g <= gap; ++g) {
        auto blank = newDay(1 + g, 0);
        blank->insertIntoDatabase(production_->database(), true);
        appendHeld(days, blank);
    }
    // The old days come after the new day and the blanks, which keeps the list in date order. They
    // bring their holds with them, so the old list is replaced without a release.
    days.append(stripBoardDays_);
    stripBoardDays_ = days;
    qint64 phaseDay = 0;
    qint64 k = 0;
    // Phase days are counted over the whole list, shoot day numbers over the numbered ones alone.
    // Blank days are saved here too, since their phase day and sort order have changed.
    for (const auto &day : std::as_const(stripBoardDays_)) {
        ++phaseDay;
        day->setPhaseDayNumber(phaseDay);
        day->setSortOrder(phaseDay);
        if (day->accountingDayNumber() >= 1)
            renumberDay(*day, ++k);
        else
            day->save();
    }
    // After the loop, because the data move looks up the new day's date, which depends on the
    // stored start and phase day number.
    finish(*first);
    return outcome;
}

// Moves what was recorded for one day to another and leaves the source as a blank day. Title,
// numbers and report group are not copied, since the caller has already set them on the target.
// The linked records are re-pointed by UUID rather than copied, so they keep their own identity.
void AddShootDayWindowController::moveDataFromStripBoardDayToStripBoardDay(StripBoardDay &source,
                                                                           StripBoardDay &target)
{
    Transaction transaction(production_->database());
    target.setCrewCallTime(source.crewCallTime());
    target.setSecondCallTime(source.secondCallTime());
    target.setShootCallTime(source.shootCallTime());
    target.setFirstShotTime(source.firstShotTime());
    target.setTimeInLunch(source.timeInLunch());
    target.setTimeOutLunch(source.timeOutLunch());
    target.setLunchDuration(source.lunchDuration());
    target.setFirstShotAfterLunchTime(source.firstShotAfterLunchTime());
    target.setTimeInDinner(source.timeInDinner());
    target.setTimeOutDinner(source.timeOutDinner());
    target.setDinnerDuration(source.dinnerDuration());
    target.setFirstShotAfterDinnerTime(source.firstShotAfterDinnerTime());
    target.setCameraWrapTime(source.cameraWrapTime());
    target.setSoundWrapTime(source.soundWrapTime());
    target.setScriptWrapTime(source.scriptWrapTime());
    target.setWeatherNotes(source.weatherNotes());
    target.save();

    const QString from = source.stripBoardDayUUID();
    const QString to = target.stripBoardDayUUID();
    // Takes and clips belong to their shot, so they follow it.
    RecordList<Shot> shots;
    production_->retainShotsForStripBoardDayUUID(shots, from);
    for (const auto &shot : std::as_const(shots)) {
        shot->setStripBoardDayUUID(to);
        shot->save();
    }
    production_->releaseShotsAlsoDeleting(shots, false);

    RecordList<StripBoardDayNote> notes;
    production_->retainStripBoardDayNotesForStripBoardDayUUID(notes, from);
    for (const auto &note : std::as_const(notes)) {
        note->setStripBoardDayUUID(to);
        note->save();
    }
    production_->releaseStripBoardDayNotesAlsoDeleting(notes, false);

    // A change logged on the day is dated by it.
    const QDate targetDate = production_->dateForStripBoardDayUUID(to);
    RecordList<EighthsChanged> changes;
    production_->retainEighthsChangedForStripBoardDayUUID(changes, from);
    for (const auto &change : std::as_const(changes)) {
        change->setStripBoardDayUUID(to);
        if (targetDate.isValid())
            change->setChangeDate(Production::calendarDateString(targetDate) + QStringLiteral(" 00:00:00"));
        change->save();
    }
    production_->releaseEighthsChangedAlsoDeleting(changes, false);

    RecordList<SceneCredited> credits;
    production_->retainSceneCreditedsForStripBoardDayUUID(credits, from);
    // A scene can have several credits on the day; it is noted once, so its totals are worked out
    // once below.
    QStringList creditedScenes;
    for (const auto &credit : std::as_const(credits)) {
        credit->setStripBoardDayUUID(to);
        credit->save();
        if (!creditedScenes.contains(credit->sceneUUID()))
            creditedScenes << credit->sceneUUID();
    }
    production_->releaseSceneCreditedsAlsoDeleting(credits, false);

    // The other block has lost a shoot day, so its numbers have to close up. Within one block this
    // is not needed, as saveInTransaction has numbered the days itself.
    if (source.stripBoardUUID() != target.stripBoardUUID())
        renumberBlock(*production_, source.stripBoardUUID());

    // The record is emptied, not deleted: its place among the phase days keeps the days after it
    // on their dates. This can't come earlier, as the new title and group are read from the source
    // before the move.
    source.setTitle(QString());
    source.setCrewCallTime(QString());
    source.setSecondCallTime(QString());
    source.setShootCallTime(QString());
    source.setFirstShotTime(QString());
    source.setTimeInLunch(QString());
    source.setTimeOutLunch(QString());
    source.setFirstShotAfterLunchTime(QString());
    source.setTimeInDinner(QString());
    source.setTimeOutDinner(QString());
    source.setFirstShotAfterDinnerTime(QString());
    source.setCameraWrapTime(QString());
    source.setSoundWrapTime(QString());
    source.setScriptWrapTime(QString());
    source.setWeatherNotes(QString());
    source.setLunchDuration(0);
    source.setDinnerDuration(0);
    // A blank day is in no report group.
    source.setReportGroupNumber(0);
    source.save();

    // The scenes' totals and fully-credited day follow their credits to the new day.
    for (const QString &sceneUUID : std::as_const(creditedScenes))
        production_->updateCreditTotalsForScene(production_->getSceneForUUID(sceneUUID));
    transaction.commit();
}
