#include "platform/data/production/ProductionReports.h"

#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/production/ProductionSupport.h"
#include "platform/data/records/Scene.h"
#include "platform/util/StringUtil.h"

#include <cstdlib>

void ProductionReports::calcStatisticsForEpisodeUUID(const QString &episodeUUID)
{
    Statistics s;
    RecordList<Scene> scenes;
    self().retainScenesCurrentForEpisodeUUID(scenes, episodeUUID);
    for (const auto &scene : std::as_const(scenes)) {
        if (!scene->includedFlag() || scene->placeholderSceneFlag())
            continue;
        ++s.totalScenes;
        const qint64 eighths = scene->scriptedEighths();
        s.totalEighths += eighths;
        Statement st = db()->prepare(QStringLiteral("SELECT total(EighthsCredited), total(SecondsCredited), "
                                                    "max(FullyCreditedThisDay) FROM tblSceneCredited "
                                                    "WHERE DeletedFlag = 0 AND SceneUUID = ?"));
        st.bind(1, scene->sceneUUID());
        st.step();
        const bool full = st.integer(2) != 0 || (eighths > 0 && st.integer(0) >= eighths);
        const qint64 credited = full ? eighths : std::min<qint64>(st.integer(0), eighths);
        const qint64 seconds = st.integer(1);
        s.creditedEighths += credited;
        s.actualTime += seconds;
        if (full)
            s.creditedScenes += 1;
        else if (eighths > 0)
            s.creditedScenes += float(credited) / float(eighths);
        if (full || credited > 0 || seconds > 0)
            s.estimatedTime += scene->estimatedRunningTime();
        if (!full)
            ++s.remainingScenes;
    }
    self().releaseScenesAlsoDeleting(scenes, false);
    s.remainingEighths = s.totalEighths - s.creditedEighths;
    s.totalPages = stringWithPages(s.totalEighths);
    s.creditedPages = stringWithPages(s.creditedEighths);
    s.remainingPages = stringWithPages(s.remainingEighths);
    s.estimatedMinSec = stringWithMinSec(s.estimatedTime);
    s.actualMinSec = stringWithMinSec(s.actualTime);
    const qint64 variance = s.actualTime - s.estimatedTime;
    s.varianceMinSec =
        (variance < 0 ? QStringLiteral("-") : QString()) + stringWithMinSec(std::abs(variance));
    // Projected running time: the time shot so far, carried over the eighths still to shoot at the same pace.
    const qint64 projected =
        s.creditedEighths > 0 ? s.actualTime + s.actualTime * s.remainingEighths / s.creditedEighths : 0;
    s.projectedMinSec = stringWithMinSec(projected);
    s.ratio = s.estimatedTime > 0 ? float(s.actualTime) / float(s.estimatedTime) : 0.0f;
    statistics_ = s;
}
