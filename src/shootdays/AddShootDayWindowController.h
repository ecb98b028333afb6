#pragma once

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"

#include <QDate>
#include <QPointer>
#include <memory>

class AddShootDayWindowController;
class ProductionDocument;
class Production;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class StripBoard;
class StripBoardDay;
class Unit;

// What the add/edit shoot day window tells the window that opened it. Each receiver ends the window's modal
// run and closes it.
class AddShootDayWindowDelegate {
public:
    virtual ~AddShootDayWindowDelegate() = default;
    // addShootDayWindow:addedStripBoardDayUUID:
    virtual void addShootDayWindowAddedStripBoardDayUUID(AddShootDayWindowController *window,
                                                         const QString &stripBoardDayUUID) = 0;
    // addShootDayWindow:changedStripBoardDayUUID:toStripBoardDayUUID:
    virtual void addShootDayWindowChangedStripBoardDayUUIDToStripBoardDayUUID(
        AddShootDayWindowController *window, const QString &fromUUID, const QString &toUUID) = 0;
    virtual void addShootDayWindowWantsToCancel(AddShootDayWindowController *window) = 0;
};

// The modal window that puts a shoot day into a unit's block on a date (add form), or moves a shoot day to
// another unit, block or date (edit form). A block holds one day record per calendar day from its phase start
// on: phase day number 1 is the start date. Shoot days (accounting day number 1, 2, ...) are numbered in
// calendar order; the others are blank days. Save writes everything in one transaction and tells the
// delegate last; a failure rolls it all back and shows the Error alert.
class AddShootDayWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:delegate:production:currentShootDays: (editShootDay null), and
    // initWithWindowNibName:delegate:production:currentShootDays:editShootDay:
    AddShootDayWindowController(const QString &windowNibName, ProductionDocument *document,
                                std::shared_ptr<Production> production,
                                const RecordList<StripBoardDay> &currentShootDays,
                                std::shared_ptr<StripBoardDay> editShootDay = nullptr);
    ~AddShootDayWindowController() override;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Add Shoot Day Window"); }

    void setDelegate(AddShootDayWindowDelegate *delegate) { delegate_ = delegate; }
    AddShootDayWindowDelegate *delegate() const { return delegate_; }
    // Runs the window through the modal runner until a delegate answer ends it.
    int runModal();
    // Ends the modal run (the delegate's answers call it).
    void stopModal(int code);

    void selectDate(QObject *sender = nullptr);
    void addBlock(QObject *sender = nullptr);
    void save(QObject *sender = nullptr);
    void cancel(QObject *sender = nullptr);
    void comboBoxSelectionDidChange(QComboBox *box);
    void controlTextDidEndEditing(QObject *control);
    void selectDateViewWantsToCancel();
    // selectDateView:wantsToSelectDate: (an invalid date: none picked)
    void selectDateViewWantsToSelectDate(const QDate &date);

    // The report group the shoot days of the active and approved blocks carry on a date; 0 for none.
    // reportGroupForDate:
    qint64 reportGroupForDate(const QDate &date);
    qint64 lastReportGroup() const;
    // moveDataFromStripBoardDay:toStripBoardDay:
    void moveDataFromStripBoardDayToStripBoardDay(StripBoardDay &source, StripBoardDay &target);

    QDate selectedDate() const { return selectedDate_; }
    std::shared_ptr<StripBoard> stripBoard() const { return stripBoard_; }
    const RecordList<StripBoard> &stripBoards() const { return stripBoards_; }
    const RecordList<StripBoardDay> &stripBoardDays() const { return stripBoardDays_; }

    QComboBox *cmbUnit = nullptr;
    QLabel *lblBlock = nullptr;
    QComboBox *cmbBlock = nullptr;
    QPushButton *cmdAddBlock = nullptr;
    QLabel *lblDate = nullptr;
    QLineEdit *tfDate = nullptr;
    QPushButton *cmdSelectDate = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    QWidget *loadWindow() override;
    void windowWillClose() override;

private:
    struct Outcome {
        QString addedUUID;
        QString changedFromUUID;
        QString changedToUUID;
        bool cancelled = false;
    };
    void fillUnits();
    void chooseBlock(int index);
    void showDate();
    bool blockHasShootDayOn(const QDate &date) const;
    QDate dateOfDay(const StripBoardDay &day) const;
    Outcome saveInTransaction();
    std::shared_ptr<StripBoardDay> newDay(qint64 phaseDayNumber, qint64 accountingDayNumber);
    // Gives the chosen block a calendar, phase and unit calendar starting on the date (a block made without
    // one).
    void givePhaseToBlock(const QDate &start);
    void releaseBlockDays();
    void releaseBlocks();

    QPointer<ProductionDocument> document_;
    std::shared_ptr<Production> production_;
    RecordList<StripBoardDay> currentShootDays_;
    RecordList<Unit> units_;
    RecordList<StripBoard> stripBoards_;
    std::shared_ptr<StripBoard> stripBoard_;
    RecordList<StripBoardDay> stripBoardDays_;
    QDate selectedDate_;
    QDate blockStart_;
    std::shared_ptr<StripBoardDay> stripBoardDay_;
    std::shared_ptr<StripBoard> currentStripBoard_;
    QPointer<QWidget> popover_;
    AddShootDayWindowDelegate *delegate_ = nullptr;
    bool skipIt_ = false;
};
