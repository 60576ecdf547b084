#pragma once
// A large book for the ledger benchmarks: 1,000,000 voucher lines over 2023 and 2024, every tenth on one
// busy bank account, the rest spread over the other bank account and forty expense accounts. Generated
// once in memory, deterministically.

#include "ledgers/ledger_engine.h"
#include "platform/spreadsheet/cell_block.h"

namespace ledger_bench {

inline constexpr int kVoucherLines = 1'000'000;
inline constexpr int kBusyAccount = 100201;

struct BusyBook {
    spreadsheet::CellBlock chart;     // "科目设置表" from A1
    spreadsheet::CellBlock vouchers;  // "凭证表" from A1, columns A to M
    ledgers::VoucherSpan span{2023, 2024, 12};
};

const BusyBook& busyBook();

ledgers::LedgerSources sources(const BusyBook& book);

// The detail ledger of the busy account over both years.
ledgers::LedgerRequest busyAccountRequest(ledgers::LedgerFormat format = ledgers::LedgerFormat::ThreeColumn);

}  // namespace ledger_bench
