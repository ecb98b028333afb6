#pragma once

#include "lists/LookupListAddition.h"
#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"
#include "shootdays/AddShootDayWindowController.h"
#include "shootdays/ShootDayCellView.h"
#include "shootdays/ShootDayClips.h"
#include "ui/AlertViewController.h"
#include "ui/ProductionDocument.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <memory>

class Production;
class QAbstractItemView;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QStringListModel;
class QSplitter;
class QTabWidget;
class QTableView;
class QWidget;
class Scene;
class Shot;
class SceneNotesViewController;
class ShootDayClipRowsModel;
class ShootDayScenesModel;
class TakePhotoStates;
class TakeTableDelegate;
class CameraModeType;
class CameraType;
class ColorTemperatureType;
class FOrTStopType;
class FrameRateType;
class ISOType;
class SelectType;
class ShotLookType;
class ShutterAngleType;
class TakeType;
class ShootDayListModel;
class ShootDayListPane;
class ShootDayLogPane;
class StripBoard;
class StripBoardDay;

// The content of the shoot-day window: on the left the shoot days of every active and approved block under
// their report groups; on the right the chosen day: its header (title, unit, block, date), the scenes of its
// shots with what is credited to the day, its times, weather and the three notes lists. The buttons beside
// the list add, redate, delete and regroup days; each change is one transaction, and a failure rolls it back
// and shows the Error alert.
struct Notification;

class ShootDaysViewController : public ViewController, public AlertViewControllerDelegate {
    Q_OBJECT
public:
    ShootDaysViewController(ProductionDocument *document, std::shared_ptr<Production> production,
                            QObject *parent = nullptr);
    ~ShootDaysViewController() override;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Shoot Days Window"); }

    ProductionDocument *document() const { return document_; }
    std::shared_ptr<Production> production() const { return production_; }

    // Shows or hides columns by the production's settings and episodes: the episode columns with fewer than
    // two episodes, the slates' editor descriptions when the production does not use them, their clip
    // numbers when it hides them.
    void configure();
    // Whether the window may close now: not while a table is scrolled away from its first row; those tables
    // are scrolled back to it (the window controller then closes the window a moment later).
    bool windowShouldClose();
    void setCurrentlyEditingShootDay(const std::shared_ptr<StripBoardDay> &day);
    std::shared_ptr<StripBoardDay> currentlyEditingShootDay() const { return currentlyEditingShootDay_; }
    void cleanHouseForShootDay();
    void refreshScenes();
    void configureWeather();
    // Whether the signed-in user may change the days of the current block's unit.
    bool userMayEditDays() const;

    // Credits the scene of that row of the scenes table to the current day.
    void creditScene(int row);
    // Double actions of the slate tables and the wild-track table: the shot window of the selected row's clip
    // on the current day (row 0, the search row, opens nothing).
    void editShot(QObject *sender = nullptr);
    void editWildTrack(QObject *sender = nullptr);
    // After the user confirms, a shot window for a new slate or wild track on the current day: the shot
    // window makes the shot, its slate and its first take.
    void addSlate(QObject *sender = nullptr);
    void addWildTrack(QObject *sender = nullptr);
    // The add/edit window opened last (while it runs).
    AddShootDayWindowController *addShootDayWindow() const { return addShootDayWindow_; }

    void tabViewDidSelectTabViewItem(int index);
    // shotChangedInShotWindow: (null: not a shot)
    void shotChangedInShotWindow(const std::shared_ptr<Shot> &shot);
    // Ends the window's work: observers, fetched records, models.
    void windowWillClose();

