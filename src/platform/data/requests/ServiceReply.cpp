/*
 * Turns a service's answer into a ServiceReply, passing it from the transport result to the body,
 * the enciphered text and at last the split fields. A stage that fails ends the chain with a
 * problem text, and only the last stage marks the reply readable, so a reply has either a problem
 * or fields.
 */
#include "platform/data/requests/ServiceReply.h"

#include "platform/data/requests/SoapEnvelope.h"
#include "platform/util/StringCipher.h"

ServiceReply ServiceReply::withProblem(const QString &problem)
{
    ServiceReply reply;
    reply.problem_ = problem;
    return reply;
}

ServiceReply ServiceReply::fromBody(const QByteArray &body, const QString &resultElement)
{
    const std::optional<QString> enciphered = soapResultText(body, resultElement);
    if (!enciphered)
        return withProblem(QStringLiteral("The service's reply could not be read."));
    // Whitespace around the element's text is not part of the cipher text, so it is removed before
    // deciphering.
    const std::optional<QString> plain = stringWithDecryption(enciphered->trimmed());
    if (!plain)
        return withProblem(QStringLiteral("The service's reply could not be deciphered: this app and the "
                                          "service do not share one cipher key."));
    return fromText(*plain);
}

ServiceReply ServiceReply::fromResponse(const URLResponse &response, const QString &resultElement)
{
    if (response.transportError)
        return withProblem(
            response.errorString.isEmpty()
                ? QStringLiteral("The service could not be reached.")
                : QStringLiteral("The service could not be reached (%1).").arg(response.errorString));
    return fromBody(response.body, resultElement);
}

ServiceReply ServiceReply::notSent()
{
    // An envelope can fail for want of a cipher key or of a dictionary value. With a key set, only
    // the general message fits.
    if (cipherKeyIsSet())
        return withProblem(QStringLiteral("The request could not be made."));
    const QString keyFile = qEnvironmentVariable("KORVANE_CIPHER_KEY_FILE");
    return withProblem(keyFile.isEmpty()
                           ? QStringLiteral("No cipher key for the service is set, so nothing was sent.")
                           : QStringLiteral("No cipher key for the service is set, so nothing was sent: "
                                            "KORVANE_CIPHER_KEY_FILE names %1, which cannot be read.")
                                 .arg(keyFile));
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
    // Empty parts are kept so that positions hold: "Success||7" gives three fields, with 7 as
    // field 2. An empty text gives one empty field.
    reply.fields_ = decipheredText.split(QLatin1Char('|'));
    return reply;
}

bool ServiceReply::isSuccess() const
{
    // The whole first field must match, in any case, so "Success|7" counts and "Successful|7" does
    // not.
    return readable_ && field(0).toUpper() == QLatin1String("SUCCESS");
}

bool ServiceReply::isFailure() const
{
    return readable_ && field(0).toUpper() == QLatin1String("FAILURE");
}
