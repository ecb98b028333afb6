#include "shootdays/ShootDaysViewController.h"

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
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            ended_();
        return false;
    }

private:
    std::function<void()> ended_;
};

// Two tables on one model: the fixed one shows the first `fixedColumns` columns, the other the rest; they
// share the selection and scroll together.
void pairTables(QTableView *fixed, QTableView *scrolling, QAbstractItemModel *model, int fixedColumns)
{
    fixed->setModel(model);
    scrolling->setModel(model);
    scrolling->setSelectionModel(fixed->selectionModel());
    for (int c = 0; c < model->columnCount(); ++c) {
        fixed->setColumnHidden(c, c >= fixedColumns);
        scrolling->setColumnHidden(c, c < fixedColumns);
    }
    for (QTableView *t : {fixed, scrolling}) {
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->verticalHeader()->hide();
    }
    fixed->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QObject::connect(scrolling->verticalScrollBar(), &QScrollBar::valueChanged, fixed->verticalScrollBar(),
                     &QScrollBar::setValue);
    QObject::connect(fixed->verticalScrollBar(), &QScrollBar::valueChanged, scrolling->verticalScrollBar(),
                     &QScrollBar::setValue);
}

int clipColumnOf(const QString &identifier)
{
    return ShootDayClipRowsModel::columnOf(identifier);
}

// Rows as tall as their model measured them, in both tables of a pair (all rows when rows is empty).
template <class Model>
void applyRowHeights(const Model *model, std::initializer_list<QTableView *> tables, const QList<int> &rows)
{
    for (QTableView *t : tables) {
        QHeaderView *header = t->verticalHeader();
        header->setMinimumSectionSize(1);
        // The header repaints once, when all its rows have their heights: a header that updates works out
        // where each resized row now stands on the screen, which after a row above it changed means every
        // row's place again, and a long day's rows would cost the square of their number.
        const bool updates = header->updatesEnabled();
        header->setUpdatesEnabled(false);
        const auto repaint = qScopeGuard([&] { header->setUpdatesEnabled(updates); });
        if (rows.isEmpty()) {
            header->setDefaultSectionSize(model->rowHeight());
            for (int r = 0; r < model->rowCount(); ++r)
                if (const int h = model->heightOfRow(r); h != header->sectionSize(r))
                    header->resizeSection(r, h);
        } else {
            for (const int r : rows)
                if (r >= 0 && r < model->rowCount())
                    header->resizeSection(r, model->heightOfRow(r));
        }
    }
}

QLineEdit *timeField(QWidget *parent, const char *name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    // Wide enough for a time with seconds and its AM/PM ("07:00:00 PM"), with the field's frame and margins.
    const int widest = field->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00 PM")) + 16;
    field->setMinimumWidth(widest);
    field->setMaximumWidth(std::max(110, widest));
    return field;
}

} // namespace

ShootDaysViewController::ShootDaysViewController(ProductionDocument *document,
                                                 std::shared_ptr<Production> production, QObject *parent)
    : ViewController(QStringLiteral("ShootDaysViewController"), parent), document_(document),
      production_(std::move(production))
{
    view();
    observeOtherWindows();
}

