#include "platform/data/production/ProductionBreakdown.h"

#include "platform/data/RecordQueries.h"
#include "platform/data/production/ProductionSupport.h"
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
    QHash<QString, SceneBreakdown> breakdowns;
    // Runs `sql`, its %1 the condition that `sceneColumn` is a scene of the episode (any scene for "").
    const auto run = [&](const QString &sql, const QString &sceneColumn,
                         const std::function<void(Statement &)> &row) {
        const QString ofEpisode =
            episodeUUID.isEmpty()
                ? QStringLiteral("1")
                : QStringLiteral(
                      "%1 IN (SELECT SceneUUID FROM tblScene WHERE DeletedFlag = 0 AND EpisodeUUID = ?1)")
                      .arg(sceneColumn);
        Statement st = db()->prepare(sql.arg(ofEpisode));
        if (!episodeUUID.isEmpty())
            st.bind(1, episodeUUID);
        while (st.step())
            row(st);
    };
    run(QStringLiteral(
            "SELECT sn.SceneUUID, sn.SceneNoteType, n.Note, n.PrivateFlag, n.NoteOwnerUUID FROM tblSceneNote "
            "sn "
            "JOIN tblNote n ON n.NoteUUID = sn.NoteUUID AND n.DeletedFlag = 0 WHERE sn.DeletedFlag = 0 AND "
            "%1 ORDER BY sn.SceneUUID, sn.SortOrder, sn.rowid"),
        QStringLiteral("sn.SceneUUID"), [&](Statement &st) {
            SceneBreakdown &scene = breakdowns[st.text(0)];
            const bool isPrivate = st.integer(3) != 0;
            if (!hidesPrivateRecordFromCurrentUser(isPrivate, st.text(4)))
                scene.notes[st.integer(1)].append(st.text(2));
            if (!isPrivate && st.integer(1) == 6)
                scene.publicQuestions.append(st.text(2));
        });
    QString lastStripDepartment;
    run(QStringLiteral(
            "SELECT sd.StripUUID, sd.StripDepartmentUUID, d.Title, x.StripDepartmentUUID IS NOT NULL, "
            "e.Title, x.Notes, x.CharacterUUID, ch.CharacterNumber, ch.CharacterName FROM tblStripDepartment "
            "sd "
            "LEFT JOIN tblDepartment d ON "
            "d.DepartmentUUID = sd.DepartmentUUID AND d.DeletedFlag = 0 LEFT JOIN tblStripDepartmentElement "
            "x "
            "ON x.StripDepartmentUUID = sd.StripDepartmentUUID AND x.DeletedFlag = 0 LEFT JOIN tblElement e "
            "ON e.ElementUUID = x.ElementUUID AND e.DeletedFlag = 0 LEFT JOIN tblCharacter ch ON "
            "ch.CharacterUUID = "
            "x.CharacterUUID AND ch.DeletedFlag = 0 WHERE sd.DeletedFlag = 0 AND %1 ORDER "
            "BY sd.StripUUID, sd.SortOrder, sd.rowid, x.rowid"),
        QStringLiteral("sd.StripUUID"), [&](Statement &st) {
            SceneBreakdown &scene = breakdowns[st.text(0)];
            if (st.text(1) != lastStripDepartment || scene.departments.isEmpty()) {
                scene.departments.append({st.text(2), {}});
                lastStripDepartment = st.text(1);
            }
            if (st.integer(3))
                scene.departments.last().entries.append(
                    {st.text(4), st.text(5), st.text(6), st.text(7), numberAndName(st.text(7), st.text(8))});
        });
    run(QStringLiteral("SELECT l.SceneUUID, c.CharacterUUID, c.CharacterNumber, c.CharacterName FROM "
                       "tblCharacterInScene l "
                       "JOIN tblCharacter c ON c.CharacterUUID = l.CharacterUUID AND c.DeletedFlag = 0 WHERE "
                       "l.DeletedFlag = 0 AND %1 ORDER BY l.SceneUUID, l.rowid"),
        QStringLiteral("l.SceneUUID"), [&](Statement &st) {
            breakdowns[st.text(0)].characters.append(
                {st.text(1), st.text(2), numberAndName(st.text(2), st.text(3))});
        });
    for (SceneBreakdown &scene : breakdowns)
        std::stable_sort(scene.characters.begin(), scene.characters.end(), [](const auto &a, const auto &b) {
            return compareSceneNumbers(a.characterNumber, b.characterNumber) < 0;
        });
    return breakdowns;
}

bool ProductionBreakdown::hidesPrivateRecordFromCurrentUser(bool privateFlag, const QString &ownerUUID)
{
    if (!privateFlag)
        return false;
    const auto user = self().currentUser();
    return !user || user->participantUUID() != ownerUUID;
}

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
    RecordList<Note> hidden;
    for (const auto &note : std::as_const(list))
        if (!noteIsShownToCurrentUser(*note))
            hidden.append(note);
    for (const auto &note : std::as_const(hidden))
        list.removeAll(note);
    releaseRecords(hidden, false);
}

void ProductionBreakdown::retainSceneNotesShownForSceneUUIDForSceneNoteType(RecordList<SceneNote> &list,
                                                                            const QString &sceneUUID,
                                                                            qint64 sceneNoteType)
{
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

void ProductionBreakdown::retainPublicNotesForEntityUUID(RecordList<Note> &list, const QString &entityUUID)
{
    retainRecords(db(), list, QStringLiteral("EntityUUID = ? AND PrivateFlag = 0"), {entityUUID},
                  QStringLiteral("CreatedDate"));
}

QString ProductionBreakdown::shownTextOfSceneNote(const SceneNote &sceneNote)
{
    const auto note = self().getNoteForUUID(sceneNote.noteUUID());
    if (!note || !noteIsShownToCurrentUser(*note))
        return {};
    return note->note().trimmed();
}

void ProductionBreakdown::retainScenesOwedForEpisodeUUID(RecordList<Scene> &list, const QString &episodeUUID)
{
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

QString ProductionBreakdown::characterNumbersInSceneUUID(const QString &sceneUUID)
{
    const auto scene = self().getSceneForUUID(sceneUUID);
    return scene ? scene->characterNumbersInScene() : QString();
}

void ProductionBreakdown::retainCharactersOnlyForEpisodeUUID(RecordList<Character> &list,
                                                             const QString &episodeUUID)
{
    retainRecords(db(), list, QStringLiteral("EpisodeUUID = ?"), {episodeUUID},
                  QStringLiteral("SortOrder, CharacterName"));
}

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
    sortRecords(list, [](const auto &a, const auto &b) {
        return compareSceneNumbers(a->characterNumber(), b->characterNumber()) < 0;
    });
}

void ProductionBreakdown::sortByCharacterNumber(RecordList<CharacterInScene> &list)
{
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

void ProductionBreakdown::sortByCreatedDateNote(RecordList<Note> &list)
{
    sortRecords(list, [](const auto &a, const auto &b) {
        return storedDateTimeFromText(a->createdDate()).sortKey() <
               storedDateTimeFromText(b->createdDate()).sortKey();
    });
}

void ProductionBreakdown::sortBySortOrder(RecordList<StripDepartment> &list)
{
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
