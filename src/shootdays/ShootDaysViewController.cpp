/*
 * Shows one shoot day at a time and keeps its clips, scenes, setups, times and notes in step with
 * the file and with other windows. The list pane and the log pane work on this controller, which
 * holds the lists they share. setCurrentlyEditingShootDay is the main path: it stores open edits,
 * empties the old day's lists, reads the new day in one transaction and fills the widgets.
 * Notifications then replace single clip rows or read a part again. The view has to be built
 * before observers are registered, and windowWillClose removes them before it gives the records
 * back.
 */
#include "shootdays/ShootDaysViewController.h"

#include "shootdays/ShootDayListPane.h"
#include "shootdays/ShootDayLogPane.h"
#include "shootdays/ShootDayTables.h"

#include "lists/LookupListAddition.h"
#include "lists/LookupListCache.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraModeType.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/ColorTemperatureType.h"
#include "platform/data/records/EighthsChanged.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/FOrTStopType.h"
#include "platform/data/records/FrameRateType.h"
#include "platform/data/records/ISOType.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneCredited.h"
#include "platform/data/records/SelectType.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotLookType.h"
#include "platform/data/records/ShutterAngleType.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakeType.h"
#include "platform/data/records/Unit.h"
#include "platform/util/DateUtil.h"
#include "platform/util/StringUtil.h"
#include "shootdays/SceneCreditWindowController.h"
#include "shootdays/SceneNotesViewController.h"
#include "shootdays/ShootDayClipRowsModel.h"
#include "shootdays/ShootDayListModel.h"
#include "shootdays/ShootDayNumbering.h"
#include "shootdays/ShootDayScenesModel.h"
#include "shot/ShotWindowController.h"
#include "shot/TakeTableDelegate.h"
#include "shot/TakeTableModel.h"
#include "takes/TakePhotoFolders.h"
#include "takes/TakeTableCellIdentifier.h"
#include "takes/TakeTableEdits.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"
#include "ui/ProductionDocument.h"
#include "ui/ProductionDocumentReports.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSplitter>
#include <QStringListModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include <limits>
#include <tuple>

using namespace ShootDayNumbering;

namespace {

// A text view's end of editing: it loses the focus.
class EndOfEditingFilter : public QObject {
public:
    EndOfEditingFilter(QObject *parent, std::function<void()> ended)
        : QObject(parent), ended_(std::move(ended))
    {
    }

protected:
    // The callback runs while the focus is leaving, and the event is passed on by returning false:
    // the text view still has to handle the focus change itself, for instance to stop its cursor.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            ended_();
        return false;
    }

private:
    std::function<void()> ended_;
};

QLineEdit *timeField(QWidget *parent, const char *name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    // Wide enough for a time with seconds and its AM/PM ("07:00:00 PM"), with the field's frame and margins.
    const int widest = field->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00 PM")) + 16;
    field->setMinimumWidth(widest);
    // The upper limit gives way to the text in large fonts. A text and margin of 96 gives a field
    // between 96 and 110 wide; one of 136 gives exactly 136, since a maximum below the minimum
    // would make no sense.
    field->setMaximumWidth(std::max(110, widest));
    return field;
}

} // namespace

ShootDaysViewController::ShootDaysViewController(ProductionDocument *document,
                                                 std::shared_ptr<Production> production, QObject *parent)
    : ViewController(QStringLiteral("ShootDaysViewController"), parent), document_(document),
      production_(std::move(production)), listPane_(std::make_unique<ShootDayListPane>(*this)),
      logPane_(std::make_unique<ShootDayLogPane>(*this))
{
    // The widgets come first because observeOtherWindows copies the pointers of the three
    // first-shot fields into its handlers. Registered earlier, the handlers would hold pointers
    // that were not set yet.
    view();
    observeOtherWindows();
}

ShootDaysViewController::~ShootDaysViewController()
{
    // Without a production there is nobody to give the records back to, and the lists are simply
    // emptied. After windowWillClose has run, scenes_ is empty here already, so the release has no
    // scene left to work on.
    if (production_) {
        production_->releaseStripBoardDaysAlsoDeleting(shootDays_, false);
        production_->releaseScenesAlsoDeleting(scenes_, false);
    }
    shootDays_.clear();
    scenes_.clear();
}

