/*
 * Takes a service request from raw HTTP parts to an enciphered SOAP reply, and carries out the
 * account, sign-in and backup operations on a shared store. `prepare` checks and deciphers the
 * request, then either answers at once or hands back work for a worker thread; both ways meet in
 * `answerOperation`, which runs the handler that `dispatch` finds by selector. Handlers prove the
 * caller first, by password through `authenticatedAccount` or by device through `signedInAccount`,
 * and an empty account means that the refusal text is the answer. Each thread has its own store
 * connection from `db()`, and writes go through a `WriteTransaction` on the shared `writeLock_`.
 * Slow steps such as hashing and storage calls are kept ahead of or between the transactions, so
 * that other writers do not wait on them.
 */
#include "service/KorvaneServiceHandler.h"

#include "platform/data/requests/ServiceEndpoint.h"
#include "platform/data/requests/ServiceKeys.h"
#include "platform/data/requests/SoapEnvelope.h"
#include "platform/util/StringCipher.h"
#include "service/AccountKey.h"
#include "service/PasswordHash.h"
#include "service/ServiceReplies.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QThreadPool>
#include <QUuid>

#include <cstdio>
#include <memory>

using namespace ServiceReplies;

namespace {

// The account's contact columns, in the order of the contact keys of the account operations.
const char *const ContactColumns =
    "first_name, last_name, phone, email, address1, address2, address3, city, "
    "state, postal_code, country_uuid, data_method, secret_hint, secret_answer";

// The signature the account's details end with, after the contact columns: the name signed, its font and
// the font's size.
const char *const SignatureColumns = "signature_name, signature_font_name, signature_font_size";
// The number of columns named in `SignatureColumns`. The loops of `getScheduleSystemAccountInfo`
// read this many columns after the contact ones, so the two change together.
constexpr int SignatureColumnCount = 3;

// The values come out in the order of `accountContactKeys()` and are bound by position to
// `ContactColumns`, so a key added to one needs its column at the same place in the other. The
// last value is the secret answer as the client sent it, in clear: the callers replace or remove
// it before the row is stored.
QVariantList contactValues(const QVariantMap &values)
{
    QVariantList list;
    for (const QString &key : accountContactKeys()) {
        // `data_method` is an integer column that cannot be null. Text that is no number becomes
        // 0, which is also the column's default.
        if (key == QXSOAPDataMethod)
            list.append(qint64(values.value(key).toString().trimmed().toInt()));
        else
            list.append(values.value(key).toString());
    }
    return list;
}

// The failure for the first value of an account creation or update the service does not take; empty when
// every value is fine. The app makes the same checks of lengths and blanks; a client is not trusted to.
QString accountValuesRefusal(const QVariantMap &values, bool creating)
{
    // The login is measured without its surrounding spaces, as it is stored, but the password as
    // typed, since spaces are part of what is hashed. A login of "  ann " counts three characters
    // and is refused.
    if (creating) {
        if (characterCount(values.value(QXSOAPLogin).toString().trimmed()) < 4 ||
            characterCount(values.value(QXSOAPPassword).toString()) < 6)
            return failure(-60010, QStringLiteral("The login needs four characters and the password six."));
    } else {
        // An empty new password is no error: it means that the password stays as it is, and
        // `updateScheduleSystemAccountInfo` then writes none.
        const QString newPassword = values.value(QXSOAPNewPassword).toString();
        if (!newPassword.isEmpty() && characterCount(newPassword) < 6)
            return failure(-60010, QStringLiteral("The password needs six characters."));
    }
    // The general check of the values' shape comes before the check for blanks, so its failure is
    // the one reported when both apply.
    const QString shape = valuesShapeRefusal(values);
    if (!shape.isEmpty())
        return shape;
    QStringList required{QXSOAPSecretHint, QXSOAPFirstName, QXSOAPLastName, QXSOAPEmailAddress, QXSOAPPhone};
    // An update without an answer keeps the stored one.
    if (creating)
        required.append(QXSOAPSecretHintResponse);
    for (const QString &key : required) {
        if (values.value(key).toString().trimmed().isEmpty())
            return failure(-60011, QStringLiteral("The secret question and answer, both names, the e-mail "
                                                  "address and the phone cannot be blank."));
    }
    return {};
}

// Secret answers match without regard to surrounding spaces or case, so the hash is of that form of the text.
QString answerForm(const QString &answer)
{
    // Hashing and checking both go through this form. If it changed, the hashes already stored
    // would no longer match their answers, and the clear text to make them again is gone.
    return answer.trimmed().toCaseFolded();
}

// This prefix tells a hashed answer from one in clear. `migrateClearSecretAnswers` spells the same
// 14 characters out in its SQL, so a new hash format has to be made known in both places, or
// hashed answers would be taken for clear ones and hashed again.
const QString HashPrefix = QStringLiteral("pbkdf2-sha256$");

// The stored answer cannot be shown back: the account details carry this in its place, and an update that
// sends it back (or sends no answer) keeps the stored answer.
const QString KeptAnswer = QStringLiteral("********");

// A blank answer gives an empty string and not the hash of nothing, so that
// `updateScheduleSystemAccountInfo` can tell "no answer sent" from a new one. " Rex " and "REX"
// are both hashed as "rex".
QString secretAnswerHash(const QString &answer)
{
    return answerForm(answer).isEmpty() ? QString() : PasswordHash::hash(answerForm(answer));
}

bool secretAnswerMatches(const QString &given, const QString &stored)
{
    // An account without a stored answer matches nothing. Without this line an empty answer would
    // equal an empty stored one in the comparison at the end, and would reset the password.
    if (stored.trimmed().isEmpty())
        return false;
    if (stored.startsWith(HashPrefix))
        return PasswordHash::verify(answerForm(given), stored);
    // An answer stored before answers were hashed (hashed when the file is opened).
    return given.trimmed().compare(stored.trimmed(), Qt::CaseInsensitive) == 0;
}

// The operations that hash a password or an answer: run on a worker thread.
bool hashes(const QString &selector)
{
    // The names are the selectors of the operation tables, compared exactly. An operation that
    // checks a password or makes a hash has to be listed here or in one of the two sets below;
    // otherwise `prepare` runs it at once on the calling thread, which is held up for as long as
    // the hash takes.
    static const QSet<QString> selectors{QStringLiteral("validateLogin"),
                                         QStringLiteral("getScheduleSystemAccountInfo"),
                                         QStringLiteral("addScheduleSystemAccount"),
                                         QStringLiteral("updateScheduleSystemAccountInfo"),
                                         QStringLiteral("userForgotPassword"),
                                         QStringLiteral("prepareToPublish"),
                                         QStringLiteral("prepareToSendUpdate"),
                                         QStringLiteral("prepareToUploadNewCopyOfFile"),
                                         QStringLiteral("newCopyOfFileUploaded"),
                                         QStringLiteral("requestUpdatesFast"),
                                         QStringLiteral("requestProjectFile"),
                                         QStringLiteral("verifyEmailAddress")};
    return selectors.contains(selector);
}

// The take-ins: they read and copy what was uploaded, and run on workers of their own.
bool takesIn(const QString &selector)
{
    // `prepare` asks this set before the other two, so an operation that is also in one of them,
    // such as `newCopyOfFileUploaded` or `backupSent`, is treated as a take-in and counted against
    // the limits.
    static const QSet<QString> selectors{
        QStringLiteral("parsePublishedFile"), QStringLiteral("parseUpdateFile"),
        QStringLiteral("newCopyOfFileUploaded"), QStringLiteral("backupSent")};
    return selectors.contains(selector);
}

// The operations that wait on the blob storage: run on a worker thread too.
bool callsStorage(const QString &selector)
{
    static const QSet<QString> selectors{QStringLiteral("prepareToSendBackup"),
                                         QStringLiteral("backupSent"),
                                         QStringLiteral("deleteBackup"),
                                         QStringLiteral("downloadBackup"),
                                         QStringLiteral("backupDownloaded"),
                                         QStringLiteral("parsePublishedFile"),
                                         QStringLiteral("parseUpdateFile"),
                                         QStringLiteral("doneDownloadingUpdates"),
                                         QStringLiteral("removeParticipantFromDataSharing")};
    return selectors.contains(selector);
}

// The text for both kinds of limited guesses, the password in `authenticatedAccount` and the
// secret answer in `userForgotPassword`.
const QString TooManyTries = QStringLiteral("Too many failed tries; wait and try again later.");

} // namespace

