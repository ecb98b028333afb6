/*
 * Loads an episode's lined script data in the constructor and answers page queries from memory
 * afterwards, so that the lookups at the end of the file run no query. The settings are read
 * first, because they decide whether action notes and dialogue changes are loaded at all.
 * Coverage, scenes, parts, notes and takes then follow in one transaction, the later steps
 * building on the earlier ones: pages are found from parts and scenes, takes from the coverage's
 * map of shots to scenes. The grouped maps share their records with the retained lists, and the
 * destructor gives those lists back to the production.
 */
#include "reports/LinedScriptRun.h"

#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/ActionNote.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/DialogChange.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/util/StringUtil.h"

#include <algorithm>

namespace {

// An empty or non-numeric value converts to 0 and so counts as off, while any other whole number
// counts as on: " 1 " and "2" are on, "" and "yes" are off.
bool settingIsOn(Production &production, const QString &key)
{
    return production.settingValueForKey(key).trimmed().toLongLong() != 0;
}

QColor settingColor(Production &production, const QString &key)
{
    return colorFromColorString(production.settingValueForKey(key));
}

// The current scenes of the episode (?1, "" for every episode).
const QString kEpisodeScenes = QStringLiteral("SELECT SceneUUID FROM tblScene WHERE DeletedFlag = 0 AND "
                                              "CurrentVersionFlag = 1 AND (?1 = '' OR EpisodeUUID = ?1)");

// Records keep their relative order within each group, so the order a list was read in carries
// over to what the pages get. Grouping adds no hold of its own, so only the source list has to be
// released.
template <class T>
QHash<QString, RecordList<T>> byKey(const RecordList<T> &records, QString (T::*keyOf)() const)
{
    QHash<QString, RecordList<T>> grouped;
    for (const auto &record : records)
        grouped[((*record).*keyOf)()] << record;
    return grouped;
}

// What actionNoteSlatesTakesOfSceneUUID and dialogChangeSlatesTakesOfSceneUUID give (through the link
// table and its key column), for every current scene of the episode at once, by scene: the takes are read
// once, in the order of their shots, and given to each scene their shot covers (scenesOfShot, each shot's
// scenes of the episode as the coverage read them).
QHash<QString, SceneSlatesTakes> slatesTakesOfEpisode(Database &db, const QString &linkTable,
                                                      const QString &keyColumn,
                                                      const QHash<QString, QStringList> &scenesOfShot,
                                                      bool firstTakes)
{
    QHash<QString, SceneSlatesTakes> byScene;
    if (scenesOfShot.isEmpty())
        return byScene;
    // Expects four columns in a row from `first`: slates, take number, display take number and the
    // shot's rowid. An empty display number falls back to the plain one, so take 3 without a
    // display number is shown as "3".
    const auto rowOf = [](Statement &st, int first) {
        const QString shown =
            st.text(first + 2).isEmpty() ? QString::number(st.integer(first + 1)) : st.text(first + 2);
        return SceneSlatesTakes::Row{st.text(first), st.integer(first + 1), shown, st.integer(first + 3)};
    };
    {
        // The table and column names go in as text because SQL cannot bind identifiers; both
        // callers pass fixed names. The query covers the whole file, and the lookup in
        // scenesOfShot below narrows it to the episode. The selected columns must stay in step
        // with the offsets used in the loop.
        Statement st = db.prepare(
            QStringLiteral(
                "SELECT s.ShotUUID, l.%2, s.Slates, t.TakeNumber, t.DisplayTakeNumber, s.rowid FROM %1 "
                "l JOIN tblTake t ON t.TakeUUID = l.TakeUUID AND t.DeletedFlag = 0 JOIN tblShot s ON "
                "s.ShotUUID = t.ShotUUID AND s.DeletedFlag = 0 WHERE l.DeletedFlag = 0 ORDER BY "
                "s.rowid, t.TakeNumber, t.rowid")
                .arg(linkTable, keyColumn));
        while (st.step()) {
            const auto scenes = scenesOfShot.constFind(st.text(0));
            if (scenes == scenesOfShot.cend())
                continue;
            const SceneSlatesTakes::Row row = rowOf(st, 2);
            const QString key = st.text(1);
            // A shot covering two scenes gives its row to both. Rows arrive by shot and then take
            // number, so each key's list is built in that order without sorting.
            for (const QString &scene : *scenes)
                byScene[scene].linked[key].append(row);
        }
    }
    if (!firstTakes)
        return byScene;
    // Take 1 of each scene's first slate.
    Statement st = db.prepare(QStringLiteral(
        "SELECT s.ShotUUID, s.Slates, t.TakeNumber, t.DisplayTakeNumber, s.rowid FROM tblShot s JOIN "
        "tblTake t ON t.ShotUUID = s.ShotUUID AND t.DeletedFlag = 0 AND t.TakeNumber = 1 WHERE "
        "s.DeletedFlag = 0 ORDER BY s.rowid, t.rowid"));
    while (st.step()) {
        const auto scenes = scenesOfShot.constFind(st.text(0));
        if (scenes == scenesOfShot.cend())
            continue;
        for (const QString &scene : *scenes) {
            SceneSlatesTakes &takes = byScene[scene];
            // Rows come in shot order, so the first one met for a scene wins and later ones are
            // ignored. If shots with rowids 4 and 9 both cover the scene but only 9 has a take 1,
            // the row of 9 is kept.
            if (!takes.firstTake)
                takes.firstTake = rowOf(st, 1);
        }
    }
    return byScene;
}

} // namespace

