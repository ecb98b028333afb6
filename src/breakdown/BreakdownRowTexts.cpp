/*
 * Keeps the texts shown in breakdown rows in hashes by record key. readForSceneUUIDs empties them,
 * fills them from joined statements and then lays the unsaved records over what was read. The
 * getters answer from the hashes; on a miss they ask the Production for that one record and store
 * the answer, even an empty one, so an unknown key is not looked up again until it is forgotten or
 * cleared. The Production is held by plain pointer for those misses and must outlive them.
 */
#include "breakdown/BreakdownRowTexts.h"

#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/Element.h"
#include "platform/data/records/Scene.h"

namespace {

QString numberAndName(const QString &number, const QString &name)
{
    return number.isEmpty() ? name : number + QLatin1Char(' ') + name;
}

// "?1, ?2, ..." for n values.
QString placeholders(qsizetype n)
{
    QStringList marks;
    for (qsizetype i = 1; i <= n; ++i)
        marks.append(QLatin1Char('?') + QString::number(i));
    return marks.join(QStringLiteral(", "));
}

// The texts of the held records of T with changes not yet saved, by key, into `texts` (none for one deleted
// so).
template <class T, class Texts, class Make>
void takeChanged(Database &db, QHash<QString, Texts> &texts, Make make)
{
    // A record deleted but not yet saved puts in empty texts instead of being passed over, so that
    // the saved texts read earlier are replaced and don't show. The cast relies on the records
    // held for T's table being of type T.
    for (const auto &record : db.heldRecordsWithChanges(T::staticSchema().tableName())) {
        const auto &held = static_cast<const T &>(*record);
        texts.insert(held.uuid(), held.deletedFlag() ? Texts{} : make(held));
    }
}

} // namespace

void BreakdownRowTexts::noteElement(const QString &elementUUID, const QString &title,
                                    const QString &description)
{
    // An element reached through several characters comes back several times; inserting it again
    // just puts the same texts in place.
    if (!elementUUID.isEmpty())
        elements_.insert(elementUUID, {title, description});
}

void BreakdownRowTexts::noteCharacter(const QString &characterUUID, const QString &number,
                                      const QString &name)
{
    // A character in three of the scenes comes back three times, and the check spares joining its
    // number and name again.
    if (!characterUUID.isEmpty() && !characters_.contains(characterUUID))
        characters_.insert(characterUUID, {number, name, numberAndName(number, name)});
}

void BreakdownRowTexts::clear()
{
    // The Production is not forgotten here, so a key asked for after a clear is still read on its
    // own.
    elements_.clear();
    characters_.clear();
    changedElements_.clear();
    changedCharacters_.clear();
    departments_.clear();
    sceneNumbers_.clear();
}

void BreakdownRowTexts::readForSceneUUIDs(Production &production, const QStringList &sceneUUIDs)
{
    clear();
    // Set before the database is asked for, so that single lookups still have a Production to ask
    // when the reading stops below.
    production_ = &production;
    const auto db = production.database();
    if (!db)
        return;
    QVariantList keys;
    for (const QString &uuid : sceneUUIDs)
        keys.append(uuid);
    // One mark for each scene, so two scenes give "?1, ?2". The same text serves three statements,
    // each of which binds the same keys.
    const QString scenes = placeholders(keys.size());
    // Joined from the scenes' rows by their keys, so that only the few records named are looked at; a
    // record named twice is read twice.
    const QString cast = QStringLiteral("tblCharacterInScene l ");
    const QString inScenes = QStringLiteral(" WHERE l.DeletedFlag = 0 AND l.SceneUUID IN (%1)").arg(scenes);
    // With no scenes there is nothing to bind or find, so the statements by scene are left out;
    // the departments are read regardless.
    if (!keys.isEmpty()) {
        // The elements of the characters' own breakdowns, then the characters.
        Statement st = db->prepare(
            QStringLiteral("SELECT e.ElementUUID, e.Title, e.Description FROM ") + cast +
            QStringLiteral("JOIN tblCharacterElementDepartment x ON x.CharacterUUID = l.CharacterUUID AND "
                           "x.DeletedFlag = 0 JOIN tblElement e ON e.ElementUUID = x.ElementUUID AND "
                           "e.DeletedFlag = 0") +
            inScenes);
        st.bindAll(keys);
        while (st.step())
            noteElement(st.text(0), st.text(1), st.text(2));
        Statement characters = db->prepare(
            QStringLiteral("SELECT c.CharacterUUID, c.CharacterNumber, c.CharacterName FROM ") + cast +
            QStringLiteral("JOIN tblCharacter c ON c.CharacterUUID = l.CharacterUUID AND c.DeletedFlag = 0") +
            inScenes);
        characters.bindAll(keys);
        while (characters.step())
            noteCharacter(characters.text(0), characters.text(1), characters.text(2));
    }
    {
        Statement st =
            db->prepare(QStringLiteral("SELECT DepartmentUUID, Title, SortOrder FROM tblDepartment WHERE "
                                       "DeletedFlag = 0"));
        while (st.step())
            departments_.insert(st.text(0), {st.text(1), st.integer(2)});
    }
    if (!keys.isEmpty()) {
        Statement st = db->prepare(
            QStringLiteral(
                "SELECT SceneUUID, SceneNumber FROM tblScene WHERE DeletedFlag = 0 AND SceneUUID IN (%1)")
                .arg(scenes));
        st.bindAll(keys);
        while (st.step())
            sceneNumbers_.insert(st.text(0), st.text(1));
    }
    // Comes last, since the unsaved texts must replace those the statements read from the file.
    readChangedRecords();
}

