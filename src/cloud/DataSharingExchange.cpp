/*
 * Exchanges a production's changes with a scheduling service: it sends local change batches and
 * applies the others' batches, publishes the whole file, or uploads a new copy of it. The three
 * entry points run their requests on a worker thread through runExchange, return to the main
 * thread with onMain for database work, and hand one Outcome to the caller's callback there. File
 * contents go through blob storage: a request opens access to a freshly named container, the blobs
 * are moved, and a further request has the service process or clean up what lies there. The
 * production row keeps the number of the last batch downloaded, which decides what the next
 * download asks for. Sending comes before downloading, and a batch has to be recorded as taken in
 * before the next one is prepared.
 */
#include "cloud/DataSharingExchange.h"

#include "cloud/BlobTransferTask.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/SchedulingDatabaseTables.h"
#include "platform/data/records/Participant.h"
#include "platform/data/requests/BlobTransfer.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "platform/data/sharing/ChangeBatch.h"
#include "platform/data/sharing/ChangeBatchApply.h"
#include "platform/data/sharing/ChangeBatchUpload.h"
#include "platform/util/StringCipher.h"
#include "platform/util/StringUtil.h"
#include "script/ScriptPartMatcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QThread>
#include <QUuid>

#include <algorithm>

namespace {

using Outcome = DataSharingExchange::Outcome;

// Names the containers and blobs of a transfer. A new random name per call keeps two attempts from
// meeting in the same container.
QString lowerUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

// Runs `fn` on the main thread and waits for it. It is the exchange's own bookkeeping in the file, written
// while the production takes no changes from its windows.
void onMain(const std::function<void()> &fn)
{
    // The write permission is created inside the lambda, so it exists on the main thread, lasts as
    // long as `fn` runs, and covers both ways of calling below.
    const auto allowed = [&fn] {
        const WritesAllowed exchange;
        fn();
    };
    // A blocking queued call from the main thread to itself would wait for an event loop that
    // can't turn, so here the function is called directly.
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
        allowed();
        return;
    }
    // The caller sleeps until `fn` has run, which is what lets the lambdas passed in capture the
    // worker's locals by reference and fill them. An exception in `fn` would surface on the main
    // thread and not in the waiting worker, so a caller that expects one catches it inside `fn`
    // and carries the text out.
    QMetaObject::invokeMethod(QCoreApplication::instance(), allowed, Qt::BlockingQueuedConnection);
}

// How long each request of the exchange waits for its answer, in seconds. The service answers the requests
// that take a file in or hand one out only once it has copied the file, which for a large production or a
// long backlog takes many minutes.
int waitFor(const QString &selector)
{
    static const QHash<QString, int> waits{
        {QStringLiteral("prepareToPublish"), 120},
        {QStringLiteral("parsePublishedFile"), 600},
        {QStringLiteral("prepareToSendUpdate"), 200},
        {QStringLiteral("parseUpdateFile"), 1000},
        {QStringLiteral("requestUpdatesFast"), 6000},
        {QStringLiteral("doneDownloadingUpdates"), 6000},
        {QStringLiteral("prepareToUploadNewCopyOfFile"), 120},
        {QStringLiteral("newCopyOfFileUploaded"), 600},
    };
    // A selector without an entry gets the default timeout of URLRequest, so a new long-running
    // request needs its own line in the table.
    return waits.value(selector, URLRequest::DefaultTimeoutSeconds);
}

// Looks the operation up by its selector, builds the request and blocks until the reply or the
// timeout. With waits of up to 6000 seconds it belongs on the exchange's thread, not on the main
// one.
ServiceReply ask(const QString &selector, const QVariantMap &values)
{
    // The result is dereferenced below, so `selector` has to name an operation of the scheduling
    // service's table.
    const ServiceOperation *operation = findServiceOperation(schedulingServiceOperations(), selector);
    std::optional<URLRequest> request = QXScheduleRequests::requestForOperation(selector, values);
    if (request)
        request->setTimeoutInterval(waitFor(selector));
    return QXScheduleRequests::sendSynchronously(request, operation->resultElement());
}

// The words of a failure: the service's reason after "Failure|", or why no answer came.
QString reasonOf(const ServiceReply &reply)
{
    // "Failure|" is 8 characters long, so "Failure|No access" gives "No access".
    return reply.readable() ? reply.text().mid(8) : reply.problem();
}

