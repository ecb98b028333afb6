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
