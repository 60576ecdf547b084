#pragma once
// Fetches a file (a template workbook, a tutorial archive) from a file:// or http(s):// address. The file
// appears under its final name only when the transfer is complete and, when a digest is given, verified;
// otherwise whatever was there before stays untouched.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>

namespace os {

enum class DownloadFailure {
    None,
    UnsupportedSource,  // not an absolute file://, http:// or https:// address
    InvalidDigest,      // the expected SHA-256 is not 64 hexadecimal digits
    SourceUnreadable,   // a local source that cannot be opened or read
    ServerRefused,      // an HTTP answer other than success (404, 500, an unsafe redirect)
    Network,            // connection refused, reset, name not found, TLS errors
    Timeout,            // no data arrived for the whole idle timeout
    Truncated,          // fewer bytes than announced
    DigestMismatch,     // the bytes arrived but their SHA-256 differs from the expected one
    WriteFailed,        // the destination folder or file cannot be written
};

struct DownloadResult {
    bool success = false;
    DownloadFailure failure = DownloadFailure::None;
    QString message;  // for the user, in Chinese; names the source or destination and what went wrong

    explicit operator bool() const { return success; }
};

// How long a transfer may go without receiving any data before it is given up.
inline constexpr std::chrono::milliseconds kDownloadIdleTimeout{30'000};

// Copies source to destination (its folder is created when missing), replacing an existing file. sha256Hex,
// when not empty, is the expected digest in hexadecimal, either case. HTTP transfers follow redirects that do
// not downgrade from https and run to completion in a local event loop, so a QCoreApplication must exist.
DownloadResult download(const QUrl& source, const QString& destination, const QByteArray& sha256Hex = {},
                        std::chrono::milliseconds idleTimeout = kDownloadIdleTimeout);

}  // namespace os
