// A take acknowledged is never lost: a child process rolls and cuts on one file and is killed at random
// moments, writing through a file system that loses at the kill whatever was not synced (as a power cut
// would); after each kill the file is sound, every take the child reported cut is there with every field as
// reported, and no take is half-written.

#include "support/ProductionBuilder.h"
#include "support/ScriptedModalRunner.h"
#include "support/TestVfs.h"

#include "lining/ShotScriptViewController.h"
#include "platform/data/Production.h"
#include "platform/data/Records.h"
#include "platform/data/SchedulingDatabaseTables.h"
#include "platform/data/records/Participant.h"
#include "shot/ShotWindowController.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

namespace {

const char *const childVariable = "KORVANE_SHOT_KILL_FILE";
// "0": the child's syncs reach nothing, as with an fsync that does nothing.
const char *const syncsVariable = "KORVANE_SHOT_KILL_SYNCS";

// Answers every modal run with its first button (the after-take sheet, alerts).
} // namespace

// The child: rolls and cuts the slate's latest take until it is killed, telling each cut once it is stored.
TEST(ShotKillChild, RollsAndCutsUntilKilled)
{
    const QString path = qEnvironmentVariable(childVariable);
    if (path.isEmpty())
        GTEST_SKIP() << "run by ShotKill.AcknowledgedTakesSurviveAKill";
    TestVfs::install({.holdUnsynced = true,
                      .syncsReachTheDisk = qEnvironmentVariable(syncsVariable) != QLatin1String("0")});
    auto previous = ModalRunner::install(std::make_unique<FirstButtonModalRunner>());
    auto db = Database::open(path);
    SchedulingDatabaseTables::updateProductionTablesInDatabase(*db);
    auto production = std::make_shared<Production>(db, false);
    RecordList<Participant> people;
    production->retainParticipantsAll(people);
    production->setCurrentUser(people.front());
    const QString take =
        db->scalar(QStringLiteral(
                       "SELECT TakeUUID FROM tblTake WHERE DeletedFlag = 0 ORDER BY TakeNumber DESC LIMIT 1"))
            .toString();
    QDateTime clock = QDateTime::currentDateTime();
    {
        ShotWindowController w(QStringLiteral("ShotWindowController"), nullptr, production, take, nullptr,
                               ShotWindowController::SlateShot);
        w.setClock([&] { return clock = clock.addMSecs(1500); });
        std::printf("READY\n");
        std::fflush(stdout);
        for (int i = 0; i < 1000; ++i) {
            w.rollCamera(ShotWindowController::RollTake);
            w.rollCamera(ShotWindowController::RollTake);
            const auto cut = w.currentTake();
            // What the window stored, as this connection reads it back: the take and each of its clips.
            std::printf(
                "CUT\t%s\t%s\t%s\n", qPrintable(cut->takeUUID()),
                qPrintable(db->scalar(QStringLiteral("SELECT EndDateTime FROM tblTake WHERE TakeUUID = ?"),
                                      {cut->takeUUID()})
                               .toString()),
                qPrintable(db->scalar(QStringLiteral("SELECT TakeNote FROM tblTake WHERE TakeUUID = ?"),
                                      {cut->takeUUID()})
                               .toString()
                               .toUtf8()
                               .toPercentEncoding()));
            Statement clips = db->prepare(QStringLiteral(
                "SELECT ClipUUID, ClipNumber, CameraRollUUID, SoundRoll, EndDateTime FROM tblClip "
                "WHERE TakeUUID = ?1"));
            clips.bindAll({cut->takeUUID()});
            while (clips.step()) {
                std::printf("CLIP\t%s\t%s\t%s\t%s\t%s\t%s\n", qPrintable(cut->takeUUID()),
                            qPrintable(clips.text(0)), qPrintable(clips.text(1)), qPrintable(clips.text(2)),
                            qPrintable(clips.text(3)), qPrintable(clips.text(4)));
            }
            std::printf("DONE\t%s\n", qPrintable(cut->takeUUID()));
            std::fflush(stdout);
        }
    }
    ModalRunner::install(std::move(previous));
}

