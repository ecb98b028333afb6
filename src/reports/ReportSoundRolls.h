#pragma once

#include "platform/data/Record.h"
#include "reports/ReportClipTexts.h"
#include "reports/ReportPageFrame.h"

#include <QHash>
#include <memory>

class CompleteClip;

// The sound roll list: every completed clip of the production by sound roll, each roll on a page of its own
// under its heading, one boxed row per clip with timecode in and out, slate, description, take with its
// mark, time and comments. A row grows with its texts; a row taller than a page goes on over the next,
// split at a line.
class ReportSoundRolls : public ReportPageFrame {
public:
    // initWithProduction:printInfo:
    ReportSoundRolls(std::shared_ptr<Production> production, const PrintInfo &printInfo);
    ~ReportSoundRolls() override;

    const RecordList<CompleteClip> &completeClips() const { return completeClips_; }
    // The take text of a row: "*" before the number when the nearest earlier row of the shot and camera
    // type has the same take number.
    QString takeText(const CompleteClip &row) const;

protected:
    void layout(ReportLayoutPass &pass) override;

private:
    // What the rows' texts read from the production, read once for both passes.
    ReportClipTexts::Lookups lookups_;
    void addHeaderWithHeadings(ReportLayoutPass &pass, int page);
    // addSoundRoll:inRect:continued:
    // Returns the height the heading takes: 15, or as deep as a long name wraps to.
    qreal addSoundRoll(ReportLayoutPass &pass, const QString &roll, const QRectF &rect);
    // drawBoxesForRowOfHeight:atY:
    void drawBoxesForRowOfHeight(ReportLayoutPass &pass, qreal height, qreal y);
    void drawCells(ReportLayoutPass &pass, const CompleteClip &row, qreal y, qreal height);
    qreal bodyTopOf(int page) const;
    qreal budget() const;

    RecordList<CompleteClip> completeClips_;
    QHash<QString, QString> takeTexts_;
};
