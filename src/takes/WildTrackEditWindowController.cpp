/*
 * Turns the clip editor into the one for wild tracks by switching its form once at construction,
 * and makes Done close the window and nothing else.
 */
#include "takes/WildTrackEditWindowController.h"

WildTrackEditWindowController::WildTrackEditWindowController(const QString &windowNibName,
                                                             std::shared_ptr<Production> production,
                                                             std::shared_ptr<CompleteClip> completeClip,
                                                             const RecordList<CompleteClip> &allClips,
                                                             QObject *parent)
    : CompleteClipEditWindowController(windowNibName, std::move(production), std::move(completeClip),
                                       allClips, parent)
{
    // Runs after the base constructor, which has taken over the production and the clip by then.
    showAsWildTrack();
}

void WildTrackEditWindowController::done()
{
    close();
}
