/*
 * Shows the photos kept as records for a take, for the shots of a take's scenes, or for the
 * circled takes of one or more scenes, and lets the user turn stills in the take's folder into
 * records or delete them. A factory function constructs the controller, which builds the window,
 * and then a setup function fills repPhotos_ and the list models are reset. After that, selection
 * drives the window: selecting a row in one list clears the other, fills the preview and sets the
 * buttons. The models hold no rows of their own but read repPhotos_ and allPhotos_ live, so a
 * change to either list has to be followed by a reload. Closing releases the records, and the
 * destructor does so when no close came first.
 */
#include "takes/RepPhotosWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/Records.h"
#include "platform/util/Thumbnail.h"
#include "takes/TakePhotoFolders.h"
#include "ui/AlertWindowController.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"
#include "ui/ProductionDocument.h"

#include <QAbstractTableModel>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// This caption is also the state of the second list: otherListShown() compares the button's text
// with it.
const QString kAdditionalPhotos = QStringLiteral("Additional Photos");
const QString kHideOtherPhotos = QStringLiteral("Hide Other Photos");
// Pixel width of the copy kept in a record; kCellWidth is the smaller width that copy is reduced
// to for a list row.
constexpr int kStoredWidth = 432;
constexpr int kCellWidth = 80;

// The file a listed still is read from: its full-size twin when the name marks it as a thumbnail and the
// twin is there ("IMG_1thumbnail.jpg" → "IMG_1.jpg"), else the file itself. Only the file's own name is
// looked at, never the folders above it.
QString fullSizeFileOf(const QString &path)
{
    const QFileInfo info(path);
    QString name = info.fileName();
    // The match is case-sensitive, so a name with "Thumbnail" in it is read as it stands.
    if (!name.contains(QLatin1String("thumbnail")))
        return path;
    name.remove(QStringLiteral("thumbnail"));
    const QString twin = info.path() + QLatin1Char('/') + name;
    // A file named just "thumbnail" would leave an empty name and a path that ends in the slash,
    // so the empty case falls back to the listed file.
    return !name.isEmpty() && QFileInfo(twin).isFile() ? twin : path;
}
} // namespace

// The rows of one of the window's two lists, read through the window.
class RepPhotosListModel : public QAbstractTableModel {
public:
    using Rows = std::function<int()>;
    using Cell = std::function<QVariant(int row, int column, int role)>;
    // Both callbacks run whenever the view asks for rows or cells, so whatever they capture has to
    // live as long as the model.
    RepPhotosListModel(QStringList columns, Rows rows, Cell cell, QObject *parent)
        : QAbstractTableModel(parent), columns_(std::move(columns)), rows_(std::move(rows)),
          cell_(std::move(cell))
    {
    }
    // The table is flat: a valid parent is a cell, and cells have no children.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : rows_(); }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(columns_.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The row is checked against the list as it is now. The window changes its lists first and
        // reloads afterwards, so an index from before the change may lie past the end, and the
        // cell callback indexes the list without a check of its own.
        if (!index.isValid() || index.row() >= rows_())
            return {};
        return cell_(index.row(), index.column(), role);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columns_.size())
            return columns_.at(section);
        return {};
    }
    // A reset drops the selection and the current row of the attached view without a
    // selectionChanged signal. Callers therefore set the buttons, the preview and the new
    // selection themselves.
    void reload()
    {
        beginResetModel();
        endResetModel();
    }

private:
    // Captions already localized by loadWindow; their number is the column count.
    QStringList columns_;
    Rows rows_;
    Cell cell_;
};

RepPhotosWindowController::RepPhotosWindowController(const QString &windowNibName,
                                                     ProductionDocument *documentDelegate,
                                                     std::shared_ptr<Production> production, Mode mode)
    : WindowController(windowNibName), mode_(mode), production_(std::move(production)),
      documentDelegate_(documentDelegate)
{
    // Without application services the folder stays empty. takeFolderForTake then returns an empty
    // path and the preview of a record falls back to its stored copy.
    if (AppServices *app = AppServices::application())
        masterDataFolder_ = app->masterDataFolder();
    // The setup functions use the buttons, lists and models that loadWindow creates, so the window
    // has to exist before any of them runs.
    window();
}

// The fill lambdas capture the factory's arguments by reference, so fill has to run before this
// returns and must not be kept for later.
RepPhotosWindowController *
RepPhotosWindowController::make(const QString &windowNibName, ProductionDocument *documentDelegate,
                                std::shared_ptr<Production> production, Mode mode, const char *operation,
                                const std::function<void(RepPhotosWindowController &)> &fill)
{
    auto *controller =
        new RepPhotosWindowController(windowNibName, documentDelegate, std::move(production), mode);
    controller->guarded(QLatin1String(operation), [&] { fill(*controller); });
    return controller;
}

