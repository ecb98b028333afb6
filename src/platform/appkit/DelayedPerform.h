#pragma once

#include <functional>

class QObject;

// Runs `fn` once on the main event loop after `ms` milliseconds (0: on the next pass of the loop). Dropped if
// `context` is destroyed first; with no context it lives as long as the application.
void performAfterDelay(QObject *context, int ms, std::function<void()> fn);

// Runs `fn` on the thread of `context` (the main thread for the application's objects) on its next pass of
// the event loop; callable from any thread. Dropped if `context` is destroyed first.
void performOnThreadOf(QObject *context, std::function<void()> fn);
