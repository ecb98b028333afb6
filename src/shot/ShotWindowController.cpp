/*
 * Runs the window in which the takes of a slate or wild track are logged. Construction loads it at
 * once: loadWindow builds widgets and models, then windowDidLoad registers observers, fills the
 * lists and shows either the given take or a new shot. The tables read lists held by this object,
 * so a change goes into a list first and the model is told afterwards. Closing runs through
 * cleanUp, which stores pending edits before it gives the records back and sets closed_ so that
 * this is not repeated.
 */
#include "shot/ShotWindowController.h"
#include "lists/LookupListCache.h"

#include "lining/CameraLineViewController.h"
#include "lining/DialogueChangeViewController.h"
#include "lining/ScriptTextView.h"
#include "lining/ShotScriptViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/MailHandOff.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/appkit/RepeatingTimer.h"
#include "platform/appkit/UndoManager.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/UnitParticipant.h"
#include "shot/ShotNotesWindowController.h"
#include "shot/ShotWindowControllerSupport.h"
#include "shot/TakeListModel.h"
#include "shot/TakeTableDelegate.h"
#include "takes/AfterTakeNotesViewController.h"
#include "takes/CompleteClipEditWindowController.h"
#include "takes/WildTrackEditWindowController.h"
#include "ui/AlertWindowController.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"
#include "ui/DetectFocusTextField.h"
#include "ui/ProductionDocument.h"
#include "ui/Stopwatch.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <QScopeGuard>
#include <QSignalBlocker>

#include <cmath>
#include <limits>

using namespace shotWindow;

namespace {

// Makes the visible face of a big button. It has the same 80 by 42 size as the flat button that
// loadWindow lays over it, so the whole face can be clicked. The size is fixed, so longer text
// wraps, and the label fills its own background so that a colour can show.
QLabel *bigLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(80, 42);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    font.setBold(true);
    label->setFont(font);
    label->setAutoFillBackground(true);
    return label;
}

} // namespace

ShotWindowController::ShotWindowController(const QString &windowNibName, ProductionDocument *delegate,
                                           std::shared_ptr<Production> production, const QString &takeUUID,
                                           std::shared_ptr<StripBoardDay> onShootDay, int shotType,
                                           QObject *parent)
    : WindowController(windowNibName, parent), production_(std::move(production)),
      documentDelegate_(delegate), shootingOnShootDay_(std::move(onShootDay)), shotType_(shotType),
      initialTakeUUID_(takeUUID)
{
    // The stopwatch reads this same clock through now(), so its times and the window's own agree.
    clock_ = [] { return QDateTime::currentDateTime(); };
    // The application object is looked up at each call and not held. Without one the timecode is
    // an empty string.
    timecode_ = [](const QDateTime &moment) {
        AppServices *app = AppServices::application();
        return app ? app->currentTimecodeAt(moment) : QString();
    };
    // Loads the window, and with it runs loadWindow and windowDidLoad inside the constructor. Both
    // read members such as the production, the shoot day, the shot type and the first take, so
    // anything they need must be set above this call.
    window();
}

// Handles a controller destroyed without having been closed: closed_ is then still false and the
// retained records are given back here. After cleanUp the release block is skipped. Unlike
// cleanUp, this path stores no typed text and does not emit closing.
ShotWindowController::~ShotWindowController()
{
    // Comes first, so that no notification can call a handler of an object that is being taken
    // apart.
    NotificationCenter::defaultCenter().removeObserver(this);
    if (!closed_ && production_) {
        // An exception that leaves a destructor ends the program, so failures of the release calls
        // stop here.
        try {
            clearShotWindow();
            production_->releaseShotScenesAlsoDeleting(scenesInShot_, false);
            cleanHouseVocabularies();
            production_->releaseEpisodesAlsoDeleting(episodes_, false);
            production_->releaseStripBoardDaysAlsoDeleting(shootDays_, false);
            production_->releaseCameraTypesAlsoDeleting(cameraTypes_, false);
        } catch (const std::exception &) {
            // the file is going away with the window; nothing is written here
        }
    }
    // cleanUp sets this pointer to null, and deleting null does nothing, so the line matters only
    // when the window was not closed first.
    delete shotNotesWindowController_.data();
}

QDateTime ShotWindowController::now() const
{
    return clock_();
}

// An unset function gives the same empty string as a missing application object, so callers have
// one case to handle.
QString ShotWindowController::timecodeAt(const QDateTime &moment) const
{
    return timecode_ ? timecode_(moment) : QString();
}

// ---- the window ----

