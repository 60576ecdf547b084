// The repairs' plans over blocks of values: what each would write, delete or leave alone, before anything
// touches a sheet.

#include <gtest/gtest.h>

#include "check_fixture.h"
#include "checks/chart_format_plan.h"
#include "checks/environment_check.h"
#include "checks/report_line_plan.h"
#include "checks/template_removal_plan.h"
#include "checks/used_account_plan.h"
#include "checks/voucher_format_plan.h"

namespace checks {
namespace {

using namespace checks::testing;
using spreadsheet::CellBlock;

CellBlock rows(int count, int columns = 29) {
    return CellBlock(count, columns);
}

bool plans(const std::vector<CellChange>& changes, int row, int column, const CellValue& value) {
    for (const CellChange& change : changes)
        if (change.row == row && change.column == column)
            return sameValue(change.value, value);
    return false;
}

bool touches(const std::vector<CellChange>& changes, int row, int column) {
    for (const CellChange& change : changes)
        if (change.row == row && change.column == column)
            return true;
    return false;
}

TEST(ChartFormatPlan, CodesLevelsNamesAndOpenings) {
    CellBlock chart = rows(12);
    chart.at(3, 1) = txt(u" 1001 ");  // text code: becomes the number, level 1, no indent
    chart.at(3, 3) = txt(u"  库存现金 ");
    chart.at(4, 1) = num(100201);  // level written wrong
    chart.at(4, 2) = num(1);
    chart.at(4, 3) = txt(u"\u3000工行");  // a full-width blank is kept
    chart.at(5, 1) = txt(u"1001a");       // no whole number: reported, left
    chart.at(5, 3) = txt(u"备用金");
    chart.at(6, 1) = num(0);  // code 0 and nothing else: deleted
    chart.at(6, 16) = txt(u" ");
    // row 7 empty: deleted
    chart.at(8, 22) = num(3);             // no code or name, but a report line: kept and reported
    chart.at(9, 3) = txt(u"无编码科目");  // a name without code: left apart from P and Q
    chart.at(9, 16) = txt(u"  ");
    chart.at(9, 17) = txt(u"   ");  // three blanks stay
    chart.at(10, 1) = num(10010101);
    chart.at(10, 2) = num(3);
    chart.at(10, 3) = txt(u"零钱");

    const ChartFormatPlan plan = planChartFormatRepair(chart);

    EXPECT_EQ(plan.last, 10);
    EXPECT_TRUE(plans(plan.changes, 3, 1, num(1001)));
    EXPECT_TRUE(plans(plan.changes, 3, 2, num(1)));
    EXPECT_TRUE(plans(plan.changes, 3, 3, txt(u"库存现金")));
    EXPECT_TRUE(plans(plan.changes, 4, 2, num(2)));
    EXPECT_FALSE(touches(plan.changes, 4, 1));
    EXPECT_FALSE(touches(plan.changes, 4, 3));
    EXPECT_FALSE(touches(plan.changes, 5, 1));
    EXPECT_FALSE(touches(plan.changes, 5, 2));
    EXPECT_TRUE(plans(plan.changes, 9, 16, CellValue()));
    EXPECT_FALSE(touches(plan.changes, 9, 17));
    EXPECT_FALSE(touches(plan.changes, 10, 2));  // already right: not written
    EXPECT_EQ(plan.rowsToDelete, (std::vector<int>{7, 6}));
    ASSERT_EQ(plan.skipped.size(), 2u);
    EXPECT_EQ(plan.skipped[0].row, 8);
    EXPECT_EQ(plan.skipped[0].column, 22);
    EXPECT_EQ(plan.skipped[1].row, 5);
    EXPECT_TRUE(plan.skipped[1].reason.contains(QStringLiteral("1001a")));
    std::vector<std::pair<int, int>> indents;
    for (const ChartIndent& indent : plan.indents)
        indents.emplace_back(indent.row, indent.indent);
    EXPECT_EQ(indents, (std::vector<std::pair<int, int>>{{10, 2}, {4, 1}, {3, 0}}));
}

TEST(ChartFormatPlan, NoCodedRowLeavesLastAtTwo) {
    CellBlock chart = rows(5);
    chart.at(2, 1) = txt(u"科目编码");
    chart.at(4, 3) = txt(u"名称");
    const ChartFormatPlan plan = planChartFormatRepair(chart);
    EXPECT_EQ(plan.last, 2);
    EXPECT_TRUE(plan.rowsToDelete.empty());
}

TEST(VoucherFormatPlan, LostHeaderNeedsATitleAndAVoucherLine) {
    CellBlock top = rows(3, 21);
    top.at(1, 1) = txt(u" 核算单位： 澜禾");
    for (int column = 1; column <= 5; ++column)
        top.at(2, column) = CellValue::text(QStringLiteral("列%1").arg(column));
    top.at(2, 21) = txt(u"列21");
    top.at(3, 1) = date(2024, 1, 5);
    top.at(3, 2) = txt(u"记-1");
    top.at(3, 3) = txt(u"摘要");
    top.at(3, 4) = num(1001);
    EXPECT_TRUE(voucherHeaderLost(top));
    const std::vector<CellChange> header = voucherHeaderChanges(top);
    EXPECT_EQ(header.size(), 21u);
    EXPECT_TRUE(plans(header, 2, 14, txt(u"核算项目2\r\n（暂不用）")));

    CellBlock noTitle = top;
    noTitle.at(1, 1) = CellValue();
    EXPECT_FALSE(voucherHeaderLost(noTitle));
    CellBlock emptyLine = top;
    for (int column = 1; column <= 4; ++column)
        emptyLine.at(3, column) = CellValue();
    EXPECT_FALSE(voucherHeaderLost(emptyLine));

    CellBlock moved = rows(3, 21);
    moved.at(3, 2) = txt(u"凭证号");
    moved.at(3, 6) = txt(u"本币借方");
    EXPECT_TRUE(voucherHeaderMovedDown(moved));
    EXPECT_FALSE(voucherHeaderMovedDown(top));
}

TEST(VoucherFormatPlan, CleanUpsOfTypedDatesAmountsAndItems) {
    CellBlock vouchers = rows(6, 21);
    vouchers.at(3, 1) = txt(u"2024.3.5 星期二");
    vouchers.at(3, 6) = txt(u"1 234.50");
    vouchers.at(3, 13) = txt(u"0 01");  // an item code keeps its leading zero
    vouchers.at(3, 17) = txt(u" 12");
    vouchers.at(4, 1) = date(2024, 3, 6);
    vouchers.at(4, 7) = txt(u"壹 佰");    // no number: stays text without blanks
    vouchers.at(4, 14) = txt(u"a b");     // outside the cleaned columns
    vouchers.at(5, 1) = txt(u"见附件.");  // would be no date with a dash either: left and reported
    vouchers.at(6, 6) = txt(u"1 0");      // below the last dated row

    std::vector<RepairSkip> skipped;
    const std::vector<CellChange> changes = voucherCleanupChanges(vouchers, 5, skipped);

    EXPECT_TRUE(plans(changes, 3, 1, date(2024, 3, 5)));
    EXPECT_TRUE(plans(changes, 3, 6, num(1234.5)));
    EXPECT_TRUE(plans(changes, 3, 13, txt(u"001")));
    EXPECT_TRUE(plans(changes, 3, 17, num(12)));
    EXPECT_TRUE(plans(changes, 4, 7, txt(u"壹佰")));
    EXPECT_EQ(changes.size(), 5u);
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].row, 5);
}

