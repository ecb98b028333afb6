/*
 * Exercises the document's maintenance commands against a production built in the test database:
 * adding commercial scenes, compacting, auditing and resetting the eighths log, writing object
 * counts, locking the title and reloading shot windows. A test first writes its records through
 * the builder and then opens the document, so what the commands work on is already stored. Alerts
 * and asking windows are met by the fixture's runner, whose answers must be queued before the
 * command that raises them. Results are read back from the database, the diagnostic log, a written
 * file or the windows themselves.
 */
#include "SceneListsFixture.h"

#include "platform/appkit/Localized.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/EighthsChanged.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/Take.h"
#include "shot/ShotWindowController.h"
#include "takes/ScenesForCommercialWindowController.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <sqlite3.h>

namespace {
// The lines the code writes to the diagnostic log while it lives.
class LogLines {
public:
    // Takes over the process-wide Qt message handler, so one instance at a time: a second alive
    // would redirect the shared pointer, and its end would leave the first one's handler with a
    // null pointer.
    LogLines()
    {
        // Set before the handler is installed, as the handler writes through this pointer from its
        // first message on.
        lines_ = &lines;
        // Qt takes a plain function pointer here, so the lambda can capture nothing and reaches
        // the list through the static member.
        previous_ =
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
                // Info messages are kept; warnings, debug output and the rest are swallowed while
                // the object lives, since nothing passes them on to the previous handler.
                if (type == QtInfoMsg)
                    lines_->append(text);
            });
    }
    ~LogLines()
    {
        // The old handler goes back first; with the pointer cleared before that, a message in
        // between would be written through null.
        qInstallMessageHandler(previous_);
        lines_ = nullptr;
    }
    // Filled in the order the messages arrive, which the audit tests compare exactly.
    QStringList lines;

private:
    static inline QStringList *lines_ = nullptr;
    QtMessageHandler previous_;
};

// Answers the asking window: types both fields and presses proceed; further alerts answer from the queue.
void answerCommercial(ScriptedModalRunner &runner, const QString &count, const QString &start)
{
    // The texts are captured by value because the answer runs later, when the menu command opens
    // the window and this function has long returned.
    runner.answerWith([count, start](const ModalRequest &request) {
        // Makes sure the queued answer has met the window it was meant for, before its fields are
        // looked up by name.
        EXPECT_EQ(request.name, QStringLiteral("ScenesForCommercialWindowController"));
        request.widget->findChild<QLineEdit *>(QStringLiteral("tfNumberOfScenes"))->setText(count);
        request.widget->findChild<QLineEdit *>(QStringLiteral("tfStartingSceneNumber"))->setText(start);
        QTest::mouseClick(request.widget->findChild<QPushButton *>(QStringLiteral("cmdProceed")),
                          Qt::LeftButton);
        return 1;
    });
}
// Writes a row of the eighths log of an episode.
void logEighths(ProductionBuilder &b, const QString &revisionUUID, const QString &number, qint64 type,
                qint64 eighths, const QString &date)
{
    // The amount is written without a sign; the change type gives it its direction. In these tests
    // 1 adds a scene, 2 omits it, 3 lengthens it and 4 shortens it, so type 4 with 1 takes an
    // eighth off.
    b.insert<EighthsChanged>([&](EighthsChanged &e) {
        e.setEpisodeUUID(b.episodeUUID());
        e.setSceneNumber(number);
        e.setChangeType(type);
        e.setEighths(eighths);
        e.setMethod(QStringLiteral("M"));
        e.setScriptRevisionUUID(revisionUUID);
        e.setChangeDate(date);
    });
}
// A second take of the slate with an active clip, as another window writes it.
void writeSecondTake(Document &document, const std::shared_ptr<Shot> &shot)
{
    // Goes straight to the database and leaves open windows untold, so a window's count of takes
    // changes only if it reads its takes again.
    auto production = document.currentProduction();
    auto take = std::make_shared<Take>();
    take->setProductionUUID(production->productionUUID());
    take->setShotUUID(shot->shotUUID());
    take->setTakeNumber(2);
    take->setDisplayTakeNumber(QStringLiteral("2"));
    take->setStartDateTime(QStringLiteral("01/05/2026 09:10:00"));
    take->insertIntoDatabase(document.database(), true);
    auto clip = std::make_shared<Clip>();
    clip->setProductionUUID(production->productionUUID());
    clip->setTakeUUID(take->takeUUID());
    clip->setClipStatus(QStringLiteral("Active"));
    clip->setStartDateTime(take->startDateTime());
    clip->insertIntoDatabase(document.database(), true);
}
} // namespace

