#include "platform/data/Production.h"

#include "platform/data/Constants.h"
#include "platform/data/SchedulingDatabaseTables.h"
#include "platform/util/StringUtil.h"

#include <QDate>
#include <QHash>
#include <QPair>
#include <QSet>

#include <functional>
#include <limits>
#include <stdexcept>

namespace {

// Numbers may carry letters or a type's suffix ("12V", "12B"): the leading digits count, none count 0.
qint64 highestLeadingNumber(const QStringList &texts)
{
    qint64 highest = 0;
    for (const QString &raw : texts) {
        const QString text = raw.trimmed();
        int n = 0;
        while (n < text.size() && text.at(n).isDigit())
            ++n;
        highest = std::max(highest, text.left(n).toLongLong());
    }
    return highest;
}

QStringList firstColumnTexts(Statement &st)
{
    QStringList texts;
    while (st.step())
        texts << st.text(0);
    return texts;
}

} // namespace

Production::Production(const std::shared_ptr<Database> &db, bool justLooking) : Record(staticSchema())
{
    if (!db)
        throw std::invalid_argument("Production: no database");
    db->setLogsChanges(true);
    bool found = false;
    {
        Statement st =
            db->prepare(staticSchema().selectSql({}, QStringLiteral("rowid")) + QStringLiteral(" LIMIT 1"));
        if (st.step()) {
            readRow(st);
            found = true;
        }
    }
    attach(db, found);
    if (!justLooking)
        loadCaches();
}

QString Production::publishedDate() const
{
    const QString stored = storedPublishedDate();
    return stored.startsWith(QLatin1String("0001-01-01")) ? QString(QLatin1String("")) : stored;
}

void Production::setDatabase(const std::shared_ptr<Database> &db)
{
    if (db) {
        db->setLogsChanges(true);
        // Records held by windows keep working on the new connection, and stay the objects fetches return.
        if (auto previous = Record::database())
            db->adoptRecordsOf(*previous, db);
    }
    attach(db, isInDatabase());
}

void Production::loadCaches()
{
    dropCaches();
    retainEpisodesAll(episodes_);
    retainScriptRevisionsForEpisodeUUID(scriptRevisions_, QString());
    retainCharactersAll(characters_);
    retainSceneLocationsAll(sceneLocations_);
    retainScriptElementsAll(scriptElements_);
    retainIntExtsAll(intExts_);
    retainDayNightsAll(dayNights_);
    retainCharacterTypesAll(characterTypes_);
    retainTakeTypesAll(takeTypes_);
    retainISOTypesAll(iSOTypes_);
    retainFrameRateTypesAll(frameRateTypes_);
    retainShutterAngleTypesAll(shutterAngleTypes_);
    retainFOrTStopTypesAll(fOrTStopTypes_);
    retainFilmStockTypesAll(filmStockTypes_);
    retainColorTemperatureTypesAll(colorTemperatureTypes_);
    retainSelectTypesAll(selectTypes_);
    retainCameraTypesAll(cameraTypes_);
    retainCameraModeTypesAll(cameraModeTypes_);
    retainShotLookTypesAll(shotLookTypes_);
    Statement st = db()->prepare(
        QStringLiteral("SELECT DISTINCT Act FROM tblScene WHERE DeletedFlag = 0 AND Act <> '' ORDER BY Act"));
    while (st.step())
        acts_ << st.text(0);
}

void Production::setupProductionForUse()
{
    loadCaches();
}

void Production::removeAllObjects()
{
    dropCaches();
    scenes_.clear(); // held by their windows, which give them back themselves
    scriptParts_.clear();
    currentUser_.reset();
}

void Production::dropCaches()
{
    const auto drop = [](auto &list) {
        for (const auto &record : std::as_const(list))
            record->setUserCount(std::max(0, record->userCount() - 1));
        list.clear();
    };
    drop(episodes_);
    drop(scriptRevisions_);
    drop(characters_);
    drop(sceneLocations_);
    drop(scriptElements_);
    drop(intExts_);
    drop(dayNights_);
    drop(characterTypes_);
    drop(takeTypes_);
    drop(iSOTypes_);
    drop(frameRateTypes_);
    drop(shutterAngleTypes_);
    drop(fOrTStopTypes_);
    drop(filmStockTypes_);
    drop(colorTemperatureTypes_);
    drop(selectTypes_);
    drop(cameraTypes_);
    drop(cameraModeTypes_);
    drop(shotLookTypes_);
    acts_.clear();
}

void Production::finalizeAllProductionStatements()
{
    if (db())
        db()->finalizeAllProductionStatements();
}

QString Production::settingValueForKey(const QString &key)
{
    const QVariant value = db()->scalar(
        QStringLiteral("SELECT SettingValue FROM tblProductionSetting WHERE SettingKey = ?"), {key});
    return value.isValid() ? value.toString() : QString(QLatin1String(""));
}

void Production::setSettingValueForKey(const QString &value, const QString &key)
{
    db()->execute(
        QStringLiteral("INSERT INTO tblProductionSetting (SettingKey, SettingValue) VALUES (?, ?) "
                       "ON CONFLICT(SettingKey) DO UPDATE SET SettingValue = excluded.SettingValue"),
        {key, value.isNull() ? QString(QLatin1String("")) : value});
}

bool Production::uuidInUse(const QString &columnName, const QString &uuid)
{
    if (uuid.isEmpty())
        return false;
    for (const RecordSchema *schema : SchedulingDatabaseTables::productionSchemas()) {
        const int column = schema->columnNumber(columnName);
        if (column <= Record::KeyColumn)
            continue;
        const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE DeletedFlag = 0 AND %2 = ? LIMIT 1")
                                .arg(schema->tableName(), schema->columnName(column));
        if (db()->scalar(sql, {uuid}).isValid())
            return true;
    }
    return false;
}

