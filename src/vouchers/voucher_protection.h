#pragma once
// The rules of the voucher-sheet protection window: the preset period, the checks of the typed row and
// password, the last row of a month to protect down to, and the status line. Pure: blocks and texts in,
// values out; voucher_protection_run.h applies them to the workbook.

#include <QString>
#include <optional>
#include <variant>

#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_value.h"

namespace vouchers {

// Rows above this are never taken as the last row of a month: the title, the header and the first lines.
inline constexpr int FirstProtectableMonthRow = 10;
inline constexpr int LowestTypedProtectionRow = 10;
inline constexpr int HighestTypedProtectionRow = 60000;

inline const QString RowNotNumericMessage = QStringLiteral("行数输入值应为数值");
inline const QString RowOutOfRangeMessage =
    QStringLiteral("行数输入值超限,太大或太小（数值范围要求10-60000之间。");
inline const QString PasswordRuleMessage = QStringLiteral("密码输入要求为：四位数字，首位非0.");
inline const QString WrongPasswordMessage = QStringLiteral("提示： 密码输入不正确。");
inline const QString AlreadyProtectedMessage = QStringLiteral("提示： 当前工作表已经处于保护状态。");
inline const QString NotProtectedMessage = QStringLiteral("提示： 当前工作表未设置保护。");
inline const QString NoProtectionStatusText = QStringLiteral("提示：当前工作表未设置保护。");
inline const QString ProtectionDoneMessage = QStringLiteral("设置凭证表保护完成");
inline const QString UnprotectionDoneMessage = QStringLiteral("解除凭证表保护完成");
// The sheet carries a protection the program did not set (C24 is not 1): nothing may change until the user
// removes it.
inline const QString ForeignProtectionMessage = QStringLiteral(
    "提示：凭证表已设置了其他保护，无法重新设置。请先选择“取消已经设置的凭证表数据保护”，输入该保护的密码解除"
    "后，"
    "再重新设置。本次未做任何修改。");

struct ProtectionPeriod {
    int year = 0;
    int month = 0;
    friend bool operator==(const ProtectionPeriod&, const ProtectionPeriod&) = default;
};

// The period the window offers first: with vouchers of one year, the last month when the first voucher is
// of that month too, else the month before it; with vouchers over several years, December of the year
// before the last.
ProtectionPeriod presetProtectionPeriod(int firstVoucherYear, int lastVoucherYear, int lastVoucherMonth,
                                        const spreadsheet::CellValue& firstVoucherDate);

// The typed last row: a number from 10 to 60000, rounded half to even; otherwise the message to show.
std::variant<int, QString> typedProtectionRow(const QString& text);

// An empty password (none) or four digits whose first is not 0.
bool isAcceptedProtectionPassword(const QString& text);

// The lowest row from the block's last row up to row 10 whose column A date lies in the month; nothing when
// no such row. vouchers: "凭证表" from A1 (column A at least).
std::optional<int> lastProtectionRowOfMonth(const spreadsheet::CellBlock& vouchers, int year, int month);

// "提示：当前保护区域至 120 行。 （至2021年3月份）" for the row and its column A value.
QString protectionStatusText(int row, const spreadsheet::CellValue& dateOfRow);

// Whether info cell C24 says the program protected the sheet: the number 1 or the text "1".
bool isProtectedFlag(const spreadsheet::CellValue& c24);

QString monthWithoutProtectionRowMessage(int year, int month);

}  // namespace vouchers