TEST_F(SceneListsTest, ScenesForACommercial)
{
    const QString second = makeSeries();
    auto revision = addRevision(b().episodeUUID(), 1);
    addSceneTo(b().episodeUUID(), QStringLiteral("11"), 8, revision->scriptRevisionUUID());
    addSceneTo(second, QStringLiteral("12"), 8, QString()); // another episode's number is free here
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    // The letter of the starting number is dropped: three scenes from "12A" become 12, 13 and 14,
    // listed after the 11 already there.
    answerCommercial(runner(), QStringLiteral("3"), QStringLiteral("12A"));
    document->menuAddScenesForCommercial(nullptr);
    EXPECT_EQ(listedNumbers(document), (QStringList{"11", "12", "13", "14"}));
    auto production = document->currentProduction();
    // The new scenes come with a script revision of their own, which now ranks as the episode's
    // latest, ahead of the one the test added.
    auto generic = production->latestScriptRevisionForEpisodeUUID(b().episodeUUID());
    ASSERT_TRUE(generic);
    EXPECT_EQ(generic->title(), localized(QStringLiteral("GENERIC")));
    // Starting from 0 and comparing strictly, the loop demands positive sort orders without
    // duplicates, in the order the scenes are listed.
    qint64 last = 0;
    for (const auto &scene : document->scenes()) {
        EXPECT_EQ(scene->episodeUUID(), b().episodeUUID());
        EXPECT_GT(scene->sortOrder(), last);
        last = scene->sortOrder();
    }
    // Three rows for the three new scenes, each an addition of one eighth; scene 11 was put in by
    // the builder and has no entry.
    const auto rows = logRows(document);
    ASSERT_EQ(rows.size(), 3);
    for (const auto &row : rows) {
        EXPECT_EQ(row->changeType(), 1);
        EXPECT_EQ(row->eighths(), 1);
        EXPECT_EQ(row->episodeUUID(), b().episodeUUID());
        EXPECT_EQ(row->stripBoardDayUUID(), QString()); // no shoot day at all: none, with the time of now
        // The time is that of the run, so only the length of the text, 19 characters, can be
        // compared; this tells the form with a time from the bare date.
        EXPECT_EQ(row->changeDate().size(), QStringLiteral("MM/dd/yyyy HH:mm:ss").size());
    }
}

TEST_F(SceneListsTest, CommercialScenesThatCannotBeMade)
{
    auto revision = addRevision(b().episodeUUID(), 1);
    addSceneTo(b().episodeUUID(), QStringLiteral("5"), 8, revision->scriptRevisionUUID());
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    // Counted beforehand because a successful run adds a revision; a refused one must leave the
    // number as it was.
    const qint64 revisions =
        document->database()->scalar("SELECT COUNT(*) FROM tblScriptRevision").toLongLong();
    // The count is judged before the start, and zero and negative counts get the same message. In
    // the last case three scenes from 3 would take 3, 4 and 5, and 5 exists, so the message names
    // that number.
    struct Case {
        QString count, start, message;
    } cases[] = {
        {"0", "7", localized(QStringLiteral("MESSAGE108"))},
        {"2", "", localized(QStringLiteral("MESSAGE109"))},
        {"-2", "7", localized(QStringLiteral("MESSAGE108"))},
        {"2", "abc", localized(QStringLiteral("MESSAGE109"))},
        {"3", "3", localized(QStringLiteral("COMMERCIALNUMBERINUSE")).arg("5")},
    };
    for (const Case &c : cases) {
        // Capturing by reference works here, as the answer is used up by the menu command within
        // the same turn of the loop.
        runner().answerWith([&](const ModalRequest &request) {
            request.widget->findChild<QLineEdit *>(QStringLiteral("tfNumberOfScenes"))->setText(c.count);
            request.widget->findChild<QLineEdit *>(QStringLiteral("tfStartingSceneNumber"))->setText(c.start);
            // The alert's answer is queued before the click, because the alert runs inside it;
            // when the click returns, the alert is already the last thing asked.
            runner().answer(1);
            QTest::mouseClick(request.widget->findChild<QPushButton *>(QStringLiteral("cmdProceed")),
                              Qt::LeftButton);
            EXPECT_EQ(runner().lastAsked().message, c.message) << c.count.toStdString();
            // Ends the asking window with 0, where the accepted run above ends it with 1.
            return 0;
        });
        document->menuAddScenesForCommercial(nullptr);
    }
    // After all five refusals there is no new revision, no new scene and no log entry: the checks
    // come before the first write.
    EXPECT_EQ(document->database()->scalar("SELECT COUNT(*) FROM tblScriptRevision").toLongLong(), revisions);
    EXPECT_EQ(listedNumbers(document), QStringList{"5"});
    EXPECT_TRUE(logRows(document).isEmpty());
}

