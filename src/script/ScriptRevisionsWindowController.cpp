/*
 * Runs the window in which an episode's script revisions are listed, edited, added, imported into,
 * compared and deleted. loadWindow() builds the widgets, fillWindow() reads the data, and
 * afterwards configureButtons() derives from the list and the selection which commands are open.
 * The list scriptRevisions_ is kept in import order and its index is the table row, so the last
 * row is the newest revision and the row above is its predecessor. Deleting asks in a popover,
 * checks again on the answer and then works in one transaction. On closing, running operations are
 * stopped before the lists are released.
 */
#include "script/ScriptRevisionsWindowController.h"

#include "lining/FullScriptWindowController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/util/StringUtil.h"
#include "platform/util/Toolkit.h"
#include "platform/util/parsers/MMXMLParsedScript.h"
#include "platform/util/parsers/XMLParsedScript.h"
#include "reports/ReportPrintPath.h"
#include "reports/ReportScriptRevisionDifferential.h"
#include "script/NumberText.h"
#include "script/ScriptImportDriver.h"
#include "script/ScriptPartMatcher.h"
#include "script/ScriptRevisionsTableModel.h"
#include "script/WindowBackground.h"
#include "ui/Alerts.h"
#include "ui/ProductionDocument.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <mutex>
#include <stdexcept>
#include <utility>

namespace {

// Revision dates are stored as text in this one format whatever the user's locale is.
// shortDateText() reads it for display, and an edited date is written back with it.
const QString kStoredDateFormat = QStringLiteral("MM/dd/yyyy");

// A stored "MM/dd/yyyy" date in the short style of the user's locale; "" when there is none.
QString shortDateText(const QString &stored)
{
    const QDate date = QDate::fromString(stored, kStoredDateFormat);
    return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString();
}

// A date typed in the short style of the user's locale; two-digit years are of this century.
QDate dateFromShortText(const QString &text)
{
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    QDate date = QLocale().toDate(text.trimmed(), format);
    // Qt places a two-digit year in the 1900s. With the format "M/d/yy" the entry "3/5/24" is read
    // as 1924 and moved to 2024. A format with four year digits is left alone, so a year typed as
    // 1924 stays 1924.
    if (date.isValid() && format.count(QLatin1Char('y')) == 2 && date.year() < 2000)
        date = date.addYears(100);
    return date;
}

// Lines per page of the script layouts.
QString linesPerPageForLayout(const QString &layout)
{
    if (layout == QStringLiteral("NORMAL"))
        return QStringLiteral("54");
    if (layout == QStringLiteral("TIGHT"))
        return QStringLiteral("57");
    if (layout == QStringLiteral("VERY TIGHT"))
        return QStringLiteral("59");
    // An unknown layout gives an empty text, which comboBoxSelectionDidChange() takes as a reason
    // to leave the lines per page as they are.
    return {};
}

} // namespace

ScriptRevisionsWindowController::ScriptRevisionsWindowController(const QString &windowNibName,
                                                                 ProductionDocument *delegate,
                                                                 std::shared_ptr<Production> production)
    : WindowController(windowNibName), documentDelegate_(delegate), production_(std::move(production))
{
    // The driver is made before the window is asked for, because the import button's handler and
    // the closing steps use importDriver_ without testing it.
    importDriver_ = std::make_unique<ScriptImportDriver>(this, documentDelegate_, production_);
    window();
}

ScriptRevisionsWindowController::~ScriptRevisionsWindowController()
{
    // Covers destruction without a preceding close. The driver keeps a plain pointer to this
    // window, so its work has to end while the window still exists.
    stopOperations();
}

QString ScriptRevisionsWindowController::windowTitleForDocumentDisplayName(const QString &displayName) const
{
    return QStringLiteral("%1 - %2").arg(displayName, localized(QStringLiteral("SCRIPTREVISIONS")));
}

// ---- Window ----

