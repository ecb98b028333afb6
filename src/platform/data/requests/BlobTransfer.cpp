#include "platform/data/requests/BlobTransfer.h"
#include "platform/util/MainThread.h"

#include "platform/appkit/UserDefaults.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QStorageInfo>
#include <QThread>
#include <QTimer>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#endif

namespace {

QUrl endpointSetting(const char *environmentVariable, const QString &settingKey)
{
    QString value = qEnvironmentVariable(environmentVariable).trimmed();
    if (value.isEmpty())
        value = UserDefaults::standard().stringForKey(settingKey).trimmed();
    if (value.isEmpty())
        value = DefaultBlobStorageURL;
    while (value.endsWith(QLatin1Char('/')))
        value.chop(1);
    return QUrl(value);
}

BlobTransferResult failed(const QString &error, int partCount = 0)
{
    BlobTransferResult result;
    result.error = error;
    result.partCount = partCount;
    return result;
}

const QString MainThreadRefusal = QStringLiteral("Blob transfers do not run on the main thread.");

// The text of the first element named `name` in an XML body, or nothing.
QString elementText(const QByteArray &body, const QString &name)
{
    QXmlStreamReader reader(body);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == name)
            return reader.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return {};
}

// The file a download is written into. QSaveFile makes the whole file reach the disk before it takes the
// destination's place; left to that moment, the disk would only start on the file once the last byte is in,
// and the download would wait for all of it. Here the disk is started on what came, a few megabytes at a
// time, while the rest still comes, so that little is left to wait for at the end. Nothing is waited for
// on the way: it is only begun sooner.
class DownloadSink : public QIODevice {
public:
    explicit DownloadSink(QSaveFile &file) : file_(file)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        const qint64 written = file_.write(data, size);
        if (written != size) {
            setErrorString(file_.errorString());
            return written < 0 ? -1 : written;
        }
        pending_ += written;
        if (pending_ >= kWritebackStep)
            startWriteback();
        return written;
    }

private:
    static constexpr qint64 kWritebackStep = 8 * 1024 * 1024;

    void startWriteback()
    {
        if (!file_.flush())
            return; // the next write reports the failure
#ifdef Q_OS_LINUX
        const qint64 end = file_.pos();
        ::sync_file_range(file_.handle(), started_, end - started_, SYNC_FILE_RANGE_WRITE);
        started_ = end;
#endif
        pending_ = 0;
    }

    QSaveFile &file_;
    qint64 pending_ = 0;
    qint64 started_ = 0;
};

} // namespace

