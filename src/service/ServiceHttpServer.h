#pragma once

#include "service/KorvaneServiceHandler.h"

#include <QAbstractHttpServer>

// Hands every HTTP request to the service handler and writes its answer.
class ServiceHttpServer : public QAbstractHttpServer {
    Q_OBJECT

public:
    explicit ServiceHttpServer(KorvaneServiceHandler &handler, QObject *parent = nullptr);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    KorvaneServiceHandler &handler_;
};
