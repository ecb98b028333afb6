#pragma once

#include "BenchTiming.h"

#include <QElapsedTimer>

#include <cstdio>
#include <vector>

// The window's timings and the raw baseline's, round by round, with each round's ratio.
struct BenchPairs {
    std::vector<double> window, raw, ratio;
    bool ok = true;
};

// Runs `window` then `raw` once to warm up, then `rounds` times each in turn, so that a change in the
// machine's load weighs on both alike; a run returning false ends it.
template <typename Window, typename Raw> BenchPairs interleaved(int rounds, Window &&window, Raw &&raw)
{
    BenchPairs pairs;
    pairs.ok = window() && raw();
    for (int i = 0; pairs.ok && i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        pairs.ok = window();
        const double w = msSince(timer);
        timer.restart();
        pairs.ok = pairs.ok && raw();
        const double r = msSince(timer);
        pairs.window.push_back(w);
        pairs.raw.push_back(r);
        pairs.ratio.push_back(w / r);
    }
    return pairs;
}

// Prints the medians and the line "ratio <name> X".
inline void printPairs(const char *name, const BenchPairs &pairs, double goal)
{
    if (!pairs.ok) {
        std::printf("%s: a run failed\n", name);
        return;
    }
    std::printf("%-10s window median %.2f ms, raw median %.2f ms\n", name, median(pairs.window),
                median(pairs.raw));
    printRatio(name, median(pairs.ratio), goal);
}
