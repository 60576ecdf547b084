// The identification of cash-flow items over 10,000 to 1,000,000 voucher lines: the computation over the
// block alone, and with the write of column Q into the voucher sheet of an embedded workbook (the cells of
// Q are emptied again between runs, outside the timing). About half the vouchers pay or receive cash, some
// are written credits first, and a few split their lines below a fifth of the cash amount.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>

#include "platform/spreadsheet/dates.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "statements/cash_flow_item_writer.h"
#include "workbook/voucher_sheet.h"

namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;

struct Account {
    double code;
    const char* name;
};

constexpr Account kCounterparts[] = {
    {560201, "管理费用-办公费"}, {560202, "管理费用-工资"}, {2211, "应付职工薪酬"},
    {222101, "应交税费-增值税"}, {2202, "应付账款"},        {1403, "原材料"},
    {5001, "主营业务收入"},      {1122, "应收账款"},        {560301, "财务费用-利息"},
    {1601, "固定资产"},          {1511, "长期股权投资"},    {2001, "短期借款"},
    {5111, "投资收益"},          {1221, "其他应收款"},      {3001, "实收资本"},
    {1405, "库存商品"},
};
constexpr Account kCashAccounts[] = {{1001, "库存现金"}, {1002, "银行存款"}, {100201, "银行存款-工行"}};

CellBlock generateVouchers(int lines) {
    std::mt19937_64 random(20240601);
    CellBlock block(lines + 2, workbook::columnNumber(workbook::VoucherColumn::CashFlow));
    block.at(2, 1) = CellValue::text(QStringLiteral("年-月-日"));
    const double firstDay = *spreadsheet::serialFromDate(QDate(2023, 1, 1));
    int row = 3;
    int voucher = 0;
    const auto put = [&](double date, const QString& number, const Account& account, double debit,
                         double credit) {
        if (row > lines + 2)
            return;
        block.at(row, 1) = CellValue::date(date);
        block.at(row, 2) = CellValue::text(number);
        block.at(row, 3) = CellValue::text(QStringLiteral("摘要"));
        block.at(row, 4) = CellValue::number(account.code);
        block.at(row, 5) = CellValue::text(QString::fromUtf8(account.name));
        if (debit != 0)
            block.at(row, 6) = CellValue::number(debit);
        if (credit != 0)
            block.at(row, 7) = CellValue::number(credit);
        ++row;
    };
    while (row <= lines + 2) {
        // Two years of vouchers in date order, numbered afresh each month.
        const double date = firstDay + std::floor(730.0 * (row - 3) / lines);
        const QString number = QStringLiteral("记-%1").arg(++voucher % 2000);
        const double amount = static_cast<double>(random() % 1'000'000) / 100.0 + 1;
        const Account& counterpart = kCounterparts[random() % std::size(kCounterparts)];
        const Account& cash = kCashAccounts[random() % std::size(kCashAccounts)];
        switch (random() % 6) {
            case 0:  // a receipt, the cash line first
                put(date, number, cash, amount, 0);
                put(date, number, counterpart, 0, amount);
                break;
            case 1:  // a payment split over a large and a small line
                put(date, number, counterpart, amount * 0.9, 0);
                put(date, number, kCounterparts[0], amount * 0.1, 0);
                put(date, number, cash, 0, amount);
                break;
            case 2:  // a payment written credits first
                put(date, number, cash, 0, amount);
                put(date, number, counterpart, amount, 0);
                break;
            default:  // no cash: an accrual
                put(date, number, counterpart, amount, 0);
                put(date, number, kCounterparts[random() % std::size(kCounterparts)], 0, amount);
                break;
        }
    }
    return block;
}

const CellBlock& vouchers(int lines) {
    static std::map<int, CellBlock> generated;
    auto found = generated.find(lines);
    if (found == generated.end())
        found = generated.emplace(lines, generateVouchers(lines)).first;
    return found->second;
}

void identification(benchmark::State& state) {
    const CellBlock& block = vouchers(static_cast<int>(state.range(0)));
    std::size_t filled = 0;
    for (auto _ : state) {
        const statements::CashFlowIdentification result =
            statements::identifyCashFlowItems(block, statements::CashFlowStandard::SmallEnterprise);
        filled = result.fills.size();
        benchmark::DoNotOptimize(filled);
    }
    state.counters["filled"] = static_cast<double>(filled);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void identificationWithWrite(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const CellBlock& block = vouchers(lines);
    embedded::EmbeddedApplication application;
    spreadsheet::Workbook& workbook = *application.addWorkbook();
    spreadsheet::Worksheet& sheet = *workbook.sheet(1);
    sheet.setName(QStringLiteral("凭证表"));
    sheet.range(QStringLiteral("A1")).resize(block.rows(), block.columns()).setValues(block);
    const spreadsheet::Range items = sheet.cell(3, 17).resize(lines, 1);
    for (auto _ : state) {
        state.PauseTiming();
        items.clearContents();
        state.ResumeTiming();
        const statements::CashFlowIdentification result =
            statements::identifyCashFlowItems(block, statements::CashFlowStandard::SmallEnterprise);
        statements::writeCashFlowItems(sheet, result.fills);
        benchmark::DoNotOptimize(result.fills.data());
    }
    state.SetItemsProcessed(state.iterations() * lines);
}

}  // namespace

BENCHMARK(identification)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(identificationWithWrite)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