// The title and both lists follow from the take; an unknown UUID gives a window with no record
// rows and blanks in its title.
RepPhotosWindowController *RepPhotosWindowController::forTakeUUID(const QString &windowNibName,
                                                                  ProductionDocument *documentDelegate,
                                                                  std::shared_ptr<Production> production,
                                                                  const QString &takeUUID)
{
    return make(
        windowNibName, documentDelegate, std::move(production), Mode::Take,
        "initWithWindowNibName:forTakeUUID:", [&](RepPhotosWindowController &c) { c.setupTake(takeUUID); });
}

RepPhotosWindowController *RepPhotosWindowController::otherShotsForScenesInTakeUUID(
    const QString &windowNibName, ProductionDocument *documentDelegate,
    std::shared_ptr<Production> production, const QString &takeUUID)
{
    return make(windowNibName, documentDelegate, std::move(production), Mode::Comparison,
                "initWithWindowNibName:otherShotsForScenesInTakeUUID:", [&](RepPhotosWindowController &c) {
                    // setupComparison reads shot_ to find the scenes, so take and shot are set
                    // before it. An unknown take leaves shot_ unset, and then no photos are
                    // collected.
                    c.take_ = c.production_->getTakeForUUID(takeUUID);
                    if (c.take_)
                        c.shot_ = c.production_->getShotForUUID(c.take_->shotUUID());
                    c.setupComparison();
                });
}

RepPhotosWindowController *RepPhotosWindowController::forSceneUUID(const QString &windowNibName,
                                                                   ProductionDocument *documentDelegate,
                                                                   std::shared_ptr<Production> production,
                                                                   const QString &sceneUUID)
{
    return make(windowNibName, documentDelegate, std::move(production), Mode::Scene,
                "initWithWindowNibName:forSceneUUID:", [&](RepPhotosWindowController &c) {
                    // The scene is kept for the window title. setupScenes dereferences each entry,
                    // so a scene that isn't found is left out and the list stays empty.
                    c.scene_ = c.production_->getSceneForUUID(sceneUUID);
                    RecordList<Scene> one;
                    if (c.scene_)
                        one << c.scene_;
                    c.setupScenes(one);
                });
}

RepPhotosWindowController *RepPhotosWindowController::forScenes(const QString &windowNibName,
                                                                ProductionDocument *documentDelegate,
                                                                std::shared_ptr<Production> production,
                                                                const RecordList<Scene> &scenes)
{
    return make(windowNibName, documentDelegate, std::move(production), Mode::Scenes,
                "initWithWindowNibName:forScenes:", [&](RepPhotosWindowController &c) {
                    // Null entries are dropped here because both setupScenes and the title use
                    // each scene without a check.
                    for (const auto &scene : scenes)
                        if (scene)
                            c.scenesInShot_ << scene;
                    c.setupScenes(c.scenesInShot_);
                });
}

RepPhotosWindowController::~RepPhotosWindowController()
{
    // windowWillClose sets closed_ after it has released the records, so they are not released a
    // second time here. An exception must not leave a destructor, as that would end the program.
    if (!closed_ && production_) {
        try {
            production_->releaseTakePhotosAlsoDeleting(repPhotos_, false);
        } catch (const std::exception &) {
            // the production is going away with the window
        }
    }
}

// Null once the document has been destroyed, since the QPointer clears itself; test it before each
// use.
ProductionDocument *RepPhotosWindowController::documentDelegate() const
{
    return documentDelegate_.data();
}

// ---- the window ----

