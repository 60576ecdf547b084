/*
 * Turns tables of chart rows, voucher lines and item openings into cell blocks laid out like
 * worksheets, runs the ledger engine over them and prints the resulting rows as short texts. A
 * Book fills its blocks once, on construction, with data from sheet row 3 on, and measures its
 * voucher span from the lines. Tests may then change its public members, because sources() gathers
 * views and settings afresh for each run. Failures are recorded without stopping the test, so the
 * helpers still return an empty value to their caller.
 */
#include "ledger_fixture.h"

#include "platform/spreadsheet/dates.h"

#include <gtest/gtest.h>

#include <QDate>
#include <algorithm>

namespace ledgers::testing {
namespace {

constexpr int kChartColumns = 21;    // A to U
constexpr int kVoucherColumns = 13;  // A to M
constexpr int kOpeningColumns = 9;   // A to I

// The check is an EXPECT because gtest's fatal ASSERT macros cannot be used in a function that
// returns a value. The text is streamed so that a mistyped table date shows up in the failure.
spreadsheet::CellValue dateCell(const char* text) {
    const QDate date = QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
    EXPECT_TRUE(date.isValid()) << text;
    return spreadsheet::CellValue::date(*spreadsheet::serialFromDate(date));
}

spreadsheet::CellValue textCell(const char* text) {
    return spreadsheet::CellValue::text(QString::fromUtf8(text));
}

}  // namespace

// Sheet addresses count from 1 and the data starts at row 3, so each block has two rows more than
// its table: ten chart rows fill rows 3 to 12 of a 12-row block.
Book::Book(std::vector<ChartRow> chartRows, std::vector<VoucherLine> lines,
           std::vector<ItemOpening> itemOpenings)
    : chart(static_cast<int>(chartRows.size()) + 2, kChartColumns),
      vouchers(static_cast<int>(lines.size()) + 2, kVoucherColumns),
      openings(static_cast<int>(itemOpenings.size()) + 2, kOpeningColumns) {
    chart.at(2, 1) = textCell("科目编码");
    for (std::size_t i = 0; i < chartRows.size(); ++i) {
        const ChartRow& row = chartRows[i];
        const int r = static_cast<int>(i) + 3;
        // The code cell goes in as it was written, number or text, so a table can test how the
        // engine reads either form.
        chart.at(r, 1) = row.code.value;
        chart.at(r, 3) = textCell(row.name);
        chart.at(r, 5) = textCell(row.direction);
        chart.at(r, 7) = textCell(row.auxClass);
        chart.at(r, 9) = textCell(row.currency);
        chart.at(r, 12) = textCell(row.unit);
        // The order must stay that of columns P to U: entry 0 lands in column 16 and entry 5 in
        // column 21, the last one the block has.
        const Cell* openingCells[] = {&row.p, &row.q, &row.r, &row.s, &row.t, &row.u};
        for (int c = 0; c < 6; ++c)
            chart.at(r, 16 + c) = openingCells[c]->value;
    }

    vouchers.at(2, 1) = textCell("年-月-日");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const VoucherLine& line = lines[i];
        const int r = static_cast<int>(i) + 3;
        vouchers.at(r, 1) = dateCell(line.date);
        vouchers.at(r, 2) = line.number.value;
        vouchers.at(r, 3) = textCell(line.summary);
        vouchers.at(r, 4) = line.code.value;
        // These fill columns F to M, 6 + 0 to 6 + 7 = 13, in this order. Column E is left empty.
        const Cell* figures[] = {&line.debit,         &line.credit,        &line.foreignDebit,
                                 &line.foreignCredit, &line.quantityDebit, &line.quantityCredit,
                                 &line.price,         &line.item};
        for (int c = 0; c < 8; ++c)
            vouchers.at(r, 6 + c) = figures[c]->value;
    }

    for (std::size_t i = 0; i < itemOpenings.size(); ++i) {
        const ItemOpening& opening = itemOpenings[i];
        const int r = static_cast<int>(i) + 3;
        openings.at(r, 1) = opening.account.value;
        openings.at(r, 6) = opening.item.value;
        openings.at(r, 8) = opening.debit.value;
        openings.at(r, 9) = opening.credit.value;
    }

