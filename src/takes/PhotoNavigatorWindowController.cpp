/*
 * Shows the photos of two takes at once, in two like panes one above the other that choose from
 * one shared list of takes. The constructor builds the window, places the panes, fills the list
 * and selects its first row. From there selection signals drive the panes: a take row makes
 * loadPane list the stills in that take's folder and select the first, and a photo row makes
 * showPhoto read that file large. The table models read the controller's lists and hold no rows of
 * their own, so a changed list must be followed by reload.
 */
#include "takes/PhotoNavigatorWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/Take.h"
#include "platform/util/Thumbnail.h"
#include "takes/TakePhotoFolders.h"
#include "ui/AppServices.h"
#include "ui/ProductionDocument.h"

#include <QAbstractTableModel>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kMargin = 20;
constexpr int kPaneGap = 14;

// sortBySlateTake: slates as slate numbers compare (a shot's own order among shots of the same slates), then
// take number.
bool sortBySlateTake(const std::shared_ptr<CompleteClip> &a, const std::shared_ptr<CompleteClip> &b)
{
    // Entries of one shot hold the same record, so equal pointers go straight to the take number.
    // Two shots with the same slates are told apart by UUID, which keeps their takes from mixing:
    // A1, A2, B1, B2 and not A1, B1, A2, B2. Both entries need their shot and take set, as
    // fillTakes does.
    if (a->shot != b->shot) {
        if (const int slates = compareSceneNumbers(a->shot->slates(), b->shot->slates()); slates != 0)
            return slates < 0;
        return a->shot->shotUUID() < b->shot->shotUUID();
    }
    return a->take->takeNumber() < b->take->takeNumber();
}
} // namespace

// The slates and takes, shared by both panes' take tables.
class PhotoNavigatorTakesModel : public QAbstractTableModel {
public:
    explicit PhotoNavigatorTakesModel(PhotoNavigatorWindowController *window)
        : QAbstractTableModel(window), window_(window)
    {
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(window_->slatesTakes().size());
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return section == 0 ? localized(QStringLiteral("Slate")) : localized(QStringLiteral("Take"));
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto &list = window_->slatesTakes();
        if (!index.isValid() || index.row() >= list.size())
            return {};
        const CompleteClip &entry = *list.at(index.row());
        switch (role) {
        case Qt::DisplayRole: {
            if (index.column() == 1)
                return entry.take ? entry.take->displayTakeNumber() : QString();
            const QString slates = entry.shot ? entry.shot->slates() : QString();
            // A slate is written only on the first row of its run.
            if (index.row() > 0) {
                // Rows for slates 12, 12, 13 read 12, blank, 13. The texts are compared, so two
                // shots with the same slates form one run, and the result counts on the order made
                // by sortBySlateTake.
                const CompleteClip &above = *list.at(index.row() - 1);
                if (above.shot && above.shot->slates() == slates)
                    return QString();
            }
            return slates;
        }
        case Qt::BackgroundRole:
            // Read from the folder each time the row is drawn, so photos taken meanwhile show.
            return namedColor(holdsPhotos(entry) ? QStringLiteral("korvaneGreen")
                                                 : QStringLiteral("windowColor"));
        case Qt::ForegroundRole:
            return holdsPhotos(entry) ? QVariant(QColor(Qt::black)) : QVariant();
        default:
            return {};
        }
    }
    void reload()
    {
        // A reset makes the views drop their selection without a selectionChanged signal, so a row
        // has to be selected afterwards if one is to be loaded.
        beginResetModel();
        endResetModel();
    }

private:
    bool holdsPhotos(const CompleteClip &entry) const
    {
        // The path is empty for want of a master folder, production, shot or take; the row then
        // counts as one without photos.
        const QString folder = window_->takeFolderFor(entry);
        return !folder.isEmpty() && TakePhotoFolders::folderHoldsStills(folder);
    }
    PhotoNavigatorWindowController *window_;
};

// The photos of the take selected in one pane, each read at cell size the first time its row is drawn.
class PhotoNavigatorPhotosModel : public QAbstractTableModel {
public:
    PhotoNavigatorPhotosModel(QList<PhotoGrab> *photos, QObject *parent)
        : QAbstractTableModel(parent), photos_(photos)
    {
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(photos_->size());
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= photos_->size())
            return {};
        // A reference into the controller's own list: the picture stored below stays there
        // although this method is const, and lasts until the list is cleared.
        PhotoGrab &grab = (*photos_)[index.row()];
        if (role == Qt::DecorationRole) {
            if (grab.photo.isNull() && !grab.discard) {
                grab.photo = readImageFile(grab.fileName, PhotoNavigatorWindowController::photoCellSize());
                grab.discard = grab.photo.isNull(); // not a picture: not read again
            }
            return grab.photo.isNull() ? QVariant() : QVariant(QPixmap::fromImage(grab.photo));
        }
        if (role == Qt::ToolTipRole)
            return QFileInfo(grab.fileName).fileName();
        if (role == Qt::SizeHintRole)
            return PhotoNavigatorWindowController::photoCellSize() + QSize(8, 8);
        return {};
    }
    void reload()
    {
        beginResetModel();
        endResetModel();
    }

