// The scheduling service's data sharing: registered productions and their creator, published whole-file
// copies, invitations and acceptances, contact changes, change batches with their server numbers and the
// project list. A production's data goes only to its creator or to a participant who accepted; a request that
// names a production for anyone else is refused before anything of it is read.

#include "platform/data/requests/ServiceKeys.h"
#include "platform/data/sharing/ChangeBatch.h"
#include "platform/util/StringCipher.h"
#include "service/KorvaneServiceHandler.h"
#include "service/ServiceReplies.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

using namespace ServiceReplies;

// Participant states as the app keeps them.
constexpr int Invited = 2;
constexpr int SharingData = 3;
constexpr int Accepted = 99;

QString value(const QVariantMap &values, const QString &key)
{
    return values.value(key).toString().trimmed();
}

const QString NotYours = QStringLiteral("The production is not shared with this account.");

// An attachment content's blob name: the app makes it a UUID.
bool isBlobName(const QString &name)
{
    static const QRegularExpression form(QStringLiteral("^[0-9A-Fa-f-]{36}$"));
    return form.match(name).hasMatch();
}

} // namespace

void KorvaneServiceHandler::createSharingTables()
{
    db().exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS productions ("
        " production_uuid TEXT PRIMARY KEY COLLATE NOCASE, title TEXT, creator_user_uuid TEXT NOT NULL "
        "COLLATE NOCASE,"
        " creator_participant_uuid TEXT COLLATE NOCASE, owner_first_name TEXT, owner_last_name TEXT,"
        " copy_container TEXT, copy_blob TEXT, copy_parts INTEGER NOT NULL DEFAULT 0, registered TEXT, "
        "published TEXT);"
        "CREATE TABLE IF NOT EXISTS production_participants ("
        " production_uuid TEXT NOT NULL COLLATE NOCASE, participant_uuid TEXT NOT NULL COLLATE NOCASE,"
        " first_name TEXT, last_name TEXT, email TEXT, email_key TEXT, title TEXT, status INTEGER NOT NULL,"
        " user_uuid TEXT COLLATE NOCASE, invited TEXT, accepted TEXT, last_downloaded INTEGER NOT NULL "
        "DEFAULT 0,"
        " PRIMARY KEY (production_uuid, participant_uuid));"
        "CREATE TABLE IF NOT EXISTS change_batches ("
        " batch_id INTEGER PRIMARY KEY AUTOINCREMENT, production_uuid TEXT NOT NULL COLLATE NOCASE,"
        " participant_uuid TEXT COLLATE NOCASE, user_uuid TEXT COLLATE NOCASE, batch_uuid TEXT,"
        " container TEXT NOT NULL, blob_name TEXT NOT NULL, whole_file INTEGER NOT NULL DEFAULT 0, created "
        "TEXT);"
        // The update check and the download read one production's batches after a number: through this
        // index, not a walk of every production's batches since then.
        "CREATE INDEX IF NOT EXISTS change_batches_production ON change_batches(production_uuid, "
        "batch_id);"));
}

QString KorvaneServiceHandler::productionRole(const QString &productionUUID, const QString &userUUID)
{
    if (userUUID.isEmpty())
        return {};
    {
        StoreQuery query = db().prepare(QStringLiteral(
            "SELECT 1 FROM productions WHERE production_uuid = ?1 AND creator_user_uuid = ?2"));
        query.bindAll({productionUUID, userUUID});
        if (query.step())
            return QStringLiteral("creator");
    }
    StoreQuery query =
        db().prepare(QStringLiteral("SELECT 1 FROM production_participants WHERE production_uuid = ?1 AND "
                                    "user_uuid = ?2 AND status IN (3, 5, 99)"));
    query.bindAll({productionUUID, userUUID});
    return query.step() ? QStringLiteral("participant") : QString();
}

// The account signed in by login and password that takes part in the production; empty with `refusal` set.
QString KorvaneServiceHandler::memberByPassword(const Request &request, QString *refusal, bool creatorOnly)
{
    *refusal = valuesShapeRefusal(request.values);
    if (!refusal->isEmpty())
        return {};
    const QString user = authenticatedAccount(request, refusal);
    if (user.isEmpty())
        return {};
    const QString role = productionRole(value(request.values, QXSOAPProductionUUID), user);
    if (role.isEmpty() || (creatorOnly && role != QLatin1String("creator"))) {
        *refusal = failure(-60060, NotYours);
        return {};
    }
    return user;
}

