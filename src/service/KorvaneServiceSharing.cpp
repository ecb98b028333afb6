// The scheduling service's data sharing: registered productions and their creator, published whole-file
// copies, invitations and acceptances, contact changes, change batches with their server numbers and the
// project list. A production's data goes only to its creator or to a participant who accepted; a request that
// names a production for anyone else is refused before anything of it is read.

#include "platform/data/requests/ServiceKeys.h"
#include "platform/data/sharing/ChangeBatch.h"
#include "platform/data/sharing/ChangeBatchApply.h"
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

const QString UnprovenAddress = QStringLiteral(
    "The account's e-mail address is not proven yet. Enter the verification code the service sent to it in "
    "Account > Update Account Information...; invitations to the address count once it is proven.");

QString tooLarge(qint64 maxBytes)
{
    return failure(
        -60084,
        QStringLiteral("The upload is larger than the service takes (%1 MB).").arg(maxBytes / (1024 * 1024)));
}

// An attachment content's blob name: the app makes it a UUID.
bool isBlobName(const QString &name)
{
    static const QRegularExpression form(QStringLiteral("^[0-9A-Fa-f-]{36}$"));
    return form.match(name).hasMatch();
}

// Why a batch is not one the app could apply, naming the first change it could not take; empty when every
// change is one a production file takes.
QString unusableChange(const QList<ChangeBatch::Change> &changes)
{
    for (qsizetype i = 0; i < changes.size(); ++i) {
        const QString why = changeRefusal(changes.at(i));
        if (!why.isEmpty())
            return QStringLiteral("Change %1 of the batch is not one the app can apply: %2")
                .arg(i + 1)
                .arg(why);
    }
    return {};
}

// The attachment contents a batch names, each once, in batch order.
QStringList distinctContents(const QList<ChangeBatch::Change> &changes)
{
    QStringList names = ChangeBatch::attachmentContentBlobs(changes);
    names.removeDuplicates();
    return names;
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
    migrateSharingColumns();
}

// A batch is kept in a container of the service's own (`container`), apart from the one it was uploaded to
// (`upload_container`, by which a request sent again is known), and it names the device that sent it, so
// that it reaches the account's other machines and never goes back to that one.
void KorvaneServiceHandler::migrateSharingColumns()
{
    WriteTransaction transaction(writeLock_, db());
    const QStringList columns = db().columnsOfTable(QStringLiteral("change_batches"));
    if (!columns.contains(QStringLiteral("upload_container"))) {
        db().exec(QStringLiteral("ALTER TABLE change_batches ADD COLUMN upload_container TEXT;"
                                 "UPDATE change_batches SET upload_container = container;"));
    }
    if (!columns.contains(QStringLiteral("device_id")))
        db().exec(QStringLiteral("ALTER TABLE change_batches ADD COLUMN device_id TEXT;"));
    transaction.commit();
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
    // Only the creator replaces the copy every new participant starts from.
    return openUploadForMember(request, QStringLiteral("copy:"), true);
}

QString KorvaneServiceHandler::prepareToSendUpdate(const Request &request)
{
    return openUploadForMember(request, QStringLiteral("batch:"), false);
}

// The uploaded blobs (the blob, or its parts) of a container the service opened for `user`'s `purpose` on
// the production, once every part is in the storage and all together are no larger than `maxBytes`.
QStringList KorvaneServiceHandler::uploadedBlobs(const Request &request, const QString &user,
                                                 const QString &purpose, int parts, qint64 maxBytes,
                                                 QString *refusal)
{
    *refusal = valuesShapeRefusal(request.values);
    if (!refusal->isEmpty())
        return {};
    const QString container = value(request.values, QXSOAPContainerName);
    const QString blob = value(request.values, QXSOAPBlobName);
    const auto owner = containerOwner(container);
    if (!owner || owner->first.compare(user, Qt::CaseInsensitive) != 0 ||
        owner->second != purpose + value(request.values, QXSOAPProductionUUID)) {
        *refusal = failure(-60081, QStringLiteral("No upload of this production uses that container."));
        return {};
    }
    if (!isLowerUuid(blob) || parts < 1 || parts > 10000) {
        *refusal =
            failure(-60082, QStringLiteral("The blob name or part count is not one the service takes."));
        return {};
    }
    QStringList names;
    qint64 total = 0;
    for (int n = 1; n <= parts; ++n) {
        names.append(parts == 1 ? blob : blob + QString::number(n));
        QString error;
        const std::optional<qint64> length = blobs_.blobLength(container, names.last(), &error);
        if (!length) {
            *refusal =
                failure(-60082, QStringLiteral("Part %1 of %2 is not in the storage.").arg(n).arg(parts));
            return {};
        }
        total += *length;
        if (total > maxBytes) {
            *refusal = tooLarge(maxBytes);
            return {};
        }
    }
    return names;
}

