/*
 * Opens the production row on a connection, keeps the lists that an open production uses all the
 * time, and reads and writes its settings. The constructor attaches the connection before it loads
 * the lists, since fetching them goes through db(). Loading holds the cached records by their user
 * counts and dropping gives those holds back, so the two must cover the same lists. A second cache
 * keeps the queries that tell whether a UUID is still referred to, and is rebuilt when the
 * connection or its schema generation changes.
 */
#include "platform/data/Production.h"

#include "platform/data/SchedulingDatabaseTables.h"
#include "platform/data/UserOptions.h"
#include "platform/data/records/CameraModeType.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterType.h"
#include "platform/data/records/ColorTemperatureType.h"
#include "platform/data/records/DayNight.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/FOrTStopType.h"
#include "platform/data/records/FilmStockType.h"
#include "platform/data/records/FrameRateType.h"
#include "platform/data/records/ISOType.h"
#include "platform/data/records/IntExt.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneLocation.h"
#include "platform/data/records/ScriptElement.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/SelectType.h"
#include "platform/data/records/ShotLookType.h"
#include "platform/data/records/ShutterAngleType.h"
#include "platform/data/records/TakeType.h"

#include <stdexcept>

namespace {
// The page cache of a production's connection. The windows and reports of an open production read the same
// rows again and again (a day's clips for each report and export of its package): up to this much of the
// file stays in memory between reads instead of being read from the disk and checked again each time. It
// grows only as pages are read.
constexpr qint64 kProductionCacheKibibytes = 16 * 1024;

void keepPagesInMemory(Database &db)
{
    // SQLite takes a negative cache_size as KiB and a positive one as pages, so -16384 means 16
    // MiB whatever the page size. The setting lasts only as long as the connection, so each new
    // one needs it again.
    db.exec(QStringLiteral("PRAGMA cache_size = %1").arg(-kProductionCacheKibibytes));
}
} // namespace

Production::Production(const std::shared_ptr<Database> &db, bool justLooking) : Record(staticSchema())
{
    if (!db)
        throw std::invalid_argument("Production: no database");
    db->setLogsChanges(true);
    // Just looking reads the production row but skips the larger page cache and the lists;
    // setupProductionForUse() makes up for both later.
    if (!justLooking)
        keepPagesInMemory(*db);
    bool found = false;
    {
        // The inner block ends the statement before the record is attached and the lists are read.
        // The row with the lowest rowid is taken.
        Statement st =
            db->prepare(staticSchema().selectSql({}, QStringLiteral("rowid")) + QStringLiteral(" LIMIT 1"));
        if (st.step()) {
            readRow(st);
            found = true;
        }
    }
    // With no row found, the record is attached as one not yet in the database.
    attach(db, found);
    if (!justLooking)
        loadCaches();
}

QString Production::publishedDate() const
{
    const QString stored = storedPublishedDate();
    // Only the date part is compared, so any time on that day reads as unpublished.
    return stored.startsWith(QLatin1String("0001-01-01")) ? QString(QLatin1String("")) : stored;
}

void Production::setDatabase(const std::shared_ptr<Database> &db)
{
    // The queries are dropped here, not left to the pointer comparison in uuidInUse(), because a
    // new connection could be allocated at the old one's address.
    referringQueries_.clear();
    referringDatabase_ = nullptr;
    if (db) {
        db->setLogsChanges(true);
        keepPagesInMemory(*db);
        // Records held by windows keep working on the new connection, and stay the objects fetches return.
        if (auto previous = Record::database())
            db->adoptRecordsOf(*previous, db);
    }
    // Attaching comes last: until then Record::database() still returns the previous connection,
    // whose records are adopted above. The cached lists are not fetched again.
    attach(db, isInDatabase());
}

void Production::loadCaches()
{
    // Gives back the holds of an earlier load first; otherwise a second load would count its
    // records twice and repeat the acts.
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
    // Acts are plain text gathered from scenes that aren't deleted, each once: scenes with A, B, A
    // and an empty act give A, B. A NULL act fails the <> '' test too and is left out.
    Statement st = db()->prepare(
        QStringLiteral("SELECT DISTINCT Act FROM tblScene WHERE DeletedFlag = 0 AND Act <> '' ORDER BY Act"));
    while (st.step())
        acts_ << st.text(0);
}