// The account named by user UUID and a device signed in to it that takes part in the production; empty with
// `refusal` set.
QString KorvaneServiceHandler::memberByDevice(const Request &request, const QString &userKey,
                                              QString *refusal, bool creatorOnly)
{
    const QString user = signedInAccount(request, userKey, MaxValueLength, refusal);
    if (user.isEmpty())
        return {};
    const QString role = productionRole(value(request.values, QXSOAPProductionUUID), user);
    if (role.isEmpty() || (creatorOnly && role != QLatin1String("creator"))) {
        *refusal = failure(-60060, NotYours);
        return {};
    }
    return user;
}

QString KorvaneServiceHandler::registerFileCreator(const Request &request)
{
    const QVariantMap &values = request.values;
    QString refusal;
    const QString user = signedInAccount(request, QXSOAPScheduleSystemUserUUID, MaxValueLength, &refusal);
    if (user.isEmpty())
        return refusal;
    const QString production = value(values, QXSOAPProductionUUID);
    if (production.isEmpty())
        return failure(-60011, QStringLiteral("The production has no UUID."));
    WriteTransaction transaction(writeLock_, db());
    {
        StoreQuery known = db().prepare(
            QStringLiteral("SELECT creator_user_uuid FROM productions WHERE production_uuid = ?1"));
        known.bindAll({production});
        if (known.step() && known.text(0).compare(user, Qt::CaseInsensitive) != 0)
            return failure(-60061, QStringLiteral("The production is registered to another account."));
    }
    db().execute(
        QStringLiteral(
            "INSERT INTO productions (production_uuid, title, creator_user_uuid,"
            " creator_participant_uuid, owner_first_name, owner_last_name, registered)"
            " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT(production_uuid) DO UPDATE SET"
            " title = ?2, creator_participant_uuid = ?4, owner_first_name = ?5, owner_last_name = ?6"),
        {production, value(values, QXSOAPProductionName), user, value(values, QXSOAPParticipantUUID),
         value(values, QXSOAPFileOwnerFirstName), value(values, QXSOAPFileOwnerLastName), now()});
    transaction.commit();
    return reply({});
}

QString KorvaneServiceHandler::openUploadForMember(const Request &request, const QString &purpose,
                                                   bool creatorOnly)
{
    QString refusal;
    const QString user = memberByPassword(request, &refusal, creatorOnly);
    if (user.isEmpty())
        return refusal;
    const QString address = openContainer(value(request.values, QXSOAPContainerName), user,
                                          purpose + value(request.values, QXSOAPProductionUUID),
                                          BlobStore::Access::Upload, &refusal);
    // The whole reply is the access address.
    return address.isEmpty() ? refusal : address;
}

QString KorvaneServiceHandler::prepareToPublish(const Request &request)
{
    return openUploadForMember(request, QStringLiteral("publish:"), true);
}

QString KorvaneServiceHandler::prepareToUploadNewCopyOfFile(const Request &request)
{
    return openUploadForMember(request, QStringLiteral("copy:"), false);
}

QString KorvaneServiceHandler::prepareToSendUpdate(const Request &request)
{
    return openUploadForMember(request, QStringLiteral("batch:"), false);
}

// The uploaded blob of a container the service opened for `purpose` on the production: its user, once every
// part is in the storage; empty with `refusal` set otherwise.
QString KorvaneServiceHandler::uploadedBlob(const Request &request, const QString &purpose, int parts,
                                            QString *refusal)
{
    *refusal = valuesShapeRefusal(request.values);
    if (!refusal->isEmpty())
        return {};
    const QString container = value(request.values, QXSOAPContainerName);
    const QString blob = value(request.values, QXSOAPBlobName);
    const auto owner = containerOwner(container);
    if (!owner || owner->second != purpose + value(request.values, QXSOAPProductionUUID)) {
        *refusal = failure(-60081, QStringLiteral("No upload of this production uses that container."));
        return {};
    }
    if (blob.isEmpty() || blob.contains(QLatin1Char('/')) || parts < 1 || parts > 10000) {
        *refusal =
            failure(-60082, QStringLiteral("The blob name or part count is not one the service takes."));
        return {};
    }
    for (int n = 1; n <= parts; ++n) {
        QString error;
        if (!blobs_.blobLength(container, parts == 1 ? blob : blob + QString::number(n), &error)) {
            *refusal =
                failure(-60082, QStringLiteral("Part %1 of %2 is not in the storage.").arg(n).arg(parts));
            return {};
        }
    }
    return owner->first;
}

