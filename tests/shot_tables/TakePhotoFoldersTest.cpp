// Take folders and still names, kept inside the production's folder; the photo state of a row; folders
// moved on a slate change and set aside for a deleted take.

#include "TakeFixture.h"

#include "platform/util/StringUtil.h"
#include "takes/TakePhotoFolders.h"
#include "takes/TakeTableCellIdentifier.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The ASSERT only leaves this helper. The calling test is marked as failed but runs on, so later
// failures in it may just follow from a file that was not written.
void touch(const QString &path)
{
    ASSERT_TRUE(writeFileBytes(path, "x")) << path.toStdString();
}

} // namespace

// The folder takes the first slate before the comma, with "/" turned into "-", and then the take
// number. The file name runs the same slate, the take padded to three digits and the moment
// together: "12A/B, 13" take 4 gives "12A-B" + "004" + "20261215063005". Padding never cuts a
// number, so take 1234 stays "1234".
TEST(TakePhotoFolders, FolderAndStillNames)
{
    // The one-digit hour and second show that the time parts are padded as well: 6:30:05 becomes
    // "063005".
    const QDateTime moment(QDate(2026, 12, 15), QTime(6, 30, 5));
    struct Case {
        QString slates;
        qint64 take;
        QString folder;
        QString file;
    };
    const Case cases[] = {
        {QStringLiteral("12A/B, 13"), 4, QStringLiteral("P/12A-B/4"),
         QStringLiteral("12A-B00420261215063005.jpg")},
        {QStringLiteral("5"), 12, QStringLiteral("P/5/12"), QStringLiteral("501220261215063005.jpg")},
        {QStringLiteral("5"), 1234, QStringLiteral("P/5/1234"), QStringLiteral("5123420261215063005.jpg")},
        {QStringLiteral("3, 4A"), 1, QStringLiteral("P/3/1"), QStringLiteral("300120261215063005.jpg")},
        {QStringLiteral(" 7 "), 1, QStringLiteral("P/ 7 /1"), QStringLiteral(" 7 00120261215063005.jpg")},
        // names that would not be a folder of their own stay inside the production's folder
        {QStringLiteral(".."), 1, QStringLiteral("P/_../1"), QStringLiteral("_..00120261215063005.jpg")},
        {QStringLiteral("."), 2, QStringLiteral("P/_./2"), QStringLiteral("_.00220261215063005.jpg")},
        {QStringLiteral(",5"), 3, QStringLiteral("P/_/3"), QStringLiteral("_00320261215063005.jpg")},
        {QStringLiteral("../.."), 3, QStringLiteral("P/..-../3"),
         QStringLiteral("..-..00320261215063005.jpg")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.slates.toStdString());
        const QString folder = TakePhotoFolders::takeFolder(QStringLiteral("P"), c.slates, c.take);
        EXPECT_EQ(folder, c.folder);
        // The still's path is given the raw slates and not the folder's name, so it has to reduce
        // them to the same first slate by itself.
        EXPECT_EQ(TakePhotoFolders::stillFilePath(folder, c.slates, c.take, moment), folder + "/" + c.file);
        // cleanPath resolves dot segments before the first part is compared. An unprefixed ".."
        // would turn "P/../1" into "1" and fail here, while "..-.." is an ordinary name and stays
        // below P.
        EXPECT_EQ(QDir::cleanPath(folder).section(QLatin1Char('/'), 0, 0), QStringLiteral("P"));
    }
    EXPECT_EQ(TakePhotoFolders::productionFolderName(QStringLiteral("Night: Train?")),
              stringByStrippingIllegalFileNameCharacters(QStringLiteral("Night: Train?")));
    // A title stripped to nothing still names one folder inside the master data folder.
    for (const QString &title :
         {QString(), QStringLiteral(".."), QStringLiteral("///"), QStringLiteral(".")}) {
        // An empty name or "." would make the production folder the master folder itself, ".."
        // would lead out of it, and a slash would add a level.
        const QString name = TakePhotoFolders::productionFolderName(title);
        EXPECT_FALSE(name.isEmpty() || name == "." || name == ".." || name.contains('/'))
            << title.toStdString();
    }
}