template <class T> void holdRecords(RecordList<T> &list, const RecordList<T> &records)
{
    for (const auto &record : records) {
        appendHeld(list, record);
    }
}
// The template's body is visible only in this source file, so a record type used elsewhere needs
// its own instantiation here or the program will not link.
template void holdRecords(RecordList<Scene> &, const RecordList<Scene> &);
template void holdRecords(RecordList<ScriptPart> &, const RecordList<ScriptPart> &);
template void holdRecords(RecordList<ActionNote> &, const RecordList<ActionNote> &);
template void holdRecords(RecordList<DialogChange> &, const RecordList<DialogChange> &);

LinedScriptSettings LinedScriptSettings::read(Production &production)
{
    LinedScriptSettings settings;
    settings.showShotLookOnCameraLines = settingIsOn(production, KORVANEShowShotLookOnCameraLinesFlag);
    settings.showCameraBodyOnCameraLines = settingIsOn(production, KORVANEShowCameraBodyOnCameraLinesFlag);
    settings.showActionNotes = settingIsOn(production, KORVANEShowActionNotesOnLinedScriptFlag);
    settings.showDialogueChanges = settingIsOn(production, KORVANEShowDialogueChangesOnLinedScriptFlag);
    // Unlike the flags above, this one is on unless the stored value is exactly "0", so an unset
    // or empty setting leaves it on, in line with the member's default.
    settings.camerasShareSlateHeading =
        production.settingValueForKey(KORVANECamerasShareSlateHeadingFlag) != QStringLiteral("0");
    settings.wildTrackColor = settingColor(production, KORVANEWildTrackLineColor);
    settings.actionNoteColor = settingColor(production, QStringLiteral("KORVANEActionNoteColor"));
    settings.firstShotActionNoteColor =
        settingColor(production, QStringLiteral("KORVANEFirstShotActionNoteColor"));
    settings.scriptedDialogueColor = settingColor(production, QStringLiteral("KORVANEScriptedDialogueColor"));
    settings.alternateDialogueColor =
        settingColor(production, QStringLiteral("KORVANEAlternateDialogueColor"));
    settings.omittedDialogueColor = settingColor(production, QStringLiteral("KORVANEOmittedDialogueColor"));
    settings.insertedDialogueColor = settingColor(production, QStringLiteral("KORVANEInsertedDialogueColor"));
    return settings;
}

