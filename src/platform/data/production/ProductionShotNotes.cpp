/*
 * Works on the notes and links that hang on shots, scenes and script parts, and builds the slate
 * and take texts shown for them. For those texts linkedTakes gathers the linked takes by note,
 * firstTakeOfScene finds one extra take, and SceneSlatesTakes::textFor merges the two and formats
 * them. The result can be made for one note, or for a whole scene and then asked for note by note.
 * Version numbers of a script part span action notes and dialogue changes, so they are read and
 * set across both tables. The scratch pads are read once and kept in the object.
 */
#include "platform/data/production/ProductionShotNotes.h"

#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/production/ProductionSupport.h"
#include "platform/data/records/ActionNote.h"
#include "platform/data/records/ActionNoteTake.h"
#include "platform/data/records/CameraLinePart.h"
#include "platform/data/records/DialogChange.h"
#include "platform/data/records/DialogChangeTake.h"
#include "platform/data/records/ScratchPad.h"
#include "platform/data/records/ShotScene.h"
#include "platform/data/records/Take.h"

#include <algorithm>

bool ProductionShotNotes::cameraLineHasParts(const QString &cameraLineUUID)
{
    // An empty key is answered without a query, as it would otherwise match parts whose own line
    // key is empty.
    if (cameraLineUUID.isEmpty())
        return false;
    return anyRecords<CameraLinePart>(db(), QStringLiteral("CameraLineUUID = ?"), {cameraLineUUID});
}

void ProductionShotNotes::retainCameraLinePartsForCameraLineUUID(RecordList<CameraLinePart> &list,
                                                                 const QString &cameraLineUUID)
{
    // No sort column is used for these parts; rowid gives a repeatable order, normally that in
    // which the rows were inserted. The lists of notes and links below do the same.
    retainRecords(db(), list, QStringLiteral("CameraLineUUID = ?"), {cameraLineUUID},
                  QStringLiteral("rowid"));
}

