#include "templates/data/sample_year.h"

#include <utility>
#include <vector>

namespace templates::sample {
namespace {

using numeric::Decimal;

// Cash-flow statement lines of the small-enterprise form that the sample's cash lines feed.
enum CashFlowItem : int {
    SalesReceipts = 1,
    OtherOperatingReceipts = 2,
    PurchasePayments = 3,
    StaffPayments = 4,
    TaxPayments = 5,
    OtherOperatingPayments = 6,  // also both sides of a transfer between cash accounts
    FixedAssetPurchases = 12,
    BorrowingsReceived = 14,
    BorrowingsRepaid = 16,
    InterestPaid = 17,
};

using Order = std::vector<std::pair<Good, int>>;

Decimal vatOn(Decimal amount, Decimal rate) {
    return numeric::roundAmount(amount * rate);
}

LineOptions cashLine(int item) {
    LineOptions options;
    options.cashFlowItem = item;
    return options;
}

LineOptions itemLine(QStringView item) {
    LineOptions options;
    options.auxItem = item;
    return options;
}

Decimal travelAdvance() {
    return dec("2000.00");
}

QString goodsNames(const Order& order) {
    QString names;
    for (const auto& [good, count] : order) {
        if (!names.isEmpty())
            names += u'、';
        names += goodTerms(good).name;
    }
    return names;
}

// The month before, for wages and taxes settled in the next month.
int previousMonth(int month) {
    return month == 1 ? 12 : month - 1;
}

class BusinessDays {
  public:
    BusinessDays(SampleBook& book, int month, MonthSales& sales)
        : book_(book), month_(month), sales_(sales) {}

    void write();

  private:
    QDate on(int day) const { return QDate(SampleYear, month_, day); }

    void collect(int day, QStringView customer);
    void collectExport(int day);
    void paySupplier(int day, QStringView supplier);
    void purchase(int day, QStringView supplier, const Order& order);
    void sell(int day, QStringView customer, const Order& order);
    void sellAbroad(int day);
    void payWages(int day);
    void payInsuranceAndHousing(int day);
    void payTaxes(int day);
    void payExpense(int day, const QString& summary, QStringView account, Decimal amount, Decimal vatRate,
                    QStringView from, int attachments = 1);
    void advanceTravel(int day);
    void settleTravel(int day);
    void loan();
    void quarterlyBanking(int day);
    void repayLoan(int day);