TEST_F(SceneListsTest, CompactingTheFile)
{
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    runner().answer(1);
    document->menuFCompactFile(nullptr);
    EXPECT_EQ(runner().lastAsked().message, localized(QStringLiteral("MESSAGE1030")));

    // A transaction in progress: the Error alert, not the success message.
    document->database()->exec(QStringLiteral("BEGIN"));
    // The transaction is open on the document's own connection, and SQLite cannot VACUUM a
    // database inside one, which gives a dependable failure without damaging the file.
    runner().answer(1);
    document->menuFCompactFile(nullptr);
    EXPECT_NE(runner().lastAsked().message, localized(QStringLiteral("MESSAGE1030")));
    EXPECT_TRUE(runner().lastAsked().message.contains(localized(QStringLiteral("COMPACTFAILED"))) ||
                runner().lastAsked().title.contains(QStringLiteral("Error")));
    // Ends the transaction opened above, so that the document is not closed with it still pending.
    document->database()->exec(QStringLiteral("ROLLBACK"));
}

TEST_F(SceneListsTest, AuditOfTheEighthsLog)
{
    // Scenes 1 and 2 will agree with their log, scene 3 will differ from it, 9 will be in the log
    // alone and 4 in the script alone.
    auto revision = addRevision(b().episodeUUID(), 1);
    addSceneTo(b().episodeUUID(), QStringLiteral("1"), 8, revision->scriptRevisionUUID());
    addSceneTo(b().episodeUUID(), QStringLiteral("2"), 4, revision->scriptRevisionUUID());
    addSceneTo(b().episodeUUID(), QStringLiteral("3"), 2, revision->scriptRevisionUUID());
    auto log = [&](const QString &number, qint64 type, qint64 eighths, const QString &date) {
        logEighths(b(), revision->scriptRevisionUUID(), number, type, eighths, date);
    };
    // Dates in both written forms: the omission, written with its time, comes before the inclusion.
    log("1", 1, 8, "01/05/2026");
    // Scene 2 goes 4, 0, 4 as its three entries are taken by date. It ends included and equal to
    // its record, so it gets no line of its own.
    log("2", 1, 4, "01/05/2026");
    log("2", 2, 4, "01/06/2026 10:00:00");
    log("2", 1, 4, "01/07/2026");
    // An addition of 2 less a shortening of 1 leaves 1/8, while the scene itself holds 2/8, hence
    // the line for scene 3.
    log("3", 1, 2, "01/05/2026");
    log("3", 4, 1, "01/06/2026 11:00:00");
    log("9", 1, 3, "01/05/2026");
    addSceneTo(b().episodeUUID(), QStringLiteral("4"), 2, revision->scriptRevisionUUID());
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    LogLines lines;
    document->auditEighthsChanged(nullptr);
    // Each line for a difference opens with the running count of scenes, so 3 for scene 3 and 4
    // for scene 9. The total is 8 + 4 + 1 + 3 = 16 eighths, or 2 pages; scene 4, without entries,
    // is in neither total.
    EXPECT_EQ(lines.lines,
              (QStringList{"3 - 3 - 1/8 Scene: 2/8", "4 - 9 - 3/8 Omitted: 0 *Scene Not Found",
                           "No eighths changes for scene: 4", "Total Scenes = 4, total pages = 2"}))
        << lines.lines.join('\n').toStdString();
}

