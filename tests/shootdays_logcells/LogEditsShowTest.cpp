// An edit in the day log: stored without reading the day again, its colours and marks following at once,
// and a failure reported once, afterwards.

#include "shootdays_logcells/LogCellsFixture.h"

#include "support/ScriptedModalRunner.h"

#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/util/StringUtil.h"

#include <QCoreApplication>
#include <QHeaderView>

#include <sqlite3.h>

namespace {

// Edits cells through the table model of an opened day and checks what is stored, the texts,
// colours and heights shown, and the questions put to the scripted runner. Each test builds its
// slates, cameras and clips before load(), then names a cell by row and column; the first clip is
// on row 1, not row 0. Questions come only when the event loop runs, so a test queues its answer
// first, edits, and calls processEvents() before it looks for the question.
class LogEditsShow : public LogCellsFixture {
protected:
    // The statements the open document's connection runs while `fn` runs.
    QStringList traced(const std::function<void()> &fn)
    {
        QStringList statements;
        sqlite3 *db = opened().database()->handle();
        // The callback gets the address of the local list as its context, so it may run only while
        // this function is active.
        sqlite3_trace_v2(
            db, SQLITE_TRACE_STMT,
            [](unsigned, void *context, void *statement, void *) {
                // The expanded text has the bound values filled in. It is allocated by SQLite and
                // can be null, hence the fallback to an empty string and the sqlite3_free below,
                // which accepts null.
                char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(statement));
                static_cast<QStringList *>(context)->append(QString::fromUtf8(sql ? sql : ""));
                sqlite3_free(sql);
                return 0;
            },
            &statements);
        fn();
        // An empty mask and a null callback end the tracing. Left on, the next statement would
        // append to a list that no longer exists.
        sqlite3_trace_v2(db, 0, nullptr, nullptr);
        return statements;
    }
};

TEST_F(LogEditsShow, ARecordedTimeRecoloursItsRowAndRunsNoQueryOfTheDay)
{
    auto s1 = slate("1", 1);
    auto a = camera(s1, typeA);
    clip(b().addTake(s1, 1), {a, 10});
    clip(b().addTake(s1, 2), {a, 0}); // still rolling
    load();
    // Checks the starting colour, so that the empty colour after the edit proves a change.
    ASSERT_EQ(colour(2, "lens"), korvaneYellow);
    int posted = 0;
    QObject owner;
    // The notice names the window and carries the changed row itself, as the shot windows read it.
    NotificationCenter::defaultCenter().addObserver(
        &owner, CompleteClipChangedNotification, [&](const Notification &n) {
            ++posted;
            EXPECT_EQ(n.objectAs<QObject *>(), vc.data());
            const auto row = n.userInfo.value(CompleteClipChangedKey).value<std::shared_ptr<CompleteClip>>();
            // A failed ASSERT leaves only this lambda. The notice is counted before it, so the
            // count checked after the edit still holds.
            ASSERT_TRUE(row && row->clip);
            // Index 1 is the clip on table row 2. Comparing pointers requires the very object the
            // window holds, not an equal copy.
            EXPECT_EQ(row.get(), vc->shots().at(1).get());
            EXPECT_EQ(n.userInfo.value(CompleteClipColumnChangedKey).toString(), "recordedTime");
        });
    const QStringList statements =
        traced([&] { EXPECT_TRUE(model()->setData(at(2, "recordedTime"), "1:15.5")); });
    EXPECT_EQ(posted, 1);
    // "1:15.5" is one minute and 15.5 seconds: 60 + 15.5 = 75.5.
    EXPECT_EQ(text(2, "recordedTime"), stringWithMinSecHundredths(75.5));
    EXPECT_EQ(colour(2, "lens"), "");
    // The edit was seen on the document's connection: its clip was written there.
    EXPECT_TRUE(std::any_of(statements.begin(), statements.end(), [](const QString &sql) {
        return sql.startsWith("UPDATE tblClip", Qt::CaseInsensitive);
    })) << statements.join('\n').toStdString();
    for (const QString &sql : statements) {
        // This applies to the UPDATE as well as to reads; the next check refuses a SELECT on any
        // table.
        EXPECT_FALSE(sql.contains("StripBoardDayUUID")) << sql.toStdString();
        EXPECT_FALSE(sql.startsWith("SELECT", Qt::CaseInsensitive)) << sql.toStdString();
    }
}

