/*
 * Turns questions about script revisions, script parts, paragraph formats and logged eighths
 * changes into a condition, its bound values and a sort order, and hands these to the shared
 * record helpers, which do the database work. Results go into lists the caller supplies and later
 * hands back to the matching release method. Operations that change several records in a loop or
 * in steps wrap them in one Transaction, and self() reaches the operations of other families, such
 * as those for strip links. Paragraph formats are looked up in the cached scriptElements_ list
 * before, or instead of, the database.
 */
#include "platform/data/production/ProductionScript.h"

#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/production/ProductionSupport.h"
#include "platform/data/records/EighthsChanged.h"
#include "platform/data/records/ElementScriptPart.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptElement.h"
#include "platform/data/records/ScriptPage.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/StripScriptPart.h"

#include <QDate>
#include <QSet>

#include <limits>

using namespace ProductionSupport;

void ProductionScript::retainScriptRevisionsForEpisodeUUID(RecordList<ScriptRevision> &list,
                                                           const QString &episodeUUID)
{
    // The condition and the values must stay in step, one value per placeholder. An empty
    // episodeUUID leaves both empty, which selects the revisions of every episode.
    QVariantList values;
    const QString where = episodeUUID.isEmpty() ? QString() : QStringLiteral("EpisodeUUID = ?");
    if (!episodeUUID.isEmpty())
        values << episodeUUID;
    retainRecords(db(), list, where, values, QStringLiteral("ImportOrder"));
}

void ProductionScript::releaseScriptRevisionsAlsoDeleting(RecordList<ScriptRevision> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting, &scriptRevisions_);
}

std::shared_ptr<ScriptRevision> ProductionScript::getScriptRevisionForUUID(const QString &uuid)
{
    return getRecordForUUID<ScriptRevision>(db(), uuid);
}

std::shared_ptr<ScriptRevision>
ProductionScript::latestScriptRevisionForEpisodeUUID(const QString &episodeUUID)
{
    // Descending import order puts the latest revision first, and that first row is the one
    // returned.
    if (episodeUUID.isEmpty())
        return getRecordWhere<ScriptRevision>(db(), {}, {}, QStringLiteral("ImportOrder DESC"));
    return getRecordWhere<ScriptRevision>(db(), QStringLiteral("EpisodeUUID = ?"), {episodeUUID},
                                          QStringLiteral("ImportOrder DESC"));
}

qint64 ProductionScript::maxScriptRevisionImportOrder()
{
    // There is no episode condition, so the maximum spans all episodes, while the latest revision
    // can be asked for within one.
    return maxOfColumn<ScriptRevision>(db(), QStringLiteral("ImportOrder"));
}

void ProductionScript::retainScriptPartsForSceneUUID(RecordList<ScriptPart> &list, const QString &sceneUUID)
{
    retainRecords(db(), list, QStringLiteral("SceneUUID = ?"), {sceneUUID}, QStringLiteral("PageOrder"));
}

void ProductionScript::retainScriptPartForUUID(RecordList<ScriptPart> &list, const QString &scriptPartUUID)
{
    retainRecords(db(), list, QStringLiteral("ScriptPartUUID = ?"), {scriptPartUUID});
}

