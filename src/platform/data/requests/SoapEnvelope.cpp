/*
 * Writes request and reply envelopes as text and reads them back with a stream reader. Both
 * writers share one start and end and escape the values they insert, while the request reader
 * walks down the same nesting level by level and gives nothing at the first departure from it.
 */
#include "platform/data/requests/SoapEnvelope.h"

#include "platform/util/StringUtil.h"

#include <QXmlStreamReader>

namespace {

QString envelopeStart()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope xmlns:xsi=\"%1\" "
                          "xmlns:xsd=\"%2\" xmlns:soap12=\"%3\"><soap12:Body>")
        .arg(SoapXsiNamespace, SoapXsdNamespace, Soap12Namespace);
}

QString envelopeEnd()
{
    return QStringLiteral("</soap12:Body></soap12:Envelope>");
}

// Moves the reader to the next start element that is a child of the current one; false at its end.
bool nextChild(QXmlStreamReader &xml)
{
    return xml.readNextStartElement();
}

} // namespace

// Each character is handled once, so an ampersand produced by an escape is not escaped again:
// "a<b&c" becomes "a&lt;b&amp;c".
QString xmlEscaped(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            escaped += QStringLiteral("&amp;");
            break;
        case '<':
            escaped += QStringLiteral("&lt;");
            break;
        case '>':
            escaped += QStringLiteral("&gt;");
            break;
        case '"':
            escaped += QStringLiteral("&quot;");
            break;
        case '\'':
            escaped += QStringLiteral("&apos;");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

QString soapRequestEnvelope(const QString &element, const QString &serviceNamespace,
                            const QStringList &values)
{
    QString text = envelopeStart();
    // The element name is inserted as it is, so it must already be a valid XML name, as the
    // operation tables' elements are.
    text += QStringLiteral("<%1 xmlns=\"%2\"><asValue>").arg(element, xmlEscaped(serviceNamespace));
    for (const QString &value : values)
        text += QStringLiteral("<string>") + xmlEscaped(value) + QStringLiteral("</string>");
    text += QStringLiteral("</asValue></%1>").arg(element);
    return text + envelopeEnd();
}

QString soapReplyEnvelope(const QString &element, const QString &serviceNamespace, const QString &resultText)
{
    // All three texts go into one arg call, which replaces the places in a single pass. With
    // chained calls, a "%1" inside the result text would be taken for a place to fill.
    return envelopeStart() +
           QStringLiteral("<%1Response xmlns=\"%2\"><%1Result>%3</%1Result></%1Response>")
               .arg(element, xmlEscaped(serviceNamespace), xmlEscaped(resultText)) +
           envelopeEnd();
}

std::optional<SoapRequestContent> readSoapRequestEnvelope(const QByteArray &body)
{
    QXmlStreamReader xml(body);
    if (!nextChild(xml) || xml.name() != QLatin1String("Envelope") || xml.namespaceUri() != Soap12Namespace)
        return std::nullopt;
    if (!nextChild(xml) || xml.name() != QLatin1String("Body") || xml.namespaceUri() != Soap12Namespace)
        return std::nullopt;
    if (!nextChild(xml))
        return std::nullopt;
    SoapRequestContent content;
    content.element = xml.name().toString();
    if (!nextChild(xml) || xml.name() != QLatin1String("asValue"))
        return std::nullopt;
    // The loop ends at the close of asValue or at a parse error, and the check after the drain
    // below tells the two apart. An asValue without children gives an empty list, not a failure.
    while (nextChild(xml)) {
        if (xml.name() != QLatin1String("string"))
            return std::nullopt;
        // This leaves the reader on the string's end tag, ready for the next sibling. An element
        // nested inside a string raises an error and rejects the envelope.
        content.values.append(xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement));
        if (xml.hasError())
            return std::nullopt;
    }
    // The rest of the document must be well-formed too.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        return std::nullopt;
    return content;
}

std::optional<QString> soapResultText(const QByteArray &body, const QString &tag)
{
    return elementTextForTag(body, tag);
}
