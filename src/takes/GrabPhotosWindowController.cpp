/*
 * Lets the user match photo files to the takes of one episode and store them with those takes. The
 * controller holds the state, photoFiles_ and takes_; the table model keeps no copy and reads both
 * through it, and edits go from the delegate's take box or a check box through setData to the
 * controller's handlers, which change photoFiles_ and have the model signal it. Choosing an
 * episode rebuilds both lists, so it comes first. save() then works in order: copy, record the
 * representative photos, delete sources, drop finished rows. Closing hands the records back to the
 * production.
 */
#include "takes/GrabPhotosWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakePhoto.h"
#include "platform/util/DateUtil.h"
#include "platform/util/Thumbnail.h"
#include "takes/AfterTakeNotesViewController.h"
#include "takes/RepPhotosWindowController.h"
#include "takes/TakePhotoFolders.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"
#include "ui/ProductionDocument.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Used both to reduce each photo and as the icon width in the table, so the two stay in step.
constexpr int kCellWidth = 80;
// The values are the model's column numbers and also index the titles in headerData. ColumnCount
// must stay last, because its value is the number of columns.
enum Column { SlateTake, Rep, Discard, Photo, ColumnCount };

// Whether two files hold the same bytes (false when either cannot be read).
bool sameBytes(const QString &a, const QString &b)
{
    QFile first(a), second(b);
    // Sizes are compared before any byte is read, so files of different length are told apart
    // without reading them through.
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) ||
        first.size() != second.size())
        return false;
    while (!first.atEnd()) {
        // Reads 64 KB at a time, so a large photo is never held whole: two files of 100000 bytes
        // take one round of 65536 and one of 34464.
        const QByteArray x = first.read(1 << 16), y = second.read(1 << 16);
        // A failed read gives an empty block on both sides, which would compare equal; the isEmpty
        // test makes that a mismatch and also keeps the loop from running forever.
        if (x != y || x.isEmpty())
            return false;
    }
    return true;
}

// Turns a stored date text into a QDateTime that can be compared with a file's time. Text that
// does not parse gives an invalid QDateTime, which callers must test, as refreshPhotosForEpisode
// does before it compares.
QDateTime momentOf(const QString &stored)
{
    const StoredDateTime moment = storedDateTimeFromText(stored);
    return moment.isValid() ? QDateTime(moment.date, moment.time) : QDateTime();
}
} // namespace

// The chosen files, one row each: take, Rep, Discard and the small picture.
class GrabPhotosModel : public QAbstractTableModel {
public:
    explicit GrabPhotosModel(GrabPhotosWindowController *window)
        : QAbstractTableModel(window), window_(window)
    {
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(window_->photoFiles().size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : ColumnCount;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        const char *const titles[] = {"Slate / Take", "Rep", "Discard", "Photo"};
        return section >= 0 && section < ColumnCount ? localized(QString::fromLatin1(titles[section]))
                                                     : QVariant();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The row is checked against the list as it is now, because the view may still hold an
        // index from before photoFiles_ became shorter.
        if (!index.isValid() || index.row() >= window_->photoFiles().size())
            return {};
        const PhotoGrab &item = window_->photoFiles().at(index.row());
        switch (index.column()) {
        case SlateTake:
            // The same label answers the display and the edit role; the delegate reads the edit
            // role to find the row's take in its box. A row without a take, or whose take is not
            // in takes(), gives no value and shows blank.
            if (role == Qt::DisplayRole || role == Qt::EditRole)
                for (const auto &take : window_->takes())
                    if (!item.takeUUID.isEmpty() && take->takeUUID() == item.takeUUID)
                        return window_->labelForTake(*take);
            return {};
        case Rep:
            return role == Qt::CheckStateRole ? QVariant(item.flagIt ? Qt::Checked : Qt::Unchecked)
                                              : QVariant();
        case Discard:
            return role == Qt::CheckStateRole ? QVariant(item.discard ? Qt::Checked : Qt::Unchecked)
                                              : QVariant();
        case Photo:
            if (role == Qt::DecorationRole)
                return item.photo.isNull() ? QVariant() : QVariant(QPixmap::fromImage(item.photo));
            if (role == Qt::ToolTipRole)
                return QFileInfo(item.fileName).fileName();
            return {};
        default:
            return {};
        }
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (index.column() == SlateTake)
            return base | Qt::ItemIsEditable;
        if (index.column() == Rep || index.column() == Discard)
            return base | Qt::ItemIsUserCheckable;
        return base;
    }
    // For the take column the value is an index into takes(), not a label. The controller's
    // handlers do the change and signal it themselves, so nothing is emitted here; they ignore a
    // row or take index that is out of range.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!index.isValid())
            return false;
        if (index.column() == SlateTake && role == Qt::EditRole)
            window_->chooseTakeForRow(index.row(), value.toInt());
        else if (index.column() == Rep && role == Qt::CheckStateRole)
            window_->repChanged(index.row(), value.toInt() == Qt::Checked);
        else if (index.column() == Discard && role == Qt::CheckStateRole)
            window_->discardChanged(index.row(), value.toInt() == Qt::Checked);
        else
            return false;
        return true;
    }
    // Called after photoFiles_ was filled, shortened or cleared. A reset makes the view drop its
    // old indexes and ask for the row count again.
    void reload()
    {
        beginResetModel();
        endResetModel();
    }
    // Signals every row rather than one, since a single take choice can change many rows below it.
    // It needs at least one row, which its callers ensure by returning early on a row out of
    // range.
    void rowsChanged() { Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1)); }

