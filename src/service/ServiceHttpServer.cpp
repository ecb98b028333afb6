#include "service/ServiceHttpServer.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>

#include <QThread>
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <microhttpd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <optional>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>

using Clock = std::chrono::steady_clock;
using HttpAnswer = KorvaneServiceHandler::HttpAnswer;

namespace {

HttpAnswer plainAnswer(int status, const QByteArray &text)
{
    return {status, "text/plain; charset=utf-8", text + '\n'};
}

// The handler's work, with nothing let out into a library or worker thread.
HttpAnswer guarded(const std::function<HttpAnswer()> &work)
{
    try {
        return work();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "korvane-service: request failed: %s\n", e.what());
        return plainAnswer(500, "The service could not answer.");
    }
}

MHD_Result queue(MHD_Connection *connection, const HttpAnswer &answer)
{
    MHD_Response *response = MHD_create_response_from_buffer(
        size_t(answer.body.size()), const_cast<char *>(answer.body.constData()), MHD_RESPMEM_MUST_COPY);
    if (!response)
        return MHD_NO;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, answer.contentType.constData());
    const MHD_Result queued = MHD_queue_response(connection, unsigned(answer.status), response);
    MHD_destroy_response(response);
    return queued;
}

// The request's Content-Length, as RFC 9112 frames a body: absent (-1), or one run of digits, however often
// the field is repeated; nothing when the fields disagree or one is not a plain number (the body's end is
// then unknown, and the request is refused and the connection closed).
std::optional<qint64> declaredLength(MHD_Connection *connection)
{
    struct Seen {
        QList<QByteArray> values;
    } seen;
    MHD_get_connection_values(
        connection, MHD_HEADER_KIND,
        [](void *cls, MHD_ValueKind, const char *key, const char *value) -> MHD_Result {
            if (key && qstricmp(key, MHD_HTTP_HEADER_CONTENT_LENGTH) == 0)
                static_cast<Seen *>(cls)->values.append(QByteArray(value ? value : "").trimmed());
            return MHD_YES;
        },
        &seen);
    if (seen.values.isEmpty())
        return -1;
    const QByteArray &first = seen.values.first();
    if (first.isEmpty() || first.size() > 18)
        return std::nullopt;
    for (const char c : first) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    for (const QByteArray &value : seen.values) {
        if (value != first)
            return std::nullopt;
    }
    return first.toLongLong();
}

// The library's log, on standard error. The library's end of a connection is a local socket, on which TCP's
// options do not apply; that it cannot set them is not worth a line.
void logLibrary(void *, const char *format, va_list arguments)
{
    char line[1024];
    std::vsnprintf(line, sizeof line, format, arguments);
    if (std::strstr(line, "TCP_NODELAY") || std::strstr(line, "TCP_CORK") ||
        std::strstr(line, "push the data from buffers"))
        return;
    std::fputs(line, stderr);
}

int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

} // namespace

// One connection, from its accepting to its closing: what the whole-request deadline needs.
struct ServiceHttpServer::Tracked {
    enum class Phase { Idle, Header, Body, Working };
    int fd = -1;
    Clock::time_point since; // the connection's opening, the last answer's end or the request line's arrival
    Phase phase = Phase::Idle;
    bool cut = false;
    // Requests finished, for the relay in front.
    std::shared_ptr<std::atomic<int>> answered;
};

// One request: its header's facts, the body as it arrives, the answer once made.
struct ServiceHttpServer::Exchange {
    Tracked *tracked = nullptr;
    QByteArray method;
    QString path;
    QByteArray host;
    QString client;
    QByteArray body;
    qint64 counted = 0; // body bytes counted against the server's budget
    std::optional<XmlShapeCheck> shape;
    std::optional<HttpAnswer> refusal; // sent once the body is in (and dropped)
    bool draining = false;             // a refusal was written before the body: what comes is dropped
    qint64 drained = 0;
    Clock::time_point drainUntil;
    bool answered = false;
    HttpAnswer answer;
};

