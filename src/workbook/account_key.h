#pragma once
// The key under which computations sum an account's amounts: the code's digits after one leading blank
// (code 1001 gives " 1001"). Balance sheets keep it in column A and lay rows out by its length, so a key of
// five characters is a first-level account.

#include "platform/spreadsheet/cell_value.h"
#include "workbook/account_code.h"
#include "workbook/parse_result.h"

#include <QHashFunctions>
#include <QString>
#include <optional>

namespace workbook {

inline constexpr QChar AccountKeyLeadingBlank = u' ';

class AccountKey {
  public:
    explicit AccountKey(const AccountCode& code) : text_(AccountKeyLeadingBlank + code.digits()) {}
    // Back from the text form, as found in column A of a balance sheet; nothing for any other text.
    static std::optional<AccountKey> fromText(QStringView text);

    const QString& text() const { return text_; }
    AccountCode code() const;
    // 0 for a first-level account, 1 for its sub-accounts, ...
    int depth() const {
        return static_cast<int>((text_.size() - 1 - FirstLevelCodeDigits) / DigitsPerSubLevel);
    }
    bool isFirstLevel() const { return text_.size() == FirstLevelCodeDigits + 1; }

    friend bool operator==(const AccountKey&, const AccountKey&) = default;
    friend bool operator<(const AccountKey& a, const AccountKey& b) { return a.text_ < b.text_; }

  private:
    QString text_;
};

inline size_t qHash(const AccountKey& key, size_t seed = 0) {
    return qHash(key.text(), seed);
}

// The key of a code cell; a cell that holds no valid code gives its reason instead of a key.
ParseResult<AccountKey, AccountCodeError> accountKeyFromCell(const spreadsheet::CellValue& cell);

}  // namespace workbook
