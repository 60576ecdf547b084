#pragma once
// Takes the place of the desktop's handler for some URL schemes while it lives, so tests see what would have
// been opened without starting a browser or a file manager.

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace testing_os {

class UrlRecorder : public QObject {
    Q_OBJECT

  public:
    explicit UrlRecorder(const QStringList& schemes) : schemes_(schemes) {
        for (const QString& scheme : schemes_)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~UrlRecorder() override {
        for (const QString& scheme : schemes_)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    const QList<QUrl>& opened() const { return opened_; }

  public slots:
    void open(const QUrl& url) { opened_.append(url); }

  private:
    QStringList schemes_;
    QList<QUrl> opened_;
};

}  // namespace testing_os
