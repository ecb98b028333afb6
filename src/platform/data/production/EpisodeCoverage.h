#pragma once

// The coverage of every current scene of an episode, read at once: what
// getSceneCoverageForSceneUUIDExcludeShotUUID gives scene by scene (ProductionLining.h), for a print that
// lines many script pages. It reads each table the coverage draws on once, in whole, and joins them in
// memory, where the scene-by-scene reading looks every line up through the indexes; it holds what it read
// and does not follow later changes of the file, so it lives for one print.

#include "platform/data/production/ProductionLining.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

class Database;

class EpisodeCoverage {
public:
    // The coverage of the current scenes of the episode ("" for every episode), no shot left out.
    EpisodeCoverage(Database &db, const QString &episodeUUID);

    // Appends the coverage of the scene, as getSceneCoverage gives it with no shot left out: false (nothing
    // appended) for a scene that is not a current scene of the episode.
    bool appendCoverageOfScene(SceneCoverageList &list, const QString &sceneUUID) const;

    // Each shot over a current scene of the episode, with the scenes it covers (each once), as the coverage
    // read them: for the print's other reads that go by the episode's shots, so they need not read them
    // again.
    const QHash<QString, QStringList> &scenesOfShot() const { return scenesOfShot_; }

private:
    QHash<QString, SceneCoverageList> byScene_;
    QHash<QString, QStringList> scenesOfShot_;
};