ShootDaysViewController::~ShootDaysViewController()
{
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

    // The day list.
    auto *left = new QWidget(splitter);
    left_ = left;
    auto *leftLayout = new QVBoxLayout(left);
    lblShootDays = new QLabel(localized(QStringLiteral("Shoot Days")), left);
    lstShootDays = new QListView(left);
    lstShootDays->setObjectName(QStringLiteral("lstShootDays"));
    lstShootDays->setWordWrap(true);
    lstShootDays->setSelectionMode(QAbstractItemView::SingleSelection);
    lstShootDays->setAcceptDrops(true);
    lstShootDays->setDragDropMode(QAbstractItemView::DropOnly);
    lstShootDays->setDropIndicatorShown(true);
    lstShootDays->setMinimumWidth(220);
    dayListModel_ = new ShootDayListModel(production_, this, this);
    dayListModel_->setTextFont(lstShootDays->font());
    dayListModel_->setTextWidth(200);
    lstShootDays->setModel(dayListModel_);
    connect(lstShootDays->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { tableViewSelectionDidChange(); });
    auto *dayButtons = new QHBoxLayout;
    const auto button = [&](QPushButton *&b, const char *name, const QString &caption) {
        b = new QPushButton(caption, left);
        b->setObjectName(QString::fromLatin1(name));
        dayButtons->addWidget(b);
    };
    button(cmdShootDayAdd, "cmdShootDayAdd", QStringLiteral("+"));
    button(cmdShootDayDelete, "cmdShootDayDelete", QStringLiteral("-"));
    button(cmdShootDayUp, "cmdShootDayUp", localized(QStringLiteral("Up")));
    button(cmdShootDayDown, "cmdShootDayDown", localized(QStringLiteral("Down")));
    leftLayout->addWidget(lblShootDays);
    leftLayout->addWidget(lstShootDays);
    leftLayout->addLayout(dayButtons);
    connect(cmdShootDayAdd, &QPushButton::clicked, this, [this] { addShootDay(cmdShootDayAdd); });
    connect(cmdShootDayDelete, &QPushButton::clicked, this, [this] { deleteShootDay(cmdShootDayDelete); });
    connect(cmdShootDayUp, &QPushButton::clicked, this, [this] { shootDayUp(cmdShootDayUp); });
    connect(cmdShootDayDown, &QPushButton::clicked, this, [this] { shootDayDown(cmdShootDayDown); });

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
    int timecodeTag = 1;
    for (const char *caption :
         {"Timecode Log...", "Timecode Log by Camera Roll...", "Timecode Log with Photos...",
          "Timecode Log with Photos by Camera Roll..."}) {
        QAction *action = reports->addAction(localized(QString::fromLatin1(caption)));
        action->setData(timecodeTag++);
        connect(action, &QAction::triggered, this, [this, action] {
            if (document_)
                document_->menuRDailyTimecodeLog(action);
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
    connect(cmdEditDate, &QPushButton::clicked, this, [this] { editShootDate(cmdEditDate); });
    connect(tfTitle, &QLineEdit::editingFinished, this, [this] { controlTextDidEndEditing(tfTitle); });

    tbTabs = new QTabWidget(vShootDayBackground);
    tbTabs->setObjectName(QStringLiteral("tbTabs"));
    right->addWidget(tbTabs);

    // Slates and wild tracks: row 0 of each table is the search row.
    const auto clipsTab = [&](const char *identifier, const QString &caption, QTableView *&fixed,
                              QTableView *&scrolling, ShootDayClipRowsModel *model, QLabel *&totalShots,
                              QLabel *&totalClips, QPushButton *&add, const char *addName,
                              QPushButton *&remove, const char *removeName, QPushButton *&searchSwitch,
                              const char *switchName, QPushButton *&clear, const char *clearName) {
        auto *tab = new QWidget;
        tab->setObjectName(QString::fromLatin1(identifier));
        auto *tabLayout = new QVBoxLayout(tab);
        auto *tables = new QHBoxLayout;
        fixed = new QTableView(tab);
        scrolling = new QTableView(tab);
        pairTables(fixed, scrolling, model, ShootDayClipRowsModel::fixedColumnCount());
        for (QTableView *t : {fixed, scrolling}) {
            t->setItemDelegate(clipDelegate_);
            t->setWordWrap(true);
            t->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
        }
        fixed->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        tables->addWidget(fixed);
        tables->addWidget(scrolling, 1);
        tabLayout->addLayout(tables);
        auto *totalsRow = new QHBoxLayout;
        totalShots = new QLabel(tab);
        totalClips = new QLabel(tab);
        totalsRow->addWidget(totalShots);
        totalsRow->addWidget(totalClips);
        totalsRow->addStretch();
        // The search switch and its clear button (shown while searching is on).
        searchSwitch = new QPushButton(localized(QStringLiteral("Search")), tab);
        searchSwitch->setObjectName(QString::fromLatin1(switchName));
        searchSwitch->setCheckable(true);
        totalsRow->addWidget(searchSwitch);
        clear = new QPushButton(localized(QStringLiteral("Clear Search")), tab);
        clear->setObjectName(QString::fromLatin1(clearName));
        clear->hide();
        totalsRow->addWidget(clear);
        add = new QPushButton(QStringLiteral("+"), tab);
        add->setObjectName(QString::fromLatin1(addName));
        totalsRow->addWidget(add);
        remove = new QPushButton(QStringLiteral("-"), tab);
        remove->setObjectName(QString::fromLatin1(removeName));
        remove->hide();
        totalsRow->addWidget(remove);
        tabLayout->addLayout(totalsRow);
        tbTabs->addTab(tab, caption);
    };
    slatesModel_ = new ShootDayClipRowsModel(shots_, ShootDayClipRowsModel::Slates, this);
    wildTracksModel_ = new ShootDayClipRowsModel(wildTracks_, ShootDayClipRowsModel::WildTracks, this);
    clipDelegate_ = new TakeTableDelegate(this);
    clipsTab("slatesTab", localized(QStringLiteral("Slates")), lstSlatesFixed, lstSlates, slatesModel_,
             lblTotalSlateShots, lblTotalSlateClips, cmdSlateAdd, "cmdSlateAdd", cmdSlateDelete,
             "cmdSlateDelete", cmdEnableSearching, "cmdEnableSearching", cmdClearSearchCriteria,
             "cmdClearSearchCriteria");
    cmdSlateAdd->setToolTip(localized(QStringLiteral("Add a slate to this shoot day")));
    lstSlatesFixed->setObjectName(QStringLiteral("lstSlatesFixed"));
    lstSlates->setObjectName(QStringLiteral("lstSlates"));
    cmdStartShooting =
        new QPushButton(localized(QStringLiteral("Start Shooting")), lstSlates->parentWidget());
    cmdStartShooting->setObjectName(QStringLiteral("cmdStartShooting"));
    lstSlates->parentWidget()->layout()->addWidget(cmdStartShooting);
    // Starting to shoot is starting the day's first slate.
    connect(cmdStartShooting, &QPushButton::clicked, this, [this] { addSlate(cmdStartShooting); });
    connect(cmdSlateAdd, &QPushButton::clicked, this, [this] { addSlate(cmdSlateAdd); });
    // Slate rows are dragged from the fixed table onto a day of the list.
    lstSlatesFixed->setDragEnabled(true);
    lstSlatesFixed->setDragDropMode(QAbstractItemView::DragOnly);
    lstSlatesFixed->setDefaultDropAction(Qt::MoveAction);
    clipsTab("wildTracksTab", localized(QStringLiteral("Wild Tracks")), lstWildTracksFixed, lstWildTracks,
             wildTracksModel_, lblTotalWildTracks, lblTotalWildTrackClips, cmdWildTrackAdd, "cmdWildTrackAdd",
             cmdWildTrackDelete, "cmdWildTrackDelete", cmdEnableWildTrackSearching,
             "cmdEnableWildTrackSearching", cmdClearWildTracksSearchCriteria,
             "cmdClearWildTracksSearchCriteria");
    cmdWildTrackAdd->setToolTip(localized(QStringLiteral("Add a wild track to this shoot day")));
    // Wild-track rows are dragged from their fixed table as the slate rows are.
    lstWildTracksFixed->setDragEnabled(true);
    lstWildTracksFixed->setDragDropMode(QAbstractItemView::DragOnly);
    lstWildTracksFixed->setDefaultDropAction(Qt::MoveAction);
    connect(cmdWildTrackAdd, &QPushButton::clicked, this, [this] { addWildTrack(cmdWildTrackAdd); });
    connect(cmdSlateDelete, &QPushButton::clicked, this, [this] { deleteSlate(cmdSlateDelete); });
    connect(cmdWildTrackDelete, &QPushButton::clicked, this, [this] { deleteWildTrack(cmdWildTrackDelete); });
    connect(cmdEnableSearching, &QPushButton::clicked, this,
            [this] { searchSlatesChanged(cmdEnableSearching); });
    connect(cmdEnableWildTrackSearching, &QPushButton::clicked, this,
            [this] { searchWildTracksChanged(cmdEnableWildTrackSearching); });
    connect(cmdClearSearchCriteria, &QPushButton::clicked, this,
            [this] { clearSearchCriteria(cmdClearSearchCriteria); });
    connect(cmdClearWildTracksSearchCriteria, &QPushButton::clicked, this,
            [this] { clearSearchCriteriaWildTracks(cmdClearWildTracksSearchCriteria); });
    lstWildTracksFixed->setObjectName(QStringLiteral("lstWildTracksFixed"));
    lstWildTracks->setObjectName(QStringLiteral("lstWildTracks"));
    // The wild-track tables show what a wild track has: no camera settings.
    for (const QString &column : {QStringLiteral("editorDescription"),
                                  QStringLiteral("lens"),
                                  QStringLiteral("filter"),
                                  QStringLiteral("fOrTStop"),
                                  QStringLiteral("lensHeight"),
                                  QStringLiteral("characterDistance"),
                                  QStringLiteral("frameRate"),
                                  QStringLiteral("shutterAngle"),
                                  QStringLiteral("colorTemperature"),
                                  QStringLiteral("iso"),
                                  QStringLiteral("cameraMode"),
                                  QStringLiteral("shotLookDescription"),
                                  QStringLiteral("effects"),
                                  QStringLiteral("interocular"),
                                  QStringLiteral("inclination"),
                                  QStringLiteral("tilt"),
                                  QStringLiteral("gps"),
                                  QStringLiteral("vfx"),
                                  QStringLiteral("vfxNotes"),
                                  QStringLiteral("showPhotos"),
                                  QStringLiteral("shotType"),
                                  QStringLiteral("setup"),
                                  QStringLiteral("cameraRoll"),
                                  QStringLiteral("clipNumber")})
        lstWildTracks->setColumnHidden(clipColumnOf(column), true);
    lstWildTracksFixed->setColumnHidden(clipColumnOf(QStringLiteral("cameraTypeDescription")), true);
    setUpClipTables();
    fitClipColumns();
    // A double click opens the row's shot window; the fixed wild-track table has no double action.
    for (QTableView *t : {lstSlatesFixed, lstSlates})
        connect(t, &QTableView::doubleClicked, this, [this, t] { editShot(t); });
    connect(lstWildTracks, &QTableView::doubleClicked, this, [this] { editWildTrack(lstWildTracks); });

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
    connect(lstScenes->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section) { tableViewColumnDidResize(lstScenes, section); });
    lstScenesFixed->setFixedWidth(172);
    pair->addWidget(lstScenesFixed);
    pair->addWidget(lstScenes, 1);
    scenesLayout->addLayout(pair);
    auto *totals = new QHBoxLayout;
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
    tfWeatherNotes->installEventFilter(
        new EndOfEditingFilter(tfWeatherNotes, [this] { controlTextDidEndEditing(tfWeatherNotes); }));
    tbTabs->addTab(weatherTab, localized(QStringLiteral("Weather")));

    for (const auto &[identifier, caption] :
         {std::pair{"productionTab", "Production Notes"}, std::pair{"editorNotesTab", "Editor Notes"},
          std::pair{"onSetNotesTab", "On Set Notes"}}) {
        auto *tab = new QWidget;
        tab->setObjectName(QString::fromLatin1(identifier));
        new QVBoxLayout(tab);
        tbTabs->addTab(tab, localized(QString::fromLatin1(caption)));
    }
    connect(tbTabs, &QTabWidget::currentChanged, this,
            [this](int index) { tabViewDidSelectTabViewItem(index); });

    splitter->setStretchFactor(1, 1);
    vShootDayBackground->hide();
    cmdShootDayDelete->hide();
    cmdShootDayUp->hide();
    cmdShootDayDown->hide();
    root->resize(1000, 620);
    return root;
}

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
        const bool episodes = production_ && production_->totalEpisodes() >= 2;
        lstScenesFixed->setColumnHidden(ShootDayScenesModel::columnOf(QStringLiteral("episode")), !episodes);
        lstScenesFixed->setFixedWidth(episodes ? 172 : 88);
        if (!production_)
            return;
        const bool editorDescription =
            production_->settingValueForKey(KORVANEUseEditorDescriptionFlag) != QLatin1String("0");
        for (QTableView *t : {lstSlatesFixed, lstWildTracksFixed})
            t->setColumnHidden(clipColumnOf(QStringLiteral("shotEpisode")), !episodes);
        const bool hideClipNumbers = production_->settingValueForKey(KORVANEHideClipNumbers).toInt() == 1;
        lstSlates->setColumnHidden(clipColumnOf(QStringLiteral("editorDescription")), !editorDescription);
        lstSlates->setColumnHidden(clipColumnOf(QStringLiteral("clipNumber")), hideClipNumbers);
        fitClipColumns();
        measureClipTables();
    });
}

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

