/*
 * Declares one repeated group of operations for each kind of lookup record, together with the list
 * of that kind kept in memory. A caller loads records into a list it names, its own or the one an
 * accessor returns, and hands that list back to the matching release method. Searches by UUID or
 * title return single records and need no loaded list. The groups share no lists with one another,
 * so work on one kind leaves the kept lists of the others alone.
 */
#pragma once

// The lookup lists of a production (ISO, frame rate, shutter angle, f/T-stop, film stock, colour
// temperature, select, camera, camera mode, shot look, take and character types; INT/EXT and DAY/NIGHT), each
// also held in a list the production keeps while it is open.
// One family of the operations of Production (Production.h), which derives from it.

#include "platform/data/Record.h"
#include "platform/data/production/ProductionFamily.h"

class Production;
// The record classes are only declared here, which is enough for references and shared pointers.
// Code that reads a record's fields has to include that record's own header, as the .cpp does for
// each of them.
class CameraModeType;
class CameraType;
class CharacterType;
class ColorTemperatureType;
class DayNight;
class FOrTStopType;
class FilmStockType;
class FrameRateType;
class ISOType;
class IntExt;
class SelectType;
class ShotLookType;
class ShutterAngleType;
class TakeType;

// The class passes itself to ProductionFamily as the template argument, the usual way for a base
// to know its derived type without virtual calls. A new lookup list needs its group of methods
// here, a member below, and a column name in the .cpp.
class ProductionLookupLists : public ProductionFamily<ProductionLookupLists> {
public:
    // ---- lookup lists ----
    // ISOType
    void retainISOTypesAll(RecordList<ISOType> &list);
    // Takes the list that retainISOTypesAll filled. Pass true for alsoDeleting only when the
    // records are meant to be deleted too, not merely let go.
    void releaseISOTypesAlsoDeleting(RecordList<ISOType> &list, bool alsoDeleting);
    std::shared_ptr<ISOType> getISOTypeForUUID(const QString &uuid);
    // Meant for placing a new entry at the end: add one to the result. It reports the present
    // maximum and reserves nothing, so two calls without a save in between can give the same
    // number.
    qint64 maxISOTypeSortOrder();
    // The result shares ownership of the record, so it stays valid for as long as the caller holds
    // the pointer. It is null when no entry has that title.
    std::shared_ptr<ISOType> isoTypeForTitle(const QString &title);
    // Worth asking before an entry is deleted, since records refer to it by UUID. The answer is
    // for the moment of the call only.
    bool isoTypeInUseforUUID(const QString &uuid);
    // Gives the list itself and not a copy, so changes made through the reference are seen by
    // everyone who uses the production's list. The reference must not outlive the production. The
    // accessors of the other groups work alike.
    RecordList<ISOType> &iSOTypes() { return iSOTypes_; }

    // FrameRateType
    void retainFrameRateTypesAll(RecordList<FrameRateType> &list);
    void releaseFrameRateTypesAlsoDeleting(RecordList<FrameRateType> &list, bool alsoDeleting);
    std::shared_ptr<FrameRateType> getFrameRateTypeForUUID(const QString &uuid);
    qint64 maxFrameRateTypeSortOrder();
    std::shared_ptr<FrameRateType> frameRateTypeForTitle(const QString &title);
    bool frameRateTypeInUseforUUID(const QString &uuid);
    RecordList<FrameRateType> &frameRateTypes() { return frameRateTypes_; }

    // ShutterAngleType
    void retainShutterAngleTypesAll(RecordList<ShutterAngleType> &list);
    void releaseShutterAngleTypesAlsoDeleting(RecordList<ShutterAngleType> &list, bool alsoDeleting);
    std::shared_ptr<ShutterAngleType> getShutterAngleTypeForUUID(const QString &uuid);
    qint64 maxShutterAngleTypeSortOrder();
    std::shared_ptr<ShutterAngleType> shutterAngleTypeForTitle(const QString &title);
    // Also true for an angle that no record uses but that is the production's default, so such an
    // angle cannot be treated as free.
    bool shutterAngleTypeInUseforUUID(const QString &uuid);
    RecordList<ShutterAngleType> &shutterAngleTypes() { return shutterAngleTypes_; }

