#pragma once

#include "platform/appkit/WindowController.h"

#include <QString>

class QDialog;
class QLabel;
class QProgressBar;

// A small window with a message line and a progress indicator, driven entirely by the long operation that
// opened it. The operation sets the title, the indicator's mode and the steps, and closes it when done:
//
//     auto *progress = new ProgressWindowController;
//     progress->beginSteps(localized("Lined Script"), pageCount);
//     for (int i = 1; i <= pageCount; ++i) {
//         progress->setStep(i, QStringLiteral("Processing Script Page %1 (%2 of %3)...").arg(...));
//         ... work on the main thread ...
//     }
//     progress->close(); // deletes the controller later
//
// Spinning form: beginSpinning(title, message), or beginSheet(window, title, message) for a sheet of a
// window; an owner that keeps the controller for its next operation ends the sheet with endSheet() and
// begins it again later.
// `pgiProgress` is a QProgressBar: a range of 0 to 0 makes it indeterminate, and it animates while shown.
// The user may hide the window but not end it: the controller lives until its owner closes it.
class ProgressWindowController : public WindowController {
    Q_OBJECT
public:
    // The window is loaded at once.
    explicit ProgressWindowController(
        const QString &windowNibName = QStringLiteral("ProgressWindowController"), QObject *parent = nullptr);

    QDialog *dialog();

    // Titles the window, sets a determinate bar from 0 to `steps` at 0 and the first message, and brings the
    // window to the front.
    void beginSteps(const QString &title, int steps, const QString &message = {});
    // Titles the window, makes the indicator indeterminate with the message, and brings the window to the
    // front.
    void beginSpinning(const QString &title, const QString &message);
    // The spinning form as a sheet of `parentWindow`: the window takes no input while the sheet is up.
    void beginSheet(QWidget *parentWindow, const QString &title, const QString &message);
    // Stops the indicator and takes the sheet away; the controller stays, ready to begin again.
    void endSheet();
    // Sets the bar's value and the message, then redraws at once.
    void setStep(int value, const QString &message);
    // Redraws the window at once, for work that runs on the main thread without returning to the event loop.
    void display();

    // Outlets.
    QLabel *lblProgress = nullptr;
    QProgressBar *pgiProgress = nullptr;

protected:
    QWidget *loadWindow() override;
    void windowDidLoad() override;
    bool windowShouldClose() override;
    // A sheet stays up until its operation ends it: Escape does not send it away.
    bool eventFilter(QObject *watched, QEvent *event) override;
};
