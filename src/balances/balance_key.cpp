#include "balances/balance_key.h"

namespace balances {
namespace {

// Levels deeper than this get no indentation at all, rather than an unreadably long one.
constexpr int kMaxIndentedDepth = 6;
constexpr QChar kIndent = u'　';
const QString kUnclassifiedSuffix = QStringLiteral("0000");

int accountDepth(const workbook::AccountCode& code) {
    return code.level() - 1;
}

}  // namespace

BalanceKey BalanceKey::account(const workbook::AccountCode& code) {
    return BalanceKey(BalanceKeyKind::Account, code, {});
}

BalanceKey BalanceKey::auxItem(const workbook::AccountCode& code, const QString& itemDigits) {
    return BalanceKey(BalanceKeyKind::AuxItem, code, itemDigits);
}

BalanceKey BalanceKey::unclassified(const workbook::AccountCode& code) {
    return BalanceKey(BalanceKeyKind::Unclassified, code, {});
}

QString BalanceKey::text() const {
    const QString accountText = workbook::AccountKey(account_).text();
    switch (kind_) {
        case BalanceKeyKind::Account:
            return accountText;
        case BalanceKeyKind::AuxItem:
            return accountText + workbook::AccountKeyLeadingBlank + itemDigits_;
        case BalanceKeyKind::Unclassified:
            return accountText + kUnclassifiedSuffix;
    }
    return accountText;
}

int BalanceKey::depth() const {
    switch (kind_) {
        case BalanceKeyKind::Account:
            return accountDepth(account_);
        case BalanceKeyKind::AuxItem:
            return accountDepth(account_) + 1;
        case BalanceKeyKind::Unclassified:
            return accountDepth(account_) +
                   static_cast<int>(kUnclassifiedSuffix.size()) / workbook::DigitsPerSubLevel;
    }
    return 0;
}

QString indentedName(QStringView name, int depth) {
    if (depth < 1 || depth > kMaxIndentedDepth)
        return name.toString();
    return QString(depth, kIndent) + name.toString();
}

}  // namespace balances