TEST_F(SceneListsTest, AuditTakesEachScenesOmissionFromItsOwnEntries)
{
    auto revision = addRevision(b().episodeUUID(), 1);
    auto omitted = addSceneTo(b().episodeUUID(), QStringLiteral("1"), 4, revision->scriptRevisionUUID());
    // The flag has to be saved before the document is opened, since the audit reads the stored
    // scene.
    omitted->setIncludedFlag(false);
    omitted->save();
    addSceneTo(b().episodeUUID(), QStringLiteral("2"), 2, revision->scriptRevisionUUID());
    auto log = [&](const QString &number, qint64 type, qint64 eighths) {
        logEighths(b(), revision->scriptRevisionUUID(), number, type, eighths, QStringLiteral("01/05/2026"));
    };
    // Scene 1 was added and omitted; of scene 2 only a growth is left (its addition was reset away).
    log("1", 1, 4);
    log("1", 2, 4);
    // A growth of 2 with no addition before it still makes up the 2/8 of the scene, so scene 2
    // counts and raises no line.
    log("2", 3, 2);
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    LogLines lines;
    document->auditEighthsChanged(nullptr);
    // The omitted scene nets 4 - 4 = 0 and does not raise the count, so its line begins with 0;
    // the totals are scene 2's alone.
    EXPECT_EQ(lines.lines,
              (QStringList{"0 - 1 - 0 Omitted Scene: 4/8", "Total Scenes = 1, total pages = 2/8"}))
        << lines.lines.join('\n').toStdString();
}

TEST_F(SceneListsTest, AuditOfAnEmptyLog)
{
    auto revision = addRevision(b().episodeUUID(), 1);
    addSceneTo(b().episodeUUID(), QStringLiteral("1"), 8, revision->scriptRevisionUUID());
    addSceneTo(b().episodeUUID(), QStringLiteral("2"), 8, revision->scriptRevisionUUID());
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    LogLines lines;
    document->auditEighthsChanged(nullptr);
    // Scenes without entries are named one by one but add nothing to the totals, which follow the
    // log and not the script.
    EXPECT_EQ(lines.lines, (QStringList{"No eighths changes for scene: 1", "No eighths changes for scene: 2",
                                        "Total Scenes = 0, total pages = 0"}))
        << lines.lines.join('\n').toStdString();
}

// Resetting the eighths log: without a script revision in the episode nothing is asked.
TEST_F(SceneListsTest, ResettingTheEighthsLogWithoutARevisionAsksNothing)
{
    // Entries flagged as deleted are left out, so an entry counts as removed whether its row is
    // gone or merely flagged.
    const auto count = [&](Document *document, const QString &where) {
        return document->database()
            ->scalar(QStringLiteral("SELECT count(*) FROM tblEighthsChanged WHERE DeletedFlag = 0 AND ") +
                     where)
            .toInt();
    };
    logEighths(b(), QString(), QStringLiteral("1"), 1, 8, QStringLiteral("03/02/2026"));
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    // The runner keeps what was asked earlier, so the test compares sizes before and after instead
    // of expecting an empty list.
    const qsizetype asked = runner().asked().size();
    document->resetEighthsChangesLog(nullptr);
    EXPECT_EQ(runner().asked().size(), asked) << "no revision in the episode: nothing is asked";
    // The "1" is an SQL condition that holds for every row, not a scene number: the single entry
    // is still there.
    EXPECT_EQ(count(document, QStringLiteral("1")), 1);
}