    // Only the first and last lines are looked at, so the table must be in date order for the span
    // to be right. Lines from 2023-12-28 to 2024-03-15 give the years 2023 to 2024 and month 3.
    if (!lines.empty()) {
        const QDate first = QDate::fromString(QString::fromLatin1(lines.front().date), Qt::ISODate);
        const QDate last = QDate::fromString(QString::fromLatin1(lines.back().date), Qt::ISODate);
        span = VoucherSpan{first.year(), last.year(), last.month()};
    } else {
        // Without lines there is no front() or back() to read, so a fixed span of January 2024
        // stands in. A test that needs other years sets span after construction.
        span = VoucherSpan{2024, 2024, 1};
    }
}

// A second call replaces the earlier list instead of adding to it, since the block is built anew.
void Book::listItems(const std::vector<Cell>& codes) {
    items = spreadsheet::CellBlock(static_cast<int>(codes.size()) + 2, 1);
    for (std::size_t i = 0; i < codes.size(); ++i)
        items.at(static_cast<int>(i) + 3, 1) = codes[i].value;
}

LedgerSources Book::sources() const {
    LedgerSources sources;
    sources.auxItems = workbook::SheetView(items);
    sources.chart = workbook::SheetView(chart);
    sources.vouchers = workbook::SheetView(vouchers);
    sources.auxOpenings = workbook::SheetView(openings);
    sources.voucherSpan = span;
    sources.unitName = unitName;
    return sources;
}

Book manyAccountsBook() {
    // Designated initializers must follow the order in which the struct declares its members. The
    // parents' openings equal the sum of their children: 600 + 100 = 700 for 1002, and 1000 for
    // 1405. The voucher lines come in pairs of equal debit and credit. The trailing numbers are
    // sheet rows, so a line put in between shifts all those after it.
    Book book({{.code = 1001, .name = "库存现金", .p = 500},
               {.code = 1002, .name = "银行存款", .p = 700},
               {.code = 100201, .name = "工行", .p = 600},
               {.code = "100202", .name = "美元户", .p = 100, .r = 14, .currency = "美元"},
               {.code = 1122, .name = "应收账款", .auxClass = "1"},
               {.code = 1405, .name = "库存商品", .p = 1000, .t = 10, .unit = "件"},
               {.code = 140501, .name = "甲商品", .p = 1000, .t = 10, .unit = "件"},
               {.code = 2202, .name = "应付账款", .direction = "贷"},
               {.code = 220201, .name = "供应商甲", .direction = "贷"},
               {.code = 6001, .name = "主营业务收入", .direction = "贷"}},
              {
                  {.date = "2023-12-28", .code = 1001, .debit = 100},                           // row 3
                  {.date = "2023-12-28", .code = 6001, .credit = 100},                          // 4
                  {.date = "2024-01-05", .code = 100201, .debit = 300},                         // 5
                  {.date = "2024-01-05", .code = "１１２２", .credit = 300, .item = "101"},     // 6
                  {.date = "2024-01-09", .code = " 100202 ", .debit = 72, .foreignDebit = 10},  // 7
                  {.date = "2024-01-09", .code = 1002, .credit = 72},                           // 8
                  {.date = "2024-02-01", .code = 10021, .debit = 5},                            // 9
                  {.date = "2024-02-01", .code = "2202.00", .credit = 5},                       // 10
                  {.date = "2024-02-11", .code = 140501, .debit = 200, .quantityDebit = 2},     // 11
                  {.date = "2024-02-11", .code = "220201", .credit = 200},                      // 12
                  {.date = "2024-03-02", .code = 1002.5, .debit = 1},                           // 13
                  {.date = "2024-03-02", .code = "现金", .credit = 1},                          // 14
                  {.date = "2024-03-15", .code = 1122, .debit = 40, .item = "102"},             // 15
                  {.date = "2024-03-15", .code = 6001, .credit = 40},                           // 16
              });
    // Rows 8 and 9 hold 1405 and 140501, the sixth and seventh chart entries. The constructor does
    // not fill column K, so it is set here; reordering the chart means changing these rows too.
    for (const int row : {8, 9})
        book.chart.at(row, 11) = spreadsheet::CellValue::text(QStringLiteral("是"));
    return book;
}

