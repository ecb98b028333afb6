#pragma once

// The shots of a production's scenes with their takes and the takes' clips.
// One family of the operations of Production (Production.h), which derives from it.

#include "platform/data/Record.h"
#include "platform/data/production/ProductionFamily.h"

#include <QSet>
#include <QStringList>

#include <optional>

class Production;
class Camera;
class CameraLine;
class CameraLinePart;
class CameraRoll;
class CameraSetting;
class Clip;
class CompleteClip;
class KorvaneReportGroupParticipant;
class Scene;
class Shot;
class ShotScene;
class Slate;
class Take;
class TakeCameraSetting;
class TakePhoto;

// Which rows of the take tables retainCompleteClips lists: the rows of the live shots that meet every
// condition given. A condition left empty does not narrow the rows.
struct ClipQuery {
    // The shot's own rows.
    QString shotUUID;
    // The rows of the shots covering any of these scenes. Unset, any scene; set to an empty list, no rows.
    std::optional<QStringList> sceneUUIDs;
    // The rows of the shots of that shoot day.
    QString stripBoardDayUUID;
    // The rows of an episode's shots recorded on the shoot days of report groups below `reportGroup` (the
    // groups compared as numbers), of any unit, or of `unitUUID` when it is given.
    struct EarlierDays {
        qint64 reportGroup = 0;
        QString episodeUUID;
        QString unitUUID;
    };
    std::optional<EarlierDays> earlierDays;
    // Wild tracks for the type "Wild Track" (any letter case), every other shot for any other type ("SHOT",
    // "Regular" ...).
    QString shotType;
    // A shot whose rows are left out.
    QString excludingShotUUID;
    // Without it, only clips marked complete are listed (a take with no camera has its row either way).
    bool includeIncompleteClips = false;
    // Only the clips of circled takes (a take with no camera has its row either way).
    bool circleTakesOnly = false;

    // The keys of the scenes (null entries skipped), for `sceneUUIDs`.
    static QStringList sceneUUIDsOf(const RecordList<Scene> &scenes);
};

class ProductionShots : public ProductionFamily<ProductionShots> {
public:
    // ---- Shot, Take, Clip ----
    void retainShotsForSceneUUID(RecordList<Shot> &list, const QString &sceneUUID);
    void retainShotsForStripBoardDayUUID(RecordList<Shot> &list, const QString &stripBoardDayUUID);
    void retainShotForUUID(RecordList<Shot> &list, const QString &shotUUID);
    void releaseShotsAlsoDeleting(RecordList<Shot> &list, bool alsoDeleting);
    std::shared_ptr<Shot> getShotForUUID(const QString &uuid);
    bool anyShotsForSceneUUIDExceptForShotUUID(const QString &sceneUUID, const QString &shotUUID);
    bool anyShotsForSceneUUIDExceptShotUUID(const QString &sceneUUID, const QString &shotUUID);
    // Whether takes are lined on the scene: a take is logged on one of its shots (camera lines are drawn
    // for logged takes only).
    bool anyCameraLinesForSceneUUID(const QString &sceneUUID);
    void retainTakesForShotUUID(RecordList<Take> &list, const QString &shotUUID);
    void retainTakeForUUID(RecordList<Take> &list, const QString &takeUUID);
    void releaseTakesAlsoDeleting(RecordList<Take> &list, bool alsoDeleting);
    std::shared_ptr<Take> getTakeForUUID(const QString &uuid);
    qint64 maxTakeNumberForShotUUID(const QString &shotUUID);
    void retainClipsForTakeUUID(RecordList<Clip> &list, const QString &takeUUID);
    void releaseClipsAlsoDeleting(RecordList<Clip> &list, bool alsoDeleting);
    std::shared_ptr<Clip> getClipForUUID(const QString &uuid);