// Opens the store and brings its tables up to the present form before a request is taken. The
// steps can be repeated at each start: tables are made only where they do not exist, and the
// migrations shown here look at what is there before they change it.
KorvaneServiceHandler::KorvaneServiceHandler(const QString &dataFolder,
                                             const GuessLimiter::Limits &guessLimits,
                                             const BlobStore::Config &blobs, const QString &database)
    : dataFolder_(dataFolder), store_(ServiceStore::open(database, dataFolder)),
      guesses_(guessLimits, writeLock_), blobs_(blobs)
{
    // Other service processes may share the store: writers queue behind each other for the busy timeout.
    // The login's own unique constraint is named, so that PostgreSQL's name for it (accounts_login_key) stays
    // free for the index of folded logins.
    db().exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS accounts ("
        " uuid TEXT PRIMARY KEY COLLATE NOCASE,"
        " login TEXT NOT NULL CONSTRAINT accounts_login_unique UNIQUE COLLATE NOCASE,"
        " password_hash TEXT NOT NULL,"
        " first_name TEXT, last_name TEXT, phone TEXT, email TEXT COLLATE NOCASE,"
        " address1 TEXT, address2 TEXT, address3 TEXT, city TEXT, state TEXT, postal_code TEXT,"
        " country_uuid TEXT, data_method INTEGER NOT NULL DEFAULT 0, secret_hint TEXT, secret_answer TEXT,"
        " signature_name TEXT, signature_font_name TEXT, signature_font_size TEXT,"
        " status TEXT NOT NULL DEFAULT 'CUSTOMER', status_set INTEGER NOT NULL DEFAULT 0,"
        " created TEXT, modified TEXT);"
        "CREATE TABLE IF NOT EXISTS devices ("
        " device_id TEXT PRIMARY KEY COLLATE NOCASE,"
        " user_uuid TEXT NOT NULL COLLATE NOCASE REFERENCES accounts(uuid) ON DELETE CASCADE,"
        " app_number TEXT, device_type TEXT, signed_in TEXT);"
        "CREATE TABLE IF NOT EXISTS participant_sharing ("
        " production_uuid TEXT NOT NULL COLLATE NOCASE, participant_uuid TEXT NOT NULL COLLATE NOCASE,"
        " status INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (production_uuid, participant_uuid));"
        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT);"
        "CREATE TABLE IF NOT EXISTS storage_containers ("
        " name TEXT PRIMARY KEY COLLATE NOCASE, user_uuid TEXT NOT NULL COLLATE NOCASE,"
        " purpose TEXT NOT NULL, created TEXT);"
        "CREATE TABLE IF NOT EXISTS backups ("
        " backup_id INTEGER PRIMARY KEY AUTOINCREMENT, user_uuid TEXT NOT NULL COLLATE NOCASE,"
        " container TEXT NOT NULL, blob_name TEXT NOT NULL, part_count INTEGER NOT NULL,"
        " product TEXT, production_uuid TEXT, production_title TEXT, original_file_name TEXT,"
        " backup_date TEXT, created TEXT);"));
    // The order counts. `migrateEmailProof` reads `production_participants`, which the statement
    // above does not make, so the sharing tables come first. The migrations need the `accounts`
    // table, and the sign-in and invitation checks rely on the key columns that they fill.
    createSharingTables();
    GuessLimiter::createTables(db());
    migrateAccountKeys();
    migrateEmailProof();
    migrateClearSecretAnswers();
    makeDecoySecret();
}

// Makes the calling thread's connection ahead of its first request: `db()` opens it, and the small
// count makes the store really read through it. The result is of no interest.
void KorvaneServiceHandler::prepareThread()
{
    StoreQuery query = db().prepare(QStringLiteral("SELECT count(*) FROM settings"));
    query.step();
}

// Answers a request turned down for its size or form before it was read as an operation. No
// operation element or namespace is known at that point, so the answer is plain text with status
// 400 and not an enciphered envelope, and it is logged under the name "request". `what` is put
// into the middle of the sentence, so it has to be a phrase that follows "holds".
KorvaneServiceHandler::HttpAnswer KorvaneServiceHandler::refuseShape(const QString &what) const
{
    logLine(QStringLiteral("request"), failure(-60005));
    return {400, "text/plain; charset=utf-8",
            failure(-60005, QStringLiteral("The request holds %1, more than the service reads.").arg(what))
                    .toUtf8() +
                '\n'};
}

