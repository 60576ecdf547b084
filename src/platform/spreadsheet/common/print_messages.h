#pragma once
// The messages both backends give when a sheet cannot be printed, so the user reads the same words
// whichever spreadsheet the program works with.

#include <QString>

namespace spreadsheet {

// "提示：未找到可用的打印机……", naming the sheet that was not printed.
QString noPrinterMessage(const QString& sheetName);
// A copy count below one, naming the sheet.
QString badCopyCountMessage(const QString& sheetName, int copies);

}  // namespace spreadsheet
