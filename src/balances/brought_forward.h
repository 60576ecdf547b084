#pragma once
// Bringing the lines of earlier years forward into the opening of the report year. The net movement
// goes to the side the account keeps its balance on; the other opening column keeps its value.

#include "balances/cents.h"
#include "platform/numeric/decimal.h"
#include "workbook/balance_direction.h"

namespace balances {

struct OpeningBalance {
    numeric::Decimal debit;
    numeric::Decimal credit;
};

inline OpeningBalance broughtForward(OpeningBalance yearOpening, workbook::BalanceDirection direction,
                                     const CentsPair& earlierYears) {
    const numeric::Decimal net = earlierYears.debit.toDecimal() - earlierYears.credit.toDecimal();
    if (direction == workbook::BalanceDirection::Debit)
        yearOpening.debit += net;
    else
        yearOpening.credit -= net;
    return yearOpening;
}

}  // namespace balances
