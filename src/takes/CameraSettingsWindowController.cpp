/*
 * Builds and runs the modal dialog that edits one camera column of a slate, writing each change to
 * the production database as soon as an edit ends instead of collecting them for Done. The
 * constructor builds the widgets, and fill() loads them from the column, its camera and its
 * setting. User signals then reach handlers that store, commit and tell the shot window. A setting
 * record can be shared by several takes, so the handlers may first swap in a copy through
 * copySetting() and must read column_->cameraSetting() again afterwards. Combo rows map to the
 * lookup lists by index, so the two must change together.
 */
#include "takes/CameraSettingsWindowController.h"
#include "lists/LookupListCache.h"

#include "lining/CameraLineViewController.h"
#include "lining/ShotScriptViewController.h"
#include "lists/LookupListAddition.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "takes/CameraLineColorWell.h"
#include "takes/CameraSettingsOwner.h"
#include "ui/AlertWindowController.h"
#include "ui/Alerts.h"
#include "ui/SelectOnEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// Production setting that receives the sound roll number last typed in this window.
const QString lastSoundRollKey = QStringLiteral("KORVANELastSoundRoll");

// Reloads a lookup list (a blank first entry stands for none) into its combo and selects the stored UUID.
template <class T, class Retain>
void refreshLookup(RecordList<T> &list, QComboBox *combo, Retain retain, bool byTitle, const QString &stored)
{
    // The clear and refill stay silent; listeners do not see the passing states with no rows or
    // the wrong row current.
    const QSignalBlocker block(combo);
    refreshLookupList(list, retain, false, byTitle);
    combo->clear();
    // Rows are added in list order, one per entry, so row i stands for list.at(i). chosen()
    // depends on this, so nothing may be sorted or left out here.
    for (const auto &item : std::as_const(list))
        combo->addItem(item->title());
    // Qt makes the first row current when it is added to an empty combo. Resetting to -1 keeps
    // that row from looking like a stored choice when no UUID matches.
    combo->setCurrentIndex(-1);
    // An empty stored UUID selects nothing, even if an entry has an empty UUID of its own. A UUID
    // no longer in the list also leaves the combo without a selection.
    for (int i = 0; i < list.size(); ++i)
        if (!stored.isEmpty() && list.at(i)->uuid() == stored)
            combo->setCurrentIndex(i);
}

// The entry chosen in a combo, or null.
template <class T> std::shared_ptr<T> chosen(const RecordList<T> &list, QComboBox *combo)
{
    // The index is -1 when nothing is selected. The upper bound covers a combo holding more rows
    // than its list, so callers get null instead of an access past the end.
    const int i = combo->currentIndex();
    return i >= 0 && i < list.size() ? list.at(i) : nullptr;
}

} // namespace

CameraSettingsWindowController::CameraSettingsWindowController(std::shared_ptr<Production> production,
                                                               CameraLineViewController *column,
                                                               CameraSettingsOwner *shotWindow,
                                                               QObject *parent)
    : WindowController(QStringLiteral("CameraSettingsWindowController"), parent),
      production_(std::move(production)), column_(column), shotWindow_(shotWindow)
{
    // Building the window runs loadWindow() and with it fill(), which reads the production, column
    // and shot window. The three members must therefore be set in the initializer list, before
    // this call.
    window();
}

CameraSettingsWindowController::~CameraSettingsWindowController()
{
    // An exception leaving a destructor would end the program, so one thrown while handing records
    // back stops here. The lists after the failing one are then not handed back.
    try {
        releaseRecords(cameraTypes_, false);
        releaseRecords(cameraModeTypes_, false);
        releaseRecords(shotLookTypes_, false);
        releaseRecords(shutterAngleTypes_, false);
        releaseRecords(frameRateTypes_, false);
        releaseRecords(fOrTStopTypes_, false);
        releaseRecords(isoTypes_, false);
        releaseRecords(colorTemperatureTypes_, false);
        // The setups are complete clips, not lookup entries, so they go back through the
        // production, as in buildPossibleSetups().
        production_->releaseCompleteClipsAlsoDeleting(possibleSetups_, false);
    } catch (const std::exception &) {
        // handing back writes nothing
    }
}