private:
    GrabPhotosWindowController *window_;
};

namespace {
// The take box of a row: the takes' labels; a choice, or a typed label of a take, gives its index. Filling
// the box to show the row's take chooses nothing.
class TakeBoxDelegate : public QStyledItemDelegate {
public:
    TakeBoxDelegate(GrabPhotosWindowController *window, QObject *parent)
        : QStyledItemDelegate(parent), window_(window)
    {
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        if (index.column() != SlateTake)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("cmbSlateTake"));
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        // The completer exists only once the box is editable, so this has to follow
        // setEditable(true).
        box->completer()->setCaseSensitivity(Qt::CaseSensitive);
        // Items are added in the order of takes(), one for each take, including one whose label is
        // empty.
        for (const auto &take : window_->takes())
            box->addItem(window_->labelForTake(*take));
        // Only the user's choice (or a typed label of a take) counts; the box's own filling does not.
        connect(box, &QComboBox::activated, this, [this, box] {
            // The mark is read by setModelData, which runs when the view handles commitData, so it
            // must be set before the signal goes out. The cast is needed because createEditor is
            // const and the signal is not.
            box->setProperty("chosen", true);
            Q_EMIT const_cast<TakeBoxDelegate *>(this)->commitData(box);
        });
        return box;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            const QSignalBlocker quiet(box);
            // A row without a take normally finds no entry, and index -1 leaves the box without a
            // choice.
            box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString(),
                                               Qt::MatchFixedString | Qt::MatchCaseSensitive));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        auto *box = qobject_cast<QComboBox *>(editor);
        if (!box)
            return QStyledItemDelegate::setModelData(editor, model, index);
        // Opening and leaving a box without choosing must write nothing. Writing the row's own
        // take back would still reach chooseTakeForRow, which would spread it to the following
        // rows that have none.
        if (!box->property("chosen").toBool())
            return;
        // a typed text chooses the first take of exactly that label; no such take, no choice
        const QString text = box->currentText();
        const auto &takes = window_->takes();
        for (qsizetype i = 0; i < takes.size(); ++i)
            if (!text.isEmpty() && window_->labelForTake(*takes.at(i)) == text) {
                model->setData(index, int(i), Qt::EditRole);
                return;
            }
    }

private:
    GrabPhotosWindowController *window_;
};
} // namespace

// Only stores its arguments; episodes, takes and photos are loaded later, from windowDidLoad on.
GrabPhotosWindowController::GrabPhotosWindowController(const QString &windowNibName,
                                                       ProductionDocument *document,
                                                       std::shared_ptr<Production> production,
                                                       const QList<QUrl> &files)
    : WindowController(windowNibName), production_(std::move(production)), documentDelegate_(document),
      files_(files)
{
}

// Covers the case where the controller goes away without its window having been closed. After
// windowWillClose the lists are already empty, and the isEmpty tests then keep the records from
// being released twice.
GrabPhotosWindowController::~GrabPhotosWindowController()
{
    releaseTakes();
    if (production_ && !episodes_.isEmpty())
        production_->releaseEpisodesAlsoDeleting(episodes_, false);
    episodes_.clear();
}

