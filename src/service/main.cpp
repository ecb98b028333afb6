/*
 * Reads and checks the command line, prepares the data folder and the cipher key, then serves HTTP
 * or HTTPS until SIGINT or SIGTERM arrives. A problem found on the way ends the process through
 * fail, with a message on stderr and exit code 1. Inside the try block the handler is made first,
 * then the server that uses it, then the sweeper thread; they are destroyed in reverse, so the
 * handler outlives both. The main thread runs no Qt event loop: it waits in sigwait.
 */
#include "platform/data/requests/StorageSignature.h"
#include "platform/util/StringCipher.h"
#include "platform/util/Version.h"
#include "service/KorvaneServiceHandler.h"
#include "service/ServiceHttpServer.h"
#include "service/ServiceStore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <openssl/rand.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include <csignal>
#include <pthread.h>

// korvane-service: the scheduling service and the company service on one address, for tests and for a
// machine without the real services.
namespace {

// Returns the exit code 1, so that main can report and leave in one step with `return fail(...)`.
int fail(const QString &message)
{
    std::fprintf(stderr, "korvane-service: %s\n", qPrintable(message));
    return 1;
}

// The cipher key shared with the app: read from the key file, which is made with a random key (readable by
// the owner only) when it does not exist yet. A new key file appears whole or not at all: it is written
// beside its place and renamed into it, so a failed write never leaves a short key for the next start.
bool loadCipherKey(const QString &path, QString *error)
{
    // Used for the existence checks as well as the read at the end, so a key made here takes the
    // same path as one that was already there.
    QFile file(path);
    if (!file.exists()) {
        unsigned char bytes[32];
        if (RAND_bytes(bytes, sizeof bytes) != 1) {
            *error = QStringLiteral("no random bytes for a new key");
            return false;
        }
        // 32 random bytes give 43 base64 characters without padding, so with the newline the file
        // holds 44 bytes. The newline goes again in the trimmed() below, which also lets a key
        // file written by hand end in one.
        const QByteArray key = QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals) +
                               '\n';
        QSaveFile made(path);
        // The owner's alone before the key is in it.
        if (!made.open(QIODevice::WriteOnly) ||
            !made.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            *error = QStringLiteral("cannot create the key file %1").arg(path);
            return false;
        }
        // Unless all of it reached the file it is not kept (the unsaved file goes with `made`): the flush
        // is what finds a short write. Nor is it when another service made the key file meanwhile: both
        // then read that one.
        if (made.write(key) != key.size() || !made.flush() || (!file.exists() && !made.commit())) {
            *error = QStringLiteral("cannot write the key file %1").arg(path);
            return false;
        }
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the key file %1").arg(path);
        return false;
    }
    // The key is the text of the file, not decoded from base64. A file of nothing but white space
    // counts as empty and is refused.
    const QByteArray key = file.readAll().trimmed();
    if (key.isEmpty()) {
        *error = QStringLiteral("the key file %1 is empty").arg(path);
        return false;
    }
    setCipherKey(key);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // The stop signals are taken by the main thread alone, once serving has begun; every thread made from
    // here on inherits the mask.
    sigset_t stopSignals;
    // This has to come before QCoreApplication and the server, which may start threads. A thread
    // with these signals unblocked could receive one and end the process by the default action
    // instead of leaving it to sigwait.
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed then fails with an error code instead of
    // ending the process.
    std::signal(SIGPIPE, SIG_IGN);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korvane-service"));
    QCoreApplication::setApplicationVersion(applicationVersion());

