/*
 * Reads, orders, credits and deletes the scenes of a script with their episodes, locations and
 * notes, through SQL on the production's file. Retain methods append records to a caller's list,
 * which goes back through the matching release method. An empty episode UUID passed to
 * episodeCondition stands for all episodes; otherwise that function also adds the UUID to the
 * values, so condition and values have to be built together and bound in the same order. Deletions
 * run in a Transaction, and episodes_ and scenes_ are trimmed only after the commit.
 */
#include "platform/data/production/ProductionScenes.h"

#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/production/ProductionSupport.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/DayNight.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/IntExt.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneCredited.h"
#include "platform/data/records/SceneLocation.h"
#include "platform/data/records/SceneNote.h"
#include "platform/data/records/ScriptPage.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotScene.h"
#include "platform/data/records/Strip.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/StripDepartmentElement.h"
#include "platform/data/records/StripScene.h"
#include "platform/data/records/StripScriptPart.h"
#include "platform/data/records/StripScriptPartSelection.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPair>
#include <QSet>

#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

using namespace ProductionSupport;

namespace {

// Scene-list keys compared in turn; the first that differs decides, else the running order.
using SceneKey = std::function<int(const Scene &, const Scene &)>;
// Turns a list of three-way comparisons into one ordering. A later key only separates scenes that
// are equal in the earlier ones: with the keys script day and location, two scenes of day 3 are
// ordered by location and, if that is equal too, by SortOrder. A key has to give opposite signs
// when its arguments are swapped, or the sort has no consistent order to work with.
void sortScenesBy(RecordList<Scene> &list, const std::vector<SceneKey> &keys)
{
    sortRecords(list, [&keys](const std::shared_ptr<Scene> &a, const std::shared_ptr<Scene> &b) {
        for (const SceneKey &key : keys) {
            const int c = key(*a, *b);
            if (c != 0)
                return c < 0;
        }
        return a->sortOrder() < b->sortOrder();
    });
}

// The returned key owns its map, moved into the closure, because it is called after this function
// has returned. Taking the getter as a member pointer lets one function serve both intExtUUID and
// dayNightUUID.
SceneKey byLookupPlace(QHash<QString, QVariant> order, QString (Scene::*uuidOf)() const)
{
    return [order = std::move(order), uuidOf](const Scene &a, const Scene &b) {
        return compareNumbers(placeIn(order, (a.*uuidOf)()), placeIn(order, (b.*uuidOf)()));
    };
}

// A scene whose location is not in the map gets the empty text, so such scenes compare equal to
// each other and fall to the next key.
SceneKey byLocationTitle(QHash<QString, QVariant> titles)
{
    return [titles = std::move(titles)](const Scene &a, const Scene &b) {
        return compareTexts(titles.value(a.sceneLocationUUID()).toString(),
                            titles.value(b.sceneLocationUUID()).toString());
    };
}

SceneKey byScriptDay()
{
    return [](const Scene &a, const Scene &b) { return compareSceneNumbers(a.scriptDay(), b.scriptDay()); };
}

} // namespace

void ProductionScenes::retainEpisodesAll(RecordList<Episode> &list)
{
    retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
}

void ProductionScenes::releaseEpisodesAlsoDeleting(RecordList<Episode> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting, &episodes_);
}

std::shared_ptr<Episode> ProductionScenes::getEpisodeForUUID(const QString &uuid)
{
    return getRecordForUUID<Episode>(db(), uuid);
}

qint64 ProductionScenes::maxEpisodeSortOrder()
{
    return maxOfColumn<Episode>(db(), QStringLiteral("SortOrder"));
}

qint64 ProductionScenes::totalEpisodes()
{
    return countRecords<Episode>(db());
}

// Takes one more than the highest number in use. Text that is not wholly a number converts to 0
// and has no effect, so "1", "3" and "7A" give "4"; without episodes the result is "1".
QString ProductionScenes::newEpisodeNumber()
{
    qint64 highest = 0;
    Statement st =
        db()->prepare(QStringLiteral("SELECT EpisodeNumber FROM tblEpisode WHERE DeletedFlag = 0"));
    while (st.step())
        highest = std::max(highest, st.text(0).trimmed().toLongLong());
    return QString::number(highest + 1);
}

// Leaves out the named episode, so that keeping its own number does not count as a clash.
bool ProductionScenes::episodeNumberExistsExceptForEpisodeUUID(const QString &episodeNumber,
                                                               const QString &episodeUUID)
{
    return anyRecords<Episode>(db(), QStringLiteral("EpisodeNumber = ? AND EpisodeUUID <> ?"),
                               {episodeNumber, episodeUUID});
}

// An episode may go only when no scene, script revision or character names it and another episode
// remains.
bool ProductionScenes::episodeCanBeDeleted(const QString &episodeUUID)
{
    if (episodeUUID.isEmpty() || totalEpisodes() <= 1)
        return false;
    const QString where = QStringLiteral("EpisodeUUID = ?");
    return !anyRecords<Scene>(db(), where, {episodeUUID}) &&
           !anyRecords<ScriptRevision>(db(), where, {episodeUUID}) &&
           !anyRecords<Character>(db(), where, {episodeUUID});
}

// Repeats the check of episodeCanBeDeleted and throws where it fails, so a caller should ask first
// to avoid the exception. The episode and its script pages are deleted in one transaction, and
// episodes_ drops the record only after the commit, so a failed write does not change the list in
// memory.
void ProductionScenes::deleteEpisode(const QString &episodeUUID)
{
    if (!episodeCanBeDeleted(episodeUUID))
        throw std::runtime_error(
            "The episode still has scenes, script revisions or characters, or is the only one.");
    auto episode = getEpisodeForUUID(episodeUUID);
    if (!episode)
        return;
    Transaction transaction(*db());
    episode->deleteFromDatabaseWithGroupUUID(QString());
    deleteRecordsWhere<ScriptPage>(db(), QStringLiteral("EpisodeUUID = ?"), {episodeUUID}, QString());
    transaction.commit();
    episodes_.removeAll(episode);
}

