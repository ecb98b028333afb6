#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

// Counts failed password and secret-answer tries per account and per client address over a sliding time
// window; once either has its fill, further tries are refused until old failures leave the window. Safe to
// use from any thread. Kept in memory only: a restart forgets the counts.
class GuessLimiter {
public:
    struct Limits {
        int perAccount = 5;
        int perAddress = 20;
        int windowSeconds = 900;
    };

    // Passwords and secret answers are counted apart: wrong answers do not lock the owner out of signing in.
    enum class Kind { Password, SecretAnswer };

    explicit GuessLimiter(const Limits &limits);

    // True when the account (login, compared without case) and the address may try again now.
    bool allows(Kind kind, const QString &login, const QString &address);
    void recordFailure(Kind kind, const QString &login, const QString &address);
    // A right answer clears the account's failures (the address keeps its own).
    void recordSuccess(Kind kind, const QString &login);

private:
    int countRecent(const QString &key, qint64 now);

    Limits limits_;
    QMutex mutex_;
    QElapsedTimer clock_;
    QHash<QString, QList<qint64>> failures_; // key -> times of failures, in milliseconds of clock_
};
