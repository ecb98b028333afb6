/*
 * Derives a 32-byte key from a password and a fresh random salt, and writes it with its scheme and
 * iteration count into one text, so that a check can repeat the same derivation from that text
 * alone. A stored text is taken apart and tested before the costly derivation runs. The same
 * random source also feeds a generator of readable random texts. Failures of OpenSSL are thrown,
 * while a malformed stored text only gives false.
 */
#include "service/PasswordHash.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace {

constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;
const QString Scheme = QStringLiteral("pbkdf2-sha256");

QByteArray derive(const QByteArray &password, const QByteArray &salt, int iterations)
{
    QByteArray out(HashBytes, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                          reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()),
                          iterations, EVP_sha256(), HashBytes,
                          reinterpret_cast<unsigned char *>(out.data())) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return out;
}

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), count) != 1)
        throw std::runtime_error("no random bytes");
    return bytes;
}

} // namespace

namespace PasswordHash {

QString hash(const QString &password, int iterations)
{
    const QByteArray salt = randomBytes(SaltBytes);
    const QByteArray derived = derive(password.toUtf8(), salt, iterations);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(Scheme, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
             QString::fromLatin1(derived.toBase64()));
}

bool verify(const QString &password, const QString &stored)
{
    // Base64 has no '$', so a text written by hash() splits into exactly four parts.
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != Scheme)
        return false;
    bool ok = false;
    // The count comes from the stored text, so hashes made with another default still verify.
    const int iterations = parts.at(1).toInt(&ok);
    if (!ok || iterations < 1)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts.at(2).toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts.at(3).toLatin1());
    // The comparison below reads HashBytes bytes from both sides, so a shorter hash must be turned
    // away here.
    if (salt.isEmpty() || expected.size() != HashBytes)
        return false;
    const QByteArray derived = derive(password.toUtf8(), salt, iterations);
    // CRYPTO_memcmp takes the same time wherever the bytes differ, which memcmp does not promise.
    return CRYPTO_memcmp(derived.constData(), expected.constData(), HashBytes) == 0;
}

QString randomText(int length)
{
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789";
    constexpr int alphabetSize = sizeof(alphabet) - 1;
    QString text;
    while (text.size() < length) {
        for (const char byte : randomBytes(length)) {
            // The alphabet has 56 characters and 256 % 56 is 32, so values below 224 are used,
            // four for each character, and 224 to 255 are dropped: 60 gives index 4, 'E'. Dropped
            // bytes leave the text short, hence the outer loop.
            const auto value = static_cast<unsigned char>(byte);
            // Rejection sampling keeps every character equally likely.
            if (value < 256 - 256 % alphabetSize && text.size() < length)
                text += QLatin1Char(alphabet[value % alphabetSize]);
        }
    }
    return text;
}

} // namespace PasswordHash
