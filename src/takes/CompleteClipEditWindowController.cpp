/*
 * Edits one clip together with its shot, take, camera and camera setting, storing each change as
 * it is made instead of waiting for Done. The constructor finds the clip's row in the list it is
 * given and loads the window; loadWindow builds and connects the controls and then has fill show
 * the records. Choices arrive in comboBoxSelectionDidChange and typed text in
 * controlTextDidEndEditing, and both pass most values to edits_ with allClips_ and row_. skipIt_
 * and signal blockers keep a list being reloaded from being taken for an edit. Lookup records are
 * held until their list is reloaded or releaseLists hands them back. Done, Escape and closing lead
 * to endEditing, which stores the field still being typed in.
 */
#include "takes/CompleteClipEditWindowController.h"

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
#include "platform/data/records/Take.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "platform/util/DateUtil.h"
#include "platform/util/StringUtil.h"
#include "takes/CameraLineColorWell.h"
#include "takes/CameraSettingsWindowController.h"
#include "takes/TakeTableCellIdentifier.h"
#include "ui/Alerts.h"
#include "ui/SelectOnEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// These are the stored texts of ClipStatus, in the order of the items of cmbStatus, so an index
// chosen there is an index here. The box itself shows the localized upper-case form.
const char *const statuses[] = {"Active", "Circle", "Hold", "Ignore"};

// Reloads a list into its combo box: the records handed back and fetched again, sorted, the current item
// (by UUID) selected, or none with an empty text.
template <class T, class Retain, class Sort, class Text>
void reloadList(RecordList<T> &list, QComboBox *combo, Retain retain, Sort sort, Text text,
                const QString *current)
{
    // Clearing and refilling moves the current index, and the blocker keeps the box from reporting
    // that. The old records are handed back before list.clear() drops the pointers to them.
    const QSignalBlocker block(combo);
    releaseRecords(list, false);
    list.clear();
    combo->clear();
    retain(list);
    sort(list);
    for (const auto &item : std::as_const(list))
        combo->addItem(text(*item));
    // A QComboBox makes the first item added to an empty box current. Without this line a record
    // with no stored UUID would seem to have the first title of the list.
    combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->setEditText(QString());
    // Null means there is no record to take a UUID from. An empty UUID, or one that is not in the
    // list, ends the same way: nothing is selected.
    if (!current)
        return;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (!current->isEmpty() && list.at(i)->uuid() == *current) {
            combo->setCurrentIndex(int(i));
            return;
        }
}

template <class T> auto byTitle()
{
    return [](RecordList<T> &list) { sortRecords(list, sortByTitle<T>); };
}
template <class T> auto bySortOrder()
{
    return [](RecordList<T> &list) { sortRecords(list, sortBySortOrder<T>); };
}
template <class T> QString titleOf(const T &item)
{
    return item.title();
}

// The record of a list chosen in its combo box, or null.
template <class T> std::shared_ptr<T> chosen(const RecordList<T> &list, const QComboBox *combo)
{
    // The index is the only link between box and list, so both must hold the same items in the
    // same order. No selection is -1 and gives null.
    const int i = combo->currentIndex();
    return i >= 0 && i < list.size() ? list.at(i) : nullptr;
}

bool hasDigit(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// Makes a start or end field wide enough for the longest text it shows in the locale: the short date of any
// day of the year, a blank and the time (the month names differ in length).
void fitForDateAndTime(QLineEdit *field, const QLocale &locale)
{
    const QFontMetrics metrics(field->font());
    int widest = 0;
    // Each day of 2026 is written in the stored form and measured as it would be displayed. The
    // first of May, for example, is tried as 05/01/2026 00:00:00.
    for (QDate day(2026, 1, 1); day.year() == 2026; day = day.addDays(1))
        widest = std::max(
            widest, metrics.horizontalAdvance(shortDateAndTimeFromStoredText(
                        day.toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" 00:00:00"), locale)));
    const QMargins margins = field->textMargins();
    // The frame counts on both sides. With no text margins and a frame of 2 the field becomes
    // widest + 4 + 4 + 2, ten pixels wider than its longest text.
    const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
    // the field's own inner margin (2 a side) and the cursor's width
    field->setMinimumWidth(widest + margins.left() + margins.right() + 2 * frame + 4 + 2);
}

} // namespace

// edits_ works on the raw pointer of the production, which production_ keeps alive. allClips_ is
// the window's own list, so a clip appended to it does not show up in the caller's.
CompleteClipEditWindowController::CompleteClipEditWindowController(const QString &windowNibName,
                                                                   std::shared_ptr<Production> production,
                                                                   std::shared_ptr<CompleteClip> completeClip,
                                                                   const RecordList<CompleteClip> &allClips,
                                                                   QObject *parent)
    : WindowController(windowNibName, parent), production_(std::move(production)),
      completeClip_(std::move(completeClip)), allClips_(allClips),
      edits_(production_.get(), QLocale(), TakeTableEdits::clipEditorRules())
{
    if (completeClip_) {
        // The pointers are compared, so another record object for the same clip counts as outside
        // the list. Appended to a list of three clips, this one gets row 3.
        row_ = allClips_.indexOf(completeClip_);
        if (row_ < 0) { // a clip outside the list: edited alone, carrying nothing
            allClips_ << completeClip_;
            row_ = allClips_.size() - 1;
        }
    }
    // Loading comes last, because fill shows the clip's position among allClips_ and so needs the
    // clip to be in the list.
    window();
}

CompleteClipEditWindowController::~CompleteClipEditWindowController()
{
    // An exception that left a destructor would end the program, so a failure while handing back
    // stops here.
    try {
        releaseLists();
    } catch (const std::exception &) {
        // handing back writes nothing
    }
}

void CompleteClipEditWindowController::releaseLists()
{
    // The hand-back needs the pointers, so it comes before the clearing. The lists end up empty,
    // which leaves a second call nothing to hand back.
    releaseRecords(cameraTypes_, false);
    releaseRecords(takeTypes_, false);
    releaseRecords(cameraModeTypes_, false);
    releaseRecords(shotLookTypes_, false);
    releaseRecords(shutterAngleTypes_, false);
    releaseRecords(selectTypes_, false);
    releaseRecords(shootDays_, false);
    releaseRecords(frameRateTypes_, false);
    releaseRecords(fOrTStopTypes_, false);
    releaseRecords(isoTypes_, false);
    releaseRecords(colorTemperatureTypes_, false);
    cameraTypes_.clear();
    takeTypes_.clear();
    cameraModeTypes_.clear();
    shotLookTypes_.clear();
    shutterAngleTypes_.clear();
    selectTypes_.clear();
    shootDays_.clear();
    frameRateTypes_.clear();
    fOrTStopTypes_.clear();
    isoTypes_.clear();
    colorTemperatureTypes_.clear();
    // The setups are complete clips and not single lookup records, so they go back through the
    // production's own method.
    production_->releaseCompleteClipsAlsoDeleting(possibleSetups_, false);
    possibleSetups_.clear();
}

int CompleteClipEditWindowController::tableNumber() const
{
    // editText gets this number along with the column name, so showAsWildTrack has to run before
    // any typed value of a wild track is stored.
    return wildTrack_ ? TakeTableCellIdentifier::TakesThisWildTrack : TakeTableCellIdentifier::TakesThisSlate;
}

