#pragma once
// What the sample company does: its accounts, partners, goods, prices, payroll and exchange rates. The
// business days and the month-end closing of sample_business.cpp and sample_closing.cpp read these.

#include "platform/numeric/decimal.h"

#include <QStringView>
#include <array>
#include <string_view>

namespace templates::sample {

// A decimal written in the source; a malformed literal is a programming error and throws.
numeric::Decimal dec(std::string_view text);
// A count of units, days or currency units as a decimal.
inline numeric::Decimal units(int count) {
    return numeric::Decimal::fromInteger(count);
}

// Accounts the sample books on (leaves of its chart).
inline constexpr QStringView Cash = u"1001";
inline constexpr QStringView Bank = u"100201";
inline constexpr QStringView DollarBank = u"100202";
inline constexpr QStringView Receivables = u"1122";
inline constexpr QStringView StaffAdvances = u"1221";
inline constexpr QStringView FixedAssets = u"1601";
inline constexpr QStringView Depreciation = u"1602";
inline constexpr QStringView ShortTermLoan = u"2001";
inline constexpr QStringView Payables = u"2202";
inline constexpr QStringView Wages = u"221101";
inline constexpr QStringView SocialInsurance = u"221104";
inline constexpr QStringView HousingFund = u"221105";
inline constexpr QStringView InputVat = u"22210101";
inline constexpr QStringView VatTransferredOut = u"22210103";
inline constexpr QStringView OutputVat = u"22210105";
inline constexpr QStringView ValueAddedTax = u"222101";  // the parent of the three above
inline constexpr QStringView UnpaidVat = u"222102";
inline constexpr QStringView IncomeTaxPayable = u"222104";
inline constexpr QStringView PersonalIncomeTax = u"222105";
inline constexpr QStringView CityTaxPayable = u"222106";
inline constexpr QStringView EducationLevyPayable = u"222107";
inline constexpr QStringView LocalEducationLevyPayable = u"222108";
inline constexpr QStringView InterestPayable = u"2231";
inline constexpr QStringView WithheldInsurance = u"224101";
inline constexpr QStringView WithheldHousingFund = u"224102";
inline constexpr QStringView StatutoryReserve = u"310101";
inline constexpr QStringView ProfitOfTheYear = u"3103";
inline constexpr QStringView ReserveAppropriation = u"310401";
inline constexpr QStringView RetainedProfit = u"310404";
inline constexpr QStringView DomesticSales = u"500101";
inline constexpr QStringView ExportSales = u"500102";
inline constexpr QStringView GovernmentGrants = u"530101";
inline constexpr QStringView CostOfSales = u"5401";
inline constexpr QStringView CityTax = u"540302";
inline constexpr QStringView EducationLevy = u"540309";
inline constexpr QStringView LocalEducationLevy = u"540310";
inline constexpr QStringView Advertising = u"560102";
inline constexpr QStringView SalesPayroll = u"560103";
inline constexpr QStringView Entertainment = u"560202";
inline constexpr QStringView AdminPayroll = u"560204";
inline constexpr QStringView OfficeSupplies = u"560205";
inline constexpr QStringView Travel = u"560206";
inline constexpr QStringView DepreciationExpense = u"560207";
inline constexpr QStringView Utilities = u"560208";
inline constexpr QStringView Rent = u"560209";
inline constexpr QStringView InterestExpense = u"560301";
inline constexpr QStringView InterestIncome = u"560302";
inline constexpr QStringView BankCharges = u"560303";
inline constexpr QStringView ExchangeDifference = u"560304";
inline constexpr QStringView IncomeTaxExpense = u"5801";

// Auxiliary items (codes of "项目核算表").
inline constexpr QStringView MingyuanElectric = u"101";
inline constexpr QStringView AnheHome = u"102";
inline constexpr QStringView HuiminTrading = u"103";
inline constexpr QStringView PacificHome = u"104";  // the customer abroad, billed in US dollars
inline constexpr QStringView KaidaElectronics = u"201";
inline constexpr QStringView QingfengTech = u"202";
inline constexpr QStringView TravellingClerk = u"301";

enum class Good { Thermostat, Purifier, Filter };
inline constexpr std::array<Good, 3> AllGoods = {Good::Thermostat, Good::Purifier, Good::Filter};

struct GoodTerms {
    QStringView account;  // the sub-account of 库存商品
    QStringView name;
    numeric::Decimal cost;   // purchase price, also the cost of every unit sold
    numeric::Decimal price;  // domestic selling price before VAT
};
const GoodTerms& goodTerms(Good good);

// The dollar price of a purifier sold abroad, and the quantity of each quarterly shipment.
numeric::Decimal exportPrice();
inline constexpr int ExportQuantity = 20;

// The exchange rate of US dollars on the business days of a month; month 0 is the rate of the opening.
numeric::Decimal dollarRate(int month);

// VAT on goods, on renting premises and on advertising services.
numeric::Decimal goodsVatRate();
numeric::Decimal rentVatRate();
numeric::Decimal serviceVatRate();

// The month's gross wages of the administration and of the sales staff; the rest of the payroll follows
// from them by the rates below.
struct Payroll {
    numeric::Decimal adminWages;
    numeric::Decimal salesWages;
    numeric::Decimal incomeTax;  // withheld when the wages are paid

    numeric::Decimal wages() const { return adminWages + salesWages; }
};
Payroll payroll(int month);
numeric::Decimal employerInsuranceRate();  // borne by the company, on top of the wages
numeric::Decimal employerHousingRate();
numeric::Decimal employeeInsuranceRate();  // withheld from the wages
numeric::Decimal employeeHousingRate();

}  // namespace templates::sample
