#include "platform/spreadsheet/common/formula_notation.h"

#include <gtest/gtest.h>

namespace spreadsheet {
namespace {

struct NotationCase {
    CellAddress base;
    const char* a1;
    const char* r1c1;
};

// Each case converts both ways.
const NotationCase kCases[] = {
    {{2, 1}, R"(="  单位名称： "&账套基础信息表!C3)", R"(="  单位名称： "&账套基础信息表!R[1]C[2])"},
    {{5, 3}, "=A1", "=R[-4]C[-2]"},
    {{5, 3}, "=$A$1", "=R1C1"},
    {{5, 3}, "=$A1", "=R[-4]C1"},
    {{5, 3}, "=A$1", "=R1C[-2]"},
    {{5, 3}, "=C5", "=RC"},
    {{5, 3}, "=SUM(A1:B2)", "=SUM(R[-4]C[-2]:R[-3]C[-1])"},
    {{5, 3}, "=SUM($A$1:B$2)", "=SUM(R1C1:R2C[-1])"},
    {{5, 3}, "=SUM(A:A)", "=SUM(C[-2])"},
    {{5, 3}, "=SUM($A:$C)", "=SUM(C1:C3)"},
    {{5, 3}, "=SUM(A:$C)", "=SUM(C[-2]:C3)"},
    {{5, 3}, "=SUM(5:5)", "=SUM(R)"},
    {{5, 3}, "=SUM($1:$3)", "=SUM(R1:R3)"},
    {{5, 3}, "='a b'!$A$1:B2", "='a b'!R1C1:R[-3]C[-1]"},
    {{5, 3}, "=SUM('O''Brien'!A1,凭证表!$U:$U)", "=SUM('O''Brien'!R[-4]C[-2],凭证表!C21)"},
    {{5, 3}, "=Sheet1:Sheet3!B5", "=Sheet1:Sheet3!RC[-1]"},
    {{5, 3}, R"(="A1"&A1&"R1C1""B2")", R"(="A1"&R[-4]C[-2]&"R1C1""B2")"},
    {{5, 3}, R"(=IF(A1>0,"B2",C3))", R"(=IF(R[-4]C[-2]>0,"B2",R[-2]C))"},
    {{5, 3}, "=hh+aa*2", "=hh+aa*2"},
    {{5, 3},
     "=LOG10(100)+ATAN2(1,1)+DAYS360(A1,B1)",
     "=LOG10(100)+ATAN2(1,1)+DAYS360(R[-4]C[-2],R[-4]C[-1])"},
    {{5, 3}, "=XFE1+1.5E+3-.5", "=XFE1+1.5E+3-.5"},
    {{5, 3}, "=Sheet1!#REF!+#N/A", "=Sheet1!#REF!+#N/A"},
    {{5, 3}, "=SUM(Table1[[#This Row],[金额]])", "=SUM(Table1[[#This Row],[金额]])"},
    {{5, 3}, "=-A1%", "=-R[-4]C[-2]%"},
    {{5, 3}, "={1,2;3,4}", "={1,2;3,4}"},
    {{5, 3}, "=A1 B1", "=R[-4]C[-2] R[-4]C[-1]"},
    {{5, 3}, "=TRUE", "=TRUE"},
    {{5, 3}, "=Sheet1!hh", "=Sheet1!hh"},
    {{1, 1}, "=XFD1048576", "=R[1048575]C[16383]"},
    {{5, 3}, "A1", "A1"},  // a constant, no formula
    {{5, 3}, "", ""},
};

TEST(FormulaNotation, ConvertsReferencesBothWays) {
    for (const auto& c : kCases) {
        const QString a1 = QString::fromUtf8(c.a1);
        const QString r1c1 = QString::fromUtf8(c.r1c1);
        EXPECT_EQ(formulaToR1C1(a1, c.base).toStdString(), r1c1.toStdString()) << c.a1;
        EXPECT_EQ(formulaToA1(r1c1, c.base).toStdString(), a1.toStdString()) << c.r1c1;
    }
}

TEST(FormulaNotation, R1C1WrittenByHand) {
    const NotationCase cases[] = {
        {{2, 2}, "=ROUND(C2,2)", "=ROUND(RC[1],2)"},
        {{2, 2}, "=B2*2", "=rc*2"},
        {{2, 2}, "=3:3", "=R[1]"},
        {{2, 2}, "=C:C", "=C[1]"},
        {{2, 2}, "=$A$1:$B$2", "=R1C1:R2C2"},
        {{2, 2}, "=RATE(1,2,3)+Rx", "=RATE(1,2,3)+Rx"},
        {{1, 1}, "=#REF!", "=R[-1]C"},
        {{2, 1}, "=Sheet2!#REF!+1", "=Sheet2!R[-5]C+1"},
        {{1, 16384}, "=#REF!", "=RC[1]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formulaToA1(QString::fromUtf8(c.r1c1), c.base).toStdString(), std::string(c.a1)) << c.r1c1;
    }
}

TEST(FormulaNotation, A1RoundTripsThroughR1C1AtAnyBase) {
    const char* formulas[] = {
        "=SUM($B$3:D7)*E$1-$F2",
        "=VLOOKUP(A2,科目表!$A:$D,4,FALSE)",
        "=SUMIF(凭证表!$D:$D,\"1001\",凭证表!$G:$G)",
        "=A1048576+XFD1",
        "=INDEX('a b'!1:1,1)",
        "=IF(ISERROR(F9),\"\",F9)",
    };
    const CellAddress bases[] = {{1, 1}, {2, 3}, {100, 26}, {kMaxRows, kMaxColumns}};
    for (const char* formula : formulas) {
        for (const CellAddress base : bases) {
            const QString a1 = QString::fromUtf8(formula);
            EXPECT_EQ(formulaToA1(formulaToR1C1(a1, base), base), a1) << formula << " at " << base.row;
        }
    }
}

}  // namespace
}  // namespace spreadsheet