QWidget *ScriptRevisionsWindowController::loadWindow()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("ScriptRevisionsWindowController"));
    auto *layout = new QVBoxLayout(w);

    lstScriptRevisions = new QTableView;
    lstScriptRevisions->setObjectName(QStringLiteral("lstScriptRevisions"));
    model_ = new ScriptRevisionsTableModel(this, this);
    lstScriptRevisions->setModel(model_);
    lstScriptRevisions->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstScriptRevisions->setSelectionMode(QAbstractItemView::SingleSelection);
    lstScriptRevisions->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    lstScriptRevisions->verticalHeader()->hide();
    lstScriptRevisions->horizontalHeader()->setStretchLastSection(true);
    lstScriptRevisions->setColumnWidth(0, 260);
    lstScriptRevisions->setColumnWidth(1, 120);
    layout->addWidget(lstScriptRevisions, 1);

    auto *buttons = new QHBoxLayout;
    cmdRevisionAdd = new QPushButton(QStringLiteral("Add"));
    cmdRevisionAdd->setObjectName(QStringLiteral("cmdRevisionAdd"));
    cmdRevisionDelete = new QPushButton(QStringLiteral("Delete"));
    cmdRevisionDelete->setObjectName(QStringLiteral("cmdRevisionDelete"));
    cmdRevisionImport = new QPushButton(QStringLiteral("Import..."));
    cmdRevisionImport->setObjectName(QStringLiteral("cmdRevisionImport"));
    cmdRevisionDifferential = new QPushButton(QStringLiteral("Differential Report..."));
    cmdRevisionDifferential->setObjectName(QStringLiteral("cmdRevisionDifferential"));
    cmdRevisionDifferential->setToolTip(
        QStringLiteral("Print what the selected revision changed against the one before it"));
    buttons->addWidget(cmdRevisionAdd);
    buttons->addWidget(cmdRevisionDelete);
    buttons->addStretch(1);
    buttons->addWidget(cmdRevisionDifferential);
    buttons->addWidget(cmdRevisionImport);
    layout->addLayout(buttons);

    auto *settings = new QHBoxLayout;
    lblLayout = new QLabel(QStringLiteral("Script Layout:"));
    cmbScriptPageLayout = new QComboBox;
    cmbScriptPageLayout->setObjectName(QStringLiteral("cmbScriptPageLayout"));
    cmbScriptPageLayout->addItems(
        {QStringLiteral("NORMAL"), QStringLiteral("TIGHT"), QStringLiteral("VERY TIGHT")});
    // Adding items to an empty combo box selects the first one. Clearing that keeps the box blank
    // until fillWindow() sets the stored value, and it stays blank when the stored value is not
    // among the items.
    cmbScriptPageLayout->setCurrentIndex(-1);
    lblPaperSize = new QLabel(QStringLiteral("Paper Size:"));
    cmbPaperSize = new QComboBox;
    cmbPaperSize->setObjectName(QStringLiteral("cmbPaperSize"));
    cmbPaperSize->addItems({QStringLiteral("LETTER"), QStringLiteral("A4")});
    cmbPaperSize->setCurrentIndex(-1);
    auto *linesLabel = new QLabel(QStringLiteral("Lines per Page:"));
    tfLinesPerPage = new QLineEdit;
    tfLinesPerPage->setObjectName(QStringLiteral("tfLinesPerPage"));
    tfLinesPerPage->setMaximumWidth(60);
    settings->addWidget(lblLayout);
    settings->addWidget(cmbScriptPageLayout);
    settings->addWidget(linesLabel);
    settings->addWidget(tfLinesPerPage);
    settings->addStretch(1);
    settings->addWidget(lblPaperSize);
    settings->addWidget(cmbPaperSize);
    layout->addLayout(settings);

    vImport = new QWidget;
    vImport->setObjectName(QStringLiteral("vImport"));
    auto *importLayout = new QHBoxLayout(vImport);
    importLayout->setContentsMargins(0, 0, 0, 0);
    lblImportInstructions = new QLabel(QStringLiteral("Record the import on the shoot day:"));
    lblShootDay = new QLabel(QStringLiteral("Shoot Day:"));
    cmbShootDay = new QComboBox;
    cmbShootDay->setObjectName(QStringLiteral("cmbShootDay"));
    cmbShootDay->setMinimumWidth(200);
    importLayout->addWidget(lblImportInstructions);
    importLayout->addStretch(1);
    importLayout->addWidget(lblShootDay);
    importLayout->addWidget(cmbShootDay);
    vImport->hide();
    layout->addWidget(vImport);

    auto *bottom = new QHBoxLayout;
    lblStatus = new QLabel;
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    cmdDone = new QPushButton(QStringLiteral("Done"));
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    bottom->addWidget(lblStatus, 1);
    bottom->addWidget(cmdDone);
    layout->addLayout(bottom);

    connect(cmdRevisionAdd, &QPushButton::clicked, this, [this] { add(cmdRevisionAdd); });
    connect(cmdRevisionDelete, &QPushButton::clicked, this, [this] { deleteRevision(cmdRevisionDelete); });
    connect(cmdRevisionImport, &QPushButton::clicked, this, [this] { importDriver_->importScript(); });
    connect(cmdDone, &QPushButton::clicked, this, [this] { done(cmdDone); });
    connect(cmdRevisionDifferential, &QPushButton::clicked, this,
            [this] { menuRScriptRevisionDifferential(cmdRevisionDifferential); });
    // The view gets its selection model from setModel(), so this connection has to be made after
    // the model is set; a later setModel() would leave it on the old selection model.
    connect(lstScriptRevisions->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { tableViewSelectionDidChange(); });
    // textActivated comes only from a choice of the user. Setting the index in code does not reach
    // this handler and so writes no setting.
    connect(cmbScriptPageLayout, &QComboBox::textActivated, this,
            [this] { comboBoxSelectionDidChange(cmbScriptPageLayout); });
    connect(cmbPaperSize, &QComboBox::textActivated, this,
            [this] { comboBoxSelectionDidChange(cmbPaperSize); });
    connect(tfLinesPerPage, &QLineEdit::editingFinished, this,
            [this] { controlTextDidEndEditing(tfLinesPerPage); });

    w->resize(640, 420);
    return w;
}

void ScriptRevisionsWindowController::windowDidLoad()
{
    QWidget *w = window();
    paintWindowBackground(w, namedColor(windowColor));
    w->installEventFilter(this);
    guarded(QStringLiteral("initWithWindowNibName:delegate:production:"), [&] { fillWindow(); });
}