void ProductionScript::releaseScriptPartsAlsoDeleting(RecordList<ScriptPart> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

std::shared_ptr<ScriptPart> ProductionScript::getScriptPartForUUID(const QString &uuid)
{
    return getRecordForUUID<ScriptPart>(db(), uuid);
}

qint64 ProductionScript::maxScriptPartPageOrderForSceneUUID(const QString &sceneUUID)
{
    return maxOfColumn<ScriptPart>(db(), QStringLiteral("PageOrder"), QStringLiteral("SceneUUID = ?"),
                                   {sceneUUID});
}

// Links go before the part they point to, all under the same deleteGroupUUID and in one
// transaction, so the part and its links disappear together.
void ProductionScript::deleteScriptPartUUID(const QString &scriptPartUUID, const QString &deleteGroupUUID)
{
    Transaction transaction(*db());
    RecordList<StripScriptPart> links;
    self().retainStripScriptPartsForScriptPartUUID(links, scriptPartUUID);
    // Strip links are deleted one at a time through their own method because that also takes their
    // selections; element links need only the single condition below.
    for (const auto &link : std::as_const(links))
        self().deleteStripScriptPartUUIDWithDeleteGroupUUID(link->stripScriptPartUUID(), deleteGroupUUID);
    // The deleting is already done, so this only lets go of the loaded links.
    self().releaseStripScriptPartsAlsoDeleting(links, false);
    deleteRecordsWhere<ElementScriptPart>(db(), QStringLiteral("ScriptPartUUID = ?"), {scriptPartUUID},
                                          deleteGroupUUID);
    // A part that is not found is skipped, yet the deletion of its links is still committed.
    if (auto part = getScriptPartForUUID(scriptPartUUID))
        part->deleteFromDatabaseWithGroupUUID(deleteGroupUUID);
    transaction.commit();
}

// A page is identified by its number alone, across all the scenes given, and takes its episode and
// revision from the first scene that has it. With scene A on pages 1 and 2 and scene B on 2 and 3,
// the result is 1, 2, 3, and page 2 carries A's revision.
RecordList<ScriptPage> ProductionScript::scriptPagesForScenes(const RecordList<Scene> &scenes)
{
    RecordList<ScriptPage> pages;
    QSet<QString> seen;
    for (const auto &scene : scenes) {
        // Grouping gives one row per page number, ranked by its earliest part: parts 1 and 2 on
        // page 4 and part 3 on page 5 give 4, then 5. This SQL is written by hand, so it has to
        // leave out deleted parts itself.
        Statement st =
            db()->prepare(QStringLiteral("SELECT PageNumber, min(PageOrder) FROM tblScriptPart WHERE "
                                         "DeletedFlag = 0 AND SceneUUID = ? GROUP BY PageNumber "
                                         "ORDER BY min(PageOrder)"));
        st.bind(1, scene->sceneUUID());
        while (st.step()) {
            const QString number = st.text(0);
            if (seen.contains(number))
                continue;
            seen.insert(number);
            auto page = std::make_shared<ScriptPage>();
            page->setProductionUUID(self().productionUUID());
            page->setEpisodeUUID(scene->episodeUUID());
            page->setScriptRevisionUUID(scene->scriptRevisionUUID());
            page->setPageNumber(number);
            // Counted before the page is appended, so the order runs 1, 2, 3 without gaps over the
            // whole list, independent of the parts' own PageOrder.
            page->setPageOrder(pages.size() + 1);
            pages << page;
        }
    }
    return pages;
}

void ProductionScript::retainScriptElementsAll(RecordList<ScriptElement> &list)
{
    retainRecords(db(), list, {}, {}, QStringLiteral("PartType"));
}

void ProductionScript::releaseScriptElementsAlsoDeleting(RecordList<ScriptElement> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting, &scriptElements_);
}

// Indents are in inches, at 72 points each: a left indent of 1.5 and a right one of 7.5 give 6.0 *
// 72 = 432. The cast drops any fraction. Only the cached formats are searched, so the result is
// also 0 while that list is empty.
qint64 ProductionScript::widthForElement(const QString &name)
{
    for (const auto &element : std::as_const(scriptElements_)) {
        if (element->elementType() == name)
            return qint64((element->rightIndent() - element->leftIndent()) * 72.0);
    }
    return 0;
}

void ProductionScript::retainScenesForScriptPagesInEpisodeUUID(RecordList<Scene> &list,
                                                               const RecordList<ScriptPage> &pages,
                                                               const QString &episodeUUID)
{
    QStringList marks;
    QVariantList values;
    for (const auto &page : pages) {
        marks << QStringLiteral("?");
        values << page->pageNumber();
    }
    // Without pages there is nothing to match, and the list is left as it came.
    if (marks.isEmpty())
        return;
    // Three pages make the inner list "?,?,?". Using IN rather than a join returns a scene once
    // even when several of its parts lie on these pages.
    QString where =
        QStringLiteral("CurrentVersionFlag = 1 AND SceneUUID IN (SELECT SceneUUID FROM tblScriptPart "
                       "WHERE DeletedFlag = 0 AND PageNumber IN (%1))")
            .arg(marks.join(QLatin1Char(',')));
    // Found from the pages' parts by the page number's index; the episode only filters what they name (by its
    // own index SQLite would go through every scene of the episode).
    if (!episodeUUID.isEmpty()) {
        where += QStringLiteral(" AND +EpisodeUUID = ?");
        // Added last because its placeholder follows those of the page numbers. The unary plus
        // leaves the compared value alone but keeps SQLite from using an index on that column.
        values << episodeUUID;
    }
    retainRecords(db(), list, where, values, QStringLiteral("SortOrder"));
}

std::shared_ptr<ScriptElement> ProductionScript::scriptElementForPartType(qint64 partType)
{
    // The cached record is preferred, so callers share that object. A record read by the fallback
    // is not added to the cache here.
    for (const auto &element : std::as_const(scriptElements_)) {
        if (element->partType() == partType)
            return element;
    }
    return getRecordWhere<ScriptElement>(db(), QStringLiteral("PartType = ?"), {partType});
}