QString KorvaneServiceHandler::recordCopy(const Request &request, const QString &purpose, int parts)
{
    QString refusal;
    const QString user = uploadedBlob(request, purpose, parts, &refusal);
    if (user.isEmpty())
        return refusal;
    const QString production = value(request.values, QXSOAPProductionUUID);
    const QString container = value(request.values, QXSOAPContainerName);
    QString oldContainer;
    qint64 batch = 0;
    {
        WriteTransaction transaction(writeLock_, db());
        StoreQuery old =
            db().prepare(QStringLiteral("SELECT copy_container FROM productions WHERE production_uuid = ?1"));
        old.bindAll({production});
        if (old.step())
            oldContainer = old.text(0);
        db().execute(
            QStringLiteral("UPDATE productions SET copy_container = ?1, copy_blob = ?2, copy_parts = ?3,"
                           " published = coalesce(published, ?4) WHERE production_uuid = ?5"),
            {container, value(request.values, QXSOAPBlobName), qint64(parts), now(), production});
        db().execute(QStringLiteral("UPDATE storage_containers SET purpose = 'copy' WHERE name = ?1"),
                     {container});
        db().execute(
            QStringLiteral("INSERT INTO change_batches (production_uuid, participant_uuid, user_uuid,"
                           " batch_uuid, container, blob_name, whole_file, created)"
                           " VALUES (?1, ?2, ?3, ?4, ?5, ?6, 1, ?7)"),
            {production, value(request.values, QXSOAPParticipantUUID), user,
             value(request.values, QXSOAPBatchUUID), container, value(request.values, QXSOAPBlobName),
             now()});
        batch = db().lastInsertRowId();
        transaction.commit();
    }
    // The copy it replaces is of no more use.
    if (!oldContainer.isEmpty() && oldContainer != container) {
        QString error;
        blobs_.deleteContainer(oldContainer, &error);
    }
    return reply({QString::number(batch)});
}

QString KorvaneServiceHandler::parsePublishedFile(const Request &request)
{
    return recordCopy(request, QStringLiteral("publish:"),
                      value(request.values, QXSOAPNumberOfFileParts).toInt());
}

QString KorvaneServiceHandler::newCopyOfFileUploaded(const Request &request)
{
    QString refusal;
    if (memberByPassword(request, &refusal, false).isEmpty())
        return refusal;
    return recordCopy(request, QStringLiteral("copy:"),
                      value(request.values, QXSOAPNumberOfFileParts).toInt());
}