// ---- Episode ----

QString Production::newEpisodeNumber()
{
    qint64 highest = 0;
    Statement st =
        db()->prepare(QStringLiteral("SELECT EpisodeNumber FROM tblEpisode WHERE DeletedFlag = 0"));
    while (st.step())
        highest = std::max(highest, st.text(0).trimmed().toLongLong());
    return QString::number(highest + 1);
}

bool Production::episodeCanBeDeleted(const QString &episodeUUID)
{
    if (episodeUUID.isEmpty() || totalEpisodes() <= 1)
        return false;
    const QString where = QStringLiteral("EpisodeUUID = ?");
    return !anyRecords<Scene>(db(), where, {episodeUUID}) &&
           !anyRecords<ScriptRevision>(db(), where, {episodeUUID}) &&
           !anyRecords<Character>(db(), where, {episodeUUID});
}

void Production::deleteEpisode(const QString &episodeUUID)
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

// ---- Scene ----

namespace {

// The episode condition of a scene query: "" means every episode.
QString episodeCondition(const QString &condition, const QString &episodeUUID, QVariantList &values)
{
    if (episodeUUID.isEmpty())
        return condition;
    values << episodeUUID;
    return condition + QStringLiteral(" AND EpisodeUUID = ?");
}

} // namespace

void Production::retainScenesCurrentForEpisodeUUID(RecordList<Scene> &list, const QString &episodeUUID)
{
    QVariantList values;
    const QString where = episodeCondition(QStringLiteral("CurrentVersionFlag = 1"), episodeUUID, values);
    retainRecords(db(), list, where, values, QStringLiteral("SortOrder"));
}

void Production::retainScenesPreviousForEpisodeUUID(RecordList<Scene> &list, const QString &episodeUUID)
{
    QVariantList values;
    const QString where =
        episodeCondition(QStringLiteral("CurrentVersionFlag = 0 AND SceneNumber <> ''"), episodeUUID, values);
    retainRecords(db(), list, where, values, QStringLiteral("SortOrder"));
}

void Production::retainScenesWishListForEpisodeUUID(RecordList<Scene> &list, const QString &episodeUUID)
{
    QVariantList values;
    const QString where =
        episodeCondition(QStringLiteral("CurrentVersionFlag = 0 AND SceneNumber = ''"), episodeUUID, values);
    retainRecords(db(), list, where, values, QStringLiteral("SortOrder"));
}

QStringList Production::currentSceneNumbersForEpisodeUUID(const QString &episodeUUID)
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

QString Production::maxSceneNumberForEpisodeUUID(const QString &episodeUUID)
{
    QString highest;
    for (const QString &number : currentSceneNumbersForEpisodeUUID(episodeUUID)) {
        if (highest.isEmpty() || compareSceneNumbers(number, highest) > 0)
            highest = number;
    }
    return highest;
}

std::shared_ptr<Scene> Production::currentVersionOfSceneFromEpisodeUUID(const QString &sceneNumber,
                                                                        const QString &episodeUUID)
{
    QVariantList values{sceneNumber};
    const QString where =
        episodeCondition(QStringLiteral("SceneNumber = ? AND CurrentVersionFlag = 1"), episodeUUID, values);
    return getRecordWhere<Scene>(db(), where, values);
}

std::shared_ptr<Scene>
Production::previousVersionOfSceneThisScriptRevisionUUID(const std::shared_ptr<Scene> &scene,
                                                         const QString &scriptRevisionUUID)
{
    if (!scene)
        return nullptr;
    return getRecordWhere<Scene>(
        db(), QStringLiteral("SceneNumber = ? AND ScriptRevisionUUID = ? AND EpisodeUUID = ?"),
        {scene->sceneNumber(), scriptRevisionUUID, scene->episodeUUID()});
}

qint64 Production::totalScenesForEpisodeUUID(const QString &episodeUUID)
{
    QVariantList values;
    return countRecords<Scene>(
        db(), episodeCondition(QStringLiteral("CurrentVersionFlag = 1"), episodeUUID, values), values);
}

