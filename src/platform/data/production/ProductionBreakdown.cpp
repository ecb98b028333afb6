/*
 * Gathers what breakdown reports need from the production's database: the notes the signed-in user
 * may read, the scenes and department entries to list, episode totals and sort orders.
 * readSceneBreakdowns is the bulk path, building a hash of scenes from a few statements run over a
 * whole episode, while the retain methods fill a caller's list with held records. Methods that
 * depend on the user lead back to hidesPrivateRecordFromCurrentUser, which the bulk path calls
 * too, so both show the same notes. Methods that filter after loading release the records they
 * drop and leave the rest to the caller.
 */
#include "platform/data/production/ProductionBreakdown.h"

#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/ScenesOfEpisode.h"
#include "platform/data/production/ProductionSupport.h"
#include "platform/data/production/SceneBreakdowns.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/Element.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneNote.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/StripDepartmentElement.h"

#include <QHash>

#include <functional>

using namespace ProductionSupport;

namespace {
// A character's number and name as one text ("12 JOHN", the name alone without a number), as
// Character::characterNumberName gives it.
QString numberAndName(const QString &number, const QString &name)
{
    return number.isEmpty() ? name : number + QLatin1Char(' ') + name;
}

// The scenes a breakdown lists: current and included.
const QString kCurrentIncluded = QStringLiteral("CurrentVersionFlag = 1 AND IncludedFlag = 1");
} // namespace

QHash<QString, SceneBreakdown> ProductionBreakdown::sceneBreakdownsForEpisodeUUID(const QString &episodeUUID)
{
    return readSceneBreakdowns(self(), episodeUUID, true);
}

