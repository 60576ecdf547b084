// Find, replace and autofill behave as the spreadsheet's Find and Replace dialog and its fill handle.

#include "backends.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace contract {
namespace {

using spreadsheet::CellAddress;
using spreadsheet::CellValue;
using spreadsheet::FindIn;
using spreadsheet::FindMatch;
using spreadsheet::FindOptions;
using spreadsheet::RangeAddress;

std::optional<QString> addressText(const std::optional<CellAddress>& cell) {
    return cell ? std::optional<QString>(spreadsheet::a1(*cell)) : std::nullopt;
}

struct FindCase {
    const char* label;
    QString pattern;
    FindIn lookIn;
    FindMatch lookAt;
    bool matchCase;
    const char* after;     // nullptr: the range's top-left cell
    const char* within;    // nullptr: the whole used block A1:D4
    const char* expected;  // nullptr: nothing found
};

TEST_P(SpreadsheetContract, FindFollowsWildcardsCaseAndSearchOrder) {
    sheet->range("A1").setValue("凭证号");
    sheet->range("B1").setValue("摘要");
    sheet->range("A2").setValue("V-001");
    sheet->range("B2").setValue("收到货款");
    sheet->range("C2").setValue(1234.5);
    sheet->range("C2").setNumberFormat("#,##0.00");
    sheet->range("D2").setFormula("=C2*2");
    sheet->range("A3").setValue("v-002");
    sheet->range("B3").setValue("*特殊*");
    sheet->range("C3").setValue("a?b");
    sheet->range("D3").setFormula("=SUM(C2:C3)");
    sheet->range("A4").setValue("V~003");
    sheet->range("B4").setValue("货款");
    sheet->range("C4").setValue("axb");
    const FindIn values = FindIn::Values;
    const FindIn formulas = FindIn::Formulas;
    const FindMatch part = FindMatch::Part;
    const FindMatch whole = FindMatch::Whole;
    const std::vector<FindCase> cases = {
        {"? is one character, case ignored", "v-00?", formulas, part, false, nullptr, nullptr, "A2"},
        {"case matched", "v-00?", formulas, part, true, nullptr, nullptr, "A3"},
        {"wraps round to the start cell", "V-00?", formulas, part, true, "A2", nullptr, "A2"},
        {"part finds the first by rows", "货款", formulas, part, false, nullptr, nullptr, "B2"},
        {"whole skips a longer text", "货款", formulas, whole, false, nullptr, nullptr, "B4"},
        {"after a cell", "货款", formulas, part, false, "B2", nullptr, "B4"},
        {"wraps past the end", "货款", formulas, part, false, "B4", nullptr, "B2"},
        {"* spans characters", "收*款", formulas, whole, false, nullptr, nullptr, "B2"},
        {"~* is a star", "~*特殊~*", formulas, whole, false, nullptr, nullptr, "B3"},
        {"~? is a question mark", "a~?b", formulas, whole, false, "C3", nullptr, "C3"},
        {"? also matches x", "a?b", formulas, whole, false, "C3", nullptr, "C4"},
        {"~~ is a tilde", "V~~003", formulas, whole, false, nullptr, nullptr, "A4"},
        {"formula text", "SUM(", formulas, part, false, nullptr, nullptr, "D3"},
        {"formula text is not a value", "SUM(", values, part, false, nullptr, nullptr, nullptr},
        {"value as shown", "1,234.50", values, whole, false, nullptr, nullptr, "C2"},
        {"shown text is not what was typed", "1,234.50", formulas, part, false, nullptr, nullptr, nullptr},
        {"number as typed", "1234.5", formulas, whole, false, nullptr, nullptr, "C2"},
        {"formula result", "2469", values, whole, false, nullptr, nullptr, "D2"},
        {"top-left cell comes last", "货款", formulas, part, false, nullptr, "B2:C4", "B4"},
        {"* from the top-left", "*", formulas, whole, false, nullptr, nullptr, "B1"},
        {"nothing", "zzz", formulas, part, false, nullptr, nullptr, nullptr},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.label);
        FindOptions options{c.pattern, c.lookIn, c.lookAt, c.matchCase, std::nullopt};
        if (c.after)
            options.after = spreadsheet::parseA1Cell(QString::fromUtf8(c.after));
        const RangeAddress within =
            *spreadsheet::parseA1Range(QString::fromUtf8(c.within ? c.within : "A1:D4"));
        const std::optional<QString> expected =
            c.expected ? std::optional<QString>(QString::fromUtf8(c.expected)) : std::nullopt;
        EXPECT_EQ(addressText(sheet->editing().find(within, options)), expected);
    }
    EXPECT_THROW(sheet->editing().find({1, 1, 4, 4}, FindOptions{}), spreadsheet::SpreadsheetError);
}