void ProductionShotNotes::releaseCameraLinePartsAlsoDeleting(RecordList<CameraLinePart> &list,
                                                             bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

void ProductionShotNotes::deleteShotScene(const QString &shotSceneUUID)
{
    // A key without a record is passed over silently. Only the link is asked to delete itself;
    // this method touches neither the shot nor the scene.
    if (const auto link = getRecordForUUID<ShotScene>(db(), shotSceneUUID))
        link->deleteFromDatabaseWithGroupUUID(QString());
}

void ProductionShotNotes::retainActionNoteTakesForActionNoteUUID(RecordList<ActionNoteTake> &list,
                                                                 const QString &actionNoteUUID)
{
    retainRecords(db(), list, QStringLiteral("ActionNoteUUID = ?"), {actionNoteUUID},
                  QStringLiteral("rowid"));
}

void ProductionShotNotes::releaseActionNoteTakesAlsoDeleting(RecordList<ActionNoteTake> &list,
                                                             bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

void ProductionShotNotes::retainDialogChangeTakesForDialogChangeUUID(RecordList<DialogChangeTake> &list,
                                                                     const QString &dialogChangeUUID)
{
    retainRecords(db(), list, QStringLiteral("DialogChangeUUID = ?"), {dialogChangeUUID},
                  QStringLiteral("rowid"));
}

void ProductionShotNotes::releaseDialogChangeTakesAlsoDeleting(RecordList<DialogChangeTake> &list,
                                                               bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

void ProductionShotNotes::retainActionNotesForScriptPartUUID(RecordList<ActionNote> &list,
                                                             const QString &scriptPartUUID)
{
    // No version is tested, so notes of all versions of the part are in the list; callers that
    // work by version have to sort or filter it.
    retainRecords(db(), list, QStringLiteral("ScriptPartUUID = ?"), {scriptPartUUID},
                  QStringLiteral("rowid"));
}

void ProductionShotNotes::releaseActionNotesAlsoDeleting(RecordList<ActionNote> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

void ProductionShotNotes::retainDialogChangesForScriptPartUUID(RecordList<DialogChange> &list,
                                                               const QString &scriptPartUUID)
{
    retainRecords(db(), list, QStringLiteral("ScriptPartUUID = ?"), {scriptPartUUID},
                  QStringLiteral("rowid"));
}

void ProductionShotNotes::releaseDialogChangesAlsoDeleting(RecordList<DialogChange> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

namespace {
// A note is tied to a script part, so the scene is reached through its parts. The condition takes
// one bound value, the scene key, and both scene lists below use it, which keeps them to the same
// rule.
const QString kPartsOfScene =
    QStringLiteral("ScriptPartUUID IN (SELECT ScriptPartUUID FROM tblScriptPart WHERE SceneUUID = ?)");
} // namespace

void ProductionShotNotes::retainActionNotesForSceneUUID(RecordList<ActionNote> &list,
                                                        const QString &sceneUUID)
{
    retainRecords(db(), list, kPartsOfScene, {sceneUUID}, QStringLiteral("rowid"));
}

void ProductionShotNotes::retainDialogChangesForSceneUUID(RecordList<DialogChange> &list,
                                                          const QString &sceneUUID)
{
    retainRecords(db(), list, kPartsOfScene, {sceneUUID}, QStringLiteral("rowid"));
}

namespace {
// One line per slate, each take by its shown number once: "12A: 1, 2".
QString slatesTakesText(const QList<SceneSlatesTakes::Row> &rows)
{
    QStringList lines, takes;
    QString slate;
    // Writes the line collected so far and empties takes for the next slate. With no takes it adds
    // nothing, so the call made at the first row leaves no blank line.
    auto endSlate = [&] {
        if (!takes.isEmpty())
            lines << QStringLiteral("%1: %2").arg(slate, takes.join(QStringLiteral(", ")));
        takes.clear();
    };
    for (const SceneSlatesTakes::Row &row : rows) {
        // A line ends whenever the slate differs from that of the row before, so rows of one slate
        // have to come side by side. The rows 12A/1, 12A/2, 12A/2, 12B/1 give "12A: 1, 2" and
        // "12B: 1".
        if (row.slates != slate || takes.isEmpty()) {
            endSlate();
            slate = row.slates;
        }
        if (!takes.contains(row.shown))
            takes << row.shown;
    }
    // No later row closes the last slate, so it is closed here; without this call its line would
    // be lost.
    endSlate();
    return lines.join(QLatin1Char('\n'));
}

// Shots covering the scene (?2).
const QString kCoveringShots = QStringLiteral(
    "s.DeletedFlag = 0 AND s.ShotUUID IN (SELECT ShotUUID FROM tblShotScene WHERE DeletedFlag = 0 AND "
    "SceneUUID = ?2)");

// The takes of shots covering the scene linked to notes (table tblActionNoteTake or tblDialogChangeTake, key
// column), by note key in the order of the shots and takes; with `oneKey`, only the note `key`'s. The
// scene's takes are read first, in their order, then the links to them alone: a link row is then its two
// keys, and the rows need no sorting in the file.
QHash<QString, QList<SceneSlatesTakes::Row>> linkedTakes(Database &db, const QString &linkTable,
                                                         const QString &keyColumn, const QString &sceneUUID,
                                                         bool oneKey = false, const QString &key = {})
{
    // Both queries below use this condition, so links are chosen by the same rule as the takes.
    // Each of them therefore has to name the take table t and the shot table s.
    const QString coveringTakes = QStringLiteral("t.DeletedFlag = 0 AND %1").arg(kCoveringShots);
    QList<SceneSlatesTakes::Row> takes;
    QHash<QString, qsizetype> takeAt;
    {
        // The block ends this statement before the second one is prepared.
        Statement st = db.prepare(
            QStringLiteral(
                "SELECT t.TakeUUID, s.Slates, t.TakeNumber, t.DisplayTakeNumber, s.rowid FROM tblTake "
                "t JOIN tblShot s ON s.ShotUUID = t.ShotUUID WHERE %1 ORDER BY s.rowid, "
                "t.TakeNumber, t.rowid")
                .arg(coveringTakes));
        // The shared condition names the scene as ?2, because ?1 is the note key in the second
        // query. The number stays 2 here although this query has no ?1.
        st.bindText(2, sceneUUID);
        while (st.step()) {
            // The display number wins when there is one: take 3 with display text "3A" is shown as
            // "3A", without it as "3".
            const QString shown = st.text(3).isEmpty() ? QString::number(st.integer(2)) : st.text(3);
            // Remembers the position of each take in the list, so that a link can later be stored
            // as a plain number. The size is read before the append below and is thus the index of
            // the row about to be added.
            takeAt.insert(st.text(0), takes.size());
            takes.append({st.text(1), st.integer(2), shown, st.integer(4)});
        }
    }
    QHash<QString, QList<SceneSlatesTakes::Row>> linked;
    // Without takes no link can match, so the second query is not needed.
    if (takes.isEmpty())
        return linked;
    Statement st = db.prepare(
        QStringLiteral(
            "SELECT l.%2, l.TakeUUID FROM %1 l WHERE l.DeletedFlag = 0%3 AND l.TakeUUID IN (SELECT "
            "t.TakeUUID FROM tblTake t JOIN tblShot s ON s.ShotUUID = t.ShotUUID WHERE %4)")
            .arg(linkTable, keyColumn, oneKey ? QStringLiteral(" AND l.%1 = ?1").arg(keyColumn) : QString(),
                 coveringTakes));
    // ?1 stands in the SQL only with oneKey, so it is bound only then.
    if (oneKey)
        st.bindText(1, key);
    st.bindText(2, sceneUUID);
    QHash<QString, QList<qsizetype>> linkedAt;
    while (st.step()) {
        const auto at = takeAt.constFind(st.text(1));
        // With oneKey each row belongs to the requested note, so the caller's own key is used for
        // the hash, the same text that textFor looks up afterwards.
        if (at != takeAt.constEnd())
            linkedAt[oneKey ? key : st.text(0)].append(*at);
    }
    linked.reserve(linkedAt.size());
    // Links arrive in no set order, but a position in takes already reflects shot, take number and
    // take row. Sorting the numbers restores that order without comparing rows: links at 4, 0 and
    // 2 become takes 0, 2 and 4.
    for (auto it = linkedAt.begin(); it != linkedAt.end(); ++it) {
        std::sort(it->begin(), it->end()); // in the order of the shots and takes
        QList<SceneSlatesTakes::Row> &rows = linked[it.key()];
        rows.reserve(it->size());
        for (const qsizetype at : std::as_const(*it))
            rows.append(takes.at(at));
    }
    return linked;
}

// Take 1 of the scene's first slate.
std::optional<SceneSlatesTakes::Row> firstTakeOfScene(Database &db, const QString &sceneUUID)
{
    // Only the scene key is bound here, so ?2 in a copy of the shared condition becomes ?1.
    // Ordering by the shot's rowid makes the earliest shot that has a take 1 win; an earlier shot
    // without one is passed over. If there is none at all, the result is empty.
    Statement st = db.prepare(
        QStringLiteral(
            "SELECT s.Slates, t.TakeNumber, t.DisplayTakeNumber, s.rowid FROM tblShot s JOIN tblTake "
            "t ON t.ShotUUID = s.ShotUUID AND t.DeletedFlag = 0 AND t.TakeNumber = 1 WHERE %1 "
            "ORDER BY s.rowid LIMIT 1")
            .arg(QString(kCoveringShots).replace(QStringLiteral("?2"), QStringLiteral("?1"))));
    st.bindText(1, sceneUUID);
    if (!st.step())
        return std::nullopt;
    const QString shown = st.text(2).isEmpty() ? QString::number(st.integer(1)) : st.text(2);
    return SceneSlatesTakes::Row{st.text(0), st.integer(1), shown, st.integer(3)};
}

} // namespace

QString SceneSlatesTakes::textFor(const QString &key, bool firstShot) const
{
    // A copy, so adding the first take leaves the stored rows as they are and the same object can
    // serve further notes. A key without links gives an empty list, not an error.
    QList<Row> rows = linked.value(key);
    if (firstShot && firstTake) {
        // the first take stands among the linked ones in shot and take order
        const auto before = [](const Row &a, const Row &b) {
            return a.shotRow != b.shotRow ? a.shotRow < b.shotRow : a.takeNumber < b.takeNumber;
        };
        // upper_bound needs rows sorted by this same rule, which is how linkedTakes leaves them.
        // Links to takes 2 and 3 of slate 12A with take 1 as first take give "12A: 1, 2, 3". If
        // the first take is linked as well, it lands right behind its twin, and slatesTakesText
        // prints the number once.
        rows.insert(std::upper_bound(rows.begin(), rows.end(), *firstTake, before), *firstTake);
    }
    return slatesTakesText(rows);
}

QString ProductionShotNotes::slatesTakesForActionNoteSceneUUID(const ActionNote &note,
                                                               const QString &sceneUUID)
{
    const QString key = note.actionNoteUUID();
    const bool firstShot = note.firstShotFlag() == 1;
    // The same key limits the links read and then looks them up in textFor. The query for the
    // first take runs only when the note has its flag set to 1.
    SceneSlatesTakes takes{linkedTakes(*db(), QStringLiteral("tblActionNoteTake"),
                                       QStringLiteral("ActionNoteUUID"), sceneUUID, true, key),
                           firstShot ? firstTakeOfScene(*db(), sceneUUID) : std::nullopt};
    return takes.textFor(key, firstShot);
}

QString ProductionShotNotes::slatesTakesForDialogChangeSceneUUID(const DialogChange &change,
                                                                 const QString &sceneUUID)
{
    const QString key = change.dialogChangeUUID();
    // Dialogue changes have no first-shot flag in play here, so the first take stays empty and
    // textFor is told not to add one.
    return SceneSlatesTakes{linkedTakes(*db(), QStringLiteral("tblDialogChangeTake"),
                                        QStringLiteral("DialogChangeUUID"), sceneUUID, true, key),
                            std::nullopt}
        .textFor(key, false);
}

SceneSlatesTakes ProductionShotNotes::actionNoteSlatesTakesOfSceneUUID(const QString &sceneUUID)
{
    // Reads the links of all the scene's action notes in one pass, so a caller showing many notes
    // need not query for each. The first take is always fetched, since it is not yet known which
    // notes will ask for it; the firstShot argument of textFor decides that per note.
    return {
        linkedTakes(*db(), QStringLiteral("tblActionNoteTake"), QStringLiteral("ActionNoteUUID"), sceneUUID),
        firstTakeOfScene(*db(), sceneUUID)};
}

SceneSlatesTakes ProductionShotNotes::dialogChangeSlatesTakesOfSceneUUID(const QString &sceneUUID)
{
    return {linkedTakes(*db(), QStringLiteral("tblDialogChangeTake"), QStringLiteral("DialogChangeUUID"),
                        sceneUUID),
            std::nullopt};
}

bool ProductionShotNotes::sortByScriptPartLinkLocation(const std::shared_ptr<ActionNote> &a,
                                                       const std::shared_ptr<ActionNote> &b)
{
    // Part keys are compared as text, which brings the notes of one part together but does not
    // follow the order of the script. Within a part the location of the linked words decides.
    if (a->scriptPartUUID() != b->scriptPartUUID())
        return a->scriptPartUUID() < b->scriptPartUUID();
    return a->linkWordRangeLocation() < b->linkWordRangeLocation();
}

namespace {
// Dialogue changes by part, then the part's text version, then `last`.
bool byPartVersionThen(const DialogChange &a, const DialogChange &b, qint64 (DialogChange::*last)() const)
{
    if (a.scriptPartUUID() != b.scriptPartUUID())
        return a.scriptPartUUID() < b.scriptPartUUID();
    if (a.scriptPartVersion() != b.scriptPartVersion())
        return a.scriptPartVersion() < b.scriptPartVersion();
    return (a.*last)() < (b.*last)();
}
} // namespace

bool ProductionShotNotes::sortByScriptPartScriptPartVersionChangeType(const std::shared_ptr<DialogChange> &a,
                                                                      const std::shared_ptr<DialogChange> &b)
{
    // Within one part and version the lowest change type comes first. A change of type -1, the
    // kind originalDialogChangeVersionForScriptPartUUID looks for, thus stands ahead of those with
    // 0 or more.
    return byPartVersionThen(*a, *b, &DialogChange::changeType);
}

bool ProductionShotNotes::sortByScriptPartVersionLinkLocation(const std::shared_ptr<DialogChange> &a,
                                                              const std::shared_ptr<DialogChange> &b)
{
    // The change type is not compared here, so changes of different types mix by their place in
    // the text.
    return byPartVersionThen(*a, *b, &DialogChange::linkWordRangeLocation);
}

RecordList<Take> ProductionShotNotes::allTakesForScene(const QString &sceneUUID)
{
    RecordList<Take> takes;
    // Choosing shots by key with IN gives each take once, even if its shot is linked to the scene
    // twice. A take is ordered by the rowid of its shot, fetched by a subquery, then by take
    // number and its own rowid, the same order as in linkedTakes.
    retainRecords(
        db(), takes,
        QStringLiteral("ShotUUID IN (SELECT ss.ShotUUID FROM tblShotScene ss JOIN tblShot s ON "
                       "s.ShotUUID = ss.ShotUUID AND s.DeletedFlag = 0 WHERE ss.DeletedFlag = 0 AND "
                       "ss.SceneUUID = ?)"),
        {sceneUUID},
        QStringLiteral("(SELECT s.rowid FROM tblShot s WHERE s.ShotUUID = tblTake.ShotUUID), "
                       "TakeNumber, rowid"));
    releaseRecords(takes, false);
    return takes;
}

qint64 ProductionShotNotes::maxVersionForScriptPart(const QString &scriptPartUUID)
{
    const QString where = QStringLiteral("ScriptPartUUID = ?");
    // Both tables count versions of the same part, so the higher one is the answer: action notes
    // at 2 and dialogue changes at 3 give 3.
    return std::max(
        maxOfColumn<ActionNote>(db(), QStringLiteral("ScriptPartVersion"), where, {scriptPartUUID}),
        maxOfColumn<DialogChange>(db(), QStringLiteral("ScriptPartVersion"), where, {scriptPartUUID}));
}

void ProductionShotNotes::setActionNoteVersionForScriptPartUUID(qint64 version, const QString &scriptPartUUID)
{
    // Only records without a version, NULL or 0, are stamped; the others keep theirs. After a call
    // with a version above 0, a second call finds only records added since.
    const QString where = QStringLiteral("ScriptPartUUID = ? AND COALESCE(ScriptPartVersion, 0) = 0");
    // Action notes and dialogue changes are stamped in one transaction, since
    // maxVersionForScriptPart reads the two tables as one sequence of versions.
    Transaction transaction(*db());
    changeRecordsWhere<ActionNote>(db(), where, {scriptPartUUID},
                                   [version](ActionNote &note) { note.setScriptPartVersion(version); });
    changeRecordsWhere<DialogChange>(db(), where, {scriptPartUUID}, [version](DialogChange &change) {
        change.setScriptPartVersion(version);
    });
    transaction.commit();
}

void ProductionShotNotes::setDialogChangeVersionForScriptPartUUID(qint64 version,
                                                                  const QString &scriptPartUUID)
{
    // One call already stamps both tables, so this does the same work as the action note method,
    // and calling both in turn has no added effect.
    setActionNoteVersionForScriptPartUUID(version, scriptPartUUID);
}

std::shared_ptr<DialogChange>
ProductionShotNotes::originalDialogChangeVersionForScriptPartUUID(qint64 version,
                                                                  const QString &scriptPartUUID)
{
    // ChangeType -1 picks the original of that version; ordering by rowid settles which one is
    // returned if there are several.
    return getRecordWhere<DialogChange>(
        db(), QStringLiteral("ScriptPartUUID = ? AND ChangeType = -1 AND ScriptPartVersion = ?"),
        {scriptPartUUID, version}, QStringLiteral("rowid"));
}

namespace {
// The query shared by the two methods below. notes and links are table names and key is the column
// they have in common; these go into the SQL text, while the part key is bound. Only notes of
// ChangeType -1 count, and deleted notes and links are left out. DISTINCT lists a take once
// however many versions link it: version 1 with takes A and B and version 2 with B give A and B,
// in no set order.
QStringList coveredTakes(Database &db, const QString &notes, const QString &links, const QString &key,
                         const QString &scriptPartUUID)
{
    QStringList takes;
    Statement st =
        db.prepare(QStringLiteral("SELECT DISTINCT l.TakeUUID FROM %2 l JOIN %1 n ON n.%3 = l.%3 AND "
                                  "n.DeletedFlag = 0 WHERE l.DeletedFlag = 0 AND n.ChangeType = -1 "
                                  "AND n.ScriptPartUUID = ?")
                       .arg(notes, links, key));
    st.bindAll({scriptPartUUID});
    while (st.step())
        takes << st.text(0);
    return takes;
}
} // namespace

QStringList ProductionShotNotes::takeUUIDsCoveredByActionNoteVersions(const QString &scriptPartUUID)
{
    return coveredTakes(*db(), QStringLiteral("tblActionNote"), QStringLiteral("tblActionNoteTake"),
                        QStringLiteral("ActionNoteUUID"), scriptPartUUID);
}

QStringList ProductionShotNotes::takeUUIDsCoveredByDialogChangeVersions(const QString &scriptPartUUID)
{
    return coveredTakes(*db(), QStringLiteral("tblDialogChange"), QStringLiteral("tblDialogChangeTake"),
                        QStringLiteral("DialogChangeUUID"), scriptPartUUID);
}

RecordList<ScratchPad> &ProductionShotNotes::scratchPads()
{
    // A flag marks the list as read, rather than its being filled, so a production without scratch
    // pads is not queried again on each call.
    if (!scratchPadsRead_) {
        scratchPadsRead_ = true;
        retainRecords(db(), scratchPads_);
        // The sort is stable, so pads that compare equal by topic keep the order the query gave
        // them.
        std::stable_sort(scratchPads_.begin(), scratchPads_.end(), &ScratchPad::sortByTopic);
    }
    // Callers get the object's own list, not a copy: what one caller changes the next one sees,
    // and the reference is good only as long as this object lives.
    return scratchPads_;
}
