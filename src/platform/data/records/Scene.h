#pragma once

#include "platform/data/Record.h"
#include "platform/data/records/StripScriptPart.h"

#include <QStringList>

// A scene version. One current version per scene number (currentVersionFlag) keeps the scene's UUID across
// revisions; includedFlag 0 is omitted; scriptedEighths in eighths of a page.
#define SCENE_FIELDS(F)                                                                                      \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, episodeUUID, EpisodeUUID)                                                                        \
    F(Text, scriptRevisionUUID, ScriptRevisionUUID)                                                          \
    F(Text, sceneNumber, SceneNumber)                                                                        \
    F(Integer, sortOrder, SortOrder)                                                                         \
    F(Text, act, Act)                                                                                        \
    F(Text, scriptPageNumber, ScriptPageNumber)                                                              \
    F(Flag, includedFlag, IncludedFlag)                                                                      \
    F(Flag, currentVersionFlag, CurrentVersionFlag)                                                          \
    F(Flag, hasHeadingFlag, HasHeadingFlag)                                                                  \
    F(Flag, placeholderSceneFlag, PlaceholderSceneFlag)                                                      \
    F(Flag, oweInsertsFlag, OweInsertsFlag)                                                                  \
    F(Text, intExtUUID, IntExtUUID)                                                                          \
    F(Text, dayNightUUID, DayNightUUID)                                                                      \
    F(Text, sceneLocationUUID, SceneLocationUUID)                                                            \
    F(Text, extension, Extension)                                                                            \
    F(Text, slug, Slug)                                                                                      \
    F(Text, scriptDay, ScriptDay)                                                                            \
    F(Date, scriptDate, ScriptDate)                                                                          \
    F(Integer, scriptDayOfWeek, ScriptDayOfWeek)                                                             \
    F(Text, scriptTime, ScriptTime)                                                                          \
    F(Text, stripBoardDayShootingStartedUUID, StripBoardDayShootingStartedUUID)                              \
    F(Integer, scriptedEighths, ScriptedEighths)                                                             \
    F(Integer, estimatedRunningTime, EstimatedRunningTime)                                                   \
    F(Text, sceneHeading, SceneHeading)                                                                      \
    F(Integer, totalEighthsCredited, TotalEighthsCredited)                                                   \
    F(Real, totalSecondsCredited, TotalSecondsCredited)                                                      \
    F(Text, stripBoardDayCreditedUUID, StripBoardDayCreditedUUID)

class Scene : public Record {
    KORVANE_RECORD(Scene, sceneUUID, SceneUUID, SCENE_FIELDS)
public:
    // Search marks of the main window (kept in memory only): where the scene search matched, whether the
    // scene itself matched, and its script parts that matched a script search, each with the matched
    // ranges in its scriptPartSelections.
    QStringList matchesFound;
    bool criteriaMatch() const { return criteriaMatch_; }
    void setCriteriaMatch(bool match) { criteriaMatch_ = match; }
    RecordList<StripScriptPart> stripScriptPartsWithCriteriaMatch;

    // The scene number and its heading as one text ("12A INT. BARN - DAY"; the number alone without a
    // heading).
    QString sceneNumberWithHeading() const;
    // The numbers (those that have one) and the names of the scene's characters, each character once, in
    // the order of their character types and then their numbers, joined by ", ".
    QString characterNumbersInScene() const;
    QString characterNamesInScene() const;

    // Copies this version's fields into another scene (a new version being made from this one).
    void copyFromScene(const std::shared_ptr<Scene> &target) const { copyFieldsTo(*target); }

private:
    bool criteriaMatch_ = false;
};
