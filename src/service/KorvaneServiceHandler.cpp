#include "service/KorvaneServiceHandler.h"

#include "platform/data/requests/ServiceEndpoint.h"
#include "platform/data/requests/ServiceKeys.h"
#include "platform/data/requests/SoapEnvelope.h"
#include "platform/util/StringCipher.h"
#include "service/PasswordHash.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QUuid>

#include <cstdio>

namespace {

const QString Success = QStringLiteral("SUCCESS");

// "Failure" in this case passes both tests callers make: field 0 upper-cased is "FAILURE", and the text
// contains "Failure".
QString failure(int number, const QString &message = {})
{
    return message.isEmpty() ? QStringLiteral("Failure|%1").arg(number)
                             : QStringLiteral("Failure|%1|%2").arg(number).arg(message);
}

QString reply(const QStringList &fields)
{
    return (QStringList{Success} + fields).join(QLatin1Char('|'));
}

QString newUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

// The account's contact columns, in the order of the contact keys of the account operations.
const char *const ContactColumns =
    "first_name, last_name, phone, email, address1, address2, address3, city, "
    "state, postal_code, country_uuid, data_method, secret_hint, secret_answer";

QVariantList contactValues(const QVariantMap &values)
{
    QVariantList list;
    for (const QString &key : accountContactKeys()) {
        if (key == QXSOAPDataMethod)
            list.append(qint64(values.value(key).toString().trimmed().toInt()));
        else
            list.append(values.value(key).toString());
    }
    return list;
}

// Replies are "|"-separated, so a stored value holding "|" would shift every field after it.
bool anyHoldsBar(const QVariantMap &values)
{
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        if (it.key() != QXSOAPPassword && it.key() != QXSOAPNewPassword &&
            it.value().toString().contains(QLatin1Char('|')))
            return true;
    }
    return false;
}

void logLine(const QString &operation, const QString &outcome)
{
    std::fprintf(stderr, "korvane-service: %s %s\n", qPrintable(operation), qPrintable(outcome));
}

} // namespace

KorvaneServiceHandler::KorvaneServiceHandler(const QString &dataFolder)
    : dataFolder_(dataFolder), db_(QDir(dataFolder).filePath(QStringLiteral("korvane-service.sqlite")))
{
    // Other service processes may share the file: writers queue behind each other for the busy timeout.
    db_.exec(QStringLiteral("PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL;"));
    db_.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS accounts ("
        " uuid TEXT PRIMARY KEY COLLATE NOCASE,"
        " login TEXT NOT NULL UNIQUE COLLATE NOCASE,"
        " password_hash TEXT NOT NULL,"
        " first_name TEXT, last_name TEXT, phone TEXT, email TEXT COLLATE NOCASE,"
        " address1 TEXT, address2 TEXT, address3 TEXT, city TEXT, state TEXT, postal_code TEXT,"
        " country_uuid TEXT, data_method INTEGER NOT NULL DEFAULT 0, secret_hint TEXT, secret_answer TEXT,"
        " signature_name TEXT, signature_font_name TEXT, signature_font_size TEXT,"
        " status TEXT NOT NULL DEFAULT 'CUSTOMER', status_set INTEGER NOT NULL DEFAULT 0,"
        " created TEXT, modified TEXT);"
        "CREATE TABLE IF NOT EXISTS devices ("
        " device_id TEXT PRIMARY KEY COLLATE NOCASE,"
        " user_uuid TEXT NOT NULL COLLATE NOCASE REFERENCES accounts(uuid) ON DELETE CASCADE,"
        " app_number TEXT, device_type TEXT, signed_in TEXT);"
        "CREATE TABLE IF NOT EXISTS participant_sharing ("
        " production_uuid TEXT NOT NULL COLLATE NOCASE, participant_uuid TEXT NOT NULL COLLATE NOCASE,"
        " status INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (production_uuid, participant_uuid));"
        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT);"));
}

void KorvaneServiceHandler::setLatestVersion(const QString &version)
{
    db_.execute(QStringLiteral("INSERT INTO settings (key, value) VALUES ('latestVersion', ?1)"
                               " ON CONFLICT(key) DO UPDATE SET value = excluded.value"),
                {version});
}

QString KorvaneServiceHandler::latestVersion()
{
    Statement query = db_.prepare(QStringLiteral("SELECT value FROM settings WHERE key = 'latestVersion'"));
    return query.step() ? query.text(0) : QString();
}

