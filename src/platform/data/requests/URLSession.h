#pragma once

#include "platform/data/requests/URLRequest.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

// What came back from sending a request.
struct URLResponse {
    // True when no answer arrived (no connection, time-out, refused), or the answer's HTTP status was not
    // 2xx.
    bool transportError = false;
    QString errorString;
    int statusCode = 0; // HTTP status, 0 when no answer arrived
    QByteArray body;
};

// Sends requests with QNetworkAccessManager.
//
//   URLSession::dataTask(request, 120, this, [this](const URLResponse &r) { ... }); // returns at once
//   URLResponse r = URLSession::sendSynchronousRequest(request);                    // waits
//
// dataTask starts the request on the main thread (from any thread) and calls the completion there, unless
// `context` was destroyed first. timeoutSeconds bounds the whole exchange (request and resource time-out);
// the synchronous form uses the request's own timeoutInterval(). The synchronous form spins a local event
// loop that takes no user input, so the interface waits as for a blocking call.
class URLSession {
public:
    static constexpr int DefaultSessionTimeoutSeconds = 120;

    static void dataTask(const URLRequest &request, int timeoutSeconds, QObject *context,
                         std::function<void(const URLResponse &)> completion);
    static URLResponse sendSynchronousRequest(const URLRequest &request);

    // Every time-out runs this many times as fast (1, the real clock, unless a test that plays a slow service
    // shortens them all alike); returns the previous factor.
    static double setTimeoutScale(double factor);
};
