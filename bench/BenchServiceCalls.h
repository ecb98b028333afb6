#pragma once

#include "platform/data/requests/ServiceReply.h"
#include "platform/data/requests/URLRequest.h"
#include "platform/data/requests/URLSession.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// Requests to a running korvane-service, sent the way the service benchmarks send them: each client on a
// connection of its own (one QNetworkAccessManager), the reply read as the app reads it.

// One request: what to send and whether its reply counts as right.
struct ServiceCall {
    URLRequest request;
    QString resultElement;
    std::function<bool(const ServiceReply &)> right;
};

// Sends and reads one request on `manager`'s thread; `done` gets whether the reply was right.
inline void sendServiceCall(QNetworkAccessManager *manager, const ServiceCall &call,
                            std::function<void(bool)> done)
{
    QNetworkReply *reply = manager->sendCustomRequest(call.request.toNetworkRequest(),
                                                      call.request.httpMethod(), call.request.httpBody());
    reply->setParent(manager);
    QTimer::singleShot(120000, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, manager, [reply, call, done = std::move(done)] {
        URLResponse response;
        response.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        response.transportError = reply->error() != QNetworkReply::NoError;
        response.body = reply->readAll();
        reply->deleteLater();
        done(call.right(ServiceReply::fromResponse(response, call.resultElement)));
    });
}

// The value below which the share `p` (0 to 1) of `values` lies; 0 for none.
inline double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[index];
}

// Runs `calls` with at most `parallel` at once and answers how many replies were not right.
inline int runServiceCalls(const std::vector<ServiceCall> &calls, int parallel)
{
    std::vector<std::unique_ptr<QNetworkAccessManager>> managers;
    int wrong = 0;
    size_t started = 0;
    size_t finished = 0;
    QEventLoop loop;
    std::function<void(QNetworkAccessManager *)> go = [&](QNetworkAccessManager *manager) {
        if (started == calls.size()) {
            if (finished == calls.size())
                loop.quit();
            return;
        }
        sendServiceCall(manager, calls[started++], [&, manager](bool right) {
            ++finished;
            if (!right)
                ++wrong;
            go(manager);
        });
    };
    for (int i = 0; i < parallel && size_t(i) < calls.size(); ++i) {
        managers.push_back(std::make_unique<QNetworkAccessManager>());
        go(managers.back().get());
    }
    if (!calls.empty())
        loop.exec();
    return wrong;
}
