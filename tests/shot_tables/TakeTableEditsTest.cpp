// Cell edits of the take tables read back from the file: camera-setting copies and first-take spreading,
// the carries of rolls, sound rolls and clip numbers, a failed write rolled back, dates in three locales.

#include "TakeFixture.h"

#include "takes/TakeTableEdits.h"

#include <gtest/gtest.h>

namespace {

// The stored lens each take of the camera uses, read from the file.
QString storedLens(TakeFixture &f, const std::shared_ptr<Take> &take, const std::shared_ptr<Camera> &camera)
{
    // Goes from the take and camera to the clip, from there to its link and on to the setting. The
    // clip has to be joined in because the camera is matched there: by the take alone, take 1
    // would find the links of both its cameras. Reading through SQL shows what was saved, not what
    // the row objects hold.
    return f.b.db()
        ->scalar(QStringLiteral("SELECT cs.Lens FROM %1 l JOIN %2 cs ON cs.CameraSettingUUID = "
                                "l.CameraSettingUUID JOIN %3 c ON c.TakeCameraSettingUUID = "
                                "l.TakeCameraSettingUUID WHERE l.TakeUUID = ? AND c.CameraUUID = ?")
                     .arg(TakeCameraSetting::staticSchema().tableName(),
                          CameraSetting::staticSchema().tableName(), Clip::staticSchema().tableName()),
                 {take->takeUUID(), camera->cameraUUID()})
        .toString();
}

QString storedClipField(TakeFixture &f, const std::shared_ptr<CompleteClip> &row, const QString &column)
{
    // The column name is put into the statement text, since a placeholder can only stand for a
    // value. Pass fixed column names only.
    return f.b.db()
        ->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ClipUUID = ?")
                     .arg(column, Clip::staticSchema().tableName()),
                 {row->clip->clipUUID()})
        .toString();
}

// Five takes of camera A: takes 1 and 2 share one setting at 32, take 3 has its own at 32, take 4 its own at
// 50, take 5 its own with no lens; a camera-B clip of take 1 at 32.
struct Settings {
    // Comes first because the shot, the cameras and the edits are made from it. The edits receive
    // a plain pointer to its production, and members are destroyed in reverse order, so the
    // fixture outlives them.
    TakeFixture f;
    std::shared_ptr<Shot> shot = f.shot(QStringLiteral("5"));
    std::shared_ptr<Camera> a = f.camera(shot, QStringLiteral("typeA"), QStringLiteral("A"));
    std::shared_ptr<Camera> b = f.camera(shot, QStringLiteral("typeB"), QStringLiteral("B"));
    RecordList<Take> takes;
    RecordList<CompleteClip> list;
    TakeTableEdits edits{f.production()};

    Settings()
    {
        auto shared = f.setting(a, QStringLiteral("32"));
        // Indexed by take number minus one. The first two entries are never read, because takes 1
        // and 2 use the shared setting.
        const QStringList own{QString(), QString(), QStringLiteral("32"), QStringLiteral("50"), QString()};
        for (int n = 1; n <= 5; ++n) {
            takes << f.b.addTake(shot, n);
            // Only the chosen branch runs, so no spare setting is stored for takes 1 and 2. Five
            // settings exist in the end: the shared one, three of takes 3 to 5 and one of camera
            // B.
            list << f.clip(shot, takes.last(), a, n <= 2 ? shared : f.setting(a, own.at(n - 1)));
            if (n == 1)
                list << f.clip(shot, takes.last(), b, f.setting(b, QStringLiteral("32")));
        }
    }
    // Rows: 0 take 1 A, 1 take 1 B, 2 take 2, 3 take 3, 4 take 4, 5 take 5.
    QStringList lenses()
    {
        // Ordered by take and not by row: the five camera A values come first, then camera B's
        // value of take 1.
        QStringList all;
        for (int n = 0; n < 5; ++n)
            all << storedLens(f, takes.at(n), a);
        all << storedLens(f, takes.at(0), b);
        return all;
    }
    qint64 settingCount() { return f.count<CameraSetting>(); }
};

} // namespace

