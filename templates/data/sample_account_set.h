#pragma once
// The sample account set "示例账套": a small trading company under the small-enterprise standard with a year
// of balanced vouchers. Everything is derived in code from a few business events, so every run yields the
// same workbook.

#include "templates/data/aux_sheets.h"
#include "templates/data/chart_account.h"
#include "templates/data/voucher_line.h"
#include "workbook/info_sheet.h"

#include <QStringView>
#include <span>

namespace templates {

inline constexpr int SampleYear = 2025;

// A chart row's year-opening balance, chart columns P to U.
struct ChartOpening {
    QStringView code;
    numeric::Decimal debit;           // P
    numeric::Decimal credit;          // Q
    numeric::Decimal foreignDebit;    // R
    numeric::Decimal foreignCredit;   // S
    numeric::Decimal quantityDebit;   // T
    numeric::Decimal quantityCredit;  // U
};

struct InfoText {
    workbook::InfoSetting setting;
    QStringView text;
};

// The small-enterprise chart with the sample's own sub-accounts (goods, revenue lines, withholdings).
std::span<const ChartAccount> sampleChart();
// The opening balance of every chart row that has one, in chart order; a parent holds the sum of its
// sub-accounts on the side of its own balance direction.
std::span<const ChartOpening> sampleOpenings();
// "项目核算表": customers (class 1), suppliers (2), staff (3) and an item for every class.
std::span<const AuxItem> sampleAuxItems();
// "项目核算科目期初余额表": the openings of the auxiliary accounts per item.
std::span<const AuxOpening> sampleAuxOpenings();
// "凭证表": the year's vouchers in date order, numbered from 记-0001 in every month.
std::span<const VoucherLine> sampleVouchers();
// The information-sheet settings the sample fills besides those of every new account set.
std::span<const InfoText> sampleInfoTexts();

}  // namespace templates