QString deviceOf(const DataSharingExchange::Account &account)
{
    // The account's own device ID wins; the one stored in the user defaults stands in when the
    // account has none.
    return account.deviceID.isEmpty() ? UserDefaults::standard().stringForKey(QXScheduleSystemDeviceID)
                                      : account.deviceID;
}

// `values` of a request that acts for the account, with its user UUID and device.
QVariantMap asSignedIn(const DataSharingExchange::Account &account, QVariantMap values)
{
    // `values` is the function's own copy, and insert replaces a key that is already there, so a
    // user UUID or device passed in by the caller gives way to the account's.
    const UserDefaults &defaults = UserDefaults::standard();
    values.insert(QXSOAPScheduleSystemUserUUID, account.userUUID.isEmpty()
                                                    ? defaults.stringForKey(QXScheduleSystemUserUUID)
                                                    : account.userUUID);
    values.insert(QXSOAPDeviceID, deviceOf(account));
    return values;
}

// The storage access the service opens on `container` for one upload of the production (`selector` names
// which); nothing when it refused, with its reply in `refusal`.
std::optional<QStringList> openUpload(const QString &selector, const DataSharingExchange::Account &account,
                                      const QString &productionUUID, const QString &container,
                                      QString *refusal)
{
    const ServiceReply prepared = ask(selector, {{QXSOAPLogin, account.login},
                                                 {QXSOAPPassword, account.password},
                                                 {QXSOAPProductionUUID, productionUUID},
                                                 {QXSOAPContainerName, container}});
    *refusal = prepared.text();
    return prepared.hasNoFailure() ? BlobTransfer::accessQueryParameters(prepared.text(), refusal)
                                   : std::nullopt;
}

// Each episode's latest script revision (the last imported), by episode UUID.
QHash<QString, QString> latestScriptRevisions(Database &db)
{
    QHash<QString, QString> latest;
    // The rows come in ascending import order and a later insert replaces the earlier one under
    // the same episode. With revision A at order 1 and B at order 2, the episode ends up with B.
    // Without the ORDER BY the winner would be arbitrary.
    Statement rows = db.prepare(QStringLiteral("SELECT EpisodeUUID, ScriptRevisionUUID FROM tblScriptRevision"
                                               " WHERE DeletedFlag = 0 ORDER BY ImportOrder"));
    while (rows.step())
        latest.insert(rows.text(0), rows.text(1));
    return latest;
}

// Leaves `ok` untouched: the paths that succeed set it to true themselves.
Outcome failed(const QString &title, const QString &message)
{
    Outcome outcome;
    outcome.title = title;
    outcome.message = message;
    return outcome;
}

// The address is appended directly and followed by a full stop, so `text` has to end with a space,
// as in "Please contact ".
QString pleaseContact(const QString &text)
{
    return text + DataSharingExchange::supportAddress() + QLatin1Char('.');
}

