// Blob transfers through the storage emulator on loopback: a 200 MB file uploaded and downloaded in 50 MB
// parts by the app's transfer code, against curl PUTs and GETs of the same parts to the same emulator in the
// same run (curl's downloads synced to the disk, as the app's finished download is), with the peak memory of
// a download measured in a process of its own.
//
//   bench_blob_transfer [--megabytes 200] [--rounds 3]
//
// Prints the median of the rounds for each, their ratio (goal: at most 1.1) and the download's peak resident
// size above a process that only starts (goal: at most one part plus 20 MB).

#include "cloud/KorvaneRequests.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/requests/BlobTransfer.h"
#include "support/CloudServices.h"

#include "BenchTiming.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUuid>

#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Times the app's transfers and curl's in turn, round after round, and compares the medians.
// Within a round each step needs the one before: a container is prepared, the blob uploaded, the
// upload registered as a backup, that backup prepared under a new download container, and only
// then do both sides download it. The access parameters in the service's replies go to the app's
// code as a list and to curl as a query string. The same executable is also started as its own
// child, so that memory is measured in a process that has done nothing else.
QString lowerUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

// The process's own high-water mark of resident memory (VmHWM, which starts again at exec, unlike the
// resource usage's maximum), in kilobytes.
long peakResidentKilobytes()
{
    // A line such as "VmHWM:   20480 kB" loses its first six characters, is trimmed to "20480 kB"
    // and gives 20480. If the file cannot be opened or has no such line, the result is -1.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// The child's part: one download, then its peak resident size.
int downloadChild(const QStringList &args)
{
    // args: endpoint container blob query parts destination
    const QStringList parameters = args.at(3).split(QLatin1Char('&'));
    // The lambda writes to this local by reference and it is read straight after the call, so the
    // code relies on runOffMainThread returning only when the work is done.
    BlobTransferResult result;
    runOffMainThread([&] {
        result = BlobTransfer::downloadFile(QUrl(args.at(0)), args.at(1), args.at(2), parameters,
                                            args.at(4).toInt(), args.at(5));
    });
    // The parent reads the text before the first space as the peak, so the number must stay first.
    // It is taken after the download, when the high-water mark already includes it.
    std::printf("%ld %d\n", peakResidentKilobytes(), result.ok ? 1 : 0);
    return result.ok ? 0 : 1;
}

// Runs one curl process to its end, so the start of a process for each part counts in curl's time.
// With -f an HTTP error such as 403 gives a non-zero exit code instead of passing as a transfer;
// -sS hides the progress meter but still prints errors. The wait is ten minutes, as Qt's usual 30
// seconds could cut off a large part.
bool curl(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("curl"),
                  QStringList{QStringLiteral("-sS"), QStringLiteral("-f")} + arguments);
    return process.waitForFinished(600000) && process.exitCode() == 0;
}

