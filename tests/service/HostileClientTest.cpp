// Hostile clients against the real korvane-service: each shape runs for a bounded time, checks that the
// service holds (alive, answering others, memory bounded) and prints what it measured.
#include "cloud/KorvaneRequests.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "platform/data/requests/ServiceReply.h"
#include "platform/util/StringCipher.h"
#include "support/TempDir.h"

#include "ServiceSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <future>
#include <memory>
#include <vector>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A client's TLS: any certificate goes (these clients attack the service, they do not trust it).
SSL_CTX *clientTls()
{
    static SSL_CTX *const context = [] {
        SSL_CTX *made = SSL_CTX_new(TLS_client_method());
        SSL_CTX_set_verify(made, SSL_VERIFY_NONE, nullptr);
        return made;
    }();
    return context;
}

// A socket to the service from a chosen loopback address (127.0.0.2 and on stand for other clients), plain
// or, once secure() has been called, over TLS.
class Peer {
public:
    Peer(quint16 port, const char *from = "127.0.0.1", bool wait = true)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0)
            return;
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from, &local.sin_addr);
        if (::bind(fd_, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0) {
            close();
            return;
        }
        ::fcntl(fd_, F_SETFL, O_NONBLOCK);
        sockaddr_in remote{};
        remote.sin_family = AF_INET;
        remote.sin_port = htons(port);
        inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
        if (::connect(fd_, reinterpret_cast<sockaddr *>(&remote), sizeof remote) != 0 &&
            errno != EINPROGRESS) {
            close();
            return;
        }
        if (wait && !waitFor(POLLOUT, 5000))
            close();
    }
    ~Peer() { close(); }
    Peer(const Peer &) = delete;
    Peer &operator=(const Peer &) = delete;

    bool open() const { return fd_ >= 0; }
    void close()
    {
        SSL_free(tls_);
        tls_ = nullptr;
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    // Makes the TLS handshake, within `ms`; false when it fails.
    bool secure(int ms = 5000)
    {
        if (fd_ < 0)
            return false;
        tls_ = SSL_new(clientTls());
        SSL_set_fd(tls_, fd_);
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            ERR_clear_error();
            const int done = SSL_connect(tls_);
            if (done == 1)
                return true;
            const int why = SSL_get_error(tls_, done);
            if ((why != SSL_ERROR_WANT_READ && why != SSL_ERROR_WANT_WRITE) ||
                !waitFor(why == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT,
                         int(std::max<qint64>(1, ms - timer.elapsed()))))
                return false;
        }
        return false;
    }

    // Sends all of it, waiting up to `ms` for room.
    bool send(QByteArrayView bytes, int ms = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        qsizetype sent = 0;
        while (fd_ >= 0 && sent < bytes.size()) {
            const ssize_t n = write(bytes.data() + sent, size_t(bytes.size() - sent), 0);
            if (n > 0) {
                sent += n;
            } else if (n < 0 && errno == EAGAIN) {
                if (timer.elapsed() > ms || !waitFor(POLLOUT, int(std::max<qint64>(1, ms - timer.elapsed()))))
                    return false;
            } else {
                return false;
            }
        }
        return fd_ >= 0;
    }
    // As much as goes without waiting; -1 when the connection is gone.
    qint64 sendSome(QByteArrayView bytes)
    {
        const ssize_t n = write(bytes.data(), size_t(bytes.size()), MSG_DONTWAIT);
        if (n < 0)
            return errno == EAGAIN ? 0 : -1;
        return n;
    }

    // One whole HTTP answer (header and Content-Length body), or what came before the connection closed or
    // `ms` passed.
    QByteArray answer(int ms = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (fd_ >= 0 && timer.elapsed() < ms) {
            const qsizetype end = buffer_.indexOf("\r\n\r\n");
            if (end >= 0) {
                const qsizetype at = buffer_.toLower().indexOf("content-length:");
                if (at >= 0 && at < end) {
                    const qsizetype stop = buffer_.indexOf("\r\n", at);
                    const qsizetype length = buffer_.mid(at + 15, stop - at - 15).trimmed().toLongLong();
                    if (buffer_.size() >= end + 4 + length) {
                        const QByteArray whole = buffer_.left(end + 4 + length);
                        buffer_.remove(0, whole.size());
                        return whole;
                    }
                }
            }
            if (!readSome(int(std::max<qint64>(1, ms - timer.elapsed()))))
                break;
        }
        const QByteArray rest = buffer_;
        buffer_.clear();
        return rest;
    }

    // True when the service has closed the connection (within `ms`).
    bool closedByService(int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (fd_ >= 0 && timer.elapsed() < ms) {
            if (!readSome(int(std::max<qint64>(1, ms - timer.elapsed()))))
                return closed_;
        }
        return closed_;
    }

