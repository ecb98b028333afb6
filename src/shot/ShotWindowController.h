#pragma once

// The take logger of the set: one window per slate or wild track of a shoot day. It shows the shot's slate,
// episode and type, the scenes it covers, the takes of this slate or wild track and of the other slates and
// wild tracks of the same scenes, the cameras' lining columns, a stopwatch and the roll buttons; rolling and
// cutting write the takes' records at once, each press in one transaction.
//
// For the application delegate (menus and the live video window):
// - becameKey(controller) is emitted when the window becomes the active window (hook the video window's
//   following there: AppController::newShotWindowBecameKey);
// - closing(controller) is emitted once, as the window closes, before its records are handed back (hook
//   AppController::shotWindowClosing there);
// - rollCamera(tag) rolls or cuts as the roll button of that tag would (1 take, 2 pick-up, 3 continuous);
// - currentShot(), scenesInShot(), takeRolling(), takeTypeRolling() and videoIsLive()/setVideoIsLive() are
//   the state the menus and the video window read and set; refreshShot() reloads the window's lists.
//
// The script pane with its lining columns and note views, and the camera settings window of a column, see the
// window through the host interfaces of their own folders (ShotScriptHost, CameraSettingsOwner).

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"
#include "platform/data/records/ActionNote.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraLine.h"
#include "platform/data/records/CameraModeType.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/ColorTemperatureType.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/DialogChange.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/FOrTStopType.h"
#include "platform/data/records/FrameRateType.h"
#include "platform/data/records/ISOType.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SelectType.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotLookType.h"
#include "platform/data/records/ShotScene.h"
#include "platform/data/records/ShutterAngleType.h"
#include "platform/data/records/Slate.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "platform/data/records/TakeType.h"
#include "takes/CameraSettingsOwner.h"

#include <QDateTime>
#include <QPointer>

#include <functional>
#include <memory>

class AfterTakeNotesViewController;
class CameraLineViewController;
struct Notification;
class ProductionDocument;
class Production;
class ActionNote;
class DialogChange;
class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTableView;
class Stopwatch;
class ShotNotesWindowController;
class ShotScriptViewController;
class TakeListModel;
class ShotScenesModel;
class QSplitter;
class TakePhotoStates;
class TakeTableModel;
class ShotBreakdownWindowController; // breakdown (scenewin)

class ShotWindowController : public WindowController, public CameraSettingsOwner {
    Q_OBJECT
public:
    enum ShotType { SlateShot = 1, WildTrackShot = 2 };
    enum RollKind { RollTake = 1, RollPickUp = 2, RollContinuous = 3 };

    // initWithWindowNibName:delegate:production:takeUUID:onShootDay:forShotType:
    // The window is loaded and filled at once: a new slate or wild track for an empty take UUID, else that
    // take with its shot. The delegate may be null (a window of its own, as in tests).
    ShotWindowController(const QString &windowNibName, ProductionDocument *delegate,
                         std::shared_ptr<Production> production, const QString &takeUUID,
                         std::shared_ptr<StripBoardDay> onShootDay, int shotType, QObject *parent = nullptr);
    ~ShotWindowController() override;
    QString guardName() const override { return QStringLiteral("Shot Window"); }

    // ---- a document's shot windows, one per shot (ShotWindowControllerOpeners.cpp) ----
    // The shot window of the clip's shot comes to the front (unchanged), or a new one opens on the clip's
    // take and that day: a slate window when the shot's type is "Regular", else a wild-track window.
    // openShot:onShootDay:
    static ShotWindowController *openShotOnShootDay(ProductionDocument *document,
                                                    const std::shared_ptr<CompleteClip> &clip,
                                                    const std::shared_ptr<StripBoardDay> &shootDay);
    // openWildTrack:onShootDay: the same for a wild track (always a wild-track window).
    static ShotWindowController *openWildTrackOnShootDay(ProductionDocument *document,
                                                         const std::shared_ptr<CompleteClip> &clip,
                                                         const std::shared_ptr<StripBoardDay> &shootDay);
    // The document's open shot window of that shot, or null.
    static ShotWindowController *shotWindowForShotUUID(const ProductionDocument *document,
                                                       const QString &shotUUID);
    // refreshShotWindows: every other shot window of the document sharing a scene with `window` reloads its
    // lists.
    static void refreshShotWindows(const ProductionDocument *document, ShotWindowController *window);

