#include "shot/ShotWindowController.h"

#include "app/AppController.h"
#include "app/Document.h"
#include "lining/CameraLineViewController.h"
#include "lining/ShotScriptViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/MailHandOff.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/appkit/RepeatingTimer.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "shot/ShotNotesWindowController.h"
#include "shot/TakeListModel.h"
#include "shot/TakeTableDelegate.h"
#include "takes/AfterTakeNotesViewController.h"
#include "takes/CompleteClipEditWindowController.h"
#include "takes/WildTrackEditWindowController.h"
#include "ui/AlertWindowController.h"
#include "ui/Alerts.h"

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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <QScopeGuard>
#include <QSignalBlocker>

#include <cmath>
#include <limits>

namespace {

const QString storedDateTime = QStringLiteral("MM/dd/yyyy HH:mm:ss");
const QString noDateTime = QStringLiteral("0001-01-01 00:00:00");
const QString firstShotReport = QStringLiteral("KORVANE0-0000-0100-94c3-4d5f896b19e9");
const QString firstShotAfterLunchReport = QStringLiteral("KORVANE0-0000-0101-94c3-4d5f896b19e9");

QString where(const char *operation)
{
    return QStringLiteral("Shot Window, ") + QLatin1String(operation);
}

template <class Fn> bool guardedCall(const char *operation, Fn &&fn)
{
    return Alerts::guarded(where(operation), std::forward<Fn>(fn));
}

// Raised for a whole set-up or fill, lowered on every way out of it.
class SkipIt {
public:
    explicit SkipIt(bool &flag) : flag_(flag) { flag_ = true; }
    ~SkipIt() { flag_ = false; }
    SkipIt(const SkipIt &) = delete;
    SkipIt &operator=(const SkipIt &) = delete;

private:
    bool &flag_;
};

// The number a text starts with, sign included ("12a" 12, "-3" -3, "a12" 0).
qint64 leadingNumber(const QString &text)
{
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t.at(end) == QLatin1Char('-') || t.at(end) == QLatin1Char('+')))
        ++end;
    while (end < t.size() && t.at(end).isDigit())
        ++end;
    return t.left(end).toLongLong();
}

bool settingOn(Production &production, const QString &key)
{
    return production.settingValueForKey(key).trimmed().toLongLong() != 0;
}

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

// The idle place of a roll button in its row (1 take, 2 pick-up, 3 continuous); a rolling one is at (5, 0).
QPoint rollOrigin(int tag)
{
    return tag == 2 ? QPoint(86, 0) : tag == 3 ? QPoint(167, 0) : QPoint(5, 0);
}

void setLabelBackground(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, color);
    label->setPalette(palette);
}

} // namespace

// The state of a lining column a failed roll puts back.
struct ShotWindowController::ColumnState {
    CameraLineViewController *column;
    QString clipNumber;
    std::shared_ptr<CameraLine> cameraLine;
    std::shared_ptr<TakeCameraSetting> takeCameraSetting;
};

ShotWindowController::ShotWindowController(const QString &windowNibName, Document *delegate,
                                           std::shared_ptr<Production> production, const QString &takeUUID,
                                           std::shared_ptr<StripBoardDay> onShootDay, int shotType,
                                           QObject *parent)
    : WindowController(windowNibName, parent), production_(std::move(production)),
      documentDelegate_(delegate), shootingOnShootDay_(std::move(onShootDay)), shotType_(shotType),
      initialTakeUUID_(takeUUID)
{
    clock_ = [] { return QDateTime::currentDateTime(); };
    timecode_ = [](const QDateTime &moment) {
        AppController *app = AppController::shared();
        return app ? app->currentTimecodeAt(moment) : QString();
    };
    window();
}

ShotWindowController::~ShotWindowController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    if (!closed_ && production_) {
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
    delete shotNotesWindowController_.data();
}

QDateTime ShotWindowController::now() const
{
    return clock_();
}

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
    tfSHSlates = new QLineEdit(vSlateBackground);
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
    tfWildTrackDescription = new QLineEdit(vSlateBackground);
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
    // marks in the take comments
    cmdInsertTimecode = new QPushButton(localized(QStringLiteral("Timecode")), w);
    cmdInsertTimecode->setObjectName(QStringLiteral("cmdInsertTimecode"));
    cmdInsertTimeStamp = new QPushButton(localized(QStringLiteral("Time")), w);
    cmdInsertTimeStamp->setObjectName(QStringLiteral("cmdInsertTimeStamp"));
    watchRow->addWidget(cmdInsertTimecode);
    watchRow->addWidget(cmdInsertTimeStamp);

    // scenes
    tfSHSceneNumber = new QLineEdit(w);
    tfSHSceneNumber->setPlaceholderText(localized(QStringLiteral("Scene")));
    cmdShotSceneUp = new QPushButton(QStringLiteral("▲"), w);
    cmdShotSceneDown = new QPushButton(QStringLiteral("▼"), w);
    cmdShotSceneRemove = new QPushButton(QStringLiteral("-"), w);
    lstScenesInShot = new QTableView(w);
    scenesModel_ = new ShotScenesModel(
        &scenesInShot_,
        [this](const QString &sceneUUID) {
            const auto scene = production_->getSceneForUUID(sceneUUID);
            return scene ? scene->sceneNumber() : QString();
        },
        this);
    lstScenesInShot->setModel(scenesModel_);
    lstScenesInShot->horizontalHeader()->setVisible(false);
    lstScenesInShot->horizontalHeader()->setStretchLastSection(true);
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
    const QColor green = QColor::fromRgbF(0, 152.0 / 255, 0);
    for (QLabel *l : {lblAddCameraToShot, lblShowCoverage, lblRollTake, lblRollPickUpTake, lblRollContinuous,
                      lblCapturePhoto})
        setLabelBackground(l, green);
    auto *buttons = new QHBoxLayout;
    // The three roll buttons share a row of their own: take at (5, 0), pick-up at (86, 0), continuous at
    // (167, 0); while a take rolls only the rolling kind's button is shown, at (5, 0).
    auto *rollRow = new QWidget(w);
    rollRow->setObjectName(QStringLiteral("rollRow"));
    rollRow->setFixedSize(252, 42);
    for (auto [b, l] : {std::pair{cmdAddCameraToShot, lblAddCameraToShot},
                        {cmdShowCoverage, lblShowCoverage},
                        {cmdRollTake, lblRollTake},
                        {cmdRollPickUpTake, lblRollPickUpTake},
                        {cmdRollContinuous, lblRollContinuous},
                        {cmdCapturePhoto, lblCapturePhoto}}) {
        // the label lies under its flat button, which takes the clicks
        const bool roll = b == cmdRollTake || b == cmdRollPickUpTake || b == cmdRollContinuous;
        auto *cell = new QWidget(roll ? rollRow : w);
        cell->setFixedSize(80, 42);
        l->setParent(cell);
        l->move(0, 0);
        b->setParent(cell);
        b->move(0, 0);
        b->raise();
        if (roll)
            cell->move(rollOrigin(b->property("tag").toInt()));
        else
            buttons->addWidget(cell);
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
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->verticalHeader()->setVisible(false);
        t->verticalHeader()->setDefaultSectionSize(22);
        t->horizontalHeader()->setStretchLastSection(true);
        return t;
    };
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

    auto *left = new QVBoxLayout;
    left->addWidget(vSlateBackground);
    left->addLayout(watchRow);
    left->addLayout(sceneRow);
    left->addWidget(lstScenesInShot);
    left->addLayout(buttons);
    left->addWidget(lstTakesThisSlate, 3);
    left->addWidget(lstTakesThisWildTrack, 3);
    left->addLayout(takeNav);
    left->addWidget(new QLabel(localized(QStringLiteral("Other Slates")), w));
    left->addWidget(lstOtherSlates, 2);
    left->addWidget(new QLabel(localized(QStringLiteral("Other Wild Tracks")), w));
    left->addWidget(lstOtherWildTracks, 1);
    auto *leftPane = new QWidget(w);
    leftPane->setLayout(left);

    svShotScript = new QScrollArea(w);
    svShotScript->setWidgetResizable(true);
    auto *split = new QSplitter(w);
    split->addWidget(leftPane);
    split->addWidget(svShotScript);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    split->setSizes({880, 400});
    auto *layout = new QVBoxLayout(w);
    layout->addWidget(split);
    return w;
}

