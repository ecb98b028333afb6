/*
 * Builds the window's slates and wild tracks tabs, fills them with the clips of the day being
 * edited, stores what is typed or chosen in their cells, and makes the list of the day's setups.
 * Nearly all the state it works on, the clip lists, tables, models and flags, belongs to the
 * window and is reached through owner_. loadClipTabs comes first, because it creates the models
 * and tables that the other methods use; loadClips then fills the lists and reloads both models.
 * An edit travels from a model's edit handler through editClipCell into TakeTableEdits, and comes
 * back as refreshed rows and a notification. The measuring methods turn column widths into text
 * widths, from which the models work out row heights.
 */
#include "shootdays/ShootDayLogPane.h"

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
#include "shootdays/ShootDayTables.h"
#include "shot/ShotWindowController.h"
#include "shot/TakeTableDelegate.h"
#include "shot/TakeTableModel.h"
#include "takes/TakePhotoFolders.h"
#include "takes/TakeTableCellIdentifier.h"
#include "takes/TakeTableEdits.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"
#include "ui/DraggedColumns.h"
#include "ui/ProductionDocument.h"
#include <QEvent>
#include <QFontMetrics>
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
#include <QSet>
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

namespace {

// The widths the clip columns are laid out with: notes and descriptions get room to wrap in.
int laidOutWidth(const QString &identifier)
{
    // Pixel widths by column identifier, built on the first call and kept. A column that is not
    // listed gets 80: "lens" is laid out at 80, "shotDescription" at 220.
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
    return widths.value(identifier, 80);
}

// The columns of the rolls a clip was recorded on: a roll's name has no space to wrap at, so each of these
// widens to the longest of the listed clips.
const QStringList &oneLineColumns()
{
    // Static because a reference to the list is returned, so it has to outlive the call.
    static const QStringList columns{QStringLiteral("cameraRoll"), QStringLiteral("soundRoll")};
    return columns;
}

} // namespace

// The pane keeps a reference to the window and works on the window's members directly, so the
// window has to outlive it.
ShootDayLogPane::ShootDayLogPane(ShootDaysViewController &owner) : owner_(owner) {}

ShootDayLogPane::~ShootDayLogPane() = default;