TEST_F(LogEditsShow, ASoundRollEditMovesTheMarksBelowIt)
{
    auto s1 = slate("1", 1);
    auto a = camera(s1, typeA);
    // All three takes share roll S1, so rows 2 and 3 start without a mark.
    for (int t = 1; t <= 3; ++t)
        clip(b().addTake(s1, t), {a, 10, nullptr, "S1"});
    load();
    EXPECT_EQ(colour(2, "soundRoll"), "");
    EXPECT_EQ(colour(3, "soundRoll"), "");
    EXPECT_TRUE(model()->setData(at(2, "soundRoll"), "S2"));
    // The new roll starts on row 2 and is carried on; its first row is marked at once.
    EXPECT_EQ(text(2, "soundRoll"), "S2");
    EXPECT_EQ(colour(2, "soundRoll"), korvaneOrange);
    // Either outcome for row 3 is accepted, as long as text and mark agree: S2 repeats the row
    // above and has no mark, while a remaining S1 differs from it and is orange.
    EXPECT_EQ(colour(3, "soundRoll"), text(3, "soundRoll") == "S2" ? "" : korvaneOrange);
}

TEST_F(LogEditsShow, AWrappedNoteRemeasuresOnlyItsRow)
{
    auto s1 = slate("1", 1);
    auto a = camera(s1, typeA);
    clip(b().addTake(s1, 1), {a});
    clip(b().addTake(s1, 2), {a});
    load();
    const int rowHeight = vc->lstSlates->verticalHeader()->defaultSectionSize();
    // Four copies of the sentence make the note too long for one line.
    EXPECT_TRUE(model()->setData(
        at(2, "technicalComments"),
        QString("The boom dipped into the top of frame twice during the walk. ").repeated(4)));
    EXPECT_GT(vc->lstSlates->rowHeight(2), rowHeight);
    // Both tables show the same rows, so unequal heights would put them out of line.
    EXPECT_EQ(vc->lstSlatesFixed->rowHeight(2), vc->lstSlates->rowHeight(2));
    EXPECT_EQ(vc->lstSlates->rowHeight(1), rowHeight);
}

TEST_F(LogEditsShow, AFailedEditIsReportedOnceAfterwards)
{
    auto s1 = slate("1", 1);
    auto c = clip(b().addTake(s1, 1), {camera(s1, typeA)});
    c->setClipNumber("5");
    c->save();
    load();
    runner().reset();
    // Created after the clip is saved and loaded, because from here on every UPDATE of tblClip
    // aborts with this text.
    b().db()->execute(
        "CREATE TRIGGER refuse BEFORE UPDATE ON tblClip BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    runner().answer(1);
    EXPECT_FALSE(model()->setData(at(1, "clipNumber"), "9"));
    EXPECT_TRUE(runner().asked().isEmpty()); // nothing from inside the model
    QCoreApplication::processEvents();
    // An ASSERT, since lastAsked() below needs a question to exist.
    ASSERT_EQ(runner().asked().size(), 1);
    EXPECT_TRUE(runner().lastAsked().message.contains("disk full"));
    EXPECT_TRUE(runner().lastAsked().message.startsWith("Shoot Days Window, "));
    // The refused 9 must not stay on show; the cell still reads the stored 5.
    EXPECT_EQ(text(1, "clipNumber"), "5");
    b().db()->execute("DROP TRIGGER refuse");
}

} // namespace

