/*
 * Gives fourteen lookup lists the same six operations: load the whole list by SortOrder, release
 * loaded records, find one record by UUID or by title, read the highest SortOrder, and ask whether
 * a UUID is used. Each is a thin call in which the record class picks the template, so that class,
 * the column string and the member list must be kept in agreement by hand. Loading and finding
 * work from db() and do not consult the member lists; the release methods alone pass one on. Three
 * lists go beyond the pattern: shutter angles check a production setting, shot looks have a zone
 * query, and DAY/NIGHT values have searches that ignore letter case.
 */
#include "platform/data/production/ProductionLookupLists.h"

#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/production/ProductionSupport.h"
#include "platform/data/records/CameraModeType.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/CharacterType.h"
#include "platform/data/records/ColorTemperatureType.h"
#include "platform/data/records/DayNight.h"
#include "platform/data/records/FOrTStopType.h"
#include "platform/data/records/FilmStockType.h"
#include "platform/data/records/FrameRateType.h"
#include "platform/data/records/ISOType.h"
#include "platform/data/records/IntExt.h"
#include "platform/data/records/SelectType.h"
#include "platform/data/records/ShotLookType.h"
#include "platform/data/records/ShutterAngleType.h"
#include "platform/data/records/TakeType.h"

// Fills the list the caller supplies, not iSOTypes_, unless the caller passes that very list. The
// two empty arguments stand for the condition and its bound values: nothing narrows the selection
// here, and SortOrder alone sets the sequence asked for.
void ProductionLookupLists::retainISOTypesAll(RecordList<ISOType> &list)
{
    retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
}

// Besides the caller's list, releaseRecords gets the address of the list the production keeps, so
// that one call can deal with both. alsoDeleting goes through unchanged; this level decides
// nothing about what is deleted.
void ProductionLookupLists::releaseISOTypesAlsoDeleting(RecordList<ISOType> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting, &iSOTypes_);
}

// The search is given the database and the UUID but not iSOTypes_, so a caller who needs the very
// object held in that list has to look there instead.
std::shared_ptr<ISOType> ProductionLookupLists::getISOTypeForUUID(const QString &uuid)
{
    return getRecordForUUID<ISOType>(db(), uuid);
}

// The result is the highest value itself, not the next free one. To append an entry the caller
// goes one past it: with SortOrder values 1, 2 and 5 the answer is 5, and a new last entry takes
// 6.
qint64 ProductionLookupLists::maxISOTypeSortOrder()
{
    return maxOfColumn<ISOType>(db(), QStringLiteral("SortOrder"));
}

// The title is bound to the placeholder instead of being joined into the SQL, so a title with a
// quote mark in it cannot break the statement. A title that matches nothing gives null, which
// callers must check before they use the result.
std::shared_ptr<ISOType> ProductionLookupLists::isoTypeForTitle(const QString &title)
{
    return getRecordWhere<ISOType>(db(), QStringLiteral("Title = ?"), {title});
}

// Asks by column name: a record counts as using the ISO type when its ISOTypeUUID column holds the
// UUID. The name is a plain string that the compiler cannot check against ISOType, so renaming the
// column means changing it here too.
bool ProductionLookupLists::isoTypeInUseforUUID(const QString &uuid)
{
    return self().uuidInUse(QStringLiteral("ISOTypeUUID"), uuid);
}

void ProductionLookupLists::retainFrameRateTypesAll(RecordList<FrameRateType> &list)
{
    retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
}

// The last argument has to be the list of the same record class as the first. When this method is
// copied for a new lookup list, the record class and the member both change.
void ProductionLookupLists::releaseFrameRateTypesAlsoDeleting(RecordList<FrameRateType> &list,
                                                              bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting, &frameRateTypes_);
}

std::shared_ptr<FrameRateType> ProductionLookupLists::getFrameRateTypeForUUID(const QString &uuid)
{
    return getRecordForUUID<FrameRateType>(db(), uuid);
}

// Only the template argument says which records are measured; the column name is the same for all
// the lookup lists. Each list therefore numbers its entries independently of the others.
qint64 ProductionLookupLists::maxFrameRateTypeSortOrder()
{
    return maxOfColumn<FrameRateType>(db(), QStringLiteral("SortOrder"));
}

std::shared_ptr<FrameRateType> ProductionLookupLists::frameRateTypeForTitle(const QString &title)
{
    return getRecordWhere<FrameRateType>(db(), QStringLiteral("Title = ?"), {title});
}