LinedScriptRun::LinedScriptRun(Production &production, const QString &episodeUUID)
    : production_(production), episodeUUID_(episodeUUID), settings_(LinedScriptSettings::read(production))
{
    // Every read of the run shares one read of the file.
    const auto db = production.database();
    Transaction reading(db);
    // Built here and not in the initializer list, so that its reads fall inside the transaction
    // just opened. It must exist before the takes are gathered below, which need its scenesOfShot.
    coverage_.emplace(*db, episodeUUID);
    scriptRevision_ = production.latestScriptRevisionForEpisodeUUID(episodeUUID);
    episode_ = production.getEpisodeForUUID(episodeUUID);
    totalEpisodes_ = production.totalEpisodes();

    // The scenes by sort order, as stored where it is the same; each page's are found from their parts.
    retainRecords(db, scenes_, QStringLiteral("CurrentVersionFlag = 1 AND (?1 = '' OR EpisodeUUID = ?1)"),
                  {episodeUUID}, QStringLiteral("SortOrder, rowid"));
    // The ?1 inside the nested query is bound by the episode UUID passed with each read that uses
    // this condition.
    const QString ofScenes = QStringLiteral("SceneUUID IN (%1)").arg(kEpisodeScenes);
    // Each scene's parts as stored, scene after scene down the parts' scene index: by rowid alone, every
    // whole row would go through a sort first.
    retainRecords(db, parts_, ofScenes, {episodeUUID}, QStringLiteral("SceneUUID, rowid"));
    partsOfScene_ = byKey(parts_, &ScriptPart::sceneUUID);
    QHash<QString, int> sceneIndex;
    for (qsizetype i = 0; i < scenes_.size(); ++i)
        sceneIndex.insert(scenes_.at(i)->sceneUUID(), int(i));
    for (const auto &part : std::as_const(parts_)) {
        const auto found = sceneIndex.constFind(part->sceneUUID());
        if (found == sceneIndex.cend())
            continue;
        QList<int> &onPage = scenesOfPage_[part->pageNumber()];
        // A scene with several parts on one page is listed there once.
        if (!onPage.contains(*found))
            onPage << *found;
    }
    // The parts were walked by scene UUID, so a page may have gathered its scenes as 5, 2. Indexes
    // into scenes_ follow the scenes' sort order, so sorting the numbers to 2, 5 puts the scenes
    // in that order.
    for (QList<int> &onPage : scenesOfPage_)
        std::sort(onPage.begin(), onPage.end());

    // The notes of those parts and the takes they name. Each note's part is looked up by its key: a list of
    // every part of the scenes would read the episode's script a second time.
    const auto ofParts = [&](const QString &table) {
        return QStringLiteral("EXISTS (SELECT 1 FROM tblScriptPart p WHERE p.ScriptPartUUID = "
                              "%1.ScriptPartUUID AND p.DeletedFlag = 0 AND p.SceneUUID IN (%2))")
            .arg(table, kEpisodeScenes);
    };
    // With the setting off, the list and both maps stay empty, and the lookups then find no notes
    // without testing the setting again.
    if (settings_.showActionNotes) {
        retainRecords(db, actionNotes_, ofParts(ActionNote::staticSchema().tableName()), {episodeUUID},
                      QStringLiteral("rowid"));
        actionNotesOfPart_ = byKey(actionNotes_, &ActionNote::scriptPartUUID);
        // The scenes' first takes are read only for a note that names them.
        const bool firstTakes = std::any_of(actionNotes_.cbegin(), actionNotes_.cend(),
                                            [](const auto &note) { return note->firstShotFlag() == 1; });
        actionNoteTakes_ =
            slatesTakesOfEpisode(*db, QStringLiteral("tblActionNoteTake"), QStringLiteral("ActionNoteUUID"),
                                 coverage_->scenesOfShot(), firstTakes);
    }
    if (settings_.showDialogueChanges) {
        retainRecords(db, dialogChanges_, ofParts(DialogChange::staticSchema().tableName()), {episodeUUID},
                      QStringLiteral("rowid"));
        dialogChangesOfPart_ = byKey(dialogChanges_, &DialogChange::scriptPartUUID);
        dialogChangeTakes_ =
            slatesTakesOfEpisode(*db, QStringLiteral("tblDialogChangeTake"),
                                 QStringLiteral("DialogChangeUUID"), coverage_->scenesOfShot(), false);
    }

    RecordList<CameraType> types;
    retainRecords(db, types);
    for (const auto &type : std::as_const(types))
        cameraTypes_.insert(type->cameraTypeUUID(), type);
    // Only the temporary hold is given back here. The shared pointers in cameraTypes_ keep the
    // records alive for the run, which is why the destructor has no camera types to release.
    releaseRecords(types, false);
    reading.commit();
}

// Gives back the four lists the constructor retained. It calls the production through a reference,
// so the production must outlive the run. A caller that keeps records beyond the run needs a hold
// of its own, as holdRecords takes.
LinedScriptRun::~LinedScriptRun()
{
    production_.releaseDialogChangesAlsoDeleting(dialogChanges_, false);
    production_.releaseActionNotesAlsoDeleting(actionNotes_, false);
    production_.releaseScriptPartsAlsoDeleting(parts_, false);
    production_.releaseScenesAlsoDeleting(scenes_, false);
}

// The page number is matched as text, exactly as the parts store it; a page without parts gives an
// empty list.
RecordList<Scene> LinedScriptRun::scenesOnPage(const QString &pageNumber) const
{
    RecordList<Scene> scenes;
    for (int index : scenesOfPage_.value(pageNumber))
        scenes << scenes_.at(index);
    return scenes;
}

RecordList<ScriptPart> LinedScriptRun::partsOfScene(const QString &sceneUUID) const
{
    return partsOfScene_.value(sceneUUID);
}

RecordList<ActionNote> LinedScriptRun::actionNotesOfPart(const QString &scriptPartUUID) const
{
    return actionNotesOfPart_.value(scriptPartUUID);
}

RecordList<DialogChange> LinedScriptRun::dialogChangesOfPart(const QString &scriptPartUUID) const
{
    return dialogChangesOfPart_.value(scriptPartUUID);
}

// The test for firstShotFlag is the same one that made the constructor read the first takes, so
// the two must change together. A scene without takes gives a default entry, whose textFor is
// still asked for the text.
QString LinedScriptRun::slatesTakesForActionNote(const ActionNote &note, const QString &sceneUUID) const
{
    return actionNoteTakes_.value(sceneUUID).textFor(note.actionNoteUUID(), note.firstShotFlag() == 1);
}

// Always passes false, as no first takes are read for dialogue changes.
QString LinedScriptRun::slatesTakesForDialogChange(const DialogChange &change, const QString &sceneUUID) const
{
    return dialogChangeTakes_.value(sceneUUID).textFor(change.dialogChangeUUID(), false);
}

// Gives a null pointer for a UUID that is not among the camera types read, so the caller has to
// check.
std::shared_ptr<CameraType> LinedScriptRun::cameraType(const QString &uuid) const
{
    return cameraTypes_.value(uuid);
}
