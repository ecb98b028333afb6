/*
 * Puts a named method in front of the shared query templates for the questions asked of the master
 * database. An inline method supplies a record type, a condition with its bound values and an
 * order, and passes them on with the connection in db_. Methods that fill a list take it from the
 * caller by reference; the matching release method later gets that list and a flag for deleting.
 * Both constructors open the connection before they return, so queries need no separate open step.
 * The class keeps no results itself, so a repeated call runs its query helper again.
 */
#pragma once

// The user's master database: master settings, saved people, report settings and the master lookup lists.
// Made once per run with MasterData(scheduleSystemUserUUID): the first time it creates the database file in
// the user's data folder and records its path under the user default "QXPickListsFileLocation%@" (with the
// application's name); later runs open the recorded file. Master records are inserted with
// record->insertIntoDatabase(masterData.database(), true); their changes are not logged.

#include "platform/data/Record.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/MasterActor.h"
#include "platform/data/records/MasterAttachment.h"
#include "platform/data/records/MasterCameraModeType.h"
#include "platform/data/records/MasterCameraType.h"
#include "platform/data/records/MasterCharacterType.h"
#include "platform/data/records/MasterColorTemperatureType.h"
#include "platform/data/records/MasterDayNight.h"
#include "platform/data/records/MasterDepartment.h"
#include "platform/data/records/MasterDepartmentParticipantTitle.h"
#include "platform/data/records/MasterFOrTStopType.h"
#include "platform/data/records/MasterFilmStockType.h"
#include "platform/data/records/MasterFrameRateType.h"
#include "platform/data/records/MasterISOType.h"
#include "platform/data/records/MasterIntExt.h"
#include "platform/data/records/MasterKorvaneReport.h"
#include "platform/data/records/MasterKorvaneReportStyle.h"
#include "platform/data/records/MasterKorvaneReportStyleField.h"
#include "platform/data/records/MasterParticipant.h"
#include "platform/data/records/MasterReportSetting.h"
#include "platform/data/records/MasterSelectType.h"
#include "platform/data/records/MasterShotLookType.h"
#include "platform/data/records/MasterShutterAngleType.h"
#include "platform/data/records/MasterTakeType.h"

// Copying a MasterData copies the shared pointer, so the copies work on one connection, and
// Database's rule of one thread at a time covers them together.
class MasterData {
public:
    // Opens (or makes) the user's master database. Throws DatabaseError when it cannot be opened.
    // initWithScheduleSystemUserUUID:
    explicit MasterData(const QString &scheduleSystemUserUUID);
    // Opens the master database at a given path (made when missing), without touching user defaults.
    MasterData(const QString &scheduleSystemUserUUID, const QString &path);

    // Shared ownership: the connection stays open while a caller still holds this pointer, even
    // after the MasterData is gone. It is set by both constructors, which throw if the open fails.
    std::shared_ptr<Database> database() const { return db_; }
    QString scheduleSystemUserUUID() const { return scheduleSystemUserUUID_; }
    // Full path of the database file; the master data folder is its folder.
    QString path() const;

    // The user-defaults key of the master database's path: "QXPickListsFileLocation" + the application's
    // name.
    static QString fileLocationDefaultsKey();
    // Where a new master database goes: "<the user's data folder>/Master Data/Master.korvanemd".
    static QString defaultPath();

    // Master settings: text values; a missing key reads "".
    QString settingValueForKey(const QString &key);
    // The value comes first and the key second. Setting an existing key replaces its value;
    // setting a new one adds a row.
    void setSettingValueForKey(const QString &value, const QString &key);

