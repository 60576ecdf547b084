#include "platform/spreadsheet/common/save_as_guard.h"

#include <QFileInfo>

#include "platform/spreadsheet/spreadsheet_error.h"

namespace spreadsheet {

QString checkSaveAsTarget(const QString& path, bool writable,
                          const std::function<bool(const QString& fileName)>& nameTaken) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!writable)
        throw SpreadsheetError(
            QStringLiteral("提示：不能把工作簿保存为“%1”：只支持 .xlsx、.xlsm 和 .xls 文件。")
                .arg(QFileInfo(path).fileName()));
    const QString newName = QFileInfo(absolute).fileName();
    if (nameTaken(newName))
        throw SpreadsheetError(
            QStringLiteral("提示：已经打开了一个名为“%1”的工作簿，不能再另存为同名的文件。").arg(newName));
    return absolute;
}

}  // namespace spreadsheet
