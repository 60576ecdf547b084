// Every file the build generated, opened by readers we did not write: openpyxl for the .xlsm workbooks,
// and LibreOffice, through the embedded spreadsheet's .xls reading, for the 97-2003 conversions.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>

#include "platform/spreadsheet/embedded/office_converter.h"
#include "platform/spreadsheet/range.h"
#include "templates/generator/account_set_workbook.h"
#include "templates/generator/generated_workbooks.h"
#include "templates/generator/template_files.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_sheet.h"

namespace templates::generator {
namespace {

constexpr const char* kPython = "/usr/bin/python3";

std::vector<QString> filesOfExtension(const QString& extension) {
    std::vector<QString> names;
    for (const QString& name : templateFileNames(true)) {
        if (name.endsWith(extension))
            names.push_back(name);
    }
    return names;
}

std::string fileTestName(const ::testing::TestParamInfo<QString>& info) {
    QString name = info.param;
    return name.replace(u'.', u'_').toStdString();
}

class XlsmFile : public ::testing::TestWithParam<QString> {};
INSTANTIATE_TEST_SUITE_P(Generated, XlsmFile, ::testing::ValuesIn(filesOfExtension(QStringLiteral(".xlsm"))),
                         fileTestName);

TEST_P(XlsmFile, OpensInOpenpyxl) {
    if (!QFileInfo::exists(QString::fromLatin1(kPython)))
        GTEST_SKIP() << "no python3";
    QProcess probe;
    probe.start(QString::fromLatin1(kPython), {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
    if (!probe.waitForFinished(60000) || probe.exitCode() != 0)
        GTEST_SKIP() << "python3 has no openpyxl";

    QProcess reader;
    reader.start(
        QString::fromLatin1(kPython),
        {QStringLiteral("-c"),
         QStringLiteral("import sys, openpyxl\n"
                        "book = openpyxl.load_workbook(sys.argv[1], keep_vba=True)\n"
                        "sheet = book['凭证表']\n"
                        "print(len(book.worksheets), sheet['U2'].value, ','.join(sheet.tables.keys()))\n"),
         testing::generatedFile(GetParam())});
    ASSERT_TRUE(reader.waitForFinished(120000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QStringList output = QString::fromUtf8(reader.readAllStandardOutput()).trimmed().split(u' ');
    ASSERT_EQ(output.size(), 3);
    EXPECT_GE(output[0].toInt(), static_cast<int>(dataSheetOrder().size()));
    EXPECT_EQ(output[1], QStringLiteral("格式标识"));
    EXPECT_EQ(output[2], QStringLiteral("VoucherTable"));
}

class XlsFile : public ::testing::TestWithParam<QString> {};
INSTANTIATE_TEST_SUITE_P(Generated, XlsFile, ::testing::ValuesIn(filesOfExtension(QStringLiteral(".xls"))),
                         fileTestName);

TEST_P(XlsFile, OpensThroughLibreOfficeWithItsSheetsAndVouchers) {
    if (!QFileInfo::exists(testing::generatedFile(GetParam())) || embedded::findOfficeOnPath().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed: the build made no .xls files";
    const testing::OpenedWorkbook opened = testing::openGenerated(GetParam());
    for (QStringView name : dataSheetOrder())
        EXPECT_NE(opened.workbook->findSheet(name.toString()), nullptr) << testing::text(name.toString());
    EXPECT_NE(opened.workbook->findSheet(workbook::VoucherSheetTemplate.toString()), nullptr);
    spreadsheet::Worksheet& vouchers = opened.sheet(workbook::VoucherSheet.toString());
    EXPECT_EQ(vouchers.range(QStringLiteral("U2")).value().asText(), QStringLiteral("格式标识"));
    const bool sample = GetParam() == SampleServerFileName;
    EXPECT_EQ(vouchers.lastUsedRow(1) > workbook::VoucherFirstDataRow, sample);
}

}  // namespace
}  // namespace templates::generator
