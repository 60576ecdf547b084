// Importing a journal of 100,000 lines (goal: under 3 s): reading the staging sheet in one block, writing the
// voucher rows, their formats and markers, and the account names from a small chart.

#include <benchmark/benchmark.h>

#include "migration/import_follow_ups.h"
#include "migration/import_header.h"
#include "migration/imported_voucher_writer.h"
#include "migration/journal_reading.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "workbook/sheet_block.h"

namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;

CellBlock journal(int lines) {
    CellBlock block(lines + 1, 6);
    const char16_t* headers[] = {u"日期", u"凭证号", u"摘要", u"科目编码", u"借方", u"贷方"};
    for (int column = 1; column <= 6; ++column)
        block.at(1, column) = CellValue::text(QString::fromUtf16(headers[column - 1]));
    for (int line = 0; line < lines; ++line) {
        const int row = line + 2;
        const bool first = line % 2 == 0;
        if (first) {
            block.at(row, 1) = CellValue::text(QStringLiteral("2024-%1-15").arg(line / 10000 % 12 + 1));
            block.at(row, 2) = CellValue::text(QStringLiteral("记-%1").arg(line / 2 + 1));
            block.at(row, 3) = CellValue::text(QStringLiteral("摘要"));
        }
        // Codes and amounts are texts, the code dotted and the amount with a thousands separator,
        // whereas the chart below holds the number 100201.
        block.at(row, 4) = CellValue::text(first ? QStringLiteral("1001") : QStringLiteral("1002.01"));
        block.at(row, first ? 5 : 6) = CellValue::text(QStringLiteral("1,234.56"));
    }
    return block;
}

void BM_ImportJournal(benchmark::State& state) {
    const CellBlock source = journal(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The workbook is built anew, untimed, for each iteration because the import writes into
        // it; a second import would otherwise meet the rows of the first.
        state.PauseTiming();
        embedded::EmbeddedApplication application;
        spreadsheet::Workbook& workbook = *application.addWorkbook();
        workbook.sheet(1)->setName(QStringLiteral("凭证表"));
        spreadsheet::Worksheet& chart = *workbook.addSheet(QStringLiteral("科目设置表"));
        chart.range(QStringLiteral("A3:C5")).setValues([] {
            CellBlock rows(3, 3);
            rows.at(1, 1) = CellValue::number(1001);
            rows.at(1, 2) = CellValue::number(1);
            rows.at(1, 3) = CellValue::text(QStringLiteral("库存现金"));
            rows.at(2, 1) = CellValue::number(1002);
            rows.at(2, 2) = CellValue::number(1);
            rows.at(2, 3) = CellValue::text(QStringLiteral("银行存款"));
            rows.at(3, 1) = CellValue::number(100201);
            rows.at(3, 2) = CellValue::number(2);
            rows.at(3, 3) = CellValue::text(QStringLiteral("工商银行"));
            return rows;
        }());
        spreadsheet::Worksheet& staging = *workbook.addSheet(QStringLiteral("序时账导入用"));
        staging.range(spreadsheet::RangeAddress{1, 1, source.rows(), source.columns()}).setValues(source);
        state.ResumeTiming();
        // The timed steps depend on each other: the lines read feed the writer, and the last row
        // it returns bounds the refresh of the account names.
        const migration::JournalReading reading = migration::readJournal(
            *workbook::readSheetBlock(workbook, u"序时账导入用", migration::ExportColumnCount));
        const int lastRow = migration::WriteImportedVouchers(workbook, reading.lines);
        benchmark::DoNotOptimize(migration::repairImportedVoucherFormat(workbook));
        benchmark::DoNotOptimize(migration::refreshImportedAccountNames(workbook, lastRow));
    }
    // Items are journal lines, two to a voucher.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ImportJournal)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