private:
    QList<PhotoGrab> *photos_;
};

PhotoNavigatorWindowController::PhotoNavigatorWindowController(const QString &windowNibName,
                                                               ProductionDocument *documentDelegate,
                                                               std::shared_ptr<Production> production)
    : WindowController(windowNibName), production_(std::move(production)), documentDelegate_(documentDelegate)
{
    if (AppServices *app = AppServices::application())
        masterDataFolder_ = app->masterDataFolder();
    // The order matters: window() creates the tables and panes, configureViews places them,
    // fillTakes fills the list behind the tables, and reload lets them see its rows before one is
    // selected. As the call comes from this constructor's body, the virtual loadWindow already
    // reaches this class.
    window();
    configureViews();
    fillTakes();
    takesModel_->reload();
    // Selecting a row runs loadPane through the signals connected in loadWindow, so both panes
    // open on the first take; with no takes nothing is loaded.
    for (QTableView *table : {lstSlatesTakes, lstBottomSlatesTakes})
        if (!slatesTakes_.isEmpty())
            table->selectRow(0);
    // As the document names a window it attaches; a take selected later names itself.
    window()->setWindowTitle(windowTitleForDocumentDisplayName());
}

PhotoNavigatorWindowController::~PhotoNavigatorWindowController() = default;

QSize PhotoNavigatorWindowController::photoCellSize()
{
    // Sets the size thumbnails are read at, the icon size, the photo rows' height of 72 + 8 = 80
    // and their table's width of 96 + 30 = 126, so these change together.
    return {96, 72};
}

QString PhotoNavigatorWindowController::windowTitleForDocumentDisplayName(const QString &) const
{
    // Both values go into one arg call, which replaces in a single pass: a production title
    // holding "%2" stays as written.
    return QStringLiteral("%1 - %2").arg(production_ ? production_->title() : QString(),
                                         localized(QStringLiteral("PHOTONAVIGATOR")));
}

QString PhotoNavigatorWindowController::takeFolderFor(const CompleteClip &entry) const
{
    if (masterDataFolder_.isEmpty() || !production_ || !entry.shot || !entry.take)
        return {};
    return TakePhotoFolders::takeFolder(
        TakePhotoFolders::productionFolder(masterDataFolder_, production_->title()), entry.shot->slates(),
        entry.take->takeNumber());
}

// Needs an empty list to start with: it appends, and a second call would list each take twice. A
// shot without takes gets no row.
void PhotoNavigatorWindowController::fillTakes()
{
    if (!production_)
        return;
    RecordList<Shot> shots;
    // every shot of the production
    retainRecords(production_->database(), shots);
    for (const auto &shot : std::as_const(shots)) {
        RecordList<Take> takes;
        production_->retainTakesForShotUUID(takes, shot->shotUUID());
        for (const auto &take : std::as_const(takes)) {
            auto entry = std::make_shared<CompleteClip>();
            entry->shot = shot;
            entry->take = take;
            slatesTakes_.push_back(entry);
        }
        production_->releaseTakesAlsoDeleting(takes, false);
        takes.clear();
    }
    production_->releaseShotsAlsoDeleting(shots, false);
    shots.clear();
    std::stable_sort(slatesTakes_.begin(), slatesTakes_.end(), sortBySlateTake);
}

