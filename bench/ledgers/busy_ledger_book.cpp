#include "busy_ledger_book.h"

#include "platform/spreadsheet/dates.h"

#include <QDate>
#include <QString>
#include <array>
#include <vector>

namespace ledger_bench {
namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;

constexpr int kBusyEvery = 10;  // every tenth line books on the busy account
constexpr int kFirstDataRow = 3;
constexpr int kVoucherColumns = 13;  // A to M: the columns a ledger reads

// A small chart: the bank with sub-accounts, and a run of expense accounts the other lines book on.
CellBlock makeChart(std::vector<int>& otherAccounts) {
    std::vector<std::pair<int, QString>> accounts = {{1002, QStringLiteral("银行存款")},
                                                     {100201, QStringLiteral("工商银行")},
                                                     {100202, QStringLiteral("建设银行")}};
    accounts.push_back({6602, QStringLiteral("管理费用")});
    for (int child = 1; child <= 40; ++child) {
        accounts.push_back({660200 + child, QStringLiteral("费用%1").arg(child)});
        otherAccounts.push_back(660200 + child);
    }
    otherAccounts.push_back(100202);
    CellBlock chart(static_cast<int>(accounts.size()) + 2, 21);
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        const int row = static_cast<int>(i) + kFirstDataRow;
        chart.at(row, 1) = CellValue::number(accounts[i].first);
        chart.at(row, 3) = CellValue::text(accounts[i].second);
        chart.at(row, 5) = CellValue::text(QStringLiteral("借"));
    }
    chart.at(4, 16) = CellValue::number(500000);  // the busy account's opening debit
    return chart;
}

}  // namespace

const BusyBook& busyBook() {
    static const BusyBook generated = [] {
        BusyBook book;
        std::vector<int> otherAccounts;
        book.chart = makeChart(otherAccounts);
        book.vouchers = CellBlock(kVoucherLines + kFirstDataRow - 1, kVoucherColumns);

        // Shared texts, as a sheet's string table shares them.
        std::array<CellValue, 8> summaries;
        for (std::size_t i = 0; i < summaries.size(); ++i)
            summaries[i] = CellValue::text(QStringLiteral("摘要%1").arg(i));
        std::vector<CellValue> numbers;
        for (int i = 0; i < 2000; ++i)
            numbers.push_back(CellValue::text(QStringLiteral("记-%1").arg(i + 1, 4, 10, QLatin1Char('0'))));
        const double firstDay = *spreadsheet::serialFromDate(QDate(2023, 1, 1));
        const double days = *spreadsheet::serialFromDate(QDate(2024, 12, 31)) - firstDay + 1;

        unsigned seed = 20240601;
        const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
        for (int line = 0; line < kVoucherLines; ++line) {
            const int row = line + kFirstDataRow;
            // Dates never go back down the sheet.
            const double serial = firstDay + static_cast<double>(line) * days / kVoucherLines;
            book.vouchers.at(row, 1) = CellValue::date(static_cast<double>(static_cast<long long>(serial)));
            book.vouchers.at(row, 2) = numbers[static_cast<std::size_t>(line / 500 % 2000)];
            book.vouchers.at(row, 3) = summaries[static_cast<std::size_t>(line % 8)];
            const bool busy = line % kBusyEvery == 0;
            const int account = busy ? kBusyAccount : otherAccounts[next() % otherAccounts.size()];
            book.vouchers.at(row, 4) = CellValue::number(account);
            const double amount = static_cast<double>(next() % 1'000'000) / 100.0;
            book.vouchers.at(row, (next() % 3 == 0) ? 7 : 6) = CellValue::number(amount);
        }
        return book;
    }();
    return generated;
}

ledgers::LedgerSources sources(const BusyBook& book) {
    ledgers::LedgerSources sources;
    sources.chart = workbook::SheetView(book.chart);
    sources.vouchers = workbook::SheetView(book.vouchers);
    sources.voucherSpan = book.span;
    sources.unitName = QStringLiteral("澜禾商贸");
    return sources;
}

ledgers::LedgerRequest busyAccountRequest(ledgers::LedgerFormat format) {
    ledgers::LedgerRequest request;
    request.accountCode = QString::number(kBusyAccount);
    request.format = format;
    request.years = {2023, 2024};
    return request;
}

}  // namespace ledger_bench