// A change on take 1 reaches the camera's settings that still hold the old value or none. With 32
// replaced by 40, take 2 changes through the shared setting, take 3 because it also held 32, and
// take 5 because it was empty. Take 4 keeps its 50, and camera B keeps its 32 although that equals
// the old value.
TEST(TakeTableEdits, FirstTakeLensSpreadsToTheTakesStillFollowingIt)
{
    Settings s;
    const qint64 before = s.settingCount();
    const auto result = s.edits.editText(s.list, 0, 1, QStringLiteral("lens"), QStringLiteral("40"));
    EXPECT_TRUE(result.changed);
    // takes 1-5 of A, then take 1 of B
    EXPECT_EQ(s.lenses(), (QStringList{"40", "40", "40", "50", "40", "32"}));
    // Existing settings are changed in place, so spreading creates no new ones.
    EXPECT_EQ(s.settingCount(), before);
    // The rows of takes 1, 2 (sharing), 3 and 5 show the new lens.
    for (qsizetype row : {0, 2, 3, 5})
        EXPECT_TRUE(result.rows.contains(row)) << row;
    // Row 4 is take 4. The result names just the rows to redraw, and its lens did not change.
    EXPECT_FALSE(result.rows.contains(4));
}

// Take 2 starts on the setting it shares with take 1, so writing to that directly would change
// take 1 too. Typing 35 stores a copy and points take 2's link at it; typing 36 then changes the
// copy itself, as no other take uses it. Take 3 stays at 32, since only a change on take 1
// spreads.
TEST(TakeTableEdits, LaterTakeGetsItsOwnCopyOnceAndChangesNoOtherTake)
{
    Settings s;
    const qint64 before = s.settingCount();
    struct Case {
        QString lens;
        bool changed;
        // Counted from the start and not from the previous case, which is why the third case still
        // expects 1.
        qint64 newSettings;
    };
    // unchanged value: no copy; a change: one copy; a second change: the copy is the take's own now
    const Case cases[] = {
        {QStringLiteral("32"), false, 0}, {QStringLiteral("35"), true, 1}, {QStringLiteral("36"), true, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lens.toStdString());
        const auto result = s.edits.editText(s.list, 2, 1, QStringLiteral("lens"), c.lens);
        EXPECT_EQ(result.changed, c.changed);
        EXPECT_EQ(s.settingCount(), before + c.newSettings);
    }
    EXPECT_EQ(s.lenses(), (QStringList{"32", "36", "32", "50", "", "32"}));
    EXPECT_NE(s.list.at(2)->cameraSetting->cameraSettingUUID(),
              s.list.at(0)->cameraSetting->cameraSettingUUID());
    // The row holds both the link and the setting, and both must move to the copy. If only one
    // did, the next edit would work on a different setting from the one the file names.
    EXPECT_EQ(s.list.at(2)->takeCameraSetting->cameraSettingUUID(),
              s.list.at(2)->cameraSetting->cameraSettingUUID());
}

// The same row and column are edited twice and only the third argument differs: 2 writes the
// description to the shot, 1 to the camera setting.
TEST(TakeTableEdits, WildTrackDescriptionIsTheShotsOwn)
{
    Settings s;
    s.edits.editText(s.list, 0, 2, QStringLiteral("shotDescription"), QStringLiteral("room tone"));
    EXPECT_EQ(s.shot->description(), QStringLiteral("room tone"));
    // The first edit must leave the camera setting untouched, or the wild track's text would also
    // appear as a camera description.
    EXPECT_EQ(s.list.at(0)->cameraSetting->shotDescription(), QString());
    s.edits.editText(s.list, 0, 1, QStringLiteral("shotDescription"), QStringLiteral("wide"));
    EXPECT_EQ(s.list.at(0)->cameraSetting->shotDescription(), QStringLiteral("wide"));
}

namespace {

// Four takes of camera A and, between them, camera-B clips; each row's clip prepared by fill.
struct Clips {
    TakeFixture f;
    std::shared_ptr<Shot> shot = f.shot(QStringLiteral("9"));
    std::shared_ptr<Camera> a = f.camera(shot, QStringLiteral("typeA"), QStringLiteral("A"));
    std::shared_ptr<Camera> b = f.camera(shot, QStringLiteral("typeB"), QStringLiteral("B"));
    RecordList<CompleteClip> list;
    TakeTableEdits edits{f.production()};