// A scene becomes a key when one of the statements returns a row for it, so a scene with no notes,
// departments or characters is absent from the result and a lookup must allow for that. A scene
// whose notes are all hidden from the user still gets its key, since the key is made before the
// row is examined.
QHash<QString, SceneBreakdown> readSceneBreakdowns(Production &production, const QString &episodeUUID,
                                                   bool withCharacters)
{
    QHash<QString, SceneBreakdown> breakdowns;
    const auto db = production.database();
    // Runs `sql`, its %1 the condition that `sceneColumn` is a scene of the episode (any scene for ""),
    // handing each row to `row` with the breakdown of the scene in its first column. The rows come scene by
    // scene, so the scene is looked up again only when it changes.
    const auto run = [&](const QString &sql, const QString &sceneColumn,
                         const std::function<void(Statement &, SceneBreakdown &)> &row) {
        // The condition's text and its bound values come from the same object: sql() takes the
        // place of %1 before the statement is prepared, and bind() then fills in that statement.
        const ScenesOfEpisode ofEpisode(*db, sceneColumn, episodeUUID);
        Statement st = db->prepare(sql.arg(ofEpisode.sql()));
        ofEpisode.bind(st);
        QByteArray lastScene;
        SceneBreakdown *scene = nullptr;
        while (st.step()) {
            const QByteArrayView key = st.utf8(0);
            // The key is a view of the current row, so a copy is kept to compare with the next
            // one. The pointer leads into the hash, where an insertion can move the values; it
            // stays good because this is the one place that inserts, and it is set anew each time.
            // A row callback must therefore not add scenes to the hash itself. Rows for scenes A,
            // A, B cost two lookups.
            if (!scene || key != QByteArrayView(lastScene)) {
                lastScene = key.toByteArray();
                scene = &breakdowns[st.text(0)];
            }
            row(st, *scene);
        }
    };
    run(QStringLiteral(
            "SELECT sn.SceneUUID, sn.SceneNoteType, n.Note, n.PrivateFlag, n.NoteOwnerUUID FROM tblSceneNote "
            "sn "
            "JOIN tblNote n ON n.NoteUUID = sn.NoteUUID AND n.DeletedFlag = 0 WHERE sn.DeletedFlag = 0 AND "
            "%1 ORDER BY sn.SceneUUID, sn.SortOrder, sn.rowid"),
        QStringLiteral("sn.SceneUUID"), [&](Statement &st, SceneBreakdown &scene) {
            // The two lists are filled independently. A kind 6 note that is not private goes into
            // both notes[6] and publicQuestions; a private one of the signed-in user goes into
            // notes[6] alone; a private one of somebody else goes into neither.
            const bool isPrivate = st.integer(3) != 0;
            const qint64 kind = st.integer(1);
            const QString note = st.text(2);
            if (!production.hidesPrivateRecordFromCurrentUser(isPrivate, st.text(4)))
                scene.notes[kind].append(note);
            if (!isPrivate && kind == 6)
                scene.publicQuestions.append(note);
        });
    // The departments' entries, each with its row number (their stored order), by strip department. The
    // titles of the elements and the characters' numbers and names are few and repeat from entry to entry:
    // they are read once, not joined to every entry. SQLite would sort every joined row if the query asked
    // for the order; the few entries of a department are put in order here.
    QHash<QByteArray, QString> elementTitles;
    {
        Statement st =
            db->prepare(QStringLiteral("SELECT ElementUUID, Title FROM tblElement WHERE DeletedFlag = 0"));
        while (st.step())
            elementTitles.insert(st.utf8(0).toByteArray(), st.text(1));
    }
    // The joined number and name is built once per character here; the entries then share that
    // text, as copying a QString does not copy its characters.
    struct Who {
        QString characterUUID;
        QString number;
        QString numberAndName;
    };
    QHash<QByteArray, Who> characters;
    {
        Statement st = db->prepare(QStringLiteral(
            "SELECT CharacterUUID, CharacterNumber, CharacterName FROM tblCharacter WHERE DeletedFlag = 0"));
        while (st.step())
            characters.insert(st.utf8(0).toByteArray(),
                              {st.text(0), st.text(1), numberAndName(st.text(1), st.text(2))});
    }
    // Pairs an entry with its row number, which is needed for sorting but is not part of the
    // result.
    struct Entry {
        qint64 rowid;
        SceneBreakdown::Entry entry;
    };
    QHash<QByteArray, QList<Entry>> entriesOf;
    {
        // The strip's UUID is tested as a scene UUID, and the departments below are filed under it
        // in the same way, so a strip's departments belong to the scene with the same UUID.
        const ScenesOfEpisode ofEpisode(*db, QStringLiteral("sd.StripUUID"), episodeUUID);
        Statement st = db->prepare(
            QStringLiteral("SELECT x.StripDepartmentUUID, x.rowid, x.ElementUUID, x.Notes, x.CharacterUUID "
                           "FROM tblStripDepartmentElement x JOIN tblStripDepartment sd ON "
                           "sd.StripDepartmentUUID = x.StripDepartmentUUID AND sd.DeletedFlag = 0 WHERE "
                           "x.DeletedFlag = 0 AND %1")
                .arg(ofEpisode.sql()));
        ofEpisode.bind(st);
        // Wraps the row's bytes as a hash key without copying them. Such a key serves for a lookup
        // while the row is current; it must not be stored, because its bytes belong to the
        // statement.
        const auto key = [](QByteArrayView utf8) {
            return QByteArray::fromRawData(utf8.data(), utf8.size());
        };
        QByteArray last;
        QList<Entry> *entries = nullptr;
        while (st.step()) {
            // The query asks for no order, so a department's rows may come in several runs. That
            // does no harm: when the department turns up again, the lookup finds the list already
            // begun and goes on appending to it.
            if (!entries || st.utf8(0) != QByteArrayView(last)) {
                last = st.utf8(0).toByteArray();
                entries = &entriesOf[last];
            }
            // An element that is deleted or unknown is not in elementTitles, so its entry stays in
            // the list with an empty title and its notes.
            SceneBreakdown::Entry entry{elementTitles.value(key(st.utf8(2))), st.text(3), {}, {}, {}};
            if (!st.utf8(4).isEmpty()) {
                const auto who = characters.constFind(key(st.utf8(4)));
                if (who != characters.cend()) {
                    entry.characterUUID = who->characterUUID;
                    entry.characterNumber = who->number;
                    entry.characterNumberName = who->numberAndName;
                } else {
                    // a character no longer in the file: the entry keeps its key, with no number or name
                    entry.characterUUID = st.text(4);
                }
            }
            entries->append({st.integer(1), std::move(entry)});
        }
    }
    // The LEFT JOIN keeps a strip department whose department is deleted or gone; with a plain
    // JOIN it would vanish from the scene along with its entries.
    run(QStringLiteral(
            "SELECT sd.StripUUID, sd.StripDepartmentUUID, d.Title FROM tblStripDepartment sd "
            "LEFT JOIN tblDepartment d ON d.DepartmentUUID = sd.DepartmentUUID AND d.DeletedFlag = 0 "
            "WHERE sd.DeletedFlag = 0 AND %1 ORDER BY sd.StripUUID, sd.SortOrder, sd.rowid"),
        QStringLiteral("sd.StripUUID"), [&](Statement &st, SceneBreakdown &scene) {
            SceneBreakdown::Department department{st.text(2), {}};
            // This relies on entriesOf being complete before the statement runs. take() hands the
            // list over instead of copying it, and gives an empty list for a department without
            // entries, which is then still listed under its title.
            QList<Entry> entries = entriesOf.take(st.utf8(1).toByteArray());
            // Row numbers 12, 7, 9 become 7, 9, 12, which restores the stored order that the entry
            // query left open.
            std::stable_sort(entries.begin(), entries.end(),
                             [](const Entry &a, const Entry &b) { return a.rowid < b.rowid; });
            department.entries.reserve(entries.size());
            for (Entry &entry : entries)
                department.entries.append(std::move(entry.entry));
            scene.departments.append(std::move(department));
        });
    // Callers that do not need the characters save a statement and the sorting; the characters
    // lists then stay empty.
    if (withCharacters) {
        run(QStringLiteral(
                "SELECT l.SceneUUID, c.CharacterUUID, c.CharacterNumber, c.CharacterName FROM "
                "tblCharacterInScene l "
                "JOIN tblCharacter c ON c.CharacterUUID = l.CharacterUUID AND c.DeletedFlag = 0 WHERE "
                "l.DeletedFlag = 0 AND %1 ORDER BY l.SceneUUID, l.rowid"),
            QStringLiteral("l.SceneUUID"), [&](Statement &st, SceneBreakdown &scene) {
                const QString number = st.text(2);
                scene.characters.append({st.text(1), number, numberAndName(number, st.text(3))});
            });
        // The numbers are text, so the order is made here by compareSceneNumbers and not by the
        // query. The sort is stable: characters that compare equal stay in the order of their link
        // rows.
        for (SceneBreakdown &scene : breakdowns)
            std::stable_sort(scene.characters.begin(), scene.characters.end(),
                             [](const auto &a, const auto &b) {
                                 return compareSceneNumbers(a.characterNumber, b.characterNumber) < 0;
                             });
    }
    return breakdowns;
}

