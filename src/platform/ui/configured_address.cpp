#include "platform/ui/configured_address.h"

#include "platform/os/desktop.h"
#include "platform/ui/message_box.h"

namespace ui {

QString addressNotConfiguredMessage(const QString& whatItIs) {
    return QStringLiteral("提示：本机尚未设置%1网址。").arg(whatItIs);
}

bool openConfiguredAddress(const QString& address, const QString& whatItIs) {
    if (address.trimmed().isEmpty()) {
        MessageBox(addressNotConfiguredMessage(whatItIs));
        return false;
    }
    if (!os::isOpenableWebAddress(address)) {
        MessageBox(
            QStringLiteral("提示：%1网址“%2”不是 http 或 https 网址，无法打开。").arg(whatItIs, address));
        return false;
    }
    if (!os::openWebAddress(address)) {
        MessageBox(QStringLiteral("提示：无法打开网址“%1”。").arg(address));
        return false;
    }
    return true;
}

}  // namespace ui
