#include "service/FramingRelay.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

using Clock = std::chrono::steady_clock;

namespace {

// Of a field line, what is kept: enough for a name and a Content-Length.
constexpr qsizetype KeptLine = 1024;
// A client that is still sending when its refusal is out is read (and its bytes dropped) this long and this
// far before it is closed: closing with unread bytes would reset the connection, and the client's system
// would throw away the refusal before the client read it.
constexpr auto DrainTime = std::chrono::seconds(2);
constexpr qint64 DrainBytes = 16 * 1024 * 1024;
// Reads from one side in one turn, so that one busy client cannot hold up the rest.
constexpr int ReadsPerTurn = 16;
// How often waiting refusals, lingering clients and a paused listener are looked at.
constexpr int TickMs = 50;

// Sends what is pending with `send` (as ::send answers), as much as it takes now; false when it takes
// nothing more (closed or reset).
template <typename Send> bool flushPending(Send send, QByteArray &pending)
{
    if (pending.isEmpty())
        return true;
    const ssize_t sent = send(pending.constData(), size_t(pending.size()));
    if (sent < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    pending.remove(0, sent);
    return true;
}

// Sends `bytes` after what is pending, keeping what is not taken now; false as above. What TLS did not take
// is offered again from the same first byte, as it wants.
template <typename Send> bool sendOrKeep(Send send, const char *bytes, qsizetype size, QByteArray &pending)
{
    if (!pending.isEmpty()) {
        pending.append(bytes, size);
        return true;
    }
    ssize_t sent = send(bytes, size_t(size));
    if (sent < 0) {
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return false;
        sent = 0;
    }
    pending.append(bytes + sent, size - sent);
    return true;
}

std::string addressOf(const sockaddr_storage &from)
{
    if (from.ss_family == AF_INET6) {
        const auto &in6 = reinterpret_cast<const sockaddr_in6 &>(from);
        return std::string(reinterpret_cast<const char *>(&in6.sin6_addr), sizeof in6.sin6_addr);
    }
    const auto &in4 = reinterpret_cast<const sockaddr_in &>(from);
    return std::string(reinterpret_cast<const char *>(&in4.sin_addr), sizeof in4.sin_addr);
}

std::string printableAddressOf(const sockaddr_storage &from)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (from.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6 &>(from).sin6_addr, text, sizeof text);
    else
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in &>(from).sin_addr, text, sizeof text);
    return text;
}

// A field name is a token (RFC 9110): no white space, no separators.
bool isToken(const QByteArray &text)
{
    static constexpr std::string_view Marks = "!#$%&'*+-.^_`|~";
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               Marks.find(c) != std::string_view::npos;
    });
}

bool isDigits(const QByteArray &text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

QByteArray refusalOf(RequestFraming::Fault fault)
{
    if (fault == RequestFraming::Fault::Timeout) {
        static const QByteArray late = "The request did not arrive in time.\n";
        return "HTTP/1.1 408 Request Timeout\r\nContent-Type: text/plain; charset=utf-8\r\nConnection: "
               "close\r\nContent-Length: " +
               QByteArray::number(late.size()) + "\r\n\r\n" + late;
    }
    const QByteArray text = fault == RequestFraming::Fault::Nul ? "The request's header holds a NUL byte.\n"
                            : fault == RequestFraming::Fault::NoHost
                                ? "An HTTP/1.1 request must name its Host.\n"
                            : fault == RequestFraming::Fault::FieldName
                                ? "A header field's name must be a token, with no white space.\n"
                                : "Each line of the request's header must end with CR LF.\n";
    return "HTTP/1.1 400 Bad Request\r\nContent-Type: text/plain; charset=utf-8\r\nConnection: close\r\n"
           "Content-Length: " +
           QByteArray::number(text.size()) + "\r\n\r\n" + text;
}

} // namespace

// The senders flushPending() and sendOrKeep() use: to the library's end of a pair, and to a client.
namespace {
auto toLibrary(int fd)
{
    return [fd](const char *bytes, size_t size) { return ::send(fd, bytes, size, MSG_NOSIGNAL); };
}
} // namespace