QByteArray BlobResponse::header(const QByteArray &name) const
{
    for (const auto &[field, value] : headers) {
        if (field.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QString BlobResponse::failureText() const
{
    if (transportError)
        return errorString.isEmpty() ? QStringLiteral("The storage did not answer.") : errorString;
    const QString code = elementText(body, QStringLiteral("Code"));
    // The storage's message runs on with a request id and a time on lines of their own.
    const QString message = elementText(body, QStringLiteral("Message")).section(QLatin1Char('\n'), 0, 0);
    QString text = QStringLiteral("The storage answered HTTP %1").arg(statusCode);
    if (!code.isEmpty())
        text += QStringLiteral(" (%1)").arg(code);
    if (!message.isEmpty())
        text += QStringLiteral(": ") + message.trimmed();
    return text;
}

QUrl BlobTransfer::backupStorageEndpoint()
{
    return endpointSetting("KORVANE_BACKUP_STORAGE_URL", KORVANEBackupStorageURL);
}

QUrl BlobTransfer::dataSharingStorageEndpoint()
{
    return endpointSetting("KORVANE_DATA_SHARING_STORAGE_URL", KORVANEDataSharingStorageURL);
}

std::optional<QStringList> BlobTransfer::accessQueryParameters(const QString &accessUrl, QString *error)
{
    const auto refuse = [error](const QString &text) -> std::optional<QStringList> {
        if (error)
            *error = text;
        return std::nullopt;
    };
    const qsizetype mark = accessUrl.indexOf(QLatin1Char('?'));
    if (mark < 0)
        return refuse(QStringLiteral("The storage access address holds no query."));
    const QString query = accessUrl.mid(mark + 1).section(QLatin1Char('?'), 0, 0);
    if (query.trimmed().isEmpty())
        return refuse(QStringLiteral("The storage access address holds an empty query."));
    const QStringList parameters = query.split(QStringLiteral("&amp;"));
    if (parameters.size() == 2 || parameters.size() == 3)
        return refuse(QStringLiteral("The storage access address holds %1 parameters; one, or four and more, "
                                     "are expected.")
                          .arg(parameters.size()));
    return parameters;
}

QString BlobTransfer::fullQuery(const QStringList &parameters)
{
    if (parameters.size() == 1)
        return parameters.first();
    return parameters.mid(0, 4).join(QLatin1Char('&'));
}

QUrl BlobTransfer::blobAddress(const QUrl &endpoint, const QString &container, const QString &blob, int part,
                               const QString &query)
{
    QString base = endpoint.toString(QUrl::FullyEncoded);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QString name = part >= 1 ? blob + QString::number(part) : blob;
    return QUrl(QStringLiteral("%1/%2/%3?%4").arg(base, container, name, query), QUrl::StrictMode);
}

int BlobTransfer::partCountForSize(qint64 size)
{
    if (size <= PartSize)
        return 1;
    return int((size + PartSize - 1) / PartSize);
}

BlobResponse BlobTransfer::send(const QByteArray &method, const QUrl &url,
                                const QList<QPair<QByteArray, QByteArray>> &headers, QByteArrayView body,
                                QIODevice *sink, int timeoutSeconds, const Admission &admit)
{
    BlobResponse response;
    if (!url.isValid()) {
        response.transportError = true;
        response.errorString = QStringLiteral("The storage address is not valid.");
        return response;
    }
    QNetworkAccessManager manager;
    manager.setAutoDeleteReplies(false);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(std::max(1, timeoutSeconds) * 1000);
    for (const auto &[field, value] : headers)
        request.setRawHeader(field, value);
    // The body is read from the caller's bytes where they are.
    QByteArray view = QByteArray::fromRawData(body.data(), body.size());
    QBuffer buffer(&view);
    buffer.open(QIODevice::ReadOnly);
    // A HEAD goes as HEAD: as a custom verb the reply would wait for the body its Content-Length names, which
    // never comes, until the storage closes the connection or the time-out ends it.
    QNetworkReply *reply =
        method == "HEAD" ? manager.head(request) : manager.sendCustomRequest(request, method, &buffer);
    std::unique_ptr<QNetworkReply> owner(reply);
    // At most this much waits in memory before it is written on.
    reply->setReadBufferSize(4 * 1024 * 1024);
    bool toSink = false;
    bool sinkFailed = false;
    QString refused;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        toSink = sink && status >= 200 && status < 300;
        bool known = false;
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (toSink && admit && known && refused.isEmpty()) {
            refused = admit(length);
            if (!refused.isEmpty()) {
                toSink = false;
                reply->abort();
            }
        }
    });
    const auto take = [&] {
        const QByteArray chunk = reply->readAll();
        response.received += chunk.size();
        if (!toSink)
            response.body += chunk;
        else if (!sinkFailed && sink->write(chunk) != chunk.size())
            sinkFailed = true;
    };
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    take();
    response.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    for (const auto &pair : reply->rawHeaderPairs())
        response.headers.append(pair);
    // An HTTP answer of any status is an answer; no status means none came.
    if (response.statusCode == 0) {
        response.transportError = true;
        response.errorString = reply->errorString();
    }
    if (!refused.isEmpty()) {
        response.transportError = true;
        response.errorString = refused;
    } else if (sinkFailed) {
        response.transportError = true;
        response.errorString =
            QStringLiteral("The downloaded bytes could not be written: %1").arg(sink->errorString());
    }
    return response;
}

BlobResponse BlobTransfer::putBlockBlob(const QUrl &url, QByteArrayView bytes)
{
    return send("PUT", url,
                {{"x-ms-blob-type", "BlockBlob"},
                 {"Content-Length", QByteArray::number(bytes.size())},
                 {"Content-Type", "application/octet-stream"}},
                bytes);
}

BlobTransferResult BlobTransfer::uploadFile(const QUrl &endpoint, const QString &container,
                                            const QString &blob, const QStringList &parameters,
                                            QByteArrayView bytes, const Progress &progress, bool inParts)
{
    if (isMainThread())
        return failed(MainThreadRefusal);
    const QString query = fullQuery(parameters);
    const int count = inParts ? partCountForSize(bytes.size()) : 1;
    for (int n = 1; n <= count; ++n) {
        if (count >= 2 && progress)
            progress(n, count);
        const qint64 from = qint64(n - 1) * PartSize;
        const QByteArrayView slice =
            count == 1 ? bytes : bytes.sliced(from, std::min(PartSize, bytes.size() - from));
        const BlobResponse sent =
            putBlockBlob(blobAddress(endpoint, container, blob, count == 1 ? 0 : n, query), slice);
        if (!sent.succeeded())
            return failed(sent.failureText(), n - 1);
    }
    BlobTransferResult result;
    result.ok = true;
    result.partCount = count;
    result.bytes = bytes.size();
    return result;
}

BlobTransferResult BlobTransfer::downloadFile(const QUrl &endpoint, const QString &container,
                                              const QString &blob, const QStringList &parameters,
                                              int partCount, const QString &destination,
                                              const Progress &progress)
{
    if (isMainThread())
        return failed(MainThreadRefusal);
    const QString query = fullQuery(parameters);
    // Written beside the destination and put in its place only once every part is in: a failed download
    // leaves whatever was there.
    QSaveFile file(destination);
    if (!file.open(QIODevice::WriteOnly))
        return failed(QStringLiteral("%1 cannot be written: %2").arg(destination, file.errorString()));
    const int count = std::max(1, partCount);
    // A part the disk has no room for is not begun, and a write the disk runs out of room for says so:
    // either way nothing is put in the destination's place.
    const QString folder = QFileInfo(destination).absolutePath();
    const auto noRoom = [&folder](qint64 needed) -> QString {
        QStorageInfo disk(folder);
        disk.refresh();
        if (!disk.isValid() || disk.bytesAvailable() >= needed)
            return {};
        const QLocale locale;
        return QStringLiteral("There is not enough room on the disk: the download needs %1 in “%2”, where "
                              "%3 are free.")
            .arg(locale.formattedDataSize(needed), QDir::toNativeSeparators(folder),
                 locale.formattedDataSize(disk.bytesAvailable()));
    };
    BlobTransferResult result;
    DownloadSink sink(file);
    for (int n = 1; n <= count; ++n) {
        if (progress)
            progress(n, count);
        const BlobResponse got =
            send("GET", blobAddress(endpoint, container, blob, count >= 2 ? n : 0, query), {}, {}, &sink,
                 TimeoutSeconds, noRoom);
        if (!got.succeeded()) {
            QString why = got.failureText();
            bool known = false;
            const qint64 expected = got.header("Content-Length").toLongLong(&known);
            if (file.error() != QFileDevice::NoError && known) {
                // What was written of the part is on the disk already: the rest is what was missing.
                if (const QString full = noRoom(expected - file.pos() + result.bytes); !full.isEmpty())
                    why = full;
            }
            file.cancelWriting();
            return failed(why, n - 1);
        }
        bool known = false;
        const qint64 expected = got.header("Content-Length").toLongLong(&known);
        if (known && expected != got.received) {
            file.cancelWriting();
            return failed(QStringLiteral("Part %1 of %2 arrived with %3 of its %4 bytes.")
                              .arg(n)
                              .arg(count)
                              .arg(got.received)
                              .arg(expected),
                          n - 1);
        }
        result.bytes += got.received;
    }
    if (!file.commit())
        return failed(QStringLiteral("%1 cannot be written: %2").arg(destination, file.errorString()), count);
    result.ok = true;
    result.partCount = count;
    return result;
}
