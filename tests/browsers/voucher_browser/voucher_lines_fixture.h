#pragma once
// Voucher sheets for the voucher list and viewer tests: blocks of columns A to G from rows of (date,
// number, summary, code, name, debit, credit), and the same rows written into an account set.

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_value.h"
#include "platform/spreadsheet/dates.h"

namespace browsers::testing {

struct SheetLine {
    QDate date;
    const char16_t* number;
    const char16_t* summary = u"";
    double code = 1001;
    const char16_t* name = u"库存现金";
    std::optional<double> debit = std::nullopt;
    std::optional<double> credit = std::nullopt;
};

// Rows 1 and 2 title and header, the lines from row 3; trailing rows after an empty date when asked.
inline spreadsheet::CellBlock voucherBlock(const std::vector<SheetLine>& lines, int extraRows = 0) {
    using spreadsheet::CellValue;
    spreadsheet::CellBlock block(static_cast<int>(lines.size()) + 2 + extraRows, 7);
    block.at(1, 1) = CellValue::text(QStringLiteral(" 核算单位： 测试单位"));
    block.at(2, 1) = CellValue::text(QStringLiteral("年-月-日"));
    block.at(2, 2) = CellValue::text(QStringLiteral("凭证号"));
    int row = 3;
    for (const SheetLine& line : lines) {
        if (line.date.isValid())
            block.at(row, 1) = CellValue::date(*spreadsheet::serialFromDate(line.date));
        block.at(row, 2) = CellValue::text(QString::fromUtf16(line.number));
        if (*line.summary != 0)
            block.at(row, 3) = CellValue::text(QString::fromUtf16(line.summary));
        block.at(row, 4) = CellValue::number(line.code);
        block.at(row, 5) = CellValue::text(QString::fromUtf16(line.name));
        if (line.debit)
            block.at(row, 6) = CellValue::number(*line.debit);
        if (line.credit)
            block.at(row, 7) = CellValue::number(*line.credit);
        ++row;
    }
    return block;
}

}  // namespace browsers::testing