auto FramingRelay::toClient(Link *link)
{
    return [this, link](const char *bytes, size_t size) { return transmit(link, bytes, size); };
}

qsizetype RequestFraming::feed(const char *bytes, qsizetype size, Fault *fault)
{
    *fault = Fault::None;
    qsizetype at = 0;
    while (at < size) {
        if (state_ == State::Unframed)
            return size;
        if (state_ == State::Body) {
            const qsizetype take = qsizetype(std::min<qint64>(bodyLeft_, size - at));
            at += take;
            bodyLeft_ -= take;
            if (bodyLeft_ == 0)
                state_ = State::Head;
            continue;
        }
        const char c = bytes[at];
        if (afterCr_) {
            if (c != '\n') {
                *fault = Fault::LineEnd;
                return at;
            }
            afterCr_ = false;
            ++at;
            if (const Fault found = endLine(); found != Fault::None) {
                *fault = found;
                return at - 1; // the library never sees the head whole
            }
            continue;
        }
        if (c == '\n') {
            *fault = Fault::LineEnd;
            return at;
        }
        if (c == '\0') {
            *fault = Fault::Nul;
            return at;
        }
        if (c == '\r')
            afterCr_ = true;
        else if (line_.size() < KeptLine)
            line_.append(c);
        else
            lineCut_ = true;
        ++at;
        // The library refuses a head this large and closes the connection; what comes after is not looked at.
        if (++headBytes_ > maxHeaderBytes_ + KeptLine)
            state_ = State::Unframed;
    }
    return size;
}

RequestFraming::Fault RequestFraming::endLine()
{
    const QByteArray line = line_;
    const bool cut = lineCut_;
    line_.clear();
    lineCut_ = false;
    if (!requestLine_) {
        // Empty lines before a request line are passed over, as RFC 9112 allows.
        requestLine_ = !line.isEmpty() || cut;
        http11_ = line.endsWith(" HTTP/1.1");
        host_ = false;
        return Fault::None;
    }
    if (!line.isEmpty() || cut) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            return Fault::None;
        if (!isToken(line.left(colon)))
            return Fault::FieldName;
        const QByteArray name = line.left(colon).toLower();
        if (name == "host")
            host_ = true;
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            if (cut || !isDigits(value) || value.size() > 18 ||
                (declared_ >= 0 && value.toLongLong() != declared_))
                lengthUnclear_ = true;
            else
                declared_ = value.toLongLong();
        } else if (name == "transfer-encoding") {
            transferCoded_ = true;
        }
        return Fault::None;
    }
    if (http11_ && !host_)
        return Fault::NoHost;
    // The empty line: the head is whole, and its body follows. Where the body's end is not certain the
    // library refuses the request and closes the connection, and the rest is not looked at.
    ++heads_;
    bodyLeft_ = std::max<qint64>(declared_, 0);
    state_ = lengthUnclear_ || transferCoded_ ? State::Unframed : bodyLeft_ > 0 ? State::Body : State::Head;
    requestLine_ = false;
    headBytes_ = 0;
    declared_ = -1;
    lengthUnclear_ = false;
    transferCoded_ = false;
    return Fault::None;
}

// One client and the library's connection standing for it.
struct FramingRelay::Link {
    explicit Link(qint64 maxHeaderBytes) : framing(maxHeaderBytes) {}

    struct End {
        Link *link;
        bool client;
    };
    End clientEnd{this, true};
    End libraryEnd{this, false};
    int client = -1;
    int library = -1; // the relay's end of the pair
    unsigned clientEvents = 0;
    unsigned libraryEvents = 0;
    std::shared_ptr<std::atomic<int>> answered; // requests the library has finished
    RequestFraming framing;
    QByteArray toClient;
    QByteArray toLibrary;
    bool clientDone = false;  // the client sends no more
    bool libraryDone = false; // the library sends no more
    bool clientShut = false;  // the client has been told no more comes
    bool libraryShut = false; // the library has been told no more comes
    SSL *tls = nullptr;
    bool secured = false;     // the TLS handshake is done
    bool tlsWantsOut = false; // TLS goes on once the client's socket takes bytes
    RequestFraming::Fault fault = RequestFraming::Fault::None;
    bool refusing = false; // a head broke the framing; its refusal waits for the answers before it
    bool refused = false;  // the refusal is on its way
    bool draining = false;
    qint64 drained = 0;
    Clock::time_point since; // of the wait for the refusal, or of the library's end closing, or of the drain
    Clock::time_point requestLineFrom; // the first byte of the request line under way
    bool paired = false;               // the library has its end
    bool waitingForPair = false;       // until descriptors are free
    sockaddr_storage from{};
    socklen_t fromSize = 0;
    std::string address;
    bool dead = false;
};