// Turns the loaded take editor into the one for wild tracks: camera and slate controls are hidden,
// and Description and Zone rows are added to the clip panel. It needs the controls made by
// loadWindow and creates its two own controls on every call, so it is meant to be called once,
// after construction.
void CompleteClipEditWindowController::showAsWildTrack()
{
    wildTrack_ = true;
    dialog_->setWindowTitle(localized(QStringLiteral("Edit Wild Track")));
    for (QWidget *hidden : std::initializer_list<QWidget *>{
             lblCamera, cmbCamera, lblMode, cmbMode, lblSetup, cmbSetup, lblLineColor, clrLineColor,
             vCameraSettings, cmbTakeType, cmbShotType, chkTailSticks, chkTakeComplete, tfCameraRoll,
             tfClipNumber, lblClipNumber})
        hidden->hide();
    // These captions are kept in no member, so they are found by their text. It has to be the same
    // localized text that loadWindow gave them.
    for (QLabel *label : dialog_->findChildren<QLabel *>())
        if (label->buddy() == nullptr && (label->text() == localized(QStringLiteral("Take Type")) ||
                                          label->text() == localized(QStringLiteral("Shot Type")) ||
                                          label->text() == localized(QStringLiteral("Camera Roll"))))
            label->hide();
    tfDescription = new QLineEdit(vClip);
    tfDescription->setObjectName(QStringLiteral("tfDescription"));
    if (auto *grid = qobject_cast<QGridLayout *>(vClip->layout())) {
        // rowCount() is the first row below those in use, so the description lands under the
        // timecodes and the zone, added the same way, under the description.
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(localized(QStringLiteral("Description")), vClip), row, 0);
        grid->addWidget(tfDescription, row, 1, 1, 3);
    }
    if (completeClip_ && completeClip_->shot)
        tfDescription->setText(completeClip_->shot->description());
    // loadWindow connected its line edits before this field existed, so it needs a connection of
    // its own.
    connect(tfDescription, &QLineEdit::editingFinished, this, [this] {
        guarded(QStringLiteral("controlTextDidEndEditing:"),
                [this] { controlTextDidEndEditing(tfDescription); });
    });
    cmbZone = new QComboBox(vClip);
    cmbZone->setObjectName(QStringLiteral("cmbZone"));
    cmbZone->addItems(wildTrackZones());
    if (auto *grid = qobject_cast<QGridLayout *>(vClip->layout())) {
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(localized(QStringLiteral("Zone")), vClip), row, 0);
        grid->addWidget(cmbZone, row, 1);
    }
    {
        // A missing shot gives -1. That, or a stored zone beyond the items of the box, leaves the
        // box without a selection.
        const qint64 zone = completeClip_ && completeClip_->shot ? completeClip_->shot->wildTrackZone() : -1;
        cmbZone->setCurrentIndex(zone >= 0 && zone < cmbZone->count() ? int(zone) : -1);
    }
    connect(cmbZone, &QComboBox::activated, this, [this] {
        guarded(QStringLiteral("comboBoxSelectionDidChange:"),
                [this] { comboBoxSelectionDidChange(cmbZone); });
    });
    // fill counted only clips of the same camera. With wildTrack_ now set, runText counts the
    // clips of the take whatever their camera is.
    lblRun->setText(runText());
}

QStringList CompleteClipEditWindowController::wildTrackZones()
{
    QStringList zones;
    // The titles count from 1 but the stored value is the item's index: choosing Zone 3 stores 2.
    for (int zone = 1; zone <= 5; ++zone)
        zones << localized(QStringLiteral("Zone %1")).arg(zone);
    return zones;
}