    const RecordList<StripBoardDay> &shootDays() const { return shootDays_; }
    const RecordList<Scene> &scenes() const { return scenes_; }
    const CompleteClipList &shots() const { return shots_; }
    const CompleteClipList &wildTracks() const { return wildTracks_; }
    ShootDayClipRowsModel *slatesModel() const { return slatesModel_; }
    ShootDayClipRowsModel *wildTracksModel() const { return wildTracksModel_; }
    ShootDayListModel *shootDayListModel() const { return dayListModel_; }
    ShootDayScenesModel *scenesModel() const { return scenesModel_; }
    // The clip tables' lookup lists again (their blank item first), offered by their combo cells: the ten
    // caches rebuilt in turn.
    void refreshLookupLists();
    // Each cache rebuilt from the production, or handed back to it and emptied.
    void refreshShotLookTypes();
    void refreshCameraTypes();
    void refreshISOTypes();
    void refreshTakeTypes();
    void refreshSelectTypes();
    void refreshFrameRateTypes();
    void refreshCameraModeTypes();
    void refreshShutterAngleTypes();
    void refreshColorTemperatureTypes();
    void refreshFOrTStopTypes();
    void cleanHouseShotLookTypes();
    void cleanHouseCameraTypes();
    void cleanHouseISOTypes();
    void cleanHouseTakeTypes();
    void cleanHouseSelectTypes();
    void cleanHouseFrameRateTypes();
    void cleanHouseCameraModeTypes();
    void cleanHouseShutterAngleTypes();
    void cleanHouseColorTemperatureTypes();
    void cleanHouseFOrTStopTypes();
    // A value added to one of seven lookup lists elsewhere: that list rebuilt alone, its column redrawn.
    void cameraModeTypeAdded(const Notification &notification);
    void shotLookTypeAdded(const Notification &notification);
    void shutterAngleTypeAdded(const Notification &notification);
    void fOrTStopTypeAdded(const Notification &notification);
    void frameRateTypeAdded(const Notification &notification);
    void isoTypeAdded(const Notification &notification);
    void colorTemperatureTypeAdded(const Notification &notification);
    // The delete button of a clip table: shown while a row of it (the search row too) is selected, to the
    // file's creator and the crew of the day's unit.
    void configureSlatesButtons();
    void configureWildTrackButtons();
    // After the user confirms (Escape and the close box answer NO), the whole shot of the selected row goes:
    // its open shot window is closed, the shot deleted under one delete group and the day loaded again.
    void deleteSlate(QObject *sender = nullptr);
    void deleteWildTrack(QObject *sender = nullptr);
    // The shot of a clip, every take and clip of it, under one delete group in one transaction; the take
    // folders of its photos are moved aside once it is stored.
    void deleteShot(const std::shared_ptr<CompleteClip> &clip);
    // A row's photos button: a new photos window for the row's take.
    void photosButtonClicked(const QString &cellIdentifier);
    // A row's "Modify" button runs the clip editor on the row's clip; the search row's "Search" button
    // searches the table of the selected tab.
    void modifyCompleteClipSettings(const QString &cellIdentifier);

    // ---- the search rows ----
    // The search switches: searching on or off for the slate (wild-track) tables; row 0 is made again.
    void searchSlatesChanged(QObject *sender = nullptr);
    void searchWildTracksChanged(QObject *sender = nullptr);
    // Lists the day's clips that meet every criterion of row 0, in start order.
    void searchSlates();
    void searchWildTracks();
    // Empties the criteria and lists the whole day again with fresh totals.
    void clearSearchCriteria(QObject *sender = nullptr);
    void clearSearchCriteriaWildTracks(QObject *sender = nullptr);
    bool isSearching() const { return isSearching_; }
    bool isSearchingWildTracks() const { return isSearchingWildTracks_; }
    bool searching() const { return searching_; }

    // ---- the day's reports ----
    // The day's progress report in the production's style, and its partial progress report: after the
    // question whether other units count (asked only when another unit shot on a day of the same or an
    // earlier report group), one report per episode worked on the day; one episode's through the print
    // panel, several into one PDF file each in the temporary folder, each shown when written.
    void menuRDailyProgressReport(QObject *sender = nullptr);
    void menuRDailyPartialProgressReport(QObject *sender = nullptr);

    // ---- the day's header ----
    // The end of an edit of a time, duration, the title or the weather notes: stored on the day it was
    // typed for. A text that is no time shows the invalid-time popover and stores nothing; a field ended
    // with the text it shows stores nothing.
    void controlTextDidEndEditing(QWidget *field);
    // The stamp buttons: the time now, stored and shown (the camera wrap only when it is new, then mailed).
    void recordLunchOutTime(QObject *sender = nullptr);
    void recordLunchInTime(QObject *sender = nullptr);
    void recordDinnerOutTime(QObject *sender = nullptr);
    void recordDinnerInTime(QObject *sender = nullptr);
    void recordSoundWrap(QObject *sender = nullptr);
    void recordScriptWrap(QObject *sender = nullptr);
    void recordCameraWrap(QObject *sender = nullptr);
    void showInvalidTimeMessage(QLineEdit *field);
    // The camera-wrap notice to the camera-wrap report group, with the time as shown.
    void sendCameraWrapEmailWithTime(const QString &time);
    // The popover alert last shown (the invalid time), null when none.
    AlertViewController *popover() const { return popover_; }
    void alertViewControllerDidClickButton(AlertViewController *alert, int button) override;
    // oweInsertsChanged: the scene of that row owes inserts (on) or not; answers whether it was stored.
    bool oweInsertsChanged(int row, bool on);
    SceneNotesViewController *sceneNotesViewController() const { return sceneNotesViewController_; }
    // The day list on the left: its days, their buttons and the clips dropped on them.
    ShootDayListPane &listPane() const { return *listPane_; }
    // The chosen day's slates and wild tracks, their cells, measures and setups.
    ShootDayLogPane &logPane() const { return *logPane_; }