// The compared forms of logins and e-mail addresses, in columns of their own: made for a file from before
// they were kept, and again for every row whenever the form's rules may have changed (a newer Unicode).
void KorvaneServiceHandler::migrateAccountKeys()
{
    {
        // The columns are looked at inside the transaction: another service process starting on the same
        // store at the same time adds them once, not twice.
        WriteTransaction transaction(writeLock_, db());
        // The columns present are listed first and each missing one is added by itself, so a store
        // that has `login_key` but not `email_key` gets just the second.
        const QStringList columnList = db().columnsOfTable(QStringLiteral("accounts"));
        const QSet<QString> columns(columnList.cbegin(), columnList.cend());
        if (!columns.contains(QStringLiteral("login_key")))
            db().exec(QStringLiteral("ALTER TABLE accounts ADD COLUMN login_key TEXT;"));
        if (!columns.contains(QStringLiteral("email_key")))
            db().exec(QStringLiteral("ALTER TABLE accounts ADD COLUMN email_key TEXT;"));
        // The differing rows are gathered first and written after the query is closed, so the
        // table is not changed while it is being read. Rows whose keys are already right are not
        // written again, which keeps a normal start cheap.
        QList<QStringList> rows;
        {
            StoreQuery query =
                db().prepare(QStringLiteral("SELECT uuid, login, email, login_key, email_key FROM accounts"));
            while (query.step()) {
                // The same `accountKeyForm` is used for every later lookup by login or e-mail
                // address. The stored key and the searched one have to come from one rule, or an
                // existing account would not be found.
                const QString login = accountKeyForm(query.text(1));
                const QString email = accountKeyForm(query.text(2));
                if (login != query.text(3) || email != query.text(4))
                    rows.append({query.text(0), login, email});
            }
        }
        for (const QStringList &row : rows) {
            db().execute(QStringLiteral("UPDATE accounts SET login_key = ?1, email_key = ?2 WHERE uuid = ?3"),
                         {row.at(1), row.at(2), row.at(0)});
        }
        // The e-mail index is a plain one. That an address belongs to one account is checked by
        // `emailInUseByAnother` inside the write transactions, not by the store.
        db().exec(QStringLiteral("CREATE INDEX IF NOT EXISTS accounts_email_key ON accounts(email_key);"));
        transaction.commit();
    }
    // Logins that were told apart before but fold to one form keep working; a new account can take neither.
    try {
        // The unique index gets a transaction of its own, after the keys are committed. Where two
        // logins fold alike its creation fails, and that failure must not take the columns and
        // keys above with it.
        WriteTransaction unique(writeLock_, db());
        db().exec(
            QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS accounts_login_key ON accounts(login_key);"));
        unique.commit();
    } catch (const DatabaseError &) {
        std::fprintf(stderr, "korvane-service: some logins differ only in case; each keeps signing in\n");
        // Without uniqueness the logins still need an index for their lookups. It has another
        // name, so that the next start tries the unique one again and gets it once the logins no
        // longer clash. Until then `authenticatedAccount` deals with several accounts under one
        // key.
        WriteTransaction plain(writeLock_, db());
        db().exec(
            QStringLiteral("CREATE INDEX IF NOT EXISTS accounts_login_key_plain ON accounts(login_key);"));
        plain.commit();
    }
}

// The connection of the calling thread, made at its first use. The thread storage takes the
// released pointer over and deletes it when the thread ends, so callers keep only a reference, and
// must not pass it or a query made from it to another thread.
StoreConnection &KorvaneServiceHandler::db()
{
    if (!connections_.hasLocalData())
        connections_.setLocalData(store_->connect().release());
    return *connections_.localData();
}

// Files from before secret answers were hashed hold them in clear: they are hashed once, when the file is
// opened, on all cores, and the old text is pushed out of the write-ahead log.
void KorvaneServiceHandler::migrateClearSecretAnswers()
{
    QList<QPair<QString, QString>> clear; // uuid, answer
    {
        // 14 is the length of the hash prefix. Answers that carry it are left out, so a second
        // start finds nothing to do and returns early.
        StoreQuery query = db().prepare(QStringLiteral(
            "SELECT uuid, secret_answer FROM accounts WHERE secret_answer IS NOT NULL AND secret_answer <> ''"
            " AND substr(secret_answer, 1, 14) <> 'pbkdf2-sha256$'"));
        while (query.step())
            clear.append({query.text(0), query.text(1)});
    }
    if (clear.isEmpty())
        return;
    // The list has its full size before the tasks start, and each task writes the one element of
    // its own index. The tasks therefore need no lock, and the list does not move under them.
    QList<QString> hashed(clear.size());
    QThreadPool pool;
    for (qsizetype i = 0; i < clear.size(); ++i)
        pool.start([&, i] { hashed[i] = secretAnswerHash(clear.at(i).second); });
    // The tasks hold references to `clear` and `hashed`, and the loop below reads their results,
    // so nothing goes on until the last one has finished. No write lock is held during the
    // hashing.
    pool.waitForDone();
    {
        WriteTransaction transaction(writeLock_, db());
        for (qsizetype i = 0; i < clear.size(); ++i) {
            db().execute(QStringLiteral("UPDATE accounts SET secret_answer = ?1 WHERE uuid = ?2"),
                         {hashed.at(i), clear.at(i).first});
        }
        transaction.commit();
    }
    // Comes after the commit, since until then the clear answers are still the stored values and
    // not yet replaced ones.
    db().dropReplacedValues();
    std::fprintf(stderr, "korvane-service: hashed %lld stored secret answers\n", qlonglong(clear.size()));
}

// Keeps one row under the key `latestVersion`: the first call inserts it and later ones overwrite
// it. `checkForAppUpdates` reads the row at each request, so a new version is told without a
// restart, also by other processes on the store.
void KorvaneServiceHandler::setLatestVersion(const QString &version)
{
    WriteTransaction transaction(writeLock_, db());
    db().execute(QStringLiteral("INSERT INTO settings (key, value) VALUES ('latestVersion', ?1)"
                                " ON CONFLICT(key) DO UPDATE SET value = excluded.value"),
                 {version});
    transaction.commit();
}

// Empty when no version has been set. `checkForAppUpdates` turns that into a failure and does not
// pass an empty version on to the app.
QString KorvaneServiceHandler::latestVersion()
{
    StoreQuery query = db().prepare(QStringLiteral("SELECT value FROM settings WHERE key = 'latestVersion'"));
    return query.step() ? query.text(0) : QString();
}

// Returns one of two things: a finished answer with empty work, or work whose result is the
// answer. The caller has to look at the work first, since the answer beside it is then just an
// empty one. Checks go from cheap to dear: path, method, envelope, operation, number of values,
// deciphering, request code.
KorvaneServiceHandler::Prepared KorvaneServiceHandler::prepare(const QByteArray &method, const QString &path,
                                                               const QByteArray &host, const QByteArray &body,
                                                               const QString &clientAddress)
{
    if (path == QLatin1String("/") || path == QLatin1String("/probe")) {
        if (method != "GET" && method != "HEAD")
            return {{405, "text/plain; charset=utf-8", "Use GET.\n"}, {}};
        return {{200, "text/plain; charset=utf-8", "Korvane service\n"}, {}};
    }
    // The path picks the table of operations, and the element in the envelope is looked up in that
    // table alone. An operation of one service is therefore unknown at the path of the other.
    const QList<ServiceOperation> *operations = nullptr;
    if (path == SchedulingServicePath)
        operations = &schedulingServiceOperations();
    else if (path == CompanyServicePath)
        operations = &companyServiceOperations();
    if (!operations)
        return {{404, "text/plain; charset=utf-8", "Not found.\n"}, {}};
    if (method != "POST")
        return {{405, "text/plain; charset=utf-8", "Use POST with a SOAP 1.2 envelope.\n"}, {}};

    // Up to here, and until the element is known, a reply envelope cannot be built, since it is
    // named after the operation. These refusals are plain text with an HTTP error status.
    const std::optional<SoapRequestContent> content = readSoapRequestEnvelope(body);
    if (!content)
        return {{400, "text/plain; charset=utf-8", "The body is not a SOAP 1.2 request envelope.\n"}, {}};
    const ServiceOperation *operation = findServiceOperationByElement(*operations, content->element);
    if (!operation)
        return {{400, "text/plain; charset=utf-8", "Unknown operation.\n"}, {}};

    // The reply's namespace is built from the host the client itself named and the path it called,
    // so it follows the address by which the service was reached.
    const QString serviceNamespace = QStringLiteral("http://") + QString::fromUtf8(host) + path;
    // From here on the operation is known, so a refusal travels as a normal reply does: status
    // 200, in the operation's envelope, enciphered. The client reads the failure code from the
    // text and not from the HTTP status.
    const auto refused = [&](const QString &text) -> Prepared {
        logLine(operation->selector, text);
        return {
            {200, "application/soap+xml; charset=utf-8",
             soapReplyEnvelope(operation->element, serviceNamespace, stringWithEncryption(text)).toUtf8()},
            {}};
    };
    // One value more than the keys, because the request code comes first. An operation with three
    // keys needs four values; the equal count is what lets the loops below use `first()` and `at(i
    // + 1)` without further checks.
    if (content->values.size() != operation->keys.size() + 1)
        return refused(failure(-60002, QStringLiteral("Wrong number of values.")));
    QStringList plain;
    for (const QString &value : content->values) {
        // Surrounding white space is dropped before deciphering, since an envelope may be laid out
        // with line breaks around its values. One value that cannot be deciphered refuses the
        // whole request.
        const std::optional<QString> deciphered = stringWithDecryption(value.trimmed());
        if (!deciphered)
            return refused(failure(-60003, QStringLiteral("The request could not be deciphered.")));
        plain.append(*deciphered);
    }
    if (plain.first() != operation->code)
        return refused(failure(-60004, QStringLiteral("Unknown request code.")));
    Request request;
    request.client = clientAddress;
    // The value at 0 is the request code, so key 0 gets value 1, key 1 gets value 2, and so on.
    for (qsizetype i = 0; i < operation->keys.size(); ++i)
        request.values.insert(operation->keys.at(i), plain.at(i + 1));
    if (takesIn(operation->selector)) {
        // Counted by the account it names (a request naming another's is refused early by the work).
        QString account = request.values.value(QXSOAPScheduleSystemUserUUID).toString().trimmed().toLower();
        // A request without an account identifier is counted by its login, folded so that "Ann"
        // and "ann" share one count. The identifier is put in lower case above for the same
        // reason.
        if (account.isEmpty())
            account = accountKeyForm(request.values.value(QXSOAPLogin).toString());
        {
            // Both limits are checked and both counts raised under one lock. If the lock were let
            // go in between, two requests could each see the last free place and take it.
            const QMutexLocker lock(&takeInsMutex_);
            if (takeInsWaiting_ >= TakeInsWaiting || takeInsByAccount_.value(account) >= TakeInsPerAccount) {
                const QString text =
                    failure(-60086, QStringLiteral("The service is taking in other uploads of "
                                                   "the account; send it again later."));
                logLine(operation->selector, text);
                return {{200, "application/soap+xml; charset=utf-8",
                         soapReplyEnvelope(operation->element, serviceNamespace, stringWithEncryption(text))
                             .toUtf8()},
                        {}};
            }
            // A place is taken here, when the work is handed out, and given back when the work
            // ends. The work therefore has to be run, and run once: work thrown away unrun would
            // keep its place, and a second run would give back a place it does not hold.
            ++takeInsWaiting_;
            ++takeInsByAccount_[account];
        }
        Prepared prepared;
        prepared.takeIn = true;
        // The work outlives this call, so the request, the namespace and the account are copied
        // into it. The operation goes in as a pointer into the operation table, which has to stay
        // where it is until the work is done.
        prepared.work = [this, operation, request, serviceNamespace, account] {
            // The guard gives the place back on each way out, also when an exception leaves the
            // work. It names the account held by the work itself, not the local variable of
            // `prepare`.
            const auto release = qScopeGuard([this, &account] {
                const QMutexLocker lock(&takeInsMutex_);
                --takeInsWaiting_;
                // The entry is removed when its count reaches zero, so the map holds just the
                // accounts with take-ins under way and does not grow with each account ever seen.
                if (--takeInsByAccount_[account] <= 0)
                    takeInsByAccount_.remove(account);
            });
            return answerOperation(*operation, request, serviceNamespace);
        };
        return prepared;
    }
    // These operations are handed out as work too, but without the take-in mark and without a
    // limit of their own. What is left are short store operations, answered directly below.
    if (hashes(operation->selector) || callsStorage(operation->selector)) {
        return {{}, [this, operation, request, serviceNamespace] {
                    return answerOperation(*operation, request, serviceNamespace);
                }};
    }
    return {answerOperation(*operation, request, serviceNamespace), {}};
}

// Runs the handler and wraps its text. A failure thrown on the way, by the store or the outbox for
// instance, becomes the general failure -60099: the details go to the error output, and the client
// still gets a well-formed enciphered reply.
KorvaneServiceHandler::HttpAnswer KorvaneServiceHandler::answerOperation(const ServiceOperation &operation,
                                                                         const Request &request,
                                                                         const QString &serviceNamespace)
{
    QString text;
    try {
        text = dispatch(operation, request);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "korvane-service: %s failed: %s\n", qPrintable(operation.selector), e.what());
        text = failure(-60099, QStringLiteral("The service could not complete the request."));
    }
    logLine(operation.selector, text);
    return {200, "application/soap+xml; charset=utf-8",
            soapReplyEnvelope(operation.element, serviceNamespace, stringWithEncryption(text)).toUtf8()};
}