QWidget *CompleteClipEditWindowController::loadWindow()
{
    auto *w = new QDialog;
    dialog_ = w;
    w->setObjectName(windowNibName());
    w->setWindowTitle(localized(QStringLiteral("Edit Take")));
    auto label = [w](const char *text) { return new QLabel(localized(QString::fromLatin1(text)), w); };
    // The member is passed by reference, so one call creates the field, fills the outlet and
    // returns the pointer for addWidget. combo and check work the same way.
    auto field = [w](QLineEdit *&f, const char *name) {
        f = new QLineEdit(w);
        f->setObjectName(QLatin1String(name));
        SelectOnEntry::install(f);
        return f;
    };
    auto combo = [w](QComboBox *&c, const char *name, bool editable = false) {
        c = new QComboBox(w);
        c->setObjectName(QLatin1String(name));
        c->setEditable(editable);
        // By default an editable QComboBox adds typed text as an item on Return, which would put
        // the box out of step with its record list. New titles are added in
        // controlTextDidEndEditing, together with their record.
        if (editable)
            c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumContentsLength(10);
        return c;
    };
    auto check = [w](QCheckBox *&c, const char *name, const char *text) {
        c = new QCheckBox(localized(QString::fromLatin1(text)), w);
        c->setObjectName(QLatin1String(name));
        return c;
    };

    // The slate, take and camera.
    auto *top = new QGridLayout;
    lblSlate = new QLabel(w);
    lblSlate->setObjectName(QStringLiteral("lblSlate"));
    QFont big = lblSlate->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    lblSlate->setFont(big);
    field(tfTake, "tfTake")->setReadOnly(true);
    tfTake->setMaximumWidth(60);
    lblRun = new QLabel(w);
    lblRun->setObjectName(QStringLiteral("lblRun"));
    lblCamera = label("Camera");
    lblMode = label("Mode");
    lblSetup = label("Setup");
    lblLineColor = label("Line Color");
    clrLineColor = new CameraLineColorWell(w);
    top->addWidget(label("Slate"), 0, 0);
    top->addWidget(lblSlate, 0, 1);
    top->addWidget(label("Take"), 0, 2);
    top->addWidget(tfTake, 0, 3);
    top->addWidget(lblRun, 0, 4);
    top->addWidget(lblCamera, 1, 0);
    top->addWidget(combo(cmbCamera, "cmbCamera"), 1, 1);
    top->addWidget(lblMode, 1, 2);
    top->addWidget(combo(cmbMode, "cmbMode", true), 1, 3, 1, 2);
    top->addWidget(lblSetup, 2, 0);
    top->addWidget(combo(cmbSetup, "cmbSetup"), 2, 1);
    top->addWidget(lblLineColor, 2, 2);
    top->addWidget(clrLineColor, 2, 3);
    top->addWidget(label("Shoot Day"), 3, 0);
    top->addWidget(combo(cmbShootDay, "cmbShootDay"), 3, 1);
    top->addWidget(label("Shot Type"), 3, 2);
    top->addWidget(combo(cmbShotType, "cmbShotType"), 3, 3, 1, 2);
    top->addWidget(label("Take Type"), 4, 0);
    top->addWidget(combo(cmbTakeType, "cmbTakeType"), 4, 1);
    top->addWidget(check(chkTakeComplete, "chkTakeComplete", "Take Complete"), 4, 2, 1, 2);
    top->addWidget(check(chkTailSticks, "chkTailSticks", "Tail Sticks"), 4, 4);
    // Index 0 means Regular and 1 Retake. fill and comboBoxSelectionDidChange rely on these
    // positions and do not read the item texts.
    cmbShotType->addItems({QStringLiteral("Regular"), QStringLiteral("Retake")});

    // The take's camera setting.
    auto *settings = new QGroupBox(localized(QStringLiteral("Camera Settings")), w);
    vCameraSettings = settings;
    vCameraSettings->setObjectName(QStringLiteral("vCameraSettings"));
    auto *sg = new QGridLayout(settings);
    lblShotLook = label("Shot Look");
    lblEditorDescription = label("Editor Description");
    lblShotDescription = label("Shot Description");
    cmdCopy = new QPushButton(localized(QStringLiteral("Copy")), w);
    cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    // Push buttons in a QDialog are auto-default, so Return in a field could press one. With this
    // off, here and on cmdDone, Return just ends the editing of the field.
    cmdCopy->setAutoDefault(false);
    // r steps on in the last call of each row, the one with r++. A cell added to a row has to come
    // before that call or it lands one row lower.
    int r = 0;
    sg->addWidget(lblShotLook, r, 0);
    sg->addWidget(combo(cmbShotLook, "cmbShotLook", true), r, 1);
    sg->addWidget(label("Frame Rate"), r, 2);
    sg->addWidget(combo(cmbFrameRate, "cmbFrameRate", true), r++, 3);
    sg->addWidget(lblEditorDescription, r, 0);
    auto *editorRow = new QHBoxLayout;
    editorRow->addWidget(field(tfEditorDescription, "tfEditorDescription"), 1);
    editorRow->addWidget(cmdCopy);
    sg->addLayout(editorRow, r++, 1, 1, 3);
    sg->addWidget(lblShotDescription, r, 0);
    sg->addWidget(field(tfShotDescription, "tfShotDescription"), r++, 1, 1, 3);
    sg->addWidget(label("Shutter Angle"), r, 0);
    sg->addWidget(combo(cmbShutterAngle, "cmbShutterAngle", true), r, 1);
    sg->addWidget(label("F/T Stop"), r, 2);
    sg->addWidget(combo(cmbForTStop, "cmbForTStop", true), r++, 3);
    sg->addWidget(label("Lens"), r, 0);
    sg->addWidget(field(tfLens, "tfLens"), r, 1);
    sg->addWidget(label("Filter"), r, 2);
    sg->addWidget(field(tfFilter, "tfFilter"), r++, 3);
    sg->addWidget(label("Lens Height"), r, 0);
    sg->addWidget(field(tfLensHeight, "tfLensHeight"), r, 1);
    sg->addWidget(label("Distance"), r, 2);
    sg->addWidget(field(tfDistance, "tfDistance"), r++, 3);
    sg->addWidget(label("ISO"), r, 0);
    sg->addWidget(combo(cmbISO, "cmbISO", true), r, 1);
    sg->addWidget(label("Color Temp."), r, 2);
    sg->addWidget(combo(cmbColorTemp, "cmbColorTemp", true), r++, 3);
    sg->addWidget(label("Effects"), r, 0);
    sg->addWidget(field(tfEffects, "tfEffects"), r, 1);
    sg->addWidget(check(chkVFXShot, "chkVFXShot", "VFX Shot"), r++, 2, 1, 2);
    sg->addWidget(label("VFX Notes"), r, 0);
    sg->addWidget(field(txtVFXNotes, "txtVFXNotes"), r++, 1, 1, 3);
    sg->addWidget(label("Interocular"), r, 0);
    sg->addWidget(field(tfInterocular, "tfInterocular"), r, 1);
    sg->addWidget(label("Inclination"), r, 2);
    sg->addWidget(field(tfInclination, "tfInclination"), r++, 3);
    sg->addWidget(label("Tilt"), r, 0);
    sg->addWidget(field(tfTilt, "tfTilt"), r, 1);
    sg->addWidget(label("GPS"), r, 2);
    sg->addWidget(field(tfGPS, "tfGPS"), r++, 3);

    // The clip.
    auto *clipBox = new QGroupBox(localized(QStringLiteral("Clip")), w);
    vClip = clipBox;
    vClip->setObjectName(QStringLiteral("vClip"));
    auto *cg = new QGridLayout(clipBox);
    r = 0;
    cg->addWidget(label("Status"), r, 0);
    cg->addWidget(combo(cmbStatus, "cmbStatus"), r, 1);
    cg->addWidget(label("Select"), r, 2);
    cg->addWidget(combo(cmbFAV, "cmbFAV"), r++, 3);
    for (const char *status : statuses)
        cmbStatus->addItem(localized(QString::fromLatin1(status).toUpper()));
    cg->addWidget(label("Comments"), r, 0);
    cg->addWidget(field(tfComments, "tfComments"), r++, 1, 1, 3);
    cg->addWidget(label("Technical"), r, 0);
    cg->addWidget(field(tfTechnicalComments, "tfTechnicalComments"), r++, 1, 1, 3);
    cg->addWidget(label("Camera Roll"), r, 0);
    cg->addWidget(field(tfCameraRoll, "tfCameraRoll"), r, 1);
    cg->addWidget(label("Sound Roll"), r, 2);
    cg->addWidget(field(tfSoundRoll, "tfSoundRoll"), r++, 3);
    lblClipNumber = label("Clip Number");
    cg->addWidget(lblClipNumber, r, 0);
    cg->addWidget(field(tfClipNumber, "tfClipNumber"), r, 1);
    cg->addWidget(label("Running Time"), r, 2);
    auto *timeRow = new QHBoxLayout;
    timeRow->addWidget(field(tfMinutes, "tfMinutes"));
    timeRow->addWidget(new QLabel(QStringLiteral(":"), w));
    timeRow->addWidget(field(tfSeconds, "tfSeconds"));
    tfMinutes->setMaximumWidth(48);
    tfSeconds->setMaximumWidth(48);
    timeRow->addStretch();
    cg->addLayout(timeRow, r++, 3);
    cg->addWidget(label("Start"), r, 0);
    cg->addWidget(field(tfStart, "tfStart"), r, 1);
    cg->addWidget(label("End"), r, 2);
    cg->addWidget(field(tfEnd, "tfEnd"), r++, 3);
    for (QLineEdit *f : {tfStart, tfEnd})
        fitForDateAndTime(f, edits_.locale());
    cg->addWidget(label("Timecode In"), r, 0);
    cg->addWidget(field(tfTimecodeIn, "tfTimecodeIn"), r, 1);
    cg->addWidget(label("Timecode Out"), r, 2);
    cg->addWidget(field(tfTimecodeOut, "tfTimecodeOut"), r++, 3);

    cmdDone = new QPushButton(localized(QStringLiteral("Done")), w);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    cmdDone->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdDone);
    auto *layout = new QVBoxLayout(w);
    layout->addLayout(top);
    auto *panels = new QHBoxLayout;
    panels->addWidget(vCameraSettings, 3);
    panels->addWidget(vClip, 2);
    layout->addLayout(panels);
    layout->addLayout(buttons);
    // Tab follows the order of creation. This takes the VFX box from its place after Effects and
    // puts it straight after Distance, ahead of ISO.
    QWidget::setTabOrder(tfDistance, chkVFXShot);

    // Choices act on the user's choice only; typed values when their editing ends.
    for (QComboBox *c :
         {cmbCamera, cmbShootDay, cmbShotType, cmbTakeType, cmbMode, cmbSetup, cmbShotLook, cmbFrameRate,
          cmbShutterAngle, cmbForTStop, cmbISO, cmbColorTemp, cmbStatus, cmbFAV}) {
        // The box is captured by value, since the loop variable is gone by the time the signal
        // comes.
        connect(c, &QComboBox::activated, this, [this, c] {
            guarded(QStringLiteral("comboBoxSelectionDidChange:"), [&] { comboBoxSelectionDidChange(c); });
        });
        // The end of typing is reported with the box and not with its inner line edit, because
        // controlTextDidEndEditing tells lists from plain fields by the type of the control.
        if (c->isEditable())
            connect(c->lineEdit(), &QLineEdit::editingFinished, this, [this, c] {
                guarded(QStringLiteral("controlTextDidEndEditing:"), [&] { controlTextDidEndEditing(c); });
            });
    }
    for (QLineEdit *f : w->findChildren<QLineEdit *>()) {
        // findChildren also returns the line edits inside the editable boxes. They are connected
        // above and would otherwise be handled a second time, as fields without a column. The take
        // number is only shown.
        if (f == tfTake || qobject_cast<QComboBox *>(f->parent()))
            continue;
        connect(f, &QLineEdit::editingFinished, this, [this, f] {
            guarded(QStringLiteral("controlTextDidEndEditing:"), [&] { controlTextDidEndEditing(f); });
        });
    }
    connect(chkVFXShot, &QCheckBox::clicked, this,
            [this] { guarded(QStringLiteral("vfxShotChanged:"), [this] { vfxShotChanged(); }); });
    connect(chkTakeComplete, &QCheckBox::clicked, this,
            [this] { guarded(QStringLiteral("takeCompleteChanged:"), [this] { takeCompleteChanged(); }); });
    connect(chkTailSticks, &QCheckBox::clicked, this,
            [this] { guarded(QStringLiteral("tailSticksChanged:"), [this] { tailSticksChanged(); }); });
    connect(cmdCopy, &QPushButton::clicked, this, [this] {
        guarded(QStringLiteral("copyEditorDescription:"), [this] { copyEditorDescription(); });
    });
    connect(cmdDone, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("done:"), [this] { done(); }); });
    // Escape ends the run too: the field being edited is stored first.
    connect(w, &QDialog::finished, this, [this] {
        // When windowWillClose comes first, it stores the field and then calls done(0), which
        // emits finished as well. closing_ keeps the editing from being ended twice.
        if (!closing_)
            guarded(QStringLiteral("windowWillClose:"), [this] { endEditing(); });
    });
    // fill writes to controls of all three panels, so it runs when they all exist. The connections
    // stay quiet meanwhile, since activated, editingFinished and clicked are not emitted for
    // setCurrentIndex, setText and setChecked.
    guarded(QStringLiteral("windowDidLoad"), [this] { fill(); });
    return w;
}

