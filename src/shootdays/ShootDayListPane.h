#pragma once

// The shoot days window's day list: the days of the production, chosen, added, edited, deleted and moved,
// and the clips dropped on a day. It works the window's list and buttons; the window shows the chosen day.

#include "shootdays/ShootDaysViewController.h"

#include <QObject>

class ShootDayListPane : public QObject, public AddShootDayWindowDelegate, public ShootDayCellDelegate {
public:
    explicit ShootDayListPane(ShootDaysViewController &owner);
    ~ShootDayListPane() override;

    // The day list's widgets, in the splitter's first place.
    void loadPane(QSplitter *splitter);
    // The day list, fetched again.
    void refreshShootDays();
    void cleanHouseDays();
    void refreshShootDaysListForGroupOrderChange();
    void configureShootDayButtons();
    // Day actions.
    void addShootDay(QObject *sender = nullptr);
    void editShootDate(QObject *sender = nullptr);
    void addShootDayWindowWantsToCancel(AddShootDayWindowController *window) override;
    void addShootDayWindowAddedStripBoardDayUUID(AddShootDayWindowController *window,
                                                 const QString &stripBoardDayUUID) override;
    void addShootDayWindowChangedStripBoardDayUUIDToStripBoardDayUUID(AddShootDayWindowController *window,
                                                                      const QString &fromUUID,
                                                                      const QString &toUUID) override;
    void deleteShootDay(QObject *sender = nullptr);
    // deleteStripBoardDay:adjustReportGroups:
    void deleteStripBoardDayAdjustReportGroups(const std::shared_ptr<StripBoardDay> &day,
                                               bool adjustReportGroups);
    void shootDayUp(QObject *sender = nullptr);
    void shootDayDown(QObject *sender = nullptr);
    void shootDayCellAcceptedShotCompleteClipForShootDay(ShootDayCellView *cell,
                                                         const QString &completeClipUUID,
                                                         const std::shared_ptr<StripBoardDay> &day) override;
    void
    shootDayCellAcceptedWildTrackCompleteClipForShootDay(ShootDayCellView *cell,
                                                         const QString &completeClipUUID,
                                                         const std::shared_ptr<StripBoardDay> &day) override;
    void closeAddShootDayWindow(AddShootDayWindowController *window);
    void moveCurrentDayToGroupBy(qint64 by);
    void runAddShootDayWindow(const std::shared_ptr<StripBoardDay> &editDay);
    void selectRow(int row);
    std::shared_ptr<StripBoardDay> selectedDay() const;
    void tableViewSelectionDidChange();

private:
    ShootDaysViewController &owner_;
};