// Whether the file's data reached the disk (fdatasync), as a download that is put in place is.
bool syncedToDisk(const QString &path)
{
    // A descriptor opened for reading is enough: fdatasync writes out the file's dirty pages
    // whichever process wrote them, here a curl that has already exited.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fdatasync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The child modes are handled before the parser is set up, because process() ends the program
    // on an option it doesn't know. Eight arguments are the program, the mode and the six values
    // that downloadChild reads by position.
    if (args.size() >= 8 && args.at(1) == QLatin1String("--download-child"))
        return downloadChild(args.mid(2));
    if (args.size() >= 2 && args.at(1) == QLatin1String("--baseline-child")) {
        // An empty job still goes through runOffMainThread, so the baseline includes what that
        // call itself costs and the difference from the download child is left to the transfer.
        runOffMainThread([] {});
        std::printf("%ld 1\n", peakResidentKilobytes());
        return 0;
    }
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption megabytes(QStringLiteral("megabytes"),
                                       QStringLiteral("File size in MB (default 200)."), QStringLiteral("N"),
                                       QStringLiteral("200"));
    const QCommandLineOption rounds(QStringLiteral("rounds"), QStringLiteral("Rounds (default 3)."),
                                    QStringLiteral("N"), QStringLiteral("3"));
    parser.addOptions({megabytes, rounds});
    parser.process(app);

    CloudServices cloud;
    // The defaults move to a file in the temporary directory before anything is stored in them,
    // which keeps the benchmark's values out of the user's own settings.
    UserDefaults::standard().setStorageFile(cloud.temp().filePath(QStringLiteral("defaults.ini")));
    // start() answers with the reason for a failure; an empty text means that the services run.
    const QString why = cloud.start();
    if (!why.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }
    const QString user = cloud.createAccount(QStringLiteral("bench"), QStringLiteral("secret1"),
                                             QStringLiteral("b@example.com"));
    UserDefaults::standard().setString(cloud.deviceOf(user), QXScheduleSystemDeviceID);
    // Megabytes are decimal here: 200 gives 200,000,000 bytes.
    const qint64 size = parser.value(megabytes).toLongLong() * 1000 * 1000;
    QByteArray bytes(size, Qt::Uninitialized);
    // Fills every byte, which the uninitialized array needs. The values climb slightly faster than
    // the index (i = 100 gives 13100 >> 7 = 102), wrap within a byte and repeat after 32,768
    // bytes.
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char((i * 131) >> 7);
    const QString source = cloud.temp().filePath(QStringLiteral("source.bin"));
    {
        QFile file(source);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    const QUrl endpoint = BlobTransfer::backupStorageEndpoint();
    // This one count drives curl's loops, the number of parts registered with the service and both
    // downloads, so all of them agree on how the blob is divided.
    const int count = BlobTransfer::partCountForSize(size);
    // Asks the service to prepare one container and returns the access parameters read from its
    // reply. A reply without parameters gives an empty list and no message here. Both calls in a
    // round come before the timer starts, so the service's answer isn't counted as transfer time.
    const auto prepare = [&](const QString &container) {
        const ServiceReply reply = KorvaneRequests::sendSynchronously(
            KorvaneRequests::prepareToSendBackup(
                withSignedInDevice({{KorvaneUserIdentity, user}, {QXSOAPContainerName, container}})),
            KorvaneRequests::prepareToSendBackupResult);
        return BlobTransfer::accessQueryParameters(reply.text()).value_or(QStringList{});
    };

    std::vector<double> ours;
    std::vector<double> theirs;
    std::vector<double> oursDown;
    std::vector<double> theirsDown;
    QString lastContainer;
    QString lastBlob;
    for (int round = 0; round < parser.value(rounds).toInt(); ++round) {
        // The app's upload.
        const QString container = lowerUuid();
        const QString blob = lowerUuid();
        const QStringList parameters = prepare(container);
        QElapsedTimer timer;
        timer.start();
        BlobTransferResult sent;
        runOffMainThread(
            [&] { sent = BlobTransfer::uploadFile(endpoint, container, blob, parameters, bytes); });
        ours.push_back(msSince(timer));
        if (!sent.ok) {
            std::fprintf(stderr, "upload failed: %s\n", qPrintable(sent.error));
            return 1;
        }
        // curl, the same parts to another container.
        const QString curlContainer = lowerUuid();
        const QString query = BlobTransfer::fullQuery(prepare(curlContainer));
        QStringList partFiles;
        // curl sends files, so the parts are written out before its clock starts. Part n begins at
        // (n - 1) * PartSize, part 1 at offset 0, and mid() stops at the end of the data, so the
        // last part may be shorter. Later rounds overwrite the same files.
        for (int n = 1; n <= count; ++n) {
            const QString path = cloud.temp().filePath(QStringLiteral("part%1").arg(n));
            QFile part(path);
            part.open(QIODevice::WriteOnly);
            part.write(bytes.mid((n - 1) * BlobTransfer::PartSize, BlobTransfer::PartSize));
            partFiles << path;
        }
        timer.restart();
        for (int n = 1; n <= count; ++n) {
            // Parts are numbered from 1 in the blob's address but from 0 in partFiles. The @ makes
            // curl read the body from the file and --data-binary sends it unchanged; the storage
            // protocol requires the x-ms-blob-type header when a blob is put.
            if (!curl({QStringLiteral("-X"), QStringLiteral("PUT"), QStringLiteral("-H"),
                       QStringLiteral("x-ms-blob-type: BlockBlob"), QStringLiteral("-H"),
                       QStringLiteral("Content-Type: application/octet-stream"),
                       QStringLiteral("--data-binary"), QLatin1Char('@') + partFiles.at(n - 1),
                       QStringLiteral("-o"), QStringLiteral("/dev/null"),
                       BlobTransfer::blobAddress(endpoint, curlContainer, blob, n, query).toString()})) {
                std::fprintf(stderr, "curl PUT failed\n");
                return 1;
            }
        }
        theirs.push_back(msSince(timer));

        // Downloads of the app's upload: through the service's download container.
        const ServiceReply registered = KorvaneRequests::sendSynchronously(
            KorvaneRequests::backupSent(
                withSignedInDevice({{KorvaneUserIdentity, user},
                                    {QXSOAPContainerName, container},
                                    {QXSOAPFileName, blob},
                                    {QXSOAPProduct, QStringLiteral("KORVANE")},
                                    {QXSOAPProductionUUID, lowerUuid()},
                                    {QXSOAPProductionTitle, QStringLiteral("t")},
                                    {QXSOAPOriginalFileName, QStringLiteral("n")},
                                    {QStringLiteral("BackupDate"), QStringLiteral("12/27/2026 21:00:00")},
                                    {QStringLiteral("NumberOfParts"), QString::number(count)}})),
            KorvaneRequests::backupSentResult);
        // The caller chooses both names: they go into the request and are used again as the
        // address of the download, so the two places must match.
        const QString downloadContainer = lowerUuid();
        const QString fileName = lowerUuid();
        const ServiceReply prepared = KorvaneRequests::sendSynchronously(
            KorvaneRequests::downloadBackup(withSignedInDevice({{KorvaneUserIdentity, user},
                                                                {QXSOAPBackupID, registered.field(1)},
                                                                {QXSOAPContainerName, downloadContainer},
                                                                {QXSOAPFileName, fileName}})),
            KorvaneRequests::downloadBackupResult);
        const QStringList readParameters =
            BlobTransfer::accessQueryParameters(prepared.field(1)).value_or(QStringList{});
        const QString destination = cloud.temp().filePath(QStringLiteral("download.bin"));
        timer.restart();
        BlobTransferResult got;
        runOffMainThread([&] {
            got = BlobTransfer::downloadFile(endpoint, downloadContainer, fileName, readParameters, count,
                                             destination);
        });
        oursDown.push_back(msSince(timer));
        // The size is compared as well as the result, so that a short file can't count as a fast
        // download.
        if (!got.ok || QFileInfo(destination).size() != size) {
            std::fprintf(stderr, "download failed: %s\n", qPrintable(got.error));
            return 1;
        }
        const QString readQuery = BlobTransfer::fullQuery(readParameters);
        timer.restart();
        QStringList curlFiles;
        // curl leaves one file per part and doesn't join them, while the app's side ends with a
        // single file.
        for (int n = 1; n <= count; ++n) {
            curlFiles << cloud.temp().filePath(QStringLiteral("curl%1").arg(n));
            if (!curl({QStringLiteral("-o"), curlFiles.last(),
                       BlobTransfer::blobAddress(endpoint, downloadContainer, fileName, n, readQuery)
                           .toString()})) {
                std::fprintf(stderr, "curl GET failed\n");
                return 1;
            }
        }
        // The app's download ends with its file on the disk, not only in the page cache: curl's files are
        // put there too before the clock stops.
        for (const QString &path : std::as_const(curlFiles)) {
            if (!syncedToDisk(path)) {
                std::fprintf(stderr, "%s could not be synced\n", qPrintable(path));
                return 1;
            }
        }
        theirsDown.push_back(msSince(timer));
        lastContainer = downloadContainer;
        lastBlob = fileName;
        // Memory is measured in the first round only, after both downloads have been timed, so the
        // children's work falls outside every clock.
        if (round == 0) {
            // Starts this executable again and takes the first number it prints: "71680 1" gives
            // 71680. A child that prints nothing gives 0.
            const auto child = [&](const QStringList &childArgs) {
                QProcess process;
                process.start(QCoreApplication::applicationFilePath(), childArgs);
                process.waitForFinished(600000);
                return QString::fromUtf8(process.readAllStandardOutput())
                    .split(QLatin1Char(' '))
                    .value(0)
                    .toLong();
            };
            const long baseline = child({QStringLiteral("--baseline-child")});
            // The order after the mode must be the one downloadChild expects: endpoint, container,
            // blob, query, parts, destination.
            const long peak = child({QStringLiteral("--download-child"), endpoint.toString(),
                                     downloadContainer, fileName, readQuery, QString::number(count),
                                     cloud.temp().filePath(QStringLiteral("child.bin"))});
            // The peaks are in units of 1024 bytes, so dividing by 1024 gives binary megabytes: a
            // peak of 71680 over a baseline of 20480 prints 70.0, 20.0 and 50.0. The goal is
            // converted to the same unit.
            std::printf(
                "download peak RSS: %.1f MB (a process that only starts: %.1f MB; above it %.1f MB; goal "
                "at most %.1f MB)\n",
                peak / 1024.0, baseline / 1024.0, (peak - baseline) / 1024.0,
                BlobTransfer::PartSize / 1048576.0 + 20);
        }
    }
    const double up = median(ours);
    const double upCurl = median(theirs);
    const double down = median(oursDown);
    const double downCurl = median(theirsDown);
    // A ratio above 1 means that the app took longer than curl: 1100 ms against 1000 ms gives
    // 1.10.
    std::printf("upload %lld MB in %d parts: %.0f ms (curl %.0f ms), ratio %.2f\n", size / 1000000, count, up,
                upCurl, up / upCurl);
    std::printf("download %lld MB in %d parts: %.0f ms (curl %.0f ms), ratio %.2f\n", size / 1000000, count,
                down, downCurl, down / downCurl);
    printRatio("upload", up / upCurl, 1.1);
    printRatio("download", down / downCurl, 1.1);
    // The defaults are turned away from the temporary file before cloud, which owns that
    // directory, is destroyed on return.
    UserDefaults::standard().setStorageFile({});
    return 0;
}