// ---- filling ----

void CompleteClipEditWindowController::fill()
{
    Production &p = *production_;
    // The two settings work in opposite ways. The editor description is shown unless its flag is
    // exactly 0, so a flag never written shows it. The clip number is hidden only for 1, and an
    // empty setting converts to 0 and leaves it visible.
    if (p.settingValueForKey(KORVANEUseEditorDescriptionFlag) == QLatin1String("0")) {
        lblEditorDescription->hide();
        tfEditorDescription->hide();
        cmdCopy->hide();
    }
    if (p.settingValueForKey(KORVANEHideClipNumbers).trimmed().toLongLong() == 1) {
        lblClipNumber->hide();
        tfClipNumber->hide();
    }
    // These run before the null check because each copes without a clip: its box gets the items
    // and no selection. refreshSetups is not among them, since it uses the clip and its camera
    // unchecked.
    refreshCameraTypes();
    refreshTakeTypes();
    refreshCameraModeTypes();
    refreshShotLookTypes();
    refreshShutterAngleTypes();
    refreshFAV();
    refreshShootDays();
    refreshFrameRateTypes();
    refreshFOrTStopTypes();
    refreshColorTemperatureTypes();
    refreshISOTypes();
    if (!completeClip_)
        return;
    const CompleteClip &c = *completeClip_;
    lblSlate->setText(c.shot ? c.shot->slates() : QString());
    if (!c.camera) {
        for (QWidget *hidden : std::initializer_list<QWidget *>{
                 lblCamera, cmbCamera, lblMode, cmbMode, lblSetup, cmbSetup, lblLineColor, clrLineColor})
            hidden->hide();
    } else {
        refreshSetups();
        showLineColor();
    }
    tfTake->setText(c.take ? c.take->displayTakeNumber() : QString());
    lblRun->setText(runText());
    if (c.shot) {
        const QSignalBlocker block(cmbShotType);
        // The case of the stored text does not matter. Anything other than regular, an empty text
        // included, shows as Retake.
        cmbShotType->setCurrentIndex(c.shot->shotType().toUpper() == QLatin1String("REGULAR") ? 0 : 1);
    }
    if (c.cameraSetting) {
        showSettingTexts();
    } else {
        vCameraSettings->hide();
        lblShotLook->hide();
        cmbShotLook->hide();
        chkVFXShot->setChecked(false);
    }
    // The rest of the method reads c.clip, so without one the panel is hidden and the filling ends
    // here.
    if (!c.clip) {
        vClip->hide();
        return;
    }
    const Clip &clip = *c.clip;
    chkTakeComplete->setChecked(clip.takeComplete());
    chkTailSticks->setChecked(clip.tailSlate());
    {
        const QSignalBlocker block(cmbStatus);
        // The box starts without a selection and stays so if the stored status is none of the four
        // texts.
        cmbStatus->setCurrentIndex(-1);
        for (int i = 0; i < 4; ++i)
            if (clip.clipStatus() == QLatin1String(statuses[i]))
                cmbStatus->setCurrentIndex(i);
    }
    tfComments->setText(clip.selectComments());
    tfTechnicalComments->setText(clip.technicalComments());
    // An empty UUID is not looked up, and a roll that cannot be found shows as an empty field.
    const auto roll =
        clip.cameraRollUUID().isEmpty() ? nullptr : p.getCameraRollForUUID(clip.cameraRollUUID());
    tfCameraRoll->setText(roll ? roll->rollNumber() : QString());
    tfSoundRoll->setText(clip.soundRoll());
    tfClipNumber->setText(clip.clipNumber());
    showClipTimes();
    tfTimecodeIn->setText(clip.timecodeIn());
    tfTimecodeOut->setText(clip.timecodeOut());
}

void CompleteClipEditWindowController::showSettingTexts()
{
    // The caller has to make sure there is a camera setting. Besides fill, the mode and look
    // choices call this, because both can rewrite the descriptions.
    const CameraSetting &s = *completeClip_->cameraSetting;
    tfEditorDescription->setText(s.editorDescription());
    tfShotDescription->setText(s.shotDescription());
    tfEffects->setText(s.effectsNotes());
    chkVFXShot->setChecked(s.vFXFlag());
    txtVFXNotes->setText(s.vFXNotes());
    tfInterocular->setText(s.interocular());
    tfInclination->setText(s.inclination());
    tfTilt->setText(s.tilt());
    tfGPS->setText(s.gPS());
    tfLensHeight->setText(s.lensHeight());
    tfDistance->setText(s.characterDistance());
    tfLens->setText(s.lens());
    tfFilter->setText(s.filter());
}

