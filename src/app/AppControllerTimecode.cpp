/*
 * Keeps the running timecode's settings in the user defaults and derives the current label from
 * them. Nothing ticks here: a label is computed on demand from a start moment, a rate kind, and
 * the hours, minutes, seconds and frames shown at that moment, plus the time elapsed since. The
 * set and clear commands change those settings or let a modal window do so, and afterwards have
 * each open document refresh its timecode.
 */
#include "app/AppController.h"
#include "app/Document.h"
#include "app/DocumentController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "takes/GrabTimecodeWindowController.h"
#include "takes/VideoWindowController.h"
#include "ui/Alerts.h"

#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/util/Timecode.h"
#include <QAction>
#include <QWindow>

#include <QLocale>

namespace {
// Shared by the writer and the reader of the start moment. A start already stored in another
// layout would fail to parse and count as no start. The format stops at whole seconds.
const QString startTextFormat = QStringLiteral("MM/dd/yyyy HH:mm:ss");

UserDefaults &defaults()
{
    return UserDefaults::standard();
}

// Label for a time counted from frame zero, without the stored start. The optional is dereferenced
// unchecked, so kind must be one that Timecode::forKind knows; the callers pass fixed kinds 1 to
// 4.
QString labelAtSeconds(int kind, double seconds)
{
    const Timecode rate = *Timecode::forKind(kind);
    return rate.labelForFrameCount(rate.frameAtSeconds(seconds));
}
} // namespace

// Returns the start moment, or an invalid QDateTime when the text is absent or cannot be parsed.
// The text decides and the milliseconds only refine it. With text ending 10:15:30 and an exact
// moment of 10:15:30.250, both format alike and the exact one is returned; if the text says
// 11:00:00, the exact moment is ignored.
QDateTime AppController::timecodeStart() const
{
    const QString text = defaults().stringForKey(QNBTimecodeStart);
    if (text.isEmpty())
        return {};
    const QDateTime fromText = QLocale::c().toDateTime(text, startTextFormat);
    if (!fromText.isValid())
        return {};
    // The exact moment counts only while it is the moment of the text: a start written by a clock that keeps
    // the text alone leaves an older exact moment behind.
    if (defaults().hasStoredValue(QNBTimecodeStartUTCMilliseconds)) {
        const QDateTime exact =
            QDateTime::fromMSecsSinceEpoch(defaults().integerForKey(QNBTimecodeStartUTCMilliseconds))
                .toLocalTime();
        if (QLocale::c().toString(exact, startTextFormat) == text)
            return exact;
    }
    return fromText;
}

// Writes text and milliseconds from the same instant, which is what lets timecodeStart match them
// again. An invalid start removes both, so no old half remains.
void AppController::setTimecodeStart(const QDateTime &start)
{
    if (!start.isValid()) {
        defaults().removeObjectForKey(QNBTimecodeStart);
        defaults().removeObjectForKey(QNBTimecodeStartUTCMilliseconds);
        return;
    }
    defaults().setString(QLocale::c().toString(start.toLocalTime(), startTextFormat), QNBTimecodeStart);
    defaults().setInteger(start.toMSecsSinceEpoch(), QNBTimecodeStartUTCMilliseconds);
}

// A stored value outside 1 to 5 reads as 0, so 7 gives 0. The range is tested on the 64-bit value,
// before narrowing to int. The setter stores what it is given.
int AppController::timecodeType() const
{
    const qint64 type = defaults().integerForKey(QNBTimecodeType);
    return type >= 1 && type <= 5 ? int(type) : 0;
}

void AppController::setTimecodeType(int type)
{
    defaults().setInteger(type, QNBTimecodeType);
}

// Hours, minutes, seconds and frames together form the label shown at the start moment. They are
// returned as stored, without a range check, and have meaning only along with the rate kind.
qint64 AppController::timecodeHoursStart() const
{
    return defaults().integerForKey(QNBTimecodeHoursStart);
}

void AppController::setTimecodeHoursStart(qint64 hours)
{
    defaults().setInteger(hours, QNBTimecodeHoursStart);
}

qint64 AppController::timecodeMinutesStart() const
{
    return defaults().integerForKey(QNBTimecodeMinutesStart);
}

void AppController::setTimecodeMinutesStart(qint64 minutes)
{
    defaults().setInteger(minutes, QNBTimecodeMinutesStart);
}

qint64 AppController::timecodeSecondsStart() const
{
    return defaults().integerForKey(QNBTimecodeSecondsStart);
}

void AppController::setTimecodeSecondsStart(qint64 seconds)
{
    defaults().setInteger(seconds, QNBTimecodeSecondsStart);
}

qint64 AppController::timecodeFramesStart() const
{
    return defaults().integerForKey(QNBTimecodeFramesStart);
}

void AppController::setTimecodeFramesStart(qint64 frames)
{
    defaults().setInteger(frames, QNBTimecodeFramesStart);
}

// Stored and cleared beside the other settings, but not an input of currentTimecodeAt.
double AppController::timeSinceMidnight() const
{
    return defaults().doubleForKey(QNBTimeSinceMidnight);
}

