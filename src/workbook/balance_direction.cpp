#include "workbook/balance_direction.h"

namespace workbook {

std::optional<BalanceDirection> parseBalanceDirection(QStringView text) {
    text = text.trimmed();
    if (text == DebitDirectionText || text == u"借方")
        return BalanceDirection::Debit;
    if (text == CreditDirectionText || text == u"贷方")
        return BalanceDirection::Credit;
    return std::nullopt;
}

BalanceDirection balanceDirectionOf(QStringView text) {
    return text.trimmed() == DebitDirectionText ? BalanceDirection::Debit : BalanceDirection::Credit;
}

QStringView balanceDirectionText(BalanceDirection direction) {
    return direction == BalanceDirection::Debit ? DebitDirectionText : CreditDirectionText;
}

}  // namespace workbook