void CompleteClipEditWindowController::showClipTimes()
{
    const Clip &clip = *completeClip_->clip;
    // The time is cut to whole seconds before it is split over the two fields, so 125.6 is shown
    // as 125 seconds. Refused dates come back through here too, which is why all four time fields
    // are set together.
    const qint64 seconds = qint64(clip.recordedTime());
    tfMinutes->setText(stringWithMin(seconds));
    tfSeconds->setText(stringWithSeconds(seconds));
    tfStart->setText(clip.startDateTime().isEmpty() ? QString()
                                                    : edits_.displayDateTime(clip.startDateTime()));
    tfEnd->setText(clip.endDateTime().isEmpty() ? QString() : edits_.displayDateTime(clip.endDateTime()));
}

void CompleteClipEditWindowController::showLineColor()
{
    clrLineColor->setCamera(production_, completeClip_ ? completeClip_->camera : nullptr);
}

// Gives the place of this clip among the clips of allClips_ with the same take and camera. If the
// list holds take 1 on camera A twice, then on B, then on A again, and the last one is edited, the
// result is 3 OF 3, with OF localized.
QString CompleteClipEditWindowController::runText() const
{
    if (!completeClip_)
        return {};
    const CompleteClip &me = *completeClip_;
    const QString take = me.take ? me.take->takeUUID() : QString();
    const QString camera = me.camera ? me.camera->cameraUUID() : QString();
    qint64 count = 0, position = 0;
    for (const auto &c : allClips_) {
        // A missing take or camera is treated as an empty UUID, so clips without a camera count
        // together.
        if ((c->take ? c->take->takeUUID() : QString()) != take ||
            (!wildTrack_ && (c->camera ? c->camera->cameraUUID() : QString()) != camera))
            continue;
        ++count;
        // The clip is recognised by its record object. An entry without a clip record is counted
        // but never placed, so position stays 0.
        if (me.clip && c->clip.get() == me.clip.get())
            position = count;
    }
    return QStringLiteral("%1 %2 %3").arg(position).arg(localized(QStringLiteral("OF"))).arg(count);
}

// ---- the lists ----

void CompleteClipEditWindowController::refreshCameraTypes()
{
    skipIt_ = true;
    const auto &c = completeClip_;
    const QString current = c && c->camera ? c->camera->cameraTypeUUID() : QString();
    reloadList(
        cameraTypes_, cmbCamera, [&](auto &l) { production_->retainCameraTypesAll(l); },
        bySortOrder<CameraType>(), titleOf<CameraType>, c && c->camera ? &current : nullptr);
    skipIt_ = false;
    if (c && c->camera)
        showLineColor();
}

void CompleteClipEditWindowController::refreshTakeTypes()
{
    skipIt_ = true;
    const auto &c = completeClip_;
    const QString current = c && c->take ? c->take->takeTypeUUID() : QString();
    reloadList(
        takeTypes_, cmbTakeType, [&](auto &l) { production_->retainTakeTypesAll(l); },
        bySortOrder<TakeType>(), titleOf<TakeType>, c && c->take ? &current : nullptr);
    skipIt_ = false;
}

void CompleteClipEditWindowController::refreshCameraModeTypes()
{
    // The blocker in reloadList silences the box but not its inner line edit, which is an object
    // of its own. While skipIt_ is set, both edit handlers return at once, so refilling an
    // editable box cannot store anything.
    skipIt_ = true;
    const auto &c = completeClip_;
    const QString current = c && c->camera ? c->camera->cameraModeTypeUUID() : QString();
    reloadList(
        cameraModeTypes_, cmbMode, [&](auto &l) { production_->retainCameraModeTypesAll(l); },
        byTitle<CameraModeType>(), titleOf<CameraModeType>, c && c->camera ? &current : nullptr);
    skipIt_ = false;
}

// Makes the refresh methods of the six lists that belong to the camera setting. They differ in
// record type, list, box, fetch, sort and the getter that gives the chosen UUID. sort takes the
// name of one of the factories above, so byTitle with ISOType becomes byTitle<ISOType>().
#define KORVANE_SETTING_LIST(Name, T, list, combo, retain, sort, field)                                      \
    void CompleteClipEditWindowController::Name()                                                            \
    {                                                                                                        \
        skipIt_ = true;                                                                                      \
        const auto &c = completeClip_;                                                                       \
        const QString current = c && c->cameraSetting ? c->cameraSetting->field() : QString();               \
        reloadList(                                                                                          \
            list, combo, [&](auto &l) { production_->retain(l); }, sort<T>(), titleOf<T>,                    \
            c && c->cameraSetting ? &current : nullptr);                                                     \
        skipIt_ = false;                                                                                     \
    }
// The looks keep their own sort order; the other five lists go by title.
KORVANE_SETTING_LIST(refreshShotLookTypes, ShotLookType, shotLookTypes_, cmbShotLook, retainShotLookTypesAll,
                     bySortOrder, shotLookTypeUUID)
KORVANE_SETTING_LIST(refreshShutterAngleTypes, ShutterAngleType, shutterAngleTypes_, cmbShutterAngle,
                     retainShutterAngleTypesAll, byTitle, shutterAngleTypeUUID)
KORVANE_SETTING_LIST(refreshFrameRateTypes, FrameRateType, frameRateTypes_, cmbFrameRate,
                     retainFrameRateTypesAll, byTitle, frameRateTypeUUID)
KORVANE_SETTING_LIST(refreshFOrTStopTypes, FOrTStopType, fOrTStopTypes_, cmbForTStop, retainFOrTStopTypesAll,
                     byTitle, fOrTStopTypeUUID)
KORVANE_SETTING_LIST(refreshISOTypes, ISOType, isoTypes_, cmbISO, retainISOTypesAll, byTitle, iSOTypeUUID)
KORVANE_SETTING_LIST(refreshColorTemperatureTypes, ColorTemperatureType, colorTemperatureTypes_, cmbColorTemp,
                     retainColorTemperatureTypesAll, byTitle, colorTemperatureTypeUUID)
#undef KORVANE_SETTING_LIST

void CompleteClipEditWindowController::refreshFAV()
{
    skipIt_ = true;
    const auto &c = completeClip_;
    const QString current = c && c->clip ? c->clip->selectTypeUUID() : QString();
    reloadList(
        selectTypes_, cmbFAV, [&](auto &l) { production_->retainSelectTypesAll(l); },
        bySortOrder<SelectType>(), titleOf<SelectType>, c && c->clip ? &current : nullptr);
    skipIt_ = false;
}

void CompleteClipEditWindowController::refreshShootDays()
{
    skipIt_ = true;
    const auto &c = completeClip_;
    const QString current = c && c->shot ? c->shot->stripBoardDayUUID() : QString();
    // Each item joins the day with its unit, so days of the same title in different units can be
    // told apart: a day titled 12 in a unit titled B reads 12 - B. The production does the
    // sorting, as the order depends on more than the day itself.
    reloadList(
        shootDays_, cmbShootDay, [&](auto &l) { production_->retainStripBoardDaysAll(l); },
        [&](auto &l) { production_->sortByReportGroupUnitSortOrder(l); },
        [&](const StripBoardDay &day) {
            return QStringLiteral("%1 - %2").arg(
                day.title(), production_->unitTitleForStripBoardDayUUID(day.stripBoardDayUUID()));
        },
        c && c->shot ? &current : nullptr);
    skipIt_ = false;
}