void ScriptRevisionsWindowController::fillWindow()
{
    episodeUUID_ = UserDefaults::standard().stringForKey(
        QStringLiteral("QXLastSelectedEpisode%1").arg(production_->productionUUID()));
    episode_ = production_->getEpisodeForUUID(episodeUUID_);

    production_->retainScriptRevisionsForEpisodeUUID(scriptRevisions_, episodeUUID_);
    sortRecords(scriptRevisions_, sortByImportOrder<ScriptRevision>);
    model_->reloadData();

    {
        const QSignalBlocker paperBlocker(cmbPaperSize);
        const QSignalBlocker layoutBlocker(cmbScriptPageLayout);
        cmbPaperSize->setCurrentIndex(cmbPaperSize->findText(production_->settingValueForKey(QXPaperSize)));
        cmbScriptPageLayout->setCurrentIndex(
            cmbScriptPageLayout->findText(production_->settingValueForKey(QXScriptLayout)));
    }
    // A value that reads as 0 counts as not set and is replaced by 54, the same number that the
    // NORMAL layout stands for.
    if (integerValueOfText(production_->settingValueForKey(KORVANEAverageLinesPerPage)) == 0)
        production_->setSettingValueForKey(QStringLiteral("54"), KORVANEAverageLinesPerPage);
    tfLinesPerPage->setText(
        QString::number(integerValueOfText(production_->settingValueForKey(KORVANEAverageLinesPerPage))));

    // Gathers the shoot days of the main unit from its active and approved boards into one list,
    // which is sorted as a whole once every board has been read.
    RecordList<StripBoard> boards;
    production_->retainActiveAndApprovedStripBoardsForUnitUUID(boards, production_->mainUnitUUID());
    production_->sortByCalendarPhaseStartDateThenUnit(boards);
    for (const auto &board : std::as_const(boards)) {
        RecordList<StripBoardDay> days;
        production_->retainAccountingStripBoardDaysForStripBoardUUID(days, board->stripBoardUUID());
        for (const auto &day : std::as_const(days))
            mainUnitShootDays_.append(day);
        production_->releaseStripBoardDaysAlsoDeleting(days, false);
    }
    production_->releaseStripBoardsAlsoDeleting(boards, false);
    production_->sortByReportGroupUnitSortOrder(mainUnitShootDays_);
    if (!mainUnitShootDays_.isEmpty()) {
        const QSignalBlocker blocker(cmbShootDay);
        cmbShootDay->clear();
        // The items are added in the order of mainUnitShootDays_, so an index in the box is also
        // an index in that list. Sorting or filtering one of them alone would make the box name
        // the wrong day.
        for (int i = 0; i < numberOfItemsInComboBox(cmbShootDay); ++i)
            cmbShootDay->addItem(comboBoxObjectValueForItemAtIndex(cmbShootDay, i));
        cmbShootDay->setCurrentIndex(cmbShootDay->count() - 1);
    }
    configureButtons();
}

bool ScriptRevisionsWindowController::eventFilter(QObject *watched, QEvent *event)
{
    // Losing the active window ends any cell editing and commits the entry.
    if (watched == window() && event->type() == QEvent::WindowDeactivate)
        endEditing();
    return WindowController::eventFilter(watched, event);
}

void ScriptRevisionsWindowController::endEditing()
{
    if (!lstScriptRevisions)
        return;
    // Moving the focus away from an open cell editor makes it commit its entry.
    QWidget *focus = QApplication::focusWidget();
    // A cell editor is a descendant of the table. Focus on the table itself or outside it means
    // that there is no entry to commit, and the focus is left where it is.
    if (focus && focus != lstScriptRevisions && lstScriptRevisions->isAncestorOf(focus))
        lstScriptRevisions->setFocus();
}

void ScriptRevisionsWindowController::windowWillClose()
{
    // An open entry is committed first, because the commit writes through scriptRevisions_ and
    // production_, which must still be in place. If the entry is refused, editCellLater() only
    // queues the reopening, and the closing_ flag set in stopOperations() then cancels it.
    endEditing();
    // A parse or import still running is cancelled and waited for, so its rollback comes before the
    // document closes its database, and nothing it sends reaches this window.
    stopOperations();
    if (popover_)
        popover_->closePopover();
    importDriver_->closePreview();
    if (production_)
        production_->releaseScriptRevisionsAlsoDeleting(scriptRevisions_, false);
    scriptRevisions_.clear();
    mainUnitShootDays_.clear();
    // Once detached, the model no longer calls this controller, so a view that still repaints
    // finds an empty table.
    if (model_)
        model_->detach();
}

void ScriptRevisionsWindowController::stopOperations()
{
    // The flag is set before the driver is stopped, so that queued work of this window, such as
    // the reopening of a cell, finds it and does nothing.
    closing_ = true;
    importDriver_->stopOperations();
}

void ScriptRevisionsWindowController::showStatus(const QString &text)
{
    if (!lblStatus)
        return;
    lblStatus->setText(text);
    // Paints the label at once. A deletion holds the main thread, and an ordinary update would
    // show the text only after the work it announces is over.
    lblStatus->repaint();
    Q_EMIT statusShown(text);
}

// ---- Buttons and table ----