QString KorvaneServiceHandler::recordCopy(const Request &request, const QString &user, const QString &purpose,
                                          int parts)
{
    QString refusal;
    const QStringList names = uploadedBlobs(request, user, purpose, parts, MaxCopyBytes, &refusal);
    if (names.isEmpty())
        return refusal;
    const QString production = value(request.values, QXSOAPProductionUUID);
    const QString upload = value(request.values, QXSOAPContainerName);
    const QString kept = keepUpload(user, upload, names, QStringLiteral("copy"), &refusal);
    if (kept.isEmpty())
        return refusal;
    // What counts is the copy the service keeps: it may no longer be what was measured in the upload.
    if (!withinLength(kept, names, MaxCopyBytes, &refusal)) {
        discardKept(kept);
        return refusal;
    }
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
            {kept, value(request.values, QXSOAPBlobName), qint64(parts), now(), production});
        db().execute(
            QStringLiteral("INSERT INTO change_batches (production_uuid, participant_uuid, user_uuid,"
                           " batch_uuid, container, blob_name, whole_file, created, upload_container,"
                           " device_id) VALUES (?1, ?2, ?3, ?4, ?5, ?6, 1, ?7, ?8, ?9)"),
            {production, value(request.values, QXSOAPParticipantUUID), user,
             value(request.values, QXSOAPBatchUUID), kept, value(request.values, QXSOAPBlobName), now(),
             upload, value(request.values, QXSOAPDeviceID)});
        batch = db().lastInsertRowId();
        transaction.commit();
    }
    closeUpload(upload);
    // The copy it replaces is of no more use.
    if (!oldContainer.isEmpty() && oldContainer != kept)
        removeContainers({oldContainer});
    return reply({QString::number(batch)});
}

bool KorvaneServiceHandler::withinLength(const QString &container, const QStringList &blobs, qint64 maxBytes,
                                         QString *refusal)
{
    qint64 total = 0;
    for (const QString &blob : blobs) {
        QString error;
        const std::optional<qint64> length = blobs_.blobLength(container, blob, &error);
        if (!length) {
            std::fprintf(stderr, "korvane-service: storage: %s\n", qPrintable(error));
            *refusal = failure(-60082, QStringLiteral("A part of the upload is not in the storage."));
            return false;
        }
        total += *length;
        if (total > maxBytes) {
            *refusal = tooLarge(maxBytes);
            return false;
        }
    }
    return true;
}

QString KorvaneServiceHandler::parsePublishedFile(const Request &request)
{
    QString refusal;
    const QString user = memberByDevice(request, QXSOAPScheduleSystemUserUUID, &refusal, true);
    if (user.isEmpty())
        return refusal;
    return recordCopy(request, user, QStringLiteral("publish:"),
                      value(request.values, QXSOAPNumberOfFileParts).toInt());
}

// Only the creator replaces the copy every new participant starts from.
QString KorvaneServiceHandler::newCopyOfFileUploaded(const Request &request)
{
    QString refusal;
    const QString user = memberByPassword(request, &refusal, true);
    if (user.isEmpty())
        return refusal;
    return recordCopy(request, user, QStringLiteral("copy:"),
                      value(request.values, QXSOAPNumberOfFileParts).toInt());
}

