#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for download tests. It runs in the test's thread: the downloader's
// local event loop serves it while it waits.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

namespace testing_os {

struct CannedResponse {
    int status = 200;
    QByteArray reason = "OK";
    QByteArray body;
    qint64 announcedLength = -1;     // Content-Length to send; -1 sends the body's real size
    QByteArray location;             // sent as Location when not empty
    bool stallAfterHeaders = false;  // send the headers and keep the connection silent and open
};

class LoopbackHttpServer : public QObject {
    Q_OBJECT

  public:
    LoopbackHttpServer();

    bool isListening() const { return server_.isListening(); }
    void serve(const QByteArray& path, const CannedResponse& response) { responses_.insert(path, response); }
    QUrl url(const QByteArray& path) const;

  private:
    void accept();
    void answer(QTcpSocket* socket);

    QTcpServer server_;
    QHash<QByteArray, CannedResponse> responses_;
};

}  // namespace testing_os