// Creates the widgets, lays them out, connects the signals and fills the fields last. The dialog
// is also kept in dialog_, which runModal() and windowWillClose() use.
QWidget *CameraSettingsWindowController::loadWindow()
{
    auto *w = new QDialog;
    dialog_ = w;
    w->setObjectName(QStringLiteral("CameraSettingsWindow"));
    w->setWindowTitle(localized(QStringLiteral("CAMERASETTINGS")));
    auto field = [w](const char *name) {
        auto *f = new QLineEdit(w);
        f->setObjectName(QLatin1String(name));
        SelectOnEntry::install(f);
        return f;
    };
    auto combo = [w](const char *name) {
        auto *c = new QComboBox(w);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    lblSlate = new QLabel(w);
    lblShootDay = new QLabel(w);
    lblInstructions = new QLabel(w);
    lblInstructions->setWordWrap(true);
    cmbCamera = combo("cmbCamera");
    cmbMode = combo("cmbMode");
    cmbSetup = combo("cmbSetup");
    clrLineColor = new CameraLineColorWell(w);
    tfCameraRoll = field("tfCameraRoll");
    tfSoundRoll = field("tfSoundRoll");
    tfClipNumber = field("tfClipNumber");
    cmbShotLook = combo("cmbShotLook");
    cmbShutter = combo("cmbShutter");
    cmbFrameRate = combo("cmbFrameRate");
    cmbFOrTStop = combo("cmbFOrTStop");
    cmbISO = combo("cmbISO");
    cmbColorTemperature = combo("cmbColorTemperature");
    tfEditorDescription = field("tfEditorDescription");
    tfShotDescription = field("tfShotDescription");
    tfEffects = field("tfEffects");
    chkVFXShot = new QCheckBox(localized(QStringLiteral("VFX Shot")), w);
    tfVFX = field("tfVFX");
    tfInterocular = field("tfInterocular");
    tfInclination = field("tfInclination");
    tfTilt = field("tfTilt");
    tfGPS = field("tfGPS");
    tfLens = field("tfLens");
    tfLensHeight = field("tfLensHeight");
    tfFilter = field("tfFilter");
    tfCharacterDistance = field("tfCharacterDistance");
    cmdCopy = new QPushButton(localized(QStringLiteral("Copy")), w);
    cmdDone = new QPushButton(localized(QStringLiteral("Done")), w);
    cmdDeleteCamera = new QPushButton(localized(QStringLiteral("Delete Camera")), w);
    // a rolling camera is never deleted
    cmdDeleteCamera->setVisible(!(shotWindow_ && shotWindow_->takeRolling()));

    auto *form = new QFormLayout;
    form->addRow(localized(QStringLiteral("Slate")), lblSlate);
    form->addRow(localized(QStringLiteral("Shoot Day")), lblShootDay);
    form->addRow(localized(QStringLiteral("Camera")), cmbCamera);
    form->addRow(localized(QStringLiteral("Mode")), cmbMode);
    form->addRow(localized(QStringLiteral("Setup")), cmbSetup);
    form->addRow(localized(QStringLiteral("Line Color")), clrLineColor);
    form->addRow(localized(QStringLiteral("Camera Roll")), tfCameraRoll);
    form->addRow(localized(QStringLiteral("Sound Roll")), tfSoundRoll);
    // The label is a member, not a plain string given to addRow(), because fill() has to hide it
    // together with its field.
    lblClipNumber = new QLabel(localized(QStringLiteral("Clip Number")), w);
    form->addRow(lblClipNumber, tfClipNumber);
    form->addRow(localized(QStringLiteral("Shot Look")), cmbShotLook);
    form->addRow(localized(QStringLiteral("Shutter")), cmbShutter);
    form->addRow(localized(QStringLiteral("Frame Rate")), cmbFrameRate);
    form->addRow(localized(QStringLiteral("F/T Stop")), cmbFOrTStop);
    form->addRow(localized(QStringLiteral("ISO")), cmbISO);
    form->addRow(localized(QStringLiteral("Color Temp.")), cmbColorTemperature);
    auto *editorRow = new QHBoxLayout;
    editorRow->addWidget(tfEditorDescription, 1);
    editorRow->addWidget(cmdCopy);
    // Kept for the same reason: hiding the editor description means hiding its label, its field
    // and the Copy button one by one.
    lblEditorDescription = new QLabel(localized(QStringLiteral("Editor Description")), w);
    form->addRow(lblEditorDescription, editorRow);
    form->addRow(localized(QStringLiteral("Shot Description")), tfShotDescription);
    form->addRow(localized(QStringLiteral("Lens")), tfLens);
    form->addRow(localized(QStringLiteral("Filter")), tfFilter);
    form->addRow(localized(QStringLiteral("Lens Height")), tfLensHeight);
    form->addRow(localized(QStringLiteral("Distance")), tfCharacterDistance);
    form->addRow(localized(QStringLiteral("Interocular")), tfInterocular);
    form->addRow(localized(QStringLiteral("Inclination")), tfInclination);
    form->addRow(localized(QStringLiteral("Tilt")), tfTilt);
    form->addRow(localized(QStringLiteral("GPS")), tfGPS);
    form->addRow(localized(QStringLiteral("Effects")), tfEffects);
    form->addRow(chkVFXShot, tfVFX);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdDeleteCamera);
    buttons->addStretch();
    buttons->addWidget(cmdDone);
    auto *layout = new QVBoxLayout(w);
    layout->addWidget(lblInstructions);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // activated comes from a user's choice and not from setCurrentIndex(), so refilling a combo
    // from code never stores anything. Code that wants a selection stored has to call
    // comboBoxSelectionDidChange() itself.
    for (QComboBox *c : {cmbCamera, cmbMode, cmbSetup, cmbShotLook, cmbShutter, cmbFrameRate, cmbFOrTStop,
                         cmbISO, cmbColorTemperature})
        connect(c, &QComboBox::activated, this, [this, c] {
            guarded(QStringLiteral("comboBoxSelectionDidChange:"), [&] { comboBoxSelectionDidChange(c); });
        });
    for (QLineEdit *f :
         {tfCameraRoll, tfSoundRoll, tfClipNumber, tfEditorDescription, tfShotDescription, tfEffects, tfVFX,
          tfInterocular, tfInclination, tfTilt, tfGPS, tfLens, tfLensHeight, tfFilter, tfCharacterDistance})
        connect(f, &QLineEdit::editingFinished, this, [this, f] {
            // editingFinished also fires when the focus merely passes through a field. setText()
            // clears the modified flag, so text shown by the code is not taken for an edit; only
            // typing counts.
            if (!f->isModified())
                return;
            // Cleared before the handler runs, because Return followed by the loss of focus, or an
            // alert opened by the handler, can fire editingFinished again for the same edit.
            f->setModified(false);
            guarded(QStringLiteral("controlTextDidEndEditing:"), [&] { controlTextDidEndEditing(f); });
        });
    // The camera and setup combos are left out: they accept existing rows only.
    for (QComboBox *c :
         {cmbMode, cmbShotLook, cmbShutter, cmbFrameRate, cmbFOrTStop, cmbISO, cmbColorTemperature}) {
        // a title may be typed: one no entry has is offered for adding when the editing ends
        c->setEditable(true);
        // With another policy Qt could insert the typed text as a row by itself. That row would
        // have no entry in the lookup list, and the index mapping used by chosen() would break.
        c->setInsertPolicy(QComboBox::NoInsert);
        connect(c->lineEdit(), &QLineEdit::editingFinished, this, [this, c] {
            // Picking a row sets the text from code and leaves the flag clear, so a list choice
            // arrives through activated alone and typed text through here.
            if (!c->lineEdit()->isModified())
                return;
            c->lineEdit()->setModified(false);
            guarded(QStringLiteral("controlTextDidEndEditing:"), [&] { comboBoxTextDidEndEditing(c); });
        });
    }
    // clicked, unlike toggled, is not sent by setChecked(), so showing the stored flag in
    // showSettingTexts() does not write it back.
    connect(chkVFXShot, &QCheckBox::clicked, this,
            [this] { guarded(QStringLiteral("vfxShotChanged:"), [this] { vfxShotChanged(); }); });
    connect(cmdCopy, &QPushButton::clicked, this, [this] {
        guarded(QStringLiteral("copyEditorDescription:"), [this] { copyEditorDescription(); });
    });
    connect(cmdDeleteCamera, &QPushButton::clicked, this, [this] { deleteCamera(); });
    connect(cmdDone, &QPushButton::clicked, this, [this] {
        if (QWidget *focus = window()->focusWidget())
            focus->clearFocus(); // a field being edited ends its editing and stores
        close();
    });
    // Has to come after all widgets exist, since filling sets, hides and selects nearly every one
    // of them.
    guarded(QStringLiteral("initWithWindowNibName"), [this] { fill(); });
    return w;
}

