#include "service/ServiceHttpServer.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>

#include <cstdio>

namespace {

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Post:
        return "POST";
    default:
        return "OTHER";
    }
}

} // namespace

ServiceHttpServer::ServiceHttpServer(KorvaneServiceHandler &handler, QObject *parent)
    : QAbstractHttpServer(parent), handler_(handler)
{
}

bool ServiceHttpServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    KorvaneServiceHandler::HttpAnswer answer;
    try {
        answer = handler_.handle(methodName(request.method()), request.url().path(), request.value("Host"),
                                 request.body());
    } catch (const std::exception &e) {
        // Nothing may escape into the event loop; the client sees a server error, not a reply.
        std::fprintf(stderr, "korvane-service: request failed: %s\n", e.what());
        answer = {500, "text/plain; charset=utf-8", "The service could not answer.\n"};
    }
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.write(answer.body, answer.contentType, QHttpServerResponder::StatusCode(answer.status));
    return true;
}

void ServiceHttpServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}
