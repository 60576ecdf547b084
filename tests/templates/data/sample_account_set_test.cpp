#include "templates/data/sample_account_set.h"
#include "templates/data/chart_checks.h"

#include "workbook/chart_sheet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace templates {
namespace {

using numeric::Decimal;
using testing::describe;

std::string text(const QString& value) {
    return value.toStdString();
}
std::string text(QStringView value) {
    return value.toString().toStdString();
}

bool isCashAccount(QStringView code) {
    return code.first(4).toInt() <= 1012;
}

// One voucher: consecutive lines of the same month and number.
struct Voucher {
    std::span<const VoucherLine> lines;
};

std::vector<Voucher> groupVouchers(std::span<const VoucherLine> lines) {
    std::vector<Voucher> vouchers;
    std::size_t begin = 0;
    for (std::size_t i = 1; i <= lines.size(); ++i) {
        if (i == lines.size() || lines[i].date.month() != lines[begin].date.month() ||
            lines[i].number != lines[begin].number) {
            vouchers.push_back({lines.subspan(begin, i - begin)});
            begin = i;
        }
    }
    return vouchers;
}

const ChartOpening* findOpening(QStringView code) {
    for (const ChartOpening& opening : sampleOpenings()) {
        if (opening.code == code)
            return &opening;
    }
    return nullptr;
}

Decimal netOpening(QStringView code) {
    const ChartOpening* opening = findOpening(code);
    return opening ? opening->debit - opening->credit : Decimal();
}

const AuxItem* findItem(QStringView code) {
    for (const AuxItem& item : sampleAuxItems()) {
        if (item.code == code)
            return &item;
    }
    return nullptr;
}

TEST(SampleChart, KeepsTheTemplateRulesWithItsOwnSubAccounts) {
    const std::span<const ChartAccount> chart = sampleChart();
    EXPECT_THAT(testing::chartStructureFaults(chart), ::testing::IsEmpty());
    // The goods carry units; their parent no longer counts quantities of different units together.
    EXPECT_FALSE(findAccount(chart, u"1405")->traits.quantity);
    EXPECT_EQ(findAccount(chart, u"140502")->traits.unit, QStringView(u"台"));
    EXPECT_EQ(fullAccountName(chart, u"22210105"), QStringLiteral("应交税费-应交增值税-销项税额"));
}

TEST(SampleOpenings, BalanceAndRollUpIntoTheirParents) {
    const std::span<const ChartAccount> chart = sampleChart();
    Decimal debits;
    Decimal credits;
    for (const ChartOpening& opening : sampleOpenings()) {
        const ChartAccount* account = findAccount(chart, opening.code);
        ASSERT_NE(account, nullptr) << text(opening.code);
        if (account->isFirstLevel()) {
            debits += opening.debit;
            credits += opening.credit;
        }
        // A parent holds exactly the sum of its sub-accounts, as the chart data check demands.
        if (!isLeafAccount(chart, opening.code)) {
            Decimal children;
            for (const ChartAccount& child : chart) {
                if (child.code.size() == opening.code.size() + 2 && child.code.startsWith(opening.code))
                    children += netOpening(child.code);
            }
            EXPECT_EQ(opening.debit - opening.credit, children) << describe(*account);
        }
        // Each amount stands on the side of the account's direction.
        const bool debitSide = account->direction == workbook::BalanceDirection::Debit;
        EXPECT_TRUE(debitSide ? opening.credit.isZero() : opening.debit.isZero()) << describe(*account);
        EXPECT_EQ(opening.quantityDebit.isZero(),
                  !account->traits.quantity || !isLeafAccount(chart, opening.code))
            << describe(*account);
        EXPECT_EQ(opening.foreignDebit.isZero(), !account->traits.isForeignCurrency()) << describe(*account);
    }
    EXPECT_EQ(debits, credits);
    EXPECT_GT(debits, Decimal());
}

TEST(SampleAuxItems, HaveUniqueCodesAndOpeningsThatMakeUpTheirAccounts) {
    std::set<QStringView> codes;
    for (const AuxItem& item : sampleAuxItems()) {
        EXPECT_TRUE(codes.insert(item.code).second) << text(item.code);
        EXPECT_FALSE(item.name.isEmpty());
    }
    std::map<QStringView, Decimal> byAccount;
    std::set<std::pair<QStringView, QStringView>> pairs;
    for (const AuxOpening& opening : sampleAuxOpenings()) {
        EXPECT_TRUE(pairs.insert({opening.accountCode, opening.itemCode}).second);
        const ChartAccount* account = findAccount(sampleChart(), opening.accountCode);
        ASSERT_NE(account, nullptr);
        const AuxItem* item = findItem(opening.itemCode);
        ASSERT_NE(item, nullptr) << text(opening.itemCode);
        EXPECT_EQ(workbook::auxItemClass(account->traits.auxClass), workbook::auxItemClass(item->code));
        byAccount[opening.accountCode] += opening.debit - opening.credit;
    }
    for (const auto& [account, total] : byAccount)
        EXPECT_EQ(total, netOpening(account)) << text(account);
}

class SampleVouchers : public ::testing::Test {
  protected:
    std::span<const VoucherLine> lines = sampleVouchers();
    std::span<const ChartAccount> chart = sampleChart();
};

TEST_F(SampleVouchers, AreAYearOfAFewHundredLinesInDateOrder) {
    EXPECT_GE(lines.size(), 300u);
    EXPECT_LE(lines.size(), 1500u);
    std::set<int> months;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].date.year(), SampleYear);
        if (i > 0) {
            EXPECT_LE(lines[i - 1].date, lines[i].date) << "line " << i;
        }
        months.insert(lines[i].date.month());
    }
    EXPECT_EQ(months.size(), 12u);
}