void CompleteClipEditWindowController::refreshSetups()
{
    // Needs a clip with a camera, because the selection below reads c.camera unchecked. fill calls
    // it only in its branch for clips that have one.
    const QSignalBlocker block(cmbSetup);
    production_->releaseCompleteClipsAlsoDeleting(possibleSetups_, false);
    possibleSetups_.clear();
    const CompleteClip &c = *completeClip_;
    if (c.shot && c.camera)
        CameraSettingsWindowController::retainPossibleSetups(*production_, *c.shot, *c.camera,
                                                             possibleSetups_);
    cmbSetup->clear();
    // None takes index 0, so each setup stands one place further on than in possibleSetups_: the
    // third setup, at 2 in the list, is item 3. comboBoxSelectionDidChange takes the 1 off again.
    cmbSetup->addItem(localized(QStringLiteral("None")));
    for (const auto &setup : std::as_const(possibleSetups_))
        cmbSetup->addItem(setup->shot ? setup->shot->slates() : QString());
    // A stored setup that is no longer among the possible ones leaves the box empty. That differs
    // from None, which stands for an empty SetupUUID.
    cmbSetup->setCurrentIndex(-1);
    if (c.camera->setupUUID().isEmpty()) {
        cmbSetup->setCurrentIndex(0);
        return;
    }
    for (qsizetype i = 0; i < possibleSetups_.size(); ++i)
        if (possibleSetups_.at(i)->camera &&
            possibleSetups_.at(i)->camera->cameraUUID() == c.camera->setupUUID()) {
            cmbSetup->setCurrentIndex(int(i) + 1);
            return;
        }
}

// ---- choices ----

void CompleteClipEditWindowController::applyResult(const TakeTableEdits::Result &)
{
    // The editor's fields already show what was stored; the opener redraws its table when the editor closes.
}

void CompleteClipEditWindowController::newCameraSettingForCompleteClip(CompleteClip &completeClip)
{
    // The commit is reached only if the setting was made without an exception.
    Transaction transaction(production_->database(), Transaction::Kind::Immediate);
    edits_.newCameraSettingForCompleteClip(completeClip);
    transaction.commit();
}

// Stores a choice in the record it belongs to, found by comparing the box's address.
// controlTextDidEndEditing calls it too once a typed title is selected, so typed and picked titles
// are stored the same way.
void CompleteClipEditWindowController::comboBoxSelectionDidChange(QComboBox *comboBox)
{
    if (skipIt_ || !completeClip_)
        return;
    CompleteClip &c = *completeClip_;
    const int index = comboBox->currentIndex();
    using Shared = TakeTableEdits::Shared;
    // Serves the five lists that need no more than their UUID stored. Without a chosen record or a
    // camera setting nothing is written.
    const auto setting = [&](const QString &field, const std::shared_ptr<Record> &item) {
        if (item && c.cameraSetting)
            applyResult(edits_.setCameraSettingValue(allClips_, row_, field, item->uuid()));
    };
    if (comboBox == cmbCamera) {
        const auto type = chosen(cameraTypes_, cmbCamera);
        if (!type || !c.camera)
            return;
        // The camera keeps both the UUID and the title of its type, so the two are set together.
        // With only the UUID changed it would still carry the old title.
        Transaction transaction(production_->database(), Transaction::Kind::Immediate);
        c.camera->setCameraTypeUUID(type->cameraTypeUUID());
        c.camera->setCameraTypeTitle(type->title());
        c.camera->save();
        transaction.commit();
    } else if (comboBox == cmbZone) {
        if (index < 0 || !c.shot)
            return;
        // The index goes into the shot as it stands and is saved there directly, without edits_.
        c.shot->setWildTrackZone(index);
        c.shot->save();
    } else if (comboBox == cmbShootDay) {
        if (const auto day = chosen(shootDays_, cmbShootDay))
            applyResult(edits_.setSharedValue(allClips_, row_, Shared::Shot,
                                              QStringLiteral("StripBoardDayUUID"), day->stripBoardDayUUID()));
    } else if (comboBox == cmbTakeType) {
        if (const auto type = chosen(takeTypes_, cmbTakeType))
            applyResult(edits_.setSharedValue(allClips_, row_, Shared::Take, QStringLiteral("TakeTypeUUID"),
                                              type->takeTypeUUID()));
    } else if (comboBox == cmbMode) {
        const auto mode = chosen(cameraModeTypes_, cmbMode);
        if (!mode || !c.camera)
            return;
        // The mode is the camera's; empty descriptions take its title as typed text would be stored (the
        // setting copied for this take first, a first take's later takes following).
        Transaction transaction(production_->database(), Transaction::Kind::Immediate);
        edits_.setSharedValue(allClips_, row_, Shared::Camera, QStringLiteral("CameraModeTypeUUID"),
                              mode->cameraModeTypeUUID());
        // c.cameraSetting is read afresh for each test, because an edit may give the take its own
        // copy of the setting. The first edit may also fill the editor description, and then the
        // second is not needed.
        if (c.cameraSetting && c.cameraSetting->shotDescription().isEmpty())
            edits_.editText(allClips_, row_, tableNumber(), QStringLiteral("shotDescription"), mode->title());
        if (c.cameraSetting && c.cameraSetting->editorDescription().isEmpty())
            edits_.editText(allClips_, row_, tableNumber(), QStringLiteral("editorDescription"),
                            mode->title());
        transaction.commit();
        // The fields are set after the commit, so they show descriptions that are really stored.
        if (c.cameraSetting)
            showSettingTexts();
    } else if (comboBox == cmbShotLook) {
        const auto look = chosen(shotLookTypes_, cmbShotLook);
        if (!look || !c.cameraSetting)
            return;
        Transaction transaction(production_->database(), Transaction::Kind::Immediate);
        edits_.setCameraSettingValue(allClips_, row_, QStringLiteral("ShotLookTypeUUID"),
                                     look->shotLookTypeUUID());
        // The descriptions name the look: an empty one becomes it, one that names the camera's mode gets it.
        const auto mode =
            c.camera ? production_->getCameraModeTypeForUUID(c.camera->cameraModeTypeUUID()) : nullptr;
        // With a look titled Close Up and a mode titled Handheld, an empty text becomes Close Up,
        // Handheld becomes Handheld - Close Up, and Rain on glass stays. The joined text no longer
        // equals the mode's title, so choosing another look later does not extend it again.
        const auto described = [&](const QString &text) {
            if (text.isEmpty())
                return look->title();
            if (mode && text == mode->title())
                return QStringLiteral("%1 - %2").arg(text, look->title());
            return text;
        };
        // Taken only after setCameraSettingValue. If that edit puts a copy of the setting in place
        // for this take, a reference taken earlier would change the wrong record.
        CameraSetting &s = *c.cameraSetting;
        const QString shot = described(s.shotDescription()), editor = described(s.editorDescription());
        if (shot != s.shotDescription() || editor != s.editorDescription()) {
            s.setShotDescription(shot);
            s.setEditorDescription(editor);
            s.save();
        }
        transaction.commit();
        showSettingTexts();
    } else if (comboBox == cmbShutterAngle) {
        setting(QStringLiteral("ShutterAngleTypeUUID"), chosen(shutterAngleTypes_, cmbShutterAngle));
    } else if (comboBox == cmbFrameRate) {
        setting(QStringLiteral("FrameRateTypeUUID"), chosen(frameRateTypes_, cmbFrameRate));
    } else if (comboBox == cmbForTStop) {
        setting(QStringLiteral("FOrTStopTypeUUID"), chosen(fOrTStopTypes_, cmbForTStop));
    } else if (comboBox == cmbISO) {
        setting(QStringLiteral("ISOTypeUUID"), chosen(isoTypes_, cmbISO));
    } else if (comboBox == cmbColorTemp) {
        setting(QStringLiteral("ColorTemperatureTypeUUID"), chosen(colorTemperatureTypes_, cmbColorTemp));
    } else if (comboBox == cmbStatus) {
        // The bound is the length of statuses, and the two have to change together. What is stored
        // is the text of that array, not the localized item.
        if (index >= 0 && index < 4)
            applyResult(edits_.setClipValue(allClips_, row_, QStringLiteral("ClipStatus"),
                                            QString::fromLatin1(statuses[index])));
    } else if (comboBox == cmbFAV) {
        if (const auto select = chosen(selectTypes_, cmbFAV))
            applyResult(edits_.setClipValue(allClips_, row_, QStringLiteral("SelectTypeUUID"),
                                            select->selectTypeUUID()));
    } else if (comboBox == cmbSetup) {
        // The box has one item more than the list, so an index equal to the size is valid. With
        // two setups, 0 is None and 1 and 2 are the setups.
        if (index < 0 || index > possibleSetups_.size())
            return;
        // A setup without a camera has no UUID to store and is written like None, as an empty
        // text.
        const QString setup = index == 0 || !possibleSetups_.at(index - 1)->camera
                                  ? QString()
                                  : possibleSetups_.at(index - 1)->camera->cameraUUID();
        applyResult(
            edits_.setSharedValue(allClips_, row_, Shared::Camera, QStringLiteral("SetupUUID"), setup));
    } else if (comboBox == cmbShotType) {
        applyResult(edits_.setSharedValue(allClips_, row_, Shared::Shot, QStringLiteral("ShotType"),
                                          index == 0 ? QStringLiteral("Regular") : QStringLiteral("Retake")));
    }
}