void ProductionScenes::retainScenesCurrentForEpisodeUUID(RecordList<Scene> &list, const QString &episodeUUID)
{
    QVariantList values;
    const QString where = episodeCondition(QStringLiteral("CurrentVersionFlag = 1"), episodeUUID, values);
    retainRecords(db(), list, where, values, QStringLiteral("SortOrder"));
}

// --- scenestrip ---
ProductionScenes::CurrentSceneNeighbours ProductionScenes::currentSceneNeighbours(const QString &episodeUUID,
                                                                                  const QString &sceneUUID)
{
    // Finds a scene's neighbours without loading the list. There are three results: the scene is
    // listed and has its neighbours, with an empty UUID past either end of the list; it is not
    // listed but others are; or the list is empty. The fields listed and anyListed tell these
    // apart.
    QVariantList values;
    const QString where = episodeCondition(QStringLiteral("CurrentVersionFlag = 1"), episodeUUID, values);
    const RecordSchema &schema = Scene::staticSchema();
    // The brackets keep the condition whole, so that an OR inside it could not let deleted scenes
    // through.
    const QString listed = QStringLiteral("DeletedFlag = 0 AND (%1)").arg(where);
    CurrentSceneNeighbours found;
    qint64 sortOrder = 0, rowid = 0;
    // The scene's place and the scenes either side of it, in one read of the file.
    Transaction reading(*db());
    {
        Statement st = db()->prepare(QStringLiteral("SELECT SortOrder, rowid FROM %1 WHERE %2 = ? AND %3")
                                         .arg(schema.tableName(), schema.keyColumn(), listed));
        // The scene's key is placeholder 1, so the values of the condition start at 2: index 0
        // goes to placeholder 2.
        st.bindText(1, sceneUUID);
        for (qsizetype i = 0; i < values.size(); ++i)
            st.bind(int(i) + 2, values.at(i));
        found.listed = st.step();
        if (found.listed) {
            sortOrder = st.integer(0);
            rowid = st.integer(1);
        }
    }
    if (!found.listed) {
        // Reached only when the scene is not in the list; one row is enough to tell an empty list
        // from one that lacks this scene.
        Statement st = db()->prepare(
            QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(schema.tableName(), listed));
        st.bindAll(values);
        found.anyListed = st.step();
        reading.commit();
        return found;
    }
    found.anyListed = true;
    // In the list's order, by sort order and then as stored: the first scene past this one either way.
    const auto beside = [&](const char *past, const char *direction) {
        // The pair is compared as a whole: sort order first, rowid only when that is equal. With
        // scenes at (5, 10), (5, 12) and (6, 3), the one at (5, 12) has (5, 10) before it and (6,
        // 3) after it. Comparison and direction belong together: "<" needs DESC, since the nearest
        // earlier scene is the largest of the smaller pairs; with ASC it would be the first of the
        // list.
        Statement st = db()->prepare(
            QStringLiteral(
                "SELECT %1 FROM %2 WHERE %3 AND (SortOrder, rowid) %4 (?, ?) ORDER BY SortOrder %5, "
                "rowid %5 LIMIT 1")
                .arg(schema.keyColumn(), schema.tableName(), listed, QLatin1String(past),
                     QLatin1String(direction)));
        st.bindAll(values);
        st.bindInteger(int(values.size()) + 1, sortOrder);
        st.bindInteger(int(values.size()) + 2, rowid);
        return st.step() ? st.text(0) : QString();
    };
    found.previous = beside("<", "DESC");
    found.next = beside(">", "ASC");
    reading.commit();
    return found;
}

// Reads one page of the current scenes. SceneUUID breaks ties in SortOrder, because without a
// complete order two reads could place equal scenes differently, and a scene could turn up on two
// pages or on none.
void ProductionScenes::retainScenesCurrentForEpisodeUUIDFromRowLimit(RecordList<Scene> &list,
                                                                     const QString &episodeUUID, qint64 first,
                                                                     qint64 limit)
{
    QVariantList values;
    const QString where = episodeCondition(QStringLiteral("CurrentVersionFlag = 1"), episodeUUID, values);
    // LIMIT comes before OFFSET in the statement, so limit is added first; a negative start counts
    // as 0. For the third page of 50 scenes the values end in 50, 100.
    values << limit << std::max<qint64>(0, first);
    Statement st =
        db()->prepare(Scene::staticSchema().selectSql(where, QStringLiteral("SortOrder, SceneUUID")) +
                      QStringLiteral(" LIMIT ? OFFSET ?"));
    st.bindAll(values);
    while (st.step()) {
        auto scene = std::static_pointer_cast<Scene>(Record::fromRow(db(), Scene::staticSchema(), st));
        // A record marked deleted is dropped after LIMIT has counted its row, so a page can be
        // shorter than the limit without being the last.
        if (scene->deletedFlag())
            continue;
        // This path does not go through retainRecords and counts the caller as a user itself;
        // releaseScenesAlsoDeleting is the way to give the scene back.
        scene->setUserCount(scene->userCount() + 1);
        list.append(scene);
    }
}

qint64 ProductionScenes::countScenesCurrentForEpisodeUUID(const QString &episodeUUID)
{
    QVariantList values;
    const QString where = episodeCondition(QStringLiteral("CurrentVersionFlag = 1"), episodeUUID, values);
    return countRecords<Scene>(db(), where, values);
}

void ProductionScenes::retainScenesCurrent(RecordList<Scene> &list)
{
    retainScenesCurrentForEpisodeUUID(list, QString());
}

// Scenes that are not current fall into two groups: those with a number are earlier versions,
// listed here, and those with an empty number belong to retainScenesWishListForEpisodeUUID.
void ProductionScenes::retainScenesPreviousForEpisodeUUID(RecordList<Scene> &list, const QString &episodeUUID)
{
    QVariantList values;
    const QString where =
        episodeCondition(QStringLiteral("CurrentVersionFlag = 0 AND SceneNumber <> ''"), episodeUUID, values);
    retainRecords(db(), list, where, values, QStringLiteral("SortOrder"));
}