    SampleBook& book_;
    int month_;
    MonthSales& sales_;
};

// The month's business in date order. Goods are bought every other month from each supplier, the third
// customer buys once a quarter, and small cash expenses alternate between the months.
void BusinessDays::write() {
    const int m = month_;
    const bool oddMonth = m % 2 == 1;
    const bool quarterStart = m % 3 == 1;
    const bool quarterMiddle = m % 3 == 2;
    const bool quarterEnd = m % 3 == 0;
    if (quarterStart)
        payExpense(1, QStringLiteral("支付第%1季度房租").arg((m + 2) / 3), Rent, dec("18000.00"),
                   rentVatRate(), Bank, 2);
    if (m == 4)
        loan();
    if (oddMonth) {
        book_.entry(on(2), QStringLiteral("提取备用金"))
            .debit(Cash, dec("4000.00"), cashLine(OtherOperatingPayments))
            .credit(Bank, dec("4000.00"), cashLine(OtherOperatingPayments))
            .post();
    }
    collect(3, MingyuanElectric);
    paySupplier(4, KaidaElectronics);
    if (oddMonth)
        purchase(5, KaidaElectronics, {{Good::Thermostat, 360 + 20 * (m % 3)}, {Good::Filter, 600}});
    if (quarterMiddle)
        advanceTravel(6);
    if (quarterStart && m > 1)
        collectExport(6);
    sell(8, MingyuanElectric, {{Good::Thermostat, 160 + 5 * (m % 4)}, {Good::Filter, 240}});
    if (oddMonth)
        payExpense(9, QStringLiteral("购买办公用品"), OfficeSupplies, dec("1200.00") + units(10 * m),
                   Decimal(), Cash);
    payWages(10);
    if (m == 3)
        payExpense(10, QStringLiteral("购入办公设备"), FixedAssets, dec("24000.00"), goodsVatRate(), Bank, 2);
    collect(11, AnheHome);
    paySupplier(14, QingfengTech);
    payInsuranceAndHousing(15);
    payTaxes(15);
    sell(16, AnheHome, {{Good::Purifier, 36 + 2 * (m % 3)}});
    if (!oddMonth)
        purchase(17, QingfengTech, {{Good::Purifier, 96 + 4 * (m % 4)}});
    if (quarterEnd)
        sellAbroad(18);
    if (!oddMonth) {
        payExpense(19, QStringLiteral("支付业务招待费"), Entertainment, dec("1200.00") + units(100 * (m % 3)),
                   Decimal(), Cash);
    }
    if (quarterMiddle)
        settleTravel(20);
    if (!oddMonth) {
        payExpense(20, QStringLiteral("支付两个月水电费"), Utilities, dec("2200.00") + units(40 * (m % 6)),
                   goodsVatRate(), Bank);
    }
    if (quarterEnd)
        quarterlyBanking(21);
    if (m == 3 || m == 9)
        payExpense(21, QStringLiteral("支付广告费"), Advertising, dec("6000.00"), serviceVatRate(), Bank);
    if (quarterMiddle)
        sell(22, HuiminTrading, {{Good::Thermostat, 40}, {Good::Purifier, 12}, {Good::Filter, 160}});
    if (m == 7) {
        book_.entry(on(24), QStringLiteral("收到稳岗补贴"))
            .debit(Bank, dec("3600.00"), cashLine(OtherOperatingReceipts))
            .credit(GovernmentGrants, dec("3600.00"))
            .post();
    }
    if (quarterMiddle)
        collect(28, HuiminTrading);
    if (m == 11)
        repayLoan(28);
}

// Deposit interest and the bank's charges of the quarter, and the loan interest accrued so far.
void BusinessDays::quarterlyBanking(int day) {
    const Decimal interest = dec("120.50") + units(month_);
    book_.entry(on(day), QStringLiteral("收到存款利息"))
        .debit(Bank, interest, cashLine(OtherOperatingReceipts))
        .credit(InterestIncome, interest)
        .post();
    payExpense(day, QStringLiteral("支付银行手续费"), BankCharges, dec("105.00") + units(month_), Decimal(),
               Bank);
    const Decimal accrued = -book_.balance(InterestPayable);
    if (accrued.isZero())
        return;
    book_.entry(on(day), QStringLiteral("支付短期借款利息"))
        .debit(InterestPayable, accrued)
        .credit(Bank, accrued, cashLine(InterestPaid))
        .post();
}

// The loan is repaid early; the last month's interest is paid with it instead of being accrued first.
void BusinessDays::repayLoan(int day) {
    book_.entry(on(day), QStringLiteral("归还短期借款"))
        .debit(ShortTermLoan, dec("200000.00"))
        .credit(Bank, dec("200000.00"), cashLine(BorrowingsRepaid))
        .post();
    const Decimal accrued = -book_.balance(InterestPayable);
    book_.entry(on(day), QStringLiteral("支付短期借款利息"))
        .debit(InterestPayable, accrued)
        .debit(InterestExpense, dec("725.00"))
        .credit(Bank, accrued + dec("725.00"), cashLine(InterestPaid))
        .post();
}

void BusinessDays::collect(int day, QStringView customer) {
    const Decimal due = book_.itemBalance(Receivables, customer);
    if (due.isZero())
        return;
    book_.entry(on(day), QStringLiteral("收到%1货款").arg(auxItemName(customer)))
        .debit(Bank, due, cashLine(SalesReceipts))
        .credit(Receivables, due, itemLine(customer))
        .post();
}

// The shipment of the quarter before is paid in dollars; the difference between the rate of the sale and
// the rate of the day is an exchange gain or loss.
void BusinessDays::collectExport(int day) {
    const Decimal booked = book_.itemBalance(Receivables, PacificHome);
    const Decimal dollars = exportPrice() * units(ExportQuantity);
    const Decimal rate = dollarRate(month_);
    const Decimal received = numeric::roundAmount(dollars * rate);
    LineOptions dollarLine = cashLine(SalesReceipts);
    dollarLine.foreign = dollars;
    dollarLine.rate = rate;
    SampleBook::Entry entry =
        book_.entry(on(day), QStringLiteral("收到%1外汇货款").arg(auxItemName(PacificHome)));
    entry.debit(DollarBank, received, dollarLine);
    if (received < booked)
        entry.debit(ExchangeDifference, booked - received);
    entry.credit(Receivables, booked, itemLine(PacificHome));
    if (received > booked)
        entry.credit(ExchangeDifference, received - booked);
    entry.post();
}

void BusinessDays::paySupplier(int day, QStringView supplier) {
    const Decimal due = -book_.itemBalance(Payables, supplier);
    if (due.isZero())
        return;
    book_.entry(on(day), QStringLiteral("支付%1货款").arg(auxItemName(supplier)))
        .debit(Payables, due, itemLine(supplier))
        .credit(Bank, due, cashLine(PurchasePayments))
        .post();
}

void BusinessDays::purchase(int day, QStringView supplier, const Order& order) {
    SampleBook::Entry entry =
        book_.entry(on(day), QStringLiteral("向%1采购%2").arg(auxItemName(supplier), goodsNames(order)), 2);
    Decimal total;
    for (const auto& [good, count] : order) {
        const GoodTerms& terms = goodTerms(good);
        LineOptions line;
        line.quantity = units(count);
        line.unitPrice = terms.cost;
        const Decimal amount = terms.cost * units(count);
        entry.debit(terms.account, amount, line);
        total += amount;
    }
    const Decimal vat = vatOn(total, goodsVatRate());
    entry.debit(InputVat, vat).credit(Payables, total + vat, itemLine(supplier)).post();
}

void BusinessDays::sell(int day, QStringView customer, const Order& order) {
    Decimal revenue;
    for (const auto& [good, count] : order) {
        revenue += goodTerms(good).price * units(count);
        sales_[good] += count;
    }
    const Decimal vat = vatOn(revenue, goodsVatRate());
    book_.entry(on(day), QStringLiteral("向%1销售%2").arg(auxItemName(customer), goodsNames(order)), 2)
        .debit(Receivables, revenue + vat, itemLine(customer))
        .credit(DomesticSales, revenue)
        .credit(OutputVat, vat)
        .post();
}

// Exports are exempt from VAT and billed in dollars at the rate of the day.
void BusinessDays::sellAbroad(int day) {
    const Decimal revenue = numeric::roundAmount(exportPrice() * units(ExportQuantity) * dollarRate(month_));
    sales_[Good::Purifier] += ExportQuantity;
    book_.entry(on(day), QStringLiteral("出口销售空气净化器%1台").arg(ExportQuantity), 3)
        .debit(Receivables, revenue, itemLine(PacificHome))
        .credit(ExportSales, revenue)
        .post();
}

// Last month's wages, less the employees' insurance, housing fund and income tax withheld.
void BusinessDays::payWages(int day) {
    const Decimal wages = -book_.balance(Wages);
    const Decimal insurance = numeric::roundAmount(wages * employeeInsuranceRate());
    const Decimal housing = numeric::roundAmount(wages * employeeHousingRate());
    const Decimal incomeTax = payroll(month_ - 1).incomeTax;
    book_.entry(on(day), QStringLiteral("发放%1月工资").arg(previousMonth(month_)))
        .debit(Wages, wages)
        .credit(WithheldInsurance, insurance)
        .credit(WithheldHousingFund, housing)
        .credit(PersonalIncomeTax, incomeTax)
        .credit(Bank, wages - insurance - housing - incomeTax, cashLine(StaffPayments))
        .post();
}

// The company's and the employees' shares of social insurance and housing fund, paid together.
void BusinessDays::payInsuranceAndHousing(int day) {
    SampleBook::Entry entry =
        book_.entry(on(day), QStringLiteral("缴纳%1月社会保险费及住房公积金").arg(month_));
    Decimal total;
    for (QStringView account : {SocialInsurance, HousingFund, WithheldInsurance, WithheldHousingFund}) {
        const Decimal due = -book_.balance(account);
        entry.debit(account, due);
        total += due;
    }
    entry.credit(Bank, total, cashLine(StaffPayments)).post();
}

// Last month's VAT and surcharges and the income tax withheld then; in the first month of a quarter also
// the company's income tax of the quarter before.
void BusinessDays::payTaxes(int day) {
    std::vector<std::pair<QStringView, Decimal>> taxes = {
        {UnpaidVat, -book_.balance(UnpaidVat)},
        {CityTaxPayable, -book_.balance(CityTaxPayable)},
        {EducationLevyPayable, -book_.balance(EducationLevyPayable)},
        {LocalEducationLevyPayable, -book_.balance(LocalEducationLevyPayable)},
        {PersonalIncomeTax, -book_.monthStartBalance(PersonalIncomeTax)},
    };
    if (month_ % 3 == 1)
        taxes.emplace_back(IncomeTaxPayable, -book_.balance(IncomeTaxPayable));
    SampleBook::Entry entry = book_.entry(on(day), QStringLiteral("缴纳%1月税费").arg(previousMonth(month_)));
    Decimal total;
    for (const auto& [account, due] : taxes) {
        if (due.isZero())
            continue;
        entry.debit(account, due);
        total += due;
    }
    if (!total.isZero())
        entry.credit(Bank, total, cashLine(TaxPayments)).post();
}

void BusinessDays::payExpense(int day, const QString& summary, QStringView account, Decimal amount,
                              Decimal vatRate, QStringView from, int attachments) {
    SampleBook::Entry entry = book_.entry(on(day), summary, attachments);
    entry.debit(account, amount);
    Decimal total = amount;
    if (!vatRate.isZero()) {
        const Decimal vat = vatOn(amount, vatRate);
        entry.debit(InputVat, vat);
        total += vat;
    }
    const int item = account == FixedAssets ? FixedAssetPurchases : OtherOperatingPayments;
    entry.credit(from, total, cashLine(item)).post();
}

// A clerk draws a travel advance in cash and settles it with the receipts, returning the rest.
void BusinessDays::advanceTravel(int day) {
    book_.entry(on(day), QStringLiteral("预借差旅费"))
        .debit(StaffAdvances, travelAdvance(), itemLine(TravellingClerk))
        .credit(Cash, travelAdvance(), cashLine(OtherOperatingPayments))
        .post();
}

void BusinessDays::settleTravel(int day) {
    const Decimal spent = dec("1640.00") + units(20 * month_);
    book_.entry(on(day), QStringLiteral("报销差旅费"), 3)
        .debit(Travel, spent)
        .debit(Cash, travelAdvance() - spent, cashLine(OtherOperatingPayments))
        .credit(StaffAdvances, travelAdvance(), itemLine(TravellingClerk))
        .post();
}

void BusinessDays::loan() {
    book_.entry(on(1), QStringLiteral("取得短期借款"))
        .debit(Bank, dec("200000.00"), cashLine(BorrowingsReceived))
        .credit(ShortTermLoan, dec("200000.00"))
        .post();
}

}  // namespace

void writeBusinessDays(SampleBook& book, int month, MonthSales& sales) {
    BusinessDays(book, month, sales).write();
}

}  // namespace templates::sample