void ScriptRevisionsWindowController::configureButtons()
{
    // Starts from fixed states and then applies the rules. Take revisions A and B with an import
    // date and C without one. With C selected, Add is off, Import and the report are on, and
    // Delete is on if no scene of C has shots. With B selected, Add, Delete and Import are off and
    // only the report is on.
    cmdRevisionAdd->setEnabled(true);
    cmdRevisionDelete->setEnabled(false);
    cmdRevisionImport->setEnabled(false);
    // A new revision can be added only once the newest one has its import date, so there is at
    // most one waiting revision at the end of the list when adding goes through this button.
    if (!scriptRevisions_.isEmpty() && scriptRevisions_.back()->importDate().isEmpty())
        cmdRevisionAdd->setEnabled(false);

    const int row = selectedRow();
    if (row >= 0 && row == int(scriptRevisions_.size()) - 1)
        cmdRevisionDelete->setEnabled(!anyShotsForRevision(scriptRevisions_.back()->scriptRevisionUUID()));
    cmdRevisionDifferential->setEnabled(validateMenuItem());
    if (scriptRevisions_.isEmpty() || row < 0)
        return;
    if (!scriptRevisions_.at(row)->importDate().isEmpty()) {
        cmdRevisionImport->setEnabled(false);
        vImport->hide();
    } else {
        cmdRevisionImport->setEnabled(true);
        if (!mainUnitShootDays_.isEmpty())
            vImport->show();
    }
}

// The table reads scriptRevisions_ directly and the number of rows may change here, so the caller
// has to reload the model afterwards.
void ScriptRevisionsWindowController::rereadRevisions()
{
    production_->releaseScriptRevisionsAlsoDeleting(scriptRevisions_, false);
    scriptRevisions_.clear();
    production_->retainScriptRevisionsForEpisodeUUID(scriptRevisions_, episodeUUID_);
    sortRecords(scriptRevisions_, sortByImportOrder<ScriptRevision>);
}

bool ScriptRevisionsWindowController::anyShotsForRevision(const QString &revisionUUID) const
{
    bool covered = false;
    RecordList<Scene> scenes;
    production_->retainScenesCurrentForEpisodeUUID(scenes, episodeUUID_);
    for (const auto &scene : std::as_const(scenes)) {
        // Only the episode's current scenes are looked at, and of those the ones that belong to
        // this revision. One scene with a shot settles the answer; the loop is left with break,
        // not return, so that the scenes are released either way.
        if (scene->scriptRevisionUUID() == revisionUUID &&
            production_->anyShotsForSceneUUIDExceptShotUUID(scene->sceneUUID(), QString())) {
            covered = true;
            break;
        }
    }
    production_->releaseScenesAlsoDeleting(scenes, false);
    return covered;
}

bool ScriptRevisionsWindowController::canDeleteRevisionAtRow(int row) const
{
    if (row < 0 || row != int(scriptRevisions_.size()) - 1)
        return false;
    // Still the newest revision of the episode as the file has it now (another window may have added one
    // since), and none of its scenes shot.
    const QString revisionUUID = scriptRevisions_.at(row)->scriptRevisionUUID();
    // The stored revisions go into a list of their own. The table's rows stay untouched by the
    // check, and a difference between the two lists shows up as a refusal.
    RecordList<ScriptRevision> stored;
    production_->retainScriptRevisionsForEpisodeUUID(stored, episodeUUID_);
    sortRecords(stored, sortByImportOrder<ScriptRevision>);
    const bool newest = !stored.isEmpty() && stored.back()->scriptRevisionUUID() == revisionUUID;
    production_->releaseScriptRevisionsAlsoDeleting(stored, false);
    return newest && !anyShotsForRevision(revisionUUID);
}

// The Done button and the status line are left out, so the window can still be closed during an
// import. Enabling switches on every listed control, also buttons that the rules keep off, so
// configureButtons() has to follow it.
void ScriptRevisionsWindowController::setImportControlsEnabled(bool enabled)
{
    // While an import has the production, this window changes nothing of it.
    for (QWidget *control :
         {static_cast<QWidget *>(lstScriptRevisions), static_cast<QWidget *>(cmdRevisionAdd),
          static_cast<QWidget *>(cmdRevisionDelete), static_cast<QWidget *>(cmdRevisionImport),
          static_cast<QWidget *>(cmdRevisionDifferential), static_cast<QWidget *>(cmbScriptPageLayout),
          static_cast<QWidget *>(cmbPaperSize), static_cast<QWidget *>(tfLinesPerPage),
          static_cast<QWidget *>(vImport)})
        control->setEnabled(enabled);
}

int ScriptRevisionsWindowController::numberOfRowsInTableView() const
{
    return int(scriptRevisions_.size());
}

QVariant ScriptRevisionsWindowController::tableViewObjectValueForTableColumnRow(const QString &identifier,
                                                                                int row) const
{
    if (row < 0 || row >= scriptRevisions_.size())
        return {};
    const auto &revision = scriptRevisions_.at(row);
    if (identifier == QStringLiteral("description"))
        return revision->title();
    if (identifier == QStringLiteral("revisionDate"))
        return shortDateText(revision->revisionDate());
    if (identifier == QStringLiteral("importDate"))
        return shortDateText(revision->importDate());
    return {};
}

