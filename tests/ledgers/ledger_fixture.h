#pragma once
// Small account sets built from tables: chart rows, voucher lines and auxiliary openings become the value
// blocks the engine reads, and ledger rows are described as one line of text each so that a whole ledger
// compares as a table.

#include "ledgers/ledger_engine.h"
#include "platform/spreadsheet/cell_block.h"

#include <QString>
#include <string>
#include <vector>

namespace ledgers::testing {

// A cell written in a table: nothing, a number or a text.
struct Cell {
    Cell() = default;
    Cell(double number) : value(spreadsheet::CellValue::number(number)) {}                    // NOLINT
    Cell(int number) : value(spreadsheet::CellValue::number(number)) {}                       // NOLINT
    Cell(const char* text) : value(spreadsheet::CellValue::text(QString::fromUtf8(text))) {}  // NOLINT
    spreadsheet::CellValue value;
};

struct ChartRow {
    Cell code{};
    const char* name = "";
    const char* direction = "借";
    Cell p{}, q{}, r{}, s{}, t{},
        u{};  // opening debit, credit, foreign debit, foreign credit, quantity debit, credit
    const char* auxClass = "";
    const char* currency = "";
    const char* unit = "";
};

struct VoucherLine {
    const char* date = "2024-01-01";  // yyyy-mm-dd, written as a date serial
    Cell code{};
    Cell debit{}, credit{};
    const char* summary = "摘要";
    Cell number = "记-1";
    Cell foreignDebit{}, foreignCredit{}, quantityDebit{}, quantityCredit{}, price{}, item{};
};

struct ItemOpening {
    Cell account{};
    Cell item{};
    Cell debit{}, credit{};
};

class Book {
  public:
    Book(std::vector<ChartRow> chart, std::vector<VoucherLine> lines, std::vector<ItemOpening> openings = {});

    // The span is measured from the lines (first and last year, last month) unless set.
    VoucherSpan span;
    QString unitName = QStringLiteral("澜禾商贸");

    // Lists the item codes in "项目核算表" from row 3, in this order; a book without them has no such sheet.
    void listItems(const std::vector<Cell>& codes);

    LedgerSources sources() const;
    spreadsheet::CellBlock chart;
    spreadsheet::CellBlock vouchers;
    spreadsheet::CellBlock openings;
    spreadsheet::CellBlock items;
};

// Parents with sub-accounts, a foreign-currency and a quantity account (also flagged in column K), an
// account kept by item, and code cells as numbers, as texts (full-width digits, "2202.00", blanks around),
// below an account the chart lacks, and cells that are no code; lines over two years, from row 3 on.
Book manyAccountsBook();

// A request for the account over the book's voucher years.
LedgerRequest request(const Book& book, const char* account, LedgerFormat format = LedgerFormat::ThreeColumn);

// The result, failing the test when the engine reported an error.
LedgerResult ledger(const Book& book, const LedgerRequest& request);
// The error, failing the test when the engine produced a ledger.
workbook::DataError ledgerError(const Book& book, const LedgerRequest& request);

// "2024-01 5 凭证 200 - 借 1200": period, day, kind, debit, credit, direction, balance ("-" for nothing).
std::string describe(const LedgerRow& row);
std::vector<std::string> describe(const std::vector<LedgerRow>& rows);
// "q:5/- p:20/- qb:5 pb:20 f:-/- fb:0 r:-/-/-": the quantity and foreign figures of a row, "none" when
// the row carries none.
std::string describeQuantities(const LedgerRow& row);
// The key amounts: "100 - 0".
std::string describeKeys(const LedgerRow& row);
std::string text(const OptionalDecimal& value);

}  // namespace ledgers::testing
