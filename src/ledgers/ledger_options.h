#pragma once
// The ledger options the books tab and its dialogs set, held by the session and copied into every ledger
// request, so that a run uses exactly what the panel shows. The year range comes from info cells C33 and
// C34; the format from C35; the side, auxiliary mode and item live in memory only.

#include "ledgers/ledger_codes.h"
#include "platform/spreadsheet/cell_value.h"

#include <QString>
#include <optional>
#include <variant>

namespace ledgers {

struct LedgerYearRange {
    int startYear = 0;
    int endYear = 0;

    bool contains(int year) const { return year >= startYear && year <= endYear; }
    friend bool operator==(const LedgerYearRange&, const LedgerYearRange&) = default;
};

// The years with vouchers and the month of the last voucher, as the binding measured them.
struct VoucherSpan {
    int firstYear = 0;
    int lastYear = 0;
    int lastMonth = 0;
};

// The range of C33 and C34: an empty cell (or one that holds no year) follows the vouchers, C33 their
// first year and C34 their last. A start after the end is a message for the user, never an empty ledger.
std::variant<LedgerYearRange, QString> resolveLedgerYearRange(const spreadsheet::CellValue& startCell,
                                                              const spreadsheet::CellValue& endCell,
                                                              const VoucherSpan& vouchers);

// The message for a start year after the end year.
QString yearRangeReversedMessage(const LedgerYearRange& range);

// The year label of the books tab: "年度： 2019", or "年度： 2018-2020" when the years differ.
QString ledgerYearCaption(const LedgerYearRange& range);

// The auxiliary item picked for a per-account item ledger. The code stays text, so "0101" keeps its zero.
struct AuxItemSelection {
    QString code;
    QString text;  // code and name as the picker shows them, for the ledger's title
    friend bool operator==(const AuxItemSelection&, const AuxItemSelection&) = default;
};

struct LedgerOptions {
    LedgerYearRange years;
    LedgerFormat format = LedgerFormat::ThreeColumn;
    MultiColumnSide side = MultiColumnSide::DebitDetailOnly;
    AuxLedgerMode auxMode = AuxLedgerMode::NoAuxLedger;
    std::optional<AuxItemSelection> auxItem;
    LedgerType type = LedgerType::Detail;
    bool usedAccountsOnly = false;
};

}  // namespace ledgers