QWidget *PhotoNavigatorWindowController::makePane(QWidget *parent, const QString &suffix, QTableView *&takes,
                                                  QTableView *&photos, QLabel *&heading, QLabel *&count,
                                                  QLabel *&image, PhotoNavigatorPhotosModel *&model)
{
    auto *pane = new QWidget(parent);
    // The suffix fills the gap in the base name: "lst%1AllPhotos" gives lstAllPhotos for the top
    // pane and lstBottomAllPhotos for the other.
    auto name = [&suffix](const char *base) { return QString::fromLatin1(base).arg(suffix); };
    heading = new QLabel(localized(QStringLiteral("Slates & Takes")), pane);
    heading->setObjectName(name("lbl%1SlatesTakes"));
    // Both tables: read-only, one row chosen at a time, no row numbers, the last column to the edge.
    auto table = [&](const char *base, QAbstractItemModel *rows, int width, int rowHeight) {
        auto *view = new QTableView(pane);
        view->setObjectName(name(base));
        // This also creates the table's selection model, so loadWindow can connect to it only once
        // the pane is made.
        view->setModel(rows);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->verticalHeader()->hide();
        view->verticalHeader()->setDefaultSectionSize(rowHeight);
        view->horizontalHeader()->setStretchLastSection(true);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setFixedWidth(width);
        return view;
    };
    takes = table("lst%1SlatesTakes", takesModel_, 170, 20);
    takes->setColumnWidth(0, 80);
    count = new QLabel(localized(QStringLiteral("Photos")), pane);
    count->setObjectName(name("lbl%1PhotoCount"));
    photos = table("lst%1AllPhotos", model, photoCellSize().width() + 30, photoCellSize().height() + 8);
    photos->horizontalHeader()->hide();
    photos->setIconSize(photoCellSize());
    image = new QLabel(pane);
    image->setObjectName(name("img%1Photo"));
    image->setAlignment(Qt::AlignCenter);
    image->setMinimumSize(200, 120);
    // Keeps the photo's size out of the layout. Otherwise a large pixmap could make the label
    // grow, and each growth makes eventFilter read the photo again for the larger size.
    image->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    image->installEventFilter(this);

    auto *left = new QVBoxLayout;
    left->addWidget(heading);
    left->addWidget(takes, 1);
    auto *middle = new QVBoxLayout;
    middle->addWidget(count);
    middle->addWidget(photos, 1);
    auto *row = new QHBoxLayout(pane);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(left);
    row->addLayout(middle);
    row->addWidget(image, 1);
    return pane;
}

QWidget *PhotoNavigatorWindowController::loadWindow()
{
    auto *w = new QWidget;
    w->setObjectName(windowNibName());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->setAutoFillBackground(true);
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, namedColor(QStringLiteral("windowColor")));
    w->setPalette(palette);
    // The models come first because makePane gives them to the tables. The photo models keep the
    // addresses of allPhotos_ and bottomAllPhotos_, so those lists are emptied and refilled in
    // place.
    takesModel_ = new PhotoNavigatorTakesModel(this);
    photosModel_ = new PhotoNavigatorPhotosModel(&allPhotos_, this);
    bottomPhotosModel_ = new PhotoNavigatorPhotosModel(&bottomAllPhotos_, this);
    vTopPhotos = makePane(w, QString(), lstSlatesTakes, lstAllPhotos, lblSlatesTakes, lblPhotoCount, imgPhoto,
                          photosModel_);
    vTopPhotos->setObjectName(QStringLiteral("vTopPhotos"));
    vBottomPhotos = makePane(w, QStringLiteral("Bottom"), lstBottomSlatesTakes, lstBottomAllPhotos,
                             lblBottomSlatesTakes, lblBottomPhotoCount, imgBottomPhoto, bottomPhotosModel_);
    vBottomPhotos->setObjectName(QStringLiteral("vBottomPhotos"));
    w->resize(900, 640);

    // A selection change that leaves no row selected keeps what the pane shows.
    connect(lstSlatesTakes->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!slatesTakes_.isEmpty() && lstSlatesTakes->selectionModel()->hasSelection())
            loadPhotosForSelectedTake();
    });
    connect(lstBottomSlatesTakes->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!slatesTakes_.isEmpty() && lstBottomSlatesTakes->selectionModel()->hasSelection())
            loadBottomPhotosForSelectedTake();
    });
    connect(lstAllPhotos->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { showPhoto(topPane()); });
    connect(lstBottomAllPhotos->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { showPhoto(bottomPane()); });
    return w;
}

void PhotoNavigatorWindowController::configureViews()
{
    // Both panes share the content, 20 points from its edges and 14 apart; the window keeps a 650-wide
    // content and a 400-high frame at least.
    QWidget *w = window();
    w->setMinimumSize(kMinimumContentWidth, kMinimumFrameHeight);
    if (w->width() < kMinimumContentWidth || w->height() < kMinimumFrameHeight)
        w->resize(std::max(w->width(), kMinimumContentWidth), std::max(w->height(), kMinimumFrameHeight));
    // At 900 x 640 each pane is (640 - 40 - 14) / 2 = 293 high and 860 wide; the lower starts at
    // 640 - 20 - 293 = 327, the upper at 327 - 14 - 293 = 20. Places are counted up from the
    // bottom, so an odd spare pixel ends up above the upper pane.
    const int height = (w->height() - 2 * kMargin - kPaneGap) / 2;
    const int width = w->width() - 2 * kMargin;
    const int bottomTop = w->height() - kMargin - height;
    vBottomPhotos->setGeometry(kMargin, bottomTop, width, height);
    vTopPhotos->setGeometry(kMargin, bottomTop - kPaneGap - height, width, height);
}