void ShootDaysViewController::refreshShootDays()
{
    guarded(QStringLiteral("refreshShootDays"), [&] {
        // The days given back stay in memory until the list is fetched again, so the fetch finds them
        // and reads their rows into them rather than making every record anew.
        const RecordList<StripBoardDay> previous = shootDays_;
        cleanHouseDays();
        if (!production_)
            return;
        // One read of the file: its lock is taken once for all the statements, not once each.
        Transaction reading(production_->database());
        RecordList<StripBoard> boards;
        production_->retainActiveAndApprovedStripBoards(boards);
        // The lookup lists are read again only when the file changed since they were read: a refresh of an
        // unchanged file would read the same items. (Taken with the read under way, the version is the
        // file's as it stands, other connections' commits included.)
        const Database::RowsVersion now = production_->database()->rowsVersion();
        if (!lookupListsFilled_ || now.local == 0 || now != lookupListsReadAt_)
            refreshLookupLists();
        for (const auto &board : std::as_const(boards))
            production_->retainAccountingStripBoardDaysForStripBoardUUID(shootDays_, board->stripBoardUUID());
        refreshShootDaysListForGroupOrderChange();
        production_->releaseStripBoardsAlsoDeleting(boards, false);
        reading.commit();
    });
}

void ShootDaysViewController::cleanHouseDays()
{
    if (production_)
        production_->releaseStripBoardDaysAlsoDeleting(shootDays_, false);
    shootDays_.clear();
    const QSignalBlocker blocker(lstShootDays->selectionModel());
    dayListModel_->clear();
}

void ShootDaysViewController::refreshShootDaysListForGroupOrderChange()
{
    // By report group (the stored texts read as the whole numbers they are, so a day without one is in
    // group 0, first), then by the sort order of the day's unit, then by the day's own order.
    RecordList<Unit> units;
    production_->retainUnitsAll(units);
    QHash<QString, qint64> unitOrder;
    for (const auto &unit : std::as_const(units))
        unitOrder.insert(unit->unitUUID(), unit->sortOrder());
    production_->releaseUnitsAlsoDeleting(units, false);
    struct Key {
        qint64 group, unit, order;
        bool operator<(const Key &o) const
        {
            return std::tie(group, unit, order) < std::tie(o.group, o.unit, o.order);
        }
    };
    // Each day's key is worked out once, not at every comparison.
    std::vector<std::pair<Key, std::shared_ptr<StripBoardDay>>> keyed;
    keyed.reserve(size_t(shootDays_.size()));
    for (const auto &d : std::as_const(shootDays_))
        keyed.push_back(
            {Key{d->reportGroupNumber(), unitOrder.value(d->unitUUID(), std::numeric_limits<qint64>::max()),
                 d->sortOrder()},
             d});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (qsizetype i = 0; i < shootDays_.size(); ++i)
        shootDays_[i] = keyed[size_t(i)].second;
    const QSignalBlocker blocker(lstShootDays->selectionModel());
    dayListModel_->setTextWidth(std::max(lstShootDays->viewport()->width(), 200));
    dayListModel_->setShootDays(shootDays_);
}

std::shared_ptr<StripBoardDay> ShootDaysViewController::selectedDay() const
{
    const QModelIndexList rows = lstShootDays->selectionModel()->selectedRows();
    return rows.isEmpty() ? nullptr : dayListModel_->dayAtRow(rows.front().row());
}

void ShootDaysViewController::configureShootDayButtons()
{
    cmdShootDayUp->setEnabled(false);
    cmdShootDayDown->setEnabled(false);
    const auto day = selectedDay();
    if (!day || !userMayEditDays()) {
        cmdShootDayDelete->hide();
        return;
    }
    cmdShootDayDelete->show();
    cmdShootDayUp->setEnabled(day->reportGroupNumber() >= 2);
    cmdShootDayDown->setEnabled(!shootDays_.isEmpty() &&
                                day->reportGroupNumber() <= shootDays_.back()->reportGroupNumber());
}

