#pragma once

// What the pages of a print of many lined script pages read alike, read once for the print: the episode's
// coverage, its current scenes with their parts, the parts' action notes and dialogue changes with the takes
// they name, the script revision, the camera types and the settings the pages print by. A page given the run
// takes what it gathers from it (ReportScriptPage), where a page printed alone reads its own. The run holds
// what it read and does not follow later changes of the file, so it lives for one print.

#include "platform/data/Record.h"
#include "platform/data/production/EpisodeCoverage.h"
#include "platform/data/production/ProductionShotNotes.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <memory>
#include <optional>

class ActionNote;
class CameraType;
class DialogChange;
class Episode;
class Production;
class Scene;
class ScriptPart;
class ScriptRevision;

// The production's settings a lined script page prints by.
struct LinedScriptSettings {
    bool showShotLookOnCameraLines = false;
    bool showCameraBodyOnCameraLines = false;
    bool showActionNotes = false;
    bool showDialogueChanges = false;
    bool camerasShareSlateHeading = true;
    QColor wildTrackColor;
    QColor actionNoteColor;
    QColor firstShotActionNoteColor;
    QColor scriptedDialogueColor;
    QColor alternateDialogueColor;
    QColor omittedDialogueColor;
    QColor insertedDialogueColor;

    static LinedScriptSettings read(Production &production);
};

// Appends `records` (read already, held by another) to list, raising each one's userCount by one as
// retainRecords does for the records it reads.
template <class T> void holdRecords(RecordList<T> &list, const RecordList<T> &records);

class LinedScriptRun {
public:
    // The run of the episode's pages ("" for every episode).
    LinedScriptRun(Production &production, const QString &episodeUUID);
    ~LinedScriptRun();
    LinedScriptRun(const LinedScriptRun &) = delete;
    LinedScriptRun &operator=(const LinedScriptRun &) = delete;

    const QString &episodeUUID() const { return episodeUUID_; }
    const EpisodeCoverage &coverage() const { return *coverage_; }
    const LinedScriptSettings &settings() const { return settings_; }
    // latestScriptRevisionForEpisodeUUID, getEpisodeForUUID and totalEpisodes of the production.
    const std::shared_ptr<ScriptRevision> &scriptRevision() const { return scriptRevision_; }
    const std::shared_ptr<Episode> &episode() const { return episode_; }
    qint64 totalEpisodes() const { return totalEpisodes_; }

    // The current scenes of the episode with a part on the page, by sort order (as stored where it is the
    // same), as retainScenesForScriptPagesInEpisodeUUID gives them; not held for the caller.
    RecordList<Scene> scenesOnPage(const QString &pageNumber) const;
    // The scene's parts as stored; not held for the caller.
    RecordList<ScriptPart> partsOfScene(const QString &sceneUUID) const;
    // The part's action notes and dialogue changes as stored; not held for the caller.
    RecordList<ActionNote> actionNotesOfPart(const QString &scriptPartUUID) const;
    RecordList<DialogChange> dialogChangesOfPart(const QString &scriptPartUUID) const;
    // slatesTakesForActionNoteSceneUUID and slatesTakesForDialogChangeSceneUUID.
    QString slatesTakesForActionNote(const ActionNote &note, const QString &sceneUUID) const;
    QString slatesTakesForDialogChange(const DialogChange &change, const QString &sceneUUID) const;
    // getCameraTypeForUUID.
    std::shared_ptr<CameraType> cameraType(const QString &uuid) const;

private:
    Production &production_;
    QString episodeUUID_;
    std::optional<EpisodeCoverage> coverage_; // read with the rest, in the run's one read of the file
    LinedScriptSettings settings_;
    std::shared_ptr<ScriptRevision> scriptRevision_;
    std::shared_ptr<Episode> episode_;
    qint64 totalEpisodes_ = 0;
    // What the run holds, given back when it ends.
    RecordList<Scene> scenes_;
    RecordList<ScriptPart> parts_;
    RecordList<ActionNote> actionNotes_;
    RecordList<DialogChange> dialogChanges_;
    // The same by key.
    QHash<QString, QList<int>> scenesOfPage_; // page number -> indexes in scenes_
    QHash<QString, RecordList<ScriptPart>> partsOfScene_;
    QHash<QString, RecordList<ActionNote>> actionNotesOfPart_;
    QHash<QString, RecordList<DialogChange>> dialogChangesOfPart_;
    QHash<QString, SceneSlatesTakes> actionNoteTakes_;   // by scene
    QHash<QString, SceneSlatesTakes> dialogChangeTakes_; // by scene
    QHash<QString, std::shared_ptr<CameraType>> cameraTypes_;
};
