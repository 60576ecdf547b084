/*
 * Puts together, as cell addresses and plain texts, the header of an income statement for its
 * builder, standard and report period. headerPlan picks one form function by the builder, and that
 * function returns the finished plan without touching a sheet. The cells are written in list
 * order, so a later entry for the same cell replaces an earlier one. A title the plan does not
 * mention stays as the template has it.
 */
#include "statements/statement_header.h"

namespace statements {
namespace {

using workbook::StandardCode;

// Quarter 0 stands for a monthly report; any other value switches the period text and the column
// titles to the quarter.
bool quarterMode(const lanhe::ReportPeriod& period) {
    return period.reportQuarter != 0;
}

QString blanks(int count) {
    return QString(count, QLatin1Char(' '));
}

// " 年 5 月份 " or " 年 2 季度 ", after the year.
QString monthOrQuarter(const lanhe::ReportPeriod& period) {
    if (quarterMode(period))
        return QStringLiteral(" 年 %1 季度 ").arg(period.reportQuarter);
    return QStringLiteral(" 年 %1 月份 ").arg(period.reportEndMonth);
}

QString unitLine(const QString& unitName) {
    return QStringLiteral(" 编制单位： ") + unitName;
}
// The forms of each standard and the income-and-expense detail write it without the leading blank.
QString plainUnitLine(const QString& unitName) {
    return QStringLiteral("编制单位： ") + unitName;
}

// With periodFirst the period stands in C4 and the year to date in D4; without it both titles are
// left to the template.
HeaderPlan smallEnterprise(const HeaderInputs& in) {
    HeaderPlan plan;
    if (in.periodFirst) {
        plan.cells.push_back({QStringLiteral("C4"), QStringLiteral("本月金额")});
        plan.cells.push_back({QStringLiteral("D4"), QStringLiteral("本年累计金额")});
    }
    plan.cells.push_back({QStringLiteral("A2"), taxpayerPeriodLine(in.taxpayerId, 17, 45, in.period)});
    plan.unwrapPeriodLine = !in.taxpayerId.isEmpty();
    // Must come after the periodFirst titles: in a quarterly report with periodFirst, C4 is listed
    // twice and the quarter title wins. Without periodFirst the period column is D4, so the
    // quarter title goes there.
    if (quarterMode(in.period)) {
        plan.cells.push_back(
            {in.periodFirst ? QStringLiteral("C4") : QStringLiteral("D4"), QStringLiteral("本季金额")});
    }
    plan.cells.push_back({QStringLiteral("A3"), unitLine(in.unitName)});
    plan.selectedCell = QStringLiteral("G6");
    return plan;
}

HeaderPlan ownStandard(const HeaderInputs& in) {
    HeaderPlan plan;
    plan.cells.push_back({QStringLiteral("A3"), plainUnitLine(in.unitName)});
    const lanhe::ReportPeriod& period = in.period;
    // This form does not look at reportQuarter: with end month 12 and year 2023 it gives " 2023
    // 年度 ", with end month 6 it names month 6 even in a quarterly report. C4 is left alone.
    if (in.standard == StandardCode::VillageCollective) {
        // The village form is an annual one: December names the year alone, also as the fourth quarter.
        const QString text =
            period.reportEndMonth == 12
                ? QStringLiteral(" %1  年度 ").arg(period.reportYear)
                : QStringLiteral(" %1  年  %2  月份 ").arg(period.reportYear).arg(period.reportEndMonth);
        plan.cells.push_back({QStringLiteral("B2"), text});
    } else {
        plan.cells.push_back(
            {QStringLiteral("B2"), QStringLiteral(" %1").arg(period.reportYear) + monthOrQuarter(period)});
        plan.cells.push_back({QStringLiteral("C4"),
                              quarterMode(period) ? QStringLiteral("本季数") : QStringLiteral("本月数")});
    }
    plan.selectedCell = QStringLiteral("G5");
    return plan;
}

HeaderPlan oldSystem(const HeaderInputs& in) {
    HeaderPlan plan;
    // The non-profit form has no taxpayer id: its period line stands in C2, pushed right by 12
    // blanks, and the word wrap of row 2 is not changed.
    if (in.standard == StandardCode::NonProfit) {
        plan.cells.push_back({QStringLiteral("C2"), blanks(12) + QString::number(in.period.reportYear) +
                                                        monthOrQuarter(in.period)});
        if (quarterMode(in.period))
            plan.cells.push_back({QStringLiteral("C4"), QStringLiteral("本  季  数")});
        plan.cells.push_back({QStringLiteral("A3"), unitLine(in.unitName)});
        plan.selectedCell = QStringLiteral("I5");
        return plan;
    }
    // Only the lead differs from the other tax-filing forms: 38 blanks instead of 45 when there is
    // no taxpayer id.
    plan.cells.push_back({QStringLiteral("A2"), taxpayerPeriodLine(in.taxpayerId, 17, 38, in.period)});
    plan.unwrapPeriodLine = !in.taxpayerId.isEmpty();
    if (quarterMode(in.period))
        plan.cells.push_back({QStringLiteral("C4"), QStringLiteral("本季金额")});
    plan.cells.push_back({QStringLiteral("A3"), unitLine(in.unitName)});
    plan.selectedCell = QStringLiteral("G5");
    return plan;
}

HeaderPlan statement04(const HeaderInputs& in) {
    HeaderPlan plan;
    plan.cells.push_back({QStringLiteral("A2"), taxpayerPeriodLine(in.taxpayerId, 17, 45, in.period)});
    plan.unwrapPeriodLine = !in.taxpayerId.isEmpty();
    if (quarterMode(in.period))
        plan.cells.push_back({QStringLiteral("C4"), QStringLiteral("本季金额")});
    plan.cells.push_back({QStringLiteral("A3"), unitLine(in.unitName)});
    plan.selectedCell = QStringLiteral("G3");
    return plan;
}

HeaderPlan incomeExpenseDetail(const HeaderInputs& in) {
    HeaderPlan plan;
    plan.cells.push_back({QStringLiteral("A3"), plainUnitLine(in.unitName)});
    plan.cells.push_back(
        {QStringLiteral("A2"), QStringLiteral(" %1").arg(in.period.reportYear) + monthOrQuarter(in.period)});
    // This form has two period columns, C and G, so both titles change together for a quarter.
    if (quarterMode(in.period)) {
        plan.cells.push_back({QStringLiteral("C4"), QStringLiteral("本季数")});
        plan.cells.push_back({QStringLiteral("G4"), QStringLiteral("本季数")});
    }
    plan.selectedCell = QStringLiteral("I5");
    return plan;
}

}  // namespace

// The blanks place the period within a single cell. With gap 17, lead 45 and May 2023, an empty id
// gives 45 blanks and then "2023 年 5 月份 "; a set id gives the label, the id, 17 blanks and the
// same ending.
QString taxpayerPeriodLine(const QString& taxpayerId, int gap, int lead, const lanhe::ReportPeriod& period) {
    const QString when = QString::number(period.reportYear) + monthOrQuarter(period);
    if (taxpayerId.isEmpty())
        return blanks(lead) + when;
    return QStringLiteral(" 纳税人识别号： ") + taxpayerId + blanks(gap) + when;
}

HeaderPlan headerPlan(const HeaderInputs& inputs) {
    switch (inputs.builder) {
        case StatementBuilder::IncomeStatement:
            return ownStandard(inputs);
        case StatementBuilder::OldSystemIncomeStatement:
            return oldSystem(inputs);
        case StatementBuilder::IncomeStatement04:
            return statement04(inputs);
        case StatementBuilder::IncomeExpenseDetail:
            return incomeExpenseDetail(inputs);
        case StatementBuilder::SmallEnterpriseIncomeStatement:
        // Any builder without a case of its own gets the small-enterprise form, so a new income
        // statement with another layout needs its own case here.
        default:
            return smallEnterprise(inputs);
    }
}

}  // namespace statements
