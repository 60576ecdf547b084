#pragma once
// The "Standard" display of an amount in the program's grids: two decimals, thousands grouped by commas,
// a leading minus sign ("-1,234,567.50").

#include <QString>

#include "platform/numeric/decimal.h"

namespace workbook {

QString standardAmountText(const numeric::Decimal& amount);
// Commas between the thousands of a plain decimal text ("-1234567.5" reads "-1,234,567.5").
QString groupThousands(QString digits);

}  // namespace workbook
