#pragma once

// The shot window's script pane: one lining column per camera of the shot, in camera order. This form of it
// shows the columns with their cameras; the script text beside them is drawn by the lining views.

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"

#include <QList>
#include <memory>

class Camera;
class CameraLine;
class CameraLineViewController;
class Production;
class QHBoxLayout;
class ShotWindowController;

class ShotScriptViewController : public ViewController {
    Q_OBJECT
public:
    // initWithNibName:bundle:production:shotWindowDelegate:
    ShotScriptViewController(std::shared_ptr<Production> production, ShotWindowController *shotWindowDelegate,
                             QObject *parent = nullptr);
    ~ShotScriptViewController() override;

    ShotWindowController *shotWindowDelegate() const { return shotWindow_; }
    // The lining columns, one per camera of the current shot in camera order; empty without cameras.
    const QList<CameraLineViewController *> &cameraLineViews() const { return columns_; }

    // Rebuilds the columns for the shot window's current shot: a camera just added gets its column (its
    // general camera line, the camera's latest setting, the last roll of its camera type), a deleted one
    // loses it; the columns of the other cameras keep what they hold.
    void refreshView();
    // Removes every column and gives back what they hold.
    void clear();
    // Gives each column the latest camera setting of its camera.
    void resetLastCameraSettings();
    // Whether the camera line of any column has drawn parts.
    bool anyCameraLineParts() const;
    // Deletes every drawn part of the columns' camera lines, as one delete group.
    void deleteCameraLineParts();

    bool showCoverage() const { return showCoverage_; }
    void setShowCoverage(bool show) { showCoverage_ = show; }
    // The note views are drawn by the lining views; nothing to rebuild in this pane.
    void addActionNotes() {}
    void addDialogueChanges() {}

protected:
    QWidget *loadView() override;

private:
    std::shared_ptr<Production> production_;
    ShotWindowController *shotWindow_;
    QList<CameraLineViewController *> columns_;
    RecordList<Camera> cameras_;
    RecordList<CameraLine> cameraLines_;
    QHBoxLayout *columnsLayout_ = nullptr;
    bool showCoverage_ = false;
};