namespace {

// A take as the child reported it stored: its end and note, and each clip's number, rolls and end.
struct ReportedTake {
    QString end;
    QString note;
    QHash<QString, QStringList> clips; // clip -> number, camera roll, sound roll, end
};

// Reads the child's lines; a take counts only once all its lines came (DONE), so a kill while printing
// leaves no half report.
void readReport(const QByteArray &out, QHash<QString, ReportedTake> &reported)
{
    QHash<QString, ReportedTake> pending;
    for (const QByteArray &line : out.split('\n')) {
        const QList<QByteArray> words = line.split('\t');
        if (words.size() == 4 && words.front() == "CUT") {
            ReportedTake &take = pending[QString::fromUtf8(words.at(1))];
            take.end = QString::fromUtf8(words.at(2));
            take.note = QString::fromUtf8(QByteArray::fromPercentEncoding(words.at(3)));
        } else if (words.size() == 7 && words.front() == "CLIP") {
            pending[QString::fromUtf8(words.at(1))].clips.insert(
                QString::fromUtf8(words.at(2)),
                {QString::fromUtf8(words.at(3)), QString::fromUtf8(words.at(4)),
                 QString::fromUtf8(words.at(5)), QString::fromUtf8(words.at(6))});
        } else if (words.size() == 2 && words.front() == "DONE") {
            const QString take = QString::fromUtf8(words.at(1));
            reported.insert(take, pending.take(take));
        }
    }
}

// The first way the file differs from what the child reported, empty when it holds all of it.
QString firstLoss(Database &db, const QHash<QString, ReportedTake> &reported)
{
    for (auto it = reported.cbegin(); it != reported.cend(); ++it) {
        Statement take = db.prepare(QStringLiteral(
            "SELECT EndDateTime, TakeNote FROM tblTake WHERE TakeUUID = ?1 AND DeletedFlag = 0"));
        take.bindAll({it.key()});
        if (!take.step())
            return QStringLiteral("take %1 is missing").arg(it.key());
        if (take.text(0) != it->end || take.text(1) != it->note)
            return QStringLiteral("take %1 reads %2 / %3, was reported %4 / %5")
                .arg(it.key(), take.text(0), take.text(1), it->end, it->note);
        if (it->clips.isEmpty())
            return QStringLiteral("take %1 was reported without clips").arg(it.key());
        for (auto clip = it->clips.cbegin(); clip != it->clips.cend(); ++clip) {
            Statement row = db.prepare(QStringLiteral("SELECT ClipNumber, CameraRollUUID, SoundRoll, "
                                                      "EndDateTime FROM tblClip WHERE ClipUUID = ?1"));
            row.bindAll({clip.key()});
            if (!row.step())
                return QStringLiteral("clip %1 of take %2 is missing").arg(clip.key(), it.key());
            const QStringList stored{row.text(0), row.text(1), row.text(2), row.text(3)};
            if (stored != clip.value())
                return QStringLiteral("clip %1 reads %2, was reported %3")
                    .arg(clip.key(), stored.join(QLatin1Char('/')), clip.value().join(QLatin1Char('/')));
        }
    }
    return {};
}

struct KillRun {
    int rounds = 0;
    qsizetype checked = 0; // takes reported and checked after the last round
    QString loss;          // the first acknowledged field not found, empty when none
    QString damage;        // the first broken rule of the file, empty when none
};

// A production with a slate of two cameras, ready for the child.
QString killFixture(ProductionBuilder &b)
{
    b.signInFirstParticipant();
    auto day = b.addShootDay(1);
    auto scene = b.addScene(QStringLiteral("7"));
    b.addScriptPart(scene, 2, QStringLiteral("He runs."));
    for (int i = 0; i < 2; ++i)
        b.addCameraType(QStringLiteral("AB").mid(i, 1), i + 1);
    ShotWindowController w(QStringLiteral("ShotWindowController"), nullptr, b.production(), QString(), day,
                           ShotWindowController::SlateShot);
    w.tfSHSceneNumber->setText(QStringLiteral("7"));
    w.addSceneToShot();
    w.addCameraLineCopyingTakes(false);
    w.addCameraLineCopyingTakes(false);
    EXPECT_EQ(w.shotScriptViewController()->cameraLineViews().size(), 2);
    return b.path();
}

// Rounds of a child rolling and cutting on the file, killed at a random moment; stops at the first round
// that finds a loss or damage.
KillRun killRounds(const QString &path, int rounds, bool syncs)
{
    KillRun run;
    QHash<QString, ReportedTake> reported;
    for (int round = 0; round < rounds; ++round) {
        run.rounds = round + 1;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(childVariable), path);
        env.insert(QString::fromLatin1(syncsVariable), syncs ? QStringLiteral("1") : QStringLiteral("0"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=ShotKillChild.*")});
        if (!child.waitForStarted(5000)) {
            run.damage = QStringLiteral("the child did not start");
            return run;
        }
        QByteArray out;
        while (!out.contains("READY\n") && child.waitForReadyRead(5000))
            out += child.readAllStandardOutput();
        if (!out.contains("READY\n")) {
            run.damage = QStringLiteral("the child never got ready: ") + QString::fromUtf8(out);
            return run;
        }
        // Anywhere within a few rolls and cuts: after 0 to 2 cuts this round, then a moment into the next.
        // Counted in cuts, not time, so a loaded machine kills as far into the work as an idle one.
        const int cuts = QRandomGenerator::global()->bounded(0, 3);
        const auto cutsSoFar = [&] { return out.count("DONE\t"); };
        while (cutsSoFar() < cuts && child.waitForReadyRead(5000))
            out += child.readAllStandardOutput();
        QThread::msleep(QRandomGenerator::global()->bounded(1, 40));
        ::kill(pid_t(child.processId()), SIGKILL);
        child.waitForFinished(5000);
        out += child.readAllStandardOutput();
        readReport(out, reported);

        auto db = Database::open(path);
        const auto none = [&](const char *sql) {
            return db->scalar(QString::fromLatin1(sql)).toLongLong() == 0;
        };
        const QString integrity = db->scalar(QStringLiteral("PRAGMA integrity_check")).toString();
        if (integrity != QLatin1String("ok"))
            run.damage = integrity;
        // every take has its camera setting link and one clip per camera of the shot
        else if (!none("SELECT count(*) FROM tblTake t WHERE t.DeletedFlag = 0 AND (SELECT count(*) FROM "
                       "tblTakeCameraSetting l WHERE l.TakeUUID = t.TakeUUID) <> 2"))
            run.damage = QStringLiteral("a take without its two camera settings");
        else if (!none("SELECT count(*) FROM tblTake t WHERE t.DeletedFlag = 0 AND (SELECT count(*) FROM "
                       "tblClip c "
                       "WHERE c.TakeUUID = t.TakeUUID) <> 2"))
            run.damage = QStringLiteral("a take without its two clips");
        // a take's clips are all cut or none
        else if (!none("SELECT count(*) FROM tblTake t WHERE (SELECT count(*) FROM tblClip c WHERE "
                       "c.TakeUUID = "
                       "t.TakeUUID AND c.EndDateTime <> '') NOT IN (0, 2)"))
            run.damage = QStringLiteral("a take half cut");
        // a cut take is stamped on its take as on its clips
        else if (!none("SELECT count(*) FROM tblTake t WHERE t.EndDateTime <> '' AND (SELECT count(*) FROM "
                       "tblClip "
                       "c WHERE c.TakeUUID = t.TakeUUID AND c.EndDateTime = t.EndDateTime) <> 2"))
            run.damage = QStringLiteral("a take cut at another time than its clips");
        // no link points at nothing
        else if (
            !none("SELECT count(*) FROM tblClip c WHERE NOT EXISTS (SELECT 1 FROM tblTakeCameraSetting l "
                  "WHERE l.TakeCameraSettingUUID = c.TakeCameraSettingUUID) OR NOT EXISTS (SELECT 1 FROM "
                  "tblTake t WHERE t.TakeUUID = c.TakeUUID) OR NOT EXISTS (SELECT 1 FROM tblCamera m WHERE "
                  "m.CameraUUID = c.CameraUUID)"))
            run.damage = QStringLiteral("a clip pointing at nothing");
        else if (!none("SELECT count(*) FROM tblTakeCameraSetting l WHERE NOT EXISTS (SELECT 1 FROM tblTake "
                       "t WHERE "
                       "t.TakeUUID = l.TakeUUID) OR NOT EXISTS (SELECT 1 FROM tblCameraSetting s WHERE "
                       "s.CameraSettingUUID = l.CameraSettingUUID)"))
            run.damage = QStringLiteral("a camera setting link pointing at nothing");
        run.loss = firstLoss(*db, reported);
        run.checked = reported.size();
        db->close();
        if (!run.loss.isEmpty() || !run.damage.isEmpty())
            break;
    }
    return run;
}

} // namespace

TEST(ShotKill, AcknowledgedTakesSurviveAKill)
{
    if (!qEnvironmentVariableIsEmpty(childVariable))
        GTEST_SKIP();
    ProductionBuilder b;
    const QString path = killFixture(b);
    QElapsedTimer total;
    total.start();
    const int rounds = 100;
    const KillRun run = killRounds(path, rounds, true);
    EXPECT_EQ(run.loss, QString());
    EXPECT_EQ(run.damage, QString());
    EXPECT_EQ(run.rounds, rounds);
    // Most kills come after a cut or more: a run that checked few takes has not tested much.
    EXPECT_GE(run.checked, rounds / 4) << "too few takes were reported to check";
    std::printf("%d rounds, %lld takes reported cut and checked field by field, %lld ms\n", run.rounds,
                qlonglong(run.checked), qlonglong(total.elapsed()));
}

// The test above must be able to fail: with syncs that reach nothing, a kill loses what was acknowledged.
TEST(ShotKill, AKillWithSyncsThatDoNothingIsSeenToLoseTakes)
{
    if (!qEnvironmentVariableIsEmpty(childVariable))
        GTEST_SKIP();
    ProductionBuilder b;
    const QString path = killFixture(b);
    const KillRun run = killRounds(path, 10, false);
    EXPECT_NE(run.loss, QString()) << "after " << run.rounds << " rounds and " << run.checked << " takes";
}
