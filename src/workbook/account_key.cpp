#include "workbook/account_key.h"

#include "workbook/code_cell.h"

namespace workbook {

std::optional<AccountKey> AccountKey::fromText(QStringView text) {
    if (!text.startsWith(AccountKeyLeadingBlank))
        return std::nullopt;
    const ParseResult<AccountCode, AccountCodeError> code = AccountCode::fromDigits(text.mid(1));
    if (!code)
        return std::nullopt;
    return AccountKey(*code);
}

AccountCode AccountKey::code() const {
    return *AccountCode::fromDigits(QStringView(text_).mid(1));
}

ParseResult<AccountKey, AccountCodeError> accountKeyFromCell(const spreadsheet::CellValue& cell) {
    const ParseResult<AccountCode, AccountCodeError> code = accountCodeFromCell(cell);
    if (!code)
        return code.error();
    return AccountKey(*code);
}

}  // namespace workbook