void ShotWindowController::windowDidLoad()
{
    attachTakeTables(); // take tables
    wireBreakdownButton(); // breakdown (scenewin)
    // stills (photos)
    wireStillsButtons();
    QWidget *w = window();
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, namedColor(windowColor));
    w->setPalette(palette);
    w->installEventFilter(this);

    auto &center = NotificationCenter::defaultCenter();
    center.addObserver(this, CompleteClipChangedNotification, [this](const Notification &n) {
        guardedCall("completeClipChanged:", [&] {
            if (n.objectAs<QObject *>() == this)
                return;
            const auto clip = n.userInfo.value(CompleteClipChangedKey).value<std::shared_ptr<CompleteClip>>();
            if (!clip || !clip->take)
                return;
            const QString column = n.userInfo.value(CompleteClipColumnChangedKey).toString();
            const bool own = currentShot_ && clip->shot && clip->shot->shotUUID() == currentShot_->shotUUID();
            // a "Retake" slate is a slate: only a wild track goes to the wild-track lists
            const bool wild = clip->shot && clip->shot->isWildTrack();
            RecordList<CompleteClip> &list = own ? (wild ? takesThisWildTrack_ : takesThisSlate_)
                                                 : (wild ? otherWildTracks_ : otherSlates_);
            TakeListModel *model = own ? (wild ? wildTrackModel_ : slateModel_)
                                       : (wild ? otherWildTracksModel_ : otherSlatesModel_);
            const int c = model->columnWithIdentifier(column);
            if (c < 0)
                return; // no column named, or none of that name: nothing to reload
            for (int row = 0; row < list.size(); ++row) {
                const auto &r = list.at(row);
                if (r->take && r->take->takeUUID() == clip->take->takeUUID() && r->camera && clip->camera &&
                    r->camera->cameraUUID() == clip->camera->cameraUUID())
                    model->reloadRow(row, c);
            }
        });
    });
    for (const QString &name :
         {CameraModeTypeAddedNotification, ShotLookTypeAddedNotification, ShutterAngleTypeAddedNotification,
          FOrTStopTypeAddedNotification, FrameRateTypeAddedNotification, ISOTypeAddedNotification,
          ColorTemperatureAddedNotification}) {
        center.addObserver(this, name, [this](const Notification &) {
            guardedCall("typeAdded:", [this] {
                refreshVocabularies();
                slateModel_->reload();
                otherSlatesModel_->reload();
            });
        });
    }

    center.addObserver(this, QStringLiteral("RepPhotosChanged"), [this](const Notification &n) {
        guardedCall("handleRepPhotosChanged:", [&] { handleRepPhotosChanged(n); });
    });

    connect(tfSHSlates, &QLineEdit::editingFinished, this,
            [this] { guardedCall("controlTextDidEndEditing:", [this] { slatesEdited(); }); });
    connect(cmbEpisode, &QComboBox::activated, this, [this](int index) {
        guardedCall("comboBoxSelectionDidChange:", [=, this] { episodeChosen(index); });
    });
    connect(cmbShotType, &QComboBox::activated, this, [this](int index) {
        guardedCall("comboBoxSelectionDidChange:", [=, this] { shotTypeChosen(index); });
    });
    // taketables: the scene-number field's end of editing is wired by attachTakeTables()
    // scenes in the shot
    connect(cmdShotSceneRemove, &QPushButton::clicked, this, [this] { sceneRemove(); });
    connect(cmdShotSceneUp, &QPushButton::clicked, this, [this] { sceneUp(); });
    connect(cmdShotSceneDown, &QPushButton::clicked, this, [this] { sceneDown(); });
    connect(cmdShotNew, &QPushButton::clicked, this, [this] {
        window()->setFocus();
        guardedCall("newSlate:", [this] { setupNewShot(); });
    });
    connect(cmdAddCameraToShot, &QPushButton::clicked, this, [this] { cameraAdd(cmdAddCameraToShot); });
    connect(cmdShowCoverage, &QPushButton::clicked, this, [this] { showCoverage(cmdShowCoverage); });
    connect(cmdInsertTimecode, &QPushButton::clicked, this, [this] { insertTimecode(cmdInsertTimecode); });
    connect(cmdInsertTimeStamp, &QPushButton::clicked, this, [this] { insertTimestamp(cmdInsertTimeStamp); });
    for (QTableView *t : {lstTakesThisSlate, lstTakesThisWildTrack, lstOtherSlates, lstOtherWildTracks})
        if (auto *cells = qobject_cast<TakeTableDelegate *>(t->itemDelegate()))
            connect(cells, &TakeTableDelegate::buttonClicked, this,
                    [this](const QString &cell, const QString &column) {
                        if (column == QLatin1String("openShot"))
                            openShot(cell);
                    });
    for (QPushButton *b : {cmdRollTake, cmdRollPickUpTake, cmdRollContinuous}) {
        connect(b, &QPushButton::clicked, this, [this, b] { rollCamera(b->property("tag").toInt()); });
    }
    connect(cmdStartStopStopwatch, &QPushButton::clicked, this, [this] { startStopStopwatch(); });
    connect(cmdResetStopwatch, &QPushButton::clicked, this, [this] { resetStopwatch(); });
    connect(lstTakesThisSlate, &QTableView::doubleClicked, this, [this] { editTakeThisSlate(); });
    connect(lstTakesThisWildTrack, &QTableView::doubleClicked, this, [this] { editTakeThisWildTrack(); });
    connect(lstOtherSlates, &QTableView::doubleClicked, this, [this] { editOtherSlate(); });
    connect(lstOtherWildTracks, &QTableView::doubleClicked, this, [this] { editOtherWildTrack(); });

    guardedCall("initWithWindowNibName", [this] {
        if (shootingOnShootDay_ && !shootingOnShootDay_->stripBoardUUID().isEmpty())
            stripBoard_ = production_->getStripBoardForUUID(shootingOnShootDay_->stripBoardUUID());
        if (userMayLog()) {
            shotNotesWindowController_ = new ShotNotesWindowController(production_);
            shotNotesWindowController_->window()->setParent(window(), Qt::Tool);
            shotNotesWindowController_->showWindow();
        }
        production_->retainEpisodesAll(episodes_);
        sortRecords(episodes_, sortBySortOrder<Episode>);
        for (const auto &episode : std::as_const(episodes_))
            cmbEpisode->addItem(episode->title());
        if (production_->totalEpisodes() <= 1)
            vEpisode->hide();
        refreshVocabularies();
        production_->retainStripBoardDaysAll(shootDays_);
        production_->retainCameraTypesAll(cameraTypes_);
        sortRecords(cameraTypes_, sortBySortOrder<CameraType>);
    });
    interfaceThemeChanged();
    shotScriptViewController_ = new ShotScriptViewController(production_, this, this);
    svShotScript->setWidget(shotScriptViewController_->view());
    wireScenesAndNotes(); // scenes and notes (shotnotes)
    isWildTrack_ = shotType_ == WildTrackShot;
    lstTakesThisSlate->setVisible(!isWildTrack_);
    lstTakesThisWildTrack->setVisible(isWildTrack_);
    if (!initialTakeUUID_.isEmpty())
        setupThisShotForTakeUUID(initialTakeUUID_);
    else
        setupNewShot();
    setupForCurrentUser();
    NotificationCenter::defaultCenter().addObserver(
        this, TimecodeUseChangedNotification, [this](const Notification &) {
            AppController *app = AppController::shared();
            cmdInsertTimecode->setEnabled(userMayLog() && app && app->timecodeType() != 0);
        });
}

bool ShotWindowController::userMayLog() const
{
    const auto user = production_->currentUser();
    if (!user)
        return false;
    if (user->fileCreatorFlag())
        return true;
    const QString unit = stripBoard_ ? stripBoard_->unitUUID()
                                     : (shootingOnShootDay_ ? shootingOnShootDay_->unitUUID() : QString());
    return !unit.isEmpty() &&
           countRecords<UnitParticipant>(production_->database(),
                                         QStringLiteral("ParticipantUUID = ? AND UnitUUID = ?"),
                                         {user->participantUUID(), unit}) > 0;
}

void ShotWindowController::setupForCurrentUser()
{
    const bool may = userMayLog();
    for (QWidget *c : std::initializer_list<QWidget *>{cmdShotNew, cmdAddCameraToShot, cmdRollTake,
                                                       cmdRollContinuous, cmdRollPickUpTake, cmdCapturePhoto,
                                                       cmdInsertTimeStamp, cmbShotType})
        c->setEnabled(may);
    AppController *app = AppController::shared();
    cmdInsertTimecode->setEnabled(may && app && app->timecodeType() != 0);
    tfSHSlates->setReadOnly(!may);
    tfSHSceneNumber->setReadOnly(!may);
}

void ShotWindowController::interfaceThemeChanged()
{
    const bool dark = QApplication::palette().color(QPalette::Window).lightness() < 128;
    for (QLineEdit *field : {tfSHTake, tfSHSlates}) {
        QPalette palette = field->palette();
        palette.setColor(QPalette::Text, dark ? QColor(Qt::white) : QColor(Qt::red));
        field->setPalette(palette);
    }
}

bool ShotWindowController::eventFilter(QObject *watched, QEvent *event)
{
    if (isWindowLoaded() && watched == window() && event->type() == QEvent::ApplicationPaletteChange)
        interfaceThemeChanged();
    if (isWindowLoaded() && watched == window() && event->type() == QEvent::WindowActivate)
        Q_EMIT becameKey(this);
    return WindowController::eventFilter(watched, event);
}

Document *ShotWindowController::documentDelegate() const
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

QString ShotWindowController::windowTitle() const
{
    if (!currentTake_)
        return QStringLiteral("Shot Window");
    const RecordList<CompleteClip> &list = isWildTrack_ ? takesThisWildTrack_ : takesThisSlate_;
    std::shared_ptr<CompleteClip> first;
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
    for (const auto &r : list) {
        const QString type = r->camera ? r->camera->cameraTypeUUID() : QString();
        const QString firstType = first->camera ? first->camera->cameraTypeUUID() : QString();
        if (type == firstType && r->take && r->take->takeNumber() == currentTake_->takeNumber()) {
            ++count;
            if (r->take == currentTake_ && place == 0)
                place = count;
        }
    }
    if (count > 1)
        return title + QStringLiteral(" %1:%2").arg(localized(QStringLiteral("RUN"))).arg(place);
    return title;
}

// ---- records ----

template <class T> void ShotWindowController::hold(RecordList<T> &list, const std::shared_ptr<T> &record)
{
    record->setUserCount(record->userCount() + 1);
    list.append(record);
}

template <class T>
std::shared_ptr<T> ShotWindowController::store(const std::shared_ptr<T> &record, RecordList<T> *held)
{
    const int column = record->schema().columnNumber(QStringLiteral("ProductionUUID"));
    if (column > 0)
        record->setValueAt(column, production_->productionUUID());
    record->insertIntoDatabase(production_->database(), true);
    if (held)
        hold(*held, record);
    return record;
}

// ---- opening a slate ----

void ShotWindowController::buttonWithLabelEnabled(QPushButton *button, QLabel *label, bool enabled)
{
    button->setEnabled(enabled);
    QColor color = label->palette().color(QPalette::Window);
    color.setAlphaF(enabled ? 1.0 : 0.08);
    setLabelBackground(label, color);
}

