/*
 * Computes the progress totals of an episode and runs small queries for coverage sheets and report
 * layouts. calcStatisticsForEpisodeUUID sums the scenes and their credits, leaves the result in
 * statistics_ for statistics() to return, and stamps it with the state of the file so that an
 * unchanged file costs no second computation. The layout and coverage methods keep no state here:
 * a retain method fills the caller's list, which goes back through the matching release method.
 */
#include "platform/data/production/ProductionReports.h"

#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/production/ProductionSupport.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/KorvaneReport.h"
#include "platform/data/records/KorvaneReportStyle.h"
#include "platform/data/records/KorvaneReportStyleField.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ShotScene.h"
#include "platform/util/StringUtil.h"

#include <sqlite3.h>

#include <cstdlib>

void ProductionReports::calcStatisticsForEpisodeUUID(const QString &episodeUUID)
{
    // The totals change only with the file: the main window asks again after every rebuild of its list, and
    // while no row of the file has changed since the last computation of the same episode, that one stands.
    const std::shared_ptr<Database> database = db();
    StatisticsSource source;
    source.episodeUUID = episodeUUID;
    source.generation = database->schemaGeneration();
    source.changes = sqlite3_total_changes64(database->handle());
    {
        Statement version = database->prepare(QStringLiteral("PRAGMA data_version"));
        source.dataVersion = version.step() ? version.integer(0) : -1;
    }
    if (source == statisticsSource_ && source.dataVersion >= 0)
        return;
    // Cleared before the work starts: if a query below fails, or a transaction is open at the end,
    // the old stamp can no longer vouch for the totals.
    statisticsSource_ = StatisticsSource();

    Statistics s;
    // Two passes: the episode's current scenes summed, then those credited to a day with the sums of their
    // credits (read from the credits' side, so that the scenes need no grouping).
    QString scenes =
        QStringLiteral("s.DeletedFlag = 0 AND s.CurrentVersionFlag = 1 AND s.IncludedFlag = 1 AND "
                       "s.PlaceholderSceneFlag = 0");
    QVariantList values;
    if (!episodeUUID.isEmpty()) {
        scenes += QStringLiteral(" AND s.EpisodeUUID = ?");
        values << episodeUUID;
    }
    {
        Statement st = db()->prepare(
            QStringLiteral("SELECT count(*), total(s.ScriptedEighths) FROM tblScene s WHERE ") + scenes);
        st.bindAll(values);
        if (st.step()) {
            s.totalScenes = st.integer(0);
            s.totalEighths = st.integer(1);
            s.remainingScenes = s.totalScenes;
        }
    }
    // Each row is one scene with the sums of its credits. CROSS JOIN makes SQLite read the credits
    // as the outer table. A scene without credits gives no row, so it stays counted in
    // remainingScenes.
    Statement st = db()->prepare(
        QStringLiteral("SELECT s.ScriptedEighths, s.EstimatedRunningTime, total(c.EighthsCredited), "
                       "total(c.SecondsCredited), max(c.FullyCreditedThisDay) FROM tblSceneCredited c "
                       "CROSS JOIN tblScene s ON s.SceneUUID = c.SceneUUID WHERE c.DeletedFlag = 0 AND ") +
        scenes + QStringLiteral(" GROUP BY c.SceneUUID"));
    st.bindAll(values);
    while (st.step()) {
        const qint64 eighths = st.integer(0);
        // A scene is complete by its mark or by its length: with 8 scripted eighths, credits of 5
        // and 3 complete it without a mark. A scene of no length can be completed only by the
        // mark.
        const bool full = st.integer(4) != 0 || (eighths > 0 && st.integer(2) >= eighths);
        // A complete scene counts its full length even if less was credited, and excess credit is
        // cut off: 10 eighths credited on a scene of 8 count as 8.
        const qint64 credited = full ? eighths : std::min<qint64>(st.integer(2), eighths);
        const qint64 seconds = st.integer(3);
        s.creditedEighths += credited;
        s.actualTime += seconds;
        // An incomplete scene counts as a fraction: 3 of 8 eighths adds 0.375. The test for a
        // length above 0 also guards the division.
        if (full)
            s.creditedScenes += 1;
        else if (eighths > 0)
            s.creditedScenes += float(credited) / float(eighths);
        // Any credit brings in the scene's whole estimate, not a share of it.
        if (full || credited > 0 || seconds > 0)
            s.estimatedTime += st.integer(1);
        if (full)
            --s.remainingScenes;
    }
    s.remainingEighths = s.totalEighths - s.creditedEighths;
    s.totalPages = stringWithPages(s.totalEighths);
    s.creditedPages = stringWithPages(s.creditedEighths);
    s.remainingPages = stringWithPages(s.remainingEighths);
    s.estimatedMinSec = stringWithMinSec(s.estimatedTime);
    s.actualMinSec = stringWithMinSec(s.actualTime);
    // The sign is set apart and the formatter gets the size only: 90 seconds shot against 120
    // estimated gives a minus before the text for 30.
    const qint64 variance = s.actualTime - s.estimatedTime;
    s.varianceMinSec =
        (variance < 0 ? QStringLiteral("-") : QString()) + stringWithMinSec(std::abs(variance));
    // Projected running time: the time shot so far, carried over the eighths still to shoot at the same pace.
    const qint64 projected =
        s.creditedEighths > 0 ? s.actualTime + s.actualTime * s.remainingEighths / s.creditedEighths : 0;
    // For 600 seconds over 20 credited eighths with 60 still to shoot, the projection is 600 + 600
    // * 60 / 20 = 2400 seconds; with nothing credited it is 0.
    s.projectedMinSec = stringWithMinSec(projected);
    s.ratio = s.estimatedTime > 0 ? float(s.actualTime) / float(s.estimatedTime) : 0.0f;
    statistics_ = s;
    // Totals read inside a transaction may include changes that are then rolled back: never kept.
    if (sqlite3_get_autocommit(database->handle()))
        statisticsSource_ = source;
}

