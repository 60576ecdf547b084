#pragma once
// The two ways bytes reach a StagedDownload. Each reports how the transfer ended and how many bytes the
// source announced; the caller decides whether what arrived is complete.

#include "platform/os/download.h"
#include "platform/os/staged_download.h"

#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

namespace os {

struct TransferOutcome {
    DownloadFailure failure = DownloadFailure::None;
    QString detail;                        // the system's or server's reason, shown after our own message
    std::optional<qint64> announcedBytes;  // Content-Length, or the size of a local file when opened
};

TransferOutcome receiveLocalFile(const QString& path, StagedDownload& target);

// Runs a GET to completion in a local event loop that ignores user input meanwhile.
TransferOutcome receiveHttp(const QUrl& source, StagedDownload& target,
                            std::chrono::milliseconds idleTimeout);

}  // namespace os
