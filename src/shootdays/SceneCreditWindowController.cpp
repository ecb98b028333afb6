/*
 * Lets the user split a scene's page eighths and seconds over shoot days in a modal dialog built
 * in code. loadWindow fills two held record lists, stripBoardDays_ and sceneCredits_, whose
 * indexes double as combo box index and history row, so lists and widgets must keep the same
 * order. Add, Delete and the box of a history row write through changeCredits, which saves the
 * records and the scene's totals together. After a write the handlers call refreshView for the
 * figures, reloadHistory for the rows and then post. windowWillClose gives the held records back.
 */
#include "shootdays/SceneCreditWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneCredited.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/util/StringUtil.h"
#include "ui/Alerts.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Fields are read-only unless asked otherwise: only tfNewEighths, tfNewSecondsOnly, tfNewMinutes
// and tfNewSeconds take typing, and the others are filled by code.
QLineEdit *numberField(QWidget *parent, const char *name, bool editable = false)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(!editable);
    field->setMaximumWidth(70);
    return field;
}

} // namespace

// initWithWindowNibName:production:scene:defaultShootDay:
SceneCreditWindowController::SceneCreditWindowController(const QString &windowNibName,
                                                         std::shared_ptr<Production> production,
                                                         std::shared_ptr<Scene> scene,
                                                         std::shared_ptr<StripBoardDay> defaultShootDay)
    : WindowController(windowNibName), production_(std::move(production)), scene_(std::move(scene)),
      defaultShootDay_(std::move(defaultShootDay))
{
    // The window is built during construction, so the lists and fields can be read before the
    // dialog runs. loadWindow uses production_ and scene_ without a null test, so both must be
    // set; defaultShootDay_ may be null.
    window();
}

SceneCreditWindowController::~SceneCreditWindowController()
{
    // Covers a controller destroyed without its window having closed. After a close, released_
    // makes this call do nothing.
    windowWillClose();
}

