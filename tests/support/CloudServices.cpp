/*
 * Brings up the storage emulator and the service for a test, points the app's process-wide
 * settings and cipher key at them, and then acts as the app's users and as the owner of the
 * storage. start() has to succeed first, since useService() and the blob methods dereference what
 * it creates, and addService() reuses the arguments it stored. Accounts go through the app's own
 * request code; createAccount() records each device in devices_, where proveAddress() finds it.
 * The blob methods share ownerRequest(), which signs with the emulator account's key.
 */
#include "support/CloudServices.h"

#include "platform/appkit/UserDefaults.h"
#include "platform/data/requests/BlobTransfer.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "platform/data/requests/ServiceEndpoint.h"
#include "platform/data/requests/StorageSignature.h"
#include "platform/util/StringCipher.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QUuid>

#include <thread>

namespace {

// Sends one signed request to the storage and returns the whole response, leaving it to the caller
// to judge its status. `path` is the container and blob joined by a slash, without a leading one.
BlobResponse ownerRequest(const QString &accountUrl, const QByteArray &method, const QString &path,
                          const QByteArray &body = {})
{
    const QUrl url(accountUrl + QLatin1Char('/') + path);
    // The C locale keeps day and month names English on every machine, as HTTP dates need. GMT is
    // literal text in the format, so the time passed in has to be UTC already: "Fri, 01 May 2026
    // 09:00:00 GMT".
    QList<QPair<QByteArray, QByteArray>> headers{
        {"x-ms-date",
         QLocale::c()
             .toString(QDateTime::currentDateTimeUtc(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'"))
             .toLatin1()},
        {"x-ms-version", StorageSignature::Version}};
    // Creating a blob needs its type stated. A body of 5 bytes gives Content-Length 5, and an
    // empty body gives 0.
    if (method == "PUT") {
        headers.append(qMakePair(QByteArray("x-ms-blob-type"), QByteArray("BlockBlob")));
        headers.append(qMakePair(QByteArray("Content-Length"), QByteArray::number(body.size())));
    }
    // The signature is computed from the header list as it stands here, so a header that has to be
    // signed must be appended above this line.
    headers.append({"Authorization", StorageSignature::sharedKeyAuthorization(
                                         StorageSignature::EmulatorAccount,
                                         StorageSignature::emulatorAccountKey(), method, url, headers)});
    BlobResponse response;
    runOffMainThread([&] { response = BlobTransfer::send(method, url, headers, body); });
    return response;
}

} // namespace

// Joining before the return lets callers capture locals by reference and read the results straight
// afterwards. The calling thread is blocked meanwhile and its event loop does not run, so `work`
// must not wait for something that thread has to deliver. An exception leaving `work` would
// terminate the program.
void runOffMainThread(const std::function<void()> &work)
{
    std::thread thread(work);
    thread.join();
}

CloudServices::CloudServices() = default;

CloudServices::~CloudServices()
{
    // The services stop before the storage they were started against. temp_ is the first member
    // declared and so is destroyed last, after the processes that have their folders in it. The
    // key lives outside this object and would otherwise stay set for the next test.
    moreServices_.clear();
    service_.reset();
    emulator_.reset();
    setCipherKey({});
}

// The emulator comes first because its address is an argument of the service. Settings and cipher
// key are touched after both are running, so a failed start leaves them as they were.
QString CloudServices::start(const QStringList &serviceArguments)
{
    emulator_ = std::make_unique<BlobEmulator>(temp_.filePath(QStringLiteral("storage")));
    if (!emulator_->isRunning())
        return QStringLiteral("the storage emulator did not start: ") + emulator_->output();
    // Kept for addService(), so that each further service gets the same storage and the same extra
    // arguments.
    serviceArguments_ =
        QStringList{QStringLiteral("--blob-endpoint"), emulator_->accountUrl()} + serviceArguments;
    QDir().mkpath(temp_.filePath(QStringLiteral("service")));
    service_ = std::make_unique<ServiceProcess>(temp_.filePath(QStringLiteral("service")), CipherKey,
                                                serviceArguments_);
    if (!service_->isRunning())
        return QStringLiteral("korvane-service did not start: ") + service_->log();
    setCipherKey(CipherKey);
    useService(0);
    UserDefaults &defaults = UserDefaults::standard();
    // The storage addresses are set once here and not in useService(), because the services share
    // one storage.
    defaults.setString(emulator_->accountUrl(), KORVANEBackupStorageURL);
    defaults.setString(emulator_->accountUrl(), KORVANEDataSharingStorageURL);
    return {};
}

QString CloudServices::addService()
{
    // start() uses the folder "service", so the first added one is "service2" (0 + 2), the next
    // "service3". verificationCode() builds the same names and has to change with this line.
    const QString folder = temp_.filePath(QStringLiteral("service%1").arg(moreServices_.size() + 2));
    QDir().mkpath(folder);
    // Stored before the check, so a service that failed to run still takes up its index and folder
    // number.
    moreServices_.push_back(std::make_unique<ServiceProcess>(folder, CipherKey, serviceArguments_));
    if (!moreServices_.back()->isRunning())
        return QStringLiteral("korvane-service did not start: ") + moreServices_.back()->log();
    return {};
}

QString CloudServices::fetchProject(const QString &login, const QString &password, const QString &production,
                                    const QString &path)
{
    // Container names in blob storage may hold lower-case letters, digits and hyphens, which a
    // lower-case UUID without braces satisfies. A new one for each call keeps downloads apart.
    const QString container = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
    const ServiceReply project = QXScheduleRequests::sendSynchronously(
        QXScheduleRequests::requestProjectFile({{QXSOAPLogin, login},
                                                {QXSOAPPassword, password},
                                                {QXSOAPProductionUUID, production},
                                                {QXSOAPContainerName, container}}),
        QXScheduleRequests::requestProjectFileResult);
    if (!project.hasNoFailure())
        return QStringLiteral("requestProjectFile: ") + project.text();
    BlobTransferResult got;
    // Fields 1 to 3 of the reply feed the download: 1 is parsed into the access query parameters,
    // 2 is passed next to the container, and 3 as a number. `got` is complete once
    // runOffMainThread() returns.
    runOffMainThread([&] {
        got = BlobTransfer::downloadFile(
            BlobTransfer::dataSharingStorageEndpoint(), container, project.field(2),
            BlobTransfer::accessQueryParameters(project.field(1)).value(), project.field(3).toInt(), path);
    });
    return got.ok ? QString() : QStringLiteral("download: ") + got.error;
}

void CloudServices::useService(int index)
{
    // Index 1 is moreServices_[0], whose folder is "service2". An index outside the list makes
    // at() throw std::out_of_range instead of leaving the settings on the previous service.
    const ServiceProcess &service = index == 0 ? *service_ : *moreServices_.at(size_t(index - 1));
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setString(service.baseUrl() + SchedulingServicePath, KORVANESchedulingServiceURL);
    defaults.setString(service.baseUrl() + CompanyServicePath, KORVANECompanyServiceURL);
}

// Fields without a sample value are present as empty strings, not left out. A test that needs
// another value passes it as `details` to createAccount().
QVariantMap CloudServices::accountValues(const QString &login, const QString &password, const QString &email)
{
    return {{QXSOAPLogin, login},
            {QXSOAPPassword, password},
            {QXSOAPFirstName, QStringLiteral("Maren")},
            {QXSOAPLastName, QStringLiteral("Holt")},
            {QXSOAPPhone, QStringLiteral("+1 555 0100")},
            {QXSOAPEmailAddress, email},
            {QXSOAPAddress1, QString()},
            {QXSOAPAddress2, QString()},
            {QXSOAPAddress3, QString()},
            {QXSOAPCity, QStringLiteral("Vancouver")},
            {QXSOAPState, QString()},
            {QXSOAPPostalCode, QString()},
            {QXSOAPMasterCountryUUID, QString()},
            {QXSOAPDataMethod, QStringLiteral("1")},
            {QXSOAPSecretHint, QStringLiteral("First set?")},
            {QXSOAPSecretHintResponse, QStringLiteral("Stage 4")},
            {QXSOAPNameForSignature, QString()},
            {QXSOAPSignatureFontName, QString()},
            {QXSOAPSignatureFontSize, QStringLiteral("0")}};
}

QString CloudServices::createAccount(const QString &login, const QString &password, const QString &email,
                                     bool prove, const QVariantMap &details)
{
    QVariantMap values = accountValues(login, password, email);
    // insert() replaces the values of keys already there: `details` with just a city changes
    // "Vancouver" and leaves the other fields alone.
    values.insert(details);
    const ServiceReply reply =
        QXScheduleRequests::sendSynchronously(QXScheduleRequests::addScheduleSystemAccount(values),
                                              QXScheduleRequests::addScheduleSystemAccountResult);
    if (!reply.isSuccess())
        qWarning("account not created: %s", qPrintable(reply.text()));
    if (!reply.isSuccess())
        return {};
    // Has to come before proveAddress(), which looks the device up by this user UUID.
    devices_.insert(reply.field(1), reply.field(2));
    if (prove) {
        const QString proven = proveAddress(reply.field(1), verificationCode(reply.field(1)));
        // A failed proof gives a warning, and the user UUID is still returned; an empty result
        // means that the account itself was not made.
        if (!proven.startsWith(QLatin1String("SUCCESS|1")))
            qWarning("address not proven: %s", qPrintable(proven));
    }
    return reply.field(1);
}

// Looks in the outbox of each service, since any of them may have been the one in use when the
// code was sent.
QString CloudServices::verificationCode(const QString &userUUID) const
{
    static const QRegularExpression code(QStringLiteral("verification code is (\\S+)"));
    QStringList folders{temp_.filePath(QStringLiteral("service/outbox"))};
    for (size_t n = 0; n < moreServices_.size(); ++n)
        folders.append(temp_.filePath(QStringLiteral("service%1/outbox").arg(n + 2)));
    QString found;
    QString newest;
    for (const QString &folder : std::as_const(folders)) {
        const QDir outbox(folder);
        for (const QString &name : outbox.entryList({QLatin1Char('*') + userUUID + QStringLiteral(".txt")},
                                                    QDir::Files, QDir::Name)) {
            QFile file(outbox.filePath(name));
            const auto match = file.open(QIODevice::ReadOnly) ? code.match(QString::fromUtf8(file.readAll()))
                                                              : QRegularExpressionMatch();
            // The greatest file name wins across the folders, so this relies on names that sort in
            // the order of sending: "0002-U.txt" in one outbox beats "0001-U.txt" in another. A
            // file that cannot be opened or holds no code is passed over and does not hide an
            // earlier code.
            if (match.hasMatch() && name > newest) {
                newest = name;
                found = match.captured(1);
            }
        }
    }
    return found;
}

// For an account not made through createAccount() the device is sent as an empty string.
// createAccount() takes a reply starting with "SUCCESS|1" as proof.
QString CloudServices::proveAddress(const QString &userUUID, const QString &code)
{
    return QXScheduleRequests::sendSynchronously(
               QXScheduleRequests::verifyEmailAddress({{QXSOAPScheduleSystemUserUUID, userUUID},
                                                       {QXSOAPDeviceID, devices_.value(userUUID)},
                                                       {QXSOAPEmailVerificationCode, code}}),
               QXScheduleRequests::verifyEmailAddressResult)
        .text();
}

// The production's name and the owner's name match those in invitationValues(), so that both
// requests describe the same production; change them together.
QVariantMap CloudServices::registrationValues(const QString &creator, const QString &device,
                                              const QString &production, const QString &creatorParticipant)
{
    return {{QXSOAPProductionUUID, production},
            {QXSOAPProductionName, QStringLiteral("Night Train")},
            {QXSOAPScheduleSystemUserUUID, creator},
            {QXSOAPParticipantUUID, creatorParticipant},
            {QXSOAPFileOwnerFirstName, QStringLiteral("Ada")},
            {QXSOAPFileOwnerLastName, QStringLiteral("Sup")},
            {QXSOAPDeviceID, device}};
}

QVariantMap CloudServices::invitationValues(const QString &creator, const QString &device,
                                            const QString &production, const QString &participant,
                                            const QString &firstName, const QString &lastName,
                                            const QString &email)
{
    return {{QXSOAPScheduleSystemUserUUID, creator},
            {QXSOAPDeviceID, device},
            {QXSOAPFileOwnerFirstName, QStringLiteral("Ada")},
            {QXSOAPFileOwnerLastName, QStringLiteral("Sup")},
            {QXSOAPFileOwnerTitle, QStringLiteral("Script Supervisor")},
            {QXSOAPFileOwnerEmailAddress, QStringLiteral("ada.sup@example.com")},
            {QXSOAPProductionUUID, production},
            {QXSOAPProductionName, QStringLiteral("Night Train")},
            {QXSOAPParticipantUUID, participant},
            {QXSOAPFirstName, firstName},
            {QXSOAPLastName, lastName},
            {QXSOAPEmailAddress, email},
            {QXSOAPParticipantTitle, QStringLiteral("Editor")}};
}

std::optional<qint64> CloudServices::blobLength(const QString &container, const QString &blob) const
{
    // HEAD returns headers without the content, so the length is read without a download. Any
    // unsuccessful answer gives nullopt, whatever its cause.
    const BlobResponse head =
        ownerRequest(emulator_->accountUrl(), "HEAD", container + QLatin1Char('/') + blob);
    if (!head.succeeded())
        return std::nullopt;
    return head.header("Content-Length").toLongLong();
}

QByteArray CloudServices::blobBytes(const QString &container, const QString &blob) const
{
    return ownerRequest(emulator_->accountUrl(), "GET", container + QLatin1Char('/') + blob).body;
}

// Overwrites the whole blob; the storage would also create one of that name if the container
// exists, so true does not prove that there was something to replace.
bool CloudServices::replaceBlob(const QString &container, const QString &blob, const QByteArray &bytes) const
{
    return ownerRequest(emulator_->accountUrl(), "PUT", container + QLatin1Char('/') + blob, bytes)
        .succeeded();
}