QWidget *GrabPhotosWindowController::loadWindow()
{
    auto *w = new QWidget;
    w->setObjectName(windowNibName());
    w->setWindowTitle(localized(QStringLiteral("Grab Photos")));
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, namedColor(QStringLiteral("windowColor")));
    w->setPalette(palette);
    w->setAutoFillBackground(true);
    model_ = new GrabPhotosModel(this);

    lblEpisode = new QLabel(localized(QStringLiteral("Episode:")), w);
    lblEpisode->setObjectName(QStringLiteral("lblEpisode"));
    cmbEpisode = new QComboBox(w);
    cmbEpisode->setObjectName(QStringLiteral("cmbEpisode"));
    cmbEpisode->setEditable(true);
    cmbEpisode->setInsertPolicy(QComboBox::NoInsert);
    cmbEpisode->completer()->setCaseSensitivity(Qt::CaseSensitive);
    lstPhotos = new QTableView(w);
    lstPhotos->setObjectName(QStringLiteral("lstPhotos"));
    lstPhotos->setModel(model_);
    lstPhotos->setItemDelegate(new TakeBoxDelegate(this, lstPhotos));
    lstPhotos->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstPhotos->setSelectionMode(QAbstractItemView::SingleSelection);
    // With all edit triggers on, a single click opens the take box, with no double click needed.
    lstPhotos->setEditTriggers(QAbstractItemView::AllEditTriggers);
    lstPhotos->verticalHeader()->hide();
    lstPhotos->verticalHeader()->setDefaultSectionSize(64);
    lstPhotos->setIconSize(QSize(kCellWidth, 60));
    lstPhotos->setColumnWidth(SlateTake, 170);
    lstPhotos->setColumnWidth(Rep, 50);
    lstPhotos->setColumnWidth(Discard, 64);
    lstPhotos->horizontalHeader()->setStretchLastSection(true);
    lstPhotos->setMinimumWidth(400);
    imgPhoto = new QLabel(w);
    imgPhoto->setObjectName(QStringLiteral("imgPhoto"));
    imgPhoto->setAlignment(Qt::AlignCenter);
    imgPhoto->setMinimumSize(360, 270);
    // With an ignored size policy the picture's own size does not drive the layout. Otherwise a
    // preview scaled to the label could make the label grow, and the next preview with it.
    imgPhoto->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    chkDeleteSourcePhotos = new QCheckBox(localized(QStringLiteral("Delete the source photos")), w);
    chkDeleteSourcePhotos->setObjectName(QStringLiteral("chkDeleteSourcePhotos"));
    cmdSave = new QPushButton(localized(QStringLiteral("Save")), w);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setDefault(true);
    lblStatus = new QLabel(w);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));

    auto *episode = new QHBoxLayout;
    episode->addWidget(lblEpisode);
    episode->addWidget(cmbEpisode);
    episode->addStretch();
    auto *lists = new QHBoxLayout;
    lists->addWidget(lstPhotos, 1);
    lists->addWidget(imgPhoto, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblStatus, 1);
    bottom->addWidget(chkDeleteSourcePhotos);
    bottom->addWidget(cmdSave);
    auto *layout = new QVBoxLayout(w);
    layout->addLayout(episode);
    layout->addLayout(lists, 1);
    layout->addLayout(bottom);
    w->resize(900, 520);

    // The box lists the episodes in the order of episodes_, so its index serves for both. The
    // activated signal comes only from the user, so setting the index in code does not load
    // anything.
    connect(cmbEpisode, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < episodes_.size())
            guarded(QStringLiteral("comboBoxSelectionDidChange:"),
                    [&] { refreshPhotosForEpisode(episodes_.at(index)); });
    });
    connect(lstPhotos->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { showPreview(); });
    connect(cmdSave, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("save:"), [this] { save(); }); });
    return w;
}