struct ServiceHttpCallbacks {
    static void connection(void *cls, MHD_Connection *connection, void **socketContext,
                           MHD_ConnectionNotificationCode code)
    {
        auto *server = static_cast<ServiceHttpServer *>(cls);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            auto *tracked = new ServiceHttpServer::Tracked;
            const MHD_ConnectionInfo *info =
                MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
            tracked->fd = info ? info->connect_fd : -1;
            if (server->relay_ && tracked->fd >= 0)
                tracked->answered = server->relay_->claimAnswerCount(tracked->fd);
            tracked->since = Clock::now();
            const std::lock_guard lock(server->trackedMutex_);
            server->tracked_.insert(tracked);
            *socketContext = tracked;
        } else if (code == MHD_CONNECTION_NOTIFY_CLOSED) {
            auto *tracked = static_cast<ServiceHttpServer::Tracked *>(*socketContext);
            {
                const std::lock_guard lock(server->trackedMutex_);
                server->tracked_.erase(tracked);
            }
            delete tracked;
            *socketContext = nullptr;
        }
    }

    static ServiceHttpServer::Tracked *trackedOf(MHD_Connection *connection)
    {
        const MHD_ConnectionInfo *info =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        return info ? static_cast<ServiceHttpServer::Tracked *>(info->socket_context) : nullptr;
    }

    static void setPhase(ServiceHttpServer *server, ServiceHttpServer::Tracked *tracked,
                         ServiceHttpServer::Tracked::Phase phase, bool restart)
    {
        if (!tracked)
            return;
        const std::lock_guard lock(server->trackedMutex_);
        tracked->phase = phase;
        if (restart)
            tracked->since = Clock::now();
    }

    // The request line is in: the request's time starts.
    static void *requestLine(void *cls, const char *, MHD_Connection *connection)
    {
        setPhase(static_cast<ServiceHttpServer *>(cls), trackedOf(connection),
                 ServiceHttpServer::Tracked::Phase::Header, true);
        return nullptr;
    }

    static void completed(void *cls, MHD_Connection *connection, void **context, MHD_RequestTerminationCode)
    {
        auto *server = static_cast<ServiceHttpServer *>(cls);
        ServiceHttpServer::Tracked *tracked = trackedOf(connection);
        if (tracked && tracked->answered)
            ++*tracked->answered;
        auto *exchange = static_cast<ServiceHttpServer::Exchange *>(*context);
        if (!exchange)
            return;
        server->releaseBody(exchange->counted);
        delete exchange;
        *context = nullptr;
        setPhase(server, tracked, ServiceHttpServer::Tracked::Phase::Idle, true);
    }

    static MHD_Result request(void *cls, MHD_Connection *connection, const char *url, const char *method,
                              const char *, const char *upload, size_t *uploadSize, void **context)
    {
        auto *server = static_cast<ServiceHttpServer *>(cls);
        const ServiceLimits &limits = server->limits_;
        auto *exchange = static_cast<ServiceHttpServer::Exchange *>(*context);
        if (!exchange) {
            exchange = new ServiceHttpServer::Exchange;
            *context = exchange;
            exchange->tracked = trackedOf(connection);
            setPhase(server, exchange->tracked, ServiceHttpServer::Tracked::Phase::Body, false);
            exchange->method = method;
            exchange->path = QString::fromUtf8(url);
            exchange->host = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_HOST);
            const MHD_ConnectionInfo *address =
                MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
            if (address && address->client_addr)
                exchange->client = QHostAddress(address->client_addr).toString();
            // Refusals the header alone decides are sent before any of the body is read. The library's
            // memory budget stops a header somewhat past the limit; this holds it to the limit itself.
            const MHD_ConnectionInfo *header =
                MHD_get_connection_info(connection, MHD_CONNECTION_INFO_REQUEST_HEADER_SIZE);
            if (header && qint64(header->header_size) > limits.maxHeaderBytes)
                return refuseNow(server, exchange, connection,
                                 plainAnswer(431, "The request's header is too large."));
            if (MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_TRANSFER_ENCODING))
                return refuseNow(server, exchange, connection,
                                 plainAnswer(501, "Send the body with a Content-Length."));
            const std::optional<qint64> declared = declaredLength(connection);
            if (!declared)
                return refuseNow(server, exchange, connection,
                                 plainAnswer(400, "The Content-Length is not one number."));
            if (*declared < 0 && exchange->method == "POST")
                return refuseNow(server, exchange, connection,
                                 plainAnswer(411, "Send the body with a Content-Length."));
            if (*declared >= 0) {
                if (*declared > limits.maxBodyBytes)
                    return refuseNow(server, exchange, connection,
                                     plainAnswer(413, "The body is larger than " +
                                                          QByteArray::number(limits.maxBodyBytes) +
                                                          " bytes."));
            }
            if (exchange->method == "POST")
                exchange->shape.emplace(limits.bodyShape);
            return MHD_YES;
        }
        if (exchange->draining) {
            // The refusal is out; the body is dropped as it comes, and then the connection is closed.
            exchange->drained += qint64(*uploadSize);
            const bool more = *uploadSize > 0;
            *uploadSize = 0;
            return more && exchange->drained <= 2 * limits.maxBodyBytes && Clock::now() < exchange->drainUntil
                       ? MHD_YES
                       : MHD_NO;
        }
        if (*uploadSize > 0) {
            const size_t size = *uploadSize;
            *uploadSize = 0;
            if (exchange->refusal)
                return MHD_YES; // the rest of a refused body is read and dropped
            if (exchange->body.size() + qint64(size) > limits.maxBodyBytes) {
                exchange->refusal = plainAnswer(413, "The body is larger than " +
                                                         QByteArray::number(limits.maxBodyBytes) + " bytes.");
            } else if (!server->reserveBody(qint64(size))) {
                exchange->refusal = plainAnswer(503, "The service is busy; try again.");
            } else {
                exchange->counted += qint64(size);
                if (exchange->shape && !exchange->shape->feed(QByteArrayView(upload, qsizetype(size))))
                    exchange->refusal = server->handler_.refuseShape(exchange->shape->refusal());
                else
                    exchange->body.append(upload, qsizetype(size));
            }
            if (exchange->refusal) {
                // Nothing more of it is kept.
                server->releaseBody(exchange->counted);
                exchange->counted = 0;
                exchange->body = QByteArray();
            }
            return MHD_YES;
        }
        if (exchange->refusal)
            return queue(connection, *exchange->refusal);
        if (exchange->answered)
            return queue(connection, exchange->answer);
        return server->start(exchange, connection) ? MHD_YES : MHD_NO;
    }

    // A refusal the header decides. Where the client may already be sending its body, the refusal is written
    // and the sending side shut at once, and what still comes is read and dropped for a moment (up to twice
    // the body limit, or two seconds): closing with unread bytes would reset the connection, and the client's
    // system would throw the refusal away before the client read it. The library writes nothing of its own
    // meanwhile: it has no answer to send. To a client waiting for "100 Continue" (which sends nothing until
    // told), the library sends the refusal.
    static MHD_Result refuseNow(ServiceHttpServer *server, ServiceHttpServer::Exchange *exchange,
                                MHD_Connection *connection, const HttpAnswer &answer)
    {
        setPhase(server, exchange->tracked, ServiceHttpServer::Tracked::Phase::Working, false);
        const bool waitsForContinue =
            MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_EXPECT) != nullptr;
        if (waitsForContinue || !exchange->tracked || exchange->tracked->fd < 0)
            return queue(connection, answer);
        const QByteArray head =
            "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' +
            MHD_get_reason_phrase_for(unsigned(answer.status)) + "\r\nContent-Type: " + answer.contentType +
            "\r\nConnection: close\r\nContent-Length: " + QByteArray::number(answer.body.size()) + "\r\n\r\n";
        const QByteArray whole = head + answer.body;
        ::send(exchange->tracked->fd, whole.constData(), size_t(whole.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        ::shutdown(exchange->tracked->fd, SHUT_WR);
        exchange->draining = true;
        exchange->drainUntil = Clock::now() + std::chrono::seconds(2);
        return MHD_YES;
    }
};