void ProductionScenes::retainScenesWishListForEpisodeUUID(RecordList<Scene> &list, const QString &episodeUUID)
{
    QVariantList values;
    const QString where =
        episodeCondition(QStringLiteral("CurrentVersionFlag = 0 AND SceneNumber = ''"), episodeUUID, values);
    retainRecords(db(), list, where, values, QStringLiteral("SortOrder"));
}

// Lists a current scene when one of its fields contains sceneText or one of its script parts
// contains scriptText; with both given, either is enough. What was found is left on the scene
// objects: the names of the fields in matchesFound and the places in the script in
// stripScriptPartsWithCriteriaMatch. If both texts are blank, nothing is read and the list stays
// as it was.
void ProductionScenes::retainCurrentScenesSearchInScenesOrSearchInScriptTextForApp(RecordList<Scene> &list,
                                                                                   const QString &sceneText,
                                                                                   const QString &scriptText,
                                                                                   const QString &)
{
    const QString sceneNeedle = sceneText.trimmed();
    const QString scriptNeedle = scriptText.trimmed();
    if (sceneNeedle.isEmpty() && scriptNeedle.isEmpty())
        return;
    const auto locations = columnByKey<SceneLocation>(*db(), QStringLiteral("Title"));
    // The script parts that may match are read in one statement. SQLite's lower() folds only ASCII letters,
    // so it narrows the parts only for a text without other letters; every part read is matched again below.
    bool ascii = true;
    for (const QChar c : scriptNeedle)
        ascii = ascii && c.unicode() < 128;
    QHash<QString, QList<QPair<QString, QString>>> partsByScene; // scene UUID → (part UUID, text), in order
    if (!scriptNeedle.isEmpty()) {
        QString sql = QStringLiteral(
            "SELECT p.SceneUUID, p.ScriptPartUUID, p.ScriptText FROM tblScriptPart p JOIN tblScene s "
            "ON s.SceneUUID = p.SceneUUID WHERE p.DeletedFlag = 0 AND s.DeletedFlag = 0 AND "
            "s.CurrentVersionFlag = 1");
        // instr takes the text literally, where LIKE would treat % and _ in it as wildcards.
        if (ascii)
            sql += QStringLiteral(" AND instr(lower(p.ScriptText), lower(?)) > 0");
        // Only each scene's own parts need their order: sorting by scene would walk the parts through the
        // scene index, reading every part's row apart, where the match narrows them first.
        Statement st = db()->prepare(sql + QStringLiteral(" ORDER BY p.PageOrder, p.rowid"));
        if (ascii)
            st.bind(1, scriptNeedle);
        while (st.step())
            partsByScene[st.text(0)].append({st.text(1), st.text(2)});
    }
    // A script search alone needs only the scenes of the parts read (their keys bound as one JSON array).
    RecordList<Scene> current;
    // The short way works only when SQL has narrowed the parts; otherwise partsByScene also names
    // scenes whose parts do not match. A search in scene fields must look at scenes without any
    // script part too. When no part was read, current stays empty and nothing is added to the
    // list.
    if (sceneNeedle.isEmpty() && ascii) {
        if (!partsByScene.isEmpty()) {
            QJsonArray keys;
            for (auto it = partsByScene.cbegin(); it != partsByScene.cend(); ++it)
                keys.append(it.key());
            // One JSON array needs one placeholder however many scenes matched, so SQLite's limit
            // on bound values does not come into play.
            retainRecords(
                db(), current,
                QStringLiteral("CurrentVersionFlag = 1 AND SceneUUID IN (SELECT value FROM json_each(?))"),
                {QString::fromUtf8(QJsonDocument(keys).toJson(QJsonDocument::Compact))},
                QStringLiteral("SortOrder"));
        }
    } else {
        retainScenesCurrent(current);
    }
    for (const auto &scene : std::as_const(current)) {
        // Marks of an earlier search may still be on the object and would otherwise pass the test
        // at the end of the loop.
        scene->matchesFound.clear();
        scene->setCriteriaMatch(false);
        scene->stripScriptPartsWithCriteriaMatch.clear();
        if (!sceneNeedle.isEmpty()) {
            const QList<QPair<QString, QString>> fields{
                {QStringLiteral("Scene Number"), scene->sceneNumber()},
                {QStringLiteral("Scene Heading"), scene->sceneHeading()},
                {QStringLiteral("Location"), locations.value(scene->sceneLocationUUID()).toString()},
                {QStringLiteral("Act"), scene->act()},
                {QStringLiteral("Script Day"), scene->scriptDay()},
                {QStringLiteral("Slug"), scene->slug()},
            };
            for (const auto &[name, value] : fields) {
                if (value.contains(sceneNeedle, Qt::CaseInsensitive))
                    scene->matchesFound << name;
            }
            scene->setCriteriaMatch(!scene->matchesFound.isEmpty());
        }
        if (!scriptNeedle.isEmpty()) {
            for (const auto &[partUUID, text] : partsByScene.value(scene->sceneUUID())) {
                auto entry = std::make_shared<StripScriptPart>();
                entry->setProductionUUID(self().productionUUID());
                entry->setScriptPartUUID(partUUID);
                entry->setSceneUUID(scene->sceneUUID());
                // Steps past each match by its full length, so matches do not overlap: "aa" in
                // "aaaa" is found at 0 and 2. The text searched for is not empty here, so the
                // position moves forward each time and the loop ends.
                for (qsizetype at = text.indexOf(scriptNeedle, 0, Qt::CaseInsensitive); at >= 0;
                     at = text.indexOf(scriptNeedle, at + scriptNeedle.size(), Qt::CaseInsensitive)) {
                    auto range = std::make_shared<StripScriptPartSelection>();
                    range->setProductionUUID(self().productionUUID());
                    range->setRangeLocation(at);
                    range->setRangeLength(scriptNeedle.size());
                    // Taken from the script, not from the search text, so it keeps the script's
                    // capitals.
                    range->setSelectedText(text.mid(at, scriptNeedle.size()));
                    entry->scriptPartSelections << range;
                }
                if (!entry->scriptPartSelections.isEmpty())
                    scene->stripScriptPartsWithCriteriaMatch << entry;
            }
        }
        if (scene->criteriaMatch() || !scene->stripScriptPartsWithCriteriaMatch.isEmpty()) {
            // The scene is now in two lists and needs a count for each, since the release of
            // current below gives one back.
            scene->setUserCount(scene->userCount() + 1);
            list << scene;
        }
    }
    releaseScenesAlsoDeleting(current, false);
}