QWidget *ShotWindowController::loadWindow()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("ShotWindow"));
    w->setAutoFillBackground(true);
    w->resize(1200, 760);

    vSlateBackground = new QWidget(w);
    vSlateBackground->setAutoFillBackground(true);
    vEpisode = new QWidget(vSlateBackground);
    cmbEpisode = new QComboBox(vEpisode);
    auto *episodeRow = new QHBoxLayout(vEpisode);
    episodeRow->setContentsMargins(0, 0, 0, 0);
    episodeRow->addWidget(new QLabel(localized(QStringLiteral("EPISODE")), vEpisode));
    episodeRow->addWidget(cmbEpisode, 1);
    // The heading fields are edited in the normal text colour.
    tfSHSlates = new DetectFocusTextField(vSlateBackground);
    tfSHSlates->setObjectName(QStringLiteral("tfSHSlates"));
    tfSHTake = new QLineEdit(vSlateBackground);
    tfSHTake->setObjectName(QStringLiteral("tfSHTake"));
    tfSHTake->setReadOnly(true);
    QFont big = tfSHSlates->font();
    big.setPointSize(22);
    big.setBold(true);
    tfSHSlates->setFont(big);
    tfSHTake->setFont(big);
    lblShotType = new QLabel(localized(QStringLiteral("TYPE")), vSlateBackground);
    cmbShotType = new QComboBox(vSlateBackground);
    cmbShotType->addItems({Shot::regular(), Shot::retake()});
    tfWildTrackDescription = new DetectFocusTextField(vSlateBackground);
    cmdShotNew = new QPushButton(localized(QStringLiteral("New Slate")), vSlateBackground);
    auto *slateRow = new QGridLayout(vSlateBackground);
    slateRow->addWidget(vEpisode, 0, 0, 1, 4);
    slateRow->addWidget(new QLabel(localized(QStringLiteral("SLATE")), vSlateBackground), 1, 0);
    slateRow->addWidget(tfSHSlates, 1, 1);
    slateRow->addWidget(new QLabel(localized(QStringLiteral("TAKE")), vSlateBackground), 1, 2);
    slateRow->addWidget(tfSHTake, 1, 3);
    slateRow->addWidget(lblShotType, 2, 0);
    slateRow->addWidget(cmbShotType, 2, 1);
    slateRow->addWidget(tfWildTrackDescription, 2, 1, 1, 3);
    slateRow->addWidget(cmdShotNew, 2, 3);

    // stopwatch
    cmdStartStopStopwatch = new QPushButton(QStringLiteral("Start"), w);
    cmdResetStopwatch = new QPushButton(QStringLiteral("Reset"), w);
    tfStopWatch = new QLineEdit(QStringLiteral("0:00"), w);
    tfStopWatch->setReadOnly(true);
    tfStopWatch->setObjectName(QStringLiteral("tfStopWatch"));
    auto *watchRow = new QHBoxLayout;
    watchRow->addWidget(tfStopWatch, 1);
    watchRow->addWidget(cmdStartStopStopwatch);
    watchRow->addWidget(cmdResetStopwatch);
    stopwatch_ = new Stopwatch(this, tfStopWatch, cmdStartStopStopwatch, cmdResetStopwatch);
    // The stopwatch counts in milliseconds since the epoch, hence the conversion.
    stopwatch_->setClock([this] { return now().toMSecsSinceEpoch(); });
    // marks in the take comments
    cmdInsertTimecode = new QPushButton(localized(QStringLiteral("Timecode")), w);
    cmdInsertTimecode->setObjectName(QStringLiteral("cmdInsertTimecode"));
    cmdInsertTimeStamp = new QPushButton(localized(QStringLiteral("Time")), w);
    cmdInsertTimeStamp->setObjectName(QStringLiteral("cmdInsertTimeStamp"));
    watchRow->addWidget(cmdInsertTimecode);
    watchRow->addWidget(cmdInsertTimeStamp);

    // scenes
    tfSHSceneNumber = new DetectFocusTextField(w);
    tfSHSceneNumber->setPlaceholderText(localized(QStringLiteral("Scene")));
    cmdShotSceneUp = new QPushButton(QStringLiteral("▲"), w);
    cmdShotSceneDown = new QPushButton(QStringLiteral("▼"), w);
    cmdShotSceneRemove = new QPushButton(QStringLiteral("-"), w);
    lstScenesInShot = new QTableView(w);
    // The model receives the address of scenesInShot_ and not a copy. The list has to be changed
    // in place, as with clear() in cleanUp, and must live as long as the model reads it.
    scenesModel_ = new ShotScenesModel(&scenesInShot_, production_.get(), this);
    lstScenesInShot->setObjectName(QStringLiteral("lstScenesInShot"));
    lstScenesInShot->setModel(scenesModel_);
    lstScenesInShot->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstScenesInShot->setSelectionMode(QAbstractItemView::SingleSelection);
    lstScenesInShot->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstScenesInShot->verticalHeader()->setVisible(false);
    lstScenesInShot->verticalHeader()->setDefaultSectionSize(22);
    // The heading column below takes the spare width, so the last column keeps the width it is
    // given.
    lstScenesInShot->horizontalHeader()->setStretchLastSection(false);
    lstScenesInShot->horizontalHeader()->resizeSection(
        ShotScenesModel::columnWithIdentifier(QStringLiteral("sceneNumber")), 70);
    lstScenesInShot->horizontalHeader()->setSectionResizeMode(
        ShotScenesModel::columnWithIdentifier(QStringLiteral("sceneHeading")), QHeaderView::Stretch);
    lstScenesInShot->horizontalHeader()->resizeSection(
        ShotScenesModel::columnWithIdentifier(QStringLiteral("EpisodeColumn")), 70);
    // The scene number is a button that opens the scene (its identifier is the row).
    auto *sceneCells = new TakeTableDelegate(lstScenesInShot);
    lstScenesInShot->setItemDelegate(sceneCells);
    connect(sceneCells, &TakeTableDelegate::buttonClicked, this,
            [this](const QString &identifier) { openScene(identifier); });
    lstScenesInShot->setMaximumHeight(110);
    auto *sceneRow = new QHBoxLayout;
    sceneRow->addWidget(tfSHSceneNumber, 1);
    sceneRow->addWidget(cmdShotSceneUp);
    sceneRow->addWidget(cmdShotSceneDown);
    sceneRow->addWidget(cmdShotSceneRemove);

    // big buttons
    auto bigButton = [w](const QString &name) {
        auto *b = new QPushButton(w);
        b->setObjectName(name);
        b->setFlat(true);
        b->setFixedSize(80, 42);
        return b;
    };
    cmdAddCameraToShot = bigButton(QStringLiteral("cmdAddCameraToShot"));
    lblAddCameraToShot = bigLabel(localized(QStringLiteral("ADD CAMERA")), w);
    cmdShowCoverage = bigButton(QStringLiteral("cmdShowCoverage"));
    lblShowCoverage = bigLabel(localized(QStringLiteral("SHOWCOVERAGE")), w);
    cmdRollTake = bigButton(QStringLiteral("cmdRollTake"));
    // The tag carries the kind of roll. The loop below passes it to rollOrigin to place the cell,
    // and windowDidLoad passes it to rollCamera on a click, so it must be set before that loop
    // runs.
    cmdRollTake->setProperty("tag", int(RollTake));
    lblRollTake = bigLabel(localized(QStringLiteral("ROLLTAKE")), w);
    cmdRollPickUpTake = bigButton(QStringLiteral("cmdRollPickUpTake"));
    cmdRollPickUpTake->setProperty("tag", int(RollPickUp));
    lblRollPickUpTake = bigLabel(localized(QStringLiteral("ROLLPICKUP")), w);
    cmdRollContinuous = bigButton(QStringLiteral("cmdRollContinuous"));
    cmdRollContinuous->setProperty("tag", int(RollContinuous));
    lblRollContinuous = bigLabel(localized(QStringLiteral("ROLLCONTINUOUS")), w);
    cmdCapturePhoto = bigButton(QStringLiteral("cmdCapturePhoto"));
    lblCapturePhoto = bigLabel(localized(QStringLiteral("PHOTO")), w);
    // fromRgbF takes parts from 0 to 1, so 152 of 255 becomes about 0.596.
    const QColor green = QColor::fromRgbF(0, 152.0 / 255, 0);
    for (QLabel *l : {lblAddCameraToShot, lblShowCoverage, lblRollTake, lblRollPickUpTake, lblRollContinuous,
                      lblCapturePhoto})
        setLabelBackground(l, green);
    auto *buttons = new QHBoxLayout;
    // The three roll buttons share a row of their own: take at (5, 0), pick-up at (86, 0), continuous at
    // (167, 0); while a take rolls only the rolling kind's button is shown, at (5, 0).
    auto *rollRow = new QWidget(w);
    rollRow->setObjectName(QStringLiteral("rollRow"));
    // The last of the three cells starts at 167 and is 80 wide, so it ends at 247. That leaves 5
    // free at the right of the 252, the same as at the left.
    rollRow->setFixedSize(252, 42);
    for (auto [b, l] : {std::pair{cmdAddCameraToShot, lblAddCameraToShot},
                        {cmdShowCoverage, lblShowCoverage},
                        {cmdRollTake, lblRollTake},
                        {cmdRollPickUpTake, lblRollPickUpTake},
                        {cmdRollContinuous, lblRollContinuous},
                        {cmdCapturePhoto, lblCapturePhoto}}) {
        // the label lies under its flat button, which takes the clicks
        const bool roll = b == cmdRollTake || b == cmdRollPickUpTake || b == cmdRollContinuous;
        // Each label and button pair gets a cell of its own, so moving or hiding the cell takes
        // both along.
        auto *cell = new QWidget(roll ? rollRow : w);
        cell->setFixedSize(80, 42);
        l->setParent(cell);
        l->move(0, 0);
        b->setParent(cell);
        b->move(0, 0);
        b->raise();
        // Roll cells are placed by coordinates and belong to no layout, so one of them can be
        // moved to another place without a layout putting it back. The other cells are lined up by
        // the button row.
        if (roll)
            cell->move(rollOrigin(b->property("tag").toInt()));
        else
            buttons->addWidget(cell);
        // The roll row goes in once, straight after the coverage cell. The order across is
        // therefore add camera, show coverage, the roll kinds, photo, and it depends on the order
        // of the pairs in this loop.
        if (b == cmdShowCoverage)
            buttons->addWidget(rollRow);
    }
    buttons->addStretch();

    // take tables
    auto table = [w](TakeListModel *model, const QString &name) {
        auto *t = new QTableView(w);
        t->setObjectName(name);
        t->setModel(model);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        // Edit triggers are switched off here, and windowDidLoad connects a double click on each
        // table to that table's own edit method.
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->verticalHeader()->setVisible(false);
        t->verticalHeader()->setDefaultSectionSize(22);
        t->horizontalHeader()->setStretchLastSection(true);
        return t;
    };
    // As with the scenes, each model gets the address of its list. The handler for changed clips
    // in windowDidLoad relies on this pairing when it uses a list index as a model row.
    slateModel_ = new TakeListModel(&takesThisSlate_, this);
    wildTrackModel_ = new TakeListModel(&takesThisWildTrack_, this);
    otherSlatesModel_ = new TakeListModel(&otherSlates_, this);
    otherWildTracksModel_ = new TakeListModel(&otherWildTracks_, this);
    lstTakesThisSlate = table(slateModel_, QStringLiteral("lstTakesThisSlate"));
    lstTakesThisWildTrack = table(wildTrackModel_, QStringLiteral("lstTakesThisWildTrack"));
    lstOtherSlates = table(otherSlatesModel_, QStringLiteral("lstOtherSlates"));
    lstOtherWildTracks = table(otherWildTracksModel_, QStringLiteral("lstOtherWildTracks"));
    lblSelectedShotTake = new QLabel(w);
    cmdTakePrevious = new QPushButton(QStringLiteral("◀"), w);
    cmdTakeDelete = new QPushButton(localized(QStringLiteral("Delete")), w);
    cmdTakeNext = new QPushButton(QStringLiteral("▶"), w);
    auto *takeNav = new QHBoxLayout;
    takeNav->addWidget(lblSelectedShotTake, 1);
    takeNav->addWidget(cmdTakePrevious);
    takeNav->addWidget(cmdTakeDelete);
    takeNav->addWidget(cmdTakeNext);

    // The take area: this slate's scenes, buttons and takes above, the other slates and wild tracks of its
    // scenes below, with a divider between them.
    auto *takesPane = new QWidget(w);
    auto *takesColumn = new QVBoxLayout(takesPane);
    takesColumn->setContentsMargins(0, 0, 0, 0);
    takesColumn->addLayout(sceneRow);
    takesColumn->addWidget(lstScenesInShot);
    takesColumn->addLayout(buttons);
    takesColumn->addWidget(lstTakesThisSlate, 1);
    takesColumn->addWidget(lstTakesThisWildTrack, 1);
    takesColumn->addLayout(takeNav);
    auto *othersPane = new QWidget(w);
    auto *othersColumn = new QVBoxLayout(othersPane);
    othersColumn->setContentsMargins(0, 0, 0, 0);
    othersColumn->addWidget(new QLabel(localized(QStringLiteral("Other Slates")), othersPane));
    othersColumn->addWidget(lstOtherSlates, 2);
    othersColumn->addWidget(new QLabel(localized(QStringLiteral("Other Wild Tracks")), othersPane));
    othersColumn->addWidget(lstOtherWildTracks, 1);
    splitVideo = new QSplitter(Qt::Vertical, w);
    splitVideo->setObjectName(QStringLiteral("splitVideo"));
    // Neither half can be dragged down to nothing, so the current takes and the other slates both
    // stay reachable.
    splitVideo->setChildrenCollapsible(false);
    splitVideo->addWidget(takesPane);
    splitVideo->addWidget(othersPane);
    splitVideo->setStretchFactor(0, 3);
    splitVideo->setStretchFactor(1, 2);
    // These are starting proportions, which the splitter scales to its real height: 420 to 240 is
    // 7 to 4. Height gained later is shared out by the stretch factors above.
    splitVideo->setSizes({420, 240});

    auto *left = new QVBoxLayout;
    left->addWidget(vSlateBackground);
    left->addLayout(watchRow);
    left->addWidget(splitVideo, 1);
    auto *leftPane = new QWidget(w);
    leftPane->setLayout(left);

    svShotScript = new QScrollArea(w);
    // Lets the scroll area resize the script view put into it by windowDidLoad, so the view
    // follows the width of the pane.
    svShotScript->setWidgetResizable(true);
    auto *split = new QSplitter(w);
    split->setObjectName(QStringLiteral("splitShotWindow"));
    splitShotWindow = split;
    split->addWidget(leftPane);
    split->addWidget(svShotScript);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    split->setSizes({880, 400});
    for (QSplitter *divided : {splitShotWindow, splitVideo})
        constrainDividerOf(divided);
    // Every outlet answers to its own name, as the buttons above already do.
    for (const auto &[outlet, name] : std::initializer_list<std::pair<QWidget *, const char *>>{
             {cmbShotType, "cmbShotType"},
             {tfWildTrackDescription, "tfWildTrackDescription"},
             {cmdShotNew, "cmdShotNew"},
             {cmdStartStopStopwatch, "cmdStartStopStopwatch"},
             {cmdResetStopwatch, "cmdResetStopwatch"},
             {tfSHSceneNumber, "tfSHSceneNumber"},
             {cmdShotSceneUp, "cmdShotSceneUp"},
             {cmdShotSceneDown, "cmdShotSceneDown"},
             {cmdShotSceneRemove, "cmdShotSceneRemove"}})
        if (outlet && outlet->objectName().isEmpty())
            outlet->setObjectName(QString::fromLatin1(name));
    auto *layout = new QVBoxLayout(w);
    layout->addWidget(split);
    return w;
}

