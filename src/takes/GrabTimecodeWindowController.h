#pragma once

#include "platform/appkit/WindowController.h"

#include <QDateTime>
#include <functional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct Notification;

// The set-timecode window: the user takes a still of the slate through the live video, reads the timecode off
// it, types it with its kind and sets it. The moment of the still becomes the clock's start and the typed
// label the clock's value at that moment. Run modally; closing the window ends the run.
class GrabTimecodeWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:
    explicit GrabTimecodeWindowController(const QString &windowNibName);

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Set Timecode"); }

    // Runs the window modally until it is closed; returns the run's result code.
    int runModal();

    // The kind of the checked button, 1-5; 0 when none is checked.
    int getType() const;
    // Notes the moment and asks for a still at a new temporary path.
    void capturePhoto(QObject *sender);
    // A still has been written (the notification's object is its path).
    void photoReady(const Notification &notification);
    // Shows the field's number with two digits and enables Set once every field holds text.
    void controlTextDidEndEditing(QLineEdit *field);
    // Checks the typed label against its kind and stores the clock; false when refused.
    bool setTimecode(QObject *sender);

    // Who takes the still for capturePhoto: given the path the still is to be written to.
    void setPhotoRequester(std::function<void(const QString &path)> requester)
    {
        photoRequester_ = std::move(requester);
    }
    QDateTime captureDate() const { return captureDate_; }

    QList<QRadioButton *> optTimecodeType;
    QLineEdit *tfHours = nullptr;
    QLineEdit *tfMinutes = nullptr;
    QLineEdit *tfSeconds = nullptr;
    QLineEdit *tfFrames = nullptr;
    QPushButton *cmdCapture = nullptr;
    QPushButton *cmdSet = nullptr;
    QLabel *imgSlate = nullptr;
    QLabel *lblCapturedAt = nullptr;
    QLabel *lblInstructions = nullptr;

protected:
    QWidget *loadWindow() override;
    void windowDidLoad() override;
    void windowWillClose() override;

private:
    QButtonGroup *typeGroup_ = nullptr;
    QDateTime captureDate_;
    std::function<void(const QString &)> photoRequester_;
};
