// The print preview and the one-click print on an embedded account set with the generated print templates:
// the print sheet's cells, its print area and page breaks, the brand text, the refusals and questions, and
// what a failed build or print leaves behind.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "platform/spreadsheet/cell_formatting.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/embedded/viewer/cell_delegate.h"
#include "platform/spreadsheet/embedded/viewer/cell_look.h"
#include "platform/spreadsheet/embedded/viewer/sheet_page_painter.h"
#include "platform/spreadsheet/embedded/viewer/sheet_pdf_export.h"
#include "platform/spreadsheet/sheet_page_setup.h"
#include "platform/spreadsheet/sheet_structure.h"
#include "platform/ui/message_box.h"
#include "session/session.h"
#include "templates/sheets/voucher_print_templates.h"
#include "vouchers/printing/voucher_lines.h"
#include "vouchers/voucher_print_run.h"
#include "vouchers/voucher_print_sheet.h"

namespace vouchers {
namespace {

using lanhe::testing::number;
using lanhe::testing::text;
using spreadsheet::CellValue;
using spreadsheet::Worksheet;
using testing::PrintVoucher;

// Drives the voucher print preview and the one-click print against in-memory account sets and
// checks the sheet they build. Each test calls makeAccountSet, which writes the voucher, chart,
// info and template sheets and registers the application with the session; it then selects rows on
// 凭证表 and starts a run through that session. The run takes its rows from the selection and its
// form from info cell C22. Results are read back through printSheet() and at(), and anything told
// or asked through the recorded messages. The selection must come after makeAccountSet, and
// scripted answers before the run that asks.
class VoucherPrintSheetTest : public ::testing::Test {
  protected:
    // The sink is bound to messages_, so what a run tells or asks ends up in a list the tests can
    // read instead of waiting for a person.
    VoucherPrintSheetTest() : sink_(messages_) {}

    // The account set with the vouchers, the chart's units, the info cells and the style's template.
    void makeAccountSet(const std::vector<PrintVoucher>& vouchers, int style = 1,
                        const std::map<QString, CellValue>& info = {}) {
        // Each call adds another workbook and points workbook_ at it, so a test that calls this in
        // a loop works on the newest one.
        workbook_ = application_.addWorkbook();
        Worksheet& sheet = *workbook_->sheet(1);
        sheet.setName(QStringLiteral("凭证表"));
        block_ = testing::voucherBlock(vouchers);
        lanhe::testing::writeBlock(sheet, block_);
        // Rows 1 and 2 are title and heading rows; the first voucher line sits in row 3, which is
        // why the selections in the tests count from there.
        sheet.range(QStringLiteral("A2")).setValue(QStringLiteral("年-月-日"));
        Worksheet& chart = *workbook_->addSheet(QStringLiteral("科目设置表"));
        chart.range(QStringLiteral("A3")).setValue(1001);
        // Column L holds the unit of account 1001; the quantity test changes it to 个 and finds it
        // again in printed text such as 10个*5650.
        chart.range(QStringLiteral("L3")).setValue(QStringLiteral("台"));
        Worksheet& infoSheet = *workbook_->addSheet(QStringLiteral("账套基础信息表"));
        infoSheet.range(QStringLiteral("C3")).setValue(QStringLiteral("测试单位"));
        infoSheet.range(QStringLiteral("C22")).setValue(style);
        // Written after the defaults, so an entry for C3 or C22 replaces the value set just above.
        for (const auto& [cell, value] : info)
            infoSheet.range(cell).setValue(value);
        // Only the template of the requested style is added. A test that later changes C22 to
        // another style therefore asks for a template the workbook does not have.
        const PaperStyle paper = paperStyle(style);
        Worksheet& printTemplate = *workbook_->addSheet(paper.templateName);
        // Style 7 is filled with the form of style 1, but under the sheet name paperStyle gives
        // for 7, because the run looks the template up by that name.
        templates::writeVoucherPrintTemplate(printTemplate, style == 7 ? 1 : style);
        // Hidden as in use, so the preview test can tell that the run shows a filled copy and
        // leaves the template itself hidden.
        printTemplate.setVisibility(spreadsheet::SheetVisibility::Hidden);
        lanhe::testing::registerSpreadsheet(session_, application_);
        // The runs are started with only the session, so the voucher sheet and its workbook have
        // to be in front before a test selects anything.
        sheet.activate();
        workbook_->activate();
    }

