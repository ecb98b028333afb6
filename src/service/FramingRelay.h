#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <sys/socket.h>

struct ssl_ctx_st;

// The requests of one connection as they arrive, read as RFC 9112 frames them: each head (request line and
// header fields) is lines ending in CR LF up to an empty one, and a body of its Content-Length follows. A
// head with a bare LF or CR, or with a NUL, breaks the framing: the HTTP library would read such a line end
// as one, and a peer in front of the service might not, so the two would disagree on where requests begin.
// An HTTP/1.1 head without Host is refused here too, so that the library never answers it itself.
class RequestFraming {
public:
    explicit RequestFraming(qint64 maxHeaderBytes) : maxHeaderBytes_(maxHeaderBytes) {}

    enum class Fault { None, LineEnd, Nul, NoHost, FieldName, Timeout };
    // Reads on through `bytes`; how many of them may go on to the library (all unless a fault is found, in
    // which case `fault` is set and nothing from there on may).
    qsizetype feed(const char *bytes, qsizetype size, Fault *fault);
    // Heads read whole so far.
    int heads() const { return heads_; }
    // Part of a request line has come, and not yet its end (the library knows of no request until then).
    bool inRequestLine() const
    {
        return state_ == State::Head && !requestLine_ && (!line_.isEmpty() || afterCr_ || lineCut_);
    }

private:
    // The fault a line's end makes known (an HTTP/1.1 head without Host, at its end), or None.
    Fault endLine();

    enum class State { Head, Body, Unframed };
    qint64 maxHeaderBytes_;
    State state_ = State::Head;
    bool afterCr_ = false;
    bool lineCut_ = false;
    bool requestLine_ = false;
    bool http11_ = false; // the request line names HTTP/1.1
    bool host_ = false;   // a Host field came
    QByteArray line_;
    qint64 headBytes_ = 0;
    qint64 declared_ = -1;
    bool lengthUnclear_ = false;
    bool transferCoded_ = false;
    qint64 bodyLeft_ = 0;
    int heads_ = 0;
};

// Stands between the service's clients and the HTTP library. It accepts each client itself (over TLS, it
// also ends the client's TLS, so that what it reads and what the library is given are the same plain
// bytes) and, once the client sends its first byte, hands the library one end of a socket pair in its place
// (with the client's address); it then copies the bytes both ways on one thread of its own, reading every
// request head on the way in. Until then a client costs one descriptor, is held to the connections allowed
// one address, and is closed when it sends nothing (or does not finish its TLS handshake) within the timeout
// of its coming, as the library would close it, or
// sooner when descriptors run short and a client that has sent something needs them. A head
// that breaks the framing never reaches the library: once the answers to the requests before it are out, it
// is answered with 400 and the connection closed. The library still sees every request as it arrives, keeps
// its own limits and timeouts, and closes the pair when it is done; the client is then closed once its last
// bytes are out.
class FramingRelay {
public:
    struct Settings {
        int maxConnections = 1024; // beyond this, clients wait in the listen queue
        int maxPerAddress = 32;    // beyond this, a client is closed as it comes
        int descriptors = 1024; // the relay's own, a client's socket and a pair each; past them clients wait
        qint64 maxHeaderBytes = 64 * 1024;
        int timeoutMs = 30000; // for a client that sends nothing, or reads nothing of what is left to send it
        ssl_ctx_st *tls = nullptr; // when set, clients speak TLS with this context (held by the caller)
    };
    // Hands the library its end of a new connection; false when the library refused it (it has closed it).
    using Hand = std::function<bool(int libraryEnd, const sockaddr *client, socklen_t size)>;

    FramingRelay(const Settings &settings, Hand hand);
    ~FramingRelay();
    FramingRelay(const FramingRelay &) = delete;
    FramingRelay &operator=(const FramingRelay &) = delete;

    // Binds and listens; the port, 0 with `error` set.
    quint16 listen(const sockaddr *address, socklen_t size, QString *error);
    // No more clients are accepted or handed on once this returns.
    void stopAccepting();

    // The count of requests the library has finished on the connection whose library end is `libraryEnd`,
    // for the library to add to; null when the connection is not one of the relay's. Taken once, as the
    // library starts the connection.
    std::shared_ptr<std::atomic<int>> claimAnswerCount(int libraryEnd);

    struct Link;

private:
    void run();
    void acceptClients();
    void relay(Link *link, bool clientSide, unsigned events);
    // The client has sent something: the library gets its end of the pair. False while descriptors are short.
    bool pair(Link *link);
    // Takes the TLS handshake on as far as the client allows; false when it failed (the client is closed).
    bool handshake(Link *link);
    // From and to the client, through its TLS where it has one: as recv() and send() answer.
    ssize_t receive(Link *link, char *into, size_t size, bool peek);
    ssize_t transmit(Link *link, const char *bytes, size_t size);
    auto toClient(Link *link);
    void shutClient(Link *link);
    void readClient(Link *link);
    void readLibrary(Link *link, bool all);
    void flushToClient(Link *link);
    void flushToLibrary(Link *link);
    void refuseWhenDue(Link *link);
    void closeLibrary(Link *link);
    void finish(Link *link);
    void watch(Link *link);
    void watchListener(bool on);

    Settings settings_;
    Hand hand_;
    int listener_ = -1;
    int epoll_ = -1;
    int wake_ = -1;
    bool listening_ = false;
    std::chrono::steady_clock::time_point pausedUntil_{};
    std::mutex acceptMutex_;
    bool accepting_ = true;
    std::atomic<bool> stopping_{false};
    std::mutex countsMutex_;
    std::unordered_map<int, std::shared_ptr<std::atomic<int>>> counts_;
    std::unordered_set<Link *> links_;
    std::unordered_map<std::string, int> perAddress_;
    int descriptorsUsed_ = 0;
    std::vector<Link *> finished_;
    // Clients whose TLS holds bytes already read from the socket, which its poll would not report.
    std::vector<Link *> buffered_;
    std::thread thread_;
};
