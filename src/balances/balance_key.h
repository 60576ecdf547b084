#pragma once
// The key of a balance row. Rows of accounts, of an account's auxiliary items and of its "未分类" rest
// are told apart by their kind, never by text alone: the "未分类" row of 1122 reads " 11220000" and an
// account 11220000 reads the same, yet they are different rows.

#include "workbook/account_code.h"
#include "workbook/account_key.h"

#include <QString>
#include <QStringView>

namespace balances {

enum class BalanceKeyKind {
    Account,       // a chart account
    AuxItem,       // an auxiliary item of an account
    Unclassified,  // the lines of an auxiliary account that name no item
};

class BalanceKey {
  public:
    static BalanceKey account(const workbook::AccountCode& code);
    // itemDigits: the item code's number in digits ("101").
    static BalanceKey auxItem(const workbook::AccountCode& code, const QString& itemDigits);
    static BalanceKey unclassified(const workbook::AccountCode& code);

    BalanceKeyKind kind() const { return kind_; }
    const workbook::AccountCode& accountCode() const { return account_; }
    // Empty unless the key is an item's.
    const QString& itemDigits() const { return itemDigits_; }

    // The text the result tables carry in their first column and the sheets lay out by its length:
    // " 1122" for the account, " 1122 101" for item 101, " 11220000" for the "未分类" row.
    QString text() const;
    // The level below the first at which the row sits: the account's depth, one more for an item, and
    // for the "未分类" row the depth its text reads as (two more), so that indentation and the sheet's
    // outline, which follows the text's length, agree.
    int depth() const;
    bool isFirstLevelAccount() const { return kind_ == BalanceKeyKind::Account && account_.isFirstLevel(); }

    friend bool operator==(const BalanceKey&, const BalanceKey&) = default;

  private:
    BalanceKey(BalanceKeyKind kind, workbook::AccountCode account, QString itemDigits)
        : kind_(kind), account_(std::move(account)), itemDigits_(std::move(itemDigits)) {}

    BalanceKeyKind kind_;
    workbook::AccountCode account_;
    QString itemDigits_;
};

// The name as the balance tables show it: one full-width space "　" per level below the first; depths
// beyond six are not indented.
QString indentedName(QStringView name, int depth);

// The text of the totals row that ends every balance table, in its second column.
inline constexpr QStringView TrialBalanceTotalRowText = u"               合  计";

}  // namespace balances
