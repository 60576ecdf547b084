#include "platform/os/transfer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

namespace os {
namespace {

std::optional<qint64> announcedLength(const QNetworkReply& reply) {
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    if (!length.isValid())
        return std::nullopt;
    return length.toLongLong();
}

}  // namespace

TransferOutcome receiveHttp(const QUrl& source, StagedDownload& target,
                            std::chrono::milliseconds idleTimeout) {
    Q_ASSERT_X(QCoreApplication::instance(), "receiveHttp", "an HTTP download needs a QCoreApplication");

    QNetworkRequest request(source);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Asking for the bytes as stored keeps Content-Length comparable with what arrives.
    request.setRawHeader("Accept-Encoding", "identity");

    // The reply is declared after its manager so that it is destroyed first.
    QNetworkAccessManager manager;
    const std::unique_ptr<QNetworkReply> reply(manager.get(request));

    TransferOutcome outcome;
    QEventLoop loop;
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(idleTimeout);

    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        idle.start();
        if (outcome.failure != DownloadFailure::None)
            return;
        if (!target.write(reply->readAll())) {
            outcome.failure = DownloadFailure::WriteFailed;
            outcome.detail = target.errorString();
            reply->abort();
        }
    });
    QObject::connect(&idle, &QTimer::timeout, &loop, [&] {
        outcome.failure = DownloadFailure::Timeout;
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);

    idle.start();
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    idle.stop();

    if (outcome.failure != DownloadFailure::None)
        return outcome;
    if (!target.write(reply->readAll()))
        return {DownloadFailure::WriteFailed, target.errorString(), {}};

    outcome.announcedBytes = announcedLength(*reply);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (reply->error() == QNetworkReply::InsecureRedirectError) {
        outcome.failure = DownloadFailure::ServerRefused;
        outcome.detail = QStringLiteral("服务器把地址转到了不安全的 http:// 地址");
    } else if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        outcome.failure = DownloadFailure::ServerRefused;
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        outcome.detail = QStringLiteral("服务器回答 %1 %2").arg(status.toInt()).arg(reason).trimmed();
    } else if (reply->error() != QNetworkReply::NoError) {
        outcome.failure = DownloadFailure::Network;
        outcome.detail = reply->errorString();
    }
    return outcome;
}

}  // namespace os
