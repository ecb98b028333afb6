/*
 * Holds the fixed catalogue of service calls, one table per service, and finds a row in a table by
 * its selector or its element name. A row ties a caller's selector to the element name, the
 * request code and the ordered dictionary keys from which an envelope is filled. The tables are
 * function-local statics, built on first call and then shared by reference, so pointers to their
 * rows stay valid while the program's statics live. The lookups take the table as an argument
 * because the same name can stand in both, with different contents.
 */
#include "platform/data/requests/ServiceOperation.h"

#include "platform/data/requests/ServiceKeys.h"

// Account creation and account update splice these fourteen keys into the middle of their own key
// lists, so a change here moves the later values of both envelopes. A key added, dropped or
// reordered has to be matched by whatever reads those envelopes by position.
const QStringList &accountContactKeys()
{
    // Built once, on first use. The scheduling table calls this function while it is itself being
    // built, which works because the list comes into being on demand and does not depend on an
    // initialisation order between source files.
    static const QStringList keys = {QXSOAPFirstName,
                                     QXSOAPLastName,
                                     QXSOAPPhone,
                                     QXSOAPEmailAddress,
                                     QXSOAPAddress1,
                                     QXSOAPAddress2,
                                     QXSOAPAddress3,
                                     QXSOAPCity,
                                     QXSOAPState,
                                     QXSOAPPostalCode,
                                     QXSOAPMasterCountryUUID,
                                     QXSOAPDataMethod,
                                     QXSOAPSecretHint,
                                     QXSOAPSecretHintResponse};
    return keys;
}

