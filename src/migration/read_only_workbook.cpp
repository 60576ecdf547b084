#include "migration/read_only_workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"

namespace migration {

ReadOnlyWorkbook::ReadOnlyWorkbook(spreadsheet::Application& application, const QString& path)
    : originalPath_(QFileInfo(path).absoluteFilePath()), folder_(std::make_unique<QTemporaryDir>()) {
    // The copy keeps the file's name, which the window shows and the spreadsheet keys the workbook by.
    const QString copy = QDir(folder_->path()).filePath(QFileInfo(path).fileName());
    if (!folder_->isValid() || !QFile::copy(path, copy))
        throw spreadsheet::SpreadsheetError(
            QStringLiteral("提示：无法读取文件“%1”。").arg(QDir::toNativeSeparators(originalPath_)));
    workbook_ = application.open(copy);
}

ReadOnlyWorkbook::~ReadOnlyWorkbook() {
    try {
        if (workbook_ != nullptr && workbook_->isOpen())
            workbook_->close(false);
    } catch (const spreadsheet::SpreadsheetError&) {
        // Only the private copy was open; the folder goes with it.
    }
}

}  // namespace migration
