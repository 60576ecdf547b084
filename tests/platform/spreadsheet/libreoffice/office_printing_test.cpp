// Printing through the office: on a machine without a printer (no print system is installed here) a sheet
// is refused with the no-printer message instead of a job that vanishes or waits forever; the print
// preview needs a window to show in.

#include <gtest/gtest.h>

#include "platform/spreadsheet/libreoffice/libreoffice_workbook.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/worksheet.h"
#include "support/failure_message.h"
#include "test_office.h"

namespace libreoffice {
namespace {

using test_support::failureOf;

TEST(OfficePrinting, NoPrinterGivesTheMessage) {
    const std::unique_ptr<LibreOfficeApplication> app = testing::attachToTestOffice();
    spreadsheet::Worksheet& sheet = *app->addWorkbook()->sheet(1);
    sheet.cell(1, 1).setValue("记账凭证");
    sheet.cell(2, 1).setValue(12.5);
    sheet.pageSetup().setPrintArea({1, 1, 2, 3});
    const QString message = failureOf([&] { sheet.printOut(1); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("提示：未找到可用的打印机"))) << message.toStdString();
    EXPECT_TRUE(message.contains(sheet.name()));
    EXPECT_TRUE(failureOf([&] { sheet.printOut(0); }).contains(QStringLiteral("份数")));
}

// The tests' office keeps its documents hidden, as an office without a display does: there is no window
// for a preview, which is refused with a message instead of bringing the office down; the program can go on
// writing into the document.
TEST(OfficePrinting, PreviewOfAHiddenDocumentIsRefusedAndTheOfficeStays) {
    const std::unique_ptr<LibreOfficeApplication> app = testing::attachToTestOffice();
    spreadsheet::Workbook& workbook = *app->addWorkbook();
    spreadsheet::Worksheet& second = *workbook.addSheet(QStringLiteral("凭证打印"));
    second.cell(1, 1).setValue("记账凭证");
    EXPECT_TRUE(failureOf([&] { second.printPreview(); }).contains(QStringLiteral("无法显示打印预览")));
    second.cell(2, 1).setValue(3);
    EXPECT_EQ(second.cell(2, 1).value(), spreadsheet::CellValue::number(3));
    EXPECT_TRUE(testing::attachToTestOffice()->isAttached());
}

}  // namespace
}  // namespace libreoffice