    // ---- what other windows read and set ----
    std::shared_ptr<Production> production() const { return production_; }
    ProductionDocument *documentDelegate() const;
    std::shared_ptr<Shot> currentShot() const override { return currentShot_; }
    std::shared_ptr<Take> currentTake() const override { return currentTake_; }
    std::shared_ptr<Slate> currentSlate() const { return currentSlate_; }
    std::shared_ptr<StripBoardDay> shootingOnShootDay() const { return shootingOnShootDay_; }
    const RecordList<ShotScene> &scenesInShot() const override { return scenesInShot_; }
    const RecordList<CompleteClip> &takesThisSlate() const override { return takesThisSlate_; }
    const RecordList<CompleteClip> &takesThisWildTrack() const { return takesThisWildTrack_; }
    const RecordList<CompleteClip> &otherSlates() const { return otherSlates_; }
    const RecordList<CompleteClip> &otherWildTracks() const { return otherWildTracks_; }
    RecordList<CameraSetting> &tmpCameraSettings() override { return tmpCameraSettings_; }
    bool takeRolling() const override { return takeRolling_; }
    int takeTypeRolling() const { return takeTypeRolling_; }
    bool isRolling() const { return takeRolling_; }
    bool isWildTrack() const { return isWildTrack_; }
    bool videoIsLive() const { return videoIsLive_; }
    void setVideoIsLive(bool live);
    ShotScriptViewController *shotScriptViewController() const override { return shotScriptViewController_; }
    ShotNotesWindowController *shotNotesWindowController() const;
    // "%@ - %@ %@:%@" with the run of a continuous take ("... RUN:2"), or "Shot Window".
    QString windowTitle() const;

