#pragma once
// The ledger options of one program run, as the session holds them: the year range, the format, the side a
// multi-column ledger lists, the auxiliary-ledger mode with its item, the ledger type and whether the
// account lists show used accounts only. The year range comes from info cells C33 and C34, the format from
// C35 and the used-accounts choice from C38; the rest lives in memory only. Every ledger request copies
// them, so a run uses exactly what the panel shows.

#include "workbook/info_values.h"

#include <QString>
#include <optional>

namespace workbook {

struct LedgerYearRange {
    int startYear = 0;
    int endYear = 0;

    bool contains(int year) const { return year >= startYear && year <= endYear; }
    friend bool operator==(const LedgerYearRange&, const LedgerYearRange&) = default;
};

// The amount a multi-column ledger takes from each voucher line into the column of its sub-account.
enum class MultiColumnSide : int {
    DebitDetailOnly = 1,          // the debit
    CreditDetailOnly = 2,         // the credit
    BothSidesCreditNegative = 3,  // the debit when it is not 0, else the credit negated
};

enum class AuxLedgerMode : int {
    NoAuxLedger = 1,          // ordinary ledgers
    PerAccountAuxLedger = 2,  // the ledger of one account restricted to one auxiliary item
    CombinedAuxLedger = 3,    // the ledger of one auxiliary item across all accounts
};

// A detail ledger lists every voucher line; a general ledger only the opening and total rows.
enum class LedgerType { Detail, General };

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
    friend bool operator==(const LedgerOptions&, const LedgerOptions&) = default;
};

}  // namespace workbook