void GrabPhotosWindowController::windowDidLoad()
{
    if (!production_)
        return;
    // Sorting has to come before the box is filled, since a chosen box index is later used
    // directly on episodes_.
    production_->retainEpisodesAll(episodes_);
    sortRecords(episodes_, sortBySortOrder<Episode>);
    for (const auto &episode : std::as_const(episodes_))
        cmbEpisode->addItem(episode->episodeNumber());
    // Adding the first item selects it; -1 undoes that, so with several episodes nothing looks
    // chosen until the user picks one, and the photo list stays empty until then.
    cmbEpisode->setCurrentIndex(-1);
    // A single episode leaves nothing to choose: the box is hidden and the photos are listed at
    // once. The call is made here because setCurrentIndex does not emit activated.
    if (episodes_.size() == 1) {
        cmbEpisode->setCurrentIndex(0);
        lblEpisode->hide();
        cmbEpisode->hide();
        refreshPhotosForEpisode(episodes_.front());
    }
}

// Slates "12A" and take number 3 give "12A TAKE 3" where the word is not translated. The delegate
// compares typed text with this result, so both sides must use this method, and it never accepts
// an empty label as a choice.
QString GrabPhotosWindowController::labelForTake(const Take &take) const
{
    const auto shot = production_ ? production_->getShotForUUID(take.shotUUID()) : nullptr;
    return shot ? QStringLiteral("%1 %2 %3")
                      .arg(shot->slates(), localized(QStringLiteral("TAKE")))
                      .arg(take.takeNumber())
                : QString();
}

// The list is cleared right after its records are handed back, so a second call does nothing. That
// lets refresh, close and the destructor each call it without checking.
void GrabPhotosWindowController::releaseTakes()
{
    if (production_ && !takes_.isEmpty())
        production_->releaseTakesAlsoDeleting(takes_, false);
    takes_.clear();
}

void GrabPhotosWindowController::refreshPhotosForEpisode(const std::shared_ptr<Episode> &episode)
{
    // The old takes and rows go first, and the model is reset before the slow loading, so the view
    // is not left with rows that no longer exist. With no episode the list simply stays empty.
    releaseTakes();
    photoFiles_.clear();
    model_->reload();
    if (!episode || !production_)
        return;
    // The takes of every shot of the episode, by slate and take: the order in which a photo's time is
    // matched.
    RecordList<Shot> shots;
    retainRecords(production_->database(), shots, QStringLiteral("EpisodeUUID = ?"),
                  {episode->episodeUUID()});
    for (const auto &shot : std::as_const(shots)) {
        RecordList<Take> takes;
        production_->retainTakesForShotUUID(takes, shot->shotUUID());
        takes_ << takes;
    }
    // The slates are copied by shot UUID before the shots are released, because the sort below
    // still needs them for each comparison.
    QHash<QString, QString> slatesOf;
    for (const auto &shot : std::as_const(shots))
        slatesOf.insert(shot->shotUUID(), shot->slates());
    production_->releaseShotsAlsoDeleting(shots, false);
    // Shots are ordered by slate and takes by number within a shot. Two shots whose slates compare
    // equal are ordered by UUID, so the takes of one are not mixed with those of the other.
    std::stable_sort(takes_.begin(), takes_.end(), [&slatesOf](const auto &a, const auto &b) {
        if (a->shotUUID() != b->shotUUID()) {
            const int order =
                compareSceneNumbers(slatesOf.value(a->shotUUID()), slatesOf.value(b->shotUUID()));
            return order != 0 ? order < 0 : a->shotUUID() < b->shotUUID();
        }
        return a->takeNumber() < b->takeNumber();
    });

    int counted = 0;
    for (const QUrl &url : std::as_const(files_)) {
        const QFileInfo info(url.toLocalFile());
        if (!info.isFile())
            continue; // gone or unreadable: not listed
        lblStatus->setText(
            localized(QStringLiteral("Loading photo %1 of %2...")).arg(++counted).arg(files_.size()));
        // The loop does not return to the event loop while it reads files, so the label is painted
        // directly; otherwise the progress text would not be seen.
        lblStatus->repaint();
        PhotoGrab item;
        item.fileName = info.filePath();
        // When the photo was taken: on this system a file's birth time is when it was copied off the card, so
        // the modification time (which copies from a camera's card keep) stands for it.
        item.modifiedDate = info.lastModified();
        // Both ends count: a take from 10:00:00 to 10:02:00 matches a file dated 10:02:00. Where
        // takes overlap, the first in the sorted order wins. A take without a valid start and end
        // cannot match by time.
        for (const auto &take : std::as_const(takes_)) {
            const QDateTime start = momentOf(take->startDateTime()), end = momentOf(take->endDateTime());
            if (!start.isValid() || !end.isValid())
                continue;
            if (start <= item.modifiedDate && item.modifiedDate <= end) {
                // If the matching take's shot is not found, the row gets no take and the search
                // still ends.
                if (production_->getShotForUUID(take->shotUUID()))
                    item.takeUUID = take->takeUUID();
                break;
            }
        }
        // Only the reduced picture is kept in memory for each row; showPreview reads the file
        // again at the larger size.
        item.photo = RepPhotosWindowController::reducedToWidth(readImageFile(item.fileName), kCellWidth);
        photoFiles_ << item;
    }
    model_->reload();
    lblStatus->clear();
}

