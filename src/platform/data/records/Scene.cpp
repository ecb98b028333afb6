#include "platform/data/records/Scene.h"

namespace {

// The scene's characters: number and name per character, in type order, then by number.
QList<QPair<QString, QString>> charactersOf(const Scene &scene)
{
    QList<QPair<QString, QString>> characters;
    const auto db = scene.database();
    if (!db)
        return characters;
    Statement st = db->prepare(QStringLiteral(
        "SELECT c.CharacterNumber, c.CharacterName FROM tblCharacterInScene l "
        "JOIN tblCharacter c ON c.CharacterUUID = l.CharacterUUID AND c.DeletedFlag = 0 "
        "LEFT JOIN tblCharacterType t ON t.CharacterTypeUUID = c.CharacterTypeUUID AND t.DeletedFlag = 0 "
        "WHERE l.DeletedFlag = 0 AND l.SceneUUID = ? GROUP BY c.CharacterUUID "
        "ORDER BY t.SortOrder IS NULL, t.SortOrder, c.CharacterNumber = '', CAST(c.CharacterNumber AS "
        "INTEGER), "
        "c.CharacterNumber, c.CharacterName COLLATE NOCASE"));
    st.bind(1, scene.sceneUUID());
    while (st.step())
        characters.append({st.text(0), st.text(1)});
    return characters;
}

} // namespace

QString Scene::sceneNumberWithHeading() const
{
    return (sceneNumber() + QLatin1Char(' ') + sceneHeading()).trimmed();
}

QString Scene::characterNumbersInScene() const
{
    QStringList numbers;
    for (const auto &character : charactersOf(*this)) {
        if (!character.first.isEmpty())
            numbers << character.first;
    }
    return numbers.join(QStringLiteral(", "));
}

QString Scene::characterNamesInScene() const
{
    QStringList names;
    for (const auto &character : charactersOf(*this))
        names << character.second;
    return names.join(QStringLiteral(", "));
}