// The flag is tested first, so the user is looked up for private records alone. A missing user
// counts as somebody other than the owner.
bool ProductionBreakdown::hidesPrivateRecordFromCurrentUser(bool privateFlag, const QString &ownerUUID)
{
    if (!privateFlag)
        return false;
    const auto user = self().currentUser();
    return !user || user->participantUUID() != ownerUUID;
}

// The signed-in user plays no part here: even the owner's own private notes are left out, unlike
// in retainSceneNotesShownForSceneUUIDForSceneNoteType. The subquery also drops links whose note
// is deleted.
void ProductionBreakdown::retainPublicSceneNotesForSceneUUIDForSceneNoteType(RecordList<SceneNote> &list,
                                                                             const QString &sceneUUID,
                                                                             qint64 sceneNoteType)
{
    retainRecords(db(), list,
                  QStringLiteral("SceneUUID = ? AND SceneNoteType = ? AND NoteUUID IN (SELECT NoteUUID FROM "
                                 "tblNote WHERE DeletedFlag = 0 AND PrivateFlag = 0)"),
                  {sceneUUID, sceneNoteType}, QStringLiteral("SortOrder"));
}

void ProductionBreakdown::retainStripDepartmentElementsForCharacterUUID(
    RecordList<StripDepartmentElement> &list, const QString &characterUUID)
{
    retainRecords(db(), list, QStringLiteral("CharacterUUID = ?"), {characterUUID});
}

bool ProductionBreakdown::noteIsShownToCurrentUser(const Note &note)
{
    return !hidesPrivateRecordFromCurrentUser(note.privateFlag(), note.noteOwnerUUID());
}

void ProductionBreakdown::removeNotesHiddenFromCurrentUser(RecordList<Note> &list)
{
    // The hidden notes are collected first, because removing from the list while looping over it
    // would upset the loop.
    RecordList<Note> hidden;
    for (const auto &note : std::as_const(list))
        if (!noteIsShownToCurrentUser(*note))
            hidden.append(note);
    // removeAll takes out all occurrences of a note at once, while `hidden` has one item for each
    // occurrence, so the release below gives back as many holds as the list had. The false passed
    // there means the notes are released without being deleted.
    for (const auto &note : std::as_const(hidden))
        list.removeAll(note);
    releaseRecords(hidden, false);
}

