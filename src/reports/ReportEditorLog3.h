#pragma once

#include "reports/ClipLayoutLog.h"

class Scene;

// The editor's log from the layout of its built-in report, of a shoot day (sort order 1 shot order,
// "KORVANE0-0000-0117-…"; 2 camera-roll order, "…-0118-…"; with the day's notes), of a scene ("…-0216-…",
// titled "%@ For Scene %@") or of an episode scene by scene ("…-0144-…", each clip once, under the first of
// its scenes).
class ReportEditorLog3 : public ClipLayoutLog {
public:
    // initWithProduction:reportSettings:shootDay:version:sortOrder:
    ReportEditorLog3(std::shared_ptr<Production> production,
                     std::shared_ptr<MasterReportSetting> reportSettings,
                     std::shared_ptr<StripBoardDay> shootDay, qint64 version, qint64 sortOrder);
    // initWithProduction:reportSettings:scene:
    ReportEditorLog3(std::shared_ptr<Production> production,
                     std::shared_ptr<MasterReportSetting> reportSettings, std::shared_ptr<Scene> scene);
    // initWithProduction:reportSettings:forEpisodeUUID:
    ReportEditorLog3(std::shared_ptr<Production> production,
                     std::shared_ptr<MasterReportSetting> reportSettings, const QString &episodeUUID);

    static QString reportUUIDForDaySortOrder(qint64 sortOrder);
    static QString sceneReportUUID() { return QStringLiteral("KORVANE0-0000-0216-94c3-4d5f896b19e9"); }
    static QString episodeReportUUID() { return QStringLiteral("KORVANE0-0000-0144-94c3-4d5f896b19e9"); }

private:
    // The clips of the scene in face-sheet order, each copied out of the records the production holds.
    RecordList<CompleteClip> clipsOfScene(const QString &sceneUUID);

    std::shared_ptr<Scene> scene_;
};
