#include "app/AppController.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Constants.h"
#include "platform/data/MasterData.h"
#include "takes/VideoWindowController.h"
#include "ui/Alerts.h"

#include <QAction>
#include <QApplication>
#include <QWidget>
#include <QWindow>

// The live video window, and the shot windows it follows.

namespace {
const QString kGrabLiveVideoFeed = QStringLiteral("Grab Live Video Feed");
const QString kDisableLiveVideoFeed = QStringLiteral("Disable Live Video Feed");

// The window the video window is a child of (ordered above, moving with it), or null.
QWindow *parentWindowOf(VideoWindowController *video)
{
    QWidget *window = video ? video->window() : nullptr;
    return window && window->windowHandle() ? window->windowHandle()->transientParent() : nullptr;
}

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

void AppController::menuLiveVideoFeedAction(QObject *)
{
    if (!videoWindowController_) {
        auto *video = new VideoWindowController(QStringLiteral("VideoWindowController"), this);
        setVideoWindowController(video);
        video->showWindow();
        menuLiveVideoFeed->setText(localized(kDisableLiveVideoFeed));
        return;
    }
    menuLiveVideoFeed->setText(localized(kGrabLiveVideoFeed));
    videoFeedIsClosing_ = true;
    VideoWindowController *video = videoWindowController_;
    video->setSelectedVideoDevice(QCameraDevice());
    removeFromParentWindow(video);
    video->close(); // deletes itself once closed
    videoWindowController_ = nullptr;
    videoFeedIsClosing_ = false;
}

void AppController::toggleVideoWindow(QObject *)
{
    skipIt_ = true;
    VideoWindowController *video = videoWindowController_;
    if (!video) {
        skipIt_ = false;
        return;
    }
    QWidget *window = video->window();
    QWindow *formerParent = parentWindowOf(video);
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
    } else if (QApplication::activeWindow()) {
        window->show();
        window->raise();
        window->activateWindow();
    }
    skipIt_ = false;
}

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
        master->setSettingValueForKey(QStringLiteral("1"), KORVANEVideoAlwaysOnTopFlag);
        Alerts::alert(QStringLiteral("messageOnly"), QStringLiteral("Video Window"),
                      QStringLiteral("Select a Shot Window to link to the Video Window."),
                      {QStringLiteral("OK")});
    }
    if (item)
        item->setChecked(!item->isChecked());
}

void AppController::resetVideoWindow()
{
    if (videoWindowController_) {
        videoFeedIsClosing_ = true;
        removeFromParentWindow(videoWindowController_);
        videoWindowController_->close();
        videoWindowController_ = nullptr;
        videoFeedIsClosing_ = false;
    }
    auto *video = new VideoWindowController(QStringLiteral("VideoWindowController"), this);
    setVideoWindowController(video);
    video->showWindow();
}

bool AppController::capturePhotoToFile(const QString &path)
{
    return videoWindowController_ && videoWindowController_->capturePhotoToFile(path);
}

int AppController::openShotWindows(int *rollingKind) const
{
    if (rollingKind)
        *rollingKind = 0;
    return 0;
}

void AppController::unlinkShotWindowWithVideo()
{
    removeFromParentWindow(videoWindowController_);
}

int AppController::rollingShotWindowsWithVideo() const
{
    return 0;
}

void AppController::rollCameraForOnlyOpenShotWindow(QObject *) {}

void AppController::capturePhotoForRollingShotWindow(QObject *) {}
