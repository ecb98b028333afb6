#pragma once

#include <QHash>
#include <QString>
#include <memory>
#include <optional>

// The desktop's credential store: the one hand-over of a new account's password from the account window to
// the start-up sequence, and the secrets the user keeps (the metadata upload's address, which carries the
// installation's access token). What is put here never reaches user defaults, logs or files in the clear.
class CredentialStore {
public:
    virtual ~CredentialStore();

    // The store in force: the desktop's keychain unless another was installed (tests install a memory store).
    static CredentialStore &current();
    // Installs a store and returns the previous one; null restores the keychain store.
    static std::unique_ptr<CredentialStore> install(std::unique_ptr<CredentialStore> store);

    // Keeps the password as the item of `account`; false when the store refused it or keeps it only until
    // the process ends.
    virtual bool setPassword(const QString &account, const QString &password) = 0;
    // The password of `account`, removed from the store as it is read; nothing when there is none.
    virtual std::optional<QString> takePassword(const QString &account) = 0;
    // The password of `account`, left in the store; nothing when there is none.
    virtual std::optional<QString> password(const QString &account) = 0;
    // Forgets the item of `account`, if there is one.
    virtual void removePassword(const QString &account) = 0;
};

// The desktop's keychain (Secret Service on Linux) through QtKeychain. Each call waits for its job. When the
// keychain cannot be reached the item is kept in this process's memory only, so the hand-over still works for
// this run and nothing is written in the clear; setPassword() then answers false, since the item is gone when
// the process ends.
class KeychainCredentialStore : public CredentialStore {
public:
    explicit KeychainCredentialStore(const QString &service = QStringLiteral("Korvane"));
    bool setPassword(const QString &account, const QString &password) override;
    std::optional<QString> takePassword(const QString &account) override;
    std::optional<QString> password(const QString &account) override;
    void removePassword(const QString &account) override;

private:
    QString service_;
    QHash<QString, QString> unreachableFallback_;
};

// A store in memory, for tests.
class MemoryCredentialStore : public CredentialStore {
public:
    bool setPassword(const QString &account, const QString &password) override;
    std::optional<QString> takePassword(const QString &account) override;
    std::optional<QString> password(const QString &account) override;
    void removePassword(const QString &account) override;
    bool contains(const QString &account) const { return items_.contains(account); }
    int count() const { return int(items_.size()); }

private:
    QHash<QString, QString> items_;
};