bool ProductionLookupLists::frameRateTypeInUseforUUID(const QString &uuid)
{
    return self().uuidInUse(QStringLiteral("FrameRateTypeUUID"), uuid);
}

// The order comes from SortOrder and not from the angle or its title, so the entries appear as
// they were arranged even when that is not numeric order.
void ProductionLookupLists::retainShutterAngleTypesAll(RecordList<ShutterAngleType> &list)
{
    retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
}

void ProductionLookupLists::releaseShutterAngleTypesAlsoDeleting(RecordList<ShutterAngleType> &list,
                                                                 bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting, &shutterAngleTypes_);
}

std::shared_ptr<ShutterAngleType> ProductionLookupLists::getShutterAngleTypeForUUID(const QString &uuid)
{
    return getRecordForUUID<ShutterAngleType>(db(), uuid);
}

qint64 ProductionLookupLists::maxShutterAngleTypeSortOrder()
{
    return maxOfColumn<ShutterAngleType>(db(), QStringLiteral("SortOrder"));
}

std::shared_ptr<ShutterAngleType> ProductionLookupLists::shutterAngleTypeForTitle(const QString &title)
{
    return getRecordWhere<ShutterAngleType>(db(), QStringLiteral("Title = ?"), {title});
}

// The production's default shutter angle (the defaults window's choice) is in use too.
bool ProductionLookupLists::shutterAngleTypeInUseforUUID(const QString &uuid)
{
    // The setting is compared first because the default is kept as a production setting and not in
    // a ShutterAngleTypeUUID column, which is where the search below looks. The test for an empty
    // UUID keeps an empty argument from matching an empty setting and being reported as the
    // default.
    if (!uuid.isEmpty() && self().settingValueForKey(KORVANEShutterAngleTypeUUID) == uuid)
        return true;
    // Reached when the angle is not the default. An angle that is neither the default nor named in
    // such a column is free; one that is only the default has already answered true above.
    return self().uuidInUse(QStringLiteral("ShutterAngleTypeUUID"), uuid);
}

void ProductionLookupLists::retainFOrTStopTypesAll(RecordList<FOrTStopType> &list)
{
    retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
}

// The list member starts with a small f (fOrTStopTypes_), while the record class and the column
// start with a capital: three spellings to keep apart when editing this group.
void ProductionLookupLists::releaseFOrTStopTypesAlsoDeleting(RecordList<FOrTStopType> &list,
                                                             bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting, &fOrTStopTypes_);
}

std::shared_ptr<FOrTStopType> ProductionLookupLists::getFOrTStopTypeForUUID(const QString &uuid)
{
    return getRecordForUUID<FOrTStopType>(db(), uuid);
}

qint64 ProductionLookupLists::maxFOrTStopTypeSortOrder()
{
    return maxOfColumn<FOrTStopType>(db(), QStringLiteral("SortOrder"));
}

std::shared_ptr<FOrTStopType> ProductionLookupLists::fOrTStopTypeForTitle(const QString &title)
{
    return getRecordWhere<FOrTStopType>(db(), QStringLiteral("Title = ?"), {title});
}

// Only the UUID column is searched. Unlike the shutter angle above, no production setting is
// consulted for this type.
bool ProductionLookupLists::fOrTStopTypeInUseforUUID(const QString &uuid)
{
    return self().uuidInUse(QStringLiteral("FOrTStopTypeUUID"), uuid);
}

void ProductionLookupLists::retainFilmStockTypesAll(RecordList<FilmStockType> &list)
{
    retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
}

void ProductionLookupLists::releaseFilmStockTypesAlsoDeleting(RecordList<FilmStockType> &list,
                                                              bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting, &filmStockTypes_);
}

// Searches by the UUID, so the result does not depend on the film stock's title or its place in
// the list; either may change without breaking a stored reference.
std::shared_ptr<FilmStockType> ProductionLookupLists::getFilmStockTypeForUUID(const QString &uuid)
{
    return getRecordForUUID<FilmStockType>(db(), uuid);
}

qint64 ProductionLookupLists::maxFilmStockTypeSortOrder()
{
    return maxOfColumn<FilmStockType>(db(), QStringLiteral("SortOrder"));
}