void Production::deleteSceneUUIDInDeleteGroupUUIDDeleteStripBoardIfEmpty(const QString &sceneUUID,
                                                                         const QString &deleteGroupUUID,
                                                                         bool deleteStripBoardIfEmpty)
{
    auto scene = getSceneForUUID(sceneUUID);
    if (!scene)
        return;
    Transaction transaction(*db());
    RecordList<ScriptPart> parts;
    retainScriptPartsForSceneUUID(parts, sceneUUID);
    for (const auto &part : std::as_const(parts))
        deleteScriptPartUUID(part->scriptPartUUID(), deleteGroupUUID);
    releaseScriptPartsAlsoDeleting(parts, false);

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
        link->deleteFromDatabaseWithGroupUUID(deleteGroupUUID);
    }
    releaseSceneNotesAlsoDeleting(notes, false);
    deleteRecordsWhere<SceneCredited>(db(), bySceneUUID, {sceneUUID}, deleteGroupUUID);

    RecordList<StripDepartment> departments;
    retainStripDepartmentsForSceneUUID(departments, sceneUUID);
    for (const auto &department : std::as_const(departments)) {
        deleteRecordsWhere<StripDepartmentElement>(db(), QStringLiteral("StripDepartmentUUID = ?"),
                                                   {department->stripDepartmentUUID()}, deleteGroupUUID);
        department->deleteFromDatabaseWithGroupUUID(deleteGroupUUID);
    }
    releaseStripDepartmentsAlsoDeleting(departments, false);
    deleteRecordsWhere<StripDepartmentElement>(db(), bySceneUUID, {sceneUUID}, deleteGroupUUID);

    RecordList<StripScene> stripScenes;
    retainStripScenesForSceneUUID(stripScenes, sceneUUID);
    QSet<QString> strips;
    for (const auto &stripScene : std::as_const(stripScenes)) {
        strips.insert(stripScene->stripUUID());
        stripScene->deleteFromDatabaseWithGroupUUID(deleteGroupUUID);
    }
    releaseStripScenesAlsoDeleting(stripScenes, false);
    if (deleteStripBoardIfEmpty) {
        for (const QString &stripUUID : std::as_const(strips)) {
            if (anyRecords<StripScene>(db(), QStringLiteral("StripUUID = ?"), {stripUUID}))
                continue;
            RecordList<StripScriptPart> left;
            retainStripScriptPartsForStripUUID(left, stripUUID);
            for (const auto &link : std::as_const(left))
                deleteStripScriptPartUUIDWithDeleteGroupUUID(link->stripScriptPartUUID(), deleteGroupUUID);
            releaseStripScriptPartsAlsoDeleting(left, false);
            deleteRecordsWhere<StripDepartment>(db(), QStringLiteral("StripUUID = ?"), {stripUUID},
                                                deleteGroupUUID);
            if (auto strip = getStripForUUID(stripUUID))
                strip->deleteFromDatabaseWithGroupUUID(deleteGroupUUID);
        }
    }
    // Shots (and so takes and clips) keep their sceneUUID: a logged take is never deleted with its scene.
    scene->deleteFromDatabaseWithGroupUUID(deleteGroupUUID);
    transaction.commit();
    scenes_.removeAll(scene);
}

// ---- ScriptRevision ----

void Production::retainScriptRevisionsForEpisodeUUID(RecordList<ScriptRevision> &list,
                                                     const QString &episodeUUID)
{
    QVariantList values;
    const QString where = episodeUUID.isEmpty() ? QString() : QStringLiteral("EpisodeUUID = ?");
    if (!episodeUUID.isEmpty())
        values << episodeUUID;
    retainRecords(db(), list, where, values, QStringLiteral("ImportOrder"));
}

std::shared_ptr<ScriptRevision> Production::latestScriptRevisionForEpisodeUUID(const QString &episodeUUID)
{
    if (episodeUUID.isEmpty())
        return getRecordWhere<ScriptRevision>(db(), {}, {}, QStringLiteral("ImportOrder DESC"));
    return getRecordWhere<ScriptRevision>(db(), QStringLiteral("EpisodeUUID = ?"), {episodeUUID},
                                          QStringLiteral("ImportOrder DESC"));
}

// ---- ScriptPart ----

void Production::deleteScriptPartUUID(const QString &scriptPartUUID, const QString &deleteGroupUUID)
{
    Transaction transaction(*db());
    RecordList<StripScriptPart> links;
    retainStripScriptPartsForScriptPartUUID(links, scriptPartUUID);
    for (const auto &link : std::as_const(links))
        deleteStripScriptPartUUIDWithDeleteGroupUUID(link->stripScriptPartUUID(), deleteGroupUUID);
    releaseStripScriptPartsAlsoDeleting(links, false);
    deleteRecordsWhere<ElementScriptPart>(db(), QStringLiteral("ScriptPartUUID = ?"), {scriptPartUUID},
                                          deleteGroupUUID);
    if (auto part = getScriptPartForUUID(scriptPartUUID))
        part->deleteFromDatabaseWithGroupUUID(deleteGroupUUID);
    transaction.commit();
}

RecordList<ScriptPage> Production::scriptPagesForScenes(const RecordList<Scene> &scenes)
{
    RecordList<ScriptPage> pages;
    QSet<QString> seen;
    for (const auto &scene : scenes) {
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
            page->setProductionUUID(productionUUID());
            page->setEpisodeUUID(scene->episodeUUID());
            page->setScriptRevisionUUID(scene->scriptRevisionUUID());
            page->setPageNumber(number);
            page->setPageOrder(pages.size() + 1);
            pages << page;
        }
    }
    return pages;
}

std::shared_ptr<ScriptElement> Production::scriptElementForPartType(qint64 partType)
{
    for (const auto &element : std::as_const(scriptElements_)) {
        if (element->partType() == partType)
            return element;
    }
    return getRecordWhere<ScriptElement>(db(), QStringLiteral("PartType = ?"), {partType});
}

// ---- Character ----

void Production::retainCharactersForEpisodeUUID(RecordList<Character> &list, const QString &episodeUUID)
{
    if (episodeUUID.isEmpty()) {
        retainCharactersAll(list);
        return;
    }
    retainRecords(db(), list, QStringLiteral("EpisodeUUID = '' OR EpisodeUUID = ?"), {episodeUUID},
                  QStringLiteral("SortOrder, CharacterName"));
}

void Production::retainCharacterForNameForEpisodeUUID(RecordList<Character> &list, const QString &name,
                                                      const QString &episodeUUID)
{
    if (episodeUUID.isEmpty()) {
        retainCharacterForName(list, name);
        return;
    }
    retainRecords(
        db(), list,
        QStringLiteral("CharacterName = ? COLLATE NOCASE AND (EpisodeUUID = '' OR EpisodeUUID = ?)"),
        {name, episodeUUID});
}

