/*
 * Enciphers and authenticates bytes with a process-wide key, and wraps the result as text.
 * setCipherKey() has to come first: it derives the key and stores it under a mutex, and each
 * operation works on its own copy from currentKey(). The string functions convert to and from
 * UTF-8 and base64url around the byte functions. Enciphering reports failure by throwing,
 * deciphering by returning nullopt.
 */
#include "platform/util/StringCipher.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringDecoder>

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <array>
#include <memory>

namespace {

constexpr char kVersion = 0x01;
constexpr int kNonceLength = 12;
constexpr int kTagLength = 16;
constexpr int kKeyLength = 32;
const QString kTextPrefix = QStringLiteral("K1");

struct CipherKeyStore {
    QMutex mutex;
    bool set = false;
    std::array<unsigned char, kKeyLength> key{};
};

// A function-local static is built on first use, and the language makes that initialisation
// thread-safe.
CipherKeyStore &keyStore()
{
    static CipherKeyStore store;
    return store;
}

// Returns a copy, so the lock is not held during cipher work and a key change cannot alter a
// message half way.
std::optional<std::array<unsigned char, kKeyLength>> currentKey()
{
    CipherKeyStore &store = keyStore();
    QMutexLocker lock(&store.mutex);
    if (!store.set)
        return std::nullopt;
    return store.key;
}

// The derivation is deterministic: the same setting gives the same key in each run. Changing the
// digest, salt or info would make existing sealed data undecipherable.
bool deriveKey(const QByteArray &setting, std::array<unsigned char, kKeyLength> &out)
{
    std::unique_ptr<EVP_KDF, decltype(&EVP_KDF_free)> kdf(EVP_KDF_fetch(nullptr, "HKDF", nullptr),
                                                          EVP_KDF_free);
    if (!kdf)
        return false;
    std::unique_ptr<EVP_KDF_CTX, decltype(&EVP_KDF_CTX_free)> ctx(EVP_KDF_CTX_new(kdf.get()),
                                                                  EVP_KDF_CTX_free);
    if (!ctx)
        return false;
    QByteArray ikm = setting;
    QByteArray salt("korvane string cipher");
    QByteArray info("aes-256-gcm v1");
    char digest[] = "SHA256";
    // The entries hold pointers, not copies, so the arrays above must live until EVP_KDF_derive()
    // returns. The length 0 for the digest makes OpenSSL measure the string itself.
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, ikm.data(), size_t(ikm.size())),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, salt.data(), size_t(salt.size())),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO, info.data(), size_t(info.size())),
        OSSL_PARAM_construct_end()};
    return EVP_KDF_derive(ctx.get(), out.data(), out.size(), params) == 1;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext newContext()
{
    return CipherContext(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
}

const unsigned char *bytes(const QByteArray &a)
{
    return reinterpret_cast<const unsigned char *>(a.constData());
}

unsigned char *bytes(QByteArray &a)
{
    return reinterpret_cast<unsigned char *>(a.data());
}

} // namespace

void setCipherKey(const QByteArray &keySetting)
{
    // Derived before the store is touched, so a failure throws with the earlier key still in
    // place.
    std::array<unsigned char, kKeyLength> derived{};
    const bool ok = !keySetting.isEmpty() && deriveKey(keySetting, derived);
    if (!keySetting.isEmpty() && !ok)
        throw std::runtime_error("The string cipher could not derive its key");
    CipherKeyStore &store = keyStore();
    QMutexLocker lock(&store.mutex);
    store.set = ok;
    store.key = derived;
}

bool cipherKeyIsSet()
{
    return currentKey().has_value();
}

// For 5 plain bytes the buffer is 1 + 12 + 5 + 16 = 34 bytes: nonce at 1, ciphertext at 13, tag at
// 18.
QByteArray encryptBytes(const QByteArray &plain)
{
    const auto key = currentKey();
    if (!key)
        throw CipherKeyMissing();
    QByteArray sealed(1 + kNonceLength + plain.size() + kTagLength, Qt::Uninitialized);
    sealed[0] = kVersion;
    unsigned char *nonce = bytes(sealed) + 1;
    // GCM loses its protection if a nonce repeats under one key, so a failed draw must not go on
    // to encipher.
    if (RAND_bytes(nonce, kNonceLength) != 1)
        throw std::runtime_error("The string cipher could not draw a nonce");
    CipherContext ctx = newContext();
    int length = 0;
    // The order matters: cipher, nonce length, then key and nonce; the version byte as associated
    // data (null output) before any plain text; the tag only after the final step. GCM's final
    // step writes no bytes itself, so its output pointer may point at the tag's place.
    const bool ok =
        ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceLength, nullptr) == 1 &&
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key->data(), nonce) == 1 &&
        EVP_EncryptUpdate(ctx.get(), nullptr, &length, bytes(sealed), 1) == 1 &&
        (plain.isEmpty() || EVP_EncryptUpdate(ctx.get(), bytes(sealed) + 1 + kNonceLength, &length,
                                              bytes(plain), int(plain.size())) == 1) &&
        EVP_EncryptFinal_ex(ctx.get(), bytes(sealed) + 1 + kNonceLength + plain.size(), &length) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagLength,
                            bytes(sealed) + 1 + kNonceLength + plain.size()) == 1;
    if (!ok)
        throw std::runtime_error("The string cipher failed to encipher");
    return sealed;
}

