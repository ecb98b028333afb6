#pragma once

#include "platform/appkit/WindowController.h"

#include <QCameraDevice>
#include <QString>

class QCamera;
class QLabel;
class QMediaCaptureSession;
class QMediaDevices;
class QVideoWidget;

inline const QString LiveVidePhotoCapturedNotfication = QStringLiteral("LiveVidePhotoCapturedNotfication");

// The live video window: the feed of a camera of the system (the default video input) in a capture session
// shown by a video widget, and stills of it written as JPEG. Without a camera it says so. When its camera
// goes away it lets the device go and has the application make the window again.
class VideoWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:
    explicit VideoWindowController(const QString &windowNibName = QStringLiteral("VideoWindowController"),
                                   QObject *parent = nullptr);
    ~VideoWindowController() override;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Video Window"); }

    // Shows the window and starts the feed of the chosen device (the default input when none was chosen).
    void showWindow();
    // Switches the feed to the device; a null device stops the feed and lets the camera go.
    void setSelectedVideoDevice(const QCameraDevice &device);
    QCameraDevice selectedVideoDevice() const { return device_; }
    bool hasCamera() const { return camera_ != nullptr; }
    // Writes the picture of the feed shown now to `path` as JPEG and posts LiveVidePhotoCapturedNotfication
    // with the path as its object;
    // true only when the file was written (false without a picture or when writing failed).
    bool capturePhotoToFile(const QString &path);

    QVideoWidget *videoView = nullptr;
    QLabel *lblNoCamera = nullptr;

protected:
    QWidget *loadWindow() override;
    void windowWillClose() override;

private:
    void videoInputsChanged();
    void showState();

    QMediaDevices *devices_ = nullptr;
    QMediaCaptureSession *session_ = nullptr;
    QCamera *camera_ = nullptr;
    QCameraDevice device_;
    bool deviceChosen_ = false;
};