void Production::retainCharacterForNameOrAliasForEpisodeUUID(RecordList<Character> &list, const QString &name,
                                                             const QString &episodeUUID)
{
    QString where =
        QStringLiteral("(CharacterName = ? COLLATE NOCASE OR (AKA <> '' AND AKA = ? COLLATE NOCASE))");
    QVariantList values{name, name};
    if (!episodeUUID.isEmpty()) {
        where += QStringLiteral(" AND (EpisodeUUID = '' OR EpisodeUUID = ?)");
        values << episodeUUID;
    }
    retainRecords(db(), list, where, values);
}

qint64 Production::maxCharacterNumber()
{
    Statement st =
        db()->prepare(QStringLiteral("SELECT CharacterNumber FROM tblCharacter WHERE DeletedFlag = 0"));
    return highestLeadingNumber(firstColumnTexts(st));
}

qint64 Production::maxCharacterNumberForCharacterTypeForEpisodeUUID(const QString &characterTypeUUID,
                                                                    const QString &episodeUUID)
{
    QString sql = QStringLiteral(
        "SELECT CharacterNumber FROM tblCharacter WHERE DeletedFlag = 0 AND CharacterTypeUUID = ?");
    if (!episodeUUID.isEmpty())
        sql += QStringLiteral(" AND EpisodeUUID = ?");
    Statement st = db()->prepare(sql);
    st.bind(1, characterTypeUUID);
    if (!episodeUUID.isEmpty())
        st.bind(2, episodeUUID);
    return highestLeadingNumber(firstColumnTexts(st));
}

// ---- SceneLocation ----

QString Production::sceneLocationUUIDForNewSceneLocationWithTitle(const QString &title)
{
    const QString trimmed = title.trimmed();
    if (auto existing =
            getRecordWhere<SceneLocation>(db(), QStringLiteral("Title = ? COLLATE NOCASE"), {trimmed}))
        return existing->sceneLocationUUID();
    auto location = std::make_shared<SceneLocation>();
    location->setProductionUUID(productionUUID());
    location->setTitle(trimmed);
    addSceneLocation(location);
    return location->sceneLocationUUID();
}

void Production::addSceneLocation(const std::shared_ptr<SceneLocation> &location)
{
    if (!location->isInDatabase())
        location->insertIntoDatabase(db(), true);
    location->setUserCount(location->userCount() + 1);
    sceneLocations_.append(location);
}

// ---- SceneCredited and notes ----

bool Production::isSceneFullyCredited(const std::shared_ptr<Scene> &scene)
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

void Production::retainSceneNotesForSceneUUIDSceneNoteType(RecordList<SceneNote> &list,
                                                           const QString &sceneUUID, qint64 sceneNoteType)
{
    if (sceneNoteType == 0) {
        retainRecords(db(), list, QStringLiteral("SceneUUID = ?"), {sceneUUID}, QStringLiteral("SortOrder"));
        return;
    }
    retainRecords(db(), list, QStringLiteral("SceneUUID = ? AND SceneNoteType = ?"),
                  {sceneUUID, sceneNoteType}, QStringLiteral("SortOrder"));
}

// ---- units and strips ----

void Production::sortByUnit(RecordList<UnitParticipant> &list)
{
    QHash<QString, qint64> order;
    for (const auto &membership : std::as_const(list)) {
        if (!order.contains(membership->unitUUID())) {
            auto unit = getUnitForUUID(membership->unitUUID());
            order.insert(membership->unitUUID(),
                         unit ? unit->sortOrder() : std::numeric_limits<qint64>::max());
        }
    }
    sortRecords(list, [&order](const auto &a, const auto &b) {
        return order.value(a->unitUUID()) < order.value(b->unitUUID());
    });
}

void Production::deleteStripScriptPartUUIDWithDeleteGroupUUID(const QString &stripScriptPartUUID,
                                                              const QString &deleteGroupUUID)
{
    Transaction transaction(*db());
    deleteRecordsWhere<StripScriptPartSelection>(db(), QStringLiteral("StripScriptPartUUID = ?"),
                                                 {stripScriptPartUUID}, deleteGroupUUID);
    if (auto link = getRecordForUUID<StripScriptPart>(db(), stripScriptPartUUID))
        link->deleteFromDatabaseWithGroupUUID(deleteGroupUUID);
    transaction.commit();
}

// ---- lookups ----

QString Production::dayNightUUIDForTitle(const QString &title)
{
    auto value = dayNightForTitleCaseless(title);
    return value ? value->dayNightUUID() : QString(QLatin1String(""));
}

// ---- scene copies and shoot-day dates ----

