// The document's shot windows: opening the shot of a take, one window per shot.

#include "app/Document.h"

#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotScene.h"
#include "platform/data/records/Take.h"
#include "shot/ShotWindowController.h"

#include <QWidget>

ShotWindowController *Document::shotWindowForShotUUID(const QString &shotUUID) const
{
    return windowControllerOfType<ShotWindowController>([&](ShotWindowController *w) {
        return w->currentShot() && w->currentShot()->shotUUID() == shotUUID;
    });
}

namespace {

ShotWindowController *openShotWindow(Document *document, const std::shared_ptr<CompleteClip> &clip,
                                     const std::shared_ptr<StripBoardDay> &shootDay, int shotType)
{
    if (!clip || !clip->shot || !clip->take)
        return nullptr;
    const QString shotUUID = clip->shot->shotUUID();
    return document->bringForwardOrOpenMatching<ShotWindowController>(
        [&](ShotWindowController *w) { return w->currentShot() && w->currentShot()->shotUUID() == shotUUID; },
        [&] {
            return new ShotWindowController(QStringLiteral("ShotWindowController"), document,
                                            document->currentProduction(), clip->take->takeUUID(), shootDay,
                                            shotType);
        });
}

} // namespace

ShotWindowController *Document::openShotOnShootDay(const std::shared_ptr<CompleteClip> &clip,
                                                   const std::shared_ptr<StripBoardDay> &shootDay)
{
    // A slate is stored "Regular" or "Retake" (whatever the strings table calls them): only a shot stored
    // "Wild Track", in any letter case, opens as a wild track.
    const bool wildTrack = clip && clip->shot && clip->shot->isWildTrack();
    return openShotWindow(this, clip, shootDay,
                          wildTrack ? ShotWindowController::WildTrackShot : ShotWindowController::SlateShot);
}

ShotWindowController *Document::openWildTrackOnShootDay(const std::shared_ptr<CompleteClip> &clip,
                                                        const std::shared_ptr<StripBoardDay> &shootDay)
{
    return openShotWindow(this, clip, shootDay, ShotWindowController::WildTrackShot);
}

void Document::refreshShotWindows(ShotWindowController *window)
{
    if (!window)
        return;
    QStringList scenes;
    for (const auto &link : window->scenesInShot())
        scenes << link->sceneUUID();
    for (WindowController *c : windowControllers()) {
        auto *other = dynamic_cast<ShotWindowController *>(c);
        if (!other || other == window)
            continue;
        for (const auto &link : other->scenesInShot()) {
            if (scenes.contains(link->sceneUUID())) {
                other->refreshShot();
                break;
            }
        }
    }
}
