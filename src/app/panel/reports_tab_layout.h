#pragma once
// Which report buttons the reports tab shows for each accounting standard, with their captions and places,
// and the captions of the two row labels that the government standard renames. Every opening of the tab
// resolves every button from its design values and the standard's column, so a layout never keeps a
// caption or a place that an earlier opening under another standard gave it.

#include <QString>
#include <vector>

#include "workbook/standard_code.h"

namespace lanhe {

struct ReportButtonLayout {
    QString name;
    bool visible = false;
    QString caption;
    QString toolTip;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct ReportsTabLayout {
    // Every per-standard button of the tab, in the order of the rows: balance sheet, income statement,
    // cash flow.
    std::vector<ReportButtonLayout> buttons;
    QString label10Caption;
    QString label11Caption;

    const ReportButtonLayout* find(const QString& name) const;
};

// Design size of a report button (twips); the government standard widens three of them.
inline constexpr int ReportButtonWidth = 1335;
inline constexpr int ReportButtonHeight = 375;
inline constexpr int WideReportButtonWidth = 2580;

// The standard code as binding read it: 10, 20 and 30 name their standards, any other the small enterprise.
ReportsTabLayout reportsTabLayout(int standardCode);
ReportsTabLayout reportsTabLayout(workbook::StandardCode standard);

}  // namespace lanhe