    // ---- MasterParticipant ----
    void retainMasterParticipantsAll(RecordList<MasterParticipant> &list)
    {
        // The empty condition and empty value list select the whole table. People who share both
        // names have no further tie-break, so their relative order is not fixed.
        retainRecords(db(), list, {}, {}, QStringLiteral("LastName, FirstName"));
    }
    // Gets the list and the flag but no connection, unlike the retain method; alsoDeleting is
    // passed on unchanged.
    void releaseMasterParticipantsAlsoDeleting(RecordList<MasterParticipant> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    // The record type has to be spelled out here, because neither argument names it; retainRecords
    // can take it from the type of the list.
    std::shared_ptr<MasterParticipant> getMasterParticipantForUUID(const QString &uuid)
    {
        return getRecordForUUID<MasterParticipant>(db(), uuid);
    }
    // Account user UUIDs compare without regard to letter case; "" finds nobody.
    std::shared_ptr<MasterParticipant> getMasterParticipantForScheduleSystemUserUUID(const QString &uuid)
    {
        // Without this test the condition would become = '' and could return a person whose
        // account field is empty text.
        if (uuid.isEmpty())
            return nullptr;
        // COLLATE NOCASE on the right-hand operand governs the whole comparison, so it overrides
        // the collation of the column. It folds ASCII letters only, which is enough for the
        // hexadecimal digits of a UUID.
        return getRecordWhere<MasterParticipant>(
            db(), QStringLiteral("ScheduleSystemUserUUID = ? COLLATE NOCASE"), {uuid});
    }

    // ---- MasterReportSetting ----
    std::shared_ptr<MasterReportSetting> getMasterReportSettingForReportName(const QString &reportName)
    {
        // The condition sets no order, so where a report has several settings use
        // retainMasterReportSettingForReportName to get them all in a defined order.
        return getRecordWhere<MasterReportSetting>(db(), QStringLiteral("ReportName = ?"), {reportName});
    }
    // retainMasterReportSetting:forReportName: (the report's records, oldest first)
    void retainMasterReportSettingForReportName(RecordList<MasterReportSetting> &list,
                                                const QString &reportName)
    {
        // SQLite normally numbers a new row one above the highest rowid, so ascending rowid
        // follows insertion: rows 4, 7 and 8 come back in that order. The table must keep its
        // rowid for this query to work.
        retainRecords(db(), list, QStringLiteral("ReportName = ?"), {reportName}, QStringLiteral("rowid"));
    }
    void retainMasterReportSettingsAll(RecordList<MasterReportSetting> &list)
    {
        // Sorted by report name alone, so several settings of one report stand together but in no
        // fixed order among themselves.
        retainRecords(db(), list, {}, {}, QStringLiteral("ReportName"));
    }
    void releaseMasterReportSettingsAlsoDeleting(RecordList<MasterReportSetting> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }

    // ---- report layouts ----
    // retainMasterKorvaneReportStyles:forReportStyleType:
    void retainMasterKorvaneReportStylesForReportStyleType(RecordList<MasterKorvaneReportStyle> &list,
                                                           qint64 type)
    {
        // The rowid settles equal titles, so two layouts of the same name keep the same places
        // from one call to the next.
        retainRecords(db(), list, QStringLiteral("ReportStyleType = ?"), {type},
                      QStringLiteral("Title, rowid"));
    }
    // retainMasterKorvaneReportStyles:forTitle:forReportStyleType: (exactly that title)
    void retainMasterKorvaneReportStylesForTitleForReportStyleType(RecordList<MasterKorvaneReportStyle> &list,
                                                                   const QString &title, qint64 type)
    {
        // The bound values follow the order of the question marks: title first, then type.
        // Swapping them would compare the title column with a number and find nothing useful.
        retainRecords(db(), list, QStringLiteral("Title = ? AND ReportStyleType = ?"), {title, type},
                      QStringLiteral("rowid"));
    }
    void releaseMasterKorvaneReportStylesAlsoDeleting(RecordList<MasterKorvaneReportStyle> &list,
                                                      bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    std::shared_ptr<MasterKorvaneReportStyle> getMasterKorvaneReportStyleForUUID(const QString &uuid)
    {
        return getRecordForUUID<MasterKorvaneReportStyle>(db(), uuid);
    }
    // retainMasterKorvaneReportStyleFields:forMasterKorvaneReportStyleUUID:
    void retainMasterKorvaneReportStyleFieldsForMasterKorvaneReportStyleUUID(
        RecordList<MasterKorvaneReportStyleField> &list, const QString &masterKorvaneReportStyleUUID)
    {
        // Returns before the query, so the caller's list is left exactly as it was passed in.
        // Without this test the condition would look for fields whose style UUID is empty text.
        if (masterKorvaneReportStyleUUID.isEmpty())
            return;
        // Title plays no part here: fields come in rowid order, normally the order in which they
        // were inserted, so rewriting a style's fields in another sequence changes what this
        // returns.
        retainRecords(db(), list, QStringLiteral("MasterKorvaneReportStyleUUID = ?"),
                      {masterKorvaneReportStyleUUID}, QStringLiteral("rowid"));
    }
    void releaseMasterKorvaneReportStyleFieldsAlsoDeleting(RecordList<MasterKorvaneReportStyleField> &list,
                                                           bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    // retainMasterKorvaneReports:forAllowLayoutForReportType:
    void retainMasterKorvaneReportsForAllowLayoutForReportType(RecordList<MasterKorvaneReport> &list,
                                                               qint64 type)
    {
        // SortOrder counts only within one section and report type: a row with section 1, type 5,
        // order 9 comes before one with section 2, type 1, order 0.
        retainRecords(db(), list, QStringLiteral("AllowLayoutForReportType = ?"), {type},
                      QStringLiteral("Section, ReportType, SortOrder"));
    }
    void releaseMasterKorvaneReportsAlsoDeleting(RecordList<MasterKorvaneReport> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    std::shared_ptr<MasterKorvaneReport> getMasterKorvaneReportForUUID(const QString &uuid)
    {
        return getRecordForUUID<MasterKorvaneReport>(db(), uuid);
    }

    // ---- master lookup lists ----
    // MasterISOType
    void retainMasterISOTypesAll(RecordList<MasterISOType> &list)
    {
        // This group of five methods (whole list, release, by UUID, highest order, by title) is
        // repeated for each lookup type below, so a change of behaviour here usually has to be
        // made in the others too. Entries with equal SortOrder have no tie-break.
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
    }
    void releaseMasterISOTypesAlsoDeleting(RecordList<MasterISOType> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    // Finds by key rather than by title, so the reference holds when an entry is renamed.
    std::shared_ptr<MasterISOType> getMasterISOTypeForUUID(const QString &uuid)
    {
        return getRecordForUUID<MasterISOType>(db(), uuid);
    }
    // Gives the highest number in use, not the number of entries: with orders 1, 2 and 7 the
    // answer is 7, not 3. A new entry needs a larger value to sort last.
    qint64 maxMasterISOTypeSortOrder()
    {
        return maxOfColumn<MasterISOType>(db(), QStringLiteral("SortOrder"));
    }
    std::shared_ptr<MasterISOType> masterISOTypeForTitle(const QString &title)
    {
        // No COLLATE is given, so the column's own collation decides whether letter case matters;
        // under SQLite's default it does.
        return getRecordWhere<MasterISOType>(db(), QStringLiteral("Title = ?"), {title});
    }

    // MasterFrameRateType
    void retainMasterFrameRateTypesAll(RecordList<MasterFrameRateType> &list)
    {
        // The list's element type selects the table, so the positions are those of frame rates
        // alone; SortOrder 3 here has no relation to SortOrder 3 among the ISO types.
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
    }
    void releaseMasterFrameRateTypesAlsoDeleting(RecordList<MasterFrameRateType> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    std::shared_ptr<MasterFrameRateType> getMasterFrameRateTypeForUUID(const QString &uuid)
    {
        return getRecordForUUID<MasterFrameRateType>(db(), uuid);
    }
    qint64 maxMasterFrameRateTypeSortOrder()
    {
        return maxOfColumn<MasterFrameRateType>(db(), QStringLiteral("SortOrder"));
    }
    std::shared_ptr<MasterFrameRateType> masterFrameRateTypeForTitle(const QString &title)
    {
        // The search covers this one table, so the same title in another lookup list is not found
        // and does not clash.
        return getRecordWhere<MasterFrameRateType>(db(), QStringLiteral("Title = ?"), {title});
    }

    // MasterShutterAngleType
    void retainMasterShutterAngleTypesAll(RecordList<MasterShutterAngleType> &list)
    {
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
    }
    // Accepts only a list of this record type; passing the list of another lookup type does not
    // compile.
    void releaseMasterShutterAngleTypesAlsoDeleting(RecordList<MasterShutterAngleType> &list,
                                                    bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    std::shared_ptr<MasterShutterAngleType> getMasterShutterAngleTypeForUUID(const QString &uuid)
    {
        return getRecordForUUID<MasterShutterAngleType>(db(), uuid);
    }
    qint64 maxMasterShutterAngleTypeSortOrder()
    {
        return maxOfColumn<MasterShutterAngleType>(db(), QStringLiteral("SortOrder"));
    }
    std::shared_ptr<MasterShutterAngleType> masterShutterAngleTypeForTitle(const QString &title)
    {
        // The title is bound as a value and never joined into the SQL, so quotes or degree signs
        // in it need no escaping.
        return getRecordWhere<MasterShutterAngleType>(db(), QStringLiteral("Title = ?"), {title});
    }

    // MasterFOrTStopType
    void retainMasterFOrTStopTypesAll(RecordList<MasterFOrTStopType> &list)
    {
        // Sorting by the stored number matters for titles that look like numbers: as text "11"
        // would come before "2.8", while SortOrder keeps whatever sequence was saved.
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
    }
    void releaseMasterFOrTStopTypesAlsoDeleting(RecordList<MasterFOrTStopType> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    std::shared_ptr<MasterFOrTStopType> getMasterFOrTStopTypeForUUID(const QString &uuid)
    {
        return getRecordForUUID<MasterFOrTStopType>(db(), uuid);
    }
    qint64 maxMasterFOrTStopTypeSortOrder()
    {
        // Compares the stored positions, not the stop values in the titles.
        return maxOfColumn<MasterFOrTStopType>(db(), QStringLiteral("SortOrder"));
    }
    std::shared_ptr<MasterFOrTStopType> masterFOrTStopTypeForTitle(const QString &title)
    {
        return getRecordWhere<MasterFOrTStopType>(db(), QStringLiteral("Title = ?"), {title});
    }

    // MasterFilmStockType
    void retainMasterFilmStockTypesAll(RecordList<MasterFilmStockType> &list)
    {
        // The list has no filter, so a caller that wants only some film stocks has to choose among
        // the entries itself.
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
    }
    void releaseMasterFilmStockTypesAlsoDeleting(RecordList<MasterFilmStockType> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    std::shared_ptr<MasterFilmStockType> getMasterFilmStockTypeForUUID(const QString &uuid)
    {
        return getRecordForUUID<MasterFilmStockType>(db(), uuid);
    }
    // Reading the maximum reserves nothing: two callers that read it before either inserts get the
    // same number, and their entries would then tie in the list.
    qint64 maxMasterFilmStockTypeSortOrder()
    {
        return maxOfColumn<MasterFilmStockType>(db(), QStringLiteral("SortOrder"));
    }
    std::shared_ptr<MasterFilmStockType> masterFilmStockTypeForTitle(const QString &title)
    {
        return getRecordWhere<MasterFilmStockType>(db(), QStringLiteral("Title = ?"), {title});
    }

    // MasterColorTemperatureType
    void retainMasterColorTemperatureTypesAll(RecordList<MasterColorTemperatureType> &list)
    {
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
    }
    void releaseMasterColorTemperatureTypesAlsoDeleting(RecordList<MasterColorTemperatureType> &list,
                                                        bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    std::shared_ptr<MasterColorTemperatureType> getMasterColorTemperatureTypeForUUID(const QString &uuid)
    {
        // The key is passed on as given, with no change of letter case here, unlike the account
        // UUID lookup for participants, which asks for NOCASE.
        return getRecordForUUID<MasterColorTemperatureType>(db(), uuid);
    }
    qint64 maxMasterColorTemperatureTypeSortOrder()
    {
        return maxOfColumn<MasterColorTemperatureType>(db(), QStringLiteral("SortOrder"));
    }
    std::shared_ptr<MasterColorTemperatureType> masterColorTemperatureTypeForTitle(const QString &title)
    {
        // Under the default collation "5600K" and "5600k" are two different titles, so this finds
        // only the spelling that was stored.
        return getRecordWhere<MasterColorTemperatureType>(db(), QStringLiteral("Title = ?"), {title});
    }

    // MasterSelectType
    void retainMasterSelectTypesAll(RecordList<MasterSelectType> &list)
    {
        // Renumbering SortOrder in the table changes this sequence at the next call; a list filled
        // earlier is not refilled from here.
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
    }
    void releaseMasterSelectTypesAlsoDeleting(RecordList<MasterSelectType> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    std::shared_ptr<MasterSelectType> getMasterSelectTypeForUUID(const QString &uuid)
    {
        return getRecordForUUID<MasterSelectType>(db(), uuid);
    }
    qint64 maxMasterSelectTypeSortOrder()
    {
        // The result is 64-bit like the column's integers in SQLite; storing it in an int could
        // cut a large value short.
        return maxOfColumn<MasterSelectType>(db(), QStringLiteral("SortOrder"));
    }
    std::shared_ptr<MasterSelectType> masterSelectTypeForTitle(const QString &title)
    {
        return getRecordWhere<MasterSelectType>(db(), QStringLiteral("Title = ?"), {title});
    }

    // MasterCameraType
    void retainMasterCameraTypesAll(RecordList<MasterCameraType> &list)
    {
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
    }
    void releaseMasterCameraTypesAlsoDeleting(RecordList<MasterCameraType> &list, bool alsoDeleting)
    {
        // The caller decides through alsoDeleting; a list taken only for display should be
        // released with false.
        releaseRecords(list, alsoDeleting);
    }
    std::shared_ptr<MasterCameraType> getMasterCameraTypeForUUID(const QString &uuid)
    {
        return getRecordForUUID<MasterCameraType>(db(), uuid);
    }
    qint64 maxMasterCameraTypeSortOrder()
    {
        return maxOfColumn<MasterCameraType>(db(), QStringLiteral("SortOrder"));
    }
    std::shared_ptr<MasterCameraType> masterCameraTypeForTitle(const QString &title)
    {
        // Camera types and camera modes are separate tables, so a mode's title is not found by
        // this method.
        return getRecordWhere<MasterCameraType>(db(), QStringLiteral("Title = ?"), {title});
    }

    // MasterCameraModeType
    void retainMasterCameraModeTypesAll(RecordList<MasterCameraModeType> &list)
    {
        // Fills a list of modes across all cameras; nothing in the query ties a mode to a camera
        // type.
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
    }
    void releaseMasterCameraModeTypesAlsoDeleting(RecordList<MasterCameraModeType> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    std::shared_ptr<MasterCameraModeType> getMasterCameraModeTypeForUUID(const QString &uuid)
    {
        return getRecordForUUID<MasterCameraModeType>(db(), uuid);
    }
    qint64 maxMasterCameraModeTypeSortOrder()
    {
        // Depends on the SortOrder column by name, as the list method above does, so renaming the
        // column means changing both.
        return maxOfColumn<MasterCameraModeType>(db(), QStringLiteral("SortOrder"));
    }
    std::shared_ptr<MasterCameraModeType> masterCameraModeTypeForTitle(const QString &title)
    {
        return getRecordWhere<MasterCameraModeType>(db(), QStringLiteral("Title = ?"), {title});
    }

    // MasterShotLookType
    void retainMasterShotLookTypesAll(RecordList<MasterShotLookType> &list)
    {
        // As SortOrder is the only sort key, renaming a look does not move it in the list.
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
    }
    void releaseMasterShotLookTypesAlsoDeleting(RecordList<MasterShotLookType> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    std::shared_ptr<MasterShotLookType> getMasterShotLookTypeForUUID(const QString &uuid)
    {
        return getRecordForUUID<MasterShotLookType>(db(), uuid);
    }
    qint64 maxMasterShotLookTypeSortOrder()
    {
        return maxOfColumn<MasterShotLookType>(db(), QStringLiteral("SortOrder"));
    }
    std::shared_ptr<MasterShotLookType> masterShotLookTypeForTitle(const QString &title)
    {
        // The title is used as passed, with no trimming, so a trailing space makes it a different
        // title under the default collation.
        return getRecordWhere<MasterShotLookType>(db(), QStringLiteral("Title = ?"), {title});
    }

    // MasterTakeType
    void retainMasterTakeTypesAll(RecordList<MasterTakeType> &list)
    {
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
    }
    void releaseMasterTakeTypesAlsoDeleting(RecordList<MasterTakeType> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    // Returns a shared pointer, so the caller can keep the record after this call without keeping
    // a list.
    std::shared_ptr<MasterTakeType> getMasterTakeTypeForUUID(const QString &uuid)
    {
        return getRecordForUUID<MasterTakeType>(db(), uuid);
    }
    qint64 maxMasterTakeTypeSortOrder()
    {
        return maxOfColumn<MasterTakeType>(db(), QStringLiteral("SortOrder"));
    }
    std::shared_ptr<MasterTakeType> masterTakeTypeForTitle(const QString &title)
    {
        // The condition names only the title, so if two take types share one, nothing here says
        // which of them is meant.
        return getRecordWhere<MasterTakeType>(db(), QStringLiteral("Title = ?"), {title});
    }

    // MasterCharacterType
    void retainMasterCharacterTypesAll(RecordList<MasterCharacterType> &list)
    {
        // Returns every character type; the duplicate check further down,
        // masterCharacterTypeExistsWithTitleExceptUUID, asks the same table without filling a
        // list.
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
    }
    void releaseMasterCharacterTypesAlsoDeleting(RecordList<MasterCharacterType> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    std::shared_ptr<MasterCharacterType> getMasterCharacterTypeForUUID(const QString &uuid)
    {
        return getRecordForUUID<MasterCharacterType>(db(), uuid);
    }
    qint64 maxMasterCharacterTypeSortOrder()
    {
        return maxOfColumn<MasterCharacterType>(db(), QStringLiteral("SortOrder"));
    }
    std::shared_ptr<MasterCharacterType> masterCharacterTypeForTitle(const QString &title)
    {
        // Stricter than masterCharacterTypeExistsWithTitleExceptUUID, which ignores ASCII case:
        // under the default collation "hero" can be reported there as taken by "Hero" while this
        // lookup finds nothing.
        return getRecordWhere<MasterCharacterType>(db(), QStringLiteral("Title = ?"), {title});
    }

    // MasterIntExt
    void retainMasterIntExtsAll(RecordList<MasterIntExt> &list)
    {
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
    }
    void releaseMasterIntExtsAlsoDeleting(RecordList<MasterIntExt> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    std::shared_ptr<MasterIntExt> getMasterIntExtForUUID(const QString &uuid)
    {
        return getRecordForUUID<MasterIntExt>(db(), uuid);
    }
    // Takes the whole table, since the interior and exterior entries form a single sequence.
    qint64 maxMasterIntExtSortOrder() { return maxOfColumn<MasterIntExt>(db(), QStringLiteral("SortOrder")); }
    std::shared_ptr<MasterIntExt> masterIntExtForTitle(const QString &title)
    {
        // An empty title is not turned away here: it is compared like any other and can match an
        // entry whose title is empty text.
        return getRecordWhere<MasterIntExt>(db(), QStringLiteral("Title = ?"), {title});
    }

    // MasterDayNight
    void retainMasterDayNightsAll(RecordList<MasterDayNight> &list)
    {
        // The order is the saved one, so entries for times of day follow the clock only if their
        // numbers do.
        retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
    }
    void releaseMasterDayNightsAlsoDeleting(RecordList<MasterDayNight> &list, bool alsoDeleting)
    {
        releaseRecords(list, alsoDeleting);
    }
    std::shared_ptr<MasterDayNight> getMasterDayNightForUUID(const QString &uuid)
    {
        return getRecordForUUID<MasterDayNight>(db(), uuid);
    }
    qint64 maxMasterDayNightSortOrder()
    {
        return maxOfColumn<MasterDayNight>(db(), QStringLiteral("SortOrder"));
    }
    std::shared_ptr<MasterDayNight> masterDayNightForTitle(const QString &title)
    {
        return getRecordWhere<MasterDayNight>(db(), QStringLiteral("Title = ?"), {title});
    }
    // Tells whether another character type already has this title; uuid names the one being
    // edited, so an entry does not clash with itself.
    bool masterCharacterTypeExistsWithTitleExceptUUID(const QString &title, const QString &uuid)
    {
        // COLLATE binds more tightly than AND, so NOCASE covers only the title. With uuid "" the
        // second part is true for any row with a non-empty key, so the whole table is checked; a
        // NULL there would make the comparison NULL and match no row.
        return anyRecords<MasterCharacterType>(
            db(), QStringLiteral("Title = ? COLLATE NOCASE AND MasterCharacterTypeUUID <> ?"), {title, uuid});
    }

    // ---- Crew: master departments, their titles, saved people and their photos ----
    void retainMasterDepartmentsAll(RecordList<MasterDepartment> &list);
    // retainMasterDepartment:forTitle: (exactly that title)
    void retainMasterDepartmentForTitle(RecordList<MasterDepartment> &list, const QString &title);
    void releaseMasterDepartmentsAlsoDeleting(RecordList<MasterDepartment> &list, bool alsoDeleting);
    std::shared_ptr<MasterDepartment> getMasterDepartmentForUUID(const QString &uuid);
    qint64 maxMasterDepartmentSortOrder();
    // Titles compare without regard to letter case.
    bool masterDepartmentExistsWithTitleExceptForMasterDepartmentUUID(const QString &title,
                                                                      const QString &uuid);
    // Deletes the master department with its titles, in one transaction.
    void deleteMasterDepartmentUUID(const QString &uuid);
    // Every other master department (all of them when exceptUUID is "") loses that back-of-call-sheet column.
    void
    clearMasterDepartmentsWithCallSheetBackColumnExceptForMasterDepartmentUUID(qint64 column,
                                                                               const QString &exceptUUID);
    void retainMasterDepartmentParticipantTitlesForMasterDepartmentUUID(
        RecordList<MasterDepartmentParticipantTitle> &list, const QString &masterDepartmentUUID);
    void
    releaseMasterDepartmentParticipantTitlesAlsoDeleting(RecordList<MasterDepartmentParticipantTitle> &list,
                                                         bool alsoDeleting);
    std::shared_ptr<MasterDepartmentParticipantTitle>
    getMasterDepartmentParticipantTitleForUUID(const QString &uuid);
    // Takes the department as its scope, where maxMasterDepartmentSortOrder takes none: titles are
    // numbered per department, departments across the table.
    qint64 maxSortOrderInMasterDepartmentUUID(const QString &masterDepartmentUUID);
    // masterDepartmentParticipantTitleExistsWithTitle:inMasterDepartmentUUID:exceptForMasterDepartmentParticipantTitleUUID:
    bool masterDepartmentParticipantTitleExistsWithTitleInMasterDepartmentUUID(
        const QString &title, const QString &masterDepartmentUUID, const QString &exceptUUID);
    // E-mail addresses compare without regard to letter case; an empty address is never held.
    bool masterParticipantExistsWithEmailAddress(const QString &emailAddress);
    std::shared_ptr<MasterAttachment> getMasterAttachmentForUUID(const QString &uuid);

    // ---- MasterActor (cast) ----
    // retainMasterActorsAll: by last and first name.
    void retainMasterActorsAll(RecordList<MasterActor> &list);
    void releaseMasterActorsAlsoDeleting(RecordList<MasterActor> &list, bool alsoDeleting);
    std::shared_ptr<MasterActor> getMasterActorForUUID(const QString &uuid);
    // retainMasterAttachments:forEntityUUID:
    void retainMasterAttachmentsForEntityUUID(RecordList<MasterAttachment> &list, const QString &entityUUID);
    void releaseMasterAttachmentsAlsoDeleting(RecordList<MasterAttachment> &list, bool alsoDeleting);

private:
    // Hands the inline methods the same pointer as database(), and const lets them share it
    // without being able to replace db_.
    std::shared_ptr<Database> db() const { return db_; }
    // Called from both constructors and nowhere else in the class's opening code; an exception
    // from it leaves no MasterData behind.
    void openAt(const QString &path);

    // Kept for callers to read. It does not choose the file: the defaults key is built from the
    // application's name, so a different user UUID opens the same recorded database.
    QString scheduleSystemUserUUID_;
    std::shared_ptr<Database> db_;
};
