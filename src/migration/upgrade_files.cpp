/*
 * Works out the template, the new file name and the server address of an upgrade from strings
 * alone, without touching a file.
 */
#include "migration/upgrade_files.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace migration {

QString upgradeTemplateFileName(UpgradeScheme scheme, const QString& oldWorkbookName) {
    // Lower-cased so that XLSX and xlsx choose alike.
    const QString suffix = QFileInfo(oldWorkbookName).suffix().toLower();
    const bool macroEnabled = scheme == UpgradeScheme::Default
                                  ? suffix == u"xlsm" || suffix == u"xlsx" || suffix == u"xlsb"
                                  : suffix == u"xlsm";
    return macroEnabled ? MacroTemplateFileName : LegacyTemplateFileName;
}

QString upgradedFileName(const QString& oldWorkbookName, const QString& templateFileName,
                         const QDateTime& now) {
    static const QRegularExpression earlierUpgrade(QStringLiteral("_升级\\d{14}$"));
    QString name = QFileInfo(oldWorkbookName).completeBaseName();
    // Drops the stamp of an earlier upgrade, so repeated upgrades do not pile up suffixes;
    // completeBaseName keeps inner dots, as in 账套.v2.xls.
    name.remove(earlierUpgrade);
    return name + QStringLiteral("_升级") + now.toString(QStringLiteral("yyyyMMddHHmmss")) + u'.' +
           QFileInfo(templateFileName).suffix();
}

QString serverFileAddress(const QString& serverAddress, const QString& fileName) {
    return serverAddress.endsWith(u'/') ? serverAddress + fileName : serverAddress + u'/' + fileName;
}

}  // namespace migration