QWidget *ShootDaysViewController::loadView()
{
    auto *root = new QWidget;
    root->setObjectName(QStringLiteral("ShootDaysView"));
    auto *rootLayout = new QHBoxLayout(root);
    auto *splitter = new QSplitter(root);
    splitter_ = splitter;
    rootLayout->addWidget(splitter);

    // The list goes into the splitter before the day's background. Later code counts on that
    // order: index 1 gets the stretch, and setCurrentlyEditingShootDay reads the day's width from
    // the second size. The pane also has to be loaded before the end of this method, which hides
    // day buttons that are not made here.
    listPane_->loadPane(splitter);

    // The chosen day.
    vShootDayBackground = new QWidget(splitter);
    vShootDayBackground->setObjectName(QStringLiteral("vShootDayBackground"));
    auto *right = new QVBoxLayout(vShootDayBackground);
    auto *header = new QGridLayout;
    lblDay = new QLabel(localized(QStringLiteral("Day:")), vShootDayBackground);
    tfTitle = new QLineEdit(vShootDayBackground);
    tfTitle->setObjectName(QStringLiteral("tfTitle"));
    lblUnit = new QLabel(localized(QStringLiteral("Unit:")), vShootDayBackground);
    lblUnitTitle = new QLabel(vShootDayBackground);
    lblUnitTitle->setObjectName(QStringLiteral("lblUnitTitle"));
    lblBlock = new QLabel(localized(QStringLiteral("Block:")), vShootDayBackground);
    lblBlockTitle = new QLabel(vShootDayBackground);
    lblBlockTitle->setObjectName(QStringLiteral("lblBlockTitle"));
    lblDateLabel = new QLabel(localized(QStringLiteral("Date:")), vShootDayBackground);
    lblDate = new QLabel(vShootDayBackground);
    lblDate->setObjectName(QStringLiteral("lblDate"));
    cmdEditDate = new QPushButton(localized(QStringLiteral("Change...")), vShootDayBackground);
    cmdEditDate->setObjectName(QStringLiteral("cmdEditDate"));
    header->addWidget(lblDay, 0, 0);
    header->addWidget(tfTitle, 0, 1);
    header->addWidget(lblUnit, 0, 2);
    header->addWidget(lblUnitTitle, 0, 3);
    header->addWidget(lblBlock, 1, 0);
    header->addWidget(lblBlockTitle, 1, 1);
    header->addWidget(lblDateLabel, 1, 2);
    header->addWidget(lblDate, 1, 3);
    header->addWidget(cmdEditDate, 1, 4);
    cmdDailyReports = new QPushButton(localized(QStringLiteral("Daily Reports")), vShootDayBackground);
    cmdDailyReports->setObjectName(QStringLiteral("cmdDailyReports"));
    auto *reports = new QMenu(cmdDailyReports);
    reports->setObjectName(QStringLiteral("menuDailyReports"));
    // Each timecode action carries its place in this list as data, from 1 to 4, and is itself
    // handed to the report code. "Timecode Log with Photos..." carries 3, so a caption put in
    // between would shift the numbers of those after it.
    int timecodeTag = 1;
    for (const char *caption :
         {"Timecode Log...", "Timecode Log by Camera Roll...", "Timecode Log with Photos...",
          "Timecode Log with Photos by Camera Roll..."}) {
        QAction *action = reports->addAction(localized(QString::fromLatin1(caption)));
        action->setData(timecodeTag++);
        connect(action, &QAction::triggered, this, [this, action] {
            if (document_)
                document_->reports().menuRDailyTimecodeLog(action);
        });
    }
    reports->addSeparator();
    QAction *progress = reports->addAction(localized(QStringLiteral("Daily Progress Report...")));
    progress->setObjectName(QStringLiteral("menuRDailyProgressReport"));
    connect(progress, &QAction::triggered, this, [this, progress] { menuRDailyProgressReport(progress); });
    QAction *partial = reports->addAction(localized(QStringLiteral("Partial Progress Report...")));
    partial->setObjectName(QStringLiteral("menuRDailyPartialProgressReport"));
    connect(partial, &QAction::triggered, this,
            [this, partial] { menuRDailyPartialProgressReport(partial); });
    cmdDailyReports->setMenu(reports);
    header->addWidget(cmdDailyReports, 0, 4);
    right->addLayout(header);
    connect(cmdEditDate, &QPushButton::clicked, this, [this] { listPane_->editShootDate(cmdEditDate); });
    connect(tfTitle, &QLineEdit::editingFinished, this, [this] { controlTextDidEndEditing(tfTitle); });

    tbTabs = new QTabWidget(vShootDayBackground);
    tbTabs->setObjectName(QStringLiteral("tbTabs"));
    right->addWidget(tbTabs);

    logPane_->loadClipTabs();

    auto *setupsTab = new QWidget;
    setupsTab->setObjectName(QStringLiteral("setupsTab"));
    auto *setupsLayout = new QVBoxLayout(setupsTab);
    lstSetups = new QListView(setupsTab);
    lstSetups->setObjectName(QStringLiteral("lstSetups"));
    setupsModel_ = new QStringListModel(this);
    lstSetups->setModel(setupsModel_);
    lstSetups->setEditTriggers(QAbstractItemView::NoEditTriggers);
    setupsLayout->addWidget(lstSetups);

    // Scenes credited.
    auto *scenesTab = new QWidget;
    scenesTab->setObjectName(QStringLiteral("scenesTab"));
    auto *scenesLayout = new QVBoxLayout(scenesTab);
    auto *pair = new QHBoxLayout;
    lstScenesFixed = new QTableView(scenesTab);
    lstScenesFixed->setObjectName(QStringLiteral("lstScenesFixed"));
    lstScenes = new QTableView(scenesTab);
    lstScenes->setObjectName(QStringLiteral("lstScenes"));
    // The model is built on scenes_ once. Later code changes that list and then calls reload with
    // the day, without handing the list over again, so a change to scenes_ has to be followed by a
    // reload.
    scenesModel_ = new ShootDayScenesModel(scenes_, this);
    scenesModel_->setProduction(production_.get());
    pairTables(lstScenesFixed, lstScenes, scenesModel_, ShootDayScenesModel::fixedColumnCount());
    auto *scenesDelegate = new TakeTableDelegate(this);
    for (QTableView *t : {lstScenesFixed, lstScenes})
        t->setItemDelegate(scenesDelegate);
    // The credit button names its scene by its row.
    connect(scenesDelegate, &TakeTableDelegate::buttonClicked, this,
            [this](const QString &identifier, const QString &) { creditScene(identifier.toInt()); });
    scenesModel_->setOweInsertsHandler([this](int row, bool on) { return oweInsertsChanged(row, on); });
    connect(scenesModel_, &ShootDayScenesModel::rowHeightsChanged, this, [this] {
        applyRowHeights(scenesModel_, {lstScenesFixed, lstScenes}, {});
    });
    // The log pane answers for column widths of this table too, although the scenes table is built
    // here; it is told which table the section belongs to.
    connect(lstScenes->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section) { logPane_->tableViewColumnDidResize(lstScenes, section); });
    lstScenesFixed->setFixedWidth(172);
    pair->addWidget(lstScenesFixed);
    pair->addWidget(lstScenes, 1);
    scenesLayout->addLayout(pair);
    auto *totals = new QHBoxLayout;
    // The label is passed as a reference to the member pointer, so the call both creates the
    // widget and sets the member that refreshScenes writes to.
    const auto total = [&](QLabel *&label, const char *name) {
        label = new QLabel(scenesTab);
        label->setObjectName(QString::fromLatin1(name));
        totals->addWidget(label);
    };
    total(lblTotalScenesCredited, "lblTotalScenesCredited");
    total(lblTotalPagesCredited, "lblTotalPagesCredited");
    total(lblTotalERT, "lblTotalERT");
    total(lblTotalART, "lblTotalART");
    total(lblVariance, "lblVariance");
    totals->addStretch();
    cmdCreditScene = new QPushButton(localized(QStringLiteral("Credit Scene...")), scenesTab);
    cmdCreditScene->setObjectName(QStringLiteral("cmdCreditScene"));
    totals->addWidget(cmdCreditScene);
    scenesLayout->addLayout(totals);
    connect(cmdCreditScene, &QPushButton::clicked, this, [this] { creditScene(selectedSceneRow()); });
    // The button credits the scene of the selected row: offered only while there is one.
    connect(lstScenesFixed->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { configureCreditSceneButton(); });
    for (QTableView *t : {lstScenesFixed, lstScenes})
        connect(t, &QTableView::doubleClicked, this,
                [this](const QModelIndex &index) { creditScene(index.row()); });
    tbTabs->addTab(scenesTab, localized(QStringLiteral("Scenes")));
    tbTabs->addTab(setupsTab, localized(QStringLiteral("Setups")));

    // Times of the day.
    auto *timesTab = new QWidget;
    timesTab->setObjectName(QStringLiteral("timesTab"));
    auto *times = new QGridLayout(timesTab);
    // A group of times takes three grid columns: caption, field and a place for a stamp button.
    // Group 2 has its captions in grid column 6, its fields in 7 and its buttons in 8. Fields
    // without a button leave the third place empty.
    const auto timeRow = [&](int row, int column, const QString &caption, QLineEdit *&field,
                             const char *name) {
        times->addWidget(new QLabel(localized(caption), timesTab), row, column * 3);
        field = timeField(timesTab, name);
        times->addWidget(field, row, column * 3 + 1);
        QLineEdit *edited = field;
        connect(field, &QLineEdit::editingFinished, this,
                [this, edited] { controlTextDidEndEditing(edited); });
    };
    // A stamp button beside its field: the time now.
    const auto stampButton = [&](QLineEdit *field, QPushButton *&button, const char *name,
                                 void (ShootDaysViewController::*action)(QObject *)) {
        button = new QPushButton(localized(QStringLiteral("Now")), timesTab);
        button->setObjectName(QString::fromLatin1(name));
        // The button finds its place by asking the grid where the field is, so timeRow must have
        // run for that field first. tfDinnerIn, made for row 2 of group 2, is found at row 2,
        // column 7, and its button goes to row 2, column 8.
        const int index = times->indexOf(field);
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        times->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        times->addWidget(button, row, column + 1);
        QPushButton *sender = button;
        connect(button, &QPushButton::clicked, this, [this, sender, action] { (this->*action)(sender); });
    };
    timeRow(0, 0, QStringLiteral("Crew Call:"), tfCrewCall, "tfCrewCall");
    timeRow(1, 0, QStringLiteral("2nd Call:"), tf2ndCall, "tf2ndCall");
    timeRow(2, 0, QStringLiteral("First Shot:"), tfStartOfDayFirstShot, "tfStartOfDayFirstShot");
    timeRow(0, 1, QStringLiteral("Lunch Out:"), tfLunchOut, "tfLunchOut");
    timeRow(1, 1, QStringLiteral("Duration:"), tfLunchDuration, "tfLunchDuration");
    timeRow(2, 1, QStringLiteral("Lunch In:"), tfLunchIn, "tfLunchIn");
    timeRow(3, 1, QStringLiteral("First Shot:"), tfLunchFirstShot, "tfLunchFirstShot");
    timeRow(0, 2, QStringLiteral("Dinner Out:"), tfDinnerOut, "tfDinnerOut");
    timeRow(1, 2, QStringLiteral("Duration:"), tfDinnerDuration, "tfDinnerDuration");
    timeRow(2, 2, QStringLiteral("Dinner In:"), tfDinnerIn, "tfDinnerIn");
    timeRow(3, 2, QStringLiteral("First Shot:"), tfDinnerFirstShot, "tfDinnerFirstShot");
    timeRow(0, 3, QStringLiteral("Camera Wrap:"), tfCamera, "tfCamera");
    timeRow(1, 3, QStringLiteral("Sound Wrap:"), tfSound, "tfSound");
    timeRow(2, 3, QStringLiteral("Script Wrap:"), tfScript, "tfScript");
    stampButton(tfLunchOut, cmdLunchOut, "cmdLunchOut", &ShootDaysViewController::recordLunchOutTime);
    stampButton(tfLunchIn, cmdLunchIn, "cmdLunchIn", &ShootDaysViewController::recordLunchInTime);
    stampButton(tfDinnerOut, cmdDinnerOut, "cmdDinnerOut", &ShootDaysViewController::recordDinnerOutTime);
    stampButton(tfDinnerIn, cmdDinnerIn, "cmdDinnerIn", &ShootDaysViewController::recordDinnerInTime);
    stampButton(tfCamera, cmdCamera, "cmdCamera", &ShootDaysViewController::recordCameraWrap);
    stampButton(tfSound, cmdSound, "cmdSound", &ShootDaysViewController::recordSoundWrap);
    stampButton(tfScript, cmdScript, "cmdScript", &ShootDaysViewController::recordScriptWrap);
    // The times use rows 0 to 3. Row 4 stays empty and takes the spare height, which keeps the
    // rows together at the top.
    times->setRowStretch(4, 1);
    tbTabs->addTab(timesTab, localized(QStringLiteral("Times")));

    auto *weatherTab = new QWidget;
    weatherTab->setObjectName(QStringLiteral("weatherTab"));
    auto *weatherLayout = new QVBoxLayout(weatherTab);
    tfWeatherNotes = new QPlainTextEdit(weatherTab);
    tfWeatherNotes->setObjectName(QStringLiteral("tfWeatherNotes"));
    QFont notesFont = tfWeatherNotes->font();
    notesFont.setPointSize(13);
    tfWeatherNotes->setFont(notesFont);
    weatherLayout->addWidget(tfWeatherNotes);
    // QPlainTextEdit has no editingFinished signal as QLineEdit has, so losing the focus stands
    // for the end of editing. The filter is a child of the text view and goes away with it.
    tfWeatherNotes->installEventFilter(
        new EndOfEditingFilter(tfWeatherNotes, [this] { controlTextDidEndEditing(tfWeatherNotes); }));
    tbTabs->addTab(weatherTab, localized(QStringLiteral("Weather")));

    // These tabs get an empty layout and no content of their own. One shared notes view is moved
    // into whichever of them is chosen, and tabViewDidSelectTabViewItem recognises them by these
    // object names.
    for (const auto &[identifier, caption] :
         {std::pair{"productionTab", "Production Notes"}, std::pair{"editorNotesTab", "Editor Notes"},
          std::pair{"onSetNotesTab", "On Set Notes"}}) {
        auto *tab = new QWidget;
        tab->setObjectName(QString::fromLatin1(identifier));
        new QVBoxLayout(tab);
        tbTabs->addTab(tab, localized(QString::fromLatin1(caption)));
    }
    // Connected after the tabs are in: QTabWidget reports a change of the current tab as soon as
    // its first tab is added, and the handler would then run on a view that is half built.
    connect(tbTabs, &QTabWidget::currentChanged, this,
            [this](int index) { tabViewDidSelectTabViewItem(index); });

    splitter->setStretchFactor(1, 1);
    // Nothing of a day is shown until setCurrentlyEditingShootDay has read one; it brings back the
    // background and, depending on the user's rights, the buttons.
    vShootDayBackground->hide();
    cmdShootDayDelete->hide();
    cmdShootDayUp->hide();
    cmdShootDayDown->hide();
    root->resize(1000, 620);
    return root;
}

