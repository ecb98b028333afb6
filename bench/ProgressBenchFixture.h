#pragma once

// The production of the progress report benchmarks: 60 shoot days over two units (two days to a report
// group), 3,000 clips (25 shots a day, each with two cameras, the second on the first's setup every other
// shot), 400 scenes each credited over one to three days, a wild track a day and 30 notes on day 60. Made
// with more days, it grows alike: 240 days give 12,000 clips and 1,600 scenes, the notes on the last day.

#include "platform/data/Constants.h"
#include "support/ProgressFixture.h"

#include <algorithm>
#include <cstdio>

struct ProgressBenchFixture {
    ProductionBuilder made{QStringLiteral("Bench Progress.korvaneqx")};
    ProgressFixture f{made};
    std::shared_ptr<StripBoardDay> lastDay;

    explicit ProgressBenchFixture(int dayCount = 60)
    {
        const int n = dayCount;
        const int sceneCount = n * 400 / 60;
        made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
        made.production()->setSettingValueForKey(
            QStringLiteral("1"), QStringLiteral("KORVANEIncludePartialsInDailyProgressReport"));
        made.signInFirstParticipant();
        made.db()->exec(QStringLiteral("BEGIN"));
        f.addSecondUnit();
        for (int d = 1; d <= n; ++d)
            lastDay = f.addDay(QStringLiteral("D%1").arg(d), d, QString::number((d + 1) / 2), d % 2 == 0);
        for (int s = 1; s <= sceneCount; ++s) {
            const QString number = QString::number(s);
            f.addScene(number, 4 + s % 12, 30 + s % 90);
            f.change(number, 1, 4 + s % 12);
        }
        // Each scene over one to three days from the day it comes up on, the last completing it.
        for (int s = 1; s <= sceneCount; ++s) {
            const int first = std::min(n, (s - 1) * n / sceneCount + 1);
            const int days = 1 + s % 3;
            const qint64 eighths = 4 + s % 12;
            for (int k = 0; k < days && first + k <= n; ++k) {
                const bool last = k == days - 1 || first + k == n;
                f.credit(QString::number(s), QStringLiteral("D%1").arg(first + k),
                         last ? eighths - (eighths / days) * k : eighths / days, 20 + s % 40, last);
                if (last)
                    break;
            }
        }
        // 25 shots a day, each with two cameras (the second on the first's setup every other shot): 50 clips
        // a day.
        int clips = 0;
        for (int d = 1; d <= n; ++d) {
            const QString day = QStringLiteral("D%1").arg(d);
            for (int k = 0; k < 25; ++k) {
                const QString scene =
                    QString::number(std::min(sceneCount, (d - 1) * sceneCount / n + 1 + k % 7));
                auto shot =
                    made.addShot(f.scenes.at(scene), f.days.at(day), QStringLiteral("%1-%2").arg(d).arg(k));
                auto a = f.addCamera(shot, QStringLiteral("A"));
                auto b = f.addCamera(shot, QStringLiteral("B"), k % 2 ? a->cameraUUID() : QString());
                f.addClip(shot, a, 30 + k, QStringLiteral("A%1").arg(d), QStringLiteral("S%1").arg(d), 1);
                f.addClip(shot, b, 30 + k, QStringLiteral("B%1").arg(d), QStringLiteral("S%1").arg(d), 2);
                clips += 2;
            }
            auto wild = made.addShot(f.scenes.at(QString::number((d - 1) * sceneCount / n + 1)),
                                     f.days.at(day), QStringLiteral("WT%1").arg(d), Shot::wildTrack());
            wild->setDescription(QStringLiteral("Room tone of the barn, day %1").arg(d));
            wild->save();
        }
        for (int n = 1; n <= 30; ++n)
            f.addProductionNote(
                QStringLiteral("D%1").arg(n),
                QStringLiteral("Note %1: the generator was moved after lunch, the crew waited for "
                               "the light and the second take of the dolly shot was lost.")
                    .arg(n),
                n);
        made.db()->exec(QStringLiteral("COMMIT"));
        std::printf("fixture: %d days over 2 units, %d clips, %d scenes, 30 notes on day %d\n", n, clips,
                    sceneCount, n);
    }
};
