#pragma once

#include <QHash>
#include <QString>

class Database;

// The numbers (those that have one) and the names of a scene's characters, as Scene's
// characterNumbersInScene and characterNamesInScene give them, for every scene of an episode ("" for
// every episode) at once, by scene UUID: one query for a report of the whole episode. A scene without
// characters is absent.
struct CharactersInScene {
    QString numbers;
    QString names;
};
QHash<QString, CharactersInScene> charactersInScenesOfEpisode(Database &db, const QString &episodeUUID);