    void add(const std::shared_ptr<Camera> &camera, const std::function<void(Clip &)> &fill,
             const std::shared_ptr<CameraRoll> &roll = nullptr)
    {
        // Each row gets a take of its own. The number is taken before the row is appended, so
        // takes count from 1 while rows count from 0.
        auto take = f.b.addTake(shot, list.size() + 1);
        list << f.clip(shot, take, camera, nullptr, 10, roll);
        // The clip is already stored when fill changes it, so the save after it is what brings
        // those values into the file.
        fill(*list.last()->clip);
        list.last()->clip->save();
    }
    QStringList stored(const QString &column)
    {
        QStringList all;
        for (const auto &row : std::as_const(list))
            all << storedClipField(f, row, column);
        return all;
    }
};

} // namespace

// The new roll goes to the edited row and the later clips of the same camera type. Row 0 lies
// above the edit and row 2 belongs to camera B, so both keep A001.
TEST(TakeTableEdits, CameraRollCarriesToTheFollowingClipsOfTheCameraType)
{
    Clips c;
    auto a001 = c.f.roll(QStringLiteral("typeA"), QStringLiteral("A001"));
    for (int i = 0; i < 4; ++i) {
        c.add(
            c.a, [](Clip &) {}, a001);
        // The camera B clip is given the same roll on purpose: a carry that compared rolls but not
        // camera types would change it.
        if (i == 1)
            c.add(
                c.b, [](Clip &) {}, a001);
    }
    // rows: A, A, B, A, A; the second A clip typed as a002
    const auto result = c.edits.editText(c.list, 1, 1, QStringLiteral("cameraRoll"), QStringLiteral("a002"));
    ASSERT_TRUE(result.changed);
    // The test made no roll A002, so the edit has to create it, with the typed "a002" in capitals
    // and the camera type of the edited row.
    auto a002 = c.f.production()->cameraRollForRollNumber(QStringLiteral("A002"));
    ASSERT_TRUE(a002);
    EXPECT_EQ(a002->cameraTypeUUID(), QStringLiteral("typeA"));
    const QString one = a001->cameraRollUUID();
    const QString two = a002->cameraRollUUID();
    EXPECT_EQ(c.stored(QStringLiteral("CameraRollUUID")), (QStringList{one, two, one, two, two}));
    // The row's own pointer has to follow as well, or the table would go on showing A001 until it
    // is filled again.
    EXPECT_EQ(c.list.at(3)->cameraRoll->rollNumber(), QStringLiteral("A002"));

    // The roll it already has, or an emptied cell: nothing stored, nothing announced.
    EXPECT_FALSE(
        c.edits.editText(c.list, 1, 1, QStringLiteral("cameraRoll"), QStringLiteral("A002")).changed);
    EXPECT_FALSE(c.edits.editText(c.list, 1, 1, QStringLiteral("cameraRoll"), QStringLiteral("  ")).changed);
    EXPECT_EQ(c.stored(QStringLiteral("CameraRollUUID")).at(1), two);
}

// The typed number counts up through the later clips of the camera type that are empty or already
// hold it: 10 gives 11 and 12. With 6 typed over 5, 6, 7 the second clip becomes 7, and the third
// keeps its 7 although it now repeats the one before. Leading digits are enough, so "12a" stores
// 12, while "x" stores 0 and leaves the 8 after it alone.
TEST(TakeTableEdits, ClipNumbersRenumberTheFollowingEmptyOrEqualClips)
{
    struct Case {
        QStringList numbers;
        QString typed;
        QStringList expected;
    };
    const Case cases[] = {
        {{"5", "6", "7"}, QStringLiteral("6"), {"6", "7", "7"}},
        {{"5", "", ""}, QStringLiteral("10"), {"10", "11", "12"}},
        {{"5", "", ""}, QStringLiteral("12a"), {"12", "13", "14"}},
        {{"5", "8"}, QStringLiteral("x"), {"0", "8"}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.typed.toStdString());
        Clips c;
        for (const QString &number : k.numbers) {
            c.add(c.a, [&](Clip &clip) { clip.setClipNumber(number); });
            // An unnumbered camera B clip follows every A clip. Empty clips are what the count
            // fills, so these would be numbered if the camera type were ignored.
            c.add(c.b, [&](Clip &clip) { clip.setClipNumber(QString()); });
        }
        c.edits.editText(c.list, 0, 1, QStringLiteral("clipNumber"), k.typed);
        QStringList ofA;
        QStringList ofB;
        const QStringList all = c.stored(QStringLiteral("ClipNumber"));
        // The rows alternate between the cameras, so even positions belong to A and odd ones to B.
        for (qsizetype i = 0; i < all.size(); ++i)
            (i % 2 ? ofB : ofA) << all.at(i);
        EXPECT_EQ(ofA, k.expected);
        EXPECT_EQ(ofB, QStringList(k.numbers.size(), QString())); // another camera type is left alone
    }
}

