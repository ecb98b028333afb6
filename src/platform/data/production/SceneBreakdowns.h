#pragma once

#include "platform/data/production/ProductionBreakdown.h"

#include <QHash>
#include <QString>

class Production;

// The breakdowns of every scene of the episode ("" for every episode), by scene UUID, as
// Production::sceneBreakdownsForEpisodeUUID reads them; without `withCharacters` the scenes' character
// lists are left empty and their statement is not run, for a reader that takes the characters another way.
QHash<QString, SceneBreakdown> readSceneBreakdowns(Production &production, const QString &episodeUUID,
                                                   bool withCharacters);
