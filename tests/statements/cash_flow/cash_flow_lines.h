#pragma once
// Voucher sheets for the cash-flow tests, written as their lines in sheet order: a voucher number, the
// account, a debit or a credit, and what column Q holds.

#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/dates.h"
#include "workbook/voucher_sheet.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace statements::testing {

struct CashLine {
    QString voucher;  // "记-1"; lines with the same number in a row make one voucher
    QString code;
    QString name;
    std::optional<double> debit;
    std::optional<double> credit;
    std::optional<spreadsheet::CellValue> item;  // column Q as typed
    QDate date = QDate(2024, 3, 10);
};

inline CashLine debit(QString voucher, QString code, QString name, double amount) {
    return {std::move(voucher), std::move(code), std::move(name), amount, std::nullopt, std::nullopt};
}
inline CashLine credit(QString voucher, QString code, QString name, double amount) {
    return {std::move(voucher), std::move(code), std::move(name), std::nullopt, amount, std::nullopt};
}

// Row 1 title, row 2 header, one line per row from row 3; columns A to Q.
inline spreadsheet::CellBlock cashFlowVoucherBlock(const std::vector<CashLine>& lines) {
    spreadsheet::CellBlock block(static_cast<int>(lines.size()) + 2,
                                 workbook::columnNumber(workbook::VoucherColumn::CashFlow));
    block.at(2, 1) = spreadsheet::CellValue::text(QStringLiteral("年-月-日"));
    int row = 3;
    for (const CashLine& line : lines) {
        if (line.date.isValid())
            block.at(row, 1) = spreadsheet::CellValue::date(*spreadsheet::serialFromDate(line.date));
        block.at(row, 2) = spreadsheet::CellValue::text(line.voucher);
        block.at(row, 3) = spreadsheet::CellValue::text(QStringLiteral("摘要"));
        if (!line.code.isEmpty())
            block.at(row, 4) = spreadsheet::CellValue::number(line.code.toDouble());
        block.at(row, 5) = spreadsheet::CellValue::text(line.name);
        if (line.debit)
            block.at(row, 6) = spreadsheet::CellValue::number(*line.debit);
        if (line.credit)
            block.at(row, 7) = spreadsheet::CellValue::number(*line.credit);
        if (line.item)
            block.at(row, 17) = *line.item;
        ++row;
    }
    return block;
}

}  // namespace statements::testing