// Tabs are found by object name because their captions are localized. An unknown name gives -1,
// which callers have to check before using the result as an index.
int ShootDaysViewController::indexOfTab(const QString &identifier) const
{
    for (int i = 0; i < tbTabs->count(); ++i)
        if (tbTabs->widget(i)->objectName() == identifier)
            return i;
    return -1;
}

void ShootDaysViewController::configure()
{
    guarded(QStringLiteral("configure"), [&] {
        // Episode numbers tell scenes apart from two episodes on. With fewer, the episode column
        // is hidden and the fixed table shrinks from 172 to 88, leaving the rest of the width to
        // the scrolling table beside it.
        const bool episodes = production_ && production_->totalEpisodes() >= 2;
        lstScenesFixed->setColumnHidden(ShootDayScenesModel::columnOf(QStringLiteral("episode")), !episodes);
        lstScenesFixed->setFixedWidth(episodes ? 172 : 88);
        if (!production_)
            return;
        // The two settings are read in opposite ways, but an empty value shows the column in both.
        // The editor description disappears just for the text "0", while the clip number
        // disappears when its value converts to 1, and an empty text converts to 0.
        const bool editorDescription =
            production_->settingValueForKey(KORVANEUseEditorDescriptionFlag) != QLatin1String("0");
        for (QTableView *t : {lstSlatesFixed, lstWildTracksFixed})
            t->setColumnHidden(clipColumnOf(QStringLiteral("shotEpisode")), !episodes);
        const bool hideClipNumbers = production_->settingValueForKey(KORVANEHideClipNumbers).toInt() == 1;
        lstSlates->setColumnHidden(clipColumnOf(QStringLiteral("editorDescription")), !editorDescription);
        lstSlates->setColumnHidden(clipColumnOf(QStringLiteral("clipNumber")), hideClipNumbers);
        // Fitting and measuring come last, since the visible columns have to be settled before
        // their widths can be worked out.
        logPane_->fitClipColumns();
        logPane_->measureClipTables();
    });
}

// The creator of the file may edit without regard to units. Anyone else must take part in the unit
// of the current strip board, so the answer depends on currentlyEditingStripBoard_ and has to be
// asked again after that changes. No production, no user or, for someone other than the creator,
// no strip board means no.
bool ShootDaysViewController::userMayEditDays() const
{
    const auto user = production_ ? production_->currentUser() : nullptr;
    if (!user)
        return false;
    if (user->fileCreatorFlag())
        return true;
    return currentlyEditingStripBoard_ &&
           production_->participantUUIDIsParticipantInUnitUUID(user->participantUUID(),
                                                               currentlyEditingStripBoard_->unitUUID());
}

