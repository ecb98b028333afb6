/*
 * Answers HTTP requests from a background thread with replies a test scripted beforehand. The
 * constructor starts the thread and waits for its port. For each connection, serve collects bytes
 * until parseRequest finds a whole request, records it, picks a routed handler or a queued reply,
 * and has answer send it and close the connection. The test's side and the server's thread meet in
 * State, whose mutex is held just long enough to read or change the script and the record. The
 * destructor raises a flag the thread polls, then joins it.
 */
#include "support/LocalHttpServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <deque>
#include <future>
#include <gtest/gtest.h>
#include <thread>

QByteArray HttpRequestRecord::header(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

// Tells a header sent with an empty value from one not sent at all; header() gives an empty result
// for both.
bool HttpRequestRecord::hasHeader(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

HttpReply HttpReply::text(const QByteArray &body, int status)
{
    HttpReply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

HttpReply HttpReply::json(const QByteArray &body, int status)
{
    HttpReply reply = text(body, status);
    reply.contentType = "application/json";
    return reply;
}

HttpReply HttpReply::xml(const QByteArray &body, int status)
{
    HttpReply reply = text(body, status);
    reply.contentType = "application/xml; charset=utf-8";
    return reply;
}

HttpReply HttpReply::withStatus(int status, const QByteArray &body)
{
    return text(body, status);
}

// Held through a shared_ptr by the server object and by its thread. The mutex guards the queue,
// the routes, the requests and failOnUnscripted, so each access from either side takes it.
struct LocalHttpServer::State {
    mutable QMutex mutex;
    std::deque<HttpReply> queue;
    QMap<QString, Handler> routes;
    QList<HttpRequestRecord> requests;
    bool failOnUnscripted = true;

    // The server's own thread, and what tells it to end.
    std::thread thread;
    // Atomic because the thread polls it without taking the mutex.
    std::atomic<bool> stopping{false};
};

namespace {

const char *reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 304:
        return "Not Modified";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 409:
        return "Conflict";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// Parses one complete request from the front of `buffer`; returns false while more bytes are needed. A
// request that cannot be parsed sets `bad`.
bool parseRequest(QByteArray &buffer, HttpRequestRecord &out, bool &bad)
{
    // Nothing is taken from `buffer` until the whole request is there, so a call that returns
    // false for want of bytes can simply be repeated from the front once more have arrived.
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return false;
    // Splitting at the line feed leaves a carriage return on the lines, which trimmed() removes.
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() < 3) {
        bad = true;
        return false;
    }
    HttpRequestRecord record;
    record.method = requestLine[0];
    record.target = requestLine[1];
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        record.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    qsizetype consumed = headEnd + 4;
    // Chunked coding is looked at first, so a Content-Length sent along with it is ignored.
    if (record.header("Transfer-Encoding").toLower().contains("chunked")) {
        qsizetype at = consumed;
        QByteArray body;
        for (;;) {
            const qsizetype lineEnd = buffer.indexOf("\r\n", at);
            if (lineEnd < 0)
                return false;
            bool ok = false;
            // The size is hexadecimal and may carry an extension after a semicolon: "1a;x=y" is
            // cut to "1a", a chunk of 26 bytes.
            const QByteArray sizeText = buffer.mid(at, lineEnd - at).split(';').first().trimmed();
            const qsizetype size = sizeText.toLongLong(&ok, 16);
            if (!ok || size < 0) {
                bad = true;
                return false;
            }
            at = lineEnd + 2;
            if (size == 0) {
                const qsizetype trailerEnd = buffer.indexOf("\r\n", at);
                if (trailerEnd < 0)
                    return false;
                at = trailerEnd + 2;
                break;
            }
            // The 2 is the line break that closes the chunk's data. For "5\r\nhello\r\n" at offset
            // 0, the data starts at 3, 10 bytes are needed, and the next size line starts at 10.
            if (buffer.size() < at + size + 2)
                return false;
            body += buffer.mid(at, size);
            at += size + 2;
        }
        record.body = body;
        consumed = at;
    } else {
        const QByteArray lengthText = record.header("Content-Length");
        // Without a Content-Length the body counts as empty, so a plain GET is complete as soon as
        // its headers end.
        qsizetype length = 0;
        if (!lengthText.isEmpty()) {
            bool ok = false;
            length = lengthText.toLongLong(&ok);
            if (!ok || length < 0) {
                bad = true;
                return false;
            }
        }
        if (buffer.size() < consumed + length)
            return false;
        record.body = buffer.mid(consumed, length);
        consumed += length;
    }
    buffer.remove(0, consumed);
    const QUrl url(QString::fromLatin1(record.target));
    // Decoding the path turns "/a%20b" into "/a b", and it is this decoded form that routes are
    // looked up by.
    record.path = QUrl::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    record.query = QUrlQuery(url);
    out = record;
    return true;
}

QByteArray serialise(const HttpReply &reply, bool headRequest)
{
    QByteArray out =
        "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    out += "Content-Type: " + reply.contentType + "\r\n";
    // A HEAD reply still states the full body size here, though the body itself is left out below.
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    out += "Connection: close\r\n";
    for (const auto &h : reply.headers)
        out += h.first + ": " + h.second + "\r\n";
    out += "\r\n";
    if (!headRequest)
        out += reply.body;
    return out;
}

void answer(QTcpSocket *socket, const HttpReply &reply, bool headRequest)
{
    if (reply.dropConnection) {
        // abort() drops the connection at once, with no reply written. disconnectFromHost() below
        // instead waits until the written bytes have gone out, so the reply is not cut short.
        socket->abort();
        socket->deleteLater();
        return;
    }
    socket->write(serialise(reply, headRequest));
    socket->disconnectFromHost();
}

void serve(const std::shared_ptr<LocalHttpServer::State> &state, QTcpSocket *socket)
{
    // The buffer and the flag are shared pointers because the readyRead handler outlives this call
    // and runs again for each batch of bytes that arrives.
    auto buffer = std::make_shared<QByteArray>();
    auto answered = std::make_shared<bool>(false);
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [state, socket, buffer, answered] {
        *buffer += socket->readAll();
        // One connection gets one answer. Without this check, bytes arriving during a delayed
        // reply could be parsed as a second request.
        if (*answered)
            return;
        HttpRequestRecord record;
        bool bad = false;
        if (!parseRequest(*buffer, record, bad)) {
            // A malformed request is answered 400 but not recorded, so it does not count towards
            // requestCount().
            if (bad) {
                *answered = true;
                answer(socket, HttpReply::withStatus(400, "bad request"), false);
            }
            return;
        }
        *answered = true;
        HttpReply reply;
        LocalHttpServer::Handler handler;
        bool scripted = true;
        bool fail = false;
        {
            // The lock ends with this block, before the handler runs. The mutex is not recursive,
            // so a handler that called requests() or enqueue() on this server would otherwise
            // deadlock. Recording comes before answering, so a client that has its reply finds its
            // request already listed.
            QMutexLocker lock(&state->mutex);
            state->requests.append(record);
            auto route = state->routes.constFind(record.path);
            // A routed path leaves the queue untouched. The handler is copied out, so a later
            // route() call can replace it while this copy runs.
            if (route != state->routes.constEnd()) {
                handler = route.value();
            } else if (!state->queue.empty()) {
                reply = state->queue.front();
                state->queue.pop_front();
            } else {
                scripted = false;
                fail = state->failOnUnscripted;
            }
        }
        if (handler) {
            reply = handler(record);
        } else if (!scripted) {
            if (fail)
                ADD_FAILURE() << "LocalHttpServer: no scripted reply for " << record.method.toStdString()
                              << ' ' << record.target.toStdString();
            reply = HttpReply::withStatus(500, "no scripted reply");
        }
        const bool head = record.method == "HEAD";
        // The delay is a timer, not a sleep, so the thread goes on serving other connections. If
        // the client gives up and the socket is deleted meanwhile, nothing is sent.
        if (reply.delayMs > 0) {
            QPointer<QTcpSocket> guarded(socket);
            QTimer::singleShot(reply.delayMs, socket, [guarded, reply, head] {
                if (guarded)
                    answer(guarded, reply, head);
            });
        } else {
            answer(socket, reply, head);
        }
    });
}

} // namespace

// The server's objects are made, run and destroyed inside the one function its thread runs: nothing is handed
// to that thread through Qt's event queue, whose locks a ThreadSanitizer run cannot see, so the thread's
// start, the promise of its port and the join order everything the two sides share beside the mutex.
LocalHttpServer::LocalHttpServer() : state_(std::make_shared<State>())
{
    std::promise<quint16> listening;
    std::future<quint16> port = listening.get_future();
    state_->thread = std::thread([state = state_, listening = std::move(listening)]() mutable {
        QEventLoop loop;
        QTcpServer server;
        // Port 0 lets the system choose a free port.
        if (!server.listen(QHostAddress::LocalHost, 0)) {
            // The promise is kept on failure too, or the constructor would wait for good. Port 0
            // then makes isListening() false.
            listening.set_value(0);
            return;
        }
        QObject::connect(&server, &QTcpServer::newConnection, &server, [&state, &server] {
            // One signal may stand for several waiting connections, so all of them are taken.
            while (QTcpSocket *socket = server.nextPendingConnection())
                serve(state, socket);
        });
        QTimer stopCheck;
        QObject::connect(&stopCheck, &QTimer::timeout, &loop, [&state, &loop] {
            if (state->stopping.load())
                loop.quit();
        });
        stopCheck.start(10);
        // The port is given out only once the server is listening and its signals are connected. A
        // client that connects before the loop starts waits in the listen queue.
        listening.set_value(server.serverPort());
        loop.exec();
    });
    port_ = port.get();
}

LocalHttpServer::~LocalHttpServer()
{
    // The flag must be set before the join, which would otherwise never return. The 10 ms timer
    // notices it, but a handler still running is waited for first. Whatever handlers capture by
    // reference must therefore live until this destructor is done.
    state_->stopping.store(true);
    state_->thread.join();
}

QString LocalHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

QUrl LocalHttpServer::url(const QString &path) const
{
    return QUrl(baseUrl() + path);
}

void LocalHttpServer::enqueue(const HttpReply &reply)
{
    QMutexLocker lock(&state_->mutex);
    state_->queue.push_back(reply);
}

void LocalHttpServer::route(const QString &path, Handler handler)
{
    QMutexLocker lock(&state_->mutex);
    state_->routes.insert(path, std::move(handler));
}

void LocalHttpServer::setFailOnUnscripted(bool fail)
{
    QMutexLocker lock(&state_->mutex);
    state_->failOnUnscripted = fail;
}

QList<HttpRequestRecord> LocalHttpServer::requests() const
{
    // Returns a snapshot; requests that arrive later do not appear in it.
    QMutexLocker lock(&state_->mutex);
    return state_->requests;
}

int LocalHttpServer::requestCount() const
{
    QMutexLocker lock(&state_->mutex);
    return int(state_->requests.size());
}

HttpRequestRecord LocalHttpServer::lastRequest() const
{
    QMutexLocker lock(&state_->mutex);
    // An empty record stands for "none yet", so callers need no check before reading it.
    return state_->requests.isEmpty() ? HttpRequestRecord{} : state_->requests.last();
}

int LocalHttpServer::pendingReplies() const
{
    QMutexLocker lock(&state_->mutex);
    return int(state_->queue.size());
}

void LocalHttpServer::clearRequests()
{
    QMutexLocker lock(&state_->mutex);
    // Queued replies and routes stay. The count that waitForRequests compares starts again from
    // zero.
    state_->requests.clear();
}

bool LocalHttpServer::waitForRequests(int count, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    // Counts all requests since the start or the last clearRequests(): after one earlier request,
    // waiting for one more means asking for 2. Success means received, as the reply may still be
    // on its way.
    while (requestCount() < count) {
        if (deadline.hasExpired())
            return false;
        // Pumping events lets a client living on the calling thread send its request, and the
        // short sleep keeps the loop from spinning.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}