// Shows the current state of the column, its camera, its setting and the slate. Without a column
// or a shot window the dialog stays blank, and the edit handlers make the same check before they
// store.
void CameraSettingsWindowController::fill()
{
    if (!column_ || !shotWindow_)
        return;
    skipIt_ = true;
    // The guard resets the flag even when something below throws. If it stayed set, the combo and
    // text handlers would ignore every later edit.
    const auto unskip = qScopeGuard([this] { skipIt_ = false; });
    lblInstructions->setText(localized(shotWindow_->takeRolling()
                                           ? QStringLiteral("ONDECKINSTRUCTIONSROLLINGTAKE")
                                           : QStringLiteral("ONDECKINSTRUCTIONS")));
    // Only the exact value "0" hides the row. An empty value or any other text leaves it shown.
    if (production_->settingValueForKey(KORVANEUseEditorDescriptionFlag) == QLatin1String("0")) {
        lblEditorDescription->hide();
        tfEditorDescription->hide();
        cmdCopy->hide();
    }
    // Text that is not a number converts to 0, so the field is hidden for "1" or " 1 " and shown
    // for an empty value, "0" or "yes".
    if (production_->settingValueForKey(KORVANEHideClipNumbers).trimmed().toLongLong() == 1) {
        lblClipNumber->hide();
        tfClipNumber->hide();
    }
    refreshLists();
    const auto shot = shotWindow_->currentShot();
    const auto camera = column_->camera();
    lblSlate->setText(shot ? shot->slates() : QString());
    // Without a shot the slate label is empty and the day label is left alone. A shot whose day is
    // not found also gets no day text.
    if (shot) {
        const auto day = production_->getStripBoardDayForUUID(shot->stripBoardDayUUID());
        if (day)
            lblShootDay->setText(
                QStringLiteral("%1 - %2").arg(day->title(), production_->titleForUnitUUID(day->unitUUID())));
    }
    tfCameraRoll->setText(column_->cameraRoll() ? column_->cameraRoll()->rollNumber() : QString());
    tfSoundRoll->setText(column_->soundRoll());
    tfClipNumber->setText(column_->clipNumber());
    // Must run before the setup combo is filled, because the rows and the selection below are both
    // read from possibleSetups_.
    buildPossibleSetups();
    {
        const QSignalBlocker block(cmbSetup);
        cmbSetup->clear();
        // This extra row moves every setup down by one: possibleSetups_.at(0) is row 1. The setup
        // branch of comboBoxSelectionDidChange() subtracts the one again.
        cmbSetup->addItem(localized(QStringLiteral("None")));
        for (const auto &r : std::as_const(possibleSetups_))
            cmbSetup->addItem(r->shot ? r->shot->slates() : QString());
        // Stays at -1 if there is no camera, or if the camera's stored setup is not among the
        // possible ones. The combo then shows neither "None" nor a wrong slate.
        cmbSetup->setCurrentIndex(-1);
        if (camera && camera->setupUUID().isEmpty())
            cmbSetup->setCurrentIndex(0);
        else if (camera)
            for (int i = 0; i < possibleSetups_.size(); ++i)
                if (possibleSetups_.at(i)->camera &&
                    possibleSetups_.at(i)->camera->cameraUUID() == camera->setupUUID()) {
                    // A match at list index 2 selects row 3, as row 0 is "None".
                    cmbSetup->setCurrentIndex(i + 1);
                    break;
                }
    }
    showSettingTexts();
    clrLineColor->setCamera(production_, camera);
}

