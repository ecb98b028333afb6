#include "cloud/CredentialStore.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace {
std::unique_ptr<CredentialStore> &installedStore()
{
    static std::unique_ptr<CredentialStore> store;
    return store;
}

// Runs a keychain job to its end and answers whether it succeeded.
bool runJob(QKeychain::Job &job)
{
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return job.error() == QKeychain::NoError;
}
} // namespace

CredentialStore::~CredentialStore() = default;

CredentialStore &CredentialStore::current()
{
    auto &store = installedStore();
    if (!store)
        store = std::make_unique<KeychainCredentialStore>();
    return *store;
}

std::unique_ptr<CredentialStore> CredentialStore::install(std::unique_ptr<CredentialStore> store)
{
    auto previous = std::move(installedStore());
    installedStore() = std::move(store);
    return previous;
}

KeychainCredentialStore::KeychainCredentialStore(const QString &service) : service_(service) {}

bool KeychainCredentialStore::setPassword(const QString &account, const QString &password)
{
    QKeychain::WritePasswordJob job(service_);
    job.setInsecureFallback(false); // never a plain-text file
    job.setKey(account);
    job.setTextData(password);
    if (runJob(job)) {
        unreachableFallback_.remove(account);
        return true;
    }
    qWarning("The desktop keychain could not keep the account item (%s); it is kept in memory for this run.",
             qPrintable(job.errorString()));
    unreachableFallback_.insert(account, password);
    return false;
}

std::optional<QString> KeychainCredentialStore::takePassword(const QString &account)
{
    const std::optional<QString> found = password(account);
    if (found)
        removePassword(account);
    return found;
}

std::optional<QString> KeychainCredentialStore::password(const QString &account)
{
    if (auto it = unreachableFallback_.constFind(account); it != unreachableFallback_.cend())
        return it.value();
    QKeychain::ReadPasswordJob read(service_);
    read.setInsecureFallback(false);
    read.setKey(account);
    if (!runJob(read))
        return std::nullopt;
    return read.textData();
}

void KeychainCredentialStore::removePassword(const QString &account)
{
    if (unreachableFallback_.remove(account) > 0)
        return;
    QKeychain::DeletePasswordJob remove(service_);
    remove.setInsecureFallback(false);
    remove.setKey(account);
    runJob(remove);
}

bool MemoryCredentialStore::setPassword(const QString &account, const QString &password)
{
    items_.insert(account, password);
    return true;
}

std::optional<QString> MemoryCredentialStore::takePassword(const QString &account)
{
    auto it = items_.find(account);
    if (it == items_.end())
        return std::nullopt;
    QString password = it.value();
    items_.erase(it);
    return password;
}

std::optional<QString> MemoryCredentialStore::password(const QString &account)
{
    auto it = items_.constFind(account);
    return it == items_.cend() ? std::nullopt : std::optional<QString>(it.value());
}

void MemoryCredentialStore::removePassword(const QString &account)
{
    items_.remove(account);
}
