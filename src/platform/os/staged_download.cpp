#include "platform/os/staged_download.h"

#include <QDir>
#include <QFileInfo>

namespace os {

StagedDownload::StagedDownload(const QString& destination) : file_(destination) {
    // Writing in place would destroy the previous file before the new one is known to be good.
    file_.setDirectWriteFallback(false);
}

bool StagedDownload::open() {
    const QDir folder = QFileInfo(file_.fileName()).absoluteDir();
    if (!folder.exists() && !folder.mkpath(QStringLiteral("."))) {
        folderError_ = QStringLiteral("无法创建文件夹“%1”").arg(QDir::toNativeSeparators(folder.path()));
        return false;
    }
    return file_.open(QIODevice::WriteOnly);
}

bool StagedDownload::write(QByteArrayView bytes) {
    if (bytes.isEmpty())
        return true;
    if (file_.write(bytes.data(), bytes.size()) != bytes.size())
        return false;
    hash_.addData(bytes);
    bytesReceived_ += bytes.size();
    return true;
}

bool StagedDownload::commit() {
    return file_.commit();
}

}  // namespace os