QWidget *RepPhotosWindowController::loadWindow()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("RepPhotosWindow"));
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, namedColor(windowColor));
    w->setPalette(palette);
    w->setAutoFillBackground(true);
    // The smallest size the lists and the preview need: a smaller window snaps back to it.
    w->setMinimumSize(650, 400);
    w->resize(900, 560);

    vTopPhotos = new QWidget(w);
    lblTitle = new QLabel(localized(QStringLiteral("Representative Photos")), vTopPhotos);
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);

    // The cell callbacks capture this and the models are children of the controller, so neither
    // outlives the lists they read.
    repModel_ = new RepPhotosListModel(
        {localized(QStringLiteral("Slate:Take")), localized(QStringLiteral("Photo"))},
        [this] { return int(repPhotos_.size()); },
        [this](int row, int column, int role) -> QVariant {
            const auto &record = repPhotos_.at(row);
            if (column == 0 && role == Qt::DisplayRole) {
                // Looked up by the record's own take, as the rows of a comparison or scene window
                // come from different takes. A missing take or shot leaves its side of the colon
                // blank.
                const auto take = production_->getTakeForUUID(record->takeUUID());
                const auto shot = take ? production_->getShotForUUID(take->shotUUID()) : nullptr;
                return QStringLiteral("%1:%2").arg(shot ? shot->slates() : QString(),
                                                   take ? take->displayTakeNumber() : QString());
            }
            if (column == 1 && role == Qt::DecorationRole) {
                // The stored copy is decoded on each request for the cell and nothing is cached. A
                // record without a readable copy shows an empty cell.
                const QImage stored = QImage::fromData(record->getPhoto());
                return stored.isNull() ? QVariant()
                                       : QVariant(QPixmap::fromImage(reducedToWidth(stored, kCellWidth)));
            }
            return {};
        },
        this);
    otherModel_ = new RepPhotosListModel(
        {localized(QStringLiteral("Other Photos"))}, [this] { return int(allPhotos_.size()); },
        [this](int row, int, int role) -> QVariant {
            const QImage &photo = allPhotos_.at(row).photo;
            // The whole picture, fitted to the cell by the view.
            if (role == Qt::DecorationRole && !photo.isNull())
                return QIcon(QPixmap::fromImage(photo));
            // PhotoGrab::fileName holds the full path here, so the tooltip cuts it down to the
            // file's own name.
            if (role == Qt::ToolTipRole)
                return QFileInfo(allPhotos_.at(row).fileName).fileName();
            return {};
        },
        this);

    auto table = [w](RepPhotosListModel *model, const QString &name, int rowHeight) {
        auto *t = new QTableView(w);
        t->setObjectName(name);
        t->setModel(model);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->verticalHeader()->setVisible(false);
        t->verticalHeader()->setDefaultSectionSize(rowHeight);
        t->horizontalHeader()->setStretchLastSection(true);
        // Icons are 4:3 wide with 6 pixels of height left free: a row height of 66 gives 88 by 60,
        // which holds an 80 by 60 cell picture, and 96 gives 128 by 90.
        t->setIconSize(QSize(rowHeight * 4 / 3, rowHeight - 6));
        return t;
    };
    lstRepPhotos = table(repModel_, QStringLiteral("lstRepPhotos"), 66);
    lstRepPhotos->setColumnWidth(0, 90);
    lstOtherPhotos = table(otherModel_, QStringLiteral("lstOtherPhotos"), 96);
    lstOtherPhotos->horizontalHeader()->setVisible(false);

    imgImage = new QLabel(w);
    imgImage->setObjectName(QStringLiteral("imgImage"));
    imgImage->setAlignment(Qt::AlignCenter);
    imgImage->setMinimumSize(320, 240);
    imgImage->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    cmdAdditional = new QPushButton(localized(kAdditionalPhotos), w);
    cmdRemove = new QPushButton(localized(QStringLiteral("Remove")), w);
    cmdCompare = new QPushButton(localized(QStringLiteral("Compare")), w);
    cmdRep = new QPushButton(localized(QStringLiteral("Make Representative")), w);
    cmdDiscard = new QPushButton(localized(QStringLiteral("Delete File")), w);
    cmdDone = new QPushButton(localized(QStringLiteral("Done")), w);
    // These three act on a selected row, so they stay disabled until tableViewSelectionDidChange
    // enables them.
    for (QPushButton *b : {cmdRemove, cmdRep, cmdDiscard})
        b->setEnabled(false);

    auto *top = new QVBoxLayout(vTopPhotos);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(lblTitle);
    top->addWidget(lstRepPhotos, 1);
    auto *repButtons = new QHBoxLayout;
    repButtons->addWidget(cmdRemove);
    repButtons->addWidget(cmdCompare);
    repButtons->addStretch();
    repButtons->addWidget(cmdAdditional);
    top->addLayout(repButtons);
    top->addWidget(lstOtherPhotos, 1);
    auto *otherButtons = new QHBoxLayout;
    otherButtons->addWidget(cmdRep);
    otherButtons->addWidget(cmdDiscard);
    otherButtons->addStretch();
    top->addLayout(otherButtons);

    auto *split = new QSplitter(w);
    split->addWidget(vTopPhotos);
    split->addWidget(imgImage);
    // The two widths add up to the window's opening width of 900.
    split->setSizes({320, 580});
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdDone);
    auto *layout = new QVBoxLayout(w);
    layout->addWidget(split, 1);
    layout->addLayout(bottom);

    connect(cmdAdditional, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("showAllPhotos:"), [this] { showAllPhotos(cmdAdditional); }); });
    connect(cmdRemove, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("removeRepPhoto:"), [this] { removeRepPhoto(cmdRemove); }); });
    connect(cmdCompare, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("compare:"), [this] { compare(cmdCompare); }); });
    connect(cmdRep, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("repPhoto:"), [this] { repPhoto(cmdRep); }); });
    connect(cmdDiscard, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("discardPhoto:"), [this] { discardPhoto(cmdDiscard); }); });
    connect(cmdDone, &QPushButton::clicked, this, [this] { done(cmdDone); });
    // A view gets a new selection model with setModel, so these connections come after the tables
    // are built. Setting another model later would leave them on the old selection model.
    for (QTableView *t : {lstRepPhotos, lstOtherPhotos})
        connect(t->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, t] {
            guarded(QStringLiteral("tableViewSelectionDidChange:"),
                    [this, t] { tableViewSelectionDidChange(t); });
        });
    return w;
}

