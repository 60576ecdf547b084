#pragma once
// Takes the place of the desktop's web browser while it lives, so tests see which addresses the panel's
// links hand over without starting one.

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

namespace lanhe::commands_testing {

class BrowserRecorder : public QObject {
    Q_OBJECT

  public:
    BrowserRecorder() {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
    }
    ~BrowserRecorder() override {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    const QList<QUrl>& opened() const { return opened_; }

  public slots:
    void open(const QUrl& url) { opened_.append(url); }

  private:
    QList<QUrl> opened_;
};

}  // namespace lanhe::commands_testing
