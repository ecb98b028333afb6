// Load on a running korvane-service: groups of concurrent clients, each client on a connection of its own
// sending one request after another for a given time, and per operation the requests per second, the errors
// and the p50/p99 latency. Built with the benchmarks, not run by the tests.
//
//   bench_service_load --url http://127.0.0.1:8470 --key-file DIR/cipher.key --seconds 20
//       --group 50:signin --group 5:update        (one command line)
//
// Operations: signin (validateLogin), info (getScheduleSystemAccountInfo), update (checkForAppUpdates), mix
// (the three in turn). The sign-in operations use the accounts bench-0 ... bench-(N-1) (N = --accounts,
// default 50), made first when missing. --hostile sends the account values the service must refuse and counts
// the replies that are not refusals (an error each). --guesses N sends N wrong passwords for one account at
// once, each on a connection of its own, and fails when more were checked than the service's limit of 5.
// --lockout sends ten wrong passwords for one account from 127.0.0.2, one after another, then the right one
// from there and from 127.0.0.3: the guessing address must be stopped and the other one signed in.

#include "BenchServiceCalls.h"
#include "cloud/KorvaneRequests.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "platform/data/requests/ServiceEndpoint.h"
#include "platform/data/requests/ServiceReply.h"
#include "platform/util/StringCipher.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QMap>
#include <QNetworkAccessManager>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

struct Stats {
    qint64 errors = 0;
    std::vector<double> latenciesMs;
};

QString login(int i)
{
    return QStringLiteral("bench-%1").arg(i);
}

QString password(int i)
{
    return QStringLiteral("bench-password-%1").arg(i);
}

// One sign-in on a connection of its own from a chosen local address: the reply's status number (field 1),
// "SUCCESS", or "no answer".
QString signInFrom(const QUrl &service, const QString &from, const QString &name, const QString &pass)
{
    const auto request = QXScheduleRequests::validateLogin({{QXSOAPLogin, name},
                                                            {QXSOAPPassword, pass},
                                                            {QXSOAPScheduleSystemUserUUID, QString()},
                                                            {QXSOAPDeviceID, QString()},
                                                            {QXSOAPAppNumber, QStringLiteral("3")},
                                                            {QXSOAPDeviceType, QStringLiteral("1")}});
    QTcpSocket socket;
    if (!socket.bind(QHostAddress(from)))
        return QStringLiteral("no answer");
    socket.connectToHost(service.host(), quint16(service.port()));
    if (!socket.waitForConnected(5000))
        return QStringLiteral("no answer");
    const QByteArray body = request->httpBody();
    socket.write("POST " + request->url().path().toUtf8() + " HTTP/1.1\r\nHost: " + service.host().toUtf8() +
                 "\r\nContent-Type: application/soap+xml; charset=utf-8\r\nConnection: close\r\n"
                 "Content-Length: " +
                 QByteArray::number(body.size()) + "\r\n\r\n" + body);
    QByteArray answer;
    while (socket.waitForReadyRead(10000))
        answer += socket.readAll();
    answer += socket.readAll();
    const qsizetype end = answer.indexOf("\r\n\r\n");
    if (end < 0)
        return QStringLiteral("no answer");
    const ServiceReply reply =
        ServiceReply::fromBody(answer.mid(end + 4), QXScheduleRequests::validateLoginResult);
    return reply.isSuccess() ? QStringLiteral("SUCCESS") : reply.field(1);
}

QVariantMap creationValues(const QString &name, const QString &pass)
{
    return {{QXSOAPLogin, name},
            {QXSOAPPassword, pass},
            {QXSOAPFirstName, QStringLiteral("Bench")},
            {QXSOAPLastName, name},
            {QXSOAPPhone, QStringLiteral("+44 20 7946 0000")},
            {QXSOAPEmailAddress, name + QStringLiteral("@example.com")},
            {QXSOAPAddress1, QString()},
            {QXSOAPAddress2, QString()},
            {QXSOAPAddress3, QString()},
            {QXSOAPCity, QString()},
            {QXSOAPState, QString()},
            {QXSOAPPostalCode, QString()},
            {QXSOAPMasterCountryUUID, QString()},
            {QXSOAPDataMethod, QStringLiteral("2")},
            {QXSOAPSecretHint, QStringLiteral("Bench?")},
            {QXSOAPSecretHintResponse, QStringLiteral("bench")},
            {QXSOAPNameForSignature, QString()},
            {QXSOAPSignatureFontName, QString()},
            {QXSOAPSignatureFontSize, QStringLiteral("0")}};
}