    // ---- shot window records ----
    void retainShotScenesForShotUUID(RecordList<ShotScene> &list, const QString &shotUUID);
    void releaseShotScenesAlsoDeleting(RecordList<ShotScene> &list, bool alsoDeleting);
    void retainSlatesForShotUUID(RecordList<Slate> &list, const QString &shotUUID);
    void releaseSlatesAlsoDeleting(RecordList<Slate> &list, bool alsoDeleting);
    // The shot's cameras in the order of their camera types (sort order), then in the order they were added.
    void retainCamerasForShotUUID(RecordList<Camera> &list, const QString &shotUUID);
    bool anyCamerasForShotUUID(const QString &shotUUID);
    void releaseCamerasAlsoDeleting(RecordList<Camera> &list, bool alsoDeleting);
    void sortByCameraTypeSortOrder(RecordList<Camera> &list);
    void releaseCameraSettingsAlsoDeleting(RecordList<CameraSetting> &list, bool alsoDeleting);
    void releaseTakeCameraSettingsAlsoDeleting(RecordList<TakeCameraSetting> &list, bool alsoDeleting);
    // retainCameraLines:forCameraUUID:forTakeUUID: ("" for the camera's general line)
    void retainCameraLinesForCameraUUIDForTakeUUID(RecordList<CameraLine> &list, const QString &cameraUUID,
                                                   const QString &takeUUID);
    // The lines of those cameras that a take shows: each camera's lines of the take and its general lines,
    // camera by camera, each camera's in the order they were made.
    void retainCameraLinesForCameraUUIDsShownInTakeUUID(RecordList<CameraLine> &list,
                                                        const QStringList &cameraUUIDs,
                                                        const QString &takeUUID);
    // Every line of those cameras with a take key ("" for a camera's general line), in the order made.
    void retainCameraLinesForCameraUUIDs(RecordList<CameraLine> &list, const QStringList &cameraUUIDs);
    // The parts of those lines, in the order made.
    void retainCameraLinePartsForCameraLineUUIDs(RecordList<CameraLinePart> &list,
                                                 const QStringList &cameraLineUUIDs);
    void releaseCameraLinesAlsoDeleting(RecordList<CameraLine> &list, bool alsoDeleting);
    std::shared_ptr<CameraRoll> getCameraRollForUUID(const QString &uuid);
    // The roll of that camera type made last, or null.
    // lastCameraRollForCameraType:
    std::shared_ptr<CameraRoll> lastCameraRollForCameraType(const QString &cameraTypeUUID);
    // The camera setting the camera used in its latest take (else its newest setting), or null.
    std::shared_ptr<CameraSetting> lastCameraSettingForCameraUUID(const QString &cameraUUID);
    // takeCameraSettingUUID:usedInTakeOtherThan: whether a take other than takeUUID uses the camera setting.
    bool takeCameraSettingUUIDUsedInTakeOtherThan(const QString &cameraSettingUUID, const QString &takeUUID);
    void retainTakePhotosForTakeUUID(RecordList<TakePhoto> &list, const QString &takeUUID);
    // The photos of every take of the shot: by take number, then in the order they were added.
    // retainTakePhotos:forShotUUID:
    void retainTakePhotosForShotUUID(RecordList<TakePhoto> &list, const QString &shotUUID);
    void releaseTakePhotosAlsoDeleting(RecordList<TakePhoto> &list, bool alsoDeleting);
    bool anyTakePhotosForTakeUUID(const QString &takeUUID);
    // Those of the takes that have photos (the photos are not read).
    QSet<QString> takeUUIDsWithPhotos(const QStringList &takeUUIDs);
    // deleteTakePhotoUUID: the record goes (its photo file is not touched); an unknown UUID changes nothing.
    void deleteTakePhotoUUID(const QString &takePhotoUUID);

    // The highest whole clip number (the number a clip number starts with) of the clips of the cameras of
    // that camera type; 0 when there is none. maxClipNumberForCameraTypeUUID:
    qint64 maxClipNumberForCameraTypeUUID(const QString &cameraTypeUUID);

    // ---- slate numbering ----
    // Slates are texts: a number with an optional letter suffix ("12", "12A"). The next slate after one is
    // the next letter when it has a suffix ("12A" -> "12B", "12Z" -> "12AA"), else the next number ("12" ->
    // "13"). nextSlateForSlate:inEpisodeUUID:
    QString nextSlateForSlateInEpisodeUUID(const QString &slate, const QString &episodeUUID);
    // The first slate of a new set-up: one more than the highest slate number of the episode's slates ("1"
    // when it has none). The shoot day does not change the count: slates run on through the episode.
    // nextSlateForShootDay:inEpisodeUUID:
    QString nextSlateForShootDayInEpisodeUUID(const QString &stripBoardDayUUID, const QString &episodeUUID);
    // Whether a slate of the episode already has that text (letter case ignored).
    // slateExists:inEpisodeUUID:
    bool slateExistsInEpisodeUUID(const QString &slate, const QString &episodeUUID);
    // "WT" and one more than the highest wild-track number ("WT1" first).
    QString nextWildTrackSlate();

