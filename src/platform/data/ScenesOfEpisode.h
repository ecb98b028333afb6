#pragma once

#include <QString>

class Database;
class Statement;

// The condition of a query that reads the rows of a whole episode at once (notes, breakdown entries,
// characters of every scene) that its `column` names a scene of the episode. A file whose scenes all belong
// to the episode, the usual feature film, and "" (every episode) need no condition: SQLite is then spared a
// search of the scene's rows for every scene of the list, and may read rows of deleted scenes too, which a
// caller that looks its rows up by the scenes it shows never meets.
class ScenesOfEpisode {
public:
    ScenesOfEpisode(Database &db, const QString &column, const QString &episodeUUID);
    // The condition as SQL, its ?1 the episode (or "1").
    const QString &sql() const { return sql_; }
    // Binds the episode to ?1 when the condition names it.
    void bind(Statement &statement) const;
    // The episode bound to ?1; null when the condition names none.
    const QString &boundEpisodeUUID() const { return episodeUUID_; }

private:
    QString sql_;
    QString episodeUUID_;
};
