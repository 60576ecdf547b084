#pragma once
// One line of the voucher sheet "凭证表" as a generated account set holds it, columns A to Q.

#include "platform/numeric/decimal.h"

#include <QDate>
#include <QString>
#include <QStringView>

namespace templates {

// A zero amount, quantity, price or rate stands for an empty cell.
struct VoucherLine {
    QDate date;                       // A
    QString number;                   // B: the voucher word prefix and the number, "记-0001"
    QString summary;                  // C
    QStringView accountCode;          // D: a leaf account of the chart
    QString accountName;              // E: the level names joined by "-"
    numeric::Decimal debit;           // F
    numeric::Decimal credit;          // G
    numeric::Decimal foreignDebit;    // H
    numeric::Decimal foreignCredit;   // I
    numeric::Decimal quantityDebit;   // J
    numeric::Decimal quantityCredit;  // K
    // L: the unit price of a quantity line, the exchange rate of a foreign-currency line.
    numeric::Decimal unitPrice;
    QStringView auxItem;   // M: the auxiliary item code (a number in the sheet)
    int attachments = 0;   // P, on the first line of a voucher; 0 = empty
    int cashFlowItem = 0;  // Q: the cash-flow statement line of a cash line; 0 = empty
};

}  // namespace templates
