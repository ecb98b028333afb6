#include "service/GuessLimiter.h"

#include "service/AccountKey.h"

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

// Beyond this many keys, every key whose tries have all left the window is dropped.
constexpr qsizetype PruneAbove = 100000;

} // namespace

GuessLimiter::GuessLimiter(const Limits &limits) : limits_(limits)
{
    clock_.start();
}

int GuessLimiter::countRecent(const QString &key, qint64 now)
{
    const auto it = tries_.find(key);
    if (it == tries_.end())
        return 0;
    const qint64 oldest = now - qint64(limits_.windowSeconds) * 1000;
    QList<qint64> &times = *it;
    while (!times.isEmpty() && times.first() <= oldest)
        times.removeFirst();
    if (times.isEmpty()) {
        tries_.erase(it);
        return 0;
    }
    return int(times.size());
}

std::optional<qint64> GuessLimiter::begin(Kind kind, const QString &login, const QString &address)
{
    const QMutexLocker lock(&mutex_);
    const qint64 now = clock_.elapsed();
    if (tries_.size() > PruneAbove) {
        for (const QString &key : tries_.keys())
            countRecent(key, now);
    }
    const QString account = accountKey(kind, login);
    const QString client = addressKey(kind, address);
    if (countRecent(account, now) >= limits_.perAccount || countRecent(client, now) >= limits_.perAddress)
        return std::nullopt;
    // At most the limit is ever counted for a key, so the lists stay short.
    tries_[account].append(now);
    tries_[client].append(now);
    return now;
}

void GuessLimiter::succeeded(Kind kind, const QString &login, const QString &address, qint64 tryTime)
{
    const QMutexLocker lock(&mutex_);
    tries_.remove(accountKey(kind, login));
    const auto it = tries_.find(addressKey(kind, address));
    if (it != tries_.end()) {
        it->removeOne(tryTime);
        if (it->isEmpty())
            tries_.erase(it);
    }
}