void ProductionScenes::retainScenesForScriptRevisionUUID(RecordList<Scene> &list,
                                                         const QString &scriptRevisionUUID)
{
    retainRecords(db(), list, QStringLiteral("ScriptRevisionUUID = ?"), {scriptRevisionUUID},
                  QStringLiteral("SortOrder"));
}

void ProductionScenes::retainSceneForUUID(RecordList<Scene> &list, const QString &sceneUUID)
{
    retainRecords(db(), list, QStringLiteral("SceneUUID = ?"), {sceneUUID});
}

void ProductionScenes::retainSceneForSceneUUID(RecordList<Scene> &list, const QString &sceneUUID)
{
    retainSceneForUUID(list, sceneUUID);
}

void ProductionScenes::retainCurrentScenesForSceneNumber(RecordList<Scene> &list, const QString &sceneNumber)
{
    retainRecords(db(), list, QStringLiteral("SceneNumber = ? AND CurrentVersionFlag = 1"), {sceneNumber},
                  QStringLiteral("SortOrder"));
}

void ProductionScenes::releaseScenesAlsoDeleting(RecordList<Scene> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting, &scenes_);
}

std::shared_ptr<Scene> ProductionScenes::getSceneForUUID(const QString &uuid)
{
    return getRecordForUUID<Scene>(db(), uuid);
}

qint64 ProductionScenes::maxSceneSortOrder()
{
    return maxOfColumn<Scene>(db(), QStringLiteral("SortOrder"));
}

qint64 ProductionScenes::highestSceneNumberForEpisode(const QString &episodeUUID)
{
    return highestLeadingNumber(currentSceneNumbersForEpisodeUUID(episodeUUID));
}

// The last current scene in running order supplies the page; "1" stands in when there is no scene
// or its page is blank.
QString ProductionScenes::lastPageNumberForEpisodeUUID(const QString &episodeUUID)
{
    QVariantList values;
    const QString where = episodeCondition(QStringLiteral("CurrentVersionFlag = 1"), episodeUUID, values);
    auto last = getRecordWhere<Scene>(db(), where, values, QStringLiteral("SortOrder DESC"));
    return last && !last->scriptPageNumber().isEmpty() ? last->scriptPageNumber() : QStringLiteral("1");
}

// The highest SortOrder is taken over earlier versions and wish-list scenes too, not only current
// ones, so the new scene lies behind them all: a highest place of 40 gives 41. Without an episode
// the whole production counts.
qint64 ProductionScenes::newSceneSortOrderForEpisodeUUID(const QString &episodeUUID)
{
    if (episodeUUID.isEmpty())
        return maxSceneSortOrder() + 1;
    return maxOfColumn<Scene>(db(), QStringLiteral("SortOrder"), QStringLiteral("EpisodeUUID = ?"),
                              {episodeUUID}) +
           1;
}

void ProductionScenes::retainScenesForSceneNumberInEpisodeUUID(RecordList<Scene> &list,
                                                               const QString &sceneNumber,
                                                               const QString &episodeUUID)
{
    QVariantList values{sceneNumber};
    const QString where = episodeCondition(QStringLiteral("SceneNumber = ?"), episodeUUID, values);
    retainRecords(db(), list, where, values, QStringLiteral("SortOrder"));
}

// Takes the current mark from each scene of that number; numbered scenes then appear in
// retainScenesPreviousForEpisodeUUID. One transaction covers them all, so a failed save does not
// leave some retired and others current in the file. An empty episode UUID retires the number in
// all episodes.
void ProductionScenes::retireSceneNumber(const QString &sceneNumber, const QString &episodeUUID)
{
    RecordList<Scene> versions;
    QVariantList values{sceneNumber};
    const QString where =
        episodeCondition(QStringLiteral("SceneNumber = ? AND CurrentVersionFlag = 1"), episodeUUID, values);
    retainRecords(db(), versions, where, values);
    Transaction transaction(*db());
    for (const auto &scene : std::as_const(versions)) {
        scene->setCurrentVersionFlag(false);
        scene->save();
    }
    transaction.commit();
    releaseScenesAlsoDeleting(versions, false);
}

// Ignores blanks around the argument and the case of ASCII letters, so " 12a " finds 12A. Only
// current scenes count, so a retired number is free again.
bool ProductionScenes::sceneNumberInUseInEpisodeUUID(const QString &sceneNumber, const QString &episodeUUID)
{
    QVariantList values{sceneNumber.trimmed()};
    const QString where = episodeCondition(
        QStringLiteral("CurrentVersionFlag = 1 AND SceneNumber = ? COLLATE NOCASE"), episodeUUID, values);
    return anyRecords<Scene>(db(), where, values);
}

qint64 ProductionScenes::newSceneSortOrderInEpisode(const QString &episodeUUID)
{
    return newSceneSortOrderForEpisodeUUID(episodeUUID);
}

// total() gives 0 rather than NULL when the scene has no credits, so that case needs no separate
// test.
qint64 ProductionScenes::eighthsCreditedForSceneUUID(const QString &sceneUUID)
{
    return db()
        ->scalar(QStringLiteral("SELECT total(EighthsCredited) FROM tblSceneCredited WHERE "
                                "DeletedFlag = 0 AND SceneUUID = ?"),
                 {sceneUUID})
        .toLongLong();
}

qint64 ProductionScenes::secondsCreditedForSceneUUID(const QString &sceneUUID)
{
    return db()
        ->scalar(QStringLiteral("SELECT total(SecondsCredited) FROM tblSceneCredited WHERE "
                                "DeletedFlag = 0 AND SceneUUID = ?"),
                 {sceneUUID})
        .toLongLong();
}

