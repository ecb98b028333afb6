#pragma once

#include "platform/util/XmlShapeCheck.h"
#include "service/FramingRelay.h"
#include "service/KorvaneServiceHandler.h"
#include "service/WorkerPool.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <unordered_set>

struct MHD_Connection;
struct MHD_Daemon;
struct ssl_ctx_st;

// What one client may ask of the server.
struct ServiceLimits {
    // Largest request body taken; a larger declared length is refused before any of the body is read.
    qint64 maxBodyBytes = 4 * 1024 * 1024;
    // Request line and header fields together.
    qint64 maxHeaderBytes = 64 * 1024;
    // Body bytes received and held by all connections at once; a request that would pass it is refused as
    // busy. Declared lengths count for nothing until their bytes come.
    qint64 maxBufferedBodyBytes = 256 * 1024 * 1024;
    // A request must arrive whole within this time of its start, and a connection that sends nothing for
    // this long is closed.
    int readTimeoutMs = 30000;
    // Connections served at once; more wait in the listen queue until one closes. Accepting also stops
    // short of the process's descriptor limit, whatever this says.
    int maxConnections = 1024;
    // Connections from one client address at once; more are closed as they come. 0: a thirty-second of the
    // connections served (at least one), so that twenty addresses can never hold every slot.
    int maxPerAddress = 0;
    // The shape a request body may have, looked at while it arrives.
    XmlShapeCheck::Limits bodyShape;
};

// The service's HTTP/1.1 server, plain or over TLS, on libmicrohttpd: its threads read and write the
// connections (each connection within a fixed memory budget, with a timeout and a limit per client address);
// a request that has arrived whole is read and answered on a pool of workers, and one that hashes a password
// goes on to a second pool, so neither a hash nor a large body holds up anyone else. Every thread exists
// before the first request comes. Connections come to the library through a FramingRelay, which ends their
// TLS and reads each request's head before the library does.
class ServiceHttpServer {
public:
    ServiceHttpServer(KorvaneServiceHandler &handler, const ServiceLimits &limits);
    ~ServiceHttpServer();
    ServiceHttpServer(const ServiceHttpServer &) = delete;
    ServiceHttpServer &operator=(const ServiceHttpServer &) = delete;

    // Serves TLS (1.2 and later) with the PEM certificate (chain) and private key; false with `error` set
    // when they cannot be read or do not belong together. Call before listen().
    bool useTls(const QString &certificatePath, const QString &keyPath, QString *error);
    bool usesTls() const { return tls_ != nullptr; }

    // The bound port, 0 with `error` set when the address cannot be listened on.
    quint16 listen(const QHostAddress &address, quint16 port, QString *error);

    // Connections accepted at once: --max-connections, or fewer where the descriptors would not suffice.
    int connectionLimit() const { return connectionLimit_; }
    // Connections accepted from one client address at once.
    int perAddressLimit() const { return perAddressLimit_; }

    struct Exchange;
    struct Tracked;

private:
    friend struct ServiceHttpCallbacks;

    bool reserveBody(qint64 bytes);
    void releaseBody(qint64 bytes);
    // Hands a whole request to the workers; false when the connection must be closed.
    bool start(Exchange *exchange, MHD_Connection *connection);
    void sweep();

    KorvaneServiceHandler &handler_;
    ServiceLimits limits_;
    std::shared_ptr<ssl_ctx_st> tls_;
    std::atomic<qint64> bufferedBodyBytes_{0};
    int connectionLimit_ = 0;
    int perAddressLimit_ = 0;
    std::unique_ptr<WorkerPool> readers_;
    std::unique_ptr<WorkerPool> hashers_;
    std::unique_ptr<WorkerPool> takers_;
    MHD_Daemon *daemon_ = nullptr;
    // In front of the library: the library itself listens on nothing and speaks plain HTTP only.
    std::unique_ptr<FramingRelay> relay_;
    // Held while work is handed to the readers; taken whole when the server stops, after which no more is.
    std::shared_mutex startMutex_;
    bool closing_ = false;

    // The connections, for the whole-request deadline the library does not keep.
    std::mutex trackedMutex_;
    std::unordered_set<Tracked *> tracked_;
    std::condition_variable sweepWake_;
    bool stopping_ = false;
    std::thread sweeper_;
};