    // Worked out after the application name is set, though the path doesn't depend on it:
    // GenericDataLocation is the shared folder without an application part.
    const QString defaultData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                QStringLiteral("/Korvane/service");
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Serves Korvane's scheduling service (POST /ScheduleService.asmx) and company service (POST "
        "/CompanyService.asmx) as SOAP 1.2, and answers GET /probe for the app's internet check."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption listen(QStringLiteral("listen"),
                                    QStringLiteral("Address to serve on; port 0 picks a free one (default "
                                                   "127.0.0.1:8470)."),
                                    QStringLiteral("HOST:PORT"), QStringLiteral("127.0.0.1:8470"));
    const QCommandLineOption data(
        QStringLiteral("data"),
        QStringLiteral("Folder of the service's database, key file and outbox (default "
                       "%1).")
            .arg(defaultData),
        QStringLiteral("DIR"), defaultData);
    const QCommandLineOption keyFile(
        QStringLiteral("key-file"),
        QStringLiteral("File holding the cipher key shared with the app; made with a random key when missing "
                       "(default DIR/cipher.key)."),
        QStringLiteral("FILE"));
    const QCommandLineOption latest(
        QStringLiteral("latest-version"),
        QStringLiteral("Version the update check reports as the latest (kept; the "
                       "first run stores this build's version)."),
        QStringLiteral("VERSION"));
    const QCommandLineOption tlsCert(
        QStringLiteral("tls-cert"),
        QStringLiteral("PEM certificate (chain) to serve HTTPS with; needs --tls-key."),
        QStringLiteral("FILE"));
    const QCommandLineOption tlsKey(QStringLiteral("tls-key"),
                                    QStringLiteral("PEM private key of the --tls-cert certificate."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption readTimeout(
        QStringLiteral("read-timeout"),
        QStringLiteral(
            "Seconds a request may take to arrive, and an idle connection stays open (default 30)."),
        QStringLiteral("SECONDS"), QStringLiteral("30"));
    const QCommandLineOption maxConnections(
        QStringLiteral("max-connections"),
        QStringLiteral("Connections served at once; more wait to be accepted (default 1024, fewer when the "
                       "file descriptors would not suffice)."),
        QStringLiteral("COUNT"), QStringLiteral("1024"));
    // The default of 0 stands for "not given". The check further down lets it through when the
    // option is absent and refuses a 0 that was typed.
    const QCommandLineOption maxPerAddress(
        QStringLiteral("max-per-address"),
        QStringLiteral("Connections from one client address at once; more are closed as they come (default "
                       "a thirty-second of the connections served, at least 1)."),
        QStringLiteral("COUNT"), QStringLiteral("0"));
    const QCommandLineOption guessWindow(
        QStringLiteral("guess-window"),
        QStringLiteral(
            "Seconds over which failed password and secret-answer tries are counted: 5 per account from "
            "one client address, 20 per client address, 50 per account from all addresses, then refused "
            "until older ones leave the window (default 900)."),
        QStringLiteral("SECONDS"), QStringLiteral("900"));
    const QCommandLineOption guessDelay(
        QStringLiteral("guess-delay"),
        QStringLiteral("Milliseconds an address waits after a wrong try before its next on the same account, "
                       "doubling with each further one; 0 for none (default 1000)."),
        QStringLiteral("MS"), QStringLiteral("1000"));
    const QCommandLineOption blobEndpoint(
        QStringLiteral("blob-endpoint"),
        QStringLiteral("Base address of the blob storage account backups and shared files go to (default the "
                       "local emulator, %1).")
            .arg(BlobStore::EmulatorEndpoint),
        QStringLiteral("URL"), BlobStore::EmulatorEndpoint);
    const QCommandLineOption blobAccount(
        QStringLiteral("blob-account"),
        QStringLiteral("Name of the storage account (default %1, the emulator's).")
            .arg(StorageSignature::EmulatorAccount),
        QStringLiteral("NAME"), StorageSignature::EmulatorAccount);
    const QCommandLineOption blobKeyFile(
        QStringLiteral("blob-key-file"),
        QStringLiteral("File holding the storage account's key (base64); needed for any account but the "
                       "emulator's."),
        QStringLiteral("FILE"));
    const QCommandLineOption database(
        QStringLiteral("database"),
        QStringLiteral("PostgreSQL database to keep accounts, productions and counts in, as "
                       "postgresql://USER@HOST:PORT/NAME (several service processes may share one); a "
                       "password belongs in a ~/.pgpass or PGPASSFILE file, not in the address (default the "
                       "SQLite file korvane-service.sqlite in DIR)."),
        QStringLiteral("URL"));
    const QCommandLineOption transferExpiry(
        QStringLiteral("transfer-expiry"),
        QStringLiteral("Seconds an access query to the blob storage stays good; a transfer not finished by "
                       "then is swept (default 86400)."),
        QStringLiteral("SECONDS"), QStringLiteral("86400"));
    parser.addOptions({listen, data, keyFile, latest, tlsCert, tlsKey, readTimeout, maxConnections,
                       maxPerAddress, guessWindow, guessDelay, blobEndpoint, blobAccount, blobKeyFile,
                       database, transferExpiry});
    // Ends the process itself on --help, --version and options it doesn't know, so the code below
    // sees a command line that parsed.
    parser.process(app);

    // Writes to *out even when it returns false: toInt gives 0 for text that is no number or
    // doesn't fit an int. Callers therefore test the result before they use the value, except for
    // --max-per-address, where the 0 is wanted.
    const auto positive = [&](const QCommandLineOption &option, int *out) {
        bool ok = false;
        *out = parser.value(option).toInt(&ok);
        return ok && *out > 0;
    };
    ServiceLimits limits;
    int seconds = 0;
    // The upper bound also keeps the conversion to milliseconds within an int: 3600 seconds become
    // 3600000.
    if (!positive(readTimeout, &seconds) || seconds > 3600)
        return fail(QStringLiteral("--read-timeout wants a number of seconds from 1 to 3600"));
    limits.readTimeoutMs = seconds * 1000;
    if (!positive(maxConnections, &limits.maxConnections))
        return fail(QStringLiteral("--max-connections wants a positive number"));
    // Without the option the value is 0 and the test fails, but isSet is false too, so the start
    // goes on with maxPerAddress at 0. With `--max-per-address 0` both sides hold and the start is
    // refused.
    if (!positive(maxPerAddress, &limits.maxPerAddress) && parser.isSet(maxPerAddress))
        return fail(QStringLiteral("--max-per-address wants a positive number"));
    GuessLimiter::Limits guessLimits;
    if (!positive(guessWindow, &guessLimits.windowSeconds))
        return fail(QStringLiteral("--guess-window wants a positive number of seconds"));
    {
        // Not done with `positive`, since 0 is a valid delay here. The `ok` flag tells a typed 0
        // from text that is no number, which toInt also turns into 0.
        bool ok = false;
        guessLimits.firstDelayMs = parser.value(guessDelay).toInt(&ok);
        if (!ok || guessLimits.firstDelayMs < 0 || guessLimits.firstDelayMs > 60000)
            return fail(QStringLiteral("--guess-delay wants a number of milliseconds from 0 to 60000"));
    }
    // True when exactly one of the two is given; both or neither is fine.
    if (parser.isSet(tlsCert) != parser.isSet(tlsKey))
        return fail(QStringLiteral("--tls-cert and --tls-key go together"));
    if (parser.isSet(database) && !ServiceStore::isPostgresLocation(parser.value(database)))
        return fail(QStringLiteral("--database wants a postgresql:// address"));

    // Split at the last colon, because an IPv6 address has colons of its own. "[::1]:8470" splits
    // at index 5 into "[::1]" and "8470", and the brackets are then taken off to leave "::1". A
    // leading colon, as in ":8470", counts as no host and is refused below.
    const QString address = parser.value(listen);
    const qsizetype colon = address.lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    const uint port = colon > 0 ? address.mid(colon + 1).toUInt(&portOk) : 0;
    QString host = colon > 0 ? address.left(colon) : QString();
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    // QHostAddress parses numeric addresses and looks no names up, so "localhost" is translated by
    // hand, to the IPv4 loopback address. Other names give a null address and end in the message
    // below.
    QHostAddress hostAddress =
        host == QLatin1String("localhost") ? QHostAddress(QHostAddress::LocalHost) : QHostAddress(host);
    // The port is read as a wider type, so its range is checked before the cast to quint16 further
    // down: 70000 would otherwise turn into 4464. Port 0 passes and leaves the choice to the
    // system.
    if (!portOk || port > 65535 || hostAddress.isNull())
        return fail(QStringLiteral("--listen wants HOST:PORT with a numeric address, as 127.0.0.1:8470"));
    // Passwords travel in the requests: off this machine only over TLS.
    if (!parser.isSet(tlsCert) && !hostAddress.isLoopback())
        return fail(QStringLiteral("plain HTTP is served on a loopback address only; give --tls-cert and "
                                   "--tls-key to serve %1")
                        .arg(address));

    // A folder that is missing is made for the owner alone; one that exists keeps the mode it was given.
    const QString dataFolder = QDir(parser.value(data)).absolutePath();
    // Two steps, because the owner-only mode is for the last folder: mkpath makes the missing
    // parents with the usual mode, then mkdir makes the folder itself with the narrow one. The
    // path was made absolute above, so the parent is well defined for a relative --data as well.
    if (!QFileInfo(dataFolder).isDir()) {
        const QFileInfo folder(dataFolder);
        if (!QDir().mkpath(folder.absolutePath()) ||
            !QDir().mkdir(dataFolder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            return fail(QStringLiteral("cannot make the data folder %1").arg(dataFolder));
    }

    QString error;
    // The default key file lies in the data folder, so this comes after that folder has been made;
    // loadCipherKey creates the file but not its folder.
    const QString keyPath = parser.isSet(keyFile) ? parser.value(keyFile)
                                                  : QDir(dataFolder).filePath(QStringLiteral("cipher.key"));
    if (!loadCipherKey(keyPath, &error))
        return fail(error);

    BlobStore::Config blobs;
    // The limit is 7 * 24 * 3600 = 604800 seconds, seven days, the number the message names.
    if (!positive(transferExpiry, &blobs.expirySeconds) || blobs.expirySeconds > 7 * 24 * 3600)
        return fail(QStringLiteral("--transfer-expiry wants a number of seconds from 1 to 604800"));
    blobs.endpoint = QUrl(parser.value(blobEndpoint));
    blobs.account = parser.value(blobAccount);
    // QUrl accepts an address without a scheme or host, such as a bare path, so both are asked for
    // separately. The https check below relies on them.
    if (!blobs.endpoint.isValid() || blobs.endpoint.scheme().isEmpty() || blobs.endpoint.host().isEmpty())
        return fail(
            QStringLiteral("--blob-endpoint wants an address such as https://ACCOUNT.blob.core.windows.net"));
    // A key file wins whichever account is named. Without one, the emulator's account gets its
    // built-in key and other accounts are refused, as there is no key to sign with.
    if (parser.isSet(blobKeyFile)) {
        QFile file(parser.value(blobKeyFile));
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read the storage key file %1").arg(file.fileName()));
        // Decoded here, so blobs.key holds the raw key and not its text; the trim drops a newline
        // at the end of the file.
        blobs.key = QByteArray::fromBase64(file.readAll().trimmed());
        if (blobs.key.isEmpty())
            return fail(QStringLiteral("the storage key file %1 holds no base64 key").arg(file.fileName()));
    } else if (blobs.account == StorageSignature::EmulatorAccount) {
        blobs.key = StorageSignature::emulatorAccountKey();
    } else {
        return fail(QStringLiteral("--blob-account %1 needs --blob-key-file").arg(blobs.account));
    }
    // The account's key signs what goes there: off this machine only over TLS.
    if (blobs.endpoint.scheme() != QLatin1String("https") &&
        !QHostAddress(blobs.endpoint.host()).isLoopback() &&
        blobs.endpoint.host() != QLatin1String("localhost"))
        return fail(QStringLiteral("--blob-endpoint must be https unless it is on this machine"));

    // From here on failures arrive as exceptions as well as through return values. Both end in
    // fail, and the objects made so far are destroyed on the way out.
    try {
        KorvaneServiceHandler handler(dataFolder, guessLimits, blobs, parser.value(database));
        // A version given on the command line replaces the stored one at each start that names it.
        // Without the option a stored version stays, and this build's version is put in when there
        // is none.
        if (parser.isSet(latest))
            handler.setLatestVersion(parser.value(latest));
        else if (handler.latestVersion().isEmpty())
            handler.setLatestVersion(applicationVersion());

        ServiceHttpServer server(handler, limits);
        // TLS is set up before listen, so no connection is accepted before the certificate and key
        // are in use.
        if (parser.isSet(tlsCert) && !server.useTls(parser.value(tlsCert), parser.value(tlsKey), &error))
            return fail(error);
        // Returns the port really in use, which matters when 0 was asked for; a result of 0 means
        // listening failed and `error` holds the reason.
        const quint16 bound = server.listen(hostAddress, quint16(port), &error);
        if (bound == 0)
            return fail(error);
        // An IPv6 address needs brackets in a URL, or its colons would run into the port:
        // "[::1]:8470".
        const QString shown = hostAddress.protocol() == QAbstractSocket::IPv6Protocol
                                  ? QStringLiteral("[%1]").arg(hostAddress.toString())
                                  : hostAddress.toString();
        std::printf("korvane-service listening on %s://%s:%u\n", server.usesTls() ? "https" : "http",
                    qPrintable(shown), unsigned(bound));
        // Standard output is buffered in blocks when it goes to a pipe or file. Without the flush,
        // a program that waits for this line to learn the port could wait until the service ends.
        std::fflush(stdout);
        // Abandoned transfers are swept now and then at a tenth of their expiry (at most hourly), on a
        // thread of their own.
        std::jthread sweeper([&handler](std::stop_token stop) {
            // Both are local to this thread and guard no shared data; the wait needs a lock to
            // work with. Nobody notifies `wake`: the stop token does, so a stop request cuts the
            // pause short.
            std::mutex mutex;
            std::condition_variable_any wake;
            // An expiry of 600 seconds gives a sweep a minute and 86400 gives 8640, cut to 3600.
            // The lower bound of 1 matters below 10 seconds, where the division yields 0 and the
            // loop would run without a pause.
            const auto interval =
                std::chrono::seconds(std::clamp(handler.transferExpirySeconds() / 10, 1, 3600));
            // The first sweep runs at once, so transfers left by an earlier run don't wait for a
            // whole interval.
            do {
                try {
                    handler.sweepAbandonedContainers();
                } catch (const std::exception &e) {
                    // Caught inside the loop, as an exception leaving the thread would end the
                    // whole process. After a failed sweep the next one is tried an interval later.
                    std::fprintf(stderr, "korvane-service: sweep failed: %s\n", e.what());
                }
                std::unique_lock lock(mutex);
                wake.wait_for(lock, stop, interval, [] { return false; });
            } while (!stop.stop_requested());
        });
        int signal = 0;
        // Blocks until one of the two signals is pending. The return then destroys the sweeper
        // first, whose destructor asks it to stop and joins it, then the server and last the
        // handler; a sweep in progress is finished before the process ends.
        sigwait(&stopSignals, &signal);
        std::fprintf(stderr, "korvane-service: stopping\n");
        return 0;
    } catch (const std::exception &e) {
        return fail(QString::fromUtf8(e.what()));
    }
}