// ---- the four modes ----

void RepPhotosWindowController::setupTake(const QString &takeUUID)
{
    // Sets take_ and shot_ first, because the folder listing and the window title are both derived
    // from them.
    take_ = production_->getTakeForUUID(takeUUID);
    shot_ = take_ ? production_->getShotForUUID(take_->shotUUID()) : nullptr;
    if (take_)
        production_->retainTakePhotosForTakeUUID(repPhotos_, take_->takeUUID());
    openOnFirstPhotoOrFolder();
}

// Take and comparison modes open on the first photo, or on the take folder's stills when there is none.
void RepPhotosWindowController::openOnFirstPhotoOrFolder()
{
    // The models are reset before a row is selected, since a reset afterwards would drop that
    // selection. On opening, the button still has its first caption, so showAllPhotos shows the
    // folder's stills and doesn't hide them.
    reloadLists();
    if (!repPhotos_.isEmpty())
        selectRepRow(0);
    else
        showAllPhotos();
    window()->setWindowTitle(windowTitleForDocumentDisplayName());
}

void RepPhotosWindowController::setupComparison()
{
    // This window is already the comparison, so it doesn't offer another.
    cmdCompare->hide();
    if (shot_) {
        RecordList<ShotScene> links;
        production_->retainShotScenesForShotUUID(links, shot_->shotUUID());
        // Puts the scenes in the shot's own order; links with an equal order keep the order they
        // were read in.
        std::stable_sort(links.begin(), links.end(),
                         [](const auto &a, const auto &b) { return a->shotOrder() < b->shotOrder(); });
        RecordList<Scene> scenes;
        for (const auto &link : std::as_const(links))
            if (auto scene = production_->getSceneForUUID(link->sceneUUID()))
                scenes << scene;
        // The links were needed just to find the scenes, so they are given back before the longer
        // walk over the clips.
        production_->releaseShotScenesAlsoDeleting(links, false);
        // One walk over the clips of every scene of the shot, of any status, sorted for the face sheet.
        appendPhotosOfClipsOfScenes(scenes, false);
    }
    openOnFirstPhotoOrFolder();
}

void RepPhotosWindowController::setupScenes(const RecordList<Scene> &scenes)
{
    // take_ is not set in the scene modes, so there is no single folder to list and no take to
    // remove a photo from. Selecting a row keeps Remove disabled through the mode test in
    // tableViewSelectionDidChange.
    cmdAdditional->setEnabled(false);
    cmdRemove->setEnabled(false);
    cmdCompare->hide();
    // Scene by scene: the circled takes of each, each take once over the whole walk.
    for (const auto &scene : scenes)
        appendPhotosOfClipsOfScenes({scene}, true);
    // Unlike openOnFirstPhotoOrFolder, an empty result is left as an empty list.
    reloadLists();
    if (!repPhotos_.isEmpty())
        selectRepRow(0);
    lblTitle->setText(localized(QStringLiteral("Representative for Scene")));
    window()->setWindowTitle(windowTitleForDocumentDisplayName());
}

