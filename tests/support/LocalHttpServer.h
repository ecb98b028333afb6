#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <functional>
#include <memory>

// A request the server received, as it came in.
struct HttpRequestRecord {
    QByteArray method;                            // "GET", "POST" ...
    QByteArray target;                            // the request target as sent: path and query
    QString path;                                 // the path, percent-decoded, without the query
    QUrlQuery query;                              // the query items
    QList<QPair<QByteArray, QByteArray>> headers; // in the order sent, names as sent
    QByteArray body;                              // de-chunked when sent chunked

    // The first header named `name` (case-insensitive); empty when absent.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
};

// A scripted reply.
struct HttpReply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/plain; charset=utf-8";
    QList<QPair<QByteArray, QByteArray>> headers; // extra headers
    int delayMs = 0;                              // wait this long before answering (for timeout tests)
    bool dropConnection = false;                  // close the connection without answering

    static HttpReply text(const QByteArray &body, int status = 200);
    static HttpReply json(const QByteArray &body, int status = 200);
    static HttpReply xml(const QByteArray &body, int status = 200);
    static HttpReply withStatus(int status, const QByteArray &body = {});
};

// An HTTP/1.1 server on 127.0.0.1 with a port the system chooses, for tests of code that talks to services.
// It runs on a thread of its own, so a client that blocks the main thread is still answered.
//
// A request is answered by the handler routed for its path if there is one, otherwise by the next queued
// reply. A request with neither fails the test (unless setFailOnUnscripted(false)) and is answered 500. Every
// request is recorded. Handlers run on the server's thread.
class LocalHttpServer {
public:
    using Handler = std::function<HttpReply(const HttpRequestRecord &request)>;

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer &) = delete;
    LocalHttpServer &operator=(const LocalHttpServer &) = delete;

    bool isListening() const { return port_ != 0; }
    quint16 port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by `path` (which should start with "/").
    QUrl url(const QString &path = QStringLiteral("/")) const;
    QString baseUrl() const;

    // Queues a reply for the next request not routed to a handler.
    void enqueue(const HttpReply &reply);
    // Answers every request for `path` (exact, without the query) with `handler`; replaces an earlier one.
    void route(const QString &path, Handler handler);
    void setFailOnUnscripted(bool fail);

    QList<HttpRequestRecord> requests() const;
    int requestCount() const;
    HttpRequestRecord lastRequest() const;
    int pendingReplies() const;
    void clearRequests();

    // Runs the main event loop until `count` requests in all have been received, or `timeoutMs` passed.
    bool waitForRequests(int count, int timeoutMs = 5000) const;

    struct State;

private:
    std::shared_ptr<State> state_;
    quint16 port_ = 0;
};
