#pragma once
// Books for the balance-sheet tests, one small organisation per standard, with year-opening balances in
// chart columns P and Q, and a reader of the written sheet that finds a line by its number in B or F.

#include "statements/statement_fixture.h"

#include <optional>

namespace statements::testing {

struct Opening {
    QString code;
    double debit = 0;
    double credit = 0;
};

struct BalanceBooks {
    std::vector<Account> chart;
    std::vector<Line> vouchers;
    std::vector<Opening> openings;
    workbook::StandardCode standard = workbook::StandardCode::SmallEnterprise;
};

// Chart columns P and Q of the accounts named.
inline void writeOpenings(spreadsheet::Workbook& workbook, const BalanceBooks& books) {
    spreadsheet::Worksheet& chart = workbook.sheetNamed(QStringLiteral("科目设置表"));
    for (const Opening& opening : books.openings) {
        for (std::size_t i = 0; i < books.chart.size(); ++i) {
            if (books.chart[i].code != opening.code)
                continue;
            const int row = 3 + static_cast<int>(i);
            if (opening.debit != 0)
                chart.cell(row, 16).setValue(opening.debit);
            if (opening.credit != 0)
                chart.cell(row, 17).setValue(opening.credit);
        }
    }
}

inline void applyOpenings(spreadsheet::CellBlock& chart, const BalanceBooks& books) {
    for (const Opening& opening : books.openings) {
        for (std::size_t i = 0; i < books.chart.size(); ++i) {
            if (books.chart[i].code != opening.code)
                continue;
            const int row = 3 + static_cast<int>(i);
            if (opening.debit != 0)
                chart.at(row, 16) = number(opening.debit);
            if (opening.credit != 0)
                chart.at(row, 17) = number(opening.credit);
        }
    }
}

// A trading company: inventories of every group, fixed assets with accumulated depreciation, a payable,
// capital, and profit and loss to fold into 本年利润. Columns V, X, Z follow templates 01, 02 and 03.
inline BalanceBooks tradingCompanyBooks() {
    return {
        {
            {"1002", "银行存款", "资产类", "借", 1, 1, 1},
            {"1403", "原材料", "资产类", "借", 9, 9, 9},
            {"1405", "库存商品", "资产类", "借", 9, 9, 9},
            {"1406", "发出商品", "资产类", "借", 9, 9, 9},
            {"1601", "固定资产", "资产类", "借", 18, 17, 18},
            {"1602", "累计折旧", "资产类", "贷", 18, 18, 19},
            {"2202", "应付账款", "负债类", "贷", 35, 31, 33},
            {"3001", "实收资本", "权益类", "贷", 54, 47, 48},
            {"3103", "本年利润", "权益类", "贷", 58, 50, 51},
            {"5001", "主营业务收入", "损益类", "贷", 1, 1, 1},
            {"5602", "管理费用", "损益类", "借", 5, 7, 14},
        },
        {
            {day(2024, 1), "记-1", "1403", "原材料", 300, 0},
            {day(2024, 1), "记-1", "1002", "银行存款", 0, 300},
            {day(2024, 2), "记-1", "1405", "库存商品", 500, 0},
            {day(2024, 2), "记-1", "2202", "应付账款", 0, 500},
            {day(2024, 3), "记-1", "1406", "发出商品", 100, 0},
            {day(2024, 3), "记-1", "1405", "库存商品", 0, 100},
            {day(2024, 4), "记-1", "1002", "银行存款", 1000, 0},
            {day(2024, 4), "记-1", "5001", "主营业务收入", 0, 1000},
            {day(2024, 5), "记-1", "5602", "管理费用", 50, 0},
            {day(2024, 5), "记-1", "1602", "累计折旧", 0, 50},
            {day(2024, 6), "记-1", "5602", "管理费用", 20.25, 0},
            {day(2024, 6), "记-1", "1002", "银行存款", 0, 20.25},
            {day(2024, 9), "记-1", "1002", "银行存款", 999, 0},
            {day(2024, 9), "记-1", "5001", "主营业务收入", 0, 999},
        },
        {{"1002", 1000, 0}, {"1601", 2000, 0}, {"1602", 0, 200}, {"3001", 0, 2800}},
    };
}

// A foundation: unrestricted and restricted donations (the restricted ones on two sub-accounts), an expense,
// and the net assets of both classes.
inline BalanceBooks foundationBooks() {
    return {
        {
            {"1002", "银行存款", "资产类", "借", 1, 1, 1},
            {"3101", "非限定性净资产", "权益类", "贷", 101, 50, 51},
            {"3102", "限定性净资产", "权益类", "贷", 105, 48, 49},
            {"4101", "捐赠收入", "损益类", "贷", 1, 1, 1},
            {"4102", "限定性捐赠收入", "损益类（限定性）", "贷", 1, 1, 1},
            {"410201", "专项捐赠", "损益类（限定性）", "贷"},
            {"410202", "定向捐赠", "损益类（限定性）", "贷"},
            {"5201", "管理费用", "损益类", "借", 21, 5, 3},
        },
        {
            {day(2024, 1), "记-1", "1002", "银行存款", 300, 0},
            {day(2024, 1), "记-1", "4101", "捐赠收入", 0, 300},
            {day(2024, 2), "记-1", "1002", "银行存款", 100, 0},
            {day(2024, 2), "记-1", "410201", "限定性捐赠收入-专项捐赠", 0, 100},
            {day(2024, 3), "记-1", "1002", "银行存款", 50, 0},
            {day(2024, 3), "记-1", "410202", "限定性捐赠收入-定向捐赠", 0, 50},
            {day(2024, 4), "记-1", "5201", "管理费用", 30, 0},
            {day(2024, 4), "记-1", "1002", "银行存款", 0, 30},
        },
        {{"1002", 500, 0}, {"3101", 0, 500}},
        workbook::StandardCode::NonProfit,
    };
}

// A public institution: income, expense and budget accounts whose balances go to 本期盈余, fixed assets with
// their depreciation.
inline BalanceBooks institutionBooks() {
    return {
        {
            {"1002", "银行存款", "资产类", "借", 1, 1, 1},
            {"1601", "固定资产", "资产类", "借", 17, 17, 18},
            {"1602", "固定资产累计折旧", "资产类", "贷", 18, 18, 19},
            {"3001", "累计盈余", "净资产类", "贷", 60, 50, 51},
            {"3301", "本期盈余", "净资产类", "贷", 64, 50, 51},
            {"4001", "财政拨款收入", "收入类", "贷", 2},
            {"5001", "业务活动费用", "费用类", "借", 15},
            {"6001", "财政拨款预算收入", "预算收入类", "贷", 1},
            {"8001", "资金结存", "预算结余类", "借", 1},
        },
        {
            {day(2024, 2), "记-1", "1002", "银行存款", 500, 0},
            {day(2024, 2), "记-1", "4001", "财政拨款收入", 0, 500},
            {day(2024, 4), "记-1", "5001", "业务活动费用", 120, 0},
            {day(2024, 4), "记-1", "1002", "银行存款", 0, 120},
            {day(2024, 5), "记-1", "8001", "资金结存", 200, 0},
            {day(2024, 5), "记-1", "6001", "财政拨款预算收入", 0, 200},
            {day(2024, 5), "记-2", "5001", "业务活动费用", 30, 0},
            {day(2024, 5), "记-2", "1602", "固定资产累计折旧", 0, 30},
        },
        {{"1002", 800, 0}, {"1601", 1000, 0}, {"1602", 0, 100}, {"3001", 0, 1700}},
        workbook::StandardCode::Government2019,
    };
}

// A village collective: operating income and expense closing into 本年收益 on 未分配收益.
inline BalanceBooks villageCollectiveBooks() {
    return {
        {
            {"1002", "银行存款", "资产类", "借", 1, 1, 1},
            {"3001", "资本", "权益类", "贷", 28, 47, 48},
            {"3201", "本年收益", "权益类", "贷", 30, 50, 51},
            {"5001", "经营收入", "损益类", "贷", 1, 1, 1},
            {"5101", "经营支出", "损益类", "借", 4, 2, 2},
        },
        {
            {day(2024, 1), "记-1", "1002", "银行存款", 600, 0},
            {day(2024, 1), "记-1", "5001", "经营收入", 0, 600},
            {day(2024, 3), "记-1", "5101", "经营支出", 200, 0},
            {day(2024, 3), "记-1", "1002", "银行存款", 0, 200},
            {day(2024, 5), "记-1", "1002", "银行存款", 50, 0},
            {day(2024, 5), "记-1", "5001", "经营收入", 0, 50},
        },
        {{"1002", 300, 0}, {"3001", 0, 300}},
        workbook::StandardCode::VillageCollective,
    };
}

enum class Half { Assets, Claims };

// The row of a line on the written sheet: the row whose B (assets) or F (claims) holds its number.
inline std::optional<int> rowOfLine(spreadsheet::Worksheet& sheet, Half half, int line) {
    const int column = half == Half::Assets ? 2 : 6;
    for (int row = 5; row <= 50; ++row) {
        const spreadsheet::CellValue cell = sheet.cell(row, column).value();
        if (cell.isNumber() && cell.toNumber() == line)
            return row;
    }
    return std::nullopt;
}

}  // namespace statements::testing