void ShotWindowController::windowDidLoad()
{
    attachTakeTables();    // take tables
    wireBreakdownButton(); // breakdown (scenewin)
    // stills (photos)
    wireStillsButtons();
    QWidget *w = window();
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, namedColor(windowColor));
    w->setPalette(palette);
    new RollingBackground(w, {w, vSlateBackground, svShotScript->viewport()});
    w->installEventFilter(this);
    tfSHSceneNumber->installEventFilter(this);

    auto &center = NotificationCenter::defaultCenter();
    center.addObserver(this, CompleteClipChangedNotification, [this](const Notification &n) {
        guarded(QStringLiteral("completeClipChanged:"), [&] {
            // A notice this window posted itself is skipped, which leaves the changes made
            // elsewhere.
            if (n.objectAs<QObject *>() == this)
                return;
            // value() gives a null pointer when the key is absent or holds another type, so the
            // test below also covers a notice that carries no clip.
            const auto clip = n.userInfo.value(CompleteClipChangedKey).value<std::shared_ptr<CompleteClip>>();
            if (!clip || !clip->take)
                return;
            const QString column = n.userInfo.value(CompleteClipColumnChangedKey).toString();
            // Compared by UUID and not by pointer, so a clip that comes with another record object
            // of the same shot still counts as this window's own.
            const bool own = currentShot_ && clip->shot && clip->shot->shotUUID() == currentShot_->shotUUID();
            // a "Retake" slate is a slate: only a wild track goes to the wild-track lists
            const bool wild = clip->shot && clip->shot->isWildTrack();
            RecordList<CompleteClip> &list = own ? (wild ? takesThisWildTrack_ : takesThisSlate_)
                                                 : (wild ? otherWildTracks_ : otherSlates_);
            // List and model are chosen by the same two questions and must stay in step, because
            // row numbers found in the list are used on the model. A wild track of another shot,
            // for example, leads to otherWildTracks_ and otherWildTracksModel_.
            TakeListModel *model = own ? (wild ? wildTrackModel_ : slateModel_)
                                       : (wild ? otherWildTracksModel_ : otherSlatesModel_);
            // No column named: the clip changed as a whole (its editor), so its rows are reloaded whole. A
            // column the list does not show leaves its rows as they are.
            const int c = column.isEmpty() ? -1 : model->columnWithIdentifier(column);
            if (column.isEmpty() || c >= 0)
                for (int row = 0; row < list.size(); ++row) {
                    // A take shot with two cameras has a row for each, so take and camera must
                    // both match. The loop does not stop at the first hit, so further rows of the
                    // same pair are reloaded as well.
                    const auto &r = list.at(row);
                    if (r->take && r->take->takeUUID() == clip->take->takeUUID() && r->camera &&
                        clip->camera && r->camera->cameraUUID() == clip->camera->cameraUUID())
                        model->reloadRow(row, c);
                }
            // A change elsewhere may have copied a camera setting for a camera's latest take: the lining
            // columns take up their cameras' latest settings again.
            if (own)
                takeTableChangedSettings();
        });
    });
    for (const QString &name :
         {CameraModeTypeAddedNotification, ShotLookTypeAddedNotification, ShutterAngleTypeAddedNotification,
          FOrTStopTypeAddedNotification, FrameRateTypeAddedNotification, ISOTypeAddedNotification,
          ColorTemperatureAddedNotification}) {
        center.addObserver(this, name, [this](const Notification &) {
            guarded(QStringLiteral("typeAdded:"), [this] {
                // The lists are read again before the models reload, so the reloaded rows find the
                // added entry.
                refreshVocabularies();
                slateModel_->reload();
                otherSlatesModel_->reload();
            });
        });
    }

    center.addObserver(this, QStringLiteral("RepPhotosChanged"), [this](const Notification &n) {
        guarded(QStringLiteral("handleRepPhotosChanged:"), [&] { handleRepPhotosChanged(n); });
    });

    // editingFinished comes with the Return key and also when the field loses the focus. cleanUp
    // blocks it for an empty slate, so that closing does not run slatesEdited on empty text.
    connect(tfSHSlates, &QLineEdit::editingFinished, this,
            [this] { guarded(QStringLiteral("controlTextDidEndEditing:"), [this] { slatesEdited(); }); });
    // Qt emits activated only for a choice made by the user. Filling the list further down, or
    // setting its index from code, does not run this handler.
    connect(cmbEpisode, &QComboBox::activated, this, [this](int index) {
        guarded(QStringLiteral("comboBoxSelectionDidChange:"), [=, this] { episodeChosen(index); });
    });
    connect(cmbShotType, &QComboBox::activated, this, [this](int index) {
        guarded(QStringLiteral("comboBoxSelectionDidChange:"), [=, this] { shotTypeChosen(index); });
    });
    // taketables: the scene-number field's end of editing is wired by attachTakeTables()
    // scenes in the shot
    connect(cmdShotSceneRemove, &QPushButton::clicked, this, [this] { sceneRemove(); });
    connect(cmdShotSceneUp, &QPushButton::clicked, this, [this] { sceneUp(); });
    connect(cmdShotSceneDown, &QPushButton::clicked, this, [this] { sceneDown(); });
    connect(cmdShotNew, &QPushButton::clicked, this, [this] { newSlate(cmdShotNew); });
    connect(cmdAddCameraToShot, &QPushButton::clicked, this, [this] { cameraAdd(cmdAddCameraToShot); });
    connect(cmdShowCoverage, &QPushButton::clicked, this, [this] { showCoverage(cmdShowCoverage); });
    connect(cmdInsertTimecode, &QPushButton::clicked, this, [this] { insertTimecode(cmdInsertTimecode); });
    connect(cmdInsertTimeStamp, &QPushButton::clicked, this, [this] { insertTimestamp(cmdInsertTimeStamp); });
    // A table whose delegate is of another class at this point is passed over without a message,
    // so the delegates have to be in place before this loop.
    for (QTableView *t : {lstTakesThisSlate, lstTakesThisWildTrack, lstOtherSlates, lstOtherWildTracks})
        if (auto *cells = qobject_cast<TakeTableDelegate *>(t->itemDelegate()))
            connect(cells, &TakeTableDelegate::buttonClicked, this,
                    [this](const QString &cell, const QString &column) {
                        if (column == QLatin1String("openShot"))
                            openShot(cell);
                    });
    for (QPushButton *b : {cmdRollTake, cmdRollPickUpTake, cmdRollContinuous}) {
        // The button pointer is captured by value because the loop variable is gone when the click
        // comes. The tag is read at the click, not now.
        connect(b, &QPushButton::clicked, this, [this, b] { rollCamera(b->property("tag").toInt()); });
    }
    connect(cmdStartStopStopwatch, &QPushButton::clicked, this, [this] { startStopStopwatch(); });
    connect(cmdResetStopwatch, &QPushButton::clicked, this, [this] { resetStopwatch(); });
    connect(lstTakesThisSlate, &QTableView::doubleClicked, this, [this] { editTakeThisSlate(); });
    connect(lstTakesThisWildTrack, &QTableView::doubleClicked, this, [this] { editTakeThisWildTrack(); });
    connect(lstOtherSlates, &QTableView::doubleClicked, this, [this] { editOtherSlate(); });
    connect(lstOtherWildTracks, &QTableView::doubleClicked, this, [this] { editOtherWildTrack(); });
    // The other slates and wild tracks open in a shot window of their own from the tables' menus.
    for (auto [t, title, open] :
         {std::tuple{lstOtherSlates, "Open Slate", &ShotWindowController::openOtherSlate},
          std::tuple{lstOtherWildTracks, "Open Wild Track", &ShotWindowController::openOtherWildTrack}}) {
        auto *item = new QAction(localized(QString::fromLatin1(title)), t);
        item->setObjectName(t == lstOtherSlates ? QStringLiteral("menuOpenOtherSlate")
                                                : QStringLiteral("menuOpenOtherWildTrack"));
        t->addAction(item);
        // With this policy Qt builds the context menu from the actions added to the table, so no
        // menu has to be made by hand.
        t->setContextMenuPolicy(Qt::ActionsContextMenu);
        connect(item, &QAction::triggered, this, [this, open] { (this->*open)(); });
    }

    // The order inside this block matters: the strip board is needed for the permission test, and
    // the episodes are sorted before the list box is filled from them.
    guarded(QStringLiteral("initWithWindowNibName"), [this] {
        // Has to come before userMayLog, which takes the unit from the strip board and turns to
        // the shoot day only when there is no board.
        if (shootingOnShootDay_ && !shootingOnShootDay_->stripBoardUUID().isEmpty())
            stripBoard_ = production_->getStripBoardForUUID(shootingOnShootDay_->stripBoardUUID());
        // A user who may not log gets no notes window, which is why the other methods test the
        // pointer before using it.
        if (userMayLog()) {
            shotNotesWindowController_ = new ShotNotesWindowController(production_);
            // Giving a widget a new parent hides it in Qt, so the window is shown only afterwards.
            // Passing Qt::Tool again keeps it a window of its own; without the flag it would
            // become a child drawn inside the shot window.
            shotNotesWindowController_->window()->setParent(window(), Qt::Tool);
            shotNotesWindowController_->showWindow();
        }
        production_->retainEpisodesAll(episodes_);
        // Sorted before the loop, so that row n of the list box is entry n of episodes_ and the
        // index given to episodeChosen fits both.
        sortRecords(episodes_, sortBySortOrder<Episode>);
        for (const auto &episode : std::as_const(episodes_))
            cmbEpisode->addItem(episode->episodeNumber());
        // With one episode or none there is nothing to choose, so the whole row goes, label
        // included.
        if (production_->totalEpisodes() <= 1)
            vEpisode->hide();
        lstScenesInShot->setColumnHidden(
            ShotScenesModel::columnWithIdentifier(QStringLiteral("EpisodeColumn")),
            production_->totalEpisodes() == 1);
        refreshVocabularies();
        // The shoot days and camera types stay retained for the life of the window. cleanUp gives
        // them back, or the destructor when the window was never closed.
        production_->retainStripBoardDaysAll(shootDays_);
        production_->retainCameraTypesAll(cameraTypes_);
        sortRecords(cameraTypes_, sortBySortOrder<CameraType>);
    });
    interfaceThemeChanged();
    shotScriptViewController_ = new ShotScriptViewController(production_, this, this);
    // The scroll area takes ownership of the view, as Qt defines it for setWidget.
    svShotScript->setWidget(shotScriptViewController_->view());
    // The pane is rebuilt (and resized) whenever its scenes or cameras change: then it is given the room its
    // script needs, until the user moves the divider.
    shotScriptViewController_->view()->installEventFilter(this);
    // setSizes does not emit splitterMoved, so the moves made by fitScriptPane are not mistaken
    // for the user's.
    connect(splitShotWindow, &QSplitter::splitterMoved, this, [this] { dividerMovedByUser_ = true; });
    wireScenesAndNotes(); // scenes and notes (shotnotes)
    // Set before either set-up below runs. The two table visibilities, the window title and the
    // clean-up all choose between slate and wild track by this flag.
    isWildTrack_ = shotType_ == WildTrackShot;
    lstTakesThisSlate->setVisible(!isWildTrack_);
    lstTakesThisWildTrack->setVisible(isWildTrack_);
    if (!initialTakeUUID_.isEmpty())
        setupThisShotForTakeUUID(initialTakeUUID_);
    else
        setupNewShot();
    // Comes after the shot is set up, because whether continuous roll is offered depends on the
    // first row of the take list.
    setupForCurrentUser();
    NotificationCenter::defaultCenter().addObserver(
        this, TimecodeUseChangedNotification, [this](const Notification &) {
            // Repeats the test made in setupForCurrentUser, so the button follows a change of the
            // timecode use while the window is open.
            AppServices *app = AppServices::application();
            cmdInsertTimecode->setEnabled(userMayLog() && app && app->timecodeType() != 0);
        });
}