    // The clock every stamp reads (tests set their own); the timecode text of a moment (the application's
    // running timecode unless set).
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }
    void setTimecodeSource(std::function<QString(const QDateTime &)> source)
    {
        timecode_ = std::move(source);
    }

    // ---- opening a slate ----
    void setupNewShot();
    // newSlate: (cmdShotNew): a new slate or wild track in this window, for those who may log the day.
    void newSlate(QObject *sender);
    // Whether the shot shown was set up by this window and left empty: no camera, so nothing shot.
    bool currentShotIsUnshotNewShot() const;
    // Deletes that shot with everything made for it (closing, or a new slate in its place).
    void discardUnshotNewShot();
    void setupThisShotForTakeUUID(const QString &takeUUID);
    void clearShotWindow();
    void fillWindow();
    void configureRollButtons();
    // Whether the first row of the shown take list was shot (its clip has a recorded time): continuous roll
    // is offered only then.
    bool firstTakeRowWasShot() const;
    // button:withLabel:enabled:
    void buttonWithLabelEnabled(QPushButton *button, QLabel *label, bool enabled);
    // The slate text typed ends its editing: the shot's slates and its slate record take it.
    void slatesEdited();
    // A click on the scene-number field while it still waits for a new shot's slate: the proposed slate is
    // taken as leaving its field would take it, and once stored the opened scene field has the focus, so a
    // scene number typed next goes into it and never into the slate. A refused slate keeps the focus.
    void sceneFieldClickedBeforeSlate();
    // The user chose an episode for a new slate: the shot takes it, and the field proposes that episode's
    // next slate (stored, like any slate, when the field's editing ends).
    void episodeChosen(int index);
    // The slate a new set-up proposes in the shot's episode: a wild track's next number; after the previous
    // slate when the scenes were kept; else the shoot day's next slate no slate of the episode has yet.
    QString proposedSlate(const QString &episodeUUID);
    // A field being edited ends its editing and stores its value (before a roll or a cut, and on closing).
    void endFieldEditing();
    // The user chose the slate's type ("Regular" or "Retake"): stored on the shot.
    void shotTypeChosen(int index);
    // addSceneToShot: the scene typed in tfSHSceneNumber.
    void addSceneToShot();

    // ---- scenes in the shot (ShotWindowControllerScenes.cpp) ----
    // sceneRemove: takes the selected scene off the shot; sceneUp:/sceneDown: exchange its place with the
    // scene above or below. With nothing selected, or at the end it would move past, nothing happens and
    // nothing is asked. When the shot is lined the user is asked first; NO (or Escape) changes nothing, YES
    // deletes the shot's lining in the same transaction as the change.
    void sceneRemove();
    void sceneUp();
    void sceneDown();

    // ---- take lists ----
    void fillShotTakes();
    void fillWildTrackTakes();
    void fillOtherSlates();
    void fillOtherWildTracks();
    // refreshTakes: the take list of this slate or wild track again; refreshShot: that, the other slates
    // and wild tracks, then the script pane (ShotWindowControllerCommands.cpp).
    void refreshTakes() override;
    void refreshShot();
    // The tables' double actions: the selected row in its take editor (run modally), then the table reloads
    // and the change is told: the edited row's shot, and the other shot windows sharing a scene.
    void editTakeThisSlate();
    void editTakeThisWildTrack();
    void editOtherSlate();
    void editOtherWildTrack();
    // Opens the selected row of another slate (or wild track) in its shot window, or brings that window
    // forward.
    void openOtherSlate();
    void openOtherWildTrack();

    // ---- cameras ----
    // addCameraLineCopyingTakes:
    void addCameraLineCopyingTakes(bool copyTakes);
    // deleteCameraFromShot:
    void deleteCameraFromShot(CameraLineViewController *column) override;
    // The camera settings window of the column, run modally; the take list is read again after it.
    void modifyCameraSettingsOfColumn(CameraLineViewController *column) override;
    // A note brought into view: the pane is fitted to its script and notes, even after the user moved the
    // divider.
    void makeRoomForNotes() override { fitScriptPane(true); }

    // ---- takes ----
    void takeNew();
    // updateCurrentTakeStartTime:
    void updateCurrentTakeStartTime(const QDateTime &now);
    // rollCamera: with the tag of the pressed roll button (or menu item).
    void rollCamera(int tag);

    // ---- commands (ShotWindowControllerCommands.cpp) ----
    // cameraAdd: adds a camera to the slate (asking whether recorded takes' times are copied), in one
    // transaction with the removal of the take row of a slate without camera; a failure leaves both as the
    // file holds them.
    void cameraAdd(QObject *sender = nullptr);
    // showCoverage: shows or hides the other shots' coverage in the script pane; the label names the next
    // action.
    void showCoverage(QObject *sender = nullptr);
    // openShot: the open-shot button of a take row, with its cell identifier ("table|completeClipUUID|
    // column"): selects the row and has the document open (or bring forward) that row's shot on this day.
    void openShot(const QString &cellIdentifier);
    // insertTimecode: / insertTimestamp: append the running timecode, or the time of day "HH:mm:ss", to the
    // take comments ("%@ " when empty, else ",%@ ") and store them as the take's note at once.
    void insertTimecode(QObject *sender = nullptr);
    void insertTimestamp(QObject *sender = nullptr);
    // handleRepPhotosChanged: the photo column of the rows of the takes named (the object, a list of takes)
    // in this slate's table and the other slates'.
    void handleRepPhotosChanged(const Notification &notification);

    // updateCameraRoll:forCameraTypeUUID: the first lining column of that camera type loads the roll (the
    // next cut writes it); nothing is saved.
    void updateCameraRollForCameraTypeUUID(const std::shared_ptr<CameraRoll> &roll,
                                           const QString &cameraTypeUUID);
    // updateSoundRoll: every lining column takes the sound roll for the next cut.
    void updateSoundRoll(const QString &soundRoll);
    // interfaceThemeChanged: slate and take numbers white on a dark scheme, red on a light one.
    void interfaceThemeChanged();

    // ---- stopwatch ----
    void startStopStopwatch();
    void resetStopwatch();
    void timerFired();
    bool stopwatchRunning() const;
    // The stopwatch's time at its last stop, in seconds.
    double elapsedTime() const;
    // The display of t seconds: "s.hh" under a minute, "m:ss.hh" from one on; hundredths cut while running,
    // rounded at a stop (a rounding to 100 carries into the seconds).
    static QString stopwatchText(double seconds, bool rounded);

    // ---- vocabularies ----
    void refreshVocabularies();
    void cleanHouseVocabularies();
    const RecordList<CameraType> &cameraTypes() const { return cameraTypes_; }
    const RecordList<TakeType> &takeTypes() const { return takeTypes_; }

    // ---- outlets ----
    QWidget *vSlateBackground = nullptr;
    QComboBox *cmbEpisode = nullptr;
    QWidget *vEpisode = nullptr;
    QLineEdit *tfSHSlates = nullptr;
    QLineEdit *tfSHTake = nullptr;
    QLabel *lblShotType = nullptr;
    QComboBox *cmbShotType = nullptr;
    QLineEdit *tfWildTrackDescription = nullptr;
    QPushButton *cmdShotNew = nullptr;
    QPushButton *cmdStartStopStopwatch = nullptr;
    QPushButton *cmdResetStopwatch = nullptr;
    QLineEdit *tfStopWatch = nullptr;
    QLineEdit *tfSHSceneNumber = nullptr;
    QPushButton *cmdShotSceneUp = nullptr;
    QPushButton *cmdShotSceneDown = nullptr;
    QPushButton *cmdShotSceneRemove = nullptr;
    QTableView *lstScenesInShot = nullptr;
    QPushButton *cmdAddCameraToShot = nullptr;
    QLabel *lblAddCameraToShot = nullptr;
    QPushButton *cmdShowCoverage = nullptr;
    QLabel *lblShowCoverage = nullptr;
    QLabel *lblSelectedShotTake = nullptr;
    QTableView *lstTakesThisSlate = nullptr;
    QTableView *lstTakesThisWildTrack = nullptr;
    QPushButton *cmdTakePrevious = nullptr;
    QPushButton *cmdTakeDelete = nullptr;
    QPushButton *cmdTakeNext = nullptr;
    QTableView *lstOtherSlates = nullptr;
    QTableView *lstOtherWildTracks = nullptr;
    QPushButton *cmdRollTake = nullptr;
    QLabel *lblRollTake = nullptr;
    QPushButton *cmdRollPickUpTake = nullptr;
    QLabel *lblRollPickUpTake = nullptr;
    QPushButton *cmdRollContinuous = nullptr;
    QLabel *lblRollContinuous = nullptr;
    QPushButton *cmdCapturePhoto = nullptr;
    QLabel *lblCapturePhoto = nullptr;
    QPushButton *cmdInsertTimecode = nullptr;
    QPushButton *cmdInsertTimeStamp = nullptr;
    QScrollArea *svShotScript = nullptr;
    // The window and the scroll view around the script pane, for the pane.
    QWidget *hostWindow() override { return window(); }
    QScrollArea *shotScriptScrollView() const override { return svShotScript; }

    // ---- take tables (ShotWindowControllerTakeTables.cpp) ----
    // Puts the take-table models and delegates on the four take tables and wires their buttons.
    void attachTakeTables();
    // numberOfRowsInTableView:
    int numberOfRowsInTableView(QTableView *tableView) const;
    // tableViewSelectionDidChange: for the table whose selection changed.
    void tableViewSelectionDidChange(QTableView *tableView);
    // The window's two split views: the script pane beside the rest, and the take area's divider.
    QSplitter *splitShotWindow = nullptr;
    QSplitter *splitVideo = nullptr;
    // Keeps a dragged divider within splitViewConstrainSplitPositionOfSubviewAt.
    static void constrainDividerOf(QSplitter *splitter);
    // splitView:constrainSplitPosition:ofSubviewAt: ("splitShotWindow" or "splitVideo" by object name)
    static double splitViewConstrainSplitPositionOfSubviewAt(const QString &splitView, double proposed,
                                                             int index);
    void takePrevious(QObject *sender = nullptr);
    void takeNext(QObject *sender = nullptr);
    void takeDelete(QObject *sender = nullptr);
    // The model of a take table (1 this slate, 2 this wild track, 3 other slates, 4 other wild tracks).
    TakeTableModel *takeTableModel(int tableNumber) const;
    // controlTextDidEndEditing: of the slate heading. The slate: checked against the episode's slates and
    // stored with the shot's slate records, the takes renumbered for a new or continued slate and the
    // take folders moved to the new name, in one transaction. The scene number: the current scenes of
    // that number looked up (the scene added, or the user told none or only omitted ones exist). The wild
    // track's description: stored on the shot.
    void slateFieldDidEndEditing();
    void wildTrackDescriptionDidEndEditing();
    // The chosen row of another slate or wild track: "%@: %@" of its slate and take.
    QLabel *lblSelectedSlate = nullptr;
    QLabel *lblSelectedWildTrack = nullptr;
    // ---- end of take tables ----

    // --- breakdown (scenewin) ---
    // showBreakdown: a further breakdown window of the shot's scenes that still exist, in the shot's order.
    // Returns the window opened.
    ShotBreakdownWindowController *showBreakdown(QObject *sender = nullptr);
    // Puts the breakdown button beside the scene buttons.
    void wireBreakdownButton();
    QPushButton *cmdShowBreakdown = nullptr;
    // --- end of breakdown (scenewin) ---
    // --- scenes and notes (shotnotes) ---
    // Wires the scene-number field and the five note buttons (made here, beside the script pane).
    void wireScenesAndNotes();
    // The scene-number field ended editing (Return): the current scenes of that number; one is added at once,
    // several are offered in a menu at the field, none (or only omitted ones) is refused with an alert.
    void sceneNumberDidEndEditing();
    // addSceneToShot: the scene with its checks in this order: already in the shot; the lining question (NO
    // or Escape changes nothing); a scene without script is refused (lining a YES let go stays deleted). The
    // lining, the new link (order one past the highest) and a wild track's camera go in one transaction.
    void addSceneToShot(const std::shared_ptr<Scene> &scene);
    // subMenuForSelectingScene: "episode - number heading" per scene not in the shot, then "Cancel".
    QMenu *subMenuForSelectingScene(const RecordList<Scene> &scenes);
    // The menu popped up at the scene-number field by the last lookup, while it is shown.
    QMenu *sceneMenu() const { return sceneMenu_; }
    void sceneSelectedFromMenu(QAction *item);
    void cancelSelectingScene(QAction *item);
    // openScene: the scene of the row named by the sender's identifier (its row number), brought forward
    // when it is open already.
    void openScene(const QString &identifier);
    // The note commands: each acts only while its label is enabled (the pane's gesture sends them directly).
    void actionNote() override;
    void omitAction() override;
    void insertDialogue() override;
    void alternateDialogue() override;
    void omitDialogue() override;
    // actionNoteEnable: ... omitDialogueNoteEnable:
    void actionNoteEnable(bool enabled) override;
    void omitActionNoteEnable(bool enabled) override;
    void insertDialogueNoteEnable(bool enabled) override;
    void alternateDialogueNoteEnable(bool enabled) override;
    void omitDialogueNoteEnable(bool enabled) override;
    // addTakeToActionNote: / addTakeToDialogueChange: link the current take to the note once.
    void addTakeToActionNote(const std::shared_ptr<ActionNote> &note) override;
    void addTakeToDialogueChange(const std::shared_ptr<DialogChange> &change) override;
    // renumberSelectedDialogue: the dialogue number of the active view's part, through its box.
    void renumberSelectedDialogue();
    // validateMenuItem: every item is enabled except the renumber-dialogue item, which needs a production
    // that numbers dialogue and a speech (part type 3 or 5) in the pane's active view.
    bool validateMenuItem(QAction *item);
    // highlightCharacterDialogue: switches KORVANEHighlightCharacterDialogue ("Y"/"N") and redraws.
    void highlightCharacterDialogue();
    // Whether the current user may change notes and cells: the file's creator or one of the shoot day's unit.
    bool userMayChangeNotes() const override { return userMayLog(); }
    QCheckBox *chkHighlightCharacterDialogue = nullptr;
    QPushButton *cmdActionNote = nullptr;
    QLabel *lblActionNote = nullptr;
    QPushButton *cmdOmitAction = nullptr;
    QLabel *lblOmitAction = nullptr;
    QPushButton *cmdInsertDialogue = nullptr;
    QLabel *lblInsertDialogue = nullptr;
    QPushButton *cmdAlternateDialogue = nullptr;
    QLabel *lblAlternateDialogue = nullptr;
    QPushButton *cmdOmitDialogue = nullptr;
    QLabel *lblOmitDialogue = nullptr;

