#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// The upload of a shoot day's SIM MetaBanq file to the outside metadata service: one multipart form POST of
// the file to the address of the application setting KORVANEMetadataUploadURL (the service's host, the path
// "/uploads/metadata/" and the installation's access token). The service answers a text that holds "uploaded"
// when it took the file. The address carries the token, so the setting is kept in the desktop's credential
// store under that name, not in the user defaults.
namespace MetadataUpload {

inline const QString urlSettingKey = QStringLiteral("KORVANEMetadataUploadURL");
inline const QByteArray boundary = QByteArrayLiteral("---------------------------SwIfTeRhTtPrEqUeStBoUnDaRy");

// The address the user keeps, as typed; empty when none is. One that the user defaults still hold (set there
// by the installation or an earlier version) is moved into the credential store as it is read.
QString storedUrlText();
// Keeps the address in the credential store; an empty text forgets it.
void storeUrlText(const QString &text);

// The upload address of the setting; an empty URL when none is set, or when it is not one usableUrl() takes.
QUrl uploadUrl();
// The address a text gives when the upload may use it: an https address with a host, or an http one that
// names this machine; otherwise (the address carries the access token, which must not go out in the clear)
// an empty URL.
QUrl usableUrl(const QString &text);

// The multipart body that sends the file's bytes under `path` (quotes and line breaks of the path are left
// out of the part's header, so the path cannot end the header or start another part).
QByteArray multipartBody(const QString &path, const QByteArray &contents);

// Sends the file and waits for the answer or the 60-second time-out; true when the service answered that
// it took the file. A file that cannot be read, a missing or refused address, no answer and any other
// answer are failures.
[[nodiscard]] bool uploadFile(const QString &path);

} // namespace MetadataUpload
