#pragma once
// The keyword tables that turn a counterpart's account name into a cash-flow item: one table for cash
// paid out and one for cash received under each standard. Rows are tried in order and the first row one
// of whose keywords the name contains decides, so a name with keywords of several rows takes the earlier.

#include "platform/numeric/decimal.h"
#include "statements/cash_flow_items.h"

#include <QStringView>

namespace statements {

// The item of a payment whose counterpart has this name and debit (an empty debit counts as 0): the
// interest row asks for a debit above its threshold; a name that matches no row gives the table's default.
int paymentItem(CashFlowStandard standard, QStringView counterpartName,
                const numeric::Decimal& counterpartDebit);
int receiptItem(CashFlowStandard standard, QStringView counterpartName);

}  // namespace statements