// A batch is taken in once it was read whole and every attachment content it names is in the storage; what
// the service read, and keeps, is its own copy of them. The same batch sent again (its UUID already taken
// in) gets the number it got the first time.
QString KorvaneServiceHandler::parseUpdateFile(const Request &request)
{
    QString refusal;
    const QString user = memberByDevice(request, QXSOAPScheduleSystemUserUUID, &refusal, false);
    if (user.isEmpty())
        return refusal;
    const QString production = value(request.values, QXSOAPProductionUUID);
    const QString batchUUID = value(request.values, QXSOAPBatchUUID);
    const QString upload = value(request.values, QXSOAPContainerName);
    const QString blob = value(request.values, QXSOAPBlobName);
    const auto takenIn = [&](bool sameContainer) -> std::optional<qint64> {
        StoreQuery known =
            db().prepare(QStringLiteral("SELECT batch_id FROM change_batches WHERE production_uuid = ?1 AND "
                                        "batch_uuid = ?2 AND (?3 = '' OR upload_container = ?3)"));
        known.bindAll({production, batchUUID, sameContainer ? upload : QString()});
        return known.step() ? std::optional(known.integer(0)) : std::nullopt;
    };
    // The answer was lost on the way: the same request again gets the same number.
    if (const auto number = batchUUID.isEmpty() ? std::nullopt : takenIn(true))
        return reply({QString::number(*number)});
    if (uploadedBlobs(request, user, QStringLiteral("batch:"), 1, MaxBatchBytes, &refusal).isEmpty())
        return refusal;
    if (batchUUID.isEmpty())
        return failure(-60011, QStringLiteral("The batch has no UUID."));
    if (const auto number = takenIn(false))
        return reply({QString::number(*number)});
    const QString kept = keepUpload(user, upload, {blob}, QStringLiteral("batch"), &refusal);
    if (kept.isEmpty())
        return refusal;
    const auto refuse = [&](const QString &text) {
        discardKept(kept);
        return text;
    };
    if (!withinLength(kept, {blob}, MaxBatchBytes, &refusal))
        return refuse(refusal);
    QString error;
    const std::optional<QByteArray> bytes = blobs_.blobBytes(kept, blob, &error);
    if (!bytes || bytes->size() > MaxBatchBytes)
        return refuse(failure(-60082, QStringLiteral("The batch file is not in the storage.")));
    const auto changes = ChangeBatch::readUploadBatch(QString::fromUtf8(*bytes), &error);
    if (!changes)
        return refuse(
            failure(-60083, QStringLiteral("The batch file is not one the service reads: %1").arg(error)));
    // Read as the app will read it: a change no production file could take is never served.
    const QString unusable = unusableChange(*changes);
    if (!unusable.isEmpty())
        return refuse(failure(-60083, unusable));
    // Each content once, however many times the batch names it.
    for (const QString &content : distinctContents(*changes)) {
        const std::optional<qint64> length =
            isBlobName(content) ? blobs_.blobLength(upload, content, &error) : std::nullopt;
        if (!length)
            return refuse(
                failure(-60082, QStringLiteral("An attachment content of the batch is not in the storage.")));
        if (*length > MaxAttachmentBytes)
            return refuse(tooLarge(MaxAttachmentBytes));
        if (!blobs_.copyBlob(upload, content, kept, content, &error)) {
            std::fprintf(stderr, "korvane-service: storage: %s\n", qPrintable(error));
            return refuse(failure(-60080, QStringLiteral("The storage could not keep the upload.")));
        }
        if (!withinLength(kept, {content}, MaxAttachmentBytes, &refusal))
            return refuse(refusal);
    }
    qint64 batch = 0;
    std::optional<qint64> already;
    bool member = true;
    {
        WriteTransaction transaction(writeLock_, db());
        // Membership is looked at in the transaction that records the batch: a removal that went first
        // leaves the sender nothing to record.
        member = !productionRole(production, user).isEmpty();
        already = member ? takenIn(false) : std::nullopt; // taken in by a request that came at the same time
        if (member && !already)
            db().execute(
                QStringLiteral("INSERT INTO change_batches (production_uuid, participant_uuid, user_uuid,"
                               " batch_uuid, container, blob_name, created, upload_container, device_id)"
                               " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"),
                {production, value(request.values, QXSOAPParticipantUUID), user, batchUUID, kept, blob, now(),
                 upload, value(request.values, QXSOAPDeviceID)});
        batch = already ? *already : db().lastInsertRowId();
        transaction.commit();
    }
    if (!member)
        return refuse(failure(-60060, NotYours));
    if (already)
        discardKept(kept);
    else
        closeUpload(upload);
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
         addressKeyForm(value(values, QXSOAPEmailAddress)), value(values, QXSOAPParticipantTitle),
         qint64(Invited), now()});
    // Invited again after a withdrawal: the new copy is not told to stop sharing.
    db().execute(
        QStringLiteral("DELETE FROM participant_sharing WHERE production_uuid = ?1 AND participant_uuid"
                       " = ?2"),
        {value(values, QXSOAPProductionUUID), value(values, QXSOAPParticipantUUID)});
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
    // Another machine of the same account gets the batch; the machine that sent it does not.
    StoreQuery query = db().prepare(QStringLiteral(
        "SELECT count(*) FROM change_batches WHERE production_uuid = ?1 AND batch_id > ?2 AND whole_file = 0"
        " AND CASE WHEN ?4 = '' OR coalesce(device_id, '') = '' THEN user_uuid <> ?3 ELSE device_id <> ?4 "
        "END"));
    query.bindAll({value(request.values, QXSOAPProductionUUID),
                   value(request.values, QXSOAPLastDownloadedBatchID).toLongLong(), user,
                   value(request.values, QXSOAPDeviceID)});
    query.step();
    return reply({QString::number(query.integer(0))});
}

