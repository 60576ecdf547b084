#include "platform/spreadsheet/common/print_messages.h"

namespace spreadsheet {

QString noPrinterMessage(const QString& sheetName) {
    return QStringLiteral(
               "提示：未找到可用的打印机，工作表“%1”没有打印。请先安装打印机并设为默认打印机，再重试。")
        .arg(sheetName);
}

QString badCopyCountMessage(const QString& sheetName, int copies) {
    return QStringLiteral("打印工作表“%1”的份数必须至少为 1，而不是 %2。").arg(sheetName).arg(copies);
}

}  // namespace spreadsheet
