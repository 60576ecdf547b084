// Faults in the chart and the voucher sheet that stop an income statement, each told with the sheet, row
// and column to mend; and the data the walk passes over without a word.

#include <gtest/gtest.h>

#include <functional>

#include "statements/income_computation.h"
#include "statements/statement_fixture.h"

namespace statements {
namespace {

using testing::Account;
using testing::Line;
using workbook::StandardCode;

// Spoils small sets of books, runs computeIncomeStatement on them and checks which sheet, row and
// column the returned error names. chart() and sale() give the intact books; a test changes a cell
// or a line, and errorOf runs the form and hands back the error for checking. Other tests do the
// opposite: they leave a fault where the chosen form does not look and require the statement to
// succeed. In both blocks the data begins in row 3, so entry i of a list stands in row i + 3.
QDate day(int year, int month) {
    return QDate(year, month, 15);
}

std::vector<Account> chart() {
    return {
        {"1002", "银行存款", "资产类", "借", 1, 1, 1},
        {"5001", "主营业务收入", "损益类", "贷", 1, 1, 1, 1},
        {"5602", "管理费用", "损益类", "借", 5, 7, 14, 5},
    };
}

// A balanced voucher of two lines on the 15th, 100 debited to the bank and credited to income.
// Each sale() appended takes the next two rows.
std::vector<Line> sale(int year, int month, const QString& number = QStringLiteral("记-1")) {
    return {{day(year, month), number, "1002", "银行存款", 100, 0},
            {day(year, month), number, "5001", "主营业务收入", 0, 100}};
}

workbook::DataError errorOf(const spreadsheet::CellBlock& chartBlock, const spreadsheet::CellBlock& vouchers,
                            StatementBuilder builder,
                            const lanhe::ReportPeriod& period = lanhe::monthPeriod(2024, 6)) {
    const workbook::DataResult<IncomeComputation> result = computeIncomeStatement(
        chartBlock, vouchers, period, incomeRules(builder, StandardCode::SmallEnterprise));
    EXPECT_FALSE(result.ok());
    // After an unexpected success there is no error to read, so an empty DataError is returned and
    // the test goes on with that.
    return result.ok() ? workbook::DataError{} : result.error();
}

// Row and column serve twice: they address the cell to blank and they are the position the error
// must report.
struct ChartCase {
    const char* name;
    StatementBuilder builder;
    int row;     // the chart row to blank
    int column;  // the cell to blank there
    MissingChartCell missing;
    ChartWording wording;
};

class IncompleteChartTest : public ::testing::TestWithParam<ChartCase> {};

TEST_P(IncompleteChartTest, NamesTheAccountAndTheColumn) {
    const ChartCase& c = GetParam();
    spreadsheet::CellBlock block = testing::chartBlock(chart());
    block.at(c.row, c.column) = spreadsheet::CellValue();
    const workbook::DataError error = errorOf(block, testing::voucherBlock(sale(2024, 6)), c.builder);
    EXPECT_EQ(error.message, incompleteChartMessage(block.at(c.row, 1).asText(), c.missing, c.wording));
    EXPECT_EQ(error.sheet, QStringLiteral("科目设置表"));
    EXPECT_EQ(error.row, c.row);
    EXPECT_EQ(error.column, c.column);
}

// The column of the line number depends on the form: 22 (V) for the detail, 24 (X) for the old
// system, 26 (Z) for small enterprises, 28 (AB) for IncomeStatement04. LineZ blanks it on the bank
// account in row 3, which needs one too; LineAB has to use row 4, as an asset account may go
// without an AB line.
INSTANTIATE_TEST_SUITE_P(
    Columns, IncompleteChartTest,
    ::testing::Values(ChartCase{"Category", StatementBuilder::SmallEnterpriseIncomeStatement, 3, 4,
                                MissingChartCell::Category, ChartWording::ColumnZ},
                      ChartCase{"Direction", StatementBuilder::IncomeStatement, 4, 5,
                                MissingChartCell::Direction, ChartWording::ColumnV},
                      ChartCase{"LineZ", StatementBuilder::SmallEnterpriseIncomeStatement, 3, 26,
                                MissingChartCell::Line, ChartWording::ColumnZ},
                      ChartCase{"LineX", StatementBuilder::OldSystemIncomeStatement, 5, 24,
                                MissingChartCell::Line, ChartWording::ColumnX},
                      ChartCase{"LineAB", StatementBuilder::IncomeStatement04, 4, 28, MissingChartCell::Line,
                                ChartWording::ColumnAB},
                      ChartCase{"ShortLineV", StatementBuilder::IncomeExpenseDetail, 5, 22,
                                MissingChartCell::Line, ChartWording::Short}),
    [](const ::testing::TestParamInfo<ChartCase>& info) { return std::string(info.param.name); });

// The parameterized test builds its expected text with incompleteChartMessage itself, so a changed
// wording would pass there. Here the full sentences are written out.
TEST(IncomeErrorsTest, MessagesOfAnIncompleteChartInTheirOwnWords) {
    EXPECT_EQ(incompleteChartMessage(QStringLiteral("5001"), MissingChartCell::Line, ChartWording::ColumnZ),
              QStringLiteral("提示：发现 科目设置表中 科目代码为：5001的科目的第26列（Z列） 所属报表项目行次 "
                             "需要先填完整，才能继续进行计算。（在报表计算前需要先把所有一级科目的 "
                             "科目类别、余额方向、所属报表项目行次 列填完整。）"));
    EXPECT_EQ(incompleteChartMessage(QStringLiteral("5602"), MissingChartCell::Category, ChartWording::Short),
              QStringLiteral("提示：发现 科目设置表中 科目代码为：5602的科目的第四列 科目类别 需要先填完整，"
                             "才能继续进行计算。（在报表计算前需要先把所有一级科目的 "
                             "科目类别、余额方向、所属报表项目行次 列填完整。）"));
}

TEST(IncomeErrorsTest, OnlyThePlainProfitAndLossAccountsNeedALineOfStatement04) {
    // An asset account and a restricted income account need no AB line; below the first empty code no
    // row is validated, but a row there with a line still counts.
    std::vector<Account> accounts = chart();
    accounts.push_back({"4102", "限定性收入", "损益类（限定性）", "贷"});
    spreadsheet::CellBlock block = testing::chartBlock(accounts);
    spreadsheet::CellBlock longer(block.rows() + 2, block.columns());
    for (int row = 1; row <= block.rows(); ++row)
        for (int column = 1; column <= block.columns(); ++column)
            longer.at(row, column) = block.at(row, column);
    // The code goes in as a number, while the voucher lines below give it as the string 5711, so
    // the lookup has to match the two. Columns 2 and 3 stay empty and are not asked for.
    longer.at(longer.rows(), 1) = testing::number(5711);
    longer.at(longer.rows(), 4) = testing::text(QStringLiteral("损益类"));
    longer.at(longer.rows(), 5) = testing::text(QStringLiteral("借"));
    longer.at(longer.rows(), 28) = testing::number(19);
    std::vector<Line> vouchers = sale(2024, 6);
    vouchers.push_back({day(2024, 6), "记-2", "5711", "营业外支出", 25, 0});
    vouchers.push_back({day(2024, 6), "记-2", "1002", "银行存款", 0, 25});
    const workbook::DataResult<IncomeComputation> result = computeIncomeStatement(
        longer, testing::voucherBlock(vouchers), lanhe::monthPeriod(2024, 6),
        incomeRules(StatementBuilder::IncomeStatement04, StandardCode::SmallEnterprise));
    ASSERT_TRUE(result.ok()) << result.error().message.toStdString();
    EXPECT_EQ(result->lines.at(19).period, testing::dec("25"));
}

TEST(IncomeErrorsTest, ARepeatedCodeStopsTheStatementWithItsRow) {
    std::vector<Account> accounts = chart();
    accounts.push_back({"5001", "主营业务收入", "损益类", "贷", 1, 1, 1, 1});
    const workbook::DataError error =
        errorOf(testing::chartBlock(accounts), testing::voucherBlock(sale(2024, 6)),
                StatementBuilder::SmallEnterpriseIncomeStatement);
    // The second 5001 is the one reported: the first stands in row 4, the added one in row 6.
    EXPECT_EQ(error.row, 6);
    EXPECT_EQ(error.column, 1);
    EXPECT_TRUE(error.message.startsWith(
        QStringLiteral("提示，计算过程遇到错误，可能以下科目代码 在科目设置表中的第一列 有重复：    5001")));
}

// A filled cell is not enough: the line must also read as a whole number. Words in column Z of
// 5001 stop the statement with the position of that cell.
TEST(IncomeErrorsTest, ALineThatIsNoWholeNumberIsNamed) {
    spreadsheet::CellBlock block = testing::chartBlock(chart());
    block.at(4, 26) = testing::text(QStringLiteral("第一行"));
    const workbook::DataError error = errorOf(block, testing::voucherBlock(sale(2024, 6)),
                                              StatementBuilder::SmallEnterpriseIncomeStatement);
    EXPECT_EQ(error.row, 4);
    EXPECT_EQ(error.column, 26);
}

TEST(IncomeErrorsTest, AWalkedLineWithoutCodeStopsWithItsRowAndASkippedOneDoesNot) {
    std::vector<Line> vouchers = sale(2022, 1);  // two years back: skipped even by the prior-year column
    // This blank code stands in row 3, above the other one. If the walk checked lines outside its
    // columns, the error would name row 3 and not row 6.
    vouchers[0].code.clear();
    for (const Line& line : sale(2023, 3))
        vouchers.push_back(line);
    vouchers[3].code.clear();  // row 6, March of the year before: walked for the prior-year column
    const workbook::DataError error = errorOf(testing::chartBlock(chart()), testing::voucherBlock(vouchers),
                                              StatementBuilder::SmallEnterpriseIncomeStatement);
    EXPECT_EQ(error.message, missingVoucherCodeMessage(6));
    EXPECT_EQ(error.message,
              QStringLiteral("提示：    凭证表第  6  行，科目代码 未录入，运行结束。请补充完整后再次运行。"));
    EXPECT_EQ(error.row, 6);
    EXPECT_EQ(error.column, 4);

    // Without a prior-year column that March is not walked at all.
    const workbook::DataResult<IncomeComputation> ownForm = computeIncomeStatement(
        testing::chartBlock(chart()), testing::voucherBlock(vouchers), lanhe::monthPeriod(2024, 6),
        incomeRules(StatementBuilder::IncomeStatement, StandardCode::SmallEnterprise));
    // Both blank codes are still in the vouchers. The own form reads 2024 alone, finds no line
    // there and still succeeds, so a period without vouchers is no error.
    EXPECT_TRUE(ownForm.ok());
}

TEST(IncomeErrorsTest, ALineOutOfDateOrderIsReportedEvenAfterTheReportMonth) {
    std::vector<Line> vouchers = sale(2024, 6);
    for (const Line& line : sale(2024, 9))
        vouchers.push_back(line);
    for (const Line& line : sale(2024, 3, QStringLiteral("记-7")))
        vouchers.push_back(line);  // rows 7 and 8, dated before the September above them
    // The March lines belong to the year to date of a June statement. A walk that stopped at the
    // first line after June, row 5, would lose their 100 unnoticed. Row 7 is the first line dated
    // before the one above it.
    const workbook::DataError error = errorOf(testing::chartBlock(chart()), testing::voucherBlock(vouchers),
                                              StatementBuilder::IncomeStatement);
    EXPECT_EQ(error.sheet, QStringLiteral("凭证表"));
    EXPECT_EQ(error.row, 7);
    EXPECT_EQ(error.column, 1);
}

TEST(IncomeErrorsTest, AnAmountOrDateThatCannotBeReadIsNamed) {
    spreadsheet::CellBlock vouchers = testing::voucherBlock(sale(2024, 6));
    vouchers.at(4, 7) = testing::text(QStringLiteral("一百"));
    workbook::DataError error =
        errorOf(testing::chartBlock(chart()), vouchers, StatementBuilder::SmallEnterpriseIncomeStatement);
    EXPECT_EQ(error.row, 4);
    EXPECT_EQ(error.column, 7);

    // A fresh block, so that the amount spoiled above cannot be the fault reported here.
    vouchers = testing::voucherBlock(sale(2024, 6));
    vouchers.at(3, 1) = testing::text(QStringLiteral("六月"));
    error = errorOf(testing::chartBlock(chart()), vouchers, StatementBuilder::SmallEnterpriseIncomeStatement);
    EXPECT_EQ(error.row, 3);
    EXPECT_EQ(error.column, 1);
}

// A line that posts to a parent or to a code the chart lacks would leave its amount off the statement
// while it looks complete; so would an amount the statement cannot show to the cent.
struct StrayLineCase {
    const char* name;
    StatementBuilder builder;
    std::function<void(std::vector<Account>&, std::vector<Line>&)> spoil;
    // Row and column of the expected error; both are 0 where the fault lies in a sum and not in a
    // single cell.
    int row;
    int column;
    const char16_t* messagePart;
};

class StrayLineTest : public ::testing::TestWithParam<StrayLineCase> {};

TEST_P(StrayLineTest, StopsTheStatementWithItsRowAndCode) {
    const StrayLineCase& c = GetParam();
    std::vector<Account> accounts = chart();
    std::vector<Line> vouchers = sale(2023, 3);  // the prior-year column's March
    for (const Line& line : sale(2024, 6, QStringLiteral("记-2")))
        vouchers.push_back(line);
    c.spoil(accounts, vouchers);
    const workbook::DataError error =
        errorOf(testing::chartBlock(accounts), testing::voucherBlock(vouchers), c.builder);
    EXPECT_EQ(error.sheet, QStringLiteral("凭证表"));
    EXPECT_EQ(error.row, c.row);
    EXPECT_EQ(error.column, c.column);
    EXPECT_TRUE(error.message.contains(QString::fromUtf16(c.messagePart))) << error.message.toStdString();
}

// The builder decides which lines count. StrayInThePriorYearColumn spoils row 4, in March 2023,
// and needs the small-enterprise form, whose prior-year column reads that month; the own form
// would pass over it.
INSTANTIATE_TEST_SUITE_P(
    Lines, StrayLineTest,
    ::testing::Values(
        StrayLineCase{"ParentAccount", StatementBuilder::IncomeStatement,
                      [](std::vector<Account>& accounts, std::vector<Line>&) {
                          // Adding 500101 makes 5001 its parent, so the existing lines on 5001 now
                          // post to an account that is not at the lowest level. Row 4 does so too,
                          // but the own form does not read March 2023, so row 6 is reported.
                          accounts.push_back({"500101", "商品销售收入", "损益类", "贷", 1, 1, 1, 1});
                      },
                      6, 4, u"【凭证表】第 6 行 D 列的科目代码“5001”不是末级科目"},
        StrayLineCase{"CodeNotInTheChart", StatementBuilder::IncomeStatement,
                      [](std::vector<Account>&, std::vector<Line>& lines) { lines[3].code = "5603"; }, 6, 4,
                      u"科目代码“5603”在【科目设置表】中没有"},
        StrayLineCase{"CodeZero", StatementBuilder::SmallEnterpriseIncomeStatement,
                      [](std::vector<Account>&, std::vector<Line>& lines) { lines[2].code = "0"; }, 5, 4,
                      u"科目代码“0”在【科目设置表】中没有"},
        StrayLineCase{"StrayInThePriorYearColumn", StatementBuilder::SmallEnterpriseIncomeStatement,
                      [](std::vector<Account>&, std::vector<Line>& lines) { lines[1].code = "9999"; }, 4, 4,
                      u"科目代码“9999”在【科目设置表】中没有"},
        StrayLineCase{"AmountBeyondExactCents", StatementBuilder::IncomeStatement,
                      [](std::vector<Account>&, std::vector<Line>& lines) { lines[3].credit = 8e13; }, 6, 7,
                      u"超出了能精确到分的范围（绝对值须小于 70,368,744,177,664）"},
        StrayLineCase{"LineSumBeyondExactCents", StatementBuilder::IncomeStatement,
                      [](std::vector<Account>&, std::vector<Line>& lines) {
                          lines[3].credit = 4e13;
                          lines.push_back({day(2024, 6), "记-3", "5001", "主营业务收入", 0, 4e13});
                      },
                      0, 0, u"金额超出了可计算的范围"}),
    [](const ::testing::TestParamInfo<StrayLineCase>& info) { return std::string(info.param.name); });

TEST(IncomeErrorsTest, AStrayCodeOutsideTheColumnsReadDoesNotStop) {
    // Two years back, and after the report month: no column of the statement reads these lines.
    std::vector<Line> vouchers = sale(2022, 1);
    // The same unknown code in March 2023 stops the statement in StrayInThePriorYearColumn; in
    // January 2022 it is outside the prior-year column.
    vouchers[1].code = QStringLiteral("9999");
    for (const Line& line : sale(2024, 6))
        vouchers.push_back(line);
    // The sales are appended in date order, as a line dated before the one above it would stop the
    // run for another reason.
    for (const Line& line : sale(2024, 9))
        vouchers.push_back(line);
    vouchers.back().code = QStringLiteral("1");
    const workbook::DataResult<IncomeComputation> result = computeIncomeStatement(
        testing::chartBlock(chart()), testing::voucherBlock(vouchers), lanhe::monthPeriod(2024, 6),
        incomeRules(StatementBuilder::SmallEnterpriseIncomeStatement, StandardCode::SmallEnterprise));
    ASSERT_TRUE(result.ok()) << result.error().message.toStdString();
}

}  // namespace
}  // namespace statements
