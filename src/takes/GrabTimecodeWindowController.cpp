/*
 * Sets the running timecode from a slate held up to the live video. Capture notes the time and
 * asks for a still; when the notification with the picture arrives, the four number fields open,
 * and once each holds text the Set button does too. setTimecode then checks the numbers against
 * the chosen rate and stores them in the application services with the time of the capture. The
 * steps depend on that order, since the label typed later belongs to the captured moment and not
 * to the click on Set.
 */
#include "takes/GrabTimecodeWindowController.h"
#include "platform/util/StringUtil.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/util/Timecode.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QUuid>
#include <QVBoxLayout>

namespace {
// The observer is added and removed under this one constant, so its spelling must stay the same as
// the poster's.
const QString photoCapturedNotification = QStringLiteral("LiveVidePhotoCapturedNotfication");

// The number a field's text starts with ("7x" reads 7); text that is no number reads 0.
qint64 fieldValue(const QLineEdit *field)
{
    return leadingInteger(field->text().trimmed());
}

void refuse(const QString &message)
{
    Alerts::messageOnly(QStringLiteral("Timecode"), message);
}
} // namespace

// initWithWindowNibName:
GrabTimecodeWindowController::GrabTimecodeWindowController(const QString &windowNibName)
    : WindowController(windowNibName)
{
    window();
}

// Must return a QDialog, because runModal casts the window to one. The fields and the Set button
// start disabled and are opened step by step by photoReady and controlTextDidEndEditing.
QWidget *GrabTimecodeWindowController::loadWindow()
{
    auto *dialog = new QDialog;
    dialog->setObjectName(QStringLiteral("GrabTimecodeWindowController"));
    dialog->setWindowTitle(localized(QStringLiteral("Set Timecode")));
    auto *layout = new QVBoxLayout(dialog);

    lblInstructions = new QLabel(
        localized(QStringLiteral("1. Hold the slate's timecode up to the live video and click Capture.\n"
                                 "2. Choose the kind of timecode and type the timecode the still shows.\n"
                                 "3. Click Set.")),
        dialog);
    layout->addWidget(lblInstructions);

    auto *capture = new QHBoxLayout;
    cmdCapture = new QPushButton(localized(QStringLiteral("Capture")), dialog);
    cmdCapture->setObjectName(QStringLiteral("cmdCapture"));
    capture->addWidget(cmdCapture);
    capture->addWidget(new QLabel(localized(QStringLiteral("Captured at:")), dialog));
    lblCapturedAt = new QLabel(dialog);
    lblCapturedAt->setObjectName(QStringLiteral("lblCapturedAt"));
    capture->addWidget(lblCapturedAt, 1);
    layout->addLayout(capture);

    imgSlate = new QLabel(dialog);
    imgSlate->setObjectName(QStringLiteral("imgSlate"));
    imgSlate->setMinimumSize(320, 180);
    imgSlate->setAlignment(Qt::AlignCenter);
    imgSlate->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(imgSlate, 1);

    auto *types = new QHBoxLayout;
    typeGroup_ = new QButtonGroup(dialog);
    // The order matters: a button's id is its position plus one, and that id is the kind of
    // timecode passed to Timecode::forKind. "29.97 Drop Frame" at position 3 gets id 4, so a new
    // kind belongs at the end.
    const QStringList typeNames = {QStringLiteral("24 fps"), QStringLiteral("25 fps"),
                                   QStringLiteral("30 fps"), QStringLiteral("29.97 Drop Frame"),
                                   QStringLiteral("23.976")};
    for (int i = 0; i < typeNames.size(); ++i) {
        auto *button = new QRadioButton(localized(typeNames[i]), dialog);
        button->setObjectName(QStringLiteral("optTimecodeType%1").arg(i + 1));
        typeGroup_->addButton(button, i + 1);
        optTimecodeType.append(button);
        types->addWidget(button);
    }
    layout->addLayout(types);

    auto *fields = new QGridLayout;
    const QStringList captions = {QStringLiteral("Hours"), QStringLiteral("Minutes"),
                                  QStringLiteral("Seconds"), QStringLiteral("Frames")};
    // Holds the addresses of the members so the loop can fill them in. The order must match
    // captions and names.
    QLineEdit **edits[] = {&tfHours, &tfMinutes, &tfSeconds, &tfFrames};
    const QStringList names = {QStringLiteral("tfHours"), QStringLiteral("tfMinutes"),
                               QStringLiteral("tfSeconds"), QStringLiteral("tfFrames")};
    for (int i = 0; i < 4; ++i) {
        fields->addWidget(new QLabel(localized(captions[i]), dialog), 0, i);
        auto *edit = new QLineEdit(dialog);
        edit->setObjectName(names[i]);
        edit->setMaxLength(2);
        edit->setEnabled(false);
        fields->addWidget(edit, 1, i);
        *edits[i] = edit;
        // The field is captured by value because edit is a new pointer in each round.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { controlTextDidEndEditing(edit); });
    }
    layout->addLayout(fields);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdSet = new QPushButton(localized(QStringLiteral("Set")), dialog);
    cmdSet->setObjectName(QStringLiteral("cmdSet"));
    cmdSet->setEnabled(false);
    buttons->addWidget(cmdSet);
    layout->addLayout(buttons);

    connect(cmdCapture, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("capture"), [this] { capturePhoto(cmdCapture); }); });
    connect(cmdSet, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("set"), [this] { setTimecode(cmdSet); }); });
    return dialog;
}

void GrabTimecodeWindowController::windowDidLoad()
{
    NotificationCenter::defaultCenter().addObserver(this, photoCapturedNotification,
                                                    [this](const Notification &n) { photoReady(n); });
}