// Copies the setting's texts and VFX flag into the fields. controlTextDidEndEditing() later writes
// all these text fields back together, so a text missing here would be overwritten by an empty
// field at the first edit of another one.
void CameraSettingsWindowController::showSettingTexts()
{
    const auto s = column_->cameraSetting();
    if (!s)
        return;
    tfEditorDescription->setText(s->editorDescription());
    tfShotDescription->setText(s->shotDescription());
    tfEffects->setText(s->effectsNotes());
    chkVFXShot->setChecked(s->vFXFlag());
    tfVFX->setText(s->vFXNotes());
    tfInterocular->setText(s->interocular());
    tfInclination->setText(s->inclination());
    tfTilt->setText(s->tilt());
    tfGPS->setText(s->gPS());
    tfLens->setText(s->lens());
    tfLensHeight->setText(s->lensHeight());
    tfFilter->setText(s->filter());
    tfCharacterDistance->setText(s->characterDistance());
}

// Reloads the nine lookup lists and selects what is stored. The camera type and mode come from the
// camera, the other seven from its setting; a missing record gives an empty UUID and so no
// selection. Also used to undo typed text when the user declines to add it.
void CameraSettingsWindowController::refreshLists()
{
    Production &p = *production_;
    const auto camera = column_->camera();
    const auto s = column_->cameraSetting();
    refreshLookup(
        cameraTypes_, cmbCamera, [&](auto &l) { p.retainCameraTypesAll(l); }, false,
        camera ? camera->cameraTypeUUID() : QString());
    refreshLookup(
        cameraModeTypes_, cmbMode, [&](auto &l) { p.retainCameraModeTypesAll(l); }, true,
        camera ? camera->cameraModeTypeUUID() : QString());
    refreshLookup(
        shotLookTypes_, cmbShotLook, [&](auto &l) { p.retainShotLookTypesAll(l); }, false,
        s ? s->shotLookTypeUUID() : QString());
    refreshLookup(
        shutterAngleTypes_, cmbShutter, [&](auto &l) { p.retainShutterAngleTypesAll(l); }, true,
        s ? s->shutterAngleTypeUUID() : QString());
    refreshLookup(
        frameRateTypes_, cmbFrameRate, [&](auto &l) { p.retainFrameRateTypesAll(l); }, true,
        s ? s->frameRateTypeUUID() : QString());
    refreshLookup(
        fOrTStopTypes_, cmbFOrTStop, [&](auto &l) { p.retainFOrTStopTypesAll(l); }, true,
        s ? s->fOrTStopTypeUUID() : QString());
    refreshLookup(
        isoTypes_, cmbISO, [&](auto &l) { p.retainISOTypesAll(l); }, true, s ? s->iSOTypeUUID() : QString());
    refreshLookup(
        colorTemperatureTypes_, cmbColorTemperature, [&](auto &l) { p.retainColorTemperatureTypesAll(l); },
        true, s ? s->colorTemperatureTypeUUID() : QString());
}

void CameraSettingsWindowController::retainPossibleSetups(Production &production, const Shot &shot,
                                                          const Camera &camera,
                                                          RecordList<CompleteClip> &setups)
{
    // only the slates before this one, each by its first clip on a camera of this camera's type
    production.retainSetupsBeforeShotForCameraTypeUUID(setups, shot, camera.cameraTypeUUID());
}

void CameraSettingsWindowController::buildPossibleSetups()
{
    // The old setups are handed back before the list is cleared, since clearing first would lose
    // the pointers needed for that. Without a shot or camera the list stays empty, and the combo
    // offers only "None".
    production_->releaseCompleteClipsAlsoDeleting(possibleSetups_, false);
    possibleSetups_.clear();
    const auto shot = shotWindow_->currentShot();
    const auto camera = column_->camera();
    if (shot && camera)
        retainPossibleSetups(*production_, *shot, *camera, possibleSetups_);
}

// True if a take of this slate uses the column's current setting and its clip has a recorded time
// above zero. Settings are compared by UUID, so separate objects for the same record match. A take
// with no clip, or one with recorded time 0, does not count.
bool CameraSettingsWindowController::slateHasRecordedTakeWithSetting() const
{
    const auto s = column_->cameraSetting();
    if (!s)
        return false;
    for (const auto &r : shotWindow_->takesThisSlate())
        if (r->cameraSetting && r->cameraSetting->cameraSettingUUID() == s->cameraSettingUUID() && r->clip &&
            r->clip->recordedTime() > 0)
            return true;
    return false;
}

// Inserts a new setting with the values of the column's current one and makes it the column's
// setting. Takes that refer to the old record keep it unchanged. The column must have a setting,
// and callers have a transaction open so that the copy and the edit that follows are committed
// together. References to the setting taken before the call still mean the old record.
void CameraSettingsWindowController::copySetting(bool registered)
{
    const auto old = column_->cameraSetting();
    auto copy = std::make_shared<CameraSetting>();
    copy->copyCameraSetting(old);
    // The copied value would mark the new record as used. With 0, the next change goes straight
    // into this copy and does not make another one.
    copy->setLastUsedInTake(0);
    copy->setProductionUUID(production_->productionUUID());
    copy->insertIntoDatabase(production_->database(), true);
    holdRecord(copy);
    if (registered) {
        // A registered copy goes on the shot window's list, which is handed back with that
        // window's other records. Otherwise the copy is not listed, and the old setting is given
        // back here instead.
        shotWindow_->tmpCameraSettings().append(copy);
    } else {
        RecordList<CameraSetting> giveBack{old};
        production_->releaseCameraSettingsAlsoDeleting(giveBack, false);
    }
    column_->setCameraSetting(copy);
}