void ShotWindowController::clearShotWindow()
{
    guardedCall("clearShotWindow", [this] {
        production_->releaseShotsAlsoDeleting(tmpShots_, false);
        tmpShots_.clear();
        production_->releaseTakesAlsoDeleting(tmpTakes_, false);
        tmpTakes_.clear();
        production_->releaseShotScenesAlsoDeleting(tmpShotScenes_, false);
        tmpShotScenes_.clear();
        production_->releaseScenesAlsoDeleting(tmpScenes_, false);
        tmpScenes_.clear();
        production_->releaseSlatesAlsoDeleting(tmpSlates_, false);
        tmpSlates_.clear();
        production_->releaseCamerasAlsoDeleting(tmpCameras_, false);
        tmpCameras_.clear();
        production_->releaseCameraSettingsAlsoDeleting(tmpCameraSettings_, false);
        tmpCameraSettings_.clear();
        production_->releaseCameraLinesAlsoDeleting(tmpCameraLines_, false);
        tmpCameraLines_.clear();
        production_->releaseTakeCameraSettingsAlsoDeleting(tmpTakeCameraSettings_, false);
        tmpTakeCameraSettings_.clear();
        production_->releaseClipsAlsoDeleting(tmpClips_, false);
        tmpClips_.clear();
        for (RecordList<CompleteClip> *list :
             {&takesThisSlate_, &takesThisWildTrack_, &otherSlates_, &otherWildTracks_}) {
            production_->releaseCompleteClipsAlsoDeleting(*list, false);
            list->clear();
        }
        reloadTakeTables();
        for (auto [b, l] : {std::pair{cmdAddCameraToShot, lblAddCameraToShot},
                            {cmdShowCoverage, lblShowCoverage},
                            {cmdRollTake, lblRollTake},
                            {cmdRollPickUpTake, lblRollPickUpTake},
                            {cmdRollContinuous, lblRollContinuous},
                            {cmdCapturePhoto, lblCapturePhoto}})
            buttonWithLabelEnabled(b, l, false);
        if (production_->totalEpisodes() > 1) {
            cmbEpisode->setCurrentIndex(-1);
            cmbEpisode->setEnabled(true);
            tfSHSlates->setEnabled(false);
        }
        for (QWidget *c : std::initializer_list<QWidget *>{cmdTakeDelete, cmdTakeNext, cmdTakePrevious,
                                                           cmbShotType, tfSHSceneNumber, cmdShotSceneRemove,
                                                           cmdShotSceneDown, cmdShotSceneUp, cmdShotNew})
            c->setEnabled(false);
    });
}

void ShotWindowController::reloadTakeTables()
{
    slateModel_->reload();
    wildTrackModel_->reload();
    otherSlatesModel_->reload();
    otherWildTracksModel_->reload();
}

void ShotWindowController::setupNewShot()
{
    SkipIt skip(skipIt_);
    guardedCall("setupNewShot", [this] {
        QString previousEpisode;
        if (currentShot_) {
            prevSlate_ = currentShot_->slates();
            previousEpisode = currentShot_->episodeUUID();
        }
        clearShotWindow();
        currentShot_.reset();
        currentSlate_.reset();
        tfSHSlates->clear();
        int answer = 2;
        if (!previousEpisode.isEmpty())
            answer = Alerts::alert(AlertWindowController::messageOnly, localized(QStringLiteral("New Shot")),
                                   QStringLiteral("Same scenes?"),
                                   {localized(QStringLiteral("Yes")), localized(QStringLiteral("No"))});
        if (answer != 1) {
            prevSlate_.clear();
            production_->releaseShotScenesAlsoDeleting(scenesInShot_, false);
            scenesInShot_.clear();
        }
        cmbShotType->setCurrentIndex(0);
        if (episodes_.isEmpty())
            throw std::runtime_error("the production has no episode");
        auto shot = std::make_shared<Shot>();
        QString slate;
        if (episodes_.size() <= 1 || answer == 1) {
            shot->setEpisodeUUID(answer == 1 ? previousEpisode : episodes_.front()->episodeUUID());
            for (int i = 0; i < episodes_.size(); ++i)
                if (episodes_.at(i)->episodeUUID() == shot->episodeUUID())
                    cmbEpisode->setCurrentIndex(i);
            cmbEpisode->setEnabled(episodes_.size() > 1 && answer != 1);
            slate = proposedSlate(shot->episodeUUID());
            tfSHSlates->setEnabled(true);
        }
        shot->setStripBoardDayUUID(shootingOnShootDay_ ? shootingOnShootDay_->stripBoardDayUUID()
                                                       : QString());
        if (isWildTrack_) {
            shot->setShotType(Shot::wildTrack());
            shot->setDescription(QStringLiteral("%1 %2").arg(localized(QStringLiteral("NEW")),
                                                             localized(QStringLiteral("WILDTRACK"))));
        } else {
            shot->setShotType(Shot::regular());
        }
        cmdAddCameraToShot->setVisible(!isWildTrack_);
        lblAddCameraToShot->setVisible(!isWildTrack_);
        // The slate is only proposed in the field: a new shot has no slate until the field's editing ends,
        // so its first slate is taken without the question that guards changing a slate.

        // the shot, its slate, take 1 and the kept scenes: one transaction
        RecordList<ShotScene> kept;
        {
            Transaction transaction(production_->database(), Transaction::Kind::Immediate);
            if (!scenesInShot_.isEmpty())
                shot->setSceneUUID(scenesInShot_.front()->sceneUUID());
            store(shot, &tmpShots_);
            auto slateRecord = std::make_shared<Slate>();
            slateRecord->setShotUUID(shot->shotUUID());
            store(slateRecord, &tmpSlates_);
            auto take = std::make_shared<Take>();
            take->setShotUUID(shot->shotUUID());
            take->setTakeTypeUUID(production_->defaultTakeTypeUUID());
            take->setTakeNumber(1);
            take->setDisplayTakeNumber(QStringLiteral("1"));
            store(take, &tmpTakes_);
            for (const auto &previous : std::as_const(scenesInShot_)) {
                auto link = std::make_shared<ShotScene>();
                link->setShotUUID(shot->shotUUID());
                link->setSceneUUID(previous->sceneUUID());
                link->setShotOrder(previous->shotOrder());
                store(link, &tmpShotScenes_);
                hold(kept, link);
            }
            transaction.commit();
            currentShot_ = shot;
            currentSlate_ = slateRecord;
            currentTake_ = take;
        }
        // The notes window keeps what was typed on the take it held and shows the new take's empty notes.
        if (shotNotesWindowController_)
            shotNotesWindowController_->setTake(currentTake_);
        if (answer == 1 && !scenesInShot_.isEmpty()) {
            production_->releaseShotScenesAlsoDeleting(scenesInShot_, false);
            scenesInShot_ = kept;
        } else {
            production_->releaseShotScenesAlsoDeleting(kept, false);
        }
        scenesModel_->reload();
        lblShotType->setText(localized(isWildTrack_ ? QStringLiteral("DESC") : QStringLiteral("TYPE")));
        cmbShotType->setVisible(!isWildTrack_);
        tfWildTrackDescription->setVisible(isWildTrack_);
        tfWildTrackDescription->setText(isWildTrack_ ? shot->description() : QString());
        tfSHSlates->setText(slate);
        tfSHTake->setText(QStringLiteral("1"));
        if (!scenesInShot_.isEmpty()) {
            fillOtherSlates();
            fillOtherWildTracks();
        }
        shotScriptViewController_->refreshView();
        if (shotNotesWindowController_)
            shotNotesWindowController_->setTake(currentTake_);
        // the scene-number field opens once the slate is stored
        cmdShotNew->setEnabled(true);
        window()->setWindowTitle(
            QStringLiteral("%1 - %2 %3:%4")
                .arg(production_->title(), slate, localized(QStringLiteral("TAKE")), QStringLiteral("1")));
        tfSHSlates->setFocus();
    });
}

void ShotWindowController::setupThisShotForTakeUUID(const QString &takeUUID)
{
    // A rolling window is only brought forward: loading another take would have the cut stamp it.
    if (takeRolling_) {
        window()->raise();
        window()->activateWindow();
        return;
    }
    guardedCall("setupThisShotForTakeUUID", [&] {
        clearShotWindow();
        RecordList<Take> takes;
        production_->retainTakeForUUID(takes, takeUUID);
        if (takes.isEmpty())
            throw std::runtime_error("no take has that key");
        tmpTakes_ << takes;
        currentTake_ = takes.front();
        tfSHTake->setText(currentTake_->displayTakeNumber());
        RecordList<Shot> shots;
        production_->retainShotForUUID(shots, currentTake_->shotUUID());
        if (shots.isEmpty())
            throw std::runtime_error("the take's shot is not in the file");
        tmpShots_ << shots;
        currentShot_ = shots.front();
        RecordList<Slate> slates;
        production_->retainSlatesForShotUUID(slates, currentShot_->shotUUID());
        tmpSlates_ << slates;
        currentSlate_ = slates.isEmpty() ? nullptr : slates.front();
        production_->retainShotScenesForShotUUID(tmpShotScenes_, currentShot_->shotUUID());
        production_->releaseShotScenesAlsoDeleting(scenesInShot_, false);
        scenesInShot_.clear();
        for (const auto &link : std::as_const(tmpShotScenes_)) {
            hold(scenesInShot_, link);
            production_->retainSceneForUUID(tmpScenes_, link->sceneUUID());
        }
        fillWindow();
    });
}

