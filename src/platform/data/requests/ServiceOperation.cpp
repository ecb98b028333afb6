#include "platform/data/requests/ServiceOperation.h"

#include "platform/data/requests/ServiceKeys.h"

const QStringList &accountContactKeys()
{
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

const QList<ServiceOperation> &schedulingServiceOperations()
{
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
    };
    return operations;
}

const QList<ServiceOperation> &companyServiceOperations()
{
    static const QString product = QStringLiteral("PRODUCT");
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
         {KorvaneUserIdentity, QXSOAPContainerName}},
        {QStringLiteral("backupSent"),
         QStringLiteral("aPg4CJ2D"),
         QStringLiteral("K5BS"),
         {KorvaneUserIdentity, QXSOAPContainerName, QXSOAPFileName, QXSOAPProduct, QXSOAPProductionUUID,
          QXSOAPProductionTitle, QXSOAPOriginalFileName, QStringLiteral("BackupDate"),
          QStringLiteral("NumberOfParts")}},
        {QStringLiteral("retrieveBackupsList"),
         QStringLiteral("E4au7Dvo"),
         QStringLiteral("K6RL"),
         {KorvaneUserIdentity, QXSOAPProductionUUID}},
        {QStringLiteral("deleteBackup"),
         QStringLiteral("xj83Btw8"),
         QStringLiteral("K8DB"),
         {KorvaneUserIdentity, QXSOAPBackupID}},
        {QStringLiteral("downloadBackup"),
         QStringLiteral("xu2b5JrU"),
         QStringLiteral("K9DL"),
         {KorvaneUserIdentity, QXSOAPBackupID, QXSOAPContainerName, QXSOAPFileName}},
        {QStringLiteral("backupDownloaded"),
         QStringLiteral("m9Q83eZz"),
         QStringLiteral("KADD"),
         {KorvaneUserIdentity, QXSOAPContainerName, QXSOAPFileName, QStringLiteral("NumberOfFiles")}},
        {QStringLiteral("setInitialTrainedCertifiedStatus"),
         QStringLiteral("Trxsud3A"),
         QStringLiteral("KBTC"),
         {QXScheduleSystemUserUUID, KorvaneTrainedCertifiedStatus}},
    };
    return operations;
}

namespace {

template <typename Field>
const ServiceOperation *findBy(const QList<ServiceOperation> &operations, const QString &name, Field field)
{
    for (const ServiceOperation &operation : operations) {
        if (operation.*field == name)
            return &operation;
    }
    return nullptr;
}

} // namespace

const ServiceOperation *findServiceOperation(const QList<ServiceOperation> &operations,
                                             const QString &selector)
{
    return findBy(operations, selector, &ServiceOperation::selector);
}

const ServiceOperation *findServiceOperationByElement(const QList<ServiceOperation> &operations,
                                                      const QString &element)
{
    return findBy(operations, element, &ServiceOperation::element);
}
