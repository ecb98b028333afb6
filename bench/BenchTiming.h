#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// The best of `rounds` runs of `run`, in milliseconds; -1 when a run reports failure (returns false).
template <typename Run> double bestOf(int rounds, Run &&run)
{
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        if constexpr (std::is_same_v<decltype(run()), bool>) {
            if (!run())
                return -1;
        } else {
            run();
        }
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

// The middle value of a set of timings.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds since the timer started.
inline double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// How long one run of `work` takes, in milliseconds.
inline double timeMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The best of `rounds` runs of each of two measures, run in turn, so that a change in the machine's load
// weighs on both alike; -1 for a measure whose run reports failure.
template <typename A, typename B> std::pair<double, double> bestOfInTurn(int rounds, A &&a, B &&b)
{
    double bestA = 1e300, bestB = 1e300;
    bool okA = true, okB = true;
    for (int i = 0; i < rounds; ++i) {
        bestA = std::min(bestA, timeMs([&] { okA = okA && a(); }));
        bestB = std::min(bestB, timeMs([&] { okB = okB && b(); }));
    }
    return {okA ? bestA : -1, okB ? bestB : -1};
}

// Prints the line that tools/bench-guard and tools/bench-medians read, "ratio NAME X goal G": the figure
// against its baseline and the most it is meant to be. Each bench names its own goal beside its line.
inline void printRatio(const std::string &name, double ratio, double goal)
{
    std::printf("ratio %s %.2f goal %.2f\n", name.c_str(), ratio, goal);
}