std::shared_ptr<FilmStockType> ProductionLookupLists::filmStockTypeForTitle(const QString &title)
{
    return getRecordWhere<FilmStockType>(db(), QStringLiteral("Title = ?"), {title});
}

bool ProductionLookupLists::filmStockTypeInUseforUUID(const QString &uuid)
{
    return self().uuidInUse(QStringLiteral("FilmStockTypeUUID"), uuid);
}

// What the list held before the call is left to retainRecords: nothing is cleared here. The same
// goes for the other methods that load a whole list.
void ProductionLookupLists::retainColorTemperatureTypesAll(RecordList<ColorTemperatureType> &list)
{
    retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
}

void ProductionLookupLists::releaseColorTemperatureTypesAlsoDeleting(RecordList<ColorTemperatureType> &list,
                                                                     bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting, &colorTemperatureTypes_);
}

std::shared_ptr<ColorTemperatureType>
ProductionLookupLists::getColorTemperatureTypeForUUID(const QString &uuid)
{
    return getRecordForUUID<ColorTemperatureType>(db(), uuid);
}

qint64 ProductionLookupLists::maxColorTemperatureTypeSortOrder()
{
    return maxOfColumn<ColorTemperatureType>(db(), QStringLiteral("SortOrder"));
}

// Several entries with the same title would all satisfy the condition, and no order is given here
// to choose between them. Code that depends on one particular entry should keep its UUID.
std::shared_ptr<ColorTemperatureType>
ProductionLookupLists::colorTemperatureTypeForTitle(const QString &title)
{
    return getRecordWhere<ColorTemperatureType>(db(), QStringLiteral("Title = ?"), {title});
}

bool ProductionLookupLists::colorTemperatureTypeInUseforUUID(const QString &uuid)
{
    return self().uuidInUse(QStringLiteral("ColorTemperatureTypeUUID"), uuid);
}

void ProductionLookupLists::retainSelectTypesAll(RecordList<SelectType> &list)
{
    retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
}

void ProductionLookupLists::releaseSelectTypesAlsoDeleting(RecordList<SelectType> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting, &selectTypes_);
}

std::shared_ptr<SelectType> ProductionLookupLists::getSelectTypeForUUID(const QString &uuid)
{
    return getRecordForUUID<SelectType>(db(), uuid);
}

// Worked out by a query on each call and not cached, so a value fetched earlier can be out of date
// once an entry has been added or moved.
qint64 ProductionLookupLists::maxSelectTypeSortOrder()
{
    return maxOfColumn<SelectType>(db(), QStringLiteral("SortOrder"));
}

std::shared_ptr<SelectType> ProductionLookupLists::selectTypeForTitle(const QString &title)
{
    return getRecordWhere<SelectType>(db(), QStringLiteral("Title = ?"), {title});
}

bool ProductionLookupLists::selectTypeInUseforUUID(const QString &uuid)
{
    return self().uuidInUse(QStringLiteral("SelectTypeUUID"), uuid);
}

void ProductionLookupLists::retainCameraTypesAll(RecordList<CameraType> &list)
{
    retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
}

void ProductionLookupLists::releaseCameraTypesAlsoDeleting(RecordList<CameraType> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting, &cameraTypes_);
}

std::shared_ptr<CameraType> ProductionLookupLists::getCameraTypeForUUID(const QString &uuid)
{
    return getRecordForUUID<CameraType>(db(), uuid);
}

qint64 ProductionLookupLists::maxCameraTypeSortOrder()
{
    return maxOfColumn<CameraType>(db(), QStringLiteral("SortOrder"));
}

std::shared_ptr<CameraType> ProductionLookupLists::cameraTypeForTitle(const QString &title)
{
    return getRecordWhere<CameraType>(db(), QStringLiteral("Title = ?"), {title});
}

// CameraTypeUUID and CameraModeTypeUUID are separate columns for separate lists. Exchanging the
// two strings would still compile, but would answer for the wrong list.
bool ProductionLookupLists::cameraTypeInUseForUUID(const QString &uuid)
{
    return self().uuidInUse(QStringLiteral("CameraTypeUUID"), uuid);
}

void ProductionLookupLists::retainCameraModeTypesAll(RecordList<CameraModeType> &list)
{
    retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
}

void ProductionLookupLists::releaseCameraModeTypesAlsoDeleting(RecordList<CameraModeType> &list,
                                                               bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting, &cameraModeTypes_);
}