ServiceHttpServer::ServiceHttpServer(KorvaneServiceHandler &handler, const ServiceLimits &limits)
    : handler_(handler), limits_(limits)
{
}

ServiceHttpServer::~ServiceHttpServer()
{
    if (relay_)
        relay_->stopAccepting();
    {
        const std::lock_guard lock(trackedMutex_);
        stopping_ = true;
    }
    sweepWake_.notify_all();
    if (sweeper_.joinable())
        sweeper_.join();
    // The work under way ends first: each hands its connection back to the library, which may only stop
    // once none is held.
    {
        const std::unique_lock lock(startMutex_);
        closing_ = true;
    }
    readers_.reset(); // a reader may still hand work on to a hasher or a take-in worker
    hashers_.reset();
    takers_.reset();
    if (daemon_)
        MHD_stop_daemon(daemon_);
    relay_.reset();
}

bool ServiceHttpServer::useTls(const QString &certificatePath, const QString &keyPath, QString *error)
{
    const QList<QSslCertificate> chain = QSslCertificate::fromPath(certificatePath, QSsl::Pem);
    if (chain.isEmpty()) {
        *error = QStringLiteral("no PEM certificate in %1").arg(certificatePath);
        return false;
    }
    QFile keyFile(keyPath);
    if (!keyFile.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the key file %1").arg(keyPath);
        return false;
    }
    const QByteArray pem = keyFile.readAll();
    if (QSslKey(pem, QSsl::Ec, QSsl::Pem).isNull() && QSslKey(pem, QSsl::Rsa, QSsl::Pem).isNull()) {
        *error = QStringLiteral("no PEM private key (EC or RSA) in %1").arg(keyPath);
        return false;
    }
    // Modern TLS only: 1.2 and later, forward-secret AEAD suites for 1.2, the server's order of preference,
    // no compression or renegotiation. Sessions are not resumed, so no ticket key is held.
    std::shared_ptr<SSL_CTX> context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
    if (!context || SSL_CTX_set_min_proto_version(context.get(), TLS1_2_VERSION) != 1 ||
        SSL_CTX_set_cipher_list(context.get(), "ECDHE+AESGCM:ECDHE+CHACHA20:!aNULL") != 1) {
        ERR_clear_error();
        *error = QStringLiteral("cannot set up TLS");
        return false;
    }
    SSL_CTX_set_options(context.get(), SSL_OP_NO_COMPRESSION | SSL_OP_CIPHER_SERVER_PREFERENCE |
                                           SSL_OP_NO_RENEGOTIATION | SSL_OP_NO_TICKET |
                                           SSL_OP_IGNORE_UNEXPECTED_EOF);
    SSL_CTX_set_num_tickets(context.get(), 0);
    SSL_CTX_set_session_cache_mode(context.get(), SSL_SESS_CACHE_OFF);
    SSL_CTX_set_mode(context.get(), SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER |
                                        SSL_MODE_RELEASE_BUFFERS);
    const QByteArray certificateFile = QFile::encodeName(certificatePath);
    const QByteArray keyFileName = QFile::encodeName(keyPath);
    if (SSL_CTX_use_certificate_chain_file(context.get(), certificateFile.constData()) != 1) {
        ERR_clear_error();
        *error = QStringLiteral("no PEM certificate in %1").arg(certificatePath);
        return false;
    }
    if (SSL_CTX_use_PrivateKey_file(context.get(), keyFileName.constData(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(context.get()) != 1) {
        ERR_clear_error();
        *error = QStringLiteral("the key in %1 is not the certificate's").arg(keyPath);
        return false;
    }
    tls_ = std::move(context);
    return true;
}

quint16 ServiceHttpServer::listen(const QHostAddress &address, quint16 port, QString *error)
{
    // Descriptors: what the process holds now, the workers' database connections (three files each, made
    // now), the library's own (a poll set and a wake-up for each of its threads, the listening socket),
    // some to spare for files opened while answering; the rest may be connections.
    rlimit descriptors{};
    getrlimit(RLIMIT_NOFILE, &descriptors);
    if (descriptors.rlim_cur < descriptors.rlim_max) {
        descriptors.rlim_cur = descriptors.rlim_max;
        setrlimit(RLIMIT_NOFILE, &descriptors);
        getrlimit(RLIMIT_NOFILE, &descriptors);
    }
    const int limit = descriptors.rlim_cur == RLIM_INFINITY
                          ? 1 << 20
                          : int(std::min<rlim_t>(descriptors.rlim_cur, 1 << 20));
    constexpr int PerWorker = 3;
    constexpr int Spare = 16;
    const int cores = std::max(1, QThread::idealThreadCount());
    // A quarter of the free descriptors at most go to the workers.
    const int free = limit - openDescriptors();
    const int workers = std::clamp(free / 4 / PerWorker, 2, 2 * cores);
    const int ioThreads = std::clamp(cores / 4, 1, 4);
    const auto setUp = [this] { handler_.prepareThread(); };
    try {
        readers_ = std::make_unique<WorkerPool>(std::max(1, workers / 2), setUp);
        hashers_ = std::make_unique<WorkerPool>(std::max(1, workers - workers / 2), setUp);
        // Take-ins wait on the storage for as long as their uploads take; a few workers of their own keep
        // them from the sign-ins' workers.
        takers_ = std::make_unique<WorkerPool>(std::clamp(workers / 4, 1, 4), setUp);
    } catch (const std::exception &e) {
        *error = QStringLiteral("cannot start the workers: %1").arg(QString::fromUtf8(e.what()));
        return 0;
    }
    // A plain connection is the client's socket, and a pair between the relay and the library once the
    // client sends something; the relay keeps to the descriptors left.
    const int descriptorsLeft = limit - openDescriptors() - 2 * ioThreads - 4 - Spare;
    connectionLimit_ = std::min(limits_.maxConnections, descriptorsLeft);
    if (connectionLimit_ < 1) {
        *error = QStringLiteral("too few file descriptors (%1) to serve with").arg(limit);
        return 0;
    }
    perAddressLimit_ = limits_.maxPerAddress > 0 ? limits_.maxPerAddress : std::max(1, connectionLimit_ / 32);
    if (connectionLimit_ < limits_.maxConnections) {
        std::fprintf(stderr, "korvane-service: at most %d connections at once, for the %d file descriptors\n",
                     connectionLimit_, limit);
    }

    sockaddr_storage storage{};
    socklen_t storageSize = 0;
    unsigned flags =
        MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_ERROR_LOG;
    if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        auto *in6 = reinterpret_cast<sockaddr_in6 *>(&storage);
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(port);
        const Q_IPV6ADDR bytes = address.toIPv6Address();
        std::memcpy(&in6->sin6_addr, bytes.c, 16);
        storageSize = sizeof(sockaddr_in6);
        flags |= MHD_USE_IPv6;
    } else {
        auto *in4 = reinterpret_cast<sockaddr_in *>(&storage);
        in4->sin_family = AF_INET;
        in4->sin_port = htons(port);
        in4->sin_addr.s_addr = htonl(address.toIPv4Address());
        storageSize = sizeof(sockaddr_in);
    }
    flags |= MHD_USE_NO_LISTEN_SOCKET;
    // The request line and header fields must fit beside the library's own bookkeeping.
    const size_t memory = size_t(limits_.maxHeaderBytes) + 32 * 1024;
    QList<MHD_OptionItem> options{
        // First, so that every message of the library's goes through it.
        {MHD_OPTION_EXTERNAL_LOGGER, intptr_t(&logLibrary), nullptr},
        {MHD_OPTION_THREAD_POOL_SIZE, ioThreads, nullptr},
        {MHD_OPTION_CONNECTION_LIMIT, connectionLimit_, nullptr},
        {MHD_OPTION_PER_IP_CONNECTION_LIMIT, perAddressLimit_, nullptr},
        // The library's timeout is for a connection making no progress at all, such as a client that reads
        // nothing of its answer; a second later than the sweep below, which closes idle connections and
        // answers a late request with 408 first.
        {MHD_OPTION_CONNECTION_TIMEOUT, (limits_.readTimeoutMs + 999) / 1000 + 1, nullptr},
        {MHD_OPTION_CONNECTION_MEMORY_LIMIT, intptr_t(memory), nullptr},
        {MHD_OPTION_NOTIFY_CONNECTION, intptr_t(&ServiceHttpCallbacks::connection), this},
        {MHD_OPTION_URI_LOG_CALLBACK, intptr_t(&ServiceHttpCallbacks::requestLine), this},
        {MHD_OPTION_NOTIFY_COMPLETED, intptr_t(&ServiceHttpCallbacks::completed), this},
        // RFC 9112 as the library holds to it: an HTTP/1.1 request without Host, or with white space in a
        // field name or the request target, is refused with 400. The framing checks it lacks are made on
        // each request's header above (repeated Content-Length fields that disagree) and by the relay in
        // front (line ends other than CR LF).
        {MHD_OPTION_STRICT_FOR_CLIENT, 1, nullptr},
    };
    options.append({MHD_OPTION_END, 0, nullptr});
    daemon_ = MHD_start_daemon(flags, port, nullptr, nullptr, &ServiceHttpCallbacks::request, this,
                               MHD_OPTION_ARRAY, options.data(), MHD_OPTION_END);
    if (!daemon_) {
        *error = QStringLiteral("cannot listen on %1:%2").arg(address.toString()).arg(port);
        return 0;
    }
    relay_ = std::make_unique<FramingRelay>(
        FramingRelay::Settings{connectionLimit_, perAddressLimit_, descriptorsLeft, limits_.maxHeaderBytes,
                               limits_.readTimeoutMs, tls_.get()},
        [this](int libraryEnd, const sockaddr *client, socklen_t size) {
            return MHD_add_connection(daemon_, libraryEnd, client, size) == MHD_YES;
        });
    QString relayError;
    const quint16 bound =
        relay_->listen(reinterpret_cast<const sockaddr *>(&storage), storageSize, &relayError);
    if (bound == 0) {
        *error =
            QStringLiteral("cannot listen on %1:%2 (%3)").arg(address.toString()).arg(port).arg(relayError);
        relay_.reset();
        MHD_stop_daemon(daemon_);
        daemon_ = nullptr;
        return 0;
    }
    sweeper_ = std::thread([this] { sweep(); });
    return bound;
}

bool ServiceHttpServer::start(Exchange *exchange, MHD_Connection *connection)
{
    ServiceHttpCallbacks::setPhase(this, exchange->tracked, Tracked::Phase::Working, false);
    const std::shared_lock lock(startMutex_);
    if (closing_)
        return queue(connection, plainAnswer(503, "The service is stopping.")) == MHD_YES;
    MHD_suspend_connection(connection);
    // The connection stays suspended (and the exchange alive) until the answer is made, whatever the client
    // does meanwhile.
    const auto finish = [exchange, connection](const HttpAnswer &answer) {
        exchange->answer = answer;
        exchange->answered = true;
        MHD_resume_connection(connection);
    };
    readers_->post([this, exchange, finish] {
        KorvaneServiceHandler::Prepared prepared;
        prepared.answer = guarded([&] {
            prepared = handler_.prepare(exchange->method, exchange->path, exchange->host, exchange->body,
                                        exchange->client);
            return prepared.answer;
        });
        if (!prepared.work) {
            finish(prepared.answer);
            return;
        }
        WorkerPool &pool = prepared.takeIn ? *takers_ : *hashers_;
        pool.post([work = std::move(prepared.work), finish] { finish(guarded(work)); });
    });
    return true;
}

bool ServiceHttpServer::reserveBody(qint64 bytes)
{
    qint64 held = bufferedBodyBytes_.load();
    do {
        if (held + bytes > limits_.maxBufferedBodyBytes)
            return false;
    } while (!bufferedBodyBytes_.compare_exchange_weak(held, held + bytes));
    return true;
}

void ServiceHttpServer::releaseBody(qint64 bytes)
{
    bufferedBodyBytes_ -= bytes;
}

// Cuts off a connection whose request has not arrived whole within the read timeout of its start. The
// library's own timeout closes a connection that sends nothing for that long, but not one that sends a
// byte now and then.
void ServiceHttpServer::sweep()
{
    const auto timeout = std::chrono::milliseconds(limits_.readTimeoutMs);
    std::unique_lock lock(trackedMutex_);
    while (!stopping_) {
        sweepWake_.wait_for(lock,
                            std::min<std::chrono::milliseconds>(timeout / 4, std::chrono::milliseconds(250)));
        const Clock::time_point now = Clock::now();
        for (Tracked *tracked : tracked_) {
            if (tracked->cut || tracked->phase == Tracked::Phase::Working || now - tracked->since < timeout)
                continue;
            tracked->cut = true;
            // A request under way is told why (the library writes to it only once it has a whole header or
            // an answer, neither of which this one has).
            if (tracked->phase != Tracked::Phase::Idle) {
                static const QByteArray text = "The request did not arrive in time.\n";
                static const QByteArray refusal = "HTTP/1.1 408 Request Timeout\r\nContent-Type: text/plain; "
                                                  "charset=utf-8\r\nConnection: close\r\nContent-Length: " +
                                                  QByteArray::number(text.size()) + "\r\n\r\n" + text;
                ::send(tracked->fd, refusal.constData(), size_t(refusal.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
            }
            // The library closes it on its next read; the descriptor is its own until then.
            ::shutdown(tracked->fd, SHUT_RDWR);
        }
    }
}
