#pragma once

#include <QCoreApplication>
#include <QThread>

// Whether the calling thread is the application's main thread (false before the application object exists).
inline bool isMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}