void ShootDaysViewController::selectRow(int row)
{
    if (row < 0) {
        lstShootDays->selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = dayListModel_->index(row);
    lstShootDays->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    lstShootDays->setCurrentIndex(index);
    lstShootDays->scrollTo(index);
}

void ShootDaysViewController::tableViewSelectionDidChange()
{
    if (skipIt_ || shootDays_.isEmpty())
        return;
    const QModelIndexList rows = lstShootDays->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    const int row = rows.front().row();
    if (dayListModel_->isHeaderRow(row)) {
        skipIt_ = true;
        selectRow(lastSelectedShootDayRow_);
        skipIt_ = false;
        return;
    }
    lastSelectedShootDayRow_ = row;
    setCurrentlyEditingShootDay(dayListModel_->dayAtRow(row));
}

void ShootDaysViewController::setCurrentlyEditingShootDay(const std::shared_ptr<StripBoardDay> &day)
{
    // The clip tables hear of the change once, after the new day is in: emptied first, they would lose
    // their place.
    // An edit still open in the header belongs to the day it was typed for.
    commitPendingHeaderEdits();
    slatesModel_->beginRefill();
    wildTracksModel_->beginRefill();
    guarded(QStringLiteral("setCurrentlyEditingShootDay:"), [&] {
        // The clip tables keep their place from day to day: emptying them would send them to the top.
        const int slatesTop = lstSlates->verticalScrollBar()->value();
        const int wildTracksTop = lstWildTracks->verticalScrollBar()->value();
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
        if (currentlyEditingShootDay_)
            cleanHouseForShootDay();
        currentlyEditingShootDay_ = day;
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
        currentlyEditingStripBoard_ = production_->getStripBoardForUUID(day->stripBoardUUID());
        cmdShootDayUp->hide();
        cmdShootDayDown->hide();
        if (!userMayEditDays()) {
            cmdShootDayDelete->hide();
        } else {
            cmdShootDayDelete->show();
            // The day of the selected row, else the day being loaded.
            const auto listed = selectedDay() ? selectedDay() : day;
            cmdShootDayUp->setVisible(listed->reportGroupNumber() >= 2);
            cmdShootDayDown->setVisible(!shootDays_.isEmpty() && listed->reportGroupNumber() <=
                                                                     shootDays_.back()->reportGroupNumber());
            cmdShootDayUp->setEnabled(true);
            cmdShootDayDown->setEnabled(true);
        }
        const bool mayLog = userMayEditDays();
        cmdSlateAdd->setVisible(mayLog);
        cmdWildTrackAdd->setVisible(mayLog);
        loadClips();
        refreshScenes();
        loadSetups();
        showDay(*day);
        vShootDayBackground->show();
        // A day shown in a window opened without one gets the room the list does not need.
        if (const QList<int> sizes = splitter_->sizes(); sizes.size() == 2 && sizes.at(1) == 0) {
            const int list = std::min(sizes.at(0), left_->sizeHint().width());
            splitter_->setSizes({list, std::max(1, sizes.at(0) - list)});
        }
        showNotesForDay();
        configureWeather();
        reading.commit();
        slatesModel_->endRefill();
        wildTracksModel_->endRefill();
        keepPlace();
    });
    // (after a failure, with what was read)
    for (ShootDayClipRowsModel *model : {slatesModel_, wildTracksModel_})
        if (model->refilling())
            model->endRefill();
    enableHeaderFields();
    configureSlatesButtons();
    configureWildTrackButtons();
}

void ShootDaysViewController::showDay(const StripBoardDay &day)
{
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
    tfLunchDuration->setText(QString::number(day.lunchDuration()));
    tfDinnerDuration->setText(QString::number(day.dinnerDuration()));
}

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
    const QModelIndexList rows = lstScenesFixed->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void ShootDaysViewController::configureCreditSceneButton()
{
    const int row = selectedSceneRow();
    cmdCreditScene->setEnabled(row >= 0 && row < scenes_.size() && userMayEditDays());
}

void ShootDaysViewController::refreshScenes()
{
    // The selected scene stays selected when the list is read again.
    const int selected = selectedSceneRow();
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
    std::stable_sort(scenes_.begin(), scenes_.end(), [this](const auto &a, const auto &b) {
        const QString ea = production_->episodeNumberForSceneUUID(a->sceneUUID());
        const QString eb = production_->episodeNumberForSceneUUID(b->sceneUUID());
        if (const int c = compareSceneNumbers(ea, eb))
            return c < 0;
        return compareSceneNumbers(a->sceneNumber(), b->sceneNumber()) < 0;
    });
    qint64 eighths = 0, estimated = 0, actual = 0, credited = 0;
    QHash<QString, qint64> eighthsToday;
    for (const auto &scene : std::as_const(scenes_)) {
        RecordList<SceneCredited> credits;
        production_->retainSceneCreditedsForSceneUUID(credits, scene->sceneUUID());
        bool onDay = false;
        for (const auto &credit : std::as_const(credits)) {
            if (credit->stripBoardDayUUID() != dayUUID)
                continue;
            onDay = true;
            eighths += credit->eighthsCredited();
            eighthsToday[scene->sceneUUID()] += credit->eighthsCredited();
            actual += credit->secondsCredited();
            // Each credit of the scene on the day brings the scene's estimate with it.
            estimated += scene->estimatedRunningTime();
        }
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
    lblVariance->setText(QStringLiteral("%1: %2").arg(localized(QStringLiteral("VARIANCE")),
                                                      stringWithMinSec(actual - estimated)));
    for (int row = 0; row < scenes_.size(); ++row)
        if (!selectedUUID.isEmpty() && scenes_.at(row)->sceneUUID() == selectedUUID)
            lstScenesFixed->selectRow(row);
    configureCreditSceneButton();
}

void ShootDaysViewController::showClipTotals()
{
    // Starting to shoot adds a slate: offered to those who may add one.
    cmdStartShooting->setVisible(shots_.isEmpty() && wildTracks_.isEmpty() && userMayEditDays());
    lblTotalSlateShots->setText(
        formatWithInteger(QStringLiteral("TOTALSLATES"), ShootDayClips::distinctSlates(shots_)));
    lblTotalSlateClips->setText(formatWithInteger(QStringLiteral("TOTALCLIPS"), shots_.size()));
    lblTotalWildTracks->setText(
        formatWithInteger(QStringLiteral("TOTALWILDTRACKS"), ShootDayClips::distinctSlates(wildTracks_)));
    lblTotalWildTrackClips->setText(formatWithInteger(QStringLiteral("TOTALCLIPS"), wildTracks_.size()));
}

void ShootDaysViewController::reloadSelectedDay()
{
    setCurrentlyEditingShootDay(selectedDay());
}

void ShootDaysViewController::observeOtherWindows()
{
    auto &center = NotificationCenter::defaultCenter();
    const auto observe = [&](const QString &name, const char *handler,
                             std::function<void(const Notification &)> fn) {
        center.addObserver(this, name, [this, fn, handler](const Notification &n) {
            guarded(QString::fromLatin1(handler), [&] { fn(n); });
        });
    };
    observe(QStringLiteral("RepPhotosChanged"), "photosAddedToTakes:", [this](const Notification &n) {
        const auto takes = n.objectAs<RecordList<Take>>();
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
        const Handler h = handler;
        observe(LookupListAddition::addedNotification(kind), name,
                [this, h](const Notification &n) { (this->*h)(n); });
    }
    observe(KorvaneShotChangedInShotWindowNotification, "shotChangedInShotWindow:",
            [this](const Notification &n) { shotChangedInShotWindow(n.objectAs<std::shared_ptr<Shot>>()); });
    observe(KorvaneCamerasChangedInShotWindowNotification,
            "cameraChangedInShotWindow:", [this](const Notification &) { loadSetups(); });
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
        const QString current =
            currentlyEditingShootDay_ ? currentlyEditingShootDay_->stripBoardDayUUID() : QString();
        skipIt_ = true;
        refreshShootDays();
        const int row = dayListModel_->rowOfStripBoardDayUUID(current);
        if (row >= 0)
            selectRow(row);
        skipIt_ = false;
    });
    observe(KorvaneShotAddedNoCameraNotification, "shotAddedNoCamera:", [this](const Notification &) {
        setCurrentlyEditingShootDay(currentlyEditingShootDay_);
    });
    observe(KorvaneShotCompleteClipAddedNotification,
            "shotCompleteClipAdded:", [this](const Notification &n) {
                const auto clip = n.objectAs<std::shared_ptr<CompleteClip>>();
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
                slatesModel_->appendClip(clip);
                showClipTotals();
            });
    observe(KorvaneWildTrackCompleteClipAddedNotification,
            "wildTrackCompleteClipAdded:", [this](const Notification &n) {
                const auto clip = n.objectAs<std::shared_ptr<CompleteClip>>();
                if (!clip || !clip->shot || !onCurrentDay(*clip))
                    return;
                wildTracksModel_->appendClip(clip);
                showClipTotals();
            });
    const auto firstShot = [&](const QString &name, const char *handler, QLineEdit *field,
                               QString (StripBoardDay::*time)() const) {
        observe(name, handler, [this, field, time](const Notification &n) {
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
    const QString day = clip.shootDay ? clip.shootDay->stripBoardDayUUID() : clip.shot->stripBoardDayUUID();
    return currentlyEditingShootDay_ && day == currentlyEditingShootDay_->stripBoardDayUUID();
}

void ShootDaysViewController::shotChangedInShotWindow(const std::shared_ptr<Shot> &shot)
{
    configureShootDayButtons();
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
            slatesModel_->removeClipAt(positions.at(k));
        }
        CompleteClipList fresh;
        for (const auto &c : ShootDayClips::clipsForStripBoardDayUUID(
                 *production_, currentlyEditingShootDay_->stripBoardDayUUID(), false, true))
            if (c->shot->shotUUID() == shot->shotUUID())
                fresh << c;
        int at = positions.front();
        for (const auto &c : std::as_const(fresh)) {
            slatesModel_->insertClipAt(at, c);
            ++at;
        }
        showClipTotals();
        loadSetups();
        return;
    }
    const auto found = std::find_if(wildTracks_.begin(), wildTracks_.end(),
                                    [&](const auto &c) { return c->shot->shotUUID() == shot->shotUUID(); });
    if (found != wildTracks_.end()) {
        const int i = int(found - wildTracks_.begin());
        wildTracksModel_->replaceClipAt(i, *found);
    } else {
        reloadSelectedDay();
    }
    loadSetups();
}

void ShootDaysViewController::setUpClipTables()
{
    const QString masterDataFolder =
        AppServices::application() ? AppServices::application()->masterDataFolder() : QString();
    photoStates_ = std::make_unique<TakePhotoStates>(production_.get(), masterDataFolder);
    for (ShootDayClipRowsModel *model : {slatesModel_, wildTracksModel_}) {
        model->setProduction(production_.get());
        model->setPhotoStates(photoStates_.get());
        model->setEditHandler([this, model](const QString &identifier, const QVariant &value, int role) {
            return editClipCell(model, identifier, value, role);
        });
    }
    connect(slatesModel_, &ShootDayClipRowsModel::rowHeightsChanged, this, [this](const QList<int> &rows) {
        applyRowHeights(slatesModel_, {lstSlatesFixed, lstSlates}, rows);
    });
    connect(wildTracksModel_, &ShootDayClipRowsModel::rowHeightsChanged, this,
            [this](const QList<int> &rows) {
                applyRowHeights(wildTracksModel_, {lstWildTracksFixed, lstWildTracks}, rows);
            });
    for (QTableView *t : {lstSlates, lstWildTracks})
        connect(t->horizontalHeader(), &QHeaderView::sectionResized, this,
                [this, t](int section) { tableViewColumnDidResize(t, section); });
    connect(
        clipDelegate_, &TakeTableDelegate::buttonClicked, this,
        [this](const QString &identifier, const QString &column) { clipButtonClicked(identifier, column); });
    connect(lstSlatesFixed->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { clipSelectionDidChange(true); });
    connect(lstWildTracksFixed->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { clipSelectionDidChange(false); });
}

void ShootDaysViewController::fitClipColumns()
{
    // Notes and descriptions get room to wrap in; the fixed table is as wide as its columns.
    static const QHash<QString, int> widths{
        {"shotSettings", 64},
        {"openShot", 56},
        {"shotEpisode", 52},
        {"displayTakeNumber", 56},
        {"cameraTypeDescription", 56},
        {"scenes", 64},
        {"startDateTime", 130},
        {"endDateTime", 130},
        {"shotDescription", 220},
        {"vfxNotes", 180},
        {"selectComments", 200},
        {"technicalComments", 240},
        {"effects", 160},
        {"editorDescription", 220},
        {"setup", 160},
        {"mos", 44},
        {"takeComplete", 64},
        {"tailSticks", 44},
        {"vfx", 44},
        {"clipNumber", 48},
        {"cameraRoll", 64},
        {"soundRoll", 64},
        {"clipStatus", 72},
        {"recordedTime", 70},
    };
    // Measured once afterwards, not once a column.
    const QScopedValueRollback<bool> fitting(fittingColumns_, true);
    for (const auto &[fixed, scrolling] :
         {std::pair{lstSlatesFixed, lstSlates}, std::pair{lstWildTracksFixed, lstWildTracks}}) {
        int width = 2 * fixed->frameWidth();
        for (int c = 0; c < ShootDayClipRowsModel::columnIdentifiers().size(); ++c) {
            const int w = widths.value(ShootDayClipRowsModel::columnIdentifiers().at(c), 80);
            if (c < ShootDayClipRowsModel::fixedColumnCount()) {
                fixed->setColumnWidth(c, w);
                if (!fixed->isColumnHidden(c))
                    width += w;
            } else {
                scrolling->setColumnWidth(c, w);
            }
        }
        fixed->setFixedWidth(width);
    }
}

void ShootDaysViewController::measureClipTables()
{
    const bool editorDescription =
        production_ && production_->settingValueForKey(KORVANEUseEditorDescriptionFlag) == QLatin1String("Y");
    for (const auto &[model, table] :
         {std::pair{slatesModel_, lstSlates}, std::pair{wildTracksModel_, lstWildTracks}}) {
        ShootDayClipRowsModel::Measure measure;
        measure.font = lstSlates->font();
        measure.rowHeight = lstSlates->verticalHeader()->defaultSectionSize();
        measure.editorDescription = editorDescription;
        for (const QString &column :
             ShootDayClipRowsModel::measuredColumns(model->tableKind(), editorDescription)) {
            const int c = clipColumnOf(column);
            if (!table->isColumnHidden(c))
                measure.widths.insert(column, drawnTextWidth(table, c));
        }
        model->setMeasure(measure);
    }
    const int heading = ShootDayScenesModel::columnOf(QStringLiteral("sceneHeading"));
    scenesModel_->setMeasure(lstScenes->font(),
                             lstScenes->isColumnHidden(heading) ? 0 : drawnTextWidth(lstScenes, heading),
                             lstScenes->verticalHeader()->defaultSectionSize());
}

qint64 ShootDaysViewController::numberOfRowsInTableView(const QAbstractItemView *table) const
{
    if (table == lstShootDays || table == lstSetups || table == lstSlates || table == lstSlatesFixed ||
        table == lstWildTracks || table == lstWildTracksFixed || table == lstScenes ||
        table == lstScenesFixed)
        return table->model() ? table->model()->rowCount() : 0;
    return 0;
}

double ShootDaysViewController::tableViewHeightOfRow(const QAbstractItemView *table, qint64 row) const
{
    if (table == lstSlates || table == lstSlatesFixed)
        return slatesModel_->heightOfRow(int(row));
    if (table == lstWildTracks || table == lstWildTracksFixed)
        return wildTracksModel_->heightOfRow(int(row));
    if (table == lstScenes || table == lstScenesFixed)
        return scenesModel_->heightOfRow(int(row));
    if (table == lstShootDays)
        return dayListModel_->data(dayListModel_->index(int(row)), Qt::SizeHintRole).toSize().height();
    const auto *view = qobject_cast<const QTableView *>(table);
    return view ? view->verticalHeader()->defaultSectionSize() : 0;
}

int ShootDaysViewController::cellTextMargin() const
{
    // The text of a cell wraps inside the style's margins.
    return 2 * (lstSlates->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lstSlates) + 1);
}

int ShootDaysViewController::drawnTextWidth(const QTableView *table, int column) const
{
    // The table hands a cell to its delegate without the grid line on its right.
    QStyleOptionViewItem option;
    option.initFrom(table->viewport());
    option.rect = QRect(0, 0, std::max(0, table->columnWidth(column) - (table->showGrid() ? 1 : 0)),
                        table->verticalHeader()->defaultSectionSize());
    option.features |= QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("x");
    option.font = table->font();
    const QRect text = table->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, table);
    return std::max(0, text.width() - cellTextMargin());
}

