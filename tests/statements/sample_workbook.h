#pragma once
// The sample account set of our template workbooks as a workbook of the embedded spreadsheet: its chart
// and its year of vouchers, with the small-enterprise income-statement templates.

#include "platform/spreadsheet/dates.h"
#include "statements/statement_fixture.h"
#include "templates/data/sample_account_set.h"
#include "workbook/account_category.h"

namespace statements::testing {

inline spreadsheet::CellValue amount(const numeric::Decimal& value) {
    return value.isZero() ? spreadsheet::CellValue() : number(value.toDouble());
}

inline spreadsheet::Workbook& addSampleAccountSet(spreadsheet::Application& application) {
    AccountSet set;
    set.templates = {QStringLiteral("利润表模板01"), QStringLiteral("利润表模板02"),
                     QStringLiteral("利润表模板03"), QStringLiteral("利润表模板04")};
    spreadsheet::Workbook& workbook = addAccountSet(application, set);

    const std::span<const templates::ChartAccount> chart = templates::sampleChart();
    spreadsheet::CellBlock chartRows(static_cast<int>(chart.size()), workbook::ChartLastColumn);
    int row = 1;
    for (const templates::ChartAccount& account : chart) {
        chartRows.at(row, 1) = number(account.code.toString().toDouble());
        chartRows.at(row, 2) = number(account.level() + 1);
        chartRows.at(row, 3) = text(account.name.toString());
        chartRows.at(row, 4) = text(workbook::accountCategoryText(account.category).toString());
        chartRows.at(row, 5) = text(workbook::balanceDirectionText(account.direction).toString());
        const std::pair<int, int> lines[] = {
            {22, account.lines.v}, {24, account.lines.x}, {26, account.lines.z}, {28, account.lines.ab}};
        for (const auto& [column, line] : lines) {
            if (line != 0)
                chartRows.at(row, column) = number(line);
        }
        ++row;
    }
    workbook.sheetNamed(QStringLiteral("科目设置表"))
        .range(QStringLiteral("A3"))
        .resize(chartRows.rows(), chartRows.columns())
        .setValues(chartRows);

    const std::span<const templates::VoucherLine> vouchers = templates::sampleVouchers();
    spreadsheet::CellBlock voucherRows(static_cast<int>(vouchers.size()), 7);
    row = 1;
    for (const templates::VoucherLine& line : vouchers) {
        voucherRows.at(row, 1) = spreadsheet::CellValue::date(*spreadsheet::serialFromDate(line.date));
        voucherRows.at(row, 2) = text(line.number);
        voucherRows.at(row, 3) = text(line.summary);
        voucherRows.at(row, 4) = number(line.accountCode.toString().toDouble());
        voucherRows.at(row, 5) = text(line.accountName);
        voucherRows.at(row, 6) = amount(line.debit);
        voucherRows.at(row, 7) = amount(line.credit);
        ++row;
    }
    workbook.sheetNamed(QStringLiteral("凭证表"))
        .range(QStringLiteral("A3"))
        .resize(voucherRows.rows(), voucherRows.columns())
        .setValues(voucherRows);
    return workbook;
}

}  // namespace statements::testing
