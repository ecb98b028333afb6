// The lookup combo columns of the take tables: one mechanism for the camera-setting lookups, the camera
// mode, the select type, the take type and the shot type; what each choice stores, copies and redraws.

#include "TakeFixture.h"

#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/records/CameraModeType.h"
#include "platform/data/records/FOrTStopType.h"
#include "platform/data/records/SelectType.h"
#include "platform/data/records/TakeType.h"
#include "shot/TakeTableModel.h"
#include "takes/TakeTableCellIdentifier.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Camera A, takes 1 to 3 of slate 5: take 1 on its own setting (f-stop 2.8), takes 2 and 3 sharing one
// (2.8), and a camera B (of another type) take 1 at 2.8.
struct Lookups {
    TakeFixture f;
    std::shared_ptr<Shot> shot = f.shot(QStringLiteral("5"));
    std::shared_ptr<Camera> a = f.camera(shot, QStringLiteral("typeA"), QStringLiteral("A"));
    std::shared_ptr<Camera> b = f.camera(shot, QStringLiteral("typeB"), QStringLiteral("B"));
    RecordList<CompleteClip> list;
    std::unique_ptr<TakeTableModel> model;
    RecordList<Record> stops{std::make_shared<FOrTStopType>()}; // the blank item first
    RecordList<Record> modes{std::make_shared<CameraModeType>()};
    RecordList<Record> selects{std::make_shared<SelectType>()};
    RecordList<Record> takeTypes;

    template <class T> std::shared_ptr<T> item(RecordList<Record> &items, const QString &title)
    {
        auto record = f.b.insert<T>([&](T &t) {
            t.setTitle(title);
            t.setSortOrder(items.size());
        });
        items << record;
        return record;
    }

    Lookups()
    {
        item<FOrTStopType>(stops, "2.8");
        item<FOrTStopType>(stops, "4");
        item<CameraModeType>(modes, "Normal");
        item<CameraModeType>(modes, "High speed");
        item<SelectType>(selects, "Print");
        item<TakeType>(takeTypes, "Regular");
        item<TakeType>(takeTypes, "Pick up");
        auto first = f.setting(a, "32");
        auto shared = f.setting(a, "32");
        for (const auto &s : {first, shared}) {
            s->setFOrTStopTypeUUID(stops.at(1)->uuid());
            s->save();
        }
        auto bSetting = f.setting(b, "32");
        bSetting->setFOrTStopTypeUUID(stops.at(1)->uuid());
        bSetting->save();
        const auto take1 = f.b.addTake(shot, 1);
        list << f.clip(shot, take1, a, first);
        list << f.clip(shot, f.b.addTake(shot, 2), a, shared);
        list << f.clip(shot, f.b.addTake(shot, 3), a, shared);
        list << f.clip(shot, take1, b, bSetting);
        model = std::make_unique<TakeTableModel>(1, &list, f.production(), nullptr);
        model->setColumnIdentifiers(TakeTableModel::takeColumnIdentifiers());
        model->setEditRights(true);
        model->setLookupItems("fOrTStop", stops);
        model->setLookupItems("cameraMode", modes);
        model->setLookupItems("selectTypeDescription", selects);
        model->setLookupItems("takeType", takeTypes);
        model->reload();
    }
    QString cell(int row, const QString &column) const
    {
        return TakeTableCellIdentifier::make(1, list.at(row)->completeClipUUID, column);
    }
    QString stored(const QString &table, const QString &field, const QString &key, const QString &uuid)
    {
        return f.b.db()
            ->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(field, table, key), {uuid})
            .toString();
    }
    // The f-stop title of every row's setting, as the file holds it.
    QStringList storedStops()
    {
        QStringList titles;
        for (const auto &row : std::as_const(list)) {
            const QString setting =
                stored("tblTakeCameraSetting", "CameraSettingUUID", "TakeCameraSettingUUID",
                       row->takeCameraSetting->takeCameraSettingUUID());
            const QString stop = stored("tblCameraSetting", "FOrTStopTypeUUID", "CameraSettingUUID", setting);
            titles << stored("tblFOrTStopType", "Title", "FOrTStopTypeUUID", stop);
        }
        return titles;
    }
    int announcements = 0;
    void countAnnouncements()
    {
        NotificationCenter::defaultCenter().addObserver(model.get(),
                                                        KorvaneShotChangedInShotWindowNotification,
                                                        [this](const Notification &) { ++announcements; });
    }
};

} // namespace

TEST(TakeTableLookups, CellsShowTheStoredItemAndOfferTheWindowsList)
{
    Lookups l;
    EXPECT_EQ(l.model->cellKindForColumn("fOrTStop"), "ComboCell");
    EXPECT_EQ(l.model->textAt(0, "fOrTStop"), "2.8");
    const QModelIndex stop = l.model->index(0, l.model->columnWithIdentifier("fOrTStop"));
    EXPECT_EQ(stop.data(TakeTableModel::ComboItemsRole).toStringList(), (QStringList{"", "2.8", "4"}));
    EXPECT_EQ(stop.data(TakeTableModel::ComboIndexRole).toInt(), 1);
    // an item the window's list does not hold selects nothing
    l.list.at(0)->cameraSetting->setFOrTStopTypeUUID(QStringLiteral("gone"));
    EXPECT_EQ(stop.data(TakeTableModel::ComboIndexRole).toInt(), -1);
    EXPECT_EQ(l.model->textAt(0, "fOrTStop"), "");
    // a shot type in any case; a wild track's none
    const QModelIndex type = l.model->index(0, l.model->columnWithIdentifier("shotType"));
    l.shot->setShotType("RETAKE");
    EXPECT_EQ(type.data(TakeTableModel::ComboIndexRole).toInt(), 1);
    l.shot->setShotType("Wild Track");
    EXPECT_EQ(type.data(TakeTableModel::ComboIndexRole).toInt(), -1);
    // a row without the record holding the value: no box to choose from
    l.list.at(1)->cameraSetting = nullptr;
    EXPECT_FALSE(l.model->flags(l.model->index(1, l.model->columnWithIdentifier("fOrTStop"))) &
                 Qt::ItemIsEditable);
}

