#pragma once

// The take clip editor: everything logged for one clip (one camera's recording in one take of a slate), run
// modally from a take table. It shows and changes the camera (type, mode, setup, line colour), the shot
// (shoot day, regular or retake), the take (take type), the take's camera setting (lookups, descriptions,
// optics, VFX) and the clip (status, select type, comments, rolls, clip number, running time, start and end,
// timecodes). Every change is stored when it is made, through the take tables' edits on the opener's clip
// list (one transaction each, with what it carries to the following clips or the later takes): a setting
// other takes share is copied for this take first, and a first take's change reaches the later takes that
// still follow it. There is no cancel.

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"
#include "platform/data/records/CameraModeType.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/ColorTemperatureType.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/FOrTStopType.h"
#include "platform/data/records/FrameRateType.h"
#include "platform/data/records/ISOType.h"
#include "platform/data/records/SelectType.h"
#include "platform/data/records/ShotLookType.h"
#include "platform/data/records/ShutterAngleType.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/TakeType.h"
#include "takes/TakeTableEdits.h"

#include <memory>

class CameraLineColorWell;
class Production;
class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class CompleteClipEditWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:production:completeClip:allClips:
    CompleteClipEditWindowController(const QString &windowNibName, std::shared_ptr<Production> production,
                                     std::shared_ptr<CompleteClip> completeClip,
                                     const RecordList<CompleteClip> &allClips, QObject *parent = nullptr);
    ~CompleteClipEditWindowController() override;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Take Editor"); }

    std::shared_ptr<CompleteClip> completeClip() const { return completeClip_; }
    const RecordList<CompleteClip> &allClips() const { return allClips_; }
    const RecordList<CompleteClip> &possibleSetups() const { return possibleSetups_; }

    // Runs the window modally; returns when it closed.
    int runModal();
    // done: stores the field being edited, tells the shoot-day window to refresh, closes.
    virtual void done();

    // ---- what the controls do (each stored at once) ----
    // comboBoxSelectionDidChange:
    void comboBoxSelectionDidChange(QComboBox *comboBox);
    // controlTextDidEndEditing: a text field or the text of a lookup combo box.
    void controlTextDidEndEditing(QObject *control);
    void vfxShotChanged();
    void takeCompleteChanged();
    void tailSticksChanged();
    void lineColorChanged(const QColor &color);
    void copyEditorDescription();
    // newCameraSettingForCompleteClip: a setting other takes share is copied for this take.
    void newCameraSettingForCompleteClip(CompleteClip &completeClip);
    // Ends the editing of the focused field, applying it (the window becomes its own first responder).
    void endEditing();

    // The run label: "%ld %@ %ld", position of the clip among the take's clips on its camera, "of", count.
    QString runText() const;

    QLabel *lblSlate = nullptr, *lblRun = nullptr, *lblCamera = nullptr, *lblMode = nullptr,
           *lblSetup = nullptr, *lblLineColor = nullptr, *lblShotLook = nullptr,
           *lblEditorDescription = nullptr, *lblShotDescription = nullptr, *lblClipNumber = nullptr;
    QComboBox *cmbCamera = nullptr, *cmbShootDay = nullptr, *cmbShotType = nullptr, *cmbTakeType = nullptr,
              *cmbMode = nullptr, *cmbSetup = nullptr;
    QLineEdit *tfTake = nullptr;
    QCheckBox *chkTakeComplete = nullptr, *chkTailSticks = nullptr;
    CameraLineColorWell *clrLineColor = nullptr;
    QWidget *vCameraSettings = nullptr;
    QComboBox *cmbShotLook = nullptr, *cmbFrameRate = nullptr, *cmbShutterAngle = nullptr,
              *cmbForTStop = nullptr, *cmbISO = nullptr, *cmbColorTemp = nullptr;
    QLineEdit *tfEditorDescription = nullptr, *tfShotDescription = nullptr, *tfLens = nullptr,
              *tfFilter = nullptr, *tfLensHeight = nullptr, *tfDistance = nullptr, *tfEffects = nullptr,
              *txtVFXNotes = nullptr, *tfInterocular = nullptr, *tfInclination = nullptr, *tfTilt = nullptr,
              *tfGPS = nullptr;
    QPushButton *cmdCopy = nullptr;
    QCheckBox *chkVFXShot = nullptr;
    QWidget *vClip = nullptr;
    QComboBox *cmbStatus = nullptr, *cmbFAV = nullptr;
    QLineEdit *tfComments = nullptr, *tfTechnicalComments = nullptr, *tfCameraRoll = nullptr,
              *tfSoundRoll = nullptr, *tfClipNumber = nullptr, *tfMinutes = nullptr, *tfSeconds = nullptr,
              *tfStart = nullptr, *tfEnd = nullptr, *tfTimecodeIn = nullptr, *tfTimecodeOut = nullptr;
    QPushButton *cmdDone = nullptr;
    // A wild track's description and zone (its shot's), shown by the wild-track editor only.
    QLineEdit *tfDescription = nullptr;
    QComboBox *cmbZone = nullptr;
    // The zones cmbZone offers, in item order: a shot's zone is an index into them.
    static QStringList wildTrackZones();

protected:
    QWidget *loadWindow() override;
    void windowWillClose() override;
    // The take table the editor's edits are those of (a wild track's editor stores its description on the
    // shot).
    int tableNumber() const;
    // The wild-track editor's cut: no camera, no camera setting, no rolls of a camera; the wild track's
    // description instead, stored on its shot.
    void showAsWildTrack();

    std::shared_ptr<Production> production_;
    std::shared_ptr<CompleteClip> completeClip_;
    RecordList<CompleteClip> allClips_;
    QDialog *dialog_ = nullptr;

private:
    void fill();
    void refreshCameraTypes();
    void refreshTakeTypes();
    void refreshCameraModeTypes();
    void refreshShotLookTypes();
    void refreshShutterAngleTypes();
    void refreshFAV();
    void refreshShootDays();
    void refreshFrameRateTypes();
    void refreshFOrTStopTypes();
    void refreshISOTypes();
    void refreshColorTemperatureTypes();
    void refreshSetups();
    void showLineColor();
    void showSettingTexts();
    void showClipTimes();
    void releaseLists();
    qsizetype row() const { return row_; }
    // The text field's column in the take tables' edits ("lens", "cameraRoll" ...), "" for none.
    QString columnOfField(const QObject *field) const;
    void applyResult(const TakeTableEdits::Result &result);

    TakeTableEdits edits_;
    qsizetype row_ = -1;
    RecordList<CameraType> cameraTypes_;
    RecordList<TakeType> takeTypes_;
    RecordList<CameraModeType> cameraModeTypes_;
    RecordList<ShotLookType> shotLookTypes_;
    RecordList<ShutterAngleType> shutterAngleTypes_;
    RecordList<SelectType> selectTypes_;
    RecordList<StripBoardDay> shootDays_;
    RecordList<FrameRateType> frameRateTypes_;
    RecordList<FOrTStopType> fOrTStopTypes_;
    RecordList<ISOType> isoTypes_;
    RecordList<ColorTemperatureType> colorTemperatureTypes_;
    RecordList<CompleteClip> possibleSetups_;
    bool skipIt_ = false;
    bool closing_ = false;
    bool wildTrack_ = false;
};
