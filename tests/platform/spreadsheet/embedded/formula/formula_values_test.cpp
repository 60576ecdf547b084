// What single formulas give: operators, functions, references across sheets, errors, truth values, texts
// and dates, checked against the values the spreadsheet shows for them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/spreadsheet/embedded/formula/calculation.h"
#include "workbook_fixture.h"

namespace embedded::formula {
namespace {

using testing::CellError;
using testing::CellValue;

CellValue N(double number) {
    return CellValue::number(number);
}
CellValue T(const char* text) {
    return CellValue::text(QString::fromUtf8(text));
}
CellValue B(bool truth) {
    return CellValue::boolean(truth);
}
CellValue E(CellError error) {
    return CellValue::error(error);
}

struct Case {
    std::string formula;
    CellValue expected;
};

// Data on Sheet1: A1 10, A2 20, A3 "abc", A4 TRUE, A5 empty, A6 "5" (text), A7 #N/A, A8 45000 (2023-03-15),
// A9 2.675; other sheets as the templates name them.
class FormulaValues : public ::testing::Test {
  protected:
    FormulaValues() {
        book.addSheet("Sheet1");
        book.addSheet("凭证表");
        book.addSheet("科目 余额表");
        book.addSheet("账套基础信息表");
        book.set("Sheet1", "A1", 10);
        book.set("Sheet1", "A2", 20);
        book.set("Sheet1", "A3", "abc");
        book.set("Sheet1", "A4", B(true));
        book.set("Sheet1", "A6", "5");
        book.set("Sheet1", "A7", E(CellError::NA));
        book.set("Sheet1", "A8", 45000);
        book.set("Sheet1", "A9", 2.675);
        book.set("凭证表", "A1", 5);
        book.set("凭证表", "B2", 1.5);
        book.set("科目 余额表", "A1", 7);
        book.set("账套基础信息表", "C3", "澜禾科技");
    }

    // Puts every formula in column H of Sheet1, calculates once and compares each result.
    void check(const std::vector<Case>& cases) {
        for (std::size_t i = 0; i < cases.size(); ++i)
            book.formula("Sheet1", cell(i).c_str(), cases[i].formula);
        const CalculationReport report = calculate(book.workbook);
        EXPECT_TRUE(report.unevaluated.empty()) << report.unevaluatedReasons.front();
        for (std::size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].formula);
            const CellValue actual = book.value("Sheet1", cell(i).c_str());
            if (actual.isNumber() && cases[i].expected.isNumber()) {
                EXPECT_DOUBLE_EQ(actual.toNumber(), cases[i].expected.toNumber());
            } else {
                EXPECT_EQ(actual, cases[i].expected);
            }
        }
    }

    static std::string cell(std::size_t index) { return "H" + std::to_string(index + 1); }

    testing::WorkbookFixture book;
};

TEST_F(FormulaValues, Arithmetic) {
    check({
        {"A1+A2", N(30)},
        {"A1-A2", N(-10)},
        {"A1*A2", N(200)},
        {"A2/A1", N(2)},
        {"1+2*3", N(7)},
        {"(1+2)*3", N(9)},
        {"2^10", N(1024)},
        {"-2^2", N(4)},  // negation binds tighter than ^
        {"2^3^2", N(64)},
        {"-A1", N(-10)},
        {"--A1", N(10)},
        {"+A1", N(10)},
        {"50%", N(0.5)},
        {"A1*10%", N(1)},
        {"-50%", N(-0.5)},
        {"A6+1", N(6)},         // a text that reads as a number
        {"A4+1", N(2)},         // TRUE is 1
        {"A5+1", N(1)},         // empty is 0
        {"0.1+0.2-0.3", N(0)},  // no rounding noise left over
        {"1.5E3", N(1500)},
        {"A3+1", E(CellError::Value)},
        {"1/0", E(CellError::Div0)},
        {"A1/A5", E(CellError::Div0)},
        {"0^0", E(CellError::Num)},
        {"A7+1", E(CellError::NA)},
        {"(1/0)+A7", E(CellError::Div0)},  // the left error wins
    });
}

