#pragma once

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"
#include "shootdays/AddShootDayWindowController.h"
#include "shootdays/ShootDayCellView.h"

#include <QPointer>
#include <QStringList>
#include <memory>

class Document;
class Production;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QWidget;
class Scene;
class SceneNotesViewController;
class ShootDayListModel;
class StripBoard;
class StripBoardDay;

// The content of the shoot-day window: on the left the shoot days of every active and approved block under
// their report groups; on the right the chosen day: its header (title, unit, block, date), the scenes of its
// shots with what is credited to the day, its times, weather and the three notes lists. The buttons beside
// the list add, redate, delete and regroup days; each change is one transaction, and a failure rolls it back
// and shows the Error alert.
class ShootDaysViewController : public ViewController,
                                public AddShootDayWindowDelegate,
                                public ShootDayCellDelegate {
    Q_OBJECT
public:
    ShootDaysViewController(Document *document, std::shared_ptr<Production> production,
                            QObject *parent = nullptr);
    ~ShootDaysViewController() override;

    Document *document() const { return document_; }
    std::shared_ptr<Production> production() const { return production_; }

    // Shows or hides columns by the production's settings and episodes.
    void configure();
    // The day list, fetched again.
    void refreshShootDays();
    void cleanHouseDays();
    void refreshShootDaysListForGroupOrderChange();
    void configureShootDayButtons();
    void setCurrentlyEditingShootDay(const std::shared_ptr<StripBoardDay> &day);
    std::shared_ptr<StripBoardDay> currentlyEditingShootDay() const { return currentlyEditingShootDay_; }
    void cleanHouseForShootDay();
    void refreshScenes();
    void configureWeather();
    // Whether the signed-in user may change the days of the current block's unit.
    bool userMayEditDays() const;

    // Day actions.
    void addShootDay(QObject *sender = nullptr);
    void editShootDate(QObject *sender = nullptr);
    void deleteShootDay(QObject *sender = nullptr);
    // deleteStripBoardDay:adjustReportGroups:
    void deleteStripBoardDayAdjustReportGroups(const std::shared_ptr<StripBoardDay> &day,
                                               bool adjustReportGroups);
    void shootDayUp(QObject *sender = nullptr);
    void shootDayDown(QObject *sender = nullptr);
    // Credits the scene of that row of the scenes table to the current day.
    void creditScene(int row);
    // The add/edit window opened last (while it runs).
    AddShootDayWindowController *addShootDayWindow() const { return addShootDayWindow_; }

    void addShootDayWindowAddedStripBoardDayUUID(AddShootDayWindowController *window,
                                                 const QString &stripBoardDayUUID) override;
    void addShootDayWindowChangedStripBoardDayUUIDToStripBoardDayUUID(AddShootDayWindowController *window,
                                                                      const QString &fromUUID,
                                                                      const QString &toUUID) override;
    void addShootDayWindowWantsToCancel(AddShootDayWindowController *window) override;
    void shootDayCellAcceptedShotCompleteClipForShootDay(ShootDayCellView *cell,
                                                         const QString &completeClipUUID,
                                                         const std::shared_ptr<StripBoardDay> &day) override;
    void
    shootDayCellAcceptedWildTrackCompleteClipForShootDay(ShootDayCellView *cell,
                                                         const QString &completeClipUUID,
                                                         const std::shared_ptr<StripBoardDay> &day) override;
    void tabViewDidSelectTabViewItem(int index);
    // Ends the window's work: observers, fetched records, models.
    void windowWillClose();

    const RecordList<StripBoardDay> &shootDays() const { return shootDays_; }
    const RecordList<Scene> &scenes() const { return scenes_; }
    ShootDayListModel *shootDayListModel() const { return dayListModel_; }
    QStandardItemModel *scenesModel() const { return scenesModel_; }
    SceneNotesViewController *sceneNotesViewController() const { return sceneNotesViewController_; }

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
    QTableView *lstScenesFixed = nullptr;
    QTableView *lstScenes = nullptr;
    QPushButton *cmdCreditScene = nullptr;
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

    // The tab with that identifier ("scenesTab", "timesTab", "weatherTab", "productionTab", "editorNotesTab",
    // "onSetNotesTab"); -1 when there is none.
    int indexOfTab(const QString &identifier) const;

protected:
    QWidget *loadView() override;

private:
    void tableViewSelectionDidChange();
    void selectRow(int row);
    void runAddShootDayWindow(const std::shared_ptr<StripBoardDay> &editDay);
    void closeAddShootDayWindow(AddShootDayWindowController *window);
    void moveCurrentDayToGroupBy(qint64 by);
    std::shared_ptr<StripBoardDay> selectedDay() const;
    void showDay(const StripBoardDay &day);
    void showNotesForDay();

    QPointer<Document> document_;
    std::shared_ptr<Production> production_;
    std::shared_ptr<StripBoardDay> currentlyEditingShootDay_;
    std::shared_ptr<StripBoard> currentlyEditingStripBoard_;
    RecordList<StripBoardDay> shootDays_;
    RecordList<Scene> scenes_;
    int lastSelectedShootDayRow_ = -1;
    ShootDayListModel *dayListModel_ = nullptr;
    QStandardItemModel *scenesModel_ = nullptr;
    SceneNotesViewController *sceneNotesViewController_ = nullptr;
    AddShootDayWindowController *addShootDayWindow_ = nullptr;
    bool skipIt_ = false;
};