// Runs the exchange's `work` on a thread of its own and `done` on the main thread with its outcome.
void runExchange(QObject *context, std::function<Outcome()> work, const DataSharingExchange::Done &done)
{
    // The context may be destroyed while the exchange runs. The work does not look at the guard
    // and goes on to its end; what falls away is the call of `done`.
    QPointer<QObject> guard(context);
    QThread *thread = QThread::create([guard, work = std::move(work), done] {
        Outcome outcome;
        // An exception that left the thread's function would end the program, so it becomes a
        // failed outcome and the caller still hears of it.
        try {
            outcome = work();
        } catch (const std::exception &error) {
            outcome = failed(QStringLiteral("Data Sharing"), QString::fromUtf8(error.what()));
        }
        // Posted to the application object, which outlives the context. The guard is tested inside
        // the posted call, on the main thread, right before `done` is used.
        postToMainThread(QCoreApplication::instance(), [guard, done, outcome] {
            if (guard && done)
                done(outcome);
        });
    });
    // Nobody keeps the pointer or waits for the thread, so the thread object deletes itself once
    // it has finished.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void show(const DataSharingExchange::Progress &progress, const QString &step)
{
    // Both values are copied into the posted call, which may run after this function has returned.
    // The worker does not wait for the text to be shown.
    if (progress)
        postToMainThread(QCoreApplication::instance(), [progress, step] { progress(step); });
}

// The others' batches since the production's last download, applied.
Outcome download(const std::shared_ptr<Production> &production, const DataSharingExchange::Account &account,
                 qint64 lastUploaded, const DataSharingExchange::Progress &progress)
{
    show(progress,
         QStringLiteral("Requesting changes from server.\nThis process could take several minutes..."));
    QString productionUUID;
    qint64 lastDownloaded = 0;
    // Both values are read in one visit to the main thread, so they belong to the same state of
    // the file.
    onMain([&] {
        productionUUID = production->productionUUID();
        lastDownloaded =
            production->database()
                ->scalar(QStringLiteral("SELECT LastDataSharingBatchIDDownloaded FROM tblProduction"))
                .toLongLong();
    });
    // Zero means that this run has sent no batch. The last downloaded number then stands in: with
    // 41 downloaded and nothing sent, the request carries 41 twice; after sending batch 45 it
    // carries 45 and 41.
    if (lastUploaded == 0)
        lastUploaded = lastDownloaded;
    // The names are chosen here and given to the service, which places the download under them.
    // The container's name is needed again for the cleanup request at the end.
    const QString container = lowerUuid();
    const QString blob = lowerUuid();
    const ServiceReply updates = ask(QStringLiteral("requestUpdatesFast"),
                                     {{QXSOAPLogin, account.login},
                                      {QXSOAPPassword, account.password},
                                      {QXSOAPProductionUUID, productionUUID},
                                      {QXSOAPLastUploadedBatchID, QString::number(lastUploaded)},
                                      {QXSOAPLastDownloadedBatchID, QString::number(lastDownloaded)},
                                      {QXSOAPContainerName, container},
                                      {QXSOAPBlobName, blob},
                                      {QXSOAPDeviceID, deviceOf(account)}});
    // An empty reply counts as a failure too, since the fields read below would all be missing.
    if (!updates.hasNoFailure() || updates.text().isEmpty())
        return failed(
            QStringLiteral("Download File"),
            QStringLiteral("Unable to complete the downloading process due to: %1").arg(reasonOf(updates)));
    Outcome outcome;
    outcome.lastUploaded = lastUploaded;
    if (updates.field(1) == QLatin1String("-60063")) {
        // Nothing of the others': the file has seen every batch up to its own last one.
        onMain([&] {
            // The condition keeps the number from moving back: a stored 41 becomes 45 when batch
            // 45 was sent, while a stored 50 stays. Without this step the next request would start
            // from the old number again.
            production->database()->execute(
                QStringLiteral("UPDATE tblProduction SET LastDataSharingBatchIDDownloaded = ?1 WHERE"
                               " LastDataSharingBatchIDDownloaded < ?1"),
                {lastUploaded});
            // The statement above writes to the table past the production object, which is
            // therefore brought back to the stored row.
            production->revertToStoredRow();
        });
        outcome.ok = true;
        return outcome;
    }
    show(progress,
         QStringLiteral("Downloading data from server.\nThis process could take several minutes..."));
    QString error;
    // In a reply that carries changes, field 1 holds the storage access, field 2 the batch number
    // of the download, field 3 how many batches still wait and field 4 the list of the batches.
    const auto parameters = BlobTransfer::accessQueryParameters(updates.field(1), &error);
    if (!parameters)
        return failed(QStringLiteral("Download File"),
                      QStringLiteral("Unable to complete the downloading process due to: %1").arg(error));
    const QUrl endpoint = BlobTransfer::dataSharingStorageEndpoint();
    const QString path = QDir::temp().filePath(blob);
    // Fetches one blob of the container into memory by way of a temporary file. The calls share
    // one path, so they have to run one after another, and the file is removed after it has been
    // read.
    const auto fetch = [&](const QString &name, QByteArray *bytes) {
        const BlobTransferResult got =
            BlobTransfer::downloadFile(endpoint, container, name, *parameters, 1, path);
        if (!got.ok) {
            error = got.error;
            return false;
        }
        QFile file(path);
        const bool read = file.open(QIODevice::ReadOnly);
        *bytes = read ? file.readAll() : QByteArray();
        // Closed before the removal, since Windows does not delete a file that is still open.
        file.close();
        QFile::remove(path);
        return read;
    };
    QByteArray text;
    if (!fetch(blob, &text))
        return failed(QStringLiteral("Download File"),
                      QStringLiteral("Unable to complete the downloading process due to: %1").arg(error));
    const auto changes = ChangeBatch::readDownloadBatch(QString::fromUtf8(text), &error);
    if (!changes)
        return failed(QStringLiteral("Download File"),
                      QStringLiteral("Unable to complete the downloading process due to: %1").arg(error));
    // The attachments are fetched in full before the database is touched, so a download that
    // breaks off halfway leaves the production as it was and can be asked for again.
    QHash<QString, QByteArray> contents;
    for (const QString &name : ChangeBatch::attachmentContentBlobs(*changes)) {
        QByteArray bytes;
        if (!fetch(name, &bytes))
            return failed(QStringLiteral("Download File"),
                          QStringLiteral("Unable to complete the downloading process due to: %1").arg(error));
        contents.insert(name, bytes);
    }
    ChangeBatchApplyResult applied;
    const qint64 batchNumber = updates.field(2).toLongLong();
    // The batches of the download, each with its number, how many changes are its own and its sender.
    QList<DownloadedBatch> batches;
    // Batches are separated by ';' and their parts by ':'. The text "12:3:x;13:1:y" gives batch 12
    // with three changes from the sender in x and batch 13 with one from the sender in y. A
    // segment without exactly three parts is passed over, and a sender that can't be decrypted
    // becomes an empty name.
    for (const QString &segment : updates.field(4).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = segment.split(QLatin1Char(':'));
        if (parts.size() == 3)
            batches.append({parts.at(0).toLongLong(), parts.at(1).toInt(),
                            stringWithDecryption(parts.at(2)).value_or(QString())});
    }
    QList<SetAsideBatch> setAside;
    // Comparing, applying and relinking share one visit to the main thread, so no edit made in a
    // window can fall between the revisions noted before and those found after.
    onMain([&] {
        const QHash<QString, QString> latestBefore = latestScriptRevisions(*production->database());
        const int revisions =
            SchedulingDatabaseTables::tableNumberForTable(QStringLiteral("tblScriptRevision"));
        // An inserted script revision is the sole case in which breakdown links are moved, so a
        // download without one skips the second query and the comparison.
        const bool revisionArrives =
            std::any_of(changes->cbegin(), changes->cend(), [revisions](const ChangeBatch::Change &change) {
                return change.type == QLatin1String("I") && change.table == revisions;
            });
        applied = applyDownloadedBatches(
            *production->database(), *changes, batches, contents, batchNumber, &setAside,
            [&progress](int n, int count) {
                // Called directly and not through show(), because this callback already runs on
                // the main thread; a posted text would wait until the whole batch is through.
                if (progress)
                    progress(QStringLiteral("Processing %1 of %2 records.\nThis "
                                            "process could take several minutes...")
                                 .arg(n)
                                 .arg(count));
            },
            [&] {
                // A script revision that arrived and is now an episode's latest takes the breakdown links
                // over from the one before it, in the same transaction.
                if (!revisionArrives)
                    return;
                const QHash<QString, QString> latestAfter = latestScriptRevisions(*production->database());
                for (auto it = latestAfter.constBegin(); it != latestAfter.constEnd(); ++it) {
                    // An episode that had no revision before gives an empty string and is skipped,
                    // as there are no links to take over. One whose latest went from A to B is
                    // relinked from A to B, and one that still has A is left alone.
                    const QString before = latestBefore.value(it.key());
                    if (!before.isEmpty() && before != it.value())
                        ScriptPartMatcher::relinkBreakdownToRevision(*production, before, it.value());
                }
            });
        production->revertToStoredRow();
    });
    // Returns before the cleanup request, so the service is not told that this download is done
    // when its changes are not in the file.
    if (!applied.ok)
        return failed(
            QStringLiteral("Download File"),
            QStringLiteral("Unable to complete the downloading process due to: %1").arg(applied.error));
    show(progress, QStringLiteral("Requesting server cleanup..."));
    const ServiceReply cleaned = ask(QStringLiteral("doneDownloadingUpdates"),
                                     asSignedIn(account, {{QXSOAPContainerName, container}}));
    outcome.applied = applied.applied;
    outcome.scriptRevisionInserted = applied.scriptRevisionInserted;
    // A download carries batches up to a size; the service says how many more wait.
    outcome.batchesWaiting = updates.field(3).toInt();
    QStringList asideTexts;
    for (const SetAsideBatch &aside : std::as_const(setAside))
        asideTexts << QStringLiteral(
                          "The changes of batch %1 from %2 could not be applied and were set aside: %3")
                          .arg(aside.number)
                          .arg(aside.sender.isEmpty() ? QStringLiteral("another participant") : aside.sender,
                               aside.error);
    outcome.setAside = asideTexts;
    // The changes are already in the file, so a failed cleanup leaves the outcome a success and
    // adds a message. That message also keeps downloadAll from asking for another download.
    if (!cleaned.hasNoFailure() || cleaned.text().isEmpty()) {
        outcome.title = QStringLiteral("Download Changes");
        outcome.message =
            pleaseContact(QStringLiteral("Unable to finalize server cleanup but your file has been "
                                         "successfully downloaded. Please contact "));
    }
    outcome.ok = true;
    return outcome;
}

// Downloads one after another while the service holds more back, each applied and counted before the next
// is asked for; it stops at a failure, or when a download brought the file no further.
Outcome downloadAll(const std::shared_ptr<Production> &production,
                    const DataSharingExchange::Account &account, qint64 lastUploaded,
                    const DataSharingExchange::Progress &progress)
{
    Outcome total = download(production, account, lastUploaded, progress);
    // Collected apart from `total`, which is replaced by each further download's outcome and would
    // lose the earlier texts.
    QStringList setAside = total.setAside;
    while (total.ok && total.batchesWaiting > 0 && total.message.isEmpty()) {
        // The stored number is read before and after the download to see whether it moved.
        qint64 before = 0;
        onMain([&] {
            before =
                production->database()
                    ->scalar(QStringLiteral("SELECT LastDataSharingBatchIDDownloaded FROM tblProduction"))
                    .toLongLong();
        });
        Outcome next = download(production, account, lastUploaded, progress);
        // The newest outcome replaces the total, so the sums so far are added to it first: 120
        // changes and then 30 make 150. Its number of waiting batches stays its own, as the loop
        // goes by the latest answer.
        next.applied += total.applied;
        next.scriptRevisionInserted = next.scriptRevisionInserted || total.scriptRevisionInserted;
        qint64 after = 0;
        onMain([&] {
            after = production->database()
                        ->scalar(QStringLiteral("SELECT LastDataSharingBatchIDDownloaded FROM tblProduction"))
                        .toLongLong();
        });
        total = next;
        setAside += next.setAside;
        // If the number stood at 41 and still does, the next request would be the same as this
        // one. Without this check, a service that keeps reporting waiting batches would hold the
        // loop forever.
        if (after <= before)
            break;
    }
    // What was set aside is told once the download is through.
    if (total.ok && !setAside.isEmpty() && total.message.isEmpty()) {
        total.title = QStringLiteral("Download Changes");
        total.message = setAside.join(QLatin1Char('\n'));
    }
    return total;
}

} // namespace