// The years are copied from the span at the time of the call, so set book.span first. Type, item
// and the other options keep their defaults until the caller changes them.
LedgerRequest request(const Book& book, const char* account, LedgerFormat format) {
    LedgerRequest request;
    request.accountCode = QString::fromUtf8(account);
    request.format = format;
    request.years = LedgerYearRange{book.span.firstYear, book.span.lastYear};
    return request;
}

// After a reported error the caller gets a default result and carries on, so its later
// expectations may fail as well; the first message holds the cause.
LedgerResult ledger(const Book& book, const LedgerRequest& request) {
    LedgerOutcome outcome = computeLedger(request, book.sources());
    if (const workbook::DataError* error = std::get_if<workbook::DataError>(&outcome)) {
        ADD_FAILURE() << "unexpected error: " << error->message.toStdString();
        return {};
    }
    // The outcome is local and no longer needed, so the result is moved out and its rows are not
    // copied.
    return std::get<LedgerResult>(std::move(outcome));
}

workbook::DataError ledgerError(const Book& book, const LedgerRequest& request) {
    LedgerOutcome outcome = computeLedger(request, book.sources());
    // The pointer refers into the local outcome; returning by value copies the error before the
    // outcome goes away.
    if (const workbook::DataError* error = std::get_if<workbook::DataError>(&outcome))
        return *error;
    ADD_FAILURE() << "expected an error";
    return {};
}

// An absent amount prints as "-", which keeps it apart from a zero that is really there.
std::string text(const OptionalDecimal& value) {
    return value ? value->toString() : "-";
}

std::string describe(const LedgerRow& row) {
    // Indexed by the enum's numeric value, so the texts must stay in the order of LedgerRowKind,
    // starting at 0.
    static const char* const kinds[] = {"期初", "凭证", "月计", "年计"};
    std::string line = row.period().toStdString();
    // Rows that belong to no single day carry a day of 0 or less and print "-" in its place.
    line += " " + (row.day > 0 ? std::to_string(row.day) : std::string("-"));
    line += std::string(" ") + kinds[static_cast<int>(row.kind)];
    line += " " + text(row.amount.debit) + " " + text(row.amount.credit);
    line += " " + balanceSideText(row.side).toString().toStdString() + " " + row.balance.toString();
    return line;
}

std::vector<std::string> describe(const std::vector<LedgerRow>& rows) {
    std::vector<std::string> lines;
    // The lambda picks the overload: describe has two, and its bare name would not tell
    // std::transform which one to call.
    std::transform(rows.begin(), rows.end(), std::back_inserter(lines),
                   [](const LedgerRow& row) { return describe(row); });
    return lines;
}

std::string describeQuantities(const LedgerRow& row) {
    if (!row.quantities)
        return "none";
    const QuantityFigures& q = *row.quantities;
    // Unit prices of the debit and credit sides are stored in the row, while the balance price and
    // the three rates are worked out from it by the engine's own functions, so those get tested
    // too. The two balances are plain decimals and print a number even when they are zero.
    return "q:" + text(q.quantity.debit) + "/" + text(q.quantity.credit) + " p:" + text(q.debitUnitPrice) +
           "/" + text(q.creditUnitPrice) + " qb:" + q.quantityBalance.toString() +
           " pb:" + text(balanceUnitPrice(row)) + " f:" + text(q.foreign.debit) + "/" +
           text(q.foreign.credit) + " fb:" + q.foreignBalance.toString() + " r:" + text(debitRate(row)) +
           "/" + text(creditRate(row)) + "/" + text(balanceRate(row));
}

std::string describeKeys(const LedgerRow& row) {
    std::string keys;
    // The blank goes before each amount but the first, so no blank trails; a row without key
    // amounts gives an empty text.
    for (const OptionalDecimal& amount : row.keyAmounts)
        keys += (keys.empty() ? "" : " ") + text(amount);
    return keys;
}

}  // namespace ledgers::testing