// Each row is filled by position: selector, element, code, keys and, where a key may be left out,
// the optional keys. The selector, element and code are all text, so two of them swapped would
// still compile and would only show up as a failed lookup or a wrong request. For example, the
// selector validateLogin leads to element X572 and code Q1VL with six keys, so its envelope
// carries seven values, the code first, and its reply is read from X572Result.
const QList<ServiceOperation> &schedulingServiceOperations()
{
    // The order of the keys is the order of the values, and the envelope carries no key names, so
    // a reordered list sends the right values in the wrong places. An optional key stays in the
    // main list as well, because that is what gives it its position:
    // removeParticipantFromDataSharing has QXSOAPProductionUUID third of five, and when it is left
    // out an empty text holds the third place, so the user UUID remains fourth. The code
    // verifyEmailAddress takes is not optional, so a caller asking for a new one must still put an
    // empty text under its key.
    static const QList<ServiceOperation> operations = {
        {QStringLiteral("validateLogin"),
         QStringLiteral("X572"),
         QStringLiteral("Q1VL"),
         {QXSOAPLogin, QXSOAPPassword, QXSOAPScheduleSystemUserUUID, QXSOAPDeviceID, QXSOAPAppNumber,
          QXSOAPDeviceType}},
        {QStringLiteral("logout"),
         QStringLiteral("Lo7gq2Xz"),
         QStringLiteral("Q2LO"),
         {QXSOAPScheduleSystemUserUUID, QXSOAPDeviceID, QXSOAPAppNumber, QXSOAPDeviceType}},
        {QStringLiteral("getScheduleSystemAccountInfo"),
         QStringLiteral("K98cdsmg"),
         QStringLiteral("Q3AI"),
         {QXSOAPLogin, QXSOAPPassword, QXSOAPScheduleSystemUserUUID}},
        {QStringLiteral("addScheduleSystemAccount"), QStringLiteral("Qz98hg"), QStringLiteral("Q4AA"),
         QStringList{QXSOAPLogin, QXSOAPPassword} + accountContactKeys() +
             QStringList{QXSOAPNameForSignature, QXSOAPSignatureFontName, QXSOAPSignatureFontSize}},
        {QStringLiteral("updateScheduleSystemAccountInfo"), QStringLiteral("Lgoep3216"),
         QStringLiteral("Q5UA"),
         QStringList{QXSOAPScheduleSystemUserUUID, QXSOAPLogin, QXSOAPPassword} + accountContactKeys() +
             QStringList{QXSOAPNewPassword, QXSOAPSignatureFontName, QXSOAPSignatureFontSize}},
        {QStringLiteral("getScheduleSystemUserHint"),
         QStringLiteral("Pl4rt7yh"),
         QStringLiteral("Q6UH"),
         {QXScheduleSystemUserName}},
        {QStringLiteral("userForgotPassword"),
         QStringLiteral("Kzr92sd"),
         QStringLiteral("Q7FP"),
         {QXScheduleSystemUserName, QXScheduleSystemSecretAnswer}},
        {QStringLiteral("checkParticipantDataSharingStatus"),
         QStringLiteral("Dsh4Pq8e"),
         QStringLiteral("Q8DS"),
         {QXSOAPProductionUUID, QXSOAPParticipantUUID}},
        {QStringLiteral("registerFileCreator"),
         QStringLiteral("pUc45Fkc"),
         QStringLiteral("Q9RC"),
         {QXSOAPProductionUUID, QXSOAPProductionName, QXSOAPScheduleSystemUserUUID, QXSOAPParticipantUUID,
          QXSOAPFileOwnerFirstName, QXSOAPFileOwnerLastName, QXSOAPDeviceID}},
        {QStringLiteral("prepareToPublish"),
         QStringLiteral("zLK8s4XG"),
         QStringLiteral("QAPP"),
         {QXSOAPLogin, QXSOAPPassword, QXSOAPProductionUUID, QXSOAPContainerName,
          QXSOAPUsingPrivateDatabase}},
        {QStringLiteral("parsePublishedFile"),
         QStringLiteral("HZ3H1KQm"),
         QStringLiteral("QBPF"),
         {QXSOAPProductionUUID, QXSOAPBatchUUID, QXSOAPParticipantUUID, QXSOAPContainerName, QXSOAPBlobName,
          QXSOAPNumberOfFileParts, QXSOAPScheduleSystemUserUUID, QXSOAPDeviceID}},
        {QStringLiteral("inviteParticipant"),
         QStringLiteral("OBFTnubVg"),
         QStringLiteral("QCIP"),
         {QXSOAPScheduleSystemUserUUID, QXSOAPDeviceID, QXSOAPFileOwnerFirstName, QXSOAPFileOwnerLastName,
          QXSOAPFileOwnerTitle, QXSOAPFileOwnerEmailAddress, QXSOAPProductionUUID, QXSOAPProductionName,
          QXSOAPParticipantUUID, QXSOAPFirstName, QXSOAPLastName, QXSOAPEmailAddress,
          QXSOAPParticipantTitle}},
        {QStringLiteral("checkForUpdatedContactInfo"),
         QStringLiteral("KRca6yq1"),
         QStringLiteral("QDCI"),
         {QXSOAPScheduleSystemUserUUID, QXSOAPDeviceID, QXSOAPProductionUUID,
          QXSOAPLastContactInfoUpdateUTCDate},
         {QXSOAPLastContactInfoUpdateUTCDate}},
        {QStringLiteral("checkForAcceptedInvitations"),
         QStringLiteral("Tyg5xWv"),
         QStringLiteral("QEAI"),
         {QXSOAPScheduleSystemUserUUID, QXSOAPDeviceID, QXSOAPProductionUUID,
          QXSOAPLastAcceptedInvitationsUTCDate}},
        {QStringLiteral("updateAcceptedInvitations"),
         QStringLiteral("Apodf03i"),
         QStringLiteral("QFUA"),
         {QXSOAPProductionUUID, QXSOAPParticipantUUID, QXSOAPScheduleSystemUserUUID, QXSOAPDeviceID}},
        {QStringLiteral("checkForDataUpdates"),
         QStringLiteral("Y49m4J3P"),
         QStringLiteral("QGDU"),
         {QXSOAPProductionUUID, QXSOAPLastDownloadedBatchID, QXScheduleSystemUserUUID, QXSOAPDeviceID}},
        {QStringLiteral("checkForAppUpdates"),
         QStringLiteral("U7MFCc25"),
         QStringLiteral("QHAU"),
         {KORVANEProduct, KORVANEPlatform}},
        {QStringLiteral("prepareToSendUpdate"),
         QStringLiteral("kXwgl730"),
         QStringLiteral("QJSU"),
         {QXSOAPLogin, QXSOAPPassword, QXSOAPProductionUUID, QXSOAPContainerName}},
        {QStringLiteral("parseUpdateFile"),
         QStringLiteral("J09DgJ6m"),
         QStringLiteral("QKUF"),
         {QXSOAPProductionUUID, QXSOAPBatchUUID, QXSOAPParticipantUUID, QXSOAPContainerName, QXSOAPBlobName,
          QXSOAPScheduleSystemUserUUID, QXSOAPDeviceID}},
        {QStringLiteral("prepareToUploadNewCopyOfFile"),
         QStringLiteral("zLK9p3ZT"),
         QStringLiteral("QLNC"),
         {QXSOAPLogin, QXSOAPPassword, QXSOAPProductionUUID, QXSOAPContainerName}},
        {QStringLiteral("newCopyOfFileUploaded"),
         QStringLiteral("zLK9p3cu"),
         QStringLiteral("QMCU"),
         {QXSOAPLogin, QXSOAPPassword, QXSOAPProductionUUID, QXSOAPContainerName, QXSOAPBlobName,
          QXSOAPNumberOfFileParts}},
        {QStringLiteral("requestUpdatesFast"),
         QStringLiteral("W7z8Ekt2"),
         QStringLiteral("QNRU"),
         {QXSOAPLogin, QXSOAPPassword, QXSOAPProductionUUID, QXSOAPLastUploadedBatchID,
          QXSOAPLastDownloadedBatchID, QXSOAPContainerName, QXSOAPBlobName, QXSOAPDeviceID},
         {QXSOAPDeviceID}},
        {QStringLiteral("doneDownloadingUpdates"),
         QStringLiteral("P2v5mea8"),
         QStringLiteral("QPDD"),
         {QXSOAPContainerName, QXSOAPScheduleSystemUserUUID, QXSOAPDeviceID}},
        {QStringLiteral("getProjectsList"),
         QStringLiteral("WRAK12Sz"),
         QStringLiteral("QQPL"),
         {QXSOAPScheduleSystemUserUUID, QXSOAPDeviceID}},
        {QStringLiteral("requestProjectFile"),
         QStringLiteral("V8q9Reb0"),
         QStringLiteral("QRPF"),
         {QXSOAPLogin, QXSOAPPassword, QXSOAPProductionUUID, QXSOAPContainerName}},
        {QStringLiteral("removeParticipantFromDataSharing"),
         QStringLiteral("KEB6QjZ8"),
         QStringLiteral("QSRP"),
         {QXSOAPParticipantUUID, QXSOAPRemoveDataSharingOption, QXSOAPProductionUUID,
          QXSOAPScheduleSystemUserUUID, QXSOAPDeviceID},
         {QXSOAPProductionUUID}},
        {QStringLiteral("updateDataSharingParticipantName"),
         QStringLiteral("nc3kRcCE"),
         QStringLiteral("QTPN"),
         {QXSOAPProductionUUID, QXSOAPParticipantUUID, QXSOAPFirstName, QXSOAPLastName, QXSOAPEmailAddress,
          QXSOAPScheduleSystemUserUUID, QXSOAPDeviceID}},
        // The account's e-mail address: whether it is proven, and its proof by the code the service sent to
        // it (an empty code asks for a new one).
        {QStringLiteral("getEmailAddressStatus"),
         QStringLiteral("Es8kLp2w"),
         QStringLiteral("QUES"),
         {QXSOAPScheduleSystemUserUUID, QXSOAPDeviceID}},
        {QStringLiteral("verifyEmailAddress"),
         QStringLiteral("Vf3mQe7r"),
         QStringLiteral("QVEA"),
         {QXSOAPScheduleSystemUserUUID, QXSOAPDeviceID, QXSOAPEmailVerificationCode}},
    };
    // The account rows join lists with plus, which makes new lists and leaves the shared contact
    // keys untouched. Creation has 2 + 14 + 3 = 19 keys and update 3 + 14 + 3 = 20, so the first
    // name is the third key in one and the fourth in the other.
    return operations;
}

