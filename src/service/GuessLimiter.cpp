#include "service/GuessLimiter.h"

namespace {

// Keys are kept apart by their first two characters: kinds, accounts and addresses never collide.
QChar kindMark(GuessLimiter::Kind kind)
{
    return kind == GuessLimiter::Kind::Password ? QLatin1Char('p') : QLatin1Char('s');
}

QString accountKey(GuessLimiter::Kind kind, const QString &login)
{
    return kindMark(kind) + QLatin1Char('a') + login.trimmed().toCaseFolded();
}

QString addressKey(GuessLimiter::Kind kind, const QString &address)
{
    return kindMark(kind) + QLatin1Char('c') + address;
}

// Beyond this many keys, every key whose failures have all left the window is dropped.
constexpr qsizetype PruneAbove = 100000;

} // namespace

GuessLimiter::GuessLimiter(const Limits &limits) : limits_(limits)
{
    clock_.start();
}

int GuessLimiter::countRecent(const QString &key, qint64 now)
{
    const auto it = failures_.find(key);
    if (it == failures_.end())
        return 0;
    const qint64 oldest = now - qint64(limits_.windowSeconds) * 1000;
    QList<qint64> &times = *it;
    while (!times.isEmpty() && times.first() <= oldest)
        times.removeFirst();
    if (times.isEmpty()) {
        failures_.erase(it);
        return 0;
    }
    return int(times.size());
}

bool GuessLimiter::allows(Kind kind, const QString &login, const QString &address)
{
    const QMutexLocker lock(&mutex_);
    const qint64 now = clock_.elapsed();
    return countRecent(accountKey(kind, login), now) < limits_.perAccount &&
           countRecent(addressKey(kind, address), now) < limits_.perAddress;
}

void GuessLimiter::recordFailure(Kind kind, const QString &login, const QString &address)
{
    const QMutexLocker lock(&mutex_);
    const qint64 now = clock_.elapsed();
    if (failures_.size() > PruneAbove) {
        for (const QString &key : failures_.keys())
            countRecent(key, now);
    }
    for (const QString &key : {accountKey(kind, login), addressKey(kind, address)}) {
        QList<qint64> &times = failures_[key];
        times.append(now);
        // Only the last few failures matter for the refusal; older ones need not be kept.
        while (times.size() > std::max(limits_.perAccount, limits_.perAddress))
            times.removeFirst();
    }
}

void GuessLimiter::recordSuccess(Kind kind, const QString &login)
{
    const QMutexLocker lock(&mutex_);
    failures_.remove(accountKey(kind, login));
}
