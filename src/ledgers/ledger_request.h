#pragma once
// One ledger request: which account, in which format, side, type, years and auxiliary item, and the
// variant of the caller. The books tab, the grid ledger of the account browser and the two earlier ledger
// builders all ask the same engine; where they differ, the variant says so.

#include "ledgers/ledger_options.h"
#include "workbook/sheet_view.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace ledgers {

class AccountVoucherLines;

// The period of the ledger's own opening row.
enum class OpeningPeriod {
    FirstVoucherMonth,  // the month of the voucher sheet's first line, where the chart's openings start
    StartOfRange,       // January of the ledger's start year
};

// When the account's opening row is shown. Whether it is shown or not, the running balances start from
// the opening figures, so a quantity or foreign amount is never lost with a hidden row.
enum class OpeningPresence {
    // any opening cell of the chart (amount, quantity or foreign amount) or a key opening is not 0, the
    // same in every format
    AnyValueNonZero,
    // as AnyValueNonZero, and also when the chart's opening debit or credit cell holds 0
    AnyAmountCellFilled,
    // the opening balance (or a key opening) is not 0: a debit and credit that cancel open nothing
    BalanceNonZero,
};

struct LedgerVariant {
    OpeningPeriod openingPeriod = OpeningPeriod::FirstVoucherMonth;
    OpeningPresence openingPresence = OpeningPresence::AnyValueNonZero;
    // The multi-column format lists the direct sub-accounts as key columns; without them the format keeps
    // columns A to H only.
    bool keyColumns = true;
    // A multi-column request for an account without sub-accounts gives a three-column ledger; without the
    // fallback it stays a multi-column ledger of columns A to H.
    bool multiColumnFallback = true;
    // The running balance is rounded to the cent after every line; without it the balance accumulates
    // exactly and is rounded only to tell a level balance.
    bool roundRunningBalance = true;

    // The ledger builder of the books tab (and its backup copy, which builds the same ledger).
    static LedgerVariant booksTab() { return {}; }
    // The grid ledger of the account browser: an opening row whenever the chart fills either cell, and a
    // running balance kept exactly.
    static LedgerVariant accountBrowserGrid() {
        return {OpeningPeriod::FirstVoucherMonth, OpeningPresence::AnyAmountCellFilled, true, true, false};
    }
    // The earlier three-column builder: openings dated January of the start year and shown only with a
    // balance, no key columns, and a multi-column request stays one whether or not the account has
    // sub-accounts.
    static LedgerVariant earlierBuilder() {
        return {OpeningPeriod::StartOfRange, OpeningPresence::BalanceNonZero, false, false};
    }
};

struct LedgerRequest {
    QString accountCode;  // the code as the account list or the hotkey names it
    LedgerFormat format = LedgerFormat::ThreeColumn;
    MultiColumnSide side = MultiColumnSide::DebitDetailOnly;
    LedgerType type = LedgerType::Detail;
    LedgerYearRange years;
    AuxLedgerMode auxMode = AuxLedgerMode::NoAuxLedger;
    // Used in the per-account auxiliary mode; without one the ledger covers the whole account.
    std::optional<AuxItemSelection> auxItem;
    LedgerVariant variant;
};

// The code of an account-list entry or hotkey text: everything before its first blank.
QString accountCodeOfEntry(QStringView entry);

// The request for an account-list entry under the options the panel shows right now.
LedgerRequest ledgerRequest(const LedgerOptions& options, QStringView accountEntry,
                            LedgerVariant variant = LedgerVariant::booksTab());

// The sheets a ledger is computed from, copied from their used ranges, and what the binding knows.
struct LedgerSources {
    workbook::SheetView chart;     // "科目设置表"
    workbook::SheetView vouchers;  // "凭证表"
    workbook::SheetView auxItems;  // "项目核算表"; an empty view when the workbook lacks it
    workbook::SheetView auxOpenings;  // "项目核算科目期初余额表"; an empty view when the workbook lacks it
    VoucherSpan voucherSpan;
    QString unitName;
    // The voucher lines of the accounts asked for, grouped in one pass when many ledgers are built at
    // once; without them each ledger finds its account's lines itself.
    const AccountVoucherLines* accountLines = nullptr;
};

}  // namespace ledgers
