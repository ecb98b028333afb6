// The document's shot windows: one window per shot, opened and found by the shot window's own openers.

#include "app/Document.h"

#include "shot/ShotWindowController.h"

ShotWindowController *Document::shotWindowForShotUUID(const QString &shotUUID) const
{
    return ShotWindowController::shotWindowForShotUUID(this, shotUUID);
}

ShotWindowController *Document::openShotOnShootDay(const std::shared_ptr<CompleteClip> &clip,
                                                   const std::shared_ptr<StripBoardDay> &shootDay)
{
    return ShotWindowController::openShotOnShootDay(this, clip, shootDay);
}

ShotWindowController *Document::openWildTrackOnShootDay(const std::shared_ptr<CompleteClip> &clip,
                                                        const std::shared_ptr<StripBoardDay> &shootDay)
{
    return ShotWindowController::openWildTrackOnShootDay(this, clip, shootDay);
}

void Document::refreshShotWindows(ShotWindowController *window)
{
    ShotWindowController::refreshShotWindows(this, window);
}