void GrabPhotosWindowController::chooseTakeForRow(int row, int takeIndex)
{
    if (row < 0 || row >= photoFiles_.size() || takeIndex < 0 || takeIndex >= takes_.size())
        return;
    // The old take must be read before it is overwritten, since the loop compares the following
    // rows with it.
    const QString previous = photoFiles_.at(row).takeUUID;
    const QString chosen = takes_.at(takeIndex)->takeUUID();
    photoFiles_[row].takeUUID = chosen;
    // With rows A, A, none, B, A, choosing C for the first gives C, C, C, B, A: the loop stops at
    // B, so the last A stays.
    for (qsizetype i = row + 1; i < photoFiles_.size(); ++i) {
        PhotoGrab &item = photoFiles_[i];
        if (!item.takeUUID.isEmpty() && item.takeUUID != previous)
            break;
        item.takeUUID = chosen;
    }
    model_->rowsChanged();
}

void GrabPhotosWindowController::repChanged(int row, bool on)
{
    if (row < 0 || row >= photoFiles_.size())
        return;
    photoFiles_[row].flagIt = on;
    // Rep and Discard exclude each other: turning one on turns the other off. Turning one off
    // leaves the other as it was, so both may be off.
    if (on)
        photoFiles_[row].discard = false;
    model_->rowsChanged();
}

void GrabPhotosWindowController::discardChanged(int row, bool on)
{
    if (row < 0 || row >= photoFiles_.size())
        return;
    photoFiles_[row].discard = on;
    if (on)
        photoFiles_[row].flagIt = false;
    model_->rowsChanged();
}

// Reads the file at the label's current size, so the preview is as large as the window allows.
// With no row selected the last picture stays; a file that gives no image clears it.
void GrabPhotosWindowController::showPreview()
{
    const QModelIndexList rows = lstPhotos->selectionModel()->selectedRows();
    if (rows.isEmpty() || rows.first().row() >= photoFiles_.size())
        return;
    const QImage photo = readImageFile(photoFiles_.at(rows.first().row()).fileName, imgPhoto->size());
    if (photo.isNull())
        imgPhoto->clear();
    else
        imgPhoto->setPixmap(QPixmap::fromImage(photo));
}