// The order of the steps matters. Models and delegate are made first, then the two tabs, then the
// columns that wild tracks lack are hidden, and only then are the signals connected and the widths
// fitted. The lambda's pointer parameters are references to the window's own fields, so each call
// fills one tab's set of widget pointers.
void ShootDayLogPane::loadClipTabs()
{
    // Slates and wild tracks: row 0 of each table is the search row.
    const auto clipsTab = [&](const char *identifier, const QString &caption, QTableView *&fixed,
                              QTableView *&scrolling, ShootDayClipRowsModel *model, QLabel *&totalShots,
                              QLabel *&totalClips, QPushButton *&add, const char *addName,
                              QPushButton *&remove, const char *removeName, QPushButton *&searchSwitch,
                              const char *switchName, QPushButton *&clear, const char *clearName) {
        // The tab starts without a parent; addTab at the end of the lambda hands it to the tab
        // widget. The tables, labels and buttons are children of the tab and go with it.
        auto *tab = new QWidget;
        tab->setObjectName(QString::fromLatin1(identifier));
        auto *tabLayout = new QVBoxLayout(tab);
        auto *tables = new QHBoxLayout;
        fixed = new QTableView(tab);
        scrolling = new QTableView(tab);
        // The clip rows are split over two views of one model. A column has the same number in
        // both, which is why code elsewhere can use clipColumnOf with either table.
        pairTables(fixed, scrolling, model, ShootDayClipRowsModel::fixedColumnCount());
        for (QTableView *t : {fixed, scrolling}) {
            t->setItemDelegate(owner_.clipDelegate_);
            t->setWordWrap(true);
            // Double click is not among the triggers, because it is connected below to opening the
            // shot window. A cell is edited by clicking it again once selected, with the
            // platform's edit key, or by typing.
            t->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
        }
        // The fixed table is given exactly the width of its visible columns in fitClipColumns, so
        // it has nothing to scroll sideways.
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
        owner_.tbTabs->addTab(tab, caption);
    };
    // Models and delegate have to exist before the first clipsTab call: the model is passed by
    // value as a pointer, and the lambda reads owner_.clipDelegate_ while it builds the tables.
    owner_.slatesModel_ = new ShootDayClipRowsModel(owner_.shots_, ShootDayClipRowsModel::Slates, &owner_);
    owner_.wildTracksModel_ =
        new ShootDayClipRowsModel(owner_.wildTracks_, ShootDayClipRowsModel::WildTracks, &owner_);
    owner_.clipDelegate_ = new TakeTableDelegate(&owner_);
    clipsTab("slatesTab", localized(QStringLiteral("Slates")), owner_.lstSlatesFixed, owner_.lstSlates,
             owner_.slatesModel_, owner_.lblTotalSlateShots, owner_.lblTotalSlateClips, owner_.cmdSlateAdd,
             "cmdSlateAdd", owner_.cmdSlateDelete, "cmdSlateDelete", owner_.cmdEnableSearching,
             "cmdEnableSearching", owner_.cmdClearSearchCriteria, "cmdClearSearchCriteria");
    owner_.cmdSlateAdd->setToolTip(localized(QStringLiteral("Add a slate to this shoot day")));
    owner_.lstSlatesFixed->setObjectName(QStringLiteral("lstSlatesFixed"));
    owner_.lstSlates->setObjectName(QStringLiteral("lstSlates"));
    owner_.cmdStartShooting =
        new QPushButton(localized(QStringLiteral("Start Shooting")), owner_.lstSlates->parentWidget());
    owner_.cmdStartShooting->setObjectName(QStringLiteral("cmdStartShooting"));
    // The button goes into the tab's outer vertical layout, so it stands below the totals row that
    // clipsTab has already added there.
    owner_.lstSlates->parentWidget()->layout()->addWidget(owner_.cmdStartShooting);
    // Starting to shoot is starting the day's first slate.
    connect(owner_.cmdStartShooting, &QPushButton::clicked, this,
            [this] { owner_.addSlate(owner_.cmdStartShooting); });
    connect(owner_.cmdSlateAdd, &QPushButton::clicked, this, [this] { owner_.addSlate(owner_.cmdSlateAdd); });
    // Slate rows are dragged from the fixed table onto a day of the list.
    owner_.lstSlatesFixed->setDragEnabled(true);
    owner_.lstSlatesFixed->setDragDropMode(QAbstractItemView::DragOnly);
    owner_.lstSlatesFixed->setDefaultDropAction(Qt::MoveAction);
    clipsTab("wildTracksTab", localized(QStringLiteral("Wild Tracks")), owner_.lstWildTracksFixed,
             owner_.lstWildTracks, owner_.wildTracksModel_, owner_.lblTotalWildTracks,
             owner_.lblTotalWildTrackClips, owner_.cmdWildTrackAdd, "cmdWildTrackAdd",
             owner_.cmdWildTrackDelete, "cmdWildTrackDelete", owner_.cmdEnableWildTrackSearching,
             "cmdEnableWildTrackSearching", owner_.cmdClearWildTracksSearchCriteria,
             "cmdClearWildTracksSearchCriteria");
    owner_.cmdWildTrackAdd->setToolTip(localized(QStringLiteral("Add a wild track to this shoot day")));
    // Wild-track rows are dragged from their fixed table as the slate rows are.
    owner_.lstWildTracksFixed->setDragEnabled(true);
    owner_.lstWildTracksFixed->setDragDropMode(QAbstractItemView::DragOnly);
    owner_.lstWildTracksFixed->setDefaultDropAction(Qt::MoveAction);
    connect(owner_.cmdWildTrackAdd, &QPushButton::clicked, this,
            [this] { owner_.addWildTrack(owner_.cmdWildTrackAdd); });
    connect(owner_.cmdSlateDelete, &QPushButton::clicked, this,
            [this] { owner_.deleteSlate(owner_.cmdSlateDelete); });
    connect(owner_.cmdWildTrackDelete, &QPushButton::clicked, this,
            [this] { owner_.deleteWildTrack(owner_.cmdWildTrackDelete); });
    connect(owner_.cmdEnableSearching, &QPushButton::clicked, this,
            [this] { owner_.searchSlatesChanged(owner_.cmdEnableSearching); });
    connect(owner_.cmdEnableWildTrackSearching, &QPushButton::clicked, this,
            [this] { owner_.searchWildTracksChanged(owner_.cmdEnableWildTrackSearching); });
    connect(owner_.cmdClearSearchCriteria, &QPushButton::clicked, this,
            [this] { owner_.clearSearchCriteria(owner_.cmdClearSearchCriteria); });
    connect(owner_.cmdClearWildTracksSearchCriteria, &QPushButton::clicked, this,
            [this] { owner_.clearSearchCriteriaWildTracks(owner_.cmdClearWildTracksSearchCriteria); });
    owner_.lstWildTracksFixed->setObjectName(QStringLiteral("lstWildTracksFixed"));
    owner_.lstWildTracks->setObjectName(QStringLiteral("lstWildTracks"));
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
        owner_.lstWildTracks->setColumnHidden(clipColumnOf(column), true);
    // This column lies in the fixed part, so it is hidden in the fixed table and not in the
    // scrolling one like those above.
    owner_.lstWildTracksFixed->setColumnHidden(clipColumnOf(QStringLiteral("cameraTypeDescription")), true);
    // Both calls need the hiding above to be done. fitClipColumns leaves hidden columns out of the
    // fixed table's width, and the fitting of the roll columns skips a hidden one.
    setUpClipTables();
    fitClipColumns();
    // A double click opens the row's shot window; the fixed wild-track table has no double action.
    for (QTableView *t : {owner_.lstSlatesFixed, owner_.lstSlates})
        connect(t, &QTableView::doubleClicked, this, [this, t] { owner_.editShot(t); });
    connect(owner_.lstWildTracks, &QTableView::doubleClicked, this,
            [this] { owner_.editWildTrack(owner_.lstWildTracks); });
}

