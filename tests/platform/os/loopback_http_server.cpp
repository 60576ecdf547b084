#include "platform/os/loopback_http_server.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace testing_os {

LoopbackHttpServer::LoopbackHttpServer() {
    connect(&server_, &QTcpServer::newConnection, this, &LoopbackHttpServer::accept);
    server_.listen(QHostAddress::LocalHost, 0);
}

QUrl LoopbackHttpServer::url(const QByteArray& path) const {
    return QUrl(
        QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(QString::fromLatin1(path)));
}

void LoopbackHttpServer::accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LoopbackHttpServer::answer(QTcpSocket* socket) {
    // The request is small; wait until its headers are complete, then answer once.
    const QByteArray received = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", received);
    if (!received.contains("\r\n\r\n"))
        return;

    const QList<QByteArray> requestLine = received.left(received.indexOf("\r\n")).split(' ');
    const QByteArray path = requestLine.size() >= 2 ? requestLine[1] : QByteArray("/");
    const CannedResponse response =
        responses_.value(path, CannedResponse{404, "Not Found", "no such page", -1, {}, false});

    const qint64 length = response.announcedLength >= 0 ? response.announcedLength : response.body.size();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + response.reason + "\r\n";
    head += "Content-Type: application/octet-stream\r\n";
    head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    if (!response.location.isEmpty())
        head += "Location: " + response.location + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    if (response.stallAfterHeaders)
        return;
    socket->write(response.body);
    // Closing after the body: a body shorter than its Content-Length arrives as a truncated transfer.
    socket->disconnectFromHost();
}

}  // namespace testing_os