namespace {

TEST_F(LogEditsShow, AFailedReadWhileTheTableDrawsIsReportedOnceAfterwards)
{
    auto s1 = slate("1", 1);
    auto a = camera(s1, typeA);
    clip(b().addTake(s1, 1), {a});
    clip(b().addTake(s1, 2), {a});
    load();
    runner().reset();
    // With the table renamed, queries that name tblShotScene fail while its rows are kept. The
    // reload comes after it, so that the cells are read again.
    b().db()->execute("ALTER TABLE tblShotScene RENAME TO tblShotSceneAside");
    model()->reload();
    runner().answer(1);
    EXPECT_EQ(text(1, "scenes"), ""); // the cell made so far
    // A second cell fails too, yet only one question is expected below.
    EXPECT_EQ(text(2, "scenes"), "");
    EXPECT_TRUE(runner().asked().isEmpty()); // nothing from inside the table's questions
    QCoreApplication::processEvents();
    ASSERT_EQ(runner().asked().size(), 1);
    EXPECT_TRUE(runner().lastAsked().message.startsWith("Shoot Days Window, viewForTableColumn: scenes"));
    b().db()->execute("ALTER TABLE tblShotSceneAside RENAME TO tblShotScene");
}

TEST_F(LogEditsShow, RowCountsAndHeightsOfTheTables)
{
    auto s1 = slate("1", 1);
    clip(b().addTake(s1, 1), {camera(s1, typeA)});
    load();
    // One clip gives two rows, as row 0 comes before it.
    EXPECT_EQ(vc->logPane().numberOfRowsInTableView(vc->lstSlates), 2);
    EXPECT_EQ(vc->logPane().numberOfRowsInTableView(vc->lstSlatesFixed), 2);
    // No wild track was added, and the table still counts one row.
    EXPECT_EQ(vc->logPane().numberOfRowsInTableView(vc->lstWildTracks), 1);
    EXPECT_EQ(vc->logPane().numberOfRowsInTableView(vc->lstScenes), 1);
    EXPECT_EQ(vc->logPane().numberOfRowsInTableView(nullptr), 0);
    EXPECT_EQ(vc->logPane().tableViewHeightOfRow(vc->lstSlates, 1), vc->lstSlates->rowHeight(1));
    EXPECT_EQ(vc->logPane().tableViewHeightOfRow(vc->lstScenesFixed, 0), vc->lstScenesFixed->rowHeight(0));
}

} // namespace

namespace {

TEST_F(LogEditsShow, ATypedStopIsAddedToItsListOnlyOnYes)
{
    auto s1 = slate("1", 1);
    auto c = clip(b().addTake(s1, 1), {camera(s1, typeA)});
    auto cs = setting(c, [](CameraSetting &) {});
    load();
    // Resets the runner on each call, so the count of one question belongs to that attempt alone.
    const auto type = [&](int answer) {
        runner().reset();
        runner().answer(answer);
        model()->setData(at(1, "fOrTStop"), "5.6", TakeTableModel::TypedTextRole);
        QCoreApplication::processEvents(); // asked once the editor has closed
    };
    // The refusals run before the yes, because a yes puts 5.6 in the list and the later attempts
    // would no longer be asked about a missing entry.
    for (int answer : {2, 0}) { // NO, Escape
        type(answer);
        ASSERT_EQ(runner().asked().size(), 1);
        EXPECT_EQ(runner().lastAsked().message, "5.6 is not in the list. Would you like to add it?");
        EXPECT_EQ(b().db()->scalar("SELECT count(*) FROM tblFOrTStopType WHERE Title = '5.6'").toLongLong(),
                  0);
        EXPECT_EQ(text(1, "fOrTStop"), "");
    }
    type(1);
    const QString uuid =
        b().db()->scalar("SELECT FOrTStopTypeUUID FROM tblFOrTStopType WHERE Title = '5.6'").toString();
    // Without this stop, two empty strings could compare equal below and pass with nothing stored.
    ASSERT_FALSE(uuid.isEmpty());
    // The camera setting refers to the new list entry by its UUID, not by the typed text.
    EXPECT_EQ(b().db()
                  ->scalar("SELECT FOrTStopTypeUUID FROM tblCameraSetting WHERE CameraSettingUUID = ?",
                           {cs->cameraSettingUUID()})
                  .toString(),
              uuid);
    EXPECT_EQ(text(1, "fOrTStop"), "5.6");
}

} // namespace