// Lays out the figures, the entry panel and the history from top to bottom, then loads the
// records. Loading comes last because reloadHistory, configureButtons and refreshView write
// straight into the widgets and the model created before it.
QWidget *SceneCreditWindowController::loadWindow()
{
    auto *dialog = new QDialog;
    dialog->setObjectName(windowNibName());
    dialog->setWindowTitle(
        QStringLiteral("%1 %2").arg(localized(QStringLiteral("CREDITSCENE")), scene_->sceneNumber()));
    auto *layout = new QVBoxLayout(dialog);
    auto *figures = new QGridLayout;
    int row = 0;
    const auto caption = [&](const QString &text, int r, int c) {
        figures->addWidget(new QLabel(localized(text), dialog), r, c);
    };
    caption(QStringLiteral("Eighths"), row, 1);
    caption(QStringLiteral("Pages"), row, 2);
    caption(QStringLiteral("Seconds"), row, 3);
    caption(QStringLiteral("Min"), row, 4);
    caption(QStringLiteral("Sec"), row, 5);
    ++row;
    caption(QStringLiteral("Scripted"), row, 0);
    tfScriptedEighths = numberField(dialog, "tfScriptedEighths");
    tfScriptedPages = numberField(dialog, "tfScriptedPages");
    tfEstimatedMinutes = numberField(dialog, "tfEstimatedMinutes");
    tfEstimatedSeconds = numberField(dialog, "tfEstimatedSeconds");
    // Column 3 stays empty in this row: the estimated time has a minutes and a seconds field but
    // no seconds-only field.
    figures->addWidget(tfScriptedEighths, row, 1);
    figures->addWidget(tfScriptedPages, row, 2);
    figures->addWidget(tfEstimatedMinutes, row, 4);
    figures->addWidget(tfEstimatedSeconds, row, 5);
    ++row;
    caption(QStringLiteral("Total to Date"), row, 0);
    tfTotalEighths = numberField(dialog, "tfTotalEighths");
    tfTotalPages = numberField(dialog, "tfTotalPages");
    tfTotalSecondsOnly = numberField(dialog, "tfTotalSecondsOnly");
    tfTotalMinutes = numberField(dialog, "tfTotalMinutes");
    tfTotalSeconds = numberField(dialog, "tfTotalSeconds");
    int column = 1;
    for (QLineEdit *f : {tfTotalEighths, tfTotalPages, tfTotalSecondsOnly, tfTotalMinutes, tfTotalSeconds})
        figures->addWidget(f, row, column++);
    ++row;
    // Created without text, since refreshView decides between the REMAINING and DIFFERENCE
    // captions.
    lblRemaining = new QLabel(dialog);
    lblRemaining->setObjectName(QStringLiteral("lblRemaining"));
    figures->addWidget(lblRemaining, row, 0);
    tfRemainingEighths = numberField(dialog, "tfRemainingEighths");
    tfRemainingPages = numberField(dialog, "tfRemainingPages");
    tfRemainingSecondsOnly = numberField(dialog, "tfRemainingSecondsOnly");
    tfRemainingMinutes = numberField(dialog, "tfRemainingMinutes");
    tfRemainingSeconds = numberField(dialog, "tfRemainingSeconds");
    column = 1;
    for (QLineEdit *f : {tfRemainingEighths, tfRemainingPages, tfRemainingSecondsOnly, tfRemainingMinutes,
                         tfRemainingSeconds})
        figures->addWidget(f, row, column++);
    layout->addLayout(figures);

    vUserEntry = new QWidget(dialog);
    // The style sheet below finds the panel by this object name; with another name the background
    // and the white labels would be lost.
    vUserEntry->setObjectName(QStringLiteral("vUserEntry"));
    vUserEntry->setAutoFillBackground(true);
    vUserEntry->setStyleSheet(QStringLiteral("#vUserEntry { background: #1f6fd1; border-radius: 4px; } "
                                             "#vUserEntry QLabel { color: white; }"));
    auto *entry = new QGridLayout(vUserEntry);
    entry->addWidget(new QLabel(localized(QStringLiteral("Shoot Day")), vUserEntry), 0, 0);
    entry->addWidget(new QLabel(localized(QStringLiteral("Eighths")), vUserEntry), 0, 1);
    entry->addWidget(new QLabel(localized(QStringLiteral("Pages")), vUserEntry), 0, 2);
    entry->addWidget(new QLabel(localized(QStringLiteral("Seconds")), vUserEntry), 0, 3);
    entry->addWidget(new QLabel(localized(QStringLiteral("Time")), vUserEntry), 0, 4, 1, 2);
    cmbNewShootDay = new QComboBox(vUserEntry);
    cmbNewShootDay->setObjectName(QStringLiteral("cmbNewShootDay"));
    cmbNewShootDay->setMinimumWidth(260);
    tfNewEighths = numberField(vUserEntry, "tfNewEighths", true);
    // Pages are worked out from the eighths, so this is the one field of the entry row that cannot
    // be typed in.
    tfNewPages = numberField(vUserEntry, "tfNewPages");
    tfNewSecondsOnly = numberField(vUserEntry, "tfNewSecondsOnly", true);
    tfNewMinutes = numberField(vUserEntry, "tfNewMinutes", true);
    tfNewSeconds = numberField(vUserEntry, "tfNewSeconds", true);
    cmdAdd = new QPushButton(localized(QStringLiteral("Add")), vUserEntry);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    entry->addWidget(cmbNewShootDay, 1, 0);
    column = 1;
    // The element type is spelled out because line edits and a button share the list, and the
    // compiler could not deduce a common type for them.
    for (QWidget *f : std::initializer_list<QWidget *>{tfNewEighths, tfNewPages, tfNewSecondsOnly,
                                                       tfNewMinutes, tfNewSeconds, cmdAdd})
        entry->addWidget(f, 1, column++);
    layout->addWidget(vUserEntry);
    // Qt sends editingFinished when the user leaves a field or presses Return, not on setText, so
    // the fields that controlTextDidEndEditing fills in do not set each other off.
    for (QLineEdit *f : {tfNewEighths, tfNewSecondsOnly, tfNewMinutes, tfNewSeconds})
        connect(f, &QLineEdit::editingFinished, this, [this, f] { controlTextDidEndEditing(f); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { addCredit(cmdAdd); });

    layout->addWidget(new QLabel(localized(QStringLiteral("Credit History")), dialog));
    tvCreditedHistory = new QTableView(dialog);
    tvCreditedHistory->setObjectName(QStringLiteral("tvCreditedHistory"));
    // The four columns must match the order in which reloadHistory builds a row. Column 1 carries
    // the check box, and the itemChanged handler below tests for that number.
    historyModel_ = new QStandardItemModel(0, 4, this);
    historyModel_->setHorizontalHeaderLabels(
        {localized(QStringLiteral("Shoot Day")), localized(QStringLiteral("Fully Credited")),
         localized(QStringLiteral("Pages")), localized(QStringLiteral("Time"))});
    tvCreditedHistory->setModel(historyModel_);
    tvCreditedHistory->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvCreditedHistory->setSelectionMode(QAbstractItemView::SingleSelection);
    // Stops the cells from opening a text editor. The check boxes still toggle, because Qt hands
    // that click to the item delegate without opening an editor.
    tvCreditedHistory->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvCreditedHistory->verticalHeader()->hide();
    tvCreditedHistory->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    layout->addWidget(tvCreditedHistory);
    // Must follow setModel, which gives the view a new selection model; a connection made earlier
    // would listen to the wrong object.
    connect(tvCreditedHistory->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { configureButtons(); });
    // A click on a row's box; a box set while the rows are filled is none.
    connect(historyModel_, &QStandardItemModel::itemChanged, this, [this](QStandardItem *item) {
        if (!reloadingHistory_ && item->column() == 1 && item->isCheckable())
            fullyCreditedClicked(item->row(), item->checkState() == Qt::Checked);
    });

    auto *buttons = new QHBoxLayout;
    cmdDelete = new QPushButton(localized(QStringLiteral("Delete")), dialog);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdDone = new QPushButton(localized(QStringLiteral("Done")), dialog);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    buttons->addWidget(cmdDelete);
    buttons->addStretch();
    buttons->addWidget(cmdDone);
    layout->addLayout(buttons);
    connect(cmdDelete, &QPushButton::clicked, this, [this] { deleteCreditHistory(cmdDelete); });
    connect(cmdDone, &QPushButton::clicked, this, [this] { done(cmdDone); });

    guarded(QStringLiteral("initWithWindowNibName:production:scene:defaultShootDay:"), [&] {
        // Both lists are retained in this block and are paired with the releases in
        // windowWillClose.
        production_->retainAllAccountingStripBoardDays(stripBoardDays_);
        production_->sortByReportGroupUnitSortOrder(stripBoardDays_);
        // Being stable, this sort keeps the order left by the sort before it among days with the
        // same report group number. Days A (group 2), B (group 1) and C (group 1) come out as B,
        // C, A.
        std::stable_sort(stripBoardDays_.begin(), stripBoardDays_.end(), [](const auto &a, const auto &b) {
            return a->reportGroupNumber() < b->reportGroupNumber();
        });
        production_->retainSceneCreditedsForSceneUUID(sceneCredits_, scene_->sceneUUID());
        // Items go in by list order, so a combo index can be used directly as an index into
        // stripBoardDays_, as addCredit and refreshView do.
        for (int i = 0; i < stripBoardDays_.size(); ++i)
            cmbNewShootDay->addItem(comboItemText(i));
        // The list starts without a choice: the refresh picks the default day, or the last day without one,
        // and a default day that is not listed leaves it so.
        cmbNewShootDay->setCurrentIndex(-1);
        // refreshView has to run after the combo box is filled, because it selects an item by
        // index.
        reloadHistory();
        configureButtons();
        refreshView();
    });
    return dialog;
}

// The index must lie inside stripBoardDays_. A day whose board is not found still gets an entry,
// with a blank board title and the unit taken from the day itself. The three texts go into one arg
// call, so a percent sign and digit inside a title is not taken for a placeholder.
QString SceneCreditWindowController::comboItemText(int index) const
{
    const auto &day = stripBoardDays_.at(index);
    const auto board = production_->getStripBoardForUUID(day->stripBoardUUID());
    return QStringLiteral("%1: %2 - %3")
        .arg(board ? board->title() : QString(), day->title(),
             production_->titleForUnitUUID(board ? board->unitUUID() : day->unitUUID()));
}

int SceneCreditWindowController::runModal()
{
    // The static cast holds because loadWindow creates the window as a QDialog.
    return ModalRunner::current().runDialog(static_cast<QDialog *>(window()), windowNibName());
}

// Gives back both record lists and empties them, so stripBoardDays() and sceneCredits() return
// empty lists from then on. The records are released with the deleting flag off, unlike the
// removed credit in deleteCreditHistory.
void SceneCreditWindowController::windowWillClose()
{
    if (released_ || !production_)
        return;
    // Set before the releases, so that a second call, from the destructor for example, cannot
    // release the same records twice.
    released_ = true;
    production_->releaseSceneCreditedsAlsoDeleting(sceneCredits_, false);
    sceneCredits_.clear();
    production_->releaseStripBoardDaysAlsoDeleting(stripBoardDays_, false);
    stripBoardDays_.clear();
}

void SceneCreditWindowController::configureButtons()
{
    cmdDelete->setEnabled(tvCreditedHistory->selectionModel()->hasSelection());
}

// Recomputes the figures from the scene and sceneCredits_, so the list must be up to date before
// the call. It also resets the entry row: the chosen day and anything typed there are replaced.
void SceneCreditWindowController::refreshView()
{
    const qint64 scripted = scene_->scriptedEighths();
    const qint64 estimated = qint64(scene_->estimatedRunningTime());
    tfScriptedEighths->setText(QString::number(scripted));
    tfScriptedPages->setText(stringWithPages(scripted));
    tfEstimatedMinutes->setText(stringWithMin(estimated));
    tfEstimatedSeconds->setText(stringWithSeconds(estimated));
    // Totals are summed from the held credits. Credits of 8 eighths and 60 seconds and of 4
    // eighths and 30 seconds give 12 eighths and 90 seconds.
    qint64 eighths = 0, seconds = 0;
    for (const auto &credit : std::as_const(sceneCredits_)) {
        eighths += credit->eighthsCredited();
        seconds += credit->secondsCredited();
    }
    tfTotalEighths->setText(QString::number(eighths));
    tfTotalPages->setText(stringWithPages(eighths));
    tfTotalSecondsOnly->setText(QString::number(seconds));
    tfTotalMinutes->setText(stringWithMin(seconds));
    tfTotalSeconds->setText(stringWithSeconds(seconds));
    const auto show = [](qint64 e, qint64 s, QLineEdit *fe, QLineEdit *fp, QLineEdit *fs, QLineEdit *fm,
                         QLineEdit *fsec) {
        fe->setText(QString::number(e));
        fp->setText(stringWithPages(e));
        fs->setText(QString::number(s));
        fm->setText(stringWithMin(s));
        fsec->setText(stringWithSeconds(s));
    };
    // An empty UUID means no day is marked as completing the scene, so the window still offers
    // what is left. With 20 eighths scripted and 12 credited, both the remaining row and the entry
    // row show 8; crediting 23 would show -3 in both.
    if (scene_->stripBoardDayCreditedUUID().isEmpty()) {
        lblRemaining->setText(localized(QStringLiteral("REMAINING")));
        if (!defaultShootDay_) {
            // Without a default day the last listed day is chosen. An empty list gives -1, which
            // is Qt's value for no selection.
            cmbNewShootDay->setCurrentIndex(int(stripBoardDays_.size()) - 1);
        } else {
            for (int i = 0; i < stripBoardDays_.size(); ++i)
                if (stripBoardDays_.at(i)->stripBoardDayUUID() == defaultShootDay_->stripBoardDayUUID())
                    cmbNewShootDay->setCurrentIndex(i);
        }
        show(scripted - eighths, estimated - seconds, tfRemainingEighths, tfRemainingPages,
             tfRemainingSecondsOnly, tfRemainingMinutes, tfRemainingSeconds);
        // The entry row is prefilled with the remainder, so one press of Add credits the rest.
        // addCredit also reads this value back to learn whether anything is left.
        show(scripted - eighths, estimated - seconds, tfNewEighths, tfNewPages, tfNewSecondsOnly,
             tfNewMinutes, tfNewSeconds);
    } else {
        // Here the subtraction is turned round to show how far the credits miss the script: 23
        // credited against 20 scripted gives 3, and 18 gives -2.
        lblRemaining->setText(localized(QStringLiteral("DIFFERENCE")));
        show(eighths - scripted, seconds - estimated, tfRemainingEighths, tfRemainingPages,
             tfRemainingSecondsOnly, tfRemainingMinutes, tfRemainingSeconds);
        cmbNewShootDay->setCurrentIndex(-1);
        // Blank entry fields make addCredit refuse until the user types new values.
        for (QLineEdit *f : {tfNewEighths, tfNewPages, tfNewSecondsOnly, tfNewMinutes, tfNewSeconds})
            f->clear();
    }
}

// Rebuilds the table with one row per credit in the order of sceneCredits_. The click and delete
// handlers use the row number as an index into that list, so no credit may be skipped here.
void SceneCreditWindowController::reloadHistory()
{
    // The model's own signals must reach the table, or it shows no row.
    reloadingHistory_ = true;
    // Runs on each way out, an exception included. A flag left set would make the window ignore
    // later clicks on the check boxes.
    const auto done = qScopeGuard([this] { reloadingHistory_ = false; });
    historyModel_->setRowCount(0);
    const QColor green = namedColor(QStringLiteral("korvaneGreen"));
    for (const auto &credit : std::as_const(sceneCredits_)) {
        // A day that is not found leaves a blank title instead of dropping the row, which keeps
        // row numbers and list indexes in step.
        const auto day = production_->getStripBoardDayForUUID(credit->stripBoardDayUUID());
        const auto board = day ? production_->getStripBoardForUUID(day->stripBoardUUID()) : nullptr;
        auto *dayItem = new QStandardItem(QStringLiteral("%1 - %2").arg(
            day ? day->title() : QString(),
            production_->titleForUnitUUID(board ? board->unitUUID() : QString())));
        auto *fully = new QStandardItem;
        fully->setCheckable(true);
        fully->setCheckState(credit->fullyCreditedThisDay() ? Qt::Checked : Qt::Unchecked);
        auto *pages = new QStandardItem(stringWithPages(credit->eighthsCredited()));
        auto *time = new QStandardItem(stringWithMinSec(credit->secondsCredited()));
        QList<QStandardItem *> row{dayItem, fully, pages, time};
        if (credit->fullyCreditedThisDay())
            for (QStandardItem *item : row)
                item->setBackground(green);
        historyModel_->appendRow(row);
    }
}

// Keeps the linked entry fields consistent after one of them was edited: eighths drive pages,
// total seconds drive minutes and seconds, and minutes with seconds drive the total.
void SceneCreditWindowController::controlTextDidEndEditing(QLineEdit *field)
{
    // A blank field stays blank instead of turning into 0, so that addCredit can tell a missing
    // value from a zero.
    const auto normalise = [](QLineEdit *f) {
        if (!f->text().trimmed().isEmpty())
            f->setText(QString::number(leadingInteger(f->text())));
    };
    if (field == tfNewEighths) {
        normalise(tfNewEighths);
        tfNewPages->setText(
            tfNewEighths->text().isEmpty() ? QString() : stringWithPages(tfNewEighths->text().toLongLong()));
    } else if (field == tfNewSecondsOnly) {
        normalise(tfNewSecondsOnly);
        const bool empty = tfNewSecondsOnly->text().isEmpty();
        const qint64 value = tfNewSecondsOnly->text().toLongLong();
        tfNewMinutes->setText(empty ? QString() : stringWithMin(value));
        tfNewSeconds->setText(empty ? QString() : stringWithSeconds(value));
    } else if (field == tfNewMinutes || field == tfNewSeconds) {
        // Both parts are read whichever was edited. 2 minutes and 15 seconds give 135, and 45
        // seconds with no minutes give 45. The parts are not split again, so 1 and 75 stay as
        // typed and give 135.
        normalise(tfNewMinutes);
        normalise(tfNewSeconds);
        if (tfNewMinutes->text().isEmpty() && tfNewSeconds->text().isEmpty())
            tfNewSecondsOnly->clear();
        else
            tfNewSecondsOnly->setText(
                QString::number(tfNewMinutes->text().toLongLong() * 60 + tfNewSeconds->text().toLongLong()));
    }
}

// Runs the work and then recomputes the scene's totals before the commit, so the totals include
// the change and neither is stored without the other. The result tells the caller whether its
// lists may follow; refreshing the window and posting are left to the caller.
bool SceneCreditWindowController::changeCredits(const QString &operation, const std::function<void()> &work)
{
    return guarded(operation, [&] {
        Transaction transaction(production_->database());
        work();
        production_->updateCreditTotalsForScene(scene_);
        transaction.commit();
    });
}

// Called last by the three handlers, once the window shows the new state.
void SceneCreditWindowController::post()
{
    NotificationCenter::defaultCenter().post(KorvaneSceneCreditedNotification, scene_);
}

void SceneCreditWindowController::addCredit(QObject *)
{
    // A field that still has the focus may not have sent editingFinished, for instance where
    // clicking a button does not move the focus. Its linked fields are brought up to date before
    // they are read.
    for (QLineEdit *f : {tfNewEighths, tfNewSecondsOnly, tfNewMinutes, tfNewSeconds})
        if (f->hasFocus())
            controlTextDidEndEditing(f);
    const int index = cmbNewShootDay->currentIndex();
    const auto refuse = [](const QString &message) {
        Alerts::messageOnly(QStringLiteral("MESSAGE104TITLE"), message);
    };
    if (index < 0 || index >= stripBoardDays_.size())
        return refuse(QStringLiteral("MESSAGE104"));
    // Only the eighths and the total seconds are checked, because those two are stored. A typed 0
    // passes; a blank does not.
    if (tfNewEighths->text().trimmed().isEmpty())
        return refuse(QStringLiteral("MESSAGE105"));
    if (tfNewSecondsOnly->text().trimmed().isEmpty())
        return refuse(QStringLiteral("MESSAGE106"));
    // Created outside the work so that the same record can be added to the list and marked as
    // fully credited afterwards.
    auto credit = std::make_shared<SceneCredited>();
    const bool added = changeCredits(QStringLiteral("addCredit:"), [&] {
        credit->setProductionUUID(production_->productionUUID());
        credit->setSceneUUID(scene_->sceneUUID());
        credit->setStripBoardDayUUID(stripBoardDays_.at(index)->stripBoardDayUUID());
        credit->setEighthsCredited(leadingInteger(tfNewEighths->text()));
        credit->setSecondsCredited(leadingInteger(tfNewSecondsOnly->text()));
        credit->insertIntoDatabase(production_->database(), true);
    });
    if (!added)
        return;
    // The list grows only after the commit, so a failed insert leaves the table and the totals as
    // they were.
    appendHeld(sceneCredits_, credit);
    refreshView();
    reloadHistory();
    // refreshView has just put the new remainder into tfNewEighths, so 0 means the scene is used
    // up: 16 scripted with credits of 10 and 6 asks the question, while a remainder of 3 or -2
    // does not. The UUID test must stay, because a scene already fully credited has a blank field,
    // which also reads as 0.
    if (scene_->stripBoardDayCreditedUUID().isEmpty() && tfNewEighths->text().toLongLong() == 0) {
        const int answer =
            Alerts::alert(QStringLiteral("fullyCredited"), QStringLiteral("MESSAGE104TITLE"),
                          QStringLiteral("MESSAGE107"), {QStringLiteral("NO"), QStringLiteral("YES")});
        // Answers count from 1 in the order of the button list, so 2 is YES. The credit is already
        // stored by then, and NO simply leaves it unmarked.
        if (answer == 2) {
            changeCredits(QStringLiteral("addCredit: - fully credited"), [&] {
                credit->setFullyCreditedThisDay(true);
                credit->save();
            });
            refreshView();
            reloadHistory();
        }
    }
    post();
}

// Keeps at most one credit of the scene marked. Ticking row 1 of three rewrites the marks as
// false, true, false; unticking touches that row alone.
void SceneCreditWindowController::fullyCreditedClicked(int row, bool checked)
{
    if (row < 0 || row >= sceneCredits_.size())
        return;
    changeCredits(QStringLiteral("fullyCreditedClicked:"), [&] {
        if (checked) {
            for (int i = 0; i < sceneCredits_.size(); ++i) {
                sceneCredits_.at(i)->setFullyCreditedThisDay(i == row);
                sceneCredits_.at(i)->save();
            }
        } else {
            sceneCredits_.at(row)->setFullyCreditedThisDay(false);
            sceneCredits_.at(row)->save();
        }
    });
    // The scene's fully-credited day was recomputed with the marks: the figures follow before anyone hears.
    refreshView();
    reloadHistory();
    post();
}

void SceneCreditWindowController::deleteCreditHistory(QObject *)
{
    const QModelIndexList rows = tvCreditedHistory->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    const int row = rows.front().row();
    if (row < 0 || row >= sceneCredits_.size())
        return;
    // This copy keeps the record alive after removeAt has dropped it from the list.
    const auto credit = sceneCredits_.at(row);
    if (!changeCredits(QStringLiteral("deleteCreditHistory:"),
                       [&] { credit->deleteFromDatabaseWithGroupUUID(QString()); }))
        return;
    // The credit leaves the list before it is released on its own, so windowWillClose does not
    // release it a second time.
    sceneCredits_.removeAt(row);
    RecordList<SceneCredited> gone{credit};
    production_->releaseSceneCreditedsAlsoDeleting(gone, true);
    refreshView();
    reloadHistory();
    // The rebuilt table has no selection, so this turns Delete off.
    configureButtons();
    post();
}

// Credits are stored as they are made, so closing has nothing to save; values typed but not added
// are dropped.
void SceneCreditWindowController::done(QObject *)
{
    if (auto *dialog = qobject_cast<QDialog *>(window()))
        dialog->done(1);
}
