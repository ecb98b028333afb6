#include "platform/data/requests/URLSession.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

URLResponse responseFromReply(QNetworkReply *reply, bool timedOut)
{
    URLResponse response;
    response.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->isOpen())
        response.body = reply->readAll();
    if (timedOut) {
        response.transportError = true;
        response.errorString = QStringLiteral("The request timed out.");
    } else if (reply->error() != QNetworkReply::NoError) {
        response.transportError = true;
        response.errorString = reply->errorString();
    } else if (response.statusCode < 200 || response.statusCode > 299) {
        response.transportError = true;
        response.errorString = QStringLiteral("HTTP status %1").arg(response.statusCode);
    }
    return response;
}

// Sends the request on the manager and calls `done` once, when the reply finishes or the time-out passes.
void start(QNetworkAccessManager *manager, const URLRequest &request, int timeoutSeconds,
           std::function<void(const URLResponse &)> done)
{
    QNetworkReply *reply =
        manager->sendCustomRequest(request.toNetworkRequest(), request.httpMethod(), request.httpBody());
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    auto timedOut = std::make_shared<bool>(false);
    QObject::connect(timer, &QTimer::timeout, reply, [reply, timedOut] {
        *timedOut = true;
        reply->abort();
    });
    timer->start(std::max(1, timeoutSeconds) * 1000);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, timedOut, done = std::move(done)] {
        const URLResponse response = responseFromReply(reply, *timedOut);
        reply->deleteLater();
        done(response);
    });
}

QNetworkAccessManager *mainThreadManager()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return manager;
}

} // namespace

void URLSession::dataTask(const URLRequest &request, int timeoutSeconds, QObject *context,
                          std::function<void(const URLResponse &)> completion)
{
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    auto run = [request, timeoutSeconds, guard, hasContext, completion = std::move(completion)]() mutable {
        start(mainThreadManager(), request, timeoutSeconds,
              [guard, hasContext, completion = std::move(completion)](const URLResponse &response) {
                  if (hasContext && !guard)
                      return;
                  completion(response);
              });
    };
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
        run();
    else
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(run), Qt::QueuedConnection);
}

URLResponse URLSession::sendSynchronousRequest(const URLRequest &request)
{
    QNetworkAccessManager manager;
    QEventLoop loop;
    URLResponse result;
    start(&manager, request, request.timeoutInterval(), [&](const URLResponse &response) {
        result = response;
        loop.quit();
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return result;
}