namespace {
FramingRelay::Link::End ListenerTag{nullptr, false};
FramingRelay::Link::End WakeTag{nullptr, true};
} // namespace

FramingRelay::FramingRelay(const Settings &settings, Hand hand) : settings_(settings), hand_(std::move(hand))
{
}

FramingRelay::~FramingRelay()
{
    stopAccepting();
    stopping_ = true;
    if (wake_ >= 0) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
    }
    if (thread_.joinable())
        thread_.join();
    for (Link *link : links_) {
        SSL_free(link->tls);
        ::close(link->client);
        if (link->library >= 0)
            ::close(link->library);
        delete link;
    }
    for (Link *link : finished_)
        delete link;
    if (epoll_ >= 0)
        ::close(epoll_);
    if (wake_ >= 0)
        ::close(wake_);
}

quint16 FramingRelay::listen(const sockaddr *address, socklen_t size, QString *error)
{
    const auto failed = [error](const char *what) {
        *error =
            QStringLiteral("%1: %2").arg(QString::fromUtf8(what), QString::fromUtf8(std::strerror(errno)));
        return quint16(0);
    };
    listener_ = ::socket(address->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener_ < 0)
        return failed("cannot make the listening socket");
    const int one = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (address->sa_family == AF_INET6)
        ::setsockopt(listener_, IPPROTO_IPV6, IPV6_V6ONLY, &one, sizeof one);
    if (::bind(listener_, address, size) != 0)
        return failed("cannot bind");
    if (::listen(listener_, SOMAXCONN) != 0)
        return failed("cannot listen");
    sockaddr_storage bound{};
    socklen_t boundSize = sizeof bound;
    ::getsockname(listener_, reinterpret_cast<sockaddr *>(&bound), &boundSize);
    const quint16 port =
        ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6 *>(&bound)->sin6_port
                                          : reinterpret_cast<sockaddr_in *>(&bound)->sin_port);
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (epoll_ < 0 || wake_ < 0)
        return failed("cannot make the relay's poll set");
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.ptr = &WakeTag;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
    watchListener(true);
    thread_ = std::thread([this] { run(); });
    return port;
}

void FramingRelay::stopAccepting()
{
    const std::lock_guard lock(acceptMutex_);
    accepting_ = false;
    if (listener_ >= 0)
        ::close(listener_); // which takes it out of the poll set
    listener_ = -1;
}

std::shared_ptr<std::atomic<int>> FramingRelay::claimAnswerCount(int libraryEnd)
{
    const std::lock_guard lock(countsMutex_);
    const auto found = counts_.find(libraryEnd);
    if (found == counts_.end())
        return nullptr;
    std::shared_ptr<std::atomic<int>> count = std::move(found->second);
    counts_.erase(found);
    return count;
}

void FramingRelay::watchListener(bool on)
{
    if (on == listening_ || listener_ < 0)
        return;
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.ptr = &ListenerTag;
    ::epoll_ctl(epoll_, on ? EPOLL_CTL_ADD : EPOLL_CTL_DEL, listener_, &event);
    listening_ = on;
}

