#pragma once
// A small account set for the bulk voucher tools: a chart with level numbers, an item table, voucher lines
// with their codes, names, items and a formula or two, and a snapshot of every cell (value and formula) to
// tell what a tool changed.

#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "support/account_set_builder.h"

namespace vouchers::testing {

struct LevelledAccount {
    double code;
    int level;
    const char16_t* name;
};

struct LevelledItem {
    spreadsheet::CellValue code;
    int level;
    const char16_t* name;
};

// Writes the chart "科目设置表" (A code, B level, C name from row 3) into the workbook.
inline void addLevelledChart(spreadsheet::Workbook& workbook, const std::vector<LevelledAccount>& accounts) {
    spreadsheet::Worksheet& chart = *workbook.addSheet(QStringLiteral("科目设置表"));
    chart.range(QStringLiteral("A2")).setValue("科目编码");
    int row = 3;
    for (const LevelledAccount& account : accounts) {
        chart.cell(row, 1).setValue(account.code);
        chart.cell(row, 2).setValue(account.level);
        chart.cell(row, 3).setValue(QString::fromUtf16(account.name));
        ++row;
    }
}

inline void addItemTable(spreadsheet::Workbook& workbook, const std::vector<LevelledItem>& items) {
    spreadsheet::Worksheet& sheet = *workbook.addSheet(QStringLiteral("项目核算表"));
    sheet.range(QStringLiteral("A2")).setValue("项目代码");
    int row = 3;
    for (const LevelledItem& item : items) {
        sheet.cell(row, 1).setValue(item.code);
        sheet.cell(row, 2).setValue(item.level);
        sheet.cell(row, 3).setValue(QString::fromUtf16(item.name));
        ++row;
    }
}

inline lanhe::testing::AccountSetLayout layoutWithDates(std::map<int, spreadsheet::CellValue> dates) {
    lanhe::testing::AccountSetLayout layout;
    layout.dates = std::move(dates);
    return layout;
}

inline spreadsheet::FormatChange lockChange(bool locked) {
    spreadsheet::FormatChange change;
    change.locked = locked;
    return change;
}

// Every cell of the sheet's used range: its formula when it holds one, else its value as text.
using SheetSnapshot = std::map<std::pair<int, int>, QString>;

inline SheetSnapshot snapshot(spreadsheet::Worksheet& sheet) {
    SheetSnapshot cells;
    const spreadsheet::Range used = sheet.usedRange();
    for (int row = used.row(); row <= used.lastRow(); ++row)
        for (int column = used.column(); column <= used.lastColumn(); ++column) {
            const spreadsheet::Range cell = sheet.cell(row, column);
            cells[{row, column}] = cell.hasFormula() ? cell.formula() : cell.value().asText();
        }
    return cells;
}

// The cells whose content differs between two snapshots, as "E5" and the like.
inline QStringList changedCells(const SheetSnapshot& before, const SheetSnapshot& after) {
    QStringList changed;
    std::map<std::pair<int, int>, bool> keys;
    for (const auto& [key, value] : before)
        keys[key] = true;
    for (const auto& [key, value] : after)
        keys[key] = true;
    for (const auto& [key, unused] : keys) {
        const auto was = before.find(key);
        const auto is = after.find(key);
        const QString old = was == before.end() ? QString() : was->second;
        const QString now = is == after.end() ? QString() : is->second;
        if (old != now)
            changed.append(spreadsheet::a1(spreadsheet::CellAddress{key.first, key.second}));
    }
    return changed;
}

}  // namespace vouchers::testing
