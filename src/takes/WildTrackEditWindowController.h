#pragma once

// The editor of one clip of a wild track: as the slate's clip editor, except that Done only closes.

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