PhotoNavigatorWindowController::Pane PhotoNavigatorWindowController::topPane()
{
    // Gathers one pane's widgets, list and model, so that loadPane and showPhoto can serve both.
    // loadWindow sets these pointers, so it is of use only after that.
    return {lstSlatesTakes, lstAllPhotos, lblPhotoCount, imgPhoto, &allPhotos_, photosModel_};
}

PhotoNavigatorWindowController::Pane PhotoNavigatorWindowController::bottomPane()
{
    return {lstBottomSlatesTakes, lstBottomAllPhotos, lblBottomPhotoCount,
            imgBottomPhoto,       &bottomAllPhotos_,  bottomPhotosModel_};
}

void PhotoNavigatorWindowController::loadPhotosForSelectedTake()
{
    loadPane(topPane());
}

void PhotoNavigatorWindowController::loadBottomPhotosForSelectedTake()
{
    loadPane(bottomPane());
}

void PhotoNavigatorWindowController::loadPane(const Pane &pane)
{
    const QModelIndexList rows = pane.takes->selectionModel()->selectedRows();
    if (rows.isEmpty() || rows.first().row() >= slatesTakes_.size())
        return;
    const CompleteClip &entry = *slatesTakes_.at(rows.first().row());
    window()->setWindowTitle(QStringLiteral("%1 - %2 - %3: %4")
                                 .arg(production_ ? production_->title() : QString(),
                                      localized(QStringLiteral("PHOTONAVIGATOR")),
                                      entry.shot ? entry.shot->slates() : QString(),
                                      entry.take ? entry.take->displayTakeNumber() : QString()));
    pane.list->clear();
    pane.model->reload();
    for (const QFileInfo &still : TakePhotoFolders::stillsInFolder(takeFolderFor(entry))) {
        PhotoGrab grab;
        grab.fileName = still.filePath();
        grab.modifiedDate = still.lastModified();
        pane.list->append(grab);
    }
    // Oldest first; photos with the same date keep the order of the folder listing.
    std::stable_sort(pane.list->begin(), pane.list->end(), PhotoGrab::sortByModifiedDate);
    // The reset clears the selection, so selecting row 0 below is a change even if row 0 was
    // selected for the last take. Without a reset no signal would come and the old photo would
    // stay.
    pane.model->reload();
    if (pane.list->isEmpty()) {
        // The reset sent no selection signal and showPhoto returns on an empty list, so the last
        // take's photo is removed here.
        pane.image->clear();
    } else {
        pane.photos->selectRow(0);
        pane.photos->setFocus();
    }
    // Only a count of 1 takes the singular text; an empty folder reads as 0 with the plural.
    pane.count->setText(pane.list->size() == 1
                            ? localized(QStringLiteral("%1 Photo")).arg(1)
                            : localized(QStringLiteral("%1 Photos")).arg(pane.list->size()));
}

void PhotoNavigatorWindowController::showPhoto(const Pane &pane)
{
    const QModelIndexList rows = pane.photos->selectionModel()->selectedRows();
    // A resize of the label or a cleared selection can lead here with no photo chosen; the label
    // then keeps what it has.
    if (pane.list->isEmpty() || rows.isEmpty() || rows.first().row() >= pane.list->size())
        return;
    const QString file = pane.list->at(rows.first().row()).fileName;
    pane.image->setProperty("photoFile", file);
    // Each side is raised on its own: a label of 150 x 300 asks for 200 x 300. The file is read
    // again at this size, as the picture in the list is only cell size.
    const QSize room = pane.image->size().expandedTo(QSize(200, 120));
    const QImage photo = readImageFile(file, room);
    // A file that cannot be read empties the label, so the photo shown before does not pass for
    // it.
    if (photo.isNull())
        pane.image->clear();
    else
        pane.image->setPixmap(QPixmap::fromImage(photo));
}

bool PhotoNavigatorWindowController::eventFilter(QObject *watched, QEvent *event)
{
    // A photo shown large is read again at the size of its view when the window is resized.
    if (event->type() == QEvent::Resize && (watched == imgPhoto || watched == imgBottomPhoto))
        showPhoto(watched == imgPhoto ? topPane() : bottomPane());
    else if (event->type() == QEvent::Resize && isWindowLoaded() && watched == window())
        configureViews();
    return WindowController::eventFilter(watched, event);
}

void PhotoNavigatorWindowController::windowWillClose()
{
    // The models read the lists cleared below, so the tables let go of them first. The contents do
    // not come back on this controller: fillTakes runs only in the constructor, and the tables get
    // their models only while loadWindow builds the panes.
    for (QTableView *table : {lstSlatesTakes, lstBottomSlatesTakes, lstAllPhotos, lstBottomAllPhotos})
        table->setModel(nullptr);
    imgPhoto->clear();
    imgBottomPhoto->clear();
    allPhotos_.clear();
    bottomAllPhotos_.clear();
    slatesTakes_.clear();
}