void ProductionBreakdown::retainSceneNotesShownForSceneUUIDForSceneNoteType(RecordList<SceneNote> &list,
                                                                            const QString &sceneUUID,
                                                                            qint64 sceneNoteType)
{
    // The links are loaded into a list of their own, so whatever `list` already contains is left
    // alone and the shown links are added after it in their loaded order. A link whose note cannot
    // be found is treated like a hidden one and released.
    RecordList<SceneNote> all;
    self().retainSceneNotesForSceneUUIDSceneNoteType(all, sceneUUID, sceneNoteType);
    RecordList<SceneNote> hidden;
    for (const auto &link : std::as_const(all)) {
        const auto note = self().getNoteForUUID(link->noteUUID());
        if (note && noteIsShownToCurrentUser(*note))
            list.append(link);
        else
            hidden.append(link);
    }
    releaseRecords(hidden, false);
}

// Sorts by the date column as it is stored, whereas sortByCreatedDateNote parses the dates before
// comparing them.
void ProductionBreakdown::retainPublicNotesForEntityUUID(RecordList<Note> &list, const QString &entityUUID)
{
    retainRecords(db(), list, QStringLiteral("EntityUUID = ? AND PrivateFlag = 0"), {entityUUID},
                  QStringLiteral("CreatedDate"));
}

// A missing note, a hidden note and a note of blanks all give an empty text, so a caller cannot
// tell them apart by the result.
QString ProductionBreakdown::shownTextOfSceneNote(const SceneNote &sceneNote)
{
    const auto note = self().getNoteForUUID(sceneNote.noteUUID());
    if (!note || !noteIsShownToCurrentUser(*note))
        return {};
    return note->note().trimmed();
}

void ProductionBreakdown::retainScenesOwedForEpisodeUUID(RecordList<Scene> &list, const QString &episodeUUID)
{
    // episodeCondition receives `values` to fill in for the placeholders it writes, so it has to
    // run before the list is read. The owed-note test has no placeholder of its own and adds
    // nothing to them. As it is an IN test and not a join, a scene with several owed notes is
    // listed once.
    QVariantList values;
    const QString where = episodeCondition(
        kCurrentIncluded + QStringLiteral(" AND SceneUUID IN (SELECT SceneUUID FROM tblSceneNote WHERE "
                                          "DeletedFlag = 0 AND SceneNoteType = 8)"),
        episodeUUID, values);
    retainRecords(db(), list, where, values, QStringLiteral("SortOrder"));
}

void ProductionBreakdown::retainRemainingScenesForCharacter(RecordList<Scene> &list,
                                                            const QString &characterUUID)
{
    // The query narrows the scenes to the character's own; isSceneFullyCredited then decides on
    // each loaded record. Credited scenes are released here, and the others pass to the caller
    // still held, in the order of the query.
    RecordList<Scene> scenes;
    retainRecords(db(), scenes,
                  kCurrentIncluded +
                      QStringLiteral(" AND SceneUUID IN (SELECT SceneUUID FROM tblCharacterInScene "
                                     "WHERE DeletedFlag = 0 AND CharacterUUID = ?)"),
                  {characterUUID}, QStringLiteral("EpisodeUUID, SortOrder"));
    RecordList<Scene> done;
    for (const auto &scene : std::as_const(scenes)) {
        if (self().isSceneFullyCredited(scene))
            done.append(scene);
        else
            list.append(scene);
    }
    releaseRecords(done, false);
}

// An unknown scene gives the same empty text as a scene without characters.
QString ProductionBreakdown::characterNumbersInSceneUUID(const QString &sceneUUID)
{
    const auto scene = self().getSceneForUUID(sceneUUID);
    return scene ? scene->characterNumbersInScene() : QString();
}

// Matches the episode exactly, so series characters are not mixed in as they are by
// ProductionCharacters::retainCharactersForEpisodeUUID, where an empty UUID means all characters.
void ProductionBreakdown::retainCharactersOnlyForEpisodeUUID(RecordList<Character> &list,
                                                             const QString &episodeUUID)
{
    retainRecords(db(), list, QStringLiteral("EpisodeUUID = ?"), {episodeUUID},
                  QStringLiteral("SortOrder, CharacterName"));
}