// Looks the selector up in a list built once and calls the handler through its member pointer. The
// list, not the operation tables, decides what is offered: an operation that is in a table but not
// here gets -60001. A new handler that hashes, reads uploads or waits on the storage also has to
// be entered in the sets at the top.
QString KorvaneServiceHandler::dispatch(const ServiceOperation &operation, const Request &request)
{
    using Handler = QString (KorvaneServiceHandler::*)(const Request &);
    static const QList<QPair<QString, Handler>> handlers = {
        {QStringLiteral("validateLogin"), &KorvaneServiceHandler::validateLogin},
        {QStringLiteral("logout"), &KorvaneServiceHandler::logout},
        {QStringLiteral("getScheduleSystemAccountInfo"),
         &KorvaneServiceHandler::getScheduleSystemAccountInfo},
        {QStringLiteral("addScheduleSystemAccount"), &KorvaneServiceHandler::addScheduleSystemAccount},
        {QStringLiteral("updateScheduleSystemAccountInfo"),
         &KorvaneServiceHandler::updateScheduleSystemAccountInfo},
        {QStringLiteral("getScheduleSystemUserHint"), &KorvaneServiceHandler::getScheduleSystemUserHint},
        {QStringLiteral("userForgotPassword"), &KorvaneServiceHandler::userForgotPassword},
        {QStringLiteral("checkParticipantDataSharingStatus"),
         &KorvaneServiceHandler::checkParticipantDataSharingStatus},
        {QStringLiteral("checkForAppUpdates"), &KorvaneServiceHandler::checkForAppUpdates},
        {QStringLiteral("getUserKorvaneStatus"), &KorvaneServiceHandler::getUserKorvaneStatus},
        {QStringLiteral("setInitialTrainedCertifiedStatus"),
         &KorvaneServiceHandler::setInitialTrainedCertifiedStatus},
        {QStringLiteral("prepareToSendBackup"), &KorvaneServiceHandler::prepareToSendBackup},
        {QStringLiteral("backupSent"), &KorvaneServiceHandler::backupSent},
        {QStringLiteral("retrieveBackupsList"), &KorvaneServiceHandler::retrieveBackupsList},
        {QStringLiteral("deleteBackup"), &KorvaneServiceHandler::deleteBackup},
        {QStringLiteral("downloadBackup"), &KorvaneServiceHandler::downloadBackup},
        {QStringLiteral("backupDownloaded"), &KorvaneServiceHandler::backupDownloaded},
        {QStringLiteral("registerFileCreator"), &KorvaneServiceHandler::registerFileCreator},
        {QStringLiteral("prepareToPublish"), &KorvaneServiceHandler::prepareToPublish},
        {QStringLiteral("parsePublishedFile"), &KorvaneServiceHandler::parsePublishedFile},
        {QStringLiteral("inviteParticipant"), &KorvaneServiceHandler::inviteParticipant},
        {QStringLiteral("checkForUpdatedContactInfo"), &KorvaneServiceHandler::checkForUpdatedContactInfo},
        {QStringLiteral("checkForAcceptedInvitations"), &KorvaneServiceHandler::checkForAcceptedInvitations},
        {QStringLiteral("updateAcceptedInvitations"), &KorvaneServiceHandler::updateAcceptedInvitations},
        {QStringLiteral("checkForDataUpdates"), &KorvaneServiceHandler::checkForDataUpdates},
        {QStringLiteral("prepareToSendUpdate"), &KorvaneServiceHandler::prepareToSendUpdate},
        {QStringLiteral("parseUpdateFile"), &KorvaneServiceHandler::parseUpdateFile},
        {QStringLiteral("prepareToUploadNewCopyOfFile"),
         &KorvaneServiceHandler::prepareToUploadNewCopyOfFile},
        {QStringLiteral("newCopyOfFileUploaded"), &KorvaneServiceHandler::newCopyOfFileUploaded},
        {QStringLiteral("requestUpdatesFast"), &KorvaneServiceHandler::requestUpdatesFast},
        {QStringLiteral("doneDownloadingUpdates"), &KorvaneServiceHandler::doneDownloadingUpdates},
        {QStringLiteral("getProjectsList"), &KorvaneServiceHandler::getProjectsList},
        {QStringLiteral("requestProjectFile"), &KorvaneServiceHandler::requestProjectFile},
        {QStringLiteral("removeParticipantFromDataSharing"),
         &KorvaneServiceHandler::removeParticipantFromDataSharing},
        {QStringLiteral("updateDataSharingParticipantName"),
         &KorvaneServiceHandler::updateDataSharingParticipantName},
        {QStringLiteral("getEmailAddressStatus"), &KorvaneServiceHandler::getEmailAddressStatus},
        {QStringLiteral("verifyEmailAddress"), &KorvaneServiceHandler::verifyEmailAddress},
    };
    for (const auto &[selector, handler] : handlers) {
        if (selector == operation.selector)
            return (this->*handler)(request);
    }
    return failure(-60001, QStringLiteral("This service does not offer the operation yet."));
}

// Returns the account whose login and password the request carries, or an empty string with the
// reason in `refusal`. An unknown login and a wrong password leave the same refusal, set in
// advance and cleared on success alone. It can spend a whole password hash, so callers use it
// outside their write transactions.
QString KorvaneServiceHandler::authenticatedAccount(const Request &request, QString *refusal)
{
    const QString login = request.values.value(QXSOAPLogin).toString();
    const QString password = request.values.value(QXSOAPPassword).toString();
    *refusal = failure(-60040, QStringLiteral("Invalid login or password."));
    // The try is counted before the hash; over the limit nothing is hashed and the refusal costs nothing.
    const std::optional<qint64> attempt =
        guesses_.begin(db(), GuessLimiter::Kind::Password, login, request.client);
    if (!attempt) {
        *refusal = failure(-60045, TooManyTries);
        return {};
    }
    // One account a login, but a file from before logins were compared in this form may hold two that
    // fold alike: each signs in with its own password.
    QList<QPair<QString, QString>> candidates; // uuid, password hash
    {
        // The candidates are read into a list and the query is closed before the hashing starts,
        // so no read stays open on the store during the slow part.
        StoreQuery query =
            db().prepare(QStringLiteral("SELECT uuid, password_hash FROM accounts WHERE login_key = ?1"));
        query.bindAll({accountKeyForm(login)});
        while (query.step())
            candidates.append({query.text(0), query.text(1)});
    }
    // The dummy hash is made once, at the first unknown login, and kept. The result of checking
    // against it is dropped, since the list is empty and the try is refused in any case.
    if (candidates.isEmpty()) {
        // Spend the same time as for a known login, so timing does not tell which logins exist.
        static const QString dummy = PasswordHash::hash(QStringLiteral("no such account"));
        PasswordHash::verify(password, dummy);
    }
    for (const auto &[uuid, stored] : candidates) {
        if (PasswordHash::verify(password, stored)) {
            // A right password is reported together with the number that `begin` gave for this
            // try, so that the limiter can tell which counted try it was. A wrong one is reported
            // after the loop, once for the request and not once for each candidate.
            guesses_.succeeded(db(), GuessLimiter::Kind::Password, login, request.client, *attempt);
            refusal->clear();
            return uuid;
        }
    }
    guesses_.failed(db(), GuessLimiter::Kind::Password, login, request.client);
    return {};
}

// Adds a device row under a new identifier and opens no transaction itself. `validateLogin` and
// `addScheduleSystemAccount` call it inside theirs, so that the device is stored together with
// what they write.
QString KorvaneServiceHandler::issueDevice(const QString &userUUID, const QString &appNumber,
                                           const QString &deviceType)
{
    const QString deviceID = newUUID();
    db().execute(
        QStringLiteral("INSERT INTO devices (device_id, user_uuid, app_number, device_type, signed_in)"
                       " VALUES (?1, ?2, ?3, ?4, ?5)"),
        {deviceID, userUUID, appNumber, deviceType, now()});
    return deviceID;
}

// Compares by the folded `email_key`, so two spellings that differ in case count as one address. A
// blank address is in use by no one. The answer holds only while nobody else writes, so it is
// asked inside the transaction that then stores the address.
bool KorvaneServiceHandler::emailInUseByAnother(const QString &email, const QString &userUUID)
{
    if (email.trimmed().isEmpty())
        return false;
    StoreQuery query =
        db().prepare(QStringLiteral("SELECT 1 FROM accounts WHERE email_key = ?1 AND uuid <> ?2"));
    query.bindAll({accountKeyForm(email), userUUID});
    return query.step();
}

QString KorvaneServiceHandler::validateLogin(const Request &request)
{
    const QVariantMap &values = request.values;
    QString refusal;
    const QString uuid = authenticatedAccount(request, &refusal);
    if (uuid.isEmpty())
        return refusal;
    // A device this account signed in from before keeps its identifier.
    const QString deviceID = values.value(QXSOAPDeviceID).toString().trimmed();
    // Opened after the password is checked, so the hash does not hold up other writers. The look
    // at the device and the write that follows are one step.
    WriteTransaction transaction(writeLock_, db());
    if (!deviceID.isEmpty()) {
        // The device has to be known for this very account. An identifier that belongs to another
        // account, or one that is not in the table, is not taken over: the sign-in goes on below
        // and gets a fresh one, which the client finds in the reply.
        StoreQuery known = db().prepare(
            QStringLiteral("SELECT device_id FROM devices WHERE device_id = ?1 AND user_uuid = ?2"));
        known.bindAll({deviceID, uuid});
        if (known.step()) {
            const QString existing = known.text(0);
            db().execute(QStringLiteral("UPDATE devices SET signed_in = ?1 WHERE device_id = ?2"),
                         {now(), existing});
            transaction.commit();
            return reply({uuid, existing});
        }
    }
    const QString issued = issueDevice(uuid, values.value(QXSOAPAppNumber).toString(),
                                       values.value(QXSOAPDeviceType).toString());
    transaction.commit();
    return reply({uuid, issued});
}

