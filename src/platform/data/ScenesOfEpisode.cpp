/*
 * Settles at construction whether a query needs the episode condition, setting sql_ and
 * episodeUUID_ together so that bind touches ?1 only when the text contains it.
 */
#include "platform/data/ScenesOfEpisode.h"

#include "platform/data/Database.h"

ScenesOfEpisode::ScenesOfEpisode(Database &db, const QString &column, const QString &episodeUUID)
    : sql_(QStringLiteral("1"))
{
    if (episodeUUID.isEmpty())
        return;
    // Deleted scenes count too: one left in another episode keeps the condition.
    const bool otherEpisodes =
        db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM tblScene WHERE EpisodeUUID <> ?1)"),
                  {episodeUUID})
            .toBool();
    if (!otherEpisodes)
        return;
    sql_ = QStringLiteral("%1 IN (SELECT SceneUUID FROM tblScene WHERE DeletedFlag = 0 AND EpisodeUUID = ?1)")
               .arg(column);
    episodeUUID_ = episodeUUID;
}

void ScenesOfEpisode::bind(Statement &statement) const
{
    if (!episodeUUID_.isEmpty())
        statement.bindText(1, episodeUUID_);
}