// Appends the photos of each take found in the given scenes, in face sheet order within one call.
// Separate calls keep the order of the calls, which is why setupScenes passes one scene at a time
// and setupComparison passes them all together.
void RepPhotosWindowController::appendPhotosOfClipsOfScenes(const RecordList<Scene> &scenes, bool circledOnly)
{
    QStringList uuids;
    for (const auto &scene : scenes)
        uuids << scene->sceneUUID();
    RecordList<CompleteClip> clips;
    production_->retainCompleteClips(clips, {.sceneUUIDs = uuids, .shotType = QStringLiteral("SHOT")});
    production_->sortClipsForFaceSheet(clips);
    for (const auto &clip : std::as_const(clips)) {
        if (!clip->take)
            continue;
        // The test comes before the take is noted as met. A take whose first clip is not circled
        // can therefore still come in through a later clip that is; an entry without a clip
        // doesn't count as circled.
        if (circledOnly && (!clip->clip || clip->clip->clipStatus() != QLatin1String("Circle")))
            continue;
        appendPhotosOfTake(clip->take);
    }
    production_->releaseCompleteClipsAlsoDeleting(clips, false);
}

void RepPhotosWindowController::appendPhotosOfTake(const std::shared_ptr<Take> &take)
{
    // takesMet_ lasts over all calls for this window. A take that covers scenes 1 and 2 is listed
    // once, at its place in scene 1, and the second meeting adds nothing.
    if (takesMet_.contains(take->takeUUID()))
        return;
    takesMet_ << take->takeUUID();
    production_->retainTakePhotosForTakeUUID(repPhotos_, take->takeUUID());
}

QString RepPhotosWindowController::windowTitleForDocumentDisplayName(const QString &) const
{
    const QString title = production_->title();
    switch (mode_) {
    case Mode::Scene:
        // Both values go into a single arg call, which replaces them in one pass, so a title that
        // itself contains "%2" is not filled in again.
        return QStringLiteral("%1: Circle Take Photos for Scene: %2")
            .arg(title, scene_ ? scene_->sceneNumber() : QString());
    case Mode::Scenes: {
        // Scene numbers can repeat between episodes, so from two episodes on each number carries
        // its episode: "12 (101), 12 (102)". With fewer it is "12, 14".
        const bool episodic = production_->totalEpisodes() >= 2;
        QStringList numbers;
        for (const auto &scene : scenesInShot_) {
            QString number = scene->sceneNumber();
            if (episodic) {
                const auto episode = production_->getEpisodeForUUID(scene->episodeUUID());
                number += QStringLiteral(" (%1)").arg(episode ? episode->episodeNumber() : QString());
            }
            numbers << number;
        }
        return QStringLiteral("%1: Circle Take Photos for Scenes: %2")
            .arg(title, numbers.join(QStringLiteral(", ")));
    }
    case Mode::Comparison:
    case Mode::Take:
        break;
    }
    // These two modes share the slate and take part of the title; a missing shot or take leaves
    // its place blank.
    const QString format = mode_ == Mode::Comparison ? QStringLiteral("%1: Comparing Photos for Slate %2:%3")
                                                     : QStringLiteral("%1: Photos for Slate %2:%3");
    return format.arg(title, shot_ ? shot_->slates() : QString(),
                      take_ ? take_->displayTakeNumber() : QString());
}

// ---- the lists ----

QString RepPhotosWindowController::takeFolderForTake(const std::shared_ptr<Take> &take) const
{
    // An empty result means there is no folder, because the take, the master folder or the shot is
    // missing. Callers test for it before they join a file name to it, as a bare "/name" would
    // point at the root of the disk.
    if (!take || masterDataFolder_.isEmpty())
        return {};
    const auto shot = production_->getShotForUUID(take->shotUUID());
    if (!shot)
        return {};
    return TakePhotoFolders::takeFolder(
        TakePhotoFolders::productionFolder(masterDataFolder_, production_->title()), shot->slates(),
        take->takeNumber());
}