// Typing s2 over S1 stores S2 and passes it to later clips that held S1. The MOS clip in row 2
// keeps its S1 but does not end the carry, as row 3 still changes; S3 differs from the replaced
// roll and stays.
TEST(TakeTableEdits, SoundRollCarriesPastMosClipsAndStopsAtOtherRolls)
{
    Clips c;
    const QStringList rolls{"S1", "S1", "S1", "S1", "S3"};
    for (int i = 0; i < rolls.size(); ++i)
        c.add(c.a, [&](Clip &clip) {
            clip.setSoundRoll(rolls.at(i));
            clip.setMOSFlag(i == 2);
        });
    EXPECT_TRUE(c.edits.editText(c.list, 0, 1, QStringLiteral("soundRoll"), QStringLiteral("s2")).changed);
    EXPECT_EQ(c.stored(QStringLiteral("SoundRoll")), (QStringList{"S2", "S2", "S1", "S2", "S3"}));
}

// The edit touches several clips, so it must be stored as a whole or not at all. Otherwise a
// failure halfway would leave numbers that only partly follow each other.
TEST(TakeTableEdits, AFailedWriteRollsTheWholeEditBack)
{
    Clips c;
    for (const QString &number : {QStringLiteral("5"), QString(), QString()})
        c.add(c.a, [&](Clip &clip) { clip.setClipNumber(number); });
    // Typing 7 asks for 7, 8 and 9. The trigger accepts the 7 and refuses the 8, so the failure
    // comes from a carried clip and not from the edited one.
    c.f.b.db()->execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON %1 WHEN NEW.ClipNumber = '8' "
                                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                            .arg(Clip::staticSchema().tableName()));
    // The error also has to reach the caller; a silent rollback would look like an edit that
    // changed nothing.
    EXPECT_THROW(c.edits.editText(c.list, 0, 1, QStringLiteral("clipNumber"), QStringLiteral("7")),
                 std::exception);
    EXPECT_EQ(c.stored(QStringLiteral("ClipNumber")), (QStringList{"5", "", ""}));
    // The rows show the stored values again.
    EXPECT_EQ(c.list.at(0)->clip->clipNumber(), QStringLiteral("5"));
    // The record objects are checked too, because an unsaved 8 left in one of them would be stored
    // by its next save.
    EXPECT_EQ(c.list.at(1)->clip->clipNumber(), QString());
}

// Minutes before the colon count sixty seconds each: "1:30.5" is 60 + 30.5 = 90.5, and "2:" is 120
// with no seconds given. Without a colon the text is plain seconds. Unreadable text stores 0 and
// does not keep the old value, as the step from 75 to "abc" shows.
TEST(TakeTableEdits, RecordedTimeReadsMinutesAndSeconds)
{
    Clips c;
    c.add(c.a, [](Clip &) {});
    const std::pair<QString, double> cases[] = {{"1:30.5", 90.5}, {"75", 75}, {"abc", 0}, {"2:", 120}};
    for (const auto &[typed, seconds] : cases) {
        c.edits.editText(c.list, 0, 1, QStringLiteral("recordedTime"), typed);
        EXPECT_DOUBLE_EQ(storedClipField(c.f, c.list.at(0), QStringLiteral("RecordedTime")).toDouble(),
                         seconds)
            << typed.toStdString();
    }
}