void BreakdownRowTexts::readChangedRecords()
{
    // Dereferenced without a check: the caller has already returned if there is no database.
    Database &db = *production_->database();
    takeChanged<Element>(db, changedElements_, [](const Element &e) {
        return ElementTexts{e.title(), e.description()};
    });
    // Inserting one hash into another replaces the values of shared keys: if the file has "Lamp"
    // and the unsaved record "Lantern", element() gives "Lantern". The changed hash is kept as
    // well, so that changedElement can tell unsaved texts from read ones.
    elements_.insert(changedElements_);
    takeChanged<Character>(db, changedCharacters_, [](const Character &c) {
        return CharacterTexts{c.characterNumber(), c.characterName(), c.characterNumberName()};
    });
    characters_.insert(changedCharacters_);
    // Departments and scene numbers have no separate hash of changes; theirs go straight over the
    // values read.
    takeChanged<Department>(db, departments_, [](const Department &d) {
        return DepartmentTexts{d.title(), d.sortOrder()};
    });
    takeChanged<Scene>(db, sceneNumbers_, [](const Scene &s) { return s.sceneNumber(); });
}

BreakdownRowTexts::ElementTexts BreakdownRowTexts::element(const QString &elementUUID)
{
    auto found = elements_.constFind(elementUUID);
    if (found == elements_.cend()) {
        ElementTexts texts;
        if (const auto record = production_ ? production_->getElementForUUID(elementUUID) : nullptr)
            texts = {record->title(), record->description()};
        found = elements_.insert(elementUUID, texts);
    }
    // Returned as a copy, since a later miss may insert and move the hash's values.
    return found.value();
}

BreakdownRowTexts::CharacterTexts BreakdownRowTexts::character(const QString &characterUUID)
{
    auto found = characters_.constFind(characterUUID);
    if (found == characters_.cend()) {
        CharacterTexts texts;
        // An empty key never reaches the Production; it gets empty texts like an unknown one.
        if (const auto record = production_ && !characterUUID.isEmpty()
                                    ? production_->getCharacterForUUID(characterUUID)
                                    : nullptr)
            texts = {record->characterNumber(), record->characterName(), record->characterNumberName()};
        found = characters_.insert(characterUUID, texts);
    }
    return found.value();
}

BreakdownRowTexts::DepartmentTexts BreakdownRowTexts::department(const QString &departmentUUID)
{
    auto found = departments_.constFind(departmentUUID);
    if (found == departments_.cend()) {
        DepartmentTexts texts;
        // Every department was read with the rest: one missing now was added since, or has gone.
        if (const auto record = production_ ? production_->getDepartmentForUUID(departmentUUID) : nullptr)
            texts = {record->title(), record->sortOrder()};
        // A department that isn't found is stored with an empty title and sort order 0.
        found = departments_.insert(departmentUUID, texts);
    }
    return found.value();
}

QString BreakdownRowTexts::sceneNumber(const QString &sceneUUID)
{
    auto found = sceneNumbers_.constFind(sceneUUID);
    if (found == sceneNumbers_.cend()) {
        const auto scene = production_ ? production_->getSceneForUUID(sceneUUID) : nullptr;
        // A scene that isn't found is stored with a null number, so the next call finds it in the
        // hash.
        found = sceneNumbers_.insert(sceneUUID, scene ? scene->sceneNumber() : QString());
    }
    return found.value();
}
