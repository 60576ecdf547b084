// .xls workbooks go through a headless LibreOffice; without one they get a clear message.

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "platform/spreadsheet/embedded/office_converter.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "workbook_files.h"

namespace backend_test {
namespace {

using spreadsheet::CellValue;

bool isCompoundFile(const QString& path) {
    return contentOf(path).startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

TEST(LegacyXls, RoundTripThroughLibreOffice) {
    if (embedded::findOfficeOnPath().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("旧账套.xls"));
    {
        embedded::EmbeddedApplication app;
        spreadsheet::Workbook* workbook = app.addWorkbook();
        spreadsheet::Worksheet* sheet = workbook->sheet(1);
        sheet->setName(QStringLiteral("凭证表"));
        sheet->range("A1").setValue(CellValue::date(45292));
        sheet->range("B1").setValue(QStringLiteral("银行存款"));
        sheet->range("C1").setValue(1234.56);
        sheet->range("D1").setFormula("=C1*2");
        workbook->saveAs(path);
        EXPECT_EQ(workbook->name(), "旧账套.xls");
    }
    ASSERT_TRUE(isCompoundFile(path));

    embedded::EmbeddedApplication app;
    spreadsheet::Workbook* workbook = app.open(path);
    spreadsheet::Worksheet& sheet = workbook->sheetNamed(QStringLiteral("凭证表"));
    const spreadsheet::CellBlock row = sheet.range("A1:D1").values();
    EXPECT_EQ(row.at(1, 1), CellValue::date(45292));
    EXPECT_EQ(row.at(1, 2), CellValue::text("银行存款"));
    EXPECT_EQ(row.at(1, 3), CellValue::number(1234.56));
    EXPECT_EQ(row.at(1, 4), CellValue::number(2469.12));
    EXPECT_EQ(sheet.range("D1").formula(), "=C1*2");

    // Saved back, it stays an .xls, with the previous version kept; no office files are left beside it.
    sheet.range("C1").setValue(1.0);
    EXPECT_TRUE(app.saveChangedWorkbooks().isEmpty());
    EXPECT_TRUE(isCompoundFile(path));
    EXPECT_EQ(folderEntries(folder.path()), QStringList({"旧账套.xls", "旧账套.xls.bak"}));
    embedded::EmbeddedApplication reader;
    EXPECT_EQ(reader.open(path)->sheet(1)->range("C1").value(), CellValue::number(1));
}

TEST(LegacyXls, RefusedWithAMessageWhenLibreOfficeIsMissing) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("示例账套.xls"));
    // The content, not the name, makes it an .xls: a compound file without encryption streams.
    QByteArray bytes(1024, '\0');
    bytes.replace(0, 8, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    writeBytes(path, bytes);

    embedded::EmbeddedApplication app;
    app.officeConverter().setLocator([] { return QString(); });
    try {
        app.open(path);
        ADD_FAILURE() << "opened without LibreOffice";
    } catch (const spreadsheet::SpreadsheetError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("示例账套.xls")));
        EXPECT_TRUE(error.message().contains(QStringLiteral("没有安装 LibreOffice")))
            << error.message().toStdString();
    }
    spreadsheet::Workbook* workbook = app.addWorkbook();
    EXPECT_THROW(workbook->saveAs(folder.filePath(QStringLiteral("导出.xls"))),
                 spreadsheet::SpreadsheetError);
    EXPECT_EQ(folderEntries(folder.path()), QStringList({"示例账套.xls"}));
}

}  // namespace
}  // namespace backend_test
