#include "platform/os/download.h"

#include "platform/os/staged_download.h"
#include "platform/os/transfer.h"

#include <QDir>

#include <cctype>

namespace os {
namespace {

bool isHexDigestText(const QByteArray& text) {
    if (text.size() != 64)
        return false;
    for (const char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

DownloadResult failed(DownloadFailure failure, const QString& message) {
    return {false, failure, message};
}

QString withDetail(const QString& message, const QString& detail) {
    return detail.isEmpty() ? message + QStringLiteral("。")
                            : message + QStringLiteral("：") + detail + QStringLiteral("。");
}

DownloadResult writeFailed(const QString& destinationText, const QString& detail) {
    return failed(DownloadFailure::WriteFailed,
                  withDetail(QStringLiteral("提示：无法写入文件“%1”").arg(destinationText), detail));
}

}  // namespace

DownloadResult download(const QUrl& source, const QString& destination, const QByteArray& sha256Hex,
                        std::chrono::milliseconds idleTimeout) {
    const QString sourceText = source.toDisplayString();
    const QString destinationText = QDir::toNativeSeparators(destination);
    const QString scheme = source.scheme().toLower();
    const bool isLocal = scheme == QLatin1String("file");
    const bool isHttp = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    if (!source.isValid() || source.isRelative() || !(isLocal || isHttp)) {
        return failed(DownloadFailure::UnsupportedSource,
                      QStringLiteral("提示：不能从“%1”下载，只支持 file://、http:// 和 https:// 开头的地址。")
                          .arg(sourceText));
    }
    const QByteArray expectedDigest = sha256Hex.trimmed().toLower();
    if (!expectedDigest.isEmpty() && !isHexDigestText(expectedDigest)) {
        return failed(DownloadFailure::InvalidDigest,
                      QStringLiteral("提示：“%1”的校验值“%2”不是 64 位十六进制的 SHA-256 值，未下载。")
                          .arg(sourceText, QString::fromLatin1(sha256Hex)));
    }

    StagedDownload staged(destination);
    if (!staged.open()) {
        return writeFailed(destinationText, staged.errorString());
    }
    const TransferOutcome outcome =
        isLocal ? receiveLocalFile(source.toLocalFile(), staged) : receiveHttp(source, staged, idleTimeout);

    // A connection that drops early shows up as a network error; the byte count says what really happened.
    const bool mayBeTruncated =
        outcome.failure == DownloadFailure::None || outcome.failure == DownloadFailure::Network;
    if (mayBeTruncated && outcome.announcedBytes && staged.bytesReceived() != *outcome.announcedBytes) {
        return failed(
            DownloadFailure::Truncated,
            QStringLiteral("提示：从“%1”下载不完整（收到 %2 字节，应为 %3 字节），已丢弃，未保存为“%4”。")
                .arg(sourceText)
                .arg(staged.bytesReceived())
                .arg(*outcome.announcedBytes)
                .arg(destinationText));
    }
    switch (outcome.failure) {
        case DownloadFailure::None:
            break;
        case DownloadFailure::SourceUnreadable:
            return failed(outcome.failure,
                          withDetail(QStringLiteral("提示：无法读取文件“%1”")
                                         .arg(QDir::toNativeSeparators(source.toLocalFile())),
                                     outcome.detail));
        case DownloadFailure::Timeout:
            return failed(outcome.failure,
                          QStringLiteral("提示：从“%1”下载超时（%2 秒没有收到数据），未保存文件。")
                              .arg(sourceText)
                              .arg(idleTimeout.count() / 1000.0));
        case DownloadFailure::WriteFailed:
            return writeFailed(destinationText, outcome.detail);
        default:
            return failed(outcome.failure,
                          withDetail(QStringLiteral("提示：从“%1”下载失败，未保存文件").arg(sourceText),
                                     outcome.detail));
    }

    const QByteArray actualDigest = staged.sha256Hex();
    if (!expectedDigest.isEmpty() && actualDigest != expectedDigest) {
        return failed(DownloadFailure::DigestMismatch,
                      QStringLiteral("提示：从“%1”下载的文件校验值不符（应为 %2，实为 %3），文件可能已损坏，"
                                     "已丢弃，未保存为“%4”。")
                          .arg(sourceText, QString::fromLatin1(expectedDigest),
                               QString::fromLatin1(actualDigest), destinationText));
    }
    if (!staged.commit()) {
        return writeFailed(destinationText, staged.errorString());
    }
    return {true, DownloadFailure::None, QStringLiteral("已下载“%1”。").arg(destinationText)};
}

}  // namespace os