void ShotWindowController::fillWindow()
{
    guardedCall("fillWindow", [this] {
        if (!currentShot_)
            return;
        {
            SkipIt skip(skipIt_);
            cmbEpisode->setEnabled(true);
            for (int i = 0; i < episodes_.size(); ++i)
                if (episodes_.at(i)->episodeUUID() == currentShot_->episodeUUID()) {
                    cmbEpisode->setCurrentIndex(i);
                    cmbEpisode->setEnabled(false);
                }
            cmbShotType->setCurrentIndex(
                currentShot_->shotType().compare(Shot::regular(), Qt::CaseInsensitive) == 0 ? 0 : 1);
        }
        tfSHSlates->setText(currentShot_->slates());
        tfSHSlates->setEnabled(true);
        cmdAddCameraToShot->setVisible(!isWildTrack_);
        lblAddCameraToShot->setVisible(!isWildTrack_);
        if (!shootingOnShootDay_) {
            for (const auto &day : std::as_const(shootDays_))
                if (day->stripBoardDayUUID() == currentShot_->stripBoardDayUUID())
                    shootingOnShootDay_ = day;
        }
        if (shotNotesWindowController_)
            shotNotesWindowController_->setTake(currentTake_);
        scenesModel_->reload();
        tfSHTake->setText(currentTake_ ? currentTake_->displayTakeNumber() : QStringLiteral("1"));
        lblShotType->setText(localized(isWildTrack_ ? QStringLiteral("DESC") : QStringLiteral("TYPE")));
        cmbShotType->setVisible(!isWildTrack_);
        cmbShotType->setEnabled(!isWildTrack_);
        tfWildTrackDescription->setVisible(isWildTrack_);
        tfWildTrackDescription->setText(isWildTrack_ ? currentShot_->description() : QString());
        if (isWildTrack_)
            fillWildTrackTakes();
        else
            fillShotTakes();
        QTableView *table = isWildTrack_ ? lstTakesThisWildTrack : lstTakesThisSlate;
        const RecordList<CompleteClip> &list = takeList();
        for (int row = 0; row < list.size(); ++row)
            if (list.at(row)->take && currentTake_ &&
                list.at(row)->take->takeUUID() == currentTake_->takeUUID()) {
                table->selectRow(row);
                break;
            }
        fillOtherSlates();
        fillOtherWildTracks();
        shotScriptViewController_->refreshView();
        configureRollButtons();
        tfSHSceneNumber->setEnabled(true);
        buttonWithLabelEnabled(cmdAddCameraToShot, lblAddCameraToShot, !scenesInShot_.isEmpty());
        buttonWithLabelEnabled(cmdShowCoverage, lblShowCoverage, !scenesInShot_.isEmpty());
        cmdShotNew->setEnabled(true);
        window()->setWindowTitle(
            QStringLiteral("%1 - %2 %3:%4")
                .arg(production_->title(), currentShot_->slates(), localized(QStringLiteral("TAKE")),
                     currentTake_ ? currentTake_->displayTakeNumber() : QStringLiteral("1")));
    });
}

void ShotWindowController::configureRollButtons()
{
    if (!currentShot_)
        return;
    RecordList<Camera> cameras;
    production_->retainCamerasForShotUUID(cameras, currentShot_->shotUUID());
    if (!scenesInShot_.isEmpty() && !cameras.isEmpty()) {
        buttonWithLabelEnabled(cmdRollTake, lblRollTake, true);
        buttonWithLabelEnabled(cmdRollPickUpTake, lblRollPickUpTake, true);
        const RecordList<CompleteClip> &list = takeList();
        const bool shot = !list.isEmpty() && list.front()->clip && list.front()->clip->recordedTime() > 0;
        buttonWithLabelEnabled(cmdRollContinuous, lblRollContinuous, shot);
    } else {
        buttonWithLabelEnabled(cmdRollTake, lblRollTake, false);
        buttonWithLabelEnabled(cmdRollPickUpTake, lblRollPickUpTake, false);
        buttonWithLabelEnabled(cmdRollContinuous, lblRollContinuous, false);
    }
    production_->releaseCamerasAlsoDeleting(cameras, false);
}

void ShotWindowController::slatesEdited()
{
    slateFieldDidEndEditing(); // taketables: the slate rules live with the take tables
}

void ShotWindowController::episodeChosen(int index)
{
    if (skipIt_ || !currentShot_ || index < 0 || index >= episodes_.size())
        return;
    const QString episode = episodes_.at(index)->episodeUUID();
    const QString before = currentShot_->episodeUUID();
    currentShot_->setEpisodeUUID(episode);
    try {
        currentShot_->save();
    } catch (...) {
        currentShot_->setEpisodeUUID(before);
        throw;
    }
    // proposed only, as for a new shot: stored when the slate field's editing ends
    tfSHSlates->setText(proposedSlate(episode));
    tfSHSlates->setEnabled(true);
    cmbEpisode->setEnabled(false);
    tfSHSlates->setFocus();
}

QString ShotWindowController::proposedSlate(const QString &episodeUUID)
{
    if (isWildTrack_)
        return production_->nextWildTrackSlate();
    if (!prevSlate_.isEmpty())
        return production_->nextSlateForSlateInEpisodeUUID(prevSlate_, episodeUUID);
    return production_->nextFreeSlateForShootDayInEpisodeUUID(
        shootingOnShootDay_ ? shootingOnShootDay_->stripBoardDayUUID() : QString(), episodeUUID);
}

void ShotWindowController::shotTypeChosen(int index)
{
    if (skipIt_ || !currentShot_ || isWildTrack_)
        return;
    currentShot_->setShotType(index == 1 ? Shot::retake() : Shot::regular());
    currentShot_->save();
}

// ---- take lists ----

void ShotWindowController::fillShotTakes()
{
    guardedCall("fillShotTakes", [this] {
        production_->releaseCompleteClipsAlsoDeleting(takesThisSlate_, false);
        takesThisSlate_.clear();
        slateModel_->reload();
        if (currentShot_)
            production_->retainCompleteClipsForShotUUIDIncludeIncompleteClips(takesThisSlate_,
                                                                              currentShot_->shotUUID(), true);
        sortRecords(takesThisSlate_, &ProductionShots::sortByShotTakeCameraClip);
    });
    slateModel_->reload(); // also after a failure: the table follows what the list holds
}

void ShotWindowController::fillWildTrackTakes()
{
    guardedCall("fillWildTrackTakes", [this] {
        production_->releaseCompleteClipsAlsoDeleting(takesThisWildTrack_, false);
        takesThisWildTrack_.clear();
        wildTrackModel_->reload();
        if (currentShot_)
            production_->retainCompleteClipsForShotUUIDIncludeIncompleteClips(takesThisWildTrack_,
                                                                              currentShot_->shotUUID(), true);
        sortRecords(takesThisWildTrack_, &ProductionShots::sortClipsByStartDateTime);
    });
    wildTrackModel_->reload();
}

void ShotWindowController::fillOtherSlates()
{
    guardedCall("fillOtherSlates", [this] {
        production_->releaseCompleteClipsAlsoDeleting(otherSlates_, false);
        otherSlates_.clear();
        otherSlatesModel_->reload();
        QStringList scenes;
        for (const auto &link : std::as_const(scenesInShot_))
            scenes << link->sceneUUID();
        production_->retainCompleteClipsForSceneUUIDsOfShotTypeExludingShotUUIDIncludeIncompleteClips(
            otherSlates_, scenes, QStringLiteral("SHOT"), currentShot_ ? currentShot_->shotUUID() : QString(),
            true);
        production_->sortClipsForFaceSheet(otherSlates_);
    });
    otherSlatesModel_->reload();
}

void ShotWindowController::fillOtherWildTracks()
{
    guardedCall("fillOtherWildTracks", [this] {
        production_->releaseCompleteClipsAlsoDeleting(otherWildTracks_, false);
        otherWildTracks_.clear();
        otherWildTracksModel_->reload();
        QStringList scenes;
        for (const auto &link : std::as_const(scenesInShot_))
            scenes << link->sceneUUID();
        production_->retainCompleteClipsForSceneUUIDsOfShotTypeExludingShotUUIDIncludeIncompleteClips(
            otherWildTracks_, scenes, Shot::wildTrack(), currentShot_ ? currentShot_->shotUUID() : QString(),
            true);
        production_->sortClipsForFaceSheet(otherWildTracks_);
    });
    otherWildTracksModel_->reload();
}

TakeListModel *ShotWindowController::takeModel() const
{
    return isWildTrack_ ? wildTrackModel_ : slateModel_;
}

namespace {

std::shared_ptr<CompleteClip> selectedRecord(QTableView *table, const RecordList<CompleteClip> &list)
{
    const QModelIndexList rows =
        table->selectionModel() ? table->selectionModel()->selectedRows() : QModelIndexList();
    if (rows.isEmpty() || rows.front().row() >= list.size())
        return nullptr;
    return list.at(rows.front().row());
}

void openShotOf(ShotWindowController *self, const std::shared_ptr<CompleteClip> &record, int shotType)
{
    if (!record || !record->shot || !record->take)
        return;
    Document *document = self->documentDelegate();
    if (document) {
        if (auto *open = document->windowControllerOfType<ShotWindowController>([&](ShotWindowController *w) {
                return w->currentShot() && w->currentShot()->shotUUID() == record->shot->shotUUID();
            })) {
            open->setupThisShotForTakeUUID(record->take->takeUUID());
            open->window()->raise();
            open->window()->activateWindow();
            return;
        }
    }
    auto *controller =
        new ShotWindowController(QStringLiteral("ShotWindowController"), document, self->production(),
                                 record->take->takeUUID(), record->shootDay, shotType);
    if (document)
        document->addWindowController(controller);
    controller->showWindow();
}

} // namespace

void ShotWindowController::editRow(QTableView *table, RecordList<CompleteClip> &list, bool wildTrack,
                                   bool thisShot)
{
    const auto record = selectedRecord(table, list);
    if (!record)
        return;
    std::unique_ptr<CompleteClipEditWindowController> editor;
    if (wildTrack)
        editor = std::make_unique<WildTrackEditWindowController>(
            QStringLiteral("WildTrackEditWindowController"), production_, record, list);
    else
        editor = std::make_unique<CompleteClipEditWindowController>(
            QStringLiteral("CompleteClipEditWindowController"), production_, record, list);
    editor->runModal();
    static_cast<TakeListModel *>(table->model())->reload();
    if (thisShot && !wildTrack)
        shotScriptViewController_->resetLastCameraSettings();
    NotificationCenter::defaultCenter().post(KorvaneShotChangedInShotWindowNotification,
                                             thisShot ? currentShot_ : record->shot);
    if (documentDelegate_)
        documentDelegate_->refreshShotWindows(this);
}