TEST_F(FormulaValues, TextAndComparisons) {
    check({
        {"A1&\"x\"", T("10x")},
        {"\"  单位名称： \"&账套基础信息表!C3", T("  单位名称： 澜禾科技")},
        {"A4&\"\"", T("TRUE")},
        {"A5&\"|\"", T("|")},
        {"1/3&\"\"", T("0.333333333333333")},
        {"0.1+0.2&\"\"", T("0.3")},
        {"1E+20&\"\"", T("1E+20")},
        {"-0.00125&\"\"", T("-0.00125")},
        {"\"say \"\"hi\"\"\"", T("say \"hi\"")},
        {"A7&\"x\"", E(CellError::NA)},
        {"A1>5", B(true)},
        {"A1=10", B(true)},
        {"A1<>10", B(false)},
        {"A1<=9", B(false)},
        {"A1>=10", B(true)},
        {"\"abc\"=\"ABC\"", B(true)},
        {"A3>A1", B(true)},  // texts sort after numbers
        {"A4>A3", B(true)},  // truth values after texts
        {"A5=0", B(true)},
        {"A5=\"\"", B(true)},
        {"0.1+0.2=0.3", B(true)},
        {"A7=1", E(CellError::NA)},
        {"TRUE", B(true)},
        {"FALSE()", B(false)},
    });
}

TEST_F(FormulaValues, ReferencesAcrossSheets) {
    check({
        {"凭证表!A1+'科目 余额表'!A1", N(12)},
        {"SUM(凭证表!A1:B2)", N(6.5)},
        {"sheet1!A1", N(10)},  // sheet names compare without regard to case
        {"'Sheet1'!$A$2", N(20)},
        {"SUM(凭证表!A:A)", N(5)},
        {"SUM(A:A)", E(CellError::NA)},  // A7 holds #N/A
        {"SUM(凭证表!1:2)", N(6.5)},
        {"SUM(A2:A1)", N(30)},
        {"A5", N(0)},  // an empty cell shows 0
        {"凭证表!#REF!", E(CellError::Ref)},
    });
}

TEST_F(FormulaValues, LogicalFunctions) {
    check({
        {"IF(A1>5,\"大\",\"小\")", T("大")},
        {"IF(A1>50,1)", B(false)},
        {"IF(A1>5,,1)", N(0)},
        {"IF(A1>5,1,1/0)", N(1)},  // only the branch taken is evaluated
        {"IF(\"x\",1,2)", E(CellError::Value)},
        {"IF(A7,1,2)", E(CellError::NA)},
        {"AND(A1>5,A2>5)", B(true)},
        {"AND(A1>5,A2>50)", B(false)},
        {"AND(A1:A4)", B(true)},  // the text in the range is skipped
        {"AND(A3)", E(CellError::Value)},
        {"AND(1,A7)", E(CellError::NA)},
        {"OR(A1>50,A2>5)", B(true)},
        {"OR(0,FALSE)", B(false)},
        {"NOT(A1)", B(false)},
        {"NOT(0)", B(true)},
        {"IFERROR(1/0,\"无\")", T("无")},
        {"IFERROR(A1,0)", N(10)},
        {"ISBLANK(A5)", B(true)},
        {"ISERROR(A7)", B(true)},
        {"ISNUMBER(A6)", B(false)},
    });
}