    QLabel *lblShootDays = nullptr;
    QListView *lstShootDays = nullptr;
    QPushButton *cmdShootDayAdd = nullptr;
    QPushButton *cmdShootDayDelete = nullptr;
    QPushButton *cmdShootDayUp = nullptr;
    QPushButton *cmdShootDayDown = nullptr;
    QWidget *vShootDayBackground = nullptr;
    QLabel *lblDay = nullptr;
    QLineEdit *tfTitle = nullptr;
    QLabel *lblUnit = nullptr;
    QLabel *lblUnitTitle = nullptr;
    QLabel *lblBlock = nullptr;
    QLabel *lblBlockTitle = nullptr;
    QLabel *lblDateLabel = nullptr;
    QLabel *lblDate = nullptr;
    QPushButton *cmdEditDate = nullptr;
    QTabWidget *tbTabs = nullptr;
    QTableView *lstSlatesFixed = nullptr;
    QTableView *lstSlates = nullptr;
    // Shown to the file's creator and to the crew of the day's unit.
    QPushButton *cmdSlateAdd = nullptr;
    QPushButton *cmdWildTrackAdd = nullptr;
    QLabel *lblTotalSlateShots = nullptr;
    QLabel *lblTotalSlateClips = nullptr;
    QTableView *lstWildTracksFixed = nullptr;
    QTableView *lstWildTracks = nullptr;
    QLabel *lblTotalWildTracks = nullptr;
    QLabel *lblTotalWildTrackClips = nullptr;
    QListView *lstSetups = nullptr;
    QTableView *lstScenesFixed = nullptr;
    QTableView *lstScenes = nullptr;
    QPushButton *cmdCreditScene = nullptr;
    // Shown only while the loaded day has neither slate nor wild-track rows.
    QPushButton *cmdStartShooting = nullptr;
    QLabel *lblTotalScenesCredited = nullptr;
    QLabel *lblTotalPagesCredited = nullptr;
    QLabel *lblTotalERT = nullptr;
    QLabel *lblTotalART = nullptr;
    QLabel *lblVariance = nullptr;
    QPlainTextEdit *tfWeatherNotes = nullptr;
    QLineEdit *tfCrewCall = nullptr;
    QLineEdit *tf2ndCall = nullptr;
    QLineEdit *tfStartOfDayFirstShot = nullptr;
    QLineEdit *tfLunchOut = nullptr;
    QLineEdit *tfLunchDuration = nullptr;
    QLineEdit *tfLunchIn = nullptr;
    QLineEdit *tfLunchFirstShot = nullptr;
    QLineEdit *tfDinnerOut = nullptr;
    QLineEdit *tfDinnerDuration = nullptr;
    QLineEdit *tfDinnerIn = nullptr;
    QLineEdit *tfDinnerFirstShot = nullptr;
    QLineEdit *tfCamera = nullptr;
    QLineEdit *tfSound = nullptr;
    QLineEdit *tfScript = nullptr;
    QPushButton *cmdLunchOut = nullptr;
    QPushButton *cmdLunchIn = nullptr;
    QPushButton *cmdDinnerOut = nullptr;
    QPushButton *cmdDinnerIn = nullptr;
    QPushButton *cmdCamera = nullptr;
    QPushButton *cmdSound = nullptr;
    QPushButton *cmdScript = nullptr;
    QPushButton *cmdSlateDelete = nullptr;
    // The day's reports, a menu of the loaded day's printed logs.
    QPushButton *cmdDailyReports = nullptr;
    QPushButton *cmdWildTrackDelete = nullptr;
    QPushButton *cmdEnableSearching = nullptr;
    QPushButton *cmdEnableWildTrackSearching = nullptr;
    QPushButton *cmdClearSearchCriteria = nullptr;
    QPushButton *cmdClearWildTracksSearchCriteria = nullptr;

    // The tab with that identifier ("scenesTab", "timesTab", "weatherTab", "productionTab", "editorNotesTab",
    // "onSetNotesTab"); -1 when there is none.
    int indexOfTab(const QString &identifier) const;

protected:
    QWidget *loadView() override;

private:
    // The day list and the day log work the window's widgets and records.
    friend class ShootDayListPane;
    friend class ShootDayLogPane;

