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
    return true;
}

std::optional<QString> KeychainCredentialStore::takePassword(const QString &account)
{
    if (auto it = unreachableFallback_.find(account); it != unreachableFallback_.end()) {
        QString password = it.value();
        unreachableFallback_.erase(it);
        return password;
    }
    QKeychain::ReadPasswordJob read(service_);
    read.setInsecureFallback(false);
    read.setKey(account);
    if (!runJob(read))
        return std::nullopt;
    const QString password = read.textData();
    QKeychain::DeletePasswordJob remove(service_);
    remove.setInsecureFallback(false);
    remove.setKey(account);
    runJob(remove);
    return password;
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
