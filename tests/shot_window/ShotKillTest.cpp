// A take acknowledged is never lost: a child process rolls and cuts on one file and is killed at random
// moments; after each kill the file is sound, every take the child reported cut is there as reported, and
// no take is half-written.

#include "support/ProductionBuilder.h"
#include "support/ScriptedModalRunner.h"

#include "lining/ShotScriptViewController.h"
#include "platform/data/Production.h"
#include "platform/data/Records.h"
#include "platform/data/SchedulingDatabaseTables.h"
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

// Answers every modal run with its first button (the after-take sheet, alerts).
} // namespace

// The child: rolls and cuts the slate's latest take until it is killed, telling each cut once it is stored.
TEST(ShotKillChild, RollsAndCutsUntilKilled)
{
    const QString path = qEnvironmentVariable(childVariable);
    if (path.isEmpty())
        GTEST_SKIP() << "run by ShotKill.AcknowledgedTakesSurviveAKill";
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
            std::printf("CUT %s %s %d\n", qPrintable(cut->takeUUID()), qPrintable(cut->endDateTime()),
                        int(w.takesThisSlate().size()));
            std::fflush(stdout);
        }
    }
    ModalRunner::install(std::move(previous));
}

TEST(ShotKill, AcknowledgedTakesSurviveAKill)
{
    if (!qEnvironmentVariableIsEmpty(childVariable))
        GTEST_SKIP();
    ProductionBuilder b;
    b.signInFirstParticipant();
    auto day = b.addShootDay(1);
    auto scene = b.addScene(QStringLiteral("7"));
    b.addScriptPart(scene, 2, QStringLiteral("He runs."));
    for (int i = 0; i < 2; ++i)
        b.addCameraType(QStringLiteral("AB").mid(i, 1), i + 1);
    {
        ShotWindowController w(QStringLiteral("ShotWindowController"), nullptr, b.production(), QString(),
                               day, ShotWindowController::SlateShot);
        w.tfSHSceneNumber->setText(QStringLiteral("7"));
        w.addSceneToShot();
        w.addCameraLineCopyingTakes(false);
        w.addCameraLineCopyingTakes(false);
        ASSERT_EQ(w.shotScriptViewController()->cameraLineViews().size(), 2);
    }
    const QString path = b.path();
    QHash<QString, QString> reported; // take -> its end as reported
    QElapsedTimer total;
    total.start();
    const int rounds = 100;
    for (int round = 0; round < rounds; ++round) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(childVariable), path);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=ShotKillChild.*")});
        ASSERT_TRUE(child.waitForStarted(5000));
        QByteArray out;
        while (!out.contains("READY\n") && child.waitForReadyRead(5000))
            out += child.readAllStandardOutput();
        ASSERT_TRUE(out.contains("READY\n")) << out.constData();
        // anywhere within a few rolls and cuts
        QThread::msleep(QRandomGenerator::global()->bounded(1, 90));
        ::kill(pid_t(child.processId()), SIGKILL);
        child.waitForFinished(5000);
        out += child.readAllStandardOutput();
        for (const QByteArray &line : out.split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            if (words.size() >= 3 && words.front() == "CUT")
                reported.insert(QString::fromUtf8(words.at(1)),
                                QString::fromUtf8(words.at(2) + ' ' + words.at(3)));
        }

        auto db = Database::open(path);
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(db->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        for (auto it = reported.cbegin(); it != reported.cend(); ++it)
            ASSERT_EQ(
                db->scalar(QStringLiteral(
                               "SELECT EndDateTime FROM tblTake WHERE TakeUUID = ? AND DeletedFlag = 0"),
                           {it.key()})
                    .toString(),
                it.value());
        const auto none = [&](const char *sql) { return db->scalar(QString::fromLatin1(sql)).toLongLong(); };
        // every take has its camera setting link and one clip per camera of the shot
        EXPECT_EQ(none("SELECT count(*) FROM tblTake t WHERE t.DeletedFlag = 0 AND (SELECT count(*) FROM "
                       "tblTakeCameraSetting l WHERE l.TakeUUID = t.TakeUUID) <> 2"),
                  0);
        EXPECT_EQ(
            none("SELECT count(*) FROM tblTake t WHERE t.DeletedFlag = 0 AND (SELECT count(*) FROM tblClip c "
                 "WHERE c.TakeUUID = t.TakeUUID) <> 2"),
            0);
        // a take's clips are all cut or none
        EXPECT_EQ(
            none("SELECT count(*) FROM tblTake t WHERE (SELECT count(*) FROM tblClip c WHERE c.TakeUUID = "
                 "t.TakeUUID AND c.EndDateTime <> '') NOT IN (0, 2)"),
            0);
        // a cut take is stamped on its take as on its clips
        EXPECT_EQ(
            none("SELECT count(*) FROM tblTake t WHERE t.EndDateTime <> '' AND (SELECT count(*) FROM tblClip "
                 "c WHERE c.TakeUUID = t.TakeUUID AND c.EndDateTime = t.EndDateTime) <> 2"),
            0);
        // no link points at nothing
        EXPECT_EQ(
            none("SELECT count(*) FROM tblClip c WHERE NOT EXISTS (SELECT 1 FROM tblTakeCameraSetting l "
                 "WHERE l.TakeCameraSettingUUID = c.TakeCameraSettingUUID) OR NOT EXISTS (SELECT 1 FROM "
                 "tblTake "
                 "t WHERE t.TakeUUID = c.TakeUUID) OR NOT EXISTS (SELECT 1 FROM tblCamera m WHERE "
                 "m.CameraUUID "
                 "= c.CameraUUID)"),
            0);
        EXPECT_EQ(
            none(
                "SELECT count(*) FROM tblTakeCameraSetting l WHERE NOT EXISTS (SELECT 1 FROM tblTake t WHERE "
                "t.TakeUUID = l.TakeUUID) OR NOT EXISTS (SELECT 1 FROM tblCameraSetting s WHERE "
                "s.CameraSettingUUID = l.CameraSettingUUID)"),
            0);
        db->close();
        if (::testing::Test::HasFailure())
            break;
    }
    EXPECT_GT(reported.size(), 0);
    std::printf("%d rounds, %lld takes reported cut, %lld ms\n", rounds, qlonglong(reported.size()),
                qlonglong(total.elapsed()));
}