    // The row selected in the scenes table, or -1.
    int selectedSceneRow() const;
    void configureCreditSceneButton();

    // The clip of the selected row of that clip table (row 0 is the search row), else null.
    std::shared_ptr<CompleteClip> clipOfSelectedRow(QObject *table, const CompleteClipList &clips) const;
    void openNewShotWindow(int shotType);
    void showDay(const StripBoardDay &day);
    void showNotesForDay();
    void showClipTotals();
    void reloadSelectedDay();
    bool onCurrentDay(const CompleteClip &clip) const;
    // The changes other windows announce: the day list and the loaded day follow them, row by row where
    // they can.
    void observeOtherWindows();
    // The header's time fields, their stamp buttons and the day's properties they edit.
    struct TimeField;
    static const QList<TimeField> &timeFields();
    void commitTimeText(const TimeField &field);
    void storeCameraWrap(const QTime &time);
    void stamp(QLineEdit *field);
    void commitTitle();
    void commitWeather();
    // Edits still open in the header, stored on the day they were typed for (before another day is loaded
    // or the window closes).
    void commitPendingHeaderEdits();
    // The day's header fields take input only while a day is loaded.
    void enableHeaderFields();
    // One confirmation of the clip tables: the answer's button number; Escape answers noButton.
    int confirm(const QString &title, const QString &message, const QStringList &buttons, int noButton);
    void deleteShotOfSelectedRow(bool slates);
    void searchClips(bool slates);
    void clearSearch(bool slates);
    void switchSearching(bool slates);
    // The answer to the other-units question of the progress reports (false when it is not asked).
    bool includeOtherUnitsInProgressReport();
    void printProgressReports(bool partial);

    QPointer<ProductionDocument> document_;
    std::shared_ptr<Production> production_;
    std::shared_ptr<StripBoardDay> currentlyEditingShootDay_;
    std::shared_ptr<StripBoard> currentlyEditingStripBoard_;
    RecordList<StripBoardDay> shootDays_;
    RecordList<Scene> scenes_;
    int lastSelectedShootDayRow_ = -1;
    ShootDayListModel *dayListModel_ = nullptr;
    ShootDayScenesModel *scenesModel_ = nullptr;
    TakeTableDelegate *clipDelegate_ = nullptr;
    std::unique_ptr<TakePhotoStates> photoStates_;
    int lastSelectedSlatesRow_ = -1;
    int lastSelectedWildTrackRow_ = -1;
    RecordList<ShotLookType> shotLookTypes_;
    RecordList<CameraType> cameraTypes_;
    RecordList<FOrTStopType> fOrTStopTypes_;
    RecordList<FrameRateType> frameRateTypes_;
    RecordList<ColorTemperatureType> colorTemperatureTypes_;
    RecordList<ISOType> isoTypes_;
    RecordList<SelectType> selectTypes_;
    RecordList<ShutterAngleType> shutterAngleTypes_;
    RecordList<CameraModeType> cameraModeTypes_;
    RecordList<TakeType> takeTypes_;
    QHash<QString, RecordList<Record>> lookupItems_; // by column, as the combo cells offer them
    // A lookup cache's records offered to both clip tables' combo cells of the column (none when empty).
    void offerLookupItems(const QString &column, const RecordList<Record> &items);
    ShootDayClipRowsModel *slatesModel_ = nullptr;
    ShootDayClipRowsModel *wildTracksModel_ = nullptr;
    QStringListModel *setupsModel_ = nullptr;
    CompleteClipList shots_;
    // The slate table's order: set when the window is made, kept from then on.
    QString slatesOrderIdentifier_ = QStringLiteral("openShot");
    CompleteClipList wildTracks_;
    mutable QStringList setups_;
    mutable bool setupsStale_ = false;
    QHash<QString, QString> episodeNumbers_; // episode UUID to number, for the clip rows
    SceneNotesViewController *sceneNotesViewController_ = nullptr;
    AddShootDayWindowController *addShootDayWindow_ = nullptr;
    bool skipIt_ = false;
    bool isSearching_ = false;
    bool isSearchingWildTracks_ = false;
    bool searching_ = false;
    bool lookupListsFilled_ = false;
    // The file's rows as they stood when the lookup lists were last read.
    Database::RowsVersion lookupListsReadAt_;
    QPointer<AlertViewController> popover_;
    bool fittingColumns_ = false;
    QSplitter *splitter_ = nullptr;
    QWidget *left_ = nullptr;
    std::unique_ptr<ShootDayListPane> listPane_;
    std::unique_ptr<ShootDayLogPane> logPane_;
};
