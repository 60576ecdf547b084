#include "app/selection_behaviours.h"

#include <QScopedValueRollback>
#include <algorithm>

#include "app/floating/hotkey_cells.h"
#include "app/floating/ledger_hotkeys.h"
#include "ledgers/ledger_voucher_cell.h"
#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "session/session.h"
#include "vouchers/account_name_refresh_run.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_sheet.h"

namespace lanhe {
namespace {

using spreadsheet::CellBlock;
using spreadsheet::RangeAddress;

constexpr int BindingLookMilliseconds = 500;

}  // namespace

SelectionBehaviours::SelectionBehaviours(Session& session, SelectionBehaviourLinks links)
    : session_(session), links_(std::move(links)) {
    bindingLook_.setInterval(BindingLookMilliseconds);
    QObject::connect(&bindingLook_, &QTimer::timeout, [this] { followBinding(); });
    bindingLook_.start();
}

void SelectionBehaviours::followBinding() {
    spreadsheet::Workbook* bound = session_.binding.accountWorkbook;
    if (bound == watched_)
        return;
    subscription_.reset();
    entries_.reset();
    watched_ = bound;
    if (!bound)
        return;
    try {
        subscription_ =
            bound->watchSelection([this](spreadsheet::Worksheet& sheet, const RangeAddress& selected) {
                selectionChanged(sheet, selected);
            });
        entries_ = bound->watchEntries([this](spreadsheet::Worksheet& sheet, const RangeAddress& entered) {
            cellsEntered(sheet, entered);
        });
    } catch (const spreadsheet::SpreadsheetError&) {
        // A workbook closed since it was bound has no selection to follow.
    }
}

void SelectionBehaviours::selectionChanged(spreadsheet::Worksheet& sheet, const RangeAddress& selected) {
    // What is written here must never start another round, whatever a backend reports meanwhile.
    if (handling_)
        return;
    const QScopedValueRollback<bool> handling(handling_, true);
    // Both are conveniences of the workbook: a sheet that refuses them leaves the user's work as it is.
    try {
        // Like a workbook's own code, it keeps still while an operation has the spreadsheet's events off.
        if (!sheet.workbook().application().enableEvents())
            return;
        const QString name = sheet.name();
        if (isTrialBalanceSheetName(name))
            fillHotkeyCells(sheet, selected.firstRow);
        else if (ledgers::isLedgerSheetName(name) && ledgers::isVoucherNumberCell(selected))
            openLedgerVoucher(sheet, selected);
    } catch (const spreadsheet::SpreadsheetError&) {
    }
}

void SelectionBehaviours::cellsEntered(spreadsheet::Worksheet& sheet, const RangeAddress& entered) {
    if (handling_)
        return;
    const QScopedValueRollback<bool> handling(handling_, true);
    constexpr int codeColumn = workbook::columnNumber(workbook::VoucherColumn::AccountCode);
    if (entered.firstColumn > codeColumn || entered.lastColumn < codeColumn ||
        entered.lastRow < workbook::VoucherFirstDataRow)
        return;
    // A convenience of the workbook: a sheet that refuses it leaves the user's entry as it is.
    try {
        if (!sheet.workbook().application().enableEvents() || sheet.name() != workbook::VoucherSheet)
            return;
        vouchers::fillEnteredAccountNames(
            sheet.workbook(), {std::max(entered.firstRow, workbook::VoucherFirstDataRow), entered.lastRow});
    } catch (const spreadsheet::SpreadsheetError&) {
    }
}

void SelectionBehaviours::fillHotkeyCells(spreadsheet::Worksheet& sheet, int row) {
    // Rows below the table name nothing, and are not read (a click far down the sheet stays quick).
    if (row < TrialBalanceFirstAccountRow || row > sheet.lastUsedRow(1))
        return;
    const std::optional<HotkeyCellValues> wanted =
        hotkeyCellsForRow(sheet.range(RangeAddress{1, 1, row, 2}).values(), row);
    if (!wanted)
        return;
    const spreadsheet::Range cells = sheet.range(HotkeyCellsAddress);
    const CellBlock now = cells.values();
    // Unchanged cells are not written again: moving along a row leaves the workbook as it was.
    if (now.at(1, 1) == wanted->account && now.at(1, 2) == wanted->itemCode &&
        now.at(1, 3) == wanted->itemName)
        return;
    CellBlock block(1, 3);
    block.at(1, 1) = wanted->account;
    block.at(1, 2) = wanted->itemCode;
    block.at(1, 3) = wanted->itemName;
    cells.setValues(block);
}

void SelectionBehaviours::openLedgerVoucher(spreadsheet::Worksheet& sheet, const RangeAddress& selected) {
    if (!links_.showVoucher)
        return;
    const CellBlock row = sheet.range(RangeAddress{selected.firstRow, 1, selected.firstRow, 3}).values();
    if (const std::optional<ledgers::LedgerVoucher> voucher =
            ledgers::ledgerRowVoucher(row.at(1, 1), row.at(1, 2), row.at(1, 3)))
        links_.showVoucher(voucher->date, voucher->voucherNumber);
}

}  // namespace lanhe
