#include "app/panel/reports_tab_layout.h"

#include <algorithm>
#include <optional>

namespace lanhe {

namespace {

using workbook::StandardCode;

constexpr int BalanceSheetRowTop = 2540;
constexpr int IncomeStatementRowTop = 3040;
constexpr int CashFlowRowTop = 3540;

const QString SmallEnterpriseTaxTip = QStringLiteral("适用执行2013年新小企业会计准则的企业（税务申报用）");

// One button as the panel's design holds it.
ReportButtonLayout designButton(const QString& name, const QString& caption, int left, int top,
                                const QString& toolTip = {}) {
    return {name, false, caption, toolTip, left, top, ReportButtonWidth, ReportButtonHeight};
}

std::vector<ReportButtonLayout> designButtons() {
    return {
        designButton("Command4", "新准则格式", 2000, BalanceSheetRowTop),
        designButton("Command9", "原制度格式", 3360, BalanceSheetRowTop),
        designButton("Command13", "小企业准则", 4720, BalanceSheetRowTop, SmallEnterpriseTaxTip),
        designButton("Command6", "新准则格式", 2000, IncomeStatementRowTop),
        designButton("Command10", "原制度格式", 3360, IncomeStatementRowTop),
        designButton("Command14", "小企业准则", 4720, IncomeStatementRowTop,
                     QStringLiteral("适用执行小企业会计准则的企业（税务申报用）")),
        designButton("Command22", "利润表04", 6080, IncomeStatementRowTop,
                     QStringLiteral("税务申报用格式02")),
        designButton("Command1", "小企业准则", 2000, CashFlowRowTop, SmallEnterpriseTaxTip),
        designButton("Command12", "民非格式", 2000, CashFlowRowTop),
        designButton("Command15", "报表导出", 3360, CashFlowRowTop),
        designButton("Command17", "财务指标表", 4720, CashFlowRowTop),
    };
}

// One cell of the standard's column: the button shows, with what the column changes.
struct Shown {
    QString name;
    std::optional<QString> caption = {};
    std::optional<int> left = {};
    std::optional<int> width = {};
};

std::vector<Shown> columnOf(StandardCode standard) {
    switch (standard) {
        case StandardCode::NonProfit:
            return {{"Command4", "民非格式"},
                    {"Command13", {}, 3360},
                    {"Command6", "民非格式1"},
                    {"Command10", "民非格式2"},
                    {"Command14"},
                    {"Command12"},
                    {"Command15"}};
        case StandardCode::Government2019:
            return {{"Command4", "行政事业单位制度", {}, WideReportButtonWidth},
                    {"Command6", "行政事业单位制度", {}, WideReportButtonWidth},
                    {"Command15", "报    表    导   出", 2000, WideReportButtonWidth}};
        case StandardCode::VillageCollective:
            return {{"Command4", "村集体制度"},
                    {"Command9"},
                    {"Command13"},
                    {"Command6", "村集体制度"},
                    {"Command10"},
                    {"Command14"},
                    {"Command1"},
                    {"Command15"}};
        case StandardCode::SmallEnterprise:
            break;
    }
    return {{"Command4", "新准则格式"},
            {"Command9"},
            {"Command13"},
            {"Command6", "新准则格式"},
            {"Command10"},
            {"Command14"},
            {"Command22"},
            {"Command1"},
            {"Command15"},
            {"Command17"}};
}

}  // namespace

const ReportButtonLayout* ReportsTabLayout::find(const QString& name) const {
    const auto found =
        std::find_if(buttons.begin(), buttons.end(),
                     [&name](const ReportButtonLayout& button) { return button.name == name; });
    return found == buttons.end() ? nullptr : &*found;
}

ReportsTabLayout reportsTabLayout(int standardCode) {
    return reportsTabLayout(workbook::standardFromCode(standardCode));
}

ReportsTabLayout reportsTabLayout(StandardCode standard) {
    ReportsTabLayout layout;
    layout.buttons = designButtons();
    for (const Shown& shown : columnOf(standard)) {
        auto button = std::find_if(
            layout.buttons.begin(), layout.buttons.end(),
            [&shown](const ReportButtonLayout& candidate) { return candidate.name == shown.name; });
        button->visible = true;
        if (shown.caption)
            button->caption = *shown.caption;
        if (shown.left)
            button->left = *shown.left;
        if (shown.width)
            button->width = *shown.width;
    }
    const bool government = standard == StandardCode::Government2019;
    layout.label10Caption = government ? QStringLiteral("业务收支表") : QStringLiteral("利  润  表");
    layout.label11Caption = government ? QStringLiteral("报表  导出") : QStringLiteral("现金流量表");
    return layout;
}

}  // namespace lanhe
