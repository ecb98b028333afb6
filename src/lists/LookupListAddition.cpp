/*
 * Decides whether a typed value belongs to one of seven production lists and, if it is missing,
 * asks the user and stores it. The kind is the key to everything: a column name is turned into a
 * kind, and parallel switches turn that kind into a title, a notification, a lookup and an
 * insertion. ask() looks the title up first, puts the question only when nothing is found, and
 * writes only after a yes. It posts nothing itself, so a caller that got an added item has to call
 * announce() afterwards.
 */
#include "lists/LookupListAddition.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/records/CameraModeType.h"
#include "platform/data/records/ColorTemperatureType.h"
#include "platform/data/records/FOrTStopType.h"
#include "platform/data/records/FrameRateType.h"
#include "platform/data/records/ISOType.h"
#include "platform/data/records/ShotLookType.h"
#include "platform/data/records/ShutterAngleType.h"
#include "ui/Alerts.h"

namespace {

// A new item of the list's kind, stored and kept in the production's list.
template <class T>
std::shared_ptr<Record> addItem(Production &p, RecordList<T> &cached, qint64 maxSortOrder,
                                const QString &title)
{
    // The new record goes last because its sort order is one above the maximum passed in: with a
    // highest order of 7 it gets 8. The caller reads that maximum as an argument, so before this
    // record exists.
    auto item = std::make_shared<T>();
    item->setProductionUUID(p.productionUUID());
    item->setTitle(title);
    item->setSortOrder(maxSortOrder + 1);
    if constexpr (std::is_same_v<T, ShotLookType>)
        item->setZone(5);
    // The row is inserted before the cached list takes the item. An exception leaving the insert
    // would skip the append, and the cache would not show an item that was never stored.
    item->insertIntoDatabase(p.database(), true);
    appendHeld(cached, item);
    return item;
}

} // namespace

std::optional<LookupListAddition::Kind> LookupListAddition::kindForColumn(const QString &column)
{
    // Names are compared exactly and with case, so "iso" gives Kind::ISO while "ISO" gives no
    // kind. A column for a further list needs a row here as well as a case in each switch below.
    static const std::pair<const char *, Kind> columns[] = {
        {"cameraMode", Kind::CameraMode},
        {"shotLookDescription", Kind::ShotLook},
        {"shutterAngle", Kind::ShutterAngle},
        {"fOrTStop", Kind::FOrTStop},
        {"frameRate", Kind::FrameRate},
        {"iso", Kind::ISO},
        {"colorTemperature", Kind::ColorTemperature},
    };
    for (const auto &[name, kind] : columns)
        if (column == QLatin1String(name))
            return kind;
    return std::nullopt;
}

QString LookupListAddition::titleKey(Kind kind)
{
    switch (kind) {
    case Kind::CameraMode:
        return QStringLiteral("Camera Mode");
    case Kind::ShotLook:
        return QStringLiteral("Shot Look");
    case Kind::ShutterAngle:
        return QStringLiteral("Shutter Angle");
    case Kind::FOrTStop:
        return QStringLiteral("F Or T Stop");
    case Kind::FrameRate:
        return QStringLiteral("Frame Rate");
    case Kind::ISO:
        return QStringLiteral("ISO");
    case Kind::ColorTemperature:
        return QStringLiteral("Color Temperature");
    }
    // Reached only by a value outside the enumeration. The switch has no default label, so
    // compilers that warn about unhandled enumerators can point out a kind added later.
    return {};
}

QString LookupListAddition::addedNotification(Kind kind)
{
    switch (kind) {
    case Kind::CameraMode:
        return CameraModeTypeAddedNotification;
    case Kind::ShotLook:
        return ShotLookTypeAddedNotification;
    case Kind::ShutterAngle:
        return ShutterAngleTypeAddedNotification;
    case Kind::FOrTStop:
        return FOrTStopTypeAddedNotification;
    case Kind::FrameRate:
        return FrameRateTypeAddedNotification;
    case Kind::ISO:
        return ISOTypeAddedNotification;
    case Kind::ColorTemperature:
        return ColorTemperatureAddedNotification;
    }
    return {};
}

std::shared_ptr<Record> LookupListAddition::itemForTitle(Production &p, Kind kind, const QString &title)
{
    switch (kind) {
    case Kind::CameraMode:
        return p.cameraModeTypeForTitle(title);
    case Kind::ShotLook:
        return p.shotLookTypeForTitle(title);
    case Kind::ShutterAngle:
        return p.shutterAngleTypeForTitle(title);
    case Kind::FOrTStop:
        return p.fOrTStopTypeForTitle(title);
    case Kind::FrameRate:
        return p.frameRateTypeForTitle(title);
    case Kind::ISO:
        return p.isoTypeForTitle(title);
    case Kind::ColorTemperature:
        return p.colorTemperatureTypeForTitle(title);
    }
    return {};
}

LookupListAddition::Answer LookupListAddition::ask(Production &p, Kind kind, const QString &title)
{
    Answer answer;
    // An empty title returns the initial answer, Known with a null item, so Known alone does not
    // promise a record.
    if (title.isEmpty())
        return answer;
    answer.item = itemForTitle(p, kind, title);
    if (answer.item)
        return answer;
    // Only YES adds the value: NO, Escape or a closed alert leave the list as it is.
    const int button =
        Alerts::alert(QStringLiteral("alert"), localized(titleKey(kind)),
                      QStringLiteral("%1 is not in the list. Would you like to add it?").arg(title),
                      {localized(QStringLiteral("YES")), localized(QStringLiteral("NO"))}, 1);
    // YES is the first of the two buttons and is taken as 1; whatever else comes back counts as a
    // refusal, and the item is still null from the failed lookup.
    if (button != 1) {
        answer.outcome = Outcome::Declined;
        return answer;
    }
    // Opened only after the alert has been answered, so no transaction stays open while the user
    // thinks. The highest sort order is then read inside the same transaction as the insert that
    // depends on it.
    Transaction transaction(p.database(), Transaction::Kind::Immediate);
    switch (kind) {
    case Kind::CameraMode:
        answer.item = addItem(p, p.cameraModeTypes(), p.maxCameraModeTypeSortOrder(), title);
        break;
    case Kind::ShotLook:
        answer.item = addItem(p, p.shotLookTypes(), p.maxShotLookTypeSortOrder(), title);
        break;
    case Kind::ShutterAngle:
        answer.item = addItem(p, p.shutterAngleTypes(), p.maxShutterAngleTypeSortOrder(), title);
        break;
    case Kind::FOrTStop:
        answer.item = addItem(p, p.fOrTStopTypes(), p.maxFOrTStopTypeSortOrder(), title);
        break;
    case Kind::FrameRate:
        answer.item = addItem(p, p.frameRateTypes(), p.maxFrameRateTypeSortOrder(), title);
        break;
    case Kind::ISO:
        answer.item = addItem(p, p.iSOTypes(), p.maxISOTypeSortOrder(), title);
        break;
    case Kind::ColorTemperature:
        answer.item = addItem(p, p.colorTemperatureTypes(), p.maxColorTemperatureTypeSortOrder(), title);
        break;
    }
    transaction.commit();
    // Set after the commit, so Added is not reported if committing throws.
    answer.outcome = Outcome::Added;
    return answer;
}

void LookupListAddition::announce(Kind kind, QObject *sender)
{
    NotificationCenter::defaultCenter().post(addedNotification(kind), sender);
}