// The user goes under different keys here: the backup operations use KorvaneUserIdentity, while
// getUserKorvaneStatus and setInitialTrainedCertifiedStatus use QXScheduleSystemUserUUID. A
// dictionary made for one kind of call therefore lacks a required key of the other.
const QList<ServiceOperation> &companyServiceOperations()
{
    // A dictionary key, not a product's name, and a different one from QXSOAPProduct, which
    // backupSent uses. It must be declared before the table, whose initialiser reads it.
    static const QString product = QStringLiteral("PRODUCT");
    // The selectors getKorvaneUserStatus and getUserKorvaneStatus differ only in word order but
    // are separate operations: the first takes one key, the second two. Keys written as literals
    // in the rows, such as BackupDate and NumberOfParts, have no shared constant, so callers must
    // spell them exactly the same.
    static const QList<ServiceOperation> operations = {
        {QStringLiteral("checkForAppUpdates"),
         QStringLiteral("U7MFCc25"),
         QStringLiteral("K7UP"),
         {KORVANEProduct, KORVANEPlatform}},
        {QStringLiteral("getKorvaneUserStatus"),
         QStringLiteral("Lt69JfCi"),
         QStringLiteral("K2ST"),
         {KorvaneUserIdentity}},
        {QStringLiteral("getUserKorvaneStatus"),
         QStringLiteral("Fj97mp8G"),
         QStringLiteral("K3US"),
         {QXScheduleSystemUserUUID, product}},
        {QStringLiteral("prepareToSendBackup"),
         QStringLiteral("X9xKVM3O"),
         QStringLiteral("K4PB"),
         {KorvaneUserIdentity, QXSOAPContainerName, QXSOAPDeviceID}},
        {QStringLiteral("backupSent"),
         QStringLiteral("aPg4CJ2D"),
         QStringLiteral("K5BS"),
         {KorvaneUserIdentity, QXSOAPContainerName, QXSOAPFileName, QXSOAPProduct, QXSOAPProductionUUID,
          QXSOAPProductionTitle, QXSOAPOriginalFileName, QStringLiteral("BackupDate"),
          QStringLiteral("NumberOfParts"), QXSOAPDeviceID}},
        {QStringLiteral("retrieveBackupsList"),
         QStringLiteral("E4au7Dvo"),
         QStringLiteral("K6RL"),
         {KorvaneUserIdentity, QXSOAPProductionUUID, QXSOAPDeviceID}},
        {QStringLiteral("deleteBackup"),
         QStringLiteral("xj83Btw8"),
         QStringLiteral("K8DB"),
         {KorvaneUserIdentity, QXSOAPBackupID, QXSOAPDeviceID}},
        {QStringLiteral("downloadBackup"),
         QStringLiteral("xu2b5JrU"),
         QStringLiteral("K9DL"),
         {KorvaneUserIdentity, QXSOAPBackupID, QXSOAPContainerName, QXSOAPFileName, QXSOAPDeviceID}},
        {QStringLiteral("backupDownloaded"),
         QStringLiteral("m9Q83eZz"),
         QStringLiteral("KADD"),
         {KorvaneUserIdentity, QXSOAPContainerName, QXSOAPFileName, QStringLiteral("NumberOfFiles"),
          QXSOAPDeviceID}},
        {QStringLiteral("setInitialTrainedCertifiedStatus"),
         QStringLiteral("Trxsud3A"),
         QStringLiteral("KBTC"),
         {QXScheduleSystemUserUUID, KorvaneTrainedCertifiedStatus, QXSOAPDeviceID}},
    };
    // The reference is const, so callers cannot alter the table, which would move its rows and
    // leave pointers from earlier lookups dangling.
    return operations;
}

