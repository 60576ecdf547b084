#include "balances/trial_balance.h"

#include "balances/aux_items.h"
#include "balances/brought_forward.h"
#include "balances/cell_readers.h"
#include "balances/chart_accounts.h"
#include "balances/voucher_pass.h"
#include "workbook/chart_sheet.h"
#include "workbook/voucher_sheet.h"

#include <cassert>
#include <unordered_map>

namespace balances {
namespace {

using numeric::Decimal;
using workbook::BalanceDirection;
using workbook::ChartColumn;
using workbook::columnNumber;

const QString kUnclassifiedName = QStringLiteral("未分类");

// One row of the result while it is summed: an account, an item of an account or its "未分类" rest.
struct Slot {
    BalanceKey key;
    QString name;
    int account = 0;  // position in the chart; an item row takes its account's columns
    Decimal openingDebit;
    Decimal openingCredit;
    CentsPair period;
    CentsPair year;
    CentsPair earlierYears;  // brought forward into the opening
};

// How the lines of one auxiliary account find their item rows.
struct AuxBreakdown {
    std::unordered_map<std::uint64_t, int> itemSlots;
    int unclassifiedSlot = 0;
};

constexpr int kNoBreakdown = -1;

bool isBlankItem(const spreadsheet::CellValue& cell) {
    return cell.isEmpty() || (cell.isText() && cell.toText().trimmed().isEmpty());
}

class TrialBalanceBuilder {
  public:
    TrialBalanceBuilder(const AccountSetBlocks& blocks, const ChartAccounts& chart,
                        const lanhe::ReportPeriod& period, const TrialBalanceOptions& options)
        : blocks_(blocks), chart_(chart), period_(period), options_(options) {}

    std::optional<workbook::DataError> buildSlots();
    std::optional<workbook::DataError> sumVouchers();
    std::optional<workbook::DataError> writeRows(TrialBalance& result) const;

  private:
    std::optional<workbook::DataError> addAuxRows(int account, int auxClass);
    void addToSlot(int slot, const VoucherLine& line, bool earlierYear, bool inPeriod) {
        Slot& target = slots_[static_cast<std::size_t>(slot)];
        if (earlierYear) {
            target.earlierYears.add(line.debit, line.credit);
            return;
        }
        target.year.add(line.debit, line.credit);
        if (inPeriod)
            target.period.add(line.debit, line.credit);
    }
    std::optional<workbook::DataError> sumLine(const VoucherLine& line);
    TrialBalanceRow rowOf(const Slot& slot) const;

    const AccountSetBlocks& blocks_;
    const ChartAccounts& chart_;
    const lanhe::ReportPeriod& period_;
    const TrialBalanceOptions& options_;

