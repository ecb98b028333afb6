/*
 * Reads and changes master departments and the titles inside them, and looks up saved participants
 * and attachments, through the shared record helpers. Titles belong to a department by its
 * MasterDepartmentUUID, and both kinds are listed by SortOrder. The two title checks change
 * nothing and only answer whether a name is taken, so the caller has to ask before it saves.
 */
#include "platform/data/MasterData.h"

// The crew operations of the master database: master departments with their titles, saved people's photos.

void MasterData::retainMasterDepartmentsAll(RecordList<MasterDepartment> &list)
{
    retainRecords(db(), list, {}, {}, QStringLiteral("SortOrder"));
}

void MasterData::retainMasterDepartmentForTitle(RecordList<MasterDepartment> &list, const QString &title)
{
    // No collation is named here, unlike in the title check below, so whether "camera" finds
    // "Camera" depends on the column's own collation.
    retainRecords(db(), list, QStringLiteral("Title = ?"), {title}, QStringLiteral("SortOrder"));
}

void MasterData::releaseMasterDepartmentsAlsoDeleting(RecordList<MasterDepartment> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

std::shared_ptr<MasterDepartment> MasterData::getMasterDepartmentForUUID(const QString &uuid)
{
    return getRecordForUUID<MasterDepartment>(db(), uuid);
}

qint64 MasterData::maxMasterDepartmentSortOrder()
{
    return maxOfColumn<MasterDepartment>(db(), QStringLiteral("SortOrder"));
}

bool MasterData::masterDepartmentExistsWithTitleExceptForMasterDepartmentUUID(const QString &title,
                                                                              const QString &uuid)
{
    // The department being edited is left out, so it can keep its title or change only its case.
    // With "Camera" stored, "camera" is taken for another department but free for that one.
    // SQLite's NOCASE folds only the letters A to Z, so "É" and "é" stay different.
    return anyRecords<MasterDepartment>(
        db(), QStringLiteral("Title = ? COLLATE NOCASE AND MasterDepartmentUUID <> ?"), {title, uuid});
}

void MasterData::deleteMasterDepartmentUUID(const QString &uuid)
{
    // Titles and department go in one transaction, so no committed state has titles pointing at a
    // department that is gone.
    Transaction transaction(db());
    deleteRecordsWhere<MasterDepartmentParticipantTitle>(db(), QStringLiteral("MasterDepartmentUUID = ?"),
                                                         {uuid}, {});
    deleteRecordsWhere<MasterDepartment>(db(), QStringLiteral("MasterDepartmentUUID = ?"), {uuid}, {});
    transaction.commit();
}

void MasterData::clearMasterDepartmentsWithCallSheetBackColumnExceptForMasterDepartmentUUID(
    qint64 column, const QString &exceptUUID)
{
    // Keeps a column to one department: if A has column 2 and B is to take it, calling this with 2
    // and B's UUID sets A to 0 and leaves B alone.
    changeRecordsWhere<MasterDepartment>(
        db(), QStringLiteral("BackOfCallSheetColumn = ? AND MasterDepartmentUUID <> ?"), {column, exceptUUID},
        [](MasterDepartment &department) { department.setBackOfCallSheetColumn(0); });
}

void MasterData::retainMasterDepartmentParticipantTitlesForMasterDepartmentUUID(
    RecordList<MasterDepartmentParticipantTitle> &list, const QString &masterDepartmentUUID)
{
    retainRecords(db(), list, QStringLiteral("MasterDepartmentUUID = ?"), {masterDepartmentUUID},
                  QStringLiteral("SortOrder"));
}

void MasterData::releaseMasterDepartmentParticipantTitlesAlsoDeleting(
    RecordList<MasterDepartmentParticipantTitle> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

std::shared_ptr<MasterDepartmentParticipantTitle>
MasterData::getMasterDepartmentParticipantTitleForUUID(const QString &uuid)
{
    return getRecordForUUID<MasterDepartmentParticipantTitle>(db(), uuid);
}

qint64 MasterData::maxSortOrderInMasterDepartmentUUID(const QString &masterDepartmentUUID)
{
    // The maximum is taken within one department, so each department's titles have their own run
    // of sort numbers.
    return maxOfColumn<MasterDepartmentParticipantTitle>(db(), QStringLiteral("SortOrder"),
                                                         QStringLiteral("MasterDepartmentUUID = ?"),
                                                         {masterDepartmentUUID});
}

bool MasterData::masterDepartmentParticipantTitleExistsWithTitleInMasterDepartmentUUID(
    const QString &title, const QString &masterDepartmentUUID, const QString &exceptUUID)
{
    // The check stays inside one department; the same title may stand in two of them. exceptUUID
    // leaves out the title being edited.
    return anyRecords<MasterDepartmentParticipantTitle>(
        db(),
        QStringLiteral("Title = ? COLLATE NOCASE AND MasterDepartmentUUID = ? AND "
                       "MasterDepartmentParticipantTitleUUID <> ?"),
        {title, masterDepartmentUUID, exceptUUID});
}

bool MasterData::masterParticipantExistsWithEmailAddress(const QString &emailAddress)
{
    // A blank address never counts as taken, so people without one don't clash with each other.
    if (emailAddress.trimmed().isEmpty())
        return false;
    return anyRecords<MasterParticipant>(db(), QStringLiteral("EmailAddress = ? COLLATE NOCASE"),
                                         {emailAddress.trimmed()});
}

std::shared_ptr<MasterAttachment> MasterData::getMasterAttachmentForUUID(const QString &uuid)
{
    return getRecordForUUID<MasterAttachment>(db(), uuid);
}
