#include "workbook/account_code.h"

#include <cassert>

namespace workbook {

QString accountCodeErrorText(AccountCodeError error) {
    switch (error) {
        case AccountCodeError::Empty:
            return QStringLiteral("科目代码为空");
        case AccountCodeError::NotANumber:
            return QStringLiteral("科目代码不是数字");
        case AccountCodeError::NotWhole:
            return QStringLiteral("科目代码带有小数");
        case AccountCodeError::Negative:
            return QStringLiteral("科目代码为负数");
        case AccountCodeError::LeadingZero:
            return QStringLiteral("科目代码不能以 0 开头");
        case AccountCodeError::WrongLength:
            return QStringLiteral("科目代码位数不对：一级科目为 4 位，每下一级增加 2 位");
        case AccountCodeError::TooLong:
            return QStringLiteral("科目代码超过 14 位：科目最多分六级（4-2-2-2-2-2）");
    }
    return {};
}

std::optional<AccountLevel> accountLevelOfLength(qsizetype digitCount) {
    if (digitCount < FirstLevelCodeDigits || digitCount > MaxAccountCodeDigits || digitCount % 2 != 0) {
        return std::nullopt;
    }
    return static_cast<AccountLevel>(digitCount / 2 - 1);
}

ParseResult<AccountCode, AccountCodeError> AccountCode::fromDigits(QStringView digits) {
    if (digits.isEmpty())
        return AccountCodeError::Empty;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return AccountCodeError::NotANumber;
    }
    if (digits.front() == u'0')
        return AccountCodeError::LeadingZero;
    if (digits.size() > MaxAccountCodeDigits)
        return AccountCodeError::TooLong;
    if (!accountLevelOfLength(digits.size()))
        return AccountCodeError::WrongLength;
    return AccountCode(digits.toString());
}

std::optional<AccountCode> AccountCode::parent() const {
    if (isFirstLevel())
        return std::nullopt;
    return AccountCode(digits_.left(digits_.size() - DigitsPerSubLevel));
}

AccountCode AccountCode::firstLevel() const {
    return AccountCode(digits_.left(FirstLevelCodeDigits));
}

bool AccountCode::isAncestorOf(const AccountCode& other) const {
    return other.digits_.size() > digits_.size() && other.digits_.startsWith(digits_);
}

std::vector<AccountCode> AccountCode::selfAndAncestors() const {
    std::vector<AccountCode> chain;
    chain.reserve(static_cast<std::size_t>(level()));
    for (qsizetype length = digits_.size(); length >= FirstLevelCodeDigits; length -= DigitsPerSubLevel) {
        chain.push_back(AccountCode(digits_.left(length)));
    }
    return chain;
}

ChartOrderBreak chartOrderBreak(const AccountCode& above, const AccountCode& code) {
    if (code.isFirstLevel())
        return ChartOrderBreak::None;
    if (code.level() > above.level() + 1)
        return ChartOrderBreak::LevelSkipped;
    if (code.level() == above.level() + 1) {
        return code.parent() == above ? ChartOrderBreak::None : ChartOrderBreak::NotChildOfAbove;
    }
    if (code.firstLevel() != above.firstLevel())
        return ChartOrderBreak::OtherFirstLevel;
    const std::optional<AccountCode> parent = code.parent();
    assert(parent);
    return parent->isAncestorOf(above) ? ChartOrderBreak::None : ChartOrderBreak::ParentNotAbove;
}

}  // namespace workbook
