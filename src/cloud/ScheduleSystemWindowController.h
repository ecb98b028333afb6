#pragma once

#include "cloud/ModalDialogWindowController.h"

#include <QPointer>

// A window of the account (sign-in, account details) whose content is one view controller and which runs as
// an application-modal session through the modal runner. Closing the window from its title bar ends the
// session as Cancel does (response 0).
class ScheduleSystemWindowController : public ModalDialogWindowController {
    Q_OBJECT
public:
    ScheduleSystemWindowController(const QString &identifier, ViewController *content,
                                   QObject *parent = nullptr);

    ViewController *contentViewController() const { return content_; }

protected:
    QWidget *loadWindow() override;
    void windowDidLoad() override;

private:
    ViewController *content_;
};
