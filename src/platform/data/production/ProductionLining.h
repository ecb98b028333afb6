#pragma once

// The camera lines of the lining: the lines of a camera, the production's lines in memory, the line a user
// copied, the coverage other shots drew over a scene, and the reading of a selection that a note links to.
// One family of the operations of Production (Production.h), which derives from it.

#include "platform/data/Record.h"
#include "platform/data/production/ProductionFamily.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

class Camera;
class CameraLine;
class CameraLinePart;
class CameraSetting;
class ShotScene;

// One drawn piece of a coverage line, as read from the file: only what its drawing needs (the fields of the
// camera line part of the same names). Coverage is drawn, never edited, so it holds no records.
struct CoveragePart {
    QString scriptPartUUIDStart;
    double scriptPartPercentage = 0;
    qint64 lineType = 0;
    qint64 takeNumber = 0;
    qint64 yStart = 0;
    QString extendedFromSceneUUID;
    QString extendedIntoSceneUUID;
    QString linkScriptPartUUID;
    qint64 linkAtX = 0;
    qint64 linkAtY = 0;
};

// One camera line of another shot over one scene, as the coverage of that scene shows it. A line over several
// scenes gives one record per scene, each with the parts placed in its scene. The pane places it (zone,
// lineAt) and stamps where its scene lies (sceneTop, sceneHeight, the scenes around it in the shot shown).
struct SceneCoverage {
    QString cameraLineUUID;
    QList<CoveragePart> cameraLineParts; // in the order they lie down the column
    QString sceneUUID;
    // 1 to 5: the lane of the line's shot look (0 when the line's setting names no look)
    qint64 zone = 0;
    float lineAt = 0; // points from the coverage area's left edge; 0 = not placed
    float sceneTop = 0;
    float sceneHeight = 0;
    QString prevSceneUUIDInShot;
    QString nextSceneUUIDInShot;
    bool isWildTrack = false;
    QString cameraTypeUUID;
    QString cameraLineColor; // the camera's own line colour, empty for its camera type's
    qint64 takeNumber = 0;   // the line's take (0 for a camera's shared line)
    QString slate;
    QString shotLookDescription;
};
using SceneCoverageList = QList<std::shared_ptr<SceneCoverage>>;

class ProductionLining : public ProductionFamily<ProductionLining> {
public:
    // cameraLines: the lines the lining made while the production is open (each held once).
    RecordList<CameraLine> &cameraLines() { return cameraLines_; }

    // retainCameraLines:forCameraUUID: every line of the camera, shared or of a take, in the order made.
    void retainCameraLinesForCameraUUID(RecordList<CameraLine> &list, const QString &cameraUUID);
    // retainLastCameraSettingForCamera: the setting the camera used last (its userCount raised: the caller
    // gives it back with releaseCameraSettings), or null.
    std::shared_ptr<CameraSetting> retainLastCameraSettingForCamera(const Camera &camera);

    // The line a user copied (a lining column's copy) and the scenes of its shot, in shot order, to check a
    // paste against. In memory only.
    QString cameraLineUUIDToCopy() const { return cameraLineUUIDToCopy_; }
    void setCameraLineUUIDToCopy(const QString &uuid) { cameraLineUUIDToCopy_ = uuid; }
    RecordList<ShotScene> &scenesInShotOfCameraLine() { return scenesInShotOfCameraLine_; }

    // getSceneCoverage:forSceneUUID:excludeShotUUID: appends one record per camera line of a shot on the
    // scene other than excludeShotUUID ("" excludes none), in the order the shots and their cameras were
    // made. Its parts are the line's parts in that scene (a part stored before parts knew their scene counts
    // by its script part); its zone is the one of the shot look of the line's camera setting (the take's,
    // else the camera's last). Two queries, whatever the number of lines.
    void getSceneCoverageForSceneUUIDExcludeShotUUID(SceneCoverageList &list, const QString &sceneUUID,
                                                     const QString &excludeShotUUID);
    // The same for several scenes at once: the records of each scene in turn, in the order of sceneUUIDs
    // (a scene named twice is given once), each scene's as getSceneCoverage gives them: the same queries for
    // any number of scenes.
    void getSceneCoverageForSceneUUIDsExcludeShotUUID(SceneCoverageList &list, const QStringList &sceneUUIDs,
                                                      const QString &excludeShotUUID);

    // parseScriptPartType:forActionDialogChangeNoteType:fullScriptPartText:selectedText:linkText:
    // linkRangeLocation:linkRangeLength:linkPosition:originalSelectedRange:
    //
    // Whether a selection of a part's shown text can carry a note, and what it links to. noteType: 1 action
    // note, 4 alternate dialogue (only on a speech, part types 3 and 5), 5 omitted or inserted dialogue. The
    // rules, in order:
    // - a range that does not lie within the text answers NO;
    // - on a speech the link lies after its cue line (the first line of the shown text): a selection within
    //   the cue line answers NO, one that starts in it starts at the speech's first character instead;
    // - a caret (length 0) answers YES with length 0, no link text and position 1 (the note stands before
    //   the caret's character);
    // - otherwise the range is widened to whole words (a word is letters, digits, apostrophes and hyphens),
    //   then trimmed of white space at both ends; white space alone answers NO; the link text is the range's
    //   text and the position 2 (after the words) for omitted or inserted dialogue, 0 for the others.
    // selectedText is not read: the range in the text decides. linkText is replaced.
    static bool parseScriptPartType(qint64 partType, int noteType, const QString &fullScriptPartText,
                                    const QString &selectedText, QString &linkText, qint64 &linkRangeLocation,
                                    qint64 &linkRangeLength, qint64 &linkPosition,
                                    std::pair<qint64, qint64> originalSelectedRange);

private:
    RecordList<CameraLine> cameraLines_;
    QString cameraLineUUIDToCopy_;
    RecordList<ShotScene> scenesInShotOfCameraLine_;
};
