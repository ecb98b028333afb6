// Taking uploads in and cleaning up after transfers: an upload's blobs are copied into a container of the
// service's own before anything of them is read or recorded, so that what was checked is what is kept and
// served, and the upload's container goes (with every access query to it) the moment the take-in is
// recorded. Containers of transfers that were never finished are swept once their access has expired.

#include "service/KorvaneServiceHandler.h"
#include "service/ServiceReplies.h"

#include <QDateTime>
#include <QUuid>

using namespace ServiceReplies;

// Works in three steps: a row in the store, a private container in the storage, then the blobs one
// after the other. Each blob keeps its name, so recordCopy and parseUpdateFile can use the same
// names on the copy when they measure it again. The caller must either record the returned
// container or pass it to discardKept.
QString KorvaneServiceHandler::keepUpload(const QString &user, const QString &upload,
                                          const QStringList &blobs, const QString &purpose, QString *refusal)
{
    const QString kept = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
    {
        // The row is committed before the container exists: if the service stops during the
        // copying, the sweep still finds the name. The block ends the transaction here, so other
        // writers need not wait for the storage.
        WriteTransaction transaction(writeLock_, db());
        db().execute(QStringLiteral("INSERT INTO storage_containers (name, user_uuid, purpose, created)"
                                    " VALUES (?1, ?2, ?3, ?4)"),
                     {kept, user, purpose, now()});
        transaction.commit();
    }
    QString error;
    bool copied = blobs_.createPrivateContainer(kept, &error);
    // The first failure ends the loop, so `error` still holds the message of the step that failed.
    for (qsizetype i = 0; copied && i < blobs.size(); ++i)
        copied = blobs_.copyBlob(upload, blobs.at(i), kept, blobs.at(i), &error);
    if (!copied) {
        std::fprintf(stderr, "korvane-service: storage: %s\n", qPrintable(error));
        discardKept(kept);
        *refusal = failure(-60080, QStringLiteral("The storage could not keep the upload."));
        return {};
    }
    return kept;
}

void KorvaneServiceHandler::discardKept(const QString &kept)
{
    removeContainers({kept});
}

void KorvaneServiceHandler::closeUpload(const QString &upload)
{
    QString error;
    if (!blobs_.deleteContainer(upload, &error))
        std::fprintf(stderr, "korvane-service: storage: %s\n", qPrintable(error));
    WriteTransaction transaction(writeLock_, db());
    // With the purpose changed, uploadedBlobs no longer accepts this container ("batch:P" is
    // expected, 'taken' is found), so one upload cannot be taken in twice.
    db().execute(QStringLiteral("UPDATE storage_containers SET purpose = 'taken' WHERE name = ?1"), {upload});
    transaction.commit();
}

void KorvaneServiceHandler::removeContainers(const QStringList &containers)
{
    QStringList removed;
    for (const QString &container : containers) {
        QString error;
        // A row goes only if its container went. After a failed deletion the name stays in the
        // store, and the other containers are still tried.
        if (blobs_.deleteContainer(container, &error))
            removed.append(container);
        else
            std::fprintf(stderr, "korvane-service: storage: %s\n", qPrintable(error));
    }
    if (removed.isEmpty())
        return;
    WriteTransaction transaction(writeLock_, db());
    for (const QString &container : std::as_const(removed))
        db().execute(QStringLiteral("DELETE FROM storage_containers WHERE name = ?1"), {container});
    transaction.commit();
}

void KorvaneServiceHandler::endOpenTransfers(const QStringList &users, const QStringList &productions)
{
    QStringList open;
    for (const QString &user : users) {
        for (const QString &production : productions) {
            StoreQuery query =
                db().prepare(QStringLiteral("SELECT name FROM storage_containers WHERE"
                                            " user_uuid = ?1 AND purpose IN (?2, ?3, ?4, ?5)"));
            // These purposes carry the production's UUID. For production P, "batch:P" matches but
            // the plain "batch" of a kept copy does not, so changes already taken in survive the
            // removal of their sender.
            query.bindAll({user, QStringLiteral("batch:") + production, QStringLiteral("copy:") + production,
                           QStringLiteral("publish:") + production,
                           QStringLiteral("download:") + production});
            while (query.step())
                open.append(query.text(0));
        }
    }
    // Removal waits until the names are gathered, so no row is deleted under a running query.
    // Without users or productions the list is empty and nothing happens.
    removeContainers(open);
}

void KorvaneServiceHandler::sweepAbandonedContainers()
{
    // Created times are kept as ISO texts in UTC, which compare as the times do.
    const QString expired =
        QDateTime::currentDateTimeUtc().addSecs(-qint64(blobs_.config().expirySeconds)).toString(Qt::ISODate);
    QStringList abandoned;
    {
        // 'batch:%' needs the colon and so passes over kept copies, while 'download%' covers both
        // "download" and "download:" with a production.
        StoreQuery query = db().prepare(QStringLiteral(
            "SELECT name FROM storage_containers WHERE created < ?1 AND (purpose LIKE 'batch:%' OR"
            " purpose LIKE 'copy:%' OR purpose LIKE 'publish:%' OR purpose LIKE 'download%' OR"
            " purpose = 'backup-upload')"));
        // With an expiry of 3600 seconds and a sweep at 12:00:00, a container created at 10:59:59
        // is picked and one created at 11:00:00 stays.
        query.bindAll({expired});
        while (query.step())
            abandoned.append(query.text(0));
    }
    {
        // The service's own copies of take-ins that were never recorded (the service stopped mid-way).
        QStringList kept;
        {
            // Age alone does not condemn these, since recorded copies outlive the expiry. The
            // limit spares a recent take-in whose row exists but whose batch or copy is not
            // recorded yet.
            StoreQuery query =
                db().prepare(QStringLiteral("SELECT name FROM storage_containers WHERE created < ?1 AND "
                                            "purpose IN ('batch', 'copy', 'backup')"));
            query.bindAll({expired});
            while (query.step())
                kept.append(query.text(0));
        }
        // One mention in any of the three tables is enough to keep a container.
        const auto recorded = [this](const QString &container) {
            for (const QString &sql : {QStringLiteral("SELECT 1 FROM change_batches WHERE container = ?1"),
                                       QStringLiteral("SELECT 1 FROM productions WHERE copy_container = ?1"),
                                       QStringLiteral("SELECT 1 FROM backups WHERE container = ?1")}) {
                StoreQuery query = db().prepare(sql);
                query.bindAll({container});
                if (query.step())
                    return true;
            }
            return false;
        };
        for (const QString &container : std::as_const(kept))
            if (!recorded(container))
                abandoned.append(container);
    }
    removeContainers(abandoned);
    if (!abandoned.isEmpty())
        std::fprintf(stderr, "korvane-service: swept %lld abandoned transfers\n",
                     qlonglong(abandoned.size()));
}
