#pragma once

#include "platform/appkit/WindowController.h"
#include "ui/AlertWindowController.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

class AlertView;
class AlertViewController;
class QFrame;
class QLabel;
class QPushButton;

// Told by an alert view that Return was pressed in it.
class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertViewReceivedReturn(AlertView *view) = 0;
};

// Told by a popover alert (one not run modally) which button was clicked: its number, 1 for the first.
class AlertViewControllerDelegate {
public:
    virtual ~AlertViewControllerDelegate() = default;
    virtual void alertViewControllerDidClickButton(AlertViewController *alert, int button) = 0;
    // Told when the popover went away with no button clicked (a click outside a popup, the window system
    // closing it): the question is no longer on the screen. By default nothing more happens.
    virtual void alertViewControllerDidCloseUnanswered(AlertViewController *alert) { (void)alert; }
};

// The root view of a view alert: it takes the focus and turns Return into its delegate's default button.
// Every other key stops here.
class AlertView : public QWidget {
    Q_OBJECT
public:
    explicit AlertView(QWidget *parent = nullptr);

    AlertViewDelegate *delegate() const { return delegate_; }
    void setDelegate(AlertViewDelegate *delegate) { delegate_ = delegate; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    AlertViewDelegate *delegate_ = nullptr;
};

// The alert as a view controller, shown in a popover anchored to the control or row the question is about:
//
//     auto *alert = new AlertViewController(
//         QStringLiteral("AlertViewController"), QStringLiteral("deleteRevision"),
//         localized("MESSAGE77TITLE"), localized("MESSAGE78"), localized("NO"), localized("YES"), {}, 1, 1,
//         false, this);
//     alert->setDelegate(this);
//     alert->setObject(row);
//     alert->showPopover(tvRevisions, rowRect);
//
//     void alertViewControllerDidClickButton(AlertViewController *alert, int button) override
//     {
//         alert->closePopover();
//         if (alert->alertName() == QStringLiteral("deleteRevision") && button == 2) ...
//     }
//
// Or run modally in an alert window (runModal), where a click ends the run with the button's number and the
// delegate is not told.
class AlertViewController : public ViewController, public AlertContent, public AlertViewDelegate {
    Q_OBJECT
public:
    // Arguments as for the alert window (there is no bundle argument: layouts are the application's own);
    // the view is loaded at once. The view form has no Escape key.
    // initWithNibName:bundle:name:title:message:button1Caption:button2Caption:button3Caption:defaultButton:noButtonClickedAction:critical:
    AlertViewController(const QString &nibName, const QString &name, const QString &title,
                        const QString &message, const QString &button1Caption, const QString &button2Caption,
                        const QString &button3Caption, int defaultButton, qint64 noButtonClickedAction,
                        bool critical, QObject *parent = nullptr);
    ~AlertViewController() override;

    AlertView *alertView();

    // Told of a click while not modal. Held weakly: a delegate that is a QObject is forgotten when it goes.
    AlertViewControllerDelegate *delegate() const;
    void setDelegate(AlertViewControllerDelegate *delegate);

    bool isModal() const { return isModal_; }
    void setIsModal(bool modal) { isModal_ = modal; }

    // The popover showing the alert, made by showPopover.
    QWidget *parentPopover() const { return parentPopover_; }

    // Shows the alert in a popover next to `rect` of `anchor` (its coordinates; the whole anchor when empty)
    // and gives the alert's view the focus, so Return answers the default button. The popover stays up
    // until closePopover().
    void showPopover(QWidget *anchor, const QRect &rect = {});
    // Hides the popover; the controller is deleted once control returns to the event loop. A popover hidden
    // any other way before a button was clicked tells the delegate alertViewControllerDidCloseUnanswered.
    void closePopover();

    // Marks the alert modal, hosts it in an alert window from the layout "AlertWindowController", runs that
    // modally, closes it and returns the clicked button's number.
    int runModal();

    // Replaces the message and redraws the alert at once; pending events other than user input run briefly,
    // so a click or key waits until the caller's work is done.
    void updateMessage(const QString &message);

    void alertViewReceivedReturn(AlertView *view) override;

    // Outlet: the black band across the top of the alert.
    QFrame *bxLine = nullptr;

public Q_SLOTS:
    // The buttons' action: clears noButtonClickedAction, then ends the modal run (modal) or tells the
    // delegate (not modal) with the button's number.
    void alertPanelButtonClicked(QObject *sender);

protected:
    QWidget *loadView() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isModal_ = false;
    // Whether the popover shown still waits for an answer: from showPopover until a click or closePopover.
    bool awaitingAnswer_ = false;
    AlertViewControllerDelegate *delegate_ = nullptr;
    QPointer<QObject> delegateObject_;
    bool delegateIsObject_ = false;
    QPointer<QWidget> parentPopover_;
};