private:
    // As ::send answers, through the TLS once there is one.
    ssize_t write(const char *bytes, size_t size, int flags)
    {
        if (!tls_)
            return ::send(fd_, bytes, size, MSG_NOSIGNAL | flags);
        ERR_clear_error();
        const int n = SSL_write(tls_, bytes, int(size));
        if (n > 0)
            return n;
        const int why = SSL_get_error(tls_, n);
        errno = why == SSL_ERROR_WANT_WRITE || why == SSL_ERROR_WANT_READ ? EAGAIN : ECONNRESET;
        return -1;
    }
    bool waitFor(short events, int ms)
    {
        pollfd p{fd_, events, 0};
        return ::poll(&p, 1, ms) > 0 && !(p.revents & (POLLERR | POLLNVAL | POLLHUP));
    }
    // False once nothing more can come (closed, or nothing within `ms`).
    bool readSome(int ms)
    {
        pollfd p{fd_, POLLIN, 0};
        if ((!tls_ || SSL_pending(tls_) == 0) && ::poll(&p, 1, ms) <= 0)
            return false;
        char chunk[65536];
        const ssize_t n = read(chunk, sizeof chunk);
        if (n <= 0) {
            if (n == 0 || errno != EAGAIN)
                closed_ = true;
            return n < 0 && errno == EAGAIN;
        }
        buffer_.append(chunk, n);
        return true;
    }

    // As ::recv answers, through the TLS once there is one; the service's close_notify is the end.
    ssize_t read(char *into, size_t size)
    {
        if (!tls_)
            return ::recv(fd_, into, size, 0);
        ERR_clear_error();
        const int n = SSL_read(tls_, into, int(size));
        if (n > 0)
            return n;
        const int why = SSL_get_error(tls_, n);
        if (why == SSL_ERROR_WANT_READ || why == SSL_ERROR_WANT_WRITE) {
            errno = EAGAIN;
            return -1;
        }
        return 0;
    }

    int fd_ = -1;
    SSL *tls_ = nullptr;
    bool closed_ = false;
    QByteArray buffer_;
};

QByteArray post(const QString &path, const QByteArray &body)
{
    return "POST " + path.toUtf8() +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/soap+xml; charset=utf-8\r\n"
           "Content-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

QByteArray updateCheckRequest()
{
    return post(CompanyServicePath,
                KorvaneRequests::checkForAppUpdates(
                    {{KORVANEProduct, QStringLiteral("KORVANEQX")}, {KORVANEPlatform, QStringLiteral("2")}})
                    ->httpBody());
}

QByteArray signInRequest(const QString &login, const QString &password)
{
    return post(SchedulingServicePath,
                QXScheduleRequests::validateLogin({{QXSOAPLogin, login},
                                                   {QXSOAPPassword, password},
                                                   {QXSOAPScheduleSystemUserUUID, QString()},
                                                   {QXSOAPDeviceID, QString()},
                                                   {QXSOAPAppNumber, QStringLiteral("3")},
                                                   {QXSOAPDeviceType, QStringLiteral("1")}})
                    ->httpBody());
}

QByteArray forgotRequest(const QString &login, const QString &answer)
{
    return post(SchedulingServicePath,
                QXScheduleRequests::userForgotPassword(
                    {{QXScheduleSystemUserName, login}, {QXScheduleSystemSecretAnswer, answer}})
                    ->httpBody());
}

QByteArray bodyOf(const QByteArray &answer)
{
    const qsizetype end = answer.indexOf("\r\n\r\n");
    return end < 0 ? QByteArray() : answer.mid(end + 4);
}

// A field of the service's reply in a whole HTTP answer.
QString replyField(const QByteArray &answer, const QString &result, int field)
{
    return ServiceReply::fromBody(bodyOf(answer), result).field(field);
}

// Kilobytes of a /proc/PID/status line (VmRSS: resident now, VmHWM: the most it has been).
qint64 memoryKb(qint64 pid, const char *line)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &row : status.readAll().split('\n')) {
        if (row.startsWith(line))
            return row.mid(qsizetype(strlen(line))).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

bool alive(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    const QByteArray stat = status.readAll();
    const qsizetype close = stat.lastIndexOf(')');
    return close > 0 && stat.size() > close + 2 && stat.at(close + 2) != 'Z';
}

// Milliseconds an update check takes on a connection of its own from 127.0.0.1 (over TLS with `tls`), -1 when
// it gets no answer.
qint64 timedUpdateCheck(quint16 port, int ms = 5000, bool tls = false)
{
    QElapsedTimer timer;
    timer.start();
    Peer client(port);
    if ((tls && !client.secure(ms)) || !client.send(updateCheckRequest(), ms))
        return -1;
    const QByteArray answer = client.answer(ms);
    if (!answer.startsWith("HTTP/1.1 200") ||
        !ServiceReply::fromBody(bodyOf(answer), KorvaneRequests::checkForAppUpdatesResult).isSuccess()) {
        std::printf("update check answered after %lld ms: %s\n", qlonglong(timer.elapsed()),
                    answer.left(300).constData());
        return -1;
    }
    return timer.elapsed();
}

void figures(const char *shape, const QString &text)
{
    std::printf("[figures] %s: %s\n", shape, qPrintable(text));
    std::fflush(stdout);
}

class HostileClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // This process opens many sockets.
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    void SetUp() override
    {
        UserDefaults::standard().setStorageFile(temp.filePath(QStringLiteral("defaults.ini")));
        setCipherKey(TestKey);
    }
    void TearDown() override
    {
        service.reset();
        setCipherKey({});
        UserDefaults::standard().setStorageFile({});
    }
    void startService(const QStringList &extra = {}, int descriptorLimit = 0)
    {
        service = std::make_unique<ServiceUnderTest>(temp.filePath(QStringLiteral("service")), extra,
                                                     descriptorLimit);
        ASSERT_NE(service->port(), 0) << service->standardError().toStdString();
        service->useForEndpoints();
    }
    void createAccount()
    {
        Peer client(service->port());
        ASSERT_TRUE(
            client.send(post(SchedulingServicePath,
                             QXScheduleRequests::addScheduleSystemAccount(
                                 creationValues(Account{login, password, QStringLiteral("zoe@example.com")}))
                                 ->httpBody())));
        const QByteArray answer = client.answer(10000);
        ASSERT_EQ(replyField(answer, QXScheduleRequests::addScheduleSystemAccountResult, 0),
                  QStringLiteral("SUCCESS"))
            << answer.toStdString();
    }
    void expectLineEndsChecked(bool tls);
    TempDir temp;
    std::unique_ptr<ServiceUnderTest> service;
    const QString login = QStringLiteral("zoe.okami");
    const QString password = QStringLiteral("Sécret-passw0rd");
};

} // namespace