TEST_F(SampleVouchers, BalanceOneByOneAndInTotal) {
    Decimal debits;
    Decimal credits;
    for (const Voucher& voucher : groupVouchers(lines)) {
        Decimal debit;
        Decimal credit;
        for (const VoucherLine& line : voucher.lines) {
            EXPECT_NE(line.debit.isZero(), line.credit.isZero()) << text(line.number);
            debit += line.debit;
            credit += line.credit;
        }
        EXPECT_EQ(debit, credit) << voucher.lines.front().date.toString(Qt::ISODate).toStdString() << " "
                                 << text(voucher.lines.front().number);
        EXPECT_GE(voucher.lines.size(), 2u);
        debits += debit;
        credits += credit;
    }
    EXPECT_EQ(debits, credits);
}

TEST_F(SampleVouchers, AreNumberedFromOneInEveryMonth) {
    int month = 0;
    int expected = 0;
    for (const Voucher& voucher : groupVouchers(lines)) {
        const QDate date = voucher.lines.front().date;
        if (date.month() != month) {
            month = date.month();
            expected = 1;
        }
        EXPECT_EQ(voucher.lines.front().number, QStringLiteral("记-%1").arg(expected++, 4, 10, QChar(u'0')));
    }
}

TEST_F(SampleVouchers, BookOnLeavesWithTheColumnsTheirAccountsAsk) {
    for (const VoucherLine& line : lines) {
        const std::string where = text(line.number) + " " + text(line.accountCode);
        const ChartAccount* account = findAccount(chart, line.accountCode);
        ASSERT_NE(account, nullptr) << where;
        EXPECT_TRUE(isLeafAccount(chart, line.accountCode)) << where;
        EXPECT_EQ(line.accountName, fullAccountName(chart, line.accountCode)) << where;
        EXPECT_FALSE(line.summary.isEmpty()) << where;

        EXPECT_EQ(line.auxItem.isEmpty(), !account->traits.isAuxiliary()) << where;
        if (!line.auxItem.isEmpty()) {
            const AuxItem* item = findItem(line.auxItem);
            ASSERT_NE(item, nullptr) << where;
            EXPECT_EQ(workbook::auxItemClass(item->code), workbook::auxItemClass(account->traits.auxClass))
                << where;
        }

        const Decimal quantity = line.quantityDebit + line.quantityCredit;
        EXPECT_EQ(quantity.isZero(), !account->traits.quantity) << where;
        if (!quantity.isZero()) {
            EXPECT_EQ(line.quantityDebit.isZero(), line.debit.isZero()) << where;
            EXPECT_EQ(quantity * line.unitPrice, line.debit + line.credit) << where;
        }

        const Decimal foreign = line.foreignDebit + line.foreignCredit;
        EXPECT_EQ(foreign.isZero(), !account->traits.isForeignCurrency()) << where;
        if (!foreign.isZero()) {
            EXPECT_EQ(numeric::roundAmount(foreign * line.unitPrice), line.debit + line.credit) << where;
        }

        // Cash lines name their cash-flow statement line; 7 and 13 are subtotals no line may name.
        if (isCashAccount(line.accountCode)) {
            EXPECT_TRUE(line.cashFlowItem >= 1 && line.cashFlowItem <= 18) << where;
            EXPECT_TRUE(line.cashFlowItem != 7 && line.cashFlowItem != 13) << where;
        } else {
            EXPECT_EQ(line.cashFlowItem, 0) << where;
        }
    }
}

