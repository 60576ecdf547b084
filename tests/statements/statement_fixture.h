#pragma once
// Account sets for the statement tests, built from small tables: chart rows and voucher lines as the
// sheets hold them, either as blocks for the computations or as a whole workbook of the embedded
// spreadsheet with the info sheet and the statement templates laid out by the generator's own functions.

#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_value.h"
#include "platform/spreadsheet/dates.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "session/session.h"
#include "support/account_set_builder.h"
#include "templates/sheets/template_sheet.h"
#include "workbook/chart_sheet.h"

#include <QDate>
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace statements::testing {

using lanhe::testing::dec;
using lanhe::testing::number;
using lanhe::testing::text;

// A chart row. Lines go into V, X, Z and AB; 0 leaves the cell empty.
struct Account {
    QString code;
    QString name;
    QString category = QStringLiteral("损益类");
    QString direction = QStringLiteral("贷");
    int v = 0;
    int x = 0;
    int z = 0;
    int ab = 0;
};

// A voucher line; the voucher number keeps consecutive lines together.
struct Line {
    QDate date;
    QString number;
    QString code;
    QString name;
    double debit = 0;
    double credit = 0;
    QString summary = QStringLiteral("摘要");
};

inline spreadsheet::CellBlock chartBlock(const std::vector<Account>& accounts) {
    spreadsheet::CellBlock block(static_cast<int>(accounts.size()) + 2, workbook::ChartLastColumn);
    block.at(2, 1) = text(QStringLiteral("科目编码"));
    int row = 3;
    for (const Account& account : accounts) {
        block.at(row, 1) = number(account.code.toDouble());
        block.at(row, 2) = number(account.code.size() / 2 - 1);
        block.at(row, 3) = text(account.name);
        if (!account.category.isEmpty())
            block.at(row, 4) = text(account.category);
        if (!account.direction.isEmpty())
            block.at(row, 5) = text(account.direction);
        const std::pair<int, int> lines[] = {
            {22, account.v}, {24, account.x}, {26, account.z}, {28, account.ab}};
        for (const auto& [column, line] : lines) {
            if (line != 0)
                block.at(row, column) = number(line);
        }
        ++row;
    }
    return block;
}

inline spreadsheet::CellBlock voucherBlock(const std::vector<Line>& lines) {
    spreadsheet::CellBlock block(static_cast<int>(lines.size()) + 2, 7);
    block.at(2, 1) = text(QStringLiteral("年-月-日"));
    int row = 3;
    for (const Line& line : lines) {
        block.at(row, 1) = spreadsheet::CellValue::date(*spreadsheet::serialFromDate(line.date));
        block.at(row, 2) = text(line.number);
        block.at(row, 3) = text(line.summary);
        if (!line.code.isEmpty())
            block.at(row, 4) = number(line.code.toDouble());
        block.at(row, 5) = text(line.name);
        if (line.debit != 0)
            block.at(row, 6) = number(line.debit);
        if (line.credit != 0)
            block.at(row, 7) = number(line.credit);
        ++row;
    }
    return block;
}

inline QDate day(int year, int month) {
    return QDate(year, month, 15);
}

// A small trading company under the small-enterprise standard, lines in Z (statement 03) and V.
inline std::vector<Account> smallEnterpriseChart() {
    return {
        {"1002", "银行存款", "资产类", "借", 1, 1, 1},
        {"3103", "本年利润", "权益类", "贷", 58, 50, 51},
        {"3104", "利润分配", "权益类", "贷", 58, 50, 51},
        {"5001", "主营业务收入", "损益类", "贷", 1, 1, 1, 1},
        {"500101", "商品销售", "损益类", "贷", 0, 0, 1},  // the same line as its parent
        {"5401", "主营业务成本", "损益类", "借", 2, 2, 2, 2},
        {"5602", "管理费用", "损益类", "借", 5, 7, 14, 5},
        {"560201", "开办费", "损益类", "借", 0, 0, 15},
        {"560202", "办公费", "损益类", "借"},  // no line of its own
        {"5603", "财务费用", "损益类", "借", 6, 8, 18, 7},
        {"560302", "利息收入", "损益类", "贷", 6, 0, 19, 9},  // its own direction differs from 财务费用's
    };
}

inline std::vector<Line> smallEnterpriseVouchers() {
    return {
        {day(2023, 3), "记-1", "1002", "银行存款", 500, 0},
        {day(2023, 3), "记-1", "500101", "主营业务收入-商品销售", 0, 500},
        {day(2023, 8), "记-1", "1002", "银行存款", 70, 0},
        {day(2023, 8), "记-1", "500101", "主营业务收入-商品销售", 0, 70},
        {day(2024, 1), "记-1", "1002", "银行存款", 1000, 0},
        {day(2024, 1), "记-1", "500101", "主营业务收入-商品销售", 0, 1000},
        {day(2024, 2), "记-1", "560202", "管理费用-办公费", 100, 0},
        {day(2024, 2), "记-1", "1002", "银行存款", 0, 100},
        {day(2024, 5), "记-1", "560201", "管理费用-开办费", 30, 0},
        {day(2024, 5), "记-1", "1002", "银行存款", 0, 30},
        {day(2024, 5), "记-2", "1002", "银行存款", 8, 0},
        {day(2024, 5), "记-2", "560302", "财务费用-利息收入", 0, 8},
        {day(2024, 6), "记-1", "1002", "银行存款", 200, 0},
        {day(2024, 6), "记-1", "500101", "主营业务收入-商品销售", 0, 200},
        {day(2024, 6), "记-2", "500101", "主营业务收入-商品销售", 1200, 0, "结转本期损益"},
        {day(2024, 6), "记-2", "3103", "本年利润", 0, 1200, "结转本期损益"},
        {day(2024, 7), "记-1", "5401", "主营业务成本", 50, 0},
        {day(2024, 7), "记-1", "1002", "银行存款", 0, 50},
    };
}

// The chart and vouchers of one account set's books.
struct Books {
    std::vector<Account> chart;
    std::vector<Line> vouchers;
};

// A foundation under the non-profit standard: donations split into unrestricted and restricted ones,
// net assets released from restriction by two-line vouchers (and once inside a voucher of three lines,
// which is no release), and a carry-forward voucher closing into 非限定性净资产.
inline Books nonProfitBooks() {
    return {
        {
            {"1002", "银行存款", "资产类", "借", 1, 1, 1},
            {"3101", "非限定性净资产", "权益类", "贷", 101, 50, 51},
            {"3102", "限定性净资产", "权益类", "贷", 105, 48, 49},
            {"4101", "捐赠收入", "损益类", "贷", 1, 1, 1},
            {"4102", "限定性捐赠收入", "损益类（限定性）", "贷", 1, 1, 1},
            {"410201", "专项捐赠", "损益类（限定性）", "贷"},  // no line of its own
            {"5101", "业务活动成本", "损益类", "借", 12, 12, 2},
            {"510101", "限定性项目支出", "损益类（限定性）",
             "借"},                                      // restricted below an unrestricted parent
            {"510102", "一般项目支出", "损益类", "借"},  // no line of its own
            {"5201", "管理费用", "损益类", "借", 21, 5, 3},
        },
        {
            {day(2023, 3), "记-1", "1002", "银行存款", 400, 0},
            {day(2023, 3), "记-1", "4101", "捐赠收入", 0, 400},
            {day(2023, 9), "记-1", "1002", "银行存款", 90, 0},
            {day(2023, 9), "记-1", "4101", "捐赠收入", 0, 90},
            {day(2024, 1), "记-1", "1002", "银行存款", 1000, 0},
            {day(2024, 1), "记-1", "4101", "捐赠收入", 0, 700},
            {day(2024, 1), "记-1", "410201", "限定性捐赠收入-专项捐赠", 0, 300},
            {day(2024, 2), "记-1", "3102", "限定性净资产", 50, 0},
            {day(2024, 2), "记-1", "3101", "非限定性净资产", 0, 50},
            {day(2024, 4), "记-1", "5201", "管理费用", 15, 0},
            {day(2024, 4), "记-1", "1002", "银行存款", 0, 15},
            {day(2024, 5), "记-1", "510102", "业务活动成本-一般项目支出", 80, 0},
            {day(2024, 5), "记-1", "1002", "银行存款", 0, 80},
            {day(2024, 5), "记-2", "510101", "业务活动成本-限定性项目支出", 40, 0},
            {day(2024, 5), "记-2", "1002", "银行存款", 0, 40},
            {day(2024, 6), "记-1", "3101", "非限定性净资产", 0, 40},
            {day(2024, 6), "记-1", "3102", "限定性净资产", 40, 0},
            {day(2024, 6), "记-2", "3102", "限定性净资产", 5, 0},
            {day(2024, 6), "记-2", "3101", "非限定性净资产", 0, 3},
            {day(2024, 6), "记-2", "3101", "非限定性净资产", 0, 2},
            {day(2024, 6), "记-3", "1002", "银行存款", 25, 0},
            {day(2024, 6), "记-3", "4101", "捐赠收入", 0, 25},
            {day(2024, 6), "记-4", "4101", "捐赠收入", 700, 0, QStringLiteral("结转本期收入")},
            {day(2024, 6), "记-4", "3101", "非限定性净资产", 0, 700, QStringLiteral("结转本期收入")},
            {day(2024, 11), "记-1", "1002", "银行存款", 60, 0},
            {day(2024, 11), "记-1", "4101", "捐赠收入", 0, 60},
            {day(2024, 12), "记-1", "3102", "限定性净资产", 10, 0},
            {day(2024, 12), "记-1", "3101", "非限定性净资产", 0, 10},
        },
    };
}

// A public institution under the government standard: income and expense categories (收入类, 费用类), a
// budget account that no income statement reads, a breakdown line below its parent's, and a carry-forward
// voucher closing into 本期盈余.
inline Books governmentBooks() {
    return {
        {
            {"1002", "银行存款", "资产类", "借", 1, 1, 1},
            {"3301", "本期盈余", "净资产类", "贷", 30, 30, 30},
            {"4001", "财政拨款收入", "收入类", "贷", 1},
            {"4601", "非同级财政拨款收入", "收入类", "贷", 3},
            {"5001", "业务活动费用", "费用类", "借", 10},
            {"500101", "工资福利费用", "费用类", "借", 11},
            {"500102", "商品和服务费用", "费用类", "借"},  // no line of its own
            {"6001", "财政拨款预算收入", "预算收入类", "贷", 1},
        },
        {
            {day(2023, 6), "记-1", "1002", "银行存款", 300, 0},
            {day(2023, 6), "记-1", "4001", "财政拨款收入", 0, 300},
            {day(2024, 2), "记-1", "1002", "银行存款", 500, 0},
            {day(2024, 2), "记-1", "4001", "财政拨款收入", 0, 500},
            {day(2024, 4), "记-1", "500101", "业务活动费用-工资福利费用", 120, 0},
            {day(2024, 4), "记-1", "1002", "银行存款", 0, 120},
            {day(2024, 5), "记-1", "500102", "业务活动费用-商品和服务费用", 30, 0},
            {day(2024, 5), "记-1", "1002", "银行存款", 0, 30},
            {day(2024, 5), "记-2", "1002", "银行存款", 200, 0},
            {day(2024, 5), "记-2", "6001", "财政拨款预算收入", 0, 200},
            {day(2024, 6), "记-1", "1002", "银行存款", 80, 0},
            {day(2024, 6), "记-1", "4601", "非同级财政拨款收入", 0, 80},
            {day(2024, 6), "记-2", "4001", "财政拨款收入", 10, 0, QStringLiteral("退回拨款")},
            {day(2024, 6), "记-2", "1002", "银行存款", 0, 10, QStringLiteral("退回拨款")},
            {day(2024, 6), "记-3", "4001", "财政拨款收入", 490, 0, QStringLiteral("期末结转")},
            {day(2024, 6), "记-3", "4601", "非同级财政拨款收入", 80, 0, QStringLiteral("期末结转")},
            {day(2024, 6), "记-3", "3301", "本期盈余", 0, 570, QStringLiteral("期末结转")},
            {day(2024, 10), "记-1", "500102", "业务活动费用-商品和服务费用", 45, 0},
            {day(2024, 10), "记-1", "1002", "银行存款", 0, 45},
        },
    };
}

// A village collective: an income account of category 经营收入类 (which only some forms take), other
// income and other expense on the old system's line 5, a sub-account whose own direction differs from
// its parent's, and a carry-forward voucher closing into 本年收益.
inline Books villageBooks() {
    return {
        {
            {"1002", "银行存款", "资产类", "借", 1, 1, 1},
            {"3201", "本年收益", "权益类", "贷", 30, 30, 30},
            {"5001", "经营收入", "损益类", "贷", 1, 1, 1},
            {"5101", "经营支出", "损益类", "借", 2, 2, 2},
            {"5201", "发包及上交收入", "经营收入类", "贷", 3, 3, 1},
            {"5301", "其他收入", "损益类", "贷", 4, 5, 22},
            {"5302", "其他支出", "损益类", "借", 5, 5, 24},
            {"530201", "捐赠支出", "损益类", "贷", 6, 6, 25},
            {"530202", "其他", "损益类", "借"},  // no line of its own
        },
        {
            {day(2023, 2), "记-1", "1002", "银行存款", 150, 0},
            {day(2023, 2), "记-1", "5001", "经营收入", 0, 150},
            {day(2023, 11), "记-1", "1002", "银行存款", 70, 0},
            {day(2023, 11), "记-1", "5001", "经营收入", 0, 70},
            {day(2024, 1), "记-1", "1002", "银行存款", 600, 0},
            {day(2024, 1), "记-1", "5001", "经营收入", 0, 600},
            {day(2024, 3), "记-1", "5101", "经营支出", 200, 0},
            {day(2024, 3), "记-1", "1002", "银行存款", 0, 200},
            {day(2024, 4), "记-1", "1002", "银行存款", 90, 0},
            {day(2024, 4), "记-1", "5201", "发包及上交收入", 0, 90},
            {day(2024, 5), "记-1", "1002", "银行存款", 40, 0},
            {day(2024, 5), "记-1", "5301", "其他收入", 0, 40},
            {day(2024, 5), "记-2", "530202", "其他支出-其他", 15, 0},
            {day(2024, 5), "记-2", "1002", "银行存款", 0, 15},
            {day(2024, 6), "记-1", "530201", "其他支出-捐赠支出", 10, 0},
            {day(2024, 6), "记-1", "1002", "银行存款", 0, 10},
            {day(2024, 6), "记-2", "5001", "经营收入", 600, 0, QStringLiteral("结转本年收益")},
            {day(2024, 6), "记-2", "3201", "本年收益", 0, 600, QStringLiteral("结转本年收益")},
            {day(2024, 9), "记-1", "1002", "银行存款", 100, 0},
            {day(2024, 9), "记-1", "5001", "经营收入", 0, 100},
        },
    };
}

// The application registered as the running spreadsheet, as the program registers the embedded one.
using lanhe::testing::registerSpreadsheet;

using lanhe::testing::writeBlock;

// Adds the hidden output template of this name as the generator lays it out.
inline void addTemplate(spreadsheet::Workbook& workbook, const QString& name,
                        workbook::StandardCode standard) {
    for (const templates::TemplateSheet& entry : templates::outputTemplateSheets()) {
        if (entry.name != name)
            continue;
        spreadsheet::Worksheet* sheet = workbook.addSheet(name);
        entry.write(*sheet, standard);
        sheet->setVisibility(spreadsheet::SheetVisibility::Hidden);
        return;
    }
    throw std::logic_error("no template sheet named " + name.toStdString());
}

struct AccountSet {
    std::vector<Account> chart;
    std::vector<Line> vouchers;
    // Info cells by address: "C3" unit, "C7" taxpayer id, "C53" standard, "C55" period first.
    std::map<QString, spreadsheet::CellValue> info;
    std::vector<QString> templates;
    workbook::StandardCode standard = workbook::StandardCode::SmallEnterprise;
};

// A workbook of the application holding the account set; it becomes the active workbook with the voucher
// sheet in front.
inline spreadsheet::Workbook& addAccountSet(spreadsheet::Application& application, const AccountSet& set) {
    spreadsheet::Workbook& workbook = *application.addWorkbook();
    spreadsheet::Worksheet* vouchers = workbook.sheet(1);
    vouchers->setName(QStringLiteral("凭证表"));
    writeBlock(*vouchers, voucherBlock(set.vouchers));
    writeBlock(*workbook.addSheet(QStringLiteral("科目设置表")), chartBlock(set.chart));
    spreadsheet::Worksheet* info = workbook.addSheet(QStringLiteral("账套基础信息表"));
    info->range(QStringLiteral("C3")).setValue(QStringLiteral("测试单位"));
    if (set.standard != workbook::StandardCode::SmallEnterprise) {
        info->range(QStringLiteral("C53")).setValue(workbook::codeNumber(set.standard));
        info->range(QStringLiteral("C54")).setValue(workbook::codeNumber(set.standard));
    }
    for (const auto& [cell, value] : set.info)
        info->range(cell).setValue(value);
    for (const QString& name : set.templates)
        addTemplate(workbook, name, set.standard);
    vouchers->activate();
    workbook.activate();
    return workbook;
}

// The value of a cell of a sheet, formulas computed.
inline spreadsheet::CellValue valueAt(spreadsheet::Workbook& workbook, const QString& sheet,
                                      const QString& cell) {
    return workbook.sheetNamed(sheet).range(cell).value();
}

}  // namespace statements::testing