// Users who may not log have no notes window, and for them the shot window itself takes the keys.
QWidget *ShotWindowController::keyWindowOnShow()
{
    // The window comes up with its take-notes window in front of it, taking the keys: the notes are what is
    // typed while the takes roll.
    return shotNotesWindowController_ ? shotNotesWindowController_->window() : window();
}

// Decides whether the current user may record here. The creator of the file may in any unit;
// others need an entry in the unit being shot. Without a user, or without a known unit, the answer
// is no. The answer is worked out anew at each call and not stored.
bool ShotWindowController::userMayLog() const
{
    const auto user = production_->currentUser();
    if (!user)
        return false;
    if (user->fileCreatorFlag())
        return true;
    // A strip board takes precedence even when its unit is empty: the shoot day's unit is then not
    // tried and the result is no.
    const QString unit = stripBoard_ ? stripBoard_->unitUUID()
                                     : (shootingOnShootDay_ ? shootingOnShootDay_->unitUUID() : QString());
    // An empty unit ends the test before the database is asked. Several entries for the same
    // person and unit still mean yes.
    return !unit.isEmpty() &&
           countRecords<UnitParticipant>(production_->database(),
                                         QStringLiteral("ParticipantUUID = ? AND UnitUUID = ?"),
                                         {user->participantUUID(), unit}) > 0;
}

