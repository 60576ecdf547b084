#pragma once
// Completing chart column AB (ReportLine4) before income statement 04 is built: when a first-level
// profit-and-loss account has no line there, every such gap is filled from the small-enterprise chart
// template by account name, else by a few keyword rules, and the interest accounts under 财务费用 take the
// breakdown lines 8 and 9. Only the gaps are filled; a line the user set, or a formula, is never touched.

#include "platform/spreadsheet/cell_block.h"

#include <QString>
#include <optional>
#include <vector>

namespace statements {

struct ReportLine4Fill {
    int row = 0;  // in "科目设置表"
    QString code;
    QString name;
    int line = 0;
};

// The header of chart column AB.
inline constexpr QStringView ReportLine4Title = u"归属报表项目4（对应利润表04）";

// The fills the chart block needs; empty when every first-level account of category 损益类 (above the
// first empty code) has its line. chartTemplate is "科目设置表模板01" when the workbook holds it.
std::vector<ReportLine4Fill> reportLine4Fills(const spreadsheet::CellBlock& chart,
                                              const std::optional<spreadsheet::CellBlock>& chartTemplate);

// The message that lists the filled cells for the user.
QString reportLine4FillMessage(const std::vector<ReportLine4Fill>& fills);

}  // namespace statements