std::shared_ptr<CameraModeType> ProductionLookupLists::getCameraModeTypeForUUID(const QString &uuid)
{
    return getRecordForUUID<CameraModeType>(db(), uuid);
}

qint64 ProductionLookupLists::maxCameraModeTypeSortOrder()
{
    return maxOfColumn<CameraModeType>(db(), QStringLiteral("SortOrder"));
}

// Compares with plain equality, without the NOCASE collation that the DAY/NIGHT search further
// down asks for.
std::shared_ptr<CameraModeType> ProductionLookupLists::cameraModeTypeForTitle(const QString &title)
{
    return getRecordWhere<CameraModeType>(db(), QStringLiteral("Title = ?"), {title});
}

bool ProductionLookupLists::cameraModeTypeInUseforUUID(const QString &uuid)
{
    return self().uuidInUse(QStringLiteral("CameraModeTypeUUID"), uuid);
}

void ProductionLookupLists::retainShotLookTypesAll(RecordList<ShotLookType> &list)
{
    retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
}

void ProductionLookupLists::releaseShotLookTypesAlsoDeleting(RecordList<ShotLookType> &list,
                                                             bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting, &shotLookTypes_);
}

std::shared_ptr<ShotLookType> ProductionLookupLists::getShotLookTypeForUUID(const QString &uuid)
{
    return getRecordForUUID<ShotLookType>(db(), uuid);
}

// Reads the table directly instead of shotLookTypes_, so it works whether or not that list has
// been loaded, and a change made only to records in memory does not affect it.
qint64 ProductionLookupLists::firstZoneForShootLooks()
{
    // As raw SQL this must leave out rows marked deleted by itself. BETWEEN also drops a NULL zone
    // and values such as 0 or 6, and rowid settles ties in SortOrder so that the answer is stable.
    // With zones 0, 4 and 2 at SortOrder 1, 2 and 3, the first row is passed over and the answer
    // is 4.
    const QVariant zone = db()->scalar(QStringLiteral(
        "SELECT Zone FROM tblShotLookType WHERE DeletedFlag = 0 AND Zone BETWEEN 1 AND 5 ORDER BY "
        "SortOrder, rowid LIMIT 1"));
    // The conditional applies to both tests together. Without a usable value, as when no shot look
    // has a zone from 1 to 5, the answer is 1, so the result always lies in that range.
    return zone.isValid() && !zone.isNull() ? zone.toLongLong() : 1;
}

qint64 ProductionLookupLists::maxShotLookTypeSortOrder()
{
    return maxOfColumn<ShotLookType>(db(), QStringLiteral("SortOrder"));
}

std::shared_ptr<ShotLookType> ProductionLookupLists::shotLookTypeForTitle(const QString &title)
{
    return getRecordWhere<ShotLookType>(db(), QStringLiteral("Title = ?"), {title});
}

// Looks for uses of the shot look itself. The zone plays no part, so a look whose zone is the
// fallback for others is not in use for that reason.
bool ProductionLookupLists::shotLookTypeInUseforUUID(const QString &uuid)
{
    return self().uuidInUse(QStringLiteral("ShotLookTypeUUID"), uuid);
}

void ProductionLookupLists::retainTakeTypesAll(RecordList<TakeType> &list)
{
    retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
}

void ProductionLookupLists::releaseTakeTypesAlsoDeleting(RecordList<TakeType> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting, &takeTypes_);
}

std::shared_ptr<TakeType> ProductionLookupLists::getTakeTypeForUUID(const QString &uuid)
{
    return getRecordForUUID<TakeType>(db(), uuid);
}

qint64 ProductionLookupLists::maxTakeTypeSortOrder()
{
    return maxOfColumn<TakeType>(db(), QStringLiteral("SortOrder"));
}

// Gives the record and not only its UUID, so a caller can read the other fields without a second
// search by UUID.
std::shared_ptr<TakeType> ProductionLookupLists::takeTypeForTitle(const QString &title)
{
    return getRecordWhere<TakeType>(db(), QStringLiteral("Title = ?"), {title});
}

bool ProductionLookupLists::takeTypeInUseforUUID(const QString &uuid)
{
    return self().uuidInUse(QStringLiteral("TakeTypeUUID"), uuid);
}

void ProductionLookupLists::retainCharacterTypesAll(RecordList<CharacterType> &list)
{
    retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
}