// A download container holding `blob` (or its parts) copied from where the service keeps it; the access
// address, or empty with `refusal` set.
QString KorvaneServiceHandler::openDownload(const QString &user, const QString &production,
                                            const QString &container, const QString &fromContainer,
                                            const QString &fromBlob, const QString &toBlob, int parts,
                                            QString *refusal)
{
    const QString address = openContainer(container, user, QStringLiteral("download:") + production,
                                          BlobStore::Access::Download, refusal);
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
    // The machine asking, when it names one: its own batches do not come back to it, another machine's of
    // the same account do.
    const QString device = value(request.values, QXSOAPDeviceID);
    if (!device.isEmpty()) {
        StoreQuery known =
            db().prepare(QStringLiteral("SELECT 1 FROM devices WHERE device_id = ?1 AND user_uuid = ?2"));
        known.bindAll({device, user});
        if (!known.step())
            return failure(
                -60043, QStringLiteral("The request does not come from a device signed in to the account."));
    }
    struct Stored {
        qint64 number;
        QString container;
        QString blob;
        QString sender;
    };
    QList<Stored> batches;
    {
        StoreQuery query = db().prepare(QStringLiteral(
            "SELECT batch_id, container, blob_name, (SELECT coalesce(first_name, '') || ' ' ||"
            " coalesce(last_name, '') FROM accounts WHERE uuid = change_batches.user_uuid)"
            " FROM change_batches WHERE production_uuid = ?1 AND"
            " batch_id > ?2 AND whole_file = 0"
            " AND CASE WHEN ?4 = '' OR coalesce(device_id, '') = '' THEN user_uuid <> ?3 ELSE device_id <> "
            "?4 END"
            " ORDER BY batch_id"));
        query.bindAll(
            {production, value(request.values, QXSOAPLastDownloadedBatchID).toLongLong(), user, device});
        while (query.step())
            batches.append({query.integer(0), query.text(1), query.text(2), query.text(3).trimmed()});
    }
    if (batches.isEmpty())
        return reply({QStringLiteral("-60063")});
    const QString blob = value(request.values, QXSOAPBlobName);
    if (!isLowerUuid(blob))
        return failure(-60081, QStringLiteral("The blob name is not a lower-case UUID."));
    QList<ChangeBatch::Change> changes;
    QList<QPair<QString, QString>> contents; // container and blob of each attachment content
    // One download carries batches up to a size; the reply says how many more wait for the next one.
    qint64 gathered = 0;
    qsizetype served = 0;
    QStringList segments;
    for (const Stored &stored : std::as_const(batches)) {
        QString error;
        const std::optional<qint64> length = blobs_.blobLength(stored.container, stored.blob, &error);
        if (served > 0 && length && gathered + *length > MaxDownloadBytes)
            break;
        ++served;
        gathered += length.value_or(0);
        const std::optional<QByteArray> bytes = blobs_.blobBytes(stored.container, stored.blob, &error);
        if (!bytes) {
            std::fprintf(stderr, "korvane-service: batch %lld: %s\n", stored.number, qPrintable(error));
            return failure(-60080, QStringLiteral("The storage could not give batch %1.").arg(stored.number));
        }
        const auto read = ChangeBatch::readUploadBatch(QString::fromUtf8(*bytes), &error);
        // A batch kept from before the service read batches as the app does, and that no file could take,
        // is passed over: it would stop every download after it for good.
        const QString unusable = read ? unusableChange(*read) : error;
        if (!unusable.isEmpty()) {
            std::fprintf(stderr, "korvane-service: batch %lld passed over: %s\n", stored.number,
                         qPrintable(unusable));
            continue;
        }
        // Names are checked at every use, not only when the batch was taken in.
        for (const QString &content : distinctContents(*read)) {
            if (!isBlobName(content)) {
                std::fprintf(stderr, "korvane-service: batch %lld names no blob of its own\n", stored.number);
                return failure(-60083, QStringLiteral("Batch %1 names an attachment content the service does"
                                                      " not serve.")
                                           .arg(stored.number));
            }
            if (!contents.contains({stored.container, content}))
                contents.append({stored.container, content});
        }
        changes += *read;
        // Which changes are whose, so that the app can set aside a batch it cannot take and go on.
        segments << QStringLiteral("%1:%2:%3")
                        .arg(stored.number)
                        .arg(read->size())
                        .arg(stringWithEncryption(stored.sender));
    }
    QStringList texts;
    for (const ChangeBatch::Change &change : std::as_const(changes))
        texts += ChangeBatch::downloadTextsOf(change);
    const QString sep = ChangeBatch::chooseSeparator(texts);
    const QString container = value(request.values, QXSOAPContainerName);
    const QString address = openContainer(container, user, QStringLiteral("download:") + production,
                                          BlobStore::Access::Download, &refusal);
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
    const qint64 last = batches.at(served - 1).number;
    WriteTransaction transaction(writeLock_, db());
    db().execute(
        QStringLiteral("UPDATE production_participants SET last_downloaded = ?1 WHERE production_uuid = ?2"
                       " AND user_uuid = ?3"),
        {last, production, user});
    transaction.commit();
    return reply({address, QString::number(last), QString::number(batches.size() - served),
                  segments.join(QLatin1Char(';'))});
}

