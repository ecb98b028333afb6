#pragma once

#include <QMutex>
#include <QString>

#include <optional>

class StoreConnection;

// Counts password and secret-answer tries over a sliding time window: per account from one client address,
// per client address over all accounts, and per account over all addresses. A try is counted when it begins,
// before anything is hashed, and given back only when it turns out right, so tries sent at once cannot slip
// past the count while earlier ones are still being checked. Once any count has its fill, further tries of
// that kind are refused until old ones leave the window.
//
// What is promised: an address that guesses wrong is stopped after `perAccountAddress` tries on one account
// (and `perAddress` over all), with a pause before each further try that doubles from `firstDelayMs`; the
// account itself is refused to everyone only once `perAccount` tries from many addresses fill its ceiling, so
// one address (or a few) can never lock its owner out: the owner signs in from an address of their own. The
// counts are kept in the service's store, so every service process on one store counts the same tries, and
// a restart forgets none; each count is read and written in one write transaction.
class GuessLimiter {
public:
    struct Limits {
        int perAccountAddress = 5;
        int perAccount = 50;
        int perAddress = 20;
        int windowSeconds = 900;
        int firstDelayMs = 1000;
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
    // The try was right: it is given back, and the account's failures from this address are forgotten (the
    // address keeps its count over all accounts, the account the other addresses' failures).
    void succeeded(StoreConnection &db, Kind kind, const QString &login, const QString &address,
                   qint64 tryId);

    // The try was wrong: the pause before this address's next try on the account starts now.
    void failed(StoreConnection &db, Kind kind, const QString &login, const QString &address);

private:
    Limits limits_;
    QMutex &writeLock_;
};
