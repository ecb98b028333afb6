#pragma once

#include <QString>

// Account passwords are kept only as salted PBKDF2-HMAC-SHA256 hashes (OpenSSL), in the text form
//   "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>"
// with a random 16-byte salt per password and a 32-byte hash.
namespace PasswordHash {

inline constexpr int DefaultIterations = 600000;

QString hash(const QString &password, int iterations = DefaultIterations);
// True when `password` matches `stored`; false for any stored text not of the form above.
bool verify(const QString &password, const QString &stored);

// A random text of `length` characters from an alphabet without look-alikes (temporary passwords, ids).
QString randomText(int length);

} // namespace PasswordHash