// ---- typed values ----

QString CompleteClipEditWindowController::columnOfField(const QObject *field) const
{
    // Minutes and seconds are absent because they are stored before a column is asked for.
    // tfDescription shares its column name with tfShotDescription; editText also gets the table
    // number, which differs for a wild track.
    const std::pair<const QLineEdit *, const char *> columns[] = {
        {tfEditorDescription, "editorDescription"},
        {tfShotDescription, "shotDescription"},
        {tfEffects, "effectsNotes"},
        {txtVFXNotes, "vfxNotes"},
        {tfInterocular, "interocular"},
        {tfInclination, "inclination"},
        {tfTilt, "tilt"},
        {tfGPS, "gps"},
        {tfLensHeight, "lensHeight"},
        {tfDistance, "characterDistance"},
        {tfLens, "lens"},
        {tfFilter, "filter"},
        {tfComments, "selectComments"},
        {tfTechnicalComments, "technicalComments"},
        {tfClipNumber, "clipNumber"},
        {tfTimecodeIn, "timecodeIn"},
        {tfTimecodeOut, "timecodeOut"},
        {tfCameraRoll, "cameraRoll"},
        {tfSoundRoll, "soundRoll"},
        {tfStart, "startDateTime"},
        {tfEnd, "endDateTime"},
        {tfDescription, "shotDescription"},
    };
    for (const auto &[f, column] : columns)
        if (f == field)
            return QString::fromLatin1(column);
    return {};
}

// Stores what was typed. Text in an editable box has to become a record of its lookup list first,
// since only a UUID is stored for it. A line edit is mapped to its column and passed to editText,
// except for the running time, which is put together from two fields.
void CompleteClipEditWindowController::controlTextDidEndEditing(QObject *control)
{
    if (!completeClip_ || skipIt_)
        return;
    CompleteClip &c = *completeClip_;
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        using Kind = LookupListAddition::Kind;
        // The branch for the box fills in these three: which lookup list is meant, how to show the
        // stored value again, and how to take a new record into the matching list.
        std::optional<Kind> kind;
        std::function<void()> reload;
        std::function<void(const std::shared_ptr<Record> &)> keep;
        // reload carries its own copies, while keep refers to the list itself. That list is a
        // member of the window, so it outlives both functions.
        const auto keepIn = [&](auto &list, void (CompleteClipEditWindowController::*refresh)()) {
            reload = [this, refresh] { (this->*refresh)(); };
            keep = [&list](const std::shared_ptr<Record> &item) {
                using T = typename std::decay_t<decltype(list)>::value_type::element_type;
                // The answer carries a general Record, so it is cast to the type of the list; null
                // or another type adds nothing. The record is appended as held because reloadList
                // and releaseLists later hand back whatever the list contains.
                if (auto typed = std::dynamic_pointer_cast<T>(item)) {
                    appendHeld(list, typed);
                }
            };
        };
        if (combo == cmbMode) {
            kind = Kind::CameraMode;
            keepIn(cameraModeTypes_, &CompleteClipEditWindowController::refreshCameraModeTypes);
        } else if (combo == cmbShotLook) {
            kind = Kind::ShotLook;
            keepIn(shotLookTypes_, &CompleteClipEditWindowController::refreshShotLookTypes);
        } else if (combo == cmbShutterAngle) {
            kind = Kind::ShutterAngle;
            keepIn(shutterAngleTypes_, &CompleteClipEditWindowController::refreshShutterAngleTypes);
        } else if (combo == cmbForTStop) {
            kind = Kind::FOrTStop;
            keepIn(fOrTStopTypes_, &CompleteClipEditWindowController::refreshFOrTStopTypes);
        } else if (combo == cmbFrameRate) {
            kind = Kind::FrameRate;
            keepIn(frameRateTypes_, &CompleteClipEditWindowController::refreshFrameRateTypes);
        } else if (combo == cmbISO) {
            kind = Kind::ISO;
            keepIn(isoTypes_, &CompleteClipEditWindowController::refreshISOTypes);
        } else if (combo == cmbColorTemp) {
            kind = Kind::ColorTemperature;
            keepIn(colorTemperatureTypes_, &CompleteClipEditWindowController::refreshColorTemperatureTypes);
        } else {
            return;
        }
        const QString typed = combo->currentText();
        // Emptying the box stores nothing, and the record keeps its value.
        if (typed.isEmpty())
            return;
        // editingFinished can come with the text unchanged, for instance on Return. Without this
        // test an untouched box would go through the lookup and be stored again.
        if (combo->currentIndex() >= 0 && combo->itemText(combo->currentIndex()) == typed)
            return; // the stored item, unchanged
        const LookupListAddition::Answer answer = LookupListAddition::ask(*production_, *kind, typed);
        switch (answer.outcome) {
        case LookupListAddition::Outcome::Known: {
            // A title of the list, typed: chosen as from the list.
            const int at = combo->findText(typed, Qt::MatchExactly);
            if (at < 0)
                return;
            {
                const QSignalBlocker block(combo);
                combo->setCurrentIndex(at);
            }
            // An index set from code emits no activated signal, so the choice has to be stored by
            // a direct call.
            comboBoxSelectionDidChange(combo);
            return;
        }
        case LookupListAddition::Outcome::Declined:
            reload(); // the stored value shows again
            return;
        // This is the only outcome that goes on below the switch; the other two have returned.
        case LookupListAddition::Outcome::Added:
            break;
        }
        // The record has to join the list before the choice is stored, because chosen uses the
        // box's index as a position in the list. With four titles present, the new one gets index
        // 4 in both. It stays at the end until the next reload sorts it in.
        keep(answer.item);
        {
            const QSignalBlocker block(combo);
            combo->addItem(typed);
            combo->setCurrentIndex(combo->count() - 1);
        }
        comboBoxSelectionDidChange(combo);
        // Announced last, when the new title is already selected and its choice has been handled,
        // so a listener that reloads its lists meets the finished state.
        LookupListAddition::announce(*kind, this);
        return;
    }
    auto *field = qobject_cast<QLineEdit *>(control);
    if (!field)
        return;
    const QString text = field->text();
    if (field == tfMinutes || field == tfSeconds) {
        if (!c.clip)
            return;
        const qint64 stored = qint64(c.clip->recordedTime());
        const bool minutes = field == tfMinutes;
        const qint64 value = TakeTableEdits::leadingInteger(text);
        // Minutes have no upper limit, while seconds have to lie between 0 and 59, so 75 is
        // accepted as minutes and refused as seconds. The digit test catches texts that hold no
        // number at all.
        const bool refused = !hasDigit(text) || (minutes ? value < 0 : value < 0 || value > 59);
        if (refused) {
            // A text without a number is refused like one out of range: nothing is stored.
            Alerts::alert(QStringLiteral("messageOnly"),
                          localized(minutes ? QStringLiteral("MINUTES") : QStringLiteral("SECONDS")),
                          localized(minutes ? QStringLiteral("MESSAGE139") : QStringLiteral("MESSAGE140")),
                          {localized(QStringLiteral("OK"))}, 1);
            field->setText(minutes ? stringWithMin(stored) : stringWithSeconds(stored));
            return;
        }
        // Shows the number as it was understood: 05 becomes 5.
        field->setText(QString::number(value));
        // The other part is read from its field as it now stands, and the total is stored as one
        // value. With 3 typed as minutes and 20 in the seconds field, 3 * 60 + 20 gives 200.
        const qint64 other = TakeTableEdits::leadingInteger(minutes ? tfSeconds->text() : tfMinutes->text());
        const qint64 total = minutes ? value * 60 + other : other * 60 + value;
        applyResult(edits_.setClipValue(allClips_, row_, QStringLiteral("RecordedTime"), double(total)));
        return;
    }
    const QString column = columnOfField(field);
    if (column.isEmpty())
        return;
    // The field is rewritten before the edit because editText is given field->text() below, not
    // the text read earlier. That way the stored roll is in upper case too.
    if (column == QLatin1String("cameraRoll") || column == QLatin1String("soundRoll"))
        field->setText(text.toUpper());
    const TakeTableEdits::Result result =
        edits_.editText(allClips_, row_, tableNumber(), column, field->text());
    if (result.refused) {
        // Only the title tells the start from the end; the message is the same for both.
        // Afterwards the stored times replace the refused text.
        const bool start = column == QLatin1String("startDateTime");
        Alerts::alert(
            QStringLiteral("messageOnly"),
            localized(start ? QStringLiteral("MESSAGE141TITLE") : QStringLiteral("MESSAGE142TITLE")),
            localized(QStringLiteral("MESSAGE141")), {localized(QStringLiteral("OK"))}, 1);
        if (c.clip)
            showClipTimes();
        return;
    }
    // An edit of the shot description may change the editor description as well, so that field is
    // read again from the record.
    if (column == QLatin1String("shotDescription") && c.cameraSetting)
        tfEditorDescription->setText(c.cameraSetting->editorDescription());
    applyResult(result);
}

