#include "service/GuessLimiter.h"

#include "service/AccountKey.h"
#include "service/ServiceReplies.h"
#include "service/ServiceStore.h"

#include <QDateTime>

#include <algorithm>

namespace {

// Keys are kept apart by their first two characters: kinds, accounts and addresses never collide.
QChar kindMark(GuessLimiter::Kind kind)
{
    return kind == GuessLimiter::Kind::Password ? QLatin1Char('p') : QLatin1Char('s');
}

QString accountKey(GuessLimiter::Kind kind, const QString &login)
{
    return kindMark(kind) + QLatin1Char('a') + accountKeyForm(login);
}

QString addressKey(GuessLimiter::Kind kind, const QString &address)
{
    return kindMark(kind) + QLatin1Char('c') + address;
}

// An address never holds "|": the key of one account's tries from one address.
QString pairKey(GuessLimiter::Kind kind, const QString &login, const QString &address)
{
    return kindMark(kind) + QLatin1Char('b') + address + QLatin1Char('|') + accountKeyForm(login);
}

// The wrong tries among them, told apart once each turned out wrong: the pause before the next is counted
// from the last of these, so tries still being checked (a client's requests sent at once) wait for nothing.
QString wrongKey(GuessLimiter::Kind kind, const QString &login, const QString &address)
{
    return kindMark(kind) + QLatin1Char('w') + address + QLatin1Char('|') + accountKeyForm(login);
}

// The newest try counted for a key (milliseconds), 0 without one.
qint64 lastTryOf(StoreConnection &db, const QString &key)
{
    StoreQuery query =
        db.prepare(QStringLiteral("SELECT coalesce(max(tried_at), 0) FROM guess_tries WHERE try_key = ?1"));
    query.bindAll({key});
    return query.step() ? query.integer(0) : 0;
}

qint64 countOf(StoreConnection &db, const QString &key)
{
    StoreQuery query = db.prepare(QStringLiteral("SELECT count(*) FROM guess_tries WHERE try_key = ?1"));
    query.bindAll({key});
    return query.step() ? query.integer(0) : 0;
}

void addTry(StoreConnection &db, const QString &key, qint64 time)
{
    db.execute(QStringLiteral("INSERT INTO guess_tries (try_key, tried_at) VALUES (?1, ?2)"), {key, time});
}

} // namespace

GuessLimiter::GuessLimiter(const Limits &limits, QMutex &writeLock) : limits_(limits), writeLock_(writeLock)
{
}

void GuessLimiter::createTables(StoreConnection &db)
{
    // tried_at: milliseconds since 1970 (UTC) by the clock of the process that counted the try.
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS guess_tries (try_id INTEGER PRIMARY KEY AUTOINCREMENT,"
                           " try_key TEXT NOT NULL, tried_at INTEGER NOT NULL);"
                           "CREATE INDEX IF NOT EXISTS guess_tries_key ON guess_tries(try_key, tried_at);"
                           "CREATE INDEX IF NOT EXISTS guess_tries_time ON guess_tries(tried_at);"));
}

std::optional<qint64> GuessLimiter::begin(StoreConnection &db, Kind kind, const QString &login,
                                          const QString &address)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QString account = accountKey(kind, login);
    const QString client = addressKey(kind, address);
    const QString pair = pairKey(kind, login, address);
    ServiceReplies::WriteTransaction transaction(writeLock_, db);
    // Tries that left the window are of no more use to any count.
    db.execute(QStringLiteral("DELETE FROM guess_tries WHERE tried_at <= ?1"),
               {now - qint64(limits_.windowSeconds) * 1000});
    // After n wrong tries of this account from this address, the next waits firstDelayMs * 2^(n-1) after
    // the last of them.
    const qint64 fromHere = countOf(db, pair);
    const QString wrong = wrongKey(kind, login, address);
    const qint64 wrongFromHere = limits_.firstDelayMs > 0 ? countOf(db, wrong) : 0;
    const bool tooSoon =
        wrongFromHere > 0 && now - lastTryOf(db, wrong) <
                                 (qint64(limits_.firstDelayMs) << std::min<qint64>(wrongFromHere - 1, 20));
    if (tooSoon || fromHere >= limits_.perAccountAddress || countOf(db, client) >= limits_.perAddress ||
        countOf(db, account) >= limits_.perAccount) {
        transaction.commit();
        return std::nullopt;
    }
    // At most the limit is ever counted for a key, so the counts stay small.
    addTry(db, pair, now);
    addTry(db, account, now);
    addTry(db, client, now);
    const qint64 id = db.lastInsertRowId();
    transaction.commit();
    return id;
}

void GuessLimiter::succeeded(StoreConnection &db, Kind kind, const QString &login, const QString &address,
                             qint64 tryId)
{
    ServiceReplies::WriteTransaction transaction(writeLock_, db);
    // This try, counted for the account at the moment it was counted for the address.
    db.execute(
        QStringLiteral("DELETE FROM guess_tries WHERE try_key = ?1 AND tried_at = (SELECT tried_at FROM "
                       "guess_tries WHERE try_id = ?2)"),
        {accountKey(kind, login), tryId});
    db.execute(QStringLiteral("DELETE FROM guess_tries WHERE try_key = ?1 OR try_key = ?2"),
               {pairKey(kind, login, address), wrongKey(kind, login, address)});
    db.execute(QStringLiteral("DELETE FROM guess_tries WHERE try_id = ?1 AND try_key = ?2"),
               {tryId, addressKey(kind, address)});
    transaction.commit();
}

void GuessLimiter::failed(StoreConnection &db, Kind kind, const QString &login, const QString &address)
{
    ServiceReplies::WriteTransaction transaction(writeLock_, db);
    addTry(db, wrongKey(kind, login, address), QDateTime::currentMSecsSinceEpoch());
    transaction.commit();
}