QString DataSharingExchange::supportAddress()
{
    // An address stored in the user defaults replaces the built-in one.
    const QString address = UserDefaults::standard().stringForKey(QStringLiteral("KORVANESupportAddress"));
    return address.isEmpty() ? QStringLiteral("support@korvane.app") : address;
}

void DataSharingExchange::exchangeChanges(const std::shared_ptr<Production> &production,
                                          const Account &account, QObject *context, const Progress &progress,
                                          const Done &done)
{
    // The lambda holds its own shared pointer, so the production stays alive until the exchange is
    // through, even if its windows let go of it.
    runExchange(
        context,
        [production, account, progress]() -> Outcome {
            // Stays 0 when there was nothing to send, which download() takes as the sign to use
            // the last downloaded number.
            qint64 lastUploaded = 0;
            // Sends one batch per pass until a prepared batch has no rows. Any failure returns at
            // once, so the download below starts after the local changes have gone out.
            for (;;) {
                show(progress,
                     QStringLiteral("Processing a batch of records.\nThis process could take several "
                                    "minutes..."));
                PreparedChangeBatch batch;
                QString productionUUID;
                QString participantUUID;
                QString error;
                onMain([&] {
                    // Caught here, on the main thread, and passed to the worker as text, because
                    // the exception would not reach the worker by itself.
                    try {
                        batch = ChangeBatchUpload::prepareNextBatch(*production);
                    } catch (const std::exception &e) {
                        error = QString::fromUtf8(e.what());
                    }
                    productionUUID = production->productionUUID();
                    const auto user = production->currentUser();
                    participantUUID = user ? user->participantUUID() : QString();
                });
                if (!error.isEmpty())
                    return failed(QStringLiteral("Send File Updates"), error);
                if (batch.rows == 0)
                    break;
                // Reports the batch as not taken in before failing. It is for cases where the
                // service certainly has not accepted the batch: no access, a failed upload or an
                // explicit refusal. A missing answer must not come through here, as the batch may
                // have been accepted.
                const auto refused = [&](const QString &title, const QString &message) {
                    onMain([&] { ChangeBatchUpload::batchNotTakenIn(*production, batch.batchUUID); });
                    return failed(title, message);
                };
                const QString container = lowerUuid();
                const QString blob = lowerUuid();
                const auto parameters = openUpload(QStringLiteral("prepareToSendUpdate"), account,
                                                   productionUUID, container, &error);
                if (!parameters)
                    return refused(QStringLiteral("Send File Updates"),
                                   pleaseContact(QStringLiteral(
                                       "Unable to prepare to upload the data updates. Please contact ")));
                show(progress,
                     QStringLiteral(
                         "Uploading encrypted file to server.\nThis process could take several minutes..."));
                const QUrl endpoint = BlobTransfer::dataSharingStorageEndpoint();
                BlobTransferResult sent = BlobTransfer::uploadFile(endpoint, container, blob, *parameters,
                                                                   batch.text.toUtf8(), {}, false);
                // The attachments follow the change text into the same container, each under its
                // own key. The test of `sent.ok` ends the loop at the first failure, so the error
                // reported below is that of the upload that failed.
                for (auto it = batch.contents.constBegin(); sent.ok && it != batch.contents.constEnd(); ++it)
                    sent = BlobTransfer::uploadFile(endpoint, container, it.key(), *parameters, it.value(),
                                                    {}, false);
                if (!sent.ok)
                    return refused(
                        QStringLiteral("Send File Updates"),
                        pleaseContact(
                            QStringLiteral("Unable to upload the data updates (%1). Please contact ")
                                .arg(sent.error)));
                show(progress,
                     QStringLiteral(
                         "Notifying server to process uploaded data file.\nThis process could take several "
                         "minutes..."));
                const ServiceReply parsed = ask(QStringLiteral("parseUpdateFile"),
                                                asSignedIn(account, {{QXSOAPProductionUUID, productionUUID},
                                                                     {QXSOAPBatchUUID, batch.batchUUID},
                                                                     {QXSOAPParticipantUUID, participantUUID},
                                                                     {QXSOAPContainerName, container},
                                                                     {QXSOAPBlobName, blob}}));
                // Tested before the refusal below because the two end differently: silence keeps
                // the batch's marks, a refusal gives the batch back.
                if (!parsed.readable() || parsed.text().isEmpty()) {
                    // No answer: the rows stay marked and go again under the same UUID, which the service
                    // takes in once.
                    return failed(QStringLiteral("Parse Updates"),
                                  pleaseContact(QStringLiteral(
                                      "Server was unable to parse the updates. Please contact ")));
                }
                if (!parsed.hasNoFailure())
                    return refused(QStringLiteral("Parse Updates"),
                                   pleaseContact(QStringLiteral(
                                       "Server was unable to parse the updates. Please contact ")) +
                                       QLatin1Char('\n') + parsed.field(2));
                lastUploaded = parsed.field(1).toLongLong();
                // Recorded before the next pass prepares its batch, so that the rows just accepted
                // are not picked up again. The number of the last batch is the one handed to the
                // download.
                onMain([&] { ChangeBatchUpload::batchTakenIn(*production, batch.batchUUID, lastUploaded); });
            }
            return downloadAll(production, account, lastUploaded, progress);
        },
        done);
}