// ---- check boxes and buttons ----

void CompleteClipEditWindowController::vfxShotChanged()
{
    if (completeClip_ && completeClip_->cameraSetting)
        applyResult(edits_.setCameraSettingValue(allClips_, row_, QStringLiteral("VFXFlag"),
                                                 chkVFXShot->isChecked() ? 1 : 0));
}

void CompleteClipEditWindowController::takeCompleteChanged()
{
    // takeComplete goes to setCheckBox under a column name, while the VFX and tail-slate boxes
    // write their field directly as 1 or 0.
    applyResult(
        edits_.setCheckBox(allClips_, row_, QStringLiteral("takeComplete"), chkTakeComplete->isChecked()));
}

void CompleteClipEditWindowController::tailSticksChanged()
{
    applyResult(edits_.setClipValue(allClips_, row_, QStringLiteral("TailSlate"),
                                    chkTailSticks->isChecked() ? 1 : 0));
}

void CompleteClipEditWindowController::lineColorChanged(const QColor &color)
{
    // Only passes the colour on. The well got its production and camera in showLineColor.
    clrLineColor->lineColorChanged(color);
}

void CompleteClipEditWindowController::copyEditorDescription()
{
    // The copy is made from the records and not from the field. A click on a button can leave the
    // focus in the field on some platforms, so text still being typed has to be stored first.
    endEditing();
    if (!completeClip_ || !completeClip_->cameraSetting)
        return;
    applyResult(edits_.copyEditorDescription(allClips_, row_));
    tfShotDescription->setText(tfEditorDescription->text());
}

// ---- ending ----

void CompleteClipEditWindowController::endEditing()
{
    // Stores the text of the focused line edit as if its editing had ended. Without a loaded
    // window, or with the focus on another kind of control, there is nothing to do: check boxes
    // and plain lists are stored when they are used.
    if (!dialog_)
        return;
    // The dialog is asked and not the application, because it still names its focused child when
    // the window is not the active one.
    QWidget *focus = dialog_->focusWidget();
    auto *field = qobject_cast<QLineEdit *>(focus);
    if (!field)
        return;
    // The field's own end of editing is not told again when it loses the focus.
    QObject *control = field;
    // An editable box is stood for by its inner line edit here. The box takes its place, as in the
    // connections made by loadWindow.
    if (auto *combo = qobject_cast<QComboBox *>(field->parent()))
        control = combo;
    {
        // Losing the focus would make the field emit editingFinished. It is blocked so that the
        // text is stored once, by the call at the end.
        const QSignalBlocker block(field);
        field->clearFocus();
    }
    // With the focus on the dialog itself, a second call finds no line edit and stores nothing.
    // That happens whenever done is followed by windowWillClose.
    dialog_->setFocus();
    // This comes after the focus has moved because it may open an alert, and a field that still
    // had the focus could lose it to the alert and report the same text again.
    controlTextDidEndEditing(control);
}

int CompleteClipEditWindowController::runModal()
{
    // dialog_ is set by loadWindow, so the window is asked for before the pointer is used.
    window();
    return ModalRunner::current().runDialog(dialog_, windowNibName());
}

void CompleteClipEditWindowController::done()
{
    // What is being typed is stored before the shoot-day window is told to refresh.
    endEditing();
    NotificationCenter::defaultCenter().post(QStringLiteral("RefreshShootDayView"),
                                             static_cast<QObject *>(this));
    // Closing ends the modal run through windowWillClose, so nothing else has to be done for it
    // here.
    close();
}

void CompleteClipEditWindowController::windowWillClose()
{
    // Set first, because the call to done below emits finished and its handler tests this flag.
    closing_ = true;
    guarded(QStringLiteral("windowWillClose:"), [this] { endEditing(); });
    // Only a dialog that is still showing has a run to end. After Escape it is hidden already, and
    // another done would emit finished once more.
    if (dialog_ && dialog_->isVisible())
        dialog_->done(0);
}
