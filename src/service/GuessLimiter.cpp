#include "service/GuessLimiter.h"

namespace {

// Keys are kept apart by their first character: accounts and addresses never collide.
QString accountKey(const QString &login)
{
    return QLatin1Char('a') + login.trimmed().toCaseFolded();
}

QString addressKey(const QString &address)
{
    return QLatin1Char('c') + address;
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

bool GuessLimiter::allows(const QString &login, const QString &address)
{
    const QMutexLocker lock(&mutex_);
    const qint64 now = clock_.elapsed();
    return countRecent(accountKey(login), now) < limits_.perAccount &&
           countRecent(addressKey(address), now) < limits_.perAddress;
}

void GuessLimiter::recordFailure(const QString &login, const QString &address)
{
    const QMutexLocker lock(&mutex_);
    const qint64 now = clock_.elapsed();
    if (failures_.size() > PruneAbove) {
        for (const QString &key : failures_.keys())
            countRecent(key, now);
    }
    for (const QString &key : {accountKey(login), addressKey(address)}) {
        QList<qint64> &times = failures_[key];
        times.append(now);
        // Only the last few failures matter for the refusal; older ones need not be kept.
        while (times.size() > std::max(limits_.perAccount, limits_.perAddress))
            times.removeFirst();
    }
}

void GuessLimiter::recordSuccess(const QString &login)
{
    const QMutexLocker lock(&mutex_);
    failures_.remove(accountKey(login));
}
