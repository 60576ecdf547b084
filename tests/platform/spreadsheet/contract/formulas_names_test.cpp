// Formulas in A1 and R1C1, recalculation after writes, and workbook-level names.

#include "backends.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace contract {
namespace {

using spreadsheet::CalculationMode;
using spreadsheet::CellValue;
using spreadsheet::SpreadsheetError;

TEST_P(SpreadsheetContract, FormulasAcrossSheetsFollowWrites) {
    useSheets({"凭证表", "科目 余额表"});
    spreadsheet::Worksheet& vouchers = book->sheetNamed("凭证表");
    spreadsheet::Worksheet& balances = book->sheetNamed("科目 余额表");
    vouchers.range("A1:A3").setValue(10.0);
    balances.range("B2").setFormula("=SUM(凭证表!A1:A3)");
    balances.range("B3").setFormula("='科目 余额表'!B2*2");
    EXPECT_EQ(balances.range("B3").value(), CellValue::number(60));
    vouchers.range("A2").setValue(20.0);
    EXPECT_EQ(balances.range("B2").value(), CellValue::number(40));
    EXPECT_EQ(balances.range("B2:B3").values().at(2, 1), CellValue::number(80));
    vouchers.range("A1:A3").setValues([] {
        spreadsheet::CellBlock block(3, 1);
        for (int r = 1; r <= 3; ++r)
            block.at(r, 1) = CellValue::number(r);
        return block;
    }());
    EXPECT_EQ(balances.range("B3").text(), "12");
}

TEST_P(SpreadsheetContract, ManualCalculationWaitsUntilAskedOrSwitchedBack) {
    sheet->range("A1").setValue(1.0);
    sheet->range("B1").setFormula("=A1+1");
    EXPECT_EQ(sheet->range("B1").value(), CellValue::number(2));
    app->setCalculation(CalculationMode::Manual);
    sheet->range("A1").setValue(5.0);
    EXPECT_EQ(sheet->range("B1").value(), CellValue::number(2));
    book->calculate();
    EXPECT_EQ(sheet->range("B1").value(), CellValue::number(6));
    sheet->range("A1").setValue(7.0);
    app->setCalculation(CalculationMode::Automatic);
    EXPECT_EQ(sheet->range("B1").value(), CellValue::number(8));
}

TEST_P(SpreadsheetContract, FormulasReadAndWriteInA1AndR1C1) {
    sheet->range("A1:A3").setValue(2.0);
    // An A1 formula on a block is written for its first cell; the others get it moved along.
    sheet->range("B1:B3").setFormula("=A1*$A$1");
    EXPECT_EQ(sheet->range("B3").formula(), "=A3*$A$1");
    EXPECT_EQ(sheet->range("B3").formulaR1C1(), "=RC[-1]*R1C1");
    // An R1C1 formula is the same in every cell.
    sheet->range("C1:C3").setFormulaR1C1("=RC[-1]+R[-0]C[-2]");
    EXPECT_EQ(sheet->range("C2").formula(), "=B2+A2");
    EXPECT_EQ(sheet->range("C3").value(), CellValue::number(6));
    // A cell without a formula answers with its value.
    EXPECT_EQ(sheet->range("A1").formula(), "2");
    EXPECT_FALSE(sheet->range("A1").hasFormula());
    EXPECT_EQ(sheet->range("Z9").formula(), "");
}

TEST_P(SpreadsheetContract, UnevaluatedFormulasAreListedAndKeepTheirValue) {
    sheet->range("A1").setValue(3.0);
    sheet->range("B1").setFormula("=A1*2");
    sheet->range("B2").setFormula("=CUBEMEMBER(\"x\",\"y\")");
    book->calculate();
    EXPECT_EQ(sheet->range("B1").value(), CellValue::number(6));
    const auto unevaluated = book->unevaluatedFormulas();
    ASSERT_EQ(unevaluated.size(), 1u);
    EXPECT_EQ(unevaluated[0], (spreadsheet::FormulaCell{"Sheet1", {2, 2}}));
}

TEST_P(SpreadsheetContract, NamesInA1AndR1C1) {
    useSheets({"凭证表", "参数"});
    book->addName("税率", "=参数!$B$2");
    book->addNameR1C1("凭证区域", "=凭证表!R2C1:R9C21");
    book->addName("hh", "参数!$A$1");
    EXPECT_EQ(book->findName("凭证区域")->refersTo, "=凭证表!$A$2:$U$9");
    EXPECT_EQ(book->findName("税率")->refersToR1C1, "=参数!R2C2");
    EXPECT_EQ(book->findName("HH")->refersTo, "=参数!$A$1");
    EXPECT_EQ(book->nameList().size(), 3);

    book->sheetNamed("参数").range("B2").setValue(0.13);
    EXPECT_EQ(book->namedRange("税率").value(), CellValue::number(0.13));
    EXPECT_EQ(book->sheetNamed("参数").range("税率").addressText(false), "B2");
    EXPECT_EQ(book->namedRange("凭证区域").columnCount(), 21);
    EXPECT_THROW(book->sheetNamed("凭证表").range("税率"), SpreadsheetError);  // on another sheet
    book->sheetNamed("凭证表").range("A1").setFormula("=税率*100");
    EXPECT_EQ(book->sheetNamed("凭证表").range("A1").value(), CellValue::number(13));

    book->addName("税率", "=参数!$B$3");  // replaces
    EXPECT_EQ(book->findName("税率")->refersTo, "=参数!$B$3");
    book->deleteName("税率");
    EXPECT_FALSE(book->findName("税率").has_value());
    EXPECT_THROW(book->deleteName("税率"), SpreadsheetError);
    EXPECT_THROW(book->namedRange("税率"), SpreadsheetError);

    for (const char* bad : {"", "A1", "r1c1", "R", "c", "1号", "有 空格", "a-b", "XFD100"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(book->addName(QString::fromUtf8(bad), "=参数!$A$1"), SpreadsheetError);
    }
}

}  // namespace
}  // namespace contract
