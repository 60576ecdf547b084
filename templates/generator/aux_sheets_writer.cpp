#include "templates/generator/aux_sheets_writer.h"

#include <algorithm>

#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/range.h"
#include "templates/generator/sheet_styling.h"
#include "workbook/balance_direction.h"
#include "workbook/chart_sheet.h"

namespace templates::generator {
namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;
using spreadsheet::RangeAddress;

constexpr AuxItem kDefaultItems[] = {
    {u"1", 1, u"客户"},
    {u"2", 1, u"供应商"},
    {u"3", 1, u"职员"},
};

// The entry rows a blank sheet shows formatted; the upgrade copies an older sheet's rows over them.
constexpr int kItemRowsShown = 48;     // rows 3 to 50
constexpr int kOpeningRowsShown = 24;  // rows 3 to 26
constexpr int kItemColumns = 4;
constexpr int kOpeningColumns = 9;

void header(spreadsheet::Worksheet& sheet, const QString& title, const QStringList& titles) {
    sheet.range(QStringLiteral("A1")).setValue(title);
    styleTitle(sheet, {1, 1}, 14);
    writeTexts(sheet, AuxSheetHeaderRow, 1, titles);
    styleHeader(sheet, RangeAddress{AuxSheetHeaderRow, 1, AuxSheetHeaderRow, static_cast<int>(titles.size())},
                HeaderFill);
}

const AuxItem* findItem(std::span<const AuxItem> items, QStringView code) {
    const auto found =
        std::find_if(items.begin(), items.end(), [code](const AuxItem& item) { return item.code == code; });
    return found == items.end() ? nullptr : &*found;
}

}  // namespace

std::span<const AuxItem> defaultAuxItems() {
    return kDefaultItems;
}

void writeAuxItemSheet(spreadsheet::Worksheet& sheet, std::span<const AuxItem> items) {
    QStringList titles;
    for (int column = 1; column <= kItemColumns; ++column)
        titles.push_back(auxItemColumnTitle(static_cast<AuxItemColumn>(column)).toString());
    header(sheet, QStringLiteral("项目核算表"), titles);
    const int first = AuxSheetFirstDataRow;
    // Item codes stay text, as typed; the column is formatted so that new codes stay text too.
    sheet.range(RangeAddress{first, 1, first + kItemRowsShown - 1, 1}).setNumberFormat(QStringLiteral("@"));
    if (!items.empty()) {
        CellBlock block(static_cast<int>(items.size()), kItemColumns);
        int row = 1;
        for (const AuxItem& item : items) {
            block.at(row, static_cast<int>(AuxItemColumn::Code)) = CellValue::text(item.code.toString());
            block.at(row, static_cast<int>(AuxItemColumn::Level)) = CellValue::number(item.level);
            block.at(row, static_cast<int>(AuxItemColumn::Name)) = CellValue::text(item.name.toString());
            if (item.everyClass)
                block.at(row, static_cast<int>(AuxItemColumn::EveryClass)) =
                    CellValue::text(workbook::YesFlag.toString());
            ++row;
        }
        sheet.range(RangeAddress{first, 1, first + block.rows() - 1, kItemColumns}).setValues(block);
    }
    const int last = std::max(first + kItemRowsShown - 1, first + static_cast<int>(items.size()) - 1);
    drawGrid(sheet, RangeAddress{first, 1, last, kItemColumns}, GridColor);
    setColumnWidths(sheet, {12, 10, 30, 18});
}

void writeAuxOpeningSheet(spreadsheet::Worksheet& sheet, std::span<const AuxOpening> openings,
                          std::span<const ChartAccount> chart, std::span<const AuxItem> items) {
    QStringList titles;
    for (int column = 1; column <= kOpeningColumns; ++column)
        titles.push_back(auxOpeningColumnTitle(static_cast<AuxOpeningColumn>(column)).toString());
    header(sheet, QStringLiteral("项目核算科目期初余额表"), titles);
    const int first = AuxSheetFirstDataRow;
    if (!openings.empty()) {
        CellBlock block(static_cast<int>(openings.size()), kOpeningColumns);
        int row = 1;
        const auto set = [&block, &row](AuxOpeningColumn column, CellValue value) {
            block.at(row, static_cast<int>(column)) = std::move(value);
        };
        for (const AuxOpening& opening : openings) {
            const ChartAccount* account = findAccount(chart, opening.accountCode);
            const AuxItem* item = findItem(items, opening.itemCode);
            set(AuxOpeningColumn::AccountCode,
                CellValue::number(static_cast<double>(opening.accountCode.toLongLong())));
            set(AuxOpeningColumn::AccountName, CellValue::text(fullAccountName(chart, opening.accountCode)));
            if (account) {
                set(AuxOpeningColumn::Direction,
                    CellValue::text(workbook::balanceDirectionText(account->direction).toString()));
                set(AuxOpeningColumn::AuxClass, CellValue::text(account->traits.auxClass.toString()));
            }
            set(AuxOpeningColumn::ItemCode, CellValue::text(opening.itemCode.toString()));
            if (item)
                set(AuxOpeningColumn::ItemName, CellValue::text(item->name.toString()));
            if (!opening.debit.isZero())
                set(AuxOpeningColumn::Debit, CellValue::number(opening.debit.toDouble()));
            if (!opening.credit.isZero())
                set(AuxOpeningColumn::Credit, CellValue::number(opening.credit.toDouble()));
            ++row;
        }
        sheet.range(RangeAddress{first, 1, first + block.rows() - 1, kOpeningColumns}).setValues(block);
    }
    const int last = std::max(first + kOpeningRowsShown - 1, first + static_cast<int>(openings.size()) - 1);
    sheet.range(RangeAddress{first, 8, last, 9}).setNumberFormat(AmountFormat);
    drawGrid(sheet, RangeAddress{first, 1, last, kOpeningColumns}, GridColor);
    setColumnWidths(sheet, {12, 30, 8, 12, 4, 12, 28, 14, 14});
}

}  // namespace templates::generator