void Production::setupProductionForUse()
{
    // A production put to use after it was made, or first only looked at, keeps its pages in memory as one
    // opened for use does.
    if (const auto db = database())
        keepPagesInMemory(*db);
    loadCaches();
}

void Production::removeAllObjects()
{
    // The cached lists give back their holds here, while the lists cleared below leave the user
    // counts as they are.
    dropCaches();
    scenes_.clear(); // held by their windows, which give them back themselves
    scriptParts_.clear();
    currentUser_.reset();
}

// Undoes loadCaches() in memory, without touching the database. A list added to one must be added
// to the other, or its records keep a hold that nobody gives back.
void Production::dropCaches()
{
    const auto drop = [](auto &list) {
        // Takes off just the cache's own hold: a record also held by a window goes from 2 to 1 and
        // stays in use. The count stops at 0.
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
    // An empty text stored for the key is still a valid value and is returned as it is; the user's
    // value is asked for only when the query yields none.
    if (value.isValid())
        return value.toString();
    // An option the production leaves to the user: the user's own value.
    return UserOptions::userValue(key);
}

void Production::setSettingValueForKey(const QString &value, const QString &key)
{
    // One statement inserts or overwrites, so a key keeps a single row. ON CONFLICT needs a unique
    // index or primary key on SettingKey. A null value is stored as empty text.
    db()->execute(
        QStringLiteral("INSERT INTO tblProductionSetting (SettingKey, SettingValue) VALUES (?, ?) "
                       "ON CONFLICT(SettingKey) DO UPDATE SET SettingValue = excluded.SettingValue"),
        {key, value.isNull() ? QString(QLatin1String("")) : value});
}

bool Production::uuidInUse(const QString &columnName, const QString &uuid)
{
    if (uuid.isEmpty())
        return false;
    // The cached queries name tables and columns, so they hold only for the connection and schema
    // generation they were read from.
    if (referringDatabase_ != db().get() || referringSchemaGeneration_ != db()->schemaGeneration()) {
        referringQueries_.clear();
        referringDatabase_ = db().get();
        referringSchemaGeneration_ = db()->schemaGeneration();
    }
    auto found = referringQueries_.constFind(columnName);
    if (found == referringQueries_.constEnd()) {
        QStringList queries;
        // Finds the tables with a column of this name, in any case, outside their primary key, so
        // the record's own row doesn't count as a use. The third result column tells whether the
        // table has a DeletedFlag.
        Statement st =
            db()->prepare(QStringLiteral("SELECT m.name, p.name, (SELECT count(*) FROM "
                                         "pragma_table_info(m.name) d WHERE d.name = 'DeletedFlag') "
                                         "FROM sqlite_schema m JOIN pragma_table_info(m.name) p "
                                         "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%' AND p.name = "
                                         "? COLLATE NOCASE AND p.pk = 0 "
                                         "ORDER BY m.name"));
        st.bindAll({columnName});
        while (st.step()) {
            // Names from the file's catalogue, quoted as identifiers; the value is always bound.
            queries << QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?%3 LIMIT 1")
                           .arg(Database::quotedIdentifier(st.text(0)),
                                Database::quotedIdentifier(st.text(1)),
                                st.value(2).toLongLong() > 0 ? QStringLiteral(" AND DeletedFlag = 0")
                                                             : QString());
        }
        // An empty list is stored as well, so a column name that no table refers to isn't searched
        // for again.
        found = referringQueries_.insert(columnName, queries);
    }
    // Stops at the first table with a match. Rows marked deleted don't count in tables that have
    // the flag; in the others any matching row does.
    for (const QString &sql : *found) {
        Statement st = db()->prepare(sql);
        st.bindText(1, uuid);
        if (st.step())
            return true;
    }
    return false;
}