    std::vector<Slot> slots_;
    std::vector<int> accountSlot_;  // by chart position
    std::vector<int> breakdownOf_;  // by chart position, kNoBreakdown for accounts without items
    std::vector<AuxBreakdown> breakdowns_;
    std::optional<std::vector<AuxItem>> auxItems_;  // loaded when the first auxiliary account needs them
    AuxOpenings auxOpenings_;
};

std::optional<workbook::DataError> TrialBalanceBuilder::buildSlots() {
    slots_.reserve(static_cast<std::size_t>(chart_.size()));
    for (int index = 0; index < chart_.size(); ++index) {
        const ChartAccount& account = chart_[index];
        accountSlot_.push_back(static_cast<int>(slots_.size()));
        breakdownOf_.push_back(kNoBreakdown);
        slots_.push_back(Slot{BalanceKey::account(account.code),
                              account.name,
                              index,
                              account.openingDebit,
                              account.openingCredit,
                              {},
                              {},
                              {}});
        if (!options_.showAuxDetail)
            continue;
        const std::optional<int> auxClass = workbook::auxItemClass(
            cellAt(blocks_.chart, account.row, columnNumber(ChartColumn::AuxClass)).asText());
        if (!auxClass)
            continue;
        if (std::optional<workbook::DataError> error = addAuxRows(index, *auxClass))
            return error;
    }
    return std::nullopt;
}

std::optional<workbook::DataError> TrialBalanceBuilder::addAuxRows(int index, int auxClass) {
    if (!auxItems_) {
        workbook::DataResult<std::vector<AuxItem>> loaded = loadAuxItems(blocks_.auxItems);
        if (!loaded)
            return loaded.error();
        auxItems_ = *loaded;
        auxOpenings_ = AuxOpenings::index(blocks_.auxOpenings);
    }
    const ChartAccount& account = chart_[index];
    AuxBreakdown breakdown;
    for (const AuxItem& item : *auxItems_) {
        if (!item.belongsToClass(auxClass))
            continue;
        if (breakdown.itemSlots.contains(item.code))
            return duplicateAuxItemError(item.row);
        const workbook::DataResult<std::optional<AuxOpening>> opening =
            auxOpenings_.find(account.codeValue, item);
        if (!opening)
            return opening.error();
        breakdown.itemSlots.emplace(item.code, static_cast<int>(slots_.size()));
        const AuxOpening amounts = opening->value_or(AuxOpening{});
        slots_.push_back(Slot{BalanceKey::auxItem(account.code, item.digits),
                              item.name,
                              index,
                              amounts.debit,
                              amounts.credit,
                              {},
                              {},
                              {}});
    }
    breakdown.unclassifiedSlot = static_cast<int>(slots_.size());
    slots_.push_back(
        Slot{BalanceKey::unclassified(account.code), kUnclassifiedName, index, {}, {}, {}, {}, {}});
    breakdownOf_[static_cast<std::size_t>(index)] = static_cast<int>(breakdowns_.size());
    breakdowns_.push_back(std::move(breakdown));
    return std::nullopt;
}

std::optional<workbook::DataError> TrialBalanceBuilder::sumLine(const VoucherLine& line) {
    const bool earlierYear = line.month.year < period_.reportYear;
    const bool inPeriod = !earlierYear && line.month.month == period_.reportEndMonth;
    const PostingTargets& targets = *line.targets;
    for (int i = 0; i < targets.count; ++i)
        addToSlot(accountSlot_[static_cast<std::size_t>(targets.accounts[static_cast<std::size_t>(i)])], line,
                  earlierYear, inPeriod);
    if (targets.ownAccount == ChartAccounts::NotInChart)
        return std::nullopt;
    const int breakdownIndex = breakdownOf_[static_cast<std::size_t>(targets.ownAccount)];
    if (breakdownIndex == kNoBreakdown)
        return std::nullopt;
    const AuxBreakdown& breakdown = breakdowns_[static_cast<std::size_t>(breakdownIndex)];
    const spreadsheet::CellValue& itemCell =
        cellAt(blocks_.vouchers, line.row, columnNumber(workbook::VoucherColumn::AuxItem));
    if (isBlankItem(itemCell)) {
        addToSlot(breakdown.unclassifiedSlot, line, earlierYear, inPeriod);
        return std::nullopt;
    }
    const workbook::ParseResult<std::uint64_t, workbook::AccountCodeError> item = codeValueFromCell(itemCell);
    if (!item)
        return voucherItemError(line.row, itemCell);
    // An item that does not belong to the account has no row; the account's own row still has the line.
    if (const auto found = breakdown.itemSlots.find(*item); found != breakdown.itemSlots.end())
        addToSlot(found->second, line, earlierYear, inPeriod);
    return std::nullopt;
}

std::optional<workbook::DataError> TrialBalanceBuilder::sumVouchers() {
    VoucherPass pass(blocks_.vouchers, chart_);
    return pass.run(LastMonth{period_.reportYear, period_.reportEndMonth},
                    [this](const VoucherLine& line) { return sumLine(line); });
}

TrialBalanceRow TrialBalanceBuilder::rowOf(const Slot& slot) const {
    const ChartAccount& account = chart_[slot.account];
    const spreadsheet::CellBlockView& chart = blocks_.chart;
    const int row = account.row;
    return TrialBalanceRow{slot.key,
                           slot.name,
                           {},
                           {},
                           {},
                           {},
                           {},
                           {},
                           std::nullopt,
                           std::nullopt,
                           account.direction,
                           cellAt(chart, row, columnNumber(ChartColumn::Category)),
                           cellAt(chart, row, columnNumber(ChartColumn::ReportLine1)),
                           cellAt(chart, row, columnNumber(ChartColumn::Direction)),
                           cellAt(chart, row, columnNumber(ChartColumn::ReportLine2)),
                           cellAt(chart, row, columnNumber(ChartColumn::ReportLine3))};
}

std::optional<workbook::DataError> TrialBalanceBuilder::writeRows(TrialBalance& result) const {
    TrialBalanceTotals& totals = result.totals;
    result.rows.reserve(slots_.size());
    for (const Slot& slot : slots_) {
        const BalanceDirection direction = chart_[slot.account].direction;
        const bool debitSide = direction == BalanceDirection::Debit;
        const OpeningBalance opening =
            broughtForward({slot.openingDebit, slot.openingCredit}, direction, slot.earlierYears);
        CentsPair year = slot.year;
        if (options_.cumulativeAcrossYears)
            year.add(slot.earlierYears);
        if (opening.debit.isZero() && opening.credit.isZero() && slot.period.isZero() && year.isZero())
            continue;

        TrialBalanceRow row = rowOf(slot);
        row.openingDebit = numeric::roundAmount(opening.debit);
        row.openingCredit = numeric::roundAmount(opening.credit);
        row.periodDebit = slot.period.debit.toDecimal();
        row.periodCredit = slot.period.credit.toDecimal();
        row.yearDebit = year.debit.toDecimal();
        row.yearCredit = year.credit.toDecimal();
        // Across years the year columns already hold the earlier years, so the closing starts from the
        // chart's own year-opening amounts; either way the closing is the same.
        const Decimal baseDebit = options_.cumulativeAcrossYears ? slot.openingDebit : opening.debit;
        const Decimal baseCredit = options_.cumulativeAcrossYears ? slot.openingCredit : opening.credit;
        const Decimal net = baseDebit - baseCredit + row.yearDebit - row.yearCredit;
        if (debitSide)
            row.closingDebit = numeric::roundAmount(net);
        else
            row.closingCredit = numeric::roundAmount(-net);

        if (slot.key.isFirstLevelAccount()) {
            totals.openingDebit += row.openingDebit;
            totals.openingCredit += row.openingCredit;
            totals.periodDebit += row.periodDebit;
            totals.periodCredit += row.periodCredit;
            totals.yearDebit += row.yearDebit;
            totals.yearCredit += row.yearCredit;
            if (debitSide)
                totals.closingDebit += *row.closingDebit;
            else
                totals.closingCredit += *row.closingCredit;
        }
        // Openings and voucher sums each hold the exact cents; a balance or total built from them may not.
        const Decimal& closing = debitSide ? *row.closingDebit : *row.closingCredit;
        for (const Decimal* amount : std::initializer_list<const Decimal*>{
                 &row.openingDebit, &row.openingCredit, &closing, &totals.openingDebit, &totals.openingCredit,
                 &totals.closingDebit, &totals.closingCredit})
            if (!workbook::holdsExactCents(*amount))
                return balanceRangeError(chart_[slot.account].row, chart_[slot.account].code.digits());
        result.rows.push_back(std::move(row));
    }
    return std::nullopt;
}

}  // namespace

QString TrialBalanceRow::indentedName() const {
    return balances::indentedName(name, key.depth());
}

workbook::DataResult<TrialBalance> ComputeTrialBalance(const AccountSetBlocks& blocks,
                                                       const BalanceInfoSettings& info,
                                                       const lanhe::ReportPeriod& period,
                                                       const TrialBalanceOptions& options) {
    assert(lanhe::isValidMonth(period.reportEndMonth));
    const workbook::DataResult<ChartAccounts> chart = loadChartAccounts(blocks.chart, true);
    if (!chart)
        return chart.error();
    TrialBalance result;
    const workbook::DataResult<ClosingAccountVariables> closing =
        findClosingAccounts(blocks.chart, *chart, info.accountingStandardCopy);
    if (!closing)
        return closing.error();
    result.closingAccounts = *closing;
    result.missingClosingAccountWarning = missingClosingAccountWarning(*closing, info.accountingStandardCopy);

    TrialBalanceBuilder builder(blocks, *chart, period, options);
    if (std::optional<workbook::DataError> error = builder.buildSlots())
        return *error;
    if (std::optional<workbook::DataError> error = builder.sumVouchers())
        return *error;
    if (std::optional<workbook::DataError> error = builder.writeRows(result))
        return *error;
    return result;
}

}  // namespace balances
