#include "platform/data/requests/ServiceReply.h"

#include "platform/data/requests/SoapEnvelope.h"
#include "platform/util/StringCipher.h"

ServiceReply ServiceReply::fromBody(const QByteArray &body, const QString &resultElement)
{
    const std::optional<QString> enciphered = soapResultText(body, resultElement);
    if (!enciphered)
        return {};
    const std::optional<QString> plain = stringWithDecryption(enciphered->trimmed());
    if (!plain)
        return {};
    return fromText(*plain);
}

ServiceReply ServiceReply::fromResponse(const URLResponse &response, const QString &resultElement)
{
    if (response.transportError)
        return {};
    return fromBody(response.body, resultElement);
}

ServiceReply ServiceReply::fromSynchronousRequest(const URLRequest &request, const QString &resultElement)
{
    return fromResponse(URLSession::sendSynchronousRequest(request), resultElement);
}

ServiceReply ServiceReply::fromText(const QString &decipheredText)
{
    ServiceReply reply;
    reply.readable_ = true;
    reply.text_ = decipheredText;
    reply.fields_ = decipheredText.split(QLatin1Char('|'));
    return reply;
}

bool ServiceReply::isSuccess() const
{
    return readable_ && field(0).toUpper() == QLatin1String("SUCCESS");
}

bool ServiceReply::isFailure() const
{
    return readable_ && field(0).toUpper() == QLatin1String("FAILURE");
}
