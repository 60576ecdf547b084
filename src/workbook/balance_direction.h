#pragma once
// The side on which an account keeps its balance, chart column E: "借" (debit) or "贷" (credit).

#include <QStringView>
#include <optional>

namespace workbook {

enum class BalanceDirection { Debit, Credit };

inline constexpr QStringView DebitDirectionText = u"借";
inline constexpr QStringView CreditDirectionText = u"贷";
// What outputs print as the side of a zero balance.
inline constexpr QStringView ZeroBalanceText = u"平";

// The direction as computations take it: "借" is debit, anything else, including an empty cell, "借方" or
// "贷方", is credit.
BalanceDirection balanceDirectionOf(QStringView text);

// The direction as the chart check requires it: "借", "贷", "借方" or "贷方"; nothing for other text.
std::optional<BalanceDirection> parseBalanceDirection(QStringView text);

QStringView balanceDirectionText(BalanceDirection direction);

}  // namespace workbook
