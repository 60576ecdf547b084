/*
 * Runs the carry-forward and the depreciation voucher from reading the sheets to the closing
 * message. Both build a plan of lines first and leave with an unwritten outcome at the first
 * refusal, after a message unless the user has just declined a question. They meet in
 * insertAfterMonth, which finds the row, derives the number, looks up the account names and hands
 * the voucher to the writer. This code writes nothing into the voucher sheet before that step, so
 * the row numbers taken from the block read earlier still fit the sheet.
 */
#include "vouchers/generated_voucher_run.h"
#include "workbook/cell_readers.h"
#include "workbook/code_cell.h"
#include "workbook/data_error.h"
#include "workbook/sheet_block.h"

#include "balances/account_set_blocks.h"
#include "balances/balance_error_report.h"
#include "balances/cell_readers.h"
#include "balances/trial_balance.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/session.h"
#include "vouchers/carry_forward.h"
#include "vouchers/depreciation.h"
#include "vouchers/generated_voucher_writer.h"
#include "workbook/info_cell_io.h"
#include "workbook/info_sheet.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_date.h"
#include "workbook/voucher_lines.h"
#include "workbook/voucher_sheet.h"

namespace vouchers {
namespace {

using spreadsheet::CellBlock;

// A missing sheet becomes an empty block, so a voucher can still be written with the names that
// the other sheet supplies.
CellBlock sheetBlock(spreadsheet::Workbook& workbook, QStringView name) {
    return workbook::readSheetBlock(workbook, name.toString()).value_or(CellBlock());
}

QString wordOf(const VoucherWordChoice& choice) {
    return choice.transfer ? workbook::TransferVoucherWordPrefix.toString() : choice.word;
}

// Places, numbers and inserts the voucher; tells the user when there is nowhere to put it.
GeneratedVoucherOutcome insertAfterMonth(spreadsheet::Workbook& workbook,
                                         const spreadsheet::CellBlockView& vouchers, const QDate& date,
                                         const VoucherWordChoice& word,
                                         const std::vector<GeneratedVoucherLine>& lines) {
    spreadsheet::Worksheet* sheet = workbook.findSheet(workbook::VoucherSheet.toString());
    // The month need not be the newest: with May in rows 3 to 10 and June in rows 11 to 20, a May
    // voucher is anchored at row 10 and pushes June down.
    const std::optional<int> anchor =
        lastRowOfMonth(vouchers, lastDatedRow(vouchers), date.year(), date.month());
    if (!anchor) {
        ui::MessageBox(monthWithoutVouchersMessage(date.year(), date.month()));
        return {};
    }
    // Asked before the sheets for the names are read and before anything is inserted, so a refusal
    // leaves the voucher sheet as it was.
    if (refusesRowInsertion(*sheet)) {
        ui::MessageBox(protectedVoucherSheetMessage());
        return {};
    }
    GeneratedVoucher voucher{date, nextVoucherNumber(balances::cellAt(vouchers, *anchor, 2), wordOf(word)),
                             lines};
    const FullAccountNames names(sheetBlock(workbook, workbook::AccountFilterSheet),
                                 sheetBlock(workbook, workbook::ChartSheet));
    sheet->activate();
    insertGeneratedVoucher(*sheet, *anchor, voucher, names);
    // With the anchor at row 20 and four lines, the voucher takes rows 21 to 24, and the outcome
    // reports row 21 and count 4.
    return {true, voucher.number, *anchor + 1, static_cast<int>(lines.size())};
}

struct ExistingVoucher {
    QString number;
    QString summary;
};

// A depreciation voucher already in the month: one this program wrote, known by its summary, or one
// entered by hand, known by a line that credits "累计折旧" or one of its sub-accounts.
std::optional<ExistingVoucher> existingDepreciation(const spreadsheet::CellBlockView& vouchers,
                                                    const QDate& period, const QString& accumulatedCode) {
    const QString summary = depreciationSummary(period.month());
    for (int row = workbook::VoucherFirstDataRow; row <= vouchers.rows(); ++row) {
        const std::optional<lanhe::VoucherMonth> month = lanhe::voucherMonth(vouchers.at(row, 1));
        // Rows of other months and rows without a readable date are passed over, not taken as the
        // end of the data.
        if (!month || month->year != period.year() || month->month != period.month())
            continue;
        const QString rowSummary = balances::cellAt(vouchers, row, 3).asText();
        const auto code = workbook::codeDigitsFromCell(balances::cellAt(vouchers, row, 4));
        const auto credit = workbook::exactAmountFromCell(balances::cellAt(vouchers, row, 7));
        // The prefix test takes in sub-accounts: 1602 also matches 160201. An empty accumulated
        // code must be ruled out, since a code starts with the empty string and any nonzero credit
        // in the month would then count. A zero or unreadable credit does not count.
        const bool creditsAccumulated = code && !accumulatedCode.isEmpty() &&
                                        code->startsWith(accumulatedCode) && credit && !credit->isZero();
        if (rowSummary == summary || creditsAccumulated)
            return ExistingVoucher{balances::cellAt(vouchers, row, 2).asText(), rowSummary};
    }
    return std::nullopt;
}

}  // namespace

GeneratedVoucherOutcome runCarryForward(lanhe::Session& session, spreadsheet::Workbook& workbook, int year,
                                        int month, const VoucherWordChoice& word) {
    // Both settings are changed before the first step that can fail, so they stay changed even
    // when no voucher is written. The trial balance below is computed from them.
    session.reportPeriod = lanhe::monthPeriod(year, month);
    session.trialBalanceOptions.showAuxDetail = false;
    const workbook::DataResult<balances::AccountSetBlocks> blocks =
        balances::readAccountSetBlocks(workbook, false);
    if (!blocks) {
        balances::showBalanceError(workbook, blocks.error());
        return {};
    }
    const workbook::DataResult<balances::TrialBalance> balance =
        balances::ComputeTrialBalance(*blocks, balances::readBalanceInfoSettings(workbook),
                                      session.reportPeriod, session.trialBalanceOptions);
    if (!balance) {
        balances::showBalanceError(workbook, balance.error());
        return {};
    }
    const CarryForwardPlan plan = planCarryForward(*balance, session.binding.currentStandard, month);
    // A missing account is reported ahead of an empty plan, so the user learns the cause and is
    // not told that there is nothing to carry.
    if (plan.missingAccountMessage) {
        ui::MessageBox(*plan.missingAccountMessage);
        return {};
    }
    if (plan.lines.empty()) {
        ui::MessageBox(nothingToCarryMessage());
        return {};
    }
    const GeneratedVoucherOutcome outcome =
        insertAfterMonth(workbook, blocks->vouchers, monthEnd(year, month), word, writingOrder(plan.lines));
    // insertAfterMonth has already shown why nothing was written, and the completion message would
    // be false here.
    if (!outcome.written)
        return outcome;
    ui::MessageBox(carryForwardDoneMessage(year, month, outcome.voucherNumber));
    // The notice needs both a plan that built restricted lines and a restricted account with
    // sub-accounts. It follows the completion message because the voucher stands either way.
    if (plan.restrictedLinesBuilt && balance->closingAccounts.restrictedHasSubAccounts)
        ui::MessageBox(restrictedSubAccountsNotice());
    return outcome;
}

GeneratedVoucherOutcome runDepreciation(spreadsheet::Workbook& workbook, const VoucherWordChoice& word) {
    const std::optional<CellBlock> assets =
        workbook::readSheetBlock(workbook, workbook::FixedAssetSheet.toString());
    if (!assets) {
        ui::MessageBox(balances::missingSheetError(workbook::FixedAssetSheet).message);
        return {};
    }
    const std::optional<CellBlock> chart =
        workbook::readSheetBlock(workbook, workbook::ChartSheet.toString());
    if (!chart) {
        ui::MessageBox(balances::missingSheetError(workbook::ChartSheet).message);
        return {};
    }
    const auto plan = planDepreciation(*chart, *assets);
    if (!plan) {
        ui::MessageBox(plan.error());
        return {};
    }
    // Read in place: nothing is written into the voucher sheet until the voucher is inserted.
    const std::optional<spreadsheet::CellBlockView> vouchers =
        workbook::viewSheetBlock(workbook, workbook::VoucherSheet);
    if (!vouchers) {
        ui::MessageBox(balances::missingSheetError(workbook::VoucherSheet).message);
        return {};
    }
    // An empty first data row is answered before the lines are checked, so a sheet without
    // vouchers gets this message and no error report.
    if (balances::endsData(balances::cellAt(*vouchers, workbook::VoucherFirstDataRow, 1))) {
        ui::MessageBox(QStringLiteral("提示：   凭证表无数据时，不执行计提折旧操作"));
        return {};
    }
    if (const std::optional<workbook::DataError> error = workbook::voucherLinesError(*vouchers)) {
        balances::showBalanceError(workbook, *error);
        return {};
    }
    // The report date serves as the voucher's date unchanged, whereas the carry-forward takes the
    // month's last day.
    const QDate period = plan->reportDate;
    // A second voucher of the same month would post its depreciation twice.
    if (const std::optional<ExistingVoucher> existing =
            existingDepreciation(*vouchers, period, plan->accumulatedDepreciationCode)) {
        // Only Yes continues; any other answer returns an outcome with written false and inserts
        // nothing.
        if (ui::MessageBox(depreciationRepeatQuestion(period.year(), period.month(), existing->number,
                                                      existing->summary),
                           ui::Buttons::YesNo, QStringLiteral("提示"), ui::Answer::No) != ui::Answer::Yes)
            return {};
    }
    const GeneratedVoucherOutcome outcome = insertAfterMonth(workbook, *vouchers, period, word, plan->lines);
    if (outcome.written)
        ui::MessageBox(depreciationDoneMessage(period.year(), period.month(), outcome.voucherNumber));
    return outcome;
}

QString monthWithoutVouchersMessage(int year, int month) {
    return QStringLiteral("提示：凭证表中没有 %1 年 %2 月份的凭证，无法确定新凭证的插入位置，未生成凭证。")
        .arg(year)
        .arg(month);
}

QString carryForwardDoneMessage(int year, int month, const QString& number) {
    return QStringLiteral("自动结转损益完成， 凭证号为 ;  %1 年%2 月份 %3 号。")
        .arg(year)
        .arg(month)
        .arg(number);
}

QString depreciationDoneMessage(int year, int month, const QString& number) {
    return QStringLiteral("计提折旧完成， 凭证号为 ;  %1 年%2 月份 %3 号。").arg(year).arg(month).arg(number);
}

QString depreciationRepeatQuestion(int year, int month, const QString& existingNumber,
                                   const QString& existingSummary) {
    // The two texts go into one arg call, which fills both markers in a single pass. Chained calls
    // would treat a %4 inside the existing number as a marker and put the summary there.
    return QStringLiteral(
               "提示：凭证表中 %1 年 %2 月份已有计提折旧凭证（%3 “%4”），再次生成将重复计提折旧。\r\n\r\n"
               "是否仍要生成新的计提折旧凭证？")
        .arg(year)
        .arg(month)
        .arg(existingNumber, existingSummary);
}

}  // namespace vouchers
