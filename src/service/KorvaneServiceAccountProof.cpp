// The proof of an account's e-mail address. The service sends a code to the address (into the outbox, as the
// temporary password goes) when the account is made and whenever its address changes; the account window
// sends it back. Until then the address is unproven: no invitation to it is shown to the account or taken by
// it. Accounts kept from before addresses were proven start unproven.

#include "platform/data/requests/ServiceKeys.h"
#include "service/AccountKey.h"
#include "service/KorvaneServiceHandler.h"
#include "service/PasswordHash.h"
#include "service/ServiceReplies.h"

#include <QDateTime>
#include <QSet>

using namespace ServiceReplies;

void KorvaneServiceHandler::migrateEmailProof()
{
    WriteTransaction transaction(writeLock_, db());
    const QStringList columnList = db().columnsOfTable(QStringLiteral("accounts"));
    const QSet<QString> columns(columnList.cbegin(), columnList.cend());
    if (!columns.contains(QStringLiteral("email_proven")))
        db().exec(QStringLiteral("ALTER TABLE accounts ADD COLUMN email_proven INTEGER NOT NULL DEFAULT 0;"));
    if (!columns.contains(QStringLiteral("email_code_hash")))
        db().exec(QStringLiteral("ALTER TABLE accounts ADD COLUMN email_code_hash TEXT;"));
    if (!columns.contains(QStringLiteral("email_code_sent")))
        db().exec(QStringLiteral("ALTER TABLE accounts ADD COLUMN email_code_sent TEXT;"));
    if (!columns.contains(QStringLiteral("email_code_tries")))
        db().exec(
            QStringLiteral("ALTER TABLE accounts ADD COLUMN email_code_tries INTEGER NOT NULL DEFAULT 0;"));
    // A code proves only the address it was sent to (`email_code_address`, in the address form); codes
    // of an account are counted over a window, so that no one fills an address's mailbox.
    if (!columns.contains(QStringLiteral("email_code_address")))
        db().exec(QStringLiteral("ALTER TABLE accounts ADD COLUMN email_code_address TEXT;"));
    if (!columns.contains(QStringLiteral("address_key")))
        db().exec(QStringLiteral("ALTER TABLE accounts ADD COLUMN address_key TEXT;"));
    if (!columns.contains(QStringLiteral("email_codes_counted")))
        db().exec(QStringLiteral(
            "ALTER TABLE accounts ADD COLUMN email_codes_counted INTEGER NOT NULL DEFAULT 0;"));
    if (!columns.contains(QStringLiteral("email_codes_since")))
        db().exec(QStringLiteral("ALTER TABLE accounts ADD COLUMN email_codes_since TEXT;"));
    // The address forms of accounts and invitations, made again wherever they differ from the rule (rows
    // kept under the folded form of before).
    const auto refresh = [this](const QString &select, const QString &update) {
        QList<QPair<QString, QString>> rows;
        {
            StoreQuery query = db().prepare(select);
            while (query.step()) {
                const QString key = addressKeyForm(query.text(1));
                if (query.text(2).isNull() || key != query.text(2))
                    rows.append({query.text(0), key});
            }
        }
        for (const auto &[row, key] : std::as_const(rows))
            db().execute(update, {key, row});
    };
    refresh(QStringLiteral("SELECT uuid, email, address_key FROM accounts"),
            QStringLiteral("UPDATE accounts SET address_key = ?1 WHERE uuid = ?2"));
    refresh(QStringLiteral("SELECT production_uuid || '|' || participant_uuid, email, email_key FROM"
                           " production_participants"),
            QStringLiteral("UPDATE production_participants SET email_key = ?1 WHERE"
                           " production_uuid || '|' || participant_uuid = ?2"));
    // A code of before, bound to no address, proves nothing.
    db().exec(QStringLiteral("UPDATE accounts SET email_code_hash = NULL WHERE email_code_address IS NULL"
                             " AND email_code_hash IS NOT NULL;"));
    transaction.commit();
}

bool KorvaneServiceHandler::emailProven(const QString &userUUID)
{
    StoreQuery query =
        db().prepare(QStringLiteral("SELECT 1 FROM accounts WHERE uuid = ?1 AND email_proven = 1"));
    query.bindAll({userUUID});
    return query.step();
}

// Called inside the write transaction that read or wrote `email` as the account's address: the code, the
// address it goes to and the message are one step, and every code sent before is void.
void KorvaneServiceHandler::sendVerificationCode(const QString &userUUID, const QString &email,
                                                 const QString &code, const QString &codeHash)
{
    const QString sent = now();
    const QString windowStart =
        QDateTime::currentDateTimeUtc().addSecs(-VerificationCodeWindowSeconds).toString(Qt::ISODate);
    db().execute(QStringLiteral("UPDATE accounts SET email_proven = 0, email_code_hash = ?1,"
                                " email_code_sent = ?2, email_code_tries = 0, email_code_address = ?4,"
                                " address_key = ?4,"
                                " email_codes_counted = CASE WHEN coalesce(email_codes_since, '') < ?5 THEN 1"
                                " ELSE email_codes_counted + 1 END,"
                                " email_codes_since = CASE WHEN coalesce(email_codes_since, '') < ?5 THEN ?2"
                                " ELSE email_codes_since END WHERE uuid = ?3"),
                 {codeHash, sent, userUUID, addressKeyForm(email), windowStart});
    writeOutboxMessage(userUUID, email,
                       QStringLiteral("Your Korvane verification code is %1\nEnter it in Account > Update "
                                      "Account Information... to prove that this e-mail address is yours.\n")
                           .arg(code));
}