// Removes the device if it belongs to the account named, after which `signedInAccount` refuses
// requests from it. A device that is not there is no failure, so signing out twice gives the same
// reply.
QString KorvaneServiceHandler::logout(const Request &request)
{
    WriteTransaction transaction(writeLock_, db());
    db().execute(QStringLiteral("DELETE FROM devices WHERE device_id = ?1 AND user_uuid = ?2"),
                 {request.values.value(QXSOAPDeviceID).toString().trimmed(),
                  request.values.value(QXSOAPScheduleSystemUserUUID).toString().trimmed()});
    transaction.commit();
    return reply({});
}

// With an empty identifier, or its own, the account gets its full details; with another's, the
// contact details if the two share a production. Both replies have the same 20 fields in the same
// order: identifier, login and status, then 14 contact fields and 3 of the signature. What is held
// back is sent empty, so the client reads both alike.
QString KorvaneServiceHandler::getScheduleSystemAccountInfo(const Request &request)
{
    QString refusal;
    const QString uuid = authenticatedAccount(request, &refusal);
    if (uuid.isEmpty())
        return refusal;
    const QString claimed = request.values.value(QXSOAPScheduleSystemUserUUID).toString().trimmed();
    // `mine` gathers the productions the signed-in account created and those it takes part in with
    // one of the listed statuses. The other account has to be creator or participant, by the same
    // statuses, of at least one of them. If not, the refusal reads as a wrong password does and
    // does not say whether that account exists.
    if (!claimed.isEmpty() && claimed.compare(uuid, Qt::CaseInsensitive) != 0) {
        // Another account: only its contact details, and only to someone who shares a production with it.
        StoreQuery shared = db().prepare(QStringLiteral(
            "WITH mine AS (SELECT production_uuid FROM productions WHERE creator_user_uuid = ?1"
            " UNION SELECT production_uuid FROM production_participants WHERE user_uuid = ?1"
            " AND status IN (3, 5, 99))"
            " SELECT 1 FROM production_participants WHERE user_uuid = ?2 AND status IN (3, 5, 99)"
            " AND production_uuid IN (SELECT production_uuid FROM mine)"
            " UNION SELECT 1 FROM productions WHERE creator_user_uuid = ?2"
            " AND production_uuid IN (SELECT production_uuid FROM mine)"));
        shared.bindAll({uuid, claimed});
        if (!shared.step())
            return failure(-60040, QStringLiteral("Invalid login or password."));
        StoreQuery contact =
            db().prepare(QStringLiteral("SELECT uuid, %1, %2 FROM accounts WHERE uuid = ?1")
                             .arg(QLatin1String(ContactColumns), QLatin1String(SignatureColumns)));
        contact.bindAll({claimed});
        if (!contact.step())
            return failure(-60041, QStringLiteral("Unknown account."));
        // The login, standing and secret question stay the account's own.
        QStringList fields{contact.text(0), QString(), QString()};
        // Column 0 is the identifier, so the contact columns are 1 to 14 and `contactEnd` is 15.
        // Columns 13 and 14, the secret question and answer, fail both halves of the test and
        // become empty; 15 to 17 are the signature and are passed on.
        const int contactEnd = 1 + int(accountContactKeys().size());
        for (int column = 1; column < contactEnd + SignatureColumnCount; ++column)
            fields.append(column < contactEnd - 2 || column >= contactEnd ? contact.text(column) : QString());
        return reply(fields);
    }
    StoreQuery query =
        db().prepare(QStringLiteral("SELECT uuid, login, status, %1, %2 FROM accounts WHERE uuid = ?1")
                         .arg(QLatin1String(ContactColumns), QLatin1String(SignatureColumns)));
    query.bindAll({uuid});
    if (!query.step())
        return failure(-60041, QStringLiteral("Unknown account."));
    QStringList fields;
    // Here three columns come before the contact ones, so `contactEnd` is 17 and the secret
    // answer, the last contact column, stands at 16.
    const int contactEnd = 3 + int(accountContactKeys().size());
    for (int column = 0; column < contactEnd + SignatureColumnCount; ++column)
        fields.append(query.text(column));
    // A stored answer is replaced by the placeholder, and an absent one stays empty, so the client
    // can still tell whether there is one. `updateScheduleSystemAccountInfo` knows the placeholder
    // when it comes back.
    if (!fields.at(contactEnd - 1).isEmpty())
        fields[contactEnd - 1] = KeptAnswer;
    return reply(fields);
}

// Makes the account, signs its first device in and sends the code for its address, in one
// transaction. If writing the message throws, the commit is not reached and no account is left
// without its code.
QString KorvaneServiceHandler::addScheduleSystemAccount(const Request &request)
{
    const QVariantMap &values = request.values;
    const QString refusal = accountValuesRefusal(values, true);
    if (!refusal.isEmpty())
        return refusal;
    const QString login = values.value(QXSOAPLogin).toString().trimmed();
    const QString uuid = newUUID();
    QVariantList row{uuid, login, PasswordHash::hash(values.value(QXSOAPPassword).toString())};
    row += contactValues(values);
    // The last contact value is still the answer in clear and is replaced by its hash here. This
    // has to come before the signature values are added, because `last()` would then be the time
    // of creation.
    row.last() = secretAnswerHash(values.value(QXSOAPSecretHintResponse).toString());
    row += QVariantList{values.value(QXSOAPNameForSignature).toString(),
                        values.value(QXSOAPSignatureFontName).toString(),
                        values.value(QXSOAPSignatureFontSize).toString(), now()};
    // The address counts for invitations once the code sent to it comes back.
    const QString code = PasswordHash::randomText(VerificationCodeLength);
    const QString codeHash = PasswordHash::hash(code);
    // The hashes are made first; the login and e-mail checks and the insert are one write, so no other
    // writer slips in between.
    WriteTransaction transaction(writeLock_, db());
    StoreQuery taken = db().prepare(QStringLiteral("SELECT 1 FROM accounts WHERE login_key = ?1"));
    taken.bindAll({accountKeyForm(login)});
    if (taken.step())
        return failure(-60024);
    // The new identifier is in no row yet, so each account that holds the address counts as
    // another one.
    if (emailInUseByAnother(values.value(QXSOAPEmailAddress).toString(), uuid))
        return failure(-60067);
    row += QVariantList{accountKeyForm(login), accountKeyForm(values.value(QXSOAPEmailAddress).toString())};
    // The 23 values are bound by position: identifier, login and password hash are 1 to 3, the
    // contact values 4 to 17, the signature 18 to 20, the creation time 21 and the two keys 22 and
    // 23. A new contact column shifts the numbers after it.
    db().execute(QStringLiteral("INSERT INTO accounts (uuid, login, password_hash, %1, signature_name,"
                                " signature_font_name, signature_font_size, created, login_key, email_key)"
                                " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15,"
                                " ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23)")
                     .arg(QLatin1String(ContactColumns)),
                 row);
    const QString deviceID = issueDevice(uuid, QString(), QString());
    // Comes after the insert, since it updates the account's row: before it, the update would find
    // no row and the code would be sent but not stored.
    sendVerificationCode(uuid, values.value(QXSOAPEmailAddress).toString().trimmed(), code, codeHash);
    transaction.commit();
    return reply({uuid, deviceID});
}

