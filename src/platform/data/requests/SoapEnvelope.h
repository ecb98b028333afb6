#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The SOAP 1.2 envelopes spoken between the app and the two services.
//
// Request (one line, no whitespace between elements):
//   <?xml version="1.0" encoding="utf-8"?>
//   <soap12:Envelope xmlns:xsi="…XMLSchema-instance" xmlns:xsd="…XMLSchema" xmlns:soap12="…soap-envelope">
//   <soap12:Body><ELEMENT xmlns="NAMESPACE"><asValue><string>V1</string>…</asValue></ELEMENT>
//   </soap12:Body></soap12:Envelope>
// Reply:
//   the same declaration and Envelope start tag, <soap12:Body><ELEMENTResponse xmlns="NAMESPACE">
//   <ELEMENTResult>TEXT</ELEMENTResult></ELEMENTResponse></soap12:Body></soap12:Envelope>
// The values are enciphered texts, which need no escaping; every value is XML-escaped all the same, so no
// text can ever change the envelope's structure.

inline const QString SoapXsiNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
inline const QString SoapXsdNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema");
inline const QString Soap12Namespace = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");

// Escapes &, <, >, " and ' for text or attribute content.
QString xmlEscaped(const QString &text);

QString soapRequestEnvelope(const QString &element, const QString &serviceNamespace,
                            const QStringList &values);
QString soapReplyEnvelope(const QString &element, const QString &serviceNamespace, const QString &resultText);

// What a request envelope carries: the operation element's name and its <string> values in order.
struct SoapRequestContent {
    QString element;
    QStringList values;
};

// Reads a request envelope; nothing when the body is not well-formed XML or lacks the Envelope, Body,
// operation element or asValue.
std::optional<SoapRequestContent> readSoapRequestEnvelope(const QByteArray &body);

// The text of the first element named `tag` (local name) in a well-formed XML body; nothing when the body
// does not parse or has no such element (elementTextForTag of the text helpers).
std::optional<QString> soapResultText(const QByteArray &body, const QString &tag);