qreal ShootDaysViewController::measuredTextWidth(const QString &columnIdentifier) const
{
    return drawnTextWidth(lstSlates, clipColumnOf(columnIdentifier));
}

void ShootDaysViewController::tableViewColumnDidResize(QTableView *table, int section)
{
    // Only the measured columns change a row's height.
    if (fittingColumns_)
        return;
    if (table == lstScenes) {
        if (section == ShootDayScenesModel::columnOf(QStringLiteral("sceneHeading")))
            measureClipTables();
        return;
    }
    const auto *model = table == lstSlates ? slatesModel_ : wildTracksModel_;
    const QString column = ShootDayClipRowsModel::columnIdentifiers().value(section);
    if (ShootDayClipRowsModel::measuredColumns(model->tableKind(), true).contains(column))
        guarded(QStringLiteral("tableViewColumnDidResize: %1").arg(table->objectName()),
                [&] { measureClipTables(); });
}

namespace {

template <class T> RecordList<Record> asRecords(const RecordList<T> &list)
{
    RecordList<Record> items;
    for (const auto &item : list)
        items << item;
    return items;
}

template <class T> void handBack(RecordList<T> &list)
{
    releaseRecords(list, false);
    list.clear();
}

} // namespace

void ShootDaysViewController::offerLookupItems(const QString &column, const RecordList<Record> &items)
{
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

bool ShootDaysViewController::editClipCell(ShootDayClipRowsModel *model, const QString &identifier,
                                           const QVariant &value, int role)
{
    CompleteClipList &list = model->tableKind() == ShootDayClipRowsModel::Slates ? shots_ : wildTracks_;
    const auto id = TakeTableCellIdentifier::resolve(identifier);
    const qsizetype row = id.rowIn(list);
    const QString &column = id.columnIdentifier;
    if (row < 0 || !model->isEditable(int(row) + 1, column))
        return false;
    const QString kind = ShootDayClipRowsModel::cellKind(column, false);
    if (kind == QLatin1String("ComboCell") && role == TakeTableModel::TypedTextRole) {
        // A title no item of the list has: asked once the editor has closed.
        const auto lookup = LookupListAddition::kindForColumn(column);
        if (lookup && !value.toString().trimmed().isEmpty())
            QTimer::singleShot(0, this, [this, model, identifier, column, lookup, text = value.toString()] {
                lookupValueTyped(model, identifier, column, *lookup, text);
            });
        return false;
    }
    TakeTableEdits edits(production_.get(), QLocale(), TakeTableEdits::dayLogRules());
    TakeTableEdits::Result result;
    const auto operation = kind == QLatin1String("CheckBoxCell") ? QStringLiteral("checkBoxChanged:")
                           : kind == QLatin1String("ComboCell")
                               ? QStringLiteral("comboBoxSelectionDidChange:")
                               : QStringLiteral("controlTextDidEndEditing:");
    QString failure;
    try {
        if (kind == QLatin1String("CheckBoxCell") && role == Qt::CheckStateRole) {
            result = edits.setCheckBox(list, row, column, value.toInt() == Qt::Checked);
        } else if (kind == QLatin1String("ComboCell") && role == Qt::EditRole) {
            const int index = value.toInt();
            const CompleteClip &clip = *list.at(row);
            if (column == QLatin1String("clipStatus")) {
                if (index >= 0 && index < TakeTableModel::clipStatuses().size())
                    result = edits.setClipValue(list, row, QStringLiteral("ClipStatus"),
                                                TakeTableModel::clipStatuses().at(index));
            } else if (column == QLatin1String("shotType")) {
                const QStringList types{QStringLiteral("Regular"), QStringLiteral("Retake")};
                if (index >= 0 && index < types.size())
                    result = edits.setSharedValue(list, row, TakeTableEdits::Shared::Shot,
                                                  QStringLiteral("ShotType"), types.at(index));
            } else if (const auto *lookup = TakeTableModel::lookupColumn(column)) {
                const RecordList<Record> items = lookupItemsOf(column);
                const QString uuid = index >= 0 && index < items.size() ? items.at(index)->uuid() : QString();
                if (index >= 0 && uuid != TakeTableModel::storedLookupUUID(clip, *lookup)) {
                    using S = TakeTableModel::LookupColumn::Source;
                    if (lookup->source == S::CameraSetting)
                        result = edits.setCameraSettingValue(list, row, lookup->field, uuid);
                    else if (lookup->source == S::Camera)
                        result = edits.setSharedValue(list, row, TakeTableEdits::Shared::Camera,
                                                      lookup->field, uuid);
                    else if (lookup->source == S::Take)
                        result = edits.setSharedValue(list, row, TakeTableEdits::Shared::Take, lookup->field,
                                                      uuid);
                    else
                        result = edits.setClipValue(list, row, lookup->field, uuid);
                }
            }
        } else if (kind == QLatin1String("TextCell") && role == Qt::EditRole) {
            result = edits.editText(list, row, model->tableKind(), column, value.toString());
        }
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!failure.isEmpty()) {
        // Reported once, after the edit has returned to the event loop; the cell shows the stored value.
        QTimer::singleShot(0, this, [this, column, failure, operation] {
            Alerts::errorAlert(QStringLiteral("%1, %2 %3").arg(guardName(), operation, column),
                               std::runtime_error(failure.toStdString()));
        });
        model->clipsChanged({row});
        return false;
    }
    if (result.refused) {
        // Nothing was stored: the cell shows the stored date-time again.
        TakeTableModel::refuseUnreadableDateTimeLater(this);
        model->clipsChanged({row});
        return false;
    }
    QList<qsizetype> rows = result.rows;
    if (!rows.contains(row))
        rows << row;
    model->clipsChanged(rows, column);
    // A wild track's description is its shot's own: the day log stores it and tells no shot window.
    const bool wildTrackDescription = model == wildTracksModel_ && column == QLatin1String("shotDescription");
    if (result.changed && !wildTrackDescription) {
        for (const qsizetype r : std::as_const(rows))
            if (r >= 0 && r < list.size())
                postCompleteClipChanged(list.at(r), column);
    }
    return result.changed;
}

void ShootDaysViewController::postCompleteClipChanged(const std::shared_ptr<CompleteClip> &clip,
                                                      const QString &column)
{
    // The open shot windows find the clip's rows by its take and camera.
    QVariantMap info;
    info.insert(CompleteClipChangedKey, QVariant::fromValue(clip));
    if (!column.isEmpty())
        info.insert(CompleteClipColumnChangedKey, column);
    NotificationCenter::defaultCenter().post(CompleteClipChangedNotification, static_cast<QObject *>(this),
                                             info);
}

void ShootDaysViewController::lookupValueTyped(ShootDayClipRowsModel *model, const QString &identifier,
                                               const QString &column, LookupListAddition::Kind kind,
                                               const QString &text)
{
    guarded(QStringLiteral("controlTextDidEndEditing: %1").arg(column), [&] {
        const LookupListAddition::Answer answer = LookupListAddition::ask(*production_, kind, text);
        if (!answer.item) {
            model->clipsChanged({}, column); // the stored value shows again
            return;
        }
        // The day's own lists hold the new item before the other windows hear of it.
        refreshLookupLists();
        if (answer.outcome == LookupListAddition::Outcome::Added)
            LookupListAddition::announce(kind, this);
        const RecordList<Record> items = lookupItemsOf(column);
        for (qsizetype i = 0; i < items.size(); ++i)
            if (items.at(i)->uuid() == answer.item->uuid()) {
                editClipCell(model, identifier, int(i), Qt::EditRole);
                return;
            }
    });
}

RecordList<Record> ShootDaysViewController::lookupItemsOf(const QString &column) const
{
    return lookupItems_.value(column);
}

bool ShootDaysViewController::oweInsertsChanged(int row, bool on)
{
    if (row < 0 || row >= scenes_.size())
        return false;
    return guarded(QStringLiteral("oweInsertsChanged:"), [&] {
        const auto &scene = scenes_.at(row);
        if (scene->oweInsertsFlag() == on)
            return;
        Transaction transaction(production_->database());
        scene->setOweInsertsFlag(on);
        scene->save();
        transaction.commit();
    });
}

void ShootDaysViewController::clipButtonClicked(const QString &identifier, const QString &column)
{
    const auto id = TakeTableCellIdentifier::resolve(identifier);
    const bool slates = id.tableNumber == ShootDayClipRowsModel::Slates;
    const CompleteClipList &list = slates ? shots_ : wildTracks_;
    // The search row's "Search" button.
    if (column == QLatin1String("shotSettings") && id.completeClipUUID == QLatin1String("0")) {
        modifyCompleteClipSettings(identifier);
        return;
    }
    const qsizetype row = id.rowIn(list);
    if (row < 0)
        return;
    if (column == QLatin1String("showPhotos")) {
        photosButtonClicked(identifier);
        return;
    }
    if (column == QLatin1String("shotSettings")) {
        modifyCompleteClipSettings(identifier);
        return;
    }
    if (column == QLatin1String("openShot")) {
        guarded(QStringLiteral("openShot:"), [&] {
            if (!document_)
                return;
            if (slates)
                ShotWindowController::openShotOnShootDay(document_, list.at(row), currentlyEditingShootDay_);
            else
                ShotWindowController::openWildTrackOnShootDay(document_, list.at(row),
                                                              currentlyEditingShootDay_);
        });
    }
}

void ShootDaysViewController::clipSelectionDidChange(bool slates)
{
    if (skipIt_)
        return;
    QTableView *fixed = slates ? lstSlatesFixed : lstWildTracksFixed;
    ShootDayClipRowsModel *model = slates ? slatesModel_ : wildTracksModel_;
    int &last = slates ? lastSelectedSlatesRow_ : lastSelectedWildTrackRow_;
    const QModelIndexList rows = fixed->selectionModel()->selectedRows();
    // The delete button follows the selection, the search row's too.
    slates ? configureSlatesButtons() : configureWildTrackButtons();
    if ((slates ? shots_ : wildTracks_).isEmpty() || rows.isEmpty()) {
        last = -1;
        model->setSelectedRow(-1);
        return;
    }
    // A slate chosen in the fixed table is worked on in the scrolling one.
    if (slates && lstSlatesFixed->hasFocus())
        lstSlates->setFocus();
    last = rows.front().row();
    // The old row is painted plainly again, the new one as selected (a wild track by its row's mark).
    model->setSelectedRow(last);
}

void ShootDaysViewController::loadClips()
{
    const QString dayUUID = currentlyEditingShootDay_->stripBoardDayUUID();
    ShootDayClips::loadClipsForStripBoardDayUUID(*production_, dayUUID, true, shots_, wildTracks_);
    ShootDayClips::sortByStartDateTime(shots_);
    ShootDayClips::sortByStartDateTime(wildTracks_);
    sortSlatesList();
    // The episode numbers of the day's shots, each asked once.
    episodeNumbers_.clear();
    for (const CompleteClipList *list : {&shots_, &wildTracks_})
        for (const auto &c : *list)
            if (const QString uuid = c->shot->episodeUUID();
                !uuid.isEmpty() && !episodeNumbers_.contains(uuid)) {
                const auto episode = production_->getEpisodeForUUID(uuid);
                episodeNumbers_.insert(uuid, episode ? episode->episodeNumber() : QString());
            }
    const bool right = userMayEditDays();
    for (ShootDayClipRowsModel *model : {slatesModel_, wildTracksModel_}) {
        model->setEpisodeNumbers(episodeNumbers_);
        model->setEditRight(right);
    }
    // The lists are fetched once for the window (and again when one of them grows), not once a day.
    if (!lookupListsFilled_)
        refreshLookupLists();
    slatesModel_->reload();
    wildTracksModel_->reload();
    showClipTotals();
}

void ShootDaysViewController::sortSlatesList()
{
    if (slatesOrderIdentifier_.isEmpty())
        slatesOrderIdentifier_ = QStringLiteral("openShot");
    // The slate column's order is the face sheet's: by slate, take and camera. (No other order is offered.)
    if (slatesOrderIdentifier_ == QLatin1String("openShot"))
        production_->sortClipsForFaceSheet(shots_);
}

void ShootDaysViewController::loadSetups()
{
    // The list is made when its tab shows it (or it is asked for), not on every load.
    setups_.clear();
    setupsStale_ = currentlyEditingShootDay_ != nullptr;
    setupsModel_->setStringList({});
    if (tbTabs && tbTabs->currentWidget() &&
        tbTabs->currentWidget()->objectName() == QLatin1String("setupsTab"))
        fillSetups();
}

void ShootDaysViewController::fillSetups() const
{
    if (!setupsStale_)
        return;
    setupsStale_ = false;
    if (currentlyEditingShootDay_)
        setups_ = ShootDayClips::setupsForClips(*production_, ShootDayClips::completeClips(shots_));
    setupsModel_->setStringList(setups_);
}

const QStringList &ShootDaysViewController::setups() const
{
    fillSetups();
    return setups_;
}

QString ShootDaysViewController::pasteboardTextForSlateRows(const QList<int> &rows) const
{
    return slatesModel_->pasteboardTextForRows(rows);
}

void ShootDaysViewController::configureWeather()
{
    tfWeatherNotes->setReadOnly(!userMayEditDays());
}

void ShootDaysViewController::showNotesForDay()
{
    if (!tbTabs)
        return;
    tabViewDidSelectTabViewItem(tbTabs->currentIndex());
}

void ShootDaysViewController::tabViewDidSelectTabViewItem(int index)
{
    guarded(QStringLiteral("tabView:didSelectTabViewItem:"), [&] {
        QWidget *tab = tbTabs->widget(index);
        if (!tab)
            return;
        const QString identifier = tab->objectName();
        const QStringList notesTabs{QStringLiteral("productionTab"), QStringLiteral("editorNotesTab"),
                                    QStringLiteral("onSetNotesTab")};
        const int kind = int(notesTabs.indexOf(identifier)) + 1;
        if (kind > 0) {
            if (!sceneNotesViewController_)
                sceneNotesViewController_ = new SceneNotesViewController(production_, this);
            tab->layout()->addWidget(sceneNotesViewController_->view());
            sceneNotesViewController_->setStripBoardDay(currentlyEditingShootDay_);
            sceneNotesViewController_->setStripBoardDayNoteType(kind);
        } else if (identifier == QLatin1String("weatherTab")) {
            configureWeather();
        } else if (identifier == QLatin1String("setupsTab")) {
            fillSetups();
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
        credit.runModal();
        credit.close();
        refreshScenes();
    });
}

std::shared_ptr<CompleteClip> ShootDaysViewController::clipOfSelectedRow(QObject *table,
                                                                         const CompleteClipList &clips) const
{
    auto *view = qobject_cast<QTableView *>(table);
    if (!view || !view->selectionModel())
        return nullptr;
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    const int row = rows.isEmpty() ? -1 : rows.front().row();
    return row >= 1 && row <= clips.size() ? clips.at(row - 1) : nullptr;
}

void ShootDaysViewController::editShot(QObject *sender)
{
    guarded(QStringLiteral("editShot:"), [&] {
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
    const auto day = currentlyEditingShootDay_;
    if (!day)
        return;
    guarded(QStringLiteral("addSlate:"), [&] {
        const int answer =
            confirm(QStringLiteral("MESSAGE1018TITLE"),
                    QStringLiteral("Are you sure you want to add a shot to shoot day: %1").arg(day->title()),
                    {QStringLiteral("YES"), QStringLiteral("NO")}, 2);
        if (answer == 2)
            return;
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
    document_->addWindowController(controller);
    controller->showWindow();
}

// ---- day actions ----

void ShootDaysViewController::runAddShootDayWindow(const std::shared_ptr<StripBoardDay> &editDay)
{
    guarded(editDay ? QStringLiteral("editShootDate:") : QStringLiteral("addShootDay:"), [&] {
        auto *window = new AddShootDayWindowController(QStringLiteral("AddShootDayWindowController"),
                                                       document_, production_, shootDays_, editDay);
        window->setDelegate(this);
        addShootDayWindow_ = window;
        window->runModal();
        if (addShootDayWindow_ == window) {
            // The run ended without an answer (the window was closed): nothing changed.
            addShootDayWindow_ = nullptr;
            window->close();
            window->deleteLater();
        }
    });
}

void ShootDaysViewController::closeAddShootDayWindow(AddShootDayWindowController *window)
{
    if (!window)
        return;
    window->stopModal(0);
    window->close();
    window->deleteLater();
    if (addShootDayWindow_ == window)
        addShootDayWindow_ = nullptr;
}

void ShootDaysViewController::addShootDay(QObject *)
{
    if (QWidget *focus = view()->focusWidget())
        focus->clearFocus();
    runAddShootDayWindow(nullptr);
}

void ShootDaysViewController::editShootDate(QObject *)
{
    if (currentlyEditingShootDay_)
        runAddShootDayWindow(currentlyEditingShootDay_);
}

void ShootDaysViewController::addShootDayWindowWantsToCancel(AddShootDayWindowController *window)
{
    closeAddShootDayWindow(window);
}

void ShootDaysViewController::addShootDayWindowAddedStripBoardDayUUID(AddShootDayWindowController *window,
                                                                      const QString &stripBoardDayUUID)
{
    closeAddShootDayWindow(window);
    refreshShootDays();
    const int row = dayListModel_->rowOfStripBoardDayUUID(stripBoardDayUUID);
    if (row < 0)
        return;
    selectRow(row);
    tbTabs->setCurrentIndex(indexOfTab(QStringLiteral("timesTab")));
    tfCrewCall->setFocus();
}

void ShootDaysViewController::addShootDayWindowChangedStripBoardDayUUIDToStripBoardDayUUID(
    AddShootDayWindowController *window, const QString &, const QString &toUUID)
{
    closeAddShootDayWindow(window);
    setCurrentlyEditingShootDay(nullptr);
    refreshShootDays();
    lstShootDays->selectionModel()->clearSelection();
    const int row = dayListModel_->rowOfStripBoardDayUUID(toUUID);
    if (row >= 0)
        selectRow(row);
}

void ShootDaysViewController::deleteShootDay(QObject *)
{
    const auto day = currentlyEditingShootDay_;
    if (!day)
        return;
    guarded(QStringLiteral("deleteShootDay:"), [&] {
        if (production_->anyShotsForStripBoardDayUUID(day->stripBoardDayUUID())) {
            Alerts::messageOnly(QStringLiteral("MESSAGE111TITLE"), QStringLiteral("MESSAGE111"));
            return;
        }
        const QString named = QStringLiteral("%1 - %2").arg(
            day->title(), production_->unitTitleForStripBoardDayUUID(day->stripBoardDayUUID()));
        const int answer = Alerts::alert(QStringLiteral("deleteShootDay"), QStringLiteral("MESSAGE111TITLE"),
                                         formatWithText(QStringLiteral("MESSAGE112"), named),
                                         {QStringLiteral("NO"), QStringLiteral("YES")});
        if (answer != 2)
            return;
        {
            Transaction transaction(production_->database());
            deleteStripBoardDayAdjustReportGroups(day, true);
            transaction.commit();
        }
        setCurrentlyEditingShootDay(nullptr);
        refreshShootDays();
        lstShootDays->selectionModel()->clearSelection();
        if (shootDays_.isEmpty() && document_)
            document_->refreshSceneWindowsForLocationChanges();
    });
}

void ShootDaysViewController::deleteStripBoardDayAdjustReportGroups(const std::shared_ptr<StripBoardDay> &day,
                                                                    bool adjustReportGroups)
{
    Transaction transaction(production_->database());
    const QString group = Record::newUUID();
    const QString dayUUID = day->stripBoardDayUUID();

    RecordList<EighthsChanged> changes;
    production_->retainEighthsChangedForStripBoardDayUUID(changes, dayUUID);
    for (const auto &change : std::as_const(changes)) {
        change->setStripBoardDayUUID(QString());
        change->save();
    }
    production_->releaseEighthsChangedAlsoDeleting(changes, false);

    RecordList<SceneCredited> credits;
    production_->retainSceneCreditedsForStripBoardDayUUID(credits, dayUUID);
    QStringList creditedScenes;
    for (const auto &credit : std::as_const(credits)) {
        if (!creditedScenes.contains(credit->sceneUUID()))
            creditedScenes << credit->sceneUUID();
        credit->deleteFromDatabaseWithGroupUUID(group);
    }
    production_->releaseSceneCreditedsAlsoDeleting(credits, true);
    production_->deleteStripBoardDayNotesForStripBoardDayUUIDWithDeleteGroupUUID(dayUUID, group);

    const qint64 number = day->accountingDayNumber();
    const qint64 oldGroup = day->reportGroupNumber();
    day->setAccountingDayNumber(0);
    day->setReportGroupNumber(0);
    day->setLunchDuration(0);
    day->setDinnerDuration(0);
    day->setTitle(QString());
    day->setCrewCallTime(QString());
    day->setSecondCallTime(QString());
    day->setShootCallTime(QString());
    day->setFirstShotTime(QString());
    day->setTimeInLunch(QString());
    day->setTimeOutLunch(QString());
    day->setFirstShotAfterLunchTime(QString());
    day->setTimeInDinner(QString());
    day->setTimeOutDinner(QString());
    day->setFirstShotAfterDinnerTime(QString());
    day->setCameraWrapTime(QString());
    day->setSoundWrapTime(QString());
    day->setScriptWrapTime(QString());
    day->setWeatherNotes(QString());
    day->save();
    if (number > 0)
        renumberBlock(*production_, day->stripBoardUUID());

    // The scenes' totals and fully-credited day lose the deleted credits.
    for (const QString &sceneUUID : std::as_const(creditedScenes))
        production_->updateCreditTotalsForScene(production_->getSceneForUUID(sceneUUID));

    if (adjustReportGroups) {
        // Close the gap the day leaves in the report groups when its group is now empty. The blanked day
        // itself stands in group 0 now, so group 0 is never left empty.
        RecordList<StripBoardDay> all;
        production_->retainAllAccountingStripBoardDays(all);
        const bool groupInUse = oldGroup == 0 || std::any_of(all.begin(), all.end(), [&](const auto &d) {
                                    return d->reportGroupNumber() == oldGroup;
                                });
        if (!groupInUse) {
            for (const auto &other : std::as_const(all)) {
                if (other->reportGroupNumber() > oldGroup) {
                    other->setReportGroupNumber(other->reportGroupNumber() - 1);
                    other->save();
                }
            }
        }
        production_->releaseStripBoardDaysAlsoDeleting(all, false);
    }
    transaction.commit();
}

void ShootDaysViewController::moveCurrentDayToGroupBy(qint64 by)
{
    const auto day = currentlyEditingShootDay_;
    if (!day)
        return;
    guarded(by < 0 ? QStringLiteral("shootDayUp:") : QStringLiteral("shootDayDown:"), [&] {
        day->setReportGroupNumber(std::max<qint64>(day->reportGroupNumber() + by, 0));
        day->save();
        skipIt_ = true;
        refreshShootDaysListForGroupOrderChange();
        selectRow(dayListModel_->rowOfStripBoardDayUUID(day->stripBoardDayUUID()));
        lastSelectedShootDayRow_ = dayListModel_->rowOfStripBoardDayUUID(day->stripBoardDayUUID());
        skipIt_ = false;
        configureShootDayButtons();
        cmdShootDayUp->setVisible(day->reportGroupNumber() >= 2);
        cmdShootDayDown->setVisible(true);
    });
}

void ShootDaysViewController::shootDayUp(QObject *)
{
    moveCurrentDayToGroupBy(-1);
}

void ShootDaysViewController::shootDayDown(QObject *)
{
    moveCurrentDayToGroupBy(1);
}

// ---- clip drops ----

void ShootDaysViewController::shootDayCellAcceptedShotCompleteClipForShootDay(
    ShootDayCellView *, const QString &completeClipUUID, const std::shared_ptr<StripBoardDay> &day)
{
    if (!day || !currentlyEditingShootDay_)
        return;
    const auto found = std::find_if(shots_.begin(), shots_.end(),
                                    [&](const auto &c) { return c->completeClipUUID == completeClipUUID; });
    // A slate dropped on its own day stays where it is.
    if (found == shots_.end() || day->stripBoardDayUUID() == currentlyEditingShootDay_->stripBoardDayUUID())
        return;
    const auto shot = (*found)->shot;
    const bool moved = guarded(QStringLiteral("shootDayCell:acceptedShotCompleteClip:forShootDay:"), [&] {
        Transaction transaction(production_->database());
        shot->setStripBoardDayUUID(day->stripBoardDayUUID());
        shot->save();
        transaction.commit();
    });
    if (!moved) {
        shot->setStripBoardDayUUID(currentlyEditingShootDay_->stripBoardDayUUID());
        return;
    }
    // Every row of the shot goes, each from its own place: the rows need not stand together.
    for (int i = int(shots_.size()) - 1; i >= 0; --i) {
        if (shots_.at(i)->shot->shotUUID() == shot->shotUUID()) {
            slatesModel_->removeClipAt(i);
        }
    }
    showClipTotals();
    refreshScenes();
    loadSetups();
}

void ShootDaysViewController::shootDayCellAcceptedWildTrackCompleteClipForShootDay(
    ShootDayCellView *, const QString &, const std::shared_ptr<StripBoardDay> &)
{
    // A wild track dropped on a day moves nothing.
}

bool ShootDaysViewController::windowShouldClose()
{
    bool moved = false;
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
    return !moved;
}

void ShootDaysViewController::windowWillClose()
{
    commitPendingHeaderEdits();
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
    currentlyEditingShootDay_.reset();
    cleanHouseDays();
    cleanHouseForShootDay();
    if (sceneNotesViewController_)
        sceneNotesViewController_->cleanHouse();
}