std::shared_ptr<Scene> Production::copyOfCurrentVersionOfSceneFromEpisodeUUID(const QString &sceneNumber,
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

QDate Production::dateForStripBoardDayUUID(const QString &stripBoardDayUUID)
{
    auto day = getStripBoardDayForUUID(stripBoardDayUUID);
    auto board = day ? getStripBoardForUUID(day->stripBoardUUID()) : nullptr;
    auto phase = board
                     ? getCalendarPhaseForCalendarUUIDForPhaseUUID(board->calendarUUID(), board->phaseUUID())
                     : nullptr;
    if (!phase)
        return {};
    const QDate start = QDate::fromString(phase->startDate(), QStringLiteral("MM/dd/yyyy"));
    return start.isValid() ? start.addDays(day->phaseDayNumber()) : QDate();
}

std::shared_ptr<StripBoardDay> Production::stripBoardDayForDateForMainUnit(const QDate &date)
{
    RecordList<StripBoard> boards;
    retainStripBoardsForUnitUUID(boards, mainUnitUUID());
    std::shared_ptr<StripBoardDay> found;
    for (const auto &board : std::as_const(boards)) {
        RecordList<StripBoardDay> days;
        retainStripBoardDaysForStripBoardUUID(days, board->stripBoardUUID());
        for (const auto &day : std::as_const(days)) {
            if (!found && board->activeFlag() && dateForStripBoardDayUUID(day->stripBoardDayUUID()) == date)
                found = day;
        }
        releaseStripBoardDaysAlsoDeleting(days, false);
    }
    releaseStripBoardsAlsoDeleting(boards, false);
    return found;
}

std::shared_ptr<StripBoardDay> Production::lastMainUnitStripBoardDay()
{
    RecordList<StripBoard> boards;
    retainStripBoardsForUnitUUID(boards, mainUnitUUID());
    std::shared_ptr<StripBoardDay> last;
    for (const auto &board : std::as_const(boards)) {
        if (!board->activeFlag())
            continue;
        auto day = getRecordWhere<StripBoardDay>(db(), QStringLiteral("StripBoardUUID = ?"),
                                                 {board->stripBoardUUID()},
                                                 QStringLiteral("PhaseDayNumber DESC, SortOrder DESC"));
        if (day && (!last || day->phaseDayNumber() > last->phaseDayNumber()))
            last = day;
    }
    releaseStripBoardsAlsoDeleting(boards, false);
    return last;
}

// ---- statistics ----

void Production::calcStatisticsForEpisodeUUID(const QString &episodeUUID)
{
    Statistics s;
    RecordList<Scene> scenes;
    retainScenesCurrentForEpisodeUUID(scenes, episodeUUID);
    for (const auto &scene : std::as_const(scenes)) {
        if (!scene->includedFlag() || scene->placeholderSceneFlag())
            continue;
        ++s.totalScenes;
        const qint64 eighths = scene->scriptedEighths();
        s.totalEighths += eighths;
        Statement st = db()->prepare(QStringLiteral("SELECT total(EighthsCredited), total(SecondsCredited), "
                                                    "max(FullyCreditedThisDay) FROM tblSceneCredited "
                                                    "WHERE DeletedFlag = 0 AND SceneUUID = ?"));
        st.bind(1, scene->sceneUUID());
        st.step();
        const bool full = st.integer(2) != 0 || (eighths > 0 && st.integer(0) >= eighths);
        const qint64 credited = full ? eighths : std::min<qint64>(st.integer(0), eighths);
        const qint64 seconds = st.integer(1);
        s.creditedEighths += credited;
        s.actualTime += seconds;
        if (full)
            s.creditedScenes += 1;
        else if (eighths > 0)
            s.creditedScenes += float(credited) / float(eighths);
        if (full || credited > 0 || seconds > 0)
            s.estimatedTime += scene->estimatedRunningTime();
        if (!full)
            ++s.remainingScenes;
    }
    releaseScenesAlsoDeleting(scenes, false);
    s.remainingEighths = s.totalEighths - s.creditedEighths;
    s.totalPages = stringWithPages(s.totalEighths);
    s.creditedPages = stringWithPages(s.creditedEighths);
    s.remainingPages = stringWithPages(s.remainingEighths);
    s.estimatedMinSec = stringWithMinSec(s.estimatedTime);
    s.actualMinSec = stringWithMinSec(s.actualTime);
    const qint64 variance = s.actualTime - s.estimatedTime;
    s.varianceMinSec =
        (variance < 0 ? QStringLiteral("-") : QString()) + stringWithMinSec(std::abs(variance));
    // Projected running time: the time shot so far, carried over the eighths still to shoot at the same pace.
    const qint64 projected =
        s.creditedEighths > 0 ? s.actualTime + s.actualTime * s.remainingEighths / s.creditedEighths : 0;
    s.projectedMinSec = stringWithMinSec(projected);
    s.ratio = s.estimatedTime > 0 ? float(s.actualTime) / float(s.estimatedTime) : 0.0f;
    statistics_ = s;
}

// ---- data-sharing writers ----

void Production::columnValueFor(const QString &table, QString &out, const QString &columnName,
                                const QString &recordUUID)
{
    const RecordSchema *schema = SchedulingDatabaseTables::schemaForTable(table);
    const int column = schema ? schema->columnNumber(columnName) : -1;
    if (column < 0)
        return;
    const QVariant value =
        db()->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                         .arg(schema->columnName(column), schema->tableName(), schema->keyColumn()),
                     {recordUUID});
    if (value.isValid() && value.typeId() != QMetaType::QByteArray)
        out += value.toString();
}

void Production::dataSharingInsertFor(const QString &table, QString &out, const QString &separator,
                                      const QString &recordUUID)
{
    const RecordSchema *schema = SchedulingDatabaseTables::schemaForTable(table);
    if (!schema)
        return;
    Statement st = db()->prepare(schema->selectSql(schema->keyColumn() + QStringLiteral(" = ?"), {}, true));
    st.bind(1, recordUUID);
    if (!st.step())
        return;
    QStringList items;
    const QString valueMark = QStringLiteral("<v%1>").arg(separator);
    for (int column = 1; column < schema->columnCount(); ++column) {
        const DataType type = schema->column(column).type;
        const QString value =
            (type == DataType::Attachment || type == DataType::Thumbnail) ? QString() : st.text(column);
        items << QString::number(column) + valueMark + value;
    }
    out += items.join(QStringLiteral("<c%1>").arg(separator));
}

