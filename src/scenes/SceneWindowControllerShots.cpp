// The scene window's shots and wild-tracks tabs: the clips logged on set for the scene, one row per
// camera's clip of a take, and opening their shots.

#include "scenes/SceneWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Production.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/Take.h"
#include "scenes/SceneShotsModel.h"
#include "shot/ShotWindowController.h"
#include "shot/TakeTableDelegate.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"
#include "ui/ProductionDocument.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <climits>

namespace {
// Finds a page by its identifier, so the order of the tabs does not matter. The result is null if
// no tab has that identifier.
QWidget *tabPage(QTabWidget *tabs, const QString &identifier)
{
    for (int i = 0; i < tabs->count(); ++i)
        if (SceneWindowController::identifierOfTab(tabs, i) == identifier)
            return tabs->widget(i);
    return nullptr;
}
} // namespace

// Creates both models, which shotsTable later attaches to its tables, so this has to run first.
// The models are given pointers to shots_ and wildTracks_ rather than copies, which is why code
// that changes those lists must reload the matching model.
void SceneWindowController::loadShotTables()
{
    Production *production = document_ ? document_->currentProduction().get() : nullptr;
    const QString masterDataFolder =
        AppServices::application() ? AppServices::application()->masterDataFolder() : QString();
    shotsModel_ = new SceneShotsModel(1, &shots_, production, masterDataFolder, this);
    wildTracksModel_ = new SceneShotsModel(2, &wildTracks_, production, masterDataFolder, this);
    // The tables themselves are made when their tab is first shown (shotsTable): most windows are opened to
    // read a scene and never show them.
    if (QWidget *page = tabPage(tbBreakdownTabs, QStringLiteral("shotsTab"))) {
        cmdCircleTakePhotos = new QPushButton(localized(QStringLiteral("Circle Take Photos")), page);
        cmdCircleTakePhotos->setObjectName(QStringLiteral("cmdCircleTakePhotos"));
        auto *row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(cmdCircleTakePhotos);
        if (auto *box = qobject_cast<QBoxLayout *>(page->layout()))
            box->addLayout(row);
        connect(cmdCircleTakePhotos, &QPushButton::clicked, this, [this] {
            guarded(QStringLiteral("showCirleTakePhotos:"),
                    [&] { showCirleTakePhotos(cmdCircleTakePhotos); });
        });
    }
}

// Returns the table for the kind, 1 for shots and 2 for wild tracks, building it on the first call
// and reusing it afterwards. Any other kind builds nothing.
QTableView *SceneWindowController::shotsTable(int tableKind)
{
    // A reference to the member pointer, so the assignment further down is what makes later calls
    // find the finished table.
    QTableView *&table = tableKind == 1 ? lstShotsForScene : lstWildTracksForScene;
    if (table || (tableKind != 1 && tableKind != 2))
        return table;
    SceneShotsModel *model = tableKind == 1 ? shotsModel_ : wildTracksModel_;
    QWidget *page = tabPage(tbBreakdownTabs,
                            tableKind == 1 ? QStringLiteral("shotsTab") : QStringLiteral("wildTracksTab"));
    auto *made = new QTableView(page);
    made->setObjectName(tableKind == 1 ? QStringLiteral("lstShotsForScene")
                                       : QStringLiteral("lstWildTracksForScene"));
    made->setModel(model);
    made->setSelectionBehavior(QAbstractItemView::SelectRows);
    made->setSelectionMode(QAbstractItemView::SingleSelection);
    made->setEditTriggers(QAbstractItemView::NoEditTriggers);
    made->setWordWrap(true);
    made->verticalHeader()->hide();
    // Interactive mode keeps the heights that updateRowHeights sets through resizeSection; a mode
    // that sizes sections by itself would override them.
    made->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The slate and photos cells are push buttons, drawn and clicked as the take tables' are.
    auto *cells = new TakeTableDelegate(made);
    made->setItemDelegate(cells);
    // Above the shots tab's button.
    if (auto *box = qobject_cast<QBoxLayout *>(page->layout()))
        box->insertWidget(0, made);
    table = made;
    // The delegate reports the cell's identifier and column. Buttons in columns other than these
    // two do nothing.
    connect(cells, &TakeTableDelegate::buttonClicked, this,
            [this](const QString &identifier, const QString &column) {
                if (column == QLatin1String("showPhotos"))
                    guarded(QStringLiteral("photosButtonClicked:"), [&] { photosButtonClicked(identifier); });
                else if (column == QLatin1String("openShot"))
                    guarded(QStringLiteral("openShot:"), [&] { openShot(identifier); });
            });
    // A double click anywhere in a row opens its shot.
    connect(made, &QAbstractItemView::doubleClicked, this, [this, model](const QModelIndex &index) {
        // Asks for the identifier under the openShot column whichever cell was hit, so a double
        // click takes the same path as the slate button.
        guarded(QStringLiteral("openShot:"),
                [&] { openShot(model->rowIdentifier(index.row(), QStringLiteral("openShot"))); });
    });
    // Row heights follow the column widths.
    connect(made->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this, made] { updateRowHeights(made); });
    // A reset can bring other rows with other texts. The table is the connection's context object,
    // so the connection ends with it.
    connect(model, &QAbstractItemModel::modelReset, made, [this, made] { updateRowHeights(made); });
    return made;
}