// Stores the row chosen in a combo. Camera type, mode and setup belong to the camera and have
// branches of their own; the remaining combos change the setting and share the code at the end.
// Called for user choices and by comboBoxTextDidEndEditing() after it adds an entry.
void CameraSettingsWindowController::comboBoxSelectionDidChange(QComboBox *comboBox)
{
    if (skipIt_ || !column_ || !shotWindow_)
        return;
    const auto camera = column_->camera();
    // Asked before anything changes, while the column still has the setting the takes were shot
    // with. After a copy the answer would be about the new record.
    const bool recorded = slateHasRecordedTakeWithSetting();
    // The returns that come before a commit() all precede the first write, so leaving early drops
    // no change.
    Transaction transaction(production_->database(), Transaction::Kind::Immediate);
    if (comboBox == cmbCamera) {
        const auto type = chosen(cameraTypes_, cmbCamera);
        if (!type || !camera)
            return;
        camera->setCameraTypeUUID(type->cameraTypeUUID());
        camera->setCameraTypeTitle(type->title());
        if (type->lineStyle() == 1)
            camera->setShareHeadingWithCameraUUID(QString());
        camera->save();
        // A change of camera type also changes the roll, since the old roll belonged to the
        // previous type. If the new type has none yet, the result is null: the column loses its
        // roll, the field empties and the clips below get an empty roll UUID.
        const auto roll = production_->lastCameraRollForCameraType(camera->cameraTypeUUID());
        column_->setCameraRoll(roll);
        tfCameraRoll->setText(roll ? roll->rollNumber() : QString());
        // the slate's takes of this camera, those logged included, take the roll of the new body
        for (const auto &r : shotWindow_->takesThisSlate())
            if (r->camera && r->camera->cameraUUID() == camera->cameraUUID() && r->clip) {
                r->clip->setCameraRollUUID(roll ? roll->cameraRollUUID() : QString());
                // The row's own roll pointer is changed along with the clip's UUID, so the rows in
                // memory agree with what is saved.
                r->cameraRoll = roll;
                r->clip->save();
            }
        // Committed before the notification, so observers that read the database find the new
        // values.
        transaction.commit();
        clrLineColor->setCamera(production_, camera); // without a colour of its own: the new body's
        NotificationCenter::defaultCenter().post(KorvaneShotChangedInShotWindowNotification,
                                                 shotWindow_->currentShot());
        return;
    }
    if (comboBox == cmbMode) {
        const auto mode = chosen(cameraModeTypes_, cmbMode);
        if (!mode || !camera)
            return;
        // The mode is kept in the camera, so this alone needs no copy of the setting. A copy is
        // made only when a description is about to be filled in.
        camera->setCameraModeTypeUUID(mode->cameraModeTypeUUID());
        camera->save();
        if (column_->cameraSetting()) {
            const auto current = column_->cameraSetting();
            // Worked out before any copy and used again for the save. If both descriptions already
            // have text, the setting is neither copied nor saved.
            const bool fills = current->shotDescription().isEmpty() || current->editorDescription().isEmpty();
            // An empty description takes the mode's title; the takes shot with the setting keep theirs, so a
            // recorded take's setting is copied first, as for a list choice.
            if (fills && recorded && current->lastUsedInTake() == 1)
                copySetting(true);
            // Read again because copySetting() may just have replaced the column's setting;
            // writing to current would change the one the recorded takes use.
            const auto s = column_->cameraSetting();
            if (s->shotDescription().isEmpty()) {
                // Each description is filled on its own. With the mode "Steadicam", an empty shot
                // description and the editor description "Wide", the first becomes "Steadicam" and
                // the second stays "Wide".
                s->setShotDescription(mode->title());
                tfShotDescription->setText(mode->title());
            }
            if (s->editorDescription().isEmpty()) {
                s->setEditorDescription(mode->title());
                tfEditorDescription->setText(mode->title());
            }
            if (fills)
                s->save();
        }
        transaction.commit();
        NotificationCenter::defaultCenter().post(KorvaneShotChangedInShotWindowNotification,
                                                 shotWindow_->currentShot());
        return;
    }
    if (comboBox == cmbSetup) {
        const int i = cmbSetup->currentIndex();
        if (i < 0 || !camera)
            return;
        const auto &setups = possibleSetups_;
        // Row 0 is "None" and stores an empty UUID; row 3 stores the camera of setups.at(2). A row
        // beyond the list, or a setup without a camera, is stored as none too.
        camera->setSetupUUID(i == 0 || i > setups.size() || !setups.at(i - 1)->camera
                                 ? QString()
                                 : setups.at(i - 1)->camera->cameraUUID());
        camera->save();
        transaction.commit();
        NotificationCenter::defaultCenter().post(KorvaneShotChangedInShotWindowNotification,
                                                 shotWindow_->currentShot());
        return;
    }
    // The remaining combos all change the setting, so without one there is nothing to store.
    if (!column_->cameraSetting())
        return;
    QString uuid;
    // Kept beyond its branch because the descriptions below need the title of the look as well as
    // its UUID.
    std::shared_ptr<ShotLookType> look;
    if (comboBox == cmbShotLook) {
        look = chosen(shotLookTypes_, cmbShotLook);
        uuid = look ? look->shotLookTypeUUID() : QString();
    } else if (comboBox == cmbShutter) {
        const auto e = chosen(shutterAngleTypes_, cmbShutter);
        uuid = e ? e->uuid() : QString();
    } else if (comboBox == cmbFrameRate) {
        const auto e = chosen(frameRateTypes_, cmbFrameRate);
        uuid = e ? e->uuid() : QString();
    } else if (comboBox == cmbFOrTStop) {
        const auto e = chosen(fOrTStopTypes_, cmbFOrTStop);
        uuid = e ? e->uuid() : QString();
    } else if (comboBox == cmbISO) {
        const auto e = chosen(isoTypes_, cmbISO);
        uuid = e ? e->uuid() : QString();
    } else if (comboBox == cmbColorTemperature) {
        const auto e = chosen(colorTemperatureTypes_, cmbColorTemperature);
        uuid = e ? e->uuid() : QString();
    } else {
        return;
    }
    if (uuid.isEmpty())
        return; // a change that leaves nothing chosen stores nothing
    // the takes shot with the setting keep it: a recorded take's setting is copied first
    if (recorded && column_->cameraSetting()->lastUsedInTake() == 1)
        copySetting(true);
    // Fetched after the possible copy, so the change lands in the copy and not in the setting of
    // the recorded takes.
    const auto s = column_->cameraSetting();
    if (comboBox == cmbShotLook) {
        s->setShotLookTypeUUID(uuid);
        const auto mode =
            camera ? production_->getCameraModeTypeForUUID(camera->cameraModeTypeUUID()) : nullptr;
        // Adds the look to a description without touching text the user wrote. With mode
        // "Steadicam" and look "Close Up", an empty text becomes "Close Up", "Steadicam" becomes
        // "Steadicam - Close Up", and "Over shoulder" stays. A second look does not replace the
        // first, because the text no longer equals the mode's title. look is not null here:
        // without one the uuid was empty and the method has returned.
        auto described = [&](const QString &text) {
            if (text.isEmpty())
                return look->title();
            if (mode && text == mode->title())
                return QStringLiteral("%1 - %2").arg(text, look->title());
            return text;
        };
        s->setShotDescription(described(s->shotDescription()));
        s->setEditorDescription(described(s->editorDescription()));
        // The fields must follow the record, because the next text edit stores every field and
        // would otherwise put the old descriptions back.
        tfShotDescription->setText(s->shotDescription());
        tfEditorDescription->setText(s->editorDescription());
    } else if (comboBox == cmbShutter) {
        s->setShutterAngleTypeUUID(uuid);
    } else if (comboBox == cmbFrameRate) {
        s->setFrameRateTypeUUID(uuid);
    } else if (comboBox == cmbFOrTStop) {
        s->setFOrTStopTypeUUID(uuid);
    } else if (comboBox == cmbISO) {
        s->setISOTypeUUID(uuid);
    } else {
        // Only the colour temperature combo can get here, as any other sender returned while the
        // UUID was being chosen.
        s->setColorTemperatureTypeUUID(uuid);
    }
    s->save();
    transaction.commit();
    NotificationCenter::defaultCenter().post(KorvaneShotChangedInShotWindowNotification,
                                             shotWindow_->currentShot());
}

