/*
 * Builds the small books that the combined auxiliary ledger tests compute from. The default lines
 * and a fixed chart go into a Book, and the account names are then written into the voucher rows
 * by looking up each row's code. Callers may replace the openings and the lines, but not the
 * chart, so their lines need one of the three leaf codes below to get a name.
 */
#include "combined_aux_fixture.h"

#include "workbook/voucher_sheet.h"

namespace ledgers::testing {
namespace {

const std::vector<ChartRow> kChart = {
    {.code = 1122, .name = "应收账款"},
    {.code = 112201, .name = "甲公司"},
    {.code = 112202, .name = "乙公司"},
    {.code = 2202, .name = "应付账款", .direction = "贷"},
    {.code = 220201, .name = "甲公司", .direction = "贷"},
};

// Codes are whole numbers that a double holds exactly, so comparing with == is reliable. Any other
// code gives an empty name.
const char* accountName(double code) {
    if (code == 112201)
        return "应收账款-甲公司";
    if (code == 112202)
        return "应收账款-乙公司";
    if (code == 220201)
        return "应付账款-甲公司";
    return "";
}

}  // namespace

// The last line holds its item as text where the others hold numbers, so the ledger has to match
// both forms.
std::vector<VoucherLine> combinedAuxLines() {
    return {
        {.date = "2024-01-05",
         .code = 112201,
         .debit = 1000,
         .summary = "销售",
         .number = "记-1",
         .item = 101},
        {.date = "2024-01-10",
         .code = 220201,
         .credit = 300,
         .summary = "采购",
         .number = "记-2",
         .item = 1011},
        {.date = "2024-01-12",
         .code = 112201,
         .debit = 250.5,
         .summary = "销售",
         .number = "记-3",
         .item = 102},
        {.date = "2024-01-20",
         .code = 112202,
         .credit = 700,
         .summary = "收款",
         .number = "记-4",
         .item = 1019},
        {.date = "2024-01-25", .code = 112201, .debit = 7, .summary = "销售", .number = "记-5", .item = 10},
        {.date = "2024-02-15", .code = 112201, .debit = 80, .summary = "销售", .number = "记-1", .item = 101},
        {.date = "2024-02-20", .code = 112201, .debit = 9, .summary = "销售", .number = "记-2", .item = 2101},
        {.date = "2025-03-01",
         .code = 220201,
         .credit = 100.5,
         .summary = "采购",
         .number = "记-1",
         .item = "1011"},
    };
}

Book combinedAuxBook(std::vector<ItemOpening> openings, std::vector<VoucherLine> lines) {
    Book book(kChart, lines, std::move(openings));
    const int codeColumn = workbook::columnNumber(workbook::VoucherColumn::AccountCode);
    const int nameColumn = workbook::columnNumber(workbook::VoucherColumn::AccountName);
    for (int row = workbook::VoucherFirstDataRow; row <= book.vouchers.rows(); ++row) {
        const spreadsheet::CellValue& code = book.vouchers.at(row, codeColumn);
        // Rows whose code cell is not a number are left as they are, since toNumber has no code to
        // look up there.
        if (code.isNumber())
            book.vouchers.at(row, nameColumn) =
                spreadsheet::CellValue::text(QString::fromUtf8(accountName(code.toNumber())));
    }
    return book;
}

std::vector<AuxItemRow> combinedAuxItems() {
    return {{101, "客户甲"}, {1011, "客户甲一部"}, {1019, "客户甲九部"}, {102, "客户乙"}};
}

}  // namespace ledgers::testing