void DataSharingExchange::publishWholeFile(const std::shared_ptr<Production> &production,
                                           const QString &filePath, const Account &account, QObject *context,
                                           const Progress &progress, const Done &done)
{
    // The rows marked deleted go, and the log's rows count as sent: the whole file carries them.
    {
        // This block runs on the calling thread before the worker starts. Its braces end the write
        // permission and the transaction before any request goes out.
        const WritesAllowed publication;
        Database &db = *production->database();
        // The immediate kind takes SQLite's write lock at the start, so the steps below do not
        // first read and then find another writer in the way.
        Transaction transaction(db, Transaction::Kind::Immediate);
        // A table name can't be bound as a parameter, so it is put into the statement as a quoted
        // identifier. The names come from the program's own table list.
        for (const QString &table : SchedulingDatabaseTables::tablesList())
            db.execute(QStringLiteral("DELETE FROM \"%1\" WHERE DeletedFlag = 1").arg(table));
        // Rows with a ServerBatchID other than 0 keep their batch; the condition picks those that
        // have no server number yet.
        db.execute(
            QStringLiteral("UPDATE tblDataChangeLog SET BatchUUID = 'whole file', ServerBatchID = -1 WHERE"
                           " ServerBatchID = 0"));
        // Set before the upload, so that the bytes sent already carry the date. A failure later on
        // clears it again through `unpublished`.
        db.execute(QStringLiteral("UPDATE tblProduction SET PublishedDate = ?1"),
                   {dateStringForTransportingFromDate(QDateTime::currentDateTime())});
        transaction.commit();
        production->revertToStoredRow();
    }
    const QString productionUUID = production->productionUUID();
    const auto user = production->currentUser();
    const QString participantUUID = user ? user->participantUUID() : QString();
    runExchange(
        context,
        [production, filePath, account, progress, productionUUID, participantUUID]() -> Outcome {
            // Each failing path below returns through this, so that a file which did not reach the
            // service does not look published. It takes back the date alone; the removed rows and
            // the marks in the log stay, and another publication again carries the whole file.
            const auto unpublished = [&](const QString &message) {
                onMain([&] {
                    production->database()->execute(
                        QStringLiteral("UPDATE tblProduction SET PublishedDate = ''"));
                    production->revertToStoredRow();
                });
                return failed(QStringLiteral("Publish File"), message);
            };
            show(progress, QStringLiteral("Setting up the server..."));
            const QString container = lowerUuid();
            const QString blob = lowerUuid();
            // Asked directly and not through openUpload, because this request has one value more
            // than the other uploads.
            const ServiceReply prepared =
                ask(QStringLiteral("prepareToPublish"), {{QXSOAPLogin, account.login},
                                                         {QXSOAPPassword, account.password},
                                                         {QXSOAPProductionUUID, productionUUID},
                                                         {QXSOAPContainerName, container},
                                                         {QXSOAPUsingPrivateDatabase, QStringLiteral("N")}});
            QString error;
            const auto parameters = prepared.hasNoFailure()
                                        ? BlobTransfer::accessQueryParameters(prepared.text(), &error)
                                        : std::nullopt;
            if (!parameters)
                return unpublished(pleaseContact(
                    QStringLiteral("Unable to prepare to upload the initial file. Please contact ")));
            show(progress,
                 QStringLiteral(
                     "Uploading encrypted file to server.\nThis process could take several minutes..."));
            QByteArray bytes;
            onMain([&] {
                // What the file holds now, whole and consistent.
                production->database()->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
                QFile file(filePath);
                if (file.open(QIODevice::ReadOnly))
                    bytes = file.readAll();
            });
            const BlobTransferResult sent = BlobTransfer::uploadFile(
                BlobTransfer::dataSharingStorageEndpoint(), container, blob, *parameters, bytes, {}, false);
            // `bytes` stays empty when the file could not be opened, so an upload that went
            // through with nothing in it does not count as published.
            if (!sent.ok || bytes.isEmpty())
                return unpublished(
                    QStringLiteral("Unable to complete the publishing process due to: %1").arg(sent.error));
            show(progress, QStringLiteral("Notifying server to process uploaded data file.\nThis process "
                                          "could take several minutes..."));
            const ServiceReply parsed = ask(
                QStringLiteral("parsePublishedFile"),
                asSignedIn(account, {{QXSOAPProductionUUID, productionUUID},
                                     {QXSOAPBatchUUID, QUuid::createUuid().toString(QUuid::WithoutBraces)},
                                     {QXSOAPParticipantUUID, participantUUID},
                                     {QXSOAPContainerName, container},
                                     {QXSOAPBlobName, blob},
                                     {QXSOAPNumberOfFileParts, QStringLiteral("1")}}));
            if (!parsed.hasNoFailure() || parsed.text().isEmpty())
                return unpublished(QStringLiteral("Unable to complete the publishing process due to: %1")
                                       .arg(reasonOf(parsed)));
            Outcome outcome;
            outcome.lastUploaded = parsed.field(1).toLongLong();
            onMain([&] {
                // Set without a condition, unlike in download(): the published file holds
                // everything up to this batch, so later downloads start after it.
                production->database()->execute(
                    QStringLiteral("UPDATE tblProduction SET LastDataSharingBatchIDDownloaded = ?1"),
                    {outcome.lastUploaded});
                production->revertToStoredRow();
            });
            show(progress, QStringLiteral("Project Published Successfully!"));
            outcome.ok = true;
            return outcome;
        },
        done);
}