KorvaneServiceHandler::HttpAnswer KorvaneServiceHandler::handle(const QByteArray &method, const QString &path,
                                                                const QByteArray &host,
                                                                const QByteArray &body)
{
    if (path == QLatin1String("/") || path == QLatin1String("/probe")) {
        if (method != "GET" && method != "HEAD")
            return {405, "text/plain; charset=utf-8", "Use GET.\n"};
        return {200, "text/plain; charset=utf-8", "Korvane service\n"};
    }
    const QList<ServiceOperation> *operations = nullptr;
    if (path == SchedulingServicePath)
        operations = &schedulingServiceOperations();
    else if (path == CompanyServicePath)
        operations = &companyServiceOperations();
    if (!operations)
        return {404, "text/plain; charset=utf-8", "Not found.\n"};
    if (method != "POST")
        return {405, "text/plain; charset=utf-8", "Use POST with a SOAP 1.2 envelope.\n"};

    const std::optional<SoapRequestContent> content = readSoapRequestEnvelope(body);
    if (!content)
        return {400, "text/plain; charset=utf-8", "The body is not a SOAP 1.2 request envelope.\n"};
    const ServiceOperation *operation = findServiceOperationByElement(*operations, content->element);
    if (!operation)
        return {400, "text/plain; charset=utf-8", "Unknown operation.\n"};

    QString text;
    if (content->values.size() != operation->keys.size() + 1) {
        text = failure(-60002, QStringLiteral("Wrong number of values."));
    } else {
        QStringList plain;
        for (const QString &value : content->values) {
            const std::optional<QString> deciphered = stringWithDecryption(value.trimmed());
            if (!deciphered)
                break;
            plain.append(*deciphered);
        }
        if (plain.size() != content->values.size()) {
            text = failure(-60003, QStringLiteral("The request could not be deciphered."));
        } else if (plain.first() != operation->code) {
            text = failure(-60004, QStringLiteral("Unknown request code."));
        } else {
            QVariantMap values;
            for (qsizetype i = 0; i < operation->keys.size(); ++i)
                values.insert(operation->keys.at(i), plain.at(i + 1));
            try {
                text = dispatch(*operation, values);
            } catch (const std::exception &e) {
                std::fprintf(stderr, "korvane-service: %s failed: %s\n", qPrintable(operation->selector),
                             e.what());
                text = failure(-60099, QStringLiteral("The service could not complete the request."));
            }
        }
    }
    logLine(operation->selector, text.section(QLatin1Char('|'), 0, 1));
    const QString serviceNamespace = QStringLiteral("http://") + QString::fromUtf8(host) + path;
    return {200, "application/soap+xml; charset=utf-8",
            soapReplyEnvelope(operation->element, serviceNamespace, stringWithEncryption(text)).toUtf8()};
}

QString KorvaneServiceHandler::dispatch(const ServiceOperation &operation, const QVariantMap &values)
{
    using Handler = QString (KorvaneServiceHandler::*)(const QVariantMap &);
    static const QList<QPair<QString, Handler>> handlers = {
        {QStringLiteral("validateLogin"), &KorvaneServiceHandler::validateLogin},
        {QStringLiteral("logout"), &KorvaneServiceHandler::logout},
        {QStringLiteral("getScheduleSystemAccountInfo"),
         &KorvaneServiceHandler::getScheduleSystemAccountInfo},
        {QStringLiteral("addScheduleSystemAccount"), &KorvaneServiceHandler::addScheduleSystemAccount},
        {QStringLiteral("updateScheduleSystemAccountInfo"),
         &KorvaneServiceHandler::updateScheduleSystemAccountInfo},
        {QStringLiteral("getScheduleSystemUserHint"), &KorvaneServiceHandler::getScheduleSystemUserHint},
        {QStringLiteral("userForgotPassword"), &KorvaneServiceHandler::userForgotPassword},
        {QStringLiteral("checkParticipantDataSharingStatus"),
         &KorvaneServiceHandler::checkParticipantDataSharingStatus},
        {QStringLiteral("checkForAppUpdates"), &KorvaneServiceHandler::checkForAppUpdates},
        {QStringLiteral("getUserKorvaneStatus"), &KorvaneServiceHandler::getUserKorvaneStatus},
        {QStringLiteral("setInitialTrainedCertifiedStatus"),
         &KorvaneServiceHandler::setInitialTrainedCertifiedStatus},
    };
    for (const auto &[selector, handler] : handlers) {
        if (selector == operation.selector)
            return (this->*handler)(values);
    }
    return failure(-60001, QStringLiteral("This service does not offer the operation yet."));
}

