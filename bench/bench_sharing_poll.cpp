// The service under a crew's polling: one production shared with 55 accounts through a real korvane-service
// and the storage emulator, both on 127.0.0.1. For a fixed time 50 participants each ask checkForDataUpdates
// once a second, as the app's sharing timer does, while 5 others (the creator among them) publish one
// exchange after another: a few scenes edited, their batch sent, the others' batches downloaded and applied,
// as a publish runs it. Every poll's time, from sending to its reply read, is kept.
//
// Usage: bench_sharing_poll [--seconds 30] [--postgresql] [--history N]
//   --postgresql keeps the service's data in a PostgreSQL server of the bench's own (initdb in a temp
//   folder), in place of the service's SQLite file.
//   --history N gives the service, before the load starts, N batches of 1,000 other productions, numbered
//   after the pollers' last download: a service that has run for a while, and pollers whose files have not
//   seen a batch since.
// Prints the polls' p50, p99 and max, what the publishers did, then "p99 poll-ms X (goal < 50)".

#include "BenchServiceCalls.h"
#include "cloud/DataSharingExchange.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "support/CloudServices.h"
#include "support/PostgresServer.h"
#include "support/ProductionBuilder.h"
#include "support/ServiceHistory.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QUuid>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int Pollers = 50;
constexpr int Publishers = 5;
constexpr int Accounts = Pollers + Publishers;
constexpr int Scenes = 400;
// Each publish: this many of the publisher's own scenes changed, and one scene added.
constexpr int EditsPerPublish = 20;

struct Account {
    QString login;
    QString password;
    QString uuid;
    QString device;
    QString participant;
};

QString login(int i)
{
    return i == 0 ? QStringLiteral("ada.sup") : QStringLiteral("crew-%1").arg(i);
}

QString email(int i)
{
    return login(i) + QStringLiteral("@example.com");
}

ServiceCall operationCall(const QString &selector, const QVariantMap &values,
                          std::function<bool(const ServiceReply &)> right)
{
    const ServiceOperation *operation = findServiceOperation(schedulingServiceOperations(), selector);
    return {*QXScheduleRequests::requestForOperation(selector, values), operation->resultElement(),
            std::move(right)};
}

bool noFailure(const ServiceReply &reply)
{
    return reply.hasNoFailure();
}

// Runs the event loop until a data-sharing step reports its outcome.
DataSharingExchange::Outcome await(const std::function<void(const DataSharingExchange::Done &)> &start)
{
    std::optional<DataSharingExchange::Outcome> outcome;
    QEventLoop loop;
    start([&](const DataSharingExchange::Outcome &o) {
        outcome = o;
        loop.quit();
    });
    if (!outcome)
        loop.exec();
    return *outcome;
}

// The 50 pollers on a thread of their own, each on its own connection, each sending the app's request once a
// second (whether or not its last one was answered, as the app's timer does) until the deadline.
struct PollResults {
    std::vector<double> latenciesMs;
    int errors = 0;
    int unanswered = 0;
    QString firstError;
};

PollResults poll(const std::vector<QVariantMap> &values, const ServiceEndpoint &endpoint, qint64 durationMs)
{
    PollResults results;
    const ServiceOperation *operation =
        findServiceOperation(schedulingServiceOperations(), QStringLiteral("checkForDataUpdates"));
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    std::vector<std::unique_ptr<QNetworkAccessManager>> managers;
    std::vector<std::unique_ptr<QTimer>> timers;
    int outstanding = 0;
    bool ending = false;
    const auto finishIfDone = [&] {
        if (ending && outstanding == 0)
            loop.quit();
    };
    for (size_t i = 0; i < values.size(); ++i) {
        managers.push_back(std::make_unique<QNetworkAccessManager>());
        timers.push_back(std::make_unique<QTimer>());
        QNetworkAccessManager *manager = managers.back().get();
        QTimer *timer = timers.back().get();
        timer->setTimerType(Qt::PreciseTimer);
        timer->setInterval(1000);
        const auto tick = [&, manager, i] {
            if (clock.elapsed() >= durationMs)
                return;
            const std::optional<QString> envelope =
                operationEnvelope(*operation, values[i], endpoint.serviceNamespace);
            if (!envelope) {
                ++results.errors;
                return;
            }
            const ServiceCall call{URLRequest::soapRequest(endpoint.url, *envelope, endpoint.domain),
                                   operation->resultElement(), [&results](const ServiceReply &reply) {
                                       const bool right = reply.hasNoFailure() && !reply.text().isEmpty();
                                       if (!right && results.firstError.isEmpty())
                                           results.firstError = reply.text().isEmpty()
                                                                    ? QStringLiteral("no reply")
                                                                    : reply.text();
                                       return right;
                                   }};
            ++outstanding;
            const qint64 sent = clock.nsecsElapsed();
            sendServiceCall(manager, call, [&, sent](bool right) {
                --outstanding;
                results.latenciesMs.push_back(double(clock.nsecsElapsed() - sent) / 1e6);
                if (!right)
                    ++results.errors;
                finishIfDone();
            });
        };
        QObject::connect(timer, &QTimer::timeout, manager, tick);
        // The pollers' seconds are spread over the second, as many machines' timers would be.
        QTimer::singleShot(int(1000 * i / values.size()), timer, [timer, tick] {
            timer->start();
            tick();
        });
    }
    QTimer::singleShot(int(durationMs), &loop, [&] {
        ending = true;
        for (auto &timer : timers)
            timer->stop();
        results.unanswered = outstanding;
        // A request still open a minute after the end counts as unanswered.
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        finishIfDone();
    });
    loop.exec();
    results.unanswered = outstanding;
    return results;
}