// Without a TakePhoto record the folder decides: a jpg in either letter case gives Select, while a
// png counts as nothing. With a record the state is View, whether or not a file exists.
TEST(TakePhotoFolders, PhotoStateOfARow)
{
    TakeFixture f;
    TempDir master;
    auto shot = f.shot(QStringLiteral("7/8"));
    auto camera = f.camera(shot, QStringLiteral("A"), QStringLiteral("A"));
    TakePhotoStates states(f.production(), master.path());
    const QString base = states.productionFolder();
    struct Case {
        QString file; // a file put into the take's folder, "" for none
        bool chosen;
        TakePhotoStates::State state;
    };
    const Case cases[] = {
        {QString(), false, TakePhotoStates::State::None},
        {QStringLiteral("a.png"), false, TakePhotoStates::State::None},
        {QStringLiteral("IMG.JPG"), false, TakePhotoStates::State::Select},
        {QString(), true, TakePhotoStates::State::View},
        {QStringLiteral("b.jpg"), true, TakePhotoStates::State::View},
    };
    qint64 number = 0;
    for (const Case &c : cases) {
        // Every case uses a new take number, so neither a file nor a TakePhoto record from an
        // earlier case can influence it.
        auto take = f.b.addTake(shot, ++number);
        if (!c.file.isEmpty())
            touch(TakePhotoFolders::takeFolder(base, shot->slates(), number) + "/" + c.file);
        if (c.chosen)
            f.b.insert<TakePhoto>([&](TakePhoto &p) { p.setTakeUUID(take->takeUUID()); });
        // Has to come after the file and the record are in place and before the state is asked
        // for, because the states object is shared by all cases and keeps its listing.
        states.refresh();
        EXPECT_EQ(states.stateForCompleteClip(*f.clip(shot, take, camera, nullptr)), c.state) << number;
    }
    EXPECT_TRUE(base.startsWith(master.path() + "/"));
    // The slash in "7/8" must not open a second folder level, so the slate folder is "7-8".
    EXPECT_TRUE(QFileInfo(TakePhotoFolders::slateFolder(base, shot->slates())).fileName() ==
                QStringLiteral("7-8"));

    // The listing is kept until refreshed: a still captured meanwhile shows after the refresh.
    auto take = f.b.addTake(shot, ++number);
    // The same row is asked three times, so only the file and the refresh can account for a
    // different answer.
    auto row = f.clip(shot, take, camera, nullptr);
    EXPECT_EQ(states.stateForCompleteClip(*row), TakePhotoStates::State::None);
    touch(TakePhotoFolders::takeFolder(base, shot->slates(), number) + "/c.jpg");
    EXPECT_EQ(states.stateForCompleteClip(*row), TakePhotoStates::State::None);
    states.refresh();
    EXPECT_EQ(states.stateForCompleteClip(*row), TakePhotoStates::State::Select);
}

// Folders move take by take. Take 1 finds its place under slate 6 free and moves; take 2 finds it
// occupied and stays whole under slate 5, rather than being merged into the other folder.
TEST(TakePhotoFolders, SlateChangeMovesTakeFoldersWithoutOverwriting)
{
    TempDir dir;
    const QString base = dir.path();
    touch(TakePhotoFolders::takeFolder(base, "5", 1) + "/old1.jpg");
    touch(TakePhotoFolders::takeFolder(base, "5", 2) + "/old2.jpg");
    touch(TakePhotoFolders::takeFolder(base, "6", 2) + "/kept.jpg"); // slate 6 already has a take 2 folder
    // The result lists the folders that could not move, by their old path, so a caller can tell
    // which stills are still under the former slate.
    const QStringList stayed = TakePhotoFolders::moveSlateFolders(base, "5", "6");
    EXPECT_TRUE(QFile::exists(TakePhotoFolders::takeFolder(base, "6", 1) + "/old1.jpg"));
    EXPECT_TRUE(QFile::exists(TakePhotoFolders::takeFolder(base, "6", 2) + "/kept.jpg"));
    EXPECT_FALSE(QFile::exists(TakePhotoFolders::takeFolder(base, "6", 2) + "/old2.jpg"));
    EXPECT_TRUE(QFile::exists(TakePhotoFolders::takeFolder(base, "5", 2) + "/old2.jpg"));
    EXPECT_EQ(stayed, QStringList{TakePhotoFolders::takeFolder(base, "5", 2)});
}