// Applies the answer of userMayLog to the controls. Most depend on it alone, while continuous roll
// and the timecode mark each have a further condition that must also hold.
void ShotWindowController::setupForCurrentUser()
{
    const bool may = userMayLog();
    for (QWidget *c :
         std::initializer_list<QWidget *>{cmdShotNew, cmdAddCameraToShot, cmdRollTake, cmdRollPickUpTake,
                                          cmdCapturePhoto, cmdInsertTimeStamp, cmbShotType})
        c->setEnabled(may);
    // Continuous roll adds a run to a take already shot: it is offered only once the list's first row was.
    cmdRollContinuous->setEnabled(may && firstTakeRowWasShot());
    AppServices *app = AppServices::application();
    cmdInsertTimecode->setEnabled(may && app && app->timecodeType() != 0);
    // Read-only and not disabled, so a user who may not log can still select and copy the slate
    // text.
    tfSHSlates->setReadOnly(!may);
    tfSHSceneNumber->setReadOnly(!may);
}

void ShotWindowController::interfaceThemeChanged()
{
    // Lightness runs from 0 to 255 and is split in the middle: a window grey of 32 counts as dark
    // and gives white text, one of 240 gives red. The application's palette is asked because this
    // window has been given a colour of its own.
    const bool dark = QApplication::palette().color(QPalette::Window).lightness() < 128;
    for (QLineEdit *field : {tfSHTake, tfSHSlates}) {
        QPalette palette = field->palette();
        palette.setColor(QPalette::Text, dark ? QColor(Qt::white) : QColor(Qt::red));
        field->setPalette(palette);
    }
}

