#include "cloud/BlobTransferTask.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

void postToMainThread(QObject *context, std::function<void()> fn)
{
    QPointer<QObject> guard(context);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [guard, fn = std::move(fn)] {
            if (guard)
                fn();
        },
        Qt::QueuedConnection);
}

void runBlobTransfer(QObject *context, std::function<BlobTransferResult()> work,
                     std::function<void(const BlobTransferResult &)> done)
{
    QThread *thread = QThread::create([context, work = std::move(work), done = std::move(done)] {
        BlobTransferResult result;
        try {
            result = work();
        } catch (const std::exception &error) {
            result.ok = false;
            result.error = QString::fromUtf8(error.what());
        }
        postToMainThread(context, [done, result] { done(result); });
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}