// Changes the details of the account that the password proves; the identifier in the request has
// to name the same one. What can be left out (a new password, a new answer, a signature font) has
// an update of its own, so an empty value does not wipe what is stored.
QString KorvaneServiceHandler::updateScheduleSystemAccountInfo(const Request &request)
{
    const QVariantMap &values = request.values;
    // Checked before the password, so a request with unusable values costs no hash and does not
    // count as a try.
    const QString invalid = accountValuesRefusal(values, false);
    if (!invalid.isEmpty())
        return invalid;
    QString refusal;
    const QString uuid = authenticatedAccount(request, &refusal);
    if (uuid.isEmpty())
        return refusal;
    const QString claimed = values.value(QXSOAPScheduleSystemUserUUID).toString().trimmed();
    if (claimed.compare(uuid, Qt::CaseInsensitive) != 0)
        return failure(-60040, QStringLiteral("Invalid login or password."));
    const QString newPassword = values.value(QXSOAPNewPassword).toString();
    const QString newPasswordHash = newPassword.isEmpty() ? QString() : PasswordHash::hash(newPassword);
    const QString answer = values.value(QXSOAPSecretHintResponse).toString();
    // The placeholder and a blank answer both end as an empty hash, and the update of the answer
    // below is skipped for that.
    const QString answerHash = answer == KeptAnswer ? QString() : secretAnswerHash(answer);
    // A changed address is unproven until the code sent to it comes back; the code is made beforehand, and
    // whether the address changed is read in the transaction that stores it.
    const QString email = values.value(QXSOAPEmailAddress).toString().trimmed();
    const QString code = PasswordHash::randomText(VerificationCodeLength);
    const QString codeHash = PasswordHash::hash(code);
    // `contactValues` gives 14 values. Without the answer 13 are left for ?1 to ?13, the time
    // becomes ?14 and the identifier ?15; the e-mail key is added in the call as ?16, which is why
    // the numbers in the statement are not in order.
    QVariantList row = contactValues(values);
    row.removeLast(); // the answer is written apart, only when one was sent
    row += QVariantList{now(), uuid};
    // The account window has no signature fields and sends an empty font: that keeps the signature the
    // account holds, which the crew's productions copy from it.
    const QString signatureFont = values.value(QXSOAPSignatureFontName).toString();
    WriteTransaction transaction(writeLock_, db());
    if (emailInUseByAnother(values.value(QXSOAPEmailAddress).toString(), uuid))
        return failure(-60067);
    bool addressChanged = true;
    {
        StoreQuery stored = db().prepare(QStringLiteral("SELECT address_key FROM accounts WHERE uuid = ?1"));
        stored.bindAll({uuid});
        // The forms are compared, not the texts: an address written differently but with the same
        // form keeps its proof and gets no code. The update below does not touch `address_key`;
        // `sendVerificationCode` writes it together with the new code. A row with no key yet
        // counts as changed.
        addressChanged = !stored.step() || stored.text(0) != addressKeyForm(email);
    }
    db().execute(QStringLiteral(
                     "UPDATE accounts SET first_name = ?1, last_name = ?2, phone = ?3, email = ?4,"
                     " address1 = ?5, address2 = ?6, address3 = ?7, city = ?8, state = ?9, postal_code = ?10,"
                     " country_uuid = ?11, data_method = ?12, secret_hint = ?13, modified = ?14,"
                     " email_key = ?16 WHERE uuid = ?15"),
                 row + QVariantList{accountKeyForm(values.value(QXSOAPEmailAddress).toString())});
    if (!signatureFont.isEmpty()) {
        db().execute(QStringLiteral("UPDATE accounts SET signature_font_name = ?1, signature_font_size = ?2"
                                    " WHERE uuid = ?3"),
                     {signatureFont, values.value(QXSOAPSignatureFontSize).toString(), uuid});
    }
    if (!answerHash.isEmpty()) {
        db().execute(QStringLiteral("UPDATE accounts SET secret_answer = ?1 WHERE uuid = ?2"),
                     {answerHash, uuid});
    }
    if (!newPasswordHash.isEmpty()) {
        db().execute(QStringLiteral("UPDATE accounts SET password_hash = ?1 WHERE uuid = ?2"),
                     {newPasswordHash, uuid});
    }
    // Called after the details are written and inside the same transaction, so the new address and
    // its unproven state become visible together. The code made above is simply dropped when the
    // address stayed the same.
    if (addressChanged)
        sendVerificationCode(uuid, email, code, codeHash);
    transaction.commit();
    return reply({});
}

// A random secret of the store's, the same for every service process on it and after a restart: what the
// questions for logins no account has are drawn with.
void KorvaneServiceHandler::makeDecoySecret()
{
    WriteTransaction transaction(writeLock_, db());
    db().exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS service_secrets (name TEXT PRIMARY KEY, value TEXT);"));
    db().execute(QStringLiteral("INSERT INTO service_secrets (name, value) VALUES ('decoy hints', ?1)"
                                " ON CONFLICT(name) DO NOTHING"),
                 {PasswordHash::randomText(32)});
    StoreQuery query =
        db().prepare(QStringLiteral("SELECT value FROM service_secrets WHERE name = 'decoy hints'"));
    if (query.step())
        decoySecret_ = query.text(0);
    transaction.commit();
}

// Gives the secret question of a login to someone who is not signed in. A known account without a
// question is answered like an unknown login, from the list below.
QString KorvaneServiceHandler::getScheduleSystemUserHint(const Request &request)
{
    const QString login = accountKeyForm(request.values.value(QXScheduleSystemUserName).toString());
    StoreQuery query = db().prepare(QStringLiteral("SELECT secret_hint FROM accounts WHERE login_key = ?1"));
    query.bindAll({login});
    if (query.step() && !query.text(0).isEmpty())
        return reply({query.text(0)});
    // A login no account has gets a question as a known one would, the same each time it is asked, so
    // that the hint tells no one which logins exist.
    static const QStringList questions{
        QStringLiteral("What was the name of your first pet?"),
        QStringLiteral("In what city were you born?"),
        QStringLiteral("What was your first film?"),
        QStringLiteral("What is your mother's maiden name?"),
        QStringLiteral("What was the make of your first car?"),
        QStringLiteral("What street did you grow up on?"),
    };
    // The question is drawn with a keyed hash of the folded login. The same login always gives the
    // same question, and without the stored secret nobody can work out which one it would be. A
    // different order or number of questions changes what is drawn.
    const QByteArray mark =
        QMessageAuthenticationCode::hash(login.toUtf8(), decoySecret_.toUtf8(), QCryptographicHash::Sha256);
    // The byte is read as unsigned, so the remainder cannot be negative. With six questions a
    // first byte of 200 gives 200 % 6 = 2, the question about the first film.
    return reply({questions.at(int(quint8(mark.at(0)) % questions.size()))});
}

// Replaces the password by a temporary one when the secret answer is right, and sends it to the
// account's phone or, if that is blank, its e-mail address. The tries are counted apart from the
// password's, under their own kind. The temporary password is not in the reply: the caller learns
// only that the answer was right.
QString KorvaneServiceHandler::userForgotPassword(const Request &request)
{
    const QString login = request.values.value(QXScheduleSystemUserName).toString();
    const std::optional<qint64> attempt =
        guesses_.begin(db(), GuessLimiter::Kind::SecretAnswer, login, request.client);
    if (!attempt)
        return failure(-60045, TooManyTries);
    QString uuid;
    QString answer;
    QString phone;
    QString email;
    {
        StoreQuery query = db().prepare(
            QStringLiteral("SELECT uuid, secret_answer, phone, email FROM accounts WHERE login_key = ?1"));
        query.bindAll({accountKeyForm(login)});
        if (!query.step()) {
            // Answered as a wrong answer is: the reply tells no one which logins exist.
            guesses_.failed(db(), GuessLimiter::Kind::SecretAnswer, login, request.client);
            return failure(-60042, QStringLiteral("The answer is not right."));
        }
        uuid = query.text(0);
        answer = query.text(1);
        phone = query.text(2).trimmed();
        email = query.text(3).trimmed();
    }
    if (!secretAnswerMatches(request.values.value(QXScheduleSystemSecretAnswer).toString(), answer)) {
        guesses_.failed(db(), GuessLimiter::Kind::SecretAnswer, login, request.client);
        return failure(-60042, QStringLiteral("The answer is not right."));
    }
    guesses_.succeeded(db(), GuessLimiter::Kind::SecretAnswer, login, request.client, *attempt);
    const QString temporary = PasswordHash::randomText(10);
    const QString temporaryHash = PasswordHash::hash(temporary);
    // The new password is kept only once its message is in the outbox.
    WriteTransaction transaction(writeLock_, db());
    // The old password stops working with this update. If the message below cannot be written, the
    // exception skips the commit and the old password stays in force.
    db().execute(QStringLiteral("UPDATE accounts SET password_hash = ?1, modified = ?2 WHERE uuid = ?3"),
                 {temporaryHash, now(), uuid});
    writeOutboxMessage(
        uuid, phone.isEmpty() ? email : phone,
        QStringLiteral("Your temporary Korvane password is %1\nSign in with it, then choose a new "
                       "password in your account.\n")
            .arg(temporary));
    transaction.commit();
    return reply({});
}

