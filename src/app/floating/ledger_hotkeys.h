#pragma once
// The ledger hotkeys of the floating window. On a trial-balance sheet the workbook's own side names the
// account of the row the user stands on in K1 (code, a blank, the name), and an auxiliary item in L1 (its
// code) and M1 (its text); F10, F7 and M open that account's ledger. Here is what the keys read and decide,
// apart from the window, so that the decisions are tested on plain values.

#include <QString>
#include <QStringView>
#include <optional>
#include <utility>
#include <variant>

#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_value.h"
#include "workbook/info_values.h"

namespace lanhe {

// A desktop security program that blocks the hotkeys' automation while its tray process runs.
inline const QString SecurityTrayProcess = QStringLiteral("360tray.exe");
inline const QString SecurityProgramMessage = QStringLiteral("    当前功能已被360拦截，无法继续运行。");

// The codes of the auxiliary-ledger mode and the item class the ledger builder reads.
inline constexpr int NoAuxLedgerMode = 1;
inline constexpr int PerAccountAuxLedgerMode = 2;
inline constexpr int HotkeyAuxItemClass = 20;

// What a hotkey asks the ledger builder for, in place of the panel's account list.
struct HotkeyLedger {
    QString accountText;  // K1 as it stands: the code, a blank, the name
    QString accountCode;  // the part before the first blank
    int auxLedgerMode = NoAuxLedgerMode;
    int auxItemClass = 0;  // HotkeyAuxItemClass with an item, else 0
    QString auxItemCode;   // L1 as text, so that a code keeps its leading zeros; empty for none
    QString auxItemText;   // M1
    // The account's format from the chart; none when the chart does not hold the account, and the ledger
    // keeps the format it had.
    std::optional<workbook::LedgerFormat> format;
    // The sheet the keys were pressed on ("科目余额表" or "科目余额表02"): its K1:M1 are cleared after the
    // run.
    QString sourceSheet;

    friend bool operator==(const HotkeyLedger&, const HotkeyLedger&) = default;
};

// F10, F7 and M (Qt key codes), whatever Shift, Ctrl and Alt do.
bool isLedgerHotkey(int qtKey);

// "科目余额表" and its kin ("科目余额表02").
bool isTrialBalanceSheetName(QStringView sheetName);

// The request the hotkey cells make, or the message for the user when K1 names no account or L1 holds
// no item code. L1 holding 0 names item 0.
std::variant<HotkeyLedger, QString> hotkeyLedgerFromCells(const spreadsheet::CellValue& k1,
                                                          const spreadsheet::CellValue& l1,
                                                          const spreadsheet::CellValue& m1);

// The format of the account in the chart's columns A to K (row 1 of the block is sheet row 1): the first
// row from row 3 whose code is the account's gives quantity-amount when K is filled, else foreign
// currency when I is, else three-column. None when no row holds the account.
std::optional<workbook::LedgerFormat> ledgerFormatOfAccount(const spreadsheet::CellBlock& chart,
                                                            QStringView accountCode);

// The chart rows a hotkey looks through.
inline constexpr int HotkeyChartLastRow = 10000;

// The ledger years when the panel's account list has not set them: C33 and C34, each following the
// voucher years (first and last) when it holds no year. A start after the end is a message for the user.
std::variant<std::pair<int, int>, QString> hotkeyLedgerYears(const spreadsheet::CellValue& c33,
                                                             const spreadsheet::CellValue& c34,
                                                             int firstVoucherYear, int lastVoucherYear);

}  // namespace lanhe
