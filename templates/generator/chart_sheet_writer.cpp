#include "templates/generator/chart_sheet_writer.h"

#include <algorithm>

#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/range.h"
#include "templates/data/report_routes.h"
#include "templates/generator/list_object.h"
#include "templates/generator/sheet_styling.h"
#include "workbook/account_category.h"
#include "workbook/balance_direction.h"
#include "workbook/chart_sheet.h"

namespace templates::generator {
namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;
using spreadsheet::RangeAddress;
using workbook::ChartColumn;
using workbook::columnNumber;

constexpr int kColumns = workbook::ChartLastColumn;

// Titles of the columns the program does not name; a table needs every header cell filled and distinct.
QString ownTitle(int column) {
    switch (column) {
        case columnNumber(ChartColumn::AuxFlag):
            return QStringLiteral("辅助核算");
        case columnNumber(ChartColumn::AuxClass):
            return QStringLiteral("辅助核算类别");
        case columnNumber(ChartColumn::ForeignCurrency):
            return QStringLiteral("外币核算币种");
        case columnNumber(ChartColumn::QuantityFlag):
            return QStringLiteral("数量核算");
        case columnNumber(ChartColumn::Unit):
            return QStringLiteral("计量单位");
        default:
            break;
    }
    return {};
}

QStringList headerTitles(workbook::StandardCode standard) {
    QStringList titles;
    int spare = 0;
    for (int column = 1; column <= kColumns; ++column) {
        QString title = workbook::chartColumnTitle(static_cast<ChartColumn>(column)).toString();
        if (title.isEmpty())
            title = ownTitle(column);
        if (title.isEmpty())
            title = QStringLiteral("预留%1").arg(++spare);
        titles.push_back(title);
    }
    if (standard == workbook::StandardCode::NonProfit)
        titles[columnNumber(ChartColumn::ReportLine1) - 1] = workbook::NonProfitReportLine1Title.toString();
    return titles;
}

void set(CellBlock& block, int row, ChartColumn column, CellValue value) {
    block.at(row, columnNumber(column)) = std::move(value);
}

void setAmount(CellBlock& block, int row, ChartColumn column, const numeric::Decimal& value) {
    if (!value.isZero())
        set(block, row, column, CellValue::number(value.toDouble()));
}

const ChartOpening* findOpening(std::span<const ChartOpening> openings, QStringView code) {
    for (const ChartOpening& opening : openings) {
        if (opening.code == code)
            return &opening;
    }
    return nullptr;
}

CellBlock chartRows(std::span<const ChartAccount> chart, std::span<const ChartOpening> openings) {
    CellBlock block(static_cast<int>(chart.size()), kColumns);
    int row = 1;
    for (const ChartAccount& account : chart) {
        set(block, row, ChartColumn::Code, CellValue::number(static_cast<double>(account.code.toLongLong())));
        set(block, row, ChartColumn::Level, CellValue::number(account.level()));
        set(block, row, ChartColumn::Name, CellValue::text(account.name.toString()));
        set(block, row, ChartColumn::Category,
            CellValue::text(workbook::accountCategoryText(account.category).toString()));
        set(block, row, ChartColumn::Direction,
            CellValue::text(workbook::balanceDirectionText(account.direction).toString()));
        if (account.traits.isAuxiliary()) {
            set(block, row, ChartColumn::AuxFlag, CellValue::text(workbook::YesFlag.toString()));
            set(block, row, ChartColumn::AuxClass, CellValue::text(account.traits.auxClass.toString()));
        }
        if (account.traits.isForeignCurrency())
            set(block, row, ChartColumn::ForeignCurrency,
                CellValue::text(account.traits.currency.toString()));
        if (account.traits.quantity) {
            set(block, row, ChartColumn::QuantityFlag, CellValue::text(workbook::YesFlag.toString()));
            if (!account.traits.unit.isEmpty())
                set(block, row, ChartColumn::Unit, CellValue::text(account.traits.unit.toString()));
        }
        if (const ChartOpening* opening = findOpening(openings, account.code)) {
            setAmount(block, row, ChartColumn::OpeningDebit, opening->debit);
            setAmount(block, row, ChartColumn::OpeningCredit, opening->credit);
            setAmount(block, row, ChartColumn::OpeningForeignDebit, opening->foreignDebit);
            setAmount(block, row, ChartColumn::OpeningForeignCredit, opening->foreignCredit);
            setAmount(block, row, ChartColumn::OpeningQuantityDebit, opening->quantityDebit);
            setAmount(block, row, ChartColumn::OpeningQuantityCredit, opening->quantityCredit);
        }
        for (const ChartColumn column : {ChartColumn::ReportLine1, ChartColumn::ReportLine2,
                                         ChartColumn::ReportLine3, ChartColumn::ReportLine4}) {
            if (const int line = reportLine(account.lines, column))
                set(block, row, column, CellValue::number(line));
        }
        ++row;
    }
    return block;
}

}  // namespace