// Writes one message as a file of its own in the `outbox` folder inside the data folder: the
// recipient, an empty line, then the text. Failures to open or flush it are thrown and not
// returned. The callers rely on that, calling it before their commit, so that a change whose
// message cannot be written is not kept.
void KorvaneServiceHandler::writeOutboxMessage(const QString &userUUID, const QString &to,
                                               const QString &text)
{
    QDir outbox(dataFolder_);
    // Never beside the database: a message that cannot go into the outbox is not sent at all.
    if (!outbox.exists(QStringLiteral("outbox"))) {
        if (!outbox.mkdir(QStringLiteral("outbox"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            throw std::runtime_error("cannot make the outbox folder");
    }
    if (!outbox.cd(QStringLiteral("outbox")))
        throw std::runtime_error("cannot make the outbox folder");
    // The name starts with the time in UTC down to the millisecond, so the files sort by age, and
    // ends with the account. `NewOnly` makes the opening fail if the name is taken, so a second
    // message for the account in the same millisecond cannot overwrite the first.
    const QString name = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz")) +
                         QLatin1Char('-') + userUUID + QStringLiteral(".txt");
    QFile file(outbox.filePath(name));
    // Made owner-only from the start: the message is never readable by others, not even for a moment.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw std::runtime_error("cannot write to the outbox");
    file.write((QStringLiteral("To: %1\n\n").arg(to) + text).toUtf8());
    if (!file.flush())
        throw std::runtime_error("cannot write to the outbox");
}

// How a participant's copy stands: withdrawn by the creator (6 keeps the file, 7 deletes it), else the
// participant's status in the production's sharing.
QString KorvaneServiceHandler::checkParticipantDataSharingStatus(const Request &request)
{
    const QVariantList keys{request.values.value(QXSOAPProductionUUID).toString().trimmed(),
                            request.values.value(QXSOAPParticipantUUID).toString().trimmed()};
    // The order decides: a row in `participant_sharing` hides the one in
    // `production_participants`, so a withdrawal recorded there wins over the participant's own
    // status. The table names come from this fixed list; what the request sends is bound as a
    // value.
    for (const char *table : {"participant_sharing", "production_participants"}) {
        StoreQuery query = db().prepare(
            QStringLiteral("SELECT status FROM %1 WHERE production_uuid = ?1 AND participant_uuid = ?2")
                .arg(QLatin1String(table)));
        query.bindAll(keys);
        if (query.step())
            return reply({QString::number(query.integer(0))});
    }
    return failure(-60060, QStringLiteral("Unknown production or participant."));
}

QString KorvaneServiceHandler::checkForAppUpdates(const Request &)
{
    const QString version = latestVersion();
    if (version.isEmpty())
        return failure(-60070, QStringLiteral("No version is published."));
    return reply({version});
}

QString KorvaneServiceHandler::getUserKorvaneStatus(const Request &request)
{
    StoreQuery query = db().prepare(QStringLiteral("SELECT status FROM accounts WHERE uuid = ?1"));
    query.bindAll({request.values.value(QXScheduleSystemUserUUID).toString().trimmed()});
    if (!query.step())
        return failure(-60041, QStringLiteral("Unknown account."));
    return reply({query.text(0)});
}

// Only the account's own signed-in device sets its first status.
QString KorvaneServiceHandler::setInitialTrainedCertifiedStatus(const Request &request)
{
    QString refusal;
    const QString uuid = signedInAccount(request, QXScheduleSystemUserUUID, MaxValueLength, &refusal);
    if (uuid.isEmpty())
        return refusal;
    const QString code = request.values.value(KorvaneTrainedCertifiedStatus).toString().trimmed();
    QString status;
    if (code == QLatin1String("1"))
        status = QStringLiteral("TRAINED");
    else if (code == QLatin1String("2"))
        status = QStringLiteral("CERTIFIED");
    else if (!code.isEmpty())
        return failure(-60051, QStringLiteral("Unknown status code."));
    // The flag is read and written in one transaction. Otherwise two requests could both find it
    // unset and both set a status.
    WriteTransaction transaction(writeLock_, db());
    StoreQuery query = db().prepare(QStringLiteral("SELECT status_set FROM accounts WHERE uuid = ?1"));
    query.bindAll({uuid});
    if (!query.step())
        return failure(-60041, QStringLiteral("Unknown account."));
    // Only the first status an account is given comes from the app; later changes are the company's.
    if (query.integer(0) != 0)
        return failure(-60050, QStringLiteral("The account's status is already set."));
    if (status.isEmpty())
        return reply({});
    db().execute(
        QStringLiteral("UPDATE accounts SET status = ?1, status_set = 1, modified = ?2 WHERE uuid = ?3"),
        {status, now(), uuid});
    transaction.commit();
    return reply({status});
}

// Proves the caller without a password: the account and the device in the request have to belong
// together in `devices`. It returns the account's identifier as stored, not as sent, and callers
// go on with that one. Empty means refused, with the reason in `refusal`. `userKey` is a parameter
// because the operations send the identifier under different keys.
QString KorvaneServiceHandler::signedInAccount(const Request &request, const QString &userKey,
                                               qsizetype maxLength, QString *refusal)
{
    *refusal = valuesShapeRefusal(request.values, maxLength);
    if (!refusal->isEmpty())
        return {};
    const QString user = request.values.value(userKey).toString().trimmed();
    const QString device = request.values.value(QXSOAPDeviceID).toString().trimmed();
    StoreQuery query = db().prepare(QStringLiteral(
        "SELECT a.uuid FROM accounts a JOIN devices d ON d.user_uuid = a.uuid WHERE a.uuid = ?1 AND"
        " d.device_id = ?2"));
    query.bindAll({user, device});
    // The query is not run when either identifier is blank, so a request that leaves one out is
    // refused like one from an unknown device.
    if (!user.isEmpty() && !device.isEmpty() && query.step())
        return query.text(0);
    *refusal =
        failure(-60043, QStringLiteral("The request does not come from a device signed in to the account."));
    return {};
}

// The account that claimed a container and what it was claimed for. Callers have to compare both:
// the name comes from the client, and the purpose keeps an upload from being used as a download or
// the other way round.
std::optional<QPair<QString, QString>> KorvaneServiceHandler::containerOwner(const QString &container)
{
    StoreQuery query =
        db().prepare(QStringLiteral("SELECT user_uuid, purpose FROM storage_containers WHERE name = ?1"));
    query.bindAll({container});
    if (!query.step())
        return std::nullopt;
    return QPair<QString, QString>{query.text(0), query.text(1)};
}

// Claims a container name for the account and has the storage prepare it, returning the address
// the client is to use. An empty return means failure with `refusal` set. The name is the client's
// choice, but it has to be a lower-case UUID that is not claimed yet, not even by the same
// account.
QString KorvaneServiceHandler::openContainer(const QString &container, const QString &userUUID,
                                             const QString &purpose, BlobStore::Access access,
                                             QString *refusal)
{
    if (!isLowerUuid(container)) {
        *refusal = failure(-60081, QStringLiteral("The container name is not a lower-case UUID."));
        return {};
    }
    {
        // The name is taken before the storage is asked, so two requests cannot both claim it.
        WriteTransaction transaction(writeLock_, db());
        if (containerOwner(container)) {
            *refusal = failure(-60081, QStringLiteral("The container name is already in use."));
            return {};
        }
        db().execute(QStringLiteral("INSERT INTO storage_containers (name, user_uuid, purpose, created)"
                                    " VALUES (?1, ?2, ?3, ?4)"),
                     {container, userUUID, purpose, now()});
        // The claim is committed before the storage is called. The transaction is thus not held
        // open during a slow remote call, and other requests already see the name as taken.
        transaction.commit();
    }
    QString error;
    const std::optional<QString> address = blobs_.prepareContainer(container, access, &error);
    if (!address) {
        std::fprintf(stderr, "korvane-service: storage: %s\n", qPrintable(error));
        // The storage refused, so the claim is taken back and the client may try the same name
        // again. The storage's own message goes to the error output; the client gets a general
        // failure.
        WriteTransaction transaction(writeLock_, db());
        db().execute(QStringLiteral("DELETE FROM storage_containers WHERE name = ?1"), {container});
        transaction.commit();
        *refusal = failure(-60080, QStringLiteral("The storage could not prepare the container."));
        return {};
    }
    return *address;
}

// First step of a backup: the client gets an address to upload to, under the purpose
// `backup-upload`. It then sends the parts there and reports them with `backupSent`, which accepts
// a container of that purpose only.
QString KorvaneServiceHandler::prepareToSendBackup(const Request &request)
{
    QString refusal;
    const QString user = signedInAccount(request, KorvaneUserIdentity, MaxValueLength, &refusal);
    if (user.isEmpty())
        return refusal;
    const QString address =
        openContainer(request.values.value(QXSOAPContainerName).toString(), user,
                      QStringLiteral("backup-upload"), BlobStore::Access::Upload, &refusal);
    if (address.isEmpty())
        return refusal;
    return reply({address});
}

// Second step of a backup. The parts are looked up in the upload container, copied to one the
// service keeps, measured again there and only then entered in `backups`. The reply is the number
// under which the client later downloads or deletes the backup.
QString KorvaneServiceHandler::backupSent(const Request &request)
{
    const QVariantMap &values = request.values;
    // The title and the file name arrive enciphered once more: longer than the plain values.
    QString refusal;
    const QString user = signedInAccount(request, KorvaneUserIdentity, 4 * MaxValueLength, &refusal);
    if (user.isEmpty())
        return refusal;
    const QString container = values.value(QXSOAPContainerName).toString();
    const QString blob = values.value(QXSOAPFileName).toString();
    // The container has to be claimed by this account and for an upload. One answer serves for an
    // unknown, a foreign and a wrongly used container, so the reply does not tell which it was.
    const auto owner = containerOwner(container);
    if (!owner || owner->first.compare(user, Qt::CaseInsensitive) != 0 ||
        owner->second != QLatin1String("backup-upload"))
        return failure(-60081, QStringLiteral("No backup is being sent to that container."));
    if (!isLowerUuid(blob))
        return failure(-60081, QStringLiteral("The file name is not a lower-case UUID."));
    bool counted = false;
    // Text that is no number leaves `counted` false. The upper limit also bounds the loop below,
    // which asks the storage once for each part.
    const int parts = values.value(QStringLiteral("NumberOfParts")).toString().toInt(&counted);
    if (!counted || parts < 1 || parts > 10000)
        return failure(-60082, QStringLiteral("The part count is not a number of parts."));
    // Registered only when every part is in the storage, and kept where the upload's access no longer
    // reaches.
    QStringList names;
    qint64 total = 0;
    const QString tooLarge =
        failure(-60084, QStringLiteral("The backup is larger than the service takes (%1 MB).")
                            .arg(MaxBackupBytes / (1024 * 1024)));
    for (int n = 1; n <= parts; ++n) {
        // A backup in one part is stored under the plain name; one in three parts has 1, 2 and 3
        // added to it. `downloadBackup` builds the names by the same rule, so the two change
        // together.
        names.append(parts == 1 ? blob : blob + QString::number(n));
        QString error;
        const std::optional<qint64> length = blobs_.blobLength(container, names.last(), &error);
        if (!length)
            return failure(-60082, QStringLiteral("Part %1 of %2 is not in the storage.").arg(n).arg(parts));
        total += *length;
        // Checked after each part, so an oversized backup is refused without asking for the rest,
        // and before anything is copied.
        if (total > MaxBackupBytes)
            return tooLarge;
    }
    const QString kept = keepUpload(user, container, names, QStringLiteral("backup"), &refusal);
    if (kept.isEmpty())
        return refusal;
    // What counts is the copy the service keeps.
    if (!withinLength(kept, names, MaxBackupBytes, &refusal)) {
        discardKept(kept);
        return tooLarge;
    }
    qint64 id = 0;
    {
        WriteTransaction transaction(writeLock_, db());
        db().execute(
            QStringLiteral("INSERT INTO backups (user_uuid, container, blob_name, part_count, product,"
                           " production_uuid, production_title, original_file_name, backup_date, created)"
                           " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"),
            {user, kept, blob, qint64(parts), values.value(QXSOAPProduct).toString(),
             values.value(QXSOAPProductionUUID).toString(), values.value(QXSOAPProductionTitle).toString(),
             values.value(QXSOAPOriginalFileName).toString(),
             values.value(QStringLiteral("BackupDate")).toString(), now()});
        // Read on the same connection and before the commit, while the insert above is still the
        // latest one.
        id = db().lastInsertRowId();
        transaction.commit();
    }
    // The upload container is given up last, after the backup is registered. An earlier return
    // leaves it in place, so the client can send a missing part and report again.
    closeUpload(container);
    return reply({QString::number(id)});
}

// A flat list of three fields a backup: number, original file name and date, the newest first. Two
// backups give six fields, and the client has to split them by threes.
QString KorvaneServiceHandler::retrieveBackupsList(const Request &request)
{
    QString refusal;
    const QString user = signedInAccount(request, KorvaneUserIdentity, MaxValueLength, &refusal);
    if (user.isEmpty())
        return refusal;
    StoreQuery query = db().prepare(QStringLiteral("SELECT backup_id, original_file_name, created FROM "
                                                   "backups WHERE user_uuid = ?1 ORDER BY backup_id DESC"));
    query.bindAll({user});
    QStringList fields;
    while (query.step()) {
        // The date in the app's pattern, in the time of the machine that runs the service.
        const QDateTime created = QDateTime::fromString(query.text(2), Qt::ISODate).toLocalTime();
        fields << QString::number(query.integer(0)) << query.text(1)
               << QLocale::c().toString(created, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    }
    // With no backups the reply still carries one empty field, so the client has to take that as
    // an empty list and not as a backup.
    return reply(fields.isEmpty() ? QStringList{QString()} : fields);
}

QString KorvaneServiceHandler::deleteBackup(const Request &request)
{
    QString refusal;
    const QString user = signedInAccount(request, KorvaneUserIdentity, MaxValueLength, &refusal);
    if (user.isEmpty())
        return refusal;
    QString container;
    // Text that is no number becomes 0. Numbers given out by the table start at 1, so it ends as
    // "No such backup."
    const qint64 id = request.values.value(QXSOAPBackupID).toString().toLongLong();
    {
        StoreQuery query = db().prepare(
            QStringLiteral("SELECT container FROM backups WHERE backup_id = ?1 AND user_uuid = ?2"));
        query.bindAll({id, user});
        if (!query.step())
            return failure(-60081, QStringLiteral("No such backup."));
        container = query.text(0);
    }
    QString error;
    // The storage is cleared before the rows. If it fails, the backup is still listed and the
    // client can ask again; with the rows gone first, nothing would lead to the container any
    // more.
    if (!blobs_.deleteContainer(container, &error)) {
        std::fprintf(stderr, "korvane-service: storage: %s\n", qPrintable(error));
        return failure(-60080, QStringLiteral("The storage could not delete the backup."));
    }
    WriteTransaction transaction(writeLock_, db());
    // The number alone is enough here, because the query above has already found the backup under
    // this account.
    db().execute(QStringLiteral("DELETE FROM backups WHERE backup_id = ?1"), {id});
    db().execute(QStringLiteral("DELETE FROM storage_containers WHERE name = ?1"), {container});
    transaction.commit();
    return reply({});
}

// Copies the parts of a kept backup into a new container that the client named, and returns its
// address and the number of parts. The client never gets the address of the kept container, so a
// download cannot alter the backup. It should finish with `backupDownloaded`, which removes the
// copy.
QString KorvaneServiceHandler::downloadBackup(const Request &request)
{
    QString refusal;
    const QString user = signedInAccount(request, KorvaneUserIdentity, MaxValueLength, &refusal);
    if (user.isEmpty())
        return refusal;
    const QString fileName = request.values.value(QXSOAPFileName).toString();
    if (!isLowerUuid(fileName))
        return failure(-60081, QStringLiteral("The file name is not a lower-case UUID."));
    QString fromContainer;
    QString fromBlob;
    int parts = 0;
    {
        StoreQuery query = db().prepare(QStringLiteral(
            "SELECT container, blob_name, part_count FROM backups WHERE backup_id = ?1 AND user_uuid = ?2"));
        query.bindAll({request.values.value(QXSOAPBackupID).toString().toLongLong(), user});
        if (!query.step())
            return failure(-60081, QStringLiteral("No such backup."));
        fromContainer = query.text(0);
        fromBlob = query.text(1);
        parts = int(query.integer(2));
    }
    const QString container = request.values.value(QXSOAPContainerName).toString();
    const QString address =
        openContainer(container, user, QStringLiteral("download"), BlobStore::Access::Download, &refusal);
    if (address.isEmpty())
        return refusal;
    for (int n = 1; n <= parts; ++n) {
        // The same endings as in `backupSent`: none for a single part, otherwise 1 up to the
        // number of parts. The copies have the file name the client chose, and it uses the
        // returned count to find them.
        const QString suffix = parts == 1 ? QString() : QString::number(n);
        QString error;
        if (!blobs_.copyBlob(fromContainer, fromBlob + suffix, container, fileName + suffix, &error)) {
            std::fprintf(stderr, "korvane-service: storage: %s\n", qPrintable(error));
            return failure(-60080, QStringLiteral("The storage could not prepare the backup for download."));
        }
    }
    return reply({address, QString::number(parts)});
}

// Last step of a download: removes the copy made for it. The purpose has to be `download`, so a
// container opened for an upload cannot be deleted this way. The storage goes first and the claim
// after, so a failed deletion can be asked for again.
QString KorvaneServiceHandler::backupDownloaded(const Request &request)
{
    QString refusal;
    const QString user = signedInAccount(request, KorvaneUserIdentity, MaxValueLength, &refusal);
    if (user.isEmpty())
        return refusal;
    const QString container = request.values.value(QXSOAPContainerName).toString();
    const auto owner = containerOwner(container);
    if (!owner || owner->first.compare(user, Qt::CaseInsensitive) != 0 ||
        owner->second != QLatin1String("download"))
        return failure(-60081, QStringLiteral("No download uses that container."));
    QString error;
    if (!blobs_.deleteContainer(container, &error)) {
        std::fprintf(stderr, "korvane-service: storage: %s\n", qPrintable(error));
        return failure(-60080, QStringLiteral("The storage could not clean up."));
    }
    WriteTransaction transaction(writeLock_, db());
    db().execute(QStringLiteral("DELETE FROM storage_containers WHERE name = ?1"), {container});
    transaction.commit();
    return reply({});
}