private:
    void noteCommand(QLabel *label, const std::function<void()> &make, bool actionNotes);
    QMenu *sceneMenu_ = nullptr;

public:
    // --- end of scenes and notes (shotnotes) ---
    // --- stills (photos) ---
    // capturePhoto: with the live video linked to this window, a still of the feed goes into the current
    // take's folder (made when missing) under a name no other still has. A folder that cannot be made or a
    // still that was not written is told in a notice that leaves the window working: the roll goes on.
    void capturePhoto(QObject *sender = nullptr);
    // photosButtonClicked: the photos button of a take row, by its cell identifier: the row is selected in
    // its table and the take's photos window opens. A row no longer listed shows the Error alert.
    void photosButtonClicked(const QString &cellIdentifier);
    // showTakePhotos: / shotOtherSlatePhotos: the photos window of the selected row of this slate's takes or
    // of the other slates (nothing without a selection).
    void showTakePhotos(QObject *sender = nullptr);
    void shotOtherSlatePhotos(QObject *sender = nullptr);
    // showRepStills: the circled takes' photos of the shot's scenes that still exist.
    void showRepStills(QObject *sender = nullptr);
    // The capture button, the photos buttons of the take tables and the photos commands of the tables.
    void wireStillsButtons();
    // --- end of stills ---