bool ShotWindowController::eventFilter(QObject *watched, QEvent *event)
{
    // A disabled field gets no click of its own: the scene field waiting for the slate is told here.
    if (watched == tfSHSceneNumber && event->type() == QEvent::MouseButtonPress &&
        !tfSHSceneNumber->isEnabled() && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Returning true afterwards ends the event here, so the disabled field does not see the
        // click as well.
        sceneFieldClickedBeforeSlate();
        return true;
    }
    // isWindowLoaded is asked before window(), which would otherwise load the window. Only the
    // application's palette change is handled: the setPalette calls in interfaceThemeChanged send
    // a different event and so do not lead back here.
    if (isWindowLoaded() && watched == window() && event->type() == QEvent::ApplicationPaletteChange)
        interfaceThemeChanged();
    if (isWindowLoaded() && watched == window() && event->type() == QEvent::WindowActivate) {
        Q_EMIT becameKey(this);
        // the take-notes window floats above its shot window, also where no window manager keeps it there
        if (shotNotesWindowController_ && shotNotesWindowController_->window()->isVisible())
            shotNotesWindowController_->window()->raise();
    }
    // Once the window stands where its placer put it, the notes window is placed beside it; the pane's
    // fitting then moves the divider inside the window, and the notes follow.
    if (isWindowLoaded() && (event->type() == QEvent::Resize || event->type() == QEvent::Show) &&
        (watched == window() || (shotScriptViewController_ && watched == shotScriptViewController_->view())))
        QTimer::singleShot(0, this, [this] {
            // Runs from the event loop after the resize or show has been dealt with, so the
            // geometry is settled. Moving the divider can resize the script view and bring this
            // back once more; it comes to rest when the pane is wide enough or the take area can
            // give no more. Qt drops the call if the controller is destroyed first.
            placeNotesWindow();
            fitScriptPane();
            placeNotesWindow();
        });
    return WindowController::eventFilter(watched, event);
}

