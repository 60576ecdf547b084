#include "migration/upgrade_files.h"

#include <QFileInfo>

namespace migration {

QString upgradeTemplateFileName(UpgradeScheme scheme, const QString& oldWorkbookName) {
    const QString suffix = QFileInfo(oldWorkbookName).suffix().toLower();
    const bool macroEnabled = scheme == UpgradeScheme::Default
                                  ? suffix == u"xlsm" || suffix == u"xlsx" || suffix == u"xlsb"
                                  : suffix == u"xlsm";
    return macroEnabled ? MacroTemplateFileName : LegacyTemplateFileName;
}

QString upgradedFileName(const QString& templateFileName, const QDateTime& now) {
    return QStringLiteral("01澜禾财务基础数据表") + now.toString(QStringLiteral("yyyyMMddHHmmss")) + u'.' +
           QFileInfo(templateFileName).suffix();
}

QString serverFileAddress(const QString& serverAddress, const QString& fileName) {
    return serverAddress.endsWith(u'/') ? serverAddress + fileName : serverAddress + u'/' + fileName;
}

}  // namespace migration
