#pragma once

#include "platform/data/requests/BlobTransfer.h"

#include <QObject>

#include <functional>

// The blob transfers of the cloud windows run here: `work` on a thread of its own (the storage's replies are
// waited for there, never on the main thread), then `done` with its result on the main thread, unless
// `context` went first.
void runBlobTransfer(QObject *context, std::function<BlobTransferResult()> work,
                     std::function<void(const BlobTransferResult &)> done);

// Calls `fn` on the main thread, later, unless `context` went first: how a transfer's progress reaches the
// interface.
void postToMainThread(QObject *context, std::function<void()> fn);