// The hash maps old take numbers to new ones. Take 3 becomes 1 on the way to slate 9 and then 4
// within it, so each folder ends one above its first number: 3, 4, 5 end as 4, 5, 6. The file
// names keep the first number, which shows whose folder landed where.
TEST(TakePhotoFolders, RenumberedTakesFoldersFollowTheirNewNumbers)
{
    TempDir dir;
    const QString base = dir.path();
    for (int take : {3, 4, 5})
        touch(TakePhotoFolders::takeFolder(base, "5", take) + QStringLiteral("/t%1.jpg").arg(take));
    const QHash<qint64, qint64> renumbered{{3, 1}, {4, 2}, {5, 3}};
    // to another slate, and within the same folder ("5/A" and "5-A" name one folder)
    EXPECT_TRUE(TakePhotoFolders::moveSlateFolders(base, "5", "9", renumbered).isEmpty());
    // Source and target are the same slate folder here, so only the take numbers change.
    EXPECT_TRUE(TakePhotoFolders::moveSlateFolders(base, "9", "9", {{1, 4}, {2, 5}, {3, 6}}).isEmpty());
    for (int take : {3, 4, 5})
        EXPECT_TRUE(QFile::exists(TakePhotoFolders::takeFolder(base, "9", take + 1) +
                                  QStringLiteral("/t%1.jpg").arg(take)))
            << take;
    // Once its last take folder has left, the slate folder itself is removed as well.
    EXPECT_FALSE(QFileInfo::exists(TakePhotoFolders::slateFolder(base, "5")));
    // Checks that no helper folder remains beside slate 9. Hidden folders would not show up, since
    // the filter does not ask for them.
    EXPECT_EQ(QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"9"});
}

// The folder stays inside its slate folder but gives up the number, so a later take 3 does not
// inherit the stills of the deleted one.
TEST(TakePhotoFolders, DeletedTakesFolderIsSetAsideUnderItsUUID)
{
    TempDir dir;
    const QString base = dir.path();
    touch(TakePhotoFolders::takeFolder(base, "5", 3) + "/a.jpg");
    const QString aside = TakePhotoFolders::moveTakeFolderAside(base, "5", 3, "take-uuid");
    EXPECT_EQ(aside, TakePhotoFolders::slateFolder(base, "5") + "/take-uuid");
    EXPECT_TRUE(QFile::exists(aside + "/a.jpg"));
    // The numbered folder no longer exists at this point, and asking about it simply answers
    // false.
    EXPECT_FALSE(TakePhotoFolders::folderHoldsStills(TakePhotoFolders::takeFolder(base, "5", 3)));
    EXPECT_EQ(TakePhotoFolders::moveTakeFolderAside(base, "5", 3, "take-uuid"), QString()); // nothing left
}

// The text is table number, row UUID and column joined by "|". The row is found again by its UUID
// and not by position, so an identifier stays meaningful after the list has been refilled or
// reordered.
TEST(TakeTableCellIdentifier, MadeAndResolved)
{
    auto one = std::make_shared<CompleteClip>();
    auto two = std::make_shared<CompleteClip>();
    RecordList<CompleteClip> list{one, two};
    const QString text =
        TakeTableCellIdentifier::make(3, two->completeClipUUID, QStringLiteral("clipNumber"));
    EXPECT_EQ(text, QStringLiteral("3|%1|clipNumber").arg(two->completeClipUUID));
    const auto id = TakeTableCellIdentifier::resolve(text);
    EXPECT_EQ(id.tableNumber, 3);
    EXPECT_EQ(id.columnIdentifier, QStringLiteral("clipNumber"));
    EXPECT_EQ(id.rowIn(list), 1);
    // After a refill that dropped the record the identifier finds no row.
    RecordList<CompleteClip> refilled{std::make_shared<CompleteClip>(), one};
    // Position 1 is still occupied, now by another record. A remembered index would hit that wrong
    // row, where the UUID gives -1.
    EXPECT_EQ(id.rowIn(refilled), -1);
    EXPECT_EQ(TakeTableCellIdentifier::resolve(QStringLiteral("5|x|lens")).rowIn(list), -1);
    // Text without separators belongs to some other control and yields table number 0, so 0 cannot
    // serve as the number of a take table.
    EXPECT_EQ(TakeTableCellIdentifier::resolve(QStringLiteral("cmbEpisode")).tableNumber, 0);
    EXPECT_FALSE(TakeTableCellIdentifier::isTakeCell(QStringLiteral("tfSHSlates")));
}
