#pragma once

#include "platform/data/requests/ServiceEndpoint.h"
#include "platform/data/requests/ServiceOperation.h"
#include "platform/util/StringCipher.h"
#include "support/LocalHttpServer.h"

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QMutex>
#include <QStringList>
#include <QTcpSocket>

#include <algorithm>

// A busy scheduling service, made of korvane-service behind a relay on 127.0.0.1.
// Passes every request on to the service and its answer back, holding back the answers of the operations
// named slow until `holdMs` after their request came in, and dropping the connection of those named lost.
class ServiceRelay {
public:
    ServiceRelay(quint16 servicePort, int holdMs) : port_(servicePort), holdMs_(holdMs)
    {
        server_.route(SchedulingServicePath,
                      [this](const HttpRequestRecord &request) { return relay(request); });
    }

    void setSlow(const QStringList &selectors) { setElements(&slow_, selectors); }
    void setLost(const QStringList &selectors) { setElements(&lost_, selectors); }
    // The operation answered at once with `text` (deciphered), as a refusing service answers; an empty text
    // passes it on again.
    void setRefusal(const QString &selector, const QString &text)
    {
        QMutexLocker lock(&mutex_);
        const QString element = findServiceOperation(schedulingServiceOperations(), selector)->element;
        if (text.isEmpty())
            refusals_.remove(element.toUtf8());
        else
            refusals_.insert(element.toUtf8(), text);
    }
    // How many requests of the operation passed.
    int seen(const QString &selector) const
    {
        QMutexLocker lock(&mutex_);
        return seen_.value(findServiceOperation(schedulingServiceOperations(), selector)->element.toUtf8());
    }
    // The operations whose answers were held back, by selector, in the order they came.
    QStringList held() const
    {
        QMutexLocker lock(&mutex_);
        return held_;
    }
    QString url() const { return server_.baseUrl() + SchedulingServicePath; }

private:
    void setElements(QHash<QByteArray, QString> *into, const QStringList &selectors)
    {
        QMutexLocker lock(&mutex_);
        into->clear();
        for (const QString &selector : selectors)
            into->insert(findServiceOperation(schedulingServiceOperations(), selector)->element.toUtf8(),
                         selector);
    }

    // The selector of `table` whose operation element the body holds, or empty.
    static QString named(const QHash<QByteArray, QString> &table, const QByteArray &body)
    {
        for (auto it = table.constBegin(); it != table.constEnd(); ++it)
            if (body.contains("<" + it.key() + " ") || body.contains("<" + it.key() + ">"))
                return it.value();
        return {};
    }

    HttpReply relay(const HttpRequestRecord &request)
    {
        QElapsedTimer since;
        since.start();
        QString slow;
        {
            QMutexLocker lock(&mutex_);
            for (const QByteArray &element : schedulingElements())
                if (request.body.contains("<" + element + " ") || request.body.contains("<" + element + ">"))
                    ++seen_[element];
            for (auto it = refusals_.constBegin(); it != refusals_.constEnd(); ++it)
                if (request.body.contains("<" + it.key() + " ") ||
                    request.body.contains("<" + it.key() + ">"))
                    return refusal(QString::fromUtf8(it.key()), it.value());
            if (!named(lost_, request.body).isEmpty()) {
                HttpReply dropped;
                dropped.dropConnection = true;
                return dropped;
            }
            slow = named(slow_, request.body);
            if (!slow.isEmpty())
                held_ << slow;
        }
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port_);
        if (!socket.waitForConnected(5000))
            return HttpReply::withStatus(502, "the service is not there");
        QByteArray out = request.method + ' ' + request.target + " HTTP/1.1\r\n";
        for (const auto &[name, value] : request.headers)
            if (name.compare("Connection", Qt::CaseInsensitive) != 0)
                out += name + ": " + value + "\r\n";
        out += "Connection: close\r\n\r\n" + request.body;
        socket.write(out);
        QByteArray in;
        qsizetype headerEnd = -1;
        qint64 length = -1;
        while (socket.waitForReadyRead(30000) || socket.bytesAvailable() > 0) {
            in += socket.readAll();
            if (headerEnd < 0 && (headerEnd = in.indexOf("\r\n\r\n")) >= 0) {
                for (const QByteArray &line : in.left(headerEnd).split('\n'))
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
            }
            if (headerEnd >= 0 && length >= 0 && in.size() >= headerEnd + 4 + length)
                break;
        }
        HttpReply reply;
        reply.status = in.mid(9, 3).toInt();
        reply.contentType = "application/soap+xml; charset=utf-8";
        for (const QByteArray &line : in.left(headerEnd).split('\n'))
            if (line.toLower().startsWith("content-type:"))
                reply.contentType = line.mid(13).trimmed();
        reply.body = in.mid(headerEnd + 4);
        // A held answer leaves `holdMs` after its request came in, however long the service itself took, so
        // a busy machine does not add the service's own time to the hold and run the step out of its time.
        reply.delayMs = slow.isEmpty() ? 0 : int(std::max<qint64>(1, holdMs_ - since.elapsed()));
        return reply;
    }

    static QList<QByteArray> schedulingElements()
    {
        QList<QByteArray> elements;
        for (const ServiceOperation &operation : schedulingServiceOperations())
            elements << operation.element.toUtf8();
        return elements;
    }

    // The service's answer of `element` holding `text`, enciphered.
    static HttpReply refusal(const QString &element, const QString &text)
    {
        const QString body =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope "
                           "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
                           "<%1Response xmlns=\"http://127.0.0.1/ScheduleService.asmx\"><%1Result>%2"
                           "</%1Result></%1Response></soap12:Body></soap12:Envelope>")
                .arg(element, stringWithEncryption(text));
        HttpReply reply = HttpReply::xml(body.toUtf8());
        reply.contentType = "application/soap+xml; charset=utf-8";
        return reply;
    }

    LocalHttpServer server_;
    quint16 port_;
    int holdMs_;
    mutable QMutex mutex_;
    QHash<QByteArray, QString> slow_;
    QHash<QByteArray, QString> lost_;
    QHash<QByteArray, QString> refusals_;
    QHash<QByteArray, int> seen_;
    QStringList held_;
};