void FramingRelay::run()
{
    std::vector<epoll_event> events(256);
    Clock::time_point lastTick = Clock::now();
    while (!stopping_) {
        const int ready =
            ::epoll_wait(epoll_, events.data(), int(events.size()), buffered_.empty() ? TickMs : 0);
        for (int i = 0; i < ready; ++i) {
            auto *end = static_cast<Link::End *>(events[size_t(i)].data.ptr);
            if (end == &WakeTag) {
                uint64_t count = 0;
                [[maybe_unused]] const ssize_t read = ::read(wake_, &count, sizeof count);
            } else if (end == &ListenerTag) {
                acceptClients();
            } else {
                relay(end->link, end->client, events[size_t(i)].events);
            }
        }
        const std::vector<Link *> buffered = std::move(buffered_);
        buffered_.clear();
        for (Link *link : buffered)
            relay(link, true, EPOLLIN);
        const Clock::time_point now = Clock::now();
        if (now - lastTick >= std::chrono::milliseconds(TickMs)) {
            lastTick = now;
            const std::vector<Link *> all(links_.begin(), links_.end());
            for (Link *link : all) {
                if (link->refusing) {
                    refuseWhenDue(link);
                } else if (link->draining) {
                    if (now - link->since > DrainTime)
                        finish(link);
                } else if (link->paired && link->library >= 0 && link->framing.inRequestLine() &&
                           now - link->requestLineFrom > std::chrono::milliseconds(settings_.timeoutMs)) {
                    // A request line that trickles in: the library knows of no request yet, so it is told
                    // here why the connection ends.
                    link->fault = RequestFraming::Fault::Timeout;
                    link->refusing = true;
                    link->since = now;
                } else if (!link->paired || link->library < 0) {
                    // A client that sends nothing, or reads nothing of what is left to send it.
                    if (now - link->since > std::chrono::milliseconds(settings_.timeoutMs)) {
                        if (link->tls && !link->secured)
                            std::fprintf(stderr,
                                         "korvane-service: TLS handshake with %s did not finish in time\n",
                                         printableAddressOf(link->from).c_str());
                        finish(link);
                    } else if (link->waitingForPair && descriptorsUsed_ + 2 <= settings_.descriptors) {
                        link->waitingForPair = false;
                        watch(link);
                    }
                }
            }
        }
        for (Link *link : finished_)
            delete link;
        finished_.clear();
        // Room again, or the descriptors' pause is over.
        if (!listening_ && Clock::now() >= pausedUntil_ && links_.size() < size_t(settings_.maxConnections) &&
            descriptorsUsed_ < settings_.descriptors) {
            const std::lock_guard lock(acceptMutex_);
            if (accepting_)
                watchListener(true);
        }
    }
}

void FramingRelay::acceptClients()
{
    const std::lock_guard lock(acceptMutex_);
    if (!accepting_)
        return;
    while (links_.size() < size_t(settings_.maxConnections) && descriptorsUsed_ < settings_.descriptors) {
        auto *link = new Link(settings_.maxHeaderBytes);
        link->fromSize = sizeof link->from;
        const int client = ::accept4(listener_, reinterpret_cast<sockaddr *>(&link->from), &link->fromSize,
                                     SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (client < 0) {
            delete link;
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                // Out of descriptors or memory: the clients wait in the listen queue a moment.
                pausedUntil_ = Clock::now() + std::chrono::milliseconds(100);
                watchListener(false);
            }
            return;
        }
        link->address = addressOf(link->from);
        int &fromThere = perAddress_[link->address];
        if (fromThere >= settings_.maxPerAddress) {
            ::close(client);
            delete link;
            continue;
        }
        ++fromThere;
        if (settings_.tls) {
            link->tls = SSL_new(settings_.tls);
            if (!link->tls || SSL_set_fd(link->tls, client) != 1) {
                SSL_free(link->tls);
                ERR_clear_error();
                ::close(client);
                --fromThere;
                delete link;
                continue;
            }
            SSL_set_accept_state(link->tls);
        }
        const int one = 1;
        ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        link->client = client;
        link->since = Clock::now();
        links_.insert(link);
        ++descriptorsUsed_;
        epoll_event event{};
        event.data.ptr = &link->clientEnd;
        ::epoll_ctl(epoll_, EPOLL_CTL_ADD, client, &event);
        watch(link);
    }
    watchListener(false); // full: the rest wait in the listen queue
}