// Stores a finished text edit. Camera roll, sound roll and clip number go to the column; every
// other field is a text of the setting, which may have to be copied first so that earlier takes
// keep theirs.
void CameraSettingsWindowController::controlTextDidEndEditing(QLineEdit *field)
{
    if (skipIt_ || !column_ || !shotWindow_)
        return;
    if (field == tfCameraRoll) {
        const QString text = tfCameraRoll->text();
        if (text.isEmpty()) {
            // If the column has no roll, an empty field already shows the truth, and neither an
            // alert nor a change is needed.
            if (column_->cameraRoll()) {
                // The column keeps a roll: an empty one is refused, and the roll shown again.
                Alerts::alert(AlertWindowController::messageOnly, localized(QStringLiteral("CAMERAROLL")),
                              localized(QStringLiteral("The camera roll cannot be empty. Type the roll's "
                                                       "number, or a new one to start a roll.")),
                              {localized(QStringLiteral("OK"))});
                tfCameraRoll->setText(column_->cameraRoll()->rollNumber());
            }
            return;
        }
        // A number already known takes the existing roll. Only an unknown one creates a record,
        // with the type of this column's camera, or an empty type if there is no camera.
        auto roll = production_->cameraRollForRollNumber(text);
        if (!roll) {
            roll = std::make_shared<CameraRoll>();
            roll->setRollNumber(text);
            roll->setCameraTypeUUID(column_->camera() ? column_->camera()->cameraTypeUUID() : QString());
            roll->setProductionUUID(production_->productionUUID());
            roll->insertIntoDatabase(production_->database(), true);
        }
        column_->setCameraRoll(roll);
        return;
    }
    if (field == tfSoundRoll) {
        // The sound roll is common to all cameras: it is saved as a production setting and given
        // to every column of the script pane, while the camera roll and clip number change this
        // column alone.
        production_->setSettingValueForKey(tfSoundRoll->text(), lastSoundRollKey);
        for (CameraLineViewController *c : shotWindow_->shotScriptViewController()->cameraLineViews())
            c->setSoundRoll(tfSoundRoll->text());
        return;
    }
    if (field == tfClipNumber) {
        column_->setClipNumber(tfClipNumber->text());
        return;
    }
    if (!column_->cameraSetting())
        return;
    // one of the setting's texts: all of them are stored
    const auto old = column_->cameraSetting();
    const auto &slate = shotWindow_->takesThisSlate();
    // sharing counts the rows that use this setting, whereas recorded looks at every row of the
    // slate, whichever setting it has. This is a wider test than
    // slateHasRecordedTakeWithSetting().
    int sharing = 0;
    bool recorded = false;
    for (const auto &r : slate) {
        if (r->cameraSetting && r->cameraSetting->cameraSettingUUID() == old->cameraSettingUUID())
            ++sharing;
        recorded = recorded || (r->clip && r->clip->recordedTime() > 0);
    }
    Transaction transaction(production_->database(), Transaction::Kind::Immediate);
    // If nothing on the slate is recorded, the setting is edited in place, even when several rows
    // share it.
    if (recorded) {
        if (!shotWindow_->takeRolling()) {
            // Between takes, one row using the setting is enough to need a copy. If no row uses
            // it, the column's setting can be changed directly.
            if (sharing >= 1)
                copySetting(false);
        } else {
            // Compares the first and last rows only, which relies on the rows being in take order.
            // Two cameras rolling on take 1 give two rows with the same number and count as one
            // take.
            const bool oneTake = !slate.isEmpty() && slate.front()->take && slate.back()->take &&
                                 slate.front()->take->takeNumber() == slate.back()->take->takeNumber();
            // Example: takes 1 and 2 share a setting and take 2 is rolling. sharing is 2 and the
            // numbers differ, so a copy is made; take 2 moves to it and take 1 keeps the old
            // texts. On a first take the edit goes straight into the setting.
            if (!oneTake && sharing >= 2) {
                copySetting(false);
                // the rolling take (the last row with the old setting) takes the copy; earlier takes keep
                // the old one
                for (auto it = slate.rbegin(); it != slate.rend(); ++it) {
                    const auto &r = *it;
                    if (r->cameraSetting &&
                        r->cameraSetting->cameraSettingUUID() == old->cameraSettingUUID()) {
                        r->cameraSetting = column_->cameraSetting();
                        // The row's pointer lives only in memory. The take's link record has to be
                        // saved with the new UUID as well, or the stored take would still refer to
                        // the old setting.
                        if (r->takeCameraSetting) {
                            r->takeCameraSetting->setCameraSettingUUID(
                                column_->cameraSetting()->cameraSettingUUID());
                            r->takeCameraSetting->save();
                        }
                        // Stops after the last matching row; going on would move the earlier takes
                        // to the copy too.
                        break;
                    }
                }
            }
        }
    }
    const auto s = column_->cameraSetting();
    // Every text is taken from its field, not just the edited one, so the fields must agree with
    // the record at all times. The VFX flag is missing here because vfxShotChanged() stores it.
    s->setEditorDescription(tfEditorDescription->text());
    s->setShotDescription(tfShotDescription->text());
    s->setEffectsNotes(tfEffects->text());
    s->setVFXNotes(tfVFX->text());
    s->setInterocular(tfInterocular->text());
    s->setInclination(tfInclination->text());
    s->setTilt(tfTilt->text());
    s->setGPS(tfGPS->text());
    s->setLensHeight(tfLensHeight->text());
    s->setCharacterDistance(tfCharacterDistance->text());
    s->setLens(tfLens->text());
    s->setFilter(tfFilter->text());
    s->save();
    transaction.commit();
    // Runs after the commit, so the refreshed takes show the stored texts and any setting just
    // swapped in.
    shotWindow_->refreshTakes();
}

