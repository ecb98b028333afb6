/*
 * Fetches the master database's actors, and the attachments of one entity, in a fixed order
 * through the shared record helpers. The caller supplies the list and hands it back through the
 * release method of the same record type, which passes alsoDeleting on.
 */
#include "platform/data/MasterData.h"
#include "platform/data/RecordQueries.h"

// The saved actors of the master database and their attachments.

void MasterData::retainMasterActorsAll(RecordList<MasterActor> &list)
{
    // NOCASE puts "de Boer" among the Ds; SQLite's plain byte order would place it after "Zane".
    retainRecords(db(), list, {}, {}, QStringLiteral("LastName COLLATE NOCASE, FirstName COLLATE NOCASE"));
}

void MasterData::releaseMasterActorsAlsoDeleting(RecordList<MasterActor> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

std::shared_ptr<MasterActor> MasterData::getMasterActorForUUID(const QString &uuid)
{
    return getRecordForUUID<MasterActor>(db(), uuid);
}

void MasterData::retainMasterAttachmentsForEntityUUID(RecordList<MasterAttachment> &list,
                                                      const QString &entityUUID)
{
    retainRecords(db(), list, QStringLiteral("EntityUUID = ?"), {entityUUID},
                  QStringLiteral("AttachmentDescription"));
}

void MasterData::releaseMasterAttachmentsAlsoDeleting(RecordList<MasterAttachment> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}