TEST(TakeTableEdits, DatesShownInTheShortStyleReadBackToTheSameDate)
{
    for (const char *name : {"en_US", "en_GB", "de_DE"}) {
        SCOPED_TRACE(name);
        Clips c;
        c.add(c.a, [](Clip &) {});
        // Hides the edits object inside c, so the locale under test is used and not the default
        // one.
        TakeTableEdits edits(c.f.production(), QLocale(QString::fromLatin1(name)));
        // The stored form puts the month first whatever the locale. 03/07 would still be a valid
        // date with day and month swapped, so only comparing the result exposes a mix-up. For 1999
        // the century has to survive even where the short date shows two year digits.
        for (const QString &stored :
             {QStringLiteral("03/07/2024 07:45:10"), QStringLiteral("12/31/1999 23:59:59")}) {
            const QString shown = edits.displayDateTime(stored);
            EXPECT_EQ(edits.storedDateTimeForText(shown), stored) << shown.toStdString();
            edits.editText(c.list, 0, 1, QStringLiteral("startDateTime"), shown);
            EXPECT_EQ(storedClipField(c.f, c.list.at(0), QStringLiteral("StartDateTime")), stored);
        }
        // A time without a date, a time without seconds and a word in place of the date are each
        // refused. That is reported apart from changed, so a caller can tell bad input from a
        // value that was already there.
        for (const QString &bad :
             {QStringLiteral("07:45:10"), QStringLiteral("3/7/24 7:45"), QStringLiteral("soon 07:45:10")}) {
            const auto result = edits.editText(c.list, 0, 1, QStringLiteral("startDateTime"), bad);
            EXPECT_TRUE(result.refused) << bad.toStdString();
            EXPECT_FALSE(result.changed);
        }
    }
}

// The two check boxes are stored in different places. Tail sticks sits on the clip, so it is
// copied to the take's other clips on that camera; vfx sits on the camera setting and spreads from
// take 1 to later takes as a lens does.
TEST(TakeTableEdits, TailSticksReachTheTakesOtherClipsOnTheCameraAndVfxSpreadsFromTakeOne)
{
    Settings s;
    // a second clip of take 1 on camera A
    s.list.insert(1, s.f.clip(s.shot, s.takes.at(0), s.a, s.list.at(0)->cameraSetting));
    s.edits.setCheckBox(s.list, 0, QStringLiteral("tailSticks"), true);
    EXPECT_TRUE(s.list.at(1)->clip->tailSlate());
    EXPECT_FALSE(s.list.at(2)->clip->tailSlate()); // camera B
    EXPECT_FALSE(s.list.at(3)->clip->tailSlate()); // take 2

    // Row 5 is take 4. Its own description sets it apart from take 1, whose description is empty,
    // so the flag must not reach it.
    s.list.at(5)->cameraSetting->setShotDescription(QStringLiteral("own"));
    s.list.at(5)->cameraSetting->save();
    const auto result = s.edits.setCheckBox(s.list, 0, QStringLiteral("vfx"), true);
    EXPECT_TRUE(result.changed);
    QList<bool> flags;
    // Asks the file for the setting behind each row. The first two rows and take 2 share one
    // setting, so these three flags come from a single record.
    for (const auto &row : std::as_const(s.list))
        flags << s.f.b.db()
                     ->scalar(
                         QStringLiteral("SELECT VFXFlag FROM tblCameraSetting WHERE CameraSettingUUID = ?"),
                         {row->cameraSetting->cameraSettingUUID()})
                     .toBool();
    // rows: take 1 A, take 1 A again, take 1 B, takes 2, 3, 4 (own description), 5
    EXPECT_EQ(flags, (QList<bool>{true, true, false, true, true, false, true}));
}