// Only the account the download was made for reports it done.
QString KorvaneServiceHandler::doneDownloadingUpdates(const Request &request)
{
    QString refusal;
    const QString user = signedInAccount(request, QXSOAPScheduleSystemUserUUID, MaxValueLength, &refusal);
    if (user.isEmpty())
        return refusal;
    const QString container = value(request.values, QXSOAPContainerName);
    const auto owner = containerOwner(container);
    if (!owner || owner->first.compare(user, Qt::CaseInsensitive) != 0 ||
        !(owner->second == QLatin1String("download") || owner->second.startsWith(QLatin1String("download:"))))
        return failure(-60081, QStringLiteral("No download of this account's uses that container."));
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
        // An address not proven yet is no one's to be invited under.
        StoreQuery account = db().prepare(
            QStringLiteral("SELECT address_key FROM accounts WHERE uuid = ?1 AND email_proven = 1"));
        account.bindAll({user});
        if (account.step())
            emailKey = account.text(0);
    }
    // Its own productions, those it took part in, and those it was invited to under its proven e-mail
    // address.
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
        // An invitation to the account's e-mail address is accepted by fetching the project, once the account
        // has proven that the address is its own.
        if (!emailProven(user))
            return failure(-60046, UnprovenAddress);
        WriteTransaction transaction(writeLock_, db());
        db().execute(
            QStringLiteral("UPDATE production_participants SET status = ?1, user_uuid = ?2, accepted = ?3"
                           " WHERE production_uuid = ?4 AND status = 2 AND email_key <> '' AND email_key ="
                           " (SELECT address_key FROM accounts WHERE uuid = ?2 AND email_proven = 1)"),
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
    const QString address = openDownload(user, production, value(request.values, QXSOAPContainerName),
                                         container, blob, blob, std::max(1, parts), &refusal);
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
    // The removed accounts and their productions, whose open transfers end with the removal.
    QStringList removedUsers;
    QStringList productions;
    {
        StoreQuery rows = db().prepare(QStringLiteral(
            "SELECT p.production_uuid, p.user_uuid FROM production_participants p JOIN productions r ON"
            " r.production_uuid = p.production_uuid WHERE p.participant_uuid = ?1 AND r.creator_user_uuid = "
            "?2"
            " AND (?3 = '' OR p.production_uuid = ?3)"));
        rows.bindAll({participant, user, production});
        while (rows.step()) {
            if (!productions.contains(rows.text(0)))
                productions.append(rows.text(0));
            if (!rows.text(1).isEmpty() && !removedUsers.contains(rows.text(1)))
                removedUsers.append(rows.text(1));
        }
    }
    {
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
        // A participant who took part is withdrawn with or without the file: the copy learns which the next
        // time it opens.
        const QString option = value(request.values, QXSOAPRemoveDataSharingOption);
        if (option == QLatin1String("6") || option == QLatin1String("7"))
            db().execute(
                QStringLiteral("INSERT INTO participant_sharing (production_uuid, participant_uuid, status)"
                               " SELECT production_uuid, participant_uuid, CAST(?3 AS INTEGER) FROM "
                               "production_participants"
                               " WHERE participant_uuid = ?1 AND (?4 = '' OR production_uuid = ?4) AND"
                               " production_uuid IN (SELECT production_uuid FROM productions WHERE"
                               " creator_user_uuid = ?2)"
                               " ON CONFLICT (production_uuid, participant_uuid) DO UPDATE SET status ="
                               " excluded.status"),
                {participant, user, option.toLongLong(), production});
        transaction.commit();
    }
    endOpenTransfers(removedUsers, productions);
    return reply({});
}