ServiceCall call(const QString &operation, int account)
{
    if (operation == QLatin1String("signin")) {
        return {*QXScheduleRequests::validateLogin({{QXSOAPLogin, login(account)},
                                                    {QXSOAPPassword, password(account)},
                                                    {QXSOAPScheduleSystemUserUUID, QString()},
                                                    {QXSOAPDeviceID, QString()},
                                                    {QXSOAPAppNumber, QStringLiteral("3")},
                                                    {QXSOAPDeviceType, QStringLiteral("1")}}),
                QXScheduleRequests::validateLoginResult, [](const ServiceReply &r) { return r.isSuccess(); }};
    }
    if (operation == QLatin1String("info")) {
        return {
            *QXScheduleRequests::getScheduleSystemAccountInfo({{QXSOAPLogin, login(account)},
                                                               {QXSOAPPassword, password(account)},
                                                               {QXSOAPScheduleSystemUserUUID, QString()}}),
            QXScheduleRequests::getScheduleSystemAccountInfoResult,
            [](const ServiceReply &r) { return r.isSuccess(); }};
    }
    return {*KorvaneRequests::checkForAppUpdates(
                {{KORVANEProduct, QStringLiteral("KORVANEQX")}, {KORVANEPlatform, QStringLiteral("2")}}),
            KorvaneRequests::checkForAppUpdatesResult,
            [](const ServiceReply &r) { return r.hasNoFailure(); }};
}

// A client: one connection, one request after another until the deadline.
class Client {
public:
    Client(QString operation, int account, QMap<QString, Stats> &stats, const QElapsedTimer &clock,
           qint64 deadlineMs, std::function<void()> finished)
        : operation_(std::move(operation)), account_(account), stats_(stats), clock_(clock),
          deadlineMs_(deadlineMs), finished_(std::move(finished))
    {
    }

    void next()
    {
        if (clock_.elapsed() >= deadlineMs_) {
            finished_();
            return;
        }
        static const QStringList mix{QStringLiteral("signin"), QStringLiteral("info"),
                                     QStringLiteral("update")};
        const QString operation = operation_ == QLatin1String("mix") ? mix.at(turn_++ % 3) : operation_;
        const qint64 started = clock_.nsecsElapsed();
        sendServiceCall(&manager_, call(operation, account_), [this, operation, started](bool right) {
            Stats &s = stats_[operation];
            s.latenciesMs.push_back(double(clock_.nsecsElapsed() - started) / 1e6);
            if (!right)
                ++s.errors;
            next();
        });
    }

private:
    QString operation_;
    int account_;
    QMap<QString, Stats> &stats_;
    const QElapsedTimer &clock_;
    qint64 deadlineMs_;
    std::function<void()> finished_;
    QNetworkAccessManager manager_;
    int turn_ = 0;
};