Q_SIGNALS:
    void becameKey(ShotWindowController *controller);
    void closing(ShotWindowController *controller);

protected:
    QWidget *loadWindow() override;
    QWidget *keyWindowOnShow() override;
    void windowDidLoad() override;
    bool windowShouldClose() override;
    void windowWillClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // ---- scenes in the shot (ShotWindowControllerScenes.cpp) ----
    int selectedSceneRow() const;
    // Whether the change may go on: true when the shot is not lined or the user lets its lining go.
    bool askToDeleteLining(bool &lined);
    void moveScene(int by, const char *operation);

    struct ColumnState;
    void editRow(QTableView *table, RecordList<CompleteClip> &list, bool wildTrack, bool thisShot);
    // A roll the user gave a camera's latest clip of this shot (in a take table or the take editor) is the
    // camera's roll from then on: its lining column takes it, so that the next take is cut on it. Camera
    // rolls, or sound rolls when `sound`.
    void followTypedRolls(const RecordList<CompleteClip> &list, const QList<qsizetype> &changedRows,
                          bool sound = false);
    // Stops the stopwatch, stores the notes, tells the application and hands every record back.
    void cleanUp();
    QDateTime now() const;
    QString timecodeAt(const QDateTime &moment) const;
    bool userMayLog() const;
    void setupForCurrentUser();
    RecordList<CompleteClip> &takeList() { return isWildTrack_ ? takesThisWildTrack_ : takesThisSlate_; }
    TakeListModel *takeModel() const;
    void reloadTakeTables();
    // Whether the take was rolled: one of its clips was started or holds a recorded time.
    bool takeWasShot(const std::shared_ptr<Take> &take) const;
    std::shared_ptr<CompleteClip> recordForColumn(CameraLineViewController *column, bool first) const;
    void roll(int tag, const QDateTime &moment, const QString &timecode);
    void cut(int tag, const QDateTime &moment, const QString &timecode);
    void showRollControls(int tag, bool rolling);
    void lockForRolling(bool rolling);
    void writeStopwatchTimeToClips();
    template <class T> void hold(RecordList<T> &list, const std::shared_ptr<T> &record);
    template <class T> std::shared_ptr<T> store(const std::shared_ptr<T> &record, RecordList<T> *held);
    void sendFirstShotNotice(int kind, const QDateTime &moment);
    // The records of a new camera, in their own transaction (a savepoint inside the caller's): the row it
    // adds to the take list. Throws; on a throw the held lists are as they were.
    std::shared_ptr<CompleteClip> addCameraLineRecords(bool copyTakes);
    // What follows a camera added to the file: its row shown, the lining column, the roll buttons, the
    // notices.
    void cameraLineAdded(const std::shared_ptr<CompleteClip> &row);
    // Whether the production has a camera body for a new camera; when it has none, says so and offers its
    // list of bodies.
    bool haveCameraBodies();
    // Gives the script pane the room its script and its dialogue notes need beside the lining columns, as far
    // as moving the divider left allows within the take area's least width; the window keeps its size and
    // place, and the rest scrolls. Not once the user moved the divider, unless `evenAfterTheDividerMoved`.
    void fitScriptPane(bool evenAfterTheDividerMoved = false);
    bool dividerMovedByUser_ = false;
    // The take-notes window beside this window on its screen, clear of every control: to its right, left,
    // below or above; when no side has the room, the first time, the window gives up width at its right for
    // it. Once the user moved the notes window, it stays where they put it.
    void placeNotesWindow();
    bool notesPlaced_ = false;
    QPoint notesPlacedAt_;
    // Shows or hides the coverage and sets the label to the next action.
    void setCoverageShown(bool shown);
    // Appends a mark to the take comments and stores them on the current take.
    void insertMark(const QString &mark, const char *operation);
    std::shared_ptr<Production> production_;
    QPointer<ProductionDocument> documentDelegate_;
    std::shared_ptr<StripBoardDay> shootingOnShootDay_;
    std::shared_ptr<StripBoard> stripBoard_;
    bool isWildTrack_ = false;
    int shotType_ = SlateShot;
    QString initialTakeUUID_;

    std::shared_ptr<Shot> currentShot_;
    std::shared_ptr<Slate> currentSlate_;
    std::shared_ptr<Take> currentTake_;
    QString prevSlate_;
    // The shot the new-slate set-up made in this window, while it is shown.
    QString newShotUUID_;

    RecordList<ShotScene> scenesInShot_;
    RecordList<CompleteClip> takesThisSlate_, takesThisWildTrack_, otherSlates_, otherWildTracks_;
    RecordList<Shot> tmpShots_;
    RecordList<ShotScene> tmpShotScenes_;
    RecordList<Scene> tmpScenes_;
    RecordList<Slate> tmpSlates_;
    RecordList<Take> tmpTakes_;
    RecordList<Camera> tmpCameras_;
    RecordList<CameraSetting> tmpCameraSettings_;
    RecordList<TakeCameraSetting> tmpTakeCameraSettings_;
    RecordList<Clip> tmpClips_;
    RecordList<CameraLine> tmpCameraLines_;

    RecordList<Episode> episodes_;
    RecordList<StripBoardDay> shootDays_;
    RecordList<CameraType> cameraTypes_;
    RecordList<ShotLookType> shotLookTypes_;
    RecordList<SelectType> selectTypes_;
    RecordList<ShutterAngleType> shutterAngleTypes_;
    RecordList<CameraModeType> cameraModeTypes_;
    RecordList<TakeType> takeTypes_;
    RecordList<ISOType> isoTypes_;
    RecordList<FOrTStopType> fOrTStopTypes_;
    RecordList<FrameRateType> frameRateTypes_;
    RecordList<ColorTemperatureType> colorTemperatureTypes_;

    bool takeRolling_ = false;
    int takeTypeRolling_ = 0;
    bool videoIsLive_ = false;

    Stopwatch *stopwatch_ = nullptr;

    ShotScriptViewController *shotScriptViewController_ = nullptr;
    QPointer<ShotNotesWindowController> shotNotesWindowController_;
    // The after-take sheet, made on the first cut and started over on each one after.
    AfterTakeNotesViewController *afterTakeNotes_ = nullptr;
    TakeListModel *slateModel_ = nullptr, *wildTrackModel_ = nullptr, *otherSlatesModel_ = nullptr,
                  *otherWildTracksModel_ = nullptr;
    ShotScenesModel *scenesModel_ = nullptr;
    // take tables (ShotWindowControllerTakeTables.cpp)
    TakeTableModel *takeTables_[4] = {nullptr, nullptr, nullptr, nullptr};
    std::shared_ptr<TakePhotoStates> takePhotoStates_;
    // The lookup items of each combo column, in item order, handed to the four take tables (to `only`
    // alone where given).
    void setTakeTableLookupItems(TakeTableModel *only = nullptr);
    // A value typed into a lookup cell that names no item: the user is asked to add it to the list.
    void lookupValueTyped(TakeTableModel *model, const QString &cellIdentifier, const QString &text);
    // A take of the slate renumbered, or a camera setting copied for a later take: what shows it follows.
    void takeTableChangedSettings();
    void selectLiningColumnsForTake(const std::shared_ptr<Take> &take);
    // end of take tables
    bool skipIt_ = false;
    bool closed_ = false;
    // What a roll tells and mails once it is in the file.
    QList<std::function<void()>> pendingAfterCommit_;
    std::function<QDateTime()> clock_;
    std::function<QString(const QDateTime &)> timecode_;
};