// Writes an edited cell into its revision. A refused entry (an empty description or an unreadable
// date) changes nothing, shows an alert and opens the cell again. An emptied revision date is
// accepted and clears the stored one.
void ScriptRevisionsWindowController::tableViewSetObjectValueForTableColumnRow(const QVariant &value,
                                                                               const QString &identifier,
                                                                               int row)
{
    if (row < 0 || row >= scriptRevisions_.size())
        return;
    guarded(QStringLiteral("tableView:setObjectValue:forTableColumn:row:"), [&] {
        const auto &revision = scriptRevisions_.at(row);
        const QString text = value.toString();
        if (identifier == QStringLiteral("description")) {
            if (text.isEmpty()) {
                Alerts::alert(QStringLiteral("messageOnly"), localized(QStringLiteral("MESSAGE1002TITLE")),
                              localized(QStringLiteral("MESSAGE1002")), {localized(QStringLiteral("OK"))});
                editCellLater(row, 0);
                return;
            }
            revision->setTitle(text.toUpper());
            revision->save();
        } else if (identifier == QStringLiteral("revisionDate")) {
            if (text.trimmed().isEmpty()) {
                revision->setRevisionDate(QString());
                revision->save();
            } else {
                const QDate date = dateFromShortText(text);
                if (!date.isValid()) {
                    Alerts::alert(QStringLiteral("messageOnly"),
                                  localized(QStringLiteral("MESSAGE1002TITLE")),
                                  localized(QStringLiteral("MESSAGE81")), {localized(QStringLiteral("OK"))});
                    editCellLater(row, 1);
                    return;
                }
                // The entry is stored in the fixed format: "3/5/24" typed under "M/d/yy" becomes
                // "03/05/2024".
                revision->setRevisionDate(date.toString(kStoredDateFormat));
                revision->save();
            }
            // The reset drops the view's selection. Selecting the row again brings it back and,
            // through the selection signal, sets the buttons anew.
            model_->reloadData();
            selectRow(row);
        }
    });
}

// A refused entry arrives while its own editor is still handing over the value, so the cell is
// opened again from the event loop and not within that call. The timer is bound to this controller
// and goes with it; the table and closing_ are tested because either may have changed by then.
void ScriptRevisionsWindowController::editCellLater(int row, int column)
{
    QPointer<QTableView> table(lstScriptRevisions);
    QTimer::singleShot(0, this, [table, row, column, this] {
        if (!table || closing_)
            return;
        const QModelIndex index = model_->index(row, column);
        table->setCurrentIndex(index);
        table->edit(index);
    });
}

void ScriptRevisionsWindowController::tableViewSelectionDidChange()
{
    guarded(QStringLiteral("tableViewSelectionDidChange:"), [&] { configureButtons(); });
}

// Keeps the selected row number over a reload, not the revision: if rows have shifted, the
// selection is on whatever now stands there. selectRow() clears the selection when the row no
// longer exists.
void ScriptRevisionsWindowController::reloadTable()
{
    const int row = selectedRow();
    model_->reloadData();
    selectRow(row);
}