// The creator keeps the names of the production's people up to date, and each participant its own.
QString KorvaneServiceHandler::updateDataSharingParticipantName(const Request &request)
{
    QString refusal;
    const QString user = memberByDevice(request, QXSOAPScheduleSystemUserUUID, &refusal, false);
    if (user.isEmpty())
        return refusal;
    const QVariantMap &values = request.values;
    // A participant's name and address are the creator's to change, or that participant's own.
    if (productionRole(value(values, QXSOAPProductionUUID), user) != QLatin1String("creator")) {
        StoreQuery own = db().prepare(QStringLiteral(
            "SELECT 1 FROM production_participants WHERE production_uuid = ?1 AND participant_uuid = ?2"
            " AND user_uuid = ?3"));
        own.bindAll({value(values, QXSOAPProductionUUID), value(values, QXSOAPParticipantUUID), user});
        if (!own.step())
            return failure(-60064, QStringLiteral("Only the production's creator or the participant "
                                                  "changes a participant's name and e-mail address."));
    }
    WriteTransaction transaction(writeLock_, db());
    db().execute(
        QStringLiteral("UPDATE production_participants SET first_name = ?1, last_name = ?2, email = ?3,"
                       " email_key = ?4 WHERE production_uuid = ?5 AND participant_uuid = ?6"),
        {value(values, QXSOAPFirstName), value(values, QXSOAPLastName), value(values, QXSOAPEmailAddress),
         addressKeyForm(value(values, QXSOAPEmailAddress)), value(values, QXSOAPProductionUUID),
         value(values, QXSOAPParticipantUUID)});
    transaction.commit();
    return reply({});
}