// Handles a title typed into an editable combo: asks whether to add it as a lookup entry, and on
// Added puts it in the window's list and the combo, then stores it like an ordinary choice. Blank
// text is ignored and leaves the stored value alone.
void CameraSettingsWindowController::comboBoxTextDidEndEditing(QComboBox *comboBox)
{
    if (skipIt_ || comboBox->currentText().trimmed().isEmpty())
        return;
    using Kind = LookupListAddition::Kind;
    std::optional<Kind> kind;
    // The window's own list of the kind takes the new item too, last, as the combo shows it.
    std::function<void(const std::shared_ptr<Record> &)> keep;
    // The lists hold different record types, but the answer carries a plain Record. This makes a
    // function that remembers the right list and casts the item to that list's type; an item of
    // another type is not appended.
    auto keepIn = [&](auto &list) {
        keep = [&list](const std::shared_ptr<Record> &item) {
            using T = typename std::decay_t<decltype(list)>::value_type::element_type;
            if (auto typed = std::dynamic_pointer_cast<T>(item)) {
                appendHeld(list, typed);
            }
        };
    };
    if (comboBox == cmbMode) {
        kind = Kind::CameraMode;
        keepIn(cameraModeTypes_);
    } else if (comboBox == cmbShotLook) {
        kind = Kind::ShotLook;
        keepIn(shotLookTypes_);
    } else if (comboBox == cmbShutter) {
        kind = Kind::ShutterAngle;
        keepIn(shutterAngleTypes_);
    } else if (comboBox == cmbFOrTStop) {
        kind = Kind::FOrTStop;
        keepIn(fOrTStopTypes_);
    } else if (comboBox == cmbFrameRate) {
        kind = Kind::FrameRate;
        keepIn(frameRateTypes_);
    } else if (comboBox == cmbISO) {
        kind = Kind::ISO;
        keepIn(isoTypes_);
    } else if (comboBox == cmbColorTemperature) {
        kind = Kind::ColorTemperature;
        keepIn(colorTemperatureTypes_);
    } else {
        return;
    }
    const QString title = comboBox->currentText();
    const LookupListAddition::Answer answer = LookupListAddition::ask(*production_, *kind, title);
    switch (answer.outcome) {
    case LookupListAddition::Outcome::Known:
        return; // an entry already: only a choice from the list changes the stored value
    case LookupListAddition::Outcome::Declined:
        // Reloading selects the stored UUIDs again in all the combos. For the other kinds the
        // typed text is just cleared, and the combo stays empty although a value may be stored.
        if (comboBox == cmbMode || comboBox == cmbShotLook)
            refreshLists(); // the stored value is shown again
        else
            comboBox->setEditText(QString()); // the stored value stays as it was
        return;
    case LookupListAddition::Outcome::Added:
        break;
    }
    // The list must grow before the selection is handled, because chosen() finds the entry by row
    // number. With 5 entries the new item is list index 5, and the row added below is row 5 as
    // well.
    keep(answer.item);
    {
        const QSignalBlocker block(comboBox);
        comboBox->addItem(title);
        comboBox->setCurrentIndex(comboBox->count() - 1);
    }
    // setCurrentIndex() does not send activated, so the handler is called directly.
    comboBoxSelectionDidChange(comboBox); // the new entry is stored as a choice would be
    // Comes last, when the entry is already in this window's list and the choice has been handled.
    LookupListAddition::announce(*kind, this);
}

