#pragma once

#include "platform/appkit/WindowController.h"

#include <QCameraDevice>
#include <QCameraFormat>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class QCamera;
class QComboBox;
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
    // Writes the picture of the feed shown now as JPEG to `path` or, when a file is there, to the first free
    // "<path without extension><n>.jpg" (n = 1, 2 ...), whole or not at all, and posts
    // LiveVidePhotoCapturedNotfication with the path written as its object; true only when the file was
    // written (false without a picture or when writing failed, and then nothing is posted).
    bool capturePhotoToFile(const QString &path);
    // The path a still asked for at `path` is written to.
    static QString freePathForStill(const QString &path);

    // The video inputs offered, and the choices of the chosen one: its formats ("<pixel format>, <w> x <h>"),
    // the frame-rate ranges of the active format and the session presets it can take.
    QList<QCameraDevice> videoDevices() const { return videoDevices_; }
    void refreshDevices();
    QCameraFormat videoDeviceFormat() const;
    void setVideoDeviceFormat(const QCameraFormat &format);
    QStringList availableSessionPresets() const;
    // Makes the format the preset stands for active; false when the device has none for it.
    bool setSessionPreset(const QString &preset);
    QString sessionPreset() const { return sessionPreset_; }

    // localizedName of a device format and of a frame-rate range.
    static QString nameOfFormat(const QCameraFormat &format);
    static QString nameOfFrameRateRange(double minimum, double maximum);
    // The nine session presets, in their order: Low, Medium, High, 320x240, 352x288, 640x480, 960x540,
    // 1280x720, Photo.
    static const QStringList &sessionPresets();
    // Which of the resolutions a preset stands for: the exact size for a sized preset, the smallest for Low,
    // the one nearest 640 x 480 for Medium, the largest for High and Photo; -1 for none.
    static int resolutionIndexForPreset(const QString &preset, const QList<QSize> &resolutions);

    // A camera's failure (a device refused or lost while it ran) is shown to the user once the current call
    // has returned; the feed stays as the failure left it.
    void observeCameraErrors(QCamera *camera);
    // Where the window's frame is remembered ("VideoWindowController").
    static QString frameDefaultsKey();

    QVideoWidget *videoView = nullptr;
    QLabel *lblNoCamera = nullptr;
    QComboBox *cmbDevice = nullptr;
    QComboBox *cmbFormat = nullptr;
    QComboBox *cmbFrameRate = nullptr;
    QComboBox *cmbPreset = nullptr;

protected:
    QWidget *loadWindow() override;
    void windowWillClose() override;
    // A move of the window hands the key window back to the shot window it is linked to.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void videoInputsChanged();
    void showState();
    void fillChoices();

    QMediaDevices *devices_ = nullptr;
    QMediaCaptureSession *session_ = nullptr;
    QCamera *camera_ = nullptr;
    QCameraDevice device_;
    bool deviceChosen_ = false;
    QList<QCameraDevice> videoDevices_;
    QString sessionPreset_;
};
