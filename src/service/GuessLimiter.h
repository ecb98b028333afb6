#pragma once

#include <QMutex>
#include <QString>

#include <optional>

class StoreConnection;

// Counts password and secret-answer tries per account and per client address over a sliding time window.
// A try is counted when it begins, before anything is hashed, and given back only when it turns out right,
// so tries sent at once cannot slip past the count while earlier ones are still being checked; once either
// count has its fill, further tries are refused until old ones leave the window. The counts are kept in the
// service's store, so every service process on one store counts the same tries, and a restart forgets
// none; each count is read and written in one write transaction.
class GuessLimiter {
public:
    struct Limits {
        int perAccount = 5;
        int perAddress = 20;
        int windowSeconds = 900;
    };

    // Passwords and secret answers are counted apart: wrong answers do not lock the owner out of signing in.
    enum class Kind { Password, SecretAnswer };

    // `writeLock`: the lock the process's other write transactions take.
    GuessLimiter(const Limits &limits, QMutex &writeLock);

    static void createTables(StoreConnection &db);

    // Counts a try for the account (its login in the form logins are compared in) and the address; nothing
    // when either is at its limit, and the try must then not be made. The value names the try for
    // succeeded().
    std::optional<qint64> begin(StoreConnection &db, Kind kind, const QString &login, const QString &address);
    // The try was right: it is given back, and the account's other failures are forgotten (the address
    // keeps its own).
    void succeeded(StoreConnection &db, Kind kind, const QString &login, const QString &address,
                   qint64 tryId);

private:
    Limits limits_;
    QMutex &writeLock_;
};