TEST_F(FormulaValues, MathFunctions) {
    check({
        {"SUM(A1:A5)", N(30)},  // TRUE and texts in a range do not count
        {"SUM(A1,A4)", N(10)},
        {"SUM(1,TRUE,\"2\")", N(4)},  // given directly they do
        {"SUM(A1:A7)", E(CellError::NA)},
        {"SUM(\"x\")", E(CellError::Value)},
        {"SUM(0.1,0.2,-0.3)", N(0)},
        {"ROUND(2.675,2)", N(2.68)},
        {"ROUND(A9,2)", N(2.68)},
        {"ROUND(1.005,2)", N(1.01)},
        {"ROUND(-2.5,0)", N(-3)},
        {"ROUND(1234.5,-2)", N(1200)},
        {"ROUND(0.5,0)", N(1)},
        {"ROUND(A3,2)", E(CellError::Value)},
        {"ROUNDUP(1.21,1)", N(1.3)},
        {"ROUNDUP(-1.21,1)", N(-1.3)},
        {"ROUNDUP(0,-1)", N(0)},
        {"ROUNDDOWN(-1.29,1)", N(-1.2)},
        {"ROUNDDOWN(1234,-2)", N(1200)},
        {"ABS(-3)", N(3)},
        {"ABS(A3)", E(CellError::Value)},
        {"INT(-1.5)", N(-2)},
        {"MOD(-7,3)", N(2)},
        {"MOD(1,0)", E(CellError::Div0)},
        {"MIN(A1:A3)", N(10)},
        {"MAX(A1:A2,25)", N(25)},
        {"AVERAGE(A1:A3)", N(15)},
        {"AVERAGE(A3)", E(CellError::Div0)},
        {"COUNT(A1:A9)", N(4)},
        {"COUNTA(A1:A9)", N(8)},
    });
}

TEST_F(FormulaValues, DateAndTextFunctions) {
    check({
        {"DATE(2024,2,29)", N(45351)},
        {"YEAR(DATE(2024,2,29))", N(2024)},
        {"MONTH(DATE(2024,2,29))", N(2)},
        {"DAY(DATE(2024,2,29))", N(29)},
        {"DATE(2024,13,1)", N(45658)},  // months and days roll over
        {"DATE(2024,3,0)", N(45351)},
        {"DATE(24,1,1)", N(8767)},   // years below 1900 count from 1900
        {"DATE(1900,2,29)", N(60)},  // the 1900 date system's phantom leap day
        {"DATE(1900,3,1)", N(61)},
        {"DATE(-1,1,1)", E(CellError::Num)},
        {"MONTH(60)", N(2)},
        {"DAY(60)", N(29)},
        {"YEAR(0)", N(1900)},
        {"DAY(0)", N(0)},
        {"YEAR(A8)", N(2023)},
        {"MONTH(\"2024-02-29\")", N(2)},
        {"DAY(\"2024年3月5日\")", N(5)},
        {"YEAR(-1)", E(CellError::Num)},
        {"YEAR(A3)", E(CellError::Value)},
        {"EDATE(DATE(2024,1,31),1)", N(45351)},
        {"EOMONTH(DATE(2024,1,15),1)", N(45351)},
        {"EOMONTH(DATE(2024,1,15),2)", N(45382)},
        {"LEN(\"单位名称\")", N(4)},
        {"LEFT(\"abc\",2)", T("ab")},
        {"RIGHT(\"abc\")", T("c")},
        {"MID(\"澜禾科技\",2,2)", T("禾科")},
        {"CONCATENATE(\"a\",1,TRUE)", T("a1TRUE")},
    });
}

TEST(FormulaInLine, RangeAsOneValueTakesTheCellInTheFormulasRowOrColumn) {
    testing::WorkbookFixture book;
    book.addSheet("S");
    book.set("S", "A1", 1);
    book.set("S", "A2", 2);
    book.set("S", "B5", 7);
    book.set("S", "C5", 8);
    book.formula("S", "D2", "A1:A3*10");  // row 2 of the column
    book.formula("S", "C9", "B5:C5+1");   // column C of the row
    book.formula("S", "E7", "A1:A3");     // not in line: #VALUE!
    calculate(book.workbook);
    EXPECT_EQ(book.value("S", "D2"), CellValue::number(20));
    EXPECT_EQ(book.value("S", "C9"), CellValue::number(9));
    EXPECT_EQ(book.value("S", "E7"), CellValue::error(CellError::Value));
}

}  // namespace
}  // namespace embedded::formula