void Production::updateCreditTotalsForScene(const std::shared_ptr<Scene> &scene)
{
    if (!scene)
        return;
    Statement st = db()->prepare(QStringLiteral("SELECT total(EighthsCredited), total(SecondsCredited) FROM "
                                                "tblSceneCredited WHERE DeletedFlag = 0 AND SceneUUID = ?"));
    st.bind(1, scene->sceneUUID());
    st.step();
    scene->setTotalEighthsCredited(st.integer(0));
    scene->setTotalSecondsCredited(st.real(1));
    auto last =
        getRecordWhere<SceneCredited>(db(), QStringLiteral("SceneUUID = ? AND FullyCreditedThisDay = 1"),
                                      {scene->sceneUUID()}, QStringLiteral("rowid DESC"));
    scene->setStripBoardDayCreditedUUID(last ? last->stripBoardDayUUID() : QString());
    scene->save();
}

// ---- scene numbers and versions ----

qint64 Production::highestSceneNumberForEpisode(const QString &episodeUUID)
{
    return highestLeadingNumber(currentSceneNumbersForEpisodeUUID(episodeUUID));
}

QString Production::lastPageNumberForEpisodeUUID(const QString &episodeUUID)
{
    QVariantList values;
    const QString where = episodeCondition(QStringLiteral("CurrentVersionFlag = 1"), episodeUUID, values);
    auto last = getRecordWhere<Scene>(db(), where, values, QStringLiteral("SortOrder DESC"));
    return last && !last->scriptPageNumber().isEmpty() ? last->scriptPageNumber() : QStringLiteral("1");
}

qint64 Production::newSceneSortOrderForEpisodeUUID(const QString &episodeUUID)
{
    if (episodeUUID.isEmpty())
        return maxSceneSortOrder() + 1;
    return maxOfColumn<Scene>(db(), QStringLiteral("SortOrder"), QStringLiteral("EpisodeUUID = ?"),
                              {episodeUUID}) +
           1;
}

void Production::retainScenesForSceneNumberInEpisodeUUID(RecordList<Scene> &list, const QString &sceneNumber,
                                                         const QString &episodeUUID)
{
    QVariantList values{sceneNumber};
    const QString where = episodeCondition(QStringLiteral("SceneNumber = ?"), episodeUUID, values);
    retainRecords(db(), list, where, values, QStringLiteral("SortOrder"));
}

void Production::retireSceneNumber(const QString &sceneNumber, const QString &episodeUUID)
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

// ---- comparators and the operations of the scene window ----

namespace {

// key -> one column's value for every stored record of a table (for comparators that order by a looked-up
// value).
template <class T> QHash<QString, QVariant> columnByKey(Database &db, const QString &column)
{
    QHash<QString, QVariant> values;
    Statement st = db.prepare(QStringLiteral("SELECT %1, %2 FROM %3 WHERE DeletedFlag = 0")
                                  .arg(T::staticSchema().keyColumn(), column, T::staticSchema().tableName()));
    while (st.step())
        values.insert(st.text(0), st.value(1));
    return values;
}

// The place of a lookup value in its list; a missing value comes after every listed one.
qint64 placeIn(const QHash<QString, QVariant> &order, const QString &uuid)
{
    const auto it = order.constFind(uuid);
    return it == order.constEnd() ? std::numeric_limits<qint64>::max() : it->toLongLong();
}

int compareTexts(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive);
}

// Scene-list keys compared in turn; the first that differs decides, else the running order.
using SceneKey = std::function<int(const Scene &, const Scene &)>;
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