// Works out how much width the script needs, compares it with what the pane offers, and moves the
// divider by the difference. It only ever widens the pane. A divider the user has moved is left
// alone unless the argument is true.
void ShotWindowController::fitScriptPane(bool evenAfterTheDividerMoved)
{
    // Exactly two panes are required because the sizes are read and written below as a left and
    // right pair.
    if (!isWindowLoaded() || (dividerMovedByUser_ && !evenAfterTheDividerMoved) ||
        !shotScriptViewController_ || !splitShotWindow || splitShotWindow->count() != 2 ||
        !window()->isVisible())
        return;
    // How far right the script reaches: its text beside the lining columns, and the dialogue notes right of
    // its page numbers, as far as a note is brought into view (the changed line and its slates and takes).
    int reach = 0;
    // QRect::right() is the last column inside the rectangle, so one is added to get a width: text
    // at x 40 with width 300 has right() 339 and reaches 340.
    for (const ScriptTextView *text : shotScriptViewController_->scriptTextViews())
        reach = std::max(reach, text->geometry().right() + 1);
    // isViewLoaded is asked first, so that merely measuring does not create the view of a note
    // that was never shown. Hidden notes take no room.
    for (DialogueChangeViewController *note : shotScriptViewController_->dialogChangeViews())
        if (note->isViewLoaded() && !note->view()->isHidden()) {
            const QRect shown = note->view()->geometry();
            reach = std::max(reach, shown.x() + note->shownWidth());
        }
    // Nothing is laid out yet, so there is no width to aim at and the divider stays.
    if (reach == 0)
        return;
    // The scroll bar and the frame are counted in both sums and so cancel out. What is really
    // compared is the viewport with the reach plus a margin of 12: a reach of 380 in a viewport of
    // 350 lacks 42.
    const int needed =
        reach + 12 + svShotScript->verticalScrollBar()->sizeHint().width() + 2 * svShotScript->frameWidth();
    const int shown = svShotScript->viewport()->width() +
                      svShotScript->verticalScrollBar()->sizeHint().width() + 2 * svShotScript->frameWidth();
    if (shown >= needed)
        return;
    // The divider moves left as far as the take area allows. The window itself keeps the size and place the
    // user gave it: what still does not fit scrolls in the pane.
    QWidget *left = splitShotWindow->widget(0);
    // The take area keeps the larger of its own minimum and 267.
    const int leftLeast = std::max(left->minimumSizeHint().width(), 267);
    const QList<int> sizes = splitShotWindow->sizes();
    const int total = sizes.at(0) + sizes.at(1);
    // The total stays the same, so the right pane gains just what the left one gives up. With 880
    // and 400, a lack of 42 and a least left width of 267, the limit is 1013, so the right pane
    // becomes 442 and the left 838.
    const int right = std::min(total - leftLeast, sizes.at(1) + (needed - shown));
    // When the take area is already at its least width the result is no larger than the present
    // size, and the divider is not touched.
    if (right > sizes.at(1))
        splitShotWindow->setSizes({total - right, right});
}

ProductionDocument *ShotWindowController::documentDelegate() const
{
    return documentDelegate_.data();
}

ShotNotesWindowController *ShotWindowController::shotNotesWindowController() const
{
    return shotNotesWindowController_.data();
}

void ShotWindowController::setVideoIsLive(bool live)
{
    videoIsLive_ = live;
}

// Gives "Shot Window" without a current take, or when that take is not in the list shown.
// Otherwise the title names production, slate and take, as in "Film - 12A TAKE:3", and gets "
// RUN:2" added when the take number has several runs and this is the second.
QString ShotWindowController::windowTitle() const
{
    if (!currentTake_)
        return QStringLiteral("Shot Window");
    const RecordList<CompleteClip> &list = isWildTrack_ ? takesThisWildTrack_ : takesThisSlate_;
    std::shared_ptr<CompleteClip> first;
    // Takes are compared by record object, so currentTake_ has to be the very object held by the
    // list's rows and not another copy of the same take.
    for (const auto &r : list)
        if (r->take == currentTake_) {
            first = r;
            break;
        }
    if (!first)
        return QStringLiteral("Shot Window");
    const QString title = QStringLiteral("%1 - %2 %3:%4")
                              .arg(production_->title(), currentShot_ ? currentShot_->slates() : QString(),
                                   localized(QStringLiteral("TAKE")), currentTake_->displayTakeNumber());
    int count = 0, place = 0;
    const qint64 takeNumber = currentTake_->takeNumber();
    // A run has a row for each camera, so counting all rows would count too many. Only rows with
    // the camera type of the take's first row are counted: two runs shot with types A and B make
    // four rows but a count of 2. A row without a camera counts under the empty type.
    const QString firstType = first->camera ? first->camera->cameraTypeUUID() : QString();
    // The rows of one take share its record and mostly follow each other: its number is read once a run.
    const Take *take = nullptr;
    bool sameNumber = false;
    for (const auto &r : list) {
        if (r->take.get() != take) {
            take = r->take.get();
            sameNumber = take && take->takeNumber() == takeNumber;
        }
        if (!sameNumber)
            continue;
        if ((r->camera ? r->camera->cameraTypeUUID() : QString()) == firstType) {
            ++count;
            // The test for zero keeps the first match, so a later row of the same take does not
            // move its place.
            if (r->take == currentTake_ && place == 0)
                place = count;
        }
    }
    // A take number with a single run gets no run added.
    if (count > 1)
        return title + QStringLiteral(" %1:%2").arg(localized(QStringLiteral("RUN"))).arg(place);
    return title;
}

