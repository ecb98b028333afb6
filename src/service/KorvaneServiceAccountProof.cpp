// The proof of an account's e-mail address. The service sends a code to the address (into the outbox, as the
// temporary password goes) when the account is made and whenever its address changes; the account window
// sends it back. Until then the address is unproven: no invitation to it is shown to the account or taken by
// it. Accounts kept from before addresses were proven start unproven.

#include "platform/data/requests/ServiceKeys.h"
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
    transaction.commit();
}

bool KorvaneServiceHandler::emailProven(const QString &userUUID)
{
    StoreQuery query =
        db().prepare(QStringLiteral("SELECT 1 FROM accounts WHERE uuid = ?1 AND email_proven = 1"));
    query.bindAll({userUUID});
    return query.step();
}

void KorvaneServiceHandler::sendVerificationCode(const QString &userUUID, const QString &email,
                                                 const QString &code, const QString &codeHash)
{
    db().execute(QStringLiteral("UPDATE accounts SET email_proven = 0, email_code_hash = ?1,"
                                " email_code_sent = ?2, email_code_tries = 0 WHERE uuid = ?3"),
                 {codeHash, now(), userUUID});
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
    QString email;
    bool proven = false;
    {
        StoreQuery query =
            db().prepare(QStringLiteral("SELECT email, email_proven FROM accounts WHERE uuid = ?1"));
        query.bindAll({user});
        if (!query.step())
            return failure(-60041, QStringLiteral("Unknown account."));
        email = query.text(0).trimmed();
        proven = query.integer(1) == 1;
    }
    if (proven)
        return reply({QStringLiteral("1")});
    if (code.isEmpty()) {
        const QString fresh = PasswordHash::randomText(VerificationCodeLength);
        const QString freshHash = PasswordHash::hash(fresh);
        WriteTransaction transaction(writeLock_, db());
        sendVerificationCode(user, email, fresh, freshHash);
        transaction.commit();
        return reply({QStringLiteral("0")});
    }
    const QString oldest =
        QDateTime::currentDateTimeUtc().addSecs(-VerificationCodeSeconds).toString(Qt::ISODate);
    QString stored;
    {
        WriteTransaction transaction(writeLock_, db());
        StoreQuery query = db().prepare(QStringLiteral(
            "SELECT email_code_hash FROM accounts WHERE uuid = ?1 AND email_code_tries < ?2 AND"
            " email_code_sent >= ?3 AND coalesce(email_code_hash, '') <> ''"));
        query.bindAll({user, qint64(VerificationCodeTries), oldest});
        if (query.step())
            stored = query.text(0);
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
                                " WHERE uuid = ?1 AND email_code_hash = ?2"),
                 {user, stored});
    transaction.commit();
    return reply({QStringLiteral("1")});
}
