#pragma once

// The camera settings of one lining column, run modally from the column: the camera (body, mode, the earlier
// slate it continues), its current camera setting (lookup values and texts) and what the column holds for the
// next roll (camera roll, sound roll, clip number). Every change is stored as it is made; a setting that
// logged takes use is copied first, so those takes keep what they were shot with.

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"
#include "platform/data/records/CameraModeType.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/ColorTemperatureType.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/FOrTStopType.h"
#include "platform/data/records/FrameRateType.h"
#include "platform/data/records/ISOType.h"
#include "platform/data/records/ShotLookType.h"
#include "platform/data/records/ShutterAngleType.h"

#include <memory>

class AlertWindowController;
class Camera;
class Shot;
class CameraLineColorWell;
class CameraLineViewController;
class Production;
class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class CameraSettingsOwner;

class CameraSettingsWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:production:cameraLineViewDelegate:
    CameraSettingsWindowController(std::shared_ptr<Production> production, CameraLineViewController *column,
                                   CameraSettingsOwner *shotWindow, QObject *parent = nullptr);
    ~CameraSettingsWindowController() override;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Camera Settings"); }

    // Runs the window as the application's modal window until Done, a close or a deleted camera.
    int runModal();

    // The question before a camera is deleted: "NO" (1, the default) and "YES" (2); Return and Escape both
    // answer "NO", so only a deliberate click deletes.
    static AlertWindowController *makeDeleteCameraAlert(const QString &cameraTypeTitle);
    // deleteCamera: asks, and on "YES" has the shot window delete the column's camera; the settings window
    // then closes.
    void deleteCamera();
    // comboBoxSelectionDidChange: a choice in one of the window's lists, stored at once.
    void comboBoxSelectionDidChange(QComboBox *comboBox);
    // controlTextDidEndEditing: a typed value, stored at once.
    void controlTextDidEndEditing(QLineEdit *field);
    // controlTextDidEndEditing: for a lookup combo: a typed title no entry has is offered for adding (YES
    // adds and chooses it); declining leaves the stored value as it was.
    void comboBoxTextDidEndEditing(QComboBox *comboBox);
    // vfxShotChanged:
    void vfxShotChanged();
    // copyEditorDescription: the editor description becomes the shot description too.
    void copyEditorDescription();
    // The earlier slates of the shoot day whose camera this one may continue.
    const RecordList<CompleteClip> &possibleSetups() const { return possibleSetups_; }
    // One row per earlier slate of the shot's day (in face-sheet order) shot with a camera of the camera's
    // type, its shot and that camera, appended to `setups` and held there.
    static void retainPossibleSetups(Production &production, const Shot &shot, const Camera &camera,
                                     RecordList<CompleteClip> &setups);

    QLabel *lblSlate = nullptr, *lblShootDay = nullptr, *lblInstructions = nullptr;
    QComboBox *cmbCamera = nullptr, *cmbMode = nullptr, *cmbSetup = nullptr;
    // The camera's own line colour, else its body's; a colour picked is stored on the camera.
    CameraLineColorWell *clrLineColor = nullptr;
    QLineEdit *tfCameraRoll = nullptr, *tfSoundRoll = nullptr, *tfClipNumber = nullptr;
    QLabel *lblClipNumber = nullptr, *lblEditorDescription = nullptr;
    QComboBox *cmbShotLook = nullptr, *cmbShutter = nullptr, *cmbFrameRate = nullptr, *cmbFOrTStop = nullptr,
              *cmbISO = nullptr, *cmbColorTemperature = nullptr;
    QLineEdit *tfEditorDescription = nullptr, *tfShotDescription = nullptr, *tfEffects = nullptr,
              *tfVFX = nullptr, *tfInterocular = nullptr, *tfInclination = nullptr, *tfTilt = nullptr,
              *tfGPS = nullptr, *tfLens = nullptr, *tfLensHeight = nullptr, *tfFilter = nullptr,
              *tfCharacterDistance = nullptr;
    QCheckBox *chkVFXShot = nullptr;
    QPushButton *cmdCopy = nullptr;
    QPushButton *cmdDone = nullptr;
    QPushButton *cmdDeleteCamera = nullptr;

protected:
    QWidget *loadWindow() override;
    void windowWillClose() override;

private:
    QDialog *dialog_ = nullptr;
    void fill();
    void refreshLists();
    void buildPossibleSetups();
    // A copy of the column's setting, inserted, held by the column from now on; `registered` keeps it in the
    // shot window's held settings, otherwise the old setting is given back.
    void copySetting(bool registered);
    bool slateHasRecordedTakeWithSetting() const;
    void showSettingTexts();

    std::shared_ptr<Production> production_;
    CameraLineViewController *column_;
    CameraSettingsOwner *shotWindow_;
    RecordList<CameraType> cameraTypes_;
    RecordList<CameraModeType> cameraModeTypes_;
    RecordList<ShotLookType> shotLookTypes_;
    RecordList<ShutterAngleType> shutterAngleTypes_;
    RecordList<FrameRateType> frameRateTypes_;
    RecordList<FOrTStopType> fOrTStopTypes_;
    RecordList<ISOType> isoTypes_;
    RecordList<ColorTemperatureType> colorTemperatureTypes_;
    RecordList<CompleteClip> possibleSetups_;
    bool skipIt_ = false;
};