    Worksheet& vouchers() { return workbook_->sheetNamed(QStringLiteral("凭证表")); }
    // Null until a run has left a print sheet behind. The lookup by name happens at every call, so
    // after a second run it finds the sheet that is there now and not one kept from before.
    Worksheet* printSheet() { return workbook_->findSheet(QStringLiteral("凭证打印")); }
    // Needs an existing print sheet, as the pointer is used unchecked. Numbers come back as text
    // too, which is why totals are compared with strings such as 10.5.
    QString at(const QString& cell) { return printSheet()->range(cell).value().asText(); }

    void select(const QString& range) { vouchers().range(range).select(); }

    embedded::EmbeddedApplication application_;
    // Points at a workbook that application_ holds; it has to be set anew whenever a test closes
    // and reopens the file.
    spreadsheet::Workbook* workbook_ = nullptr;
    spreadsheet::CellBlock block_;
    lanhe::Session session_;
    // Declared before sink_, which is bound to it: members are built in this order and destroyed
    // in reverse, so the list outlives the sink.
    ui::RecordingMessages messages_;
    ui::ScopedMessageSink sink_;
};

TEST_F(VoucherPrintSheetTest, ThePreviewFillsTheBlocksAndCutsTheSheetAfterTheLast) {
    // The six lines of 记-1 fill rows 3 to 8 and the single line of 记-2 is row 9. At five lines to
    // a block that takes two blocks and one.
    makeAccountSet({{1, u"记-1", 6}, {1, u"记-2", 1}}, 1,
                   {{QStringLiteral("C11"), text(u"张主管")}, {QStringLiteral("C15"), text(u"钱制单")}});
    // The selection starts at the second line of 记-1, yet 摘要1 is expected in A6: a voucher touched
    // by the selection prints whole.
    select(QStringLiteral("C4:C9"));  // inside 记-1 down to the one line of 记-2
    // Another sheet in front at the click: the selection on 凭证表 still counts.
    workbook_->sheetNamed(QStringLiteral("科目设置表")).activate();
    const VoucherPrintResult result = runVoucherPrintPreview(session_, {});
    ASSERT_EQ(result.outcome, VoucherPrintOutcome::Built) << messages_.texts().join(u'\n').toStdString();
    // Six lines need two pages, five and one, and 记-2 adds a third.
    EXPECT_EQ(result.pageCount, 3);
    ASSERT_NE(printSheet(), nullptr);
    EXPECT_TRUE(printSheet()->isActive());
    // The copy is placed directly in front of 凭证表.
    EXPECT_EQ(printSheet()->index(), vouchers().index() - 1);
    EXPECT_EQ(workbook_->findSheet(QStringLiteral("凭证打印模板"))->visibility(),
              spreadsheet::SheetVisibility::Hidden);

    EXPECT_EQ(at(QStringLiteral("C3")), QStringLiteral("2024  年  1  月  9  日"));
    EXPECT_EQ(at(QStringLiteral("A4")), QStringLiteral("核算单位：  测试单位"));
    EXPECT_EQ(at(QStringLiteral("F4")), QStringLiteral("凭证号： 记-1 - 1/2"));
    // Blocks are 15 rows high, so F4 of the first block recurs at F19 and F34, and line cell A6 at
    // A21.
    EXPECT_EQ(at(QStringLiteral("F19")), QStringLiteral("凭证号： 记-1 - 2/2"));
    EXPECT_EQ(at(QStringLiteral("A6")), QStringLiteral("摘要1"));
    EXPECT_EQ(at(QStringLiteral("B10")), QStringLiteral("库存现金"));
    EXPECT_EQ(at(QStringLiteral("E10")), QStringLiteral("5"));
    EXPECT_EQ(at(QStringLiteral("A21")), QStringLiteral("摘要6"));
    EXPECT_EQ(at(QStringLiteral("A11")), QStringLiteral("附单据数      张 "));
    // Totals of the six lines on the second page; the first keeps the template's sum of its own lines.
    EXPECT_EQ(at(QStringLiteral("E26")), QStringLiteral("21"));
    EXPECT_EQ(at(QStringLiteral("F26")), QStringLiteral("10.5"));
    // A formula here shows that the total was left alone on a page that is not the voucher's last.
    EXPECT_TRUE(printSheet()->range(QStringLiteral("E11")).hasFormula());
    EXPECT_EQ(at(QStringLiteral("A12")),
              QStringLiteral("  财务主管：张主管     记账：           复核：           出纳：      "
                             "     制单：钱制单"));
    EXPECT_EQ(at(QStringLiteral("F34")), QStringLiteral("凭证号： 记-2 - 1/1"));
    // Three blocks of 15 rows, columns A to F. The used range ends at row 45 as well, so no empty
    // template blocks trail behind.
    EXPECT_EQ(printSheet()->pageSetup().printArea(), (spreadsheet::RangeAddress{1, 1, 45, 6}));
    EXPECT_EQ(printSheet()->usedRange().lastRow(), 45);
    // Column H lies outside the print area, so the tip is seen on screen but not on paper.
    EXPECT_EQ(at(QStringLiteral("H15")), TemplateChoiceTip);
    EXPECT_EQ(at(QStringLiteral("F2")), BrandText);
    // The application switches have to be on again when the run returns, or the user's workbook
    // would stay silent or frozen.
    EXPECT_TRUE(application_.displayAlerts());
    EXPECT_TRUE(application_.screenUpdating());
    EXPECT_TRUE(application_.enableEvents());
}

TEST_F(VoucherPrintSheetTest, ForeignCurrencyBlocksGetTheirOwnColumnD) {
    // This form takes eight lines to a block, so nine lines spill into a second one and both
    // blocks can be checked.
    makeAccountSet({{1, u"记-1", 9}}, 3);
    vouchers().range(QStringLiteral("H4")).setValue(88.5);
    select(QStringLiteral("A3"));
    ASSERT_EQ(runVoucherPrintPreview(session_, {}).outcome, VoucherPrintOutcome::Built);
    // Blocks are 18 rows high: heading in row top+5, lines in top+6 to top+13, totals in top+14.
    for (const int top : {0, 18}) {
        EXPECT_EQ(printSheet()->cell(top + 5, 4).value(), text(u"外币"));
        // From row 14 the offsets -8 to -1 reach rows 6 to 13, exactly the eight lines; the
        // relative form is the same in both blocks.
        EXPECT_EQ(printSheet()->cell(top + 14, 4).formulaR1C1(), QStringLiteral("=SUM(R[-8]C:R[-1]C)"));
        // B and C are merged on the line rows, which leaves column D to the foreign amount.
        EXPECT_EQ(printSheet()->formatting().mergeArea({top + 7, 2}),
                  (spreadsheet::RangeAddress{top + 7, 2, top + 7, 3}));
    }
    // Row 4 of 凭证表 is the voucher's second line, so its foreign amount lands in row 7, beside that
    // line's debit of 2.
    EXPECT_EQ(printSheet()->cell(7, 4).value(), number(88.5));
    EXPECT_EQ(printSheet()->cell(7, 5).value(), number(2));
}

// The text a printed page shows of a cell: what the cell's font, as the page painter resolves it on this
// desktop, fits into the printed column; a number too wide for it turns into "###".
QString printedText(embedded::EmbeddedWorksheet& sheet, int row, int column) {
    const embedded::PagePlan plan = embedded::viewer::printablePlan(sheet);
    // Widths are stored from the plan's first printed column on, hence the subtraction. A column
    // outside the plan makes at() throw instead of reading a wrong width.
    const double points = plan.columns.widths.at(static_cast<std::size_t>(column - plan.columns.first));
    const int textPixels = embedded::viewer::pointsToPixels(points) - 6;  // the cell's margins
    const QFont font =
        embedded::viewer::lookOf(sheet.formatting().format({row, column}), embedded::viewer::ThemeColors())
            .font;
    const spreadsheet::CellValue value = sheet.cell(row, column).value();
    // The number flag matters because only a number too wide for its column turns into ###; the
    // caller compares the result with the cell's full text.
    return embedded::viewer::textThatFits(sheet.cell(row, column).text(), value.isNumber(), font, textPixels);
}

// The words of a PDF page as text.
QString pdfText(const QString& pdf) {
    QProcess process;
    // The final dash sends the text to standard output, and -layout keeps the columns side by
    // side. If the tool cannot be started, the result is an empty string and the caller's search
    // for the amounts fails.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A foreign-currency voucher and a quantity voucher, read back from the saved file: column D keeps the
// form's hairlines and font under the comma style, and what is written there, a foreign amount in the
// millions and its sum in bold among it, prints whole in the column at the form's font, on the page too.
TEST_F(VoucherPrintSheetTest, ForeignAndQuantityFiguresKeepTheFormAndFitColumnD) {
    for (const int style : {1, 3}) {
        SCOPED_TRACE(style);
        makeAccountSet({{1, u"记-1", 2}, {1, u"记-2", 2}}, style);
        // Rows 3 and 4 are 记-1, with foreign amounts in H and I; rows 5 and 6 are 记-2, with
        // quantities in J and K and the unit price in L.
        vouchers().range(QStringLiteral("H3")).setValue(1234567.89);
        vouchers().range(QStringLiteral("I4")).setValue(3000);
        vouchers().range(QStringLiteral("J5")).setValue(10);
        vouchers().range(QStringLiteral("L5")).setValue(5650);
        vouchers().range(QStringLiteral("K6")).setValue(1500.5);
        vouchers().range(QStringLiteral("L6")).setValue(3.25);
        workbook_->sheetNamed(QStringLiteral("科目设置表"))
            .range(QStringLiteral("L3"))
            .setValue(QStringLiteral("个"));
        QTemporaryDir before;
        // Saving, closing and reopening makes the run work on an account set loaded from a file
        // and not on the cells just written in memory.
        workbook_->saveAs(before.filePath(QStringLiteral("before%1.xlsx").arg(style)));
        workbook_->close(false);
        workbook_ = application_.open(before.filePath(QStringLiteral("before%1.xlsx").arg(style)));
        workbook_->activate();
        // The workbook was replaced by the reopened one, so the session is registered again before
        // the run.
        lanhe::testing::registerSpreadsheet(session_, application_);
        select(QStringLiteral("A3:A6"));
        ASSERT_EQ(runVoucherPrintPreview(session_, {}).outcome, VoucherPrintOutcome::Built);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("printed%1.xlsx").arg(style));
        workbook_->saveAs(path);
        // A second application opens the saved result, so the checks below see what the file holds
        // and not what the first application still has in memory.
        embedded::EmbeddedApplication reader;
        Worksheet& printed = reader.open(path)->sheetNamed(QStringLiteral("凭证打印"));

        const PaperStyle paper = paperStyle(style);
        const int n = paper.linesPerBlock;
        const int second = paper.blockHeight;  // the quantity voucher's block starts below the first
        // I4 is the second line of the first voucher and so falls on row 7. The comma style turns
        // 3000 into 3,000.00.
        EXPECT_EQ(printed.range(QStringLiteral("D7")).text().trimmed(), QStringLiteral("3,000.00"));
        // A quantity line shows quantity, unit and price as one text: J5 = 10 and L5 = 5650 give
        // 10个*5650. Column K works the same way for the line below.
        EXPECT_EQ(printed.cell(second + 6, 4).value(), text(u"10个*5650"));
        EXPECT_EQ(printed.cell(second + 7, 4).value(), text(u"1500.5个*3.25"));
        // The page-painter helpers need the embedded sheet type; a cast to a reference throws if
        // the sheet is of another kind.
        auto& printedSheet = dynamic_cast<embedded::EmbeddedWorksheet&>(printed);
        for (const int top : {0, second}) {
            // Runs from the heading in top+5 over the n lines to the totals row top+n+6, whose
            // bottom edge is left out of the hairline check.
            for (int row = top + 5; row <= top + n + 6; ++row) {
                SCOPED_TRACE(row);
                const spreadsheet::CellFormat format = printed.formatting().format({row, 4});
                EXPECT_EQ(format.fontName, QStringLiteral("宋体"));
                EXPECT_EQ(format.fontSize, row == top + 5 ? 11 : 10);
                using spreadsheet::BorderEdge;
                using spreadsheet::BorderWeight;
                EXPECT_NE(format.borders[static_cast<int>(BorderEdge::Left)].weight, BorderWeight::None);
                EXPECT_NE(format.borders[static_cast<int>(BorderEdge::Right)].weight, BorderWeight::None);
                if (row < top + n + 6) {
                    EXPECT_EQ(format.borders[static_cast<int>(BorderEdge::Bottom)].weight,
                              BorderWeight::Hairline);
                }
                // Only the first block holds numbers in column D; the second holds texts, and row
                // top+5 is the heading.
                if (top == 0 && row > top + 5) {
                    EXPECT_TRUE(format.numberFormat.contains(QStringLiteral("#,##0.00")))
                        << format.numberFormat.toStdString();
                }
                const QString shown = printed.cell(row, 4).text();
                // Equal texts mean the whole figure fits the printed column; a figure that does
                // not fit comes back as ###.
                EXPECT_EQ(printedText(printedSheet, row, 4).toStdString(), shown.toStdString());
            }
        }
        const QString pdf = folder.filePath(QStringLiteral("printed%1.pdf").arg(style));
        embedded::viewer::printSheetToPdf(printed, pdf);
        const QString page = pdfText(pdf);
        // The line and its sum, 1,234,567.89 + 3,000.00 = 1,237,567.89, must both appear in full
        // on the page itself.
        EXPECT_TRUE(page.contains(QStringLiteral("1,234,567.89")) &&
                    page.contains(QStringLiteral("1,237,567.89")))
            << page.toStdString();
        // A single # on the page would mean that some number was too wide for its column.
        EXPECT_FALSE(page.contains(QLatin1Char('#'))) << page.toStdString();
        EXPECT_NEAR(printed.cell(n + 6, 4).value().toNumber(), 1237567.89, 1e-9)
            << "the sum of the foreign amounts";
    }
}

TEST_F(VoucherPrintSheetTest, StyleSevenBreaksAfterEveryBlockAndTheBrandCanGo) {
    // Three vouchers of one line each give three blocks, and the 1 in C17 takes the brand text
    // away.
    makeAccountSet({{1, u"记-1", 1}, {1, u"记-2", 1}, {1, u"记-3", 1}}, 7,
                   {{QStringLiteral("C17"), number(1)}});
    select(QStringLiteral("A3:A5"));
    ASSERT_EQ(runVoucherPrintPreview(session_, {}).outcome, VoucherPrintOutcome::Built);
    // A manual break is listed under the row that begins the next page: with blocks of 15 rows, 16
    // and 31.
    const std::vector<int> breaks = printSheet()->pageSetup().manualRowBreaks();
    for (const int row : {16, 31})
        EXPECT_NE(std::find(breaks.begin(), breaks.end(), row), breaks.end()) << row;
    EXPECT_EQ(at(QStringLiteral("F2")), QString());
    EXPECT_EQ(at(QStringLiteral("A1")), QStringLiteral("记  账  凭  证"));

    // The one-click print keeps the template's own page setup: no break after every block.
    EXPECT_EQ(runVoucherPrintOut(session_, {}).outcome, VoucherPrintOutcome::NotPrinted);
    const std::vector<int> plain = printSheet()->pageSetup().manualRowBreaks();
    EXPECT_EQ(std::find(plain.begin(), plain.end(), 16), plain.end());
    EXPECT_EQ(at(QStringLiteral("F2")), QString());
}

TEST_F(VoucherPrintSheetTest, NoDataLeavesTheFirstEmptyBlock) {
    makeAccountSet({{1, u"记-1", 2}});
    // Covers only the title and heading rows, so no voucher line is selected.
    select(QStringLiteral("A1:B2"));
    EXPECT_EQ(runVoucherPrintPreview(session_, {}).outcome, VoucherPrintOutcome::NoData);
    EXPECT_EQ(messages_.texts(), QStringList{noSelectedVouchersMessage()});
    ASSERT_NE(printSheet(), nullptr);
    // One block of 15 rows remains instead of the template's full length.
    EXPECT_EQ(printSheet()->usedRange().lastRow(), 15);
}

TEST_F(VoucherPrintSheetTest, AGapInTheVouchersIsToldAndNothingIsPrinted) {
    makeAccountSet({{1, u"记-1", 2}, {1, u"记-2", 2}});
    // Row 5 is the first line of 记-2. With its date gone, the row below still holds a voucher,
    // which is what counts as a gap.
    vouchers().range(QStringLiteral("A5:U5")).clearContents();
    select(QStringLiteral("A3:A6"));
    EXPECT_EQ(runVoucherPrintPreview(session_, {}).outcome, VoucherPrintOutcome::NotRun);
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(
        messages_.texts().value(0).contains(u"【凭证表】第 5 行的日期（A 列）是空的，而第 6 行起还有凭证"))
        << messages_.texts().value(0).toStdString();
    // Null shows that the gap is found before any template copy is made.
    EXPECT_EQ(printSheet(), nullptr);
}

TEST_F(VoucherPrintSheetTest, TheLongSelectionQuestionCanStopThePreview) {
    // 210 lines fill rows 3 to 212, enough to bring up the question about long selections.
    makeAccountSet({{1, u"记-1", 150}, {1, u"记-2", 60}});
    select(QStringLiteral("A3:A212"));
    // The answer has to be queued before the run, since the run asks while it is executing.
    messages_.scriptAnswer(ui::Answer::Cancel);
    EXPECT_EQ(runVoucherPrintPreview(session_, {}).outcome, VoucherPrintOutcome::Cancelled);
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_EQ(messages_.messages()[0].text, longSelectionQuestion());
    EXPECT_EQ(messages_.messages()[0].buttons, ui::Buttons::OkCancel);
    // The question comes after the template was copied but before it is filled, so cancelling
    // leaves a blank print sheet.
    EXPECT_EQ(at(QStringLiteral("F4")), QString());  // the template's copy, unfilled

    messages_.clear();
    messages_.scriptAnswer(ui::Answer::Ok);
    // 150 lines make 30 pages and 60 make 12, together 42.
    EXPECT_EQ(runVoucherPrintPreview(session_, {}).pageCount, 42);
    EXPECT_EQ(at(QStringLiteral("H15")), QString());  // 200 used rows or more: no tip
}

TEST_F(VoucherPrintSheetTest, TheOneClickPrintRefusesTitleRowsAndLongSelections) {
    makeAccountSet({{1, u"记-1", 150}, {1, u"记-2", 60}});
    // Rows 3 to 5 do hold voucher lines, but the one-click print refuses the whole selection
    // because it reaches into the title rows.
    select(QStringLiteral("A1:A5"));
    EXPECT_EQ(runVoucherPrintOut(session_, {}).outcome, VoucherPrintOutcome::NoData);
    select(QStringLiteral("A3:A212"));
    // Where the preview asks, the one-click print only tells and stops, so no answer is scripted.
    // The messages of both runs are compared together, in order.
    EXPECT_EQ(runVoucherPrintOut(session_, {}).outcome, VoucherPrintOutcome::Cancelled);
    EXPECT_EQ(messages_.texts(), (QStringList{noSelectedVouchersMessage(), longSelectionRefusal()}));
    EXPECT_TRUE(vouchers().isActive());
}

TEST_F(VoucherPrintSheetTest, WithoutAPrinterTheOneClickPrintSaysSoAndOffersPdf) {
    makeAccountSet({{1, u"记-1", 2}});
    vouchers().range(QStringLiteral("J3")).setValue(4);  // a quantity: printed plain all the same
    select(QStringLiteral("A3"));
    Worksheet* offered = nullptr;
    messages_.scriptAnswer(ui::Answer::Yes);
    // The callback captures a local by reference, which holds because it is called while the run
    // is still going on.
    const VoucherPrintResult result =
        runVoucherPrintOut(session_, {.foldAwayPanel = {}, .saveAsPdf = [&](Worksheet& sheet) {
                                          offered = &sheet;
                                          return true;
                                      }});
    // Saving as PDF succeeded, but the outcome still says that nothing went to a printer.
    EXPECT_EQ(result.outcome, VoucherPrintOutcome::NotPrinted);
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_TRUE(messages_.messages()[0].text.contains(QStringLiteral("PDF")));
    EXPECT_EQ(messages_.messages()[0].buttons, ui::Buttons::YesNo);
    // The sheet offered for the PDF is the print sheet itself, and it is still in the workbook
    // after the run.
    EXPECT_EQ(offered, printSheet());
    EXPECT_TRUE(vouchers().isActive());
    // No heading is written over column D, although the line has a quantity.
    EXPECT_EQ(printSheet()->cell(5, 4).value(), CellValue());
    EXPECT_EQ(printSheet()->usedRange().lastRow(), 15);
}

TEST_F(VoucherPrintSheetTest, AFailedBuildLeavesNoHalfBuiltSheetAndRestoresTheSwitches) {
    makeAccountSet({{1, u"记-1", 2}}, 2);  // C22 asks for 凭证打印模板02, but the workbook holds 01's only
    // Points the run at style 4 while the workbook has only the template of style 2, so the build
    // fails before there is anything to copy.
    workbook_->sheetNamed(QStringLiteral("账套基础信息表")).range(QStringLiteral("C22")).setValue(4);
    select(QStringLiteral("A3"));
    EXPECT_EQ(runVoucherPrintPreview(session_, {}).outcome, VoucherPrintOutcome::NotRun);
    EXPECT_EQ(printSheet(), nullptr);
    ASSERT_EQ(messages_.messages().size(), 1u);
    // The message names the template that was looked for, so the user can tell which sheet is
    // absent.
    EXPECT_TRUE(messages_.messages()[0].text.contains(QStringLiteral("凭证打印模板04")));
    EXPECT_TRUE(application_.displayAlerts());
    EXPECT_TRUE(application_.screenUpdating());
    EXPECT_TRUE(application_.enableEvents());

    // A template that refuses writing (protected) fails half-way: the half-filled copy goes again.
    messages_.clear();
    workbook_->sheetNamed(QStringLiteral("账套基础信息表")).range(QStringLiteral("C22")).setValue(2);
    workbook_->sheetNamed(QStringLiteral("凭证打印模板02")).protection().protect(QStringLiteral("x"));
    EXPECT_EQ(runVoucherPrintPreview(session_, {}).outcome, VoucherPrintOutcome::NotRun);
    // Null here means that the copy made before the failure was removed again.
    EXPECT_EQ(printSheet(), nullptr);
    EXPECT_EQ(messages_.messages().size(), 1u);
    EXPECT_TRUE(application_.screenUpdating());
}

}  // namespace
}  // namespace vouchers