// Gives the clips of both lists back to the production and empties the lists. The models are
// reloaded last, since they read these same lists and would otherwise still count the old rows.
// Without a production the lists are just cleared.
void SceneWindowController::releaseShots()
{
    auto production = document_ ? document_->currentProduction() : nullptr;
    for (RecordList<CompleteClip> *list : {&shots_, &wildTracks_}) {
        if (production && !list->empty())
            production->releaseCompleteClipsAlsoDeleting(*list, false);
        list->clear();
    }
    for (SceneShotsModel *model : {shotsModel_, wildTracksModel_})
        if (model)
            model->reload();
}

// Replaces one table's clips in a fixed order: release the old ones, fetch the scene's clips of
// that shot type, sort them, then tell the model. Without a production or scene, or for an unknown
// kind, the list stays as it is.
void SceneWindowController::reloadShotsOfKind(int tableKind)
{
    auto production = document_ ? document_->currentProduction() : nullptr;
    if (!production || !scene_ || (tableKind != 1 && tableKind != 2))
        return;
    RecordList<CompleteClip> &list = tableKind == 1 ? shots_ : wildTracks_;
    SceneShotsModel *model = tableKind == 1 ? shotsModel_ : wildTracksModel_;
    if (!list.empty())
        production->releaseCompleteClipsAlsoDeleting(list, false);
    list.clear();
    production->retainCompleteClips(list,
                                    {.sceneUUIDs = QStringList{scene_->sceneUUID()},
                                     .shotType = tableKind == 1 ? QStringLiteral("SHOT") : Shot::wildTrack(),
                                     .includeIncompleteClips = true});
    production->sortClipsForFaceSheet(list);
    // Called for its side effect: the table has to exist before the reload, so that its handler
    // for the model's reset is already connected and sets the row heights.
    shotsTable(tableKind);
    model->reload();
}

// Measures each wrapped text in the row, adds padding and takes the largest, but not less than the
// standard height. With a standard of 24, a description of 30 and comments of 45 give 32 and 51,
// so the row is 51 high; a row without texts gets 24. A row outside the model gets the standard
// height, and a null table gives 0.
int SceneWindowController::tableViewHeightOfRow(QTableView *table, int row) const
{
    const int standard = table ? table->verticalHeader()->defaultSectionSize() : 0;
    auto *model = table ? qobject_cast<SceneShotsModel *>(table->model()) : nullptr;
    if (!model || row < 0 || row >= model->rowCount())
        return standard;
    // Model row and list index are taken as the same, so list and model must be in step when this
    // runs.
    const auto &list = model->tableKind() == 1 ? shots_ : wildTracks_;
    const auto &record = list.at(row);
    const QFontMetrics metrics(table->font());
    // The height of the text wrapped at the column's width less 4; 0 for a missing text or a column the
    // table does not show.
    auto height = [&](const QString &text, const QString &identifier) {
        const int column = model->columnWithIdentifier(identifier);
        if (text.isEmpty() || column < 0)
            return 0;
        // The lower bound matters for very narrow columns: a width of 3 would give -1, which is no
        // usable wrapping width.
        const int width = std::max(1, table->columnWidth(column) - 4);
        return metrics.boundingRect(QRect(0, 0, width, INT_MAX), Qt::TextWordWrap, text).height();
    };
    // Clip, camera setting and shot can each be null. Their texts are then empty and add no more
    // than padding.
    const QString select = record->clip ? record->clip->selectComments() : QString();
    const QString technical = record->clip ? record->clip->technicalComments() : QString();
    const QString settingDescription =
        record->cameraSetting ? record->cameraSetting->shotDescription() : QString();
    int tallest = 0;
    if (model->tableKind() == 1) {
        // A regular shot takes its description from the camera setting, any other type from the
        // shot itself. The height must be measured on the same text that the cell shows.
        const bool regular = record->shot && record->shot->shotType() == Shot::regular();
        const QString description =
            regular ? settingDescription : (record->shot ? record->shot->description() : QString());
        tallest =
            std::max({height(description, QStringLiteral("shotDescription")) + 2,
                      height(select, QStringLiteral("selectComments")) + 6,
                      height(technical, QStringLiteral("technicalComments")) + 6,
                      height(record->cameraSetting ? record->cameraSetting->effectsNotes() : QString(),
                             QStringLiteral("effects")) +
                          6,
                      height(record->cameraSetting ? record->cameraSetting->editorDescription() : QString(),
                             QStringLiteral("editorDescription")) +
                          6});
    } else {
        // Wild tracks are measured on three columns, and the description gets 6 extra here instead
        // of 2.
        tallest = std::max({height(settingDescription, QStringLiteral("shotDescription")) + 6,
                            height(select, QStringLiteral("selectComments")) + 6,
                            height(technical, QStringLiteral("technicalComments")) + 6});
    }
    return std::max(tallest, standard);
}

