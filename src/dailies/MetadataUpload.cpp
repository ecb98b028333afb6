/*
 * Finds out where to send a file, then posts it as a one-part multipart form and reads the answer.
 * The address text can sit in the user defaults or in the credential store, and storedUrlText()
 * hands what it finds in the defaults to storeUrlText(), so reading can also write. uploadUrl()
 * passes that text through usableUrl(), and uploadFile() goes on with a non-empty result, builds
 * the body with multipartBody() and blocks its caller until the session returns.
 */
#include "dailies/MetadataUpload.h"

#include "cloud/CredentialStore.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/requests/URLRequest.h"
#include "platform/data/requests/URLSession.h"

#include <QFile>
#include <QHostAddress>

namespace MetadataUpload {

QString storedUrlText()
{
    UserDefaults &defaults = UserDefaults::standard();
    // The defaults are asked first, so an address set there wins over one already in the
    // credential store and overwrites it.
    if (const QString inClear = defaults.stringForKey(urlSettingKey).trimmed(); !inClear.isEmpty()) {
        storeUrlText(inClear);
        return inClear;
    }
    return CredentialStore::current().password(urlSettingKey).value_or(QString());
}

void storeUrlText(const QString &text)
{
    const QString address = text.trimmed();
    UserDefaults &defaults = UserDefaults::standard();
    if (address.isEmpty()) {
        CredentialStore::current().removePassword(urlSettingKey);
        defaults.removeObjectForKey(urlSettingKey);
    } else if (CredentialStore::current().setPassword(urlSettingKey, address)) {
        defaults.removeObjectForKey(urlSettingKey);
    } else {
        // With no keychain to keep it past this run, the setting stays where the installation put it, so
        // the uploads go on working after a restart.
        qWarning("The metadata upload address stays in the user defaults: no desktop keychain keeps it.");
        // storedUrlText() comes through here on each read while no keychain takes the address, so
        // an unchanged value is not written again.
        if (defaults.stringForKey(urlSettingKey).trimmed() != address)
            defaults.setString(address, urlSettingKey);
    }
}

QUrl uploadUrl()
{
    return usableUrl(storedUrlText());
}

QUrl usableUrl(const QString &text)
{
    const QUrl url(text.trimmed());
    if (!url.isValid() || url.host().isEmpty())
        return {};
    // QHostAddress parses numeric addresses and resolves no names, which is why localhost is
    // compared as text.
    const bool local = url.host() == QLatin1String("localhost") || QHostAddress(url.host()).isLoopback();
    if (url.scheme() != QLatin1String("https") && !(local && url.scheme() == QLatin1String("http")))
        return {};
    return url;
}

QByteArray multipartBody(const QString &path, const QByteArray &contents)
{
    QString name = path;
    name.remove(QLatin1Char('"')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    QByteArray body;
    // A delimiter is the boundary with two leading hyphens, and the closing one has two more at
    // its end; the Content-Type header in uploadFile() names the bare boundary.
    body += "--" + boundary + "\r\n";
    body += "Content-Disposition: form-data; name=\"files[]\"; filename=\"" + name.toUtf8() + "\"\r\n";
    body += "Content-Type: text/xml\r\n\r\n";
    body += "\r\n";
    body += contents;
    body += "\r\n--" + boundary + "--\r\n";
    return body;
}

bool uploadFile(const QString &path)
{
    const QUrl url = uploadUrl();
    QFile file(path);
    if (url.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray body = multipartBody(path, file.readAll());
    URLRequest request(url);
    request.setHttpMethod("POST");
    request.setCachePolicy(URLRequest::CachePolicy::ReloadIgnoringLocalCacheData);
    request.setTimeoutInterval(60);
    request.setValueForHTTPHeaderField("multipart/form-data; boundary=" + boundary, "Content-Type");
    // The length is that of the whole body, delimiters and part headers included, not of the file.
    request.setValueForHTTPHeaderField(QByteArray::number(body.size()), "Content-Length");
    request.setHttpBody(body);
    const URLResponse response = URLSession::sendSynchronousRequest(request);
    return !response.body.isEmpty() && QString::fromUtf8(response.body).contains(QLatin1String("uploaded"));
}

} // namespace MetadataUpload