// A participant publishing again and again: its scenes edited, then the exchange, until the deadline.
struct Publisher {
    std::shared_ptr<Database> db;
    std::shared_ptr<Production> production;
    Account account;
    QStringList scenes; // the scenes this one edits
    QString episode;
    int round = 0;
    int publishes = 0;
    int failures = 0;
    int applied = 0;
    std::vector<double> exchangeMs;
};

void edit(Publisher &p)
{
    ++p.round;
    for (int i = 0; i < EditsPerPublish; ++i) {
        auto scene =
            p.production->getSceneForUUID(p.scenes.at((p.round * EditsPerPublish + i) % p.scenes.size()));
        scene->setAct(QStringLiteral("%1, round %2").arg(p.account.login).arg(p.round));
        scene->save();
    }
    auto added = std::make_shared<Scene>();
    added->setEpisodeUUID(p.episode);
    added->setSceneNumber(QStringLiteral("%1-%2").arg(p.account.login).arg(p.round));
    added->setSlug(QStringLiteral("EXT. STATION PLATFORM - NIGHT"));
    added->insertIntoDatabase(p.db, true);
}

void publishUntil(Publisher &p, const QElapsedTimer &clock, qint64 durationMs, QObject *context,
                  const std::function<void()> &finished)
{
    if (clock.elapsed() >= durationMs) {
        finished();
        return;
    }
    edit(p);
    const qint64 started = clock.nsecsElapsed();
    DataSharingExchange::exchangeChanges(
        p.production, {p.account.login, p.account.password, p.account.uuid, p.account.device}, context, {},
        [&p, &clock, durationMs, context, finished, started](const DataSharingExchange::Outcome &outcome) {
            p.exchangeMs.push_back(double(clock.nsecsElapsed() - started) / 1e6);
            ++p.publishes;
            if (outcome.ok) {
                p.applied += outcome.applied;
            } else if (p.failures++ == 0) {
                std::fprintf(stderr, "%s: publish failed: %s: %s\n", qPrintable(p.account.login),
                             qPrintable(outcome.title), qPrintable(outcome.message));
            }
            publishUntil(p, clock, durationMs, context, finished);
        });
}

