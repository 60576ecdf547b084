// The account-set operations that lean on the office's styles and page setup, on the sample account set
// saved as .xlsm and opened in the office as a user's is: re-initialisation gives the voucher amounts the
// comma style, a voucher's print sheet prints on one sheet of paper in every paper style, and a setting
// stored again with the value it holds leaves the account set unchanged.

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "accountset/reinitialisation.h"
#include "accountset/reinitialisation_plan.h"
#include "platform/spreadsheet/cell_formatting.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/libreoffice/libreoffice_worksheet.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "templates/generator/account_set_workbook.h"
#include "test_office.h"
#include "vouchers/voucher_print_layout.h"
#include "vouchers/voucher_print_sheet.h"
#include "workbook/info_cell_io.h"
#include "workbook/sheet_block.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_sheet.h"

namespace libreoffice {
namespace {

using spreadsheet::Workbook;
using spreadsheet::Worksheet;

class OfficeAccountSet : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        path_ = folder_.filePath(QStringLiteral("示例账套.xlsm"));
        {
            embedded::EmbeddedApplication maker;
            templates::generator::buildSampleWorkbook(maker, QStringLiteral("x")).saveAs(path_);
        }
        office_ = testing::attachToTestOffice();
        workbook_ = office_->open(path_);
        ASSERT_NE(workbook_, nullptr);
    }
    void TearDown() override {
        if (workbook_ != nullptr)
            workbook_->close(false);
    }

    QTemporaryDir folder_;
    QString path_;
    std::unique_ptr<LibreOfficeApplication> office_;
    Workbook* workbook_ = nullptr;
};

QStringList sheetNames(const Workbook& workbook) {
    QStringList names;
    for (const Worksheet* sheet : workbook.sheets())
        names << sheet->name();
    return names;
}

// The program stores the floating window's place at every exit: when it did not move, the office must not
// ask the user to save an account set in which nothing changed.
TEST_F(OfficeAccountSet, ASettingStoredAgainWithItsValueLeavesTheAccountSetUnchanged) {
    ASSERT_FALSE(workbook_->hasUnsavedChanges());
    Worksheet& info = workbook_->sheetNamed(workbook::InfoSheet.toString());
    const spreadsheet::CellValue top = lanhe::readInfoCell(info, workbook::InfoSetting::FloatButtonTop);
    lanhe::writeInfoCell(info, workbook::InfoSetting::FloatButtonTop, top);
    EXPECT_FALSE(workbook_->hasUnsavedChanges());
    lanhe::writeInfoCell(info, workbook::InfoSetting::FloatButtonTop,
                         spreadsheet::CellValue::number(top.toNumber() + 15));
    EXPECT_TRUE(workbook_->hasUnsavedChanges());
}

TEST_F(OfficeAccountSet, ReinitialisationGivesTheVoucherAmountsTheCommaStyle) {
    const accountset::ReinitialisationResult result = accountset::reinitialiseAccountSet(
        *workbook_, accountset::planReinitialisation(workbook::StandardCode::SmallEnterprise));
    ASSERT_TRUE(result.done) << result.failure.toStdString();

    Worksheet& vouchers = workbook_->sheetNamed(workbook::VoucherSheet.toString());
    EXPECT_TRUE(vouchers.range(QStringLiteral("A3")).value().isEmpty());
    for (const int column : {6, 9, 12}) {
        const spreadsheet::CellFormat header = vouchers.formatting().format({2, column});
        const spreadsheet::CellFormat line = vouchers.formatting().format({3, column});
        EXPECT_TRUE(line.numberFormat.startsWith(QStringLiteral("_ * #,##0.00_ ")))
            << column << " " << line.numberFormat.toStdString();
        EXPECT_EQ(header.fillColor, vouchers.formatting().format({2, 1}).fillColor) << column;
        EXPECT_EQ(line.borders, vouchers.formatting().format({3, 1}).borders) << column;
    }
    for (const QString& name : sheetNames(*workbook_))
        EXPECT_FALSE(name.endsWith(QStringLiteral(" (2)"))) << name.toStdString();
}