namespace {

// Field is a pointer to a text member of ServiceOperation, so one search serves both the selector
// and the element lookup. The returned pointer refers into the list passed in and is valid only as
// long as that list lives unchanged, so a temporary list must not be passed.
template <typename Field>
const ServiceOperation *findBy(const QList<ServiceOperation> &operations, const QString &name, Field field)
{
    // The list is const and the loop variable a reference, so the address returned is that of the
    // row itself, not of a copy that ends with the loop.
    for (const ServiceOperation &operation : operations) {
        // The match is exact and case-sensitive, so x572 does not find X572. If two rows of a
        // table shared a name, the earlier one would win and the later could not be reached.
        if (operation.*field == name)
            return &operation;
    }
    // An unknown name is an ordinary outcome here, so callers must test the pointer before using
    // it.
    return nullptr;
}

} // namespace

// Serves the sending side, where the caller knows the operation by its selector. Passing the other
// service's table can find a different row: checkForAppUpdates has the code QHAU in one and K7UP
// in the other.
const ServiceOperation *findServiceOperation(const QList<ServiceOperation> &operations,
                                             const QString &selector)
{
    return findBy(operations, selector, &ServiceOperation::selector);
}

// Serves the receiving side, where the element name comes from an envelope that has been read. The
// element alone does not tell the services apart, since U7MFCc25 is in both tables, so the caller
// must already know which service was addressed.
const ServiceOperation *findServiceOperationByElement(const QList<ServiceOperation> &operations,
                                                      const QString &element)
{
    return findBy(operations, element, &ServiceOperation::element);
}