// --- coverage ---
void ProductionReports::retainShotScenesForSceneUUID(RecordList<ShotScene> &list, const QString &sceneUUID)
{
    retainRecords(db(), list, QStringLiteral("SceneUUID = ?"), {sceneUUID},
                  QStringLiteral("ShotOrder, rowid"));
}

bool ProductionReports::anyKeeperClipsForTakeUUID(const QString &takeUUID)
{
    return anyRecords<Clip>(db(), QStringLiteral("TakeUUID = ? AND ClipStatus IN (?, ?)"),
                            {takeUUID, QStringLiteral("Circle"), QStringLiteral("Hold")});
}
// --- end coverage ---

// --- report layouts ---
void ProductionReports::retainKorvaneReportStylesForReportStyleType(RecordList<KorvaneReportStyle> &list,
                                                                    qint64 type)
{
    retainRecords(db(), list, QStringLiteral("ReportStyleType = ?"), {type}, QStringLiteral("Title, rowid"));
}

void ProductionReports::releaseKorvaneReportStylesAlsoDeleting(RecordList<KorvaneReportStyle> &list,
                                                               bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

std::shared_ptr<KorvaneReportStyle> ProductionReports::getKorvaneReportStyleForUUID(const QString &uuid)
{
    return getRecordForUUID<KorvaneReportStyle>(db(), uuid);
}

void ProductionReports::retainKorvaneReportStyleFieldsForKorvaneReportStyleUUID(
    RecordList<KorvaneReportStyleField> &list, const QString &korvaneReportStyleUUID)
{
    // An empty UUID leaves the list as it was instead of searching for fields that name no layout.
    if (korvaneReportStyleUUID.isEmpty())
        return;
    retainRecords(db(), list, QStringLiteral("KorvaneReportStyleUUID = ?"), {korvaneReportStyleUUID},
                  QStringLiteral("rowid"));
}

void ProductionReports::releaseKorvaneReportStyleFieldsAlsoDeleting(RecordList<KorvaneReportStyleField> &list,
                                                                    bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

void ProductionReports::retainKorvaneReportsForAllowLayoutForReportType(RecordList<KorvaneReport> &list,
                                                                        qint64 type)
{
    retainRecords(db(), list, QStringLiteral("AllowLayoutForReportType = ?"), {type},
                  QStringLiteral("Section, ReportType, SortOrder"));
}

void ProductionReports::releaseKorvaneReportsAlsoDeleting(RecordList<KorvaneReport> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

std::shared_ptr<KorvaneReport> ProductionReports::getKorvaneReportForUUID(const QString &uuid)
{
    return getRecordForUUID<KorvaneReport>(db(), uuid);
}

bool ProductionReports::stripStyleInUse(const QString &korvaneReportStyleUUID)
{
    if (korvaneReportStyleUUID.isEmpty())
        return false;
    return anyRecords<KorvaneReport>(db(), QStringLiteral("KorvaneReportStyleUUID = ?"),
                                     {korvaneReportStyleUUID});
}
// --- end report layouts ---