QImage RepPhotosWindowController::reducedToWidth(const QImage &image, int width)
{
    // Smaller pictures are returned as they are and not enlarged.
    if (image.isNull() || image.width() < width)
        return image;
    // The height follows the width: 4000 by 3000 at 432 gives 432 * 3000 / 4000 = 324. The product
    // is taken in 64 bits so that it can't overflow. A very flat picture, such as 5000 by 5 at
    // width 80, would round down to height 0 and become a null image, hence the minimum of 1.
    return image.scaled(width, std::max(1, int(qint64(width) * image.height() / image.width())),
                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

int RepPhotosWindowController::numberOfRowsInTableView(QTableView *tableView) const
{
    // The null test keeps a null argument from matching a list pointer that is itself null.
    if (tableView && tableView == lstRepPhotos)
        return int(repPhotos_.size());
    if (tableView && tableView == lstOtherPhotos)
        return int(allPhotos_.size());
    return 0;
}

// Both selections are lost here without a signal, so select a row again or set the buttons
// afterwards.
void RepPhotosWindowController::reloadLists()
{
    repModel_->reload();
    otherModel_->reload();
}

bool RepPhotosWindowController::otherListShown() const
{
    // There is no separate flag: the button's caption is the state, so code that changes the
    // caption also changes what showAllPhotos does next.
    return cmdAdditional->text() != localized(kAdditionalPhotos);
}

void RepPhotosWindowController::selectRepRow(int row)
{
    // Selecting a row emits selectionChanged, which loads the preview and sets the buttons.
    // Nothing happens when the row is already the selected one.
    lstRepPhotos->selectRow(row);
}

void RepPhotosWindowController::selectOtherRow(int row)
{
    lstOtherPhotos->selectRow(row);
}

void RepPhotosWindowController::setPreview(const QImage &image)
{
    // Keeps the picture at full size; the label gets a copy fitted to its room.
    preview_ = image;
    if (image.isNull()) {
        imgImage->clear();
        return;
    }
    // Before the first layout the label may still be tiny, so the room is taken as at least its
    // minimum size. A picture of 4000 by 3000 in a room of 580 by 500 is shown at 580 by 435,
    // while one that fits is not enlarged.
    const QSize room = imgImage->size().expandedTo(QSize(320, 240));
    imgImage->setPixmap(
        QPixmap::fromImage(image.size().width() > room.width() || image.height() > room.height()
                               ? image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                               : image));
}

void RepPhotosWindowController::showAllPhotos(QObject *)
{
    // A toggle: each call shows the list when it is hidden and hides it when it is shown. Call it
    // twice to read the folder again while the list is shown.
    if (!otherListShown()) {
        allPhotos_.clear();
        const QString folder = takeFolderForTake(take_);
        QStringList chosen;
        // Stills that already have a record are left out. Records hold bare file names, so the
        // comparison is by name, without regard to case.
        for (const auto &record : std::as_const(repPhotos_))
            chosen << record->fileName();
        const QFileInfoList entries = TakePhotoFolders::stillsInFolder(folder);
        for (const QFileInfo &entry : entries) {
            if (chosen.contains(entry.fileName(), Qt::CaseInsensitive))
                continue;
            PhotoGrab grab;
            // Stored as the full path, which the preview, the record and the deletion all start
            // from.
            grab.fileName = entry.filePath();
            grab.modifiedDate = entry.lastModified();
            grab.photo = readImageFile(entry.filePath());
            allPhotos_ << grab;
        }
        std::stable_sort(allPhotos_.begin(), allPhotos_.end(), PhotoGrab::sortByModifiedDate);
        otherModel_->reload();
        lstOtherPhotos->clearSelection();
        // Changed last, so the list doesn't count as shown until it is filled.
        cmdAdditional->setText(localized(kHideOtherPhotos));
        return;
    }
    // Asked before the reload, because the reset drops the selection. The preview is emptied just
    // when it belonged to this list; a selected record keeps its picture.
    const bool otherSelected = lstOtherPhotos->selectionModel()->hasSelection();
    allPhotos_.clear();
    if (otherSelected)
        setPreview({});
    otherModel_->reload();
    cmdRep->setEnabled(false);
    cmdDiscard->setEnabled(false);
    cmdAdditional->setText(localized(kAdditionalPhotos));
    // With nothing selected in either list, the first record is selected so that the preview has
    // something to show.
    if (!repPhotos_.isEmpty() && !lstRepPhotos->selectionModel()->hasSelection()) {
        selectRepRow(0);
        lstRepPhotos->setFocus();
    }
}

void RepPhotosWindowController::tableViewSelectionDidChange(QTableView *tableView)
{
    if (tableView == lstRepPhotos) {
        const QModelIndexList rows = lstRepPhotos->selectionModel()->selectedRows();
        // Also reached when a selection is cleared; the preview is left alone then, and callers
        // that want it empty do that themselves.
        if (rows.isEmpty() || rows.first().row() >= repPhotos_.size()) {
            cmdRemove->setEnabled(false);
            return;
        }
        {
            // The two lists act as one selection. Without the blocker, clearing the other list
            // would call this function again for that list in the middle of this change.
            const QSignalBlocker blocker(lstOtherPhotos->selectionModel());
            lstOtherPhotos->clearSelection();
        }
        cmdRep->setEnabled(false);
        cmdDiscard->setEnabled(false);
        // A photo can be removed just where the window belongs to a take, which leaves out both
        // scene modes.
        cmdRemove->setEnabled(take_ != nullptr && (mode_ == Mode::Take || mode_ == Mode::Comparison));
        const auto &record = repPhotos_.at(rows.first().row());
        // Uses the record's own take and not take_, since a comparison lists photos of several
        // takes, each with its own folder.
        const QString folder = takeFolderForTake(production_->getTakeForUUID(record->takeUUID()));
        // Any directories in the stored name are cut off, so the file is looked for directly in
        // the take's folder.
        const QString file = folder.isEmpty() || record->fileName().isEmpty()
                                 ? QString()
                                 : folder + QLatin1Char('/') + QFileInfo(record->fileName()).fileName();
        // The file when it is still there, else the stored reduced copy.
        const QImage fromFile = !file.isEmpty() && QFileInfo(file).isFile() ? readImageFile(file) : QImage();
        setPreview(fromFile.isNull() ? QImage::fromData(record->getPhoto()) : fromFile);
        return;
    }
    if (tableView == lstOtherPhotos) {
        const QModelIndexList rows = lstOtherPhotos->selectionModel()->selectedRows();
        if (rows.isEmpty() || rows.first().row() >= allPhotos_.size()) {
            cmdRep->setEnabled(false);
            cmdDiscard->setEnabled(false);
            return;
        }
        {
            const QSignalBlocker blocker(lstRepPhotos->selectionModel());
            lstRepPhotos->clearSelection();
        }
        cmdRemove->setEnabled(false);
        // The list may hold a thumbnail, but the preview reads the full-size file beside it when
        // there is one.
        setPreview(readImageFile(fullSizeFileOf(allPhotos_.at(rows.first().row()).fileName)));
        cmdRep->setEnabled(true);
        cmdDiscard->setEnabled(true);
    }
}

// ---- the actions ----

bool RepPhotosWindowController::confirm(const QString &titleKey, const QString &messageKey) const
{
    // The buttons are numbered from 1 in the order given, so NO is 1 and YES is 2. Any answer
    // other than 2 counts as a refusal.
    auto *alert =
        new AlertWindowController(QStringLiteral("AlertWindowController"), AlertWindowController::messageOnly,
                                  localized(titleKey), localized(messageKey), localized(QStringLiteral("NO")),
                                  localized(QStringLiteral("YES")), QString(), 1, 1, false);
    // Escape answers NO: a photo or its file is never let go by Escape.
    alert->setEscapeButton(1);
    const int answer = alert->runModal();
    alert->close();
    return answer == 2;
}

// Works from its arguments alone and touches no list, so the caller has to append the returned
// record to repPhotos_. A file that can't be read still gives a record, with an empty copy.
std::shared_ptr<TakePhoto> RepPhotosWindowController::insertRepPhoto(Production &production,
                                                                     const QString &takeUUID,
                                                                     const QString &file)
{
    // The reduced copy the record keeps (the platform's default JPEG settings); the file stays where it is.
    QByteArray jpeg;
    // The copy is made from the full-size twin where there is one: 4000 by 3000 is stored as 432
    // by 324.
    const QImage reduced = reducedToWidth(readImageFile(fullSizeFileOf(file)), kStoredWidth);
    if (!reduced.isNull()) {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        reduced.save(&buffer, "JPEG");
    }
    auto record = std::make_shared<TakePhoto>();
    record->setProductionUUID(production.productionUUID());
    record->setTakeUUID(takeUUID);
    // The listed file's name is stored, not that of its twin, so showAllPhotos recognizes the file
    // and leaves it out.
    record->setFileName(QFileInfo(file).fileName());
    record->setPhoto(jpeg);
    // One statement: the record is never stored without its copy.
    record->insertIntoDatabase(production.database(), true);
    return record;
}

void RepPhotosWindowController::repPhoto(QObject *)
{
    const QModelIndexList rows = lstOtherPhotos->selectionModel()->selectedRows();
    if (!take_ || rows.isEmpty() || rows.first().row() >= allPhotos_.size())
        return;
    const int row = rows.first().row();
    // A copy, because the entry is taken out of allPhotos_ below and a reference would dangle.
    const PhotoGrab item = allPhotos_.at(row);
    auto record = insertRepPhoto(*production_, take_->takeUUID(), item.fileName);
    appendHeld(repPhotos_, record);
    allPhotos_.removeAt(row);
    {
        // The rows have already moved between the lists. With signals blocked, no handler acts on
        // a half-finished state; the selection further down is made after the blockers end, so
        // that one does reach the handler.
        const QSignalBlocker reps(lstRepPhotos->selectionModel());
        const QSignalBlocker others(lstOtherPhotos->selectionModel());
        reloadLists();
    }
    // Nothing is left to choose from, so the toggle hides the list. The new record was appended
    // last, so its row is size - 1.
    if (allPhotos_.isEmpty()) {
        showAllPhotos();
        setPreview({});
        selectRepRow(int(repPhotos_.size()) - 1);
    } else {
        // The next photo moves up into the same row, so the user can go straight on. From five
        // photos, taking row 2 selects row 2 again, and taking row 4 selects row 3.
        selectOtherRow(std::min(row, int(allPhotos_.size()) - 1));
    }
    // Posted after the insert, so a listener that reads the database finds the new record.
    NotificationCenter::defaultCenter().post(RepPhotosChanged, RecordList<Take>{take_});
}

void RepPhotosWindowController::removeRepPhoto(QObject *)
{
    const QModelIndexList rows = lstRepPhotos->selectionModel()->selectedRows();
    if (!take_ || rows.isEmpty() || rows.first().row() >= repPhotos_.size())
        return;
    const int row = rows.first().row();
    if (!confirm(QStringLiteral("MESSAGE68TITLE"), QStringLiteral("MESSAGE68")))
        return;
    // Copies the shared pointer, so the record outlives its removal from repPhotos_ and can still
    // be released below.
    const auto record = repPhotos_.at(row);
    // The database comes first: if the delete throws, the record is still in the list.
    production_->deleteTakePhotoUUID(record->takePhotoUUID());
    NotificationCenter::defaultCenter().post(RepPhotosChanged, RecordList<Take>{take_});
    RecordList<TakePhoto> one{record};
    repPhotos_.removeAt(row);
    production_->releaseTakePhotosAlsoDeleting(one, false);
    {
        const QSignalBlocker reps(lstRepPhotos->selectionModel());
        repModel_->reload();
    }
    setPreview({});
    cmdRemove->setEnabled(false);
    // Selects the row above the removed one, or the new first row when the first was removed: row
    // 3 gives 2, row 0 gives 0.
    if (!repPhotos_.isEmpty())
        selectRepRow(std::max(0, row - 1));
    // The list of other photos is read again, shown: the removed record's file is among them once more.
    if (otherListShown())
        showAllPhotos();
    showAllPhotos();
}

void RepPhotosWindowController::discardPhoto(QObject *)
{
    const QModelIndexList rows = lstOtherPhotos->selectionModel()->selectedRows();
    if (rows.isEmpty() || rows.first().row() >= allPhotos_.size())
        return;
    const int row = rows.first().row();
    // The file is deleted from the disk, not just taken off the list, so the question comes before
    // anything changes.
    if (!confirm(QStringLiteral("MESSAGE1020TITLE"), QStringLiteral("MESSAGE1020")))
        return;
    QFile::remove(allPhotos_.at(row).fileName);
    allPhotos_.removeAt(row);
    // No neighbour is selected after a deletion, so the preview is emptied and both buttons are
    // disabled until the user selects another photo.
    setPreview({});
    {
        const QSignalBlocker others(lstOtherPhotos->selectionModel());
        otherModel_->reload();
    }
    cmdRep->setEnabled(false);
    cmdDiscard->setEnabled(false);
}

void RepPhotosWindowController::compare(QObject *)
{
    // Does nothing when the document is gone or the window has no take. The document opens the
    // comparison; this window stays as it is.
    if (documentDelegate_ && take_)
        documentDelegate_->showOtherTakePhotosForScenesInTakeUUID(take_->takeUUID());
}

void RepPhotosWindowController::done(QObject *)
{
    // The records are released in windowWillClose, so closing the window by other means than this
    // button needs no extra step.
    close();
}

void RepPhotosWindowController::windowWillClose()
{
    setPreview({});
    if (production_) {
        try {
            production_->releaseTakePhotosAlsoDeleting(repPhotos_, false);
        } catch (const std::exception &) {
            // nothing is written by a release; the window goes in any case
        }
    }
    // Emptied before the reload below, so the views find no rows instead of released records. This
    // also frees the stills, which allPhotos_ holds in memory at the size they were read.
    repPhotos_.clear();
    allPhotos_.clear();
    // Tells the destructor that the records have been given back.
    closed_ = true;
    if (repModel_)
        reloadLists();
}
