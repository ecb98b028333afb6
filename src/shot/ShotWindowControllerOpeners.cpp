// A document's shot windows: opening the shot of a take, one window per shot.

#include "shot/ShotWindowController.h"

#include "ui/ProductionDocument.h"

namespace {

// Finds, opens and refreshes a document's shot windows, taking the shot's UUID as a window's
// identity. Both openers go through openShotWindow, which offers the document a test for a window
// already showing the shot and a maker for a new one; they differ in how the shot type is chosen.
// Takes of one shot therefore lead to the same window.
bool showsShot(ShotWindowController *window, const QString &shotUUID)
{
    return window->currentShot() && window->currentShot()->shotUUID() == shotUUID;
}

ShotWindowController *openShotWindow(ProductionDocument *document, const std::shared_ptr<CompleteClip> &clip,
                                     const std::shared_ptr<StripBoardDay> &shootDay, int shotType)
{
    // A clip lacking its shot or take opens nothing, and the caller gets null.
    if (!document || !clip || !clip->shot || !clip->take)
        return nullptr;
    const QString shotUUID = clip->shot->shotUUID();
    return document->bringForwardOrOpenMatching<ShotWindowController>(
        [&](ShotWindowController *w) { return showsShot(w, shotUUID); },
        [&] {
            // The take, shoot day and shot type matter only for a window made here; the match
            // above looks at the shot alone.
            return new ShotWindowController(QStringLiteral("ShotWindowController"), document,
                                            document->currentProduction(), clip->take->takeUUID(), shootDay,
                                            shotType);
        });
}

} // namespace

// Looks up without opening: null when there is no document.
ShotWindowController *ShotWindowController::shotWindowForShotUUID(const ProductionDocument *document,
                                                                  const QString &shotUUID)
{
    if (!document)
        return nullptr;
    return document->windowControllerOfType<ShotWindowController>(
        [&](ShotWindowController *w) { return showsShot(w, shotUUID); });
}

ShotWindowController *ShotWindowController::openShotOnShootDay(ProductionDocument *document,
                                                               const std::shared_ptr<CompleteClip> &clip,
                                                               const std::shared_ptr<StripBoardDay> &shootDay)
{
    // A slate is stored "Regular" or "Retake" (whatever the strings table calls them): only a shot stored
    // "Wild Track", in any letter case, opens as a wild track.
    const bool wildTrack = clip && clip->shot && clip->shot->isWildTrack();
    // A null clip counts as a slate here and is turned away in openShotWindow.
    return openShotWindow(document, clip, shootDay, wildTrack ? WildTrackShot : SlateShot);
}

// The caller decides that this is a wild track; the stored type is not consulted.
ShotWindowController *
ShotWindowController::openWildTrackOnShootDay(ProductionDocument *document,
                                              const std::shared_ptr<CompleteClip> &clip,
                                              const std::shared_ptr<StripBoardDay> &shootDay)
{
    return openShotWindow(document, clip, shootDay, WildTrackShot);
}

// Refreshes the document's other shot windows that share a scene with the given one, which its
// caller refreshes itself.
void ShotWindowController::refreshShotWindows(const ProductionDocument *document,
                                              ShotWindowController *window)
{
    if (!document || !window)
        return;
    QStringList scenes;
    for (const auto &link : window->scenesInShot())
        scenes << link->sceneUUID();
    for (WindowController *c : document->windowControllers()) {
        auto *other = dynamic_cast<ShotWindowController *>(c);
        if (!other || other == window)
            continue;
        for (const auto &link : other->scenesInShot()) {
            if (scenes.contains(link->sceneUUID())) {
                other->refreshShot();
                // One shared scene is enough: with scenes 12 and 14 here and 14 and 15 there, 14
                // matches, the other window refreshes once and 15 is not looked at.
                break;
            }
        }
    }
}