struct ProcessRun {
    int exitCode = -1;
    QString output;
};

ProcessRun runProcess(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())};
}

// The first vouchers of the sample laid out on a fresh print sheet of the style, as the preview builds it;
// returns the number of voucher pages.
int printFirstVouchers(Workbook& workbook, int styleNumber, int vouchers) {
    const vouchers::PaperStyle style = vouchers::paperStyle(styleNumber);
    vouchers::removeVoucherPrintSheet(workbook);
    Worksheet& sheet = vouchers::copyVoucherPrintTemplate(workbook, style);
    const spreadsheet::CellBlock block = *workbook::readSheetBlock(
        workbook, workbook::VoucherSheet, workbook::columnNumber(workbook::VoucherColumn::FormatMarker));
    const vouchers::VoucherLineCounts counts(block, block.rows());
    int next = 3;
    for (int voucher = 0; voucher < vouchers; ++voucher)
        next += counts.lineCount(next);
    const vouchers::UnitsByAccount units;
    const vouchers::VoucherPrintLayout layout = vouchers::layOutVouchers(
        block, counts, {3, next - 1}, style, {QStringLiteral("澜禾商贸有限公司"), {}}, &units);
    vouchers::writeVoucherPages(sheet, style, layout);
    const int pages = static_cast<int>(layout.pages.size());
    vouchers::finishVoucherPrintSheet(sheet, style,
                                      {.pageCount = pages,
                                       .removeBrandText = false,
                                       .pageBreaks = style.pageBreakAfterEveryBlock,
                                       .lastDroppedRow = vouchers::PreviewLastDroppedRow});
    return pages;
}

// The template's page setup holds in the office as in the built-in spreadsheet: each form's six columns,
// credit and voucher number included, on one sheet of paper, and as many forms on a sheet as the paper
// style gives.
TEST_F(OfficeAccountSet, VouchersPrintWholeFormsOnTheirPaperInEveryStyle) {
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    ASSERT_FALSE(pdfinfo.isEmpty() || pdftotext.isEmpty())
        << "poppler-utils is missing (scripts/install-deps)";
    struct Case {
        int style;
        int formsPerSheet;
    };
    for (const Case c :
         {Case{1, 2}, Case{2, 1}, Case{3, 2}, Case{4, 1}, Case{5, 3}, Case{6, 1}, Case{7, 1}}) {
        for (const int vouchers : {1, 3}) {
            SCOPED_TRACE(::testing::Message() << "style " << c.style << ", " << vouchers << " vouchers");
            const int forms = printFirstVouchers(*workbook_, c.style, vouchers);
            ASSERT_GE(forms, vouchers);
            const QString pdf = folder_.filePath(QStringLiteral("凭证%1-%2.pdf").arg(c.style).arg(vouchers));
            dynamic_cast<LibreOfficeWorksheet&>(workbook_->sheetNamed(workbook::VoucherPrintSheet.toString()))
                .exportPdf(pdf);

            const ProcessRun info = runProcess(pdfinfo, {pdf});
            ASSERT_EQ(info.exitCode, 0) << info.output.toStdString();
            const QRegularExpressionMatch pages =
                QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info.output);
            ASSERT_TRUE(pages.hasMatch()) << info.output.toStdString();
            EXPECT_EQ(pages.captured(1).toInt(), (forms + c.formsPerSheet - 1) / c.formsPerSheet);
            const QString text = runProcess(pdftotext, {"-f", "1", "-l", "1", pdf, "-"}).output;
            for (const QString& seen :
                 {QStringLiteral("借方金额"), QStringLiteral("贷方金额"), QStringLiteral("凭证号")})
                EXPECT_TRUE(text.contains(seen)) << seen.toStdString() << "\n" << text.toStdString();
        }
    }
}

}  // namespace
}  // namespace libreoffice