// Puts versions of the same number in the order in which their revisions were imported.
// importOrder is captured by reference, which holds because the sort ends before this method
// returns.
void ProductionScenes::sortBySceneNumberRevision(RecordList<Scene> &list)
{
    const auto importOrder = columnByKey<ScriptRevision>(*db(), QStringLiteral("ImportOrder"));
    sortScenesBy(list, {[](const Scene &a, const Scene &b) {
                            return compareSceneNumbers(a.sceneNumber(), b.sceneNumber());
                        },
                        [&](const Scene &a, const Scene &b) {
                            return compareNumbers(placeIn(importOrder, a.scriptRevisionUUID()),
                                                  placeIn(importOrder, b.scriptRevisionUUID()));
                        }});
}

// Both lookup tables are read once before the sort, not at each comparison, which would query the
// file many times for one list.
void ProductionScenes::sortByIntExtLocation(RecordList<Scene> &list)
{
    sortScenesBy(list,
                 {byLookupPlace(columnByKey<IntExt>(*db(), QStringLiteral("SortOrder")), &Scene::intExtUUID),
                  byLocationTitle(columnByKey<SceneLocation>(*db(), QStringLiteral("Title")))});
}

void ProductionScenes::sortByLocation(RecordList<Scene> &list)
{
    sortScenesBy(list, {byLocationTitle(columnByKey<SceneLocation>(*db(), QStringLiteral("Title")))});
}

void ProductionScenes::sortByScriptDay(RecordList<Scene> &list)
{
    sortScenesBy(list, {byScriptDay()});
}

void ProductionScenes::sortByDayNight(RecordList<Scene> &list)
{
    sortScenesBy(list, {byLookupPlace(columnByKey<DayNight>(*db(), QStringLiteral("SortOrder")),
                                      &Scene::dayNightUUID)});
}

// Dates are kept as month/day/year text, which would put 01/05/2024 before 12/30/2023, so they are
// compared as day numbers. A missing or unreadable date gets the largest number and sorts last;
// such scenes stay in running order among themselves.
void ProductionScenes::sortByScriptDate(RecordList<Scene> &list)
{
    const auto day = [](const Scene &scene) {
        const QDate date = QDate::fromString(scene.scriptDate(), QStringLiteral("MM/dd/yyyy"));
        return date.isValid() ? date.toJulianDay() : std::numeric_limits<qint64>::max();
    };
    sortScenesBy(list, {[&](const Scene &a, const Scene &b) { return compareNumbers(day(a), day(b)); }});
}

void ProductionScenes::sortByScriptDayIntExtLocation(RecordList<Scene> &list)
{
    sortScenesBy(list,
                 {byScriptDay(),
                  byLookupPlace(columnByKey<IntExt>(*db(), QStringLiteral("SortOrder")), &Scene::intExtUUID),
                  byLocationTitle(columnByKey<SceneLocation>(*db(), QStringLiteral("Title")))});
}

void ProductionScenes::sortByExtensionSortOrder(RecordList<Scene> &list)
{
    sortScenesBy(list,
                 {[](const Scene &a, const Scene &b) { return compareTexts(a.extension(), b.extension()); }});
}

// The statement is written out by hand and so has to exclude deleted scenes itself. No order is
// asked for, and numbers can repeat; highestSceneNumberForEpisode and maxSceneNumberForEpisodeUUID
// depend on neither.
QStringList ProductionScenes::currentSceneNumbersForEpisodeUUID(const QString &episodeUUID)
{
    QVariantList values;
    const QString where =
        episodeCondition(QStringLiteral("DeletedFlag = 0 AND CurrentVersionFlag = 1"), episodeUUID, values);
    Statement st = db()->prepare(QStringLiteral("SELECT SceneNumber FROM tblScene WHERE ") + where);
    st.bindAll(values);
    QStringList numbers;
    while (st.step())
        numbers << st.text(0);
    return numbers;
}

QString ProductionScenes::maxSceneNumberForEpisodeUUID(const QString &episodeUUID)
{
    QString highest;
    for (const QString &number : currentSceneNumbersForEpisodeUUID(episodeUUID)) {
        if (highest.isEmpty() || compareSceneNumbers(number, highest) > 0)
            highest = number;
    }
    return highest;
}

// Looks through all episodes. Where two of them have a current scene of this number, no order is
// given to decide between them, so use the variant with an episode when it matters which one is
// found.
std::shared_ptr<Scene> ProductionScenes::currentVersionOfScene(const QString &sceneNumber)
{
    return currentVersionOfSceneFromEpisodeUUID(sceneNumber, QString());
}

std::shared_ptr<Scene> ProductionScenes::copyOfCurrentVersionOfScene(const QString &sceneNumber)
{
    return copyOfCurrentVersionOfSceneFromEpisodeUUID(sceneNumber, QString());
}

// Makes a new Scene and copies the values from FirstFieldColumn on; the columns before it keep
// what a new record has. The copy is not saved here, so the caller decides what becomes of it.
std::shared_ptr<Scene>
ProductionScenes::copyOfCurrentVersionOfSceneFromEpisodeUUID(const QString &sceneNumber,
                                                             const QString &episodeUUID)
{
    auto current = currentVersionOfSceneFromEpisodeUUID(sceneNumber, episodeUUID);
    if (!current)
        return nullptr;
    auto copy = std::make_shared<Scene>();
    for (int column = Record::FirstFieldColumn; column < Scene::kColumnCount; ++column)
        copy->setValueAt(column, current->valueAt(column));
    return copy;
}

std::shared_ptr<Scene> ProductionScenes::currentVersionOfSceneFromEpisodeUUID(const QString &sceneNumber,
                                                                              const QString &episodeUUID)
{
    QVariantList values{sceneNumber};
    const QString where =
        episodeCondition(QStringLiteral("SceneNumber = ? AND CurrentVersionFlag = 1"), episodeUUID, values);
    return getRecordWhere<Scene>(db(), where, values);
}

