/*
 * Builds the display texts of scenes: the number with its heading, and the characters' numbers and
 * names. One query function serves both a single scene and a whole episode; only the condition and
 * the bound value differ. Both paths then join their lists with the same two helpers, so a report
 * and a single scene show the same text in the same order.
 */
#include "platform/data/records/Scene.h"
#include "platform/data/ScenesOfEpisode.h"
#include "platform/data/records/SceneCharacters.h"

namespace {

using CharacterList = QList<QPair<QString, QString>>;

// The characters of the scenes that `condition` (on l.SceneUUID, bound to `value`) picks, by scene: number
// and name per character, each once, in type order, then by number.
QHash<QString, CharacterList> charactersOfScenes(Database &db, const QString &condition, const QString &value)
{
    QHash<QString, CharacterList> characters;
    // Sorting by scene first lets the loop group the rows in one pass. A false test sorts as 0,
    // before a true one, so characters without a type come last in their scene and those without a
    // number last in their type. The cast puts 2 before 10, and the text then puts 12 before 12A.
    Statement st = db.prepare(
        QStringLiteral(
            "SELECT l.SceneUUID, c.CharacterNumber, c.CharacterName, c.CharacterUUID FROM "
            "tblCharacterInScene l "
            "JOIN tblCharacter c ON c.CharacterUUID = l.CharacterUUID AND c.DeletedFlag = 0 "
            "LEFT JOIN tblCharacterType t ON t.CharacterTypeUUID = c.CharacterTypeUUID AND t.DeletedFlag = 0 "
            "WHERE l.DeletedFlag = 0 AND %1 "
            "ORDER BY l.SceneUUID, t.SortOrder IS NULL, t.SortOrder, c.CharacterNumber = '', "
            "CAST(c.CharacterNumber AS INTEGER), c.CharacterNumber, c.CharacterName COLLATE NOCASE")
            .arg(condition));
    // A null value is for a condition without a parameter. For a single scene with a null UUID, ?1
    // stays unbound, which SQLite reads as NULL, so no row matches.
    if (!value.isNull())
        st.bindText(1, value);
    // The rows come scene by scene; a character linked twice to a scene is listed once.
    QByteArray lastScene;
    CharacterList *scene = nullptr;
    QList<QByteArray> listed;
    while (st.step()) {
        if (!scene || st.utf8(0) != QByteArrayView(lastScene)) {
            lastScene = st.utf8(0).toByteArray();
            // The pointer stays valid because the hash gains an entry only here, where the pointer
            // is taken anew.
            scene = &characters[st.text(0)];
            listed.clear();
        }
        // Duplicates are judged by UUID, so two different characters with the same name both stay
        // in the list.
        const QByteArray character = st.utf8(3).toByteArray();
        if (listed.contains(character))
            continue;
        listed.append(character);
        scene->append({st.text(1), st.text(2)});
    }
    return characters;
}

CharacterList charactersOf(const Scene &scene)
{
    const auto db = scene.database();
    if (!db)
        return {};
    return charactersOfScenes(*db, QStringLiteral("l.SceneUUID = ?1"), scene.sceneUUID())
        .value(scene.sceneUUID());
}

// Characters without a number are skipped here but not in namesText, so the two texts cannot be
// matched by position: ("1", "ANN") and ("", "CROWD") give "1" and "ANN, CROWD".
QString numbersText(const CharacterList &characters)
{
    QStringList numbers;
    for (const auto &character : characters) {
        if (!character.first.isEmpty())
            numbers << character.first;
    }
    return numbers.join(QStringLiteral(", "));
}

QString namesText(const CharacterList &characters)
{
    QStringList names;
    for (const auto &character : characters)
        names << character.second;
    return names.join(QStringLiteral(", "));
}

} // namespace

QString Scene::sceneNumberWithHeading() const
{
    return (sceneNumber() + QLatin1Char(' ') + sceneHeading()).trimmed();
}

QString Scene::characterNumbersInScene() const
{
    return numbersText(charactersOf(*this));
}

QString Scene::characterNamesInScene() const
{
    return namesText(charactersOf(*this));
}

QHash<QString, CharactersInScene> charactersInScenesOfEpisode(Database &db, const QString &episodeUUID)
{
    const ScenesOfEpisode ofEpisode(db, QStringLiteral("l.SceneUUID"), episodeUUID);
    const QHash<QString, CharacterList> lists =
        charactersOfScenes(db, ofEpisode.sql(), ofEpisode.boundEpisodeUUID());
    QHash<QString, CharactersInScene> characters;
    characters.reserve(lists.size());
    for (auto it = lists.cbegin(); it != lists.cend(); ++it)
        characters.insert(it.key(), {numbersText(it.value()), namesText(it.value())});
    return characters;
}
