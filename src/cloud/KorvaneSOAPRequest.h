#pragma once

#include "platform/data/requests/URLRequest.h"

#include <QString>
#include <QUrl>

// A ready SOAP 1.2 POST to the company service.
//
//   KorvaneSOAPRequest request = KorvaneSOAPRequest::requestWithURL(url, envelope, "services.example.com");
//   URLSession::dataTask(request, 120, this, [](const URLResponse &r) { ... });
//
// The body is the envelope as UTF-8; the header fields are "Host" (the domain), "Content-Type"
// ("application/soap+xml; charset=utf-8") and "Content-Length" (the body's bytes, in decimal), and no other;
// the cache is never used; the time-out is the default 60 s. A copy is a full copy (body, headers, cache
// policy).
class KorvaneSOAPRequest : public URLRequest {
public:
    KorvaneSOAPRequest() = default;
    explicit KorvaneSOAPRequest(const URLRequest &request) : URLRequest(request) {}

    static KorvaneSOAPRequest requestWithURL(const QUrl &url, const QString &body, const QString &domain);
};
