#pragma once

// The editor of one clip of a wild track (a sound-only recording): the slate's clip editor cut down to the
// shoot day, the wild track's description (its shot's) and the clip's status, select type, comments, sound
// roll, running time, start and end and timecodes. Done only closes.

#include "takes/CompleteClipEditWindowController.h"

class WildTrackEditWindowController : public CompleteClipEditWindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:production:completeClip:allClips:
    WildTrackEditWindowController(const QString &windowNibName, std::shared_ptr<Production> production,
                                  std::shared_ptr<CompleteClip> completeClip,
                                  const RecordList<CompleteClip> &allClips, QObject *parent = nullptr);
    void done() override;
};