// With one, "NO" keeps the log; "YES" removes the added and omitted entries (the length changes stay) and
// says so.
TEST_F(SceneListsTest, ResettingTheEighthsLogWithARevision)
{
    const auto count = [&](Document *document, const QString &where) {
        return document->database()
            ->scalar(QStringLiteral("SELECT count(*) FROM tblEighthsChanged WHERE DeletedFlag = 0 AND ") +
                     where)
            .toInt();
    };
    auto revision = addRevision(b().episodeUUID(), 1);
    addSceneTo(b().episodeUUID(), QStringLiteral("1"), 8, revision->scriptRevisionUUID());
    // One entry of each change type, so the reset can be seen to tell them apart. The first pair
    // is spelled out because the type of the braced list is deduced from it.
    for (const auto &[type, eighths] : {std::pair{1, 8}, {3, 2}, {2, 10}, {4, 1}})
        logEighths(b(), revision->scriptRevisionUUID(), QStringLiteral("1"), type, eighths,
                   QStringLiteral("03/02/2026"));
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    runner().answer(1); // NO, the default
    document->resetEighthsChangesLog(nullptr);
    EXPECT_EQ(runner().lastAsked().title, localized(QStringLiteral("Reset Script Changes Log")));
    // All four entries outlast the refusal.
    EXPECT_EQ(count(document, QStringLiteral("1")), 4);

    // Two answers for two alerts in turn: the question, then the notice that the log was reset.
    runner().answer(2); // YES
    runner().answer(1); // OK
    document->resetEighthsChangesLog(nullptr);
    // An empty queue shows that both alerts did come up; a missing one would leave its answer for
    // a later question.
    EXPECT_EQ(runner().pendingAnswers(), 0);
    EXPECT_EQ(runner().lastAsked().message,
              localized(QStringLiteral("The script changes log has been reset.")));
    EXPECT_EQ(count(document, QStringLiteral("ChangeType IN (1, 2)")), 0);
    EXPECT_EQ(count(document, QStringLiteral("ChangeType IN (3, 4)")), 2);
}

