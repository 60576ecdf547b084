#pragma once
// The account set's settings in the information sheet "账套基础信息表": one setting per row in column C.
// The table below is the one description of those cells for the template generator (labels and initial
// values) and for the windows that read and write them.

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/cell_value.h"
#include "workbook/standard_code.h"

#include <QStringView>
#include <span>
#include <utility>
#include <vector>

namespace workbook {

enum class InfoSetting {
    UnitName,                   // C3
    EnterpriseHead,             // C4
    AccountingHead,             // C5
    ReportPreparer,             // C6
    TaxpayerId,                 // C7
    FinanceHeadName,            // C11
    BookkeeperName,             // C12
    ReviewerName,               // C13
    CashierName,                // C14
    VoucherPreparerName,        // C15
    SignatoryExtra,             // C16
    PrintWithoutBrandText,      // C17
    ReservedC19,                // C19
    VoucherWordPrefix,          // C20
    VoucherPaperStyle,          // C22
    VoucherSheetProtected,      // C24
    VoucherProtectionPassword,  // C25
    VoucherProtectedToRow,      // C26
    ReservedC27,                // C27
    LedgerStartYear,            // C33
    LedgerEndYear,              // C34
    LedgerFormat,               // C35
    UsedAccountsOnly,           // C38
    VouchersStartedFlag,        // C41
    AccountingStandardCode,     // C53
    AccountingStandardCopy,     // C54
    IncomeStatement03Headers,   // C55
    CashFlowHeaders,            // C56
    NonProfitCashFlowHeaders,   // C57
    LedgerGridWidths,           // C74 to C81
    VoucherGridWidths,          // C82 to C88
    MainWindowTitle,            // C91
    ReservedC100,               // C100
    FloatButtonTop,             // C101
    FloatButtonLeft,            // C102
};

enum class InfoValueKind {
    Text,        // free text; empty has the meaning the setting gives it
    Flag,        // 1 = on, anything else off
    Choice,      // a small whole number that picks one of a list
    RowNumber,   // a row of the voucher sheet
    Year,        // a year; empty = follow the voucher years
    Twips,       // a length or position in twips
    Standard,    // the accounting standard code (see standard_code.h)
    TruthValue,  // TRUE, written by re-initialisation and read by nothing
};

struct InfoCell {
    InfoSetting setting;
    QStringView name;  // the setting's name in code, for logs and messages to developers
    int row;           // in column C
    int count;         // 1, or the number of consecutive cells it spans
    InfoValueKind kind;
    QStringView label;                    // what the template writes beside the cell in column B
    spreadsheet::CellValue initialValue;  // what a new account set holds; empty = the empty meaning
};

inline constexpr int InfoSettingsColumn = 3;  // C
// Re-initialisation clears C3:C150 before it writes the initial values.
inline constexpr int InfoSettingsFirstRow = 3;
inline constexpr int InfoSettingsLastRow = 150;

// Every setting, in row order.
std::span<const InfoCell> infoCells();
const InfoCell& infoCell(InfoSetting setting);
// The cell of a setting; index picks one of the consecutive cells of a setting that spans several.
spreadsheet::CellAddress infoCellAddress(InfoSetting setting, int index = 0);

// The cells a new or re-initialised account set of the standard fills: every non-empty initial value and
// the standard code in C53 and C54 (a number for 10, 20 and 30; left empty for the small-enterprise one).
std::vector<std::pair<spreadsheet::CellAddress, spreadsheet::CellValue>> initialInfoValues(
    StandardCode standard);

}  // namespace workbook
