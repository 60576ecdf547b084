#pragma once
// The sample company's year, month by month: the business days and the month-end closing.

#include "templates/data/sample_book.h"
#include "templates/data/sample_plan.h"

#include <array>
#include <map>

namespace templates::sample {

// Units sold in the month, costed when the month is closed.
using MonthSales = std::map<Good, int>;

// The profit before tax of each month (index 1 to 12), from which the quarter's income tax follows.
using MonthlyProfits = std::array<numeric::Decimal, 13>;

void writeBusinessDays(SampleBook& book, int month, MonthSales& sales);
void closeMonth(SampleBook& book, int month, const MonthSales& sales, MonthlyProfits& profits);

// The name of an auxiliary item of the sample, for voucher summaries.
QStringView auxItemName(QStringView code);

}  // namespace templates::sample
