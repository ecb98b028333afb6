#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <stdexcept>

// The string cipher: AES-256-GCM (OpenSSL libcrypto) with a fresh random 96-bit nonce per message.
//
// Key. The key is a setting, never part of the code: the app reads it from its settings at start-up and hands
// it over with setCipherKey(); tests set their own. The AES key is derived from the setting's bytes with
// HKDF-SHA256 (salt "korvane string cipher", info "aes-256-gcm v1", 32 bytes out), so a setting of any length
// and form works. An empty setting counts as no key.
//
// Format. This header is where the format is defined.
//   Sealed bytes (encryptBytes / decryptBytes):
//       offset 0        1 byte   version, 0x01
//       offset 1       12 bytes  nonce (random)
//       offset 13       n bytes  ciphertext (same length n as the plain bytes)
//       offset 13+n    16 bytes  GCM authentication tag
//     The version byte is authenticated as associated data, so the smallest sealed message (empty plain
//     bytes) is 29 bytes.
//   Text (stringWithEncryption / stringWithDecryption):
//       "K1" followed by base64url without padding (RFC 4648 section 5, '-' and '_', no '=') of the sealed
//       bytes after the version byte (nonce, ciphertext, tag). The plain text is UTF-8.
//     The text is made only of [A-Za-z0-9_-]: it stands in XML unescaped, in URL queries, in file names and
//     in
//     "|"-separated lists, and enciphering it again works like any other text.
//
// Failure. Decryption of anything not made by this cipher with this key (tampered, truncated, wrong key,
// wrong version, empty, not base64url, plain text that is not UTF-8) returns std::nullopt; nothing else is
// ever returned as success. Enciphering with no key set throws CipherKeyMissing, so no caller can send an
// unenciphered value by mistake.
//
// Thread-safe: the key is guarded, and each call uses its own cipher context.

class CipherKeyMissing : public std::runtime_error {
public:
    CipherKeyMissing()
        : std::runtime_error("The string cipher has no key; set it from the settings at start-up")
    {
    }
};

// Sets the key from the key setting's bytes (empty clears it).
void setCipherKey(const QByteArray &keySetting);
bool cipherKeyIsSet();

QByteArray encryptBytes(const QByteArray &plain);
std::optional<QByteArray> decryptBytes(const QByteArray &sealed);

// stringWithEncryption
QString stringWithEncryption(const QString &plain);
// stringWithDecryption: the plain text, or nothing for a text this cipher and key did not make.
std::optional<QString> stringWithDecryption(const QString &enciphered);