    // FOrTStopType
    void retainFOrTStopTypesAll(RecordList<FOrTStopType> &list);
    void releaseFOrTStopTypesAlsoDeleting(RecordList<FOrTStopType> &list, bool alsoDeleting);
    std::shared_ptr<FOrTStopType> getFOrTStopTypeForUUID(const QString &uuid);
    qint64 maxFOrTStopTypeSortOrder();
    std::shared_ptr<FOrTStopType> fOrTStopTypeForTitle(const QString &title);
    bool fOrTStopTypeInUseforUUID(const QString &uuid);
    RecordList<FOrTStopType> &fOrTStopTypes() { return fOrTStopTypes_; }

    // FilmStockType
    void retainFilmStockTypesAll(RecordList<FilmStockType> &list);
    void releaseFilmStockTypesAlsoDeleting(RecordList<FilmStockType> &list, bool alsoDeleting);
    std::shared_ptr<FilmStockType> getFilmStockTypeForUUID(const QString &uuid);
    qint64 maxFilmStockTypeSortOrder();
    std::shared_ptr<FilmStockType> filmStockTypeForTitle(const QString &title);
    bool filmStockTypeInUseforUUID(const QString &uuid);
    // Calling this does not load anything: it returns the list as it stands, which is empty until
    // something fills it.
    RecordList<FilmStockType> &filmStockTypes() { return filmStockTypes_; }

    // ColorTemperatureType
    void retainColorTemperatureTypesAll(RecordList<ColorTemperatureType> &list);
    void releaseColorTemperatureTypesAlsoDeleting(RecordList<ColorTemperatureType> &list, bool alsoDeleting);
    std::shared_ptr<ColorTemperatureType> getColorTemperatureTypeForUUID(const QString &uuid);
    qint64 maxColorTemperatureTypeSortOrder();
    std::shared_ptr<ColorTemperatureType> colorTemperatureTypeForTitle(const QString &title);
    bool colorTemperatureTypeInUseforUUID(const QString &uuid);
    RecordList<ColorTemperatureType> &colorTemperatureTypes() { return colorTemperatureTypes_; }

    // SelectType
    void retainSelectTypesAll(RecordList<SelectType> &list);
    void releaseSelectTypesAlsoDeleting(RecordList<SelectType> &list, bool alsoDeleting);
    std::shared_ptr<SelectType> getSelectTypeForUUID(const QString &uuid);
    qint64 maxSelectTypeSortOrder();
    std::shared_ptr<SelectType> selectTypeForTitle(const QString &title);
    bool selectTypeInUseforUUID(const QString &uuid);
    RecordList<SelectType> &selectTypes() { return selectTypes_; }

    // CameraType
    void retainCameraTypesAll(RecordList<CameraType> &list);
    void releaseCameraTypesAlsoDeleting(RecordList<CameraType> &list, bool alsoDeleting);
    std::shared_ptr<CameraType> getCameraTypeForUUID(const QString &uuid);
    qint64 maxCameraTypeSortOrder();
    std::shared_ptr<CameraType> cameraTypeForTitle(const QString &title);
    // Spelled with a capital F in "For", where most of the other checks have "forUUID" in small
    // letters. A search for one spelling misses the other.
    bool cameraTypeInUseForUUID(const QString &uuid);
    RecordList<CameraType> &cameraTypes() { return cameraTypes_; }

    // CameraModeType
    void retainCameraModeTypesAll(RecordList<CameraModeType> &list);
    void releaseCameraModeTypesAlsoDeleting(RecordList<CameraModeType> &list, bool alsoDeleting);
    std::shared_ptr<CameraModeType> getCameraModeTypeForUUID(const QString &uuid);
    qint64 maxCameraModeTypeSortOrder();
    std::shared_ptr<CameraModeType> cameraModeTypeForTitle(const QString &title);
    bool cameraModeTypeInUseforUUID(const QString &uuid);
    RecordList<CameraModeType> &cameraModeTypes() { return cameraModeTypes_; }

    // ShotLookType
    void retainShotLookTypesAll(RecordList<ShotLookType> &list);
    void releaseShotLookTypesAlsoDeleting(RecordList<ShotLookType> &list, bool alsoDeleting);
    std::shared_ptr<ShotLookType> getShotLookTypeForUUID(const QString &uuid);
    // Concerns places in the list, not zones: SortOrder has no upper limit here, while a zone runs
    // from 1 to 5.
    qint64 maxShotLookTypeSortOrder();
    // firstZoneForShootLooks: the zone (1 to 5) a camera line takes when its shot look gives none: that of
    // the first shot look in the list's order that has one, else 1.
    qint64 firstZoneForShootLooks();
    std::shared_ptr<ShotLookType> shotLookTypeForTitle(const QString &title);
    bool shotLookTypeInUseforUUID(const QString &uuid);
    RecordList<ShotLookType> &shotLookTypes() { return shotLookTypes_; }