int fail(const QString &why)
{
    std::fprintf(stderr, "bench_sharing_poll: %s\n", qPrintable(why));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("50 participants polling for data updates while 5 publish, on a local service."));
    parser.addHelpOption();
    const QCommandLineOption seconds(QStringLiteral("seconds"), QStringLiteral("How long the load runs."),
                                     QStringLiteral("SECONDS"), QStringLiteral("30"));
    const QCommandLineOption postgresql(QStringLiteral("postgresql"),
                                        QStringLiteral("Keep the service's data in PostgreSQL."));
    const QCommandLineOption history(QStringLiteral("history"),
                                     QStringLiteral("Batches of other productions the service holds."),
                                     QStringLiteral("COUNT"), QStringLiteral("0"));
    parser.addOptions({seconds, postgresql, history});
    parser.process(app);
    const qint64 durationMs = qint64(std::max(1.0, parser.value(seconds).toDouble()) * 1000);

    std::unique_ptr<PostgresServer> postgres;
    QString database;
    if (parser.isSet(postgresql)) {
        if (PostgresServer::programFolder().isEmpty())
            return fail(PostgresServer::missingMessage());
        postgres = std::make_unique<PostgresServer>();
        if (!postgres->isRunning())
            return fail(QStringLiteral("PostgreSQL did not start: ") + postgres->error());
        database = postgres->database(QStringLiteral("bench_poll"));
    }
    CloudServices cloud;
    UserDefaults::standard().setStorageFile(cloud.temp().filePath(QStringLiteral("defaults.ini")));
    // Every client of the bench comes from the loopback address, where a crew comes from many: the service
    // takes that many connections from one address.
    QStringList options{QStringLiteral("--max-per-address"), QStringLiteral("128")};
    if (!database.isEmpty())
        options << QStringLiteral("--database") << database;
    if (const QString why = cloud.start(options); !why.isEmpty())
        return fail(why);

    // The accounts, made side by side (each hashes its password).
    std::vector<Account> accounts(Accounts);
    std::vector<ServiceCall> calls;
    for (int i = 0; i < Accounts; ++i) {
        Account &a = accounts[size_t(i)];
        a.login = login(i);
        a.password = QStringLiteral("secret-%1").arg(i);
        calls.push_back(operationCall(QStringLiteral("addScheduleSystemAccount"),
                                      CloudServices::accountValues(a.login, a.password, email(i)),
                                      [&a](const ServiceReply &reply) {
                                          a.uuid = reply.field(1);
                                          a.device = reply.field(2);
                                          return reply.isSuccess();
                                      }));
    }
    if (runServiceCalls(calls, 16) > 0)
        return fail(QStringLiteral("the accounts could not be made"));
    // Each proves its address with the code the service sent to it, as invitations count only then.
    for (const Account &a : accounts)
        if (const ServiceReply proven = QXScheduleRequests::sendSynchronously(
                QXScheduleRequests::verifyEmailAddress(
                    {{QXSOAPScheduleSystemUserUUID, a.uuid},
                     {QXSOAPDeviceID, a.device},
                     {QXSOAPEmailVerificationCode, cloud.verificationCode(a.uuid)}}),
                QXScheduleRequests::verifyEmailAddressResult);
            !proven.isSuccess())
            return fail(
                QStringLiteral("the address of %1 could not be proven: %2").arg(a.login, proven.text()));

    // The creator's production: scenes enough for everyone's edits, a participant for each crew member.
    ProductionBuilder creator(QStringLiteral("Night Train.korvaneqx"), accounts[0].uuid);
    accounts[0].participant = creator.signInFirstParticipant()->participantUUID();
    const QString production = creator.production()->productionUUID();
    QStringList scenes;
    {
        Transaction transaction(*creator.db(), Transaction::Kind::Immediate);
        for (int i = 1; i <= Scenes; ++i)
            scenes << creator.addScene(QString::number(i))->sceneUUID();
        for (int i = 1; i < Accounts; ++i) {
            accounts[size_t(i)].participant = creator
                                                  .insert<Participant>([&](Participant &p) {
                                                      p.setFirstName(QStringLiteral("Crew"));
                                                      p.setLastName(QString::number(i));
                                                      p.setEmailAddress(email(i));
                                                      p.setDataSharingStatus(2);
                                                  })
                                                  ->participantUUID();
        }
        transaction.commit();
    }
    const Account &ada = accounts[0];
    if (!QXScheduleRequests::sendSynchronously(
             QXScheduleRequests::registerFileCreator(
                 CloudServices::registrationValues(ada.uuid, ada.device, production, ada.participant)),
             QXScheduleRequests::registerFileCreatorResult)
             .isSuccess())
        return fail(QStringLiteral("the production was not registered"));
    calls.clear();
    for (int i = 1; i < Accounts; ++i) {
        calls.push_back(operationCall(
            QStringLiteral("inviteParticipant"),
            CloudServices::invitationValues(ada.uuid, ada.device, production, accounts[size_t(i)].participant,
                                            QStringLiteral("Crew"), QString::number(i), email(i)),
            [](const ServiceReply &reply) { return reply.isSuccess(); }));
    }
    if (runServiceCalls(calls, 8) > 0)
        return fail(QStringLiteral("the crew could not be invited"));
    QObject context;
    const DataSharingExchange::Outcome published = await([&](const DataSharingExchange::Done &done) {
        DataSharingExchange::publishWholeFile(creator.production(), creator.path(),
                                              {ada.login, ada.password, ada.uuid, ada.device}, &context, {},
                                              done);
    });
    if (!published.ok)
        return fail(QStringLiteral("the production was not published: ") + published.message);

    // Every crew member accepts by fetching the project; the four other publishers keep the file.
    std::vector<Publisher> publishers(Publishers);
    publishers[0].db = creator.db();
    publishers[0].production = creator.production();
    for (int i = 1; i < Publishers; ++i) {
        const Account &a = accounts[size_t(i)];
        const QString path = cloud.temp().filePath(QStringLiteral("crew-%1.korvaneqx").arg(i));
        if (const QString why = CloudServices::fetchProject(a.login, a.password, production, path);
            !why.isEmpty())
            return fail(why);
        Publisher &p = publishers[size_t(i)];
        p.db = Database::open(path);
        SchedulingDatabaseTables::updateProductionTablesInDatabase(*p.db);
        p.production = std::make_shared<Production>(p.db, false);
        p.production->setCurrentUser(p.production->getParticipantForUUID(a.participant));
    }
    calls.clear();
    for (int i = Publishers; i < Accounts; ++i) {
        const Account &a = accounts[size_t(i)];
        calls.push_back(operationCall(
            QStringLiteral("requestProjectFile"),
            {{QXSOAPLogin, a.login},
             {QXSOAPPassword, a.password},
             {QXSOAPProductionUUID, production},
             {QXSOAPContainerName, QUuid::createUuid().toString(QUuid::WithoutBraces).toLower()}},
            noFailure));
    }
    if (runServiceCalls(calls, 16) > 0)
        return fail(QStringLiteral("the crew could not accept"));
    for (int i = 0; i < Publishers; ++i) {
        Publisher &p = publishers[size_t(i)];
        p.account = accounts[size_t(i)];
        p.episode = creator.episodeUUID();
        for (int n = i; n < Scenes; n += Publishers)
            p.scenes << scenes.at(n);
    }

    if (const qint64 batches = parser.value(history).toLongLong(); batches > 0) {
        try {
            addOtherProductionsBatches(
                *ServiceStore::open(database, cloud.temp().filePath(QStringLiteral("service")))->connect(),
                batches);
        } catch (const std::exception &e) {
            return fail(QStringLiteral("the history was not stored: ") + QString::fromUtf8(e.what()));
        }
    }

    // What each poller's app sends: the production, the batch its file has seen (the copy it fetched), the
    // account and its device.
    std::vector<QVariantMap> pollValues;
    for (int i = Publishers; i < Accounts; ++i) {
        const Account &a = accounts[size_t(i)];
        pollValues.push_back({{QXSOAPProductionUUID, production},
                              {QXSOAPLastDownloadedBatchID, QString::number(published.lastUploaded)},
                              {QXScheduleSystemUserUUID, a.uuid},
                              {QXSOAPDeviceID, a.device}});
    }
    const ServiceEndpoint endpoint = ServiceEndpoint::schedulingService();

    PollResults polls;
    std::unique_ptr<QThread> pollThread(
        QThread::create([&] { polls = poll(pollValues, endpoint, durationMs); }));
    QEventLoop running;
    bool pollsDone = false;
    int publishing = Publishers;
    const auto endIfDone = [&] {
        if (pollsDone && publishing == 0)
            running.quit();
    };
    QObject::connect(pollThread.get(), &QThread::finished, &context, [&] {
        pollsDone = true;
        endIfDone();
    });
    QElapsedTimer clock;
    clock.start();
    pollThread->start();
    for (Publisher &p : publishers) {
        publishUntil(p, clock, durationMs, &context, [&] {
            --publishing;
            endIfDone();
        });
    }
    running.exec();
    pollThread->wait();

    int publishes = 0;
    int failures = 0;
    int applied = 0;
    std::vector<double> exchangeMs;
    for (const Publisher &p : publishers) {
        publishes += p.publishes;
        failures += p.failures;
        applied += p.applied;
        exchangeMs.insert(exchangeMs.end(), p.exchangeMs.begin(), p.exchangeMs.end());
    }
    const double runSeconds = double(durationMs) / 1000;
    std::printf("store: %s, %d s, %lld batches of other productions\n", postgres ? "postgresql" : "sqlite",
                int(runSeconds), parser.value(history).toLongLong());
    std::printf(
        "publishers: %d exchanges (%.1f per s), %d failed, %d records applied, exchange p50 %.0f ms\n",
        publishes, publishes / runSeconds, failures, applied, percentile(exchangeMs, 0.5));
    std::printf("polls: %zu (%.1f per s), %d errors, %d unanswered\n", polls.latenciesMs.size(),
                double(polls.latenciesMs.size()) / runSeconds, polls.errors, polls.unanswered);
    std::printf("poll p50 %.1f ms, p99 %.1f ms, max %.1f ms\n", percentile(polls.latenciesMs, 0.5),
                percentile(polls.latenciesMs, 0.99), percentile(polls.latenciesMs, 1));
    if (!polls.firstError.isEmpty())
        std::printf("first poll error: %s\n", qPrintable(polls.firstError));
    const double p99 = percentile(polls.latenciesMs, 0.99);
    std::printf("p99 poll-ms %.1f (goal < 50)\n", p99);
    const bool ok = failures == 0 && polls.errors == 0 && polls.unanswered == 0 && publishes > 0;
    return ok ? 0 : 1;
}