void writeChartSheet(spreadsheet::Worksheet& sheet, workbook::StandardCode standard,
                     std::span<const ChartAccount> chart, std::span<const ChartOpening> openings,
                     const QString& tableName) {
    sheet.range(QStringLiteral("A1"))
        .setValue(QStringLiteral("科目设置表（%1）").arg(workbook::standardName(standard)));
    styleTitle(sheet, {1, 1}, 14);
    writeTexts(sheet, workbook::ChartHeaderRow, 1, headerTitles(standard));
    const int first = workbook::ChartFirstDataRow;
    const int last = first + static_cast<int>(chart.size()) - 1;
    if (!chart.empty())
        sheet.range(RangeAddress{first, 1, last, kColumns}).setValues(chartRows(chart, openings));

    setColumnWidths(sheet, {11, 6,  24, 10, 6,  6,  12, 4, 8, 4, 6, 6,  4,  4, 4,
                            14, 14, 12, 12, 12, 12, 8,  4, 8, 4, 8, 16, 10, 12});
    sheet.structure().setRowHeight(workbook::ChartHeaderRow, workbook::ChartHeaderRow, 30);
    setColumnsFormat(sheet, columnNumber(ChartColumn::OpeningDebit),
                     columnNumber(ChartColumn::OpeningForeignCredit), AmountFormat);
    setColumnsFormat(sheet, columnNumber(ChartColumn::OpeningQuantityDebit),
                     columnNumber(ChartColumn::OpeningQuantityCredit), QuantityFormat);
    styleHeader(sheet, RangeAddress{workbook::ChartHeaderRow, 1, workbook::ChartHeaderRow, kColumns},
                HeaderFill);
    drawGrid(sheet, RangeAddress{first, 1, std::max(last, first), kColumns}, GridColor);
    setLandscapePrint(sheet, workbook::ChartHeaderRow, workbook::ChartHeaderRow);
    addListObject(sheet, RangeAddress{workbook::ChartHeaderRow, 1, std::max(last, first), kColumns},
                  tableName);
}

void writeAccountFilterSheet(spreadsheet::Worksheet& sheet, std::span<const ChartAccount> chart) {
    writeTexts(sheet, 1, 1,
               {QStringLiteral("科目编码"), QStringLiteral("科目名称"), QStringLiteral("科目全称"),
                QStringLiteral("编码及全称")});
    if (chart.empty())
        return;
    CellBlock block(static_cast<int>(chart.size()), 4);
    int row = 1;
    for (const ChartAccount& account : chart) {
        const QString fullName = fullAccountName(chart, account.code);
        block.at(row, 1) = CellValue::number(static_cast<double>(account.code.toLongLong()));
        block.at(row, 2) = CellValue::text(account.name.toString());
        block.at(row, 3) = CellValue::text(fullName);
        block.at(row, 4) = CellValue::text(account.code.toString() + u'\t' + fullName);
        ++row;
    }
    sheet.range(RangeAddress{2, 1, 1 + block.rows(), 4}).setValues(block);
    setColumnWidths(sheet, {12, 20, 36, 44});
}

}  // namespace templates::generator
