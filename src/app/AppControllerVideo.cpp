/*
 * Manages the one live video window and its link to at most one shot window at a time. The link
 * has three parts that change separately: the pointer shotWindowWithVideo_, the shot window's live
 * flag, and the transient parent that keeps the video above it. newShotWindowBecameKey makes the
 * link and unlinkShotWindowWithVideo undoes it, while skipIt_ and videoFeedIsClosing_ hold back
 * relinking when windows change focus during a toggle or a close. The rest reaches across the open
 * documents to count, roll, photograph or update their shot windows.
 */
#include "app/AppController.h"

#include "app/Document.h"
#include "app/DocumentController.h"
#include "platform/appkit/Localized.h"
#include "platform/data/Constants.h"
#include "platform/data/MasterData.h"
#include "shot/ShotWindowController.h"
#include "takes/VideoWindowController.h"
#include "ui/Alerts.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

// The live video window, and the shot windows it follows.

namespace {
// The title names what the next click does, so it is swapped whenever menuLiveVideoFeedAction
// opens or closes the window.
const QString kGrabLiveVideoFeed = QStringLiteral("Grab Live Video Feed");
const QString kDisableLiveVideoFeed = QStringLiteral("Disable Live Video Feed");

// The window the video window is a child of (ordered above, moving with it), or null.
QWindow *parentWindowOf(VideoWindowController *video)
{
    QWidget *window = video ? video->window() : nullptr;
    return window && window->windowHandle() ? window->windowHandle()->transientParent() : nullptr;
}

// Does nothing for a null controller or a window that has no native handle yet, so callers need
// not check first.
void removeFromParentWindow(VideoWindowController *video)
{
    if (QWidget *window = video ? video->window() : nullptr)
        if (window->windowHandle())
            window->windowHandle()->setTransientParent(nullptr);
}
} // namespace

VideoWindowController *AppController::videoWindowController() const
{
    return videoWindowController_.data();
}

void AppController::setVideoWindowController(VideoWindowController *controller)
{
    videoWindowController_ = controller;
}

namespace {
// The shot window whose window is the active one, or null.
ShotWindowController *keyShotWindow()
{
    // Null while no window of this application has the focus; callers then treat it as no shot
    // window chosen.
    QWidget *active = QApplication::activeWindow();
    if (!active)
        return nullptr;
    for (Document *document : DocumentController::sharedDocumentController().documents())
        for (WindowController *controller : document->windowControllers())
            if (auto *shot = dynamic_cast<ShotWindowController *>(controller);
                shot && shot->isWindowLoaded() && shot->window() == active)
                return shot;
    return nullptr;
}

// Every shot window of every open production, in the document controller's order.
QList<ShotWindowController *> allShotWindows()
{
    // Unlike keyShotWindow, this also takes controllers whose window is not loaded yet.
    QList<ShotWindowController *> found;
    for (Document *document : DocumentController::sharedDocumentController().documents())
        for (WindowController *controller : document->windowControllers())
            if (auto *shot = dynamic_cast<ShotWindowController *>(controller))
                found.append(shot);
    return found;
}

// The video window becomes a child window of the shot window, ordered above it.
void addAsChildWindow(VideoWindowController *video, ShotWindowController *shot)
{
    QWidget *window = video->window();
    QWidget *parent = shot->window();
    // Both calls create the native windows if needed; without them windowHandle() could be null in
    // the next step.
    window->winId();
    parent->winId();
    window->windowHandle()->setTransientParent(parent->windowHandle());
    window->raise();
}

void makeKeyAndFront(ShotWindowController *shot)
{
    shot->showWindow();
}
} // namespace

ShotWindowController *AppController::frontShotWindow() const
{
    return keyShotWindow();
}

ShotWindowController *AppController::shotWindowWithVideo() const
{
    return shotWindowWithVideo_.data();
}

// Opens the video window if there is none, otherwise closes it.
void AppController::menuLiveVideoFeedAction(QObject *)
{
    // Read before the video window is shown, since showing it can take the focus and the shot
    // window would no longer be found as the active one.
    ShotWindowController *key = keyShotWindow();
    if (!videoWindowController_) {
        auto *video = new VideoWindowController(QStringLiteral("VideoWindowController"), this);
        setVideoWindowController(video);
        video->showWindow();
        menuLiveVideoFeed->setText(localized(kDisableLiveVideoFeed));
        if (key) {
            newShotWindowBecameKey(key);
            // Hands the focus back to the shot window that the user was working in.
            makeKeyAndFront(key);
        }
        return;
    }
    menuLiveVideoFeed->setText(localized(kGrabLiveVideoFeed));
    unlinkShotWindowWithVideo();
    // Closing can make a shot window active, and that must not link it to a window on its way out.
    // The flag makes newShotWindowBecameKey stop before linking, and is cleared only after the
    // pointer is.
    videoFeedIsClosing_ = true;
    VideoWindowController *video = videoWindowController_;
    video->setSelectedVideoDevice(QCameraDevice());
    removeFromParentWindow(video);
    video->close(); // deletes itself once closed
    videoWindowController_ = nullptr;
    videoFeedIsClosing_ = false;
}

