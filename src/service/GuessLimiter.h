#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

#include <optional>

// Counts password and secret-answer tries per account and per client address over a sliding time window.
// A try is counted when it begins, before anything is hashed, and given back only when it turns out right,
// so tries sent at once cannot slip past the count while earlier ones are still being checked; once either
// count has its fill, further tries are refused until old ones leave the window. Safe to use from any
// thread. Kept in memory only: a restart forgets the counts.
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

    // Counts a try for the account (its login in the form logins are compared in) and the address; nothing
    // when either is at its limit, and the try must then not be made. The value names the try for
    // succeeded().
    std::optional<qint64> begin(Kind kind, const QString &login, const QString &address);
    // The try was right: it is given back, and the account's other failures are forgotten (the address
    // keeps its own).
    void succeeded(Kind kind, const QString &login, const QString &address, qint64 tryTime);

private:
    int countRecent(const QString &key, qint64 now);

    Limits limits_;
    QMutex mutex_;
    QElapsedTimer clock_;
    QHash<QString, QList<qint64>> tries_; // key -> times of tries counted, in milliseconds of clock_
};
