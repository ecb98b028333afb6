/*
 * Sends requests through QNetworkAccessManager and reduces every outcome to one URLResponse. Both
 * public calls go through start(), which refuses plain HTTP where it must not be used, arms the
 * time-out and reports once. dataTask() moves the work to the main thread and its shared manager,
 * while sendSynchronousRequest() uses a manager of its own and waits in a local event loop. The
 * time-out scale is shared by all requests, from whichever thread they start.
 */
#include "platform/data/requests/URLSession.h"

#include "platform/appkit/UserDefaults.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

URLResponse responseFromReply(QNetworkReply *reply, bool timedOut)
{
    URLResponse response;
    response.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An aborted reply is already closed and can no longer be read, so a timed-out request ends up
    // with an empty body.
    if (reply->isOpen())
        response.body = reply->readAll();
    // The time-out is tested first because abort() also sets an error on the reply, whose text
    // would hide the real cause. The last branch catches statuses Qt does not count as errors,
    // such as a 302 that was not followed. The body is kept in the error cases too.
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

// Service requests carry passwords: over plain HTTP they go only to this computer.
bool mustNotGoPlain(const URLRequest &request)
{
    const QUrl url = request.url();
    if (request.httpMethod() != "POST" ||
        url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0)
        return false;
    const QString host = url.host();
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0 &&
           !QHostAddress(host).isLoopback();
}

// HTTPS peers are verified against the system's trust store and, when one is named, the certificates of a CA
// file (the environment variable KORVANE_CA_FILE, else the user default KORVANECAFile).
QNetworkRequest networkRequest(const URLRequest &request)
{
    QNetworkRequest network = request.toNetworkRequest();
    if (request.url().scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return network;
    QString caFile = qEnvironmentVariable("KORVANE_CA_FILE");
    if (caFile.isEmpty())
        caFile = UserDefaults::standard().stringForKey(QStringLiteral("KORVANECAFile"));
    if (caFile.isEmpty())
        return network;
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(caFile, QSsl::Pem);
    if (certificates.isEmpty())
        qWarning("the CA file %s holds no PEM certificate", qPrintable(caFile));
    // Starts from the default configuration so that the file's certificates add to the system's
    // instead of replacing them. An unreadable or empty file only warns, and the request goes on
    // with the defaults.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(certificates);
    network.setSslConfiguration(configuration);
    return network;
}

std::atomic<double> &timeoutScale()
{
    // Atomic because synchronous requests read it on their calling thread while others start on
    // the main thread.
    static std::atomic<double> scale{1.0};
    return scale;
}

// Sends the request on the manager and calls `done` once, when the reply finishes or the time-out passes.
void start(QNetworkAccessManager *manager, const URLRequest &request, int timeoutSeconds,
           std::function<void(const URLResponse &)> done)
{
    if (mustNotGoPlain(request)) {
        URLResponse refused;
        refused.transportError = true;
        refused.errorString =
            QStringLiteral("Plain HTTP is used only for a service on this computer; use https.");
        // Delivered through the event loop, not at once: sendSynchronousRequest() enters its loop
        // only after start() returns, and a quit() before that would be lost, leaving it waiting.
        QTimer::singleShot(0, manager, [refused, done = std::move(done)] { done(refused); });
        return;
    }
    QNetworkReply *reply =
        manager->sendCustomRequest(networkRequest(request), request.httpMethod(), request.httpBody());
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    auto timedOut = std::make_shared<bool>(false);
    // The flag must be set before abort(), which emits finished() and so runs the handler below
    // that reads it. The timer is a child of the reply and goes away with it.
    QObject::connect(timer, &QTimer::timeout, reply, [reply, timedOut] {
        *timedOut = true;
        reply->abort();
    });
    // The scale multiplies the wait: 60 seconds at 0.01 become 600 ms. Zero or negative seconds
    // count as 1, and the result is at least 1 ms.
    timer->start(int(std::max(1.0, std::max(1, timeoutSeconds) * 1000.0 * timeoutScale().load())));
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, timedOut, done = std::move(done)] {
        const URLResponse response = responseFromReply(reply, *timedOut);
        // Deferred, because this handler runs inside a signal of the reply itself.
        reply->deleteLater();
        done(response);
    });
}

QNetworkAccessManager *mainThreadManager()
{
    // The application object owns the manager. The QPointer turns null when that object deletes
    // it, so a later application object gets a new manager.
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
    // A null guard alone could not tell "no context given" from "context destroyed". Only the
    // second suppresses the completion; the request itself still runs to its end.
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
    // A manager may be used only in the thread it lives in, so a local one lets this be called
    // from other threads.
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

// Zero or a negative factor restores 1.0. Timers already started keep their interval.
double URLSession::setTimeoutScale(double factor)
{
    return timeoutScale().exchange(factor > 0 ? factor : 1.0);
}