// A batch is taken in once it was read whole and every attachment content it names is in the storage. The
// same batch sent again (its UUID already taken in) gets the number it got the first time.
QString KorvaneServiceHandler::parseUpdateFile(const Request &request)
{
    const QString production = value(request.values, QXSOAPProductionUUID);
    const QString batchUUID = value(request.values, QXSOAPBatchUUID);
    const QString container = value(request.values, QXSOAPContainerName);
    const auto takenIn = [&](bool sameContainer) -> std::optional<qint64> {
        StoreQuery known =
            db().prepare(QStringLiteral("SELECT batch_id FROM change_batches WHERE production_uuid = ?1 AND "
                                        "batch_uuid = ?2 AND (?3 = '' OR"
                                        " container = ?3)"));
        known.bindAll({production, batchUUID, sameContainer ? container : QString()});
        return known.step() ? std::optional(known.integer(0)) : std::nullopt;
    };
    // The answer was lost on the way: the same request again gets the same number.
    if (const auto number = batchUUID.isEmpty() ? std::nullopt : takenIn(true))
        return reply({QString::number(*number)});
    QString refusal;
    const QString user = uploadedBlob(request, QStringLiteral("batch:"), 1, &refusal);
    if (user.isEmpty())
        return refusal;
    if (batchUUID.isEmpty())
        return failure(-60011, QStringLiteral("The batch has no UUID."));
    if (const auto number = takenIn(false))
        return reply({QString::number(*number)});
    QString error;
    const std::optional<QByteArray> bytes =
        blobs_.blobBytes(container, value(request.values, QXSOAPBlobName), &error);
    if (!bytes)
        return failure(-60082, QStringLiteral("The batch file is not in the storage."));
    const auto changes = ChangeBatch::readUploadBatch(QString::fromUtf8(*bytes), &error);
    if (!changes)
        return failure(-60083, QStringLiteral("The batch file is not one the service reads: %1").arg(error));
    for (const QString &blob : ChangeBatch::attachmentContentBlobs(*changes)) {
        if (!isBlobName(blob) || !blobs_.blobLength(container, blob, &error))
            return failure(-60082,
                           QStringLiteral("An attachment content of the batch is not in the storage."));
    }
    WriteTransaction transaction(writeLock_, db());
    if (const auto number = takenIn(false))
        return reply({QString::number(*number)}); // taken in by a request that came at the same time
    db().execute(QStringLiteral("UPDATE storage_containers SET purpose = 'batch' WHERE name = ?1"),
                 {container});
    db().execute(
        QStringLiteral("INSERT INTO change_batches (production_uuid, participant_uuid, user_uuid, batch_uuid,"
                       " container, blob_name, created) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"),
        {production, value(request.values, QXSOAPParticipantUUID), user, batchUUID, container,
         value(request.values, QXSOAPBlobName), now()});
    const qint64 batch = db().lastInsertRowId();
    transaction.commit();
    return reply({QString::number(batch)});
}

QString KorvaneServiceHandler::inviteParticipant(const Request &request)
{
    QString refusal;
    if (memberByDevice(request, QXSOAPScheduleSystemUserUUID, &refusal, true).isEmpty())
        return refusal;
    const QVariantMap &values = request.values;
    if (value(values, QXSOAPParticipantUUID).isEmpty() || value(values, QXSOAPEmailAddress).isEmpty())
        return failure(-60011, QStringLiteral("The invitee needs a participant and an e-mail address."));
    WriteTransaction transaction(writeLock_, db());
    db().execute(
        QStringLiteral("INSERT INTO production_participants (production_uuid, participant_uuid, first_name,"
                       " last_name, email, email_key, title, status, invited)"
                       " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"
                       " ON CONFLICT(production_uuid, participant_uuid) DO UPDATE SET first_name = ?3,"
                       " last_name = ?4, email = ?5, email_key = ?6, title = ?7, status = ?8, invited = ?9,"
                       " user_uuid = NULL, accepted = NULL"),
        {value(values, QXSOAPProductionUUID), value(values, QXSOAPParticipantUUID),
         value(values, QXSOAPFirstName), value(values, QXSOAPLastName), value(values, QXSOAPEmailAddress),
         accountKeyForm(value(values, QXSOAPEmailAddress)), value(values, QXSOAPParticipantTitle),
         qint64(Invited), now()});
    transaction.commit();
    return reply({});
}

QString KorvaneServiceHandler::checkForAcceptedInvitations(const Request &request)
{
    QString refusal;
    if (memberByDevice(request, QXSOAPScheduleSystemUserUUID, &refusal, true).isEmpty())
        return refusal;
    StoreQuery query = db().prepare(QStringLiteral(
        "SELECT participant_uuid, user_uuid FROM production_participants WHERE production_uuid = ?1"
        " AND status = 99 AND replace(replace(accepted, 'T', ' '), 'Z', '') > ?2 ORDER BY accepted"));
    query.bindAll({value(request.values, QXSOAPProductionUUID),
                   value(request.values, QXSOAPLastAcceptedInvitationsUTCDate)});
    QStringList fields;
    while (query.step())
        fields << query.text(0) << query.text(1);
    return reply(fields.isEmpty() ? QStringList{QString()} : fields);
}

