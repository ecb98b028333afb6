#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>

// For requests sent together whose replies may come back in any order: the returned function is called once
// per reply, and `done` runs when the last of `count` replies is in. Copies share one count.
inline std::function<void()> allAnswered(qsizetype count, std::function<void()> done)
{
    auto waiting = std::make_shared<qsizetype>(count);
    return [waiting, done = std::move(done)] {
        if (*waiting > 0 && --*waiting == 0)
            done();
    };
}
