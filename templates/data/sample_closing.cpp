#include "templates/data/sample_year.h"

namespace templates::sample {
namespace {

using numeric::Decimal;

// The small low-profit enterprise's income tax: a quarter of the profit taxed at 20 %.
Decimal incomeTaxRate() {
    return dec("0.05");
}

// Equipment bought in March is depreciated from April: 24000 less 5 % residual value over 36 months.
Decimal monthlyDepreciation(int month) {
    return month >= 4 ? dec("2133.33") : dec("1500.00");
}

class MonthEnd {
  public:
    MonthEnd(SampleBook& book, int month) : book_(book), month_(month), day_(lastDay(month)) {}

    void costOfSales(const MonthSales& sales);
    void accruePayroll();
    void depreciate();
    void accrueInterest();
    void transferVat();
    void accrueIncomeTax(MonthlyProfits& profits);
    void carryForwardProfitAndLoss();
    void closeYear();

  private:
    static QDate lastDay(int month) {
        const QDate first(SampleYear, month, 1);
        return first.addDays(first.daysInMonth() - 1);
    }

    Decimal profitBeforeTax() const;

    SampleBook& book_;
    int month_;
    QDate day_;
};

void MonthEnd::costOfSales(const MonthSales& sales) {
    if (sales.empty())
        return;
    SampleBook::Entry entry = book_.entry(day_, QStringLiteral("结转本月销售成本"));
    Decimal total;
    for (const auto& [good, count] : sales)
        total += goodTerms(good).cost * units(count);
    entry.debit(CostOfSales, total);
    for (const auto& [good, count] : sales) {
        const GoodTerms& terms = goodTerms(good);
        LineOptions line;
        line.quantity = units(count);
        line.unitPrice = terms.cost;
        entry.credit(terms.account, terms.cost * units(count), line);
    }
    entry.post();
}

// The month's wages with the company's insurance and housing fund, charged to each department.
void MonthEnd::accruePayroll() {
    const Payroll pay = payroll(month_);
    const auto withBurden = [](Decimal wages) {
        return wages + numeric::roundAmount(wages * employerInsuranceRate()) +
               numeric::roundAmount(wages * employerHousingRate());
    };
    const Decimal insurance = numeric::roundAmount(pay.wages() * employerInsuranceRate());
    const Decimal housing = numeric::roundAmount(pay.wages() * employerHousingRate());
    const Decimal admin = withBurden(pay.adminWages);
    book_.entry(day_, QStringLiteral("计提本月工资及社会保险费、住房公积金"))
        .debit(AdminPayroll, admin)
        .debit(SalesPayroll, pay.wages() + insurance + housing - admin)
        .credit(Wages, pay.wages())
        .credit(SocialInsurance, insurance)
        .credit(HousingFund, housing)
        .post();
}

void MonthEnd::depreciate() {
    book_.entry(day_, QStringLiteral("计提本月固定资产折旧"))
        .debit(DepreciationExpense, monthlyDepreciation(month_))
        .credit(Depreciation, monthlyDepreciation(month_))
        .post();
}

// 200000 borrowed on 1 April at 4.35 % a year; November's interest is paid with the loan itself.
void MonthEnd::accrueInterest() {
    if (month_ < 4 || month_ > 10)
        return;
    book_.entry(day_, QStringLiteral("计提本月短期借款利息"))
        .debit(InterestExpense, dec("725.00"))
        .credit(InterestPayable, dec("725.00"))
        .post();
}

// Output tax above input tax becomes the month's unpaid VAT, on which the surcharges are levied; input tax
// left over is carried forward.
void MonthEnd::transferVat() {
    const Decimal payable = -book_.balance(ValueAddedTax);
    if (payable <= Decimal())
        return;
    book_.entry(day_, QStringLiteral("转出本月未交增值税"))
        .debit(VatTransferredOut, payable)
        .credit(UnpaidVat, payable)
        .post();
    const Decimal city = numeric::roundAmount(payable * dec("0.07"));
    const Decimal education = numeric::roundAmount(payable * dec("0.03"));
    const Decimal local = numeric::roundAmount(payable * dec("0.02"));
    book_.entry(day_, QStringLiteral("计提本月城市维护建设税及教育费附加"))
        .debit(CityTax, city)
        .debit(EducationLevy, education)
        .debit(LocalEducationLevy, local)
        .credit(CityTaxPayable, city)
        .credit(EducationLevyPayable, education)
        .credit(LocalEducationLevyPayable, local)
        .post();
}

Decimal MonthEnd::profitBeforeTax() const {
    Decimal profit;
    for (const auto& [account, amount] : book_.openProfitAndLoss())
        profit -= amount;
    return profit;
}

// Income tax is provided in the last month of each quarter on the quarter's profit.
void MonthEnd::accrueIncomeTax(MonthlyProfits& profits) {
    profits[static_cast<std::size_t>(month_)] = profitBeforeTax();
    if (month_ % 3 != 0)
        return;
    Decimal quarter;
    for (int month = month_ - 2; month <= month_; ++month)
        quarter += profits[static_cast<std::size_t>(month)];
    if (quarter <= Decimal())
        return;
    const Decimal tax = numeric::roundAmount(quarter * incomeTaxRate());
    book_.entry(day_, QStringLiteral("计提第%1季度企业所得税").arg(month_ / 3))
        .debit(IncomeTaxExpense, tax)
        .credit(IncomeTaxPayable, tax)
        .post();
}

// Every profit-and-loss account is emptied into 本年利润: income accounts on the debit side, expense
// accounts on the credit side, the month's result on 本年利润.
void MonthEnd::carryForwardProfitAndLoss() {
    const auto open = book_.openProfitAndLoss();
    SampleBook::Entry entry = book_.entry(day_, QStringLiteral("结转本月损益"), 0);
    Decimal profit;
    for (const auto& [account, amount] : open) {
        if (amount < Decimal())
            entry.debit(account, -amount);
        profit -= amount;
    }
    for (const auto& [account, amount] : open) {
        if (amount > Decimal())
            entry.credit(account, amount);
    }
    if (profit > Decimal())
        entry.credit(ProfitOfTheYear, profit);
    else if (profit < Decimal())
        entry.debit(ProfitOfTheYear, -profit);
    entry.post();
}

// The year's profit goes to retained profit, a tenth of it to the statutory reserve.
void MonthEnd::closeYear() {
    const Decimal profit = -book_.balance(ProfitOfTheYear);
    if (profit < Decimal()) {
        book_.entry(day_, QStringLiteral("结转本年亏损"), 0)
            .debit(RetainedProfit, -profit)
            .credit(ProfitOfTheYear, -profit)
            .post();
    }
    if (profit <= Decimal())
        return;
    book_.entry(day_, QStringLiteral("结转本年利润"), 0)
        .debit(ProfitOfTheYear, profit)
        .credit(RetainedProfit, profit)
        .post();
    const Decimal reserve = numeric::roundAmount(profit * dec("0.10"));
    book_.entry(day_, QStringLiteral("提取法定盈余公积"))
        .debit(ReserveAppropriation, reserve)
        .credit(StatutoryReserve, reserve)
        .post();
    book_.entry(day_, QStringLiteral("结转利润分配明细"), 0)
        .debit(RetainedProfit, reserve)
        .credit(ReserveAppropriation, reserve)
        .post();
}

}  // namespace

void closeMonth(SampleBook& book, int month, const MonthSales& sales, MonthlyProfits& profits) {
    MonthEnd monthEnd(book, month);
    monthEnd.costOfSales(sales);
    monthEnd.accruePayroll();
    monthEnd.depreciate();
    monthEnd.accrueInterest();
    monthEnd.transferVat();
    monthEnd.accrueIncomeTax(profits);
    monthEnd.carryForwardProfitAndLoss();
    if (month == 12)
        monthEnd.closeYear();
}

}  // namespace templates::sample