void ShotWindowController::editTakeThisSlate()
{
    guardedCall("editTakeThisSlate:", [this] { editRow(lstTakesThisSlate, takesThisSlate_, false, true); });
}

void ShotWindowController::editTakeThisWildTrack()
{
    guardedCall("editTakeThisWildTrack:",
                [this] { editRow(lstTakesThisWildTrack, takesThisWildTrack_, true, true); });
}

void ShotWindowController::editOtherSlate()
{
    guardedCall("editOtherSlate:", [this] { editRow(lstOtherSlates, otherSlates_, false, false); });
}

void ShotWindowController::editOtherWildTrack()
{
    guardedCall("editOtherWildTrack:",
                [this] { editRow(lstOtherWildTracks, otherWildTracks_, true, false); });
}

void ShotWindowController::openOtherSlate()
{
    openShotOf(this, selectedRecord(lstOtherSlates, otherSlates_), SlateShot);
}

void ShotWindowController::openOtherWildTrack()
{
    openShotOf(this, selectedRecord(lstOtherWildTracks, otherWildTracks_), WildTrackShot);
}

// ---- cameras ----

namespace {

// Drops the records a list gained after it held `size` (those of a transaction that rolled back).
template <class T> void trimTo(RecordList<T> &list, qsizetype size)
{
    while (list.size() > size)
        list.removeLast();
}

} // namespace

void ShotWindowController::addCameraLineCopyingTakes(bool copyTakes)
{
    guardedCall("addCameraLineCopyingTakes", [&] {
        if (!currentShot_)
            return;
        cameraLineAdded(addCameraLineRecords(copyTakes));
    });
}

std::shared_ptr<CompleteClip> ShotWindowController::addCameraLineRecords(bool copyTakes)
{
    const qsizetype cameras = tmpCameras_.size(), settings = tmpCameraSettings_.size(),
                    lines = tmpCameraLines_.size(), links = tmpTakeCameraSettings_.size(),
                    clips = tmpClips_.size();
    try {
        auto camera = std::make_shared<Camera>();
        camera->setShotUUID(currentShot_->shotUUID());
        RecordList<Camera> existing;
        production_->retainCamerasForShotUUID(existing, currentShot_->shotUUID());
        const auto giveBack = qScopeGuard([&] { production_->releaseCamerasAlsoDeleting(existing, false); });
        if (!isWildTrack_) {
            if (cameraTypes_.isEmpty())
                throw std::runtime_error("the production has no camera bodies");
            int highest = -1;
            for (const auto &c : std::as_const(existing))
                for (int i = 0; i < cameraTypes_.size(); ++i)
                    if (cameraTypes_.at(i)->cameraTypeUUID() == c->cameraTypeUUID()) {
                        highest = std::max(highest, i);
                        break;
                    }
            int position = highest + 1;
            if (position >= cameraTypes_.size())
                position = 0;
            const auto type = cameraTypes_.at(position);
            camera->setCameraTypeUUID(type->cameraTypeUUID());
            const auto stored = production_->getCameraTypeForUUID(type->cameraTypeUUID());
            camera->setCameraTypeTitle(stored ? stored->title() : type->title());
            if (!existing.isEmpty() && settingOn(*production_, KORVANECamerasShareSlateHeadingFlag)) {
                for (const auto &c : std::as_const(existing)) {
                    const auto t = production_->getCameraTypeForUUID(c->cameraTypeUUID());
                    if ((!t || t->lineStyle() != 1) && c->shareHeadingWithCameraUUID().isEmpty()) {
                        camera->setShareHeadingWithCameraUUID(c->cameraUUID());
                        break;
                    }
                }
            }
        }
        RecordList<Slate> slates;
        production_->retainSlatesForShotUUID(slates, currentShot_->shotUUID());
        if (!slates.isEmpty())
            camera->setSlateUUID(slates.front()->slateUUID());
        production_->releaseSlatesAlsoDeleting(slates, false);

        auto row = std::make_shared<CompleteClip>();
        const bool complete = settingOn(*production_, KORVANEDefaultTakeAsCompleteFlag);
        {
            Transaction transaction(production_->database(), Transaction::Kind::Immediate);
            store(camera, &tmpCameras_);
            row->shootDay = shootingOnShootDay_;
            row->shot = currentShot_;
            row->take = currentTake_;
            row->slate = currentSlate_;
            row->camera = camera;
            row->shotScenes = scenesInShot_;
            auto setting = std::make_shared<CameraSetting>();
            setting->setCameraUUID(camera->cameraUUID());
            store(setting, &tmpCameraSettings_);
            row->cameraSetting = setting;
            auto line = std::make_shared<CameraLine>();
            line->setCameraUUID(camera->cameraUUID());
            store(line, &tmpCameraLines_);
            bool perTake = false;
            for (const auto &r : std::as_const(takesThisSlate_))
                perTake = perTake || (r->clip && r->clip->recordedTime() > 0);
            perTake = perTake && !existing.isEmpty();
            auto makeClip = [&](const std::shared_ptr<Take> &take,
                                const std::shared_ptr<CompleteClip> &from) {
                auto link = std::make_shared<TakeCameraSetting>();
                link->setTakeUUID(take->takeUUID());
                link->setCameraSettingUUID(setting->cameraSettingUUID());
                store(link, &tmpTakeCameraSettings_);
                row->takeCameraSetting = link;
                auto clip = std::make_shared<Clip>();
                clip->setTakeCameraSettingUUID(link->takeCameraSettingUUID());
                clip->setTakeUUID(take->takeUUID());
                clip->setCameraUUID(camera->cameraUUID());
                clip->setClipStatus(QStringLiteral("Active"));
                if (from && copyTakes) {
                    const auto &t = from->clip;
                    clip->setTimecodeIn(t->timecodeIn());
                    clip->setTimecodeOut(t->timecodeOut());
                    clip->setStartDateTime(t->startDateTime());
                    clip->setEndDateTime(t->endDateTime());
                    clip->setRecordedTime(t->recordedTime());
                    clip->setSoundRoll(t->soundRoll());
                    clip->setClipNumber(t->clipNumber());
                    clip->setSelectTypeUUID(t->selectTypeUUID());
                    clip->setSelectComments(t->selectComments());
                    clip->setCameraRollUUID(row->cameraRoll ? row->cameraRoll->cameraRollUUID() : QString());
                } else {
                    clip->setTakeComplete(complete);
                }
                store(clip, &tmpClips_);
                row->clip = clip;
            };
            if (perTake) {
                const auto templ = existing.front();
                for (const auto &r : RecordList<CompleteClip>(takesThisSlate_)) {
                    if (!r->camera || r->camera->cameraUUID() != templ->cameraUUID() || !r->take || !r->clip)
                        continue;
                    row->cameraRoll = production_->lastCameraRollForCameraType(camera->cameraTypeUUID());
                    makeClip(r->take, r);
                }
            } else if (currentTake_) {
                makeClip(currentTake_, nullptr);
            }
            camera->save();
            transaction.commit();
        }
        return row;
    } catch (...) {
        // rolled back: what was made in it was never stored, and the window holds none of it
        trimTo(tmpCameras_, cameras);
        trimTo(tmpCameraSettings_, settings);
        trimTo(tmpCameraLines_, lines);
        trimTo(tmpTakeCameraSettings_, links);
        trimTo(tmpClips_, clips);
        throw;
    }
}

void ShotWindowController::cameraLineAdded(const std::shared_ptr<CompleteClip> &row)
{
    RecordList<CompleteClip> &list = takeList();
    list.append(row);
    takeModel()->reload();
    NotificationCenter::defaultCenter().post(isWildTrack_ ? KorvaneWildTrackCompleteClipAddedNotification
                                                          : KorvaneShotCompleteClipAddedNotification,
                                             row);
    shotScriptViewController_->refreshView();
    if (!scenesInShot_.isEmpty() && !shotScriptViewController_->cameraLineViews().isEmpty())
        configureRollButtons();
    NotificationCenter::defaultCenter().post(KorvaneCamerasChangedInShotWindowNotification);
}

void ShotWindowController::deleteCameraFromShot(CameraLineViewController *column)
{
    guardedCall("deleteCameraFromShot", [&] {
        if (!column || !column->cameraLine() || !currentShot_ || takeRolling_)
            return;
        const QString group = Record::newUUID();
        const bool onlyCamera = shotScriptViewController_->cameraLineViews().size() == 1;
        {
            Transaction transaction(production_->database(), Transaction::Kind::Immediate);
            production_->deleteCameraLineUUIDOnShootDayUUIDWithDeleteGroup(
                column->cameraLine()->cameraLineUUID(), currentShot_->stripBoardDayUUID(), group);
            if (onlyCamera) {
                // Every stored take of the shot goes, not only those this window made: the slate is left with
                // one take 1, never a second one beside the old.
                RecordList<Take> takes;
                production_->retainTakesForShotUUID(takes, currentShot_->shotUUID());
                for (const auto &take : std::as_const(takes)) {
                    deleteRecordsWhere<TakeCameraSetting>(
                        production_->database(), QStringLiteral("TakeUUID = ?"), {take->takeUUID()}, group);
                    deleteRecordsWhere<Clip>(production_->database(), QStringLiteral("TakeUUID = ?"),
                                             {take->takeUUID()}, group);
                    take->deleteFromDatabaseWithGroupUUID(group);
                }
                production_->releaseTakesAlsoDeleting(takes, false);
                auto take = std::make_shared<Take>();
                take->setShotUUID(currentShot_->shotUUID());
                take->setTakeTypeUUID(production_->defaultTakeTypeUUID());
                take->setTakeNumber(1);
                take->setDisplayTakeNumber(QStringLiteral("1"));
                store(take, &tmpTakes_);
                transaction.commit();
                production_->releaseTakesAlsoDeleting(tmpTakes_, false);
                RecordList<Take> keep;
                hold(keep, take);
                production_->releaseTakesAlsoDeleting(tmpTakes_, false);
                tmpTakes_ = keep;
                currentTake_ = take;
                tfSHTake->setText(QStringLiteral("1"));
                if (shotNotesWindowController_)
                    shotNotesWindowController_->setTake(take);
            } else {
                transaction.commit();
            }
        }
        fillShotTakes();
        shotScriptViewController_->refreshView();
        configureRollButtons();
        NotificationCenter::defaultCenter().post(KorvaneShotChangedInShotWindowNotification, currentShot_);
    });
}

