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
#include "templates/sheets/template_sheet.h"
#include "workbook/binding/account_set_builder.h"
#include "workbook/chart_sheet.h"
#include "workbook/session.h"

#include <QDate>
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace statements::testing {

inline spreadsheet::CellValue number(double value) {
    return spreadsheet::CellValue::number(value);
}
inline spreadsheet::CellValue text(const QString& value) {
    return spreadsheet::CellValue::text(value);
}
inline numeric::Decimal dec(const char* value) {
    return *numeric::Decimal::fromString(value);
}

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
        {"5603", "财务费用", "损益类", "借", 6, 8, 18, 7},
        {"560302", "利息收入", "损益类", "贷", 6, 0, 19, 9},  // its own direction differs from 财务费用's
    };
}

inline std::vector<Line> smallEnterpriseVouchers() {
    return {
        {day(2023, 3), "记-1", "1002", "银行存款", 500, 0},
        {day(2023, 3), "记-1", "5001", "主营业务收入", 0, 500},
        {day(2023, 8), "记-1", "1002", "银行存款", 70, 0},
        {day(2023, 8), "记-1", "5001", "主营业务收入", 0, 70},
        {day(2024, 1), "记-1", "1002", "银行存款", 1000, 0},
        {day(2024, 1), "记-1", "5001", "主营业务收入", 0, 1000},
        {day(2024, 2), "记-1", "5602", "管理费用", 100, 0},
        {day(2024, 2), "记-1", "1002", "银行存款", 0, 100},
        {day(2024, 5), "记-1", "560201", "管理费用-开办费", 30, 0},
        {day(2024, 5), "记-1", "1002", "银行存款", 0, 30},
        {day(2024, 5), "记-2", "1002", "银行存款", 8, 0},
        {day(2024, 5), "记-2", "560302", "财务费用-利息收入", 0, 8},
        {day(2024, 6), "记-1", "1002", "银行存款", 200, 0},
        {day(2024, 6), "记-1", "500101", "主营业务收入-商品销售", 0, 200},
        {day(2024, 6), "记-2", "5001", "主营业务收入", 1200, 0, "结转本期损益"},
        {day(2024, 6), "记-2", "3103", "本年利润", 0, 1200, "结转本期损益"},
        {day(2024, 7), "记-1", "5401", "主营业务成本", 50, 0},
        {day(2024, 7), "记-1", "1002", "银行存款", 0, 50},
    };
}

// The application registered as the running spreadsheet, as the program registers the embedded one.
using lanhe::testing::registerSpreadsheet;

inline void writeBlock(spreadsheet::Worksheet& sheet, const spreadsheet::CellBlock& block) {
    sheet.range(QStringLiteral("A1")).resize(block.rows(), block.columns()).setValues(block);
}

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