// With a scene in the revisions imported first and second, asking for the third gives the version
// of the second: the condition admits revisions with a lower ImportOrder and the descending order
// picks the latest. If the revision is not found, the inner query gives NULL, the comparison
// admits nothing and the result is null.
std::shared_ptr<Scene>
ProductionScenes::previousVersionOfSceneThisScriptRevisionUUID(const std::shared_ptr<Scene> &scene,
                                                               const QString &scriptRevisionUUID)
{
    if (!scene)
        return nullptr;
    // The version the revision replaced: of the same number and episode, from the latest revision imported
    // before it; none for a scene new in the revision.
    return getRecordWhere<Scene>(
        db(),
        QStringLiteral(
            "SceneNumber = ? AND EpisodeUUID = ? AND SceneUUID <> ? AND ScriptRevisionUUID IN "
            "(SELECT ScriptRevisionUUID FROM tblScriptRevision WHERE DeletedFlag = 0 AND ImportOrder < "
            "(SELECT ImportOrder FROM tblScriptRevision WHERE ScriptRevisionUUID = ?))"),
        {scene->sceneNumber(), scene->episodeUUID(), scene->sceneUUID(), scriptRevisionUUID},
        QStringLiteral("(SELECT ImportOrder FROM tblScriptRevision r WHERE r.ScriptRevisionUUID = "
                       "tblScene.ScriptRevisionUUID) DESC"));
}

qint64 ProductionScenes::totalScenesForEpisodeUUID(const QString &episodeUUID)
{
    QVariantList values;
    return countRecords<Scene>(
        db(), episodeCondition(QStringLiteral("CurrentVersionFlag = 1"), episodeUUID, values), values);
}

// Copies the state of the scene's credits into the scene record, so it has to run after a change
// to them, or the totals on the scene go stale. Unlike in isSceneFullyCredited, only a credit with
// the mark sets the credited day; eighths that merely add up to the scene's length do not.
void ProductionScenes::updateCreditTotalsForScene(const std::shared_ptr<Scene> &scene)
{
    if (!scene)
        return;
    Statement st = db()->prepare(QStringLiteral("SELECT total(EighthsCredited), total(SecondsCredited) FROM "
                                                "tblSceneCredited WHERE DeletedFlag = 0 AND SceneUUID = ?"));
    st.bind(1, scene->sceneUUID());
    // An aggregate without GROUP BY gives one row even when no credit matches, so there are totals
    // to read for a scene without credits.
    st.step();
    scene->setTotalEighthsCredited(st.integer(0));
    scene->setTotalSecondsCredited(st.real(1));
    auto last =
        getRecordWhere<SceneCredited>(db(), QStringLiteral("SceneUUID = ? AND FullyCreditedThisDay = 1"),
                                      {scene->sceneUUID()}, QStringLiteral("rowid DESC"));
    // Set also when there is no such credit, which clears a day left from a credit since removed.
    // The query for partly credited scenes in ProductionProgress compares this field with its
    // days.
    scene->setStripBoardDayCreditedUUID(last ? last->stripBoardDayUUID() : QString());
    scene->save();
}

QString ProductionScenes::episodeUUIDForSceneUUID(const QString &sceneUUID)
{
    const auto scene = getSceneForUUID(sceneUUID);
    return scene ? scene->episodeUUID() : QString();
}

QString ProductionScenes::episodeNumberForSceneUUID(const QString &sceneUUID)
{
    const auto episode = getEpisodeForUUID(episodeUUIDForSceneUUID(sceneUUID));
    return episode ? episode->episodeNumber() : QString();
}

// Deletes the scene and the records that hang on it in one transaction, under the same delete
// group UUID, with the scene record last. Strips are looked at only if the flag is set; otherwise
// a strip stays even when its last scene has gone.
void ProductionScenes::deleteSceneUUIDInDeleteGroupUUIDDeleteStripBoardIfEmpty(const QString &sceneUUID,
                                                                               const QString &deleteGroupUUID,
                                                                               bool deleteStripBoardIfEmpty)
{
    auto scene = getSceneForUUID(sceneUUID);
    if (!scene)
        return;
    Transaction transaction(*db());
    RecordList<ScriptPart> parts;
    self().retainScriptPartsForSceneUUID(parts, sceneUUID);
    for (const auto &part : std::as_const(parts))
        self().deleteScriptPartUUID(part->scriptPartUUID(), deleteGroupUUID);
    self().releaseScriptPartsAlsoDeleting(parts, false);

    const QString bySceneUUID = QStringLiteral("SceneUUID = ?");
    deleteRecordsWhere<CharacterInScene>(db(), bySceneUUID, {sceneUUID}, deleteGroupUUID);
    RecordList<SceneNote> notes;
    retainSceneNotesForSceneUUIDSceneNoteType(notes, sceneUUID, 0);
    for (const auto &link : std::as_const(notes)) {
        // A note belongs to the scene when no other scene links to it.
        if (!anyRecords<SceneNote>(db(), QStringLiteral("NoteUUID = ? AND SceneUUID <> ?"),
                                   {link->noteUUID(), sceneUUID})) {
            if (auto note = getNoteForUUID(link->noteUUID()))
                note->deleteFromDatabaseWithGroupUUID(deleteGroupUUID);
        }
        // The link goes in either case: a note shared with another scene loses only its tie to
        // this one.
        link->deleteFromDatabaseWithGroupUUID(deleteGroupUUID);
    }
    releaseSceneNotesAlsoDeleting(notes, false);
    deleteRecordsWhere<SceneCredited>(db(), bySceneUUID, {sceneUUID}, deleteGroupUUID);

    RecordList<StripDepartment> departments;
    self().retainStripDepartmentsForSceneUUID(departments, sceneUUID);
    for (const auto &department : std::as_const(departments)) {
        deleteRecordsWhere<StripDepartmentElement>(db(), QStringLiteral("StripDepartmentUUID = ?"),
                                                   {department->stripDepartmentUUID()}, deleteGroupUUID);
        department->deleteFromDatabaseWithGroupUUID(deleteGroupUUID);
    }
    self().releaseStripDepartmentsAlsoDeleting(departments, false);
    // The loop above reached elements through their department; this takes those that name the
    // scene directly.
    deleteRecordsWhere<StripDepartmentElement>(db(), bySceneUUID, {sceneUUID}, deleteGroupUUID);

    RecordList<StripScene> stripScenes;
    self().retainStripScenesForSceneUUID(stripScenes, sceneUUID);
    // Collected while the links are being deleted, since they lead from the scene to its strips; a
    // strip linked twice is kept once.
    QSet<QString> strips;
    for (const auto &stripScene : std::as_const(stripScenes)) {
        strips.insert(stripScene->stripUUID());
        stripScene->deleteFromDatabaseWithGroupUUID(deleteGroupUUID);
    }
    self().releaseStripScenesAlsoDeleting(stripScenes, false);
    if (deleteStripBoardIfEmpty) {
        // Runs after the scene's links are gone, so a strip that still has a link carries another
        // scene and stays. Script part links and departments go before the strip that holds them.
        for (const QString &stripUUID : std::as_const(strips)) {
            if (anyRecords<StripScene>(db(), QStringLiteral("StripUUID = ?"), {stripUUID}))
                continue;
            RecordList<StripScriptPart> left;
            self().retainStripScriptPartsForStripUUID(left, stripUUID);
            for (const auto &link : std::as_const(left))
                self().deleteStripScriptPartUUIDWithDeleteGroupUUID(link->stripScriptPartUUID(),
                                                                    deleteGroupUUID);
            self().releaseStripScriptPartsAlsoDeleting(left, false);
            deleteRecordsWhere<StripDepartment>(db(), QStringLiteral("StripUUID = ?"), {stripUUID},
                                                deleteGroupUUID);
            if (auto strip = self().getStripForUUID(stripUUID))
                strip->deleteFromDatabaseWithGroupUUID(deleteGroupUUID);
        }
    }
    // Shots (and so takes and clips) keep their sceneUUID: a logged take is never deleted with its scene.
    scene->deleteFromDatabaseWithGroupUUID(deleteGroupUUID);
    transaction.commit();
    scenes_.removeAll(scene);
}