QString KorvaneServiceHandler::authenticatedAccount(const QString &login, const QString &password)
{
    Statement query =
        db_.prepare(QStringLiteral("SELECT uuid, password_hash FROM accounts WHERE login = ?1"));
    query.bindAll({login.trimmed()});
    if (!query.step()) {
        // Spend the same time as for a known login, so timing does not tell which logins exist.
        static const QString dummy = PasswordHash::hash(QStringLiteral("no such account"));
        PasswordHash::verify(password, dummy);
        return {};
    }
    const QString uuid = query.text(0);
    return PasswordHash::verify(password, query.text(1)) ? uuid : QString();
}

QString KorvaneServiceHandler::issueDevice(const QString &userUUID, const QString &appNumber,
                                           const QString &deviceType)
{
    const QString deviceID = newUUID();
    db_.execute(
        QStringLiteral("INSERT INTO devices (device_id, user_uuid, app_number, device_type, signed_in)"
                       " VALUES (?1, ?2, ?3, ?4, ?5)"),
        {deviceID, userUUID, appNumber, deviceType, now()});
    return deviceID;
}

bool KorvaneServiceHandler::emailInUseByAnother(const QString &email, const QString &userUUID)
{
    if (email.trimmed().isEmpty())
        return false;
    Statement query = db_.prepare(QStringLiteral("SELECT 1 FROM accounts WHERE email = ?1 AND uuid <> ?2"));
    query.bindAll({email.trimmed(), userUUID});
    return query.step();
}

QString KorvaneServiceHandler::validateLogin(const QVariantMap &values)
{
    const QString uuid =
        authenticatedAccount(values.value(QXSOAPLogin).toString(), values.value(QXSOAPPassword).toString());
    if (uuid.isEmpty())
        return failure(-60040, QStringLiteral("Invalid login or password."));
    // A device this account signed in from before keeps its identifier.
    const QString deviceID = values.value(QXSOAPDeviceID).toString().trimmed();
    Transaction transaction(db_, Transaction::Kind::Immediate);
    if (!deviceID.isEmpty()) {
        Statement known = db_.prepare(
            QStringLiteral("SELECT device_id FROM devices WHERE device_id = ?1 AND user_uuid = ?2"));
        known.bindAll({deviceID, uuid});
        if (known.step()) {
            const QString existing = known.text(0);
            db_.execute(QStringLiteral("UPDATE devices SET signed_in = ?1 WHERE device_id = ?2"),
                        {now(), existing});
            transaction.commit();
            return reply({uuid, existing});
        }
    }
    const QString issued = issueDevice(uuid, values.value(QXSOAPAppNumber).toString(),
                                       values.value(QXSOAPDeviceType).toString());
    transaction.commit();
    return reply({uuid, issued});
}

QString KorvaneServiceHandler::logout(const QVariantMap &values)
{
    db_.execute(QStringLiteral("DELETE FROM devices WHERE device_id = ?1 AND user_uuid = ?2"),
                {values.value(QXSOAPDeviceID).toString().trimmed(),
                 values.value(QXSOAPScheduleSystemUserUUID).toString().trimmed()});
    return reply({});
}

QString KorvaneServiceHandler::getScheduleSystemAccountInfo(const QVariantMap &values)
{
    const QString uuid =
        authenticatedAccount(values.value(QXSOAPLogin).toString(), values.value(QXSOAPPassword).toString());
    const QString claimed = values.value(QXSOAPScheduleSystemUserUUID).toString().trimmed();
    if (uuid.isEmpty() || (!claimed.isEmpty() && claimed.compare(uuid, Qt::CaseInsensitive) != 0))
        return failure(-60040, QStringLiteral("Invalid login or password."));
    Statement query =
        db_.prepare(QStringLiteral("SELECT uuid, login, status, %1 FROM accounts WHERE uuid = ?1")
                        .arg(QLatin1String(ContactColumns)));
    query.bindAll({uuid});
    if (!query.step())
        return failure(-60041, QStringLiteral("Unknown account."));
    QStringList fields;
    for (int column = 0; column < 3 + int(accountContactKeys().size()); ++column)
        fields.append(query.text(column));
    return reply(fields);
}