QString KorvaneServiceHandler::updateAcceptedInvitations(const Request &request)
{
    // The participants come as one list joined by "|", the one value where that character is taken; each
    // of its pieces is a participant UUID and nothing else, and none is ever sent back.
    Request checked = request;
    const QStringList participants =
        checked.values.take(QXSOAPParticipantUUID).toString().split(QLatin1Char('|'), Qt::SkipEmptyParts);
    static const QRegularExpression uuidForm(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    if (participants.size() > 10000)
        return failure(-60012, QStringLiteral("The list of participants is too long."));
    for (const QString &participant : participants)
        if (!uuidForm.match(participant).hasMatch())
            return failure(-60011, QStringLiteral("The list of participants holds something else."));
    QString refusal;
    if (memberByDevice(checked, QXSOAPScheduleSystemUserUUID, &refusal, true).isEmpty())
        return refusal;
    WriteTransaction transaction(writeLock_, db());
    for (const QString &participant : participants) {
        db().execute(
            QStringLiteral("UPDATE production_participants SET status = ?1 WHERE production_uuid = ?2"
                           " AND participant_uuid = ?3 AND status = 99"),
            {qint64(SharingData), value(request.values, QXSOAPProductionUUID), participant});
    }
    transaction.commit();
    return reply({});
}

QString KorvaneServiceHandler::checkForUpdatedContactInfo(const Request &request)
{
    QString refusal;
    if (memberByDevice(request, QXSOAPScheduleSystemUserUUID, &refusal, false).isEmpty())
        return refusal;
    StoreQuery query = db().prepare(QStringLiteral(
        "SELECT DISTINCT a.uuid FROM production_participants p JOIN accounts a ON a.uuid = p.user_uuid"
        " WHERE p.production_uuid = ?1"
        " AND replace(replace(coalesce(a.modified, a.created), 'T', ' '), 'Z', '') > ?2"));
    query.bindAll({value(request.values, QXSOAPProductionUUID),
                   value(request.values, QXSOAPLastContactInfoUpdateUTCDate)});
    QStringList fields;
    while (query.step())
        fields << query.text(0);
    return reply(fields.isEmpty() ? QStringList{QString()} : fields);
}

QString KorvaneServiceHandler::checkForDataUpdates(const Request &request)
{
    QString refusal;
    const QString user = memberByDevice(request, QXScheduleSystemUserUUID, &refusal, false);
    if (user.isEmpty())
        return refusal;
    StoreQuery query = db().prepare(QStringLiteral(
        "SELECT count(*) FROM change_batches WHERE production_uuid = ?1 AND batch_id > ?2 AND whole_file = 0"
        " AND user_uuid <> ?3"));
    query.bindAll({value(request.values, QXSOAPProductionUUID),
                   value(request.values, QXSOAPLastDownloadedBatchID).toLongLong(), user});
    query.step();
    return reply({QString::number(query.integer(0))});
}

// A download container holding `blob` (or its parts) copied from where the service keeps it; the access
// address, or empty with `refusal` set.
QString KorvaneServiceHandler::openDownload(const QString &user, const QString &container,
                                            const QString &fromContainer, const QString &fromBlob,
                                            const QString &toBlob, int parts, QString *refusal)
{
    const QString address =
        openContainer(container, user, QStringLiteral("download"), BlobStore::Access::Download, refusal);
    if (address.isEmpty())
        return {};
    for (int n = 1; n <= parts; ++n) {
        const QString suffix = parts == 1 ? QString() : QString::number(n);
        QString error;
        if (!blobs_.copyBlob(fromContainer, fromBlob + suffix, container, toBlob + suffix, &error)) {
            std::fprintf(stderr, "korvane-service: storage: %s\n", qPrintable(error));
            *refusal = failure(-60080, QStringLiteral("The storage could not prepare the download."));
            return {};
        }
    }
    return address;
}

// Every batch the others published since the participant's last download, gathered into one file of the
// download form in the container the app named, with the attachment contents they name beside it.
QString KorvaneServiceHandler::requestUpdatesFast(const Request &request)
{
    QString refusal;
    const QString user = memberByPassword(request, &refusal, false);
    if (user.isEmpty())
        return refusal;
    const QString production = value(request.values, QXSOAPProductionUUID);
    struct Stored {
        qint64 number;
        QString container;
        QString blob;
    };
    QList<Stored> batches;
    {
        StoreQuery query = db().prepare(QStringLiteral(
            "SELECT batch_id, container, blob_name FROM change_batches WHERE production_uuid = ?1 AND"
            " batch_id > ?2 AND whole_file = 0 AND user_uuid <> ?3 ORDER BY batch_id"));
        query.bindAll({production, value(request.values, QXSOAPLastDownloadedBatchID).toLongLong(), user});
        while (query.step())
            batches.append({query.integer(0), query.text(1), query.text(2)});
    }
    if (batches.isEmpty())
        return reply({QStringLiteral("-60063")});
    const QString blob = value(request.values, QXSOAPBlobName);
    if (!isLowerUuid(blob))
        return failure(-60081, QStringLiteral("The blob name is not a lower-case UUID."));
    QList<ChangeBatch::Change> changes;
    QList<QPair<QString, QString>> contents; // container and blob of each attachment content
    for (const Stored &stored : std::as_const(batches)) {
        QString error;
        const std::optional<QByteArray> bytes = blobs_.blobBytes(stored.container, stored.blob, &error);
        const auto read =
            bytes ? ChangeBatch::readUploadBatch(QString::fromUtf8(*bytes), &error) : std::nullopt;
        if (!read) {
            std::fprintf(stderr, "korvane-service: batch %lld: %s\n", stored.number, qPrintable(error));
            return failure(-60080, QStringLiteral("The storage could not give batch %1.").arg(stored.number));
        }
        for (const QString &content : ChangeBatch::attachmentContentBlobs(*read))
            contents.append({stored.container, content});
        changes += *read;
    }
    QStringList texts;
    for (const ChangeBatch::Change &change : std::as_const(changes))
        texts += ChangeBatch::textsOf(change);
    const QString sep = ChangeBatch::chooseSeparator(texts);
    const QString container = value(request.values, QXSOAPContainerName);
    const QString address =
        openContainer(container, user, QStringLiteral("download"), BlobStore::Access::Download, &refusal);
    if (address.isEmpty())
        return refusal;
    QString error;
    bool stored = !sep.isEmpty() &&
                  blobs_.putBlob(container, blob, ChangeBatch::downloadBatch(changes, sep).toUtf8(), &error);
    for (qsizetype i = 0; stored && i < contents.size(); ++i)
        stored = blobs_.copyBlob(contents.at(i).first, contents.at(i).second, container,
                                 contents.at(i).second, &error);
    if (!stored) {
        std::fprintf(stderr, "korvane-service: storage: %s\n", qPrintable(error));
        return failure(-60080, QStringLiteral("The storage could not prepare the download."));
    }
    const qint64 last = batches.last().number;
    WriteTransaction transaction(writeLock_, db());
    db().execute(
        QStringLiteral("UPDATE production_participants SET last_downloaded = ?1 WHERE production_uuid = ?2"
                       " AND user_uuid = ?3"),
        {last, production, user});
    transaction.commit();
    return reply({address, QString::number(last)});
}

QString KorvaneServiceHandler::doneDownloadingUpdates(const Request &request)
{
    const QString container = value(request.values, QXSOAPContainerName);
    const auto owner = containerOwner(container);
    if (!owner || owner->second != QLatin1String("download"))
        return failure(-60081, QStringLiteral("No download uses that container."));
    QString error;
    if (!blobs_.deleteContainer(container, &error))
        return failure(-60080, QStringLiteral("The storage could not clean up."));
    WriteTransaction transaction(writeLock_, db());
    db().execute(QStringLiteral("DELETE FROM storage_containers WHERE name = ?1"), {container});
    transaction.commit();
    return reply({});
}

QString KorvaneServiceHandler::getProjectsList(const Request &request)
{
    QString refusal;
    const QString user = signedInAccount(request, QXSOAPScheduleSystemUserUUID, MaxValueLength, &refusal);
    if (user.isEmpty())
        return refusal;
    QString emailKey;
    {
        StoreQuery account = db().prepare(QStringLiteral("SELECT email_key FROM accounts WHERE uuid = ?1"));
        account.bindAll({user});
        if (account.step())
            emailKey = account.text(0);
    }
    // Its own productions, those it took part in, and those it was invited to under its e-mail address.
    StoreQuery query = db().prepare(QStringLiteral(
        "SELECT production_uuid, title FROM productions WHERE creator_user_uuid = ?1 OR production_uuid IN ("
        " SELECT production_uuid FROM production_participants WHERE (user_uuid = ?1 AND status IN (3, 5, 99))"
        " OR (status = 2 AND email_key = ?2 AND ?2 <> '')) ORDER BY title"));
    query.bindAll({user, emailKey});
    QStringList fields;
    while (query.step())
        fields << query.text(0) << stringWithEncryption(query.text(1));
    return reply(fields.isEmpty() ? QStringList{QStringLiteral("No Projects")} : fields);
}

QString KorvaneServiceHandler::requestProjectFile(const Request &request)
{
    QString refusal = valuesShapeRefusal(request.values);
    if (!refusal.isEmpty())
        return refusal;
    const QString user = authenticatedAccount(request, &refusal);
    if (user.isEmpty())
        return refusal;
    const QString production = value(request.values, QXSOAPProductionUUID);
    if (productionRole(production, user).isEmpty()) {
        // An invitation to the account's e-mail address is accepted by fetching the project.
        WriteTransaction transaction(writeLock_, db());
        db().execute(
            QStringLiteral("UPDATE production_participants SET status = ?1, user_uuid = ?2, accepted = ?3"
                           " WHERE production_uuid = ?4 AND status = 2 AND email_key <> '' AND email_key ="
                           " (SELECT email_key FROM accounts WHERE uuid = ?2)"),
            {qint64(Accepted), user, now(), production});
        transaction.commit();
        if (productionRole(production, user).isEmpty())
            return failure(-60060, NotYours);
    }
    QString container;
    QString blob;
    int parts = 0;
    {
        StoreQuery query = db().prepare(QStringLiteral(
            "SELECT copy_container, copy_blob, copy_parts FROM productions WHERE production_uuid = ?1"));
        query.bindAll({production});
        if (!query.step() || query.text(0).isEmpty())
            return reply({QStringLiteral("-60063"), QString(), QStringLiteral("0")});
        container = query.text(0);
        blob = query.text(1);
        parts = int(query.integer(2));
    }
    const QString address = openDownload(user, value(request.values, QXSOAPContainerName), container, blob,
                                         blob, std::max(1, parts), &refusal);
    if (address.isEmpty())
        return refusal;
    return reply({address, blob, QString::number(std::max(1, parts))});
}

// Only the production's creator takes a participant out of its sharing. Without a production the removal
// reaches every production of the creator's that holds the participant, and is refused when none does.
QString KorvaneServiceHandler::removeParticipantFromDataSharing(const Request &request)
{
    QString refusal;
    const QString user = signedInAccount(request, QXSOAPScheduleSystemUserUUID, MaxValueLength, &refusal);
    if (user.isEmpty())
        return refusal;
    const QString participant = value(request.values, QXSOAPParticipantUUID);
    const QString production = value(request.values, QXSOAPProductionUUID);
    if (!production.isEmpty() && productionRole(production, user) != QLatin1String("creator"))
        return failure(-60060, NotYours);
    WriteTransaction transaction(writeLock_, db());
    if (production.isEmpty()) {
        db().execute(
            QStringLiteral("UPDATE production_participants SET status = 0 WHERE participant_uuid = ?1 AND"
                           " production_uuid IN (SELECT production_uuid FROM productions WHERE"
                           " creator_user_uuid = ?2)"),
            {participant, user});
        if (db().changes() == 0)
            return failure(-60060, NotYours);
    } else {
        db().execute(
            QStringLiteral("UPDATE production_participants SET status = 0 WHERE participant_uuid = ?1"
                           " AND production_uuid = ?2"),
            {participant, production});
    }
    transaction.commit();
    return reply({});
}

// The creator and the participants who take part keep the names of the production's people up to date.
QString KorvaneServiceHandler::updateDataSharingParticipantName(const Request &request)
{
    QString refusal;
    if (memberByDevice(request, QXSOAPScheduleSystemUserUUID, &refusal, false).isEmpty())
        return refusal;
    const QVariantMap &values = request.values;
    WriteTransaction transaction(writeLock_, db());
    db().execute(
        QStringLiteral("UPDATE production_participants SET first_name = ?1, last_name = ?2, email = ?3,"
                       " email_key = ?4 WHERE production_uuid = ?5 AND participant_uuid = ?6"),
        {value(values, QXSOAPFirstName), value(values, QXSOAPLastName), value(values, QXSOAPEmailAddress),
         accountKeyForm(value(values, QXSOAPEmailAddress)), value(values, QXSOAPProductionUUID),
         value(values, QXSOAPParticipantUUID)});
    transaction.commit();
    return reply({});
}