void AppController::setTimeSinceMidnight(double seconds)
{
    defaults().setObject(seconds, QNBTimeSinceMidnight);
}

// This and the next three methods count from zero at a fixed kind, whatever kind and start label
// are stored.
QString AppController::calc24FPS(double seconds) const
{
    return labelAtSeconds(1, seconds);
}

QString AppController::calc25FPS(double seconds) const
{
    return labelAtSeconds(2, seconds);
}

QString AppController::calc30FPS(double seconds) const
{
    return labelAtSeconds(3, seconds);
}

QString AppController::calc30DropFrame(double seconds) const
{
    return labelAtSeconds(4, seconds);
}

// Unlike its siblings, this one adds the stored start label. The sum is made in frames and turned
// into a label last, so the rate object alone handles the numbering.
QString AppController::calc24DropFrame(double elapsed) const
{
    const Timecode rate = *Timecode::forKind(5);
    const qint64 start = rate.frameCountOf(timecodeHoursStart(), timecodeMinutesStart(),
                                           timecodeSecondsStart(), timecodeFramesStart());
    return rate.labelForFrameCount(start + rate.frameAtSeconds(elapsed));
}

QString AppController::currentTimecode() const
{
    return currentTimecodeAt(QDateTime::currentDateTime());
}

// Returns an empty string without a known rate or a valid start. At 25 frames a second, a start
// label of 10:00:00:00 is frame 900000; 2000 ms later adds 50 frames, giving 10:00:02:00.
QString AppController::currentTimecodeAt(const QDateTime &now) const
{
    const std::optional<Timecode> rate = Timecode::forKind(timecodeType());
    const QDateTime start = timecodeStart();
    if (!rate || !start.isValid())
        return {};
    const qint64 startCount = rate->frameCountOf(timecodeHoursStart(), timecodeMinutesStart(),
                                                 timecodeSecondsStart(), timecodeFramesStart());
    // Epoch milliseconds make the difference independent of time zone and clock changes for
    // daylight saving. It is negative when now lies before the start, and is passed on unclamped.
    const qint64 elapsed = now.toMSecsSinceEpoch() - start.toMSecsSinceEpoch();
    return rate->labelForFrameCount(startCount + rate->framesInMilliseconds(elapsed));
}

namespace {
void refreshTimecodeOfEveryProduction()
{
    for (Document *document : DocumentController::sharedDocumentController().documents())
        document->refreshTimecode();
}
} // namespace

// Runs the timecode window modally with a video window beside it, because photos requested there
// go through capturePhotoToFile, which needs one. A video window opened just for this is closed
// again at the end; one that was already open stays, but without its shot window.
void AppController::menuSetTimecode(QObject *)
{
    auto *grab = new GrabTimecodeWindowController(QStringLiteral("GrabTimecodeWindowController"));
    grab->setPhotoRequester([this](const QString &path) { capturePhotoToFile(path); });
    const bool videoExisted = videoWindowController() != nullptr;
    if (videoExisted) {
        // A window has one transient parent, and the timecode window is about to take that place.
        unlinkShotWindowWithVideo();
    } else {
        auto *video = new VideoWindowController(QStringLiteral("VideoWindowController"), this);
        setVideoWindowController(video);
        video->showWindow();
        menuLiveVideoFeed->setText(localized(QStringLiteral("Disable Live Video Feed")));
    }
    VideoWindowController *video = videoWindowController();
    // The video window stays above the timecode window while it runs.
    grab->window()->winId();
    // winId() forces the native window into being; until then windowHandle() may be null and there
    // is nothing to set a parent on.
    video->window()->winId();
    video->window()->windowHandle()->setTransientParent(grab->window()->windowHandle());
    grab->runModal();
    // Released before the timecode window closes, so the video window does not remain its child.
    if (QWidget *window = video->window(); window->windowHandle()) {
        window->windowHandle()->setTransientParent(nullptr);
        window->show();
    }
    if (!videoExisted) {
        video->setSelectedVideoDevice(QCameraDevice());
        video->close();
        setVideoWindowController(nullptr);
        menuLiveVideoFeed->setText(localized(QStringLiteral("Grab Live Video Feed")));
    }
    grab->close();
    refreshTimecodeOfEveryProduction();
}

void AppController::menuClearTimecode(QObject *)
{
    const int answer = Alerts::alert(QStringLiteral("messageOnly"), QStringLiteral("Clear Timecode"),
                                     QStringLiteral("Are you sure you want to clear the timecode?"),
                                     {QStringLiteral("YES"), QStringLiteral("NO"), QString()});
    // Any answer but 1 leaves the settings untouched.
    if (answer != 1)
        return;
    setTimecodeStart(QDateTime());
    setTimecodeType(0);
    setTimecodeFramesStart(0);
    setTimecodeHoursStart(0);
    setTimecodeMinutesStart(0);
    setTimecodeSecondsStart(0);
    setTimeSinceMidnight(0.0);
    // Comes after the resets, so that documents and observers read the cleared values.
    refreshTimecodeOfEveryProduction();
    NotificationCenter::defaultCenter().post(TimecodeUseChangedNotification);
}