void GrabPhotosWindowController::save()
{
    // Has to come before the rows are read, because a choice still in an open editor is not yet in
    // photoFiles_.
    commitOpenEdit(lstPhotos);
    const QString master =
        AppServices::application() ? AppServices::application()->masterDataFolder() : QString();
    if (!production_ || master.isEmpty()) {
        Alerts::messageOnly(QStringLiteral("Grab Photos"),
                            QStringLiteral("There is no master data folder to keep photos in."));
        return;
    }
    const QString productionFolder = TakePhotoFolders::productionFolder(master, production_->title());
    // The result is not looked at: mkpath below makes missing parent folders too, and its failure
    // is reported for the row.
    QDir().mkdir(productionFolder);

    // A row that is finished as far as its file goes. The row number stays valid because
    // photoFiles_ is not shortened until the end of save().
    struct Kept {
        qsizetype row;
        bool inFolder; // the take folder holds the source's bytes under its name
    };
    QList<Kept> kept;
    QStringList failures;
    QList<qsizetype> reps;
    for (qsizetype row = 0; row < photoFiles_.size(); ++row) {
        const PhotoGrab &item = photoFiles_.at(row);
        const QString name = QFileInfo(item.fileName).fileName();
        // Discard is tested before the take, so a discarded row is finished even when it has no
        // take, and nothing is copied for it.
        if (item.discard) {
            kept.append({row, false});
            continue;
        }
        const auto take = production_->getTakeForUUID(item.takeUUID);
        const auto shot = take ? production_->getShotForUUID(take->shotUUID()) : nullptr;
        // This adds no failure, so a row without a take does not by itself keep the window open.
        if (!take || !shot)
            continue; // no take: the row stays as it is
        const QString folder =
            TakePhotoFolders::takeFolder(productionFolder, shot->slates(), take->takeNumber());
        const QString target = folder + QLatin1Char('/') + name;
        if (!QDir().mkpath(folder)) {
            failures << localized(QStringLiteral("%1: the take's photo folder could not be made.")).arg(name);
            continue;
        }
        // A file of the same name and bytes counts as already copied. This lets a second Save go
        // through after a partly failed one.
        if (QFileInfo::exists(target)) {
            if (!sameBytes(item.fileName, target)) {
                failures << localized(QStringLiteral(
                                          "%1: another photo of that name is already in the take's folder."))
                                .arg(name);
                continue;
            }
        } else if (!QFile::copy(item.fileName, target) || !sameBytes(item.fileName, target)) {
            // Without this a broken copy would stay behind, and the next Save would report it as
            // another photo of that name.
            QFile::remove(target);
            failures << localized(QStringLiteral("%1: the photo could not be copied into the take's folder."))
                            .arg(name);
            continue;
        }
        // Only rows whose file reached the take folder are gathered here; the database is written
        // after all copies are done.
        if (item.flagIt)
            reps << row;
        kept.append({row, true});
    }

    // The representative photos, in one transaction: all of them or none.
    RecordList<Take> changed;
    if (!reps.isEmpty()) {
        try {
            Transaction transaction(production_->database(), Transaction::Kind::Immediate);
            for (qsizetype row : std::as_const(reps)) {
                const PhotoGrab &item = photoFiles_.at(row);
                // It is given the path of the source, so this step has to run before the loop that
                // deletes sources.
                RepPhotosWindowController::insertRepPhoto(*production_, item.takeUUID, item.fileName);
                changed << production_->getTakeForUUID(item.takeUUID);
            }
            transaction.commit();
        } catch (const std::exception &error) {
            // Nothing was stored, so no take may be announced as changed.
            changed.clear();
            failures << localized(QStringLiteral("The representative photos could not be stored: %1"))
                            .arg(QString::fromUtf8(error.what()));
            // The Rep rows are no longer finished, so their sources are not deleted and they stay
            // listed. Their copies remain in the take folders, and the next Save accepts them by
            // their equal bytes.
            kept.erase(std::remove_if(kept.begin(), kept.end(),
                                      [&reps](const Kept &k) { return reps.contains(k.row); }),
                       kept.end());
        }
    }

    // A source goes only when asked, and only once its take folder holds its bytes or it was discarded.
    QList<qsizetype> done;
    for (const Kept &k : std::as_const(kept)) {
        const PhotoGrab &item = photoFiles_.at(k.row);
        // With the box unticked no file is removed and the row simply counts as done. A source
        // that cannot be deleted leaves its row in the list.
        if (chkDeleteSourcePhotos->isChecked() && (k.inFolder || item.discard) &&
            !QFile::remove(item.fileName)) {
            failures << localized(QStringLiteral("%1: the source photo could not be deleted."))
                            .arg(QFileInfo(item.fileName).fileName());
            continue;
        }
        done << k.row;
    }
    // Posted even when other rows failed, because the stored representative photos are already
    // committed.
    if (!changed.isEmpty())
        NotificationCenter::defaultCenter().post(RepPhotosChanged, changed);
    if (failures.isEmpty()) {
        close();
        return;
    }
    // Rows are removed from the highest down so the remaining numbers stay right. With four rows
    // and 1 and 3 done, removing 1 first would move row 3 to 2.
    std::sort(done.begin(), done.end(), std::greater<>());
    for (qsizetype row : std::as_const(done))
        photoFiles_.removeAt(row);
    model_->reload();
    Alerts::messageOnly(QStringLiteral("Grab Photos"), failures.join(QLatin1Char('\n')));
}

// The model is reset after the list is cleared so the view holds no stale rows. model_ is null if
// the widgets were not built.
void GrabPhotosWindowController::windowWillClose()
{
    releaseTakes();
    if (production_ && !episodes_.isEmpty())
        production_->releaseEpisodesAlsoDeleting(episodes_, false);
    episodes_.clear();
    photoFiles_.clear();
    if (model_)
        model_->reload();
}