TEST(VoucherFormatPlan, MarkerFormulaComparesWithTheRowAbove) {
    EXPECT_EQ(markerFormula(4), QStringLiteral("=IF(OR(MONTH(A4)<>MONTH(A3),B4<>B3)=TRUE,U3*-1,U3)"));
    EXPECT_EQ(markerFormula(10), QStringLiteral("=IF(OR(MONTH(A10)<>MONTH(A9),B10<>B9)=TRUE,U9*-1,U9)"));
}

TEST(TemplateRemovalPlan, KeepsTheOwnStandardsTemplatesAndItsChartTemplate) {
    struct Case {
        int standard;
        std::vector<const char16_t*> removed;
        std::vector<const char16_t*> kept;
    };
    const Case cases[] = {
        {0,
         {u"资产负债表模板10", u"利润表模板30", u"科目设置表模板10", u"帮助目录"},
         {u"资产负债表模板01", u"利润表模板04", u"财务指标分析模板", u"科目设置表模板01",
          u"资产负债表模板03"}},
        {30,
         {u"项目核算表模板30", u"资产负债表模板01", u"科目设置表模板01"},
         {u"收支明细表模板30", u"资产负债表模板30", u"科目设置表模板30", u"利润表模板03"}},
        {5,
         {u"科目设置表模板10", u"帮助目录"},
         {u"科目设置表模板01", u"资产负债表模板10", u"资产负债表模板01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.standard);
        const QStringList removed = templateSheetsToRemove(c.standard);
        for (const char16_t* sheet : c.removed)
            EXPECT_TRUE(removed.contains(QString::fromUtf16(sheet)))
                << QString::fromUtf16(sheet).toStdString();
        for (const char16_t* sheet : c.kept)
            EXPECT_FALSE(removed.contains(QString::fromUtf16(sheet)))
                << QString::fromUtf16(sheet).toStdString();
    }
    EXPECT_EQ(templateSheetsToRemove(5).size(), 9);
    EXPECT_EQ(templateSheetsToRemove(10).size(), 9 + 12);
}

// A slimmed file must still pass the environment check and be re-initialisable.
TEST(TemplateRemovalPlan, RemovesNoTemplateTheEnvironmentCheckAsksFor) {
    for (const int standard : {0, 10, 20, 30, 5}) {
        SCOPED_TRACE(standard);
        const QStringList removed = templateSheetsToRemove(standard);
        const QStringList required = requiredTemplateSheets(standard);
        EXPECT_TRUE(required.contains(QStringLiteral("凭证表模板")));
        EXPECT_TRUE(required.contains(QStringLiteral("备忘录模板")));
        for (const QString& sheet : required)
            EXPECT_FALSE(removed.contains(sheet)) << sheet.toStdString();
    }
}

// Chart rows: code, level, name and the four lines V, X, Z, AB as they stand before the reset.
struct LineRow {
    CellValue code;
    int level;
    const char16_t* name;
    std::array<CellValue, 4> lines;
};

CellBlock lineBlock(const std::vector<LineRow>& lines) {
    CellBlock block(static_cast<int>(lines.size()) + 2, 28);
    int row = 3;
    for (const LineRow& line : lines) {
        block.at(row, 1) = line.code;
        block.at(row, 2) = num(line.level);
        block.at(row, 3) = txt(line.name);
        for (std::size_t index = 0; index < 4; ++index)
            block.at(row, ReportLineColumns[index]) = line.lines[index];
        ++row;
    }
    return block;
}

TEST(ReportLinePlan, TemplateFirstThenTheRulesInOrder) {
    const CellBlock chartTemplate = lineBlock({
        {num(1122), 1, u"应收账款", {num(5), num(7), CellValue(), CellValue()}},
        {num(112201), 2, u"甲公司", {num(99), num(99), num(99), num(99)}},
        {num(5001), 1, u"主营业务收入", {num(1), num(1), num(1), CellValue()}},
    });
    const CellValue old = num(77);
    const std::array<CellValue, 4> stale{old, old, old, old};
    const CellBlock chart = lineBlock({
        {num(1131), 1, u"应收账款", stale},          // row 3: by name, whatever the code; Z emptied, AB kept
        {num(1122), 1, u"应收账款 ", stale},         // 4: trailing blank: no rule word either: cleared
        {num(1002), 1, u"银行", stale},              // 5: rule 2 by code
        {num(1015), 1, u"微信", stale},              // 6: rule 1
        {txt(u"A1"), 1, u"杂项", stale},             // 7: code without digits reads 0: rule 2
        {num(2211), 1, u"应付工资及福利费", stale},  // 8: rule 8 before rule 10
        {num(2241), 1, u"其他应交款项", stale},      // 9: rule 12
        {num(1811), 1, u"递延税项", stale},          // 10: rule 5, Z 14
        {num(5403), 1, u"税金及附加", stale},        // 11: rule 19 sets AB too
        {num(112202), 2, u"乙公司", stale},          // 12: sub-account: untouched
        {num(6801), 1, u"所得税费用", stale},        // 13: rule 25
    });
    const ReportLinePlan plan = planReportLineReset(chart, chartTemplate);

    struct Expect {
        int row;
        std::array<std::optional<CellValue>, 4> lines;  // nullopt: not written
    };
    const CellValue none;
    const Expect expected[] = {
        {3, {num(5), num(7), none, std::nullopt}},
        {4, {none, none, none, std::nullopt}},
        {5, {num(1), num(1), num(1), std::nullopt}},
        {6, {num(1), num(1), num(1), std::nullopt}},
        {7, {num(1), num(1), num(1), std::nullopt}},
        {8, {num(38), num(40), num(35), std::nullopt}},
        {9, {num(39), num(44), num(36), std::nullopt}},
        {10, {num(12), num(13), num(14), std::nullopt}},
        {11, {num(3), num(3), num(3), num(3)}},
        {12, {std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
        {13, {num(16), num(15), num(31), num(20)}},
    };
    for (const Expect& e : expected) {
        for (std::size_t index = 0; index < 4; ++index) {
            SCOPED_TRACE(e.row * 100 + static_cast<int>(index));
            const int column = ReportLineColumns[index];
            if (e.lines[index])
                EXPECT_TRUE(plans(plan.changes, e.row, column, *e.lines[index]));
            else
                EXPECT_FALSE(touches(plan.changes, e.row, column));
        }
    }
    EXPECT_EQ(plan.fromTemplate, 1);
    EXPECT_EQ(plan.unmatched, 1);
}

TEST(ReportLinePlan, WalkStopsAtTheFirstGapAndWritesNothingUnchanged) {
    const CellBlock chartTemplate =
        lineBlock({{num(1001), 1, u"库存现金", {num(1), num(1), num(1), num(1)}}});
    CellBlock chart = lineBlock({
        {num(1001), 1, u"库存现金", {num(1), num(1), num(1), num(1)}},
        {num(1002), 1, u"银行存款", {num(8), num(8), num(8), num(8)}},
        {num(1012), 1, u"其他货币资金", {num(8), num(8), num(8), num(8)}},
    });
    chart.at(4, 3) = CellValue();  // a gap: the account below is not reset
    EXPECT_TRUE(planReportLineReset(chart, chartTemplate).changes.empty());
}

struct MarkRow {
    const char16_t* code;
    int level;
    double opening = 0;
    bool openingZero = false;
    const char16_t* mark = u"";
};

CellBlock markChart(const std::vector<MarkRow>& lines) {
    CellBlock block(static_cast<int>(lines.size()) + 2, 27);
    int row = 3;
    for (const MarkRow& line : lines) {
        block.at(row, 1) = num(QString::fromUtf16(line.code).toDouble());
        block.at(row, 2) = num(line.level);
        if (line.opening != 0 || line.openingZero)
            block.at(row, 16) = num(line.opening);
        if (line.mark[0] != 0)
            block.at(row, 27) = txt(line.mark);
        ++row;
    }
    return block;
}

// Column D of the vouchers from sheet row 1; codes start at row 3.
CellBlock codes(const std::vector<CellValue>& lines) {
    CellBlock block(static_cast<int>(lines.size()) + 2, 1);
    for (std::size_t index = 0; index < lines.size(); ++index)
        block.at(static_cast<int>(index) + 3, 1) = lines[index];
    return block;
}

std::vector<QString> marks(const CellBlock& chart, const UsedAccountPlan& plan) {
    std::vector<QString> result;
    for (int row = 3; row <= chart.rows(); ++row) {
        CellValue mark = chart.at(row, UsedMarkColumn);
        for (const CellChange& change : plan.changes)
            if (change.row == row && change.column == UsedMarkColumn)
                mark = change.value;
        result.push_back(mark.isText() ? mark.toText() : QString());
    }
    return result;
}

TEST(UsedAccountPlan, MarksByKeyAtEveryDepth) {
    const CellBlock chart = markChart({
        {u"1001", 1, 0, true},                // an opening of 0 counts
        {u"1002", 1, 0, false, u"已使用"},    // parent of two
        {u"100201", 2, 0, false, u"已使用"},  // never used: emptied
        {u"100202", 2},                       // used by a voucher typed as text
        {u"1122", 1},                         // level 1 to 5, only the deepest used
        {u"112201", 2},
        {u"11220101", 3},
        {u"1122010101", 4},
        {u"112201010101", 5},
        {u"2202", 1},  // used below an empty voucher code
        {u"3001", 1},  // unused
    });
    const CellBlock vouchers = codes({txt(u"100202"), num(112201010101), CellValue(), num(2202)});

    const UsedAccountPlan plan = planUsedAccountMarks(chart, vouchers);

    const QString used = UsedMark;
    EXPECT_EQ(marks(chart, plan),
              (std::vector<QString>{used, used, {}, used, used, used, used, used, used, used, {}}));
    EXPECT_TRUE(plans(plan.changes, 2, UsedMarkColumn, CellValue::text(UsedMarkHeader)));
    EXPECT_FALSE(touches(plan.changes, 4, UsedMarkColumn));  // already marked: not written again
    EXPECT_EQ(plan.used, 9);
    EXPECT_EQ(plan.unused, 2);
}

// Parents come from the chart's own rows: a line on a code the chart lacks marks nothing, however its digits
// begin. A parent is used through the accounts below it or a line booked on it, not by its own opening
// cells, which templates fill with sums: the rule of the books tab's list.
TEST(UsedAccountPlan, ParentsComeFromTheChartsRowsNotFromTheDigits) {
    const CellBlock chart = markChart({
        {u"1101", 1},                       // a leaf; 110199 is not in the chart
        {u"1122", 1, 100},                  // a parent with its own opening: not by that
        {u"112201", 2},                     // unused
        {u"1221", 1},                       // a parent booked itself
        {u"122101", 2},                     // unused
        {u"2202", 1, 0, false, u"已使用"},  // stale mark, no use: emptied
    });
    const UsedAccountPlan plan = planUsedAccountMarks(chart, codes({num(110199), num(1221)}));
    const QString used = UsedMark;
    EXPECT_EQ(marks(chart, plan), (std::vector<QString>{{}, {}, {}, used, {}, {}}));
    EXPECT_EQ(plan.used, 1);
    EXPECT_EQ(plan.unused, 5);
}

}  // namespace
}  // namespace checks