// Ends what windowDidLoad began, so a still that arrives after closing no longer reaches this
// window.
void GrabTimecodeWindowController::windowWillClose()
{
    NotificationCenter::defaultCenter().removeObserver(this, photoCapturedNotification);
}

int GrabTimecodeWindowController::runModal()
{
    auto *dialog = qobject_cast<QDialog *>(window());
    return ModalRunner::current().runDialog(dialog, windowNibName());
}

// Gives the checked button's id from 1 to 5. With no button checked the group reports -1, which
// becomes 0 here.
int GrabTimecodeWindowController::getType() const
{
    const int id = typeGroup_ ? typeGroup_->checkedId() : -1;
    return id >= 1 && id <= 5 ? id : 0;
}

void GrabTimecodeWindowController::capturePhoto(QObject *)
{
    // The time is taken before the still is asked for, so a slow camera does not shift it.
    captureDate_ = QDateTime::currentDateTime();
    lblCapturedAt->setText(captureDate_.toString(QStringLiteral("HH:mm:ss")));
    // A fresh UUID names the file, so each capture gets its own and an earlier still is not
    // overwritten.
    const QString path =
        QDir(QDir::tempPath())
            .filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".jpg"));
    // Without a requester only the time is noted; the fields stay closed until a notification
    // comes.
    if (photoRequester_)
        photoRequester_(path);
}

// The notification carries the path of the picture. A file that cannot be read as an image clears
// the display, but the fields open all the same, so the user can still type the numbers.
void GrabTimecodeWindowController::photoReady(const Notification &notification)
{
    const QImage image(notification.objectAs<QString>());
    imgSlate->setPixmap(image.isNull()
                            ? QPixmap()
                            : QPixmap::fromImage(image.scaled(imgSlate->size(), Qt::KeepAspectRatio,
                                                              Qt::SmoothTransformation)));
    for (QLineEdit *field : {tfHours, tfMinutes, tfSeconds, tfFrames})
        field->setEnabled(true);
}

void GrabTimecodeWindowController::controlTextDidEndEditing(QLineEdit *field)
{
    // Rewrites the text as two digits: "7" and "7x" become "07", and an empty field becomes "00".
    field->setText(QString::asprintf("%02lld", static_cast<long long>(fieldValue(field))));
    // Since a field that was left is never empty, this amounts to waiting until all four have been
    // visited. After only the hours are typed, three are still empty and Set stays disabled.
    bool allHoldText = true;
    for (const QLineEdit *f : {tfHours, tfMinutes, tfSeconds, tfFrames})
        allHoldText = allHoldText && !f->text().isEmpty();
    cmdSet->setEnabled(allHoldText);
}

// Refuses the input at the first check that fails and returns false; nothing is stored until all
// checks have passed.
bool GrabTimecodeWindowController::setTimecode(QObject *)
{
    const int type = getType();
    const std::optional<Timecode> rate = Timecode::forKind(type);
    if (!rate) {
        refuse(QStringLiteral("Choose the kind of timecode."));
        return false;
    }
    const qint64 hours = fieldValue(tfHours);
    const qint64 minutes = fieldValue(tfMinutes);
    const qint64 seconds = fieldValue(tfSeconds);
    const qint64 frames = fieldValue(tfFrames);
    // The limit follows the chosen rate: at a nominal rate of 30, frame 29 passes and 30 is
    // refused with "from 0 to 29".
    if (frames < 0 || frames >= rate->nominalRate()) {
        refuse(localized(QStringLiteral("Frames must be from 0 to %1.")).arg(rate->nominalRate() - 1));
        tfFrames->setText(QStringLiteral("00"));
        return false;
    }
    // Drop frame skips labels 00 and 01 at the start of each minute except every tenth: 01:05:00
    // with frame 00 does not exist, while 01:10:00 with frame 00 does.
    if (rate->isDroppedLabel(minutes, seconds, frames)) {
        refuse(QStringLiteral("If the timecode is at the start of a minute and it is not a tenth minute, the "
                              "frames cannot be 00 or 01."));
        tfFrames->setText(QStringLiteral("00"));
        return false;
    }
    if (hours < 0 || hours >= 24) {
        refuse(QStringLiteral("Hours must be from 0 to 23."));
        return false;
    }
    if (minutes < 0 || minutes >= 60) {
        refuse(QStringLiteral("Minutes must be from 0 to 59."));
        return false;
    }
    if (seconds < 0 || seconds >= 60) {
        refuse(QStringLiteral("Seconds must be from 0 to 59."));
        return false;
    }
    // The optional is read without a test, so this must stay below the range and dropped-label
    // checks. At 25 fps, 01:00:00:10 is frame 90010.
    const qint64 count = *rate->frameCountForLabel(hours, minutes, seconds, frames);
    AppServices *app = AppServices::application();
    if (!app)
        return false;
    // The label belongs to the moment of the capture, so that is the start stored with it. The
    // current time stands in only when nothing was captured.
    app->setTimecodeStart(captureDate_.isValid() ? captureDate_ : QDateTime::currentDateTime());
    app->setTimecodeType(type);
    app->setTimecodeHoursStart(hours);
    app->setTimecodeMinutesStart(minutes);
    app->setTimecodeSecondsStart(seconds);
    app->setTimecodeFramesStart(frames);
    // The count is turned back into seconds: frame 90010 at 25 fps is 3600.4.
    app->setTimeSinceMidnight(rate->secondsForFrameCount(count));
    Alerts::messageOnly(QStringLiteral("Timecode"), QStringLiteral("Timecode has been set."));
    // Posted after all values are set, so an observer that reads them finds the new label
    // complete.
    NotificationCenter::defaultCenter().post(TimecodeUseChangedNotification);
    return true;
}