TEST_F(SceneListsTest, ObjectCountsFile)
{
    auto revision = addRevision(b().episodeUUID(), 1);
    addSceneTo(b().episodeUUID(), QStringLiteral("1"), 8, revision->scriptRevisionUUID());
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    document->printObjectCounts(nullptr);
    // The path is asked of the document after the command has run, as the command chooses it.
    QFile file(document->lastObjectCountsPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Skipping empty parts keeps a closing line break from counting as one more line.
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    file.close();
    // Removed before the assertions on its content, so a failing one does not leave the file
    // behind. The name stays in the object for the comparison of the address below.
    QFile::remove(file.fileName());
    ASSERT_EQ(lines.size(), 54);
    EXPECT_TRUE(lines.first().startsWith("CameraTypes "));
    // Counted from 0, so this is the seventeenth line; the order of the lines is part of what is
    // tested.
    EXPECT_EQ(lines.at(16),
              QStringLiteral("Episodes %1").arg(document->currentProduction()->episodes().size()));
    EXPECT_EQ(lines.last(), "Notes 0");
    // The request to open the file may come only after the command has returned, so the test waits
    // for it, for up to a second.
    EXPECT_TRUE(waitFor([&] { return !runner().asked().isEmpty(); }, 1000));
    EXPECT_EQ(runner().lastAsked().url, QUrl::fromLocalFile(file.fileName()));
}

TEST_F(SceneListsTest, TheTitleLock)
{
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    MainWindow *w = window(document);
    // One button works both ways: this click opens the field for editing, and the later ones try
    // to close it.
    QTest::mouseClick(w->cmdUnlockTitle, Qt::LeftButton);
    EXPECT_FALSE(w->tfTitle->isReadOnly());
    // An empty title cannot be left.
    w->tfTitle->setText(QString());
    runner().answer(1);
    // The refusal comes with an alert, so its answer has to be queued before the call.
    EXPECT_FALSE(document->controlTextShouldEndEditing(w->tfTitle));
    EXPECT_EQ(runner().lastAsked().message, localized(QStringLiteral("MESSAGE9")));
    // An edited title not yet saved keeps the field open.
    w->tfTitle->setText(QStringLiteral(" "));
    runner().answer(1);
    // Locking is refused while the field differs from the stored title; the field stays open with
    // its text.
    QTest::mouseClick(w->cmdUnlockTitle, Qt::LeftButton);
    EXPECT_EQ(runner().lastAsked().message, localized(QStringLiteral("MESSAGE1001")));
    EXPECT_FALSE(w->tfTitle->isReadOnly());
    // A single space is a title.
    EXPECT_TRUE(document->controlTextShouldEndEditing(w->tfTitle));
    // Ending the edit is what stored the title, and with nothing left unsaved the next click can
    // lock the field.
    EXPECT_EQ(document->currentProduction()->title(), " ");
    QTest::mouseClick(w->cmdUnlockTitle, Qt::LeftButton);
    EXPECT_TRUE(w->tfTitle->isReadOnly());
}

// A shot window's own request reloads the other shot windows that share a scene with it, not itself and not
// a window of other scenes.
TEST_F(SceneListsTest, AShotWindowsRequestReloadsTheWindowsOfItsScenes)
{
    auto revision = addRevision(b().episodeUUID(), 1);
    auto twelve = addSceneTo(b().episodeUUID(), QStringLiteral("12"), 8, revision->scriptRevisionUUID());
    auto thirteen = addSceneTo(b().episodeUUID(), QStringLiteral("13"), 8, revision->scriptRevisionUUID());
    auto day = b().addShootDay(1);
    // The first two shots share scene 12 and the third stands alone in scene 13, so one request
    // can show both a window that must reload and one that must not.
    const std::shared_ptr<Shot> shots[] = {b().addShot(twelve, day, QStringLiteral("12A")),
                                           b().addShot(twelve, day, QStringLiteral("12B")),
                                           b().addShot(thirteen, day, QStringLiteral("13A"))};
    for (const auto &shot : shots)
        b().addClip(b().addTake(shot, 1));
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    auto production = document->currentProduction();
    QList<ShotWindowController *> windows;
    QList<qsizetype> shown;
    for (const auto &shot : shots) {
        RecordList<Take> takes;
        production->retainTakesForShotUUID(takes, shot->shotUUID());
        ASSERT_EQ(takes.size(), 1);
        auto *window = new ShotWindowController(
            QStringLiteral("ShotWindowController"), document, production, takes.first()->takeUUID(),
            production->getStripBoardDayForUUID(day->stripBoardDayUUID()), ShotWindowController::SlateShot);
        // Released only after the window is built, because its constructor arguments read the
        // take's identifier from this list.
        production->releaseTakesAlsoDeleting(takes, false);
        document->addWindowController(window);
        window->showWindow();
        windows << window;
        // The number of takes before the second ones are written, kept per window as the baseline
        // for the checks below.
        shown << window->takesThisSlate().size();
    }
    // Another window writes a second take of every slate.
    for (const auto &shot : shots)
        writeSecondTake(*document, shot);
    // Every slate has a new take by now, so any window that reloads shows one more; an unchanged
    // count proves it was left alone.
    document->refreshShotWindows(windows.at(0));
    EXPECT_EQ(windows.at(0)->takesThisSlate().size(), shown.at(0)) << "the asking window is not reloaded";
    EXPECT_EQ(windows.at(1)->takesThisSlate().size(), shown.at(1) + 1) << "the other window of scene 12";
    EXPECT_EQ(windows.at(2)->takesThisSlate().size(), shown.at(2)) << "scene 13's window";
    for (auto *window : windows)
        window->close();
}

TEST_F(SceneListsTest, EveryShotWindowReloadsOnRequest)
{
    auto revision = addRevision(b().episodeUUID(), 1);
    auto scene = addSceneTo(b().episodeUUID(), QStringLiteral("12"), 8, revision->scriptRevisionUUID());
    auto day = b().addShootDay(1);
    auto shot = b().addShot(scene, day, QStringLiteral("12A"));
    b().addClip(b().addTake(shot, 1));
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    auto production = document->currentProduction();
    RecordList<Take> takes;
    production->retainTakesForShotUUID(takes, shot->shotUUID());
    ASSERT_EQ(takes.size(), 1);
    auto *window = new ShotWindowController(
        QStringLiteral("ShotWindowController"), document, production, takes.first()->takeUUID(),
        production->getStripBoardDayForUUID(day->stripBoardDayUUID()), ShotWindowController::SlateShot);
    production->releaseTakesAlsoDeleting(takes, false);
    document->addWindowController(window);
    window->showWindow();
    const auto shown = window->takesThisSlate().size();

    // Another window writes a second take of the slate.
    writeSecondTake(*document, shot);

    // No asking window is passed here, so none is spared: even the only window open has to show
    // the second take.
    document->refreshAllShotWindows();
    EXPECT_EQ(window->takesThisSlate().size(), shown + 1);
    window->close();
}
