#pragma once

#include "platform/appkit/WindowController.h"

#include <QDate>
#include <QPointer>

class QCalendarWidget;
class QPushButton;
class SelectDateViewController;

class SelectDateViewDelegate {
public:
    virtual ~SelectDateViewDelegate() = default;
    // selectDateView:wantsToSelectDate: the date picked, or an invalid date for none (Clear).
    virtual void selectDateViewWantsToSelectDate(SelectDateViewController *view, const QDate &date) = 0;
    // selectDateViewWantsToCancel:
    virtual void selectDateViewWantsToCancel(SelectDateViewController *view) = 0;
};

// A date picker shown in a popover: a calendar on the date it was given (today when that is invalid), and
// Select, Clear and Cancel. It decides nothing: each button tells the delegate, which closes the popover.
class SelectDateViewController : public ViewController {
    Q_OBJECT
public:
    // initWithNibName:bundle:date:
    explicit SelectDateViewController(const QDate &date, QObject *parent = nullptr);
    ~SelectDateViewController() override;

    QDate date() const { return date_; }
    SelectDateViewDelegate *delegate() const { return delegate_; }
    void setDelegate(SelectDateViewDelegate *delegate) { delegate_ = delegate; }

    // Shows the picker in a popover at `rect` of `anchor` (its whole rectangle when empty), through the
    // modal runner, named "SelectDateViewController".
    void showPopover(QWidget *anchor, const QRect &rect = {});
    void closePopover();
    QWidget *popover() const { return popover_; }

    QCalendarWidget *calendar = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClear = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;

private:
    QDate date_;
    SelectDateViewDelegate *delegate_ = nullptr;
    QPointer<QWidget> popover_;
};
