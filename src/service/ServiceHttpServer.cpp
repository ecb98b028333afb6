#include "service/ServiceHttpServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 411:
        return "Length Required";
    case 413:
        return "Content Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

KorvaneServiceHandler::HttpAnswer plainAnswer(int status, const QByteArray &text)
{
    return {status, "text/plain; charset=utf-8", text + '\n'};
}

// The handler's work, with nothing let out into the event loop or a worker thread.
KorvaneServiceHandler::HttpAnswer guarded(const std::function<KorvaneServiceHandler::HttpAnswer()> &work)
{
    try {
        return work();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "korvane-service: request failed: %s\n", e.what());
        return plainAnswer(500, "The service could not answer.");
    }
}

} // namespace

// One client connection: reads one request at a time (request line, header fields, a Content-Length body),
// hands it to the handler and writes the answer; further requests on the connection wait until then.
class ServiceConnection : public QObject {
public:
    ServiceConnection(ServiceHttpServer &server, QTcpSocket *socket)
        : QObject(socket), server_(server), socket_(socket)
    {
        socket_->setReadBufferSize(64 * 1024);
        client_ = socket_->peerAddress().toString();
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, &ServiceConnection::timedOut);
        connect(socket_, &QTcpSocket::readyRead, this, &ServiceConnection::readAvailable);
        connect(socket_, &QTcpSocket::disconnected, socket_, &QObject::deleteLater);
        timer_.start(server_.limits_.readTimeoutMs); // for TLS this bounds the handshake too
    }
    ~ServiceConnection() override
    {
        server_.releaseBody(reserved_);
        server_.connectionClosed();
    }

    void readAvailable()
    {
        if (draining_) {
            drained_ += socket_->skip(socket_->bytesAvailable());
            // A client that keeps sending after the refusal is cut off.
            if (drained_ > 2 * server_.limits_.maxBodyBytes)
                socket_->abort();
            return;
        }
        if (busy_ || closing_)
            return;
        if (headerEnd_ < 0) {
            if (buffer_.isEmpty() && socket_->bytesAvailable())
                timer_.start(server_.limits_.readTimeoutMs); // a request's time starts with its first byte
            const qint64 room = server_.limits_.maxHeaderBytes + 4 - buffer_.size();
            if (room > 0)
                buffer_ += socket_->read(room);
            const qsizetype end = buffer_.indexOf("\r\n\r\n");
            if (end < 0) {
                if (buffer_.size() > server_.limits_.maxHeaderBytes)
                    return refuse(431, "The request's header is too large.");
                return;
            }
            if (!readHeader(end))
                return;
        }
        const qint64 wanted = headerEnd_ + length_ - buffer_.size();
        if (wanted > 0)
            buffer_ += socket_->read(wanted);
        if (buffer_.size() >= headerEnd_ + length_)
            dispatch();
    }