bool FramingRelay::pair(Link *link)
{
    // Out of descriptors: a client that has sent something goes before one that has sent nothing, the
    // longest idle of which are closed to make room, as the library's timeout would close them. A client
    // in its TLS handshake has sent something; its handshake's timeout closes it if it never finishes.
    while (descriptorsUsed_ + 2 > settings_.descriptors) {
        Link *idlest = nullptr;
        for (Link *other : links_) {
            if (other != link && !other->paired && !other->waitingForPair &&
                (!other->tls || BIO_number_read(SSL_get_rbio(other->tls)) == 0) &&
                (!idlest || other->since < idlest->since))
                idlest = other;
        }
        if (!idlest)
            return false;
        finish(idlest);
    }
    const std::lock_guard lock(acceptMutex_);
    if (!accepting_) {
        finish(link); // the server is stopping: the library takes no more
        return false;
    }
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    auto answered = std::make_shared<std::atomic<int>>(0);
    {
        const std::lock_guard countsLock(countsMutex_);
        counts_[ends[1]] = answered;
    }
    if (!hand_(ends[1], reinterpret_cast<const sockaddr *>(&link->from), link->fromSize)) {
        // Refused: the library has closed its end.
        {
            const std::lock_guard countsLock(countsMutex_);
            counts_.erase(ends[1]);
        }
        ::close(ends[0]);
        finish(link);
        return false;
    }
    link->paired = true;
    link->library = ends[0];
    link->answered = std::move(answered);
    descriptorsUsed_ += 2;
    epoll_event event{};
    event.data.ptr = &link->libraryEnd;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, link->library, &event);
    return true;
}

void FramingRelay::relay(Link *link, bool clientSide, unsigned events)
{
    if (link->dead)
        return;
    if (clientSide) {
        if (events & EPOLLERR) {
            finish(link);
            return;
        }
        // What TLS waited to write for may be a read.
        if (link->tlsWantsOut && (events & EPOLLOUT))
            events |= EPOLLIN;
        link->tlsWantsOut = false;
        if (events & EPOLLOUT)
            flushToClient(link);
        if (!link->dead && (events & EPOLLIN) && link->tls && !link->secured && !handshake(link))
            return;
        if (!link->dead && (events & EPOLLIN) && !link->paired && (!link->tls || link->secured)) {
            char first = 0;
            const ssize_t n = receive(link, &first, 1, true);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                finish(link); // gone before it sent anything
                return;
            }
            if (n > 0 && !pair(link) && !link->dead)
                link->waitingForPair = true;
        }
        if (!link->dead && (events & EPOLLIN) && link->paired)
            readClient(link);
        if (!link->dead && (events & EPOLLHUP))
            finish(link); // the client is gone both ways
    } else if (link->library >= 0) {
        if (events & EPOLLOUT)
            flushToLibrary(link);
        if (events & (EPOLLHUP | EPOLLERR)) {
            readLibrary(link, true);
            if (!link->dead)
                closeLibrary(link);
        } else if (events & EPOLLIN) {
            readLibrary(link, false);
        }
    }
    if (link->dead)
        return;
    if (link->refusing)
        refuseWhenDue(link);
    if (link->dead)
        return;
    if (link->paired && link->library < 0 && link->toClient.isEmpty() && !link->refused &&
        link->framing.inRequestLine()) {
        // The library closed a connection whose request line was still arriving (its timeout): the client
        // is told why, as the library would have told it of a request it knew.
        link->refused = true;
        link->toClient += refusalOf(RequestFraming::Fault::Timeout);
        flushToClient(link);
        if (link->dead)
            return;
    }
    if (link->paired && link->library < 0 && link->toClient.isEmpty()) {
        if (!link->refused) {
            finish(link);
            return;
        }
        if (!link->clientShut) {
            shutClient(link);
            link->draining = true;
            link->since = Clock::now();
        }
    }
    if (link->libraryDone && link->toClient.isEmpty() && !link->clientShut)
        shutClient(link);
    if (link->clientDone && link->toLibrary.isEmpty() && !link->libraryShut && link->library >= 0) {
        ::shutdown(link->library, SHUT_WR);
        link->libraryShut = true;
    }
    watch(link);
}

