#include "templates/data/sample_account_set.h"

#include "templates/data/chart_of_accounts.h"
#include "templates/data/chart_rows.h"
#include "templates/data/sample_year.h"

#include <algorithm>
#include <vector>

namespace templates {
namespace {

using numeric::Decimal;
using sample::dec;
using enum workbook::AccountCategory;
using enum workbook::BalanceDirection;

// The sample's own sub-accounts. 库存商品 is kept per good, so the parent itself counts no quantity.
constexpr ChartRow kSampleRows[] = {
    top(u"1405", u"库存商品", Asset, Debit, ReportLines{9, 9, 9}),
    sub(u"140501", u"智能温控器", quantity(u"台")),
    sub(u"140502", u"空气净化器", quantity(u"台")),
    sub(u"140503", u"净化器滤芯", quantity(u"个")),
    sub(u"224101", u"代扣社会保险费"),
    sub(u"224102", u"代扣住房公积金"),
    sub(u"500101", u"国内销售"),
    sub(u"500102", u"出口销售"),
};

// Balances on 1 January in the account's own direction, with the dollars and units they hold.
struct LeafOpening {
    QStringView code;
    const char* balance;
    const char* foreign = "0";
    const char* quantity = "0";
};

constexpr LeafOpening kLeafOpenings[] = {
    {u"1001", "5000.00"},
    {u"100201", "380000.00"},
    {u"100202", "71884.00", "10000.00"},
    {u"1122", "90400.00"},
    {u"140501", "30000.00", "0", "200"},
    {u"140502", "90000.00", "0", "100"},
    {u"140503", "20000.00", "0", "500"},
    {u"1601", "180000.00"},
    {u"1602", "36000.00"},
    {u"2202", "67800.00"},
    {u"221101", "36000.00"},
    {u"221104", "8640.00"},
    {u"221105", "2520.00"},
    {u"222102", "6500.00"},
    {u"222104", "3200.00"},
    {u"222105", "450.00"},
    {u"222106", "455.00"},
    {u"222107", "195.00"},
    {u"222108", "130.00"},
    {u"3001", "500000.00"},
    {u"310101", "12000.00"},
    {u"310404", "193394.00"},
};

constexpr AuxItem kAuxItems[] = {
    {u"1", 1, u"客户"},
    {u"101", 2, u"杭州明远电器有限公司"},
    {u"102", 2, u"苏州安和家居有限公司"},
    {u"103", 2, u"南京惠民商贸有限公司"},
    {u"104", 2, u"太平洋家居贸易公司"},
    {u"2", 1, u"供应商"},
    {u"201", 2, u"宁波凯达电子有限公司"},
    {u"202", 2, u"深圳清风环保科技有限公司"},
    {u"3", 1, u"职员"},
    {u"301", 2, u"王晓明"},
    {u"302", 2, u"李丽"},
    {u"9", 1, u"其他"},
    {u"901", 2, u"其他往来单位", true},
};

constexpr InfoText kInfoTexts[] = {
    {workbook::InfoSetting::UnitName, u"澜禾示例商贸有限公司"},
    {workbook::InfoSetting::EnterpriseHead, u"张伟"},
    {workbook::InfoSetting::AccountingHead, u"陈静"},
    {workbook::InfoSetting::ReportPreparer, u"刘洋"},
    {workbook::InfoSetting::TaxpayerId, u"91330106MA2H7K3X5Q"},
    {workbook::InfoSetting::FinanceHeadName, u"陈静"},
    {workbook::InfoSetting::BookkeeperName, u"刘洋"},
    {workbook::InfoSetting::ReviewerName, u"陈静"},
    {workbook::InfoSetting::CashierName, u"赵敏"},
    {workbook::InfoSetting::VoucherPreparerName, u"刘洋"},
};

// Net debit of each leaf's opening.
Decimal netOpening(std::span<const ChartAccount> chart, const LeafOpening& opening) {
    const ChartAccount* account = findAccount(chart, opening.code);
    const Decimal balance = dec(opening.balance);
    return account && account->direction == Credit ? -balance : balance;
}

std::vector<ChartOpening> buildOpenings() {
    const std::span<const ChartAccount> chart = sampleChart();
    std::vector<ChartOpening> openings;
    for (const ChartAccount& account : chart) {
        Decimal net;
        bool held = false;
        for (const LeafOpening& leaf : kLeafOpenings) {
            if (leaf.code.startsWith(account.code)) {
                net += netOpening(chart, leaf);
                held = true;
            }
        }
        if (!held)
            continue;
        ChartOpening opening{account.code, {}, {}, {}, {}, {}, {}};
        if (account.direction == Debit)
            opening.debit = net;
        else
            opening.credit = -net;
        for (const LeafOpening& leaf : kLeafOpenings) {
            if (leaf.code == account.code) {
                opening.foreignDebit = dec(leaf.foreign);
                opening.quantityDebit = dec(leaf.quantity);
            }
        }
        openings.push_back(opening);
    }
    return openings;
}

std::vector<AuxOpening> buildAuxOpenings() {
    return {
        {u"1122", u"101", dec("56500.00"), {}},
        {u"1122", u"102", dec("33900.00"), {}},
        {u"2202", u"201", {}, dec("45200.00")},
        {u"2202", u"202", {}, dec("22600.00")},
    };
}

std::vector<VoucherLine> buildVouchers() {
    sample::SampleBook book(sampleChart(), sampleOpenings(), sampleAuxOpenings());
    sample::MonthlyProfits profits{};
    for (int month = 1; month <= 12; ++month) {
        book.beginMonth(SampleYear, month);
        sample::MonthSales sales;
        sample::writeBusinessDays(book, month, sales);
        sample::closeMonth(book, month, sales, profits);
    }
    return book.takeLines();
}

}  // namespace

std::span<const ChartAccount> sampleChart() {
    static const std::vector<ChartAccount> chart =
        extendChart({chartOfAccounts(workbook::StandardCode::SmallEnterprise).begin(),
                     chartOfAccounts(workbook::StandardCode::SmallEnterprise).end()},
                    kSampleRows);
    return chart;
}

std::span<const ChartOpening> sampleOpenings() {
    static const std::vector<ChartOpening> openings = buildOpenings();
    return openings;
}

std::span<const AuxItem> sampleAuxItems() {
    return kAuxItems;
}

std::span<const AuxOpening> sampleAuxOpenings() {
    static const std::vector<AuxOpening> openings = buildAuxOpenings();
    return openings;
}

std::span<const VoucherLine> sampleVouchers() {
    static const std::vector<VoucherLine> lines = buildVouchers();
    return lines;
}

std::span<const InfoText> sampleInfoTexts() {
    return kInfoTexts;
}

namespace sample {

QStringView auxItemName(QStringView code) {
    const auto found = std::find_if(std::begin(kAuxItems), std::end(kAuxItems),
                                    [code](const AuxItem& item) { return item.code == code; });
    return found == std::end(kAuxItems) ? QStringView() : found->name;
}

}  // namespace sample
}  // namespace templates
