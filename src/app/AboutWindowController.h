#pragma once

#include "platform/appkit/WindowController.h"

class QDialog;
class QLabel;

// The About window: the application's name and version and the user's certification status. Runs modally
// from the Help menu and lives only while it runs.
class AboutWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindow:
    explicit AboutWindowController(QObject *parent = nullptr);

    QDialog *dialog();
    // Runs the window modally; returns once it is closed.
    int runModal();

    // What the status label reads for a stored certification status: "Certification: Trained".
    static QString statusText(const QString &status);

    QLabel *lblVersion = nullptr;
    QLabel *lblStatus = nullptr;

protected:
    QWidget *loadWindow() override;
    void windowDidLoad() override;
    void windowWillClose() override;

private:
    bool running_ = false;
};