QString KorvaneServiceHandler::addScheduleSystemAccount(const QVariantMap &values)
{
    const QString login = values.value(QXSOAPLogin).toString().trimmed();
    const QString password = values.value(QXSOAPPassword).toString();
    if (login.size() < 4 || password.size() < 6)
        return failure(-60010, QStringLiteral("The login needs four characters and the password six."));
    if (anyHoldsBar(values))
        return failure(-60031, QStringLiteral("No value may contain the character |."));
    // The login and e-mail checks and the insert are one write: no other writer slips in between.
    Transaction transaction(db_, Transaction::Kind::Immediate);
    Statement taken = db_.prepare(QStringLiteral("SELECT 1 FROM accounts WHERE login = ?1"));
    taken.bindAll({login});
    if (taken.step())
        return failure(-60024);
    const QString uuid = newUUID();
    if (emailInUseByAnother(values.value(QXSOAPEmailAddress).toString(), uuid))
        return failure(-60067);
    QVariantList row{uuid, login, PasswordHash::hash(password)};
    row += contactValues(values);
    row += QVariantList{values.value(QXSOAPNameForSignature).toString(),
                        values.value(QXSOAPSignatureFontName).toString(),
                        values.value(QXSOAPSignatureFontSize).toString(), now()};
    db_.execute(QStringLiteral("INSERT INTO accounts (uuid, login, password_hash, %1, signature_name,"
                               " signature_font_name, signature_font_size, created) VALUES (?1, ?2, ?3,"
                               " ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18,"
                               " ?19, ?20, ?21)")
                    .arg(QLatin1String(ContactColumns)),
                row);
    const QString deviceID = issueDevice(uuid, QString(), QString());
    transaction.commit();
    return reply({uuid, deviceID});
}

QString KorvaneServiceHandler::updateScheduleSystemAccountInfo(const QVariantMap &values)
{
    const QString uuid =
        authenticatedAccount(values.value(QXSOAPLogin).toString(), values.value(QXSOAPPassword).toString());
    const QString claimed = values.value(QXSOAPScheduleSystemUserUUID).toString().trimmed();
    if (uuid.isEmpty() || claimed.compare(uuid, Qt::CaseInsensitive) != 0)
        return failure(-60040, QStringLiteral("Invalid login or password."));
    const QString newPassword = values.value(QXSOAPNewPassword).toString();
    if (!newPassword.isEmpty() && newPassword.size() < 6)
        return failure(-60010, QStringLiteral("The password needs six characters."));
    if (anyHoldsBar(values))
        return failure(-60031, QStringLiteral("No value may contain the character |."));
    Transaction transaction(db_, Transaction::Kind::Immediate);
    if (emailInUseByAnother(values.value(QXSOAPEmailAddress).toString(), uuid))
        return failure(-60067);
    QVariantList row = contactValues(values);
    row += QVariantList{values.value(QXSOAPSignatureFontName).toString(),
                        values.value(QXSOAPSignatureFontSize).toString(), now(), uuid};
    db_.execute(QStringLiteral(
                    "UPDATE accounts SET first_name = ?1, last_name = ?2, phone = ?3, email = ?4,"
                    " address1 = ?5, address2 = ?6, address3 = ?7, city = ?8, state = ?9, postal_code = ?10,"
                    " country_uuid = ?11, data_method = ?12, secret_hint = ?13, secret_answer = ?14,"
                    " signature_font_name = ?15, signature_font_size = ?16, modified = ?17"
                    " WHERE uuid = ?18"),
                row);
    if (!newPassword.isEmpty()) {
        db_.execute(QStringLiteral("UPDATE accounts SET password_hash = ?1 WHERE uuid = ?2"),
                    {PasswordHash::hash(newPassword), uuid});
    }
    transaction.commit();
    return reply({});
}

QString KorvaneServiceHandler::getScheduleSystemUserHint(const QVariantMap &values)
{
    Statement query = db_.prepare(QStringLiteral("SELECT secret_hint FROM accounts WHERE login = ?1"));
    query.bindAll({values.value(QXScheduleSystemUserName).toString().trimmed()});
    if (!query.step() || query.text(0).isEmpty())
        return failure(-60041, QStringLiteral("Unknown login."));
    return reply({query.text(0)});
}