// ---- takes ----

bool ShotWindowController::takeWasShot(const std::shared_ptr<Take> &take) const
{
    if (!take)
        return false;
    const RecordList<CompleteClip> &list = isWildTrack_ ? takesThisWildTrack_ : takesThisSlate_;
    for (const auto &r : list) {
        if (!r->take || r->take->takeUUID() != take->takeUUID() || !r->clip)
            continue;
        // rolled (a start stamped) or recorded: a cut with the clock set back, or a take cut short by a
        // crash, still counts as shot, so the next roll never stamps over it
        const QString start = r->clip->startDateTime();
        if (r->clip->recordedTime() > 0 || (!start.isEmpty() && start != noDateTime))
            return true;
    }
    return false;
}

std::shared_ptr<CompleteClip> ShotWindowController::recordForColumn(CameraLineViewController *column,
                                                                    bool first) const
{
    const RecordList<CompleteClip> &list = isWildTrack_ ? takesThisWildTrack_ : takesThisSlate_;
    std::shared_ptr<CompleteClip> found;
    for (const auto &r : list) {
        if (r->camera && column->camera() && r->camera->cameraUUID() == column->camera()->cameraUUID() &&
            r->take && currentTake_ && r->take->takeUUID() == currentTake_->takeUUID()) {
            found = r;
            if (first)
                break;
        }
    }
    return found;
}

void ShotWindowController::takeNew()
{
    if (!currentShot_)
        return;
    RecordList<CompleteClip> &list = takeList();
    // the shot's highest take, stored or shown: a wild track's list is in start order, not take order
    qint64 last = production_->maxTakeNumberForShotUUID(currentShot_->shotUUID());
    for (const auto &r : std::as_const(list))
        if (r->take)
            last = std::max(last, r->take->takeNumber());
    auto take = std::make_shared<Take>();
    take->setTakeNumber(last + 1);
    take->setDisplayTakeNumber(QString::number(last + 1));
    take->setTakeTypeUUID(production_->defaultTakeTypeUUID());
    take->setShotUUID(currentShot_->shotUUID());
    store(take, &tmpTakes_);
    currentTake_ = take;
    if (shotNotesWindowController_)
        shotNotesWindowController_->setTake(take);
    const auto columns = shotScriptViewController_->cameraLineViews();
    for (CameraLineViewController *column : columns) {
        const auto type = production_->getCameraTypeForUUID(column->camera()->cameraTypeUUID());
        const bool sitcom = type && type->lineStyle() == 1;
        if (column->cameraLine() && column->cameraLine()->takeUUID().isEmpty() && !sitcom)
            continue;
        production_->retainCameraLinesForCameraUUIDForTakeUUID(tmpCameraLines_,
                                                               column->camera()->cameraUUID(), QString());
        std::shared_ptr<CameraLine> general;
        for (const auto &line : std::as_const(tmpCameraLines_))
            if (line->cameraUUID() == column->camera()->cameraUUID() && line->takeUUID().isEmpty()) {
                general = line;
                break;
            }
        if (!general)
            continue;
        if (sitcom) {
            auto line = std::make_shared<CameraLine>();
            line->setCameraUUID(column->camera()->cameraUUID());
            line->setTakeUUID(take->takeUUID());
            store(line, static_cast<RecordList<CameraLine> *>(nullptr));
            column->setCameraLine(line);
            production_->releaseCameraLinesAlsoDeleting(tmpCameraLines_, false);
            tmpCameraLines_.clear();
        } else {
            column->setCameraLine(general);
        }
        column->setNeedsDisplay();
    }
    const bool complete = settingOn(*production_, KORVANEDefaultTakeAsCompleteFlag);
    for (CameraLineViewController *column : columns) {
        auto link = std::make_shared<TakeCameraSetting>();
        link->setTakeUUID(take->takeUUID());
        link->setCameraSettingUUID(column->cameraSetting() ? column->cameraSetting()->cameraSettingUUID()
                                                           : QString());
        store(link, &tmpTakeCameraSettings_);
        column->setTakeCameraSetting(link);
        auto clip = std::make_shared<Clip>();
        clip->setTakeCameraSettingUUID(link->takeCameraSettingUUID());
        clip->setTakeUUID(take->takeUUID());
        clip->setCameraUUID(column->camera()->cameraUUID());
        clip->setClipStatus(QStringLiteral("Active"));
        clip->setTakeComplete(complete);
        store(clip, &tmpClips_);
        auto row = std::make_shared<CompleteClip>();
        row->shot = currentShot_;
        row->slate = currentSlate_;
        row->take = take;
        row->camera = column->camera();
        row->cameraRoll = column->cameraRoll();
        row->cameraSetting = column->cameraSetting();
        row->clip = clip;
        row->shootDay = shootingOnShootDay_;
        row->takeCameraSetting = link;
        row->shotScenes = scenesInShot_;
        row->clipOrder = std::numeric_limits<qint64>::max();
        list.append(row);
    }
    takeModel()->reload();
    QTableView *table = isWildTrack_ ? lstTakesThisWildTrack : lstTakesThisSlate;
    for (int row = 0; row < list.size(); ++row)
        if (list.at(row)->take == take) {
            table->selectRow(row);
            table->scrollTo(takeModel()->index(row, 0));
            break;
        }
}

void ShotWindowController::updateCurrentTakeStartTime(const QDateTime &moment)
{
    if (!currentTake_)
        return;
    const QString start = currentTake_->startDateTime();
    if (!start.isEmpty() && start != noDateTime)
        return;
    currentTake_->setStartDateTime(moment.toString(storedDateTime));
    currentTake_->save();
    if (isWildTrack_ || !shootingOnShootDay_)
        return;
    auto &day = *shootingOnShootDay_;
    const QString time = moment.toString(QStringLiteral("HH:mm:ss"));
    QString posted;
    int notice = 0;
    if (day.firstShotTime().isEmpty()) {
        day.setFirstShotTime(time);
        posted = FirstShotNotification;
        notice = 1;
    } else if (!day.timeInLunch().isEmpty() && day.firstShotAfterLunchTime().isEmpty()) {
        day.setFirstShotAfterLunchTime(time);
        posted = FirstShotAfterLunchNotification;
        notice = 2;
    } else if (!day.timeInDinner().isEmpty() && day.firstShotAfterDinnerTime().isEmpty()) {
        day.setFirstShotAfterDinnerTime(time);
        posted = FirstShotAfterDinnerNotification;
    } else {
        return;
    }
    day.save();
    // told, and mailed, once the roll is in the file
    pendingAfterCommit_.append([this, posted, notice, moment] {
        NotificationCenter::defaultCenter().post(posted, shootingOnShootDay_);
        if (notice)
            sendFirstShotNotice(notice, moment);
    });
}

void ShotWindowController::sendFirstShotNotice(int kind, const QDateTime &moment)
{
    guardedCall("updateCurrentTakeStartTime", [&] {
        RecordList<KorvaneReportGroupParticipant> recipients;
        production_->retainKorvaneReportGroupParticipantsForKorvaneReportUUID(
            recipients, kind == 1 ? firstShotReport : firstShotAfterLunchReport);
        const QString timeText = QLocale().toString(moment.time(), QLocale::ShortFormat);
        const auto user = production_->currentUser();
        MailMessage message;
        message.body = QString::fromLatin1(kind == 1 ? "%1\nShoot Day: %2-%3\nFirst Shot of the Day at: %4"
                                                     : "%1\nShoot Day: %2-%3\nFirst Shot After Lunch at: %4")
                           .arg(production_->title(), shootingOnShootDay_->title(),
                                production_->titleForUnitUUID(stripBoard_ ? stripBoard_->unitUUID()
                                                                          : shootingOnShootDay_->unitUUID()),
                                timeText);
        message.body += QStringLiteral("\n\n%1").arg(user ? user->fullName() : QString());
        message.body += QStringLiteral(", %1\n\n").arg(user ? user->titleInFirstUnitFound() : QString());
        QStringList seen;
        for (const auto &link : std::as_const(recipients)) {
            const auto person = production_->getParticipantForUUID(link->participantUUID());
            if (person && !seen.contains(person->participantUUID())) {
                seen << person->participantUUID();
                message.addRecipient(person->emailAddress(), person->fullName());
            }
        }
        production_->releaseKorvaneReportGroupParticipantsAlsoDeleting(recipients, false);
        if (message.addresses.isEmpty())
            return;
        message.subject = QString::fromLatin1(kind == 1 ? "%1 - First Shot" : "%1 - First Shot After Lunch")
                              .arg(production_->title());
        // A hand-off that does not start is shown, never dropped in silence.
        if (!MailHandOff::send(message))
            Alerts::messageOnly(
                QStringLiteral("Error"),
                QStringLiteral("The first-shot notice could not be handed to the mail program (%1).")
                    .arg(MailHandOff::program()));
    });
}

