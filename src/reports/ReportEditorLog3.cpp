/*
 * Gathers the clips of an editor's log for a shoot day, a scene or an episode and draws nothing
 * itself. Each constructor picks a report by its UUID, sets the title and then collects the clips.
 * The scene and episode constructors read through clipsOfScene, fill completeClips_ and end with
 * listReady, while the day constructor hands its gathering to gatherDay.
 */
#include "reports/ReportEditorLog3.h"

#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/Scene.h"

#include <QSet>

QString ReportEditorLog3::reportUUIDForDaySortOrder(qint64 sortOrder)
{
    if (sortOrder == 1)
        return QStringLiteral("KORVANE0-0000-0117-94c3-4d5f896b19e9");
    if (sortOrder == 2)
        return QStringLiteral("KORVANE0-0000-0118-94c3-4d5f896b19e9");
    // Any other sort order, 0 among them, gives a null string.
    return {};
}

ReportEditorLog3::ReportEditorLog3(std::shared_ptr<Production> production,
                                   std::shared_ptr<MasterReportSetting> reportSettings,
                                   std::shared_ptr<StripBoardDay> shootDay, qint64 version, qint64 sortOrder)
    : ClipLayoutLog(std::move(production), std::move(reportSettings), false, QString())
{
    useReport(reportUUIDForDaySortOrder(sortOrder));
    setReportTitle(version < 1 ? userTitle() : QStringLiteral("%1 (REVISED)").arg(userTitle()));
    gatherDay(std::move(shootDay), sortOrder);
}

// The base is built before scene_, so the scene number is read while the parameter still holds the
// scene. A null scene gives an empty number and an empty list.
ReportEditorLog3::ReportEditorLog3(std::shared_ptr<Production> production,
                                   std::shared_ptr<MasterReportSetting> reportSettings,
                                   std::shared_ptr<Scene> scene)
    : ClipLayoutLog(std::move(production), std::move(reportSettings), false,
                    scene ? scene->sceneNumber() : QString()),
      scene_(std::move(scene))
{
    useReport(sceneReportUUID());
    setReportTitle(
        QStringLiteral("%1 For Scene %2").arg(userTitle(), scene_ ? scene_->sceneNumber() : QString()));
    if (scene_)
        completeClips_ = clipsOfScene(scene_->sceneUUID());
    listReady();
}

ReportEditorLog3::ReportEditorLog3(std::shared_ptr<Production> production,
                                   std::shared_ptr<MasterReportSetting> reportSettings,
                                   const QString &episodeUUID)
    : ClipLayoutLog(std::move(production), std::move(reportSettings), true, QString())
{
    useReport(episodeReportUUID());
    setReportTitle(userTitle());
    // The parameter of the same name has been moved from and hides the member function, hence
    // `this`.
    Production &p = *this->production();
    RecordList<Scene> scenes;
    p.retainScenesCurrentForEpisodeUUID(scenes, episodeUUID);
    // This order decides who keeps a shared clip: if scenes 1 and 2 both cover it, scene 1 lists
    // it and scene 2's copy goes to the repeats.
    std::stable_sort(scenes.begin(), scenes.end(), sortBySortOrder<Scene>);
    // A clip whose shot covers several scenes is listed once, under the first of them.
    QSet<QString> listed;
    for (const auto &scene : std::as_const(scenes)) {
        RecordList<CompleteClip> working = clipsOfScene(scene->sceneUUID());
        RecordList<CompleteClip> repeats;
        for (const auto &clip : std::as_const(working)) {
            // A row without a clip is told apart by its own completeClipUUID instead.
            const QString key = clip->clip ? clip->clip->clipUUID() : clip->completeClipUUID;
            if (listed.contains(key)) {
                repeats.append(clip);
                continue;
            }
            listed.insert(key);
            completeClips_.append(clip);
        }
        // Repeats never entered completeClips_, so they are given back here, scene by scene.
        p.releaseCompleteClipsAlsoDeleting(repeats, false);
    }
    p.releaseScenesAlsoDeleting(scenes, false);
    listReady();
}

RecordList<CompleteClip> ReportEditorLog3::clipsOfScene(const QString &sceneUUID)
{
    Production &p = *production();
    RecordList<CompleteClip> clips;
    p.retainCompleteClips(clips, {.sceneUUIDs = QStringList{sceneUUID}});
    p.sortClipsForFaceSheet(clips);
    return clips;
}
