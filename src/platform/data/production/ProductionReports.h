#pragma once

// The statistics of the main window's panel, and what the coverage sheets ask of a scene's shots and takes.
// One family of the operations of Production (Production.h), which derives from it.

#include "platform/data/Record.h"
#include "platform/data/production/ProductionFamily.h"

class KorvaneReport;
class KorvaneReportStyle;
class KorvaneReportStyleField;
class Production;
class ShotScene;

class ProductionReports : public ProductionFamily<ProductionReports> {
public:
    // ---- statistics of the main window's panel ----
    struct Statistics {
        qint64 totalScenes = 0;   // current, included, real scenes (no placeholders, no wish-list scenes)
        float creditedScenes = 0; // fully credited scenes count 1, partly credited ones their credited share
        qint64 remainingScenes = 0; // totalScenes less the fully credited ones
        qint64 totalEighths = 0;
        qint64 creditedEighths = 0; // eighths credited to shoot days, at most each scene's scripted eighths
        qint64 remainingEighths = 0;
        QString totalPages, creditedPages, remainingPages;
        qint64 estimatedTime = 0; // seconds: estimated running time of the credited scenes
        qint64 actualTime = 0;    // seconds credited to shoot days
        QString estimatedMinSec, actualMinSec, varianceMinSec, projectedMinSec;
        float ratio = 0; // actual over estimated time of the credited scenes (0 without an estimate)
    };
    // Computes the totals of an episode ("" for all); statistics() holds them until the next computation.
    // Asked again for the same episode while nothing in the file has changed, it keeps what it holds.
    void calcStatisticsForEpisodeUUID(const QString &episodeUUID);
    const Statistics &statistics() const { return statistics_; }

    // --- coverage ---
    // The scene's links to the shots that cover it, in shot order (links of the same order as they were
    // made). Given back with releaseShotScenesAlsoDeleting.
    // retainShotScenes:forSceneUUID:
    void retainShotScenesForSceneUUID(RecordList<ShotScene> &list, const QString &sceneUUID);
    // Whether the take has a clip kept for the cut: one marked "Circle" or "Hold".
    // anyKeeperClipsForTakeUUID:
    bool anyKeeperClipsForTakeUUID(const QString &takeUUID);
    // --- end coverage ---

    // --- report layouts ---
    // The production's layouts of a type (1 breakdown, 2 take rows), by title.
    // retainKorvaneReportStyles:forReportStyleType:
    void retainKorvaneReportStylesForReportStyleType(RecordList<KorvaneReportStyle> &list, qint64 type);
    void releaseKorvaneReportStylesAlsoDeleting(RecordList<KorvaneReportStyle> &list, bool alsoDeleting);
    std::shared_ptr<KorvaneReportStyle> getKorvaneReportStyleForUUID(const QString &uuid);
    // The fields of a layout, in the order they were placed.
    // retainKorvaneReportStyleFields:forKorvaneReportStyleUUID:
    void retainKorvaneReportStyleFieldsForKorvaneReportStyleUUID(RecordList<KorvaneReportStyleField> &list,
                                                                 const QString &korvaneReportStyleUUID);
    void releaseKorvaneReportStyleFieldsAlsoDeleting(RecordList<KorvaneReportStyleField> &list,
                                                     bool alsoDeleting);
    // The reports that print from layouts of a type.
    // retainKorvaneReports:forAllowLayoutForReportType:
    void retainKorvaneReportsForAllowLayoutForReportType(RecordList<KorvaneReport> &list, qint64 type);
    void releaseKorvaneReportsAlsoDeleting(RecordList<KorvaneReport> &list, bool alsoDeleting);
    std::shared_ptr<KorvaneReport> getKorvaneReportForUUID(const QString &uuid);
    // Whether any report prints with the layout.
    bool stripStyleInUse(const QString &korvaneReportStyleUUID);
    // --- end report layouts ---

protected:
    ~ProductionReports() = default;

    Statistics statistics_;

private:
    // What statistics_ was worked out from: the episode and the state of the file then (the connection's
    // generation, its count of rows changed, and the file's data version, which also moves with the commits
    // of other connections).
    struct StatisticsSource {
        QString episodeUUID;
        quint64 generation = 0;
        qint64 changes = -1;
        qint64 dataVersion = -1;
        bool operator==(const StatisticsSource &) const = default;
    };
    StatisticsSource statisticsSource_;
};
