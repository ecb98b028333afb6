// The day log's lookup lists: a value added to one of seven lists elsewhere is offered at once in its
// column, and only that list is fetched again.

#include "shootdays_logedits/LogEditsFixture.h"

#include "lists/LookupListAddition.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/records/CameraModeType.h"
#include "platform/data/records/ColorTemperatureType.h"
#include "platform/data/records/FOrTStopType.h"
#include "platform/data/records/FrameRateType.h"
#include "platform/data/records/ISOType.h"
#include "platform/data/records/SelectType.h"
#include "platform/data/records/ShotLookType.h"
#include "platform/data/records/ShutterAngleType.h"
#include "platform/data/records/TakeType.h"

#include <type_traits>

namespace {

class LookupCaches : public LogEditsFixture {
protected:
    void SetUp() override
    {
        LogEditsFixture::SetUp();
        slate("1", 1, 1, {typeA});
    }
    QStringList offered(const char *column) const
    {
        return cell(1, column).data(TakeTableModel::ComboItemsRole).toStringList();
    }
    // A list item as another window adds it: written to the file, then announced.
    template <class T> void addElsewhere(const QString &title, LookupListAddition::Kind kind)
    {
        b().insert<T>([&](T &t) { t.setTitle(title); });
        NotificationCenter::defaultCenter().post(LookupListAddition::addedNotification(kind));
    }
};

TEST_F(LookupCaches, AValueAddedElsewhereIsOfferedInItsColumnAtOnce)
{
    using Kind = LookupListAddition::Kind;
    openLog();
    struct Case {
        const char *column;
        std::function<void()> add;
    };
    const QString title = QStringLiteral("Added elsewhere");
    const QList<Case> cases{
        {"cameraMode", [&] { addElsewhere<CameraModeType>(title, Kind::CameraMode); }},
        {"shotLookDescription", [&] { addElsewhere<ShotLookType>(title, Kind::ShotLook); }},
        {"shutterAngle", [&] { addElsewhere<ShutterAngleType>(title, Kind::ShutterAngle); }},
        {"fOrTStop", [&] { addElsewhere<FOrTStopType>(title, Kind::FOrTStop); }},
        {"frameRate", [&] { addElsewhere<FrameRateType>(title, Kind::FrameRate); }},
        {"iso", [&] { addElsewhere<ISOType>(title, Kind::ISO); }},
        {"colorTemperature", [&] { addElsewhere<ColorTemperatureType>(title, Kind::ColorTemperature); }},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.column);
        ASSERT_FALSE(offered(k.column).contains(title));
        const QStringList selects = offered("selectTypeDescription");
        k.add();
        EXPECT_TRUE(offered(k.column).contains(title));
        EXPECT_EQ(offered(k.column).first(), QString()) << "the blank stays first";
        EXPECT_EQ(offered("selectTypeDescription"), selects);
    }
    // The select list is not among the seven: it changes only with the whole rebuild.
    b().insert<SelectType>([&](SelectType &t) { t.setTitle(title); });
    NotificationCenter::defaultCenter().post(LookupListAddition::addedNotification(Kind::CameraMode));
    EXPECT_FALSE(offered("selectTypeDescription").contains(title));
}

// Each column offers its list in the list's own order: by sort order for the shot looks, selects and take
// types, by title for the others; the take types (and the cameras) have no blank first item.
TEST_F(LookupCaches, EachListIsOfferedInItsOrderAndOnlyTheListsWithABlankBeginWithOne)
{
    const auto add = [&](auto record, const QString &title, qint64 order) {
        b().insert<std::remove_reference_t<decltype(*record)>>([&](auto &t) {
            t.setTitle(title);
            t.setSortOrder(order);
        });
    };
    add(std::make_shared<ShotLookType>(), QStringLiteral("Zulu look"), -2);
    add(std::make_shared<ShotLookType>(), QStringLiteral("Alpha look"), -1);
    add(std::make_shared<SelectType>(), QStringLiteral("Zulu select"), -2);
    add(std::make_shared<SelectType>(), QStringLiteral("Alpha select"), -1);
    add(std::make_shared<TakeType>(), QStringLiteral("Zulu take"), -2);
    add(std::make_shared<TakeType>(), QStringLiteral("Alpha take"), -1);
    add(std::make_shared<FrameRateType>(), QStringLiteral("Zulu rate"), -2);
    add(std::make_shared<FrameRateType>(), QStringLiteral("Alpha rate"), -1);
    add(std::make_shared<ISOType>(), QStringLiteral("Zulu iso"), -2);
    add(std::make_shared<ISOType>(), QStringLiteral("Alpha iso"), -1);
    openLog();
    struct Case {
        const char *column, *word;
        bool bySortOrder, blank;
    } cases[] = {
        {"shotLookDescription", "look", true, true},
        {"selectTypeDescription", "select", true, true},
        {"takeType", "take", true, false},
        {"frameRate", "rate", false, true},
        {"iso", "iso", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        const QStringList items = offered(c.column);
        ASSERT_FALSE(items.isEmpty());
        EXPECT_EQ(items.first().isEmpty(), c.blank);
        EXPECT_EQ(items.count(QString()), c.blank ? 1 : 0);
        const qsizetype zulu = items.indexOf(QStringLiteral("Zulu %1").arg(QLatin1String(c.word)));
        const qsizetype alpha = items.indexOf(QStringLiteral("Alpha %1").arg(QLatin1String(c.word)));
        ASSERT_GE(zulu, 0);
        ASSERT_GE(alpha, 0);
        EXPECT_EQ(zulu < alpha, c.bySortOrder);
        if (c.bySortOrder) {
            EXPECT_EQ(zulu, c.blank ? 1 : 0) << "the lowest sort order comes first";
        }
    }
}

TEST_F(LookupCaches, TheWholeViewRefreshedOffersWhatTheFileGained)
{
    openLog();
    const QString title = QStringLiteral("Circled by the editor");
    const QStringList before = offered("selectTypeDescription");
    ASSERT_FALSE(before.contains(title));
    NotificationCenter::defaultCenter().post(QStringLiteral("RefreshShootDayView"));
    EXPECT_EQ(offered("selectTypeDescription"), before);
    // A select type the file gained unannounced, as a merge of shared changes writes it.
    b().insert<SelectType>([&](SelectType &t) { t.setTitle(title); });
    NotificationCenter::defaultCenter().post(QStringLiteral("RefreshShootDayView"));
    EXPECT_TRUE(offered("selectTypeDescription").contains(title));
    EXPECT_EQ(offered("selectTypeDescription").size(), before.size() + 1);
}

} // namespace
