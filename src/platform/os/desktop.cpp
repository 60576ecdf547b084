#include "platform/os/desktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace os {
namespace {

QUrl webAddressUrl(const QString& address) {
    return QUrl(address.trimmed(), QUrl::StrictMode);
}

}  // namespace

bool isOpenableWebAddress(const QString& address) {
    const QUrl url = webAddressUrl(address);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool openWebAddress(const QString& address) {
    if (!isOpenableWebAddress(address))
        return false;
    return QDesktopServices::openUrl(webAddressUrl(address));
}

bool openWithDesktop(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

bool startProgram(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

}  // namespace os