struct ReplaceCase {
    const char* label;
    CellValue before;
    const char* beforeFormula;  // entered instead of before when set
    QString pattern;
    QString replacement;
    FindIn lookIn;
    FindMatch lookAt;
    bool matchCase;
    int changed;
    CellValue after;           // the value, or the formula's value
    const char* afterFormula;  // nullptr: the cell holds no formula afterwards
};

TEST_P(SpreadsheetContract, ReplaceRewritesTextsNumbersAndFormulas) {
    const FindIn formulas = FindIn::Formulas;
    const FindMatch part = FindMatch::Part;
    const FindMatch whole = FindMatch::Whole;
    const CellValue none;
    const std::vector<ReplaceCase> cases = {
        {"plain part", CellValue::text("收到货款"), nullptr, "货款", "现金", formulas, part, false, 1,
         CellValue::text("收到现金"), nullptr},
        {"* greedy", CellValue::text("收到货款"), nullptr, "收*款", "X", formulas, part, false, 1,
         CellValue::text("X"), nullptr},
        {"every occurrence", CellValue::text("货款货款"), nullptr, "?款", "Y", formulas, part, false, 1,
         CellValue::text("YY"), nullptr},
        {"case ignored", CellValue::text("ABCabc"), nullptr, "abc", "x", formulas, part, false, 1,
         CellValue::text("xx"), nullptr},
        {"case matched", CellValue::text("ABCabc"), nullptr, "abc", "x", formulas, part, true, 1,
         CellValue::text("ABCx"), nullptr},
        {"whole refuses a part", CellValue::text("收到货款"), nullptr, "货款", "Z", formulas, whole, false, 0,
         CellValue::text("收到货款"), nullptr},
        {"whole", CellValue::text("货款"), nullptr, "货*", "Z", formulas, whole, false, 1,
         CellValue::text("Z"), nullptr},
        {"escaped star", CellValue::text("3*4"), nullptr, "~*", "×", formulas, part, false, 1,
         CellValue::text("3×4"), nullptr},
        {"replacement is taken literally", CellValue::text("ab"), nullptr, "b", "*", formulas, part, false, 1,
         CellValue::text("a*"), nullptr},
        {"text never becomes a formula", CellValue::text("A1"), nullptr, "A1", "=1+1", formulas, whole, false,
         1, CellValue::text("=1+1"), nullptr},
        {"number stays a number", CellValue::number(1234.5), nullptr, "1234", "99", formulas, part, false, 1,
         CellValue::number(99.5), nullptr},
        {"number becomes text", CellValue::number(1234.5), nullptr, ".", "x", formulas, part, false, 1,
         CellValue::text("1234x5"), nullptr},
        {"formula is recalculated", none, "=SUM(A10:A11)", "A11", "A12", formulas, part, false, 1,
         CellValue::number(6), "=SUM(A10:A12)"},
        {"function name in any case", none, "=SUM(A10:A11)", "sum", "MAX", formulas, part, false, 1,
         CellValue::number(2), "=MAX(A10:A11)"},
        {"formulas untouched when looking in values", none, "=SUM(A10:A11)", "SUM", "MAX", FindIn::Values,
         part, false, 0, CellValue::number(3), "=SUM(A10:A11)"},
        {"whole formula text after =", none, "=A10", "A10", "A12", formulas, whole, false, 1,
         CellValue::number(3), "=A12"},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.label);
        for (int row = 10; row <= 12; ++row)
            sheet->cell(row, 1).setValue(row - 9);
        spreadsheet::Range target = sheet->range("B2");
        if (c.beforeFormula)
            target.setFormula(QString::fromUtf8(c.beforeFormula));
        else
            target.setValue(c.before);
        const FindOptions options{c.pattern, c.lookIn, c.lookAt, c.matchCase, std::nullopt};
        EXPECT_EQ(sheet->editing().replace({1, 2, 9, 3}, options, c.replacement), c.changed);
        EXPECT_EQ(target.value(), c.after);
        EXPECT_EQ(target.hasFormula(), c.afterFormula != nullptr);
        if (c.afterFormula) {
            EXPECT_EQ(target.formula(), QString::fromUtf8(c.afterFormula));
        }
    }
}

struct FillCase {
    const char* label;
    const char* sourceCell;
    QString formula;
    const char* destination;
    const char* checkedCell;
    QString expected;
};

