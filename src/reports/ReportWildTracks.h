#pragma once

#include "platform/data/Record.h"
#include "reports/ReportClipTexts.h"
#include "reports/ReportPageFrame.h"

#include <QHash>
#include <memory>

class CompleteClip;

// The wild track list: every completed clip of the production's wild tracks by start time, one boxed row
// per clip with slate and description (on the first row of each wild track), sound roll, take with its
// mark, time and comments. Rows grow with their texts; a row taller than a page goes on over the next.
class ReportWildTracks : public ReportPageFrame {
public:
    // initWithProduction:printInfo:
    ReportWildTracks(std::shared_ptr<Production> production, const PrintInfo &printInfo);
    ~ReportWildTracks() override;

    const RecordList<CompleteClip> &completeClips() const { return completeClips_; }

protected:
    void layout(ReportLayoutPass &pass) override;

private:
    // What the rows' texts read from the production, read once for both passes.
    ReportClipTexts::Lookups lookups_;
    void addHeaderWithHeadings(ReportLayoutPass &pass, int page);
    // drawBoxesForRowOfHeight:atY:
    void drawBoxesForRowOfHeight(ReportLayoutPass &pass, qreal height, qreal y);
    qreal budget() const;

    RecordList<CompleteClip> completeClips_;
    QHash<QString, QString> takeTexts_;
};