// Connects models, tables and delegate to this pane. It expects both tabs to be built, and is
// meant to run once for them: a second run would connect each signal again and every change would
// be handled twice.
void ShootDayLogPane::setUpClipTables()
{
    // Without an application object the folder is an empty string, and the photo states are still
    // created.
    const QString masterDataFolder =
        AppServices::application() ? AppServices::application()->masterDataFolder() : QString();
    // The window owns the photo states while the models get a plain pointer. Replacing the object
    // deletes the former one, so the models have to be given the new pointer at once, as the loop
    // below does.
    owner_.photoStates_ = std::make_unique<TakePhotoStates>(owner_.production_.get(), masterDataFolder);
    for (ShootDayClipRowsModel *model : {owner_.slatesModel_, owner_.wildTracksModel_}) {
        model->setProduction(owner_.production_.get());
        model->setPhotoStates(owner_.photoStates_.get());
        // The model calls this when a cell has been edited. The answer tells it whether something
        // was stored. Capturing the model lets one handler serve both tables, since editClipCell
        // picks the clip list by the model's kind.
        model->setEditHandler([this, model](const QString &identifier, const QVariant &value, int role) {
            return editClipCell(model, identifier, value, role);
        });
    }
    // Heights are applied to the fixed and the scrolling table together; if only one got them, the
    // two halves of a row would no longer line up.
    connect(owner_.slatesModel_, &ShootDayClipRowsModel::rowHeightsChanged, this,
            [this](const QList<int> &rows) {
                applyRowHeights(owner_.slatesModel_, {owner_.lstSlatesFixed, owner_.lstSlates}, rows);
            });
    connect(
        owner_.wildTracksModel_, &ShootDayClipRowsModel::rowHeightsChanged, this,
        [this](const QList<int> &rows) {
            applyRowHeights(owner_.wildTracksModel_, {owner_.lstWildTracksFixed, owner_.lstWildTracks}, rows);
        });
    // Only the scrolling tables are listened to; the fixed ones are left out, so resizing a column
    // there measures nothing.
    for (QTableView *t : {owner_.lstSlates, owner_.lstWildTracks})
        connect(t->horizontalHeader(), &QHeaderView::sectionResized, this,
                [this, t](int section) { tableViewColumnDidResize(t, section); });
    // The roll and clip columns follow what the rows show: when the day is listed, and when a row changes.
    for (const auto &[model, table] : {std::pair{owner_.slatesModel_, owner_.lstSlates},
                                       std::pair{owner_.wildTracksModel_, owner_.lstWildTracks}}) {
        // Called for its effect: it creates the table's record of dragged columns now, ahead of
        // the first fit, so that widths the user sets from here on are known when
        // fitOneLineColumns asks for them.
        draggedColumns(table);
        // The empty list asks for a full fit, in which a roll column may also become narrower
        // again. The two connections after this one pass row numbers and can only widen it.
        connect(model, &QAbstractItemModel::modelReset, this,
                [this, model, table] { fitOneLineColumns(model, table, {}); });
        // The signal gives an inclusive range, so first 3 and last 5 become the rows 3, 4 and 5.
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this, model, table](const QModelIndex &, int first, int last) {
                    QList<int> rows;
                    for (int row = first; row <= last; ++row)
                        rows << row;
                    fitOneLineColumns(model, table, rows);
                });
        connect(model, &ShootDayClipRowsModel::rowsChanged, this,
                [this, model, table](const QList<int> &rows) { fitOneLineColumns(model, table, rows); });
    }
    connect(
        owner_.clipDelegate_, &TakeTableDelegate::buttonClicked, this,
        [this](const QString &identifier, const QString &column) { clipButtonClicked(identifier, column); });
    // The fixed table's selection is the one that counts for both halves. The connection belongs
    // to the present selection model: setting another model on the view would create a new one,
    // and these handlers would no longer be called.
    connect(owner_.lstSlatesFixed->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { clipSelectionDidChange(true); });
    connect(owner_.lstWildTracksFixed->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { clipSelectionDidChange(false); });
}