// SQLite's total() gives 0.0 when no scene matches, where sum() would give NULL. Scenes of 12 and
// 5 eighths give 17.0, returned as 17. The brackets around the condition keep any OR inside it
// from getting past the DeletedFlag test.
qint64 ProductionBreakdown::totalEighthsForEpisodeUUID(const QString &episodeUUID)
{
    QVariantList values;
    const QString where = episodeCondition(kCurrentIncluded, episodeUUID, values);
    return db()
        ->scalar(QStringLiteral("SELECT total(ScriptedEighths) FROM tblScene WHERE DeletedFlag = 0 AND (%1)")
                     .arg(where),
                 values)
        .toLongLong();
}

qint64 ProductionBreakdown::totalEstimatedRunningTimeSecondsForEpisodeUUID(const QString &episodeUUID)
{
    QVariantList values;
    const QString where = episodeCondition(kCurrentIncluded, episodeUUID, values);
    return db()
        ->scalar(
            QStringLiteral("SELECT total(EstimatedRunningTime) FROM tblScene WHERE DeletedFlag = 0 AND (%1)")
                .arg(where),
            values)
        .toLongLong();
}

// The plus sign before CharacterUUID leaves its value as it is but stops SQLite from choosing an
// index on that column; removing it could change the speed, not the rows found.
void ProductionBreakdown::retainStripDepartmentElementsForStripDepartmentUUIDForCharacterUUID(
    RecordList<StripDepartmentElement> &list, const QString &stripDepartmentUUID,
    const QString &characterUUID)
{
    // By the strip department's index: a character's entries of the whole production are many more.
    retainRecords(db(), list, QStringLiteral("StripDepartmentUUID = ? AND +CharacterUUID = ?"),
                  {stripDepartmentUUID, characterUUID});
}

void ProductionBreakdown::sortByCharacterNumber(RecordList<Character> &list)
{
    // Comparing the plain texts would put "10" before "2".
    sortRecords(list, [](const auto &a, const auto &b) {
        return compareSceneNumbers(a->characterNumber(), b->characterNumber()) < 0;
    });
}

void ProductionBreakdown::sortByCharacterNumber(RecordList<CharacterInScene> &list)
{
    // The numbers are fetched before sorting, so a comparison costs two hash lookups and no record
    // access. A link whose character cannot be found gets an empty number and stays in the list.
    QHash<QString, QString> numbers;
    for (const auto &link : std::as_const(list)) {
        const auto character = self().getCharacterForUUID(link->characterUUID());
        numbers.insert(link->characterUUID(), character ? character->characterNumber() : QString());
    }
    sortRecords(list, [&](const auto &a, const auto &b) {
        return compareSceneNumbers(numbers.value(a->characterUUID()), numbers.value(b->characterUUID())) < 0;
    });
}

void ProductionBreakdown::sortByElementTitle(RecordList<StripDepartmentElement> &list)
{
    // Titles are fetched up front for the same reason as the numbers above. An entry whose element
    // cannot be found has an empty title and so sorts ahead of the titled ones.
    QHash<QString, QString> titles;
    for (const auto &entry : std::as_const(list)) {
        const auto element = self().getElementForUUID(entry->elementUUID());
        titles.insert(entry->elementUUID(), element ? element->title() : QString());
    }
    sortRecords(list, [&](const auto &a, const auto &b) {
        return titles.value(a->elementUUID()).compare(titles.value(b->elementUUID()), Qt::CaseInsensitive) <
               0;
    });
}

// Both dates are parsed at each comparison, and the order rests on their sort keys, not on the
// stored text.
void ProductionBreakdown::sortByCreatedDateNote(RecordList<Note> &list)
{
    sortRecords(list, [](const auto &a, const auto &b) {
        return storedDateTimeFromText(a->createdDate()).sortKey() <
               storedDateTimeFromText(b->createdDate()).sortKey();
    });
}

void ProductionBreakdown::sortBySortOrder(RecordList<StripDepartment> &list)
{
    // The leading :: reaches the comparison template outside the class; without it the name would
    // find this class's own sortBySortOrder methods.
    sortRecords(list, ::sortBySortOrder<StripDepartment>);
}

void ProductionBreakdown::sortBySortOrder(RecordList<SceneNote> &list)
{
    sortRecords(list, ::sortBySortOrder<SceneNote>);
}

void ProductionBreakdown::sortByImportOrder(RecordList<ScriptRevision> &list)
{
    sortRecords(list, ::sortByImportOrder<ScriptRevision>);
}
