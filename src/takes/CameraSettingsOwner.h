#pragma once

#include "lining/ShotScriptHost.h"

class CameraSetting;
class CameraLineViewController;
class ShotScriptViewController;

// The window a camera settings window is opened from, as the settings window sees it: the host of the
// script pane whose lining column it edits, which also holds the camera settings made for this slate and
// deletes a camera from the shot. The shot window implements it.
class CameraSettingsOwner : public ShotScriptHost {
public:
    // The camera settings made while the window is open, handed back with the window's other records.
    virtual RecordList<CameraSetting> &tmpCameraSettings() = 0;
    virtual ShotScriptViewController *shotScriptViewController() const = 0;
    // deleteCameraFromShot:
    virtual void deleteCameraFromShot(CameraLineViewController *column) = 0;
};