// Gives every clip column its laid-out width, each in the table that shows it. While
// fittingColumns_ is set, tableViewColumnDidResize returns at once, so the many setColumnWidth
// calls do not each start a measurement; the rollback restores the flag on every way out.
void ShootDayLogPane::fitClipColumns()
{
    // The fixed table is as wide as its columns. Measured once afterwards, not once a column.
    const QScopedValueRollback<bool> fitting(owner_.fittingColumns_, true);
    for (const auto &[fixed, scrolling] : {std::pair{owner_.lstSlatesFixed, owner_.lstSlates},
                                           std::pair{owner_.lstWildTracksFixed, owner_.lstWildTracks}}) {
        // Starts with the frame on the left and right, then adds the visible columns. With a frame
        // of 1 and visible columns of 64 and 56 the table becomes 2 + 64 + 56 = 122 wide.
        int width = 2 * fixed->frameWidth();
        for (int c = 0; c < ShootDayClipRowsModel::columnIdentifiers().size(); ++c) {
            const int w = laidOutWidth(ShootDayClipRowsModel::columnIdentifiers().at(c));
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

// Fits the roll columns to their longest text. An empty rows list means all rows, not none, so a
// caller with nothing to fit should not call this.
void ShootDayLogPane::fitOneLineColumns(const ShootDayClipRowsModel *model, QTableView *table,
                                        const QList<int> &rows)
{
    const QFontMetrics metrics(table->font());
    // the text's margins, the grid line and a little air
    const int padding = cellTextMargin() + (table->showGrid() ? 1 : 0) + 6;
    const QScopedValueRollback<bool> fitting(owner_.fittingColumns_, true);
    for (const QString &identifier : oneLineColumns()) {
        const int column = clipColumnOf(identifier);
        // A width the user has dragged is kept, even if a longer roll name turns up later. In the
        // wild-track table cameraRoll is hidden, so that column is passed over there.
        if (table->isColumnHidden(column) || draggedColumns(table)->contains(column))
            continue;
        // All the rows: the column is made again from its laid-out width; some rows: it only widens.
        int width = rows.isEmpty() ? laidOutWidth(identifier) : table->columnWidth(column);
        // A roll runs over many clips: each name is measured once.
        QSet<QString> measured;
        // Row numbers here are the table's, with the first clip in row 1. The lambda only ever
        // raises width, so the order in which the rows are visited makes no difference.
        const auto widen = [&](int row) {
            if (row < 1) // the search row holds criteria, not clips
                return;
            const QString text = model->textAt(row, identifier);
            if (!measured.contains(text)) {
                measured.insert(text);
                width = std::max(width, metrics.horizontalAdvance(text) + padding);
            }
        };
        if (rows.isEmpty())
            for (int row = 1; row < model->rowCount(); ++row)
                widen(row);
        // Runs no time for a full fit, as rows is empty then. Row numbers from the signals may
        // include 0, which widen ignores.
        for (const int row : rows)
            widen(row);
        if (table->columnWidth(column) != width)
            table->setColumnWidth(column, width);
    }
}

// Returns the table's one record of dragged columns, made on first use. The reference to the map's
// entry matters: a table not asked for before gets a null pointer there, and the assignment below
// fills that same entry.
DraggedColumns *ShootDayLogPane::draggedColumns(QTableView *table)
{
    auto *&dragged = draggedColumns_[table];
    if (!dragged)
        dragged = new DraggedColumns(table->horizontalHeader());
    return dragged;
}

// Hands the models what they need to work out row heights: font, default row height and the width
// in which each wrapping column draws its text. It has to run again whenever one of those widths
// changes. It also measures the scenes table, so the scenes model and table must exist before it
// is called.
void ShootDayLogPane::measureClipTables()
{
    // Whether the editor's description counts towards the row height depends on a setting of the
    // production. With no production, or any value but "Y", it does not.
    const bool editorDescription =
        owner_.production_ &&
        owner_.production_->settingValueForKey(KORVANEUseEditorDescriptionFlag) == QLatin1String("Y");
    for (const auto &[model, table] : {std::pair{owner_.slatesModel_, owner_.lstSlates},
                                       std::pair{owner_.wildTracksModel_, owner_.lstWildTracks}}) {
        ShootDayClipRowsModel::Measure measure;
        // Font and default row height come from the slates table for both models, while the column
        // widths below are read from each model's own table.
        measure.font = owner_.lstSlates->font();
        measure.rowHeight = owner_.lstSlates->verticalHeader()->defaultSectionSize();
        measure.editorDescription = editorDescription;
        for (const QString &column :
             ShootDayClipRowsModel::measuredColumns(model->tableKind(), editorDescription)) {
            const int c = clipColumnOf(column);
            // A hidden column gets no entry in the widths, so its text brings no width into the
            // height calculation.
            if (!table->isColumnHidden(c))
                measure.widths.insert(column, drawnTextWidth(table, c));
        }
        model->setMeasure(measure);
    }
    // The scene heading is the one column measured for the scenes table; a width of 0 stands for a
    // hidden heading column.
    const int heading = ShootDayScenesModel::columnOf(QStringLiteral("sceneHeading"));
    owner_.scenesModel_->setMeasure(
        owner_.lstScenes->font(),
        owner_.lstScenes->isColumnHidden(heading) ? 0 : drawnTextWidth(owner_.lstScenes, heading),
        owner_.lstScenes->verticalHeader()->defaultSectionSize());
}

// For the clip tables the count includes the search row, so a day with 5 listed slates gives 6. A
// view that is not one of the window's tables named here gives 0, as does one without a model.
qint64 ShootDayLogPane::numberOfRowsInTableView(const QAbstractItemView *table) const
{
    if (table == owner_.lstShootDays || table == owner_.lstSetups || table == owner_.lstSlates ||
        table == owner_.lstSlatesFixed || table == owner_.lstWildTracks ||
        table == owner_.lstWildTracksFixed || table == owner_.lstScenes || table == owner_.lstScenesFixed)
        return table->model() ? table->model()->rowCount() : 0;
    return 0;
}

// The row is the table's own row number, not an index into the clip list. Both halves of a table
// pair ask the same model, which keeps their heights equal.
double ShootDayLogPane::tableViewHeightOfRow(const QAbstractItemView *table, qint64 row) const
{
    if (table == owner_.lstSlates || table == owner_.lstSlatesFixed)
        return owner_.slatesModel_->heightOfRow(int(row));
    if (table == owner_.lstWildTracks || table == owner_.lstWildTracksFixed)
        return owner_.wildTracksModel_->heightOfRow(int(row));
    if (table == owner_.lstScenes || table == owner_.lstScenesFixed)
        return owner_.scenesModel_->heightOfRow(int(row));
    // The day list has no heightOfRow of its own; its model gives the height through the size hint
    // of the row's item.
    if (table == owner_.lstShootDays)
        return owner_.dayListModel_->data(owner_.dayListModel_->index(int(row)), Qt::SizeHintRole)
            .toSize()
            .height();
    // Any other table view answers with its default row height. A view that is not a QTableView,
    // or a null pointer, fails the cast and gives 0.
    const auto *view = qobject_cast<const QTableView *>(table);
    return view ? view->verticalHeader()->defaultSectionSize() : 0;
}

// The margin on both sides together. With a focus frame margin of 2 this is 2 * (2 + 1) = 6. The
// slates table's style is asked whichever table is being measured.
int ShootDayLogPane::cellTextMargin() const
{
    // The text of a cell wraps inside the style's margins.
    return 2 *
           (owner_.lstSlates->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, owner_.lstSlates) +
            1);
}

int ShootDayLogPane::drawnTextWidth(const QTableView *table, int column) const
{
    // The table hands a cell to its delegate without the grid line on its right. A text cell has no check
    // box nor icon, so its text is laid out in the whole of that rect less the style's margins. (The style's
    // text rect is no measure of it: that rect is only as wide as the text it is given.)
    const int cell = table->columnWidth(column) - (table->showGrid() ? 1 : 0);
    // A column of 220 with a grid line and a margin of 6 leaves 220 - 1 - 6 = 213 for the text. A
    // column narrower than its margins gives 0 and never a negative width.
    return std::max(0, cell - cellTextMargin());
}

// Reads the column from the scrolling slates table. A hidden column has width 0 in Qt, so the
// answer for it is 0.
qreal ShootDayLogPane::measuredTextWidth(const QString &columnIdentifier) const
{
    return drawnTextWidth(owner_.lstSlates, clipColumnOf(columnIdentifier));
}

// Measures again after a width has changed outside a fit. Any table other than the scenes and
// slates ones is taken to be the wild-track table, so no other table may be connected to this.
void ShootDayLogPane::tableViewColumnDidResize(QTableView *table, int section)
{
    // Only the measured columns change a row's height.
    if (owner_.fittingColumns_)
        return;
    if (table == owner_.lstScenes) {
        if (section == ShootDayScenesModel::columnOf(QStringLiteral("sceneHeading")))
            measureClipTables();
        return;
    }
    const auto *model = table == owner_.lstSlates ? owner_.slatesModel_ : owner_.wildTracksModel_;
    const QString column = ShootDayClipRowsModel::columnIdentifiers().value(section);
    // Passing true counts the editor's description as measured whatever the production's setting
    // is. At worst this measures once too often; measureClipTables itself reads the setting and
    // decides.
    if (ShootDayClipRowsModel::measuredColumns(model->tableKind(), true).contains(column))
        owner_.guarded(QStringLiteral("tableViewColumnDidResize: %1").arg(table->objectName()),
                       [&] { measureClipTables(); });
}

// Stores one edited cell and returns true only if stored data changed. The cell is named by an
// identifier and not by a row, so the clip is looked up afresh and is still found if the rows have
// moved since the edit began. Check boxes, combo boxes and text cells each take their own path,
// and all of them end in the same refresh of rows.
bool ShootDayLogPane::editClipCell(ShootDayClipRowsModel *model, const QString &identifier,
                                   const QVariant &value, int role)
{
    CompleteClipList &list =
        model->tableKind() == ShootDayClipRowsModel::Slates ? owner_.shots_ : owner_.wildTracks_;
    const auto id = TakeTableCellIdentifier::resolve(identifier);
    // This is an index into the clip list. The table's row is one higher because of the search
    // row: the clip at index 0 stands in row 1, hence the + 1 in the isEditable call. A negative
    // index means that the clip is no longer listed.
    const qsizetype row = id.rowIn(list);
    const QString &column = id.columnIdentifier;
    if (row < 0 || !model->isEditable(int(row) + 1, column))
        return false;
    const QString kind = ShootDayClipRowsModel::cellKind(column, false);
    if (kind == QLatin1String("ComboCell") && role == TakeTableModel::TypedTextRole) {
        // A title no item of the list has: asked once the editor has closed.
        const auto lookup = LookupListAddition::kindForColumn(column);
        // The question opens only after control has returned to the event loop. The text and
        // identifier are copied into the lambda, since the arguments are gone by then. Blank text,
        // or a column with no lookup kind, is dropped; in every case false is returned, as nothing
        // is stored yet.
        if (lookup && !value.toString().trimmed().isEmpty())
            QTimer::singleShot(0, this, [this, model, identifier, column, lookup, text = value.toString()] {
                lookupValueTyped(model, identifier, column, *lookup, text);
            });
        return false;
    }
    TakeTableEdits edits(owner_.production_.get(), QLocale(), TakeTableEdits::dayLogRules());
    TakeTableEdits::Result result;
    // This name only labels the error message built further down; it has no influence on how the
    // edit is done.
    const auto operation = kind == QLatin1String("CheckBoxCell") ? QStringLiteral("checkBoxChanged:")
                           : kind == QLatin1String("ComboCell")
                               ? QStringLiteral("comboBoxSelectionDidChange:")
                               : QStringLiteral("controlTextDidEndEditing:");
    QString failure;
    try {
        if (kind == QLatin1String("CheckBoxCell") && role == Qt::CheckStateRole) {
            // Only Qt::Checked stores a set box. A partially checked state counts as not set.
            result = edits.setCheckBox(list, row, column, value.toInt() == Qt::Checked);
        } else if (kind == QLatin1String("ComboCell") && role == Qt::EditRole) {
            // A combo cell delivers the position of the chosen item, not its text. For shotType 0
            // is "Regular" and 1 is "Retake"; there and for clipStatus, a position outside the
            // list stores nothing.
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
                // Choosing the item that is already stored is no edit. Without this comparison,
                // merely opening and closing the list would write the record and tell the other
                // windows.
                if (index >= 0 && uuid != TakeTableModel::storedLookupUUID(clip, *lookup)) {
                    using S = TakeTableModel::LookupColumn::Source;
                    // The value belongs to the record that holds the field: the camera setting,
                    // the camera, the take or, failing those, the clip itself. A camera or take
                    // can be shared by several clips, which is why one edit may report several
                    // changed rows.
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
        // The exception ends here, so it does not pass out through the model and the view that are
        // still in the middle of the edit. Only its text is kept for the message.
        failure = QString::fromUtf8(error.what());
    }
    if (!failure.isEmpty()) {
        // Reported once, after the edit has returned to the event loop; the cell shows the stored value.
        QTimer::singleShot(0, this, [this, column, failure, operation] {
            Alerts::errorAlert(QStringLiteral("%1, %2 %3").arg(owner_.guardName(), operation, column),
                               std::runtime_error(failure.toStdString()));
        });
        // clipsChanged takes list indexes, as does the code below, not table rows.
        model->clipsChanged({row});
        return false;
    }
    if (result.refused) {
        // Nothing was stored: the cell shows the stored date-time again.
        TakeTableModel::refuseUnreadableDateTimeLater(&owner_);
        model->clipsChanged({row});
        return false;
    }
    // The edited row is refreshed even if nothing was stored, so the cell returns to the stored
    // value. If an edit at index 2 reports rows 3 and 4, then 3, 4 and 2 are refreshed.
    QList<qsizetype> rows = result.rows;
    if (!rows.contains(row))
        rows << row;
    model->clipsChanged(rows, column);
    // A wild track's description is its shot's own: the day log stores it and tells no shot window.
    const bool wildTrackDescription =
        model == owner_.wildTracksModel_ && column == QLatin1String("shotDescription");
    // One notification goes out for each affected clip, not one for each edit, so windows showing
    // another clip that shares the changed record hear of it too. The bounds test skips indexes
    // that do not fit the list.
    if (result.changed && !wildTrackDescription) {
        for (const qsizetype r : std::as_const(rows))
            if (r >= 0 && r < list.size())
                postCompleteClipChanged(list.at(r), column);
    }
    return result.changed;
}

// Announces one changed clip to the rest of the application, with the window, not this pane, as
// the sender. If no column is given, its key is left out of the info altogether.
void ShootDayLogPane::postCompleteClipChanged(const std::shared_ptr<CompleteClip> &clip,
                                              const QString &column)
{
    // The open shot windows find the clip's rows by its take and camera.
    QVariantMap info;
    // The variant holds a shared pointer, so the clip stays alive as long as the info does, even
    // if the day's list is replaced meanwhile.
    info.insert(CompleteClipChangedKey, QVariant::fromValue(clip));
    if (!column.isEmpty())
        info.insert(CompleteClipColumnChangedKey, column);
    NotificationCenter::defaultCenter().post(CompleteClipChangedNotification, static_cast<QObject *>(&owner_),
                                             info);
}

// Finishes what editClipCell put off when text was typed that matched no item. It asks what to do
// with the text and, given an item, repeats the edit as if that item had been chosen from the
// list.
void ShootDayLogPane::lookupValueTyped(ShootDayClipRowsModel *model, const QString &identifier,
                                       const QString &column, LookupListAddition::Kind kind,
                                       const QString &text)
{
    owner_.guarded(QStringLiteral("controlTextDidEndEditing: %1").arg(column), [&] {
        const LookupListAddition::Answer answer = LookupListAddition::ask(*owner_.production_, kind, text);
        if (!answer.item) {
            model->clipsChanged({}, column); // the stored value shows again
            return;
        }
        // The day's own lists hold the new item before the other windows hear of it.
        owner_.refreshLookupLists();
        // Only a newly added item is announced. If the answer is an item that was in the list
        // already, the other windows have nothing to fetch.
        if (answer.outcome == LookupListAddition::Outcome::Added)
            LookupListAddition::announce(kind, &owner_);
        // The list is read after the refresh above, because the edit needs the item's present
        // position. If the item is now third, editClipCell gets 2. That call looks the clip up
        // again, so a clip that left the list while the question was open is left alone. If the
        // item is not in the list, nothing is stored.
        const RecordList<Record> items = lookupItemsOf(column);
        for (qsizetype i = 0; i < items.size(); ++i)
            if (items.at(i)->uuid() == answer.item->uuid()) {
                editClipCell(model, identifier, int(i), Qt::EditRole);
                return;
            }
    });
}

// A column without an entry gives an empty list, so no position can match an item in it. The lists
// have to be filled by refreshLookupLists first.
RecordList<Record> ShootDayLogPane::lookupItemsOf(const QString &column) const
{
    return owner_.lookupItems_.value(column);
}

// Handles the buttons drawn inside cells, in either table. The table is told from the number
// inside the identifier: anything other than the slates' number is treated as a wild track.
void ShootDayLogPane::clipButtonClicked(const QString &identifier, const QString &column)
{
    const auto id = TakeTableCellIdentifier::resolve(identifier);
    const bool slates = id.tableNumber == ShootDayClipRowsModel::Slates;
    // Here the clip UUID "0" marks the search row. It is tested before the lookup because that row
    // has no clip: rowIn would find none, and the check below would drop the click.
    const CompleteClipList &list = slates ? owner_.shots_ : owner_.wildTracks_;
    // The search row's "Search" button.
    if (column == QLatin1String("shotSettings") && id.completeClipUUID == QLatin1String("0")) {
        owner_.modifyCompleteClipSettings(identifier);
        return;
    }
    const qsizetype row = id.rowIn(list);
    if (row < 0)
        return;
    if (column == QLatin1String("showPhotos")) {
        owner_.photosButtonClicked(identifier);
        return;
    }
    if (column == QLatin1String("shotSettings")) {
        owner_.modifyCompleteClipSettings(identifier);
        return;
    }
    if (column == QLatin1String("openShot")) {
        owner_.guarded(QStringLiteral("openShot:"), [&] {
            // Opening a shot window needs the production document; without one the click does
            // nothing. The day being edited is passed along with the clip.
            if (!owner_.document_)
                return;
            if (slates)
                ShotWindowController::openShotOnShootDay(owner_.document_, list.at(row),
                                                         owner_.currentlyEditingShootDay_);
            else
                ShotWindowController::openWildTrackOnShootDay(owner_.document_, list.at(row),
                                                              owner_.currentlyEditingShootDay_);
        });
    }
}

// Brings the buttons, the remembered row and the model's marked row into line with the fixed
// table's selection. last is a reference, so assigning to it changes the window's own field for
// that table.
void ShootDayLogPane::clipSelectionDidChange(bool slates)
{
    if (owner_.skipIt_)
        return;
    QTableView *fixed = slates ? owner_.lstSlatesFixed : owner_.lstWildTracksFixed;
    ShootDayClipRowsModel *model = slates ? owner_.slatesModel_ : owner_.wildTracksModel_;
    int &last = slates ? owner_.lastSelectedSlatesRow_ : owner_.lastSelectedWildTrackRow_;
    const QModelIndexList rows = fixed->selectionModel()->selectedRows();
    // The delete button follows the selection, the search row's too.
    slates ? owner_.configureSlatesButtons() : owner_.configureWildTrackButtons();
    // The buttons are set before this early return, so they are also updated when the selection is
    // cleared. A day without clips ends here even if its search row is selected, and -1 then
    // stands for no row.
    if ((slates ? owner_.shots_ : owner_.wildTracks_).isEmpty() || rows.isEmpty()) {
        last = -1;
        model->setSelectedRow(-1);
        return;
    }
    // A slate chosen in the fixed table is worked on in the scrolling one.
    if (slates && owner_.lstSlatesFixed->hasFocus())
        owner_.lstSlates->setFocus();
    // The remembered number is a table row: 0 is the search row and 1 the first clip. With several
    // rows selected, the first one in the selection's order is used, which need not be the
    // topmost.
    last = rows.front().row();
    // The old row is painted plainly again, the new one as selected (a wild track by its row's mark).
    model->setSelectedRow(last);
}

// Fetches the clips of the day being edited and shows them. A day and a production must be set, as
// both are used without a test. The models are reloaded only after sorting, episode numbers, edit
// right and lookup lists are ready, so the rows are shown with all of them in place.
void ShootDayLogPane::loadClips()
{
    const QString dayUUID = owner_.currentlyEditingShootDay_->stripBoardDayUUID();
    ShootDayClips::loadClipsForStripBoardDayUUID(*owner_.production_, dayUUID, true, owner_.shots_,
                                                 owner_.wildTracks_);
    // The slates are ordered by time first and then passed to sortSlatesList, which may reorder
    // them. The wild tracks keep the order by start time.
    ShootDayClips::sortByStartDateTime(owner_.shots_);
    ShootDayClips::sortByStartDateTime(owner_.wildTracks_);
    sortSlatesList();
    // The episode numbers of the day's shots, each asked once.
    owner_.episodeNumbers_.clear();
    for (const CompleteClipList *list : {&owner_.shots_, &owner_.wildTracks_})
        for (const auto &c : *list)
            if (const QString uuid = c->shot->episodeUUID();
                !uuid.isEmpty() && !owner_.episodeNumbers_.contains(uuid)) {
                // An episode that cannot be found is entered with an empty number. The entry still
                // counts as known, so further shots of that episode do not ask again.
                const auto episode = owner_.production_->getEpisodeForUUID(uuid);
                owner_.episodeNumbers_.insert(uuid, episode ? episode->episodeNumber() : QString());
            }
    const bool right = owner_.userMayEditDays();
    for (ShootDayClipRowsModel *model : {owner_.slatesModel_, owner_.wildTracksModel_}) {
        model->setEpisodeNumbers(owner_.episodeNumbers_);
        model->setEditRight(right);
    }
    // The lists are fetched once for the window (and again when one of them grows), not once a day.
    if (!owner_.lookupListsFilled_)
        owner_.refreshLookupLists();
    owner_.slatesModel_->reload();
    owner_.wildTracksModel_->reload();
    owner_.showClipTotals();
}

// Applies the chosen order to the slates, taking "openShot" when none is set. With any other
// identifier the list stays as it was, which after loadClips is the order by start time.
void ShootDayLogPane::sortSlatesList()
{
    if (owner_.slatesOrderIdentifier_.isEmpty())
        owner_.slatesOrderIdentifier_ = QStringLiteral("openShot");
    // The slate column's order is the face sheet's: by slate, take and camera. (No other order is offered.)
    if (owner_.slatesOrderIdentifier_ == QLatin1String("openShot"))
        owner_.production_->sortClipsForFaceSheet(owner_.shots_);
}

// Drops the old setups and marks the list as due, but only if a day is chosen; with no day it
// simply stays empty. As the setups are worked out from the window's shots, the day's clips should
// be loaded before this is called.
void ShootDayLogPane::loadSetups()
{
    // The list is made when its tab shows it (or it is asked for), not on every load.
    owner_.setups_.clear();
    owner_.setupsStale_ = owner_.currentlyEditingShootDay_ != nullptr;
    owner_.setupsModel_->setStringList({});
    // The test for a null tab widget lets this run before the tabs exist. If the setups tab is in
    // front, the list is filled at once, since nobody would otherwise ask for it until the tab is
    // chosen again.
    if (owner_.tbTabs && owner_.tbTabs->currentWidget() &&
        owner_.tbTabs->currentWidget()->objectName() == QLatin1String("setupsTab"))
        fillSetups();
}

// Makes the setups once after each loadSetups; further calls return at the first test. It is const
// although it changes the window's fields, because the pane only refers to the window. Just the
// slates count here, not the wild tracks.
void ShootDayLogPane::fillSetups() const
{
    if (!owner_.setupsStale_)
        return;
    owner_.setupsStale_ = false;
    if (owner_.currentlyEditingShootDay_)
        owner_.setups_ =
            ShootDayClips::setupsForClips(*owner_.production_, ShootDayClips::completeClips(owner_.shots_));
    owner_.setupsModel_->setStringList(owner_.setups_);
}

// Fills the list if it is due, so callers need not know about the delay. The reference is to the
// window's own list, which the next loadSetups clears; a caller who needs it for longer should
// copy it.
const QStringList &ShootDayLogPane::setups() const
{
    fillSetups();
    return owner_.setups_;
}

// The row numbers go to the slates model unchanged, so they have to be that model's rows, in which
// 0 is the search row.
QString ShootDayLogPane::pasteboardTextForSlateRows(const QList<int> &rows) const
{
    return owner_.slatesModel_->pasteboardTextForRows(rows);
}
