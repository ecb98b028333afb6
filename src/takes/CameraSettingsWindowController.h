#pragma once

// The camera settings of one lining column, run modally from the column. This form of it offers the deletion
// of the column's camera from its shot; the settings fields come with the take details.

#include "platform/appkit/WindowController.h"

#include <memory>

class AlertWindowController;
class CameraLineViewController;
class Production;
class QPushButton;
class ShotWindowController;

class CameraSettingsWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:production:cameraLineViewController:
    CameraSettingsWindowController(std::shared_ptr<Production> production, CameraLineViewController *column,
                                   ShotWindowController *shotWindow, QObject *parent = nullptr);

    // The question before a camera is deleted: "NO" (1, the default) and "YES" (2); Return and Escape both
    // answer "NO", so only a deliberate click deletes.
    static AlertWindowController *makeDeleteCameraAlert(const QString &cameraTypeTitle);
    // deleteCamera: asks, and on "YES" has the shot window delete the column's camera; the settings window
    // then closes.
    void deleteCamera();

    QPushButton *cmdDeleteCamera = nullptr;

protected:
    QWidget *loadWindow() override;

private:
    std::shared_ptr<Production> production_;
    CameraLineViewController *column_;
    ShotWindowController *shotWindow_;
};
