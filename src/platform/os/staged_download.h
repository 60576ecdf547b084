#pragma once
// The receiving end of a download: bytes go to a temporary file beside the destination while their SHA-256
// and count are kept, and only commit() puts the file under its final name. Destroying it without a
// successful commit removes the temporary file and leaves the destination as it was.

#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>
#include <QSaveFile>
#include <QString>

namespace os {

class StagedDownload {
  public:
    explicit StagedDownload(const QString& destination);
    StagedDownload(const StagedDownload&) = delete;
    StagedDownload& operator=(const StagedDownload&) = delete;

    // Creates the destination folder when missing and the temporary file in it.
    bool open();
    bool write(QByteArrayView bytes);
    // Flushes and renames the temporary file over the destination.
    bool commit();

    qint64 bytesReceived() const { return bytesReceived_; }
    QByteArray sha256Hex() const { return hash_.result().toHex(); }
    QString errorString() const { return folderError_.isEmpty() ? file_.errorString() : folderError_; }

  private:
    QSaveFile file_;
    QCryptographicHash hash_{QCryptographicHash::Sha256};
    qint64 bytesReceived_ = 0;
    QString folderError_;
};

}  // namespace os
