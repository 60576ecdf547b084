#include "workbook/account_set_file.h"

namespace workbook {

QString workbookTemplateCode(StandardCode standard, WorkbookFormat format) {
    return QString::number(codeNumber(standard) / 10) + QString::number(static_cast<int>(format));
}

QStringView workbookExtension(WorkbookFormat format) {
    return format == WorkbookFormat::Xls ? QStringView(u".xls") : QStringView(u".xlsm");
}

QString templateServerFileName(StandardCode standard, WorkbookFormat format) {
    const QStringView rest = format == WorkbookFormat::Xls ? QStringView(u"lanheshujubiao2003")
                                                           : QStringView(u"lanheshujubiao2010");
    QString name = workbookTemplateCode(standard, format);
    return name.append(rest).append(workbookExtension(format));
}

QString accountSetFileName(StandardCode standard, WorkbookFormat format, const QDateTime& created,
                           bool blank) {
    QString name = workbookTemplateCode(standard, format);
    name.append(u"澜禾财务基础数据表").append(created.toString(QStringLiteral("yyyyMMddHHmmss")));
    if (blank)
        name.append(u"  空白");
    return name.append(workbookExtension(format));
}

}  // namespace workbook