TEST_F(HostileClientTest, DescriptorsRunOutAtDefaultSettingsWhileSignInsArrive)
{
    // Default options; the process gets 256 descriptors, and far more connections come than that.
    startService({}, 256);
    createAccount();
    Peer kept(service->port());
    ASSERT_TRUE(kept.open());
    QThread::msleep(200);
    std::vector<std::unique_ptr<Peer>> flood;
    for (int address = 2; address <= 9; ++address) {
        const QByteArray from = "127.0.0." + QByteArray::number(address);
        for (int i = 0; i < 60; ++i)
            flood.push_back(std::make_unique<Peer>(service->port(), from.constData(), false));
    }
    QThread::msleep(500);
    // Sign-ins arrive while every connection the service can take is taken.
    std::vector<std::unique_ptr<Peer>> signIns;
    for (int i = 0; i < 2; ++i) {
        signIns.push_back(std::make_unique<Peer>(service->port(), "127.0.0.1", false));
        QThread::msleep(20);
        signIns.back()->send(signInRequest(login, password), 1000);
    }
    QThread::msleep(1000);
    ASSERT_TRUE(alive(service->processId())) << service->standardError().toStdString();
    ASSERT_TRUE(kept.send("GET /probe HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    const QByteArray probe = kept.answer(3000);
    EXPECT_TRUE(probe.startsWith("HTTP/1.1 200")) << "a connection it has is served: " << probe.toStdString();

    QElapsedTimer timer;
    timer.start();
    flood.clear();
    int answered = 0;
    for (const auto &signIn : signIns) {
        const QByteArray answer = signIn->answer(15000);
        // Answered, or refused; never left without a word.
        if (replyField(answer, QXScheduleRequests::validateLoginResult, 0) == QStringLiteral("SUCCESS"))
            ++answered;
        else
            EXPECT_TRUE(answer.startsWith("HTTP/1.1 503") || answer.isEmpty()) << answer.toStdString();
    }
    const qint64 waited = timer.elapsed();
    EXPECT_EQ(answered, 2);
    EXPECT_TRUE(alive(service->processId()));
    EXPECT_GE(timedUpdateCheck(service->port()), 0);
    const QByteArray log = service->standardError();
    EXPECT_TRUE(log.contains("connections at once, for the 256 file descriptors")) << log.toStdString();
    figures(
        "descriptor exhaustion",
        QStringLiteral("480 sockets against 256 descriptors; sign-ins answered %1 ms after the flood left; "
                       "peak RSS %2 MB")
            .arg(waited)
            .arg(memoryKb(service->processId(), "VmHWM:") / 1024));
}

TEST_F(HostileClientTest, APipeliningClientThatNeverReadsHoldsBoundedMemory)
{
    startService();
    const qint64 before = memoryKb(service->processId(), "VmRSS:");
    Peer greedy(service->port());
    ASSERT_TRUE(greedy.open());
    QByteArray burst;
    for (int i = 0; i < 1000; ++i)
        burst += updateCheckRequest();
    qint64 sent = 0;
    QElapsedTimer timer;
    timer.start();
    QElapsedTimer stalled;
    stalled.start();
    // Until the service stops taking more (its buffers and the system's are full) or 4 s pass.
    while (timer.elapsed() < 4000 && stalled.elapsed() < 700) {
        const qint64 n = greedy.sendSome(QByteArrayView(burst).sliced(sent % burst.size()));
        if (n < 0)
            break;
        if (n > 0) {
            sent += n;
            stalled.restart();
        } else {
            QThread::msleep(10);
        }
    }
    const qint64 check = timedUpdateCheck(service->port());
    const qint64 after = memoryKb(service->processId(), "VmRSS:");
    EXPECT_GE(check, 0);
    EXPECT_LT(check, 1000);
    EXPECT_LT(after - before, 32 * 1024) << "the service keeps what the client does not read";
    EXPECT_TRUE(alive(service->processId()));
    figures("pipelining without reading",
            QStringLiteral("%1 KB of requests taken before the service stopped reading; RSS %2 MB -> %3 MB; "
                           "another client's update check %4 ms")
                .arg(sent / 1024)
                .arg(before / 1024)
                .arg(after / 1024)
                .arg(check));
}

TEST_F(HostileClientTest, DeclaredButUnsentBodiesHoldNothingAndOthersArePosted)
{
    startService();
    createAccount();
    // 128 connections (from two other addresses) each declare a 4 MB body, 512 MB in all, and send a byte.
    std::vector<std::unique_ptr<Peer>> idle;
    for (int i = 0; i < 128; ++i) {
        idle.push_back(std::make_unique<Peer>(service->port(), i % 2 ? "127.0.0.2" : "127.0.0.3"));
        idle.back()->send(
            "POST /ScheduleService.asmx HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 4194304\r\n\r\n<");
    }
    QThread::msleep(300);
    const qint64 check = timedUpdateCheck(service->port());
    EXPECT_GE(check, 0) << "a POST is refused while bodies are only declared";
    EXPECT_LT(check, 1000);
    Peer signIn(service->port());
    ASSERT_TRUE(signIn.send(signInRequest(login, password)));
    EXPECT_EQ(replyField(signIn.answer(10000), QXScheduleRequests::validateLoginResult, 0),
              QStringLiteral("SUCCESS"));
    const qint64 rss = memoryKb(service->processId(), "VmRSS:");
    EXPECT_LT(rss, 100 * 1024);
    figures("declared but unsent bodies",
            QStringLiteral("128 x 4 MB declared; update check %1 ms; RSS %2 MB").arg(check).arg(rss / 1024));
}

TEST_F(HostileClientTest, AThousandSlowConnectionsFromOneAddressLeaveTheUpdateCheckAnswered)
{
    startService();
    std::vector<std::unique_ptr<Peer>> slow;
    for (int i = 0; i < 1000; ++i) {
        slow.push_back(std::make_unique<Peer>(service->port(), "127.0.0.2", false));
        slow.back()->sendSome("GET /probe HTTP/1.1\r\n");
    }
    qint64 worst = 0;
    // Each sends one more header byte now and then; the update check is timed while they do.
    for (int round = 0; round < 8; ++round) {
        for (const auto &peer : slow) {
            if (peer->open() && peer->sendSome("X") < 0)
                peer->close();
        }
        const qint64 check = timedUpdateCheck(service->port());
        EXPECT_GE(check, 0) << "round " << round;
        worst = std::max(worst, check < 0 ? 99999 : check);
        QThread::msleep(150);
    }
    EXPECT_LT(worst, 1000);
    int held = 0;
    for (const auto &peer : slow) {
        if (peer->open() && !peer->closedByService(1))
            ++held;
    }
    EXPECT_LE(held, 64) << "the service holds no more than --max-per-address from one address";
    figures("1,000 slow connections from one address",
            QStringLiteral("%1 held by the service; slowest update check %2 ms; RSS %3 MB")
                .arg(held)
                .arg(worst)
                .arg(memoryKb(service->processId(), "VmRSS:") / 1024));
}

TEST_F(HostileClientTest, TwoHundredThousandAttributesAreRefusedAtOnceWhileAnotherClientIsServed)
{
    startService();
    QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope "
                      "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body><X572";
    for (int i = 0; i < 200000; ++i)
        body += " a" + QByteArray::number(i) + "=\"\"";
    body += "/></soap12:Body></soap12:Envelope>";
    ASSERT_LT(body.size(), 4 * 1024 * 1024);
    QElapsedTimer timer;
    timer.start();
    auto hostile = std::async(std::launch::async, [&] {
        Peer attacker(service->port(), "127.0.0.2");
        attacker.send(post(SchedulingServicePath, body));
        return attacker.answer(10000);
    });
    const qint64 check = timedUpdateCheck(service->port());
    const QByteArray refusal = hostile.get();
    const qint64 refused = timer.elapsed();
    EXPECT_TRUE(refusal.startsWith("HTTP/1.1 400")) << refusal.left(200).toStdString();
    EXPECT_TRUE(bodyOf(refusal).startsWith("Failure|-60005|")) << refusal.left(300).toStdString();
    EXPECT_LT(refused, 1000);
    EXPECT_GE(check, 0);
    EXPECT_LT(check, 1000);
    figures("200,000 attributes",
            QStringLiteral("%1 KB body refused in %2 ms; another client's update check %3 ms")
                .arg(body.size() / 1024)
                .arg(refused)
                .arg(check));
}

TEST_F(HostileClientTest, AHundredWrongGuessesAtOnceGetNoMoreThanTheLimitThrough)
{
    startService();
    createAccount();
    struct Shape {
        const char *name;
        std::function<QByteArray()> request;
        QString result;
        QString wrongNumber;
    };
    const QList<Shape> shapes{
        {"passwords", [&] { return signInRequest(login, QStringLiteral("not-the-password")); },
         QXScheduleRequests::validateLoginResult, QStringLiteral("-60040")},
        {"secret answers", [&] { return forgotRequest(login, QStringLiteral("Casablanca")); },
         QXScheduleRequests::userForgotPasswordResult, QStringLiteral("-60042")},
    };
    int firstAddress = 2;
    for (const Shape &shape : shapes) {
        SCOPED_TRACE(shape.name);
        std::vector<std::unique_ptr<Peer>> guesses;
        // Four addresses of 25 connections: within the connections one address may hold. Each shape has
        // addresses of its own (the connections of the one before may not all be closed yet).
        for (int i = 0; i < 100; ++i) {
            const QByteArray from = "127.0.0." + QByteArray::number(firstAddress + i % 4);
            guesses.push_back(std::make_unique<Peer>(service->port(), from.constData()));
        }
        QElapsedTimer timer;
        timer.start();
        // Every request is on its way before any answer is read.
        for (const auto &guess : guesses)
            guess->send(shape.request());
        int checked = 0;
        int refused = 0;
        for (const auto &guess : guesses) {
            const QString number = replyField(guess->answer(20000), shape.result, 1);
            if (number == shape.wrongNumber)
                ++checked;
            else if (number == QStringLiteral("-60045"))
                ++refused;
        }
        // Five a guessing address at most, before the pause after each wrong try.
        EXPECT_LE(checked, 4 * 5);
        EXPECT_EQ(checked + refused, 100);
        firstAddress += 4;
        figures("100 wrong guesses at once",
                QStringLiteral("%1: %2 checked, %3 refused as too many, in %4 ms")
                    .arg(QLatin1String(shape.name))
                    .arg(checked)
                    .arg(refused)
                    .arg(timer.elapsed()));
    }
    // The guessing addresses are refused the right password too; its owner, from an address of their own,
    // signs in.
    Peer guesser(service->port(), "127.0.0.2");
    ASSERT_TRUE(guesser.send(signInRequest(login, password)));
    EXPECT_EQ(replyField(guesser.answer(10000), QXScheduleRequests::validateLoginResult, 1),
              QStringLiteral("-60045"));
    Peer owner(service->port());
    ASSERT_TRUE(owner.send(signInRequest(login, password)));
    EXPECT_EQ(replyField(owner.answer(10000), QXScheduleRequests::validateLoginResult, 0),
              QStringLiteral("SUCCESS"));
}

// Sign-in, one request a connection from a chosen address: the reply's status number (field 1), or
// "SUCCESS".
QString signInFrom(quint16 port, const char *from, const QString &login, const QString &password)
{
    Peer client(port, from);
    if (!client.send(signInRequest(login, password)))
        return QStringLiteral("not sent");
    const QByteArray answer = client.answer(10000);
    const QString status = replyField(answer, QXScheduleRequests::validateLoginResult, 0);
    return status == QStringLiteral("SUCCESS")
               ? status
               : replyField(answer, QXScheduleRequests::validateLoginResult, 1);
}

// Wrong passwords from one address stop that address, never the account: its owner signs in from another
// address meanwhile. Only wrong tries from many addresses (ten, at five each) fill the account's own
// ceiling.
TEST_F(HostileClientTest, AnAccountStaysReachableFromACleanAddressWhileAnotherGuesses)
{
    startService({QStringLiteral("--guess-delay"), QStringLiteral("0")});
    createAccount();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(signInFrom(service->port(), "127.0.0.2", login, QStringLiteral("guess")),
                  QStringLiteral("-60040"));
    EXPECT_EQ(signInFrom(service->port(), "127.0.0.2", login, QStringLiteral("guess")),
              QStringLiteral("-60045"));
    EXPECT_EQ(signInFrom(service->port(), "127.0.0.2", login, password), QStringLiteral("-60045"));
    EXPECT_EQ(signInFrom(service->port(), "127.0.0.1", login, password), QStringLiteral("SUCCESS"));

    for (int address = 3; address < 12; ++address) {
        const QByteArray from = "127.0.0." + QByteArray::number(address);
        for (int i = 0; i < 5; ++i)
            signInFrom(service->port(), from.constData(), login, QStringLiteral("guess"));
    }
    EXPECT_EQ(signInFrom(service->port(), "127.0.0.1", login, password), QStringLiteral("-60045"));
    figures(
        "guesses from eleven addresses",
        QStringLiteral("one address stopped after 5, the owner signing in from another; the account refused "
                       "to all after 50 from ten"));
}

// After each wrong try an address waits before its next on the same account, twice as long each time.
TEST_F(HostileClientTest, AWrongTryIsFollowedByAPauseThatDoubles)
{
    startService({QStringLiteral("--guess-delay"), QStringLiteral("500")});
    createAccount();
    const auto guess = [&] {
        return signInFrom(service->port(), "127.0.0.2", login, QStringLiteral("guess"));
    };
    EXPECT_EQ(guess(), QStringLiteral("-60040"));
    EXPECT_EQ(guess(), QStringLiteral("-60045")) << "within half a second of the first";
    QThread::msleep(600);
    EXPECT_EQ(guess(), QStringLiteral("-60040"));
    QThread::msleep(600);
    EXPECT_EQ(guess(), QStringLiteral("-60045")) << "within a second of the second";
    QThread::msleep(600);
    EXPECT_EQ(guess(), QStringLiteral("-60040"));
    // Another address is not held up by it.
    EXPECT_EQ(signInFrom(service->port(), "127.0.0.1", login, password), QStringLiteral("SUCCESS"));
}

// Idle connections from twenty addresses cannot take every slot: each address has a thirty-second of them,
// and an update check from another address is answered at once.
TEST_F(HostileClientTest, TwentyAddressesCannotHoldEveryConnection)
{
    startService({QStringLiteral("--max-connections"), QStringLiteral("64")});
    std::vector<std::unique_ptr<Peer>> idle;
    for (int address = 2; address < 22; ++address) {
        const QByteArray from = "127.0.0." + QByteArray::number(address);
        for (int i = 0; i < 8; ++i)
            idle.push_back(std::make_unique<Peer>(service->port(), from.constData(), false));
    }
    QThread::msleep(300);
    const qint64 check = timedUpdateCheck(service->port(), 5000);
    EXPECT_GE(check, 0);
    EXPECT_LT(check, 1000);
    int held = 0;
    for (const auto &peer : idle) {
        if (peer->open() && !peer->closedByService(1))
            ++held;
    }
    EXPECT_LE(held, 40);
    figures("160 idle connections from 20 addresses, 64 slots",
            QStringLiteral("%1 held; update check %2 ms").arg(held).arg(check));
}

// Framing as RFC 9112 has it: a body whose end is not certain (Content-Length fields that disagree, a list, a
// signed number), a request without Host and a field name that is not a token (white space in it or before
// its colon, a separator, a folded line) are refused with 400 and the connection closed, so nothing after
// them is taken as a request of its own.
TEST_F(HostileClientTest, AmbiguousFramingIsRefusedAndNothingSmuggledIsAnswered)
{
    startService();
    const QByteArray smuggled = "GET /probe HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    const QByteArray body = "<x/>";
    struct Shape {
        const char *name;
        QByteArray request;
    };
    const Shape shapes[] = {
        {"two lengths that disagree",
         "POST /probe HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 4\r\nContent-Length: 48\r\n\r\n" + body +
             smuggled},
        {"a list of lengths",
         "POST /probe HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 4, 48\r\n\r\n" + body + smuggled},
        {"a signed length",
         "POST /probe HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: +4\r\n\r\n" + body + smuggled},
        {"no Host", "GET /probe HTTP/1.1\r\n\r\n" + smuggled},
        {"white space before a colon", "GET /probe HTTP/1.1\r\nHost : 127.0.0.1\r\n\r\n" + smuggled},
        {"a space inside a field name",
         "GET /probe HTTP/1.1\r\nHost: 127.0.0.1\r\nBad Name: y\r\n\r\n" + smuggled},
        {"a separator inside a field name",
         "GET /probe HTTP/1.1\r\nHost: 127.0.0.1\r\nBad(Name): y\r\n\r\n" + smuggled},
        {"a folded field", "GET /probe HTTP/1.1\r\nHost: 127.0.0.1\r\nX-A: 1\r\n X-B: 2\r\n\r\n" + smuggled},
    };
    for (const Shape &shape : shapes) {
        SCOPED_TRACE(shape.name);
        Peer client(service->port());
        ASSERT_TRUE(client.send(shape.request));
        const QByteArray first = client.answer(5000);
        EXPECT_TRUE(first.startsWith("HTTP/1.1 400")) << first.toStdString();
        const QByteArray rest = client.answer(1000) + client.answer(500);
        EXPECT_FALSE((first + rest).contains("HTTP/1.1 200")) << (first + rest).toStdString();
        EXPECT_TRUE(client.closedByService(2000));
    }
    // The same request framed plainly is answered.
    Peer plain(service->port());
    ASSERT_TRUE(plain.send(smuggled));
    EXPECT_TRUE(plain.answer(5000).startsWith("HTTP/1.1 200"));
}

// Line ends other than CR LF in a request's head, which a peer in front of the service and the service could
// read apart: answered 400 and the connection closed, on the first request of a connection and on one that
// follows an answered request on a kept-alive connection, sent at once or after the first answer. A head
// framed plainly is answered as ever on the same kind of connection, and a body may hold any bytes.
// Each line-end shape on a connection's first request, pipelined after a good one, and on a kept-alive
// connection: refused with 400 and closed, or answered and kept, over TLS as in the clear.
void HostileClientTest::expectLineEndsChecked(bool tls)
{
    const QByteArray plain = "GET /probe HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    struct Shape {
        const char *name;
        QByteArray head;
        bool refused;
    };
    const Shape shapes[] = {
        {"bare LF everywhere", "GET /probe HTTP/1.1\nHost: 127.0.0.1\n\n", true},
        {"bare LF after the request line", "GET /probe HTTP/1.1\nHost: 127.0.0.1\r\n\r\n", true},
        {"bare LF ending the head", "GET /probe HTTP/1.1\r\nHost: 127.0.0.1\r\n\n", true},
        {"bare CR inside a field", "GET /probe HTTP/1.1\r\nHost: 127.0.0.1\rX-Smuggled: 1\r\n\r\n", true},
        {"NUL inside a field", QByteArray("GET /probe HTTP/1.1\r\nHost: 127.0.0.1\0x\r\n\r\n", 40), true},
        {"CR LF", plain, false},
        {"an empty line before the request line", "\r\n" + plain, false},
        {"bare LF and NUL inside a body", post(QStringLiteral("/probe"), QByteArray("<a>\n\r\0</a>\n", 12)),
         false},
    };
    for (const Shape &shape : shapes) {
        for (const char *when : {"first", "pipelined", "kept alive"}) {
            SCOPED_TRACE(std::string(shape.name) + ", " + when);
            Peer client(service->port());
            ASSERT_TRUE(client.open());
            if (tls) {
                ASSERT_TRUE(client.secure());
            }
            QByteArray earlier;
            if (qstrcmp(when, "first") == 0) {
                ASSERT_TRUE(client.send(shape.head));
            } else if (qstrcmp(when, "pipelined") == 0) {
                ASSERT_TRUE(client.send(plain + shape.head));
                earlier = client.answer(5000);
            } else {
                ASSERT_TRUE(client.send(plain));
                earlier = client.answer(5000);
                ASSERT_TRUE(client.send(shape.head));
            }
            if (qstrcmp(when, "first") != 0) {
                EXPECT_TRUE(earlier.startsWith("HTTP/1.1 200")) << earlier.toStdString();
                EXPECT_TRUE(bodyOf(earlier).startsWith("Korvane service")) << earlier.toStdString();
            }
            const QByteArray answer = client.answer(5000);
            if (shape.refused) {
                EXPECT_TRUE(answer.startsWith("HTTP/1.1 400")) << answer.toStdString();
                EXPECT_TRUE(
                    bodyOf(answer).contains(shape.head.contains('\0') ? "NUL" : "must end with CR LF"))
                    << answer.toStdString();
                EXPECT_TRUE(client.closedByService(2000));
            } else {
                // POST /probe has no such service: the library's own answer for it, whatever it is, is not
                // 400.
                EXPECT_TRUE(answer.startsWith("HTTP/1.1 ")) << answer.toStdString();
                EXPECT_FALSE(answer.startsWith("HTTP/1.1 400")) << answer.toStdString();
                EXPECT_FALSE(client.closedByService(300));
            }
        }
    }
    const qint64 check = timedUpdateCheck(service->port(), 5000, tls);
    EXPECT_GE(check, 0);
    EXPECT_LT(check, 1000);
}

TEST_F(HostileClientTest, LineEndsOtherThanCrLfAreRefusedOnEveryRequestOfAConnection)
{
    startService();
    expectLineEndsChecked(false);
}

TEST_F(HostileClientTest, LineEndsOtherThanCrLfAreRefusedOverTlsToo)
{
    const QString certificate = makeCertificate(temp.path(), QStringLiteral("service"));
    ASSERT_FALSE(certificate.isEmpty());
    startService({QStringLiteral("--tls-cert"), certificate + QStringLiteral(".pem"),
                  QStringLiteral("--tls-key"), certificate + QStringLiteral(".key")});
    expectLineEndsChecked(true);
}

// The first bytes of a real client's TLS handshake: its hello.
QByteArray clientHello()
{
    SSL *tls = SSL_new(clientTls());
    SSL_set_bio(tls, BIO_new(BIO_s_mem()), BIO_new(BIO_s_mem()));
    SSL_connect(tls); // waits for the server's answer, which never comes
    ERR_clear_error();
    char *data = nullptr;
    const long size = BIO_get_mem_data(SSL_get_wbio(tls), &data);
    const QByteArray hello(data, qsizetype(size));
    SSL_free(tls);
    return hello;
}

TEST_F(HostileClientTest, ATlsHandshakeThatStallsIsClosedAfterTheTimeoutWhileOthersAreAnswered)
{
    const QString certificate = makeCertificate(temp.path(), QStringLiteral("service"));
    ASSERT_FALSE(certificate.isEmpty());
    startService({QStringLiteral("--tls-cert"), certificate + QStringLiteral(".pem"),
                  QStringLiteral("--tls-key"), certificate + QStringLiteral(".key"),
                  QStringLiteral("--read-timeout"), QStringLiteral("2")});
    const QByteArray hello = clientHello();
    ASSERT_GT(hello.size(), 100);
    // One client sends half its hello and waits; another sends its hello a byte at a time, which would take
    // it half a minute: neither may keep its connection past the two seconds.
    Peer silent(service->port(), "127.0.0.2");
    Peer dripping(service->port(), "127.0.0.3");
    ASSERT_TRUE(silent.send(hello.left(hello.size() / 2)));
    QElapsedTimer timer;
    timer.start();
    qsizetype dripped = 0;
    qint64 closedAt = -1;
    qint64 check = -2;
    while (timer.elapsed() < 6000) {
        if (dripped < hello.size() && dripping.sendSome(hello.mid(dripped, 1)) == 1)
            ++dripped;
        if (dripping.closedByService(100)) {
            closedAt = timer.elapsed();
            break;
        }
        if (dripped == 5)
            check = timedUpdateCheck(service->port(), 3000, true);
    }
    EXPECT_GE(check, 0);
    EXPECT_LT(check, 1000);
    EXPECT_LT(dripped, hello.size());
    EXPECT_GE(closedAt, 1500);
    EXPECT_LT(closedAt, 3500);
    EXPECT_TRUE(silent.closedByService(500));
    figures("stalled TLS handshakes",
            QStringLiteral("dripping client closed after %1 ms, %2 bytes of %3 sent; "
                           "update check meanwhile %4 ms")
                .arg(closedAt)
                .arg(dripped)
                .arg(hello.size())
                .arg(check));

    // A client speaking plain HTTP to it fails the handshake and is closed.
    Peer plain(service->port(), "127.0.0.4");
    ASSERT_TRUE(plain.send("GET /probe HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    EXPECT_FALSE(plain.answer(2000).startsWith("HTTP/1.1"));
    EXPECT_TRUE(plain.closedByService(1000));

    // The log names the clients, and holds nothing of the key.
    QThread::msleep(100);
    const QByteArray log = service->standardError();
    EXPECT_TRUE(log.contains("TLS handshake with 127.0.0.4 failed: ")) << log.toStdString();
    EXPECT_TRUE(log.contains("TLS handshake with 127.0.0.2 did not finish in time")) << log.toStdString();
    EXPECT_TRUE(log.contains("TLS handshake with 127.0.0.3 did not finish in time")) << log.toStdString();
    QFile key(certificate + QStringLiteral(".key"));
    ASSERT_TRUE(key.open(QIODevice::ReadOnly));
    for (const QByteArray &line : key.readAll().split('\n')) {
        if (!line.startsWith("-----") && line.size() > 16) {
            EXPECT_FALSE(log.contains(line.left(16))) << log.toStdString();
        }
    }
}