// Moves the link to the given shot window. If A is linked and B becomes active, A loses its live
// flag, the video is detached from A, and B is linked and marked live. Calling it again for the
// window already linked is harmless and applies the always-on-top setting anew.
void AppController::newShotWindowBecameKey(ShotWindowController *shotWindow)
{
    VideoWindowController *video = videoWindowController_;
    if (skipIt_ || !video || !shotWindow)
        return;
    if (ShotWindowController *linked = shotWindowWithVideo_; linked && linked != shotWindow) {
        linked->setVideoIsLive(false);
        if (parentWindowOf(video))
            removeFromParentWindow(video);
        shotWindowWithVideo_ = nullptr;
    }
    // Tested after the old link is dropped: during a close the former window is still released,
    // but no new one is taken.
    if (videoFeedIsClosing_)
        return;
    shotWindowWithVideo_ = shotWindow;
    // A hidden video window is linked and the shot window marked live all the same; only the
    // parenting and repainting wait until it is visible.
    if (video->window()->isVisible()) {
        const auto master = masterData();
        // The setting is text, "0" or "1"; anything that does not convert to a number counts as
        // off.
        if (master && master->settingValueForKey(KORVANEVideoAlwaysOnTopFlag).toInt() != 0)
            addAsChildWindow(video, shotWindow);
        video->window()->update();
    }
    shotWindow->setVideoIsLive(true);
}

// Acts only for the linked window; other shot windows may close without touching the video.
void AppController::shotWindowClosing(ShotWindowController *shotWindow)
{
    if (!videoWindowController_ || !shotWindow || shotWindow != shotWindowWithVideo_)
        return;
    unlinkShotWindowWithVideo();
    // The video window outlives the shot window and is shown on its own, even if it had been
    // hidden by toggleVideoWindow.
    videoWindowController_->window()->show();
}

// Undoes all three parts of the link and tolerates a missing shot window or video window. Run it
// before closing the video window or giving it another parent.
void AppController::unlinkShotWindowWithVideo()
{
    if (ShotWindowController *linked = shotWindowWithVideo_)
        linked->setVideoIsLive(false);
    removeFromParentWindow(videoWindowController_);
    shotWindowWithVideo_ = nullptr;
}

void AppController::toggleVideoWindow(QObject *)
{
    // Hiding and showing moves the focus, and newShotWindowBecameKey would otherwise react in the
    // middle of the switch. Each way out of this method has to reset the flag, or linking stays
    // off from then on.
    skipIt_ = true;
    VideoWindowController *video = videoWindowController_;
    if (!video) {
        skipIt_ = false;
        return;
    }
    QWidget *window = video->window();
    QWindow *formerParent = parentWindowOf(video);
    // Hiding detaches the window from its parent; the link and the shot window's live flag stay.
    removeFromParentWindow(video);
    if (window->isVisible()) {
        window->hide();
        if (window->isVisible()) {
            window->hide();
            if (formerParent && !formerParent->isVisible()) {
                formerParent->show();
                formerParent->requestActivate();
            }
        }
    } else if (ShotWindowController *key = keyShotWindow()) {
        // The link is made by hand here, as skipIt_ disables newShotWindowBecameKey. The video
        // becomes a child of the shot window whatever the always-on-top setting says.
        shotWindowWithVideo_ = key;
        window->show();
        addAsChildWindow(video, key);
        key->setVideoIsLive(true);
    } else if (QApplication::activeWindow()) {
        // Some other window of the application is active, so the video appears without a link.
        // With no active window at all it stays hidden.
        window->show();
        window->raise();
        window->activateWindow();
    }
    skipIt_ = false;
}