// The values an account may not hold; each must come back as a refusal (or, over the body limit, as an HTTP
// error).
std::vector<ServiceCall> hostileCalls()
{
    const QList<QPair<QString, QString>> values{
        {QXSOAPLogin, QString()},
        {QXSOAPLogin, QStringLiteral("     ")},
        {QXSOAPLogin, QStringLiteral("nul") + QChar(0) + QStringLiteral("login")},
        {QXSOAPFirstName, QStringLiteral("cr\rlf\n")},
        {QXSOAPFirstName, QString(1024 * 1024, QLatin1Char('n'))},
        {QXSOAPFirstName, QString(10 * 1024 * 1024, QLatin1Char('n'))},
        {QXSOAPEmailAddress, QString()},
    };
    std::vector<ServiceCall> calls;
    int i = 0;
    for (const auto &[key, value] : values) {
        QVariantMap v =
            creationValues(QStringLiteral("hostile-%1").arg(i++), QStringLiteral("hostile-password"));
        v.insert(key, value);
        calls.push_back({*QXScheduleRequests::addScheduleSystemAccount(v),
                         QXScheduleRequests::addScheduleSystemAccountResult,
                         [](const ServiceReply &r) { return !r.isSuccess(); }});
    }
    // Guessing bench-0's secret answer: none may succeed.
    for (int n = 0; n < 200; ++n) {
        calls.push_back({*QXScheduleRequests::userForgotPassword(
                             {{QXScheduleSystemUserName, login(0)},
                              {QXScheduleSystemSecretAnswer, QStringLiteral("guess %1").arg(n)}}),
                         QXScheduleRequests::userForgotPasswordResult,
                         [](const ServiceReply &r) { return !r.isSuccess(); }});
    }
    return calls;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Load and abuse on a running korvane-service."));
    parser.addHelpOption();
    const QCommandLineOption url(QStringLiteral("url"), QStringLiteral("The service (http://HOST:PORT)."),
                                 QStringLiteral("URL"), QStringLiteral("http://127.0.0.1:8470"));
    const QCommandLineOption keyFile(
        QStringLiteral("key-file"), QStringLiteral("The service's cipher key file."), QStringLiteral("FILE"));
    const QCommandLineOption seconds(QStringLiteral("seconds"), QStringLiteral("How long the load runs."),
                                     QStringLiteral("SECONDS"), QStringLiteral("20"));
    const QCommandLineOption group(
        QStringLiteral("group"),
        QStringLiteral("COUNT:OPERATION, clients sending signin, info, update or mix; "
                       "may be repeated."),
        QStringLiteral("COUNT:OPERATION"));
    const QCommandLineOption accounts(QStringLiteral("accounts"),
                                      QStringLiteral("Accounts used (default 50)."), QStringLiteral("COUNT"),
                                      QStringLiteral("50"));
    const QCommandLineOption hostile(
        QStringLiteral("hostile"), QStringLiteral("Send refused account values and secret-answer guesses."));
    const QCommandLineOption guesses(
        QStringLiteral("guesses"), QStringLiteral("Send this many wrong passwords for one account at once."),
        QStringLiteral("COUNT"));
    const QCommandLineOption lockout(
        QStringLiteral("lockout"),
        QStringLiteral("Guess one account's password from one address, then sign in from another."));
    parser.addOptions({url, keyFile, seconds, group, accounts, hostile, guesses, lockout});
    parser.process(app);

    QFile key(parser.value(keyFile));
    if (!key.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench_service_load: --key-file names no readable file\n");
        return 2;
    }
    setCipherKey(key.readAll().trimmed());
    const QString base = parser.value(url);
    qputenv("KORVANE_SCHEDULING_SERVICE_URL", (base + SchedulingServicePath).toUtf8());
    qputenv("KORVANE_COMPANY_SERVICE_URL", (base + CompanyServicePath).toUtf8());

    const int accountCount = std::max(1, parser.value(accounts).toInt());
    std::vector<ServiceCall> setup;
    for (int i = 0; i < accountCount; ++i) {
        setup.push_back({*QXScheduleRequests::addScheduleSystemAccount(creationValues(login(i), password(i))),
                         QXScheduleRequests::addScheduleSystemAccountResult, [](const ServiceReply &r) {
                             return r.isSuccess() || r.field(1) == QLatin1String("-60024");
                         }});
    }
    if (const int wrong = runServiceCalls(setup, 16); wrong > 0) {
        std::fprintf(stderr, "bench_service_load: %d of the bench accounts could not be made\n", wrong);
        return 1;
    }

    if (parser.isSet(guesses)) {
        const QString target = QStringLiteral("guess-target");
        std::vector<ServiceCall> make{
            {*QXScheduleRequests::addScheduleSystemAccount(creationValues(target, password(0))),
             QXScheduleRequests::addScheduleSystemAccountResult,
             [](const ServiceReply &r) { return r.isSuccess() || r.field(1) == QLatin1String("-60024"); }}};
        if (runServiceCalls(make, 1) > 0)
            return 1;
        int checked = 0;
        int refused = 0;
        const int count = std::max(1, parser.value(guesses).toInt());
        std::vector<ServiceCall> calls;
        for (int i = 0; i < count; ++i) {
            calls.push_back(
                {*QXScheduleRequests::validateLogin({{QXSOAPLogin, target},
                                                     {QXSOAPPassword, QStringLiteral("wrong %1").arg(i)},
                                                     {QXSOAPScheduleSystemUserUUID, QString()},
                                                     {QXSOAPDeviceID, QString()},
                                                     {QXSOAPAppNumber, QStringLiteral("3")},
                                                     {QXSOAPDeviceType, QStringLiteral("1")}}),
                 QXScheduleRequests::validateLoginResult, [&](const ServiceReply &r) {
                     if (r.field(1) == QLatin1String("-60040"))
                         ++checked;
                     else if (r.field(1) == QLatin1String("-60045"))
                         ++refused;
                     return r.isFailure();
                 }});
        }
        QElapsedTimer clock;
        clock.start();
        const int wrong = runServiceCalls(calls, count);
        std::printf(
            "guesses: %d wrong passwords at once in %.2f s: %d checked, %d refused as too many, %d other\n",
            count, double(clock.elapsed()) / 1000, checked, refused, count - checked - refused);
        return wrong == 0 && checked <= 5 && checked + refused == count ? 0 : 1;
    }

    if (parser.isSet(lockout)) {
        const QString target = QStringLiteral("lockout-target");
        std::vector<ServiceCall> make{
            {*QXScheduleRequests::addScheduleSystemAccount(creationValues(target, password(0))),
             QXScheduleRequests::addScheduleSystemAccountResult,
             [](const ServiceReply &r) { return r.isSuccess() || r.field(1) == QLatin1String("-60024"); }}};
        if (runServiceCalls(make, 1) > 0)
            return 1;
        const QUrl service(base);
        int checked = 0;
        int refused = 0;
        for (int i = 0; i < 10; ++i) {
            const QString status =
                signInFrom(service, QStringLiteral("127.0.0.2"), target, QStringLiteral("wrong %1").arg(i));
            checked += status == QLatin1String("-60040");
            refused += status == QLatin1String("-60045");
        }
        const QString guesser = signInFrom(service, QStringLiteral("127.0.0.2"), target, password(0));
        const QString owner = signInFrom(service, QStringLiteral("127.0.0.3"), target, password(0));
        std::printf(
            "lockout: 10 wrong passwords from 127.0.0.2: %d checked, %d refused as too many; the right "
            "one from 127.0.0.2: %s, from 127.0.0.3: %s\n",
            checked, refused, qPrintable(guesser), qPrintable(owner));
        return checked <= 5 && checked + refused == 10 && guesser == QLatin1String("-60045") &&
                       owner == QLatin1String("SUCCESS")
                   ? 0
                   : 1;
    }

    if (parser.isSet(hostile)) {
        QElapsedTimer clock;
        clock.start();
        const std::vector<ServiceCall> calls = hostileCalls();
        const int wrong = runServiceCalls(calls, 8);
        std::printf("hostile: %zu requests in %.1f s, %d taken that should have been refused\n", calls.size(),
                    double(clock.elapsed()) / 1000, wrong);
        return wrong == 0 ? 0 : 1;
    }

    QMap<QString, Stats> stats;
    QElapsedTimer clock;
    clock.start();
    const qint64 deadline = qint64(parser.value(seconds).toDouble() * 1000);
    std::vector<std::unique_ptr<Client>> clients;
    int running = 0;
    int next = 0;
    for (const QString &groupText : parser.values(group)) {
        const int count = groupText.section(QLatin1Char(':'), 0, 0).toInt();
        const QString operation = groupText.section(QLatin1Char(':'), 1);
        for (int i = 0; i < count; ++i) {
            ++running;
            clients.push_back(std::make_unique<Client>(operation, next++ % accountCount, stats, clock,
                                                       deadline, [&running] {
                                                           if (--running == 0)
                                                               QCoreApplication::quit();
                                                       }));
        }
    }
    if (clients.empty()) {
        std::fprintf(stderr, "bench_service_load: give at least one --group\n");
        return 2;
    }
    for (auto &client : clients)
        QTimer::singleShot(0, [c = client.get()] { c->next(); });
    app.exec();
    const double elapsed = double(clock.elapsed()) / 1000;

    std::printf("%-8s %9s %9s %7s %10s %10s\n", "op", "requests", "per s", "errors", "p50 ms", "p99 ms");
    qint64 errors = 0;
    for (auto it = stats.cbegin(); it != stats.cend(); ++it) {
        const Stats &s = it.value();
        errors += s.errors;
        std::printf("%-8s %9zu %9.1f %7lld %10.1f %10.1f\n", qPrintable(it.key()), s.latenciesMs.size(),
                    double(s.latenciesMs.size()) / elapsed, qlonglong(s.errors),
                    percentile(s.latenciesMs, 0.5), percentile(s.latenciesMs, 0.99));
    }
    return errors == 0 ? 0 : 1;
}