// Sets each row's height from its current texts and column widths. It resizes the vertical header,
// while the handler that calls it listens to the horizontal one, so it does not trigger itself.
void SceneWindowController::updateRowHeights(QTableView *table)
{
    if (!table || !table->model())
        return;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        table->verticalHeader()->resizeSection(row, tableViewHeightOfRow(table, row));
}

// Selects the row that the identifier names, then brings up its shot. The result is true only if a
// window was found or opened; an unknown identifier, a row that cannot be selected, or a record
// without shot or take gives false.
bool SceneWindowController::openShot(const QString &identifier)
{
    const auto record = rowForIdentifier(identifier);
    if (!record || !document_)
        return false;
    // Only 1 or 2 can come out here, since rowForIdentifier has already rejected everything else.
    const int kind = identifier.section(QLatin1Char('|'), 0, 0).toInt();
    const auto &list = kind == 1 ? shots_ : wildTracks_;
    QTableView *table = shotsTable(kind);
    table->selectRow(int(list.indexOf(record)));
    if (!table->selectionModel()->hasSelection())
        return false;
    if (!record->shot || !record->take)
        return false;
    // An open window of the shot switches to the row's take.
    if (ShotWindowController *open =
            ShotWindowController::shotWindowForShotUUID(document_, record->shot->shotUUID())) {
        open->setupThisShotForTakeUUID(record->take->takeUUID());
        open->showWindow();
        return true;
    }
    // No window shows this shot yet, so one is opened for the record's shoot day. The two kinds
    // open through different calls, and a null result from either becomes false.
    if (kind == 1)
        return ShotWindowController::openShotOnShootDay(document_, record, record->shootDay) != nullptr;
    return ShotWindowController::openWildTrackOnShootDay(document_, record, record->shootDay) != nullptr;
}

// The row named by a cell identifier of the shots (kind 1) or wild-tracks (kind 2) table; null for any other.
std::shared_ptr<CompleteClip> SceneWindowController::rowForIdentifier(const QString &identifier) const
{
    // An identifier is the table kind and the clip's UUID joined by a bar. "1|ABC" looks for ABC
    // among the shots, while "x|ABC", "3|ABC" and a bare "1" all give null.
    const QStringList parts = identifier.split(QLatin1Char('|'));
    bool isNumber = false;
    const int kind = parts.value(0).toInt(&isNumber);
    if (!isNumber || (kind != 1 && kind != 2) || parts.size() < 2)
        return nullptr;
    const auto &list = kind == 1 ? shots_ : wildTracks_;
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const std::shared_ptr<CompleteClip> &record) {
            return record->completeClipUUID == parts.at(1);
        });
    return found == list.end() ? nullptr : *found;
}

// Works per take: a row without one, or an identifier that matches no row, is ignored.
void SceneWindowController::photosButtonClicked(const QString &identifier)
{
    const auto record = rowForIdentifier(identifier);
    if (record && record->take && document_)
        document_->showPhotosForTakeUUID(record->take->takeUUID());
}

// Asks for the photos of the whole scene, unlike photosButtonClicked, which asks for those of one
// take.
void SceneWindowController::showCirleTakePhotos(QObject *)
{
    if (scene_ && document_)
        document_->showPhotosForSceneUUID(scene_->sceneUUID());
}

// Refreshes the shots table after photos change, but only while its tab is in front and the first
// take in the notification belongs to a listed clip. Any further takes in the notification are not
// looked at.
void SceneWindowController::handleRepPhotosChanged(const Notification &notification)
{
    // closed_ is tested first, so a closed window returns before its tabs are touched.
    if (closed_ ||
        identifierOfTab(tbBreakdownTabs, tbBreakdownTabs->currentIndex()) != QLatin1String("shotsTab"))
        return;
    const auto takes = notification.objectAs<RecordList<Take>>();
    if (takes.empty() || !takes.front())
        return;
    const QString takeUUID = takes.front()->takeUUID();
    const bool listed =
        std::any_of(shots_.begin(), shots_.end(), [&](const std::shared_ptr<CompleteClip> &r) {
            return r->take && r->take->takeUUID() == takeUUID;
        });
    if (!listed)
        return;
    // The selection is noted before the reload and set again afterwards by row number. That is
    // enough because shots_ itself does not change here, so the same row still holds the same
    // clip.
    QTableView *table = shotsTable(1);
    const QModelIndexList selected = table->selectionModel()->selectedRows();
    const int row = selected.isEmpty() ? -1 : selected.front().row();
    shotsModel_->reload();
    if (row >= 0)
        table->selectRow(row);
}