void ProductionScenes::retainSceneLocationsAll(RecordList<SceneLocation> &list)
{
    retainRecords(db(), list, {}, {}, QStringLiteral("Title"));
}

void ProductionScenes::releaseSceneLocationsAlsoDeleting(RecordList<SceneLocation> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting, &sceneLocations_);
}

std::shared_ptr<SceneLocation> ProductionScenes::getSceneLocationForUUID(const QString &uuid)
{
    return getRecordForUUID<SceneLocation>(db(), uuid);
}

// Builds the heading from the parts that have a title. "INT", "KITCHEN" and "DAY" give "INT.
// KITCHEN - DAY", and "INT." does not get a second period. A separator is added only behind
// something, so "DAY" alone gives "DAY".
QString ProductionScenes::sceneHeadingForScene(const Scene &scene)
{
    const auto intExt = self().getIntExtForUUID(scene.intExtUUID());
    const auto location = getSceneLocationForUUID(scene.sceneLocationUUID());
    const auto dayNight = self().getDayNightForUUID(scene.dayNightUUID());
    QString heading;
    if (intExt && !intExt->title().isEmpty())
        heading =
            intExt->title().endsWith(QLatin1Char('.')) ? intExt->title() : intExt->title() + QLatin1Char('.');
    if (location && !location->title().isEmpty())
        heading += (heading.isEmpty() ? QString() : QStringLiteral(" ")) + location->title();
    if (dayNight && !dayNight->title().isEmpty())
        heading += (heading.isEmpty() ? QString() : QStringLiteral(" - ")) + dayNight->title();
    return heading;
}

bool ProductionScenes::sceneLocationExistsForTitle(const QString &title)
{
    return anyRecords<SceneLocation>(db(), QStringLiteral("Title = ? COLLATE NOCASE"), {title});
}

qint64 ProductionScenes::totalSceneLocations()
{
    return countRecords<SceneLocation>(db());
}

// Asks about all versions of scenes, so a location used only by an earlier version still counts as
// in use.
bool ProductionScenes::sceneLocationInUseForSceneLocationUUID(const QString &uuid)
{
    return anyRecords<Scene>(db(), QStringLiteral("SceneLocationUUID = ?"), {uuid});
}

// Finds or makes: a title that differs only in outer blanks or ASCII case gives the location
// already there, with its spelling unchanged, so "kitchen" does not add a second "Kitchen".
QString ProductionScenes::sceneLocationUUIDForNewSceneLocationWithTitle(const QString &title)
{
    const QString trimmed = title.trimmed();
    if (auto existing =
            getRecordWhere<SceneLocation>(db(), QStringLiteral("Title = ? COLLATE NOCASE"), {trimmed}))
        return existing->sceneLocationUUID();
    auto location = std::make_shared<SceneLocation>();
    location->setProductionUUID(self().productionUUID());
    location->setTitle(trimmed);
    addSceneLocation(location);
    return location->sceneLocationUUID();
}

QString ProductionScenes::sceneLocationUUIDForTitle(const QString &title)
{
    const auto location =
        getRecordWhere<SceneLocation>(db(), QStringLiteral("Title = ? COLLATE NOCASE"), {title.trimmed()});
    return location ? location->sceneLocationUUID() : QString(QLatin1String(""));
}

// Accepts a location that is already stored and then skips the insert, so it is not written twice.
// It stays in sceneLocations_ with one more user counted.
void ProductionScenes::addSceneLocation(const std::shared_ptr<SceneLocation> &location)
{
    if (!location->isInDatabase())
        location->insertIntoDatabase(db(), true);
    location->setUserCount(location->userCount() + 1);
    sceneLocations_.append(location);
}