void ProductionScript::retainEighthsChangedForSceneUUID(RecordList<EighthsChanged> &list,
                                                        const QString &sceneUUID)
{
    retainRecords(db(), list, QStringLiteral("SceneUUID = ?"), {sceneUUID}, QStringLiteral("ChangeDate"));
}

void ProductionScript::retainEighthsChangedForStripBoardDayUUID(RecordList<EighthsChanged> &list,
                                                                const QString &stripBoardDayUUID)
{
    retainRecords(db(), list, QStringLiteral("StripBoardDayUUID = ?"), {stripBoardDayUUID});
}

void ProductionScript::releaseEighthsChangedAlsoDeleting(RecordList<EighthsChanged> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

void ProductionScript::retainEighthsChangedsForEpisodeUUID(RecordList<EighthsChanged> &list,
                                                           const QString &episodeUUID)
{
    QVariantList values;
    // The condition "1" holds for every row and serves as the base to which the episode part is
    // added; values receives what that part binds.
    const QString where = episodeCondition(QStringLiteral("1"), episodeUUID, values);
    retainRecords(db(), list, where, values, QStringLiteral("ChangeDate"));
}

void ProductionScript::releaseEighthsChangedsAlsoDeleting(RecordList<EighthsChanged> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

void ProductionScript::updateEighthsChangesForSceneNumberNewSceneNumberInEpisodeUUID(
    const QString &sceneNumber, const QString &newSceneNumber, const QString &episodeUUID)
{
    RecordList<EighthsChanged> changes;
    // The scene number comes first because its placeholder opens the condition; the episode's
    // value, if any, follows.
    QVariantList values{sceneNumber};
    const QString where = episodeCondition(QStringLiteral("SceneNumber = ?"), episodeUUID, values);
    retainRecords(db(), changes, where, values);
    Transaction transaction(*db());
    // Each record is changed and saved individually instead of by one UPDATE, so every change
    // passes through save().
    for (const auto &change : std::as_const(changes)) {
        change->setSceneNumber(newSceneNumber);
        change->save();
    }
    transaction.commit();
    releaseEighthsChangedsAlsoDeleting(changes, false);
}

void ProductionScript::sortBySceneRevision(RecordList<EighthsChanged> &list)
{
    // Import orders are read once before sorting, so comparisons need no queries.
    const auto importOrder = columnByKey<ScriptRevision>(*db(), QStringLiteral("ImportOrder"));
    const auto day = [](const EighthsChanged &change) {
        // Commands write the day alone ("MM/dd/yyyy"), or with its time in the transport form.
        const QString text = change.changeDate().trimmed();
        // Ten characters is the length of "MM/dd/yyyy", so anything after the day is ignored. Text
        // that does not start that way is tried as an ISO date and time next.
        QDate date = QDate::fromString(text.left(10), QStringLiteral("MM/dd/yyyy"));
        if (!date.isValid())
            date = QDateTime::fromString(text, Qt::ISODate).date();
        // An empty or unreadable date gets the largest value and sorts last. Julian days are whole
        // numbers, so two changes on the same day tie whatever their time.
        return date.isValid() ? date.toJulianDay() : std::numeric_limits<qint64>::max();
    };
    sortRecords(list,
                [&](const std::shared_ptr<EighthsChanged> &a, const std::shared_ptr<EighthsChanged> &b) {
                    // A result of 0 means equal and falls through to the next key. Scene "2"
                    // precedes "10" whatever their revisions; two entries for "2" from import
                    // orders 3 and 1 are put as 1, then 3.
                    if (const int c = compareSceneNumbers(a->sceneNumber(), b->sceneNumber()))
                        return c < 0;
                    if (const int c = compareNumbers(placeIn(importOrder, a->scriptRevisionUUID()),
                                                     placeIn(importOrder, b->scriptRevisionUUID())))
                        return c < 0;
                    return day(*a) < day(*b);
                });
}

void ProductionScript::resetEighthsChangesForEpisodeUUID(const QString &episodeUUID)
{
    QVariantList values;
    const QString where = episodeCondition(QStringLiteral("ChangeType IN (1, 2)"), episodeUUID, values);
    Transaction transaction(*db());
    // The fresh UUID makes this reset a delete group of its own, as no caller supplies one.
    deleteRecordsWhere<EighthsChanged>(db(), where, values, Record::newUUID());
    transaction.commit();
}

void ProductionScript::deleteEighthsChangedForScriptRevisionUUIDWithDeletedGroupUUID(
    const QString &scriptRevisionUUID, const QString &deleteGroupUUID)
{
    // Removes the revision's entries whatever their change type, under the caller's delete group,
    // and opens no transaction here.
    deleteRecordsWhere<EighthsChanged>(db(), QStringLiteral("ScriptRevisionUUID = ?"), {scriptRevisionUUID},
                                       deleteGroupUUID);
}