void ShootDaysViewController::setCurrentlyEditingShootDay(const std::shared_ptr<StripBoardDay> &day)
{
    // The clip tables hear of the change once, after the new day is in: emptied first, they would lose
    // their place.
    // An edit still open in the header belongs to the day it was typed for.
    commitPendingHeaderEdits();
    // Both models stay in the refilling state until their new rows are complete. The success path
    // ends it below, just before the scroll position is restored; leaving early, with no day or
    // after a failure, is caught by the loop behind the guarded block. A model left refilling
    // would not report its rows.
    slatesModel_->beginRefill();
    wildTracksModel_->beginRefill();
    guarded(QStringLiteral("setCurrentlyEditingShootDay:"), [&] {
        // The clip tables keep their place from day to day: emptying them would send them to the top.
        const int slatesTop = lstSlates->verticalScrollBar()->value();
        const int wildTracksTop = lstWildTracks->verticalScrollBar()->value();
        // Runs after the refill. The layout is forced first because the scroll bar's maximum must
        // reflect the new rows; otherwise the value would be cut against an old range. With a
        // former position of 900 and a new maximum of 400 the table ends up at 400.
        const auto keepPlace = [&] {
            for (const auto &[table, top] :
                 {std::pair{lstSlates, slatesTop}, std::pair{lstWildTracks, wildTracksTop}}) {
                if (top <= 0)
                    continue; // at the top already
                table->doItemsLayout();
                table->verticalScrollBar()->setValue(std::min(top, table->verticalScrollBar()->maximum()));
            }
        };
        // The records of the day shown stay in memory until the new day is read: a day read again finds
        // them and reads its rows into them rather than making every record anew.
        const CompleteClipList previousShots = shots_;
        const CompleteClipList previousWildTracks = wildTracks_;
        const RecordList<Scene> previousScenes = scenes_;
        // The parameter is a reference and may be currentlyEditingShootDay_ itself, as when
        // shotAddedNoCamera: reloads the day shown. Cleaning house must therefore leave that
        // member alone: resetting it here would turn the day to load into null.
        if (currentlyEditingShootDay_)
            cleanHouseForShootDay();
        currentlyEditingShootDay_ = day;
        // No day is a normal case, for instance when the list has no selection. The old rows are
        // gone by now, and the return leaves the guarded block just as a finished read does, so
        // the calls behind it still run.
        if (!day) {
            vShootDayBackground->hide();
            cmdShootDayDelete->hide();
            cmdShootDayUp->hide();
            cmdShootDayDown->hide();
            configureWeather();
            return;
        }
        // One read of the file for the whole day: its lock is taken once, not once a statement.
        Transaction reading(production_->database());
        // The strip board is fetched before the first question about rights, because
        // userMayEditDays looks up the board's unit. Asked earlier, it would judge the new day by
        // the unit of the previous one.
        currentlyEditingStripBoard_ = production_->getStripBoardForUUID(day->stripBoardUUID());
        cmdShootDayUp->hide();
        cmdShootDayDown->hide();
        if (!userMayEditDays()) {
            cmdShootDayDelete->hide();
        } else {
            cmdShootDayDelete->show();
            // The day of the selected row, else the day being loaded.
            const auto listed = listPane_->selectedDay() ? listPane_->selectedDay() : day;
            // Moving up needs a report group number of at least 2, so the day numbered 1 has no
            // such button. The numbers come from the selected row where there is one, since the
            // buttons act on the list.
            cmdShootDayUp->setVisible(listed->reportGroupNumber() >= 2);
            cmdShootDayDown->setVisible(!shootDays_.isEmpty() && listed->reportGroupNumber() <=
                                                                     shootDays_.back()->reportGroupNumber());
            cmdShootDayUp->setEnabled(true);
            cmdShootDayDown->setEnabled(true);
        }
        const bool mayLog = userMayEditDays();
        cmdSlateAdd->setVisible(mayLog);
        cmdWildTrackAdd->setVisible(mayLog);
        logPane_->loadClips();
        refreshScenes();
        logPane_->loadSetups();
        showDay(*day);
        vShootDayBackground->show();
        // A day shown in a window opened without one gets the room the list does not need.
        if (const QList<int> sizes = splitter_->sizes(); sizes.size() == 2 && sizes.at(1) == 0) {
            // The list keeps its size hint and the day gets the remainder. Sizes of 1000 and 0
            // with a hint of 260 become 260 and 740. If the list is narrower than its hint it
            // keeps its full width, and the day's share is raised from 0 to 1, as a size of 0
            // would leave it collapsed.
            const int list = std::min(sizes.at(0), left_->sizeHint().width());
            splitter_->setSizes({list, std::max(1, sizes.at(0) - list)});
        }
        showNotesForDay();
        configureWeather();
        reading.commit();
        // The refill ends before keepPlace because a table can scroll only to rows its model has
        // told it about.
        slatesModel_->endRefill();
        wildTracksModel_->endRefill();
        keepPlace();
    });
    // (after a failure, with what was read)
    for (ShootDayClipRowsModel *model : {slatesModel_, wildTracksModel_})
        if (model->refilling())
            model->endRefill();
    // These stand outside the guarded block so that the fields and buttons match the state also
    // when no day was given or the reading failed.
    enableHeaderFields();
    configureSlatesButtons();
    configureWildTrackButtons();
}

void ShootDaysViewController::showDay(const StripBoardDay &day)
{
    // Setting the texts from code does not emit editingFinished, so filling the header stores
    // nothing. Date and unit are looked up through the day's UUID, while the block title comes
    // from the strip board, which has to be loaded before this is called.
    tfTitle->setText(day.title());
    lblDate->setText(shortDateText(production_->dateForStripBoardDayUUID(day.stripBoardDayUUID())));
    lblUnitTitle->setText(production_->unitTitleForStripBoardDayUUID(day.stripBoardDayUUID()));
    lblBlockTitle->setText(currentlyEditingStripBoard_ ? currentlyEditingStripBoard_->title() : QString());
    const bool single = production_->productionType() == Production::SingleProduction;
    lblBlock->setVisible(!single);
    lblBlockTitle->setVisible(!single);
    tfWeatherNotes->setPlainText(day.weatherNotes());
    tfCrewCall->setText(localizedTimeFromDate(day.crewCallTime()));
    tf2ndCall->setText(localizedTimeFromDate(day.secondCallTime()));
    tfStartOfDayFirstShot->setText(localizedTimeFromDate(day.firstShotTime()));
    tfLunchOut->setText(localizedTimeFromDate(day.timeOutLunch()));
    tfLunchIn->setText(localizedTimeFromDate(day.timeInLunch()));
    tfLunchFirstShot->setText(localizedTimeFromDate(day.firstShotAfterLunchTime()));
    tfDinnerOut->setText(localizedTimeFromDate(day.timeOutDinner()));
    tfDinnerIn->setText(localizedTimeFromDate(day.timeInDinner()));
    tfDinnerFirstShot->setText(localizedTimeFromDate(day.firstShotAfterDinnerTime()));
    tfCamera->setText(localizedTimeFromDate(day.cameraWrapTime()));
    tfSound->setText(localizedTimeFromDate(day.soundWrapTime()));
    tfScript->setText(localizedTimeFromDate(day.scriptWrapTime()));
    // Durations are plain numbers and not times of day, so they skip the time formatting, and a
    // duration of 0 is shown as "0".
    tfLunchDuration->setText(QString::number(day.lunchDuration()));
    tfDinnerDuration->setText(QString::number(day.dinnerDuration()));
}

// Empties the lists of the day and then has the models read them again, in that order, so that no
// row is left standing for a clip or scene that is gone. The day itself stays set:
// setCurrentlyEditingShootDay and windowWillClose deal with it. The credit button comes last
// because its state depends on the emptied scenes.
void ShootDaysViewController::cleanHouseForShootDay()
{
    shots_.clear();
    wildTracks_.clear();
    setups_.clear();
    slatesModel_->reload();
    wildTracksModel_->reload();
    setupsModel_->setStringList({});
    if (production_)
        production_->releaseScenesAlsoDeleting(scenes_, false);
    scenes_.clear();
    scenesModel_->reload(nullptr);
    configureCreditSceneButton();
}

