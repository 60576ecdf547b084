#include "templates/data/sample_plan.h"

#include <stdexcept>
#include <string>

namespace templates::sample {

using numeric::Decimal;

Decimal dec(std::string_view text) {
    const std::optional<Decimal> value = Decimal::fromString(text);
    if (!value)
        throw std::logic_error("malformed decimal literal: " + std::string(text));
    return *value;
}

const GoodTerms& goodTerms(Good good) {
    static const GoodTerms thermostat{u"140501", u"智能温控器", dec("150.00"), dec("260.00")};
    static const GoodTerms purifier{u"140502", u"空气净化器", dec("900.00"), dec("1580.00")};
    static const GoodTerms filter{u"140503", u"净化器滤芯", dec("40.00"), dec("85.00")};
    switch (good) {
        case Good::Purifier:
            return purifier;
        case Good::Filter:
            return filter;
        case Good::Thermostat:
            break;
    }
    return thermostat;
}

Decimal exportPrice() {
    return dec("230.00");
}

Decimal dollarRate(int month) {
    static const std::array<Decimal, 13> rates = {dec("7.1884"), dec("7.1700"), dec("7.1720"), dec("7.1780"),
                                                  dec("7.1850"), dec("7.1920"), dec("7.1680"), dec("7.1450"),
                                                  dec("7.1330"), dec("7.1210"), dec("7.1100"), dec("7.1050"),
                                                  dec("7.0980")};
    if (month < 0 || month > 12)
        throw std::out_of_range("no exchange rate for this month");
    return rates[static_cast<std::size_t>(month)];
}

Decimal goodsVatRate() {
    return dec("0.13");
}
Decimal rentVatRate() {
    return dec("0.09");
}
Decimal serviceVatRate() {
    return dec("0.06");
}

// A raise from July; December of the year before paid as January.
Payroll payroll(int month) {
    if (month >= 7)
        return {dec("21000.00"), dec("16800.00"), dec("520.00")};
    return {dec("20000.00"), dec("16000.00"), dec("450.00")};
}

Decimal employerInsuranceRate() {
    return dec("0.24");
}
Decimal employerHousingRate() {
    return dec("0.07");
}
Decimal employeeInsuranceRate() {
    return dec("0.105");
}
Decimal employeeHousingRate() {
    return dec("0.07");
}

}  // namespace templates::sample