template <class T> int compareNumbers(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

SceneKey byLookupPlace(QHash<QString, QVariant> order, QString (Scene::*uuidOf)() const)
{
    return [order = std::move(order), uuidOf](const Scene &a, const Scene &b) {
        return compareNumbers(placeIn(order, (a.*uuidOf)()), placeIn(order, (b.*uuidOf)()));
    };
}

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

bool Production::sceneNumberInUseInEpisodeUUID(const QString &sceneNumber, const QString &episodeUUID)
{
    QVariantList values{sceneNumber.trimmed()};
    const QString where = episodeCondition(
        QStringLiteral("CurrentVersionFlag = 1 AND SceneNumber = ? COLLATE NOCASE"), episodeUUID, values);
    return anyRecords<Scene>(db(), where, values);
}

qint64 Production::eighthsCreditedForSceneUUID(const QString &sceneUUID)
{
    return db()
        ->scalar(QStringLiteral("SELECT total(EighthsCredited) FROM tblSceneCredited WHERE "
                                "DeletedFlag = 0 AND SceneUUID = ?"),
                 {sceneUUID})
        .toLongLong();
}

qint64 Production::secondsCreditedForSceneUUID(const QString &sceneUUID)
{
    return db()
        ->scalar(QStringLiteral("SELECT total(SecondsCredited) FROM tblSceneCredited WHERE "
                                "DeletedFlag = 0 AND SceneUUID = ?"),
                 {sceneUUID})
        .toLongLong();
}

void Production::sortBySceneNumberRevision(RecordList<Scene> &list)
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

void Production::sortByIntExtLocation(RecordList<Scene> &list)
{
    sortScenesBy(list,
                 {byLookupPlace(columnByKey<IntExt>(*db(), QStringLiteral("SortOrder")), &Scene::intExtUUID),
                  byLocationTitle(columnByKey<SceneLocation>(*db(), QStringLiteral("Title")))});
}

void Production::sortByLocation(RecordList<Scene> &list)
{
    sortScenesBy(list, {byLocationTitle(columnByKey<SceneLocation>(*db(), QStringLiteral("Title")))});
}

void Production::sortByScriptDay(RecordList<Scene> &list)
{
    sortScenesBy(list, {byScriptDay()});
}

void Production::sortByDayNight(RecordList<Scene> &list)
{
    sortScenesBy(list, {byLookupPlace(columnByKey<DayNight>(*db(), QStringLiteral("SortOrder")),
                                      &Scene::dayNightUUID)});
}

void Production::sortByScriptDate(RecordList<Scene> &list)
{
    const auto day = [](const Scene &scene) {
        const QDate date = QDate::fromString(scene.scriptDate(), QStringLiteral("MM/dd/yyyy"));
        return date.isValid() ? date.toJulianDay() : std::numeric_limits<qint64>::max();
    };
    sortScenesBy(list, {[&](const Scene &a, const Scene &b) { return compareNumbers(day(a), day(b)); }});
}

void Production::sortByScriptDayIntExtLocation(RecordList<Scene> &list)
{
    sortScenesBy(list,
                 {byScriptDay(),
                  byLookupPlace(columnByKey<IntExt>(*db(), QStringLiteral("SortOrder")), &Scene::intExtUUID),
                  byLocationTitle(columnByKey<SceneLocation>(*db(), QStringLiteral("Title")))});
}

void Production::sortByExtensionSortOrder(RecordList<Scene> &list)
{
    sortScenesBy(list,
                 {[](const Scene &a, const Scene &b) { return compareTexts(a.extension(), b.extension()); }});
}

void Production::retainEighthsChangedsForEpisodeUUID(RecordList<EighthsChanged> &list,
                                                     const QString &episodeUUID)
{
    QVariantList values;
    const QString where = episodeCondition(QStringLiteral("1"), episodeUUID, values);
    retainRecords(db(), list, where, values, QStringLiteral("ChangeDate"));
}

void Production::updateEighthsChangesForSceneNumberNewSceneNumberInEpisodeUUID(const QString &sceneNumber,
                                                                               const QString &newSceneNumber,
                                                                               const QString &episodeUUID)
{
    RecordList<EighthsChanged> changes;
    QVariantList values{sceneNumber};
    const QString where = episodeCondition(QStringLiteral("SceneNumber = ?"), episodeUUID, values);
    retainRecords(db(), changes, where, values);
    Transaction transaction(*db());
    for (const auto &change : std::as_const(changes)) {
        change->setSceneNumber(newSceneNumber);
        change->save();
    }
    transaction.commit();
    releaseEighthsChangedsAlsoDeleting(changes, false);
}

void Production::sortBySceneRevision(RecordList<EighthsChanged> &list)
{
    const auto importOrder = columnByKey<ScriptRevision>(*db(), QStringLiteral("ImportOrder"));
    const auto day = [](const EighthsChanged &change) {
        const QDate date = QDate::fromString(change.changeDate(), QStringLiteral("MM/dd/yyyy"));
        return date.isValid() ? date.toJulianDay() : std::numeric_limits<qint64>::max();
    };
    sortRecords(list,
                [&](const std::shared_ptr<EighthsChanged> &a, const std::shared_ptr<EighthsChanged> &b) {
                    if (const int c = compareSceneNumbers(a->sceneNumber(), b->sceneNumber()))
                        return c < 0;
                    if (const int c = compareNumbers(placeIn(importOrder, a->scriptRevisionUUID()),
                                                     placeIn(importOrder, b->scriptRevisionUUID())))
                        return c < 0;
                    return day(*a) < day(*b);
                });
}

qint64 Production::maxCharacterNumberForEpisodeUUID(const QString &episodeUUID)
{
    Statement st = db()->prepare(
        QStringLiteral("SELECT CharacterNumber FROM tblCharacter WHERE DeletedFlag = 0 AND EpisodeUUID = ?"));
    st.bind(1, episodeUUID);
    return highestLeadingNumber(firstColumnTexts(st));
}

void Production::sortByTypeCharacterNumber(RecordList<Character> &list)
{
    const auto typeOrder = columnByKey<CharacterType>(*db(), QStringLiteral("SortOrder"));
    sortRecords(list, [&](const std::shared_ptr<Character> &a, const std::shared_ptr<Character> &b) {
        if (const int c = compareNumbers(placeIn(typeOrder, a->characterTypeUUID()),
                                         placeIn(typeOrder, b->characterTypeUUID())))
            return c < 0;
        if (const int c = compareSceneNumbers(a->characterNumber(), b->characterNumber()))
            return c < 0;
        return compareTexts(a->characterName(), b->characterName()) < 0;
    });
}

void Production::sortByScenesDialogue(RecordList<Character> &list)
{
    // Per character: the current scenes it is linked to, and those in which it speaks.
    QHash<QString, QPair<qint64, qint64>> counts;
    Statement st = db()->prepare(
        QStringLiteral("SELECT c.CharacterUUID, count(DISTINCT c.SceneUUID), "
                       "count(DISTINCT CASE WHEN c.CharacterInSceneType = 1 THEN c.SceneUUID END) "
                       "FROM tblCharacterInScene c JOIN tblScene s ON s.SceneUUID = c.SceneUUID "
                       "WHERE c.DeletedFlag = 0 AND s.DeletedFlag = 0 AND s.CurrentVersionFlag = 1 GROUP BY "
                       "c.CharacterUUID"));
    while (st.step())
        counts.insert(st.text(0), {st.integer(1), st.integer(2)});
    sortRecords(list, [&](const std::shared_ptr<Character> &a, const std::shared_ptr<Character> &b) {
        const auto ca = counts.value(a->characterUUID());
        const auto cb = counts.value(b->characterUUID());
        if (ca.first != cb.first)
            return ca.first > cb.first;
        if (ca.second != cb.second)
            return ca.second > cb.second;
        return compareTexts(a->characterName(), b->characterName()) < 0;
    });
}

QString Production::sceneLocationUUIDForTitle(const QString &title)
{
    const auto location =
        getRecordWhere<SceneLocation>(db(), QStringLiteral("Title = ? COLLATE NOCASE"), {title.trimmed()});
    return location ? location->sceneLocationUUID() : QString(QLatin1String(""));
}

bool Production::anyNotesForSceneUUIDForSceneNoteType(const QString &sceneUUID, qint64 sceneNoteType)
{
    if (sceneNoteType == 0)
        return anyRecords<SceneNote>(db(), QStringLiteral("SceneUUID = ?"), {sceneUUID});
    return anyRecords<SceneNote>(db(), QStringLiteral("SceneUUID = ? AND SceneNoteType = ?"),
                                 {sceneUUID, sceneNoteType});
}

void Production::resetEighthsChangesForEpisodeUUID(const QString &episodeUUID)
{
    QVariantList values;
    const QString where = episodeCondition(QStringLiteral("ChangeType IN (1, 2)"), episodeUUID, values);
    Transaction transaction(*db());
    deleteRecordsWhere<EighthsChanged>(db(), where, values, Record::newUUID());
    transaction.commit();
}

QString Production::unitTitleForStripBoardDayUUID(const QString &stripBoardDayUUID)
{
    const auto day = getStripBoardDayForUUID(stripBoardDayUUID);
    if (!day)
        return QString();
    QString unitUUID = day->unitUUID();
    if (unitUUID.isEmpty()) {
        const auto board = getStripBoardForUUID(day->stripBoardUUID());
        unitUUID = board ? board->unitUUID() : QString();
    }
    return titleForUnitUUID(unitUUID);
}

void Production::sortByReportGroupUnitSortOrder(RecordList<StripBoardDay> &list)
{
    const auto unitOrder = columnByKey<Unit>(*db(), QStringLiteral("SortOrder"));
    sortRecords(list, [&](const std::shared_ptr<StripBoardDay> &a, const std::shared_ptr<StripBoardDay> &b) {
        if (const int c = compareSceneNumbers(a->reportGroup(), b->reportGroup()))
            return c < 0;
        if (const int c =
                compareNumbers(placeIn(unitOrder, a->unitUUID()), placeIn(unitOrder, b->unitUUID())))
            return c < 0;
        return a->sortOrder() < b->sortOrder();
    });
}

void Production::sortByCalendarPhaseStartDateThenUnit(RecordList<StripBoard> &list)
{
    const auto unitOrder = columnByKey<Unit>(*db(), QStringLiteral("SortOrder"));
    QHash<QString, qint64> startDay;
    for (const auto &board : std::as_const(list)) {
        const auto phase =
            getCalendarPhaseForCalendarUUIDForPhaseUUID(board->calendarUUID(), board->phaseUUID());
        const QDate start =
            phase ? QDate::fromString(phase->startDate(), QStringLiteral("MM/dd/yyyy")) : QDate();
        startDay.insert(board->stripBoardUUID(),
                        start.isValid() ? start.toJulianDay() : std::numeric_limits<qint64>::max());
    }
    sortRecords(list, [&](const std::shared_ptr<StripBoard> &a, const std::shared_ptr<StripBoard> &b) {
        if (const int c =
                compareNumbers(startDay.value(a->stripBoardUUID()), startDay.value(b->stripBoardUUID())))
            return c < 0;
        return placeIn(unitOrder, a->unitUUID()) < placeIn(unitOrder, b->unitUUID());
    });
}

void Production::retainCurrentScenesSearchInScenesOrSearchInScriptTextForApp(RecordList<Scene> &list,
                                                                             const QString &sceneText,
                                                                             const QString &scriptText,
                                                                             const QString &)
{
    const QString sceneNeedle = sceneText.trimmed();
    const QString scriptNeedle = scriptText.trimmed();
    if (sceneNeedle.isEmpty() && scriptNeedle.isEmpty())
        return;
    const auto locations = columnByKey<SceneLocation>(*db(), QStringLiteral("Title"));
    RecordList<Scene> current;
    retainScenesCurrent(current);
    for (const auto &scene : std::as_const(current)) {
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
            RecordList<ScriptPart> parts;
            retainScriptPartsForSceneUUID(parts, scene->sceneUUID());
            for (const auto &part : std::as_const(parts)) {
                const QString text = part->scriptText();
                auto entry = std::make_shared<StripScriptPart>();
                entry->setProductionUUID(productionUUID());
                entry->setScriptPartUUID(part->scriptPartUUID());
                entry->setSceneUUID(scene->sceneUUID());
                for (qsizetype at = text.indexOf(scriptNeedle, 0, Qt::CaseInsensitive); at >= 0;
                     at = text.indexOf(scriptNeedle, at + scriptNeedle.size(), Qt::CaseInsensitive)) {
                    auto range = std::make_shared<StripScriptPartSelection>();
                    range->setProductionUUID(productionUUID());
                    range->setRangeLocation(at);
                    range->setRangeLength(scriptNeedle.size());
                    range->setSelectedText(text.mid(at, scriptNeedle.size()));
                    entry->scriptPartSelections << range;
                }
                if (!entry->scriptPartSelections.isEmpty())
                    scene->stripScriptPartsWithCriteriaMatch << entry;
            }
            releaseScriptPartsAlsoDeleting(parts, false);
        }
        if (scene->criteriaMatch() || !scene->stripScriptPartsWithCriteriaMatch.isEmpty()) {
            scene->setUserCount(scene->userCount() + 1);
            list << scene;
        }
    }
    releaseScenesAlsoDeleting(current, false);
}