int ScriptRevisionsWindowController::selectedRow() const
{
    // Answers -1 while the table has not been built and also when nothing is selected, so callers
    // need only one test for "no row".
    if (!lstScriptRevisions || !lstScriptRevisions->selectionModel())
        return -1;
    const QModelIndexList rows = lstScriptRevisions->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void ScriptRevisionsWindowController::selectRow(int row)
{
    if (row < 0 || row >= model_->rowCount())
        lstScriptRevisions->clearSelection();
    else
        lstScriptRevisions->selectRow(row);
}

// ---- Combo boxes ----

int ScriptRevisionsWindowController::numberOfItemsInComboBox(QComboBox *comboBox) const
{
    // Only the shoot day box is fed through this pair of methods. The layout and paper boxes get
    // their fixed items in loadWindow().
    return comboBox == cmbShootDay ? int(mainUnitShootDays_.size()) : 0;
}

QString ScriptRevisionsWindowController::comboBoxObjectValueForItemAtIndex(QComboBox *comboBox,
                                                                           int index) const
{
    if (comboBox != cmbShootDay || index < 0 || index >= mainUnitShootDays_.size())
        return {};
    const auto &day = mainUnitShootDays_.at(index);
    const QDate date = production_->dateForStripBoardDayUUID(day->stripBoardDayUUID());
    // Both values go into one arg() call, so a "%2" inside a day's title is not taken for a
    // placeholder. A day without a valid date shows its title followed by the dash alone.
    return QStringLiteral("%1 - %2").arg(
        day->title(), date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString());
}

void ScriptRevisionsWindowController::comboBoxSelectionDidChange(QComboBox *comboBox)
{
    guarded(QStringLiteral("comboBoxSelectionDidChange:"), [&] {
        if (comboBox == cmbScriptPageLayout) {
            production_->setSettingValueForKey(cmbScriptPageLayout->currentText(), QXScriptLayout);
            // Choosing a layout replaces a number typed by hand: TIGHT sets 57 even if the field
            // held 60. The field is then filled from the setting, so it shows what is stored.
            const QString lines = linesPerPageForLayout(production_->settingValueForKey(QXScriptLayout));
            if (!lines.isEmpty())
                production_->setSettingValueForKey(lines, KORVANEAverageLinesPerPage);
            tfLinesPerPage->setText(QString::number(
                integerValueOfText(production_->settingValueForKey(KORVANEAverageLinesPerPage))));
        } else if (comboBox == cmbPaperSize) {
            production_->setSettingValueForKey(cmbPaperSize->currentText(), QXPaperSize);
            production_->save();
        }
    });
}

void ScriptRevisionsWindowController::controlTextDidEndEditing(QObject *control)
{
    if (control != tfLinesPerPage)
        return;
    guarded(QStringLiteral("controlTextDidEndEditing:"), [&] {
        // A 0 is stored as entered, but fillWindow() treats it as not set and makes it 54 when the
        // window is next opened.
        production_->setSettingValueForKey(QString::number(integerValueOfText(tfLinesPerPage->text())),
                                           KORVANEAverageLinesPerPage);
    });
}

// ---- Actions ----

void ScriptRevisionsWindowController::done(QObject *)
{
    close();
}

void ScriptRevisionsWindowController::add(QObject *)
{
    guarded(QStringLiteral("add:"), [&] {
        auto revision = std::make_shared<ScriptRevision>();
        revision->setProductionUUID(production_->productionUUID());
        revision->setTitle(localized(QStringLiteral("NEW REVISION")));
        // The number follows the last revision's own order and not the count of the list: after
        // orders 1, 2 and 5 the new revision gets 6. That places it last in the sort, which is
        // what makes it the newest.
        revision->setImportOrder(scriptRevisions_.isEmpty() ? 1 : scriptRevisions_.back()->importOrder() + 1);
        revision->setEpisodeUUID(UserDefaults::standard().stringForKey(
            QStringLiteral("QXLastSelectedEpisode%1").arg(production_->productionUUID())));
        // The row is inserted before either list is touched, so an insert that throws leaves no
        // revision in memory that the database lacks. The record then goes into the production's
        // list as well as the window's; a deletion takes it out of both.
        revision->insertIntoDatabase(production_->database(), true);
        appendHeld(production_->scriptRevisions(), revision);
        scriptRevisions_.append(revision);
        model_->reloadData();
        const int row = int(scriptRevisions_.size()) - 1;
        selectRow(row);
        const QModelIndex index = model_->index(row, 0);
        lstScriptRevisions->setCurrentIndex(index);
        if (lstScriptRevisions->isVisible())
            lstScriptRevisions->edit(index);
        configureButtons();
    });
}

// Gives a popover a line to point at: one pixel high, across the cell's width at half its height.
// For a cell at y 60 with height 24 the line is at y 72.
QRect ScriptRevisionsWindowController::rectForRow(int row) const
{
    const QRect cell = lstScriptRevisions->visualRect(model_->index(row, 0));
    return {cell.x(), cell.y() + cell.height() / 2, cell.width(), 1};
}

// Keeps at most one popover of this window open. The comparison prevents an alert that is already
// the current one from being closed by its own registration.
void ScriptRevisionsWindowController::replacePopover(AlertViewController *alert)
{
    if (popover_ && popover_ != alert)
        popover_->closePopover();
    popover_ = alert;
}

// Only asks the question; the deletion starts in alertViewControllerDidClickButton() when YES is
// clicked. The row travels in the alert's object, so the answer applies to the row asked about
// even if the selection has moved since.
void ScriptRevisionsWindowController::deleteRevision(QObject *)
{
    endEditing();
    const int row = selectedRow();
    if (row < 0)
        return;
    // The command holds to the button's rules whatever the button's state.
    bool allowed = false;
    guarded(QStringLiteral("delete:"), [&] { allowed = canDeleteRevisionAtRow(row); });
    if (!allowed) {
        guarded(QStringLiteral("delete: - configureButtons"), [&] { configureButtons(); });
        return;
    }
    auto *alert = new AlertViewController(
        QStringLiteral("AlertViewController"), QStringLiteral("deleteRevision"),
        localized(QStringLiteral("MESSAGE77TITLE")), localized(QStringLiteral("MESSAGE78")),
        localized(QStringLiteral("NO")), localized(QStringLiteral("YES")), QString(), 1, 1, false, this);
    alert->setDelegate(this);
    alert->setObject(row);
    replacePopover(alert);
    alert->showPopover(lstScriptRevisions->viewport(), rectForRow(row));
}

// The alert has the same delegate as the delete question. Its name must differ from
// "deleteRevision", because the delegate uses the name to tell a plain message, which is just
// closed, from a question that leads to a deletion.
void ScriptRevisionsWindowController::showPopoverMessage(const QString &name, const QString &title,
                                                         const QString &message)
{
    auto *alert =
        new AlertViewController(QStringLiteral("AlertViewController"), name, title, message,
                                localized(QStringLiteral("OK")), QString(), QString(), 1, 1, false, this);
    alert->setDelegate(this);
    replacePopover(alert);
    const int row = selectedRow();
    alert->showPopover(lstScriptRevisions->viewport(), row >= 0 ? rectForRow(row) : QRect());
}

void ScriptRevisionsWindowController::alertViewControllerDidClickButton(AlertViewController *alert,
                                                                        int button)
{
    if (popover_)
        popover_->closePopover();
    if (alert != popover_.data() && alert)
        alert->closePopover();
    // The question was made with NO before YES, and only button 2 goes on. Any other button, or
    // another alert, ends here.
    if (!alert || alert->alertName() != QStringLiteral("deleteRevision") || button != 2)
        return;
    const int row = alert->object().toInt();
    // What allowed the question may have changed while it was up: a scene of the revision shot, a newer
    // revision added.
    bool allowed = false;
    guarded(QStringLiteral("alertViewController:didClickButton: - check"),
            [&] { allowed = canDeleteRevisionAtRow(row); });
    if (!allowed) {
        Alerts::alert(QStringLiteral("messageOnly"), localized(QStringLiteral("MESSAGE77TITLE")),
                      localized(QStringLiteral("This revision can no longer be deleted: it is not the newest "
                                               "revision, or scenes of it have been shot.")),
                      {localized(QStringLiteral("OK"))});
        // The list shows the revisions as the file has them now.
        guarded(QStringLiteral("delete: - read the revisions again"), [&] {
            rereadRevisions();
            reloadTable();
            configureButtons();
        });
        return;
    }
    deleteRevisionAtRow(row);
}

// Has no transaction of its own and relies on the one open in deleteRevisionAtRow(), so an error
// halfway takes back all the steps below together.
void ScriptRevisionsWindowController::restoreReplacedVersion(const std::shared_ptr<Scene> &current,
                                                             const std::shared_ptr<Scene> &previous,
                                                             const QString &deleteGroupUUID)
{
    // The replaced version comes back under the scene's own UUID, so the strips, breakdown, notes and
    // credits that hang on that UUID stay with the scene. Its fields, character links and paragraphs come
    // from its archived copy, which then goes. A paragraph of the deleted version that matches one of the
    // restored version keeps its row (and what points at it) and takes the restored text.
    const QString sceneUUID = current->sceneUUID();
    // The credit bookkeeping belongs to the scene, not to a version.
    const qint64 eighthsCredited = current->totalEighthsCredited();
    const double secondsCredited = current->totalSecondsCredited();
    const QString creditedDay = current->stripBoardDayCreditedUUID();
    const QString shootingStarted = current->stripBoardDayShootingStartedUUID();
    // Despite its name the call copies from the receiver into its argument: current takes the
    // archived fields. The lines below then put back what must not come from the archive, the
    // current flag and the four credit values saved above.
    previous->copyFromScene(current);
    current->setCurrentVersionFlag(true);
    current->setTotalEighthsCredited(eighthsCredited);
    current->setTotalSecondsCredited(secondsCredited);
    current->setStripBoardDayCreditedUUID(creditedDay);
    current->setStripBoardDayShootingStartedUUID(shootingStarted);
    current->save();

    // The deleted version's links go before the archived ones are moved over. In the other order,
    // the query by sceneUUID would also return the moved links, and they would be deleted with the
    // rest.
    RecordList<CharacterInScene> links;
    production_->retainCharacterInScenesForSceneUUID(links, sceneUUID);
    for (const auto &link : std::as_const(links))
        link->deleteFromDatabaseWithGroupUUID(deleteGroupUUID);
    production_->releaseCharacterInScenesAlsoDeleting(links, false);
    links.clear();
    production_->retainCharacterInScenesForSceneUUID(links, previous->sceneUUID());
    for (const auto &link : std::as_const(links)) {
        link->setSceneUUID(sceneUUID);
        link->save();
    }
    production_->releaseCharacterInScenesAlsoDeleting(links, false);

    RecordList<ScriptPart> restored;
    production_->retainScriptPartsForSceneUUID(restored, previous->sceneUUID());
    sortRecords(restored, sortByPageOrder<ScriptPart>);
    RecordList<ScriptPart> deleted;
    production_->retainScriptPartsForSceneUUID(deleted, sceneUUID);
    sortRecords(deleted, sortByPageOrder<ScriptPart>);
    // The restored paragraphs are passed as the old side, so oldIndex counts in restored and
    // newIndex in deleted.
    const QList<ScriptPartMatcher::Match> matches = ScriptPartMatcher::matchParts(restored, deleted);
    // These flags sort out what the matches leave over. With restored paragraphs A and B and
    // deleted ones A and C, the row of the deleted A stays and takes the restored content, C is
    // deleted, and B is moved to the scene. A pair matched only by its words stays unmarked on
    // both sides and is treated like B and C.
    QList<bool> restoredMatched(restored.size(), false);
    QList<bool> deletedMatched(deleted.size(), false);
    for (const auto &match : matches) {
        if (match.bySameWords)
            continue; // only the very same paragraph keeps its row
        restoredMatched[match.oldIndex] = true;
        deletedMatched[match.newIndex] = true;
        const auto &source = restored.at(match.oldIndex);
        const auto &row = deleted.at(match.newIndex);
        source->copyFromScriptPart(row);
        // Set after the copy, so the row belongs to the live scene whatever scene the copied
        // paragraph named.
        row->setSceneUUID(sceneUUID);
        row->save();
        source->deleteFromDatabaseWithGroupUUID(deleteGroupUUID);
    }
    for (qsizetype i = 0; i < deleted.size(); ++i)
        if (!deletedMatched.at(i))
            production_->deleteScriptPartUUID(deleted.at(i)->scriptPartUUID(), deleteGroupUUID);
    for (qsizetype i = 0; i < restored.size(); ++i) {
        if (restoredMatched.at(i))
            continue;
        restored.at(i)->setSceneUUID(sceneUUID);
        restored.at(i)->save();
    }
    production_->releaseScriptPartsAlsoDeleting(restored, false);
    production_->releaseScriptPartsAlsoDeleting(deleted, false);

    // The archived scene goes last, when its links and paragraphs have been moved to the live
    // scene or deleted.
    previous->deleteFromDatabaseWithGroupUUID(deleteGroupUUID);
    production_->updateCreditTotalsForScene(current);
}

// Tests only that the row exists. Whether the revision may be deleted has to be settled before by
// canDeleteRevisionAtRow(), and the search for earlier versions below also counts on the row being
// the last.
void ScriptRevisionsWindowController::deleteRevisionAtRow(int row)
{
    if (row < 0 || row >= scriptRevisions_.size())
        return;
    showStatus(localized(QStringLiteral("DELETINGREVISION")));
    window()->repaint();

    const bool deleted = guarded(QStringLiteral("alertViewController:didClickButton: - delete"), [&] {
        // One group UUID is passed to all the deletions of this run, which marks them as belonging
        // together.
        const QString group = stringWithUUID();
        // This is a copy of the shared pointer, not a reference into the list. The record
        // therefore outlives its removal from both lists below.
        const auto revision = scriptRevisions_.at(row);
        const QString revisionUUID = revision->scriptRevisionUUID();
        // One transaction: the revision goes with everything of it, or nothing changes.
        Transaction transaction(production_->database());
        RecordList<Scene> currentScenes;
        RecordList<Scene> previousScenes;
        production_->retainScenesCurrent(currentScenes);
        production_->retainScenesPreviousForEpisodeUUID(previousScenes, episodeUUID_);
        for (const auto &scene : std::as_const(currentScenes)) {
            if (scene->scriptRevisionUUID() != revisionUUID)
                continue;
            std::shared_ptr<Scene> replaced;
            // Goes back from the revision before the newest until one has an archived scene of the
            // same number. With three revisions the search starts at index 1; if scene 12 was in
            // the first and third only, index 1 gives nothing and index 0 supplies the version to
            // restore.
            for (qsizetype i = scriptRevisions_.size() - 2; i >= 0 && !replaced; --i) {
                const QString earlier = scriptRevisions_.at(i)->scriptRevisionUUID();
                for (const auto &previous : std::as_const(previousScenes)) {
                    if (previous->sceneNumber() == scene->sceneNumber() &&
                        previous->scriptRevisionUUID() == earlier) {
                        replaced = previous;
                        break;
                    }
                }
            }
            // A scene that no earlier revision had came in with this one, so there is nothing to
            // go back to and it is deleted.
            if (replaced)
                restoreReplacedVersion(scene, replaced, group);
            else
                production_->deleteSceneUUIDInDeleteGroupUUIDDeleteStripBoardIfEmpty(scene->sceneUUID(),
                                                                                     group, false);
        }
        production_->releaseScenesAlsoDeleting(currentScenes, false);
        production_->releaseScenesAlsoDeleting(previousScenes, false);
        production_->deleteEighthsChangedForScriptRevisionUUIDWithDeletedGroupUUID(revisionUUID, group);
        revision->deleteFromDatabaseWithGroupUUID(group);
        // The lists in memory change only after the commit. If anything before that throws, they
        // still hold the revision, just as the database does after the rollback.
        transaction.commit();
        production_->scriptRevisions().removeAll(revision);
        scriptRevisions_.removeAt(row);
    });
    if (!deleted) {
        // Rolled back: read the revisions again (held records refresh from their rows).
        rereadRevisions();
    }
    model_->reloadData();
    // The refill has a guard of its own, so an error in it is not taken for a failed deletion. It
    // also runs after a rollback, since scenes in memory may have been changed by then.
    if (documentDelegate_)
        guarded(QStringLiteral("delete: - refill"), [&] { documentDelegate_->refillCurrentScenes(); });
    showStatus(QString());
    guarded(QStringLiteral("delete: - configureButtons"), [&] { configureButtons(); });
}

bool ScriptRevisionsWindowController::validateMenuItem() const
{
    // The first row has no revision before it to compare with, and no selection gives -1. The test
    // thus also keeps row - 1 within the list when the report is made.
    return selectedRow() > 0;
}

void ScriptRevisionsWindowController::menuRScriptRevisionDifferential(QObject *)
{
    if (!validateMenuItem())
        return;
    guarded(QStringLiteral("menuRScriptRevisionDifferential:"), [&] {
        const int row = selectedRow();
        // The report's paper and margins stay on the shared page set-up for whatever prints next.
        ReportPrintPath path(*production_, {20, 10, 35, 35}, ReportPrintPath::SharedSetUp::KeepsReportPage);
        // The selected revision is passed first and its predecessor second. The path has to exist
        // before the report, which takes its print information from it.
        ReportScriptRevisionDifferential report(production_, scriptRevisions_.at(row),
                                                scriptRevisions_.at(row - 1), path.printInfo());
        path.print(window(), report, QStringLiteral("SCRIPT REVISION DIFFERENTIAL"));
    });
}
