#pragma once

#include "platform/appkit/ReportView.h"
#include "platform/data/Record.h"

#include <memory>

class Production;
class ScriptPage;
class ScriptPart;
class StripBoardDay;

// One page of the script as printed: the page number at the top right, then every paragraph of the episode's
// current scenes on that page, placed by its script element's indents, in Courier 12. Laid out on the print
// information's paper; a page too full for one sheet runs on to the next.
class ReportScriptPage : public PagedReportView {
public:
    // initWithProduction:shootDay:scriptPage:sceneUUID:includeLinesAndNotes:version:printInfo:forEpisodeUUID:
    ReportScriptPage(std::shared_ptr<Production> production, std::shared_ptr<StripBoardDay> shootDay,
                     std::shared_ptr<ScriptPage> scriptPage, const QString &sceneUUID,
                     bool includeLinesAndNotes, qint64 version, const PrintInfo &printInfo,
                     const QString &forEpisodeUUID);
    ~ReportScriptPage() override;

    // The paragraphs printed, in order.
    const RecordList<ScriptPart> &scriptParts() const { return scriptParts_; }
    bool includesLinesAndNotes() const { return includeLinesAndNotes_; }

protected:
    void layout(ReportLayoutPass &pass) override;

private:
    std::shared_ptr<Production> production_;
    std::shared_ptr<ScriptPage> scriptPage_;
    QString sceneUUID_;
    bool includeLinesAndNotes_;
    RecordList<ScriptPart> scriptParts_;
    QHash<QString, QString> sceneNumbers_; // first paragraph of a scene -> its number
};