// "SUCCESS|1" for a proven address, "SUCCESS|0" for one waiting for its code; the address follows.
QString KorvaneServiceHandler::getEmailAddressStatus(const Request &request)
{
    QString refusal;
    const QString user = signedInAccount(request, QXSOAPScheduleSystemUserUUID, MaxValueLength, &refusal);
    if (user.isEmpty())
        return refusal;
    StoreQuery query =
        db().prepare(QStringLiteral("SELECT email_proven, email FROM accounts WHERE uuid = ?1"));
    query.bindAll({user});
    if (!query.step())
        return failure(-60041, QStringLiteral("Unknown account."));
    return reply({QString::number(query.integer(0)), query.text(1)});
}

// The code sent to the account's address proves it; an empty code asks for a new one. A code is good for a
// week and for a few wrong tries, each counted before it is checked.
QString KorvaneServiceHandler::verifyEmailAddress(const Request &request)
{
    QString refusal;
    const QString user = signedInAccount(request, QXSOAPScheduleSystemUserUUID, MaxValueLength, &refusal);
    if (user.isEmpty())
        return refusal;
    const QString code = request.values.value(QXSOAPEmailVerificationCode).toString().trimmed();
    if (code.isEmpty()) {
        const QString fresh = PasswordHash::randomText(VerificationCodeLength);
        const QString freshHash = PasswordHash::hash(fresh);
        const QString windowStart =
            QDateTime::currentDateTimeUtc().addSecs(-VerificationCodeWindowSeconds).toString(Qt::ISODate);
        // The address is read in the transaction that stores the code: a change of address that comes at
        // the same time either goes before (and the code goes to the new address) or after (and voids it).
        WriteTransaction transaction(writeLock_, db());
        StoreQuery query = db().prepare(QStringLiteral(
            "SELECT email, email_proven, CASE WHEN coalesce(email_codes_since, '') < ?2 THEN 0 ELSE"
            " email_codes_counted END FROM accounts WHERE uuid = ?1"));
        query.bindAll({user, windowStart});
        if (!query.step())
            return failure(-60041, QStringLiteral("Unknown account."));
        const QString email = query.text(0).trimmed();
        if (query.integer(1) == 1)
            return reply({QStringLiteral("1")});
        if (query.integer(2) >= VerificationCodesPerWindow)
            return failure(-60045, QStringLiteral("Too many codes were sent to the address. Wait an hour, "
                                                  "then ask for a new one."));
        sendVerificationCode(user, email, fresh, freshHash);
        transaction.commit();
        return reply({QStringLiteral("0")});
    }
    {
        StoreQuery query = db().prepare(QStringLiteral("SELECT email_proven FROM accounts WHERE uuid = ?1"));
        query.bindAll({user});
        if (!query.step())
            return failure(-60041, QStringLiteral("Unknown account."));
        if (query.integer(0) == 1)
            return reply({QStringLiteral("1")});
    }
    const QString oldest =
        QDateTime::currentDateTimeUtc().addSecs(-VerificationCodeSeconds).toString(Qt::ISODate);
    QString stored;
    QString address;
    {
        // A code counts only for the address it was sent to, and only while that is the account's.
        WriteTransaction transaction(writeLock_, db());
        StoreQuery query = db().prepare(QStringLiteral(
            "SELECT email_code_hash, email_code_address FROM accounts WHERE uuid = ?1 AND"
            " email_code_tries < ?2 AND email_code_sent >= ?3 AND coalesce(email_code_hash, '') <> '' AND"
            " email_code_address = address_key"));
        query.bindAll({user, qint64(VerificationCodeTries), oldest});
        if (query.step()) {
            stored = query.text(0);
            address = query.text(1);
        }
        db().execute(
            QStringLiteral("UPDATE accounts SET email_code_tries = email_code_tries + 1 WHERE uuid = ?1"),
            {user});
        transaction.commit();
    }
    if (stored.isEmpty())
        return failure(-60047, QStringLiteral("The verification code is no longer good. Ask for a new one."));
    if (!PasswordHash::verify(code, stored))
        return failure(-60047, QStringLiteral("The verification code is not the one sent to the address."));
    WriteTransaction transaction(writeLock_, db());
    db().execute(QStringLiteral("UPDATE accounts SET email_proven = 1, email_code_hash = NULL"
                                " WHERE uuid = ?1 AND email_code_hash = ?2 AND email_code_address = ?3 AND"
                                " address_key = ?3"),
                 {user, stored, address});
    const bool proven = db().changes() == 1;
    transaction.commit();
    if (!proven)
        return failure(-60047, QStringLiteral("The verification code is no longer good. Ask for a new one."));
    return reply({QStringLiteral("1")});
}
