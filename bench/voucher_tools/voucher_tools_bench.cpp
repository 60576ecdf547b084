// The account-name refresh and the renumbering of a 100,000-line voucher sheet, each as the window runs it:
// read the blocks, plan, write the changed cells. Goal: under 2 s each.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QString>

#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "vouchers/account_name_refresh_run.h"
#include "vouchers/voucher_renumbering_run.h"

namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;

constexpr int kLines = 100'000;
constexpr int kFirstLevelAccounts = 30;
constexpr int kSubAccounts = 9;
constexpr int kItems = 200;

// Prints nothing and answers every question No.
class SilentMessages : public ui::MessageSink {
  public:
    ui::Answer show(const QString&, const QString&, ui::Buttons) override { return ui::Answer::No; }
};

struct LargeAccountSet {
    embedded::EmbeddedApplication application;
    spreadsheet::Workbook* workbook = nullptr;
    std::vector<double> leafCodes;

    LargeAccountSet() {
        workbook = application.addWorkbook();
        spreadsheet::Worksheet& vouchers = *workbook->sheet(1);
        vouchers.setName(QStringLiteral("凭证表"));
        spreadsheet::Worksheet& chart = *workbook->addSheet(QStringLiteral("科目设置表"));
        spreadsheet::Worksheet& items = *workbook->addSheet(QStringLiteral("项目核算表"));
        spreadsheet::Worksheet& info = *workbook->addSheet(QStringLiteral("账套基础信息表"));
        info.range(QStringLiteral("C20")).setValue("记-");

        CellBlock accounts(2 + kFirstLevelAccounts * (1 + kSubAccounts), 3);
        int row = 3;
        for (int first = 0; first < kFirstLevelAccounts; ++first) {
            const double code = 1001 + first;
            accounts.at(row, 1) = CellValue::number(code);
            accounts.at(row, 2) = CellValue::number(1);
            accounts.at(row, 3) = CellValue::text(QStringLiteral("一级科目%1").arg(first));
            ++row;
            for (int sub = 1; sub <= kSubAccounts; ++sub) {
                const double subCode = code * 100 + sub;
                accounts.at(row, 1) = CellValue::number(subCode);
                accounts.at(row, 2) = CellValue::number(2);
                accounts.at(row, 3) = CellValue::text(QStringLiteral("明细%1").arg(sub));
                leafCodes.push_back(subCode);
                ++row;
            }
        }
        chart.range(spreadsheet::RangeAddress{1, 1, accounts.rows(), 3}).setValues(accounts);

        CellBlock itemBlock(2 + kItems, 3);
        for (int item = 1; item <= kItems; ++item) {
            itemBlock.at(item + 2, 1) = CellValue::number(item);
            itemBlock.at(item + 2, 2) = CellValue::number(2);
            itemBlock.at(item + 2, 3) = CellValue::text(QStringLiteral("项目%1").arg(item));
        }
        items.range(spreadsheet::RangeAddress{1, 1, itemBlock.rows(), 3}).setValues(itemBlock);

        CellBlock lines(kLines, 13);
        for (int line = 1; line <= kLines; ++line) {
            const int voucher = 2 + (line - 1) / 4;  // four lines a voucher, numbers from 2
            lines.at(line, 1) = CellValue::date(45292 + (line - 1) / 300);
            lines.at(line, 2) = CellValue::text(QStringLiteral("记-%1").arg(voucher));
            lines.at(line, 3) = CellValue::text(QStringLiteral("摘要"));
            lines.at(line, 4) =
                CellValue::number(leafCodes[static_cast<std::size_t>(line) % leafCodes.size()]);
            lines.at(line, 6) = CellValue::number(line % 2 == 0 ? 100.5 : 0);
            if (line % 5 == 0)
                lines.at(line, 13) = CellValue::number(1 + line % kItems);
        }
        vouchers.range(spreadsheet::RangeAddress{3, 1, kLines + 2, 13}).setValues(lines);
    }

    spreadsheet::Worksheet& vouchers() { return *workbook->sheet(1); }

    // Every third name stale, the others empty: most rows change.
    void staleNames() {
        CellBlock names(kLines, 1);
        for (int line = 1; line <= kLines; line += 3)
            names.at(line, 1) = CellValue::text(QStringLiteral("旧名称"));
        vouchers().range(spreadsheet::RangeAddress{3, 5, kLines + 2, 5}).setValues(names);
    }
};

LargeAccountSet& accountSet() {
    static LargeAccountSet set;
    return set;
}

void BM_AccountNameRefresh100k(benchmark::State& state) {
    SilentMessages silent;
    ui::ScopedMessageSink sink(silent);
    LargeAccountSet& set = accountSet();
    for (auto _ : state) {
        state.PauseTiming();
        set.staleNames();
        state.ResumeTiming();
        const vouchers::NameRefreshOutcome outcome =
            vouchers::runAccountNameRefresh(*set.workbook, {3, kLines + 2});
        if (outcome.namesWritten != kLines)
            state.SkipWithError("not every name was written");
    }
}
BENCHMARK(BM_AccountNameRefresh100k)->Unit(benchmark::kMillisecond);

void BM_VoucherRenumbering100k(benchmark::State& state) {
    SilentMessages silent;
    ui::ScopedMessageSink sink(silent);
    LargeAccountSet& set = accountSet();
    int offset = 1;
    for (auto _ : state) {
        const vouchers::RenumberingOutcome outcome =
            vouchers::runVoucherRenumbering(*set.workbook, 3, kLines + 2, offset);
        if (outcome.linesChanged != kLines)
            state.SkipWithError("not every number was written");
        offset = -offset;
    }
}
BENCHMARK(BM_VoucherRenumbering100k)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
