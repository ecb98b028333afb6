#pragma once

#include "platform/data/Database.h"
#include "platform/data/requests/ServiceKeys.h"
#include "service/AccountKey.h"
#include "service/ServiceStore.h"

#include <QDateTime>
#include <QMutex>
#include <QRegularExpression>
#include <QStringList>
#include <QUuid>
#include <QVariantMap>

#include <cstdio>

// What every operation of korvane-service answers with and checks first: the reply and failure texts, the
// checks of a request's values, and the one write transaction at a time.
namespace ServiceReplies {

inline const QString Success = QStringLiteral("SUCCESS");

// "Failure" in this case passes both tests callers make: field 0 upper-cased is "FAILURE", and the text
// contains "Failure".
inline QString failure(int number, const QString &message = {})
{
    return message.isEmpty() ? QStringLiteral("Failure|%1").arg(number)
                             : QStringLiteral("Failure|%1|%2").arg(number).arg(message);
}

inline QString reply(const QStringList &fields)
{
    return (QStringList{Success} + fields).join(QLatin1Char('|'));
}

inline QString newUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

inline QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

// Replies are "|"-separated, so a stored value holding "|" would shift every field after it.
inline bool anyHoldsBar(const QVariantMap &values)
{
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        if (it.key() != QXSOAPPassword && it.key() != QXSOAPNewPassword &&
            it.value().toString().contains(QLatin1Char('|')))
            return true;
    }
    return false;
}

// The log names the operation and its outcome (a failure's number) only: no value a client sent, and nothing
// the reply carries. A reply that is an access address alone (an upload's) is logged as the success it is.
inline void logLine(const QString &operation, const QString &text)
{
    const QString outcome =
        text.startsWith(QLatin1String("Failure")) ? text.section(QLatin1Char('|'), 0, 1) : Success;
    std::fprintf(stderr, "korvane-service: %s %s\n", qPrintable(operation), qPrintable(outcome));
}

// The most the service takes in, checked from the blob's length before any of it is read: a change batch
// (which the service reads), one attachment content and a whole-file copy (all its parts together).
inline constexpr qint64 MaxBatchBytes = 16 * 1024 * 1024;
inline constexpr qint64 MaxAttachmentBytes = 256 * 1024 * 1024;
inline constexpr qint64 MaxCopyBytes = 4LL * 1024 * 1024 * 1024;
// A backup, all its parts together.
inline constexpr qint64 MaxBackupBytes = 4LL * 1024 * 1024 * 1024;
// The batches one download gathers, all together (at least one batch, whatever its size).
inline constexpr qint64 MaxDownloadBytes = 64LL * 1024 * 1024;

// The code that proves an account's e-mail address: its length, how many wrong tries void it and how long it
// stays good.
inline constexpr int VerificationCodeLength = 8;
inline constexpr int VerificationCodeTries = 5;
inline constexpr qint64 VerificationCodeSeconds = 7 * 24 * 3600;
// At most this many codes go to an account's address within the window (the one sent when the address was
// given counts too).
inline constexpr int VerificationCodesPerWindow = 5;
inline constexpr qint64 VerificationCodeWindowSeconds = 3600;

// Longest value an account field takes, in characters; passwords may be longer.
inline constexpr qsizetype MaxValueLength = 256;
inline constexpr qsizetype MaxPasswordLength = 1024;

inline bool isPasswordKey(const QString &key)
{
    return key == QXSOAPPassword || key == QXSOAPNewPassword;
}

// The failure for the first value that no operation takes: a control character, too long, or holding the
// reply's separator. Empty when every value is fine.
inline QString valuesShapeRefusal(const QVariantMap &values, qsizetype maxLength = MaxValueLength)
{
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const QString value = it.value().toString();
        if (value.contains(QChar(0)) || value.contains(QLatin1Char('\r')) ||
            value.contains(QLatin1Char('\n')))
            return failure(-60013, QStringLiteral("No value may contain a NUL, CR or LF character."));
        const qsizetype most = isPasswordKey(it.key()) ? MaxPasswordLength : maxLength;
        if (characterCount(value) > most)
            return failure(-60012, QStringLiteral("A value is longer than %1 characters.").arg(most));
    }
    if (anyHoldsBar(values))
        return failure(-60031, QStringLiteral("No value may contain the character |."));
    return {};
}

// The names the app makes for containers and blobs: lower-case UUIDs.
inline bool isLowerUuid(const QString &name)
{
    static const QRegularExpression form(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    return form.match(name).hasMatch();
}

// One write at a time from this process: the lock, then the store's write lock, which other processes also
// take.
class WriteTransaction {
public:
    WriteTransaction(QMutex &lock, StoreConnection &db) : lock_(&lock), transaction_(db) {}
    void commit() { transaction_.commit(); }

private:
    QMutexLocker<QMutex> lock_;
    StoreTransaction transaction_;
};

} // namespace ServiceReplies