// One statement answers for a whole list of scenes. Within each scene the rows come by rowid and
// the first is kept, so a scene marked complete on two days gives the day with the lower rowid.
// Scenes without such a credit have no entry.
QHash<QString, QString> ProductionScenes::fullyCreditedDayUUIDsForSceneUUIDs(const QStringList &sceneUUIDs)
{
    QHash<QString, QString> days;
    if (sceneUUIDs.isEmpty())
        return days;
    Statement st = db()->prepare(
        QStringLiteral("SELECT SceneUUID, StripBoardDayUUID FROM %1 WHERE DeletedFlag = 0 AND "
                       "FullyCreditedThisDay <> 0 AND SceneUUID IN (%2) ORDER BY SceneUUID, rowid")
            .arg(SceneCredited::staticSchema().tableName(), placeholders(sceneUUIDs.size())));
    st.bindAll(asValues(sceneUUIDs));
    while (st.step()) {
        const QString scene = st.text(0);
        if (!days.contains(scene))
            days.insert(scene, st.text(1));
    }
    return days;
}

// A link counts only while both it and its shot are undeleted. DISTINCT keeps a scene with many
// shots to one row.
QSet<QString> ProductionScenes::sceneUUIDsWithShots(const QStringList &sceneUUIDs)
{
    QSet<QString> scenes;
    if (sceneUUIDs.isEmpty())
        return scenes;
    // A shot covers the scenes of its shot scenes (as anyShotsForSceneUUIDExceptShotUUID counts them).
    Statement st = db()->prepare(
        QStringLiteral("SELECT DISTINCT l.SceneUUID FROM %1 l JOIN %2 s ON s.ShotUUID = l.ShotUUID WHERE "
                       "l.DeletedFlag = 0 AND s.DeletedFlag = 0 AND l.SceneUUID IN (%3)")
            .arg(ShotScene::staticSchema().tableName(), Shot::staticSchema().tableName(),
                 placeholders(sceneUUIDs.size())));
    st.bindAll(asValues(sceneUUIDs));
    while (st.step())
        scenes.insert(st.text(0));
    return scenes;
}

void ProductionScenes::retainSceneCreditedsForSceneUUID(RecordList<SceneCredited> &list,
                                                        const QString &sceneUUID)
{
    retainRecords(db(), list, QStringLiteral("SceneUUID = ?"), {sceneUUID});
}

void ProductionScenes::retainSceneCreditedsForStripBoardDayUUID(RecordList<SceneCredited> &list,
                                                                const QString &stripBoardDayUUID)
{
    retainRecords(db(), list, QStringLiteral("StripBoardDayUUID = ?"), {stripBoardDayUUID});
}

void ProductionScenes::releaseSceneCreditedsAlsoDeleting(RecordList<SceneCredited> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

// Two ways lead to yes: a credit with the mark, or credited eighths that reach the scripted
// length, the rule calcStatisticsForEpisodeUUID also follows. With 8 scripted eighths, credits of
// 5 and 3 suffice. Without the test for a length above 0, a scene of 0 eighths would count as
// complete with no credit at all.
bool ProductionScenes::isSceneFullyCredited(const std::shared_ptr<Scene> &scene)
{
    if (!scene)
        return false;
    if (anyRecords<SceneCredited>(db(), QStringLiteral("SceneUUID = ? AND FullyCreditedThisDay = 1"),
                                  {scene->sceneUUID()}))
        return true;
    const qint64 credited =
        db()->scalar(QStringLiteral("SELECT total(EighthsCredited) FROM tblSceneCredited WHERE "
                                    "DeletedFlag = 0 AND SceneUUID = ?"),
                     {scene->sceneUUID()})
            .toLongLong();
    return scene->scriptedEighths() > 0 && credited >= scene->scriptedEighths();
}

// Type 0 is not searched for as a type but stands for all of them;
// anyNotesForSceneUUIDForSceneNoteType follows the same rule, and the two must stay in step.
void ProductionScenes::retainSceneNotesForSceneUUIDSceneNoteType(RecordList<SceneNote> &list,
                                                                 const QString &sceneUUID,
                                                                 qint64 sceneNoteType)
{
    if (sceneNoteType == 0) {
        retainRecords(db(), list, QStringLiteral("SceneUUID = ?"), {sceneUUID}, QStringLiteral("SortOrder"));
        return;
    }
    retainRecords(db(), list, QStringLiteral("SceneUUID = ? AND SceneNoteType = ?"),
                  {sceneUUID, sceneNoteType}, QStringLiteral("SortOrder"));
}

void ProductionScenes::retainSceneNotesForSceneUUIDForSceneNoteType(RecordList<SceneNote> &list,
                                                                    const QString &sceneUUID,
                                                                    qint64 sceneNoteType)
{
    retainSceneNotesForSceneUUIDSceneNoteType(list, sceneUUID, sceneNoteType);
}

bool ProductionScenes::anyNotesForSceneUUIDForSceneNoteType(const QString &sceneUUID, qint64 sceneNoteType)
{
    if (sceneNoteType == 0)
        return anyRecords<SceneNote>(db(), QStringLiteral("SceneUUID = ?"), {sceneUUID});
    return anyRecords<SceneNote>(db(), QStringLiteral("SceneUUID = ? AND SceneNoteType = ?"),
                                 {sceneUUID, sceneNoteType});
}

// One statement tells which types occur, so a caller need not ask for each type: notes of types 1,
// 1 and 3 give the set of 1 and 3.
QSet<qint64> ProductionScenes::sceneNoteTypesForSceneUUID(const QString &sceneUUID)
{
    Statement st = db()->prepare(QStringLiteral(
        "SELECT DISTINCT SceneNoteType FROM tblSceneNote WHERE DeletedFlag = 0 AND SceneUUID = ?"));
    st.bindText(1, sceneUUID);
    QSet<qint64> types;
    while (st.step())
        types.insert(st.integer(0));
    return types;
}

void ProductionScenes::releaseSceneNotesAlsoDeleting(RecordList<SceneNote> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

std::shared_ptr<Note> ProductionScenes::getNoteForUUID(const QString &uuid)
{
    return getRecordForUUID<Note>(db(), uuid);
}

void ProductionScenes::retainNotesForEntityUUID(RecordList<Note> &list, const QString &entityUUID)
{
    retainRecords(db(), list, QStringLiteral("EntityUUID = ?"), {entityUUID}, QStringLiteral("CreatedDate"));
}

void ProductionScenes::releaseNotesAlsoDeleting(RecordList<Note> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}
