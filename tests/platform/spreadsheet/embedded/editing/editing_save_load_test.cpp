// Replaced and filled cells survive saving and loading, and read the same in openpyxl.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"

namespace {

using spreadsheet::CellValue;

// Each cell of the first sheet as openpyxl reads it: "A1=value" lines, formulas with their "=".
QString readWithOpenpyxl(const QString& path) {
    const QString script = QStringLiteral(
        "import sys, openpyxl\n"
        "sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
        "for row in sheet.iter_rows():\n"
        "    for cell in row:\n"
        "        if cell.value is not None:\n"
        "            print(f'{cell.coordinate}={cell.value}|{cell.number_format}')\n");
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(EditingSaveLoad, ReplacedAndFilledCellsSurviveSaveAndLoad) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("编辑.xlsx"));
    {
        embedded::EmbeddedApplication application;
        spreadsheet::Worksheet& sheet = *application.addWorkbook()->sheet(1);
        sheet.range("A1").setValue(10);
        sheet.range("A2").setValue(20);
        sheet.range("A3").setValue(30);
        sheet.range("B1").setFormula("=A1*$A$1");
        sheet.range("B1").setNumberFormat("0.0");
        sheet.range("C1").setValue("收到货款");
        sheet.editing().autofill({1, 2, 1, 3}, {1, 2, 3, 3});
        EXPECT_EQ(sheet.editing().replace({1, 3, 3, 3},
                                          {QStringLiteral("货?"), spreadsheet::FindIn::Formulas,
                                           spreadsheet::FindMatch::Part, false, std::nullopt},
                                          QStringLiteral("=现金")),
                  3);
        EXPECT_EQ(sheet.editing().replace({1, 2, 3, 2},
                                          {QStringLiteral("$A$1"), spreadsheet::FindIn::Formulas,
                                           spreadsheet::FindMatch::Part, false, std::nullopt},
                                          QStringLiteral("2")),
                  3);
        sheet.workbook().saveAs(path);
    }
    embedded::EmbeddedApplication reader;
    spreadsheet::Worksheet& sheet = *reader.open(path)->sheet(1);
    EXPECT_EQ(sheet.range("B3").formula(), "=A3*2");
    EXPECT_EQ(sheet.range("B3").value(), CellValue::number(60));
    EXPECT_EQ(sheet.range("B3").text(), "60.0");
    EXPECT_EQ(sheet.range("C3").value(), CellValue::text("收到=现金"));
    EXPECT_FALSE(sheet.range("C3").hasFormula());

    const QString cells = readWithOpenpyxl(path);
    for (const char* expected : {"B1==A1*2|0.0", "B2==A2*2|0.0", "B3==A3*2|0.0", "C2=收到=现金|General"})
        EXPECT_TRUE(cells.contains(QString::fromUtf8(expected))) << expected << "\n" << cells.toStdString();
}

}  // namespace