// Walks the year with running balances from the openings: money and goods never run below zero, and every
// month ends with its profit-and-loss accounts emptied into 本年利润, which the year end empties in turn.
TEST_F(SampleVouchers, KeepCashAndGoodsAboveZeroAndCloseEveryMonth) {
    std::map<QStringView, Decimal> balances;
    std::map<QStringView, Decimal> quantities;
    for (const ChartOpening& opening : sampleOpenings()) {
        if (isLeafAccount(chart, opening.code)) {
            balances[opening.code] = opening.debit - opening.credit;
            quantities[opening.code] = opening.quantityDebit - opening.quantityCredit;
        }
    }
    const auto profitAndLossOpen = [&] {
        for (const auto& [code, balance] : balances) {
            if (findAccount(chart, code)->category == workbook::AccountCategory::ProfitAndLoss &&
                !balance.isZero())
                return true;
        }
        return false;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const VoucherLine& line = lines[i];
        balances[line.accountCode] += line.debit - line.credit;
        quantities[line.accountCode] += line.quantityDebit - line.quantityCredit;
        if (isCashAccount(line.accountCode)) {
            EXPECT_GE(balances[line.accountCode], Decimal())
                << text(line.number) << " " << text(line.accountCode);
        }
        EXPECT_GE(quantities[line.accountCode], Decimal())
            << text(line.number) << " " << text(line.accountCode);
        const bool monthEnds = i + 1 == lines.size() || lines[i + 1].date.month() != line.date.month();
        if (monthEnds) {
            EXPECT_FALSE(profitAndLossOpen()) << "month " << line.date.month();
        }
    }
    EXPECT_TRUE(balances[u"3103"].isZero());
    // Goods are carried at cost: what is left is worth its units at the purchase price.
    for (QStringView good : {QStringView(u"140501"), QStringView(u"140502"), QStringView(u"140503")}) {
        const Decimal unitCost = balances[good] / quantities[good];
        EXPECT_TRUE(unitCost == Decimal::fromInteger(150) || unitCost == Decimal::fromInteger(900) ||
                    unitCost == Decimal::fromInteger(40))
            << text(good);
    }
}

TEST_F(SampleVouchers, CoverTheBusinessTheSampleShows) {
    std::set<QStringView> used;
    bool carryForward = false;
    for (const VoucherLine& line : lines) {
        used.insert(line.accountCode);
        carryForward =
            carryForward || (line.accountCode == QStringView(u"3103") && line.summary.contains(u"结转"));
    }
    for (QStringView code : {u"1001", u"100201", u"100202", u"1122", u"140501", u"221101", u"22210101",
                             u"22210105", u"500101", u"500102", u"5401", u"560304", u"5801", u"310404"}) {
        EXPECT_TRUE(used.contains(code)) << text(code);
    }
    EXPECT_TRUE(carryForward);
}

TEST(SampleInfo, NamesTheUnitAndTheSignatories) {
    std::set<workbook::InfoSetting> settings;
    for (const InfoText& info : sampleInfoTexts()) {
        EXPECT_FALSE(info.text.isEmpty());
        EXPECT_TRUE(settings.insert(info.setting).second);
    }
    EXPECT_TRUE(settings.contains(workbook::InfoSetting::UnitName));
}

}  // namespace
}  // namespace templates
