#pragma once

#include "service/KorvaneServiceHandler.h"

#include <QHostAddress>
#include <QObject>
#include <QThreadPool>

#include <QSslConfiguration>

class QSocketNotifier;
class QTcpServer;
class QTcpSocket;

// What one client may ask of the server.
struct ServiceLimits {
    // Largest request body taken; a larger declared length is refused before any of the body is read.
    qint64 maxBodyBytes = 4 * 1024 * 1024;
    // Request line and header fields together.
    qint64 maxHeaderBytes = 64 * 1024;
    // Bodies held by all connections at once; a request that would pass it is refused as busy.
    qint64 maxBufferedBodyBytes = 256 * 1024 * 1024;
    // A request must arrive whole within this time of its first byte, and a connection with no request
    // open is closed after it.
    int readTimeoutMs = 30000;
    // Connections served at once; more wait in the listen queue until one closes.
    int maxConnections = 1024;
};

// A small HTTP/1.1 server (Content-Length bodies, keep-alive), plain or, with a certificate, over TLS.
// Requests that hash a password run on a pool of worker threads, one per core; everything else is answered on
// the event loop at once, so it never waits behind a hash.
class ServiceHttpServer : public QObject {
    Q_OBJECT

public:
    ServiceHttpServer(KorvaneServiceHandler &handler, const ServiceLimits &limits, QObject *parent = nullptr);
    ~ServiceHttpServer() override;

    // Serves TLS with the PEM certificate (chain) and private key; false with `error` set when they cannot
    // be read. Call before listen().
    bool useTls(const QString &certificatePath, const QString &keyPath, QString *error);
    bool usesTls() const { return tls_; }

    // The bound port, 0 when the address cannot be listened on.
    quint16 listen(const QHostAddress &address, quint16 port);

private:
    friend class ServiceConnection;

    void acceptConnections();
    void connectionClosed();
    void pauseForDescriptors();
    bool reserveBody(qint64 bytes);
    void releaseBody(qint64 bytes);

    KorvaneServiceHandler &handler_;
    ServiceLimits limits_;
    QTcpServer *server_ = nullptr;
    QSocketNotifier *acceptNotifier_ = nullptr;
    bool tls_ = false;
    QSslConfiguration tlsConfiguration_;
    int open_ = 0;
    bool outOfDescriptors_ = false;
    bool reportedDescriptors_ = false;
    qint64 bufferedBodyBytes_ = 0;
    QThreadPool workers_;
};