// A row with no earlier clip of its camera is only emptied, so the camera keeps its first row.
// With an earlier one, a second clip of the same take and camera is deleted alone, and otherwise
// the whole take goes, unless another of its clips is recorded. In the second case take 2's A clip
// has 12.5 seconds, so deleting B merely clears it; with both at 0 the take is deleted together
// with both clips.
TEST(TakeTableEdits, DeletionDecidesByRowsAboveAndRecordedClips)
{
    // Each case: the rows (take number, camera, recorded seconds), the row deleted, wild track or not.
    struct Case {
        const char *name;
        QList<std::tuple<int, char, double>> rows;
        qsizetype row;
        bool wild;
        TakeTableEdits::Deletion expected;
    };
    using D = TakeTableEdits::Deletion;
    const Case cases[] = {
        {"only row", {{1, 'A', 5}}, 0, false, D::ClearClip},
        {"B of take 2, A recorded",
         {{1, 'A', 5}, {1, 'B', 5}, {2, 'A', 12.5}, {2, 'B', 0}},
         3,
         false,
         D::ClearClip},
        {"take 2 not recorded",
         {{1, 'A', 5}, {1, 'B', 5}, {2, 'A', 0}, {2, 'B', 0}},
         2,
         false,
         D::DeleteTake},
        {"camera added at take 3",
         {{1, 'A', 5}, {2, 'A', 5}, {3, 'A', 0}, {3, 'B', 0}},
         3,
         false,
         D::ClearClip},
        {"second clip of a take", {{1, 'A', 5}, {2, 'A', 5}, {2, 'A', 5}}, 2, false, D::DeleteClip},
        {"wild take 1", {{1, 'A', 0}, {2, 'A', 0}}, 0, true, D::ClearClip},
        {"wild take 2", {{1, 'A', 0}, {2, 'A', 0}}, 1, true, D::DeleteTake},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TakeFixture f;
        auto shot = f.shot(QStringLiteral("5"));
        std::map<char, std::shared_ptr<Camera>> cameras;
        std::map<int, std::shared_ptr<Take>> takes;
        RecordList<CompleteClip> list;
        for (const auto &[number, camera, seconds] : c.rows) {
            // Indexing the map creates a null entry on first use, which is filled through the
            // reference. A repeated letter or number therefore reuses the same camera or take.
            auto &cam = cameras[camera];
            if (!cam)
                cam = f.camera(shot, QString(QChar(camera)), QString(QChar(camera)));
            auto &take = takes[number];
            if (!take)
                take = f.b.addTake(shot, number);
            list << f.clip(shot, take, cam, nullptr, seconds);
            // Gives every clip a number, so that an emptied one can be told from one that was
            // never touched.
            list.last()->clip->setClipNumber(QStringLiteral("7"));
            list.last()->clip->save();
        }
        TakeTableEdits edits(f.production());
        const qint64 takesBefore = f.count<Take>();
        const qint64 clipsBefore = f.count<Clip>();
        bool setAside = false;
        EXPECT_EQ(edits.deleteRow(list, c.row, c.wild, QStringLiteral("group"),
                                  [&](const CompleteClip &) { setAside = true; }),
                  c.expected);
        // The list is not shortened by the deletion. The row is still at its index, and its
        // records supply the UUIDs for the lookups that follow.
        const auto &deleted = list.at(c.row);
        switch (c.expected) {
        case D::ClearClip:
            EXPECT_EQ(f.count<Clip>(), clipsBefore);
            EXPECT_EQ(
                f.b.db()
                    ->scalar("SELECT ClipNumber FROM tblClip WHERE ClipUUID = ?", {deleted->clip->clipUUID()})
                    .toString(),
                "");
            EXPECT_EQ(f.b.db()
                          ->scalar("SELECT RecordedTime FROM tblClip WHERE ClipUUID = ?",
                                   {deleted->clip->clipUUID()})
                          .toDouble(),
                      0);
            break;
        case D::DeleteClip:
            EXPECT_EQ(f.count<Clip>(), clipsBefore - 1);
            EXPECT_EQ(f.count<Take>(), takesBefore);
            break;
        case D::DeleteTake:
            EXPECT_EQ(f.count<Take>(), takesBefore - 1);
            // The take's clips on all cameras have to go with it, or they would refer to a take
            // that no longer exists.
            EXPECT_EQ(f.count<Clip>(QStringLiteral("TakeUUID = ?"), {deleted->take->takeUUID()}), 0);
            break;
        case D::None:
            break;
        }
        // The callback is where a caller can move the take's photos away, so it must run for a
        // deleted take and not when the take stays.
        EXPECT_EQ(setAside, c.expected == D::DeleteTake);
    }
}

// The argument is a take number and the result a row index. The rows hold takes 3, 1, 4, 2, so the
// take after 1 is in row 3 and the one after 2 in row 0. Going by position would give the wrong
// rows. Past the highest or lowest take the answer is -1.
TEST(TakeTableEdits, NextAndPreviousGoToTheNearestTakeNumber)
{
    TakeFixture f;
    auto shot = f.shot(QStringLiteral("WT1"), QStringLiteral("Wild Track"));
    RecordList<CompleteClip> list;
    for (int number : {3, 1, 4, 2}) // a wild track's list is in start order
        list << f.clip(shot, f.b.addTake(shot, number), nullptr, nullptr);
    EXPECT_EQ(TakeTableEdits::rowOfNextTake(list, 1), 3);
    EXPECT_EQ(TakeTableEdits::rowOfNextTake(list, 2), 0);
    EXPECT_EQ(TakeTableEdits::rowOfPreviousTake(list, 3), 3);
    EXPECT_EQ(TakeTableEdits::rowOfPreviousTake(list, 1), -1);
    EXPECT_EQ(TakeTableEdits::rowOfNextTake(list, 4), -1);
}