void ShotWindowController::endFieldEditing()
{
    if (!isWindowLoaded())
        return;
    QWidget *focus = window()->focusWidget();
    if (!focus)
        return;
    // The slate field keeps the window's focus while the window is not the active one: no focus-out reaches
    // it then, so its editing is ended here.
    const bool slateWaiting = focus == tfSHSlates && QApplication::focusWidget() != focus;
    focus->clearFocus(); // a field with the keyboard focus ends its editing and stores its value
    if (slateWaiting && currentShot_ && !tfSHSlates->signalsBlocked() &&
        tfSHSlates->text() != currentShot_->slates())
        guardedCall("controlTextDidEndEditing:", [this] { slatesEdited(); });
}

void ShotWindowController::rollCamera(int tag)
{
    if (tag < RollTake || tag > RollContinuous)
        return;
    endFieldEditing();
    const QDateTime moment = now();
    const QString timecode = timecodeAt(moment);
    if (!takeRolling_)
        roll(tag, moment, timecode);
    else
        cut(takeTypeRolling_ ? takeTypeRolling_ : tag, moment, timecode);
}

void ShotWindowController::roll(int tag, const QDateTime &moment, const QString &timecode)
{
    RecordList<CompleteClip> &list = takeList();
    const auto previousTake = currentTake_;
    const qsizetype rowsBefore = list.size();
    QList<ColumnState> saved;
    const auto columns = shotScriptViewController_->cameraLineViews();
    for (CameraLineViewController *c : columns)
        saved << ColumnState{c, c->clipNumber(), c->cameraLine(), c->takeCameraSetting()};
    const QString notesBefore =
        shotNotesWindowController_ ? shotNotesWindowController_->tvSHTakeComments->toPlainText() : QString();
    pendingAfterCommit_.clear();
    try {
        Transaction transaction(production_->database(), Transaction::Kind::Immediate);
        if (tag == RollContinuous && !isWildTrack_ && shotNotesWindowController_ && currentTake_ &&
            !columns.isEmpty()) {
            // the run being rolled: one more than the runs of the take already rolled
            qint64 runs = 0;
            const QString type = columns.front()->camera()->cameraTypeUUID();
            for (const auto &r : std::as_const(takesThisSlate_))
                if (r->camera && r->camera->cameraTypeUUID() == type && r->take &&
                    r->take->takeNumber() == currentTake_->takeNumber() && r->clip &&
                    (r->clip->recordedTime() > 0 || !r->clip->startDateTime().isEmpty()))
                    ++runs;
            QPlainTextEdit *notes = shotNotesWindowController_->tvSHTakeComments;
            notes->setPlainText(
                notes->toPlainText() +
                QStringLiteral("\n%1 %2\n").arg(localized(QStringLiteral("RUN"))).arg(runs + 1));
            notes->verticalScrollBar()->setValue(notes->verticalScrollBar()->maximum());
            currentTake_->setTakeNote(notes->toPlainText());
            currentTake_->save();
        }
        if (takeWasShot(currentTake_)) {
            if (tag == RollTake || tag == RollPickUp) {
                takeNew();
                currentTake_->setTakeTypeUUID(tag == RollTake ? production_->defaultTakeTypeUUID()
                                                              : production_->defaultPickUpTakeTypeUUID());
                currentTake_->save();
                tfSHTake->setText(currentTake_->displayTakeNumber());
            } else {
                const bool complete = settingOn(*production_, KORVANEDefaultTakeAsCompleteFlag);
                for (CameraLineViewController *column : columns) {
                    const auto from = recordForColumn(column, true);
                    if (!from || !from->takeCameraSetting)
                        continue;
                    auto clip = std::make_shared<Clip>();
                    clip->setTakeCameraSettingUUID(from->takeCameraSetting->takeCameraSettingUUID());
                    clip->setTakeUUID(from->take->takeUUID());
                    clip->setCameraUUID(from->camera->cameraUUID());
                    clip->setClipStatus(QStringLiteral("Active"));
                    clip->setTailSlate(from->clip && from->clip->tailSlate());
                    clip->setTakeComplete(complete);
                    store(clip, &tmpClips_);
                    auto row = std::make_shared<CompleteClip>(*from);
                    row->completeClipUUID = clip->clipUUID();
                    row->production = nullptr;
                    row->clip = clip;
                    row->clipOrder = std::numeric_limits<qint64>::max();
                    list.append(row);
                }
                takeModel()->reload();
            }
        }
        for (CameraLineViewController *column : columns) {
            if (column->cameraSetting()) {
                column->cameraSetting()->setLastUsedInTake(1);
                column->cameraSetting()->save();
            }
            const auto record = recordForColumn(column, false);
            if (!record || !record->clip)
                continue;
            record->clip->setStartDateTime(moment.toString(storedDateTime));
            record->clip->setTimecodeIn(timecode);
            if (!isWildTrack_) {
                const QString t = column->clipNumber();
                const qint64 v = leadingNumber(t);
                const qint64 m =
                    production_->maxClipNumberForCameraTypeUUID(record->camera->cameraTypeUUID());
                if (!t.trimmed().isEmpty() && v != 0) {
                    record->clip->setClipNumber(t);
                    column->setClipNumber(QString::number(tag == RollContinuous ? v : v + 1));
                } else {
                    record->clip->setClipNumber(QString::number(tag == RollContinuous ? m : m + 1));
                }
            }
            record->clip->save();
        }
        updateCurrentTakeStartTime(moment);
        transaction.commit();
    } catch (const std::exception &error) {
        // The transaction rolled back and every record that wrote in it read its row again: the window goes
        // back to what the file holds, not rolling.
        pendingAfterCommit_.clear();
        for (const ColumnState &s : std::as_const(saved)) {
            s.column->setClipNumber(s.clipNumber);
            s.column->setCameraLine(s.cameraLine);
            s.column->setTakeCameraSetting(s.takeCameraSetting);
            s.column->setNeedsDisplay();
        }
        while (list.size() > rowsBefore)
            list.removeLast();
        currentTake_ = previousTake;
        if (shotNotesWindowController_) {
            shotNotesWindowController_->setTake(currentTake_);
            shotNotesWindowController_->tvSHTakeComments->setPlainText(notesBefore);
        }
        tfSHTake->setText(currentTake_ ? currentTake_->displayTakeNumber() : QString());
        refreshTakes();
        Alerts::errorAlert(where("rollCamera:start rolling"), error);
        return;
    }
    // rolling: shown only now that the roll is in the file
    QPalette palette = window()->palette();
    palette.setColor(QPalette::Window, namedColor(korvaneRed));
    window()->setPalette(palette);
    if (shotScriptViewController_->showCoverage())
        setCoverageShown(false);
    showRollControls(tag, true);
    takeModel()->reload();
    lockForRolling(true);
    takeRolling_ = true;
    takeTypeRolling_ = tag;
    window()->setWindowTitle(windowTitle());
    const auto after = pendingAfterCommit_;
    pendingAfterCommit_.clear();
    for (const auto &fn : after)
        fn();
}

void ShotWindowController::showRollControls(int tag, bool rolling)
{
    struct Kind {
        QPushButton *button;
        QLabel *label;
        QString idleKey;
    };
    const Kind kinds[] = {{cmdRollTake, lblRollTake, QStringLiteral("ROLLTAKE")},
                          {cmdRollPickUpTake, lblRollPickUpTake, QStringLiteral("ROLLPICKUP")},
                          {cmdRollContinuous, lblRollContinuous, QStringLiteral("ROLLCONTINUOUS")}};
    for (int i = 0; i < 3; ++i) {
        const Kind &k = kinds[i];
        QWidget *cell = k.button->parentWidget();
        const bool mine = i + 1 == tag;
        cell->setVisible(!rolling || mine);
        // the rolling kind's button takes the first place of the row; idle, each is back at its own
        cell->move(rolling && mine ? QPoint(5, 0) : rollOrigin(i + 1));
        if (!mine)
            continue;
        if (rolling) {
            k.label->setText(tag == RollContinuous
                                 ? localized(QStringLiteral("CUT"))
                                 : QStringLiteral("\n%1").arg(localized(QStringLiteral("CUT"))));
            setLabelBackground(k.label, namedColor(korvaneRed));
        } else {
            k.label->setText(localized(k.idleKey));
            setLabelBackground(k.label, QColor::fromRgbF(0, 152.0 / 255, 0, 1));
        }
    }
}

void ShotWindowController::lockForRolling(bool rolling)
{
    for (QWidget *c : std::initializer_list<QWidget *>{tfSHSceneNumber, cmdShotSceneDown, cmdShotSceneUp,
                                                       cmdShotSceneRemove, cmdShotNew})
        c->setEnabled(!rolling);
    if (rolling) {
        cmdTakeDelete->setEnabled(false);
        cmdTakeNext->setEnabled(false);
        cmdTakePrevious->setEnabled(false);
    }
    buttonWithLabelEnabled(cmdAddCameraToShot, lblAddCameraToShot, !rolling);
    buttonWithLabelEnabled(cmdCapturePhoto, lblCapturePhoto, rolling && videoIsLive_);
}

