#pragma once

#include "cloud/DataSharingExchange.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

// Starts a data-sharing step and runs the event loop until it reports its outcome (two minutes at most).
inline DataSharingExchange::Outcome
awaitSharingOutcome(const std::function<void(const DataSharingExchange::Done &)> &start)
{
    std::optional<DataSharingExchange::Outcome> outcome;
    start([&](const DataSharingExchange::Outcome &o) { outcome = o; });
    QElapsedTimer timer;
    timer.start();
    while (!outcome && timer.elapsed() < 120000)
        QTest::qWait(20);
    EXPECT_TRUE(outcome.has_value()) << "the step reported no outcome";
    return outcome.value_or(DataSharingExchange::Outcome{});
}