bool FramingRelay::handshake(Link *link)
{
    ERR_clear_error();
    const int done = SSL_do_handshake(link->tls);
    if (done == 1) {
        link->secured = true;
        return true;
    }
    const int why = SSL_get_error(link->tls, done);
    if (why == SSL_ERROR_WANT_READ)
        return true;
    if (why == SSL_ERROR_WANT_WRITE) {
        link->tlsWantsOut = true;
        return true;
    }
    // A client gone before it sent anything is not worth a line. The reason is the library's own text,
    // which holds nothing of the keys.
    if (BIO_number_read(SSL_get_rbio(link->tls)) > 0) {
        const unsigned long error = ERR_peek_error();
        const char *reason = error ? ERR_reason_error_string(error) : "the connection closed";
        std::fprintf(stderr, "korvane-service: TLS handshake with %s failed: %s\n",
                     printableAddressOf(link->from).c_str(), reason ? reason : "unknown");
    }
    ERR_clear_error();
    finish(link);
    return false;
}

ssize_t FramingRelay::receive(Link *link, char *into, size_t size, bool peek)
{
    if (!link->tls)
        return ::recv(link->client, into, size, peek ? MSG_PEEK : 0);
    ERR_clear_error();
    const int n = peek ? SSL_peek(link->tls, into, int(size)) : SSL_read(link->tls, into, int(size));
    if (n > 0)
        return n;
    switch (SSL_get_error(link->tls, n)) {
    case SSL_ERROR_WANT_WRITE:
        link->tlsWantsOut = true;
        [[fallthrough]];
    case SSL_ERROR_WANT_READ:
        errno = EAGAIN;
        return -1;
    case SSL_ERROR_ZERO_RETURN:
        return 0; // the client's close_notify, or its end of the connection
    default:
        ERR_clear_error();
        errno = ECONNRESET;
        return -1;
    }
}

ssize_t FramingRelay::transmit(Link *link, const char *bytes, size_t size)
{
    if (!link->tls)
        return ::send(link->client, bytes, size, MSG_NOSIGNAL);
    ERR_clear_error();
    const int n = SSL_write(link->tls, bytes, int(std::min<size_t>(size, 1 << 30)));
    if (n > 0)
        return n;
    const int why = SSL_get_error(link->tls, n);
    if (why == SSL_ERROR_WANT_WRITE || why == SSL_ERROR_WANT_READ) {
        errno = EAGAIN;
        return -1;
    }
    ERR_clear_error();
    errno = ECONNRESET;
    return -1;
}

// Tells the client no more comes: over TLS a close_notify first, so that it knows the answer is whole.
void FramingRelay::shutClient(Link *link)
{
    if (link->tls && link->secured) {
        ERR_clear_error();
        SSL_shutdown(link->tls);
        ERR_clear_error();
    }
    ::shutdown(link->client, SHUT_WR);
    link->clientShut = true;
}

void FramingRelay::readClient(Link *link)
{
    char chunk[65536];
    for (int turn = 0; turn < ReadsPerTurn; ++turn) {
        const ssize_t n = receive(link, chunk, sizeof chunk, false);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                finish(link);
            return;
        }
        if (n == 0) {
            link->clientDone = true;
            if (link->draining)
                finish(link);
            return;
        }
        if (link->draining) {
            link->drained += n;
            if (link->drained > DrainBytes) {
                finish(link);
                return;
            }
            continue;
        }
        if (link->library < 0 || link->refusing)
            return; // nothing takes it now
        RequestFraming::Fault fault = RequestFraming::Fault::None;
        const bool lineUnderWay = link->framing.inRequestLine();
        const qsizetype fit = link->framing.feed(chunk, qsizetype(n), &fault);
        if (!lineUnderWay && link->framing.inRequestLine())
            link->requestLineFrom = Clock::now();
        if (fit > 0 && !sendOrKeep(toLibrary(link->library), chunk, fit, link->toLibrary))
            link->toLibrary.clear(); // the library has closed its end, which it reports next
        if (fault != RequestFraming::Fault::None) {
            link->fault = fault;
            link->refusing = true;
            link->since = Clock::now();
            return;
        }
        if (!link->toLibrary.isEmpty())
            return; // until the library takes it
    }
}