// Stores the check box in the setting. A setting marked as used is copied first, without asking
// whether a recorded take has it, which is a stricter rule than for the list choices. The copy
// starts out unmarked, so the next click changes it in place.
void CameraSettingsWindowController::vfxShotChanged()
{
    if (!column_ || !column_->cameraSetting())
        return;
    Transaction transaction(production_->database(), Transaction::Kind::Immediate);
    if (column_->cameraSetting()->lastUsedInTake() != 0)
        copySetting(true);
    column_->cameraSetting()->setVFXFlag(chkVFXShot->isChecked());
    column_->cameraSetting()->save();
    transaction.commit();
}

// Makes the shot description equal to the editor description. The text comes from the field and
// both are stored, so the record gets what the user sees. A setting marked as used is copied
// first, as for the VFX flag.
void CameraSettingsWindowController::copyEditorDescription()
{
    if (!column_ || !column_->cameraSetting())
        return;
    Transaction transaction(production_->database(), Transaction::Kind::Immediate);
    if (column_->cameraSetting()->lastUsedInTake() != 0)
        copySetting(true);
    const auto s = column_->cameraSetting();
    s->setEditorDescription(tfEditorDescription->text());
    s->setShotDescription(tfEditorDescription->text());
    // Updates the shot description field too, so a later edit of another text does not write the
    // old one back.
    tfShotDescription->setText(tfEditorDescription->text());
    s->save();
    transaction.commit();
}

int CameraSettingsWindowController::runModal()
{
    // Makes sure the dialog exists before dialog_ is used on the next line.
    window();
    return ModalRunner::current().runDialog(dialog_, windowNibName());
}

void CameraSettingsWindowController::windowWillClose()
{
    // done() hides the dialog, so a second close finds it invisible and does nothing. The same
    // test covers a window that was built but never shown.
    if (dialog_ && dialog_->isVisible())
        dialog_->done(0); // Done, closing or deleting the camera ends the modal run
}

// Builds the question without running it; the caller runs and closes it. No is the first button
// and Yes the second, and deleteCamera() relies on that order when it compares the answer with 2.
AlertWindowController *CameraSettingsWindowController::makeDeleteCameraAlert(const QString &cameraTypeTitle)
{
    auto *alert = new AlertWindowController(
        QStringLiteral("AlertWindowController"), AlertWindowController::messageOnly,
        localized(QStringLiteral("MESSAGE127TITLE")),
        localized(QStringLiteral("MESSAGE127")).arg(cameraTypeTitle), localized(QStringLiteral("NO")),
        localized(QStringLiteral("YES")), QString(), 1, 1, false);
    // Escape answers with the first button, No, so dismissing the question deletes nothing.
    alert->setEscapeButton(1);
    return alert;
}

void CameraSettingsWindowController::deleteCamera()
{
    // The button's visibility was decided when the window was built, so whether a take is rolling
    // is asked again here.
    if (!column_ || !shotWindow_ || shotWindow_->takeRolling())
        return;
    AlertWindowController *alert =
        makeDeleteCameraAlert(column_->camera() ? column_->camera()->cameraTypeTitle() : QString());
    const int answer = alert->runModal();
    alert->close();
    if (answer != 2)
        return;
    auto *column = column_;
    // Cleared before the deletion, with the pointer kept in a local for the call. Edits that end
    // while the column is removed or the window closes then find no column and store nothing to a
    // camera that is going away.
    column_ = nullptr; // the column goes with its camera
    shotWindow_->deleteCameraFromShot(column);
    if (isWindowLoaded())
        close();
}