// ---- vocabularies ----

void ShotWindowController::refreshVocabularies()
{
    // Called once while the window loads and again for each notice of an added type. Each call
    // names the list to refill and the query that fills it.
    Production &p = *production_;
    refreshLookupList(
        cameraModeTypes_, [&](auto &l) { p.retainCameraModeTypesAll(l); }, true, true);
    refreshLookupList(
        shotLookTypes_, [&](auto &l) { p.retainShotLookTypesAll(l); }, true, false);
    refreshLookupList(
        takeTypes_, [&](auto &l) { p.retainTakeTypesAll(l); }, false, false);
    refreshLookupList(
        selectTypes_, [&](auto &l) { p.retainSelectTypesAll(l); }, true, false);
    refreshLookupList(
        shutterAngleTypes_, [&](auto &l) { p.retainShutterAngleTypesAll(l); }, true, true);
    refreshLookupList(
        frameRateTypes_, [&](auto &l) { p.retainFrameRateTypesAll(l); }, true, true);
    refreshLookupList(
        isoTypes_, [&](auto &l) { p.retainISOTypesAll(l); }, true, true);
    refreshLookupList(
        colorTemperatureTypes_, [&](auto &l) { p.retainColorTemperatureTypesAll(l); }, true, true);
    refreshLookupList(
        fOrTStopTypes_, [&](auto &l) { p.retainFOrTStopTypesAll(l); }, true, true);
}

// Has to cover the same nine lists as refreshVocabularies, since a list left out here would stay
// retained after the window is gone.
void ShotWindowController::cleanHouseVocabularies()
{
    auto clean = [](auto &list) {
        // Released before it is cleared, because clearing drops the pointers the release needs. An
        // emptied list makes a second call harmless.
        releaseRecords(list, false);
        list.clear();
    };
    clean(shotLookTypes_);
    clean(selectTypes_);
    clean(shutterAngleTypes_);
    clean(cameraModeTypes_);
    clean(takeTypes_);
    clean(fOrTStopTypes_);
    clean(isoTypes_);
    clean(frameRateTypes_);
    clean(colorTemperatureTypes_);
}

// ---- closing ----

bool ShotWindowController::windowShouldClose()
{
    // The clean-up has already run, so the answer is yes and nothing is stored or released a
    // second time.
    if (closed_)
        return true;
    // Refused only while a slate with a recorded take has no slate text: a window left without a shot, or
    // with an empty slate and nothing recorded, closes.
    if (tfSHSlates->text().trimmed().isEmpty() && currentShot_) {
        // One recorded take anywhere in the list is enough to refuse.
        bool recorded = false;
        for (const auto &r : std::as_const(takeList()))
            recorded = recorded || takeWasShot(r->take);
        // The refusal comes before any clean-up, so shot, takes and observers are untouched and
        // the user can go on to type a slate.
        if (recorded)
            return false;
    }
    // The clean-up is part of answering yes. The controller then no longer holds a shot or take,
    // so the window must really be closed after a true result.
    cleanUp();
    return true;
}

void ShotWindowController::windowWillClose()
{
    // closed from code (the document closing) without asking first: the same clean-up
    if (!closed_)
        cleanUp();
}

// The order is the point here: pending text is stored first, an unshot slate is discarded next,
// then other windows are told, and the records are released last. The earlier steps need the shot,
// the take and the lists that the later ones drop.
void ShotWindowController::cleanUp()
{
    guarded(QStringLiteral("windowShouldClose"), [this] {
        stopwatch_->halt();
        // Done while the notes window still holds its take, since the window is closed and its
        // pointer dropped near the end of this method.
        if (shotNotesWindowController_)
            shotNotesWindowController_->storeNote();
        {
            // An emptied slate is never stored: the window closes with the slate it has, asking nothing.
            const QSignalBlocker emptySlate(tfSHSlates->text().trimmed().isEmpty() ? tfSHSlates : nullptr);
            endFieldEditing();
        }
        // The shoot-day window reads the day again on the notice: a slate left unshot is gone by then.
        const bool noCamera = !isWildTrack_ && takesThisSlate_.isEmpty();
        discardUnshotNewShot();
        if (noCamera)
            NotificationCenter::defaultCenter().post(KorvaneShotAddedNoCameraNotification);
        // From here on the lists are emptied one by one, so no notice may reach the handlers that
        // read them.
        NotificationCenter::defaultCenter().removeObserver(this);
        // Emitted while the shot, the take and the lists are still held, so a receiver can still
        // ask the window what it was showing.
        Q_EMIT closing(this);
        production_->releaseEpisodesAlsoDeleting(episodes_, false);
        episodes_.clear();
        production_->releaseShotScenesAlsoDeleting(scenesInShot_, false);
        scenesInShot_.clear();
        // the lining's undo entries name records of this window's shot: they go with it
        if (UndoManager *undo = UndoManager::forWindow(window(), false))
            undo->removeAllActions();
        // The script pane lets go of its content before clearShotWindow and the resets below drop
        // the shot it was drawn from.
        shotScriptViewController_->clear();
        clearShotWindow();
        currentShot_.reset();
        currentTake_.reset();
        shootingOnShootDay_.reset();
        cleanHouseVocabularies();
        if (shotNotesWindowController_) {
            shotNotesWindowController_->close();
            shotNotesWindowController_ = nullptr;
        }
        production_->releaseStripBoardDaysAlsoDeleting(shootDays_, false);
        shootDays_.clear();
        production_->releaseCameraTypesAlsoDeleting(cameraTypes_, false);
        cameraTypes_.clear();
    });
    // Tells windowShouldClose, windowWillClose and the destructor that the clean-up has run, so
    // that whichever of them comes next does not start it again.
    closed_ = true;
}
