/*
 * Turns the chosen months and statement kinds into an ordered list of build steps, and checks the
 * text entries that such a plan starts from. Each step carries its period, the sheet name it is
 * built under, its name in the export and a progress caption. The same base names also serve the
 * list of existing report sheets that can be copied.
 */
#include "statements/report_export_plan.h"

namespace statements {
namespace {

const QString BalanceSheetName = QStringLiteral("资产负债表");
const QString IncomeName = QStringLiteral("利润表");
const QString CashFlowName = QStringLiteral("现金流量表");

// Month 3 of 利润表 is built as 利润表 and exported as 利润表3.
ExportStep monthStep(ExportedStatement statement, int year, int month, const QString& name) {
    return {statement, lanhe::monthPeriod(year, month), name, name + QString::number(month),
            QStringLiteral("正在生成 %1 月份%2...").arg(month).arg(name)};
}

// The Q keeps quarter 1 (利润表Q1) apart from January (利润表1) in the same workbook.
ExportStep quarterStep(ExportedStatement statement, int year, int quarter, const QString& name) {
    return {statement, lanhe::quarterPeriod(year, quarter), name,
            name + QStringLiteral("Q") + QString::number(quarter),
            QStringLiteral("正在生成 %1 季度%2...").arg(quarter).arg(name)};
}

// The leading whole number of a box; blanks around it are allowed, anything else is not.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    // toInt() gives 0 on failure, so ok is what tells a typed 0 from text such as "1.5" or an
    // empty box.
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

// Goes month by month, with a quarter right after the same statement for its last month: January
// to March with both income forms gives 1, 2, 3, Q1. A first month after the last gives an empty
// plan.
std::vector<ExportStep> planReportExport(int year, int firstMonth, int lastMonth,
                                         const ExportSelection& selection) {
    std::vector<ExportStep> steps;
    for (int month = firstMonth; month <= lastMonth; ++month) {
        const bool quarterEnd = month % 3 == 0;
        // Exact only at a quarter end, such as 6 / 3 = 2, and used only there.
        const int quarter = month / 3;
        if (selection.monthlyBalanceSheet)
            steps.push_back(monthStep(ExportedStatement::MonthlyBalanceSheet, year, month, BalanceSheetName));
        if (selection.monthlyIncome)
            steps.push_back(monthStep(ExportedStatement::MonthlyIncome, year, month, IncomeName));
        if (selection.quarterlyIncome && quarterEnd)
            steps.push_back(quarterStep(ExportedStatement::QuarterlyIncome, year, quarter, IncomeName));
        if (selection.monthlyCashFlow)
            steps.push_back(monthStep(ExportedStatement::MonthlyCashFlow, year, month, CashFlowName));
        if (selection.quarterlyCashFlow && quarterEnd)
            steps.push_back(quarterStep(ExportedStatement::QuarterlyCashFlow, year, quarter, CashFlowName));
    }
    return steps;
}

ExportEntriesCheck checkExportEntries(const QString& yearText, const QString& firstMonthText,
                                      const QString& lastMonthText, int firstVoucherYear,
                                      int lastVoucherYear) {
    ExportEntriesCheck check;
    const std::optional<int> year = wholeNumber(yearText);
    // The empty test must stay first, since it guards the dereferences after it. Both bounds are
    // allowed years.
    if (!year || *year < firstVoucherYear || *year > lastVoucherYear) {
        check.message = QStringLiteral("年度值录入有误：请录入 %1 到 %2 之间的年度。")
                            .arg(firstVoucherYear)
                            .arg(lastVoucherYear);
        return check;
    }
    const std::optional<int> first = wholeNumber(firstMonthText);
    const std::optional<int> last = wholeNumber(lastMonthText);
    if (!first || !last || !lanhe::isValidMonth(*first) || !lanhe::isValidMonth(*last) || *first > *last) {
        check.message =
            QStringLiteral("月份值录入有误：起止月份应为 1 到 12 之间的整数，并且起始月份不大于结束月份。");
        return check;
    }
    check.entries = ExportEntries{*year, *first, *last};
    return check;
}

QStringList currentReportSheets() {
    return {QStringLiteral("科目余额表"),
            QStringLiteral("科目汇总表"),
            QStringLiteral("明细账"),
            BalanceSheetName,
            IncomeName,
            CashFlowName};
}

// One arg() call fills both %1 places. The text begins with a space, which exportCurrentReports()
// trims off.
QString missingReportSheetMessage(const QString& sheet) {
    return QStringLiteral(" 提示： 当前数据文件中未找到 %1 工作表，请先生成%1后，再选定此表执行导出功能。")
        .arg(sheet);
}

}  // namespace statements
