/*
 * Converts between local paths and the percent-encoded file URLs the office uses, and words the
 * messages officeCall throws when an office call fails.
 */
#include "platform/spreadsheet/libreoffice/uno_support.h"

#include <QUrl>

namespace libreoffice {

rtl::OUString fileUrl(const QString& path) {
    const QByteArray encoded = QUrl::fromLocalFile(path).toEncoded(QUrl::FullyEncoded);
    return rtl::OUString(encoded.constData(), static_cast<sal_Int32>(encoded.size()), RTL_TEXTENCODING_UTF8);
}

QString localPath(const rtl::OUString& url) {
    // The URL arrives percent-encoded, so it is parsed as encoded bytes; "%20" becomes a space in
    // the path.
    const QUrl parsed = QUrl::fromEncoded(rtl::OUStringToOString(url, RTL_TEXTENCODING_UTF8).getStr());
    return parsed.isLocalFile() ? parsed.toLocalFile() : QString();
}

QString describeOfficeFailure(OfficeFailure kind, const rtl::OUString& detail, const QString& action) {
    const QString text = toQString(detail).trimmed();
    switch (kind) {
        case OfficeFailure::Closed:
            return QStringLiteral(
                       "提示：%1时，文档已在 LibreOffice 中关闭，或 LibreOffice 已经退出。"
                       "请在 LibreOffice 中重新打开账套后再试。")
                .arg(action);
        case OfficeFailure::Broken:
            // Both values go into one arg() call, so a "%2" inside the action's text is not taken
            // for a placeholder.
            return QStringLiteral("提示：%1时 LibreOffice 没有响应或出错，可能已经退出。%2")
                .arg(action, text);
        case OfficeFailure::Refused:
            break;
    }
    return QStringLiteral("提示：LibreOffice 不能%1。%2").arg(action, text);
}

}  // namespace libreoffice
