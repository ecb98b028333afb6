#pragma once

#include "platform/data/requests/URLSession.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The reading of a service reply: the text of the result element (the operation element's name followed by
// "Result") is deciphered with the string cipher and split at "|".
//
//   ServiceReply reply = ServiceReply::fromResponse(response, QStringLiteral("X572Result"));
//   if (reply.isSuccess()) { uuid = reply.field(1); ... }          // field 0 upper-cased is "SUCCESS"
//   else if (reply.isFailure()) { message = reply.field(1); ... }  // field 0 upper-cased is "FAILURE"
//   // callers that test for "Failure" anywhere instead: if (reply.hasNoFailure()) { ... }
//
// A reply that did not arrive, does not parse as XML, lacks the result element or does not decipher reads as
// an empty text: not readable(), field 0 empty, neither success nor failure, and hasNoFailure() false; its
// problem() then says in words why, for the user.
class ServiceReply {
public:
    ServiceReply() = default;
    static ServiceReply fromBody(const QByteArray &body, const QString &resultElement);
    // A transport error gives the empty reply, whatever body came with it.
    static ServiceReply fromResponse(const URLResponse &response, const QString &resultElement);
    // Sends the request synchronously and reads its reply.
    static ServiceReply fromSynchronousRequest(const URLRequest &request, const QString &resultElement);
    // For a text already deciphered (tests, the service).
    static ServiceReply fromText(const QString &decipheredText);
    // The reply of a request that could not be built: nothing was sent.
    static ServiceReply notSent();

    bool readable() const { return readable_; }
    // Why an unreadable reply is one (no request built, no connection, a reply the cipher key does not
    // open); empty for a readable reply.
    QString problem() const { return problem_; }
    QString text() const { return text_; }
    QStringList fields() const { return fields_; }
    qsizetype fieldCount() const { return fields_.size(); }
    // Field i counted from 0; empty text past the end.
    QString field(qsizetype i) const { return i >= 0 && i < fields_.size() ? fields_.at(i) : QString(); }

    bool isSuccess() const;
    bool isFailure() const;
    // The text contains "Failure" (exact case) anywhere.
    bool containsFailure() const { return text_.contains(QStringLiteral("Failure")); }
    // Readable and without "Failure": what the "Failure"-testing callers take as an answer.
    bool hasNoFailure() const { return readable_ && !containsFailure(); }

private:
    static ServiceReply withProblem(const QString &problem);

    bool readable_ = false;
    QString text_;
    QStringList fields_;
    QString problem_;
};
