// Whole-workbook calculation: dependency order across sheets, defined names, formulas the evaluator
// cannot read, circular references and how results are stored in the cells.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/spreadsheet/embedded/formula/calculation.h"
#include "workbook_fixture.h"

namespace embedded::formula {
namespace {

using testing::CellError;
using testing::CellValue;
using ::testing::ElementsAre;

CellValue N(double number) {
    return CellValue::number(number);
}

TEST(Calculation, ChainsAcrossSheetsAreCalculatedInDependencyOrder) {
    testing::WorkbookFixture book;
    book.addSheet("汇总");
    book.addSheet("凭证表");
    book.addSheet("科目 余额表");
    book.set("凭证表", "A1", 5);
    // Each formula reads one on a later sheet or a later row, so sheet order alone would be wrong.
    book.formula("汇总", "A1", "'科目 余额表'!B1*2");
    book.formula("科目 余额表", "B1", "凭证表!C1+凭证表!C2");
    book.formula("凭证表", "C1", "A1*2");
    book.formula("凭证表", "C2", "SUM(凭证表!C3:C4)");
    book.formula("凭证表", "C3", "A1");
    book.formula("凭证表", "C4", "C3+1");
    const CalculationReport report = calculate(book.workbook);
    EXPECT_TRUE(report.unevaluated.empty());
    EXPECT_EQ(book.value("凭证表", "C2"), N(11));
    EXPECT_EQ(book.value("科目 余额表", "B1"), N(21));
    EXPECT_EQ(book.value("汇总", "A1"), N(42));

    // A second run starts from the stored values and reaches the same results with the new input.
    book.set("凭证表", "A1", 1);
    calculate(book.workbook);
    EXPECT_EQ(book.value("汇总", "A1"), N(10));
}

TEST(Calculation, ErrorsPropagateThroughDependentFormulas) {
    testing::WorkbookFixture book;
    book.addSheet("凭证表");
    book.addSheet("报表");
    book.set("凭证表", "A1", 0.0);
    book.formula("凭证表", "B1", "100/A1");
    book.formula("报表", "A1", "凭证表!B1+1");
    book.formula("报表", "A2", "SUM(凭证表!B1:B9)");
    book.formula("报表", "A3", "IFERROR(A1,0)");
    calculate(book.workbook);
    EXPECT_EQ(book.value("报表", "A1"), CellValue::error(CellError::Div0));
    EXPECT_EQ(book.value("报表", "A2"), CellValue::error(CellError::Div0));
    EXPECT_EQ(book.value("报表", "A3"), N(0));
}

TEST(Calculation, RunningBalanceColumn) {
    constexpr int kRows = 2000;
    testing::WorkbookFixture book;
    model::Sheet& sheet = book.addSheet("明细账");
    for (int row = 1; row <= kRows; ++row) {
        model::Cell& amount = sheet.cellForWrite(row, 1);
        amount.kind = model::CellKind::Number;
        amount.number = row % 2 == 0 ? 0.1 : 0.2;
        // Written bottom-up so that the order of the formula table is no help.
        const int formulaRow = kRows + 1 - row;
        if (formulaRow > 1)
            sheet.setFormula(
                formulaRow, 2,
                {"ROUND(B" + std::to_string(formulaRow - 1) + "+A" + std::to_string(formulaRow) + ",2)", {}});
    }
    book.formula("明细账", "B1", "A1");
    calculate(book.workbook);
    EXPECT_EQ(sheet.cell(kRows, 2)->number, 300);
}

TEST(Calculation, DefinedNames) {
    testing::WorkbookFixture book;
    book.addSheet("Sheet1");
    book.addSheet("凭证表");
    book.set("凭证表", "B2", 1.5);
    book.set("Sheet1", "A1", 10);
    book.set("Sheet1", "A2", 20);
    book.set("Sheet1", "B1", 42);
    book.name("单价", "凭证表!$B$2");
    book.name("含税单价", "单价*2");  // a name defined through another
    book.name("合计区域", "Sheet1!$A$1:$A$2");
    book.name("rate", "0.2");
    book.name("RATE", "0.1", 0);       // sheet-level on Sheet1, wins there
    book.name("左邻", "Sheet1!XFD1");  // relative: the cell left of where it is used
    book.formula("Sheet1", "D1", "单价");
    book.formula("Sheet1", "D2", "含税单价");
    book.formula("Sheet1", "D3", "SUM(合计区域)");
    book.formula("Sheet1", "D4", "rate");
    book.formula("凭证表", "D4", "Rate");
    book.formula("Sheet1", "C1", "左邻");
    book.formula("Sheet1", "C2", "左邻");
    book.formula("Sheet1", "D5", "凭证表!rate");  // the workbook-level name, asked for from another sheet
    const CalculationReport report = calculate(book.workbook);
    EXPECT_TRUE(report.unevaluated.empty());
    EXPECT_EQ(book.value("Sheet1", "D1"), N(1.5));
    EXPECT_EQ(book.value("Sheet1", "D2"), N(3));
    EXPECT_EQ(book.value("Sheet1", "D3"), N(30));
    EXPECT_EQ(book.value("Sheet1", "D4"), N(0.1));
    EXPECT_EQ(book.value("凭证表", "D4"), N(0.2));
    EXPECT_EQ(book.value("Sheet1", "C1"), N(42));
    EXPECT_EQ(book.value("Sheet1", "C2"), N(0));  // B2 is empty
    EXPECT_EQ(book.value("Sheet1", "D5"), N(0.2));
}

TEST(Calculation, FormulasThatCannotBeEvaluatedKeepTheirValueAndAreListed) {
    testing::WorkbookFixture book;
    book.addSheet("S");
    book.name("自指", "自指+1");
    const struct {
        const char* cell;
        std::string formula;
        std::string arrayRange;
    } unreadable[] = {
        {"A1", "VLOOKUP(1,C1:D2,2,FALSE)", ""},  // a function the evaluator lacks
        {"A2", "_xlfn.XLOOKUP(1,C:C,D:D)", ""},
        {"A3", "SUM(", ""},
        {"A4", "ROUND(1)", ""},  // wrong number of arguments
        {"A5", "{1,2}", ""},
        {"A6", "表1[金额]", ""},
        {"A7", "Sheet2:Sheet3!A1", ""},
        {"A8", "缺失表!A1", ""},
        {"A9", "没有的名称", ""},
        {"A10", "自指", ""},
        {"A11", "SUM(C1:C2*D1:D2)", "A11"},
    };
    for (const auto& formula : unreadable) {
        book.set("S", formula.cell, 99);
        book.formula("S", formula.cell, formula.formula, formula.arrayRange);
    }
    book.formula("S", "B1", "A1+1");  // reads the kept value

    const CalculationReport report = calculate(book.workbook);
    ASSERT_EQ(report.unevaluated.size(), std::size(unreadable));
    ASSERT_EQ(report.unevaluatedReasons.size(), report.unevaluated.size());
    for (std::size_t i = 0; i < std::size(unreadable); ++i) {
        SCOPED_TRACE(unreadable[i].formula);
        EXPECT_EQ(report.unevaluated[i], book.position("S", unreadable[i].cell));
        EXPECT_EQ(book.value("S", unreadable[i].cell), N(99));
        EXPECT_FALSE(report.unevaluatedReasons[i].empty());
    }
    EXPECT_EQ(book.value("S", "B1"), N(100));
}

TEST(Calculation, CircularReferencesGiveAnErrorAndStopNothingElse) {
    testing::WorkbookFixture book;
    book.addSheet("S");
    book.addSheet("T");
    book.formula("S", "A1", "T!A1+1");
    book.formula("T", "A1", "S!A1+1");
    book.formula("S", "B1", "B1+1");
    book.formula("S", "C2", "SUM(C1:C3)");
    book.formula("S", "D1", "A1*2");  // reads the circle without being on it
    book.formula("S", "E1", "IF(TRUE,5,A1)");
    book.formula("S", "F1", "1+1");
    calculate(book.workbook);
    const CellValue circular = CellValue::error(kCircularReferenceError);
    EXPECT_EQ(book.value("S", "A1"), circular);
    EXPECT_EQ(book.value("T", "A1"), circular);
    EXPECT_EQ(book.value("S", "B1"), circular);
    EXPECT_EQ(book.value("S", "C2"), circular);
    EXPECT_EQ(book.value("S", "D1"), circular);
    EXPECT_EQ(book.value("S", "E1"), N(5));
    EXPECT_EQ(book.value("S", "F1"), N(2));
}

TEST(Calculation, ResultsAreStoredWithTheirKindAndTheCellKeepsItsStyleAndFormula) {
    testing::WorkbookFixture book;
    model::Sheet& sheet = book.addSheet("S");
    book.set("S", "A1", "旧值");
    book.formula("S", "A1", "\"金额：\"&1.5");
    sheet.cellForWrite(1, 1).style = 7;
    book.formula("S", "A2", "1<2");
    book.formula("S", "A3", "1/0");
    book.formula("S", "A4", "Z99");  // an empty cell
    calculate(book.workbook);

    const model::Cell& text = *sheet.cell(1, 1);
    EXPECT_EQ(text.kind, model::CellKind::String);
    EXPECT_EQ(book.workbook.strings().at(text.stringIndex), "金额：1.5");
    EXPECT_EQ(text.style, 7u);
    EXPECT_TRUE(text.hasFormula);
    EXPECT_EQ(sheet.formula(1, 1)->text, "\"金额：\"&1.5");
    EXPECT_EQ(sheet.cell(2, 1)->kind, model::CellKind::Boolean);
    EXPECT_TRUE(sheet.cell(2, 1)->boolean);
    EXPECT_EQ(sheet.cell(3, 1)->kind, model::CellKind::Error);
    EXPECT_EQ(sheet.cell(3, 1)->error, static_cast<std::uint8_t>(CellError::Div0));
    EXPECT_EQ(book.value("S", "A4"), N(0));
}

TEST(Calculation, IsFormulaEvaluable) {
    const struct {
        const char* formula;
        bool evaluable;
    } cases[] = {
        {"SUM(A1:A3)+凭证表!B2", true},
        {"\"  单位名称： \"&账套基础信息表!C3", true},
        {"IF(AND(A1>0,NOT(B1)),ROUND(A1*1.13,2),0)", true},
        {"_xlfn.XLOOKUP(1,A:A,B:B)", false},
        {"VLOOKUP(1,A1:B2,2,0)", false},
        {"SUM(", false},
        {"ROUND(1)", false},
        {"{1,2}", false},
        {"A1 B1", false},  // intersection
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isFormulaEvaluable(c.formula), c.evaluable) << c.formula;
}

}  // namespace
}  // namespace embedded::formula
