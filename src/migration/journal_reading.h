#pragma once
// Reading another program's journal ("序时账导入用") into voucher lines: columns recognised by their header
// texts, dates, voucher numbers and summaries carried down from the line above where the export leaves
// them empty, dotted codes made plain, and the amounts of either layout (debit and credit columns, or one
// amount with a direction).

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/cell_block_view.h"
#include "workbook/data_error.h"

namespace migration {

struct JournalColumns {
    int headerRow = 1;
    int date = 0, year = 0, month = 0, day = 0;
    int voucherNumber = 0, voucherWord = 0;
    int summary = 0, code = 0, direction = 0;
    int debit = 0, credit = 0;  // with a direction column, debit is the one amount
};
JournalColumns recognizeJournalColumns(const spreadsheet::CellBlockView& source);

struct ImportedVoucherLine {
    int sourceRow = 0;
    QDate date;
    spreadsheet::CellValue voucherNumber;
    spreadsheet::CellValue summary;
    QString code;  // digits
    std::optional<numeric::Decimal> debit;
    std::optional<numeric::Decimal> credit;
};

struct JournalReading {
    JournalColumns columns;
    // Header messages and the stop of an incomplete year, month and day, in the order the user sees them.
    QStringList messages;
    // Nothing of the journal may be written.
    bool stopped = false;
    std::vector<ImportedVoucherLine> lines;
    // Lines left out, each with the sheet, row and column at fault.
    std::vector<workbook::DataError> problems;
};

JournalReading readJournal(const spreadsheet::CellBlockView& source);

// A date cell of an export: a date value, a serial number, 20200105, or a text such as "2020-01-05",
// "2020.1.5", "2020/1/5" or "2020年1月5日". Invalid for anything else.
QDate journalDate(const spreadsheet::CellValue& cell);

}  // namespace migration