void FramingRelay::readLibrary(Link *link, bool all)
{
    char chunk[65536];
    while (link->library >= 0) {
        const ssize_t n = ::recv(link->library, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
                link->libraryDone = true;
            return;
        }
        if (!sendOrKeep(toClient(link), chunk, n, link->toClient)) {
            finish(link);
            return;
        }
        // What the client has not taken yet is held in the pair (and so in the library) rather than here;
        // a library end being closed gives up what it holds.
        if (!all && !link->toClient.isEmpty())
            return;
    }
}

void FramingRelay::flushToClient(Link *link)
{
    if (!flushPending(toClient(link), link->toClient))
        finish(link);
}

void FramingRelay::flushToLibrary(Link *link)
{
    if (!flushPending(toLibrary(link->library), link->toLibrary))
        link->toLibrary.clear(); // the library has closed its end, which it reports next
}

// The refusal goes out once the library has answered every whole request before the faulty head and the
// relay has passed those answers on; the library's connection is then closed.
void FramingRelay::refuseWhenDue(Link *link)
{
    int unread = 0;
    const bool due = link->library < 0 || (link->answered->load() >= link->framing.heads() &&
                                           link->toClient.isEmpty() && link->toLibrary.isEmpty() &&
                                           ::ioctl(link->library, FIONREAD, &unread) == 0 && unread == 0);
    if (!due) {
        if (Clock::now() - link->since > std::chrono::milliseconds(settings_.timeoutMs))
            finish(link);
        return;
    }
    link->refusing = false;
    link->refused = true;
    link->toClient += refusalOf(link->fault);
    closeLibrary(link);
    flushToClient(link);
    if (link->dead)
        return;
    if (link->toClient.isEmpty()) {
        shutClient(link);
        link->draining = true;
        link->since = Clock::now();
    }
    watch(link);
}

void FramingRelay::closeLibrary(Link *link)
{
    if (link->library < 0)
        return;
    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, link->library, nullptr);
    ::close(link->library);
    link->library = -1;
    descriptorsUsed_ -= 2; // the library closes its end on seeing this one closed
    link->libraryEvents = 0;
    link->toLibrary.clear();
    link->since = Clock::now();
}

void FramingRelay::finish(Link *link)
{
    if (link->dead)
        return;
    link->dead = true;
    closeLibrary(link);
    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, link->client, nullptr);
    SSL_free(link->tls);
    link->tls = nullptr;
    ::close(link->client);
    std::erase(buffered_, link);
    --descriptorsUsed_;
    const auto fromThere = perAddress_.find(link->address);
    if (fromThere != perAddress_.end() && --fromThere->second <= 0)
        perAddress_.erase(fromThere);
    links_.erase(link);
    finished_.push_back(link);
}

void FramingRelay::watch(Link *link)
{
    if (link->dead)
        return;
    const bool readsClient = link->draining || (!link->clientDone && !link->refusing && !link->refused &&
                                                link->toLibrary.isEmpty() &&
                                                (link->paired ? link->library >= 0 : !link->waitingForPair));
    // One end's events, changed in the poll set only when they differ from what it is watched for.
    const auto want = [this](int fd, Link::End *end, unsigned *watched, bool in, bool out) {
        const unsigned events = (in ? unsigned(EPOLLIN) : 0u) | (out ? unsigned(EPOLLOUT) : 0u);
        if (events == *watched)
            return;
        epoll_event event{};
        event.events = events;
        event.data.ptr = end;
        ::epoll_ctl(epoll_, EPOLL_CTL_MOD, fd, &event);
        *watched = events;
    };
    want(link->client, &link->clientEnd, &link->clientEvents, readsClient,
         !link->toClient.isEmpty() || link->tlsWantsOut);
    // Bytes TLS has read from the socket already are not reported by the poll set; they are read next turn.
    if (readsClient && link->tls && SSL_has_pending(link->tls) &&
        std::find(buffered_.begin(), buffered_.end(), link) == buffered_.end())
        buffered_.push_back(link);
    if (link->library >= 0)
        want(link->library, &link->libraryEnd, &link->libraryEvents,
             !link->libraryDone && link->toClient.isEmpty(), !link->toLibrary.isEmpty());
}
