// The sheet "明细账" of the three-column detail ledger and of the general ledger, written on a copy of the
// template: its cells, the look copied down, the marked rows, the print area, the tips, the quick-jump list
// and the place and selection it is left with.
#include "ledger_workbook.h"
#include "ledgers/ledger_sheet_format.h"
#include "ledgers/ledger_sheet_layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace ledgers::testing {
namespace {

using spreadsheet::RangeAddress;
using ::testing::ElementsAre;
namespace layout = sheet_layout;

std::string marked(const char* word) {
    return std::string(20, ' ') + word;
}

const std::vector<ChartRow> kChart = {
    {.code = 1002, .name = "银行存款", .p = 1000},
    {.code = 100201, .name = "工商银行", .p = 1000},
    {.code = 6001, .name = "主营业务收入", .direction = "贷"},
};

// The worked example: an opening of 1000, January 5 debit 200, February 10 credit 1200, February 20 debit 50.
const std::vector<VoucherLine> kWorkedExample = {
    {.date = "2024-01-05", .code = 100201, .debit = 200, .summary = "收货款", .number = "记-1"},
    {.date = "2024-02-10", .code = 100201, .credit = 1200, .summary = "付货款", .number = "记-2"},
    {.date = "2024-02-20", .code = 100201, .debit = 50, .summary = "利息", .number = "记-3"},
};

bool filled(spreadsheet::Worksheet& sheet, int row, int column) {
    const spreadsheet::CellFormat format = sheet.formatting().format({row, column});
    return format.fillColor == layout::MarkedRowFill;
}

TEST(LedgerSheet, DetailLedgerOfTheWorkedExample) {
    const Book book(kChart, kWorkedExample);
    LedgerWorkbook workbook(book);
    spreadsheet::Worksheet& sheet = workbook.build(request(book, "100201"));

    EXPECT_EQ(sheet.name(), QStringLiteral("明细账"));
    EXPECT_THAT(rowTexts(sheet, {6, 1, 14, 8}),
                ElementsAre("2024-01|1||" + marked("期初余额") + "|||借|1000",      //
                            "2024-01|5|记-1|收货款|200||借|1200",                   //
                            "2024-01|||" + marked("本月合计") + "|200|0|借|1200",   //
                            "2024-01|||" + marked("本年累计") + "|200|0|借|1200",   //
                            "2024-02|10|记-2|付货款||1200|平|0",                    //
                            "2024-02|20|记-3|利息|50||借|50",                       //
                            "2024-02|||" + marked("本月合计") + "|50|1200|借|50",   //
                            "2024-02|||" + marked("本年累计") + "|250|1200|借|50",  //
                            "|||||||"));
    EXPECT_EQ(cellText(sheet, 1, 1), "银行存款  明细账");
    EXPECT_EQ(cellText(sheet, 2, 1), "核算单位： 澜禾商贸");
    EXPECT_EQ(cellText(sheet, 3, 1), "科目名称：    100201  银行存款-工商银行");
    EXPECT_EQ(cellText(sheet, 3, 5), "期间： 2024年1月 至 2024年2月");
    EXPECT_EQ(cellText(sheet, 4, 1), "2024年");
    // The key columns went; the template's captions of A to H stay.
    EXPECT_EQ(cellText(sheet, 5, 9), "");
    EXPECT_EQ(cellText(sheet, 4, 5), "借方");
    EXPECT_EQ(cellText(sheet, 4, 8), "余额");

    // Opening and total rows take the fill across A to H; voucher lines keep the template's look.
    for (const int row : {6, 8, 9, 12, 13}) {
        EXPECT_TRUE(filled(sheet, row, 1)) << row;
        EXPECT_TRUE(filled(sheet, row, 8)) << row;
        EXPECT_FALSE(filled(sheet, row, 9)) << row;
    }
    for (const int row : {7, 10, 11})
        EXPECT_FALSE(filled(sheet, row, 1)) << row;

    // A small account set's full-range detail ledger carries the tips in L7 to L11.
    EXPECT_EQ(cellText(sheet, 7, 12), "   小提示:");
    EXPECT_EQ(cellText(sheet, 11, 12), "   可以在生成其他明细账前，先修改下当前明细账工作表名称即可。");
    EXPECT_EQ(sheet.formatting().format({8, 12}).fontColor, spreadsheet::Color::fromTheme(6)) << "accent 3";
    EXPECT_EQ(cellText(sheet, 4, 11), "") << "no quick-jump list for a short ledger";

    // Left selected at A6, after the voucher sheet that was active; the template hidden again, no working
    // copy left.
    EXPECT_TRUE(sheet.isActive());
    ASSERT_TRUE(workbook.application.selection());
    EXPECT_EQ(workbook.application.selection()->address(), (RangeAddress{6, 1, 6, 1}));
    EXPECT_EQ(sheet.index(), 2);
    EXPECT_EQ(workbook.sheet(QStringLiteral("明细账模板")).visibility(),
              spreadsheet::SheetVisibility::Hidden);
    EXPECT_EQ(workbook.sheetNames().filter(QStringLiteral("生成中")), QStringList());
    // The template's print setup comes with the copy.
    EXPECT_EQ(sheet.pageSetup().titleRows(), (spreadsheet::TitleRows{1, 5}));
    EXPECT_EQ(sheet.pageSetup().layout().fitToPages, (spreadsheet::FitToPages{1, 0}));
}

struct PrintAreaCase {
    const char* name;
    int voucherLines;  // in one month, after the opening: the ledger has lines + 3 rows
    int lastPrintRow;
    bool formatsCopied;
};

class LedgerPrintAreas : public ::testing::TestWithParam<PrintAreaCase> {};

TEST_P(LedgerPrintAreas, PrintAreaAndTheLookBelowTheTemplate) {
    std::vector<VoucherLine> lines;
    for (int line = 0; line < GetParam().voucherLines; ++line)
        lines.push_back({.date = "2024-03-05", .code = 1002, .debit = 1});
    const Book book(kChart,
                    lines.empty() ? std::vector<VoucherLine>{{.date = "2024-03-05", .code = 6001}} : lines);
    LedgerWorkbook workbook(book);
    spreadsheet::Worksheet& sheet = workbook.build(request(book, "1002"));

    const int ledgerRows = lines.empty() ? 1 : GetParam().voucherLines + 3;
    const int lastRow = layout::FirstLedgerRow + ledgerRows - 1;
    EXPECT_EQ(sheet.pageSetup().printArea(), (RangeAddress{1, 1, GetParam().lastPrintRow, 8}));
    const spreadsheet::CellFormat model = sheet.formatting().format({layout::ModelFormatRow, 5});
    if (GetParam().formatsCopied) {
        // Row 10's look reaches 20 rows past the last ledger row, and no further.
        EXPECT_EQ(sheet.formatting().format({lastRow + 20, 5}).numberFormat, model.numberFormat);
        EXPECT_EQ(sheet.formatting().format({lastRow + 20, 8}).borders, model.borders);
        EXPECT_NE(sheet.formatting().format({lastRow + 21, 5}).borders, model.borders);
    } else {
        EXPECT_NE(sheet.formatting().format({16, 5}).borders, model.borders);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LedgerPrintAreas,
                         ::testing::Values(PrintAreaCase{"OnlyTheOpeningRow", 0, 21, false},
                                           PrintAreaCase{"ElevenRowsReachRow16", 8, 21, true},
                                           PrintAreaCase{"LastRowThirty", 22, 30, true},
                                           PrintAreaCase{"ThirtyRows", 27, 35, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A gap hid the lines below it from the other reports while the ledger still showed them, and a line
// dated 9999-12-31 among the lines of 2024 showed as "9999-12" inside a ledger of 2024: every ledger now
// keeps the date rule of the voucher sheet and stops with the row.
TEST(LedgerSheet, AGapOrADateOutOfOrderStopsTheLedgerWithItsRows) {
    struct Case {
        const char* name;
        std::function<void(Book&)> spoil;
        const char16_t* message;
    };
    const std::vector<Case> cases = {
        {"an emptied row",
         [](Book& book) {
             for (int column = 1; column <= book.vouchers.columns(); ++column)
                 book.vouchers.at(4, column) = {};
         },
         u"提示：【凭证表】第 4 行的日期（A 列）是空的，而第 5 行起还有凭证。"},
        {"the last day a cell shows between two lines of 2024",
         [](Book& book) { book.vouchers.at(4, 1) = spreadsheet::CellValue::number(2958465); },
         u"【凭证表】第 5 行 A 列的日期（2024年2月）早于第 4 行的日期（9999年12月）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Book book(kChart, kWorkedExample);
        c.spoil(book);
        LedgerWorkbook workbook(book);
        const LedgerSheetOutcome outcome =
            buildLedgerSheet(*workbook.workbook, workbook.job(request(book, "100201")));
        EXPECT_TRUE(outcome.failure.contains(QString::fromUtf16(c.message))) << outcome.failure.toStdString();
        EXPECT_EQ(workbook.workbook->findSheet(QStringLiteral("明细账")), nullptr);
    }
}

TEST(LedgerSheet, GeneralLedgerKeepsTheOpeningAndTotalRowsByTheirKind) {
    // A line without a voucher number is still a voucher line and stays out of the general ledger.
    std::vector<VoucherLine> lines = kWorkedExample;
    lines[1].number = Cell();
    const Book book(kChart, lines);
    LedgerWorkbook workbook(book);
    LedgerRequest ask = request(book, "100201");
    ask.type = LedgerType::General;
    spreadsheet::Worksheet& sheet = workbook.build(ask);

    EXPECT_THAT(rowTexts(sheet, {6, 1, 11, 8}),
                ElementsAre("2024-01|1||" + marked("期初余额") + "|||借|1000",
                            "2024-01|||" + marked("本月合计") + "|200|0|借|1200",
                            "2024-01|||" + marked("本年累计") + "|200|0|借|1200",
                            "2024-02|||" + marked("本月合计") + "|50|1200|借|50",
                            "2024-02|||" + marked("本年累计") + "|250|1200|借|50", "|||||||"));
    EXPECT_EQ(cellText(sheet, 1, 1), "银行存款  总分类账");
    EXPECT_FALSE(filled(sheet, 6, 1)) << "a general ledger is all totals and stays unmarked";
    EXPECT_EQ(cellText(sheet, 7, 12), "") << "no tips on a general ledger";
    EXPECT_EQ(sheet.pageSetup().printArea(), (RangeAddress{1, 1, 21, 8}));
}

TEST(LedgerSheet, PartialRangeBringsTheBalanceForward) {
    // The start year 2024 has no line of the account, the years before it do: the ledger opens with the
    // balance carried forward.
    const Book book(kChart, {{.date = "2022-04-05", .code = 1002, .debit = 300},
                             {.date = "2023-06-07", .code = 1002, .credit = 100},
                             {.date = "2025-03-01", .code = 6001, .credit = 1}});
    LedgerWorkbook workbook(book);
    LedgerRequest ask = request(book, "1002");
    ask.years = {2024, 2024};
    spreadsheet::Worksheet& sheet = workbook.build(ask);

    EXPECT_THAT(rowTexts(sheet, {6, 1, 7, 8}),
                ElementsAre("2024-01|1||" + marked("期初余额") + "|||借|1200", "|||||||"));
    EXPECT_EQ(cellText(sheet, 3, 5), "期间： 2024年1月 至 2024年12月");
    EXPECT_EQ(cellText(sheet, 4, 1), "2024年");
    EXPECT_EQ(cellText(sheet, 7, 12), "") << "a partial range carries no tips";
}

TEST(LedgerSheet, TipsOnlyForSmallChartsAndOutsideTheExport) {
    std::vector<ChartRow> bigChart = kChart;
    for (int code = 0; code < 200; ++code)
        bigChart.push_back({.code = 660200 + code, .name = "费用"});
    const Book small(kChart, kWorkedExample);
    const Book big(bigChart, kWorkedExample);
    struct Case {
        const Book* book;
        bool exporting;
        bool tips;
    };
    for (const Case& c : {Case{&small, false, true}, Case{&small, true, false}, Case{&big, false, false}}) {
        LedgerWorkbook workbook(*c.book);
        LedgerSheetJob job = workbook.job(request(*c.book, "100201"));
        job.exportingAllLedgers = c.exporting;
        ASSERT_TRUE(buildLedgerSheet(*workbook.workbook, job));
        EXPECT_EQ(cellText(workbook.sheet(QStringLiteral("明细账")), 7, 12).empty(), !c.tips)
            << c.exporting << " " << c.book->chart.rows();
    }
}

TEST(LedgerSheet, QuickJumpListOfALongDetailLedger) {
    // 45 ledger rows reach sheet row 50: January 40 lines, February 1 line, and their totals.
    std::vector<VoucherLine> lines;
    for (int line = 0; line < 40; ++line)
        lines.push_back({.date = "2024-01-10", .code = 6001, .credit = 1});
    lines.push_back({.date = "2024-02-10", .code = 6001, .credit = 1});
    const Book book(kChart, lines);

    struct Case {
        const char* name;
        int dropLines;  // fewer lines: the ledger ends above row 50
        LedgerType type;
        bool exporting;
        bool list;
    };
    for (const Case& c : {Case{"long detail", 0, LedgerType::Detail, false, true},
                          Case{"one row short", 1, LedgerType::Detail, false, false},
                          Case{"general", 0, LedgerType::General, false, false},
                          Case{"export", 0, LedgerType::Detail, true, false}}) {
        SCOPED_TRACE(c.name);
        std::vector<VoucherLine> used(lines.begin() + c.dropLines, lines.end());
        const Book shorter(kChart, used);
        LedgerWorkbook workbook(shorter);
        LedgerSheetJob job = workbook.job(request(shorter, "6001"));
        job.request.type = c.type;
        job.exportingAllLedgers = c.exporting;
        ASSERT_TRUE(buildLedgerSheet(*workbook.workbook, job));
        spreadsheet::Worksheet& sheet = workbook.sheet(QStringLiteral("明细账"));
        if (!c.list) {
            EXPECT_EQ(cellText(sheet, 4, 11), "");
            continue;
        }
        EXPECT_THAT(rowTexts(sheet, {4, 11, 8, 11}),
                    ElementsAre("快速直达", "2024-01", "2024-02", "最 后", ""));
        // January's rows run from 6 to 47 (40 lines and two totals); February begins at 48.
        EXPECT_EQ(cellText(sheet, 48, 1), "2024-02");
        // Each entry leads to the first row of its month, the last one to the row after the ledger.
        std::vector<std::pair<QString, QString>> links;
        for (const spreadsheet::Hyperlink& link : sheet.objects().hyperlinks())
            links.emplace_back(spreadsheet::a1(link.anchor), link.address + "|" + link.subAddress);
        EXPECT_THAT(links, ElementsAre(std::pair{QString("K5"), QString("|明细账!A6")},
                                       std::pair{QString("K6"), QString("|明细账!A48")},
                                       std::pair{QString("K7"), QString("|明细账!A51")}));
        EXPECT_TRUE(filled(sheet, 4, 11));
        EXPECT_EQ(sheet.formatting().format({7, 11}).horizontal, spreadsheet::HorizontalAlignment::Center);
    }
}

TEST(LedgerSheet, LastPrintedPageIsTrimmedOnlyWhenItBeginsPastTheLedger) {
    for (const bool emptyPage : {true, false}) {
        SCOPED_TRACE(emptyPage ? "last page begins past the ledger" : "last page begins on a ledger row");
        embedded::EmbeddedApplication application;
        spreadsheet::Worksheet& sheet = *application.addWorkbook()->sheet(1);
        for (int row = 1; row <= 40; ++row)
            sheet.cell(row, 2).setValue(row);
        for (int row = 1; row <= (emptyPage ? 29 : 30); ++row)
            sheet.cell(row, 1).setValue(QStringLiteral("2024-01"));
        sheet.pageSetup().setPrintArea({1, 1, 40, 8});
        sheet.pageSetup().addRowBreak(30);

        trimTrailingEmptyPage(sheet);
        // Rows 30 to 60 go as one page; row 31's marker would now stand in row 30.
        EXPECT_EQ(cellText(sheet, 30, 2), emptyPage ? "" : "30");
        EXPECT_EQ(cellText(sheet, 29, 2), "29");
    }
}

}  // namespace
}  // namespace ledgers::testing
