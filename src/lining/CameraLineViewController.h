#pragma once

// One lining column of the shot window's script pane: one camera of the shot with what its next roll and
// cut read and write (its camera line, the camera setting in force, the roll loaded, the sound roll and the
// clip number to give). Setting a value stores it on the column only; nothing is saved.

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"

#include <memory>

class Camera;
class CameraLine;
class CameraRoll;
class CameraSetting;
class Production;
class QLabel;
class QPushButton;
class ShotScriptViewController;
class TakeCameraSetting;

class CameraLineViewController : public ViewController {
    Q_OBJECT
public:
    // initWithNibName:bundle:shotScriptViewControllerDelegate:production:camera:cameraLine:cameraSetting:cameraRoll:
    CameraLineViewController(ShotScriptViewController *delegate, std::shared_ptr<Production> production,
                             std::shared_ptr<Camera> camera, std::shared_ptr<CameraLine> cameraLine,
                             std::shared_ptr<CameraSetting> cameraSetting,
                             std::shared_ptr<CameraRoll> cameraRoll, QObject *parent = nullptr);
    ~CameraLineViewController() override;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Camera Line"); }

    ShotScriptViewController *shotScriptViewControllerDelegate() const { return delegate_; }
    std::shared_ptr<Camera> camera() const { return camera_; }
    std::shared_ptr<CameraLine> cameraLine() const { return cameraLine_; }
    void setCameraLine(std::shared_ptr<CameraLine> line);
    std::shared_ptr<CameraSetting> cameraSetting() const { return cameraSetting_; }
    void setCameraSetting(std::shared_ptr<CameraSetting> setting);
    std::shared_ptr<CameraRoll> cameraRoll() const { return cameraRoll_; }
    void setCameraRoll(std::shared_ptr<CameraRoll> roll);
    std::shared_ptr<TakeCameraSetting> takeCameraSetting() const { return takeCameraSetting_; }
    void setTakeCameraSetting(std::shared_ptr<TakeCameraSetting> link)
    {
        takeCameraSetting_ = std::move(link);
    }
    QString soundRoll() const { return soundRoll_; }
    void setSoundRoll(const QString &roll);
    QString clipNumber() const { return clipNumber_; }
    void setClipNumber(const QString &number);

    // modifySettings: the camera settings window, run modally (not for a wild track); then the shot window
    // reloads its takes and the column redraws.
    void modifySettings();

    // Redraws the column's heading: the camera body's title, with the roll and clip number in its tip.
    void setNeedsDisplay();

protected:
    QWidget *loadView() override;

private:
    ShotScriptViewController *delegate_;
    std::shared_ptr<Production> production_;
    std::shared_ptr<Camera> camera_;
    std::shared_ptr<CameraLine> cameraLine_;
    std::shared_ptr<CameraSetting> cameraSetting_;
    std::shared_ptr<CameraRoll> cameraRoll_;
    std::shared_ptr<TakeCameraSetting> takeCameraSetting_;
    QString soundRoll_;
    QString clipNumber_;
    QLabel *heading_ = nullptr;
    QPushButton *cmdSettings_ = nullptr;
};