private:
    // Reads the request line and header fields ending at `end`; false when the request was refused.
    bool readHeader(qsizetype end)
    {
        const QList<QByteArray> lines = buffer_.left(end).split('\n');
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/1.")) {
            refuse(400, "The request line is not HTTP/1.1.");
            return false;
        }
        method_ = requestLine.at(0);
        path_ = QUrl(QString::fromLatin1(requestLine.at(1))).path();
        keepAlive_ = requestLine.at(2) != "HTTP/1.0";
        host_.clear();
        length_ = 0;
        bool hasLength = false;
        bool expectsContinue = false;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-length") {
                bool ok = false;
                const qint64 length = value.toLongLong(&ok);
                if (!ok || length < 0 || (hasLength && length != length_)) {
                    refuse(400, "The Content-Length is not a number.");
                    return false;
                }
                length_ = length;
                hasLength = true;
            } else if (name == "transfer-encoding") {
                refuse(501, "Send the body with a Content-Length.");
                return false;
            } else if (name == "host") {
                host_ = value;
            } else if (name == "connection") {
                const QByteArray token = value.toLower();
                if (token.contains("close"))
                    keepAlive_ = false;
                else if (token.contains("keep-alive"))
                    keepAlive_ = true;
            } else if (name == "expect") {
                expectsContinue = value.toLower() == "100-continue";
            }
        }
        if (length_ > server_.limits_.maxBodyBytes) {
            refuse(413, QByteArray("The body is larger than ") +
                            QByteArray::number(server_.limits_.maxBodyBytes) + " bytes.");
            return false;
        }
        if (!hasLength && method_ == "POST") {
            refuse(411, "Send the body with a Content-Length.");
            return false;
        }
        if (!server_.reserveBody(length_)) {
            refuse(503, "The service is busy; try again.");
            return false;
        }
        reserved_ = length_;
        headerEnd_ = end + 4;
        if (expectsContinue && length_ > 0 && buffer_.size() == headerEnd_)
            socket_->write("HTTP/1.1 100 Continue\r\n\r\n");
        return true;
    }

    void dispatch()
    {
        timer_.stop();
        busy_ = true;
        const QByteArray body = buffer_.mid(headerEnd_, length_);
        buffer_.remove(0, headerEnd_ + length_);
        headerEnd_ = -1;
        server_.releaseBody(reserved_);
        reserved_ = 0;

        KorvaneServiceHandler::Prepared prepared;
        prepared.answer = guarded([&] {
            prepared = server_.handler_.prepare(method_, path_, host_, body, client_);
            return prepared.answer;
        });
        if (!prepared.work) {
            answer(prepared.answer);
            return;
        }
        // The answer comes back to this thread; a connection gone in the meantime drops it.
        QPointer<ServiceConnection> self(this);
        server_.workers_.start([self, work = std::move(prepared.work)] {
            const KorvaneServiceHandler::HttpAnswer result = guarded(work);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, result] {
                    if (self)
                        self->answer(result);
                },
                Qt::QueuedConnection);
        });
    }

    void answer(const KorvaneServiceHandler::HttpAnswer &answer)
    {
        busy_ = false;
        const bool close = !keepAlive_ || closing_;
        write(answer, close);
        method_.clear();
        if (close)
            return;
        timer_.start(server_.limits_.readTimeoutMs);
        if (!buffer_.isEmpty() || socket_->bytesAvailable())
            QTimer::singleShot(0, this, &ServiceConnection::readAvailable);
    }

    // Writes the answer; `close` says so in its header and, with `disconnect`, closes the connection after
    // it.
    void write(const KorvaneServiceHandler::HttpAnswer &answer, bool close, bool disconnect = true)
    {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' +
                          reasonPhrase(answer.status) + "\r\nContent-Type: " + answer.contentType +
                          "\r\nContent-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
        if (close)
            head += "Connection: close\r\n";
        // The answer to HEAD is the header of the answer to GET, without its body.
        socket_->write(head + "\r\n" + (method_ == "HEAD" ? QByteArray() : answer.body));
        if (close && disconnect) {
            closing_ = true;
            timer_.start(server_.limits_.readTimeoutMs); // a client that never reads is not waited for
            socket_->disconnectFromHost();
        }
    }

    // The refusal is written and the sending side shut; what the client still sends is read and dropped for
    // a moment (up to twice the body limit), so that its system does not reset the connection before the
    // client has read the refusal.
    void refuse(int status, const QByteArray &text)
    {
        keepAlive_ = false;
        if (qobject_cast<QSslSocket *>(socket_)) {
            write(plainAnswer(status, text), true);
            return;
        }
        closing_ = true;
        draining_ = true;
        buffer_.clear();
        write(plainAnswer(status, text), true, false);
        timer_.start(std::min(server_.limits_.readTimeoutMs, 2000));
        connect(socket_, &QTcpSocket::bytesWritten, this, &ServiceConnection::shutDownSending);
        shutDownSending();
    }

    void shutDownSending()
    {
        if (socket_->bytesToWrite() == 0 && socket_->socketDescriptor() != -1)
            ::shutdown(int(socket_->socketDescriptor()), SHUT_WR);
        readAvailable();
    }

    void timedOut()
    {
        if (closing_) {
            socket_->abort();
            return;
        }
        if (buffer_.isEmpty() && headerEnd_ < 0) {
            closing_ = true;
            socket_->disconnectFromHost();
            timer_.start(server_.limits_.readTimeoutMs);
        } else {
            refuse(408, "The request did not arrive in time.");
        }
    }

    ServiceHttpServer &server_;
    QTcpSocket *socket_;
    QString client_;
    QTimer timer_;
    QByteArray buffer_;
    qsizetype headerEnd_ = -1;
    qint64 length_ = 0;
    qint64 reserved_ = 0;
    QByteArray method_;
    QString path_;
    QByteArray host_;
    bool keepAlive_ = true;
    bool busy_ = false;
    bool closing_ = false;
    bool draining_ = false;
    qint64 drained_ = 0;
};