QString KorvaneServiceHandler::userForgotPassword(const QVariantMap &values)
{
    // The new password is kept only once its message is in the outbox.
    Transaction transaction(db_, Transaction::Kind::Immediate);
    Statement query = db_.prepare(
        QStringLiteral("SELECT uuid, secret_answer, phone, email FROM accounts WHERE login = ?1"));
    query.bindAll({values.value(QXScheduleSystemUserName).toString().trimmed()});
    if (!query.step())
        return failure(-60041, QStringLiteral("Unknown login."));
    const QString uuid = query.text(0);
    const QString answer = query.text(1).trimmed();
    const QString given = values.value(QXScheduleSystemSecretAnswer).toString().trimmed();
    if (answer.isEmpty() || given.compare(answer, Qt::CaseInsensitive) != 0)
        return failure(-60042, QStringLiteral("The answer is not right."));
    const QString phone = query.text(2).trimmed();
    const QString email = query.text(3).trimmed();
    const QString temporary = PasswordHash::randomText(10);
    db_.execute(QStringLiteral("UPDATE accounts SET password_hash = ?1, modified = ?2 WHERE uuid = ?3"),
                {PasswordHash::hash(temporary), now(), uuid});
    writeOutboxMessage(
        uuid, phone.isEmpty() ? email : phone,
        QStringLiteral("Your temporary Korvane password is %1\nSign in with it, then choose a new "
                       "password in your account.\n")
            .arg(temporary));
    transaction.commit();
    return reply({});
}

void KorvaneServiceHandler::writeOutboxMessage(const QString &userUUID, const QString &to,
                                               const QString &text)
{
    QDir outbox(dataFolder_);
    // Never beside the database: a message that cannot go into the outbox is not sent at all.
    if (!outbox.mkpath(QStringLiteral("outbox")) || !outbox.cd(QStringLiteral("outbox")))
        throw std::runtime_error("cannot make the outbox folder");
    const QString name = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz")) +
                         QLatin1Char('-') + userUUID + QStringLiteral(".txt");
    QFile file(outbox.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw std::runtime_error("cannot write to the outbox");
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write((QStringLiteral("To: %1\n\n").arg(to) + text).toUtf8());
}

QString KorvaneServiceHandler::checkParticipantDataSharingStatus(const QVariantMap &values)
{
    Statement query = db_.prepare(QStringLiteral("SELECT status FROM participant_sharing"
                                                 " WHERE production_uuid = ?1 AND participant_uuid = ?2"));
    query.bindAll({values.value(QXSOAPProductionUUID).toString().trimmed(),
                   values.value(QXSOAPParticipantUUID).toString().trimmed()});
    if (!query.step())
        return failure(-60060, QStringLiteral("Unknown production or participant."));
    return reply({QString::number(query.integer(0))});
}

QString KorvaneServiceHandler::checkForAppUpdates(const QVariantMap &)
{
    const QString version = latestVersion();
    if (version.isEmpty())
        return failure(-60070, QStringLiteral("No version is published."));
    return reply({version});
}

QString KorvaneServiceHandler::getUserKorvaneStatus(const QVariantMap &values)
{
    Statement query = db_.prepare(QStringLiteral("SELECT status FROM accounts WHERE uuid = ?1"));
    query.bindAll({values.value(QXScheduleSystemUserUUID).toString().trimmed()});
    if (!query.step())
        return failure(-60041, QStringLiteral("Unknown account."));
    return reply({query.text(0)});
}

QString KorvaneServiceHandler::setInitialTrainedCertifiedStatus(const QVariantMap &values)
{
    const QString uuid = values.value(QXScheduleSystemUserUUID).toString().trimmed();
    const QString code = values.value(KorvaneTrainedCertifiedStatus).toString().trimmed();
    QString status;
    if (code == QLatin1String("1"))
        status = QStringLiteral("TRAINED");
    else if (code == QLatin1String("2"))
        status = QStringLiteral("CERTIFIED");
    else if (!code.isEmpty())
        return failure(-60051, QStringLiteral("Unknown status code."));
    Transaction transaction(db_, Transaction::Kind::Immediate);
    Statement query = db_.prepare(QStringLiteral("SELECT status_set FROM accounts WHERE uuid = ?1"));
    query.bindAll({uuid});
    if (!query.step())
        return failure(-60041, QStringLiteral("Unknown account."));
    // Only the first status an account is given comes from the app; later changes are the company's.
    if (query.integer(0) != 0)
        return failure(-60050, QStringLiteral("The account's status is already set."));
    if (status.isEmpty())
        return reply({});
    db_.execute(
        QStringLiteral("UPDATE accounts SET status = ?1, status_set = 1, modified = ?2 WHERE uuid = ?3"),
        {status, now(), uuid});
    transaction.commit();
    return reply({status});
}