void ProductionLookupLists::releaseCharacterTypesAlsoDeleting(RecordList<CharacterType> &list,
                                                              bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting, &characterTypes_);
}

std::shared_ptr<CharacterType> ProductionLookupLists::getCharacterTypeForUUID(const QString &uuid)
{
    return getRecordForUUID<CharacterType>(db(), uuid);
}

qint64 ProductionLookupLists::maxCharacterTypeSortOrder()
{
    return maxOfColumn<CharacterType>(db(), QStringLiteral("SortOrder"));
}

std::shared_ptr<CharacterType> ProductionLookupLists::characterTypeForTitle(const QString &title)
{
    return getRecordWhere<CharacterType>(db(), QStringLiteral("Title = ?"), {title});
}

// Has the same body as the other checks in spite of its longer name. The INT/EXT and DAY/NIGHT
// checks are named in this longer way too.
bool ProductionLookupLists::characterTypeInUseForCharacterTypeUUID(const QString &uuid)
{
    return self().uuidInUse(QStringLiteral("CharacterTypeUUID"), uuid);
}

void ProductionLookupLists::retainIntExtsAll(RecordList<IntExt> &list)
{
    retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
}

// The caller's list is passed by reference and the kept list by pointer, so releaseRecords can
// change either of them.
void ProductionLookupLists::releaseIntExtsAlsoDeleting(RecordList<IntExt> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting, &intExts_);
}

std::shared_ptr<IntExt> ProductionLookupLists::getIntExtForUUID(const QString &uuid)
{
    return getRecordForUUID<IntExt>(db(), uuid);
}

qint64 ProductionLookupLists::maxIntExtSortOrder()
{
    return maxOfColumn<IntExt>(db(), QStringLiteral("SortOrder"));
}

std::shared_ptr<IntExt> ProductionLookupLists::intExtForTitle(const QString &title)
{
    return getRecordWhere<IntExt>(db(), QStringLiteral("Title = ?"), {title});
}

bool ProductionLookupLists::intExtInUseForIntExtUUID(const QString &uuid)
{
    return self().uuidInUse(QStringLiteral("IntExtUUID"), uuid);
}

void ProductionLookupLists::retainDayNightsAll(RecordList<DayNight> &list)
{
    retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
}

void ProductionLookupLists::releaseDayNightsAlsoDeleting(RecordList<DayNight> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting, &dayNights_);
}

std::shared_ptr<DayNight> ProductionLookupLists::getDayNightForUUID(const QString &uuid)
{
    return getRecordForUUID<DayNight>(db(), uuid);
}

qint64 ProductionLookupLists::maxDayNightSortOrder()
{
    return maxOfColumn<DayNight>(db(), QStringLiteral("SortOrder"));
}

// The exact counterpart of dayNightForTitleCaseless: use this one where a difference in letter
// case should count as a different title.
std::shared_ptr<DayNight> ProductionLookupLists::dayNightForTitle(const QString &title)
{
    return getRecordWhere<DayNight>(db(), QStringLiteral("Title = ?"), {title});
}

bool ProductionLookupLists::dayNightInUseForDayNightUUID(const QString &uuid)
{
    return self().uuidInUse(QStringLiteral("DayNightUUID"), uuid);
}

// NOCASE in SQLite folds only the letters A to Z. "Night" therefore finds "NIGHT", but an accented
// capital does not match its small form. Spaces still count, so a title with a trailing space is a
// different one.
std::shared_ptr<DayNight> ProductionLookupLists::dayNightForTitleCaseless(const QString &title)
{
    return getRecordWhere<DayNight>(db(), QStringLiteral("Title = ? COLLATE NOCASE"), {title});
}

QString ProductionLookupLists::dayNightUUIDForTitle(const QString &title)
{
    // Null when no title matches, hence the test before the UUID is read. Callers get an empty
    // string in that case and need no null check of their own.
    auto value = dayNightForTitleCaseless(title);
    return value ? value->dayNightUUID() : QString(QLatin1String(""));
}

// Relies on dayNightUUIDForTitle giving an empty string for no match, so it ignores letter case in
// the same way. If that method ever gave something else for a missing title, this one would answer
// true for titles that are not there.
bool ProductionLookupLists::dayNightExistsForTitle(const QString &title)
{
    return !dayNightUUIDForTitle(title).isEmpty();
}