std::optional<QByteArray> decryptBytes(const QByteArray &sealed)
{
    const auto key = currentKey();
    // The length check also keeps cipherLength from going negative: 29 bytes give 0, 34 give 5.
    if (!key || sealed.size() < 1 + kNonceLength + kTagLength || sealed.at(0) != kVersion)
        return std::nullopt;
    const qsizetype cipherLength = sealed.size() - 1 - kNonceLength - kTagLength;
    const unsigned char *nonce = bytes(sealed) + 1;
    const unsigned char *cipherText = nonce + kNonceLength;
    QByteArray tag = sealed.right(kTagLength);
    QByteArray plain(cipherLength, Qt::Uninitialized);
    // The cipher and its key schedule are set up once per thread and key; each text sets its own nonce.
    thread_local CipherContext ctx(nullptr, EVP_CIPHER_CTX_free);
    thread_local std::array<unsigned char, kKeyLength> ctxKey{};
    // Each thread notices a changed key at its next decryption and sets up a new context.
    if (ctx && ctxKey != *key)
        ctx.reset();
    if (!ctx) {
        // Built in a local, so a setup that fails half way is not kept for the next call.
        CipherContext fresh = newContext();
        if (!fresh || EVP_DecryptInit_ex(fresh.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
            EVP_CIPHER_CTX_ctrl(fresh.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceLength, nullptr) != 1 ||
            EVP_DecryptInit_ex(fresh.get(), nullptr, nullptr, key->data(), nullptr) != 1)
            return std::nullopt;
        ctx = std::move(fresh);
        ctxKey = *key;
    }
    int length = 0;
    // Giving a nonce alone keeps the cipher and key and starts a new message, whatever state the
    // last one left behind. The final step checks the tag; until it succeeds, plain holds
    // unverified bytes and must not be returned.
    const bool ok = EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, nullptr, nonce) == 1 &&
                    EVP_DecryptUpdate(ctx.get(), nullptr, &length, bytes(sealed), 1) == 1 &&
                    (cipherLength == 0 || EVP_DecryptUpdate(ctx.get(), bytes(plain), &length, cipherText,
                                                            int(cipherLength)) == 1) &&
                    EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagLength, tag.data()) == 1 &&
                    EVP_DecryptFinal_ex(ctx.get(), bytes(plain) + cipherLength, &length) == 1;
    if (!ok)
        return std::nullopt;
    return plain;
}

// The prefix stands in for the version byte, which is dropped. "Hello" seals to 34 bytes, 33
// without the version; these make 44 base64 characters, 46 with the prefix.
QString stringWithEncryption(const QString &plain)
{
    const QByteArray sealed = encryptBytes(plain.toUtf8());
    return kTextPrefix + QString::fromLatin1(sealed.mid(1).toBase64(QByteArray::Base64UrlEncoding |
                                                                    QByteArray::OmitTrailingEquals));
}

std::optional<QString> stringWithDecryption(const QString &enciphered)
{
    if (!enciphered.startsWith(kTextPrefix))
        return std::nullopt;
    const QStringView body = QStringView(enciphered).mid(kTextPrefix.size());
    // Checked before toLatin1(), which would replace characters outside Latin-1. Padding with '='
    // is refused here too.
    for (const QChar c : body) {
        const char16_t u = c.unicode();
        const bool alphabet = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                              u == '-' || u == '_';
        if (!alphabet)
            return std::nullopt;
    }
    const auto decoded = QByteArray::fromBase64Encoding(
        body.toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    // The version byte is put back, since decryptBytes() checks it and the tag covers it.
    const auto plain = decryptBytes(QByteArray(1, kVersion) + *decoded);
    if (!plain)
        return std::nullopt;
    // Stateless makes a sequence cut off at the end an error, and ConvertInitialBom keeps a
    // leading byte order mark as a character, so the text comes back exactly as it was enciphered.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder(*plain);
    // Decoding happens when the result is converted to a QString, so the error can be asked for
    // only after that.
    if (decoder.hasError())
        return std::nullopt;
    return text;
}
