#pragma once
// Small account sets built in code, shared by the tests of every subsystem: cell values as the sheets hold
// them, blocks written into a sheet, and account-set workbooks with a voucher sheet whose column A dates
// are given row by row, an information sheet with the cells a test sets, and whatever further sheets a
// test asks for.

#include <QDate>
#include <QString>
#include <map>
#include <utility>
#include <vector>

#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_block_view.h"
#include "platform/spreadsheet/cell_value.h"
#include "platform/spreadsheet/dates.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "session/session.h"

namespace lanhe::testing {

inline spreadsheet::CellValue number(double value) {
    return spreadsheet::CellValue::number(value);
}
inline spreadsheet::CellValue text(const QString& value) {
    return spreadsheet::CellValue::text(value);
}
inline spreadsheet::CellValue text(const char16_t* value) {
    return spreadsheet::CellValue::text(QString::fromUtf16(value));
}
inline spreadsheet::CellValue dateCell(int year, int month, int day) {
    return spreadsheet::CellValue::date(*spreadsheet::serialFromDate(QDate(year, month, day)));
}
inline numeric::Decimal dec(const char* value) {
    return *numeric::Decimal::fromString(value);
}

// Writes a block into the sheet from A1, so that row n and column c of the block are the sheet's.
inline void writeBlock(spreadsheet::Worksheet& sheet, const spreadsheet::CellBlock& block) {
    if (block.rows() > 0 && block.columns() > 0)
        sheet.range(spreadsheet::RangeAddress{1, 1, block.rows(), block.columns()}).setValues(block);
}
inline void writeBlock(spreadsheet::Worksheet& sheet, const spreadsheet::CellBlockView& block) {
    writeBlock(sheet, block.toBlock());
}

// Registers the application as the one running spreadsheet, as the program registers the embedded one.
inline void registerSpreadsheet(Session& session, spreadsheet::Application& application) {
    session.spreadsheetBackends.add({
        .name = EmbeddedBackendName,
        .running = [&application]() -> spreadsheet::Application* {
            return application.workbookCount() > 0 ? &application : nullptr;
        },
        .start = [&application]() -> spreadsheet::Application* { return &application; },
    });
}

struct AccountSetLayout {
    // Column A of "凭证表" from row 3 down, by row; rows not named stay empty.
    std::map<int, spreadsheet::CellValue> dates;
    // Further cells of "凭证表" ("U500", "C4").
    std::map<QString, spreadsheet::CellValue> voucherCells;
    // Cells of "账套基础信息表" ("C3", "C53").
    std::map<QString, spreadsheet::CellValue> infoCells;
    bool withVoucherSheet = true;
    bool withInfoSheet = true;
    // Further sheets, in order, and whether each is hidden.
    std::vector<std::pair<QString, spreadsheet::SheetVisibility>> otherSheets;
};

// A new workbook of the application laid out as described; it becomes the active workbook.
inline spreadsheet::Workbook& addAccountSet(spreadsheet::Application& application,
                                            const AccountSetLayout& layout) {
    spreadsheet::Workbook& workbook = *application.addWorkbook();
    spreadsheet::Worksheet* first = workbook.sheet(1);
    if (layout.withVoucherSheet) {
        first->setName(QStringLiteral("凭证表"));
        first->range(QStringLiteral("A1")).setValue(QStringLiteral(" 核算单位： 测试单位"));
        first->range(QStringLiteral("A2")).setValue(QStringLiteral("年-月-日"));
        first->range(QStringLiteral("B2")).setValue(QStringLiteral("凭证号"));
        for (const auto& [row, value] : layout.dates)
            first->cell(row, 1).setValue(value);
        for (const auto& [cell, value] : layout.voucherCells)
            first->range(cell).setValue(value);
    } else {
        first->setName(QStringLiteral("封面"));
    }
    if (layout.withInfoSheet) {
        spreadsheet::Worksheet* info = workbook.addSheet(QStringLiteral("账套基础信息表"));
        for (const auto& [cell, value] : layout.infoCells)
            info->range(cell).setValue(value);
    }
    for (const auto& [name, visibility] : layout.otherSheets) {
        spreadsheet::Worksheet* sheet = workbook.addSheet(name);
        sheet->range(QStringLiteral("A1")).setValue(name);
        sheet->setVisibility(visibility);
    }
    first->activate();
    workbook.activate();
    return workbook;
}

}  // namespace lanhe::testing
