#pragma once
// Voucher-like workbooks of any size for the benchmarks: a voucher sheet ("凭证表") of 21 columns mixing
// dates, Chinese texts, account codes and amounts, and a small chart of accounts, built with our own model.

#include <memory>

#include "platform/spreadsheet/embedded/model/workbook.h"

namespace bench {

inline constexpr int kVoucherColumns = 21;

// rows voucher lines below one header row. The same rows give the same workbook.
std::unique_ptr<embedded::model::Workbook> makeVoucherWorkbook(int rows);

}  // namespace bench