    // TakeType
    void retainTakeTypesAll(RecordList<TakeType> &list);
    void releaseTakeTypesAlsoDeleting(RecordList<TakeType> &list, bool alsoDeleting);
    std::shared_ptr<TakeType> getTakeTypeForUUID(const QString &uuid);
    qint64 maxTakeTypeSortOrder();
    std::shared_ptr<TakeType> takeTypeForTitle(const QString &title);
    bool takeTypeInUseforUUID(const QString &uuid);
    RecordList<TakeType> &takeTypes() { return takeTypes_; }

    // CharacterType
    void retainCharacterTypesAll(RecordList<CharacterType> &list);
    void releaseCharacterTypesAlsoDeleting(RecordList<CharacterType> &list, bool alsoDeleting);
    std::shared_ptr<CharacterType> getCharacterTypeForUUID(const QString &uuid);
    qint64 maxCharacterTypeSortOrder();
    std::shared_ptr<CharacterType> characterTypeForTitle(const QString &title);
    // This check and the ones for INT/EXT and DAY/NIGHT repeat the type in their names; they take
    // the same plain UUID as the rest.
    bool characterTypeInUseForCharacterTypeUUID(const QString &uuid);
    RecordList<CharacterType> &characterTypes() { return characterTypes_; }

    // IntExt
    void retainIntExtsAll(RecordList<IntExt> &list);
    void releaseIntExtsAlsoDeleting(RecordList<IntExt> &list, bool alsoDeleting);
    std::shared_ptr<IntExt> getIntExtForUUID(const QString &uuid);
    qint64 maxIntExtSortOrder();
    std::shared_ptr<IntExt> intExtForTitle(const QString &title);
    bool intExtInUseForIntExtUUID(const QString &uuid);
    RecordList<IntExt> &intExts() { return intExts_; }

    // DayNight
    void retainDayNightsAll(RecordList<DayNight> &list);
    void releaseDayNightsAlsoDeleting(RecordList<DayNight> &list, bool alsoDeleting);
    std::shared_ptr<DayNight> getDayNightForUUID(const QString &uuid);
    qint64 maxDayNightSortOrder();
    // Matches the title as written. For text whose capitals may vary, use
    // dayNightForTitleCaseless.
    std::shared_ptr<DayNight> dayNightForTitle(const QString &title);
    bool dayNightInUseForDayNightUUID(const QString &uuid);
    RecordList<DayNight> &dayNights() { return dayNights_; }
    // Ignores the case of the letters A to Z only. It is the basis of the two methods below, so a
    // change to its matching changes their answers as well.
    std::shared_ptr<DayNight> dayNightForTitleCaseless(const QString &title);
    // The UUID of the DAY/NIGHT value with that title (letter case aside), or "".
    QString dayNightUUIDForTitle(const QString &title);
    // Runs the same search as dayNightUUIDForTitle and throws the UUID away. A caller who needs
    // the UUID as well should call that method alone and test for an empty result, which saves a
    // query.
    bool dayNightExistsForTitle(const QString &title);

protected:
    // Protected and not virtual: the class is destroyed only as the base of a derived object, and
    // deleting through a pointer to this class does not compile.
    ~ProductionLookupLists() = default;

    // The lists are protected, so derived classes can reach them directly, while other code goes
    // through the accessors. Each is the list that the release method of its kind passes to
    // releaseRecords.
    RecordList<ISOType> iSOTypes_;
    RecordList<FrameRateType> frameRateTypes_;
    RecordList<ShutterAngleType> shutterAngleTypes_;
    RecordList<FOrTStopType> fOrTStopTypes_;
    RecordList<FilmStockType> filmStockTypes_;
    RecordList<ColorTemperatureType> colorTemperatureTypes_;
    RecordList<SelectType> selectTypes_;
    RecordList<CameraType> cameraTypes_;
    RecordList<CameraModeType> cameraModeTypes_;
    RecordList<ShotLookType> shotLookTypes_;
    RecordList<TakeType> takeTypes_;
    RecordList<CharacterType> characterTypes_;
    RecordList<IntExt> intExts_;
    RecordList<DayNight> dayNights_;
};