TEST_P(SpreadsheetContract, AutofillMovesRelativeReferencesOnly) {
    useSheets({"账页", "余额"});
    const std::vector<FillCase> cases = {
        {"down, relative", "B2", "=A2*2", "B2:B5", "B5", "=A5*2"},
        {"down, absolute", "B2", "=$A$2*2", "B2:B5", "B5", "=$A$2*2"},
        {"down, mixed", "B2", "=$A2+A$2", "B2:B5", "B4", "=$A4+A$2"},
        {"down, running total", "B2", "=SUM(A$1:A2)", "B2:B5", "B5", "=SUM(A$1:A5)"},
        {"right, relative", "B2", "=A2*2", "B2:E2", "E2", "=D2*2"},
        {"right, mixed", "B2", "=$A2+A$2", "B2:E2", "D2", "=$A2+C$2"},
        {"up", "B5", "=A5-A6", "B2:B5", "B2", "=A2-A3"},
        {"left", "E2", "=D2", "B2:E2", "B2", "=A2"},
        {"other sheet", "B2", "=余额!C2", "B2:B4", "B4", "=余额!C4"},
        {"whole column", "B2", "=SUM(A:A)", "B2:D2", "D2", "=SUM(C:C)"},
        {"off the sheet", "B2", "=A1", "B1:B2", "B1", "=#REF!"},
        {"strings stay", "B2", "=\"A2\"&A2", "B2:B3", "B3", "=\"A2\"&A3"},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.label);
        spreadsheet::Worksheet& ledger = book->sheetNamed("账页");
        ledger.range("A1:E6").clearContents();
        ledger.range(QString::fromUtf8(c.sourceCell)).setFormula(c.formula);
        ledger.editing().autofill(*spreadsheet::parseA1Range(QString::fromUtf8(c.sourceCell)),
                                  *spreadsheet::parseA1Range(QString::fromUtf8(c.destination)));
        EXPECT_EQ(ledger.range(QString::fromUtf8(c.checkedCell)).formula(), c.expected);
    }
}

TEST_P(SpreadsheetContract, AutofillRepeatsABlockWithItsFormats) {
    sheet->range("A1").setValue(5);
    sheet->range("A1").setNumberFormat("0.00");
    sheet->range("B1").setValue("摘要");
    sheet->range("A2").setValue(7);
    sheet->range("B2").setFormula("=A2+A1");
    sheet->range("A6").setValue("旧");
    sheet->range("B6").setValue("旧");
    sheet->range("C5").setValue("不在目标内");
    sheet->editing().autofill({1, 1, 2, 2}, {1, 1, 6, 2});
    // A number is copied, never continued as a series.
    EXPECT_EQ(sheet->range("A3").value(), CellValue::number(5));
    EXPECT_EQ(sheet->range("A3").numberFormat(), "0.00");
    EXPECT_EQ(sheet->range("A5").text(), "5.00");
    EXPECT_EQ(sheet->range("B5").value(), CellValue::text("摘要"));
    EXPECT_EQ(sheet->range("A6").value(), CellValue::number(7));
    EXPECT_EQ(sheet->range("B6").formula(), "=A6+A5");
    EXPECT_EQ(sheet->range("B6").value(), CellValue::number(12));
    EXPECT_EQ(sheet->range("C5").value(), CellValue::text("不在目标内"));

    // Empty source cells empty their targets.
    sheet->range("D2").setValue("x");
    sheet->range("D3").setValue("旧");
    sheet->range("D3").setNumberFormat("0.00");
    sheet->editing().autofill({1, 4, 2, 4}, {1, 4, 4, 4});
    EXPECT_TRUE(sheet->range("D3").value().isEmpty());
    EXPECT_EQ(sheet->range("D3").numberFormat(), "General");
    EXPECT_EQ(sheet->range("D4").value(), CellValue::text("x"));
}

TEST_P(SpreadsheetContract, AutofillRefusesADestinationThatDoesNotExtendTheSource) {
    const std::vector<std::pair<RangeAddress, RangeAddress>> cases = {
        {{1, 1, 1, 1}, {2, 1, 5, 1}},  // does not contain the source
        {{1, 1, 1, 2}, {1, 1, 5, 3}},  // grows in both directions
        {{2, 1, 3, 1}, {1, 1, 5, 1}},  // source in the middle
    };
    for (const auto& [source, destination] : cases) {
        SCOPED_TRACE(spreadsheet::a1(destination).toStdString());
        EXPECT_THROW(sheet->editing().autofill(source, destination), spreadsheet::SpreadsheetError);
    }
}

}  // namespace
}  // namespace contract