// Flips the always-on-top setting. Switching it off only detaches the video; the link and the live
// flag remain. Without master data nothing changes.
void AppController::videoAlwaysOnTopChanged(QObject *sender)
{
    auto *item = qobject_cast<QAction *>(sender);
    const auto master = masterData();
    if (!master)
        return;
    if (master->settingValueForKey(KORVANEVideoAlwaysOnTopFlag).toInt() != 0) {
        master->setSettingValueForKey(QStringLiteral("0"), KORVANEVideoAlwaysOnTopFlag);
        if (parentWindowOf(videoWindowController_))
            removeFromParentWindow(videoWindowController_);
    } else {
        // Stored before newShotWindowBecameKey is called, because that method reads the setting to
        // decide whether to attach the video.
        master->setSettingValueForKey(QStringLiteral("1"), KORVANEVideoAlwaysOnTopFlag);
        if (ShotWindowController *key = keyShotWindow()) {
            newShotWindowBecameKey(key);
            makeKeyAndFront(key);
        } else {
            // The setting stays on after this message and applies the next time a shot window is
            // linked.
            Alerts::alert(QStringLiteral("messageOnly"), QStringLiteral("Video Window"),
                          QStringLiteral("Select a Shot Window to link to the Video Window."),
                          {QStringLiteral("OK")});
        }
    }
    if (item)
        item->setChecked(!item->isChecked());
}

// Replaces the video window with a fresh one and links it to the shot window that was active at
// the start. With no video window open, it simply opens one.
void AppController::resetVideoWindow()
{
    ShotWindowController *key = keyShotWindow();
    unlinkShotWindowWithVideo();
    if (videoWindowController_) {
        videoFeedIsClosing_ = true;
        videoWindowController_->close();
        videoWindowController_ = nullptr;
        videoFeedIsClosing_ = false;
    }
    auto *video = new VideoWindowController(QStringLiteral("VideoWindowController"), this);
    setVideoWindowController(video);
    video->showWindow();
    if (key) {
        newShotWindowBecameKey(key);
        makeKeyAndFront(key);
    }
}

// False without a video window; otherwise the result comes from the video window itself.
bool AppController::capturePhotoToFile(const QString &path)
{
    return videoWindowController_ && videoWindowController_->capturePhotoToFile(path);
}

// Returns the number of shot windows. rollingKind may be null; otherwise it receives 0 when none
// is rolling, or the kind of the last rolling one. With three windows, the second rolling kind 1
// and the third kind 2, the result is 3 and the kind is 2.
int AppController::openShotWindows(int *rollingKind) const
{
    const QList<ShotWindowController *> shots = allShotWindows();
    if (rollingKind) {
        *rollingKind = 0;
        for (ShotWindowController *shot : shots)
            if (shot->takeRolling())
                *rollingKind = shot->takeTypeRolling();
    }
    return int(shots.size());
}

// Counts windows that are both rolling and live, the same two conditions that
// capturePhotoForRollingShotWindow looks for.
int AppController::rollingShotWindowsWithVideo() const
{
    int count = 0;
    for (ShotWindowController *shot : allShotWindows())
        if (shot->takeRolling() && shot->videoIsLive())
            ++count;
    return count;
}

// Brings one shot window per document to the front and rolls it. The action's data is passed as
// the kind; a sender that is no action, or has no number as data, gives 0.
void AppController::rollCameraForOnlyOpenShotWindow(QObject *sender)
{
    auto *item = qobject_cast<QAction *>(sender);
    for (Document *document : DocumentController::sharedDocumentController().documents())
        if (auto *shot = document->windowControllerOfType<ShotWindowController>()) {
            makeKeyAndFront(shot);
            shot->rollCamera(item ? item->data().toInt() : 0);
        }
}

// --- capture (photos) ---
// The first rolling shot window with the live video captures a still of its take (capturePhoto:). Its
// Capture button sends that action; a window linked to the video after its roll began still has the button
// off, and is sent the action itself.
void AppController::capturePhotoForRollingShotWindow(QObject *)
{
    for (Document *document : DocumentController::sharedDocumentController().documents())
        if (auto *shot = document->windowControllerOfType<ShotWindowController>(
                [](ShotWindowController *s) { return s->takeRolling() && s->videoIsLive(); })) {
            // click() has no effect on a disabled button, so without this test the photo would
            // silently be skipped.
            if (shot->cmdCapturePhoto->isEnabled())
                shot->cmdCapturePhoto->click();
            else
                shot->capturePhoto(this);
        }
}
// --- end of capture ---

// --- roll setters (shot) ---
void AppController::updateCameraRollForOpenShotsWithCameraTypeUUID(const std::shared_ptr<CameraRoll> &roll,
                                                                   const QString &cameraTypeUUID)
{
    // The roll goes to each shot window together with the camera type, with no filtering by type
    // at this point.
    for (ShotWindowController *shot : allShotWindows())
        shot->updateCameraRollForCameraTypeUUID(roll, cameraTypeUUID);
}

void AppController::updateSoundRollForOpenShots(const QString &soundRoll)
{
    for (ShotWindowController *shot : allShotWindows())
        shot->updateSoundRoll(soundRoll);
}
// --- end of roll setters (shot) ---