int ShootDaysViewController::selectedSceneRow() const
{
    // The fixed table alone is asked, although scenes are shown in two tables side by side. The
    // result is the first selected row, or -1 for none, and creditScene takes that -1 as nothing
    // to do.
    const QModelIndexList rows = lstScenesFixed->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void ShootDaysViewController::configureCreditSceneButton()
{
    const int row = selectedSceneRow();
    // The range check matters as well as the selection: while the list is being read again, the
    // table may still name a row that scenes_ no longer has.
    cmdCreditScene->setEnabled(row >= 0 && row < scenes_.size() && userMayEditDays());
}

void ShootDaysViewController::refreshScenes()
{
    // The selected scene stays selected when the list is read again.
    const int selected = selectedSceneRow();
    // The scene is remembered by its UUID and not by its row, because a newly listed scene can
    // push it down. If it was in row 2 and a scene now sorts before it, it is found and selected
    // in row 3.
    const QString selectedUUID =
        selected >= 0 && selected < scenes_.size() ? scenes_.at(selected)->sceneUUID() : QString();
    production_->releaseScenesAlsoDeleting(scenes_, false);
    scenes_.clear();
    if (!currentlyEditingShootDay_) {
        scenesModel_->reload(nullptr);
        configureCreditSceneButton();
        return;
    }
    const QString dayUUID = currentlyEditingShootDay_->stripBoardDayUUID();
    // The scenes of the day's shots, and those credited to the day without a shot of it, so that every
    // credit of the day is seen, counted and can be changed here.
    production_->retainScenesShotOrCreditedOnStripBoardDayUUID(scenes_, dayUUID);
    // Scenes are ordered by episode number, and by scene number within the same episode. A result
    // other than 0 for the episodes decides at once. The sort is stable, so scenes that compare
    // equal keep the order in which they were read.
    std::stable_sort(scenes_.begin(), scenes_.end(), [this](const auto &a, const auto &b) {
        const QString ea = production_->episodeNumberForSceneUUID(a->sceneUUID());
        const QString eb = production_->episodeNumberForSceneUUID(b->sceneUUID());
        if (const int c = compareSceneNumbers(ea, eb))
            return c < 0;
        return compareSceneNumbers(a->sceneNumber(), b->sceneNumber()) < 0;
    });
    // Sums run over the credits of this day, not over scenes. Take a scene estimated at 120
    // seconds with two credits today, of 3 and 2 eighths and of 90 and 40 seconds: it adds 5
    // eighths, 130 actual seconds and 240 estimated seconds, but counts as one credited scene. Its
    // own entry in eighthsToday is 5 as well.
    qint64 eighths = 0, estimated = 0, actual = 0, credited = 0;
    QHash<QString, qint64> eighthsToday;
    for (const auto &scene : std::as_const(scenes_)) {
        RecordList<SceneCredited> credits;
        production_->retainSceneCreditedsForSceneUUID(credits, scene->sceneUUID());
        bool onDay = false;
        for (const auto &credit : std::as_const(credits)) {
            // A scene may be credited on several days, and credits for the others must not enter
            // this day's totals. A scene that was shot today but has no credit today is listed and
            // adds nothing.
            if (credit->stripBoardDayUUID() != dayUUID)
                continue;
            onDay = true;
            eighths += credit->eighthsCredited();
            eighthsToday[scene->sceneUUID()] += credit->eighthsCredited();
            actual += credit->secondsCredited();
            // Each credit of the scene on the day brings the scene's estimate with it.
            estimated += scene->estimatedRunningTime();
        }
        // The credits are given back inside the loop, scene by scene, once their numbers have been
        // added up; nothing below uses them.
        production_->releaseSceneCreditedsAlsoDeleting(credits, false);
        if (onDay)
            ++credited;
    }
    scenesModel_->setEditRight(userMayEditDays());
    scenesModel_->reload(currentlyEditingShootDay_);
    scenesModel_->setEighthsToday(eighthsToday);
    lblTotalScenesCredited->setText(formatWithInteger(QStringLiteral("TOTALSCENESCREDITED"), credited));
    lblTotalPagesCredited->setText(
        formatWithText(QStringLiteral("TOTALPAGESCREDITED"), stringWithPages(eighths)));
    lblTotalERT->setText(formatWithText(QStringLiteral("TOTALERT"), stringWithMinSec(estimated)));
    lblTotalART->setText(formatWithText(QStringLiteral("TOTALART"), stringWithMinSec(actual)));
    // The variance is actual minus estimated time, so it is negative when the credited time is
    // shorter than planned: 130 seconds against 240 gives -110.
    lblVariance->setText(QStringLiteral("%1: %2").arg(localized(QStringLiteral("VARIANCE")),
                                                      stringWithMinSec(actual - estimated)));
    for (int row = 0; row < scenes_.size(); ++row)
        if (!selectedUUID.isEmpty() && scenes_.at(row)->sceneUUID() == selectedUUID)
            lstScenesFixed->selectRow(row);
    // Selecting a row updates the button through selectionChanged, but when the former scene is no
    // longer listed no row is selected here, so the button is also set directly.
    configureCreditSceneButton();
}

void ShootDaysViewController::showClipTotals()
{
    // Starting to shoot adds a slate: offered to those who may add one.
    cmdStartShooting->setVisible(shots_.isEmpty() && wildTracks_.isEmpty() && userMayEditDays());
    // The labels are worked out from the two lists as they stand and are not tied to the models.
    // Code that adds or replaces clips therefore calls this afterwards, as the notification
    // handlers do.
    lblTotalSlateShots->setText(
        formatWithInteger(QStringLiteral("TOTALSLATES"), ShootDayClips::distinctSlates(shots_)));
    lblTotalSlateClips->setText(formatWithInteger(QStringLiteral("TOTALCLIPS"), shots_.size()));
    lblTotalWildTracks->setText(
        formatWithInteger(QStringLiteral("TOTALWILDTRACKS"), ShootDayClips::distinctSlates(wildTracks_)));
    lblTotalWildTrackClips->setText(formatWithInteger(QStringLiteral("TOTALCLIPS"), wildTracks_.size()));
}

void ShootDaysViewController::reloadSelectedDay()
{
    // With no row selected the list pane's answer can be null, and the day view is then emptied
    // and hidden instead of reloaded.
    setCurrentlyEditingShootDay(listPane_->selectedDay());
}

void ShootDaysViewController::observeOtherWindows()
{
    auto &center = NotificationCenter::defaultCenter();
    // Wraps each handler so that it runs guarded under the given name, which spares the handlers
    // their own error handling. The registrations are made in the name of this controller, and
    // that is how windowWillClose removes them all with one call. The name is kept as a bare
    // pointer, so it has to be a string literal.
    const auto observe = [&](const QString &name, const char *handler,
                             std::function<void(const Notification &)> fn) {
        center.addObserver(this, name, [this, fn, handler](const Notification &n) {
            guarded(QString::fromLatin1(handler), [&] { fn(n); });
        });
    };
    observe(QStringLiteral("RepPhotosChanged"), "photosAddedToTakes:", [this](const Notification &n) {
        const auto takes = n.objectAs<RecordList<Take>>();
        // The photos belong to takes, and a slate row whose take is among them is replaced by its
        // own clip. The clip stays the same; the replacement is there to have the row refreshed.
        for (int i = 0; i < shots_.size(); ++i)
            for (const auto &take : takes)
                if (shots_.at(i)->take && shots_.at(i)->take->takeUUID() == take->takeUUID())
                    slatesModel_->replaceClipAt(i, shots_.at(i));
    });
    // An item added to a lookup list anywhere is offered here at once.
    using Kind = LookupListAddition::Kind;
    using Handler = void (ShootDaysViewController::*)(const Notification &);
    for (const auto &[kind, name, handler] :
         {std::tuple{Kind::CameraMode,
                     "cameraModeTypeAdded:", Handler(&ShootDaysViewController::cameraModeTypeAdded)},
          std::tuple{Kind::ShotLook,
                     "shotLookTypeAdded:", Handler(&ShootDaysViewController::shotLookTypeAdded)},
          std::tuple{Kind::ShutterAngle,
                     "shutterAngleTypeAdded:", Handler(&ShootDaysViewController::shutterAngleTypeAdded)},
          std::tuple{Kind::FOrTStop,
                     "fOrTStopTypeAdded:", Handler(&ShootDaysViewController::fOrTStopTypeAdded)},
          std::tuple{Kind::FrameRate,
                     "frameRateTypeAdded:", Handler(&ShootDaysViewController::frameRateTypeAdded)},
          std::tuple{Kind::ISO, "isoTypeAdded:", Handler(&ShootDaysViewController::isoTypeAdded)},
          std::tuple{Kind::ColorTemperature, "colorTemperatureTypeAdded:",
                     Handler(&ShootDaysViewController::colorTemperatureTypeAdded)}}) {
        // A plain copy is made for the lambda below, since a structured binding cannot be captured
        // before C++20.
        const Handler h = handler;
        observe(LookupListAddition::addedNotification(kind), name,
                [this, h](const Notification &n) { (this->*h)(n); });
    }
    observe(KorvaneShotChangedInShotWindowNotification, "shotChangedInShotWindow:",
            [this](const Notification &n) { shotChangedInShotWindow(n.objectAs<std::shared_ptr<Shot>>()); });
    observe(KorvaneCamerasChangedInShotWindowNotification,
            "cameraChangedInShotWindow:", [this](const Notification &) { logPane_->loadSetups(); });
    observe(ScenesInShotChangedNotification,
            "scenesInShotChanged:", [this](const Notification &) { refreshScenes(); });
    // A scene credited anywhere (its own window, or the credit window of this day) shows here as soon as it
    // is stored: the loaded day's scenes and totals are read again, since a scene credited to the day from
    // its own window may not have been listed before.
    observe(KorvaneSceneCreditedNotification, "sceneCredited:", [this](const Notification &) {
        if (currentlyEditingShootDay_)
            refreshScenes();
    });
    observe(QStringLiteral("RefreshShootDayView"), "refreshWholeShootDayView:", [this](const Notification &) {
        // The day is kept by UUID because reading the list again can give it another row and
        // another record object. If it is no longer listed, the row is negative and no selection
        // is made. skipIt_ covers both the refresh and the selection that follows it.
        const QString current =
            currentlyEditingShootDay_ ? currentlyEditingShootDay_->stripBoardDayUUID() : QString();
        skipIt_ = true;
        listPane_->refreshShootDays();
        const int row = dayListModel_->rowOfStripBoardDayUUID(current);
        if (row >= 0)
            listPane_->selectRow(row);
        skipIt_ = false;
    });
    // Loads the day shown once more from the file, which brings in the new shot although it has no
    // clip with a camera yet.
    observe(KorvaneShotAddedNoCameraNotification, "shotAddedNoCamera:", [this](const Notification &) {
        setCurrentlyEditingShootDay(currentlyEditingShootDay_);
    });
    observe(KorvaneShotCompleteClipAddedNotification,
            "shotCompleteClipAdded:", [this](const Notification &n) {
                const auto clip = n.objectAs<std::shared_ptr<CompleteClip>>();
                // The checks depend on their order: onCurrentDay reads the clip's shot when the
                // clip has no day of its own, so a clip without a shot must be turned away first.
                // Clips of other days are ignored, as they have no row here.
                if (!clip || !clip->shot || !onCurrentDay(*clip))
                    return;
                // The shot's first row without a camera is its placeholder: the clip takes its place.
                for (int i = 0; i < shots_.size(); ++i) {
                    if (shots_.at(i)->shot->shotUUID() == clip->shot->shotUUID() && !shots_.at(i)->camera) {
                        slatesModel_->replaceClipAt(i, clip);
                        showClipTotals();
                        return;
                    }
                }
                // Reached when the shot has no row without a camera. If a shot has rows for
                // cameras A and B, a third clip is added at the end; if its one row had no camera,
                // the clip would have taken that row and the list would have kept its length.
                slatesModel_->appendClip(clip);
                showClipTotals();
            });
    observe(KorvaneWildTrackCompleteClipAddedNotification,
            "wildTrackCompleteClipAdded:", [this](const Notification &n) {
                // Wild tracks are not searched for a placeholder row: a clip that belongs to the
                // day goes to the end of the list.
                const auto clip = n.objectAs<std::shared_ptr<CompleteClip>>();
                if (!clip || !clip->shot || !onCurrentDay(*clip))
                    return;
                wildTracksModel_->appendClip(clip);
                showClipTotals();
            });
    const auto firstShot = [&](const QString &name, const char *handler, QLineEdit *field,
                               QString (StripBoardDay::*time)() const) {
        observe(name, handler, [this, field, time](const Notification &n) {
            // The test for null comes before the comparison because with no day shown
            // currentlyEditingShootDay_ is null too: two null pointers are equal, and the time
            // would be read from nothing.
            const auto day = n.objectAs<std::shared_ptr<StripBoardDay>>();
            // Only the very record shown.
            if (day && day == currentlyEditingShootDay_)
                field->setText(localizedTimeFromDate(((*day).*time)()));
        });
    };
    firstShot(FirstShotNotification, "firstShotHappened:", tfStartOfDayFirstShot,
              &StripBoardDay::firstShotTime);
    firstShot(FirstShotAfterLunchNotification, "firstShotAfterLunchHappened:", tfLunchFirstShot,
              &StripBoardDay::firstShotAfterLunchTime);
    firstShot(FirstShotAfterDinnerNotification, "firstShotAfterDinnerHappened:", tfDinnerFirstShot,
              &StripBoardDay::firstShotAfterDinnerTime);
}

bool ShootDaysViewController::onCurrentDay(const CompleteClip &clip) const
{
    // The day the clip carries goes before the day of its shot, which is used just when the clip
    // has none. In that case clip.shot must not be null, and the callers check this. With no day
    // shown the answer is false.
    const QString day = clip.shootDay ? clip.shootDay->stripBoardDayUUID() : clip.shot->stripBoardDayUUID();
    return currentlyEditingShootDay_ && day == currentlyEditingShootDay_->stripBoardDayUUID();
}

// Brings the rows of one shot up to date without reloading the day. A regular shot has its rows
// taken out and read afresh, since their number may have changed, and a wild track has its one row
// replaced. No shot at all, or a wild track not listed yet, leads to a full reload of the selected
// day.
void ShootDaysViewController::shotChangedInShotWindow(const std::shared_ptr<Shot> &shot)
{
    listPane_->configureShootDayButtons();
    if (!shot) {
        reloadSelectedDay();
        return;
    }
    if (!currentlyEditingShootDay_)
        return;
    if (shot->shotType() == Shot::regular()) {
        QList<int> positions;
        for (int i = 0; i < shots_.size(); ++i)
            if (shots_.at(i)->shot->shotUUID() == shot->shotUUID())
                positions << i;
        if (positions.isEmpty())
            return;
        // Each row leaves from its own place; the fresh rows go where the first one stood.
        for (int k = int(positions.size()) - 1; k >= 0; --k) {
            // Removal goes from the last position to the first, so the positions still to come
            // stay right. With rows 2, 5 and 6, taking out 2 first would move the others to 4 and
            // 5, and the wrong clips would go.
            slatesModel_->removeClipAt(positions.at(k));
        }
        // The clips of the day are read again and those of this shot picked out. If the shot has
        // moved to another day the list stays empty, and its rows are simply gone.
        CompleteClipList fresh;
        for (const auto &c : ShootDayClips::clipsForStripBoardDayUUID(
                 *production_, currentlyEditingShootDay_->stripBoardDayUUID(), false, true))
            if (c->shot->shotUUID() == shot->shotUUID())
                fresh << c;
        // New rows are put in one behind the other from the first old position. Old rows 2, 5 and
        // 6 with three fresh clips become rows 2, 3 and 4, so rows that were scattered end up
        // together.
        int at = positions.front();
        for (const auto &c : std::as_const(fresh)) {
            slatesModel_->insertClipAt(at, c);
            ++at;
        }
        showClipTotals();
        logPane_->loadSetups();
        return;
    }
    // The first clip of the wild track is enough. Its row is replaced by the same clip, so the
    // records in memory are used as they are and not read again from the file.
    const auto found = std::find_if(wildTracks_.begin(), wildTracks_.end(),
                                    [&](const auto &c) { return c->shot->shotUUID() == shot->shotUUID(); });
    if (found != wildTracks_.end()) {
        const int i = int(found - wildTracks_.begin());
        wildTracksModel_->replaceClipAt(i, *found);
    } else {
        reloadSelectedDay();
    }
    logPane_->loadSetups();
}

namespace {

// A list of one record type does not convert to a list of the base type, although its elements do.
// The elements are therefore put over one by one, which lets one offerLookupItems serve lists of
// different types.
template <class T> RecordList<Record> asRecords(const RecordList<T> &list)
{
    RecordList<Record> items;
    for (const auto &item : list)
        items << item;
    return items;
}

// Gives the records back without deleting them and then empties the list. The order matters,
// because an emptied list would have nothing left to release.
template <class T> void handBack(RecordList<T> &list)
{
    releaseRecords(list, false);
    list.clear();
}

} // namespace

void ShootDaysViewController::offerLookupItems(const QString &column, const RecordList<Record> &items)
{
    // An empty list removes the column's entry, so lookupItems_ holds no empty ones. The models
    // are still told, with the empty list, because otherwise their cells would go on offering
    // records that were handed back.
    if (items.isEmpty())
        lookupItems_.remove(column);
    else
        lookupItems_.insert(column, items);
    for (ShootDayClipRowsModel *model : {slatesModel_, wildTracksModel_})
        model->setLookupItems(column, items);
}

void ShootDaysViewController::refreshLookupLists()
{
    refreshShotLookTypes();
    refreshCameraTypes();
    refreshISOTypes();
    refreshTakeTypes();
    refreshSelectTypes();
    refreshFrameRateTypes();
    refreshCameraModeTypes();
    refreshShutterAngleTypes();
    refreshColorTemperatureTypes();
    refreshFOrTStopTypes();
    // Set after the ten lists are read, together with the version of the database rows at that
    // moment. windowWillClose clears the mark when it hands the lists back.
    lookupListsFilled_ = true;
    lookupListsReadAt_ = production_ ? production_->database()->rowsVersion() : Database::RowsVersion{};
}

// Each list is handed back and fetched again (by sort order or by title, its blank first where the cells
// offer "none"), then offered to the column's combo cells, which redraw.
#define KORVANE_LOOKUP_CACHE(Name, list, column, blank, byTitle)                                             \
    void ShootDaysViewController::refresh##Name()                                                            \
    {                                                                                                        \
        refreshLookupList(                                                                                   \
            list, [this](auto &l) { production_->retain##Name##All(l); }, blank, byTitle);                   \
        offerLookupItems(QStringLiteral(column), asRecords(list));                                           \
    }                                                                                                        \
    void ShootDaysViewController::cleanHouse##Name()                                                         \
    {                                                                                                        \
        handBack(list);                                                                                      \
        offerLookupItems(QStringLiteral(column), {});                                                        \
    }
// A line here makes a refresh and a cleanHouse method. ISOTypes gives refreshISOTypes, which reads
// through retainISOTypesAll and offers the result to the column "iso", and cleanHouseISOTypes. The
// last two arguments ask for a leading blank and for order by title; take types alone go without
// the blank. A new list also needs its call in refreshLookupLists and its cleanup in
// windowWillClose.
KORVANE_LOOKUP_CACHE(ShotLookTypes, shotLookTypes_, "shotLookDescription", true, false)
KORVANE_LOOKUP_CACHE(CameraTypes, cameraTypes_, "cameraTypeDescription", true, false)
KORVANE_LOOKUP_CACHE(ISOTypes, isoTypes_, "iso", true, true)
KORVANE_LOOKUP_CACHE(TakeTypes, takeTypes_, "takeType", false, false)
KORVANE_LOOKUP_CACHE(SelectTypes, selectTypes_, "selectTypeDescription", true, false)
KORVANE_LOOKUP_CACHE(FrameRateTypes, frameRateTypes_, "frameRate", true, true)
KORVANE_LOOKUP_CACHE(CameraModeTypes, cameraModeTypes_, "cameraMode", true, true)
KORVANE_LOOKUP_CACHE(ShutterAngleTypes, shutterAngleTypes_, "shutterAngle", true, true)
KORVANE_LOOKUP_CACHE(ColorTemperatureTypes, colorTemperatureTypes_, "colorTemperature", true, true)
KORVANE_LOOKUP_CACHE(FOrTStopTypes, fOrTStopTypes_, "fOrTStop", true, true)
#undef KORVANE_LOOKUP_CACHE

// This window's own typed-value path has put its new item in the list already.
#define KORVANE_LOOKUP_ADDED(handler, Name)                                                                  \
    void ShootDaysViewController::handler(const Notification &notification)                                  \
    {                                                                                                        \
        if (notification.objectAs<QObject *>() != this)                                                      \
            refresh##Name();                                                                                 \
    }
KORVANE_LOOKUP_ADDED(cameraModeTypeAdded, CameraModeTypes)
KORVANE_LOOKUP_ADDED(shotLookTypeAdded, ShotLookTypes)
KORVANE_LOOKUP_ADDED(shutterAngleTypeAdded, ShutterAngleTypes)
KORVANE_LOOKUP_ADDED(fOrTStopTypeAdded, FOrTStopTypes)
KORVANE_LOOKUP_ADDED(frameRateTypeAdded, FrameRateTypes)
KORVANE_LOOKUP_ADDED(isoTypeAdded, ISOTypes)
KORVANE_LOOKUP_ADDED(colorTemperatureTypeAdded, ColorTemperatureTypes)
#undef KORVANE_LOOKUP_ADDED

bool ShootDaysViewController::oweInsertsChanged(int row, bool on)
{
    // The model calls this through its owe-inserts handler and uses the result as the answer to
    // the change, so a row outside the list is turned down with false before any record is
    // touched.
    if (row < 0 || row >= scenes_.size())
        return false;
    return guarded(QStringLiteral("oweInsertsChanged:"), [&] {
        const auto &scene = scenes_.at(row);
        // A flag that already has the wanted value ends the work before a transaction is opened,
        // so the file is not written for nothing.
        if (scene->oweInsertsFlag() == on)
            return;
        Transaction transaction(production_->database());
        scene->setOweInsertsFlag(on);
        scene->save();
        transaction.commit();
    });
}

void ShootDaysViewController::configureWeather()
{
    // Read-only still lets the user select and copy the notes, which disabling the field would
    // prevent. This is set again for each day, because the right to edit depends on the strip
    // board's unit.
    tfWeatherNotes->setReadOnly(!userMayEditDays());
}

void ShootDaysViewController::showNotesForDay()
{
    if (!tbTabs)
        return;
    // Runs the tab's selection code by hand. When the day changes while the same tab stays in
    // front, QTabWidget emits no currentChanged, and the notes would go on showing the previous
    // day.
    tabViewDidSelectTabViewItem(tbTabs->currentIndex());
}

void ShootDaysViewController::tabViewDidSelectTabViewItem(int index)
{
    guarded(QStringLiteral("tabView:didSelectTabViewItem:"), [&] {
        QWidget *tab = tbTabs->widget(index);
        // An index of -1, which QTabWidget uses when there is no current tab, gives no widget and
        // ends here.
        if (!tab)
            return;
        const QString identifier = tab->objectName();
        const QStringList notesTabs{QStringLiteral("productionTab"), QStringLiteral("editorNotesTab"),
                                    QStringLiteral("onSetNotesTab")};
        // The position in notesTabs decides the kind of note: "editorNotesTab" is at index 1 and
        // gives kind 2. A tab that is not in the list gives -1 + 1 = 0, which means no notes tab.
        // Reordering the names would therefore show the wrong notes under a caption.
        const int kind = int(notesTabs.indexOf(identifier)) + 1;
        if (kind > 0) {
            if (!sceneNotesViewController_)
                sceneNotesViewController_ = new SceneNotesViewController(production_, this);
            // Adding the view to this tab's layout takes it out of the tab it was in before, since
            // a widget has one parent. That is how one notes controller, made when first needed,
            // serves three tabs. It is told the day before the kind.
            tab->layout()->addWidget(sceneNotesViewController_->view());
            sceneNotesViewController_->setStripBoardDay(currentlyEditingShootDay_);
            sceneNotesViewController_->setStripBoardDayNoteType(kind);
        } else if (identifier == QLatin1String("weatherTab")) {
            configureWeather();
        } else if (identifier == QLatin1String("setupsTab")) {
            logPane_->fillSetups();
        }
    });
}

void ShootDaysViewController::creditScene(int row)
{
    // Crediting writes the scene's credits: only those who may edit the day's log may.
    if (row < 0 || row >= scenes_.size() || !userMayEditDays())
        return;
    guarded(QStringLiteral("creditScene:"), [&] {
        SceneCreditWindowController credit(QStringLiteral("SceneCreditWindowController"), production_,
                                           scenes_.at(row), currentlyEditingShootDay_);
        // The window runs modally, so the lines below wait until it is done. Meanwhile a
        // sceneCredited: notification may already have read scenes_ again. The list is still
        // refreshed afterwards, however the window was left, and the row number must not be used
        // past this point.
        credit.runModal();
        credit.close();
        refreshScenes();
    });
}

std::shared_ptr<CompleteClip> ShootDaysViewController::clipOfSelectedRow(QObject *table,
                                                                         const CompleteClipList &clips) const
{
    // The sender has to be one of the clip tables. Another kind of object, or a table that has no
    // model yet and so no selection model, gives no clip.
    auto *view = qobject_cast<QTableView *>(table);
    if (!view || !view->selectionModel())
        return nullptr;
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    const int row = rows.isEmpty() ? -1 : rows.front().row();
    // Row 0 of a clip table is not a clip, so clips start at row 1. With four clips the valid rows
    // are 1 to 4, and row 3 stands for clips.at(2). No selection gives -1 and falls out of the
    // range, as row 0 does.
    return row >= 1 && row <= clips.size() ? clips.at(row - 1) : nullptr;
}

void ShootDaysViewController::editShot(QObject *sender)
{
    guarded(QStringLiteral("editShot:"), [&] {
        // The sender is the table whose row was chosen. Row 0, no selection or a document that is
        // gone leaves nothing to open, and the call ends quietly.
        if (const auto clip = clipOfSelectedRow(sender, shots_); clip && document_)
            ShotWindowController::openShotOnShootDay(document_, clip, currentlyEditingShootDay_);
    });
}

void ShootDaysViewController::editWildTrack(QObject *sender)
{
    guarded(QStringLiteral("editWildTrack:"), [&] {
        if (const auto clip = clipOfSelectedRow(sender, wildTracks_); clip && document_)
            ShotWindowController::openWildTrackOnShootDay(document_, clip, currentlyEditingShootDay_);
    });
}

// ---- slates and wild tracks of the day ----

void ShootDaysViewController::addSlate(QObject *)
{
    // The local pointer keeps the day's record alive while the question below waits for an answer.
    const auto day = currentlyEditingShootDay_;
    if (!day)
        return;
    guarded(QStringLiteral("addSlate:"), [&] {
        // Answers are numbered from 1 in the order of the buttons. Here YES is 1 and NO is 2, so 2
        // means leave; changing the order of the buttons means changing the last argument and the
        // test as well.
        const int answer =
            confirm(QStringLiteral("MESSAGE1018TITLE"),
                    QStringLiteral("Are you sure you want to add a shot to shoot day: %1").arg(day->title()),
                    {QStringLiteral("YES"), QStringLiteral("NO")}, 2);
        if (answer == 2)
            return;
        // The button is offered for a day without clips. It goes away as soon as the first slate
        // is on its way, and showClipTotals decides about it again at the next change.
        cmdStartShooting->hide();
        openNewShotWindow(ShotWindowController::SlateShot);
    });
}

void ShootDaysViewController::addWildTrack(QObject *)
{
    const auto day = currentlyEditingShootDay_;
    if (!day)
        return;
    guarded(QStringLiteral("addWildTrack:"), [&] {
        // The buttons stand the other way round than in addSlate: NO is 1 and YES is 2, and so 1
        // means leave. The test cannot be copied from one method to the other.
        const int answer = confirm(
            QStringLiteral("Add Wild Track"),
            QStringLiteral("Are you sure you want to add a wild track to shoot day: %1").arg(day->title()),
            {QStringLiteral("NO"), QStringLiteral("YES")}, 1);
        if (answer == 1)
            return;
        openNewShotWindow(ShotWindowController::WildTrackShot);
    });
}

void ShootDaysViewController::openNewShotWindow(int shotType)
{
    if (!document_)
        return;
    // initWithWindowNibName:delegate:production:takeUUID:onShootDay:forShotType: with no take: a new shot.
    auto *controller = new ShotWindowController(QStringLiteral("ShotWindowController"), document_,
                                                production_, QString(), currentlyEditingShootDay_, shotType);
    // Nothing here keeps the pointer; the controller is entered with the document, and that is
    // done before its window appears.
    document_->addWindowController(controller);
    controller->showWindow();
}

// ---- day actions ----

// ---- clip drops ----

bool ShootDaysViewController::windowShouldClose()
{
    bool moved = false;
    // Brings a table back to its first row and notes that it moved. The index at the point (1, 1)
    // is the row visible at the top left: if that is row 12 the table scrolls, if it is row 0
    // nothing happens. Tables without rows are passed over.
    const auto scrollBack = [&](QAbstractItemView *table, bool hasRows) {
        if (!hasRows)
            return;
        const QModelIndex top = table->indexAt(QPoint(1, 1));
        if (top.isValid() && top.row() > 0) {
            table->scrollToTop();
            moved = true;
        }
    };
    scrollBack(lstSlates, !shots_.isEmpty());
    scrollBack(lstScenes, !scenes_.isEmpty());
    scrollBack(lstSetups, !setups_.isEmpty());
    scrollBack(lstWildTracks, !wildTracks_.isEmpty());
    // False means that something was scrolled, not that closing is refused for good: the window
    // controller then closes by itself a moment later. The four tables are handled before the
    // answer is given, so they go back together in one attempt.
    return !moved;
}

void ShootDaysViewController::windowWillClose()
{
    // Open edits are stored first, while the day they belong to is still set; a few lines further
    // down it is reset.
    commitPendingHeaderEdits();
    // Observers go before the lists are emptied. A notification arriving in between would
    // otherwise read scenes or lookup lists again into a window that is closing.
    NotificationCenter::defaultCenter().removeObserver(this);
    cleanHouseISOTypes();
    cleanHouseTakeTypes();
    cleanHouseSelectTypes();
    cleanHouseCameraTypes();
    cleanHouseShotLookTypes();
    cleanHouseFrameRateTypes();
    cleanHouseCameraModeTypes();
    cleanHouseShutterAngleTypes();
    cleanHouseFOrTStopTypes();
    cleanHouseColorTemperatureTypes();
    lookupListsFilled_ = false;
    // With the day reset first, code that runs during the cleanup finds no current day and has
    // nothing to refresh.
    currentlyEditingShootDay_.reset();
    listPane_->cleanHouseDays();
    cleanHouseForShootDay();
    // The notes controller exists just when a notes tab was opened, so a window closed without
    // that has nothing to clean here.
    if (sceneNotesViewController_)
        sceneNotesViewController_->cleanHouse();
}