    // ---- the joined rows of the take tables ----
    // One row per clip of the takes of the shots the query asks for (one per camera and run), plus a row with
    // shot and take alone for a take with no camera; read in one query. The rows come in shot, take, camera
    // and clip order.
    void retainCompleteClips(RecordList<CompleteClip> &list, const ClipQuery &query);
    // How many clips of the day's takes (every kind of shot) are not marked complete: the rows the logs of
    // complete takes leave out.
    qint64 countClipsNotCompleteForStripBoardDayUUID(const QString &stripBoardDayUUID);
    // The same for the takes of the shots covering the scene.
    qint64 countClipsNotCompleteForSceneUUID(const QString &sceneUUID);
    // The rows of the shots of that kind ("SHOT" or "Wild Track" as above; "" for every kind) that also meet
    // `shotWhere`, a condition on the shot row `s` with its values bound in order.
    void retainCompleteClipsOfShotTypeWhere(RecordList<CompleteClip> &list, const QString &shotType,
                                            const QString &shotWhere, const QVariantList &values,
                                            bool includeIncompleteClips, bool circleTakesOnly);
    // The rows of the clips recorded on a camera roll.
    // retainCompleteClips:forCameraRollUUID:includeIncompleteClips:
    void retainCompleteClipsForCameraRollUUIDIncludeIncompleteClips(RecordList<CompleteClip> &list,
                                                                    const QString &cameraRollUUID,
                                                                    bool includeIncompleteClips);
    // Gives back every record the rows hold (alsoDeleting deletes the rows' clips); the caller empties the
    // list.
    void releaseCompleteClipsAlsoDeleting(RecordList<CompleteClip> &list, bool alsoDeleting);
    // The set-ups a camera of the shot can follow: for each slate of the shot's shoot day (wild tracks left
    // out) before the shot in face-sheet order, the first complete clip on a camera of that camera type, as a
    // row of its shot and camera alone (both held). Every slate of the day is looked at when the shot has no
    // row of its own that day. The same rows retainCompleteClips gives for the day, sorted for the face
    // sheet, would offer; read as lean rows in one query, with only the offered records made.
    void retainSetupsBeforeShotForCameraTypeUUID(RecordList<CompleteClip> &list, const Shot &shot,
                                                 const QString &cameraTypeUUID);
    // Slate (as slate numbers compare), take number, camera, clip.
    void sortClipsForFaceSheet(RecordList<CompleteClip> &list);
    static bool sortByShotTakeCameraClip(const std::shared_ptr<CompleteClip> &a,
                                         const std::shared_ptr<CompleteClip> &b);
    // The order in which the clips started (a clip not started yet after the started ones), then made.
    static bool sortClipsByStartDateTime(const std::shared_ptr<CompleteClip> &a,
                                         const std::shared_ptr<CompleteClip> &b);
    // Camera roll (camera type, then roll number as numbers compare, then the roll), then face-sheet order;
    // rows without a roll last.
    static bool sortByCameraRoll(const std::shared_ptr<CompleteClip> &a,
                                 const std::shared_ptr<CompleteClip> &b);
    // Sound roll (as numbers compare, rows without one last), then start time.
    static bool sortBySoundRoll(const std::shared_ptr<CompleteClip> &a,
                                const std::shared_ptr<CompleteClip> &b);

    // ---- camera rolls ----
    // Every camera roll of the production.
    // retainCameraRollsAll:
    void retainCameraRollsAll(RecordList<CameraRoll> &list);
    void releaseCameraRollsAlsoDeleting(RecordList<CameraRoll> &list, bool alsoDeleting);
    // Rolls by the sort order of their camera type (then its title), then by roll number as numbers compare.
    // sortByCameraThenRoll:
    void sortByCameraThenRoll(RecordList<CameraRoll> &list);
    // The shots of an episode of one kind ("Wild Track", any letter case, or any other type for the slates),
    // in the order they were made; "" for every kind.
    // retainShots:forShotType:forEpisodeUUID:
    void retainShotsForShotTypeForEpisodeUUID(RecordList<Shot> &list, const QString &shotType,
                                              const QString &episodeUUID);

    // ---- deleting ----
    // Deletes a camera from its shot: the camera line, the camera, its other lines, its settings, their take
    // links and clips and the parts drawn on its lines, all under the delete group, in one transaction.
    // deleteCameraLineUUID:onShootDayUUID:withDeleteGroup:
    void deleteCameraLineUUIDOnShootDayUUIDWithDeleteGroup(const QString &cameraLineUUID,
                                                           const QString &stripBoardDayUUID,
                                                           const QString &deleteGroupUUID);

    // ---- report groups ----
    // The participant links of the groups that receive the report.
    // retainKorvaneReportGroupParticipants:forKorvaneReportUUID:
    void
    retainKorvaneReportGroupParticipantsForKorvaneReportUUID(RecordList<KorvaneReportGroupParticipant> &list,
                                                             const QString &korvaneReportUUID);
    void releaseKorvaneReportGroupParticipantsAlsoDeleting(RecordList<KorvaneReportGroupParticipant> &list,
                                                           bool alsoDeleting);

protected:
    ~ProductionShots() = default;

private:
    void retainCompleteClipsWhere(RecordList<CompleteClip> &list, const QString &shotWhere,
                                  const QVariantList &values, bool includeIncompleteClips,
                                  bool circleTakesOnly);
};
