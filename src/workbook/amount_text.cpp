#include "workbook/amount_text.h"

namespace workbook {

QString standardAmountText(const numeric::Decimal& amount) {
    return groupThousands(QString::fromStdString(amount.toString(2)));
}

QString groupThousands(QString digits) {
    const qsizetype sign = digits.startsWith(u'-') ? 1 : 0;
    const qsizetype point = digits.indexOf(u'.');
    for (qsizetype at = (point < 0 ? digits.size() : point) - 3; at > sign; at -= 3)
        digits.insert(at, u',');
    return digits;
}

}  // namespace workbook