TEST(TakeTableLookups, ACameraSettingChoiceCopiesASharedLaterTakeAndSpreadsFromTakeOne)
{
    {
        Lookups l;
        QSignalSpy copied(l.model.get(), &TakeTableModel::cameraSettingCopied);
        const qint64 settings = l.f.count<CameraSetting>();
        EXPECT_TRUE(l.model->comboBoxSelectionDidChange(l.cell(1, "fOrTStop"), 2));
        EXPECT_EQ(l.storedStops(), (QStringList{"2.8", "4", "2.8", "2.8"}));
        EXPECT_EQ(l.f.count<CameraSetting>(), settings + 1);
        EXPECT_EQ(copied.count(), 1);
    }
    {
        Lookups l;
        EXPECT_TRUE(l.model->comboBoxSelectionDidChange(l.cell(0, "fOrTStop"), 2));
        // takes 2 and 3 follow take 1; camera B, of another type, keeps its own
        EXPECT_EQ(l.storedStops(), (QStringList{"4", "4", "4", "2.8"}));
    }
}

TEST(TakeTableLookups, EachColumnStoresWhereItsValueLives)
{
    Lookups l;
    l.countAnnouncements();
    // the camera mode is the camera's: every row of camera A shows it
    EXPECT_TRUE(l.model->comboBoxSelectionDidChange(l.cell(0, "cameraMode"), 2));
    EXPECT_EQ(l.stored("tblCamera", "CameraModeTypeUUID", "CameraUUID", l.a->cameraUUID()),
              l.modes.at(2)->uuid());
    EXPECT_EQ(l.model->textAt(2, "cameraMode"), "High speed");
    EXPECT_EQ(l.model->textAt(3, "cameraMode"), "");
    // the select type is the clip's; no item clears it
    EXPECT_TRUE(l.model->comboBoxSelectionDidChange(l.cell(1, "selectTypeDescription"), 1));
    EXPECT_EQ(l.stored("tblClip", "SelectTypeUUID", "ClipUUID", l.list.at(1)->clip->clipUUID()),
              l.selects.at(1)->uuid());
    EXPECT_TRUE(l.model->comboBoxSelectionDidChange(l.cell(1, "selectTypeDescription"), -1));
    EXPECT_EQ(l.stored("tblClip", "SelectTypeUUID", "ClipUUID", l.list.at(1)->clip->clipUUID()), "");
    // the take type is the take's; the shot type the shot's
    EXPECT_TRUE(l.model->comboBoxSelectionDidChange(l.cell(0, "takeType"), 1));
    EXPECT_EQ(l.stored("tblTake", "TakeTypeUUID", "TakeUUID", l.list.at(0)->take->takeUUID()),
              l.takeTypes.at(1)->uuid());
    EXPECT_EQ(l.model->textAt(3, "takeType"), "Pick up"); // camera B's row of take 1
    EXPECT_TRUE(l.model->comboBoxSelectionDidChange(l.cell(2, "shotType"), 1));
    EXPECT_EQ(l.stored("tblShot", "ShotType", "ShotUUID", l.shot->shotUUID()), "Retake");
    EXPECT_EQ(l.announcements, 5);
    // the stored value again, an item past the list, no item where one is needed: nothing, nothing told
    EXPECT_FALSE(l.model->comboBoxSelectionDidChange(l.cell(0, "cameraMode"), 2));
    EXPECT_FALSE(l.model->comboBoxSelectionDidChange(l.cell(0, "fOrTStop"), 7));
    EXPECT_FALSE(l.model->comboBoxSelectionDidChange(l.cell(0, "fOrTStop"), -1));
    EXPECT_FALSE(l.model->comboBoxSelectionDidChange(l.cell(2, "shotType"), 5));
    EXPECT_EQ(l.announcements, 5);
    // an empty list writes nothing
    l.model->setLookupItems("fOrTStop", {});
    EXPECT_FALSE(l.model->comboBoxSelectionDidChange(l.cell(0, "fOrTStop"), 0));
}

TEST(TakeTableLookups, ATypedTitleNoItemHasGoesToTheWindowOnlyWhereItMayBeAdded)
{
    Lookups l;
    QSignalSpy typed(l.model.get(), &TakeTableModel::lookupValueTyped);
    const auto at = [&](const char *column) {
        return l.model->index(0, l.model->columnWithIdentifier(column));
    };
    l.model->setData(at("fOrTStop"), "5.6", TakeTableModel::TypedTextRole);
    l.model->setData(at("takeType"), "Insert", TakeTableModel::TypedTextRole);
    l.model->setData(at("cameraMode"), "  ", TakeTableModel::TypedTextRole);
    ASSERT_EQ(typed.count(), 1);
    EXPECT_EQ(typed.at(0).at(0).toString(), l.cell(0, "fOrTStop"));
    EXPECT_EQ(typed.at(0).at(1).toString(), "5.6");
}
