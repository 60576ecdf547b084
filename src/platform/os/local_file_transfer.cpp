#include "platform/os/transfer.h"

#include <QFile>

namespace os {

TransferOutcome receiveLocalFile(const QString& path, StagedDownload& target) {
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return {DownloadFailure::SourceUnreadable, source.errorString(), {}};
    TransferOutcome outcome{DownloadFailure::None, {}, source.size()};
    constexpr qint64 chunkSize = 256 * 1024;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(chunkSize);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError) {
            outcome.failure = DownloadFailure::SourceUnreadable;
            outcome.detail = source.errorString();
            break;
        }
        if (!target.write(chunk)) {
            outcome.failure = DownloadFailure::WriteFailed;
            outcome.detail = target.errorString();
            break;
        }
        if (chunk.isEmpty())
            break;
    }
    return outcome;
}

}  // namespace os
