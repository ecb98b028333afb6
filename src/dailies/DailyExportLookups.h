/*
 * Answers an export's repeated questions from hash tables keyed by UUID, so a long list of clips
 * asks the production once for each distinct record. A formatter makes one Lookups, passes it the
 * UUIDs found on its clips and turns the results into text with titleOf or episodeScene. An entry
 * is never read again or dropped, so the object should live no longer than one export.
 */
#pragma once

// What the day's export files share: the lookup records they name again and again, read once per export.

#include "platform/data/Production.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/ColorTemperatureType.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/FOrTStopType.h"
#include "platform/data/records/FrameRateType.h"
#include "platform/data/records/ISOType.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SelectType.h"
#include "platform/data/records/ShutterAngleType.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/Unit.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <memory>

namespace DailyExports {

// A null record gives an empty string, so the result of a getter can be passed straight in without
// a check.
template <class T> QString titleOf(const std::shared_ptr<T> &record)
{
    return record ? record->title() : QString();
}

// The lookup records an export names again and again (the same lens stop, roll or scene on many clips), each
// read from the file once per export.
class Lookups {
public:
    // Keeps a reference, so the production must outlive this object.
    explicit Lookups(Production &production) : production_(production) {}

    // Like the getters below, it names its own table and the read to use on a miss. The lambda may
    // capture uuid by reference because cached() runs it before returning.
    std::shared_ptr<ShutterAngleType> getShutterAngleTypeForUUID(const QString &uuid)
    {
        return cached(shutterAngleType_, uuid, [&] { return production_.getShutterAngleTypeForUUID(uuid); });
    }
    std::shared_ptr<FOrTStopType> getFOrTStopTypeForUUID(const QString &uuid)
    {
        return cached(fOrTStopType_, uuid, [&] { return production_.getFOrTStopTypeForUUID(uuid); });
    }
    std::shared_ptr<FrameRateType> getFrameRateTypeForUUID(const QString &uuid)
    {
        return cached(frameRateType_, uuid, [&] { return production_.getFrameRateTypeForUUID(uuid); });
    }
    std::shared_ptr<ISOType> getISOTypeForUUID(const QString &uuid)
    {
        return cached(iSOType_, uuid, [&] { return production_.getISOTypeForUUID(uuid); });
    }
    std::shared_ptr<ColorTemperatureType> getColorTemperatureTypeForUUID(const QString &uuid)
    {
        return cached(colorTemperatureType_, uuid,
                      [&] { return production_.getColorTemperatureTypeForUUID(uuid); });
    }
    std::shared_ptr<SelectType> getSelectTypeForUUID(const QString &uuid)
    {
        return cached(selectType_, uuid, [&] { return production_.getSelectTypeForUUID(uuid); });
    }
    std::shared_ptr<CameraRoll> getCameraRollForUUID(const QString &uuid)
    {
        return cached(cameraRoll_, uuid, [&] { return production_.getCameraRollForUUID(uuid); });
    }
    std::shared_ptr<Scene> getSceneForUUID(const QString &uuid)
    {
        return cached(scene_, uuid, [&] { return production_.getSceneForUUID(uuid); });
    }
    std::shared_ptr<Episode> getEpisodeForUUID(const QString &uuid)
    {
        return cached(episode_, uuid, [&] { return production_.getEpisodeForUUID(uuid); });
    }

    // The date of a shoot day ("yyyy-MM-dd", empty for none) and the title of the unit that holds it.
    QString dayDate(const StripBoardDay *day)
    {
        if (!day)
            return {};
        // An invalid date is stored as an empty string, so a day without a date is also asked for
        // once. After a miss, insert() returns the new entry's iterator, and one return serves
        // both cases.
        auto it = dayDates_.find(day->stripBoardDayUUID());
        if (it == dayDates_.end()) {
            const QDate date = production_.dateForStripBoardDayUUID(day->stripBoardDayUUID());
            it = dayDates_.insert(day->stripBoardDayUUID(),
                                  date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString());
        }
        return it.value();
    }
    QString dayUnitTitle(const StripBoardDay *day)
    {
        if (!day)
            return {};
        // Kept apart from the dates, so asking for a day's date does not also look up its unit. A
        // day without a unit is remembered as an empty title.
        auto it = dayUnits_.find(day->stripBoardDayUUID());
        if (it == dayUnits_.end()) {
            const auto unit = production_.unitForStripBoardDayUUID(day->stripBoardDayUUID());
            it = dayUnits_.insert(day->stripBoardDayUUID(),
                                  unit ? production_.titleForUnitUUID(unit->unitUUID()) : QString());
        }
        return it.value();
    }

private:
    QHash<QString, QString> dayDates_;
    QHash<QString, QString> dayUnits_;

    // The table is searched first and read() runs only on a miss: two calls with the same UUID
    // make one read. A null result is stored too, so a UUID without a record is not looked up on
    // every clip. The pointer is returned by value, so it stays good when a later insert
    // rearranges the table.
    template <class T, class Read>
    std::shared_ptr<T> cached(QHash<QString, std::shared_ptr<T>> &cache, const QString &uuid, Read read)
    {
        auto it = cache.find(uuid);
        if (it == cache.end())
            it = cache.insert(uuid, read());
        return it.value();
    }

    Production &production_;
    // One table for each record type, since the value types differ; a new getter needs its own
    // table here.
    QHash<QString, std::shared_ptr<ShutterAngleType>> shutterAngleType_;
    QHash<QString, std::shared_ptr<FOrTStopType>> fOrTStopType_;
    QHash<QString, std::shared_ptr<FrameRateType>> frameRateType_;
    QHash<QString, std::shared_ptr<ISOType>> iSOType_;
    QHash<QString, std::shared_ptr<ColorTemperatureType>> colorTemperatureType_;
    QHash<QString, std::shared_ptr<SelectType>> selectType_;
    QHash<QString, std::shared_ptr<CameraRoll>> cameraRoll_;
    QHash<QString, std::shared_ptr<Scene>> scene_;
    QHash<QString, std::shared_ptr<Episode>> episode_;
};

// The scene's number, or with `withEpisode` the number and its episode's number through `format` ("%1 (%2)").
inline QString episodeScene(Lookups &look, const Scene &scene, bool withEpisode, const char *format)
{
    if (!withEpisode)
        return scene.sceneNumber();
    // With the format "%1 (%2)", scene 12 of episode 3 gives "12 (3)"; when the episode is not
    // found the brackets stay, as "12 ()".
    const auto episode = look.getEpisodeForUUID(scene.episodeUUID());
    return QString::fromLatin1(format).arg(scene.sceneNumber(),
                                           episode ? episode->episodeNumber() : QString());
}

} // namespace DailyExports
