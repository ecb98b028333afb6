#pragma once

#include "platform/util/PendingOperationQueue.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>

// The names under which the script windows register their running operations.
namespace PendingOperationNames {
inline const QString ParsePDF = QStringLiteral("ParsePDF");
inline const QString ParseKorvaneEncrypted = QStringLiteral("ParseKorvaneEncrypted");
inline const QString ParseFinalDraftXML = QStringLiteral("ParseFinalDraftXML");
inline const QString ParseScreenwriterXML = QStringLiteral("ParseScreenwriterXML");
inline const QString ImportParsedScript = QStringLiteral("ImportParsedScript");
} // namespace PendingOperationNames

// A window's operation queue with the registry of its operations in progress by name. Each window that runs
// parses and imports makes its own and keeps it.
//
// A name stays registered from startOperation() until the owner removes it (when the operation reports its
// end), not merely until main() returns, so a second start of the same kind is refused in between. Different
// names do not exclude each other. All members are thread-safe.
class PendingOperations {
public:
    PendingOperationQueue &operationQueue() { return queue_; }

    // Registers the operation under the name and adds it to the queue. Returns false, doing nothing, when the
    // name is already in progress or the operation is null.
    bool startOperation(const QString &name, std::shared_ptr<PendingOperation> operation);

    // The registry itself.
    bool isOperationInProgress(const QString &name) const;
    std::shared_ptr<PendingOperation> operationInProgress(const QString &name) const;
    // Registers without queueing; false when the name is taken or the operation is null.
    bool setOperationInProgress(const QString &name, std::shared_ptr<PendingOperation> operation);
    // Takes the name out of the registry and hands back its operation (null when it was not registered).
    std::shared_ptr<PendingOperation> removeOperationInProgress(const QString &name);
    QStringList operationsInProgress() const;

    // Cancels the named operation and takes it out of the registry; false when it was not registered.
    bool cancelOperationInProgress(const QString &name);
    // Cancels every queued and running operation and empties the registry.
    void cancelAllOperations();

    // For a window that closes while operations that own all they use (a parse of bytes it holds) still run:
    // cancels them and lets them end by themselves. The operations object, and `keepAlive` with it, is
    // destroyed on the main thread once its queue has nothing left to run; the caller returns at once.
    static void releaseWhenIdle(std::unique_ptr<PendingOperations> operations,
                                std::shared_ptr<void> keepAlive = {});

private:
    mutable std::mutex mutex_;
    QMap<QString, std::shared_ptr<PendingOperation>> inProgress_;
    // Declared last: destroyed first, so its thread has stopped before the registry goes.
    PendingOperationQueue queue_;
};