// The limits belong to the smaller unit: 1048576 bytes give "1024.00 KB" and one byte more gives
// "1.00 MB". Sizes under 1024 bytes are shown in KB as well, so 0 gives "0.00 KB" and 1536 gives
// "1.50 KB".
QString DataSharingExchange::fileSizeText(qint64 bytes)
{
    const auto text = [](double quotient, const char *unit) {
        // The quotient is rounded to single precision before it is formatted with two decimals.
        // QString::number ignores the locale, so the decimal sign is a point everywhere.
        return QStringLiteral("%1 %2").arg(QString::number(double(float(quotient)), 'f', 2),
                                           QLatin1String(unit));
    };
    if (bytes <= 1048576)
        return text(double(bytes) / 1024.0, "KB");
    if (bytes <= 1073741824)
        return text(double(bytes) / 1048576.0, "MB");
    return text(double(bytes) / 1073741824.0, "GB");
}

void DataSharingExchange::uploadWholeFileCopy(const std::shared_ptr<Production> &production,
                                              const QString &filePath, const Account &account,
                                              QObject *context, const Progress &progress, const Done &done)
{
    const QString productionUUID = production->productionUUID();
    runExchange(
        context,
        [production, filePath, account, progress, productionUUID]() -> Outcome {
            // One name serves both the temporary copy beside the production's file and the blob in
            // storage.
            const QString blob = lowerUuid();
            const QString copyPath =
                QStringLiteral("%1/%2.qxscheduler").arg(QFileInfo(filePath).absolutePath(), blob);
            // VACUUM INTO refuses a target that already exists with content, so the path is
            // cleared first.
            QFile::remove(copyPath);
            // The copy is made from the open connection, so the windows keep their records and the copy holds
            // one consistent state of the file, with the batch number it has seen.
            QString error;
            onMain([&] {
                show(progress, QStringLiteral(
                                   "Uploading %1 file to server.\nThis process could take several minutes...")
                                   .arg(fileSizeText(QFileInfo(filePath).size())));
                try {
                    // The path is bound as a parameter, so a quote character in a folder name
                    // needs no escaping.
                    production->database()->execute(QStringLiteral("VACUUM INTO ?1"), {copyPath});
                } catch (const std::exception &e) {
                    error = QString::fromUtf8(e.what());
                }
            });
            // Removes the copy on every way out of the work, exceptions included. It is set up
            // before the error check, so a copy that was begun and then failed goes as well.
            struct RemoveCopy {
                QString path;
                ~RemoveCopy() { QFile::remove(path); }
            } removeCopy{copyPath};
            if (!error.isEmpty()) {
                Outcome outcome;
                // Marks that the local copy failed before anything was asked of the service, so
                // the caller can tell this from a refused or broken upload.
                outcome.copyNotMade = true;
                outcome.message = error;
                return outcome;
            }
            const QString container = lowerUuid();
            // `error` is empty at this point and now takes the service's reply, which is the
            // message shown on refusal.
            const auto parameters = openUpload(QStringLiteral("prepareToUploadNewCopyOfFile"), account,
                                               productionUUID, container, &error);
            if (!parameters)
                return failed(QStringLiteral("Upload File"), error);
            QFile file(copyPath);
            const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            // Closed here so that the copy can be removed at the end on platforms that don't
            // delete open files.
            file.close();
            const BlobTransferResult sent = BlobTransfer::uploadFile(
                BlobTransfer::dataSharingStorageEndpoint(), container, blob, *parameters, bytes, {}, false);
            // An empty array means that the copy could not be read, and counts as a failure even
            // if the upload itself went through.
            if (!sent.ok || bytes.isEmpty())
                return failed(QStringLiteral("Upload File"), sent.error);
            const ServiceReply taken = ask(QStringLiteral("newCopyOfFileUploaded"),
                                           {{QXSOAPLogin, account.login},
                                            {QXSOAPPassword, account.password},
                                            {QXSOAPProductionUUID, productionUUID},
                                            {QXSOAPContainerName, container},
                                            {QXSOAPBlobName, blob},
                                            {QXSOAPNumberOfFileParts, QStringLiteral("1")}});
            if (!taken.hasNoFailure() || taken.text().isEmpty())
                return failed(QStringLiteral("Upload File"), taken.text());
            Outcome outcome;
            outcome.ok = true;
            // The service's reply is the message on success as well as on failure, so the caller
            // goes by `ok` to tell the two apart.
            outcome.message = taken.text();
            return outcome;
        },
        done);
}