ServiceHttpServer::ServiceHttpServer(KorvaneServiceHandler &handler, const ServiceLimits &limits,
                                     QObject *parent)
    : QObject(parent), handler_(handler), limits_(limits)
{
    workers_.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    workers_.setExpiryTimeout(-1);
}

ServiceHttpServer::~ServiceHttpServer()
{
    workers_.waitForDone();
    // The connections go before the server's parts; none of them may reach back into it half taken down.
    delete acceptNotifier_;
    acceptNotifier_ = nullptr;
    for (QTcpSocket *socket : findChildren<QTcpSocket *>(Qt::FindDirectChildrenOnly))
        delete socket;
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
    QSslKey key(pem, QSsl::Ec, QSsl::Pem);
    if (key.isNull())
        key = QSslKey(pem, QSsl::Rsa, QSsl::Pem);
    if (key.isNull()) {
        *error = QStringLiteral("no PEM private key (EC or RSA) in %1").arg(keyPath);
        return false;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(chain);
    configuration.setPrivateKey(key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone); // clients show no certificate
    tlsConfiguration_ = configuration;
    tls_ = true;
    return true;
}

// The QTcpServer only binds the address; connections are accepted here, so that running out of descriptors is
// seen (Qt's own accepting tries again at once, and forever) and accepting can wait for them to free.
quint16 ServiceHttpServer::listen(const QHostAddress &address, quint16 port)
{
    server_ = new QTcpServer(this);
    if (!server_->listen(address, port))
        return 0;
    server_->pauseAccepting();
    acceptNotifier_ = new QSocketNotifier(server_->socketDescriptor(), QSocketNotifier::Read, this);
    connect(acceptNotifier_, &QSocketNotifier::activated, this, &ServiceHttpServer::acceptConnections);
    return server_->serverPort();
}

void ServiceHttpServer::acceptConnections()
{
    if (!acceptNotifier_ || outOfDescriptors_)
        return;
    while (open_ < limits_.maxConnections) {
        const int descriptor =
            ::accept4(int(server_->socketDescriptor()), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (descriptor < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                pauseForDescriptors();
            break; // EAGAIN: none waiting
        }
        QTcpSocket *socket = tls_ ? new QSslSocket(this) : new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            ::close(descriptor);
            delete socket;
            continue;
        }
        if (auto *ssl = qobject_cast<QSslSocket *>(socket)) {
            ssl->setSslConfiguration(tlsConfiguration_);
            ssl->startServerEncryption();
        }
        ++open_;
        new ServiceConnection(*this, socket);
    }
    acceptNotifier_->setEnabled(open_ < limits_.maxConnections && !outOfDescriptors_);
}

void ServiceHttpServer::connectionClosed()
{
    --open_;
    if (!acceptNotifier_ || outOfDescriptors_ || open_ >= limits_.maxConnections)
        return;
    acceptNotifier_->setEnabled(true);
    QTimer::singleShot(0, this, &ServiceHttpServer::acceptConnections);
}

// Out of file descriptors: stop accepting for a moment instead of trying again at once, and keep serving the
// connections already open.
void ServiceHttpServer::pauseForDescriptors()
{
    outOfDescriptors_ = true;
    acceptNotifier_->setEnabled(false);
    if (!reportedDescriptors_)
        std::fprintf(stderr,
                     "korvane-service: out of file descriptors; accepting waits until some are free\n");
    reportedDescriptors_ = true;
    QTimer::singleShot(250, this, [this] {
        outOfDescriptors_ = false;
        acceptConnections();
    });
}

bool ServiceHttpServer::reserveBody(qint64 bytes)
{
    if (bufferedBodyBytes_ + bytes > limits_.maxBufferedBodyBytes)
        return false;
    bufferedBodyBytes_ += bytes;
    return true;
}

void ServiceHttpServer::releaseBody(qint64 bytes)
{
    bufferedBodyBytes_ -= bytes;
}
