#include "ledgers/ledger_engine.h"

#include "ledgers/account_voucher_lines.h"
#include "ledgers/aux_item_ledger.h"
#include "ledgers/ledger_account.h"
#include "ledgers/ledger_pass.h"
#include "ledgers/ledger_periods.h"
#include "ledgers/ledger_range.h"
#include "workbook/code_cell.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_date.h"
#include "workbook/voucher_sheet.h"

#include <cassert>

namespace ledgers {
namespace {

template <typename T>
const workbook::DataError* errorOf(const std::variant<T, workbook::DataError>& outcome) {
    return std::get_if<workbook::DataError>(&outcome);
}

LedgerOutcome compute(const LedgerRequest& request, const LedgerSources& sources) {
    if (request.years.startYear > request.years.endYear)
        return workbook::generalDataError(yearRangeReversedMessage(request.years));
    const auto digits = workbook::codeDigitsFromCell(spreadsheet::CellValue::text(request.accountCode));
    if (!digits)
        return workbook::generalDataError(QStringLiteral("提示：请先在科目列表中选择要查看明细账的科目。"));

    const auto accountOutcome = readLedgerAccount(sources.chart, *digits);
    if (const workbook::DataError* error = errorOf(accountOutcome))
        return *error;
    const LedgerAccount& account = std::get<LedgerAccount>(accountOutcome);

    // The combined item ledger across all accounts is another operation; the caller sends it there.
    assert(request.auxMode != AuxLedgerMode::CombinedAuxLedger);
    const bool itemLedger = request.auxMode == AuxLedgerMode::PerAccountAuxLedger && request.auxItem &&
                            !request.auxItem->code.isEmpty();
    std::vector<ItemOpeningRow> itemRows;
    const bool subItems = itemLedger && itemHasSubItems(sources.auxItems, request.auxItem->code);
    if (itemLedger) {
        auto rows = itemOpeningRows(sources.auxOpenings, account, request.auxItem->code, subItems);
        if (const workbook::DataError* error = errorOf(rows))
            return *error;
        itemRows = std::move(std::get<std::vector<ItemOpeningRow>>(rows));
    }
    const std::vector<ItemOpeningRow>* itemOpenings = itemLedger ? &itemRows : nullptr;

    LedgerResult result;
    result.auxItemClass = account.auxItemClass;
    result.format = request.format == LedgerFormat::MultiColumn && !account.hasSubAccounts &&
                            request.variant.multiColumnFallback
                        ? LedgerFormat::ThreeColumn
                        : request.format;
    // The general type shapes the sheet "明细账" only: quantity-amount and foreign-currency ledgers always
    // list every line.
    result.type = usesQuantitySheet(result.format) ? LedgerType::Detail : request.type;
    if (result.format == LedgerFormat::MultiColumn && request.variant.keyColumns) {
        auto keys = keyColumns(sources.chart, account, request.side, itemOpenings);
        if (const workbook::DataError* error = errorOf(keys))
            return *error;
        result.keys = std::move(std::get<std::vector<KeyColumn>>(keys));
    }

    const auto figures = openingFigures(sources.chart, account, itemOpenings, subItems);
    if (const workbook::DataError* error = errorOf(figures))
        return *error;
    const auto openingMonth = firstVoucherMonth(sources, request.years.startYear);
    if (const workbook::DataError* error = errorOf(openingMonth))
        return *error;

    PassSetup setup;
    setup.account = &account;
    setup.quantityFigures = usesQuantitySheet(result.format);
    setup.side = request.side;
    setup.keys = &result.keys;
    if (itemLedger)
        setup.itemCode = request.auxItem->code;
    const lanhe::VoucherDay& month = std::get<lanhe::VoucherDay>(openingMonth);
    setup.openingFigures = std::get<OpeningFigures>(figures);
    setup.opening = openingRow(setup.openingFigures, result.keys, account, result.format,
                               request.variant.openingPresence, month.year, month.month);
    setup.roundRunningBalance = request.variant.roundRunningBalance;
    if (sources.accountLines != nullptr)
        setup.accountRows = sources.accountLines->rowsOf(account.code);
    auto workRows = ledgerWorkRows(sources.vouchers, setup);
    if (const workbook::DataError* error = errorOf(workRows))
        return *error;

    const VoucherSpan& span = sources.voucherSpan;
    result.fullRange = request.years.startYear == span.firstYear && request.years.endYear == span.lastYear;
    RangeRule rule;
    rule.years = request.years;
    rule.fullRange = result.fullRange;
    rule.openingPeriod = request.variant.openingPeriod;
    rule.keyCount = result.keys.size();
    rule.direction = account.direction;
    result.rows = rowsOfRange(std::move(std::get<std::vector<LedgerRow>>(workRows)), rule);
    if (result.type == LedgerType::General)
        result.rows = generalLedgerRows(std::move(result.rows));

    result.headers = ledgerHeaders(request, result.format, result.type, !result.keys.empty(), account,
                                   sources, itemLedger);
    return result;
}

}  // namespace

LedgerOutcome computeLedger(const LedgerRequest& request, const LedgerSources& sources) {
    try {
        return compute(request, sources);
    } catch (const numeric::DecimalOverflow&) {
        return workbook::generalDataError(
            QStringLiteral("提示：科目 %1 的明细账金额超出了可计算的范围，请检查凭证表和科目设置表中的金额。")
                .arg(request.accountCode));
    }
}

}  // namespace ledgers