void ShotWindowController::cut(int tag, const QDateTime &moment, const QString &timecode)
{
    RecordList<CompleteClip> cutRecords;
    QStringList negatives;
    const auto columns = shotScriptViewController_->cameraLineViews();
    try {
        Transaction transaction(production_->database(), Transaction::Kind::Immediate);
        if (stopwatchRunning()) {
            // the stopwatch's time goes into the clips with the cut, in its transaction
            stopStopwatchTimer();
            writeStopwatchTimeToClips();
        }
        const bool useStopwatch = settingOn(*production_, KORVANEUseStopWatchForTakeTimeFlag);
        for (CameraLineViewController *column : columns) {
            const auto record = recordForColumn(column, false);
            if (!record)
                continue;
            record->cameraSetting = column->cameraSetting();
            if (record->takeCameraSetting && column->cameraSetting()) {
                record->takeCameraSetting->setCameraSettingUUID(column->cameraSetting()->cameraSettingUUID());
                record->takeCameraSetting->save();
            }
            if (!record->clip) {
                negatives << QStringLiteral("Seconds are negative, clip is nil");
                continue;
            }
            if (column->cameraRoll())
                record->clip->setCameraRollUUID(column->cameraRoll()->cameraRollUUID());
            record->cameraRoll = column->cameraRoll();
            record->clip->setSoundRoll(column->soundRoll());
            const QString end = moment.toString(storedDateTime);
            record->clip->setEndDateTime(end);
            currentTake_->setEndDateTime(end);
            currentTake_->save();
            const QDateTime start = QDateTime::fromString(record->clip->startDateTime(), storedDateTime);
            double d = start.isValid() ? double(start.msecsTo(moment)) / 1000.0 : -1;
            if (d < 0) {
                negatives << (start.isValid() ? QStringLiteral("Seconds are negative")
                                              : QStringLiteral("Seconds are negative, startDateTime = nil"));
                d = 0; // stored as no time at all, never below zero
            }
            if (!(useStopwatch && elapsedTime_ != 0 && record->clip->recordedTime() != 0))
                record->clip->setRecordedTime(double(float(d)));
            record->clip->setTimecodeOut(timecode);
            record->clip->save();
            cutRecords << record;
        }
        transaction.commit();
    } catch (const std::exception &error) {
        // rolled back and re-read: the take is still rolling, as the file says
        refreshTakes();
        Alerts::errorAlert(where("rollCamera:end rolling"), error);
        return;
    }
    QPalette palette = window()->palette();
    palette.setColor(QPalette::Window, namedColor(windowColor));
    window()->setPalette(palette);
    for (const QString &message : std::as_const(negatives))
        Alerts::messageOnly(QStringLiteral("Seconds Negative"), message);
    guardedCall("rollCamera:end rolling", [&] {
        const RecordList<CompleteClip> &clips = cutRecords;
        AfterTakeNotesViewController sheet;
        sheet.setProduction(production_);
        sheet.setClips(clips);
        sheet.setTakeNotes(shotNotesWindowController_
                               ? shotNotesWindowController_->tvSHTakeComments->toPlainText()
                               : QString());
        // a "Retake" slate is a slate: only a wild track is told it is one
        sheet.setIsForWildTrack(currentShot_ && currentShot_->isWildTrack());
        sheet.runModal();
    });
    takeModel()->reload();
    showRollControls(tag, false);
    lockForRolling(false);
    configureRollButtons();
    takeRolling_ = false;
    takeTypeRolling_ = 0;
    shotScriptViewController_->addActionNotes();
    shotScriptViewController_->addDialogueChanges();
    window()->setWindowTitle(windowTitle());
    NotificationCenter::defaultCenter().post(KorvaneShotChangedInShotWindowNotification, currentShot_);
}

// ---- stopwatch ----

QString ShotWindowController::stopwatchText(double seconds, bool rounded)
{
    qint64 m = qint64(seconds / 60);
    qint64 s = qint64(seconds - 60.0 * double(m));
    const double fraction = seconds - std::floor(seconds);
    qint64 h = rounded ? qint64(std::lround(float(fraction * 100))) : qint64(fraction * 100);
    if (h >= 100) { // 5.996 s rounds to 6.00, not 5.100
        h -= 100;
        if (++s >= 60) {
            s -= 60;
            ++m;
        }
    }
    if (m == 0)
        return QStringLiteral("%1.%2").arg(s).arg(h, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2.%3").arg(m).arg(s, 2, 10, QLatin1Char('0')).arg(h, 2, 10, QLatin1Char('0'));
}

bool ShotWindowController::stopwatchRunning() const
{
    return stopwatchTimer_ != nullptr;
}

void ShotWindowController::startStopStopwatch()
{
    if (!stopwatchTimer_) {
        guardedCall("startStopStopWatch:starting", [this] {
            cmdStartStopStopwatch->setText(QStringLiteral("Stop"));
            cmdResetStopwatch->setText(QStringLiteral("Restart"));
            stopwatchStartingTime_ = stopwatchStartingTime_.isValid()
                                         ? now().addMSecs(-qint64(std::llround(elapsedTime_ * 1000)))
                                         : now();
            stopwatchTimer_ = RepeatingTimer::scheduled(this, 10, [this] { timerFired(); });
        });
        return;
    }
    guardedCall("startStopStopwatch:stopping", [this] {
        stopStopwatchTimer();
        if (takeRolling_) {
            Transaction transaction(production_->database(), Transaction::Kind::Immediate);
            writeStopwatchTimeToClips();
            transaction.commit();
        }
    });
}

void ShotWindowController::stopStopwatchTimer()
{
    elapsedTime_ = double(stopwatchStartingTime_.msecsTo(now())) / 1000.0;
    tfStopWatch->setText(stopwatchText(elapsedTime_, true));
    cmdStartStopStopwatch->setText(QStringLiteral("Start"));
    cmdResetStopwatch->setText(QStringLiteral("Reset"));
    if (stopwatchTimer_) {
        stopwatchTimer_->stop();
        stopwatchTimer_->deleteLater();
        stopwatchTimer_ = nullptr;
    }
}

void ShotWindowController::writeStopwatchTimeToClips()
{
    if (!takeRolling_ ||
        production_->settingValueForKey(KORVANEUseStopWatchForTakeTimeFlag).toLongLong() != 1)
        return;
    for (CameraLineViewController *column : shotScriptViewController_->cameraLineViews()) {
        const auto record = recordForColumn(column, false);
        if (!record || !record->clip)
            continue;
        record->clip->setRecordedTime(double(float(elapsedTime_)));
        record->clip->save();
    }
}

void ShotWindowController::resetStopwatch()
{
    stopwatchStartingTime_ = QDateTime();
    elapsedTime_ = 0;
    tfStopWatch->setText(QStringLiteral("0:00"));
    if (stopwatchTimer_) {
        stopwatchTimer_->stop();
        stopwatchTimer_->deleteLater();
        stopwatchStartingTime_ = now();
        stopwatchTimer_ = RepeatingTimer::scheduled(this, 10, [this] { timerFired(); });
    }
}

void ShotWindowController::timerFired()
{
    if (!stopwatchStartingTime_.isValid())
        return;
    tfStopWatch->setText(stopwatchText(double(stopwatchStartingTime_.msecsTo(now())) / 1000.0, false));
}

// ---- vocabularies ----

namespace {

template <class T, class Retain>
void refreshList(RecordList<T> &list, Retain retain, bool blank, bool byTitle)
{
    releaseRecords(list, false);
    list.clear();
    retain(list);
    if (byTitle)
        sortRecords(list, sortByTitle<T>);
    else
        sortRecords(list, sortBySortOrder<T>);
    if (blank)
        list.prepend(std::make_shared<T>());
}

} // namespace

void ShotWindowController::refreshVocabularies()
{
    Production &p = *production_;
    refreshList(
        cameraModeTypes_, [&](auto &l) { p.retainCameraModeTypesAll(l); }, true, true);
    refreshList(
        shotLookTypes_, [&](auto &l) { p.retainShotLookTypesAll(l); }, true, false);
    refreshList(
        takeTypes_, [&](auto &l) { p.retainTakeTypesAll(l); }, false, false);
    refreshList(
        selectTypes_, [&](auto &l) { p.retainSelectTypesAll(l); }, true, false);
    refreshList(
        shutterAngleTypes_, [&](auto &l) { p.retainShutterAngleTypesAll(l); }, true, true);
    refreshList(
        frameRateTypes_, [&](auto &l) { p.retainFrameRateTypesAll(l); }, true, true);
    refreshList(
        isoTypes_, [&](auto &l) { p.retainISOTypesAll(l); }, true, true);
    refreshList(
        colorTemperatureTypes_, [&](auto &l) { p.retainColorTemperatureTypesAll(l); }, true, true);
    refreshList(
        fOrTStopTypes_, [&](auto &l) { p.retainFOrTStopTypesAll(l); }, true, true);
}

void ShotWindowController::cleanHouseVocabularies()
{
    auto clean = [](auto &list) {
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
    if (closed_)
        return true;
    // Refused only while a slate with a recorded take has no slate text: a window left without a shot, or
    // with an empty slate and nothing recorded, closes.
    if (tfSHSlates->text().trimmed().isEmpty() && currentShot_) {
        bool recorded = false;
        for (const auto &r : std::as_const(takeList()))
            recorded = recorded || takeWasShot(r->take);
        if (recorded)
            return false;
    }
    cleanUp();
    return true;
}

void ShotWindowController::windowWillClose()
{
    // closed from code (the document closing) without asking first: the same clean-up
    if (!closed_)
        cleanUp();
}

void ShotWindowController::cleanUp()
{
    guardedCall("windowShouldClose", [this] {
        if (stopwatchTimer_) {
            stopwatchTimer_->stop();
            delete stopwatchTimer_;
            stopwatchTimer_ = nullptr;
        }
        if (shotNotesWindowController_)
            shotNotesWindowController_->storeNote();
        {
            // An emptied slate is never stored: the window closes with the slate it has, asking nothing.
            const QSignalBlocker emptySlate(tfSHSlates->text().trimmed().isEmpty() ? tfSHSlates : nullptr);
            endFieldEditing();
        }
        if (!isWildTrack_ && takesThisSlate_.isEmpty())
            NotificationCenter::defaultCenter().post(KorvaneShotAddedNoCameraNotification);
        NotificationCenter::defaultCenter().removeObserver(this);
        Q_EMIT closing(this);
        production_->releaseEpisodesAlsoDeleting(episodes_, false);
        episodes_.clear();
        production_->releaseShotScenesAlsoDeleting(scenesInShot_, false);
        scenesInShot_.clear();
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
    closed_ = true;
}
